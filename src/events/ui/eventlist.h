#pragma once

#include "platform/ui/basewindow.h"

#include <QVariant>

class EventGridSource;
struct EventChoices;
struct EventShown;
class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Enter/Edit Events": the meet's event list, one event at a time in the editor and all events in
// the grid, with the settings for all events, deletion, renumbering, the other event editors, the
// event structure file, printing and the split settings. Modeless.
//
// The window holds the controls and their wiring; what it shows and what its buttons do is the
// logic of events/eventlistvalues.h (the editor's values and commands), events/eventlistrules.h
// (the field rules) and events/eventgrid.h (the grid's rows and the ALT.HTS cell).
class eventlist : public BaseWindow
{
    Q_OBJECT
public:
    eventlist();

    // Public procedures.
    void countevents();
    void findcombo(const QString& txt, int which, int& i);
    void getdist(const QString& distance);
    void getstroke(QString& strokeName);
    void SetEvents() {}
    void SetGrid();
    void SetEvent();
    void PositionGrid(const QString& direction);
    void RemoveMulti();
    void UpdateDBID();
    void setgrid2();
    void CmdAdd2();
    void SORT();

    // Option rules (run with the option's index).
    void optage_rule(int index);
    void optdist_rule(int index);
    void optindiv_rule(int index);
    void optstroke_rule(int index);

    QVariant SelectedEventNumber;
    QString SelectedSub;
    QString MeetCourseLetter;
    bool AddChangeBusy = false;
    qint16 ConfirmedEdits = 0;
    qint16 SortColumn = 0;
    qint16 SortToggle = 0;
    QString SortOrder;

    // Controls.
    QLineEdit* txtevnum;
    QLabel* Label6;
    QLabel* Label12;
    QPushButton* cmdAdd;
    QComboBox* Combo1[9] = {};
    QRadioButton* OptIndiv[3] = {};
    QRadioButton* optstroke[10] = {};
    QRadioButton* optage[20] = {};
    QRadioButton* optdist[12] = {};
    QLineEdit* TxtLo;
    QLineEdit* TxtHi;
    QLabel* Label4;
    QLineEdit* txtdist;
    QLineEdit* TxtPrelimLanes;
    QLineEdit* TxtFinalLanes;
    QLineEdit* txtfee;
    QCheckBox* ChkScore;
    QLineEdit* TxtNumSplits;
    QLineEdit* TxtMintoSplit;
    QCheckBox* chkAlternateGender;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QRadioButton* OptSplit[3] = {};
    QCheckBox* ChkExclude;
    Grid* TDBGrid1;
    QPushButton* CmdAll1;
    QPushButton* CmdAll2;
    QPushButton* CmdAll3;
    QPushButton* CmdAll4;
    QPushButton* CmdAll5;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* CmdMulti;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setActiveCaptions(const QString& number);
    void rounds_Click();
    void txtevnum_LostFocus();
    void highlight(QRadioButton* const* options, int first, int last, int index);
    int selectedOption(QRadioButton* const* options, int first, int last) const;
    void selectOnly(QRadioButton* const* options, int first, int last, int index);

    // The editor's controls as values and back.
    EventChoices fromControls() const;
    void showLoadedEvent(const EventChoices& v, const EventShown& shown);
    void showCommitted(const EventChoices& before, const EventChoices& after);
    void advance(int number, bool nextExists, int genderPosition);

    void CmdAll1_MouseDown();
    void CmdAll2_MouseDown();
    void CmdAll3_MouseDown();
    void CmdAll4_Click();
    void CmdAll5_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void CmdOK6_Click();

    void grid_RowColChange();
    void grid_HeadClick(int col);
    void grid_AfterColUpdate(int row, int col);
    void grid_KeyPress(int& keyAscii);

    void cmdDelete_Click();
    void CmdMulti_Click();
    void CmdReNumber_Click();
    void CmdSequences_Click();
    void eventDataEditor(const char* windowName, const QString& caption, const char* refusal);
    void cmdTerminology_Click();
    void cmdexport_Click();
    void cmdexit_Click();
    void cmdprint_Click();
    void Command2_Click();
    void Label20_Click();

    EventGridSource* m_rows = nullptr; // owned by the grid
    bool m_rebuilding = false;
    bool m_pastEnd = false;
    bool m_exiting = false;
};
