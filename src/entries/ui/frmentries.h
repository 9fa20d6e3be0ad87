#pragma once

#include "entries/athletes.h"
#include "platform/ui/basewindow.h"

#include <QDate>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class Grid;
class MaskedBox;
class EntryGridSource;
class FormResize;
class QStyledItemDelegate;

// The athlete entry screen: athletes one at a time with their individual entries in a grid.
class FrmEntries : public BaseWindow
{
    Q_OBJECT
public:
    FrmEntries();

    // The screen's public procedures.
    void saverec();
    void getrec();
    void loadteams();
    void SetGrid();
    void loadindividuals();
    void CountThem();
    void StuffTeams();
    void SetGridHeight();
    // Procedures that no control reaches, kept as operations of the screen.
    void getevents();
    void GetAll();
    void subone();
    void getathletes();
    void previous(bool last);
    void getlast();
    void loadrelays();

    // Member state.
    qint32 CurrentAthleteId = 0;
    bool SaveRefused = false;
    QString EntryKind = QStringLiteral("I");
    bool NameListBusy = false;
    bool TeamListsBusy = false;
    bool SexChangeQuiet = false;
    int SexKeyDone = 0;
    bool GridHasFocus = false;
    QString AthleteSex = QStringLiteral("F");
    int AthleteAge = 0;
    qint32 SelectedTeamId = 0;
    qint32 LoadedTeamId = 0;
    qint32 FallbackTeamId = 0;
    QStringList EntryLines;
    int EntryLineCount = 0;
    int EventLimit = 0;
    QString MeetCourseLetter;
    QDate AgeUpDate;
    QString GridTableName;
    int GridRowsShown = 40;
    qint32 LastFoundId = 0;
    QString TeamDataName;
    QString TeamDataInitials;
    float ConversionFactor = 0;
    int HeatLaneReminderCount = 0;
    qint16 CodeNumber = 0;
    // Design widths of columns 0-13 and (element 20) of the grid, in twips; 0 until SetGrid runs.
    float GridColumnWidths[21] = {};
    std::unique_ptr<FormResize> Resizer;
    // What the procedures that nothing invokes keep: the event titles (getevents), the names that
    // getlast reads newest first and the position previous moves to, the older athlete file's list.
    QStringList EventTitles;
    qint16 EventTitleCount = 0;
    QStringList WorkRecordset;
    int WorkPosition = -1;
    SwDataFilters SwDataFilter;
    SwDataList SwDataLines;

    // Controls.
    QLineEdit* text1[6] = {};
    QLineEdit* TxTPreferred;
    QLineEdit* TxtGrade;
    MaskedBox* txtdob;
    QCheckBox* ChkShowDOB;
    QLineEdit* txtcode;
    QGroupBox* frmsex;
    QCheckBox* ChkFemale;
    QCheckBox* ChkMale;
    QLabel* lblsex;
    QComboBox* comboteam;
    QComboBox* comboteam1;
    QCheckBox* ChkUNAT;
    QPushButton* cmdchangeteam;
    QCheckBox* chkrelay;
    QGroupBox* Frame5;
    QRadioButton* OptSex[4] = {};
    QComboBox* ComboTeams;
    QRadioButton* optsearchorder[3] = {};
    QComboBox* comboname;
    QGroupBox* Frame4;
    QLineEdit* Text2;
    QGroupBox* Frame2;
    QLineEdit* TextName;
    QLineEdit* Textcode;
    QPushButton* cmdNameSearch;
    QPushButton* cmdOK;
    QPushButton* cmdexitt;
    QPushButton* cmdnext;
    QPushButton* cmdprevious;
    QPushButton* cmdsearch;
    QPushButton* cmdNew;
    QPushButton* cmdprint;
    QPushButton* CmdPrintTeams;
    QPushButton* cmdrelayentries;
    QGroupBox* Frame1;
    QLineEdit* txtevnum;
    QLineEdit* txttime;
    QCheckBox* chkconvert;
    QLineEdit* txtfactor;
    QLabel* lblfactor;
    QCheckBox* chkheatlane;
    QCheckBox* ChlLate;
    QCheckBox* chkskip[5] = {};
    Grid* TDBGrid1;
    QPushButton* cmddelete;
    QPushButton* cmdexit;
    QPushButton* CmdForce;
    QPushButton* CmdHelp;
    QLabel* lblLast;
    QLabel* lblathletes;
    QLabel* lblentries;
    QLabel* lblrelayentries;
    QLabel* lblteams;

    ~FrmEntries() override;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_teamShort;
    QStringList m_teamFull;
    EntryGridSource* m_rows = nullptr;
    bool m_exitDone = false;
    bool m_sexChange = false;
    // The grid shows (and the save writes) the late-entry heat and lane cells.
    bool m_lateCellsShown = false;
    QStyledItemDelegate* m_columnBack[14] = {};

    void gridFocus(bool gained);
    void enterByNumber();
    void chkconvertClicked();
    void factorLeft();
    void chkheatlaneClicked();
    void cmdsearch_Click();
    void cmdrelayentries_Click();
    void DeleteWholeTeam();
    void emptyAthleteBoxes(bool all);

    void buildControls();
    void setSex(bool male);
    void showInstructions();
    void pickListClick();
    void moveInList(int step);
    void filterChanged();
    void cmdexit_Click();
    // Saves; true when the command that called may go on.
    bool leaveAthlete();
    void selectInList(qint32 id);
    // The pick list's line of the athlete made current, without loading him; false when it has none.
    bool pointListAt(qint32 id);
    // Saves, then (with ageRule) refuses a named athlete without an age in age-group and masters meets.
    bool LeaveAthleteCheck(bool ageRule, bool estimate = false, bool onlyNamed = false);
    void searchStep();
    void cmdchangeteam_Click();
    void comboteamLeft();
    void sexClicked(bool male);
    // A box ticked on an athlete of neither sex: that sex, saved, without the change of sex.
    void takeFirstSex(bool male);
    // Both boxes and the label cleared for an athlete stored with neither sex.
    void showNoSex(const QString& stored);
    void ChgSex(bool wasMale);
    bool exitSteps();
    // What the save takes from the boxes and from the screen's state.
    AthleteForm athleteForm() const;
    SaveContext saveContext() const;
    void nameBoxLeft(int i, bool moveFocus);
    // The grid rebuilt for a new age, the director's cells kept where the age allows them.
    void rebuildForAge();
    // What the grid's cell tests need of the screen.
    EntryTyping typing() const;
    void dobLeft();
    void findInList(qint32 code);
    void jumpToCode();
    void cmdNew_Click();
    void cmddelete_Click();
};
