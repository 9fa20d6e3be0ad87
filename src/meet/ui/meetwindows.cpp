#include "meet/ui/meetwindows.h"

#include "app/ui/menucommands.h"
#include "meet/ui/meetsetup.h"
#include "store/meetstore.h"

void registerMeetWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("meetsetup"), [] { return new meetsetup; });
    setMenuHandler(QStringLiteral("mnusetup"), [] {
        qint16 newMeet = 0;
        form<meetsetup>()->Loader(newMeet);
    });

    StoreHooks& hooks = storeHooks();
    hooks.meetSetupLoader = [](qint16& newMeet) { form<meetsetup>()->Loader(newMeet); };
    // Shown as loaded, without Loader: its CANCEL New Meet button stays as designed.
    hooks.showMeetSetup = [] { runModal(form<meetsetup>()); };
    hooks.meetSetupVisible = [] {
        BaseWindow* w = WindowRegistry::find(QStringLiteral("meetsetup"));
        return w && w->isVisible();
    };
}
