/*
 * Shows a small reminder with two lines of text, a check box and an OK button. The constructor
 * builds and wires the controls, load sizes and places the window, and OK hands the state of the
 * check box to saveNoEntriesReminder before the window unloads.
 */
#include "entries/ui/frmnoentries.h"

#include "entries/noentries.h"
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace m = noentriesmsg;

frmnoentries::frmnoentries()
{
    setObjectName(QStringLiteral("frmnoentries"));
    setWindowTitle(QString::fromLatin1(m::Caption));
    // A fixed single border without minimise, maximise or control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1 = ctl::label(this, QStringLiteral("Label1"), QString::fromLatin1(m::Line1)));
    l->addWidget(Label2 = ctl::label(this, QStringLiteral("Label2"), QString::fromLatin1(m::Line2)));
    for (QLabel* label : {Label1, Label2})
        label->setStyleSheet(QStringLiteral("color: blue;"));
    l->addWidget(Check1 = ctl::checkBox(this, QStringLiteral("Check1"), QString::fromLatin1(m::DontShow)));
    Check1->setStyleSheet(QStringLiteral("color: red;"));
    l->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK")));
    // The layout holds the window at its size hint, so the user cannot resize it by its border.
    l->setSizeConstraint(QLayout::SetFixedSize);
    setDefaultButton(Command1);
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code leaves the focus alone.
    connect(Check1, &QCheckBox::clicked, Command1, [this] { Command1->setFocus(); });
    connect(Command1, &QPushButton::clicked, this, &frmnoentries::Command1_Click);
}

void frmnoentries::load()
{
    // Sized first, because centring depends on the final width and height.
    adjustSize();
    centerForm();
}

void frmnoentries::Command1_Click()
{
    saveNoEntriesReminder(Check1->isChecked());
    unloadWindow();
}
