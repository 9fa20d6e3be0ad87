/*
 * Shows a modal screen for choosing and printing one of thirteen meet reports. The constructor
 * builds the controls, and load() then fills them through showLoad() and sets the defaults.
 * Releasing the mouse on a report option swaps the frame in the right-hand column and enables or
 * disables the common choices on the left. Printing copies the controls into a SummaryChoices,
 * passes it to printSummary() and may take a changed team index back. The same m_state goes to the
 * loading, sequence, check-in and printing calls, so what one of them leaves there is available to
 * the next.
 */
#include "reports/ui/frmsummary.h"

#include "common/ui/windowhelpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/modalwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace
{
// Reads one character per byte, so the literals passed here must stay within Latin-1. An accented
// letter saved as two UTF-8 bytes would show as two wrong characters.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Twelve distinct frames, searched by visibleReportFrame(). Each name must match one given to
// reportFrame() in build(), because it is the key into m_frames.
const char* const kFrameNames[] = {"Frame6",  "Frame8",  "Frame12", "Frame13", "Frame14", "Frame2",
                                   "Frame15", "Frame16", "Frame18", "Frame19", "Frame22", "Frame24"};
// The frame of each report option.
const char* const kFrameOfReport[] = {"Frame6",  "Frame8",  "Frame12", "Frame13", "Frame14", "Frame2", "Frame15",
                                      "Frame16", "Frame18", "Frame19", "Frame22", "Frame16", "Frame24"};

// Two wordings, because some frames hold choices of their own under the note and others depend on
// the common choices and those below.
const char* const kChoicesAbove = "Make choices above and  below, then click Print/Preview";
const char* const kChoicesBelow = "Make choices  below, then click Print/Preview";
const char* const kFeeTotalsNote =
    "Generate Fee Totals based on the fee structure below.\n\nTo modify the SURCHARGE  fee structure, return "
    "to "
    "the MEET SETUP.\n\nEntry fees for Relays and Individual events are specified on the EVENTS screen so "
    "that "
    "you may have different fees for different events.\n\nThis report is based on the fees specified there.";

// Word wrap lets the column set the width. Without it a long description would stretch the whole
// window to fit its longest line.
QLabel* note(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// Replaces the whole list, then selects. Selecting from code does not emit activated(), so filling
// ComboSequences here never runs sequenceChosen(). An index of -1 leaves nothing selected.
void setItems(QComboBox* combo, const QStringList& items, int index)
{
    ctl::fillCombo(combo, items);
    combo->setCurrentIndex(index);
}
} // namespace

// The controls are only created here; their contents and defaults come later from load(), which
// needs the pointers that build() sets.
FrmSummary::FrmSummary()
{
    setObjectName(QStringLiteral("FrmSummary"));
    setWindowTitle(S(summarymsg::Caption));
    build();
    // Lets the report logic turn the progress label on and off without knowing the window.
    // repaint() draws at once, where update() would wait for the event loop and the label might
    // not appear until the work was over. The callback holds this, so it must not be called after
    // the window is gone.
    m_state.label7 = [this](bool on) {
        Label7->setVisible(on);
        repaint();
    };
}

// Creates a report frame with a vertical layout, puts the note first if there is one, and records
// the frame in m_frames under its name. Callers rely on the layout being a QVBoxLayout when they
// cast it. The frame is not placed in the window here; the caller adds it to the right-hand
// column.
QGroupBox* FrmSummary::reportFrame(const char* name, const char* caption, const QString& description)
{
    QGroupBox* f = ctl::frame(this, S(name), S(caption));
    auto* l = new QVBoxLayout(f);
    if (!description.isEmpty())
        l->addWidget(note(f, description));
    m_frames.insert(S(name), f);
    return f;
}

// Creates each control once and connects the handlers. Parents matter as much as layouts here: Qt
// makes radio buttons with the same parent exclusive, so the parent decides which options form one
// group.
void FrmSummary::build()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    // The middle and right columns share the spare width equally, while the left one, with no
    // stretch factor, keeps to what its controls ask for.
    top->addLayout(middle, 1);
    top->addLayout(right, 1);

    // The common choices.
    FrameGender1 = ctl::frame(this, QStringLiteral("FrameGender1"), QStringLiteral("Gender"));
    auto* gl = new QVBoxLayout(FrameGender1);
    // The order is the option's index, which fromControls() reports as OptGender; load() relies on
    // index 3 being All.
    const char* genders[] = {"Male Only", "Female Only", "Mixed Only", "All"};
    for (int i = 0; i < 4; ++i)
        gl->addWidget(OptGender[i] = ctl::option(FrameGender1, QStringLiteral("OptGender"), i, S(genders[i])));
    left->addWidget(FrameGender1);

    Frame3 = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Ages"));
    auto* al = new QGridLayout(Frame3);
    TxtLow = ctl::textBox(Frame3, QStringLiteral("TxtLow"));
    TxtHi = ctl::textBox(Frame3, QStringLiteral("TxtHi"));
    al->addWidget(ctl::label(Frame3, QStringLiteral("Label1"), QStringLiteral("From:"), TxtLow), 0, 0);
    al->addWidget(TxtLow, 0, 1);
    al->addWidget(ctl::label(Frame3, QStringLiteral("Label2"), QStringLiteral("To:"), TxtHi), 1, 0);
    al->addWidget(TxtHi, 1, 1);
    left->addWidget(Frame3);

    Frame4 = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Team"));
    auto* tl = new QVBoxLayout(Frame4);
    ComboTeam = ctl::comboBox(Frame4, QStringLiteral("ComboTeam"));
    // Together with the size policy this fixes the width at about 24 characters, so a long team
    // name in the list cannot widen the left column.
    ComboTeam->setMinimumContentsLength(24);
    ComboTeam->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tl->addWidget(ctl::label(Frame4, QStringLiteral("Label3"), QStringLiteral("Which Team?"), ComboTeam));
    tl->addWidget(ComboTeam);
    left->addWidget(Frame4);

    Frame5 = ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("Sort"));
    auto* sl = new QVBoxLayout(Frame5);
    // OptOrder holds two independent groups. Indexes 0 and 1 have Frame5 as parent and give the
    // sort, while 2 to 4 are made further down under Frame20 and give the check-in structure. One
    // button of each group can therefore be checked at the same time.
    sl->addWidget(OptOrder[0] = ctl::option(Frame5, QStringLiteral("OptOrder"), 0, QStringLiteral("By Team")));
    sl->addWidget(OptOrder[1] = ctl::option(Frame5, QStringLiteral("OptOrder"), 1, QStringLiteral("By Athlete")));
    left->addWidget(Frame5);
    left->addWidget(ChkTeamPage =
                        ctl::checkBox(this, QStringLiteral("ChkTeamPage"), QStringLiteral("New Page for each TEAM")));

    Frame7 = ctl::frame(this, QStringLiteral("Frame7"), QStringLiteral("User Defined Sequence"));
    auto* ql = new QVBoxLayout(Frame7);
    ComboSequences = ctl::comboBox(Frame7, QStringLiteral("ComboSequences"));
    ComboSequences->setMinimumContentsLength(20);
    ComboSequences->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ql->addWidget(ctl::label(Frame7, QStringLiteral("Label4"), QStringLiteral("Active Sequence:"), ComboSequences));
    ql->addWidget(ComboSequences);
    ql->addWidget(cmdsequence = ctl::button(Frame7, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence"),
                                            QStringLiteral("Define and save or load an event sequence")));
    left->addWidget(Frame7);
    // Stays hidden until the label7 callback set in the constructor shows it.
    left->addWidget(Label7 = ctl::label(this, QStringLiteral("Label7"), S(summarymsg::Assembling)));
    Label7->hide();
    left->addStretch(1);

    // The report options.
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Meet Reports"));
    auto* rl = new QVBoxLayout(Frame1);
    // Must hold at least 13 captions in report order, since at() does not tolerate an index past
    // the end.
    const QStringList captions = summaryReportCaptions();
    const auto heading = [&](const char* name, const char* text) {
        QLabel* l = ctl::label(Frame1, S(name), S(text));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        rl->addWidget(l);
    };
    // All thirteen options share Frame1 as parent, so they form one exclusive group even though
    // they appear under two headings. The index is the report number used by kFrameOfReport,
    // reportReleased() and fromControls(), so it must not follow the order on screen.
    for (int i = 0; i < 13; ++i)
        OptReport[i] = ctl::option(Frame1, QStringLiteral("OptReport"), i, captions.at(i));
    heading("Label5", "After Entries are in:");
    // This list and the one under the next heading must together name each index from 0 to 12
    // once. An option left out would belong to no layout and lie over the top left corner of the
    // frame.
    for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 10, 12})
        rl->addWidget(OptReport[i]);
    heading("Label6", "After the meet:");
    for (int i : {6, 7, 11})
        rl->addWidget(OptReport[i]);
    heading("Label8", "Administrative PDF Forms:");
    rl->addWidget(Combopdf = ctl::comboBox(Frame1, QStringLiteral("Combopdf")));
    rl->addWidget(CmdOpenPDF = ctl::button(Frame1, QStringLiteral("CmdOpenPDF"), QStringLiteral("Open Chosen PDF Form")));
    middle->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&Print/Preview")));
    buttons->addWidget(CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit")));
    middle->addLayout(buttons);
    middle->addStretch(1);

    // The report frames, all in one place.
    {
        QGroupBox* f = reportFrame("Frame6", "Event Limits", S(kChoicesAbove));
        auto* g = new QGridLayout;
        TxtIndiv = ctl::textBox(f, QStringLiteral("TxtIndiv"));
        TxtRelay = ctl::textBox(f, QStringLiteral("TxtRelay"));
        TxtTotal = ctl::textBox(f, QStringLiteral("TxtTotal"));
        g->addWidget(ctl::label(f, QStringLiteral("Label9"), QStringLiteral("Maximum Individual Events"), TxtIndiv), 0, 0);
        g->addWidget(TxtIndiv, 0, 1);
        g->addWidget(ctl::label(f, QStringLiteral("Label10"), QStringLiteral("Maximum Relay Events"), TxtRelay), 1, 0);
        g->addWidget(TxtRelay, 1, 1);
        g->addWidget(ctl::label(f, QStringLiteral("Label11"), QStringLiteral("Maximum Total Events"), TxtTotal), 2, 0);
        g->addWidget(TxtTotal, 2, 1);
        // The cast holds because reportFrame() installs a QVBoxLayout. It is needed for
        // addLayout(), which plain QLayout does not offer.
        auto* l = static_cast<QVBoxLayout*>(f->layout());
        l->addLayout(g);
        l->addWidget(ChkAlternates = ctl::checkBox(f, QStringLiteral("ChkAlternates"),
                                                   QStringLiteral("Include Relay Alternates in positions 5-8 on a relay")));
        // A plain widget with no margins, there to give these three buttons a parent of their own
        // without drawing another border.
        auto* box = new QWidget(f);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        OptAll = new QRadioButton(QStringLiteral("Display ALL Exceptions"), box);
        OptAll->setObjectName(QStringLiteral("OptAll"));
        OptRelay = new QRadioButton(QStringLiteral("Display ONLY Relay Event Exceptions"), box);
        OptRelay->setObjectName(QStringLiteral("OptRelay"));
        OptIndiv = new QRadioButton(QStringLiteral("Display ONLY Individual Event Exceptions"), box);
        OptIndiv->setObjectName(QStringLiteral("OptIndiv"));
        bl->addWidget(OptAll);
        bl->addWidget(OptRelay);
        bl->addWidget(OptIndiv);
        l->addWidget(box);
        // Each report frame goes into this same column. A hidden widget takes no room in a box
        // layout, so the one frame left visible appears at the top whichever report is chosen.
        right->addWidget(f);
    }
    {
        QGroupBox* f = reportFrame(
            "Frame8", "Entry Time Standards",
            S(kChoicesAbove) + QStringLiteral("\n\nChoose the Entry Time Standard against which times are to be "
                                              "checked.  Choose ENTRY (seed) TIME or time SWUM in the meet."));
        auto* l = static_cast<QVBoxLayout*>(f->layout());
        l->addWidget(ComboTimeStandards = ctl::comboBox(f, QStringLiteral("ComboTimeStandards")));
        QGroupBox* which = ctl::frame(f, QStringLiteral("Frame9"), QStringLiteral("Which Times to Check"));
        auto* wl = new QVBoxLayout(which);
        wl->addWidget(OptCheckTimes[0] = ctl::option(which, QStringLiteral("OptCheckTimes"), 0,
                                                     QStringLiteral("Check SEED TIMES against Time Standard")));
        wl->addWidget(OptCheckTimes[1] = ctl::option(which, QStringLiteral("OptCheckTimes"), 1,
                                                     QStringLiteral("Check MEET TIMES against Time Standard")));
        l->addWidget(which);
        // Gives the OptIR pair its own parent, so that choosing individuals or relays does not
        // disturb the choice of seed or meet times in Frame9.
        auto* box = new QWidget(f);
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(OptIR[0] = ctl::option(box, QStringLiteral("OptIR"), 0, QStringLiteral("Individuals")));
        bl->addWidget(OptIR[1] = ctl::option(box, QStringLiteral("OptIR"), 1, QStringLiteral("Relays")));
        l->addWidget(box);
        right->addWidget(f);
    }
    right->addWidget(reportFrame(
        "Frame12", "USA Registraion Exceptions",
        S(kChoicesBelow) + QStringLiteral("\n\nCheck for USA Number Exceptions.  Will check through all the chosen "
                                          "athletes to see that they have a correct USA Registration Number and will "
                                          "report those who do not.")));
    {
        QGroupBox* f = reportFrame(
            "Frame13", "Athlete Ages",
            S(kChoicesBelow) +
                QStringLiteral("\n\nCheck for AGE EXCEPTIONS.  This check will report the age used by each athlete on "
                               "entry into this meet against his/her age as calculated from the Date of bith and the "
                               "AGE-UP date given on the Meet Setup Screen.  Any that do NOT agree will be reported."));
        auto* l = static_cast<QVBoxLayout*>(f->layout());
        auto* row = new QHBoxLayout;
        // Empty until showLoad() writes the date. It is a label, so the date cannot be edited on
        // this screen.
        LabelAgeUp = ctl::label(f, QStringLiteral("LabelAgeUp"), QString());
        row->addWidget(ctl::label(f, QStringLiteral("Label12"), QStringLiteral("Age-Up Date:")));
        row->addWidget(LabelAgeUp, 1);
        l->addLayout(row);
        l->addWidget(ctl::label(f, QStringLiteral("Label13"), QStringLiteral("(Edit Age-Up date on MEET SET if needed)")));
        right->addWidget(f);
    }
    {
        QGroupBox* f = reportFrame(
            "Frame14", "Relay Age Exceptions",
            S(kChoicesBelow) + QStringLiteral("\n\nCheck for AGE EXCEPTIONS of relay athletes. This check will "
                                              "determine if there are any athletes on a relay in which the athlete "
                                              "age does not match the relay age range.  Uses the age with which the "
                                              "athlete was entered in the meet."));
        f->layout()->addWidget(ChkALT = ctl::checkBox(f, QStringLiteral("ChkALT"),
                                                      QStringLiteral("Include Relay ALTERNATES (#5-8 on Relay)")));
        right->addWidget(f);
    }
    right->addWidget(reportFrame(
        "Frame2", "Event-Athlete Aeg/Gender",
        S(kChoicesBelow) + QStringLiteral("\n\nCheck for any mismatches between the age and gender of the EVENT and "
                                          "the age and gender of the ATHLETE to assist in being sure that athletes "
                                          "are in the correct events.")));
    right->addWidget(reportFrame("Frame15", "Non Competing Athletes",
                                 S(kChoicesBelow) + QStringLiteral("\n\nReport all athletes who did not compete in "
                                                                   "any events on this meet")));
    {
        // Kept in a member because reports 7 and 11 share this frame, and reportReleased() changes
        // its title to suit the one chosen.
        Frame16 = reportFrame("Frame16", "No-Shows",
                              S(kChoicesBelow) +
                                  QStringLiteral("\n\nReport all athletes who did not compete in some events."));
        QGroupBox* pf = ctl::frame(Frame16, QStringLiteral("Frame17"), QStringLiteral("Prelims or Finals"));
        auto* pl = new QVBoxLayout(pf);
        pl->addWidget(OptPF[0] = ctl::option(pf, QStringLiteral("OptPF"), 0, QStringLiteral("No Show in PRELIMS")));
        pl->addWidget(OptPF[1] = ctl::option(pf, QStringLiteral("OptPF"), 1,
                                             QStringLiteral("No Show in FINALS / TIMED FINALS")));
        Frame16->layout()->addWidget(pf);
        right->addWidget(Frame16);
    }
    {
        QGroupBox* f = reportFrame(
            "Frame18", "Meet Entries",
            S(kChoicesBelow) + QStringLiteral("\n\nReport all meet entries based on choices below\n\nShows all the "
                                              "individual and relay events entered for all the athletes chosen.  "
                                              "Includes their seed times, relay entries and the relay position."));
        auto* l = static_cast<QVBoxLayout*>(f->layout());
        const char* irb[] = {"Individuals Only", "Relays Only", "BOTH"};
        for (int i = 0; i < 3; ++i)
            l->addWidget(OptIRB[i] = ctl::option(f, QStringLiteral("OptIRB"), i, S(irb[i])));
        l->addWidget(ChkBonus = ctl::checkBox(f, QStringLiteral("ChkBonus"), QStringLiteral("Show ONLY BONUS entries")));
        right->addWidget(f);
    }
    {
        QGroupBox* f = reportFrame(
            "Frame19", "Event Check-In Sheets",
            S(kChoicesBelow) + QStringLiteral("\n\nProduces sheets on which the coaches or athletes may provide a "
                                              "positive check-in for each event in which they are entered.  "));
        auto* l = static_cast<QVBoxLayout*>(f->layout());
        QGroupBox* st = ctl::frame(f, QStringLiteral("Frame20"), QStringLiteral("Structure"));
        auto* stl = new QVBoxLayout(st);
        // These continue the OptOrder array from index 2. load() disables the first two, and only
        // choosing report 9 enables them.
        stl->addWidget(OptOrder[2] = ctl::option(st, QStringLiteral("OptOrder"), 2, QStringLiteral("By Age Group")));
        stl->addWidget(OptOrder[3] = ctl::option(st, QStringLiteral("OptOrder"), 3, QStringLiteral("By Event")));
        stl->addWidget(OptOrder[4] = ctl::option(st, QStringLiteral("OptOrder"), 4, QStringLiteral("By Team")));
        stl->addWidget(ChkGroupNewPage =
                           ctl::checkBox(st, QStringLiteral("ChkGroupNewPage"), QStringLiteral("New Page Each Group")));
        l->addWidget(st);
        QGroupBox* al2 = ctl::frame(f, QStringLiteral("Frame21"), QStringLiteral("Alphabetic"));
        auto* ag = new QGridLayout(al2);
        // A and Z are the starting range of last names. eventFilter() keeps both boxes in
        // capitals.
        TxtAlphaStart = ctl::textBox(al2, QStringLiteral("TxtAlphaStart"), QStringLiteral("A"));
        TxtAlphaEnd = ctl::textBox(al2, QStringLiteral("TxtAlphaEnd"), QStringLiteral("Z"));
        ag->addWidget(ctl::label(al2, QStringLiteral("Label14"), QStringLiteral("Last name From:"), TxtAlphaStart), 0, 0);
        ag->addWidget(TxtAlphaStart, 0, 1);
        ag->addWidget(ctl::label(al2, QStringLiteral("Label15"), QStringLiteral("To:"), TxtAlphaEnd), 1, 0);
        ag->addWidget(TxtAlphaEnd, 1, 1);
        l->addWidget(al2);
        right->addWidget(f);
    }
    {
        QGroupBox* f = reportFrame("Frame22", "Fee Totals", S(kFeeTotalsNote));
        auto* g = new QGridLayout;
        const char* names[] = {"Team Surcharge", "Facility Surcharge", "Athlete Surcharge"};
        // The loop index ties together the name, the box and the row. The label names continue the
        // numbering of the screen: i = 0 gives Label16 and i = 2 gives Label18.
        for (int i = 0; i < 3; ++i) {
            TxtSurcharge[i] = ctl::textBox(f, ctl::arrayName(QStringLiteral("TxtSurcharge"), i), QStringLiteral("0.00"));
            g->addWidget(ctl::label(f, QStringLiteral("Label%1").arg(16 + i), S(names[i]), TxtSurcharge[i]), i, 0);
            g->addWidget(TxtSurcharge[i], i, 1);
        }
        static_cast<QVBoxLayout*>(f->layout())->addLayout(g);
        right->addWidget(f);
    }
    right->addWidget(reportFrame(
        "Frame24", "Athletes Missing Sync Data",
        QStringLiteral("Just click Print/Preview to see these athletes.\n\nIn order to sync athletes' entries and "
                       "results, they MUST have the following minimum data in Corvalen:  Name. Middle Initial, "
                       "Gender, Date of Birth and USA or other recognized registration number.")));
    // Takes up the height left under the visible frame, so a short one is not stretched to the
    // height of the window.
    right->addStretch(1);

    // Wiring.
    for (int i = 0; i < 13; ++i)
        onMouseRelease(OptReport[i], [this, i] { reportReleased(i); });
    // All five options call the same handler without an index, because sortReleased() reads the
    // state of the Sort pair itself. A button checked from code sends no mouse release, which is
    // why load() sets the matching state directly.
    for (int i = 0; i < 5; ++i)
        onMouseRelease(OptOrder[i], [this] { sortReleased(); });
    // activated() fires only when the user picks an item, also when it is the same item again, and
    // not when setItems() refills the list.
    connect(ComboSequences, qOverload<int>(&QComboBox::activated), this, [this](int i) { sequenceChosen(i); });
    connect(cmdsequence, &QPushButton::clicked, this, [this] { editSequences(); });
    connect(CmdOpenPDF, &QPushButton::clicked, this, [this] { openPdf(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { unloadWindow(); });
    // The five boxes select their text on focus; only the two alphabetic ones are also put into
    // capitals.
    for (QLineEdit* box : {TxtAlphaStart, TxtAlphaEnd, TxtIndiv, TxtRelay, TxtTotal})
        box->installEventFilter(this);
    setCancelButton(CmdExit);
}

// Watches the boxes registered at the end of build(). It never consumes an event: each one goes on
// to the base class, so normal editing still works.
bool FrmSummary::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The selection waits for the next turn of the event loop, because the mouse press that gives
    // the focus would otherwise place the cursor and clear it. With box as context the call is
    // dropped if the box is destroyed first.
    if (box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    if (box && event->type() == QEvent::KeyRelease && (box == TxtAlphaStart || box == TxtAlphaEnd)) {
        // setText() moves the cursor to the end, so the position is saved and put back. Typing b
        // in the middle of SMITH then leaves the cursor just after the new B rather than after the
        // H.
        const int at = box->cursorPosition();
        box->setText(box->text().toUpper());
        box->setCursorPosition(at);
    }
    return BaseWindow::eventFilter(watched, event);
}

// Fills the controls from the loaded data first and then sets the options. The defaults must agree
// with each other: report 0 is checked, so Frame6 has to be the visible frame.
void FrmSummary::load()
{
    centerForm();
    SummaryLoad l;
    loadSummary(l, m_state);
    showLoad(l);
    // A fresh showing: the defaults of the screen.
    OptGender[3]->setChecked(true);
    OptOrder[0]->setChecked(true);
    OptReport[0]->setChecked(true);
    OptAll->setChecked(true);
    OptCheckTimes[0]->setChecked(true);
    OptIR[0]->setChecked(true);
    OptPF[1]->setChecked(true);
    OptIRB[0]->setChecked(true);
    // Checking index 4 also clears 2 and 3, as the three are exclusive. This has no effect on the
    // Sort choice made above, which is in another group.
    OptOrder[4]->setChecked(true);
    for (int i : {2, 3}) {
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing
        // goes through setOption() instead.
        setOption(OptOrder[i], false);
        OptOrder[i]->setEnabled(false);
    }
    // Hides every report frame except the one belonging to report 0, doing what reportReleased(0)
    // would do for the frames.
    for (QGroupBox* f : std::as_const(m_frames))
        f->setVisible(f->objectName() == QLatin1String("Frame6"));
}

// Copies the loaded values into the controls and changes none of the common options. The controls
// must already exist.
void FrmSummary::showLoad(const SummaryLoad& l)
{
    setItems(ComboSequences, l.sequences, l.sequenceIndex);
    TxtIndiv->setText(l.TxtIndiv);
    TxtRelay->setText(l.TxtRelay);
    TxtTotal->setText(l.TxtTotal);
    LabelAgeUp->setText(l.LabelAgeUp);
    for (int i = 0; i < 3; ++i)
        TxtSurcharge[i]->setText(l.TxtSurcharge[i]);
    setItems(ComboTeam, l.teams, l.teamIndex);
    // Without usable standards, report 1 cannot be chosen and its list is not refilled.
    OptReport[1]->setEnabled(l.standardsEnabled);
    if (l.standardsEnabled)
        setItems(ComboTimeStandards, l.standards, l.standardIndex);
    // These two lists run parallel to the items of ComboTimeStandards: fromControls() looks up the
    // name and type by the current index, so all three must keep the same order.
    m_standardNames = l.standardNames;
    m_standardTypes = l.standardTypes;
    setItems(Combopdf, l.pdfs, 0);
}

// Refreshes only the sequence list and its selection, leaving the other choices on the screen as
// they are.
void FrmSummary::LoadSequ()
{
    QStringList items;
    int index = 0;
    loadSummarySequences(items, index, m_state);
    setItems(ComboSequences, items, index);
}

// Returns the name of the first report frame not hidden, or an empty string if there is none. It
// asks isHidden() rather than isVisible(), since isVisible() is also false for every frame while
// the window itself is not on screen.
QString FrmSummary::visibleReportFrame() const
{
    for (const char* name : kFrameNames) {
        QGroupBox* f = m_frames.value(S(name));
        if (f && !f->isHidden())
            return f->objectName();
    }
    return QString();
}

// Takes a copy of the controls, including those in hidden or disabled frames, so a value here does
// not mean that it applies to the chosen report. Ages, limits and surcharges are passed as the
// text typed, with no conversion or range check.
SummaryChoices FrmSummary::fromControls() const
{
    SummaryChoices c;
    c.OptGender = chosenIndex(OptGender, 0, 3);
    c.TxtLow = TxtLow->text();
    c.TxtHi = TxtHi->text();
    c.ComboTeamIndex = ComboTeam->currentIndex();
    c.ComboTeam = ComboTeam->currentText();
    c.OptOrder = chosenIndex(OptOrder, 0, 1);
    // The same array read over its second group, so the sort and the structure arrive as separate
    // values.
    c.Structure = chosenIndex(OptOrder, 2, 4);
    c.ChkTeamPage = ChkTeamPage->isChecked();
    c.OptReport = chosenIndex(OptReport, 0, 12);
    c.TxtIndiv = TxtIndiv->text();
    c.TxtRelay = TxtRelay->text();
    c.TxtTotal = TxtTotal->text();
    c.ChkAlternates = ChkAlternates->isChecked();
    // 1 stands for relays only and 2 for individuals only; anything else, including no button
    // checked, counts as 0 for all exceptions.
    c.Display = OptRelay->isChecked() ? 1 : OptIndiv->isChecked() ? 2 : 0;
    c.ComboTimeStandards = ComboTimeStandards->currentText();
    const int standard = ComboTimeStandards->currentIndex();
    // value() returns an empty default for an index outside the list, so having no standard
    // selected (-1) is not an error.
    c.standardName = m_standardNames.value(standard);
    c.standardType = m_standardTypes.value(standard);
    c.OptCheckTimes = chosenIndex(OptCheckTimes, 0, 1);
    c.OptIR = chosenIndex(OptIR, 0, 1);
    c.ChkALT = ChkALT->isChecked();
    c.OptPF = chosenIndex(OptPF, 0, 1);
    c.OptIRB = chosenIndex(OptIRB, 0, 2);
    c.ChkBonus = ChkBonus->isChecked();
    c.ChkGroupNewPage = ChkGroupNewPage->isChecked();
    c.TxtAlphaStart = TxtAlphaStart->text();
    c.TxtAlphaEnd = TxtAlphaEnd->text();
    for (int i = 0; i < 3; ++i)
        c.TxtSurcharge[i] = TxtSurcharge[i]->text();
    c.ComboSequencesIndex = ComboSequences->currentIndex();
    c.ComboSequences = ComboSequences->currentText();
    return c;
}

// Resets the screen to a common state first and then applies what the chosen report needs, so
// nothing carries over from the restrictions of the previous report. The index must be from 0 to
// 12, as it is used directly on kFrameOfReport.
void FrmSummary::reportReleased(int index)
{
    for (QGroupBox* f : std::as_const(m_frames))
        f->hide();
    for (int i : {2, 3}) {
        OptOrder[i]->setEnabled(false);
        setOption(OptOrder[i], false);
    }
    // The two Sort buttons are listed as well as their frame, because a child disabled by its own
    // call stays disabled when its parent is enabled again. Report 9 disables them that way.
    for (QWidget* w : std::initializer_list<QWidget*>{FrameGender1, Frame3, Frame7, Frame5, OptOrder[0], OptOrder[1]})
        w->setEnabled(true);
    if (index == 7)
        Frame16->setTitle(QStringLiteral("No Shows"));
    else if (index == 11)
        Frame16->setTitle(QStringLiteral("Scratches"));
    // Fee totals ignore sequence, ages and sort, so those frames are closed. Gender and team stay
    // open.
    if (index == 10) {
        Frame7->setEnabled(false);
        Frame3->setEnabled(false);
        Frame5->setEnabled(false);
    }
    // Looks up the frame by report number: both 7 and 11 give Frame16, whose title was set just
    // above. All frames were hidden at the start, so exactly one is now visible.
    m_frames.value(S(kFrameOfReport[index]))->show();
    if (index != 9)
        return;
    OptOrder[2]->setEnabled(true);
    OptOrder[3]->setEnabled(true);
    // When this returns false, the common choices stay enabled and no structure option is selected
    // here.
    if (!checkInChosen(ComboSequences->currentIndex(), ComboSequences->currentText(), m_state))
        return;
    // Frame7 is left out, so the user can still pick another sequence while the check-in report is
    // chosen.
    for (QWidget* w : std::initializer_list<QWidget*>{FrameGender1, Frame3, Frame5, OptOrder[0], OptOrder[1]})
        w->setEnabled(false);
    OptOrder[2]->setChecked(true);
    // Choosing By Athlete earlier would have disabled this box, and with Frame5 now disabled the
    // user could not go back to By Team to release it.
    ChkTeamPage->setEnabled(true);
}

// Allows a new page for each team only when sorting by team. Choosing By Athlete also clears the
// tick, and going back to By Team enables the box but does not restore it.
void FrmSummary::sortReleased()
{
    if (OptOrder[0]->isChecked()) {
        ChkTeamPage->setEnabled(true);
        ChkTeamPage->setText(QStringLiteral("New Page for Each Team"));
    } else if (OptOrder[1]->isChecked()) {
        ChkTeamPage->setChecked(false);
        ChkTeamPage->setEnabled(false);
    }
}

// Passes on both the position and the text of the item, and leaves any effect on later reports to
// m_state.
void FrmSummary::sequenceChosen(int index)
{
    chooseSummarySequence(index, ComboSequences->itemText(index), m_state);
}

// The list is read again after open() returns, so sequences saved by then appear, and the
// selection comes from the reload rather than from the item shown before.
void FrmSummary::editSequences()
{
    WindowRegistry::open(QStringLiteral("FrmSetSequences"), cmdsequence->text());
    QStringList items;
    int index = 0;
    reloadSummarySequences(items, index, m_state);
    setItems(ComboSequences, items, index);
}

void FrmSummary::openPdf()
{
    // Only the fixed forms of the program folder; a failure is passed over.
    const QString path = summaryPdfPath(Combopdf->currentIndex());
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Works on a copy that printSummary() may change, so c is deliberately not const.
void FrmSummary::print()
{
    SummaryChoices c = fromControls();
    printSummary(c, m_state);
    // Takes over a team index changed during printing, but only if the list has such an item: with
    // five teams, 4 is accepted and 5 is ignored. The comparison avoids setting the same index
    // again.
    if (c.ComboTeamIndex != ComboTeam->currentIndex() && c.ComboTeamIndex < ComboTeam->count())
        ComboTeam->setCurrentIndex(c.ComboTeamIndex);
}

void registerSummaryWindows()
{
    // The athlete screen's "&Print Entry Information" opens it by this name, the main window's
    // "Meet  Re&ports" by the menu item's.
    registerModalWindow<FrmSummary>("FrmSummary");
    // The window is looked up by name when the command runs, so this string must stay equal to the
    // one registered above.
    WindowRegistry::setCommand(QStringLiteral("summaryreports"),
                               [] { WindowRegistry::open(QStringLiteral("FrmSummary"), S(summarymsg::Caption)); });
}
