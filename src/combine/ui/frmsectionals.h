#pragma once

#include "combine/combinescreen.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/controls.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The progress bar of the qualifier selection screen: its text drawn over the bar, the part under
// the bar inverted.
class CombineProgressBar : public ProgressStrip
{
    Q_OBJECT
public:
    explicit CombineProgressBar(QWidget* parent = nullptr);
    void setBar(const QString& text, int percent);
    QString barText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// "Select Qualifiers from Multiple Meets": the meets to combine, the range and the rules of the
// choice, and the two runs (combine, split meet). Modal; its settings and meet list are kept by Exit.
class frmsectionals : public BaseWindow
{
    Q_OBJECT
public:
    frmsectionals();

    // The progress bar: the event and done of total events of the range.
    void dobar(qint16 event, int done, int total);

    // The run's settings as the last run started left them (for tests of the run's hooks).
    CombineRun& lastRun() { return m_run; }

    QListWidget* comboallmeets;
    QListWidget* lstmeets;
    QPushButton* cmdADD;
    QPushButton* cmdREMOVE;
    std::array<QLineEdit*, 5> Text1{}; // 1..4
    QLabel* Label5;
    QComboBox* combocuts;
    QGroupBox* FrameBasis;
    std::array<QRadioButton*, 3> opttimes{};
    QGroupBox* FrameFrom;
    std::array<QRadioButton*, 3> optfrom{}; // 1..2
    QLabel* Label7;
    QLineEdit* txtfrom;
    QGroupBox* FrameTransition;
    std::array<QComboBox*, 4> ComboBecomes{}; // 1..3
    QGroupBox* FrameSeed;
    std::array<QRadioButton*, 4> OptSeed{}; // 1..3
    QGroupBox* FramePreserve;
    std::array<QRadioButton*, 3> OptPreserve{}; // 1..2
    QCheckBox* chkcircle;
    QCheckBox* chkfaster;
    QLineEdit* TxtMaxIndivs;
    QLineEdit* TxtMaxRelays;
    QLabel* LbLExclude;
    QLineEdit* TxtExclude;
    QCheckBox* ChkTotalCombine;
    CombineProgressBar* PB;
    QPushButton* cmdcombine;
    QPushButton* CmdSplit;
    QPushButton* cmdcancel;
    QPushButton* Command4;
    QPushButton* Command11;
    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command3;
    // the variant screen's own controls (frmsTavrin); null on this screen
    QLabel* Label12 = nullptr;
    QLineEdit* TxtAlternates = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* lblinclude = nullptr;
    QLineEdit* txtInclude = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;

protected:
    // The variant screen: the same controls and commands with its captions, its extra controls and
    // its own rules (CombineScreenValues::variant).
    explicit frmsectionals(bool variant);
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void toControls(const CombineScreenValues& v);
    CombineScreenValues fromControls() const;
    void cmdcombine_Click();
    void CmdSplit_Click();
    void cmdcancel_Click();
    void cmdADD_Click();
    void cmdREMOVE_Click();
    void text1Left();
    void combocutsLeft();
    void maximumLeft(bool relays);
    void optfromClicked();
    void prepareRun();

    void Command6_Click();

    bool m_variant = false;
    CombineScreenValues m_values;
    CombineRun m_run;
};

// "Select Qualifiers from Multiple Meets  ": the variant with the classics meet, alternates and the
// registration texts. Nothing in the program opens it; it is registered by name.
class frmsTavrin : public frmsectionals
{
    Q_OBJECT
public:
    frmsTavrin();
};

void registerCombineWindows();
