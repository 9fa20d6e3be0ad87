/*
 * Runs the seeding screen: it places the controls by hand, turns the user's choices into the state
 * of one run, and starts the seeding. The constructor creates and wires everything once, then
 * load() fills in the values and sets the starting choices. Option handlers keep m_run.SeedMethod
 * in step as the user clicks, while cmdbytime_Click() copies the event range and check boxes into
 * m_run just before seeding. The seeding code reports back through two callbacks stored in m_run,
 * which drive the progress bar. The m_quiet flag separates choices made by the program from those
 * made by the user.
 */
#include "seeding/ui/seedfrm.h"

#include "common/ui/fontfit.h"

#include "platform/ui/controls.h"
#include "platform/val.h"
#include "seeding/seedscreen.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTimer>

namespace m = seedscreenmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Places a control by the system's twips.
template <class W> W* at(W* w, int left, int top, int width, int height)
{
    // Returning the same pointer with its own type lets a control be created, placed and assigned
    // to its member in one expression.
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return w;
}

QLabel* wrappedLabel(QWidget* parent, const char* name, const char* caption)
{
    QLabel* l = ctl::label(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Size of the visible area in twips. At 15 twips to the pixel this is 455 by 470 pixels; a control
// with a top of 7050 or more starts below the bottom edge.
constexpr int kClientWidth = 6825;
constexpr int kClientHeight = 7050;

} // namespace

seedfrm::seedfrm()
{
    setObjectName(QStringLiteral("seedfrm"));
    setWindowTitle(L(m::Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    Label8 = at(wrappedLabel(this, "Label8", "DO NOT RE-SEED AFTER PRINTING FINAL COPY OF HEAT SHEETS. "),
                120, 75, 6615, 285);
    Label10 = at(wrappedLabel(this, "Label10", " ADD AND REMOVE FROM EVENTS UNDER 'ENTER RESULTS'  INSTEAD."),
                 0, 360, 6735, 255);
    Label9 = at(wrappedLabel(this, "Label9", "SEEDING ASSIGNS HEAT AND LANES TO EACH ATHLETE."), 480, 600,
                5655, 255);
    Label7 = at(wrappedLabel(this, "Label7",
                             "Events may be seeded any number of times to include all entry changes PRIOR TO "
                             "RUNNING the event."),
                120, 960, 6615, 615);
    Label12 =
        at(wrappedLabel(this, "Label12",
                        "ALL changes to be made after starting the meet may be made on the ENTER RESULTS "
                        "SCREEN"),
           840, 1680, 5295, 615);
    for (QLabel* l : {Label8, Label10, Label9}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    ChkExh = at(ctl::checkBox(this, QStringLiteral("ChkExh"), QStringLiteral("Seed EXHIBITION after others")),
                3360, 2520, 2775, 255);
    ChkBonus = at(
        ctl::checkBox(this, QStringLiteral("ChkBonus"), QStringLiteral("Seed BONUS swimmers after others")),
        3360, 2880, 3135, 255);

    Frame1 = at(ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Seed Which Lanes")), 360, 2640,
                2535, 1335);
    optNormal = at(ctl::option(Frame1, QStringLiteral("optNormal"), -1, QStringLiteral("Normal Seeding")),
                   120, 240, 2055, 255);
    optNormal->setObjectName(QStringLiteral("optNormal"));
    OptDual =
        at(ctl::option(Frame1, QStringLiteral("OptDual"), -1, QStringLiteral("Seed Dual, Double Dual etc")),
           120, 600, 2295, 255);
    OptDual->setObjectName(QStringLiteral("OptDual"));
    // This option sits in Frame1 with optNormal and OptDual, while the other three methods sit in
    // Frame2 and the odd/even options directly on the window. Qt's radio buttons exclude one
    // another only among siblings by default, so the parent decides which choices can stand side
    // by side.
    optseedtype[2] =
        at(ctl::option(Frame1, QStringLiteral("optseedtype"), 2, QStringLiteral("Seed Randomly")), 120, 960,
           1815, 255);

    Label11 = at(ctl::label(this, QStringLiteral("Label11"), QString()), 4080, 3240, 2415, 255);
    Label1 = at(
        ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Start Seeding/Unseeding With Event #:")),
        3000, 3600, 2895, 255);
    Text1 = at(ctl::textBox(this, QStringLiteral("Text1")), 6000, 3555, 495, 285);
    Label2 = at(
        ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Finish Seeding/Unseeding With Event #:")),
        2760, 3960, 3135, 255);
    Text2 = at(ctl::textBox(this, QStringLiteral("Text2")), 6000, 3960, 495, 285);
    for (QLabel* l : {Label11, Label1, Label2})
        l->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command1 = at(ctl::button(this, QStringLiteral("Command1"), QStringLiteral("&Terminology Used Here")),
                  600, 4200, 1935, 375);
    cmdbytime = at(ctl::button(this, QStringLiteral("cmdbytime"), QStringLiteral("&Seed These Events"),
                               QStringLiteral("Seed the meet based on these choices")),
                   4320, 4320, 2175, 375);
    CmdCombineEvents =
        at(ctl::button(this, QStringLiteral("CmdCombineEvents"), QStringLiteral("&Combine/Separate Events")),
           600, 4730, 1935, 495);
    // The four buttons on the right stand one above the other, each as wide as the column, so that
    // their captions show whole on one line.
    CmdEditByAthlete =
        at(ctl::button(this, QStringLiteral("CmdEditByAthlete"), QStringLiteral("Scratch Pad by &ATHLETE")),
           3720, 4800, 2775, 375);
    CmdUnseed = at(ctl::button(this, QStringLiteral("CmdUnseed"), QStringLiteral("&Un-Seed an Event")), 3720,
                   5235, 2775, 375);
    CmdCheckIn = at(ctl::button(this, QStringLiteral("CmdCheckIn"), QStringLiteral("Pelmor Checkin")), 600,
                    5400, 1935, 375);
    CmdEdit = at(ctl::button(this, QStringLiteral("CmdEdit"), QStringLiteral("Scratch Pad By &EVENT")), 3720,
                 5670, 2775, 375);
    CmdExit = at(ctl::button(this, QStringLiteral("CmdExit"), QStringLiteral("E&xit")), 3720, 6105, 2775, 375);
    CmdPattern =
        at(ctl::button(this, QStringLiteral("CmdPattern"), QStringLiteral("&View/Edit  Seeding Pattern")),
           360, 6000, 2415, 375);
    for (QPushButton* b : {CmdEditByAthlete, CmdUnseed, CmdEdit, CmdCombineEvents})
        b->setStyleSheet(QStringLiteral("text-align: center;"));

    pb = at(ctl::progress(this, QStringLiteral("pb")), 360, 6720, 6255, 255);
    QPalette colours = pb->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::Text, Qt::blue);
    colours.setColor(QPalette::Highlight, Qt::blue);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    pb->setPalette(colours);
    pb->setFormat(QStringLiteral("%"));
    pb->setVisible(false);

    // Below the visible area: there, but out of sight and out of reach of the mouse.
    Frame2 = at(ctl::frame(this, QStringLiteral("Frame2"), QStringLiteral("Seeding Method")), 120, 7920, 2655,
                1335);
    optseedtype[1] = at(ctl::option(Frame2, QStringLiteral("optseedtype"), 1, QStringLiteral("Seed By TIME")),
                        120, 240, 2295, 255);
    optseedtype[3] =
        at(ctl::option(Frame2, QStringLiteral("optseedtype"), 3, QStringLiteral("Seed ALPHABETICALLY")), 120,
           600, 2295, 255);
    optseedtype[4] = at(ctl::option(Frame2, QStringLiteral("optseedtype"), 4, QStringLiteral("Seed by TEAM")),
                        120, 960, 2295, 255);
    Label4 = at(wrappedLabel(this, "Label4", "Assigning heats, lanes to all swimmers, please wait..."), 360,
                7560, 5775, 375);
    optseedeven = at(ctl::option(this, QStringLiteral("optseedeven"), -1,
                                 QStringLiteral("Seed ONE team in only EVEN lanes")),
                     840, 7560, 2895, 255);
    optoddeven =
        at(ctl::option(this, QStringLiteral("optoddeven"), -1, QStringLiteral("Seed TWO teams/odd-even")),
           3840, 7560, 2415, 255);
    optseedodd = at(ctl::option(this, QStringLiteral("optseedodd"), -1,
                                QStringLiteral("Seed ONE team in only ODD lanes")),
                    840, 7920, 2895, 255);
    opttwolanes =
        at(ctl::option(this, QStringLiteral("opttwolanes"), -1, QStringLiteral("Seed in TWO Lanes")), 4320,
           9000, 2295, 255);
    for (auto [option, name] : {std::pair{optseedeven, "optseedeven"}, std::pair{optoddeven, "optoddeven"},
                                std::pair{optseedodd, "optseedodd"}, std::pair{opttwolanes, "opttwolanes"}})
        option->setObjectName(QString::fromLatin1(name));
    Label5 =
        at(ctl::label(this, QStringLiteral("Label5"), QStringLiteral("Identify team to be in ODD LANES:")),
           3120, 8040, 2655, 255);
    Label6 = at(wrappedLabel(this, "Label6", "Identify team to be HIGHEST Lane Number of the scoring heat:"),
                3360, 8040, 2625, 495);
    comboteam1 = at(ctl::comboBox(this, QStringLiteral("comboteam1")), 3600, 8280, 2295, 330);
    comboteam2 = at(ctl::comboBox(this, QStringLiteral("comboteam2")), 3600, 8520, 2295, 330);
    const QFont courier(QStringLiteral("Courier New"));
    comboteam1->setFont(courier);
    comboteam2->setFont(courier);

    // The focus order of the window.
    QWidget* order[] = {Text1,       Text2,      optseedtype[1],   optseedtype[3],   optseedtype[4],
                        cmdbytime,   CmdExit,    comboteam1,       comboteam2,       optNormal,
                        CmdPattern,  CmdEdit,    CmdCombineEvents, OptDual,          Command1,
                        optseedeven, optoddeven, optseedodd,       opttwolanes,      optseedtype[2],
                        ChkExh,      ChkBonus,   CmdCheckIn,       CmdEditByAthlete, CmdUnseed};
    // setTabOrder() puts the second widget right after the first, so the pairs have to be linked
    // from front to back: Text1 to Text2, then Text2 to optseedtype[1], and so on. A new control
    // belongs in the array at its place in the sequence.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The controls whose focus or mouse release eventFilter() acts on. optoddeven is not among
    // them, as its handler hangs on the toggled signal below.
    for (QObject* o :
         {static_cast<QObject*>(Text1), static_cast<QObject*>(Text2), static_cast<QObject*>(OptDual),
          static_cast<QObject*>(optNormal), static_cast<QObject*>(optseedodd),
          static_cast<QObject*>(optseedeven), static_cast<QObject*>(opttwolanes),
          static_cast<QObject*>(optseedtype[1]), static_cast<QObject*>(optseedtype[2]),
          static_cast<QObject*>(optseedtype[3]), static_cast<QObject*>(optseedtype[4])})
        o->installEventFilter(this);

    connect(cmdbytime, &QPushButton::clicked, this, &seedfrm::cmdbytime_Click);
    connect(CmdExit, &QPushButton::clicked, this, &seedfrm::CmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, [] { explainSeedTerms(); });
    connect(CmdCombineEvents, &QPushButton::clicked, this, &seedfrm::CmdCombineEvents_Click);
    connect(CmdUnseed, &QPushButton::clicked, this, &seedfrm::CmdUnseed_Click);
    connect(CmdEdit, &QPushButton::clicked, this, &seedfrm::CmdEdit_Click);
    connect(CmdEditByAthlete, &QPushButton::clicked, this, &seedfrm::CmdEditByAthlete_Click);
    connect(CmdPattern, &QPushButton::clicked, this, &seedfrm::CmdPattern_Click);
    connect(CmdCheckIn, &QPushButton::clicked, this, &seedfrm::CmdCheckIn_Click);
    // clicked() is sent for the user's clicks but not for setChecked(), so load() has to colour
    // both captions itself.
    connect(ChkBonus, &QCheckBox::clicked, this, [this] { colourCaption(ChkBonus); });
    connect(ChkExh, &QCheckBox::clicked, this, [this] { colourCaption(ChkExh); });
    // Starts at 1 because slot 0 of the array stays null.
    for (int i = 1; i <= 4; ++i)
        connect(optseedtype[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled() also fires for the option that is being switched off and for setChecked()
            // from the program. The first test drops the former, m_quiet the latter.
            if (on && !m_quiet)
                optseedtype_Click(i);
        });
    connect(optoddeven, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_quiet)
            optoddeven_Click();
    });

    // The places above were drawn for a smaller font than a desktop gives: the window grows to it.
    fitPlacedControlsToFont(this);

    // The callbacks hold this window's pointer, so m_run must not be used by anything that
    // outlives the window.
    m_run.dobar = [this](qint16 done, qint16 total) { dobar(done, total); };
    m_run.showProgress = [this](bool shown) {
        pb->setVisible(shown);
        if (!shown)
            Label4->setVisible(false);
    };
}

void seedfrm::load()
{
    centerForm();
    SeedScreenValues v;
    loadSeedScreen(v);
    // The text has to end in a space and the event number, because CmdUnseed_Click() reads the
    // number back from the last word of this label.
    Label11->setText(L(m::HighestEvent).arg(v.highestEvent));

    // The odd/even controls: their lists filled, all of them out of sight.
    disappear();
    ctl::fillCombo(comboteam1, v.teamLines);
    // The second list has one line more than the first, the "neither" line, which comes last.
    ctl::fillCombo(comboteam2, v.teamLines + QStringList{neitherLine()});
    if (comboteam1->count() > 0)
        comboteam1->setCurrentIndex(0);
    // Starts the second list on a different entry from the first. With two or more teams index 1
    // is the second team; with one team the list has two lines and index 1 is the "neither" line.
    // With no team the count is 1 and the index is left alone.
    if (comboteam2->count() > 1)
        comboteam2->setCurrentIndex(1);

    // With heat/lane entry, method 1 stays in use under another caption and the lane choices are
    // closed. Disabling Frame1 also disables the options inside it.
    if (v.heatLaneEntry) {
        optseedtype[1]->setText(QStringLiteral("Seed by HEAT/LANE"));
        Label9->setText(QStringLiteral("SEEDING ARRANGES ATHLETES IN ORIGINAL HEAT/LANE ORDER"));
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(optseedeven),
                           static_cast<QWidget*>(optoddeven), static_cast<QWidget*>(optseedodd),
                           static_cast<QWidget*>(opttwolanes), static_cast<QWidget*>(optseedtype[2]),
                           static_cast<QWidget*>(optseedtype[3])})
            w->setEnabled(false);
    } else {
        Frame1->setEnabled(true);
    }
    setKeyPreview(true);
    Label4->setVisible(false);
    ChkBonus->setChecked(v.ChkBonus);
    ChkExh->setChecked(v.ChkExh);
    colourCaption(ChkBonus);
    colourCaption(ChkExh);
    // The quiet choice skips optseedtype_Click(), which would run the random seeding reminder as
    // the window opens. SeedMethod must therefore be set by hand on the next line. This option and
    // optNormal have different parents, so both stay checked.
    chooseQuietly(optseedtype[1]);
    m_run.SeedMethod = 1;
    chooseQuietly(optNormal);
    Text1->setText(QStringLiteral(" "));
    Text2->setText(QStringLiteral(" "));
}

void seedfrm::chooseQuietly(QRadioButton* option)
{
    // setChecked() sends toggled() before it returns, so the flag covers the handlers completely.
    // It is cleared at the end and not put back to its former value, so calls must not be nested.
    // Handlers skipped this way leave m_run untouched; a caller choosing a method also sets
    // SeedMethod.
    m_quiet = true;
    option->setChecked(true);
    m_quiet = false;
}

void seedfrm::colourCaption(QCheckBox* box)
{
    QPalette p = box->palette();
    // The plain colour comes from the window's palette, since the box's own may still hold the red
    // of an earlier check.
    const QColor colour = box->isChecked() ? QColor(255, 0, 0) : palette().color(QPalette::ButtonText);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    box->setPalette(p);
}

void seedfrm::dobar(qint16 done, qint16 total)
{
    // No value comes back for a total below 1; the bar then keeps its last text, percentage and
    // visibility.
    const std::optional<SeedBar> bar = seedBar(done, total);
    if (!bar)
        return;
    pb->setFormat(bar->text);
    pb->setPercent(bar->percent);
    pb->setVisible(true);
    // Seeding runs inside a click handler, so an ordinary update would wait for the return to the
    // event loop. Painting at once lets the bar move while the work goes on.
    pb->repaint();
}

// Rewrites the key through the reference: Enter becomes Tab, so it steps along the focus order,
// while F1 and Escape are set to 0 because they are dealt with here. Other keys pass unchanged.
void seedfrm::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    switch (keyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyCode = Qt::Key_Tab;
        break;
    case Qt::Key_F1:
        keyCode = 0;
        seedBriefHelp();
        break;
    case Qt::Key_Escape:
        keyCode = 0;
        // Escape takes the same path as the Exit button, so it stores the two check boxes too.
        CmdExit_Click();
        break;
    default:
        break;
    }
}

bool seedfrm::eventFilter(QObject* watched, QEvent* event)
{
    // The cast holds because the test has just established that the watched object is one of the
    // two line edits.
    if (event->type() == QEvent::FocusIn && (watched == Text1 || watched == Text2)) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, static_cast<QLineEdit*>(watched), &QLineEdit::selectAll);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Mouse-up handlers run once the option has taken the click.
        QTimer::singleShot(0, this, [this, watched] {
            if (watched == OptDual) {
                WindowRegistry::open(QStringLiteral("frmDualMeets"), OptDual->text());
            } else if (watched == optNormal) {
                // The team lists belong to the odd/even choice, which can stay checked beside
                // optNormal because the two have different parents. They are hidden only when that
                // choice is off.
                if (!optoddeven->isChecked())
                    disappear();
            } else if (watched == optseedodd) {
                optseedodd_MouseUp();
            } else if (watched == optseedeven) {
                optseedeven_MouseUp();
            } else if (watched == opttwolanes) {
                opttwolanes_MouseUp();
            } else if (optoddeven->isChecked()) {
                // Undoes the click that has just been handled. With odd/even chosen, clicking
                // optseedtype[4] first sets SeedMethod to 4 through the toggled signal; this
                // delayed call then puts both the option and SeedMethod back to 1.
                chooseQuietly(optseedtype[1]); // a method option while odd/even is chosen
                m_run.SeedMethod = 1;
            }
        });
    }
    // The filter itself consumes no event, so the controls still get their clicks and focus
    // changes.
    return BaseWindow::eventFilter(watched, event);
}

void seedfrm::queryUnload(bool&, int unloadMode)
{
    // The close box stores the choices as Exit does; the program's or the system's end stores nothing.
    if (unloadMode == vb::FormControlMenu)
        storeOptions();
}

void seedfrm::storeOptions()
{
    storeSeedOptions(ChkBonus->isChecked(), ChkExh->isChecked());
}

void seedfrm::CmdExit_Click()
{
    storeOptions();
    unloadWindow(vb::FormCode);
}

// Collects the window's inputs into m_run and runs the seeding. SeedMethod is not copied here
// because the option handlers and load() have already set it. Dual seeding is read straight from
// its option, as its mouse handler only opens the lane window.
void seedfrm::cmdbytime_Click()
{
    m_run.Text1 = Text1->text();
    m_run.Text2 = Text2->text();
    m_run.OptDual = OptDual->isChecked();
    m_run.ChkBonus = ChkBonus->isChecked();
    m_run.ChkExh = ChkExh->isChecked();
    // A new number is drawn for each run, so two random seedings of the same events do not start
    // from the same seed.
    m_run.randomSeed = QRandomGenerator::global()->generate();
    // When seeding returns false, the boxes keep what was typed and the focus goes back to the
    // first one. Otherwise the range is copied back from m_run, so the boxes show it as the run
    // left it.
    if (!seedTheseEvents(m_run)) {
        Text1->setFocus();
        return;
    }
    Text1->setText(m_run.Text1);
    Text2->setText(m_run.Text2);
}

void seedfrm::CmdCombineEvents_Click()
{
    if (!combineEventsAsked())
        return;
    // Zero stands for "no such event", so values left at 0 by the dialog are skipped in the loop
    // below.
    qint16 combined = 0;
    qint16 first = 0;
    qint16 second = 0;
    notifier().combineEvents(combined, first, second);
    // Seeds each reported event as a range of its own by way of the two boxes. With combined 0,
    // first 3 and second 4 there are two runs, 3 to 3 and then 4 to 4. A run that fails does not
    // stop the next.
    for (const qint16 event : {combined, first, second}) {
        if (event <= 0)
            continue;
        Text1->setText(QString::number(event));
        Text2->setText(QString::number(event));
        cmdbytime_Click();
    }
}

void seedfrm::CmdUnseed_Click()
{
    // Takes the last word of the label that load() filled: a text ending in " 42" gives 42. The
    // number is the one from when the window opened and is not looked up again.
    const qint16 highestShown = static_cast<qint16>(ValInt(Label11->text().section(QLatin1Char(' '), -1)));
    unseedEventAsked(Text1->text(), highestShown);
}

void seedfrm::CmdEdit_Click()
{
    // The permission check comes first, so a refusal leaves the scratch pad unopened; the button's
    // caption goes along to the opener.
    if (scratchPadAllowed())
        WindowRegistry::open(QStringLiteral("FrmEditEntries"), CmdEdit->text());
}

void seedfrm::CmdEditByAthlete_Click()
{
    if (scratchPadAllowed())
        WindowRegistry::open(QStringLiteral("frmEditEntriesbyAthlete"), CmdEditByAthlete->text());
}

void seedfrm::CmdPattern_Click()
{
    if (patternEditorAllowed())
        WindowRegistry::open(QStringLiteral("FrmSeedPatterns"), CmdPattern->text());
}

void seedfrm::CmdCheckIn_Click()
{
    // The web sync installs this opener: its permission check (CanCheckin), then FrmCheckIn.
    WindowRegistry::open(QStringLiteral("FrmCheckIn"), CmdCheckIn->text());
}

void seedfrm::optseedtype_Click(int index)
{
    randomSeedingReminder();
    // The array index is the method number itself, so moving an option to another slot would
    // change what is seeded: optseedtype[3] stands for SeedMethod 3.
    m_run.SeedMethod = static_cast<qint16>(index);
}

// Only visibility changes. The lists keep their lines and selections, so ODDEVEN() can still read
// them while they are hidden.
void seedfrm::disappear()
{
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6),
                       static_cast<QWidget*>(comboteam1), static_cast<QWidget*>(comboteam2)})
        w->setVisible(false);
}

// The leading :: is needed because the member's name hides the free function of the same name.
void seedfrm::sortter()
{
    ::sortter(SortTable, SortCount);
}

void seedfrm::optseedodd_MouseUp()
{
    disappear();
    // The handler runs on mouse release, and a release outside the button leaves it unchecked, so
    // the state is tested before the choice is acted on.
    if (optseedodd->isChecked())
        oddLanesChosen();
    Frame1->setTitle(L(m::SeedingType));
}

void seedfrm::optseedeven_MouseUp()
{
    disappear();
    if (optseedeven->isChecked())
        evenLanesChosen();
    Frame1->setTitle(L(m::SeedingType));
}

void seedfrm::optoddeven_Click()
{
    Frame1->setTitle(L(m::SeedingType));
    // Clears the value of an earlier choice before twoTeamsChosen() works out the new one from the
    // number of teams.
    m_run.CollapseHeats = 0;
    const TwoTeamsChoice choice = twoTeamsChosen(comboteam1->count());
    m_run.CollapseHeats = choice.collapseHeats;
    Label5->setVisible(true);
    comboteam1->setVisible(true);
    // Odd/even goes together with method 1, so a method chosen earlier is replaced. The quiet
    // choice skips the handler, hence the assignment that follows.
    chooseQuietly(optseedtype[1]);
    m_run.SeedMethod = 1;
    // The first list is shown in either case, the second only if the choice asks for it. A second
    // list left visible from before is not hidden here.
    if (choice.showSecondList) {
        Label6->setVisible(true);
        comboteam2->setVisible(true);
    }
}

void seedfrm::opttwolanes_MouseUp()
{
    Frame1->setTitle(L(m::SeedingType));
    if (!opttwolanes->isChecked())
        return;
    // A false result moves the choice in Frame1 back to optNormal. The team lists are hidden
    // whatever the result.
    if (!twoLanesChosen(comboteam1->count(), m_firstLane, m_secondLane))
        chooseQuietly(optNormal);
    disappear();
}

void seedfrm::ODDEVEN()
{
    // The teams as the lists give them: the top-lane team is the second list's before team B is
    // made the other of the first two teams.
    OddEvenTeams teams;
    // Must be read before the second list is moved below, or the top-lane team would become team
    // B. With nothing selected the id is 0.
    teams.topLaneTeam = comboteam2->currentIndex() >= 0 ? oddEvenTeamId(comboteam2->currentText()) : 0;
    if (comboteam1->currentIndex() == 0 && comboteam2->count() > 1)
        comboteam2->setCurrentIndex(1);
    else if (comboteam1->currentIndex() == 1)
        comboteam2->setCurrentIndex(0);
    teams.teamA = comboteam1->currentIndex() >= 0 ? oddEvenTeamId(comboteam1->currentText()) : 0;
    teams.teamB = comboteam2->currentIndex() >= 0 ? oddEvenTeamId(comboteam2->currentText()) : 0;
    ::ODDEVEN(m_run, teams);
}
