#pragma once

#include "entries/scratchpad.h"
#include "platform/ui/basewindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QRadioButton;
class Grid;

// What both scratch pads do with their grid, written once.
namespace scratchui
{
// Binds the grid to a new source of the pad's `edit` rows and lays out its columns; the source
// stays owned by the grid and is returned for reading rows.
ScratchPadSource* bindGrid(Grid* grid, ScratchPad pad, const QString& orderText, qint16 padEvent = 0,
                           bool diving = false);
// The grid's wiring shared by both pads: refusals the source told are not told again, and the cells
// the rules changed beside the typed one show at once.
void wireGrid(Grid* grid);
// The initial-letter search (when `search`) for a letter typed into the grid's NAME column: moves the
// current row and makes it the first visible row; the key is swallowed, as is any character typed on
// a cell that takes none. Other keys pass.
void letterKey(Grid* grid, const ScratchPadSource* rows, bool search, int& keyAscii);
// The presentation order of the options OptSort(0..3).
ScratchOrder orderOf(QRadioButton* const (&options)[4]);
// A word-wrapped note label.
QLabel* note(QWidget* parent, const char* name, const char* text);
// What both pads lay under the grid: five notes (named Label<firstNote>… in order; the fourth is the
// pad's own search note) and the buttons "Terminology Used Here", the other pad's and "E&xit".
struct PadFooter
{
    QLabel* notes[5];
    QPushButton* terminology;
    QPushButton* otherPad;
    QPushButton* exit;
};
PadFooter addPadFooter(QWidget* owner, QVBoxLayout* top, int firstNote, const char* searchNote,
                       const QString& otherPadCaption);
} // namespace scratchui

// The scratch pad by event: one event at a time, its entries marked scratched, exhibition, needing a
// verification card or bonus, and their seed times corrected.
class FrmEditEntries : public BaseWindow
{
    Q_OBJECT
public:
    FrmEditEntries();

    // The window's public procedures: SetGrid refills `edit` and the grid for the chosen event, team
    // and order; SaveGrid writes the marks back and is false when they could not be written (told),
    // in which case the rows stay and nothing may refill the grid.
    void SetGrid();
    bool SaveGrid();

    qint16 PadEventNumber = 0;
    bool FillingLists = false;

    QLabel* Label1;
    QComboBox* ComboEvents;
    QPushButton* CmdNext;
    QPushButton* CmdPrevious;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboTeam;
    QGroupBox* Frame1;
    QRadioButton* OptSort[4] = {};
    QLabel* LabelEvent;
    QLabel* Label9;
    Grid* TDBGrid1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* CmdExit;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choiceChanged();
    void exitSteps();
    void stepEvent(int step);

    ScratchPadSource* m_rows = nullptr;
    QString m_orderText;
    bool m_diving = false;
    int m_shownEvent = -1; // the list lines whose rows `edit` holds, for a refused save
    int m_shownTeam = 0;
    bool m_restoring = false;
    bool m_leaving = false;
};
