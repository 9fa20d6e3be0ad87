/*
 * Holds the state and rules of the meet results options screen and starts the report run from it.
 * The constructor builds the controls, then keys two sets of rules by control name: change rules,
 * which also follow changes made by code, and mouse-up rules. Choices that are to last go into one
 * fixed-position string of the setup values, some as they change and the others in exitScreen,
 * which saves the setup. Form_Load must find the highest event number before restoreStored refills
 * the controls, because the range boxes check against it. For a run, options() copies the controls
 * into plain values, and runBuilder takes back the range that the run may have rewritten.
 */
#include "reports/meetresultsscreen.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "reports/resultoptions.h"
#include "reports/specialreports.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <limits>
#include <optional>

using namespace resultsscreen;
using namespace resultsoptions;

namespace
{

// Rounds to a 16-bit number, giving 0 for anything outside -32768 to 32767. The range is tested
// before the cast because converting an out-of-range double to an integer is undefined in C++;
// 40000 therefore gives 0.
qint16 toInt16(double v)
{
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(RoundHalfEven(v));
}

// The name doubles as the key of the control and rule maps, so it has to be unique among the
// controls.
Control makeControl(const char* name, const char* caption, int value = 0)
{
    Control c;
    c.name = QString::fromLatin1(name);
    c.caption = QString::fromLatin1(caption);
    c.value = value;
    return c;
}

// Fills two parallel lists: items[k] is a button and indexes[k] its number, which need not equal k
// or k + 1. In `opttype` the button numbered 8 sits at position 6 and is named "opttype(8)".
Options makeOptions(const char* name, std::initializer_list<std::pair<int, const char*>> items)
{
    Options a;
    a.name = QString::fromLatin1(name);
    for (const auto& [index, caption] : items) {
        Control c;
        c.name = QStringLiteral("%1(%2)").arg(a.name).arg(index);
        c.caption = QString::fromLatin1(caption);
        a.items << c;
        a.indexes << index;
    }
    return a;
}

Text makeText(const char* name, const QString& text = QString())
{
    Text t;
    t.name = QString::fromLatin1(name);
    t.text = text;
    return t;
}

List makeList(const char* name)
{
    List l;
    l.name = QString::fromLatin1(name);
    return l;
}

// Returns a reference into the setup values, so an assignment through it changes the stored
// element itself. A caller that wants to keep the present text must copy it into a QString, as
// runBuilder does.
QString& element20()
{
    return setupValue(SetupResultsOptions);
}

// The report database handle renewed on the same file, with no password; a file that does not open
// keeps the handle held before (told in the log).
void renewReportDatabase()
{
    MeetState& m = meetState();
    if (m.ReportDatabasePath.isEmpty())
        return;
    // The new handle is opened into a local first; if opening throws, the assignment is never
    // reached and the shared handle keeps its old value.
    resumeNext([&] {
        std::shared_ptr<Database> fresh = Database::open(m.ReportDatabasePath);
        if (fresh)
            m.ReportDatabase = std::move(fresh);
    });
}

// True when at least one event has a `desc` whose leading number is above 3. A null `desc` counts
// as empty text, and a failing query leaves the answer false, which limits the screen to "Print
// All Times".
bool hasPrelimFinalEvents()
{
    bool found = false;
    resumeNext([&] {
        found = meetDatabase()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM events WHERE val(ifnull(desc, '')) > 3"))
                    .toInt() > 0;
    });
    return found;
}

} // namespace

// Gives the chosen button's own number, not its position in the list: for the last `opttype`
// button it is 10, not 8. 0 means that no button is chosen, which unselect can bring about.
int Options::chosen() const
{
    for (int k = 0; k < items.size(); ++k)
        if (items[k].value == 1)
            return indexes[k];
    return 0;
}

// ---------------------------------------------------------------- the controls

MeetResultsScreen::MeetResultsScreen(MeetResultsScreenHooks hooks) : ScreenState(hooks.hilite), m_hooks(std::move(hooks))
{
    // Must come before buildRules, which loops over the option indexes and uses the control names
    // set here; with empty groups it would register no option rules.
    buildControls();
    buildRules();
}

void MeetResultsScreen::buildControls()
{
    opttype = makeOptions("opttype", {{1, "Complete Meet Results"},
                                      {2, "Single TEAM  Results"},
                                      {3, "Single Competitor Results"},
                                      {4, "Team Summary"},
                                      {5, "Detailed Team Summary"},
                                      {6, "Dual Meet Results"},
                                      {8, "Single DIVISION  Results"},
                                      {9, "Records Broken"},
                                      {10, "DQ Summary"}});
    optteam = makeOptions("optteam", {{1, "Team INITIALS"}, {2, "Team NAME"}});
    // The starting values are written straight into the controls, since no rules are registered
    // yet that would have to follow.
    optteam[1].value = 1;
    optcolumn = makeOptions("optcolumn", {{1, "ONE column"}, {2, "TWO column "}, {3, "THREE Column"}});
    optinclude =
        makeOptions("optinclude", {{1, "Print All Times"}, {2, "Print Prelims Only"}, {3, "Print Finals Only"}});
    optnumbers = makeOptions("optnumbers", {{1, "Even and Odd"},
                                            {2, "Even Only"},
                                            {3, "Odd Only"},
                                            {4, "Defined Sequence"},
                                            {5, "Publication Order"}});
    OptOrderA = makeOptions("OptOrderA", {{1, "Print in SCORING ORDER"}, {2, "Print in TIME ORDER"}});
    OptOrderA[1].value = 1;

    ChkPoints = makeControl("ChkPoints", "Points Earned");
    ChkOVC = makeControl("ChkOVC", "OVC Only");
    ChkCapTeams = makeControl("ChkCapTeams", "Capitalize Team Names");
    ChkLastFirst = makeControl("ChkLastFirst", "Last name First");
    chkEXH = makeControl("chkEXH", "Exhib");
    chkmessages = makeControl("chkmessages", "Messages");
    chkcuts = makeControl("chkcuts", "Cut Times");
    chkSeedTimes = makeControl("chkSeedTimes", "Seed Times");
    chkSCR = makeControl("chkSCR", "Scratches");
    chkDQ = makeControl("chkDQ", "DQ's");
    chkUSMS = makeControl("chkUSMS", "Use USMS Format");
    chkoneevent = makeControl("chkoneevent", "One event per page");
    chkheatresults = makeControl("chkheatresults", "Show results by HEAT");
    // Stays disabled until restoreStored has looked at the kind of meet: a masters meet keeps it
    // so, other meets enable it.
    chkheatresults.enabled = false;
    chkrelaynames = makeControl("chkrelaynames", "Indiv. Relay Names");
    chkteamscores = makeControl("chkteamscores", "Team Scores");
    // Team scores go only with the HTML or AP output; the mouse-up rules of those two boxes enable
    // this one, and disable and clear it again.
    chkteamscores.enabled = false;
    chkcapitalize = makeControl("chkcapitalize", "Capitalize Athlete Names");
    chkgender = makeControl("chkgender", "Gender");
    chkages = makeControl("chkages", "Age");
    chkrecords = makeControl("chkrecords", "Records", 1);
    ChkAPFormat = makeControl("ChkAPFormat", "AP Format Results for Media");
    chkHTML = makeControl("chkHTML", "Print in HTML Format");
    chkHTML.visible = false;
    ChkNumDQ = makeControl("ChkNumDQ", "ONLY Total Number of DQ's");
    ChkNewPageDQ = makeControl("ChkNewPageDQ", "New Page for each Team");

    Frame1 = makeControl("Frame1", "Type of Results");
    Frame4 = makeControl("Frame4", "INCLUDE.....");
    Frame5 = makeControl("Frame5", "");
    framecolumn = makeControl("framecolumn", "Printed Columns:");
    Frame6 = makeControl("Frame6", "Times");
    Frame2 = makeControl("Frame2", "Order of Events:");
    Frame8 = makeControl("Frame8", "User Defined Sequences");
    Frame10 = makeControl("Frame10", "Scoring ONE heat");
    frmsingle = makeControl("frmsingle", "Single Athlete Results");
    frmsingle.visible = false;
    framesingleteam = makeControl("framesingleteam", "Single Team Results");
    framesingleteam.visible = false;
    Frame7 = makeControl("Frame7", "");
    Frame7.visible = false;
    Frame9 = makeControl("Frame9", "");
    Frame9.visible = false;
    lblhowmany = makeControl("lblhowmany", "Print How Many per Event?");
    Label18 = makeControl("Label18", "");
    Label11 = makeControl("Label11", "Shows the meet results for just the team selected above.");
    Label12 = makeControl("Label12", "Shows detailed statistics for each athlete including how much improvement on "
                                     "each event, percentage of improved times etc. etc.");

    txtstartnum = makeText("txtstartnum");
    txtendnum = makeText("txtendnum");
    Text1 = makeText("Text1", QString::fromLatin1(meetresultsmsg::EnterName));

    combosplits = makeList("combosplits");
    combohowmany = makeList("combohowmany");
    ComboSequences = makeList("ComboSequences");
    comboteam = makeList("comboteam");
    comboteams = makeList("comboteams");
    comboDIV = makeList("comboDIV");
    combonames = makeList("combonames");

    // The maps keep raw pointers to the members and to the elements of each group's item list. The
    // lists must therefore not grow, shrink or be reassigned after this point, and the screen
    // object must stay where it is.
    for (Options* a : {&opttype, &optteam, &optcolumn, &optinclude, &optnumbers, &OptOrderA})
        for (int k = 0; k < a->items.size(); ++k) {
            m_controls.insert(a->items[k].name, &a->items[k]);
            m_optionOf.insert(a->items[k].name, a);
            m_optionIndex.insert(a->items[k].name, a->indexes[k]);
        }
    for (Control* c : {&ChkPoints,    &ChkOVC,      &ChkCapTeams,  &ChkLastFirst,   &chkEXH,        &chkmessages,
                       &chkcuts,      &chkSeedTimes, &chkSCR,       &chkDQ,          &chkUSMS,       &chkoneevent,
                       &chkheatresults, &chkrelaynames, &chkteamscores, &chkcapitalize, &chkgender, &chkages,
                       &chkrecords,   &ChkAPFormat, &chkHTML,      &ChkNumDQ,       &ChkNewPageDQ,  &Frame1,
                       &Frame4,       &Frame5,      &framecolumn,  &Frame6,         &Frame2,        &Frame8,
                       &Frame10,      &frmsingle,   &framesingleteam, &Frame7,      &Frame9,        &lblhowmany,
                       &Label18,      &Label11,     &Label12})
        m_controls.insert(c->name, c);
    for (Text* t : {&txtstartnum, &txtendnum, &Text1})
        m_texts.insert(t->name, t);
    for (List* l : {&combosplits, &combohowmany, &ComboSequences, &comboteam, &comboteams, &comboDIV, &combonames})
        m_lists.insert(l->name, l);
}

void MeetResultsScreen::buildRules()
{
    // Change rules also run when code moves a control, so one rule can set off another. A reminder
    // that should answer only the user's own click belongs in a mouse-up rule; in a change rule it
    // would also appear while stored choices are being restored.
    for (int i : opttype.indexes) {
        m_change.insert(opttype[i].name, [this, i] { opttype_Click(i); });
        m_mouseUp.insert(opttype[i].name, [this, i] { opttype_MouseUp(i); });
    }
    for (int i : optcolumn.indexes) {
        m_change.insert(optcolumn[i].name, [this, i] {
            // The chosen number is stored first and then corrected. With HTML on, choosing 3
            // stores "3", after which selecting button 1 runs this rule again and stores "1", so
            // the element ends with the column count really in force.
            put(Columns, QString::number(i));
            if (chkHTML.value == 1)
                select(optcolumn, 1);
        });
        m_mouseUp.insert(optcolumn[i].name, [this] {
            // The AP format forces one column before the three-column test below, so with AP on
            // that test fails and the team, seed time and points choices stay as they are. Three
            // columns otherwise go only with team initials and without seed times and points.
            if (ChkAPFormat.value == 1)
                select(optcolumn, 1);
            if (optcolumn.isChosen(3)) {
                select(optteam, 1);
                setCheck(chkSeedTimes, 0);
                setCheck(ChkPoints, 0);
            }
        });
    }
    for (int i : optteam.indexes)
        m_mouseUp.insert(optteam[i].name, [this] {
            // Three columns win over the team name: the choice goes back to initials first, so the
            // next test no longer sees button 2 and does not clear the points box. In one or two
            // columns, choosing the name does clear it.
            if (optcolumn.isChosen(3))
                select(optteam, 1);
            if (optteam.isChosen(2))
                setCheck(ChkPoints, 0);
        });
    // This is the one place that stores the include choice, and only on a click. Selections made
    // by code, such as "Print Finals Only" for the AP format or "Print All Times" for a dual meet,
    // leave the stored choice alone.
    for (int i : optinclude.indexes)
        m_mouseUp.insert(optinclude[i].name, [this, i] { put(Include, QString::number(i)); });
    for (int i : optnumbers.indexes) {
        m_change.insert(optnumbers[i].name, [this, i] { optnumbers_Click(i); });
        m_mouseUp.insert(optnumbers[i].name, [this, i] { optnumbers_MouseUp(i); });
    }
    for (int i : OptOrderA.indexes)
        m_mouseUp.insert(OptOrderA[i].name, [this] {
            MsgBox(QString::fromLatin1(meetresultsmsg::ScoringOrder), vb::Information,
                   QString::fromLatin1(meetresultsmsg::Reminder));
            // Time order and results by heat exclude each other: this side clears the heat box,
            // and the heat box's mouse-up rule selects scoring order.
            if (OptOrderA.isChosen(2))
                setCheck(chkheatresults, 0);
        });

    // Boxes that store, then clear themselves for a dual meet.
    for (const auto& [box, position] : {std::pair{&chkages, Ages}, {&chkgender, Gender}, {&chkoneevent, OneEvent}})
        m_change.insert(box->name, [this, box = box, position = position] {
            // The box is stored before the dual meet test. Clearing it then changes it once more,
            // so this rule runs again and replaces the "1" with "0".
            storeCheck(*box, position);
            if (dualMeet())
                setCheck(*box, 0);
        });
    m_change.insert(chkheatresults.name, [this] {
        // Results by heat are refused for masters and dual meets. The box is cleared before it is
        // stored here, so the outer call also writes the final "0".
        if (meetState().MastersMeet != 0 || dualMeet())
            setCheck(chkheatresults, 0);
        storeCheck(chkheatresults, HeatResults);
    });
    for (const auto& [box, position] : {std::pair{&chkcapitalize, Capitalize},
                                        {&ChkCapTeams, CapTeams},
                                        {&chkrelaynames, RelayNames},
                                        {&chkteamscores, TeamScores},
                                        {&chkUSMS, Usms}})
        m_change.insert(box->name, [this, box = box, position = position] { storeCheck(*box, position); });
    m_change.insert(chkHTML.name, [this] {
        storeCheck(chkHTML, Html);
        if (chkHTML.value == 1) {
            select(optcolumn, 1);
            setCheck(chkUSMS, 0);
        }
    });
    // These boxes only take their colour when they change. Their values reach the stored element
    // in exitScreen, so a new box added here also needs a line there and one in restoreStored.
    for (Control* box : {&ChkPoints, &chkSeedTimes, &chkcuts, &chkDQ, &chkEXH, &chkmessages, &chkrecords, &chkSCR})
        m_change.insert(box->name, [this, box] { colour(*box); });

    m_mouseUp.insert(chkheatresults.name, [this] {
        if (chkheatresults.value != 1)
            return;
        MsgBox(QString::fromLatin1(meetresultsmsg::HeatResults), vb::Information,
               QString::fromLatin1(meetresultsmsg::HeatResultsTitle));
        select(OptOrderA, 1);
    });
    m_mouseUp.insert(chkUSMS.name, [this] {
        if (chkUSMS.value == 1)
            select(optnumbers, 1);
    });
    m_mouseUp.insert(ChkPoints.name, [this] {
        // Points need more room than three columns give: with three chosen, the report drops to
        // two. In a layout of more than one column the teams are also shown by initials; one
        // column leaves both choices as they are.
        if (ChkPoints.value == 1 && !optcolumn.isChosen(1)) {
            select(optteam, 1);
            select(optcolumn, 2);
        }
    });
    m_mouseUp.insert(chkSeedTimes.name, [this] {
        if (optcolumn.isChosen(3))
            setCheck(chkSeedTimes, 0);
    });
    m_mouseUp.insert(ChkOVC.name, [this] {
        if (ChkOVC.value == 1)
            MsgBox(QString::fromLatin1(meetresultsmsg::Ovc), vb::OKOnly, QString());
    });
    m_mouseUp.insert(ChkAPFormat.name, [this] { ChkAPFormat_MouseUp(); });
    m_mouseUp.insert(chkHTML.name, [this] {
        // HTML and AP are alternatives, so switching HTML on clears the AP box. Team scores become
        // available with HTML, and are cleared as well as disabled without it, so that no hidden
        // choice goes along to the run.
        if (chkHTML.value == 1) {
            chkteamscores.enabled = true;
            setCheck(ChkAPFormat, 0);
        } else {
            chkteamscores.enabled = false;
            setCheck(chkteamscores, 0);
        }
        if (opttype.isChosen(resultstype::RecordsBroken))
            setCheck(chkHTML, 0);
    });

    m_change.insert(txtstartnum.name, [this] { startText_Change(); });
    m_change.insert(txtendnum.name, [this] { endText_Change(); });
    m_change.insert(combohowmany.name, [this] {
        // Item N of this list stands for N places because "ALL" takes index 0, so index 24 means
        // 24 places. A choice of 30 in a dual meet comes back to 24.
        if (dualMeet() && combohowmany.index > 24)
            setListIndex(combohowmany, 24);
    });
    m_change.insert(ComboSequences.name, [this] { ComboSequences_Click(); });
}

QList<Control*> MeetResultsScreen::controls()
{
    return m_controls.values();
}

QList<Text*> MeetResultsScreen::texts()
{
    return m_texts.values();
}

QList<List*> MeetResultsScreen::lists()
{
    return m_lists.values();
}

// ---------------------------------------------------------------- setting controls

void MeetResultsScreen::select(Options& a, int index)
{
    // A number the group does not have, such as 0 or `opttype` 7, is ignored and the present
    // choice stays.
    if (a.has(index))
        choose(a.items, a[index]);
}

// Clears the button's value directly, without choosing another and without running a change rule.
// The group can be left with no choice at all, so callers that need one must select it afterwards.
void MeetResultsScreen::unselect(Options& a, int index)
{
    if (a.has(index))
        a[index].value = 0;
}

// Writes only to the setup values in memory; exitScreen is what hands them to savesetup.
void MeetResultsScreen::put(int position, const QString& text)
{
    storeResultsOption(element20(), position, text);
}

// Only a checked box is stored as "1"; the third state, value 2, is stored as "0" here. exitScreen
// stores its own boxes differently and keeps the 2.
void MeetResultsScreen::storeCheck(Control& c, int position)
{
    put(position, c.value == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    colour(c);
}

// Takes the full button name, such as "optcolumn(2)", and finds both its group and its number from
// the maps. An unknown name gives a null group and does nothing.
void MeetResultsScreen::chooseOption(const QString& name)
{
    if (Options* a = m_optionOf.value(name))
        select(*a, m_optionIndex.value(name));
}

void MeetResultsScreen::leaveBox(const QString& name)
{
    if (name == Text1.name)
        Text1_LostFocus();
}

// ---------------------------------------------------------------- the report type

void MeetResultsScreen::opttype_Click(int index)
{
    Frame1.visible = true;
    framesingleteam.visible = false;
    put(Type, index == resultstype::DqSummary ? QStringLiteral("10") : QString::number(index));
    if (index == resultstype::Complete || index == resultstype::DualMeet) {
        // Publication order is taken off for complete and dual meet results. Since unselect puts
        // nothing in its place, the order group has no choice until another button is selected.
        unselect(optnumbers, 5);
        chkHTML.enabled = true;
    } else {
        // The other report types have no HTML output, so the box is disabled and cleared. Clearing
        // it runs its change rule, which stores the "0" as well.
        meetState().ScoreOutputMode = 0;
        chkHTML.enabled = false;
        setCheck(chkHTML, 0);
    }
    Frame7.visible = index == resultstype::SingleDivision;
    const bool places = index == resultstype::Complete || index == resultstype::TeamSummary ||
                        index == resultstype::DualMeet || index == resultstype::SingleDivision;
    // The number of places applies to four report types, and each change to one of them starts
    // again from "ALL". The dual meet branch further down relies on running after this reset.
    lblhowmany.visible = places;
    combohowmany.visible = places;
    if (places)
        setListIndex(combohowmany, 0);
    if (index == resultstype::SingleCompetitor) {
        frmsingle.visible = true;
        Frame1.visible = false;
        if (m_hooks.focusText1)
            m_hooks.focusText1();
    }
    // A dual meet has a fixed layout: all times, one column, and no heat, age, gender or page
    // options. The column and time frames are disabled so that the user cannot undo it.
    if (index == resultstype::DualMeet) {
        framecolumn.enabled = false;
        Frame6.enabled = false;
        select(optinclude, 1);
        unselect(optnumbers, 5);
        // Clearing these boxes runs their change rules, so the stored choices become "0" too and
        // do not come back when another report type is selected.
        setCheck(chkheatresults, 0);
        setCheck(chkoneevent, 0);
        setCheck(chkages, 0);
        setCheck(chkgender, 0);
        select(optcolumn, 1);
        // The reset above has put the list on "ALL", index 0, which a dual meet does not allow, so
        // it moves to 24.
        if (combohowmany.index == 0 || combohowmany.index > 24)
            setListIndex(combohowmany, 24);
    } else {
        framecolumn.enabled = true;
        Frame6.enabled = true;
    }
    Frame9.visible = index == resultstype::DqSummary;
}

void MeetResultsScreen::opttype_MouseUp(int index)
{
    using namespace resultstype;
    if (index == SingleCompetitor || index == TeamSummary || index == DetailedTeamSummary || index == DualMeet ||
        index == RecordsBroken)
        setCheck(ChkAPFormat, 0);
    if (index == RecordsBroken)
        setCheck(chkHTML, 0);
    if (index == DualMeet)
        MsgBox(QString::fromLatin1(meetresultsmsg::DualMeet), vb::Information,
               QString::fromLatin1(meetresultsmsg::Reminder));
    // The two team summaries cannot follow a defined sequence, so the order returns to "Even and
    // Odd" after the message.
    if ((index == TeamSummary || index == DetailedTeamSummary) && optnumbers.isChosen(4)) {
        MsgBox(QString::fromLatin1(meetresultsmsg::NoSequenceForSummaries), vb::Information,
               QString::fromLatin1(meetresultsmsg::Reminder));
        select(optnumbers, 1);
    }
    if (index == SingleTeam) {
        framesingleteam.visible = true;
        framesingleteam.caption = QStringLiteral("Single Team Results");
        Frame1.visible = false;
        Label12.visible = false;
        Label11.visible = true;
    } else {
        // This branch shows the main frame again for every type but Single Team. The tests for
        // Single Competitor and Detailed Team Summary must therefore stay below it, or their
        // hiding of the frame would be undone.
        framesingleteam.visible = false;
        Frame1.visible = true;
    }
    if (index == SingleCompetitor) {
        frmsingle.visible = true;
        Frame1.visible = false;
        if (m_hooks.focusText1)
            m_hooks.focusText1();
    }
    // The detailed summary borrows the single team frame, since it too needs a team. The caption
    // and the two explaining labels tell the uses apart, so both branches have to set all three.
    if (index == DetailedTeamSummary) {
        framesingleteam.visible = true;
        framesingleteam.caption = QStringLiteral("Team Summary");
        Frame1.visible = false;
        Label12.visible = true;
        Label11.visible = false;
    }
}

void MeetResultsScreen::ChkAPFormat_MouseUp()
{
    using namespace resultstype;
    if (ChkAPFormat.value != 1) {
        chkteamscores.enabled = false;
        setCheck(chkteamscores, 0);
        return;
    }
    MsgBox(QString::fromLatin1(meetresultsmsg::ApFormat), vb::Information,
           QString::fromLatin1(meetresultsmsg::Reminder));
    setListIndex(combohowmany, 6);
    // Only meets with prelim-final events have a real choice here: they move to finals, and "Print
    // All Times" is disabled. Other meets are already on "Print All Times" and stay there.
    if (PrelimFinalEvents) {
        select(optinclude, 3);
        optinclude[1].enabled = false;
    }
    select(optcolumn, 1);
    setCheck(chkcapitalize, 0);
    setCheck(ChkCapTeams, 0);
    select(optteam, 2);
    // The AP format does not cover these five types, so they give way to Complete Meet Results.
    // Single Team, Single Division and DQ Summary are kept.
    const int t = opttype.chosen();
    if (t == SingleCompetitor || t == TeamSummary || t == DetailedTeamSummary || t == DualMeet ||
        t == RecordsBroken)
        select(opttype, Complete);
    setCheck(chkHTML, 0);
    chkteamscores.enabled = true;
}

// ---------------------------------------------------------------- range and order

void MeetResultsScreen::startText_Change()
{
    // Accepts 1 up to HighestEvent and stores the text in three characters, padded on the right:
    // "7" becomes "7  ". Anything else, an empty box included, is replaced by "1", and that change
    // runs this rule again to store it.
    const double v = Val(txtstartnum.text);
    if (v >= 1 && v <= HighestEvent)
        put(StartNumber, txtstartnum.text.trimmed().leftJustified(3, QLatin1Char(' '), true));
    else
        setText(txtstartnum, QStringLiteral("1"));
}

void MeetResultsScreen::endText_Change()
{
    // The end is refused when it lies above the highest event or when the start box holds no valid
    // start, so the start box must be filled first. With 40 as the highest event, "45" beeps,
    // empties the box and stores three blanks.
    if (Val(txtendnum.text) > HighestEvent || Val(txtstartnum.text) < 1) {
        if (m_hooks.beep)
            m_hooks.beep();
        setText(txtendnum, QString());
        // An emptied box that was empty already stores its blanks all the same.
        put(EndNumber, QStringLiteral("   "));
        return;
    }
    // The end number is padded on the left, unlike the start: "7" is stored as "  7". An empty box
    // has the value 0, passes the test above and is stored as blanks.
    put(EndNumber, (QStringLiteral("   ") + txtendnum.text.trimmed()).right(3));
}

void MeetResultsScreen::optnumbers_Click(int index)
{
    put(Numbers, QString::number(index));
    if (index == 4 && chkUSMS.value != 1) {
        txtstartnum.enabled = false;
        txtendnum.enabled = false;
        // Index 0 is the list's entry for no sequence and -1 means nothing chosen. Without a real
        // sequence the order falls back to button 1, whose own rule enables the range boxes again.
        if (ComboSequences.index <= 0) {
            MsgBox(QString::fromLatin1(meetresultsmsg::ChooseSequence), vb::OKOnly, QString());
            select(optnumbers, 1);
        }
    } else if (index == 5) {
        // A dual meet cannot use publication order and goes back to "Even and Odd". For other
        // reports the range boxes are disabled, because the start and end numbers are not to be
        // edited with this order.
        if (dualMeet()) {
            unselect(optnumbers, 5);
            select(optnumbers, 1);
        } else {
            txtstartnum.enabled = false;
            txtendnum.enabled = false;
        }
    } else {
        txtstartnum.enabled = true;
        txtendnum.enabled = true;
    }
}

void MeetResultsScreen::optnumbers_MouseUp(int index)
{
    // The USMS format permits only "Even and Odd". The local index is set to 1 as well, so the
    // publication message below does not appear for a choice that has just been refused.
    if (chkUSMS.value == 1) {
        select(optnumbers, 1);
        index = 1;
        MsgBox(QString::fromLatin1(meetresultsmsg::Usms), vb::Information,
               QString::fromLatin1(meetresultsmsg::Reminder));
    }
    if (index == 5)
        MsgBox(QString::fromLatin1(meetresultsmsg::Publication), vb::Information,
               QString::fromLatin1(meetresultsmsg::PublicationTitle));
}

void MeetResultsScreen::readSequence()
{
    qint16 count = 0;
    QVector<qint16> order;
    // Starts as missing, so a read that fails counts the same as a sequence that cannot be used.
    bool missing = true;
    resumeNext([&] { GetSequenceOrder(count, order, ActiveSequenceId, missing); });
    SequenceMissing = missing;
    SequenceEventCount = count;
    // Puts an unused entry in front so that the sequence is counted from 1: events 5 and 7 become
    // 0, 5, 7. Loops over it have to start at 1.
    SequenceOrder = QVector<qint16>(1) + order;
}

void MeetResultsScreen::ComboSequences_Click()
{
    // Going to the list's first entry means giving up the sequence, so "Defined Sequence" turns
    // back into "Even and Odd". Any other order is left alone.
    if (optnumbers.isChosen(4) && ComboSequences.index == 0) {
        select(optnumbers, 1);
        return;
    }
    if (ComboSequences.index <= 0)
        return;
    // The list already stands on a real sequence here, so the rule of button 4 does not ask for
    // one. A sequence that turns out to be missing puts both the list and the order back.
    select(optnumbers, 4);
    ActiveSequenceId = SequenceItemId(ComboSequences.text());
    readSequence();
    if (SequenceMissing) {
        setListIndex(ComboSequences, 0);
        select(optnumbers, 1);
    }
}

void MeetResultsScreen::LoadSequ()
{
    QStringList items;
    int selected = 0;
    // A failure inside ends the procedure; the list keeps what it held.
    if (!resumeNext([&] { FillSequenceCombo(items, selected); }))
        return;
    ComboSequences.items = items;
    // The index is set to -1 directly, without a rule, so that moving to entry 0 next is a real
    // change. If "Defined Sequence" was chosen, that step returns the order to "Even and Odd";
    // finding the active sequence below selects it again.
    ComboSequences.index = -1;
    setListIndex(ComboSequences, 0);
    ActiveSequenceId = toInt16(Val(setupValue(SetupActiveSequenceId).trimmed()));
    qint16 id = ActiveSequenceId;
    int position = ComboSequences.index;
    SelectSequence(id, ComboSequences.items, position);
    // Choosing the entry runs the list's change rule, which reads the sequence's order (and tells a
    // sequence without rounds, putting the list back on entry 0).
    SequenceMissing = false;
    setListIndex(ComboSequences, position);
    // A sequence that cannot be read also loses its id, so exitScreen stores 0 and the next
    // opening does not look for it.
    if (SequenceMissing) {
        ActiveSequenceId = 0;
        return;
    }
    if (ComboSequences.index > 0)
        ActiveSequenceId = SequenceItemId(ComboSequences.text());
}

void MeetResultsScreen::cmdsequence_Click()
{
    if (m_hooks.editSequences)
        m_hooks.editSequences();
    // The list is filled again after the editor closes, because sequences may have been added,
    // changed or removed there.
    LoadSequ();
}

// ---------------------------------------------------------------- the choosers

QStringList competitorItems(const QString& text, bool& byNumber)
{
    QStringList items;
    // Text that begins with a number above 0 is looked up as an athlete id: "123" finds athlete
    // 123 only. Other text matches any part of the last name regardless of case, so "son" finds
    // JOHNSON and SONG.
    const double number = Val(text);
    byNumber = number > 0;
    const QString base = QStringLiteral(
        "SELECT athletes.ID, athletes.LAST, athletes.FIRST, teams.NAMEE FROM athletes "
        "INNER JOIN teams ON athletes.CLUB = teams.TEAMID ");
    // The typed text is passed as a bound value, so a name with an apostrophe, such as O'NEIL,
    // does not break the statement. The inner join leaves out athletes whose CLUB matches no team.
    Recordset rs = byNumber ? meetDatabase().openRecordset(base + QStringLiteral("WHERE athletes.ID = ?"),
                                                           {static_cast<qint64>(number)})
                            : meetDatabase().openRecordset(
                                  base + QStringLiteral("WHERE instr(upper(ifnull(athletes.LAST, '')), ?) > 0 "
                                                        "ORDER BY athletes.LAST, athletes.ID"),
                                  {text.trimmed().toUpper()});
    const auto t = [&](int i) { return rs.field(i).isNull() ? QString() : rs.field(i).toString().trimmed().toUpper(); };
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = t(1) + QStringLiteral(", ") + t(2) + QLatin1Char(' ') + t(3);
        // Each item has a fixed layout that cmdprintt_Click cuts apart by position: the name
        // filled or cut to 40 characters, then the id in 10. Changing either width means changing
        // the reader too.
        items << name.leftJustified(40, QLatin1Char(' '), true) +
                     QString::number(rs.field(0).toLongLong()).leftJustified(10, QLatin1Char(' '), true);
    }
    return items;
}

void MeetResultsScreen::Text1_LostFocus()
{
    // The press on Cancel has set this flag before the box is left, so the search and its possible
    // message are skipped. The flag is used up here, and the next time the box is left it searches
    // as usual.
    if (SingleCancelPressed) {
        SingleCancelPressed = false;
        return;
    }
    // The box opens with its prompt text in it, and leaving it untouched must not start a search
    // for that text.
    if (Text1.text.contains(QLatin1String("Enter Name")))
        return;
    if (Val(Text1.text) <= 0 && Text1.text.isEmpty())
        return;
    QStringList items;
    bool byNumber = false;
    resumeNext([&] { items = competitorItems(Text1.text, byNumber); });
    if (items.isEmpty()) {
        // The kind of search decides the message: an unknown id or an unknown name. A failing
        // query also leaves the list empty and ends here.
        MsgBox(QString::fromLatin1(byNumber ? meetresultsmsg::NoSuchCode : meetresultsmsg::NoSuchName),
               vb::OKOnly, QString());
        return;
    }
    combonames.items = items;
    combonames.index = -1;
    combonames.visible = true;
    setListIndex(combonames, 0);
}

void MeetResultsScreen::cmdcancell_Press()
{
    // Has to run on the press, before the name box loses the focus; by the time of the click the
    // search would already have taken place.
    SingleCancelPressed = true;
}

void MeetResultsScreen::cmdcancell_Click()
{
    frmsingle.visible = false;
    Frame1.visible = true;
    select(opttype, resultstype::Complete);
}

void MeetResultsScreen::cmdcancel_Click()
{
    framesingleteam.visible = false;
    select(opttype, resultstype::Complete);
}

void MeetResultsScreen::cmdcancelDIV_Click()
{
    Frame7.visible = false;
    select(opttype, resultstype::Complete);
}

// ---------------------------------------------------------------- the hand-over

MeetResultsOptions MeetResultsScreen::options() const
{
    MeetResultsOptions o;
    // A group without a choice hands over 0. For `optcolumn` that is a stated value, "none".
    o.opttype = static_cast<qint16>(opttype.chosen());
    o.optinclude = static_cast<qint16>(optinclude.chosen());
    o.optcolumn = static_cast<qint16>(optcolumn.chosen());
    o.optnumbers = static_cast<qint16>(optnumbers.chosen());
    o.optteam = static_cast<qint16>(optteam.chosen());
    o.OptOrderA = static_cast<qint16>(OptOrderA.chosen());
    // Only a checked box counts as on; the third state, value 2, is handed over as false.
    const auto on = [](const Control& c) { return c.value == 1; };
    o.chkteamscores = on(chkteamscores);
    o.chkHTML = on(chkHTML);
    o.ChkAPFormat = on(ChkAPFormat);
    o.chkUSMS = on(chkUSMS);
    o.chkheatresults = on(chkheatresults);
    o.chkoneevent = on(chkoneevent);
    o.chkrecords = on(chkrecords);
    o.chkCuts = on(chkcuts);
    o.chkmessages = on(chkmessages);
    o.chkSeedTimes = on(chkSeedTimes);
    o.ChkPoints = on(ChkPoints);
    o.chkrelaynames = on(chkrelaynames);
    o.chkages = on(chkages);
    o.chkgender = on(chkgender);
    o.chkcapitalize = on(chkcapitalize);
    o.ChkCapTeams = on(ChkCapTeams);
    o.ChkLastFirst = on(ChkLastFirst);
    o.ChkOVC = on(ChkOVC);
    o.chkEXH = on(chkEXH);
    o.chkDQ = on(chkDQ);
    o.chkSCR = on(chkSCR);
    o.comboteam = comboteam.text();
    o.comboteamIndex = comboteam.index;
    // A list with nothing chosen, index -1, is handed over as 0, meaning "ALL" here and "No
    // Splits" below. The team index keeps its -1, which the run can tell from "ALL TEAMS".
    o.combohowmany = combohowmany.index < 0 ? 0 : combohowmany.index;
    o.combosplits = combosplits.index < 0 ? 0 : combosplits.index;
    o.combonames = combonames.text();
    o.comboDIV = comboDIV.text();
    o.ComboSequences = ComboSequences.text();
    o.txtstartnum = txtstartnum.text;
    o.txtendnum = txtendnum.text;
    o.comboteams = comboteams.text();
    o.ChkNumDQ = on(ChkNumDQ);
    o.ChkNewPageDQ = on(ChkNewPageDQ);
    return o;
}

void MeetResultsScreen::runBuilder()
{
    MeetResultsOptions o = options();
    MeetResultsContext c;
    c.progress = m_hooks.progress;
    // The run rewrites the range boxes: the screen shows them at once, with their change rules.
    c.repaint = [this, &o] {
        setText(txtstartnum, o.txtstartnum);
        setText(txtendnum, o.txtendnum);
        if (m_hooks.repaint)
            m_hooks.repaint();
    };
    c.scoringScreen = m_hooks.scoringScreen;
    // The run reads the setup file again on its way (the report paths), which would take back what
    // the screen stored in memory since the last save: the screen's own element is kept.
    const QString kept = element20();
    // The range texts are noted before the run because the repaint callback may already have put
    // new ones into the boxes; comparing later would then show no change.
    const QString start = txtstartnum.text;
    const QString end = txtendnum.text;
    printMeetResults(o, run, c);
    // Put back before the boxes are set, so that their change rules write into the kept element
    // and not into one about to be replaced.
    element20() = kept;
    setText(txtstartnum, o.txtstartnum);
    setText(txtendnum, o.txtendnum);
    // Where the repaint had already updated the boxes, their rules wrote into the element that has
    // just been put back. A changed range is therefore stored once more here, and an unchanged one
    // is left as it was.
    if (txtstartnum.text != start || txtendnum.text != end)
        storeResultsRange(element20(), txtstartnum.text.trimmed(), txtendnum.text.trimmed());
}

void MeetResultsScreen::cmdprint_Click()
{
    runBuilder();
}

void MeetResultsScreen::cmdprintt_Click()
{
    SingleAthleteId = 0;
    // Characters 41 to 50 of the item hold the athlete id. With nothing chosen the text is empty,
    // the id comes out as 0 and no report is run.
    SingleAthleteId = static_cast<qint32>(Val(combonames.text().mid(40, 10).trimmed()));
    if (SingleAthleteId > 0)
        runBuilder();
}

// ---------------------------------------------------------------- opening and exit

void MeetResultsScreen::Form_Load()
{
    // Held in an optional so that it can be ended partway through loading with reset(); if
    // something throws before that, its destructor ends it.
    std::optional<BusyPointer> busy(std::in_place);
    MeetState& meet = meetState();
    renewReportDatabase();
    run.ReportTable = QStringLiteral("hstable");
    // Needed before restoreStored: the range rules compare with HighestEvent, and a stored start
    // would otherwise be judged against an old number.
    resumeNext([&] { GetLastEvent(HighestEvent); });
    Label18.caption = QString::fromLatin1(meetresultsmsg::HighestEvent).arg(HighestEvent);
    // The masters groups and the event count the run relies on.
    resumeNext([&] { meetResultsOpeningValues(run); });
    chkages.caption = meet.MeetTypeCode == 2 ? QStringLiteral("Grade") : QStringLiteral("Age");
    // Either of the two characters being "1" is enough to enable the frame.
    Frame10.enabled = option(OptionField{SetupScoringOptions, 19, 1}) == QLatin1String("1") ||
                      option(OptionField{SetupScoringOptions, 20, 1}) == QLatin1String("1");
    // The records box was given its 1 directly while the controls were built, so its rule has not
    // run yet; this gives it the matching colour.
    runChange(chkrecords.name);
    ResultsEventLineCount = run.EventCount;
    PrelimFinalEvents = hasPrelimFinalEvents();
    optinclude[2].enabled = PrelimFinalEvents;
    optinclude[3].enabled = PrelimFinalEvents;
    if (!PrelimFinalEvents)
        select(optinclude, 1);
    // "ALL" comes first so that an item's index equals the number it shows, up to 99. The list
    // must be filled before restoreStored chooses entry 0.
    QStringList places{QStringLiteral("ALL")};
    for (int n = 1; n <= 99; ++n)
        places << QString::number(n);
    combohowmany.items = places;

    restoreStored();
    busy.reset();

    // Steps 23-26: a failing step is skipped.
    resumeNext([&] {
        // The lines are read into locals and copied over only at the end, so a failed read leaves
        // the count from the opening values in place.
        QStringList lines;
        qint16 count = 0;
        LoadEventLines(lines, count, 0);
        ResultsEventLines = lines;
        ResultsEventLineCount = count;
    });
    resumeNext([&] {
        combosplits.items = {QStringLiteral("No Splits"), QStringLiteral("Subtracted Splits"),
                             QStringLiteral("Cumulative Splits"), QStringLiteral("BOTH Splits")};
        combosplits.index = -1;
        const int splits = ResultsOptionsReader(element20()).digit(Splits);
        // A stored digit outside 0 to 3 leaves the list without a choice, which options() reports
        // as "No Splits".
        setListIndex(combosplits, splits >= 0 && splits <= 3 ? splits : -1);
    });
    resumeNext([&] {
        // The single item "0" stands in until divisions are found. When there are none, the Single
        // Division button is disabled and the list has no choice.
        comboDIV.items = {QStringLiteral("0")};
        comboDIV.index = -1;
        QStringList divisions;
        Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT DISTINCT NUM FROM divisions"));
        for (; !rs.eof(); rs.moveNext())
            divisions << QString::number(rs.field(0).toInt());
        opttype[resultstype::SingleDivision].enabled = !divisions.isEmpty();
        if (!divisions.isEmpty()) {
            comboDIV.items = divisions;
            setListIndex(comboDIV, 0);
        }
    });
    // Comes after restoreStored, because choosing the active sequence also selects "Defined
    // Sequence" and must have the last word over the restored order.
    LoadSequ();
}

void MeetResultsScreen::restoreStored()
{
    MeetState& meet = meetState();
    QString& s = element20();
    // Brings the element to its full length so that every position can be read. Missing characters
    // become "1", so in a short or empty element those boxes read as checked and those options as
    // their first button.
    s = s.leftJustified(Length, QLatin1Char('1')).left(Length);
    ResultsOptionsReader r(s);
    // 13: the stored type's change rule runs, then the screen opens on Complete Meet Results.
    r.step([&] { select(opttype, r.option(Type, {1, 2, 3, 4, 5, 6, 8, 9})); });
    select(opttype, resultstype::Complete);
    lblhowmany.visible = true;
    combohowmany.visible = true;
    setListIndex(combohowmany, 0);
    r.step([&] {
        select(optcolumn, r.option(Columns, {1, 2, 3}));
        select(optnumbers, r.option(Numbers, {1, 2, 3, 4, 5}));
        select(optinclude, r.option(Include, {1, 2, 3}));
    });
    // The stored choice may come from a meet that had prelims. Without prelim-final events it is
    // overridden to "Print All Times", and since a selection made by code is not stored, the old
    // choice remains in the element.
    if (!hasPrelimFinalEvents()) {
        select(optinclude, 1);
        optinclude[2].enabled = false;
        optinclude[3].enabled = false;
    } else {
        optinclude[2].enabled = true;
        optinclude[3].enabled = true;
    }
    r.step([&] {
        // Each restored box goes through its change rule, so limits such as the refusal of heat
        // results in a masters meet apply to stored values as well.
        const auto restore = [&](Control& c, int position) { setCheck(c, static_cast<int>(r.check(position))); };
        restore(chkcapitalize, Capitalize);
        restore(ChkCapTeams, CapTeams);
        restore(chkages, Ages);
        restore(chkoneevent, OneEvent);
        restore(chkgender, Gender);
        restore(chkUSMS, Usms);
        restore(chkrelaynames, RelayNames);
        restore(chkteamscores, TeamScores);
        // The range as stored; the start box's own rule stores it back or puts "1" in its place.
        const QString start = r.text(StartNumber, 3);
        const QString end = r.text(EndNumber, 3);
        // The start goes in first because the end box's rule also tests the start and would empty
        // the end box if the start were still blank.
        setText(txtstartnum, start);
        setText(txtendnum, end);
        restore(chkheatresults, HeatResults);
        restore(chkEXH, Exhibition);
        restore(chkDQ, Dq);
        restore(chkSCR, Scratches);
        restore(chkSeedTimes, SeedTimes);
        restore(chkrecords, Records);
        restore(chkcuts, Cuts);
        restore(chkmessages, Messages);
        restore(ChkLastFirst, LastFirst);
        restore(ChkPoints, Points);
    });
    // Any stored digit other than 1 selects the team name.
    r.step([&] { select(optteam, r.digit(Team) == 1 ? 1 : 2); });
    // The USMS format belongs to masters meets and results by heat to the others, so one box is
    // enabled and the other cleared, whatever was stored.
    if (meet.MastersMeet != 0) {
        chkUSMS.enabled = true;
        chkheatresults.enabled = false;
        setCheck(chkheatresults, 0);
    } else {
        chkUSMS.enabled = false;
        setCheck(chkUSMS, 0);
        chkheatresults.visible = true;
        chkheatresults.enabled = true;
    }
    // Restoring the other controls can change the order buttons again, so the state of the range
    // boxes is settled here from the order finally chosen.
    const bool ordered = optnumbers.isChosen(4) || optnumbers.isChosen(5);
    txtstartnum.enabled = !ordered;
    txtendnum.enabled = !ordered;
    framesingleteam.visible = false;
    r.step([&] {
        QStringList items;
        // A failed read is turned into the reader's own failure, so neither list is filled with
        // only part of its setup.
        if (!resumeNext([&] { items = specialReportTeamItems(); }))
            throw ResultsOptionsFailed{};
        comboteam.items = items;
        comboteams.items = items;
        comboteam.index = -1;
        comboteams.index = -1;
        // The first entry is "ALL TEAMS"; a list with no more than that has no team to offer and
        // stays without a choice.
        if (items.size() > 1) {
            setListIndex(comboteam, 0);
            setListIndex(comboteams, 0);
        }
    });
}

void MeetResultsScreen::exitScreen()
{
    MeetState& meet = meetState();
    meet.ScoreDivision = 0;
    // Keeps all three states: 2 stays 2, 1 stays 1 and everything else becomes 0.
    const auto state = [](const Control& c) { return static_cast<StoredCheck>(c.value == 2 ? 2 : c.value == 1); };
    // Gathers the choices that no change rule has stored so far. The AP, OVC and scoring order
    // choices are not among them and so do not last beyond the screen.
    MeetResultsStoredChoices c;
    c.combosplits = combosplits.index;
    c.chkDQ = state(chkDQ);
    c.chkSCR = state(chkSCR);
    c.chkSeedTimes = state(chkSeedTimes);
    c.chkrecords = state(chkrecords);
    c.chkCuts = state(chkcuts);
    c.chkmessages = state(chkmessages);
    c.chkEXH = state(chkEXH);
    c.ChkLastFirst = state(ChkLastFirst);
    c.ChkPoints = state(ChkPoints);
    c.optteam = optteam.isChosen(2) ? 2 : 1;
    storeResultsOptionsAtExit(element20(), c);
    setupValue(SetupResultsSequence) = ComboSequences.text();
    // LoadSequ reads this id at the next opening to find the sequence again; 0 stands for none.
    setupValue(SetupActiveSequenceId) = QString::number(ActiveSequenceId);
    // Must stay last: the values set above are only in memory until this call.
    savesetup(meet.SetupValues);
}

void MeetResultsScreen::helpKey()
{
    MsgBox(QString::fromLatin1(meetresultsmsg::Help), vb::Information, QString::fromLatin1(meetresultsmsg::HelpTitle));
}
