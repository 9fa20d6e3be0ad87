#pragma once

#include "platform/ui/basewindow.h"
#include "timing/directtimers.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The direct timer windows of the Omega OSM 6, TimeTech and Kyrotech consoles and their companions.
// Registered by name; nothing in the program opens them.
class DirectTimerWindow : public BaseWindow
{
    Q_OBJECT
public:
    // Reads the retrieved text into ExtraTimes, sets the heat and closes the window.
    void gettimes();

    QLineEdit* txtheatnum;
    QGroupBox* frameheatlane;
    QLineEdit* txtev;
    QLineEdit* txtht;
    QLineEdit* Text3;
    QPushButton* cmdactivate;
    QPushButton* cmdfromfile;
    QPushButton* cmdexit;

protected:
    explicit DirectTimerWindow(racefiles::Family family);
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void toControls();
    void fromControls();
    void exitWindow();

    DirectTimerValues m_values;
};

class frmomega : public DirectTimerWindow
{
    Q_OBJECT
public:
    frmomega() : DirectTimerWindow(racefiles::Family::Omega) {}
};

class frmtimetech : public DirectTimerWindow
{
    Q_OBJECT
public:
    frmtimetech() : DirectTimerWindow(racefiles::Family::TimeTech) {}
};

class frmkyrotech : public DirectTimerWindow
{
    Q_OBJECT
public:
    frmkyrotech() : DirectTimerWindow(racefiles::Family::Kyrotech) {}
};

// "Unassigned Times": the last time of every lane of ExtraTimes that has one.
class frmextratimes : public BaseWindow
{
    Q_OBJECT
public:
    frmextratimes();
    QListWidget* lsttimes;
    QPushButton* cmdok;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};

// A list shown modally, without a title.
class FRMDISPLAY : public BaseWindow
{
    Q_OBJECT
public:
    FRMDISPLAY();
    // Elements 1..num of swim in the list; returns when the window has been closed.
    void displayer(const QStringList& swim, qint16 num);
    QListWidget* List1;

protected:
    void load() override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};

// "Timer Data Coming in": a notice without buttons or close box.
class frmtimerdata : public BaseWindow
{
    Q_OBJECT
public:
    frmtimerdata();

protected:
    void load() override;
    void queryUnload(bool& cancel, int unloadMode) override;
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};

void registerDirectTimerWindows();
