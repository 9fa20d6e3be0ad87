/*
 * Puts a screen's values into its Qt controls and turns check box states and option buttons back
 * into numbers. showValue sends a check box to showCheck and another button to setOption;
 * showValue, showText and showList block the control's signals while they write, so a value set by
 * the program is not taken for the user's. setOption and showCheck hold back no signals when
 * called directly. showProgress lets pending events run, so its caller must bear other window code
 * running before it returns.
 */
#include "common/ui/windowhelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

#include "platform/ui/controls.h"

void HiliteChoice(QAbstractButton* control)
{
    if (!control)
        return;
    bool chosen = control->isChecked();
    // isChecked() is also true for a partially checked box, so the state itself is compared and a
    // greyed box stays black.
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        chosen = box->checkState() == Qt::Checked;
    const QColor colour = chosen ? QColor(0, 0, 255) : QColor(0, 0, 0);
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

void FillStates(QComboBox* list)
{
    if (!list)
        return;
    static const char* const states[] = {
        "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
        "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
        "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC",
    };
    list->clear();
    for (const char* state : states)
        list->addItem(QString::fromLatin1(state));
    // Qt picks the first item of a filled list; the system's list starts with none chosen.
    list->setCurrentIndex(-1);
}

void setOption(QAbstractButton* b, bool on)
{
    if (b->isChecked() == on)
        return;
    if (on) {
        b->setChecked(true);
        return;
    }
    // With auto-exclusive on, Qt keeps the group's checked button checked; the flag is lifted for
    // one call and put back as found.
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

int chosenIndex(const QVector<QRadioButton*>& options, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

void showCheck(QCheckBox* box, int value)
{
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    // Without the third state, a later click can switch only between checked and unchecked.
    box->setTristate(false);
}

int checkValue(int state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

void showValue(QAbstractButton* b, int value)
{
    const QSignalBlocker block(b);
    if (auto* box = qobject_cast<QCheckBox*>(b))
        showCheck(box, value);
    else
        setOption(b, value == 1);
}

void showFrame(QWidget* w, const QString& caption, bool enabled, bool visible)
{
    if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(caption);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(caption);
    w->setEnabled(enabled);
    w->setVisible(visible);
}

void showText(QLineEdit* e, const QString& text, bool enabled)
{
    const QSignalBlocker block(e);
    if (e->text() != text)
        e->setText(text);
    e->setEnabled(enabled);
}

void showList(QComboBox* c, const QStringList& items, int index)
{
    const QSignalBlocker block(c);
    QStringList shown;
    for (int i = 0; i < c->count(); ++i)
        shown << c->itemText(i);
    if (shown != items)
        ctl::fillCombo(c, items);
    // Set after a possible refill, since refilling can move the current item.
    c->setCurrentIndex(index);
}

void keepProgressRoom(ProgressStrip* pb)
{
    QSizePolicy policy = pb->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pb->setSizePolicy(policy);
}

void showProgress(ProgressStrip* pb, const QString& text, int percent)
{
    if (percent < 0) {
        pb->setVisible(false);
        return;
    }
    pb->setVisible(true);
    pb->setPercent(percent);
    pb->setFormat(text);
    QCoreApplication::processEvents();
}
