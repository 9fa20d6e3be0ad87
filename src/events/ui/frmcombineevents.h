#pragma once

#include "platform/ui/basewindow.h"

class QLineEdit;

// "Combine Two Events": runs two small timed-final events as one and separates them again. Modal;
// opened by the seeding window through Loader.
class frmcombineevents : public BaseWindow
{
    Q_OBJECT
public:
    frmcombineevents();
    // Shows the window; afterwards combined is the event to seed (0 for none) and first/second the
    // two separated events to seed (0 for none).
    void Loader(qint16& combined, qint16& first, qint16& second);

    QLineEdit* TxtFrom;
    QLineEdit* TxtTo;
    QLineEdit* Text1;
    QLineEdit* Text2;

protected:
    void keyPress(int& keyAscii) override;

private:
    void CmdCombine_Click();
    void CmdSeparate_Click();
    qint16 m_combined = 0;
    qint16 m_first = 0;
    qint16 m_second = 0;
};

// "Combine Events": moves every entry of one event number into another; nothing marks the move.
class FormCombineEvents : public BaseWindow
{
    Q_OBJECT
public:
    FormCombineEvents();
    QLineEdit* Text2;
    QLineEdit* Text3;

private:
    void CmdCombine_Click();
};

// "Delete An Event": picks the event a new one takes the place of.
class frmdeleteev : public BaseWindow
{
    Q_OBJECT
public:
    frmdeleteev();
    void deletewhichev(const QList<qint16>& evnt, qint16& whichev);

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    int m_choice = 0;
};

// "Format Events": prints the event list as a linear list or as a male/female combination.
class frmprintevents : public BaseWindow
{
    Q_OBJECT
public:
    frmprintevents();

protected:
    void load() override;
};
