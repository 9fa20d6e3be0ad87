/*
 * Connects the meet setup window to the rest of the program: a factory creates it by name, a menu
 * command opens it, and three notifier requests are answered with it.
 */
#include "meet/ui/meetwindows.h"

#include "meet/ui/meetsetup.h"
#include "store/notifier.h"

void registerMeetWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("meetsetup"), [] { return new meetsetup; });
    WindowRegistry::setCommand(QStringLiteral("mnusetup"), [] {
        qint16 newMeet = 0;
        form<meetsetup>()->Loader(newMeet);
    });

    Notifier& n = notifier();
    n.openMeetSetup.answer([](qint16& newMeet) { form<meetsetup>()->Loader(newMeet); });
    // The order matters: Loader is modal and comes back only when the dialog is done, so the
    // starting values must be in place before it.
    n.openNewMeetSetup.answer([](qint16& newMeet) {
        meetsetup* w = form<meetsetup>();
        w->presetNewMeet();
        w->Loader(newMeet);
    });
    // Shown as loaded, without Loader: its CANCEL New Meet button stays as designed.
    n.showMeetSetup.answer([] {
        // A window already on screen is left alone instead of being run modally a second time.
        BaseWindow* shown = WindowRegistry::find(QStringLiteral("meetsetup"));
        if (!shown || !shown->isVisible())
            runModal(form<meetsetup>());
    });
}
