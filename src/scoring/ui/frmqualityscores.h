#pragma once

#include "platform/ui/basewindow.h"

class QComboBox;
class QRadioButton;

// "Quality Team Scoring": the quality-scoring method and the minimum team size, in the Loader
// pattern (the scoring screen calls Loading).
class FrmQualityScores : public BaseWindow
{
    Q_OBJECT
public:
    FrmQualityScores();

    // method out (1 swims, 2 swimmers); size in (preselected when 1-100, else "1") and out (0 when
    // the dialog was closed by its close box).
    void Loading(qint16& method, qint16& size);
    void LoadBox();

    QRadioButton* OptSplashes;
    QRadioButton* OptSwimmers;
    QComboBox* ComboMinimumTeamSize;
    QPushButton* CmdOK;

protected:
    void queryUnload(bool& cancel, int unloadMode) override;

private:
    qint16 m_size = 0;
    bool m_closed = false;
};
