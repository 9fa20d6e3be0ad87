/*
 * Sets up two meets for the network tests, one under a main base and one under the local home, and
 * leaves the local one open. Each test can then join the main meet through connectAs(), which
 * answers the dialogs on the way. snapshot() and rowCount() look at files and tables directly,
 * apart from the open meet. The meet state is shared by all of this, so it is reset around each
 * change of meet.
 */
#include "networkfixture.h"

#include "app/networkoperation.h"
#include "app/ui/appwindows.h"
#include "platform/db/database.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDirIterator>
#include <QFile>

void NetworkTest::SetUp()
{
    WindowTest::SetUp();
    // A fatal failure here keeps the test body from running.
    ASSERT_TRUE(m_main.isValid());
    Notifier& n = notifier();
    m_unanswered =
        std::make_unique<Unanswered>(n.chooseNetworkLevel, n.exitProgram, n.manualUpgrade, n.checkForUpgrade);
    registerAppWindows();
    makeMeet(mainBase(), QStringLiteral("data3"), QStringLiteral("Main Meet"));
    makeMeet(home(), QStringLiteral("data1"), QStringLiteral("Local Meet"));
    // Comes last because makeMeet() ends by resetting the shared state, which would undo an open
    // meet.
    openLocalMeet();
}

void NetworkTest::TearDown()
{
    m_unanswered.reset();
    WindowTest::TearDown();
}

void NetworkTest::makeMeet(const QString& base, const QString& folder, const QString& meetName)
{
    resetSharedState();
    copyTestMeet(base, folder);
    openTestMeet(base, folder);
    setupValue(SetupMeetName) = meetName;
    savesetup(meetState().SetupValues);
    // The name is stored with two trailing blanks here, but without them in the setup.
    meetState().MeetDatabase->execute(QStringLiteral("INSERT INTO meet (namee) VALUES (?)"),
                                      {meetName + QStringLiteral("  ")});
    resetSharedState();
}

void NetworkTest::openLocalMeet()
{
    resetSharedState();
    MeetState& s = meetState();
    s.BasePath = home();
    s.ProgramFolder = home();
    s.MeetFolder = QStringLiteral("data1");
    s.SetupValues[SetupMeetFolder] = QStringLiteral("data1");
    getsetup(s.SetupValues);
    OpenDB();
}

// Maps relative paths to contents, so two snapshots compare equal only if no file was added,
// removed or changed. Files that cannot be opened are left out.
QMap<QString, QByteArray> NetworkTest::snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(path), f.readAll());
    }
    return files;
}

int NetworkTest::rowCount(const QString& file, const QString& table)
{
    auto db = Database::open(file);
    // A table name cannot be bound as a parameter, so it is put into the statement text.
    const int n = db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    db->close();
    return n;
}

// Prepares all the answers before the command runs at the end, since its dialogs appear during
// that call. An empty `picked` chooses the main meet; the success text expected is data3.MDB in
// either case.
void NetworkTest::connectAs(int level, const QString& picked)
{
    onModal(QStringLiteral("FrmNetwork"), [this, level](QWidget*) {
        check(QStringLiteral("Option1(%1)").arg(level));
        click(QStringLiteral("CmdOK"));
    });
    expectMsg(QString::fromLatin1(network::LocateTitle), network::locateText(), vb::OK);
    answerOpenFile(picked.isEmpty() ? mainBase() + QStringLiteral("/data3/data3.mdb") : picked);
    expectMsg(QString::fromLatin1(network::SuccessTitle),
              QString::fromLatin1(network::SuccessText) + QStringLiteral("data3.MDB"), vb::OK);
    WindowRegistry::command(QStringLiteral("menumultiuser"))();
}
