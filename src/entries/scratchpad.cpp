/*
 * Fills the scratch pads from the meet's entries and writes the marks back. fillEventPad or
 * fillAthletePad selects the entries, and copyIntoEdit replaces the rows of the edit table with
 * them; ScratchPadSource then reads that table and takes the user's changes. Marks such as
 * scratched or exhibition wait in edit until saveScratchPad, while a typed seed time goes to
 * entries at once. Both pads share the one edit table, so the pad kind and event number given to
 * the save have to be those of the last fill. scratchPadExit runs the save when the pad is left
 * and decides whether it may close.
 */
#include "entries/scratchpad.h"

#include "common/namesdates.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QHash>

namespace
{

const QLatin1Char kBlank(' ');
const QLatin1Char kBonusMarker('B');

QString L(const char* text)
{
    return QString::fromLatin1(text);
}

QString padCut(const QString& text, int width)
{
    return text.left(width).leftJustified(width, kBlank);
}

// A text cut to the width of its `edit` field: the pad's texts are display copies (the keys travel
// in SWID and EVNUM), and the layer refuses a text wider than its field instead of cutting it.
QString fit(const QString& text, int width)
{
    return text.left(width);
}

// The numeric value of a flag or number field; an empty field is 0.
int number(const QVariant& v)
{
    return v.isNull() ? 0 : ValInt(v.toString());
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The report database that holds `edit`; without one, the meet's own file (a single user's).
std::shared_ptr<Database> reportHandle()
{
    MeetState& s = meetState();
    if (s.ReportDatabase && s.ReportDatabase->isOpen())
        return s.ReportDatabase;
    meetDatabase(); // throws when no meet is open
    return s.MeetDatabase;
}

// The pointer from reportHandle is a temporary, but MeetState holds the same database, so the
// reference stays good for as long as MeetState keeps it.
Database& reportDatabase()
{
    return *reportHandle();
}

// A substring test that ignores case, so "1m Diving" and "DIVING" both count.
bool isDiving(const QString& strokeName)
{
    return strokeName.toUpper().contains(QLatin1String("DIVING"));
}

// The events of the meet whose main row (sub code empty or "A") names a diving stroke.
QSet<int> divingEvents()
{
    QSet<int> out;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral(
        "SELECT eventnum, strokename FROM events WHERE length(trim(ifnull(sub, ''))) = 0 OR trim(sub) = 'A' "
        "COLLATE NOCASE"));
    for (; !rs.eof(); rs.moveNext())
        if (isDiving(text(rs.field(1))))
            out.insert(number(rs.field(0)));
    return out;
}

void tellNotFilled(const std::exception& e)
{
    MsgBox(L(scratchmsg::NotFilled) + QStringLiteral("\r\r") + failureReason(e), vb::Exclamation);
}

// copyIntoEdit reads these columns by position (bonus is 1, scr 2, initials 11, seedtime 12, event
// 14), so a column put in the middle shifts the rest. The text ends in WHERE, so a caller has to
// supply at least one condition. The inner joins leave out an entry whose athlete or team row does
// not exist.
const QString kSelection = QStringLiteral(
    "SELECT athletes.id, entries.bonus, entries.scr, entries.exhibition, entries.ovc, athletes.last, "
    "athletes.first, athletes.sex, athletes.age, athletes.schoolyr, teams.namee, teams.initials, "
    "entries.seedtime, entries.seedcourse, entries.event FROM entries INNER JOIN athletes ON athletes.id = "
    "entries.athleteid INNER JOIN teams ON teams.teamid = athletes.club WHERE ");
// storeSeedTime writes seedtime as text, so val is needed to sort by number: 59.90 comes before
// 100.20, which text order would reverse.
const QString kSeedOrder = QStringLiteral(" ORDER BY val(entries.seedtime)");

// How one selected entry becomes an `edit` row.
struct RowRule {
    ScratchPad pad;
    bool individualNames;            // last, first; else initials, "  RELAY  ", relay letter
    std::function<bool(int)> diving; // the kind of the entry's event
    QHash<int, QString> eventTitles; // by athlete: "EV# n " and the short description, per event
};

// Each event is looked up once per fill and kept in the rule, as many rows share an event. An
// event that is not found gets the number alone, as in "EV# 12 ".
QString eventTitle(RowRule& rule, int event)
{
    auto it = rule.eventTitles.constFind(event);
    if (it != rule.eventTitles.constEnd())
        return it.value();
    QString description;
    QString line;
    bool found = false;
    GetEventName(qint16(event), true, description, found, line);
    const QString title = QStringLiteral("EV# %1 ").arg(event) + (found ? description : QString());
    rule.eventTitles.insert(event, title);
    return title;
}

// Empties `edit` and copies the selected entries into it in selection order; the number of rows.
// One transaction on the report database.
int copyIntoEdit(const QString& where, const QVariantList& params, RowRule& rule)
{
    Database& report = reportDatabase();
    // Opened before edit is emptied, so a selection that fails to open leaves the old rows in
    // place.
    Recordset rs = meetDatabase().openRecordset(kSelection + where + kSeedOrder, params);
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM edit"));
    Statement insert = report.prepare(QStringLiteral("INSERT INTO edit (SWID, NAME, EXH, SCR, OVC, BONUS, "
                                                     "BONUSENTRY, EVNUM, EVENT, TEAM, SEX, AGE, GRADE, "
                                                     "Changed, TIME, DECTIME, COURSE, NUM) VALUES (?, ?, ?, "
                                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const bool byAthlete = rule.pad == ScratchPad::ByAthlete;
    int counter = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int bonus = number(rs.field(1));
        const int event = number(rs.field(14));
        QString name;
        // An individual reads "Smith, Ann". A relay's row in athletes has its letter in the
        // first-name field, which gives "ABC  RELAY  A".
        if (rule.individualNames) {
            QString first = text(rs.field(6)).trimmed();
            QString last = text(rs.field(5)).trimmed();
            ProperName(first, last);
            name = last + QStringLiteral(", ") + first;
        } else {
            name = text(rs.field(11)) + QStringLiteral("  RELAY  ") + text(rs.field(6));
        }
        // One athlete can have several rows on this pad, so the event number tells them apart:
        // "Smith, Ann ev 12".
        if (byAthlete)
            name += QStringLiteral(" ev ") + QString::number(event);
        const QString seed = text(rs.field(12));
        QString time = SecondsToTime(seed, rule.diving(event)).trimmed();
        // Both negative bonus values put a B after the time. setValue later looks for that letter
        // to tell whether the row is a bonus entry.
        if (bonus < 0)
            time += kBonusMarker;
        ++counter;
        // The values follow the INSERT's column list, not the selection's order: exhibition (3)
        // goes in before scr (2). The single bonus value is split into two marks: -2 sets BONUS
        // and BONUSENTRY to -1, -1 sets BONUSENTRY alone, and 0 sets neither; saveScratchPad joins
        // them again. By event, EVNUM, EVENT and Changed stay null, because the pad has one event
        // and saves all its rows.
        insert.execute({
            rs.field(0),
            fit(name, 35),
            number(rs.field(3)),
            number(rs.field(2)),
            number(rs.field(4)),
            bonus == -2 ? -1 : 0,
            bonus == -1 || bonus == -2 ? -1 : 0,
            byAthlete ? QVariant(fit(QString::number(event), 5)) : QVariant(),
            byAthlete ? QVariant(fit(eventTitle(rule, event), 50)) : QVariant(),
            byAthlete ? fit(text(rs.field(11)), 5) : fit(text(rs.field(10)), 30),
            fit(text(rs.field(7)), 5),
            fit(text(rs.field(8)), 5),
            fit(text(rs.field(9)), 5),
            byAthlete ? QVariant(QStringLiteral("N")) : QVariant(),
            fit(time, 10),
            fit(seed, 10),
            fit(text(rs.field(13)), 10),
            fit(QString::number(counter), 5),
        });
    }
    // The emptying of edit and the new rows take effect together here, after the last row has gone
    // in.
    t.commit();
    return counter;
}

} // namespace

// A column's place in these lists is its index in the grid and in the query that ScratchPadSource
// builds from them, and the Scr constants have to match it. Moving or adding a column therefore
// means changing those constants too. The lists are built once and handed out by reference.
const std::vector<ScratchColumnSpec>& scratchColumns(ScratchPad pad)
{
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Both pads open with the same id, number, mark and name columns.
    auto withMarks = [centre](std::initializer_list<ScratchColumnSpec> rest) {
        std::vector<ScratchColumnSpec> columns = {
            {"swid", "", 10, Qt::AlignLeft, false, false, true},
            {"num", "#", 400, centre, false, false, true},
            {"scr", "SCR", 400, centre, true, true, false},
            {"exh", "EXH", 400, centre, true, true, false},
            {"ovc", "OVC", 400, centre, true, true, false},
            {"bonus", "BONUS SWIM", 700, centre, true, true, false},
            {"bonusentry", "BONUS ENTRY", 700, centre, true, true, false},
            {"name", "NAME", 2200, Qt::AlignLeft, false, false, false},
        };
        columns.insert(columns.end(), rest);
        return columns;
    };
    static const std::vector<ScratchColumnSpec> byEvent = withMarks({
        {"sex", "SEX", 400, centre, false, false, false},
        {"age", "AGE", 400, centre, false, false, false},
        {"grade", "GRADE", 700, centre, false, false, false},
        {"team", "TEAM", 2000, Qt::AlignLeft, false, false, false},
        {"time", "TIME", 1000, Qt::AlignRight, true, false, false},
        {"course", "COURSE", 1000, centre, false, false, false},
    });
    // The last two columns have no width but still have to be selected: eventNumber reads evnum
    // from the row, and write sets changed.
    static const std::vector<ScratchColumnSpec> byAthlete = withMarks({
        {"event", "EVENT", 2700, Qt::AlignLeft, false, false, false},
        {"sex", "SEX", 400, centre, false, false, false},
        {"age", "AGE", 400, centre, false, false, false},
        {"team", "TEAM", 800, centre, false, false, false},
        {"time", "TIME", 800, Qt::AlignRight, true, false, false},
        {"course", "CRSE", 600, centre, false, false, false},
        {"changed", "", 0, Qt::AlignLeft, false, false, true},
        {"evnum", "", 0, Qt::AlignLeft, false, false, true},
    });
    return pad == ScratchPad::ByEvent ? byEvent : byAthlete;
}

int scratchGridWidthTwips(ScratchPad pad)
{
    return pad == ScratchPad::ByEvent ? 10905 : 11100;
}

QStringList scratchEventLines()
{
    QStringList lines;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT eventnum, eventsex, agegroup, eventdist, shortstroke FROM events ORDER BY "
                       "eventnum, ifnull(sub, '')"));
    // The sort puts the rows of one event next to each other, so comparing with the previous
    // number is enough to list an event with several sub rows once, by its first row.
    int last = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const int event = number(rs.field(0));
        if (event == last)
            continue;
        last = event;
        const QString line = padCut(QString::number(event), 4) + kBlank + text(rs.field(1)) + kBlank +
                             text(rs.field(2)) + kBlank + text(rs.field(3)) + kBlank + text(rs.field(4));
        lines << padCut(line, 50);
    }
    return lines;
}

// Reads the number at the front of a line made by scratchEventLines, and also the text of an evnum
// cell. A number beyond 16 bits is held at the limit, 40000 giving 32767, where a plain cast would
// turn it negative.
qint16 scratchEventNumber(const QString& line)
{
    const int n = ValInt(line);
    return qint16(qBound(-32768, n, 32767));
}

QStringList scratchTeamLines()
{
    QStringList teams;
    qint16 count = 0;
    LoadTeamList(teams, count);
    QStringList lines{L(scratchmsg::AllTeams)};
    for (int i = 1; i <= count && i < teams.size(); ++i)
        lines << teams.at(i).left(35);
    return lines;
}

// The id is in characters 25 to 34 of a team line, counted from 0. The 25 characters before it are
// the part scratchTeamLabel shows, so the two functions depend on the same layout.
qint32 scratchTeamId(const QString& line)
{
    return ValInt(line.mid(25, 10));
}

// ScratchPadSource puts this text straight after "FROM edit", hence the leading blank and the edit
// prefix; without an order the text is empty. Grade, age and dectime are filled from text, so val
// makes them sort as numbers, 9 before 10.
QString scratchOrderText(ScratchPad pad, ScratchOrder order, qint16 meetTypeCode)
{
    switch (order) {
    case ScratchOrder::Name:
        return pad == ScratchPad::ByEvent ? QStringLiteral(" ORDER BY edit.name ")
                                          : QStringLiteral(" ORDER BY edit.name, edit.event ");
    case ScratchOrder::Team:
        return QStringLiteral(" ORDER BY edit.team ");
    case ScratchOrder::Age:
        return meetTypeCode == 2 ? QStringLiteral(" ORDER BY val(edit.grade) ")
                                 : QStringLiteral(" ORDER BY val(edit.age) ");
    case ScratchOrder::Time:
        return QStringLiteral(" ORDER BY val(edit.dectime) ");
    case ScratchOrder::None:
        break;
    }
    return QString();
}

QString scratchCountText(int count)
{
    return QString::number(count) + L(scratchmsg::Entries);
}

QString scratchTeamLabel(const QString& teamLine)
{
    return L(scratchmsg::TeamLabel) + teamLine.left(25);
}

ScratchFill fillEventPad(const EventPadChoice& choice)
{
    BusyPointer busy;
    ScratchFill fill;
    try {
        const qint16 event = scratchEventNumber(choice.eventLine);
        // Has to come before currentEvent is read: it loads the shared current event, from which
        // the diving flag and the choice between individual and relay names are taken below.
        GetEventData(event);
        const CurrentEvent& cur = currentEvent();
        QString description;
        QString line;
        bool found = false;
        GetEventName(event, false, description, found, line);
        fill.eventNumber = event;
        fill.diving = cur.CurDiving != 0;
        fill.labelEvent = QStringLiteral("Event # %1 ").arg(event) + description;

        QString where;
        QVariantList params;
        // The team condition and its parameter are added before those of the event, so the values
        // stand in the same order as the question marks.
        if (choice.teamIndex > 0) {
            where += QStringLiteral("teams.teamid = ? AND ");
            params << scratchTeamId(choice.teamLine);
        }
        where += QStringLiteral("entries.event = ?");
        params << event;
        // Every row belongs to the one event, so the diving rule ignores its argument and returns
        // the flag found above.
        RowRule rule{ScratchPad::ByEvent,
                     cur.CurEventIR == QLatin1String("I"),
                     [diving = fill.diving](int) { return diving; },
                     {}};
        fill.count = copyIntoEdit(where, params, rule);
        fill.filled = true;
    } catch (const std::exception& e) {
        tellNotFilled(e);
        // A new, empty result, so the event number and label set before the failure do not reach
        // the caller. Returning here also skips the message about an event without entries, which
        // is meant for a fill that worked.
        return ScratchFill{};
    }
    if (fill.count == 0)
        MsgBox(L(scratchmsg::NoDataForEvent) + QString::number(fill.eventNumber), vb::OKOnly);
    return fill;
}

ScratchFill fillAthletePad(const AthletePadChoice& choice)
{
    BusyPointer busy;
    ScratchFill fill;
    try {
        // The individual or relay test is added in every case, so the list is never empty and the
        // WHERE at the end of kSelection gets its condition. Each condition with a question mark
        // adds its value in the same step, which keeps the order of params right.
        QStringList conditions;
        QVariantList params;
        conditions << (choice.individuals ? QStringLiteral("entries.ri = 'I'")
                                          : QStringLiteral("entries.ri = 'R'"));
        if (choice.teamIndex > 0) {
            conditions << QStringLiteral("teams.teamid = ?");
            params << scratchTeamId(choice.teamLine);
        }
        // Athletes with sex X are listed under either choice. A value other than 1 or 2 adds no
        // condition and lists everyone.
        if (choice.sex == 1)
            conditions << QStringLiteral("(athletes.sex = 'F' OR athletes.sex = 'X')");
        else if (choice.sex == 2)
            conditions << QStringLiteral("(athletes.sex = 'M' OR athletes.sex = 'X')");
        // Three rows in the sequence give "IN (?, ?, ?)". An event that occurs twice does no harm
        // there, and a sequence without rows adds no condition, so the events are not narrowed.
        if (choice.sequenceId > 0) {
            Recordset seq = meetDatabase().openRecordset(
                QStringLiteral("SELECT evnum, pf FROM allsequences WHERE sequ = ? ORDER BY \"order\""),
                {choice.sequenceId});
            QStringList marks;
            for (; !seq.eof(); seq.moveNext()) {
                marks << QStringLiteral("?");
                params << number(seq.field(0));
            }
            if (!marks.isEmpty())
                conditions << QStringLiteral("entries.event IN (%1)").arg(marks.join(QStringLiteral(", ")));
        }
        // Read once for the whole fill instead of once per row. The rule refers to this set
        // without copying it, so the set has to exist until copyIntoEdit returns.
        const QSet<int> diving = divingEvents();
        RowRule rule{ScratchPad::ByAthlete,
                     choice.individuals,
                     [&diving](int event) { return diving.contains(event); },
                     {}};
        fill.count = copyIntoEdit(conditions.join(QStringLiteral(" AND ")), params, rule);
        fill.filled = true;
    } catch (const std::exception& e) {
        tellNotFilled(e);
        return ScratchFill{};
    }
    if (fill.count == 0)
        MsgBox(L(scratchmsg::NoData), vb::OKOnly);
    return fill;
}

// Turns typed digits into the text of a time cell. store is true only for an accepted value;
// otherwise cell keeps the previous text, and the user has been told unless the input was blank. A
// point is refused because the digits alone fix its place: 12345 becomes " 1:23.45", or " 123.45"
// for diving. An N anywhere in the text gives NT.
SeedTyping seedTimeTyping(const QString& typed, const QString& previous, bool diving)
{
    const QString t = typed.toUpper();
    SeedTyping out{previous, false};
    if (t.trimmed().isEmpty())
        return out;
    if (t.contains(QLatin1Char('.'))) {
        MsgBox(L(scratchmsg::PointRefused), vb::OKOnly + vb::Critical, L(scratchmsg::ReminderTitle));
        return out;
    }
    if (t.contains(QLatin1Char('N'))) {
        out.cell = QStringLiteral("NT");
        out.store = true;
        return out;
    }
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            MsgBox(L(scratchmsg::DigitsOnly), vb::OKOnly + vb::Critical, L(scratchmsg::ReminderTitle));
            return out;
        }
    }
    // Six places: minutes, seconds, hundredths (a score's hundreds to hundredths); leading zeros blank.
    QString d = t.trimmed();
    // Of more than six digits only the last six count. Zeros are blanked from the left until
    // another digit comes: 000512 becomes "   512", while 10512 keeps its zero because the
    // character before it is not blank, and ends as " 1:05.12".
    d = d.size() > 6 ? d.right(6) : d.rightJustified(6, kBlank);
    if (d[0] == QLatin1Char('0'))
        d[0] = kBlank;
    for (int i = 1; i < 6; ++i)
        if (d[i] == QLatin1Char('0') && d[i - 1] == kBlank)
            d[i] = kBlank;
    if (diving) {
        out.cell = d.left(4) + QLatin1Char('.') + d.mid(4, 2);
        out.store = true;
        return out;
    }
    const QString f = d.left(2) + QLatin1Char(':') + d.mid(2, 2) + QLatin1Char('.') + d.mid(4, 2);
    // f[3] is the tens digit of the seconds, so 17500 (1:75.00) is refused. A time without minutes
    // also has to reach ten seconds: 512 would be 5.12 and is refused, while 1012 passes as 10.12.
    const bool tensTooHigh = f[3] > QLatin1Char('5');
    const bool underTen = Val(f.left(2)) == 0 && Val(f.mid(3, 2)) < 10;
    if (tensTooHigh || underTen) {
        MsgBox(L(scratchmsg::InvalidTime), vb::OKOnly + vb::Exclamation, L(scratchmsg::ReminderTitle));
        return out;
    }
    out.cell = f;
    out.store = true;
    return out;
}

// Writes to the athlete's entry with the lowest EID in the event, the same one saveScratchPad
// picks, so time and marks land on one entry. When it returns false the user has already been
// told.
bool storeSeedTime(qint16 eventNumber, qint32 athleteId, const QString& cellText, bool diving)
{
    const QString seconds = TimeToSeconds(cellText, diving);
    try {
        retryWhenBusy([&] {
            meetDatabase().execute(
                QStringLiteral("UPDATE entries SET seedtime = ? WHERE EID = (SELECT EID FROM entries WHERE "
                               "event = ? AND athleteid = ? ORDER BY EID LIMIT 1)"),
                {seconds, eventNumber, athleteId});
        });
        return true;
    } catch (const DbError& e) {
        reportNotSaved(L(scratchmsg::SeedTimeNotSaved), e);
        return false;
    }
}

ScratchPadSource::ScratchPadSource(ScratchPad pad, const QString& orderText, qint16 padEventNumber,
                                   bool diving)
    : m_pad(pad), m_padEvent(padEventNumber), m_padDiving(diving)
{
    // The SELECT list comes from scratchColumns, so a column has the same index in the query, in
    // the grid and in value().
    QStringList fields;
    for (const ScratchColumnSpec& c : scratchColumns(pad))
        fields << QStringLiteral("edit.") + QString::fromLatin1(c.field);
    m_rows = std::make_unique<QuerySource>(reportHandle(), QStringLiteral("SELECT ") +
                                                               fields.join(QLatin1Char(',')) +
                                                               QStringLiteral(" FROM edit ") + orderText);
    // Needed by athlete only, where the rows belong to different events; by event the flag given
    // to the constructor holds for every row.
    if (pad == ScratchPad::ByAthlete)
        m_divingEvents = divingEvents();
}

ScratchPadSource::~ScratchPadSource() = default;

int ScratchPadSource::rowCount() const
{
    return m_rows->rowCount();
}

int ScratchPadSource::columnCount() const
{
    return m_rows->columnCount();
}

QVariant ScratchPadSource::value(int row, int col) const
{
    return m_rows->value(row, col);
}

// An index outside the column list counts as not editable, so setValue can rely on this test
// before it uses the index.
bool ScratchPadSource::editable(int col) const
{
    const auto& columns = scratchColumns(m_pad);
    return col >= 0 && size_t(col) < columns.size() && columns[size_t(col)].editable;
}

void ScratchPadSource::refresh()
{
    m_rows->refresh();
}

QString ScratchPadSource::name(int row) const
{
    return text(value(row, ScrName));
}

qint32 ScratchPadSource::athleteId(int row) const
{
    return number(value(row, ScrSwid));
}

// By event the evnum field is not part of the columns and is left null by copyIntoEdit, so the
// number comes from the constructor.
qint16 ScratchPadSource::eventNumber(int row) const
{
    if (m_pad == ScratchPad::ByEvent)
        return m_padEvent;
    return scratchEventNumber(text(value(row, ScrEvnum)));
}

bool ScratchPadSource::diving(int row) const
{
    return m_pad == ScratchPad::ByEvent ? m_padDiving : m_divingEvents.contains(eventNumber(row));
}

// Puts all the given fields into one update of the row, so that a time and the bonus marks that
// depend on it change together. After a failure an edit still pending is cancelled, which leaves
// the recordset ready for the next write, and the reason is kept in m_error.
bool ScratchPadSource::write(int row, const QList<std::pair<const char*, QVariant>>& fields)
{
    Recordset& rs = m_rows->recordsetAt(row);
    try {
        rs.edit();
        for (const auto& [field, v] : fields)
            rs.setField(QStringLiteral("edit.") + QString::fromLatin1(field), v);
        // Any written cell marks its row for the save of the pad by athlete.
        if (m_pad == ScratchPad::ByAthlete)
            rs.setField(QStringLiteral("edit.changed"), QStringLiteral("Y"));
        rs.update();
        return true;
    } catch (const DbError& e) {
        if (rs.editMode() != Recordset::EditMode::None)
            rs.cancelUpdate();
        m_error = notSavedReason(e);
        return false;
    }
}

bool ScratchPadSource::setValue(int row, int col, const QVariant& v)
{
    // Cleared at the start, so after a false return m_error holds text only when a write to edit
    // failed; a value that was merely refused leaves it empty.
    m_error.clear();
    if (row < 0 || row >= rowCount() || !editable(col))
        return false;
    const QString time = text(value(row, ScrTime));
    switch (col) {
    // A bonus swim needs a bonus entry, which is recognised by the B in the time.
    case ScrBonusSwim:
        if (!time.contains(kBonusMarker)) {
            MsgBox(L(scratchmsg::NotBonus), vb::OKOnly);
            return false;
        }
        return write(row, {{"bonus", number(v)}});
    // Setting the mark turns "23.45" into "23.45B". Clearing it takes the B off again and clears
    // the bonus swim too, since a swim cannot stand without its entry. The test for the letter
    // keeps a repeated setting from adding a second B and a repeated clearing from cutting off a
    // digit.
    case ScrBonusEntry: {
        const int entry = number(v);
        if (entry == -1 && !time.contains(kBonusMarker))
            return write(row, {{"bonusentry", entry}, {"time", time + kBonusMarker}});
        if (entry == 0 && time.contains(kBonusMarker))
            return write(row, {{"bonusentry", entry}, {"time", time.chopped(1)}, {"bonus", 0}});
        return write(row, {{"bonusentry", entry}});
    }
    case ScrTime: {
        const SeedTyping typed = seedTimeTyping(v.toString(), time, diving(row));
        if (!typed.store)
            return false; // refused (and told), or nothing typed: the cell keeps its time
        if (!write(row, {{"time", typed.cell}}))
            return false;
        // The cell shows the new time only once entries holds it.
        if (typed.store && !storeSeedTime(eventNumber(row), athleteId(row), typed.cell, diving(row))) {
            // entries did not take the time, so the old text goes back into edit and the pad
            // agrees with the meet again. storeSeedTime has already reported the failure, so
            // m_error is emptied.
            write(row, {{"time", time}});
            m_error.clear();
            return false;
        }
        return true;
    }
    default:
        // What is left are the plain marks scr, exh and ovc, as the other columns are either
        // handled above or not editable.
        return write(row, {{scratchColumns(m_pad)[size_t(col)].field, number(v)}});
    }
}

// Reads the rows of edit into memory before touching entries, because the write can be repeated
// while the meet file is busy and because a failure message needs the names. By athlete only the
// rows that write marked with Y are taken, by event all of them. Without rows there is nothing to
// do, and the save counts as successful.
bool saveScratchPad(ScratchPad pad, qint16 padEventNumber)
{
    BusyPointer busy;
    struct Row {
        qint32 swid;
        int event;
        int scr;
        int exh;
        int ovc;
        int bonus;
        QString name;
    };
    QVector<Row> rows;
    try {
        Recordset rs = reportDatabase().openRecordset(
            QStringLiteral("SELECT swid, scr, exh, ovc, bonus, bonusentry, changed, evnum, name FROM edit"));
        for (; !rs.eof(); rs.moveNext()) {
            if (pad == ScratchPad::ByAthlete && text(rs.field(6)) != QLatin1String("Y"))
                continue;
            const int swim = number(rs.field(4));
            const int entry = number(rs.field(5));
            const int event = pad == ScratchPad::ByEvent ? padEventNumber : ValInt(text(rs.field(7)));
            // The reverse of the split in copyIntoEdit: swim and entry both -1 give -2, entry
            // alone gives -1, and anything else gives 0, including a swim without an entry.
            rows.append({number(rs.field(0)), event, number(rs.field(1)), number(rs.field(2)),
                         number(rs.field(3)), swim == -1 && entry == -1 ? -2 : (entry == -1 ? -1 : 0),
                         text(rs.field(8)).trimmed()});
        }
    } catch (const DbError& e) {
        reportNotSaved(L(scratchmsg::MarksNotSaved), e);
        return false;
    }
    if (rows.isEmpty())
        return true;
    try {
        // Each attempt opens its own transaction and builds the map and the statements again, so
        // nothing carries over from one that failed.
        retryWhenBusy([&] {
            Database& db = meetDatabase();
            Transaction t(db);
            // The first entry of each athlete in each event, found in one pass (the table has no index
            // on athlete and event): a row is written to that entry by its key.
            QHash<QPair<qint32, int>, qint64> firstEntry;
            Statement find = db.prepare(
                pad == ScratchPad::ByEvent
                    ? QStringLiteral("SELECT EID, athleteid, event FROM entries WHERE event = ? ORDER BY EID")
                    : QStringLiteral("SELECT EID, athleteid, event FROM entries ORDER BY EID"));
            if (pad == ScratchPad::ByEvent)
                find.bind(1, padEventNumber);
            while (find.step()) {
                const QPair<qint32, int> k(number(find.value(1)), number(find.value(2)));
                if (!firstEntry.contains(k))
                    firstEntry.insert(k, find.value(0).toLongLong());
            }
            Statement marks = db.prepare(QStringLiteral("UPDATE entries SET exhibition = ?, ovc = ?, scr = "
                                                        "?, bonus = ?, haschanged = -1 WHERE EID = ?"));
            Statement scratched = db.prepare(QStringLiteral(
                "UPDATE entries SET exhibition = ?, ovc = ?, scr = ?, bonus = ?, haschanged = -1, "
                "mastersplace = ?, multi = 0, finalscr = 'N', finalplace = 0, prelimjdplace = 0, "
                "prelimtime = '9999.77' WHERE EID = ?"));
            for (const Row& r : rows) {
                const auto it = firstEntry.constFind(qMakePair(r.swid, r.event));
                if (it == firstEntry.constEnd())
                    continue; // no longer in entries: passed over
                // Scratching also resets the entry's places, final score and prelim time, so
                // earlier results do not stay with it. Taking the scratch off later runs the other
                // statement, which changes the marks but does not bring those results back.
                if (r.scr == -1)
                    scratched.execute({r.exh, r.ovc, r.scr, r.bonus, QString(15, kBlank), it.value()});
                else
                    marks.execute({r.exh, r.ovc, r.scr, r.bonus, it.value()});
            }
            t.commit();
        });
        // Announced only after the commit, so whoever recounts finds the new marks in the meet.
        notifier().announce(&Notifier::countsChanged);
        return true;
    } catch (const DbError& e) {
        // Keeps the message short: of 15 rows 12 are named, and one more line stands for the other
        // 3.
        constexpr int kListed = 12;
        QStringList names;
        for (int i = 0; i < rows.size() && i < kListed; ++i)
            names << rows[i].name;
        if (rows.size() > kListed)
            names << QString::fromLatin1(scratchmsg::NotSavedMore).arg(rows.size() - kListed);
        MsgBox(L(scratchmsg::NotSavedRows) + QLatin1Char('\r') + names.join(QLatin1Char('\r')) +
                   QStringLiteral("\r\r") + notSavedReason(e) + QStringLiteral("\r\r") +
                   L(scratchmsg::NotSavedStays),
               vb::OKOnly + vb::Exclamation, L(NotSavedTitle));
        return false;
    }
}

// Returns true when the pad may close: either the save worked or the user chose to leave without
// it. The second button, No, is the default, so pressing Enter keeps the pad open. A failed repair
// of the heats and lanes is reported but does not stop the save that follows.
bool scratchPadExit(ScratchPad pad, qint16 padEventNumber)
{
    try {
        retryWhenBusy([] {
            Database& db = meetDatabase();
            Transaction t(db);
            // arg replaces both %1 in the text with the same field name. A column name cannot be
            // bound as a parameter, and these four are fixed here.
            for (const char* field : {"finalheat", "finallane", "prelimheat", "prelimlane"})
                db.execute(QStringLiteral("UPDATE entries SET %1 = 0 WHERE %1 IS NULL").arg(L(field)));
            t.commit();
        });
    } catch (const DbError& e) {
        reportNotSaved(L(scratchmsg::RepairNotSaved), e);
    }
    MsgBox(L(pad == ScratchPad::ByEvent ? scratchmsg::EventExitReminder : scratchmsg::AthleteExitReminder),
           vb::OKOnly, L(scratchmsg::ReminderTitle));
    if (saveScratchPad(pad, padEventNumber))
        return true;
    // A save that keeps failing (a read-only file, a lock that never clears) must not hold the pad open.
    return MsgBox(L(scratchmsg::LeaveUnsaved), vb::YesNo + vb::Question + vb::DefaultButton2,
                  L(NotSavedTitle)) == vb::Yes;
}

void showScratchPadHelp()
{
    MsgBox(L(scratchmsg::Help), vb::OKOnly + vb::Information, L(scratchmsg::ReminderTitle));
}

// Finds the next row whose name begins with the letter and expects the names in ascending order.
// With the names A, B, B, D, pressing B again and again goes from row 0 to 1, then 2, then back to
// 1. A letter that no name has stops at the first row beyond it, so C gives row 3, and one past
// the end, such as Z, gives the last row.
int scratchLetterSearch(int rowCount, const std::function<QString(int)>& nameOf, int current, QChar letter)
{
    if (rowCount <= 0)
        return current;
    const QString l = QString(letter).toUpper();
    const auto initial = [&](int r) { return nameOf(r).left(1); };
    int r = qBound(0, current, rowCount - 1);
    bool wrapped = false;
    // The letter lies before the current row, so the search starts again from the top. wrapped
    // then records that the top has been used, which allows the loop to settle for the nearest
    // later name.
    if (l < initial(r)) {
        r = 0;
        if (l <= initial(0))
            return 0;
        wrapped = true;
    }
    for (;;) {
        ++r;
        // Reaching the end a second time means no name has the letter or a later one, so the last
        // row is the answer. This is also what ends the loop.
        if (r >= rowCount) {
            if (wrapped)
                return rowCount - 1;
            r = 0;
            wrapped = true;
        }
        const QString upper = initial(r).toUpper();
        if (upper == l)
            return r;
        // The names have passed the letter without a match below the starting row, but rows above
        // it can still match, so the search goes back to the top once before it accepts a later
        // name.
        if (!wrapped && l < upper) {
            r = 0;
            if (l <= initial(0))
                return 0;
            wrapped = true;
        }
        if (wrapped && l < initial(r).toUpper())
            return r;
    }
}

void setActiveSequence(qint32 sequenceId)
{
    // The id is kept as decimal text, so sequence 7 is stored as "7".
    setupValue(SetupActiveSequenceId) = QString::number(sequenceId);
}
