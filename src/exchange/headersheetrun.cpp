/*
 * Previews or imports one team's entry sheet. Both runs settle the conversion option, read the
 * file, parse it with headersheet::read and check its kind against the meet. The preview refills
 * hstable in the report database and prints it; the import writes teams, athletes, entries and
 * relay names to the meet database under one transaction. Within the import the team must be set
 * first, and each section's relay legs are written after its rows, because a leg needs the entry
 * of its relay. Event data comes through EventCache, which also sets the shared current event.
 */
#include "exchange/headersheetrun.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "exchange/headerrowsheet.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QSet>

#include <cmath>
#include <optional>
#include <utility>

using namespace headersheet;

namespace
{

// The file's bytes; false when it cannot be read.
bool readFile(const QString& path, QByteArray& bytes)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // readAll can return part of the bytes when reading breaks off, so the file's error state
    // decides, not the size of the result.
    return f.error() == QFileDevice::NoError;
}

void notValid(const QString& path)
{
    MsgBox(QString::fromLatin1(specialsheetmsg::NotValid) + path, vb::Exclamation,
           QString::fromLatin1(specialsheetmsg::NotValidTitle));
}

// The event numbers of the meet: a column is valid only where an event of its number exists.
QSet<qint32> meetEvents()
{
    QSet<qint32> out;
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT DISTINCT EVENTNUM FROM events"));
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.field(0).toInt());
    return out;
}

// The sheet kind, asked when the file lost it and checked against the meet's entry kind; None
// when the reading ends here (Cancel, or the "Abort" conflict).
Kind settledKind(Kind kind)
{
    if (kind == Kind::None) {
        const int answer = MsgBox(kindQuestion(), vb::YesNoCancel + vb::Critical, QString::fromLatin1(KindQuestionTitle));
        if (answer == vb::Yes)
            kind = Kind::Time;
        else if (answer == vb::No)
            kind = Kind::HeatLane;
        else
            return Kind::None;
    }
    const bool heatLaneMeet = meetState().HeatLaneEntry != 0;
    // True for both mismatches: a time sheet in a heat-lane meet compares true with true, and a
    // heat-lane sheet in a time meet compares false with false.
    if ((kind == Kind::Time) == heatLaneMeet) {
        MsgBox(kindConflict(kind), vb::Critical, QString::fromLatin1(KindConflictTitle));
        return Kind::None;
    }
    return kind;
}

bool hasPoint(const QString& cell)
{
    return cell.contains(QLatin1Char('.'));
}

// The multiplied seconds of a time cell, rounded to hundredths; empty when the cell keeps its time.
QString convertedSeconds(const QString& typed, bool convert, const QString& multiplier)
{
    // A cell without a point and without a numeric value, such as "NT", is no time and must not be
    // multiplied. The empty result tells both callers to go on with the typed text.
    if (!convert || (!hasPoint(typed) && Val(typed) == 0))
        return QString();
    // The rounding works on whole hundredths: 65.43 seconds times 1.11 is 72.6273, which becomes
    // 7262.73, then 7263, then "72.63".
    const double seconds = Val(multiplier) * Val(TimeToSeconds(typed, false));
    return QString::number(std::round(seconds * 100) / 100, 'f', 2);
}

// The time of the preview's `time` field.
QString previewTime(const QString& cell, bool relayEvent, bool convert, const QString& multiplier)
{
    // In a heat-lane meet "3.4" shows as "H3 L4". A relay cell without a point is shown as it
    // stands, since it may be a leg such as "A1"; in other events a missing point means heat 1,
    // lane 1, as heatLane reads it.
    if (meetState().HeatLaneEntry != 0) {
        const int point = cell.indexOf(QLatin1Char('.'));
        if (point >= 0)
            return QLatin1Char('H') + cell.left(point) + QStringLiteral(" L") + cell.mid(point + 1);
        return relayEvent ? cell : QStringLiteral("H1 L1");
    }
    const QString typed = typedTime(cell);
    const QString converted = convertedSeconds(typed, convert, multiplier);
    if (converted.isEmpty())
        return typed;
    return SecondsToTime(converted, false);
}

// The seed time the import stores in a meet by times.
QString importSeed(const QString& cell, bool convert, const QString& multiplier)
{
    // Unlike previewTime this gives seconds text, the form SEEDTIME is written in. A converted
    // value is already in seconds and is returned at once.
    const QString typed = typedTime(cell);
    const QString converted = convertedSeconds(typed, convert, multiplier);
    if (!converted.isEmpty())
        return converted;
    // A cell that is no time (a leg cell that is no leg) enters without a time.
    const QString seconds = TimeToSeconds(typed, false).trimmed();
    return seconds.isEmpty() ? QStringLiteral("9999.55") : seconds;
}

QString countsLabel(const char* what, qint32 n)
{
    return QString::fromLatin1(what) + QString::number(n);
}

// The events the sheet names, each loaded once per run (GetEventData leaves it current too).
class EventCache
{
public:
    const CurrentEvent& event(qint32 number)
    {
        // The result refers to a value inside the hash, and inserting another event may move it.
        // Use it only until the next call of event(), or copy it as SheetImport::cell does.
        auto it = m_events.find(number);
        if (it == m_events.end()) {
            GetEventData(static_cast<qint16>(number));
            it = m_events.insert(number, currentEvent());
        } else {
            // On a hit the shared current event is set back to this event, so code that reads
            // currentEvent() finds the same state as after a fresh load.
            currentEvent() = *it;
        }
        return *it;
    }
    QString description(qint32 number)
    {
        // Titles have a hash of their own, so filling it leaves references returned by event()
        // valid. The preview relies on this when it asks for a title while still holding the
        // event.
        auto it = m_titles.find(number);
        if (it == m_titles.end()) {
            QString text, line;
            bool found = true;
            GetEventName(static_cast<qint16>(number), true, text, found, line);
            it = m_titles.insert(number, text.left(35));
        }
        return *it;
    }

private:
    QHash<qint32, CurrentEvent> m_events;
    QHash<qint32, QString> m_titles;
};

// A text longer than its field: the import refuses the line instead of cutting it.
struct TooLong {
    int line;
    QString text;
    int width;
};

} // namespace

// ---- texts

QString noTeamNameText()
{
    return QStringLiteral("No team name specified. Please correct the Spread Sheet, re-save and then import.\r\r"
                          "Be sure that the spread sheet you are importing has a place for Middle Initial and for "
                          "USA Number.\r\r"
                          "Copies of the proper spread sheet are at  ") +
           QLatin1String(specialsheetmsg::TemplateSite) + QStringLiteral(".\r\r            Operation aborted.");
}

QString noTeamInitialsText()
{
    return QStringLiteral("No team initials specified. Please correct the Spread Sheet, re-save and then import.\r\r"
                          "Be sure that the spread sheet you are importing has a place for Middle Initial and for "
                          "USA Number.\r\r"
                          "Copies of the proper spread sheet are at  ") +
           QLatin1String(specialsheetmsg::TemplateSite) + QStringLiteral(".\r\r         Operation aborted.");
}

QString nonexistantEventText(const QString& headerText)
{
    return QStringLiteral("An event number beyond the last event in your meet has been found.\r\r"
                          "This event, number ") +
           headerText +
           QStringLiteral(" will be ignored if you continue.\r\r"
                          "Or, you may stop importing and correct your event list in Corvalen.\r\r\r"
                          "   CONTINUE?");
}

QString wrongGenderText(const QString& first, const QString& last)
{
    return QStringLiteral("Athlete ") + first + QLatin1Char(' ') + last +
           QStringLiteral(" has been entered in the wrong gender event.\r\r"
                          "Please make a note and edit after importing is complete.");
}

QString importCompletedText(const SpecialImportCounts& c)
{
    // Each arg() fills the lowest numbered place left, so the order of the calls must follow the
    // order of the counts in the text.
    return QStringLiteral("Imported %1 individual entries.\r\rImported %2 relays.\r\rImported %3 individual athletes.")
        .arg(c.individual)
        .arg(c.relays)
        .arg(c.athletes);
}

// ---- the preview

bool PreviewSpecialSpreadSheet(SpecialSheetValues& v, const SpecialSheetCounters& counters)
{
    // Written back to the caller's values, so a multiplier outside the limits also clears the
    // option there.
    v.ChkConvert = conversionKept(v.ChkConvert, v.Text1);
    const auto show = [&](const QString& a, const QString& b) {
        if (counters)
            counters(a, b, QString());
    };
    // Dereferenced unchecked: the report database must be set before a preview starts.
    Database& report = *meetState().ReportDatabase;
    QSet<qint32> events;
    QByteArray bytes;
    try {
        events = meetEvents();
        // The table is emptied before the file is read, so a file that cannot be read leaves no
        // rows of an earlier preview behind.
        report.execute(QStringLiteral("DELETE FROM hstable"));
    } catch (const DbError&) {
        notValid(v.EntryFilePath);
        return false;
    }
    BusyPointer busy;
    if (!readFile(v.EntryFilePath, bytes)) {
        notValid(v.EntryFilePath);
        return false;
    }
    show(QStringLiteral(" "), QStringLiteral(" "));
    const Sheet sheet = read(bytes);
    qint32 rows = 0;
    {
        // The kind is settled first, so its question or conflict message appears even for a sheet
        // without a team row. When either test fails no row is written, and the function ends with
        // false at the row count below.
        if (settledKind(sheet.kind) != Kind::None && sheet.hasTeamRow) {
            const QString team = sheet.teamName(true).left(30);
            const QString initials = sheet.teamInitials(true).left(30);
            qint32 individual = 0;
            qint32 relay = 0;
            EventCache cache;
            try {
                // All rows are inserted under one transaction, committed only after the last
                // section.
                Transaction t(report);
                Statement insert = report.prepare(QStringLiteral(
                    "INSERT INTO hstable (TEAM, EX1, text1, SEX, NAMEE, RECORD2, AGE, TIME, EVNUM, EVENT) "
                    "VALUES (?, ?, ' ', ?, ?, ?, ?, ?, ?, ?)"));
                for (const Section& section : sheet.sections) {
                    for (const AthleteRow& a : section.athletes) {
                        // The preview follows the layout flag of each row, so the short columns
                        // are used until a header row shows USS or USA. The import reads by the
                        // full layout throughout.
                        const bool full = a.middleLayout;
                        const QString first = a.first(full);
                        // A row without a first name writes nothing, whatever its cells hold.
                        if (first.isEmpty()) {
                            show(countsLabel("Individual Entries   ", individual), countsLabel("Relay Entries   ", relay));
                            continue;
                        }
                        const QString last = a.last(full);
                        const QString plainName = (last + QLatin1Char(',') + first).left(30);
                        bool found = false;
                        // Name, sex, year and age go only on the athlete's first row. Someone with
                        // three events gets three rows, and the second and third carry nulls in
                        // those fields.
                        bool nameWritten = false;
                        for (int k = 0; k < 30; ++k) {
                            const QString cell = a.cell(k, full);
                            const qint32 number = section.event(k, full);
                            // A column counts only when the cell is filled and its header is the
                            // number of an event in the meet. Numbers the meet lacks are passed
                            // over without a question here; the import asks about them.
                            if (cell.isEmpty() || number <= 0 || !events.contains(number))
                                continue;
                            found = true;
                            const CurrentEvent& ce = cache.event(number);
                            QVariant sex, name, year, age;
                            if (!nameWritten) {
                                sex = section.sex;
                                // A one-letter first name without a last name, met in a relay
                                // event, is the relay team itself: "a" becomes "A  RELAY" and
                                // takes the event's sex instead of the section's.
                                if (ce.CurEventIR == QLatin1String("R") && first.size() == 1 && last.isEmpty()) {
                                    name = first.toUpper() + QStringLiteral("  RELAY");
                                    sex = ce.CurEventSex;
                                } else {
                                    name = plainName;
                                    year = a.schoolYear(full).left(4);
                                    age = a.age(full).left(4);
                                }
                                nameWritten = true;
                            }
                            // Each filled cell of a relay event adds to the relay count here, leg
                            // cells included. The import counts only the relay entries it inserts,
                            // so the two totals can differ.
                            if (ce.CurEventIR == QLatin1String("I"))
                                ++individual;
                            else
                                ++relay;
                            const QString description = cache.description(number);
                            const QString time =
                                previewTime(cell, ce.CurEventIR == QLatin1String("R"), v.ChkConvert, v.Text1);
                            insert.execute({team, initials, sex.isNull() ? QVariant() : QVariant(sex.toString().left(1)),
                                            name, year, age, time.left(10), section.eventText(k, full).left(6),
                                            description.left(35)});
                            ++rows;
                        }
                        if (!found) {
                            // An athlete without a usable cell still gets one line in the report,
                            // with null time, event number and title.
                            insert.execute({team, initials, section.sex.left(1), plainName,
                                            a.schoolYear(full).left(4), a.age(full).left(4), QVariant(), QVariant(),
                                            QVariant()});
                            ++rows;
                        }
                        show(countsLabel("Individual Entries   ", individual), countsLabel("Relay Entries   ", relay));
                    }
                }
                t.commit();
            } catch (const DbError&) {
                show(QString(), QString());
                notValid(v.EntryFilePath);
                return false;
            }
        }
    }
    show(QString(), QString());
    try {
        // Runs even when no row was written; the row count is looked at only afterwards.
        SetReportHeader();
    } catch (const DbError&) {
        notValid(v.EntryFilePath);
        return false;
    }
    // False here means there was nothing to print, after a cancelled question as well as for a
    // sheet without named rows.
    if (rows == 0)
        return false;
    PrintReport(QStringLiteral("zarncomma"), 0, 0);
    return true;
}

// ---- the import

namespace
{

// A leg cell held back until all rows of its section are written, since the relay's row may stand
// below the swimmer's. It keeps its own line so that a failure in relayPass names the swimmer's
// row, not the last row read.
struct PendingLeg {
    qint32 event = 0;
    QString letter;
    qint32 leg = 0;
    qint64 athlete = 0;
    int line = 0;
};

// The writing side of one import run. team() must come first because the other writes use the team
// id it sets; then athleteRow() runs for each row of a section and relayPass() closes the section.
// It holds references to the database, the values and the counters, which must outlive it.
class SheetImport
{
public:
    SheetImport(Database& db, const SpecialSheetValues& v, const SpecialSheetCounters& counters)
        : m_db(db), m_v(v), m_counters(counters), m_heatLane(meetState().HeatLaneEntry != 0)
    {
    }

    SpecialImportCounts counts;
    int line = 0; // the line in work, for the failure message

    void team(const QString& name, const QString& initials)
    {
        // Compared at its stored width, so a second import finds the team it added.
        const QString stored = name.left(20);
        // The lowest TEAMID wins when several teams share the name. A team that is found keeps its
        // stored initials; the sheet's are used only for a new one.
        const QVariant id = m_db.scalar(QStringLiteral("SELECT TEAMID FROM teams WHERE trim(NAMEE) = ? "
                                                       "ORDER BY TEAMID LIMIT 1"),
                                        {stored.trimmed()});
        if (!id.isNull()) {
            m_team = id.toLongLong();
            return;
        }
        m_db.execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS) VALUES (?, ?)"), {stored, initials});
        m_team = m_db.lastInsertRowId();
    }

    void athleteRow(const Section& section, const AthleteRow& a, const QVector<bool>& ignored,
                    const QSet<qint32>& events)
    {
        line = a.line;
        const QString first = a.field(2).left(15);
        // A section read before any USS or USA header gets a blank middle initial, while the last
        // name and later fields are still taken from the full layout's columns.
        const QString middle = a.middleLayout ? a.field(3).left(15) : QStringLiteral(" ");
        const QString last = a.field(4).left(20);
        const QString year = a.field(5).left(5);
        const QString age = a.field(6).left(5);
        const QString reg = a.field(7).left(15);
        if (first.trimmed().isEmpty())
            return;
        // The first letter of the first name serves as the relay letter if the row turns out to be
        // a relay team.
        const QString letter = first.trimmed().left(1).toUpper();
        // The usable columns are gathered before anything is written, because a row without one is
        // handled differently from a row with entries.
        QVector<int> valid;
        for (int k = 0; k < 30; ++k) {
            const qint32 number = section.event(k, true);
            if (!ignored.at(k) && number > 0 && events.contains(number) && !a.cell(k, true).isEmpty())
                valid << k;
        }
        if (valid.isEmpty()) {
            // Without entries the athlete is still recorded when the last name has three or more
            // characters. Any other such row, a relay letter without a last name for instance,
            // leaves nothing in the database.
            if (last.trimmed().size() > 2)
                swimmer(first, middle, last, year, age, reg, section.sex);
            showCounts();
            return;
        }
        // Zero means not looked up yet. The first usable cell fills it through the reference, and
        // the later cells of the row reuse that id, so one row stays one athlete or relay team.
        qint64 athlete = 0;
        for (int k = 0; k < 30; ++k) {
            if (valid.contains(k))
                cell(section, a, k, first, middle, last, year, age, reg, letter, athlete);
            showCounts();
        }
    }

    void relayPass()
    {
        for (const PendingLeg& leg : std::as_const(m_legs)) {
            line = leg.line;
            // Each leg loads its own event: its relay's sex and format.
            const CurrentEvent& ce = m_cache.event(leg.event);
            // A relay is found through its own athletes record, whose FIRST holds the relay
            // letter. Team, event and the event's sex must match as well, so relay A of another
            // team or event is not taken.
            const QVariant relay = m_db.scalar(
                QStringLiteral("SELECT entries.EID FROM entries INNER JOIN athletes ON athletes.ID = entries.ATHLETEID "
                               "WHERE entries.EVENT = ? AND upper(trim(athletes.FIRST)) = ? AND athletes.CLUB = ? "
                               "AND athletes.SEX = ? ORDER BY entries.EID LIMIT 1"),
                {leg.event, leg.letter, m_team, ce.CurEventSex});
            // A leg whose relay has no entry by the end of the section is dropped without a
            // message.
            if (relay.isNull())
                continue;
            const QVariant existing = m_db.scalar(
                QStringLiteral("SELECT rowid FROM relaynames WHERE EVENT = ? AND TEAM = ? AND LETTER = ? AND "
                               "POSITION = ? AND SEX = ? ORDER BY rowid LIMIT 1"),
                {leg.event, m_team, leg.letter, leg.leg, ce.CurEventSex});
            // A place already filled gets the new swimmer instead of a second record, so reading
            // the same sheet again adds no further leg.
            if (!existing.isNull()) {
                m_db.execute(QStringLiteral("UPDATE relaynames SET NAMEE = ? WHERE rowid = ?"), {leg.athlete, existing});
                continue;
            }
            const QString insert = QStringLiteral("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, RELAYID, ROUND, "
                                                  "POSITION, NAMEE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            m_db.execute(insert, {leg.event, m_team, leg.letter, ce.CurEventSex.left(1), relay, QStringLiteral("F"),
                                  leg.leg, leg.athlete});
            // In a format with prelims and finals the same leg is stored twice, differing only in
            // the round, "F" and "P". Other formats have just the "F" record.
            if (isPrelimFinalFormat(ce.CurEventFormat))
                m_db.execute(insert, {leg.event, m_team, leg.letter, ce.CurEventSex.left(1), relay,
                                      QStringLiteral("P"), leg.leg, leg.athlete});
        }
        // Without this the legs would be worked through again after the next section.
        m_legs.clear();
    }

    void showCounts() const
    {
        if (m_counters)
            m_counters(countsLabel("Individual Entries   ", counts.individual),
                       countsLabel("Relay Entries   ", counts.relays),
                       countsLabel("Individual Athletes  ", counts.athletes));
    }

private:
    qint64 swimmer(const QString& first, const QString& middle, const QString& last, const QString& year,
                   const QString& age, const QString& reg, const QString& sex)
    {
        // Names are compared trimmed and in capitals, within the team, the sex and the individual
        // records. An athlete who is found is used as stored: the sheet's age, school year and
        // registration do not replace the old values.
        const QVariant id = m_db.scalar(
            QStringLiteral("SELECT ID FROM athletes WHERE CLUB = ? AND upper(trim(FIRST)) = ? AND "
                           "upper(trim(LAST)) = ? AND SEX = ? AND IR = 'I' ORDER BY ID LIMIT 1"),
            {m_team, first.trimmed().toUpper(), last.trimmed().toUpper(), sex});
        if (!id.isNull())
            return id.toLongLong();
        m_db.execute(QStringLiteral("INSERT INTO athletes (CLUB, FIRST, LAST, AGE, SCHOOLYR, REG, MI, SEX, IR) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'I')"),
                     {m_team, first, last, age, year, reg, middle.trimmed().left(1), sex.left(1)});
        ++counts.athletes;
        // Remembered so that cell() can skip the search for old entries of an athlete who cannot
        // have any yet.
        m_added.insert(m_db.lastInsertRowId());
        return m_db.lastInsertRowId();
    }

    qint64 relayTeam(const QString& letter, const QString& sex)
    {
        // A relay team is a record in athletes too, marked IR 'R', with the relay letter as FIRST
        // and the team name as LAST. It is looked up by the event's sex, so letter A can exist
        // once for each sex. Adding one does not raise the count of individual athletes.
        const QVariant id = m_db.scalar(
            QStringLiteral("SELECT ID FROM athletes WHERE CLUB = ? AND upper(trim(FIRST)) = ? AND SEX = ? AND "
                           "IR = 'R' ORDER BY ID LIMIT 1"),
            {m_team, letter, sex});
        if (!id.isNull())
            return id.toLongLong();
        const QString teamName =
            m_db.scalar(QStringLiteral("SELECT NAMEE FROM teams WHERE TEAMID = ?"), {m_team}).toString();
        m_db.execute(QStringLiteral("INSERT INTO athletes (CLUB, FIRST, LAST, AGE, SEX, IR) "
                                    "VALUES (?, ?, ?, ' ', ?, 'R')"),
                     {m_team, letter, teamName.left(20), sex.left(1)});
        m_added.insert(m_db.lastInsertRowId());
        return m_db.lastInsertRowId();
    }

    void cell(const Section& section, const AthleteRow& a, int k, const QString& first, const QString& middle,
              const QString& last, const QString& year, const QString& age, const QString& reg,
              const QString& letter, qint64& athlete)
    {
        const QString text = a.cell(k, true).toUpper();
        const qint32 number = section.event(k, true);
        // Copied, not referenced, so the values hold whatever the cache does later.
        const CurrentEvent ce = m_cache.event(number);
        // Only a warning: the entry is still written afterwards. Events of sex "X" take swimmers
        // from either section.
        if (ce.CurEventSex != section.sex && ce.CurEventSex != QLatin1String("X"))
            MsgBox(wrongGenderText(first, last), vb::Critical, QString::fromLatin1(specialsheetmsg::WrongGenderTitle));
        const bool relayEvent = ce.CurEventIR == QLatin1String("R");
        QString legLetter;
        qint32 leg = 0;
        // Leg cells exist only in relay events; "A1" under an individual event is handled as an
        // ordinary cell.
        const bool isLeg = relayEvent && legCell(text, legLetter, leg);
        if (athlete == 0) {
            // Decides who the row stands for. Last name "Smith" with "B3" in a relay column is a
            // swimmer, and so is "Smith" with a time in an individual event. Row "A" without a
            // last name and with a relay time is relay team A, taken with the event's sex.
            if (last.trimmed().size() > 1 && (!relayEvent || isLeg))
                athlete = swimmer(first, middle, last, year, age, reg, section.sex);
            else
                athlete = relayTeam(letter, ce.CurEventSex);
        }
        // Legs make no entry and raise no entry count; relayPass turns them into relay names once
        // the section's relays exist.
        if (isLeg) {
            m_legs << PendingLeg{number, legLetter, leg, athlete, a.line};
            return;
        }
        // The heat and lane belong to the first round swum: the prelim columns when the event has
        // prelims, otherwise the final ones.
        const bool prelims = isPrelimFinalFormat(ce.CurEventFormat);
        qint32 heat = 0, lane = 0;
        if (m_heatLane)
            heatLane(text, heat, lane);
        // Column names cannot be bound as statement values, so they are put into the text from
        // these fixed literals, while the heat, the lane and the ids are bound.
        const QString heatField = prelims ? QStringLiteral("PRELIMHEAT") : QStringLiteral("FINALHEAT");
        const QString laneField = prelims ? QStringLiteral("PRELIMLANE") : QStringLiteral("FINALLANE");
        // A swimmer or relay team this run added has only the entries this run wrote.
        const QVariant eid =
            m_added.contains(athlete) && !m_entered.contains({athlete, number})
                ? QVariant()
                : m_db.scalar(QStringLiteral("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = ? "
                                             "ORDER BY EID LIMIT 1"),
                              {athlete, number});
        // An existing entry is changed in place and not counted. Only the heat and lane, or only
        // the seed time, are touched. If two columns name the same event, the later cell
        // overwrites the earlier one.
        if (!eid.isNull()) {
            if (m_heatLane)
                m_db.execute(QStringLiteral("UPDATE entries SET %1 = ?, %2 = ? WHERE EID = ?").arg(heatField, laneField),
                             {heat, lane, eid});
            else
                m_db.execute(QStringLiteral("UPDATE entries SET SEEDTIME = ? WHERE EID = ?"),
                             {importSeed(text, m_v.ChkConvert, m_v.Text1), eid});
            return;
        }
        if (m_heatLane)
            m_db.execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, %1, %2, SEEDTIME, EXHIBITION, OVC, RI) "
                                        "VALUES (?, ?, ?, ?, '9999.55', 0, 0, ?)")
                             .arg(heatField, laneField),
                         {athlete, number, heat, lane, ce.CurEventIR.left(1)});
        else
            m_db.execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, EXHIBITION, OVC, RI) "
                                        "VALUES (?, ?, ?, 0, 0, ?)"),
                         {athlete, number, importSeed(text, m_v.ChkConvert, m_v.Text1), ce.CurEventIR.left(1)});
        // Needed with the shortcut above: it makes a second cell for the same event look the entry
        // up, where an added athlete would otherwise get a duplicate.
        m_entered.insert({athlete, number});
        if (relayEvent)
            ++counts.relays;
        else
            ++counts.individual;
    }

    Database& m_db;
    const SpecialSheetValues& m_v;
    const SpecialSheetCounters& m_counters;
    const bool m_heatLane;
    // Zero until team() has run; the lookups and inserts of athletes and relay names use it.
    qint64 m_team = 0;
    QVector<PendingLeg> m_legs;
    EventCache m_cache;
    QSet<qint64> m_added;                  // athletes this run added
    QSet<QPair<qint64, qint32>> m_entered; // their entries this run wrote
};

// Team initials longer than their field are refused, not cut: cut initials could match another
// team's. (Names are cut to their fields as the sheet's layout says; any other text too long for
// its field fails its write, which is told with its line.)
std::optional<TooLong> overLong(const Sheet& sheet)
{
    const QString initials = sheet.teamInitials();
    // Six characters still fit; seven are refused. The record carries the team row's line, the
    // text and the limit for the caller's message.
    if (initials.size() > 6)
        return TooLong{sheet.team.line, initials, 6};
    return std::nullopt;
}

SpecialImportOutcome finish(SpecialImportOutcome outcome, const SpecialImportCounts& c, SpecialImportCounts* out)
{
    // The out pointer may be null. Exits that pass empty counts also reset whatever the caller's
    // variable held.
    if (out)
        *out = c;
    return outcome;
}

} // namespace

SpecialImportOutcome ImportSpecialSpreadSheet(SpecialSheetValues& v, const SpecialSheetCounters& counters,
                                              SpecialImportCounts* counts)
{
    v.ChkConvert = conversionKept(v.ChkConvert, v.Text1);
    // The default button is No, and any answer but Yes ends the run before the file is opened.
    if (MsgBox(QString::fromLatin1(specialsheetmsg::ImportQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(specialsheetmsg::ImportTitle)) != vb::Yes)
        return finish(SpecialImportOutcome::NotAsked, {}, counts);
    QByteArray bytes;
    if (!readFile(v.EntryFilePath, bytes)) {
        notValid(v.EntryFilePath);
        return finish(SpecialImportOutcome::Refused, {}, counts);
    }
    Database& db = meetDatabase();
    const Sheet sheet = read(bytes);
    const auto cancelled = [&] {
        MsgBox(QString::fromLatin1(specialsheetmsg::Cancelled), vb::Information,
               QString::fromLatin1(specialsheetmsg::CancelledTitle));
        return finish(SpecialImportOutcome::Cancelled, {}, counts);
    };
    // A cancelled question and a conflict with the meet's kind end the same way, with nothing
    // written.
    if (settledKind(sheet.kind) == Kind::None)
        return cancelled();
    // A sheet without a team row has no sections either, so the run reports completion with three
    // zero counts.
    if (!sheet.hasTeamRow) {
        MsgBox(importCompletedText({}), vb::Information, QString::fromLatin1(specialsheetmsg::CompletedTitle));
        return finish(SpecialImportOutcome::Completed, {}, counts);
    }
    // Called without the preview rule, so only columns D and H count here; a name standing only in
    // column C does not satisfy the import.
    if (sheet.teamName().isEmpty()) {
        MsgBox(noTeamNameText(), vb::Critical, QString::fromLatin1(specialsheetmsg::NoTeamNameTitle));
        return finish(SpecialImportOutcome::Refused, {}, counts);
    }
    if (sheet.teamInitials().isEmpty()) {
        MsgBox(noTeamInitialsText(), vb::Critical, QString::fromLatin1(specialsheetmsg::NoTeamInitialsTitle));
        return finish(SpecialImportOutcome::Refused, {}, counts);
    }
    if (const auto bad = overLong(sheet)) {
        MsgBox(QString::fromLatin1(specialsheetmsg::TooLong).arg(bad->line).arg(bad->text).arg(bad->width),
               vb::Critical, QString::fromLatin1(specialsheetmsg::FailedTitle));
        return finish(SpecialImportOutcome::Refused, {}, counts);
    }

    BusyPointer busy;
    SheetImport run(db, v, counters);
    // Declared outside the try block so that the handler can still read the line. It starts at the
    // team row, so a failure while storing the team is reported there.
    run.line = sheet.team.line;
    try {
        const QSet<qint32> events = meetEvents();
        Transaction t(db);
        run.team(sheet.teamName(), sheet.teamInitials());
        run.showCounts();
        // Each section goes through three steps: its header is checked, its rows are written, its
        // legs are placed. The check covers all thirty columns before the first row is written, so
        // stopping at a question leaves nothing of that section behind.
        for (const Section& section : sheet.sections) {
            run.line = section.header.line;
            QVector<bool> ignored(30, false);
            for (int k = 0; k < 30; ++k) {
                const qint32 number = section.event(k, true);
                // Blank and text headers give 0 and are passed over without a question.
                if (number <= 0 || events.contains(number))
                    continue;
                // Asked once for each unknown column, even if no athlete has a cell there. The
                // default is No, and any answer but Yes stops the import.
                if (MsgBox(nonexistantEventText(section.eventText(k, true)),
                           vb::YesNo + vb::Question + vb::DefaultButton2,
                           QString::fromLatin1(specialsheetmsg::NonexistantTitle)) != vb::Yes) {
                    // The sections before stay, as a director who stops expects.
                    t.commit();
                    // The counts go out as they stand, because the sections they cover have just
                    // been committed.
                    return finish(SpecialImportOutcome::Stopped, run.counts, counts);
                }
                // Marked by column, so athleteRow leaves out this column for each athlete of the
                // section.
                ignored[k] = true;
            }
            for (const AthleteRow& a : section.athletes)
                run.athleteRow(section, a, ignored, events);
            // Must follow all rows of the section: a swimmer's "A1" may stand above the row that
            // enters relay A.
            run.relayPass();
        }
        t.commit();
    } catch (const DbError& e) {
        // Names the line in work when the write failed and the database's reason; the caller gets
        // zero counts.
        MsgBox(QString::fromLatin1(specialsheetmsg::Failed).arg(run.line).arg(e.reason()), vb::Critical,
               QString::fromLatin1(specialsheetmsg::FailedTitle));
        return finish(SpecialImportOutcome::Failed, {}, counts);
    }
    // Shown only after the commit, so the numbers told are those stored.
    MsgBox(importCompletedText(run.counts), vb::Information, QString::fromLatin1(specialsheetmsg::CompletedTitle));
    return finish(SpecialImportOutcome::Completed, run.counts, counts);
}
