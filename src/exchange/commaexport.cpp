/*
 * Builds comma-separated lines from the meet database and writes them to a text file. For formats
 * A and B, commaSelection reads the rows, seededOnly narrows format B, commaLine turns a row into
 * fields by column position and joined puts them on one line. The athlete data has its own
 * builder, athleteDataLines, but shares eventText, joined and overwriteRefused. The line builders
 * let a DbError pass; the functions that write a file catch it and turn it into a message.
 * writeCommaExport does not repeat the checks of commaExportAsked, so those have to run first.
 */
#include "exchange/commaexport.h"

#include "common/printheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <vector>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString str(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// NULL stays an empty field, so a heat, lane or place that was never set is not written as 0.
QString number(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// The full description of an event and its kind; an event without a row gives an empty description.
struct EventText {
    QString description;
    bool diving = false;
};

// Calls GetEventData, so currentEvent() is left on the event asked for last; a caller that needs
// another current event has to load it again. Number 0 or below, or an event that is not found,
// returns before that and leaves currentEvent() alone.
EventText eventText(qint16 event)
{
    EventText t;
    if (event <= 0)
        return t;
    QString text;
    QString line;
    bool found = false;
    GetEventName(event, false, text, found, line);
    if (!found)
        return t;
    t.description = line;
    // CurDiving belongs to this event only after this call; read earlier it would be that of the
    // event loaded before.
    GetEventData(event);
    t.diving = currentEvent().CurDiving != 0;
    return t;
}

// Empty fields keep their place, so later columns do not shift: "Lee", "" and "12" give Lee,,12.
QString joined(const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << csvField(f);
    return out.join(QLatin1Char(','));
}

// True stops the export. A missing folder is told and refused; a file that does not exist yet
// needs no question. For an existing file No is the default button, and any answer but Yes
// refuses.
bool overwriteRefused(const QString& path)
{
    const QFileInfo fi(path);
    if (!QFileInfo(fi.absolutePath()).isDir()) {
        MsgBox(S(commamsg::DriveNotReady), vb::OKOnly, QString());
        return true;
    }
    return fi.exists() && MsgBox(S(commamsg::Overwrite), vb::YesNo + vb::Question + vb::DefaultButton2,
                                 S(commamsg::OverwriteTitle)) != vb::Yes;
}

// Shows the failure message itself, so the caller has only to stop on false.
bool written(const QString& path, const QStringList& lines)
{
    if (writeLines1252(path, lines))
        return true;
    MsgBox(QString::fromLatin1(FileNotWrittenReason).arg(path), vb::OKOnly + vb::Critical, S(NotSavedTitle));
    return false;
}
} // namespace

QString csvField(const QString& field)
{
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r')) &&
        !field.contains(QLatin1Char('\n')))
        return field;
    QString f = field;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. The name O"Neil, Al becomes "O""Neil, Al".
    f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + f + QLatin1Char('"');
}

bool commaExportAsked(CommaFormat format)
{
    if (meetState().NetworkUserLevel != 1) {
        NotAllowed();
        return false;
    }
    // Counts the entries of the whole meet, before a team is chosen; a team without entries is
    // found only later, when the selection comes back empty.
    if (meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt() == 0) {
        MsgBox(S(commamsg::NoEntries), vb::OKOnly, QString());
        return false;
    }
    return MsgBox(S(format == CommaFormat::A ? commamsg::CreateA : commamsg::CreateB), vb::YesNo + vb::Question,
                  S(commamsg::CreateTitle)) == vb::Yes;
}

QString commaPath(const QString& chosen)
{
    // The bare proposed name, in capitals or not, means that no folder was picked, so it counts as
    // nothing chosen.
    if (chosen.trimmed().isEmpty() || chosen.compare(S(commamsg::FileName), Qt::CaseInsensitive) == 0)
        return QString();
    if (!chosen.contains(QLatin1Char('/')))
        return chosen;
    // Only the folder is kept and a typed file name is dropped: /meets/spring/mine.csv becomes
    // /meets/spring/ZARNComma.TXT.
    return chosen.left(chosen.lastIndexOf(QLatin1Char('/')) + 1) + S(commamsg::FileName);
}

QStringList commaTeamLines()
{
    QStringList lines;
    qint16 count = 0;
    LoadTeamList(lines, count);
    QStringList out{S(commamsg::AllTeams)};
    // LoadTeamList's element 0 is no team, so reading starts at 1; the second bound protects
    // lines.at if the count is larger than the list.
    for (int i = 1; i <= count && i < lines.size(); ++i)
        out << lines.at(i);
    return out;
}

qint32 commaTeamId(const QString& line)
{
    // The team id stands in characters 26 to 35 of a team line, so this depends on the layout
    // LoadTeamList gives. 0 is kept for "ALL TEAMS", which commaSelection takes as no team filter.
    return line == QLatin1String(commamsg::AllTeams) ? 0 : ValInt(line.mid(25, 10));
}

namespace
{
// The rows a format selects, read whole before any line is built: format A one per entry, format B
// one per individual swimmer (its count of seeded entries is made under the notice, seededOnly).
std::vector<QVariantList> commaSelection(CommaFormat format, qint32 teamId)
{
    Database& db = meetDatabase();
    // The filter text and the bound values must change together: one "?" with one value, or
    // neither. The "1 = 1" in format A gives this " AND" a condition to follow.
    const QString team = teamId != 0 ? QStringLiteral(" AND a.CLUB = ?") : QString();
    const QVariantList p = teamId != 0 ? QVariantList{teamId} : QVariantList{};
    // commaLine and seededOnly read these columns by position, so a change in either SELECT must
    // be carried over there. Column 6 is the event number in format A but the athlete id in format
    // B. The inner joins leave out athletes whose team has no row.
    const QString sql =
        format == CommaFormat::A
            ? QStringLiteral("SELECT a.LAST, a.FIRST, a.AGE, a.SEX, t.NAMEE, a.REG, e.EVENT, e.SEEDTIME, e.FINALHEAT, "
                             "e.FINALLANE, e.FINALTIME, e.EXHIBITION, e.FINALPLACE FROM entries AS e INNER JOIN "
                             "athletes AS a ON e.ATHLETEID = a.ID INNER JOIN teams AS t ON a.CLUB = t.TEAMID WHERE "
                             "1 = 1") +
                  team + QStringLiteral(" ORDER BY t.NAMEE, a.IR, a.LAST, a.FIRST")
            : QStringLiteral("SELECT a.LAST, a.FIRST, a.AGE, a.SEX, t.NAMEE, a.REG, a.ID FROM athletes AS a "
                             "INNER JOIN teams AS t ON a.CLUB = t.TEAMID WHERE a.IR = 'I'") +
                  team + QStringLiteral(" ORDER BY t.NAMEE, a.LAST, a.FIRST");
    std::vector<QVariantList> rows;
    Recordset rs = db.openRecordset(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.field(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Format B's swimmers with at least one entry whose seed time is not empty (a code such as 9999.55
// counts), each with that count in place of its id.
std::vector<QVariantList> seededOnly(std::vector<QVariantList> swimmers)
{
    QHash<qint64, qint64> seeded;
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT ATHLETEID, COUNT(*) FROM entries WHERE "
                                                    "length(COALESCE(SEEDTIME, '')) > 0 GROUP BY ATHLETEID"));
    for (; !rs.eof(); rs.moveNext())
        seeded.insert(rs.field(0).toLongLong(), rs.field(1).toLongLong());
    std::vector<QVariantList> out;
    for (QVariantList& r : swimmers) {
        // A swimmer with seeds "65.32", "9999.55" and an empty one counts 2; a swimmer missing
        // from the hash gets 0 and is dropped. The order of the selection is kept.
        const qint64 count = seeded.value(r.at(6).toLongLong(), 0);
        if (count < 1)
            continue;
        r[6] = count;
        out.push_back(std::move(r));
    }
    return out;
}

// The line of one selected row. Format A reads the entry's event here (its description, and whether
// its times are diving scores).
QString commaLine(CommaFormat format, const QVariantList& r)
{
    if (format == CommaFormat::A) {
        const EventText ev = eventText(qint16(r.at(6).toInt()));
        // Fourteen fields in the order of the SELECT, with the event's description put in after
        // its number. An exhibition swim is stored as -1 and written as X, anything else as one
        // blank.
        return joined({str(r.at(0)).trimmed(), str(r.at(1)).trimmed(), str(r.at(2)), str(r.at(3)),
                       str(r.at(4)).trimmed(), str(r.at(5)).trimmed(), number(r.at(6)), ev.description,
                       SecondsToTime(str(r.at(7)), ev.diving), number(r.at(8)), number(r.at(9)),
                       SecondsToTime(str(r.at(10)), ev.diving),
                       r.at(11).toInt() == -1 ? QStringLiteral("X") : QStringLiteral(" "), number(r.at(12))});
    }
    return joined({str(r.at(0)).trimmed(), str(r.at(1)).trimmed(), str(r.at(2)), str(r.at(3)), str(r.at(4)).trimmed(),
                   str(r.at(5)).trimmed(), QString::number(r.at(6).toInt())});
}

QStringList linesOf(CommaFormat format, const std::vector<QVariantList>& rows)
{
    QStringList out;
    out.reserve(qsizetype(rows.size()));
    for (const QVariantList& r : rows)
        out << commaLine(format, r);
    return out;
}

// Why an export stopped: the message and its title; no text when the file was written.
struct Stopped {
    QString text;
    QString title;
};

// The lines built (format B's counts made) and written under the busy pointer and "Exporting...";
// both are gone before any message is shown. Format B without a seeded swimmer writes no file.
Stopped exported(CommaFormat format, const QString& path, std::vector<QVariantList> rows)
{
    // The reason is returned and not shown here, because the busy pointer lasts until this
    // function ends.
    BusyPointer busy;
    notifier().progressNotice(S(commamsg::Exporting));
    Stopped stopped;
    try {
        // Format B can become empty here although the caller found swimmers, hence the second test
        // for no rows.
        if (format == CommaFormat::B)
            rows = seededOnly(std::move(rows));
        if (rows.empty())
            stopped = {S(commamsg::NoData), S(commamsg::CancelledTitle)};
        else if (!writeLines1252(path, linesOf(format, rows)))
            stopped = {QString::fromLatin1(FileNotWrittenReason).arg(path), S(NotSavedTitle)};
    } catch (const DbError& e) {
        stopped = {notSavedReason(e), S(commamsg::CancelledTitle)};
    }
    // Placed after the catch, so the notice closes after a database error as well as after
    // success.
    notifier().closeProgressNotice();
    return stopped;
}
} // namespace

// Gives the lines that writeCommaExport would write, without questions or messages. No matching
// data gives an empty list, and a DbError reaches the caller.
QStringList commaLines(CommaFormat format, qint32 teamId)
{
    std::vector<QVariantList> rows = commaSelection(format, teamId);
    return linesOf(format, format == CommaFormat::B ? seededOnly(std::move(rows)) : rows);
}

bool writeCommaExport(CommaFormat format, const QString& path, qint32 teamId)
{
    // The overwrite question comes before any data is read, so "No data entered yet." may still
    // follow a Yes; the existing file is then untouched.
    if (path.trimmed().isEmpty() || overwriteRefused(path))
        return false;
    std::vector<QVariantList> rows;
    try {
        rows = commaSelection(format, teamId);
    } catch (const DbError& e) {
        MsgBox(notSavedReason(e), vb::OKOnly + vb::Critical, S(commamsg::CancelledTitle));
        return false;
    }
    if (rows.empty()) {
        MsgBox(S(commamsg::NoData), vb::OKOnly + vb::Critical, S(commamsg::CancelledTitle));
        return false;
    }
    const Stopped stopped = exported(format, path, std::move(rows));
    if (!stopped.text.isEmpty()) {
        MsgBox(stopped.text, vb::OKOnly + vb::Critical, stopped.title);
        return false;
    }
    ShowSaved(path);
    return true;
}

QStringList athleteDataLines()
{
    Database& db = meetDatabase();
    // The header goes in as a finished line; through joined its commas would put the whole of it
    // in quotes as one field.
    QStringList out{S(commamsg::AthleteHeader)};
    Recordset a = db.openRecordset(QStringLiteral(
        "SELECT a.ID, t.NAMEE, t.INITIALS, a.FIRST, a.LAST, a.AGE, a.SCHOOLYR, a.SEX, a.REG FROM athletes AS a INNER "
        "JOIN teams AS t ON a.CLUB = t.TEAMID WHERE a.IR = 'I' ORDER BY t.NAMEE, a.IR, a.LAST, a.FIRST"));
    // An empty list, without even the header, tells exportAthleteData that there are no athletes.
    // Athletes without entries add no line, so a meet with athletes but no entries gives the
    // header alone.
    if (a.eof())
        return {};
    Statement entries = db.prepare(QStringLiteral(
        "SELECT EVENT, SEEDTIME, PRELIMTIME, PRELIMHEAT, PRELIMLANE, FINALTIME, FINALHEAT, FINALLANE, EXHIBITION "
        "FROM entries WHERE ATHLETEID = ?"));
    for (; !a.eof(); a.moveNext()) {
        // One prepared statement serves every athlete, so it is reset and given the next id before
        // it is stepped again.
        entries.reset();
        entries.bindAll({a.field(0)});
        while (entries.step()) {
            const EventText ev = eventText(qint16(entries.value(0).toInt()));
            QStringList f{str(a.field(1)).trimmed(), str(a.field(2)).trimmed(), str(a.field(3)).trimmed(),
                          str(a.field(4)).trimmed(), str(a.field(5)),           str(a.field(6)),
                          str(a.field(7)),           str(a.field(8)).trimmed(), number(entries.value(0)),
                          ev.description};
            // Adds two fields, the time as text and the stored value. NULL writes "blank" in both;
            // a stored value from 9999 up, such as the code 9999.55, gives "0" as its decimal.
            const auto time = [&](int c) {
                const QVariant v = entries.value(c);
                if (v.isNull()) {
                    f << QStringLiteral("blank") << QStringLiteral("blank");
                    return;
                }
                const QString t = v.toString();
                f << SecondsToTime(t, ev.diving) << (Val(t) >= 9999 ? QStringLiteral("0") : t);
            };
            const auto count = [&](int c) {
                const QVariant v = entries.value(c);
                f << (v.isNull() ? QStringLiteral("blank") : QString::number(v.toLongLong()));
            };
            // This order must match AthleteHeader: ten fields are already in f, and these calls
            // with the exhibition mark add eleven, making its 21 columns.
            time(1);
            time(2);
            count(3);
            count(4);
            time(5);
            count(6);
            count(7);
            f << (entries.value(8).toInt() == -1 ? QStringLiteral("X") : QStringLiteral(" "));
            out << joined(f);
        }
    }
    entries.reset();
    return out;
}

bool exportAthleteData()
{
    if (MsgBox(S(commamsg::CreateAthletes), vb::YesNo + vb::Question, S(commamsg::CreateTitle)) != vb::Yes)
        return false;
    const QString chosen =
        prompts().saveFileName(QString(), QStringLiteral("Athlete Data"), QStringLiteral("TXT Files (*.txt)"));
    if (chosen.trimmed().isEmpty())
        return false;
    const int slash = chosen.lastIndexOf(QLatin1Char('/'));
    // The search starts after the last slash, so a dot in a folder name is ignored. The name is
    // cut at its first dot: /out/state.meet.csv becomes /out/state.txt.
    const int dot = chosen.indexOf(QLatin1Char('.'), slash + 1);
    const QString path = (dot < 0 ? chosen : chosen.left(dot)) + QStringLiteral(".txt");
    // Asked about the final path, since the forced .txt ending may name another file than the one
    // picked in the chooser.
    if (overwriteRefused(path))
        return false;
    QStringList lines;
    try {
        lines = athleteDataLines();
    } catch (const DbError& e) {
        MsgBox(notSavedReason(e), vb::OKOnly + vb::Critical, S(commamsg::CancelledTitle));
        return false;
    }
    if (lines.isEmpty()) {
        MsgBox(S(commamsg::NoAthletes), vb::OKOnly + vb::Critical, S(commamsg::CancelledTitle));
        return false;
    }
    {
        // The inner block ends the busy pointer before the "File saved as" message waits for an
        // answer.
        BusyPointer busy;
        if (!written(path, lines))
            return false;
    }
    MsgBox(S(commamsg::SavedAs) + path, vb::OKOnly, S(commamsg::ReminderTitle));
    return true;
}
