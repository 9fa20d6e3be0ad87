#include "test_savemeet.h"

#include "app/ui/areawindows.h"
#include "platform/db/database.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

namespace
{

// The save as the results-entry screen runs it: the screen loads the round, the director's results
// are in its working rows, and a command that leaves the event saves it through the screen's seam.
class ScreenSave : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        registerAreaWindows();
        for (int number : {1, 2})
            addEvent({.number = number});
        for (int id = 1; id <= 3; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            addEntry(id, id <= 2 ? 1 : 2,
                     {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
        }
    }
    // The director's results in the working rows of the loaded round, by entry.
    void typed(int eid, const QString& time)
    {
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
            {time, time.trimmed().mid(1), eid});
    }
};

TEST_F(ScreenSave, NextEventSavesTheRoundOnTheScreen)
{
    auto* screen = open<ENTERINGRESULTS>();
    ASSERT_EQ(screen->logic().state().EventNumber, 1);
    typed(1, QStringLiteral("  :31.00"));
    typed(2, QStringLiteral("  :30.00"));
    click(QStringLiteral("cmdnext"));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {2, 1}), QStringList({"1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {2, 1}), QStringList({"30.00", "31.00"}));
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events WHERE EVENTNUM = 1")).toString(), "Y");
    EXPECT_EQ(screen->logic().state().EventNumber, 2);
}

} // namespace
