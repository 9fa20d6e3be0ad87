#include "app/ui/mainupgradehost.h"

#include "app/ui/form1.h"
#include "app/ui/frmupgradenotes.h"
#include "platform/paths.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupfile.h"

#include <QCoreApplication>

#include <cstdlib>

namespace
{
UpgradeSettings withProgramFolder(UpgradeSettings s)
{
    if (s.productionBase.isEmpty() && s.testBase.isEmpty() && s.programFolder.isEmpty()) {
        s = UpgradeSettings::load(programFolder());
        // The upgrade folder follows the shared state's program folder: always this computer's own,
        // never a network share.
        s.programFolder.clear();
    }
    return s;
}
} // namespace

MainUpgradeHost::MainUpgradeHost(std::function<UpgradeHost*()> mainHost, UpgradeSettings settings)
    : m_mainHost(std::move(mainHost)),
      m_check(std::make_unique<UpgradeCheck>(*this, withProgramFolder(std::move(settings))))
{
}

MainUpgradeHost::~MainUpgradeHost() = default;

UpgradeCheck& MainUpgradeHost::mainCheck()
{
    static MainUpgradeHost host([]() -> UpgradeHost* { return mainWindow(); });
    return host.check();
}

void MainUpgradeHost::saveSetup()
{
    if (UpgradeHost* h = mainHost())
        h->saveSetup();
    else
        savesetup(meetState().SetupValues);
}

void MainUpgradeHost::showProgress(const QString& text)
{
    if (UpgradeHost* h = mainHost())
        h->showProgress(text);
}

void MainUpgradeHost::closeProgress()
{
    if (UpgradeHost* h = mainHost())
        h->closeProgress();
}

void MainUpgradeHost::showDownloadNotice()
{
    frmSPLASH1* notice = form<frmSPLASH1>();
    notice->show();
    notice->repaint();
    QCoreApplication::processEvents();
}

void MainUpgradeHost::closeDownloadNotice()
{
    if (BaseWindow* notice = WindowRegistry::find(QStringLiteral("frmSPLASH1")))
        notice->unloadWindow();
}

void MainUpgradeHost::letEventsRun()
{
    QCoreApplication::processEvents();
}

void MainUpgradeHost::closeDatabaseAndWindows()
{
    if (UpgradeHost* h = mainHost()) {
        h->closeDatabaseAndWindows();
        return;
    }
    closeMeetHandles();
    WindowRegistry::unloadAll();
}

bool MainUpgradeHost::startDetached(const QString& program, const QString& workingFolder)
{
    if (UpgradeHost* h = mainHost())
        return h->startDetached(program, workingFolder);
    return UpgradeHost::startDetached(program, workingFolder);
}

void MainUpgradeHost::endProgram()
{
    if (UpgradeHost* h = mainHost()) {
        h->endProgram();
        return;
    }
    if (onEndProgram) {
        onEndProgram();
        return;
    }
    QCoreApplication::exit(0);
    std::exit(0);
}
