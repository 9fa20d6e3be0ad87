/*
 * Checks the choice of a Colorado event list and keeps the folder of the IST timer files. The list
 * check stops at the first rule that fails, shows that one message and returns the matching
 * outcome. The folder lives in a single setup element: it is read for the proposal, and on OK it
 * is written back before the setup is saved.
 */
#include "timing/timerdialogs.h"

#include "common/folderchoice.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

ColoradoListCheck checkColoradoList(const QString& eventCount, const QString& list, const QString& name)
{
    const double n = Val(eventCount);
    const double k = Val(list);
    const QString title = QString::fromLatin1(tinfomsg::Reenter);
    // With 120 events list 7 stops here; list 12 gets past this test and fails the range test
    // below.
    if (n > 100 && k < 8) {
        MsgBox(QString::fromLatin1(tinfomsg::BigList), vb::Critical, title);
        return ColoradoListCheck::BigList;
    }
    if (k < 2 || k > 9) {
        MsgBox(QString::fromLatin1(tinfomsg::Range), vb::Critical, title);
        return ColoradoListCheck::Range;
    }
    if (name.trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(tinfomsg::NoName), vb::Critical, title);
        return ColoradoListCheck::NoName;
    }
    return ColoradoListCheck::Accepted;
}

QString proposedIstFolder()
{
    return proposedFolder(setupValue(SetupTimerFileFolder));
}

QString storeIstFolder(const QString& folder)
{
    const QString stored = storedFolder(folder);
    setupValue(SetupTimerFileFolder) = stored;
    savesetup(meetState().SetupValues);
    return stored;
}

void showIstChooserPick(const QString& start)
{
    QString pick = prompts().folderName(QString::fromLatin1(istfoldermsg::ChooserTitle), start);
    const qsizetype nul = pick.indexOf(QChar(0));
    if (nul >= 0)
        pick.truncate(nul);
    MsgBox(pick, vb::OKOnly);
}
