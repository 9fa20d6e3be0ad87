#pragma once

#include "platform/ui/basewindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Divers in Finals": how many divers of a diving event's prelims go to its finals. Its one way out is
// a count of at least 1: OK, Escape and any other close all run the same check.
class frmdiverfinals : public BaseWindow
{
    Q_OBJECT
public:
    frmdiverfinals();

    // Offers `num`, shows the window modally and hands back the count confirmed (1 to 99); the window
    // is unloaded before it returns.
    void Loader(qint16& num);

    QLabel* Label1;
    QLineEdit* txtnumfinaldivers;
    QPushButton* cmdok;

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdok_Click();
};

namespace diverfinalsmsg
{
inline constexpr const char* Caption = "Divers in Finals";
inline constexpr const char* Question = "How many DIVERS to qualify for the finals?";
inline constexpr const char* EnterCount = "Enter number of divers for finals.";
} // namespace diverfinalsmsg
