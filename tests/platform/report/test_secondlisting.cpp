/*
 * Checks a report that prints one table and then, below its report footer, a second table with its
 * own heading, sort and line variants. Each test parses a JSON template, fills a row source in
 * memory and lays the report out, comparing page lines or the error text. The tests also fix how
 * names are resolved once two tables are in play: by the table of the row being read, with a used
 * field that the second table lacks refused at layout.
 */
#include <gtest/gtest.h>

#include "platform/report/reportlayout.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"

// A template that lists a second table after its own rows ("more"), as the event results preview
// lists the team scores after the event's results.

namespace
{
// The variants in the second detail are tried against each row: one with IR=T prints its place and
// team, and the skip entry drops the others. Both listings carry a sort, so the tests can hand in
// rows out of order.
const QByteArray TwoListings = R"({
    "data": { "table": "results", "sort": "N numeric" },
    "page": { "size": [300, 400], "margins": 10 },
    "fonts": { "default": { "family": "sans", "size": 9 } },
    "reportFooter": { "height": 14, "items": [ { "text": "end of results" } ] },
    "detail": { "height": 14, "items": [ { "field": "NAME" } ] },
    "more": {
        "table": "scores",
        "sort": "PLACE numeric",
        "header": { "height": 14, "items": [ { "text": "Team Scores" } ] },
        "detail": [ { "when": "IR=T", "height": 14, "items": [ { "text": "{PLACE} {TEAM}" } ] }, { "skip": true } ]
    }
})";
} // namespace

TEST(SecondListing, FollowsTheFirstListingWithItsOwnHeadingSortAndVariants)
{
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(TwoListings, QStringLiteral("two"), t, error)) << error.toStdString();
    MemoryRowSource source;
    source.setTable(QStringLiteral("results"), {QStringLiteral("N"), QStringLiteral("NAME")},
                    {{2, QStringLiteral("Bea")}, {1, QStringLiteral("Ann")}});
    source.setTable(QStringLiteral("scores"), {QStringLiteral("PLACE"), QStringLiteral("TEAM"), QStringLiteral("IR")},
                    {{QStringLiteral("2"), QStringLiteral("Riverside"), QStringLiteral("T")},
                     {QStringLiteral("1"), QStringLiteral("Lakeside"), QStringLiteral("T")},
                     {QStringLiteral("1"), QStringLiteral("Ann"), QStringLiteral("I")}});
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    EXPECT_EQ(model->pages.first().lines(),
              (QStringList{"Ann", "Bea", "end of results", "Team Scores", "1 Lakeside", "2 Riverside"}));

    // Without rows in the second table only its heading follows.
    source.setTable(QStringLiteral("scores"), {QStringLiteral("PLACE"), QStringLiteral("TEAM"), QStringLiteral("IR")}, {});
    const auto empty = layoutReport(t, source, {}, error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->pages.first().lines().last(), QStringLiteral("Team Scores"));
}

TEST(SecondListing, RefusesWhatItCannotRead)
{
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(TwoListings, QStringLiteral("two"), t, error));
    MemoryRowSource source;
    source.setTable(QStringLiteral("results"), {QStringLiteral("N"), QStringLiteral("NAME")}, {});
    // Both tables are empty here, so the refusal must come from the list of fields and not from
    // reading a row.
    source.setTable(QStringLiteral("scores"), {QStringLiteral("PLACE"), QStringLiteral("IR")}, {});
    EXPECT_FALSE(layoutReport(t, source, {}, error).has_value());
    EXPECT_EQ(error, QStringLiteral("Report two uses the field TEAM, which table scores does not have."));

    QByteArray unknown = TwoListings;
    // The searched text has to match the template's spelling exactly, or nothing is replaced and
    // the template still parses. The first listing sorts by "N numeric" and is left alone.
    unknown.replace("\"sort\": \"PLACE numeric\"", "\"order\": \"PLACE\"");
    EXPECT_FALSE(parseReportTemplate(unknown, QStringLiteral("two"), t, error));
    EXPECT_TRUE(error.contains(QLatin1String("unknown key \"order\""))) << error.toStdString();
}

// A field name is found in the table being read: the page footer reads the row it closes on (a row
// of the second table at the end), the header row reads its own table, names match without regard to
// case, and a row shorter than its table's fields reads the missing ones as blank.
TEST(SecondListing, ReadsEachNameInTheTableItReads)
{
    const QByteArray json = R"({
        "data": { "table": "results", "sort": "N numeric", "header": "heads" },
        "page": { "size": [300, 400], "margins": 10 },
        "fonts": { "default": { "family": "sans", "size": 9 } },
        "pageFooter": { "height": 14, "items": [ { "text": "foot {NAME}|{TEAM}|{header.team}" } ] },
        "detail": { "height": 14, "items": [ { "text": "{NAME} {TEAM}" },
                                             { "when": "team=Lakeside", "x": 200, "text": "L {header.X}" } ] },
        "more": {
            "table": "scores",
            "sort": "PLACE numeric",
            "header": { "height": 14, "items": [ { "text": "Team Scores" } ] },
            "detail": { "height": 14, "items": [ { "text": "{PLACE} {team}" } ] }
        }
    })";
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(parseReportTemplate(json, QStringLiteral("names"), t, error)) << error.toStdString();
    MemoryRowSource source;
    // TEAM is the third field here but the first in scores, where it is spelled Team. A position
    // remembered from one table would therefore read the wrong field in the other. Cy's row stops
    // before TEAM.
    source.setTable(QStringLiteral("results"), {QStringLiteral("N"), QStringLiteral("NAME"), QStringLiteral("TEAM")},
                    {{2, QStringLiteral("Bea"), QStringLiteral("Riverside")},
                     {3, QStringLiteral("Cy")},
                     {1, QStringLiteral("Ann"), QStringLiteral("Lakeside")}});
    source.setTable(QStringLiteral("scores"), {QStringLiteral("Team"), QStringLiteral("PLACE")},
                    {{QStringLiteral("Riverside"), QStringLiteral("2")}, {QStringLiteral("Lakeside"), QStringLiteral("1")}});
    source.setTable(QStringLiteral("heads"), {QStringLiteral("X"), QStringLiteral("TEAM")},
                    {{QStringLiteral("x1"), QStringLiteral("Heads")}});
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    // The footer closes on the last scores row, Riverside. That table has no NAME, so the first
    // part is blank instead of Ann, Bea or Cy, and {header.team} finds TEAM in heads. Only Ann's
    // row meets team=Lakeside and gets the extra text with x1.
    EXPECT_EQ(model->pages.first().lines(),
              (QStringList{"Ann Lakeside L x1", "Bea Riverside", "Cy", "Team Scores", "1 Lakeside", "2 Riverside",
                           "foot |Riverside|Heads"}));
}
