/*
 * Tests the two scratch pads, by event and by athlete, the row source under their grid, and the
 * warning dialog. Opening a pad copies entries of the meet into the `edit` table of the report
 * database; a typed seed time goes back to the meet at once, while ticked marks wait for a save
 * when the event, order or filter changes or the pad is left. The window tests run as a script
 * inside the modal pad, which must end by leaving it, and read the entries table afterwards.
 * Messages are announced before the step that raises them, in the order they appear. Tests of a
 * failing save hold a foreign lock on the meet database.
 */
#include "app/ui/areawindows.h"
#include "entries/scratchpad.h"
#include "entries/ui/frmscratchpadwarning.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/ui/grid.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/testmeet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
// Lets GoogleTest print a QString as quoted text when a comparison fails. It stands outside the
// unnamed namespace because GoogleTest finds it through argument lookup, which searches the
// namespace of QString, the global one.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// A small meet: teams Aqua Club (AQC) and Sharks (SHK); event 12 Girls 11-12 100 Free with six
// entries (Eve Abbott scratched without a time, Dee Carr, Bea Moss a bonus entry not to swim, Ann Lee,
// Fay Cole exhibition and needing a card, Cat Dunn of sex X a bonus entry allowed to swim); event 14
// a relay of one team of each club; event 16 Girls 50 Back (Ann Lee, Bea Moss); event 20 a diving
// event (Gus Hart, Ann Lee); event 30 without entries, its age group "15&OV". No entry is marked
// changed for the sync.
class ScratchPadTest : public MeetTest
{
protected:
    // The base set-up comes first because the statements below need the open meet database, and
    // the area windows are registered so that WindowRegistry can open the pads by name. Emptying
    // the tables makes exact counts such as 6 or 10 entries possible.
    void SetUp() override
    {
        MeetTest::SetUp();
        registerAreaWindows();
        // A table name cannot be bound as a parameter, so it is put into the statement text; the
        // names come from this fixed list.
        for (const char* table : {"teams", "athletes", "entries", "events", "sequences", "allsequences"})
            exec(QStringLiteral("DELETE FROM %1").arg(S(table)));
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (1, 'Aqua Club', 'AQC', "
                            "'AD'), (2, 'Sharks', 'SHK', 'AD')"));
        const QString athlete = QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, SCHOOLYR, "
                                               "CLUB, IR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        // The case is mixed in the stored name, "ann" and "LEE"; the pads are expected to show
        // "Lee, Ann".
        exec(athlete, {1, "ann", "LEE", "F", "11", "6", 2, "I"});
        exec(athlete, {2, "Bea", "Moss", "F", "12", "7", 1, "I"});
        exec(athlete, {3, "Cat", "Dunn", "X", "11", "8", 2, "I"});
        exec(athlete, {4, "Dee", "Carr", "F", "12", "5", 1, "I"});
        exec(athlete, {5, "Eve", "Abbott", "F", "10", "9", 2, "I"});
        exec(athlete, {6, "Fay", "Cole", "F", "13", "4", 1, "I"});
        exec(athlete, {7, "Gus", "Hart", "M", "12", "7", 2, "I"});
        // A relay team is a row in athletes with IR 'R', its letter in FIRST and its club in LAST.
        // The pads show this one as "SHK  RELAY  A".
        exec(athlete, {20, "A", "Sharks", "F", "", "", 2, "R"});
        exec(athlete, {21, "B", "Aqua Club", "F", "", "", 1, "R"});
        const QString event = QStringLiteral(
            "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, AGEGROUP, EVENTDIST, STROKENAME, "
            "SHORTSTROKE, SUB, \"DESC\", LANES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', '6')");
        exec(event, {12, "Girls", "F", "I", "11", "12", "11-12", 100, "Freestyle", "Free", ""});
        exec(event, {14, "Mixed", "X", "R", "11", "12", "11-12", 200, "Freestyle Relay", "Free Relay", ""});
        // Event 16 has two rows, sub groups A and B, so that the tests can check that the event
        // list names it once.
        exec(event, {16, "Girls", "F", "I", "11", "12", "11-12", 50, "Backstroke", "Back", "A"});
        exec(event, {16, "Girls", "F", "I", "13", "14", "13-14", 50, "Backstroke", "Back", "B"});
        exec(event, {20, "Mixed", "X", "I", "9", "14", "9-14", 1, "Diving", "Diving", ""});
        exec(event, {30, "Women", "F", "I", "15", "109", "15&OV", 100, "Butterfly", "Fly", ""});
        // The fixed values matter to the scratch test: multi 2, finalscr Y and mastersplace 3
        // differ from what a scratch writes, so a reset can be seen. HASCHANGED starts at 0, which
        // lets changedEntries count just what a test caused.
        const QString entry = QStringLiteral(
            "INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, SCR, EXHIBITION, OVC, "
            "BONUS, "
            "PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, PRELIMTIME, FINALPLACE, PRELIMJDPLACE, MULTI, "
            "FINALSCR, MASTERSPLACE, HASCHANGED) VALUES (?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?, 1, ?, 1, 1, ?, ?, "
            "?, "
            "2, 'Y', '3', 0)");
        // EID, athlete, event, ri, seed, scr, exh, ovc, bonus, lane, prelim time, final place, jd place
        exec(entry, {101, 1, 12, "I", "65.50", 0, 0, 0, 0, 1, "64.00", 2, 3});
        // BONUS holds two marks in one number: 0 is no bonus entry, -1 a bonus entry that does not
        // swim, and -2 a bonus entry that may swim. The pad splits it into the columns BONUSENTRY
        // and BONUS.
        exec(entry, {102, 2, 12, "I", "45.23", 0, 0, 0, -1, 2, "", 0, 0});
        // 9999.55 is the stored form of NT for a swimming event. It sorts after real times, which
        // puts this entry last in seed order.
        exec(entry, {103, 3, 12, "I", "9999.55", 0, 0, 0, -2, 3, "", 0, 0});
        exec(entry, {104, 4, 12, "I", "30.00", 0, 0, 0, 0, 4, "31.00", 1, 1});
        exec(entry, {105, 5, 12, "I", "", -1, 0, 0, 0, 5, "", 0, 0});
        exec(entry, {106, 6, 12, "I", "70.00", 0, -1, -1, 0, 6, "", 0, 0});
        exec(entry, {107, 20, 14, "R", "130.00", 0, 0, 0, 0, 1, "", 0, 0});
        exec(entry, {108, 21, 14, "R", "125.00", 0, 0, 0, 0, 2, "", 0, 0});
        exec(entry, {109, 1, 16, "I", "40.00", 0, 0, 0, 0, 1, "", 0, 0});
        exec(entry, {110, 2, 16, "I", "41.00", 0, 0, 0, 0, 2, "", 0, 0});
        exec(entry, {111, 7, 20, "I", "123.45", 0, 0, 0, 0, 1, "", 0, 0});
        exec(entry, {112, 1, 20, "I", "200.00", 0, 0, 0, 0, 2, "", 0, 0});
    }

    void exec(const QString& sql, const QVariantList& params = {}) { meetDatabase().execute(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        return meetDatabase().scalar(sql, params);
    }
    QVariant entryField(int eid, const char* field)
    {
        return value(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(S(field)), {eid});
    }
    // Counts any value other than 0, so it does not matter which number a save uses as its mark.
    int changedEntries()
    {
        return value(QStringLiteral("SELECT count(*) FROM entries WHERE haschanged <> 0")).toInt();
    }

    // Opens a pad from its name, as the seeding screen does, and runs `script` on it; the script
    // ends by leaving the pad.
    void openPad(const QString& name, const std::function<void()>& script)
    {
        // The script is set up before the window is opened because the pad is modal: open comes
        // back after the script has left the pad. That is also why the lambda may hold `script` by
        // reference.
        onModal(name, [&](QWidget*) { script(); });
        ASSERT_TRUE(WindowRegistry::open(name, QStringLiteral("Scratch Pad")));
    }
    void openByEvent(const std::function<void()>& script)
    {
        openPad(QStringLiteral("FrmEditEntries"), script);
    }
    void openByAthlete(const std::function<void()>& script)
    {
        openPad(QStringLiteral("frmEditEntriesbyAthlete"), script);
    }
    // The reminder is announced before the click, since it appears within it. The two pads have
    // different reminder texts, so a script on the pad by athlete has to pass false.
    void leave(bool byEvent = true)
    {
        expectMsg(QStringLiteral("Reminder"),
                  S(byEvent ? scratchmsg::EventExitReminder : scratchmsg::AthleteExitReminder), vb::OK);
        click(QStringLiteral("CmdExit"));
    }

    // A column of the grid, in the grid's order.
    QStringList column(int col)
    {
        QStringList out;
        // Without a grid the loop does not run and the list is empty, so a comparison fails
        // instead of the test crashing.
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        for (int r = 0; g && r < g->rowCount(); ++r)
            out << g->text(r, col);
        return out;
    }
    // Looked up afresh at each call because a new order or filter moves the rows. The whole text
    // must match, and a name that is not there gives -1.
    int rowOf(const QString& name) { return int(column(ScrName).indexOf(name)); }
    QString cell(const QString& name, int col)
    {
        return grid(QStringLiteral("TDBGrid1"))->text(rowOf(name), col);
    }
    void chooseEvent(int n)
    {
        // The blank after the number keeps one event from passing for another: "1 " does not match
        // a line starting with "12 ". If no line matches, the event stays as it is.
        auto* c = find<QComboBox>(QStringLiteral("ComboEvents"));
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(QString::number(n) + QLatin1Char(' ')))
                choose(QStringLiteral("ComboEvents"), c->itemText(i));
    }

    // The `edit` rows in stored order, selected fields joined by "|".
    QStringList editRows(const QString& fields)
    {
        QStringList out;
        // Read straight from the report database, past the grid, so a test can compare what was
        // copied with what is displayed. The query sets no order of its own.
        Recordset rs =
            meetState().ReportDatabase->openRecordset(QStringLiteral("SELECT %1 FROM edit").arg(fields));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.field(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(ScratchPadTest, ByEventCopiesEveryEntryOfTheEventWithItsMarksInSeedOrder)
{
    openByEvent([this] {
        EXPECT_EQ(textOf(QStringLiteral("LabelEvent")).left(21), QStringLiteral("Event # 12 Girls  11-"));
        EXPECT_EQ(textOf(QStringLiteral("Label9")), QStringLiteral("6 ENTRIES"));
        // NUM follows the seed time: Abbott's empty time comes first, then 30.00, 45.23, 65.50,
        // 70.00 and 9999.55. For display 65.50 becomes 1:05.50, a bonus entry gets a B behind its
        // time, and NT with that mark reads NTB. EVNUM and Changed stay empty in the pad by event.
        EXPECT_EQ(
            editRows(QStringLiteral("SWID, NUM, SCR, EXH, OVC, BONUS, BONUSENTRY, NAME, SEX, AGE, GRADE, "
                                    "TEAM, TIME, DECTIME, COURSE, EVNUM, Changed")),
            (QStringList{
                "5|1|-1|0|0|0|0|Abbott, Eve|F|10|9|Sharks|||Y||",
                "4|2|0|0|0|0|0|Carr, Dee|F|12|5|Aqua Club|:30.00|30.00|Y||",
                "2|3|0|0|0|0|-1|Moss, Bea|F|12|7|Aqua Club|:45.23B|45.23|Y||",
                "1|4|0|0|0|0|0|Lee, Ann|F|11|6|Sharks|1:05.50|65.50|Y||",
                "6|5|0|-1|-1|0|0|Cole, Fay|F|13|4|Aqua Club|1:10.00|70.00|Y||",
                "3|6|0|0|0|-1|-1|Dunn, Cat|X|11|8|Sharks|NTB|9999.55|Y||",
            }));
        // By name, with the boxes ticked as stored.
        EXPECT_EQ(column(ScrName), (QStringList{"Abbott, Eve", "Carr, Dee", "Cole, Fay", "Dunn, Cat",
                                                "Lee, Ann", "Moss, Bea"}));
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        EXPECT_EQ(g->colCount(), 14);
        EXPECT_TRUE(g->isColumnHidden(ScrSwid));
        EXPECT_TRUE(g->isColumnHidden(ScrNum));
        EXPECT_EQ(g->columnSpec(ScrBonusSwim).caption, QStringLiteral("BONUS SWIM"));
        EXPECT_TRUE(g->columnSpec(ScrBonusEntry).checkBox);
        EXPECT_EQ(
            g->gridModel()->data(g->gridModel()->index(rowOf("Dunn, Cat"), ScrBonusSwim), Qt::CheckStateRole),
            Qt::Checked);

        // The relay event names its teams; the diving event shows scores.
        chooseEvent(14);
        // Relay names are built from the club's initials and the team letter, so AQC sorts before
        // SHK although the Sharks entry was added first.
        EXPECT_EQ(column(ScrName), (QStringList{"AQC  RELAY  B", "SHK  RELAY  A"}));
        EXPECT_EQ(column(ScrTime), (QStringList{"2:05.00", "2:10.00"}));
        chooseEvent(20);
        // A diving score keeps its form: 123.45 is not turned into 2:03.45 as a swimming time
        // would be.
        EXPECT_EQ(column(ScrTime), (QStringList{"123.45", "200.00"}));
        EXPECT_EQ(textOf(QStringLiteral("Label9")), QStringLiteral("2 ENTRIES"));

        // The event split into sub groups is listed once; 0 never.
        const auto* events = find<QComboBox>(QStringLiteral("ComboEvents"));
        // Six event rows give five lines, because the two sub groups of event 16 share one. The
        // line takes the age group 11-12 of the first of them.
        ASSERT_EQ(events->count(), 5);
        EXPECT_EQ(events->itemText(2), QStringLiteral("16   Girls 11-12 50 Back").leftJustified(50));

        // No entries: the message, the event shown, the count of the last event kept.
        expectMsg(QString(), QStringLiteral("NO DATA for event 30"), vb::OK);
        chooseEvent(30);
        EXPECT_EQ(g->rowCount(), 0);
        // The count still belongs to event 20, although the grid is empty and the label already
        // names event 30.
        EXPECT_EQ(textOf(QStringLiteral("Label9")), QStringLiteral("2 ENTRIES"));
        const QString label = textOf(QStringLiteral("LabelEvent"));
        EXPECT_TRUE(label.startsWith(QStringLiteral("Event # 30 Women"))) << label.toStdString();
        // Shown as stored: one ampersand, no access key.
        EXPECT_EQ(label.count(QStringLiteral("15&OV")), 1);
        EXPECT_FALSE(label.contains(QStringLiteral("&&")));
        leave();
    });
}

TEST_F(ScratchPadTest, ByEventOrdersAndTeamLimit)
{
    openByEvent([this] {
        struct Case {
            const char* option;
            QStringList names;
        };
        // Ties show the second key. By team, then seed time: Carr 30.00, Moss 45.23 and Cole 70.00
        // for Aqua Club, then the Sharks. By age: Lee and Dunn are both 11, and Lee's 65.50 goes
        // before Dunn's NT. Option 3 is seed time alone, and option 0 the name order in which the
        // pad opens.
        const Case cases[] = {
            {"OptSort(1)", {"Carr, Dee", "Moss, Bea", "Cole, Fay", "Abbott, Eve", "Lee, Ann", "Dunn, Cat"}},
            {"OptSort(2)", {"Abbott, Eve", "Lee, Ann", "Dunn, Cat", "Carr, Dee", "Moss, Bea", "Cole, Fay"}},
            {"OptSort(3)", {"Abbott, Eve", "Carr, Dee", "Moss, Bea", "Lee, Ann", "Cole, Fay", "Dunn, Cat"}},
            {"OptSort(0)", {"Abbott, Eve", "Carr, Dee", "Cole, Fay", "Dunn, Cat", "Lee, Ann", "Moss, Bea"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.option);
            click(S(c.option));
            EXPECT_EQ(column(ScrName), c.names);
        }
        // A high school meet sorts the age option by grade.
        meetState().MeetTypeCode = 2;
        // The grades run from 4 to 9 and differ from the age order: Abbott, the youngest at 10, is
        // in grade 9 and moves from first to last.
        click(QStringLiteral("OptSort(2)"));
        EXPECT_EQ(column(ScrName), (QStringList{"Cole, Fay", "Carr, Dee", "Lee, Ann", "Moss, Bea",
                                                "Dunn, Cat", "Abbott, Eve"}));

        // The text of a team line holds the name in 25 places and the team number in 10, and has
        // to be given in full to pick the line.
        choose(QStringLiteral("ComboTeam"),
               QStringLiteral("Sharks").leftJustified(25) + QStringLiteral("2").leftJustified(10));
        // The team limit keeps the order chosen before it, here by grade: Lee 6, Dunn 8, Abbott 9.
        EXPECT_EQ(column(ScrName), (QStringList{"Lee, Ann", "Dunn, Cat", "Abbott, Eve"}));
        EXPECT_EQ(textOf(QStringLiteral("Label9")), QStringLiteral("3 ENTRIES"));
        EXPECT_EQ(column(ScrTime), (QStringList{"1:05.50", "NTB", ""}));

        // Each reload saved the rows shown before it: every entry of the event is marked for the sync.
        EXPECT_EQ(changedEntries(), 6);
        // Previous on the first line does nothing, saves nothing.
        exec(QStringLiteral("UPDATE entries SET haschanged = 0"));
        click(QStringLiteral("CmdPrevious"));
        EXPECT_EQ(changedEntries(), 0);
        EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboEvents"))->currentIndex(), 0);

        expectMsg(QStringLiteral("Reminder"), S(scratchmsg::Help), vb::OK);
        click(QStringLiteral("Command1"));
        leave();
    });
}

TEST_F(ScratchPadTest, TypedSeedTimesAreCheckedAndStoredAtOnce)
{
    struct Case {
        const char* typed;
        const char* message; // null: accepted
        const char* cell;
        const char* stored;
    };
    // Digits are read from the right: hundredths, seconds, minutes. 012345 is 1:23.45, or 83.45
    // seconds, and of the seven digits in 1234567 the last six count, giving 23 * 60 + 45.67 =
    // 1425.67. 7500 would mean 75 seconds and is refused, while 11500 is 1:15.00. The order of the
    // cases matters: a refused one expects the cell and the stored time left by the last accepted
    // one.
    const Case swim[] = {
        {"012345", nullptr, " 1:23.45", "83.45"},
        {"1234567", nullptr, "23:45.67", "1425.67"},
        {"999", scratchmsg::InvalidTime, "23:45.67", "1425.67"},
        {"1000", nullptr, "  :10.00", "10.00"},
        {"7500", scratchmsg::InvalidTime, "  :10.00", "10.00"},
        {"11500", nullptr, " 1:15.00", "75.00"},
        {"n", nullptr, "NT", "9999.55"},
        {"12.34", scratchmsg::PointRefused, "NT", "9999.55"},
        {"12:34", scratchmsg::DigitsOnly, "NT", "9999.55"},
        {"1 2", scratchmsg::DigitsOnly, "NT", "9999.55"},
    };
    // For diving the digits are a score with two decimals, so 4525 is 45.25. NT is stored as a
    // single blank here, not as 9999.55.
    const Case diving[] = {
        {"4525", nullptr, "  45.25", "45.25"},
        {"N", nullptr, "NT", " "},
    };
    openByEvent([&] {
        for (const Case& c : swim) {
            SCOPED_TRACE(c.typed);
            if (c.message)
                expectMsg(QStringLiteral("Reminder"), S(c.message), vb::OK);
            ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrTime, S(c.typed)));
            EXPECT_EQ(cell("Lee, Ann", ScrTime), S(c.cell));
            // Read while the pad is still open and before any save, so the time must have been
            // written when the cell was left.
            EXPECT_EQ(entryField(101, "seedtime").toString(), S(c.stored));
            // Checked within the loop, so a message that did not come is reported under the typed
            // text that should have raised it.
            verifyPrompts();
        }
        chooseEvent(20);
        // Going to event 20 saved the rows of event 12 and marked them. The marks are cleared so
        // that the count after the loop shows the diving edits alone.
        exec(QStringLiteral("UPDATE entries SET haschanged = 0"));
        for (const Case& c : diving) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrTime, S(c.typed)));
            EXPECT_EQ(cell("Lee, Ann", ScrTime), S(c.cell));
            EXPECT_EQ(entryField(112, "seedtime").toString(), S(c.stored));
        }
        // The store does not mark the entry for the sync; only the save does.
        EXPECT_EQ(changedEntries(), 0);
        leave();
    });
}

TEST_F(ScratchPadTest, BonusCellRulesThenTheSaveWritesTheMarksAndAScratchsFields)
{
    openByEvent([this] {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        // Reads the check state from the grid's model, that is, what the box shows and not what is
        // stored. The row is looked up by name each time.
        const auto ticked = [&](const char* name, int col) {
            return g->gridModel()->data(g->gridModel()->index(rowOf(S(name)), col), Qt::CheckStateRole) ==
                   Qt::Checked;
        };
        // Not a bonus entry: BONUS SWIM refused.
        expectMsg(QString(), S(scratchmsg::NotBonus), vb::OK);
        // The refused tick must also disappear from the box, which the next line checks; a message
        // alone would leave the grid showing a mark that the entry does not have.
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrBonusSwim);
        EXPECT_FALSE(ticked("Lee, Ann", ScrBonusSwim));
        // BONUS ENTRY gives the marker; then BONUS SWIM is allowed.
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrBonusEntry);
        EXPECT_EQ(cell("Lee, Ann", ScrTime), QStringLiteral("1:05.50B"));
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrBonusSwim);
        EXPECT_TRUE(ticked("Lee, Ann", ScrBonusSwim));
        // Scratch Carr.
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Carr, Dee"), ScrScr);
        click(QStringLiteral("CmdNext")); // saves event 12
        // Both bonus boxes are ticked for Lee, so the two marks are stored together as -2.
        EXPECT_EQ(entryField(101, "bonus").toInt(), -2);
        EXPECT_EQ(entryField(102, "bonus").toInt(), -1); // saved again as it was
        EXPECT_EQ(entryField(103, "bonus").toInt(), -2);
        // Three of the six rows were left alone and are marked all the same: the pad by event
        // writes back each row it shows.
        EXPECT_EQ(changedEntries(), 6);
        // Before the scratch this entry had final place 1, prelim place 1 and a prelim time of
        // 31.00, so each check below sees a real change. The time becomes 9999.77 and mastersplace
        // fifteen blanks.
        EXPECT_EQ(entryField(104, "scr").toInt(), -1);
        EXPECT_EQ(entryField(104, "mastersplace").toString(), QString(15, QLatin1Char(' ')));
        EXPECT_EQ(entryField(104, "multi").toInt(), 0);
        EXPECT_EQ(entryField(104, "finalscr").toString(), QStringLiteral("N"));
        EXPECT_EQ(entryField(104, "finalplace").toInt(), 0);
        EXPECT_EQ(entryField(104, "prelimjdplace").toInt(), 0);
        EXPECT_EQ(entryField(104, "prelimtime").toString(), QStringLiteral("9999.77"));
        EXPECT_EQ(entryField(104, "prelimlane").toInt(), 4); // heats and lanes stay
        EXPECT_EQ(entryField(101, "finalplace").toInt(), 2); // not scratched: untouched
        EXPECT_EQ(entryField(106, "exhibition").toInt(), -1);
        EXPECT_EQ(entryField(106, "ovc").toInt(), -1);

        // Coming back loads event 12 from the entries table again, so the B behind the time now
        // comes from the stored -2 and not from the earlier tick.
        click(QStringLiteral("CmdPrevious"));
        EXPECT_EQ(cell("Lee, Ann", ScrTime), QStringLiteral("1:05.50B"));
        // Unticking BONUS ENTRY takes the marker and BONUS SWIM away; un-scratching keeps the prelim time.
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrBonusEntry);
        EXPECT_EQ(cell("Lee, Ann", ScrTime), QStringLiteral("1:05.50"));
        EXPECT_FALSE(ticked("Lee, Ann", ScrBonusSwim));
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Carr, Dee"), ScrScr);
        leave();
    });
    EXPECT_EQ(entryField(101, "bonus").toInt(), 0);
    EXPECT_EQ(entryField(104, "scr").toInt(), 0);
    // The 31.00 that the scratch replaced is not brought back when the scratch is taken off; the
    // entry keeps 9999.77.
    EXPECT_EQ(entryField(104, "prelimtime").toString(), QStringLiteral("9999.77"));
}

TEST_F(ScratchPadTest, LeavingRepairsEmptyHeatsAndLanesRemindsAndOpensNoOtherPad)
{
    // The empty fields are put into event 16 while the pad works on event 12, so the repair has to
    // reach entries that the pad does not show.
    exec(QStringLiteral("UPDATE entries SET prelimheat = NULL, finallane = NULL WHERE event = 16"));
    openByEvent([this] {
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrScr);
        expectMsg(QStringLiteral("Reminder"), S(scratchmsg::EventExitReminder), vb::OK);
        // Command2 leaves the pad with the same reminder as CmdExit, and the mark set above has to
        // be saved on this way out too.
        click(QStringLiteral("Command2"));
    });
    EXPECT_EQ(
        value(QStringLiteral("SELECT count(*) FROM entries WHERE prelimheat IS NULL OR finallane IS NULL "
                             "OR prelimlane IS NULL OR finalheat IS NULL"))
            .toInt(),
        0);
    EXPECT_EQ(entryField(109, "prelimheat").toInt(), 0);
    EXPECT_EQ(entryField(101, "scr").toInt(), -1);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmEditEntriesbyAthlete")), nullptr);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("FrmEditEntries")), nullptr);

    // The close box runs the same steps.
    openByEvent([this] {
        // Ticks the same box again. The scratch saved by the first visit is therefore taken off,
        // and finding 0 at the end proves that the close box saved as well.
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrScr);
        expectMsg(QStringLiteral("Reminder"), S(scratchmsg::EventExitReminder), vb::OK);
        window(QStringLiteral("FrmEditEntries"))->close();
    });
    EXPECT_EQ(entryField(101, "scr").toInt(), 0);
}

TEST_F(ScratchPadTest, F9GoesToTheEventListAndAnEntryGoneMeanwhileIsPassedOver)
{
    openByEvent([this] {
        press(QStringLiteral("TDBGrid1"), Qt::Key_F9);
        EXPECT_TRUE(find<QComboBox>(QStringLiteral("ComboEvents"))->hasFocus());
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrScr);
        // Removes Abbott's entry while its row is still in the pad. The save finds nothing to
        // update for it, has to carry on with the others without a message, and so marks five
        // entries and not six.
        exec(QStringLiteral("DELETE FROM entries WHERE EID = 105"));
        leave();
    });
    EXPECT_EQ(entryField(101, "scr").toInt(), -1);
    EXPECT_EQ(changedEntries(), 5);
}

TEST_F(ScratchPadTest, ByAthleteSequenceEditorOpensAndTheListIsReadAfresh)
{
    exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (3, 'Morning', 1)"));
    // ORDER is a keyword in SQL and is quoted to serve as a column name. This row puts event 20
    // into sequence 3, which is why the grid shows two rows further down.
    exec(QStringLiteral("INSERT INTO allsequences (SEQU, EVNUM, PF, \"ORDER\") VALUES (3, 20, 'F', 1)"));
    openByAthlete([this] {
        choose(QStringLiteral("ComboSequences"), SequenceItemText(QStringLiteral("Morning"), 3));
        // Plays the user in the sequence editor: adds a sequence, then leaves. It is set up before
        // the click that opens the editor.
        onModal(QStringLiteral("FrmSetSequences"), [this](QWidget*) {
            exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (4, 'Evening', 1)"));
            click(QStringLiteral("CmdExit"));
        });
        click(QStringLiteral("cmdsequence"));
        auto* sequences = find<QComboBox>(QStringLiteral("ComboSequences"));
        // The new sequence follows Morning in the list, and the lines below check that reading the
        // list again neither lost the chosen sequence nor its filter.
        EXPECT_EQ(sequences->findText(SequenceItemText(QStringLiteral("Evening"), 4)), 2);
        EXPECT_EQ(sequences->currentText(), SequenceItemText(QStringLiteral("Morning"), 3));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2);
        leave(false);
    });
}

TEST_F(ScratchPadTest, LetterSearchInNameOrder)
{
    exec(QStringLiteral("DELETE FROM entries WHERE EID IN (101, 102)"));
    openByEvent([this] {
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        g->setFocus();
        g->setCurrentCell(0, ScrName);
        // With Lee and Moss gone the names are Abbott, Carr, Cole and Dunn. Pressing C again goes
        // on to Cole and then back round to Carr. B has no name of its own and stops at the next
        // one, Carr; nothing follows Z, so it ends on the last row, Dunn.
        const char* expected[] = {"Carr, Dee", "Cole, Fay", "Carr, Dee", "Carr, Dee", "Dunn, Cat"};
        const Qt::Key keys[] = {Qt::Key_C, Qt::Key_C, Qt::Key_C, Qt::Key_B, Qt::Key_Z};
        for (int i = 0; i < 5; ++i) {
            press(QStringLiteral("TDBGrid1"), keys[i]);
            EXPECT_EQ(g->text(g->row(), ScrName), S(expected[i])) << i;
        }
        // In another order, or another column, a letter searches nothing.
        click(QStringLiteral("OptSort(3)"));
        // Abbott is on row 0 in seed order as well. In name order D would have gone to Dunn, so
        // staying on row 0 shows that the key was ignored.
        g->setCurrentCell(0, ScrName);
        press(QStringLiteral("TDBGrid1"), Qt::Key_D);
        EXPECT_EQ(g->row(), 0);
        leave();
    });
}

TEST_F(ScratchPadTest, ByAthleteFiltersAndShowsEachRowByItsOwnEventsKind)
{
    // Leaves an active sequence from earlier, number 5, that the sequences table does not hold.
    // Opening the pad has to set it to 0, so that the list starts unfiltered.
    setupValue(SetupActiveSequenceId) = QStringLiteral("5");
    exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (3, 'Morning', 1)"));
    exec(QStringLiteral("INSERT INTO allsequences (SEQU, EVNUM, PF, \"ORDER\") VALUES (3, 20, 'F', 1)"));
    // The event loaded last is a swimming event: the diving rows still show scores.
    GetEventData(12);
    openByAthlete([this] {
        EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("0"));
        EXPECT_EQ(textOf(QStringLiteral("LabelTeam")), QStringLiteral("TEAM:  ALL TEAMS"));
        // The meet has twelve entries, but the pad opens on individual events, which leaves out
        // the two relays of event 14.
        EXPECT_EQ(textOf(QStringLiteral("Label9")), QStringLiteral("10 ENTRIES"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->colCount(), 16);
        // Each name carries its event, as one athlete can have several rows: Lee has three. Unlike
        // in the pad by event, TEAM holds the initials, and Changed starts as N.
        const QStringList rows = editRows(QStringLiteral("NAME, EVNUM, TEAM, Changed, TIME"));
        EXPECT_TRUE(rows.contains(QStringLiteral("Lee, Ann ev 12|12|SHK|N|1:05.50")))
            << rows.join('\n').toStdString();
        EXPECT_TRUE(rows.contains(QStringLiteral("Hart, Gus ev 20|20|SHK|N|123.45")));
        EXPECT_TRUE(rows.contains(QStringLiteral("Lee, Ann ev 20|20|SHK|N|200.00")));
        EXPECT_EQ(cell("Lee, Ann ev 12", 8).left(7), QStringLiteral("EV# 12 "));
        // Name, then the text order of the event numbers.
        EXPECT_EQ(column(ScrName).mid(5, 3),
                  (QStringList{"Lee, Ann ev 12", "Lee, Ann ev 16", "Lee, Ann ev 20"}));

        check(QStringLiteral("OptSex(1)"));
        // The filter is by the athlete's sex, not the event's. Dunn, of sex X, passes both the
        // girls' and the boys' filter.
        EXPECT_FALSE(column(ScrName).contains(QStringLiteral("Hart, Gus ev 20")));
        EXPECT_TRUE(column(ScrName).contains(QStringLiteral("Dunn, Cat ev 12")));
        check(QStringLiteral("OptSex(2)"));
        EXPECT_EQ(column(ScrName), (QStringList{"Dunn, Cat ev 12", "Hart, Gus ev 20"}));
        check(QStringLiteral("OptSex(0)"));

        choose(QStringLiteral("ComboTeam"),
               QStringLiteral("Aqua Club").leftJustified(25) + QStringLiteral("1").leftJustified(10));
        EXPECT_EQ(textOf(QStringLiteral("LabelTeam")), QStringLiteral("TEAM:  Aqua Club").leftJustified(32));
        // The four rows are Moss in events 12 and 16, and Carr and Cole in event 12.
        EXPECT_EQ(column(11), (QStringList(4, QStringLiteral("AQC"))));
        choose(QStringLiteral("ComboTeam"), S(scratchmsg::AllTeams));

        check(QStringLiteral("OptIR(2)"));
        EXPECT_EQ(column(ScrName), (QStringList{"AQC  RELAY  B ev 14", "SHK  RELAY  A ev 14"}));
        check(QStringLiteral("OptIR(1)"));

        choose(QStringLiteral("ComboSequences"), SequenceItemText(QStringLiteral("Morning"), 3));
        // The choice is also kept in the setup values, not just in the combo box, and replaces the
        // 0 written on opening.
        EXPECT_EQ(setupValue(SetupActiveSequenceId), QStringLiteral("3"));
        EXPECT_EQ(column(ScrName), (QStringList{"Hart, Gus ev 20", "Lee, Ann ev 20"}));
        // A diving row is typed as a score.
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, ScrTime, QStringLiteral("4525")));
        // Row 0 is Hart in event 20, entry 111. The digits become 45.25 because the row's own
        // event is diving, although event 12 was the last one loaded before the pad opened.
        EXPECT_EQ(entryField(111, "seedtime").toString(), QStringLiteral("45.25"));

        expectMsg(QString(), S(scratchmsg::NoData), vb::OK);
        // Sequence 3 holds event 20 alone, an individual event, so asking for its relays leaves
        // nothing to show.
        check(QStringLiteral("OptIR(2)"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 0);
        leave(false);
    });
}

// Here the Changed column decides what is saved: Y for a touched row, N for the rest. This differs
// from the pad by event, where each row shown is written.
TEST_F(ScratchPadTest, ByAthleteWritesOnlyTheRowsTouchedEachToItsOwnEvent)
{
    openByAthlete([this] {
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 10);
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann ev 16"), ScrScr);
        EXPECT_EQ(cell("Lee, Ann ev 16", ScrChanged), QStringLiteral("Y"));
        // A BONUS SWIM refused marks nothing.
        expectMsg(QString(), S(scratchmsg::NotBonus), vb::OK);
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Carr, Dee ev 12"), ScrBonusSwim);
        EXPECT_EQ(cell("Carr, Dee ev 12", ScrChanged), QStringLiteral("N"));
        leave(false);
    });
    EXPECT_EQ(changedEntries(), 1);
    // Lee has entries 101, 109 and 112. The scratch in event 16 must land on 109 alone, so a save
    // that went by the athlete without the event would fail on the check of 101.
    EXPECT_EQ(entryField(109, "scr").toInt(), -1);
    EXPECT_NE(entryField(109, "haschanged").toInt(), 0);
    EXPECT_EQ(entryField(101, "scr").toInt(), 0);
}

TEST_F(ScratchPadTest, ALongNameIsCutInThePadAndItsEntrySaved)
{
    // The full text would be 20 letters, a comma, a blank and 15 letters, 37 in all. The pad keeps
    // 35, which cuts the first name after 13 letters.
    exec(QStringLiteral(
        "UPDATE athletes SET LAST = 'Abcdefghijklmnopqrst', FIRST = 'Fedcbazyxwvutsr' WHERE ID = 1"));
    openByEvent([this] {
        const QString name = QStringLiteral("Abcdefghijklmnopqrst, Fedcbazyxwvut");
        ASSERT_GE(rowOf(name), 0) << column(ScrName).join('\n').toStdString();
        toggleCell(QStringLiteral("TDBGrid1"), rowOf(name), ScrScr);
        leave();
    });
    // The scratch arrives although the name in the pad no longer equals the stored one, so a cut
    // name does not keep the save from finding its entry.
    EXPECT_EQ(entryField(101, "scr").toInt(), -1);
    openByAthlete([this] {
        // Names in this pad are longer still because of the event added to them, and none of the
        // ten rows may be lost for it.
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 10);
        leave(false);
    });
}

TEST_F(ScratchPadTest, ABusyDatabaseLeavesTheRowsUnsavedAndThePadOpen)
{
    // A short wait makes a write against the lock give up soon, so the test does not sit through
    // the usual timeout.
    meetDatabase().setBusyTimeout(50);
    openByEvent([this] {
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrScr);
        {
            // The lock lasts to the end of this block. The leave() after it therefore finds the
            // database free and can save.
            ForeignLock lock(meetDatabasePath());
            ASSERT_TRUE(lock.held());
            // All six names are listed although one row was touched, since the pad by event writes
            // back each row. They stand in the seed order in which they were copied.
            const QString text =
                S(scratchmsg::NotSavedRows) +
                QStringLiteral("\rAbbott, Eve\rCarr, Dee\rMoss, Bea\rLee, Ann\rCole, Fay\rDunn, Cat\r\r") +
                S(LockedReason) + QStringLiteral("\r\r") + S(scratchmsg::NotSavedStays);
            expectMsg(S(NotSavedTitle), text, vb::OK);
            click(QStringLiteral("CmdNext"));
            // The pad must not move on after a failed save: it stays on event 12, and the tick is
            // still in the cell, ready for another try.
            EXPECT_EQ(find<QComboBox>(QStringLiteral("ComboEvents"))->currentIndex(), 0);
            EXPECT_EQ(cell("Lee, Ann", ScrScr), QStringLiteral("-1"));
            // Leaving raises four messages in this order: the failed repair of heats and lanes,
            // the usual reminder, the unsaved rows, and the question whether to leave without
            // saving. No keeps the pad open.
            expectMsg(S(NotSavedTitle),
                      S(scratchmsg::RepairNotSaved) + QStringLiteral(" was not saved.\r\r") + S(LockedReason),
                      vb::OK);
            expectMsg(QStringLiteral("Reminder"), S(scratchmsg::EventExitReminder), vb::OK);
            expectMsg(S(NotSavedTitle), text, vb::OK);
            expectMsg(S(NotSavedTitle), S(scratchmsg::LeaveUnsaved), vb::No);
            click(QStringLiteral("CmdExit"));
            EXPECT_NE(window(QStringLiteral("FrmEditEntries")), nullptr);
            EXPECT_EQ(entryField(101, "scr").toInt(), 0);
        }
        leave();
    });
    EXPECT_EQ(entryField(101, "scr").toInt(), -1);
}

TEST_F(ScratchPadTest, ASeedTimeThatCannotBeStoredIsToldAndTheCellKeepsItsTime)
{
    // A networked operator: the scratch table in a file of its own, the meet held by another computer.
    const QString local = home() + QStringLiteral("/local/report.mdb");
    // With `edit` in a file of its own, the pad can still write there while the meet is locked.
    // The one write that fails is the seed time in the meet's entries table.
    copyTestMeetDatabase(local);
    meetState().ReportDatabase = Database::open(local);
    meetDatabase().setBusyTimeout(50);
    openByEvent([this] {
        // The lock is taken after the pad has opened, so the entries have already been copied and
        // the failure hits the edit alone.
        ForeignLock lock(meetDatabasePath());
        expectMsg(S(NotSavedTitle),
                  S(scratchmsg::SeedTimeNotSaved) + QStringLiteral(" was not saved.\r\r") + S(LockedReason),
                  vb::OK);
        ASSERT_TRUE(
            editCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrTime, QStringLiteral("012345")));
        EXPECT_EQ(cell("Lee, Ann", ScrTime), QStringLiteral("1:05.50"));
        // The row in `edit` has to go back to the old time along with the cell; otherwise the next
        // load of the grid would show a time that the meet does not have.
        EXPECT_TRUE(editRows(QStringLiteral("NAME, TIME")).contains(QStringLiteral("Lee, Ann|1:05.50")));
        // Released before the script ends, so that the repair and the save on leaving can go
        // through without further messages.
        lock.release();
        EXPECT_EQ(entryField(101, "seedtime").toString(), QStringLiteral("65.50"));
        leave();
    });
}

TEST_F(ScratchPadTest, TheWarningDialogAnswersAndItsCheckBox)
{
    struct Case {
        const char* button;
        int note; // the answer to the NOTE question, 0 when none is asked
        bool tick;
        const char* answer;
    };
    // Y needs two agreements, the Yes button and then Yes to the note; any other way out gives N.
    // The check box is independent of the answer and is reported even when the dialog is shut by
    // its close box.
    const Case cases[] = {
        {"CmdYes", vb::Yes, true, "Y"},
        {"CmdYes", vb::No, false, "N"},
        {"CmdNo", 0, false, "N"},
        {nullptr, 0, true, "N"}, // the close box
    };
    for (const Case& c : cases) {
        onModal(QStringLiteral("frmSCRATCHPADWARNING"), [&](QWidget* w) {
            check(QStringLiteral("ChkNoShow"), c.tick);
            if (c.note)
                expectMsg(QStringLiteral("NOTE"), S(scratchwarningmsg::Note), c.note);
            if (c.button)
                click(S(c.button));
            else
                w->close();
        });
        QString answer;
        // Starts at -1, which is neither of the two valid results, so the test notices if Loader
        // does not set it.
        qint16 flag = -1;
        form<frmSCRATCHPADWARNING>()->Loader(answer, flag);
        EXPECT_EQ(answer, S(c.answer));
        EXPECT_EQ(flag, c.tick ? 1 : 0);
        verifyPrompts();
    }
}

TEST_F(ScratchPadTest, APadWhoseSaveKeepsFailingCanBeLeftWithoutSaving)
{
    meetDatabase().setBusyTimeout(50);
    // Declared outside the script so that the lock is still held when the pad closes; inside, it
    // would end with the lambda.
    std::unique_ptr<ForeignLock> lock;
    openByEvent([&] {
        toggleCell(QStringLiteral("TDBGrid1"), rowOf("Lee, Ann"), ScrScr);
        // Taken after the pad has opened and the box is ticked, since opening the pad writes the
        // copied rows and is meant to succeed here.
        lock = std::make_unique<ForeignLock>(meetDatabasePath()); // a lock that never clears
        ASSERT_TRUE(lock->held());
        expectMsg(S(NotSavedTitle),
                  S(scratchmsg::RepairNotSaved) + QStringLiteral(" was not saved.\r\r") + S(LockedReason),
                  vb::OK);
        expectMsg(QStringLiteral("Reminder"), S(scratchmsg::EventExitReminder), vb::OK);
        expectMsg(
            S(NotSavedTitle),
            S(scratchmsg::NotSavedRows) +
                QStringLiteral("\rAbbott, Eve\rCarr, Dee\rMoss, Bea\rLee, Ann\rCole, Fay\rDunn, Cat\r\r") +
                S(LockedReason) + QStringLiteral("\r\r") + S(scratchmsg::NotSavedStays),
            vb::OK);
        // Yes to this question is the way out when the save cannot succeed: the pad closes, and
        // the tick that was never written is lost.
        expectMsg(S(NotSavedTitle), S(scratchmsg::LeaveUnsaved), vb::Yes);
        click(QStringLiteral("CmdExit"));
    });
    verifyPrompts();
    EXPECT_EQ(window(QStringLiteral("FrmEditEntries")), nullptr);
    lock.reset();
    EXPECT_EQ(entryField(101, "scr").toInt(), 0); // nothing written
}

TEST_F(ScratchPadTest, ARefusedSeedTimeIsReportedRefused)
{
    EventPadChoice choice;
    // The choice takes the whole line of the event list, as the combo box would hand it over, so
    // the line is looked up by its number.
    for (const QString& line : scratchEventLines())
        if (scratchEventNumber(line) == 12)
            choice.eventLine = line;
    // The pad has to be filled before the row source is created, because the source reads the
    // copied rows and not the entries themselves. If the filling fails, nothing below would have
    // meaning, so the test stops.
    ASSERT_TRUE(fillEventPad(choice).filled);
    ScratchPadSource rows(ScratchPad::ByEvent,
                          scratchOrderText(ScratchPad::ByEvent, ScratchOrder::Name, meetState().MeetTypeCode),
                          12, false);
    int ann = -1;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.name(r).trimmed() == QLatin1String("Lee, Ann"))
            ann = r;
    // Without this stop, a missing row would leave -1 as the row number for all the calls below.
    ASSERT_GE(ann, 0);
    struct Case {
        const char* typed;
        const char* message; // null: nothing told
        bool taken;
        const char* cell;
    };
    // The accepted time comes last, so the refusals are all checked against the same 1:05.50. An
    // empty text is refused as well, but without a message.
    const Case cases[] = {
        {"999", scratchmsg::InvalidTime, false, "1:05.50"},
        {"12.34", scratchmsg::PointRefused, false, "1:05.50"},
        {"1 2", scratchmsg::DigitsOnly, false, "1:05.50"},
        {"", nullptr, false, "1:05.50"},
        {"11500", nullptr, true, " 1:15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.message)
            expectMsg(QStringLiteral("Reminder"), S(c.message), vb::OK);
        // The result tells the caller whether the value was taken, so a refused time must give
        // false even though the user has already been told.
        EXPECT_EQ(rows.setValue(ann, ScrTime, S(c.typed)), c.taken);
        EXPECT_TRUE(rows.lastError().isEmpty()); // told already, or nothing to tell
        EXPECT_EQ(rows.value(ann, ScrTime).toString().trimmed(), S(c.cell).trimmed());
        verifyPrompts();
    }
}

} // namespace
