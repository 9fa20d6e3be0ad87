/*
 * Builds the window in which a meet's events are entered and edited, and carries choices between
 * its controls and the event store. A move in the grid puts the line's number and sub group into
 * SelectedEventNumber and SelectedSub, and SetEvent then loads that event into the editor.
 * ADD/CHANGE goes the other way: the controls are gathered into an EventChoices and committed, the
 * commit's corrections are shown, the grid is rebuilt and the editor moves on. m_rebuilding is set
 * during a rebuild and while advance steps through the grid, so those moves do not load an event
 * over the editor. The constructor only builds the controls; load must follow to fill the lists
 * and the grid.
 */
#include "events/ui/eventlist.h"

#include "common/ui/storedtext.h"
#include "events/eventcatalogue.h"
#include "events/eventgrid.h"
#include "events/eventlistrules.h"
#include "events/eventlistvalues.h"
#include "events/eventops.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmrenumberevents.h"
#include "events/ui/sessionwindows.h"
#include "platform/prompts.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace m = eventlistmsg;

namespace
{
constexpr const char* kCaption = "Enter/Edit Events";
// The event number is appended straight to this text and to kAddCaption by setActiveCaptions,
// which is why this one ends in a blank and the other in a number sign.
constexpr const char* kActive = "ACTIVE EVENT IS EV# ";
constexpr const char* kAddCaption = "&ADD/CHANGE Active Event #";
constexpr const char* kNoviceLoad =
    "For each event you specify, choose carefully all the options for that event.\r\r"
    "Timed Final or Prelims and Finals?\r\rSeed Slow-Fast OR Fast-Slow?\r\r"
    "What is the Entry Fee for each event?";
constexpr const char* kMastersLoad =
    "For MASTERS meets, choose the desgnation MIXED for events where Male and Female swim together\r"
    "and where results are to have competitors separated by AGE and/or GENDER.\r\r"
    "Use the designation MIXED also for a mixed gender RELAY.\r\r\r"
    "Events may also be run with the genders separate (i.e. MEN or WOMEN 100 Free)\r"
    "with ages still separated optionally on results.";
constexpr const char* kOtherAge = "ENTER a LOW age and HIGH age in the two boxes like 11-15 for example.\r\r"
                                  "For 17&OV use a LOW age of 17 and a HIGH age of 109\r\r"
                                  "For 16&UN use a LOW age of 0 and a HIGH age of 16 for example.";
constexpr const char* kHelpTitle = "Brief Help...";
constexpr const char* kHelp1 =
    "Always touch the ADD button after specifying or changing an event.\r"
    "Specify OPEN, SENIOR or NEITHER for those events with no age group designation.\r"
    "For MALE/FEMALE meets, specify one event, then by clicking ADD twice, you will\r"
    "create identical events with alternating gender.\r"
    "Even if you specify PRE-SEED INTO HEATS, you may still print psyche sheets\r"
    "by clicking that choice on the HEAT SHEET screen.\r\r"
    "You may make up NON STANDARD event DISTANCES and STROKES by typing\r"
    "them into the appropriate box. Using NON STANDARD events means that you\r"
    "cannot use SD3 (SDIF) files to exchange data.";
constexpr const char* kHelp2 = "For single age event like 7 YEAR OLDS, use 7-7 for the age group.";
constexpr const char* kHelp3 = "You may force some events to be Deck Seeded events by making\r"
                               "this choice for each event.  Deck seeding lists swimmers by time\r"
                               "on the heat sheet so that you can seed during the meet thus having\r"
                               "full heats and wasting less time on partially filled heats.";
constexpr const char* kTerminology1 =
    "Definitions of terminology used here:\r\rA TIMED FINAL event is one that is swum ONCE on ONE round. "
    "Also called Final only.\r\rA PRELIM/FINAL event has Preliminaries to determine the Finalists who then "
    "swim later for final scores and places. Such an event has TWO ROUNDS.\r\rSEED ORDER means that either "
    "the heats run from fastest to slowest or from slowest to the fastest heat run last. Determined by the "
    "athletes SEED TIMES submitted on their entries.\r\rA MULTI EVENT is a single event containing several "
    "Age Groups that are then separated for scoring and places after the event has run.\r\rA MIXED gender "
    "race alows boys and girls to compete in the same event but their results and team scores will be "
    "separated as if it were two events. ONLY TIMED FINAL events can be MIXED and MIXED events cannot be "
    "Multiage.\r\r   More.....";
constexpr const char* kTerminology2 =
    "Using sequences allows for setting up an event order ahead of time with several parameters that affect "
    "the printing of the event. A sequence called SAT AM, for example, might contain only the events for "
    "that part of the meet.\r\rTo add a new event enter the NUMBER into the EVENT box and make selections "
    "for that, event then click ADD/CHANGE.\r\rThe ALT.HTS column is to specify the events in which heats "
    "are to be alternated. For example, enter 25 in the row for event 26 and those two events will have "
    "their heats alternating on the heat sheet.\r\rA SPLIT event (Timed Final Only) will have a set of "
    "results, scores and awards for each segment of a split event. For example if you setup for 3 splits "
    "if the event has at least 30 athletes, then the results will show the first group of 10 (1-10) then "
    "second group of 10 (1-10) etc. Each event may be set up with different such parameters and they may "
    "be changed without having to re-seed.";
constexpr const char* kAlternatingHelp =
    "In order to have a pair of events alternate their heats (often done in a 1500m for example) simply move "
    "to the ALT HEATS column, click on the first of the two events and enter the number of the second "
    "event.\r\rFor example, if you want alternate the heats for events 5 and 7, move to event 5 and enter a "
    "7 "
    "in the ALT HEATS column. This will then put a 5 in the row for event 7 and the heats for these events "
    "will be alternated when printing heat sheets.\r\r\rWhen Entering the Results during the meet, these "
    "events will still show as two separate events so either process one event (perhaps races 3,5,7 if "
    "using electronic timing) and then process the other (perhaps races 2,4,6...) or move  back and forth "
    "between the two events (NEXT or PREVIOUS buttons) until all results are entered.";
constexpr const char* kSyncQuestion =
    "Ready to Sync your events to Brellwick?\r\rThis will make your meet structure available to you on "
    "Brellwick\rso that you may publish your meet to invited teams.\r\r\r"
    "Sync the meet structure now with the Brellwick sync?";
constexpr const char* kNoviceExit =
    "Once you have entered athletes into events, the events should not be deleted or edited."
    "\r\rPrint the event list and PROOFREAD CAREFULLY before entering any athletes.";
} // namespace

// Turns a literal into a QString byte by byte as Latin-1, so the texts passed here must stay
// within that character set; UTF-8 text would come out garbled.
static QString S(const char* s)
{
    return QString::fromLatin1(s);
}

// A list shows the item of that text, or none.
static void showItem(QComboBox* box, const QString& item)
{
    // findText gives -1 when no item equals the whole text, and index -1 leaves the list showing
    // nothing. A stored value that differs by case or by a trailing blank therefore shows as no
    // choice rather than as a wrong one.
    box->setCurrentIndex(box->findText(item, Qt::MatchExactly));
}

eventlist::eventlist()
{
    setObjectName(QStringLiteral("eventlist"));
    setWindowTitle(S(kCaption));
    buildControls();
    // The system's client area; the layout keeps it from going below what the controls need.
    resize(twipsToPixels(11475), twipsToPixels(8730));
}

// The groups of the window as the system has them, arranged to fit a small screen: the active event,
// the lists, the age group and the distance across the top; the type and stroke with the event's
// other editors below them; then the window's buttons with the fee and scoring beside the split
// settings; then the grid. Long captions wrap.
void eventlist::buildControls()
{
    // The layout belongs to the window, and the nested layouts added to it come under the window
    // too. Controls are created with the window or a frame as parent, so nothing here needs
    // deleting by hand.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(2);
    // A caption that wraps keeps the width given and the height its lines need there.
    auto wrapped = [](QLabel* l, int width) {
        // Wrapping goes on before heightForWidth is asked, because the height counts the wrapped
        // lines only once the label wraps. In the other order the minimum height would be that of
        // a single line and the rest of the caption could be cut off.
        l->setWordWrap(true);
        l->setFixedWidth(width);
        l->setMinimumHeight(l->heightForWidth(width));
        return l;
    };
    // Takes any layout type and returns the same pointer with its own type, so a call can be
    // chained or stored while the row and column forms of addWidget stay available.
    auto frameLayout = [](auto* layout) {
        layout->setContentsMargins(4, 2, 4, 2);
        layout->setSpacing(0);
        return layout;
    };
    auto allButton = [this](const char* name) {
        QPushButton* b = ctl::button(this, S(name), QStringLiteral("ALL"));
        b->setMaximumWidth(40);
        return b;
    };

    // --- the editor: active event, lists and lanes, age group, distance
    auto* editor = new QHBoxLayout;
    editor->setSpacing(6);
    top->addLayout(editor);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    editor->addLayout(left);
    // The column's captions wrap at the width of its button, on the font shown: fewer lines, so the
    // window's height fits a 768 screen with the desktop's larger fonts.
    const int leftWidth =
        std::max(190, QPushButton(QStringLiteral("&ADD/CHANGE Active Event")).sizeHint().width());
    auto* frame8 = ctl::frame(this, QStringLiteral("Frame8"), QString());
    frameLayout(new QVBoxLayout(frame8))
        ->addWidget(wrapped(
            ctl::label(frame8, QStringLiteral("Label11"),
                       QStringLiteral("Specify the EVENT NUMBER of the event with which you are working.")),
            leftWidth - 14));
    left->addWidget(frame8);
    left->addWidget(Label12 = ctl::label(this, QStringLiteral("Label12"), QStringLiteral("Events in Meet")));
    auto* active = new QHBoxLayout;
    active->addWidget(ctl::label(this, QStringLiteral("Label15"), QStringLiteral("Specify Active Event #:")));
    active->addWidget(txtevnum = ctl::textBox(this, QStringLiteral("txtevnum")));
    txtevnum->setMaxLength(6);
    txtevnum->setMaximumWidth(50);
    left->addLayout(active);
    left->addWidget(Label6 = ctl::label(this, QStringLiteral("Label6"), QString()));
    left->addWidget(
        wrapped(ctl::label(this, QStringLiteral("Label9"),
                           QStringLiteral("Click ADD/CHANGE to commit choices made for each event. Enter new "
                                          "number in ACTIVE EVENT box for new event.")),
                leftWidth));
    left->addWidget(
        cmdAdd = ctl::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&ADD/CHANGE Active Event")));
    left->addStretch(1);
    // multi-age events: placed beside the split settings (below), where the row has the height
    auto* multi = new QVBoxLayout;
    // This column has no parent layout until it is added to the actions row near the split
    // settings. Its label and button already belong to the window, so without that later call they
    // would exist but stand unplaced.
    multi->setSpacing(3);
    multi->addWidget(
        wrapped(ctl::label(this, QStringLiteral("Label19"),
                           QStringLiteral("Add an Event then click below to set up the Muli Event:")),
                leftWidth));
    multi->addWidget(CmdMulti = ctl::button(this, QStringLiteral("CmdMulti"),
                                            QStringLiteral("Create/Edit Multi Age Events")));
    multi->addStretch(1);

    auto* lists = new QGridLayout;
    lists->setVerticalSpacing(3);
    lists->setHorizontalSpacing(4);
    editor->addLayout(lists);
    lists->addWidget(chkAlternateGender = ctl::checkBox(this, QStringLiteral("chkAlternateGender"),
                                                        QStringLiteral("Alternate Gender as entered")),
                     0, 0, 1, 3);
    // index is the position in Combo1, which the rest of the class uses, and not the row on
    // screen: 0 is gender, 6 rounds, 7 prelim order, 8 final order and 1 event type. The order of
    // the entries gives the rows. A null `all` means the list has no ALL button.
    const struct {
        int index;
        const char* label;
        const char* caption;
        const char* all;
    } listRows[] = {{0, "Label3", "Gender:", nullptr},
                    {6, "Label2", "ROUNDS Description  For This Event:", "CmdAll1"},
                    {7, "Label5", "Seed ORDER PRELIMS:", "CmdAll2"},
                    {8, "Label13", "Seed ORDER FINALS:", "CmdAll4"},
                    {1, "Label1", "Event TYPE:", "CmdAll3"}};
    // The captions wrap at the width of the longest that fits one line on the font shown.
    int labelWidth = 115;
    for (const char* caption :
         {"Seed ORDER PRELIMS:", "Seed ORDER FINALS:", "Prelim Num. of Lanes:", "Final Num. of Lanes:"})
        labelWidth = std::max(labelWidth, fontMetrics().horizontalAdvance(S(caption)) + 2);
    // Row 0 is taken by the alternate gender box, which spans the three columns. The five lists
    // fill rows 1 to 5, the prelim lanes row 6 and the final lanes row 7, so the stretch set
    // further down falls on the empty row 8.
    int r = 1;
    for (const auto& l : listRows) {
        lists->addWidget(wrapped(ctl::label(this, S(l.label), S(l.caption)), labelWidth), r, 0);
        QComboBox* c = Combo1[l.index] =
            ctl::comboBox(this, ctl::arrayName(QStringLiteral("Combo1"), l.index));
        // As wide as its longest item, so a choice shows whole ("SLOW to FAST Seeding").
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        lists->addWidget(c, r, 1);
        // The conditional below picks the member that receives the button. Index 1 has no test of
        // its own and falls through to CmdAll3, so another list with an ALL button needs its own
        // branch, or it would replace that pointer.
        if (l.all) {
            QPushButton* b = allButton(l.all);
            lists->addWidget(b, r, 2);
            (l.index == 6 ? CmdAll1 : l.index == 7 ? CmdAll2 : l.index == 8 ? CmdAll4 : CmdAll3) = b;
        }
        ++r;
    }
    // activated is sent for a choice made by the user and not for setCurrentIndex. Code that
    // changes the rounds list itself therefore has to call rounds_Click afterwards, as load and
    // showCommitted do.
    connect(Combo1[6], &QComboBox::activated, this, &eventlist::rounds_Click);
    lists->addWidget(
        wrapped(ctl::label(this, QStringLiteral("Label7"), QStringLiteral("Prelim Num. of Lanes:")),
                labelWidth),
        r, 0);
    lists->addWidget(TxtPrelimLanes = ctl::textBox(this, QStringLiteral("TxtPrelimLanes")), r++, 1,
                     Qt::AlignLeft);
    lists->addWidget(
        wrapped(ctl::label(this, QStringLiteral("Label8"), QStringLiteral("Final Num. of Lanes:")),
                labelWidth),
        r, 0);
    auto* finalLanes = new QHBoxLayout;
    finalLanes->addWidget(TxtFinalLanes = ctl::textBox(this, QStringLiteral("TxtFinalLanes")));
    finalLanes->addWidget(ctl::label(this, QStringLiteral("Label10"), QStringLiteral("(3-12)")));
    finalLanes->addStretch(1);
    lists->addLayout(finalLanes, r, 1);
    lists->addWidget(CmdAll5 = allButton("CmdAll5"), r++, 2);
    lists->setRowStretch(r, 1);
    TxtPrelimLanes->setMaxLength(2);
    TxtFinalLanes->setMaxLength(2);
    TxtPrelimLanes->setMaximumWidth(40);
    TxtFinalLanes->setMaximumWidth(40);

    auto* frame4 = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Age Group"));
    auto* f4 = frameLayout(new QGridLayout(frame4));
    // The option arrays are used from 1, so a choice's number is also its index and 0 is free to
    // mean that nothing is selected.
    for (int i = 1; i <= AgeChoiceCount; ++i) {
        optage[i] = ctl::option(frame4, QStringLiteral("optage"), i, S(ageChoice(i).caption));
        // Ten choices to a column: choice 10 goes to row 9 of column 0 and choice 11 to row 0 of
        // column 1. Row 10, below both columns, takes the low and high age boxes.
        f4->addWidget(optage[i], (i - 1) % 10, (i - 1) / 10);
        // clicked is raised by the user's action and not by setChecked, so selecting an option
        // from code does not run its rule. The methods that load an event call the rule themselves
        // where they want its effects. The number i is captured by value because the loop variable
        // is gone when the click comes.
        connect(optage[i], &QRadioButton::clicked, this, [this, i] { optage_rule(i); });
    }
    auto* other = new QHBoxLayout;
    other->addWidget(TxtLo = ctl::textBox(frame4, QStringLiteral("TxtLo")));
    other->addWidget(Label4 = ctl::label(frame4, QStringLiteral("Label4"), QStringLiteral("--")));
    other->addWidget(TxtHi = ctl::textBox(frame4, QStringLiteral("TxtHi")));
    TxtLo->setMaxLength(3);
    TxtHi->setMaxLength(3);
    TxtLo->setMaximumWidth(40);
    TxtHi->setMaximumWidth(40);
    f4->addLayout(other, 10, 0, 1, 2);
    editor->addWidget(frame4, 0, Qt::AlignTop);

    auto* frame5 = ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("Distance"));
    auto* f5 = frameLayout(new QGridLayout(frame5));
    for (int i = 1; i <= DistanceChoiceCount; ++i) {
        optdist[i] = ctl::option(frame5, QStringLiteral("optdist"), i, distanceCaption(i));
        // Six choices to a column, so choice 7 starts column 1 at row 0 and choice 11 stands at
        // row 4 there. The box for another distance goes below them in row 6.
        f5->addWidget(optdist[i], (i - 1) % 6, (i - 1) / 6);
        connect(optdist[i], &QRadioButton::clicked, this, [this, i] { optdist_rule(i); });
    }
    f5->addWidget(txtdist = ctl::textBox(frame5, QStringLiteral("txtdist")), 6, 1);
    txtdist->setMaxLength(4);
    txtdist->setMaximumWidth(50);
    editor->addWidget(frame5, 0, Qt::AlignTop);

    // --- individual or relay, stroke, and the event's other editors
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(6);
    top->addLayout(kinds);
    auto* frame7 = ctl::frame(this, QStringLiteral("Frame7"), QStringLiteral("Type"));
    auto* f7 = frameLayout(new QVBoxLayout(frame7));
    OptIndiv[1] = ctl::option(frame7, QStringLiteral("OptIndiv"), 1, QStringLiteral("Individual"));
    OptIndiv[2] = ctl::option(frame7, QStringLiteral("OptIndiv"), 2, QStringLiteral("Relay"));
    for (int i = 1; i <= 2; ++i) {
        f7->addWidget(OptIndiv[i]);
        connect(OptIndiv[i], &QRadioButton::clicked, this, [this, i] { optindiv_rule(i); });
    }
    f7->addStretch(1);
    kinds->addWidget(frame7);
    auto* frame6 = ctl::frame(this, QStringLiteral("Frame6"), QStringLiteral("Stroke"));
    auto* f6 = frameLayout(new QGridLayout(frame6));
    f6->setHorizontalSpacing(8);
    for (int i = 1; i <= StrokeChoiceCount; ++i) {
        optstroke[i] = ctl::option(frame6, QStringLiteral("optstroke"), i, S(strokeChoice(i).caption));
        f6->addWidget(optstroke[i], (i - 1) % 3, (i - 1) / 3);
        connect(optstroke[i], &QRadioButton::clicked, this, [this, i] { optstroke_rule(i); });
    }
    kinds->addWidget(frame6);
    auto* editorButtons = new QGridLayout;
    editorButtons->setSpacing(3);
    kinds->addLayout(editorButtons);
    // Each entry ties a button to the registered name of the window it opens and to the message
    // shown when there are no events to work on. The four share eventDataEditor, so another editor
    // of this kind needs only a new entry.
    const struct {
        const char* name;
        const char* caption;
        const char* window;
        const char* refusal;
    } editors[] = {{"CmdTimeStandards", "&Event Qualifying Times", "frmtimestandard", m::EnterFirst},
                   {"CmdRecords", "Event &Records", "Records", m::ListFirst},
                   {"CmdMessages", "Event &Messages", "sponsors", m::ListFirst},
                   {"CmdCuts", "Event &Cut Times", "frmcut", m::EnterFirst}};
    int e = 0;
    for (const auto& ed : editors) {
        QPushButton* b = ctl::button(this, S(ed.name), S(ed.caption));
        editorButtons->addWidget(b, e / 2, e % 2);
        ++e;
        // The two pointers are copied out of the entry because the table and the reference `ed`
        // end with this method. The lambda then holds the pointers themselves, while the button's
        // caption is read at the time of the click.
        const char* window = ed.window;
        const char* refusal = ed.refusal;
        connect(b, &QPushButton::clicked, this,
                [this, window, b, refusal] { eventDataEditor(window, b->text(), refusal); });
    }
    editorButtons->setRowStretch(2, 1);

    // --- the window's buttons, fee and scoring, and the split settings
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    top->addLayout(actions);
    auto* actionColumn = new QVBoxLayout;
    actionColumn->setSpacing(3);
    actions->addLayout(actionColumn);
    auto* windowButtons = new QGridLayout;
    windowButtons->setSpacing(3);
    actionColumn->addLayout(windowButtons);
    // Three buttons to a row in the order given: the fourth, Exit, starts the second row. The slot
    // is a pointer to a member function, so a misspelled handler is found when compiling.
    const struct {
        const char* name;
        const char* caption;
        void (eventlist::*slot)();
    } leftButtons[] = {
        {"cmdTerminology", "&Terminology Used Here", &eventlist::cmdTerminology_Click},
        {"cmdprint", "&Print/Preview Event List", &eventlist::cmdprint_Click},
        {"CmdSequences", "&Set Sequences", &eventlist::CmdSequences_Click},
        {"cmdexit", "E&xit", &eventlist::cmdexit_Click},
        {"cmdDelete", "&Delete Event", &eventlist::cmdDelete_Click},
        {"CmdReNumber", "Re-&Number Events", &eventlist::CmdReNumber_Click},
    };
    int k = 0;
    for (const auto& b : leftButtons) {
        QPushButton* p = ctl::button(this, S(b.name), S(b.caption));
        windowButtons->addWidget(p, k / 3, k % 3);
        ++k;
        connect(p, &QPushButton::clicked, this, b.slot);
    }
    auto* feeScore = new QHBoxLayout;
    feeScore->setSpacing(4);
    feeScore->addWidget(ctl::label(this, QStringLiteral("Label17"), QStringLiteral("Entry Fee $:")));
    feeScore->addWidget(txtfee = ctl::textBox(this, QStringLiteral("txtfee"), QStringLiteral("0")));
    feeScore->addWidget(Command3 = allButton("Command3"));
    feeScore->addSpacing(12);
    feeScore->addWidget(
        ChkScore = ctl::checkBox(this, QStringLiteral("ChkScore"), QStringLiteral("Score This Event")));
    feeScore->addWidget(Command1 = allButton("Command1"));
    feeScore->addStretch(1);
    txtfee->setMaxLength(5);
    txtfee->setMaximumWidth(60);
    storedText(txtfee, QStringLiteral("events"), QStringLiteral("FEE"), QStringLiteral("Entry Fee $"));
    storedText(TxtLo, QStringLiteral("events"), QStringLiteral("LOW"), QStringLiteral("Age Group"));
    storedText(TxtHi, QStringLiteral("events"), QStringLiteral("HIGH"), QStringLiteral("Age Group"));
    ChkScore->setChecked(true);
    actionColumn->addLayout(feeScore);
    actionColumn->addStretch(1);

    // the split settings and their options share one place; one of them shows at a time
    auto* split = new QGridLayout;
    actions->addLayout(split);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Split Event"));
    auto* s1 = frameLayout(new QGridLayout(Frame1));
    s1->setSpacing(2);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label16"), QStringLiteral("Minimum In Event to Split")),
                  0, 0);
    s1->addWidget(TxtMintoSplit = ctl::textBox(Frame1, QStringLiteral("TxtMintoSplit")), 0, 1);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label18"), QStringLiteral("(At least 5)")), 0, 2);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label22"), QStringLiteral("Number of Splits(2-4)")), 1,
                  0);
    s1->addWidget(TxtNumSplits = ctl::textBox(Frame1, QStringLiteral("TxtNumSplits")), 1, 1);
    QPushButton* command4 = ctl::button(Frame1, QStringLiteral("Command4"), QStringLiteral("ALL"));
    QPushButton* command5 =
        ctl::button(Frame1, QStringLiteral("Command5"), QStringLiteral("Split Event Options"));
    s1->addWidget(command4, 2, 0, Qt::AlignLeft);
    s1->addWidget(command5, 2, 1, 1, 2);
    command4->setMaximumWidth(40);
    TxtMintoSplit->setMaxLength(3);
    TxtNumSplits->setMaxLength(1);
    TxtMintoSplit->setMaximumWidth(40);
    TxtNumSplits->setMaximumWidth(40);
    split->addWidget(Frame1, 0, 0);
    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Split Event Options"));
    auto* s2 = frameLayout(new QGridLayout(Frame2));
    s2->addWidget(OptSplit[1] =
                      ctl::option(Frame2, QStringLiteral("OptSplit"), 1, QStringLiteral("Base on Meet Time")),
                  0, 0);
    s2->addWidget(OptSplit[2] =
                      ctl::option(Frame2, QStringLiteral("OptSplit"), 2, QStringLiteral("Base on Seed Time")),
                  1, 0);
    s2->addWidget(ChkExclude = ctl::checkBox(Frame2, QStringLiteral("ChkExclude"),
                                             QStringLiteral("Exclude DQ and Exhibition")),
                  2, 0);
    s2->addWidget(
        wrapped(ctl::label(Frame2, QStringLiteral("Label21"),
                           QStringLiteral("Splits an event into multiple sections for place,awards, "
                                          "scoring.")),
                150),
        0, 1, 2, 1);
    QPushButton* cmdOK6 = ctl::button(Frame2, QStringLiteral("CmdOK6"), QStringLiteral("OK"));
    s2->addWidget(cmdOK6, 2, 1);
    OptSplit[1]->setChecked(true);
    ChkExclude->setChecked(true);
    split->addWidget(Frame2, 0, 0);
    // Frame1 and Frame2 lie in the same grid cell, so one must be hidden whenever the other shows
    // or they would be drawn over each other. Command5_Click and CmdOK6_Click swap them.
    Frame2->setVisible(false);
    actions->addLayout(multi);

    // --- the grid, and the buttons below it
    auto* gridHead = new QHBoxLayout;
    gridHead->addWidget(
        ctl::label(this, QStringLiteral("Label14"), QStringLiteral("Click on header to SORT.")));
    auto* label20 =
        ctl::label(this, QStringLiteral("Label20"), QStringLiteral("Alternating Heats click HERE."));
    // A label has no click signal, so eventFilter catches the mouse release. It recognises this
    // label by its object name, which must therefore stay Label20.
    label20->installEventFilter(this);
    gridHead->addWidget(label20);
    top->addLayout(gridHead);
    top->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")), 1);
    // The grid is as wide as the window and scrolls its nineteen columns; it grows with the window.
    // It shows at least six events at once (a row more for a heading taller on the shown font).
    TDBGrid1->setMinimumHeight(TDBGrid1->horizontalHeader()->sizeHint().height() +
                               7 * TDBGrid1->verticalHeader()->defaultSectionSize() +
                               TDBGrid1->horizontalScrollBar()->sizeHint().height() + 2 * TDBGrid1->frameWidth());
    // The grid takes ownership of the source, and m_rows keeps a plain pointer to it for the
    // lookups by row. The pointer has to be taken before the move, which empties `rows`, and it
    // holds only as long as the grid keeps this source.
    auto rows = std::make_unique<EventGridSource>();
    m_rows = rows.get();
    TDBGrid1->setSource(std::move(rows));
    auto* below = new QHBoxLayout;
    QPushButton* exportButton =
        ctl::button(this, QStringLiteral("cmdexport"), QStringLiteral("Export Meet Events in File"));
    QPushButton* sync =
        ctl::button(this, QStringLiteral("Command2"), QStringLiteral("Sync Meet Structure to Brellwick"));
    below->addWidget(exportButton);
    below->addWidget(sync);
    below->addStretch(1);
    top->addLayout(below);

    connect(cmdAdd, &QPushButton::clicked, this, &eventlist::CmdAdd2);
    // These three act on a press of any mouse button and have no click, so keys do nothing.
    for (QPushButton* b : {CmdAll1, CmdAll2, CmdAll3})
        b->installEventFilter(this);
    connect(CmdAll4, &QPushButton::clicked, this, &eventlist::CmdAll4_Click);
    connect(CmdAll5, &QPushButton::clicked, this, &eventlist::CmdAll5_Click);
    connect(Command1, &QPushButton::clicked, this, &eventlist::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &eventlist::Command3_Click);
    connect(command4, &QPushButton::clicked, this, &eventlist::Command4_Click);
    connect(command5, &QPushButton::clicked, this, &eventlist::Command5_Click);
    connect(cmdOK6, &QPushButton::clicked, this, &eventlist::CmdOK6_Click);
    connect(CmdMulti, &QPushButton::clicked, this, &eventlist::CmdMulti_Click);
    connect(exportButton, &QPushButton::clicked, this, &eventlist::cmdexport_Click);
    connect(sync, &QPushButton::clicked, this, &eventlist::Command2_Click);

    // The two arguments of the signal are dropped because grid_RowColChange asks the grid for its
    // current row itself. That also lets txtevnum_LostFocus call it directly.
    connect(TDBGrid1, &Grid::rowColChange, this, [this](int, int) { grid_RowColChange(); });
    connect(TDBGrid1, &Grid::headClick, this, &eventlist::grid_HeadClick);
    connect(TDBGrid1, &Grid::afterColUpdate, this, &eventlist::grid_AfterColUpdate);
    connect(TDBGrid1, &Grid::keyPress, this, &eventlist::grid_KeyPress);

    // The filter gives these boxes their select-all when they get the focus, so that typing
    // replaces the old value.
    for (QLineEdit* e :
         {txtevnum, txtdist, txtfee, TxtPrelimLanes, TxtFinalLanes, TxtMintoSplit, TxtNumSplits})
        e->installEventFilter(this);
    // The rule of the box being left, on its text.
    auto tidy = [](QLineEdit* box, const std::function<void(QString&)>& rule) {
        // The rule edits a copy of the text in place, and the result goes back into the box even
        // when nothing changed.
        QString t = box->text();
        rule(t);
        box->setText(t);
    };
    onLeaving(txtevnum, [this] { txtevnum_LostFocus(); });
    // tidy is captured by value, since it is a local of this method and the rule runs long after
    // the method has returned. It captures nothing itself, so the copy holds no reference to a
    // finished call.
    onLeaving(TxtPrelimLanes, [this, tidy] { tidy(TxtPrelimLanes, prelimLanesRule); });
    onLeaving(TxtFinalLanes, [this, tidy] {
        // The lane count is read each time the box is left and not once while building, so the
        // rule works with the meet's present setting.
        tidy(TxtFinalLanes, [](QString& t) { finalLanesRule(t, meetState().LaneCount); });
    });
    onLeaving(txtfee, [this, tidy] { tidy(txtfee, feeRule); });
}

// ---------------------------------------------------------------------------------------------
// Loading and leaving

void eventlist::load()
{
    // Sets the window up for the meet: defaults first, then the contents of the lists, then the
    // meet's own values, and the grid last. The grid has to come last because its first line is
    // loaded into controls that must already be filled.
    MeetState& s = meetState();
    if (setupValue(SetupUserType) == QLatin1String("1"))
        MsgBox(S(kNoviceLoad), vb::Information, S(m::Reminder));
    AddChangeBusy = false;
    // Multi-age events can be set up only for this meet type; for another type the button stays
    // visible but greyed.
    CmdMulti->setEnabled(s.MeetTypeCode == 1);
    setKeyPreview(true);
    // Counted over one opening of the window: CmdAdd2 hands it to each commit and takes the new
    // value back.
    ConfirmedEdits = 0;
    // The style is registered by name and the function below names it for every row, so the whole
    // grid has the same light green background with black text.
    TDBGrid1->addStyle(QStringLiteral("green"), GridStyle{Qt::black, QColor(192, 255, 192), false});
    TDBGrid1->setRowStyleFunction([](int) { return QStringLiteral("green"); });
    SortToggle = 0;
    SortColumn = 0;
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    chkAlternateGender->setChecked(true);
    OptIndiv[1]->setChecked(true);
    optage[1]->setChecked(true);
    optdist[1]->setChecked(true);
    optstroke[1]->setChecked(true);
    // setChecked does not run the rules, so they are called here to set the red marking and hide
    // the boxes for another age or distance. The four options are selected before any rule runs:
    // optindiv_rule looks at the stroke and would turn the type back to Relay if stroke 6 were
    // still checked.
    optindiv_rule(1);
    optage_rule(1);
    optdist_rule(1);
    optstroke_rule(1);
    if (s.MastersMeet) {
        MsgBox(S(kMastersLoad), vb::Information, S(m::Reminder));
        // In a masters meet the ready-made age groups 1 to 18 are cleared and greyed. As long as
        // no age option is checked, fromControls reports age 0.
        for (int i = 1; i <= 18; ++i) {
            // Qt refuses to uncheck the checked button of an exclusive group, so the exclusivity
            // is lifted for the moment of clearing and then put back.
            optage[i]->setAutoExclusive(false);
            optage[i]->setChecked(false);
            optage[i]->setAutoExclusive(true);
            optage[i]->setEnabled(false);
        }
        TxtLo->setEnabled(false);
        TxtHi->setEnabled(false);
    }
    ctl::fillCombo(Combo1[0], genderItems());
    ctl::fillCombo(Combo1[6], roundsItems());
    ctl::fillCombo(Combo1[7], seedOrderItems());
    ctl::fillCombo(Combo1[8], seedOrderItems());
    ctl::fillCombo(Combo1[1], eventTypeItems());
    // Runs after the lists are filled, since an index can be set only on existing items. The popup
    // is widened to its longest item plus 24 pixels, so that choices are not cut off in the opened
    // list.
    for (int i : {0, 6, 7, 8, 1}) {
        Combo1[i]->setCurrentIndex(0);
        Combo1[i]->view()->setMinimumWidth(Combo1[i]->view()->sizeHintForColumn(0) + 24);
    }
    // Selecting the first item from code raises no activated signal, so the prelim order list and
    // its ALL button are brought into line with the rounds by hand.
    rounds_Click();

    const EventListOpening o = openEventList();
    // Without a meet row the lane boxes and the window title keep what they have; the course
    // letter below is taken over in either case.
    if (o.hasMeetRow) {
        TxtPrelimLanes->setText(o.lanes);
        TxtFinalLanes->setText(o.lanes);
        setWindowTitle(o.caption);
    }
    MeetCourseLetter = o.courseLetter;
    txtevnum->setText(QStringLiteral("1"));
    setActiveCaptions(txtevnum->text());
    countevents();
    // Needs SortColumn and SortToggle as set above. m_rebuilding is back to false when this
    // returns, so the move to the first line below does reach grid_RowColChange and loads the
    // event.
    SetGrid();
    // The first fill makes the first event's line current, which loads that event into the editor:
    // the editor never offers its defaults for an event that is stored otherwise.
    if (m_rows->eventNumber(0) > 0)
        TDBGrid1->setCurrentCell(0, 0);
}

// Closing by the window's own close control goes through the same exit as the button, so the
// reminders, sync ids and stored setup are not skipped. The first parameter is unnamed and stays
// as passed, so the closing is not refused here.
void eventlist::queryUnload(bool&, int unloadMode)
{
    if (unloadMode == vb::FormControlMenu && !m_exiting)
        cmdexit_Click();
}

// The one way out for the Exit button, the Escape key and the window's close control.
void eventlist::cmdexit_Click()
{
    if (m_exiting)
        return;
    // Set before anything else happens, because the messages and windows opened below, or the
    // unloading itself, can lead back here. A second call then returns at once instead of showing
    // the reminders again.
    m_exiting = true;
    MeetState& s = meetState();
    if (s.NoviceUser) {
        MsgBox(S(kNoviceExit));
        WindowRegistry::open(QStringLiteral("FrmBackupReminder"), QStringLiteral("Reminder about BACKUPS"));
    }
    // The sequence check and the sync ids come before the window goes, and for every kind of user;
    // the novice and masters windows around them depend on the meet state.
    notifier().checkSequences();
    giveEventsSyncIds();
    if (s.MastersMeet) {
        WindowRegistry::open(QStringLiteral("FrmMastersPreference"),
                             QStringLiteral("Masters Meet Preferences"));
        WindowRegistry::open(QStringLiteral("frmmastersages"), QStringLiteral("Age Groups:"));
    }
    saveEventListSetup();
    // Hidden first so that the window is off the screen while it unloads. Nothing should be done
    // with the controls after this point.
    hide();
    unloadWindow();
}

void eventlist::UpdateDBID()
{
    UpdateEventDbids();
}

// Works on the number typed in the active event box and not on the grid's current line, which can
// be a different event.
void eventlist::RemoveMulti()
{
    RemoveMultiRows(boxValue(txtevnum->text()));
}

// ---------------------------------------------------------------------------------------------
// Keys and field rules

void eventlist::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // The help is three messages shown in turn, each waiting for its OK. The key code is then set
    // to zero through the reference, so the caller no longer sees an F1.
    if (keyCode == Qt::Key_F1) {
        MsgBox(S(kHelp1), vb::OKOnly, S(kHelpTitle));
        MsgBox(S(kHelp2), vb::OKOnly, S(kHelpTitle));
        MsgBox(S(kHelp3), vb::OKOnly, S(kHelpTitle));
        keyCode = 0;
    }
}

// Filters typed characters by the box that has the focus. The key is passed by reference, so a
// rule can change or drop it before it reaches the box; with the focus anywhere else the key is
// left as it is.
void eventlist::keyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        // The key is cleared before leaving, because the exit unloads the window.
        keyAscii = 0;
        cmdexit_Click();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (f == txtevnum || f == txtdist || f == TxtLo || f == TxtHi || f == TxtPrelimLanes ||
        f == TxtFinalLanes || f == TxtMintoSplit) {
        numberKey(keyAscii);
    } else if (f == TxtNumSplits) {
        splitsKey(keyAscii);
    } else if (f == txtfee) {
        // The fee rule may rewrite the text as well as the key, so it works on a copy. The box is
        // written only when the text differs, since setText moves the cursor to the end and would
        // disturb typing in the middle of the amount.
        QString fee = txtfee->text();
        feeKey(keyAscii, fee);
        if (fee != txtfee->text())
            txtfee->setText(fee);
    }
}

// Handles the mouse and focus events of the watched controls. Returning true ends an event here;
// what is not used up goes on to the base window, and focus events must do so because the rules
// for leaving a box run there.
bool eventlist::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Label20")) {
        Label20_Click();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const std::pair<QObject*, void (eventlist::*)()> mouseDown[] = {
            {CmdAll1, &eventlist::CmdAll1_MouseDown},
            {CmdAll2, &eventlist::CmdAll2_MouseDown},
            {CmdAll3, &eventlist::CmdAll3_MouseDown}};
        // Matched by pointer, for any mouse button. Since the press is used up, the button itself
        // never sees it and does not go down or click.
        for (const auto& [button, handler] : mouseDown)
            if (watched == button) {
                (this->*handler)();
                return true;
            }
    }
    // The selection is delayed until the current event is finished: a mouse press that gives the
    // box the focus is handled afterwards, sets the cursor and would undo a selection made now.
    // With the box as context object, the timer does nothing if the box is gone by then.
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    // The leaving rules (onLeaving) run in the base window.
    return BaseWindow::eventFilter(watched, event);
}

// Leaving the number box on a stored event loads that event, so choices not yet added are
// replaced. A number with no line in the grid changes just the captions, and the editor's present
// choices stand ready as the start of a new event.
void eventlist::txtevnum_LostFocus()
{
    // Find the event's line without loading every line passed on the way.
    const int found = m_rows->rowOfEvent(boxValue(txtevnum->text()));
    if (found >= 0) {
        // The present column is kept; qMax turns a missing column, -1, into the first one.
        TDBGrid1->setCurrentCell(found, qMax(0, TDBGrid1->col()));
        m_pastEnd = false;
        // Called directly because moving to the line that is already current raises no change, and
        // the event would then not be loaded again.
        grid_RowColChange();
    }
    setActiveCaptions(txtevnum->text());
}

// The seed order for prelims means something only when the event has prelims, so the list and its
// ALL button are enabled together. The test is on the text shown, so it must run after the rounds
// list has changed.
void eventlist::rounds_Click()
{
    const bool prelims = roundsHavePrelims(Combo1[6]->currentText());
    Combo1[7]->setEnabled(prelims);
    CmdAll2->setEnabled(prelims);
}

void eventlist::countevents()
{
    Label12->setText(QStringLiteral("Events in Meet ") + QString::number(countEvents()));
}

// Selects a list item from a stored value. For rounds, one digit from 1 to 7 becomes the item one
// lower, so "3" selects index 2; longer text or another character counts as 0 and changes nothing.
// Prelim order takes "1" or "2" in the same way. Both rely on the order in which the lists were
// filled. Gender is compared as text without regard to case or outer blanks, and a value not found
// selects the first item. Other lists are left alone.
void eventlist::findcombo(const QString& txt, int which, int& i)
{
    if (which == 6) {
        const int v = txt.size() == 1 ? txt.toInt() : 0;
        if (v >= 1 && v <= 7)
            Combo1[6]->setCurrentIndex(v - 1);
    } else if (which == 7) {
        if (txt == QLatin1String("1"))
            Combo1[7]->setCurrentIndex(0);
        else if (txt == QLatin1String("2"))
            Combo1[7]->setCurrentIndex(1);
    } else if (which == 0) {
        // The caller's i doubles as the loop counter, so it comes back holding the index found, or
        // 0 if there is none. The rounds and prelim order branches do not touch it.
        for (i = 0; i < Combo1[0]->count(); ++i)
            if (Combo1[0]->itemText(i).trimmed().toUpper() == txt.trimmed().toUpper()) {
                Combo1[0]->setCurrentIndex(i);
                return;
            }
        i = 0;
        Combo1[0]->setCurrentIndex(0);
    }
}

void eventlist::setActiveCaptions(const QString& number)
{
    Label6->setText(S(kActive) + number);
    cmdAdd->setText(S(kAddCaption) + number);
}

// ---------------------------------------------------------------------------------------------
// Option rules and the editor's values

void eventlist::highlight(QRadioButton* const* options, int first, int last, int index)
{
    // Marks the chosen option in red and takes the colour off the rest. An index outside the
    // range, such as 0, clears the marking altogether. It changes the look only and not which
    // option is checked.
    for (int i = first; i <= last; ++i)
        options[i]->setStyleSheet(i == index ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

// Gives the number of the first checked option, or 0 when none is. Callers must expect 0, for
// example with the age groups of a masters meet.
int eventlist::selectedOption(QRadioButton* const* options, int first, int last) const
{
    for (int i = first; i <= last; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

// Checks one option of a group and unchecks the others, or all of them for index 0. Each button
// leaves the exclusive group while it is set, because Qt would otherwise refuse to uncheck the
// checked one. Going from 5 to 2, both are checked until the loop reaches 5. No clicked signal is
// raised, so the caller runs the group's rule itself.
void eventlist::selectOnly(QRadioButton* const* options, int first, int last, int index)
{
    for (int i = first; i <= last; ++i) {
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(i == index);
        options[i]->setAutoExclusive(true);
    }
}

// Choice 19 is the free age range: it shows the two boxes, empties them and explains how to fill
// them. Any other choice, 0 included, hides the boxes but leaves their text. Because of the
// emptying and the message, a stored range is shown by another path in showLoadedEvent.
void eventlist::optage_rule(int index)
{
    if (index == 19) {
        TxtLo->setVisible(true);
        TxtHi->setVisible(true);
        Label4->setVisible(true);
        TxtLo->clear();
        TxtHi->clear();
        MsgBox(S(kOtherAge), vb::Information, S(m::Reminder));
        selectOnly(optage, 1, 19, 19);
    } else {
        TxtLo->setVisible(false);
        TxtHi->setVisible(false);
        Label4->setVisible(false);
    }
    highlight(optage, 1, 19, index);
}

// Whether the box for another distance shows depends on option 11 being checked and not on the
// index passed, so the option has to be selected before this is called.
void eventlist::optdist_rule(int index)
{
    txtdist->setVisible(optdist[11]->isChecked());
    highlight(optdist, 1, 11, index);
}

// Stroke 6 can be swum only as a relay. While it is checked, a click on Individual is turned back:
// with index 1 passed, the type still ends as option 2 and that one is marked.
void eventlist::optindiv_rule(int index)
{
    highlight(OptIndiv, 1, 2, index);
    if (optstroke[6]->isChecked()) {
        selectOnly(OptIndiv, 1, 2, 2);
        highlight(OptIndiv, 1, 2, 2);
    }
}

// Choosing stroke 6 moves the type to Relay. Going to another stroke later does not move it back,
// so the type then stays as it is until the user or a loaded event changes it. The call to
// optindiv_rule cannot loop, as that rule does not call this one.
void eventlist::optstroke_rule(int index)
{
    highlight(optstroke, 1, 9, index);
    if (index == 6 && optstroke[6]->isChecked()) {
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
}

// Selects the option first and then runs its rule, which reads the checked state. A distance
// without an option of its own goes into the free box; for the others the box is hidden and keeps
// its old text.
void eventlist::getdist(const QString& distance)
{
    const int option = distanceOptionOf(distance);
    selectOnly(optdist, 1, 11, option);
    optdist_rule(option);
    txtdist->setVisible(option == DistanceChoiceCount);
    if (option == DistanceChoiceCount)
        txtdist->setText(distance);
}

// Derives both the stroke option and the relay type from the stored stroke name. An option of 0
// means the name was not matched, and the stroke chosen before stays selected.
void eventlist::getstroke(QString& strokeName)
{
    OptIndiv[2]->setAutoExclusive(false);
    OptIndiv[2]->setChecked(false);
    OptIndiv[2]->setAutoExclusive(true);
    // The former event's stroke is still checked here. If that was stroke 6, this call selects
    // Relay again, and showLoadedEvent has to settle the type once the new stroke is in place.
    optindiv_rule(1);
    bool relay = false;
    const int option = strokeOptionOf(strokeName, relay);
    if (relay) {
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
    if (option > 0) {
        selectOnly(optstroke, 1, 9, option);
        optstroke_rule(option);
    }
}

// Gathers the editor as it stands, with texts as typed and lists by the text of their item.
// Nothing is checked here, and values of hidden or disabled controls are included, so the code
// that receives them has to decide which ones count. A group with nothing selected gives 0.
EventChoices eventlist::fromControls() const
{
    EventChoices v;
    v.number = txtevnum->text();
    v.gender = Combo1[0]->currentText();
    v.age = selectedOption(optage, 1, 19);
    v.lowAge = TxtLo->text();
    v.highAge = TxtHi->text();
    v.distance = selectedOption(optdist, 1, 11);
    v.otherDistance = txtdist->text();
    v.kind = selectedOption(OptIndiv, 1, 2);
    v.stroke = selectedOption(optstroke, 1, 9);
    v.rounds = Combo1[6]->currentText();
    v.prelimOrder = Combo1[7]->currentText();
    v.finalOrder = Combo1[8]->currentText();
    v.eventType = Combo1[1]->currentText();
    v.prelimLanes = TxtPrelimLanes->text();
    v.finalLanes = TxtFinalLanes->text();
    v.fee = txtfee->text();
    v.score = ChkScore->isChecked();
    v.splits = TxtNumSplits->text();
    v.minimumToSplit = TxtMintoSplit->text();
    return v;
}

// Puts a loaded event into the controls. The steps depend on each other: a rule comes after its
// option is selected, and the type comes last because the stroke can change it.
void eventlist::showLoadedEvent(const EventChoices& v, const EventShown& shown)
{
    txtevnum->setText(v.number);
    setActiveCaptions(v.number);
    showItem(Combo1[0], v.gender);
    switch (shown.age) {
    case EventShown::Age::ByRule:
        selectOnly(optage, 1, 19, v.age);
        optage_rule(v.age);
        break;
    // Selects the option without its rule, so the marking and the age boxes stay as they were.
    case EventShown::Age::Selected:
        selectOnly(optage, 1, 19, v.age);
        break;
    case EventShown::Age::OtherBoxes:
        // Does by hand what the rule for choice 19 does, apart from emptying the boxes and showing
        // its message. Otherwise every move to an event with a free range would bring up that
        // message and lose the ages.
        selectOnly(optage, 1, 19, 19);
        highlight(optage, 1, 19, 19);
        TxtLo->setVisible(true);
        TxtHi->setVisible(true);
        if (shown.fillAgeBoxes) {
            TxtLo->setText(v.lowAge);
            TxtHi->setText(v.highAge);
        }
        break;
    }
    getdist(shown.distance);
    // getstroke takes its argument by non-const reference while `shown` is const, so it is given a
    // copy.
    QString stroke = shown.strokeName;
    getstroke(stroke);
    showItem(Combo1[6], v.rounds);
    TxtPrelimLanes->setText(v.prelimLanes);
    TxtFinalLanes->setText(v.finalLanes);
    txtfee->setText(v.fee);
    showItem(Combo1[7], v.prelimOrder);
    // Taken from the loaded event and not from rounds_Click, since selecting the rounds from code
    // raises no signal.
    Combo1[7]->setEnabled(shown.prelimsSeedable);
    CmdAll2->setEnabled(shown.prelimsSeedable);
    showItem(Combo1[8], v.finalOrder);
    showItem(Combo1[1], v.eventType);
    ChkScore->setChecked(v.score);
    TxtNumSplits->setText(v.splits);
    TxtMintoSplit->setText(v.minimumToSplit);
    // Settles the type now that the new stroke is selected. For example, after an event with
    // stroke 6, getstroke left Relay checked when an individual event with stroke 2 came in; here
    // stroke 6 is no longer checked, so Individual holds. If the loaded stroke is 6, the rule
    // brings Relay back.
    selectOnly(OptIndiv, 1, 2, 1);
    optindiv_rule(1);
    if (v.kind == 2) {
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
}

// Loads the event named by SelectedEventNumber and SelectedSub, so both must be set first; a null
// number counts as 0. The choices start from the controls, so a field that the loading does not
// fill keeps what the editor shows. If loading fails, the editor is not touched.
void eventlist::SetEvent()
{
    const int n = SelectedEventNumber.isNull() ? 0 : boxValue(SelectedEventNumber.toString());
    EventChoices v = fromControls();
    EventShown shown;
    if (loadEvent(n, SelectedSub, v, shown))
        showLoadedEvent(v, shown);
}

// ---------------------------------------------------------------------------------------------
// The commit

// What the commit changed in the editor: Relay for a medley relay, a timed final for MIXED, the
// lane boxes' defaults and a blank fee.
void eventlist::showCommitted(const EventChoices& before, const EventChoices& after)
{
    // Only values that differ are written, so the rest of the editor is not disturbed. The same
    // comparison is made for each of the fields below.
    if (after.kind != before.kind) {
        selectOnly(OptIndiv, 1, 2, after.kind);
        optindiv_rule(after.kind);
    }
    if (after.rounds != before.rounds) {
        showItem(Combo1[6], after.rounds);
        // The rounds were changed from code, so the prelim order list has to be enabled or greyed
        // by hand.
        rounds_Click();
    }
    if (after.prelimLanes != before.prelimLanes)
        TxtPrelimLanes->setText(after.prelimLanes);
    if (after.finalLanes != before.finalLanes)
        TxtFinalLanes->setText(after.finalLanes);
    if (after.fee != before.fee)
        txtfee->setText(after.fee);
}

// Stores the editor as the active event and moves on. The order matters: the corrected choices are
// shown first, then the grid is refilled from the store, and advance steps through the new lines.
void eventlist::CmdAdd2()
{
    if (AddChangeBusy)
        return;
    // Blocks a second commit while this one is under way, since a message box or the event
    // processing in PositionGrid can let another click through. The former value returns on every
    // way out, including the early one for a commit that was not saved.
    const QScopedValueRollback busy(AddChangeBusy, true);
    // Read before the commit, because advance loads the stored event again and works out the other
    // gender from the position chosen here.
    const int genderPosition = Combo1[0]->currentIndex();
    const EventChoices before = fromControls();
    EventChoices v = before;
    EventEditorState state{SelectedEventNumber, SelectedSub, MeetCourseLetter, ConfirmedEdits};
    EventCommit done;
    const bool saved = commitEvent(v, state, done);
    // The count and the corrected choices are taken over before the result is tested, so a commit
    // that was not saved still leaves them in place for the next try.
    ConfirmedEdits = state.confirmedEdits;
    showCommitted(before, v);
    if (!saved)
        return;
    SetGrid();
    countevents();
    advance(done.number, done.nextExists, genderPosition);
}

// The editor moves on: to the same event for the other gender under the next number, or to the
// next number. The grid follows it; its moves do not load other events into the editor.
void eventlist::advance(int number, bool nextExists, int genderPosition)
{
    // Holds for the whole method. The rollbacks nested inside PositionGrid put back true and not
    // false, so a move after them still loads nothing.
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    const QString next = QString::number(number + 1);
    // The next number is free, so the event just stored is loaded again as the pattern, its gender
    // is swapped and it is offered under the next number. After event 4 with the first gender, the
    // editor stands at 5 with the second, and one more click on ADD stores it.
    if (chkAlternateGender->isChecked() && !nextExists) {
        PositionGrid(QStringLiteral("+"));
        SelectedEventNumber = number;
        SelectedSub.clear();
        // Called directly, so m_rebuilding, which is tested only in grid_RowColChange, does not
        // hold this loading back. It also writes the old number into the box, so the next number
        // has to be set after it.
        SetEvent();
        // Indexed by position in the gender list: 0 and 1 change places, and so do 2 and 3. It
        // depends on the order of genderItems. A position outside 0 to 3, such as -1 for no
        // choice, leaves the gender alone.
        static const int swap[] = {1, 0, 3, 2};
        if (genderPosition >= 0 && genderPosition <= 3)
            Combo1[0]->setCurrentIndex(swap[genderPosition]);
        txtevnum->setText(next);
        setActiveCaptions(txtevnum->text());
        PositionGrid(QStringLiteral("+"));
    } else if (chkAlternateGender->isChecked()) {
        // The next number is already an event, so only the grid moves; the editor keeps the number
        // and the choices just stored.
        PositionGrid(QStringLiteral("+"));
    } else {
        PositionGrid(QStringLiteral("+"));
        txtevnum->setText(next);
        setActiveCaptions(txtevnum->text());
    }
}

// ---------------------------------------------------------------------------------------------
// The grid

void eventlist::SetGrid()
{
    setgrid2();
}

// Turns the sort column and direction into the order that the grid source loads by. It has to run
// again after either of them changes, which setgrid2 sees to.
void eventlist::SORT()
{
    SortOrder = eventGridOrder(SortColumn, SortToggle);
}

// Refills the grid from the store. If the load fails, it returns before the columns are touched,
// and the editor is left as it was.
void eventlist::setgrid2()
{
    SORT();
    // Refilling can change the current line, and without this each such change would load an event
    // into the editor.
    const QScopedValueRollback rebuilding(m_rebuilding, true);
    if (!m_rows->load(SortOrder))
        return;
    // With no events there is no line to load the lanes from, so the boxes get the meet's lane
    // count as the start for the first event.
    if (m_rows->isEmpty()) {
        TxtPrelimLanes->setText(QString::number(meetState().LaneCount));
        TxtFinalLanes->setText(QString::number(meetState().LaneCount));
    }
    std::vector<GridColumn> columns;
    for (int c = 0; c < EventGridColumnCount; ++c) {
        const EventGridColumn& spec = eventGridColumn(c);
        // Only the alternating heats column can be typed in; the rest is changed through the
        // editor and its commit.
        columns.push_back(
            GridColumn(S(spec.caption), spec.widthTwips, spec.centred ? Qt::AlignCenter : Qt::AlignLeft)
                .withReadOnly(c != EventGridAltColumn));
    }
    TDBGrid1->setColumns(columns);
    // Comes after the columns are defined and before they are sized, because the widths are
    // measured on the contents shown.
    TDBGrid1->rebind();
    // Each column as wide as the wider of its heading and its widest value ("12.00" whole, not "1...").
    for (int c = 0; c < EventGridColumnCount; ++c)
        if (!TDBGrid1->isColumnHidden(c))
            TDBGrid1->resizeColumnToContents(c);
    // A refilled grid counts as not yet run off its end, so PositionGrid may move again.
    m_pastEnd = false;
}

void eventlist::PositionGrid(const QString&)
{
    // Handles waiting events first, so the grid is up to date before its row is read. Other
    // handlers can run during this call, so a caller must not count on the controls being
    // unchanged after it.
    QCoreApplication::processEvents();
    if (m_pastEnd)
        return;
    const int r = TDBGrid1->row();
    if (r + 1 < TDBGrid1->rowCount()) {
        TDBGrid1->setCurrentCell(r + 1, qMax(0, TDBGrid1->col()));
    } else {
        m_pastEnd = true;
        // Clearing the current line is a change of line as well, and must not load anything into
        // the editor.
        const QScopedValueRollback rebuilding(m_rebuilding, true);
        TDBGrid1->setCurrentIndex(QModelIndex());
    }
}

// Loads the event of the line the grid has come to. The number and sub group are stored before
// SetEvent, which reads them from the members. With no current line, the former selection is kept.
void eventlist::grid_RowColChange()
{
    if (m_rebuilding)
        return;
    const int r = TDBGrid1->row();
    if (r < 0)
        return;
    m_pastEnd = false;
    SelectedEventNumber = m_rows->eventNumber(r);
    SelectedSub = m_rows->sub(r);
    SetEvent();
}

// The direction turns over at each click, whichever column is clicked. After opening, the first
// click sorts with toggle 1, and a click on another heading next sorts that one with toggle 0.
void eventlist::grid_HeadClick(int col)
{
    SortColumn = static_cast<qint16>(col);
    SortToggle = static_cast<qint16>(1 - SortToggle);
    SetGrid();
}

// Escape is left as it is so that it can still act as a cancel; other keys go through the number
// rule, since the column open to typing holds event numbers.
void eventlist::grid_KeyPress(int& keyAscii)
{
    if (keyAscii == 27)
        return;
    numberKey(keyAscii);
}

void eventlist::grid_AfterColUpdate(int row, int col)
{
    if (col != EventGridAltColumn)
        return;
    // The event number is kept and not the row, as the rebuild below can put the event on a
    // different row.
    const int self = m_rows->eventNumber(row);
    // The grid is rebuilt once the edit has finished; it then stands three events on.
    QTimer::singleShot(0, this, [this, self] {
        SetGrid();
        // Looks for the first line, in the order shown, whose number is at least three higher:
        // after an edit on event 5 that is event 8 or the next one above it. If there is none, the
        // grid is not moved. m_rebuilding is off here, so the line reached is loaded into the
        // editor.
        int r = 0;
        while (r < TDBGrid1->rowCount() && m_rows->eventNumber(r) < self + 3)
            ++r;
        if (r < TDBGrid1->rowCount())
            TDBGrid1->setCurrentCell(r, 0);
    });
}

void eventlist::Label20_Click()
{
    MsgBox(S(kAlternatingHelp));
}

// ---------------------------------------------------------------------------------------------
// Settings for all events

void eventlist::CmdAll1_MouseDown()
{
    // The ALL handlers share one pattern: the whole editor is handed over, and a false result
    // means that there is nothing new to show. Here the rounds rule runs as well, so the prelim
    // order controls match the rounds chosen.
    if (!setRoundsOfAllEvents(fromControls()))
        return;
    rounds_Click();
    SetGrid();
}

void eventlist::CmdAll2_MouseDown()
{
    if (setPrelimOrderOfAllEvents(fromControls()))
        SetGrid();
}

void eventlist::CmdAll3_MouseDown()
{
    if (setTypeOfAllEvents(fromControls()))
        SetGrid();
}

void eventlist::CmdAll4_Click()
{
    if (!setFinalOrderOfAllEvents(fromControls()))
        return;
    rounds_Click();
    SetGrid();
}

void eventlist::CmdAll5_Click()
{
    if (setLanesOfAllEvents(fromControls()))
        SetGrid();
}

void eventlist::Command1_Click()
{
    if (setScoreOfAllEvents(fromControls()))
        SetGrid();
}

void eventlist::Command3_Click()
{
    if (setFeeOfAllEvents(fromControls()))
        SetGrid();
}

// Applies the split settings in Frame1 to all events; the options in Frame2 are stored separately
// by CmdOK6_Click.
void eventlist::Command4_Click()
{
    if (setSplitsOfAllEvents(fromControls()))
        SetGrid();
}

void eventlist::Command5_Click()
{
    Frame2->setVisible(true);
    Frame1->setVisible(false);
}

// Brings the split settings back and stores both options. One flag is enough for the pair of
// choices: true is the meet time, false the seed time.
void eventlist::CmdOK6_Click()
{
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    storeSplitOptions(OptSplit[1]->isChecked(), ChkExclude->isChecked());
}

// ---------------------------------------------------------------------------------------------
// Actions

void eventlist::cmdDelete_Click()
{
    // The event to delete is the one in the active event box. A refusal leaves the window as it
    // is; any other outcome refills the grid, and the count is renewed only when something was
    // deleted.
    const EventDeletion d = deleteEventAsked(boxValue(txtevnum->text()));
    if (d == EventDeletion::Refused)
        return;
    if (d == EventDeletion::Deleted)
        countevents();
    update();
    SetGrid();
    // m_rebuilding is not set here, so the line reached is loaded and the editor does not stay on
    // the event just removed.
    PositionGrid(QStringLiteral("-"));
}

void eventlist::CmdMulti_Click()
{
    const int selected = SelectedEventNumber.isNull() ? 0 : boxValue(SelectedEventNumber.toString());
    // Both the grid's event and the typed one are passed on, as the two can differ when a number
    // was typed and not yet added. The editor that opens works on the typed one.
    const int number = boxValue(txtevnum->text());
    bool open = false;
    if (!mayEditMultiAge(selected, number, open))
        return;
    // Permission and opening are separate answers: the call can succeed without asking for the
    // editor, and the grid is refilled in both cases.
    if (open)
        OpenMultiEventFor(static_cast<qint16>(number));
    SetGrid();
    PositionGrid(QStringLiteral("+"));
    SetGrid();
    PositionGrid(QStringLiteral("+"));
    activateWindow();
}

void eventlist::CmdReNumber_Click()
{
    if (!mayRenumberEvents())
        return;
    // The grid is filled again afterwards, because its lines still carry the numbers from before.
    form<FrmReNumberEvents>()->run();
    SetGrid();
}

void eventlist::CmdSequences_Click()
{
    if (eventsEntered(m::EnterFirst))
        OpenSetSequences();
}

// Shared by the four event editors. The refusal text goes to the check for entered events, and
// without events no window is opened. The grid is refilled afterwards so that it shows what the
// store now holds.
void eventlist::eventDataEditor(const char* windowName, const QString& caption, const char* refusal)
{
    if (!eventsEntered(refusal))
        return;
    WindowRegistry::open(S(windowName), caption);
    SetGrid();
}

void eventlist::cmdTerminology_Click()
{
    MsgBox(S(kTerminology1), vb::OKOnly, QStringLiteral("Reminders"));
    MsgBox(S(kTerminology2), vb::OKOnly, QStringLiteral("Reminders"));
}

void eventlist::cmdexport_Click()
{
    exportEventStructure();
}

void eventlist::cmdprint_Click()
{
    if (!mayPrintEventList())
        return;
    printEventListReport(QStringLiteral("zarnevents1"));
    SetGrid();
}

void eventlist::Command2_Click()
{
    if (meetState().SyncOn)
        MsgBox(S(kSyncQuestion), vb::YesNo + vb::Question + vb::DefaultButton2,
               QStringLiteral("Ready to Sync?"));
}
