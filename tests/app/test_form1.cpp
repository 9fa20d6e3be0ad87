/*
 * Checks the caption and object name a bare Form1 has once shown.
 */
#include <gtest/gtest.h>

#include "app/ui/form1.h"

TEST(MainWindow, ShowsTheInitialCaption)
{
    Form1 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Corvalen  MEET MANAGER"));
    EXPECT_EQ(w.objectName(), QStringLiteral("form1"));
}
