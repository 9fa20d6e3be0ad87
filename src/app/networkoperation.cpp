#include "app/networkoperation.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

const QString CR = QStringLiteral("\r");

void closeHandle(std::shared_ptr<Database>& handle)
{
    if (handle)
        handle->close();
    handle.reset();
}

// The title and the counts follow the meet now worked on.
void announceMeet()
{
    notifier().announce(&Notifier::currentMeetChanged);
}

void announceConnection(bool connected)
{
    notifier().announce(&Notifier::networkConnectionChanged, connected);
}

// MeetName from the first meet row, trimmed; unchanged when there is no row.
void readMeetName()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        return;
    const QVariant name =
        s.MeetDatabase->scalar(QStringLiteral("SELECT namee FROM meet ORDER BY rowid LIMIT 1"));
    if (!name.isNull())
        s.MeetName = name.toString().trimmed();
}

// The local folders of this computer: its program folder as base, its own current meet folder.
void pointAtLocalFolders()
{
    MeetState& s = meetState();
    const QString own = programFolder();
    s.NetworkUserLevel = 1;
    s.BasePath = own;
    s.ProgramFolder = own;
    s.SetupValues[SetupMeetFolder] = s.MeetFolder;
}

// The operator's data0 folder: created, emptied of files, the setup array written into it.
// Failures are passed over: the connection goes on without the copy.
void writeData0Copy(const QStringList& values)
{
    const QString folder =
        QDir(meetState().ProgramFolder).filePath(QString::fromLatin1(network::Data0Folder));
    QDir().mkpath(folder);
    const QDir dir(folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(f));
    writeSetupCopy(dir.filePath(QString::fromLatin1(SetupFileName)), values);
}

} // namespace

QString network::locateText()
{
    return QStringLiteral("Every meet has a UNIQUE number shown at the TOP, LEFT of the Main Screen.") + CR +
           CR +
           QStringLiteral("This number corresponds to the number of the DATAxxx folder in which that meet is "
                          "stored in a DATABASE using that same NUMBER.") +
           CR + CR +
           QStringLiteral(
               "Look at the MAIN computer to find the NUMBER of the meet to which you need to link "
               "via the Network.") +
           CR + CR + QStringLiteral("On the next screen find DeskTop, Network Neighborhood.") + CR +
           QStringLiteral("Then double click on the correct computer on the network, then the correct hard "
                          "drive on that computer.  Next locate the ") +
           CR +
           QStringLiteral("meet which will be in a folder called Corvalen and then in a folder called data1, "
                          "data2, etc corresponding to the meet NUMBER. ") +
           CR + CR + QStringLiteral("Your primary user will be able help locate the meet for you.") + CR +
           CR + QStringLiteral("The meet database will actually be named DATA3.MDB, for example.") + CR +
           QStringLiteral("Computer operation in a neworked meet may experience a slow-down depending on the "
                          "network.");
}

std::optional<RemoteMeet> splitRemoteMeetPath(const QString& chosen)
{
    if (chosen.size() <= 15 || !chosen.contains(QLatin1String(".MDB"), Qt::CaseInsensitive))
        return std::nullopt;
    QString path = chosen;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int fileStart = path.lastIndexOf(QLatin1Char('/'));
    if (fileStart <= 0)
        return std::nullopt;
    const int folderStart = path.lastIndexOf(QLatin1Char('/'), fileStart - 1);
    if (folderStart < 0)
        return std::nullopt;
    RemoteMeet m;
    m.meetFolder = path.mid(folderStart + 1, fileStart - folderStart - 1);
    m.basePath = path.left(folderStart);
    if (m.basePath.isEmpty())
        m.basePath = QStringLiteral("/");
    // Only a meet folder of a program folder: the name decides the database file that is opened.
    if (!isMeetFolderName(m.meetFolder))
        return std::nullopt;
    return m;
}

void RestoreLocalMeet()
{
    MeetState& s = meetState();
    // The local folders first, so that no read or write reaches the main computer's files.
    pointAtLocalFolders();
    getsetup(s.SetupValues);
    s.SetupValues[SetupMeetFolder] = s.MeetFolder;
    // A local meet file that does not open leaves the reports without a database until the next OpenDB.
    resumeNext([] { SETNetworkPaths(); });
    s.SetupValues[SetupMeetFolder] = s.MeetFolder;
    savesetup(s.SetupValues);
    closeHandle(s.MeetDatabase);
    const QString file = meetDatabasePath();
    resumeNext([&] {
        if (!file.isEmpty())
            s.MeetDatabase = Database::open(file);
        readMeetName();
    });
    announceMeet();
}

void networkFailure()
{
    MsgBox(QString::fromLatin1(network::FailedText), vb::OKOnly + vb::Critical,
           QString::fromLatin1(network::FailedTitle));
    MeetState& s = meetState();
    // The exit saves the setup as level 1: it must name this computer's own folders by then, never
    // the main computer's meet folder copy or root copy.
    pointAtLocalFolders();
    closeHandle(s.MeetDatabase);
    notifier().exitProgram();
}

bool connectToMainComputer()
{
    MeetState& s = meetState();
    MsgBox(network::locateText(), vb::OKOnly + vb::Information, QString::fromLatin1(network::LocateTitle));
    const QString chosen = prompts().openFileName(QString::fromLatin1(network::LocateTitle), QString(),
                                                  QString::fromLatin1(network::FileFilter));
    const std::optional<RemoteMeet> remote = splitRemoteMeetPath(chosen);
    // The main computer's meet folder must hold its setup file: without it the operator would work
    // on this computer's settings under the remote meet's name.
    const QString remoteSetup =
        remote ? resolveCaseBlind(remote->basePath,
                                  remote->meetFolder + QLatin1Char('/') + QString::fromLatin1(SetupFileName))
               : QString();
    if (!remote || !QFileInfo(remoteSetup).isFile()) {
        MsgBox(QString::fromLatin1(network::CancelledText), vb::OKOnly,
               QString::fromLatin1(network::CancelledTitle));
        s.NetworkUserLevel = 1;
        RestoreLocalMeet();
        return false;
    }

    s.ProgramFolder = programFolder();
    s.BasePath = remote->basePath;
    s.SetupValues[SetupMeetFolder] = remote->meetFolder;
    readSetupCopy(remoteSetup, s.SetupValues);
    s.SetupValues[SetupMeetFolder] = remote->meetFolder;
    writeData0Copy(s.SetupValues);

    try {
        const QString file = meetDatabasePath();
        if (file.isEmpty() || !QFileInfo(file).isFile())
            throw DbError(DbErrc::FileNotFound, QStringLiteral("The meet database %1 is missing.").arg(file));
        std::shared_ptr<Database> db = Database::open(file);
        // A file that is no meet database fails here, before the director is told of a connection.
        if (!db->tableExists(QStringLiteral("meet")))
            throw DbError(DbErrc::TableNotFound, QStringLiteral("%1 holds no meet table.").arg(file));
        closeHandle(s.MeetDatabase);
        s.MeetDatabase = db;
        MsgBox(QString::fromLatin1(network::SuccessText) + remote->meetFolder + QStringLiteral(".MDB"),
               vb::OKOnly + vb::Information, QString::fromLatin1(network::SuccessTitle));
        readMeetName();
        SetMeetVars(); // announces the meet
    } catch (const std::exception&) {
        networkFailure();
        return false;
    }
    announceConnection(true);
    return true;
}

void menumultiuser()
{
    MeetState& s = meetState();
    s.ProgramFolder = programFolder();
    notifier().chooseNetworkLevel();
    if (s.NetworkUserLevel < 1 || s.NetworkUserLevel > 7)
        s.NetworkUserLevel = 1;
    if (s.NetworkUserLevel == 1) {
        RestoreLocalMeet();
        // SetMeetVars announces the meet; when it fails the title and counts still follow.
        if (!resumeNext([] { SetMeetVars(); }))
            announceMeet();
        announceConnection(false);
        return;
    }
    connectToMainComputer();
}

void CmdCancelNetwork()
{
    MeetState& s = meetState();
    pointAtLocalFolders();
    getsetup(s.SetupValues);
    s.SetupValues[SetupMeetFolder] = s.MeetFolder;
    savesetup(s.SetupValues);
    OpenDB();
    if (!resumeNext([] {
            readMeetName();
            SetMeetVars();
        }))
        announceMeet();
    announceConnection(false);
}
