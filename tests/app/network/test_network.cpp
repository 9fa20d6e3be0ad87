#include "networkfixture.h"

#include "app/networkoperation.h"
#include "app/ui/frmnetwork.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/ui/basewindow.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <sqlite3.h>

namespace
{
QString localDb(const QString& home)
{
    return home + QStringLiteral("/data1/data1.mdb");
}
} // namespace

using NetworkOperation = NetworkTest;

TEST_F(NetworkOperation, ALevel3OperatorWorksOnTheMainMeetWithLocalSetupAndReports)
{
    const auto mainBefore = snapshot(mainBase());
    bool cancelVisible = false;
    int captions = 0;
    QObject listener;
    QObject::connect(&notifier(), &Notifier::networkConnectionChanged, &listener,
                     [&](bool v) { cancelVisible = v; });
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, &listener, [&] { ++captions; });

    connectAs(3);
    verifyPrompts();

    MeetState& s = meetState();
    EXPECT_EQ(s.NetworkUserLevel, 3);
    EXPECT_TRUE(cancelVisible);
    EXPECT_GE(captions, 1);
    EXPECT_EQ(QDir(s.BasePath), QDir(mainBase()));
    EXPECT_EQ(s.MeetName, QStringLiteral("Main Meet"));
    EXPECT_EQ(s.MeetFolder, QStringLiteral("data1"));
    ASSERT_TRUE(s.MeetDatabase);
    EXPECT_EQ(QFileInfo(s.MeetDatabase->path()), QFileInfo(mainBase() + QStringLiteral("/data3/data3.mdb")));

    // The operator's own setup copy names the main computer's meet folder.
    const QStringList data0 =
        readLines1252(home() + QStringLiteral("/data0/setup.qv")).value_or(QStringList());
    ASSERT_EQ(data0.size(), 86);
    EXPECT_EQ(data0.at(0), QStringLiteral("85"));
    EXPECT_EQ(data0.at(SetupMeetFolder), QStringLiteral("data3"));
    EXPECT_EQ(data0.at(SetupMeetName), QStringLiteral("Main Meet"));

    // Saving the setup while connected stays in data0.
    s.SetupValues[SetupMeetName] = QStringLiteral("changed by the operator");
    savesetup(s.SetupValues);

    // Reports build in this computer's own meet file.
    ASSERT_TRUE(s.ReportDatabase);
    EXPECT_EQ(QFileInfo(s.ReportDatabase->path()), QFileInfo(localDb(home())));
    s.ReportDatabase->execute(QStringLiteral("INSERT INTO generic (LINE1, ID) VALUES ('report line', 1)"));
    EXPECT_EQ(rowCount(localDb(home()), QStringLiteral("generic")), 1);
    EXPECT_EQ(rowCount(mainBase() + QStringLiteral("/data3/data3.mdb"), QStringLiteral("generic")), 0);

    // Meet tables are written in the main computer's database.
    s.MeetDatabase->execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (7, 'Sharks')"));
    EXPECT_EQ(rowCount(mainBase() + QStringLiteral("/data3/data3.mdb"), QStringLiteral("teams")), 1);
    EXPECT_EQ(rowCount(localDb(home()), QStringLiteral("teams")), 0);

    // The main computer's files stay as they were, apart from its meet database.
    auto mainAfter = snapshot(mainBase());
    EXPECT_EQ(mainAfter.value(QStringLiteral("setup.qv")), mainBefore.value(QStringLiteral("setup.qv")));
    EXPECT_EQ(mainAfter.value(QStringLiteral("data3/setup.qv")),
              mainBefore.value(QStringLiteral("data3/setup.qv")));
    mainAfter.remove(QStringLiteral("data3/data3.mdb"));
    auto mainBeforeFiles = mainBefore;
    mainBeforeFiles.remove(QStringLiteral("data3/data3.mdb"));
    EXPECT_EQ(mainAfter.keys(), mainBeforeFiles.keys());

    // Items outside the operator's level answer "Not Allowed" and open nothing.
    for (const char* item : {"mnu3a", "mnucredentials"}) {
        expectMsg(QString::fromLatin1(NotAllowedTitle), QString::fromLatin1(NotAllowedText), vb::OK);
        WindowRegistry::command(QString::fromLatin1(item))();
        verifyPrompts();
    }
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmUpgradeNotes")), nullptr);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmSignIn")), nullptr);

    // Cancel Network Connection: back to the own meet, nothing written on the main computer.
    const auto mainConnected = snapshot(mainBase());
    WindowRegistry::command(QStringLiteral("CmdCancelNetwork"))();
    EXPECT_EQ(s.NetworkUserLevel, 1);
    EXPECT_FALSE(cancelVisible);
    EXPECT_EQ(QDir(s.BasePath), QDir(home()));
    EXPECT_EQ(QFileInfo(s.MeetDatabase->path()), QFileInfo(localDb(home())));
    EXPECT_EQ(s.MeetName, QStringLiteral("Local Meet"));
    EXPECT_EQ(snapshot(mainBase()).value(QStringLiteral("setup.qv")),
              mainConnected.value(QStringLiteral("setup.qv")));
    EXPECT_EQ(snapshot(mainBase()).value(QStringLiteral("data3/setup.qv")),
              mainConnected.value(QStringLiteral("data3/setup.qv")));
    const QStringList root = readLines1252(home() + QStringLiteral("/setup.qv")).value_or(QStringList());
    ASSERT_GT(root.size(), SetupMeetFolder);
    EXPECT_EQ(root.at(SetupMeetFolder), QStringLiteral("data1"));
    EXPECT_EQ(root.at(SetupMeetName), QStringLiteral("Local Meet"));
}

TEST_F(NetworkOperation, AnyFileOfTheMeetFolderOpensTheMeetsOwnDatabase)
{
    QFile::copy(mainBase() + QStringLiteral("/data3/data3.mdb"),
                mainBase() + QStringLiteral("/data3/copy.mdb"));
    connectAs(4, mainBase() + QStringLiteral("/data3/copy.mdb"));
    EXPECT_EQ(QFileInfo(meetState().MeetDatabase->path()),
              QFileInfo(mainBase() + QStringLiteral("/data3/data3.mdb")));
    EXPECT_EQ(meetState().NetworkUserLevel, 4);
}

TEST_F(NetworkOperation, RefusedPathsCancelTheConnectionAndKeepTheLocalMeet)
{
    const auto mainBefore = snapshot(mainBase());
    // cancelled chooser, 15 characters, no .mdb, no meet folder, a meet folder without its setup file
    QDir().mkpath(mainBase() + QStringLiteral("/data9"));
    const QStringList picks = {
        QString(), QStringLiteral("/a/data1/x.mdb"), mainBase() + QStringLiteral("/data3/setup.qv"),
        mainBase() + QStringLiteral("/other/data3.mdb"), mainBase() + QStringLiteral("/data9/data9.mdb")};
    ASSERT_EQ(picks.at(1).size(), 14);
    for (const QString& pick : picks) {
        SCOPED_TRACE(pick.toStdString());
        onModal(QStringLiteral("FrmNetwork"), [this](QWidget*) {
            check(QStringLiteral("Option1(4)"));
            click(QStringLiteral("CmdOK"));
        });
        expectMsg(QString::fromLatin1(network::LocateTitle), network::locateText(), vb::OK);
        answerOpenFile(pick);
        expectMsg(QString::fromLatin1(network::CancelledTitle), QString::fromLatin1(network::CancelledText),
                  vb::OK);
        WindowRegistry::command(QStringLiteral("menumultiuser"))();
        verifyPrompts();
        EXPECT_EQ(meetState().NetworkUserLevel, 1);
        EXPECT_EQ(QDir(meetState().BasePath), QDir(home()));
        EXPECT_EQ(QFileInfo(meetState().MeetDatabase->path()), QFileInfo(localDb(home())));
    }
    EXPECT_EQ(snapshot(mainBase()), mainBefore);
}

TEST(NetworkPaths, TheMeetFolderAndBaseComeFromThePickedPath)
{
    struct Case {
        const char* picked;
        const char* base;
        const char* folder;
    };
    const Case accepted[] = {
        {"X:\\Corvalen\\data3\\copy.mdb", "X:/Corvalen", "data3"},
        {"/mnt/main/Corvalen/DATA12/DATA12.MDB", "/mnt/main/Corvalen", "DATA12"},
        {"/srv/share/data3/data3.Mdb", "/srv/share", "data3"},
    };
    for (const Case& c : accepted) {
        const auto m = splitRemoteMeetPath(QString::fromLatin1(c.picked));
        ASSERT_TRUE(m) << c.picked;
        EXPECT_EQ(m->basePath, QString::fromLatin1(c.base));
        EXPECT_EQ(m->meetFolder, QString::fromLatin1(c.folder));
    }
    for (const char* refused :
         {"X:\\Cor\\data3.mdb", "/mnt/main/Corvalen/data3/data3.txt", "/mnt/share/data3/../x.mdb",
          "/mnt/share/notes/data3.mdb", "data3\\data3.mdb"})
        EXPECT_FALSE(splitRemoteMeetPath(QString::fromLatin1(refused))) << refused;
}

TEST_F(NetworkOperation, AFailedConnectionEndsWithoutSavingOverTheMainComputer)
{
    // The main computer's meet folder holds its setup file but the database cannot be opened.
    QFile::remove(mainBase() + QStringLiteral("/data3/data3.mdb"));
    QFile junk(mainBase() + QStringLiteral("/data3/data3.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a database at all, just bytes");
    junk.close();
    const auto mainBefore = snapshot(mainBase());

    bool exited = false;
    const ScopedAnswer exit(notifier().exitProgram, [&] {
        exited = true;
        // What the Exit command does at level 1: reload and save the setup.
        EXPECT_EQ(meetState().NetworkUserLevel, 1);
        EXPECT_EQ(QDir(meetState().BasePath), QDir(home()));
        EXPECT_EQ(meetState().SetupValues[SetupMeetFolder], QStringLiteral("data1"));
        getsetup(meetState().SetupValues);
        savesetup(meetState().SetupValues);
    });
    onModal(QStringLiteral("FrmNetwork"), [this](QWidget*) {
        check(QStringLiteral("Option1(6)"));
        click(QStringLiteral("CmdOK"));
    });
    expectMsg(QString::fromLatin1(network::LocateTitle), network::locateText(), vb::OK);
    answerOpenFile(mainBase() + QStringLiteral("/data3/data3.mdb"));
    expectMsg(QString::fromLatin1(network::FailedTitle), QString::fromLatin1(network::FailedText), vb::OK);
    WindowRegistry::command(QStringLiteral("menumultiuser"))();

    EXPECT_TRUE(exited);
    EXPECT_FALSE(meetState().MeetDatabase);
    EXPECT_EQ(snapshot(mainBase()), mainBefore);
    const QStringList root = readLines1252(home() + QStringLiteral("/setup.qv")).value_or(QStringList());
    ASSERT_GT(root.size(), SetupMeetFolder);
    EXPECT_EQ(root.at(SetupMeetFolder), QStringLiteral("data1"));
}

TEST_F(NetworkOperation, ChoosingLevel1ReloadsTheLocalMeetAndTheCloseBoxKeepsTheLevel)
{
    int counts = 0;
    bool cancelVisible = true;
    QObject listener;
    QObject::connect(&notifier(), &Notifier::currentMeetChanged, &listener, [&] { ++counts; });
    QObject::connect(&notifier(), &Notifier::networkConnectionChanged, &listener,
                     [&](bool v) { cancelVisible = v; });
    onModal(QStringLiteral("FrmNetwork"), [this](QWidget*) {
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1(1)"))->isChecked());
        click(QStringLiteral("CmdOK"));
    });
    WindowRegistry::command(QStringLiteral("menumultiuser"))();
    EXPECT_EQ(meetState().NetworkUserLevel, 1);
    EXPECT_GE(counts, 1);
    EXPECT_FALSE(cancelVisible);
    EXPECT_EQ(meetState().MeetName, QStringLiteral("Local Meet"));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/data0")));

    meetState().NetworkUserLevel = 5;
    onModal(QStringLiteral("FrmNetwork"), [this](QWidget* w) {
        EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1(5)"))->isChecked());
        check(QStringLiteral("Option1(2)"));
        w->close();
    });
    runModal(form<FrmNetwork>());
    EXPECT_EQ(meetState().NetworkUserLevel, 5);
}

TEST_F(NetworkOperation, TheLevelWindowExplainsItsTerms)
{
    FrmNetwork* w = open<FrmNetwork>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("USING A NETWORK?"));
    EXPECT_EQ(textOf(QStringLiteral("Option1(7)")),
              QStringLiteral("(&7) Network user #7,  Meet Results, Scoring"));
    expectMsg(
        QStringLiteral("Reminder"),
        QStringLiteral(" When networking there will typically be a time delay in the actions seen on the "
                       "screen depending on the speed of the network being used.\r"
                       "Those doing SEEDING must be SURE that they are working AHEAD of the main "
                       "computer(s) that are Entering Results and those doing meet results and scoring "
                       "must be SURE that they are working on events that have been processed by those "
                       "Entering Results.\r\r"
                       "Entering late athlete entries using the ATHLETE ENTRIES screen requires "
                       "re-seeding affected events so this is generally NOT the best way to handle late "
                       "entries. Instead Network Users 1,2 and 3 can quickly enter the athletes directly "
                       "into the correct heats and lanes on the Enter Results screen."),
        vb::OK);
    click(QStringLiteral("CmdHelp"));
}

TEST_F(NetworkOperation, TheNetworkDialogHandsBackTheAnswerAndTheReminderFlag)
{
    struct Case {
        bool tick;
        const char* button;
        const char* answer;
        qint16 keep;
    };
    for (const Case& c : {Case{true, "CmdYes", "Y", 0}, Case{false, "CmdNo", "N", 1}}) {
        onModal(QStringLiteral("FrmNetworkDialog"), [this, c](QWidget*) {
            if (c.tick)
                check(QStringLiteral("ChkNoNetwork"));
            click(QString::fromLatin1(c.button));
        });
        QString answer = QStringLiteral("?");
        qint16 keep = -5;
        form<FrmNetworkDialog>()->Loader(answer, keep);
        EXPECT_EQ(answer, QString::fromLatin1(c.answer));
        EXPECT_EQ(keep, c.keep);
        settle();
        EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmNetworkDialog")), nullptr);
    }
}

TEST_F(NetworkOperation, AWriteBlockedByAnotherComputerIsRetriedABoundedNumberOfTimes)
{
    const QString file = localDb(home());
    // Another computer holding the write lock: a connection of its own, outside the layer.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Database& db = *meetState().MeetDatabase;
    db.setBusyTimeout(20);
    const QString insert = QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (1, 'Orcas')");

    int attempts = 0;
    try {
        retryWhenBusy(
            [&] {
                ++attempts;
                db.execute(insert);
            },
            3, 5);
        ADD_FAILURE() << "the write went through a held lock";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isBusy());
    }
    EXPECT_EQ(attempts, 3);

    // The other computer lets go during the wait: the next attempt writes the row.
    attempts = 0;
    retryWhenBusy(
        [&] {
            if (++attempts == 2)
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            db.execute(insert);
        },
        3, 5);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM teams")).toInt(), 1);

    // Other errors are not retried.
    attempts = 0;
    EXPECT_THROW(retryWhenBusy([&] {
                     ++attempts;
                     db.execute(QStringLiteral("INSERT INTO nosuchtable VALUES (1)"));
                 }),
                 DbError);
    EXPECT_EQ(attempts, 1);
    sqlite3_close(other);
}
