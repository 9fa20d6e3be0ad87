#pragma once

#include "common/ui/screenwindow.h"

#include <memory>

class LegacyResultsPrinter;
class MeetResultsScreen;
class ProgressStrip;

// "Meet Results": the meet results screen. Modeless and one of a kind: showing it again brings it to
// the front with its choices. The window holds the controls and shows what the screen's logic
// (MeetResultsScreen) holds; every change, mouse release, focus loss, key and button goes to the
// logic by the control's name.
class frmmeetresults : public ScreenWindow
{
    Q_OBJECT
public:
    frmmeetresults();
    ~frmmeetresults() override;

    MeetResultsScreen& screen() { return *m_screen; }
    // The legacy results printer of the screen: finishpg, onecolumn, APRESULTS ... by their names.
    LegacyResultsPrinter& legacy();

    // "E&xit" (also Escape and the close box): stores the choices, saves the setup and unloads.
    void cmdexit_Click();

    QPushButton* cmdprint;
    QPushButton* cmdexit;
    QPushButton* cmdsequence;
    QPushButton* cmdprintt;
    QPushButton* cmdcancell;
    QPushButton* cmdcancel;
    QPushButton* cmdcancelDIV;
    ProgressStrip* pb;
    // The beeps the screen has sounded (a refused end number).
    int beepCount = 0;

protected:
    void load() override;
    void exitClicked() override { cmdexit_Click(); }
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void keyPress(int& keyAscii) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void wire();
    void sync() override;

    std::unique_ptr<MeetResultsScreen> m_screen;
    std::unique_ptr<LegacyResultsPrinter> m_legacy;
    bool m_focusText1 = false;
};

// The screen under its name and the main menu's "&Meet Results", which shows it modeless.
void registerReportWindows();
