#include "mergerelaysfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "sync/syncencode.h"

namespace
{

// The two computers of one meet: B's merge file, merged into A once and again (and imported as an
// SD3 file), leaves every relay entry, relay team row, leg of both rounds and split as it was.
TEST_F(MergeRelaysTest, TheOtherComputersFileLeavesEveryRelayLegAndSplitAsItWas)
{
    enterRelays();
    swim();
    const QStringList entries = relayEntries(), teams = relayTeams(), before = legs(), splits = splitRows();
    const QStringList placeless = relayEntries(false);
    const int people = athletes();
    const QString file = mergeFileOfB();
    for (const char* reader : {"merge", "merge again", "SD3 import"}) {
        SCOPED_TRACE(reader);
        const bool merging = QString::fromLatin1(reader).startsWith(QLatin1String("merge"));
        if (merging)
            mergeQuietly(file);
        else
            importQuietly(file);
        EXPECT_EQ(lines(relayEntries(merging)), lines(merging ? entries : placeless));
        EXPECT_EQ(lines(relayTeams()), lines(teams));
        EXPECT_EQ(lines(legs()), lines(before));
        EXPECT_EQ(lines(splitRows()), lines(splits));
        EXPECT_EQ(athletes(), people);
    }
}

// Two teams of one name, told apart by their codes: each keeps its swimmers and relays, and no
// team is added.
TEST_F(MergeRelaysTest, TwoTeamsOfOneNameKeepTheirSwimmersAndRelays)
{
    enterRelays();
    swim();
    exec(S("UPDATE teams SET NAMEE = 'Hudson Penguins' WHERE TEAMID = 1"));
    const QString byTeam = S("SELECT CLUB, IR, count(*) FROM athletes GROUP BY CLUB, IR ORDER BY CLUB, IR");
    const QStringList teams = rows(byTeam), entries = relayEntries(), before = legs();
    const QString file = mergeFileOfB();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        mergeQuietly(file);
        EXPECT_EQ(lines(rows(byTeam)), lines(teams));
        EXPECT_EQ(lines(relayEntries()), lines(entries));
        EXPECT_EQ(lines(legs()), lines(before));
        EXPECT_EQ(value(S("SELECT COUNT(*) FROM teams")).toInt(), 2);
    }
}

// B swam the prelims of events 1 and 5 only; A swam their finals too. A's finals stand.
TEST_F(MergeRelaysTest, FinalsSwumOnlyHereStandWhenThePrelimsComeFromTheOtherComputer)
{
    enterRelays();
    swim();
    const QStringList entries = relayEntries();
    const QString finalsOf = S("SELECT EID, FINALTIME, FINALPLACE FROM entries WHERE EVENT = ? ORDER BY EID");
    const QStringList relayFinals = rows(finalsOf, {5}), swimFinals = rows(finalsOf, {1});
    exec(S("CREATE TEMP TABLE heldfinals AS SELECT EID, FINALTIME, FINALPLACE FROM entries"));
    exec(S("UPDATE entries SET FINALTIME = ' ', FINALPLACE = 0 WHERE EVENT IN (1, 5)"));
    const QString file = mergeFileOfB();
    exec(S("UPDATE entries SET FINALTIME = (SELECT FINALTIME FROM heldfinals h WHERE h.EID = entries.EID), "
           "FINALPLACE = (SELECT FINALPLACE FROM heldfinals h WHERE h.EID = entries.EID)"));
    mergeQuietly(file);
    EXPECT_EQ(lines(rows(finalsOf, {5})), lines(relayFinals));
    EXPECT_EQ(lines(rows(finalsOf, {1})), lines(swimFinals));
    EXPECT_EQ(lines(relayEntries()), lines(entries));
    // The SD3 import's relays too.
    importQuietly(file);
    EXPECT_EQ(lines(rows(finalsOf, {5})), lines(relayFinals));
}

// A masters meet: one team's "A" relay in two age groups of one event, each with its own legs.
TEST_F(MergeRelaysTest, MastersRelaysOfOneLetterInTwoAgeGroupsKeepTheirOwnLegs)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(S("UPDATE meet SET MEETTYPE = 3"));
    screenRelay(3, 2, S("A"), S("72"), QString(), swimmersOf(2, 0, 4), "150.00");
    screenRelay(3, 2, S("A"), S("100"), QString(), swimmersOf(2, 4, 4), "160.00");
    const QStringList before = legsByEntry(), teams = relayTeams(), all = legs();
    ASSERT_EQ(lines(before), "1|150.00|4|72/F/\n2|160.00|4|100/F/");
    const QString file = mergeFileOfB();
    EXPECT_EQ(recordTypes(file, {S("E0"), S("F0")}), S("E0 F0 F0 F0 F0 E0 F0 F0 F0 F0"));
    mergeQuietly(file);
    mergeQuietly(file);
    EXPECT_EQ(lines(legsByEntry()), lines(before));
    EXPECT_EQ(lines(relayTeams()), lines(teams));
    EXPECT_EQ(lines(legs()), lines(all));
    // A's own export finds each relay's legs again, and so do its Meet Results.
    EXPECT_EQ(recordTypes(mergeFileOfB(), {S("E0"), S("F0")}), S("E0 F0 F0 F0 F0 E0 F0 F0 F0 F0"));
    EXPECT_EQ(lines(meetResultsLegs()), "Ames|Bond|Cruz|Diaz\nEng|Fox|Gray|Hunt");
}

// A multi-age event: one team's "A" relay in the 9-10 and in the 11-12 sub-event.
TEST_F(MergeRelaysTest, MultiAgeRelaysOfOneLetterKeepTheirOwnTimesAndLegs)
{
    exec(
        S("UPDATE events SET SUB = 'A', multiage = 'YES', SubAgeGroup = '9-10', Sublow = '9', Subhigh = '10' "
          "WHERE EVENTNUM = 3"));
    exec(
        S("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, COURSE, IR, DESC, SX, "
          "LOW, HIGH, "
          "SUB, multiage, SubAgeGroup, Sublow, Subhigh) SELECT EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, "
          "STROKENAME, "
          "COURSE, IR, DESC, SX, LOW, HIGH, 'B', 'YES', '11-12', '11', '12' FROM events WHERE EVENTNUM = 3"));
    screenRelay(3, 2, S("A"), QString(), S("A"), swimmersOf(2, 0, 4), "199.23");
    screenRelay(3, 2, S("A"), QString(), S("B"), swimmersOf(2, 4, 4), "150.00");
    const QStringList before = legsByEntry(), all = legs();
    ASSERT_EQ(lines(before), "1|199.23|4|//A\n2|150.00|4|//B");
    const QString file = mergeFileOfB();
    // Each E0 carries its own four legs.
    EXPECT_EQ(recordTypes(file, {S("E0"), S("F0")}), S("E0 F0 F0 F0 F0 E0 F0 F0 F0 F0"));
    mergeQuietly(file);
    mergeQuietly(file);
    EXPECT_EQ(lines(legsByEntry()), lines(before));
    EXPECT_EQ(lines(legs()), lines(all));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")).toInt(), 2);
}

// The meet synced from computer A (its entries hold the team service's ids), then B's file merged
// into A, or read by the SD3 import: each entry the file updates keeps its id, service or provisional,
// and is marked changed, so the next sync sends it as a change of the same entry; only an entry the
// file adds gets a new provisional id. Nothing is logged for deletion.
TEST_F(MergeRelaysTest, AnEntryTheFileUpdatesKeepsItsServiceId)
{
    enterRelays();
    swim();
    const QString file = mergeFileOfB();
    for (const char* reader : {"merge", "SD3 import"}) {
        SCOPED_TRACE(reader);
        const qint64 hudson3 = relayOf(3, 2), marlins3 = relayOf(3, 1), hudson5 = relayOf(5, 2);
        const qint64 ada = value(S("SELECT e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                                   "e.EVENT = 1 AND a.LAST = 'Ames'"))
                               .toLongLong();
        const qint64 marlins5 = relayOf(5, 1);
        // As the last sync left the meet: service ids, one entry still provisional, nothing changed.
        exec(S("UPDATE entries SET DBID = 0, HASCHANGED = 0"));
        exec(S("UPDATE entries SET DBID = 2022 WHERE EID = ?"), {hudson3});
        exec(S("UPDATE entries SET DBID = 107 WHERE EID = ?"), {marlins3});
        exec(S("UPDATE entries SET DBID = -3 WHERE EID = ?"), {hudson5});
        exec(S("UPDATE entries SET DBID = 3001 WHERE EID = ?"), {ada});
        // The Marlins' medley relay is not on this computer yet: the file adds it.
        exec(S("DELETE FROM entries WHERE EID = ?"), {marlins5});
        const int deletions = value(S("SELECT COUNT(*) FROM deletions")).toInt();
        if (QString::fromLatin1(reader) == QLatin1String("merge"))
            mergeQuietly(file);
        else
            importQuietly(file);
        EXPECT_EQ(rows(S("SELECT DBID, HASCHANGED FROM entries WHERE EID IN (?, ?, ?, ?) ORDER BY EID"),
                       {hudson3, marlins3, hudson5, ada}),
                  (QStringList{S("2022|-1"), S("107|-1"), S("-3|-1"), S("3001|-1")}))
            << "by EID " << hudson3 << " " << marlins3 << " " << hudson5 << " " << ada;
        const QString added = value(S("SELECT DBID FROM entries WHERE EID = ?"), {relayOf(5, 1)}).toString();
        EXPECT_LT(added.toLongLong(), 0) << "a new entry gets a provisional id";
        EXPECT_EQ(value(S("SELECT COUNT(*) FROM deletions")).toInt(), deletions);
        // The next sync sends the updated entries under their stored ids.
        Database& db = *meetState().MeetDatabase;
        EXPECT_TRUE(EncodeRelayEntry(db, hudson3).contains(QLatin1String("dbid=\"2022\"")));
        EXPECT_TRUE(EncodeRelayEntry(db, marlins3).contains(QLatin1String("dbid=\"107\"")));
        const QString body = encodeMeet(db).body;
        EXPECT_TRUE(body.contains(QLatin1String("dbid=\"2022\"")));
        EXPECT_TRUE(body.contains(QStringLiteral("dbid=\"%1\"").arg(added)));
    }
}

} // namespace
