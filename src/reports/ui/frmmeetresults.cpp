/*
 * Shows the meet results window and passes what the user does to MeetResultsScreen, which holds
 * the choices and makes the decisions. The constructor gives that object a set of hooks, builds
 * the widgets from its controls, connects them and copies its state to the window. From then on an
 * action calls the logic by control name, mostly through act, and sync carries the logic's state
 * back to the widgets. The logic reaches the window only through the hooks, for focus, progress,
 * beeps and other windows. The legacy printer is a side branch that takes its settings from the
 * same controls.
 */
#include "reports/ui/frmmeetresults.h"

#include "common/ui/windowhelpers.h"
#include "platform/ui/controls.h"
#include "reports/htmlreport.h"
#include "reports/legacyprinter.h"
#include "reports/meetresultsscreen.h"
#include "reports/specialresultsentry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace resultsscreen;

namespace
{
const char* const kSequencesName = "FrmSetSequences";
const char* const kSequencesCaption = "Set Event Sequences";
const char* const kScoringName = "frmscoring";
const char* const kScoringCaption = "Scoring";

// A long fixed-width item list stays narrow: the list scrolls, the box does not grow to the item.
void narrow(QComboBox* c, int characters)
{
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(characters);
}
} // namespace

frmmeetresults::frmmeetresults()
{
    setObjectName(QStringLiteral("frmmeetresults"));
    setWindowTitle(QString::fromLatin1(meetresultsmsg::Caption));
    // The hooks capture this and look up m_screen and pb when they run, not now. Both are still
    // unset at this point, so the logic must not call a hook that uses them from its own
    // constructor.
    MeetResultsScreenHooks hooks;
    hooks.hilite = [this](const QString& name) { showHilite(m_screen->control(name)); };
    hooks.beep = [this] {
        ++beepCount;
        QApplication::beep();
    };
    // The other windows are opened by registered name, so this file needs none of their headers.
    hooks.editSequences = [] {
        WindowRegistry::open(QString::fromLatin1(kSequencesName), QString::fromLatin1(kSequencesCaption));
    };
    // Just notes the wish. The box may still be hidden when the logic asks, so sync moves the
    // focus after it has updated what is visible.
    hooks.focusText1 = [this] { m_focusText1 = true; };
    hooks.progress = [this](const QString& text, int percent) { ::showProgress(pb, text, percent); };
    hooks.repaint = [this] { sync(); };
    hooks.scoringScreen = [] {
        WindowRegistry::open(QString::fromLatin1(kScoringName), QString::fromLatin1(kScoringCaption));
    };
    // The order matters: buildWindow reads the controls of m_screen, wire connects the widgets
    // that buildWindow made, and sync fills them.
    m_screen = std::make_unique<MeetResultsScreen>(std::move(hooks));
    buildWindow();
    wire();
    sync();
}

// Defined here and not in the header because the unique_ptr members point to classes the header
// only declares, and deleting them needs the full types.
frmmeetresults::~frmmeetresults() = default;

LegacyResultsPrinter& frmmeetresults::legacy()
{
    // The printer is made at the first call and kept. Its settings are copied again at each call,
    // so a caller that holds on to the reference does not see later changes until it calls
    // legacy() again.
    if (!m_legacy)
        m_legacy = std::make_unique<LegacyResultsPrinter>();
    // The legacy procedures read the screen's choices as they stand.
    m_legacy->apFormat = m_screen->ChkAPFormat.value == 1;
    // For the boxes copied here, only the value 1 means ticked; any other value counts as off.
    m_legacy->html = m_screen->chkHTML.value == 1;
    m_legacy->teamScores = m_screen->chkteamscores.value == 1;
    // When no option is chosen, the printer gets choice 1 for columns, include and numbers.
    m_legacy->columns = m_screen->optcolumn.chosen() > 0 ? m_screen->optcolumn.chosen() : 1;
    m_legacy->include = m_screen->optinclude.chosen() > 0 ? m_screen->optinclude.chosen() : 1;
    m_legacy->numbers = m_screen->optnumbers.chosen() > 0 ? m_screen->optnumbers.chosen() : 1;
    m_legacy->usms = m_screen->chkUSMS.value == 1;
    m_legacy->singleTeam = m_screen->opttype.isChosen(resultstype::SingleTeam);
    m_legacy->selectedTeam = m_screen->comboteam.text();
    m_legacy->records = m_screen->chkrecords.value == 1;
    m_legacy->relayNames = m_screen->chkrelaynames.value == 1;
    return *m_legacy;
}

void frmmeetresults::buildWindow()
{
    MeetResultsScreen& s = *m_screen;
    // These labels wrap their long captions.
    auto wrapped = [this](QWidget* parent, const Control& c) {
        QLabel* l = label(parent, c);
        l->setWordWrap(true);
        return l;
    };

    auto* grid = new QGridLayout(this);
    grid->addWidget(ctl::label(this, QStringLiteral("Label17"), QStringLiteral("TYPE")), 0, 0);
    grid->addWidget(ctl::label(this, QStringLiteral("Label16"), QStringLiteral("CONTENT")), 0, 1);
    grid->addWidget(ctl::label(this, QStringLiteral("Label15"), QStringLiteral("FORMAT")), 0, 2, 1, 2);

    // TYPE: the report types, or the chooser in their place.
    auto* col1 = new QVBoxLayout;
    // The list of types and the four chooser frames after it share this column. A Qt layout gives
    // hidden widgets no room, so the frame that is shown moves up into the place of the others.
    QGroupBox* f1 = optionFrame(this, s.Frame1, s.opttype.items);
    col1->addWidget(f1);

    QGroupBox* single = frame(this, s.frmsingle);
    auto* sl = new QVBoxLayout(single);
    QLineEdit* text1 = text(single, s.Text1);
    auto* l8 = ctl::label(single, QStringLiteral("Label8"), QStringLiteral("Enter PARTIAL  Last Name or Code # then"),
                          text1);
    l8->setWordWrap(true);
    sl->addWidget(l8);
    auto* l9 = ctl::label(single, QStringLiteral("Label9"), QStringLiteral("press TAB and choose name below."));
    l9->setWordWrap(true);
    sl->addWidget(l9);
    sl->addWidget(text1);
    QComboBox* names = combo(single, s.combonames);
    // A fixed-width font keeps the padded parts of the list items in line; the two team lists
    // below use it for the same reason.
    names->setFont(QFont(QStringLiteral("Courier New")));
    narrow(names, 24);
    sl->addWidget(names);
    auto* singleButtons = new QHBoxLayout;
    singleButtons->addWidget(cmdprintt = ctl::button(single, QStringLiteral("cmdprintt"), QStringLiteral("P&rint")));
    singleButtons->addWidget(cmdcancell =
                                 ctl::button(single, QStringLiteral("cmdcancell"), QStringLiteral("&Cancel")));
    sl->addLayout(singleButtons);
    col1->addWidget(single);

    QGroupBox* team = frame(this, s.framesingleteam);
    auto* tl = new QVBoxLayout(team);
    QComboBox* teams = combo(team, s.comboteam);
    teams->setFont(QFont(QStringLiteral("Courier New")));
    narrow(teams, 24);
    tl->addWidget(ctl::label(team, QStringLiteral("Label6"), QStringLiteral("Choose a Team:"), teams));
    tl->addWidget(teams);
    tl->addWidget(wrapped(team, s.Label11));
    tl->addWidget(wrapped(team, s.Label12));
    tl->addWidget(cmdcancel = ctl::button(team, QStringLiteral("cmdcancel"), QStringLiteral("&Cancel")));
    col1->addWidget(team);

    QGroupBox* f7 = frame(this, s.Frame7);
    auto* f7l = new QVBoxLayout(f7);
    QComboBox* div = combo(f7, s.comboDIV);
    f7l->addWidget(ctl::label(f7, QStringLiteral("Label10"), QStringLiteral("Which Division?"), div));
    f7l->addWidget(div);
    f7l->addWidget(cmdcancelDIV = ctl::button(f7, QStringLiteral("cmdcancelDIV"), QStringLiteral("Cancel")));
    col1->addWidget(f7);

    QGroupBox* f9 = frame(this, s.Frame9);
    auto* f9l = new QVBoxLayout(f9);
    QComboBox* dqTeams = combo(f9, s.comboteams);
    dqTeams->setFont(QFont(QStringLiteral("Courier New")));
    narrow(dqTeams, 24);
    auto* l13 = ctl::label(f9, QStringLiteral("Label13"), QStringLiteral("Choose TEAM(S) for DQ SUMMARY"), dqTeams);
    l13->setWordWrap(true);
    f9l->addWidget(l13);
    f9l->addWidget(dqTeams);
    f9l->addWidget(check(f9, s.ChkNumDQ));
    f9l->addWidget(check(f9, s.ChkNewPageDQ));
    col1->addWidget(f9);
    col1->addStretch(1);
    grid->addLayout(col1, 1, 0);

    // CONTENT: what each result line includes.
    QGroupBox* f4 = frame(this, s.Frame4);
    auto* f4l = new QGridLayout(f4);
    // The order of this list is the order on screen, filled from left to right in two columns.
    const QList<Control*> boxes = {&s.ChkPoints,      &s.ChkOVC,        &s.ChkCapTeams,   &s.ChkLastFirst,
                                   &s.chkEXH,         &s.chkmessages,   &s.chkcuts,       &s.chkSeedTimes,
                                   &s.chkSCR,         &s.chkDQ,         &s.chkUSMS,       &s.chkoneevent,
                                   &s.chkheatresults, &s.chkrelaynames, &s.chkteamscores, &s.chkcapitalize,
                                   &s.chkgender,      &s.chkages,       &s.chkrecords,    &s.chkHTML};
    // Here row counts boxes, not rows: box 5 goes to row 5 / 2 = 2, column 5 % 2 = 1.
    int row = 0;
    for (Control* c : boxes) {
        f4l->addWidget(check(f4, *c), row / 2, row % 2);
        ++row;
    }
    // From here row is a real grid row, the first free one, rounded up so that an odd last box
    // keeps its own row. The 20 boxes fill rows 0 to 9, (20 + 1) / 2 gives 10 for the splits list,
    // and the team frame follows in row 11.
    row = (row + 1) / 2;
    QComboBox* splits = combo(f4, s.combosplits);
    f4l->addWidget(splits, row++, 0, 1, 2);
    QGroupBox* f5 = frame(f4, s.Frame5);
    auto* f5l = new QHBoxLayout(f5);
    options(f5, s.optteam.items, f5l);
    f4l->addWidget(f5, row, 0, 1, 2);
    grid->addWidget(f4, 1, 1);

    // FORMAT: columns, times, order, sequences, the scoring heat, the media format.
    auto* col3 = new QVBoxLayout;
    QGroupBox* fc = optionFrame(this, s.framecolumn, s.optcolumn.items);
    col3->addWidget(fc);
    QGroupBox* f6 = optionFrame(this, s.Frame6, s.optinclude.items);
    col3->addWidget(f6);
    QGroupBox* f2 = optionFrame(this, s.Frame2, s.optnumbers.items);
    col3->addWidget(f2);
    col3->addStretch(1);
    grid->addLayout(col3, 1, 2);

    // Sequences, the scoring heat, the media format, places and the range.
    auto* col4 = new QVBoxLayout;
    QGroupBox* f8 = frame(this, s.Frame8);
    auto* f8l = new QVBoxLayout(f8);
    QComboBox* sequences = combo(f8, s.ComboSequences);
    narrow(sequences, 20);
    f8l->addWidget(ctl::label(f8, QStringLiteral("Label1"), QStringLiteral("Active Sequence:"), sequences));
    f8l->addWidget(sequences);
    f8l->addWidget(cmdsequence =
                       ctl::button(f8, QStringLiteral("cmdsequence"), QStringLiteral("&Define/Edit a Sequence...")));
    col4->addWidget(f8);
    QGroupBox* f10 = optionFrame(this, s.Frame10, s.OptOrderA.items);
    col4->addWidget(f10);
    col4->addWidget(check(this, s.ChkAPFormat));
    auto* bottom = new QGridLayout;
    QComboBox* howMany = combo(this, s.combohowmany);
    bottom->addWidget(wrapped(this, s.lblhowmany), 0, 0);
    bottom->addWidget(howMany, 0, 1);
    QLineEdit* start = text(this, s.txtstartnum);
    // The limit counts characters and does not ask for digits, so the logic receives the number as
    // plain text.
    start->setMaxLength(3);
    QLineEdit* end = text(this, s.txtendnum);
    bottom->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Start with EV#:"), start), 1, 0);
    bottom->addWidget(start, 1, 1);
    bottom->addWidget(ctl::label(this, QStringLiteral("Label3"), QStringLiteral("End with EV#:"), end), 2, 0);
    bottom->addWidget(end, 2, 1);
    bottom->addWidget(wrapped(this, s.Label18), 3, 0, 1, 2);
    col4->addLayout(bottom);
    col4->addStretch(1);
    grid->addLayout(col4, 1, 3);
    pb = ctl::progress(this, QStringLiteral("pb"));
    pb->setVisible(false);
    keepProgressRoom(pb);
    grid->addWidget(pb, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdprint = ctl::button(this, QStringLiteral("cmdprint"), QStringLiteral("&Print/Preview")));
    buttons->addWidget(cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit")));
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 4);

    // The window sees every key before its controls.
    setKeyPreview(true);
}

void frmmeetresults::wire()
{
    wireButtons(*m_screen);
    // The name is captured by value because the connection outlives the loop. The logic finds its
    // control by this name, so it must match the name the control has there.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QAbstractButton* b = it.value();
        const QString name = it.key();
        onMouseRelease(b, [this, name] { act([&] { m_screen->mouseUp(name); }); });
    }
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        QLineEdit* e = it.value();
        const QString name = it.key();
        // The filter selects the text when a box gains the focus and, for Text1, also watches how
        // the focus is lost.
        e->installEventFilter(this);
        // textChanged fires for changes made by the program too, so it is also raised while sync
        // fills the boxes; m_syncing is set during that time.
        connect(e, &QLineEdit::textChanged, this,
                [this, name](const QString& t) { act([&] { m_screen->changeText(name, t); }); });
    }
    onLeaving(m_texts.value(QStringLiteral("Text1")),
              [this] { act([&] { m_screen->leaveBox(QStringLiteral("Text1")); }); });
    wireLists(*m_screen);
    // The cancel button is filtered as well because its press has to be known before the click
    // arrives, which is not until the mouse button is released.
    cmdcancell->installEventFilter(this);
    connect(cmdprint, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdprint_Click(); }); });
    connect(cmdprintt, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdprintt_Click(); }); });
    connect(cmdcancell, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdcancell_Click(); }); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdcancel_Click(); }); });
    connect(cmdcancelDIV, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdcancelDIV_Click(); }); });
    connect(cmdsequence, &QPushButton::clicked, this, [this] { act([&] { m_screen->cmdsequence_Click(); }); });
    // Exit goes straight to cmdexit_Click and not through act like the buttons above, since it
    // ends by unloading the window.
    connect(cmdexit, &QPushButton::clicked, this, &frmmeetresults::cmdexit_Click);
}

void frmmeetresults::load()
{
    centerForm();
    // The logic's own loading step runs through act, like a user action.
    act([&] { m_screen->Form_Load(); });
}

void frmmeetresults::sync()
{
    // Marks the widget changes below as the program's own. The old value comes back when the
    // method is left, so a nested call does not clear the flag for the outer one.
    const QScopedValueRollback syncing(m_syncing, true);
    MeetResultsScreen& s = *m_screen;
    // showControl returns a button for some controls and null for the rest; only the buttons are
    // highlighted.
    for (Control* c : s.controls())
        if (QAbstractButton* b = showControl(*c))
            HiliteChoice(b);
    showTexts(s.texts());
    for (List* l : s.lists()) {
        QComboBox* c = m_lists.value(l->name);
        showList(c, l->items, l->index);
        c->setVisible(l->visible);
    }
    if (m_focusText1) {
        // The request is cleared before the focus moves, because focus events can lead back into
        // this method. If the box is not visible, the request is dropped and not kept for later.
        m_focusText1 = false;
        // A failure to move the focus is passed over: the box may not be shown yet.
        if (QLineEdit* e = m_texts.value(QStringLiteral("Text1")); e && e->isVisible())
            e->setFocus();
    }
}

void frmmeetresults::cmdexit_Click()
{
    // The exit button, Escape and exitClicked all lead here, so the flag keeps the closing steps
    // from running twice, even if unloading the window calls back in.
    if (m_closing)
        return;
    m_closing = true;
    // The logic finishes its work while the widgets still exist; the window is unloaded last.
    m_screen->exitScreen();
    unloadWindow();
}

void frmmeetresults::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_F1) {
        // The key code is passed by reference, and setting it to 0 marks the key as used. keyPress
        // does the same with Enter and Escape.
        keyCode = 0;
        m_screen->helpKey();
    }
}

void frmmeetresults::keyPress(int& keyAscii)
{
    if (keyAscii == 13) {
        // Enter moves on as Tab does.
        keyAscii = 0;
        // Moving on from Text1 this way is an ordinary loss of focus, so it starts the name lookup
        // just as Tab does.
        focusNextChild();
    } else if (keyAscii == 27) {
        keyAscii = 0;
        cmdexit_Click();
    }
}

bool frmmeetresults::eventFilter(QObject* watched, QEvent* event)
{
    // The press is reported here and, when Text1 had the focus, also by the test below, so one
    // click can call cmdcancell_Press twice. The logic has to accept that.
    if (watched == cmdcancell && event->type() == QEvent::MouseButtonPress)
        m_screen->cmdcancell_Press();
    // The mouse going down on "&Cancel" takes the focus from `Text1` before the button hears of the
    // press: the press counts first, so the focus leaving for it looks nothing up.
    if (event->type() == QEvent::FocusOut && watched == m_texts.value(QStringLiteral("Text1")) &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
        QApplication::focusWidget() == cmdcancell)
        m_screen->cmdcancell_Press();
    // Neither test consumes its event: the button still gets its press and the box still loses the
    // focus.
    selectAllOnFocus(watched, event);
    return BaseWindow::eventFilter(watched, event);
}

void registerReportWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("frmmeetresults"), [] { return new frmmeetresults; });
    // Modeless: shown beside the other windows; showing it again brings it to the front as it stands.
    WindowRegistry::setCommand(QStringLiteral("mnuMeetResults"), [] {
        // show() alone does not bring forward a window that is already open behind others, hence
        // the raise and the activation.
        frmmeetresults* w = form<frmmeetresults>();
        w->show();
        w->raise();
        w->activateWindow();
    });
    // The special reports and the results web page are set up along with the window, so this
    // function has to run before any of them is used.
    installSpecialResultsReports();
    installResultsWebPage();
}
