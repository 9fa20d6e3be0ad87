#include "events/ui/eventlist.h"

#include "events/eventcatalogue.h"
#include "events/eventops.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmrenumberevents.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "store/deleteevent.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr const char* kCaption = "Enter/Edit Events";
constexpr const char* kReminder = "Reminder";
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
constexpr const char* kPrelimLanes = "Choose a number of lanes from 3 to 12.  Default is 6.\r\r"
                                     "If you are NOT running any preliminaries, this number will be ignored.";
constexpr const char* kFinalLanes = "Choose a correct number of lanes from 3 to 12";
constexpr const char* kFeeTooHigh = "Event entry fee must be less than $100.";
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
// the commit
constexpr const char* kBadNumber = "Select an event number for this event.";
constexpr const char* kNumberTooLarge =
    "Event numbers above 999 cannot be stored: the meet's files keep three digits for the event number.";
constexpr const char* kPickStroke = "Pick a stroke.";
constexpr const char* kPickAge = "Pick an agegroup.";
constexpr const char* kBadDistance = "Enter correct distance.";
constexpr const char* kEditTitle = "EDIT EVENT?";
constexpr const char* kMultiNotice =
    "Sub events of a Multi Age Event CANNOT be FULLY editited.\r\r"
    "The GENDER, DISTANCE, STROKE and AGE GROUP cannot be changed here.\r\r"
    "To clear sub events, click VIEW Multiage and clear the list.\r\r"
    "Then edit the event to what is needed.  Then create the SUB Events for that event.";
constexpr const char* kMedleyNotice = "This choice is for a MEDLEY RELAY.\r\rChanging to a RELAY event....";
constexpr const char* kMixedNotice = "MIXED gender events may only be Timed Final events.";
constexpr const char* kRowNotFound = "Event # %1 has no row with the sub group \"%2\" to change.\r\r"
                                     "Nothing was saved. Pick the event's line in the grid and try again.";
// ALL buttons
constexpr const char* kAllTitle = "Change ALL events NOW?";
constexpr const char* kAllTail = "\r\rThis will save your having to change each event individually.\r\r"
                                 "This operation is NOT reversible except manually. You may want to make a "
                                 "current BACKUP first.\r\r   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?";
constexpr const char* kAllLanes1 = "Enter values for lanes for both Prelims and Finals even if you are not "
                                   "running Preliminaries in your meet.";
constexpr const char* kAllLanes5 =
    "Enter values for lanes for both rounds even if you are not running Preliminaries in your meet.";
constexpr const char* kSplitInvalid = "Values entered are not valid, please re-enter";
// actions
constexpr const char* kEnterFirst = "Enter events first!";
constexpr const char* kListFirst = "Event list must be entered first";
constexpr const char* kNoEventsYet = "No events yet.";
constexpr const char* kEnterEvents = "Enter Events";
} // namespace

static QString S(const char* s)
{
    return QString::fromLatin1(s);
}

static MeetState& ms()
{
    return meetState();
}

eventlist::eventlist()
{
    setObjectName(QStringLiteral("eventlist"));
    setWindowTitle(S(kCaption));
    buildControls();
}

void eventlist::buildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    top->addLayout(upper);

    // left: instructions, count, buttons, active event
    auto* left = new QVBoxLayout;
    upper->addLayout(left);
    auto* frame8 = ctl::frame(this, QStringLiteral("Frame8"), QString());
    auto* f8 = new QVBoxLayout(frame8);
    f8->addWidget(
        ctl::label(frame8, QStringLiteral("Label11"),
                   QStringLiteral("Specify the EVENT NUMBER of the event with which you are working.")));
    left->addWidget(frame8);
    left->addWidget(Label12 = ctl::label(this, QStringLiteral("Label12"), QStringLiteral("Events in Meet")));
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
    for (const auto& b : leftButtons) {
        QPushButton* p = ctl::button(this, S(b.name), S(b.caption));
        left->addWidget(p);
        connect(p, &QPushButton::clicked, this, b.slot);
    }
    auto* active = new QHBoxLayout;
    active->addWidget(ctl::label(this, QStringLiteral("Label15"), QStringLiteral("Specify Active Event #:")));
    active->addWidget(txtevnum = ctl::textBox(this, QStringLiteral("txtevnum")));
    txtevnum->setMaxLength(6);
    left->addLayout(active);
    left->addWidget(Label6 = ctl::label(this, QStringLiteral("Label6"), QString()));
    left->addWidget(
        ctl::label(this, QStringLiteral("Label9"),
                   QStringLiteral("Click ADD/CHANGE to commit choices made for each event. Enter new "
                                  "number in ACTIVE EVENT box for new event.")));
    left->addWidget(
        cmdAdd = ctl::button(this, QStringLiteral("cmdAdd"), QStringLiteral("&ADD/CHANGE Active Event")));
    connect(cmdAdd, &QPushButton::clicked, this, &eventlist::CmdAdd2);

    // middle: gender, rounds, seeding, type, lanes
    auto* mid = new QGridLayout;
    upper->addLayout(mid);
    mid->addWidget(chkAlternateGender = ctl::checkBox(this, QStringLiteral("chkAlternateGender"),
                                                      QStringLiteral("Alternate Gender as entered")),
                   0, 0, 1, 3);
    const struct {
        int index;
        const char* label;
        const char* caption;
        const char* all;
    } lists[] = {{0, "Label3", "Gender:", nullptr},
                 {6, "Label2", "ROUNDS Description  For This Event:", "CmdAll1"},
                 {7, "Label5", "Seed ORDER PRELIMS:", "CmdAll2"},
                 {8, "Label13", "Seed ORDER FINALS:", "CmdAll4"},
                 {1, "Label1", "Event TYPE:", "CmdAll3"}};
    int r = 1;
    for (const auto& l : lists) {
        mid->addWidget(ctl::label(this, S(l.label), S(l.caption)), r, 0);
        mid->addWidget(
            Combo1[l.index] = ctl::comboBox(this, ctl::arrayName(QStringLiteral("Combo1"), l.index)), r, 1);
        if (l.all) {
            QPushButton* b = ctl::button(this, S(l.all), QStringLiteral("ALL"));
            mid->addWidget(b, r, 2);
            if (l.index == 6)
                CmdAll1 = b;
            else if (l.index == 7)
                CmdAll2 = b;
            else if (l.index == 8)
                CmdAll4 = b;
            else
                CmdAll3 = b;
        }
        ++r;
    }
    connect(Combo1[6], &QComboBox::activated, this, &eventlist::rounds_Click);
    mid->addWidget(ctl::label(this, QStringLiteral("Label7"), QStringLiteral("Prelim Num. of Lanes:")), r, 0);
    mid->addWidget(TxtPrelimLanes = ctl::textBox(this, QStringLiteral("TxtPrelimLanes")), r++, 1);
    mid->addWidget(ctl::label(this, QStringLiteral("Label8"), QStringLiteral("Final Num. of Lanes:")), r, 0);
    mid->addWidget(TxtFinalLanes = ctl::textBox(this, QStringLiteral("TxtFinalLanes")), r, 1);
    mid->addWidget(CmdAll5 = ctl::button(this, QStringLiteral("CmdAll5"), QStringLiteral("ALL")), r++, 2);
    mid->addWidget(ctl::label(this, QStringLiteral("Label10"), QStringLiteral("(3-12)")), r++, 1);
    TxtPrelimLanes->setMaxLength(2);
    TxtFinalLanes->setMaxLength(2);

    // age group
    auto* frame4 = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Age Group"));
    auto* f4 = new QGridLayout(frame4);
    for (int i = 1; i <= AgeChoiceCount; ++i) {
        QString caption = S(ageChoice(i).caption);
        optage[i] = ctl::option(frame4, QStringLiteral("optage"), i, caption);
        f4->addWidget(optage[i], (i - 1) % 10, (i - 1) / 10);
        connect(optage[i], &QRadioButton::clicked, this, [this, i] { optage_rule(i); });
    }
    auto* other = new QHBoxLayout;
    other->addWidget(TxtLo = ctl::textBox(frame4, QStringLiteral("TxtLo")));
    other->addWidget(Label4 = ctl::label(frame4, QStringLiteral("Label4"), QStringLiteral("--")));
    other->addWidget(TxtHi = ctl::textBox(frame4, QStringLiteral("TxtHi")));
    TxtLo->setMaxLength(3);
    TxtHi->setMaxLength(3);
    f4->addLayout(other, 10, 0, 1, 2);
    upper->addWidget(frame4);

    // distance
    auto* frame5 = ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("Distance"));
    auto* f5 = new QVBoxLayout(frame5);
    for (int i = 1; i <= DistanceChoiceCount; ++i) {
        optdist[i] = ctl::option(frame5, QStringLiteral("optdist"), i, distanceCaption(i));
        f5->addWidget(optdist[i]);
        connect(optdist[i], &QRadioButton::clicked, this, [this, i] { optdist_rule(i); });
    }
    f5->addWidget(txtdist = ctl::textBox(frame5, QStringLiteral("txtdist")));
    txtdist->setMaxLength(4);
    upper->addWidget(frame5);

    // individual/relay and stroke
    auto* strokeCol = new QVBoxLayout;
    upper->addLayout(strokeCol);
    auto* frame7 = ctl::frame(this, QStringLiteral("Frame7"), QStringLiteral("Type"));
    auto* f7 = new QVBoxLayout(frame7);
    OptIndiv[1] = ctl::option(frame7, QStringLiteral("OptIndiv"), 1, QStringLiteral("Individual"));
    OptIndiv[2] = ctl::option(frame7, QStringLiteral("OptIndiv"), 2, QStringLiteral("Relay"));
    for (int i = 1; i <= 2; ++i) {
        f7->addWidget(OptIndiv[i]);
        connect(OptIndiv[i], &QRadioButton::clicked, this, [this, i] { optindiv_rule(i); });
    }
    strokeCol->addWidget(frame7);
    auto* frame6 = ctl::frame(this, QStringLiteral("Frame6"), QStringLiteral("Stroke"));
    auto* f6 = new QVBoxLayout(frame6);
    for (int i = 1; i <= StrokeChoiceCount; ++i) {
        optstroke[i] = ctl::option(frame6, QStringLiteral("optstroke"), i, S(strokeChoice(i).caption));
        f6->addWidget(optstroke[i]);
        connect(optstroke[i], &QRadioButton::clicked, this, [this, i] { optstroke_rule(i); });
    }
    strokeCol->addWidget(frame6);

    // right: data editors, fee, score, split
    auto* right = new QVBoxLayout;
    upper->addLayout(right);
    const struct {
        const char* name;
        const char* caption;
        const char* window;
        const char* refusal;
    } editors[] = {{"CmdTimeStandards", "&Event Qualifying Times", "frmtimestandard", kEnterFirst},
                   {"CmdRecords", "Event &Records", "Records", kListFirst},
                   {"CmdMessages", "Event &Messages", "sponsors", kListFirst},
                   {"CmdCuts", "Event &Cut Times", "frmcut", kEnterFirst}};
    for (const auto& e : editors) {
        QPushButton* b = ctl::button(this, S(e.name), S(e.caption));
        right->addWidget(b);
        const char* window = e.window;
        const char* refusal = e.refusal;
        connect(b, &QPushButton::clicked, this,
                [this, window, b, refusal] { eventDataEditor(window, b->text(), refusal); });
    }
    auto* fee = new QHBoxLayout;
    fee->addWidget(ctl::label(this, QStringLiteral("Label17"), QStringLiteral("Entry Fee $:")));
    fee->addWidget(txtfee = ctl::textBox(this, QStringLiteral("txtfee"), QStringLiteral("0")));
    fee->addWidget(Command3 = ctl::button(this, QStringLiteral("Command3"), QStringLiteral("ALL")));
    txtfee->setMaxLength(5);
    right->addLayout(fee);
    auto* score = new QHBoxLayout;
    score->addWidget(ChkScore =
                         ctl::checkBox(this, QStringLiteral("ChkScore"), QStringLiteral("Score This Event")));
    score->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("ALL")));
    ChkScore->setChecked(true);
    right->addLayout(score);

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Split Event"));
    auto* s1 = new QGridLayout(Frame1);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label16"), QStringLiteral("Minimum In Event to Split")),
                  0, 0);
    s1->addWidget(TxtMintoSplit = ctl::textBox(Frame1, QStringLiteral("TxtMintoSplit")), 0, 1);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label18"), QStringLiteral("(At least 5)")), 1, 0);
    s1->addWidget(ctl::label(Frame1, QStringLiteral("Label22"), QStringLiteral("Number of Splits(2-4)")), 2,
                  0);
    s1->addWidget(TxtNumSplits = ctl::textBox(Frame1, QStringLiteral("TxtNumSplits")), 2, 1);
    QPushButton* command4 = ctl::button(Frame1, QStringLiteral("Command4"), QStringLiteral("ALL"));
    QPushButton* command5 =
        ctl::button(Frame1, QStringLiteral("Command5"), QStringLiteral("Split Event Options"));
    s1->addWidget(command4, 3, 0);
    s1->addWidget(command5, 3, 1);
    TxtMintoSplit->setMaxLength(3);
    TxtNumSplits->setMaxLength(1);
    right->addWidget(Frame1);
    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Split Event Options"));
    auto* s2 = new QVBoxLayout(Frame2);
    s2->addWidget(OptSplit[1] = ctl::option(Frame2, QStringLiteral("OptSplit"), 1,
                                            QStringLiteral("Base on Meet Time")));
    s2->addWidget(OptSplit[2] = ctl::option(Frame2, QStringLiteral("OptSplit"), 2,
                                            QStringLiteral("Base on Seed Time")));
    s2->addWidget(ChkExclude = ctl::checkBox(Frame2, QStringLiteral("ChkExclude"),
                                             QStringLiteral("Exclude DQ and Exhibition")));
    s2->addWidget(
        ctl::label(Frame2, QStringLiteral("Label21"),
                   QStringLiteral("Splits an event into multiple sections for place,awards, scoring.")));
    QPushButton* cmdOK6 = ctl::button(Frame2, QStringLiteral("CmdOK6"), QStringLiteral("OK"));
    s2->addWidget(cmdOK6);
    OptSplit[1]->setChecked(true);
    ChkExclude->setChecked(true);
    right->addWidget(Frame2);
    right->addWidget(ctl::label(this, QStringLiteral("Label19"),
                                QStringLiteral("Add an Event then click below to set up the Muli Event:")));
    right->addWidget(CmdMulti = ctl::button(this, QStringLiteral("CmdMulti"),
                                            QStringLiteral("Create/Edit Multi Age Events")));

    // grid
    auto* gridHead = new QHBoxLayout;
    gridHead->addWidget(
        ctl::label(this, QStringLiteral("Label14"), QStringLiteral("Click on header to SORT.")));
    auto* label20 =
        ctl::label(this, QStringLiteral("Label20"), QStringLiteral("Alternating Heats click HERE."));
    label20->installEventFilter(this);
    gridHead->addWidget(label20);
    top->addLayout(gridHead);
    top->addWidget(TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1")));
    TDBGrid1->setMinimumHeight(twipsToPixels(4575));
    TDBGrid1->setArray(&m_grid);
    auto* below = new QHBoxLayout;
    QPushButton* exportButton =
        ctl::button(this, QStringLiteral("cmdexport"), QStringLiteral("Export Meet Events in File"));
    QPushButton* sync =
        ctl::button(this, QStringLiteral("Command2"), QStringLiteral("Sync Meet Structure to Brellwick"));
    below->addWidget(exportButton);
    below->addWidget(sync);
    top->addLayout(below);

    connect(CmdAll1, &QPushButton::pressed, this, &eventlist::CmdAll1_MouseDown);
    connect(CmdAll2, &QPushButton::pressed, this, &eventlist::CmdAll2_MouseDown);
    connect(CmdAll3, &QPushButton::pressed, this, &eventlist::CmdAll3_MouseDown);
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

    connect(TDBGrid1, &Grid::rowColChange, this, [this](int, int) { grid_RowColChange(); });
    connect(TDBGrid1, &Grid::headClick, this, &eventlist::grid_HeadClick);
    connect(TDBGrid1, &Grid::afterColUpdate, this, &eventlist::grid_AfterColUpdate);
    connect(TDBGrid1, &Grid::beforeColUpdate, this,
            [this](int row, int col, const QVariant& oldValue, QVariant&, bool&) {
                grid_BeforeColUpdate(row, col, oldValue);
            });
    connect(TDBGrid1, &Grid::keyPress, this, &eventlist::grid_KeyPress);

    for (QLineEdit* e :
         {txtevnum, txtdist, txtfee, TxtPrelimLanes, TxtFinalLanes, TxtMintoSplit, TxtNumSplits})
        e->installEventFilter(this);
    onLeaving(txtevnum, [this] { txtevnum_LostFocus(); });
    onLeaving(TxtPrelimLanes, [this] { TxtPrelimLanes_LostFocus(); });
    onLeaving(TxtFinalLanes, [this] { TxtFinalLanes_LostFocus(); });
    onLeaving(txtfee, [this] { txtfee_LostFocus(); });
}

// ---------------------------------------------------------------------------------------------
// Loading and leaving

void eventlist::load()
{
    MeetState& s = ms();
    if (setupValue(SetupUserType) == QLatin1String("1"))
        MsgBox(S(kNoviceLoad), vb::Information, S(kReminder));
    AddChangeBusy = false;
    CmdMulti->setEnabled(s.MeetTypeCode == 1);
    setKeyPreview(true);
    ConfirmedEdits = 0;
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
    optindiv_rule(1);
    optage_rule(1);
    optdist_rule(1);
    optstroke_rule(1);
    if (s.MastersMeet) {
        MsgBox(S(kMastersLoad), vb::Information, S(kReminder));
        for (int i = 1; i <= 18; ++i) {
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
    for (int i : {0, 6, 7, 8, 1})
        Combo1[i]->setCurrentIndex(0);
    rounds_Click();

    try {
        // the meet's own setup (the store's getsetup follows the meet folder)
        getsetup(s.SetupValues);
    } catch (...) {
    }
    QVariant course;
    try {
        Recordset m = meetDatabase().openRecordset(
            QStringLiteral("SELECT lanes, start, Course FROM meet ORDER BY rowid LIMIT 1"));
        if (!m.eof()) {
            TxtPrelimLanes->setText(m.field(0).toString());
            TxtFinalLanes->setText(m.field(0).toString());
            const QDate start = m.field(1).toDateTime().date();
            QString fmt = s.DateFormat;
            fmt.replace(QLatin1String("mm"), QLatin1String("MM"));
            setWindowTitle(QStringLiteral("    ") + s.MeetName + QStringLiteral("  ") + start.toString(fmt) +
                           QStringLiteral("  (F1 for HELP)"));
            course = m.field(2);
        }
    } catch (...) {
    }
    MeetCourseLetter = course.isNull() ? QString() : course.toString().trimmed();
    if (MeetCourseLetter == QLatin1String("S") || MeetCourseLetter == QLatin1String("L")) {
        s.MeetCourse = QStringLiteral("M");
    } else if (MeetCourseLetter == QLatin1String("Y")) {
        s.MeetCourse = QStringLiteral("Y");
    } else {
        MeetCourseLetter = QStringLiteral("Y");
        s.MeetCourse = QStringLiteral("Y");
        try {
            meetDatabase().execute(
                QStringLiteral("UPDATE meet SET Course = 'Y' WHERE rowid = (SELECT rowid FROM meet "
                               "ORDER BY rowid LIMIT 1)"));
        } catch (...) {
        }
    }
    txtevnum->setText(QStringLiteral("1"));
    try {
        meetDatabase().execute(
            QStringLiteral(
                "UPDATE events SET course = ?, haschanged = -1 WHERE course IS NOT NULL AND course <> ?"),
            {MeetCourseLetter, MeetCourseLetter});
    } catch (...) {
    }
    setActiveCaptions(txtevnum->text());
    countevents();
    SetGrid();
}

void eventlist::queryUnload(bool&, int unloadMode)
{
    if (unloadMode == vb::FormControlMenu && !m_exiting)
        cmdexit_Click();
}

void eventlist::cmdexit_Click()
{
    if (m_exiting)
        return;
    m_exiting = true;
    MeetState& s = ms();
    if (s.NoviceUser) {
        MsgBox(QStringLiteral(
            "Once you have entered athletes into events, the events should not be deleted or edited."
            "\r\rPrint the event list and PROOFREAD CAREFULLY before entering any athletes."));
        WindowRegistry::open(QStringLiteral("FrmBackupReminder"), QStringLiteral("Reminder about BACKUPS"));
    }
    notifier().checkSequences();
    try {
        UpdateDBID();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The events could not be given their sync ids: %1")
                   .arg(QString::fromUtf8(e.what())),
               vb::Exclamation);
    }
    if (s.MastersMeet) {
        WindowRegistry::open(QStringLiteral("FrmMastersPreference"),
                             QStringLiteral("Masters Meet Preferences"));
        WindowRegistry::open(QStringLiteral("frmmastersages"), QStringLiteral("Age Groups:"));
    }
    try {
        savesetup(s.SetupValues);
    } catch (...) {
    }
    hide();
    unloadWindow();
}

void eventlist::UpdateDBID()
{
    UpdateEventDbids();
}

void eventlist::RemoveMulti()
{
    RemoveMultiRows(boxValue(txtevnum->text()));
}

// ---------------------------------------------------------------------------------------------
// Keys and field rules

void eventlist::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        MsgBox(S(kHelp1), vb::OKOnly, S(kHelpTitle));
        MsgBox(S(kHelp2), vb::OKOnly, S(kHelpTitle));
        MsgBox(S(kHelp3), vb::OKOnly, S(kHelpTitle));
        keyCode = 0;
    }
}

void eventlist::keyPress(int& keyAscii)
{
    if (keyAscii == 27) {
        keyAscii = 0;
        cmdexit_Click();
        return;
    }
    QWidget* f = QApplication::focusWidget();
    if (!f || keyAscii == 0 || keyAscii == 13 || keyAscii == 9)
        return;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (f == txtevnum || f == txtdist || f == TxtLo || f == TxtHi || f == TxtPrelimLanes ||
        f == TxtFinalLanes || f == TxtMintoSplit) {
        if (!digit && keyAscii != 8)
            keyAscii = 0;
    } else if (f == TxtNumSplits) {
        if (!(keyAscii >= '2' && keyAscii <= '4') && keyAscii != 8)
            keyAscii = 0;
    } else if (f == txtfee) {
        if (keyAscii == '.') {
            if (txtfee->text().contains(QLatin1Char('.'))) {
                keyAscii = 0;
                txtfee->setText(QStringLiteral("0.00"));
            }
        } else if (!digit && keyAscii != 8) {
            keyAscii = 0;
        }
    }
}

bool eventlist::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Label20")) {
        Label20_Click();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
    }
    // The leaving rules (onLeaving) run in the base window.
    return BaseWindow::eventFilter(watched, event);
}

void eventlist::TxtPrelimLanes_LostFocus()
{
    const int n = boxValue(TxtPrelimLanes->text());
    if (n >= 3 && n <= 12) {
        TxtPrelimLanes->setText(QString::number(n));
    } else {
        MsgBox(S(kPrelimLanes), vb::Information, S(kReminder));
        TxtPrelimLanes->setText(QStringLiteral("6"));
    }
}

void eventlist::TxtFinalLanes_LostFocus()
{
    const int n = boxValue(TxtFinalLanes->text());
    if (n >= 3 && n <= 12) {
        TxtFinalLanes->setText(QString::number(n));
    } else {
        MsgBox(S(kFinalLanes), vb::Information, S(kReminder));
        TxtFinalLanes->setText(QString::number(ms().LaneCount));
    }
}

void eventlist::txtfee_LostFocus()
{
    const double v = Val(txtfee->text().trimmed());
    txtfee->setText(QString::number(v, 'f', 2));
    if (v > 99.99) {
        MsgBox(S(kFeeTooHigh), vb::Information, S(kReminder));
        txtfee->clear();
    }
}

void eventlist::txtevnum_LostFocus()
{
    const int wanted = boxValue(txtevnum->text());
    // Find the event's line without loading every line passed on the way.
    int found = -1;
    for (int r = 0; r < TDBGrid1->rowCount(); ++r)
        if (gridEventNumber(r) == wanted && wanted > 0) {
            found = r;
            break;
        }
    if (found >= 0) {
        TDBGrid1->setCurrentCell(found, qMax(0, TDBGrid1->col()));
        m_pastEnd = false;
        grid_RowColChange();
    }
    setActiveCaptions(txtevnum->text());
}

void eventlist::rounds_Click()
{
    const QString code = Combo1[6]->currentText().left(1);
    const bool pf = Val(code) > 3 && Val(code) != 7;
    Combo1[7]->setEnabled(pf);
    CmdAll2->setEnabled(pf);
}

void eventlist::countevents()
{
    qint64 n = 0;
    try {
        n = meetDatabase().scalar(QStringLiteral("SELECT COUNT(DISTINCT eventnum) FROM events")).toLongLong();
    } catch (...) {
    }
    Label12->setText(QStringLiteral("Events in Meet ") + QString::number(n));
}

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
// Option rules and loading an event

void eventlist::highlight(QRadioButton* const* options, int first, int last, int index)
{
    for (int i = first; i <= last; ++i)
        options[i]->setStyleSheet(i == index ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
}

int eventlist::selectedOption(QRadioButton* const* options, int first, int last) const
{
    for (int i = first; i <= last; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

void eventlist::selectOnly(QRadioButton* const* options, int first, int last, int index)
{
    for (int i = first; i <= last; ++i) {
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(i == index);
        options[i]->setAutoExclusive(true);
    }
}

void eventlist::optage_rule(int index)
{
    if (index == 19) {
        TxtLo->setVisible(true);
        TxtHi->setVisible(true);
        Label4->setVisible(true);
        TxtLo->clear();
        TxtHi->clear();
        MsgBox(S(kOtherAge), vb::Information, S(kReminder));
        selectOnly(optage, 1, 19, 19);
    } else {
        TxtLo->setVisible(false);
        TxtHi->setVisible(false);
        Label4->setVisible(false);
    }
    highlight(optage, 1, 19, index);
}

void eventlist::optdist_rule(int index)
{
    txtdist->setVisible(optdist[11]->isChecked());
    highlight(optdist, 1, 11, index);
}

void eventlist::optindiv_rule(int index)
{
    highlight(OptIndiv, 1, 2, index);
    if (optstroke[6]->isChecked()) {
        selectOnly(OptIndiv, 1, 2, 2);
        highlight(OptIndiv, 1, 2, 2);
    }
}

void eventlist::optstroke_rule(int index)
{
    highlight(optstroke, 1, 9, index);
    if (index == 6 && optstroke[6]->isChecked()) {
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
}

void eventlist::getdist(const QString& distance)
{
    for (int i = 1; i <= 10; ++i)
        if (distanceCaption(i) == distance.trimmed()) {
            selectOnly(optdist, 1, 11, i);
            optdist_rule(i);
            txtdist->setVisible(false);
            return;
        }
    selectOnly(optdist, 1, 11, 11);
    optdist_rule(11);
    txtdist->setVisible(true);
    txtdist->setText(distance);
}

void eventlist::getstroke(QString& strokeName)
{
    OptIndiv[2]->setAutoExclusive(false);
    OptIndiv[2]->setChecked(false);
    OptIndiv[2]->setAutoExclusive(true);
    optindiv_rule(1);
    const int relay = strokeName.indexOf(QLatin1String("RELAY"));
    if (relay >= 0) {
        strokeName = strokeName.left(relay).trimmed();
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
    // a platform diving relay is stored in short
    if (strokeName == QLatin1String("PLTFRM DIVING"))
        strokeName = QStringLiteral("PLATFORM DIVING");
    const QString upper = strokeName.toUpper();
    if (upper.contains(QLatin1String("MEDLEY")) && upper.contains(QLatin1String("INDIV")))
        strokeName = QStringLiteral("Indiv. Med.");
    const QString name = strokeName.trimmed().toUpper();
    for (int i = 1; i <= 9; ++i) {
        const QString caption = S(strokeChoice(i).caption).trimmed().toUpper();
        if (name == caption || caption.contains(name)) {
            selectOnly(optstroke, 1, 9, i);
            optstroke_rule(i);
            return;
        }
    }
}

void eventlist::selectAge(const QString& group, const QString& lowText, const QString& highText, bool sub)
{
    auto choose = [&](int i) {
        selectOnly(optage, 1, 19, i);
        if (!sub || i < 17)
            optage_rule(i);
    };
    if (group.isNull()) {
        if (sub)
            selectOnly(optage, 1, 19, 19);
        else
            optage_rule(19);
        return;
    }
    if (group.toUpper() == QLatin1String("SENIOR")) {
        choose(18);
        return;
    }
    if (group.toUpper() == QLatin1String("OPEN")) {
        choose(17);
        return;
    }
    const double lo = Val(lowText);
    const double hi = Val(highText);
    QString caption;
    if (lo == 0 && hi > 0 && hi < 109)
        caption = highText.trimmed() + QStringLiteral("&&UN");
    else if (lo > 0 && lo < 109 && hi == 109)
        caption = lowText.trimmed() + QStringLiteral("&&OV");
    else if (lo > 0 && hi > 0)
        caption = lowText.trimmed() + QLatin1Char('-') + highText.trimmed();
    if (!caption.isEmpty())
        for (int i = 1; i <= 16; ++i)
            if (S(ageChoice(i).caption).trimmed().toUpper() == caption.toUpper()) {
                selectOnly(optage, 1, 19, i);
                optage_rule(i);
                return;
            }
    selectOnly(optage, 1, 19, 19);
    highlight(optage, 1, 19, 19);
    TxtLo->setVisible(true);
    TxtHi->setVisible(true);
    if (lo >= 0 && hi >= 0) {
        TxtLo->setText(lowText.trimmed());
        TxtHi->setText(highText.trimmed());
    }
}

void eventlist::SetEvent()
{
    const int n = SelectedEventNumber.isNull() ? 0 : boxValue(SelectedEventNumber.toString());
    if (n < 1)
        return;
    Recordset rs;
    try {
        if (SelectedSub.trimmed().isEmpty())
            rs = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events WHERE eventnum = ?"), {n});
        else
            rs = meetDatabase().openRecordset(
                QStringLiteral("SELECT * FROM events WHERE eventnum = ? AND COALESCE(Sub, '') = ?"),
                {n, SelectedSub});
    } catch (...) {
        return;
    }
    if (rs.eof())
        return;
    auto f = [&](const char* name) { return rs.field(S(name)); };
    auto t = [&](const char* name) {
        const QVariant v = f(name);
        return v.isNull() ? QString() : v.toString();
    };
    const QString number = QString::number(f("eventnum").toInt());
    txtevnum->setText(number);
    setActiveCaptions(number);
    int i = 0;
    findcombo(t("eventsex"), 0, i);
    if (SelectedSub.trimmed().isEmpty()) {
        const QVariant g = f("AgeGroup");
        selectAge(g.isNull() ? QString() : g.toString(), t("Low"), t("High"), false);
    } else {
        const QVariant g = f("subagegroup");
        selectAge(g.isNull() ? QString() : g.toString(), t("subLow"), t("subhigh"), true);
    }
    getdist(f("eventdist").isNull() ? QString() : QString::number(f("eventdist").toInt()));
    QString stroke = t("strokename");
    getstroke(stroke);
    const QVariant desc = f("DESC");
    if (desc.isNull()) {
        Combo1[6]->setCurrentIndex(0);
    } else {
        const int d = boxValue(desc.toString());
        Combo1[6]->setCurrentIndex(d >= 1 && d <= 7 ? d - 1 : -1);
    }
    const QVariant lanes = f("lanes");
    const QString laneText = lanes.isNull() ? QString() : lanes.toString();
    const QString laneCount = QString::number(ms().LaneCount);
    if (laneText.contains(QLatin1Char('/'))) {
        TxtPrelimLanes->setText(laneText.section(QLatin1Char('/'), 0, 0));
        TxtFinalLanes->setText(laneText.section(QLatin1Char('/'), 1));
    } else {
        TxtPrelimLanes->setText(laneCount);
        TxtFinalLanes->setText(lanes.isNull() ? laneCount : laneText);
    }
    if (TxtPrelimLanes->text().trimmed().isEmpty())
        TxtPrelimLanes->setText(laneCount);
    if (TxtFinalLanes->text().trimmed().isEmpty())
        TxtFinalLanes->setText(laneCount);
    txtfee->setText(t("fee"));
    const QString prelims = t("prelims");
    if (prelims.startsWith(QLatin1Char('S')))
        Combo1[7]->setCurrentIndex(0);
    else if (prelims.startsWith(QLatin1Char('F')))
        Combo1[7]->setCurrentIndex(1);
    const double dv = Val(t("DESC"));
    Combo1[7]->setEnabled(dv > 3 && dv != 7);
    CmdAll2->setEnabled(dv > 3 && dv != 7);
    const QString finals = t("finals");
    if (!t("rounds").contains(QLatin1Char('/')))
        Combo1[8]->setCurrentIndex(finals.startsWith(QLatin1Char('S')) ? 0 : 1);
    else
        Combo1[8]->setCurrentIndex(finals.startsWith(QLatin1Char('F')) ? 1 : 0);
    const QString type = t("Type").left(4);
    for (int k = 0; k < Combo1[1]->count(); ++k)
        if (!type.isEmpty() && Combo1[1]->itemText(k).left(4) == type) {
            Combo1[1]->setCurrentIndex(k);
            break;
        }
    ChkScore->setChecked(t("Score") == QLatin1String("YES"));
    TxtNumSplits->clear();
    TxtMintoSplit->clear();
    const QString split = t("splitevent");
    if (split.contains(QLatin1Char('/'))) {
        const int ns = RoundHalfEven(Val(split.section(QLatin1Char('/'), 0, 0)));
        const int mn = RoundHalfEven(Val(split.section(QLatin1Char('/'), 1)));
        if (ns > 1 && mn > 0) {
            TxtNumSplits->setText(QString::number(ns));
            TxtMintoSplit->setText(QString::number(mn));
        }
    }
    selectOnly(OptIndiv, 1, 2, 1);
    optindiv_rule(1);
    if (t("IR") == QLatin1String("R")) {
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
}

// ---------------------------------------------------------------------------------------------
// The commit

void eventlist::CmdAdd2()
{
    if (AddChangeBusy)
        return;
    AddChangeBusy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{AddChangeBusy};
    MeetState& s = ms();
    const int genderPosition = Combo1[0]->currentIndex();
    const QString reminder = S(kReminder);

    // 3. the number
    const QString numberText = txtevnum->text().trimmed();
    const double value = Val(numberText);
    if (value > MaxEventNumber && value < 1e9) {
        MsgBox(S(kNumberTooLarge), vb::Information, reminder);
        return;
    }
    const int E = value >= 1 && value <= MaxEventNumber ? static_cast<int>(value) : 0;
    if (E < 1 || !eventNumberFits(E)) {
        MsgBox(S(kBadNumber), vb::Information, reminder);
        return;
    }
    Database& db = meetDatabase();
    // 4. add or change
    const int R = db.scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = ?"), {E}).toInt();
    const bool change = R >= 1;
    const bool restricted = R > 1;
    if (restricted)
        MsgBox(S(kMultiNotice), vb::Information, reminder);
    if (change && ConfirmedEdits < 2) {
        if (s.NoviceUser) {
            const QString q =
                QStringLiteral("Ready to make these changes to event # %1?\r\r"
                               "If you intended to add a new event, specify the new event number first."
                               "\r\r    MAKE THIS CHANGE?")
                    .arg(E);
            if (MsgBox(q, vb::YesNo + vb::Question + vb::DefaultButton2, S(kEditTitle)) != vb::Yes)
                return;
        }
        ++ConfirmedEdits;
    }
    // 5. stroke
    int strokeOption = selectedOption(optstroke, 1, 9);
    if (strokeOption == 0) {
        MsgBox(S(kPickStroke), vb::Critical, reminder);
        return;
    }
    if (OptIndiv[1]->isChecked() && strokeOption == 6) {
        MsgBox(S(kMedleyNotice), vb::Information, reminder);
        selectOnly(OptIndiv, 1, 2, 2);
        optindiv_rule(2);
    }
    const bool individual = OptIndiv[1]->isChecked();
    const StrokeChoice& sc = strokeChoice(strokeOption);
    const QString strokeName = S(individual ? sc.name : sc.relayName).left(20);
    const QString shortStroke = S(individual ? sc.shortStroke : sc.relayShort);
    const QString strokeCode = S(individual ? sc.code : sc.relayCode);
    const QString strokeBW = S(individual ? sc.codeBW : sc.relayCodeBW);
    const QString ir = individual ? QStringLiteral("I") : QStringLiteral("R");
    // 6. age group
    QString group, low, high;
    const int ageOption = selectedOption(optage, 1, 18);
    bool hasAge = false;
    if (s.MastersMeet) {
        group = QStringLiteral("OPEN");
        low = QStringLiteral("0");
        high = QStringLiteral("109");
        hasAge = true;
    } else if (ageOption > 0) {
        group = S(ageChoice(ageOption).group);
        low = S(ageChoice(ageOption).low);
        high = S(ageChoice(ageOption).high);
        hasAge = true;
    } else {
        hasAge = otherAgeGroup(TxtLo->text(), TxtHi->text(), group, low, high);
    }
    if (!hasAge) {
        MsgBox(S(kPickAge), vb::Critical, reminder);
        return;
    }
    // 7. distance
    const int distOption = selectedOption(optdist, 1, 10);
    QString distance = distOption > 0 ? distanceCaption(distOption) : txtdist->text().trimmed();
    if (Val(distance) <= 0) {
        MsgBox(S(kBadDistance), vb::Critical, reminder);
        return;
    }
    distance = distance.toUpper();
    const int dist = boxValue(distance);

    const QString sex = Combo1[0]->currentText();
    const QString sx = sexCodeOfEventSex(sex);
    const int ns = boxValue(TxtNumSplits->text());
    const int mn = boxValue(TxtMintoSplit->text());
    const QString split = ns >= 2 && ns <= 4 && mn >= 5 ? TxtNumSplits->text().trimmed() + QLatin1Char('/') +
                                                              TxtMintoSplit->text().trimmed()
                                                        : QStringLiteral(" ");
    if (txtfee->text().trimmed().isEmpty())
        txtfee->setText(QStringLiteral(" "));
    const QString fee = txtfee->text();
    const QString type = beforeLastWord(Combo1[1]->currentText());
    const QString score = ChkScore->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");

    // rounds, lanes and seed orders from the rounds box (MIXED swims once)
    auto roundsAndLanes = [&](QString& desc, QString& rounds, QString& lanes) {
        desc = Combo1[6]->currentText().left(1);
        if (desc.isEmpty())
            desc = QStringLiteral(" ");
        if (isTimedFinalCode(desc)) {
            rounds = QStringLiteral("F");
            lanes = TxtFinalLanes->text().trimmed();
        } else {
            rounds = QStringLiteral("P/F");
            lanes = TxtPrelimLanes->text().trimmed() + QLatin1Char('/') + TxtFinalLanes->text().trimmed();
            if (sex == QLatin1String("MIXED")) {
                rounds = QStringLiteral("F");
                lanes = TxtFinalLanes->text().trimmed();
                Combo1[6]->setCurrentIndex(0);
                rounds_Click();
                desc = QStringLiteral("1");
                MsgBox(S(kMixedNotice), vb::OKOnly, reminder);
            }
        }
    };
    auto seedOrders = [&](const QString& desc, QString& prelims, QString& finals) {
        finals = lastWord(Combo1[8]->currentText());
        prelims = isTimedFinalCode(desc) ? QStringLiteral("-") : lastWord(Combo1[7]->currentText());
    };

    try {
        if (change) {
            const QString sub = boxValue(SelectedEventNumber.toString()) == E ? SelectedSub : QString();
            const QVariant rowid = db.scalar(QStringLiteral("SELECT rowid FROM events WHERE eventnum = ? AND "
                                                            "COALESCE(Sub, '') = ? ORDER BY rowid LIMIT 1"),
                                             {E, sub});
            if (rowid.isNull()) {
                MsgBox(QString::fromLatin1(kRowNotFound).arg(E).arg(sub), vb::Exclamation, reminder);
                return;
            }
            if (boxValue(TxtPrelimLanes->text()) == 0)
                TxtPrelimLanes->setText(QString::number(s.LaneCount));
            if (boxValue(TxtFinalLanes->text()) == 0)
                TxtFinalLanes->setText(QString::number(s.LaneCount));
            QString desc, rounds, lanes, prelims, finals;
            roundsAndLanes(desc, rounds, lanes);
            seedOrders(desc, prelims, finals);
            Transaction t(db);
            if (!restricted)
                db.execute(
                    QStringLiteral(
                        "UPDATE events SET eventnum = ?, eventsex = ?, sx = ?, Course = ?, AgeGroup = ?, "
                        "Low = ?, High = ?, MultiAge = 'NO', Type = ? WHERE rowid = ?"),
                    {E, sex, sx, MeetCourseLetter, group, low, high, type, rowid});
            db.execute(
                QStringLiteral(
                    "UPDATE events SET rounds = ?, lanes = ?, DESC = ?, splitevent = ?, fee = ?, Type = ?, "
                    "prelims = ?, finals = ?, Score = ?, haschanged = -1 WHERE rowid = ?"),
                {rounds, lanes, desc, split, fee, type, prelims, finals, score, rowid});
            db.execute(
                QStringLiteral("UPDATE events SET strokecodeBW = ?, eventdist = ?, strokename = ?, IR = ?, "
                               "strokecode = ?, ShortStroke = ? WHERE eventnum = ?"),
                {strokeBW, dist, strokeName, ir, strokeCode, shortStroke, E});
            t.commit();
        } else {
            QString desc, rounds, lanes, prelims, finals;
            roundsAndLanes(desc, rounds, lanes);
            seedOrders(desc, prelims, finals);
            WithNewDbid(QStringLiteral("events"), [&](qint32 id) {
                db.execute(QStringLiteral("INSERT INTO events (eventnum, eventsex, sx, Course, strokecodeBW, "
                                          "AgeGroup, eventdist, "
                                          "strokename, fee, IR, strokecode, ShortStroke, DESC, Low, High, "
                                          "rounds, lanes, Type, prelims, "
                                          "finals, Score, MultiAge, splitevent, dbid, haschanged) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, 'NO', ?, ?, -1)"),
                           {E,     sex,  sx,         MeetCourseLetter, strokeBW, group, dist, strokeName,
                            fee,   ir,   strokeCode, shortStroke,      desc,     low,   high, rounds,
                            lanes, type, prelims,    finals,           score,    split, id});
                AddStandardRowsForNewEvent(E);
            });
        }
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Event %1 could not be saved: %2").arg(E).arg(QString::fromUtf8(e.what())),
               vb::Exclamation, reminder);
        return;
    }
    // 11. refresh
    SetGrid();
    countevents();
    // 12. advance
    const bool nextExists =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = ?"), {E + 1}).toInt() > 0;
    const QString next = QString::number(E + 1);
    // The grid follows the editor here; its moves do not load other events into it.
    const bool wasRebuilding = m_rebuilding;
    m_rebuilding = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_rebuilding, wasRebuilding};
    if (chkAlternateGender->isChecked() && !nextExists) {
        PositionGrid(QStringLiteral("+"));
        SelectedEventNumber = E;
        SelectedSub.clear();
        SetEvent();
        static const int swap[] = {1, 0, 3, 2};
        if (genderPosition >= 0 && genderPosition <= 3)
            Combo1[0]->setCurrentIndex(swap[genderPosition]);
        txtevnum->setText(next);
        setActiveCaptions(txtevnum->text());
        PositionGrid(QStringLiteral("+"));
    } else if (chkAlternateGender->isChecked()) {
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
    try {
        setgrid2();
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The events could not be read: %1").arg(QString::fromUtf8(e.what())),
               vb::Exclamation);
    }
}

void eventlist::SORT()
{
    static const char* const kAsc[] = {
        "   eventnum,sub ",
        " sub ,eventnum ",
        " eventsex ,sub,val(high),val(low) ",
        " val(high) ,val(low),sub ",
        " val(format(subagegroup)) ",
        " val(eventdist) ,sub,val(high) ,val(low) ",
        " shortstroke ,sub,val(high) ,val(low) ",
        " rounds ,sub,val(high) ,val(low) ",
        " val(lanes) ,sub,val(high) ,val(low) ",
        " ir ,sub,val(high) ,val(low) ",
        " val(fee) ,sub,val(high) ,val(low) ",
        " events. desc,sub,val(high) ,val(low) ",
        " prelims ,sub,val(high) ,val(low) ",
        " finals ,sub,val(high) ,val(low) ",
        " type ,sub,val(high) ,val(low) ",
        " score ,sub,val(high) ,val(low) ",
        " multiage ,sub,val(high) ,val(low) ",
        " format(alternatingevents)  ",
    };
    static const char* const kDesc[] = {
        "   eventnum desc ,sub ",
        " sub desc,eventnum ",
        "eventsex desc,sub,val(high),val(low) ",
        " val(high) desc,val(low),sub ",
        " val(format(subagegroup)) desc ",
        " val(eventdist) desc,sub,val(high) ,val(low) ",
        " shortstroke desc,sub,val(high) ,val(low) ",
        " rounds desc,sub,val(high) ,val(low) ",
        " val(lanes) desc,sub,val(high) ,val(low) ",
        " ir desc,sub,val(high) ,val(low) ",
        " val(fee) desc,sub,val(high) ,val(low) ",
        " events.desc desc,sub,val(high) ,val(low) ",
        " prelims desc,sub,val(high) ,val(low) ",
        " finals desc,sub,val(high) ,val(low) ",
        " type desc,sub,val(high) ,val(low) ",
        " score desc,sub,val(high) ,val(low) ",
        " multiage desc,sub,val(high) ,val(low) ",
        " format(alternatingevents)  desc ",
    };
    SortOrder = QStringLiteral(" eventnum,sub ");
    if (SortColumn >= 0 && SortColumn <= 17)
        SortOrder = S(SortToggle == 0 ? kAsc[SortColumn] : kDesc[SortColumn]);
    // the database's own forms: format(x) is the field as text, and the field named DESC is quoted
    SortOrder.replace(QLatin1String("format(subagegroup)"), QLatin1String("COALESCE(subagegroup, '')"));
    SortOrder.replace(QLatin1String("format(alternatingevents)"),
                      QLatin1String("COALESCE(alternatingevents, '')"));
    SortOrder.replace(QLatin1String("events. desc,"), QLatin1String("events.\"desc\","));
    SortOrder.replace(QLatin1String("events.desc desc"), QLatin1String("events.\"desc\" desc"));
}

namespace
{
const struct {
    const char* caption;
    const char* field;
    int width;
    bool centred;
} kColumns[19] = {
    {"EV#", "eventnum", 400, true},
    {"Sub", "Sub", 400, false},
    {"Gender", "eventsex", 900, false},
    {"Agegroup", "AgeGroup", 800, true},
    {"Sub Age", "subagegroup", 800, true},
    {"Dist", "eventdist", 500, true},
    {"Stroke", "ShortStroke", 1200, false},
    {"Rounds", "rounds", 700, true},
    {"Lanes", "lanes", 600, true},
    {"I/R", "IR", 400, true},
    {"Fee", "fee", 500, true},
    {"DESCRIPTION", "DESC", 1200, true},
    {"Prelims", "prelims", 700, true},
    {"Finals", "finals", 700, true},
    {"Type", "Type", 1300, true},
    {"Score", "Score", 600, true},
    {"Multi-Age", "MultiAge", 800, true},
    {"ALT.HTS", "alternatingevents", 700, true},
    {"SPLIT", "splitevent", 700, true},
};
} // namespace

void eventlist::setgrid2()
{
    SORT();
    m_rebuilding = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_rebuilding};
    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT * FROM events   ORDER BY ") + SortOrder);
    m_grid.clear();
    const int n = rs.recordCount();
    if (n == 0) {
        m_grid.redim(1, 1, 0, 18);
        TxtPrelimLanes->setText(QString::number(ms().LaneCount));
        TxtFinalLanes->setText(QString::number(ms().LaneCount));
    } else {
        m_grid.redim(1, n, 0, 18);
        int line = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++line)
            for (int c = 0; c < 19; ++c)
                m_grid.setValue(line, c, rs.field(S(kColumns[c].field)));
    }
    std::vector<GridColumn> columns;
    for (int c = 0; c < 19; ++c) {
        GridColumn col(S(kColumns[c].caption), kColumns[c].width,
                       kColumns[c].centred ? Qt::AlignCenter : Qt::AlignLeft);
        col.withReadOnly(c != 17);
        columns.push_back(col);
    }
    TDBGrid1->setColumns(columns);
    TDBGrid1->rebind();
    m_pastEnd = false;
}

void eventlist::PositionGrid(const QString&)
{
    QCoreApplication::processEvents();
    if (m_pastEnd)
        return;
    const int r = TDBGrid1->row();
    if (r + 1 < TDBGrid1->rowCount()) {
        TDBGrid1->setCurrentCell(r + 1, qMax(0, TDBGrid1->col()));
    } else {
        m_pastEnd = true;
        const bool was = m_rebuilding;
        m_rebuilding = true;
        TDBGrid1->setCurrentIndex(QModelIndex());
        m_rebuilding = was;
    }
}

int eventlist::gridEventNumber(int row) const
{
    return boxValue(TDBGrid1->text(row, 0));
}

QString eventlist::gridSub(int row) const
{
    return TDBGrid1->text(row, 1);
}

void eventlist::grid_RowColChange()
{
    if (m_rebuilding)
        return;
    const int r = TDBGrid1->row();
    if (r < 0)
        return;
    m_pastEnd = false;
    SelectedEventNumber = gridEventNumber(r);
    SelectedSub = gridSub(r);
    SetEvent();
}

void eventlist::grid_HeadClick(int col)
{
    SortColumn = static_cast<qint16>(col);
    SortToggle = static_cast<qint16>(1 - SortToggle);
    SetGrid();
}

void eventlist::grid_BeforeColUpdate(int, int, const QVariant& oldValue)
{
    m_previousCell = oldValue.isNull() ? QString() : oldValue.toString();
}

void eventlist::grid_KeyPress(int& keyAscii)
{
    if (keyAscii == 13 || keyAscii == 27 || keyAscii == 9 || keyAscii == 0)
        return;
    if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != 8)
        keyAscii = 0;
}

void eventlist::setAlternating(int eventNumber, const QString& sub, const QString& value)
{
    meetDatabase().execute(
        QStringLiteral("UPDATE events SET alternatingevents = ? WHERE rowid = (SELECT rowid FROM events "
                       "WHERE eventnum = ? AND COALESCE(Sub, '') = ? ORDER BY rowid LIMIT 1)"),
        {value, eventNumber, sub});
}

void eventlist::grid_AfterColUpdate(int row, int col)
{
    if (col != 17)
        return;
    const int typed = boxValue(TDBGrid1->text(row, 17));
    const int self = gridEventNumber(row);
    const QString selfSub = gridSub(row);
    auto mainRow = [this](int r) {
        const QString s = gridSub(r);
        return s.isEmpty() || s == QLatin1String("A");
    };
    try {
        Transaction t(meetDatabase());
        if (self == typed) {
            setAlternating(self, selfSub, QString());
        } else if (typed != 0 || self < 1) {
            bool partnerDone = false;
            bool selfDone = false;
            for (int r = 0; r < TDBGrid1->rowCount(); ++r) {
                if (gridEventNumber(r) == typed && mainRow(r) && !partnerDone) {
                    setAlternating(typed, gridSub(r), QString::number(self));
                    partnerDone = true;
                }
                if (!selfDone && gridEventNumber(r) == self && mainRow(r)) {
                    setAlternating(self, gridSub(r), QString::number(typed));
                    selfDone = true;
                }
            }
            if (!selfDone) // the edited line is a sub age group: pair the event's main row
                setAlternating(self, QStringLiteral("A"), QString::number(typed));
        } else {
            if (!m_previousCell.trimmed().isEmpty()) {
                const int old = boxValue(m_previousCell);
                for (int r = 0; r < TDBGrid1->rowCount(); ++r)
                    if (gridEventNumber(r) == old && mainRow(r)) {
                        setAlternating(old, gridSub(r), QString());
                        break;
                    }
            }
            for (int r = 0; r < TDBGrid1->rowCount(); ++r)
                if (gridEventNumber(r) == self && mainRow(r)) {
                    setAlternating(self, gridSub(r), QString());
                    break;
                }
        }
        t.commit();
    } catch (const std::exception& e) {
        MsgBox(
            QStringLiteral("The alternating events could not be saved: %1").arg(QString::fromUtf8(e.what())),
            vb::Exclamation);
    }
    // the grid is rebuilt once the edit has finished
    QTimer::singleShot(0, this, [this, self] {
        SetGrid();
        int r = 0;
        while (r < TDBGrid1->rowCount() && gridEventNumber(r) < self + 3)
            ++r;
        if (r < TDBGrid1->rowCount())
            TDBGrid1->setCurrentCell(r, 0);
    });
}

void eventlist::Label20_Click()
{
    MsgBox(QStringLiteral(
        "In order to have a pair of events alternate their heats (often done in a 1500m for example) simply "
        "move to "
        "the ALT HEATS column, click on the first of the two events and enter the number of the second "
        "event.\r\r"
        "For example, if you want alternate the heats for events 5 and 7, move to event 5 and enter a 7 in "
        "the ALT "
        "HEATS column. This will then put a 5 in the row for event 7 and the heats for these events will be "
        "alternated when printing heat sheets.\r\r\rWhen Entering the Results during the meet, these events "
        "will "
        "still show as two separate events so either process one event (perhaps races 3,5,7 if using "
        "electronic "
        "timing) and then process the other (perhaps races 2,4,6...) or move  back and forth between the two "
        "events "
        "(NEXT or PREVIOUS buttons) until all results are entered."));
}

// ---------------------------------------------------------------------------------------------
// Settings for all events

bool eventlist::confirmAll(const QString& text)
{
    return MsgBox(text, vb::YesNo + vb::Question + vb::DefaultButton2, S(kAllTitle)) == vb::Yes;
}

static QString allQuestion(const QString& item, const QString& ending)
{
    return QStringLiteral("Change all events to: \r\r        ") + item.trimmed() + ending + S(kAllTail);
}

void eventlist::CmdAll1_MouseDown()
{
    if (!confirmAll(allQuestion(Combo1[6]->currentText(), QStringLiteral("?"))))
        return;
    if (boxValue(TxtPrelimLanes->text()) == 0 || boxValue(TxtFinalLanes->text()) == 0) {
        MsgBox(S(kAllLanes1), vb::Information, S(kReminder));
        return;
    }
    const QString code = Combo1[6]->currentText().left(1);
    const bool tf = isTimedFinalCode(code);
    try {
        if (tf)
            meetDatabase().execute(
                QStringLiteral("UPDATE events SET DESC = ?, prelims = '-', lanes = ?, rounds = 'F'"),
                {code, TxtFinalLanes->text()});
        else
            meetDatabase().execute(
                QStringLiteral("UPDATE events SET DESC = ?, prelims = 'S->F', lanes = ?, rounds = 'P/F'"),
                {code, TxtPrelimLanes->text() + QLatin1Char('/') + TxtFinalLanes->text()});
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vb::Exclamation);
    }
    Combo1[7]->setEnabled(!tf);
    CmdAll2->setEnabled(!tf);
    SetGrid();
}

void eventlist::CmdAll2_MouseDown()
{
    if (!confirmAll(allQuestion(Combo1[7]->currentText(), QStringLiteral(" for PRELIMS?"))))
        return;
    meetDatabase().execute(QStringLiteral("UPDATE events SET prelims = ?"),
                           {lastWord(Combo1[7]->currentText())});
    SetGrid();
}

void eventlist::CmdAll3_MouseDown()
{
    if (!confirmAll(allQuestion(Combo1[1]->currentText(), QStringLiteral("?"))))
        return;
    meetDatabase().execute(QStringLiteral("UPDATE events SET Type = ?"),
                           {beforeLastWord(Combo1[1]->currentText())});
    SetGrid();
}

void eventlist::CmdAll4_Click()
{
    if (!confirmAll(allQuestion(Combo1[8]->currentText(), QStringLiteral(" for Finals?"))))
        return;
    meetDatabase().execute(QStringLiteral("UPDATE events SET finals = ?"),
                           {lastWord(Combo1[8]->currentText())});
    rounds_Click();
    SetGrid();
}

void eventlist::CmdAll5_Click()
{
    if (boxValue(TxtPrelimLanes->text()) == 0 || boxValue(TxtFinalLanes->text()) == 0) {
        MsgBox(S(kAllLanes5), vb::Information, S(kReminder));
        return;
    }
    const QString q = QStringLiteral("Change all events to: \r\r        PRELIMS LANES (if held): ") +
                      TxtPrelimLanes->text() + QStringLiteral("  FINALS LANES: ") + TxtFinalLanes->text() +
                      QStringLiteral("?") + S(kAllTail);
    if (!confirmAll(q))
        return;
    const QString p = TxtPrelimLanes->text().trimmed();
    const QString f = TxtFinalLanes->text().trimmed();
    meetDatabase().execute(
        QStringLiteral("UPDATE events SET lanes = CASE WHEN rounds = 'F' THEN ? ELSE ? END"),
        {f, p + QLatin1Char('/') + f});
    SetGrid();
}

void eventlist::Command1_Click()
{
    const QString q = (ChkScore->isChecked() ? QStringLiteral("Change all events to BE SCORED?")
                                             : QStringLiteral("Change all events to NOT SCORED?")) +
                      QStringLiteral("\r\rThis will save your having to change each event individually.\r\r"
                                     "   ARE YOU SURE YOU WISH TO MAKE THIS CHANGE?");
    if (!confirmAll(q))
        return;
    meetDatabase().execute(QStringLiteral("UPDATE events SET Score = ?"),
                           {ChkScore->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO")});
    SetGrid();
}

void eventlist::Command3_Click()
{
    const QString fee = QString::number(Val(txtfee->text().trimmed()), 'f', 2);
    const QString q =
        QStringLiteral("It can save time to set the FEE for all events to be the same if fees were not "
                       "correctly entered originally or if most are the same and a few need to be "
                       "changed manually.\r\r   CHANGE ENTRY FEE FOR ALL EVENTS TO: $") +
        fee + QStringLiteral("?");
    if (!confirmAll(q))
        return;
    meetDatabase().execute(QStringLiteral("UPDATE events SET fee = ?, haschanged = -1"), {fee});
    SetGrid();
}

void eventlist::Command4_Click()
{
    const int n = boxValue(TxtNumSplits->text());
    const int m = boxValue(TxtMintoSplit->text());
    if (!((n >= 2 && n <= 4 && m >= 5) || (n == 0 && m == 0))) {
        MsgBox(S(kSplitInvalid));
        return;
    }
    const QString q =
        QStringLiteral("Set ALL TIMED FINAL and NON multi events to: \r\rNumber of splits in each event: ") +
        TxtNumSplits->text() + QStringLiteral("\rMinimum number in event in order to split: ") +
        TxtMintoSplit->text() + QStringLiteral("\r\r     Change ALL event to these specifications now?");
    if (MsgBox(q, vb::YesNo, S(kAllTitle)) != vb::Yes)
        return;
    applySplitToAll(TxtNumSplits->text(), TxtMintoSplit->text());
    SetGrid();
}

void eventlist::Command5_Click()
{
    Frame2->setVisible(true);
    Frame1->setVisible(false);
}

void eventlist::CmdOK6_Click()
{
    Frame1->setVisible(true);
    Frame2->setVisible(false);
    QString value = OptSplit[1]->isChecked() ? QStringLiteral("M") : QStringLiteral("S");
    if (ChkExclude->isChecked())
        value += QLatin1Char('X');
    try {
        storeSplitData(value);
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vb::Exclamation);
    }
}

// ---------------------------------------------------------------------------------------------
// Actions

bool eventlist::anyEvents()
{
    qint16 count = 0;
    CountEventNumbers(count);
    return count > 0;
}

void eventlist::cmdDelete_Click()
{
    const int n = boxValue(txtevnum->text());
    if (!anyEvents()) {
        MsgBox(S(kEnterFirst), vb::Critical, S(kReminder));
        return;
    }
    Database& db = meetDatabase();
    if (entryCount(n) > 0 &&
        MsgBox(QStringLiteral(
                   "There are already entries in this event.\r\rThese entries will all be lost by deleting "
                   "this event.\r\r\r    DO YOU WISH TO CONTINUE?"),
               vb::YesNo + vb::Critical + vb::DefaultButton2, QStringLiteral("WARNING")) != vb::Yes)
        return;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE eventnum = ?"), {n}).toInt() >= 2) {
        MsgBox(QStringLiteral("Remove SUB event of a Multievent Event using the MULTIAGE CHOICE"),
               vb::Information, S(kReminder));
        return;
    }
    const QString num = QString::number(n);
    const int style = vb::YesNo + vb::Exclamation + vb::DefaultButton2;
    if (MsgBox(QStringLiteral("Remove Event #") + num +
                   QStringLiteral(
                       " from the event list?\r\rALL messages, cuts, time standards, records, meet entries "
                       "and sequence members using this event also?\r\r IF THIS IS A MULTI-AGE EVENT THEN "
                       "ALL SUB EVENTS WILL BE DELETED!\r\r  Continue with deletion?"),
               style, QStringLiteral("Warning")) != vb::Yes)
        return;
    if (MsgBox(QStringLiteral("Remove Event #") + num +
                   QStringLiteral(
                       " from the event list?\r\r\rAre you ABSOLUTELY SURE you wish to remove all data "
                       "associated with this event?\r\r IF THIS IS A MULTI-AGE EVENT THEN ALL SUB EVENTS "
                       "WILL BE DELETED!\r\r  Continue with deletion?"),
               style, QStringLiteral("Warning")) == vb::Yes) {
        try {
            qint16 e = static_cast<qint16>(n);
            DeleteEvent(e);
        } catch (const std::exception& ex) {
            MsgBox(
                QStringLiteral("Event %1 could not be deleted: %2").arg(n).arg(QString::fromUtf8(ex.what())),
                vb::Exclamation, S(kReminder));
        }
        countevents();
    }
    update();
    SetGrid();
    PositionGrid(QStringLiteral("-"));
}

void eventlist::CmdMulti_Click()
{
    int n = SelectedEventNumber.isNull() ? 0 : boxValue(SelectedEventNumber.toString());
    if (n == 0)
        n = boxValue(txtevnum->text());
    // The question names the event that the window then opens: the one in the number box.
    const int m = boxValue(txtevnum->text());
    if (n > 0 && MsgBox(QStringLiteral(
                            "To create or edit a Multi Age event, first create an event on the master list.\r"
                            "Then click on that event and click on Create or Edit Multi Age Event.\r"
                            "You will then be modifying this event into a Multi Age event.\r\r"
                            "Ready to enter or edit event ") +
                            QString::number(m) + QStringLiteral(" as a Multi Age Event?"),
                        vb::YesNo, S(kReminder)) != vb::Yes)
        return;
    if (meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt() == 0) {
        MsgBox(S(kNoEventsYet), vb::Critical, S(kEnterEvents));
        return;
    }
    if (eventExists(m))
        OpenMultiEventFor(static_cast<qint16>(m));
    SetGrid();
    PositionGrid(QStringLiteral("+"));
    SetGrid();
    PositionGrid(QStringLiteral("+"));
    activateWindow();
}

void eventlist::CmdReNumber_Click()
{
    Database& db = meetDatabase();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt() == 0) {
        MsgBox(QStringLiteral("Some events must be present first."), vb::Information, S(kReminder));
        return;
    }
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt() > 0 &&
        MsgBox(QStringLiteral(
                   "You already have entries in your meet so renumbering events will change all the\r"
                   "affected events in which athletes have been entered.\r\r"
                   "All RECORDS, CUTS, TIME STANDARDS, and EVENT MESSAGES will also be renumbered.\r\r\r"
                   "   Ready to proceed?"),
               vb::YesNo + vb::DefaultButton2, QStringLiteral("Ready?")) != vb::Yes)
        return;
    form<FrmReNumberEvents>()->run();
    SetGrid();
}

void eventlist::CmdSequences_Click()
{
    if (!anyEvents()) {
        MsgBox(S(kEnterFirst), vb::Critical, S(kReminder));
        return;
    }
    OpenSetSequences();
}

void eventlist::eventDataEditor(const char* windowName, const QString& caption, const char* refusal)
{
    if (!anyEvents()) {
        MsgBox(S(refusal), vb::Critical, S(kReminder));
        return;
    }
    WindowRegistry::open(S(windowName), caption);
    SetGrid();
}

void eventlist::cmdTerminology_Click()
{
    MsgBox(QStringLiteral("Definitions of terminology used here:\r\rA TIMED FINAL event is one that is swum "
                          "ONCE on ONE round. "
                          "Also called Final only.\r\rA PRELIM/FINAL event has Preliminaries to determine "
                          "the Finalists who then "
                          "swim later for final scores and places. Such an event has TWO ROUNDS.\r\rSEED "
                          "ORDER means that either "
                          "the heats run from fastest to slowest or from slowest to the fastest heat run "
                          "last. Determined by the "
                          "athletes SEED TIMES submitted on their entries.\r\rA MULTI EVENT is a single "
                          "event containing several "
                          "Age Groups that are then separated for scoring and places after the event has "
                          "run.\r\rA MIXED gender "
                          "race alows boys and girls to compete in the same event but their results and team "
                          "scores will be "
                          "separated as if it were two events. ONLY TIMED FINAL events can be MIXED and "
                          "MIXED events cannot be "
                          "Multiage.\r\r   More....."),
           vb::OKOnly, QStringLiteral("Reminders"));
    MsgBox(QStringLiteral("Using sequences allows for setting up an event order ahead of time with several "
                          "parameters that affect "
                          "the printing of the event. A sequence called SAT AM, for example, might contain "
                          "only the events for "
                          "that part of the meet.\r\rTo add a new event enter the NUMBER into the EVENT box "
                          "and make selections "
                          "for that, event then click ADD/CHANGE.\r\rThe ALT.HTS column is to specify the "
                          "events in which heats "
                          "are to be alternated. For example, enter 25 in the row for event 26 and those two "
                          "events will have "
                          "their heats alternating on the heat sheet.\r\rA SPLIT event (Timed Final Only) "
                          "will have a set of "
                          "results, scores and awards for each segment of a split event. For example if you "
                          "setup for 3 splits "
                          "if the event has at least 30 athletes, then the results will show the first group "
                          "of 10 (1-10) then "
                          "second group of 10 (1-10) etc. Each event may be set up with different such "
                          "parameters and they may "
                          "be changed without having to re-seed."),
           vb::OKOnly, QStringLiteral("Reminders"));
}

void eventlist::cmdexport_Click()
{
    if (meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt() == 0) {
        MsgBox(S(kNoEventsYet), vb::Critical, S(kEnterEvents));
        return;
    }
    const QString proposed = structureFileProposedName();
    if (MsgBox(QStringLiteral("Ready to export your event list?"), vb::YesNo + vb::Question,
               QStringLiteral("Ready?")) != vb::Yes)
        return;
    const QString chosen =
        prompts().saveFileName(QString(), proposed, QStringLiteral("Meet Structure Files (*.ev3)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString path = info.dir().filePath((dot >= 0 ? name.left(dot) : name) + QStringLiteral(".ev3"));
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path)) {
        if (MsgBox(QStringLiteral("File ") + shown +
                       QStringLiteral(" already exists!\r\rOK to erase existing file?"),
                   vb::YesNo + vb::Critical, QStringLiteral("Erase?")) != vb::Yes) {
            MsgBox(QStringLiteral("File ") + shown +
                   QStringLiteral(" already exists, choose another location."));
            return;
        }
    }
    QStringList lines;
    QString bad;
    try {
        if (!buildStructureLines(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")), lines, bad)) {
            MsgBox(QStringLiteral("The event file cannot be written: the ") + bad +
                       QStringLiteral(" holds a \";\" or a line break, which the file cannot carry.\r\r"
                                      "Change it and export again."),
                   vb::Exclamation, S(kReminder));
            return;
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromUtf8(e.what()), vb::Exclamation);
        return;
    }
    TextFileWriter w(path);
    for (const QString& l : lines)
        w.writeLine(l);
    if (!w.isOpen() || !w.commit()) {
        MsgBox(QStringLiteral("Disk error"));
        return;
    }
    MsgBox(QStringLiteral("Event File, ") + shown +
               QStringLiteral(
                   " has been saved.\r\rThis is the file required by Brellwick if you are preparing to "
                   "publish a meet."),
           vb::Information, S(kReminder));
}

void eventlist::cmdprint_Click()
{
    if (meetDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM events")).toInt() == 0) {
        MsgBox(S(kNoEventsYet), vb::Critical, S(kEnterEvents));
        return;
    }
    printEventListReport(QStringLiteral("zarnevents1"));
    SetGrid();
}

void eventlist::Command2_Click()
{
    if (!ms().SyncOn)
        return;
    MsgBox(QStringLiteral(
               "Ready to Sync your events to Brellwick?\r\rThis will make your meet structure available to "
               "you on Brellwick\rso that you may publish your meet to invited teams.\r\r\r"
               "Sync the meet structure now with the Brellwick sync?"),
           vb::YesNo + vb::Question + vb::DefaultButton2, QStringLiteral("Ready to Sync?"));
}
