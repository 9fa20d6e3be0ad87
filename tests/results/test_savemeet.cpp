/*
 * Fills a small meet across two databases and runs the results save on it. Events, athletes and
 * entries go into MeetDatabase, the shown round's working rows into hstable6 of ReportDatabase,
 * and the save gets the screen state that show() prepares. Add the event and its entries before
 * show(), which loads the event and counts them. For diving, working rows come after show(),
 * because their DECTIME is converted by the current event.
 */
#include "test_savemeet.h"

#include "insertrow.h"
#include "platform/db/database.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

void SaveMeet::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    // A failed ASSERT leaves SetUp at once, so the deletes and inserts below are not tried without
    // an open meet file.
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.LaneCount = 8;
    s.MastersMeet = 0;
    s.MeetTypeCode = 1;
    s.NetworkUserLevel = 1;
    // The save state is shared by the whole test program, so it is reset here and again in
    // TearDown to keep one test's save from influencing the next.
    resultsSaveState() = ResultsSaveState{};
    exec(QStringLiteral("DELETE FROM points"));
    exec(QStringLiteral("DELETE FROM teams"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Lakeside', 'LAKE'), "
                        "(2, 'Riverside', 'RIVR')"));
    // Starts from blanks at full width, since setScoringOption addresses the scoring options by
    // character position.
    setupValue(SetupScoringOptions) = QString(30, QLatin1Char(' '));
    setupValue(SetupAwardLabelOptions) = QString(40, QLatin1Char(' '));
    clearWorkRows();
}

void SaveMeet::TearDown()
{
    resultsSaveState() = ResultsSaveState{};
    MeetTest::TearDown();
}

void SaveMeet::clearWorkRows()
{
    // The working rows live in ReportDatabase, so exec(), which runs on MeetDatabase, can't clear
    // them.
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable6"));
}

void SaveMeet::addEvent(const Event& e)
{
    // LOW and HIGH are fixed at 9 and 10; the other 17 columns are bound in the order listed, so a
    // new column needs its value at the same position.
    exec(QStringLiteral(
             "INSERT INTO events (EVENTNUM, DESC, EVENTSEX, SX, IR, STROKENAME, lanes, finals, multiage, "
             "SUB, Sublow, Subhigh, Separate, CEvent, combinedwith, COURSE, EVENTDIST, LOW, HIGH) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '9', '10')"),
         {e.number, e.desc, e.eventsex, e.sx, e.ir, e.stroke, e.lanes, e.finals, e.multiage, e.sub, e.subLow,
          e.subHigh, e.separate, e.cevent, e.combinedWith, e.course, e.distance});
}

void SaveMeet::addAthlete(int id, const QString& sex, int age, int club)
{
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB) VALUES (?, ?, ?, ?, ?, ?)"),
         {id, QStringLiteral("Swimmer"), QStringLiteral("No%1").arg(id), QString::number(age), sex, club});
}

void SaveMeet::addEntry(int eid, int event, const QVariantMap& fields)
{
    QVariantMap f{{QStringLiteral("EID"), eid},
                  {QStringLiteral("ATHLETEID"), eid},
                  {QStringLiteral("EVENT"), event},
                  {QStringLiteral("scr"), 0},
                  {QStringLiteral("Bonus"), 0},
                  {QStringLiteral("EXHIBITION"), 0},
                  {QStringLiteral("FINALSCR"), QStringLiteral("N")},
                  {QStringLiteral("SEEDCOURSE"), QStringLiteral("Y")},
                  {QStringLiteral("FINALHEAT"), 0},
                  {QStringLiteral("FINALLANE"), 0}};
    // The caller's values replace the defaults above. Map keys are case-sensitive, so a default is
    // replaced only by its exact spelling: "SCR" would stand beside "scr" instead of replacing it.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f.insert(it.key(), it.value());
    insertRow(*meetState().MeetDatabase, QStringLiteral("entries"), f);
}

void SaveMeet::addLane(const QVariantMap& fields)
{
    QVariantMap f{{QStringLiteral("EXHIB"), 0},
                  {QStringLiteral("SCRFINAL"), 0},
                  {QStringLiteral("SEX"), QStringLiteral("F")}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        f.insert(it.key(), it.value());
    // Checked after the merge so that a DECTIME from the caller wins. Otherwise ":30.00" gives
    // "30.00", and a blank or absent time gives a null string without being converted.
    if (!f.contains(QStringLiteral("DECTIME"))) {
        const QString time = f.value(QStringLiteral("TIME")).toString();
        f.insert(QStringLiteral("DECTIME"),
                 time.trimmed().isEmpty() ? QString()
                                          : TimeToSeconds(time, currentEvent().CurDiving != 0).trimmed());
    }
    insertRow(*meetState().ReportDatabase, QStringLiteral("hstable6"), f);
}

void SaveMeet::addSwim(int eid, const QString& time, int heat, int lane, const QVariantMap& more)
{
    QVariantMap f{{QStringLiteral("ID"), eid},
                  {QStringLiteral("NAMEE"), QStringLiteral("Swimmer %1").arg(eid)},
                  {QStringLiteral("HEAT"), QString::number(heat)},
                  {QStringLiteral("LANE"), QString::number(lane)}};
    // A null time leaves TIME out of the row, while an empty string that isn't null is written as
    // empty text.
    if (!time.isNull())
        f.insert(QStringLiteral("TIME"), time);
    for (auto it = more.begin(); it != more.end(); ++it)
        f.insert(it.key(), it.value());
    addLane(f);
}

void SaveMeet::show(int event, int roundOption)
{
    // Must come first: the round flag and the age groups below are read from the event it loads.
    GetEventData(static_cast<qint16>(event));
    state.EventNumber = static_cast<qint16>(event);
    state.RoundOption = roundOption;
    // Only round 1 of a prelim-final event is "P"; a timed final shown with option 1 is "F", as is
    // option 2.
    state.RoundFlag = isPrelimFinalFormat(currentEvent().CurEventFormat) && roundOption == 1
                          ? QStringLiteral("P")
                          : QStringLiteral("F");
    meetState().CurRound = state.RoundFlag;
    // Cleared so that an event without multiple age groups doesn't keep the count of the one shown
    // before.
    state.SubGroupCount = 0;
    if (currentEvent().CurMultiAge) {
        qint16 n = static_cast<qint16>(event);
        GetSubAgeGroups(state.SubGroupLow, state.SubGroupHigh, n, state.SubGroupCount);
    }
    // Counted at this moment, so entries added later need another show().
    state.AthleteCount = static_cast<qint16>(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = ?"), {event}).toInt());
}

qint16 SaveMeet::save()
{
    qint16 nosaver = 0;
    // saveevent reports in two ways: the outcome stays in the member for the test to inspect, and
    // nosaver is returned.
    outcome = saveevent(state, nosaver);
    return nosaver;
}

QVariant SaveMeet::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void SaveMeet::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QStringList SaveMeet::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

QStringList SaveMeet::fieldOf(const QString& field, const QVector<int>& eids)
{
    QStringList out;
    // One query per entry keeps the results in the order of `eids`, so {4, 1} answers entry 4
    // first. The column name is put into the text because SQL can't bind an identifier.
    for (int eid : eids)
        out << value(QStringLiteral("SELECT \"%1\" FROM entries WHERE EID = ?").arg(field), {eid}).toString();
    return out;
}

QStringList SaveMeet::entriesDump()
{
    QStringList out;
    // The fixed row order lets two dumps be compared directly.
    Recordset rs =
        meetState().MeetDatabase->openRecordset(QStringLiteral("SELECT * FROM entries ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // Marks null apart from empty text, so a save that turns one into the other shows up as a
        // change.
        for (int i = 0; i < rs.fieldCount(); ++i)
            cells << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void SaveMeet::setScoringOption(int position, const QString& v)
{
    // The field is as wide as the value, so a two-character value covers two positions.
    setOption(OptionField{SetupScoringOptions, position, static_cast<int>(v.size())}, v);
}

void SaveMeet::setPoints(const QStringList& individual)
{
    exec(QStringLiteral("DELETE FROM points"));
    for (int i = 0; i < individual.size(); ++i) {
        // Places count from 1 and INDIV and RELAY get the same value: {"9", "7"} stores 9 for
        // place 1 and 7 for place 2.
        exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
             {i + 1, individual[i], individual[i]});
    }
}
