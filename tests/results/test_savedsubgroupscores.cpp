#include "test_lanemoves.h"

#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "results/save.h"
#include "store/setupelements.h"

#include <QFocusEvent>
#include <QMap>

#include <gtest/gtest.h>

// The team scores the results screen's print scores before it prints ("Current Team Scores"
// combined), with restricted scoring on: a girls' multi-age event printed, then an earlier event
// printed. Each print saves the event shown and scores events 1 to it; every entry keeps the points
// its team totals counted, and the second run leaves the multi-age event's points as they were.

namespace
{
using namespace ResultsCols;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class SavedSubGroupScoresTest : public InsertingScreenTest
{
protected:
    void SetUp() override
    {
        InsertingScreenTest::SetUp();
        registerAreaWindows();
        m_preview = installReportPreview([](const QString&, qint16, qint16) {});
        m_printer = installReportPrinter([](const QString&, qint16, qint16, const QString&, const QString&) {});
        setup(SetupResultsEntryOptions) = S("00000000000000000001"); // team scores combined
        setup(SetupScoringOptions) = QString(30, QLatin1Char(' '));
        setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, S("2")); // the others move up
        setOption(meetState().SetupValues, ScoringOption::IndividualScorers, S("2"));
        savesetup(meetState().SetupValues);
        meetState().NetworkUserLevel = 1;
        const int points[] = {7, 5, 4, 3, 2, 1};
        for (int p = 1; p <= 6; ++p)
            exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, '0', 0)"),
                 {p, QString::number(points[p - 1])});
        addEvent({.number = 1});
        Event girls{.number = 2, .ageGroup = S("9-12"), .multiAge = S("YES")};
        girls.sub = S("A"), girls.subAgeGroup = S("9-10"), girls.subLow = S("9"), girls.subHigh = S("10");
        addEvent(girls);
        girls.sub = S("B"), girls.subAgeGroup = S("11-12"), girls.subLow = S("11"), girls.subHigh = S("12");
        addEvent(girls);
        // Event 1: two of each team. Event 2: three Lakeside girls and one Riverside girl in each
        // sub group (9-10 in heat 1, 11-12 in heat 2).
        for (int k = 0; k < 4; ++k)
            seeded(addAthlete(S("One"), S("Girl%1").arg(k), S("12"), S("F"), 1 + k % 2), 1, 1, 3 + k);
        for (int heat = 1; heat <= 2; ++heat)
            for (int k = 0; k < 4; ++k)
                seeded(addAthlete(S("Sub"), S("Girl%1%2").arg(heat).arg(k), heat == 1 ? S("10") : S("12"), S("F"),
                                  k < 3 ? 1 : 2),
                       2, heat, 3 + k, false, {{S("multi"), heat}, {S("subb"), heat == 1 ? S("A") : S("B")}});
    }
    void TearDown() override
    {
        installReportPreview(m_preview);
        installReportPrinter(m_printer);
        InsertingScreenTest::TearDown();
    }

    void show(int event)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>(S("comboevents")), &focus);
        choose(S("comboevents"), screen->state().EventLines.at(lineOf(screen->state(), event, S("F"))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }
    void typeHeat(int heat, const QStringList& times)
    {
        for (int k = 0; k < times.size(); ++k)
            ASSERT_TRUE(editCell(S("TDBGrid1"), rowOf(heat, 3 + k), TimeCol, times.at(k)));
    }
    // "place/points" of each entry of the event, in entry order.
    QStringList stored(int event)
    {
        return column(S("SELECT scoreplace || '/' || FINALPOINTS FROM entries WHERE EVENT = ? ORDER BY EID"), {event});
    }
    // The stored points of events 1 to `last` by team name, and the team totals of the last run.
    QMap<QString, double> storedByTeam(int last)
    {
        QMap<QString, double> out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            S("SELECT trim(t.NAMEE), e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t "
              "ON t.TEAMID = a.CLUB WHERE e.EVENT <= ?"),
            {last});
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString()] += Val(rs.field(1).toString());
        return out;
    }
    QMap<QString, double> teamTotals()
    {
        QMap<QString, double> out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT trim(TEAM), POINTS FROM hstable WHERE \"NEXT\" = 555 AND IR = 'T'"));
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString()] += Val(rs.field(1).toString());
        return out;
    }

    ReportPreviewHandler m_preview;
    ReportPrinter m_printer;
};

TEST_F(SavedSubGroupScoresTest, EachPrintScoresWhatItStoresAndLeavesTheLaterEventsPoints)
{
    const QStringList event2{S("1/7"), S("2/5"), S("9999/0"), S("3/4"), S("1/7"), S("2/5"), S("9999/0"), S("3/4")};
    runScreen([&](ENTERINGRESULTS*) {
        show(2);
        typeHeat(1, {S("3000"), S("3100"), S("3200"), S("3300")});
        typeHeat(2, {S("2900"), S("3000"), S("3100"), S("3200")});
        click(S("cmdprint"));
        EXPECT_EQ(stored(2), event2);
        const QMap<QString, double> first = storedByTeam(2);
        EXPECT_EQ(first.value(S("Lakeside")), 24);
        EXPECT_EQ(first.value(S("Riverside")), 8);
        EXPECT_EQ(teamTotals(), first);

        show(1);
        typeHeat(1, {S("3000"), S("3100"), S("3200"), S("3300")});
        click(S("cmdprint"));
        EXPECT_EQ(stored(1), (QStringList{S("1/7"), S("2/5"), S("3/4"), S("4/3")}));
        EXPECT_EQ(stored(2), event2) << "the run of event 1 leaves event 2 as stored";
        EXPECT_EQ(teamTotals(), storedByTeam(1));
        click(S("CMDEXIT"));
    });
}

} // namespace
