/*
 * Checks the insert panel of the results screen against a small meet: the list it offers, the drag
 * out of that list, and the drop into an empty lane. A test loads a round with getevent, which
 * fills a working table, then builds the list from the screen state and panel state, or passes one
 * slot's cells and an athlete id to dropIndividual. Results are read back from both the working
 * table and the entries table, since a drop changes both. Expected messages are queued with their
 * answers before the call that raises them. The second fixture derives from the first, so its
 * drops use the same four athletes.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/editcommands.h"
#include "results/insertlist.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The insert panel's list on a loaded round: who is listed and in what order.
class InsertListTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        // No athlete belongs to this team. It is here for the relay test, where a check that
        // unattached teams are left out would prove nothing without such a row.
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (3, 'Unattached', 'UNAT')"));
        addEvent({.number = 1, .sex = QStringLiteral("GIRLS"), .ageGroup = QStringLiteral("9-10")});
        // Against the bounds 9 to 10, Ann (10) and Cat (9) fit, Eve (11) is too old, and Bob (9)
        // fits by age but not by sex. Each way of listing can thus be told apart by who appears.
        exec(QStringLiteral("UPDATE events SET LOW = '9', HIGH = '10' WHERE EVENTNUM = 1"));
        ann = addAthlete(QStringLiteral("Ann"), QStringLiteral("Moss"), QStringLiteral("10"),
                         QStringLiteral("F"), 1);
        eve = addAthlete(QStringLiteral("Eve"), QStringLiteral("Zane"), QStringLiteral("11"),
                         QStringLiteral("F"), 2);
        bob = addAthlete(QStringLiteral("Bob"), QStringLiteral("Able"), QStringLiteral("9"),
                         QStringLiteral("M"), 1);
        cat = addAthlete(QStringLiteral("Cat"), QStringLiteral("Kent"), QStringLiteral("9"),
                         QStringLiteral("F"), 2);
        exec(QStringLiteral("UPDATE athletes SET IR = 'I'"));
    }
    // The list of event `event` loaded in its round, as names "LAST".
    QStringList names(int event, InsertWho who, const std::function<void(ResultsScreenState&)>& adjust = {},
                      const QString& mark = QStringLiteral("F"))
    {
        // Each call starts from a new screen state and loads the round again, so entries added
        // since the last call are taken into account.
        ResultsScreenState s = stateFor(event, mark);
        // The starting order depends on the meet type: column 1 for type 2, otherwise column 3,
        // both with toggle 0, which is descending.
        s.InsertSortColumn = meetState().MeetTypeCode == 2 ? 1 : 3;
        s.InsertSortToggle = 0;
        // The fatal ASSERT macros of gtest need a function that returns void, so a failed load is
        // only reported here and the list is still built.
        EXPECT_EQ(getevent(s), LoadOutcome::Loaded);
        // Runs after the defaults and the load but before the list is built, so a test can
        // override the order or the team without affecting the load.
        if (adjust)
            adjust(s);
        InsertPanelState p;
        p.who = who;
        // Kept in the fixture because the letter jump and drag tests work on the whole list, not
        // only on the returned names.
        last = buildInsertList(s, p);
        QStringList out;
        for (const InsertRow& r : last.rows)
            out << r.col0;
        return out;
    }
    int ann = 0, eve = 0, bob = 0, cat = 0;
    InsertList last;
};

TEST_F(InsertListTest, WhoIsListedByAgeSexAndTheWorkingTable)
{
    struct Case {
        const char* what;
        InsertWho who;
        qint16 masters;
        QStringList expected;
    };
    // Team names Z to A (Riverside, Lakeside), then sex, last, first.
    for (const Case& c : {
             // "eligible" applies both age and sex. "all" drops the age bound and so adds Zane
             // (11), "both sexes" adds Able, and a masters meet lists Able even under "all".
             Case{"eligible", InsertWho::Eligible, 0, {QStringLiteral("KENT"), QStringLiteral("MOSS")}},
             Case{"all",
                  InsertWho::All,
                  0,
                  {QStringLiteral("KENT"), QStringLiteral("ZANE"), QStringLiteral("MOSS")}},
             Case{"both sexes",
                  InsertWho::MaleFemale,
                  0,
                  {QStringLiteral("KENT"), QStringLiteral("ZANE"), QStringLiteral("MOSS"),
                   QStringLiteral("ABLE")}},
             Case{"masters",
                  InsertWho::All,
                  -1,
                  {QStringLiteral("KENT"), QStringLiteral("ZANE"), QStringLiteral("MOSS"),
                   QStringLiteral("ABLE")}},
         }) {
        SCOPED_TRACE(c.what);
        meetState().MastersMeet = c.masters;
        EXPECT_EQ(names(1, c.who), c.expected);
    }
    // The last case left the masters flag at -1, which would let the sex and age limits lapse in
    // the checks that follow.
    meetState().MastersMeet = 0;
    // A swimmer already in a lane of the round is not listed.
    seeded(ann, 1, 1, 4);
    EXPECT_EQ(names(1, InsertWho::Eligible), QStringList{QStringLiteral("KENT")});
    // One team only.
    EXPECT_EQ(names(1, InsertWho::All, [](ResultsScreenState& s) { s.SelectedTeamId = 2; }),
              QStringList({QStringLiteral("KENT"), QStringLiteral("ZANE")}));
}

TEST_F(InsertListTest, FinalsListsAthletesWithoutAnUnscratchedEntryInTheEvent)
{
    // With format "5" the round marked "F" is the second one, so the list follows the finals rule
    // tested here instead of the working table alone.
    addEvent({.number = 2, .format = QStringLiteral("5"), .sex = QStringLiteral("GIRLS")});
    addEvent({.number = 3});
    seeded(ann, 2, 1, 4, false, {{"prelimheat", 1}, {"prelimlane", 4}, {"prelimtime", "60.00"}, {"ri", "I"}});
    addEntry(eve, 2, {{"scr", -1}, {"ri", "I"}, {"prelimtime", "61.00"}});
    addEntry(cat, 3, {{"ri", "I"}});
    // Bob's entry matches Cat's in event 3, so only his sex can keep him off the list.
    addEntry(bob, 3, {{"ri", "I"}});
    // Kent (entered elsewhere) and Zane (scratched here); Able is a boy even with "M/F"; Moss is in.
    EXPECT_EQ(names(2, InsertWho::MaleFemale), QStringList({QStringLiteral("KENT"), QStringLiteral("ZANE")}));
}

TEST_F(InsertListTest, HeadingsFlipTheDirectionAndAHighSchoolMeetStartsBySexDescending)
{
    // names() reads this code and starts with column 1, toggle 0. Sex and last name both run
    // backwards: Able (M) first, then Zane, Moss, Kent.
    meetState().MeetTypeCode = 2;
    EXPECT_EQ(names(1, InsertWho::MaleFemale), QStringList({QStringLiteral("ABLE"), QStringLiteral("ZANE"),
                                                            QStringLiteral("MOSS"), QStringLiteral("KENT")}));
    meetState().MeetTypeCode = 1;
    ResultsScreenState s;
    s.InsertSortColumn = 3;
    s.InsertSortToggle = 0;
    // Heading 0 selects column 1, and the toggle goes from 0 to 1. The toggle flips on each click,
    // even when the column changes.
    insertHeadingClicked(s, 0);
    EXPECT_EQ(s.InsertSortColumn, 1);
    EXPECT_EQ(s.InsertSortToggle, 1);
    // The column moves from 1 to 2 and the toggle flips back to 0, so a newly chosen column does
    // not always start ascending.
    insertHeadingClicked(s, 1);
    EXPECT_EQ(s.InsertSortColumn, 2);
    EXPECT_EQ(s.InsertSortToggle, 0);
    // Heading 7 has no sort column: column 2 stays, yet the toggle still flips to 1.
    insertHeadingClicked(s, 7);
    EXPECT_EQ(s.InsertSortColumn, 2);
    EXPECT_EQ(s.InsertSortToggle, 1);
    // "Last" ascending: sex, last, first.
    EXPECT_EQ(names(1, InsertWho::MaleFemale,
                    [](ResultsScreenState& st) {
                        st.InsertSortColumn = 1;
                        st.InsertSortToggle = 1;
                    }),
              QStringList({QStringLiteral("KENT"), QStringLiteral("MOSS"), QStringLiteral("ZANE"),
                           QStringLiteral("ABLE")}));
    // The letter jump: the first row at or after M in the present order.
    EXPECT_EQ(insertLetterJump(last, QLatin1Char('m')), 1);
    // The order is Kent, Moss, Zane, Able. Kent already sorts after A, so the jump stops at row 0
    // and does not go on to Able in row 3.
    EXPECT_EQ(insertLetterJump(last, QLatin1Char('a')), 0);
    InsertList none;
    none.rows.append({QStringLiteral("ABLE"), {}, {}, {}, {}, 1});
    // No name is at or after Z, so the result is -1 and not the last row.
    EXPECT_EQ(insertLetterJump(none, QLatin1Char('z')), -1);
}

TEST_F(InsertListTest, ARelayEventListsTeamsButNeverUnattached)
{
    addEvent({.number = 4, .ir = QStringLiteral("R")});
    // The first order: initials descending.
    EXPECT_EQ(names(4, InsertWho::All),
              QStringList({QStringLiteral("Riverside"), QStringLiteral("Lakeside")}));
    EXPECT_TRUE(last.relay);
    // Arguments are row, then column. Row 1 is Lakeside, and in a relay list the dragged id is
    // that of the team, here 1.
    EXPECT_EQ(insertDragStart(last, 1, 0), "1");
}

TEST_F(InsertListTest, FinishOrderRefusesAndOnlyNameColumnsStartADrag)
{
    ResultsScreenState s;
    s.FinishOrder = true;
    expectMsg(QString(), QStringLiteral("Must be in Heat/Lane order to insert."), vb::OK);
    EXPECT_FALSE(insertCommandAllowed(s));
    // In heat and lane order the command is allowed without a message, so none is queued.
    s.FinishOrder = false;
    EXPECT_TRUE(insertCommandAllowed(s));
    // Called only to fill `last`; its first row is Kent, whose id is the one expected from the
    // drag.
    names(1, InsertWho::All);
    EXPECT_EQ(insertDragStart(last, 0, 1), QString::number(cat));
    expectMsg(QString(), QStringLiteral("Click on NAME to drag"), vb::OK);
    // Column 3 is not a name column, so the message appears and the drag gets an empty id.
    EXPECT_EQ(insertDragStart(last, 0, 3), QString());
}

// Dropping a listed athlete on an empty lane slot of the loaded round.
class InsertDropTest : public InsertListTest
{
protected:
    // Reads the working rows anew on each call, so calling it again after a drop shows the new
    // state. With no matching row the map is empty and its values read as 0 or empty text.
    QVariantMap slot(int heat, int lane)
    {
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == heat && r.value("lane").toInt() == lane)
                return r;
        return {};
    }
    // Fills only the name, heat and lane, the part of a screen row these drops are given; other
    // cells keep their defaults.
    static ResultsRowCells cells(const QVariantMap& r)
    {
        ResultsRowCells c;
        c.name = r.value("namee").toString();
        c.heat = r.value("heat").toString();
        c.lane = r.value("lane").toString();
        return c;
    }
};

TEST_F(InsertDropTest, APrelimDropMakesAnEntryInTheShownRoundsLaneFields)
{
    struct Case {
        const char* format;
        const char* heatField;
        const char* otherField;
    };
    int event = 20;
    // Format "5" is loaded as prelims and format "1" as finals. In both an athlete without an
    // entry may be dropped, and the heat must land in the field of the round shown, with the other
    // field left at 0.
    for (const Case& c : {Case{"5", "PRELIMHEAT", "FINALHEAT"}, Case{"1", "FINALHEAT", "PRELIMHEAT"}}) {
        SCOPED_TRACE(c.format);
        addEvent({.number = event, .format = QString::fromLatin1(c.format)});
        // One seeded swimmer gives the round a heat 1, whose empty lanes are rows of the working
        // table as well. Lane 5 is the free slot, lane 3 the occupied one.
        seeded(eve, event, 1, 3, QString::fromLatin1(c.format) == QLatin1String("5"));
        ResultsScreenState s =
            stateFor(event, QString::fromLatin1(c.format) == QLatin1String("5") ? "P" : "F");
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        GetEventData(qint16(event));
        // The id is passed as text, the form in which insertDragStart returns it.
        const InsertPlaced placed = dropIndividual(s, cells(slot(1, 5)), QString::number(ann));
        ASSERT_TRUE(placed.placed);
        // Column names cannot be bound as SQL parameters, so the two heat fields are put into the
        // text while the entry id is bound. They come back as fields 4 and 5.
        Recordset e = meetDatabase().openRecordset(
            QStringLiteral("SELECT SEEDTIME, RI, HASCHANGED, DBID, %1, %2 FROM entries WHERE EID = ?")
                .arg(QString::fromLatin1(c.heatField), QString::fromLatin1(c.otherField)),
            {placed.entryId});
        ASSERT_FALSE(e.eof());
        // The new entry has no seed time: it is stored as 9999.55, and the working row shows it as
        // "NT".
        EXPECT_EQ(e.field(0).toString(), "9999.55");
        EXPECT_EQ(e.field(1).toString(), "I");
        EXPECT_EQ(e.field(2).toInt(), -1);
        EXPECT_LT(e.field(3).toInt(), 0);
        EXPECT_EQ(e.field(4).toInt(), 1);
        EXPECT_EQ(e.field(5).toInt(), 0);
        const QVariantMap row = slot(1, 5);
        EXPECT_EQ(row.value("namee").toString(), "ANN MOSS");
        EXPECT_EQ(row.value("athid").toInt(), ann);
        EXPECT_EQ(row.value("id").toInt(), placed.entryId);
        EXPECT_EQ(row.value("seed").toString(), "NT");
        // An occupied slot takes nothing.
        EXPECT_FALSE(dropIndividual(s, cells(slot(1, 3)), QString::number(cat)).placed);
        // The next format gets an event number of its own, so the entries of the first case cannot
        // affect it.
        ++event;
    }
}

TEST_F(InsertDropTest, AFinalsDropNeedsTheAthletesEntryAndTheLimitIsTold)
{
    addEvent({.number = 30, .format = QStringLiteral("5")});
    seeded(eve, 30, 1, 3, false, {{"prelimheat", 1}, {"prelimlane", 3}, {"prelimtime", "60.00"}});
    // Ann has a prelim place but no final one. The drop must fill in this entry instead of making
    // a second.
    const int own = addEntry(ann, 30, {{"prelimheat", 2}, {"prelimlane", 6}, {"prelimtime", "61.00"}});
    ResultsScreenState s = stateFor(30, QStringLiteral("F"));
    ASSERT_EQ(s.RoundOption, 2);
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    GetEventData(30);
    expectMsg(QString(), QString::fromLatin1(insertmsg::NoEntryForFinals), vb::OK);
    // Cat has no entry in event 30, so the drop is refused with a message and the slot stays
    // empty.
    EXPECT_FALSE(dropIndividual(s, cells(slot(1, 5)), QString::number(cat)).placed);
    EXPECT_EQ(slot(1, 5).value("athid").toInt(), 0);
    // Two events of a limit of one: told, and placed all the same.
    addEntry(ann, 31);
    // Ann now has entries in events 30 and 31, two against a limit of 1. The message only informs
    // and does not stop the drop.
    s.MaxEventsPerAthlete = 1;
    expectMsg(QStringLiteral("Event Limit Exceeded"),
              QStringLiteral(
                  "Exceeded the maximum allowed events of 1 .\r\rEdit this athlete to be within the event "
                  "limit."),
              vb::OK);
    const InsertPlaced placed = dropIndividual(s, cells(slot(1, 5)), QString::number(ann));
    ASSERT_TRUE(placed.placed);
    EXPECT_EQ(placed.entryId, own);
    // The final heat and lane become 1 and 5 from the slot, while the prelim heat 2 and lane 6
    // stay untouched.
    EXPECT_EQ(
        value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE || '/' || PRELIMHEAT || '/' || PRELIMLANE "
                             "FROM entries WHERE EID = ?"),
              {own})
            .toString(),
        "1/5/2/6");
}

// In the finals the list offers athletes scratched from the event: one dropped is asked about, and
// placed only with the scratch taken back, so that the save keeps the time; an athlete without an
// entry in the event stays refused.
TEST_F(InsertDropTest, AScratchedFinalistIsAskedAndPlacedOnlyWithTheScratchTakenBack)
{
    addEvent({.number = 30, .format = QStringLiteral("5")});
    const int eveEntry =
        seeded(eve, 30, 1, 3, false, {{"prelimheat", 1}, {"prelimlane", 3}, {"prelimtime", "60.00"}});
    // The change flag starts at 0 so that the -1 found later must come from the drop.
    const int annEntry = addEntry(ann, 30,
                                  {{"prelimheat", 1},
                                   {"prelimlane", 4},
                                   {"scr", -1},
                                   {"haschanged", 0},
                                   {"ri", "I"},
                                   {"seedtime", "61.00"}});
    addEntry(cat, 31, {{"ri", "I"}});
    ResultsScreenState s = stateFor(30, QStringLiteral("F"));
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    GetEventData(30);
    ASSERT_TRUE(names(30, InsertWho::Eligible, {}, QStringLiteral("F")).contains("MOSS"));
    // names() loaded the round through a state of its own, so `s` loads it once more before its
    // slots are used.
    ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
    const QString ask = QString::fromLatin1(insertmsg::ScratchedAsk).arg("ANN MOSS").arg(30);
    // In SQL one NULL part makes a whole || result NULL. An entry without a final place may have
    // no heat or lane, hence IFNULL turns them into 0.
    const auto annEntryFields = [&] {
        return value(
                   QStringLiteral("SELECT SCR || '/' || HASCHANGED || '/' || IFNULL(FINALHEAT, 0) || '/' || "
                                  "IFNULL(FINALLANE, 0) FROM entries WHERE EID = ?"),
                   {annEntry})
            .toString();
    };

    // No: nothing placed, the entry as it was.
    expectMsg(QString::fromLatin1(insertmsg::ScratchedTitle), ask, vb::No);
    EXPECT_FALSE(dropIndividual(s, cells(slot(1, 5)), QString::number(ann)).placed);
    EXPECT_EQ(slot(1, 5).value("athid").toInt(), 0);
    EXPECT_EQ(annEntryFields(), "-1/0/0/0");

    // No entry in the event: refused as before.
    expectMsg(QString(), QString::fromLatin1(insertmsg::NoEntryForFinals), vb::OK);
    EXPECT_FALSE(dropIndividual(s, cells(slot(1, 5)), QString::number(cat)).placed);
    EXPECT_EQ(slot(1, 5).value("athid").toInt(), 0);

    // Yes: the scratch taken back with the final heat and lane; a time typed and saved is stored
    // with its place.
    expectMsg(QString::fromLatin1(insertmsg::ScratchedTitle), ask, vb::Yes);
    const InsertPlaced placed = dropIndividual(s, cells(slot(1, 5)), QString::number(ann));
    ASSERT_TRUE(placed.placed);
    EXPECT_EQ(placed.entryId, annEntry);
    EXPECT_EQ(slot(1, 5).value("athid").toInt(), ann);
    // Scratch cleared to 0, change flag set to -1, final heat 1 and lane 5: taking back the
    // scratch and placing the athlete go into the same entry.
    EXPECT_EQ(annEntryFields(), "0/-1/1/5");
    Database& work = *meetState().ReportDatabase;
    // Stands in for typing on the screen: a time is held twice in the working table, as padded
    // text and as seconds, and both are set to agree.
    work.execute(QStringLiteral("UPDATE hstable6 SET time = '  :59.00', dectime = '59.00' WHERE athid = ?"),
                 {ann});
    work.execute(QStringLiteral("UPDATE hstable6 SET time = ' 1:00.00', dectime = '60.00' WHERE athid = ?"),
                 {eve});
    qint16 refused = 0;
    EXPECT_EQ(saveevent(s, refused), SaveOutcome::Saved);
    // Eve's entry was made first and so comes first by EID: 60.00 is second place, and Ann's 59.00
    // wins.
    EXPECT_EQ(column(QStringLiteral("SELECT FINALTIME || '/' || FINALPLACE FROM entries WHERE EID IN (?, ?) "
                                    "ORDER BY EID"),
                     {eveEntry, annEntry}),
              (QStringList{"60.00/2", "59.00/1"}));
}
