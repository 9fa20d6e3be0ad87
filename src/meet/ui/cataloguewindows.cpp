/*
 * Binds the meet catalogue's windows and menu commands to the names WindowRegistry knows them by.
 * Factories are registered first, each building one window with new, then the commands. Commands
 * that need an answer from a dialog hand their handler a callback, so the handler decides when the
 * dialog runs and gets the answer through a reference argument.
 */
#include "meet/ui/cataloguewindows.h"

#include "meet/backup.h"
#include "meet/catalogue.h"
#include "meet/cataloguelist.h"
#include "meet/clonemeet.h"
#include "meet/deletemeet.h"
#include "meet/newmeet.h"
#include "meet/restore.h"
#include "meet/ui/decompress.h"
#include "meet/ui/frmbackupreminder.h"
#include "meet/ui/frmdeleteentrieswarn.h"
#include "meet/ui/frmdeletemeetwarn.h"
#include "meet/ui/showmeets.h"
#include "platform/ui/controls.h"

void registerCatalogueWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("FrmBackupReminder"),
                                    [] { return new FrmBackupReminder; });
    WindowRegistry::registerFactory(QStringLiteral("showmeets"), [] { return new showmeets; });
    WindowRegistry::registerFactory(QStringLiteral("decompress"), [] { return new decompress; });
    WindowRegistry::registerFactory(QStringLiteral("FrmDeleteMeetWarn"),
                                    [] { return new FrmDeleteMeetWarn; });
    WindowRegistry::registerFactory(QStringLiteral("FrmDeleteEntriesWarn"),
                                    [] { return new FrmDeleteEntriesWarn; });

    WindowRegistry::setCommand(QStringLiteral("mnuNewMeet"), [] { mnuNewMeet_Click(); });
    // form<showmeets>() sits inside the callback, so the window is asked for only when
    // mnuSelectMeet_Click calls it, not at registration.
    WindowRegistry::setCommand(QStringLiteral("mnuSelectMeet"), [] {
        mnuSelectMeet_Click([](qint16& mode) { form<showmeets>()->selectmeet(mode); });
    });
    WindowRegistry::setCommand(QStringLiteral("mnudeleteentries"), [] { mnudeleteentries_Click(); });
    WindowRegistry::setCommand(QStringLiteral("mnudeletmeet"), [] {
        mnudeletmeet_Click([](qint32& answer) { form<FrmDeleteMeetWarn>()->Loader(answer); });
    });
    // The backup: the menu item, the main window's button and, by the window's own name, any window
    // that offers to back the meet up.
    for (const char* name : {"mnuBackup", "CmdBackup", "compress"})
        WindowRegistry::setCommand(QString::fromLatin1(name), [] { compressLoader(); });
    // Loader fills result with 0 or -1 before it returns, so MnuRestore_Click can test it straight
    // after the callback, when the dialog is already unloaded.
    WindowRegistry::setCommand(QStringLiteral("MnuRestore"), [] {
        MnuRestore_Click([](qint16& result) { form<decompress>()->Loader(result); });
    });
}
