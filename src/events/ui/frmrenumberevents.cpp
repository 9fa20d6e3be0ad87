#include "events/ui/frmrenumberevents.h"

#include "events/eventcatalogue.h"
#include "events/eventops.h"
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
constexpr const char* kReminder = "Reminder";
constexpr const char* kBadNumbers = "Enter correct numbers first.";
constexpr const char* kNoSuch = "No such numbers to adjust.";
constexpr const char* kOverlap = "This adjustment will overlap existing numbers which is not permitted.";
constexpr const char* kDuplicate = "This adjustment will cause duplicate even numbers which is not permitted.";
constexpr const char* kTakenBy = "\r\r(Event number %1 is already used in %2.)";
constexpr const char* kDoneTitle = "Renumbered";
} // namespace

FrmReNumberEvents::FrmReNumberEvents()
{
    setObjectName(QStringLiteral("FrmReNumberEvents"));
    setWindowTitle(QString::fromLatin1(kCaption));
    auto* l = new QVBoxLayout(this);
    auto* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Adjust Event Numbers"));
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(Option1[1] = ctl::option(frame, QStringLiteral("Option1"), 1,
                                           QStringLiteral("ADD what NUMBER to Current Event NUMBERS")));
    fl->addWidget(Option1[2] = ctl::option(frame, QStringLiteral("Option1"), 2,
                                           QStringLiteral("SUBTRACT what NUMBER from Current Event NUMBERS")));
    fl->addWidget(TxtAdjustment = ctl::textBox(frame, QStringLiteral("TxtAdjustment")));
    Option1[1]->setChecked(true);
    l->addWidget(frame);
    auto* form = new QFormLayout;
    TxtStart = ctl::textBox(this, QStringLiteral("TxtStart"));
    TxtEnd = ctl::textBox(this, QStringLiteral("TxtEnd"));
    form->addRow(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Start with current EVENT NUMBER:")), TxtStart);
    form->addRow(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("End with current  EVENT NUMBER:")), TxtEnd);
    l->addLayout(form);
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

void FrmReNumberEvents::keyPress(int& keyAscii)
{
    if (keyAscii == 27)
        return;
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

void FrmReNumberEvents::CmdAdjust_Click()
{
    const int a = boxValue(TxtAdjustment->text());
    const int s = boxValue(TxtStart->text());
    const int e = boxValue(TxtEnd->text());
    const bool add = Option1[1]->isChecked();
    const QString reminder = QString::fromLatin1(kReminder);
    if (a == 0 || s == 0 || e == 0 || s > e || (add && e + a > 999) || (!add && s - a < 1)) {
        MsgBox(QString::fromLatin1(kBadNumbers), vb::Information, reminder);
        return;
    }
    const QString q = QStringLiteral("Ready to re-number events ") + TxtStart->text().trimmed() +
                      QStringLiteral(" - ") + TxtEnd->text().trimmed() + QStringLiteral(" by ") +
                      (add ? QStringLiteral(" ADDING  ") : QStringLiteral(" SUBTRACTING  ")) +
                      TxtAdjustment->text().trimmed() + (add ? QStringLiteral(" to ") : QStringLiteral(" from ")) +
                      QStringLiteral("each event number?");
    if (MsgBox(q, vb::YesNo + vb::Question + vb::DefaultButton2, QStringLiteral("CONFIRM")) != vb::Yes)
        return;
    RenumberResult r;
    try {
        r = renumberEvents(s, e, a, add);
    } catch (const std::exception& ex) {
        MsgBox(QStringLiteral("The events could not be renumbered; nothing was changed.\r\r") +
                   QString::fromUtf8(ex.what()),
               vb::Exclamation, reminder);
        return;
    }
    if (r.outcome == RenumberResult::NoEvents) {
        MsgBox(QString::fromLatin1(kNoSuch), vb::Information, reminder);
        return;
    }
    if (r.outcome == RenumberResult::Collision) {
        MsgBox(QString::fromLatin1(add ? kOverlap : kDuplicate) +
                   QString::fromLatin1(kTakenBy).arg(r.collisionNumber).arg(r.collisionTable),
               vb::Information, reminder);
        return;
    }
    MsgBox(r.summary, vb::Information, QString::fromLatin1(kDoneTitle));
    unloadWindow();
}
