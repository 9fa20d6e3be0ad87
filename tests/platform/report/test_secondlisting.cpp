#include <gtest/gtest.h>

#include "platform/report/reportlayout.h"
#include "platform/report/reportrows.h"
#include "platform/report/reporttemplate.h"

// A template that lists a second table after its own rows ("more"), as the event results preview
// lists the team scores after the event's results.

namespace
{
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
    source.setTable(QStringLiteral("scores"), {QStringLiteral("PLACE"), QStringLiteral("IR")}, {});
    EXPECT_FALSE(layoutReport(t, source, {}, error).has_value());
    EXPECT_EQ(error, QStringLiteral("Report two uses the field TEAM, which table scores does not have."));

    QByteArray unknown = TwoListings;
    unknown.replace("\"sort\": \"PLACE numeric\"", "\"order\": \"PLACE\"");
    EXPECT_FALSE(parseReportTemplate(unknown, QStringLiteral("two"), t, error));
    EXPECT_TRUE(error.contains(QLatin1String("unknown key \"order\""))) << error.toStdString();
}
