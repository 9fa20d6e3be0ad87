/*
 * Builds a window's controls from screen-state records and keeps the two in step. The builders
 * enter each control in a map under its name; wireButtons and wireLists walk those maps to pass
 * user changes to the state, so they must run after the building. The show functions use the same
 * names to bring the state back to the controls. A name must be unique within its map, since a
 * later entry replaces the earlier one.
 */
#include "common/ui/screenwindow.h"

#include "common/ui/windowhelpers.h"
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

using namespace screenstate;

void ScreenWindow::queryUnload(bool& cancel, int unloadMode)
{
    // The close box is treated as the exit command: the unload is refused and exitClicked decides.
    // Once m_closing is set, or for another unload mode, the unload goes through.
    if (unloadMode == vb::FormControlMenu && !m_closing) {
        cancel = true;
        exitClicked();
    }
}

QGroupBox* ScreenWindow::frame(QWidget* parent, const Control& c)
{
    QGroupBox* f = ctl::frame(parent, c.name, c.caption);
    m_frames.insert(c.name, f);
    return f;
}

QRadioButton* ScreenWindow::radio(QWidget* parent, const Control& c)
{
    auto* b = new QRadioButton(c.caption, parent);
    b->setObjectName(c.name);
    m_buttons.insert(c.name, b);
    return b;
}

QCheckBox* ScreenWindow::check(QWidget* parent, const Control& c)
{
    QCheckBox* b = ctl::checkBox(parent, c.name, c.caption);
    m_buttons.insert(c.name, b);
    return b;
}

QLabel* ScreenWindow::label(QWidget* parent, const Control& c, QWidget* buddy)
{
    QLabel* l = ctl::label(parent, c.name, c.caption, buddy);
    // Labels share m_frames with the group boxes, so showControl handles both the same way.
    m_frames.insert(c.name, l);
    return l;
}

QLineEdit* ScreenWindow::text(QWidget* parent, const Text& t)
{
    QLineEdit* e = ctl::textBox(parent, t.name);
    m_texts.insert(t.name, e);
    return e;
}

QComboBox* ScreenWindow::combo(QWidget* parent, const List& l)
{
    QComboBox* c = ctl::comboBox(parent, l.name);
    m_lists.insert(l.name, c);
    return c;
}

void ScreenWindow::options(QWidget* parent, const QVector<Control>& items, QBoxLayout* into)
{
    for (const Control& c : items)
        into->addWidget(radio(parent, c));
}

// The radio buttons get the frame as their parent, which makes them exclusive within it and
// independent of other frames.
QGroupBox* ScreenWindow::optionFrame(QWidget* parent, const Control& frameControl, const QVector<Control>& items)
{
    QGroupBox* f = frame(parent, frameControl);
    options(f, items, new QVBoxLayout(f));
    return f;
}

// The handlers hold `s` by reference, so it must live as long as they can fire. The name is copied
// because the iterator moves on.
void ScreenWindow::wireButtons(ScreenState& s)
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const QString name = it.key();
        if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            connect(box, &QCheckBox::stateChanged, this, [this, &s, name](int state) {
                act([&] { s.changeCheck(name, checkValue(state)); });
            });
        } else {
            connect(it.value(), &QAbstractButton::toggled, this, [this, &s, name](bool on) {
                // The button going off fires too; ignoring it gives one chooseOption per change.
                if (on)
                    act([&] { s.chooseOption(name); });
            });
        }
    }
}

void ScreenWindow::wireLists(ScreenState& s)
{
    for (auto it = m_lists.cbegin(); it != m_lists.cend(); ++it) {
        const QString name = it.key();
        // The signal also comes for changes made by code, and with index -1 when no item is
        // selected, so chooseItem has to expect both.
        connect(it.value(), &QComboBox::currentIndexChanged, this,
                [this, &s, name](int index) { act([&] { s.chooseItem(name, index); }); });
    }
}

// Returns the button so that the caller can work on it further, and null for a frame, a label or
// an unknown name.
QAbstractButton* ScreenWindow::showControl(const Control& c)
{
    if (QAbstractButton* b = m_buttons.value(c.name)) {
        showValue(b, c.value);
        b->setText(c.caption);
        b->setEnabled(c.enabled);
        b->setVisible(c.visible);
        return b;
    }
    if (QWidget* w = m_frames.value(c.name))
        showFrame(w, c.caption, c.enabled, c.visible);
    return nullptr;
}

void ScreenWindow::showTexts(const QList<Text*>& texts)
{
    // Each name must have been built with text() before, as the lookup gives null otherwise.
    for (Text* t : texts)
        showText(m_texts.value(t->name), t->text, t->enabled);
}

// A null control, or one without a button, leaves the screen as it is.
void ScreenWindow::showHilite(const Control* c)
{
    QAbstractButton* b = c ? m_buttons.value(c->name) : nullptr;
    if (!b)
        return;
    showValue(b, c->value);
    HiliteChoice(b);
}

void ScreenWindow::selectAllOnFocus(QObject* watched, QEvent* event)
{
    // The selection waits for the event loop, because the mouse click that brings the focus would
    // otherwise clear it again. With the field as context, the call is dropped if the field is
    // destroyed first.
    if (event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
}
