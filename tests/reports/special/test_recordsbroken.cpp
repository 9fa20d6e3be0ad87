/*
 * Sets up records and entries through the fixture, runs RECORDBREAKERS and reads back what it
 * wrote to the generic table. A record that was equalled or bettered gives a heading row with
 * holder, record and record name, and the rows after it are the swims that did so. The tests call
 * the report directly, except the refusal test, which goes through runSpecialReport. Records,
 * entries, options and expected messages have to be in place before the call, because the checks
 * read the table and the printed list it leaves behind.
 */
#include "specialfixture.h"

#include "store/meetstate.h"
#include "store/notallowed.h"

#include <gtest/gtest.h>

// The records broken report: its generic rows, field by field, and its template.

class RecordsBroken : public SpecialTest
{
protected:
    // "LINE2|LINE3|LINE4|LINE6|LINE7" of every row in the order written.
    QStringList rows()
    {
        // Joins LINE2, LINE4, LINE6 and LINE7; LINE3 is checked on its own where it matters. In
        // SQL a NULL operand makes the whole concatenation NULL, so without ifnull one unset
        // column would blank the entire row. Ordering by rowid gives the order of insertion, which
        // is what ties a swim to the heading above it.
        return column(QStringLiteral("SELECT ifnull(LINE2, '') || '|' || ifnull(LINE4, '') || '|' || ifnull(LINE6, '') "
                                     "|| '|' || ifnull(LINE7, '') FROM generic ORDER BY rowid"));
    }
};

TEST_F(RecordsBroken, EqualledAndBetteredRecordsHeadTheirSwimsAndCodesNeverQualify)
{
    // The two timed records overlap on purpose: 28.50 beats both 30.00 and 29.00, so Beth Brook is
    // expected under both headings, while 30.00 only equals the pool record and appears once. The
    // record held as NT gets no heading at all.
    addRecord(1, QStringLiteral("POOL"), QStringLiteral("  :30.00"));
    addRecord(1, QStringLiteral("MEET"), QStringLiteral("  :29.00"));
    addRecord(1, QStringLiteral("NOTIME"), QStringLiteral("NT"));
    addEntry({.athlete = 101, .event = 1, .final = "30.00"});                      // equals the pool record
    addEntry({.athlete = 102, .event = 1, .final = "28.50"});                      // both records
    // This entry and the next three must stay out for reasons other than speed: 27.00 and 29.50
    // would otherwise beat the 30.00 pool record and add rows.
    addEntry({.athlete = 103, .event = 1, .final = "9999.66"});                    // DQ
    addEntry({.athlete = 104, .event = 1, .final = "27.00", .scratched = true});   // scratched
    addEntry({.athlete = 105, .event = 1, .final = "27.00", .bonus = true});       // bonus
    addEntry({.athlete = 108, .event = 1, .final = "29.50", .exhibition = true});  // exhibition: never listed
    SpecialReportOptions o = options(9);
    SpecialReportRun r = run(1, 1);
    RECORDBREAKERS(o, r, {});
    EXPECT_EQ(rows(),
              QStringList({"Rita Holder|  :29.00|MEET|", "Beth Brook|  :28.50||",
                           "Rita Holder|  :30.00|POOL|", "Beth Brook|  :28.50||", "Ann Avery|  :30.00||"}));
    EXPECT_TRUE(value(QStringLiteral("SELECT LINE1 FROM generic ORDER BY rowid")).toString().startsWith(QLatin1String("EV# 1 ")));
    // The value comes from the first row, a heading, so LINE3 is the holder's club here. The
    // addRecord calls above pass neither club nor date, so both are the fixture's defaults. On a
    // swim row LINE3 is the swimmer's team, as the next check shows.
    EXPECT_EQ(value(QStringLiteral("SELECT LINE3 || '|' || LINE5 FROM generic ORDER BY rowid")).toString(),
              QStringLiteral("Old Club|06/15/11"));
    EXPECT_EQ(value(QStringLiteral("SELECT LINE3 FROM generic WHERE LINE2 = 'Beth Brook'")).toString(),
              QStringLiteral("Westside Waves"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].path, home() + QStringLiteral("/zarnbrokenrecords.rpt"));
    EXPECT_EQ(printed[0].destination, 0);
    const QString text = pdfText();
    EXPECT_TRUE(text.contains(QLatin1String("Records Broken"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Beth Brook"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("MEET Record"))) << text.toStdString();
}

TEST_F(RecordsBroken, DivingScoresAtOrAboveTheRecordInDescendingOrder)
{
    // Scores compare the other way round from times: 310.50 and 300.00 meet the 300.00 record and
    // 299.95 misses it by .05. The best score comes first, though it was added second. The heading
    // repeats the record text as stored, while the swims' scores are padded to eight characters.
    addRecord(4, QStringLiteral("POOL"), QStringLiteral("300.00"));
    addEntry({.athlete = 101, .event = 4, .final = "300.00"});
    addEntry({.athlete = 102, .event = 4, .final = "310.50"});
    addEntry({.athlete = 103, .event = 4, .final = "299.95"});
    addEntry({.athlete = 104, .event = 4, .final = ".96"}); // DQ in diving
    SpecialReportOptions o = options(9);
    SpecialReportRun r = run(4, 4);
    RECORDBREAKERS(o, r, {});
    EXPECT_EQ(rows(), QStringList({"Rita Holder|300.00|POOL|", "Beth Brook|  310.50||", "Ann Avery|  300.00||"}));
}

TEST_F(RecordsBroken, PrelimFinalEventsListFinalsThenPrelimsAndRelayLegsByLetterAndStage)
{
    addRecord(3, QStringLiteral("POOL"), QStringLiteral(" 2:00.00"));
    // 118.00 and 119.00 seconds are 1:58.00 and 1:59.00, both under 2:00.00, so this one relay
    // gives two blocks, finals before prelims, each with its own copy of the heading. The other
    // relay's 121.00 and 125.00 are both too slow.
    addEntry({.athlete = 201, .event = 3, .prelim = "119.00", .final = "118.00", .ri = "R"});
    addEntry({.athlete = 203, .event = 3, .prelim = "125.00", .final = "121.00", .ri = "R"});
    // Leg 2 is stored before leg 1 so that the expected names prove sorting by leg and not by
    // insertion. The prelims leg must show only on the P row, and the B relay's leg on neither
    // row.
    addLeg(1, "A", "F", 2, 103);
    addLeg(1, "A", "F", 1, 101);
    addLeg(1, "A", "P", 1, 104);
    addLeg(1, "B", "F", 1, 106);
    SpecialReportOptions o = options(9);
    o.chkrelaynames = true;
    o.ChkLastFirst = true;
    o.chkcapitalize = true;
    SpecialReportRun r = run(3, 3);
    RECORDBREAKERS(o, r, {});
    EXPECT_EQ(rows(), QStringList({"Rita Holder| 2:00.00|POOL|", "A Aqua Bears| 1:58.00||F",
                                   "Rita Holder| 2:00.00|POOL|", "A Aqua Bears| 1:59.00||P"}));
    // Heading rows have an empty LINE7, so this condition keeps just the two relay rows. The dash
    // stands for NULL: an unfilled leg column is left unset, not written as empty text.
    EXPECT_EQ(column(QStringLiteral("SELECT ifnull(LINE11, '-') || '|' || ifnull(LINE12, '-') || '|' || ifnull(LINE13, '-') "
                                    "FROM generic WHERE LINE7 <> '' ORDER BY rowid")),
              QStringList({"AVERY, ANN|COLE, CARA|-", "DUNN, DANA|-|-"}));
}

TEST_F(RecordsBroken, LastNameFirstInCapitalsForSwimmersButNotForTheHolder)
{
    // The stray blanks around the holder's names must be trimmed, as the expected heading has a
    // single space between them. The name options reach the swimmer's row but leave the holder as
    // first name then last name in mixed case.
    addRecord(1, QStringLiteral("POOL"), QStringLiteral("  :30.00"), QStringLiteral("Rita "), QStringLiteral(" Holder"));
    addEntry({.athlete = 106, .event = 1, .final = "29.00"});
    SpecialReportOptions o = options(9);
    o.ChkLastFirst = true;
    o.chkcapitalize = true;
    SpecialReportRun r = run(1, 1);
    RECORDBREAKERS(o, r, {});
    EXPECT_EQ(rows(), QStringList({"Rita Holder|  :30.00|POOL|", "ROE, KIMMY|  :29.00||"}));
}

TEST_F(RecordsBroken, NothingBrokenSaysSoAndPrintsNothing)
{
    addRecord(1, QStringLiteral("POOL"), QStringLiteral("  :20.00"));
    addEntry({.athlete = 101, .event = 1, .final = "30.00"});
    SpecialReportOptions o = options(9);
    SpecialReportRun r = run(1, 4);
    // The expected message is set before the run because the report raises it while running. With
    // 30.00 against a 20.00 record there is nothing to list, so the report stops at the message,
    // with generic empty and no print job.
    expectMsg(QString(), QStringLiteral("No records broken"), vb::OK);
    RECORDBREAKERS(o, r, {});
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM generic")).toInt(), 0);
}

TEST_F(RecordsBroken, ANetworkOperatorIsRefusedAndGenericStaysAsItWas)
{
    // This row shows that the refusal comes before generic is cleared. The 29.00 swim does beat
    // the 30.00 record, so a run that got past the check would have replaced the row and printed.
    exec(QStringLiteral("INSERT INTO generic (LINE1) VALUES ('kept')"));
    addRecord(1, QStringLiteral("POOL"), QStringLiteral("  :30.00"));
    addEntry({.athlete = 101, .event = 1, .final = "29.00"});
    meetState().NetworkUserLevel = 2;
    SpecialReportOptions o = options(9);
    SpecialReportRun r = run(1, 1);
    expectMsg(QString::fromLatin1(NotAllowedTitle), QString::fromLatin1(NotAllowedText), vb::OK);
    // The call still returns true when the operator is refused; the refusal shows only in the
    // message and in the untouched table.
    ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::RECORDBREAKERS), o, r));
    EXPECT_EQ(column(QStringLiteral("SELECT LINE1 FROM generic")), QStringList({"kept"}));
    EXPECT_TRUE(printed.empty());
}

TEST_F(RecordsBroken, ADefinedSequenceMapsItsPositionsThroughTheSequence)
{
    addRecord(2, QStringLiteral("POOL"), QStringLiteral("  :40.00"));
    addRecord(1, QStringLiteral("POOL"), QStringLiteral("  :40.00"));
    addEntry({.athlete = 101, .event = 2, .final = "35.00"});
    addEntry({.athlete = 102, .event = 1, .final = "35.00"});
    // Sequence 7 puts event 2 at position 1. ORDER is an SQL keyword, so the column name has to be
    // quoted.
    exec(QStringLiteral("INSERT INTO allsequences (evnum, \"ORDER\", Sequ) VALUES (2, 1, 7)"));
    SpecialReportOptions o = options(9);
    o.optnumbers = 4;
    SpecialReportRun r = run(1, 1);
    // Positions count from 1, so element 0 is a filler. Both halves use the same array and range:
    // under option 4 position 1 is looked up in sequence 7 and gives event 2, Ann Avery's; under
    // option 5 the stored 1 is itself the event number and gives Beth Brook's.
    r.EventOrder = {0, 1};
    r.SequenceLength = 1;
    r.ActiveSequenceId = 7;
    RECORDBREAKERS(o, r, {});
    EXPECT_EQ(rows(), QStringList({"Rita Holder|  :40.00|POOL|", "Ann Avery|  :35.00||F"}));
    // Publication order holds event numbers: the sequence left chosen is not used.
    o.optnumbers = 5;
    r.EventOrder = {0, 1};
    RECORDBREAKERS(o, r, {});
    // Just the second run's rows are present, so the report empties generic before it fills it
    // again.
    EXPECT_EQ(rows(), QStringList({"Rita Holder|  :40.00|POOL|", "Beth Brook|  :35.00||"}));
}
