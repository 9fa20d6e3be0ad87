#include "meet/newmeet.h"

#include "common/texthelpers.h"
#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>

namespace
{
QSet<QString> filesIn(const QString& folder)
{
    QSet<QString> names;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        names.insert(e);
    return names;
}

// Removes what the command made in the new folder: every file that was not there before, and the
// folder itself when the command made it and it is empty then.
void removeNewMeet(const QString& folder, const QSet<QString>& before, bool madeFolder)
{
    const QString path = meetFolderPath(folder);
    const QSet<QString> now = filesIn(path);
    for (const QString& f : now) {
        if (!before.contains(f))
            QFile::remove(path + QLatin1Char('/') + f);
    }
    if (madeFolder)
        QDir(meetState().BasePath).rmdir(QFileInfo(path).fileName());
}
} // namespace

void mnuNewMeet_Click()
{
    MeetState& s = meetState();
    if (s.StartupBusy)
        return;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    const QString previous = s.SetupValues.value(SetupMeetFolder);
    getsetup(s.SetupValues);
    s.LastResultsEvent = 1;

    const int answer =
        MsgBox(QString::fromLatin1(NewMeetQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(NewMeetQuestionTitle));
    if (answer == vb::Yes) {
        s.BasePath = s.ProgramFolder;
        const int n = firstFreeMeetNumber();
        bool madeFolder = false;
        if (n == 0 || !makeMeetFolder(n, &madeFolder)) {
            MsgBox(tooManyMeetsText(), vb::Exclamation, QString::fromLatin1(TooManyMeetsTitle));
            return;
        }
        const QString folder = meetFolderName(n);
        const QSet<QString> before = filesIn(meetFolderPath(folder));
        setNewMeetDefaults(s.SetupValues, folder);
        savesetup(s.SetupValues);

        s.MeetFolder = folder;
        initialize();
        {
            const QScopedValueRollback fullUpdate(s.FullSchemaUpdate, true);
            UpdateDatabase();
        }
        if (!s.MeetDatabase)
            OpenDB();

        MsgBox(QString::fromLatin1(DataBaseCreatedText), vb::OKOnly, QString());

        // With no meet setup to cancel from, the new meet stays.
        qint16 newMeet = notifier().openNewMeetSetup.answered() ? -1 : 0;
        notifier().openNewMeetSetup(newMeet);

        if (newMeet == -1) {
            closeMeetHandles();
            s.SetupValues[SetupMeetFolder] = previous;
            s.MeetFolder = previous.trimmed();
            getsetup(s.SetupValues);
            s.SetupValues[SetupMeetFolder] = previous.trimmed();
            // The root setup file names the previous meet again, so the next start opens it rather
            // than the abandoned folder.
            savesetup(s.SetupValues);
            OpenDB();
            removeNewMeet(folder, before, madeFolder);
        } else {
            resumeNext([] { SETNetworkPaths(); });
            // The sign-in dialog without its Loader: its boxes start empty.
            notifier().signIn(false);
        }
    }
    meetSwitched(false);
    switchSyncOff();
    s.EntriesWarningCount = 0;
}
