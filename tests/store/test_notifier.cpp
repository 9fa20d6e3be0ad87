#include "store/notifier.h"
#include "support/logcapture.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

namespace
{

// Nothing that the logic announces or asks is passed over unseen: an announcement nobody hears and a
// request nobody answers are logged and named by unheard(); a request of an area not built yet is
// logged as such and left out of unheard().
TEST(Notifier, WhatNobodyHearsOrAnswersIsLoggedAndNamed)
{
    const Unanswered none;
    LogCapture log;
    Notifier& n = notifier();
    n.announce(&Notifier::meetListBusy, true);
    qint16 flag = -1;
    n.openMeetSetup(flag);
    EXPECT_EQ(flag, -1);
    EXPECT_FALSE(n.enterResultsSetup()); // pending: the results area is not built
    const QStringList lines = log.lines("corvalen.seam");
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("meetListBusy: nothing hears"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1String("openMeetSetup: nothing answers"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QLatin1String("enterResultsSetup: the area that answers it is not built")))
        << lines[2].toStdString();

    const QStringList unheard = n.unheard();
    for (const char* name : {"meetListBusy", "currentMeetChanged", "openMeetSetup", "exitProgram"})
        EXPECT_TRUE(unheard.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(unheard.contains(QLatin1String("enterResultsSetup")));

    // Once answered and heard, they are no longer named.
    QObject listener;
    QObject::connect(&n, &Notifier::meetListBusy, &listener, [](bool) {});
    const ScopedAnswer setup(n.openMeetSetup, [](qint16& f) { f = 0; });
    n.openMeetSetup(flag);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(n.unheard().contains(QLatin1String("meetListBusy")));
    EXPECT_FALSE(n.unheard().contains(QLatin1String("openMeetSetup")));
}

} // namespace
