/*
 * Deletes the current meet and moves the program to another one. After the user level check and
 * two confirmations, the shared meet state is pointed at the first listed meet with a different
 * folder, whose database is opened and updated; only then is the old folder removed. The old name
 * and folder are copied out beforehand, because by the time the messages are shown the state
 * describes the other meet.
 */
#include "meet/deletemeet.h"

#include "common/texthelpers.h"
#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/updatedatabase.h"

namespace
{
const QChar CR(13);

QString confirmText(const QString& name)
{
    return QStringLiteral("MEET: ") + name + CR + CR +
           QStringLiteral("Are you sure you want to delete this meet completely?") + CR + CR +
           QStringLiteral(
               "Any linkage to this meet (Entries, Results etc) on Brellwick Halvorsite will be LOST.");
}

QString removedText(const QString& name)
{
    return QStringLiteral("MEET: ") + name + CR + CR + QStringLiteral(" has been completely removed.") + CR +
           CR + QStringLiteral("The new CURRENT meet is shown at the top of the main screen.");
}

QString incompleteText(const QString& name, const QString& folder, const QStringList& left)
{
    return QStringLiteral("MEET: ") + name + CR + CR +
           QStringLiteral("The folder %1 could not be removed completely. These remain:").arg(folder) + CR +
           left.join(CR) + CR + CR +
           QStringLiteral("The new CURRENT meet is shown at the top of the main screen.");
}

// The id stays 0 when no database is open, when the read fails or when the meet row holds no id.
qint32 meetDbid()
{
    const MeetState& s = meetState();
    if (!s.MeetDatabase)
        return 0;
    qint32 id = 0;
    resumeNext([&] {
        const QVariant v =
            s.MeetDatabase->scalar(QStringLiteral("SELECT dbid FROM meet ORDER BY rowid LIMIT 1"));
        id = v.isNull() ? 0 : v.toInt();
    });
    return id;
}
} // namespace

void mnudeletmeet_Click(const std::function<void(qint32& answer)>& warn)
{
    MeetState& s = meetState();
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    QList<CataloguedMeet> meets;
    {
        BusyPointer busy;
        meets = catalogueMeets(3);
    }
    // Two listed meets are the minimum, since the current one needs a successor.
    if (meets.size() < 2) {
        MsgBox(QString::fromLatin1(MustCreateAnotherText), vb::Critical,
               QString::fromLatin1(MustCreateAnotherTitle));
        return;
    }
    const QString current = s.SetupValues.value(SetupMeetFolder).trimmed();
    const QString name = s.MeetName.trimmed();
    if (MsgBox(confirmText(name), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(ConfirmDeleteTitle)) != vb::Yes)
        return;
    qint32 answer = meetDbid();
    // Without a warning dialog the answer becomes 0, so nothing is deleted.
    if (warn)
        warn(answer);
    else
        answer = 0;
    if (answer == 0)
        return;

    // The first folder that differs wins, upper and lower case being equal: with data3 current and
    // DATA3, DATA5 listed, DATA5 is chosen.
    QString chosen;
    for (const CataloguedMeet& m : meets) {
        if (m.folder.compare(current, Qt::CaseInsensitive) != 0) {
            chosen = m.folder;
            break;
        }
    }
    QStringList left;
    {
        BusyPointer busy;
        // The old meet's handles go first, so that none of its files is held open when its folder
        // is removed.
        closeMeetHandles();
        s.SetupValues[SetupMeetFolder] = chosen;
        getsetup(s.SetupValues);
        // Set again because getsetup refills the array, and savesetup must write the new folder,
        // not the one read back.
        s.SetupValues[SetupMeetFolder] = chosen;
        savesetup(s.SetupValues);
        s.MeetFolder = chosen;
        OpenDB();
        savesetup(s.SetupValues);
        initialize();
        UpdateDatabase();
        closeMeetHandles();
        // The saved copy of the folder name is used here, because the setup array already names
        // the other meet.
        left = removeMeetFolder(current);
    }
    if (left.isEmpty())
        MsgBox(removedText(name), vb::Information, QString::fromLatin1(SuccessfulRemovalTitle));
    else
        MsgBox(incompleteText(name, current, left), vb::Exclamation,
               QString::fromLatin1(IncompleteRemovalTitle));
    // These run for both outcomes: the other meet is current even when files of the old one
    // remain.
    repair();
    meetSwitched(false);
}
