#pragma once

#include "entries/relays.h"
#include "platform/ui/basewindow.h"

class Grid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Relay Team Entries": the relay events and teams of the meet; for the chosen event its relay teams
// with their seed data, heats and lanes, and the legs of the current relay composed from the team's
// athletes. Modal; loaded anew on every opening. The logic is RelayEntriesScreen.
class EnterRelays : public BaseWindow
{
    Q_OBJECT
public:
    EnterRelays();
    ~EnterRelays() override;

    // The screen's public procedures.
    void SetAthletesGrid();
    void SetEntriesGrid();
    void SetEventGrid();
    void SetTeamGrid();
    void SetRelayGrid();
    void saverelaynames();
    void CheckDuplicates();

    // False when the load could not open the meet database: the screen is to close at once.
    bool opened() const { return m_opened; }
    const RelayEntriesScreen& screen() const { return m_screen; }

    Grid* EventsGrid;
    Grid* TeamsGrid;
    Grid* EntriesGrid;
    Grid* AthletesGrid;
    Grid* RelayGrid;
    QPushButton* cmdAddEntry;
    QPushButton* cmdDeleteEntry;
    QGroupBox* FrameSort;
    QRadioButton* optSortEntries[3] = {};
    QCheckBox* ChkShowAllAthletes;
    QLineEdit* txtCode;
    QPushButton* CmdAddNew;
    QPushButton* cmdAddNewTeam;
    QPushButton* Command1;
    QPushButton* cmdExit;

    // KeyHandler: keeps the control a key is for, which the key preview asks about.
    bool wantsKeysOf(const QWidget* receiver) const override;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // Shows the arrays again; no handler of a grid runs while they are shown.
    void showEvents();
    void showTeams();
    void showEntries();
    void showAthletes();
    void showLegs();
    void showRelay(); // athletes and legs

    void eventsMoved(int lastRow);
    void entriesMoved(int lastRow);
    void cmdAddEntry_Click();
    void cmdDeleteEntry_Click();
    void sortReleased();
    void showAllReleased();
    void athletesDoubleClick();
    void legsDrop(int row);
    void legsDoubleClick();
    void codeLeft();
    void CmdAddNew_Click();
    void cmdAddNewTeam_Click();
    void Command1_Click();
    void cmdExit_Click();

    RelayEntriesScreen m_screen;
    bool m_opened = false;
    bool m_left = false;
    int m_showing = 0; // arrays being shown: grid moves are the program's
    mutable const QWidget* m_keyFor = nullptr;
};

// Opens the screen modally ("Rela&y Entries", and EnterRelays by name).
void showEnterRelays();
