/*
 * Registers the factories and the menu command that open the event windows, and prints the event
 * list report. Both menu names share one command, so a window opens the same way from either.
 */
#include "events/ui/eventwindows.h"

#include "common/printreport.h"
#include "events/eventreport.h"
#include "events/ui/eventlist.h"
#include "events/ui/frmcombineevents.h"
#include "events/ui/frmrenumberevents.h"
#include "platform/prompts.h"
#include "store/meetstate.h"

#include <exception>

void registerEventWindows()
{
    // The list is modeless: the menu shows it and leaves it open beside the main window.
    for (const char* name : {"mnuEvents", "eventlist"}) {
        // show() alone does nothing for a window that is already visible, so raise() and
        // activateWindow() bring an open list back to the front.
        WindowRegistry::setCommand(QString::fromLatin1(name), [] {
            eventlist* w = form<eventlist>();
            w->show();
            w->raise();
            w->activateWindow();
        });
    }
    WindowRegistry::registerFactory(QStringLiteral("eventlist"), [] { return new eventlist; });
    WindowRegistry::registerFactory(QStringLiteral("FrmReNumberEvents"),
                                    [] { return new FrmReNumberEvents; });
    WindowRegistry::registerFactory(QStringLiteral("frmcombineevents"), [] { return new frmcombineevents; });
    WindowRegistry::registerFactory(QStringLiteral("FormCombineEvents"),
                                    [] { return new FormCombineEvents; });
    WindowRegistry::registerFactory(QStringLiteral("frmdeleteev"), [] { return new frmdeleteev; });
    WindowRegistry::registerFactory(QStringLiteral("frmprintevents"), [] { return new frmprintevents; });
}

void printEventListReport(const QString& templateName)
{
    // The flag is true just for zarnevents2. When the preparation returns false, nothing is
    // printed.
    if (!prepareEventListReport(templateName == QLatin1String("zarnevents2")))
        return;
    // With no report folder set, the bare file name is passed, such as zarnevents1.rpt; otherwise
    // the folder and a slash go before it.
    const QString folder = meetState().ReportFolder;
    const QString file = templateName + QStringLiteral(".rpt");
    PrintReport(folder.isEmpty() ? file : folder + QLatin1Char('/') + file, 0, 0);
}
