/*
 * Connects the main window's own commands and the notifier's requests to the windows and functions
 * that carry them out. Both registering functions only store handlers, and nothing opens until a
 * command runs by name or a request is raised. The handlers look up their window or upgrade host
 * at that moment, so registering needs no window to exist. Key presses take a separate path:
 * runMainKeyChord translates Qt's modifiers and hands the key to MainKeyDown.
 */
#include "app/ui/appwindows.h"

#include "app/credentialstore.h"
#include "app/maintenancechords.h"
#include "app/networkoperation.h"
#include "app/ui/form1.h"
#include "app/ui/frmnetwork.h"
#include "app/ui/frmsignin.h"
#include "app/ui/frmupgradenotes.h"
#include "app/ui/mainupgradehost.h"
#include "app/ui/notices.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/setupelements.h"

namespace
{
// Passes at network level 1 only; at another level it shows the refusal itself, so callers just
// skip their action on false.
bool mainComputer()
{
    if (meetState().NetworkUserLevel == 1)
        return true;
    NotAllowed();
    return false;
}
} // namespace

int chordMaskOf(Qt::KeyboardModifiers modifiers)
{
    // The bits add up, so Ctrl+Shift gives 1 + 2 = 3. The keypad modifier is not mapped.
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= chordmask::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= chordmask::Ctrl;
    if (modifiers & Qt::AltModifier)
        mask |= chordmask::Alt;
    if (modifiers & Qt::MetaModifier)
        mask |= chordmask::Other;
    return mask;
}

bool runMainKeyChord(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's 7 is another key than the 7 of the main keyboard.
    if ((modifiers & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return false;
    // MainKeyDown takes the key by reference and sets it to 0 when it has consumed it, hence the
    // copy and the test for 0.
    int keyCode = key;
    MainKeyDown(keyCode, chordMaskOf(modifiers));
    return keyCode == 0;
}

void registerAppWindows()
{
    Notifier& n = notifier();
    n.chooseNetworkLevel.answer([] { runModal(form<FrmNetwork>()); });
    n.exitProgram.answer([] {
        if (Form1* w = mainWindow())
            w->mnuExit_Click();
    });
    WindowRegistry::registerFactory(QStringLiteral("FrmResultsReminder"),
                                    [] { return new FrmResultsReminder; });
    WindowRegistry::registerFactory(QStringLiteral("FrmEntryInstructions"),
                                    [] { return new FrmEntryInstructions; });
    n.manualUpgrade.answer([] { MainUpgradeHost::mainCheck().UPGRADEManual(); });

    WindowRegistry::setCommand(QStringLiteral("menumultiuser"), [] { menumultiuser(); });
    WindowRegistry::setCommand(QStringLiteral("CmdCancelNetwork"), [] { CmdCancelNetwork(); });
    WindowRegistry::setCommand(QStringLiteral("mnuupdate"), [] { MainUpgradeHost::mainCheck().mnuupdate(); });
    WindowRegistry::setCommand(QStringLiteral("Command1"), [] { MainUpgradeHost::mainCheck().Command1(); });
    WindowRegistry::setCommand(QStringLiteral("mnu3a"), [] {
        if (mainComputer())
            runModal(form<FrmUpgradeNotes>());
    });
    WindowRegistry::setCommand(QStringLiteral("mnucredentials"), [] {
        if (mainComputer())
            form<FrmSignIn>()->Loader();
    });
}

void startupSignIn()
{
    QString alias, email, password;
    ReadCredentials(alias, email, password);
    if (alias.trimmed().isEmpty() || email.trimmed().isEmpty() || password.trimmed().isEmpty())
        form<FrmSignIn>()->Loader();
}

void installAppServices()
{
    Notifier& n = notifier();
    n.checkForUpgrade.answer([] { MainUpgradeHost::mainCheck().GETVERSION(); });
    n.readCredentials.answer(
        [](QString& alias, QString& email, QString& password) { ReadCredentials(alias, email, password); });
    // CheckCredentials works on a number, not a bool: true goes in as -1, false as 0, and a result
    // other than 0 counts as true.
    n.checkCredentials.answer([](bool& answer) {
        qint16 flag = answer ? -1 : 0;
        CheckCredentials(flag);
        answer = flag != 0;
    });
    n.progressNotice.answer([](const QString& text) { form<frmSplash5>()->Message(text); });
    // Looks for a loaded notice instead of asking form for one, so closing when none is open does
    // nothing.
    n.closeProgressNotice.answer([] {
        if (BaseWindow* w = WindowRegistry::find(QStringLiteral("frmSplash5")))
            w->unloadWindow();
    });
    // Without its Loader (a new meet) the dialog's boxes start empty.
    n.signIn.answer([](bool withStoredValues) {
        if (withStoredValues)
            form<FrmSignIn>()->Loader();
        else
            runModal(form<FrmSignIn>());
    });
}
