/*
 * Turns the rows of a report table into one pre-formatted HTML page and writes it to disk.
 * PRINTHTML settles the target path, reads the meet name and the rows into PageRow values, then
 * hands them to pageHeadingLines and eventPageLines, which build the page as a list of lines
 * without touching a database. The layout relies on fixed character columns, so the widths in
 * resultLine and the spacing of the column headings have to change together. Nothing is written
 * until the complete list of lines exists.
 */
#include "results/eventresultspage.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace
{
// Gives exactly `width` characters, padding on the right or cutting the end, so the column after
// it always starts at the same place.
QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Trimmed, right-aligned in `width`; a longer text keeps its last characters.
QString rightKeepLast(const QString& text, int width)
{
    const QString t = text.trimmed();
    // In a width of 10, "1:02.34" gets three leading spaces.
    return t.size() > width ? t.right(width) : t.rightJustified(width);
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// Each source character is looked at once, so the ampersands written here are not escaped again.
// Calling it twice on one text would do that: "<" becomes "&lt;" and then "&amp;lt;".
QString pageEscape(const QString& t)
{
    QString out;
    out.reserve(t.size());
    for (const QChar c : t) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QStringList pageHeadingLines(const QString& meetName, const QString& head1, const QString& head2, const QString& evnum,
                             const QString& event, const QStringList& firstRowLines)
{
    QStringList l = {QStringLiteral("<html>"), QStringLiteral("<body>"), QStringLiteral("<pre>")};
    l << QString(10, QLatin1Char(' ')) + pageEscape(meetName.trimmed());
    l << QStringLiteral(" ");
    l << QString(15, QLatin1Char(' ')) + pageEscape(head1.trimmed());
    l << QString(15, QLatin1Char(' ')) + pageEscape(head2.trimmed());
    l << QStringLiteral(" ");
    l << QStringLiteral("    EVENT  ") + pageEscape(evnum) + QStringLiteral("  ") + pageEscape(event);
    l << QStringLiteral(" ");
    // Only the blank test trims; the line itself goes out with its leading spaces, which keeps the
    // alignment it was stored with.
    for (const QString& line : firstRowLines)
        if (!line.trimmed().isEmpty())
            l << pageEscape(line);
    l << QStringLiteral(" ");
    l << QString(10, QLatin1Char(' ')) + QStringLiteral("NAME") + QString(16, QLatin1Char(' ')) + QStringLiteral("AGE") +
             QString(15, QLatin1Char(' ')) + QStringLiteral("TEAM") + QString(16, QLatin1Char(' ')) +
             QStringLiteral("TIME") + QString(7, QLatin1Char(' ')) + QStringLiteral("POINTS");
    l << QStringLiteral(" ");
    return l;
}

// Returns a list rather than a text so that the caller can append the result unconditionally: an
// empty list adds no line.
QStringList groupHeadingLines(const PageRow& row)
{
    if (row.text2.trimmed().isEmpty())
        return {};
    return {QString(5, QLatin1Char(' ')) + pageEscape(row.text2.trimmed())};
}

// Counting from 0, place starts at column 0, name at 4, age at 29, team at 35, time at 65, rec at
// 75 and points at 77. Points come last and need no fitting.
QString resultLine(const PageRow& r)
{
    // Widths are counted on the raw texts; each piece is escaped after it is fitted.
    return pageEscape(padCut(r.place, 4)) + pageEscape(padCut(r.name, 25)) + pageEscape(rightKeepLast(r.age, 5)) +
           QLatin1Char(' ') + pageEscape(padCut(r.team, 30)) + pageEscape(rightKeepLast(r.time, 10)) +
           pageEscape(padCut(r.rec, 2)) + pageEscape(r.points);
}

QStringList splitLines(const QVector<QString>& splits)
{
    QStringList lines;
    for (int start = 1; start <= 66; start += 8) {
        // The starts are 1, 9, 17 and so on to 65; the last run would end at 72 and is held to 66.
        const int end = std::min(start + 7, 66);
        QString line;
        for (int k = start; k <= end; ++k) {
            // value() yields an empty text for a slot outside the vector, so a shorter list is
            // accepted. A blank field takes no width: the fields after it move left.
            const QString t = splits.value(k).trimmed();
            if (!t.isEmpty())
                line += pageEscape(rightKeepLast(t, 10));
        }
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList eventPageLines(const QStringList& heading, const QVector<PageRow>& rows, bool splits)
{
    QStringList lines = heading;
    QString group;
    // Empty until the first row has passed, so that row starts a group even when its order is 0.
    std::optional<qint64> order;
    // The heading shows the first row's record and cut lines.
    QStringList shown = rows.isEmpty() ? QStringList() : rows.front().references;
    for (const PageRow& r : rows) {
        const QString label = r.group.trimmed().isEmpty() ? r.subGroup.trimmed() : r.group.trimmed();
        // A change of either number or label starts a group, so two neighbouring groups with the
        // same label are still headed separately.
        const bool starts = !order || *order != r.order || label != group;
        if (starts && !label.isEmpty())
            lines << QString(5, QLatin1Char(' ')) + pageEscape(label);
        // The comparison is with the lines last shown, not with the first row's. If the groups
        // carry sets A, B, A, the first A stands in the page heading, and B and the second A are
        // each printed under their label.
        if (starts && r.references != shown) {
            for (const QString& line : r.references)
                if (!line.trimmed().isEmpty())
                    lines << pageEscape(line);
            shown = r.references;
        }
        order = r.order;
        group = label;
        lines << groupHeadingLines(r);
        lines << resultLine(r);
        if (splits)
            lines << splitLines(r.splits);
    }
    // Closes, in reverse order, the three tags that pageHeadingLines opens, so `heading` must come
    // from there.
    lines << QStringLiteral("</pre>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

bool PRINTHTML(const ResultsScreenState& s)
{
    const QString folder = setupValue(SetupHtmlFolder).trimmed();
    const QString name = s.HtmlFileName.trimmed();
    // An empty path stands for every refusal: no name, no folder, or a join that safeJoin turns
    // down. It is tested before any table is read.
    const QString path = name.isEmpty() || folder.isEmpty() ? QString() : safeJoin(folder, name);
    if (path.isEmpty()) {
        MsgBox(QString::fromLatin1(pagemsg::BadName).arg(name), vb::OKOnly + vb::Critical,
               QString::fromLatin1(pagemsg::Title));
        return false;
    }
    const MeetState& m = meetState();
    QString meetName;
    {
        Recordset meet = meetDatabase().openRecordset(QStringLiteral("SELECT namee FROM meet"));
        if (!meet.eof())
            meetName = text(meet.field(0));
    }
    // rowid settles the order of rows that share a SEQUENCE, so the groups come out the same on
    // each run.
    Recordset rs = m.ReportDatabase->openRecordset(
        QStringLiteral("SELECT * FROM \"%1\" ORDER BY SEQUENCE, rowid").arg(s.WorkTableName));
    QStringList firstLines;
    QString evnum, event;
    QVector<PageRow> rows;
    // With an empty table the loop does not run, and the page is still written, with blank event
    // fields and no result lines.
    for (; !rs.eof(); rs.moveNext()) {
        // Still empty only on the first record, which alone supplies the event and the lines of
        // the page heading.
        if (rows.isEmpty()) {
            evnum = text(rs.field(QStringLiteral("EVNUM")));
            event = text(rs.field(QStringLiteral("EVENT")));
            for (const char* f : {"MESSAGE1", "MESSAGE2", "MESSAGE3", "RECORD1", "RECORD2", "RECORD3", "RECORD4",
                                  "RECORD5", "RECORD6", "cut1", "cut2", "cut3", "cut4", "cut5", "cut6"})
                firstLines << text(rs.field(QString::fromLatin1(f)));
        }
        PageRow r;
        r.text2 = text(rs.field(QStringLiteral("text2")));
        r.group = text(rs.field(QStringLiteral("GROUP")));
        r.order = rs.field(QStringLiteral("ORDER")).toLongLong();
        // Blank texts are kept here, so each row has twelve entries in the same order and
        // eventPageLines can compare whole lists.
        for (const char* f : {"RECORD1", "RECORD2", "RECORD3", "RECORD4", "RECORD5", "RECORD6", "cut1",
                              "cut2", "cut3", "cut4", "cut5", "cut6"})
            r.references << text(rs.field(QString::fromLatin1(f)));
        if (text(rs.field(QStringLiteral("multiage"))).trimmed() == QLatin1String("1"))
            r.subGroup = text(rs.field(QStringLiteral("GROUP")));
        r.place = text(rs.field(QStringLiteral("PLACE")));
        r.name = text(rs.field(QStringLiteral("NAMEE")));
        r.age = text(rs.field(QStringLiteral("AGE")));
        r.team = text(rs.field(QStringLiteral("TEAM")));
        r.time = text(rs.field(QStringLiteral("TIME")));
        r.rec = text(rs.field(QStringLiteral("REC")));
        r.points = text(rs.field(QStringLiteral("POINTS")));
        for (int k = 1; k <= 66; ++k)
            r.splits[k] = text(rs.field(QStringLiteral("splits%1").arg(k)));
        rows << r;
    }
    const QStringList lines = eventPageLines(pageHeadingLines(meetName, m.MeetHead1, m.MeetHead2, evnum, event, firstLines),
                                             rows, s.Options.combosplits != 0);
    if (!writeLines1252(path, lines)) {
        // The reason is worked out only after the write has failed, by testing whether the
        // directory that would hold the file exists.
        const QString why = QFileInfo(QFileInfo(path).absolutePath()).isDir() ? QString::fromLatin1(pagemsg::CannotWrite)
                                                                               : QString::fromLatin1(pagemsg::NoFolder);
        MsgBox(QString::fromLatin1(pagemsg::NotWritten).arg(QDir::toNativeSeparators(path), why),
               vb::OKOnly + vb::Critical, QString::fromLatin1(pagemsg::Title));
        return false;
    }
    return true;
}
