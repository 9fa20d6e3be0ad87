#include "hy3meet.h"

#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"

#include <gtest/gtest.h>

// An HY3 results file imported by time: the events whose results it brings count in the team scores
// as if saved on the results screen.

namespace
{

using namespace hy3write;

D1 swimmer(const char* sex, int number, const char* last)
{
    D1 s;
    s.sex = QLatin1String(sex);
    s.number = number;
    s.last = QLatin1String(last);
    s.first = QStringLiteral("PAT");
    s.age = QStringLiteral("12");
    return s;
}

class Hy3Scores : public Hy3Test
{
};

TEST_F(Hy3Scores, ImportedResultsAreScoredWhereEverySwimmerHasOne)
{
    meetDatabase().executeScript(QStringLiteral(
        "INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 1, '7', '14', 0);"
        "INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 2, '5', '10', 0);"
        "UPDATE events SET CompleteRes = 'N' WHERE EVENTNUM = 3"));
    // Event 1: both girls swum, one disqualified. Event 2: one boy swum, the other not yet.
    Result dq = timed(QStringLiteral("33.00"), 1, 5, 0);
    dq.status = QStringLiteral("Q");
    const QStringList file{a1(),
                           c1(QStringLiteral("LIN"), QStringLiteral("LINES CLUB")),
                           d1(swimmer("F", 1, "ALPHA")),
                           e1(1, QStringLiteral("31.00")),
                           result(QStringLiteral("E2F"), timed(QStringLiteral("30.50"), 1, 4, 1)),
                           d1(swimmer("F", 2, "BRAVO")),
                           e1(1, QStringLiteral("32.00")),
                           result(QStringLiteral("E2F"), dq),
                           d1(swimmer("M", 3, "CHARLIE")),
                           e1(2, QStringLiteral("29.00")),
                           result(QStringLiteral("E2F"), timed(QStringLiteral("28.75"), 1, 4, 1)),
                           d1(swimmer("M", 4, "DELTA")),
                           e1(2, QStringLiteral("30.00"))};
    useFile(bytes(file));
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    script().reset();
    lenient.install();
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    lenient.uninstall();
    EXPECT_EQ(rows(QStringLiteral("SELECT EVENTNUM, ifnull(CompleteRes, '') FROM events ORDER BY EVENTNUM")),
              (QStringList{QStringLiteral("1|Y"), QStringLiteral("2|N"), QStringLiteral("3|N"),
                           QStringLiteral("4|"), QStringLiteral("5|"), QStringLiteral("7|")}));

    // An experienced director's team run of events 1-2 (results entry's automatic run): event 1 is
    // scored, event 2 passed over without a word.
    meetState().NoviceUser = 0;
    HeadlessScoringView view;
    automaticScoringRun(QStringLiteral("1"), QStringLiteral("2"), 0, view);
    EXPECT_EQ(rows(QStringLiteral("SELECT trim(a.Last), e.event, ifnull(e.scoreplace, 0), ifnull(e.FINALPOINTS, '') "
                                  "FROM entries e JOIN athletes a ON a.ID = e.AthleteID ORDER BY e.EID")),
              (QStringList{QStringLiteral("ALPHA|1|1|7"), QStringLiteral("BRAVO|1|0|0"),
                           QStringLiteral("CHARLIE|2|0|"), QStringLiteral("DELTA|2|0|")}));
}

} // namespace
