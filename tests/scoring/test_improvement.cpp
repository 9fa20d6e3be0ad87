// Improvement scores through the Scoring screen's hook: the swims counted and improved per team, the
// share, the ranking, and the report on paper.

#include "scoringruntest.h"

#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "scoring/scoringscreen.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"

#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace
{

class ImprovementTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        ScoringRunTest::SetUp();
        addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
        addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIVS"));
        addTeam(3, QStringLiteral("Unattached"), QStringLiteral("UN"));
        addTeam(4, QStringLiteral("Hilltop"), QStringLiteral("HILL"));
    }
    // A swim of a new athlete of the team: seed and final time texts.
    void swim(int team, int ev, const char* seed, const char* final, const char* ir = "I")
    {
        const int id = ++nextId;
        athlete(id, "Swimmer", "F", team, "Ann", ir);
        result(id, ev, final, 1);
        exec(QStringLiteral("UPDATE entries SET SEEDTIME = ? WHERE ATHLETEID = ?"),
             {seed ? QVariant(QString::fromLatin1(seed)) : QVariant(), id});
    }
    void improvement(int start, int end)
    {
        state.RangeStart = qint16(start);
        state.RangeEnd = qint16(end);
        ImprovementScores(state, options, view);
    }
    // The report rows: "order|team|initials|improved|counted|share".
    QStringList rows()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT \"ORDER\", RECORD1, RECORD2, RECORD3, RECORD4, RECORD5 FROM hstable ORDER BY val(\"ORDER\")"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < 6; ++i)
                r << rs.field(i).toString();
            out << r.join(QLatin1Char('|'));
        }
        return out;
    }
    int nextId = 0;
};

TEST_F(ImprovementTest, SwimsWithTwoRealTimesCountAndFasterFinalsImprove)
{
    struct Case {
        const char* seed;
        const char* final;
        bool counted;
        bool improved;
    };
    const QVector<Case> cases = {
        {"30.00", "29.50", true, true},   {"30.00", "30.00", true, false}, {"9999.55", "29.00", false, false},
        {nullptr, "29.00", false, false}, {"", "29.00", false, false},     {"30.00", "9999.66", false, false},
        {"30.00", "", false, false},
    };
    event(1);
    for (const Case& c : cases) {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        swim(1, 1, c.seed, c.final);
        improvement(1, 1);
        const QString lake = rows().filter(QStringLiteral("Lakeview")).value(0);
        EXPECT_EQ(lake.section(QLatin1Char('|'), 4, 4), c.counted ? "1    " : "     ") << c.seed << "/" << c.final;
        EXPECT_EQ(lake.section(QLatin1Char('|'), 3, 3), c.improved ? "1    " : "     ") << c.seed << "/" << c.final;
    }
}

TEST_F(ImprovementTest, TeamsAreRankedByTheirShareWithoutTheUnattachedAndRelaysAddNothing)
{
    event(1);
    event(2);
    event(3, "GIRLS", "R");
    // Riverside: 3 of 3; Lakeview: 2 of 3; Hilltop: 0 of 3; the unattached team is left out.
    for (int ev : {1, 2, 1})
        swim(2, ev, "30.00", "29.00");
    swim(1, 1, "30.00", "29.00");
    swim(1, 2, "30.00", "29.99");
    swim(1, 2, "30.00", "31.00");
    for (int i = 0; i < 3; ++i)
        swim(4, 1, "30.00", "30.50");
    swim(3, 1, "30.00", "29.00");
    swim(1, 3, "2:30.00", "2:00.00", "R");
    improvement(1, 3);
    EXPECT_EQ(rows(), QStringList({"1|Riverside                     |RIVS      |3    |3    |1.000",
                                   "2|Lakeview                      |LAKE      |2    |3    |0.667",
                                   "3|Hilltop                       |HILL      |     |3    |0.000"}));
    EXPECT_EQ(shown, QStringList({"zarnimprovementScores.rpt@0"}));
    EXPECT_EQ(state.TeamCount, 3);
}

// A dive improves on its seed when its score is higher; a swim when its time is lower. A score equal
// to the seed, or a seed that is no score, is no improvement; the same in numeric order and by session.
TEST_F(ImprovementTest, ADiverImprovesWithAHigherScoreAndASwimmerWithALowerTime)
{
    event(1);
    event(2);
    event(3);
    event(4, "GIRLS", "I", "Y", "DIVING");
    // Lakeview: swims 1 of 2, dives 2 of 2 (210.50 -> 220.00, 9.50 -> 150.00).
    swim(1, 1, "30.00", "29.00");
    swim(1, 2, "30.00", "31.00");
    swim(1, 4, "210.50", "220.00");
    swim(1, 4, "9.50", "150.00");
    // Riverside: swims 2 of 2, dives 1 of 3 (230.00 -> 200.00 no, 210.50 -> 215.00 yes, equal no).
    swim(2, 1, "30.00", "29.50");
    swim(2, 3, "30.00", "29.90");
    swim(2, 4, "230.00", "200.00");
    swim(2, 4, "210.50", "215.00");
    swim(2, 4, "200.00", "200.00");
    // Hilltop: a diving seed that is no score counts as no swim.
    swim(4, 4, "9999.55", "190.00");
    // The diving codes (NS .95, DQ .96, SCR .97) as a seed or a final are no swim either.
    swim(1, 4, ".95", "180.00");
    swim(2, 4, "200.00", ".96");
    swim(2, 4, "200.00", ".97");
    swim(4, 1, "30.00", "29.00");
    const QStringList expected = {"1|Hilltop                       |HILL      |1    |1    |1.000",
                                  "2|Lakeview                      |LAKE      |3    |4    |0.750",
                                  "3|Riverside                     |RIVS      |3    |5    |0.600"};
    improvement(1, 4);
    EXPECT_EQ(rows(), expected);

    // By session: a sequence naming the four events gives the same counts.
    exec(QStringLiteral(
        "INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (7, 1, 1), (7, 2, 2), (7, 3, 3), "
        "(7, 4, 4)"));
    options.optsequence = 2;
    options.ComboSequences = QStringLiteral("Finals").leftJustified(40) + QStringLiteral("7    ");
    ImprovementScores(state, options, view);
    EXPECT_EQ(rows(), expected);
}

TEST_F(ImprovementTest, ATeamWithoutSwimsSharesZeroInItsListOrderAndEvenOnlyCountsTheEvenEvents)
{
    for (int ev = 3; ev <= 10; ++ev)
        event(ev);
    for (int ev = 3; ev <= 10; ++ev)
        swim(1, ev, "30.00", "29.00");
    options.ChkEvenOnly = 1;
    improvement(3, 10);
    EXPECT_EQ(rows(), QStringList({"1|Lakeview                      |LAKE      |4    |4    |1.000",
                                   "2|Riverside                     |RIVS      |     |     |0    ",
                                   "3|Hilltop                       |HILL      |     |     |0    "}));
}

TEST_F(ImprovementTest, TheScreensImprovementBoxRunsTheListingInsteadOfTheScoringRun)
{
    event(1);
    swim(1, 1, "30.00", "29.00");
    // The engine's listing is what the screen's hook holds once the scoring windows are registered.
    const ImprovementScoresRun installed = installImprovementScores(nullptr);
    ASSERT_TRUE(bool(installed));
    installImprovementScores(installed);
    state.RangeStart = 1;
    state.RangeEnd = 1;
    installed(state, options, view);
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(ImprovementTest, TheReportLaysOutItsLongestRowsOnPaper)
{
    event(1);
    exec(QStringLiteral("UPDATE teams SET NAMEE = 'Northwestern Aquatic', INITIALS = 'NWAQUA' WHERE TEAMID = 1"));
    for (int i = 0; i < 60; ++i)
        swim(1 + i % 2, 1, "30.00", i % 3 ? "29.00" : "31.00");
    std::optional<ReportPageModel> model;
    installReportPreview([&](const QString& path, qint16, qint16) {
        ReportTemplate t;
        QString error;
        ASSERT_TRUE(loadReportTemplate(QFileInfo(path).completeBaseName(), t, error)) << error.toStdString();
        DatabaseRowSource source(meetState().ReportDatabase);
        model = layoutReport(t, source, {}, error);
        ASSERT_TRUE(model.has_value()) << error.toStdString();
    });
    improvement(1, 1);
    ASSERT_TRUE(model.has_value());
    QStringList texts;
    for (const ReportPage& p : model->pages)
        for (const auto& t : p.texts)
            texts << t.text.trimmed();
    EXPECT_TRUE(texts.contains(QStringLiteral("Improvement Team Scores")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Northwestern Aquatic")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.667")));
    for (const ReportLayoutFinding& finding : checkReportLayout(*model))
        ADD_FAILURE() << finding.describe(QStringLiteral("zarnimprovementScores")).toStdString();
}

TEST_F(ImprovementTest, AFileAnotherComputerHoldsIsNamedAndTheListingStaysAsItWas)
{
    event(1);
    swim(1, 1, "30.00", "29.00");
    improvement(1, 1);
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 3);
    shown.clear();
    swim(2, 1, "30.00", "29.00"); // a listing made now would differ
    meetState().MeetDatabase->setBusyTimeout(20);
    meetState().ReportDatabase->setBusyTimeout(20);
    // Held for writing, the reads go through and the listing's write gives up; held exclusively, the
    // first read gives up.
    for (const ForeignLock::Mode mode : {ForeignLock::Mode::Reserved, ForeignLock::Mode::Exclusive}) {
        SCOPED_TRACE(int(mode));
        {
            ForeignLock other(meetState().ReportDatabase->path(), mode);
            ASSERT_TRUE(other.held());
            expectMsg(QString(), QString::fromLatin1(scoringmsg::NotStarted), vb::OK);
            improvement(1, 1);
            verifyPrompts();
        }
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(shown.isEmpty());
    }
    meetState().MeetDatabase->setBusyTimeout(5000);
    meetState().ReportDatabase->setBusyTimeout(5000);
}

} // namespace
