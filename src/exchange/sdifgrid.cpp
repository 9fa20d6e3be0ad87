/*
 * Turns the records of an SDIF file into a fixed-pitch entry grid and prints it. printSdifGrid
 * reads the file, and buildSdifGrid checks the first record and hands each C1 team record to
 * GridBuilder, which makes up to four grids: girls and boys, each for events 1 to 22 and 23 to 42.
 * A grid collects its team's D0 and E0 records under sort keys, then fills a page buffer that
 * printPage empties into the output lines. Those lines go through the scratch table hstable7 to
 * the report. Headings, cells and counts share the same character positions, so these must change
 * together.
 */
#include "exchange/sdifgrid.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "exchange/sdifreader.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QFile>

#include <algorithm>

namespace
{
constexpr int kLineWidth = 130;

// Indexed by half and column. A caption is exactly 7 characters, the room between two bars;
// another length would push the rest of the heading line off the grid. The nullptr fills the
// eleventh place of the second half and is not read, because columnsOf gives 10 there.
const char* const kCaptions[2][11] = {
    {"1 M Div", "400 M.R", "200 FR ", "400 IM ", "50 FR  ", "100 FLY", "100 BCK", "500 FR ", "50 BRST", "200BRST",
     "200 F.R"},
    {"200 M.R", "1650 FR", "200 IM ", "100 FR ", "50 FLY ", "200 FLY", "100BRST", "50 BCK ", "200 BCK", "400 F.R",
     nullptr}};

// Girls' and boys' events alternate, so one column serves two events: 1 to 22 make 11 columns, 23
// to 42 make 10.
int columnsOf(int half)
{
    return half == 0 ? 11 : 10;
}

// 0-based index of the 1-based character position p.
void put(QString& line, int position, const QString& text)
{
    const int at = position - 1;
    // Padding comes first so that the replace overwrites characters in place and shifts nothing to
    // its right.
    if (line.size() < at + text.size())
        line = line.leftJustified(at + text.size(), QLatin1Char(' '));
    line.replace(at, text.size(), text);
}

QString barLine()
{
    QString l(kLineWidth, QLatin1Char(' '));
    return l;
}

// Bars stand 8 apart from position 26. The extra one closes the last event column, at 114 with 11
// columns and 106 with 10, and the row's total follows it.
QString withBars(QString l, int columns)
{
    for (int c = 1; c <= columns + 1; ++c)
        put(l, 18 + 8 * c, QStringLiteral("|"));
    return l;
}

struct Key {
    QString text; // 26 characters of sort text
    int record = 0;
};

class GridBuilder
{
public:
    // The records and the output vector are held by reference, so both must outlive the builder.
    GridBuilder(const std::vector<SdifRecord>& records, const QString& heading, int linesPerPage,
                std::vector<SdifGridLine>& out)
        : m_records(records), m_heading(heading), m_linesPerPage(linesPerPage), m_out(out)
    {
    }

    // Page numbers run on through a team's grids and start at 1 again for the next team. A grid
    // without entries prints nothing and uses no number.
    void team(int teamRecord, const QString& teamName)
    {
        m_page = 1;
        for (const char* sex : {"F", "M"}) {
            for (int half = 0; half < 2; ++half)
                grid(teamRecord, teamName, QString::fromLatin1(sex), half);
        }
    }

private:
    void grid(int teamRecord, const QString& teamName, const QString& sex, int half)
    {
        std::vector<Key> keys;
        // A team owns the records between its C1 and the next C1 or Z0, so membership rests on
        // file order alone.
        for (size_t i = size_t(teamRecord) + 1; i < m_records.size(); ++i) {
            const SdifRecord& r = m_records[i];
            if (r.is("C1") || r.is("Z0"))
                break;
            // Position 66 picks the grid. The import preview lists the same position as the
            // swimmer's sex and takes the event's sex from 67.
            if (r.is("D0") && r.field(66, 66) == sex) {
                const QString name = r.field(12, 39).trimmed();
                const int comma = name.indexOf(QLatin1Char(','));
                // The leading blank sorts swimmers ahead of relays, whose keys begin with a tilde.
                // With a comma in the name, 20 characters of last name and 4 of first name follow
                // the sex.
                QString key = QLatin1Char(' ') + sex;
                if (comma < 0)
                    key += name.leftJustified(24, QLatin1Char(' '), true);
                else
                    key += name.left(comma).leftJustified(20, QLatin1Char(' '), true) +
                           name.mid(comma + 1).trimmed().left(4).leftJustified(4, QLatin1Char(' '));
                keys.push_back({key, int(i)});
            } else if (r.is("E0") && r.field(21, 21) == sex) {
                keys.push_back({QLatin1Char('~') + sex + r.field(12, 12) +
                                    teamName.leftJustified(23, QLatin1Char(' '), true),
                                int(i)});
            }
        }
        if (keys.empty())
            return;
        // 25 of the 26 characters are compared, so three letters of a first name after the comma
        // count. The stable sort leaves entries with equal keys in file order.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return a.text.left(25).toUpper() < b.text.left(25).toUpper();
        });
        const int columns = columnsOf(half);
        // Place 0 stays unused so that the counts share the 1-based column numbers. They add up
        // over all pages of this grid.
        m_counts.assign(size_t(columns) + 1, 0);
        int rows = 0;
        int swimmers = 0;
        QString currentName;
        QString current;
        int currentRow = -1; // index in m_lines of the current row
        int times = 0;
        startPage(teamName, sex, half);
        for (size_t k = 0; k < keys.size(); ++k) {
            const SdifRecord& r = m_records[size_t(keys[k].record)];
            const bool relay = r.is("E0");
            const QString who = relay ? r.field(12, 18) : r.field(12, 39);
            if (currentRow < 0 || who != currentName || relay != current.startsWith(QLatin1Char('R'))) {
                // A row takes two lines, its rule and its text, which stay on one page. With 52
                // lines and 7 heading lines, 22 rows bring the page to 51 and the 23rd opens a new
                // one. currentRow is set again right after the break, so it never points into the
                // cleared buffer.
                if (m_lines.size() + 2 > size_t(m_linesPerPage)) {
                    printPage(false);
                    startPage(teamName, sex, half);
                }
                currentName = who;
                current = relay ? QStringLiteral("R") : QStringLiteral("I");
                ++rows;
                if (!relay)
                    ++swimmers;
                m_lines.push_back({withBars(barLine().fill(QLatin1Char('-')), columns), false, false});
                QString line = withBars(barLine(), columns);
                const QString label = relay ? (r.field(12, 12) + QLatin1Char(' ') + teamName.trimmed()).left(15)
                                            : r.field(12, 39).trimmed().left(15);
                put(line, 6, QString::number(rows).leftJustified(3, QLatin1Char(' ')) + current + QLatin1Char(' ') +
                                 label);
                m_lines.push_back({line, false, false});
                currentRow = int(m_lines.size()) - 1;
                times = 0;
            }
            const int event = int(Val(relay ? r.field(27, 30) : r.field(73, 76)));
            const int first = half == 0 ? 1 : 23;
            const int last = half == 0 ? 22 : 42;
            // The row exists by now, so a swimmer entered only in the other half still gets a row
            // here and counts in TEAM SIZE.
            if (event < first || event > last)
                continue;
            // Integer division puts a girls' event and the boys' event after it in one column:
            // with first 23, events 25 and 26 both give column 2.
            const int column = (event - first) / 2 + 1;
            const QString seed = relay ? r.field(46, 53) : r.field(89, 96);
            QString cell;
            if (!seed.contains(QLatin1Char('.'))) {
                cell = seed.trimmed() + QStringLiteral("   ");
            } else {
                // The field is 8 wide and the cell 7, so the first character drops. If the cell
                // then starts with a blank, its second character is cleared too: "  :25.34"
                // becomes " :25.34" and then "  25.34", with no stray colon.
                cell = seed.right(7);
                if (cell.startsWith(QLatin1Char(' ')))
                    cell[1] = QLatin1Char(' ');
            }
            QString& line = m_lines[size_t(currentRow)].text;
            put(line, 19 + 8 * column, cell.left(7));
            ++times;
            // Written again after each entry, so the last write leaves the row's total. Entries
            // without a time, such as NT, count here as well.
            put(line, 19 + 8 * (columns + 1), QStringLiteral(" %1").arg(times).leftJustified(6, QLatin1Char(' ')));
        }
        m_lines.push_back({withBars(barLine().fill(QLatin1Char('-')), columns), false, false});
        printPage(true, swimmers, columns);
    }

    void startPage(const QString& teamName, const QString& sex, int half)
    {
        const int columns = columnsOf(half);
        m_lines.clear();
        m_lines.push_back({QString(), true, false});
        m_lines.push_back({QString(), true, false});
        m_lines.push_back({QString(5, QLatin1Char(' ')) + m_heading.leftJustified(100, QLatin1Char(' '), true) +
                               QStringLiteral("Page ") + QString::number(m_page),
                           true, false});
        const QString rule = withBars(barLine().fill(QLatin1Char('-')), columns);
        m_lines.push_back({rule, true, false});
        QString captions = QString(5, QLatin1Char(' ')) + teamName.leftJustified(20, QLatin1Char(' '), true) +
                           QLatin1Char('|');
        QString numbers = QString(5, QLatin1Char(' ')) +
                          QString::fromLatin1(sex == QLatin1String("F") ? "GIRLS        Ev#->" : "BOYS         Ev#->")
                              .leftJustified(20, QLatin1Char(' ')) +
                          QLatin1Char('|');
        for (int c = 0; c < columns; ++c) {
            captions += QString::fromLatin1(kCaptions[half][c]) + QLatin1Char('|');
            // Column index 2 of the first half is event 5 for girls and 6 for boys. The number
            // cell is 3 + 4 or 2 + 5 characters, again 7.
            const int girls = (half == 0 ? 1 : 23) + 2 * c;
            const int event = sex == QLatin1String("F") ? girls : girls + 1;
            numbers += (half == 0 ? QStringLiteral("   ") : QStringLiteral("  ")) +
                       QString::number(event).leftJustified(half == 0 ? 4 : 5, QLatin1Char(' ')) + QLatin1Char('|');
        }
        captions += QStringLiteral(" TOTAL");
        m_lines.push_back({captions, true, false});
        m_lines.push_back({rule, true, false});
        m_lines.push_back({numbers, true, false});
    }

    // At a page break inside a grid no size line is added; the counts gathered so far wait in
    // m_counts for the grid's last page.
    void printPage(bool lastOfGrid, int swimmers = 0, int columns = 0)
    {
        // Cells holding a time (a point and a digit) or NT count in their column.
        for (size_t i = 7; i < m_lines.size(); ++i) {
            const QString& l = m_lines[i].text;
            for (int c = 1; c < int(m_counts.size()); ++c) {
                // mid counts from 0, so 18 + 8 * c is the place that put fills as 19 + 8 * c.
                const QString cell = l.mid(18 + 8 * c, 7);
                const int dot = cell.indexOf(QLatin1Char('.'));
                if ((dot >= 0 && dot + 1 < cell.size() && cell.at(dot + 1).isDigit()) ||
                    cell.contains(QLatin1String("NT")))
                    ++m_counts[size_t(c)];
            }
        }
        if (lastOfGrid) {
            QString size = QString(5, QLatin1Char(' ')) +
                           (QStringLiteral("  TEAM SIZE = ") + QString::number(swimmers)).leftJustified(20, QLatin1Char(' '));
            size = withBars(size.leftJustified(kLineWidth, QLatin1Char(' ')), columns);
            for (int c = 1; c <= columns; ++c)
                put(size, 19 + 8 * c, QString::number(m_counts[size_t(c)]).rightJustified(4, QLatin1Char(' ')));
            m_lines.push_back({size, true, false});
            m_lines.push_back({withBars(barLine().fill(QLatin1Char('-')), columns), false, false});
        }
        for (size_t i = 0; i < m_lines.size(); ++i) {
            SdifGridLine l = m_lines[i];
            // These are the 7 heading lines and the rule above the first row.
            if (i < 8)
                l.bold = true;
            l.newPageAfter = i + 1 == m_lines.size();
            while (l.text.endsWith(QLatin1Char(' ')))
                l.text.chop(1);
            m_out.push_back(l);
        }
        m_lines.clear();
        ++m_page;
    }

    const std::vector<SdifRecord>& m_records;
    QString m_heading;
    int m_linesPerPage;
    std::vector<SdifGridLine>& m_out;
    std::vector<SdifGridLine> m_lines;
    std::vector<int> m_counts;
    int m_page = 1;
};
} // namespace

bool buildSdifGrid(const QByteArray& bytes, const QString& meetName, const QString& meetDate, int linesPerPage,
                   std::vector<SdifGridLine>& lines)
{
    lines.clear();
    const SdifLines read = readSdifLines(bytes);
    // The A0 must also carry line number 1, so one that first turns up further down is refused.
    if (read.records.empty() || read.records.front().line != 1 || !read.records.front().is("A0"))
        return false;
    GridBuilder builder(read.records, meetName + QStringLiteral(",  ") + meetDate, linesPerPage, lines);
    for (size_t i = 0; i < read.records.size(); ++i) {
        const SdifRecord& r = read.records[i];
        if (r.is("Z0"))
            break;
        if (r.is("C1"))
            builder.team(int(i), r.field(18, 47));
    }
    // A file with a proper A0 but no C1 also gives true, with no lines.
    return true;
}

void printSdifGrid(const QString& path)
{
    QByteArray bytes;
    QFile f(path);
    // A file that cannot be opened leaves bytes empty and goes on to the format check.
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    std::vector<SdifGridLine> lines;
    {
        BusyPointer busy;
        if (!buildSdifGrid(bytes, setupValue(SetupMeetName), setupValue(SetupMeetDate), SdifGridLinesPerPage,
                           lines)) {
            MsgBox(QString::fromLatin1(sdifgridmsg::NotProper), vb::OKOnly);
            return;
        }
    }
    MeetState& st = meetState();
    try {
        Database& report = st.ReportDatabase ? *st.ReportDatabase : meetDatabase();
        // The block can run again when the database is busy, so the delete and the counter are
        // inside it: each try starts from an empty table and order 1.
        retryWhenBusy([&] {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable7"));
            Statement ins = report.prepare(
                QStringLiteral("INSERT INTO hstable7 (\"ORDER\", cut1, text1, IR, NEWPAGE) VALUES (?, ?, ?, ?, ?)"));
            int order = 0;
            // Text is split at character 100 over two columns. The lines are at most 130 wide, so
            // 40 characters hold the rest.
            for (const SdifGridLine& l : lines)
                ins.execute({++order, l.text.left(100), l.text.mid(100, 40), l.bold ? QStringLiteral("B") : QStringLiteral("N"),
                             l.newPageAfter ? QStringLiteral("Y") : QStringLiteral("N")});
            t.commit();
        });
        SetReportHeader();
    } catch (const DbError& e) {
        reportNotSaved(QString::fromLatin1(sdifgridmsg::NotPrinted), e);
        return;
    }
    const QString file = QString::fromLatin1(sdifgridmsg::Template) + QStringLiteral(".rpt");
    PrintReport(st.ReportFolder.isEmpty() ? file : st.ReportFolder + QLatin1Char('/') + file, 98, 0);
}
