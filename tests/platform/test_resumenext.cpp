#include "platform/db/dberror.h"
#include "platform/resumenext.h"
#include "support/logcapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

// A step passed over is never passed over unseen: the log names the error and the place of the call.
TEST(ResumeNext, AFailedStepIsLoggedWithWhereItHappenedAndTheNextOneRuns)
{
    LogCapture log;
    QStringList ran;
    const int line = __LINE__ + 1;
    EXPECT_FALSE(resumeNext([] { throw DbError(DbErrc::TableNotFound, QStringLiteral("no table lanes")); }));
    EXPECT_TRUE(resumeNext([&] { ran << QStringLiteral("next"); }));
    EXPECT_EQ(ran, QStringList{QStringLiteral("next")});
    const QStringList lines = log.lines("corvalen.resume");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("test_resumenext.cpp:%1").arg(line)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("no table lanes"))) << lines[0].toStdString();
}

TEST(ResumeNext, WhatIsNoErrorOfOursGoesOnToTheCaller)
{
    EXPECT_THROW(resumeNext([] { throw 42; }), int);
}

} // namespace
