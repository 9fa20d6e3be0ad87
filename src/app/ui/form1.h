#pragma once

#include "app/startup.h"
#include "app/upgradecheck.h"
#include "platform/ui/keyrouter.h"
#include "platform/ui/placement.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

class CommPort;
class FormResize;
class MeetListProgressBox;
class ProgressStrip;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSessionManager;

// The main window: the current meet's counts and title, the menu that opens every other screen
// (with its start-up guard and network-level permissions), the program's start-up and its exit.
// It owns the two serial ports (timing console and scoreboard) and registers them on creation.
//
// A command of the menu or of a button runs, in order: the start-up guard (a guarded command does
// nothing while StartupBusy is set), the permission of the network user level ("Not Allowed"), its
// own data checks, and then its action: the main window's own, or the screen that the command's area
// registered (WindowRegistry commands). A command whose screen is not registered yet says so.
class Form1 : public QMainWindow, public KeyHandler, public StartupHost, public UpgradeHost
{
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The start-up of the program (once; later calls do nothing).
    void Form_Load();

    // The program's command line: MaximizedArgument (the upgrade program restarts the program with
    // it) opens the window maximised. Otherwise it opens wide enough for its whole menu bar, or
    // maximised on a screen narrower than that.
    void setArguments(const QStringList& arguments);

    // The counts and the meet line; sets MeetName.
    void numentries() override;
    // The title (setcaption's argument is not used).
    void setcaption(QStringList& values);
    void SetMainCaption() override;

    // Registers every area's screens (registerAreaWindows), once per process.
    static void registerAreasOnce();

    // Runs the command of a menu item or button by its control name ("mnusetup", "CmdInfo").
    void runCommand(const QString& name);

    // The exit command (menu, Ctrl+X, close box): setup saved, windows unloaded, database closed,
    // program ended. Does nothing during start-up.
    void mnuExit_Click();
    // The same saving and closing, for an end that the director did not ask for (the application
    // quits at the end of a session).
    void saveAndCloseForSystemEnd();
    // The session manager's request to save (a logout that may still be cancelled): the setup that
    // the exit would write is saved; the meet stays open and the program goes on unchanged.
    void saveForSessionManager();

    // Public procedures that other screens call.
    void ImportWarning();
    void SCOREBOARD();
    void SYNCNOW();
    void OpenCutTimesEditor();
    void OpenImportScreen();
    void OpenEventMessages();
    void OpenRecordsEditor();
    void OpenEventsEditor();
    void notes() {}
    void setmargins() {}
    void SetNetworkChoices() {}

    // The ports this window owns.
    CommPort* MSComm1 = nullptr; // timing console
    CommPort* MSComm2 = nullptr; // scoreboard

    // Controls that other areas reach (the network connection shows CmdCancelNetwork, the sync
    // commands change CmdSync's caption).
    QLabel* LabelName = nullptr;
    QPushButton* CmdCancelNetwork = nullptr;
    QPushButton* CmdSync = nullptr;
    QPushButton* CmdInfo = nullptr;
    QPushButton* CmdBackup = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label4 = nullptr;     // "Checking available meets. One moment..." while the meet list runs
    QLabel* LblCountry = nullptr; // which web service the sync uses: "USA Version" / "AUS Version"
    ProgressStrip* pb = nullptr;  // "Getting Meets   ###%" while the meet list (GetMeetList) runs

    QAction* menuItem(const QString& name) const { return m_actions.value(name.toLower()); }
    bool isExited() const { return m_exited; }

    // How the program ends at the end of the exit command (QCoreApplication::quit by default) and
    // how the help file is opened (the desktop's viewer by default); tests replace them.
    void setEndProgram(std::function<void()> end) { m_endProgram = std::move(end); }
    void setHelpOpener(std::function<bool(const QString& file)> open) { m_openHelp = std::move(open); }

    // KeyHandler
    bool wantsKeysOf(const QWidget* receiver) const override;
    void routeKeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void routeKeyPress(int& keyAscii) override { (void)keyAscii; }

    // StartupHost
    void showMainWindow() override;
    void setSyncSwitchCaption(bool syncOn) override;
    void saveSizes() override;
    void databaseNotOpened() override;
    void waitingForDatabase(bool waiting) override;

    // UpgradeHost
    void saveSetup() override;
    void showProgress(const QString& text) override;
    void closeProgress() override;
    void letEventsRun() override;
    void closeDatabaseAndWindows() override;
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildMenu();
    void buildBody();
    QAction* addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr,
                     bool shown = true, bool enabled = true);
    void addSeparator(QMenu* menu, const char* name, bool shown = true);
    void callHandler(const QString& name);
    // The setup as the exit stores it: reloaded from its files, the sync switch and (for a network
    // operator) the local meet folder put in, saved as level 1 to this computer's files.
    void saveExitSetup(QStringList& values);
    // Steps of the exit command up to closing the database.
    void saveSetupAndClose();
    // Its last steps: every window unloaded, the last loaded first, and the database closed.
    void unloadWindowsAndCloseDatabase();

    // Commands of this window.
    void checkList();
    void editMeetSetup();
    void importEntries();
    void exportMeet();
    void combineMeets();
    void validateEntries();
    void athleteEntries();
    void relayEntries();
    void meetReports();
    void seed();
    void heatSheets();
    void displayLink3();
    void displayLinkPlus();
    void enterResults();
    void score();
    void meetResults();
    void help();
    void about();
    void info();
    void maintain();
    // The results-begun warning: false when the director went to Enter Results instead.
    bool resultsBegunWarning(const QString& mode);
    bool hasEventLines();
    void bringToFront();
    // An editor that needs the event list: its handler when `ready`, else the refusal (Reminder).
    void openOrRefuse(bool ready, const char* handler, const char* refusal);

    QHash<QString, QAction*> m_actions;
    QHash<QString, std::function<void()>> m_own;
    QList<QLabel*> m_counts;
    std::unique_ptr<FormResize> m_resize;
    std::unique_ptr<MeetListProgressBox> m_meetListBox;
    std::function<void()> m_endProgram;
    std::function<bool(const QString&)> m_openHelp;
    bool m_loaded = false;
    bool m_exited = false;
    bool m_closing = false;
    bool m_openMaximized = false;
    ScreenFill m_screenFill; // maximised on a display without a window manager
};

// The argument that opens the main window maximised.
inline constexpr const char* MaximizedArgument = "--maximized";

// The main window of the program while it exists (nullptr before and after).
Form1* mainWindow();

// The shared title procedure: sets the main window's title from the current state.
void SetMainCaption();
