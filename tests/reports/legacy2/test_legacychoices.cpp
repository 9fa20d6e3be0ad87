#include "reports/legacyprinter.h"
#include "reports/meetresultsscreen.h"
#include "reports/ui/frmmeetresults.h"
#include "support/qtprint.h"
#include "support/testmeet.h"

#include <gtest/gtest.h>

// The heading builders read the screen's single-team choice, its team list and the records and
// relay-names boxes as they stand when a builder runs.

namespace
{

class LegacyChoices : public MeetTest
{
};

TEST_F(LegacyChoices, TheHeadingBuildersReadTheScreensChoices)
{
    frmmeetresults* w = form<frmmeetresults>();
    EXPECT_FALSE(w->legacy().singleTeam);
    w->screen().changeCheck(QStringLiteral("chkrecords"), 0);
    w->screen().changeCheck(QStringLiteral("chkrelaynames"), 0);
    EXPECT_FALSE(w->legacy().records);
    EXPECT_FALSE(w->legacy().relayNames);
    w->screen().chooseOption(QStringLiteral("opttype(2)"));
    ASSERT_FALSE(w->screen().comboteam.items.isEmpty());
    const int last = static_cast<int>(w->screen().comboteam.items.size()) - 1;
    w->screen().chooseItem(QStringLiteral("comboteam"), last);
    w->screen().changeCheck(QStringLiteral("chkrecords"), 1);
    w->screen().changeCheck(QStringLiteral("chkrelaynames"), 1);
    LegacyResultsPrinter& legacy = w->legacy();
    EXPECT_TRUE(legacy.singleTeam);
    EXPECT_EQ(legacy.selectedTeam, w->screen().comboteam.items.at(last));
    EXPECT_TRUE(legacy.records);
    EXPECT_TRUE(legacy.relayNames);
}

} // namespace
