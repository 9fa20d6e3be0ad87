#pragma once

#include <QMainWindow>

// The main window. It holds the meet's counts and the menu that opens every other screen.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
};
