/*
 * Turns the fixed-width option text in the setup array into the values of a scoring screen,
 * applies the rules between the choices, and starts a scoring run or clears points for a range of
 * events. The caller owns the ScoringScreenValues and passes it to each step, while the option
 * text, event range and sequence order stay in the screen object between calls. load comes first;
 * the Released and cancel methods then correct choices that exclude each other, and setoptions
 * writes the result back to the setup. CmdScore_Click checks the data and the choices before
 * handing a copy of them to the installed run. automaticScoringRun takes the same path without
 * storing its choices.
 */
#include "scoring/scoringscreen.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <cmath>

namespace m = scorescreenmsg;

namespace
{
// Reads one character per byte, so the texts passed here must stay within Latin-1. An é saved as
// UTF-8 would show as two characters.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Returns the button pressed, so a question can be compared with vb::Yes directly. A null title
// gives an empty title, while leaving it out gives the Reminder title.
int say(const char* text, int style = vb::OKOnly, const char* title = m::Reminder)
{
    return MsgBox(S(text), style, title ? S(title) : QString());
}

// The numeric value of one position (from 1) of the option text; a blank or a letter reads 0.
int positionValue(const QString& options, int position)
{
    // Positions count from 1 and QString from 0, so position 17 is index 16. A position past the
    // end gives an empty string, which also reads 0.
    return int(Val(options.mid(position - 1, 1)));
}

QString digit(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A reference into the setup array: assigning to it changes the setup in memory at once, but the
// change is stored only when saveSetupArray runs.
QString& element18()
{
    return setupValue(SetupScoringOptions);
}

void saveSetupArray()
{
    savesetup(meetState().SetupValues);
}

// A limit box: a blank (or a box without digits) means no limit, a typed 0 stays 0.
void noLimitWhenBlank(QString& box)
{
    // Val gives 0 both for an empty box and for a typed 0, so the digit itself has to be looked
    // for. An empty box or "abc" becomes 999, "0" stays, and "4" is not touched.
    if (Val(box) == 0 && !box.contains(QLatin1Char('0')))
        box = QStringLiteral("999");
}

QString lastThree(const QString& box)
{
    // Right-aligns the limit in its three-character field: "7" becomes two blanks and 7, and 999
    // fills the field.
    return (QStringLiteral("   ") + box.trimmed()).right(3);
}

bool masters()
{
    return meetState().MastersMeet != 0;
}

// An event number typed into a range box: its value, or -1 when it is no 16-bit event number.
int eventNumber(const QString& box)
{
    // The upper bound is tested on the double, before the conversion, so a huge number cannot
    // overflow the int. A blank box gives 0 and a negative number passes through, so callers must
    // also refuse values below 1. 40000 gives -1.
    const double v = Val(box);
    if (v > 32767)
        return -1;
    return int(std::lround(v));
}

ImprovementScoresRun& improvementRun()
{
    // Empty until installImprovementScores is called; CmdScore_Click tests for that before calling
    // it.
    static ImprovementScoresRun run;
    return run;
}

ScoringRunStart& runStart()
{
    // Starts out as SCORETHEM, so scoring works with nothing installed. CmdScore_Click calls it
    // without a test, so whatever is installed must be callable.
    static ScoringRunStart run = &SCORETHEM;
    return run;
}
} // namespace

ScoringRunStart installScoringRun(ScoringRunStart run)
{
    // After the swap the parameter holds the previous run, which is returned so that the caller
    // can put it back later.
    std::swap(run, runStart());
    return run;
}

QString ScoringScreenValues::sequenceText() const
{
    // An index of -1 or one past the list gives an empty text instead of an out-of-range access.
    return ComboSequences >= 0 && ComboSequences < sequenceItems.size() ? sequenceItems.at(ComboSequences)
                                                                         : QString();
}

ImprovementScoresRun installImprovementScores(ImprovementScoresRun run)
{
    std::swap(run, improvementRun());
    return run;
}

// ---- load and store

void ScoringScreen::load(ScoringScreenValues& v, bool instructions)
{
    // The order matters: stored options are read first, then the masters limits override them,
    // then a print mode replaces the event range, and last the sequence choice is reset. A step
    // moved up could be undone by a later one.
    MeetState& ms = meetState();
    m.RunTableName = QStringLiteral("hstable");
    if (ms.ScoreFromResultsEvent > 0)
        v.txtendnum = QString::number(ms.ScoreFromResultsEvent);
    resumeNext([] { GetCutType(); });
    v.txtstartnum = QStringLiteral("1");
    if (ms.ScoreOutputMode == 1)
        m.PrintDestination = ms.ScoreHtmlPath;
    if (instructions && (ms.ScoreOutputMode == 1 || ms.ScoreOutputMode == 2))
        say(m::Instructions, vb::Information, m::InstructionsTitle);
    // Group editing stays enabled for a masters meet, or when the edit mode setting is 1.
    if (!masters() && setupValue(SetupScoreEditMode).trimmed() != QLatin1String("1"))
        v.cmdeditgrouphpEnabled = false;
    m.EventLines.clear();
    m.EventLineCount = 0;
    resumeNext([this] { LoadEventLines(m.EventLines, m.EventLineCount, 0); });
    v.combotop = 0;
    v.comboTopIndiv = 0;
    v.framerestrict = false;
    v.framesequence = false;
    // The text is brought to its full width before it is copied, so that the fixed positions read
    // below exist even when the stored text is shorter.
    element18() = fixWidth(element18(), ScoringOption::Width);
    m.OptionsText = element18();
    const QString& o = m.OptionsText;
    const auto at = [&o](int position) { return positionValue(o, position); };

    // From here a failing step is passed over (logged) and the load goes on.
    resumeNext([&] {
        for (int i = 0; i < 4; ++i)
            v.chkscoretype[size_t(i)] = at(i + 1) == 1;
    });
    // Position 17 accepts 1 or 2; a blank reads 0 and so falls back to 1. Position 18 below
    // follows the same rule.
    resumeNext([&] { v.optscore = at(17) == 1 || at(17) == 2 ? at(17) : 1; });
    resumeNext([&] { v.optscorelanes = at(18) == 1 || at(18) == 2 ? at(18) : 1; });
    resumeNext([&] {
        if (at(5) >= 0 && at(5) <= 2)
            v.optIndivTeam = at(5);
    });
    resumeNext([&] {
        if (at(16) >= 0 && at(16) <= 2)
            v.optages = at(16);
    });
    resumeNext([&] { v.chkfirstonly = at(15) == 1; });
    // These defaults go in before positions 6 to 8 are read, so a blank or out-of-range character
    // there leaves the choice at 1.
    resumeNext([&] {
        v.optrestricted = 1;
        v.optmultdiv = 1;
        v.optsequence = 1;
    });
    resumeNext([&] {
        if (at(6) >= 1 && at(6) <= 3)
            v.optrestricted = at(6);
        // Setting the value does not move the frame with it, so the click handler is called to
        // keep the two in step.
        restrictedClicked(v, v.optrestricted);
    });
    resumeNext([&] {
        if (at(7) == 1 || at(7) == 2)
            v.optmultdiv = at(7);
        v.frmmultiplediv = v.optmultdiv == 2;
    });
    resumeNext([&] {
        if (at(8) == 1 || at(8) == 2)
            v.optsequence = at(8);
        sequenceClicked(v, v.optsequence);
    });
    resumeNext([&] {
        if (v.optrestricted == 2)
            v.framerestrict = true;
    });
    // Index 8 with length 3 covers positions 9 to 11, the individual limit, and index 11 covers
    // positions 12 to 14, the relay limit. The padding is trimmed, so two blanks and 7 show as
    // "7".
    resumeNext([&] {
        if (Val(o.mid(8, 3)) > 0)
            v.txtindiv = o.mid(8, 3).trimmed();
        if (Val(o.mid(11, 3)) > 0)
            v.txtrelay = o.mid(11, 3).trimmed();
    });
    resumeNext([&] {
        v.ChkHeat1 = at(19) == 1;
        v.chkLastHeat = at(20) == 1;
    });
    // The minimum team size takes positions 21 to 25. It is kept in the run state and not in the
    // screen values, so the label has to be rebuilt from there.
    resumeNext([&] {
        m.run.QualityMinTeamSize = qint16(Val(o.mid(20, 5).trimmed()));
        QualityLabel(v);
    });
    resumeNext([&] {
        v.ChkCapitalizeTeam = at(26) == 1;
        v.ChkFina = at(27) == 1;
    });
    // A masters meet has no pentathlon, single heat, restricted, multiple division or age group
    // choice here. Both the values and their controls are reset, because the stored text may still
    // hold choices made before the meet became a masters meet.
    if (masters()) {
        v.chkscoretype[3] = false;
        v.pentathlonEnabled = false;
        v.ChkHeat1 = v.chkLastHeat = false;
        v.heatEnabled = false;
        v.optrestricted = 1;
        restrictedClicked(v, 1);
        v.optrestricted2Enabled = false;
        v.optmultdiv = 1;
        v.frmmultiplediv = false; // the frame follows the selection
        v.optmultdiv2Enabled = false;
        v.Frame8Enabled = false;
        v.optages = 0;
        v.optages2Enabled = false;
    }
    // In these two modes the event range comes from the meet state and replaces the range set at
    // the top of load.
    if (ms.ScoreOutputMode == 1 || ms.ScoreOutputMode == 2) {
        v.chkhtml = false;
        v.txtstartnum = QString::number(ms.ScoreFirstEvent);
        v.txtendnum = QString::number(ms.ScoreLastEvent);
    }
    // A copy nobody sees returns to numeric order below anyway: its sequence is not loaded (that
    // could ask about a missing sequence before every printed event).
    if (instructions)
        resumeNext([&] { LoadSequ(v); });
    // Whatever position 8 or LoadSequ selected, the screen opens in numeric order with the range
    // boxes shown and the first list item selected.
    v.optsequence = 1;
    sequenceClicked(v, 1);
    if (!v.sequenceItems.isEmpty())
        v.ComboSequences = 0;
    v.framesequenceEnabled = false;
    v.Frame3Enabled = false;
}

void ScoringScreen::QualityLabel(ScoringScreenValues& v) const
{
    v.Label7 = S(m::QualityLabel) + QString::number(m.run.QualityMinTeamSize);
}

// Rebuilds the whole option text from the screen and stores it. Each field must be written at the
// position where load reads it, so a change to the layout has to be made in both methods.
void ScoringScreen::setoptions(ScoringScreenValues& v)
{
    // Position 28 has no counterpart in the screen values, so it is carried over from the stored
    // text; without this each save would blank it. Anything other than 1 or 0 becomes 0.
    QString keep = fixWidth(element18(), ScoringOption::Width).mid(27, 1);
    if (keep != QLatin1String("1") && keep != QLatin1String("0"))
        keep = QStringLiteral("0");
    QString t(ScoringOption::Width, QLatin1Char(' '));
    // Replaces as many characters as the text has, so the total width holds only while each text
    // exactly fills its field. A longer text would overwrite the next field.
    const auto put = [&t](int position, const QString& text) { t.replace(position - 1, text.size(), text); };
    for (int i = 0; i < 4; ++i)
        put(i + 1, digit(v.chkscoretype[size_t(i)]));
    put(5, v.optIndivTeam == 1 ? QStringLiteral("1") : v.optIndivTeam == 2 ? QStringLiteral("2") : QStringLiteral("0"));
    put(6, QString::number(v.optrestricted == 2 || v.optrestricted == 3 ? v.optrestricted : 1));
    put(7, v.optmultdiv == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    put(8, v.optsequence == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    // This changes the screen box as well as the stored text: after a save, an empty limit box
    // shows 999.
    noLimitWhenBlank(v.txtindiv);
    noLimitWhenBlank(v.txtrelay);
    put(9, lastThree(v.txtindiv));
    put(12, lastThree(v.txtrelay));
    put(15, digit(v.chkfirstonly));
    put(16, v.optages == 1 ? QStringLiteral("1") : v.optages == 2 ? QStringLiteral("2") : QStringLiteral("0"));
    // With neither choice made the position stays blank, which load reads as 0 and turns into 1.
    // Position 17 below works the same way.
    if (v.optscorelanes == 1 || v.optscorelanes == 2)
        put(18, QString::number(v.optscorelanes));
    if (v.optscore == 1 || v.optscore == 2)
        put(17, QString::number(v.optscore));
    put(19, digit(v.ChkHeat1));
    put(20, digit(v.chkLastHeat));
    // Left-aligned and padded to five characters, so 12 is stored as 12 and three blanks. Padding
    // before the final cut keeps position 26 in place.
    put(21, (QString::number(m.run.QualityMinTeamSize).trimmed().left(5) + QStringLiteral("     ")).left(5));
    put(26, digit(v.ChkCapitalizeTeam));
    put(27, digit(v.ChkFina));
    put(28, keep);
    m.OptionsText = t;
    element18() = t;
    // The sequence is stored by its list text in a setup element of its own, so it must be set
    // before the array is saved.
    setupValue(SetupScoringSequence) = v.sequenceText();
    saveSetupArray();
}

// Fills the list, selects the stored sequence and loads its event order into the run state. Index
// 0 counts as no sequence: no order is loaded for it, and a failed load falls back to it.
void ScoringScreen::LoadSequ(ScoringScreenValues& v)
{
    int selected = 0;
    FillSequenceCombo(v.sequenceItems, selected);
    ScoringState& r = m.run;
    r.ActiveSequenceId = qint16(Val(setupValue(SetupActiveSequenceId).trimmed()));
    SelectSequence(r.ActiveSequenceId, v.sequenceItems, selected);
    v.ComboSequences = selected;
    if (selected > 0) {
        // The id is taken again from the selected item, so that the order loaded next belongs to
        // the sequence the list shows.
        r.ActiveSequenceId = SequenceItemId(v.sequenceItems.at(selected));
        bool failed = false;
        GetSequenceOrder(r.SequenceEventCount, r.SequenceOrder, r.ActiveSequenceId, failed);
        m.SequenceFailed = failed;
        if (failed) {
            v.ComboSequences = 0;
            r.ActiveSequenceId = 0;
        }
    }
}

// ---- rules

bool ScoringScreen::cutRefusesRestriction() const
{
    const int scoring = int(Val(meetState().CutType.mid(4, 1)));
    return scoring > 1 && scoring != 4;
}

// Looks for one event marked YES, ignoring case and surrounding blanks. If the query fails, the
// error is passed over and the answer is false, so the callers go on as if there were no such
// event.
bool ScoringScreen::anyMultiAgeEvent() const
{
    bool any = false;
    resumeNext([&any] {
        any = !meetDatabase()
                   .scalar(QStringLiteral("SELECT 1 FROM events WHERE upper(trim(multiage)) = ? LIMIT 1"),
                           {QStringLiteral("YES")})
                   .isNull();
    });
    return any;
}

// Forces the choices a pentathlon needs and drops divisions, restrictions, single heats and the
// sequence. The pentathlon box itself stays ticked, so the Released methods that test it apply the
// rule again, message included, after later changes. cmdcanceldiv also saves the setup.
void ScoringScreen::pentathlonRule(ScoringScreenValues& v)
{
    say(m::Pentathlon, vb::Information);
    v.chkscoretype[0] = false;
    v.chkscoretype[1] = true;
    v.chkscoretype[2] = true;
    v.optIndivTeam = 1;
    v.optmultdiv = 1;
    v.ChkHeat1 = false;
    v.chkLastHeat = false;
    cmdcanceldiv(v);
    cmdcancel(v);
    cmdcancelsequ(v);
    v.optages = meetState().MeetTypeCode == 1 ? 1 : 0;
}

void ScoringScreen::scoreTypeReleased(ScoringScreenValues& v)
{
    if (v.chkscoretype[3])
        pentathlonRule(v);
}

void ScoringScreen::indivTeamReleased(ScoringScreenValues& v)
{
    if (v.chkscoretype[3])
        pentathlonRule(v);
    if (masters() && (v.optIndivTeam == 1 || v.optIndivTeam == 2))
        v.optages = 0;
}

// Tells the caller which window to open next. AgeGroups is returned only when choice 2 survives
// the pentathlon rule, the masters rule and the check for multi-age events.
ScoringScreenOpens ScoringScreen::agesReleased(ScoringScreenValues& v)
{
    if (v.chkscoretype[3])
        pentathlonRule(v);
    // This comes after the pentathlon rule because that rule can set the ages to 1, which a
    // masters meet does not allow.
    if (masters())
        v.optages = 0;
    if (v.optages != 2)
        return ScoringScreenOpens::Nothing;
    if (anyMultiAgeEvent()) {
        say(m::MultiAgeAges);
        v.optages = 1;
        return ScoringScreenOpens::Nothing;
    }
    return ScoringScreenOpens::AgeGroups;
}

void ScoringScreen::restrictedClicked(ScoringScreenValues& v, int index) const
{
    v.framerestrict = index == 2 || index == 3;
}

void ScoringScreen::restrictedReleased(ScoringScreenValues& v)
{
    if (v.optrestricted != 2 && v.optrestricted != 3)
        return;
    // The refusal also has to close the frame, since selecting choice 2 or 3 opens it in
    // restrictedClicked.
    if (cutRefusesRestriction()) {
        say(m::NotCompatible, vb::Critical);
        v.optrestricted = 1;
        restrictedClicked(v, 1);
        return;
    }
    say(m::TwoRestrictions, vb::Information);
}

// Also clears the first-only choice, which goes with the restriction. This changes the screen
// values alone; setoptions stores them.
void ScoringScreen::cmdcancel(ScoringScreenValues& v) const
{
    v.framerestrict = false;
    v.optrestricted = 1;
    v.chkfirstonly = false;
}

void ScoringScreen::firstOnlyReleased(const ScoringScreenValues& v) const
{
    if (v.chkfirstonly)
        say(m::FirstOnly, vb::Question, m::NoteTitle);
}

void ScoringScreen::multDivReleased(ScoringScreenValues& v)
{
    if (v.optmultdiv == 2) {
        say(m::MultipleDivisions, vb::Information);
        // A refused choice returns before setoptions, so the stored option text is left as it was.
        if (cutRefusesRestriction()) {
            say(m::NotCompatible, vb::Critical);
            v.optmultdiv = 1;
            return;
        }
    }
    setoptions(v);
    // Divisions cannot be combined with type 1. The save just above may have stored division
    // choice 2, and cmdcanceldiv stores 1 over it. typeReleased keeps the same rule from the other
    // side.
    if (v.opttype == 1) {
        say(m::NoSeedDivisions, vb::Critical);
        cmdcanceldiv(v);
        return;
    }
    if (v.optmultdiv == 2) {
        v.frmmultiplediv = true;
        // Divisions and the pentathlon exclude each other, so the box is cleared as well as
        // disabled. The pentathlon test at the end can therefore succeed only after the other
        // branch.
        v.chkscoretype[3] = false;
        v.pentathlonEnabled = false;
    } else {
        v.frmmultiplediv = false;
        v.cmdedithpEnabled = true;
        v.optmultdiv = 1;
        // A masters meet keeps its pentathlon box disabled.
        v.pentathlonEnabled = !masters();
    }
    if (v.chkscoretype[3])
        pentathlonRule(v);
}

ScoringScreenOpens ScoringScreen::cmdsetgroups(ScoringScreenValues& v)
{
    setoptions(v);
    v.optmultdiv = 2;
    // Saving again after the choice is set to 2 puts that choice into the stored text before the
    // divisions window is opened.
    setoptions(v);
    say(m::SetGroups, vb::Information);
    return ScoringScreenOpens::Divisions;
}

// Unlike cmdcancel this also changes the setup, and it writes just the division option. Other
// choices made on the screen since the last setoptions are not stored by it.
void ScoringScreen::cmdcanceldiv(ScoringScreenValues& v)
{
    v.frmmultiplediv = false;
    v.optmultdiv = 1;
    element18() = fixWidth(element18(), ScoringOption::Width);
    setOption(ScoringOption::MultipleDivisions, QStringLiteral("1"));
    saveSetupArray();
}

// The first heat can be scored alone only without divisions and without the last heat. Refusal
// comes before any other choice is changed, and lastHeatReleased mirrors the method.
void ScoringScreen::heat1Released(ScoringScreenValues& v)
{
    if (v.ChkHeat1) {
        const QString& cut = meetState().CutType;
        // Stricter than cutRefusesRestriction: a value above 1 in the fourth or the fifth
        // character refuses, so a 4 in the fifth, which restricted scoring allows, is refused
        // here.
        if (Val(cut.mid(3, 1)) > 1 || Val(cut.mid(4, 1)) > 1) {
            say(m::NotCompatible, vb::Critical);
            v.ChkHeat1 = false;
            return;
        }
        if (anyMultiAgeEvent())
            say(m::SingleHeatMultiAge, vb::Exclamation);
        say(m::FirstHeat, vb::Information);
        cmdcanceldiv(v);
        v.chkLastHeat = false;
    }
    if (v.chkscoretype[3])
        v.ChkHeat1 = false;
}

void ScoringScreen::lastHeatReleased(ScoringScreenValues& v)
{
    if (v.chkLastHeat) {
        const QString& cut = meetState().CutType;
        if (Val(cut.mid(3, 1)) > 1 || Val(cut.mid(4, 1)) > 1) {
            say(m::NotCompatible, vb::Critical);
            v.chkLastHeat = false;
            return;
        }
        if (anyMultiAgeEvent())
            say(m::SingleHeatMultiAge, vb::Exclamation);
        say(m::LastHeat, vb::Information);
        cmdcanceldiv(v);
        v.ChkHeat1 = false;
    }
    if (v.chkscoretype[3])
        v.chkLastHeat = false;
}

// Ticking one of the two boxes clears the other, but clearing a box does not tick its partner, so
// both may be off and no event is then left out by them.
void ScoringScreen::oddOnlyReleased(ScoringScreenValues& v) const
{
    if (v.ChkOddOnly)
        v.ChkEvenOnly = false;
}

void ScoringScreen::evenOnlyReleased(ScoringScreenValues& v) const
{
    if (v.ChkEvenOnly)
        v.ChkOddOnly = false;
}

// High point, quality points and improvement scores exclude each other. Each of the three handlers
// clears the other two, so a further choice of this kind would have to be added to all of them.
void ScoringScreen::highPointReleased(ScoringScreenValues& v) const
{
    if (!v.ChkHighPoint)
        return;
    v.ChkQualityPoints = false;
    v.ChkImprovementScore = false;
    say(m::HighPoint, vb::Information);
    v.optIndivTeam = 1;
}

void ScoringScreen::qualityReleased(ScoringScreenValues& v)
{
    if (!v.ChkQualityPoints)
        return;
    v.ChkImprovementScore = false;
    v.ChkHighPoint = false;
    notifier().qualityScores(m.run.QualityDivisor, m.run.QualityMinTeamSize);
    QualityLabel(v);
    // Built after the notifier call, so the label shows the team size held once that call has
    // returned.
    v.Label7 = S(m::QualityChosen) + QString::number(m.run.QualityMinTeamSize);
}

void ScoringScreen::improvementReleased(ScoringScreenValues& v) const
{
    if (!v.ChkImprovementScore)
        return;
    v.ChkHighPoint = false;
    v.ChkQualityPoints = false;
}

// The choice is saved whether the box was ticked or cleared; the points are loaded only when it is
// ticked.
void ScoringScreen::finaReleased(ScoringScreenValues& v)
{
    setoptions(v);
    if (v.ChkFina)
        notifier().loadFinaPoints();
}

void ScoringScreen::typeReleased(ScoringScreenValues& v)
{
    if (v.opttype != 1)
        return;
    say(m::SeedScores, vb::Information);
    cmdcanceldiv(v);
}

// In output modes 1 and 2 the mode decides and the box springs back to it; in other modes the
// user's choice stands.
void ScoringScreen::htmlReleased(ScoringScreenValues& v) const
{
    if (meetState().ScoreOutputMode == 1)
        v.chkhtml = true;
    else if (meetState().ScoreOutputMode == 2)
        v.chkhtml = false;
}

// Index 1 is numeric order, which needs the range boxes; another index shows the sequence frame in
// their place.
void ScoringScreen::sequenceClicked(ScoringScreenValues& v, int index) const
{
    v.framesequence = index != 1;
    v.rangeShown = index == 1;
}

void ScoringScreen::cmdcancelsequ(ScoringScreenValues& v)
{
    v.optsequence = 1;
    sequenceClicked(v, 1);
    v.framesequence = false;
    v.rangeEnabled = true;
    // A count of 0 drops the event order loaded earlier, so it does not remain in the run state
    // after the return to numeric order.
    m.run.SequenceEventCount = 0;
}

void ScoringScreen::sequenceChosen(ScoringScreenValues& v)
{
    // Index 0 stands for no sequence, so choosing it leaves the run state untouched.
    if (v.ComboSequences <= 0 || v.ComboSequences >= v.sequenceItems.size())
        return;
    ScoringState& r = m.run;
    r.ActiveSequenceId = SequenceItemId(v.sequenceItems.at(v.ComboSequences));
    bool failed = false;
    GetSequenceOrder(r.SequenceEventCount, r.SequenceOrder, r.ActiveSequenceId, failed);
    m.SequenceFailed = failed;
    if (failed)
        v.ComboSequences = 0;
}

// Resets the screen alone; the stored division option keeps its value until the next save.
void ScoringScreen::CancelDivisionChoice(ScoringScreenValues& v, int index) const
{
    if (index != 2)
        return;
    v.optmultdiv = 1;
    v.frmmultiplediv = false;
}

void ScoringScreen::PentathlonHelp(int index) const
{
    if (index == 3)
        say(m::PentathlonHelp, vb::Information, m::PentathlonTitle);
}

void ScoringScreen::briefHelp() const
{
    say(m::BriefHelp, vb::Information, m::BriefHelpTitle);
}

const std::array<ScoringHelpBox, 9>& terminologyBoxes()
{
    // The array size is part of the return type, so another box needs the 9 changed here and in
    // the declaration. The boxes are shown in this order, and \r breaks the lines.
    static const std::array<ScoringHelpBox, 9> boxes{{
        {"Reminder",
         "Working from left to right across the top, choose the nature of the scores. \r"
         "Choose TEAM or INDIVIDUAL scores, then whether they are broken down by the age groups of the "
         "events or by age groups you define yourself. Choosing Use Event Age Groups, for example, gives "
         "the Team Scores for the 11-12 events etc based on the age groups used in each event."},
        {"Restricted Scoring",
         "RESTRICTED scoring simply restricts the number of places for which each team "
         "may score in each event. Only that many athletes or relays of a team earn points; the others "
         "swim but do not add to their team's score.\r\r"
         "Click on each option for Restricted Scoring for the details on how each is handled."},
        {"Multi-Division Scoring",
         "MULTIPLE DIVISION SCORING is used for scoring based on sub-groups of TEAMS in the meet.\r\r"
         "If three teams A, B and C swim together, you may score A vs B, A vs C and B vs C as three "
         "divisions: a triple dual meet.\r\r"
         "Different scoring schemes may be set for each of the scoring divisions under Set Point Values."},
        {"Only First or Last Heat",
         "Scoring ONLY the FIRST heat or ONLY the last heat gives the meet host the ability "
         "to let the other heats swim without scoring: the other heats act like exhibition heats."},
        {"Quality Point Scoring",
         "QUALITY POINT scoring is another tool to balance the effect of different sized teams.\r\r"
         "The team points are divided by the number of athletes of the team or by its number of "
         "\"splashes\" (swims).\r\r"
         "Score once without and once with the option to see both."},
        {"Improvement Scores",
         "IMPROVEMENT SCORES are more a listing showing the number and percentage of athletes on "
         "each team who swam faster than their seed times.\r\r"
         "Coaches may be particularly interested in seeing how well they did in this evaluation."},
        {"FINA Power Points",
         "FINA POWER POINT SCORES (FINA is the International Swimming Governing Body) is a way of assigning "
         "points to each swim by comparing its time with the world record.\r\r"
         "If a swimmer swims a world record they get 1000 points and fewer points for slower times.\r\r"
         "Power points are not available for 25M long events. We supply converted times for use in Yard pools.\r\r"
         "So, Each swimmer receives points based on his/her time rather than the place earned."},
        {"FINA Power Points",
         "It is important to understand that one can, for example score the meet using FINA Power points, "
         "Then remove this options and score the meet using designated point vales once each event is "
         "completed. \r\r"
         "Several different kinds of scores may be produced for the same meet.."},
        {"Reminder",
         "Which ever method of scoring you use, be sure all teams understand how the meet "
         "is to be scored so that later confusion is avoided."},
    }};
    return boxes;
}

void ScoringScreen::CmdTerminology() const
{
    for (const ScoringHelpBox& box : terminologyBoxes())
        MsgBox(S(box.text), vb::Information, S(box.title));
}

// ---- a run and Clear Points

ScoringScreenOptions ScoringScreen::runOptions(const ScoringScreenValues& v)
{
    // The run gets a copy, so it cannot change the screen directly; CmdScore_Click carries back
    // the one value it needs.
    ScoringScreenOptions o;
    o.ChkEvenOnly = v.ChkEvenOnly ? 1 : 0;
    o.ChkOddOnly = v.ChkOddOnly ? 1 : 0;
    o.opttype = v.opttype;
    o.optmultdiv = v.optmultdiv;
    o.chkhtml = v.chkhtml ? 1 : 0;
    o.optages = v.optages;
    o.optIndivTeam = v.optIndivTeam;
    for (size_t i = 0; i < 4; ++i)
        o.chkscoretype[i] = v.chkscoretype[i] ? 1 : 0;
    o.optsequence = v.optsequence;
    o.ComboSequences = v.sequenceText();
    o.txtstartnum = v.txtstartnum;
    o.txtendnum = v.txtendnum;
    o.combotop = v.combotop;
    o.comboTopIndiv = v.comboTopIndiv;
    o.ChkQualityPoints = v.ChkQualityPoints ? 1 : 0;
    o.ChkNewPage = v.ChkNewPage ? 1 : 0;
    o.ChkCapitalizeTeam = v.ChkCapitalizeTeam ? 1 : 0;
    o.ChkHighPoint = v.ChkHighPoint ? 1 : 0;
    o.ChkImprovementScore = v.ChkImprovementScore ? 1 : 0;
    o.optrestricted = v.optrestricted;
    o.txtindiv = v.txtindiv;
    o.txtrelay = v.txtrelay;
    o.ChkHeat1 = v.ChkHeat1 ? 1 : 0;
    o.chkLastHeat = v.chkLastHeat ? 1 : 0;
    return o;
}

// Returns false when a check or an answer stops the run, and true once the run has been called,
// whatever it produced. With store set, the handed-over mode is cleared and the options are saved;
// without it both are left alone, as automaticScoringRun needs.
bool ScoringScreen::CmdScore_Click(ScoringScreenValues& v, ScoringView& view, bool store)
{
    MeetState& ms = meetState();
    // The director's own run: a mode left by results entry's scoring or an event results print would
    // skip the point-values questions and make the run look started by results entry.
    if (store)
        ms.CurrentTeamScoresMode.clear();
    try {
        Database& db = meetDatabase();
        if (db.scalar(QStringLiteral("SELECT 1 FROM entries WHERE event > 0 LIMIT 1")).isNull()) {
            say(m::NoAthletes, vb::Critical);
            return false;
        }
        if (store)
            setoptions(v);
        // The options are already saved at this point, so with store set a novice who answers No
        // keeps the choices but gets no run.
        if (ms.NoviceUser != 0 && (v.optmultdiv == 2 || v.optsequence == 2 || v.optrestricted == 2) &&
            say(m::CorrectSettings, vb::YesNo | vb::Question, m::CorrectSettingsTitle) != vb::Yes)
            return false;
        // Both flags are cleared before the queries, so a failure in between cannot leave an
        // answer from an earlier run.
        m.HasIndividualPoints = false;
        m.HasRelayPoints = false;
        m.HasIndividualPoints =
            !db.scalar(QStringLiteral("SELECT place FROM points WHERE val(indiv) > 0 ORDER BY place LIMIT 1")).isNull();
        m.HasRelayPoints =
            !db.scalar(QStringLiteral("SELECT place FROM points WHERE val(relay) > 0 ORDER BY place LIMIT 1")).isNull();
    } catch (const DbError& e) {
        // Another computer holding the file past the busy time-out is named, as when the run's first
        // write gives up.
        MsgBox(e.isBusy() ? QString::fromLatin1(scoringmsg::NotStarted) : e.reason(), vb::Critical);
        return false;
    }
    const bool pentathlon = v.chkscoretype[3];
    // A mode still set here means that another part of the program started the scoring, so the two
    // questions about missing point values are skipped.
    const bool handedOver = !ms.CurrentTeamScoresMode.trimmed().isEmpty();
    // The second button is the default, so pressing Enter stops the run.
    if (!handedOver && !m.HasIndividualPoints && !pentathlon &&
        say(m::NoIndividual, vb::YesNo | vb::DefaultButton2 | vb::Critical, m::NoIndividualTitle) != vb::Yes)
        return false;
    if (option(ScoringOption::RelayWarningOff) != QLatin1String("1") && !handedOver && !m.HasRelayPoints &&
        !pentathlon) {
        const int answer = say(m::NoRelay, vb::YesNoCancel | vb::DefaultButton2, m::NoRelayTitle);
        if (answer == vb::No)
            return false;
        // Cancel does not stop the run: it stores that the relay warning is to stay off and then
        // goes on as Yes does.
        if (answer == vb::Cancel) {
            element18() = fixWidth(element18(), ScoringOption::Width);
            setOption(ScoringOption::RelayWarningOff, QStringLiteral("1"));
            saveSetupArray();
        }
    }
    // This holds even after both questions were answered Yes or were skipped for a handed-over
    // mode: without a single point value only a pentathlon can be scored.
    if (!pentathlon && !m.HasIndividualPoints && !m.HasRelayPoints) {
        say(m::NoPoints, vb::Critical, m::NoPointsTitle);
        return false;
    }
    if (!v.chkscoretype[0] && !v.chkscoretype[1] && !v.chkscoretype[2] && !v.chkscoretype[3]) {
        say(m::NoType, vb::Critical);
        return false;
    }
    const int first = eventNumber(v.txtstartnum);
    const int last = eventNumber(v.txtendnum);
    // A number beyond the 16-bit event numbers is refused too.
    if (v.optsequence == 1 && (first < 1 || last < first)) {
        say(m::BadRange, vb::Critical, nullptr);
        return false;
    }
    ScoringState& r = m.run;
    // A sequence run skips the range check above, so a value may still be negative here. 40000 in
    // a box gives -1, which becomes 0. The upper end already fits 16 bits through eventNumber.
    r.RangeStart = qint16(std::max(first, 0));
    r.RangeEnd = qint16(std::max(last, 0));
    m.AgeBreakdown = v.optages == 1 || v.optages == 2 ? 1 : 0;
    ScoringScreenOptions options = runOptions(v);
    // An improvement run replaces the normal one. The result is true even when none is installed
    // and only the message was shown.
    if (v.ChkImprovementScore) {
        if (improvementRun())
            improvementRun()(r, options, view);
        else
            say(m::ImprovementNotAvailable, vb::OKOnly | vb::Information, nullptr);
        return true;
    }
    qint16 start = r.RangeStart;
    qint16 end = r.RangeEnd;
    qint16 order = v.optsequence == 2 ? 2 : 1;
    qint16 kind = qint16(v.optIndivTeam);
    // One bit for each of the first three score types: the second and third together give 2 + 4 =
    // 6. The pentathlon has no bit and reaches the run through the options.
    qint16 genders = qint16((v.chkscoretype[0] ? 1 : 0) + (v.chkscoretype[1] ? 2 : 0) + (v.chkscoretype[2] ? 4 : 0));
    qint16 html = v.chkhtml ? 1 : 0;
    qint16 breakdown = m.AgeBreakdown;
    QString sequence = v.sequenceText();
    runStart()(r, options, view, start, end, order, kind, genders, html, breakdown, sequence);
    // The run works on the copied options, so its change of the age choice has to be brought back
    // for the screen to match the scores.
    if (options.optages == 0 && v.optages != 0)
        v.optages = 0; // the run found no breakdown possible
    return true;
}

// Sets the final points of the range to 0 after two confirmations and returns true only once that
// is saved. The entries themselves stay.
bool ScoringScreen::CmdClearPoints(const ScoringScreenValues& v)
{
    const int first = eventNumber(v.txtstartnum);
    const int last = eventNumber(v.txtendnum);
    // A number beyond the 16-bit event numbers is refused with the same message.
    if (first < 1 || last < first) {
        say(m::ClearBadRange);
        return false;
    }
    // Shared by both questions, so the user confirms the same range twice.
    const QString range = v.txtstartnum.trimmed() + QStringLiteral(" to ") + v.txtendnum.trimmed() + QStringLiteral("?");
    if (MsgBox(S(m::ClearIntro) + S(m::ClearReady) + range, vb::YesNo, S(m::ClearTitle)) != vb::Yes)
        return false;
    if (MsgBox(S(m::ClearIntro) + S(m::ClearSure) + range, vb::YesNo, S(m::ClearTitle)) != vb::Yes)
        return false;
    const QString what = S(m::ClearNotSaved).arg(first).arg(last);
    // The retry sits inside the reporting, so a busy database is tried again before a failure is
    // reported. The transaction is opened within the retried step, which gives each attempt a new
    // one.
    const bool cleared = savedOrReported(what, [&] {
        retryWhenBusy([&] {
            Database& db = meetDatabase();
            Transaction t(db);
            // Both ends are included: 3 to 5 clears events 3, 4 and 5, and equal numbers clear a
            // single event.
            db.execute(QStringLiteral("UPDATE entries SET finalpoints = 0 WHERE event >= ? AND event <= ?"),
                       {first, last});
            t.commit();
        });
    });
    if (!cleared)
        return false;
    say(m::Cleared, vb::OKOnly, nullptr);
    return true;
}

// ---- the automatic run of results entry

void automaticScoringRun(const QString& start, const QString& end, int scoreType, ScoringView& view)
{
    ScoringScreen screen;
    ScoringScreenValues v;
    // Loading comes first because it fills the range, the score types and the ages that are
    // replaced below. Passing false leaves out the instructions and the sequence list.
    screen.load(v, false);
    v.txtstartnum = start;
    v.txtendnum = end;
    v.optIndivTeam = 0;
    // Ticks exactly one of the first three types: scoreType 1 gives off, on, off. A value outside
    // 0 to 2 ticks none of them. The fourth box keeps what load set.
    for (int i = 0; i < 3; ++i)
        v.chkscoretype[size_t(i)] = i == scoreType;
    v.optages = 0;
    // Passing false keeps these choices out of the setup and preserves the mode that marks the run
    // as handed over.
    screen.CmdScore_Click(v, view, false);
}
