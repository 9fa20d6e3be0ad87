#include "common/ui/windowhelpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

void HiliteChoice(QAbstractButton* control)
{
    if (!control)
        return;
    bool chosen = control->isChecked();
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
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(exclusive);
}

void showCheck(QCheckBox* box, int value)
{
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    box->setTristate(false);
}
