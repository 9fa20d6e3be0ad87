#pragma once

#include "common/screenstate.h"
#include "platform/ui/basewindow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

// The window of a screen whose logic (ScreenState) keeps every control's value: it builds each
// control under its system name and caption, keeps it by name, and shows the logic's values in it.
// What the window does with the director's clicks and keys stays the window's own.
class ScreenWindow : public BaseWindow
{
    Q_OBJECT
protected:
    ScreenWindow() = default;

    // "E&xit" of the window; the close box leaves the same way.
    virtual void exitClicked() = 0;
    // Shows the logic's values in the controls (their own signals held back).
    virtual void sync() = 0;

    // The close box leaves as Exit does; any other unloading (Exit itself, the main window's exit)
    // runs no exit.
    void queryUnload(bool& cancel, int unloadMode) override;

    // Runs one call into the logic, then shows the result; nothing while the values are being shown.
    template <typename F> void act(F&& f)
    {
        if (m_syncing)
            return;
        std::forward<F>(f)();
        sync();
    }

    // ---- the controls, each under its name and caption, kept by name
    QGroupBox* frame(QWidget* parent, const screenstate::Control& c);
    QRadioButton* radio(QWidget* parent, const screenstate::Control& c);
    QCheckBox* check(QWidget* parent, const screenstate::Control& c);
    QLabel* label(QWidget* parent, const screenstate::Control& c, QWidget* buddy = nullptr);
    QLineEdit* text(QWidget* parent, const screenstate::Text& t);
    QComboBox* combo(QWidget* parent, const screenstate::List& l);
    // One option button per item, in order.
    void options(QWidget* parent, const QVector<screenstate::Control>& items, QBoxLayout* into);
    // A frame whose vertical layout holds one option button per item.
    QGroupBox* optionFrame(QWidget* parent, const screenstate::Control& frame,
                           const QVector<screenstate::Control>& items);

    // Every check box hands its new state to the logic, every option button its becoming chosen.
    void wireButtons(ScreenState& s);
    // Every list hands its new position to the logic.
    void wireLists(ScreenState& s);

    // A button's value, caption, enabled and visible state, or a frame's caption and states; the
    // button, or null for a frame.
    QAbstractButton* showControl(const screenstate::Control& c);
    void showTexts(const QList<screenstate::Text*>& texts);
    // The caption colour of that control as its value stands.
    void showHilite(const screenstate::Control* c);
    // A text box taking the focus selects its text.
    static void selectAllOnFocus(QObject* watched, QEvent* event);

    QHash<QString, QAbstractButton*> m_buttons;
    QHash<QString, QWidget*> m_frames; // frames and labels
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, QComboBox*> m_lists;
    bool m_syncing = false;
    bool m_closing = false;
};
