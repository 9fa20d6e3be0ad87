/*
 * Offers the choices for printing meet entries, as a list or as a grid, and starts the printing.
 * prtentries sets the defaults and runs the window modally; while it is open, mouse releases keep
 * the list and grid choices in step with each other. On print, fromControls copies the controls
 * into one EntryPrintChoices value, which printEntries works from while it reports progress.
 * Leaving by the exit button or the close box runs exitSteps, which empties the team list so that
 * the next prtentries reads it again. Setting a control from code does not run the mouse handlers,
 * so such code has to set the dependent controls itself.
 */
#include "reports/ui/frmprintentries.h"

#include "common/ui/windowhelpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QLineEdit* limitBox(QWidget* parent, const char* name, int length)
{
    QLineEdit* box = ctl::textBox(parent, S(name));
    // Limits the number of characters but not their kind, so letters can be typed too.
    box->setMaxLength(length);
    // The width allows four digits more than the limit, for the frame and margins: a box for 2
    // characters is 6 digits wide, one for 3 is 7.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 4));
    return box;
}
} // namespace

// The window is only built here; prtentries sets the defaults for a run and shows it.
Frmprintentries::Frmprintentries()
{
    setObjectName(QStringLiteral("Frmprintentries"));
    setWindowTitle(S(entryprintmsg::Caption));
    ScratchTableName = QStringLiteral("hstable");
    build();
}

void Frmprintentries::build()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(right);

    // The list side.
    left->addWidget(ctl::label(this, QStringLiteral("Label2"), QStringLiteral("Print in a LIST format:")));
    ChkCapital = ctl::checkBox(this, QStringLiteral("ChkCapital"), QStringLiteral("Capitalize Names"));
    QPalette red = ChkCapital->palette();
    // Both roles are set because styles differ in which of them they use for the text of a check
    // box.
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::ButtonText, Qt::red);
    ChkCapital->setPalette(red);
    left->addWidget(ChkCapital);

    QGroupBox* teamsFrame = ctl::frame(this, QStringLiteral("Frame1"), QStringLiteral("Print Which Teams"));
    auto* tl = new QVBoxLayout(teamsFrame);
    comboteam = ctl::comboBox(teamsFrame, QStringLiteral("comboteam"));
    QFont courier(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint asks Qt for another typewriter-like font, so the
    // columns of the team items still line up.
    courier.setStyleHint(QFont::TypeWriter);
    comboteam->setFont(courier);
    // Together with the size policy on the next line this fixes the width at 35 characters,
    // whatever the longest team item is.
    comboteam->setMinimumContentsLength(35);
    comboteam->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tl->addWidget(teamnamelbl = ctl::label(teamsFrame, QStringLiteral("teamnamelbl"), QStringLiteral("Team Name:"), comboteam));
    tl->addWidget(comboteam);
    QGroupBox* include = ctl::frame(teamsFrame, QStringLiteral("Frame2"), QStringLiteral("Include"));
    auto* il = new QVBoxLayout(include);
    il->addWidget(chkfees = ctl::checkBox(include, QStringLiteral("chkfees"), QStringLiteral("Entry Fee Totals")));
    il->addWidget(chkrelays = ctl::checkBox(include, QStringLiteral("chkrelays"), QStringLiteral("Relay Teams")));
    il->addWidget(ChkRelayEvents = ctl::checkBox(include, QStringLiteral("ChkRelayEvents"),
                                                 QStringLiteral("Relay Events for Individuals")));
    tl->addWidget(include);
    left->addWidget(teamsFrame);

    QGroupBox* sorting = ctl::frame(this, QStringLiteral("Frame4"), QStringLiteral("Sorting"));
    auto* sl = new QVBoxLayout(sorting);
    // The position in this array is the value that fromControls hands on as Option2. Index 2, by
    // team, is also tested by sortReleased and preset by prtentries, so a change of order must be
    // made there too.
    const char* sorts[] = {"Sort by Code", "Sort By Name", "Sort By Team", "Sort By Age"};
    for (int i = 0; i < 4; ++i)
        sl->addWidget(Option2[i] = ctl::option(sorting, QStringLiteral("Option2"), i, S(sorts[i])));
    sl->addWidget(ChkSepSex = ctl::checkBox(sorting, QStringLiteral("ChkSepSex"), QStringLiteral("Separate by Gender")));
    sl->addWidget(ChkNewPager =
                      ctl::checkBox(sorting, QStringLiteral("ChkNewPager"), QStringLiteral("New page for each team")));
    left->addWidget(sorting);
    left->addStretch(1);

    QGroupBox* data = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Data Choice"));
    auto* dl = new QVBoxLayout(data);
    // These positions are the values of Option1 used in the handlers and in the choices. The order
    // on screen is set separately below, so buttons can be moved there without changing what an
    // index means.
    const char* choices[] = {"Names + Codes Only",    "Events and Times",      "Athlete ENTRY labels NO H/L",
                             "Athlete ENTRY labels", "Exceptions BY SWIMMER", "Names + REG# Only"};
    for (int i = 0; i < 6; ++i)
        Option1[i] = ctl::option(data, QStringLiteral("Option1"), i, S(choices[i]));
    // This button stands outside the Option1 numbering, so fromControls reports it in a field of
    // its own.
    OptExcByEvent = new QRadioButton(QStringLiteral("Exceptions BY EVENT"), data);
    OptExcByEvent->setObjectName(QStringLiteral("OptExcByEvent"));
    // Screen order only. Choice 4, exceptions by swimmer, comes last so that it stands directly
    // above the limit boxes that belong to it.
    for (int i : {0, 5, 1, 3, 2, 4})
        dl->addWidget(Option1[i]);
    auto* lg = new QGridLayout;
    TXTMAXTOT = limitBox(data, "TXTMAXTOT", 2);
    TXTMAXINDIV = limitBox(data, "TXTMAXINDIV", 2);
    TXTMAXRELAY = limitBox(data, "TXTMAXRELAY", 2);
    lg->addWidget(Label6 = ctl::label(data, QStringLiteral("Label6"), QStringLiteral("Max Indiv + Relays:"), TXTMAXTOT), 0, 0);
    lg->addWidget(TXTMAXTOT, 0, 1);
    lg->addWidget(Label7 = ctl::label(data, QStringLiteral("Label7"), QStringLiteral("Max Indiv. Events:"), TXTMAXINDIV), 1, 0);
    lg->addWidget(TXTMAXINDIV, 1, 1);
    lg->addWidget(Label8 = ctl::label(data, QStringLiteral("Label8"), QStringLiteral("Max Relay Events:"), TXTMAXRELAY), 2, 0);
    lg->addWidget(TXTMAXRELAY, 2, 1);
    dl->addLayout(lg);
    dl->addWidget(OptExcByEvent);
    auto* eg = new QGridLayout;
    TxtMaxTeamPerIndiv = limitBox(data, "TxtMaxTeamPerIndiv", 3);
    TxtMaxTeamPerRelay = limitBox(data, "TxtMaxTeamPerRelay", 3);
    eg->addWidget(ctl::label(data, QStringLiteral("Label10"), QStringLiteral("Max TEAM per Indiv.Event"), TxtMaxTeamPerIndiv),
                  0, 0);
    eg->addWidget(TxtMaxTeamPerIndiv, 0, 1);
    eg->addWidget(ctl::label(data, QStringLiteral("Tx"), QStringLiteral("Max TEAM pre Relay Event"), TxtMaxTeamPerRelay), 1,
                  0);
    eg->addWidget(TxtMaxTeamPerRelay, 1, 1);
    dl->addLayout(eg);
    middle->addWidget(data);
    middle->addStretch(1);

    // The grid side.
    right->addWidget(ctl::label(this, QStringLiteral("Label9"), QStringLiteral("OR...")));
    right->addWidget(ctl::label(this, QStringLiteral("Label1"), QStringLiteral("Print entries in a GRID format:")));
    QGroupBox* grid = ctl::frame(this, QStringLiteral("Frame5"), QStringLiteral("Grid Choices"));
    auto* gl = new QVBoxLayout(grid);
    QGroupBox* printGrid = ctl::frame(grid, QStringLiteral("Frame6"), QStringLiteral("Print Grid"));
    auto* pl = new QVBoxLayout(printGrid);
    pl->addWidget(chkgrid = ctl::checkBox(printGrid, QStringLiteral("chkgrid"), QStringLiteral("Print Entry Grid")));
    auto* sexes = new QHBoxLayout;
    // The empty first text keeps the array in step with optgrid, which is used from index 1.
    // OptTimeorHeat and OptOddEven are numbered from 1 in the same way.
    const char* genders[] = {"", "Female", "Male", "ALL", "Mixed"};
    for (int i = 1; i <= 4; ++i) {
        sexes->addWidget(optgrid[i] = ctl::option(printGrid, QStringLiteral("optgrid"), i, S(genders[i])));
        // The filter sees the mouse press on these buttons, which ticks the grid box before the
        // release.
        optgrid[i]->installEventFilter(this);
    }
    pl->addLayout(sexes);
    pl->addWidget(ChkNewPage =
                      ctl::checkBox(printGrid, QStringLiteral("ChkNewPage"), QStringLiteral("New Page Each Age Group")));
    gl->addWidget(printGrid);
    QGroupBox* timeOrHeat = ctl::frame(grid, QStringLiteral("Frame7"), QStringLiteral("Times or Heat/Lane"));
    auto* hl = new QHBoxLayout(timeOrHeat);
    hl->addWidget(OptTimeorHeat[1] = ctl::option(timeOrHeat, QStringLiteral("OptTimeorHeat"), 1, QStringLiteral("Show TIMES")));
    hl->addWidget(OptTimeorHeat[2] =
                      ctl::option(timeOrHeat, QStringLiteral("OptTimeorHeat"), 2, QStringLiteral("Show HEAT/LANE")));
    gl->addWidget(timeOrHeat);
    QGroupBox* restrictions = ctl::frame(grid, QStringLiteral("Frame8"), QStringLiteral("Restrictions"));
    auto* rl = new QGridLayout(restrictions);
    txtev1 = limitBox(restrictions, "txtev1", 3);
    txtev2 = limitBox(restrictions, "txtev2", 3);
    rl->addWidget(ctl::label(restrictions, QStringLiteral("Label3"), QStringLiteral("Print FROM Event:"), txtev1), 0, 0);
    rl->addWidget(txtev1, 0, 1);
    rl->addWidget(ctl::label(restrictions, QStringLiteral("Label4"), QStringLiteral("Print  TO  Event:"), txtev2), 1, 0);
    rl->addWidget(txtev2, 1, 1);
    rl->addWidget(ctl::label(restrictions, QStringLiteral("Label5"), QStringLiteral("(Blank event nos = ALL events")), 2, 0,
                  1, 2);
    const char* oddEven[] = {"", "All Events at left", "ODD Events Only", "EVEN Events Only"};
    // The first two rows hold the event boxes and row 2 the note, so the options go to rows 2 + i,
    // that is 3 to 5.
    for (int i = 1; i <= 3; ++i)
        rl->addWidget(OptOddEven[i] = ctl::option(restrictions, QStringLiteral("OptOddEven"), i, S(oddEven[i])), 2 + i, 0,
                      1, 2);
    gl->addWidget(restrictions);
    right->addWidget(grid);
    right->addWidget(PB = ctl::progress(this, QStringLiteral("PB")));
    PB->hide(); // shown while the entry grid runs
    right->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdok = ctl::button(this, QStringLiteral("cmdok"), QStringLiteral("&Print/Preview")));
    buttons->addWidget(Command1 = ctl::button(this, QStringLiteral("Command1"), QStringLiteral("Print/Preview Addr.Labels")));
    buttons->addWidget(cmdcancel = ctl::button(this, QStringLiteral("cmdcancel"), QStringLiteral("E&xit")));
    right->addLayout(buttons);

    // Initial states.
    optgrid[3]->setChecked(true);
    OptTimeorHeat[1]->setChecked(true);
    OptOddEven[1]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, TXTMAXTOT, TXTMAXRELAY, TXTMAXINDIV})
        w->setEnabled(false);

    // Wiring: the system's steps run on the director's mouse release (or press), not on clicks.
    for (int i = 0; i < 6; ++i)
        onMouseRelease(Option1[i], [this] { option1Released(); });
    onMouseRelease(chkgrid, [this] { gridReleased(); });
    // A new page for each age group concerns the grid, so choosing it ticks the grid as well.
    // Taking the tick away leaves the grid as it is.
    onMouseRelease(ChkNewPage, [this] {
        if (ChkNewPage->isChecked())
            chkgrid->setChecked(true);
    });
    for (int i = 0; i < 4; ++i)
        onMouseRelease(Option2[i], [this] { sortReleased(); });
    // These boxes are filtered so that their text is selected when they gain the focus.
    for (QLineEdit* box : {txtev1, txtev2, TXTMAXTOT, TXTMAXINDIV, TXTMAXRELAY, TxtMaxTeamPerIndiv, TxtMaxTeamPerRelay})
        box->installEventFilter(this);
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    // The address labels take none of the choices in this window.
    connect(Command1, &QPushButton::clicked, this, [] { printAddressLabels(); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { cmdcancel_Click(); });
}

void Frmprintentries::load()
{
    centerForm();
    // Key preview lets the window see F1 before the control that has the focus.
    setKeyPreview(true);
}

void Frmprintentries::prtentries(const QVariant& Names, const QVariant& srt, const QVariant& teams,
                                 const QVariant& Team, const QVariant& newteampage, const QVariant& acrossdown)
{
    // The arguments have no effect: the run always starts with the defaults set below, whatever
    // the caller passes.
    Q_UNUSED(Names);
    Q_UNUSED(srt);
    Q_UNUSED(teams);
    Q_UNUSED(Team);
    Q_UNUSED(newteampage);
    Q_UNUSED(acrossdown);
    // The window must be loaded before its controls are given their values.
    ensureLoaded();
    chkfees->setChecked(false);
    // The fee totals are switched off by hand here, because checking Option1[0] from code does not
    // run option1Released, which does the same after a mouse release.
    chkfees->setEnabled(false);
    Option1[0]->setChecked(true);
    ChkNewPage->setChecked(false);
    // The box for a new page per age group can be used only when the meet type code is 1.
    ChkNewPage->setEnabled(meetState().MeetTypeCode == 1);
    ScratchTableName = QStringLiteral("hstable");
    // The list is read only when it is empty. exitSteps clears it, so teams changed between two
    // openings appear, while a second call without an exit keeps the list and the chosen team.
    if (comboteam->count() == 0) {
        BusyPointer busy;
        ctl::fillCombo(comboteam, entryTeamItems());
        comboteam->setCurrentIndex(0);
    }
    Option2[2]->setChecked(true);
    // Comes last, as every default has to stand before the user sees the window.
    runModal(this);
}

EntryPrintChoices Frmprintentries::fromControls() const
{
    // A copy of the controls at one moment: later changes in the window do not reach a job that
    // already has its choices. The limits and event numbers are handed on as typed, with no check
    // here.
    EntryPrintChoices c;
    c.ChkCapital = ChkCapital->isChecked();
    c.comboteamIndex = comboteam->currentIndex();
    c.comboteam = comboteam->currentText();
    c.chkrelays = chkrelays->isChecked();
    c.ChkRelayEvents = ChkRelayEvents->isChecked();
    c.Option1 = chosenIndex(Option1, 0, 5);
    c.OptExcByEvent = OptExcByEvent->isChecked();
    c.TXTMAXTOT = TXTMAXTOT->text();
    c.TXTMAXINDIV = TXTMAXINDIV->text();
    c.TXTMAXRELAY = TXTMAXRELAY->text();
    c.TxtMaxTeamPerIndiv = TxtMaxTeamPerIndiv->text();
    c.TxtMaxTeamPerRelay = TxtMaxTeamPerRelay->text();
    c.Option2 = chosenIndex(Option2, 0, 3);
    c.ChkSepSex = ChkSepSex->isChecked();
    c.ChkNewPager = ChkNewPager->isChecked();
    c.chkgrid = chkgrid->isChecked();
    // The bounds given to chosenIndex match the numbering of the buttons: 1 to 4 here, but 0 to 5
    // and 0 to 3 for the two list groups above.
    c.optgrid = chosenIndex(optgrid, 1, 4);
    c.ChkNewPage = ChkNewPage->isChecked();
    c.OptTimeorHeat = chosenIndex(OptTimeorHeat, 1, 2);
    c.txtev1 = txtev1->text();
    c.txtev2 = txtev2->text();
    c.OptOddEven = chosenIndex(OptOddEven, 1, 3);
    return c;
}

void Frmprintentries::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode != Qt::Key_F1)
        return;
    MsgBox(S(entryprintmsg::Help), vb::OKOnly + vb::Information, S(entryprintmsg::ReminderTitle));
    // Setting the code to 0 marks F1 as used, so it does not go on to the focused control.
    keyCode = 0;
}

bool Frmprintentries::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, because the mouse press that gives the focus
        // also places the cursor and would undo a selection made now. With box as the context
        // object, the timer's call is dropped if the box is destroyed first.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // Pressing a gender button means a grid is wanted. The event is not consumed, so the
        // button itself is still chosen; a disabled button has no effect.
        for (int i = 1; i <= 4; ++i)
            if (watched == optgrid[i] && optgrid[i]->isEnabled())
                chkgrid->setChecked(true);
    }
    return BaseWindow::eventFilter(watched, event);
}

void Frmprintentries::option1Released()
{
    const auto reminder = [](const char* text) {
        MsgBox(S(text), vb::OKOnly + vb::Information, S(entryprintmsg::ReminderTitle));
    };
    // The reminders follow the state of the buttons and not the one that was released, so
    // releasing a button that is already chosen shows its text again.
    if (Option1[2]->isChecked() || Option1[3]->isChecked())
        reminder(entryprintmsg::Labels);
    if (Option1[4]->isChecked())
        reminder(entryprintmsg::BySwimmer);
    if (OptExcByEvent->isChecked())
        reminder(entryprintmsg::ByEvent);
    // Names and codes alone leave no place for fee totals, so the tick is removed as well as the
    // box disabled; otherwise fromControls would still report it.
    if (Option1[0]->isChecked()) {
        chkfees->setChecked(false);
        chkfees->setEnabled(false);
    }
    // The limits count only for exceptions by swimmer. The boxes and their labels are enabled
    // before the second reminder appears, so the user finds them ready on closing it.
    const bool limits = Option1[4]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label6, Label7, Label8, TXTMAXTOT, TXTMAXRELAY, TXTMAXINDIV})
        w->setEnabled(limits);
    if (limits)
        reminder(entryprintmsg::LimitBoxes);
    // A data choice belongs to the list format, so it withdraws the grid.
    chkgrid->setChecked(false);
}

void Frmprintentries::gridReleased()
{
    // Qt ignores setChecked(false) on the checked button of an exclusive group, which is why the
    // list choices are cleared through setOption. Taking the tick off the grid goes back to names
    // and codes, so that a list choice stands again.
    if (chkgrid->isChecked()) {
        for (int i : {0, 1, 3, 4})
            setOption(Option1[i], false);
    } else {
        Option1[0]->setChecked(true);
    }
}

void Frmprintentries::sortReleased()
{
    // Sorting applies to the list format, so choosing a sort order withdraws the grid.
    chkgrid->setChecked(false);
    const bool byTeam = Option2[2]->isChecked();
    // A new page for each team makes sense only when the rows are sorted by team. The tick is
    // removed along with the disabling, since fromControls reads the tick even of a disabled box.
    ChkNewPager->setEnabled(byTeam);
    if (!byTeam)
        ChkNewPager->setChecked(false);
}

void Frmprintentries::cmdok_Click()
{
    // Read once, before the job starts, so the whole job works from the same choices.
    const EntryPrintChoices c = fromControls();
    printEntries(c, [this](int step, int steps) {
        PB->show();
        // Whole percent, rounded down: step 3 of 8 gives 300 / 8 = 37. With no steps the bar stays
        // at 0 and no division takes place.
        PB->setPercent(steps > 0 ? step * 100 / steps : 0);
        // The job runs inside this click handler, so the event loop is not free to paint;
        // repaint() draws the bar at once.
        PB->repaint();
    });
    PB->hide();
}

void Frmprintentries::exitSteps()
{
    // Shared by the exit button and the close box, so both leave the same state behind.
    clearEntryLabels();
    setOption(Option1[0], false);
    setOption(Option1[1], false);
    // The empty list is the sign for prtentries to read the teams again at the next opening.
    comboteam->clear();
}

void Frmprintentries::cmdcancel_Click()
{
    exitSteps();
    // The window is hidden and not destroyed, so settings that neither exitSteps nor prtentries
    // touches are still there next time.
    hide();
}

void Frmprintentries::queryUnload(bool& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    // Only the close box needs the steps here, as the exit button has already run them. cancel is
    // left as it came, so this method never stops the window from closing.
    if (unloadMode == vb::FormControlMenu)
        exitSteps();
}

void registerEntryPrintWindows()
{
    // Nothing of the program opens the screen; a caller opens it by this name, through prtentries.
    WindowRegistry::registerFactory(QStringLiteral("Frmprintentries"), [] { return new Frmprintentries; });
    // prtentries runs here with its default arguments, which it ignores in any case.
    WindowRegistry::setCommand(QStringLiteral("Frmprintentries"), [] { form<Frmprintentries>()->prtentries(); });
}
