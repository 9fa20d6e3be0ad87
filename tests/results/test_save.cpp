/*
 * Checks how a save carries a round from the working rows, hstable6 in the report database, into
 * entries, events and splits of the meet database. A test builds the event, its entries and the
 * working rows, calls show() to make it the current event, runs save() and reads the tables back.
 * save() returns 0 when the round is written and -1 when it is not; outcome then tells a refusal
 * from a failed write. The later tests add a second computer through ForeignLock and check that a
 * save is either written whole or leaves the entries as they were.
 */
#include "test_savemeet.h"

#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Adds the round that many tests start from, and a reader for the times in the working rows.
class SaveTest : public SaveMeet
{
protected:
    // Girls' 50 free, timed final: five swimmers and an empty lane, in lane order.
    void timedFinal()
    {
        addEvent({});
        for (int id = 1; id <= 5; ++id) {
            addAthlete(id, QStringLiteral("F"), 10);
            addEntry(id, 1);
        }
        // The finish is 3, then 2 and 5 with equal times, then 1, with 4 disqualified. So one
        // round holds a tie, a gap after the tie and a result code. Swimmer numbers and lanes
        // differ on purpose in the data: swimmer 3 is in lane 4, swimmer 5 in lane 6.
        addSwim(1, QStringLiteral("  :25.40"), 1, 1);
        addSwim(2, QStringLiteral("  :25.31"), 1, 2);
        // An empty lane is a working row with ID 0 and no time. It must not make the round
        // incomplete: the first test expects CompleteRes "Y" with this row present.
        addLane({{QStringLiteral("ID"), 0},
                 {QStringLiteral("HEAT"), QStringLiteral("1")},
                 {QStringLiteral("LANE"), QStringLiteral("3")}});
        addSwim(3, QStringLiteral("  :25.10"), 1, 4);
        addSwim(4, QStringLiteral("DQ"), 1, 5);
        addSwim(5, QStringLiteral("  :25.31"), 1, 6);
        show(1);
    }
    // Gives one string per working row, time and decimal time, with "-" for null. The rows come in
    // rowid order, and the empty lane counts: index 2 is lane 3 and index 3 is swimmer 3.
    QStringList workTimes()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT ifnull(TIME, '-') || '/' || ifnull(DECTIME, '-') FROM hstable6 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
};

TEST_F(SaveTest, ATimedFinalIsWrittenWithPlacesTiesPointsAndNewProvisionalIds)
{
    timedFinal();
    setPoints({QStringLiteral("20"), QStringLiteral("17"), QStringLiteral("16"), QStringLiteral("15")});
    // An earlier provisional id of another event's prelim result: every new id goes below it.
    addEvent({.number = 2});
    addAthlete(9, QStringLiteral("F"), 10);
    addEntry(9, 2, {{QStringLiteral("PrelimResultDBID"), -7}});

    EXPECT_EQ(save(), 0);
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    // Swimmers in the order of their finish, so that the lists below read from first to last
    // place.
    const QVector<int> order{3, 2, 5, 1, 4};
    for (const char* field : {"FINALPLACE", "timeplacefinal"})
        EXPECT_EQ(fieldOf(QString::fromLatin1(field), order), QStringList({"1", "2", "2", "4", "5"}))
            << field;
    // The disqualified swimmer is listed fifth but does not score.
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), order), QStringList({"1", "2", "2", "4", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), order),
              QStringList({"25.10", "25.31", "25.31", "25.40", "9999.66"}));
    // The two swimmers tied for second share the points of places 2 and 3: (17 + 16) / 2 = 16.5,
    // written as "16.500". Place 3 is not given, so the next swimmer is fourth and gets 15.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), order),
              QStringList({"20", "16.500", "16.500", "15", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALHEAT"), order), QStringList({"1", "1", "1", "1", "1"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALLANE"), order), QStringList({"4", "2", "6", "1", "5"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT FinalResultHasChanged FROM entries WHERE EVENT = 1")),
              QStringList({"-1"}));
    // Five different ids, each below -7. An id used twice would make the set smaller than 5, and
    // an id above -7 could meet one given out earlier for another event.
    const QStringList ids = column(QStringLiteral("SELECT FinalResultDBID FROM entries WHERE EVENT = 1"));
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 5);
    for (const QString& id : ids)
        EXPECT_LT(id.toInt(), -7);
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events WHERE EVENTNUM = 1")).toString(), "Y");
    EXPECT_EQ(state.SavedEvent, 1);

    // A second save counts on below the first one's ids.
    const int lowest = value(QStringLiteral("SELECT MIN(FinalResultDBID) FROM entries")).toInt();
    EXPECT_EQ(save(), 0);
    // Even the highest id of the second save lies below the lowest id of the first, so saving
    // again does not reuse an id.
    EXPECT_LT(value(QStringLiteral("SELECT MAX(FinalResultDBID) FROM entries WHERE EVENT = 1")).toInt(),
              lowest);
}

TEST_F(SaveTest, ADisqualificationCodeShowsDqPlacesAfterTheTimesAndKeepsItsCode)
{
    timedFinal();
    // The fastest swimmer is disqualified by a code in the grid.
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET dq = '1A' WHERE ID = 3"));
    EXPECT_EQ(save(), 0);
    // Without swimmer 3 the tie moves up: 2 and 5 share place 1 and swimmer 1 is third. The two
    // disqualified swimmers are listed after the times as 4 and 5; they do not tie, although both
    // have 9999.66.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {2, 5, 1, 3, 4}), QStringList({"1", "1", "3", "4", "5"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {3}), QStringList({"9999.66"}));
    // An entry without a code gets a single space, not an empty string.
    EXPECT_EQ(fieldOf(QStringLiteral("DQ"), {3, 2}), QStringList({"1A", " "}));
    // Index 3 is swimmer 3, because the empty lane takes index 2. The save also changes the
    // working row, so the grid shows DQ in place of the time.
    EXPECT_EQ(workTimes().at(3), "DQ/9999.66");
}

TEST_F(SaveTest, ARowWithoutATimeIsWrittenWithoutTimeAndTheRoundIsIncomplete)
{
    timedFinal();
    // The message about an incomplete round is expected with this option on.
    state.Options.ChkWarning = true;
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = NULL, DECTIME = NULL WHERE ID = 1"));
    // Cleared first, so that the marks found after the save come from the save.
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
    expectMsg(QStringLiteral("Warning"), QString::fromLatin1(savemsg::Incomplete), vb::OK);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events WHERE EVENTNUM = 1")).toString(), "N");
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1, 3}), QStringList({" ", "25.10"}));
    // HASCHANGED is set for the swimmer with a time and left at 0 for the one without.
    // FinalResultHasChanged is set even for the swimmer without a time, so the two marks must not
    // be treated as one.
    EXPECT_EQ(fieldOf(QStringLiteral("HASCHANGED"), {1, 3}), QStringList({"0", "-1"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FinalResultHasChanged"), {1}), QStringList({"-1"}));
}

TEST_F(SaveTest, AJudgesPlaceStandsForTheComputedOneWithoutMovingTheOthers)
{
    timedFinal();
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET JDPLACE = '1' WHERE ID = 5"));
    EXPECT_EQ(save(), 0);
    // Swimmer 5 moves from the shared second place to 1, next to swimmer 3, who keeps 1. Swimmer 2
    // stays second and swimmer 1 fourth: the judges' place is put in after the places are counted,
    // and nobody is counted again.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {3, 2, 5, 1}), QStringList({"1", "2", "1", "4"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALJDPLACE"), {3, 5}), QStringList({"0", "1"}));
}

TEST_F(SaveTest, TheFinalsRoundPlacesHeatByHeat)
{
    addEvent({.desc = QStringLiteral("5")});
    for (int id = 1; id <= 9; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1, {{QStringLiteral("FINALHEAT"), id <= 8 ? 1 : 2}, {QStringLiteral("FINALLANE"), id}});
    }
    // Fast to slow: heat 1 is the fast heat; its last swimmer equals the first of heat 2.
    for (int id = 1; id <= 8; ++id)
        addSwim(id, QStringLiteral("  :%1.00").arg(20 + id), 1, id);
    addSwim(9, QStringLiteral("  :28.00"), 2, 1);
    show(1, 2);
    EXPECT_EQ(save(), 0);
    // Swimmers 8 and 9 both have 28.00. By time alone they would tie for eighth, but a heat is
    // placed as a whole before the next one, so 9 follows 8.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {7, 8, 9}), QStringList({"7", "8", "9"}));
    EXPECT_EQ(fieldOf(QStringLiteral("PRELIMPLACE"), {8}), QStringList({""}));
}

TEST_F(SaveTest, TheFinalsRoundNeverTiesExhibitionOrFinalsScratchedRows)
{
    addEvent({.desc = QStringLiteral("4")});
    for (int id = 1; id <= 8; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1, {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
    }
    // Four finalists, then two swimmers scratched from the final and two exhibition swims, each pair
    // with equal times.
    for (int id = 1; id <= 4; ++id)
        addSwim(id, QStringLiteral("  :%1.00").arg(24 + id), 1, id);
    for (int id = 5; id <= 6; ++id)
        addSwim(id, QStringLiteral("  :29.00"), 1, id, {{QStringLiteral("SCRFINAL"), -1}});
    for (int id = 7; id <= 8; ++id)
        addSwim(id, QStringLiteral("  :29.50"), 1, id, {{QStringLiteral("EXHIB"), -1}});
    show(1, 2);
    EXPECT_EQ(save(), 0);
    // 5 and 6 have equal times, and so do 7 and 8, yet the places run on without a tie. The
    // scratched pair comes before the exhibition pair, as its times are faster.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4, 5, 6, 7, 8}),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The flag -1 in SCRFINAL of the working row becomes "Y" in the entry, and a row without it
    // gets "N". EXHIB keeps its number form, 0 or -1.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALSCR"), {4, 5, 7}), QStringList({"N", "Y", "N"}));
    EXPECT_EQ(fieldOf(QStringLiteral("EXHIBITION"), {6, 7}), QStringList({"0", "-1"}));
}

TEST_F(SaveTest, AResultCodeOrNoTimeNeverScoresWhateverItsListedPlace)
{
    timedFinal();
    // Five places pay points here, so place 4 is worth 15 and place 5 is worth 14. A swimmer who
    // scored by the listed place would show up with points.
    setPoints({QStringLiteral("20"), QStringLiteral("17"), QStringLiteral("16"), QStringLiteral("15"),
               QStringLiteral("14")});
    // Swimmer 4 is disqualified, swimmer 1 did not start and has a judges' place.
    meetState().ReportDatabase->execute(
        QStringLiteral("UPDATE hstable6 SET TIME = 'NS', DECTIME = '9999.88', JDPLACE = '4' WHERE ID = 1"));
    EXPECT_EQ(save(), 0);
    const QVector<int> order{3, 2, 5, 4, 1};
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {4, 1}), QStringList({"9999.66", "9999.88"}));
    // Swimmer 4 is listed fourth, since 9999.66 sorts before 9999.88. Swimmer 1 would be fifth,
    // but the judges' place 4 stands instead. Neither gets a scoreplace or points, although both
    // are listed at 4.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), order), QStringList({"1", "2", "2", "4", "4"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALJDPLACE"), {1}), QStringList({"4"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), order), QStringList({"1", "2", "2", "0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), order),
              QStringList({"20", "16.500", "16.500", "0", "0"}));
}

// A final opened and left before it is swum: no swimmer takes a place of it.
TEST_F(SaveTest, AFinalLeftWithoutTimesTakesNoPlaceAndNeverScores)
{
    addEvent({.desc = QStringLiteral("4")});
    for (int id = 1; id <= 3; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1,
                 {{QStringLiteral("FINALHEAT"), 1},
                  {QStringLiteral("FINALLANE"), id},
                  {QStringLiteral("scoreplace"), 7}});
        addSwim(id, QString(), 1, id);
    }
    // A swimmer who is no longer in the final keeps no scoring place of an earlier save.
    addAthlete(4, QStringLiteral("F"), 10);
    addEntry(4, 1,
             {{QStringLiteral("FINALPLACE"), 4},
              {QStringLiteral("scoreplace"), 4},
              {QStringLiteral("FINALTIME"), QStringLiteral("30.00")}});
    show(1, 2);
    EXPECT_EQ(save(), 0);
    // The rows began with scoreplace 7, and swimmer 4 with place 4, so the zeros are written by
    // the save. Swimmer 4 has no working row at all; the save therefore has to reach entries of
    // the event beyond the rows it is working on.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4}), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), {1, 2, 3, 4}), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events")).toString(), "N");
}

TEST_F(SaveTest, AMixedDivingEventIsPlacedPerSexHighestScoreFirst)
{
    addEvent(
        {.eventsex = QStringLiteral("MIXED"), .sx = QStringLiteral("X"), .stroke = QStringLiteral("DIVING")});
    setPoints({QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")});
    struct Diver {
        const char* sex;
        const char* score;
        const char* dectime;
    };
    // The fifth diver is disqualified: listed after the scores of her sex, never scoring.
    const Diver divers[] = {{"F", "176.00", "176.00"},
                            {"M", "150.00", "150.00"},
                            {"F", "190.10", "190.10"},
                            {"M", "201.25", "201.25"},
                            {"F", "DQ", ".96"}};
    // Ids start at 1 and the array at 0, hence divers[id - 1].
    for (int id = 1; id <= 5; ++id) {
        const Diver& d = divers[id - 1];
        addAthlete(id, QString::fromLatin1(d.sex), 10);
        addEntry(id, 1);
        addSwim(id, QString::fromLatin1(d.score), 1, id,
                {{QStringLiteral("SEX"), QString::fromLatin1(d.sex)},
                 {QStringLiteral("DECTIME"), QString::fromLatin1(d.dectime)}});
    }
    show(1);
    // The order of the places depends on this flag. If show() did not set it, the checks below
    // would fail for a reason that is hard to see, so the test stops here.
    ASSERT_NE(currentEvent().CurDiving, 0);
    EXPECT_EQ(save(), 0);
    // The girls first, 190.10, 176.00 and the disqualified one, then the boys, 201.25 and 150.00.
    // The higher score wins, and the places start again at 1 for the second sex.
    const QVector<int> order{3, 1, 5, 4, 2};
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), order), QStringList({"1", "2", "3", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), order),
              QStringList({"190.10", "176.00", ".96", "201.25", "150.00"}));
    EXPECT_EQ(fieldOf(QStringLiteral("scoreplace"), order), QStringList({"1", "2", "0", "1", "2"}));
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {5}), QStringList({"0"}));
}

TEST_F(SaveTest, MastersPlacesAndTheirText)
{
    meetState().MastersMeet = 1;
    // The nominal ages are in the working rows already (the screen's ASSIGNAGE writes them).
    ScopedAnswer<bool()> ages(saveServices().ASSIGNAGE, [] { return true; });
    addEvent(
        {.eventsex = QStringLiteral("MIXED"), .sx = QStringLiteral("X"), .separate = QStringLiteral("BOTH")});
    addAthlete(1, QStringLiteral("F"), 41);
    addAthlete(2, QStringLiteral("F"), 42);
    addAthlete(3, QStringLiteral("M"), 40);
    for (int id = 1; id <= 3; ++id)
        addEntry(id, 1);
    // Ages 41 and 42 share the nominal age 40, so swimmers 1 and 2 are placed against each other.
    addSwim(1, QStringLiteral("  :30.00"), 1, 1, {{QStringLiteral("NOMINALAGE"), 40}});
    addSwim(2, QStringLiteral("  :29.00"), 1, 2, {{QStringLiteral("NOMINALAGE"), 40}});
    addSwim(3, QStringLiteral("  :35.00"), 1, 3,
            {{QStringLiteral("NOMINALAGE"), 40}, {QStringLiteral("SEX"), QStringLiteral("M")}});
    show(1);
    EXPECT_EQ(save(), 0);
    // The text holds the sex, the nominal age and the place in fixed columns. With "BOTH" the
    // groups are split by sex and age: swimmer 2 wins with 29.00, swimmer 1 follows with 30.00,
    // and the man starts his own group at 1.
    EXPECT_EQ(fieldOf(QStringLiteral("MASTERSPLACE"), {2, 1, 3}),
              QStringList({"F    40     1", "F    40     2", "M    40     1"}));

    exec(QStringLiteral("UPDATE events SET Separate = 'GENDER'"));
    // The event row was changed behind the screen's back, so it is shown again before the second
    // save. With "GENDER" the age column of the text stays blank.
    show(1);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("MASTERSPLACE"), {2, 3}),
              QStringList({"F           1", "M           1"}));
}

TEST_F(SaveTest, AMixedEventIsPlacedPerSex)
{
    addEvent({.eventsex = QStringLiteral("MIXED"), .sx = QStringLiteral("X")});
    for (int id = 1; id <= 4; ++id) {
        addAthlete(id, id <= 2 ? QStringLiteral("F") : QStringLiteral("M"), 10);
        addEntry(id, 1);
    }
    addSwim(1, QStringLiteral("  :31.00"), 1, 1);
    addSwim(2, QStringLiteral("  :32.00"), 1, 2);
    addSwim(3, QStringLiteral("  :29.00"), 1, 3, {{QStringLiteral("SEX"), QStringLiteral("M")}});
    addSwim(4, QStringLiteral("  :30.00"), 1, 4, {{QStringLiteral("SEX"), QStringLiteral("M")}});
    show(1);
    EXPECT_EQ(save(), 0);
    // Across both sexes the order would be 3, 4, 1, 2. Each sex is counted on its own, so the
    // slower girls still take 1 and 2.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4}), QStringList({"1", "2", "1", "2"}));
}

TEST_F(SaveTest, ACombinedEventIsPlacedPerPartnerThenSeparated)
{
    // Girls' event 11 swum with boys' event 12 as one mixed event 12.
    addEvent({.number = 11, .combinedWith = QStringLiteral("12")});
    addEvent({.number = 12,
              .eventsex = QStringLiteral("MIXED"),
              .sx = QStringLiteral("X"),
              .cevent = QStringLiteral("BOYS"),
              .combinedWith = QStringLiteral("11")});
    exec(QStringLiteral("INSERT INTO allsequences (evnum, EV) VALUES (12, 'MIXED 9-10 50 FREE')"));
    for (int id = 1; id <= 4; ++id) {
        addAthlete(id, id <= 2 ? QStringLiteral("F") : QStringLiteral("M"), 10);
        addEntry(id, 12,
                 {{QStringLiteral("combineevent"), id <= 2 ? QStringLiteral("11") : QStringLiteral("12")}});
    }
    addSwim(1, QStringLiteral("  :30.00"), 1, 1, {{QStringLiteral("combineevent"), QStringLiteral("11")}});
    addSwim(2, QStringLiteral("  :30.00"), 1, 2, {{QStringLiteral("combineevent"), QStringLiteral("11")}});
    addSwim(3, QStringLiteral("  :28.00"), 1, 3,
            {{QStringLiteral("combineevent"), QStringLiteral("12")},
             {QStringLiteral("SEX"), QStringLiteral("M")}});
    addSwim(4, QStringLiteral("  :29.00"), 1, 4,
            {{QStringLiteral("combineevent"), QStringLiteral("12")},
             {QStringLiteral("SEX"), QStringLiteral("M")}});
    show(12);
    expectMsg(QStringLiteral("Reminder"), savemsg::separated(12, QStringLiteral("11")), vb::OK);
    EXPECT_EQ(save(), 0);
    // Equal times of one partner do not tie; each partner is placed from 1.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4}), QStringList({"1", "2", "1", "2"}));
    // The entries were all in event 12 before the save. Those whose combineevent names 11 go back
    // to event 11, and the column is emptied afterwards so that they are no longer marked as
    // combined.
    EXPECT_EQ(fieldOf(QStringLiteral("EVENT"), {1, 2, 3, 4}), QStringList({"11", "11", "12", "12"}));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT trim(combineevent) FROM entries")), QStringList({""}));
    // Event 12 gets its sex back from CEvent, "BOYS", which is then cleared. Both events end with
    // combinedwith 0 and are marked as changed; the title in allsequences follows from "MIXED" to
    // "BOYS".
    EXPECT_EQ(column(QStringLiteral("SELECT EVENTSEX || '|' || trim(CEvent) || '|' || combinedwith || '|' || "
                                    "HASCHANGED FROM events ORDER BY EVENTNUM")),
              QStringList({"GIRLS||0|-1", "BOYS||0|-1"}));
    EXPECT_EQ(value(QStringLiteral("SELECT EV FROM allsequences")).toString(), "BOYS 9-10 50 FREE");
}

TEST_F(SaveTest, AnIncompleteCombinedEventIsNotSeparated)
{
    addEvent({.number = 12,
              .eventsex = QStringLiteral("MIXED"),
              .sx = QStringLiteral("X"),
              .cevent = QStringLiteral("BOYS"),
              .combinedWith = QStringLiteral("11")});
    addAthlete(1, QStringLiteral("F"), 10);
    addAthlete(2, QStringLiteral("M"), 10);
    addEntry(1, 12, {{QStringLiteral("combineevent"), QStringLiteral("11")}});
    addEntry(2, 12, {{QStringLiteral("combineevent"), QStringLiteral("12")}});
    // Swimmer 1 has a time and swimmer 2 has none. The round is saved but not complete, so both
    // entries stay in event 12 and no reminder about a separation is expected.
    addSwim(1, QStringLiteral("  :30.00"), 1, 1, {{QStringLiteral("combineevent"), QStringLiteral("11")}});
    addSwim(2, QString(), 1, 2, {{QStringLiteral("combineevent"), QStringLiteral("12")}});
    show(12);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(fieldOf(QStringLiteral("EVENT"), {1, 2}), QStringList({"12", "12"}));
}

TEST_F(SaveTest, TheRefusalsWriteNothing)
{
    timedFinal();
    // Taken once and compared after the last refusal, so a write by any of the attempts in between
    // would show.
    const QStringList before = entriesDump();

    state.EventNumber = 0;
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(outcome, SaveOutcome::Refused);
    // Puts the event number back, so that the next refusal comes from the user level and not from
    // the missing event.
    show(1);

    meetState().NetworkUserLevel = 4;
    expectMsg(QString::fromLatin1(NotAllowedTitle), QString::fromLatin1(NotAllowedText), vb::OK);
    EXPECT_EQ(save(), -1);

    // Level 2: a round of result codes only is blank, refused without a question.
    meetState().NetworkUserLevel = 2;
    // Each row gets a code, even the empty lane, so no real time is left in the round.
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET TIME = 'NS'"));
    EXPECT_EQ(save(), -1);

    // No working rows: nothing to write.
    meetState().NetworkUserLevel = 1;
    clearWorkRows();
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(entriesDump(), before);
    EXPECT_EQ(state.SavedEvent, 0);
}

TEST_F(SaveTest, ANetworkUserIsAskedBeforeChangingSavedResults)
{
    // The round as the screen loads it; this computer's own save is what it knows of the round.
    addEvent({});
    for (int id = 1; id <= 3; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1, {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), id}});
    }
    show(1);
    // The load records what this computer knows of the round. The later saves compare the stored
    // times with that, so the test needs a real load and not just working rows.
    ASSERT_EQ(getevent(state), LoadOutcome::Loaded);
    // Stands for typing a time into the grid: it changes the row and sets GridChanged. The decimal
    // time is cut from the text, "  :25.40" to "25.40", which works for times under a minute; "
    // 1:04.98" would come out as ":04.98".
    const auto typed = [&](int eid, const QString& time) {
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
            {time, time.trimmed().mid(1), eid});
        state.GridChanged = true;
    };
    typed(1, QStringLiteral("  :25.40"));
    typed(2, QStringLiteral("  :25.31"));
    EXPECT_EQ(save(), 0);
    meetState().NetworkUserLevel = 2;
    typed(3, QStringLiteral("  :25.10"));
    EXPECT_EQ(save(), 0) << "this computer's own times ask nothing";
    verifyPrompts();

    // Another computer saves a correction after this computer's save.
    {
        ForeignLock other(meetState().MeetDatabase->path());
        ASSERT_TRUE(other.held());
        ASSERT_TRUE(other.execute("UPDATE entries SET FINALTIME = '25.00' WHERE EID = 2"));
        other.commit();
    }
    exec(QStringLiteral("UPDATE events SET CompleteRes = 'Q'"));
    // CompleteRes was just set to "Q", a value that differs from the "Y" and "N" a save writes. If
    // it is still there after the answer No, the event row was not touched.
    const QStringList before = entriesDump();
    typed(1, QStringLiteral("  :25.20"));
    // Set to 0 so that the 1 expected below must come from the refused save itself. A No to this
    // question still sets SavedEvent, unlike the refusals of the test before.
    state.SavedEvent = 0;
    expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), vb::No);
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(outcome, SaveOutcome::Refused);
    EXPECT_EQ(entriesDump(), before);
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events")).toString(), "Q");
    EXPECT_EQ(state.SavedEvent, 1);

    expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), vb::Yes);
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT CompleteRes FROM events")).toString(), "Y");
    // Yes writes the whole round as this computer has it. The correction of the other computer,
    // 25.00 for swimmer 2, is replaced by 25.31.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1, 2}), QStringList({"25.20", "25.31"}));
}

TEST_F(SaveTest, TwoComputersSavingOneRoundAtOnceAskTheLaterOneAndNoKeepsTheOthersHeat)
{
    // Two heats: this computer has typed heat 2 only; the other computer types and saves heat 1.
    addEvent({});
    for (int id = 1; id <= 4; ++id) {
        addAthlete(id, QStringLiteral("F"), 10);
        addEntry(id, 1);
    }
    addSwim(1, QString(), 1, 1);
    addSwim(2, QString(), 1, 2);
    addSwim(3, QStringLiteral("  :26.00"), 2, 1);
    addSwim(4, QStringLiteral("  :27.00"), 2, 2);
    show(1);
    // At this level the save asks before it changes results that another computer has stored.
    meetState().NetworkUserLevel = 3;

    // The other computer's save is under way: written, not yet committed, so this computer's check
    // finds nothing; it commits while this save waits for the file.
    ForeignLock other(meetState().MeetDatabase->path());
    ASSERT_TRUE(other.held());
    ASSERT_TRUE(other.execute("UPDATE entries SET FINALTIME = '24.00', FINALPLACE = 1 WHERE EID = 1; "
                              "UPDATE entries SET FINALTIME = '25.00', FINALPLACE = 2 WHERE EID = 2"));
    // The commit comes 300 ms later, while save() is waiting for the file. The wait must be
    // shorter than the busy timeout of the meet database, or the save would end as locked and
    // never reach the question.
    std::thread commits([&] {
        QThread::msleep(300);
        other.commit();
    });
    expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), vb::No);
    EXPECT_EQ(save(), -1);
    // A std::thread destroyed without a join ends the program. The checks since its start are
    // EXPECT and not ASSERT, so none of them can leave the test before this line. The thread also
    // uses the lock by reference and has to finish first.
    commits.join();
    verifyPrompts();
    EXPECT_EQ(outcome, SaveOutcome::Refused);
    EXPECT_EQ(state.SavedEvent, 1);
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {1, 2}), QStringList({"24.00", "25.00"}))
        << "the other computer's heat is kept";
    // No drops this computer's heat 2 as well: the save is refused as a whole, not heat by heat.
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {3, 4}), QStringList({"", ""}));

    // Asked again on the next save (the times are stored now); Yes saves this computer's round.
    expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), vb::Yes);
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {3, 4}), QStringList({"26.00", "27.00"}));
}

TEST_F(SaveTest, ANetworkSaveOfARoundNobodySavedAsksNothing)
{
    // Control: nobody else has saved, the check inside the save finds nothing either.
    timedFinal();
    // The same kind of user level as in the tests above, so the check for results of others does
    // run here.
    meetState().NetworkUserLevel = 2;
    EXPECT_EQ(save(), 0);
    verifyPrompts();
    EXPECT_EQ(fieldOf(QStringLiteral("FINALTIME"), {3}), QStringList({"25.10"}));
}

TEST_F(SaveTest, ASaveThatCannotWriteChangesNothingAndKeepsTheWorkingRows)
{
    timedFinal();
    const QStringList before = entriesDump();
    const QStringList rows = workTimes();
    // Keeps the wait for the locked file short; the save gives up after about 20 ms.
    meetState().MeetDatabase->setBusyTimeout(20);
    {
        ForeignLock other(meetState().MeetDatabase->path());
        ASSERT_TRUE(other.held());
        expectMsg(QString::fromLatin1(NotSavedTitle),
                  QStringLiteral("The round of event 1 was not saved.\r\r") +
                      QString::fromLatin1(LockedReason),
                  vb::OK);
        EXPECT_EQ(save(), -1);
    }
    EXPECT_EQ(outcome, SaveOutcome::Failed);
    EXPECT_EQ(entriesDump(), before);
    // The typed times are still in the working rows, so the round can be saved again once the file
    // is free.
    EXPECT_EQ(workTimes(), rows);
    EXPECT_EQ(state.SavedEvent, 0);
}

TEST_F(SaveTest, ASaveThatFailsHalfWayRollsBackEverything)
{
    timedFinal();
    meetState().ReportDatabase->execute(QStringLiteral("UPDATE hstable6 SET dq = '1A' WHERE ID = 4"));
    const QStringList before = entriesDump();
    const QStringList rows = workTimes();
    // The fourth entry cannot be written: the first three rows are written before it fails.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON entries WHEN NEW.EID = 4 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The message also carries the reason given by the database, so its text is not compared as a
    // whole. These prompts record it, and the test checks the title and the beginning.
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    EXPECT_EQ(save(), -1);
    // Taken out before the ASSERT below, which leaves the test at once when it fails.
    lenient.uninstall();
    ASSERT_EQ(lenient.messages().size(), 1U);
    EXPECT_EQ(lenient.messages()[0].title, QString::fromLatin1(NotSavedTitle));
    EXPECT_TRUE(lenient.messages()[0].text.startsWith(QStringLiteral("The round of event 1 was not saved.")));
    EXPECT_EQ(outcome, SaveOutcome::Failed);
    // RAISE(ABORT) undoes just the failing UPDATE in SQLite and leaves the transaction open. The
    // three entries written before it return to their old values only because the save rolls the
    // transaction back.
    EXPECT_EQ(entriesDump(), before);
    EXPECT_EQ(workTimes(), rows);
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(CompleteRes, '') FROM events")).toString(), "");
}

TEST_F(SaveTest, TheClosingSplitTakesTheTimeOfAnEvenLastSplit)
{
    addEvent({});
    addAthlete(1, QStringLiteral("F"), 10);
    addAthlete(2, QStringLiteral("F"), 10);
    addEntry(1, 1);
    addEntry(2, 1);
    // Writes the same text to TIME and dectime, "1:05.10" to both. A split that the save has
    // rewritten can therefore be told by its dectime in seconds.
    const auto split = [&](int athlete, int num, const QString& t) {
        exec(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND, dectime) "
                            "VALUES (1, ?, ?, ?, 'F', ?)"),
             {athlete, num, t, t});
    };
    split(1, 3, QStringLiteral("48.00"));
    split(1, 4, QStringLiteral("1:05.10"));
    split(2, 2, QStringLiteral("30.00"));
    split(2, 3, QStringLiteral("1:06.00"));
    addSwim(1, QStringLiteral(" 1:04.98"), 1, 1);
    addSwim(2, QStringLiteral(" 1:05.50"), 1, 2);
    show(1);
    EXPECT_EQ(save(), 0);
    // Swimmer 1 ends on split 4, an even number, which takes the final time 1:04.98, in seconds 60
    // + 4.98 = 64.98. Swimmer 2 ends on split 3, so 1:06.00 stays although the final time is
    // 1:05.50. The earlier splits are left alone in both cases, even the even split 2 of swimmer
    // 2, which is not the last.
    EXPECT_EQ(
        column(QStringLiteral("SELECT ATHLETE || ':' || SPLITNUM || ':' || trim(TIME) || ':' || dectime "
                              "FROM splits ORDER BY ATHLETE, SPLITNUM")),
        QStringList({"1:3:48.00:48.00", "1:4:1:04.98:64.98", "2:2:30.00:30.00", "2:3:1:06.00:1:06.00"}));
}

} // namespace
