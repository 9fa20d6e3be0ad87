/*
 * Holds the state and rules of the screen on which a user picks a meet document and prints it. The
 * constructor builds the controls and then files their rules under the control names, one table
 * for changes and one for mouse releases. Form_Load restores the choices from one fixed-width
 * setup string, which the rules keep up to date through put, and leaveScreen writes the rest and
 * saves it. CmdPrint_Click turns the controls into options, lets Sequence prepare the shared
 * m_builder, and starts the builder that belongs to the chosen document type.
 */
#include "sheets/heatsheetscreen.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <optional>

using namespace heatsheet;

namespace
{

// Indexed directly by document type. The empty entry at 0 keeps types starting at 1, and
// documentCaption guards the range.
const char* const kTypeCaptions[] = {
    "",
    "Heat Sheets",
    "Lane Cards",
    "Labels for Cards",
    "Lane Sheets",
    "Entries per Team",
    "Meet Duration",
    "Psych Sheets",
    "Scoreboard File",
    "Relay Name Sheets",
    "HTML Results Page",
    "Warmup Totals",
    "SINGLE Team Heat Sheets",
    "Finish Judge Sheets",
};

// What choosing a document type does to the rest of the screen, one row per type. Panels: V shown,
// H hidden, '.' left as the previous choice left it. Enabled states: E enabled, D disabled, '.' left,
// r by the blank-cards rule of Lane Cards.
struct DocumentType {
    int type;
    const char* storedDigit; // written into position 1; nullptr: nothing stored
    // FrmPsych, frmteam, Frame9, frmlabels(1), framedesign, framecolumn
    const char* panels;
    // Frame8+ComboTeams, ChkLaneOrder, chkheatlane, txtblanks, TxtHeatStart, framecolumn+optcolumn,
    // opttimedfinal, chkrelaynames, chkSeedTimes, ChkNewPage, chkHTML, ChkCapital, chkages, chkgender,
    // Label9+TxtNumPerPage
    const char* enabled;
};

// The row of type t must stand at index t - 1, because documentType finds it by position and does
// not look at the type field. In row 7, "VHHHHV" shows FrmPsych and framecolumn and hides the four
// panels between them. Row 10 stores "1", so that choice comes back as Heat Sheets on the next
// load.
const DocumentType kDocumentTypes[] = {
    {1, "1", "HHHHHV", "DDDDDEEEEEEEEED"},      {2, "2", "HHHHVH", "EErrEDEEEEDEEED"},
    {3, "3", "HHHVHH", "EEEDEDEEEEDEEED"},      {4, "4", "HHHHHV", "DDDDDD.EEEDEEEE"},
    {5, "5", "HHHHHV", "DDDDDDDDDDD...D"},      {6, "6", "HHHHHV", "DDDDDD.DDED...D"},
    {7, "7", "VHHHHV", "DDDDDEEEEEEEEED"},      {8, "8", "HHHHHV", "DDDDDDEDDDD...D"},
    {9, "9", "HVHHHV", "DDDDDDE.DDDDDDD"},      {10, "1", "HHHHHV", "DDDDDEEEEEEEEED"},
    {11, nullptr, "HHH...", "D........E....."}, {12, nullptr, "HHV...", "D........E....."},
    {13, nullptr, "HHH...", "D........E....."},
};

const DocumentType& documentType(int type)
{
    // A type outside the range takes the nearest row, so -1, the answer of chosen() when nothing
    // is picked, gives the first row.
    return kDocumentTypes[std::clamp(type, 1, TypeCount) - 1];
}

qint16 toInt16(double v)
{
    // The range is tested before rounding, because converting a value that does not fit would be
    // undefined. An id of 40000 therefore becomes 0, which loadSequences takes as no sequence.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(RoundHalfEven(v));
}

// A check box's stored character: "1" checked, "2" greyed, anything else clear.
int storedCheck(const QString& c)
{
    if (c == QLatin1String("1"))
        return 1;
    if (c == QLatin1String("2"))
        return 2;
    return 0;
}

// A stored option digit "1".."n" (0 for anything else).
int storedDigit(const QString& c, int lowest, int highest)
{
    // The result is -1 for a blank, a letter, more than one character or a digit outside the
    // range: "7" with 1 to 4 gives -1. Callers test the sign, so a lowest of 0 would need care
    // where they ask for more than 0.
    if (c.size() != 1 || !c.at(0).isDigit())
        return -1;
    const int d = c.at(0).digitValue();
    return d >= lowest && d <= highest ? d : -1;
}

ScreenControl makeControl(const QString& name, const QString& caption, int value = 0)
{
    ScreenControl c;
    c.name = name;
    c.caption = caption;
    c.value = value;
    return c;
}

OptionArray makeArray(const QString& name, int lower, std::initializer_list<const char*> captions)
{
    // Names are numbered from lower, so optdesign runs from optdesign(0) to optdesign(4). The
    // names serve as keys for the rules and for chooseOption. An empty caption list yields an
    // array with just its lower bound set, to which items can be added.
    OptionArray a;
    a.lower = lower;
    int i = lower;
    for (const char* caption : captions)
        a.items << makeControl(QStringLiteral("%1(%2)").arg(name).arg(i++), QString::fromLatin1(caption));
    return a;
}

} // namespace

QString documentCaption(int type)
{
    return type >= 1 && type <= TypeCount ? QString::fromLatin1(kTypeCaptions[type]) : QString();
}

int OptionArray::chosen() const
{
    // Gives the array's own index, counted from lower, or -1 when nothing is chosen. For optdesign
    // 0 is a real choice, so a caller must not read 0 as none there.
    for (int i = lower; i <= upper(); ++i)
        if ((*this)[i].value == 1)
            return i;
    return -1;
}

// ---------------------------------------------------------------- the controls

HeatSheetScreen::HeatSheetScreen(HeatSheetScreenHooks hooks) : ScreenState(hooks.hilite), m_hooks(std::move(hooks))
{
    // The controls come first, because buildRules files each rule under a name that buildControls
    // assigns.
    buildControls();
    buildRules();
}

void HeatSheetScreen::buildControls()
{
    // Opt is filled in a loop so that its captions come from the same table as documentCaption.
    // Defaults in this method are written straight into value, since no rules exist yet for them
    // to run.
    Opt = makeArray(QStringLiteral("Opt"), 1, {});
    for (int t = 1; t <= TypeCount; ++t)
        Opt.items << makeControl(QStringLiteral("Opt(%1)").arg(t), documentCaption(t));
    opttimedfinal = makeArray(QStringLiteral("opttimedfinal"), 1, {"Prelims/Timed Finals", "Finals"});
    optcolumn = makeArray(QStringLiteral("optcolumn"), 1, {"ONE column", "TWO column", "THREEcolumn"});
    optnumbers = makeArray(QStringLiteral("optnumbers"), 1,
                           {"Even and Odd", "Even Only", "Odd Only", "Defined Sequence"});
    optdesign = makeArray(
        QStringLiteral("optdesign"), 0,
        {"2x4 Sheet cards", "2x2 Sheet cards", "3x5 Continuous", "1x3 Sheet cards", "3x5 Sheet cards"});
    optteam = makeArray(QStringLiteral("optteam"), 1, {"Team INITIALS", "Team NAME"});
    OptPsych =
        makeArray(QStringLiteral("OptPsych"), 1, {"Psych Sheets by TIME", "By TEAM-Alpha", "By TEAM-Time"});
    // Handled as an option array in spite of its prefix: the rules select one kind of label and
    // ask isChosen which it is.
    chklabel =
        makeArray(QStringLiteral("chklabel"), 1, {"Sheet Labels 3x10", "1x1 Continuous", "Dymo Printer"});
    OptWholeMeet = makeArray(QStringLiteral("OptWholeMeet"), 0,
                             {"For Whole Meet", "For Indicated Events or a sequence"});
    OptSpacing = makeArray(QStringLiteral("OptSpacing"), 1, {"Single Spacing", "Double Spacing"});
    OptHeats = makeArray(QStringLiteral("OptHeats"), 1, {"All Heats", "EVEN Heats", "ODD Heats"});
    OptSingleTeam.lower = 1;
    OptSingleTeam.items << makeControl(QStringLiteral("Opt1BySwimmer"), QStringLiteral("By Swimmer"))
                        << makeControl(QStringLiteral("Opt1byEvent"), QStringLiteral("By Event"));
    // Chosen in the design.
    OptSpacing[2].value = 1;
    OptHeats[1].value = 1;
    OptWholeMeet[0].value = 1;
    optteam[1].value = 1;
    OptSingleTeam[2].value = 1;
    OptPsych[1].value = 1;

    chkSeedTimes = makeControl(QStringLiteral("chkSeedTimes"), QStringLiteral("Seed Times"));
    chkrelaynames = makeControl(QStringLiteral("chkrelaynames"), QStringLiteral("Indiv. Relay Names"));
    ChkNewPage = makeControl(QStringLiteral("ChkNewPage"), QStringLiteral("New Page Each Event"));
    ChkCapital = makeControl(QStringLiteral("ChkCapital"), QStringLiteral("Capitalize Athlete Names"));
    chkgender = makeControl(QStringLiteral("chkgender"), QStringLiteral("Gender"));
    chkheatlane = makeControl(QStringLiteral("chkheatlane"), QStringLiteral("NO Heats/Lanes Shown"));
    chkages = makeControl(QStringLiteral("chkages"), QStringLiteral("Age"));
    chkHTML = makeControl(QStringLiteral("chkHTML"), QStringLiteral("Print in HTML Format"));
    // Stays hidden, and restoreStored leaves the box clear whatever was stored.
    chkHTML.visible = false;
    chkemptylanes = makeControl(QStringLiteral("chkemptylanes"), QStringLiteral("Empty Lanes"));
    chkrecords = makeControl(QStringLiteral("chkrecords"), QStringLiteral("Records"));
    chkCuts = makeControl(QStringLiteral("chkCuts"), QStringLiteral("Cut Times"));
    chkmessages = makeControl(QStringLiteral("chkmessages"), QStringLiteral("Messages"));
    ChkCapTeams = makeControl(QStringLiteral("ChkCapTeams"), QStringLiteral("Capitalize Team Names"));
    ChkCourse = makeControl(QStringLiteral("ChkCourse"), QStringLiteral("Seed Course"));
    ChkEarlyResults =
        makeControl(QStringLiteral("ChkEarlyResults"), QStringLiteral("Results of Earlier Heats"));
    // Opened by the mouse rule of the Finals option and closed again by that of Prelims.
    ChkEarlyResults.enabled = false;
    chkEXH = makeControl(QStringLiteral("chkEXH"), QStringLiteral("Mark EXIB"));
    ChkOVC = makeControl(QStringLiteral("ChkOVC"), QStringLiteral("Mark OVC's"));
    chkslowfast = makeControl(QStringLiteral("chkslowfast"), QStringLiteral("PSYCH sheets SLOW-FAST"));
    ChkLastfirst = makeControl(QStringLiteral("ChkLastfirst"), QStringLiteral("LAST name first"), 1);
    ChkLaneOrder = makeControl(QStringLiteral("ChkLaneOrder"), QStringLiteral("Sort by LANE/EVENT/HEAT"));
    ChkTwoPerPage = makeControl(QStringLiteral("ChkTwoPerPage"), QStringLiteral("TWO events per page"));
    chkhalfpage = makeControl(QStringLiteral("chkhalfpage"), QStringLiteral("HALF PAGE per event"));
    chkhalfpage.visible = false;
    chkblanks = makeControl(QStringLiteral("chkblanks"), QStringLiteral("Print BLANK Cards"));
    ChkIncludeCodes = makeControl(QStringLiteral("ChkIncludeCodes"), QStringLiteral("Include ID's"));

    FrmPsych = makeControl(QStringLiteral("FrmPsych"), QStringLiteral("Psych Sheet By..."));
    frmteam = makeControl(QStringLiteral("frmteam"), QStringLiteral("Relay Name Sheets"));
    Frame9 = makeControl(QStringLiteral("Frame9"), QStringLiteral("Single Team Heat Sheet"));
    frmlabels1 = makeControl(QStringLiteral("frmlabels(1)"), QStringLiteral("Labels"));
    framedesign = makeControl(QStringLiteral("framedesign"), QStringLiteral("Card Design:"));
    framecolumn = makeControl(QStringLiteral("framecolumn"), QStringLiteral("Number of Columns"));
    Frame8 = makeControl(QStringLiteral("Frame8"), QStringLiteral("Info for Cards/Labels"));
    frmwhichlanes =
        makeControl(QStringLiteral("frmwhichlanes"), QStringLiteral("Lane Sheets for which Lanes?"));
    Frame4 = makeControl(QStringLiteral("Frame4"), QStringLiteral("Meet Entry Totals:"));
    Frame6 = makeControl(QStringLiteral("Frame6"), QStringLiteral("Type:"));
    Frame7 = makeControl(QStringLiteral("Frame7"), QStringLiteral("User Defined Sequence"));
    Label14 = makeControl(QStringLiteral("Label14"), QStringLiteral("(Highest event #: )"));
    Label9 = makeControl(QStringLiteral("Label9"), QStringLiteral("Num. Events Per Pg."));
    for (ScreenControl* hidden : {&frmwhichlanes, &Frame4, &frmteam, &Frame9, &frmlabels1})
        hidden->visible = false;

    txtstartnum.name = QStringLiteral("txtstartnum");
    txtendnum.name = QStringLiteral("txtendnum");
    TxtNumPerPage.name = QStringLiteral("TxtNumPerPage");
    txtLabelRow.name = QStringLiteral("txtLabelRow");
    TxtHeatStart.name = QStringLiteral("TxtHeatStart");
    txtblanks.name = QStringLiteral("txtblanks");
    ComboSequences.name = QStringLiteral("ComboSequences");
    ComboTeam.name = QStringLiteral("ComboTeam");
    ComboTeams.name = QStringLiteral("ComboTeams");
    ComboWhichTeam.name = QStringLiteral("ComboWhichTeam");
    combowhichlanes.name = QStringLiteral("combowhichlanes");

    // The maps hold addresses of members and of elements inside the option arrays. Adding items to
    // an array after this point could move its elements and leave these pointers dangling.
    for (ScreenControl* c : controls())
        m_controls.insert(c->name, c);
    // Each option name leads to its array and its index there, which is what chooseOption needs to
    // select an option by name alone.
    for (OptionArray* a : {&Opt, &opttimedfinal, &optcolumn, &optnumbers, &optdesign, &optteam, &OptPsych,
                           &chklabel, &OptWholeMeet, &OptSpacing, &OptHeats, &OptSingleTeam}) {
        for (int i = a->lower; i <= a->upper(); ++i) {
            m_optionOf.insert((*a)[i].name, a);
            m_optionIndex.insert((*a)[i].name, i);
        }
    }
    for (ScreenText* t : texts())
        m_texts.insert(t->name, t);
    for (ScreenList* l : lists())
        m_lists.insert(l->name, l);
}

QList<ScreenControl*> HeatSheetScreen::controls()
{
    // A new control must be added to this list, or m_controls will not know its name. The option
    // arrays come first, then the check boxes, then the frames and labels.
    QList<ScreenControl*> out;
    for (OptionArray* a : {&Opt, &opttimedfinal, &optcolumn, &optnumbers, &optdesign, &optteam, &OptPsych,
                           &chklabel, &OptWholeMeet, &OptSpacing, &OptHeats, &OptSingleTeam})
        for (ScreenControl& c : a->items)
            out << &c;
    out << &chkSeedTimes << &chkrelaynames << &ChkNewPage << &ChkCapital << &chkgender << &chkheatlane
        << &chkages << &chkHTML << &chkemptylanes << &chkrecords << &chkCuts << &chkmessages << &ChkCapTeams
        << &ChkCourse << &ChkEarlyResults << &chkEXH << &ChkOVC << &chkslowfast << &ChkLastfirst
        << &ChkLaneOrder << &ChkTwoPerPage << &chkhalfpage << &chkblanks << &ChkIncludeCodes;
    out << &FrmPsych << &frmteam << &Frame9 << &frmlabels1 << &framedesign << &framecolumn << &Frame8
        << &frmwhichlanes << &Frame4 << &Frame6 << &Frame7 << &Label14 << &Label9;
    return out;
}

QList<ScreenText*> HeatSheetScreen::texts()
{
    return {&txtstartnum, &txtendnum, &TxtNumPerPage, &txtLabelRow, &TxtHeatStart, &txtblanks};
}

QList<ScreenList*> HeatSheetScreen::lists()
{
    return {&ComboSequences, &ComboTeam, &ComboTeams, &ComboWhichTeam, &combowhichlanes};
}

// ---------------------------------------------------------------- rules by control

void HeatSheetScreen::buildRules()
{
    // Change rules react to a new value, while mouse rules hold what belongs to the user's own
    // click, such as warnings. The loop index is captured by value because the rules outlive the
    // loop.
    for (int t = 1; t <= TypeCount; ++t) {
        m_change.insert(Opt[t].name, [this, t] { Opt_Click(t); });
        m_mouseUp.insert(Opt[t].name, [this] { Opt_MouseUp(); });
    }
    for (int i = 1; i <= 2; ++i)
        m_change.insert(opttimedfinal[i].name, [this, i] { opttimedfinal_Click(i); });
    // The warning is shown before the box for results of earlier heats is opened, so the user has
    // read it by the time the box can be used.
    m_mouseUp.insert(opttimedfinal[2].name, [this] {
        MsgBox(QString::fromLatin1(heatsheetmsg::FinalsWarning), vb::OKOnly + vb::Critical,
               QString::fromLatin1(heatsheetmsg::FinalsWarningTitle));
        ChkEarlyResults.enabled = true;
    });
    // The flag in m_builder is cleared by hand: the change rule of ChkEarlyResults stores the
    // character but does not touch EarlyResultsOn.
    m_mouseUp.insert(opttimedfinal[1].name, [this] {
        setCheck(ChkEarlyResults, 0);
        ChkEarlyResults.enabled = false;
        m_builder.EarlyResultsOn = false;
    });
    for (int i = 1; i <= 3; ++i)
        m_mouseUp.insert(optcolumn[i].name, [this, i] { optcolumn_MouseUp(i); });
    // The designs count from 0, unlike the other arrays with rules here.
    for (int i = 0; i <= 4; ++i)
        m_change.insert(optdesign[i].name, [this, i] { optdesign_Click(i); });
    for (int i = 1; i <= 4; ++i)
        m_change.insert(optnumbers[i].name, [this, i] { optnumbers_Click(i); });
    for (int i = 1; i <= 2; ++i) {
        // Both options get the same rule and it colours both, since choosing one changes the look
        // of the other as well.
        m_change.insert(optteam[i].name, [this] {
            colour(optteam[1]);
            colour(optteam[2]);
        });
        m_mouseUp.insert(optteam[i].name, [this] { optteam_MouseUp(); });
    }
    for (int i = 1; i <= 3; ++i)
        m_mouseUp.insert(chklabel[i].name, [this] {
            // Continuous labels come one to a row, so the row is fixed at 1. leaveBox puts the 1
            // back if the user types something else.
            if (chklabel.isChosen(2))
                setText(txtLabelRow, QStringLiteral("1"));
            if (chklabel.isChosen(3))
                MsgBox(QString::fromLatin1(heatsheetmsg::DymoReminder), vb::OKOnly, QString());
        });

    // Check boxes that store their state.
    const std::pair<ScreenControl*, int> stored[] = {
        {&chkSeedTimes, PosSeedTimes},
        {&chkrelaynames, PosRelayNames},
        {&chkgender, PosGender},
        {&chkheatlane, PosHeatLane},
        {&chkages, PosAges},
        {&chkemptylanes, PosEmptyLanes},
        {&ChkEarlyResults, PosEarlyResults},
    };
    // These boxes write their character into the setup string as soon as they change, so
    // leaveScreen need not collect them. The captured pointer refers to a member and stays valid
    // as long as the screen does.
    for (const auto& entry : stored) {
        ScreenControl* box = entry.first;
        const int position = entry.second;
        m_change.insert(box->name, [this, box, position] { storeCheck(*box, position); });
    }
    // Scoreboard File keeps the two capitalising boxes checked.
    const std::pair<ScreenControl*, int> capitals[] = {{&ChkCapital, PosCapital},
                                                       {&ChkCapTeams, PosCapTeams}};
    for (const auto& entry : capitals) {
        ScreenControl* box = entry.first;
        const int position = entry.second;
        // The state is stored first, and then Scoreboard File checks the box again, so clearing it
        // has no lasting effect while that type is chosen.
        m_change.insert(box->name, [this, box, position] {
            storeCheck(*box, position);
            if (Opt.isChosen(ScoreboardFile))
                setCheck(*box, 1);
        });
    }
    // These boxes are merely coloured when they change. For records, cuts and messages the stored
    // character is written in leaveScreen.
    for (ScreenControl* box : {&chkCuts, &chkEXH, &chkmessages, &ChkOVC, &chkrecords, &chkslowfast})
        m_change.insert(box->name, [this, box] { colour(*box); });
    // HTML output goes with one column and no page break per event, so checking the box sets both.
    // A greyed box, value 2, changes nothing here.
    m_change.insert(chkHTML.name, [this] {
        if (chkHTML.value == 1) {
            put(PosHtml, QStringLiteral("1"));
            select(optcolumn, 1);
            setCheck(ChkNewPage, 0);
        } else if (chkHTML.value == 0) {
            put(PosHtml, QStringLiteral("0"));
        }
    });

    m_mouseUp.insert(ChkEarlyResults.name, [this] { m_builder.EarlyResultsOn = ChkEarlyResults.value == 1; });
    m_mouseUp.insert(chkemptylanes.name, [this] {
        if (Opt.isChosen(FinishJudge))
            setCheck(chkemptylanes, 1);
    });
    // This rule and the next make the two marks exclude each other. Clearing one leaves the other
    // alone, so both may be off.
    m_mouseUp.insert(chkEXH.name, [this] {
        if (chkEXH.value == 1)
            setCheck(ChkOVC, 0);
    });
    m_mouseUp.insert(ChkOVC.name, [this] {
        if (ChkOVC.value == 1)
            setCheck(chkEXH, 0);
    });
    // A new page for each event, a number of events per page and two events per page exclude one
    // another. This rule, the next one and leaveBox each clear the competing settings.
    m_mouseUp.insert(ChkNewPage.name, [this] {
        if (ChkNewPage.value == 1) {
            put(PosNewPage, QStringLiteral("1"));
            setText(TxtNumPerPage, QString());
            setCheck(ChkTwoPerPage, 0);
        } else {
            put(PosNewPage, QStringLiteral("0"));
        }
        colour(ChkNewPage);
    });
    // Clearing the box needs no action. Checking it explains the choice first and then drops the
    // competing page settings.
    m_mouseUp.insert(ChkTwoPerPage.name, [this] {
        if (ChkTwoPerPage.value != 1)
            return;
        MsgBox(QString::fromLatin1(heatsheetmsg::TwoPerPage), vb::OKOnly + vb::Information,
               QString::fromLatin1(heatsheetmsg::Reminder));
        setCheck(ChkNewPage, 0);
        colour(ChkNewPage);
        setText(TxtNumPerPage, QStringLiteral(" "));
    });
    // Blank cards need a count but have no heats or lanes to hide, so the count box and
    // chkheatlane are open in turn. Opt_Click and optdesign_Click apply the same rule.
    m_mouseUp.insert(chkblanks.name, [this] {
        if (chkblanks.value == 1) {
            txtblanks.enabled = true;
            chkheatlane.enabled = false;
            setCheck(chkheatlane, 0);
        } else {
            txtblanks.enabled = false;
            chkheatlane.enabled = true;
        }
    });

    m_change.insert(txtstartnum.name, [this] { startText_Change(); });
    m_change.insert(txtendnum.name, [this] { endText_Change(); });
    m_change.insert(ComboSequences.name, [this] { ComboSequences_Click(); });
}

// ---------------------------------------------------------------- setting controls

void HeatSheetScreen::select(OptionArray& a, int index)
{
    choose(a.items, a[index]);
}

void HeatSheetScreen::chooseOption(const QString& name)
{
    // A name that belongs to no option finds a null pointer and is ignored.
    if (OptionArray* a = m_optionOf.value(name))
        select(*a, m_optionIndex.value(name));
}

// Stores or corrects what was typed once the user leaves the box; names without a case are
// ignored. The end number is aligned to the right in three characters: "7" becomes "  7" and "12"
// becomes " 12".
void HeatSheetScreen::leaveBox(const QString& name)
{
    if (name == txtstartnum.name) {
        put(PosStart, fixWidth(txtstartnum.text.trimmed(), 3));
    } else if (name == txtendnum.name) {
        put(PosEnd, (QStringLiteral("   ") + txtendnum.text.trimmed()).right(3));
    } else if (name == TxtNumPerPage.name) {
        // A positive count of events per page takes the place of both page check boxes. Empty text
        // or 0 leaves them as they are.
        if (Val(TxtNumPerPage.text) > 0) {
            setCheck(ChkNewPage, 0);
            colour(ChkNewPage);
            setCheck(ChkTwoPerPage, 0);
        }
    } else if (name == txtLabelRow.name) {
        if (chklabel.isChosen(2))
            setText(txtLabelRow, QStringLiteral("1"));
    }
}

// ---------------------------------------------------------------- element 6

QString& HeatSheetScreen::element6()
{
    // Returns a reference into the setup values, so an assignment to the result changes the setup
    // itself. Form_Load pads the string to Width before positions in it are used.
    return setupValue(SetupHeatSheetOptions);
}

void HeatSheetScreen::put(int position, const QString& text)
{
    // The length of text decides how many positions the field covers, so a caller must pass the
    // full width of its field, such as three characters for an event number.
    setOption(OptionField{SetupHeatSheetOptions, position, static_cast<int>(text.size())}, text);
}

QString HeatSheetScreen::at(int position, int length)
{
    return option(OptionField{SetupHeatSheetOptions, position, length});
}

void HeatSheetScreen::storeCheck(ScreenControl& c, int position)
{
    // A greyed box leaves the stored character as it was, but is coloured like the others.
    if (c.value == 1)
        put(position, QStringLiteral("1"));
    else if (c.value == 0)
        put(position, QStringLiteral("0"));
    colour(c);
}

// ---------------------------------------------------------------- document types

bool HeatSheetScreen::meetDurationReminderDue() const
{
    // Due when no sequence is active, the list does not stand on its last line and the screen has
    // finished loading. Form_Load appends the last line, which covers all sequences.
    return ComboSequences.index != ComboSequences.items.size() - 1 && m_builder.ActiveSequenceId == 0 &&
           !ScreenLoading;
}

// Works in four steps that must keep their order: resets common to all types, the table row, the
// special cases that may override the row, and last the stored digit.
void HeatSheetScreen::Opt_Click(int type)
{
    // What every choice does first.
    FrmPsych.visible = false;
    frmteam.visible = false;
    Frame9.visible = false;
    chkemptylanes.caption = QStringLiteral("Empty Lanes");
    setCheck(chkemptylanes, 1);
    ComboTeams.enabled = false;
    Frame8.enabled = false;
    ChkNewPage.caption = QStringLiteral("New Page each Event");
    ChkNewPage.enabled = true;

    // Returning here leaves the table row unapplied and the stored type unchanged; just the resets
    // above have taken effect.
    if (type == MeetDuration && meetDurationReminderDue()) {
        MsgBox(QString::fromLatin1(heatsheetmsg::MeetDurationReminder), vb::OKOnly + vb::Information,
               QString::fromLatin1(heatsheetmsg::Reminder));
        return;
    }

    const DocumentType& d = documentType(type);
    ScreenControl* panels[] = {&FrmPsych, &frmteam, &Frame9, &frmlabels1, &framedesign, &framecolumn};
    // A '.' keeps the panel as the previous choice left it, so types 11 to 13 inherit the label,
    // design and column panels.
    for (int i = 0; i < 6; ++i) {
        if (d.panels[i] != '.')
            panels[i]->visible = d.panels[i] == 'V';
    }
    // The characters '.' and 'r' both fall through without a change. The 'r' cells occur in the
    // Lane Cards row, and the LaneCards case below settles them from chkblanks.
    auto enable = [&](int column, std::initializer_list<bool*> targets) {
        const char e = d.enabled[column];
        if (e == 'E' || e == 'D')
            for (bool* t : targets)
                *t = e == 'E';
    };
    // The column numbers follow the order described at DocumentType, so a new column must be added
    // to all rows and here together.
    enable(0, {&Frame8.enabled, &ComboTeams.enabled});
    enable(1, {&ChkLaneOrder.enabled});
    enable(2, {&chkheatlane.enabled});
    enable(3, {&txtblanks.enabled});
    enable(4, {&TxtHeatStart.enabled});
    enable(5, {&framecolumn.enabled, &optcolumn[1].enabled, &optcolumn[2].enabled, &optcolumn[3].enabled});
    enable(6, {&opttimedfinal[1].enabled, &opttimedfinal[2].enabled});
    enable(7, {&chkrelaynames.enabled});
    enable(8, {&chkSeedTimes.enabled});
    enable(9, {&ChkNewPage.enabled});
    enable(10, {&chkHTML.enabled});
    enable(11, {&ChkCapital.enabled});
    enable(12, {&chkages.enabled});
    enable(13, {&chkgender.enabled});
    enable(14, {&Label9.enabled, &TxtNumPerPage.enabled});

    switch (type) {
    case HeatSheets:
    case HtmlResultsPage:
        // ChkLaneOrder has no change rule, so its value can be written directly. chkheatlane goes
        // through setCheck so that the stored character follows.
        ChkLaneOrder.value = 0;
        setCheck(chkheatlane, 0);
        break;
    case LaneCards:
        setCheck(chkheatlane, 0);
        setCheck(chkHTML, 0);
        // Settles the two cells the table leaves open. Without blank cards the count is emptied
        // too, so an old number cannot reach options().
        if (chkblanks.value == 1) {
            txtblanks.enabled = true;
            chkheatlane.enabled = false;
        } else {
            setText(txtblanks, QString());
            txtblanks.enabled = false;
            chkheatlane.enabled = true;
        }
        break;
    case LabelsForCards: {
        setText(txtblanks, QString());
        setCheck(chkHTML, 0);
        chkblanks.value = 0;
        // Plain sheet labels are the starting choice. The printer name begins empty, so an empty
        // printers table leaves that choice in place, and a match below replaces it.
        select(chklabel, 1);
        QString printer;
        resumeNext([&] {
            Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT printer2 FROM printers"));
            if (!rs.eof())
                printer = rs.field(0).toString();
        });
        if (printer.toUpper().contains(QLatin1String("DYMO")))
            select(chklabel, 3);
        break;
    }
    case LaneSheets:
        ChkLaneOrder.value = 0;
        setCheck(chkheatlane, 0);
        setCheck(chkHTML, 0);
        // With lanes as the order of the sheet, the gaps are heats, so the box is renamed. The
        // common resets at the top restore the usual caption for the next type.
        chkemptylanes.caption = QStringLiteral("Empty Heats");
        select(optteam, 1);
        break;
    case EntriesPerTeam:
        ChkLaneOrder.value = 0;
        // Written directly, so the stored character for ChkNewPage keeps the user's earlier
        // choice. The mouse rule of that box is what stores it.
        ChkNewPage.value = 0;
        setCheck(chkheatlane, 0);
        setCheck(chkHTML, 0);
        break;
    case MeetDuration:
        ChkLaneOrder.value = 0;
        setCheck(chkheatlane, 0);
        setCheck(chkHTML, 0);
        ChkNewPage.caption = QStringLiteral("New Page each Sequence");
        break;
    case PsychSheets:
        ChkLaneOrder.value = 0;
        setCheck(chkheatlane, 0);
        FrmPsych.visible = true;
        break;
    case ScoreboardFile:
    case RelayNameSheets:
        // The two types share all settings except this panel, which the common resets hid.
        if (type == RelayNameSheets)
            frmteam.visible = true;
        setCheck(ChkCapital, 1);
        ChkLaneOrder.value = 0;
        setCheck(chkheatlane, 0);
        ChkNewPage.value = 0;
        setCheck(chkgender, 0);
        setCheck(chkHTML, 0);
        break;
    case WarmupTotals:
        ChkNewPage.caption = QStringLiteral("New Page each Sequence");
        break;
    case SingleTeam:
        Frame9.visible = true;
        break;
    default:
        break;
    }

    // Written last, so a choice that returned early is not remembered. Types 11 to 13 have no
    // digit: picking Warmup Totals after Lane Cards leaves "2" stored.
    if (d.storedDigit)
        put(PosType, QString::fromLatin1(d.storedDigit));
}

void HeatSheetScreen::Opt_MouseUp()
{
    if (Opt.isChosen(ScoreboardFile))
        MsgBox(QString::fromLatin1(heatsheetmsg::ScoreboardReminder), vb::OKOnly + vb::Information,
               QString::fromLatin1(heatsheetmsg::Reminder));
    // Finish Judge Sheets do not go with three columns, so the choice drops to two.
    // optcolumn_MouseUp handles the reverse order, where picking three columns leaves this
    // document type.
    if (Opt.isChosen(FinishJudge)) {
        if (optcolumn.isChosen(3))
            select(optcolumn, 2);
        setCheck(chkemptylanes, 1);
    }
    // The lane list is rebuilt at each click on a type while Lane Sheets is chosen, so it follows
    // the current lane count.
    if (Opt.isChosen(LaneSheets))
        buildLaneList();
    else
        frmwhichlanes.visible = false;
    Frame4.visible = Opt.isChosen(EntriesPerTeam);
    if (Opt.isChosen(HtmlResultsPage))
        MsgBox(QString::fromLatin1(heatsheetmsg::HtmlReminder), vb::OKOnly + vb::Information,
               QString::fromLatin1(heatsheetmsg::Reminder));
}

void HeatSheetScreen::buildLaneList()
{
    frmwhichlanes.visible = true;
    // The line for all lanes is put in first and the index is cleared, so that the list is usable
    // even if no lane numbers are found.
    combowhichlanes.items = {QString::fromLatin1(heatsheetmsg::AllLanes)};
    combowhichlanes.index = -1;
    resumeNext([] { CheckLanes(); });
    // Read after CheckLanes has run, so that any update it makes to the lane count is seen.
    const qint16 lanes = meetState().LaneCount;
    QVector<int> numbers;
    resumeNext([&] {
        Recordset rs =
            meetDatabase().openRecordset(QStringLiteral("SELECT * FROM lanes WHERE num = ?"), {lanes});
        // The lanes table has a row per lane count with the lane numbers in columns num1, num2 and
        // so on. For 6 lanes num1 to num6 are read; without a row the list offers all lanes alone.
        if (rs.eof())
            return;
        for (int i = 1; i <= lanes; ++i)
            numbers << rs.field(QStringLiteral("num%1").arg(i)).toInt();
    });
    // The columns need not be in ascending order: a row holding 4, 3, 5 is listed as lanes 3, 4,
    // 5.
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers)
        combowhichlanes.items << QStringLiteral("Lane ") + fixWidth(QString::number(n), 2);
    combowhichlanes.index = 0;
}

// ---------------------------------------------------------------- option rules

void HeatSheetScreen::opttimedfinal_Click(int index)
{
    put(PosRound, QString::number(index));
}

void HeatSheetScreen::optcolumn_MouseUp(int index)
{
    // Three columns go with team initials and one column with the full team name. Two columns
    // leave the team choice as it is.
    if (optcolumn.isChosen(3))
        select(optteam, 1);
    if (optcolumn.isChosen(1))
        select(optteam, 2);
    if (index == 1 || index == 2) {
        put(PosColumns, QString::number(index));
        return;
    }
    // The team digit is written here as well, because the change rule of optteam does no more than
    // colour. Finish Judge Sheets cannot stay chosen with three columns.
    put(PosColumns, QStringLiteral("3"));
    select(optteam, 1);
    put(PosTeam, QStringLiteral("1"));
    if (Opt.isChosen(FinishJudge))
        select(Opt, HeatSheets);
}

void HeatSheetScreen::optdesign_Click(int index)
{
    put(PosDesign, QString::number(index));
    // Blank cards exist for cards and labels alone. For other types both the count box and
    // chkheatlane end up disabled, whatever chkblanks holds.
    const bool cards = Opt.isChosen(LaneCards) || Opt.isChosen(LabelsForCards);
    if (cards && chkblanks.value == 1) {
        txtblanks.enabled = true;
        chkheatlane.enabled = false;
        setCheck(chkheatlane, 0);
    } else {
        txtblanks.enabled = false;
        chkheatlane.enabled = cards;
    }
}

void HeatSheetScreen::optnumbers_Click(int index)
{
    put(PosOrder, QString::number(index));
    // Choices 1 to 3 print a range of event numbers, so the range boxes open and the sequence list
    // returns to its first line. The list is still empty when Form_Load restores the choice, hence
    // the check.
    if (index <= 3) {
        txtstartnum.enabled = true;
        txtendnum.enabled = true;
        if (!ComboSequences.items.isEmpty())
            setListIndex(ComboSequences, 0);
        Frame6.enabled = true;
        opttimedfinal[1].caption = QStringLiteral("Prelims/Timed Finals");
        return;
    }
    txtstartnum.enabled = false;
    txtendnum.enabled = false;
    // Position 0 means no sequence, so a defined sequence cannot be used yet and the choice goes
    // back to 1 after the message.
    if (ComboSequences.index == 0) {
        MsgBox(QString::fromLatin1(heatsheetmsg::ChooseSequenceFirst), vb::OKOnly, QString());
        select(optnumbers, 1);
    }
}

void HeatSheetScreen::optteam_MouseUp()
{
    if (optteam.isChosen(1)) {
        colour(optteam[1]);
        colour(optteam[2]);
        put(PosTeam, QStringLiteral("1"));
        return;
    }
    if (!optteam.isChosen(2))
        return;
    colour(optteam[1]);
    colour(optteam[2]);
    // Full team names are refused with three columns: the option goes back to initials and "1" is
    // stored instead of "2".
    if (optcolumn.isChosen(3)) {
        select(optteam, 1);
        put(PosTeam, QStringLiteral("1"));
    } else {
        put(PosTeam, QStringLiteral("2"));
    }
    if (Opt.isChosen(LaneSheets))
        select(optteam, 1);
}

void HeatSheetScreen::startText_Change()
{
    const double n = Val(txtstartnum.text);
    // With a highest event number of 48, both 0 and 49 empty the box. Nothing is stored on this
    // path, since the stored start is meant to be a number that can exist.
    if (n > HighestEventNumber || n < 1) {
        setText(txtstartnum, QString());
        return;
    }
    put(PosStart, fixWidth(txtstartnum.text.trimmed(), 3));
}

void HeatSheetScreen::endText_Change()
{
    // An end number is accepted when a valid start is already present, so code that fills both
    // boxes must set the start first. The end is not compared with the start here: typing 12
    // passes through 1 on the way.
    if (Val(txtendnum.text) > HighestEventNumber || Val(txtstartnum.text) < 1) {
        if (m_hooks.beep)
            m_hooks.beep();
        setText(txtendnum, QString());
        return;
    }
    put(PosEnd, (QStringLiteral("   ") + txtendnum.text.trimmed()).right(3));
}

// ---------------------------------------------------------------- sequences

void HeatSheetScreen::LoadSequ()
{
    // An empty or unusable stored id becomes 0, which means no sequence.
    loadSequences(toInt16(Val(setupValue(SetupActiveSequenceId).trimmed())));
}

void HeatSheetScreen::loadSequences(qint16 id)
{
    // Serves both the first load and the return from the sequence editor. Items and index are
    // replaced together, because an old index would point into the wrong list.
    QStringList items;
    int selected = 0;
    resumeNext([&] { FillSequenceCombo(items, selected); });
    // The list must have a first line, since position 0 stands for no sequence throughout this
    // class.
    if (items.isEmpty())
        items << QString::fromLatin1(NoSequenceItem);
    ComboSequences.items = items;
    // Clearing the index first makes the move to 0 a real change of position.
    ComboSequences.index = -1;
    setListIndex(ComboSequences, 0);

    m_builder.ActiveSequenceId = id;
    int position = ComboSequences.index;
    SelectSequence(id, ComboSequences.items, position);
    // An id of 0 leaves the list on its first line. For another id the list moves to the position
    // found, and that move can run ComboSequences_Click.
    if (id != 0) {
        setListIndex(ComboSequences, 0);
        setListIndex(ComboSequences, position);
    }
    if (ComboSequences.index > 0) {
        m_builder.ActiveSequenceId = SequenceItemId(ComboSequences.text());
        qint16 count = 0;
        QVector<qint16> orders;
        // Starts as true, so a lookup that breaks off before setting it is treated as a missing
        // sequence.
        bool missing = true;
        resumeNext([&] { GetSequenceOrder(count, orders, m_builder.ActiveSequenceId, missing); });
        SequenceMissing = missing;
        // A sequence that cannot be found must not stay active, so list and id both return to
        // none. The order list is handed to the builder just when the lookup succeeded.
        if (missing) {
            setListIndex(ComboSequences, 0);
            m_builder.ActiveSequenceId = 0;
        } else {
            m_builder.SequenceOrders = orders;
            SequenceOrderCount = count;
        }
    }
    // With a sequence the first option reads Prelims alone; without one it covers timed finals
    // too.
    opttimedfinal[1].caption =
        ComboSequences.index == 0 ? QStringLiteral("Prelims/Timed Finals") : QStringLiteral("Prelims");
}

void HeatSheetScreen::ComboSequences_Click()
{
    // Position 0 stands for no sequence, the last position is handled apart, and those between are
    // single sequences. The cases are tested in that order, and the first that applies returns.
    const int p = ComboSequences.index;
    const int last = static_cast<int>(ComboSequences.items.size()) - 1;
    if (optnumbers.isChosen(4) && p == 0) {
        Frame6.enabled = true;
        select(optnumbers, 1);
        opttimedfinal[1].caption = QStringLiteral("Prelims/Timed Finals");
        // The id is cleared in the builder and in the setup values alike. Leaving either one would
        // bring the dropped sequence back, in this run or at the next load.
        m_builder.ActiveSequenceId = 0;
        setupValue(SetupActiveSequenceId) = QStringLiteral("0");
        return;
    }
    if (p > 0 && p < last) {
        select(optnumbers, 4);
        txtstartnum.enabled = false;
        txtendnum.enabled = false;
        // The id is part of the text of the chosen line, so the position in the list need not
        // match any key in the database.
        m_builder.ActiveSequenceId = SequenceItemId(ComboSequences.text());
        qint16 count = 0;
        QVector<qint16> orders;
        bool missing = true;
        resumeNext([&] { GetSequenceOrder(count, orders, m_builder.ActiveSequenceId, missing); });
        SequenceMissing = missing;
        // Undoes the choice completely: list, numbering option, frame, caption and both copies of
        // the id go back to the state without a sequence.
        if (missing) {
            setListIndex(ComboSequences, 0);
            select(optnumbers, 1);
            Frame6.enabled = true;
            opttimedfinal[1].caption = QStringLiteral("Prelims/Timed Finals");
            m_builder.ActiveSequenceId = 0;
            setupValue(SetupActiveSequenceId) = QStringLiteral("0");
            return;
        }
        m_builder.SequenceOrders = orders;
        SequenceOrderCount = count;
        // HasSplitHeatEvents is filled by eventScan, which Form_Load calls after LoadSequ. The
        // message therefore does not appear while the stored sequence is being restored.
        if (HasSplitHeatEvents) {
            Frame6.enabled = true;
            opttimedfinal[1].caption = QStringLiteral("Prelims");
            MsgBox(QString::fromLatin1(heatsheetmsg::SplitHeats), vb::OKOnly + vb::Information,
                   QString::fromLatin1(heatsheetmsg::Reminder));
        }
        return;
    }
    // The last line has no order list of its own, so nothing is looked up. It closes the range
    // boxes just as a single sequence does.
    if (p == last && p > 0) {
        select(optnumbers, 4);
        txtstartnum.enabled = false;
        txtendnum.enabled = false;
        return;
    }
    // The list holds only "NO SEQUENCE USED" (the sequence editor left no sequence).
    if (p == 0 && last == 0 && !ScreenLoading && !Opt.isChosen(MeetDuration)) {
        MsgBox(QString::fromLatin1(heatsheetmsg::AllSequencesOnly), vb::OKOnly,
               QString::fromLatin1(heatsheetmsg::Reminder));
        setListIndex(ComboSequences, 0); // the position it holds: the rule does not run again
        txtstartnum.enabled = true;
        txtendnum.enabled = true;
        select(optnumbers, 1);
    }
}

void HeatSheetScreen::cmdsequence_Click()
{
    // The sequence chosen before the editor is chosen again when it is still there.
    const qint16 chosen = SequenceItemId(ComboSequences.text());
    if (m_hooks.editSequences)
        m_hooks.editSequences();
    // Runs even without an editor hook, and reads the list again in any case, so renamed or
    // deleted sequences are noticed.
    loadSequences(chosen);
}

void HeatSheetScreen::Command1_Click()
{
    // Closing the lane panel also gives up Lane Sheets, and the screen returns to Heat Sheets. The
    // two cancel handlers below do the same for their panels.
    frmwhichlanes.visible = false;
    select(Opt, HeatSheets);
}

void HeatSheetScreen::CmdCancel_Click()
{
    frmteam.visible = false;
    select(Opt, HeatSheets);
}

void HeatSheetScreen::CmdCancelEntries_Click()
{
    Frame4.visible = false;
    select(Opt, HeatSheets);
}

// ---------------------------------------------------------------- keys

void HeatSheetScreen::helpKey()
{
    const QString title = QString::fromLatin1(heatsheetmsg::HelpTitle);
    MsgBox(QString::fromLatin1(heatsheetmsg::Help1), vb::OKOnly + vb::Information, title);
    MsgBox(QString::fromLatin1(heatsheetmsg::Help2), vb::OKOnly + vb::Information, title);
}

void HeatSheetScreen::blankLinesKey()
{
    const QString answer = InputBox(QString::fromLatin1(heatsheetmsg::BlankLinesPrompt),
                                    QString::fromLatin1(heatsheetmsg::BlankLinesTitle), QStringLiteral("0"));
    const double v = Val(answer);
    // Two lines is the answer for anything unusable: 25 and -3 both give 2, while 0 to 10 are
    // kept.
    qint16 lines = 2;
    // The limits are tested before rounding, so that a very large number cannot overflow the
    // conversion.
    if (v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max()) {
        const int rounded = RoundHalfEven(v);
        if (rounded >= 0 && rounded <= 10)
            lines = static_cast<qint16>(rounded);
    }
    meetState().BlankLinesAtPageEnd = lines;
}

void HeatSheetScreen::classicKey()
{
    // Anything other than "Y", an unset value included, switches to "Y" first.
    ClassicSwitch = ClassicSwitch == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
    MsgBox(QString::fromLatin1(ClassicSwitch == QLatin1String("Y") ? heatsheetmsg::ClassicOn
                                                                   : heatsheetmsg::ClassicOff),
           vb::OKOnly, QString());
}

// ---------------------------------------------------------------- start-up

void HeatSheetScreen::Form_Load()
{
    MeetState& s = meetState();
    // Holds back reminders that the rules would otherwise show while stored choices are applied.
    // It must be set before the first select and cleared at the end.
    ScreenLoading = true;
    HasSplitHeatEvents = false;
    ChkLaneOrder.value = 0;
    m_builder.ReportTableName = QStringLiteral("hstable");
    // Needed before any event number is put into the range boxes, because their rules test against
    // it. If it stays 0, they refuse all numbers.
    HighestEventNumber = 0;
    resumeNext([&] { GetLastEvent(HighestEventNumber); });
    Label14.caption = QStringLiteral("(Highest event #: %1)").arg(HighestEventNumber);
    Frame8.enabled = false;
    chkages.caption = s.MeetTypeCode == 2 ? QStringLiteral("Grade") : QStringLiteral("Age");
    // Padding to Width makes all positions readable, even when the stored string is short or
    // empty; a longer one is cut.
    element6() = (element6() + QString(Width, QLatin1Char(' '))).left(Width);
    CountEventNumbers(EventCount);
    if (const int c = storedDigit(at(PosColumns), 1, 3); c > 0)
        select(optcolumn, c);

    // A string with fewer than 17 characters after trimming is taken as not yet set up. The one
    // storeDefault writes has 20 before padding, so the next load restores it.
    if (element6().trimmed().size() < 17)
        storeDefault();
    else
        restoreStored();

    // Blank cards.
    const int design = ValInt(at(PosDesign));
    if (Opt.isChosen(LaneCards) && (design == 0 || design == 3)) {
        txtblanks.enabled = true;
        chkheatlane.enabled = false;
        setCheck(chkheatlane, 0);
    } else if (Opt.isChosen(LaneCards) || Opt.isChosen(LabelsForCards)) {
        txtblanks.enabled = false;
        chkheatlane.enabled = true;
        setCheck(chkheatlane, storedCheck(at(PosHeatLane)));
    }

    LoadSequ();
    // Appended after LoadSequ, which replaces the whole list. The text takes 40 characters and the
    // id the next five, the layout leaveScreen reads back with mid(40, 5).
    ComboSequences.items << fixWidth(QString::fromLatin1(heatsheetmsg::AllForTimeLine), 40) +
                                QStringLiteral("0    ");
    const bool bySequence = optnumbers.isChosen(4);
    txtstartnum.enabled = !bySequence;
    txtendnum.enabled = !bySequence;

    // Comes after the stored round has been restored, because it may overrule it: with nothing but
    // timed finals it selects option 1 and closes Finals.
    eventScan();
    if (s.HeatLaneEntry)
        setCheck(chkSeedTimes, 0);
    if (s.Printer2Choice.toUpper().contains(QLatin1String("DYMO")))
        select(chklabel, 3);
    fillTeams();
    // The type rule may have opened the frame while restoring, so it is closed here for types that
    // are neither cards nor labels.
    if (!Opt.isChosen(LaneCards) && !Opt.isChosen(LabelsForCards))
        Frame8.enabled = false;
    ScreenLoading = false;
    PrintBusy = 0;
}

void HeatSheetScreen::storeDefault()
{
    // Blanked first, so that the range read back below is empty and the start and end fall to
    // their defaults.
    element6() = QString(Width, QLatin1Char(' '));
    select(Opt, HeatSheets);
    framecolumn.visible = true;
    framecolumn.enabled = true;
    framedesign.visible = false;
    select(opttimedfinal, 1);
    m_builder.EarlyResultsOn = false;
    select(optcolumn, 2);
    setCheck(chkSeedTimes, 1);
    setCheck(chkrelaynames, 0);
    select(optnumbers, 1);

    // The range runs to the highest event number (numbers may have gaps).
    setText(txtstartnum, at(PosStart, 3).trimmed());
    setText(txtendnum, at(PosEnd, 3).trimmed());
    const double start = Val(txtstartnum.text);
    // With a highest event number of 48 the range becomes 1 to 48. The start is settled before the
    // end, whose rule clears it when no start is present.
    if (start < 1 || start > HighestEventNumber)
        setText(txtstartnum, QStringLiteral("1"));
    const double end = Val(txtendnum.text);
    if (end < 1 || end > HighestEventNumber || end < Val(txtstartnum.text))
        setText(txtendnum, QString::number(HighestEventNumber));

    setCheck(ChkNewPage, 0);
    setCheck(ChkCapital, 0);
    setCheck(chkgender, 0);
    setCheck(chkages, 0);

    // Twenty characters in all: 4 + 1 + 1 + 3 + 3 + 4 + 4. The sum must match the positions used
    // by put and at, so a changed piece shifts all that follow it.
    const QString digits = QStringLiteral("1121") + QString::number(chkSeedTimes.value) +
                           QString::number(chkrelaynames.value) + QStringLiteral("1  ") +
                           fixWidth(QString::number(HighestEventNumber), 3) + QStringLiteral("   1") +
                           QStringLiteral("0000");
    // Replaces what the rules wrote while the defaults above were being selected, so the string
    // must be assigned after them.
    element6() = fixWidth(digits, Width);
    savesetup(meetState().SetupValues);
}

void HeatSheetScreen::restoreStored()
{
    framedesign.visible = false;
    chkheatlane.enabled = false;
    setCheck(chkheatlane, 0);

    // One digit can hold types 1 to 9. A blank or any other character gives Heat Sheets.
    const int type = storedDigit(at(PosType), 1, 9);
    select(Opt, type > 0 ? type : HeatSheets);
    // These two types depend on a further panel that the user fills in after clicking, so the
    // screen does not reopen on them.
    if (Opt.isChosen(LaneSheets) || Opt.isChosen(RelayNameSheets))
        select(Opt, HeatSheets);
    if (Opt.isChosen(HeatSheets)) {
        framecolumn.visible = true;
        framecolumn.enabled = true;
        framedesign.visible = false;
        Frame8.enabled = false;
    } else if (Opt.isChosen(LaneCards)) {
        framecolumn.visible = false;
        framedesign.visible = true;
    } else if (Opt.isChosen(LabelsForCards)) {
        framecolumn.visible = true;
        framedesign.visible = false;
        for (int i = 1; i <= 3; ++i)
            optcolumn[i].enabled = false;
    }
    // When heats and lanes are entered directly, Psych Sheets are closed and the type goes back to
    // Heat Sheets, even if another one was stored.
    if (meetState().HeatLaneEntry) {
        Opt[PsychSheets].enabled = false;
        select(Opt, HeatSheets);
    }

    // Anything other than a stored "2" means option 1.
    select(opttimedfinal, at(PosRound) == QLatin1String("2") ? 2 : 1);
    if (opttimedfinal.isChosen(2)) {
        ChkEarlyResults.enabled = true;
        setCheck(ChkEarlyResults, storedCheck(at(PosEarlyResults)));
    } else {
        setCheck(ChkEarlyResults, 0);
        ChkEarlyResults.enabled = false;
    }
    // Set by hand, because the change rule of the box stores its character without updating the
    // builder.
    m_builder.EarlyResultsOn = ChkEarlyResults.value == 1;

    const int columns = storedDigit(at(PosColumns), 1, 3);
    select(optcolumn, columns > 0 ? columns : 2);
    const QString order = at(PosOrder);
    // Digits 1 to 4 select an option. A blank or other invalid character is repaired to "1", while
    // 5 to 9 match neither branch and leave option and character alone.
    if (const int n = storedDigit(order, 1, 4); n > 0)
        select(optnumbers, n);
    else if (storedDigit(order, 5, 9) < 0) {
        select(optnumbers, 1);
        put(PosOrder, QStringLiteral("1"));
    }

    const std::pair<ScreenControl*, int> boxes[] = {
        {&chkemptylanes, PosEmptyLanes}, {&chkSeedTimes, PosSeedTimes}, {&chkrelaynames, PosRelayNames},
        {&ChkNewPage, PosNewPage},       {&ChkCapital, PosCapital},     {&ChkCapTeams, PosCapTeams},
        {&chkgender, PosGender},         {&chkages, PosAges},           {&chkHTML, PosHtml},
        {&chkrecords, PosRecords},       {&chkCuts, PosCuts},           {&chkmessages, PosMessages},
        {&ChkCourse, PosCapTeams},
    };
    for (const auto& [box, position] : boxes) {
        setCheck(*box, storedCheck(at(position)));
        if (box == &chkHTML) // web pages of heat sheets are not made: the hidden box ends clear
            setCheck(chkHTML, 0);
    }

    select(optteam, at(PosTeam) == QLatin1String("2") ? 2 : 1);
    // The start goes in first: the rule of the end box empties it when the start is below 1.
    setText(txtstartnum, at(PosStart, 3).trimmed());
    setText(txtendnum, at(PosEnd, 3).trimmed());
    if (const int d = storedDigit(at(PosDesign), 1, 3); d > 0)
        select(optdesign, d);
}

void HeatSheetScreen::eventScan()
{
    qint16 count = 0;
    EventLines.clear();
    resumeNext([&] { LoadEventLines(EventLines, count, 0); });
    bool notPlain = false;
    // Goes through all numbers up to the highest, gaps included. The code is the character at
    // index 50 of the event line; a missing line gives an empty code.
    for (int n = 1; n <= HighestEventNumber; ++n) {
        // A number without an event counts as not a plain timed final.
        const QString code = EventLines.value(n).mid(50, 1);
        if (code != QLatin1String("1")) {
            notPlain = true;
            Frame6.enabled = true;
            opttimedfinal[2].enabled = true;
        }
        // Codes 2 and 3 raise the flag that ComboSequences_Click uses for its split heats message.
        if (code == QLatin1String("2") || code == QLatin1String("3"))
            HasSplitHeatEvents = true;
    }
    // Reached when all codes are "1", and also when there are no events at all, since the loop
    // then does not run.
    if (!notPlain) {
        select(opttimedfinal, 1);
        opttimedfinal[2].enabled = false;
        Frame6.enabled = false;
    }
}

void HeatSheetScreen::fillTeams()
{
    for (ScreenList* l : {&ComboTeam, &ComboTeams, &ComboWhichTeam}) {
        l->items.clear();
        l->index = -1;
    }
    // ComboWhichTeam gets no line for all teams, so its first line is a real team while the other
    // two lists start with all teams.
    ComboTeam.items << QString::fromLatin1(heatsheetmsg::AllTeams);
    ComboTeams.items << QString::fromLatin1(heatsheetmsg::AllTeams);
    bool any = false;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT teams.namee, teams.teamid FROM teams ORDER BY teams.namee"));
        for (; !rs.eof(); rs.moveNext()) {
            // The name takes 50 characters and the team id the next 10, so a reader of the chosen
            // text finds the id from index 50 on.
            const QString entry = fixWidth(rs.field(0).toString(), 50) + fixWidth(rs.field(1).toString(), 10);
            for (ScreenList* l : {&ComboTeam, &ComboTeams, &ComboWhichTeam})
                l->items << entry;
            any = true;
        }
    });
    // Without any team the three lists keep index -1, even though two of them hold the line for
    // all teams.
    if (any)
        for (ScreenList* l : {&ComboTeam, &ComboTeams, &ComboWhichTeam})
            l->index = 0;
}

// ---------------------------------------------------------------- leaving

void HeatSheetScreen::leaveScreen()
{
    // Settings for events per page last for one visit to the screen and are dropped before the
    // setup is saved.
    setCheck(ChkTwoPerPage, 0);
    setText(TxtNumPerPage, QStringLiteral(" "));
    if (Opt.isChosen(PsychSheets) || Opt.isChosen(MeetDuration))
        put(PosType, QStringLiteral("1"));
    // Like Psych Sheets and Meet Duration above, a stored "5" is turned into "1", so the next
    // visit opens on Heat Sheets.
    if (at(PosType) == QLatin1String("5"))
        put(PosType, QStringLiteral("1"));
    // Takes the five id characters that follow the 40 characters of text. The line for all
    // sequences yields "0" padded with blanks, which loads as no sequence.
    setupValue(SetupActiveSequenceId) = ComboSequences.text().mid(40, 5);
    put(PosRecords, QString::number(chkrecords.value));
    put(PosCuts, QString::number(chkCuts.value));
    put(PosMessages, QString::number(chkmessages.value));
    put(PosCapTeams, QString::number(ChkCourse.value));
    // Must come after the last put, or the changes above would be left out of the save.
    savesetup(meetState().SetupValues);
}

bool HeatSheetScreen::noviceReminderDue() const
{
    return setupValue(SetupUserType).trimmed() == QLatin1String("1");
}

// ---------------------------------------------------------------- printing

HeatSheetOptions HeatSheetScreen::options() const
{
    HeatSheetOptions o;
    // An array without a choice gives 0 in place of -1, which is unambiguous because these arrays
    // count from 1.
    auto chosen = [](const OptionArray& a) { return static_cast<qint16>(std::max(0, a.chosen())); };
    o.opt = chosen(Opt);
    o.Opttimedfinal = chosen(opttimedfinal);
    o.optnumbers = chosen(optnumbers);
    o.ComboSequences = ComboSequences.text();
    o.txtstartnum = txtstartnum.text;
    o.txtendnum = txtendnum.text;
    o.OptPsych = chosen(OptPsych);
    o.chkslowfast = chkslowfast.value == 1;
    o.optcolumn = chosen(optcolumn);
    o.optteam = chosen(optteam);
    // Keeps -1 for no choice, since 0 is the first card design.
    o.optdesign = static_cast<qint16>(optdesign.chosen());
    o.chklabel = chosen(chklabel);
    o.txtLabelRow = txtLabelRow.text;
    // Check boxes count as on at value 1 exactly; a greyed box is passed on as off.
    o.chkblanks = chkblanks.value == 1;
    o.txtblanks = txtblanks.text;
    o.txtHeatStart = TxtHeatStart.text;
    o.ComboTeams = ComboTeams.text();
    o.ComboWhichTeam = ComboWhichTeam.text();
    o.chkheatlane = chkheatlane.value == 1;
    o.ChkLaneOrder = ChkLaneOrder.value == 1;
    o.chkHTML = chkHTML.value == 1;
    o.ChkNewPage = ChkNewPage.value == 1;
    o.chkemptylanes = chkemptylanes.value == 1;
    o.chkrelaynames = chkrelaynames.value == 1;
    o.chkMessages = chkmessages.value == 1;
    o.chkrecords = chkrecords.value == 1;
    o.chkCuts = chkCuts.value == 1;
    o.ChkLastfirst = ChkLastfirst.value == 1;
    o.chkcapital = ChkCapital.value == 1;
    o.ChkCapTeams = ChkCapTeams.value == 1;
    o.chkages = chkages.value == 1;
    o.chkgender = chkgender.value == 1;
    o.ChkEXH = chkEXH.value == 1;
    o.ChkOVC = ChkOVC.value == 1;
    o.chkseedtimes = chkSeedTimes.value == 1;
    o.ChkCourse = ChkCourse.value == 1;
    return o;
}

SheetChoices HeatSheetScreen::choices() const
{
    SheetChoices c;
    // The options come first because the caption is looked up from the type they carry. The other
    // fields are those that options() does not cover.
    c.options = options();
    c.caption = documentCaption(c.options.opt);
    c.Opt1BySwimmer = OptSingleTeam.isChosen(1);
    c.ComboTeam = ComboTeam.text();
    c.ChkIncludeCodes = ChkIncludeCodes.value == 1;
    c.combowhichlanes = combowhichlanes.text();
    c.OptSpacing = static_cast<qint16>(std::max(0, OptSpacing.chosen()));
    c.OptHeats = static_cast<qint16>(std::max(0, OptHeats.chosen()));
    c.TxtNumPerPage = TxtNumPerPage.text;
    c.ChkTwoPerPage = ChkTwoPerPage.value == 1;
    c.chkhalfpage = chkhalfpage.value == 1;
    c.OptWholeMeet = static_cast<qint16>(std::max(0, OptWholeMeet.chosen()));
    c.sequenceItems = ComboSequences.items;
    c.sequenceIndex = ComboSequences.index;
    c.laneItems = combowhichlanes.items;
    return c;
}

bool HeatSheetScreen::runBuilder(const char* name, int type)
{
    SheetChoices c = choices();
    c.caption = documentCaption(type);
    // Passes the same m_builder that Sequence prepared in CmdPrint_Click, so a builder must not be
    // run without that step.
    SheetContext context{m_builder, m_hooks.progress, m_hooks.saveHtml, m_hooks.meetTimes};
    return runSheetBuilder(QString::fromLatin1(name), c, context);
}

void HeatSheetScreen::CmdPrint_Click()
{
    // A second click while a builder has its own windows open returns here, before the guard below
    // exists, so it cannot free the running request.
    if (PrintBusy == 1)
        return;
    PrintBusy = 1;
    // On every path the request ends free, the range flag clear and the arrow shown.
    const auto done = qScopeGuard([this] {
        PrintBusy = 0;
        m_builder.StopBuild = false;
    });
    // Held in an optional so that the pointer can be ended before a message or a builder window
    // appears. On an early return its destructor ends it.
    std::optional<BusyPointer> busy;
    busy.emplace();

    savesetup(meetState().SetupValues);

    // Text that holds no number counts as 0 as well, so blank cards are not started without a
    // usable count.
    if (Opt.isChosen(LaneCards) && chkblanks.value == 1 && Val(txtblanks.text) == 0) {
        busy.reset();
        MsgBox(QString::fromLatin1(heatsheetmsg::BlankCards), vb::OKOnly + vb::Critical,
               QString::fromLatin1(heatsheetmsg::Warning));
        return;
    }

    const HeatSheetOptions o = options();
    Sequence(o, m_builder);
    // Sequence refuses a request by raising StopBuild; the guard clears the flag again on the way
    // out.
    if (m_builder.StopBuild)
        return;
    // Entry 0 of the orders is not counted: five entries mean four events. The lower limit keeps
    // an empty list at 0 instead of -1.
    SequenceOrderCount =
        optnumbers.isChosen(4)
            ? static_cast<qint16>(std::max<qsizetype>(0, m_builder.SequenceOrders.size() - 1))
            : 0;
    m_builder.ScreenLaneCount = meetState().LaneCount;
    // Builders show their own pointer and windows (preview, dialogs) from here on.
    busy.reset();

    const int type = Opt.chosen();
    // By swimmer has a builder of its own. By event falls through to the switch, where SingleTeam
    // shares PRINTNOW with the heat sheets.
    if (type == SingleTeam && OptSingleTeam.isChosen(1)) {
        runBuilder(sheetbuilder::PRINTBYATHLETE, type);
        return;
    }
    switch (type) {
    case HeatSheets:
    case PsychSheets:
    case FinishJudge:
    case LaneCards:
    case LabelsForCards:
    case SingleTeam:
        runBuilder(sheetbuilder::PRINTNOW, type);
        break;
    case HtmlResultsPage:
        runBuilder(sheetbuilder::HTMLEVENTS, type);
        break;
    case LaneSheets:
        // Two events per page leave no room for relay swimmers: the box stays clear after the run.
        if (ChkTwoPerPage.value == 1)
            setCheck(chkrelaynames, 0);
        runBuilder(sheetbuilder::PRINTLANESHEETS, type);
        break;
    case EntriesPerTeam:
        runBuilder(sheetbuilder::ENTRIESPERTEAM, type);
        break;
    case MeetDuration:
        // The duration is worked out for a sequence, so position 0 ends with the reminder. The
        // last line, for all sequences, is allowed through.
        if (ComboSequences.index == 0) {
            MsgBox(QString::fromLatin1(heatsheetmsg::MeetDurationReminder), vb::OKOnly + vb::Information,
                   QString::fromLatin1(heatsheetmsg::Reminder));
            break;
        }
        runBuilder(sheetbuilder::TIMEFORMEET, type);
        break;
    case ScoreboardFile:
        runBuilder(sheetbuilder::SCOREBOARD, type);
        break;
    case RelayNameSheets:
        runBuilder(sheetbuilder::RELAYSHEETS, type);
        break;
    case WarmupTotals:
        // Warmup totals also need a sequence; the test is made at printing time because the list
        // can change after the type was chosen.
        if (ComboSequences.index == 0) {
            MsgBox(QString::fromLatin1(heatsheetmsg::SequenceFirst), vb::OKOnly, QString());
            break;
        }
        runBuilder(sheetbuilder::WARMUPLISTS, type);
        break;
    default:
        break;
    }
}
