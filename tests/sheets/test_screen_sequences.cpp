// The sequence list and its rule, the sequence editor, and the screen's keys.

#include "test_screen_fixture.h"

#include "app/ui/areawindows.h"

#include <QComboBox>

namespace
{
// Position 3 holds 1, so the screen opens on the first numbering option. A later change to option
// 4 therefore comes from the sequence list.
const QString kFirstRun = QStringLiteral("112100  1  1  1101000011000100000000000");

// Builds an entry exactly as the list shows it, name padded to 40 characters and id to 5. The
// entry for all sequences uses the same form with id 0, while the "no sequence" entry is plain
// unpadded text.
QString item(const QString& name, int sid)
{
    return name.leftJustified(40) + QString::number(sid).leftJustified(5);
}
const QString kNone = QStringLiteral("NO SEQUENCE USED");
} // namespace

// The screen is not opened in SetUp, because some tests must add an event or store a sequence id
// before start-up reads them.
class ScreenSequencesTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        addEvents(1, 4);
        addSequence(7, QStringLiteral("Saturday AM"), {1, 3});
        addSequence(8, QStringLiteral("Saturday PM"), {2, 4});
        // Two special rows without rounds: "Empty" is listed but has nothing to run, and "Gone",
        // whose day is 999, is left out of the list altogether.
        db().execute(QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (9, 'Empty', 1)"));
        db().execute(QStringLiteral("INSERT INTO sequences (sid, namee, day) VALUES (10, 'Gone', 999)"));
        e6() = kFirstRun;
    }
    QStringList listItems()
    {
        auto* c = find<QComboBox>(QStringLiteral("ComboSequences"));
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(ScreenSequencesTest, TheListHoldsTheNamedSessionsAndTheEntryForAll)
{
    openScreen();
    // The whole list is compared, so order matters: no sequence first, then ids 7, 8 and 9, then
    // the entry for all. Id 10 must not appear.
    EXPECT_EQ(
        listItems(),
        QStringList({kNone, item(QStringLiteral("Saturday AM"), 7), item(QStringLiteral("Saturday PM"), 8),
                     item(QStringLiteral("Empty"), 9), item(QStringLiteral("ALL for TimeLine/WarmUp"), 0)}));
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), kNone);
}

TEST_F(ScreenSequencesTest, ASequenceWithRoundsIsUsedAndOneWithoutFallsBack)
{
    openScreen();
    // A sequence with rounds switches numbering to option 4 and locks both event boxes, since the
    // sequence now decides what is printed.
    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("Saturday PM"), 8));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(4)")));
    EXPECT_FALSE(enabled(QStringLiteral("txtstartnum")));
    EXPECT_FALSE(enabled(QStringLiteral("txtendnum")));
    EXPECT_EQ(screen().builder().ActiveSequenceId, 8);
    EXPECT_EQ(textOf(QStringLiteral("opttimedfinal(1)")), QStringLiteral("Prelims/Timed Finals"));

    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."),
              vb::OK);
    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("Empty"), 9));
    // The refused choice is undone everywhere: list entry, numbering option, event boxes, stored
    // id and the builder's id all return to no sequence.
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), kNone);
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_TRUE(enabled(QStringLiteral("txtstartnum")));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));
    EXPECT_EQ(screen().builder().ActiveSequenceId, 0);

    // Goes from a valid sequence to none directly, so the reset is also checked without the
    // not-found message.
    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("Saturday AM"), 7));
    choose(QStringLiteral("ComboSequences"), kNone);
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));

    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("ALL for TimeLine/WarmUp"), 0));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(4)")));
    EXPECT_FALSE(enabled(QStringLiteral("txtstartnum")));
    click(QStringLiteral("CmdExit"));
    // For the entry for all, leaving stores id 0 padded to five characters, whereas dropping a
    // sequence stored a bare "0". Both mean id 0, but the text differs.
    EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0    "));
}

TEST_F(ScreenSequencesTest, SplitHeatEventsRemindThatTheTypeChoosesTheHeats)
{
    // This event is the one difference from the setup of the test above, so the reminder and the
    // shorter caption "Prelims" come from it.
    addEvent(5, QStringLiteral("2"));
    openScreen();
    expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(heatsheetmsg::SplitHeats), vb::OK);
    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("Saturday AM"), 7));
    EXPECT_EQ(textOf(QStringLiteral("opttimedfinal(1)")), QStringLiteral("Prelims"));
    EXPECT_TRUE(enabled(QStringLiteral("Frame6")));
}

// Leaving with a sequence stores "Defined Sequence" too; the sequence still comes back (the list's own
// rule, run while it is filled, must not wipe the stored id first).
TEST_F(ScreenSequencesTest, TheStoredSequenceIsChosenAtStartUp)
{
    // Ids are found despite blanks on either side. Id 12 belongs to no sequence, and id 10 does
    // exist but is not in the list, so both open without a sequence and without a message.
    const struct {
        const char* stored;
        QString shows;
    } cases[] = {
        {"8    ", item(QStringLiteral("Saturday PM"), 8)},
        {"  7", item(QStringLiteral("Saturday AM"), 7)},
        {"0", kNone},
        {"", kNone},
        {"12", kNone},
        {"10", kNone},
    };
    for (const auto& c : cases) {
        // Set again on every pass, because leaving the screen writes the id and would carry the
        // previous case over.
        setupValue(SetupActiveSequenceId) = QString::fromLatin1(c.stored);
        openScreen();
        EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), c.shows) << c.stored;
        // Numbering option 4 must be on exactly when a sequence is shown.
        EXPECT_EQ(checked(QStringLiteral("optnumbers(4)")), c.shows != kNone) << c.stored;
        click(QStringLiteral("CmdExit"));
    }
    // A stored sequence that lost its rounds: its message, then no sequence.
    db().execute(QStringLiteral("DELETE FROM allsequences WHERE sequ = 8"));
    setupValue(SetupActiveSequenceId) = QStringLiteral("8");
    // Announced before the screen opens, because the look-up that fails runs during start-up.
    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."),
              vb::OK);
    openScreen();
    EXPECT_EQ(textOf(QStringLiteral("ComboSequences")), kNone);
    EXPECT_EQ(screen().builder().ActiveSequenceId, 0);
}

TEST_F(ScreenSequencesTest, AfterTheSequenceEditorTheListIsBuiltAgainWithoutTheEntryForAll)
{
    registerAreaWindows();
    openScreen();
    // The handler has to be waiting before the click, since the editor is modal and the click does
    // not return until it is closed.
    onModal(QStringLiteral("FrmSetSequences"), [this](QWidget* w) {
        w->close();
        settle();
    });
    click(QStringLiteral("cmdsequence"));
    // One fewer than the five entries at start-up: the entry for all is gone and "Empty" has moved
    // into last place.
    EXPECT_EQ(listItems().size(), 4);
    EXPECT_EQ(listItems().last(), item(QStringLiteral("Empty"), 9));
    // The last entry is now a sequence: chosen without a look-up (no message for its empty order).
    choose(QStringLiteral("ComboSequences"), item(QStringLiteral("Empty"), 9));
    // The same entry was refused in an earlier test. Here the special treatment goes by place in
    // the list, so being last is enough for it to be accepted.
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(4)")));

    // With no sequence left, the list holds "NO SEQUENCE USED" alone.
    db().execute(QStringLiteral("DELETE FROM sequences"));
    onModal(QStringLiteral("FrmSetSequences"), [this](QWidget* w) {
        w->close();
        settle();
    });
    click(QStringLiteral("cmdsequence"));
    // The sequence chosen above no longer exists, so the numbering also falls back to option 1.
    EXPECT_EQ(listItems(), QStringList({kNone}));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));

    // Its one entry is then the last: outside Meet Duration the list says what the last entry is for.
    onModal(QStringLiteral("FrmSetSequences"), [this](QWidget* w) {
        w->close();
        settle();
    });
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral(
                  "Choice of ALL Sequences is only for Meet Duration calculation. Make that choice first."),
              vb::OK);
    click(QStringLiteral("cmdsequence"));
    EXPECT_TRUE(checked(QStringLiteral("optnumbers(1)")));
    EXPECT_TRUE(enabled(QStringLiteral("txtstartnum")));
}

TEST_F(ScreenSequencesTest, CtrlAltLSetsTheBlankLinesAtThePageEnd)
{
    openScreen();
    const struct {
        // Values from 0 to 10 are taken, with 2.5 giving 2. Numbers outside that range give 2, and
        // text that is no number gives 0. 99999 is too large for a qint16 and still ends as 2, not
        // as a wrapped value.
        const char* answer;
        qint16 lines;
    } cases[] = {{"5", 5}, {"10", 10}, {"2.5", 2}, {"11", 2}, {"-1", 2}, {"x", 0}, {"", 0}, {"99999", 2}};
    for (const auto& c : cases) {
        // 7 is not the expected result of any row, so a key press that changed nothing would be
        // noticed.
        meetState().BlankLinesAtPageEnd = 7;
        expectInput(QStringLiteral("Add blank lines"), QStringLiteral("Number of blank lines at end of page"),
                    QString::fromLatin1(c.answer));
        press(QStringLiteral("txtstartnum"), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(meetState().BlankLinesAtPageEnd, c.lines) << c.answer;
    }
    EXPECT_EQ(textOf(QStringLiteral("txtstartnum")), QStringLiteral("1")) << "the key went no further";
    meetState().BlankLinesAtPageEnd = 7;
    // With Shift added the combination is a different one: no input box is expected and the 7
    // stays.
    press(QStringLiteral("txtstartnum"), Qt::Key_L,
          Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(meetState().BlankLinesAtPageEnd, 7);
}

TEST_F(ScreenSequencesTest, F4SwitchesClassicAndF1ShowsTheBriefHelp)
{
    openScreen();
    // One key switches both ways, so the second press must report the opposite of the first.
    expectMsg(QString(), QStringLiteral("Classic ON"), vb::OK);
    press(QStringLiteral("Opt(1)"), Qt::Key_F4);
    expectMsg(QString(), QStringLiteral("Classic OFF"), vb::OK);
    press(QStringLiteral("Opt(1)"), Qt::Key_F4);
    expectMsg(QStringLiteral("Brief Help..."), QString::fromLatin1(heatsheetmsg::Help1), vb::OK);
    expectMsg(QStringLiteral("Brief Help..."), QString::fromLatin1(heatsheetmsg::Help2), vb::OK);
    // Pressed in a text box, while F4 was pressed on an option button. The two help pages come one
    // after the other in this order.
    press(QStringLiteral("txtendnum"), Qt::Key_F1);
    EXPECT_FALSE(QString::fromLatin1(heatsheetmsg::Help1).contains(QLatin1String("HTML")));
}
