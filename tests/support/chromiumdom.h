#pragma once

#include <QString>

#include <gtest/gtest.h>

// Headless Chromium: the program CORVALEN_TEST_CHROMIUM names when it is set (a test of the missing
// browser names one that is not there), else `chromium` on the PATH or /usr/bin/chromium; empty
// when there is none.
QString chromiumPath();

// Whether a test that needs Chromium must fail without it: in CI (CI set, and not "false" or "0"),
// where `./run test` installs it. Elsewhere such a test is skipped.
bool chromiumRequired();

// The DOM headless Chromium built from the page `file`, or empty with a reason in `why`; `missing`
// when there is no Chromium to ask.
QString chromiumDom(const QString& file, QString& why, bool& missing);

// Ends a test that needs headless Chromium when there is none: a failure in CI, a skip elsewhere.
#define SKIP_OR_FAIL_WITHOUT_CHROMIUM()                                                                      \
    do {                                                                                                     \
        if (chromiumPath().isEmpty()) {                                                                      \
            if (chromiumRequired())                                                                          \
                FAIL() << "headless Chromium (Debian package chromium) is missing; ./run test installs it";  \
            GTEST_SKIP() << "headless Chromium (Debian package chromium) is not installed";                  \
        }                                                                                                    \
    } while (false)
