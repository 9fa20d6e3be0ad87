#pragma once

#include "meet/cataloguelist.h"
#include "platform/ui/basewindow.h"

class Grid;
class QLabel;
class QPushButton;

// "Select a Meet": the meets of the base folder in a grid sorted by any column (a heading click
// sorts by it and flips the order). OK (or a double click on a row or on the background) makes the
// chosen meet current; OK with no meet listed does nothing. The sort is remembered in element 68
// and the list opens with it the next time.
class showmeets : public BaseWindow
{
    Q_OBJECT
public:
    showmeets();

    // Shows the list modally (mode 1: choose the meet to activate); mode becomes the chosen meet's
    // number after OK, -1 after Cancel, 0 when the window was closed otherwise. Unloads the window.
    void selectmeet(qint16& mode);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    Grid* TDBGrid1;
    QPushButton* Command1;
    QPushButton* Command2;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    static constexpr const char* kCaption = "Select a Meet";

    void SetGrid();
    void Command1_Click();
    void Command2_Click();
    void TDBGrid1_HeadClick(int col);

    MeetListSort m_sort;
    qint16 m_result = 0;
};
