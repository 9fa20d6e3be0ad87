/*
 * Runs the meet's exception and summary reports and supplies the lists, defaults and saved choices
 * their form needs. loadSummary fills the lists and the shared SummaryState; printSummary then
 * finds the chosen procedure by name in a table and runs it. The procedures here read entries,
 * athletes or events from the meet database, keep the rows that break their rule and pass them on
 * to writeSummaryReport. That function refills the hstable work table, sets the header and prints
 * a template. SummaryState carries the chosen sequence and the age-up date from loading to
 * printing, so loadSummary has to come first.
 */
#include "reports/summaryreports.h"

#include "reports/reportrows.h"
#include "reports/summaryentries.h"

#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "entries/athletes.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/schema.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/timetext.h"
#include "sync/syncchecks.h"

#include <QDir>
#include <QMap>
#include <QPair>

#include <map>
#include <optional>

#include <algorithm>

// Lets a DbError pass to the caller, because its two callers recover differently:
// loadSummarySequences falls back to a list with no sequence, loadSummary stops loading.
static void loadSequencesOrThrow(QStringList& items, int& index, SummaryState& state);

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

using reportrows::reportDb;
using reportrows::textOf;

// A date in the meet's date format.
QString meetDateText(const QDate& d)
{
    // A missing date prints as nothing.
    if (!d.isValid())
        return QString();
    // Just the start of the format counts, in either case: "mm-dd-yy" shows 2 January 2010 as
    // 01/02/2010, and any format that starts otherwise shows 02/01/2010. The separators and the
    // four-digit year are fixed.
    const bool monthFirst = meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
    return d.toString(monthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

// Takes a stored date as a date value or as ISO text. Text that is neither gives an invalid date,
// which callers have to test for.
QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return QDate();
    // canConvert looks at the type alone, so the converted value needs its own validity test
    // before it is used.
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().date();
    // The first ten characters are the yyyy-MM-dd part, so "2011-03-04 00:00:00" is read without
    // its time.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The catch blocks end here, so a database failure becomes a message box with its reason instead
// of an exception that leaves the form.
void tell(const DbError& e)
{
    MsgBox(S(summarymsg::DatabaseFailed).arg(e.reason()), vb::OKOnly + vb::Critical, S(summarymsg::Caption));
}

// The callback is optional. Calling an empty std::function throws, so the test must stay in front
// of the call.
void showLabel7(const SummaryState& s, bool on)
{
    if (s.label7)
        s.label7(on);
}

// The width of an hstable field (0 for whole numbers).
int hstableWidth(const QString& field)
{
    // Looked up once, on the first call. An unknown table or field gives 0, and writeSummaryReport
    // takes 0 to mean that the text is not cut.
    static const SchemaTable* t = schemaTable(QStringLiteral("HSTABLE"));
    const int i = t ? t->indexOf(field) : -1;
    return i >= 0 ? t->fields[size_t(i)].width : 0;
}

// Runs parallel to kProcedures: OptReport indexes both, so 9 is "Athlete Check-In Sheets" here and
// "CheckIn" there. A report added to one list needs the same position in the other.
const char* const kCaptions[] = {"Event Limit Verification",
                                 "Time Standard Exceptions",
                                 "USA Registration Numbers",
                                 "Athlete Ages",
                                 "Relay Athlete Ages",
                                 "Event-Athlete  Gender/Age",
                                 "Non Competing Athletes",
                                 "Athlete No-Shows (NS)",
                                 "Meet Entries",
                                 "Athlete Check-In Sheets",
                                 "Fee Totals",
                                 "Athlete Scratches (SCR)",
                                 "Athletes missing Sync Data"};
// These are keys into summaryReportTable and must match its names letter for letter, "meetentries"
// in lower case included. printSummary checks its index against the length of this list and then
// uses it on kCaptions too.
const char* const kProcedures[] = {"EventLimits", "TimeStandards", "USANumbers",  "CheckAges",    "CheckRelayAges",
                                   "EventAgeGender", "NonCompeting", "NoShow",   "meetentries", "CheckIn",
                                   "Fees",          "SCRs",          "SyncData"};

// Runs parallel to kPdfFiles: item 5, the 1500LC counter form, opens kPdfFiles[5],
// "1500lccount.pdf". Reordering one list alone would open the wrong form.
const char* const kPdfItems[] = {"USA:SW:500 Counter Form",      "USA:SW:800SC Counter Form",
                                 "USA:SW:800LC Counter Form",    "USA:SW:1000 Counter Form",
                                 "USA:SW:1650 Counter Form",     "USA:SW:1500LC Counter Form",
                                 "USA:SW:1500SC Counter Form",   "USA:SW:Computer Change Form",
                                 "USA:SW:DQ Record Form",        "USA:SW:No-Show Form",
                                 "USA:SW:Officials Assign Form", "USA:SW:Relay Take-Off Form",
                                 "USA:SW:Intent to Scratch Form", "USA:SW:Report of Occurrence"};
// File names alone; summaryPdfPath puts the program folder in front.
const char* const kPdfFiles[] = {"500sc.pdf",
                                 "800sccount.pdf",
                                 "800mlccount.pdf",
                                 "1000count.pdf",
                                 "1650count.pdf",
                                 "1500lccount.pdf",
                                 "1500msccount.pdf",
                                 "ComputerChangeForm.pdf",
                                 "DQRecord.pdf",
                                 "No Show Report.pdf",
                                 "OfficialsDeckassignment.pdf",
                                 "RelayTakeOff.pdf",
                                 "ScratchIntent.pdf",
                                 "Report Of Occurrence.pdf"};

// The first character of the description is the type number. It ends up inside the list item's
// text, where TimeStandards reads it back.
struct StandardType {
    const char* label;
    const char* description;
};
// Indexed by type minus 1, so type 4 is ">SCM". Odd types are the "faster than or equal" standards
// and even ones the "slower than" standards; TimeStandards depends on that pattern.
const StandardType kStandardTypes[] = {{"<=SCY", "1Faster Than or Equal to "}, {">SCY", "2Slower Than  "},
                                       {"<=SCM", "3Faster Than or Equal to "}, {">SCM", "4Slower Than  "},
                                       {"<=LCM", "5Faster Than or Equal to "}, {">LCM", "6Slower Than  "}};

// Pads or cuts to exactly the width: "12" at width 4 becomes "12" and two blanks, "12345" becomes
// "1234". Items and cells built with it can therefore be read back or lined up by character
// position.
QString fixed(const QString& text, int width, QChar fill = QLatin1Char(' '))
{
    return text.leftJustified(width, fill, true);
}

// The events rows a report looks up, by number: the first row's texts (cached for the run).
struct EventInfo {
    // Stays false when the event number has no row. Callers test it before they use the texts.
    bool found = false;
    QString ageGroup, eventSex, distance, stroke, low, high, sx;
};

// Reports ask for the same events over and over, so each lookup is kept, failed ones included. The
// returned reference points into the hash and may move when another event is inserted: finish with
// it before calling get again.
class EventCache
{
public:
    // The event's first row; with a sub letter, the first row of that sub group, its age group the
    // sub group's.
    const EventInfo& get(int number, const QString& sub = QString())
    {
        // The sub letter is part of the key, since event 5 as a whole and group B of event 5 can
        // have different age groups.
        const QPair<int, QString> key{number, sub};
        auto it = m_events.find(key);
        if (it != m_events.end())
            return *it;
        EventInfo e;
        QString sql = QStringLiteral("SELECT agegroup, eventsex, eventdist, shortstroke, low, high, sx, subagegroup "
                                     "FROM events WHERE eventnum = ?");
        QVariantList params{number};
        if (!sub.isEmpty()) {
            sql += QStringLiteral(" AND trim(sub) = ?");
            params << sub;
        }
        // The lowest rowid decides when an event has several rows, so repeated runs show the same
        // texts.
        Recordset rs = meetDatabase().openRecordset(sql + QStringLiteral(" ORDER BY rowid LIMIT 1"), params);
        if (!rs.eof()) {
            e.found = true;
            e.ageGroup = textOf(rs.field(0));
            e.eventSex = textOf(rs.field(1));
            e.distance = textOf(rs.field(2));
            e.stroke = textOf(rs.field(3));
            e.low = textOf(rs.field(4));
            e.high = textOf(rs.field(5));
            e.sx = textOf(rs.field(6));
            // A sub group's own row names its own ages.
            if (!sub.isEmpty() && !textOf(rs.field(7)).trimmed().isEmpty())
                e.ageGroup = textOf(rs.field(7));
        }
        return *m_events.insert(key, e);
    }

private:
    QHash<QPair<int, QString>, EventInfo> m_events;
};

// The sub groups of a multi-age event as the save's sub-group passes divide it: group n (letter
// 64 + n) by the events rows' low and high ages, a swimmer younger than the first group in the last.
class SubGroupCache
{
public:
    // Nothing for an event without sub groups; else the letter of the entry's group, empty when her
    // age fits none. A relay's group is the sub letter its entry holds.
    std::optional<QString> letter(int event, bool relay, const QString& age, const QString& relaySub)
    {
        // The groups of an event are loaded the first time one of its entries comes by and reused
        // after that.
        auto it = m_groups.find(event);
        if (it == m_groups.end())
            it = m_groups.insert(event, load(event));
        const Groups& g = *it;
        // nullopt and an empty letter mean different things to TimeStandards: with nullopt it uses
        // the cut for the whole event, with an empty letter it compares the entry with no cut.
        if (g.count <= 0)
            return std::nullopt;
        // A stored " b" becomes "B". A blank stays empty, so that relay is measured against
        // nothing.
        if (relay)
            return relaySub.trimmed().left(1).toUpper();
        const double years = Val(age);
        // The groups count from 1, and the size tests stop the loop if the lists are shorter than
        // the count. With groups 9-10 and 11-12, age 10 gives "A", age 12 gives "B", age 8 gives
        // "B" through the second half of the test, and age 13 falls through to the empty letter.
        for (int i = 1; i <= g.count && i < g.low.size() && i < g.high.size(); ++i)
            if ((years >= g.low.at(i) && years <= g.high.at(i)) || (i == g.count && years < g.low.at(1)))
                return QString(QChar(64 + i));
        return QString();
    }

private:
    // The lists are used from index 1. A count of 0 is how an event without sub groups is
    // remembered.
    struct Groups {
        QVector<qint16> low, high;
        qint16 count = 0;
    };
    static Groups load(int event)
    {
        Groups g;
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT sub, multiage FROM events WHERE eventnum = ? AND (length(trim(ifnull(sub, ''))) = 0 "
                           "OR trim(sub) = 'A' COLLATE NOCASE) ORDER BY rowid LIMIT 1"),
            {event});
        // The first row, by rowid, that has a blank sub or sub A decides. A blank sub, or a
        // multiage value other than exactly "YES", leaves the count at 0.
        if (rs.eof() || textOf(rs.field(0)).trimmed().isEmpty() || textOf(rs.field(1)) != QLatin1String("YES"))
            return g;
        qint16 number = static_cast<qint16>(event);
        GetSubAgeGroups(g.low, g.high, number, g.count);
        return g;
    }
    QHash<int, Groups> m_groups;
};

// The event numbers of a sequence's rows in order (an event of both rounds twice).
QList<int> sequenceEvents(qint16 id)
{
    QList<int> out;
    // An id of 0 or less stands for no sequence and needs no query.
    if (id <= 0)
        return out;
    // ORDER is a keyword in SQL, so the column of that name has to stay in quotes.
    for (Recordset rs = meetDatabase().openRecordset(
             QStringLiteral("SELECT evnum FROM allsequences WHERE sequ = ? ORDER BY \"ORDER\""), {id});
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toInt();
    return out;
}

// " AND entries.event IN (?, ...)" for the sequence's events; nothing for a sequence without rows.
void addSequencePiece(AthleteSelection& sel, qint16 id)
{
    // An event that is listed twice just repeats its number in the IN list and does not double the
    // rows found.
    const QList<int> events = sequenceEvents(id);
    if (events.isEmpty())
        return;
    QStringList marks;
    for (int e : events) {
        // The marks are bound by position. The parameters must be added at the moment their piece
        // joins the WHERE text, or later values would land on the wrong marks.
        marks << QStringLiteral("?");
        sel.params << e;
    }
    sel.where += QStringLiteral(" AND entries.event IN (") + marks.join(QLatin1Char(',')) + QStringLiteral(")");
}

qint32 chosenTeamId(const SummaryChoices& c)
{
    // loadSummary builds each team item as a name of 50 characters and an id of 10, so the id
    // starts at character 50. Index 0 is "ALL TEAMS" and gives 0, as does a list with nothing
    // chosen.
    return c.ComboTeamIndex > 0 ? ValInt(c.ComboTeam.mid(50, 10)) : 0;
}

// Both joins are inner joins: an entry without its athlete, or an athlete whose club matches no
// team, does not appear in any selection made with this text.
const QString kJoin = QStringLiteral(" FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id "
                                     "INNER JOIN teams ON athletes.club = teams.teamid");

// Columns, WHERE and ORDER BY are pasted in as SQL text, so they have to be built by the code
// itself. Values belong in sel.params.
Recordset selectRows(const QString& columns, const AthleteSelection& sel)
{
    return meetDatabase().openRecordset(QStringLiteral("SELECT ") + columns + kJoin + sel.where + sel.order, sel.params);
}

void tellNoSelection()
{
    MsgBox(S(summarymsg::NoSelection), vb::OKOnly + vb::Information, S(summarymsg::NoneTitle));
}

// With event 12, age group "9-10", distance "50" and stroke "Free", widths 4 and 20 give "12  9-10
// 50 Free" padded to 20 characters. The fixed width keeps cells aligned when several are joined in
// one field.
QString eventCell(int number, const EventInfo& e, int numberWidth, int width, bool withSex)
{
    QString text = fixed(QString::number(number), numberWidth);
    if (withSex)
        text += e.eventSex.trimmed() + QLatin1Char(' ');
    text += e.ageGroup.trimmed() + QLatin1Char(' ') + QString::number(ValInt(e.distance)) + QLatin1Char(' ') +
            e.stroke.trimmed();
    return fixed(text, width);
}

// The common end of the reports. A caller that passes rowsOut gets the rows back and nothing is
// written, told or printed. Otherwise the rows go to the writer, and -1 means that no report was
// printed.
int finish(const SummaryOutput& out, const QVector<SummaryRow>& rows, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    if (rowsOut) {
        *rowsOut = rows;
        return int(rows.size());
    }
    return writeSummaryReport(out, rows, s) ? int(rows.size()) : -1;
}

// The first rows of a selection; false (told) when it holds none.
bool anySelected(const Recordset& rs)
{
    if (!rs.eof())
        return true;
    tellNoSelection();
    return false;
}

SummaryOutput titledOutput(const QString& title, const QString& templateName)
{
    SummaryOutput out;
    out.title = title;
    out.templateName = templateName;
    return out;
}

// The gender choice as the start of a WHERE; `all` is what the "All" choice takes in.
QString genderWhere(int optGender, const QString& all)
{
    // The result opens the WHERE, so the pieces added after it can start with AND. The text given
    // as `all` has to open with WHERE for the same reason.
    switch (optGender) {
    case 0:
        return QStringLiteral(" WHERE athletes.sex = 'M'");
    case 1:
        return QStringLiteral(" WHERE athletes.sex = 'F'");
    case 2:
        return QStringLiteral(" WHERE athletes.sex = 'X'");
    default:
        return all;
    }
}

// The columns of a row that follow the choices: the team heading, the page break and the sequence.
void addPageColumns(SummaryRow& row, const SummaryChoices& c, const SummaryState& state, const QString& team)
{
    // The team heading is filled in team order alone; in another order the teams are mixed and a
    // blank takes its place.
    row[QStringLiteral("MESSAGE1")] = c.OptOrder == 0 ? team.trimmed().left(30) : QStringLiteral(" ");
    row[QStringLiteral("NEWPAGE")] = c.ChkTeamPage ? QStringLiteral("Y") : QStringLiteral("N");
    if (state.SelectedSequenceId > 0)
        row[QStringLiteral("text1")] = QStringLiteral("Sequence: ") + state.SelectedSequenceName.toUpper();
}

} // namespace

// Turns a DbError from any step of a report into a message and -1, the same value the reports
// return when nothing was selected. Other exceptions pass through.
int summaryRun(SummaryState& s, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const DbError& e) {
        // Switched off before the message box opens, so that it does not stay on while the box
        // waits.
        showLabel7(s, false);
        tell(e);
        return -1;
    }
}

// The position in this list is the value printSummary expects in OptReport.
QStringList summaryReportProcedures()
{
    QStringList out;
    for (const char* p : kProcedures)
        out << S(p);
    return out;
}

QStringList summaryReportCaptions()
{
    QStringList out;
    for (const char* p : kCaptions)
        out << S(p);
    return out;
}

// The position in this list is the index that summaryPdfFile and summaryPdfPath take.
QStringList summaryPdfItems()
{
    QStringList out;
    for (const char* p : kPdfItems)
        out << S(p);
    return out;
}

// An index outside the list gives an empty name, which summaryPdfPath passes on as an empty path.
QString summaryPdfFile(int index)
{
    return index >= 0 && index < int(std::size(kPdfFiles)) ? S(kPdfFiles[index]) : QString();
}

QString summaryPdfPath(int index)
{
    const QString file = summaryPdfFile(index);
    // QDir takes an empty text as the current folder, so without this test an unset program folder
    // would lead to a path in whatever folder the program runs in.
    if (file.isEmpty() || meetState().ProgramFolder.isEmpty())
        return QString();
    return QDir(meetState().ProgramFolder).filePath(file);
}

// Note the sense of the result: true means that the sequence is missing. Database errors are left
// to the caller.
bool loadSummarySequenceOrder(qint16 sequenceId, SummaryState& state)
{
    // A sequence without rows must not leave the rounds of an earlier one behind.
    state.SequenceRoundCount = 0;
    state.SequenceOrderList.clear();
    bool missing = false;
    GetSequenceOrder(state.SequenceRoundCount, state.SequenceOrderList, sequenceId, missing);
    return missing;
}

void chooseSummarySequence(int index, const QString& item, SummaryState& state)
{
    // Set first, so the name is a single blank on every path that does not find one.
    state.SelectedSequenceName = QStringLiteral(" ");
    if (index == 0) {
        state.SelectedSequenceId = 0;
        // loadSequencesOrThrow reads this same setup value to preselect a sequence, and 0 there
        // means none.
        setupValue(SetupActiveSequenceId) = QStringLiteral("0");
        return;
    }
    if (index < 0)
        return;
    // The id is stored before the name is looked up, so if the lookup fails the sequence stays
    // selected and has a blank name.
    state.SelectedSequenceId = SequenceItemId(item);
    try {
        const QVariant name = meetDatabase().scalar(
            QStringLiteral("SELECT namee FROM sequences WHERE day <> 999 AND sid = ?"), {state.SelectedSequenceId});
        if (!name.isNull())
            state.SelectedSequenceName = name.toString();
    } catch (const DbError& e) {
        tell(e);
    }
}

// Refills the list after the sequences may have changed. The old index could now point to another
// sequence, so the choice goes back to the first item even when the refill succeeds.
void reloadSummarySequences(QStringList& items, int& index, SummaryState& state)
{
    try {
        FillSequenceCombo(items, index);
    } catch (const DbError& e) {
        tell(e);
        // One item remains after a failure, so index 0, set below, is still valid.
        items = QStringList{S(NoSequenceItem)};
    }
    index = 0;
    chooseSummarySequence(0, items.value(0), state);
}

// The error can come after the list was filled and a sequence chosen, so the fallback resets the
// list, the index and the state together.
void loadSummarySequences(QStringList& items, int& index, SummaryState& state)
{
    try {
        loadSequencesOrThrow(items, index, state);
    } catch (const DbError& e) {
        tell(e);
        items = QStringList{S(NoSequenceItem)};
        index = 0;
        state.SelectedSequenceId = 0;
        state.SelectedSequenceName = QStringLiteral(" ");
    }
}


static void loadSequencesOrThrow(QStringList& items, int& index, SummaryState& state)
{
    FillSequenceCombo(items, index);
    qint16 active = qint16(ValInt(setupValue(SetupActiveSequenceId).trimmed()));
    if (active != 0)
        SelectSequence(active, items, index);
    // Index 0 is the item for no sequence. The upper bound protects items.at() in case the list
    // and the index do not agree.
    if (index > 0 && index < items.size()) {
        chooseSummarySequence(index, items.at(index), state);
        // Needs the id that chooseSummarySequence has just put in the state, so the two calls
        // cannot change places.
        state.SequenceMissing = loadSummarySequenceOrder(state.SelectedSequenceId, state);
        if (state.SequenceMissing) {
            // Falls back to no sequence, which also stores 0 as the active one. SequenceMissing
            // stays true, so the caller can still tell that this happened.
            index = 0;
            chooseSummarySequence(0, items.value(0), state);
        }
    } else {
        state.SelectedSequenceId = 0;
        state.SelectedSequenceName = QStringLiteral(" ");
    }
}

// Returns whether the chosen sequence can be used. Choosing none is allowed and brings up just a
// reminder; otherwise the rounds and order list of the sequence are loaded into the state.
bool checkInChosen(int sequenceIndex, const QString& item, SummaryState& state)
{
    if (sequenceIndex <= 0) {
        MsgBox(S(summarymsg::CheckInReminder), vb::OKOnly + vb::Information, S(summarymsg::ReminderTitle));
        return true;
    }
    try {
        state.CheckInSequenceMissing = loadSummarySequenceOrder(SequenceItemId(item), state);
    } catch (const DbError& e) {
        tell(e);
        // A sequence that could not be read counts as missing, so the function returns false for
        // it.
        state.CheckInSequenceMissing = true;
    }
    return !state.CheckInSequenceMissing;
}

void loadSummary(SummaryLoad& load, SummaryState& state)
{
    // Resetting the state below would drop the callback, so it is kept aside and put back.
    const std::function<void(bool)> label7 = state.label7;
    state = SummaryState();
    state.label7 = label7;
    load = SummaryLoad();
    for (const char* p : kPdfItems)
        load.pdfs << S(p);
    try {
        // Has to run before the sequences are loaded, because the active sequence id is read from
        // these setup values.
        getsetup(meetState().SetupValues);
        loadSequencesOrThrow(load.sequences, load.sequenceIndex, state);

        Database& db = meetDatabase();
        Recordset meet = db.openRecordset(QStringLiteral("SELECT EventLimits, Surcharges, AgeUp FROM meet LIMIT 1"));
        if (!meet.eof()) {
            // Three limits of two characters each are packed in one text: "4 2 6" gives 4
            // individual events, 2 relays and 6 in total. A blank pair leaves its box empty, which
            // EventLimits takes as no limit given.
            const QString limits = fixed(textOf(meet.field(0)), 6);
            load.TxtIndiv = limits.mid(0, 2).trimmed();
            load.TxtRelay = limits.mid(2, 2).trimmed();
            load.TxtTotal = limits.mid(4, 2).trimmed();
            // The stored date itself: no round trip through the date format's text.
            state.AgeUpDate = dateOf(meet.field(2));
            load.LabelAgeUp = meetDateText(state.AgeUpDate);
            // Three amounts of six characters each: "5.00  10.00" gives 5.00, 10.00 and, for the
            // blank third part, 0.00. The padded text itself stays in the state.
            state.SurchargeText = fixed(textOf(meet.field(1)), 18);
            for (int i = 0; i < 3; ++i) {
                const QString part = state.SurchargeText.mid(6 * i, 6).trimmed();
                load.TxtSurcharge[i] =
                    Val(part) > 0 ? QString::number(Val(part), 'f', 2) : QStringLiteral("0.00");
            }
        }

        // Must stay the first item, since chosenTeamId and the report selections read index 0 as
        // no particular team.
        load.teams << QStringLiteral("ALL TEAMS");
        for (Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT DISTINCT namee, teamid FROM teams ORDER BY namee"));
             !rs.eof(); rs.moveNext())
            load.teams << fixed(textOf(rs.field(0)), 50) + fixed(QString::number(rs.field(1).toLongLong()), 10);
        // With no team in the database the list holds "ALL TEAMS" alone, and then nothing is
        // selected.
        load.teamIndex = load.teams.size() > 1 ? 0 : -1;

        QString label, description;
        for (Recordset rs = db.openRecordset(QStringLiteral(
                 "SELECT DISTINCT name, type FROM cuts WHERE length(trim(coalesce(name, ''))) > 0 "
                 "ORDER BY name COLLATE NOCASE, name"));
             !rs.eof(); rs.moveNext()) {
            const int type = ValInt(textOf(rs.field(1)));
            if (type >= 1 && type <= 6) {
                label = S(kStandardTypes[type - 1].label);
                description = S(kStandardTypes[type - 1].description);
            }
            // The layout is a contract with TimeStandards: the name in characters 0 to 14, the
            // label from 17, and the description from 50 with its type digit first. Changing a
            // width here means changing the positions read there.
            load.standards << fixed(textOf(rs.field(0)), 15) + QStringLiteral("  ") + fixed(label, 33) +
                                  fixed(description, 25);
            // The item text cuts a name at 15 characters, so the full name and the type are also
            // kept in lists that run parallel to the items.
            load.standardNames << textOf(rs.field(0));
            load.standardTypes << textOf(rs.field(1)).trimmed();
        }
        load.standardsEnabled = !load.standards.isEmpty();
        load.standardIndex = load.standards.isEmpty() ? -1 : 0;
    } catch (const DbError& e) {
        // What was filled before the error stays in place; the rest keeps its defaults.
        tell(e);
    }
}

// Refuses an age range that makes no sense, with a message.
bool summaryAgesAccepted(const SummaryChoices& c)
{
    // One blank box is enough to mean no age range. Selection makes the same test before it adds
    // the range, so the two have to stay in step.
    if (c.TxtLow.trimmed().isEmpty() || c.TxtHi.trimmed().isEmpty())
        return true;
    const double from = Val(c.TxtLow.trimmed());
    const double to = Val(c.TxtHi.trimmed());
    // The lower age may be 0 but the upper may not. Equal ages are fine: 10 to 10 picks the
    // ten-year-olds, while 12 to 10 is refused.
    if (from < 0 || to <= 0 || to < from) {
        MsgBox(S(summarymsg::AgeChoices), vb::OKOnly + vb::Critical, S(summarymsg::AbortTitle));
        return false;
    }
    return true;
}

// Built on the first call and then shared. Callers get a reference they can change, so
// printSummary has to be ready for an entry that is absent or empty.
SummaryReportTable& summaryReportTable()
{
    static SummaryReportTable table = [] {
        SummaryReportTable t;
        // Wraps a report for printing: the null rowsOut makes it write and print its rows, and the
        // row count it returns is dropped.
        const auto add = [&t](const char* name, int (*report)(const SummaryChoices&, SummaryState&, QVector<SummaryRow>*)) {
            t.insert(S(name), [report](SummaryChoices& c, SummaryState& s) { report(c, s, nullptr); });
        };
        add("EventLimits", &EventLimits);
        add("TimeStandards", &TimeStandards);
        add("USANumbers", &USANumbers);
        add("CheckAges", &CheckAges);
        add("CheckRelayAges", &CheckRelayAges);
        add("EventAgeGender", &EventAgeGender);
        add("NonCompeting", &NonCompeting);
        add("NoShow", &NoShow);
        add("meetentries", &meetentries);
        add("Fees", &Fees);
        add("SCRs", &SCRs);
        add("SyncData", &SyncData);
        // Has its own lambda instead of going through add, which accepts just functions that take
        // the choices as const.
        t.insert(S("CheckIn"), [](SummaryChoices& c, SummaryState& s) { CheckIn(c, s, nullptr); });
        return t;
    }();
    return table;
}

// True means that a report procedure was run, not that something was printed: the procedure may
// have found no rows or failed, and has then dealt with that itself.
bool printSummary(SummaryChoices& c, SummaryState& state)
{
    if (!summaryAgesAccepted(c))
        return false;
    if (c.OptReport < 0 || c.OptReport >= int(std::size(kProcedures)))
        return false;
    const auto& table = summaryReportTable();
    const auto it = table.find(S(kProcedures[c.OptReport]));
    // An entry may exist and still hold no function; calling it would throw, so both cases end in
    // the message.
    if (it == table.end() || !*it) {
        MsgBox(S(summarymsg::NotAvailable).arg(S(kCaptions[c.OptReport])), vb::OKOnly + vb::Information, QString());
        return false;
    }
    (*it)(c, state);
    return true;
}

// Builds the WHERE, its values and the ORDER BY that most of the reports here share. The pieces
// use positional marks, so each value has to be added in the order in which its mark appears in
// the text.
AthleteSelection Selection(const SummaryChoices& c, const SummaryState& state, const QString& ir, bool bonusOnly)
{
    AthleteSelection sel;
    sel.where = genderWhere(
        c.OptGender,
        QStringLiteral(" WHERE (athletes.sex = 'M' OR athletes.sex = 'F' OR athletes.sex = 'X')"));
    if (!ir.isEmpty()) {
        sel.where += QStringLiteral(" AND athletes.ir = ?");
        sel.params << ir;
    }
    // An scr of -1 leaves an entry out in both modes. The normal selection then drops a bonus of
    // -1, while bonusOnly takes any negative bonus. val is not a SQLite function, so the
    // connection has to supply it.
    sel.where += bonusOnly ? QStringLiteral(" AND val(entries.scr) <> -1 AND val(entries.bonus) < 0")
                           : QStringLiteral(" AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1");
    addSequencePiece(sel, state.SelectedSequenceId);
    // Both ends belong to the range: 9 to 10 keeps ages 9 and 10.
    if (!c.TxtLow.trimmed().isEmpty() && !c.TxtHi.trimmed().isEmpty()) {
        sel.where += QStringLiteral(" AND val(athletes.age) >= ? AND val(athletes.age) <= ?");
        sel.params << Val(c.TxtLow.trimmed()) << Val(c.TxtHi.trimmed());
    }
    if (c.ComboTeamIndex > 0) {
        sel.where += QStringLiteral(" AND teams.teamid = ?");
        sel.params << chosenTeamId(c);
    }
    // Sorting by name brings an athlete's entries together. The loops in EventLimits,
    // TimeStandards and EventAgeGender count on that, since a change of athlete id starts a new
    // group, and the reports that list an athlete once compare with the previous id.
    if (c.OptOrder == 0)
        sel.order = QStringLiteral(" ORDER BY teams.namee, athletes.last, athletes.first, entries.event");
    else if (c.OptOrder == 1)
        sel.order = QStringLiteral(" ORDER BY athletes.last, athletes.first, entries.event");
    return sel;
}

// This and the summary functions below forward to helpers in the unnamed namespace, which other
// source files cannot link to.
QString summaryText(const QVariant& v)
{
    return textOf(v);
}

QString summaryDateText(const QVariant& date)
{
    return meetDateText(dateOf(date));
}

qint32 summaryChosenTeamId(const SummaryChoices& c)
{
    return chosenTeamId(c);
}

Recordset summarySelect(const QString& columns, const AthleteSelection& sel)
{
    return selectRows(columns, sel);
}

int summaryFinish(const SummaryOutput& out, const QVector<SummaryRow>& rows, SummaryState& s,
                  QVector<SummaryRow>* rowsOut)
{
    return finish(out, rows, s, rowsOut);
}

void summaryTell(const DbError& e)
{
    tell(e);
}

// Fills the columns that identify an athlete, with the name as "last, first" in at most 30
// characters. A report adds its own findings to the same row.
void addAthleteColumns(SummaryRow& row, const SummaryChoices& c, const SummaryState& state, const QString& last,
                       const QString& first, const QString& team, const QVariant& sex, const QVariant& age)
{
    row[QStringLiteral("NAMEE")] = (last.trimmed() + QStringLiteral(", ") + first.trimmed()).left(30);
    row[QStringLiteral("TEAM")] = team.trimmed().left(30);
    row[QStringLiteral("SEX")] = textOf(sex);
    row[QStringLiteral("AGE")] = textOf(age);
    addPageColumns(row, c, state, team);
}

// Expects a fixed run of columns from ageColumn on: age, athlete id, sex, first, last, team. The
// id is skipped here, as the callers read it themselves for grouping. A SELECT that changes this
// order breaks the reading without any error.
void SummaryAthlete::read(const Recordset& rs, int ageColumn)
{
    age = rs.field(ageColumn);
    sex = rs.field(ageColumn + 2);
    first = textOf(rs.field(ageColumn + 3));
    last = textOf(rs.field(ageColumn + 4));
    team = textOf(rs.field(ageColumn + 5));
}

void addAthleteColumns(SummaryRow& row, const SummaryChoices& c, const SummaryState& state,
                       const SummaryAthlete& a)
{
    addAthleteColumns(row, c, state, a.last, a.first, a.team, a.sex, a.age);
}

// Copies the title that writeSummaryReport stored in the meet row to the header line of the
// report. An UPDATE changes nothing in an empty table, so generic must have its row by then.
void Moveex1()
{
    const QVariant title =
        meetDatabase().scalar(QStringLiteral("SELECT ex1 FROM meet ORDER BY rowid LIMIT 1"));
    reportDb().execute(QStringLiteral("UPDATE generic SET LINE8 = ?"), {textOf(title).left(75)});
}

// Replaces the contents of hstable, writes the header data and prints the template that reads
// them. Returns true only when PrintReport was called; an empty or refused report has changed the
// tables all the same.
bool writeSummaryReport(const SummaryOutput& out, const QVector<SummaryRow>& rows, SummaryState& state)
{
    MeetState& st = meetState();
    showLabel7(state, true);
    try {
        Database& meet = meetDatabase();
        Database& report = reportDb();
        // The body may run again when the database is busy, so it starts by deleting the old rows
        // and keeps its statements in local variables. Nothing from an earlier attempt may be
        // carried over.
        retryWhenBusy([&] {
            Transaction t(report);
            std::unique_ptr<Transaction> meetT;
            // SQLite does not allow a transaction inside another on the same connection. The meet
            // database gets its own only if it has a separate connection.
            if (!meet.sharesConnectionWith(report))
                meetT = std::make_unique<Transaction>(meet);
            report.execute(QStringLiteral("DELETE FROM hstable"));
            if (out.writeTitle)
                meet.execute(QStringLiteral("UPDATE meet SET ex1 = ? WHERE rowid = (SELECT rowid FROM meet ORDER BY "
                                            "rowid LIMIT 1)"),
                             {out.title.left(50)});
            // Rows need not fill the same columns: EventLimits sets splits5 just for athletes with
            // relays to show. One prepared INSERT is kept for each set of columns.
            std::map<QString, Statement> inserts;
            for (const SummaryRow& row : rows) {
                QStringList fields = row.keys();
                // Sorting gives rows with the same columns the same key, and the values below are
                // bound in that same order.
                std::sort(fields.begin(), fields.end());
                const QString key = fields.join(QLatin1Char(','));
                auto it = inserts.find(key);
                if (it == inserts.end()) {
                    QStringList quoted, marks;
                    for (const QString& f : fields) {
                        quoted << QLatin1Char('"') + f + QLatin1Char('"');
                        marks << QStringLiteral("?");
                    }
                    it = inserts.emplace(key, report.prepare(QStringLiteral("INSERT INTO hstable (") +
                                                            quoted.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                                            marks.join(QLatin1Char(',')) + QLatin1Char(')'))).first;
                }
                QVariantList values;
                for (const QString& f : fields) {
                    QVariant v = row.value(f);
                    const int w = hstableWidth(f);
                    // Only text is cut to the width of its column. Other values, and text for a
                    // column of unknown width, go in as they are.
                    if (w > 0 && v.typeId() == QMetaType::QString)
                        v = v.toString().left(w);
                    values << v;
                }
                it->second.execute(values);
            }
            // The statements are let go before the commits, because SQLite refuses to commit while
            // a writing statement is still in progress.
            inserts.clear();
            // Reports that do not ask for it leave generic as it is. Here each row prepares its
            // own INSERT.
            if (out.writeGeneric) {
                report.execute(QStringLiteral("DELETE FROM generic"));
                for (const SummaryRow& row : out.genericRows) {
                    QStringList fields = row.keys();
                    std::sort(fields.begin(), fields.end());
                    QStringList quoted, marks;
                    QVariantList values;
                    for (const QString& f : fields) {
                        quoted << QLatin1Char('"') + f + QLatin1Char('"');
                        marks << QStringLiteral("?");
                        QVariant v = row.value(f);
                        if (v.typeId() == QMetaType::QString)
                            v = v.toString().left(75); // the LINE fields
                        values << v;
                    }
                    report.execute(QStringLiteral("INSERT INTO generic (") + quoted.join(QLatin1Char(',')) +
                                       QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                   values);
                }
            }
            // Two connections cannot commit as one, so the meet's part goes first. If the body is
            // repeated, it just writes the same title again.
            if (meetT)
                meetT->commit();
            t.commit();
        });
        // Off before the header and the message boxes, since the long part is done.
        showLabel7(state, false);
        if (out.reportHeader && (!rows.isEmpty() || out.headerWhenEmpty)) {
            SetReportHeader();
            // Comes after SetReportHeader so that the header call cannot overwrite the title line.
            if (out.moveEx1)
                Moveex1();
        }
    } catch (const DbError& e) {
        showLabel7(state, false);
        tell(e);
        return false;
    }
    // Tested after the writing, so hstable is already empty and no rows of an earlier report are
    // left in it.
    if (rows.isEmpty()) {
        MsgBox(out.emptyText, vb::OKOnly + vb::Information, out.emptyTitle);
        return false;
    }
    // Set by a report that has rows but must not be printed; the rows stay in hstable.
    if (!out.refuseText.isEmpty()) {
        MsgBox(out.refuseText, vb::OKOnly, out.refuseTitle);
        return false;
    }
    // The template "exceptionsusa" gives "zarnexceptionsusa.rpt". Without a report folder the bare
    // name is passed on.
    const QString file = QStringLiteral("zarn") + out.templateName + QStringLiteral(".rpt");
    PrintReport(st.ReportFolder.isEmpty() ? file : st.ReportFolder + QLatin1Char('/') + file, 0, 1);
    return true;
}

// ---- Event limits ----

int EventLimits(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Lists athletes who are in more individual events, relays or events in total than the limits
    // allow.
    return summaryRun(s, [&] {
        const AthleteSelection sel = Selection(c, s);
        // A blank box gets a number too high to be reached in practice, while a typed 0 is a real
        // limit that allows no event at all.
        const auto limit = [](const QString& text, int blank) {
            return text.trimmed().isEmpty() ? blank : ValInt(text);
        };
        const qint32 maxIndiv = limit(c.TxtIndiv, 1000);
        const qint32 maxRelay = limit(c.TxtRelay, 100);
        const qint32 maxTotal = limit(c.TxtTotal, 1000);
        Recordset rs = selectRows(
            QStringLiteral("entries.event, athletes.age, entries.athleteid, athletes.sex, athletes.first, "
                           "athletes.last, teams.namee"),
            sel);
        if (rs.eof())
            return -1; // no entry: no message, no output
        SummaryOutput out;
        out.title = QStringLiteral("MAX INDIVS= %1  MAX RELAYS= %2  MAX TOTAL= %3")
                        .arg(maxIndiv)
                        .arg(maxRelay)
                        .arg(maxTotal)
                        .left(50);
        out.templateName = QStringLiteral("exceptionsmaxevents");
        out.emptyText = S(summarymsg::NoData);
        // Relay swims come from the relay names, not from the entries, and just from round F, so a
        // relay swum in two rounds is not counted twice. Positions above 4 count only when
        // alternates are asked for.
        Statement legs = meetDatabase().prepare(
            c.ChkAlternates ? QStringLiteral("SELECT event FROM relaynames WHERE namee = ? AND round = 'F' "
                                             "ORDER BY event")
                            : QStringLiteral("SELECT event FROM relaynames WHERE namee = ? AND round = 'F' AND "
                                             "position <= 4 ORDER BY event"));
        EventCache events;
        QVector<SummaryRow> rows;
        while (!rs.eof()) {
            const qint32 athlete = rs.field(2).toInt();
            QList<int> indiv;
            SummaryAthlete a;
            // Collects the entries of one athlete; the name and team are the same in each row, so
            // the last one read will do.
            while (!rs.eof() && rs.field(2).toInt() == athlete) {
                indiv << rs.field(0).toInt();
                a.read(rs, 1);
                rs.moveNext();
            }
            QList<int> relays;
            // The statement is used again for each athlete, and it has to be reset before new
            // values can be bound.
            legs.reset();
            legs.bindAll({athlete});
            while (legs.step())
                relays << legs.value(0).toInt();
            legs.reset();
            const qint32 ic = qint32(indiv.size());
            const qint32 rc = qint32(relays.size());
            // The total is a limit of its own: with limits 4, 2 and 5, an athlete with 4
            // individual events and 2 relays passes the first two tests and is listed because 6 is
            // more than 5.
            if (!(ic > maxIndiv || rc > maxRelay || ic + rc > maxTotal))
                continue;
            // Display hides one kind of event from the row but does not change the test above or
            // the counts below. An athlete left with nothing to show is skipped.
            QList<int> showIndiv = c.Display == 1 ? QList<int>() : indiv;
            QList<int> showRelay = c.Display == 2 ? QList<int>() : relays;
            if (showIndiv.isEmpty() && showRelay.isEmpty())
                continue;
            SummaryRow row;
            addAthleteColumns(row, c, s, a);
            QString cells[4];
            // Four events go in each of splits1 to splits4, so the sixth one, p = 5, lands in
            // splits2. Events after the sixteenth are still counted but not shown.
            for (int p = 0; p < showIndiv.size() && p < 16; ++p) {
                const EventInfo& e = events.get(showIndiv.at(p));
                if (!e.found)
                    continue;
                cells[p / 4] += eventCell(showIndiv.at(p), e, 4, 20, false);
            }
            for (int g = 0; g < 4; ++g)
                if (!cells[g].isEmpty())
                    row[QStringLiteral("splits%1").arg(g + 1)] = cells[g];
            if (!showRelay.isEmpty()) {
                QString text = QStringLiteral("RELAY EVENT NUMBER(S)  ");
                // 80 characters hold the heading and 11 cells.
                for (int p = 0; p < showRelay.size() && text.size() + 5 <= 80; ++p)
                    text += fixed(QString::number(showRelay.at(p)), 5);
                row[QStringLiteral("splits5")] = text;
            }
            // The RELAY columns carry the counts in this report: individual, relay and total.
            row[QStringLiteral("RELAY1")] = QString::number(ic);
            row[QStringLiteral("RELAY2")] = QString::number(rc);
            row[QStringLiteral("RELAY3")] = QString::number(ic + rc);
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Time standards ----

int TimeStandards(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Lists entries whose time breaks the chosen standard, with seed time, meet time and cut side
    // by side.
    return summaryRun(s, [&] {
        const AthleteSelection sel = Selection(c, s, c.OptIR == 0 ? QStringLiteral("I") : QStringLiteral("R"));
        Recordset rs = selectRows(QStringLiteral("entries.seedtime, entries.finaltime, entries.event, athletes.age, "
                                                 "entries.athleteid, athletes.sex, athletes.first, athletes.last, "
                                                 "teams.namee, entries.subb"),
                                  sel);
        if (!anySelected(rs))
            return -1;
        const QString item = c.ComboTimeStandards;
        SummaryOutput out;
        out.title = ((c.OptCheckTimes == 1 ? QStringLiteral("Meet Times ") : QStringLiteral("Seed Times ")) +
                     item.mid(51, 24).trimmed() + QLatin1Char(' ') + item.left(15).trimmed())
                        .left(50);
        out.templateName = QStringLiteral("exceptionstimestandards");
        // Character 50 of the list item is the type digit. Even digits are the "slower than"
        // standards, which turns the comparison below around.
        const QString digit = item.mid(50, 1);
        const bool even = ValInt(digit) % 2 == 0;
        // The type and name given with the choices win over the ones cut from the item, where a
        // name ends after 15 characters.
        const QString type = c.standardType.isEmpty() ? digit : c.standardType;
        const QString name = c.standardName.isEmpty() ? item.left(15).trimmed() : c.standardName;
        const bool diving = currentEvent().CurDiving != 0;

        Statement cut = meetDatabase().prepare(
            QStringLiteral("SELECT cut FROM cuts WHERE event = ? AND trim(type) = ? AND name = ? ORDER BY rowid LIMIT 1"));
        Statement subCut = meetDatabase().prepare(
            QStringLiteral("SELECT cut FROM cuts WHERE event = ? AND trim(type) = ? AND name = ? AND "
                           "trim(ifnull(Sub, '')) = ? ORDER BY rowid LIMIT 1"));
        // One lookup per event number and sub letter: the cut of the standard for that sub group (a
        // multi-age event's entry is measured against her own group's time), or for the event.
        QHash<QPair<int, QString>, std::optional<QString>> cuts;
        const auto cutOf = [&](int event, const std::optional<QString>& sub, QString& text) {
            // A missing sub and an empty one make the same key. They do not clash, because for a
            // given event SubGroupCache returns either always nullopt or never.
            const QPair<int, QString> key{event, sub.value_or(QString())};
            auto it = cuts.find(key);
            if (it == cuts.end()) {
                std::optional<QString> found;
                // An age outside every sub group is measured against nothing.
                if (!sub || !sub->isEmpty()) {
                    // An event without sub groups takes the first cut stored for it; otherwise the
                    // letter has to match as well.
                    Statement& st = sub ? subCut : cut;
                    st.reset();
                    st.bindAll(sub ? QVariantList{event, type, name, *sub} : QVariantList{event, type, name});
                    if (st.step())
                        found = textOf(st.value(0));
                    st.reset();
                }
                // A cut that was not found is kept too, so the next entry of the same event does
                // not query again.
                it = cuts.insert(key, found);
            }
            text = it->value_or(QString());
            return it->has_value();
        };
        const bool relays = c.OptIR != 0;
        SubGroupCache subGroups;
        EventCache events;
        QVector<SummaryRow> rows;
        while (!rs.eof()) {
            const qint32 athlete = rs.field(4).toInt();
            struct Line {
                int event;
                QString sub; // the sub group's letter in a multi-age event
                QString cut, seed, final;
            };
            QList<Line> lines;
            SummaryAthlete a;
            while (!rs.eof() && rs.field(4).toInt() == athlete) {
                a.read(rs, 3);
                const int event = rs.field(2).toInt();
                const QString seed = textOf(rs.field(0));
                const QString final = textOf(rs.field(1));
                const std::optional<QString> sub =
                    subGroups.letter(event, relays, textOf(rs.field(3)), textOf(rs.field(9)));
                // Moves on before the tests below, whose continue would otherwise stay on the same
                // row forever. The fields of this entry must be read above this line.
                rs.moveNext();
                QString cutText;
                if (!cutOf(event, sub, cutText))
                    continue;
                const double limit = Val(cutText);
                // A cut of zero or less sets no standard.
                if (limit <= 0)
                    continue;
                const double time = Val(c.OptCheckTimes == 0 ? seed : final);
                // Lists the times that break the standard. With a cut of 30.00, an odd type lists
                // 31.50 but not 30.00, and an even type lists 30.00 but not 31.50. Times from 9999
                // up are not listed in either case, and an even type also needs a time above zero.
                const bool exception =
                    even ? (time > 0 && time < 9999 && time <= limit) : (time < 9999 && time > limit);
                if (exception && lines.size() < 16) // later exceptions stay off the report
                    lines << Line{event, sub.value_or(QString()), fixed(cutText, 10).trimmed(),
                                  fixed(seed, 10).trimmed(), fixed(final, 10).trimmed()};
            }
            if (lines.isEmpty())
                continue;
            SummaryRow row;
            addAthleteColumns(row, c, s, a);
            QString labels[4];
            for (int k = 0; k < lines.size(); ++k) {
                const Line& l = lines.at(k);
                const EventInfo& e = events.get(l.event, l.sub);
                // Twenty blanks hold the place of an event that is not found, so the labels after
                // it stay in their columns.
                QString label(20, QLatin1Char(' '));
                if (e.found) {
                    label = fixed(fixed(QString::number(l.event), 5).left(4) + e.ageGroup.trimmed() + QLatin1Char(' ') +
                                      QString::number(ValInt(e.distance)) + QLatin1Char(' ') + e.stroke.trimmed(),
                                  20);
                    const int n = k + 1;
                    // Each line takes three columns, for seed, meet time and cut: the first uses
                    // splits11 to splits13 and the sixteenth splits56 to splits58.
                    row[QStringLiteral("splits%1").arg(8 + 3 * n)] = SecondsToTime(l.seed, diving);
                    row[QStringLiteral("splits%1").arg(9 + 3 * n)] = SecondsToTime(l.final, diving);
                    row[QStringLiteral("splits%1").arg(10 + 3 * n)] = SecondsToTime(l.cut, diving);
                }
                labels[k / 4] += label;
            }
            for (int g = 0; g < 4; ++g)
                if (!labels[g].trimmed().isEmpty())
                    row[QStringLiteral("splits%1").arg(g + 1)] = labels[g];
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Registration numbers ----

QString expectedRegistration(const QString& birthDate, const QString& first, const QString& mi, const QString& last)
{
    // The date read in the meet's date format; the number keeps month, day, year.
    const QDate born = birthDateOf(birthDate.trimmed());
    // Fourteen characters: six for the date, three for the first name, one for the initial and
    // four for the last name, with stars in the gaps. Born 3 May 2001, first name JO, no initial,
    // last name LI gives "050301JO**LI**". A birth date that cannot be read gives six blanks,
    // which can never equal a trimmed number, so that athlete is listed.
    QString out = born.isValid() ? born.toString(QStringLiteral("MMddyy")) : QString(6, QLatin1Char(' '));
    out += fixed(first.trimmed().toUpper(), 3, QLatin1Char('*'));
    const QString initial = mi.trimmed().toUpper();
    out += initial.isEmpty() ? QStringLiteral("*") : initial.left(1);
    out += fixed(last.trimmed().toUpper(), 4, QLatin1Char('*'));
    return out;
}

// Compares each stored registration number with the one built from the athlete's birth date and
// name.
int USANumbers(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return summaryRun(s, [&] {
        const AthleteSelection sel = Selection(c, s);
        Recordset rs = selectRows(QStringLiteral("athletes.id, athletes.birthdate, athletes.age, athletes.reg, "
                                                 "athletes.mi, athletes.sex, athletes.first, athletes.last, teams.namee"),
                                  sel);
        if (!anySelected(rs))
            return -1;
        const SummaryOutput out = titledOutput(QStringLiteral("Incorrect USA Registration Numbers"),
                                               QStringLiteral("exceptionsusa"));
        QVector<SummaryRow> rows;
        // The selection has a row for each entry, and repeats of the same athlete are skipped by
        // comparing with the row before. Starting at 0 assumes that no athlete has that id.
        qint64 previous = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            if (id == previous)
                continue;
            previous = id;
            const QString first = textOf(rs.field(6));
            const QString last = textOf(rs.field(7));
            const QString expected = expectedRegistration(textOf(rs.field(1)), first, textOf(rs.field(4)), last);
            // A number with no value counts as empty text: listed.
            const QString reg = textOf(rs.field(3));
            if (expected == reg.trimmed().toUpper())
                continue;
            SummaryRow row;
            addAthleteColumns(row, c, s, last, first, textOf(rs.field(8)), rs.field(5), rs.field(2));
            // The expected number goes beside the stored one, which is shown as it was typed.
            row[QStringLiteral("RELAY1")] = expected;
            row[QStringLiteral("RELAY2")] = reg;
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Athlete ages ----

int CheckAges(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Lists athletes whose entered age differs from the age worked out from their date of birth.
    return summaryRun(s, [&] {
        const AthleteSelection sel = Selection(c, s);
        Recordset rs = selectRows(QStringLiteral("athletes.id, athletes.birthdate, athletes.age, athletes.dob, "
                                                 "athletes.sex, athletes.first, athletes.last, teams.namee"),
                                  sel);
        if (!anySelected(rs))
            return -1;
        const SummaryOutput out = titledOutput(QStringLiteral("Check entered age against Date of Birth"),
                                               QStringLiteral("exceptionsage"));
        QVector<SummaryRow> rows;
        qint64 previous = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            const QDate dob = dateOf(rs.field(3));
            // An athlete without a readable date of birth has nothing to compare with and is
            // passed over.
            const bool look = dob.isValid() && id != previous;
            previous = id;
            if (!look)
                continue;
            // The age is taken on the meet's age-up date, not today, so loadSummary must have put
            // that date in the state.
            const QString computed = GetAge(dob, s.AgeUpDate);
            // Compared as numbers, so an entered "09" agrees with a computed "9".
            if (Val(textOf(rs.field(2))) == Val(computed))
                continue;
            SummaryRow row;
            addAthleteColumns(row, c, s, textOf(rs.field(6)), textOf(rs.field(5)), textOf(rs.field(7)), rs.field(4),
                              rs.field(2));
            row[QStringLiteral("RELAY1")] = computed;
            row[QStringLiteral("RELAY2")] = meetDateText(dob);
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Relay athlete ages ----

int CheckRelayAges(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Lists relays with a swimmer outside the ages of the event. It builds its own WHERE instead
    // of calling Selection: the age range and the scr and bonus tests do not apply here.
    return summaryRun(s, [&] {
        AthleteSelection sel;
        // "All": men's and women's relays; mixed ones only with "Mixed Only"
        sel.where =
            genderWhere(c.OptGender, QStringLiteral(" WHERE (athletes.sex = 'M' OR athletes.sex = 'F')"));
        sel.where += QStringLiteral(" AND athletes.ir = 'R'");
        if (c.ComboTeamIndex > 0) {
            sel.where += QStringLiteral(" AND teams.teamid = ?");
            sel.params << chosenTeamId(c);
        }
        // The team's value is already in the list, so the team piece has to stay ahead of this one
        // in the text.
        addSequencePiece(sel, s.SelectedSequenceId);
        sel.order = c.OptOrder == 1 ? QStringLiteral(" ORDER BY entries.event, teams.namee, athletes.first")
                                    : QStringLiteral(" ORDER BY teams.namee, entries.event, athletes.first");
        Recordset rs = selectRows(QStringLiteral("entries.eid, entries.event, athletes.sex, athletes.first, "
                                                 "teams.namee, teams.teamid"),
                                  sel);
        if (!anySelected(rs))
            return -1;
        const SummaryOutput out = titledOutput(QStringLiteral("Check Ages of RELAY ATHLETES"),
                                               QStringLiteral("exceptionsrelayage"));
        // The relay's own swimmers (its entry), in position order.
        Statement legs = meetDatabase().prepare(
            QStringLiteral("SELECT athletes.age, athletes.first, athletes.last, athletes.sex, relaynames.round "
                           "FROM athletes INNER JOIN relaynames ON athletes.id = relaynames.namee "
                           "WHERE relaynames.relayid = ?") +
            (c.ChkALT ? QString() : QStringLiteral(" AND relaynames.position <= 4")) +
            QStringLiteral(" ORDER BY relaynames.position"));
        EventCache events;
        QVector<SummaryRow> rows;
        for (; !rs.eof(); rs.moveNext()) {
            struct Swimmer {
                QString age, first, last, sex, round;
            };
            QList<Swimmer> all;
            legs.reset();
            // The first column is the entry's own id, which relaynames stores as relayid. That
            // keeps two relays of one team in the same event apart.
            legs.bindAll({rs.field(0)});
            while (legs.step())
                all << Swimmer{textOf(legs.value(0)), textOf(legs.value(1)), textOf(legs.value(2)),
                               textOf(legs.value(3)), textOf(legs.value(4)).trimmed().toUpper()};
            legs.reset();
            // One round: the finals legs when there are any, else the prelims legs.
            const bool finals = std::any_of(all.begin(), all.end(), [](const Swimmer& w) { return w.round == QLatin1String("F"); });
            QList<Swimmer> swimmers;
            // With finals legs present, just the F legs pass. Without them no leg is F, so the
            // same test lets all of them through.
            for (const Swimmer& w : all)
                if ((w.round == QLatin1String("F")) == finals)
                    swimmers << w;
            // A relay that has no swimmers named yet cannot be checked.
            if (swimmers.isEmpty())
                continue;
            const int event = rs.field(1).toInt();
            const EventInfo& e = events.get(event);
            if (!e.found)
                continue;
            const double low = Val(e.low);
            const double high = Val(e.high);
            // One swimmer is enough, and both limits are allowed ages: in an 11-12 event, swimmers
            // of 11, 12, 12 and 13 put the relay on the list because of the 13.
            const bool out_ = std::any_of(swimmers.begin(), swimmers.end(), [&](const Swimmer& w) {
                const double age = Val(w.age);
                return low > age || high < age;
            });
            if (!out_)
                continue;
            SummaryRow row;
            row[QStringLiteral("NAMEE")] = (fixed(QStringLiteral("EV# ") + QString::number(event), 8) +
                                            e.ageGroup.trimmed() + QLatin1Char(' ') +
                                            QString::number(ValInt(e.distance)) + QLatin1Char(' ') + e.stroke.trimmed())
                                               .left(30);
            const QString team = textOf(rs.field(4));
            // The team name is cut to 30 characters first, so the quoted text after it is not lost
            // to that cut.
            row[QStringLiteral("TEAM")] = team.trimmed().left(30).trimmed() + QStringLiteral(" '") +
                                          textOf(rs.field(3)).trimmed() + QLatin1Char('\'');
            row[QStringLiteral("SEX")] = textOf(rs.field(2));
            // There are columns for eight swimmers, written in the form "1] LAST,FIRST F12".
            for (int n = 1; n <= 8 && n <= swimmers.size(); ++n) {
                const Swimmer& w = swimmers.at(n - 1);
                row[QStringLiteral("RELAY%1").arg(n)] = QString::number(n) + QStringLiteral("] ") + w.last.trimmed() +
                                                       QLatin1Char(',') + w.first.trimmed() + QLatin1Char(' ') +
                                                       w.sex.trimmed() + w.age.left(2).trimmed();
            }
            // The name, team and sex columns describe the relay and are filled above, so just the
            // page columns are added, not those of addAthleteColumns.
            addPageColumns(row, c, s, team);
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Event and athlete age and gender ----

int EventAgeGender(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Lists the entries of athletes who are too young, too old or of the wrong sex for their
    // event.
    return summaryRun(s, [&] {
        const AthleteSelection sel = Selection(c, s);
        Recordset rs = selectRows(QStringLiteral("entries.event, athletes.age, entries.athleteid, athletes.sex, "
                                                 "athletes.first, athletes.last, teams.namee"),
                                  sel);
        if (!anySelected(rs))
            return -1;
        const SummaryOutput out = titledOutput(QStringLiteral("Check EVENT age/gender vs ATHLETE age/gender"),
                                               QStringLiteral("exceptionseventageathlete"));
        // The ages of a whole event, across all its rows, and its text ready for the report.
        struct Range {
            bool found = false;
            int bottom = 0, top = 0;
            QString sx, text;
        };
        QHash<int, Range> ranges;
        // Reads an event once and keeps the answer, a missing event included. As with EventCache,
        // the reference is good until another event is inserted.
        const auto rangeOf = [&](int event) -> const Range& {
            auto it = ranges.find(event);
            if (it != ranges.end())
                return *it;
            Range r;
            // Sorted by lower age, so the first row gives the bottom and the last row the top. An
            // event with rows 9-10 and 11-12 covers 9 to 12: age 10 passes and age 13 does not.
            Recordset ev = meetDatabase().openRecordset(
                QStringLiteral("SELECT sx, agegroup, eventsex, eventdist, shortstroke, low, high FROM events "
                               "WHERE eventnum = ? ORDER BY val(low), rowid"),
                {event});
            if (!ev.eof()) {
                r.found = true;
                r.sx = textOf(ev.field(0)).trimmed();
                r.bottom = ValInt(textOf(ev.field(5)));
                EventInfo e;
                e.ageGroup = textOf(ev.field(1));
                e.eventSex = textOf(ev.field(2));
                e.distance = textOf(ev.field(3));
                e.stroke = textOf(ev.field(4));
                r.text = eventCell(event, e, 4, 26, true);
                ev.moveLast();
                r.top = ValInt(textOf(ev.field(6)));
            }
            return *ranges.insert(event, r);
        };
        QVector<SummaryRow> rows;
        while (!rs.eof()) {
            const qint32 athlete = rs.field(2).toInt();
            QStringList texts;
            SummaryAthlete a;
            // Turns the collected mismatches into a report row and empties the list, so it can run
            // in the middle of an athlete as well as at the end. With nothing collected it adds no
            // row.
            const auto flush = [&] {
                if (texts.isEmpty())
                    return;
                SummaryRow row;
                addAthleteColumns(row, c, s, a);
                // Three texts of 26 characters go in each field; a full row of sixteen uses
                // splits1 to splits6, the last with one text.
                for (int f = 0; f * 3 < texts.size(); ++f)
                    row[QStringLiteral("splits%1").arg(f + 1)] = texts.mid(f * 3, 3).join(QString());
                rows << row;
                texts.clear();
            };
            while (!rs.eof() && rs.field(2).toInt() == athlete) {
                a.read(rs, 1);
                const Range& r = rangeOf(rs.field(0).toInt());
                // Moves on before the continue below, so an event that is not found cannot hold up
                // the loop. The athlete's data is already copied into `a`.
                rs.moveNext();
                if (!r.found)
                    continue;
                const double age = Val(textOf(a.age));
                const bool ageWrong = age < r.bottom || age > r.top;
                // An event marked X takes anyone; otherwise the athlete's sex has to match
                // exactly.
                const bool sexWrong = r.sx != QLatin1String("X") && r.sx != textOf(a.sex).trimmed();
                if (ageWrong || sexWrong)
                    texts << r.text;
                if (texts.size() == 16) // a full row; further mismatches go on the next
                    flush();
            }
            // Writes what is left after the last full row.
            flush();
        }
        return finish(out, rows, s, rowsOut);
    });
}

// ---- Athletes missing sync data ----

int SyncData(const SummaryChoices&, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Checks the individual athletes directly in their table, whether or not they have entries,
    // and does not use the form's choices.
    try {
        SummaryOutput out;
        // The title in the meet row stays as it was, so it must not be copied to the header
        // either; moveEx1 is off for that reason.
        out.writeTitle = false;
        out.moveEx1 = false;
        out.headerWhenEmpty = false;
        out.templateName = QStringLiteral("exceptionssyncdata");
        out.emptyText = S(summarymsg::NoMissingSync);
        out.emptyTitle = S(summarymsg::NoneTitle);
        QVector<SummaryRow> rows;
        for (Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM athletes WHERE ir = 'I'"));
             !rs.eof(); rs.moveNext()) {
            if (ValidSyncAthlete(rs))
                continue;
            SummaryRow row;
            // The template's columns are reused here: NAMEE holds the last name alone, MESSAGE3
            // the first name and MESSAGE1 the middle initial. Fields are read by name because
            // SELECT * leaves their order to the table.
            row[QStringLiteral("NAMEE")] = textOf(rs.field(QStringLiteral("LAST")));
            row[QStringLiteral("MESSAGE3")] = textOf(rs.field(QStringLiteral("FIRST")));
            row[QStringLiteral("MESSAGE1")] = textOf(rs.field(QStringLiteral("MI")));
            row[QStringLiteral("SEX")] = textOf(rs.field(QStringLiteral("SEX")));
            row[QStringLiteral("RECORD1")] = meetDateText(dateOf(rs.field(QStringLiteral("DOB"))));
            const QString reg = textOf(rs.field(QStringLiteral("REG")));
            // Just the length is tested, 14 characters as expectedRegistration builds them. Any
            // other length shows as "Invalid" instead of the number.
            row[QStringLiteral("MESSAGE2")] = reg.trimmed().size() == 14 ? reg : QStringLiteral("Invalid");
            rows << row;
        }
        return finish(out, rows, s, rowsOut);
    } catch (const DbError& e) {
        tell(e);
        return -1;
    }
}
