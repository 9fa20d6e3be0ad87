#pragma once

#include "platform/ui/basewindow.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The small fixed windows of advice and progress. The notices are modal, closed by their only
// button "&OK" (which unloads them); the progress box frmSplash5 is modeless and closed by its caller.

// A notice: fixed texts over one OK button; Escape presses OK where the window allows it.
class NoticeWindow : public BaseWindow
{
    Q_OBJECT
public:
    // Shows the window modally (the registry's instance) and returns when OK unloaded it.
    static void showNotice(NoticeWindow* w);

protected:
    NoticeWindow(const QString& name, const QString& caption, const QString& okName, int widthTwips,
                 int heightTwips, const QString& background = QString(), bool escapeCloses = true);
    // A line of text: colour as "#RRGGBB" (empty = plain), size in points (0 = default).
    QLabel* addText(const QString& text, const QString& colour = QString(), double points = 0,
                    bool bold = false, bool italic = false, int indent = 0);
    void finish();
    // Grows the window to the height its texts need at its width (and the width of any unwrapped
    // line), as the desktop's font may be larger than the one the size was chosen for.
    void fitText();
    // The size its texts need at that width, never below the designed height.
    void fitTextAt(int width, int designedHeight);
    void load() override { centerForm(); }

    QVBoxLayout* m_layout;
    QPushButton* m_ok;
};

class frmCheckList : public NoticeWindow
{
    Q_OBJECT
public:
    frmCheckList();
    QStringList pointLines() const { return m_pointLines; }

protected:
    void load() override;

private:
    QList<QLabel*> m_pointLabels;
    QStringList m_pointLines;
};

class frmheatsheetreminder : public NoticeWindow
{
    Q_OBJECT
public:
    frmheatsheetreminder();
};

class frmUSB : public NoticeWindow
{
    Q_OBJECT
public:
    frmUSB();
};

class FrmEntryInstructions : public NoticeWindow
{
    Q_OBJECT
public:
    FrmEntryInstructions();
};

class FormInfo : public NoticeWindow
{
    Q_OBJECT
public:
    FormInfo();
};

class FrmResultsReminder : public NoticeWindow
{
    Q_OBJECT
public:
    FrmResultsReminder();
};

// The progress box: one line of text shown without waiting while a long operation runs on the same
// thread. Message may be called again to replace the line; the caller unloads the box when done.
class frmSplash5 : public BaseWindow
{
    Q_OBJECT
public:
    frmSplash5();
    void Message(const QString& text);
    QString text() const;

private:
    QLabel* m_label;
};

// "Verifying Data..." and "Checking Data Base...": wait notices without buttons; any key (and a
// click on frmSplash2's frame) unloads them.
class frmSplash4 : public BaseWindow
{
    Q_OBJECT
public:
    frmSplash4();

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
};

class frmSplash2 : public BaseWindow
{
    Q_OBJECT
public:
    frmSplash2();

protected:
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
