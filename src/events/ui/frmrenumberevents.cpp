/*
 * Asks for an amount, a direction and a first and last event number, and passes them as typed to
 * renumberEventsAsked, which does the work. The window only filters keys and closes itself when
 * that call returns true. The constructor builds and connects everything, and run() then centres
 * the window and shows it modally.
 */
#include "events/ui/frmrenumberevents.h"

#include "events/eventmoves.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr const char* kCaption = "ADD what NUMBER to Current Event NUMBERS";
} // namespace

FrmReNumberEvents::FrmReNumberEvents()
{
    setObjectName(QStringLiteral("FrmReNumberEvents"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* l = new QVBoxLayout(this);
    auto* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Adjust Event Numbers"));
    auto* fl = new QVBoxLayout(frame);
    // Indexes follow the option numbers 1 and 2; Option1[0] is never assigned here and stays null.
    fl->addWidget(Option1[1] = ctl::option(frame, QStringLiteral("Option1"), 1,
                                           QStringLiteral("ADD what NUMBER to Current Event NUMBERS")));
    fl->addWidget(Option1[2] =
                      ctl::option(frame, QStringLiteral("Option1"), 2,
                                  QStringLiteral("SUBTRACT what NUMBER from Current Event NUMBERS")));
    fl->addWidget(TxtAdjustment = ctl::textBox(frame, QStringLiteral("TxtAdjustment")));
    Option1[1]->setChecked(true);
    l->addWidget(frame);
    auto* form = new QFormLayout;
    TxtStart = ctl::textBox(this, QStringLiteral("TxtStart"));
    TxtEnd = ctl::textBox(this, QStringLiteral("TxtEnd"));
    form->addRow(
        ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Start with current EVENT NUMBER:")),
        TxtStart);
    form->addRow(
        ctl::label(this, QStringLiteral("Label2"), QStringLiteral("End with current  EVENT NUMBER:")),
        TxtEnd);
    l->addLayout(form);
    // Three characters limit the amount and both event numbers to 999.
    for (QLineEdit* e : {TxtAdjustment, TxtStart, TxtEnd})
        e->setMaxLength(3);
    auto* buttons = new QHBoxLayout;
    QPushButton* adjust = ctl::button(this, QStringLiteral("CmdAdjust"), QStringLiteral("Re-Number Now"));
    QPushButton* cancel = ctl::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(adjust);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    setCancelButton(cancel);
    setKeyPreview(true);
    connect(adjust, &QPushButton::clicked, this, &FrmReNumberEvents::CmdAdjust_Click);
    connect(cancel, &QPushButton::clicked, this, [this] { unloadWindow(); });
}

void FrmReNumberEvents::run()
{
    centerForm();
    runModal(this);
}

// Lets through digits, Backspace (8) and Escape (27), the latter so that the Cancel button still
// answers to it. A minus sign is dropped: the direction comes from the option buttons.
void FrmReNumberEvents::keyPress(int& keyAscii)
{
    if (keyAscii == 27)
        return;
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

void FrmReNumberEvents::CmdAdjust_Click()
{
    // The last argument is true for adding and false for subtracting. On a false result the window
    // stays open with the entries unchanged, ready to be corrected.
    if (renumberEventsAsked(TxtAdjustment->text(), TxtStart->text(), TxtEnd->text(), Option1[1]->isChecked()))
        unloadWindow();
}
