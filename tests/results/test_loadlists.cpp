/*
 * Checks the lists, round rules, grid layout and colours behind the results entry screen, mostly
 * without opening a window. The tests that need data write events, entries or session lines
 * through the fixture's helpers, then call the list or layout functions on a ResultsScreenState
 * and compare its fields. Much of the input travels through shared meet state (the current event,
 * the code set, the remembered event, the active session), so a test sets that state before the
 * call that reads it. GetEventData in particular has to run before functions that work on the
 * current event.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "results/resultsevents.h"
#include "results/resultsgrid.h"
#include "results/resultsload.h"
#include "results/resultsround.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <gtest/gtest.h>

namespace
{

using LoadListsTest = ResultsMeetTest;

// Pads to 50 characters and never cuts. The caller appends one more character, the sub-event
// letter or a space, which gives the 51 characters of an event line.
QString padded(const QString& head)
{
    return head.leftJustified(50);
}

} // namespace

TEST_F(LoadListsTest, TheDisqualificationListFollowsTheStrokeGroupAndTheCodeSet)
{
    // The lists are compared whole, so rows already in the table would break the expectations.
    exec("DELETE FROM dq");
    const QString insert =
        "INSERT INTO dq (description, code, code1, usacode, infraction) VALUES (?, ?, ?, ?, ?)";
    // The three code columns answer to the code set: set 0 shows usacode ("B"), set 1 shows code1
    // ("FR1") and set 2 shows code ("F1").
    exec(insert, {"FREESTYLE", "F1", "FR1", "B", "Walked on the bottom"});
    // The five-letter usacode checks the width: set 0 lists it as "ABC Alternating kick", cut to
    // three characters, while a short code such as "B" is padded to the same column.
    exec(insert, {"BUTTERFLY", "B1", "BF1", "ABCDE", "Alternating kick"});
    exec(insert, {"MISCELLANEOUS", "M1", "MI1", "M", "False start"});
    exec(insert, {"RELAY", "R1", "RE1", "R", "Early take-off"});
    exec(insert, {"IM", "I1", "IM1", "I", "Out of order"});
    exec(insert, {"OTHER", "O1", "OT1", "O", "Delay of meet"});
    // A blank or empty code drops the row from the list, so this infraction shows up in set 1
    // alone, as FR2. Being inserted last yet expected second, it also checks that the list is
    // ordered by code and not by insertion.
    exec(insert, {"FREESTYLE", " ", "FR2", "", "No code in the first sets"});

    // The items leave out the leading "NO DISQUALIFICATION" line, which the loop adds. Diving gets
    // that line and nothing else, with no line selected (-1). Relays draw on the RELAY and
    // MISCELLANEOUS rows, and IND MEDLEY adds the butterfly and freestyle rows to its own.
    struct Case {
        const char* stroke;
        const char* ir;
        qint16 set;
        QStringList items;
        int selected;
    } cases[] = {
        {"DIVING", "I", 2, {}, -1},
        {"FREESTYLE", "I", 2, {"F1  Walked on the bottom", "M1  False start"}, 0},
        {"FREESTYLE", "I", 0, {"B   Walked on the bottom", "M   False start"}, 0},
        {"BUTTERFLY", "I", 0, {"ABC Alternating kick", "M   False start"}, 0},
        {"FREESTYLE",
         "I",
         1,
         {"FR1  Walked on the bottom", "FR2  No code in the first sets", "MI1  False start",
          "OT1  Delay of meet"},
         0},
        {"FREESTYLE RELAY", "R", 2, {"M1  False start", "R1  Early take-off"}, 0},
        {"MEDLEY RELAY", "R", 2, {"M1  False start", "R1  Early take-off"}, 0},
        {"IND MEDLEY",
         "I",
         2,
         {"B1  Alternating kick", "F1  Walked on the bottom", "I1  Out of order", "M1  False start"},
         0},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // One event exists at a time, under a new number for each case. The code set and the
        // current event must both be in place before fillListdq, which is handed nothing but the
        // screen state.
        exec("DELETE FROM events");
        addEvent({.number = n, .stroke = QString::fromLatin1(c.stroke), .ir = QString::fromLatin1(c.ir)});
        meetState().DqCodeSet = c.set;
        GetEventData(static_cast<qint16>(n));
        ResultsScreenState s;
        fillListdq(s);
        QStringList expected{QStringLiteral("NO DISQUALIFICATION")};
        expected << c.items;
        EXPECT_EQ(s.Listdq, expected) << c.stroke << " set " << c.set;
        EXPECT_EQ(s.ListdqIndex, c.selected) << c.stroke << " set " << c.set;
    }
}

TEST_F(LoadListsTest, TheEventListHasOneFiftyOneCharacterLinePerRound)
{
    addEvent({.number = 5, .format = "5"});
    // A multi-age event is stored as one row per sub-event under the same number. With format 4
    // its three rows give four lines: one shared prelims line with the whole age group and letter
    // A, then a final for A, B and C with their own age groups.
    Event split{.number = 6, .format = "4", .ageGroup = "9-12", .multiAge = "YES"};
    for (const char* sub : {"A", "B", "C"}) {
        split.sub = QString::fromLatin1(sub);
        split.subAgeGroup = QStringLiteral("age %1").arg(split.sub);
        addEvent(split);
    }
    // The copy keeps "age C" as its sub age group, yet the expected line reads "9-12": a timed
    // final is swum together, so two rows give a single F line under the first letter.
    Event timed = split;
    timed.number = 8;
    timed.format = "1";
    for (const char* sub : {"A", "B"}) {
        timed.sub = QString::fromLatin1(sub);
        addEvent(timed);
    }
    // An event whose multiage is empty gets no line, which is why 9 is absent from the expected
    // list.
    addEvent({.number = 9, .multiAge = ""});
    // The number column holds four characters, so 12345 appears as "1234" directly followed by the
    // round mark.
    addEvent({.number = 12345, .sex = "BOYS", .distance = 50, .shortStroke = "Back"});

    ResultsScreenState s;
    SetEvents(s);
    const QStringList expected{
        padded("5   P GIRLS 11-12 100 Free") + " ", padded("5   F GIRLS 11-12 100 Free") + " ",
        padded("6   P GIRLS 9-12 100 Free") + "A",  padded("6   F GIRLS age A 100 Free") + "A",
        padded("6   F GIRLS age B 100 Free") + "B", padded("6   F GIRLS age C 100 Free") + "C",
        padded("8   F GIRLS 9-12 100 Free") + "A",  padded("1234F BOYS 11-12 50 Back") + " ",
    };
    EXPECT_EQ(s.EventLines, expected);
    for (const QString& line : s.EventLines)
        EXPECT_EQ(line.size(), 51);
    // The fixture sets the remembered event to 0, which matches no line, so the first line is
    // chosen.
    EXPECT_EQ(s.EventIndex, 0);
    EXPECT_EQ(s.EventNumber, 5);
    EXPECT_EQ(s.TxtEVentNum, "5");
    EXPECT_EQ(s.ActiveSequence, 0);

    // Typed numbers: an event's first line, else the first line; the event on the screen does nothing.
    struct Typed {
        const char* text;
        int line;
    } typed[] = {{"6", 2}, {" 8abc", 6}, {"12.5", 0}, {"77", 0}, {"5", -1}, {"0", -1}, {"x", -1}, {"-3", -1}};
    for (const Typed& t : typed)
        EXPECT_EQ(lineForTypedNumber(s, QString::fromLatin1(t.text)), t.line) << t.text;

    // The remembered event is chosen when the list is built again.
    meetState().LastResultsEvent = 6;
    SetEvents(s);
    EXPECT_EQ(s.EventIndex, 2);
    EXPECT_EQ(s.EventNumber, 6);
    // A remembered event that is not in the list falls back to the first line.
    meetState().LastResultsEvent = 12346;
    SetEvents(s);
    EXPECT_EQ(s.EventIndex, 0);
}

TEST_F(LoadListsTest, ASessionListFindsTheRememberedEventAboveTheCountOfEventNumbers)
{
    // The session below runs 5, 3, 105, so a line's position matches neither the event number nor
    // the numeric order.
    for (int n : {5, 3, 105})
        addEvent({.number = n, .format = "5"});
    const QString insert =
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, Ev, sub) VALUES (4, ?, ?, ?, ?, '')";
    exec(insert, {1, 5, "F", "Girls 100 Free final"});
    exec(insert, {2, 3, "P", "Girls 100 Free"});
    exec(insert, {3, 105, "F", "Boys 100 Free final"});
    // Selects the session by the sequ value of the rows above. Its lines then take their text from
    // the Ev column instead of building it from the event's fields.
    setup(SetupActiveSequenceId) = "4";
    meetState().LastResultsEvent = 105;

    ResultsScreenState s;
    // 105 is far above this count, but its line must still be found at index 2. A search that
    // stopped at event number 3 would miss it.
    s.EventNumberCount = 3;
    SetEvents(s);
    EXPECT_EQ(s.ActiveSequence, 4);
    EXPECT_EQ(s.SessionLineCount, 3);
    EXPECT_EQ(s.EventLines.at(0), padded("5   F Girls 100 Free final") + " ");
    EXPECT_EQ(s.EventIndex, 2);
    EXPECT_EQ(s.EventNumber, 105);
    EXPECT_EQ(s.RoundOption, 2); // an "F" line of an event with finals

    meetState().LastResultsEvent = 5;
    SetEvents(s);
    EXPECT_EQ(s.EventIndex, 0);
    EXPECT_EQ(s.RoundOption, 2);
}

TEST_F(LoadListsTest, RoundChecksAndTheRoundFlag)
{
    addEvent({.number = 1, .format = "1"});
    addEvent({.number = 4, .format = "4"});
    addEvent({.number = 5, .format = "5"});
    addEvent({.number = 7, .format = "7"});
    // Event 4: the only entry without a prelims time is scratched. Event 5: one is missing, one is a
    // no-show (a result).
    addEntry(addAthlete("A", "A", "12"), 4, {{"prelimtime", "60.00"}});
    // The scratch excuses the empty time, so event 4 counts as complete.
    addEntry(addAthlete("B", "B", "12"), 4, {{"prelimtime", ""}, {"scr", -1}});
    addEntry(addAthlete("C", "C", "12"), 5, {{"prelimtime", "9999.88"}});
    // A time of one space counts as missing, which leaves event 5 incomplete.
    addEntry(addAthlete("D", "D", "12"), 5, {{"prelimtime", " "}});

    struct Case {
        int event;
        int option;
        // The option alone does not decide the flag. Format 7 gives F even with option 1, and a
        // timed final gives F with option 2; event 5 is the one that follows the option.
        const char* flag;
    } rounds[] = {{7, 1, "F"}, {5, 1, "P"}, {5, 2, "F"}, {1, 2, "F"}};
    for (const Case& c : rounds) {
        GetEventData(static_cast<qint16>(c.event));
        ResultsScreenState s;
        s.RoundOption = c.option;
        SETROUND(s);
        EXPECT_EQ(s.RoundFlag, QString::fromLatin1(c.flag)) << c.event << "/" << c.option;
        EXPECT_EQ(meetState().CurRound, s.RoundFlag);
    }

    ResultsScreenState s;
    GetEventData(1);
    CheckPrelims(s, 1); // a timed final: blocked without a word
    EXPECT_TRUE(s.FinalsBlocked);
    GetEventData(4);
    CheckPrelims(s, 4);
    EXPECT_FALSE(s.FinalsBlocked);
    GetEventData(5);
    // The prompt has to be announced before the call that raises it.
    expectMsg(QString(), "Must have a Time, DQ or SCR for each athlete in prelims.", vb::OK);
    CheckPrelims(s, 5);
    EXPECT_TRUE(s.FinalsBlocked);
    verifyPrompts();

    // CheckEvent: every line of the list of all events; on a session only finals with complete prelims.
    setup(SetupActiveSequenceId) = "0";
    ResultsScreenState all;
    SetEvents(all);
    // The final of event 5 has incomplete prelims, yet in the list of all events it is accepted
    // without a prompt and the round option stays 1.
    all.EventIndex = lineOf(all, 5, "F");
    all.RoundOption = 1;
    EXPECT_TRUE(CheckEvent(all));
    EXPECT_EQ(all.RoundOption, 1);

    const QString insert =
        "INSERT INTO allsequences (sequ, \"order\", evnum, PF, Ev) VALUES (2, ?, ?, ?, 'x')";
    exec(insert, {1, 4, "F"});
    exec(insert, {2, 5, "F"});
    exec(insert, {3, 7, "F"});
    setup(SetupActiveSequenceId) = "2";
    ResultsScreenState session;
    SetEvents(session);
    // The option starts at 1 before each check to show who changes it. Event 4 is accepted and
    // moved to 2, event 5 is refused and left at 1, and event 7, which has no prelims line to wait
    // for, is accepted and left at 1.
    session.RoundOption = 1;
    session.EventIndex = 0;
    EXPECT_TRUE(CheckEvent(session));
    EXPECT_EQ(session.RoundOption, 2);
    session.RoundOption = 1;
    session.EventIndex = 1;
    expectMsg(QString(), "Must have a Time, DQ or SCR for each athlete in prelims.", vb::OK);
    EXPECT_FALSE(CheckEvent(session));
    EXPECT_EQ(session.RoundOption, 1);
    session.EventIndex = 2;
    EXPECT_TRUE(CheckEvent(session));
    EXPECT_EQ(session.RoundOption, 1);
}

TEST_F(LoadListsTest, GridWidthsAndCaptionsFollowTheRoundAndTheEvent)
{
    addEvent({.number = 1, .format = "1"});
    addEvent({.number = 4, .format = "4", .sex = "BOYS"});
    addEvent({.number = 9, .stroke = "1M DIVING"});
    // The totals follow the visible columns. From the timed final's 7550, SF adds 300, dropping EX
    // takes off 300, dropping Ht and Ln takes off 600, and JD with PL adds 700.
    struct Case {
        const char* name;
        int event;
        int option;
        bool finish;
        qint16 meetType;
        int total;
        QStringList shown;
    } cases[] = {
        {"timed final",
         1,
         1,
         false,
         1,
         7550,
         {"Name", "Age", "Sex", "Team", "Seed", "Ht", "Ln", "Time", "DQ", "R", "EX"}},
        {"prelims with SF",
         4,
         1,
         false,
         1,
         7850,
         {"Name", "Age", "Sex", "Team", "Seed", "Ht", "Ln", "Time", "DQ", "R", "EX", "SF"}},
        {"finals",
         4,
         2,
         false,
         1,
         7250,
         {"Name", "Age", "Sex", "Team", "Prelim", "Ht", "Ln", "Time", "DQ", "R"}},
        {"diving", 9, 1, false, 1, 6950, {"Name", "Age", "Sex", "Team", "Seed", "Score", "DQ", "R", "EX"}},
        {"finish order",
         1,
         1,
         true,
         2,
         8250,
         {"JD", "PL", "Name", "Grd", "Sex", "Team", "Seed", "Ht", "Ln", "Time", "DQ", "R", "EX"}},
    };
    for (const Case& c : cases) {
        meetState().MeetTypeCode = c.meetType;
        GetEventData(static_cast<qint16>(c.event));
        ResultsScreenState s;
        s.RoundOption = c.option;
        s.FinishOrder = c.finish;
        // Besides returning the layout, this call fills in the column widths, the total and the
        // Commands in the state, which the checks below read.
        const ResultsGridLayout g = resultsGridLayout(s);
        QStringList shown;
        for (const ResultsGridColumnLayout& col : g.columns) {
            // The visibility of heat and lane and the caption of the time column come from the
            // state's Commands, so the column layout alone would not give what the user sees.
            const bool heatLane = col.field == "heat" || col.field == "lane";
            if (!col.hidden && (!heatLane || s.Commands.HeatLaneColumnsVisible))
                shown << (col.field == "time" ? s.Commands.TimeColumnCaption : col.caption);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(s.GridTotalWidth, c.total) << c.name;
        // Entry 20 is the grid total plus 700, for example 8250 for the timed final.
        EXPECT_EQ(s.ColumnBaseWidths.at(20), c.total + 700) << c.name;
        EXPECT_EQ(s.ColumnBaseWidths.at(10), 500) << c.name;
        EXPECT_EQ(g.columns.at(10).shownTwips, 550) << c.name;
        EXPECT_EQ(g.menColours, c.event == 4) << c.name;
    }
    EXPECT_EQ(GridSelectSql("hstable6").left(60),
              "SELECT hstable6.jdplace,hstable6.place,hstable6.namee,hstabl");
    EXPECT_TRUE(GridSelectSql("hstable6").endsWith("hstable6.text3, hstable6.combineevent from hstable6 "));
}

// Heat 1 is fully timed and heat 2 has one swimmer waiting. Lanes 9 and 10 lie beyond the meet's
// eight lanes and exist in heat 1 only.
TEST_F(LoadListsTest, LaneOrderPutsLaneTenAfterNineAndTheTimerHeatIsTheFirstNamedRowWithoutATime)
{
    addEvent({.number = 1});
    for (int lane : {2, 9, 10})
        seeded(addAthlete(QStringLiteral("L%1").arg(lane), "Heat1", "12"), 1, 1, lane, false,
               {{"finaltime", "40.00"}});
    seeded(addAthlete("Timed", "Heat2", "12"), 1, 2, 1, false, {{"finaltime", "41.00"}});
    seeded(addAthlete("Waiting", "Heat2", "12"), 1, 2, 3);
    ResultsScreenState s = stateFor(1);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);

    s.LaneOrderMode = true;
    // The row order comes from the SQL that linkSql builds for the current mode, so the table is
    // bound again after each change of LaneOrderMode.
    bindWorkTable(s, linkSql(s));
    QStringList order;
    for (int r = 0; r < s.GridRecords->rowCount(); ++r)
        order << s.GridRecords->value(r, ResultsCols::LaneCol).toString() + "/" +
                     s.GridRecords->value(r, ResultsCols::HeatCol).toString();
    // Lanes 1 to 7 in two heats fill the first 14 rows, empty lanes included. The tail shows
    // numeric order; sorted as text, lane 10 would come straight after lane 1.
    EXPECT_EQ(order.mid(14), (QStringList{"8/1", "8/2", "9/1", "10/1"}));

    s.LaneOrderMode = false;
    bindWorkTable(s, linkSql(s));
    // Heat 1 still has empty lanes without a time, but they carry no name and are passed over. The
    // first named one is in heat 2, lane 3. In finish order the answer is 1 regardless.
    EXPECT_EQ(timerHeatOf(s), 2);
    s.FinishOrder = true;
    EXPECT_EQ(timerHeatOf(s), 1);
}

TEST_F(LoadListsTest, RowAndCellColours)
{
    const QVariant none;
    // Finish order wins over diving (tan), and diving wins over lane order (green). Otherwise the
    // colour alternates: by heat, with odd blue and even yellow, or by lane in lane order, where a
    // null lane counts as even. An empty heat gives no style.
    struct Row {
        bool finish, diving, laneOrder;
        QVariant heat, lane;
        const char* style;
    } rows[] = {
        {false, false, false, "1", "4", "blue"},   {false, false, false, "2", "4", "yellow"},
        {false, false, true, "1", "4", "yellow"},  {false, false, true, "1", "3", "blue"},
        {false, false, true, "2", none, "yellow"}, {true, true, false, "1", "1", "tan"},
        {false, true, true, "1", "1", "green"},    {false, false, false, "", "1", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(resultsRowStyle(r.finish, r.diving, r.laneOrder, r.heat, r.lane),
                  QString::fromLatin1(r.style))
            << r.heat.toString().toStdString() << "/" << r.lane.toString().toStdString();

    // A null text3 and an empty one differ: null leaves the cell unstyled, while empty text takes
    // the lane's colour. Even lanes are blue and odd ones yellow here, the reverse of the rows in
    // lane order.
    struct Cell {
        QVariant text3, lane;
        const char* style;
    } cells[] = {
        {none, "4", ""}, {"Y", "4", "red"}, {"", "4", "blue"}, {"", "3", "yellow"}, {"N", "5", "yellow"}};
    for (const Cell& c : cells)
        EXPECT_EQ(resultsCellStyle(c.text3, c.lane), QString::fromLatin1(c.style));

    EXPECT_EQ(gridRowsThatFit(1700, 300, 20000), 40);
    EXPECT_EQ(gridRowsThatFit(1700, 300, 9000), 20);
    // A height of 1000 is below the first argument, yet the result stays at one row and does not
    // reach zero or go negative.
    EXPECT_EQ(gridRowsThatFit(1700, 300, 1000), 1);
}
