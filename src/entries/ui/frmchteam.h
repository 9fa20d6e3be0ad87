#pragma once

#include "entries/teams.h"
#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Team Data": the team register. The list of teams on the left, the boxes of the current team beside
// it, adding, saving, printing, deleting and restoring teams and combining two. Shown only through
// teamdata, modally, created afresh for each call.
class frmchteam : public BaseWindow
{
    Q_OBJECT
public:
    frmchteam();

    // teamdata's steps before the window is shown: the boxes blanked, the list loaded, and in modes 1
    // and 2 the reminder, the boxes blanked again (no current team) and in mode 1 the initials preset.
    void prepare(const QString& initial, qint16 flag);
    const TeamScreenState& screenState() const { return m_state; }

    Grid* TDBGrid1;
    QLineEdit* txtName;
    QLineEdit* txtInitials;
    QLineEdit* txtAddr1;
    QLineEdit* txtAddr2;
    QLineEdit* txtCity;
    QLineEdit* txtZip;
    QLineEdit* txtDPhone;
    QLineEdit* txtEPhone;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    QComboBox* ComboLSC;
    QComboBox* ComboState;
    QLabel* LblUnattached;
    QGroupBox* FrameRequired;
    QGroupBox* FrameOptional;
    QPushButton* CmdAdd;
    QPushButton* CmdBlank;
    QPushButton* CmdPrint;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;
    QPushButton* CmdDelete;
    QPushButton* CmdRestore;
    // "Restore Deleted Team"
    QGroupBox* FrameRestore;
    QLabel* LblRestoreNote;
    QComboBox* ComboDeleted;
    QPushButton* CmdRestoreNow;
    QPushButton* CmdRestoreCancel;
    // "Merge Teams"
    QGroupBox* FrameMerge;
    QLineEdit* txtFromTeam;
    QLineEdit* txtToTeam;
    QPushButton* CmdCombine;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TeamValues fromControls() const;
    void toControls(const TeamValues& v);
    void blankBoxes();
    void reloadList();
    void showCurrent();
    void focusOn(TeamFocus focus);
    qint32 rowTeam(int row) const;
    void save();

    void grid_MouseDown();
    void grid_RowColChange(int lastRow);
    void CmdAdd_Click();
    void CmdBlank_Click();
    void CmdPrint_Click();
    void CmdDelete_Click();
    void CmdRestore_Click();
    void CmdRestoreNow_Click();
    void CmdCombine_Click();

    QList<QLineEdit*> boxes() const;

    GridArray m_rows;
    TeamScreenState m_state;
    qint16 m_mode = 0;
    QString m_prefill;
    bool m_loading = false;      // the list is being rebuilt: its row changes are not the director's
    bool m_savedByPress = false; // a mouse press on the list has saved the boxes already
};

// The register's public procedure: shows it modally (mode 1: add a team with `initial` preset; 2: add a
// team; any other: look and edit) and hands back in `initial` and `Teamnum` the team this visit added,
// else the newest team. `nme` is neither used nor changed.
void teamdata(QString& nme, QString& initial, qint32& Teamnum, qint16& flag);
