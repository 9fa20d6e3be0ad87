#pragma once

#include "platform/ui/basewindow.h"

#include <QVector>

class QCheckBox;
class QRadioButton;

// "USING A NETWORK?": the choice of the network operator level. OK leaves the chosen level in
// NetworkUserLevel; closing the window otherwise keeps the level it had.
class FrmNetwork : public BaseWindow
{
    Q_OBJECT
public:
    FrmNetwork();

    QRadioButton* Option1(int index) const { return m_options.value(index); }
    QPushButton* CmdOK;
    QPushButton* CmdHelp;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CmdOK_Click();
    void CmdHelp_Click();

    QVector<QRadioButton*> m_options; // 1..7; slot 0 unused
};

// "Network Operation?": the warning about changing saved results in a networked meet. Present in
// the program; nothing opens it.
class FrmNetworkDialog : public BaseWindow
{
    Q_OBJECT
public:
    FrmNetworkDialog();

    // Shows the dialog; hands back the answer ("Y", "N", or empty when no button was used) and the
    // keep-reminder flag (1 keep, 0 do not show again), then unloads the dialog.
    void Loader(QString& answer, qint16& keepReminder);

    QCheckBox* ChkNoNetwork;
    QPushButton* CmdYes;
    QPushButton* CmdNo;

protected:
    void load() override;

private:
    QString m_answer;
    qint16 m_keep = 1;
};
