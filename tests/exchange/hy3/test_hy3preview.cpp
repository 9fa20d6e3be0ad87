/*
 * Each test picks its input with useFixture() or useFile(), states the messages it expects, then
 * runs IMPORTHY3BYTIME or ImportHY3HEATLANE on the shared screen. With previewFlag at -1 the
 * import leaves its rows in hstable, which listing() flattens to text for comparison. The last
 * test leaves the flag alone and uses carried() to compare the meet tables before and after.
 * Expectations have to be set before the import call, because the messages come up while it runs.
 */
#include "hy3meet.h"

#include "store/eventlists.h"

#include <gtest/gtest.h>

// The preview listing of an HY3 file in the report scratch table, and a meet's round trip through HY3.

namespace
{

using namespace hy3write;

// Sets just the number and the names; the other D1 fields keep the struct's defaults.
// QLatin1String takes one character per byte, so the names must be Latin-1 text.
D1 person(int number, const char* last, const char* first)
{
    D1 s;
    s.number = number;
    s.last = QLatin1String(last);
    s.first = QLatin1String(first);
    return s;
}

class Hy3Preview : public Hy3Test
{
protected:
    // Gives one text per hstable row, cells joined by "|" in the order of the SELECT, so expected
    // rows depend on that column order: the event title is record5, then record1 to record3, then
    // the relay cells.
    QStringList listing()
    {
        QStringList out;
        // ORDER is an SQL keyword, so the column name needs its quotes. Sorting by it makes the
        // row order itself part of what the tests check.
        for (Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
                 "SELECT Team, Message1, namee, Age, SEX, lane, IR, message2, record5, record1, record2, record3, "
                 "relay1, relay2, relay3, relay4, relay5, relay6, relay7, relay8, cut2, cut3 FROM hstable "
                 "ORDER BY \"ORDER\""));
             !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int k = 0; k < rs.fieldCount(); ++k)
                cells << (rs.field(k).isNull() ? QStringLiteral("~") : rs.field(k).toString());
            // Just the trailing nulls go; inner ones stay as "~" so that later cells keep their
            // places. A cell holding a space is not null and stays, which is why some expected
            // rows end in "| ".
            while (!cells.isEmpty() && cells.back() == QLatin1String("~"))
                cells.removeLast();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Builds the expected title through GetEventName, so the tests hold no event names of their
    // own. The found flag and the line text are ignored, so an unknown event does not fail here.
    static QString title(int event)
    {
        QString text;
        QString line;
        bool found = false;
        GetEventName(static_cast<qint16>(event), true, text, found, line);
        return QStringLiteral("#%1 %2").arg(event).arg(text);
    }
    // Counts cannot be negative, so a sum of 0 proves that all four tables are empty.
    int tableCounts()
    {
        return count(QStringLiteral("teams")) + count(QStringLiteral("athletes")) + count(QStringLiteral("entries")) +
               count(QStringLiteral("relaynames"));
    }
};

TEST_F(Hy3Preview, TheWorkedFileByTime)
{
    useFixture("tsta.hy3");
    screen.previewFlag = -1;
    // The five counts are swimmers, entries, relays, relay names and teams, the same figures that
    // the summary row carries: 3, 3, 1, 2 and 1.
    expectFinished(QStringLiteral("Previewed   "), {3, 3, 1, 2, 1});
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    // Team name and code are each padded to 20 characters, and the padding is part of the
    // comparison.
    const QString team = QStringLiteral("TEST AQUATICS       |TSTA                ");
    // The cells after the title are seed, prelim and final. A missing seed shows as NT, a missing
    // result as a space. The fixture's third swimmer, whose D1 is followed directly by the F1, is
    // counted in the summary but has no row. The relay's third leg, number 999, adds no name.
    EXPECT_EQ(listing(),
              (QStringList{team + QStringLiteral("|SMITH,ANNE| 12|F| |I|12345678901234|") + title(1) +
                               QStringLiteral("|  :32.45| |  :32.10"),
                           team + QStringLiteral("|SMITH,ANNE| 12|F| |I|12345678901234|") + title(5) +
                               QStringLiteral("|NT| | "),
                           team + QStringLiteral("|JONES,ROBERT| 13|M| |I|M9876543210   |") + title(2) +
                               QStringLiteral("| 1:05.23| 1:04.50| "),
                           team + QStringLiteral("|TEST AQUATICS        A|    |F| |R| |") + title(4) +
                               QStringLiteral("| 2:10.00| | 2:08.55|A.SMITH  12 F|K.O'BRIEN  11 F"),
                           QStringLiteral(
                               "ZZZ|~|SUMMARY|~|~|~|~|~|~|~|~|~|Athletes|3|Entries|3|Relays|1|Relay Names|2|"
                               "Teams:   |1")}));
    // The finish message and the summary report counts, yet a preview must write nothing to the
    // meet tables.
    EXPECT_EQ(tableCounts(), 0);
    EXPECT_EQ(previews, QStringList{QStringLiteral("zarnsdif1.rpt")});
    EXPECT_EQ(screen.runCounter, 1);
}

TEST_F(Hy3Preview, TheWorkedFileByHeatAndLane)
{
    meetState().HeatLaneEntry = 1;
    useFixture("tsta.hy3");
    screen.previewFlag = -1;
    expectFinished(QStringLiteral("Previewed   "), {3, 3, 1, 2, 1});
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    const QString team = QStringLiteral("TEST AQUATICS       |TSTA                ");
    // The same entries as by time, but with one heat and lane cell in place of the three times.
    // Event 5 has none, so its row ends at the title once the trailing nulls are dropped. Relay
    // swimmers read "A SMITH" here and "A.SMITH" by time.
    EXPECT_EQ(listing(),
              (QStringList{team + QStringLiteral("|SMITH,ANNE| 12|F| |I|12345678901234|") + title(1) + QStringLiteral("|H 1 L 4"),
                           team + QStringLiteral("|SMITH,ANNE| 12|F| |I|12345678901234|") + title(5),
                           team + QStringLiteral("|JONES,ROBERT| 13|M| |I|M9876543210   |") + title(2) +
                               QStringLiteral("|H 2 L 3"),
                           team + QStringLiteral("|TEST AQUATICS        A|    |F| |R| |") + title(4) +
                               QStringLiteral("|H 1 L 5| | |A SMITH  12 F|K O'BRIEN  11 F"),
                           QStringLiteral("ZZZ|~|SUMMARY|~|~|~|~|~|~|~|~|~|Athletes|3|Entries|3|Relays|1|Relay Names|2|"
                                          "Teams:   |1")}));
    EXPECT_EQ(tableCounts(), 0);
}

TEST_F(Hy3Preview, EventsNotInTheMeetAndSwimmersWithoutEntries)
{
    // Event 6 is a gap and 12 is past the end: each says so once, and the later entries still list.
    const QStringList file{a1(),
                           c1(QStringLiteral("GAP"), QStringLiteral("GAP CLUB")),
                           d1(person(1, "NOENTRY", "NORA")),
                           d1(person(2, "GAPPY", "GINA")),
                           e1(6, QStringLiteral("30.00")),
                           e1(12, QStringLiteral("30.00")),
                           e1(1, QStringLiteral("30.00")),
                           d1(person(3, "LAST", "LUCY"))};
    useFile(bytes(file));
    screen.previewFlag = -1;
    expectMsg(QString(), QStringLiteral("No such event 6."), vb::OK);
    expectMsg(QString(), QStringLiteral("No such event 12."), vb::OK);
    // Three E1 lines follow GINA's D1, but the ones for events 6 and 12 are not counted, which
    // leaves 1 entry.
    expectFinished(QStringLiteral("Previewed   "), {3, 1, 0, 0, 1});
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    const QStringList rows = listing();
    // One row each for NORA, who has no entry, for GINA's event 1 and for LUCY, whose D1 ends the
    // file. The fourth row is not examined; in the fixture tests the last row is the summary.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("GAP CLUB            |GAP                 |NOENTRY,NORA|")));
    EXPECT_TRUE(rows[1].contains(title(1)));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("|LAST,LUCY|")));
}

TEST_F(Hy3Preview, ResultsShowInOneTimeFormAndDisqualifiedSwimsAsTheirCode)
{
    Result prelim = timed(QStringLiteral("117.38"), 1, 3, 2);
    // Carries a real time, 51.35, to show that the status wins: the cell must read DQ and not the
    // time.
    Result dq = timed(QStringLiteral("51.35"), 1, 3, 0);
    dq.status = QStringLiteral("Q");
    Result scratched = timed(QStringLiteral("0.00"), 1, 2, 0);
    scratched.status = QStringLiteral("R");
    // Results belong to the E1 or F1 line before them, so the order matters. H1DQ is not a record
    // type the reader knows, and the F3 after it must still reach relay B.
    const QStringList file{
        a1(), c1(QStringLiteral("TIM"), QStringLiteral("TIME CLUB")), d1(person(1, "FORM", "FAY")),
        e1(1, QStringLiteral("116.04")), result(QStringLiteral("E2P"), prelim),
        result(QStringLiteral("E2F"), dq), e1(5, QStringLiteral("70.00")),
        result(QStringLiteral("E2P"), timed(QStringLiteral("NS"), 0, 0, 0)),
        f1(QStringLiteral("A"), QStringLiteral("F"), 4, QStringLiteral("130.00")),
        result(QStringLiteral("F2F"), scratched),
        // A relay's results, split and reason lines, then its swimmers.
        f1(QStringLiteral("B"), QStringLiteral("F"), 4, QStringLiteral("130.00")),
        result(QStringLiteral("F2P"), timed(QStringLiteral("129.10"), 2, 4, 3)),
        result(QStringLiteral("F2F"), timed(QStringLiteral("128.55"), 1, 4, 1)), g(),
        QStringLiteral("H1DQ  CHANGE OF ORDER"), f3({{QStringLiteral("F"), 1, QStringLiteral("F"), 1}})};
    useFile(bytes(file));
    screen.previewFlag = -1;
    expectFinished(QStringLiteral("Previewed   "), {1, 2, 2, 1, 1});
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    const QStringList rows = listing();
    // Two entries, two relays and the summary.
    ASSERT_EQ(rows.size(), 5);
    // The prelim as SecondsToTime gives it, as the seed and final are; a text without "." stays SCR.
    EXPECT_TRUE(rows[0].endsWith(title(1) + QStringLiteral("| 1:56.04| 1:57.38|DQ"))) << rows[0].toStdString();
    // 70.00 seconds becomes 1:10.00. There is no E2F line for this entry, so its final cell is a
    // space.
    EXPECT_TRUE(rows[1].endsWith(title(5) + QStringLiteral("| 1:10.00|SCR| "))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].endsWith(title(4) + QStringLiteral("| 2:10.00| |SCR"))) << rows[2].toStdString();
    // A relay's prelim and final as its seed, its swimmer read past the reason line.
    EXPECT_TRUE(rows[3].contains(title(4) + QStringLiteral("| 2:10.00| 2:09.10| 2:08.55|F.FORM")))
        << rows[3].toStdString();
}

// A meet with teams, swimmers, entries with seeds and results, and relays with legs.
void fillSourceMeet(Database& db)
{
    // Athlete 4 stands for the relay team: IR is 'R', First holds the letter and Last the team
    // name. Its entry 5 is the RelayID of the legs, whose namee column holds athlete ids. The legs
    // sit at positions 1 and 3, so the round trip also has to keep a gap.
    db.executeScript(QStringLiteral(
        "INSERT INTO teams (TEAMID, namee, INITIALS) VALUES (1, 'NORTH SHORE', 'NS'), (2, 'EAGLES', 'EAG');"
        "INSERT INTO athletes (ID, First, Last, MI, SEX, Age, schoolyr, Reg, Club, IR, nickname, DOB) VALUES "
        "(1, 'JANE', 'DOE', 'A', 'F', '12', '7', 'REG0000000001', 1, 'I', 'JJ', '2012-04-15 00:00:00'),"
        "(2, 'MARY', 'MAJOR', '', 'F', '11', '6', 'REG0000000002', 1, 'I', '', '2013-01-02 00:00:00'),"
        "(3, 'TOM', 'THUMB', '', 'M', '13', '8', 'REG0000000003', 2, 'I', '', NULL),"
        "(4, 'A', 'NORTH SHORE', '', 'F', '    ', ' ', ' ', 1, 'R', '', NULL);"
        "INSERT INTO entries (EID, AthleteID, event, seedtime, prelimtime, PrelimHeat, PrelimLane, PrelimPlace, "
        "finaltime, FinalHeat, FinalLane, FinalPlace, ri) VALUES "
        "(1, 1, 1, '32.45', ' ', 0, 0, 0, '31.90', 2, 3, 1, 'I'),"
        "(2, 1, 5, '9999.55', '70.10', 1, 4, 2, '69.80', 1, 4, 1, 'I'),"
        "(3, 2, 1, '35.00', ' ', 0, 0, 0, ' ', 0, 0, 0, 'I'),"
        "(4, 3, 2, '29.99', ' ', 0, 0, 0, '29.50', 1, 5, 1, 'I'),"
        "(5, 4, 4, '130.00', ' ', 0, 0, 0, '128.55', 1, 5, 3, 'R');"
        "INSERT INTO relaynames (RelayID, Team, Letter, SEX, Age, namee, position, event, ROUND) VALUES "
        "(5, 1, 'A', 'F', '12', 1, 1, 4, 'F'), (5, 1, 'A', 'F', '11', 2, 3, 4, 'F');"));
}

// What an HY3 file carries of the meet, names for ids.
QStringList carried(Database& db)
{
    QStringList out;
    // Unlike listing(), this puts no mark on null cells.
    auto add = [&](const QString& sql) {
        for (Recordset rs = db.openRecordset(sql); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int k = 0; k < rs.fieldCount(); ++k)
                cells << rs.field(k).toString();
            out << cells.join(QLatin1Char('|'));
        }
    };
    add(QStringLiteral("SELECT trim(namee), trim(INITIALS) FROM teams ORDER BY namee"));
    // Relay rows are filtered out by IR here but still appear among the entries below. DOB is left
    // out of the comparison.
    add(QStringLiteral("SELECT trim(a.First), trim(a.Last), trim(a.MI), a.SEX, trim(a.Age), trim(a.schoolyr), trim(a.Reg), "
                       "trim(a.nickname), trim(t.namee) FROM athletes a JOIN teams t ON t.TEAMID = a.Club "
                       "WHERE a.IR = 'I' ORDER BY a.Last"));
    // Times are compared as numbers to two decimals, so a different padding or spelling of the
    // same time does not count as a change.
    add(QStringLiteral("SELECT trim(a.Last), e.event, printf('%.2f', val(e.seedtime)), printf('%.2f', val(e.prelimtime)), "
                       "e.PrelimHeat, e.PrelimLane, e.PrelimPlace, printf('%.2f', val(e.finaltime)), e.FinalHeat, "
                       "e.FinalLane, e.FinalPlace, e.ri FROM entries e JOIN athletes a ON a.ID = e.AthleteID "
                       "ORDER BY a.Last, e.event"));
    // An inner join: a leg whose swimmer id matches no athlete would drop out and make the lists
    // differ.
    add(QStringLiteral("SELECT r.event, r.Letter, trim(a.Last), r.position, r.ROUND, trim(r.SEX), trim(r.Age) FROM relaynames r "
                       "JOIN athletes a ON a.ID = r.namee ORDER BY r.position"));
    return out;
}

TEST_F(Hy3Preview, AMeetThroughHy3ComesBackWhole)
{
    Database& db = meetDatabase();
    fillSourceMeet(db);
    // Both this snapshot and the HY3 lines are taken from the filled tables, so they must come
    // before the DELETE.
    const QStringList source = carried(db);
    useFile(bytes(meetLines(db)));
    db.executeScript(QStringLiteral("DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    // The athletes table held four rows and entries five, but the relay's own row and entry are
    // counted as the 1 relay, which leaves 3 and 4.
    expectFinished(QStringLiteral("Imported   "), {3, 4, 1, 2, 2});
    expectReminder(false);
    ASSERT_TRUE(IMPORTHY3BYTIME(screen));
    EXPECT_EQ(carried(db), source);
    // By heat and lane the birth dates come back too.
    db.executeScript(QStringLiteral("DELETE FROM teams; DELETE FROM athletes; DELETE FROM entries; DELETE FROM relaynames"));
    meetState().HeatLaneEntry = 1;
    expectFinished(QStringLiteral("Imported   "), {3, 4, 1, 2, 2});
    ASSERT_TRUE(ImportHY3HEATLANE(screen));
    // THUMB had no birth date in the source and must come back as null, not as some default date.
    // After this second import just the dates are checked, not carried().
    EXPECT_EQ(rows(QStringLiteral("SELECT trim(Last), DOB FROM athletes WHERE IR = 'I' ORDER BY Last")),
              (QStringList{QStringLiteral("DOE|2012-04-15T00:00:00.000"), QStringLiteral("MAJOR|2013-01-02T00:00:00.000"),
                           QStringLiteral("THUMB|<null>")}));
}

} // namespace
