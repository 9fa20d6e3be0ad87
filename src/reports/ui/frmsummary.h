#pragma once

#include "platform/ui/basewindow.h"
#include "reports/summaryreports.h"

#include <QHash>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The Summary Reports screen: the common choices, the thirteen report options with their frames, and
// the administrative PDF forms. Loaded afresh on every showing; the logic is reports/summaryreports.
class FrmSummary : public BaseWindow
{
    Q_OBJECT
public:
    FrmSummary();

    // Fills this screen's sequence list again and selects the setup's active sequence.
    void LoadSequ();

    const SummaryState& state() const { return m_state; }
    // The frame shown for the report options (the one visible report frame), for tests.
    QString visibleReportFrame() const;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QGroupBox* reportFrame(const char* name, const char* caption, const QString& description);
    SummaryChoices fromControls() const;
    void showLoad(const SummaryLoad& l);
    void reportReleased(int index);
    void sortReleased();
    void sequenceChosen(int index);
    void editSequences();
    void openPdf();
    void print();

    SummaryState m_state;
    QStringList m_standardNames;
    QStringList m_standardTypes;
    QHash<QString, QGroupBox*> m_frames;

    QVector<QRadioButton*> OptGender = QVector<QRadioButton*>(4);
    QVector<QRadioButton*> OptOrder = QVector<QRadioButton*>(5);
    QVector<QRadioButton*> OptReport = QVector<QRadioButton*>(13);
    QVector<QRadioButton*> OptCheckTimes = QVector<QRadioButton*>(2);
    QVector<QRadioButton*> OptIR = QVector<QRadioButton*>(2);
    QVector<QRadioButton*> OptPF = QVector<QRadioButton*>(2);
    QVector<QRadioButton*> OptIRB = QVector<QRadioButton*>(3);
    QVector<QLineEdit*> TxtSurcharge = QVector<QLineEdit*>(3);
    QGroupBox* FrameGender1;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QGroupBox* Frame7;
    QGroupBox* Frame1;
    QGroupBox* Frame16;
    QLineEdit* TxtLow;
    QLineEdit* TxtHi;
    QComboBox* ComboTeam;
    QCheckBox* ChkTeamPage;
    QComboBox* ComboSequences;
    QPushButton* cmdsequence;
    QLabel* Label7;
    QComboBox* Combopdf;
    QPushButton* CmdOpenPDF;
    QPushButton* CmdPrint;
    QPushButton* CmdExit;
    QLineEdit* TxtIndiv;
    QLineEdit* TxtRelay;
    QLineEdit* TxtTotal;
    QCheckBox* ChkAlternates;
    QRadioButton* OptAll;
    QRadioButton* OptRelay;
    QRadioButton* OptIndiv;
    QComboBox* ComboTimeStandards;
    QLabel* LabelAgeUp;
    QCheckBox* ChkALT;
    QCheckBox* ChkBonus;
    QCheckBox* ChkGroupNewPage;
    QLineEdit* TxtAlphaStart;
    QLineEdit* TxtAlphaEnd;
};

void registerSummaryWindows();
