#include "app/ui/mainupgradehost.h"

#include "app/ui/frmupgradenotes.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/setupfile.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

namespace
{
MainUpgradeHost*& currentHost()
{
    static MainUpgradeHost* host = nullptr;
    return host;
}

UpgradeSettings withProgramFolder(UpgradeSettings s)
{
    // Always this computer's own program folder: a network operator never upgrades a share.
    if (s.productionBase.isEmpty() && s.testBase.isEmpty() && s.programFolder.isEmpty()) {
        s = UpgradeSettings::load(programFolder());
        // The upgrade folder follows the program folder of the shared state (always the local one).
        s.programFolder.clear();
    }
    return s;
}
} // namespace

MainUpgradeHost::MainUpgradeHost(QWidget* mainWindow, UpgradeSettings settings)
    : m_mainWindow(mainWindow),
      m_check(std::make_unique<UpgradeCheck>(*this, withProgramFolder(std::move(settings))))
{
    currentHost() = this;
}

MainUpgradeHost::~MainUpgradeHost()
{
    if (currentHost() == this)
        currentHost() = nullptr;
}

MainUpgradeHost* MainUpgradeHost::current()
{
    return currentHost();
}

UpgradeCheck& MainUpgradeHost::mainCheck()
{
    if (MainUpgradeHost* h = current())
        return h->check();
    static MainUpgradeHost* fallback = nullptr;
    if (!fallback) {
        fallback = new MainUpgradeHost;
        currentHost() = nullptr; // a stand-in, never the main window's
    }
    return fallback->check();
}

void MainUpgradeHost::saveSetup()
{
    savesetup(meetState().SetupValues);
}

void MainUpgradeHost::showProgress(const QString& text)
{
    if (onShowProgress)
        onShowProgress(text);
}

void MainUpgradeHost::closeProgress()
{
    if (onCloseProgress)
        onCloseProgress();
    if (m_mainWindow)
        m_mainWindow->repaint();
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
    MeetState& s = meetState();
    if (s.MeetDatabase)
        s.MeetDatabase->close();
    s.MeetDatabase.reset();
    if (s.ReportDatabase)
        s.ReportDatabase->close();
    s.ReportDatabase.reset();
    // The most recently loaded first; the main window last, without its exit command.
    QList<BaseWindow*> windows = WindowRegistry::loaded();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (*it)
            (*it)->hide();
    }
    WindowRegistry::unloadAll();
    if (m_mainWindow)
        m_mainWindow->hide();
}

void MainUpgradeHost::endProgram()
{
    if (onEndProgram) {
        onEndProgram();
        return;
    }
    QCoreApplication::exit(0);
    std::exit(0);
}
