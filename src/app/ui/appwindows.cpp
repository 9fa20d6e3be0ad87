#include "app/ui/appwindows.h"

#include "app/credentialstore.h"
#include "app/mainservices.h"
#include "app/maintenancechords.h"
#include "app/networkoperation.h"
#include "app/ui/form1.h"
#include "app/ui/frmnetwork.h"
#include "app/ui/frmsignin.h"
#include "app/ui/frmupgradenotes.h"
#include "app/ui/mainupgradehost.h"
#include "app/ui/menucommands.h"
#include "common/texthelpers.h"
#include "meet/catalogue.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/setupelements.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>

namespace
{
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
    int keyCode = key;
    MainKeyDown(keyCode, chordMaskOf(modifiers));
    return keyCode == 0;
}

void registerAppWindows()
{
    NetworkHooks& net = networkHooks();
    net.chooseLevel = [] { runModal(form<FrmNetwork>()); };
    // The main window's parts, reached while it exists (its title and counts come through the
    // store's hooks, which it fills itself).
    net.setCancelNetworkVisible = [](bool visible) {
        if (Form1* w = mainWindow())
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("CmdCancelNetwork")))
                b->setVisible(visible);
    };
    net.redraw = [] {
        if (Form1* w = mainWindow())
            w->update();
    };
    net.exitProgram = [] {
        if (Form1* w = mainWindow())
            w->mnuExit_Click();
    };
    setMenuHandler(QStringLiteral("menumultiuser"), [] { menumultiuser(); });
    setMenuHandler(QStringLiteral("CmdCancelNetwork"), [] { CmdCancelNetwork(); });

    setMenuHandler(QStringLiteral("mnuupdate"), [] { MainUpgradeHost::mainCheck().mnuupdate(); });
    setMenuHandler(QStringLiteral("Command1"), [] { MainUpgradeHost::mainCheck().Command1(); });
    setMenuHandler(QStringLiteral("mnu3a"), [] {
        if (mainComputer())
            runModal(form<FrmUpgradeNotes>());
    });
    setMenuHandler(QStringLiteral("mnucredentials"), [] {
        if (mainComputer())
            form<FrmSignIn>()->Loader();
    });

    ChordHooks& chords = chordHooks();
    chords.GETVERSION = [] { MainUpgradeHost::mainCheck().GETVERSION(); };
    chords.UPGRADEManual = [] { MainUpgradeHost::mainCheck().UPGRADEManual(); };
    chords.setCountryLabel = [](const QString& text) {
        if (Form1* w = mainWindow())
            if (auto* label = w->findChild<QLabel*>(QStringLiteral("LblCountry")))
                label->setText(text);
    };

    // Start-up's normalisation asks the league question again while its feature is on; the other
    // feature flags only keep their "Y".
    storeHooks().replayFeatureChord = [](int element) {
        if (element == SetupLeagueLabels)
            leagueChord();
    };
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
    MainServices& services = mainServices();
    services.checkForUpgrade = [] { MainUpgradeHost::mainCheck().GETVERSION(); };
    services.readCredentials = [](QString& alias, QString& email, QString& password) {
        ReadCredentials(alias, email, password);
    };
    services.signIn = [] { form<FrmSignIn>()->Loader(); };

    // The meet catalogue's commands reach the main window and the sign-in dialog through these.
    CatalogueHooks& catalogue = catalogueHooks();
    catalogue.meetListNotice = [](bool visible) {
        if (Form1* w = mainWindow()) {
            w->Label4->setVisible(visible);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    catalogue.syncSwitchedOff = [] {
        if (Form1* w = mainWindow())
            w->setSyncSwitchCaption(false);
    };
    catalogue.checkSpecialFeatures = [] { CheckSpecialFeatures(); };
    // A new meet opens the sign-in dialog without its Loader, so its boxes start empty.
    catalogue.signIn = [] { runModal(form<FrmSignIn>()); };
}
