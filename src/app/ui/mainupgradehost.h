#pragma once

#include "app/upgradecheck.h"

#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

// The main window's side of the upgrade check: the notices, the setup save, and the end of the
// program at the hand-over. The main window owns one (it owns the UpgradeCheck with it); while it
// lives it is the one the menu items and key chords use (current()).
class MainUpgradeHost final : public UpgradeHost
{
public:
    explicit MainUpgradeHost(QWidget* mainWindow = nullptr, UpgradeSettings settings = UpgradeSettings());
    ~MainUpgradeHost() override;
    MainUpgradeHost(const MainUpgradeHost&) = delete;
    MainUpgradeHost& operator=(const MainUpgradeHost&) = delete;

    UpgradeCheck& check() { return *m_check; }

    // The host the main window made, or nullptr.
    static MainUpgradeHost* current();
    // The check of current(); without one, the check of a host made on first use (no main window).
    static UpgradeCheck& mainCheck();

    // The progress notice frmSplash5 belongs to the main window: it sets these (otherwise nothing
    // is shown while the version text is fetched).
    std::function<void(const QString&)> onShowProgress;
    std::function<void()> onCloseProgress;
    // How the program ends at the hand-over; by default the application quits and the process exits.
    std::function<void()> onEndProgram;

    void saveSetup() override;
    void showProgress(const QString& text) override;
    void closeProgress() override;
    void showDownloadNotice() override;
    void closeDownloadNotice() override;
    void letEventsRun() override;
    void closeDatabaseAndWindows() override;
    void endProgram() override;

private:
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<UpgradeCheck> m_check;
};
