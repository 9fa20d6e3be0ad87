/*
 * Checks three services of the results screen without opening its window: the masters age
 * assignment, the size of the first award section, and the sort statement of the finish order. The
 * tests put their input straight into the screen state, the setup options, the current event or
 * the meet state, then compare what a single call returned or left behind.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultscontroller.h"
#include "results/resultsgrid.h"
#include "results/resultsload.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <gtest/gtest.h>

namespace
{

using LoadServicesTest = ResultsMeetTest;

} // namespace

TEST_F(LoadServicesTest, MastersSwimmersGetTheLowAgeOfTheirGroup)
{
    addEvent({.number = 1});
    GetEventData(1);
    ResultsScreenState s;
    // Groups count from slot 1, so IndivAgeCount is 4 for five values. An age takes the highest
    // low not above it: 24 gives 18 and 30.4 gives 30, while 17 lies below the first group and
    // keeps its 99.
    s.IndivAgeLows = {0, 18, 25, 30, 35};
    s.IndivAgeCount = 4;
    HeadlessResultsView view;
    ResultsController logic(s, view);
    Database& report = *meetState().ReportDatabase;
    report.execute("DELETE FROM hstable6");
    for (const char* age : {"24", "25", "17", "30", "30.4"})
        report.execute("INSERT INTO hstable6 (age, nominalage) VALUES (?, 99)", {QString::fromLatin1(age)});
    EXPECT_TRUE(logic.ASSIGNAGE());
    QStringList ages;
    Recordset rs = report.openRecordset("SELECT nominalage FROM hstable6 ORDER BY rowid");
    for (; !rs.eof(); rs.moveNext())
        ages << rs.field(0).toString();
    EXPECT_EQ(ages.join(','), "18,25,99,30,30");

    report.execute("DELETE FROM hstable6");
    expectMsg(QString(), "Age groups must be entered for this meet.", vb::OK);
    EXPECT_FALSE(logic.ASSIGNAGE());
    EXPECT_EQ(view.closed, 1);
}

TEST_F(LoadServicesTest, AwardSectionsSplitTheSwimmersInTwo)
{
    ResultsScreenState s;
    HeadlessResultsView view;
    ResultsController logic(s, view);
    setOption(AwardLabelOption::LabelChoice, "5");
    // With more swimmers than places, the first section gets half the swimmers, rounded down: 9
    // gives 4, 7 gives 3. When the places cover all swimmers it is 0.
    struct Case {
        int swimmers, places, first;
    } cases[] = {{9, 3, 4}, {9, 9, 0}, {8, 8, 0}, {7, 2, 3}};
    for (const Case& c : cases) {
        s.PlacesAwarded = static_cast<qint16>(c.places);
        logic.SECTIONS(c.swimmers);
        EXPECT_EQ(s.FirstSectionSize, c.first) << c.swimmers << "/" << c.places;
    }
    setOption(AwardLabelOption::LabelChoice, "1");
    // A marker value: PlacesAwarded is still 2, so choice 5 would turn it into 4.
    s.FirstSectionSize = 7;
    logic.SECTIONS(9);
    EXPECT_EQ(s.FirstSectionSize, 7);
}

TEST_F(LoadServicesTest, TheMastersFinishOrderSortsByTheEventsSeparation)
{
    meetState().MastersMeet = -1;
    ResultsScreenState s;
    s.FinishOrder = true;
    struct Case {
        qint16 separateBy;
        const char* sql;
    } cases[] = {
        {1, "select * from hstable6 order by hstable6.sex,hstable6.nominalage,val(hstable6.place)"},
        {2, "select * from hstable6 order by hstable6.nominalage,val(hstable6.place)"},
        {3, "select * from hstable6 order by hstable6.sex,val(hstable6.place)"},
        {0, ""},
    };
    for (const Case& c : cases) {
        currentEvent().CurSeparateBy = c.separateBy;
        EXPECT_EQ(linkSql(s), QString::fromLatin1(c.sql)) << c.separateBy;
    }
    meetState().MastersMeet = 0;
    EXPECT_TRUE(linkSql(s).endsWith(" order by val(hstable6.place) "));
}
