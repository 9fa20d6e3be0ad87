/*
 * Checks the text-only results page at three depths: single result and split lines, the full list
 * of page lines, and the DOM a headless Chromium builds from the written file. PageRow values are
 * built by hand and go, with the lines of pageHeadingLines or with none, through eventPageLines;
 * the returned strings are compared to the character, so a moved column fails a test. Two tests
 * also pass the lines to writeLines1252 in a temporary folder, one to look at the bytes and one to
 * feed the browser. The tests share no state, only the helpers at the top.
 */
#include "results/eventresultspage.h"

#include <gtest/gtest.h>

#include "support/chromiumdom.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QTemporaryDir>

#include "platform/textfile.h"

// The event's web page: its lines composed without a database, and the page as a browser reads it.

namespace
{
// Fills the printed columns from left to right. The label, splits, group and order keep the
// defaults of PageRow, and a test that needs them sets them on the returned row. Mark and points
// default to null strings, which print as an empty column.
PageRow row(const QString& place, const QString& name, const QString& age, const QString& team, const QString& time,
            const QString& rec = QString(), const QString& points = QString())
{
    PageRow r;
    r.place = place;
    r.name = name;
    r.age = age;
    r.team = team;
    r.time = time;
    r.rec = rec;
    r.points = points;
    return r;
}

// The heading takes messages, records and cuts as one list, messages first. Two messages get 13
// null strings behind them, and a list already at 15 or more comes back unchanged.
QStringList blankRecordsAndCuts(const QStringList& messages)
{
    QStringList l = messages;
    while (l.size() < 15)
        l << QString();
    return l;
}
} // namespace

TEST(EventResultsPage, GoldenPageOfASmallEvent)
{
    PageRow first = row(QStringLiteral("1"), QStringLiteral("Anne Lee"), QStringLiteral("12"), QStringLiteral("Lakeside"),
                        QStringLiteral("1:02.34"), QStringLiteral("*"), QStringLiteral("9"));
    // The label is trimmed and indented by five blanks on a line of its own, directly above the
    // row that carries it.
    first.text2 = QStringLiteral("  FINALISTS ");
    const PageRow second = row(QStringLiteral("2"), QStringLiteral("Zoé Brun"), QStringLiteral("11"),
                               QStringLiteral("Riverside"), QStringLiteral(" 32.45"));
    // The empty third text still takes a line, the one of 15 blanks in the expected page. Of the
    // two messages the one of blanks alone gives no line, while the other keeps its two leading
    // blanks; the meet name, by contrast, is trimmed before its indent.
    const QStringList heading =
        pageHeadingLines(QStringLiteral(" Spring Open "), QStringLiteral("Hosted by Lakeside"), QString(),
                         QStringLiteral("12"), QStringLiteral("GIRLS 11-12 100 FREE"),
                         blankRecordsAndCuts({QStringLiteral("   "), QStringLiteral("  Warm-up at 8")}));
    const QStringList lines = eventPageLines(heading, {first, second}, false);
    const QStringList golden = {
        "<html>",
        "<body>",
        "<pre>",
        "          Spring Open",
        " ",
        "               Hosted by Lakeside",
        "               ",
        " ",
        "    EVENT  12  GIRLS 11-12 100 FREE",
        " ",
        "  Warm-up at 8",
        " ",
        "          NAME                AGE               TEAM                TIME       POINTS",
        " ",
        "     FINALISTS",
        "1   Anne Lee                    12 Lakeside                         1:02.34* 9",
        "2   Zoé Brun                    11 Riverside                          32.45  ",
        "</pre>",
        "</body>",
        "</html>",
    };
    EXPECT_EQ(lines, golden) << lines.join(QLatin1Char('\n')).toStdString();

    // Written whole in code page 1252 with CR LF, no head.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ev12f.htm"));
    ASSERT_TRUE(writeLines1252(path, lines));
    QFile f(path);
    // Opened without QIODevice::Text, so Qt does not turn CR LF into LF and the line ends below
    // are those on disk.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<html>\r\n<body>\r\n<pre>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</pre>\r\n</body>\r\n</html>\r\n"));
    // In code page 1252 the é is the single byte E9; UTF-8 would have written C3 A9 and the search
    // would fail.
    EXPECT_TRUE(bytes.contains("Zo\xE9 Brun"));
    EXPECT_FALSE(bytes.contains("<head>"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

TEST(EventResultsPage, HeadingWithoutMessagesRecordsOrCuts)
{
    const QStringList l = pageHeadingLines(QStringLiteral("Spring Open"), QString(), QString(), QStringLiteral("12"),
                                           QStringLiteral("GIRLS"), blankRecordsAndCuts({}));
    // One line fewer than the 14 heading lines of the golden page, which has one message that is
    // not blank.
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[6], QString(15, QLatin1Char(' ')));
    EXPECT_EQ(l[9], QStringLiteral(" "));
    EXPECT_EQ(l[10], QStringLiteral(" ")) << "line 10's blank is followed by line 12's";
}

// The columns are place 4, name 25, age 5 right-aligned, one blank, team 30, time 10 right-aligned
// and mark 2, together 77, and then the points at their own length. Name and team lose their end
// when too long, the time loses its start.
TEST(EventResultsPage, ResultLineColumns)
{
    struct Case {
        const char* what;
        PageRow r;
        QString line;
    } cases[] = {
        {"a 28-character name shows 25",
         row("1", "Maximiliana Quartermaine-Wol", "12", "Lakeside", "30.00"),
         "1   Maximiliana Quartermaine-   12 " + QStringLiteral("Lakeside").leftJustified(30) + "     30.00  "},
        {"a 35-character team shows 30",
         row("3", "Ann", "9", "Northwestern Aquatic Club Associate", "30.00"),
         "3   " + QStringLiteral("Ann").leftJustified(25) + "    9 Northwestern Aquatic Club Asso     30.00  "},
        {"age with a trailing blank is right-aligned",
         row("10", "Ann", "12 ", "T", "30.00", "*a", "12.5"),
         "10  " + QStringLiteral("Ann").leftJustified(25) + "   12 " + QStringLiteral("T").leftJustified(30) +
             "     30.00*a12.5"},
        {"a 12-character time keeps its last 10", row("", "Ann", "", "T", "123456789012"),
         "    " + QStringLiteral("Ann").leftJustified(25) + "      " + QStringLiteral("T").leftJustified(30) +
             "3456789012  "},
        {"the team A&B is escaped after its width", row("1", "Ann", "12", "A&B", "DQ"),
         "1   " + QStringLiteral("Ann").leftJustified(25) + "   12 A&amp;B" + QString(27, QLatin1Char(' ')) +
             "        DQ  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultLine(c.r), c.line) << c.what;
    // A row without place, age, mark and points ends after column 77.
    EXPECT_EQ(resultLine(row("", "Ann", "", "T", "30.00")).size(), 77);
}

TEST(EventResultsPage, SplitLines)
{
    const auto splits = [](const QList<int>& present) {
        // Slot k holds split k, so 67 slots reach split 66 and slot 0 stays empty.
        QVector<QString> s(67);
        for (int k : present)
            s[k] = QStringLiteral("1:05.23");
        return s;
    };
    QList<int> all;
    for (int k = 1; k <= 66; ++k)
        all << k;
    // A present split takes 10 characters, and its number fixes its line: 1 to 8 on the first, 9
    // to 16 on the second. Splits 1, 2, 3 and 9 therefore give widths 30 and 10, and 66 splits
    // give eight lines of 80 and one of 20. A line without any split is left out.
    struct Case {
        const char* what;
        QList<int> present;
        QList<int> widths;
    } cases[] = {
        {"1-3 and 9", {1, 2, 3, 9}, {30, 10}},
        {"all 66", all, {80, 80, 80, 80, 80, 80, 80, 80, 20}},
        {"only 65 and 66", {65, 66}, {20}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        QList<int> widths;
        for (const QString& l : splitLines(splits(c.present)))
            widths << int(l.size());
        EXPECT_EQ(widths, c.widths) << c.what;
    }
    PageRow r = row("1", "Ann", "12", "T", "30.00");
    r.splits = splits({1, 2});
    // Four lines are the result line and the three closing tags; the fifth below is the one split
    // line.
    EXPECT_EQ(eventPageLines({}, {r}, false).size(), 4) << "\"No Splits\": no split line";
    EXPECT_EQ(eventPageLines({}, {r}, true).size(), 5);
}

TEST(EventResultsPage, DataTextsStayTextInABrowser)
{
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    const QString chromium = chromiumPath();
    // The text is 31 characters long, one more than the team column, so the cut drops just its
    // last bracket. That lets the counts below tell the team from the three places that show the
    // text whole.
    const QString evil = QStringLiteral("<script>alert(1)</script></pre>");
    PageRow r = row("1", "Ann", "12", evil, "30.00");
    r.text2 = evil;
    const QStringList lines =
        eventPageLines(pageHeadingLines(evil, QString(), QString(), QStringLiteral("1"), QStringLiteral("GIRLS"),
                                        blankRecordsAndCuts({evil})),
                       {r}, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ev1f.htm"));
    ASSERT_TRUE(writeLines1252(path, lines));
    // The dump is the document after parsing, written out as markup again. Text comes back with
    // its brackets as entities, so a literal script tag in it would mean that the browser had made
    // an element of the data.
    QProcess p;
    p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--dump-dom"), QStringLiteral("file://") + path});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString dom = QString::fromUtf8(p.readAllStandardOutput());
    ASSERT_FALSE(dom.isEmpty()) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(dom.contains(QStringLiteral("<script>"))) << dom.toStdString();
    EXPECT_EQ(dom.count(QStringLiteral("<pre>")), 1);
    EXPECT_EQ(dom.count(QStringLiteral("</pre>")), 1);
    // The meet name, the message and the heading whole; the team cut to its 30 characters first.
    EXPECT_EQ(dom.count(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;&lt;/pre&gt;")), 3) << dom.toStdString();
    EXPECT_EQ(dom.count(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;&lt;/pre ")), 1) << dom.toStdString();
    // Every line sits in the one pre element.
    const qsizetype start = dom.indexOf(QStringLiteral("<pre>"));
    const qsizetype end = dom.indexOf(QStringLiteral("</pre>"));
    EXPECT_GT(dom.indexOf(QStringLiteral("EVENT  1  GIRLS")), start);
    EXPECT_LT(dom.lastIndexOf(QStringLiteral("30.00")), end);
}

// Each group of rows is headed by its label where it starts, as on paper: the sexes of a mixed event,
// masters age groups, the classes of an A-B meet; a group of the same label under a new number
// (a new class) is headed again.
TEST(EventResultsPage, EachGroupIsHeadedByItsLabel)
{
    // The label comes from group, the boundary between groups from group and order together.
    const auto grouped = [](const QString& place, const QString& name, const QString& group, qint64 order) {
        PageRow r =
            row(place, name, QStringLiteral("10"), QStringLiteral("Lakeside"), QStringLiteral("30.00"));
        r.group = group;
        r.order = order;
        return r;
    };
    // Reduces a page to what matters here: a line indented by five blanks that is not blank counts
    // as a label, and a line with the team name is cut to place and name, such as "1 Fia". The
    // closing tags match neither and drop out.
    const auto labels = [](const QStringList& lines) {
        QStringList out;
        for (const QString& l : lines) {
            if (l.startsWith(QStringLiteral("     ")) && !l.trimmed().isEmpty())
                out << l.trimmed();
            else if (l.contains(QStringLiteral("Lakeside")))
                out << l.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2).join(QLatin1Char(' '));
        }
        return out;
    };
    EXPECT_EQ(labels(eventPageLines({},
                                    {grouped("1", "Fia", "GIRLS", 0), grouped("2", "Flo", "GIRLS", 0),
                                     grouped("1", "Max", "BOYS", 1), grouped("2", "Mo", "BOYS", 1)},
                                    false)),
              (QStringList{"GIRLS", "1 Fia", "2 Flo", "BOYS", "1 Max", "2 Mo"}));
    EXPECT_EQ(labels(eventPageLines({},
                                    {grouped("1", "Wanda", "Women 25-29", 1),
                                     grouped("1", "Wendy", "Women 30-34", 2),
                                     grouped("2", "Wilma", "Women 30-34", 2)},
                                    false)),
              (QStringList{"Women 25-29", "1 Wanda", "Women 30-34", "1 Wendy", "2 Wilma"}));
    // Dot and Eve share a label but have orders 1 and 2, so the label is printed a second time
    // between them.
    EXPECT_EQ(
        labels(eventPageLines({},
                              {grouped("3", "Cat", "A DIVISION", 0), grouped("1", "Dot", "B DIVISION", 1),
                               grouped("1", "Eve", "B DIVISION", 2)},
                              false)),
        (QStringList{"A DIVISION", "3 Cat", "B DIVISION", "1 Dot", "B DIVISION", "1 Eve"}));
}
