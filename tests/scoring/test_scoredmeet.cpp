/*
 * Scores a prepared meet and compares the database rows and the laid-out paper with values worked
 * out by hand. A run fills entries and the report rows, which the first two tests read directly.
 * The paper fixture hooks the report preview, so that each report a run shows is laid out from
 * those rows and kept in model for the checks. Options must be set before run, since the run picks
 * the report and its page breaks from them.
 */
#include "scoredmeet.h"

#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace
{

// The event lists and the team totals check each other: the events give 21 + 16 + 22 + 21 + 32 =
// 112 points, and the teams hold 64 + 45 + 3 = 112. Changing one expected value therefore means
// changing the other side too. The unattached team keeps its points but gets 9999 instead of a
// rank.
TEST_F(ScoredMeetTest, ACombinedTeamRunPlacesEveryEntryAndRanksTheTeams)
{
    run(0, 1);
    struct Case {
        int event;
        QStringList points;
        QStringList places;
    };
    // In entry order; the DQs keep place 0 whatever their listed place, the exhibition swim scores
    // nothing, and the walk stops at E3's place 7 (worth nothing).
    const QVector<Case> cases = {
        {1, {"7", "4.500", "4.500", "3", "2", "0", "0"}, {"1", "2", "2", "4", "5", "0", "0"}},
        {2, {"7", "5", "4"}, {"1", "2", "3"}},
        {3, {"7", "5", "3.500", "3.500", "2", "1", "0"}, {"1", "2", "3", "3", "5", "6", "7"}},
        {4, {"7", "4.000", "4.000", "4.000", "2"}, {"1", "2", "2", "2", "5"}},
        {5, {"14", "10", "8", "0"}, {"1", "2", "3", "0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pointsOf(c.event), c.points) << "E" << c.event;
        EXPECT_EQ(placesOf(c.event), c.places) << "E" << c.event;
    }
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED TEAM SCORES ");
    EXPECT_EQ(report("NAMEE"), QStringList({"RIVS  ", "LAKE  ", "UNAT  "}));
    EXPECT_EQ(report("POINTS"), QStringList({"64.000", "45.000", "3.000"}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "2", "9999"}));
}

// The 19 totals add up to 80, which is the 112 points of the team run less the 32 of event 5.
// Equal totals share a place and the next place skips: four swimmers at 7.000 are 1st, so 5.000 is
// 5th.
TEST_F(ScoredMeetTest, ACombinedIndividualRunTotalsEachSwimmerAndRelaysAddNothing)
{
    run(1, 1);
    EXPECT_EQ(report("RECORD1").value(0), "COMBINED INDIVIDUAL SCORES ");
    EXPECT_EQ(report("POINTS"),
              QStringList({"7.000", "7.000", "7.000", "7.000", "5.000", "5.000", "4.500", "4.500", "4.000", "4.000",
                           "4.000", "4.000", "3.500", "3.500", "3.000", "2.000", "2.000", "2.000", "1.000"}));
    EXPECT_EQ(report("PLACE"), QStringList({"1", "1", "1", "1", "5", "5", "7", "7", "9", "9", "9", "9", "13", "13",
                                            "15", "16", "16", "16", "19"}));
    EXPECT_EQ(report("IR"), QStringList(19, QStringLiteral("I")));
}

// The printed score report and labels as laid out on paper from the run's rows.
class ScoredMeetPaperTest : public ScoredMeetTest
{
protected:
    void SetUp() override
    {
        ScoredMeetTest::SetUp();
        installReportPreview([this](const QString& path, qint16, qint16) {
            shown << QFileInfo(path).completeBaseName();
            ReportTemplate t;
            // A failed ASSERT here leaves the lambda and not the test, so the tests check
            // model.has_value() again before they read pages.
            QString error;
            ASSERT_TRUE(loadReportTemplate(QFileInfo(path).completeBaseName(), t, error)) << error.toStdString();
            DatabaseRowSource source(meetState().ReportDatabase);
            model = layoutReport(t, source, {}, error);
            ASSERT_TRUE(model.has_value()) << error.toStdString();
        });
    }
    std::optional<ReportPageModel> model;
};

TEST_F(ScoredMeetPaperTest, TheScoreReportHasASectionPerRankingAndANewPageForEachAgeGroup)
{
    options.ChkNewPage = 1;
    run(2, 1);
    ASSERT_EQ(shown, QStringList({"zarnscore1"}));
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->pages.size(), 2);
    const QString first = model->pages[0].lines().join(QLatin1Char('\n'));
    const QString second = model->pages[1].lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(first.contains(QStringLiteral("COMBINED TEAM SCORES"))) << first.toStdString();
    for (const char* s : {"Riverside", "64.000", "Lakeview", "45.000", "Unattached", "3.000"})
        EXPECT_TRUE(first.contains(QLatin1String(s))) << s << "\n" << first.toStdString();
    // The search is for capitals, as the section title has them. It fails if the individual
    // section begins on the team page.
    EXPECT_FALSE(first.contains(QStringLiteral("INDIVIDUAL")));
    // The individual rows carry LANE 99: their section starts a page.
    EXPECT_TRUE(second.contains(QStringLiteral("COMBINED INDIVIDUAL SCORES"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("7.000")));
    EXPECT_TRUE(checkReportLayout(*model).isEmpty());
}

TEST_F(ScoredMeetPaperTest, HighPointLabelsGiveOneLabelPerIndividualRow)
{
    options.ChkHighPoint = 1;
    run(1, 1);
    ASSERT_EQ(shown, QStringList({"zarnhplabels"}));
    ASSERT_TRUE(model.has_value());
    QStringList texts;
    for (const ReportPage& p : model->pages)
        for (const PageText& t : p.texts)
            texts << t.text;
    // The expected names come from the scored entries themselves, so the labels are checked
    // against the data and not against a copied list.
    const QStringList names = column(QStringLiteral("SELECT LAST FROM athletes WHERE ID IN (SELECT ATHLETEID FROM "
                                                    "entries WHERE val(FINALPOINTS) > 0) AND IR = 'I'"));
    ASSERT_EQ(names.size(), 19);
    EXPECT_EQ(texts.filter(QStringLiteral("Place ")).size(), 19);
    // The filter matches parts of a text, so this count of one holds while no scorer's last name
    // ends with another scorer's whole last name.
    for (const QString& n : names)
        EXPECT_EQ(texts.filter(n.toUpper() + QStringLiteral(", SWIMMER")).size(), 1) << n.toStdString();
    EXPECT_TRUE(checkReportLayout(*model).isEmpty());
}

} // namespace
