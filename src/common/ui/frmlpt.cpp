/*
 * Builds a fixed-size dialog of notices and port options and turns the option left checked into a
 * port name. The constructor creates the options under one object name with different indexes, and
 * chosenPort finds them again by that name and index once the dialog is hidden. OK and Cancel both
 * just hide the window, so the checked state alone carries the answer: Cancel unchecks the
 * options, which chosenPort reads as the empty text.
 */
#include "common/ui/frmlpt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/controls.h"

namespace
{

const char* const Caption = "Printer Port?";
const char* const DotMatrixNotice = "You must use a DOT MATRIX printer for these cards/labels.";
const char* const PortNotice =
    "If your printer is connected DIRECTLY to a PRINTER PORT, you may choose LPT1 or LPT2 "
    "below.  IF you are using a USB port, you must NOT use these options but must print "
    "sheet labels or cards.";
const char* const CardsNotice = "Be sure to use continuous pin feed 3x5 inch cards.";
const char* const LabelsNotice = "Be sure to use continuous feed 15/16\" high labels.";
const char* const SpecifyNotice = "Specify the port that your printer is connected to:";

// `color` is pasted into a style sheet, so it must be a colour the style sheet syntax accepts.
// Plain text format keeps Qt from guessing that a notice is markup.
QLabel* notice(QWidget* parent, const char* name, const char* text, const char* color)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return l;
}

} // namespace

frmLPT::frmLPT(QWidget* parent) : BaseWindow(parent)
{
    setObjectName(QStringLiteral("frmLPT"));
    setWindowTitle(QString::fromLatin1(Caption));
    // With the customised hints the title bar has no close box, so the dialog is meant to be left
    // through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice(this, "Label1", DotMatrixNotice, "red"));
    layout->addWidget(notice(this, "Label5", PortNotice, "blue"));
    layout->addWidget(notice(this, "Label3", CardsNotice, "red"));
    layout->addWidget(notice(this, "Label4", LabelsNotice, "red"));
    layout->addWidget(notice(this, "Label2", SpecifyNotice, "blue"));

    QGroupBox* frame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Which Port?"));
    auto* options = new QVBoxLayout(frame);
    // Index 0 stays disabled and chosenPort does not test it; if it were ever checked, the result
    // would be the empty text, as after a cancel.
    QRadioButton* below =
        ctl::option(frame, QStringLiteral("optport"), 0, QStringLiteral("Use printer below"));
    below->setEnabled(false);
    QRadioButton* lpt1 = ctl::option(frame, QStringLiteral("optport"), 1, QStringLiteral("Use LPT1"));
    QRadioButton* lpt2 = ctl::option(frame, QStringLiteral("optport"), 2, QStringLiteral("Use LPT2"));
    lpt1->setChecked(true);
    for (QRadioButton* o : {below, lpt1, lpt2})
        options->addWidget(o);
    layout->addWidget(frame);

    QPushButton* ok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&OK"));
    QPushButton* cancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
    setCancelButton(cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { hide(); });
    // An auto-exclusive radio button that is checked cannot be unchecked by setChecked(false), so
    // exclusivity is lifted for the change and restored afterwards. Without this LPT1 would stay
    // checked and a cancel would look like a choice.
    connect(cancel, &QPushButton::clicked, this, [this, below, lpt1, lpt2] {
        for (QRadioButton* o : {below, lpt1, lpt2}) {
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        hide();
    });
    centerForm();
}

QString frmLPT::chosenPort() const
{
    if (ctl::element<QRadioButton>(this, QStringLiteral("optport"), 1)->isChecked())
        return QStringLiteral("LPT1");
    if (ctl::element<QRadioButton>(this, QStringLiteral("optport"), 2)->isChecked())
        return QStringLiteral("LPT2");
    return QString();
}

void frmLPT::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // keyCode is a reference, so the caller sees 0 in place of F1; other keys pass unchanged.
    if (keyCode == Qt::Key_F1)
        keyCode = 0;
}
