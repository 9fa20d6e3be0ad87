#pragma once

#include "common/ui/formresize.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "results/eventresultsprint.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "results/typedentry.h"

#include <array>
#include <memory>

class FrmInserterPanel;
class ProgressStrip;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TimerPanel;

// "Enter Results": the results-entry screen, modal and maximised. It holds the controls and their
// wiring; what it does is the logic of results/resultscontroller.h on the state of
// results/resultsstate.h, which it owns. Commands of later areas are reached by name (WindowRegistry).
class ResultsScreenView;

class ENTERINGRESULTS : public BaseWindow, public ResultsView
{
    Q_OBJECT
public:
    ENTERINGRESULTS();
    ~ENTERINGRESULTS() override;

    ResultsScreenState& state() { return m_state; }
    ResultsController& logic() { return m_logic; }
    // The backup times view of the heat of the grid's current row (F12, "F12   FOR  BACKUP TIMES" and
    // the consoles' flagged heats): the ticked lanes' backups into the heat's working rows.
    void BACKUPGRID();
    // F8 and "View Backup Timer (F8)": the primary timer's frame or the backup timer's.
    void CmdBackupTimes_Click();
    // "View/Print All &Backup/Watch Times": the event saved and reloaded, then the report dialog.
    void CmdViewAllTimes_Click();
    // The heat whose backups were just stored: its first row current, with at most the meet's lanes
    // of rows above it in view.
    void showBackupHeat(qint16 heat);

    // ResultsView
    void showState() override;
    void readControls() override;
    void layoutGrid(const ResultsGridLayout& layout) override;
    void bindGrid() override;
    void positionOnGrid() override;
    void timeColumnCurrent() override;
    bool commitTypedCell() override;
    void holdTypedCell() override;
    void resumeTypedCell() override;
    void EraseWatches() override;
    void hideInserter() override;
    void CloseInsert() override;
    void hideReportFrame() override;
    void SETTIMERFRAMES() override;
    void SetTimerHeat() override;
    void openByName(const QString& name, const QString& caption) override;
    QString htmlPageDialog(const QString& proposal) override;
    void showF1Reminder() override;
    void dobar(int done, int total) override;
    void saveFinished(bool passCompleted) override;
    void closeScreen() override;

    void CMDEXIT_Click();
    // "&Print Results" (the command "cmdprint", also F10's road) and "Previe&w Results".
    void printResults();
    void cmdpreview_Click();
    // How the grid marks its current cell (the screen's normal marquee).
    void SetMarquee();
    // Start-up failed (told): the screen is unloaded without being shown.
    bool loadFailed() const { return m_loadFailed; }

    // Controls.
    QComboBox* comboevents;
    QLineEdit* TxtEVentNum;
    QRadioButton* OptPF[3] = {};
    Grid* TDBGrid1;
    QListWidget* Listdq;
    QLabel* watch[6] = {};
    ProgressStrip* PB;
    QLabel* Label25;
    QPushButton* cmdnext;
    QPushButton* cmdprev;
    QPushButton* CmdHeatOrder;
    QPushButton* CmdLaneOrder;
    QPushButton* cmdfinish;
    QPushButton* CmdRefresh;
    QPushButton* CmdHeatSheet;
    QPushButton* CMDEXIT;
    QPushButton* CmdExportMerge;
    QPushButton* CmdShowFormat;
    QGroupBox* Frame2;
    QCheckBox* chkinclude[10] = {};
    QLabel* LabelTwoColumns = nullptr;
    QCheckBox* chkrecords;
    QCheckBox* chkCuts;
    QCheckBox* ChkByHeat;
    QCheckBox* ChkByDiv;
    QCheckBox* ChkCapital;
    QCheckBox* ChkHeatPlace;
    QRadioButton* OptTeamScores[3] = {};
    QCheckBox* ChkWarning;
    QCheckBox* ChkWarning2;
    QCheckBox* ChkSaveLabels;
    QLineEdit* TxtNumLabels;
    QComboBox* combonumprint;
    QComboBox* combosplits;
    QComboBox* combolanes;
    QCheckBox* ChkAverageWatches;
    QCheckBox* ChkAuto;
    QPushButton* cmdoptions;
    QPushButton* CmdBackupTimes;
    QLabel* LabelBackupKey;
    QPushButton* CmdViewAllTimes = nullptr;
    // The timer panel; the frame and box pointers below are its controls.
    TimerPanel* Timers = nullptr;
    QGroupBox* FrmColorado;
    QLineEdit* txtRCol;
    QLineEdit* txtHeatCol;
    QCheckBox* ChkShowBackups;
    QGroupBox* FrmDaktronic;
    QLineEdit* txtRaceDaktronic6000;
    QLineEdit* txtHeatDaktronic6000;
    QCheckBox* ChkDAKShowBackups;
    QLineEdit* txtDAKeventer;
    QGroupBox* FrmBestBET;
    QLineEdit* txtraceBB[2] = {};
    QLineEdit* txtHeatBB[2] = {};
    QGroupBox* FrmIST;
    QLineEdit* TXTISTHeat;
    QLineEdit* TxtEvent;
    QCheckBox* ChkISTButtons;
    QCheckBox* ChkISTAverage;
    QGroupBox* FrmWTS;
    QComboBox* ComboButtons;
    QLineEdit* TxtWTSRace;
    QCheckBox* ChkViewAlways;
    QGroupBox* FrmDolphin;
    QLabel* Labelsession;
    QGroupBox* FrmInserter;
    QComboBox* ComboTeams;
    QPushButton* cmdInsert;
    QPushButton* CmdBrandNew;
    QPushButton* cmdREMOVE;
    QPushButton* cmdrelaynames;
    QPushButton* cmdnewheat;
    QPushButton* cmdprint;
    QPushButton* cmdpreview;
    QPushButton* cmdAwardLabels;
    QPushButton* cmdscore;
    QPushButton* CmdSync;
    QPushButton* cmdSplits;

    // Inserting: drags, insert panel, athlete changes, commands
    FrmInserterPanel* Inserter = nullptr; // the insert panel inside FrmInserter
    QPushButton* cmdcleartimes = nullptr;
    // The drag highlight restored (the grid's normal marquee, the insert list's own).
    void ResetDragDrop();
    // The grid's drag state: the kind of the drag under way and the row it started on.
    int dragKind() const { return m_dragKind; }

private:
    void wireInserting();
    void cmdInsert_Click();
    void placeInserter();
    void CmdCloseInsert_Click();
    void CmdBrandNew_Click();
    void cmdREMOVE_Click();
    void cmdnewheat_Click();
    void cmdcleartimes_Click();
    void cmdrelaynames_Click();
    void gridMouseDownInserting(Qt::MouseButton button, const QPoint& pos);
    void gridDragCell(int row, int col);
    void gridDragOver(const QPoint& pos, int state);
    void gridDragDrop(QWidget* source, const QVariant& payload, int row);
    void dropFromList(const QVariant& payload, int row);
    // Reloads the event and puts the cursor on the row of heat/lane (heat 0: where the reload left it).
    void reloadOnto(qint16 heat, qint16 lane);
    void landOn(qint16 heat, qint16 lane);
    void showGridRows(int currentRow);
    int m_dragKind = 0;
    int m_dragRow = -1;
    int m_scrollLatch = 0;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void unload(bool& cancel) override;

private:
    // What the relay swimmer names and New Athlete dialogs read of this screen, while it is loaded.
    std::unique_ptr<ResultsScreenView> m_relayView;
    void withdrawRelayView();
    void buildControls();
    void wire();
    // A button whose command a later area registers under the button's name.
    void byName(QPushButton* b);
    void CmdShowFormat_MouseUp();
    void chkinclude_MouseUp(int index);
    // The report options' rules run on a mouse release: the box the mouse was released over.
    void wireReportOptions();
    bool reportOptionEvent(QObject* watched, QEvent* event);
    QObject* m_released = nullptr;
    // The screen's own steps the print runs.
    EventResultsScreen printSteps();
    // The print or the preview on the screen's state, unless the screen is busy.
    void runReport(PrintEnd (*report)(ResultsScreenState&, const EventResultsOptions&, const EventResultsScreen&));
    void setBackupButtonCaption();
    void gotoFirstNamedRow();

    ResultsScreenState m_state;
    ResultsController m_logic;
    FormResize m_resize;
    bool m_showing = false;
    bool m_loadFailed = false;
    bool m_sized = false;

    // Editing: typed times, DQ codes, keys, splits
public:
    // The grid's notifications of one cell edit, in their order.
    void RememberTimeOnEdit(int colIndex);
    bool CheckTypedEntry(int row, int colIndex, QVariant& newValue);
    void RecheckCommittedCell(int row, int colIndex);
    void ReturnToTimeColumn();
    void FinishKeyMove(int msgId);
    // The DQ list.
    void ShowDqList(int colIndex);
    void ChooseDqCode();
    // The other grid handlers.
    void ToggleDqWithPadTime();
    void GridKeyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void BlankDqKeystroke(int& keyAscii);
    void PadTimeOnCellMove(int lastRow, int lastCol);
    void PrepareGridOnFocus();
    void ChkAverageWatches_MouseUp();
    void cmdSplits_Click();

private:
    void wireEditing();
    // The screen's own events of editing (the grid's focus, the averaging box's mouse release);
    // true when the event is taken.
    bool editingEvent(QObject* watched, QEvent* event);
    // The watch labels to and from the core's mirror.
    WatchLabels watchLabelsShown() const;
    void showWatchLabels(const WatchLabels& labels);
    // A row of the grid (the current one unless given) written by code.
    void setTimeCell(int row, const QString& text);
    int m_refusedRow = -1; // the row whose typed value the last check refused
    // A step of the grid's own edit or key move is running (a commit, its checks, the queued end of
    // a move): it places the cursor, but leaves the focus with another control of the screen that
    // the director has put it in since (the click that took the focus from the cell, or came before
    // the move's queued end).
    bool m_gridStep = false;
    // The cell held by holdTypedCell, and the swimmer of its row (entry id, heat and lane).
    Grid::HeldEdit m_heldCell;
    QString m_heldEntry, m_heldHeat, m_heldLane;
    bool MoveDownPending = false;
    bool MoveUpPending = false;
    bool EnterAsDown = false;
};

// Registers the screen and the main window's "Enter &Results" command.
void registerResultsWindows();
