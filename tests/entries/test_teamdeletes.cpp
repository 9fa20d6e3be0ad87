/*
 * Drives the team form through deleting, restoring and combining teams, then checks the meet
 * database with SQL, because the messages alone do not show whether the links between rows held.
 * Each scenario queues its expected messages and answers with expectMsg before the click that
 * raises them, in the order they come up. Most of the work goes on Sharks, team 2, with athletes
 * 10 to 12 and entries 100 to 104; one other team, Dolphins, already sits in the recycle tables. A
 * separate test covers the reminder form for events without entries, and the last fixtures add
 * Aqua Club relays to see when a combine changes a relay's letter.
 */
#include "teamstest.h"

#include "entries/teams.h"
#include "entries/ui/frmnoentries.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/ui/grid.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/entryscreens.h"
#include "support/foreignlock.h"
#include "support/seamanswer.h"

#include <tuple>

#include <QComboBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace
{

using TeamDeleteTest = TeamsTest;

// The 3 counts rows in athletes, not rows in entries: Ann, Bea and the relay, which is itself an
// athletes row with IR 'R'. The same team has five entries, so a change that counted entries would
// ask about 5 here.
const QString kSharksQuestion = QStringLiteral(
    "DELETE all members of this team:  Sharks\r\rThere are 3 Individuals/Relays on this team.");

// Delete and restore run in two separate sessions of the form, so the restore can draw only on
// what the delete left in the database. A restored team does not get its old numbers back. Every
// check after the restore therefore finds rows by name or by the new team number, and the limits
// (over 3, over 12, over 104) show that the old numbers were not reused.
TEST_F(TeamDeleteTest, ATeamDeletedAndRestoredComesBackUnderNewNumbersWithEveryLinkAndItsSyncState)
{
    // Declared before the ScopedAnswer whose lambda holds a reference to it, so it is destroyed
    // after that object. The count has to be 1 after the delete and 2 after the restore: one
    // clearing of divisions for each operation.
    int divisionsCleared = 0;
    const ScopedAnswer clearing(notifier().clearDivisions, [&] { ++divisionsCleared; });
    runTeamdata(3, [&] {
        clickCell(QStringLiteral("TDBGrid1"), 1, 1);
        expectMsg(QStringLiteral("Delete This Team?"), kSharksQuestion, vb::Yes);
        expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::Yes);
        expectMsg(QStringLiteral("Deleted"),
                  QStringLiteral("Deleted 3 relay and/or individual entries for team Sharks"), vb::OK);
        click(QStringLiteral("CmdDelete"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2);
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TeamID = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries")), 0);
    // The relay's legs are not removed with the team. They stay in relaynames under the old entry
    // number 104, and the restore has to carry them over to the new one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RelayID = 104")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedteams WHERE TeamID = 2 AND dbid = 501")), 1);
    // Teams, athletes and entries each have their own recycle table, and rows keep their old
    // numbers there: three athletes of club 2 and entries 100 to 104.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedathletes WHERE Club = 2")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedentries WHERE EID BETWEEN 100 AND 104")), 5);
    // Only rows the web service knows are logged.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(Entity || DID, ',') FROM (SELECT * FROM deletions "
                                   "ORDER BY rowid)"))
                  .toString(),
              QStringLiteral("Team501,Swimmer601,IEntry701,REntry702"));
    EXPECT_EQ(divisionsCleared, 1);

    runTeamdata(3, [&] {
        click(QStringLiteral("CmdRestore"));
        auto* list = find<QComboBox>(QStringLiteral("ComboDeleted"));
        // Item 0 is the other deleted team, so Sharks is item 1. A failing ASSERT here leaves only
        // the lambda, not the whole test.
        ASSERT_EQ(list->count(), 2);
        // The item is laid out in fixed columns of 30, 6, 10 and 10 characters for name, initials,
        // LSC and old team number. Changing a width changes the text this test looks for.
        EXPECT_EQ(list->itemText(1), QStringLiteral("Sharks").leftJustified(30) + QStringLiteral("SHK   ") +
                                         QStringLiteral("AD        ") + QStringLiteral("2         "));
        choose(QStringLiteral("ComboDeleted"), list->itemText(1));
        expectMsg(
            QStringLiteral("Restore?"),
            QStringLiteral("Ready to restore the team: Sharks and all their athletes?\r\rAll affected events "
                           "will have to be re-seeded.\r\rProceed in restoring this team?"),
            vb::Yes);
        expectMsg(QString(), QStringLiteral("Team Restored.  Re-seed all events."), vb::OK);
        click(QStringLiteral("CmdRestoreNow"));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 3);
        click(QStringLiteral("CmdOK"));
    });
    const int team = value(QStringLiteral("SELECT TeamID FROM teams WHERE namee = 'Sharks'")).toInt();
    EXPECT_GT(team, 3);
    // Two columns are joined to save a query: "Elko-1" is the city Elko followed by haschanged -1.
    // It shows both that the team's details came back and that the team is marked for the next
    // sync.
    EXPECT_EQ(
        value(QStringLiteral("SELECT City || haschanged FROM teams WHERE TeamID = ?"), {team}).toString(),
        QStringLiteral("Elko-1"));
    // A row the web service knew (the team had 501) comes back with a negative id, below the
    // negative ids already in use. Here -2 is the limit, so the new one must be -3 or lower.
    EXPECT_LT(value(QStringLiteral("SELECT dbid FROM teams WHERE TeamID = ?"), {team}).toInt(), -2);
    // athletes: new numbers on the new team, the relay team once, synced ones provisional again
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE Club = ? AND ID > 12"), {team}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")), 1);
    // Reads as dbid -1 followed by haschanged -1. Ann was known to the web service as 601, so she
    // becomes provisional.
    EXPECT_EQ(value(QStringLiteral("SELECT dbid || haschanged FROM athletes WHERE first = 'Ann'")).toString(),
              QStringLiteral("-1-1"));
    // Bea had no id at the web service, so she keeps 0 and gets no provisional id. This matches
    // the deletions log above, where only one swimmer appears.
    EXPECT_EQ(value(QStringLiteral("SELECT dbid FROM athletes WHERE first = 'Bea'")).toInt(), 0);
    // entries: new numbers, on the new athletes, seed times kept
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries e JOIN athletes a ON a.ID = e.AthleteID "
                                   "WHERE a.Club = ? AND e.EID > 104"),
                    {team}),
              5);
    EXPECT_EQ(value(QStringLiteral("SELECT e.seedtime FROM entries e JOIN athletes a ON a.ID = e.AthleteID "
                                   "WHERE a.first = 'Bea' AND e.event = 3"))
                  .toString(),
              QStringLiteral("75.10"));
    // Event 5 holds the relay's entry. Entries 701 and 702 both turn provisional and need
    // different ids: Ann's takes exactly -3, as checked next, so the relay's has to lie below
    // that.
    EXPECT_LT(value(QStringLiteral("SELECT e.dbid FROM entries e WHERE e.event = 5")).toInt(), -3);
    EXPECT_EQ(value(QStringLiteral("SELECT e.dbid FROM entries e JOIN athletes a ON a.ID = e.AthleteID "
                                   "WHERE a.first = 'Ann' AND e.event = 3"))
                  .toInt(),
              -3);
    // legs: on the new relay entry, the new swimmers and the new team
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames r JOIN entries e ON e.EID = r.RelayID "
                                   "JOIN athletes s ON s.ID = r.namee JOIN athletes t ON t.ID = e.AthleteID "
                                   "WHERE t.IR = 'R' AND s.Club = ? AND r.Team = ?"),
                    {team, team}),
              4);
    // the recycle tables hold only the other deleted team
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedteams")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedathletes")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedentries")), 0);
    EXPECT_EQ(divisionsCleared, 2);
}

// The splits of the team's swims come back with them, under the new numbers, and a result the web
// service knew comes back under a provisional id for the next sync.
TEST_F(TeamDeleteTest, ARestoredTeamKeepsItsSplitsAndItsSyncedResultsBecomeProvisional)
{
    // Ann's 100 of event 3 in both rounds, the relay's four legs; a provisional result elsewhere.
    for (const auto& [athlete, event, round, split, time] :
         {std::tuple{10, 3, "P", 1, "29.00"}, std::tuple{10, 3, "P", 2, "60.00"},
          std::tuple{10, 3, "F", 1, "28.50"}, std::tuple{10, 3, "F", 2, "59.00"},
          std::tuple{12, 5, "F", 1, "35.00"}, std::tuple{12, 5, "F", 2, "70.00"},
          std::tuple{12, 5, "F", 3, "105.00"}, std::tuple{12, 5, "F", 4, "120.00"}})
        exec(QStringLiteral(
                 "INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, ?, ?, ?, ?)"),
             {athlete, event, QString::fromLatin1(round), split, QString::fromLatin1(time)});
    // Entry 101 is Ann's swim in event 3. Giving it real result ids with both changed flags at 0
    // makes it a fully synced result, so the flags of -1 seen later can only come from the
    // restore.
    exec(QStringLiteral("UPDATE entries SET PrelimResultDBID = 801, FinalResultDBID = 802, "
                        "PrelimResultHasChanged = 0, FinalResultHasChanged = 0 WHERE EID = 101"));
    // The opposite case, Ann's event 1, where 0 means there is no result id to replace.
    exec(QStringLiteral("UPDATE entries SET PrelimResultDBID = 0, FinalResultDBID = 0 WHERE EID = 100"));
    exec(QStringLiteral(
        "INSERT INTO athletes (ID, first, last, sex, age, club, IR) VALUES (20, 'Una', 'Tac', 'F', "
        "'12', 3, 'I')"));
    // Swimmer 20 belongs to team 3, which is never deleted, so her -7 stays in the live entries
    // during the restore. It fixes where the new provisional ids start: the first free one is -8.
    exec(QStringLiteral(
        "INSERT INTO entries (EID, athleteid, event, ri, PrelimResultDBID) VALUES (110, 20, 1, 'I', -7)"));
    // Names the swimmer instead of giving the number, so the text is the same before and after the
    // restore although every athlete number changes. Event, round and split number run together,
    // as in 3P1 for the first split of the event 3 prelim. The inner ORDER BY keeps the rows in a
    // repeatable order.
    const QString splitsSql = QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT a.first || ' ' || "
                                             "s.EVENT || s.ROUND || s.SPLITNUM || ' ' || s.TIME "
                                             "AS x FROM splits s JOIN athletes a ON a.ID = s.ATHLETE ORDER "
                                             "BY a.first, s.EVENT, s.ROUND, s.SPLITNUM)");
    const QString before = value(splitsSql).toString();
    // Eight splits joined by commas contain seven commas. Without this check, a join that found
    // nothing would give an empty text both times and the comparison at the end would pass without
    // proving anything.
    ASSERT_EQ(before.count(QLatin1Char(',')), 7);

    runTeamdata(3, [&] {
        clickCell(QStringLiteral("TDBGrid1"), 1, 1);
        expectMsg(QStringLiteral("Delete This Team?"), kSharksQuestion, vb::Yes);
        expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::Yes);
        expectMsg(QStringLiteral("Deleted"),
                  QStringLiteral("Deleted 3 relay and/or individual entries for team Sharks"), vb::OK);
        click(QStringLiteral("CmdDelete"));
        click(QStringLiteral("CmdOK"));
    });
    runTeamdata(3, [&] {
        click(QStringLiteral("CmdRestore"));
        choose(QStringLiteral("ComboDeleted"), find<QComboBox>(QStringLiteral("ComboDeleted"))->itemText(1));
        expectMsg(
            QStringLiteral("Restore?"),
            QStringLiteral("Ready to restore the team: Sharks and all their athletes?\r\rAll affected events "
                           "will have to be re-seeded.\r\rProceed in restoring this team?"),
            vb::Yes);
        expectMsg(QString(), QStringLiteral("Team Restored.  Re-seed all events."), vb::OK);
        click(QStringLiteral("CmdRestoreNow"));
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(value(splitsSql).toString(), before);
    // The comparison above could not show leftovers, since it joins splits to live athletes. This
    // makes sure no split is left under old number 10 or 12.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM splits WHERE ATHLETE IN (10, 12)")), 0);
    // Below every id of both result pools, each with its changed flag; a result id of 0 stays.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT e.PrelimResultDBID || ' ' || e.PrelimResultHasChanged || ' ' || "
                        "e.FinalResultDBID || ' ' || e.FinalResultHasChanged FROM entries e JOIN athletes "
                        "a ON a.ID = e.AthleteID WHERE a.first = 'Ann' AND e.event = 3"))
                  .toString(),
              QStringLiteral("-8 -1 -9 -1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT e.FinalResultDBID FROM entries e JOIN athletes a ON a.ID = e.AthleteID "
                             "WHERE a.first = 'Ann' AND e.event = 1"))
            .toInt(),
        0);
}

// A refusal under another computer's lock says so in the words of every other refusal.
TEST_F(TeamDeleteTest, ADeleteRefusedByALockSaysTheMeetDatabaseIsLocked)
{
    // The wait is in milliseconds. The lock is held for the whole attempt, so a longer timeout
    // would only delay the refusal.
    meetDatabase().setBusyTimeout(50);
    std::unique_ptr<ForeignLock> lock;
    runTeamdata(3, [&] {
        clickCell(QStringLiteral("TDBGrid1"), 1, 1);
        // Taken only after the click on the grid, because moving to another row saves the shown
        // team and that write would run into the lock itself. The lock is then released before the
        // form is cancelled.
        lock = std::make_unique<ForeignLock>(meetState().MeetDatabase->path());
        ASSERT_TRUE(lock->held());
        expectMsg(QStringLiteral("Delete This Team?"), kSharksQuestion, vb::Yes);
        expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::Yes);
        expectMsg(QString(),
                  QStringLiteral("The team could not be deleted; nothing was changed.\r") +
                      QString::fromLatin1(LockedReason),
                  vb::OK);
        click(QStringLiteral("CmdDelete"));
        lock.reset();
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TeamID = 2")), 1);
}

// Goes through the refusals in one session of the form: a network user other than #1, the
// unattached team, a No to the second question, blank initials, and a restore that would create a
// second team of the same name. The counts at the end prove that none of them wrote a deletion or
// a restore.
TEST_F(TeamDeleteTest, DeletingAndRestoringAreRefusedWhereTheyMustBe)
{
    // The blanks and lower case are deliberate. The form must still recognise the name as
    // UNATTACHED, so its comparison has to ignore case and surrounding blanks.
    exec(QStringLiteral("UPDATE teams SET namee = ' unattached ' WHERE TeamID = 3"));
    // Differs from the deleted team, Dolphins with initials DOL, only in case, and it must still
    // count as the same team when that one is to be restored.
    exec(QStringLiteral("INSERT INTO teams (namee, INITIALS, LSC) VALUES ('DOLPHINS', 'dol', 'PC')"));
    runTeamdata(3, [&] {
        meetState().NetworkUserLevel = 3;
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Only Network User #1 may delete an entire team."), vb::OK);
        click(QStringLiteral("CmdDelete"));
        meetState().NetworkUserLevel = 1;
        // the list: Aqua Club, DOLPHINS, Sharks, " unattached " (a blank sorts first)
        Grid* g = grid(QStringLiteral("TDBGrid1"));
        // The row is found by the team number in column 0, because the position of a name that
        // starts with a blank depends on the sort order. If team 3 were not in the grid, the loop
        // would stop at rowCount, one past the last row.
        int unattached = 0;
        while (unattached < g->rowCount() && g->text(unattached, 0).toInt() != 3)
            ++unattached;
        clickCell(QStringLiteral("TDBGrid1"), unattached, 1);
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Cannot delete UNATTACHED team."), vb::OK);
        click(QStringLiteral("CmdDelete"));
        // No to either question deletes nothing
        clickCell(QStringLiteral("TDBGrid1"), unattached == 3 ? 2 : 3, 1);
        // Sharks sorts last among the other three teams, so its row depends on where the
        // unattached team landed: with that one in row 0 Sharks is in row 3, and with that one in
        // row 3 Sharks is in row 2. The name is checked before the delete so that a wrong row
        // cannot pass unnoticed.
        ASSERT_EQ(textOf(QStringLiteral("txtName")), QStringLiteral("Sharks"));
        expectMsg(QStringLiteral("Delete This Team?"), kSharksQuestion, vb::Yes);
        expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::No);
        click(QStringLiteral("CmdDelete"));
        // A single blank counts as empty initials. The check on name and initials comes before the
        // delete questions, so none of those are expected here.
        type(QStringLiteral("txtInitials"), QStringLiteral(" "));
        expectMsg(QStringLiteral("Stop:"), QStringLiteral("You must enter a team Name and Initials"), vb::OK);
        click(QStringLiteral("CmdDelete"));
        // a live team with the deleted team's name and initials, whatever its LSC, blocks the restore
        click(QStringLiteral("CmdRestore"));
        expectMsg(
            QStringLiteral("Restore?"),
            QStringLiteral("Ready to restore the team: Dolphins and all their athletes?\r\rAll affected "
                           "events will have to be re-seeded.\r\rProceed in restoring this team?"),
            vb::Yes);
        // The clash is reported only after the restore has been confirmed with Yes. Nothing was
        // chosen in the list beforehand: Dolphins is the one deleted team and is offered straight
        // away.
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("There is already a Team: Dolphins Initials: DOL in your data files.\r\rThe "
                                 "designated team cannot be restored since two teams may not have the same "
                                 "Name and Initials."),
                  vb::OK);
        click(QStringLiteral("CmdRestoreNow"));
        click(QStringLiteral("CmdRestoreCancel"));
        click(QStringLiteral("CmdCancel"));
    });
    // Three teams from the fixture plus the DOLPHINS inserted above. Sharks is still among them,
    // and Dolphins is still waiting in deletedteams.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedteams")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), 0);

    // With nothing left to restore, the button must give its message and leave the restore frame
    // hidden, not open an empty list.
    exec(QStringLiteral("DELETE FROM deletedteams"));
    runTeamdata(3, [&] {
        expectMsg(QString(), QStringLiteral("No available deleted teams."), vb::OK);
        click(QStringLiteral("CmdRestore"));
        EXPECT_FALSE(window(QStringLiteral("frmchteam"))
                         ->findChild<QWidget*>(QStringLiteral("FrameRestore"))
                         ->isVisible());
        click(QStringLiteral("CmdCancel"));
    });
}

// The delete writes to several tables, and this shows that it is all or nothing. Comparing the
// bytes of the whole database also catches a leftover change in a table no query here would think
// to look at.
TEST_F(TeamDeleteTest, ADeleteThatFailsPartWayLeavesTheMeetAsItWas)
{
    // SQLite's ABORT undoes only the statement that failed and leaves the transaction open. What
    // the delete wrote before reaching deletedentries goes away only if the delete rolls back as a
    // whole. The trigger's text also has to turn up in the message shown to the user.
    exec(QStringLiteral("CREATE TRIGGER no_recycling BEFORE INSERT ON deletedentries "
                        "BEGIN SELECT RAISE(ABORT, 'recycling refused'); END"));
    QByteArray before;
    runTeamdata(3, [&] {
        clickCell(QStringLiteral("TDBGrid1"), 1, 1); // saves the shown team first
        // Taken after the click, since the save it causes would otherwise count as a difference.
        before = databaseBytes();
        expectMsg(QStringLiteral("Delete This Team?"), kSharksQuestion, vb::Yes);
        expectMsg(QStringLiteral("Sure?"), QStringLiteral("Are you SURE?"), vb::Yes);
        expectMsg(QString(),
                  QStringLiteral(
                      "The team could not be deleted; nothing was changed.\rThe meet database refused it: "
                      "recycling refused"),
                  vb::OK);
        click(QStringLiteral("CmdDelete"));
        click(QStringLiteral("CmdCancel"));
    });
    EXPECT_EQ(databaseBytes(), before);
}

using TeamCombineTest = TeamsTest;

// First the numbers that must be refused, then a combine broken off at the second question, then
// one carried through. The explanation is shown at every click, even ahead of a refusal, so it is
// queued each time.
TEST_F(TeamCombineTest, CombiningMovesTheFirstTeamsAthletesAndLegsToTheSecondAndRefusesBadNumbers)
{
    const QString explained = QStringLiteral(
        "This choice permits you to combine all the entries from one team\rwith another team.\r\rYou will "
        "indicate which teams to combine by their ID Numbers.\r\rThe FIRST team will be added to the SECOND "
        "team's entries.");
    struct Refusal {
        const char* first;
        const char* second;
        const char* title;
        const char* text;
    };
    // A team cannot be combined with itself, and a missing number gets the same message. Numbers
    // that match no team fail later, when the names are looked up. That "2.5" fails shows it is
    // neither cut nor rounded to a real team; cut to 2, it would have asked about Sharks.
    const Refusal refusals[] = {
        {"2", "2", "Reminder", "Enter ID's of teams to combine."},
        {"", "1", "Reminder", "Enter ID's of teams to combine."},
        {"-3", "1", "Failed", "Problem getting team names!"},
        {"2.5", "1", "Failed", "Problem getting team names!"},
    };
    auto question = [](const char* first) {
        return QString::fromLatin1(first) +
               QStringLiteral(
                   "\r\rReady to combine members of Sharks\rwith members of Aqua Club.\r\rDO YOU WANT "
                   "TO MAKE THESE TWO TEAMS THE SAME TEAM?");
    };
    runTeamdata(3, [&] {
        for (const Refusal& r : refusals) {
            type(QStringLiteral("txtFromTeam"), QString::fromLatin1(r.first));
            type(QStringLiteral("txtToTeam"), QString::fromLatin1(r.second));
            expectMsg(QStringLiteral("Reminder"), explained, vb::OK);
            expectMsg(QString::fromLatin1(r.title), QString::fromLatin1(r.text), vb::OK);
            click(QStringLiteral("CmdCombine"));
        }
        type(QStringLiteral("txtFromTeam"), QStringLiteral("2"));
        type(QStringLiteral("txtToTeam"), QStringLiteral("1"));
        expectMsg(QStringLiteral("Reminder"), explained, vb::OK);
        expectMsg(QStringLiteral("COMBINE TEAMS?"), question("THIS IS NOT REVERSIBLE!"), vb::Yes);
        expectMsg(QStringLiteral("COMBINE TEAMS?"), question("THIS IS NOT REVERSIBLE!   ARE YOU SURE?"),
                  vb::No);
        click(QStringLiteral("CmdCombine"));
        // After the No all three teams are still there. The two numbers also stay in their boxes,
        // since the next click combines the same teams without typing them again.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams")), 3);
        expectMsg(QStringLiteral("Reminder"), explained, vb::OK);
        expectMsg(QStringLiteral("COMBINE TEAMS?"), question("THIS IS NOT REVERSIBLE!"), vb::Yes);
        expectMsg(QStringLiteral("COMBINE TEAMS?"), question("THIS IS NOT REVERSIBLE!   ARE YOU SURE?"),
                  vb::Yes);
        click(QStringLiteral("CmdCombine"));
        EXPECT_EQ(textOf(QStringLiteral("txtFromTeam")), QString());
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->rowCount(), 2);
        click(QStringLiteral("CmdOK"));
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM teams WHERE TeamID = 2")), 0);
    // All three of Sharks' athletes rows, the relay among them, now belong to team 1. The entries
    // need no change of their own, as they point to the athlete and not to the team.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE Club = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE Team = 1")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries")), 5);
    // Still only Dolphins. A combined team is not put in the recycle table, so the restore cannot
    // bring it back, which is what the warning in the question says.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletedteams")), 1);
}

using NoEntriesTest = TeamsTest;

// The tick is stored as N and no tick as Y in the first character, and the others are kept. The
// element is brought to exactly six characters on the way: "  NYabcdef" loses its leading blanks,
// is cut to "NYabcd" and becomes "YYabcd" without a tick, while a lone "N" is filled up to "Y" and
// five blanks.
TEST_F(NoEntriesTest, OkStoresTheChoiceInTheFirstOfSixCharacters)
{
    struct Case {
        const char* element;
        bool ticked;
        const char* stored;
    };
    const Case cases[] = {
        {"YY    ", true, "NY    "},
        {"YY    ", false, "YY    "},
        {"  NYabcdef", false, "YYabcd"},
        {"N", false, "Y     "},
    };
    for (const Case& c : cases) {
        setupValue(SetupNoEntriesReminder) = QString::fromLatin1(c.element);
        QPointer<frmnoentries> w = open<frmnoentries>();
        EXPECT_EQ(textOf(QStringLiteral("Label1")),
                  QStringLiteral("Either this event has not been seeded or there are no entries."));
        check(QStringLiteral("Check1"), c.ticked);
        click(QStringLiteral("Command1"));
        settle();
        // The form may delete itself on closing, which sets the QPointer to null. Either that or a
        // hidden window counts as closed.
        EXPECT_TRUE(!w || !w->isVisible());
        QStringList file(86);
        // Reads into a fresh list, so the check sees what was stored and not the value set in
        // memory at the top of the loop.
        getsetup(file);
        EXPECT_EQ(file.at(SetupNoEntriesReminder), QString::fromLatin1(c.stored)) << c.element;
    }
}

} // namespace

class TeamRelayLettersTest : public TeamsTest
{
protected:
    // Leave told empty when no relay should change its letter; then no "Combined" message is
    // queued. The prompts are verified before OK so that a missing message is noticed at the
    // combine itself.
    void combine(const QString& told = QString())
    {
        runTeamdata(3, [&] {
            type(QStringLiteral("txtFromTeam"), QStringLiteral("2"));
            type(QStringLiteral("txtToTeam"), QStringLiteral("1"));
            expectCombineAsked(script(), QStringLiteral("Sharks"), QStringLiteral("Aqua Club"));
            if (!told.isEmpty())
                expectMsg(QStringLiteral("Combined"), told, vb::OK);
            click(QStringLiteral("CmdCombine"));
            verifyPrompts();
            click(QStringLiteral("CmdOK"));
        });
    }
    // Aqua Club's relay of this letter, age group and sex in the event.
    void aquaRelay(qint32 id, int event, const char* letter, const char* age = "11-12")
    {
        // A relay takes two rows: an athletes row with IR 'R' and the letter as its first name,
        // and an entry pointing to it. The entry's number is the id plus 100, so id 20 gives entry
        // 120. Pick ids clear of Sharks' 10 to 12 and 100 to 104.
        exec(QStringLiteral("INSERT INTO athletes (ID, first, last, sex, age, club, IR, dbid) "
                            "VALUES (?, ?, 'Aqua Club', 'F', ?, 1, 'R', 0)"),
             {id, QString::fromLatin1(letter), QString::fromLatin1(age)});
        exec(QStringLiteral("INSERT INTO entries (EID, athleteid, event, ri, seedtime, dbid) "
                            "VALUES (?, ?, ?, 'R', '150.00', 0)"),
             {id + 100, id, event});
    }
    // Sharks' relay (athlete 12, entry 104) after the combine: letter, club, its and its entry's marks,
    // the letter and team of its legs.
    QString sharksRelay()
    {
        // Packs everything into one text: "C 1 -1 -1 C1" means letter C, club 1, relay and entry
        // both marked as changed, and legs of letter C on team 1. DISTINCT folds equal legs into
        // one item, so a leg left behind would show as a second item after a comma. The coalesce
        // calls matter because a single NULL would turn the whole joined text into NULL.
        return value(QStringLiteral(
                         "SELECT First || ' ' || Club || ' ' || coalesce(HASCHANGED, 0) || ' ' || "
                         "(SELECT coalesce(HASCHANGED, 0) FROM entries WHERE EID = 104) || ' ' || "
                         "(SELECT group_concat(DISTINCT coalesce(LETTER, '-') || Team) FROM relaynames "
                         "WHERE RelayID = 104) FROM athletes WHERE ID = 12"))
            .toString();
    }
};

// A moved relay whose letter the kept team already has in its event takes the next letter, on its
// row and on its legs, both marked for the sync, and the combine says so.
TEST_F(TeamRelayLettersTest, AMovedRelayWhoseLetterIsTakenInItsEventTakesTheNextLetter)
{
    // A and B are both taken in event 5, so the moved relay A has to go past B to C. The D in
    // event 6 must have no influence on that.
    aquaRelay(20, 5, "A");
    aquaRelay(21, 5, "B");
    aquaRelay(22, 6, "D"); // another event: no part of event 5's letters
    exec(QStringLiteral("UPDATE relaynames SET LETTER = 'A'"));
    // Both marks are cleared first, so any -1 found afterwards was set by the combine.
    exec(QStringLiteral("UPDATE athletes SET HASCHANGED = 0"));
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
    combine(QString::fromLatin1(teammsg::CombineRelettered)
                .arg(QStringLiteral("Aqua Club"), QString::fromLatin1(teammsg::CombineReletteredLine)
                                                      .arg(5)
                                                      .arg(QStringLiteral("A"), QStringLiteral("C"))));
    EXPECT_EQ(sharksRelay(), QStringLiteral("C 1 -1 -1 C1"));
    // Only the moved relay is marked. Aqua Club's own three relays keep their letters and must not
    // be sent again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE Club = 1 AND IR = 'R' AND "
                                   "HASCHANGED = -1")),
              1);
}

// No clash, nothing re-lettered and nothing told: another letter, another event, or in a masters meet
// another age group.
struct NoClash {
    const char* what;
    int event;
    const char* letter;
    const char* age;
    bool masters;
};

// The base fixture takes no parameter, so the parameter interface is mixed in separately and the
// combine helpers can be shared with the plain tests.
class TeamRelayNoClashTest : public TeamRelayLettersTest, public ::testing::WithParamInterface<NoClash>
{
};

TEST_P(TeamRelayNoClashTest, AMovedRelayWithoutAClashKeepsItsLetter)
{
    const NoClash& c = GetParam();
    meetState().MastersMeet = c.masters ? -1 : 0;
    aquaRelay(20, c.event, c.letter, c.age);
    exec(QStringLiteral("UPDATE relaynames SET LETTER = 'A'"));
    exec(QStringLiteral("UPDATE athletes SET HASCHANGED = 0"));
    exec(QStringLiteral("UPDATE entries SET HASCHANGED = 0"));
    combine();
    // The relay did move, as the club and the legs show team 1, yet both marks stay 0: in this
    // check the move alone does not set them, only a new letter does.
    EXPECT_EQ(sharksRelay(), QStringLiteral("A 1 0 0 A1"));
}

// Measured against a clash in event 5 with letter A, the first case changes only the letter and
// the second only the event. The third keeps both and differs in age group, with the masters flag
// set so that the age group counts.
INSTANTIATE_TEST_SUITE_P(Combine, TeamRelayNoClashTest,
                         ::testing::Values(NoClash{"another letter", 5, "B", "11-12", false},
                                           NoClash{"another event", 6, "A", "11-12", false},
                                           NoClash{"another age group of a masters meet", 5, "A", "13-14",
                                                   true}));
