/*
 * Checks the lane sheets, relay name sheets, entry totals, the sheet by swimmer, the meet time
 * line and the warm-up totals. Pure text and clock helpers are tested directly. The documents go
 * through run(), which first lets Sequence() work out the events in the shared state and then
 * calls the document with the choices and a context. A document leaves its rows in the report
 * database, where the tests read them, and its template name arrives in printed through the
 * preview handler. Neither printed nor the choices are cleared between runs, so a test clears or
 * replaces what it needs fresh.
 */
#include "builderfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "sheets/othersheets.h"
#include "store/meetstate.h"
#include "store/eventlists.h"
#include "store/setupelements.h"

#include <QMap>

#include <tuple>

#include <gtest/gtest.h>

// The other sheets of the heat sheet screen on the builder's small meet (six lanes, Aqua Club and
// Bears Swim, a timed final, a prelims-and-finals event, a free relay, a diving event), with what
// each test adds.

namespace
{

// Adds to the builder's fixture what these documents need: a preview handler that collects
// template names in a list, prepared choices, event sequences, and a settable answer to the
// question the context asks. Subclasses must call this SetUp() before adding their own events.
class OtherSheetsTest : public BuilderTest
{
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        // Keeps the handler it replaces. The new one holds this, so TearDown() has to put the old
        // one back before the fixture ends.
        old = installReportPreview([this](const QString& p, qint16, qint16) { printed << p; });
    }
    void TearDown() override
    {
        installReportPreview(old);
        BuilderTest::TearDown();
    }

    // Starts from the fixture's options and sets the kind of document, the event range and the
    // seed times. Everything else keeps its default until the test changes it.
    SheetChoices choices(qint16 opt, int first, int last) const
    {
        SheetChoices c;
        c.options = options();
        c.options.opt = opt;
        c.options.txtstartnum = QString::number(first);
        c.options.txtendnum = QString::number(last);
        c.options.chkseedtimes = true;
        return c;
    }
    // Runs the print command's range step, then the document.
    void run(void (*doc)(const SheetChoices&, SheetContext&), const SheetChoices& c)
    {
        // Relay teams are the athletes of one letter.
        exec(QStringLiteral("UPDATE athletes SET IR = CASE WHEN length(trim(FIRST)) = 1 THEN 'R' ELSE 'I' END"));
        // Sets up the event range in state. A failed ASSERT in this helper only leaves the helper,
        // so the document does not run but the calling test goes on to its checks.
        Sequence(c.options, state);
        ASSERT_FALSE(state.StopBuild);
        // The callback reads formatAnswer when the document asks, so a test can change the answer
        // before any run.
        SheetContext context{state, {}, {}, [this] { return formatAnswer; }};
        doc(c, context);
    }
    // A session with its event rounds (event, round, break minutes).
    void session(int sid, const QString& name, const QString& start, const QVector<std::tuple<int, QString, int>>& rounds,
                 int between = 30, int betweenEvents = 120, int extraback = 0)
    {
        // Day 1, a morning start and the 7:15 warm-up are the same for each session made here.
        // BETWEEN and ORDER are SQL keywords, which is why the column names stand in quotes.
        exec(QStringLiteral("INSERT INTO sequences (SID, NAMEE, DAY, START, AmPm, \"BETWEEN\", BETWEENevents, ExtraBack, "
                            "WarmUpTime, WarmUpAP) VALUES (?, ?, 1, ?, 'A', ?, ?, ?, '0715', 'A')"),
             {sid, name, start, between, betweenEvents, extraback});
        int order = 0;
        // The position is counted from 1 in the order the rounds are listed, and that is the order
        // in which the sequence runs.
        for (const auto& [event, pf, brk] : rounds)
            exec(QStringLiteral("INSERT INTO allsequences (evnum, PF, FMT, BREAK, \"ORDER\", Sequ) VALUES (?, ?, 'H', ?, ?, ?)"),
                 {event, pf, brk, ++order, sid});
    }
    // Builds a sequence item as the choice list holds it: the name padded to 40 characters, then
    // the id padded to 5. Morning with id 1 becomes "Morning", 33 blanks, "1" and 4 blanks.
    static QString item(const QString& name, int id) { return name.leftJustified(40) + QString::number(id).leftJustified(5); }
    QString generic(const char* field)
    {
        // The field name goes straight into the SQL text, so it must be a real column of the
        // table.
        return meetState().ReportDatabase->scalar(QStringLiteral("SELECT %1 FROM generic").arg(QLatin1String(field))).toString();
    }
    // Gives everyone age 10, inside the 9-10 events. The first name should have more than one
    // letter, since run() turns athletes with a single letter into relay teams.
    qint32 swimmer(const QString& first, const QString& last, qint32 team, const QString& sex = QStringLiteral("F"))
    {
        return athlete(first, last, team, QStringLiteral("10"), sex);
    }

    QStringList printed;
    ReportPreviewHandler old;
    bool formatAnswer = true;
};

// ---------------------------------------------------------------- lane sheets

TEST(LaneSheetTexts, NamesTimesAndRelaySwimmers)
{
    // A name of up to 17 characters stays whole: Elizabeth Hartman is 9 + 1 + 7 = 17, and one
    // letter more turns the first name into an initial. The preferred name is put in before
    // measuring, so Liz Hartmann fits. A nickname of blanks counts as none.
    struct Case {
        const char *first, *last, *nick;
        bool preferred, capital;
        const char* name;
    } cases[] = {
        {"Christopher", "Montgomery", "", false, false, "C. Montgomery"},
        {"Ann", "Lee", "", false, false, "Ann Lee"},
        {"Elizabeth", "Hartman", "", false, false, "Elizabeth Hartman"}, // 17 characters stay whole
        {"Elizabeth", "Hartmann", "Liz", true, false, "Liz Hartmann"},
        {"Elizabeth", "Hartmann", "Liz", false, true, "E. HARTMANN"},
        {"Ann", "Lee", "  ", true, true, "ANN LEE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(laneSheetName(QString::fromLatin1(c.first), QString::fromLatin1(c.last), QString::fromLatin1(c.nick),
                                c.preferred, c.capital),
                  QString::fromLatin1(c.name));
    // Each text is 8 characters wide and set to the right, so 65.30 gives one blank and 1:05.30.
    // The no-time code becomes NT; a null, and a time as short as 8.50, leave the field blank.
    const QList<std::pair<QVariant, QString>> times = {
        {QStringLiteral("65.30"), QStringLiteral(" 1:05.30")},
        {QStringLiteral("35.20"), QStringLiteral("   35.20")},
        {QStringLiteral("9999.55"), QStringLiteral("      NT")},
        {QVariant(), QStringLiteral("        ")},
        {QStringLiteral("8.50"), QStringLiteral("        ")},
    };
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(laneSheetTime(seconds), text) << seconds.toString().toStdString();
    EXPECT_EQ(laneSheetRelay(QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QStringLiteral("f"),
                             QStringLiteral("10"), false),
              QStringLiteral("LEE,ANN         F 10"));
    // The name part is cut or filled to 15 characters, then come a blank, the sex and the age.
    // This last name and its comma use all 15, so nothing of the preferred name Bel is left.
    EXPECT_EQ(laneSheetRelay(QStringLiteral("Annabelle"), QStringLiteral("Leeworthington"), QStringLiteral("Bel"),
                             QStringLiteral("F"), QStringLiteral("10"), true),
              QStringLiteral("LEEWORTHINGTON, F 10"));
}

// Adds event 10 with one lane that has gaps and one that is full, so that tests can tell the heats
// of a lane from the heats of the whole event.
class LaneSheetTest : public OtherSheetsTest
{
protected:
    void SetUp() override
    {
        OtherSheetsTest::SetUp();
        addEvent(10, "GIRLS", "9-10", 50, "FREESTYLE", "1");
        // Lane 3: heats 2 and 5; lane 4 fills heats 1 to 6.
        entry(swimmer("Christopher", "Montgomery", 1), 10, "65.30", 2, 3);
        // This seed is the no-time code, so Ann has a heat and lane but no real time.
        entry(swimmer("Ann", "Lee", 2), 10, "9999.55", 5, 3);
        for (int h = 1; h <= 6; ++h)
            entry(swimmer(QStringLiteral("Kim%1").arg(h), QStringLiteral("Fast"), 1), 10, "40.00", h, 4);
    }
    // Prepares the choices as the screen would. With ALL Lanes at the front of the list, lane n
    // stands at index n, and which must be one of these texts. Empty lanes are on, so tests that
    // want only swimmers turn them off.
    SheetChoices lane(const QString& which, int first = 10, int last = 10)
    {
        SheetChoices c = choices(sheetdoc::LaneSheets, first, last);
        c.laneItems = {QStringLiteral("ALL Lanes"), QStringLiteral("Lane 1 "), QStringLiteral("Lane 2 "),
                       QStringLiteral("Lane 3 "), QStringLiteral("Lane 4 "), QStringLiteral("Lane 5 "),
                       QStringLiteral("Lane 6 ")};
        c.combowhichlanes = which;
        c.options.chkemptylanes = true;
        return c;
    }
};

TEST_F(LaneSheetTest, ALaneListsItsHeatsWithGapAndBlankRowsByTheHeatFilter)
{
    // The first filter takes every heat and the other, 3, the odd ones, so heat 6 falls out. With
    // empty lanes off, only the two swimmers of lane 3 remain.
    struct Case {
        qint16 heats;
        bool empty;
        QStringList rows; // HEAT|SEQUENCE|NAMEE|NEWPAGE|LANE
    } cases[] = {
        {1, true,
         {"1|1| ||3", "2|2|C. Montgomery|N|3", "3|3| ||3", "4|4| ||3", "5|5|Ann Lee|N|3", "6|6| |N|3"}},
        {3, true, {"1|1| ||3", "3|3| ||3", "5|5|Ann Lee|N|3"}},
        {1, false, {"2|2|C. Montgomery|N|3", "5|5|Ann Lee|N|3"}},
    };
    // All lanes: lane 4 holds six heats, so lane 3 (its pass is the third) runs to heat 6.
    for (const Case& k : cases) {
        SheetChoices c = lane(QStringLiteral("ALL Lanes"));
        c.OptHeats = k.heats;
        c.options.chkemptylanes = k.empty;
        printed.clear();
        run(&PRINTLANESHEETS, c);
        QStringList laneThree;
        // ORDER is asked for last because it counts the lane passes. Rows ending in |3 belong to
        // the third pass, and chopped(2) removes that ending before the comparison.
        for (const QString& l : lines({"HEAT", "SEQUENCE", "NAMEE", "NEWPAGE", "LANE", "ORDER"}))
            if (l.endsWith(QLatin1String("|3")))
                laneThree << l.chopped(2);
        EXPECT_EQ(laneThree, k.rows) << k.heats;
        EXPECT_EQ(printed, QStringList{QStringLiteral("zarnlanesheets")});
    }
    // One lane chosen: the heats are that lane's own.
    SheetChoices one = lane(QStringLiteral("Lane 3 "));
    run(&PRINTLANESHEETS, one);
    // No row for heat 6: a single lane stops at its own last heat, which is 5.
    EXPECT_EQ(column(QStringLiteral("HEAT")), (QStringList{"1", "2", "3", "4", "5"}));
    // Row 1 is heat 2, with 65.30 written as 1:05.30. ORDER is 1 here, as this is the first pass
    // when one lane is chosen.
    EXPECT_EQ(lines({"TIME", "TEAM", "EVENT", "EVNUM", "ORDER"}).value(1),
              QStringLiteral(" 1:05.30|AQA|GIRLS 9-10 50Y FREE|10|1"));
}

TEST_F(LaneSheetTest, AllLanesRunLaneByLaneAndTheAgeColumnFollowsItsChoices)
{
    SheetChoices c = lane(QStringLiteral("ALL Lanes"));
    c.options.chkemptylanes = false;
    c.options.chkages = true;
    c.options.chkgender = true;
    c.options.chkcapital = true;
    run(&PRINTLANESHEETS, c);
    // Lanes without swimmers leave no rows when empty lanes are off. With ages and gender both on,
    // the age column joins them as 10F.
    EXPECT_EQ(lines({"LANE", "HEAT", "NAMEE", "AGE", "ORDER"}),
              (QStringList{"3|2|C. MONTGOMERY|10F|3", "3|5|ANN LEE|10F|3", "4|1|KIM1 FAST|10F|4", "4|2|KIM2 FAST|10F|4",
                           "4|3|KIM3 FAST|10F|4", "4|4|KIM4 FAST|10F|4", "4|5|KIM5 FAST|10F|4", "4|6|KIM6 FAST|10F|4"}));
    // In this meet type the age column shows the school year. Gender is switched off below, so SO
    // stands alone.
    meetState().MeetTypeCode = 2;
    exec(QStringLiteral("UPDATE athletes SET schoolyr = 'SO'"));
    c.options.chkgender = false;
    c.combowhichlanes = QStringLiteral("Lane 3 ");
    run(&PRINTLANESHEETS, c);
    EXPECT_EQ(column(QStringLiteral("AGE")), (QStringList{"SO", "SO"}));
}

TEST_F(LaneSheetTest, EventsPerPageAndNewPageEachEventMarkTheirRows)
{
    // Four more events with one swimmer each in lane 3, so that the page breaks can be counted by
    // event.
    for (int n = 11; n <= 14; ++n) {
        addEvent(static_cast<qint16>(n), "GIRLS", "9-10", 50, "FREESTYLE", "1");
        entry(swimmer(QStringLiteral("Sue%1").arg(n), QStringLiteral("Ray"), 1), static_cast<qint16>(n), "33.00", 1, 3);
    }
    SheetChoices c = lane(QStringLiteral("Lane 3 "), 10, 14);
    c.options.chkemptylanes = false;
    c.TxtNumPerPage = QStringLiteral("3");
    run(&PRINTLANESHEETS, c);
    // Three events to a page: 10, 11 and 12 fill the first, and the break is on the row of 12.
    // Event 10 has two rows but counts once. Events 13 and 14 are only two, so no second break
    // comes.
    EXPECT_EQ(lines({"EVNUM", "NEWPAGE"}), (QStringList{"10|N", "10|N", "11|N", "12|Y", "13|N", "14|N"}));
    c.TxtNumPerPage.clear();
    c.options.ChkNewPage = true;
    run(&PRINTLANESHEETS, c);
    // With a new page for each event, all six rows carry the mark, including both rows of event
    // 10.
    EXPECT_EQ(column(QStringLiteral("NEWPAGE")), QStringList(6, QStringLiteral("Y")));
}

TEST_F(LaneSheetTest, TwoEventsPerPageFillEachHalfAndCloseTheLastPage)
{
    addEvent(11, "GIRLS", "9-10", 50, "FREESTYLE", "1");
    for (int h = 1; h <= 7; ++h)
        entry(swimmer(QStringLiteral("Max%1").arg(h), QStringLiteral("Low"), 1), 11, "33.00", h, 3);
    addEvent(12, "GIRLS", "9-10", 50, "FREESTYLE", "1");
    entry(swimmer(QStringLiteral("Zoe"), QStringLiteral("Bay"), 2), 12, "33.00", 1, 3);
    SheetChoices c = lane(QStringLiteral("Lane 3 "), 11, 12);
    c.options.chkemptylanes = false;
    // With relay names on, half a page holds 12 rows, the size that the counts below rest on.
    c.options.chkrelaynames = true;
    c.ChkTwoPerPage = true;
    run(&PRINTLANESHEETS, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnlanesheets2PER")});
    const QStringList heats = column(QStringLiteral("HEAT"));
    const QStringList pages = column(QStringLiteral("NEWPAGE"));
    // Event 11: 7 swimmers and 5 fillers; event 12 (a second half): 1 swimmer, 11 fillers, the break.
    ASSERT_EQ(heats.size(), 24);
    // 999 in HEAT marks a filler. Indexes 0 to 6 are the swimmers of event 11, 7 to 11 its
    // fillers, and 12 is Zoe.
    EXPECT_EQ(heats.mid(7, 5), QStringList(5, QStringLiteral("999")));
    EXPECT_EQ(heats.mid(13), QStringList(11, QStringLiteral("999")));
    EXPECT_EQ(pages.count(QStringLiteral("Y")), 1);
    EXPECT_EQ(pages.last(), QStringLiteral("Y"));

    // A range that ends on a first half: 11 fillers, then a whole empty half with the break.
    c = lane(QStringLiteral("Lane 3 "), 12, 12);
    c.options.chkemptylanes = false;
    c.ChkTwoPerPage = true;
    // Together with relay names off, as lane() leaves them, this spacing makes half a page 20
    // rows.
    c.OptSpacing = 1;
    run(&PRINTLANESHEETS, c);
    EXPECT_EQ(printed.last(), QStringLiteral("zarnlanesheets2PERss"));
    // One swimmer and 19 fillers close the first half, and 20 fillers make up the second, 40 rows
    // in all. The break sits on the very last row, so the page is full before it ends.
    EXPECT_EQ(column(QStringLiteral("HEAT")).size(), 1 + 19 + 20);
    EXPECT_EQ(column(QStringLiteral("NEWPAGE")).last(), QStringLiteral("Y"));
}

TEST_F(LaneSheetTest, ASequenceTakesEachRowsRoundAndTheFinalsShowPrelimTimes)
{
    // The same event stands twice in the sequence, once for each round, so the round has to come
    // from the sequence row and not from the event.
    session(1, QStringLiteral("Morning"), QStringLiteral("0930"), {{2, QStringLiteral("P"), 0}, {2, QStringLiteral("F"), 0}});
    SheetChoices c = lane(QStringLiteral("Lane 3 "), 1, 1);
    // The range asks for event 1, but the sequence chosen below decides, and only event 2 is
    // listed.
    c.options.chkemptylanes = false;
    c.options.optnumbers = 4;
    c.options.ComboSequences = item(QStringLiteral("Morning"), 1);
    run(&PRINTLANESHEETS, c);
    // Prelims: Ann heat 1, Bea heat 2 with their seed times; finals: Ann with her prelim time.
    EXPECT_EQ(lines({"HEAT", "NAMEE", "TIME", "ORDER"}),
              (QStringList{"1|Ann Lee|   35.00|1", "2|Bea Kim|   35.10|1", "1|Ann Lee|   34.00|2"}));
}

TEST_F(LaneSheetTest, ARelayListsTheLegsOfItsOwnRoundOnly)
{
    const qint32 relay = value(QStringLiteral("SELECT EID FROM entries WHERE EVENT = 3")).toInt();
    // Adds a full set of prelim legs to the relay, all swum by Fay, beside the legs it already
    // has. Any Fay on the sheet would show that the rounds were mixed.
    for (int p = 1; p <= 4; ++p)
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) "
                            "SELECT ?, ID, ?, 3, 'P' FROM athletes WHERE FIRST = 'Fay'"),
             {relay, p});
    SheetChoices c = lane(QStringLiteral("Lane 3 "), 3, 3);
    c.options.chkemptylanes = false;
    c.options.chkrelaynames = true;
    run(&PRINTLANESHEETS, c);
    EXPECT_EQ(lines({"RELAY1", "RELAY4", "RELAY5"}), QStringList{QStringLiteral("LEE,ANN         F 10|DAY,CYD         F 10|")});
}

// ---------------------------------------------------------------- relay name sheets

class RelaySheetTest : public OtherSheetsTest
{
protected:
    // Sets up a medley relay with one team from each of two clubs, in lanes 3 and 4. The teams are
    // athletes named by the single letter A, which is what run() recognises as a relay.
    void SetUp() override
    {
        OtherSheetsTest::SetUp();
        addEvent(20, "GIRLS", "9-10", 200, "MEDLEY RELAY", "1", "R");
        exec(QStringLiteral("UPDATE events SET ShortStroke = 'MED.REL.' WHERE EVENTNUM = 20"));
        aqua = athlete("A", "Aqua Club", 1);
        bears = athlete("A", "Bears Swim", 2);
        aquaEntry = entry(aqua, 20, "150.00", 1, 3);
        bearsEntry = entry(bears, 20, "151.00", 1, 4);
    }
    // Finds the swimmer by first name alone, so that name must belong to one athlete only; two of
    // the same name would add two legs.
    void leg(qint32 relay, const QString& first, int position)
    {
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) SELECT ?, ID, ?, 20, 'F' "
                            "FROM athletes WHERE FIRST = ?"),
             {relay, position, first});
    }
    qint32 aqua = 0, bears = 0, aquaEntry = 0, bearsEntry = 0;
};

TEST_F(RelaySheetTest, EachRelayHasFourLinesWithTheMedleyStrokesAndATeamEndsItsPage)
{
    leg(aquaEntry, QStringLiteral("Ann"), 1);
    leg(aquaEntry, QStringLiteral("Eve"), 2);
    // Bears has no leg in position 2. Cyd swims third, so she moves up to the second line but
    // keeps the butterfly of her position.
    leg(bearsEntry, QStringLiteral("Bea"), 1);
    leg(bearsEntry, QStringLiteral("Cyd"), 3);
    leg(bearsEntry, QStringLiteral("Gil"), 4);
    SheetChoices c = choices(9, 20, 20);
    c.ComboTeam = QStringLiteral("ALL TEAMS");
    c.ChkIncludeCodes = false;
    run(&RELAYSHEETS, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnrelaysheet")});
    // Missing legs are filled up to four lines with a ruled name, and those lines carry the team
    // name padded to 20 characters. NEWPAGE is set on a team's fourth line only, so a team is not
    // split over two pages.
    EXPECT_EQ(lines({"TEAM", "IR", "ORDER", "SEQUENCE", "RELAY1", "RELAY2", "RELAY3", "NEWPAGE"}),
              (QStringList{
                  "Aqua Club|A|1|1|ANN LEE|BACKSTROKE| |",
                  "Aqua Club|A|1|2|EVE RAY|BREASTSTROKE| |",
                  "Aqua Club           |A|1|3|____________________|BUTTERFLY||",
                  "Aqua Club           |A|1|4|____________________|FREESTYLE||Y",
                  "Bears Swim|A|2|1|BEA KIM|BACKSTROKE| |",
                  "Bears Swim|A|2|2|CYD DAY|BUTTERFLY| |",
                  "Bears Swim|A|2|3|GIL POE|FREESTYLE| |",
                  "Bears Swim          |A|2|4|____________________|FREESTYLE||Y",
              }));
    EXPECT_EQ(lines({"EVENT", "EVNUM", "HEAT", "LANE"}).first(), QStringLiteral("GIRLS 9-10 200Y MED.REL.|20|1|3"));
}

TEST_F(RelaySheetTest, FinalsOnATimedFinalRemindsOkSkipsAndCancelPrintsNothing)
{
    leg(aquaEntry, QStringLiteral("Ann"), 1);
    SheetChoices c = choices(9, 3, 20);
    c.options.Opttimedfinal = 2;
    // A team item is padded to 50 characters before its id, ten more than a sequence item.
    c.ComboTeam = QStringLiteral("Aqua Club").leftJustified(50) + QStringLiteral("1");
    const QString reminder = QStringLiteral("Event %1 %2 is a timed final event.\r\rThere are no FINALS for this event.");
    QStringList titles;
    FillEventList(titles, false, 0);
    // Looks up the title as the event list shows it, by the number in the first three characters,
    // because the reminder quotes that title in full.
    auto line = [&](int n) {
        for (const QString& l : titles)
            if (l.left(3).trimmed() == QString::number(n))
                return l;
        return QString();
    };
    // OK goes on to the next event, so both timed finals in the range bring a reminder. The sheet
    // is still printed, but with no rows, although Ann has a leg in event 20.
    expectMsg(QStringLiteral("Reminder"), reminder.arg(3).arg(line(3)), vb::OK);
    expectMsg(QStringLiteral("Reminder"), reminder.arg(20).arg(line(20)), vb::OK);
    run(&RELAYSHEETS, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnrelaysheet")});
    EXPECT_TRUE(column(QStringLiteral("RELAY1")).isEmpty());

    printed.clear();
    // Cancel ends the whole document: there is no reminder for event 20 and no print.
    expectMsg(QStringLiteral("Reminder"), reminder.arg(3).arg(line(3)), vb::Cancel);
    run(&RELAYSHEETS, c);
    EXPECT_TRUE(printed.isEmpty());
}

// ---------------------------------------------------------------- entry totals

class EntryTotalsTest : public OtherSheetsTest
{
};

TEST_F(EntryTotalsTest, TeamsCountTheirSwimmersAndEntriesAndARelayOnlyTeamCounts)
{
    entry(swimmer(QStringLiteral("Max"), QStringLiteral("Orr"), 1, QStringLiteral("M")), 1, "60.00", 3, 1);
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (4, 'Delta Dolphins', 'DEL')"));
    // Delta has no swimmers of its own, just this relay, so it can only be found through its relay
    // entry.
    entry(athlete("A", "Delta Dolphins", 4), 3, "150.00", 2, 3);
    SheetChoices c = choices(5, 1, 1);
    // 1 limits the totals to the chosen events and 0, used further down, takes the whole meet.
    c.OptWholeMeet = 1;
    run(&ENTRIESPERTEAM, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnentriescount")});
    const QStringList fields = {"MESSAGE1", "MESSAGE2", "RECORD4", "RECORD5", "RECORD1", "RECORD2", "RECORD3"};
    // After the swimmer counts come relays and then individual swims. The teams add up to 3 + 2 +
    // 1 = 6 swimmers, and a ruled row parts them from the totals.
    EXPECT_EQ(lines(fields), (QStringList{
                                 "Aqua Club|AQA|Male=1|Female=2|TOTAL=3|0|3",
                                 "Bears Swim|BRS|Male=0|Female=2|TOTAL=2|0|2",
                                 "UNATTACHED|UNAT|Male=0|Female=1|TOTAL=1|0|1",
                                 " | |||_______________________________|     _____|     _____",
                                 "      TOTALS| |Male=1|Female=5|TOTAL=6|0|6",
                             }));
    // The whole meet: the relay-only team has its row and its relay counts.
    c.OptWholeMeet = 0;
    run(&ENTRIESPERTEAM, c);
    const QStringList all = lines(fields);
    EXPECT_TRUE(all.contains(QStringLiteral("Delta Dolphins|DEL|Male=0|Female=0|TOTAL=0|1|0")));
    // Two relays, the fixture's and Delta's. The 27 swims are 5, 10, 3, 3 and 5 in events 1, 2, 4,
    // 5 and 7, and the one added for Max.
    EXPECT_TRUE(all.last().endsWith(QStringLiteral("|2|27"))) << all.last().toStdString();
}

TEST_F(EntryTotalsTest, TheRangeTheSequenceAndNoTeams)
{
    SheetChoices c = choices(5, 3, 7);
    c.OptWholeMeet = 1;
    // This choice takes the odd events of the range. Aqua has Ann and Eve in 5 and Fay and Hal in
    // 7, which makes 4; the dives of Fay and Hal in event 4 stay out.
    c.options.optnumbers = 3;
    run(&ENTRIESPERTEAM, c);
    // Events 3, 5 and 7 (the last): Aqua's relay and swims in 5 and 7.
    EXPECT_EQ(lines({"MESSAGE1", "RECORD2", "RECORD3"}).first(), QStringLiteral("Aqua Club|1|4"));
    EXPECT_EQ(generic("LINE3"), QString());

    session(1, QStringLiteral("Morning"), QStringLiteral("0930"), {{1, QStringLiteral("F"), 0}});
    c.options.optnumbers = 4;
    c.options.ComboSequences = item(QStringLiteral("Morning"), 1);
    run(&ENTRIESPERTEAM, c);
    EXPECT_EQ(generic("LINE3"), QStringLiteral("SEQUENCE: Morning"));
    // The sequence holds event 1 alone, with its five swims.
    EXPECT_EQ(lines({"MESSAGE1", "RECORD3"}).last(), QStringLiteral("      TOTALS|5"));

    exec(QStringLiteral("DELETE FROM teams"));
    printed.clear();
    expectMsg(QString(), QStringLiteral("No teams entered yet"), vb::OK);
    run(&ENTRIESPERTEAM, c);
    EXPECT_TRUE(printed.isEmpty());
    // The five rows are those of the run before: three teams, the ruled row and the totals. The
    // check for teams must therefore come before the table is emptied.
    EXPECT_EQ(column(QStringLiteral("MESSAGE1")).size(), 5) << "the scratch table is left as it was";
}

// ---------------------------------------------------------------- single team by swimmer

TEST_F(OtherSheetsTest, TheSheetBySwimmerListsEverySwimAndTheLegsOfTheFinalRoundWithAFreshHeader)
{
    const qint32 relay = value(QStringLiteral("SELECT EID FROM entries WHERE EVENT = 3")).toInt();
    // Prelim legs are not listed; a scratched relay's legs neither.
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) SELECT ?, ID, 1, 3, 'P' FROM "
                        "athletes WHERE FIRST = 'Hal'"),
         {relay});
    const qint32 other = entry(athlete("B", "Aqua Club", 1), 3, "150.00", 1, 4);
    exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE EID = ?"), {other});
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) SELECT ?, ID, 2, 3, 'F' FROM "
                        "athletes WHERE FIRST = 'Jo'"),
         {other});
    const qint32 jo = value(QStringLiteral("SELECT ID FROM athletes WHERE FIRST = 'Jo'")).toInt();
    // With the relay and this swim both scratched, nothing of Jo may appear on the sheet.
    exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE ATHLETEID = ? AND EVENT = 2"), {jo});
    meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM generic"));
    // Puts in a heading as an earlier document could have left it, to show that this document
    // writes its own.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO generic (LINE3) VALUES ('SEQUENCE: Old')"));

    // The range is narrower than the result: events 1 to 4 and 7 are listed too, as this sheet
    // covers all swims of the team.
    SheetChoices c = choices(sheetdoc::SingleTeam, 5, 6);
    c.Opt1BySwimmer = true;
    c.options.ComboWhichTeam = QStringLiteral("Aqua Club").leftJustified(50) + QStringLiteral("1");
    run(&PRINTBYATHLETE, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnhsbyathlete")});
    // The swims come first, by name and event, and the relay legs follow as a group with the leg
    // number in RELAY1. Hal's event 2 has heat and lane 0, as he is only an alternate in that
    // final.
    EXPECT_EQ(lines({"NAMEE", "EVNUM", "HEAT", "LANE", "SEX", "ORDER", "RELAY1"}),
              (QStringList{
                  "LEE, ANN|1|2|3|F|1|", "LEE, ANN|2|1|3|F|2|", "LEE, ANN|5|1|3|F|5|",
                  "ORR, FAY|2|1|6|F|2|", "ORR, FAY|4|1|1|F|4|", "ORR, FAY|7|3|3|F|7|",
                  "RAY, EVE|1|2|2|F|1|", "RAY, EVE|2|1|2|F|2|", "RAY, EVE|5|3|3|F|5|",
                  "ROE, HAL|2|0|0|F|2|", "ROE, HAL|4|1|3|F|4|", "ROE, HAL|7|5|3|F|7|",
                  "LEE, ANN|3|1|3|F|3|1", "RAY, EVE|3|1|3|F|3|3",
              }));
    EXPECT_NE(generic("LINE3"), QStringLiteral("SEQUENCE: Old"));
    EXPECT_EQ(lines({"EVENT"}).first(), QStringLiteral("100Y FREE"));

    // A team without swims: nothing printed, nothing said.
    printed.clear();
    c.options.ComboWhichTeam = QStringLiteral("UNATTACHED").leftJustified(50) + QStringLiteral("9");
    run(&PRINTBYATHLETE, c);
    EXPECT_TRUE(printed.isEmpty());
}

// ---------------------------------------------------------------- meet time line

TEST(TimeLineClock, StartTextsDurationsAndTheTwelveHourClock)
{
    using namespace timeline;
    EXPECT_EQ(startText(readStart(QStringLiteral("0930"))), QStringLiteral("9:30:00"));
    EXPECT_EQ(startText(readStart(QStringLiteral("09:30"))), QStringLiteral("9:30:00"));
    const Clock c = readStart(QStringLiteral("1150"));
    // The seconds count from the full hour of the start, not from the start itself. From 1150 the
    // base is 11:00, and 50 + 30 minutes give 12:20. After one o'clock the hour starts again at 1.
    EXPECT_EQ(clockText(c, 50 * 60 + 30 * 60), QStringLiteral("12:20:00"));
    EXPECT_EQ(clockText(c, 50 * 60 + 70 * 60 + 5), QStringLiteral("1:00:05"));
    // Hour 0 is written as nothing, so only the colon and minutes remain.
    EXPECT_EQ(clockText(readStart(QStringLiteral("0010")), 600), QStringLiteral(":10:00"));
    // Ten hours on: no overflow.
    EXPECT_EQ(clockText(readStart(QStringLiteral("0800")), 10 * 3600 + 61), QStringLiteral("6:01:01"));
    // The default does not grow evenly with the distance: 400 takes 400 seconds but 500 only 420.
    // The values have to be kept one by one.
    for (const auto& [distance, seconds] : {std::pair{25, 30}, {50, 60}, {100, 120}, {200, 200}, {400, 400}, {500, 420},
                                           {800, 800}, {1000, 1000}, {1650, 2000}, {3000, 3000}})
        EXPECT_EQ(defaultDuration(distance), seconds) << distance;
    EXPECT_EQ(wholeSeconds(QStringLiteral("65.43")), 65);
    EXPECT_EQ(wholeSeconds(QString()), 0);
    EXPECT_FALSE(usableTime(QStringLiteral("9999.66")));
    EXPECT_FALSE(usableTime(QStringLiteral(" ")));
    EXPECT_TRUE(usableTime(QStringLiteral("31.50")));
}

// Traces the clock through three rounds. Each heat lasts as long as its slowest entry, the between
// time stands only between heats, and the round's gap leads to the next start.
TEST(TimeLineClock, RoundsByEventAndByHeatWithTheBackstrokeTakeBack)
{
    using namespace timeline;
    Session s;
    s.start = QStringLiteral("0930");
    s.between = 30;
    s.extraback = 10;
    Round free;
    free.title = QStringLiteral("Ev 1 50 free");
    free.heats = 2;
    free.gap = 120;
    free.defaultSeconds = 60;
    // Each pair is heat and seconds. Heat 1 lasts 35 and heat 2 lasts 60, so with 30 between them
    // the round takes 125 seconds, from 9:30:00 to 9:32:05.
    free.entries = {{1, 35}, {1, 33}, {2, 60}, {2, 31}};
    Round back = free;
    back.title = QStringLiteral("Ev 2 50 back");
    // A backstroke heat gets 10 seconds more, 40 + 10 = 50, and ends at 9:34:55. The gap after it
    // is shortened by the same 10, so the next round starts 110 seconds later, at 9:36:45.
    back.back = true;
    back.heats = 1;
    back.entries = {{1, 40}};
    Round next = free;
    next.title = QStringLiteral("Ev 3");
    next.heats = 1;
    next.gap = 300; // Break 5
    // An entry without a time counts as the default of 60 seconds, which gives the end at 9:37:45.
    next.entries = {{1, 0}};
    s.rounds = {free, back, next};
    QStringList byEvent;
    for (const Row& r : sessionRows(s, true))
        byEvent << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(r.message1).arg(r.message2).arg(r.record1, r.record2).arg(r.record3).arg(r.record6);
    EXPECT_EQ(byEvent, (QStringList{"Ev 1 50 free|2|9:30:00|9:32:05|4|120", "Ev 2 50 back|1|9:34:05|9:34:55|1|120",
                                    "Ev 3|1|9:36:45|9:37:45|1|300"}));
    QStringList byHeat;
    for (const Row& r : sessionRows(s, false))
        byHeat << QStringLiteral("%1|%2|%3|%4|%5").arg(r.message1).arg(r.message2).arg(r.record1, r.record2).arg(r.record3);
    // By heat, the title stands only on the first row of a round, and the swimmers are counted for
    // each heat.
    EXPECT_EQ(byHeat.mid(0, 2), (QStringList{"Ev 1 50 free|1|9:30:00|9:30:35|2", "|2|9:31:05|9:32:05|2"}));

    // A round of ten hours runs on without overflow.
    Session longOne;
    longOne.start = QStringLiteral("0800");
    Round r;
    r.heats = 20;
    r.defaultSeconds = 2000;
    // 20 heats of 1800 seconds make 36000, exactly ten hours, so 8:00 ends at 6:00:00. The default
    // of 2000 is not used, as every entry has a time.
    for (int h = 1; h <= 20; ++h)
        r.entries << Entry{h, 1800};
    longOne.rounds = {r};
    EXPECT_EQ(sessionRows(longOne, true).first().record2, QStringLiteral("6:00:00"));
}

TEST_F(OtherSheetsTest, TheTimeLineWritesASequencesRoundsAndCancelLeavesTheTableAlone)
{
    // Event 1 seeds: heat 1 68.10 and 70.00, heat 2 66.00, 65.20, 66.00; then event 2's finals
    // taken from prelim times, one of them a DQ.
    exec(QStringLiteral("UPDATE entries SET PRELIMTIME = '9999.66' WHERE EVENT = 2 AND FINALLANE = 6"));
    // Event 4 is the diving event. It brings no row to the time line, so the expected rows go from
    // event 1 straight to event 2.
    session(1, QStringLiteral("Morning"), QStringLiteral("0930"), {{1, QStringLiteral("F"), 0}, {4, QStringLiteral("F"), 0}, {2, QStringLiteral("F"), 5}});
    // 1 gives one row for each event; 2 gives one for each heat.
    setupValue(SetupDurationBy) = QStringLiteral("1");
    SheetChoices c = choices(sheetdoc::MeetDuration, 1, 1);
    c.options.optnumbers = 4;
    c.sequenceItems = {QStringLiteral("NO SEQUENCE USED"), item(QStringLiteral("Morning"), 1),
                       QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ")};
    c.sequenceIndex = 1;
    c.options.ComboSequences = c.sequenceItems[1];
    run(&TIMEFORMEET, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnschedule")});
    // Event 1: heat 1 lasts 70 s, heat 2 66 s; event 2's final lasts 60 s (the DQ prelim time takes the
    // default of a 50) in its one final heat.
    EXPECT_EQ(lines({"message2", "record1", "record2", "record3", "record5", "record6", "cut1", "cut2", "ID", "Order"}),
              (QStringList{"2|9:30:00|9:32:46|5|30|120||Morning|0|1", "1|9:34:46|9:35:46|6|30|300||Morning|0|2"}));
    // ALL: the same rows with the sequence's id and list position.
    c.sequenceIndex = 2;
    // The sequence's own item showed cut1 empty and ID 0; through the ALL item both are filled.
    c.options.ComboSequences = c.sequenceItems[2];
    run(&TIMEFORMEET, c);
    EXPECT_EQ(lines({"cut1", "ID"}), (QStringList{"1|1", "1|1"}));

    // A refused format question ends the document before it prints or empties the table, so the
    // two rows of the last run remain.
    formatAnswer = false;
    printed.clear();
    run(&TIMEFORMEET, c);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(column(QStringLiteral("record1")).size(), 2);
}

// A round's heats are the heats it swims under either Type: a final's final heats (then the session's
// break, not the gap between heats), a timed final's heats, a prelims round's prelim heats.
TEST_F(OtherSheetsTest, EachRoundOfTheTimeLineCountsTheHeatsItSwimsUnderEitherType)
{
    const QString start = QStringLiteral("0430");
    // Runs the Evening sequence under one Type, by event or by heat, and returns its rows. The
    // sequence is read again on each call, so changes made by SQL in between take effect.
    const auto timeLine = [&](int type, bool byEvent) {
        setupValue(SetupDurationBy) = byEvent ? QStringLiteral("1") : QStringLiteral("2");
        SheetChoices c = choices(sheetdoc::MeetDuration, 1, 1);
        c.options.optnumbers = 4;
        c.options.Opttimedfinal = static_cast<qint16>(type);
        c.sequenceItems = {QStringLiteral("NO SEQUENCE USED"), item(QStringLiteral("Evening"), 1),
                           QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ")};
        c.sequenceIndex = 1;
        c.options.ComboSequences = c.sequenceItems[1];
        run(&TIMEFORMEET, c);
        return lines({"message2", "record1", "record2", "record3"});
    };
    // Event 2's final (36 s, the slowest prelim time 36.50), a 5-minute break, then the timed final
    // event 1 in two heats (70 s, 30 s between, 66 s).
    session(1, QStringLiteral("Evening"), start, {{2, QStringLiteral("F"), 5}, {1, QStringLiteral("F"), 0}});
    // The final lasts 36 seconds, then come 5 minutes, and event 1 takes 70 + 30 + 66 = 166
    // seconds from 4:35:36 to 4:38:22. With a B heat the final takes 36 + 30 + 40 = 106 seconds,
    // and everything after it moves 70 seconds later.
    const struct {
        const char* what;
        QStringList byEvent;
        QStringList byHeat;
    } sessions[] = {
        {"a final, then a timed final",
         {"1|4:30:00|4:30:36|6", "2|4:35:36|4:38:22|5"},
         {"1|4:30:00|4:30:36|6", "1|4:35:36|4:36:46|2", "2|4:37:16|4:38:22|3"}},
        // Two heats in the final: the B heat of Gil and Hal (40.10 and 40.50) after the A heat.
        {"a final with an A and a B heat",
         {"2|4:30:00|4:31:46|8", "2|4:36:46|4:39:32|5"},
         {"1|4:30:00|4:30:36|6", "2|4:31:06|4:31:46|2", "1|4:36:46|4:37:56|2", "2|4:38:26|4:39:32|3"}},
    };
    for (const auto& k : sessions) {
        SCOPED_TRACE(k.what);
        // The second case builds on the first: its heats are changed in the same database, so the
        // order of the cases matters.
        if (QLatin1String(k.what).contains(QLatin1String("B heat"))) {
            exec(QStringLiteral("UPDATE events SET DESC = '5' WHERE EVENTNUM = 2"));
            exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 3 WHERE EVENT = 2 AND PRELIMTIME = '40.10'"));
            exec(QStringLiteral("UPDATE entries SET FINALHEAT = 2, FINALLANE = 4 WHERE EVENT = 2 AND PRELIMTIME = '40.50'"));
        }
        for (int type : {1, 2}) {
            EXPECT_EQ(timeLine(type, true), k.byEvent) << "Type " << type;
            EXPECT_EQ(timeLine(type, false), k.byHeat) << "Type " << type;
        }
    }

    // The other direction: the prelims under "Finals" swim their ten in two prelim heats (36 s each,
    // by the seed times), though the final has one heat.
    exec(QStringLiteral("UPDATE events SET DESC = '4' WHERE EVENTNUM = 2"));
    // Takes the B heat away again, so that the final has one heat while the prelims have two.
    exec(QStringLiteral("UPDATE entries SET FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = 2 AND FINALHEAT = 2"));
    // Both tables are emptied so that session() can use id 1 again without mixing old and new
    // rounds.
    exec(QStringLiteral("DELETE FROM allsequences"));
    exec(QStringLiteral("DELETE FROM sequences"));
    session(1, QStringLiteral("Evening"), start, {{2, QStringLiteral("P"), 0}});
    for (int type : {1, 2}) {
        // 36 + 30 + 36 = 102 seconds, from 4:30:00 to 4:31:42, for all ten swimmers. The final
        // would show one heat of six.
        EXPECT_EQ(timeLine(type, true), (QStringList{"2|4:30:00|4:31:42|10"})) << "Type " << type;
        EXPECT_EQ(timeLine(type, false), (QStringList{"1|4:30:00|4:30:36|5", "2|4:31:06|4:31:42|5"}))
            << "Type " << type;
    }
}

// ---------------------------------------------------------------- warm-up totals

TEST(WarmupClock, TimeTexts)
{
    EXPECT_EQ(warmupClock(QStringLiteral("0830"), QStringLiteral("A")), QStringLiteral("8:30AM"));
    EXPECT_EQ(warmupClock(QStringLiteral("1245"), QStringLiteral("P")), QStringLiteral("12:45PM"));
    // Only one leading zero is dropped, so midnight reads 0:00 and not 12:00. A null time gives an
    // empty text, without the AM.
    EXPECT_EQ(warmupClock(QStringLiteral("0000"), QStringLiteral("A")), QStringLiteral("0:00AM"));
    EXPECT_EQ(warmupClock(QVariant(), QStringLiteral("A")), QString());
}

TEST_F(OtherSheetsTest, WarmupTotalsCountEachTeamsSwimmersOncePerSequence)
{
    // The expected counts rest only on the people added below, so the fixture's own are removed
    // first.
    for (const char* t : {"teams", "athletes", "entries", "relaynames"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Alpha', 'ALP'), (2, 'Beta', 'BET')"));
    const qint32 ann = swimmer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
    entry(ann, 1, "60.00", 1, 1);
    // Ann swims twice in the sequence but must count as one swimmer. Cat is scratched and must not
    // count at all.
    entry(ann, 3, "60.00", 1, 1);
    const qint32 cat = swimmer(QStringLiteral("Cat"), QStringLiteral("Day"), 1);
    const qint32 scratched = entry(cat, 1, "60.00", 1, 2);
    exec(QStringLiteral("UPDATE entries SET scr = -1 WHERE EID = ?"), {scratched});
    entry(swimmer(QStringLiteral("Bob"), QStringLiteral("Orr"), 1, QStringLiteral("M")), 1, "60.00", 1, 3);
    entry(athlete("A", "Beta", 2), 3, "150.00", 1, 4);
    session(1, QStringLiteral("Morning"), QStringLiteral("0830"), {{1, QStringLiteral("F"), 0}, {3, QStringLiteral("F"), 0}});
    session(2, QStringLiteral("Empty"), QStringLiteral("1300"), {});
    // The second sequence has neither rounds nor a warm-up time.
    exec(QStringLiteral("UPDATE sequences SET WarmUpTime = NULL WHERE SID = 2"));

    SheetChoices c = choices(sheetdoc::WarmupTotals, 1, 1);
    c.options.optnumbers = 4;
    // After the sequence editor the list holds no ALL item: the last sequence is only itself.
    c.sequenceItems = {QStringLiteral("NO SEQUENCE USED"), item(QStringLiteral("Morning"), 1)};
    c.sequenceIndex = 1;
    c.options.ComboSequences = c.sequenceItems[1];
    run(&WARMUPLISTS, c);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnwarmup")});
    const QStringList fields = {"record2", "record3", "record4", "record5", "next", "message1", "message2",
                                "message3", "cut1", "cut2", "cut3", "order", "newpage"};
    // Alpha counts Ann and Bob: one female, one male, two in total. Beta, with only a relay, gets
    // no row in this table.
    EXPECT_EQ(lines(fields), QStringList{QStringLiteral("ALPHA|1|1|2|2|TOTAL: 2|Female: 1|Male: 1|Morning-Starts: "
                                                        "8:30AM|Morning-WARM UP STARTS: 7:15AM|Day 1 of Meet|1|N")});
    // Reads the second table, in the order its rows were written. It keeps every team of the
    // sequence, so Beta stands there with 0.
    const auto list = [] {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT record2, record5, \"order\" FROM hstable2 ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('|') + rs.field(1).toString() + QLatin1Char('|') +
                       rs.field(2).toString();
        return out;
    };
    EXPECT_EQ(list(), (QStringList{"Alpha|2|1", "Beta|0|1"}));

    // ALL: every sequence by its item; the one without rounds says so and writes nothing.
    c.sequenceItems = {QStringLiteral("NO SEQUENCE USED"), item(QStringLiteral("Morning"), 1),
                       item(QStringLiteral("Empty"), 2),
                       QStringLiteral("ALL for TimeLine/WarmUp").leftJustified(40) + QStringLiteral("0    ")};
    c.sequenceIndex = 3;
    c.options.ComboSequences = c.sequenceItems[3];
    // The message is expected once, for the sequence without rounds. Morning is still written, and
    // the list below is the same as before.
    expectMsg(QString(), QStringLiteral("Event Sequence not found.  Create an Event sequence first."), vb::OK);
    run(&WARMUPLISTS, c);
    EXPECT_EQ(list(), (QStringList{"Alpha|2|1", "Beta|0|1"}));
}

// ---------------------------------------------------------------- through the screen's table

TEST_F(OtherSheetsTest, TheSixDocumentsFillTheirEntriesOfTheTable)
{
    // The screen finds a document by its name as text, so a name that does not match gives an
    // empty function and fails here instead of at the print command.
    for (const char* name : {"PRINTLANESHEETS", "RELAYSHEETS", "ENTRIESPERTEAM", "PRINTBYATHLETE", "TIMEFORMEET",
                             "WARMUPLISTS"})
        EXPECT_TRUE(static_cast<bool>(sheetBuilder(QString::fromLatin1(name)))) << name;
}

} // namespace
