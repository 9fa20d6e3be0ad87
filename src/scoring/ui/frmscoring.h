#pragma once

#include "platform/ui/basewindow.h"
#include "scoring/legacyscoring.h"
#include "scoring/scoringscreen.h"
#include "scoring/ui/scoreprintjob.h"

#include <QVector>

#include <memory>

class LegacyPrintSurface;
class ProgressStrip;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The Scoring screen: the scoring options (setup elements 18 and 19), a scoring run with the
// screen's choices and Clear Points. The logic is ScoringScreen; the window is the run's view (its
// progress strip, the score page's save dialog, the end of a run another screen started).
class frmscoring : public BaseWindow, public ScoringView
{
    Q_OBJECT
public:
    frmscoring();
    ~frmscoring() override;

    // The public procedures: the run with the controls' choices, the options stored, the sequence
    // list reloaded, the quality label; and the two that nothing calls.
    void CmdScore_Click();
    void setoptions();
    void LoadSequ();
    void QualityLabel();
    void CancelDivisionChoice(int index);
    void PentathlonHelp(int index);
    // Edit Team Scores (the hidden cmdedit): the file of the meet or of a division, edited in
    // frmeditscores and written back after OK.
    void cmdedit_Click();
    // The group edits: the frame "Which Group To Edit?" for high-point lines (cmdedithp) or age-group
    // team scores (cmdeditgrouphp), and its OK, which edits the chosen group in frmedithpscores.
    void cmdedithp_Click();
    void cmdeditgrouphp_Click();
    void cmdokhp_Click();

    const ScoringScreen& logic() const { return m_logic; }

    // The older scoring path, which nothing in the program starts: a starter (and the tests) fill
    // the legacy lines, the printing state and the run state, then call the procedures.
    LegacyScoringState& legacy();
    ScoringState& runState();
    void SCOREByAgeGroup(QString& gender);
    void ScoreLoadHS();
    void getthedivscores();
    void savethedivscores();
    void sortscores();
    void GETAGEGROUPS();
    void defineagegroups();
    void printteamscores();
    void printhpscores();
    void sorthpscores();
    void sortgrouphp();
    void printgrouphp();
    void htmlornot();
    void endHTML();
    void getrecs();

    // ScoringView
    void dobar(int done, int total) override;
    void hideProgress() override;
    void selectNoAgeBreakdown() override;
    QString scorePageFileName() override;
    void repaintMeetResults() override;
    void runStartedElsewhereEnded() override;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScoringScreenValues fromControls() const;
    void toControls(const ScoringScreenValues& v);
    // One rule or command on the values, shown back.
    template <class F> void apply(F&& step)
    {
        ScoringScreenValues v = fromControls();
        step(v);
        toControls(v);
    }
    void opens(ScoringScreenOpens what);
    void cmdexit_Click();

    ScoringScreen m_logic;
    QStringList m_sequenceItems;
    bool m_showing = false;
    bool m_exiting = false;
    int GroupEditKind = 0;
    LegacyScoringState m_legacy;
    std::unique_ptr<ScorePrintJob> m_printJob; // the printer document of the older printouts
    LegacyPrintSurface& printJob();
    void openGroupFrame(int kind);

public:
    QGroupBox* Frame2;
    QVector<QCheckBox*> chkscoretype = QVector<QCheckBox*>(4);
    QGroupBox* Frame7;
    QVector<QRadioButton*> optIndivTeam = QVector<QRadioButton*>(3);
    QGroupBox* Frame8;
    QVector<QRadioButton*> optages = QVector<QRadioButton*>(3);
    QGroupBox* Frame4;
    QVector<QRadioButton*> optrestricted = QVector<QRadioButton*>(4);
    QGroupBox* framerestrict;
    QLineEdit* txtindiv;
    QLineEdit* txtrelay;
    QCheckBox* chkfirstonly;
    QPushButton* cmdcancel;
    QGroupBox* Frame5;
    QVector<QRadioButton*> optmultdiv = QVector<QRadioButton*>(3);
    QGroupBox* frmmultiplediv;
    QPushButton* cmdsetgroups;
    QPushButton* cmdcanceldiv;
    QGroupBox* Frame3;
    QVector<QRadioButton*> optsequence = QVector<QRadioButton*>(3);
    QGroupBox* framesequence;
    QComboBox* ComboSequences;
    QPushButton* cmdgetsequ;
    QPushButton* cmdcancelsequ;
    QCheckBox* ChkHeat1;
    QCheckBox* chkLastHeat;
    QCheckBox* ChkFina;
    QCheckBox* ChkCapitalizeTeam;
    QCheckBox* ChkQualityPoints;
    QLabel* Label7;
    QCheckBox* ChkHighPoint;
    QCheckBox* ChkImprovementScore;
    QCheckBox* ChkOddOnly;
    QCheckBox* ChkEvenOnly;
    QCheckBox* ChkNewPage;
    QCheckBox* chkhtml;
    QComboBox* combotop;
    QComboBox* comboTopIndiv;
    QGroupBox* Frame1;
    QVector<QRadioButton*> opttype = QVector<QRadioButton*>(4);
    QGroupBox* Frame6;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtstartnum;
    QLineEdit* txtendnum;
    QPushButton* cmdscore;
    QPushButton* CmdClearPoints;
    QPushButton* cmdpoints;
    QPushButton* CmdTerminology;
    QPushButton* cmdexit;
    ProgressStrip* pb;
    QGroupBox* Frame9;
    QVector<QRadioButton*> optscore = QVector<QRadioButton*>(3);
    QGroupBox* frmwhichlanes;
    QVector<QRadioButton*> optscorelanes = QVector<QRadioButton*>(3);
    QPushButton* cmdedit;
    QPushButton* cmdedithp;
    QPushButton* cmdeditgrouphp;
    QGroupBox* frmhp;
    QComboBox* combogroups;
    QPushButton* cmdokhp;
    QPushButton* cmdcancemhp;
    QPushButton* cmdprint;
    QPushButton* cmdclear;
    QPushButton* cmdprinthplabels;
};

// The Scoring screen's openers: the window "frmscoring" and the command "mnuScore" show it modally.
void registerScoringScreen();
// The scoring screen shown modally (results entry's "&Score").
void showScoringScreen();
// The automatic run of results entry on a copy of the options (no window).
void scoreBeforePrinting(const QString& start, const QString& end, int scoreType);
