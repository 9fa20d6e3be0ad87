/*
 * Drives printEntries through its list choices and checks the ROSTER rows, their order and the
 * template chosen. The choices carry the list, the sort, the team and the limits, while
 * meetState() supplies settings such as nicknames and entry by heat and lane. Rows come back as
 * strings, with "<null>" for an unset field, so the expectations compare exact text including
 * padding. Refused requests leave ROSTER alone, whereas a valid request without results empties
 * it, and the marker rows tell these two apart.
 */
#include "entryprintfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The list reports of "&Print/Preview": the rows each list leaves in ROSTER and the template that
// prints them.

namespace
{
QString pad(const QString& text, int n)
{
    // Blanks are added before the cut, so the result has exactly n characters whether the text was
    // shorter or longer.
    return (text + QString(n, QLatin1Char(' '))).left(n);
}
// Returns the template of the latest print. The empty string for no print lets a comparison fail
// instead of reading the back of an empty vector.
QString templateOf(const std::vector<EntryPrintTest::Printed>& printed)
{
    return printed.empty() ? QString() : printed.back().path;
}
// Expected rows in the tests list their values in this order, so a change here changes the meaning
// of each position.
const QStringList kNameFields{QStringLiteral("CODE"), QStringLiteral("ATHLETE"), QStringLiteral("TEAM"),
                              QStringLiteral("NEWPAGE"), QStringLiteral("IIRR")};
const QStringList kEventFields{QStringLiteral("CODE"), QStringLiteral("EVNUM"), QStringLiteral("EVENT"),
                               QStringLiteral("FEE"), QStringLiteral("SEED")};
} // namespace

using EntryListsTest = EntryPrintTest;

// Both kinds of exceptions list need at least one usable limit. The check comes before ROSTER is
// touched.
TEST_F(EntryListsTest, MissingLimitsAreRefusedBeforeAnythingIsEmptied)
{
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO ROSTER (ATHLETE) VALUES ('sentinel')"));
    EntryPrintChoices bySwimmer = choices(4);
    // A blank, a zero and a text that is no number each count as no limit. The boxes that aren't
    // set here keep their defaults.
    bySwimmer.TXTMAXTOT = QStringLiteral(" ");
    bySwimmer.TXTMAXINDIV = QStringLiteral("0");
    // The list by event is chosen through its own flag, so Option1 gets -1, which selects none of
    // the other lists.
    EntryPrintChoices byEvent = choices(-1);
    byEvent.OptExcByEvent = true;
    byEvent.TxtMaxTeamPerIndiv = QStringLiteral("x");
    for (const EntryPrintChoices& c : {bySwimmer, byEvent}) {
        expectMsg(QStringLiteral("Reminder"), QStringLiteral("Enter maximum limits desired in the boxes."), vb::OK);
        EXPECT_FALSE(printEntries(c));
        verifyPrompts();
    }
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("ATHLETE")}),
              QVector<QStringList>({{QStringLiteral("sentinel")}}));
    EXPECT_TRUE(printed.empty());
}

// The team has no athletes, so the request is valid but finds nothing. Unlike a refused request,
// it removes the old row first.
TEST_F(EntryListsTest, NoRowsEmptiesTheListAndSaysSo)
{
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO ROSTER (ATHLETE) VALUES ('old')"));
    team(3, QStringLiteral("Sharks"));
    expectMsg(QStringLiteral("Note"), QStringLiteral("No Data for this request."), vb::OK);
    EXPECT_FALSE(printEntries(choices(0)));
    EXPECT_EQ(count(QStringLiteral("ROSTER")), 0);
    EXPECT_TRUE(printed.empty());
}

// The two swimmers belong to different teams, so a list of all teams has two rows and a list of
// Bays has one.
TEST_F(EntryListsTest, NewPageMarksFollowTheTeamChoiceAndTheSort)
{
    team(3, QStringLiteral("Sharks"));
    team(7, QStringLiteral("Bays"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    swimmer(2, QStringLiteral("Beth"), QStringLiteral("Brook"), 7);
    const struct {
        int teamIndex;
        bool newPager;
        int sort;
        const char* mark;
        int rows;
    } cases[] = {
        {0, false, 2, "<null>", 2}, // all teams by team: no marks
        {0, true, 2, "Y", 2},       // "New page for each team"
        {0, false, 1, "N", 2},      // by name
        {0, false, 0, "N", 2},      // by code
        {1, false, 2, "Y", 1},      // one team
    };
    for (const auto& k : cases) {
        EntryPrintChoices c = choices(0);
        c.comboteamIndex = k.teamIndex;
        // A chosen team is passed as its name in 25 characters followed by its number in 10, and
        // index 0 means all teams.
        c.comboteam = k.teamIndex ? pad(QStringLiteral("Bays"), 25) + pad(QStringLiteral("7"), 10) : QStringLiteral("ALL TEAMS");
        c.ChkNewPager = k.newPager;
        c.Option2 = k.sort;
        EXPECT_TRUE(printEntries(c));
        const QVector<QStringList> r = rows(QStringLiteral("ROSTER"), {QStringLiteral("NEWPAGE"), QStringLiteral("TEAM")});
        ASSERT_EQ(r.size(), k.rows) << k.teamIndex << k.newPager << k.sort;
        for (const QStringList& row : r)
            EXPECT_EQ(row.at(0), QString::fromLatin1(k.mark)) << k.teamIndex << k.newPager << k.sort;
        if (k.teamIndex) {
            EXPECT_EQ(r.at(0).at(1), QStringLiteral("Bays"));
        }
    }
    EXPECT_EQ(templateOf(printed), QStringLiteral("zarnbycode2.rpt"));
}

// Four combinations of capitals and nicknames are printed for one athlete. The second athlete has
// no nickname and a name that is too long.
TEST_F(EntryListsTest, PrintedNamesFollowCapitalsNicknamesAndTheirWidth)
{
    team(3, QStringLiteral("Sharks"));
    Athlete a;
    a.id = 1;
    a.first = QStringLiteral("bob");
    // The apostrophe makes the next letter a capital as well: "o'neil" becomes "O'Neil".
    a.last = QStringLiteral("o'neil");
    a.club = 3;
    a.nickname = QStringLiteral("Rob");
    athlete(a);
    swimmer(2, QStringLiteral("Maximiliana"), QStringLiteral("Quartermaine-Wolfe"), 3);
    const struct {
        bool capitals;
        bool preferred;
        const char* name;
    } cases[] = {
        {false, false, "O'Neil, Bob"},
        {true, false, "O'NEIL, BOB"},
        {false, true, "O'Neil, Rob"},
        {true, true, "O'NEIL, ROB"},
    };
    for (const auto& k : cases) {
        // The setting is a number, with -1 for on and 0 for off.
        meetState().PreferredEntry = k.preferred ? -1 : 0;
        EntryPrintChoices c = choices(5);
        c.ChkCapital = k.capitals;
        ASSERT_TRUE(printEntries(c));
        const QVector<QStringList> r = rows(QStringLiteral("ROSTER"), {QStringLiteral("ATHLETE")});
        ASSERT_EQ(r.size(), 2);
        EXPECT_EQ(r.at(0).at(0), pad(QString::fromLatin1(k.name), 25)) << k.capitals << k.preferred;
        // "Quartermaine-Wolfe, " has 20 characters, which leaves five of the 25 for the first
        // name: "Maxim". It is the same with nicknames switched on, since she has none.
        EXPECT_EQ(r.at(1).at(0), k.capitals ? QStringLiteral("QUARTERMAINE-WOLFE, MAXIM") : QStringLiteral("Quartermaine-Wolfe, Maxim"));
    }
    EXPECT_EQ(templateOf(printed), QStringLiteral("zarnbyreg.rpt"));
}

// Athletes 10 and 12 have the same name in different case and in different teams. A repeated
// person is dropped only when the two rows are neighbours, so the sort decides.
TEST_F(EntryListsTest, TheSamePersonNextToItselfIsListedOnceAndRelayTeamsByTheirLetter)
{
    team(3, QStringLiteral("Sharks"));
    team(7, QStringLiteral("Bays"));
    swimmer(10, QStringLiteral("John"), QStringLiteral("Smith"), 3, QStringLiteral("M"));
    swimmer(11, QStringLiteral("Al"), QStringLiteral("Adams"), 3, QStringLiteral("M"));
    swimmer(12, QStringLiteral("JOHN"), QStringLiteral("smith"), 7, QStringLiteral("M"));
    relayTeam(20, QStringLiteral("A"), QStringLiteral("Sharks"), 3);

    EntryPrintChoices byName = choices(0);
    byName.Option2 = 1;
    byName.chkrelays = true;
    ASSERT_TRUE(printEntries(byName));
    // Sorted by name, 12 directly follows 10 and is left out. The relay team stands after Smith
    // although "SHARKS" would sort before it, so relay teams come after the athletes.
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), kNameFields),
              QVector<QStringList>({{QStringLiteral("11"), pad(QStringLiteral("Adams, Al"), 25), QStringLiteral("Sharks"),
                                     QStringLiteral("N"), QStringLiteral("I")},
                                    {QStringLiteral("10"), pad(QStringLiteral("Smith, John"), 25), QStringLiteral("Sharks"),
                                     QStringLiteral("N"), QStringLiteral("I")},
                                    {QStringLiteral("20"), pad(QStringLiteral("SHARKS, A"), 25), QStringLiteral("Sharks"),
                                     QStringLiteral("N"), QStringLiteral("R")}}));

    EntryPrintChoices byCode = choices(0);
    byCode.Option2 = 0;
    ASSERT_TRUE(printEntries(byCode));
    // By code, Adams with 11 stands between the two Smiths, so both remain.
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("CODE")}),
              QVector<QStringList>({{QStringLiteral("10")}, {QStringLiteral("11")}, {QStringLiteral("12")}}));

    // "Names + REG# Only" never lists relay teams.
    EntryPrintChoices byReg = byName;
    // The copy still has chkrelays set, which shows that this list ignores it. It sorts by name
    // too, so 12 is dropped again.
    byReg.Option1 = 5;
    ASSERT_TRUE(printEntries(byReg));
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("CODE")}),
              QVector<QStringList>({{QStringLiteral("11")}, {QStringLiteral("10")}}));
}

// The three events cover a timed swim, a dive and a swim without a time, with different age ranges
// and fees.
TEST_F(EntryListsTest, EventsAndTimesListEachEntryWithItsAgeRangeFeeAndSeed)
{
    team(3, QStringLiteral("Sharks"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    swimmer(2, QStringLiteral("Beth"), QStringLiteral("Brook"), 3);
    event(3, QStringLiteral("FREESTYLE"), 100, QStringLiteral("11"), QStringLiteral("12"));
    event(4, QStringLiteral("DIVING"), 1, QStringLiteral("11"), QStringLiteral("12"));
    event(12, QStringLiteral("BACKSTROKE"), 100, QStringLiteral("15"), QStringLiteral("109"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("4.50"));
    // The entries are added in the order 12, 4, 3, while the list must give 3, 4, 12.
    entry(1, 12, QStringLiteral("9999.55"));
    entry(1, 4, QStringLiteral("245.5"));
    entry(1, 3, QStringLiteral("83.45"));
    // The seed 83.45 becomes 1:23.45, as 83.45 - 60 = 23.45, but the dive's 245.5 stays a score,
    // 245.50. An upper age of 109 makes the range open, so 15 to 109 reads "15&OV". Beth has no
    // entries and still gets one row, with the event fields null.
    ASSERT_TRUE(printEntries(choices(1)));
    EXPECT_EQ(templateOf(printed), QStringLiteral("zarnroster3.rpt"));
    // A seed time is read by its own event: the swim after the diving event is still "NT".
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), kEventFields),
              QVector<QStringList>({{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("11-12 100 FREE"),
                                     QStringLiteral("3.00 "), QStringLiteral(" 1:23.45")},
                                    {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("11-12 1 M DIVE"),
                                     QStringLiteral("3.00 "), QStringLiteral("  245.50")},
                                    {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("15&OV 100 BACK"),
                                     QStringLiteral("4.50 "), QStringLiteral("NT")},
                                    {QStringLiteral("2"), QStringLiteral("<null>"), QStringLiteral("NO ENTRIES"),
                                     QStringLiteral("<null>"), QStringLiteral("<null>")}}));

    // With this setting the SEED field shows heat and lane instead of the time.
    meetState().HeatLaneEntry = -1;
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 3, FINALLANE = 4 WHERE event = 3"));
    ASSERT_TRUE(printEntries(choices(1)));
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("SEED")}).at(0).at(0), QStringLiteral("H 3 L 4"));
    // A prelims/finals event is entered in its prelims.
    exec(QStringLiteral("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM = 3"));
    // The final's heat 3 and lane 4 are still stored, so "H 2 L 5" can only come from the prelims.
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 2, PRELIMLANE = 5 WHERE event = 3"));
    ASSERT_TRUE(printEntries(choices(1)));
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("SEED")}).at(0).at(0),
              QStringLiteral("H 2 L 5"));
}

// Ann has both entries and legs, Beth has legs alone. The legs lie before, between and after Ann's
// entries, so the merge is tested at both ends.
TEST_F(EntryListsTest, RelayLegsStandAmongTheEntriesInEventOrderForTheirRound)
{
    team(3, QStringLiteral("Sharks"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    swimmer(2, QStringLiteral("Beth"), QStringLiteral("Brook"), 3);
    relayTeam(20, QStringLiteral("A"), QStringLiteral("Sharks"), 3);
    // Events 5 and 20 also tell numbers from text: compared as text, "20" would come before "5".
    for (int e : {5, 20})
        event(e, QStringLiteral("FREESTYLE"));
    for (int e : {2, 6, 7, 30})
        event(e, QStringLiteral("MEDLEY RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"));
    event(8, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"),
          QStringLiteral("5"));
    event(9, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"),
          QStringLiteral("7"));
    entry(1, 5, QStringLiteral("70"));
    entry(1, 20, QStringLiteral("71"));
    for (int e : {2, 6, 7, 30}) {
        const int relayEntry = entry(20, e, QStringLiteral("150"), QStringLiteral("R"));
        // Event 30 gets leg 4 and the others leg 2, so the last row can't pass with data from
        // another relay.
        leg(relayEntry, 1, e, QStringLiteral("F"), QStringLiteral("A"), e == 30 ? 4 : 2);
    }
    // Events 8 and 9 each have a leg for Beth in both rounds, with different leg numbers. That
    // number reveals which round was read: event 8 must show leg 3 from the prelims and event 9
    // leg 1 from the final. In both, the round that isn't wanted is inserted first.
    const int prelimFinal = entry(20, 8, QString(), QStringLiteral("R"));
    leg(prelimFinal, 2, 8, QStringLiteral("F"));
    leg(prelimFinal, 2, 8, QStringLiteral("P"), QStringLiteral("A"), 3);
    const int timedFinal = entry(20, 9, QString(), QStringLiteral("R"));
    leg(timedFinal, 2, 9, QStringLiteral("P"));
    leg(timedFinal, 2, 9, QStringLiteral("F"), QStringLiteral("A"), 1);

    EntryPrintChoices c = choices(1);
    c.ChkRelayEvents = true;
    ASSERT_TRUE(printEntries(c));
    const QVector<QStringList> r =
        rows(QStringLiteral("ROSTER"), {QStringLiteral("CODE"), QStringLiteral("EVNUM"), QStringLiteral("EVENT"),
                                        QStringLiteral("SEED")});
    // SEED gives R, the relay's letter and the leg, as in "R A 2". Beth has two legs and no
    // entries, and therefore no "NO ENTRIES" row.
    EXPECT_EQ(r, QVector<QStringList>({
                     {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("11-12 200  MED. REL"), QStringLiteral("R A 2")},
                     {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("11-12 100 FREE"), QStringLiteral(" 1:10.00")},
                     {QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("11-12 200  MED. REL"), QStringLiteral("R A 2")},
                     {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("11-12 200  MED. REL"), QStringLiteral("R A 2")},
                     {QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("11-12 100 FREE"), QStringLiteral(" 1:11.00")},
                     {QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("11-12 200  MED. REL"), QStringLiteral("R A 4")},
                     {QStringLiteral("2"), QStringLiteral("8"), QStringLiteral("11-12 200  FREE REL"), QStringLiteral("R A 3")},
                     {QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("11-12 200  FREE REL"), QStringLiteral("R A 1")},
                 }))
        << "the relay team has no athlete row without \"Relay Teams\"";

    // Without "Relay Events for Individuals" the legs are left out; Beth has no entries of her own.
    ASSERT_TRUE(printEntries(choices(1)));
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("CODE"), QStringLiteral("EVENT")}),
              QVector<QStringList>({{QStringLiteral("1"), QStringLiteral("11-12 100 FREE")},
                                    {QStringLiteral("1"), QStringLiteral("11-12 100 FREE")},
                                    {QStringLiteral("2"), QStringLiteral("NO ENTRIES")}}));

    // A relay team lists its own entries as "SHARKS, A"; no leg rows of its own.
    c.chkrelays = true;
    c.comboteamIndex = 0;
    ASSERT_TRUE(printEntries(c));
    int relayRows = 0;
    for (const QStringList& row : rows(QStringLiteral("ROSTER"), {QStringLiteral("ATHLETE"), QStringLiteral("IIRR")}))
        if (row.at(1) == QLatin1String("R")) {
            EXPECT_EQ(row.at(0), pad(QStringLiteral("SHARKS, A"), 25));
            ++relayRows;
        }
    // Team 20 was entered in events 2, 6, 7, 30, 8 and 9, which makes six rows.
    EXPECT_EQ(relayRows, 6);
}

// An athlete is listed when a count is above its limit, and then with all entries and legs, not
// just the kind that is over. The athletes are chosen so that each limit picks a different set.
TEST_F(EntryListsTest, ExceptionsByAthleteListEveryEntryAndLegOfThoseOverALimit)
{
    team(3, QStringLiteral("Sharks"));
    for (int e = 1; e <= 4; ++e)
        event(e, QStringLiteral("FREESTYLE"));
    for (int e = 11; e <= 15; ++e)
        event(e, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"),
              QStringLiteral("5"), QStringLiteral("8.00"));
    relayTeam(90, QStringLiteral("A"), QStringLiteral("Sharks"), 3);
    // Gives an athlete entries in events 1 up to the count and legs in relay events from 11 on.
    // Each leg gets a relay entry of its own. The first leg has the number 0, the others 3.
    const auto athleteWith = [&](int id, int entries, int legs) {
        swimmer(id, QStringLiteral("N%1").arg(id), QStringLiteral("Swimmer"), 3);
        for (int e = 1; e <= entries; ++e)
            entry(id, e, QStringLiteral("65.3"));
        for (int l = 0; l < legs; ++l) {
            const int relayEntry = entry(90, 11 + l, QString(), QStringLiteral("R"));
            leg(relayEntry, id, 11 + l, QStringLiteral("F"), QStringLiteral("B"), l == 0 ? QVariant(0) : QVariant(3));
        }
    };
    athleteWith(1, 4, 2);
    athleteWith(2, 3, 5);
    athleteWith(3, 3, 3);
    athleteWith(4, 3, 2);
    swimmer(5, QStringLiteral("Twice"), QStringLiteral("Swimmer"), 3);
    // Athlete 5 swims one relay in two rounds and has no entries, so she counts two legs.
    const int both = entry(90, 15, QString(), QStringLiteral("R"));
    leg(both, 5, 15, QStringLiteral("P"), QStringLiteral("A"), 2);
    leg(both, 5, 15, QStringLiteral("F"), QStringLiteral("A"), 2);

    // Individual limit 3: only athlete 1 has four entries. Total limit 5: athletes 1, 2 and 3 have
    // 6, 8 and 6, while athlete 4 with 3 + 2 = 5 just meets it. Relay limit 1: all five have at
    // least two legs.
    const struct {
        const char* indiv;
        const char* relay;
        const char* total;
        QVector<int> listed; // athletes, rows each
        // Goes with listed position by position, so the two lists must have the same length and
        // order.
        QVector<int> rowsEach;
    } cases[] = {
        {"3", "", "", {1}, {6}},
        {"", "", "5", {1, 2, 3}, {6, 8, 6}},
        {"", "1", "", {2, 3, 4, 1, 5}, {8, 6, 5, 6, 2}},
    };
    for (const auto& k : cases) {
        EntryPrintChoices c = choices(4);
        // Sorting by code makes the order of the athletes predictable.
        c.Option2 = 0;
        c.TXTMAXINDIV = QString::fromLatin1(k.indiv);
        c.TXTMAXRELAY = QString::fromLatin1(k.relay);
        c.TXTMAXTOT = QString::fromLatin1(k.total);
        ASSERT_TRUE(printEntries(c));
        EXPECT_EQ(templateOf(printed), QStringLiteral("zarnroster3.rpt"));
        QHash<int, int> perAthlete;
        QVector<int> order;
        for (const QStringList& row : rows(QStringLiteral("ROSTER"), {QStringLiteral("CODE")})) {
            // An athlete's code enters order at its first row, while the hash counts the rows. A
            // QHash has no fixed order, so it couldn't serve for both.
            if (!perAthlete.contains(row.at(0).toInt()))
                order << row.at(0).toInt();
            ++perAthlete[row.at(0).toInt()];
        }
        QVector<int> listed = k.listed;
        // The copy is sorted to match the order by code. The original stays as it is because the
        // loop below pairs it with rowsEach.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(order, listed) << k.indiv << "/" << k.relay << "/" << k.total;
        for (int i = 0; i < k.listed.size(); ++i)
            EXPECT_EQ(perAthlete.value(k.listed.at(i)), k.rowsEach.at(i)) << "athlete " << k.listed.at(i);
    }

    // The rows of athlete 1 under the individual limit: entries first, then legs; the limits in force.
    EntryPrintChoices c = choices(4);
    c.TXTMAXINDIV = QStringLiteral("3");
    ASSERT_TRUE(printEntries(c));
    const QVector<QStringList> r =
        rows(QStringLiteral("ROSTER"), {QStringLiteral("EVNUM"), QStringLiteral("EVENT"), QStringLiteral("FEE"),
                                        QStringLiteral("SEED"), QStringLiteral("R1"), QStringLiteral("R2"),
                                        QStringLiteral("R3"), QStringLiteral("R4")});
    ASSERT_EQ(r.size(), 6);
    // R2 holds the individual limit, while R3 and R4 are null because no relay or total limit was
    // entered. This list uses the short event text without an age range.
    EXPECT_EQ(r.at(0), QStringList({QStringLiteral("1"), QStringLiteral("100   FR"), QStringLiteral("3.00 "),
                                    QStringLiteral(" 1:05.30"), QStringLiteral("EXCEPTIONS REPORT"), QStringLiteral("3"),
                                    QStringLiteral("<null>"), QStringLiteral("<null>")}));
    // Four entries come first, so index 4 is the first leg. Its leg number is 0 and SEED reads
    // "RELAY". The next leg has number 3 and shows letter and leg.
    EXPECT_EQ(r.at(4).mid(0, 4), QStringList({QStringLiteral("11"), QStringLiteral("200 F.R."), QStringLiteral("8.00 "),
                                              QStringLiteral("RELAY")}));
    EXPECT_EQ(r.at(5).at(3), QStringLiteral("R B 3"));
}

// Counts are taken per team and event, with separate limits for individual events and relays.
TEST_F(EntryListsTest, ExceptionsByEventListEveryEntryOfATeamOverItsMaximum)
{
    team(3, QStringLiteral("Sharks"));
    // The blanks and the lower case belong to the test: the team must still be recognized as
    // unattached. It has as many entries in event 1 as Sharks and must not be listed.
    team(5, QStringLiteral(" unattached "), QStringLiteral("UN"));
    team(7, QStringLiteral("Bays"));
    event(1, QStringLiteral("FREESTYLE"));
    event(2, QStringLiteral("BACKSTROKE"));
    event(6, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"));
    // Five entries of each team in event 1 are one more than the limit of 4 used first.
    for (int i = 1; i <= 5; ++i) {
        swimmer(i, QStringLiteral("Girl%1").arg(i), QStringLiteral("Shark"), 3);
        entry(i, 1, QStringLiteral("65.3"));
        swimmer(10 + i, QStringLiteral("Free%1").arg(i), QStringLiteral("Agent"), 5);
        entry(10 + i, 1, QStringLiteral("66"));
    }
    swimmer(21, QStringLiteral("Solo"), QStringLiteral("Bay"), 7);
    entry(21, 2, QStringLiteral("70"));
    // Two relays of Bays in event 6 exceed the limit of 1.
    for (const char* letter : {"A", "B"}) {
        const int id = letter[0] == 'A' ? 31 : 32;
        relayTeam(id, QString::fromLatin1(letter), QStringLiteral("Bays"), 7);
        entry(id, 6, QStringLiteral("150"), QStringLiteral("R"));
    }

    EntryPrintChoices c = choices(-1);
    c.OptExcByEvent = true;
    c.TxtMaxTeamPerIndiv = QStringLiteral("4");
    c.TxtMaxTeamPerRelay = QStringLiteral("1");
    ASSERT_TRUE(printEntries(c));
    EXPECT_EQ(templateOf(printed), QStringLiteral("zarnroster4.rpt"));
    const QStringList fields{QStringLiteral("TEAM"), QStringLiteral("EVNUM"), QStringLiteral("ATHLETE"),
                             QStringLiteral("EVENT"), QStringLiteral("SEED"), QStringLiteral("NEWPAGE")};
    // Bays comes before Sharks although its event has the higher number, so the team sorts first.
    // Athletes appear with the first name in front, relays as their letter and "RELAY".
    QVector<QStringList> expected{
        {QStringLiteral("Bays"), QStringLiteral("6"), QStringLiteral("A RELAY"), QStringLiteral("200 F.R."),
         QStringLiteral(" 2:30.00"), QStringLiteral("<null>")},
        {QStringLiteral("Bays"), QStringLiteral("6"), QStringLiteral("B RELAY"), QStringLiteral("200 F.R."),
         QStringLiteral(" 2:30.00"), QStringLiteral("<null>")}};
    for (int i = 1; i <= 5; ++i)
        expected.push_back({QStringLiteral("Sharks"), QStringLiteral("1"), QStringLiteral("Girl%1 Shark").arg(i),
                            QStringLiteral("100   FR"), QStringLiteral(" 1:05.30"), QStringLiteral("<null>")});
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), fields), expected);

    // A blank individual maximum sets no limit: Bays' single entry in event 2 is not listed.
    c.TxtMaxTeamPerIndiv.clear();
    ASSERT_TRUE(printEntries(c));
    EXPECT_EQ(rows(QStringLiteral("ROSTER"), {QStringLiteral("ATHLETE")}),
              QVector<QStringList>({{QStringLiteral("A RELAY")}, {QStringLiteral("B RELAY")}}));

    // The limits now equal the counts, two relays and five swimmers. Reaching a maximum is
    // allowed, so nothing is left to list.
    c.TxtMaxTeamPerRelay = QStringLiteral("2");
    c.TxtMaxTeamPerIndiv = QStringLiteral("5");
    expectMsg(QStringLiteral("Note"), QStringLiteral("No Data for this request."), vb::OK);
    EXPECT_FALSE(printEntries(c));
}
