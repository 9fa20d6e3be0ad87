/*
 * Shows the scoring screen, whose rules live in m_logic while this window only holds the controls.
 * A handler passes its rule to apply as a function on a ScoringScreenValues, the snapshot that
 * fromControls reads and toControls writes back. While toControls runs, m_showing is set so that
 * the toggled handlers don't start further rules. The form is also the view of a scoring run,
 * which reports progress through dobar and hideProgress. Free functions at the end open the
 * screen, run scoring without it and register it by name.
 */
#include "scoring/ui/frmscoring.h"

#include "platform/ui/controls.h"
#include "platform/ui/modalrunner.h"
#include "scoring/scoreedits.h"
#include "scoring/ui/frmeditscores.h"
#include "scoring/ui/frmedithpscores.h"
#include "store/meetstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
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

#include <tuple>

namespace
{
// Converts the captions and names kept in char arrays. QStringLiteral accepts only a literal, so
// it can't be used on an array element.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Returns the index of the checked button, which is also the number the rules work with. Null
// entries are passed over, since the groups numbered from 1 get no button at index 0. With nothing
// checked the result is none, so each caller picks the fallback that suits its group.
int chosen(const QVector<QRadioButton*>& options, int none = 0)
{
    for (int i = 0; i < options.size(); ++i)
        if (options[i] && options[i]->isChecked())
            return i;
    return none;
}

// Checks one button and leaves clearing the others to Qt's exclusive groups. An index out of
// range, or one without a button, changes nothing: a 0 for optscore leaves the current choice as
// it is.
void choose(const QVector<QRadioButton*>& options, int which)
{
    if (which >= 0 && which < options.size() && options[which])
        options[which]->setChecked(true);
}

// The position of each item equals its meaning: "ALL" is index 0 and "25" is index 25. This lets
// fromControls store the combo index directly as the number to show, with 0 for no limit.
QStringList topItems()
{
    QStringList items{QStringLiteral("ALL")};
    for (int n = 1; n <= 99; ++n)
        items << QString::number(n);
    return items;
}
} // namespace

// Creates all controls first and connects the handlers last, so that the default choices made on
// the way don't set off any rule. The controls that stay hidden must be created too, because
// fromControls and toControls reach for several of them. Each radio group has a frame of its own,
// since Qt makes the buttons of one parent exclusive.
frmscoring::frmscoring()
{
    setObjectName(QStringLiteral("frmscoring"));
    setWindowTitle(S(scorescreenmsg::Caption));
    auto* top = new QVBoxLayout(this);

    // The score kinds, across the top.
    auto* row1 = new QHBoxLayout;
    top->addLayout(row1);
    Frame2 = ctl::frame(this, QStringLiteral("Frame2"), QString());
    auto* f2 = new QVBoxLayout(Frame2);
    const char* types[] = {"Combined (M/F) Scores", "Male Scores", "Female Scores", "Pentathlon Scores"};
    for (int i = 0; i < 4; ++i) {
        chkscoretype[i] = ctl::checkBox(Frame2, ctl::arrayName(QStringLiteral("chkscoretype"), i), S(types[i]));
        f2->addWidget(chkscoretype[i]);
    }
    row1->addWidget(Frame2);

    Frame7 = ctl::frame(this, QStringLiteral("Frame7"), QString());
    auto* f7 = new QVBoxLayout(Frame7);
    // A doubled ampersand is shown as a single one; alone it would mark a keyboard shortcut.
    const char* kinds[] = {"Score Teams", "Score Individuals", "Teams && Individuals"};
    for (int i = 0; i < 3; ++i) {
        optIndivTeam[i] = ctl::option(Frame7, QStringLiteral("optIndivTeam"), i, S(kinds[i]));
        f7->addWidget(optIndivTeam[i]);
    }
    // Hidden but kept in the array, so that the value 2 still has a button for choose to check.
    optIndivTeam[2]->hide();
    optIndivTeam[0]->setChecked(true);
    row1->addWidget(Frame7);

    Frame8 = ctl::frame(this, QStringLiteral("Frame8"), QString());
    auto* f8 = new QVBoxLayout(Frame8);
    const char* ages[] = {"No Age Group Breakdown", "Use Event Age Groups", "User Defined Age Groups"};
    for (int i = 0; i < 3; ++i) {
        optages[i] = ctl::option(Frame8, QStringLiteral("optages"), i, S(ages[i]));
        f8->addWidget(optages[i]);
    }
    optages[0]->setChecked(true);
    row1->addWidget(Frame8);

    auto* restriction = new QVBoxLayout;
    row1->addLayout(restriction);
    Frame4 = ctl::frame(this, QStringLiteral("Frame4"), QString());
    auto* f4 = new QVBoxLayout(Frame4);
    // The empty first entry keeps captions and indices in step, as this group counts from 1. The
    // same holds for the captions of opttype further down.
    const char* restrictions[] = {"", "NO restriction on scorers per team",
                                  "Restrict number to score per team, MOVES others up in place",
                                  "Restrict number to score per team, NO CHANGE in place"};
    for (int i = 1; i <= 3; ++i) {
        optrestricted[i] = ctl::option(Frame4, QStringLiteral("optrestricted"), i, S(restrictions[i]));
        f4->addWidget(optrestricted[i]);
    }
    optrestricted[1]->setChecked(true);
    restriction->addWidget(Frame4);
    framerestrict = ctl::frame(this, QStringLiteral("framerestrict"), QStringLiteral("Restricted Scoring is ON"));
    auto* fr = new QGridLayout(framerestrict);
    txtindiv = ctl::textBox(framerestrict, QStringLiteral("txtindiv"));
    txtrelay = ctl::textBox(framerestrict, QStringLiteral("txtrelay"));
    for (QLineEdit* e : {txtindiv, txtrelay}) {
        e->setMaxLength(3); // the stored limit has three digits
        e->setMaximumWidth(60);
    }
    fr->addWidget(ctl::label(framerestrict, QStringLiteral("Label4"), QStringLiteral("# of Indiv. per team may score?"),
                             txtindiv),
                  0, 0);
    fr->addWidget(txtindiv, 0, 1);
    fr->addWidget(ctl::label(framerestrict, QStringLiteral("Label5"), QStringLiteral("# of Relays per team may score?"),
                             txtrelay),
                  1, 0);
    fr->addWidget(txtrelay, 1, 1);
    chkfirstonly = ctl::checkBox(framerestrict, QStringLiteral("chkfirstonly"), QStringLiteral("Only FIRST if one team:"));
    fr->addWidget(chkfirstonly, 2, 0);
    cmdcancel = ctl::button(framerestrict, QStringLiteral("cmdcancel"), QStringLiteral("Cancel"));
    fr->addWidget(cmdcancel, 2, 1);
    restriction->addWidget(framerestrict);
    restriction->addStretch(1);

    auto* divisions = new QVBoxLayout;
    Frame5 = ctl::frame(this, QStringLiteral("Frame5"), QString());
    auto* f5 = new QVBoxLayout(Frame5);
    optmultdiv[1] = ctl::option(Frame5, QStringLiteral("optmultdiv"), 1, QStringLiteral("NO Multiple Divisions"));
    optmultdiv[2] = ctl::option(Frame5, QStringLiteral("optmultdiv"), 2, QStringLiteral("Multiple Division Scoring"));
    f5->addWidget(optmultdiv[1]);
    f5->addWidget(optmultdiv[2]);
    optmultdiv[1]->setChecked(true);
    divisions->addWidget(Frame5);
    frmmultiplediv =
        ctl::frame(this, QStringLiteral("frmmultiplediv"), QStringLiteral("Multiple Division Scoring is ON"));
    auto* fm = new QVBoxLayout(frmmultiplediv);
    cmdsetgroups = ctl::button(frmmultiplediv, QStringLiteral("cmdsetgroups"), QStringLiteral("Setup Scoring Divisions"),
                               QStringLiteral("Set up the scoring divisions"));
    cmdcanceldiv = ctl::button(frmmultiplediv, QStringLiteral("cmdcanceldiv"), QStringLiteral("C a n c e l"));
    fm->addWidget(cmdsetgroups);
    fm->addWidget(cmdcanceldiv);
    divisions->addWidget(frmmultiplediv);
    divisions->addStretch(1);

    // The order, the report choices and the kind of run.
    auto* row2 = new QHBoxLayout;
    top->addLayout(row2);
    row2->addLayout(divisions);
    auto* order = new QVBoxLayout;
    row2->addLayout(order);
    Frame3 = ctl::frame(this, QStringLiteral("Frame3"), QStringLiteral("Scoring Order"));
    auto* f3 = new QVBoxLayout(Frame3);
    optsequence[1] = ctl::option(Frame3, QStringLiteral("optsequence"), 1, QStringLiteral("Score in numeric order"));
    optsequence[2] = ctl::option(Frame3, QStringLiteral("optsequence"), 2, QStringLiteral("Score a predefined sequence"));
    f3->addWidget(optsequence[1]);
    f3->addWidget(optsequence[2]);
    optsequence[1]->setChecked(true);
    order->addWidget(Frame3);
    framesequence =
        ctl::frame(this, QStringLiteral("framesequence"), QStringLiteral("Scoring Event Sequence is ON"));
    auto* fs = new QVBoxLayout(framesequence);
    ComboSequences = ctl::comboBox(framesequence, QStringLiteral("ComboSequences"));
    fs->addWidget(ctl::label(framesequence, QStringLiteral("Label3"), QStringLiteral("Active Sequence:"), ComboSequences));
    fs->addWidget(ComboSequences);
    cmdgetsequ = ctl::button(framesequence, QStringLiteral("cmdgetsequ"), QStringLiteral("&Enter/Edit Sequence"),
                             QStringLiteral("Enter and save or load an event sequence to score"));
    cmdcancelsequ = ctl::button(framesequence, QStringLiteral("cmdcancelsequ"), QStringLiteral("&Cancel"));
    fs->addWidget(cmdgetsequ);
    fs->addWidget(cmdcancelsequ);
    order->addWidget(framesequence);
    Frame1 = ctl::frame(this, QStringLiteral("Frame1"), QString());
    auto* f1 = new QVBoxLayout(Frame1);
    const char* runs[] = {"", "Score Based on Seeding", "Score Prelims/Timed Finals", "Score Based on Results"};
    for (int i = 1; i <= 3; ++i) {
        opttype[i] = ctl::option(Frame1, QStringLiteral("opttype"), i, S(runs[i]));
        f1->addWidget(opttype[i]);
    }
    // This kind of run can't be picked on the screen, yet it keeps its index so that 3 still means
    // results. The default of 3 set below matches the fallback fromControls uses for this group.
    opttype[2]->hide();
    opttype[2]->setEnabled(false);
    opttype[3]->setChecked(true);
    order->addWidget(Frame1);
    order->addStretch(1);

    auto* checks = new QGridLayout;
    row2->addLayout(checks);
    // Each row holds the address of a member pointer, so the loop can store the new check box in
    // the right member as well as place it. A check box added here must also be added to
    // fromControls and toControls to take part in the rules.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&ChkHeat1, "ChkHeat1", "Score FIRST HEAT Only"},
                 {&chkLastHeat, "chkLastHeat", "Score LAST HEAT Only"},
                 {&ChkFina, "ChkFina", "Score using FINA POWER POINTS"},
                 {&ChkCapitalizeTeam, "ChkCapitalizeTeam", "Capitalize TEAM Names"},
                 {&ChkQualityPoints, "ChkQualityPoints", "Print Quality Point Team Totals"},
                 {&ChkHighPoint, "ChkHighPoint", "Indiv High Point Labels"},
                 {&ChkImprovementScore, "ChkImprovementScore", "Improvement Team Scores"},
                 {&ChkOddOnly, "ChkOddOnly", "Score ONLY ODD  Events"},
                 {&ChkEvenOnly, "ChkEvenOnly", "Score ONLY EVEN Events"},
                 {&ChkNewPage, "ChkNewPage", "New Page for Each Age Group"},
                 {&chkhtml, "chkhtml", "Print HTML to disk"}};
    int r = 0;
    for (const auto& b : boxes) {
        *b.box = ctl::checkBox(this, S(b.name), S(b.caption));
        // The grid fills downwards in columns of six, and r counts cells, not table rows.
        // ChkQualityPoints is cell 4 (row 4, column 0), Label7 follows it as cell 5, and
        // ChkHighPoint is therefore cell 6 (row 0, column 1). With the label, the eleven boxes
        // fill exactly two columns.
        checks->addWidget(*b.box, r % 6, r / 6);
        ++r;
        // Compares addresses to recognise the row, so that the label lands directly below its
        // check box whatever the order of the table.
        if (b.box == &ChkQualityPoints) {
            Label7 = ctl::label(this, QStringLiteral("Label7"), QStringLiteral("Minimum Team Size for Quality Team"));
            checks->addWidget(Label7, r % 6, r / 6);
            ++r;
        }
    }
    chkhtml->hide();

    auto* report = new QVBoxLayout;
    row2->addLayout(report);
    combotop = ctl::comboBox(this, QStringLiteral("combotop"));
    comboTopIndiv = ctl::comboBox(this, QStringLiteral("comboTopIndiv"));
    // The questions wrap: on one line each they set the window's width with the desktop's larger fonts.
    for (const auto& [name, question, box] :
         {std::tuple{"Label8", "Show How Many TEAMS on report?", combotop},
          std::tuple{"Label9", "Show How Many INDIVS on report?", comboTopIndiv}}) {
        QLabel* l = ctl::label(this, S(name), S(question), box);
        l->setWordWrap(true);
        report->addWidget(l);
        report->addWidget(box);
    }
    report->addStretch(1);

    // The run.
    Frame6 = ctl::frame(this, QStringLiteral("Frame6"), QStringLiteral("SCORE"));
    auto* f6 = new QHBoxLayout(Frame6);
    // The boxes are created before their labels because each label is given its box as an
    // argument.
    txtstartnum = ctl::textBox(Frame6, QStringLiteral("txtstartnum"));
    txtendnum = ctl::textBox(Frame6, QStringLiteral("txtendnum"));
    Label1 = ctl::label(Frame6, QStringLiteral("Label1"), QStringLiteral("Score FROM Event:"), txtstartnum);
    Label2 = ctl::label(Frame6, QStringLiteral("Label2"), QStringLiteral("TO:"), txtendnum);
    for (QLineEdit* e : {txtstartnum, txtendnum}) {
        e->setMaximumWidth(70);
        e->setMaxLength(5); // event numbers are 16-bit
        // Needed for eventFilter, which selects the whole number when one of these two boxes gets
        // the focus.
        e->installEventFilter(this);
    }
    f6->addWidget(Label1);
    f6->addWidget(txtstartnum);
    f6->addWidget(Label2);
    f6->addWidget(txtendnum);
    cmdscore = ctl::button(Frame6, QStringLiteral("cmdscore"), QStringLiteral("&Score/Preview/Print"),
                           QStringLiteral("Score the events specified"));
    CmdClearPoints = ctl::button(Frame6, QStringLiteral("CmdClearPoints"), QStringLiteral("Clear Points"));
    f6->addWidget(cmdscore);
    f6->addWidget(CmdClearPoints);
    pb = ctl::progress(Frame6, QStringLiteral("pb"));
    // Stays hidden until dobar reports the first progress of a run.
    pb->hide();
    f6->addWidget(pb, 1);
    top->addWidget(Frame6);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    cmdpoints = ctl::button(this, QStringLiteral("cmdpoints"), QStringLiteral("Set point &Values..."),
                            QStringLiteral("Specify the value for each place"));
    CmdTerminology = ctl::button(this, QStringLiteral("CmdTerminology"), QStringLiteral("Terminology Used Here"));
    cmdexit = ctl::button(this, QStringLiteral("cmdexit"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdpoints);
    buttons->addWidget(CmdTerminology);
    buttons->addStretch(1);
    buttons->addWidget(cmdexit);

    // Controls nothing shows (the score editors' buttons and frame, the older options).
    Frame9 = ctl::frame(this, QStringLiteral("Frame9"), QStringLiteral("Scoring Options"));
    auto* f9 = new QVBoxLayout(Frame9);
    optscore[1] = ctl::option(Frame9, QStringLiteral("optscore"), 1, QStringLiteral("Score Overall By Time"));
    optscore[2] = ctl::option(Frame9, QStringLiteral("optscore"), 2, QStringLiteral("Score ONLY Heat 1"));
    f9->addWidget(optscore[1]);
    f9->addWidget(optscore[2]);
    optscore[1]->setChecked(true);
    Frame9->hide();
    frmwhichlanes = ctl::frame(this, QStringLiteral("frmwhichlanes"), QStringLiteral("Which lanes score?"));
    auto* fw = new QVBoxLayout(frmwhichlanes);
    // Neither lane option is checked here, unlike in the other groups, so chosen gives 0 for this
    // group until something checks one.
    optscorelanes[1] = ctl::option(frmwhichlanes, QStringLiteral("optscorelanes"), 1, QStringLiteral("Score ALL lanes"));
    optscorelanes[2] =
        ctl::option(frmwhichlanes, QStringLiteral("optscorelanes"), 2, QStringLiteral("HIGHEST lane DOESN'T Score"));
    fw->addWidget(optscorelanes[1]);
    fw->addWidget(optscorelanes[2]);
    frmwhichlanes->hide();
    cmdedit = ctl::button(this, QStringLiteral("cmdedit"), QStringLiteral("&Edit Team Scores..."));
    cmdedithp = ctl::button(this, QStringLiteral("cmdedithp"), QStringLiteral("E&dit HP Scores..."));
    cmdeditgrouphp = ctl::button(this, QStringLiteral("cmdeditgrouphp"), QStringLiteral("Edi&t AgeGroup TEAM Scores..."));
    frmhp = ctl::frame(this, QStringLiteral("frmhp"), QStringLiteral("Which Group To Edit?"));
    auto* fh = new QVBoxLayout(frmhp);
    combogroups = ctl::comboBox(frmhp, QStringLiteral("combogroups"));
    fh->addWidget(ctl::label(frmhp, QStringLiteral("Label6"), QStringLiteral("Click on a Group:"), combogroups));
    fh->addWidget(combogroups);
    cmdokhp = ctl::button(frmhp, QStringLiteral("cmdokhp"), QStringLiteral("OK"));
    cmdcancemhp = ctl::button(frmhp, QStringLiteral("cmdcancemhp"), QStringLiteral("Cancel"));
    fh->addWidget(cmdokhp);
    fh->addWidget(cmdcancemhp);
    cmdprint = ctl::button(this, QStringLiteral("cmdprint"), QStringLiteral("&Print Scores..."));
    cmdclear = ctl::button(this, QStringLiteral("cmdclear"), QStringLiteral("&Register these choices/CLEAR all scores..."));
    cmdprinthplabels = ctl::button(this, QStringLiteral("cmdprinthplabels"), QStringLiteral("Print HP &Labels"));
    auto* hidden = new QHBoxLayout;
    top->addLayout(hidden);
    // The controls are put in a layout before they are hidden, so that a later show() finds them
    // in place; openGroupFrame does this with frmhp. The list type is spelled out because the
    // pointers have different classes and no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame9, frmwhichlanes, cmdedit, cmdedithp, cmdeditgrouphp, frmhp,
                                                      cmdprint, cmdclear, cmdprinthplabels}) {
        hidden->addWidget(w);
        w->hide();
    }

    // Rules on the director's mouse release.
    const auto release = [this](QAbstractButton* b, void (ScoringScreen::*rule)(ScoringScreenValues&)) {
        onMouseRelease(b, [this, rule] { apply([this, rule](ScoringScreenValues& v) { (m_logic.*rule)(v); }); });
    };
    for (QCheckBox* c : chkscoretype)
        release(c, &ScoringScreen::scoreTypeReleased);
    for (int i = 0; i < 3; ++i)
        release(optIndivTeam[i], &ScoringScreen::indivTeamReleased);
    for (int i = 0; i < 3; ++i)
        onMouseRelease(optages[i], [this] {
            ScoringScreenOpens o = ScoringScreenOpens::Nothing;
            // The rule stores its answer in o by reference, and opens acts on it only after apply
            // has returned. The setup window thus never opens in the middle of a rule.
            apply([&](ScoringScreenValues& v) { o = m_logic.agesReleased(v); });
            opens(o);
        });
    for (int i = 1; i <= 3; ++i) {
        release(optrestricted[i], &ScoringScreen::restrictedReleased);
        // toggled also reports changes made by keyboard or by code, which a mouse release does not
        // cover. It fires for the button being cleared too, so on keeps only the newly checked
        // one. The m_showing test drops the signals caused by toControls; without it, writing the
        // values back would start the rule again.
        connect(optrestricted[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_showing)
                apply([this, i](ScoringScreenValues& v) { m_logic.restrictedClicked(v, i); });
        });
    }
    // The rule gets a temporary snapshot, and nothing it might change there is written back to the
    // controls.
    onMouseRelease(chkfirstonly, [this] { m_logic.firstOnlyReleased(fromControls()); });
    for (int i = 1; i <= 2; ++i) {
        release(optmultdiv[i], &ScoringScreen::multDivReleased);
        // Guarded in the same way as the restriction options: only the newly checked button
        // counts, and not while toControls is writing.
        connect(optsequence[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_showing)
                apply([this, i](ScoringScreenValues& v) { m_logic.sequenceClicked(v, i); });
        });
    }
    release(ChkHeat1, &ScoringScreen::heat1Released);
    release(chkLastHeat, &ScoringScreen::lastHeatReleased);
    onMouseRelease(ChkOddOnly, [this] { apply([this](ScoringScreenValues& v) { m_logic.oddOnlyReleased(v); }); });
    onMouseRelease(ChkEvenOnly, [this] { apply([this](ScoringScreenValues& v) { m_logic.evenOnlyReleased(v); }); });
    onMouseRelease(ChkHighPoint, [this] { apply([this](ScoringScreenValues& v) { m_logic.highPointReleased(v); }); });
    release(ChkQualityPoints, &ScoringScreen::qualityReleased);
    onMouseRelease(ChkImprovementScore,
                   [this] { apply([this](ScoringScreenValues& v) { m_logic.improvementReleased(v); }); });
    release(ChkFina, &ScoringScreen::finaReleased);
    for (int i = 1; i <= 3; ++i)
        release(opttype[i], &ScoringScreen::typeReleased);
    onMouseRelease(chkhtml, [this] { apply([this](ScoringScreenValues& v) { m_logic.htmlReleased(v); }); });

    // Buttons.
    connect(cmdcancel, &QPushButton::clicked, this,
            [this] { apply([this](ScoringScreenValues& v) { m_logic.cmdcancel(v); }); });
    // Works like the age options: the rule decides whether a window is wanted, and opens shows it
    // afterwards.
    connect(cmdsetgroups, &QPushButton::clicked, this, [this] {
        ScoringScreenOpens o = ScoringScreenOpens::Nothing;
        apply([&](ScoringScreenValues& v) { o = m_logic.cmdsetgroups(v); });
        opens(o);
    });
    connect(cmdcanceldiv, &QPushButton::clicked, this,
            [this] { apply([this](ScoringScreenValues& v) { m_logic.cmdcanceldiv(v); }); });
    connect(cmdcancelsequ, &QPushButton::clicked, this,
            [this] { apply([this](ScoringScreenValues& v) { m_logic.cmdcancelsequ(v); }); });
    // activated is sent only when the user picks an item, so the setCurrentIndex in toControls
    // doesn't start this rule and no m_showing test is needed.
    connect(ComboSequences, &QComboBox::activated, this,
            [this] { apply([this](ScoringScreenValues& v) { m_logic.sequenceChosen(v); }); });
    connect(cmdgetsequ, &QPushButton::clicked, this, [this] {
        WindowRegistry::open(QStringLiteral("FrmSetSequences"), cmdgetsequ->text());
        LoadSequ();
    });
    connect(cmdpoints, &QPushButton::clicked, this,
            [this] { WindowRegistry::open(QStringLiteral("frmpoints"), cmdpoints->text()); });
    // Puts back what openGroupFrame changed: the frame goes and the two edit buttons return.
    // openGroupFrame also clicks this button itself when it can't offer any groups.
    connect(cmdcancemhp, &QPushButton::clicked, this, [this] {
        frmhp->hide();
        cmdedithp->show();
        cmdeditgrouphp->show();
    });
    connect(cmdedit, &QPushButton::clicked, this, &frmscoring::cmdedit_Click);
    connect(cmdedithp, &QPushButton::clicked, this, &frmscoring::cmdedithp_Click);
    connect(cmdeditgrouphp, &QPushButton::clicked, this, &frmscoring::cmdeditgrouphp_Click);
    connect(cmdokhp, &QPushButton::clicked, this, &frmscoring::cmdokhp_Click);
    connect(CmdTerminology, &QPushButton::clicked, this, [this] { m_logic.CmdTerminology(); });
    connect(cmdscore, &QPushButton::clicked, this, &frmscoring::CmdScore_Click);
    connect(CmdClearPoints, &QPushButton::clicked, this, [this] { m_logic.CmdClearPoints(fromControls()); });
    connect(cmdexit, &QPushButton::clicked, this, &frmscoring::cmdexit_Click);
}

void frmscoring::load()
{
    centerForm();
    setKeyPreview(true);
    // Both combos need their items before the values are exchanged. On an empty combo
    // setCurrentIndex has no effect, so the choice that toControls writes would be lost.
    ctl::fillCombo(combotop, topItems());
    ctl::fillCombo(comboTopIndiv, topItems());
    // Starts from the present state of the controls, so that any value the load rule leaves alone
    // is written back unchanged.
    ScoringScreenValues v = fromControls();
    m_logic.load(v);
    toControls(v);
}

// Reads the complete state of the screen into one value object without changing any control. It is
// the counterpart of toControls: a field handled in just one of the two would be lost or reset
// when the values are written back.
ScoringScreenValues frmscoring::fromControls() const
{
    ScoringScreenValues v;
    for (int i = 0; i < 4; ++i)
        v.chkscoretype[size_t(i)] = chkscoretype[i]->isChecked();
    v.pentathlonEnabled = chkscoretype[3]->isEnabled();
    v.optIndivTeam = chosen(optIndivTeam);
    v.optages = chosen(optages);
    v.Frame8Enabled = Frame8->isEnabled();
    v.optages2Enabled = optages[2]->isEnabled();
    // Falls back to 1, the unrestricted choice, when no button of the group is checked. The groups
    // for divisions and sequence do likewise, and opttype falls back to 3.
    v.optrestricted = chosen(optrestricted, 1);
    v.optrestricted2Enabled = optrestricted[2]->isEnabled();
    // isHidden tells whether the control itself was hidden. isVisible would also be false while
    // the window is not yet shown, as can be the case during load, and the frame would then be
    // read as switched off.
    v.framerestrict = !framerestrict->isHidden();
    v.txtindiv = txtindiv->text();
    v.txtrelay = txtrelay->text();
    v.chkfirstonly = chkfirstonly->isChecked();
    v.optmultdiv = chosen(optmultdiv, 1);
    v.optmultdiv2Enabled = optmultdiv[2]->isEnabled();
    v.frmmultiplediv = !frmmultiplediv->isHidden();
    v.optsequence = chosen(optsequence, 1);
    v.Frame3Enabled = Frame3->isEnabled();
    v.framesequence = !framesequence->isHidden();
    v.framesequenceEnabled = framesequence->isEnabled();
    // Taken from the member, which toControls keeps equal to the contents of ComboSequences.
    v.sequenceItems = m_sequenceItems;
    v.ComboSequences = ComboSequences->currentIndex();
    // The start box stands for the whole event range here. toControls applies the value to both
    // boxes and both labels, which keeps the four alike. heatEnabled is read from ChkHeat1 for the
    // two heat boxes in the same way.
    v.rangeShown = !txtstartnum->isHidden();
    v.rangeEnabled = txtstartnum->isEnabled();
    v.ChkHeat1 = ChkHeat1->isChecked();
    v.chkLastHeat = chkLastHeat->isChecked();
    v.heatEnabled = ChkHeat1->isEnabled();
    v.ChkFina = ChkFina->isChecked();
    v.ChkCapitalizeTeam = ChkCapitalizeTeam->isChecked();
    v.ChkQualityPoints = ChkQualityPoints->isChecked();
    v.ChkHighPoint = ChkHighPoint->isChecked();
    v.ChkImprovementScore = ChkImprovementScore->isChecked();
    v.ChkOddOnly = ChkOddOnly->isChecked();
    v.ChkEvenOnly = ChkEvenOnly->isChecked();
    v.ChkNewPage = ChkNewPage->isChecked();
    v.chkhtml = chkhtml->isChecked();
    v.Label7 = Label7->text();
    // A combo without a selection reports -1, which is raised to 0 and so counts as "ALL".
    v.combotop = std::max(combotop->currentIndex(), 0);
    v.comboTopIndiv = std::max(comboTopIndiv->currentIndex(), 0);
    v.opttype = chosen(opttype, 3);
    v.optscore = chosen(optscore);
    v.optscorelanes = chosen(optscorelanes);
    v.txtstartnum = txtstartnum->text();
    v.txtendnum = txtendnum->text();
    v.cmdeditgrouphpEnabled = cmdeditgrouphp->isEnabled();
    v.cmdedithpEnabled = cmdedithp->isEnabled();
    return v;
}

// Writes a complete set of values to the controls. The order matters for ComboSequences, whose
// items must be in place before its index is set; the option groups rely on choose to ignore an
// index that has no button.
void frmscoring::toControls(const ScoringScreenValues& v)
{
    // Restores the earlier value of m_showing on leaving, not simply false, so a nested use
    // doesn't lift the guard of the outer one.
    const QScopedValueRollback showing(m_showing, true);
    for (int i = 0; i < 4; ++i)
        chkscoretype[i]->setChecked(v.chkscoretype[size_t(i)]);
    chkscoretype[3]->setEnabled(v.pentathlonEnabled);
    choose(optIndivTeam, v.optIndivTeam);
    choose(optages, v.optages);
    Frame8->setEnabled(v.Frame8Enabled);
    optages[2]->setEnabled(v.optages2Enabled);
    choose(optrestricted, v.optrestricted);
    optrestricted[2]->setEnabled(v.optrestricted2Enabled);
    framerestrict->setVisible(v.framerestrict);
    txtindiv->setText(v.txtindiv);
    txtrelay->setText(v.txtrelay);
    chkfirstonly->setChecked(v.chkfirstonly);
    choose(optmultdiv, v.optmultdiv);
    optmultdiv[2]->setEnabled(v.optmultdiv2Enabled);
    frmmultiplediv->setVisible(v.frmmultiplediv);
    choose(optsequence, v.optsequence);
    Frame3->setEnabled(v.Frame3Enabled);
    framesequence->setVisible(v.framesequence);
    framesequence->setEnabled(v.framesequenceEnabled);
    // Refills the list only when it has changed, since this method runs after rules that mostly
    // have nothing to do with sequences. m_sequenceItems is updated along with it because
    // fromControls reports the member as the list.
    if (v.sequenceItems != m_sequenceItems) {
        m_sequenceItems = v.sequenceItems;
        ctl::fillCombo(ComboSequences, m_sequenceItems);
    }
    // An index beyond the end becomes -1, which means no selection. After the list shrinks to
    // three items, an old index of 3 clears the combo, while 2 still selects the last item.
    ComboSequences->setCurrentIndex(v.ComboSequences < ComboSequences->count() ? v.ComboSequences : -1);
    for (QWidget* w : std::initializer_list<QWidget*>{txtstartnum, txtendnum, Label1, Label2})
        w->setVisible(v.rangeShown);
    txtstartnum->setEnabled(v.rangeEnabled);
    txtendnum->setEnabled(v.rangeEnabled);
    ChkHeat1->setChecked(v.ChkHeat1);
    chkLastHeat->setChecked(v.chkLastHeat);
    ChkHeat1->setEnabled(v.heatEnabled);
    chkLastHeat->setEnabled(v.heatEnabled);
    ChkFina->setChecked(v.ChkFina);
    ChkCapitalizeTeam->setChecked(v.ChkCapitalizeTeam);
    ChkQualityPoints->setChecked(v.ChkQualityPoints);
    ChkHighPoint->setChecked(v.ChkHighPoint);
    ChkImprovementScore->setChecked(v.ChkImprovementScore);
    ChkOddOnly->setChecked(v.ChkOddOnly);
    ChkEvenOnly->setChecked(v.ChkEvenOnly);
    ChkNewPage->setChecked(v.ChkNewPage);
    chkhtml->setChecked(v.chkhtml);
    Label7->setText(v.Label7);
    combotop->setCurrentIndex(v.combotop);
    comboTopIndiv->setCurrentIndex(v.comboTopIndiv);
    choose(opttype, v.opttype);
    choose(optscore, v.optscore);
    // A 0 here means that neither option was checked when the values were read, and choose then
    // leaves the group untouched.
    choose(optscorelanes, v.optscorelanes);
    txtstartnum->setText(v.txtstartnum);
    txtendnum->setText(v.txtendnum);
    cmdeditgrouphp->setEnabled(v.cmdeditgrouphpEnabled);
    cmdedithp->setEnabled(v.cmdedithpEnabled);
}

// Opens the window a rule has asked for and passes the text of the control that led there.
// ScoringScreenOpens::Nothing matches neither branch, so nothing happens.
void frmscoring::opens(ScoringScreenOpens what)
{
    if (what == ScoringScreenOpens::AgeGroups)
        WindowRegistry::open(QStringLiteral("FrmAges"), optages[2]->text());
    else if (what == ScoringScreenOpens::Divisions)
        WindowRegistry::open(QStringLiteral("frmdivisions"), cmdsetgroups->text());
}

void frmscoring::CmdScore_Click()
{
    // The form passes itself as the view, so the run calls back into dobar, hideProgress and the
    // other view methods while this call is still active.
    apply([this](ScoringScreenValues& v) { m_logic.CmdScore_Click(v, *this); });
}

void frmscoring::setoptions()
{
    apply([this](ScoringScreenValues& v) { m_logic.setoptions(v); });
}

void frmscoring::LoadSequ()
{
    apply([this](ScoringScreenValues& v) { m_logic.LoadSequ(v); });
}

void frmscoring::QualityLabel()
{
    apply([this](ScoringScreenValues& v) { m_logic.QualityLabel(v); });
}

void frmscoring::CancelDivisionChoice(int index)
{
    apply([this, index](ScoringScreenValues& v) { m_logic.CancelDivisionChoice(v, index); });
}

void frmscoring::PentathlonHelp(int index)
{
    // Needs no values from the screen and changes none, so it goes to m_logic directly and not
    // through apply.
    m_logic.PentathlonHelp(index);
}

void frmscoring::cmdedit_Click()
{
    int division = 0;
    // Without multiple divisions the second half is never evaluated and division stays 0.
    // Otherwise the user is asked for one, and an answer of 0 ends the command without editing
    // anything.
    if (!optmultdiv[1]->isChecked() && (division = askScoreDivision()) == 0)
        return;
    const TeamScores read = readScoresToEdit(division);
    if (read.count() == 0)
        return;
    // The same flag must be used to build the lines, to show them and to turn them back into
    // scores; otherwise the columns would be read differently from how they were written.
    const bool combinedOnly = scoreEditCombinedOnly();
    QStringList lines = teamEditLines(read, combinedOnly);
    bool ok = false;
    frmeditscores* dialog = form<frmeditscores>();
    // Loader gets lines and ok by name, and both are read again after it returns: ok decides
    // whether anything is saved, and lines supplies the edited text. The scores read earlier are
    // passed along as the base for the edit.
    dialog->Loader(lines, combinedOnly, ok);
    if (ok)
        saveEditedScores(division, teamScoresFromEdit(read, lines, combinedOnly));
    if (dialog->isLoaded())
        dialog->unloadWindow();
}

// Shows the frame for choosing a group and remembers in GroupEditKind which of the two edits was
// started, for cmdokhp_Click to use. The two edit buttons are hidden meanwhile, so the kind can't
// be switched while the frame is open.
void frmscoring::openGroupFrame(int kind)
{
    cmdedithp->hide();
    cmdeditgrouphp->hide();
    QStringList groups;
    if (!groupEditList(GroupEdit(kind), groups, m_logic.members().run)) {
        // Clicking the cancel button in code brings back the two edit buttons hidden above.
        // GroupEditKind keeps its earlier value on this path.
        cmdcancemhp->click();
        return;
    }
    ctl::fillCombo(combogroups, groups);
    frmhp->show();
    // Preselects the first group, so that OK works at once; an empty list leaves nothing selected.
    combogroups->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    GroupEditKind = kind;
}

void frmscoring::cmdedithp_Click()
{
    openGroupFrame(int(GroupEdit::HighPoint));
}

void frmscoring::cmdeditgrouphp_Click()
{
    openGroupFrame(int(GroupEdit::AgeGroupTeams));
}

void frmscoring::cmdokhp_Click()
{
    // Lets through only the two kinds that openGroupFrame is called with, so the cast below yields
    // a known kind.
    if (GroupEditKind != int(GroupEdit::HighPoint) && GroupEditKind != int(GroupEdit::AgeGroupTeams))
        return;
    const GroupEdit kind = GroupEdit(GroupEditKind);
    // Groups are counted from 1: the first item, index 0, gives n = 1. With nothing selected the
    // index is -1 and n is 0.
    const int n = combogroups->currentIndex() + 1;
    QStringList lines = readGroupToEdit(kind, n);
    if (lines.isEmpty())
        return;
    bool ok = false;
    frmedithpscores* dialog = form<frmedithpscores>();
    dialog->Loader(lines, ok);
    // Saves under the same kind and number that were used for reading, so the edited lines return
    // to the group they came from.
    if (ok)
        saveGroupEdit(kind, n, lines);
    if (dialog->isLoaded())
        dialog->unloadWindow();
}

void frmscoring::cmdexit_Click()
{
    // Stays set until the unload is over, so that queryUnload doesn't store the options a second
    // time. The options are stored first, while the window is still loaded.
    const QScopedValueRollback exiting(m_exiting, true);
    setoptions();
    unloadWindow(vb::FormCode);
}

void frmscoring::queryUnload(bool&, int unloadMode)
{
    // The close box stores the options as Exit does; other unloads store nothing.
    if (unloadMode == vb::FormControlMenu && !m_exiting)
        setoptions();
}

void frmscoring::keyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // Setting keyCode to 0 marks the key as used up. Escape takes the same path as the Exit
    // button, so it stores the options too and doesn't discard them.
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        m_logic.briefHelp();
    } else if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdexit_Click();
    }
}

void frmscoring::keyPress(int& keyAscii)
{
    // Only the two event numbers and the two restriction limits are filtered; typing anywhere else
    // passes through unchanged.
    QWidget* f = focusWidget();
    if (f != txtstartnum && f != txtendnum && f != txtindiv && f != txtrelay)
        return;
    // Lets digits and backspace (8) through and turns every other character into 0, so a typed "-"
    // or letter is dropped.
    if (keyAscii != 8 && (keyAscii < '0' || keyAscii > '9'))
        keyAscii = 0;
}

bool frmscoring::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtstartnum || watched == txtendnum)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection waits until the current event is done. When the focus comes from a mouse
        // click, the press is handled after FocusIn and sets the cursor, which would undo a
        // selection made right here. With box as context, the call lapses if the box is destroyed
        // first.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // The event is only observed, so it still goes on to the base class and the box handles its
    // focus as usual.
    return BaseWindow::eventFilter(watched, event);
}

// ---- the run's view

void frmscoring::dobar(int done, int total)
{
    // An empty run has no percentage, and the division below needs a total other than 0.
    if (total == 0)
        return;
    pb->show();
    // Multiplying by 100.0 makes the calculation floating point, and the cast cuts off the
    // fraction: 3 of 8 gives 37.5 and shows 37. With plain integers, done / total would be 0 until
    // the end.
    pb->setPercent(int(100.0 * done / total));
    pb->setFormat(scoreProgressText(done, total));
    // The run occupies the user interface thread, so pending events are handled here to let the
    // bar be drawn before the next step.
    QCoreApplication::processEvents();
}

void frmscoring::hideProgress()
{
    pb->hide();
}

void frmscoring::selectNoAgeBreakdown()
{
    // Changes the button itself and not the values of a run in progress. The guard keeps this from
    // counting as a choice by the user.
    const QScopedValueRollback showing(m_showing, true);
    optages[0]->setChecked(true);
}

QString frmscoring::scorePageFileName()
{
    return askScorePageFile();
}

void frmscoring::repaintMeetResults()
{
    // Does nothing when that window doesn't exist. repaint draws at once, where update would only
    // queue the drawing until control returns to the event loop.
    if (QWidget* w = WindowRegistry::find(QStringLiteral("frmmeetresults")))
        w->repaint();
}

void frmscoring::runStartedElsewhereEnded()
{
    // The meet-results screen goes on with its report once this screen has closed; the options
    // were stored when the run started.
    if (meetState().ScoreOutputMode != 1 && meetState().ScoreOutputMode != 2)
        return;
    // Called from within a run, so the window must not go away until the calls above this one have
    // returned; the timer unloads it from the event loop. By then it may have been closed in
    // another way, hence the isLoaded test. Unloading with vb::FormCode keeps queryUnload from
    // storing the options again.
    QTimer::singleShot(0, this, [this] {
        if (isLoaded())
            unloadWindow(vb::FormCode);
    });
}

// ---- openers

void showScoringScreen()
{
    frmscoring* w = form<frmscoring>();
    runModal(w);
    // The window can come back from runModal either already unloaded or merely hidden, and only
    // the second case still needs an unload.
    if (w->isLoaded())
        w->unloadWindow();
}

void scoreBeforePrinting(const QString& start, const QString& end, int scoreType)
{
    // Takes the place of the form as the view, so the same scoring can run without a window. It
    // lives on the stack, which is enough because it is only needed during the call below.
    HeadlessScoringView view;
    automaticScoringRun(start, end, scoreType, view);
}

void registerScoringScreen()
{
    // The factory lets the registry create the window by name. Both command names lead to
    // showScoringScreen, so the screen runs modally and is unloaded afterwards whichever of them
    // is used.
    WindowRegistry::registerFactory(QStringLiteral("frmscoring"), [] { return new frmscoring; });
    WindowRegistry::setCommand(QStringLiteral("frmscoring"), &showScoringScreen);
    WindowRegistry::setCommand(QStringLiteral("mnuScore"), &showScoringScreen);
}
