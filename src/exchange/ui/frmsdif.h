#pragma once

#include "exchange/sdifexport.h"
#include "platform/gridarray.h"
#include "platform/ui/basewindow.h"

#include <QVector>

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The progress bar of the export screen: the percentage and the name centred, the filled part drawn
// so that it inverts what it covers.
class SdifBar : public QWidget
{
    Q_OBJECT
public:
    explicit SdifBar(QWidget* parent);
    void show(int percent, const QString& text);
    int percent() const { return m_percent; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_percent = 0;
    QString m_text;
};

// "SD3 (SDIF)  Information": the settings of an SD3 export and its Export button. The logic is
// exchange/sdifexport.
class frmSDIF : public BaseWindow
{
    Q_OBJECT
public:
    frmSDIF();

    SdifExportSettings fromControls() const;
    void toControls(const SdifExportSettings& v);
    // The progress bar: `used` of `max` rows of the team `name`.
    void dobar(double used, double max, const QString& name);

    QComboBox* Comboorg;
    QComboBox* combolsc;
    QComboBox* Combofiletype;
    QComboBox* Combomeettype;
    QVector<QLineEdit*> Text = QVector<QLineEdit*>(14);  // 1, 7, 13
    QVector<QLineEdit*> Text1 = QVector<QLineEdit*>(7);  // 1..6
    QLabel* lblCourse;
    QLineEdit* TxtStart;
    QLineEdit* TxtEnd;
    QCheckBox* chkallevents;
    QComboBox* ComboSequences;
    QPushButton* cmdsequence;
    QCheckBox* chkoneteam;
    QLabel* lblTeamName;
    QLineEdit* TXTTeamName;
    Grid* TeamsGrid;
    QCheckBox* chkIncludeSplits;
    QComboBox* combosplitlength;
    SdifBar* pb;
    QPushButton* cmdexport;
    QPushButton* cmdexit;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    void queryUnload(bool& cancel, int unloadMode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void dateLeft(int index);
    void rangeLeft(QLineEdit* box);
    void cmdexport_Click();
    void cmdexit_Click();
    void chkoneteam_Click();
    void sequenceChosen(int index);
    void fileTypeChosen(int index);

    GridArray m_teamRows;
    QVector<SdifTeamRow> m_teams;
    QString m_courseLetter = QStringLiteral("Y");
    bool m_exiting = false;
};

// "Export Data": the event range of a merge export.
class FrmGetExportData : public BaseWindow
{
    Q_OBJECT
public:
    FrmGetExportData();

    QLineEdit* TxtStart;
    QLineEdit* TxtEnd;
    QVector<class QRadioButton*> Option1 = QVector<class QRadioButton*>(3);
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

protected:
    void keyPress(int& keyAscii) override;

private:
    void CmdOK_Click();
};

// Registers frmSDIF (and the command mnuexport that opens it) and FrmGetExportData.
void registerExchangeWindows();
