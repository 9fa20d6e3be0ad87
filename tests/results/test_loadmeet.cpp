/*
 * Provides the fixture that the results tests share: a small known meet, helpers that write
 * events, athletes and entries to the meet database, and helpers that read results back or drive
 * the entry window by keyboard. Rows depend on one another, so an athlete is added before the
 * entry that carries its id, and events before a screen state is built from them. Input goes to
 * the meet database, while the work table of loaded lanes is read from the report database.
 */
#include "test_loadmeet.h"

#include "app/ui/notices.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "results/resultsevents.h"
#include "results/resultsload.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/updsql.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

// The base class must run first, since the database checked here is expected to be open by then. A
// failed assertion ends SetUp, and the test body is then skipped. The meet values are fixed
// because tests count on them: eight lanes decide how many rows a heat has, and a remembered event
// of 0 selects the first line.
void ResultsMeetTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& m = meetState();
    ASSERT_TRUE(m.MeetDatabase && m.MeetDatabase->isOpen());
    m.LaneCount = 8;
    m.MastersMeet = 0;
    m.MeetTypeCode = 1;
    m.PreferredEntry = 0;
    m.DqCodeSet = 2;
    m.LastResultsEvent = 0;
    m.ResultsEntryOpenCount = 1;
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral(
        "INSERT INTO meet (NAMEE, LANES, COPIES, POOLLENGTH, EventLimits) VALUES ('Spring Open', 8, 1, "
        "'25', '    10')"));
    exec(QStringLiteral("DELETE FROM teams"));
    // The ids are written out because addAthlete stores its team argument as the club, so 1 and 2
    // must exist.
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Lakeside', 'LAKE')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (2, 'Riverside', 'RIVR')"));
    m.SetupValues[SetupUserType] = QStringLiteral("2");
    registerResultsWindows();
    // The main window's notices, as the program registers them.
    WindowRegistry::registerFactory(QStringLiteral("FrmResultsReminder"),
                                    [] { return new FrmResultsReminder; });
}

void ResultsMeetTest::TearDown()
{
    // The hook is reached through a reference that outlives the fixture, so a replacement left in
    // place would carry over into the next test.
    saveEventBody() = nullptr;
    MeetTest::TearDown();
}

QVariant ResultsMeetTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void ResultsMeetTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

// Returns the first field of each row in query order. A null becomes an empty string, and a query
// without rows gives an empty list.
QStringList ResultsMeetTest::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

// Writes one row per call, so a multi-age event takes one call for each sub-event with the same
// number. DESC is quoted because it is an SQL keyword; it holds the format. The values must stay
// in the order of the column names.
void ResultsMeetTest::addEvent(const Event& e)
{
    exec(QStringLiteral(
             "INSERT INTO events (eventnum, \"DESC\", strokename, IR, eventsex, agegroup, eventdist, "
             "shortstroke, multiage, sub, subagegroup, sublow, subhigh, lanes) VALUES (?, ?, ?, ?, ?, ?, ?, "
             "?, ?, ?, ?, ?, ?, ?)"),
         {e.number, e.format, e.stroke, e.ir, e.sex, e.ageGroup, e.distance, e.shortStroke, e.multiAge, e.sub,
          e.subAgeGroup, e.subLow, e.subHigh, e.lanes});
}

int ResultsMeetTest::addAthlete(const QString& first, const QString& last, const QString& age,
                                const QString& sex, int team, const QString& nickname)
{
    exec(QStringLiteral(
             "INSERT INTO athletes (first, last, age, sex, club, nickname) VALUES (?, ?, ?, ?, ?, ?)"),
         {first, last, age, sex, team, nickname});
    // The new id is taken as the highest one, which holds as long as ids grow with each insert.
    return value(QStringLiteral("SELECT max(id) FROM athletes")).toInt();
}

// The keys of fields go into the SQL as column names and the values are bound. With prelimtime
// alone the statement reads "(athleteid,event,prelimtime) VALUES (?,?,?)". Passing athleteid or
// event again would name the column twice.
int ResultsMeetTest::addEntry(int athlete, int event, const QVariantMap& fields)
{
    QStringList names{QStringLiteral("athleteid"), QStringLiteral("event")};
    QVariantList values{athlete, event};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    exec(QStringLiteral("INSERT INTO entries (%1) VALUES (%2)")
             .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         values);
    return value(QStringLiteral("SELECT max(eid) FROM entries")).toInt();
}

int ResultsMeetTest::seeded(int athlete, int event, int heat, int lane, bool prelims, const QVariantMap& more)
{
    // Heat and lane are inserted after the copy and so replace the same keys in more, whereas a
    // seed time given by the caller is kept.
    QVariantMap f = more;
    f.insert(prelims ? QStringLiteral("prelimheat") : QStringLiteral("finalheat"), heat);
    f.insert(prelims ? QStringLiteral("prelimlane") : QStringLiteral("finallane"), lane);
    if (!f.contains(QStringLiteral("seedtime")))
        f.insert(QStringLiteral("seedtime"), QStringLiteral("65.00"));
    return addEntry(athlete, event, f);
}

// Field names are lower-cased, so look them up that way. Sorting by val() compares numbers, which
// puts lane 10 after 9.
std::vector<QVariantMap> ResultsMeetTest::workRows()
{
    std::vector<QVariantMap> out;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT * FROM hstable6 ORDER BY val(heat), val(lane)"));
    for (; !rs.eof(); rs.moveNext()) {
        QVariantMap row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row.insert(rs.fieldName(c).toLower(), rs.field(c));
        out.push_back(row);
    }
    return out;
}

int ResultsMeetTest::lineOf(const ResultsScreenState& s, int event, const QString& mark)
{
    for (int i = 0; i < s.EventLines.size(); ++i) {
        if (eventOfLine(s.EventLines.at(i)) == event && roundMarkOf(s.EventLines.at(i)) == mark)
            return i;
    }
    return -1;
}

// SetEvents chooses a line of its own, so the wanted one is set afterwards. The option is 2 only
// for a final whose event also has a prelims line; a timed final keeps 1. Without a matching line
// EventIndex is -1 although EventNumber is set.
ResultsScreenState ResultsMeetTest::stateFor(int event, const QString& mark)
{
    ResultsScreenState s;
    SetEvents(s);
    s.EventIndex = lineOf(s, event, mark);
    s.EventNumber = static_cast<qint16>(event);
    s.RoundOption = mark == QLatin1String("F") && lineOf(s, event, QStringLiteral("P")) >= 0 ? 2 : 1;
    return s;
}

// Returns a reference, so assigning to the result changes the shared meet state itself.
QString& ResultsMeetTest::setup(int element)
{
    return meetState().SetupValues[element];
}

void ResultsMeetTest::quietScreenSetup()
{
    setup(SetupHtmlFolder) = QString();
    // Gives a string of thirty '0' characters.
    setup(SetupTimerOptions) = QStringLiteral("00").leftJustified(30, QLatin1Char('0'));
    setup(SetupWtsOptions) = QString();
    setup(SetupDolphinSession) = QString(20, QLatin1Char(' '));
    setup(SetupSaveAwardLabels) = QStringLiteral("0");
}

void ResultsMeetTest::openResultsScreen(const std::function<void(ENTERINGRESULTS*)>& script)
{
    // The handler is registered before the command runs, because a modal window holds up the
    // caller until it closes. The cast relies on the window name belonging to that class.
    onModal(QStringLiteral("ENTERINGRESULTS"), [&](QWidget* w) { script(static_cast<ENTERINGRESULTS*>(w)); });
    WindowRegistry::Command open = WindowRegistry::command(QStringLiteral("mnuEnterResults"));
    ASSERT_TRUE(open);
    open();
    settle();
}

void ResultsMeetTest::typeKeys(Grid* grid, const QString& text)
{
    for (const QChar c : text) {
        // Focus is looked up again for every character: the first key may open an editor inside
        // the grid, and the rest must go there. If focus is outside the grid, the grid itself gets
        // the key.
        QWidget* target = QApplication::focusWidget();
        if (!target || !(target == grid || grid->isAncestorOf(target)))
            target = grid;
        QTest::keyClicks(target, QString(c));
    }
    settle();
}

bool ResultsMeetTest::typeLeavingCellOpen(Grid* grid, int row, int col, const QString& text)
{
    // The director's keys reach the screen again once a dialog over it has closed.
    grid->activateWindow();
    grid->setFocus();
    settle();
    grid->setCurrentCell(row, col);
    settle();
    typeKeys(grid, text);
    // Tells the caller whether the cell is still open, since a key may already have ended the
    // edit.
    return grid->editing();
}

void ResultsMeetTest::keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& button)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    if (!button.isEmpty()) {
        auto* b = find<QAbstractButton>(button);
        // A button pressed from the keyboard can stay down for a moment, so this waits up to five
        // seconds for its release. A button that is not found fails the check without being
        // dereferenced.
        EXPECT_TRUE(b && QTest::qWaitFor([b] { return !b->isDown(); }, 5000)) << button.toStdString();
    }
    settle();
}
