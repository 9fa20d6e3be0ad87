#include "meet/ui/cataloguewindows.h"

#include "app/ui/menucommands.h"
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

#include <QAbstractButton>
#include <QLineEdit>

namespace
{
template <class W> W* control(QWidget* window, const char* name)
{
    return window->findChild<W*>(QString::fromLatin1(name));
}

// The new-meet values of the meet setup dialog, set by control name once it has loaded itself.
void presetNewMeetSetup()
{
    BaseWindow* w = WindowRegistry::get(QStringLiteral("meetsetup"));
    if (!w)
        return;
    const auto setText = [w](const char* name, const QString& text) {
        if (auto* box = control<QLineEdit>(w, name))
            box->setText(text);
    };
    setText("meet(0)", QStringLiteral("NEW MEET"));
    setText("Text1", QStringLiteral("New Headline 1"));
    setText("Text2", QStringLiteral("New Headline 2"));
    setText("TxtCourseOrder", QStringLiteral("YSL"));
    for (const char* name : {"AgeUpDate", "meetstart", "meetend"}) {
        if (auto* box = control<QLineEdit>(w, name))
            box->clear();
    }
    for (const char* name : {"optdata(1)", "optmeet(1)", "optlength(1)"}) {
        if (auto* option = control<QAbstractButton>(w, name))
            option->setChecked(true);
    }
    setText("meet(3)", QStringLiteral("6"));
}
} // namespace

void registerCatalogueWindows()
{
    catalogueHooks().presetNewMeetSetup = presetNewMeetSetup;
    WindowRegistry::registerFactory(QStringLiteral("FrmBackupReminder"),
                                    [] { return new FrmBackupReminder; });
    WindowRegistry::registerFactory(QStringLiteral("showmeets"), [] { return new showmeets; });
    WindowRegistry::registerFactory(QStringLiteral("decompress"), [] { return new decompress; });
    WindowRegistry::registerFactory(QStringLiteral("FrmDeleteMeetWarn"),
                                    [] { return new FrmDeleteMeetWarn; });
    WindowRegistry::registerFactory(QStringLiteral("FrmDeleteEntriesWarn"),
                                    [] { return new FrmDeleteEntriesWarn; });

    setMenuHandler(QStringLiteral("mnuNewMeet"), [] { mnuNewMeet_Click(); });
    setMenuHandler(QStringLiteral("mnuSelectMeet"),
                   [] { mnuSelectMeet_Click([](qint16& mode) { form<showmeets>()->selectmeet(mode); }); });
    setMenuHandler(QStringLiteral("mnudeleteentries"), [] { mnudeleteentries_Click(); });
    setMenuHandler(QStringLiteral("mnudeletmeet"), [] {
        mnudeletmeet_Click([](qint32& answer) { form<FrmDeleteMeetWarn>()->Loader(answer); });
    });
    setMenuHandler(QStringLiteral("mnuBackup"), [] { compressLoader(); });
    setMenuHandler(QStringLiteral("CmdBackup"), [] { compressLoader(); });
    setMenuHandler(QStringLiteral("MnuRestore"),
                   [] { MnuRestore_Click([](qint16& result) { form<decompress>()->Loader(result); }); });
}
