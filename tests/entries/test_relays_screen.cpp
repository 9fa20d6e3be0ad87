/*
 * Drives the relay entry screen by the object names of its grids, buttons and check boxes, then
 * checks what the grids show and what the meet database holds. A test first puts its own rows
 * beside the teams, athletes and events it gets from RelaysTest, then hands openScreen a script
 * that runs while the screen is up and leaves it again. Checks that follow openScreen therefore
 * see the state after the screen has closed. Message boxes are announced with expectMsg before the
 * step that raises them, and meet settings are changed in meetState() before the screen opens.
 */
#include "test_relays.h"

#include "entries/ui/enterrelays.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/meetstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

using RelayScreenTest = RelaysTest;

// Events 5 to 7 are there before the test starts. Event 8 gives the range 0 to 109, shown as OPEN,
// event 9 gives 12 to 0, which has no text, and event 11 is individual and must stay out of the
// list.
TEST_F(RelayScreenTest, TheEventsAreListedOnceWithTheirAgeTextsAndTheTeamsWithoutUnat)
{
    exec(
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, IR, LOW, HIGH, EVENTDIST, STROKENAME) VALUES "
                       "(8, 'MIXED', 'R', '0', '109', 200, 'Freestyle Relay'), "
                       "(9, 'WOMENS', 'R', '12', '0', 200, 'Freestyle Relay'), "
                       "(10, 'BOYS', 'R', '0', '0', 200, 'Freestyle Relay'), "
                       "(11, 'MIXED', 'I', '0', '109', 50, 'Freestyle')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE) VALUES (4, 'unat')"));
    openScreen([this] {
        EXPECT_EQ(column(QStringLiteral("EventsGrid"), 0), QStringList({"5", "6", "7", "8", "9", "10"}));
        // The line has fixed widths: six places for the sex, a space, five for the age text and a
        // space, then distance and stroke. So "BOYS" is followed by three blanks and "OPEN" by
        // two.
        EXPECT_EQ(grid(QStringLiteral("EventsGrid"))->text(0, 1), "GIRLS  11-12 200 Freestyle Relay");
        EXPECT_EQ(grid(QStringLiteral("EventsGrid"))->text(1, 1), "BOYS   15&OV 400 Medley Relay");
        EXPECT_EQ(grid(QStringLiteral("EventsGrid"))->text(2, 1), "GIRLS  10&UN 100 Freestyle Relay");
        EXPECT_EQ(grid(QStringLiteral("EventsGrid"))->text(3, 1), "MIXED  OPEN  200 Freestyle Relay");
        // A range the table does not name shows one blank; the sex word is cut to six.
        EXPECT_EQ(grid(QStringLiteral("EventsGrid"))->text(4, 1), "WOMENS       200 Freestyle Relay");
        EXPECT_EQ(column(QStringLiteral("TeamsGrid"), 0), QStringList({"Aqua", "Barracuda"}));
        EXPECT_TRUE(grid(QStringLiteral("TeamsGrid"))->isColumnHidden(1));
        // No relay entered: the grid has its twelve headings and no relay is current.
        Grid* entries = grid(QStringLiteral("EntriesGrid"));
        EXPECT_EQ(entries->rowCount(), 0);
        EXPECT_EQ(entries->colCount(), 12);
        EXPECT_EQ(entries->model()->headerData(2, Qt::Horizontal).toString(), "TIME");
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->rowCount(), 0);
        EXPECT_EQ(legRows(), QStringList());
        exitScreen();
    });
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("EnterRelays")), nullptr);
}

TEST_F(RelayScreenTest, TheAthletesListFollowsTheEventsAgesSexesShowAllAndTheHeadingClicks)
{
    // Both events get a relay of Aqua, because the athletes list belongs to the current relay and
    // is empty in an event where none is entered.
    addRelay(1, QStringLiteral("A"), 5);
    addRelay(1, QStringLiteral("A"), 7);
    openScreen([this] {
        const QString list = QStringLiteral("AthletesGrid");
        // Event 5, girls 11-12.
        EXPECT_EQ(column(list, 0), QStringList({"Adams, Ann", "Baker, Beth K"}));
        EXPECT_EQ(column(list, 1), QStringList({"11", "12"}));
        EXPECT_EQ(column(list, 4), QStringList({"21", "22"}));
        // Event 7, girls 10 and under.
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        EXPECT_EQ(column(list, 0), QStringList({"Cole, Cara", "Dunn, Dana"}));
        // Show ALL: the whole team, girls first.
        check(QStringLiteral("ChkShowAllAthletes"));
        EXPECT_EQ(column(list, 0),
                  QStringList({"Adams, Ann", "Baker, Beth K", "Cole, Cara", "Dunn, Dana", "Evans, Ed"}));
        Grid* athletes = grid(list);
        // Emits the grid's signal directly, so no mouse position is involved, and lets the screen
        // settle before the list is read again.
        auto clickHeading = [&](int c) {
            emit athletes->headClick(c);
            settle();
        };
        // Sex ranks above age: the boy Evans, number 25, stays last in both age orders. Among the
        // girls the first click gives 22, 21, 23, 24 and the second the exact reverse.
        clickHeading(1); // the highest age first
        EXPECT_EQ(column(list, 4), QStringList({"22", "21", "23", "24", "25"}));
        clickHeading(1); // then the lowest
        EXPECT_EQ(column(list, 4), QStringList({"24", "23", "21", "22", "25"}));
        clickHeading(2); // the other sex first, still by age
        EXPECT_EQ(column(list, 4), QStringList({"25", "24", "23", "21", "22"}));
        // The sex order chosen by the click before is kept: 25 stays in front while the girls go
        // back to the order of their names.
        clickHeading(0); // by name
        EXPECT_EQ(column(list, 4), QStringList({"25", "21", "22", "23", "24"}));
        clickHeading(4); // no change of order
        EXPECT_EQ(column(list, 4), QStringList({"25", "21", "22", "23", "24"}));
        exitScreen();
    });
}

// Event 5 is for girls 11-12, yet Cole and Dunn, listed under 10 and under in the test above,
// appear here too. The sex still counts, so Evans is left out.
TEST_F(RelayScreenTest, AHighSchoolMeetShowsTheYearWithoutAnAgeRange)
{
    meetState().MeetTypeCode = 2;
    addRelay(1, QStringLiteral("A"), 5);
    openScreen([this] {
        Grid* athletes = grid(QStringLiteral("AthletesGrid"));
        EXPECT_EQ(athletes->model()->headerData(1, Qt::Horizontal).toString(), "Yr");
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0),
                  QStringList({"Adams, Ann", "Baker, Beth K", "Cole, Cara", "Dunn, Dana"}));
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 1), QStringList({"10", "11", "9", "12"}));
        exitScreen();
    });
}

TEST_F(RelayScreenTest, AFirstLetterJumpsInTheAthletesList)
{
    addRelay(1, QStringLiteral("A"), 5);
    // Moves Cole and Dunn into the 11-12 range of event 5, so that the list has four rows without
    // Show ALL.
    exec(QStringLiteral("UPDATE athletes SET AGE = '11' WHERE ID IN (23, 24)"));
    exec(QStringLiteral("UPDATE athletes SET LAST = 'Fox' WHERE ID = 24"));
    openScreen([this] {
        // Adams, Baker, Cole, Fox: a letter finds the first name at or after it.
        press(QStringLiteral("cmdAddNewTeam"), Qt::Key_E);
        // No name begins with E, so the search passes Adams, Baker and Cole and stops at Fox, row
        // 3 counted from zero. The key goes to a button, which shows that the athletes grid need
        // not have the focus.
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->row(), 3);
        press(QStringLiteral("cmdAddNewTeam"), Qt::Key_B);
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->row(), 1);
        // Adams, Ames, Ames, Baker: "c" finds nothing at or after C and falls back to B.
        exec(QStringLiteral("UPDATE athletes SET LAST = 'Ames' WHERE ID IN (23, 24)"));
        // Ticking and unticking Show ALL leaves the filter as it was but has the list read again,
        // which brings in the names just changed in the database.
        click(QStringLiteral("ChkShowAllAthletes"));
        click(QStringLiteral("ChkShowAllAthletes"));
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 0).first(), "Adams, Ann");
        press(QStringLiteral("cmdAddNewTeam"), Qt::Key_C);
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->row(), 3);
        press(QStringLiteral("cmdAddNewTeam"), Qt::Key_A);
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->row(), 0);
        exitScreen();
    });
}

TEST_F(RelayScreenTest, LeavingSetsNullHeatsAndLanesAndAHeatAndLaneMeetKeepsTheDirector)
{
    const int a = addRelay(1, QStringLiteral("A"), 5);
    openScreen([this] { exitScreen(); });
    // Joining with || gives NULL as soon as one part is NULL, so this single text proves that all
    // four fields were filled with 0.
    EXPECT_EQ(value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE || '/' || PRELIMHEAT || '/' || "
                                   "PRELIMLANE FROM entries WHERE EID = ?"),
                    {a})
                  .toString(),
              "0/0/0/0");

    // With heat and lane entry on, the zeros left by the first visit count as missing. The exit
    // button then reminds and keeps the screen open, while the close box reminds and lets it go.
    meetState().HeatLaneEntry = -1;
    openScreen([this] {
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::HeatLaneNeeded), vb::OK);
        exitScreen();
        EXPECT_TRUE(window(QStringLiteral("EnterRelays"))->isVisible());
        // The close box shows it too, and closes.
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::HeatLaneNeeded), vb::OK);
        window(QStringLiteral("EnterRelays"))->close();
        settle();
    });
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("EnterRelays")), nullptr);

    // Once the final heat and lane are filled in, the exit button leaves without a reminder, so
    // none is announced here.
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 1, FINALLANE = 3"));
    openScreen([this] { exitScreen(); });
}

TEST_F(RelayScreenTest, AMeetDatabaseThatDoesNotReopenIsToldAndTheScreenCloses)
{
    const QString path = meetState().MeetDatabase->path();
    // The file has to be out of the way before the screen is opened, since the failure is met
    // during opening. The assertion stops the test if the rename fails, because the expected
    // message would then not come.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    expectMsg(QString::fromLatin1(relaymsg::ScreenCaption), QString::fromLatin1(relaymsg::NotOpened), vb::OK);
    // The registry reports success although the screen has already closed itself, so the result of
    // open alone does not say that a window is there; find does.
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("EnterRelays"), QStringLiteral("Relay Entries")));
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("EnterRelays")), nullptr);
    // The file must have its name back before OpenDB is called on the meet.
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
    OpenDB();
}

TEST_F(RelayScreenTest, TheHelpAndTheNewTeamButtons)
{
    openScreen([this] {
        expectMsg(QStringLiteral("Reminders"), QString::fromLatin1(relaymsg::Terminology), vb::OK);
        click(QStringLiteral("Command1"));
        // Answering No ends the matter: neither the reminder nor the team window is announced for
        // this click.
        expectMsg(QStringLiteral("Sure?"), QString::fromLatin1(relaymsg::AddTeamAsk), vb::No);
        click(QStringLiteral("cmdAddNewTeam"));
        expectMsg(QStringLiteral("Sure?"), QString::fromLatin1(relaymsg::AddTeamAsk), vb::Yes);
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter new team data and click ADD THIS TEAM"),
                  vb::OK);
        // Stands in for the user in the team window: it adds a team and hides the window. It is
        // set up before the click because the window comes up within that click.
        onModal(QStringLiteral("frmchteam"), [this](QWidget* w) {
            exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (9, 'Barbels', 'BB')"));
            w->hide();
        });
        click(QStringLiteral("cmdAddNewTeam"));
        // Barbels lands between the two older teams, so the list was read again in name order and
        // not just extended at its end.
        EXPECT_EQ(column(QStringLiteral("TeamsGrid"), 0), QStringList({"Aqua", "Barbels", "Barracuda"}));
        exitScreen();
    });
}

TEST_F(RelayScreenTest, AWrongGenderRelayIsErasedWithItsLegsAndLoggedOrKept)
{
    // A relay of sex M in the girls' event 5. Its last argument, 57, is the number that the
    // deletions table has to name once the entry is erased.
    const int boys = addRelay(1, QStringLiteral("A"), 5, QStringLiteral("M"), 57);
    const int girls = addRelay(1, QStringLiteral("B"), 5);
    addLeg(boys, 5, 1, QStringLiteral("A"), QStringLiteral("F"), 1, 25);
    const QString question =
        QString::fromLatin1(relaymsg::WrongGender).arg(QStringLiteral("Aqua"), QStringLiteral("A"));
    // No: shown as usual.
    expectMsg(QStringLiteral("Erase Entry?"), question, vb::No);
    // The question is asked while the screen loads, so its answer has to be waiting before
    // openScreen.
    openScreen([this] {
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 1), QStringList({"A", "B"}));
        exitScreen();
    });
    // Yes: the entry and its legs go, the relay team stays, the sync hears of it, no empty row.
    expectMsg(QStringLiteral("Erase Entry?"), question, vb::Yes);
    openScreen([this] {
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 1), QStringList({"B"}));
        exitScreen();
    });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE EID = ?"), {boys}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID = ?"), {boys}), 0);
    // The relay team is itself a row in athletes, with IR 'R', and outlives the entry that used
    // it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'R' AND SEX = 'M'")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT ENTITY || ':' || DID FROM deletions")).toString(), "REntry:57");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE EID = ?"), {girls}), 1);
}

TEST_F(RelayScreenTest, TheCurrentRowChoosesTheRelayAndTheSortOrdersTheEntries)
{
    // The relays are added out of order so that the list cannot match by accident: by team the
    // rows are Aqua A, Aqua B, Barracuda A, and by time Barracuda 65.32, Aqua B 120.50, then Aqua
    // A without a time.
    const int aquaB = addRelay(1, QStringLiteral("B"), 5);
    const int barracuda = addRelay(2, QStringLiteral("A"), 5);
    const int aquaA = addRelay(1, QStringLiteral("A"), 5);
    exec(QStringLiteral("UPDATE entries SET SEEDTIME = ? WHERE EID = ?"), {"120.50", aquaB});
    exec(QStringLiteral("UPDATE entries SET SEEDTIME = ? WHERE EID = ?"), {"65.32", barracuda});
    addLeg(aquaB, 5, 1, QStringLiteral("B"), QStringLiteral("F"), 2, 22);
    openScreen([&] {
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 0), QStringList({"Aqua", "Aqua", "Barracuda"}));
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 8),
                  QStringList({QString::number(aquaA), QString::number(aquaB), QString::number(barracuda)}));
        // 120.50 seconds appear as 2:00.50 and 65.32 as 1:05.32; a relay without a seed time shows
        // NT.
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 2), QStringList({"NT", "2:00.50", "1:05.32"}));
        EXPECT_EQ(legRows(), QStringList());
        // Baker marks relay B's leg in the list while relay A is current.
        EXPECT_EQ(column(QStringLiteral("AthletesGrid"), 3), QStringList({"", "B"}));
        clickCell(QStringLiteral("EntriesGrid"), 1, 2);
        EXPECT_EQ(legRows(), QStringList({"2 |Baker, Beth K"}));
        clickCell(QStringLiteral("EntriesGrid"), 2, 2);
        EXPECT_EQ(grid(QStringLiteral("AthletesGrid"))->rowCount(), 0);
        click(QStringLiteral("optSortEntries(1)"));
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 8),
                  QStringList({QString::number(barracuda), QString::number(aquaB), QString::number(aquaA)}));
        exitScreen();
    });
    // Moving between relays and sorting must not touch stored legs: swimmer 22 is still second in
    // Aqua B after the screen has closed.
    EXPECT_EQ(legs(aquaB, QStringLiteral("F")), QStringList({"2:22"}));
}

TEST_F(RelayScreenTest, AChangeOfEventKeepsTheTeamOfTheCurrentRelay)
{
    addRelay(1, QStringLiteral("A"), 5);
    addRelay(1, QStringLiteral("A"), 7);
    addRelay(2, QStringLiteral("A"), 7);
    const int barracudaB = addRelay(2, QStringLiteral("B"), 7);
    addRelay(2, QStringLiteral("A"), 5);
    openScreen([&] {
        clickCell(QStringLiteral("EntriesGrid"), 1, 2); // Barracuda A of event 5
        // Row 0 of event 7 is Aqua's relay, so the expected row 1 shows that the team was carried
        // over and the list did not just go to its top.
        clickCell(QStringLiteral("EventsGrid"), 2, 0);  // event 7: Barracuda's first relay is current
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->row(), 1);
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(1, 0), "Barracuda");
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(1, 1), "A");
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->text(2, 8).toInt(), barracudaB);
        exitScreen();
    });
}

} // namespace
