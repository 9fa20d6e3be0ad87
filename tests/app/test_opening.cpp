#include "mainwindowtest.h"

#include "upgrade/upgradeprogram.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

namespace
{
// Set for a run of this executable on a screen that is known to be wide enough for the menu bar.
constexpr const char* WideScreenVariable = "CORVALEN_TEST_WIDE_SCREEN";
} // namespace

using OpeningTest = MainWindowTest;

TEST_F(OpeningTest, TheWholeMenuBarIsInViewOrTheWindowOpensMaximised)
{
    Form1* w = start();
    QMenuBar* bar = w->menuBar();
    const int needed = bar->sizeHint().width();
    if (qEnvironmentVariableIsSet(WideScreenVariable)) {
        EXPECT_FALSE(w->isMaximized());
    }
    if (w->isMaximized()) {
        // Only a screen too narrow for the menu bar opens the window maximised.
        EXPECT_GT(needed, w->screen()->availableGeometry().width() - 16);
        return;
    }
    EXPECT_GE(w->width(), needed);
    for (QAction* a : bar->actions()) {
        if (!a->isVisible())
            continue;
        const QRect r = bar->actionGeometry(a);
        EXPECT_FALSE(r.isEmpty()) << a->text().toStdString();
        EXPECT_LE(r.right(), bar->width()) << a->text().toStdString();
    }
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible());
}

TEST(OpeningOnA1280Screen, TheWindowIsWideEnoughForEveryMenuItem)
{
    if (qEnvironmentVariableIsSet(WideScreenVariable))
        GTEST_SKIP() << "already the run on the wide screen";
    // The same test again, in a run of its own on a 1280 x 800 screen.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"screens":[{"name":"wide","x":0,"y":0,"width":1280,"height":800,)"
            R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(WideScreenVariable), QStringLiteral("1"));
    // The one case runs whatever shard of the executable started it.
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    run.setProcessEnvironment(env);
    run.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=OpeningTest.TheWholeMenuBarIsInViewOrTheWindowOpensMaximised")});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QByteArray output = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST_F(OpeningTest, RestartedByTheUpgradeProgramItOpensMaximised)
{
    Form1* w = makeWindow();
    w->setArguments(QStringList{QStringLiteral("corvalen")} + corvalenupgrade::mainProgramArguments());
    w->Form_Load();
    settle();
    EXPECT_TRUE(w->isMaximized());
}
