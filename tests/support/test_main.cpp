#include "app/ui/corvalenapplication.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>

#ifdef CORVALEN_SANITIZE
// The sanitizer build (./run test): the first finding ends the test, leaks included. Suppressions of
// findings in libraries we do not build live in tests/sanitizers/. Variables such as ASAN_OPTIONS
// still add to or override these.
extern "C" const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:check_initialization_order=1";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" CORVALEN_SANITIZER_DIR "/lsan.supp";
}
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" CORVALEN_SANITIZER_DIR "/ubsan.supp";
}
#endif

// Every test executable runs with the program's application object (headless under
// QT_QPA_PLATFORM=offscreen), so logic and window tests share the same main and the same event
// delivery as the program.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CorvalenApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalen"));
    QApplication::setOrganizationName(QStringLiteral("Corvalen"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
