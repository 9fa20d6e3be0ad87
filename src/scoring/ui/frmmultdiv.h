#pragma once

#include "platform/ui/basewindow.h"

class QLineEdit;
class QListWidget;
class QRadioButton;

// "Divisions for each group:": the number of award divisions per group, written to MDIV.QV.
// Nothing in the program opens it; it is registered by name.
class frmmultdiv : public BaseWindow
{
    Q_OBJECT
public:
    frmmultdiv();

    // count and lines in and out (lines of 25: name 20, number 5); type 1 or 2 in and out. After
    // Cancel the count comes back 0.
    void getdivs(qint16& count, QStringList& lines, qint16& type);

    QListWidget* List1;
    QLineEdit* Text1; // the group's name
    QLineEdit* Text2; // its number of divisions
    QRadioButton* Option1[3] = {};
    QPushButton* cmdAdd;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static constexpr const char* kDetails = "Details";
    static constexpr const char* kType1 =
        "This variation simply divides all the competitors in each event up into "
        "the required number of divisions as equally as is possible.";
    static constexpr const char* kType2 =
        "This variation will print one division unless there are more than 8 "
        "competitors, 2 divisions unless there are more than 16, 3 divisions if "
        "there are more than 16.";
    static constexpr const char* kIncomplete = "Incomplete";
    static constexpr const char* kCheckType = "You must check one of the types.";

protected:
    void load() override { centerForm(); }
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyPress(int& keyAscii) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine();
    void cmdAdd_Click();
    bool cmdOK_Click();
    bool m_ok = false;
    bool m_done = false;
};
