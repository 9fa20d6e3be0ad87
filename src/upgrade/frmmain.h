#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace corvalenupgrade
{

class UpgradeProgram;

// The upgrade program's one window: the installed version, the result of the check, "&Upgrade Now"
// and "E&xit". The window drives the UpgradeProgram it is given (not owned).
class frmmain : public QWidget
{
    Q_OBJECT
public:
    explicit frmmain(UpgradeProgram& program, QWidget* parent = nullptr);

    // The window's load: sets the title and runs the check. A missing version text runs the exit
    // step at once.
    void load();

    // The exit step: closes the window, starts the main program again and ends the program.
    void exitStep();

signals:
    // The program is to end now (after the exit step, or when the window was closed otherwise).
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CmdUpgrade_Click();
    void finish();

    UpgradeProgram& m_program;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QPushButton* m_cmdUpgrade = nullptr;
    QPushButton* m_cmdExit = nullptr;
    bool m_ended = false;
};

} // namespace corvalenupgrade
