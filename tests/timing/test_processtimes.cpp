/*
 * Feeds lane strings for one heat to ProcessTimes and checks where the results land: the working
 * rows in hstable6, the pad time and DQ columns of entries, the splits table and the flags on the
 * screen state. The fixture seeds two heats of event 12 with values no successful import here
 * produces, so a test can tell a written row from one left alone. Working rows are reached through
 * the report database, entries and splits through the meet database. The networked fixture puts
 * these in separate files to check that a failure in one leaves the other unchanged.
 */
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "results/resultsstate.h"
#include "store/meetstate.h"
#include "support/foreignlock.h"
#include "support/testmeet.h"
#include "timing/processtimes.h"
#include "timing/ui/timingwindows.h"
#include "reference/eventcuts.h"

#include <gtest/gtest.h>

namespace
{
// Event 12 in finals on the screen: heat 1 (one swimmer) and heat 2 written to the working table
// out of lane order: lane 3 Cat (exhibition), lane 1 Ann, lane 4 a placeholder, lane 2 Bea.
class ProcessTimesTest : public MeetTest
{
protected:
    // The base set-up runs first because it provides the databases used here. The tables are then
    // emptied so that only rows seeded below can satisfy a check.
    void SetUp() override
    {
        MeetTest::SetUp();
        for (const char* table : {"entries", "splits"})
            meetDatabase().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        report().execute(QStringLiteral("DELETE FROM hstable6"));
        const QString entry =
            QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, finalpadtime, FDQ, "
                           "prelimpadtime, PDQ) VALUES (?, ?, 12, '70.00', 'N', '71.00', 'N')");
        // Athlete i gets entry 100 + i, so athlete 1 is entry 101. Finals start at 70.00 and
        // prelims at 71.00, which makes a write to the wrong round's column visible.
        for (int i = 1; i <= 4; ++i)
            meetDatabase().execute(entry, {100 + i, i});
        row(1, 1, QStringLiteral("Dee Carr"), 104, 4, 0, QString());
        row(2, 3, QStringLiteral("Cat Dunn"), 103, 3, -1, QString());
        row(2, 1, QStringLiteral("Ann Lee"), 101, 1, 0, QString());
        // The placeholder has a single blank as its name and no entry behind it: both ids are 0.
        row(2, 4, QStringLiteral(" "), 0, 0, 0, QString());
        row(2, 2, QStringLiteral("Bea Moss"), 102, 2, 0, QString());
        state.EventNumber = 12;
        state.RoundFlag = QStringLiteral("F");
    }

    Database& report() { return *meetState().ReportDatabase; }

    // A seeded row without a time reads "| |Y" through shown. An import turns text3 to N for the
    // whole heat, so that letter tells a rewritten row from an untouched one even when the time
    // stays empty.
    void row(int heat, int lane, const QString& name, int id, int athid, int exhib, const QString& time)
    {
        report().execute(
            QStringLiteral("INSERT INTO hstable6 (HEAT, LANE, NAMEE, ID, ATHID, EXHIB, TIME, DECTIME, "
                           "text3) VALUES (?, ?, ?, ?, ?, ?, ?, ' ', 'Y')"),
            {QString::number(heat), QString::number(lane), name, id, athid, exhib, time});
    }

    // "time|dectime|text3" of a working row.
    QString shown(int heat, int lane)
    {
        // In SQL, joining text with a null gives null, so one null column would turn the whole
        // result into an empty string. An expected "| |N" thus also proves that no column is null.
        return report()
            .scalar(
                QStringLiteral("SELECT TIME || '|' || DECTIME || '|' || text3 FROM hstable6 WHERE HEAT = ? "
                               "AND LANE = ?"),
                {QString::number(heat), QString::number(lane)})
            .toString();
    }
    // The column name is put into the statement text because a column cannot be a bound parameter.
    // Pass only literal names.
    QString entry(int eid, const char* field)
    {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?").arg(QLatin1String(field)), {eid})
            .toString();
    }
    // Gives "number=time/dectime" for each split in number order. A split seeded without a dectime
    // ends in a bare slash, as in "1=  :33.00/".
    QStringList splits(int athlete, const QString& round = QStringLiteral("F"))
    {
        QStringList out;
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT SPLITNUM, TIME, dectime FROM splits WHERE EVENT = 12 AND ATHLETE = ? AND "
                           "ROUND = ? ORDER BY SPLITNUM"),
            {athlete, round});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + "=" + rs.field(1).toString() + "/" + rs.field(2).toString();
        return out;
    }
    // The list is indexed by lane number, so index 0 stays unused and the default upper lane of 12
    // makes 13 entries. Lanes not named stay empty.
    static QStringList lanes(std::initializer_list<std::pair<int, QString>> filled, int upper = 12)
    {
        QStringList l(upper + 1);
        for (const auto& [lane, text] : filled)
            l[lane] = text;
        return l;
    }

    // GoogleTest builds a new fixture object for each test, so flags set by one test do not reach
    // the next.
    ResultsScreenState state;
};
} // namespace

TEST_F(ProcessTimesTest, LaneStringsReachTheHeatsRowsEntriesAndSplits)
{
    // Athlete 1 starts with three final splits while the import brings two. A third one left over
    // would show that old splits were overwritten one by one instead of removed first. Athlete 2's
    // prelim split must survive a finals import.
    meetDatabase().execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME) VALUES "
                                          "(12, 1, 'F', 1, '  :31.00'), (12, 1, 'F', 2, '  :50.00'), "
                                          "(12, 1, 'F', 3, ' 1:10.00'), (12, 2, 'P', 1, '  :33.00')"));
    // Lane 1 is made of eight-character fields: a leading "1", then "  :30.01", then " 1:01.25".
    // The last field is the result, 60 + 1.25 = 61.25, and the two times also become splits 1 and
    // 2. Lane 4 is left out on purpose.
    ProcessTimes(state,
                 lanes({{1, QStringLiteral("1       ") + "  :30.01" + " 1:01.25"},
                        {2, QStringLiteral("   DQ   ")},
                        {3, QStringLiteral("   SCR  ")}}),
                 2);
    EXPECT_TRUE(state.HeatWritten);
    EXPECT_TRUE(state.GridChanged) << "the imported times wait for the save";
    EXPECT_FALSE(state.MissingAthleteFlag);
    EXPECT_FALSE(state.NoPrimaryTimes);

    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25|61.25|N"));
    EXPECT_EQ(shown(2, 2), QStringLiteral("DQ|9999.66|N"));
    EXPECT_EQ(shown(2, 3), QStringLiteral("   SCR  |9999.77|N"));
    EXPECT_EQ(shown(2, 4), QStringLiteral("| |N")) << "a lane without data is blanked";
    EXPECT_EQ(shown(1, 1), QStringLiteral("| |Y")) << "another heat is untouched";

    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("61.25"));
    EXPECT_EQ(entry(101, "FDQ"), QStringLiteral("N"));
    EXPECT_EQ(entry(102, "finalpadtime"), QStringLiteral("9999.66"));
    EXPECT_EQ(entry(102, "FDQ"), QStringLiteral("Y"));
    EXPECT_EQ(entry(102, "prelimpadtime"), QStringLiteral("71.00"));
    // Athlete 4 swims in heat 1, so importing heat 2 must not touch this entry.
    EXPECT_EQ(entry(104, "finalpadtime"), QStringLiteral("70.00"));

    EXPECT_EQ(splits(1), (QStringList{"1=  :30.01/30.01", "2= 1:01.25/61.25"})) << "replaced as a whole";
    EXPECT_EQ(splits(2, QStringLiteral("P")), QStringList{"1=  :33.00/"}) << "another round's splits stay";
    EXPECT_TRUE(splits(2).isEmpty());
}

TEST_F(ProcessTimesTest, PrelimsWriteThePrelimColumns)
{
    state.RoundFlag = QStringLiteral("P");
    // A disqualified swim that still has times: the pad time column gets the swum 64.00 instead of
    // the 9999.66 a bare DQ gives, and only the PDQ flag records the disqualification.
    ProcessTimes(state, lanes({{2, QStringLiteral("   DQ   ") + "  :31.00" + " 1:04.00"}}), 2);
    EXPECT_EQ(entry(102, "prelimpadtime"), QStringLiteral("64.00"));
    EXPECT_EQ(entry(102, "PDQ"), QStringLiteral("Y"));
    EXPECT_EQ(entry(102, "finalpadtime"), QStringLiteral("70.00"));
    EXPECT_EQ(splits(2, QStringLiteral("P")), (QStringList{"1=  :31.00/31.00", "2= 1:04.00/64.00"}));
}

TEST_F(ProcessTimesTest, ATimeForAPlaceholderLaneSetsTheMissingAthleteNote)
{
    ProcessTimes(state, lanes({{4, QStringLiteral(" 1:02.34")}}), 2);
    EXPECT_TRUE(state.MissingAthleteFlag);
    EXPECT_EQ(shown(2, 4), QStringLiteral(" 1:02.34|62.34|N"));

    // The next heat, with nothing missing, clears the note; so does a heat that is not there.
    state.MissingAthleteFlag = true;
    // Heat 9 was never seeded, so the call ends in this message. The flag was raised by hand just
    // before, so finding it down afterwards shows that this call cleared it.
    script().expectMsg(QString(), QStringLiteral("No such heat."), vb::OK);
    ProcessTimes(state, lanes({{1, QStringLiteral("  :30.00")}}), 9);
    EXPECT_FALSE(state.MissingAthleteFlag);
    EXPECT_FALSE(state.HeatWritten);
}

TEST_F(ProcessTimesTest, OverwriteAnsweredNoChangesNothing)
{
    // The code in lane 3 is enough to bring up the question, although the import holds a time for
    // lane 1 only: a DQ counts as an existing time.
    report().execute(QStringLiteral("UPDATE hstable6 SET TIME = '   DQ   ' WHERE HEAT = '2' AND LANE = '3'"));
    meetDatabase().execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME) VALUES "
                                          "(12, 1, 'F', 1, '  :31.00')"));
    const QStringList times = lanes({{1, QStringLiteral("1       ") + "  :30.01" + " 1:01.25"}});

    script().expectMsg(QStringLiteral("Overwrite Times?"),
                       QStringLiteral("Replace existing times in heat 2?"), vb::No);
    ProcessTimes(state, times, 2);
    EXPECT_FALSE(state.HeatWritten);
    EXPECT_FALSE(state.GridChanged);
    EXPECT_EQ(shown(2, 1), QStringLiteral("| |Y"));
    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("70.00"));
    EXPECT_EQ(splits(1), QStringList{"1=  :31.00/"});

    script().expectMsg(QStringLiteral("Overwrite Times?"),
                       QStringLiteral("Replace existing times in heat 2?"), vb::Yes);
    ProcessTimes(state, times, 2);
    EXPECT_TRUE(state.HeatWritten);
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25|61.25|N"));
    // After Yes the heat is replaced as a whole: lane 3 has no data in the import, so its old DQ
    // is blanked too.
    EXPECT_EQ(shown(2, 3), QStringLiteral("| |N"));
}

TEST_F(ProcessTimesTest, AShortLaneListWritesNothing)
{
    // An upper lane of 8 makes nine entries instead of thirteen. Nothing is written although lane
    // 1 holds a time, and NoPrimaryTimes stays down because missing times are not the reason.
    ProcessTimes(state, lanes({{1, QStringLiteral(" 1:01.25")}}, 8), 2);
    EXPECT_FALSE(state.HeatWritten);
    EXPECT_FALSE(state.NoPrimaryTimes);
    EXPECT_EQ(shown(2, 1), QStringLiteral("| |Y"));

    // The list has its full length here but holds only blanks, which is the case NoPrimaryTimes
    // reports.
    ProcessTimes(state, lanes({{1, QStringLiteral("  ")}}), 2);
    EXPECT_TRUE(state.NoPrimaryTimes);
}

TEST_F(ProcessTimesTest, AHeldMeetFileIsReportedAndLeavesTheHeatAsItWas)
{
    // A short wait lets the blocked write give up quickly instead of holding up the test.
    meetDatabase().setBusyTimeout(20);
    ForeignLock lock(meetDatabase().path());
    // Without the lock the import would succeed and the queued message would never appear, so the
    // test stops here if it was not obtained.
    ASSERT_TRUE(lock.held());
    script().expectMsg(
        QString::fromLatin1(NotSavedTitle),
        QStringLiteral("The times of heat 2 was not saved.\r\r") + QString::fromLatin1(LockedReason), vb::OK);
    ProcessTimes(state, lanes({{1, QStringLiteral(" 1:01.25")}}), 2);
    // Released before the checks, which read the tables again.
    lock.release();
    EXPECT_FALSE(state.HeatWritten);
    EXPECT_EQ(shown(2, 1), QStringLiteral("| |Y"));
    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("70.00"));
}

TEST_F(ProcessTimesTest, ImportedTimesGetTheRecordMarksOfTypedTimes)
{
    registerTimingWindows(); // the program answers the record check as it starts
    // With a record of 62.00 and a cut of 65.00, 61.25 beats both, 63.00 beats only the cut and
    // 70.00 beats neither. Lane 3's 59.00 would beat both, but its row is seeded with EXHIB -1.
    state.RecordTimes[1] = QStringLiteral("62.00");
    state.CutList[1] = cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("65.00"));
    // Each row starts with a mark no import gives, so a blank or empty REC afterwards was written
    // by the call and is not a leftover.
    report().execute(QStringLiteral("UPDATE hstable6 SET REC = 'x'"));
    ProcessTimes(state,
                 lanes({{1, QStringLiteral(" 1:01.25")},
                        {2, QStringLiteral(" 1:03.00")},
                        {3, QStringLiteral("  :59.00")},
                        {4, QStringLiteral(" 1:10.00")}}),
                 2);
    const auto rec = [this](int lane) {
        return report()
            .scalar(QStringLiteral("SELECT REC FROM hstable6 WHERE HEAT = '2' AND LANE = ?"),
                    {QString::number(lane)})
            .toString();
    };
    EXPECT_EQ(rec(1), QStringLiteral("*c")) << "under the record and the cut";
    EXPECT_EQ(rec(2), QStringLiteral("c")) << "under the cut only";
    EXPECT_EQ(rec(3), QStringLiteral(" ")) << "an exhibition swim marks nothing";
    EXPECT_EQ(rec(4), QString()) << "slower than both";
}

namespace
{
// A networked operator: the working rows in a local file of their own, not the meet's connection.
class NetworkedProcessTimesTest : public ProcessTimesTest
{
protected:
    // The base fixture seeds the shared database first. The report database is then swapped for a
    // local copy, which brings the table layout with it, and its working rows are cleared and
    // seeded anew for two lanes.
    void SetUp() override
    {
        ProcessTimesTest::SetUp();
        const QString local = home() + QStringLiteral("/local/report.mdb");
        copyTestMeetDatabase(local);
        m_shared = meetState().ReportDatabase;
        meetState().ReportDatabase = Database::open(local);
        // On a shared connection one transaction could cover both sets of tables, and the test
        // would say nothing about two separate files.
        ASSERT_FALSE(meetState().ReportDatabase->sharesConnectionWith(meetDatabase()));
        report().execute(QStringLiteral("DELETE FROM hstable6"));
        row(2, 1, QStringLiteral("Ann Lee"), 101, 1, 0, QString());
        row(2, 2, QStringLiteral("Bea Moss"), 102, 2, 0, QString());
    }
    void TearDown() override
    {
        // The shared database goes back in place before the base tear-down, which then finds the
        // state it set up itself.
        meetState().ReportDatabase = m_shared;
        ProcessTimesTest::TearDown();
    }
    // Keeps the original report database alive while the local one stands in for it.
    std::shared_ptr<Database> m_shared;
};
} // namespace

TEST_F(NetworkedProcessTimesTest, TheHeatIsWrittenAllOrNothingAcrossBothFiles)
{
    const QStringList times =
        lanes({{1, QStringLiteral("1       ") + "  :30.01" + " 1:01.25"}, {2, QStringLiteral(" 1:02.50")}});

    // The local file refuses the working rows: the meet tables keep what they had.
    report().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON hstable6 BEGIN "
                                    "SELECT RAISE(ABORT, 'the local file cannot be written'); END"));
    // The strict script compares the whole message, but the end of this one depends on the
    // trigger's error. A lenient recorder takes its place for one call, so that only the title and
    // the opening words are checked.
    script().uninstall();
    ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
    lenient.install();
    ProcessTimes(state, times, 2);
    lenient.uninstall();
    script().install();
    // Stops the test if the count is wrong, because the next lines index the first message.
    ASSERT_EQ(lenient.messages().size(), 1u);
    EXPECT_EQ(lenient.messages()[0].title, QString::fromLatin1(NotSavedTitle));
    EXPECT_TRUE(lenient.messages()[0].text.startsWith(QStringLiteral("The times of heat 2 was not saved.")));
    EXPECT_FALSE(state.HeatWritten);
    // The trigger blocks only hstable6, so entries and splits could have been written. Finding the
    // seeded 70.00 and no splits shows that the failure in the local file also kept the meet file
    // unchanged.
    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("70.00"));
    EXPECT_EQ(entry(102, "finalpadtime"), QStringLiteral("70.00"));
    EXPECT_TRUE(splits(1).isEmpty());
    EXPECT_EQ(shown(2, 1), QStringLiteral("| |Y"));

    // Writable again: both files take the heat.
    report().execute(QStringLiteral("DROP TRIGGER refuse"));
    // No overwrite question is queued: the failed attempt left no times in the working rows, so
    // the same heat can be imported again directly.
    ProcessTimes(state, times, 2);
    EXPECT_TRUE(state.HeatWritten);
    EXPECT_EQ(shown(2, 1), QStringLiteral(" 1:01.25|61.25|N"));
    EXPECT_EQ(shown(2, 2), QStringLiteral(" 1:02.50|62.50|N"));
    EXPECT_EQ(entry(101, "finalpadtime"), QStringLiteral("61.25"));
    EXPECT_EQ(entry(102, "finalpadtime"), QStringLiteral("62.50"));
    EXPECT_EQ(splits(1), (QStringList{"1=  :30.01/30.01", "2= 1:01.25/61.25"}));
}
