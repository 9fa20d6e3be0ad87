#pragma once

#include "app/upgradecheck.h"

#include <functional>
#include <memory>

// The upgrade host of the program: the main window's own host (its progress notice, setup save,
// closing and end of the program) with the download notice frmSPLASH1 added. Without a main window
// it does the same work itself, so that the check also runs in tests and before the window exists.
class MainUpgradeHost final : public UpgradeHost
{
public:
    // `mainHost` gives the main window's host at the time of each call (nullptr: none).
    explicit MainUpgradeHost(std::function<UpgradeHost*()> mainHost = {},
                             UpgradeSettings settings = UpgradeSettings());
    ~MainUpgradeHost() override;
    MainUpgradeHost(const MainUpgradeHost&) = delete;
    MainUpgradeHost& operator=(const MainUpgradeHost&) = delete;

    UpgradeCheck& check() { return *m_check; }

    // The program's check, on the main window's host: start-up, Command1, the upgrade items and the
    // key chords use it. Made on first use.
    static UpgradeCheck& mainCheck();

    // How the program ends at the hand-over without a main window; by default it quits and exits.
    std::function<void()> onEndProgram;

    void saveSetup() override;
    void showProgress(const QString& text) override;
    void closeProgress() override;
    void showDownloadNotice() override;
    void closeDownloadNotice() override;
    void letEventsRun() override;
    void closeDatabaseAndWindows() override;
    bool startDetached(const QString& program, const QString& workingFolder) override;
    void endProgram() override;

private:
    UpgradeHost* mainHost() const { return m_mainHost ? m_mainHost() : nullptr; }

    std::function<UpgradeHost*()> m_mainHost;
    std::unique_ptr<UpgradeCheck> m_check;
};
