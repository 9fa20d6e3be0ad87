/*
 * Drives the combine screen through its controls and checks its settings record, its meet list
 * file, its messages and the run it starts. Message boxes are announced with expectMsg before the
 * click or key that brings them up. Settings pass from the controls into SetupCombineOptions and
 * the listed meets into combine.qv, and opening the screen again shows what was kept. The refusals
 * of the run buttons and the progress text are tested without the window, on plain values.
 */
#include "combinetest.h"

#include "combine/combinescreen.h"
#include "combine/ui/frmsectionals.h"
#include "platform/textfile.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/recordingprompts.h"
#include "support/seamanswer.h"

#include <QListWidget>

namespace m = sectionalsmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

class FrmSectionalsTest : public CombineTest
{
protected:
    // The load reminder appears while the window opens, so it has to be expected before open is
    // called.
    BaseWindow* openScreen()
    {
        expectMsg(L(m::ReminderTitle), L(m::LoadReminder), vb::OK);
        return open(QStringLiteral("frmsectionals"));
    }

    // The line of comboallmeets whose folder is `folder`.
    QString lineOf(const QString& folder)
    {
        // The loop condition also covers a list that was not found: the search is skipped and the
        // failure below reports the folder instead of a null pointer being used.
        auto* list = find<QListWidget>(QStringLiteral("comboallmeets"));
        for (int i = 0; list && i < list->count(); ++i)
            if (combineMeetFolder(list->item(i)->text()) == folder)
                return list->item(i)->text();
        ADD_FAILURE() << "no meet line for " << folder.toStdString();
        return QString();
    }

    bool checked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }

    // Leaves by the Exit button and requires the split meet reminder exactly once. It suits an
    // exit that succeeds; a refused one is clicked directly, as the transitions test does.
    void exitScreen()
    {
        int reminders = 0;
        ScopedAnswer<void()> reminder(notifier().splitMeetReminder, [&] { ++reminders; });
        click(QStringLiteral("cmdcancel"));
        EXPECT_EQ(reminders, 1);
    }
};

TEST_F(FrmSectionalsTest, TheSettingsRecordComesBackOnTheControlsAndExitWritesItPositionByPosition)
{
    // stored record, the typed counts, what Exit stores, and the counts shown when it is opened again
    struct Case {
        // Positions counted from 0: 1 to 3 hold the automatic count and 4 to 6 the one at large, 7
        // the choice of times, 12 to 14 the maximum of relays, 15 to 17 that of individuals, 20
        // OptSeed and 21 OptPreserve. The third row reads as 3, 5, 2, 2, 4, 3 and 2 in these
        // places.
        const char* stored;
        const char* autoTyped; // nullptr: left as loaded
        // A count has three positions, filled from the right: 12 is stored with a blank before it,
        // and of 1234 the last three digits remain, so 234 is shown afterwards.
        const char* atLargeTyped;
        const char* afterExit;
        const char* autoShown;
        const char* atLargeShown;
    } const cases[] = {
        {"", nullptr, nullptr, "Y      00000      0021        ", "", ""},
        {"", "12", "1234", "Y 1223400000      0021        ", "12", "234"},
        {"Y  3  521011  2  40232        ", nullptr, nullptr, "Y  3  521011  2  40232        ", "3", "5"},
    };
    for (const Case& c : cases) {
        setupValue(SetupCombineOptions) = L(c.stored);
        openScreen();
        if (c.autoTyped)
            type(QStringLiteral("Text1(3)"), L(c.autoTyped));
        if (c.atLargeTyped)
            type(QStringLiteral("Text1(4)"), L(c.atLargeTyped));
        exitScreen();
        EXPECT_EQ(setupValue(SetupCombineOptions), L(c.afterExit)) << c.stored;
        // The second opening reads the record just written by Exit, so the checks from here on
        // cover a full round of saving and loading.
        openScreen();
        EXPECT_EQ(textOf(QStringLiteral("Text1(3)")), L(c.autoShown)) << c.stored;
        EXPECT_EQ(textOf(QStringLiteral("Text1(4)")), L(c.atLargeShown)) << c.stored;
        if (!*c.stored) {
            // an empty record: the screen's defaults
            EXPECT_TRUE(checked(QStringLiteral("opttimes(0)")));
            for (const char* box : {"ComboBecomes(1)", "ComboBecomes(2)", "ComboBecomes(3)"})
                EXPECT_EQ(textOf(L(box)), QStringLiteral("NOT USED"));
            EXPECT_TRUE(checked(QStringLiteral("OptSeed(2)")));
            EXPECT_TRUE(checked(QStringLiteral("OptPreserve(1)")));
            EXPECT_FALSE(checked(QStringLiteral("chkcircle")));
        }
        // Compares pointers, not text, and so is true for the third row alone, the one whose
        // options differ from the defaults.
        if (c.stored == cases[2].stored) {
            EXPECT_TRUE(checked(QStringLiteral("opttimes(2)")));
            EXPECT_EQ(textOf(QStringLiteral("ComboBecomes(1)")), QStringLiteral("SEED TIME"));
            EXPECT_EQ(textOf(QStringLiteral("ComboBecomes(2)")), QStringLiteral("NOT USED"));
            EXPECT_EQ(textOf(QStringLiteral("ComboBecomes(3)")), QStringLiteral("PRELIM TIME"));
            EXPECT_TRUE(checked(QStringLiteral("chkcircle")));
            EXPECT_TRUE(checked(QStringLiteral("chkfaster")));
            EXPECT_EQ(textOf(QStringLiteral("TxtMaxRelays")), QStringLiteral("2"));
            EXPECT_EQ(textOf(QStringLiteral("TxtMaxIndivs")), QStringLiteral("4"));
            EXPECT_TRUE(checked(QStringLiteral("OptSeed(3)")));
            EXPECT_TRUE(checked(QStringLiteral("OptPreserve(2)")));
        }
        EXPECT_TRUE(checked(QStringLiteral("optfrom(1)")));
        EXPECT_EQ(textOf(QStringLiteral("combocuts")), L(m::NoCuts)); // the meet has no cut lists
        exitScreen();
        verifyPrompts();
    }
}

// Both ways out of the screen make the same check. The refused Exit must leave the window open and
// visible, and it then closes normally once the clash is gone, which shows that the refusal is not
// lasting.
TEST_F(FrmSectionalsTest, TwoTransitionsToTheSameTimeAreRefusedByCombineAndByExit)
{
    openScreen();
    choose(QStringLiteral("ComboBecomes(1)"), QStringLiteral("PRELIM TIME"));
    choose(QStringLiteral("ComboBecomes(2)"), QStringLiteral("PRELIM TIME"));
    expectMsg(L(m::ReminderTitle), L(m::Inconsistent), vb::OK);
    click(QStringLiteral("cmdcombine"));
    expectMsg(L(m::ReminderTitle), L(m::Inconsistent), vb::OK);
    click(QStringLiteral("cmdcancel"));
    EXPECT_NE(window(QStringLiteral("frmsectionals")), nullptr);
    EXPECT_TRUE(window(QStringLiteral("frmsectionals"))->isVisible());
    // "NOT USED" twice is no clash
    choose(QStringLiteral("ComboBecomes(1)"), QStringLiteral("NOT USED"));
    choose(QStringLiteral("ComboBecomes(2)"), QStringLiteral("NOT USED"));
    exitScreen();
}

TEST_F(FrmSectionalsTest, TheMeetListIsKeptInCombineQvOncePerMeetAndTheFileGoesWhenTheListIsEmpty)
{
    const QString file = path(QStringLiteral("data1/combine.qv"));
    // The file holds a repeated line and DATA9, which gets no line in the list; one meet remains
    // of the three lines. Exit later writes the cleaned list back in its order, with DATA2 added
    // at the end.
    ASSERT_TRUE(writeText1252(file, QStringLiteral("DATA3\r\nDATA3\r\nDATA9\r\n")));
    openScreen();
    auto* listed = find<QListWidget>(QStringLiteral("lstmeets"));
    ASSERT_EQ(listed->count(), 1);
    EXPECT_EQ(combineMeetFolder(listed->item(0)->text()), QStringLiteral("DATA3"));
    EXPECT_EQ(listed->item(0)->text().size(), 97);

    choose(QStringLiteral("comboallmeets"), lineOf(QStringLiteral("DATA3")));
    expectMsg(L(m::WarningTitle), L(m::Twice), vb::OK);
    click(QStringLiteral("cmdADD"));
    EXPECT_EQ(listed->count(), 1);
    choose(QStringLiteral("comboallmeets"), lineOf(QStringLiteral("DATA2")));
    click(QStringLiteral("cmdADD"));
    EXPECT_EQ(listed->count(), 2);
    exitScreen();
    EXPECT_EQ(readText1252(file).value_or(QString()), QStringLiteral("DATA3\r\nDATA2\r\n"));

    openScreen();
    for (const char* folder : {"DATA3", "DATA2"}) {
        // The list is looked up again because the earlier pointer belongs to the window that was
        // closed.
        listed = find<QListWidget>(QStringLiteral("lstmeets"));
        choose(QStringLiteral("lstmeets"), lineOf(L(folder)));
        click(QStringLiteral("cmdREMOVE"));
    }
    exitScreen();
    EXPECT_FALSE(QFile::exists(file));
}

// A cut and a count at large exclude each other, and the one entered last wins. The change happens
// when the box loses the focus, so the test types into a neighbouring box before it looks at the
// other value.
TEST_F(FrmSectionalsTest, ChoosingACutZeroesTheAtLargeCountAndAnAtLargeCountDropsTheCut)
{
    meetDatabase().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, NAME) VALUES (1, '30.00', 'STATE')"));
    openScreen();
    type(QStringLiteral("Text1(4)"), QStringLiteral("3"));
    press(QStringLiteral("combocuts"), Qt::Key_Down);
    EXPECT_EQ(textOf(QStringLiteral("combocuts")), QStringLiteral("STATE"));
    type(QStringLiteral("Text1(1)"), QStringLiteral("1")); // leaves the cut list
    EXPECT_EQ(textOf(QStringLiteral("Text1(4)")), QStringLiteral("0"));
    type(QStringLiteral("Text1(4)"), QStringLiteral("5"));
    type(QStringLiteral("Text1(2)"), QStringLiteral("1")); // leaves the at-large count
    EXPECT_EQ(textOf(QStringLiteral("combocuts")), L(m::NoCuts));
}

// F4 works from inside a text box and toggles on each press. The maximum of individuals goes into
// the record as soon as its box is left, with no Exit: 2 is found at positions 15 to 17 with two
// blanks before it.
TEST_F(FrmSectionalsTest, F4SwitchesClassicModeAndTheMaximumIsSavedWhenItsBoxIsLeft)
{
    openScreen();
    expectMsg(QString(), QStringLiteral("Classic ON"), vb::OK);
    press(QStringLiteral("Text1(1)"), Qt::Key_F4);
    expectMsg(QString(), QStringLiteral("Classic OFF"), vb::OK);
    press(QStringLiteral("Text1(1)"), Qt::Key_F4);
    press(QStringLiteral("Text1(1)"), Qt::Key_F1); // consumed, shows nothing
    type(QStringLiteral("TxtMaxIndivs"), QStringLiteral("2"));
    expectMsg(L(m::ReminderTitle), L(m::MaxIndivsReminder), vb::OK);
    type(QStringLiteral("Text1(1)"), QStringLiteral("1"));
    EXPECT_EQ(setupValue(SetupCombineOptions).mid(15, 3), QStringLiteral("  2"));
}

// Starts from values that pass the checks, events 1 to 3 and two at large, and spoils them in one
// respect per row. The row on seed times shows the order: missing counts are no reason to refuse
// there, so the event range of 0 is what gets reported.
TEST_F(FrmSectionalsTest, TheRunButtonsRefuseInTheirOrder)
{
    struct Case {
        const char* what;
        bool split;
        std::function<void(CombineScreenValues&)> change;
        const char* message; // "title|text"
    };
    const QString data2 = combineMeetLine(QStringLiteral("DATA2  2    Meet Two"));
    const QString data3 = combineMeetLine(QStringLiteral("DATA3  3    Meet Three"));
    // 40000 is above 32767, the largest 16-bit event number, and is refused like a range below 1.
    // The split case lists data1 in small letters, so the current meet must be recognised in
    // either case.
    const std::vector<Case> cases = {
        {"no meets", false, [](CombineScreenValues& v) { v.listed.clear(); }, "Note:|No meets chosen yet."},
        {"no counts on final times", false, [](CombineScreenValues& v) { v.basis = 1; v.text1[3] = "0"; },
         "Note...|Please specify number of qualifiers"},
        {"no counts on seed times pass to the range", false,
         [](CombineScreenValues& v) { v.text1[3] = ""; v.text1[0] = "0"; }, "Warning:|Enter correct event numbers..."},
        {"range below", false, [](CombineScreenValues& v) { v.text1[1] = "0"; }, "Warning:|Enter correct event numbers..."},
        {"past 16 bits", false, [](CombineScreenValues& v) { v.text1[1] = "40000"; },
         "Warning:|Enter correct event numbers..."},
        {"current meet listed", false,
         [](CombineScreenValues& v) { v.listed.append(combineMeetLine(QStringLiteral("DATA1  1    Meet One"))); },
         "Warning|Set on wrong meet!"},
        {"no event list", false, [](CombineScreenValues& v) { v.eventLineCount = 0; }, nullptr},
        {"start place 0", false, [](CombineScreenValues& v) { v.from = 2; v.startPlace = "0"; },
         "Reminder|Choose correct starting place from which to select qualifiers."},
        {"one meet to split", true, [](CombineScreenValues& v) { v.listed.removeLast(); },
         "Note:|Specify at least two meet to combine."},
        {"split: current meet listed", true,
         [](CombineScreenValues& v) { v.listed.append(combineMeetLine(QStringLiteral("data1  1    Meet One"))); },
         "Warning|Set on wrong meet!"},
    };
    for (const Case& c : cases) {
        CombineScreenValues v;
        v.listed = {data2, data3};
        v.text1 = {"1", "3", "", "2"};
        v.eventLineCount = 3;
        c.change(v);
        RecordingPrompts prompts;
        CombineRun run;
        const bool ran = c.split ? combineSplitMeet(v, run) : combineData(v, run);
        EXPECT_FALSE(ran) << c.what;
        // A null message marks the row without an event list, whose expected text is put together
        // from the screen's own constants.
        const QString expected = c.message ? L(c.message) : L(m::HaltedTitle) + QLatin1Char('|') + L(m::NoEventList);
        ASSERT_FALSE(prompts.messages.isEmpty()) << c.what;
        EXPECT_EQ(prompts.messages.last(), expected) << c.what;
        // The split run puts its question before it checks, so its refusal is the second message,
        // while the plain run gives the refusal alone.
        EXPECT_EQ(prompts.messages.size(), c.split ? 2 : 1) << c.what; // the split run asks first
    }
}

// One of three events is 33 percent. One of 200 comes to 0, and then the text has the percent sign
// without a number. The same figures are checked on the bar itself through dobar.
TEST_F(FrmSectionalsTest, TheProgressBarNamesTheEventAndItsShare)
{
    struct Case {
        int done;
        int total;
        int percent;
        const char* text;
    } const cases[] = {
        {1, 3, 33, "Event 5           33%"},
        {1, 200, 0, "Event 5           %"},
        {3, 3, 100, "Event 5           100%"},
    };
    for (const Case& c : cases) {
        const CombineBar bar = combineBar(5, c.done, c.total);
        EXPECT_EQ(bar.percent, c.percent);
        EXPECT_EQ(bar.text, L(c.text));
    }
    openScreen();
    auto* screen = qobject_cast<frmsectionals*>(window(QStringLiteral("frmsectionals")));
    ASSERT_NE(screen, nullptr);
    screen->dobar(5, 1, 3);
    EXPECT_TRUE(screen->PB->isVisible());
    EXPECT_EQ(screen->PB->barText(), QStringLiteral("Event 5           33%"));
    EXPECT_EQ(screen->PB->percent(), 33);
}

// Goes the whole way from the menu command to an entry in the current meet. The source is filled
// and its connection closed first, and combine.qv puts it on the list, so nothing has to be added
// by hand.
TEST_F(FrmSectionalsTest, CombineDataRunsTheCombineOnTheListedMeetsAndTheCommandOpensTheScreen)
{
    auto a = meet(QStringLiteral("data2"));
    for (Database* db : {a.get(), &meetDatabase()})
        addEvent(*db, 1);
    const qint64 t = addTeam(*a, QStringLiteral("Alpha"), QStringLiteral("ALP"));
    addEntry(*a, addAthlete(*a, QStringLiteral("Ann"), QStringLiteral("Lee"), t), 1, QStringLiteral("30.00"),
             QVariant(), QStringLiteral("29.00"));
    a.reset();
    ASSERT_TRUE(writeText1252(path(QStringLiteral("data1/combine.qv")), QStringLiteral("DATA2\r\n")));
    bool ran = false;
    expectMsg(L(m::ReminderTitle), L(m::LoadReminder), vb::OK); // the screen's load comes first
    // The handler is set before the window is opened, since it has to work the screen while the
    // window is up. The flag ran shows that it really was called; otherwise its checks would be
    // skipped unnoticed.
    onModal(QStringLiteral("frmsectionals"), [&](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("cmdcombine")), QStringLiteral("&Combine Data"));
        type(QStringLiteral("Text1(1)"), QStringLiteral("1"));
        type(QStringLiteral("Text1(2)"), QStringLiteral("1"));
        type(QStringLiteral("Text1(4)"), QStringLiteral("1"));
        expectMsg(QStringLiteral("Operation Complete"), QStringLiteral("Event 1 is completed."), vb::OK);
        click(QStringLiteral("cmdcombine"));
        ran = true;
        exitScreen();
    });
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("mnucombine"), QStringLiteral("Combine Meets")));
    EXPECT_TRUE(ran);
    EXPECT_EQ(meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 1")).toInt(), 1);
}
