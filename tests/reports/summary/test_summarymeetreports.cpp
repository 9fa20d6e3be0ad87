/*
 * Runs the meet reports (entries, fee totals, check-in sheets and the lists made after a meet) on
 * small meets built row by row. Most tests pass a row vector and compare the rows a report builds.
 * Others run the print path, with the preview replaced by a function that records the report file
 * or does nothing, and then read the meet, generic and hstable tables. Row counts come back as the
 * return value, and the cases that end in a message are expected to return -1.
 */
#include "summaryfixture.h"

#include "common/printreport.h"
#include "platform/prompts.h"
#include "reports/summaryentries.h"
#include "store/sessionpick.h"

#include <gtest/gtest.h>

namespace
{
class MeetReportsTest : public SummaryTest
{
protected:
    // Prelim and final seats are separate columns, so one entry can be seated in both rounds by
    // calling this twice.
    void seat(qint32 entryId, int heat, int lane, bool prelim)
    {
        db().execute(prelim ? QStringLiteral("UPDATE entries SET PRELIMHEAT = ?, PRELIMLANE = ? WHERE EID = ?")
                            : QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ? WHERE EID = ?"),
                     {heat, lane, entryId});
    }
    void format(int event, const char* desc)
    {
        db().execute(QStringLiteral("UPDATE events SET \"DESC\" = ? WHERE EVENTNUM = ?"), {QString::fromLatin1(desc), event});
    }
    // The fee goes to every row with this event number, whatever its SUB. A test that wants
    // different fees per SUB has to write its own update.
    void fee(int event, const char* amount)
    {
        db().execute(QStringLiteral("UPDATE events SET FEE = ? WHERE EVENTNUM = ?"), {QString::fromLatin1(amount), event});
    }
    // A relay is stored as an athlete row whose first name is the letter, whose last name is
    // "Relay" and whose IR is 'R'. The returned entry id is what leg() takes to attach the
    // swimmers. entry() writes RI as 'I', so it is changed here.
    qint32 relayEntry(qint32 teamId, int event, const char* letter = "A", const char* sex = "F")
    {
        Athlete a;
        a.first = QString::fromLatin1(letter);
        a.last = QStringLiteral("Relay");
        a.sex = QString::fromLatin1(sex);
        a.club = teamId;
        a.ir = QStringLiteral("R");
        const qint32 eid = entry(athlete(a), event);
        db().execute(QStringLiteral("UPDATE entries SET RI = 'R' WHERE EID = ?"), {eid});
        return eid;
    }
    // Unlike the fixture's sequence(), this takes the id from the caller and a round for each
    // event, 'P' or 'F'. The order counts from 1 as the rounds are listed.
    void sequenceRounds(qint16 sid, const QList<std::pair<int, const char*>>& rounds)
    {
        db().execute(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (?, 'Session', 1)"), {sid});
        int order = 0;
        for (const auto& [event, pf] : rounds)
            db().execute(QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF) VALUES (?, ?, ?, ?)"),
                         {sid, ++order, event, QString::fromLatin1(pf)});
    }
    // The chosen item must carry the id in its text, so it is built with SequenceItemText, and
    // index 0 would mean that no sequence is chosen. Structure 3 lists by event; tests set 2 for
    // age groups and 4 for teams.
    SummaryChoices checkInChoices(qint16 sid)
    {
        SummaryChoices c;
        c.ComboSequencesIndex = 1;
        c.ComboSequences = SequenceItemText(QStringLiteral("Session"), sid);
        c.Structure = 3;
        return c;
    }
};
} // namespace

TEST_F(MeetReportsTest, MeetEntriesMergeLegsIntoEventOrder)
{
    meetRow();
    const qint32 sharks = team(QStringLiteral("Sharks"));
    // Events 5 and 12 are relays and 3 and 9 individual, so legs and entries have to alternate in
    // the merged list.
    for (int e : {3, 5, 9, 12})
        event(e, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50,
              QStringLiteral("FREE"), e == 5 || e == 12 ? QStringLiteral("R") : QStringLiteral("I"));
    format(9, "5");
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    const qint32 e3 = entry(kim, 3, QStringLiteral("31.20"));
    seat(e3, 2, 4, false);
    entry(kim, 9); // prelim-final format, not seeded
    for (int ev : {5, 12}) {
        const qint32 relay = relayEntry(sharks, ev);
        // Position 2 on relay A is what the row later shows as "A[2]".
        leg(relay, sharks, ev, 2, kim);
    }
    SummaryChoices c;
    QVector<SummaryRow> rows;
    meetentries(c, m_state, &rows);
    // One row is Kim's. The two athlete rows that stand for the relays must not produce rows of
    // their own.
    ASSERT_EQ(rows.size(), 1);
    const SummaryRow& r = rows[0];
    // Three events share one field at 26 characters each, which makes 78. Events 3, 5 and 9 fill
    // splits1, and event 12 starts splits2.
    EXPECT_EQ(f(r, "splits1").size(), 78);
    EXPECT_TRUE(f(r, "splits1").startsWith(QLatin1String("3   GIRLS 9-10 50 FREE")));
    EXPECT_TRUE(f(r, "splits1").mid(26).startsWith(QLatin1String("5   GIRLS 9-10 50 FREE")));
    EXPECT_TRUE(f(r, "splits2").startsWith(QLatin1String("12  GIRLS 9-10 50 FREE")));
    // The relay marks start at splits48 and the heats and lanes at splits30, one field per event
    // in list order. Event 5 is second, so its mark is in splits49; event 9 is third, so its seat
    // is in splits32.
    EXPECT_EQ(f(r, "splits48"), QString());
    EXPECT_EQ(f(r, "splits49"), QStringLiteral("A[2]"));
    EXPECT_EQ(f(r, "splits51"), QStringLiteral("A[2]"));
    EXPECT_EQ(f(r, "splits30"), QStringLiteral("H2L4")); // format 1: the final heat and lane
    EXPECT_EQ(f(r, "splits32"), QStringLiteral("H0L0")); // not seeded
    EXPECT_EQ(f(r, "splits7"), QStringLiteral(":31.20"));
    EXPECT_EQ(f(r, "MESSAGE1"), QStringLiteral("SHARKS"));

    // An entry in event 0 leaves the athlete off; bonus entries alone with ChkBonus.
    const qint32 zero = swimmer(QStringLiteral("Zed"), QStringLiteral("Zero"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    entry(zero, 0);
    const qint32 bonus = swimmer(QStringLiteral("Bo"), QStringLiteral("Bonus"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    // The -1 marks the entry as a bonus. Bo has no other entry, so he stays off the normal report
    // and is the only athlete on the bonus one.
    entry(bonus, 3, QString(), QString(), 0, -1);
    rows.clear();
    meetentries(c, m_state, &rows);
    EXPECT_EQ(rows.size(), 1);
    c.ChkBonus = true;
    rows.clear();
    meetentries(c, m_state, &rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(f(rows[0], "NAMEE"), QStringLiteral("Bonus, Bo"));
    // The call without a row vector goes on to print, so the preview is replaced first. The title
    // is then read back from the meet row that meetRow() made at the start.
    installReportPreview([](const QString&, qint16, qint16) {});
    EXPECT_EQ(meetentries(c, m_state), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ex1 FROM meet")).toString(), QStringLiteral("BONUS Meet Entries"));
}

TEST_F(MeetReportsTest, MeetEntriesWriteTheSixteenLowestEvents)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    // Twenty-two entries go past the limit on purpose, so six events have to be left off.
    for (int e = 1; e <= 22; ++e) {
        event(e, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
        entry(kim, e);
    }
    QVector<SummaryRow> rows;
    meetentries(SummaryChoices(), m_state, &rows);
    ASSERT_EQ(rows.size(), 1);
    // With three events to a field, 1 to 15 fill splits1 to splits5 and event 16 opens splits6.
    EXPECT_TRUE(f(rows[0], "splits6").startsWith(QLatin1String("16  ")));
    // Heats and lanes start at splits30, so the sixteenth is splits45. contains() is used because
    // f() cannot tell an absent field from an empty one.
    EXPECT_TRUE(rows[0].contains(QStringLiteral("splits45")));
    EXPECT_FALSE(rows[0].contains(QStringLiteral("splits46")));
}

TEST_F(MeetReportsTest, AmountsAreExactCents)
{
    // Amounts are read as decimal text. In binary floating point 1.15 times 100 falls just below
    // 115 and would be cut to 114. A third decimal is dropped and not rounded, so 3.255 gives 325,
    // and text that is no number counts as 0.
    const std::pair<const char*, qint64> cases[] = {{"4.10", 410}, {"1.15", 115}, {"3.255", 325}, {"abc", 0},
                                                    {"", 0},        {"25", 2500}, {" 3.5", 350}};
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(amountInCents(QString::fromLatin1(text)), cents) << text;
    EXPECT_EQ(centsText(4100), QStringLiteral("41.00"));
    EXPECT_EQ(centsText(5), QStringLiteral("0.05"));
}

TEST_F(MeetReportsTest, FeeTotalsPerTeamAndForAll)
{
    meetRow();
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    event(2, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 200, QStringLiteral("FREE"),
          QStringLiteral("R"));
    fee(1, "4.00");
    fee(2, "3.25");
    QList<qint32> athletes;
    for (int i = 0; i < 12; ++i)
        athletes << swimmer(QStringLiteral("Kim"), QStringLiteral("A%1").arg(i), i < 6 ? QStringLiteral("F") : QStringLiteral("M"),
                            QStringLiteral("10"), sharks);
    // Athletes 0 to 9 get two entries each, so 20 entries at $4.00 make $80.00. Athletes 10 and 11
    // are left for the relays.
    for (int i = 0; i < 20; ++i)
        entry(athletes[i % 10], 1);
    for (int i = 0; i < 4; ++i) {
        const qint32 relay = relayEntry(sharks, 2, "A", "F");
        // The four relays use the two remaining swimmers in turn. They have no individual entry
        // and are counted through their legs, which brings the athletes to 12.
        leg(relay, sharks, 2, 1, athletes[10 + i % 2]); // two relay-only swimmers
    }
    SummaryChoices c;
    c.TxtSurcharge[0] = QStringLiteral("25");
    c.TxtSurcharge[1] = QStringLiteral("1");
    c.TxtSurcharge[2] = QStringLiteral("2");
    QVector<SummaryRow> rows;
    Fees(c, m_state, &rows);
    ASSERT_EQ(rows.size(), 2);
    QStringList got;
    // The fields are read as a sum: relays and their fees, individual entries and their fees, the
    // two fees together, athletes, surcharges and the grand total.
    for (const char* field : {"cut1", "cut5", "cut2", "cut6", "RELAY1", "cut3", "cut4", "RELAY2"})
        got << f(rows[0], field);
    // Four relays at $3.25 are $13.00, and with the $80.00 that makes $93.00. The surcharges are
    // $25 for the team plus $1 and $2 for each of 12 athletes: 25 + 12 + 24 = 61. The total is
    // $154.00.
    EXPECT_EQ(got, QStringList({"4", "$13.00", "20", "$80.00", "$93.00", "12", "$61.00", "$154.00"}));
    EXPECT_EQ(f(rows[1], "splits8"), QStringLiteral("$154.00"));

    installReportPreview([](const QString&, qint16, qint16) {});
    EXPECT_EQ(Fees(c, m_state), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ex1 FROM meet")).toString(),
              QStringLiteral("Team SC: $25.00  Fac. SC: $1.00  Athl SC: $2.00"));

    // "Female Entries Only": the fees of the girls and the girls' relays; the athletes stay 12.
    c.OptGender = 1;
    rows.clear();
    Fees(c, m_state, &rows);
    EXPECT_EQ(f(rows[0], "text1"), QStringLiteral("Female Entries Only"));
    EXPECT_EQ(f(rows[0], "cut2"), QStringLiteral("12"));
    EXPECT_EQ(f(rows[0], "cut1"), QStringLiteral("4"));
    EXPECT_EQ(f(rows[0], "cut3"), QStringLiteral("12"));
}

TEST_F(MeetReportsTest, FeesCountExactCentsAndTheMainRowOnce)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    const qint32 rays = team(QStringLiteral("Rays"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    fee(1, "4.10");
    // Event 2 has three rows, one per SUB. Joining entries to events by number alone would count
    // Lea's single entry three times.
    for (const char* sub : {"A", "B", "C"})
        event(2, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50,
              QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("GIRLS"), QString::fromLatin1(sub));
    // The fees differ per SUB, so the expected $5.00 shows that the row with SUB 'A' is the one
    // charged.
    db().execute(QStringLiteral("UPDATE events SET FEE = CASE SUB WHEN 'A' THEN '5' WHEN 'B' THEN '6' ELSE '7' END "
                                "WHERE EVENTNUM = 2"));
    event(3, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 200, QStringLiteral("FREE"),
          QStringLiteral("R"));
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    // Ten entries at 410 cents have to give exactly $41.00.
    for (int i = 0; i < 10; ++i)
        entry(kim, 1);
    const qint32 lea = swimmer(QStringLiteral("Lea"), QStringLiteral("Ash"), QStringLiteral("F"), QStringLiteral("10"), rays);
    entry(lea, 2);
    fee(3, "12.50");
    relayEntry(sharks, 3);
    SummaryChoices c;
    QVector<SummaryRow> rows;
    Fees(c, m_state, &rows);
    ASSERT_EQ(rows.size(), 3); // Rays, Sharks, totals
    EXPECT_EQ(f(rows[0], "cut6"), QStringLiteral("$5.00"));
    EXPECT_EQ(f(rows[0], "cut2"), QStringLiteral("1"));
    EXPECT_EQ(f(rows[1], "cut6"), QStringLiteral("$41.00"));
    // The second relay is entered while the fee is 13.50, and the fee is then put back. The
    // expected total of $25.00 is twice 12.50, so the report charges the fee in force when it
    // runs, not the one at the time of entry.
    db().execute(QStringLiteral("UPDATE events SET FEE = '13.50' WHERE EVENTNUM = 3"));
    relayEntry(rays, 3);
    db().execute(QStringLiteral("UPDATE events SET FEE = '12.50' WHERE EVENTNUM = 3"));
    rows.clear();
    Fees(c, m_state, &rows);
    EXPECT_EQ(f(rows[2], "splits5"), QStringLiteral("$25.00"));

    // A meet without teams: the no-data message.
    db().execute(QStringLiteral("DELETE FROM teams"));
    expectMsg(QStringLiteral("No Data"), QStringLiteral("No data for this report."), vb::OK);
    EXPECT_EQ(Fees(c, m_state), -1);
}

TEST_F(MeetReportsTest, CheckInByEventListsSeatedAthletesOfEachRound)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(7, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50, QStringLiteral("FREE"));
    // Creates an athlete with an entry in event 7 and a prelim seat, so that each call below
    // differs in just the value that matters.
    const auto seated = [&](const char* last, int heat, int lane, int scr = 0, int bonus = 0) {
        const qint32 id = swimmer(QStringLiteral("Kim"), QString::fromLatin1(last), QStringLiteral("F"), QStringLiteral("10"), sharks);
        const qint32 eid = entry(id, 7, QString(), QString(), scr, bonus);
        seat(eid, heat, lane, true);
        return eid;
    };
    // The three who should be listed are written neither in name order nor in heat order, so the
    // report has to sort them. The next three are each left out for a single reason: a scratch, a
    // bonus entry, and heat and lane 0.
    seated("Fox", 3, 4);
    seated("Cole", 1, 2);
    seated("Dunn", 2, 5);
    seated("Scratched", 1, 3, -1);
    seated("Bonus", 1, 4, 0, -1);
    seated("Unseeded", 0, 0);
    // The round is 'P', so the seats come from the prelim columns and the heading ends in
    // "-PRELIM".
    sequenceRounds(1, {{7, "P"}});
    SummaryChoices c = checkInChoices(1);
    QVector<SummaryRow> rows;
    CheckIn(c, m_state, &rows);
    QStringList got;
    for (const SummaryRow& r : rows)
        got << f(r, "ID") + QLatin1Char(' ') + f(r, "NAMEE") + QLatin1Char(' ') + f(r, "splits1");
    EXPECT_EQ(got, QStringList({"1 COLE, KIM H1L2", "2 DUNN, KIM H2L5", "3 FOX, KIM H3L4"}));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(f(rows[0], "RECORD1"), QStringLiteral("EV # 7   GIRLS 9-10 50 FREE -PRELIM"));

    // Name ranges: D to F, and F to C (everyone).
    c.TxtAlphaStart = QStringLiteral("D");
    c.TxtAlphaEnd = QStringLiteral("F");
    rows.clear();
    CheckIn(c, m_state, &rows);
    EXPECT_EQ(rows.size(), 2);
    // A range whose start lies after its end is ignored rather than giving an empty list, so all
    // three come back.
    c.TxtAlphaStart = QStringLiteral("F");
    c.TxtAlphaEnd = QStringLiteral("C");
    rows.clear();
    CheckIn(c, m_state, &rows);
    EXPECT_EQ(rows.size(), 3);
}

TEST_F(MeetReportsTest, CheckInBlocksTakeTheirOwnRounds)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    event(2, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    const qint32 e1 = entry(kim, 1);
    // The same entry is seated in lane 1 for the prelims and lane 2 for the final, so a block that
    // read the wrong columns would show the wrong lane.
    seat(e1, 1, 1, true);
    seat(e1, 1, 2, false);
    seat(entry(kim, 2), 1, 3, true);
    sequenceRounds(1, {{1, "P"}, {1, "F"}, {2, "P"}});
    SummaryChoices c = checkInChoices(1);
    QVector<SummaryRow> rows;
    CheckIn(c, m_state, &rows);
    QStringList got;
    for (const SummaryRow& r : rows)
        got << f(r, "ORDER") + QLatin1Char(' ') + f(r, "RECORD2") + QLatin1Char(' ') + f(r, "splits1");
    // ORDER counts the rounds of the sequence and not the events: event 1 takes blocks 1 and 2,
    // and event 2 becomes block 3.
    EXPECT_EQ(got, QStringList({"1 PRELIM H1L1", "2 FINAL H1L2", "3 PRELIM H1L3"}));
}

TEST_F(MeetReportsTest, CheckInOpeningAndNothingSeeded)
{
    SummaryChoices none;
    // Index 0 is the "no sequence" item, so the report stops with the reminder before it looks for
    // rows.
    none.ComboSequencesIndex = 0;
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("A sequenced of events must be created and selected in order to create this report.\r\r"
                             "Choose ENTER/EDIT sequence to create such a sequence indicating which events are to be "
                             "processed."),
              vb::OK);
    EXPECT_EQ(CheckIn(none, m_state), -1);
    // The first message is settled here, before the second one is announced.
    verifyPrompts();

    team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    sequenceRounds(1, {{1, "F"}});
    SummaryChoices c = checkInChoices(1);
    // A single team is chosen to show that a run without data changes the caller's choices.
    // CheckIn resets the index in c itself, so c has to be a variable that can be read afterwards.
    c.ComboTeamIndex = 1;
    expectMsg(QStringLiteral("No Data"), QStringLiteral("No data for this report.\r\rBe sure events have been seeded first."),
              vb::OK);
    EXPECT_EQ(CheckIn(c, m_state), -1);
    EXPECT_EQ(c.ComboTeamIndex, 0); // back on "ALL TEAMS"
}

TEST_F(MeetReportsTest, AfterMeetLists)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10")); // timed final
    for (int e : {3, 17, 24})
        event(e, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    event(5, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"));
    format(5, "5"); // prelims and finals
    // Swam only timed finals (the result kept as the final time): not listed (mended).
    const qint32 swam = swimmer(QStringLiteral("Ann"), QStringLiteral("Swam"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    entry(swam, 1, QString(), QStringLiteral("31.00"));
    // This entry has no time. One result in any event, here the 31.00 in event 1, is enough to
    // keep an athlete off the list.
    entry(swam, 3);
    // No result at all: listed.
    const qint32 idle = swimmer(QStringLiteral("Ida"), QStringLiteral("Idle"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    entry(idle, 1);
    entry(idle, 3);
    SummaryChoices c;
    c.OptOrder = 1;
    QVector<SummaryRow> rows;
    NonCompeting(c, m_state, &rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(f(rows[0], "NAMEE"), QStringLiteral("Idle, Ida"));

    // NS in the finals of 3, 17 and 24: one row with the three events.
    const qint32 ns = swimmer(QStringLiteral("Ned"), QStringLiteral("Noshow"), QStringLiteral("M"), QStringLiteral("10"), sharks);
    // The time 9999.88 is how a no-show is stored in place of a result. The list of events is
    // built in number order into a single field.
    for (int e : {3, 17, 24})
        entry(ns, e, QString(), QStringLiteral("9999.88"));
    // A prelim NS in a timed final: a candidate with "No Show in PRELIMS", but no row.
    const qint32 pre = swimmer(QStringLiteral("Pia"), QStringLiteral("Prelim"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    db().execute(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.88' WHERE EID = ?"), {entry(pre, 1)});
    rows.clear();
    NoShow(c, m_state, &rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(f(rows[0], "splits1"), QStringLiteral("EVENT(S) 3 17 24"));
    EXPECT_EQ(f(rows[0], "ORDER"), QStringLiteral("1"));
    c.OptPF = 0;
    expectMsg(QStringLiteral("No Exceptions"), QStringLiteral("No exceptions for this report."), vb::OK);
    // The report still finds a candidate but builds no row. The preview therefore must not open,
    // and the replacement fails the test if it does.
    installReportPreview([](const QString&, qint16, qint16) { ADD_FAILURE() << "nothing to print"; });
    EXPECT_EQ(NoShow(c, m_state), -1);
    verifyPrompts();

    // No candidate: each member's message.
    expectMsg(QStringLiteral("No Exceptions"), QStringLiteral("No exceptions for this report."), vb::OK);
    // No entry is scratched in this meet, so the scratch list ends in the same message as the
    // no-show list.
    EXPECT_EQ(SCRs(c, m_state), -1);
    verifyPrompts();
    db().execute(QStringLiteral("DELETE FROM entries WHERE ATHLETEID = ?"), {idle});
    // Ida, who had no result, is already gone, and this update gives every remaining entry a time,
    // no-shows included. Nobody is left who did not compete, and NonCompeting has a message text
    // of its own.
    db().execute(QStringLiteral("UPDATE entries SET FINALTIME = '30.00', PRELIMTIME = '30.00'"));
    expectMsg(QStringLiteral("None"), QStringLiteral("No exceptions for this selection."), vb::OK);
    EXPECT_EQ(NonCompeting(c, m_state), -1);
}

TEST_F(MeetReportsTest, CheckInByAgeGroupBuildsGroupsWithTheirEventLinesAndMarks)
{
    meetRow();
    // The events are written with the youngest group third and the boys last, so the group order
    // expected below has to come from sorting on low age and sex.
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(5, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50, QStringLiteral("FREE"));
    event(6, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 100, QStringLiteral("BACK"));
    event(3, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral("8&U"), 25, QStringLiteral("FREE"));
    event(7, QStringLiteral("M"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50, QStringLiteral("FLY"),
          QStringLiteral("I"), QStringLiteral("BOYS"));
    const qint32 fox = swimmer(QStringLiteral("Kim"), QStringLiteral("Fox"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    const qint32 cole = swimmer(QStringLiteral("Ann"), QStringLiteral("Cole"), QStringLiteral("F"), QStringLiteral("8"), sharks);
    const qint32 dunn = swimmer(QStringLiteral("Bo"), QStringLiteral("Dunn"), QStringLiteral("M"), QStringLiteral("10"), sharks);
    entry(fox, 5);
    entry(fox, 6);
    entry(cole, 3);
    entry(cole, 6, QString(), QString(), -1); // scratched: neither an entrant nor a mark
    entry(dunn, 7);
    // Event 5 swum as prelims and finals gives two lines; the same round twice, one.
    sequenceRounds(1, {{5, "P"}, {5, "F"}, {6, "F"}, {6, "F"}, {3, "F"}, {7, "F"}});
    SummaryChoices c = checkInChoices(1);
    c.Structure = 2;
    QString printed;
    installReportPreview([&](const QString& p, qint16, qint16) { printed = p; });
    EXPECT_EQ(CheckIn(c, m_state), 3);
    // The largest group has three event lines, which fits the sheet for up to four.
    EXPECT_EQ(printed, home() + QStringLiteral("/zarncheckin4.rpt"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ex1 FROM meet")).toString(), QStringLiteral("CHECK-IN / CIRCLE EVENT NUMBERS"));

    // The groups by low age, then sex: F 8&UN, F 9-10, M 9-10.
    QStringList groups;
    for (Recordset rs = db().openRecordset(QStringLiteral("SELECT ID, LINE1, LINE2, LINE3, LINE4 FROM generic ORDER BY ID"));
         !rs.eof(); rs.moveNext())
        groups << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                              rs.field(3).toString(), rs.field(4).toString()}
                      .join(QLatin1Char('|'));
    // A group has four line fields, and those without an event stay empty. Event 6 counts one
    // entrant, because Cole's entry there is scratched and Fox's is not.
    EXPECT_EQ(groups, QStringList({"1|EV# 3    GIRLS 8&UN 25 FREE FINALS [1 Entrants]|||",
                                   "2|EV# 5    GIRLS 9-10 50 FREE PRELIMS [1 Entrants]|EV# 5    GIRLS 9-10 50 FREE FINALS "
                                   "[1 Entrants]|EV# 6    GIRLS 9-10 100 BACK FINALS [1 Entrants]|",
                                   "3|EV# 7    BOYS 9-10 50 FLY FINALS [1 Entrants]|||"}));

    // One row per athlete and group: the column heads, the marks (an event's first column only).
    QStringList athletes;
    for (Recordset rs = db().openRecordset(QStringLiteral(
             "SELECT \"ORDER\", ID, NAMEE, MESSAGE1, RECORD2, NEWPAGE, splits21, splits22, splits23, splits1, splits2, "
             "splits3 FROM hstable ORDER BY \"ORDER\", ID"));
         !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < 12; ++i)
            fields << rs.field(i).toString();
        athletes << fields.join(QLatin1Char('|'));
    }
    EXPECT_EQ(athletes, QStringList({"1|1|COLE, ANN|GIRLS 8&UN|FINAL|N|3|||3||", "2|1|FOX, KIM|GIRLS 9-10|FINAL|N|5|5|6|5||6",
                                     "3|1|DUNN, BO|BOYS 9-10|FINAL|N|7|||7||"}));
}

TEST_F(MeetReportsTest, CheckInByTeamRepeatsTheGroupsTeamByTeamAndPicksTheSheetBySize)
{
    // Sharks is written before Eels, so the expected team order has to come from the names.
    const qint32 sharks = team(QStringLiteral("Sharks"));
    const qint32 eels = team(QStringLiteral("Eels"));
    const qint32 roe = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    const qint32 ash = swimmer(QStringLiteral("Ann"), QStringLiteral("Ash"), QStringLiteral("F"), QStringLiteral("9"), eels);
    QList<std::pair<int, const char*>> rounds;
    for (int e = 1; e <= 17; ++e) {
        // The distance grows by 25 with the number, so that no two of the 17 event lines are
        // alike.
        event(e, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 25 * e);
        rounds << std::pair<int, const char*>{e, "F"};
    }
    // Events 1 and 2 are in even the shortest sequence of four, so the athlete rows are the same
    // in every case and just the sheet changes.
    entry(roe, 1);
    entry(ash, 2);
    const struct {
        int events;
        // The cases sit on both sides of each limit: up to 4 events use the first sheet, 5 to 8
        // the second, 9 to 16 the third, and 17 are refused.
        const char* sheet; // empty: refused
    } cases[] = {{4, "zarncheckin4"}, {5, "zarncheckin8"}, {8, "zarncheckin8"}, {9, "zarncheckin"}, {16, "zarncheckin"},
                 {17, ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.events);
        // sequenceRounds writes id 1 every time, so the rows of the case before have to go first.
        // The generic and hstable tables are not emptied here, so the counts below also show that
        // CheckIn clears them itself.
        db().execute(QStringLiteral("DELETE FROM allsequences"));
        db().execute(QStringLiteral("DELETE FROM sequences"));
        sequenceRounds(1, rounds.mid(0, k.events));
        SummaryChoices c = checkInChoices(1);
        c.Structure = 4;
        c.ComboTeamIndex = 0; // "ALL TEAMS": another choice unticks the page per team
        c.ChkTeamPage = true;
        QString printed;
        installReportPreview([&](const QString& p, qint16, qint16) { printed = p; });
        // Too many events give this message and no preview, so printed stays empty. The rows are
        // still built and are checked below for this case too.
        if (!*k.sheet)
            expectMsg(QStringLiteral("Reminder"), QStringLiteral("Please print By Event instead."), vb::OK);
        CheckIn(c, m_state);
        verifyPrompts();
        EXPECT_EQ(printed, *k.sheet ? home() + QLatin1Char('/') + QString::fromLatin1(k.sheet) + QStringLiteral(".rpt")
                                    : QString());
        // Teams in name order, each with the whole group: Eels is group 1, Sharks group 2.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM generic")).toInt(), 2);
        QStringList rows;
        for (Recordset rs = db().openRecordset(
                 QStringLiteral("SELECT \"ORDER\", NAMEE, HEAT, NEWPAGE, splits1, splits2 FROM hstable ORDER BY \"ORDER\""));
             !rs.eof(); rs.moveNext())
            rows << QStringList{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                                rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString()}
                        .join(QLatin1Char('|'));
        // Ash swims event 2 and is marked in the second column, Roe swims event 1 and is marked in
        // the first. Both columns exist for both teams because each team gets the whole group.
        EXPECT_EQ(rows, QStringList({"1|ASH, ANN|Y|N||2", "2|ROE, KIM|Y|N|1|"}));
    }
}
