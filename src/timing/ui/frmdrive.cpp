/*
 * Asks for the two character widths of a scoreboard file and returns them as 16-bit numbers.
 * registerFrmDrive() has to run first: it makes the dialog available by name and connects the
 * notifier's request to Loader(). Loader() shows the dialog and then reads the two lists, which
 * stay readable because the buttons hide the window instead of unloading it. load() fills the
 * lists and shows the stored name style in the option buttons.
 */
#include "timing/ui/frmdrive.h"

#include "platform/ui/controls.h"
#include "store/notifier.h"
#include "timing/scoreboardnamestyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// Largest width on offer. The proposed widths must lie between 0 and this value, because they are
// used as list positions.
constexpr int kMaxWidth = 20;
constexpr int kProposedName = 20;
constexpr int kProposedTeam = 5;
} // namespace

frmdrive::frmdrive()
{
    setObjectName(QStringLiteral("frmdrive"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // A fixed dialog frame without a control box: only its buttons close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* l = new QVBoxLayout(this);
    Label1 = ctl::label(this, QStringLiteral("Label1"),
                        QStringLiteral("Choose the details of the file to suit your scoreboard"));
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    l->addWidget(Label1);

    auto* widths = new QHBoxLayout;
    comboname = ctl::comboBox(this, QStringLiteral("comboname"));
    Label3 = ctl::label(this, QStringLiteral("Label3"), QStringLiteral("Number of Characters for NAME:"),
                        comboname);
    comboteamm = ctl::comboBox(this, QStringLiteral("comboteamm"));
    Label4 = ctl::label(this, QStringLiteral("Label4"), QStringLiteral("Number of characters for TEAM"),
                        comboteamm);
    widths->addWidget(Label3);
    widths->addWidget(comboname);
    widths->addWidget(Label4);
    widths->addWidget(comboteamm);
    l->addLayout(widths);

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Options"));
    auto* f1 = new QHBoxLayout(Frame1);
    Frame2 = ctl::frame(Frame1, QStringLiteral("Frame2"), QString());
    auto* f2 = new QVBoxLayout(Frame2);
    // Radio buttons with the same parent exclude one another, so the separate frames let the name
    // order (1, 2) and the capitals (3, 4) be chosen independently.
    f2->addWidget(Opt[1] = ctl::option(Frame2, QStringLiteral("Opt"), 1, QStringLiteral("First name FIRST")));
    f2->addWidget(Opt[2] = ctl::option(Frame2, QStringLiteral("Opt"), 2, QStringLiteral("First name LAST")));
    Frame3 = ctl::frame(Frame1, QStringLiteral("Frame3"), QString());
    auto* f3 = new QVBoxLayout(Frame3);
    f3->addWidget(Opt[3] = ctl::option(Frame3, QStringLiteral("Opt"), 3, QStringLiteral("Capitalize Names")));
    f3->addWidget(Opt[4] = ctl::option(Frame3, QStringLiteral("Opt"), 4, QStringLiteral("Print as Entered")));
    f1->addWidget(Frame2);
    f1->addWidget(Frame3);
    l->addWidget(Frame1);
    l->addWidget(ChkInitial = ctl::checkBox(this, QStringLiteral("ChkInitial"),
                                            QStringLiteral("Use only first letter of first name")));

    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&OK")));
    b->addWidget(Command2 = ctl::button(this, QStringLiteral("Command2"), QStringLiteral("&Cancel")));
    b->addStretch(1);
    l->addLayout(b);
    setCancelButton(Command2);
    // Both buttons only close the dialog: the caller reads the widths either way.
    connect(Command1, &QPushButton::clicked, this, [this] { hide(); });
    connect(Command2, &QPushButton::clicked, this, [this] { hide(); });
}

void frmdrive::load()
{
    centerForm();
    QStringList numbers;
    // Counting from 0 without gaps makes each position equal to its number: position 5 reads 5.
    // Loader() and the proposed widths rely on this, so an entry added in front or left out would
    // shift the widths returned.
    for (int n = 0; n <= kMaxWidth; ++n)
        numbers << QString::number(n);
    ctl::fillCombo(comboname, numbers);
    ctl::fillCombo(comboteamm, numbers);
    // The lists must be filled by now, since setCurrentIndex cannot select an entry that does not
    // exist.
    comboname->setCurrentIndex(kProposedName);
    comboteamm->setCurrentIndex(kProposedTeam);

    // Shown as stored; changes made here are not stored.
    const ScoreboardNameStyle style = readScoreboardNameStyle();
    // The unused first entry lines the flags up with Opt, whose buttons are numbered from 1. With
    // firstNameLast and asEntered set, for instance, Opt[2] and Opt[4] are checked.
    const bool chosen[] = {false, style.firstNameFirst, style.firstNameLast, style.capitalise,
                           style.asEntered};
    for (int i = 1; i <= 4; ++i)
        if (chosen[i])
            Opt[i]->setChecked(true);
    ChkInitial->setChecked(style.initialOnly);
}

void frmdrive::Loader(qint16& nameWidth, qint16& teamWidth)
{
    runModal(this);
    // currentIndex() is -1 when nothing is selected, and that becomes width 0.
    nameWidth = static_cast<qint16>(qMax(0, comboname->currentIndex()));
    teamWidth = static_cast<qint16>(qMax(0, comboteamm->currentIndex()));
}

void registerFrmDrive()
{
    WindowRegistry::registerFactory(QStringLiteral("frmdrive"), [] { return new frmdrive; });
    notifier().fileCharacteristics.answer(
        [](qint16& nameWidth, qint16& teamWidth) { form<frmdrive>()->Loader(nameWidth, teamWidth); });
}
