/*
 * Merges SD3 files into a small meet and reads the meet's tables back to see what arrived. A
 * database test builds fixed-column records with the fixture's helpers, writes them to a file,
 * queues the message boxes it expects, and then calls merge with the answer to the mode question:
 * Yes imports, No lists, Cancel leaves. The queue has to be filled before the merge runs, because
 * the merge asks while it reads. Results are compared as text, with columns joined by bars. The
 * MergeRecords tests need no meet and call the parsing functions directly. The last test exports a
 * merged meet and merges the export back in.
 */
#include "mergefixture.h"

#include "exchange/merge.h"
#include "exchange/mergefile.h"
#include "exchange/ui/mergewindows.h"
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "platform/ui/basewindow.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/scriptedprompts.h"

#include <QFile>

namespace
{
QString S(const char* t)
{
    // Latin-1 turns one byte of the literal into one character, so text placed in a fixed-width
    // record takes exactly as many columns as it shows here.
    return QString::fromLatin1(t);
}

// The file another computer of the meet writes after events 1-3 were swum there.
QStringList swumFile()
{
    // Order carries meaning in these records. The C1 names the team for what follows, the D3
    // belongs to Jane's D0 just before it, and the F0s are legs of the E0 above them. The last G0
    // follows the legs but holds the relay's splits, not Dana's. A number in braces is the column
    // where its text is placed; columns not named keep the helper's default, such as Ann's final
    // of 30.10.
    return {c1(S("Marlins"), S("MAR")),
            d0(S("Lee, Ann"), S("   1"), {{125, S(" 1")}, {127, S(" 3")}, {129, S(" 2")}, {131, S(" 4")},
                                        {136, S("  1")}}),
            g0({S("   14.50"), S("   30.10")}),
            d0(S("Kim, Bea"), S("   1"), {{56, S("06202012")}, {64, S("12")}, {116, S("00:31.20")}, {129, S(" 2")},
                                        {131, S(" 5")}, {136, S("  2")}}),
            d0(S("Ray, Cal"), S("   2"), {{56, S("01022012")}, {64, S("12")}, {66, S("M")}, {67, S("M")},
                                        {116, S("NS      ")}}),
            d0(S("Smith, Jane A"), S("   1"), {{56, S("05012012")}, {64, S("12")}, {116, S("   33.00")}}),
            d3(S("REG12345678901"), S("Janie")),
            e0(S("A"), S("   3"), {{86, S(" 1")}, {88, S(" 3")}, {93, S("  1")}}),
            f0(S("Lee, Ann"), S("1")),
            f0(S("Kim, Bea"), S("2"), {{66, S("06202012")}, {74, S("12")}}),
            f0(S("Smith, Jane A"), S("3"), {{66, S("05012012")}, {74, S("12")}}),
            f0(S("Doe, Dana"), S("4"), {{66, S("01012012")}, {74, S("12")}}),
            g0({S("   29.00"), S("   58.10"), S("   27.90"), S(" 1:55.20")})};
}

// Puts three of the file's swimmers into the meet beforehand, so that a merge of swumFile has to
// find Ann, Bea and Cal while adding Jane and Dana. Ann also has an entry in event 1, which makes
// her swim an update and the others new entries.
class MergeImportTest : public MergeTest
{
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        ann = addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
        // The meet holds dates with slashes and the file holds bare digits: 06/20/2012 here must
        // match 06202012 in Bea's record. If the two forms stopped matching, she would be added a
        // second time and the counts in the tests below would be off.
        bea = addAthlete(S("Bea"), S("Kim"), S("F"), S("12"), S("06/20/2012"));
        cal = addAthlete(S("Cal"), S("Ray"), S("M"), S("12"), S("01/02/2012"));
        // Ann's entry typed here before: its exhibition mark stays.
        exec(S("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, EXHIBITION, OVC, DBID) VALUES (?, 1, '32.00', -1, 0, 7)"),
             {ann});
    }

    // Gives one swimmer's entry in an event as a single string. Rows are joined by semicolons, so
    // a duplicate entry shows up as a second group and fails the comparison instead of being
    // hidden behind the first row.
    QString entry(qint64 athlete, int event)
    {
        return rows(S("SELECT SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, "
                      "FINALPLACE, SEEDCOURSE, RI, HASCHANGED FROM entries WHERE ATHLETEID=? AND EVENT=?"),
                    {athlete, event})
            .join(S(";"));
    }

    qint64 ann = 0, bea = 0, cal = 0;
};

// Merges the same file twice. The first pass checks the stored values table by table; the second
// must update those rows in place, so the row counts and ids taken between the two passes have to
// come out unchanged.
TEST_F(MergeImportTest, EntriesResultsSplitsAndRelayLegsArriveAndASecondMergeAddsNothing)
{
    const QString path = writeFile(swumFile());
    expectComplete(6, 1); // four entries, Jane and Dana new
    merge(path, vb::Yes);
    verifyPrompts();

    // The prelims the file leaves blank write no heat or lane either.
    EXPECT_EQ(entry(ann, 1), S("31.50| |30.10|0|0|2|4|1|Y|I|-1"));
    // Bea's 00:31.20 is stored as 31.20, without the zero minutes. Her lane 5 and place 2 come
    // from the finals columns 131 and 136 of her record.
    EXPECT_EQ(entry(bea, 1), S("31.50| |31.20|0|0|2|5|2|Y|I|-1"));
    EXPECT_EQ(entry(cal, 2), S("31.50| |9999.88|0|0|0|0|0|Y|I|-1")); // NS stays "no show"
    EXPECT_EQ(value(S("SELECT EXHIBITION FROM entries WHERE ATHLETEID=?"), {ann}).toInt(), -1);
    EXPECT_EQ(rows(S("SELECT SPLITNUM, \"TIME\", \"ROUND\", dectime FROM splits WHERE ATHLETE=? ORDER BY SPLITNUM"),
                   {ann}),
              QStringList({S("1|   14.50|F|14.50"), S("2|   30.10|F|30.10")}));

    // Jane is new: her names, date, registration and preferred name from the file.
    const qint64 jane = value(S("SELECT ID FROM athletes WHERE trim(LAST)='Smith'")).toLongLong();
    // The one name field "Smith, Jane A" is split into first name, initial and last name. The
    // registration and the preferred name come from the D3 that follows her D0.
    EXPECT_EQ(rows(S("SELECT trim(FIRST), MI, BIRTHDATE, REG, NICKNAME, AGE, CLUB, IR FROM athletes WHERE ID=?"),
                   {jane}),
              QStringList({S("Jane|A|05/01/2012|REG12345678901|Janie|12  |1|I")}));
    // The birth date is kept twice, as slashed text in BIRTHDATE and as a date in DOB. Both have
    // to be written from the file's 05012012.
    EXPECT_EQ(value(S("SELECT date(DOB) FROM athletes WHERE ID=?"), {jane}).toString(), S("2012-05-01"));
    EXPECT_EQ(entry(jane, 1), S("31.50| |33.00|0|0|0|0|0|Y|I|-1"));

    // The relay: its team row, entry, four legs in order and splits.
    const qint64 relay = value(S("SELECT ID FROM athletes WHERE IR='R'")).toLongLong();
    // A relay is a row of athletes too, marked R in IR, with its letter in FIRST and the team's
    // name in capitals in LAST. Its entry and its splits hang on that row's ID just as a swimmer's
    // do, which is why queries for swimmers filter on IR = 'I'.
    EXPECT_EQ(rows(S("SELECT FIRST, trim(LAST), SEX, CLUB FROM athletes WHERE ID=?"), {relay}),
              QStringList({S("A|MARLINS|F|1")}));
    // Times are stored in seconds. The relay's final of 115.20 equals the last split in the file,
    // 1:55.20, since 60 + 55.20 = 115.20.
    EXPECT_EQ(entry(relay, 3), S("118.00| |115.20|0|0|1|3|1|Y|R|-1"));
    const qint64 dana = value(S("SELECT ID FROM athletes WHERE trim(LAST)='Doe'")).toLongLong();
    // NAMEE holds the swimmer's athlete ID, not a name. Jane was added by her own D0 earlier in
    // the file and has to be found again here, while Dana appears in no D0 and is added by her
    // leg.
    EXPECT_EQ(rows(S("SELECT POSITION, NAMEE, LETTER, \"ROUND\" FROM relaynames WHERE EVENT=3 ORDER BY POSITION")),
              QStringList({S("1|%1|A|F").arg(ann), S("2|%1|A|F").arg(bea), S("3|%1|A|F").arg(jane),
                           S("4|%1|A|F").arg(dana)}));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM splits WHERE ATHLETE=? AND EVENT=3"), {relay}).toInt(), 4);
    // RELAYID points to the relay's entry (EID), not to its athletes row. Code that replaces an
    // entry must keep this link.
    EXPECT_EQ(value(S("SELECT RELAYID FROM relaynames WHERE POSITION=1")),
              value(S("SELECT EID FROM entries WHERE ATHLETEID=?"), {relay}));

    // The entry the file updated keeps its service id; the entries it added take provisional ids,
    // counting down from below the lowest one already given.
    EXPECT_EQ(rows(S("SELECT DBID FROM entries WHERE HASCHANGED=-1 AND DBID > 0")), QStringList{S("7")});
    // The highest provisional id must lie below -1, so an added entry gets -2 or lower and -1
    // itself is not handed out.
    EXPECT_LT(value(S("SELECT MAX(DBID) FROM entries WHERE HASCHANGED=-1 AND DBID < 0")).toInt(), -1);
    // Taken in EID order, so the later comparison catches a row that was deleted and inserted
    // again with a new id as well as one whose id was changed.
    const QStringList before = rows(S("SELECT DBID FROM entries ORDER BY EID"));
    const int athletes = value(S("SELECT COUNT(*) FROM athletes")).toInt();
    const int entries = value(S("SELECT COUNT(*) FROM entries")).toInt();
    const int splits = value(S("SELECT COUNT(*) FROM splits")).toInt();

    expectComplete(4, 1); // the same file again: only the entries count, everyone is found
    merge(path, vb::Yes);
    verifyPrompts();
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes")).toInt(), athletes);
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), entries);
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM splits")).toInt(), splits);
    // The four legs are replaced, not added to: a merge that only inserted them would leave eight
    // here.
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM relaynames")).toInt(), 4);
    // Every entry the second merge updates keeps its id and is marked changed.
    EXPECT_EQ(rows(S("SELECT DBID FROM entries ORDER BY EID")), before);
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries WHERE HASCHANGED <> -1")).toInt(), 0);
}

// With the three tables emptied, the team comes from the C1 record, its address included, and the
// swimmers from their D0s or, for Dana, from her relay leg.
TEST_F(MergeImportTest, IntoAMeetWithoutTeamsOrSwimmersTheTeamAndSwimmersAreAdded)
{
    for (const char* t : {"teams", "athletes", "entries"})
        exec(S("DELETE FROM %1").arg(S(t)));
    const QString path = writeFile(swumFile());
    expectComplete(9, 1); // four entries and five new swimmers
    merge(path, vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS, LSC, trim(ADDR1), trim(ADDR2), trim(CITY), STATE, ZIP, DBID FROM teams")),
              QStringList({S("MARLINS").leftJustified(20) + S("|MAR|OH|12 Pool Road|Box 4|Dayton|OH|45402|-2")}));
    // IDs follow the order in which the file first mentions a swimmer. Dana is last because she is
    // met only in the final F0.
    EXPECT_EQ(rows(S("SELECT trim(FIRST) || ' ' || trim(LAST) FROM athletes WHERE IR='I' ORDER BY ID")),
              QStringList({S("Ann Lee"), S("Bea Kim"), S("Cal Ray"), S("Jane Smith"), S("Dana Doe")}));
    // Provisional ids count down separately for each table: the team above and the first swimmer
    // here both hold -2. There are six ids for five swimmers because the relay has an athletes row
    // of its own.
    EXPECT_EQ(rows(S("SELECT DBID FROM athletes ORDER BY ID")),
              QStringList({S("-2"), S("-3"), S("-4"), S("-5"), S("-6"), S("-7")}));
    // The team is added once, and the relay's row shares it with the five swimmers.
    EXPECT_EQ(value(S("SELECT COUNT(DISTINCT CLUB) FROM athletes")).toInt(), 1);
}

TEST_F(MergeImportTest, TheModeQuestionChoosesNothingAListingOrTheImport)
{
    const QString path = writeFile(swumFile());
    const QByteArray untouched = meetBytes();
    merge(path, vb::Cancel);
    verifyPrompts();
    EXPECT_EQ(meetBytes(), untouched);
    EXPECT_TRUE(shownTemplates.isEmpty());

    // Folds the meet into one string: the entries' ids and times, then the row counts of four
    // other tables. The coalesce is needed because joining text to a null gives null, and
    // group_concat skips nulls, so Ann's entry, which has no final time yet, would drop out
    // unnoticed.
    const QString meetTables = S("SELECT (SELECT group_concat(EID || SEEDTIME || coalesce(FINALTIME,'')) FROM entries) || "
                                 "(SELECT COUNT(*) FROM athletes) || (SELECT COUNT(*) FROM teams) || "
                                 "(SELECT COUNT(*) FROM splits) || (SELECT COUNT(*) FROM relaynames)");
    const QString tables = value(meetTables).toString();
    merge(path, vb::No);
    verifyPrompts();
    EXPECT_EQ(value(meetTables).toString(), tables);
    EXPECT_EQ(shownTemplates, QStringList({S("zarnsdif1.rpt")}));
    // Four swims and one relay make five rows. Splits and legs fill columns of those rows and take
    // no rows of their own.
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM hstable")).toInt(), 5);
    // The listing and its heading are kept beside the meet file, which stays byte for byte.
    EXPECT_EQ(meetBytes(), untouched);

    expectComplete(6, 1);
    merge(path, vb::Yes);
    // Ann's stored entry is updated and four are added, for Bea, Cal, Jane and the relay, which
    // gives five. The earlier Cancel and No have left nothing that could raise the count.
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 5);
}

TEST_F(MergeTest, TheListingShowsEachSwimAndRelayAsTheFileHoldsIt)
{
    // Builds the awkward cases of a listing: a swim with two G0 records, a swim with event number
    // 0 and no birth date, a relay seeded NT, and legs without a real swimmer.
    const QString path = writeFile({c1(S("Marlins"), S("MARL1")),
                                    d0(S("Lee, Ann"), S("   1"), {{8, S("so")}, {98, S("   31.00")}, {106, S("Y")}}),
                                    d3(S("REG00000000001"), S("")),
                                    g0({S("   14.50"), S("   30.10")}),
                                    g0({S("   44.00")}),
                                    d0(S("Kim, Bea"), S("   0"), {{8, S("FR")}, {56, S("        ")}}),
                                    e0(S("B"), S("   3"), {{46, S("NT      ")}}),
                                    f0(S("Lee, Ann"), S("1")),
                                    f0(S("NO SWIMMER"), S("2")),
                                    f0(S(""), S("3")),
                                    g0({S("   29.00"), S("   58.10")})});
    merge(path, vb::No);
    verifyPrompts();
    // The first two columns of the listing: the team's name padded to 20 characters, then its code
    // padded to 21, since the bar in front takes one of the 22.
    const QString team = S("MARLINS").leftJustified(20) + S("|MARL1").leftJustified(22) + QLatin1Char('|');
    // The class code in column 8 is listed as a grade, "so" as 10 and "FR" as 9. One G0 fills one
    // splits column: the first record's two times go together into splits1, the second record's
    // single time into splits2, and splits3 stays null.
    EXPECT_EQ(
        rows(S("SELECT TEAM, MESSAGE1, NAMEE, AGE, RECORD4, cut1, SEX, MESSAGE2, RECORD5, RECORD1, RECORD2, RECORD3, "
               "splits1, splits2, splits3 FROM hstable WHERE RELAY1 IS NULL ORDER BY rowid")),
        QStringList({team + S("Lee, Ann|11|03/15/2013|10|F|REG00000000001|Event # 1 11 12  100 FREESTYLE|"
                              "   31.50 Y|   31.00 Y|   30.10 Y|   14.50   30.10|   44.00|null"),
                     // event 0: found by its description, blank course codes read as the meet's course
                     team + S("Kim, Bea|11|        |9 |F|              |Event # 1 11 12  100 FREESTYLE|"
                              "   31.50 Y|         Y|   30.10 Y|null|null|null")}));
    // RELAY1 holds the first leg's name, so whether it is null tells relays from swims. The
    // listing repeats what the file says: NO SWIMMER is shown as it stands, and the blank third
    // name is left null.
    EXPECT_EQ(rows(S("SELECT NAMEE, AGE, SEX, RECORD5, RECORD1, splits1, splits2, RELAY1, RELAY2, RELAY3 FROM hstable "
                     "WHERE RELAY1 IS NOT NULL")),
              QStringList({S("MARLINS").leftJustified(20) + S(" B| |F|Event # 3 11 12  200 FREESTYLE RELAY|NT       Y|"
                                                              "   29.00   58.10|null|") +
                           S("Lee, Ann").leftJustified(20) + QLatin1Char('|') + S("NO SWIMMER").leftJustified(20) +
                           S("|null")}));
}

TEST_F(MergeTest, CancelOnANoteInTheListingShowsTheRowsMadeBefore)
{
    const QString path = writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1")),
                                    d0(S("Kim, Bea"), S("   9")),
                                    d0(S("Ray, Cal"), S("   2"), {{66, S("M")}, {67, S("M")}})});
    // Cancel on the note ends the reading at Bea's record. Ann, read before her, stays in the
    // listing; Cal is not reached although his event exists. A listing quotes the name as the file
    // has it, "Kim, Bea", where the import's notes in the next test write "Bea Kim".
    queueMsg(S("NOTE!"), S("Entry into non existant event # 9.\r\rName: Kim, Bea.\r\rWILL NOT BE IMPORTED."),
              vb::Cancel);
    merge(path, vb::No);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT NAMEE FROM hstable")), QStringList({S("Lee, Ann")}));
    EXPECT_EQ(shownTemplates, QStringList({S("zarnsdif1.rpt")}));
}

TEST_F(MergeTest, RecordsOfEventsTheMeetLacksAreListedAsFailedEntries)
{
    exec(S("DELETE FROM events WHERE EVENTNUM=2")); // 2 lies inside the meet's numbers but names no event
    // Two kinds of missing number are tried: 9 lies past the meet's events and 2 lies among them.
    // Bea's record, with "&" at column 89, gets a note but no row in the list of failed entries.
    // Cal's event number 0 gets neither note nor row, yet he is still added as a swimmer.
    const QString path = writeFile({c1(S("Marlins"), S("MAR")),
                                    d0(S("Lee, Ann"), S("   9")),
                                    g0({S("   14.50")}),
                                    d0(S("Kim, Bea"), S("   9"), {{89, S("&")}}),
                                    d0(S("Ray, Cal"), S("   0"), {{56, S("        ")}}),
                                    d0(S("Ray, Dee"), S("   2"), {{56, S("        ")}}),
                                    d0(S("Lee, Ann"), S("   1"))});
    queueMsg(S("NOTE!"), S("Entry into non existant event # 9.\r\rName: Ann Lee.\r\rWILL NOT BE IMPORTED."), vb::OK);
    queueMsg(S("NOTE!"), S("Entry into non existant event # 9.\r\rName: Bea Kim.\r\rWILL NOT BE IMPORTED."), vb::OK);
    queueMsg(S("NOTE!"), S("Entry into non existant event # 2.\r\rName: Dee Ray.\r\rWILL NOT BE IMPORTED."), vb::OK);
    // one entry, and Ann, Bea, Cal and Dee each met as a new swimmer
    expectComplete(5, 0);
    queueMsg(S("Reminder"),
              S("Failed or Questionable entries will now be shown.\r\rThese may be printed and entered manually.\r\r"
                "Failure could be to an incorrect Date of Birth (2)\rwhich may be edited on the Entries Screen if "
                "required as thay have been imported."),
              vb::OK);
    merge(path, vb::Yes);
    verifyPrompts();
    // Each names the event number the record carries.
    EXPECT_EQ(rows(S("SELECT NAMEE, AGE, EVENT, trim(TEAM), SEX, \"GROUP\", RECORD4, EVNUM, MESSAGE1 FROM hstable "
                     "ORDER BY rowid")),
              QStringList({S("Lee Ann|11  | 100|MAR|F|1112|DOB: 03152013|9|Entries Not Imported"),
                           S("Ray Dee|11  | 100|MAR|F|1112|DOB:         |2|Entries Not Imported")}));
    EXPECT_EQ(shownTemplates, QStringList({S("zarncomma.rpt")}));
    EXPECT_EQ(rows(S("SELECT EVENT FROM entries")), QStringList({S("1")}));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM splits")).toInt(), 0); // the refused swim's splits are not kept
}

TEST_F(MergeTest, AFileOfAnotherKindOrFormIsRefusedAndTheMeetStaysAsItWas)
{
    struct Case {
        const char* what;
        QStringList lines;
        bool header;
        QString title;
        QString text;
    };
    // Makes MergeLineBound + 1 copies of one record. With the A0 put in front, the file has
    // MergeLineBound + 2 lines.
    QStringList manyLines(MergeLineBound + 1, S("B1"));
    const Case cases[] = {
        {"not an SD3 file", {S("B1 no header"), c1(S("Marlins"), S("MAR"))}, false, S("Process terminated"),
         S(mergemsg::NotSd3)},
        {"past the line bound", QStringList{S("A0")} + manyLines, false, S("Process terminated"), S(mergemsg::Improper)},
        {"no team record", {S("A0"), d0(S("Lee, Ann"), S("   1"))}, false, QString(),
         S("File is corrupted, check the format.\r\rLine 2: no team record")},
    };
    const QByteArray untouched = meetBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.lines, c.header);
        queueMsg(c.title, c.text, vb::OK);
        // Yes is the answer that would import, so an unchanged meet afterwards is due to the
        // refusal and not to the answer.
        merge(path, vb::Yes);
        verifyPrompts();
        EXPECT_EQ(meetBytes(), untouched);
    }
}

TEST_F(MergeTest, AFileLongerThanTheOldLineLimitMerges)
{
    QStringList lines{c1(S("Marlins"), S("MAR"))};
    // The filler records stand between the team and its swimmer, so the merge must pass over 30000
    // lines and still know which team Ann belongs to.
    for (int i = 0; i < 30000; ++i)
        lines << S("B2");
    lines << d0(S("Lee, Ann"), S("   1"));
    expectComplete(2, 0);
    merge(writeFile(lines), vb::Yes);
    verifyPrompts();
    EXPECT_EQ(value(S("SELECT FINALTIME FROM entries")).toString(), S("30.10"));
}

TEST_F(MergeTest, NoToIncorrectMeetSetupLeavesTheMeetByteForByte)
{
    addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
    // Gives NT for a seed time but a prelim heat 2 and lane 5, which raises the question about the
    // meet's setup. Used twice in the file so that the second half of the test can show that one
    // answer serves the whole merge.
    const QString heatLaneRecord = d0(S("Lee, Ann"), S("   1"), {{89, S("NT      ")}, {125, S(" 2")}, {127, S(" 5")}});
    const QByteArray untouched = meetBytes();
    queueMsg(S("Incorrect Meet Setup"), S(mergemsg::HeatLaneIntoTime), vb::No);
    merge(writeFile({c1(S("Marlins"), S("MAR")), heatLaneRecord, heatLaneRecord}), vb::Yes);
    verifyPrompts();
    EXPECT_EQ(meetBytes(), untouched);

    // Yes: asked once in the merge, not for each record.
    queueMsg(S("Incorrect Meet Setup"), S(mergemsg::HeatLaneIntoTime), vb::Yes);
    // Both records are Ann's swim in event 1 and she is already in the meet, so the 2 counts
    // records merged, not new rows.
    expectComplete(2, 0);
    merge(writeFile({c1(S("Marlins"), S("MAR")), heatLaneRecord, heatLaneRecord}), vb::Yes);
    verifyPrompts();
}

TEST_F(MergeTest, AMeetFileHeldByAnotherComputerIsLeftAsItWasAndTheLineIsNamed)
{
    addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
    // Event 2 is the boys' 100 free: a record of it carries the event's own sex code.
    const QString path = writeFile(
        {c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1")), d0(S("Lee, Ann"), S("   2"), {{67, S("M")}})});
    // With a short timeout the blocked write gives up soon, so the test does not wait long for a
    // lock that it holds itself.
    meetState().MeetDatabase->setBusyTimeout(20);
    const QByteArray untouched = meetBytes();
    {
        // The lock lives as long as the inner block. Once it is released, the same file merges
        // below, which shows that the failed attempt left the meet usable.
        ForeignLock other(meetState().MeetDatabase->path(), ForeignLock::Mode::Read);
        // Without the lock the merge would simply succeed and the test would prove nothing, so it
        // stops here if the lock was not obtained.
        ASSERT_TRUE(other.held());
        queueMsg(QString(), S(mergemsg::Corrupted) + S("\r\rLine 4: ") + S(LockedReason), vb::OK);
        merge(path, vb::Yes);
        verifyPrompts();
    }
    EXPECT_EQ(meetBytes(), untouched);
    expectComplete(2, 0);
    merge(path, vb::Yes);
}

TEST_F(MergeTest, SwimmersAreFoundAsTheMeetHoldsThem)
{
    // An id past the 16-bit range, a first name longer than ten characters, an age stored without blanks.
    exec(S("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) "
           "VALUES (40000, 'Christopher', 'Lee', 'F', '11', '03/15/2013', 1, 'I')"));
    // Bea is stored without a birth date, and her record below leaves the date blank too. Name and
    // age 12 are what is left to match her by.
    exec(S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES ('Bea', 'Kim', 'F', '12', 1, 'I')"));
    const qint64 bea = value(S("SELECT ID FROM athletes WHERE FIRST='Bea'")).toLongLong();
    // The count is 3 for two swims, although the athletes table still holds two rows afterwards.
    // The first number of the message is therefore not simply entries plus swimmers added.
    expectComplete(3, 0);
    merge(writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Christopher"), S("   1")),
                     d0(S("Kim, Bea"), S("   1"), {{56, S("        ")}, {64, S("12")}})}),
          vb::Yes);
    verifyPrompts();
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes")).toInt(), 2);
    // 40000 is above 32767, so an ID passed through a signed 16-bit variable on the way would come
    // out wrong here.
    EXPECT_EQ(rows(S("SELECT ATHLETEID FROM entries ORDER BY EID")),
              QStringList({S("40000"), QString::number(bea)}));
}

TEST_F(MergeTest, TeamsOfOneNameAreToldApartByTheirCode)
{
    exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (2, 'Marlins', 'MARN', 'OH')"));
    // A relay team row of the same name and letter in the other club is not this club's relay.
    exec(S("INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR) VALUES ('A', 'MARLINS', 'F', 1, 'R')"));
    expectComplete(2, 1);
    // The file writes the name in small letters and it still matches. As two clubs bear the name,
    // the code MARN decides, and both Ann and the relay must go to club 2. The relay therefore
    // gets a new team row even though club 1 already has an A relay.
    merge(writeFile({c1(S("marlins"), S("MARN")), d0(S("Lee, Ann"), S("   1")), e0(S("A"), S("   3"))}), vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT DISTINCT CLUB FROM athletes WHERE ID IN (SELECT ATHLETEID FROM entries)")),
              QStringList({S("2")}));
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM teams")).toInt(), 2);
}

TEST_F(MergeTest, AClassCodeWithoutABirthDateGivesOneSwimmerForAllTheirSwims)
{
    meetState().MeetTypeCode = 2;
    // FR stands in column 64, where other records carry the age, so these swims give neither a
    // date nor an age to match by.
    const Fields noDate{{56, S("        ")}, {64, S("FR")}};
    // The second swim in the boys' 100 free (event 2), whose records carry the event's sex code.
    expectComplete(3, 0);
    merge(writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1"), noDate),
                     d0(S("Lee, Ann"), S("   2"), noDate + Fields{{67, S("M")}})}),
          vb::Yes);
    verifyPrompts();
    // The missing birth date is stored as 01/01/1990. The second swim comes with a blank date, so
    // the look-up must not demand that the stored date and the file's agree, or Ann would be added
    // twice.
    EXPECT_EQ(rows(S("SELECT AGE, SCHOOLYR, BIRTHDATE FROM athletes")), QStringList({S(" |  |01/01/1990")}));
    EXPECT_EQ(rows(S("SELECT DISTINCT ATHLETEID FROM entries")),
              QStringList({value(S("SELECT ID FROM athletes")).toString()}));
}

TEST_F(MergeTest, ClassCodesAreNoAgeSoASecondMergeFindsTheSameSwimmers)
{
    meetState().MeetTypeCode = 2;
    const Fields fr{{56, S("        ")}, {64, S("FR")}};
    const QString path =
        writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1"), fr), e0(S("A"), S("   3")),
                   f0(S("Lee, Ann"), S("1"), {{66, S("        ")}, {74, S("Fr")}}),
                   f0(S("Kim, Bea"), S("2"), {{66, S("        ")}, {74, S("SO")}})});
    const QString swimmers = S("SELECT trim(LAST), AGE, SCHOOLYR FROM athletes WHERE IR = 'I' ORDER BY ID");
    const QString entries = S("SELECT EID, ATHLETEID, EVENT FROM entries ORDER BY EID");
    expectComplete(3, 1);
    merge(path, vb::Yes);
    verifyPrompts();
    const QStringList two = rows(swimmers);
    // Ann's code comes in a D0 and is not kept, while Bea, known from a leg alone, keeps SO in
    // SCHOOLYR. Ann's leg spells her code "Fr" and her D0 "FR", and she is still one swimmer.
    EXPECT_EQ(two, QStringList({S("Lee| |  "), S("Kim| |SO")}));
    const QStringList merged = rows(entries);
    EXPECT_EQ(merged.size(), 2);
    // Again: the same swimmers, their entries updated and the legs replaced.
    expectComplete(2, 1);
    merge(path, vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(swimmers), two);
    EXPECT_EQ(rows(entries), merged);
    // Two legs, not four: the second merge replaced them.
    EXPECT_EQ(value(S("SELECT COUNT(*) FROM relaynames")).toInt(), 2);
}

TEST_F(MergeTest, SameNamedSwimmersAreToldApartOnlyByTheirBirthDatesAndRegistrations)
{
    const Fields first{{56, S("03042011")}};
    const Fields second{{56, S("05062010")}, {67, S("M")}}; // in event 2, the boys' 100 free
    // Two swimmers of one name, each with a birth date and registration of their own: two athletes.
    expectComplete(4, 0);
    // A D3 comes after the D0 it belongs to, but the registration is part of what tells the two
    // Amelias apart. The reader therefore joins the D3 to the D0's text, as the test of individual
    // records after relays shows, before the swimmer is looked up.
    merge(writeFile({c1(S("Marlins"), S("MAR")), d0(S("Powell, Amelia"), S("   1"), first),
                     d3(S("REGA0000000001"), S("")), d0(S("Powell, Amelia"), S("   2"), second),
                     d3(S("REGB0000000002"), S(""))}),
          vb::Yes);
    verifyPrompts();
    // The left join keeps a swimmer without entries in the result, so a stray athlete added by
    // mistake would show as an extra row.
    const QString athletes = S("SELECT trim(a.REG), group_concat(e.EVENT) FROM athletes a LEFT JOIN entries e ON "
                               "e.ATHLETEID = a.ID GROUP BY a.ID ORDER BY a.ID");
    EXPECT_EQ(rows(athletes), QStringList({S("REGA0000000001|1"), S("REGB0000000002|2")}));

    // The first swimmer with a corrected birth date and the same registration is still the first.
    exec(S("DELETE FROM entries"));
    exec(S("DELETE FROM athletes WHERE trim(REG) = 'REGB0000000002'"));
    expectComplete(1, 0); // found by its first look-up: only the entry counts
    // The date is now 03/05/2011 where the meet has 03/04/2011. The equal registration outweighs
    // the differing day, so the stored swimmer is used and no second one is made.
    merge(writeFile({c1(S("Marlins"), S("MAR")), d0(S("Powell, Amelia"), S("   1"), {{56, S("03052011")}}),
                     d3(S("REGA0000000001"), S(""))}),
          vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(athletes), QStringList({S("REGA0000000001|1")}));
}

TEST_F(MergeTest, RelayLegsFollowTheirPrelimAndFinalsOrders)
{
    const Fields prelim1{{77, S("1")}}, prelim2{{77, S("2")}}, prelim3{{77, S("3")}}, prelim4{{77, S("4")}};
    // Eight F0 records name five different swimmers: Kim, Wu and Ng swim in both rounds, Lee in
    // the finals and Ross in the prelims.
    expectComplete(5, 1);
    // The helper's second argument is the finals order and column 77 the prelim order. The first
    // four records leave the prelim order alone and the last four blank the finals order, so one
    // record makes one leg here.
    merge(writeFile({c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1")),
                     f0(S("Kim, Bea"), S("2")), f0(S("Wu, Fay"), S("3")), f0(S("Ng, Eve"), S("4")),
                     f0(S("Ross, Liv"), S(""), prelim1), f0(S("Kim, Bea"), S(""), prelim2),
                     f0(S("Wu, Fay"), S(""), prelim3), f0(S("Ng, Eve"), S(""), prelim4)}),
          vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT r.\"ROUND\", r.POSITION, trim(a.LAST) FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE "
                     "ORDER BY r.\"ROUND\", r.POSITION")),
              QStringList({S("F|1|Lee"), S("F|2|Kim"), S("F|3|Wu"), S("F|4|Ng"), S("P|1|Ross"), S("P|2|Kim"),
                           S("P|3|Wu"), S("P|4|Ng")}));
}

TEST_F(MergeTest, RelayOnlySwimmersAreFoundAgainByTheirAgeAtEveryMeetType)
{
    // A high-school meet keeps a relay-only swimmer's age in SCHOOLYR beside a blank AGE; the next
    // F0 or D0 of that age finds it there. Swimmers without birth dates, found by name and age.
    const Fields noDob{{66, S("        ")}, {74, S("15")}};
    const QString relays =
        writeFile({c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1"), noDob),
                   e0(S("B"), S("   3")), f0(S("Lee, Ann"), S("1"), noDob)});
    const QString entry = writeFile(
        {c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1"), {{56, S("        ")}, {64, S("15")}})});
    const QString withEntry = writeFile({c1(S("Marlins"), S("MAR")),
                                         d0(S("Lee, Ann"), S("   1"), {{56, S("        ")}, {64, S("15")}}),
                                         e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1"), noDob)});
    // Two girls of one name whose ages, 15 and 17, are the sole difference. Merging this file
    // twice must keep them apart and must not add a third.
    const QString twoAges =
        writeFile({c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1"), noDob),
                   e0(S("B"), S("   3")), f0(S("Lee, Ann"), S("1"), {{66, S("        ")}, {74, S("17")}})});
    struct Case {
        const char* what;
        int meetType;
        QStringList files;    // merged in turn
        QStringList athletes; // AGE|SCHOOLYR of each swimmer
    };
    // Where the age ends up depends on the record that first brings the swimmer. At a high-school
    // meet a leg puts 15 in SCHOOLYR, while a D0 puts it in AGE, padded to four characters. The
    // look-up has to try both places, or the second file of a case would add the swimmer again.
    const Case cases[] = {
        {"high school: on two relays, merged twice", 2, {relays, relays}, {S(" |15")}},
        {"age group: on two relays, merged twice", 1, {relays, relays}, {S("15| ")}},
        {"masters: on two relays, merged twice", 3, {relays, relays}, {S("15| ")}},
        {"high school: a swim and a relay leg", 2, {withEntry, withEntry}, {S("15  |  ")}},
        {"high school: on relays, then a swim", 2, {relays, entry}, {S(" |15")}},
        {"high school: two relay-only swimmers of one name aged 15 and 17",
         2,
         {twoAges, twoAges},
         {S(" |15"), S(" |17")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"athletes", "entries", "relaynames"})
            exec(S("DELETE FROM %1").arg(S(t)));
        // Set before the files are merged, because the meet type decides which column a relay-only
        // swimmer's age goes to.
        meetState().MeetTypeCode = c.meetType;
        for (const QString& path : c.files)
            mergeQuietly(path);
        EXPECT_EQ(rows(S("SELECT AGE, SCHOOLYR FROM athletes WHERE IR = 'I' ORDER BY ID")), c.athletes);
        // Every swimmer swims: no one is left without an entry or a leg.
        EXPECT_EQ(
            value(S("SELECT count(*) FROM athletes a WHERE IR = 'I' AND NOT EXISTS (SELECT 1 FROM entries "
                    "WHERE ATHLETEID = a.ID) AND NOT EXISTS (SELECT 1 FROM relaynames WHERE NAMEE = a.ID)"))
                .toInt(),
            0);
    }
}

TEST_F(MergeTest, SameNamedSwimmersAreToldApartByTheRegistrationTheyCarry)
{
    // Without a D3 the swimmer's own registration stands in: a D0's of columns 40-51, an F0's of
    // columns 93-106, else 51-62.
    const Fields first{{56, S("03042011")}, {40, S("REGA00000001")}};
    const Fields second{{56, S("05062010")}, {40, S("REGB00000002")}, {67, S("M")}}; // event 2, boys
    struct Case {
        const char* what;
        bool stored; // Amelia Powell born 03/05/2011 with REGA00000001 in the meet before the merge
        QStringList file;
        QStringList athletes; // REG|events|leg positions of each swimmer
    };
    const Case cases[] = {
        {"two swimmers with their own registrations",
         false,
         {c1(S("Marlins"), S("MAR")), d0(S("Powell, Amelia"), S("   1"), first),
          d0(S("Powell, Amelia"), S("   2"), second)},
         {S("REGA00000001|1|null"), S("REGB00000002|2|null")}},
        {"the pair on relays only",
         false,
         {c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3")),
          f0(S("Powell, Amelia"), S("1"), {{66, S("03042011")}, {93, S("REGA00000001")}}),
          f0(S("Powell, Amelia"), S("2"), {{66, S("05062010")}, {51, S("REGB00000002")}})},
         {S("REGA00000001|null|1"), S("REGB00000002|null|2")}},
        {"one swimmer with a corrected birth date",
         true,
         {c1(S("Marlins"), S("MAR")), d0(S("Powell, Amelia"), S("   1"), first)},
         {S("REGA00000001|1|null")}},
        {"a D3 wins over columns 40-51",
         false,
         {c1(S("Marlins"), S("MAR")), d0(S("Powell, Amelia"), S("   1"), first),
          d3(S("REGD0000000004"), S(""))},
         {S("REGD0000000004|1|null")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"athletes", "entries", "relaynames"})
            exec(S("DELETE FROM %1").arg(S(t)));
        // The stored birth date is a day later than the file's 03042011 and the registration is
        // the same, so this case passes only if the registration decides.
        if (c.stored)
            exec(S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, BIRTHDATE, REG, CLUB, IR) VALUES "
                   "('Amelia', 'Powell', 'F', '11', '03/05/2011', 'REGA00000001', 1, 'I')"));
        mergeQuietly(writeFile(c.file));
        // A subquery that finds no rows gives null, which is shown as "null". So
        // "REGA00000001|1|null" reads as one swim in event 1 and no relay leg.
        EXPECT_EQ(
            rows(S("SELECT trim(a.REG), (SELECT group_concat(EVENT) FROM entries WHERE ATHLETEID = a.ID), "
                   "(SELECT group_concat(POSITION) FROM relaynames WHERE NAMEE = a.ID) FROM athletes a "
                   "WHERE IR = 'I' ORDER BY ID")),
            c.athletes);
    }
}

TEST_F(MergeTest, RelayOrderCodesGiveTheirLegs)
{
    struct Case {
        const char* what;
        QStringList legs;   // F0 records after the relay's E0
        QStringList stored; // round|position|swimmer
    };
    const Fields alternate{{77, S("A")}};
    // An A marks an alternate and makes no leg for its round: Day is not stored, and Lee, first in
    // the prelims and alternate in the finals, has a prelim leg alone. Where neither order is
    // given, the legs count as finals legs numbered in file order, Lee 1 and Kim 2.
    const Case cases[] = {
        {"four finals legs and a prelim alternate",
         {f0(S("Lee, Ann"), S("1")), f0(S("Kim, Bea"), S("2")), f0(S("Wu, Fay"), S("3")),
          f0(S("Ng, Eve"), S("4")), f0(S("Day, Joy"), S(""), alternate)},
         {S("F|1|Lee"), S("F|2|Kim"), S("F|3|Wu"), S("F|4|Ng")}},
        {"a prelim leg who is the finals alternate",
         {f0(S("Lee, Ann"), S("A"), {{77, S("1")}})},
         {S("P|1|Lee")}},
        {"no order given",
         {f0(S("Lee, Ann"), S("")), f0(S("Kim, Bea"), S(""))},
         {S("F|1|Lee"), S("F|2|Kim")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"athletes", "entries", "relaynames"})
            exec(S("DELETE FROM %1").arg(S(t)));
        mergeQuietly(writeFile(QStringList{c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3"))} + c.legs));
        EXPECT_EQ(rows(S("SELECT r.\"ROUND\", r.POSITION, trim(a.LAST) FROM relaynames r JOIN athletes a ON "
                         "a.ID = r.NAMEE ORDER BY r.\"ROUND\", r.POSITION")),
                  c.stored);
    }
}

TEST_F(MergeTest, ARelayLegGoesToTheSameNamedSwimmerOfItsBirthDate)
{
    addEvent(5, S("MIXED"), 200, S("FREESTYLE RELAY"), S("R"));
    const qint64 first = addAthlete(S("Amelia"), S("Powell"), S("F"), S("11"), S("03/04/2011"));
    // Same name, sex, club and stored age as the first Amelia, so the birth date is what can pick
    // her out. The first one is inserted earlier, which means a look-up that stopped at the first
    // match by name would take the wrong swimmer.
    const qint64 second = addAthlete(S("Amelia"), S("Powell"), S("F"), S("11"), S("05/06/2010"));
    // A boy's F0 of her name and birth date on a mixed relay is someone else: a new swimmer of his own.
    struct Case {
        const char* what;
        const char* sex;
        const char* event;
        const char* legSex;
        const char* leg; // the swimmer's birth date and sex, the leg's position and sex
        int swimmers;
    };
    // On the mixed relay the leg's own sex has to be used, since the event's X says nothing about
    // the swimmer. The same name and date with M must not match the girl, which brings the
    // swimmers from two to three.
    const Case cases[] = {
        {"a mixed relay", "X", "   5", "F", "05/06/2010|F|1|F", 2},
        {"a girls' relay", "F", "   3", "F", "05/06/2010|F|1|F", 2},
        {"a boy of her name and birth date on a mixed relay", "X", "   5", "M", "05/06/2010|M|1|M", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(S("DELETE FROM relaynames"));
        // Removes the boy a case may have added while keeping the two stored girls, so the
        // expected number of swimmers starts from two again.
        exec(S("DELETE FROM athletes WHERE IR = 'I' AND ID NOT IN (?, ?)"), {first, second});
        mergeQuietly(
                     writeFile({c1(S("Marlins"), S("MAR")), e0(S("A"), S(c.event), {{21, S(c.sex)}}),
                                f0(S("Powell, Amelia"), S("1"), {{66, S("05062010")}, {76, S(c.legSex)}})}));
        EXPECT_EQ(rows(S("SELECT a.BIRTHDATE, a.SEX, r.POSITION, r.SEX FROM relaynames r JOIN athletes a ON "
                         "a.ID = r.NAMEE")),
                  QStringList({S(c.leg)}));
        EXPECT_EQ(value(S("SELECT count(*) FROM athletes WHERE IR = 'I'")).toInt(), c.swimmers);
    }
}

TEST_F(MergeTest, TheMendedTimesHeatsAndSplits)
{
    const qint64 ann = addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
    for (int k = 1; k <= 4; ++k)
        exec(S("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\") VALUES (1, ?, ?, 'old', 'F')"),
             {ann, k});
    expectComplete(1, 1);
    // A split's number comes from its slot in the G0, not from a count of the times present. The
    // blank second slot therefore still leaves 45.00 as split 3, and split 4, for which the file
    // has no slot filled, keeps its old value.
    merge(writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1")),
                     g0({S("   14.50"), S("        "), S("   45.00")}),
                     e0(S("A"), S("   3"), {{46, S("00:00.00")}}), f0(S("Lee, Ann"), S("A")), f0(S("Lee, Ann"), S("1"))}),
          vb::Yes);
    verifyPrompts();
    // a blank slot keeps the split stored under its number
    EXPECT_EQ(rows(S("SELECT SPLITNUM, trim(\"TIME\") FROM splits WHERE ATHLETE=? ORDER BY SPLITNUM"), {ann}),
              QStringList({S("1|14.50"), S("2|old"), S("3|45.00"), S("4|old")}));
    // a zero relay seed is no time; the alternate is no leg
    EXPECT_EQ(value(S("SELECT SEEDTIME FROM entries WHERE EVENT=3")).toString(), S("9999.55"));
    EXPECT_EQ(rows(S("SELECT POSITION, NAMEE FROM relaynames")), QStringList({S("1|%1").arg(ann)}));
}

TEST_F(MergeTest, AHeatAndLaneMeetTakesHeatsAndLanesFromTheFile)
{
    meetState().HeatLaneEntry = 1;
    const qint64 ann = addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
    const qint64 bea = addAthlete(S("Bea"), S("Kim"), S("F"), S("11"), S("03/15/2013"));
    const qint64 cyd = addAthlete(S("Cyd"), S("Day"), S("F"), S("11"), S("03/15/2013"));
    // Asked once a merge, for the first new entry without a heat and lane.
    queueMsg(S("Incorrect Meet Setup"), S(mergemsg::TimesIntoHeatLane), vb::Yes);
    queueMsg(S("Merge Complete"),
             S("Merged 4 Swimmers and 0 Relays.\r\r2 entries came without a heat and lane and were put in "
               "heat 1, lane 1."),
             vb::OK);
    // In a heat-and-lane meet the seed column can hold "H   3  4", meaning heat 3, lane 4. That
    // wins over the 7 and 7 in Ann's finals columns. Bea and Cyd have ordinary seed times there,
    // so they are the two entries that the closing message reports as put in heat 1, lane 1.
    merge(writeFile({c1(S("Marlins"), S("MAR")),
                     d0(S("Lee, Ann"), S("   1"), {{89, S("H   3  4")}, {129, S(" 7")}, {131, S(" 7")}}),
                     // diving keeps its own finals heat and lane
                     d0(S("Lee, Ann"), S("   4"), {{67, S("X")}, {68, S("   1")}, {72, S("H")}, {89, S("        ")},
                                                  {116, S("  210.50")}, {129, S(" 2")}, {131, S(" 5")}}),
                     d0(S("Kim, Bea"), S("   1")), d0(S("Day, Cyd"), S("   1"))}),
          vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT SEEDTIME, FINALHEAT, FINALLANE FROM entries WHERE ATHLETEID=? ORDER BY EVENT"), {ann}),
              QStringList({S("9999.55|3|4"), S(".95|2|5")})); // no seed score: NS
    // A diving score stays as it is: 210.50 is points, and must not be read as a time or turned
    // into minutes.
    EXPECT_EQ(value(S("SELECT FINALTIME FROM entries WHERE EVENT=4")).toString(), S("210.50"));
    for (qint64 a : {bea, cyd})
        EXPECT_EQ(rows(S("SELECT SEEDTIME, FINALHEAT, FINALLANE FROM entries WHERE ATHLETEID=?"), {a}),
                  QStringList({S("9999.55|1|1")}));
}

TEST_F(MergeTest, TheMenuCommandIsTheMainComputersAndRemembersTheFolder)
{
    // The window has to be registered before it can be opened by its key below.
    registerMergeWindows();
    const QString path = writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1"))});
    // A level 2 user is turned away before a file is asked for, which is why no answer to the file
    // dialog is queued in this half.
    meetState().NetworkUserLevel = 2;
    expectMsg(S("Not Allowed"), S("Network user without permission to use this feature."), vb::OK);
    WindowRegistry::open(S("mnumerge"), S("Merge Data From This Meet"));
    verifyPrompts();

    meetState().NetworkUserLevel = 1;
    meetState().NoviceUser = -1;
    expectMsg(QString(), S(mergemsg::Novice), vb::OK);
    answerOpenFile(path);
    expectMsg(S("Import?"), S(mergemsg::ImportQuestion), vb::Cancel);
    WindowRegistry::open(S("mnumerge"), S("Merge Data From This Meet"));
    verifyPrompts();
    // The folder is remembered although the import question was answered with Cancel, so it is
    // stored once a file has been chosen. It is kept with a slash at the end.
    EXPECT_EQ(setupValue(SetupMergeFolder), folder + QLatin1Char('/'));
}

// ---- the file's records

TEST(MergeRecords, NamesSplitAsTheFileWritesThem)
{
    struct Case {
        const char* field;
        const char* last;
        const char* first;
        const char* initial;
    } cases[] = {
        {"Smith, John A", "Smith", "John", "A"},   {"Smith, Al", "Smith", "Al", ""},
        {"Smith, Jo A", "Smith", "Jo", "A"},       {"Smith", "Smith", "", ""},
        {"O'Brien, Christopher", "O'Brien", "Christopher", ""},
        {"Vanderbergh-Smithson-Jones, Al", "Vanderbergh-Smithson", "", ""}, // the field holds 28 characters
    };
    // The longest name has 30 characters. Its first 28 end with the blank after the comma, so
    // nothing is left for a first name, and the last name is itself cut to 20 characters,
    // "Vanderbergh-Smithson".
    for (const Case& c : cases) {
        const MergeName n = splitMergeName(S(c.field));
        EXPECT_EQ(n.last, S(c.last)) << c.field;
        EXPECT_EQ(n.first, S(c.first)) << c.field;
        EXPECT_EQ(n.initial, S(c.initial)) << c.field;
    }
}

TEST(MergeRecords, TimesAndEventNumbers)
{
    // The result fills eight columns. Leading zeros become blanks, and bare seconds gain a colon,
    // so "00:26.50" and "   26.50" come out the same and can be compared as text. The flag marks a
    // diving score, which is left without a colon.
    EXPECT_EQ(normaliseMergeTime(S("01:02.34"), false), S(" 1:02.34"));
    EXPECT_EQ(normaliseMergeTime(S("00:26.50"), false), S("  :26.50"));
    EXPECT_EQ(normaliseMergeTime(S("   26.50"), false), S("  :26.50"));
    EXPECT_EQ(normaliseMergeTime(S("NT"), false), S("NT      "));
    EXPECT_EQ(normaliseMergeTime(S("  210.50"), true), S("  210.50"));
    EXPECT_EQ(mergeEventNumber(S(" 12A")), 12);
    EXPECT_EQ(mergeEventLetter(S(" 12A")), S("A"));
    // Not just any letter after the number is a sub event: U is dropped where A is kept.
    EXPECT_EQ(mergeEventLetter(S(" 12U")), QString());
    EXPECT_EQ(mergeGrade(S("so")), S("10"));
    EXPECT_EQ(mergeGrade(S("GR")), S("GR"));
}

TEST(MergeRecords, AnEventWithoutANumberIsFoundByItsDescription)
{
    // Builds a line of the event list in its fixed columns, counted from 0: sex at 0, low age at
    // 9, high age at 12, distance at 15 and stroke at 20. The padding matters because the match
    // has only these positions to go by.
    auto line = [](const char* sex, const char* low, const char* high, const char* dist, const char* stroke) {
        return S(sex).leftJustified(8) + QLatin1Char(' ') + S(low).leftJustified(2) + QLatin1Char(' ') +
               S(high).leftJustified(2) + QLatin1Char(' ') + S(dist).leftJustified(4) + QLatin1Char(' ') +
               S(stroke).leftJustified(20);
    };
    // A line's index is its event number. The blank lines at 0 and 4 stand for numbers without an
    // event, and keep GIRLS at 5 rather than 4.
    const QStringList lines{S(" "),
                            line("BOYS", "11", "12", "100", "FREESTYLE RELAY"),
                            line("WOMEN", "11", "12", "100", "FREESTYLE"),
                            line("MEN", "11", "12", "100", "FREESTYLE"),
                            S(" "),
                            line("GIRLS", "11", "12", "100", "FREESTYLE"),
                            line("MIXED", "0", "10", "50", "BACKSTROKE")};
    struct Case {
        const char* stroke;
        const char* sex;
        const char* low;
        const char* high;
        const char* dist;
        int found;
    } cases[] = {
        {"1", "F", "11", "12", " 100", 2}, {"1", "M", "11", "12", " 100", 3}, {"6", "M", "11", "12", " 100", 1},
        {"2", "X", "UN", "10", "  50", 6}, {"3", "F", "11", "12", " 100", 0}, {"1", "Y", "11", "12", " 100", 0},
    };
    for (const Case& c : cases) {
        const MergeEventMatch m = matchMergeEvent(lines, S(c.stroke), 0, QString(), S(c.low), S(c.high), S(c.dist), S(c.sex));
        EXPECT_EQ(m.number, c.found) << c.stroke << c.sex;
    }
    // Event 12 lies beyond the seven lines of the list, yet the title is complete: when the record
    // gives a number, the title is built from the record's own fields.
    EXPECT_EQ(matchMergeEvent(lines, S("1"), 12, S("A"), S("11"), S("12"), S(" 100"), S("F")).title,
              S("Event # 12A 11 12  100 FREESTYLE"));
}

TEST(MergeRecords, IndividualRecordsAfterRelaysStayWithTheirTeam)
{
    const QByteArray text = (QStringList{S("A0"), c1(S("Marlins"), S("MAR")), c1(S("Sharks"), S("SHK")),
                                         e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1")), d0(S("Lee, Ann"), S("   1")),
                                         d3(S("REG00000000001"), S("Annie")), g0({S("   14.50")}),
                                         c1(S("Dolphins"), S("DOL")), d0(S("Kim, Bea"), S("   1")), S("Z0"),
                                         c1(S("After"), S("AFT")), d0(S("Ray, Cal"), S("   1"))}
                                 .join(S("\r\n")))
                                .toLatin1();
    const MergeFileContents c = readMergeText(text);
    ASSERT_EQ(c.outcome, MergeFileContents::Read);
    // Marlins has no records before the next C1 and makes no block, and what follows the Z0 is not
    // read. That leaves Sharks and Dolphins.
    ASSERT_EQ(c.blocks.size(), 2);
    EXPECT_EQ(c.blocks.at(0).team.name.trimmed(), S("SHARKS"));
    EXPECT_EQ(c.blocks.at(0).relay.size(), 2);
    // Sharks has a D0, a D3 and a G0 but two individual records, because the D3 is folded into the
    // D0. The number kept with the D0 is its line in the file, 6, counted from 1 at the A0.
    ASSERT_EQ(c.blocks.at(0).individual.size(), 2);
    EXPECT_EQ(c.blocks.at(0).individual.at(0).number, 6);
    // The folded D3 starts at column 163 of the D0's text: the registration, a blank and then the
    // preferred name. Code that looks a swimmer up can thus read both from one record.
    EXPECT_EQ(mergeColumns(c.blocks.at(0).individual.at(0).text, 163, 30),
              S("REG00000000001 Annie          "));
    EXPECT_EQ(c.blocks.at(1).team.name.trimmed(), S("DOLPHINS"));
}

} // namespace

#include "exchange/sdifexport.h"
#include "support/scriptedprompts.h"

namespace
{

// The program's own "Export for Merge" file merges back into a meet that lost its entries: every
// swim, result, split, relay and leg returns as it was.
TEST_F(MergeImportTest, TheProgramsOwnMergeExportMergesBackWhole)
{
    expectComplete(6, 1);
    merge(writeFile(swumFile()), vb::Yes);
    verifyPrompts();
    // These queries name swimmers by their names and leave out ids, since the entries get new ids
    // when they are merged back and could not be compared otherwise.
    const QString swims = S("SELECT a.LAST, a.FIRST, e.EVENT, e.SEEDTIME, e.FINALTIME, e.FINALHEAT, e.FINALLANE, "
                            "e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                            "ORDER BY e.EVENT, a.LAST, a.FIRST");
    const QString legs = S("SELECT r.EVENT, r.POSITION, a.LAST FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE "
                           "ORDER BY r.EVENT, r.POSITION");
    const QString splits = S("SELECT s.EVENT, a.LAST, s.SPLITNUM, s.dectime FROM splits s "
                             "JOIN athletes a ON a.ID = s.ATHLETE ORDER BY s.EVENT, a.LAST, s.SPLITNUM");
    const QStringList swimsBefore = rows(swims), legsBefore = rows(legs), splitsBefore = rows(splits);
    // Four swims and the relay. Stopping here on another count keeps the comparisons at the end
    // from passing on empty lists.
    ASSERT_EQ(swimsBefore.size(), 5);

    if (value(S("SELECT COUNT(*) FROM meet")).toInt() == 0)
        exec(S("INSERT INTO meet (ADDRESS, CITY, STATE, ZIP) VALUES ('1 Pool Road', 'Springfield', 'OR', '97477')"));
    const QString file = folder + S("/MERGEev1-4.CVF");
    {
        // The export's questions are answered by a handler that serves this block alone. It is
        // uninstalled before the merge, whose messages are again checked against the fixture's own
        // queue.
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        said.install();
        setupValue(SetupMergeFolder) = folder + QLatin1Char('/');
        said.answerSaveFile(file);
        said.answerTitled(S("Verify"), vb::Yes);
        ASSERT_TRUE(mergeExportAsked(S("1"), S("4"), 0));
        ASSERT_FALSE(said.messages().empty());
        // Four swims and one relay are written even though the range runs to event 4, which has no
        // entries.
        EXPECT_EQ(said.messages().back().text, S("Saved 4 Swimmers and 1 relays."));
        said.uninstall();
    }
    ASSERT_TRUE(QFile::exists(file));

    // The athletes and the team stay, so the merge back has to find them: the next count is 4 for
    // the swims, where the first merge counted 6.
    for (const char* t : {"entries", "relaynames", "splits"})
        exec(S("DELETE FROM %1").arg(S(t)));
    expectComplete(4, 1);
    merge(file, vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(swims), swimsBefore);
    EXPECT_EQ(rows(legs), legsBefore);
    EXPECT_EQ(rows(splits), splitsBefore);
}

} // namespace
