/*
 * Drives the relay entry screen through adding a lettered relay for a team and deleting one again,
 * then checks what reached the database. A test seeds its rows first, then passes its clicks to
 * openScreen as a script that ends with exitScreen. Inside the script, the answer to a dialog or
 * message is set up before the click that raises it. One added relay makes two rows: the team in
 * athletes, with the letter in FIRST, and an entry in entries that points to it through ATHLETEID.
 */
#include "test_relays.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace
{

class RelayLettersTest : public RelaysTest
{
protected:
    // "&Add To Event" for the teams list's row, the letter dialog answered by `letter` (empty: OK on the
    // proposal; "cancel": Cancel); `proposal` is what the dialog must offer; `refusal` the message that
    // follows it.
    void addTo(int teamRow, const QString& proposal, const QString& letter = QString(),
               const QString& refusal = QString())
    {
        clickCell(QStringLiteral("TeamsGrid"), teamRow, 0);
        // Set up ahead of the click on cmdAddEntry, because the dialog opens during that click and
        // has to be answered before the click is over. The strings are captured by value, so the
        // answer does not depend on the caller's arguments.
        onModal(QStringLiteral("frmGetLetter"), [this, proposal, letter](QWidget*) {
            EXPECT_EQ(textOf(QStringLiteral("txtLetter")), proposal);
            if (letter == QLatin1String("cancel")) {
                click(QStringLiteral("cmdCancel"));
                return;
            }
            if (!letter.isEmpty())
                type(QStringLiteral("txtLetter"), letter);
            click(QStringLiteral("cmdOK"));
        });
        // The refusal follows the letter dialog within the same click, so its answer must be
        // waiting too. With an empty `refusal` no message is set up, which is how a test states
        // that a letter is taken or dropped silently.
        if (!refusal.isEmpty())
            expectMsg(QString(), refusal, vb::OK);
        click(QStringLiteral("cmdAddEntry"));
    }
    // Counts across teams and events, seeded relays included, so a test compares with the number
    // it seeded and not with zero.
    int relays() { return count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE RI = 'R'")); }
};

TEST_F(RelayLettersTest, TheNextLetterIsProposedAndTheTwoRowsAreWritten)
{
    // A, B and D leave C free, and the proposal must still be E: the letter after D, not the gap.
    // The -7 is the entry's DBID, from which the new entry's id follows.
    addRelay(1, QStringLiteral("A"), 5, QStringLiteral("F"), -7);
    addRelay(1, QStringLiteral("B"), 5);
    addRelay(1, QStringLiteral("D"), 5);
    addRelay(2, QStringLiteral("A"), 5);
    openScreen([this] {
        addTo(0, QStringLiteral("E"));
        // The new relay is current, at its seed time.
        Grid* entries = grid(QStringLiteral("EntriesGrid"));
        EXPECT_EQ(entries->text(entries->row(), 1), "E");
        EXPECT_EQ(entries->col(), 2);
        // Barracuda's first.
        addTo(1, QStringLiteral("B"));
        exitScreen();
    });
    // No seeded relay has the letter E, so this finds the row just written. Its ID, the last
    // column, then leads to the entry.
    Recordset team = meetDatabase().openRecordset(QStringLiteral(
        "SELECT FIRST, LAST, SEX, CLUB, IR, AGE, SUB, HASCHANGED, DBID, ID FROM athletes WHERE FIRST = 'E'"));
    ASSERT_FALSE(team.eof());
    EXPECT_EQ(team.field(0).toString(), "E");
    EXPECT_EQ(team.field(1).toString(), "Aqua");
    EXPECT_EQ(team.field(2).toString(), "F");
    EXPECT_EQ(team.field(3).toInt(), 1);
    EXPECT_EQ(team.field(4).toString(), "R");
    EXPECT_EQ(team.field(5).toString(), "11"); // the event's low age
    EXPECT_TRUE(team.field(6).isNull());
    EXPECT_EQ(team.field(7).toInt(), -1);
    EXPECT_EQ(team.field(8).toInt(), -5); // below the athletes' lowest provisional id, -4
    Recordset entry = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT SEEDTIME, SEEDCOURSE, RI, EVENT, EXHIBITION, OVC, SCR, HASCHANGED, DBID, SUBB, MULTI, "
            "FINALHEAT FROM entries WHERE ATHLETEID = ?"),
        {team.field(9)});
    ASSERT_FALSE(entry.eof());
    EXPECT_EQ(entry.field(0).toString(), "9999.55");
    EXPECT_EQ(entry.field(1).toString(), "Y");
    EXPECT_EQ(entry.field(2).toString(), "R");
    EXPECT_EQ(entry.field(3).toInt(), 5);
    EXPECT_EQ(entry.field(4).toInt(), 0);
    EXPECT_EQ(entry.field(5).toInt(), 0);
    EXPECT_EQ(entry.field(6).toInt(), 0);
    EXPECT_EQ(entry.field(7).toInt(), -1);
    // One below the seeded -7. Athletes and entries count their provisional ids separately, hence
    // -5 on the team row and -8 here.
    EXPECT_EQ(entry.field(8).toInt(), -8);
    EXPECT_TRUE(entry.field(9).isNull());
    EXPECT_TRUE(entry.field(10).isNull());
    EXPECT_EQ(entry.field(11).toInt(), 0); // set on leaving
    // The proposal looks at the team's own letters: team 2 had just A and gets B, although team 1
    // already reaches E in the same event.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'R' AND CLUB = 2 AND FIRST = 'B'")),
        1);
}

// Tries that store nothing leave the proposal at B. The relay Z is in another event, so it counts
// in relays() without moving the proposal for event 5.
TEST_F(RelayLettersTest, DuplicatesCancelAndLettersOutsideAToZAddNothing)
{
    addRelay(1, QStringLiteral("A"), 5);
    addRelay(1, QStringLiteral("Z"), 7);
    openScreen([this] {
        // A lower-case letter arrives in capitals, and A is taken.
        addTo(0, QStringLiteral("B"), QStringLiteral("a"),
              QStringLiteral("There is already a(n) A from this teams in this event."));
        EXPECT_EQ(relays(), 2);
        addTo(0, QStringLiteral("B"), QStringLiteral("cancel"));
        // A digit is dropped without a message, unlike the taken letter; the unchanged count is
        // the sign of it.
        addTo(0, QStringLiteral("B"), QStringLiteral("3"));
        EXPECT_EQ(relays(), 2);
        EXPECT_EQ(grid(QStringLiteral("EntriesGrid"))->row(), 0);
        // After Z: the bracket is proposed, and OK on it adds nothing and says nothing.
        clickCell(QStringLiteral("EventsGrid"), 2, 0);
        // The proposal is the last letter plus one with no stop at Z, and the character after Z is
        // the bracket. Typing b over it is accepted, so having a Z does not block the free letters
        // before it.
        addTo(0, QStringLiteral("["));
        EXPECT_EQ(relays(), 2);
        addTo(0, QStringLiteral("["), QStringLiteral("b"));
        EXPECT_EQ(relays(), 3);
        exitScreen();
    });
}

TEST_F(RelayLettersTest, ACombinedEventIsRefusedBeforeTheLetterDialog)
{
    exec(QStringLiteral("UPDATE events SET COMBINEDWITH = '6' WHERE EVENTNUM = 5"));
    openScreen([this] {
        // Only the message gets an answer. None is set up for frmGetLetter, so the refusal has to
        // come before that dialog.
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(relaymsg::Combined), vb::OK);
        click(QStringLiteral("cmdAddEntry"));
        exitScreen();
    });
    EXPECT_EQ(relays(), 0);
}

TEST_F(RelayLettersTest, AMultiAgeEventTakesTheLetterOncePerSubEvent)
{
    // The plain row goes first, so that event 5 exists solely as two rows told apart by SUB: A for
    // 9-10 and B for 11-12.
    exec(QStringLiteral("DELETE FROM events WHERE EVENTNUM = 5"));
    exec(QStringLiteral(
        "INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME, \"DESC\", "
        "MULTIAGE, SUB, SUBAGEGROUP) VALUES "
        "(5, 'GIRLS', 'F', 'R', '9', '12', 200, 'Freestyle Relay', '2', 'YES', 'A', '9-10'), "
        "(5, 'GIRLS', 'F', 'R', '9', '12', 200, 'Freestyle Relay', '2', 'YES', 'B', '11-12')"));
    openScreen([this] {
        auto addIn = [this](const QString& sub, const QString& refusal = QString()) {
            clickCell(QStringLiteral("TeamsGrid"), 0, 0);
            onModal(QStringLiteral("frmGetLetter"), [this, sub](QWidget*) {
                auto* subs = find<QComboBox>(QStringLiteral("Combo2"));
                // Picks the item by its ending, so the test relies on the sub-event letter closing
                // the text but not on the words before it.
                subs->setCurrentIndex(subs->findText(sub, Qt::MatchEndsWith));
                type(QStringLiteral("txtLetter"), QStringLiteral("A"));
                click(QStringLiteral("cmdOK"));
            });
            if (!refusal.isEmpty())
                expectMsg(QString(), refusal, vb::OK);
            click(QStringLiteral("cmdAddEntry"));
        };
        addIn(QStringLiteral("A"));
        addIn(QStringLiteral("B"));
        // Letter A was accepted in sub-event B right after sub-event A, so it takes the same
        // letter in the same sub-event to make a duplicate.
        addIn(QStringLiteral("B"), QStringLiteral("There is already a(n) A from this team in this event."));
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 3), QStringList({"A", "B"}));
        EXPECT_FALSE(grid(QStringLiteral("EntriesGrid"))->isColumnHidden(3));
        exitScreen();
    });
    // The inner SELECT sets the order before the rows are joined. Sub-event A is stored with MULTI
    // 1 and B with 2, where a plain event leaves both columns null.
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(SUBB || MULTI, ',') FROM (SELECT SUBB, MULTI FROM entries "
                             "ORDER BY EID)"))
            .toString(),
        "A1,B2");
    // Joining null with text gives null in SQL, and group_concat would skip that row, so COALESCE
    // shows a missing AGE as a dash. A multi-age relay has no age but a SUB; the plain relay has
    // age 11 and a null SUB.
    EXPECT_EQ(
        value(QStringLiteral("SELECT group_concat(COALESCE(AGE, '-') || SUB, ',') FROM (SELECT AGE, SUB FROM "
                             "athletes WHERE IR = 'R' ORDER BY ID)"))
            .toString(),
        "-A,-B");
}

TEST_F(RelayLettersTest, AMastersRelayIsADuplicateOnlyInItsAgeGroupAndGender)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(QStringLiteral("UPDATE events SET EVENTSEX = 'MIXED', SX = 'X' WHERE EVENTNUM = 5"));
    exec(QStringLiteral("UPDATE meet SET POOLLENGTH = '25 METERS'"));
    // Replacing the groups fixes what the index in addAs means: 0 is 72 to 99 and 1 is 100 to 119.
    // With the same letter, F 72, F 100 and M 72 are stored, and the second F 72 is refused.
    exec(QStringLiteral("DELETE FROM agegroups"));
    exec(QStringLiteral(
        "INSERT INTO agegroups (ID, IR, LOW, HI) VALUES (1, 'R', '72', '99'), (2, 'R', '100', '119')"));
    openScreen([this] {
        auto addAs = [this](int group, const QString& sex, const QString& refusal = QString()) {
            clickCell(QStringLiteral("TeamsGrid"), 0, 0);
            onModal(QStringLiteral("frmGetLetter"), [this, group, sex](QWidget*) {
                find<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(group);
                check(sex == QLatin1String("F") ? QStringLiteral("OptSex(2)") : QStringLiteral("OptSex(1)"));
                type(QStringLiteral("txtLetter"), QStringLiteral("A"));
                click(QStringLiteral("cmdOK"));
            });
            if (!refusal.isEmpty())
                expectMsg(QStringLiteral("Note"), refusal, vb::OK);
            click(QStringLiteral("cmdAddEntry"));
        };
        addAs(0, QStringLiteral("F"));
        addAs(1, QStringLiteral("F"));
        addAs(0, QStringLiteral("M"));
        // The stored form of the age group is compared, also in a metres pool.
        addAs(0, QStringLiteral("F"), QStringLiteral("Already have a(n) A team entered as F 72."));
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 9), QStringList({"72", "100", "72"}));
        exitScreen();
    });
    EXPECT_EQ(relays(), 3);
}

TEST_F(RelayLettersTest, DeletingAsksThenRemovesTheLegsAndTheEntryAndLogsASyncedOne)
{
    // The last argument is the entry's DBID. The positive 57 must leave a row in deletions, the
    // provisional -3 must not. The third relay is the control that has to keep its legs.
    const int synced = addRelay(1, QStringLiteral("A"), 5, QStringLiteral("F"), 57);
    const int local = addRelay(1, QStringLiteral("B"), 5, QStringLiteral("F"), -3);
    const int other = addRelay(2, QStringLiteral("A"), 5);
    for (int eid : {synced, local, other})
        for (const char* round : {"P", "F"})
            addLeg(eid, 5, 1, QStringLiteral("A"), QString::fromLatin1(round), 1, 21);
    openScreen([&] {
        const QString ask = QStringLiteral("Delete Aqua   A from event #5?");
        // Answering No first shows that the question alone deletes nothing.
        expectMsg(QStringLiteral("Alert"), ask, vb::No);
        click(QStringLiteral("cmdDeleteEntry"));
        EXPECT_EQ(relays(), 3);
        expectMsg(QStringLiteral("Alert"), ask, vb::Yes);
        click(QStringLiteral("cmdDeleteEntry"));
        EXPECT_EQ(column(QStringLiteral("EntriesGrid"), 1), QStringList({"B", "A"}));
        // No row is clicked between the deletions: the question names B because the next relay has
        // become current.
        expectMsg(QStringLiteral("Alert"), QStringLiteral("Delete Aqua   B from event #5?"), vb::Yes);
        click(QStringLiteral("cmdDeleteEntry"));
        exitScreen();
    });
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(ENTITY || ':' || DID) FROM deletions")).toString(),
              "REntry:57");
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID IN (?, ?)"), {synced, local}), 0);
    EXPECT_EQ(legs(other, QStringLiteral("F")), QStringList({"1:21"}));
    EXPECT_EQ(relays(), 1);
    // The relay teams stay.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")), 3);
}

} // namespace
