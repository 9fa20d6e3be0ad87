#pragma once

#include "platform/ui/basewindow.h"
#include "timing/meetsintimer.h"

class ProgressStrip;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Meets In Timer": the Colorado console's eight stored meets and the upload of this meet's events
// into one of them. Shown modally by "To COLORADO TIMER".
class frmmeetsintimer : public BaseWindow
{
    Q_OBJECT
public:
    frmmeetsintimer();

    QRadioButton* optmeet[9] = {}; // 1..8
    QComboBox* ComboPort;
    QPushButton* cmdusb;
    QComboBox* ComboSequences;
    QLineEdit* TxtStart;
    QLineEdit* TxtFin;
    ProgressStrip* pb;
    QPushButton* cmdok;
    QPushButton* cmdcancel;

protected:
    void load() override;
    void unload(bool& cancel) override;

private:
    void toControls();
    void fromControls();

    MeetsInTimerValues m_values;
    bool m_loading = false;
};
