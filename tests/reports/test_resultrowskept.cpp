/*
 * Checks how a meet results run passes its hstable rows to the print preview. A preview handler
 * installed by the test stands in for the real preview and reads the rows while the run is still
 * inside printMeetResults, since the kept rows are gone once the preview closes. A read notes
 * whether kept rows were found and then fetches the table through DatabaseRowSource, so a test can
 * tell a memory read from a table read and compare the two. The last test turns to the
 * connection's field checks, after a complete run and after one that stops early.
 */
#include "resultsfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/keptreportrows.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportrows.h"
#include "store/meetstate.h"

// The rows a results run hands to its layout from memory are the rows a read of hstable gives, field
// for field and of the same kinds, in every layout of the run; a change of the table afterwards sets
// them aside.

namespace
{

// A read of hstable as the layout makes it: every field, and the few a template names.
struct Read {
    bool fromMemory = false;
    ReportTable all;
    ReportTable some;
};

Read readRows()
{
    Read r;
    // Asked before the two reads below, so the flag tells what was kept when they began.
    r.fromMemory = keptReportRows(*meetState().ReportDatabase, QStringLiteral("hstable")) != nullptr;
    DatabaseRowSource source(meetState().ReportDatabase);
    QString error;
    EXPECT_TRUE(source.readTable(QStringLiteral("hstable"), r.all, error)) << error.toStdString();
    // The names mix upper and lower case and end with one that is no real field; the read must
    // still succeed, and expectSame then shows whether memory and table treat such names alike.
    EXPECT_TRUE(source.readFields(QStringLiteral("hstable"),
                                  {QStringLiteral("next"), QStringLiteral("NEWPAGE"), QStringLiteral("splits3"),
                                   QStringLiteral("ORDER"), QStringLiteral("EVENT"), QStringLiteral("relay2"),
                                   QStringLiteral("NoSuchField")},
                                  r.some, error))
        << error.toStdString();
    return r;
}

// Compares field names, row count, then each value by position, so a different row order fails
// too. A failed ASSERT leaves only this function; the calling test goes on with its next case.
void expectSame(const ReportTable& kept, const ReportTable& stored, const char* what)
{
    EXPECT_EQ(kept.fields, stored.fields) << what;
    ASSERT_EQ(kept.rows.size(), stored.rows.size()) << what;
    for (qsizetype i = 0; i < kept.rows.size(); ++i) {
        const QVariantList& a = kept.rows[i];
        const QVariantList& b = stored.rows[i];
        ASSERT_EQ(a.size(), b.size()) << what << " row " << i;
        for (qsizetype f = 0; f < a.size(); ++f) {
            // The type is compared apart from the value because QVariant finds numbers of
            // different types equal: an int 1 and a double 1.0 would pass the value check alone.
            EXPECT_EQ(a[f].typeId(), b[f].typeId()) << what << " row " << i << " " << kept.fields[f].toStdString();
            EXPECT_EQ(a[f], b[f]) << what << " row " << i << " " << kept.fields[f].toStdString() << ": "
                                  << a[f].toString().toStdString() << " / " << b[f].toString().toStdString();
        }
    }
}

} // namespace

class KeptResultRowsTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // A timed final with a record, a cut and a message; a relay with legs and splits; a
        // prelim-final event; a timed final of two heats with splits, a DQ and an empty seed.
        threeEvents(QStringLiteral("31.00"));
        addEvent(4, "GIRLS", 100, "FREESTYLE");
        // Odd swimmers go to team 1, even ones to team 2. Places 1 to 3 swam in heat 2 and 4 to 6
        // in heat 1, so Heat3 has 63.00 in heat 2 and Heat4 has 64.00 in heat 1.
        for (int p = 1; p <= 6; ++p) {
            const qint32 a = athlete(QStringLiteral("Heat%1").arg(p), "Swimmer", p % 2 ? 1 : 2);
            result(a, 4, p == 6 ? QStringLiteral("9999.66") : QString::number(60 + p) + ".00", p, p <= 3 ? 2 : 1,
                   p, {{"SEEDTIME", p == 5 ? QString() : QStringLiteral("65.20")}});
            // Only swimmers 1, 3 and 5 get splits, the second equal to the final time: Heat3 has
            // :30.00 and 63.00.
            if (p % 2)
                for (int n = 1; n <= 2; ++n)
                    exec("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 4, 'F', ?, ?)",
                         {a, n, n == 1 ? QStringLiteral(":30.00") : QString::number(60 + p) + ".00"});
        }
    }

    // The run with a layout that reads the rows as the preview does, then reads them again from the table.
    void runAndRead(MeetResultsOptions& o)
    {
        // Cleared first, so if the preview is never reached the test sees empty reads, not those
        // of the case before.
        laidOut = Read();
        stored = Read();
        ReportPreviewHandler old = installReportPreview([this](const QString& p, qint16, qint16) {
            printed = p;
            laidOut = readRows();
            // Without this the second read would be answered from memory again and the comparison
            // would prove nothing.
            forgetReportRows();
            stored = readRows();
        });
        meetResultsOpeningValues(state);
        printMeetResults(o, state, context);
        installReportPreview(old);
    }

    Read laidOut;
    Read stored;
};

TEST_F(KeptResultRowsTest, TheLayoutReadsFromMemoryWhatTheTableHoldsInEveryLayout)
{
    // The range of heat results is 1 to 2 in one case and event 4 alone in the other, whose
    // swimmers are split over two heats.
    const struct {
        const char* what;
        qint16 columns;
        qint16 include;
        int splits;
        bool heats;
        bool oneEvent;
        int first;
        int last;
    } cases[] = {
        {"one column, all times, both splits", 1, 1, 3, false, false, 1, 4},
        {"three columns, cumulative splits", 3, 1, 2, false, false, 1, 4},
        {"two columns, finals only, subtracted splits", 2, 3, 1, false, false, 1, 4},
        {"one event per page", 1, 1, 3, false, true, 1, 4},
        {"results by heat", 1, 1, 3, true, false, 1, 2},
        {"results by heat of two heats", 1, 1, 0, true, true, 4, 4},
    };
    for (const auto& c : cases) {
        MeetResultsOptions o = options(c.first, c.last);
        o.optcolumn = c.columns;
        o.optinclude = c.include;
        o.combosplits = c.splits;
        o.chkheatresults = c.heats;
        o.chkoneevent = c.oneEvent;
        // These extras are on in every case, so the cases differ only in the values listed in the
        // table above.
        o.chkrelaynames = true;
        o.chkrecords = true;
        o.chkCuts = true;
        o.chkmessages = true;
        o.chkages = true;
        o.chkgender = true;
        o.chkSeedTimes = true;
        o.ChkPoints = true;
        o.chkDQ = true;
        runAndRead(o);
        EXPECT_TRUE(laidOut.fromMemory) << c.what;
        EXPECT_FALSE(stored.fromMemory) << c.what;
        // Two empty tables would compare as equal, so the run must have stored something.
        EXPECT_FALSE(stored.all.rows.isEmpty()) << c.what;
        expectSame(laidOut.all, stored.all, c.what);
        expectSame(laidOut.some, stored.some, c.what);
    }
}

// Division 3 holds team 2, whose swimmers in event 4 are Heat2, Heat4 and Heat6; the limit of 2
// leaves two rows. No rows are kept for such a run, so both reads come from the table.
TEST_F(KeptResultRowsTest, ADivisionTrimLeavesTheLayoutToTheTable)
{
    exec("INSERT INTO divisions (NUM, TEAM) VALUES (3, 2)");
    MeetResultsOptions o = options(4, 4);
    o.opttype = resultstype::SingleDivision;
    o.comboDIV = QStringLiteral("3");
    o.combohowmany = 2;
    runAndRead(o);
    EXPECT_FALSE(laidOut.fromMemory);
    EXPECT_EQ(stored.all.rows.size(), 2);
    expectSame(laidOut.all, stored.all, "division");
}

TEST_F(KeptResultRowsTest, AnyChangeOfTheConnectionAfterTheRunSetsTheKeptRowsAside)
{
    MeetResultsOptions o = options(1, 1);
    // Made before the runs, so that in the second case the insert is the only change between the
    // two reads.
    meetState().ReportDatabase->execute(QStringLiteral("CREATE TEMP TABLE notes (x)"));
    const struct {
        const char* what;
        const char* sql;
    } changes[] = {
        {"an update of the table", "UPDATE hstable SET LANE = '9' WHERE SEQUENCE = 2"},
        {"a row of another table", "INSERT INTO notes (x) VALUES (1)"},
        {"a new temporary table", "CREATE TEMP TABLE other (x)"},
    };
    for (const auto& c : changes) {
        Read before;
        Read after;
        // The handler holds references to this pass's locals, so the previous handler must be back
        // before they go out of scope.
        ReportPreviewHandler old = installReportPreview([&](const QString&, qint16, qint16) {
            before = readRows();
            meetState().ReportDatabase->execute(QString::fromLatin1(c.sql));
            after = readRows();
        });
        meetResultsOpeningValues(state);
        printMeetResults(o, state, context);
        installReportPreview(old);
        EXPECT_TRUE(before.fromMemory) << c.what;
        EXPECT_FALSE(after.fromMemory) << c.what;
        ASSERT_EQ(after.all.rows.size(), 3) << c.what;
        const int lane = after.all.fieldIndex(QStringLiteral("LANE"));
        // Only the update case may show 9. The other two expect 2 again, which also shows that
        // each run writes the table afresh.
        EXPECT_EQ(after.all.rows[1].value(lane).toString(), QLatin1String(c.what) == QLatin1String("an update of the table")
                                                                  ? QStringLiteral("9")
                                                                  : QStringLiteral("2"))
            << c.what;
        // Only the third change creates this table, hence IF EXISTS.
        meetState().ReportDatabase->execute(QStringLiteral("DROP TABLE IF EXISTS temp.other"));
    }
    // Once the preview is closed nothing is kept.
    EXPECT_EQ(keptReportRows(*meetState().ReportDatabase, QStringLiteral("hstable")), nullptr);
}

// The run stores its rows without the connection's field checks; every way out puts them back, so
// a wider text written afterwards is refused as before.
TEST_F(KeptResultRowsTest, TheFieldChecksAreBackAfterARunAndAfterAStop)
{
    // Tries a six-character lane and reports whether the connection threw DbError. An accepted
    // insert would leave an extra row in hstable, so the rows are counted before this is called.
    const auto wideLaneRefused = [] {
        try {
            meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (LANE) VALUES ('123456')"));
        } catch (const DbError&) {
            return true;
        }
        return false;
    };
    MeetResultsOptions o = options(1, 4);
    o.combosplits = 3;
    o.chkrelaynames = true;
    run(o);
    EXPECT_EQ(column("NAMEE").size(), 14);
    EXPECT_TRUE(wideLaneRefused());

    // With no heat in event 2 the run stops there, after the three rows of event 1 are stored.
    // This covers the early way out, where the field checks must come back as well.
    exec("UPDATE entries SET FINALHEAT = NULL WHERE EVENT = 2");
    expectMsg("Reminder", "You must seed all events first!", vb::OK);
    run(o);
    EXPECT_EQ(column("NAMEE").size(), 3);
    EXPECT_TRUE(wideLaneRefused());
}
