// The print request: settings saved first, the screen's own checks, the range step, and the one
// builder each choice reaches.

#include "test_screen_fixture.h"

#include "common/printreport.h"
#include "sheets/sheetbuilders.h"
#include "support/showcount.h"

#include <QEvent>

namespace
{
// Positions in this settings string count from 0. Position 15 holds 1, which a test below reads
// back as optdesign 1, and position 22 holds 1, which it reads back as optteam 1.
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");

// One recorded builder call. The range and lane count are copied at the moment of the call, so a
// later request that changes the meet state leaves earlier records as they were.
struct Call {
    QString builder;
    SheetChoices choices;
    qint16 start = 0;
    qint16 end = 0;
    qint16 laneCount = 0;
};
} // namespace

// Puts a recorder in place of each named sheet builder, so a click on CmdPrint leaves a Call in
// m_calls instead of a sheet. Tests read that list to learn which builder ran and with what.
class ScreenPrintTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        addEvents(1, 6);
        addEvent(7, QStringLiteral("4"));
        addSequence(3, QStringLiteral("Sunday"), {2, 4});
        meetState().LaneCount = 8;
        for (const QString& name : sheetBuilderNames()) {
            // setSheetBuilder hands back the entry it replaces, and keeping it by name lets
            // TearDown put it back. The recorder captures this fixture's pointer, so it must be
            // out of the table before the fixture is destroyed.
            m_saved.insert(
                name, setSheetBuilder(name, [this, name](const SheetChoices& c, SheetContext& x) {
                    m_calls << Call{name, c, x.state.StartEvent, x.state.EndEvent, x.state.ScreenLaneCount};
                    // The hook runs after the call is recorded and while the request is still in
                    // progress, so a nested request that got through would show up as a second
                    // record.
                    if (m_during)
                        m_during();
                }));
        }
        // The string must be in place before the screen opens, because the controls take their
        // first state from it.
        e6() = kFirstRun;
        openScreen();
        // Event 7 exists but stays outside the range, so an end of 6 in a record shows that the
        // typed number was used and not the highest event.
        type(QStringLiteral("txtendnum"), QStringLiteral("6"));
    }
    void TearDown() override
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
            setSheetBuilder(it.key(), it.value());
        ScreenTest::TearDown();
    }
    // List entries are matched by their full text: the name padded to 40 characters, then the id
    // padded to 5. "Sunday" gets 34 spaces before "3    ", 45 characters in all.
    QString sequenceItem() const
    {
        return QStringLiteral("Sunday").leftJustified(40) + QStringLiteral("3    ");
    }
    QString allItem() const
    {
        return QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ");
    }

    QList<Call> m_calls;
    // Left empty by default, which tests as false, so the recorders skip it unless a test assigns
    // it.
    std::function<void()> m_during;

private:
    QHash<QString, SheetBuilderProc> m_saved;
};

TEST_F(ScreenPrintTest, EachChoiceReachesItsBuilderAfterTheRangeStep)
{
    // Type 12 has two rows because its sub-choice decides the builder: by event it shares
    // PRINTNOW, by swimmer it goes to PRINTBYATHLETE. Types 6 and 11 are the rows that need a
    // sequence.
    const struct {
        int type;
        bool bySwimmer;
        bool sequence;
        const char* builder;
    } cases[] = {
        {1, false, false, "PRINTNOW"},       {2, false, false, "PRINTNOW"},
        {3, false, false, "PRINTNOW"},       {4, false, false, "PRINTLANESHEETS"},
        {5, false, false, "ENTRIESPERTEAM"}, {6, false, true, "TIMEFORMEET"},
        {7, false, false, "PRINTNOW"},       {8, false, false, "SCOREBOARD"},
        {9, false, false, "RELAYSHEETS"},    {10, false, false, "HTMLEVENTS"},
        {11, false, true, "WARMUPLISTS"},    {12, false, false, "PRINTNOW"},
        {12, true, false, "PRINTBYATHLETE"}, {13, false, false, "PRINTNOW"},
    };
    for (const auto& c : cases) {
        const std::string t = std::to_string(c.type) + " " + c.builder;
        // The sequence is settled before the type is chosen, since choosing type 6 without one
        // brings up a reminder this test does not expect. Going back to no sequence also makes the
        // typed range 1 to 6 count again for type 7 after type 6.
        choose(QStringLiteral("ComboSequences"), c.sequence ? allItem() : QStringLiteral("NO SEQUENCE USED"));
        spaceOn(QStringLiteral("Opt(%1)").arg(c.type));
        if (c.type == 12)
            spaceOn(QString::fromLatin1(c.bySwimmer ? "Opt1BySwimmer" : "Opt1byEvent"));
        m_calls.clear();
        click(QStringLiteral("CmdPrint"));
        // An assertion rather than an expectation, because the lines below index the first record
        // and would read past an empty list.
        ASSERT_EQ(m_calls.size(), 1) << t;
        EXPECT_EQ(m_calls[0].builder, QString::fromLatin1(c.builder)) << t;
        EXPECT_EQ(m_calls[0].choices.options.opt, c.type) << t;
        EXPECT_EQ(m_calls[0].choices.caption, documentCaption(c.type)) << t;
        EXPECT_EQ(m_calls[0].laneCount, 8) << t;
        // With a sequence the range comes from the sequence order and not from the event boxes, so
        // 1 to 6 does not apply to those rows.
        if (!c.sequence) {
            EXPECT_EQ(m_calls[0].start, 1) << t;
            EXPECT_EQ(m_calls[0].end, 6) << t;
        }
        EXPECT_EQ(screen().PrintBusy, 0);
        // Panels a mouse choice would leave are left by the keyboard: go back to Heat Sheets.
        spaceOn(QStringLiteral("Opt(1)"));
    }
}

TEST_F(ScreenPrintTest, TheChoicesOfTheScreenReachTheBuilderAsPlainValues)
{
    // The expected message is announced before the click, because the box comes up while the click
    // is still being handled.
    expectMsg(QStringLiteral("WARNING"), QString::fromLatin1(heatsheetmsg::FinalsWarning), vb::OK);
    click(QStringLiteral("opttimedfinal(2)"));
    click(QStringLiteral("optcolumn(3)"));
    check(QStringLiteral("chkrecords"));
    type(QStringLiteral("txtstartnum"), QStringLiteral("2"));
    click(QStringLiteral("optnumbers(2)"));
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_calls.size(), 1);
    const HeatSheetOptions& o = m_calls[0].choices.options;
    EXPECT_EQ(o.Opttimedfinal, 2);
    EXPECT_EQ(o.optcolumn, 3);
    // Nobody clicked a team option here. Three columns go with option 1, and the settings string
    // already holds it.
    EXPECT_EQ(o.optteam, 1);
    EXPECT_EQ(o.optnumbers, 2);
    EXPECT_TRUE(o.chkrecords);
    // The option keeps the text of the box, while the range step puts the number 2 into the meet
    // state, so the two are checked separately.
    EXPECT_EQ(o.txtstartnum, QStringLiteral("2"));
    EXPECT_EQ(o.optdesign, 1);
    EXPECT_EQ(m_calls[0].start, 2);
    EXPECT_EQ(m_calls[0].end, 6) << "even numbers from 2 to 6";
}

TEST_F(ScreenPrintTest, BlankCardsNeedACountAndTheSettingsAreSavedBeforeAnyCheck)
{
    spaceOn(QStringLiteral("Opt(2)"));
    click(QStringLiteral("chkblanks"));
    // An empty box, a zero and a text that is no number all count as no number of cards.
    for (const char* count : {"", "0", "abc"}) {
        type(QStringLiteral("txtblanks"), QString::fromLatin1(count));
        // Each pass toggles the box once. The previous pass saved its own state, so memory and
        // file differ again every time.
        click(QStringLiteral("chkgender")); // a change not yet in the file
        const QString inMemory = e6();
        // Without this precondition the later comparison could pass even if the request had saved
        // nothing.
        ASSERT_NE(stored(SetupHeatSheetOptions), inMemory);
        expectMsg(QStringLiteral("Warning"),
                  QStringLiteral("You must specify how many blank cards to print..."), vb::OK);
        click(QStringLiteral("CmdPrint"));
        EXPECT_TRUE(m_calls.isEmpty()) << count;
        EXPECT_EQ(stored(SetupHeatSheetOptions), inMemory) << count;
    }
    type(QStringLiteral("txtblanks"), QStringLiteral("2"));
    click(QStringLiteral("CmdPrint"));
    // The three refused requests recorded nothing, so the first accepted one is the sole record.
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls[0].builder, QStringLiteral("PRINTNOW"));
    // Another document type has no blank-cards check.
    type(QStringLiteral("txtblanks"), QString());
    spaceOn(QStringLiteral("Opt(1)"));
    // Confirms that the box is still checked and its count empty, so the next request really
    // passes because the type has changed.
    ASSERT_TRUE(checked(QStringLiteral("chkblanks")));
    click(QStringLiteral("CmdPrint"));
    EXPECT_EQ(m_calls.size(), 2);
}

TEST_F(ScreenPrintTest, MeetDurationAndWarmupTotalsNeedASequence)
{
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::MeetDurationReminder), vb::OK);
    spaceOn(QStringLiteral("Opt(6)")); // the choice's own reminder
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::MeetDurationReminder), vb::OK);
    // The same reminder comes twice: once when type 6 is chosen and again when printing is tried,
    // as there is still no sequence.
    click(QStringLiteral("CmdPrint"));
    spaceOn(QStringLiteral("Opt(11)"));
    expectMsg(QString(), QStringLiteral("A sequence must be chosen first."), vb::OK);
    click(QStringLiteral("CmdPrint"));
    EXPECT_TRUE(m_calls.isEmpty());
    choose(QStringLiteral("ComboSequences"), sequenceItem());
    click(QStringLiteral("CmdPrint"));
    ASSERT_EQ(m_calls.size(), 1);
    EXPECT_EQ(m_calls[0].builder, QStringLiteral("WARMUPLISTS"));
    // The range counts places in the sequence, not event numbers: the rounds are events 2 and 4,
    // yet the builder gets 1 to 2.
    EXPECT_EQ(m_calls[0].start, 1);
    EXPECT_EQ(m_calls[0].end, 2) << "the two rounds of the sequence";
    EXPECT_EQ(screen().SequenceOrderCount, 2);
}

TEST_F(ScreenPrintTest, ARefusedRangeBuildsNothingAndLeavesNoFlag)
{
    type(QStringLiteral("txtstartnum"), QStringLiteral("5"));
    type(QStringLiteral("txtendnum"), QStringLiteral("3"));
    expectMsg(QStringLiteral("Warning"),
              QStringLiteral("Please correct your starting and finishing event numbers"), vb::OK);
    click(QStringLiteral("CmdPrint"));
    EXPECT_TRUE(m_calls.isEmpty());
    // A stop flag left over from the refusal could end the next request early; the corrected range
    // 5 to 7 then has to reach its builder.
    EXPECT_FALSE(screen().builder().StopBuild);
    type(QStringLiteral("txtendnum"), QStringLiteral("7"));
    click(QStringLiteral("CmdPrint"));
    EXPECT_EQ(m_calls.size(), 1);
}

TEST_F(ScreenPrintTest, AClickWhileARequestRunsStartsNothing)
{
    int nested = 0;
    // Counts builder runs and clicks again during the first one. If that inner click were
    // accepted, the builder would run a second time and both counts would be 2. On the later click
    // the counter is already 1, so no further click is nested.
    m_during = [&] {
        if (nested++ == 0)
            click(QStringLiteral("CmdPrint"));
    };
    click(QStringLiteral("CmdPrint"));
    EXPECT_EQ(m_calls.size(), 1);
    EXPECT_EQ(nested, 1);
    click(QStringLiteral("CmdPrint"));
    EXPECT_EQ(m_calls.size(), 2) << "a later click starts a new request";
}

TEST_F(ScreenPrintTest, AnEmptyEntryOfTheTableSaysTheDocumentIsNotAvailableYet)
{
    // This replaces the recorder, not the real builder. The real one is still held in m_saved, so
    // TearDown restores it as usual.
    setSheetBuilder(QStringLiteral("PRINTLANESHEETS"), {});
    spaceOn(QStringLiteral("Opt(4)"));
    expectMsg(QString(), QStringLiteral("Lane Sheets is not available yet."), vb::OK);
    click(QStringLiteral("CmdPrint"));
    EXPECT_TRUE(m_calls.isEmpty());
}

// The heat sheet itself: the print command runs the real builder, which fills the scratch table
// and hands the preview its template.
using ScreenPrintNowTest = ScreenTest;

TEST_F(ScreenPrintNowTest, PrintPreviewBuildsTheHeatSheetOfTheChosenEvents)
{
    addEvents(1, 2);
    addTeam(1, QStringLiteral("Riverside"), QStringLiteral("RIV"));
    addAthlete(1, QStringLiteral("Mary"), QStringLiteral("Smith"), 1);
    addAthlete(2, QStringLiteral("Sue"), QStringLiteral("Lee"), 1);
    addEntry(1, 1, 0, 0, 1, 3);
    addEntry(2, 2, 0, 0, 1, 4);
    e6() = kFirstRun;
    QString printed;
    // The handler captures a local by reference, so the old one must be back before the test ends.
    // The checks after it are expectations, which let the function run on to its end.
    const ReportPreviewHandler old =
        installReportPreview([&](const QString& path, qint16, qint16) { printed = path; });
    openScreen();
    type(QStringLiteral("txtendnum"), QStringLiteral("2"));
    click(QStringLiteral("CmdPrint"));
    installReportPreview(old);
    EXPECT_FALSE(printed.isEmpty()) << "the preview was asked for";
    // Joins the names of all rows into one text. With an empty table the query gives null, which
    // becomes an empty string, and both name checks then fail.
    const QString names =
        db().scalar(QStringLiteral("SELECT group_concat(namee, '|') FROM hstable")).toString();
    EXPECT_TRUE(names.contains(QLatin1String("Smith"), Qt::CaseInsensitive)) << names.toStdString();
    EXPECT_TRUE(names.contains(QLatin1String("Lee"), Qt::CaseInsensitive)) << names.toStdString();
    EXPECT_EQ(screen().PrintBusy, 0);
}

// The progress strip shows while the heat sheet is assembled: the screen keeps its size and its
// buttons their places under the director's mouse, print after print.
TEST_F(ScreenPrintNowTest, PrintPreviewKeepsTheScreensSizeAndItsButtonsWhereTheyStand)
{
    addEvents(1, 2);
    addTeam(1, QStringLiteral("Riverside"), QStringLiteral("RIV"));
    addAthlete(1, QStringLiteral("Mary"), QStringLiteral("Smith"), 1);
    addEntry(1, 1, 0, 0, 1, 3);
    e6() = kFirstRun;
    int previews = 0;
    const ReportPreviewHandler old = installReportPreview([&](const QString&, qint16, qint16) { ++previews; });
    frmheatsheets* w = openScreen();
    // Pending layout work has to finish before the size and position are taken, or the first run
    // would be compared with a half-laid-out window.
    settle();
    const QSize size = w->size();
    QWidget* print = find<QWidget>(QStringLiteral("CmdPrint"));
    // Measured relative to the screen, so moving the whole window does not count as the button
    // moving.
    const QPoint at = print->mapTo(w, QPoint(0, 0));
    // Created after the screen has opened, so the count starts at 0 and should equal the run
    // number after each print.
    ShowCount strip(find<QWidget>(QStringLiteral("pb")));
    type(QStringLiteral("txtendnum"), QStringLiteral("2"));
    // The second run catches a change that appears when the strip has already been shown and
    // hidden once.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        click(QStringLiteral("CmdPrint"));
        settle();
        EXPECT_EQ(previews, run);
        EXPECT_EQ(strip.shown, run) << "the strip showed during the run";
        EXPECT_EQ(w->size(), size);
        EXPECT_EQ(print->mapTo(w, QPoint(0, 0)), at);
    }
    installReportPreview(old);
}
