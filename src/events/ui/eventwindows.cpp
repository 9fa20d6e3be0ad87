#include "events/ui/eventwindows.h"

#include "app/ui/menucommands.h"
#include "common/printreport.h"
#include "events/eventreport.h"
#include "events/ui/eventlist.h"
#include "events/ui/frmcombineevents.h"
#include "events/ui/frmrenumberevents.h"
#include "platform/prompts.h"
#include "store/meetstate.h"

#include <QMap>

namespace
{
constexpr const char* kNotAvailable = "This window is not available in this version of Corvalen.";

std::function<void(qint16)>& multiEventOpener()
{
    static std::function<void(qint16)> f;
    return f;
}

std::function<void()>& setSequencesOpener()
{
    static std::function<void()> f;
    return f;
}

QMap<QString, std::function<void()>>& dataEditors()
{
    static QMap<QString, std::function<void()>> m;
    return m;
}
} // namespace

void registerEventWindows()
{
    setMenuHandler(QStringLiteral("mnuEvents"), [] {
        eventlist* w = form<eventlist>();
        w->show();
        w->raise();
        w->activateWindow();
    });
    WindowRegistry::registerFactory(QStringLiteral("eventlist"), [] { return new eventlist; });
    WindowRegistry::registerFactory(QStringLiteral("FrmReNumberEvents"),
                                    [] { return new FrmReNumberEvents; });
    WindowRegistry::registerFactory(QStringLiteral("frmcombineevents"), [] { return new frmcombineevents; });
    WindowRegistry::registerFactory(QStringLiteral("FormCombineEvents"),
                                    [] { return new FormCombineEvents; });
    WindowRegistry::registerFactory(QStringLiteral("frmdeleteev"), [] { return new frmdeleteev; });
    WindowRegistry::registerFactory(QStringLiteral("frmprintevents"), [] { return new frmprintevents; });
}

// Weak: the sessions windows' own definition replaces this one when it is linked in.
__attribute__((weak)) void openMultiEvent(qint16 eventNumber)
{
    if (multiEventOpener())
        multiEventOpener()(eventNumber);
    else
        MsgBox(QString::fromLatin1(kNotAvailable), vb::Information);
}

void setMultiEventOpener(std::function<void(qint16)> opener)
{
    multiEventOpener() = std::move(opener);
}

__attribute__((weak)) void openSetSequences()
{
    if (setSequencesOpener())
        setSequencesOpener()();
    else
        MsgBox(QString::fromLatin1(kNotAvailable), vb::Information);
}

void setSetSequencesOpener(std::function<void()> opener)
{
    setSequencesOpener() = std::move(opener);
}

void openEventDataEditor(const char* windowName)
{
    const auto f = dataEditors().value(QString::fromLatin1(windowName));
    if (f)
        f();
    else
        MsgBox(QString::fromLatin1(kNotAvailable), vb::Information);
}

void setEventDataEditorOpener(const char* windowName, std::function<void()> opener)
{
    dataEditors()[QString::fromLatin1(windowName)] = std::move(opener);
}

EventListExitHooks& eventListExitHooks()
{
    static EventListExitHooks h;
    return h;
}

void printEventListReport(const QString& templateName)
{
    if (!prepareEventListReport(templateName == QLatin1String("zarnevents2")))
        return;
    const QString folder = meetState().ReportFolder;
    const QString file = templateName + QStringLiteral(".rpt");
    PrintReport(folder.isEmpty() ? file : folder + QLatin1Char('/') + file, 0, 0);
}
