/*
 * Builds the qualifier selection window in code and moves its contents to and from a
 * CombineScreenValues record; the combining itself happens in functions that are handed this
 * record. The constructor creates and connects the widgets, load() fills the record and shows it
 * through toControls(), and handlers that need the entries call fromControls() first so that they
 * work on what is on screen. A flag fixed at construction turns the same class into the variant
 * window, with widgets that exist only there. During a run, callbacks placed in m_run drive the
 * progress bar.
 */
#include "combine/ui/frmsectionals.h"

#include "combine/stavrinscreen.h"

#include "platform/prompts.h"
#include "platform/val.h"
#include "platform/ui/modalrunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace m = sectionalsmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

void help(const char* text, const char* title)
{
    MsgBox(L(text), vb::OKOnly + vb::Information, L(title));
}

} // namespace

CombineProgressBar::CombineProgressBar(QWidget* parent) : ProgressStrip(parent)
{
    // The inherited text is switched off because paintEvent() draws its own, in two colours.
    setTextVisible(false);
}

// Keeps the text for paintEvent(), which gets the percentage back through percent(). update()
// merely schedules a paint, so a caller that needs the bar drawn at once has to add repaint(), as
// dobar() does.
void CombineProgressBar::setBar(const QString& text, int percent)
{
    m_text = text;
    setPercent(percent);
    setFormat(text);
    update();
}

// Paints the whole strip without the base class: white ground, blue bar from the left, then the
// text in two passes.
void CombineProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    const QColor blue(0, 0, 255);
    p.fillRect(all, Qt::white);
    // Clamping keeps the bar inside the strip for a percentage below 0 or above 100. Multiplying
    // before dividing matters in integers: 300 pixels at 45 percent give 13500 / 100 = 135,
    // whereas 45 / 100 taken first would give 0.
    const int filled = all.width() * std::clamp(percent(), 0, 100) / 100;
    const QRect bar(all.left(), all.top(), filled, all.height());
    p.fillRect(bar, blue);
    // the text twice: blue over the white part, white (inverted) over the bar
    p.setPen(blue);
    p.drawText(all, Qt::AlignCenter, m_text);
    // The clip limits the second pass to the filled part, so a letter crossed by the bar's edge is
    // white on its left side and stays blue on its right.
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(all, Qt::AlignCenter, m_text);
}

// The plain and the variant window share the constructor that takes the flag; this argument is all
// that tells them apart, and m_variant keeps it for the later methods.
frmsectionals::frmsectionals() : frmsectionals(false) {}

frmsTavrin::frmsTavrin() : frmsectionals(true) {}

// The common widgets come first, then the variant hides, relabels, renames and adds to them, so
// its block has to stay below theirs. The common signals are connected after that through the
// member pointers, which the renaming of objects does not touch.
frmsectionals::frmsectionals(bool variant) : m_variant(variant)
{
    setObjectName(variant ? QStringLiteral("frmsTavrin") : QStringLiteral("frmsectionals"));
    setWindowTitle(L(variant ? tavrinscreenmsg::Caption : m::Caption));
    auto* outer = new QVBoxLayout(this);

    // the meets, side by side above the choices
    auto* meets = new QGridLayout;
    outer->addLayout(meets);
    comboallmeets = ctl::listBox(this, QStringLiteral("comboallmeets"));
    lstmeets = ctl::listBox(this, QStringLiteral("lstmeets"));
    meets->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Available Meets:"), comboallmeets),
                     0, 0);
    // Each list spans grid rows 1 and 2, beside the Add and Remove buttons stacked in the middle
    // column.
    meets->addWidget(comboallmeets, 1, 0, 2, 1);
    cmdADD = ctl::button(this, QStringLiteral("cmdADD"), QStringLiteral("&Add   >>"));
    cmdREMOVE = ctl::button(this, QStringLiteral("cmdREMOVE"), QStringLiteral("<< &Remove"));
    meets->addWidget(cmdADD, 1, 1);
    meets->addWidget(cmdREMOVE, 2, 1);
    meets->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Meets to be combined:"), lstmeets),
                     0, 2);
    meets->addWidget(lstmeets, 1, 2, 2, 1);
    for (QListWidget* l : {comboallmeets, lstmeets}) {
        QFont f(QStringLiteral("Courier New"));
        // The hint makes Qt pick another fixed-pitch font where Courier New is not installed, so
        // text laid out in columns still lines up.
        f.setStyleHint(QFont::Monospace);
        l->setFont(f);
        l->setMinimumWidth(300);
        l->setMaximumHeight(110);
    }
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // the range and the numbers
    auto* middle = new QVBoxLayout;
    top->addLayout(middle);
    auto* numbers = new QGridLayout;
    middle->addLayout(numbers);
    const char* const numberLabels[] = {"Start With Event", "Finish With Event", "# Automatic per Qual. meet:",
                                        "# At Large in total:"};
    // Text1 counts from 1, while the captions, the grid rows and the record's text1 count from 0.
    // The at-large box is therefore Text1[4] here, but numberLabels[3], row 3 and text1[3]
    // elsewhere; tavrinPsychSheets() reads it by the latter index.
    for (int k = 1; k <= 4; ++k) {
        Text1[k] = ctl::textBox(this, ctl::arrayName(QStringLiteral("Text1"), k));
        Text1[k]->setMaximumWidth(70);
        numbers->addWidget(ctl::label(this, ctl::arrayName(QStringLiteral("Label3"), k), L(numberLabels[k - 1]),
                                      Text1[k]),
                           k - 1, 0);
        numbers->addWidget(Text1[k], k - 1, 1);
    }
    Text1[3]->setMaxLength(3);
    // Four characters leave at least one blank in the five-wide field that tavrinPsychSheets()
    // writes: 24 at large with 6 alternates is stored as 24 and three blanks, then 6 and four
    // blanks.
    Text1[4]->setMaxLength(4);
    combocuts = ctl::comboBox(this, QStringLiteral("combocuts"));
    Label5 = ctl::label(this, QStringLiteral("Label5"), QStringLiteral("Identify cut to be acheived:"), combocuts);
    middle->addWidget(Label5);
    middle->addWidget(combocuts);

    FrameBasis = ctl::frame(this, QStringLiteral("FrameBasis"), QStringLiteral("Base Choice on? "));
    auto* basis = new QVBoxLayout(FrameBasis);
    const char* const basisCaptions[] = {"Use SEED Times ",
                                         "Use MEET Times from Timed Final Meets or FINAL time in Prelim/Final Meets",
                                         "Use PRELIM Times from Prelim/final Meets"};
    // The basis options count from 0, unlike the other option arrays here, and the record's basis
    // holds the same number, with -1 when none is chosen.
    for (int k = 0; k < 3; ++k) {
        opttimes[k] = ctl::option(FrameBasis, QStringLiteral("opttimes"), k, L(basisCaptions[k]));
        basis->addWidget(opttimes[k]);
    }
    Command11 = ctl::button(FrameBasis, QStringLiteral("Command11"), QStringLiteral("Help"));
    basis->addWidget(Command11);
    middle->addWidget(FrameBasis);

    FrameFrom = ctl::frame(this, QStringLiteral("FrameFrom"), QStringLiteral("Choose From?"));
    auto* from = new QGridLayout(FrameFrom);
    // Qt's radio buttons exclude one another within the same parent, so each group of options
    // needs a frame of its own; under a shared parent, choosing a seed time would clear the choice
    // made here.
    optfrom[1] = ctl::option(FrameFrom, QStringLiteral("optfrom"), 1, QStringLiteral("Choose from TOP of list of qualfiers"));
    optfrom[2] = ctl::option(FrameFrom, QStringLiteral("optfrom"), 2, QStringLiteral("Choose from other range:"));
    txtfrom = ctl::textBox(FrameFrom, QStringLiteral("txtfrom"));
    // Three characters also fit the variant, where this box takes the classics meet number and
    // classicsMeetFolder() accepts 1 to 999.
    txtfrom->setMaxLength(3);
    txtfrom->setMaximumWidth(60);
    Label7 = ctl::label(FrameFrom, QStringLiteral("Label7"), QStringLiteral("Start From From Place:"), txtfrom);
    Command2 = ctl::button(FrameFrom, QStringLiteral("Command2"), QStringLiteral("Help"));
    from->addWidget(optfrom[1], 0, 0, 1, 2);
    from->addWidget(optfrom[2], 1, 0, 1, 2);
    from->addWidget(Label7, 2, 0);
    from->addWidget(txtfrom, 2, 1);
    from->addWidget(Command2, 3, 0);
    middle->addWidget(FrameFrom);

    // the transitions, seeding and limits
    auto* right = new QVBoxLayout;
    top->addLayout(right);
    FrameTransition = ctl::frame(this, QStringLiteral("FrameTransition"), QStringLiteral("Transition "));
    auto* transition = new QGridLayout(FrameTransition);
    const char* const becomesLabels[] = {"SEED time becomes -->", "PRELIM time becomes -->", "FINAL time becomes -->"};
    for (int k = 1; k <= 3; ++k) {
        ComboBecomes[k] = ctl::comboBox(FrameTransition, ctl::arrayName(QStringLiteral("ComboBecomes"), k));
        transition->addWidget(ctl::label(FrameTransition, ctl::arrayName(QStringLiteral("Label8"), k),
                                         L(becomesLabels[k - 1]), ComboBecomes[k]),
                              k - 1, 0);
        transition->addWidget(ComboBecomes[k], k - 1, 1);
    }
    Command1 = ctl::button(FrameTransition, QStringLiteral("Command1"), QStringLiteral("Help"));
    transition->addWidget(Command1, 3, 0);
    right->addWidget(FrameTransition);

    FrameSeed = ctl::frame(this, QStringLiteral("FrameSeed"), QStringLiteral("Seed  based on NEW...?"));
    auto* seed = new QHBoxLayout(FrameSeed);
    const char* const seedCaptions[] = {"SEED TIME", "PRELIM TIME", "FINAL TIME"};
    for (int k = 1; k <= 3; ++k) {
        OptSeed[k] = ctl::option(FrameSeed, QStringLiteral("OptSeed"), k, L(seedCaptions[k - 1]));
        seed->addWidget(OptSeed[k]);
    }
    Command3 = ctl::button(FrameSeed, QStringLiteral("Command3"), QStringLiteral("Help"));
    seed->addWidget(Command3);
    right->addWidget(FrameSeed);

    FramePreserve = ctl::frame(this, QStringLiteral("FramePreserve"), QStringLiteral("Preserve Times?"));
    auto* preserve = new QVBoxLayout(FramePreserve);
    OptPreserve[1] = ctl::option(FramePreserve, QStringLiteral("OptPreserve"), 1,
                                 QStringLiteral("Preserve existing times in each event  in combined meet"));
    OptPreserve[2] = ctl::option(FramePreserve, QStringLiteral("OptPreserve"), 2,
                                 QStringLiteral("DO NOT Preserve existing times in each event  in combined meet"));
    preserve->addWidget(OptPreserve[1]);
    preserve->addWidget(OptPreserve[2]);
    right->addWidget(FramePreserve);

    chkcircle = ctl::checkBox(this, QStringLiteral("chkcircle"), QStringLiteral("Circle Seed qualifiers"));
    chkfaster = ctl::checkBox(this, QStringLiteral("chkfaster"),
                              QStringLiteral("Qualify at-larges faster than slowest auto time"));
    right->addWidget(chkcircle);
    right->addWidget(chkfaster);

    auto* maxima = ctl::frame(this, QStringLiteral("FrameMaximum"), QStringLiteral("Maximum To Be Chosen"));
    auto* most = new QGridLayout(maxima);
    TxtMaxIndivs = ctl::textBox(maxima, QStringLiteral("TxtMaxIndivs"));
    TxtMaxRelays = ctl::textBox(maxima, QStringLiteral("TxtMaxRelays"));
    for (QLineEdit* e : {TxtMaxIndivs, TxtMaxRelays}) {
        e->setMaxLength(3);
        e->setMaximumWidth(60);
    }
    most->addWidget(ctl::label(maxima, QStringLiteral("Label9"),
                               QStringLiteral("MAXIMUM INDIVIDUALS chosen per team per event."), TxtMaxIndivs),
                    0, 0);
    most->addWidget(TxtMaxIndivs, 0, 1);
    most->addWidget(ctl::label(maxima, QStringLiteral("Label10"),
                               QStringLiteral("MAXIMUM RELAYS chosen per team per event:"), TxtMaxRelays),
                    1, 0);
    most->addWidget(TxtMaxRelays, 1, 1);
    right->addWidget(maxima);

    auto* exclude = new QHBoxLayout;
    TxtExclude = ctl::textBox(this, QStringLiteral("TxtExclude"));
    TxtExclude->setMaxLength(15);
    LbLExclude = ctl::label(this, QStringLiteral("LbLExclude"), QStringLiteral("Exclude REG # Containing:"), TxtExclude);
    exclude->addWidget(LbLExclude);
    exclude->addWidget(TxtExclude);
    right->addLayout(exclude);
    ChkTotalCombine = ctl::checkBox(this, QStringLiteral("ChkTotalCombine"), QStringLiteral("Just Combine ALL DATA"));
    right->addWidget(ChkTotalCombine);

    PB = new CombineProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    // Stays hidden until a run reports: dobar() shows it, and the showProgress callback can show
    // or hide it.
    PB->setVisible(false);
    outer->addWidget(PB);

    auto* buttons = new QHBoxLayout;
    outer->addLayout(buttons);
    cmdcombine = ctl::button(this, QStringLiteral("cmdcombine"), QStringLiteral("&Combine Data"));
    CmdSplit = ctl::button(this, QStringLiteral("CmdSplit"), QStringLiteral("CombineSplit Meet"));
    cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("E&xit"));
    Command4 = ctl::button(this, QStringLiteral("Command4"), QStringLiteral("Help"));
    buttons->addWidget(cmdcombine);
    buttons->addWidget(CmdSplit);
    buttons->addWidget(Command4);
    buttons->addWidget(cmdcancel);
    // The widgets created in this branch do not exist in the plain window, so code that touches
    // them must test m_variant first, as toControls(), fromControls() and optfromClicked() do.
    if (m_variant) {
        // no cut names, no split run, no "all data" choice; the preserve choice follows the setup
        for (QWidget* w : std::initializer_list<QWidget*>{Label5, combocuts, CmdSplit, ChkTotalCombine})
            w->setVisible(false);
        // Though hidden, its options are still set by toControls() and read by fromControls(), so
        // a loaded preserve value of 1 or 2 reaches the run unchanged.
        FramePreserve->setVisible(false);
        FramePreserve->setEnabled(false);
        Label7->setText(L(tavrinscreenmsg::ClassicsLabel));
        LbLExclude->setText(QStringLiteral("Include REG # Containing:"));
        TxtAlternates = ctl::textBox(FrameFrom, QStringLiteral("TxtAlternates"));
        TxtAlternates->setMaxLength(2);
        TxtAlternates->setMaximumWidth(60);
        Label12 = ctl::label(FrameFrom, QStringLiteral("Label12"), L(tavrinscreenmsg::AlternatesLabel), TxtAlternates);
        Label13 = ctl::label(FrameFrom, QStringLiteral("Label13"),
                             QStringLiteral("The NUMBER of the CLASSICS meet is visible below at the left of the "
                                            "Available Meets box."));
        ctl::keepLinesWhole(Label13); // its two lines, at whatever width the frame has
        // The cast holds because FrameFrom was given a QGridLayout when it was built above. Rows 0
        // to 3 are taken by the common widgets, so the variant goes on with rows 4 and 5.
        auto* fromGrid = static_cast<QGridLayout*>(FrameFrom->layout());
        fromGrid->addWidget(Label12, 4, 0);
        fromGrid->addWidget(TxtAlternates, 4, 1);
        fromGrid->addWidget(Label13, 5, 0, 1, 2);
        txtInclude = ctl::textBox(this, QStringLiteral("txtInclude"));
        txtInclude->setMaxLength(15);
        lblinclude = ctl::label(this, QStringLiteral("lblinclude"), QStringLiteral("OR"), txtInclude);
        auto* include = new QHBoxLayout;
        include->addWidget(lblinclude);
        include->addWidget(txtInclude);
        right->addLayout(include);
        Command5 = ctl::button(FrameSeed, QStringLiteral("Command5"), QStringLiteral("Help"));
        FrameSeed->layout()->addWidget(Command5);
        Command3->setVisible(false);
        // this screen's names of the help buttons: 1 basis, 2 transition, 3 range, 5 seed
        Command3->setObjectName(QStringLiteral("Command3Seed"));
        // The order avoids two objects with one name: the seed button has just given up Command3,
        // so the range button can take it, which frees Command2 for the transition button and then
        // Command1 for the basis button. The member variables keep their names, so in this code
        // Command2 still means the range help.
        Command2->setObjectName(QStringLiteral("Command3"));
        Command1->setObjectName(QStringLiteral("Command2"));
        Command11->setObjectName(QStringLiteral("Command1"));
        Command6 = ctl::button(this, QStringLiteral("Command6"), QStringLiteral("PSYCHE SHEETS W/Alternates"));
        // Position 1 is directly after the combine button; CmdSplit, which moves behind it, is
        // hidden in this window.
        buttons->insertWidget(1, Command6);
        connect(Command5, &QPushButton::clicked, this, [] { help(m::SeedHelp, m::SeedHelpTitle); });
        connect(Command6, &QPushButton::clicked, this, &frmsectionals::Command6_Click);
    }
    middle->addStretch();
    right->addStretch();

    // The position in the list is the stored value: 0 not used, 1 seed, 2 prelim, 3 final.
    // toControls() and fromControls() pass the index through as it is, so reordering the entries
    // would change the meaning of the record's becomes values.
    for (int k = 1; k <= 3; ++k)
        ctl::fillCombo(ComboBecomes[k], {QStringLiteral("NOT USED"), QStringLiteral("SEED TIME"),
                                         QStringLiteral("PRELIM TIME"), QStringLiteral("FINAL TIME")});

    connect(cmdADD, &QPushButton::clicked, this, &frmsectionals::cmdADD_Click);
    connect(cmdREMOVE, &QPushButton::clicked, this, &frmsectionals::cmdREMOVE_Click);
    connect(cmdcombine, &QPushButton::clicked, this, &frmsectionals::cmdcombine_Click);
    connect(CmdSplit, &QPushButton::clicked, this, &frmsectionals::CmdSplit_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmsectionals::cmdcancel_Click);
    connect(Command11, &QPushButton::clicked, this, [] { help(m::BasisHelp, m::BriefHelp); });
    // The flag is copied into the lambda, which is enough because it does not change after
    // construction.
    connect(Command2, &QPushButton::clicked, this,
            [variant = m_variant] { help(variant ? m::VariantFromHelp : m::FromHelp, m::BriefHelp); });
    connect(Command1, &QPushButton::clicked, this,
            [variant = m_variant] { help(variant ? m::VariantTransitionHelp : m::TransitionHelp, m::BriefHelp); });
    connect(Command3, &QPushButton::clicked, this, [] { help(m::SeedHelp, m::SeedHelpTitle); });
    connect(Command4, &QPushButton::clicked, this, [variant = m_variant] {
        if (variant) {
            help(m::VariantGeneralHelp, m::GeneralHelpTitle);
            return;
        }
        help(m::GeneralHelp1, m::GeneralHelpTitle);
        help(m::GeneralHelp2, m::GeneralHelpTitle);
    });
    // Qt sends clicked for the user's action but not for setChecked(), so filling the window in
    // toControls() does not bring up this help text.
    connect(chkcircle, &QCheckBox::clicked, this, [] { help(m::CircleHelp, m::BriefHelp); });
    onMouseRelease(ChkTotalCombine, [this] {
        if (ChkTotalCombine->isChecked())
            help(m::TotalCombineNote, m::ReminderTitle);
    });
    onMouseRelease(opttimes[0], [] { help(m::SplitNote, m::ReminderColonTitle); });
    connect(optfrom[1], &QRadioButton::clicked, this, &frmsectionals::optfromClicked);
    connect(optfrom[2], &QRadioButton::clicked, this, &frmsectionals::optfromClicked);
    for (int k = 1; k <= 4; ++k)
        onLeaving(Text1[k], [this] { text1Left(); });
    onLeaving(combocuts, [this] { combocutsLeft(); });
    onLeaving(TxtMaxIndivs, [this] { maximumLeft(false); });
    onLeaving(TxtMaxRelays, [this] { maximumLeft(true); });
    setKeyPreview(true);
}

// Begins with a fresh record so that nothing from an earlier load survives, lets the loader for
// this kind of window fill it, and only then writes the controls.
void frmsectionals::load()
{
    centerForm();
    m_values = CombineScreenValues{};
    if (m_variant)
        loadTavrinScreen(m_values);
    else
        loadCombineScreen(m_values);
    toControls(m_values);
}

// Counterpart of fromControls(): a field added to one belongs in the other, with the same shift
// between the 1-based controls and the 0-based arrays of the record.
void frmsectionals::toControls(const CombineScreenValues& v)
{
    comboallmeets->clear();
    comboallmeets->addItems(v.allMeets);
    comboallmeets->setCurrentRow(v.allMeetsIndex);
    lstmeets->clear();
    lstmeets->addItems(v.listed);
    for (int k = 1; k <= 4; ++k)
        Text1[k]->setText(v.text1[static_cast<std::size_t>(k - 1)]);
    combocuts->clear();
    combocuts->addItems(v.cuts);
    // The index has to follow the filling, because clear() and addItems() both move the current
    // index of a combo box.
    combocuts->setCurrentIndex(v.cutIndex);
    combocuts->setEnabled(v.cutsEnabled);
    for (int k = 0; k < 3; ++k)
        opttimes[k]->setChecked(v.basis == k);
    // Any value other than 2 counts as choosing from the top, so the pair is not left without a
    // choice.
    optfrom[v.from == 2 ? 2 : 1]->setChecked(true);
    txtfrom->setText(v.startPlace);
    // setChecked() sends no clicked signal, so the range fields are enabled or disabled by a
    // direct call. In the variant that call can write 0 into TxtAlternates, which is why the box
    // gets its loaded value only further down; filling it earlier would lose the value.
    optfromClicked();
    for (int k = 1; k <= 3; ++k)
        ComboBecomes[k]->setCurrentIndex(v.becomes[static_cast<std::size_t>(k - 1)]);
    // A value outside 1 to 3 has no option button; it is passed over and the options stay as they
    // were.
    if (v.seedBy >= 1 && v.seedBy <= 3)
        OptSeed[v.seedBy]->setChecked(true);
    if (v.preserve >= 1 && v.preserve <= 2)
        OptPreserve[v.preserve]->setChecked(true);
    chkcircle->setChecked(v.circle);
    chkfaster->setChecked(v.faster);
    TxtMaxIndivs->setText(v.maxIndivs);
    TxtMaxRelays->setText(v.maxRelays);
    TxtExclude->setText(v.exclude);
    ChkTotalCombine->setChecked(v.totalCombine);
    if (m_variant) {
        TxtAlternates->setText(v.alternates);
        txtInclude->setText(v.orInclude);
    }
}

CombineScreenValues frmsectionals::fromControls() const
{
    // Starting from a copy of m_values keeps the fields that no control edits, such as the variant
    // flag and the texts of the available meets.
    CombineScreenValues v = m_values;
    v.allMeetsIndex = comboallmeets->currentRow();
    // A list can have a current row that is not selected. Only a selected row counts as the user's
    // choice; otherwise the index is -1, as for the list of chosen meets below.
    if (comboallmeets->currentItem() == nullptr || !comboallmeets->currentItem()->isSelected())
        v.allMeetsIndex = -1;
    v.listed.clear();
    for (int i = 0; i < lstmeets->count(); ++i)
        v.listed.append(lstmeets->item(i)->text());
    v.listedIndex = lstmeets->currentItem() && lstmeets->currentItem()->isSelected() ? lstmeets->currentRow() : -1;
    for (int k = 1; k <= 4; ++k)
        v.text1[static_cast<std::size_t>(k - 1)] = Text1[k]->text();
    v.cutIndex = combocuts->currentIndex();
    v.basis = -1;
    for (int k = 0; k < 3; ++k)
        if (opttimes[k]->isChecked())
            v.basis = k;
    v.from = optfrom[2]->isChecked() ? 2 : 1;
    v.startPlace = txtfrom->text();
    // A combo box with nothing chosen reports -1, which is raised to 0, the NOT USED entry. With
    // four entries, the record thus receives 0 to 3.
    for (int k = 1; k <= 3; ++k)
        v.becomes[static_cast<std::size_t>(k - 1)] = std::max(ComboBecomes[k]->currentIndex(), 0);
    // 0 means that no option is ticked, and toControls() ticks none for it; the same goes for
    // preserve.
    v.seedBy = 0;
    for (int k = 1; k <= 3; ++k)
        if (OptSeed[k]->isChecked())
            v.seedBy = k;
    v.preserve = 0;
    for (int k = 1; k <= 2; ++k)
        if (OptPreserve[k]->isChecked())
            v.preserve = k;
    v.circle = chkcircle->isChecked();
    v.faster = chkfaster->isChecked();
    v.maxIndivs = TxtMaxIndivs->text();
    v.maxRelays = TxtMaxRelays->text();
    v.exclude = TxtExclude->text();
    v.totalCombine = ChkTotalCombine->isChecked();
    if (m_variant) {
        // The check box is hidden in this window, so its state is overruled rather than passed on.
        v.totalCombine = false;
        v.alternates = TxtAlternates->text();
        v.orInclude = txtInclude->text();
    }
    return v;
}

// Reached from inside a run through m_run.progress; combineBar() turns the event and the two
// counts into the text and percentage to show.
void frmsectionals::dobar(qint16 event, int done, int total)
{
    const CombineBar bar = combineBar(event, done, total);
    PB->setVisible(true);
    PB->setBar(bar.text, bar.percent);
    // repaint() paints before it returns. A scheduled update would wait for the event loop, which
    // gets no turn while a click handler is still working.
    PB->repaint();
}

// Gives the run its ways back to the window, so the combining code needs no knowledge of the
// widgets. The callbacks capture this, so m_run must not be used once the window is gone. Both run
// buttons call it before they start.
void frmsectionals::prepareRun()
{
    m_run.progress = [this](qint16 event, int done, int total) { dobar(event, done, total); };
    m_run.showProgress = [this](bool shown) { PB->setVisible(shown); };
    m_run.beep = [] { QApplication::beep(); };
}

// Serves both windows: the record carries the variant flag along, so the handler itself makes no
// distinction.
void frmsectionals::cmdcombine_Click()
{
    m_values = fromControls();
    prepareRun();
    combineData(m_values, m_run);
}

void frmsectionals::CmdSplit_Click()
{
    m_values = fromControls();
    prepareRun();
    combineSplitMeet(m_values, m_run);
}

// The entries are read first so that the exit step sees the latest edits. When it returns false
// the window stays open, and the controls keep what the user entered.
void frmsectionals::cmdcancel_Click()
{
    m_values = fromControls();
    if (!exitCombineScreen(m_values))
        return;
    unloadWindow();
}

// Changes the record, then rebuilds only the list of chosen meets from it. The other controls are
// not rewritten, so the available meet stays selected.
void frmsectionals::cmdADD_Click()
{
    m_values = fromControls();
    addCombineMeet(m_values);
    lstmeets->clear();
    lstmeets->addItems(m_values.listed);
}

void frmsectionals::cmdREMOVE_Click()
{
    // Reading the controls first supplies the selected row as listedIndex. Refilling the list
    // afterwards drops the selection, so a further removal needs a row picked again.
    m_values = fromControls();
    removeCombineMeet(m_values);
    lstmeets->clear();
    lstmeets->addItems(m_values.listed);
}

// Runs on leaving any of the four Text1 boxes but looks only at the at-large number. With 12 at
// large and cut 2 chosen, the cut goes back to entry 0, which combocutsLeft() treats as no cut.
// The count test covers an empty list, as in the variant, which loads no cut names.
void frmsectionals::text1Left()
{
    // at-large qualifying and a cut never stand together
    if (ValInt(Text1[4]->text()) != 0 && combocuts->count() > 0)
        combocuts->setCurrentIndex(0);
}

// The other half of the rule in text1Left(): with a cut chosen, the at-large number becomes 0.
// Whichever of the two fields is left last with a value therefore wins.
void frmsectionals::combocutsLeft()
{
    if (combocuts->currentIndex() > 0)
        Text1[4]->setText(QStringLiteral("0"));
}

// One handler for both maximum boxes; the flag says whether the relay or the individual box was
// left. The record is refreshed first so that the check sees the text just typed.
void frmsectionals::maximumLeft(bool relays)
{
    m_values = fromControls();
    leaveCombineMaximum(m_values, relays);
}

// Enables the range fields only while the second option is on. It reads the button state instead
// of relying on a signal, so toControls() can call it directly as well.
void frmsectionals::optfromClicked()
{
    const bool range = optfrom[2]->isChecked();
    Label7->setEnabled(range);
    txtfrom->setEnabled(range);
    if (m_variant) {
        Label12->setEnabled(range);
        TxtAlternates->setEnabled(range);
        // Picking the range option resets the alternates to 0, so a count has to be typed after
        // the option is chosen, not before.
        if (range)
            TxtAlternates->setText(QStringLiteral("0"));
    }
}

// tavrinPsychSheets() asks its questions first and runs the callback only when the user agrees.
// Setup element 69 holds the counts just while the callback runs, so the heat sheet screen has to
// read them before open() returns.
void frmsectionals::Command6_Click()
{
    m_values = fromControls();
    tavrinPsychSheets(m_values, [] {
        WindowRegistry::open(QStringLiteral("frmheatsheets"), QStringLiteral("Heat Sheet, Cards, Labels, Lane Sheets"));
    });
}

// keyCode is a reference, so the 0 written here replaces the key for the caller. F1 does nothing
// more; F4 also switches the classic mode.
void frmsectionals::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
    } else if (keyCode == Qt::Key_F4) {
        keyCode = 0;
        switchClassicMode(m_values);
    }
}

// Factories create a window only when its name is asked for. The names registered here are the
// object names the constructor sets, so a change has to be made in both places.
void registerCombineWindows()
{
    // Nothing the director sees opens it yet (the menu item stays hidden); the command is ready.
    WindowRegistry::registerFactory(QStringLiteral("frmsectionals"), [] { return new frmsectionals; });
    // nothing in the program opens the variant screen; it is reached by name only
    WindowRegistry::registerFactory(QStringLiteral("frmsTavrin"), [] { return new frmsTavrin; });
    // Only the plain window gets a command, which runs it modally.
    WindowRegistry::setCommand(QStringLiteral("mnucombine"), [] { runModal(form<frmsectionals>()); });
}
