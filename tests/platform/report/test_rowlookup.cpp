/*
 * Checks that a report row can print texts from a row of another table, found by comparing a field
 * of the one with a key field of the other. A JSON template is parsed, laid out against tables
 * held in memory, and the page is compared as plain text lines. A malformed lookup is refused by
 * the parser; a field the tables lack is refused only at layout, when the row source is at hand.
 */
#include <gtest/gtest.h>

#include "platform/report/reportlayout.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"

// A template whose rows each read their own heading row of another table ("data.lookup"), as the
// check-in sheets read the group row whose ID is the athlete row's ORDER.

namespace
{
// LINE1 is read in a group header and LINE2 in a detail line, so both places are covered.
// withData() cuts this text from "data" to "page", so those two entries must stay neighbours in
// this order.
const QByteArray Sheets = R"({
    "data": { "table": "rows", "sort": ["ORDER numeric", "ID numeric"],
              "lookup": { "table": "groups", "by": "ORDER", "match": "ID" } },
    "page": { "size": [300, 400], "margins": 10 },
    "fonts": { "default": { "family": "sans", "size": 9 } },
    "groups": [ { "key": "ORDER", "header": { "height": 14, "items": [ { "text": "[{lookup.LINE1}]" } ] } } ],
    "detail": { "height": 14, "items": [ { "text": "{NAMEE} {lookup.LINE2}" } ] }
})";

// The cut takes the comma between the two entries with it, so the replacement must end with its
// own comma to keep the JSON valid.
QByteArray withData(const QByteArray& data)
{
    QByteArray t = Sheets;
    const int from = t.indexOf("\"data\"");
    const int to = t.indexOf("\"page\"");
    return t.left(from) + data + t.mid(to);
}

// EXPECT_TRUE is used because gtest's ASSERT macros need a function returning void; a failed
// layout is recorded and yields an empty model.
ReportPageModel laidOut(const ReportTemplate& t, MemoryRowSource& source)
{
    QString error;
    const auto model = layoutReport(t, source, {}, error);
    EXPECT_TRUE(model.has_value()) << error.toStdString();
    return model.value_or(ReportPageModel());
}
} // namespace

TEST(RowLookup, EachRowReadsTheHeadingRowItsKeyNames)
{
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(Sheets, QStringLiteral("sheets"), t, error)) << error.toStdString();
    MemoryRowSource source;
    const QStringList fields{QStringLiteral("ORDER"), QStringLiteral("ID"), QStringLiteral("NAMEE")};
    source.setTable(QStringLiteral("rows"), fields,
                    {{2, 1, QStringLiteral("CARR, BO")},
                     {1, 2, QStringLiteral("BELL, AMY")},
                     {1, 1, QStringLiteral("ABEL, ANN")},
                     {3, 1, QStringLiteral("DUNN, CY")}});
    // Keys as the database hands them: numbers or texts with blanks; a repeated ID keeps its first
    // row; group 3 has no heading row and prints blank.
    source.setTable(QStringLiteral("groups"), {QStringLiteral("ID"), QStringLiteral("LINE1"), QStringLiteral("LINE2")},
                    {{QStringLiteral(" 2 "), QStringLiteral("BOYS 9-10"), QStringLiteral("EV# 7")},
                     {1, QStringLiteral("GIRLS 9-10"), QStringLiteral("EV# 5")},
                     {2, QStringLiteral("second row"), QStringLiteral("never")}});
    // Sorted by ORDER, then ID: ABEL (1,1), BELL (1,2), CARR (2,1), DUNN (3,1), with a header at
    // each new ORDER. CARR's 2 matches " 2 ", so EV# 7 prints. DUNN finds no match, and the line
    // shows no trailing blank after the name.
    EXPECT_EQ(laidOut(t, source).pages.first().lines(),
              (QStringList{"[GIRLS 9-10]", "ABEL, ANN EV# 5", "BELL, AMY EV# 5", "[BOYS 9-10]", "CARR, BO EV# 7", "[]",
                           "DUNN, CY"}));
}

TEST(RowLookup, RefusesWhatItCannotRead)
{
    struct Case {
        const char* what;
        QByteArray json;
        QString parseError; // empty: parses, then the layout refuses with layoutError
        QString layoutError;
    };
    // In the last case groups lacks LINE2 as well, yet the expected error names GROUP: the missing
    // key is reported before the missing heading field.
    const QVector<Case> cases = {
        {"no match field", withData(R"("data": { "table": "rows", "lookup": { "table": "groups", "by": "ORDER" } }, )"),
         QStringLiteral("\"table\", \"by\" and \"match\" are needed"), {}},
        {"an unknown key",
         withData(R"("data": { "table": "rows", "lookup": { "table": "groups", "by": "ORDER", "match": "ID", "x": 1 } }, )"),
         QStringLiteral("unknown key \"x\""), {}},
        {"lookup texts without a lookup table", withData(R"("data": { "table": "rows" }, )"),
         QStringLiteral("texts use {lookup.…} but \"data.lookup\" names no table"), {}},
        {"a field the heading table lacks", Sheets, {},
         QStringLiteral("Report sheets uses the row heading field LINE2, which table groups does not have.")},
        {"a key the rows lack",
         withData(R"("data": { "table": "rows", "lookup": { "table": "groups", "by": "GROUP", "match": "ID" } }, )"), {},
         QStringLiteral("Report sheets uses the field GROUP, which table rows does not have.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportTemplate t;
        QString error;
        const bool parsed = parseReportTemplate(c.json, QStringLiteral("sheets"), t, error);
        if (!c.parseError.isEmpty()) {
            EXPECT_FALSE(parsed);
            EXPECT_TRUE(error.contains(c.parseError)) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(parsed) << error.toStdString();
        MemoryRowSource source;
        source.setTable(QStringLiteral("rows"), {QStringLiteral("ORDER"), QStringLiteral("ID"), QStringLiteral("NAMEE")},
                        {{1, 1, QStringLiteral("ABEL, ANN")}});
        source.setTable(QStringLiteral("groups"), {QStringLiteral("ID"), QStringLiteral("LINE1")}, {{1, QStringLiteral("x")}});
        EXPECT_FALSE(layoutReport(t, source, {}, error).has_value());
        EXPECT_EQ(error, c.layoutError);
    }
}
