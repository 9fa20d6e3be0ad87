/*
 * Parses report templates from JSON, lays them out over rows held in memory and compares the
 * resulting pages by text and position. A test goes through parse, then MemoryRowSource::setTable,
 * then layout, and reads the ReportPageModel as joined lines or as \"text@x,y\" from placed.
 * Positions are in points from the top-left corner of the paper, so most expected numbers can be
 * worked out from the template's heights, margins and columns. The later tests load built-in
 * templates, files in the program folder that replace them, and the examples in the template
 * guide.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/qtprint.h"

#include "platform/report/reportlayout.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"
#include "support/programfoldertest.h"
#include "support/testpaths.h"

namespace
{

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a fault the
// caller gets the template as far as it was filled.
ReportTemplate parse(const char* json)
{
    ReportTemplate t;
    QString error;
    EXPECT_TRUE(parseReportTemplate(QByteArray(json), QStringLiteral("test"), t, error))
        << error.toStdString();
    return t;
}

// A failed layout is reported here and yields a model without pages.
ReportPageModel layout(const ReportTemplate& t, MemoryRowSource& rows, ReportLayoutOptions options = {})
{
    QString error;
    auto model = layoutReport(t, rows, options, error);
    EXPECT_TRUE(model.has_value()) << error.toStdString();
    return model.value_or(ReportPageModel());
}

// Texts of a page with their top-left corners, "text@x,y".
QStringList placed(const ReportPage& page)
{
    // Keeps the order of page.texts, so a comparison of whole lists also checks the order in which
    // the items were laid out. Whole numbers print without decimals: 10, but 419.5.
    QStringList out;
    for (const PageText& t : page.texts)
        out << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.rect.x()).arg(t.rect.y());
    return out;
}

// Calls row with 1 to n, not from 0.
QVector<QVariantList> numbered(int n, const std::function<QVariantList(int)>& row)
{
    QVector<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append(row(i));
    return rows;
}

// A page 200 x 100 points without margins: ten 10-point lines per column.
const char* SmallPage = R"("page": { "size": [200, 100], "margins": 0 })";

} // namespace

TEST(ReportEngine, PageBreaksByFlagAfterTheRowAndAtAGroupChange)
{
    // %1 takes the page section of SmallPage. \"NEWPAGE=Y\" and \"BREAK=Y\" are conditions on
    // fields of the current row, so the data decide where pages end.
    const QString json = QStringLiteral(R"({
        "data": { "table": "t", "sort": ["GRP", "N numeric"] }, %1,
        "groups": [ { "key": "GRP", "header": { "height": 10, "newPageBefore": "NEWPAGE=Y",
                      "items": [ { "text": "Group {GRP}" } ] } } ],
        "detail": { "height": 10, "newPageAfter": "BREAK=Y", "items": [ { "field": "N" } ] } })")
                             .arg(QLatin1String(SmallPage));
    const ReportTemplate t = parse(json.toUtf8().constData());
    MemoryRowSource src;
    // Group A: rows 1-3, a break flagged after row 2. Group B asks for a new page, C does not.
    src.setTable(
        QStringLiteral("t"),
        {QStringLiteral("GRP"), QStringLiteral("N"), QStringLiteral("NEWPAGE"), QStringLiteral("BREAK")},
        {{"C", "7", "N", ""},
         {"A", "1", "Y", ""},
         {"A", "2", "Y", "Y"},
         {"A", "3", "Y", ""},
         {"B", "5", "Y", ""},
         {"B", "4", "Y", ""},
         {"C", "6", "N", "Y"}});
    // After sorting, the rows run A1 A2 A3, B4 B5, C6 C7, although they are stored in another
    // order.
    const ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 4);
    // Group A asks for a new page too, but as nothing is printed yet no blank page comes before
    // it. The flag on row 2 ends the page after that row.
    EXPECT_EQ(m.pages[0].lines(), QStringList({"Group A", "1", "2"}));
    // A break within a group does not print the group's header again.
    EXPECT_EQ(m.pages[1].lines(), QStringList({"3"}));
    EXPECT_EQ(m.pages[2].lines(), QStringList({"Group B", "4", "5", "Group C", "6"}));
    // The break after row 6 opens a page for row 7; a flag on the last row leaves no blank page.
    EXPECT_EQ(m.pages[3].lines(), QStringList({"7"}));
}

// The report header prints on the first group's page, though that group starts a new page; a header
// that asks for a page of its own (a cover) keeps it.
TEST(ReportEngine, TheReportHeaderStandsOnTheFirstGroupsPage)
{
    // The template is the same in both rounds but for the cover's \"newPageAfter\", given here as
    // a plain true in place of a condition.
    for (const bool cover : {false, true}) {
        const QString json = QStringLiteral(R"({
            "data": { "table": "t", "sort": "GRP" }, %1,
            "reportHeader": { "height": 10, %2 "items": [ { "text": "Title" } ] },
            "groups": [ { "key": "GRP", "header": { "height": 10, "newPageBefore": "NEWPAGE=Y",
                          "items": [ { "text": "Group {GRP}" } ] } } ],
            "detail": { "height": 10, "items": [ { "field": "N" } ] } })")
                                 .arg(QLatin1String(SmallPage),
                                      cover ? QLatin1String(R"("newPageAfter": true,)") : QLatin1String(""));
        const ReportTemplate t = parse(json.toUtf8().constData());
        MemoryRowSource src;
        src.setTable(QStringLiteral("t"),
                     {QStringLiteral("GRP"), QStringLiteral("N"), QStringLiteral("NEWPAGE")},
                     {{"A", "1", "Y"}, {"B", "2", "Y"}});
        // With a cover, the break after the title and the one group A asks for fall together:
        // three pages, with no blank one between. Without it, group A stays under the title, and
        // only group B starts a new page.
        const ReportPageModel m = layout(t, src);
        QVector<QStringList> pages;
        for (const ReportPage& p : m.pages)
            pages << p.lines();
        if (cover)
            EXPECT_EQ(pages, QVector<QStringList>({{"Title"}, {"Group A", "1"}, {"Group B", "2"}}));
        else
            EXPECT_EQ(pages, QVector<QStringList>({{"Title", "Group A", "1"}, {"Group B", "2"}}));
    }
}

TEST(ReportEngine, SnakingColumnsFillDownThenAcross)
{
    // The margins take 10 points at each side, which leaves 180. Less two gaps of 6, that is 168,
    // or 56 for each of the three columns.
    const ReportTemplate t = parse(R"({
        "data": { "table": "t", "sort": "N numeric" },
        "page": { "size": [200, 100], "margins": [10, 0, 10, 0], "columns": 3, "columnGap": 6 },
        "pageHeader": { "height": 20, "items": [ { "text": "Head {page}/{pages}" } ] },
        "detail": { "height": 10, "items": [ { "field": "N" } ] } })");
    MemoryRowSource src;
    // Numbers as text: a numeric sort puts 10 after 9.
    src.setTable(QStringLiteral("t"), {QStringLiteral("N")},
                 numbered(25, [](int i) { return QVariantList{QString::number(26 - i)}; }));
    const ReportPageModel m = layout(t, src);
    // 8 lines a column under the 20-point header, 3 columns of 56 points: 24 on the first page.
    ASSERT_EQ(m.pages.size(), 2);
    // A column and its gap make 62 points, so the columns start at x = 10, 72 and 134. Under the
    // header the lines run from y = 20 to y = 90.
    const QStringList first = placed(m.pages[0]);
    EXPECT_TRUE(first.contains("Head 1/2@10,0"));
    EXPECT_TRUE(first.contains("1@10,20"));
    EXPECT_TRUE(first.contains("8@10,90"));
    // Row 9 does not fit below row 8 and goes to the top of the second column, not to a new page.
    EXPECT_TRUE(first.contains("9@72,20"));
    EXPECT_TRUE(first.contains("10@72,30"));
    EXPECT_TRUE(first.contains("17@134,20"));
    EXPECT_TRUE(first.contains("24@134,90"));
    // Row 25 starts the first column of the next page, under a header printed anew with its own
    // page number. The total of 2 stands on the first page too, though it is known only after the
    // last row.
    EXPECT_EQ(placed(m.pages[1]), QStringList({"Head 2/2@10,0", "25@10,20"}));
}

// The page count fills the places the template gives it; a value that happens to hold the
// character standing in for it meanwhile prints as it is.
TEST(ReportEngine, PageCountFillsOnlyTheTemplatesPlaces)
{
    // The raw string needs a delimiter of its own, because the template contains a closing
    // parenthesis followed by a quote, which would end a plain one.
    const ReportTemplate t = parse(R"json({
        "data": { "table": "t" },
        "page": { "size": [200, 100], "margins": 0 },
        "pageFooter": { "height": 10, "items": [ { "text": "{page} of {pages}" } ] },
        "detail": { "height": 10, "items": [ { "field": "N" }, { "x": 100, "text": "({N}/{pages})" } ] } })json");
    MemoryRowSource src;
    // U+E000 is a private-use character. If values were searched for it when the count is filled
    // in, this one would come out as \"a1b\".
    const QString odd = QStringLiteral("a") + QChar(0xE000) + QStringLiteral("b");
    src.setTable(QStringLiteral("t"), {QStringLiteral("N")}, {{odd}});
    const ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 1);
    // lines() joins texts at the same height with a space, so the two detail items make one line;
    // the footer follows as a line of its own.
    EXPECT_EQ(m.pages[0].lines(), QStringList({odd + QStringLiteral(" (") + odd + QStringLiteral("/1)"), "1 of 1"}));
}

// Sorting and group breaks as SQL orders: Null first (a Null text too, unlike an empty one),
// texts without regard to case with ties in stored order, numbers of any kind and numbers in text by
// value (a text without one counts 0), and a group that changes only where its key does, in the same
// way.
TEST(ReportEngine, SortsAndBreaksOnValuesOfEveryKind)
{
    // The page is 400 points high, so the 11 lines of 10 points fit on one page, and pages[0]
    // holds the whole result.
    const ReportTemplate byText = parse(R"({
        "data": { "table": "t", "sort": "K" },
        "page": { "size": [200, 400], "margins": 0 },
        "groups": [ { "key": "K", "header": { "height": 10, "items": [ { "text": "[{K}]" } ] } } ],
        "detail": { "height": 10, "items": [ { "x": 20, "field": "N" } ] } })");
    MemoryRowSource src;
    // A QVariant of type QString that holds no value: it is null, unlike the variant of an empty
    // string in the same table.
    const QVariant nullText(QMetaType::fromType<QString>());
    src.setTable(QStringLiteral("t"), {QStringLiteral("K"), QStringLiteral("N")},
                 {{QStringLiteral("b"), "1"}, {nullText, "2"}, {QString(""), "3"}, {QStringLiteral("B"), "4"},
                  {QVariant(), "5"}, {QStringLiteral("a"), "6"}, {QStringLiteral("b"), "7"}});
    // Rows 2 and 5 are the two kinds of Null and share a group. Row 3 is an empty text and opens a
    // group of its own, though both headings print \"[]\". Then b, B and b form one group, headed
    // by the spelling of its first row, with rows 1, 4 and 7 in stored order.
    EXPECT_EQ(layout(byText, src).pages[0].lines(),
              QStringList({"[]", "2", "5", "[]", "3", "[a]", "6", "[b]", "1", "4", "7"}));

    const ReportTemplate byNumber = parse(R"({
        "data": { "table": "t", "sort": "K numeric" },
        "page": { "size": [200, 400], "margins": 0 },
        "groups": [ { "key": "K", "header": { "height": 10, "items": [ { "text": "[{K}]" } ] } } ],
        "detail": { "height": 10, "items": [ { "x": 20, "field": "N" } ] } })");
    src.setTable(QStringLiteral("t"), {QStringLiteral("K"), QStringLiteral("N")},
                 {{QStringLiteral("10"), "1"}, {qlonglong(9), "2"}, {2.5, "3"}, {QStringLiteral("9"), "4"},
                  {int(3), "5"}, {QStringLiteral("x"), "6"}, {qlonglong(10), "7"}});
    // The text x counts as 0 and sorts first, but its heading still shows x. The number 9 and the
    // text \"9\" are equal and share a group, as do \"10\" and 10; within each, the stored order
    // decides.
    EXPECT_EQ(layout(byNumber, src).pages[0].lines(),
              QStringList({"[x]", "6", "[2.5]", "3", "[3]", "5", "[9]", "2", "4", "[10]", "1", "7"}));
}

TEST(ReportEngine, KeepTogetherBlockMovesToTheNextColumnOrPage)
{
    // keepWithNext names a field, and its value tells how many detail lines must stand in the same
    // column as the header. A column holds ten lines of 10 points.
    const char* json = R"({
        "data": { "table": "t" },
        "page": { "size": [200, 100], "margins": 0, "columns": 2, "columnGap": 0 },
        "groups": [ { "key": "G", "header": { "height": 10, "keepWithNext": "NEXT", "items": [ { "text": "H{G}" } ] } } ],
        "detail": { "height": 10, "items": [ { "field": "N" } ] } })";
    const ReportTemplate t = parse(json);
    // Builds first rows of group a and second rows of group b, with the same NEXT in every row.
    auto rows = [](int first, int second, int next) {
        QVector<QVariantList> r;
        for (int i = 0; i < first; ++i)
            r.append({"a", QString("a%1").arg(i), next});
        for (int i = 0; i < second; ++i)
            r.append({"b", QString("b%1").arg(i), next});
        return r;
    };
    const QStringList fields{QStringLiteral("G"), QStringLiteral("N"), QStringLiteral("NEXT")};

    // Group a takes header + 6 lines; group b's header with 3 lines kept needs 4 of the 3 left.
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"), fields, rows(6, 5, 3));
    ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 1);
    // Group a fills y = 0 to 70 and leaves 30 points. The header with three lines needs 40, so the
    // block goes to the second column, which starts at x = 100.
    EXPECT_TRUE(placed(m.pages[0]).contains("Hb@100,0"));
    EXPECT_TRUE(placed(m.pages[0]).contains("b0@100,10"));

    // Without NEXT the header stays at the foot of the first column.
    src.setTable(QStringLiteral("t"), fields, rows(6, 5, 0));
    m = layout(t, src);
    // With 0 lines to keep, the header needs only its own 10 points and prints at y = 70, right
    // after the seven lines of group a.
    EXPECT_TRUE(placed(m.pages[0]).contains("Hb@0,70"));

    // In the last column the block moves to the next page.
    src.setTable(QStringLiteral("t"), fields, rows(16, 4, 3));
    // Group a now takes 17 lines, ten in the first column and seven in the second. Again three are
    // left for a block of four, but there is no third column.
    m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 2);
    EXPECT_EQ(m.pages[1].lines().first(), QStringLiteral("Hb"));
    EXPECT_TRUE(placed(m.pages[1]).contains("Hb@0,0"));

    // A block taller than a column is not kept: it starts where it is.
    src.setTable(QStringLiteral("t"), fields, rows(2, 14, 20));
    m = layout(t, src);
    // Header and 20 lines would need 210 points and fit in no column, so moving them would gain
    // nothing. Group b follows the three lines of group a at y = 30.
    EXPECT_TRUE(placed(m.pages[0]).contains("Hb@0,30"));
}

TEST(ReportEngine, DetailVariantsAndFixedWidthCells)
{
    // The first band whose condition fits the row is used; the last one has no condition and takes
    // the rows that are left. With KIND empty, row 1 gets that one.
    const ReportTemplate t = parse(R"({
        "data": { "table": "t" },
        "fonts": { "mono": { "family": "mono", "size": 10 } },
        "detail": [
            { "when": "KIND=T", "height": 12, "items": [ { "text": "Total {LINE}", "font": { "bold": true }, "wrap": true } ] },
            { "when": "KIND=X", "skip": true },
            { "height": 10, "items": [ { "field": "LINE", "font": "mono", "col": 5, "chars": 20 } ] } ] })");
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"), {QStringLiteral("KIND"), QStringLiteral("LINE")},
                 {{"", "  1 Smith"}, {"X", "hidden"}, {"T", "9"}});
    const ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 1);
    const auto& texts = m.pages[0].texts;
    // Two texts for three rows: the row with KIND=X prints nothing.
    ASSERT_EQ(texts.size(), 2);
    // The leading spaces are kept, since they place the text within a fixed-width line.
    EXPECT_EQ(texts[0].text, QStringLiteral("  1 Smith"));
    EXPECT_TRUE(texts[0].font.isMono());
    // A mono font of 10 points counts 6 points a character. Column 5 thus lies 30 points from the
    // default margin of 36, at x = 66, and 20 characters are 120 wide.
    EXPECT_DOUBLE_EQ(texts[0].rect.x(), 36 + 5 * 6.0);
    EXPECT_DOUBLE_EQ(texts[0].rect.width(), 20 * 6.0);
    EXPECT_EQ(texts[1].text, QStringLiteral("Total 9"));
    EXPECT_TRUE(texts[1].font.bold);
    EXPECT_TRUE(texts[1].wrap);
    EXPECT_FALSE(texts[0].wrap);
    // The total stands right below the first row's 10 points, so the skipped row takes no height
    // either.
    EXPECT_DOUBLE_EQ(texts[1].rect.y(), 36 + 10);
}

TEST(ReportEngine, NumberComparisonsFieldOffsetsAndCollapsingLines)
{
    // Heat headings for heats 1.. and 3001.. (shown less 3000), none for codes of 0 and below; the
    // event heading drops its blank note lines, and the detail follows right below what is left.
    const ReportTemplate t = parse(R"({
        "data": { "table": "t" }, "page": { "margins": 0 },
        "groups": [ { "key": "EV", "header": { "height": 40, "items": [
                        { "text": "Event {EV}", "h": 10 },
                        { "field": "NOTE1", "y": 10, "h": 10, "collapse": true },
                        { "field": "NOTE2", "y": 20, "h": 10, "collapse": true },
                        { "field": "NOTE3", "y": 30, "h": 10, "collapse": true } ] } },
                    { "key": "HEAT", "header": [
                        { "when": "HEAT<=0", "skip": true },
                        { "when": "HEAT>=3000", "height": 10, "items": [ { "text": "Heat {HEAT-3000}" } ] },
                        { "height": 10, "items": [ { "text": "Heat {HEAT}" } ] } ] } ],
        "detail": { "height": 10, "items": [ { "field": "NAME" } ] } })");
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"),
                 {QStringLiteral("EV"), QStringLiteral("NOTE1"), QStringLiteral("NOTE2"),
                  QStringLiteral("NOTE3"), QStringLiteral("HEAT"), QStringLiteral("NAME")},
                 {{"1", "", "Warm up", " ", "1", "Ann"},
                  {"1", "", "Warm up", " ", "2", "Bea"},
                  {"5", "", "", "", "3001", "Cyd"},
                  {"6", "", "", "", "0", "Dee"},
                  {"6", "", "", "", "-1", "Eve"}});
    // In event 1 the empty NOTE1 line goes, \"Warm up\" moves from y = 20 to 10, and a note of one
    // space goes as well, so the heading shrinks from 40 to 20 points. Events 5 and 6 have no
    // notes and keep 10. Heat 3001 prints as 3001 - 3000 = 1; heats 0 and -1 are skipped, so Dee
    // and Eve follow the event heading directly.
    const ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(placed(m.pages[0]), QStringList({"Event 1@0,0", "Warm up@0,10", "Heat 1@0,20", "Ann@0,30",
                                               "Heat 2@0,40", "Bea@0,50", "Event 5@0,60", "Heat 1@0,70",
                                               "Cyd@0,80", "Event 6@0,90", "Dee@0,100", "Eve@0,110"}));

    // A comparison by size and an offset both need a number on the right. The fault is found while
    // parsing, before there are rows, and the message repeats the faulty expression.
    QString error;
    ReportTemplate bad;
    EXPECT_FALSE(parseReportTemplate(R"({ "data": { "table": "t" },
        "detail": { "when": "HEAT<x", "height": 10, "items": [] } })",
                                     QStringLiteral("bad"), bad, error));
    EXPECT_TRUE(error.contains(QStringLiteral("HEAT<x"))) << error.toStdString();
    EXPECT_FALSE(parseReportTemplate(R"({ "data": { "table": "t" },
        "detail": { "height": 10, "items": [ { "text": "{HEAT-x}" } ] } })",
                                     QStringLiteral("bad"), bad, error));
    EXPECT_TRUE(error.contains(QStringLiteral("HEAT-x"))) << error.toStdString();
}

// A row may end before the fields of its last lines (a row keeps no trailing Nulls): those lines
// collapse; a line that also holds a text of more than a field, or an item with a condition, is
// decided by what it prints.
TEST(ReportEngine, CollapsingLinesOfRowsThatEndEarly)
{
    // Items with the same y form one line, and the line goes only if none of its items has
    // something to print. The order in which they are listed, S2 before S1, is also the order of
    // the output.
    const ReportTemplate t = parse(R"({
        "data": { "table": "t" }, "page": { "margins": 0 },
        "detail": { "height": 40, "items": [
            { "field": "NAME", "h": 10 },
            { "field": "S2", "x": 50, "y": 10, "h": 10, "collapse": true },
            { "field": "S1", "y": 10, "h": 10, "collapse": true },
            { "text": "{S4}s", "x": 50, "y": 20, "h": 10, "collapse": true },
            { "field": "S3", "y": 20, "h": 10, "collapse": true },
            { "when": "S1=x", "field": "NAME", "x": 100, "y": 30, "h": 10, "collapse": true } ] } })");
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"),
                 {QStringLiteral("NAME"), QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                  QStringLiteral("S4")},
                 {{"Ann", "a1", "a2", "a3", "a4"}, {"Bea"}, {"Cy", "x", QVariant(), ""}, {"Di", QVariant(), " "}});
    // Ann's last line goes because S1 is not x, so Bea starts at 30. Bea has no values beyond the
    // name: the S1/S2 line goes, but the plain \"s\" keeps the next one, now at 40. Cy keeps all
    // four lines, since S1 holds x, and Di starts at 50 + 40 = 90. Di's S1 is Null and S2 a space,
    // so that line goes again.
    const ReportPageModel m = layout(t, src);
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(placed(m.pages[0]),
              QStringList({"Ann@0,0", "a2@50,10", "a1@0,10", "a4s@50,20", "a3@0,20", "Bea@0,30", "s@50,40",
                           "Cy@0,50", "x@0,60", "s@50,70", "Cy@100,80", "Di@0,90", "s@50,100"}));
}

TEST(ReportEngine, LabelSheetThreeByTenWithFillerCells)
{
    // \"!ORDER\" holds for rows without an ORDER. Its band has no items, yet the row still uses up
    // a cell, which is how a partly used sheet can be skipped over.
    const ReportTemplate t = parse(R"({
        "data": { "table": "labels", "sort": "ORDER" },
        "page": { "margins": 0 },
        "labels": { "across": 3, "down": 10, "cell": [189, 72], "pitch": [198, 72], "origin": [13.5, 36] },
        "detail": [ { "when": "!ORDER", "items": [] },
                    { "items": [ { "field": "NAME", "x": 10, "y": 10, "h": 14 } ] } ] })");
    MemoryRowSource src;
    // Two filler rows (no ORDER) sort first and leave the first two cells empty.
    QVector<QVariantList> rows = numbered(31, [](int i) { return QVariantList{i, QString("L%1").arg(i)}; });
    // The fillers are stored last; their Null in ORDER is what sorts them to the front.
    rows.append({QVariant(), "filler"});
    rows.append({QVariant(), "filler"});
    src.setTable(QStringLiteral("labels"), {QStringLiteral("ORDER"), QStringLiteral("NAME")}, rows);
    const ReportPageModel m = layout(t, src);
    // 31 labels and 2 fillers make 33 cells: 30 on the first sheet and 3 on the second.
    ASSERT_EQ(m.pages.size(), 2);
    const QStringList first = placed(m.pages[0]);
    // 30 cells less the 2 fillers, which leave no text at all.
    ASSERT_EQ(first.size(), 28);
    EXPECT_EQ(first[0], QStringLiteral("L1@419.5,46")); // third cell of the first row
    EXPECT_EQ(first[1], QStringLiteral("L2@23.5,118")); // first cell of the second row
    // Cell 30 is the third of the tenth row: x = 13.5 + 2 * 198 + 10 = 419.5 and y = 36 + 9 * 72 +
    // 10 = 694.
    EXPECT_EQ(first[27], QStringLiteral("L28@419.5,694"));
    EXPECT_EQ(placed(m.pages[1]), QStringList({"L29@23.5,46", "L30@221.5,46", "L31@419.5,46"}));
}

TEST(ReportEngine, HeaderRowAndPageCountFillTheHeadings)
{
    // A doubled brace stands for a single one, so {{x}} prints as {x} and is not looked up as a
    // field.
    const ReportTemplate t = parse(R"({
        "data": { "table": "t", "header": "generic" },
        "pageHeader": { "height": 20, "items": [ { "text": "{header.LINE1} - page {page} of {pages} {{x}}" } ] },
        "detail": { "height": 10, "items": [ { "field": "N" } ] } })");
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"), {QStringLiteral("N")}, {});
    src.setTable(QStringLiteral("generic"), {QStringLiteral("LINE1")}, {{"Spring Open"}});
    ReportPageModel m = layout(t, src);
    // No rows: one page with its headings all the same.
    ASSERT_EQ(m.pages.size(), 1);
    EXPECT_EQ(m.pages[0].lines(), QStringList({"Spring Open - page 1 of 1 {x}"}));
    // An empty header row gives blank headings, not a failure.
    src.setTable(QStringLiteral("generic"), {QStringLiteral("LINE1")}, {});
    m = layout(t, src);
    // The empty LINE1 leaves the text starting with a space, which does not show in the line.
    EXPECT_EQ(m.pages[0].lines(), QStringList({"- page 1 of 1 {x}"}));
}

TEST(ReportEngine, OrientationFromTheCallerTurnsThePaper)
{
    const ReportTemplate t = parse(R"({ "data": { "table": "t" }, "detail": { "height": 10 } })");
    MemoryRowSource src;
    src.setTable(QStringLiteral("t"), {QStringLiteral("N")}, {});
    // Without a page section the paper is 612 x 792 points, which is US Letter upright.
    EXPECT_EQ(layout(t, src).paperSize(), QSizeF(612, 792));
    // The braces fill the first member of the options, the orientation; width and height change
    // places.
    EXPECT_EQ(layout(t, src, {QPageLayout::Landscape}).paperSize(), QSizeF(792, 612));
}

TEST(ReportEngine, FaultsAreNamed)
{
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each row pairs a template with a part of the message it must give. Unknown keys are refused,
    // so a misspelt \"hieght\" is reported and not passed over, and faults inside a band are given
    // with their path, counted from 0, as in detail[1].include.
    const Case cases[] = {
        {"{ \"data\": { \"table\": \"t\" },\n \"detail\": { \"height\": 10, } }", "line 2"},
        {R"({ "data": { "table": "t" }, "detail": { "hieght": 10 } })", "unknown key \"hieght\""},
        {R"({ "data": { "table": "t" } })", "a detail band is needed"},
        {R"({ "data": { "table": "t" }, "page": { "columns": 4 }, "detail": {} })", "columns are 1 to 3"},
        {R"({ "data": { "table": "t" }, "detail": { "items": [ { "text": "{A" } ] } })", "without"},
        {R"({ "data": { "table": "t" }, "detail": { "items": [ { "font": "big" } ] } })",
         "no font named \"big\""},
        {R"({ "data": { "table": "t" }, "detail": { "include": "nosuch" } })",
         "detail.include: the shared band nosuch was not found"},
        {R"({ "data": { "table": "t" }, "detail": [ {}, { "include": "../zarnTEAMS" } ] })",
         "detail[1].include: a shared band is named by its file name"},
        {R"({ "data": { "table": "t" }, "detail": { "items": [ { "field": "A", "fit": true, "wrap": true } ] } })",
         "detail.items[0]: \"fit\" is for a text on one line"},
    };
    for (const Case& c : cases) {
        ReportTemplate t;
        QString error;
        EXPECT_FALSE(parseReportTemplate(c.json, QStringLiteral("zarnX"), t, error)) << c.json;
        // The message also names the template, since a user may have several of them in the
        // program folder.
        EXPECT_TRUE(error.contains(QLatin1String("zarnX"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << error.toStdString();
    }

    // A field the table lacks, and a table that does not exist.
    const ReportTemplate t =
        parse(R"({ "data": { "table": "t" }, "detail": { "items": [ { "field": "TEAM" } ] } })");
    // The template itself is sound here: whether its table and fields exist is checked only when
    // it is laid out over a row source.
    MemoryRowSource src;
    QString error;
    EXPECT_FALSE(layoutReport(t, src, {}, error));
    EXPECT_TRUE(error.contains(QLatin1String("does not exist"))) << error.toStdString();
    // The table is stored as T and asked for as t, so names match without regard to case. It has
    // no rows, and the missing field is reported all the same.
    src.setTable(QStringLiteral("T"), {QStringLiteral("NAME")}, {});
    EXPECT_FALSE(layoutReport(t, src, {}, error));
    EXPECT_TRUE(error.contains(QLatin1String("field TEAM"))) << error.toStdString();
}

// Takes its tests from a fixture with a program folder, because files there can replace the
// built-in templates and bands.
class ReportTemplates : public ProgramFolderTest
{
};

TEST_F(ReportTemplates, BuiltInTemplatesLoadAndTheProgramFolderOverridesThem)
{
    ReportTemplate t;
    QString error;
    for (const char* name : {"zarnTEAMS", "zarnTeamLabel"})
        EXPECT_TRUE(loadReportTemplate(QString::fromLatin1(name), t, error)) << error.toStdString();
    // A full Windows path with the old .rpt ending leads to the built-in template; only the base
    // name counts.
    EXPECT_TRUE(loadReportTemplate(QStringLiteral("C:\\Corvalen\\zarnTEAMS.rpt"), t, error));
    EXPECT_EQ(t.name, QStringLiteral("zarnTEAMS"));
    EXPECT_EQ(t.table, QStringLiteral("hstable5"));

    // The odd capitals are part of the test: the file must be found for zarnTEAMS even on a file
    // system that tells case apart.
    QFile f(path(QStringLiteral("ZARNteams.JSON")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({ "data": { "table": "mine" }, "detail": { "height": 10 } })");
    // Closing writes the buffered text to disk; before that the loader could find an empty file.
    f.close();
    EXPECT_TRUE(loadReportTemplate(home() + QStringLiteral("/zarnTEAMS.rpt"), t, error));
    EXPECT_EQ(t.table, QStringLiteral("mine"));

    EXPECT_FALSE(loadReportTemplate(QStringLiteral("zarnNOSUCH"), t, error));
    EXPECT_EQ(error, QStringLiteral("The report template zarnNOSUCH was not found."));
}

TEST(ReportTemplateGuide, TheExampleOfTheGuideIsAWorkingTemplate)
{
    QFile guide(QDir::cleanPath(QStringLiteral(CORVALEN_FIXTURES "/../../templates/README.md")));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    // The opening fence with its line break is 8 characters long, so start is the first character
    // of the JSON in the guide's first such block.
    const int start = text.indexOf(QLatin1String("```json\n")) + 8;
    // Searched from start on, since a search from the beginning would find an opening fence.
    const int end = text.indexOf(QLatin1String("```"), start);
    const ReportTemplate t = parse(text.mid(start, end - start).toUtf8().constData());
    MemoryRowSource src;
    src.setTable(QStringLiteral("hstable5"),
                 {QStringLiteral("ORDER"), QStringLiteral("TEAM"), QStringLiteral("EVENT")},
                 {{2, "Bears", "B"}, {1, "Arrows", "A"}});
    src.setTable(QStringLiteral("generic"), {QStringLiteral("LINE1")}, {{"Spring Open"}});
    // The rows are stored with Bears first; ORDER puts Arrows before them.
    EXPECT_EQ(layout(t, src).pages[0].lines(),
              QStringList({"Spring Open", "Page 1 of 1", "Arrows A", "Bears B"}));
}

TEST_F(ReportTemplates, ASharedBandIsFoundLikeATemplateAndTheTemplatesOwnFontsWin)
{
    // The header band takes in a shared band and also has a height and an item of its own, so the
    // test can tell which side wins.
    const char* json = R"({ "data": { "table": "t", "header": "generic" },
        "fonts": { "meet": { "size": 20 } },
        "pageHeader": { "include": "meetheading", "height": 30, "items": [ { "text": "Own", "y": 0 } ] },
        "detail": { "height": 10, "items": [ { "field": "N" } ] } })";
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(json, QStringLiteral("zarnX"), t, error)) << error.toStdString();
    ASSERT_EQ(t.pageHeader.size(), 1);
    // The height written next to the include is the one that holds.
    EXPECT_EQ(t.pageHeader[0].height, 30);
    ASSERT_GT(t.pageHeader[0].items.size(), 1);
    // The template's own items come first and those of the shared band after them.
    EXPECT_EQ(t.pageHeader[0].items[0].text[0].text, QStringLiteral("Own"));
    EXPECT_EQ(t.pageHeader[0].items[1].text[0].text, QStringLiteral("LINE1"));
    // The shared item uses the font named meet; the template defines that name itself, and so its
    // size of 20 and normal weight apply.
    EXPECT_EQ(t.pageHeader[0].items[1].font.size, 20);
    EXPECT_FALSE(t.pageHeader[0].items[1].font.bold);

    // A file of the same name in the program folder stands in for the built-in shared band.
    QFile f(path(QStringLiteral("MEETHEADING.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The shared file brings its own font, which the template does not define, so the file's
    // definition is used.
    f.write(R"({ "fonts": { "big": { "size": 30 } }, "height": 12,
                 "items": [ { "text": "Mended heading", "font": "big" } ] })");
    f.close();
    // Shared bands are read while parsing, so the template must be parsed again to pick up the new
    // file.
    ASSERT_TRUE(parseReportTemplate(json, QStringLiteral("zarnX"), t, error)) << error.toStdString();
    // One own item and one from the file: nothing is left of the built-in band or of the earlier
    // parse into the same t.
    ASSERT_EQ(t.pageHeader[0].items.size(), 2);
    EXPECT_EQ(t.pageHeader[0].items[1].text[0].text, QStringLiteral("Mended heading"));
    EXPECT_EQ(t.pageHeader[0].items[1].font.size, 30);
}

TEST(ReportTemplateGuide, TheSharedHeadingExampleOfTheGuideIsAWorkingTemplate)
{
    QFile guide(QDir::cleanPath(QStringLiteral(CORVALEN_FIXTURES "/../../templates/README.md")));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    // Looks for the first mention of \"include\" and then backwards for the fence that opens its
    // block.
    const int start =
        text.lastIndexOf(QLatin1String("```json\n"), text.indexOf(QLatin1String("\"include\""))) + 8;
    const int end = text.indexOf(QLatin1String("```"), start);
    // A fence that is not found gives -1 + 8 = 7, which this check catches before the text is cut.
    ASSERT_GT(start, 8);
    const ReportTemplate t = parse(text.mid(start, end - start).toUtf8().constData());
    MemoryRowSource src;
    src.setTable(QStringLiteral("hstable5"), {QStringLiteral("ORDER"), QStringLiteral("TEAM")},
                 {{2, "Bears"}, {1, "Arrows"}});
    QStringList fields;
    for (int i = 1; i <= 7; ++i)
        fields << QStringLiteral("LINE%1").arg(i);
    src.setTable(QStringLiteral("generic"), fields,
                 {{"Spring Open", "Age Group Meet", "Hosted by the Club", "Y", "03/01/2026", "03/02/2026",
                   "Harbor Pool"}});
    // The first four lines come from the shared heading, the rest from the example itself. LINE4,
    // the \"Y\", is not printed.
    EXPECT_EQ(layout(t, src).pages[0].lines(),
              QStringList({"Spring Open", "Age Group Meet", "Hosted by the Club",
                           "03/01/2026 - 03/02/2026   Harbor Pool", "Team List Page 1 of 1", "Team", "Arrows",
                           "Bears"}));
    // A meet without dates prints no dash under its name; one of a single day prints that day.
    const struct {
        const char* start;
        const char* end;
        const char* line;
    } dates[] = {{"", "", "Harbor Pool"}, {"03/01/2026", "", "03/01/2026   Harbor Pool"}};
    for (const auto& d : dates) {
        src.setTable(
            QStringLiteral("generic"), fields,
            {{"Spring Open", "Age Group Meet", "Hosted by the Club", "Y", d.start, d.end, "Harbor Pool"}});
        const QStringList lines = layout(t, src).pages[0].lines();
        // value(3) gives an empty text when there are fewer than four lines, so a missing line
        // fails the comparison and does not crash.
        EXPECT_EQ(lines.value(3), QString::fromLatin1(d.line)) << lines.join(QLatin1Char('|')).toStdString();
        // Nothing else on this page contains a dash, so the whole page can be searched for one.
        EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QLatin1Char('-'))) << d.start;
    }
}

TEST(ReportTemplateGuide, TeamLabelsFillTheThreeAcrossSheet)
{
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnTeamLabel"), t, error)) << error.toStdString();
    MemoryRowSource src;
    QStringList fields;
    for (int i = 1; i <= 20; ++i)
        fields << QStringLiteral("LINE%1").arg(i);
    QVector<QVariantList> rows;
    for (int i = 1; i <= 31; ++i) {
        QVariantList r{QStringLiteral("%1 Main St").arg(i), QVariant(), "Springfield", "IL", "62701"};
        // Only five values are given; LINE2 and everything after LINE5 stay Null.
        while (r.size() < fields.size())
            r << QVariant();
        rows << r;
    }
    src.setTable(QStringLiteral("GENERIC"), fields, rows);
    const ReportPageModel m = layout(t, src);
    // 31 labels at 30 a sheet leave a single one for the second page.
    ASSERT_EQ(m.pages.size(), 2);
    // The three labels of a row share their heights, so lines() joins them into one line. Without
    // a sort they run across in stored order.
    EXPECT_EQ(m.pages[0].lines().first(), QStringLiteral("1 Main St 2 Main St 3 Main St"));
    EXPECT_EQ(m.pages[0].lines().at(1),
              QStringLiteral("Springfield, IL  62701 Springfield, IL  62701 Springfield, IL  62701"));
    // The empty LINE2 leaves no line of its own: the town comes directly after the street.
    EXPECT_EQ(m.pages[1].lines(), QStringList({"31 Main St", "Springfield, IL  62701"}));
}
