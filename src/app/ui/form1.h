#pragma once

#include <QMainWindow>

// The main window. It holds the meet's counts and the menu that opens every other screen.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // The start-up of the program, run once the window is shown: the store's part (setup file,
    // meet database, meet settings, DQ list, lane patterns) as far as it is built.
    void Form_Load();
};
