/*
 * Shows the heat sheet options window and keeps it in step with a HeatSheetScreen, which holds the
 * state and handles what the user does. The constructor creates that object with its hooks, builds
 * the widgets from its control descriptions, connects them and copies its state across. After
 * that, clicks, edits and keys are passed to the screen object's methods, and sync writes its
 * controls, texts and lists back to the widgets. Requests the other way, such as a beep, progress
 * or another window, come through the hooks.
 */
#include "sheets/ui/frmheatsheets.h"

#include "common/ui/frmhtml.h"
#include "common/ui/windowhelpers.h"
#include "platform/ui/controls.h"
#include "sheets/heatsheetscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace
{
// The names are what WindowRegistry opens the windows by; the captions are passed along with them.
const char* const kSequencesName = "FrmSetSequences";
const char* const kSequencesCaption = "Set Event Sequences";
const char* const kReminderName = "frmheatsheetreminder";
const char* const kReminderCaption = "Reminder";
} // namespace

frmheatsheets::frmheatsheets()
{
    setObjectName(QStringLiteral("frmheatsheets"));
    setWindowTitle(QString::fromLatin1(heatsheetmsg::Caption));
    HeatSheetScreenHooks hooks;
    // m_screen is read when the hook runs, not when it is made. It is still null while the
    // HeatSheetScreen constructor runs, so that constructor must not call this hook.
    hooks.hilite = [this](const QString& name) { showHilite(m_screen->control(name)); };
    hooks.beep = [] { QApplication::beep(); };
    hooks.editSequences = [] {
        WindowRegistry::open(QString::fromLatin1(kSequencesName), QString::fromLatin1(kSequencesCaption));
    };
    // fileName is a reference, so whatever name the dialog sets in it goes back to the screen
    // object.
    hooks.saveHtml = [this](QString& fileName) {
        FrmHTML dialog(this);
        dialog.save(fileName);
    };
    // pb is created in buildWindow, so progress can be reported only after that.
    hooks.progress = [this](const QString& text, int percent) { ::showProgress(pb, text, percent); };
    // The time line's format dialog of the sessions area, by its name.
    hooks.meetTimes = [] {
        // If the format window is not there yet, it is opened and the answer is false, so this
        // call does not go on to read a choice.
        BaseWindow* w = WindowRegistry::get(QStringLiteral("meettimes"));
        if (!w) {
            WindowRegistry::open(QStringLiteral("meettimes"), QStringLiteral("Format"));
            return false;
        }
        // The method is called by name, so this file needs no knowledge of the window's class. The
        // direct connection makes the call finish before Text1 is read below.
        QMetaObject::invokeMethod(w, "times", Qt::DirectConnection);
        // Text1 carries the answer: "-1" means nothing was chosen, and a window without that box
        // counts the same. It is read before unloadWindow because the box belongs to the window
        // being unloaded.
        const QLineEdit* text = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        const bool chosen = text && text->text() != QLatin1String("-1");
        w->unloadWindow();
        return chosen;
    };
    // The order of these four steps matters. buildWindow reads the control descriptions from
    // m_screen, wire connects buttons that buildWindow creates, and sync writes to the finished
    // widgets.
    m_screen = std::make_unique<HeatSheetScreen>(std::move(hooks));
    buildWindow();
    wire();
    sync();
}

// Defined here, where HeatSheetScreen is a complete type, because the unique_ptr needs the full
// class to delete it.
frmheatsheets::~frmheatsheets() = default;

// Lays out four columns, with the progress bar and the command buttons across the bottom. Most
// widgets are made from the screen object's own descriptions, which ties them to its state. Plain
// buttons, labels and group boxes get their object names here.
void frmheatsheets::buildWindow()
{
    HeatSheetScreen& s = *m_screen;
    auto* grid = new QGridLayout(this);

    // Column 1: the document, the sequence.
    auto* col1 = new QVBoxLayout;
    auto* docs = new QGroupBox(this);
    docs->setObjectName(QStringLiteral("Frame1"));
    auto* dl = new QVBoxLayout(docs);
    options(docs, s.Opt.items, dl);
    col1->addWidget(docs);
    QGroupBox* f7 = frame(this, s.Frame7);
    auto* f7l = new QVBoxLayout(f7);
    f7l->addWidget(new QLabel(QStringLiteral("Active Sequence:"), f7));
    f7l->addWidget(combo(f7, s.ComboSequences));
    // The button is kept in a member because wire connects it by pointer. The same goes for the
    // other buttons assigned inside addWidget calls further down.
    f7l->addWidget(
        cmdsequence = ctl::button(f7, QStringLiteral("cmdsequence"), QStringLiteral("&Enter/Edit Sequence")));
    col1->addWidget(f7);
    col1->addStretch(1);
    grid->addLayout(col1, 0, 0);

    // Column 2: round, columns, events, teams, psych order, cards and labels.
    auto* col2 = new QVBoxLayout;
    QGroupBox* f6 = optionFrame(this, s.Frame6, s.opttimedfinal.items);
    col2->addWidget(f6);
    QGroupBox* fc = optionFrame(this, s.framecolumn, s.optcolumn.items);
    col2->addWidget(fc);
    auto* numbers = new QGroupBox(QStringLiteral("Events"), this);
    numbers->setObjectName(QStringLiteral("FrameNumbers"));
    auto* nl = new QVBoxLayout(numbers);
    options(numbers, s.optnumbers.items, nl);
    auto* range = new QGridLayout;
    // Both boxes are made before their labels, since ctl::label takes the box it belongs to as an
    // argument.
    QLineEdit* start = text(numbers, s.txtstartnum);
    QLineEdit* end = text(numbers, s.txtendnum);
    range->addWidget(ctl::label(numbers, QStringLiteral("Label1"), QStringLiteral("Start with EV#:"), start),
                     0, 0);
    range->addWidget(start, 0, 1);
    range->addWidget(ctl::label(numbers, QStringLiteral("Label2"), QStringLiteral("End with EV#:"), end), 1,
                     0);
    range->addWidget(end, 1, 1);
    nl->addLayout(range);
    nl->addWidget(label(numbers, s.Label14));
    col2->addWidget(numbers);
    auto* teams = new QGroupBox(this);
    teams->setObjectName(QStringLiteral("FrameTeam"));
    auto* tl = new QVBoxLayout(teams);
    options(teams, s.optteam.items, tl);
    col2->addWidget(teams);
    QGroupBox* fp = optionFrame(this, s.FrmPsych, s.OptPsych.items);
    col2->addWidget(fp);
    QGroupBox* fd = optionFrame(this, s.framedesign, s.optdesign.items);
    // The cast is not checked at run time, so it relies on optionFrame giving the frame a
    // QVBoxLayout. The casts for the label and whole-meet frames below rest on the same rule.
    auto* fdl = static_cast<QVBoxLayout*>(fd->layout());
    fdl->addWidget(check(fd, s.chkblanks));
    col2->addWidget(fd);
    QGroupBox* fl = optionFrame(this, s.frmlabels1, s.chklabel.items);
    auto* fll = static_cast<QVBoxLayout*>(fl->layout());
    QLineEdit* labelRow = text(fl, s.txtLabelRow);
    fll->addWidget(
        ctl::label(fl, QStringLiteral("Label3"), QStringLiteral("Start with Label Row:"), labelRow));
    fll->addWidget(labelRow);
    col2->addWidget(fl);
    col2->addStretch(1);
    grid->addLayout(col2, 0, 1);

    // Column 3: what the documents include.
    auto* includes = new QGroupBox(QStringLiteral("INCLUDE"), this);
    includes->setObjectName(QStringLiteral("Frame2"));
    auto* il = new QVBoxLayout(includes);
    // The order of this list is the order of the boxes on the window, top to bottom.
    for (ScreenControl* c :
         {&s.chkSeedTimes, &s.ChkCourse, &s.chkrelaynames, &s.ChkNewPage, &s.ChkCapital, &s.ChkCapTeams,
          &s.ChkLastfirst, &s.chkgender, &s.chkages, &s.chkemptylanes, &s.chkrecords, &s.chkCuts,
          &s.chkmessages, &s.ChkEarlyResults, &s.chkEXH, &s.ChkOVC, &s.chkslowfast, &s.chkHTML})
        il->addWidget(check(includes, *c));
    il->addStretch(1);
    grid->addWidget(includes, 0, 2);

    // Column 4: the panels of single documents.
    auto* col4 = new QVBoxLayout;
    QGroupBox* f8 = frame(this, s.Frame8);
    auto* f8l = new QGridLayout(f8);
    QComboBox* forTeams = combo(f8, s.ComboTeams);
    f8l->addWidget(
        ctl::label(f8, QStringLiteral("Label4"), QStringLiteral("For Which Team(Cards/Labels)?"), forTeams),
        0, 0, 1, 2);
    f8l->addWidget(forTeams, 1, 0, 1, 2);
    f8l->addWidget(check(f8, s.ChkLaneOrder), 2, 0, 1, 2);
    f8l->addWidget(check(f8, s.chkheatlane), 3, 0, 1, 2);
    QLineEdit* blanks = text(f8, s.txtblanks);
    f8l->addWidget(ctl::label(f8, QStringLiteral("Label5"), QStringLiteral("No. of BLANKS:"), blanks), 4, 0);
    f8l->addWidget(blanks, 4, 1);
    QLineEdit* heatStart = text(f8, s.TxtHeatStart);
    f8l->addWidget(ctl::label(f8, QStringLiteral("Label6"), QStringLiteral("Start with Heat:"), heatStart), 5,
                   0);
    f8l->addWidget(heatStart, 5, 1);
    col4->addWidget(f8);

    QGroupBox* fw = frame(this, s.frmwhichlanes);
    auto* fwl = new QVBoxLayout(fw);
    fwl->addWidget(combo(fw, s.combowhichlanes));
    // The spacing options and the heats options each get a parent widget of their own. Qt makes
    // radio buttons with the same parent exclusive, so in one parent a choice in the first set
    // would clear the choice in the second. The zero margins keep the two rows in line with the
    // rest of the frame.
    auto* spacing = new QWidget(fw);
    auto* spl = new QHBoxLayout(spacing);
    spl->setContentsMargins(0, 0, 0, 0);
    options(spacing, s.OptSpacing.items, spl);
    fwl->addWidget(spacing);
    auto* heats = new QWidget(fw);
    auto* hl = new QHBoxLayout(heats);
    hl->setContentsMargins(0, 0, 0, 0);
    options(heats, s.OptHeats.items, hl);
    fwl->addWidget(heats);
    auto* perPage = new QHBoxLayout;
    QLineEdit* numPerPage = text(fw, s.TxtNumPerPage);
    perPage->addWidget(label(fw, s.Label9, numPerPage));
    perPage->addWidget(numPerPage);
    fwl->addLayout(perPage);
    fwl->addWidget(check(fw, s.ChkTwoPerPage));
    fwl->addWidget(check(fw, s.chkhalfpage));
    fwl->addWidget(Command1 = ctl::button(fw, QStringLiteral("Command1"), QStringLiteral("Cancel")));
    col4->addWidget(fw);

    QGroupBox* f4 = optionFrame(this, s.Frame4, s.OptWholeMeet.items);
    auto* f4l = static_cast<QVBoxLayout*>(f4->layout());
    f4l->addWidget(CmdCancelEntries =
                       ctl::button(f4, QStringLiteral("CmdCancelEntries"), QStringLiteral("Cancel")));
    col4->addWidget(f4);

    QGroupBox* ft = frame(this, s.frmteam);
    auto* ftl = new QVBoxLayout(ft);
    QComboBox* relayTeam = combo(ft, s.ComboTeam);
    ftl->addWidget(ctl::label(ft, QStringLiteral("Label7"), QStringLiteral("Choose a Team:"), relayTeam));
    ftl->addWidget(relayTeam);
    ftl->addWidget(check(ft, s.ChkIncludeCodes));
    ftl->addWidget(CmdCancel = ctl::button(ft, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel")));
    col4->addWidget(ft);

    QGroupBox* f9 = frame(this, s.Frame9);
    auto* f9l = new QVBoxLayout(f9);
    QComboBox* oneTeam = combo(f9, s.ComboWhichTeam);
    f9l->addWidget(ctl::label(f9, QStringLiteral("Label8"), QStringLiteral("Choose ONE Team"), oneTeam));
    f9l->addWidget(oneTeam);
    options(f9, s.OptSingleTeam.items, f9l);
    col4->addWidget(f9);
    col4->addStretch(1);
    grid->addLayout(col4, 0, 3);

    // Bottom: progress and commands.
    pb = ctl::progress(this, QStringLiteral("pb"));
    // Hidden until there is progress to show; keepProgressRoom is there so that the layout allows
    // for it.
    pb->setVisible(false);
    keepProgressRoom(pb);
    grid->addWidget(pb, 1, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(
        CmdPrint = ctl::button(this, QStringLiteral("CmdPrint"), QStringLiteral("&P r i n t/Preview")));
    buttons->addWidget(CmdExit = ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit")));
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 4);

    // Start-up lets the screen see the keys before its controls.
    setKeyPreview(true);
}

void frmheatsheets::wire()
{
    wireButtons(*m_screen);
    // The name is copied into the handlers below, because the reference from the map iterator
    // would not outlive the loop.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        QAbstractButton* b = it.value();
        const QString name = it.key();
        b->installEventFilter(this);
        // Qt raises `released` for the keyboard too: only a release the filter saw from the mouse
        // runs the mouse-release rule, after the state change of the same click.
        connect(b, &QAbstractButton::released, this, [this, b, name] {
            // A release counts when the filter has just marked this same button. Dragging off a
            // pressed button also raises released, but the press has cleared the mark by then, so
            // nothing runs.
            if (m_mouseRelease != b)
                return;
            // Cleared before the rule runs, so one mouse release cannot trigger it twice.
            m_mouseRelease = nullptr;
            act([&] { m_screen->mouseUp(name); });
        });
    }
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        QLineEdit* e = it.value();
        const QString name = it.key();
        e->installEventFilter(this);
        // textEdited is raised for typing and not for setText, so text written by the program does
        // not come back as a change by the user.
        connect(e, &QLineEdit::textEdited, this,
                [this, name](const QString& t) { act([&] { m_screen->changeText(name, t); }); });
        onLeaving(e, [this, name] { act([&] { m_screen->leaveBox(name); }); });
    }
    wireLists(*m_screen);
    connect(CmdPrint, &QPushButton::clicked, this, [this] { act([&] { m_screen->CmdPrint_Click(); }); });
    // Exit is connected directly, without act, because the handler unloads this window.
    connect(CmdExit, &QPushButton::clicked, this, &frmheatsheets::CmdExit_Click);
    connect(cmdsequence, &QPushButton::clicked, this,
            [this] { act([&] { m_screen->cmdsequence_Click(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { act([&] { m_screen->Command1_Click(); }); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { act([&] { m_screen->CmdCancel_Click(); }); });
    connect(CmdCancelEntries, &QPushButton::clicked, this,
            [this] { act([&] { m_screen->CmdCancelEntries_Click(); }); });
}

void frmheatsheets::load()
{
    centerForm();
    act([&] { m_screen->Form_Load(); });
}

void frmheatsheets::sync()
{
    // Marks the widget writes below as the program's own, so code that tests m_syncing can tell
    // them from the user's. The old value returns on leaving the function, which also keeps a
    // nested call from clearing the flag early.
    const QScopedValueRollback syncing(m_syncing, true);
    HeatSheetScreen& s = *m_screen;
    for (ScreenControl* c : s.controls())
        showControl(*c);
    showTexts(s.texts());
    for (ScreenList* l : s.lists()) {
        // A name not in m_lists gives a null pointer, which setEnabled would then use. Each list
        // the screen object reports therefore needs a combo box registered under its name, so add
        // both together.
        QComboBox* c = m_lists.value(l->name);
        showList(c, l->items, l->index);
        c->setEnabled(l->enabled);
    }
}

void frmheatsheets::CmdExit_Click()
{
    // The Exit button and the Escape key both lead here, and unloading may lead back in. The flag
    // makes the closing steps run once.
    if (m_closing)
        return;
    m_closing = true;
    m_screen->leaveScreen();
    // Asked before unloading and kept in a local, so that nothing after unloadWindow has to touch
    // the window's members.
    const bool remind = m_screen->noviceReminderDue();
    unloadWindow();
    if (remind)
        WindowRegistry::open(QString::fromLatin1(kReminderName), QString::fromLatin1(kReminderCaption));
}

// keyCode is a reference. F1 and Ctrl+Alt+L set it to 0 to mark the key as used, while F4 leaves
// it as it is, so that key stays available to whatever handles it next. Shift held with Ctrl+Alt+L
// rules the shortcut out.
void frmheatsheets::keyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        m_screen->helpKey();
    } else if (keyCode == Qt::Key_L && (shift & Qt::ControlModifier) && (shift & Qt::AltModifier) &&
               !(shift & Qt::ShiftModifier)) {
        keyCode = 0;
        m_screen->blankLinesKey();
    } else if (keyCode == Qt::Key_F4) {
        m_screen->classicKey();
    }
}

void frmheatsheets::keyPress(int& keyAscii)
{
    // 27 is the Escape character, which closes the window just as the Exit button does.
    if (keyAscii == 27) {
        keyAscii = 0;
        CmdExit_Click();
    }
}

// The filter sees an event before the widget does, so the mark is set by the time the button
// raises released for the same mouse release.
bool frmheatsheets::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        // A mouse release away from the button leaves a mark that no released signal uses up.
        // Clearing it on the next press keeps a later Space key on that button from passing for a
        // mouse click.
        m_mouseRelease = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        // Text boxes share this filter, so the name is looked up to make sure the widget is one of
        // the buttons.
        if (m_buttons.contains(watched->objectName()))
            m_mouseRelease = watched;
        break;
    default:
        break;
    }
    selectAllOnFocus(watched, event);
    return BaseWindow::eventFilter(watched, event);
}
