/*
 * Fills the table HSTABLE3 with one row per entry of an event's heats, comparing pad times with
 * watch, button and Dolphin times, and then shows or prints the report over it. A run empties the
 * table, checks the choices, loads the event, reads the entries into memory and writes the rows in
 * one transaction; the report follows only when that run ends as Filled. Each database step goes
 * through step(), which tells a failure and lets the caller stop. The dialog's choices travel
 * separately, as single characters in one fixed-width setup value.
 */
#include "results/backuptimes.h"

#include "common/printers.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/timetext.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A box's state from one position: "0", "1" or "2" sets it; anything else leaves it ticked.
int boxState(const QString& position)
{
    if (position == QLatin1String("0"))
        return 0;
    if (position == QLatin1String("2"))
        return 2;
    return 1;
}

// The reverse of boxState: a state other than 0 or 2 is stored as "1", just as an unknown
// character is read as 1.
QString stateDigit(int state)
{
    return QString::number(state == 0 || state == 2 ? state : 1);
}

// The columns a run writes, in the order of its INSERT.
const char* const Columns[] = {
    "EVENT",    "splits19", "splits1",  "splits2",  "splits3",  "splits4",  "splits5",  "splits6",
    "splits7",  "splits8",  "splits9",  "splits10", "splits11", "splits12", "splits13", "splits14",
    "splits15", "splits16", "splits17", "splits18", "splits21", "splits22", "splits23", "splits24",
    "splits25", "splits26", "splits31", "splits32", "splits33", "splits34", "splits35", "splits36",
    "splits41", "splits42", "splits43", "splits44", "splits45", "splits46", "SEED",     "TIME",
    "LANE",     "HEAT",     "NEXT",     "ORDER",    "NAMEE",    "TEAM",     "EVNUM",    "SEQUENCE",
};
constexpr int ColumnCount = int(std::size(Columns));

// Gives a column's position in Columns, from a map built on the first call. An unknown name gives
// -1, which reportRow would use unchecked as a row index, so a column set there must be listed in
// Columns.
int columnIndex(const QString& name)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < ColumnCount; ++i)
            h.insert(QString::fromLatin1(Columns[i]), i);
        return h;
    }();
    return index.value(name, -1);
}

QString splits(int n)
{
    return QStringLiteral("splits%1").arg(n);
}

// One kind of backup time: its label letter, the entries field stem and its four column runs (label,
// time, "(Diff", difference) for times 1 to 3.
struct Kind {
    // Both runs advance by two columns per time. For watch time 2 (n = 1), the label goes to
    // splits3, the time to splits4, "(Diff" to splits43 and the difference to splits44.
    const char* letter;
    const char* field; // "watch": prelimwatch1..3 / finalwatch1..3
    int label;         // first label column; time is label + 1, the next time label + 2
    int diffLabel;     // first "(Diff" column; the difference follows it
};
const Kind Kinds[3] = {
    {"W", "watch", 1, 41},
    {"B", "button", 7, 21},
    {"D", "dolphin", 13, 31},
};

// The entries of the round as the query reads them.
struct EntryTimes {
    // Values stay as text, with null turned into an empty string, so a missing time reads as 0
    // through Val and gets no difference.
    QString seed, pad, time, heat, lane, last, first, team;
    std::array<std::array<QString, 3>, 3> backups; // [kind][n]
};

struct Query {
    QString sql;
    QVariantList params;
};

// The statement of a run, or nothing for "Finals" of a timed final. Field names come from the round
// alone; the event, heats and sub group are bound.
std::optional<Query> roundQuery(const BackupTimesChoices& v, int event, int firstHeat, int lastHeat,
                                bool prelimFinal)
{
    // A timed final has its times in the final fields and is reported as round 1. Round 2
    // therefore exists only for events with prelims and finals.
    if (v.round == 2 && !prelimFinal)
        return std::nullopt;
    const QString r = v.round == 1 && prelimFinal ? QStringLiteral("prelim") : QStringLiteral("final");
    Query q;
    q.sql = QStringLiteral("SELECT e.seedtime, e.%1padtime, e.%1time, e.%1heat, e.%1lane, a.last, a.first, "
                           "t.namee")
                .arg(r);
    // The backup fields follow the eight fixed fields, kind by kind and three to a kind.
    // readEntries relies on this order, so a field added to the SELECT moves its indexes too.
    for (const Kind& k : Kinds) {
        for (int n = 1; n <= 3; ++n)
            q.sql += QStringLiteral(", e.%1%2%3").arg(r, QString::fromLatin1(k.field)).arg(n);
    }
    // A null scratch or bonus mark counts as not set, so such entries stay in. The inner joins
    // drop an entry that has no matching athlete or team.
    q.sql += QStringLiteral(" FROM entries e INNER JOIN athletes a ON a.id = e.athleteid "
                            "INNER JOIN teams t ON a.club = t.teamid "
                            "WHERE e.event = ? AND IFNULL(e.scr, 0) <> -1 AND IFNULL(e.bonus, 0) <> -1");
    q.params << event;
    const QString shown = v.event.trimmed();
    // The sub group letter is the fifth character of the list text made by backupEventList. "12
    // B" has 'B' (66) at index 4, which binds multi = 2; plain "12" is too short and adds no
    // condition.
    if (v.round == 2 && shown.size() > 4) {
        q.sql += QStringLiteral(" AND e.multi = ?");
        q.params << int(shown.at(4).unicode()) - 64;
    }
    q.sql += QStringLiteral(" AND e.%1heat >= ? AND e.%1heat <= ?").arg(r);
    q.params << firstHeat << lastHeat;
    const QString within = v.order == 2 ? QStringLiteral("place") : QStringLiteral("lane");
    // An entry with a null or zero lane or place fails this test, so sorting by place leaves out
    // swimmers who have no place yet.
    q.sql += QStringLiteral(" AND e.%1%2 > 0").arg(r, within);
    if (v.round == 2)
        q.sql += QStringLiteral(" AND e.finalheat > 0");
    // EID settles ties, such as two swimmers sharing a place, so their order is the same on each
    // run.
    q.sql += QStringLiteral(" ORDER BY e.%1heat, e.%1%2, e.EID").arg(r, within);
    return q;
}

std::vector<EntryTimes> readEntries(const Query& q)
{
    std::vector<EntryTimes> out;
    Recordset rs = meetDatabase().openRecordset(q.sql, q.params);
    for (; !rs.eof(); rs.moveNext()) {
        EntryTimes e;
        e.seed = text(rs.field(0));
        e.pad = text(rs.field(1));
        e.time = text(rs.field(2));
        e.heat = text(rs.field(3));
        e.lane = text(rs.field(4));
        e.last = text(rs.field(5));
        e.first = text(rs.field(6));
        e.team = text(rs.field(7));
        for (int k = 0; k < 3; ++k) {
            // Dolphin time 2 has k = 2 and n = 1, which reads field 8 + 6 + 1 = 15.
            for (int n = 0; n < 3; ++n)
                e.backups[size_t(k)][size_t(n)] = text(rs.field(8 + k * 3 + n));
        }
        out.push_back(std::move(e));
    }
    return out;
}

QVariantList reportRow(const EntryTimes& e, const BackupTimesChoices& v, const QString& title, int event,
                       int order, bool diving)
{
    // The row starts with an empty value for each column. Columns not set below, such as those of
    // a kind left out, stay empty but still fill their place in the INSERT.
    QVariantList row(ColumnCount);
    const auto set = [&](const QString& column, const QVariant& value) { row[columnIndex(column)] = value; };
    set(QStringLiteral("EVENT"), title.left(35));
    set(QStringLiteral("splits19"), SecondsToTime(e.pad, diving));
    const double pad = Val(e.pad);
    for (int k = 0; k < 3; ++k) {
        // Only state 1 includes a kind; 0 and 2 both leave its columns empty.
        if (v.include[size_t(k)] != 1)
            continue;
        const Kind& kind = Kinds[k];
        for (int n = 0; n < 3; ++n) {
            const QString& time = e.backups[size_t(k)][size_t(n)];
            set(splits(kind.label + 2 * n), QString::fromLatin1(kind.letter) + QString::number(n + 1));
            set(splits(kind.label + 2 * n + 1), SecondsToTime(time, diving));
            // A result code (9999 and above) is no time to take a difference from.
            if (pad > 0 && pad < 9999 && Val(time) > 0 && Val(time) < 9999) {
                set(splits(kind.diffLabel + 2 * n), QStringLiteral("(Diff"));
                set(splits(kind.diffLabel + 2 * n + 1), backupDifference(Val(time) - pad) + QLatin1Char(')'));
            }
        }
    }
    set(QStringLiteral("SEED"), SecondsToTime(e.seed, diving));
    set(QStringLiteral("TIME"), SecondsToTime(e.time, diving));
    set(QStringLiteral("LANE"), e.lane.left(5));
    set(QStringLiteral("HEAT"), e.heat.left(5));
    set(QStringLiteral("NEXT"), ValInt(e.heat));
    set(QStringLiteral("ORDER"), order);
    set(QStringLiteral("NAMEE"), (e.last.trimmed() + QStringLiteral(", ") + e.first.trimmed()).left(30));
    set(QStringLiteral("TEAM"), e.team.left(30));
    set(QStringLiteral("EVNUM"), QString::number(event));
    set(QStringLiteral("SEQUENCE"), event);
    return row;
}

// Names and placeholders come from the same array, so the values of reportRow match by position.
// The quotes are needed because ORDER is an SQL keyword.
QString insertStatement()
{
    QStringList names, marks;
    for (const char* c : Columns) {
        names << QLatin1Char('"') + QString::fromLatin1(c) + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO HSTABLE3 (%1) VALUES (%2)").arg(names.join(QStringLiteral(", ")),
                                                                     marks.join(QStringLiteral(", ")));
}

// Uses the separate report database when one is set, otherwise the meet database. In the second
// case the report table shares a database with the entries.
Database& reportDatabase()
{
    MeetState& s = meetState();
    return s.ReportDatabase ? *s.ReportDatabase : meetDatabase();
}

// Runs one step of a run; a failure is told with the step's name and ends the run.
template <typename F> bool step(const char* what, F&& work)
{
    // Only exceptions derived from std::exception are told and turned into false; others pass on
    // to the caller. After a false the user has already seen the message, so callers just return.
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(backuptimes::RunFailed).arg(QString::fromLatin1(what), failureReason(e)),
               vb::Critical);
        return false;
    }
}

// The title of an event: its first full event line, trimmed.
QString eventTitle(const QStringList& lines, int event)
{
    // The search starts at index 1, so the first element is not considered. Lines match on their
    // leading number, and without a match the title is empty, while the run still goes on.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (ValInt(lines.at(i)) == event)
            return lines.at(i).trimmed();
    }
    return QString();
}

} // namespace

void loadBackupTimesChoices(BackupTimesChoices& v)
{
    QStringList& values = meetState().SetupValues;
    resumeNext([&] { getsetup(values); });
    // The options are read by character position, so the stored text is first brought to its full
    // width.
    values[SetupBackupTimesOptions] = fixWidth(values.value(SetupBackupTimesOptions), BackupTimesOption::Width);
    // The round starts at 1 on each load, whatever round the last save wrote.
    v.round = 1;
    v.include[0] = boxState(option(values, BackupTimesOption::WatchTimes));
    v.include[1] = boxState(option(values, BackupTimesOption::ButtonTimes));
    v.include[2] = boxState(option(values, BackupTimesOption::DolphinTimes));
    // Anything but "1" means layout 2, whereas the order below falls back to 1. A blank setting
    // thus gives the vertical template sorted by lane.
    v.columns = option(values, BackupTimesOption::Layout) == QLatin1String("1") ? 1 : 2;
    v.order = option(values, BackupTimesOption::Order) == QLatin1String("2") ? 2 : 1;
}

void saveBackupTimesChoices(const BackupTimesChoices& v)
{
    QStringList& values = meetState().SetupValues;
    // Starting from blanks clears whatever the value held before, so this must come before the
    // setOption calls. Positions not set below are saved as spaces.
    values[SetupBackupTimesOptions] = QString(BackupTimesOption::Width, QLatin1Char(' '));
    setOption(values, BackupTimesOption::Round, v.round == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    setOption(values, BackupTimesOption::WatchTimes, stateDigit(v.include[0]));
    setOption(values, BackupTimesOption::ButtonTimes, stateDigit(v.include[1]));
    setOption(values, BackupTimesOption::DolphinTimes, stateDigit(v.include[2]));
    setOption(values, BackupTimesOption::Layout, v.columns == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    setOption(values, BackupTimesOption::Order, v.order == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    savesetup(values);
}

QStringList backupEventList(int round)
{
    QStringList out;
    resumeNext([&] {
        if (round == 2) {
            Recordset rs =
                meetDatabase().openRecordset(QStringLiteral("SELECT eventnum, sub FROM events ORDER BY eventnum, sub"));
            // Padding the number to four characters puts the sub group at index 4, where
            // roundQuery looks for it: event 7 with sub B becomes "7   B".
            for (; !rs.eof(); rs.moveNext())
                out << (text(rs.field(0)) + QStringLiteral("    ")).left(4) + text(rs.field(1)).trimmed();
        } else {
            // An event number can stand on several rows, one per sub group, so DISTINCT lists it
            // once for round 1.
            Recordset rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT DISTINCT eventnum FROM events ORDER BY eventnum"));
            for (; !rs.eof(); rs.moveNext())
                out << text(rs.field(0));
        }
    });
    return out;
}

BackupPrinterList loadBackupPrinters()
{
    BackupPrinterList list;
    for (const InstalledPrinter& p : installedPrinters())
        list.printers << p.name;
    // The first printer is the choice until the stored name is found, and -1 means there is none
    // to choose. The loop below compares trimmed names exactly, including case, and the first
    // match wins.
    list.selected = list.printers.isEmpty() ? -1 : 0;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("printers"));
        if (rs.eof())
            return;
        const QString stored = text(rs.field(QStringLiteral("PRINTER1"))).trimmed();
        for (int i = 0; i < list.printers.size(); ++i) {
            if (list.printers.at(i).trimmed() == stored) {
                list.selected = i;
                break;
            }
        }
    });
    return list;
}

bool storeBackupPrinter(const QString& listText)
{
    return savedOrReported(QString::fromLatin1(backuptimes::PrinterWhat), [&] {
        retryWhenBusy([&] {
            // Only the row with the lowest rowid is changed; other rows keep their printer.
            meetDatabase().execute(QStringLiteral("UPDATE printers SET PRINTER1 = ? WHERE rowid = "
                                                  "(SELECT min(rowid) FROM printers)"),
                                   {listText.trimmed()});
        });
    });
}

BackupBar backupBar(double done, double total)
{
    BackupBar bar;
    // A total of zero returns a bar with no percentage worked out, which avoids the division.
    if (total == 0)
        return bar;
    const double share = done / total * 100;
    bar.draw = true;
    // Clamping comes before the cast because converting a double beyond the range of int is
    // undefined. Fractions are cut, not rounded: 2 of 3 gives 66.
    bar.percent = std::isfinite(share) ? int(std::clamp(std::trunc(share), -32768.0, 32767.0)) : 0;
    // At 0 percent the number is left out, so the text ends in a bare "%".
    bar.text = QString::fromLatin1(backuptimes::BarText) +
               (bar.percent == 0 ? QString() : QString::number(bar.percent)) + QLatin1Char('%');
    return bar;
}

QString backupDifference(double value)
{
    // Rounds the size first and adds the sign last: -0.256 becomes 26 hundredths, "0.26", ".26"
    // and then "-.26". A value such as -0.004 rounds to zero and shows ".00" without a minus. Only
    // a leading "0." loses its zero, so 10.25 stays "10.25".
    const double hundredths = std::round(std::abs(value) * 100);
    QString digits = QString::number(hundredths / 100, 'f', 2);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return value < 0 && hundredths > 0 ? QLatin1Char('-') + digits : digits;
}

// Returns Filled even when no entry matched, with the table left empty. Emptying comes before the
// choices are checked, so a refused, cancelled or failed run does not keep the rows of an earlier
// report.
BackupRun fillBackupTimes(const BackupTimesChoices& v, const BackupReportHooks& hooks, QString* title)
{
    Database* report = nullptr;
    if (!step("HSTABLE3 could not be emptied", [&] {
            // The database is looked up inside the step so that an exception there is told as
            // well. The pointer is used again for the writing below.
            report = &reportDatabase();
            report->execute(QStringLiteral("DELETE FROM HSTABLE3"));
        }))
        return BackupRun::Failed;
    const int event = ValInt(v.event);
    if (event <= 0 || Val(v.heatStart) <= 0 || Val(v.heatEnd) <= 0) {
        MsgBox(QString::fromLatin1(backuptimes::NeedEventAndHeats), vb::OKOnly);
        return BackupRun::Refused;
    }
    const int firstHeat = ValInt(v.heatStart);
    const int lastHeat = ValInt(v.heatEnd);
    // The bar may be showing from the event step onwards, so each return after that point calls
    // this first. Both hooks are optional.
    const auto hide = [&] {
        if (hooks.hideBar)
            hooks.hideBar();
    };

    QStringList lines;
    bool diving = false;
    bool prelimFinal = false;
    if (!step("the event could not be read", [&] {
            FillEventList(lines, false, 0);
            if (hooks.dobar)
                hooks.dobar(event, event);
            // The event must be loaded before currentEvent() is read. Its diving flag decides how
            // times are formatted, and its format decides which fields roundQuery uses.
            GetEventData(static_cast<qint16>(event));
            diving = currentEvent().CurDiving != 0;
            prelimFinal = isPrelimFinalFormat(currentEvent().CurEventFormat);
        })) {
        hide();
        return BackupRun::Failed;
    }
    const QString eventName = eventTitle(lines, event);
    // The title is handed over before the entries are read, so the caller has it even if a later
    // step fails.
    if (title)
        *title = eventName;

    const std::optional<Query> query = roundQuery(v, event, firstHeat, lastHeat, prelimFinal);
    std::vector<EntryTimes> entries;
    if (!query) {
        // This is the finals choice for a timed final. Cancel ends the run; OK carries on with no
        // entries, and the report then runs over an empty table.
        if (MsgBox(QString::fromLatin1(backuptimes::NoDataMessage).arg(event), vb::OKCancel + vb::Exclamation,
                   QString::fromLatin1(backuptimes::NoDataTitle)) == vb::Cancel) {
            hide();
            return BackupRun::Cancelled;
        }
    } else if (!step("the entries could not be read", [&] { entries = readEntries(*query); })) {
        hide();
        return BackupRun::Failed;
    }

    const bool written = step("HSTABLE3 could not be filled", [&] {
        if (entries.empty())
            return;
        Transaction t(*report);
        {
            // The inner block destroys the prepared statement before the commit. An exception
            // while inserting skips the commit and is told by the step.
            Statement insert = report->prepare(insertStatement());
            int order = 0;
            for (const EntryTimes& e : entries)
                insert.execute(reportRow(e, v, eventName, event, ++order, diving));
        }
        t.commit();
    });
    hide();
    return written ? BackupRun::Filled : BackupRun::Failed;
}

BackupRun runBackupTimesReport(const BackupTimesChoices& v, const BackupReportHooks& hooks)
{
    QString title;
    const BackupRun filled = fillBackupTimes(v, hooks, &title);
    if (filled != BackupRun::Filled)
        return filled;
    // The header is written only after a filled run and before either way of output.
    if (!step("the report header could not be written", [] { SetReportHeader(); }))
        return BackupRun::Failed;
    const QString name =
        QString::fromLatin1(v.columns == 1 ? backuptimes::HorizontalTemplate : backuptimes::VerticalTemplate) +
        QStringLiteral(".rpt");
    const QString folder = meetState().ReportFolder;
    // Without a report folder the bare file name is used, which makes the path relative.
    const QString path = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    if (v.printNow) {
        // The printer is loaded just before direct printing; the other branch does not load it
        // here.
        LoadPrinter1();
        PrintReportNow(path, 0, 1, QString::fromLatin1(backuptimes::DocumentName), title);
    } else {
        PrintReport(path, 0, 0);
    }
    // The result tells how filling the table went; neither output call changes it.
    return filled;
}
