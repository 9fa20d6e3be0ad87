#pragma once

#include "platform/ui/basewindow.h"
#include "scoring/divisions.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The scoring divisions: up to ten groups of the meet's teams and the scoring method. Stores on
// "&OK" and on the close box (there is no Cancel). Modal, opened by the scoring screen.
class frmdivisions : public BaseWindow
{
    Q_OBJECT
public:
    frmdivisions();

    QListWidget* List1;
    QRadioButton* Option1[DivisionSlots + 1] = {};
    QLineEdit* Text2[DivisionSlots + 1] = {};
    QLineEdit* Text1[DivisionSlots + 1] = {};
    QComboBox* Combo1[DivisionSlots + 1] = {};
    QRadioButton* OptDivType[3] = {};
    QPushButton* cmdclear;
    QPushButton* cmdexit;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int activeGroup() const;
    void toControls(const DivisionsValues& v);
    DivisionsValues fromControls() const;
    void addSelectedTeam(bool warnWithoutGroup);
    void cmdclear_Click();
    void showCount(int slot);
};
