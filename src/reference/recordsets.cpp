/*
 * Manages named sets of records in the table records, where a set is simply the rows sharing one
 * namee. SetGrid loads the shown set into the RecordsScreen, checkRecordCell filters what is
 * typed, and SaveGrid deletes the set and writes it back from the screen, so SetGrid has to have
 * run for the same name before. Sets are also created, renamed, deleted, printed, and exchanged as
 * tab-delimited text. Writes to the table go through written(), which retries while the database
 * is busy and turns a failure into a report and false.
 */
#include "reference/recordsets.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Null becomes an empty text. SetGrid and SaveGrid pass some fields on without it where a Null is
// to stay a Null.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The longest text the director may type into a column (the grid's limits).
int typedLimit(int col)
{
    switch (col) {
    case RecFirst:
        return 15;
    case RecLast:
    case RecTeam:
        return 20;
    case RecTime:
        return 8;
    default:
        return 10;
    }
}

// The stored fields behind grid columns 3 to 15, in column order.
const char* const kSetFields[] = {"FIRST",  "LAST",   "TEAM",   "TIME",   "MM",  "DD",  "DATE",
                                  "RELAY1", "RELAY2", "RELAY3", "RELAY4", "LOW", "HIGH"};

// The callable may be run again after a busy database, so it opens its own transaction and resets
// any counter it shares with its caller. False means the failure has already been reported.
template <typename F> bool written(F&& write)
{
    return savedOrReported(S(recordsmsg::NotSaved), [&] { retryWhenBusy(std::forward<F>(write)); });
}

// The file's fields, numbered from 1. A line holding the name, event, sub event, names, team and time
// is a record: a spreadsheet drops the trailing empty cells (date, relay names), which are then empty.
struct FileLine {
    // The cells of one line as split at the tabs. field(n) wants n from 1 up; past the end it
    // gives an empty text, so readers need not check the length. In order: set name, event, sub
    // event, first and last name, team, time, month, day, year, four relay names.
    QStringList f;
    QString field(int n) const { return n <= f.size() ? f.at(n - 1) : QStringLiteral(""); }
    bool blank() const { return f.join(QString()).trimmed().isEmpty(); }
    bool complete() const { return f.size() >= 7 && !blank(); }
};

// The rules shown before either direction; only the opening sentence and the closing question
// depend on it.
QString exportRules(bool import)
{
    QStringList l;
    l << (import ? QStringLiteral("Records will be imported from a TAB DELIMITED file which may be exchanged with other")
                 : QStringLiteral("Records will be exported as a TAB DELIMITED file which may be exchanged with other"))
      << QStringLiteral("Corvalen users or editited in a spread if necessary.") << QString()
      << QStringLiteral("If working in a spread sheet one must be VERY careful to adhere to these rules:")
      << QStringLiteral("  1. First name, maximum 15 characters")
      << QStringLiteral("  2. Last name, maximum 20 characters")
      << QStringLiteral("  3. Team Name, maximum 20 characters")
      << QStringLiteral("  4. Month, Day and Year 2 characters each")
      << QStringLiteral("  5. Relay Swimmer Names, maximum 15 characters")
      << QStringLiteral("  6. TIMES must be DIGITS ONLY with the last being the HUNDREDTHS PLACE")
      << QStringLiteral("      i.e.  12345 means 1:23.45,   2345 means 23.45,  3400 means 34.00.") << QString()
      << QStringLiteral("NOT FOLLOWING TO THESE RULES WILL MEAN GARBLED DATA.") << QString();
    if (import)
        l << QStringLiteral("Records already entered and NOT contained in this file will be left intact.")
          << QString() << QStringLiteral("  Ready to Import Records?");
    else
        l << QStringLiteral("  Ready to Export Records?");
    return l.join(QLatin1Char('\r'));
}

// The time rule of the import, without removing the outer blanks (the checking question shows it so).
QString timeFromDigits(const QString& field)
{
    // The digits are set right in six places and cut in pairs: "12345" becomes " 12345" and then "
    // 1:23.45"; "2345" becomes "  :23.45". Beyond six characters the leading ones are dropped.
    const QString six = field.right(6).rightJustified(6, QLatin1Char(' '));
    return six.left(2) + QLatin1Char(':') + six.mid(2, 2) + QLatin1Char('.') + six.mid(4, 2);
}

// The score rule of the import (the last two digits the hundredths), with the blanks the time rule
// keeps, so the checking question shows a diving record as the score it is stored as.
QString scoreFromDigits(const QString& field)
{
    // The same six places with no colon: "23450" becomes " 23450" and then " 234.50".
    const QString six = field.right(6).rightJustified(6, QLatin1Char(' '));
    return six.left(4) + QLatin1Char('.') + six.mid(4, 2);
}

// Shows one parsed line and returns true only for Yes, with No as the default button. The time is
// shown in the form the import will give it, so digits in the wrong column can be noticed before
// anything is stored.
bool lineChecked(const FileLine& l, bool first, bool diving)
{
    QStringList m;
    m << (first ? QStringLiteral("This is the FIRST line of data from the specified file.")
                : QStringLiteral("This is the SECOND line of data from the specified file."))
      << QString() << QStringLiteral("IF THIS DATA IS NOT CORRECT THE DO NOT CONTINUE THIS IMPORT.") << QString()
      << QStringLiteral("This should be the first record in the file NOT HEADER INFORMATION.") << QString()
      << QStringLiteral("Record Name:  ") + l.field(1) + QStringLiteral("   Event Number: ") + l.field(2) +
             QStringLiteral("   Sub Event: ") + l.field(3)
      << QStringLiteral("First Name: ") + l.field(4) + QStringLiteral("    Last Name: ") + l.field(5)
      << QStringLiteral("Team Name: ") + l.field(6) + QStringLiteral("     Record Date: ") + l.field(8) +
             QLatin1Char('/') + l.field(9) + QLatin1Char('/') + l.field(10)
      << QStringLiteral("Time: ") + (diving ? scoreFromDigits(l.field(7)) : timeFromDigits(l.field(7))) +
             QLatin1Char('.')
      << QString()
      << (first ? QStringLiteral("    IS THIS DATA EXACTLY CORRECT?")
                : QStringLiteral("    IF EXACTLY CORRECT, ARE YOU READY TO IMPORT?"));
    return MsgBox(m.join(QLatin1Char('\r')), vb::YesNo + vb::Information + vb::DefaultButton2,
                  S(recordsmsg::CorrectTitle)) == vb::Yes;
}

struct EventKind {
    bool relay = false;
    bool diving = false;
};

// Looks an event up once and remembers the answer, including "neither relay nor diving" for a
// number the meet lacks. An event with several rows is judged by its first. When the read throws
// nothing is remembered, so the next call asks the database again.
EventKind eventKind(QHash<int, EventKind>& cache, int event)
{
    auto it = cache.constFind(event);
    if (it != cache.constEnd())
        return *it;
    EventKind kind;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT IR, STROKENAME FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"),
        {event});
    if (!rs.eof()) {
        kind.relay = textOf(rs.field(0)).trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) == 0;
        kind.diving = isDivingStroke(textOf(rs.field(1)));
    }
    cache.insert(event, kind);
    return kind;
}

// Reads the last two digits as hundredths: "23450" gives "234.50". A score below 1 loses its
// leading zero, so "50" gives ".50". Unlike scoreFromDigits the result carries no padding and is
// the form that is stored.
QString divingScore(const QString& typed)
{
    QString t = typed.trimmed();
    t = t.size() > 6 ? t.right(6) : t.rightJustified(6, QLatin1Char(' '));
    const double v = Val(t.left(4).trimmed() + QLatin1Char('.') + t.right(2));
    QString out = QString::number(v, 'f', 2);
    if (out.startsWith(QLatin1String("0.")))
        out.remove(0, 1);
    return out;
}
} // namespace

QString importedRecordTime(const QString& field, bool diving)
{
    // An empty, zero or non-numeric cell means no time, and an empty text is stored instead of
    // bare punctuation such as ":  .".
    if (Val(field) <= 0)
        return QString();
    // A diving record is a score: its digits end in the hundredths, as the grid stores a typed score.
    if (diving)
        return divingScore(field);
    return timeFromDigits(field).trimmed();
}

QString exportedRecordTime(const QString& time)
{
    // Undoes the import's punctuation by dropping the first colon and the first point: "1:23.45"
    // becomes "12345" and a score of "234.50" becomes "23450". Both read back to the same value.
    QString t = time;
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        t.remove(colon, 1);
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0)
        t.remove(point, 1);
    return t;
}

void openRecordsScreen(RecordsScreen& s)
{
    FillEventList(s.EventLines, false, AllRowsWithSubAgeGroups);
    // Element 0 of the list is not an event, hence one less than its size; events are 1 to
    // EventRowCount.
    s.EventRowCount = int(s.EventLines.size()) - 1;
    // Rows with a blank or Null name belong to no set the screen can show, since SetGrid loads
    // nothing for a blank name. The result is not used: a failure is reported and the screen opens
    // all the same.
    written([] {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM records WHERE TRIM(COALESCE(namee, '')) = ''"));
        t.commit();
    });
}

QStringList recordSetNames()
{
    QStringList names;
    // Names come back exactly as stored, blanks and case included. Loading, saving and deleting
    // compare them exactly, so they must be passed on unchanged.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT namee FROM records WHERE namee IS NOT NULL ORDER BY namee"));
    for (; !rs.eof(); rs.moveNext())
        names << textOf(rs.field(0));
    return names;
}

// Rebuilds the event rows from the meet and then lays the shown set over them. Edits still in the
// grid are lost, so they have to be saved first. With no set shown the grid holds the events
// alone.
void SetGrid(RecordsScreen& s, bool listEmpty)
{
    FillEventList(s.EventLines, false, AllRowsWithSubAgeGroups);
    s.EventRowCount = int(s.EventLines.size()) - 1;
    if (listEmpty) {
        s.ShownSetName.clear();
        // ListBusy stands just while the message is on the screen, so code that runs meanwhile can
        // tell.
        s.ListBusy = true;
        MsgBox(S(recordsmsg::CreateFirst), vb::Information, S(recordsmsg::ReminderTitle));
        s.ListBusy = false;
    }
    s.rows.clear();
    s.rows.redim(1, s.EventRowCount, 0, RecordColumnCount - 1);
    s.otherRows.clear();
    QHash<QString, int> rowOf; // "event|SUB" -> grid row, for the set's rows to find their event
    for (int i = 1; i <= s.EventRowCount; ++i) {
        // A line holds the number in three characters, the sub event in two and then the
        // description: "12 A 100 Free" gives event 12, sub "A" and the key "12|A".
        const QString line = s.EventLines.at(i);
        const int event = ValInt(line.left(3));
        const QString sub = line.mid(3, 2).trimmed();
        s.rows.setValue(i, RecEvent, event);
        s.rows.setValue(i, RecSub, sub);
        s.rows.setValue(i, RecDesc, line.mid(5).trimmed());
        const QString key = QString::number(event) + QLatin1Char('|') + sub.toUpper();
        // If two lines share a key the first keeps it, so a record has one row it can land in.
        if (!rowOf.contains(key))
            rowOf.insert(key, i);
    }
    if (s.ShownSetName.trimmed().isEmpty())
        return;
    QHash<int, bool> filled;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT event, sub, first, last, team, time, mm, dd, date, relay1, relay2, relay3, "
                       "relay4, low, high FROM records WHERE namee = ? ORDER BY event, sub"),
        {s.ShownSetName});
    for (; !rs.eof(); rs.moveNext()) {
        const QString sub = textOf(rs.field(1)).trimmed();
        // Grid rows start at 1, so 0 can stand for "no such event". Case and outer blanks of the
        // sub event do not count in the match.
        const int row = rowOf.value(rs.field(0).toString() + QLatin1Char('|') + sub.toUpper(), 0);
        // A record whose event is not in the list, or whose row is already taken by an earlier
        // record, is set aside whole. SaveGrid deletes the entire set before writing, so without
        // otherRows these records would vanish at the next save.
        if (row == 0 || filled.value(row)) {
            QVariantList other;
            for (int f = 0; f < 15; ++f)
                other << rs.field(f);
            s.otherRows << other;
            continue;
        }
        filled.insert(row, true);
        // The SELECT has no description column, so each field sits one place before its grid
        // column: RecFirst is column 3 and field 2. Fields are copied as they are, which keeps a
        // Null relay name Null through a save.
        for (int c = RecFirst; c <= RecRelay4; ++c)
            s.rows.setValue(row, c, rs.field(c - 1));
        s.rows.setValue(row, RecLow, textOf(rs.field(13)));
        s.rows.setValue(row, RecHigh, textOf(rs.field(14)));
    }
}

bool SaveGrid(RecordsScreen& s)
{
    if (s.ShownSetName.trimmed().isEmpty())
        return true;
    return written([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        // Deleting and inserting share one transaction; if an insert fails, the set's former rows
        // are still there.
        db.execute(QStringLiteral("DELETE FROM records WHERE namee = ?"), {s.ShownSetName});
        const QString insert = QStringLiteral(
            "INSERT INTO records (event, sub, first, last, team, time, mm, dd, date, relay1, relay2, relay3, "
            "relay4, low, high, namee) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Every event gets a row, also one without a record. The values are bound by position, so
        // the grid columns from RecFirst to RecHigh must stay in the order of the INSERT's fields.
        for (int r = 1; r <= s.EventRowCount; ++r) {
            QVariantList v;
            v << s.rows.value(r, RecEvent).toInt() << textOf(s.rows.value(r, RecSub)).trimmed().left(1);
            for (int c = RecFirst; c <= RecHigh; ++c) {
                QVariant cell = s.rows.value(r, c);
                // Only a missing year is replaced, by two blanks; other Null cells are stored as
                // Null.
                if (c == RecYear && cell.isNull())
                    cell = QStringLiteral("  ");
                v << cell;
            }
            v << s.ShownSetName;
            db.execute(insert, v);
        }
        // SetGrid kept these 15 values in the order of this INSERT, so adding the name completes
        // the 16.
        for (const QVariantList& other : s.otherRows) {
            QVariantList v = other;
            v << s.ShownSetName;
            db.execute(insert, v);
        }
        t.commit();
    });
}

// Returns the text the cell is to hold: the typed text cut to the column's limit, a formatted time
// or score, or an empty text after a message when the value is refused. It stores nothing in the
// table.
QString checkRecordCell(RecordsScreen& s, int gridRow, int col, const QString& typed)
{
    // The caller counts grid rows from 0, while SetGrid sizes the array from 1: grid row 0 is
    // array row 1.
    const int row = gridRow + s.rows.lowerBound(1);
    const QString text = typed.left(typedLimit(col));
    const int event = s.rows.value(row, RecEvent).toInt();
    switch (col) {
    case RecTime:
        // GetEventData makes this event the current one, so it has to come before CurDiving is
        // read. That flag decides whether the digits become a score or a time.
        if (event > 0)
            GetEventData(qint16(event));
        if (currentEvent().CurDiving != 0)
            return divingScore(text);
        return DigitsToTime(text, false);
    case RecMonth:
    case RecDay: {
        const double v = Val(text);
        // The text is returned as typed, so "07" keeps its zero. Only the range is tested: day 31
        // passes for any month.
        if (v >= 1 && v <= (col == RecMonth ? 12 : 31))
            return text;
        MsgBox(S(col == RecMonth ? recordsmsg::BadMonth : recordsmsg::BadDay));
        return QString();
    }
    case RecYear:
        if (Val(text) >= 0)
            return text;
        MsgBox(S(recordsmsg::BadYear));
        return QString();
    default:
        break;
    }
    if (col >= RecRelay1 && col <= RecRelay4) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT IR FROM events WHERE eventnum = ? ORDER BY rowid"), {event});
        // Only an event known not to be a relay is refused; an event without a row in events keeps
        // the name. On refusal all four relay cells of the row are emptied, not just the one typed
        // in.
        if (!rs.eof() && textOf(rs.field(0)).trimmed().compare(QLatin1String("R"), Qt::CaseInsensitive) != 0) {
            MsgBox(S(recordsmsg::NotRelay));
            for (int c = RecRelay1; c <= RecRelay4; ++c)
                s.rows.setValue(row, c, QString());
            return QString();
        }
    }
    return text;
}

CreateOutcome createRecordSet(RecordsScreen& s, const QString& typed)
{
    // Trimmed capitals serve the comparison only, so "Pool" and " POOL " conflict. The rows are
    // stored under the name as typed.
    const QString wanted = typed.trimmed().toUpper();
    Database& db = meetDatabase();
    if (!wanted.isEmpty() &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM records WHERE UPPER(TRIM(namee)) = ?"), {wanted}).toInt() > 0) {
        MsgBox(S(recordsmsg::Conflict), vb::Critical, S(recordsmsg::ConflictTitle));
        return CreateOutcome::Conflict;
    }
    if (wanted.isEmpty())
        return CreateOutcome::Empty;
    const bool done = written([&] {
        Transaction t(db);
        // New rows leave the relay names missing.
        const QString insert = QStringLiteral(
            "INSERT INTO records (event, sub, first, last, team, time, date, mm, dd, low, high, namee) "
            "VALUES (?, ?, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ?)");
        // The set starts with one row per event line, its texts single blanks. These rows are what
        // make the name exist, as there is no separate table of sets here.
        for (int i = 1; i < s.EventLines.size(); ++i) {
            const QString line = s.EventLines.at(i);
            db.execute(insert, {ValInt(line.left(3)), line.mid(3, 2).trimmed(), typed});
        }
        t.commit();
    });
    return done ? CreateOutcome::Created : CreateOutcome::Failed;
}

// Two questions guard the delete. The result is false only when the first is refused; after that
// it is true, and deleted alone tells whether the rows are gone, being false after a second No or
// a failed write.
bool deleteRecordSetAsked(const QString& name, bool& deleted)
{
    deleted = false;
    const int style = vb::YesNo + vb::Critical + vb::DefaultButton2;
    if (MsgBox(S(recordsmsg::Delete1) + name + QLatin1Char('?'), style, S(recordsmsg::DeleteTitle)) != vb::Yes)
        return false;
    if (MsgBox(S(recordsmsg::Delete2) + name + QLatin1Char('?'), style, S(recordsmsg::DeleteTitle)) != vb::Yes)
        return true;
    deleted = written([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM records WHERE namee = ?"), {name});
        t.commit();
    });
    return true;
}

bool renameRecordSetAsked(const QString& oldName, QString& newName)
{
    newName = InputBox(S(recordsmsg::RenamePrompt).arg(oldName), S(recordsmsg::RenameTitle), oldName).left(20);
    if (newName.trimmed().isEmpty())
        return false;
    Database& db = meetDatabase();
    // The second condition leaves out the set itself, so changing only case is allowed: "Pool" may
    // become "POOL", but not the name of another set.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM records WHERE UPPER(TRIM(namee)) = ? AND "
                                 "UPPER(TRIM(namee)) <> ?"),
                  {newName.trimmed().toUpper(), oldName.trimmed().toUpper()})
            .toInt() > 0) {
        MsgBox(S(recordsmsg::Conflict), vb::Critical, S(recordsmsg::ConflictTitle));
        return false;
    }
    // Both names go in with one arg call, which fills the places in a single pass; a "%1" inside
    // the old name is therefore not taken for a place to fill.
    if (MsgBox(S(recordsmsg::RenameConfirm).arg(oldName, newName), vb::YesNo + vb::Question + vb::DefaultButton2,
               S(recordsmsg::RenameTitle)) != vb::Yes)
        return false;
    return written([&] {
        Transaction t(db);
        db.execute(QStringLiteral("UPDATE records SET namee = ? WHERE namee = ?"), {newName, oldName});
        t.commit();
    });
}

bool exportRecordSet(RecordsScreen& s, const QString& name)
{
    if (MsgBox(exportRules(false), vb::YesNo + vb::Information + vb::DefaultButton2, S(recordsmsg::RemindersTitle)) !=
        vb::Yes)
        return false;
    const QString folder = s.lastPath.isEmpty() ? QString() : QFileInfo(s.lastPath).absolutePath() + QLatin1Char('/');
    const QString path =
        prompts().saveFileName(QString(), folder + QStringLiteral("Records.txt"), QStringLiteral("Text files (*.txt)"));
    if (path.isEmpty())
        return false;
    // Remembered before anything is written, so the next export or import starts from this folder
    // even when this one fails.
    s.lastPath = path;
    QStringList lines;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT namee, event, sub, first, last, team, time, mm, dd, date, relay1, relay2, relay3, "
                       "relay4 FROM records WHERE namee = ? ORDER BY event, sub"),
        {name});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList f;
        // The 14 columns match the numbering of FileLine, and field 6 is the time, stripped to
        // digits. No heading line is written, because the import takes the first line for a
        // record. The low and high fields are not part of the file.
        for (int i = 0; i < 14; ++i)
            f << (i == 6 ? exportedRecordTime(textOf(rs.field(i))) : textOf(rs.field(i)));
        lines << f.join(QLatin1Char('\t'));
    }
    if (lines.isEmpty())
        return false;
    if (!writeLines1252(path, lines)) {
        MsgBox(S(recordsmsg::FileNotWritten).arg(path), vb::Critical);
        return false;
    }
    MsgBox(S(recordsmsg::Exported).arg(path));
    return true;
}

bool importRecordSet(RecordsScreen& s, int setCount)
{
    if (MsgBox(exportRules(true), vb::YesNo + vb::Information + vb::DefaultButton2, S(recordsmsg::RemindersTitle)) !=
        vb::Yes)
        return false;
    const QString path = prompts().openFileName(QString(), s.lastPath, QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return false;
    s.lastPath = path;
    const std::optional<QStringList> read = readLines1252(path);
    if (!read) {
        MsgBox(S(recordsmsg::FileNotRead).arg(path), vb::Critical);
        return false;
    }
    QList<FileLine> lines;
    for (const QString& l : *read)
        lines << FileLine{l.split(QLatin1Char('\t'))};
    // Leading empty or blank lines are passed over: the first line that holds text names the set.
    while (!lines.isEmpty() && lines.first().blank())
        lines.removeFirst();
    if (lines.isEmpty() || lines.first().field(1).trimmed().isEmpty()) {
        MsgBox(S(recordsmsg::NoRecordName), vb::Critical, S(recordsmsg::ReminderTitle));
        return false;
    }
    // A set of one event is one line (as the export writes it): only the first line is shown.
    if (std::none_of(lines.cbegin(), lines.cend(), [](const FileLine& l) { return l.complete(); })) {
        MsgBox(S(recordsmsg::NothingToImport).arg(path), vb::Information, S(recordsmsg::ReminderTitle));
        return false;
    }
    // A line of a diving event of the meet shows its score; an event the meet lacks, a time.
    QHash<int, EventKind> kinds;
    // The cache is shared with the write below, so events looked up for the questions are not read
    // again.
    const auto checked = [&](const FileLine& l, bool first) {
        bool diving = false;
        try {
            diving = eventKind(kinds, ValInt(l.field(2))).diving;
        } catch (const DbError&) {
            // Unread events show the time form; the import's own write then tells the failure.
        }
        return lineChecked(l, first, diving);
    };
    // The second question comes only after a Yes to the first and only if there is a second line.
    // Nothing has been written yet, so a No leaves the table untouched.
    if (!checked(lines.at(0), true) || (lines.size() > 1 && !checked(lines.at(1), false)))
        return false;
    // The first line names the whole set; the name cells of later lines are not looked at. The
    // name is cut to ten characters before the test below, because "Conference A" and "Conference
    // B" would both be stored as "Conference".
    const QString fileName = lines.at(0).field(1);
    const QString stored = fileName.left(10);
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM records WHERE UPPER(TRIM(namee)) = ?"),
                  {stored.trimmed().toUpper()})
            .toInt() > 0) {
        MsgBox(S(recordsmsg::NameInUse).arg(stored), vb::Critical, S(recordsmsg::CancelledTitle));
        return false;
    }
    if (setCount >= MaxRecordSets) {
        MsgBox(S(recordsmsg::MaxSets), vb::Information, S(recordsmsg::ReminderTitle));
        return false;
    }
    int tooShort = 0;
    const bool done = written([&] {
        // The counter and the table of taken events start afresh at each attempt; otherwise a
        // retry would count lines twice.
        tooShort = 0;
        Transaction t(db);
        QHash<QString, bool> taken;
        const QString insert = QStringLiteral(
            "INSERT INTO records (namee, event, sub, first, last, team, time, mm, dd, date, relay1, relay2, "
            "relay3, relay4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const FileLine& l : lines) {
            if (!l.complete()) {
                // Blank lines are passed over without notice, while a line with text but fewer
                // than seven cells is counted for the closing message.
                tooShort += l.blank() ? 0 : 1;
                continue;
            }
            const int event = ValInt(l.field(2));
            const EventKind kind = eventKind(kinds, event);
            const QString sub = l.field(3).trimmed().left(1);
            const QString key = QString::number(event) + QLatin1Char('|') + sub.toUpper();
            // The first line for an event and sub event wins; later ones are dropped and not
            // counted. "a" and "A" are the same sub event here.
            if (taken.value(key))
                continue;
            taken.insert(key, true);
            // An event the meet lacks is stored too, and SetGrid then keeps it among otherRows.
            // Each text is cut to its column's length here, since the file may hold longer ones.
            QVariantList v{stored,
                           event,
                           sub,
                           l.field(4).left(15),
                           l.field(5).left(20),
                           l.field(6).left(20),
                           importedRecordTime(l.field(7), kind.diving),
                           l.field(8).trimmed().left(2),
                           l.field(9).trimmed().left(2),
                           l.field(10).trimmed().left(2)};
            // For an event that is not a relay the four names are stored as Null, whatever the
            // file says.
            for (int n = 11; n <= 14; ++n)
                v << (kind.relay ? QVariant(l.field(n).left(15)) : QVariant());
            db.execute(insert, v);
        }
        t.commit();
    });
    if (!done)
        return false;
    QString told = S(recordsmsg::Imported).arg(stored);
    if (tooShort > 0)
        told += QLatin1Char('\n') + S(recordsmsg::LinesTooShort).arg(tooShort);
    MsgBox(told, vb::Information, S(recordsmsg::ReminderTitle));
    return true;
}

// Copies the set into hstable, replacing what the last report left there, and starts the report.
// The rows are gathered before the write, so a retry inserts the same ones again.
bool printRecordSet(const QString& name)
{
    MeetState& st = meetState();
    try {
        BusyPointer busy;
        Database& meet = meetDatabase();
        Database& report = st.ReportDatabase ? *st.ReportDatabase : meet;
        QList<QVariantList> rows;
        Recordset rs = meet.openRecordset(
            QStringLiteral("SELECT event, sub, first, last, team, time, mm, dd, date, relay1, relay2, relay3, "
                           "relay4, namee FROM records WHERE namee = ? ORDER BY event, sub"),
            {name});
        for (; !rs.eof(); rs.moveNext()) {
            const int event = rs.field(0).toInt();
            QString description, line;
            bool found = false;
            GetEventName(qint16(event), true, description, found, line);
            const QString time = textOf(rs.field(5));
            const QString mm = textOf(rs.field(6)), dd = textOf(rs.field(7)), yy = textOf(rs.field(8));
            // The date is one blank only when month, day and year are all zero or blank. With any
            // part present the slashes stay: "07", "04" and "98" give "07/04/98", a lone year
            // "//98".
            const bool noDate = Val(mm) == 0 && Val(dd) == 0 && Val(yy) == 0;
            rows << QVariantList{event,
                                 found ? description.left(35) : QString(),
                                 textOf(rs.field(1)),
                                 rs.field(2),
                                 rs.field(3),
                                 rs.field(4),
                                 rs.field(5).isNull() ? QStringLiteral(" ") : time,
                                 noDate ? QStringLiteral(" ") : mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy,
                                 rs.field(9),
                                 rs.field(10),
                                 rs.field(11),
                                 rs.field(12),
                                 textOf(rs.field(13))};
        }
        retryWhenBusy([&] {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable"));
            // The values are bound by position: the event number goes to ORDER, the description to
            // EVENT, the sub event to cut2 and the set name to cut1. ORDER is an SQL keyword and
            // needs its quotes.
            for (const QVariantList& v : rows)
                report.execute(QStringLiteral("INSERT INTO hstable (\"ORDER\", EVENT, cut2, MESSAGE1, MESSAGE2, "
                                              "MESSAGE3, RECORD1, RECORD2, RECORD3, RECORD4, RECORD5, RECORD6, "
                                              "cut1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               v);
            t.commit();
        });
        // Tested after the write, so a set without rows still empties hstable, and the former
        // report's rows do not stay behind.
        if (rows.isEmpty()) {
            MsgBox(S(recordsmsg::NoRecords), vb::Critical, S(recordsmsg::ReminderTitle));
            return false;
        }
        SetReportHeader();
    } catch (const DbError& e) {
        reportNotSaved(S(recordsmsg::NotSaved), e);
        return false;
    }
    // The report starts only after the try block, once the rows are committed and the header is
    // set. With no report folder the bare file name is passed.
    const QString file = S(recordsmsg::Template) + QStringLiteral(".rpt");
    PrintReport(st.ReportFolder.isEmpty() ? file : st.ReportFolder + QLatin1Char('/') + file, 0, 0);
    return true;
}
