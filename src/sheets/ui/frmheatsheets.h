#pragma once

#include "platform/ui/basewindow.h"

#include <QHash>
#include <QPointer>

#include <memory>

class HeatSheetScreen;
class ProgressStrip;
class QAbstractButton;
class QComboBox;
class QLineEdit;

// "Heat Sheet, Cards, Labels, Lane Sheets": the heat sheet screen. The window holds the controls and
// shows what the screen's logic (HeatSheetScreen) holds; every change, mouse click, focus loss, key and
// button goes to the logic by the control's name. Modal; every opening runs the whole start-up.
class frmheatsheets : public BaseWindow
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
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wire();
    // Shows the logic's values in the controls (their own signals held back).
    void sync();
    void showHilite(const QString& name);
    // Runs one call into the logic, then shows the result.
    template <typename F> void act(F&& f);

    std::unique_ptr<HeatSheetScreen> m_screen;
    QHash<QString, QAbstractButton*> m_buttons;
    QHash<QString, QWidget*> m_frames; // frames and labels
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, QComboBox*> m_lists;
    QPointer<QObject> m_mouseRelease; // the button the director's mouse was released on
    bool m_syncing = false;
    bool m_closing = false;
};
