#pragma once

#include "platform/ui/basewindow.h"
#include "results/changedata.h"

class MaskedBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Change Data": an athlete's personal data and seed time corrected during results entry, and
// marks written ahead of time into the athlete's later events. Shown through change(), modally,
// loaded anew for each call.
class frmchangedata : public BaseWindow
{
    Q_OBJECT
public:
    frmchangedata();

    // Presets the dialog for the athlete (or masters relay team) of a results row, shows it
    // modally and applies the changes after "&Make Changes". `finals` is the Finals round on the
    // screen. True when something was stored.
    bool change(qint32 athleteId, qint16 event, const QString& seedText, bool finals);

    QGroupBox* Frame1;
    QLineEdit* Text1[6] = {};
    QLabel* Label5;
    QComboBox* comboteam;
    QLineEdit* txtcode;
    QLineEdit* TxtInitial;
    QLineEdit* TxtGrade;
    MaskedBox* txtdob;
    QLineEdit* TxtSEED;
    QCheckBox* ChkDQ1;
    QCheckBox* ChkSCR1;
    QCheckBox* ChkDQ2;
    QCheckBox* ChkSCR2;
    QPushButton* cmdOK;
    QPushButton* cmdcancel;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toControls();
    void fromControls();
    void makeChanges();
    void dobLeft();
    void boxClicked(int box);

    ChangeDataValues m_values;
    bool m_accepted = false;
};

// The right click on a results-grid row, after the screen has checked the row: the relay refusal
// outside masters meets, then the dialog for the row's athlete. True when the dialog stored the
// changes (the screen then reloads the event and returns to the row's heat and lane); after
// "&Cancel Changes" nothing is reloaded.
bool changeDataOnRightClick(qint32 athleteId, qint16 event, const QString& seedText, bool finals);
