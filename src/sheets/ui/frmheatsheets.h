#pragma once

#include "common/ui/screenwindow.h"

#include <QPointer>

#include <memory>

class HeatSheetScreen;
class ProgressStrip;

// "Heat Sheet, Cards, Labels, Lane Sheets": the heat sheet screen. The window holds the controls and
// shows what the screen's logic (HeatSheetScreen) holds; every change, mouse click, focus loss, key and
// button goes to the logic by the control's name. Modal; every opening runs the whole start-up.
class frmheatsheets : public ScreenWindow
{
    Q_OBJECT
public:
    frmheatsheets();
    ~frmheatsheets() override;

    HeatSheetScreen& screen() { return *m_screen; }

    // "E&xit" (also Esc and the title bar): stores the choices, closes, and shows a novice the reminder.
    void CmdExit_Click();

    QPushButton* CmdPrint;
    QPushButton* CmdExit;
    QPushButton* cmdsequence;
    QPushButton* Command1;
    QPushButton* CmdCancel;
    QPushButton* CmdCancelEntries;
    ProgressStrip* pb;

protected:
    void load() override;
    void exitClicked() override { CmdExit_Click(); }
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wire();
    void sync() override;

    std::unique_ptr<HeatSheetScreen> m_screen;
    QPointer<QObject> m_mouseRelease; // the button the director's mouse was released on
};
