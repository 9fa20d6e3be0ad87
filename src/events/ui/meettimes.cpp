/*
 * Builds a small two-option dialog and runs it modally, presetting the options from a setup value
 * and writing the choice back afterwards. The buttons only leave a result in a hidden text box and
 * hide the window; times() then carries on after runModal, stores the option and saves the setup.
 * The window still exists at that point, so a caller can read the result before unloading it.
 */
#include "events/ui/meettimes.h"

#include "platform/ui/controls.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

meettimes::meettimes()
{
    setObjectName(QStringLiteral("meettimes"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // Fixed border and no close box: the dialog ends through its two buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* top = new QVBoxLayout(this);
    top->addWidget(Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Display")));
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(
        optbyheat1 = ctl::option(Frame1, QStringLiteral("optbyheat"), 1, QStringLiteral("Show BY EVENT")));
    options->addWidget(
        optbyheat2 = ctl::option(Frame1, QStringLiteral("optbyheat"), 2, QStringLiteral("Show BY HEAT")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK")));
    buttons->addWidget(cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel")));
    top->addLayout(buttons);
    top->addWidget(Text1 = ctl::textBox(this, QStringLiteral("Text1")));
    // Never shown: the box only carries the result, "1" or "-1", to whoever called times().
    Text1->setVisible(false);
    QWidget::setTabOrder(Command1, cmdcancel);
    QWidget::setTabOrder(cmdcancel, optbyheat1);

    connect(Command1, &QPushButton::clicked, this, [this] {
        Text1->setText(QStringLiteral("1"));
        // Hiding instead of destroying keeps Text1 and the option buttons readable after the modal
        // run.
        hide();
    });
    connect(cmdcancel, &QPushButton::clicked, this, [this] {
        Text1->setText(QStringLiteral("-1"));
        hide();
    });
}

void meettimes::load()
{
    centerForm();
    setKeyPreview(true);
}

void meettimes::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // keyCode is a reference, so zeroing it discards F1; other keys pass unchanged.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}

void meettimes::times()
{
    // Held as a reference, so the assignment after the dialog changes the setup value itself and
    // must come before savesetup.
    QString& durationBy = setupValue(SetupDurationBy);
    // Any value other than "1", an empty one included, preselects BY HEAT and is stored as "2" if
    // the user leaves it so.
    if (durationBy == QLatin1String(kByEvent))
        optbyheat1->setChecked(true);
    else
        optbyheat2->setChecked(true);
    Command1->setFocus();
    runModal(this);
    durationBy = QString::fromLatin1(optbyheat1->isChecked() ? kByEvent : kByHeat);
    savesetup(meetState().SetupValues);
}
