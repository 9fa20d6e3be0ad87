/*
 * Drives the Scoring screen through its real controls in a copy of a test meet and checks what it
 * shows, stores and hands to the scoring run. Most tests write setup element 18 first, open the
 * screen, queue the message boxes they expect, click, and then compare element 18 in memory or in
 * the setup file. The fixture swaps the scoring run for a recorder, so pressing Score fills a list
 * of calls that the tests read back. Expected boxes and modal handlers have to be registered
 * before the click that raises them, because the click does not return until they are answered.
 */
#include "scoringscreentest.h"

#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/ui/basewindow.h"
#include "results/save.h"
#include "scoring/agegroups.h"
#include "scoring/scoringscreen.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <optional>

// GoogleTest finds this overload by argument-dependent lookup when an assertion fails. QString
// lives in the global namespace, so the function must stay outside the anonymous namespace below
// or it would not be found.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
namespace m = scorescreenmsg;

// Turns the message constants and table texts, which are plain char arrays, into QString. Each
// byte becomes the one character with that code, so the comparison does not depend on the source
// text being valid UTF-8.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

const QString Reminder = QStringLiteral("Reminder");
// 31 characters, one more than the 30 the screen keeps, so a load can be told from an untouched
// value. Existing comments count positions from 1 while mid() counts from 0: position 28, the "A",
// is mid(27, 1).
const QString NewMeet = QStringLiteral("100011110000000000000000010A   ");

// What the screen handed to the scoring run.
struct RunCall {
    // The recorder fills this struct by position, so the members must keep the order of the run's
    // arguments, with the options last. Everything is held by value, since the run receives
    // references that may change after the call.
    qint16 start = 0, end = 0, order = 0, kind = 0, genders = 0, html = 0, ages = 0;
    QString sequence;
    ScoringScreenOptions options;
};

// A copy of the test meet with the scoring windows registered; the run the screen starts is
// watched instead of run (the engine has its own tests).
class ScoringScreenTest : public ScoringScreenMeetTest
{
protected:
    // The base set-up has to come first, because writing element 18 needs the meet folder and the
    // setup values to be in place.
    void SetUp() override
    {
        ScoringScreenMeetTest::SetUp();
        // The lambda captures the fixture and appends to its list, so it must not outlive the
        // test; the returned previous run is kept for TearDown to put back.
        m_previousRun = installScoringRun([this](ScoringState&, ScoringScreenOptions& o, ScoringView&, qint16& a,
                                                 qint16& b, qint16& c, qint16& d, qint16& e, qint16& f, qint16& g,
                                                 QString& h) { runs.push_back({a, b, c, d, e, f, g, h, o}); });
        setElement18(NewMeet);
    }
    // Puts back the process-wide state a test may have changed before the meet itself is taken
    // down. A leftover output mode or team scores mode would make the next test's screen open as
    // if another screen had called it.
    void TearDown() override
    {
        installScoringRun(m_previousRun);
        s().ScoreOutputMode = 0;
        s().CurrentTeamScoresMode.clear();
        MeetTest::TearDown();
    }
    static MeetState& s() { return meetState(); }
    Database& db() { return *meetState().MeetDatabase; }
    // Changes the value in memory and saves the whole setup, so memory and disk agree before the
    // screen opens. A later difference on disk therefore comes from the screen.
    void setElement18(const QString& text)
    {
        setupValue(SetupScoringOptions) = text;
        savesetup(meetState().SetupValues);
    }
    static QString element18() { return setupValue(SetupScoringOptions); }
    // The meet folder's setup file as it is on disk.
    QByteArray setupOnDisk() const
    {
        // A file that cannot be opened gives an empty array, the same as an empty file, so callers
        // that compare two readings should first assert that one is not empty.
        QFile f(meetSetupPath(meetState().MeetFolder));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the file into a separate list, leaving the live setup values alone, so a test can tell
    // a value that was saved from one only changed in memory. The list has one slot more than the
    // element count, which lets the element number serve directly as the index.
    QString elementOnDisk(int element) const
    {
        QStringList values(SetupElementCount + 1);
        readSetupCopy(meetSetupPath(meetState().MeetFolder), values);
        return values.value(element);
    }
    frmscoring* screen() { return open<frmscoring>(); }
    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) { return find<QWidget>(name)->isEnabled(); }
    // Uses isHidden() and not isVisible(), so the answer is about the control's own state and does
    // not depend on its parents being on display. The screen must be open, and a name that matches
    // no control also gives false.
    bool shown(const QString& name)
    {
        auto* w = qobject_cast<QWidget*>(window(QStringLiteral("frmscoring"))->findChild<QWidget*>(name));
        return w && !w->isHidden();
    }

    // Adds one result row with its points bound as text. The place defaults to 2 so that Clear
    // Points tests can see whether it survives.
    void entry(int athlete, int event, const char* points = "5", int place = 2)
    {
        db().execute(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, FINALPOINTS, scoreplace) VALUES (?, ?, ?, ?)"),
                     {athlete, event, S(points), place});
    }
    // Adds the values for first place only. A "0" stands for a side without point values:
    // points("0", "10") leaves the individual side empty and gives the relays 10.
    void points(const char* indiv, const char* relay)
    {
        db().execute(QStringLiteral("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 1, ?, ?, 0)"),
                     {S(indiv), S(relay)});
    }
    void multiAgeEvent()
    {
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, IR, multiage) VALUES (4, 'I', 'YES')"));
    }
    // Returns the first field of each row as text, in query order, so a whole result can be
    // compared with one list; no rows give an empty list.
    QStringList column(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = db().openRecordset(sql); !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    // One entry for each started run, oldest first. Tests that loop over cases clear it at the
    // start of a pass.
    std::vector<RunCall> runs;

private:
    // The run that was installed before SetUp; TearDown hands it back.
    ScoringRunStart m_previousRun;
};

// ---- the load step and setoptions

TEST_F(ScoringScreenTest, TheOptionsLoadFromElement18AndAreStoredPositionByPositionOnExit)
{
    // Each row follows one text through load and Exit. In the first, the zeros at indexes 8 to 13
    // come back as 999 and 999, no limit for individuals and relays, and the 31st character is
    // dropped.
    const struct Case {
        const char* element;
        const char* ticked; // the score types ticked, by index
        int kind;           // optIndivTeam
        bool capitalize;
        const char* stored; // element 18 after Exit
    } cases[] = {
        // The new meet's text: Combined, "Score Individuals", capitalize; position 28 "A" becomes "0".
        {"100011110000000000000000010A   ", "0", 1, true, "100011119999990011000    100  "},
        // A first setup's empty element.
        {"", "", 0, false, "000001119999990011000    000  "},
        // Limits and hidden choices kept; quality size 12; position 28 "1" kept.
        {"01100121 12  401221112   101  ", "12", 0, true, "01100121 12  401221112   101  "},
    };
    // Every pass opens a new screen from its own text and must close it again, otherwise the next
    // pass would look at controls loaded from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        setElement18(S(c.element));
        screen();
        // The digits in the case's text name the ticked boxes: "12" means boxes 1 and 2 are ticked
        // and 0 and 3 are not, so unticked boxes are checked as well.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(checked(QStringLiteral("chkscoretype(%1)").arg(i)), S(c.ticked).contains(QString::number(i)));
        EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(%1)").arg(c.kind)));
        EXPECT_EQ(checked(QStringLiteral("ChkCapitalizeTeam")), c.capitalize);
        EXPECT_FALSE(checked(QStringLiteral("ChkFina")));
        click(QStringLiteral("cmdexit"));
        EXPECT_EQ(element18(), S(c.stored));
        EXPECT_EQ(elementOnDisk(SetupScoringOptions), S(c.stored));
        // Exit writes the sequence element together with the options, even though no sequence was
        // chosen.
        EXPECT_EQ(elementOnDisk(SetupScoringSequence), QStringLiteral("NO SEQUENCE USED"));
        EXPECT_EQ(window(QStringLiteral("frmscoring")), nullptr);
    }
}

TEST_F(ScoringScreenTest, TheDirectorsChoicesAreStoredWithTheRelayWarningSwitchOn)
{
    setElement18(NewMeet);
    screen();
    EXPECT_EQ(textOf(QStringLiteral("Label7")), QStringLiteral("Minimum Team Size for Quality Team:  0"));
    EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1"));
    EXPECT_FALSE(shown(QStringLiteral("framerestrict")));
    // Restriction 2 raises this box on the click, so the answer is queued first.
    expectMsg(Reminder, S(m::TwoRestrictions), vb::OK);
    click(QStringLiteral("optrestricted(2)"));
    EXPECT_TRUE(shown(QStringLiteral("framerestrict")));
    type(QStringLiteral("txtindiv"), QStringLiteral("3"));
    type(QStringLiteral("txtrelay"), QString());
    click(QStringLiteral("optages(1)"));
    click(QStringLiteral("cmdexit"));
    // Index 5 is the restriction, 2. Indexes 8 to 10 hold the limit 3 padded on the left, and 11
    // to 13 hold 999 for the blank relay limit. Index 15 is the age choice 1, and index 27 stays
    // 0, which keeps the relay question on.
    EXPECT_EQ(element18(), QStringLiteral("10001211  39990111000    100  "));
    EXPECT_EQ(elementOnDisk(SetupScoringOptions), element18());
}

// Zero and blank mean different things in a limit: a typed 0 is kept as 0, while an empty box
// becomes 999. Mixing them up would turn "nobody scores" into "everybody scores" or the reverse.
TEST_F(ScoringScreenTest, ATypedZeroLimitStaysZeroABlankOneIsNoLimitAndEscStoresLikeExit)
{
    setElement18(QStringLiteral("10001311  5  70000000    100  "));
    screen();
    EXPECT_TRUE(shown(QStringLiteral("framerestrict"))); // restriction 3 shows its frame too
    EXPECT_EQ(textOf(QStringLiteral("txtindiv")), QStringLiteral("5"));
    // Digits only, at most three.
    type(QStringLiteral("txtindiv"), QStringLiteral("12a34"));
    // The letter is dropped and the three-digit limit cuts the 4, so 12a34 leaves 123.
    EXPECT_EQ(textOf(QStringLiteral("txtindiv")), QStringLiteral("123"));
    type(QStringLiteral("txtindiv"), QStringLiteral("0"));
    type(QStringLiteral("txtrelay"), QString());
    press(QStringLiteral("txtrelay"), Qt::Key_Escape);
    // The six characters are two fields of three: "  0" for the typed zero and "999" for the
    // blank.
    EXPECT_EQ(element18().mid(8, 6), QStringLiteral("  0999"));
    EXPECT_EQ(window(QStringLiteral("frmscoring")), nullptr);
}

TEST_F(ScoringScreenTest, TheCloseBoxStoresTheOptionsAndF1ShowsTheBriefHelp)
{
    setElement18(NewMeet);
    frmscoring* w = screen();
    expectMsg(S(m::BriefHelpTitle), S(m::BriefHelp), vb::OK);
    press(QStringLiteral("txtstartnum"), Qt::Key_F1);
    check(QStringLiteral("chkscoretype(1)"));
    w->close();
    // Closing is finished by pending events, so they are processed before the stored text is read.
    // The window pointer should not be used after this.
    settle();
    // Box 0 came ticked from the new meet's text and box 1 was ticked here, which gives 1100
    // without any click on Exit.
    EXPECT_EQ(element18().left(4), QStringLiteral("1100"));
}

TEST_F(ScoringScreenTest, AMastersMeetLoadsWithoutPentathlonHeatsDivisionsOrBreakdown)
{
    s().MastersMeet = 1;
    s().MeetTypeCode = 3;
    // The text asks for everything a masters meet may not have: pentathlon at index 3, restriction
    // 2, division choice 2, age choice 1 and both heat boxes at indexes 18 and 19. The load has to
    // drop each of them and not merely disable its control.
    setElement18(QStringLiteral("11110221  3  20100110    100  "));
    screen();
    EXPECT_FALSE(checked(QStringLiteral("chkscoretype(3)")));
    EXPECT_FALSE(enabled(QStringLiteral("chkscoretype(3)")));
    for (const char* heat : {"ChkHeat1", "chkLastHeat"}) {
        EXPECT_FALSE(find<QCheckBox>(S(heat))->isChecked()) << heat;
        EXPECT_FALSE(find<QCheckBox>(S(heat))->isEnabled()) << heat;
    }
    // The stored restriction 2 falls back to 1. Restriction 3 remains available, so only one of
    // the two restricted kinds is ruled out.
    EXPECT_TRUE(checked(QStringLiteral("optrestricted(1)")));
    EXPECT_FALSE(find<QRadioButton>(QStringLiteral("optrestricted(2)"))->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optrestricted(3)"))->isEnabled());
    EXPECT_TRUE(checked(QStringLiteral("optmultdiv(1)")));
    // isEnabled() is also false when a parent is disabled, so this check holds whether the button
    // or the frame around it was switched off.
    EXPECT_FALSE(find<QRadioButton>(QStringLiteral("optmultdiv(2)"))->isEnabled());
    EXPECT_FALSE(find<QGroupBox>(QStringLiteral("Frame8"))->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("optages(0)"))->isChecked());
    EXPECT_FALSE(shown(QStringLiteral("frmmultiplediv")));
    EXPECT_FALSE(shown(QStringLiteral("framerestrict")));
}

// A sequence exists and is marked active, and the stored text has 2 at index 7, yet the screen
// must still open in numeric order. Exit then writes 1 there, which replaces the stored 2.
TEST_F(ScoringScreenTest, TheScreenOpensInNumericOrderWithItsHiddenControls)
{
    db().execute(QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (3, 'Saturday', 1)"));
    // The column name is quoted because ORDER is an SQL keyword.
    db().execute(QStringLiteral("INSERT INTO allsequences (sequ, \"order\", evnum) VALUES (3, 1, 2)"));
    setupValue(SetupActiveSequenceId) = QStringLiteral("3");
    setupValue(SetupScoreEditMode) = QStringLiteral("0");
    setElement18(QStringLiteral("100011120000000000000    100  "));
    screen();
    EXPECT_TRUE(checked(QStringLiteral("optsequence(1)")));
    EXPECT_FALSE(find<QGroupBox>(QStringLiteral("Frame3"))->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("framesequence")));
    auto* w = static_cast<frmscoring*>(window(QStringLiteral("frmscoring")));
    // The two entries are the fixed "NO SEQUENCE USED" line and the one sequence inserted above.
    EXPECT_EQ(w->ComboSequences->count(), 2);
    EXPECT_EQ(w->ComboSequences->currentText(), QStringLiteral("NO SEQUENCE USED"));
    // Entry 0 is "ALL" and the numbers 1 to 99 follow, so the index of an entry is the number it
    // stands for. The run receives the index, so an extra line in front would shift every value.
    EXPECT_EQ(w->combotop->count(), 100);
    EXPECT_EQ(w->combotop->currentText(), QStringLiteral("ALL"));
    EXPECT_EQ(w->comboTopIndiv->itemText(99), QStringLiteral("99"));
    for (const char* name : {"optIndivTeam(2)", "opttype(2)", "chkhtml", "Frame9", "frmwhichlanes", "cmdprint",
                             "cmdclear", "cmdprinthplabels", "cmdedit", "cmdedithp", "cmdeditgrouphp", "frmhp", "pb"})
        EXPECT_FALSE(shown(S(name))) << name;
    EXPECT_FALSE(w->cmdeditgrouphp->isEnabled()); // element 7 is not "1" in this meet
    // Qt takes a single ampersand in a button text as the shortcut mark; the doubled one displays
    // as one ampersand.
    EXPECT_EQ(w->optIndivTeam[2]->text(), QStringLiteral("Teams && Individuals"));
    EXPECT_EQ(w->cmdcanceldiv->text(), QStringLiteral("C a n c e l"));
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(element18().mid(7, 1), QStringLiteral("1"));
    EXPECT_EQ(setupValue(SetupScoringSequence), QStringLiteral("NO SEQUENCE USED"));
}

// ---- the rules on the mouse release

TEST_F(ScoringScreenTest, ThePentathlonRuleChoosesItsTypesKindAndBreakdownByMeetType)
{
    // Both meet types go through the same rule and differ only in the age choice it leaves behind:
    // 1 for meet type 1 and 0 for meet type 2.
    const struct {
        int meetType;
        int ages; // optages afterwards
    } cases[] = {{1, 1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meetType);
        s().MeetTypeCode = qint16(c.meetType);
        // Starts with box 0 ticked, kind 0 and division choice 2, the opposite of what the rule
        // sets, so each check below proves a change. Boxes 1 and 2 start unticked for the same
        // reason.
        setElement18(QStringLiteral("100001210000000000000    100  "));
        screen();
        EXPECT_TRUE(shown(QStringLiteral("frmmultiplediv")));
        expectMsg(Reminder, S(m::Pentathlon), vb::OK);
        click(QStringLiteral("chkscoretype(3)"));
        EXPECT_FALSE(checked(QStringLiteral("chkscoretype(0)")));
        EXPECT_TRUE(checked(QStringLiteral("chkscoretype(1)")));
        EXPECT_TRUE(checked(QStringLiteral("chkscoretype(2)")));
        EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(1)")));
        EXPECT_TRUE(checked(QStringLiteral("optmultdiv(1)")));
        EXPECT_FALSE(shown(QStringLiteral("frmmultiplediv")));
        EXPECT_TRUE(checked(QStringLiteral("optages(%1)").arg(c.ages)));
        EXPECT_EQ(element18().mid(6, 1), QStringLiteral("1")); // the division cancel stored position 7
        click(QStringLiteral("cmdexit"));
    }
    // Set only after the loop, because a masters meet disables the pentathlon box and the clicks
    // above would have no effect.
    s().MastersMeet = 1;
    screen();
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("chkscoretype(3)"))->isEnabled());
}

TEST_F(ScoringScreenTest, RestrictedScoringFollowsTheCutOptionsScoringChoice)
{
    // The last character of the type text decides: 2 and 3 refuse restricted scoring, 1 and 4
    // allow it.
    const struct {
        const char* type;
        bool allowed;
    } cases[] = {{"1   2", false}, {"1   3", false}, {"1   4", true}, {"1   1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each pass keeps a single row in the table, so an earlier type cannot decide the outcome.
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        db().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name) VALUES (1, '30', ?, 'JO')"), {S(c.type)});
        setElement18(NewMeet);
        screen();
        if (c.allowed)
            expectMsg(Reminder, S(m::TwoRestrictions), vb::OK);
        else
            expectMsg(Reminder, S(m::NotCompatible), vb::OK);
        click(QStringLiteral("optrestricted(3)"));
        // A refused click must not leave the option selected. The selection goes back to 1, the
        // limits frame stays hidden, and Exit stores 1 where an accepted click stores 3.
        EXPECT_EQ(checked(QStringLiteral("optrestricted(3)")), c.allowed);
        EXPECT_EQ(shown(QStringLiteral("framerestrict")), c.allowed);
        click(QStringLiteral("cmdexit"));
        EXPECT_EQ(element18().mid(5, 1), c.allowed ? QStringLiteral("3") : QStringLiteral("1"));
    }
}

TEST_F(ScoringScreenTest, MultiAgeEventsRefuseUserAgeGroupsAndWarnAboutSingleHeatScoring)
{
    multiAgeEvent();
    screen();
    expectMsg(Reminder, S(m::MultiAgeAges), vb::OK);
    click(QStringLiteral("optages(2)"));
    // User age groups are refused and the selection moves to choice 1; it does not merely go back
    // to what was selected before.
    EXPECT_TRUE(checked(QStringLiteral("optages(1)")));

    // One click raises two boxes, first the multi-age warning and then the one for the chosen
    // heat, and they are queued in that order. The warning does not prevent the choice, so the box
    // is ticked afterwards.
    expectMsg(Reminder, S(m::SingleHeatMultiAge), vb::OK);
    expectMsg(Reminder, S(m::FirstHeat), vb::OK);
    click(QStringLiteral("ChkHeat1"));
    EXPECT_TRUE(checked(QStringLiteral("ChkHeat1")));
    expectMsg(Reminder, S(m::SingleHeatMultiAge), vb::OK);
    expectMsg(Reminder, S(m::LastHeat), vb::OK);
    click(QStringLiteral("chkLastHeat"));
    EXPECT_FALSE(checked(QStringLiteral("ChkHeat1")));
    EXPECT_TRUE(checked(QStringLiteral("chkLastHeat")));
}

TEST_F(ScoringScreenTest, WithoutMultiAgeEventsUserAgeGroupsOpenTheirWindow)
{
    screen();
    bool opened = false;
    expectMsg(S(agesmsg::InstructionsTitle), S(agesmsg::Instructions), vb::OK);
    // The handler runs while the age groups window is modal and must close it, since the click on
    // optages(2) returns only after that. The flag proves that the window opened at all.
    onModal(QStringLiteral("FrmAges"), [&](QWidget* w) {
        opened = true;
        static_cast<BaseWindow*>(w)->unloadWindow();
    });
    click(QStringLiteral("optages(2)"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(checked(QStringLiteral("optages(2)")));
}

// The rules hang on the mouse release and not on a change of value. Loading stored choices or
// using the keyboard must therefore raise no box, and no expected box is queued until the real
// click near the end.
TEST_F(ScoringScreenTest, AStoredRestrictionAndPresetControlsRaiseNoRule)
{
    // Restriction 2, multiple divisions, heat 1 and pentathlon stored: the load shows them silently.
    setElement18(QStringLiteral("10011221  3  20000100    100  "));
    screen();
    EXPECT_TRUE(checked(QStringLiteral("optrestricted(2)")));
    EXPECT_TRUE(shown(QStringLiteral("framerestrict")));
    EXPECT_TRUE(shown(QStringLiteral("frmmultiplediv")));
    EXPECT_TRUE(checked(QStringLiteral("ChkHeat1")));
    // Keys do not raise the release rules either.
    find<QCheckBox>(QStringLiteral("ChkHighPoint"))->setFocus();
    // With the mouse, ticking this box brings up the high point message; the space bar ticks it
    // silently.
    press(QStringLiteral("ChkHighPoint"), Qt::Key_Space);
    EXPECT_TRUE(checked(QStringLiteral("ChkHighPoint")));
    EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(1)")));
    // The director's release does: "Score Teams" with pentathlon ticked runs the pentathlon rule.
    expectMsg(Reminder, S(m::Pentathlon), vb::OK);
    click(QStringLiteral("optIndivTeam(0)"));
    EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(1)")));
    EXPECT_FALSE(checked(QStringLiteral("chkscoretype(0)")));
}

// Ticking a choice clears the one it cannot be combined with: even clears odd, high point clears
// improvement scores, and quality points clears high point.
TEST_F(ScoringScreenTest, TheReportChoicesExcludeEachOther)
{
    screen();
    check(QStringLiteral("ChkOddOnly"));
    check(QStringLiteral("ChkEvenOnly"));
    EXPECT_FALSE(checked(QStringLiteral("ChkOddOnly")));
    check(QStringLiteral("ChkImprovementScore"));
    expectMsg(Reminder, S(m::HighPoint), vb::OK);
    check(QStringLiteral("ChkHighPoint"));
    EXPECT_FALSE(checked(QStringLiteral("ChkImprovementScore")));
    EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(1)")));
    // Starts at -1 so that the later check for 0 also proves that the question was asked.
    qint16 askedSize = -1;
    // Stands in for the quality scores dialog while this object lives. Both arguments are
    // references: they bring in the current values and carry the answer back, here method 1 and
    // size 4.
    ScopedAnswer<void(qint16&, qint16&)> quality(notifier().qualityScores, [&](qint16& method, qint16& size) {
        askedSize = size;
        method = 1;
        size = 4;
    });
    check(QStringLiteral("ChkQualityPoints"));
    EXPECT_EQ(askedSize, 0);
    EXPECT_FALSE(checked(QStringLiteral("ChkHighPoint")));
    EXPECT_EQ(textOf(QStringLiteral("Label7")), QStringLiteral("Min. Team Size for Quality Teams: 4"));
    click(QStringLiteral("cmdexit"));
    // The team size is padded on the right, "4" and then blanks, unlike the limits, which are
    // padded on the left.
    EXPECT_EQ(element18().mid(20, 5), QStringLiteral("4    "));
}

TEST_F(ScoringScreenTest, TheTerminologyShowsItsNineBoxesInOrder)
{
    screen();
    // The expected boxes are built from the same table the screen uses, so titles and some wording
    // are also compared with literals here. Without them a wrong text would agree with itself.
    const auto& boxes = terminologyBoxes();
    const char* titles[] = {"Reminder",         "Restricted Scoring",      "Multi-Division Scoring",
                            "Only First or Last Heat", "Quality Point Scoring", "Improvement Scores",
                            "FINA Power Points", "FINA Power Points",      "Reminder"};
    // The loop runs over the boxes, so the title list needs an entry for each of them. All boxes
    // are queued before the single click that shows them one after another.
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(S(boxes[i].title), S(titles[i])) << i;
        expectMsg(S(boxes[i].title), S(boxes[i].text), vb::OK);
    }
    click(QStringLiteral("CmdTerminology"));
    EXPECT_TRUE(S(boxes[0].text).startsWith(
        QStringLiteral("Working from left to right across the top, choose the nature of the scores. \r")));
    EXPECT_TRUE(S(boxes[0].text).contains(
        QStringLiteral("the Team Scores for the 11-12 events etc based on the age groups used in each event.")));
    EXPECT_TRUE(S(boxes[1].text).endsWith(
        QStringLiteral("Click on each option for Restricted Scoring for the details on how each is handled.")));
    EXPECT_TRUE(S(boxes[5].text).endsWith(
        QStringLiteral("Coaches may be particularly interested in seeing how well they did in this evaluation.")));
    EXPECT_EQ(S(boxes[8].text), QStringLiteral("Which ever method of scoring you use, be sure all teams understand how "
                                               "the meet is to be scored so that later confusion is avoided."));
}


// ---- starting a run

TEST_F(ScoringScreenTest, AScoringRunStartsOnlyWhenTheMeetCanBeScored)
{
    // No entries: nothing is stored either.
    screen();
    // Ticks a second box so that a store would be visible: element 18 would then begin with 11 and
    // not 10.
    check(QStringLiteral("chkscoretype(1)"));
    expectMsg(Reminder, S(m::NoAthletes), vb::OK);
    click(QStringLiteral("cmdscore"));
    EXPECT_EQ(element18(), NewMeet.left(30)); // cut to 30 by the load, not rebuilt
    EXPECT_TRUE(runs.empty());
    click(QStringLiteral("cmdexit"));

    // From here on the meet has an entry, so the check for athletes passes and each case reaches
    // the check it is about.
    entry(1, 2);
    db().execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Sharks', 'SHK')"));
    const struct Case {
        const char* name;
        std::function<void()> arrange; // before the screen opens
        std::function<void()> act;     // on the open screen, before Score
        // The boxes that pressing Score raises, in order, each with the answer given. Boxes raised
        // while preparing the case are queued in its act step instead.
        std::vector<std::pair<const char*, int>> asked; // title text key, answer
        bool runs;
    } cases[] = {
        {"no point values", [] {}, [] {},
         {{"indiv", vb::Yes}, {"relay", vb::Yes}, {"none", vb::OK}}, false},
        {"pentathlon without point values", [] {},
         [this] {
             // No point values exist in this case, yet no question about them is expected and the
             // run starts, because the pentathlon choice does not need them.
             expectMsg(Reminder, S(m::Pentathlon), vb::OK);
             click(QStringLiteral("chkscoretype(3)"));
         },
         {}, true},
        {"only relay points: the individual question", [this] { points("0", "10"); }, [] {},
         {{"indiv", vb::Yes}}, true},
        {"only relay points, No to the individual question", [this] { points("0", "10"); }, [] {},
         {{"indiv", vb::No}}, false},
        {"no score type", [this] { points("10", "20"); },
         [this] { check(QStringLiteral("chkscoretype(0)"), false); },
         {{"type", vb::OK}}, false},
        {"the range 5..3", [this] { points("10", "20"); },
         [this] {
             // Both numbers are valid by themselves; only their order is wrong.
             type(QStringLiteral("txtstartnum"), QStringLiteral("5"));
             type(QStringLiteral("txtendnum"), QStringLiteral("3"));
         },
         {{"range", vb::OK}}, false},
        {"the range 0..10", [this] { points("10", "20"); },
         [this] {
             type(QStringLiteral("txtstartnum"), QStringLiteral("0"));
             type(QStringLiteral("txtendnum"), QStringLiteral("10"));
         },
         {{"range", vb::OK}}, false},
        {"the range 1..blank", [this] { points("10", "20"); },
         [this] { type(QStringLiteral("txtendnum"), QString()); }, {{"range", vb::OK}}, false},
        {"the range 1..40000", [this] { points("10", "20"); },
         [this] { type(QStringLiteral("txtendnum"), QStringLiteral("40000")); }, {{"range", vb::OK}}, false},
        {"a novice with restricted scoring says No", [this] {
             points("10", "20");
             // Only restriction 2 brings up the novice question; the case after this one makes the
             // same set-up with restriction 3 and expects none.
             s().NoviceUser = 1;
         },
         [this] {
             expectMsg(Reminder, S(m::TwoRestrictions), vb::OK);
             click(QStringLiteral("optrestricted(2)"));
         },
         {{"novice", vb::No}}, false},
        {"a novice with restriction 3 is not asked", [this] {
             points("10", "20");
             s().NoviceUser = 1;
         },
         [this] {
             expectMsg(Reminder, S(m::TwoRestrictions), vb::OK);
             click(QStringLiteral("optrestricted(3)"));
         },
         {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Point values and the novice flag outlive a pass, so they are reset before the case adds
        // its own.
        db().execute(QStringLiteral("DELETE FROM points"));
        s().NoviceUser = 0;
        setElement18(NewMeet);
        runs.clear();
        c.arrange();
        screen();
        // Gives every case a valid end number first. The act step comes afterwards, so a case
        // about the range can overwrite it.
        type(QStringLiteral("txtendnum"), QStringLiteral("9"));
        c.act();
        // Queued only after the act step, whose own boxes have to be answered first.
        for (const auto& [key, answer] : c.asked) {
            const QString k = S(key);
            if (k == QLatin1String("indiv"))
                expectMsg(S(m::NoIndividualTitle), S(m::NoIndividual), answer);
            else if (k == QLatin1String("relay"))
                expectMsg(S(m::NoRelayTitle), S(m::NoRelay), answer);
            else if (k == QLatin1String("none"))
                expectMsg(S(m::NoPointsTitle), S(m::NoPoints), answer);
            else if (k == QLatin1String("type"))
                expectMsg(Reminder, S(m::NoType), answer);
            else if (k == QLatin1String("range"))
                expectMsg(QString(), S(m::BadRange), answer);
            else if (k == QLatin1String("novice"))
                expectMsg(S(m::CorrectSettingsTitle), S(m::CorrectSettings), answer);
        }
        click(QStringLiteral("cmdscore"));
        EXPECT_EQ(!runs.empty(), c.runs);
        // Checked inside the pass, so a box that did not appear is reported under the name of its
        // case.
        verifyPrompts();
        click(QStringLiteral("cmdexit"));
    }
}

TEST_F(ScoringScreenTest, TheRunReceivesTheScreensChoicesAsItsEightArguments)
{
    entry(1, 2);
    points("10", "20");
    screen();
    type(QStringLiteral("txtstartnum"), QStringLiteral("2"));
    type(QStringLiteral("txtendnum"), QStringLiteral("9"));
    check(QStringLiteral("chkscoretype(2)"));
    click(QStringLiteral("optages(1)"));
    check(QStringLiteral("ChkOddOnly"));
    auto* w = static_cast<frmscoring*>(window(QStringLiteral("frmscoring")));
    // Index 3 is the entry "3", because "ALL" takes index 0.
    w->comboTopIndiv->setCurrentIndex(3);
    click(QStringLiteral("cmdscore"));
    // Stops the test if no run was recorded, since front() on an empty vector is undefined.
    ASSERT_EQ(runs.size(), 1u);
    const RunCall& r = runs.front();
    EXPECT_EQ(r.start, 2);
    EXPECT_EQ(r.end, 9);
    EXPECT_EQ(r.order, 1);
    EXPECT_EQ(r.kind, 1);    // "Score Individuals" of the new meet
    // Each ticked score type adds its own bit: box 0 counts 1 and box 2 counts 4, together 5.
    EXPECT_EQ(r.genders, 5); // combined and female
    EXPECT_EQ(r.html, 0);
    EXPECT_EQ(r.ages, 1);
    EXPECT_EQ(r.sequence, QStringLiteral("NO SEQUENCE USED"));
    EXPECT_EQ(r.options.ChkOddOnly, 1);
    EXPECT_EQ(r.options.comboTopIndiv, 3);
    EXPECT_EQ(r.options.txtstartnum, QStringLiteral("2"));
    EXPECT_EQ(r.options.opttype, 3);
    // The options were stored before the run.
    EXPECT_EQ(element18().left(5), QStringLiteral("10101"));
    // Index 15 carries the age choice, the same 1 the run received.
    EXPECT_EQ(element18().mid(15, 1), QStringLiteral("1"));
    EXPECT_TRUE(window(QStringLiteral("frmscoring"))->isVisible()); // the screen stays as it was
}

// Cancel does two things: the run goes ahead and index 27 turns to 1, in memory and on disk. No
// box is queued for the second Score, so a repeated question would be noticed, and Exit must not
// reset the switch when it rebuilds the text.
TEST_F(ScoringScreenTest, CancelOnTheRelayQuestionSilencesItUntilTheProgramStartsAgain)
{
    entry(1, 2);
    points("10", "0");
    screen();
    type(QStringLiteral("txtendnum"), QStringLiteral("4"));
    expectMsg(S(m::NoRelayTitle), S(m::NoRelay), vb::Cancel);
    click(QStringLiteral("cmdscore"));
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(element18().mid(27, 1), QStringLiteral("1"));
    EXPECT_EQ(elementOnDisk(SetupScoringOptions).mid(27, 1), QStringLiteral("1"));
    click(QStringLiteral("cmdscore")); // silent now, and the store keeps the switch
    EXPECT_EQ(runs.size(), 2u);
    click(QStringLiteral("cmdexit"));
    EXPECT_EQ(element18().mid(27, 1), QStringLiteral("1"));
}

TEST_F(ScoringScreenTest, ImprovementScoresRunInsteadOfScoringAfterTheChecks)
{
    entry(1, 2);
    points("10", "20");
    int improvements = 0;
    // The replacement refers to a local counter, so it has to be uninstalled before the test
    // returns; the previous function is kept for that.
    const ImprovementScoresRun before = installImprovementScores(
        [&](ScoringState& state, ScoringScreenOptions&, ScoringView&) {
            ++improvements;
            // The range reaches this run through the shared state and not as arguments: 1 is the
            // screen's own start number and 6 was typed.
            EXPECT_EQ(state.RangeStart, 1);
            EXPECT_EQ(state.RangeEnd, 6);
        });
    screen();
    type(QStringLiteral("txtendnum"), QStringLiteral("6"));
    check(QStringLiteral("ChkImprovementScore"));
    click(QStringLiteral("cmdscore"));
    EXPECT_EQ(improvements, 1);
    EXPECT_TRUE(runs.empty());
    // Without an installed function the screen reports that improvement scores are not available.
    // It must not fall back to an ordinary scoring run.
    installImprovementScores(nullptr);
    expectMsg(QString(), S(m::ImprovementNotAvailable), vb::OK);
    click(QStringLiteral("cmdscore"));
    EXPECT_TRUE(runs.empty());
    installImprovementScores(before);
}

// The automatic run before an event is printed: results entry's mode and range, the options of
// element 18 on a copy; nothing stored, no question, the next opening shows the director's choices.
TEST_F(ScoringScreenTest, TheAutomaticRunScoresOnACopyAndStoresNothing)
{
    entry(1, 7);
    points("10", "0"); // no relay values: handed over, so not asked
    // Chosen to differ from the automatic run everywhere it matters: alone it would give kind 1,
    // genders 1 and ages 1, while the run below must get 0, 4 and 0. Its restriction 2 with limit
    // 3 must still come through.
    const QString director = QStringLiteral("10001211  39990111000    100  ");
    setElement18(director);
    setupValue(SetupScoringSequence) = QStringLiteral("NO SEQUENCE USED");
    savesetup(meetState().SetupValues);
    const QByteArray before = setupOnDisk();
    // A failed read gives an empty array, and two failed reads would compare as equal; this rules
    // that out.
    ASSERT_FALSE(before.isEmpty());
    // Connects the printing service to the real function for this test only; the earlier
    // connection returns at the end of the scope.
    ScopedAnswer<void(const QString&, const QString&, int)> answer(saveServices().scoreRun, &scoreBeforePrinting);
    s().CurrentTeamScoresMode = QStringLiteral("1F7  ");
    saveServices().scoreRun(QStringLiteral("1"), QStringLiteral("7"), 2);
    ASSERT_EQ(runs.size(), 1u);
    const RunCall& r = runs.front();
    EXPECT_EQ(r.start, 1);
    EXPECT_EQ(r.end, 7);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.genders, 4);
    EXPECT_EQ(r.ages, 0);
    EXPECT_EQ(r.options.optrestricted, 2); // the director's restriction applies
    EXPECT_EQ(r.options.txtindiv, QStringLiteral("3"));
    // The mode is read but not used up, so results entry finds it unchanged after the run.
    EXPECT_EQ(s().CurrentTeamScoresMode, QStringLiteral("1F7  "));
    EXPECT_EQ(setupOnDisk(), before);
    EXPECT_EQ(element18(), director);
    EXPECT_EQ(window(QStringLiteral("frmscoring")), nullptr);

    // Clears the automatic mode before the director's own opening, which must then show the
    // choices of element 18.
    s().CurrentTeamScoresMode.clear();
    screen();
    EXPECT_TRUE(checked(QStringLiteral("chkscoretype(0)")));
    EXPECT_FALSE(checked(QStringLiteral("chkscoretype(2)")));
    EXPECT_TRUE(checked(QStringLiteral("optIndivTeam(1)")));
    EXPECT_TRUE(checked(QStringLiteral("optages(1)")));
    EXPECT_TRUE(checked(QStringLiteral("optrestricted(2)")));
}

// Score reads the meet file before it stores or starts anything. If that read is locked out, the
// director gets one message and element 18 keeps its old text.
TEST_F(ScoringScreenTest, AMeetFileHeldExclusivelyIsNamedAtTheFirstReadAndNothingStarts)
{
    entry(1, 2);
    points("10", "20");
    // Shortens the wait for a lock so that the refused read fails quickly.
    db().setBusyTimeout(20);
    // Held for writing, the file can be read: the run starts (and its own first write names the file).
    const struct Case {
        ForeignLock::Mode mode;
        bool runs;
    } cases[] = {{ForeignLock::Mode::Exclusive, false}, {ForeignLock::Mode::Reserved, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        runs.clear();
        setElement18(NewMeet);
        screen();
        type(QStringLiteral("txtendnum"), QStringLiteral("9"));
        check(QStringLiteral("chkscoretype(2)"));
        {
            // The inner block keeps the other connection's lock only around the click on Score; it
            // is gone before Exit works with the meet again.
            ForeignLock other(db().path(), c.mode);
            // Without this check a lock that was not obtained would let the exclusive case run and
            // fail for the wrong reason.
            ASSERT_TRUE(other.held());
            if (!c.runs)
                expectMsg(QString(), S(scoringmsg::NotStarted), vb::OK);
            click(QStringLiteral("cmdscore"));
            verifyPrompts();
        }
        EXPECT_EQ(!runs.empty(), c.runs);
        // The choices are stored only when the run starts.
        EXPECT_EQ(element18().left(3), c.runs ? QStringLiteral("101") : NewMeet.left(3));
        click(QStringLiteral("cmdexit"));
    }
}

// ---- Clear Points

TEST_F(ScoringScreenTest, ClearPointsClearsTheRangesFinalPointsAfterTwoQuestions)
{
    for (int event : {2, 3, 3, 4})
        entry(1, event, "7.5", 2);
    const auto pointsOf = [this] {
        // Joins event, points and place into one text such as 3:7.5:2. Sorting by entry id keeps
        // the rows in the order they were inserted, so the lists can be compared directly.
        return column(QStringLiteral("SELECT EVENT || ':' || FINALPOINTS || ':' || scoreplace FROM entries ORDER BY EID"));
    };
    const QStringList untouched = pointsOf();
    const QString ready = S(m::ClearIntro) + S(m::ClearReady);
    const QString sure = S(m::ClearIntro) + S(m::ClearSure);
    const QString title = S(m::ClearTitle);
    screen();
    type(QStringLiteral("txtstartnum"), QStringLiteral("3"));
    type(QStringLiteral("txtendnum"), QStringLiteral("3"));

    // A No to either question must leave every row alone. The first click stops at the first
    // question, the second click gets one step further.
    expectMsg(title, ready + QStringLiteral("3 to 3?"), vb::No);
    click(QStringLiteral("CmdClearPoints"));
    expectMsg(title, ready + QStringLiteral("3 to 3?"), vb::Yes);
    expectMsg(title, sure + QStringLiteral("3 to 3?"), vb::No);
    click(QStringLiteral("CmdClearPoints"));
    EXPECT_EQ(pointsOf(), untouched);

    db().setBusyTimeout(20);
    {
        // Both questions are answered with Yes before the write is tried, so the failure is
        // reported in place of the cleared message and the rows keep their points.
        ForeignLock other(db().path());
        ASSERT_TRUE(other.held());
        expectMsg(title, ready + QStringLiteral("3 to 3?"), vb::Yes);
        expectMsg(title, sure + QStringLiteral("3 to 3?"), vb::Yes);
        expectMsg(S(NotSavedTitle),
                  S(m::ClearNotSaved).arg(3).arg(3) + QStringLiteral(" was not saved.\r\r") + S(LockedReason), vb::OK);
        click(QStringLiteral("CmdClearPoints"));
    }
    EXPECT_EQ(pointsOf(), untouched);

    expectMsg(title, ready + QStringLiteral("3 to 3?"), vb::Yes);
    expectMsg(title, sure + QStringLiteral("3 to 3?"), vb::Yes);
    expectMsg(QString(), S(m::Cleared), vb::OK);
    click(QStringLiteral("CmdClearPoints"));
    // Only the points of event 3 turn to 0. Its places stay at 2, and the events on either side of
    // the range, 2 and 4, are untouched.
    EXPECT_EQ(pointsOf(), QStringList({"2:7.5:2", "3:0:2", "3:0:2", "4:7.5:2"}));

    // No rows in the range: cleared all the same.
    type(QStringLiteral("txtstartnum"), QStringLiteral("50"));
    type(QStringLiteral("txtendnum"), QStringLiteral("60"));
    expectMsg(title, ready + QStringLiteral("50 to 60?"), vb::Yes);
    expectMsg(title, sure + QStringLiteral("50 to 60?"), vb::Yes);
    expectMsg(QString(), S(m::Cleared), vb::OK);
    click(QStringLiteral("CmdClearPoints"));

    // The same kinds of bad range that Score refuses: reversed, starting at 0, without an end, and
    // 40000, which exceeds the 32767 a qint16 can hold. No question comes first, only the
    // reminder.
    for (const auto& [from, to] : {std::pair{"5", "3"}, {"0", "2"}, {"1", ""}, {"1", "40000"}}) {
        type(QStringLiteral("txtstartnum"), S(from));
        type(QStringLiteral("txtendnum"), S(to));
        expectMsg(Reminder, S(m::ClearBadRange), vb::OK);
        click(QStringLiteral("CmdClearPoints"));
    }
}

// ---- openers

TEST_F(ScoringScreenTest, TheMeetResultsHandOverShowsItsInstructionsAndRange)
{
    // An output mode other than 0 marks the opening as a hand-over from the meet results, which
    // brings the instructions and fills in the range 4 to 12.
    s().ScoreOutputMode = 2;
    s().ScoreFirstEvent = 4;
    s().ScoreLastEvent = 12;
    bool shownModal = false;
    expectMsg(S(m::InstructionsTitle), S(m::Instructions), vb::OK);
    // Opening through the registry blocks until the screen closes, so the checks and the click on
    // Exit run inside this handler.
    onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
        shownModal = true;
        EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("4"));
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QStringLiteral("12"));
        click(QStringLiteral("cmdexit"));
    });
    WindowRegistry::open(QStringLiteral("frmscoring"), QStringLiteral("Scoring"));
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(s().ScoreOutputMode, 2); // the meet-results run resets it itself
}

// The menu name is a different registry key but leads to the same screen. Without a hand-over the
// end number is blank and no instructions appear.
TEST_F(ScoringScreenTest, TheMenuCommandShowsTheScreenModallyAndCloses)
{
    s().ScoreFromResultsEvent = 0;
    bool shownModal = false;
    onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
        shownModal = true;
        EXPECT_EQ(textOf(QStringLiteral("txtendnum")), QString());
        click(QStringLiteral("cmdexit"));
    });
    WindowRegistry::open(QStringLiteral("mnuScore"), QStringLiteral("S&core"));
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(window(QStringLiteral("frmscoring")), nullptr);
}


// A run for the meet-results screen ends by closing the Scoring screen, so that screen goes on.
TEST_F(ScoringScreenTest, ARunForTheMeetResultsClosesTheScreenAtItsEnd)
{
    entry(1, 2);
    points("10", "20");
    // Replaces the recorder with one that also ends the run, because closing the screen is part of
    // the end step being tested. If an assertion leaves the test early, TearDown still puts the
    // original run back.
    const ScoringRunStart watching = installScoringRun(
        [this](ScoringState& state, ScoringScreenOptions&, ScoringView& view, qint16& a, qint16& b, qint16&, qint16&,
               qint16&, qint16&, qint16&, QString&) {
            RunCall call;
            call.start = a;
            call.end = b;
            runs.push_back(call);
            // Ending the run is what closes the screen here; the handler below clicks only Score
            // and never Exit.
            EndScoringRun(state, view);
        });
    s().ScoreOutputMode = 1;
    s().ScoreHtmlPath = path(QStringLiteral("results.htm"));
    s().ScoreFirstEvent = 1;
    s().ScoreLastEvent = 2;
    expectMsg(S(m::InstructionsTitle), S(m::Instructions), vb::OK);
    onModal(QStringLiteral("frmscoring"), [&](QWidget*) {
        // The path for the HTML file comes with the hand-over and does not tick the box on the
        // screen.
        EXPECT_FALSE(checked(QStringLiteral("chkhtml")));
        click(QStringLiteral("cmdscore"));
    });
    WindowRegistry::open(QStringLiteral("frmscoring"), QStringLiteral("Scoring"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front().end, 2);
    settle();
    EXPECT_EQ(window(QStringLiteral("frmscoring")), nullptr);
    // Closing the screen leaves the output mode set, so the meet results screen can still read it.
    EXPECT_EQ(s().ScoreOutputMode, 1);
    installScoringRun(watching);
}

} // namespace
