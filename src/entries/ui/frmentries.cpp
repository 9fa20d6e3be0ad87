/*
 * Runs the athlete entry screen: one athlete's boxes, a grid of the events offered, and a pick
 * list and searches that lead to other athletes. CurrentAthleteId says who is shown, with 0 for a
 * new athlete; getrec() loads that athlete into the boxes and ends in SetGrid(), which builds the
 * rows for the sex and age shown. Before the screen moves on, saverec() writes the athlete and
 * leaves its verdict in SaveRefused, which the callers test. loadindividuals() refills the pick
 * list and loads its first athlete, so it has to come after the save. NameListBusy and
 * TeamListsBusy mark list changes made by code.
 */
#include "entries/ui/frmentries.h"

#include "common/namesdates.h"
#include "common/ui/formresize.h"
#include "common/ui/storedtext.h"
#include "entries/athletes.h"
#include "entries/ui/frmchteam.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/schema.h"
#include "store/notifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace
{
// What the athlete list shows of a line: the name (20), the age (4), a blank and the longest team
// name the meet stores (20).
constexpr int kPickListShown = 20 + 4 + 1 + 20;

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// The grid's columns 0-14: caption, width in twips, centred, editable, check box.
struct EntryColumn {
    const char* caption;
    int width;
    bool centred;
    bool editable;
    bool checkBox;
};
// The position in this table is the column number used throughout: 9 is the seed, where the cursor
// is placed, and 12 and 13 are heat and lane, which SetGrid() opens for typing when late cells are
// shown. The last line, without caption or width, is column 14, which stays hidden.
const EntryColumn kColumns[] = {
    {"Ev#", 400, true, false, false},      {"SUB", 400, true, false, false},
    {"Sex", 800, true, false, false},      {"Low", 400, true, false, false},
    {"High", 400, true, false, false},     {"Dist", 600, false, false, false},
    {"Stroke", 2200, false, false, false}, {"OVC", 450, true, true, true},
    {"EXH", 450, true, true, true},        {"Seed", 900, false, true, false},
    {"Crse", 900, true, true, false},      {"Ev#", 400, true, false, false},
    {"HT", 400, true, false, false},       {"LN", 400, true, false, false},
    {"", 0, false, false, false},
};

// A column's own background beneath the rows' styles: an entered row shows its style instead. Edits
// and check boxes stay the grid's own.
class ColumnBack final : public QStyledItemDelegate
{
public:
    ColumnBack(QAbstractItemDelegate* base, QObject* parent) : QStyledItemDelegate(parent), m_base(base) {}
    QColor back;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The fill comes before the base paints, so the cell's text lands on top of the colour. A
        // row with a style brings its own background and is left to the base.
        if (!index.data(Qt::BackgroundRole).isValid())
            painter->fillRect(option.rect, back);
        m_base->paint(painter, option, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        // Clicks on the check box cells arrive here. They are handed to the grid's own delegate,
        // as the inherited handling would otherwise take its place.
        return m_base->editorEvent(event, model, option, index);
    }

private:
    // Not owned. It is the grid's general delegate, which has to outlive the column delegates that
    // paint through it.
    QAbstractItemDelegate* m_base;
};
} // namespace

FrmEntries::FrmEntries()
{
    setObjectName(QStringLiteral("FrmEntries"));
    setWindowTitle(S(athletemsg::DesignCaption));
    buildControls();
    TDBGrid1->setMinimumWidth(twipsToPixels(8700));
    // Columns 0 to 13 get a background of their own; column 14 is hidden and needs none. SetGrid()
    // sets the colours later, through m_columnBack.
    for (int c = 0; c < 14; ++c) {
        m_columnBack[c] = new ColumnBack(TDBGrid1->itemDelegate(), TDBGrid1);
        TDBGrid1->setItemDelegateForColumn(c, m_columnBack[c]);
    }
    // The grid gains and loses the focus from and to the screen's other controls; its own editors
    // and the message boxes of its tests are no leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!isVisible())
            return;
        const auto inGrid = [this](const QWidget* w) {
            return w && (w == TDBGrid1 || TDBGrid1->isAncestorOf(w));
        };
        const auto onScreen = [this](const QWidget* w) { return w && w->window() == this; };
        // Going from the time box to the grid calls gridFocus(true). Going from a cell to a
        // message box calls nothing, because the box is a window of its own and fails the onScreen
        // test.
        if (inGrid(now) && !inGrid(old) && onScreen(old))
            gridFocus(true);
        else if (inGrid(old) && !inGrid(now) && onScreen(now))
            gridFocus(false);
    });
    for (QWidget* box :
         {static_cast<QWidget*>(txtevnum), static_cast<QWidget*>(txttime), static_cast<QWidget*>(txtfactor)})
        box->installEventFilter(this);
}

// Defined in this file, where FormResize is a complete type, which the deletion of Resizer needs.
FrmEntries::~FrmEntries() = default;

void FrmEntries::buildControls()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left, 3);
    auto* third = new QVBoxLayout;
    top->addLayout(right, 2);
    top->addLayout(third, 2);

    // The athlete: three fields to a row, so the grid below has the height of the screen.
    auto* person = new QGridLayout;
    left->addLayout(person);
    int place = 0;
    // Lays label and box side by side, three pairs to a row, in the order of the calls. The fifth
    // field, with place 4, lands in row 1: its label in column 2 and its box in column 3.
    const auto addField = [&](const QString& labelName, const QString& caption, QWidget* box) {
        person->addWidget(ctl::label(this, labelName, caption, box), place / 3, (place % 3) * 2);
        person->addWidget(box, place / 3, (place % 3) * 2 + 1);
        ++place;
    };
    const char* names[] = {
        "First Name:", "Last Name:", "Middle Initial:", "Age:", nullptr, "REG (USA/League)  ID:"};
    const int lengths[] = {15, 20, 1, 2, 0, 14};
    // Index 4 is left out, so no box is made for text1[4]. Loops over text1 in this class
    // therefore list their indexes instead of counting through.
    for (int i : {0, 1, 2, 3, 5}) {
        text1[i] = ctl::textBox(this, ctl::arrayName(QStringLiteral("text1"), i));
        text1[i]->setMaxLength(lengths[i]);
        addField(ctl::arrayName(QStringLiteral("Label1"), i), S(names[i]), text1[i]);
    }
    TxTPreferred = ctl::textBox(this, QStringLiteral("TxTPreferred"));
    addField(QStringLiteral("LblPreferred"), QStringLiteral("Preferred Name:"), TxTPreferred);
    TxtGrade = ctl::textBox(this, QStringLiteral("TxtGrade"));
    TxtGrade->setMaxLength(2);
    addField(QStringLiteral("LblGrade"), QStringLiteral("Grade:"), TxtGrade);
    const auto athletes = QStringLiteral("athletes");
    storedText(text1[0], athletes, QStringLiteral("FIRST"));
    storedText(text1[1], athletes, QStringLiteral("LAST"));
    storedText(text1[2], athletes, QStringLiteral("MI"));
    storedText(text1[3], athletes, QStringLiteral("AGE"));
    storedText(text1[5], athletes, QStringLiteral("REG"));
    storedText(TxTPreferred, athletes, QStringLiteral("NICKNAME"));
    storedText(TxtGrade, athletes, QStringLiteral("SCHOOLYR"));
    txtdob = ctl::masked(this, QStringLiteral("txtdob"), QStringLiteral("##/##/####"));
    addField(QStringLiteral("LblDob"), QStringLiteral("Date of Birth:"), txtdob);
    ChkShowDOB = ctl::checkBox(this, QStringLiteral("ChkShowDOB"), QStringLiteral("Show DOB"));
    txtcode = ctl::textBox(this, QStringLiteral("txtcode"));
    addField(QStringLiteral("LblCode"), QStringLiteral("Code #:"), txtcode);

    frmsex =
        ctl::frame(this, QStringLiteral("frmsex"), QString(), QStringLiteral("Type M or F when NAME empty"));
    auto* sexes = new QHBoxLayout(frmsex);
    sexes->addWidget(
        ChkFemale = ctl::checkBox(frmsex, QStringLiteral("ChkFemale"), QStringLiteral("Female (  F  )")));
    sexes->addWidget(ChkMale =
                         ctl::checkBox(frmsex, QStringLiteral("ChkMale"), QStringLiteral("Male (  M  )")));
    sexes->addWidget(lblsex = ctl::label(frmsex, QStringLiteral("lblsex"), QStringLiteral("FEMALE")));
    left->addWidget(frmsex);

    auto* teamRow = new QHBoxLayout;
    comboteam = ctl::comboBox(this, QStringLiteral("comboteam"), true,
                              QStringLiteral("Enter new INITIALS ONLY or Pull Down"));
    // Runs line for line with comboteam: that box shows the initials, this hidden one holds the
    // full lines with the team id. An index chosen in one is used in the other, so the two must be
    // filled and moved together.
    comboteam1 = ctl::comboBox(this, QStringLiteral("comboteam1"));
    teamRow->addWidget(
        ctl::label(this, QStringLiteral("LblTeam"), QStringLiteral("Team Initials"), comboteam));
    teamRow->addWidget(comboteam);
    teamRow->addWidget(comboteam1);
    teamRow->addWidget(ChkUNAT = ctl::checkBox(this, QStringLiteral("ChkUNAT"),
                                               QStringLiteral("UNATTACHED with above TEAM")));
    teamRow->addWidget(cmdchangeteam = ctl::button(this, QStringLiteral("cmdchangeteam"),
                                                   QStringLiteral("&Enter/Edit Team Data")));
    teamRow->addWidget(chkrelay =
                           ctl::checkBox(this, QStringLiteral("chkrelay"), QStringLiteral("Relay   Entry")));
    left->addLayout(teamRow);

    // The entry grid.
    TDBGrid1 = new Grid(this, QStringLiteral("TDBGrid1"));
    left->addWidget(TDBGrid1, 1);
    auto* legend = new QHBoxLayout;
    legend->addWidget(
        ctl::label(this, QStringLiteral("LblCrse"), QStringLiteral("CRSE=Seed Course (Y,S or L)")));
    legend->addWidget(ctl::label(this, QStringLiteral("LblUsa"), QStringLiteral("MUST have USA# to SYNC")));
    // A label the design left with its own name for a caption: it shows nothing.
    legend->addWidget(ctl::label(this, QStringLiteral("Label26"), QString()));
    left->addLayout(legend);

    // Selecting athletes.
    Frame5 =
        ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("----------------------Select Athletes"));
    auto* f5 = new QVBoxLayout(Frame5);
    auto* frame6 = ctl::frame(Frame5, QStringLiteral("Frame6"), QString());
    // Two to a row: a row of three would set the window's width with the desktop's larger fonts.
    auto* f6 = new QGridLayout(frame6);
    const char* sexCaptions[] = {nullptr, "Show Female", "Show Male", "Show BOTH"};
    // Counted down so that "Show BOTH" comes first: 3 goes to row 0, column 0, 2 to row 0, column
    // 1, and 1 to row 1, column 0.
    for (int i : {3, 2, 1}) {
        OptSex[i] = ctl::option(frame6, QStringLiteral("OptSex"), i, S(sexCaptions[i]));
        f6->addWidget(OptSex[i], (3 - i) / 2, (3 - i) % 2);
    }
    OptSex[3]->setChecked(true);
    f5->addWidget(frame6);
    ComboTeams = ctl::comboBox(Frame5, QStringLiteral("ComboTeams"));
    // Its items carry the team's id after blanks (read back from the text): the box is as wide as
    // the longest team name, not as the padded items.
    ComboTeams->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboTeams->setMinimumContentsLength(schemaTextWidth(QStringLiteral("teams"), QStringLiteral("NAMEE")));
    f5->addWidget(
        ctl::label(Frame5, QStringLiteral("LblShowTeam"), QStringLiteral("Show only Team:"), ComboTeams));
    f5->addWidget(ComboTeams);
    auto* frame3 = ctl::frame(Frame5, QStringLiteral("Frame3"), QStringLiteral("Sort By"));
    auto* f3 = new QHBoxLayout(frame3);
    const char* orders[] = {"NAME", "TEAM", "AGE"};
    for (int i = 0; i < 3; ++i)
        f3->addWidget(optsearchorder[i] =
                          ctl::option(frame3, QStringLiteral("optsearchorder"), i, S(orders[i])));
    optsearchorder[0]->setChecked(true);
    f5->addWidget(frame3);
    comboname = ctl::comboBox(Frame5, QStringLiteral("comboname"));
    comboname->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Likewise: the name, age and team of a line, without the id that follows them, where the window
    // has the room (load()); the fixed font sets no minimum of the window's width, as its lines may
    // be cut short.
    comboname->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    comboname->setMinimumContentsLength(kPickListShown);
    comboname->setMinimumWidth(1);
    f5->addWidget(comboname);
    right->addWidget(Frame5);

    // The frame names the key that reaches the box, not the key alone.
    Frame4 = ctl::frame(this, QStringLiteral("Frame4"), QString::fromLatin1(athletemsg::JumpFrame));
    auto* f4 = new QHBoxLayout(Frame4);
    Text2 = ctl::textBox(Frame4, QStringLiteral("Text2"));
    Text2->setMaxLength(4);
    f4->addWidget(ctl::label(Frame4, QStringLiteral("LblJump"), QStringLiteral("Jump to CODE#"), Text2));
    f4->addWidget(Text2);
    right->addWidget(Frame4);

    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Locate Athlete"));
    auto* f2 = new QGridLayout(Frame2);
    TextName = ctl::textBox(Frame2, QStringLiteral("TextName"));
    TextName->setMaxLength(25);
    Textcode = ctl::textBox(Frame2, QStringLiteral("Textcode"));
    Textcode->setMaxLength(6);
    f2->addWidget(ctl::label(Frame2, QStringLiteral("LblName"),
                             QStringLiteral("Type partial First OR Last name and ENTER:"), TextName),
                  0, 0);
    f2->addWidget(TextName, 0, 1);
    f2->addWidget(ctl::label(Frame2, QStringLiteral("LblCodeSearch"), QStringLiteral("Or enter Code Number:"),
                             Textcode),
                  1, 0);
    f2->addWidget(Textcode, 1, 1);
    f2->addWidget(cmdNameSearch = ctl::button(Frame2, QStringLiteral("cmdNameSearch"),
                                              QStringLiteral("&Search / Repeat ")),
                  2, 0);
    f2->addWidget(cmdOK = ctl::button(Frame2, QStringLiteral("cmdOK"), QStringLiteral("&OK")), 2, 1);
    f2->addWidget(cmdexitt = ctl::button(Frame2, QStringLiteral("cmdexitt"), QStringLiteral("Exi&t Search")),
                  3, 0);
    // Below the grid, whose height leaves room for it.
    left->addWidget(Frame2);

    auto* moves = new QHBoxLayout;
    moves->addWidget(cmdprevious =
                         ctl::button(this, QStringLiteral("cmdprevious"), QStringLiteral("Pre&vious")));
    moves->addWidget(cmdnext = ctl::button(this, QStringLiteral("cmdnext"), QStringLiteral("&Next")));
    moves->addWidget(cmdsearch =
                         ctl::button(this, QStringLiteral("cmdsearch"), QStringLiteral("&Search...")));
    right->addLayout(moves);
    third->addWidget(cmdNew =
                         ctl::button(this, QStringLiteral("cmdNew"), QStringLiteral("&Add New Athlete")));
    third->addWidget(
        cmdprint = ctl::button(this, QStringLiteral("cmdprint"), QStringLiteral("&Print Entry Information")));
    third->addWidget(CmdPrintTeams = ctl::button(this, QStringLiteral("CmdPrintTeams"),
                                                 QStringLiteral("Print &Team List")));
    third->addWidget(cmdrelayentries = ctl::button(this, QStringLiteral("cmdrelayentries"),
                                                   QStringLiteral("&Relay Entries")));

    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Enter By Number"));
    auto* f1 = new QGridLayout(Frame1);
    txtevnum = ctl::textBox(Frame1, QStringLiteral("txtevnum"));
    txtevnum->setMaxLength(6);
    txttime = ctl::textBox(Frame1, QStringLiteral("txttime"));
    txttime->setMaxLength(6);
    f1->addWidget(ctl::label(Frame1, QStringLiteral("LblEvnum"), QStringLiteral("Event Number:"), txtevnum),
                  0, 0);
    f1->addWidget(txtevnum, 0, 1);
    f1->addWidget(ctl::label(Frame1, QStringLiteral("LblTime"), QStringLiteral("Time:"), txttime), 1, 0);
    f1->addWidget(txttime, 1, 1);
    f1->addWidget(ctl::label(Frame1, QStringLiteral("LblF9"), QStringLiteral("F9 to Jump Here")), 2, 0, 1, 2);
    third->addWidget(Frame1);

    third->addWidget(chkconvert = ctl::checkBox(this, QStringLiteral("chkconvert"),
                                                QStringLiteral("Convert Times as entered")));
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(
        lblfactor = ctl::label(this, QStringLiteral("lblfactor"), QStringLiteral("Conversion Factor")));
    factorRow->addWidget(txtfactor = ctl::textBox(this, QStringLiteral("txtfactor")));
    third->addLayout(factorRow);
    third->addWidget(chkheatlane = ctl::checkBox(this, QStringLiteral("chkheatlane"),
                                                 QStringLiteral("Show Heat/Lane for Late Entries")));
    third->addWidget(ChlLate = ctl::checkBox(this, QStringLiteral("ChlLate"), QStringLiteral("LATE ENTRY")));
    auto* skips = new QHBoxLayout;
    for (int i = 1; i <= 4; ++i)
        skips->addWidget(chkskip[i] = ctl::checkBox(this, ctl::arrayName(QStringLiteral("chkskip"), i),
                                                    QStringLiteral("Skip")));
    third->addLayout(skips);

    auto* counters = new QGridLayout;
    const char* counterNames[] = {"lblathletes", "lblentries", "lblrelayentries", "lblteams"};
    const char* counterCaptions[] = {"Athletes", "Indiv. Entries", "Relay Entries", "Num. Teams"};
    // Addresses of the members, so the loop can both make the labels and set the pointers
    // CountThem() writes through.
    QLabel** counterLabels[] = {&lblathletes, &lblentries, &lblrelayentries, &lblteams};
    for (int i = 0; i < 4; ++i) {
        *counterLabels[i] = ctl::label(this, S(counterNames[i]), QStringLiteral("0"));
        counters->addWidget(
            ctl::label(this, S(counterNames[i]) + QStringLiteral("Caption"), S(counterCaptions[i])), i, 0);
        counters->addWidget(*counterLabels[i], i, 1);
    }
    third->addLayout(counters);
    third->addWidget(
        lblLast = ctl::label(this, QStringLiteral("lblLast"), QStringLiteral("previous athlete entered")));
    third->addWidget(
        cmddelete = ctl::button(this, QStringLiteral("cmddelete"), QStringLiteral("&Delete this Athlete")));
    third->addWidget(
        CmdHelp = ctl::button(this, QStringLiteral("CmdHelp"), QStringLiteral("Terminology Used Here")));
    auto* exits = new QHBoxLayout;
    exits->addWidget(cmdexit =
                         ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit (ESCape)")));
    exits->addWidget(CmdForce = ctl::button(this, QStringLiteral("CmdForce"), QStringLiteral("Fix Sync")));
    third->addLayout(exits);
    third->addStretch(1);

    // Declared hidden and never shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkrelay, ChkShowDOB, ChlLate, lblLast, comboteam1, cmdOK, cmdexitt,
                                         cmdsearch, cmdrelayentries, txtfactor, lblfactor})
        w->hide();
    // The age is not typed: dobLeft() works it out from the date of birth.
    text1[3]->setEnabled(false);

    // activated comes only from the director's own choice. The many setCurrentIndex() calls on
    // this list do not fire it, so they load no athlete by themselves.
    connect(comboname, qOverload<int>(&QComboBox::activated), this, [this] { pickListClick(); });
    connect(cmdnext, &QPushButton::clicked, this, [this] { moveInList(1); });
    connect(cmdprevious, &QPushButton::clicked, this, [this] { moveInList(-1); });
    connect(CmdHelp, &QPushButton::clicked, this, [this] { showInstructions(); });
    connect(cmdexit, &QPushButton::clicked, this, [this] { cmdexit_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] {
        if (!LeaveAthleteCheck(true))
            return;
        WindowRegistry::open(QStringLiteral("FrmSummary"), cmdprint->text());
        loadindividuals();
    });
    connect(CmdPrintTeams, &QPushButton::clicked, this, [this] {
        if (!LeaveAthleteCheck(false))
            return;
        printTeamListAndReopen();
        loadindividuals();
    });
    connect(cmdsearch, &QPushButton::clicked, this, [this] { cmdsearch_Click(); });
    connect(cmdrelayentries, &QPushButton::clicked, this, [this] { cmdrelayentries_Click(); });
    connect(chkconvert, &QCheckBox::clicked, this, [this] { chkconvertClicked(); });
    connect(chkheatlane, &QCheckBox::clicked, this, [this] { chkheatlaneClicked(); });
    onLeaving(txtfactor, [this] { factorLeft(); });
    // Event number, ENTER, time, ENTER: the number hands the focus to the time, the time enters the
    // event and hands it back.
    onLeaving(txtevnum, [this] {
        // An empty number leaves the focus where the director sent it, so tabbing through the box
        // does not trap him in the time box.
        if (!txtevnum->text().isEmpty())
            refocus(txttime);
    });
    onLeaving(txttime, [this] { enterByNumber(); });
    connect(comboteam, qOverload<int>(&QComboBox::activated), this, [this](int line) {
        // The hidden list follows to the same line, because athleteForm() reads the team from
        // there and not from the visible box.
        if (line >= 0 && line < comboteam1->count()) {
            comboteam1->setCurrentIndex(line);
            SelectedTeamId = teamBoxId(comboteam1->itemText(line));
        }
    });
    connect(cmddelete, &QPushButton::clicked, this, [this] { cmddelete_Click(); });
    connect(cmdchangeteam, &QPushButton::clicked, this, [this] { cmdchangeteam_Click(); });
    connect(ChkFemale, &QCheckBox::clicked, this, [this] { sexClicked(false); });
    connect(ChkMale, &QCheckBox::clicked, this, [this] { sexClicked(true); });
    connect(CmdForce, &QPushButton::clicked, this, [this] { fixSyncAsked(CurrentAthleteId); });
    connect(cmdNameSearch, &QPushButton::clicked, this, [this] { searchStep(); });
    // Leaving the name box searches too, unless the director is going to the search button itself.
    onLeaving(TextName, [this] {
        if (QApplication::focusWidget() != cmdNameSearch && !TextName->text().trimmed().isEmpty())
            searchStep();
    });
    onLeaving(Text2, [this] { jumpToCode(); });
    onLeaving(comboteam, [this] { comboteamLeft(); });
    connect(ComboTeams, qOverload<int>(&QComboBox::activated), this, [this] { filterChanged(); });
    for (int i = 1; i <= 3; ++i)
        connect(OptSex[i], &QRadioButton::clicked, this, [this] { filterChanged(); });
    for (QRadioButton* o : optsearchorder)
        connect(o, &QRadioButton::clicked, this, [this] {
            // The save comes first because loadindividuals() replaces the athlete on the screen
            // with the first of the new order.
            if (!leaveAthlete())
                return;
            loadindividuals();
            SetGridHeight();
        });
    for (int i : {0, 1, 2, 3, 5})
        onLeaving(text1[i], [this, i] { nameBoxLeft(i, true); });
    onLeaving(txtdob, [this] { dobLeft(); });

    // The cell tests of the rows tell their own refusals.
    connect(TDBGrid1, &Grid::updateFailed, this, [] {});
    connect(TDBGrid1, &Grid::beforeColUpdate, this, [this](int, int, const QVariant&, QVariant&, bool&) {
        // The rows test a typed cell against the athlete, age and conversion settings. These can
        // change after the grid was built, so they are handed over afresh just before each test.
        if (m_rows)
            m_rows->setTyping(typing());
    });
    TDBGrid1->setRowStyleFunction([this](int row) {
        // An empty name means no style, and the cell then shows the colour from ColumnBack. The
        // row is checked against the count first, as hasEntry() is asked only about rows that
        // exist.
        if (!m_rows || row >= m_rows->rowCount() || !m_rows->hasEntry(row))
            return QString();
        return ChkFemale->isChecked() ? QStringLiteral("red") : QStringLiteral("blue");
    });
    // ENTER moves down a row, and up from the last; in a grid of one row it stays and commits the cell,
    // as a move to no row would leave the typed seed in its editor.
    connect(TDBGrid1, &Grid::keyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
        if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
            return;
        if (TDBGrid1->row() + 1 < TDBGrid1->rowCount())
            keyCode = Qt::Key_Down;
        else if (TDBGrid1->row() > 0)
            keyCode = Qt::Key_Up;
    });
}

void FrmEntries::load()
{
    BusyPointer busy;
    MeetState& s = meetState();
    // SetGridHeight() multiplies the column widths by this scale, so it starts at 1 whenever the
    // screen is loaded.
    s.GridScaleX = 1.0F;
    s.GridScaleY = 1.0F;
    // Until a key has set the sex, keyDown() may take M or F for it.
    SexKeyDone = 0;
    HeatLaneReminderCount = 0;
    text1[3]->setEnabled(false);
    setKeyPreview(true);

    GridTableName = S(::GridTableName);
    {
        const QScopedValueRollback busyTeams(TeamListsBusy, true);
        StuffTeams();
    }
    const EntrySettings settings = loadEntrySettings();
    EventLimit = settings.eventLimit;
    MeetCourseLetter = settings.courseLetter;
    AgeUpDate = settings.ageUpDate;
    // Opened tall enough for the grid's 40 rows, and wide enough for the athlete list's whole lines, as
    // far as the screen allows (with the frame a window manager adds).
    adjustSize();
    // The window widens to its size hint, but to no more than the screen less 16 pixels, and it
    // does not get narrower. At a width of 900 with a hint of 1200 on a screen of 1024 pixels, it
    // becomes 1008 wide.
    if (screen())
        resize(std::max(width(), std::min(sizeHint().width(), screen()->availableGeometry().width() - 16)),
               height());
    // The height of forty rows with the header and the grid's frame at top and bottom.
    const int forty = TDBGrid1->verticalHeader()->defaultSectionSize() * 40 +
                      TDBGrid1->horizontalHeader()->sizeHint().height() + 2 * TDBGrid1->frameWidth();
    // never taller than a 1280 x 800 desktop leaves (title bar and panel), whatever the screen
    const int room = std::min(screen() ? screen()->availableGeometry().height() - 40 : height(), 800 - 60);
    // The window grows by what forty rows need beyond the grid's size hint. With a height of 600,
    // a hint of 200 and 900 for forty rows, 1300 is wanted; on a screen 1080 high, room is the
    // smaller of 1040 and 740, so the height becomes 740. A window already taller keeps its
    // height.
    resize(width(), std::max(height(), std::min(room, height() + forty - TDBGrid1->sizeHint().height())));
    centerForm();
    for (int i = 1; i <= 4; ++i) {
        chkskip[i]->setChecked(false);
        chkskip[i]->hide();
    }
    // The names must be the ones the row style function in buildControls() returns.
    TDBGrid1->addStyle(QStringLiteral("blue"), GridStyle{QColor(), QColor(0xC0, 0xFF, 0xFF), false});
    TDBGrid1->addStyle(QStringLiteral("red"), GridStyle{QColor(), QColor(0xFF, 0xC0, 0xC0), false});
    EntryKind = QStringLiteral("I");
    AthleteSex = QStringLiteral("F");
    // The teams come first: loadindividuals() ends in getrec(), which looks up the athlete's team
    // in the lines loaded here.
    loadteams();
    loadindividuals();

    // The conversion setting is taken over without the questions chkconvertClicked() asks, since
    // setChecked() sends no clicked signal.
    if (settings.convert) {
        chkconvert->setChecked(true);
        txtfactor->show();
        lblfactor->show();
        txtfactor->setText(settings.factorText);
        ConversionFactor = settings.factor;
        MsgBox(S(athletemsg::TimeConverting), vb::Exclamation);
    } else {
        chkconvert->setChecked(false);
    }
    if (s.HeatLaneEntry != 0)
        MsgBox(S(athletemsg::HeatLane), vb::Information, S(athletemsg::Reminder));
    setWindowTitle(QStringLiteral("   ") + s.MeetName + QStringLiteral("  ") + S(athletemsg::CaptionTail));
    CountThem();

    CurrentAthleteId = 0;
    txtcode->setText(QStringLiteral("1"));
    if (comboname->count() > 0) {
        CurrentAthleteId = pickListId(comboname->itemText(comboname->count() - 1));
        const QScopedValueRollback busyNames(NameListBusy, true);
        getrec();
    }
    chkrelay->setChecked(false);
    SetGrid();
    // The sizes are recorded as the screen will open.
    layout()->activate();
    // Made only now. Until Resizer exists resizeEvent() leaves the controls alone, so the resizing
    // above does not scale them before their sizes are recorded.
    Resizer = std::make_unique<FormResize>();
    Resizer->SaveSizes(this);
    if (s.NoviceUser != 0)
        showInstructions();
}

void FrmEntries::resizeEvent(QResizeEvent* e)
{
    BaseWindow::resizeEvent(e);
    if (!Resizer)
        return;
    // The controls are moved and scaled first, because SetGridHeight() measures the grid's
    // position and the height of Frame2 as they then stand.
    Resizer->ResizeControls(this);
    SetGridHeight();
}

bool FrmEntries::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Entering the number box starts a new entry. enterByNumber() counts on this: after a
        // success it clears only the number, then sends the focus here, which empties the time as
        // well.
        if (watched == txtevnum) {
            txtevnum->clear();
            txttime->clear();
        } else if (watched == txttime || watched == txtfactor) {
            // The old text is selected, so typing replaces it.
            static_cast<QLineEdit*>(watched)->selectAll();
        }
    }
    return BaseWindow::eventFilter(watched, event);
}

void FrmEntries::gridFocus(bool gained)
{
    GridHasFocus = gained;
    if (gained) {
        // The cursor goes to the seed column. A grid without a current row reports a negative row,
        // which becomes row 0.
        if (TDBGrid1->rowCount() > 0)
            TDBGrid1->setCurrentCell(std::max(TDBGrid1->row(), 0), 9);
    } else {
        // The rows show what hstable holds.
        TDBGrid1->rebind();
    }
}

void FrmEntries::enterByNumber()
{
    // Val() gives 0 for an empty or wordy text, which leads to the last branch: both boxes are
    // emptied without a message.
    const double number = Val(txtevnum->text());
    if (number > 0 && m_rows) {
        // Only whole numbers are looked up. 12 is searched for, while 12.5 becomes row -1 and gets
        // the message instead of being cut down to event 12.
        const int row =
            number == std::floor(number) ? m_rows->rowOfEvent(static_cast<int>(number), AthleteAge) : -1;
        if (row < 0) {
            MsgBox(S(athletemsg::NoSuchEvent));
            txttime->clear();
        } else {
            // The row applies the same rules as a typed cell, so it needs the current athlete, age
            // and conversion first.
            m_rows->setTyping(typing());
            QString shown;
            m_rows->enterByNumber(row, txttime->text(), shown);
            TDBGrid1->rebind();
            txtevnum->clear();
        }
    } else {
        txtevnum->clear();
        txttime->clear();
    }
    // All branches end in the number box, so a series of entries can be typed without the mouse.
    refocus(txtevnum);
    SetGridHeight();
}

void FrmEntries::chkconvertClicked()
{
    // Used for switching off and for a declined question, so that the tick and the two factor
    // controls agree. Unticking here does not come back into this method, as setChecked() sends no
    // clicked signal.
    const auto off = [this] {
        lblfactor->hide();
        txtfactor->hide();
        chkconvert->setChecked(false);
    };
    // The click has already changed the box, so an empty box means that conversion was just
    // switched off.
    if (!chkconvert->isChecked()) {
        off();
        return;
    }
    if (MsgBox(S(athletemsg::ConvertAsk), vb::YesNo + vb::Question + vb::DefaultButton2,
               S(athletemsg::ConvertTitle)) != vb::Yes) {
        off();
        return;
    }
    MsgBox(S(athletemsg::EnterFactor), vb::Information);
    // The factor controls start hidden; they appear here, and in load() when conversion was
    // already on.
    lblfactor->show();
    txtfactor->show();
    txtfactor->setFocus();
}

void FrmEntries::factorLeft()
{
    QString shown;
    // The rule gives back both the factor and the text to show, so the box displays what was
    // accepted and not what was typed.
    ConversionFactor = conversionFactorRule(txtfactor->text(), shown);
    txtfactor->setText(shown);
}

void FrmEntries::chkheatlaneClicked()
{
    const bool ticked = chkheatlane->isChecked();
    // Only the first two tickings after load() bring the reminder. The box is ticked 3 times:
    // messages at 1 and 2, none at 3.
    if (ticked && HeatLaneReminderCount < 2) {
        MsgBox(S(athletemsg::LateHeatLane), vb::Information, S(athletemsg::Reminder));
        ++HeatLaneReminderCount;
    }
    // SetGrid() below builds new rows, so the present ones have to be written first.
    saverec();
    if (SaveRefused) {
        // Nothing typed is dropped by a rebuilt grid: the box goes back.
        chkheatlane->setChecked(!ticked);
        return;
    }
    SetGrid();
    SetGridHeight();
}

void FrmEntries::getevents()
{
    LoadEventLines(EventTitles, EventTitleCount, 1);
}

void FrmEntries::GetAll()
{
    ::GetAll(SwDataFilter, SwDataLines);
}

void FrmEntries::subone()
{
    // The :: calls the free function of the same name; without it the method would call itself.
    // The code box follows only when that function reports success.
    if (::subone(CodeNumber))
        txtcode->setText(QString::number(CodeNumber));
}

void FrmEntries::getathletes() {}

void FrmEntries::previous(bool last)
{
    if (WorkRecordset.isEmpty())
        return;
    // getlast() stores the names newest first, so position 0 is the newest and 1 the one before
    // it. With a single name, or when the last is asked for, the position is 0.
    WorkPosition = WorkRecordset.size() > 1 && !last ? 1 : 0;
}

void FrmEntries::getlast()
{
    CurrentAthleteId = 0;
    const LastAthletes l = lastAthletes();
    // Without a stored athlete the screen is left at id 0 and code 1, and no record is loaded.
    if (l.count == 0) {
        txtcode->setText(QStringLiteral("1"));
        CodeNumber = 1;
        return;
    }
    CurrentAthleteId = l.id;
    if (l.count > 1) {
        WorkRecordset = l.namesNewestFirst;
        WorkPosition = l.position;
    }
    getrec();
    txtcode->setText(QString::number(l.id));
}

// Fills the same pick list as loadindividuals(), but with relay lines, and without looking at the
// sex, team and order options. It too ends by loading the first line's record, or an empty one
// when there are no lines.
void FrmEntries::loadrelays()
{
    const QScopedValueRollback busy(NameListBusy, true);
    const QStringList lines = relayPickList();
    ctl::fillCombo(comboname, lines);
    if (lines.isEmpty()) {
        CurrentAthleteId = 0;
        txtcode->setText(QStringLiteral(" "));
    } else {
        comboname->setCurrentIndex(0);
        CurrentAthleteId = pickListId(lines.first());
    }
    getrec();
}

void FrmEntries::cmdsearch_Click()
{
    if (!LeaveAthleteCheck(true))
        return;
    loadindividuals();
    TextName->setFocus();
    SetGridHeight();
}

void FrmEntries::cmdrelayentries_Click()
{
    if (!LeaveAthleteCheck(true))
        return;
    if (!hasRelayEvents()) {
        MsgBox(S(athletemsg::NoRelayEvents));
        return;
    }
    WindowRegistry::open(QStringLiteral("EnterRelays"), cmdrelayentries->text());
    // Whatever was changed in the relay window is read again. The teams come before the athletes
    // because getrec(), at the end of loadindividuals(), searches the team lines.
    loadteams();
    CountThem();
    loadindividuals();
}

void FrmEntries::DeleteWholeTeam()
{
    saverec();
    if (SaveRefused)
        return;
    // The team to delete is taken from the hidden full list. The team boxes are read again only
    // after a deletion; the athletes are read again even when the question was declined.
    const int line = comboteam1->currentIndex();
    if (line >= 0 && deleteWholeTeamAsked(comboteam1->itemText(line)))
        loadteams();
    loadindividuals();
}

void FrmEntries::showInstructions()
{
    WindowRegistry::open(QStringLiteral("FrmEntryInstructions"), CmdHelp->text());
}

void FrmEntries::StuffTeams()
{
    const QScopedValueRollback busy(TeamListsBusy, true);
    ctl::fillCombo(ComboTeams, teamFilterLines());
    ComboTeams->setCurrentIndex(0);
}

// Both lists must come from the same call and keep the same order, because an index found in
// m_teamShort is used to read the id in m_teamFull. With any teams at all, the boxes and
// SelectedTeamId end on the first one; a caller who needs another team has to choose it
// afterwards.
void FrmEntries::loadteams()
{
    const TeamBoxLines lines = teamBoxLines();
    const QScopedValueRollback busy(TeamListsBusy, true);
    m_teamFull = lines.full;
    m_teamShort = lines.short_;
    ctl::fillCombo(comboteam1, m_teamFull);
    ctl::fillCombo(comboteam, m_teamShort);
    if (!m_teamFull.isEmpty()) {
        comboteam1->setCurrentIndex(0);
        comboteam->setCurrentIndex(0);
        SelectedTeamId = teamBoxId(m_teamFull.first());
    }
}

void FrmEntries::CountThem()
{
    const AthleteCounts c = countThem();
    lblathletes->setText(QString::number(c.athletes));
    lblentries->setText(QString::number(c.entries));
    lblrelayentries->setText(QString::number(c.relayEntries));
    lblteams->setText(QString::number(c.teams));
}

// Reads the sex, team and order options, refills the pick list and makes its first athlete the
// current one. The athlete shown before is not kept: callers who want him back remember the id and
// call selectInList().
void FrmEntries::loadindividuals()
{
    const QScopedValueRollback busy(NameListBusy, true);
    PickListChoice choice;
    choice.sex = OptSex[1]->isChecked()   ? PickSex::Female
                 : OptSex[2]->isChecked() ? PickSex::Male
                                          : PickSex::Both;
    const int teamLine = ComboTeams->currentIndex();
    if (teamLine > 0)
        choice.team = teamFilterId(ComboTeams->itemText(teamLine));
    choice.order = optsearchorder[0]->isChecked()   ? PickOrder::Name
                   : optsearchorder[1]->isChecked() ? PickOrder::Team
                   : optsearchorder[2]->isChecked() ? PickOrder::Age
                                                    : PickOrder::None;
    const QStringList lines = pickList(choice);
    ctl::fillCombo(comboname, lines);
    if (lines.isEmpty()) {
        CurrentAthleteId = 0;
        txtcode->setText(QStringLiteral(" "));
    } else {
        comboname->setCurrentIndex(0);
        CurrentAthleteId = pickListId(lines.first());
    }
    // The filter chose a team without athletes. After the message the team boxes are moved to that
    // team, so a new athlete typed next belongs to it; getrec() leaves those boxes alone for id 0.
    if (CurrentAthleteId == 0 && teamLine > 0) {
        const QString line = ComboTeams->itemText(teamLine);
        MsgBox(S(athletemsg::NoAthletesOn) + teamFilterName(line), vb::OKOnly);
        const QString initials = teamFilterInitials(line);
        for (int i = 0; i < m_teamShort.size(); ++i) {
            // The initials stand in the first five characters of a short line, padded with blanks,
            // hence the cut and the trim.
            if (m_teamShort.at(i).left(5).trimmed() == initials) {
                const QScopedValueRollback teams(TeamListsBusy, true);
                comboteam->setCurrentIndex(i);
                comboteam1->setCurrentIndex(i);
                SelectedTeamId = teamBoxId(m_teamFull.at(i));
                break;
            }
        }
    }
    // Runs for an empty list too: with id 0 it empties the boxes.
    getrec();
}

void FrmEntries::getrec()
{
    EntryLines.clear();
    EntryLineCount = 0;
    AthleteAge = 0;
    // Emptied before the read, so nothing of the former athlete stays in these boxes when there is
    // no record. Grade, team, sex and UNATTACHED are not touched here, which lets a new athlete
    // start with the last ones shown.
    for (int i : {0, 1, 2, 5, 3})
        text1[i]->clear();
    TxTPreferred->clear();
    txtdob->clear();

    AthleteRecord r;
    // An id that can no longer be read is treated like 0: the screen turns to a new athlete and
    // CurrentAthleteId is reset, so a later save does not aim at the missing record.
    if (CurrentAthleteId != 0 && readAthlete(CurrentAthleteId, r)) {
        txtcode->setText(QString::number(r.id));
        ChkUNAT->setChecked(r.unat);
        chkrelay->setChecked(false);
        text1[0]->setText(r.first);
        text1[1]->setText(r.last);
        text1[2]->setText(r.mi);
        TxTPreferred->setText(r.nickname);
        TxtGrade->setText(r.grade);
        text1[3]->setText(r.age);
        AthleteAge = athleteAgeOf(r.age);
        SexChangeQuiet = true;
        // Any stored letter other than M or F shows neither box ticked, and the letter itself is
        // kept in AthleteSex.
        if (r.sex == QLatin1String("M") || r.sex == QLatin1String("F"))
            setSex(r.sex == QLatin1String("M"));
        else
            showNoSex(r.sex);
        text1[5]->setText(r.reg);
        if (!r.birthDate.isEmpty())
            txtdob->setText(r.birthDate);
        {
            const QScopedValueRollback busy(TeamListsBusy, true);
            // Matched by team id first, so two teams with the same initials and LSC keep the athlete's.
            int line = -1;
            for (int i = 0; i < m_teamFull.size() && line < 0; ++i)
                if (teamBoxId(m_teamFull.at(i)) == r.team)
                    line = i;
            // Only when no line has the team's id is the team sought by its initials and LSC.
            if (line < 0)
                line = teamBoxIndex(m_teamShort, r.teamInitials, r.teamLsc);
            if (line >= 0) {
                comboteam->setCurrentIndex(line);
                comboteam1->setCurrentIndex(line);
                SelectedTeamId = teamBoxId(m_teamFull.at(line));
                // Remembered for comboteamLeft(), which returns to this team when a new one was
                // begun but not stored.
                FallbackTeamId = SelectedTeamId;
                LoadedTeamId = SelectedTeamId;
            }
        }
        EntryLines = r.entryLines;
        EntryLineCount = static_cast<int>(EntryLines.size());
    } else {
        CurrentAthleteId = 0;
        QString last;
        QString code;
        newAthleteState(last, code);
        ctl::showStored(lblLast, last);
        txtcode->setText(code);
        LoadedTeamId = 0;
        // A new athlete keeps the sex shown last, and never starts with neither.
        if (!ChkMale->isChecked() && !ChkFemale->isChecked()) {
            SexChangeQuiet = true;
            setSex(false);
        }
    }
    // Comes last because SetGrid() reads the sex box, the age and the id that were settled above.
    SetGrid();
}

// A typed text needs both names first; without them the boxes go back to the first team. With
// them, a known team is chosen and an unknown one is offered for adding. An empty box only brings
// a message, and a line picked from the list is taken as it stands.
void FrmEntries::comboteamLeft()
{
    // A text typed over the chosen line counts as no line chosen.
    const bool typed = !comboteam->currentText().isEmpty() &&
                       (comboteam->currentIndex() < 0 ||
                        comboteam->currentText() != comboteam->itemText(comboteam->currentIndex()));
    const bool named = !text1[0]->text().trimmed().isEmpty() && !text1[1]->text().trimmed().isEmpty();
    // Moves both team boxes and SelectedTeamId together, as the rest of the class relies on the
    // three agreeing.
    const auto choose = [this](int line) {
        const QScopedValueRollback busy(TeamListsBusy, true);
        comboteam->setCurrentIndex(line);
        comboteam1->setCurrentIndex(line);
        if (line >= 0 && line < comboteam1->count())
            SelectedTeamId = teamBoxId(comboteam1->itemText(line));
    };
    if (typed && named) {
        // Capitals and outer blanks do not count: "abc " typed finds the line "ABC".
        const QString text = comboteam->currentText().toUpper();
        int match = -1;
        for (int i = 0; i < m_teamShort.size() && match < 0; ++i)
            if (m_teamShort.at(i).trimmed() == text.trimmed())
                match = i;
        if (match >= 0) {
            choose(match);
        } else if (MsgBox(S(athletemsg::AddTeam).arg(text.trimmed()), vb::YesNo + vb::Question,
                          S(athletemsg::AddTeamTitle)) != vb::Yes) {
            if (!m_teamShort.isEmpty())
                choose(0);
            return;
        } else {
            TeamDataName = QStringLiteral(" ");
            // The initials are always five characters long: "AB" gets three blanks, "ABCDEFG" is
            // cut to "ABCDE".
            TeamDataInitials = text.leftJustified(5, QLatin1Char(' ')).left(5);
            qint16 mode = 1;
            teamdata(TeamDataName, TeamDataInitials, SelectedTeamId, mode);
            // teamdata() may have put the new team's id into SelectedTeamId. It is copied now,
            // because loadteams() below sets that member to the first team of the list.
            const qint32 added = SelectedTeamId;
            notifier().clearDivisions();
            loadteams();
            // If the team was not stored after all, the team of the athlete last loaded takes its
            // place.
            SelectedTeamId = teamExists(added) ? added : FallbackTeamId;
            if (!TeamDataInitials.trimmed().isEmpty()) {
                for (int i = 0; i < m_teamFull.size(); ++i) {
                    if (teamBoxId(m_teamFull.at(i)) == added) {
                        choose(i);
                        break;
                    }
                }
                StuffTeams();
            } else {
                // Nothing was added: no team is touched, the director picks one.
                refocus(comboteam);
            }
        }
    } else if (typed) {
        MsgBox(S(athletemsg::NamesFirst), vb::Critical, S(athletemsg::NamesFirstTitle));
        choose(0);
        text1[0]->setFocus();
    } else if (comboteam->currentIndex() < 0 && comboteam->currentText().isEmpty()) {
        MsgBox(S(athletemsg::TeamInitials));
    } else {
        choose(comboteam->currentIndex());
    }
    CountThem();
}

void FrmEntries::cmdchangeteam_Click()
{
    if (!LeaveAthleteCheck(true))
        return;
    // loadindividuals() goes to the first athlete, so the one on the screen is remembered and
    // fetched again below.
    const qint32 shown = CurrentAthleteId;
    qint16 mode = 3;
    teamdata(TeamDataName, TeamDataInitials, SelectedTeamId, mode);
    loadindividuals();
    loadteams();
    StuffTeams();
    // Has to follow both refills: its getrec() finds the athlete's team in the new lines, where
    // names or positions may differ from before.
    selectInList(shown);
    CountThem();
    SetGridHeight();
}

void FrmEntries::sexClicked(bool male)
{
    // An empty label is the mark showNoSex() leaves for an athlete with neither sex. There is no
    // old sex to give up, so no question is asked.
    if (lblsex->text().isEmpty()) {
        takeFirstSex(male);
        return;
    }
    // The click has already changed the check box, so the former sex can only be read from the
    // label.
    const bool wasMale = lblsex->text() == QLatin1String("MALE");
    // Check boxes do not exclude each other, so this ticks one and clears the other. A click on
    // the box already ticked would empty it; here it is ticked again, and as the sex is unchanged
    // nothing is asked.
    setSex(male);
    SexChangeQuiet = false;
    if (male != wasMale)
        ChgSex(wasMale);
}

void FrmEntries::ChgSex(bool wasMale)
{
    // By now sexClicked() shows the new sex, so refusing the change means setting the old one
    // again.
    const auto putBack = [this, wasMale] {
        SexChangeQuiet = true;
        setSex(wasMale);
        text1[0]->setFocus();
    };
    bool seeded = false;
    for (int r = 0; m_rows && r < m_rows->rowCount(); ++r)
        seeded = seeded || m_rows->hasEntry(r);
    // Nothing is asked for a change that its save would refuse.
    const bool saves = m_rows && m_rows->rowCount() > 0;
    if (saves) {
        // The save is tried with a context of its own, marked as a sex change, before any
        // question. m_sexChange is not set yet, so the mark has to be made by hand.
        SaveContext c = saveContext();
        c.sexChange = true;
        if (saveRefusedUnasked(athleteForm(), c)) {
            putBack();
            return;
        }
    }
    const int ask = vb::YesNo + vb::DefaultButton2;
    // The caution appears only when there is something to protect: a first name, a last name or an
    // entry. On an empty new athlete the change goes through without it.
    if ((!text1[0]->text().trimmed().isEmpty() || !text1[1]->text().trimmed().isEmpty() || seeded) &&
        MsgBox(S(athletemsg::SexCaution), ask + vb::Exclamation, S(athletemsg::SexCautionTitle)) != vb::Yes) {
        putBack();
        return;
    }
    // Without rows there is nothing to write: the new sex just stays on the screen.
    if (!saves) {
        text1[0]->setFocus();
        SetGridHeight();
        return;
    }
    // Athletes with entries bring a second question of their own, and a no here also restores the
    // old sex.
    if (seeded &&
        MsgBox(S(athletemsg::SexTimes), ask + vb::Critical, S(athletemsg::SexTimesTitle)) != vb::Yes) {
        putBack();
        return;
    }
    // The save's checks come first; a refused save keeps the old sex and every entry.
    m_sexChange = true;
    // saveContext() reads m_sexChange, so the flag is up for exactly this one save. Left standing,
    // it would mark the next ordinary save as a sex change too.
    saverec();
    m_sexChange = false;
    if (SaveRefused) {
        putBack();
        return;
    }
    {
        const QScopedValueRollback busy(NameListBusy, true);
        // Loaded again from the store, so that the grid offers the events of the new sex.
        getrec();
    }
    text1[0]->setFocus();
    SetGridHeight();
}

void FrmEntries::takeFirstSex(bool male)
{
    // The grid of an athlete of neither sex shows the mixed events only, which every sex's grid
    // offers: nothing to ask, nothing to drop. Saved, then shown with the new sex's events.
    const QString stored = AthleteSex;
    setSex(male);
    SexChangeQuiet = false;
    saverec();
    if (SaveRefused) {
        showNoSex(stored);
    } else {
        const QScopedValueRollback busy(NameListBusy, true);
        getrec();
    }
    text1[0]->setFocus();
    SetGridHeight();
}

void FrmEntries::showNoSex(const QString& stored)
{
    SexChangeQuiet = true;
    ChkMale->setChecked(false);
    ChkFemale->setChecked(false);
    // The stored letter is kept although no box shows it. For an athlete already stored, saverec()
    // leaves AthleteSex alone while both boxes are empty.
    AthleteSex = stored;
    lblsex->clear();
}

// Boxes, letter and label are set together because they are read separately: SetGrid() looks at
// the box, sexClicked() at the label. setChecked() sends no clicked signal, so this does not start
// another sex change.
void FrmEntries::setSex(bool male)
{
    ChkMale->setChecked(male);
    ChkFemale->setChecked(!male);
    AthleteSex = male ? QStringLiteral("M") : QStringLiteral("F");
    lblsex->setText(male ? QStringLiteral("MALE") : QStringLiteral("FEMALE"));
}

void FrmEntries::SetGrid()
{
    ::SetGrid(CurrentAthleteId, ChkMale->isChecked(), AthleteAge);
    const bool lateCells = lateCellsOpen(chkheatlane->isChecked());
    // Remembers what the grid really shows. When chkheatlane is clicked the box changes at once,
    // but the save that follows still has to deal with the cells of the old grid.
    m_lateCellsShown = lateCells;
    auto rows = std::make_unique<EntryGridSource>();
    rows->setTyping(typing());
    // The plain pointer is taken before the move empties the unique_ptr. The grid owns the rows
    // from then on, and m_rows is good until the next setSource().
    m_rows = rows.get();
    TDBGrid1->setSource(std::move(rows));
    std::vector<GridColumn> columns;
    const QColor back = ChkMale->isChecked() ? QColor(128, 128, 255) : QColor(255, 128, 128);
    for (int c = 0; c < 15; ++c) {
        const EntryColumn& e = kColumns[c];
        GridColumn col(S(e.caption), e.width, e.centred ? Qt::AlignCenter : Qt::AlignLeft);
        // The late-entry heat and lane are typed where they are shown.
        const bool late = (c == 12 || c == 13) && lateCells;
        col.withReadOnly(!e.editable && !late).withCheckBox(e.checkBox);
        // Heat and lane are hidden unless late cells are open, and column 14 always.
        if (c == 14 || ((c == 12 || c == 13) && !lateCells))
            col.withHidden();
        columns.push_back(col);
    }
    TDBGrid1->setColumns(columns);
    for (int c = 0; c < 14; ++c) {
        GridColumnWidths[c] = static_cast<float>(kColumns[c].width);
        // The sub-group column is red for both sexes.
        static_cast<ColumnBack*>(m_columnBack[c])->back = c == 1 ? QColor(255, 0, 0) : back;
    }
    // Slot 20 holds the width of the whole grid, which SetGridHeight() turns into its minimum
    // width; the shown heat and lane columns take it from 8700 to 9000 twips.
    GridColumnWidths[20] = lateCells ? 9000.0F : 8700.0F;
    TDBGrid1->viewport()->update();
    // The cursor starts on the first event's seed, ready for typing.
    if (TDBGrid1->rowCount() > 0)
        TDBGrid1->setCurrentCell(0, 9);
    SetGridHeight();
}

void FrmEntries::SetGridHeight()
{
    const float scale = meetState().GridScaleX;
    // SetGrid() fills the widths. While the first is still 0 there is nothing to scale, and the
    // columns are left alone.
    if (GridColumnWidths[0] > 0) {
        // Only columns 0 to 10 follow the scale. At a scale of 1.5 the first column grows from 400
        // to 600 twips.
        for (int c = 0; c <= 10; ++c)
            TDBGrid1->setWidthTwips(c, static_cast<int>(std::lround(scale * GridColumnWidths[c])));
        TDBGrid1->setMinimumWidth(twipsToPixels(static_cast<int>(std::lround(scale * GridColumnWidths[20]))));
    }
    // The row count is worked out in twips, the height limit below in pixels. With rows of 20
    // pixels, 30 rows, a header of 24 and a frame of 1, the grid may grow to 600 + 24 + 2 = 626
    // pixels.
    const int rowHeight = TDBGrid1->verticalHeader()->defaultSectionSize();
    GridRowsShown = gridRowsShown(pixelsToTwips(TDBGrid1->y()), pixelsToTwips(rowHeight),
                                  pixelsToTwips(Frame2->height()), pixelsToTwips(height()));
    // The layout gives the grid what the window leaves it, up to the rows it is sized for.
    TDBGrid1->setMaximumHeight(rowHeight * GridRowsShown + TDBGrid1->horizontalHeader()->sizeHint().height() +
                               2 * TDBGrid1->frameWidth());
}

AthleteForm FrmEntries::athleteForm() const
{
    AthleteForm f;
    f.first = text1[0]->text();
    f.last = text1[1]->text();
    f.mi = text1[2]->text();
    f.age = text1[3]->text();
    f.reg = text1[5]->text();
    f.preferred = TxTPreferred->text();
    f.grade = TxtGrade->text();
    const QString places = txtdob->text().remove(QLatin1Char('/'));
    // A date box with nothing but slashes and place marks counts as no date. A filled one loses
    // only its slashes: "05/12/2001" becomes "05122001".
    f.dob = QString(places).remove(QLatin1Char('_')).trimmed().isEmpty() ? QString() : places;
    const int teamLine = comboteam1->currentIndex();
    // The team comes from the hidden list that runs along with comboteam. With no line there, team
    // and team name keep the form's defaults.
    if (teamLine >= 0) {
        f.team = teamBoxId(comboteam1->itemText(teamLine));
        f.teamName = comboteam1->itemText(teamLine).left(25);
    }
    f.male = ChkMale->isChecked();
    f.female = ChkFemale->isChecked();
    f.unat = ChkUNAT->isChecked();
    return f;
}

// Collects what a save needs beyond the boxes, as a copy. ChgSex() can therefore try out a changed
// context without touching the screen's state, and saverec() takes the results back only after a
// success.
SaveContext FrmEntries::saveContext() const
{
    SaveContext c;
    c.currentId = CurrentAthleteId;
    c.loadedTeamId = LoadedTeamId;
    c.entryLines = EntryLines;
    c.meetCourse = MeetCourseLetter;
    // The cells the grid shows are saved, also by the click that hides them.
    c.lateHeatLane = m_lateCellsShown;
    c.eventLimit = EventLimit;
    c.ageUpDate = AgeUpDate;
    c.sexChange = m_sexChange;
    return c;
}

// Writes the athlete and the grid's entries. The outcome is left in SaveRefused, which callers
// must test before they load another athlete or rebuild the grid, as both would drop what was
// typed.
void FrmEntries::saverec()
{
    const QScopedValueRollback busy(NameListBusy, true);
    // A seed still being typed is saved with the rest, also by a command that takes no focus from
    // it (Escape); a refused one stops the save.
    if (!TDBGrid1->commitEdit()) {
        SaveRefused = true;
        return;
    }
    const AthleteForm f = athleteForm();
    // With neither box ticked a stored athlete keeps the letter he was loaded with.
    if (f.male || f.female || CurrentAthleteId == 0)
        AthleteSex = f.male ? QStringLiteral("M") : f.female ? QStringLiteral("F") : QStringLiteral("X");
    SaveContext c = saveContext();
    bool added = false;
    const SaveResult r = saveAthlete(f, c, added);
    // Only an outright refusal stops the callers. Any other result that is not Saved lets them go
    // on, but skips the updates below.
    SaveRefused = r == SaveResult::Refused;
    if (r != SaveResult::Saved)
        return;
    // The save may have filled in the id of a new athlete and renewed the entry lines. Both are
    // taken over, so that the next save starts from what is now stored.
    CurrentAthleteId = c.currentId;
    LoadedTeamId = f.team;
    EntryLines = c.entryLines;
    EntryLineCount = static_cast<int>(EntryLines.size());
    CountThem();
    if (added) {
        // The new athlete shows in the list; the one just saved stays on the screen.
        const qint32 saved = CurrentAthleteId;
        // This moves the screen to the first athlete of the list, which is why the id was copied
        // just above and is selected again afterwards.
        loadindividuals();
        selectInList(saved);
    }
    SetGridHeight();
}

void FrmEntries::selectInList(qint32 id)
{
    const QScopedValueRollback busy(NameListBusy, true);
    // The result is not needed: an athlete whom the filter leaves out has no line in the list, but
    // is loaded all the same.
    pointListAt(id);
    CurrentAthleteId = id;
    getrec();
}

// Moves only the list, not the screen. When the id has no line, the list stays where it was and
// the caller learns it from false.
bool FrmEntries::pointListAt(qint32 id)
{
    const QScopedValueRollback busy(NameListBusy, true);
    for (int i = 0; i < comboname->count(); ++i) {
        if (pickListId(comboname->itemText(i)) == id) {
            comboname->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool FrmEntries::leaveAthlete()
{
    saverec();
    return !SaveRefused;
}

// The check before a command takes the athlete off the screen; false means stay. ageRule asks for
// an age, estimate lengthens that message, and onlyNamed lets a refused save pass when both name
// boxes are blank, so that moveInList() can leave an empty new athlete.
bool FrmEntries::LeaveAthleteCheck(bool ageRule, bool estimate, bool onlyNamed)
{
    saverec();
    const bool named = !text1[0]->text().trimmed().isEmpty() || !text1[1]->text().trimmed().isEmpty();
    if (SaveRefused && (!onlyNamed || named))
        return false;
    const MeetState& s = meetState();
    // An age of 0, which is also what Val() makes of an empty box, is refused only when both names
    // are there, the entry is no relay, and the meet has type code 1 or is a masters meet. The
    // save above has already run by then.
    if (ageRule && !text1[0]->text().trimmed().isEmpty() && !text1[1]->text().trimmed().isEmpty() &&
        Val(text1[3]->text()) == 0 && !chkrelay->isChecked() && (s.MeetTypeCode == 1 || s.MastersMeet != 0)) {
        MsgBox(S(athletemsg::MustHaveAge) +
                   (estimate ? QStringLiteral("\r\r") + S(athletemsg::Estimate) : QString()),
               vb::OKOnly);
        return false;
    }
    return true;
}

void FrmEntries::cmdNew_Click()
{
    if (!LeaveAthleteCheck(true))
        return;
    {
        const QScopedValueRollback busy(NameListBusy, true);
        // Id 0 sends getrec() into its branch for a new athlete, and the next save then counts as
        // an addition.
        CurrentAthleteId = 0;
        txtcode->setText(QStringLiteral(" "));
        getrec(); // empties the boxes; team, sex, grade and UNATTACHED stay
    }
    SetGridHeight();
    // With the name boxes empty, keyDown() takes M or F as the sex and moves on to the first name.
    ChkMale->setFocus();
}

void FrmEntries::cmddelete_Click()
{
    // The save runs before the question, so a refused one stops the deletion as well.
    if (!leaveAthlete())
        return;
    if (!deleteAthleteAsked(CurrentAthleteId, text1[0]->text(), text1[1]->text(), comboteam->currentText()))
        return;
    loadindividuals();
    CountThem();
    SetGridHeight();
}

void FrmEntries::pickListClick()
{
    if (NameListBusy)
        return;
    const int line = comboname->currentIndex();
    if (line < 0)
        return;
    // Read before the save: saving a new athlete refills the list, and the same line could then
    // belong to someone else.
    const qint32 chosen = pickListId(comboname->itemText(line));
    if (!leaveAthlete()) {
        pointListAt(CurrentAthleteId); // the list shows the athlete who stays on the screen
        return;
    }
    CurrentAthleteId = chosen;
    const QScopedValueRollback busy(NameListBusy, true);
    getrec();
}

void FrmEntries::nameBoxLeft(int i, bool moveFocus)
{
    // Allows keyDown() to take M or F as the sex again once the name boxes are empty.
    SexKeyDone = 0;
    QLineEdit* box = text1[i];
    // A comma or semicolon empties the whole box, not just the character.
    if (box->text().contains(QLatin1Char(',')) || box->text().contains(QLatin1Char(';'))) {
        MsgBox(S(athletemsg::NoComma), vb::Critical, S(athletemsg::Reminder));
        box->clear();
    }
    if (i == 3) {
        const MeetState& s = meetState();
        if (s.MeetTypeCode == 1) {
            const int age = athleteAgeOf(box->text());
            // The grid is rebuilt only for a changed age: from 12 to 13, AthleteAge becomes 13 and
            // the events are chosen anew. An age that reads as 0 rebuilds the grid too, but leaves
            // AthleteAge at its last value.
            if (age != AthleteAge) {
                if (age > 0)
                    AthleteAge = age;
                rebuildForAge();
            }
        } else if (s.MeetTypeCode == 2 || s.MeetTypeCode == 3) {
            rebuildForAge();
        }
    }
    // The focus follows the order of typing: last name to date of birth, registration to preferred
    // name. dobLeft() passes false, as it calls here for the age and not for a move.
    if (moveFocus && i == 1)
        txtdob->setFocus();
    else if (moveFocus && i == 5)
        TxTPreferred->setFocus();
}

void FrmEntries::rebuildForAge()
{
    // Taken out before SetGrid() replaces the rows, then handed to keepGridCells() with the new
    // age. The final rebind makes the grid show the outcome.
    const QList<GridCells> cells = gridCells();
    SetGrid();
    keepGridCells(cells, text1[3]->text());
    TDBGrid1->rebind();
}

// Gathers what the rows need to judge a typed cell, as things stand at this moment. The values are
// given by position, so their order must match EntryTyping.
EntryTyping FrmEntries::typing() const
{
    return {CurrentAthleteId, text1[3]->text(), chkconvert->isChecked(), ConversionFactor,
            lateCellsOpen(chkheatlane->isChecked())};
}

void FrmEntries::dobLeft()
{
    // The names are needed first because the registration id is built from them together with the
    // date.
    if (text1[0]->text().trimmed().isEmpty() || text1[1]->text().trimmed().isEmpty()) {
        MsgBox(S(athletemsg::EnterNameFirst));
        return;
    }
    QString digits = txtdob->text().remove(QLatin1Char('/'));
    qint16 flag = 0;
    CheckDate(digits, flag, QDate());
    // A flag still at 0 after the check means the date was not accepted: the box is emptied and
    // the focus comes back to it.
    if (flag == 0) {
        txtdob->clear();
        refocus(txtdob);
        return;
    }
    // Read again from the box, because the check was given the digits as a variable and could have
    // altered them.
    digits = txtdob->text().remove(QLatin1Char('/'));
    text1[3]->setText(ageOnAgeUpDate(digits, AgeUpDate));
    text1[5]->setText(registrationId(digits, text1[0]->text(), text1[2]->text(), text1[1]->text()));
    // The age box is disabled, so it is never left by the director. Its follow-up, the rebuilt
    // grid, is started from here.
    nameBoxLeft(3, false);
}

void FrmEntries::searchStep()
{
    if (!LeaveAthleteCheck(true, true))
        return;
    const QScopedValueRollback busy(NameListBusy, true);
    if (!TextName->text().trimmed().isEmpty()) {
        // A name takes precedence over a code number. LastFoundId lives on between searches, so
        // that pressing the button again can carry on from the last athlete found.
        const qint32 found = nameSearch(TextName->text(), LastFoundId);
        if (found == 0) {
            TextName->clear();
            refocus(TextName);
        } else {
            findInList(found);
        }
    } else if (Val(Textcode->text()) > 0) {
        findInList(RoundHalfEven(Val(Textcode->text())));
    }
    SetGridHeight();
}

void FrmEntries::findInList(qint32 code)
{
    // The list is refilled first, with the options as they stand. An athlete outside the chosen
    // sex or team therefore counts as not found here, unlike in jumpToCode(), which asks the
    // store.
    loadindividuals();
    const QScopedValueRollback busy(NameListBusy, true);
    if (pointListAt(code)) {
        CurrentAthleteId = code;
        getrec();
        return;
    }
    MsgBox(S(athletemsg::NoSuchCodeUsed).arg(code));
    Textcode->clear();
}

void FrmEntries::jumpToCode()
{
    const double value = Val(Text2->text());
    // Accepts values above 0 and below 10000, and the cast drops a fraction: 12.5 jumps to athlete
    // 12. Anything else is passed over without a message.
    if (value > 0 && value < 10000) {
        const auto code = static_cast<qint32>(value);
        // Checked before the save, so a wrong number only brings a message and writes nothing.
        if (!athleteExists(code)) {
            MsgBox(S(athletemsg::NoSuchCode).arg(code));
        } else {
            saverec();
            // A refused save keeps the athlete on the screen: nothing typed is dropped.
            if (!SaveRefused) {
                const QScopedValueRollback busy(NameListBusy, true);
                CurrentAthleteId = code;
                getrec();
            }
        }
    }
    SetGridHeight();
}

void FrmEntries::moveInList(int step)
{
    // The last argument lets an athlete without a name be left although his save was refused.
    if (!LeaveAthleteCheck(true, false, true))
        return;
    {
        const QScopedValueRollback busy(NameListBusy, true);
        // Counted after the save, as a newly added athlete has by then refilled the list.
        const int count = comboname->count();
        if (count > 0 && ComboTeams->count() > 0) {
            int line = comboname->currentIndex() + step;
            if (line >= count)
                line = 0;
            if (line < 0)
                line = count - 1;
            comboname->setCurrentIndex(line);
            CurrentAthleteId = pickListId(comboname->itemText(line));
            getrec();
        } else if (step > 0) {
            // No list to move in: by id, and after the last a new athlete.
            CurrentAthleteId = athleteAfter(CurrentAthleteId);
            if (CurrentAthleteId == 0)
                emptyAthleteBoxes(true);
            getrec();
        } else {
            const qint32 id = athleteBefore(CurrentAthleteId);
            // There is no athlete before the first: id 0 and emptied boxes stand for a new one.
            if (id == 0) {
                CurrentAthleteId = 0;
                emptyAthleteBoxes(false);
            } else {
                CurrentAthleteId = id;
                getrec();
            }
        }
    }
    if (step > 0)
        text1[0]->setFocus();
    SetGridHeight();
}

void FrmEntries::emptyAthleteBoxes(bool all)
{
    txtcode->setText(QStringLiteral(" "));
    for (int i : {0, 1, 3, 5})
        text1[i]->clear();
    TxTPreferred->clear();
    // Only the step past the last athlete asks for these two boxes as well.
    if (all) {
        text1[2]->clear();
        txtdob->clear();
    }
}

void FrmEntries::filterChanged()
{
    if (TeamListsBusy)
        return;
    saverec();
    // A refused save holds the filter back only when both names are filled in. With one of them
    // missing, the list is refilled all the same and its first athlete shown.
    if (SaveRefused && !text1[0]->text().isEmpty() && !text1[1]->text().isEmpty())
        return;
    loadindividuals();
    SetGridHeight();
}

void FrmEntries::cmdexit_Click()
{
    if (!exitSteps())
        return;
    // The exit steps have just run. Unloading with this mode, and with m_exitDone set, keeps
    // queryUnload() from running them again.
    unloadWindow(vb::FormCode);
}

bool FrmEntries::exitSteps()
{
    // Both names are required before the athlete is saved; an empty or half-named one does not
    // hold up the exit.
    const bool named = !text1[0]->text().trimmed().isEmpty() && !text1[1]->text().trimmed().isEmpty();
    if (named && !leaveAthlete())
        return false;
    zeroBlankHeatsAndLanes();
    const MeetState& s = meetState();
    // The same age rule as in LeaveAthleteCheck(). It comes after the save, so a refusal here
    // keeps the screen open with the athlete already written.
    if (named && Val(text1[3]->text()) == 0 && !chkrelay->isChecked() &&
        (s.MeetTypeCode == 1 || s.MastersMeet != 0)) {
        MsgBox(S(athletemsg::MustHaveAge), vb::OKOnly);
        return false;
    }
    // One digit for each of the four boxes, in order: boxes 1 and 3 ticked give "1010".
    QString skips;
    for (int i = 1; i <= 4; ++i)
        skips += chkskip[i]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    completeEntriesOnExit(skips);
    // Set only after every refusal is behind, so an exit that was stopped runs in full the next
    // time.
    m_exitDone = true;
    return true;
}

void FrmEntries::queryUnload(bool& cancel, int unloadMode)
{
    // The age rule is tested whichever way the window is closed, and it comes first, so the close
    // box reports a missing age before anything is saved.
    const MeetState& s = meetState();
    if (!text1[0]->text().isEmpty() && !text1[1]->text().isEmpty() && Val(text1[3]->text()) == 0 &&
        !chkrelay->isChecked() && (s.MeetTypeCode == 1 || s.MastersMeet != 0)) {
        MsgBox(S(athletemsg::MustHaveAge), vb::OKOnly);
        cancel = true;
        return;
    }
    // The close box runs the exit; a refused save keeps the screen open, so nothing typed is lost.
    if (unloadMode == vb::FormControlMenu && !m_exitDone && !exitSteps())
        cancel = true;
}

// Sees the window's keys ahead of the focused control. Setting keyCode to 0 swallows a key; those
// left unchanged go on to the control.
void FrmEntries::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode == Qt::Key_F1) {
        MsgBox(S(athletemsg::Help1), vb::Information, S(athletemsg::HelpTitle));
        MsgBox(S(athletemsg::Help2), vb::Information, S(athletemsg::HelpTitle));
        keyCode = 0;
        showInstructions();
        return;
    }
    if (keyCode == Qt::Key_F9) {
        txtevnum->setFocus();
        keyCode = 0;
        return;
    }
    if (keyCode == Qt::Key_J && (shift & Qt::AltModifier) &&
        !(shift & (Qt::ShiftModifier | Qt::ControlModifier))) {
        Text2->setFocus();
        keyCode = 0;
        return;
    }
    // M and F set the sex only while first name, last name and initial are blank, and only once.
    // Typing F and then Mary makes the athlete female with the F, and the M that follows is
    // already the first letter of the name, as SexKeyDone is 1 until a name box is left.
    if ((keyCode == Qt::Key_M || keyCode == Qt::Key_F) &&
        !(shift & (Qt::AltModifier | Qt::ControlModifier)) && text1[0]->text().trimmed().isEmpty() &&
        text1[1]->text().trimmed().isEmpty() && text1[2]->text().trimmed().isEmpty() && SexKeyDone == 0) {
        setSex(keyCode == Qt::Key_M);
        SexChangeQuiet = false;
        keyCode = 0;
        SexKeyDone = 1;
        text1[0]->setFocus();
        return;
    }
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdexit_Click();
        return;
    }
    // ENTER means the next control everywhere except in the grid, where its own key handler moves
    // between the rows. Moving the focus also sets off the leaving steps of the box, such as those
    // of the event number.
    QWidget* focused = QApplication::focusWidget();
    GridHasFocus = focused && (focused == TDBGrid1 || TDBGrid1->isAncestorOf(focused));
    if ((keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) && !GridHasFocus) {
        keyCode = 0;
        focusNextChild();
    }
}
