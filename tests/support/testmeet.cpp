#include "support/testmeet.h"

#include "app/startup.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/seamanswer.h"
#include "support/testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace
{

const char* const MadeFolder = "data1";

// Runs the program's start-up on the empty program folder `home` with nothing plugged in that
// would show a window or reach the network, then closes the meet. The caller's state is kept.
bool makeMeet(const QString& home)
{
    const QByteArray previousHome = qgetenv("CORVALEN_HOME");
    qputenv("CORVALEN_HOME", home.toLocal8Bit());
    const MeetState state = meetState();
    const CurrentEvent event = currentEvent();
    bool made = false;
    {
        const Unanswered quietRequests;
        ScriptedPrompts quiet(ScriptedPrompts::Mode::Lenient);
        quiet.install();
        resetSharedState();
        StartupHost host;
        runStartup(host);
        made = meetState().MeetDatabase != nullptr;
        resetSharedState();
    }
    meetState() = state;
    currentEvent() = event;
    qputenv("CORVALEN_HOME", previousHome);
    return made;
}

// The folder that holds the made meet of this build of this test program: made by the first test
// that asks (under a lock, as ctest runs the tests of a program in parallel processes), then only
// read. A rebuilt program has another stamp and makes its own; older ones are removed.
QString madeMeet()
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString stamp = QStringLiteral("%1-%2-%3")
                              .arg(program.completeBaseName())
                              .arg(program.lastModified().toMSecsSinceEpoch())
                              .arg(program.size());
    const QString cache = QStringLiteral(CORVALEN_BUILD_DIR "/tests/meets");
    const QString made = cache + QLatin1Char('/') + stamp;
    if (!QFileInfo(made).isDir()) {
        QDir().mkpath(cache);
        // A lock left by a test process that died is taken over (QLockFile sees the process gone).
        QLockFile lock(made + QStringLiteral(".lock"));
        if (!lock.tryLock(120000))
            return QString();
        if (!QFileInfo(made).isDir()) {
            QTemporaryDir work(made + QStringLiteral(".work-XXXXXX"));
            if (!work.isValid() || !makeMeet(work.path()))
                return QString();
            const QStringList older = QDir(cache).entryList(
                {program.completeBaseName() + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            for (const QString& o : older) {
                if (!work.path().endsWith(QLatin1Char('/') + o))
                    QDir(cache + QLatin1Char('/') + o).removeRecursively();
            }
            // The rename makes the whole folder appear at once; a reader never sees half of it.
            if (!QDir().rename(work.path(), made))
                return QString();
            work.setAutoRemove(false);
        }
    }
    folder = made;
    return folder;
}

} // namespace

void copyTestMeet(const QString& base, const QString& folder)
{
    const QString made = madeMeet();
    ASSERT_FALSE(made.isEmpty()) << "the test meet could not be made";
    const QString from = made + QLatin1Char('/') + QString::fromLatin1(MadeFolder);
    const QString to = base + QLatin1Char('/') + folder;
    copyTestMeetDatabase(to + QLatin1Char('/') + folder + QStringLiteral(".mdb"));
    // The setup copies name the meet folder they belong to; a program folder without its own setup
    // file gets one that names this meet.
    std::vector<std::pair<QString, QString>> copies{
        {from + QStringLiteral("/setup.qv"), to + QStringLiteral("/setup.qv")}};
    if (!QFileInfo::exists(base + QStringLiteral("/setup.qv")))
        copies.emplace_back(made + QStringLiteral("/setup.qv"), base + QStringLiteral("/setup.qv"));
    for (const auto& [source, target] : copies) {
        QStringList values(SetupElementCount + 1);
        ASSERT_GT(readSetupCopy(source, values), 0) << source.toStdString();
        values[SetupMeetFolder] = folder;
        ASSERT_TRUE(writeSetupCopy(target, values)) << target.toStdString();
    }
}

void copyTestMeetDatabase(const QString& file)
{
    const QString made = madeMeet();
    ASSERT_FALSE(made.isEmpty()) << "the test meet could not be made";
    const QString madeFolder = QString::fromLatin1(MadeFolder);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(QFile::copy(
        made + QLatin1Char('/') + madeFolder + QLatin1Char('/') + madeFolder + QStringLiteral(".mdb"), file))
        << "copying the test meet to " << file.toStdString();
}

void openTestMeet(const QString& base, const QString& folder)
{
    MeetState& s = meetState();
    s.BasePath = base;
    s.ProgramFolder = base;
    setupValue(SetupMeetFolder) = folder;
    getsetup(s.SetupValues);
    s.MeetFolder = folder;
    savesetup(s.SetupValues);
    OpenDB();
    ASSERT_TRUE(s.MeetDatabase) << "the test meet " << folder.toStdString() << " did not open";
}

void MeetTest::SetUp()
{
    WindowTest::SetUp();
    copyTestMeet(home());
    openTestMeet(home());
}

void MeetTest::createSession(const QString& name)
{
    onModal(QStringLiteral("FrmAddSequence"), [this, name](QWidget*) {
        type(QStringLiteral("TxTSequenceName"), name);
        type(QStringLiteral("TxtDayofMeet"), QStringLiteral("1"));
        type(QStringLiteral("TxtStartTime"), QStringLiteral("0830"));
        type(QStringLiteral("TxtWarmupTime"), QStringLiteral("0730"));
        type(QStringLiteral("TxtTimeBetween(0)"), QStringLiteral("20"));
        type(QStringLiteral("TxtTimeBetween(1)"), QStringLiteral("60"));
        type(QStringLiteral("TxtBack"), QStringLiteral("6"));
        click(QStringLiteral("CmdOK"));
    });
    click(QStringLiteral("CmdAdd"));
}
