#include "twocomputers.h"

#include "exchange/merge.h"
#include "exchange/sdifexport.h"
#include "platform/textfile.h"
#include "support/meetexchange.h"

namespace
{

// A meet whose entries are made by heat and lane, run on two computers: event 6 (girls 50 free,
// timed final) has heats 1 and 2 and relay event 3 two relays in heats 1 and 2; A swims heat 1, B
// heat 2. The entries screen and the relay grid's HT and LN keep the entered heat and lane in the
// finals heat and lane.
class HeatLaneMeetTest : public TwoComputersTest
{
protected:
    void SetUp() override
    {
        TwoComputersTest::SetUp();
        addEvent(6, S("GIRLS"), 50, S("FREESTYLE"), S("I"));
        enterRelays();
        exec(S("UPDATE meet SET TIMEHEAT = '2'"));
        byHeatLane(true);
        // Twelve girls, heat 1 lanes 1-6, heat 2 lanes 1-6, each with her seed.
        const QStringList girls = rows(S("SELECT ID FROM athletes WHERE IR = 'I' AND SEX = 'F' ORDER BY ID"));
        for (int k = 0; k < girls.size(); ++k)
            exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, FINALHEAT, FINALLANE, "
                   "PRELIMHEAT, PRELIMLANE, EXHIBITION, OVC, DBID) VALUES (?, 6, 'I', ?, 'Y', ?, ?, 0, 0, 0, 0, 0)"),
                 {girls.at(k), QStringLiteral("%1.00").arg(40 + k), 1 + k / 6, 1 + k % 6});
        exec(S("UPDATE entries SET FINALHEAT = CASE WHEN ATHLETEID = ? THEN 1 ELSE 2 END, FINALLANE = 4, "
               "SEEDTIME = '130.00' WHERE EVENT = 3"),
             {relayTeamOf(relayOf(3, 2))});
    }

    void byHeatLane(bool on)
    {
        meetState().HeatLaneEntry = on ? -1 : 0;
        exec(S("UPDATE meet SET TIMEHEAT = ?"), {on ? S("2") : S("1")});
    }
    // The heat's swims as the results screen stores them: each a time and its place in the heat.
    void swimHeat(int heat)
    {
        exec(S("UPDATE entries SET FINALTIME = printf('%.2f', 30 + FINALLANE + FINALHEAT / 10.0), FINALPLACE = "
               "FINALLANE WHERE EVENT IN (3, 6) AND FINALHEAT = ?"),
             {heat});
    }
    // Each entry of events 3 and 6 by its swimmer or relay: "last;first;event;heat/lane;seed;time;place".
    QStringList placed()
    {
        return rows(S("SELECT trim(a.LAST) || ';' || trim(a.FIRST) || ';' || e.EVENT || ';' || e.FINALHEAT || '/' || "
                      "e.FINALLANE || ';' || e.SEEDTIME || ';' || trim(coalesce(e.FINALTIME, '')) || ';' || "
                      "coalesce(e.FINALPLACE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                      "e.EVENT IN (3, 6) ORDER BY e.EVENT, a.LAST, a.FIRST"));
    }
    static bool asked(const QStringList& said)
    {
        return said.filter(S("Incorrect Meet Setup")).size() > 0;
    }
};

// Each computer merges (or imports as an SD3 file) the other's file: no question, every entry keeps
// its heat, lane and seed, each heat its own computer's results; B's late entry and the swimmer B
// moved to lane 7 arrive with B's heat and lane. In a meet entered by time the same files change
// nothing of the heats and lanes either.
TEST_F(HeatLaneMeetTest, EveryEntryKeepsItsHeatLaneAndSeedOnBothComputers)
{
    for (const bool heatLane : {true, false}) {
        byHeatLane(heatLane);
        keepA();
        byHeatLane(heatLane);
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(reader) + (heatLane ? " by heat and lane" : " by time"));
            restoreA();
            byHeatLane(heatLane);
            QStringList onB;
            const QString fileB = fileOfB([&] {
                byHeatLane(heatLane);
                // A late entry (by heat and lane), and a swimmer of heat 2 moved to lane 7, then heat 2
                // swum.
                if (heatLane) {
                    const qint64 lou = addAthlete(S("Lou"), S("Late"), S("F"), S("12"), S("04/04/2012"), 2);
                    exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, FINALHEAT, FINALLANE, "
                           "EXHIBITION, OVC, DBID) VALUES (?, 6, 'I', '39.00', 'Y', 2, 8, 0, 0, 0)"),
                         {lou});
                }
                exec(S("UPDATE entries SET FINALLANE = 7 WHERE EVENT = 6 AND FINALHEAT = 2 AND FINALLANE = 1"));
                swimHeat(2);
                onB = placed();
            }, "6");
            byHeatLane(heatLane);
            swimHeat(1);
            const QStringList onA = placed();
            const QString fileA = mergeFileOfB("1", "6");

            const QStringList saidOnA = read(reader, fileB);
            EXPECT_FALSE(asked(saidOnA)) << lines(saidOnA);
            // B holds every heat and lane; heat 1's results are A's.
            QStringList expected = onB;
            for (QString& row : expected)
                for (const QString& a : onA)
                    if (a.section(QLatin1Char(';'), 0, 2) == row.section(QLatin1Char(';'), 0, 2) &&
                        a.section(QLatin1Char(';'), 3, 3).startsWith(QLatin1String("1/")))
                        row = a;
            EXPECT_EQ(lines(placed()), lines(expected));

            // The other direction: B reads A's file.
            closeMeetHandles();
            openTestMeet(home(), S("data2"));
            byHeatLane(heatLane);
            const QStringList saidOnB = read(reader, fileA);
            EXPECT_FALSE(asked(saidOnB)) << lines(saidOnB);
            EXPECT_EQ(lines(placed()), lines(expected));
            toA();
        }
    }
}

// An SD3 entries file in the shapes other programs write: NT seeds, no heats or lanes. Its entries
// new to a meet entered by heat and lane go to heat 1 lane 1 after one question for the whole file
// (No stops there), and the end message counts them; the entries the meet holds keep theirs.
TEST_F(HeatLaneMeetTest, RecordsWithoutHeatAndLaneAskOnceAndKeepTheStoredOnes)
{
    const Fields entry{{89, S("NT      ")}, {116, S("        ")}, {68, S("  50")}};
    const QString file = writeFile({c1(S("Hudson Penguins"), S("HUDP")),
                                    d0(S("Ames, Ada"), S("   6"), entry + Fields{{56, S("01102012")}, {64, S("11")}}),
                                    d0(S("New, Nia"), S("   6"), entry), d0(S("Next, Noa"), S("   6"), entry),
                                    d0(S("Other, Oda"), S("   6"), entry)});
    const QString ada = S("SELECT e.FINALHEAT || '/' || e.FINALLANE || ' ' || e.SEEDTIME FROM entries e JOIN athletes "
                          "a ON a.ID = e.ATHLETEID WHERE e.EVENT = 6 AND a.LAST = 'Ames'");
    const QString newOnes = S("SELECT e.FINALHEAT || '/' || e.FINALLANE FROM entries e JOIN athletes a ON a.ID = "
                              "e.ATHLETEID WHERE e.EVENT = 6 AND trim(a.LAST) IN ('New', 'Next', 'Other') ORDER BY "
                              "a.LAST");
    exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 5, SEEDTIME = '44.44' WHERE EVENT = 6 AND ATHLETEID = "
           "(SELECT ID FROM athletes WHERE LAST = 'Ames')"));
    keepA();
    byHeatLane(true);
    const QString count = S("3 entries came without a heat and lane and were put in heat 1, lane 1.");
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        const bool merging = QString::fromLatin1(reader) == QLatin1String("merge");
        restoreA();
        byHeatLane(true);
        const QList<QPair<QString, int>> yes{{S("Incorrect Meet Setup"), vb::Yes}};
        const QStringList said = merging ? mergeQuietly(file, yes) : importQuietly(file, yes);
        EXPECT_EQ(said.filter(S("Incorrect Meet Setup")).size(), 1) << lines(said);
        EXPECT_EQ(said.filter(count).size(), 1) << lines(said);
        EXPECT_EQ(value(ada).toString(), S("1/5 44.44"));
        EXPECT_EQ(rows(newOnes), QStringList({S("1/1"), S("1/1"), S("1/1")}));

        // No stops at the question: no new entry is written after it.
        restoreA();
        byHeatLane(true);
        const QList<QPair<QString, int>> no{{S("Incorrect Meet Setup"), vb::No}};
        const QStringList stopped = merging ? mergeQuietly(file, no) : importQuietly(file, no, false);
        EXPECT_EQ(stopped.filter(S("Incorrect Meet Setup")).size(), 1) << lines(stopped);
        EXPECT_TRUE(stopped.filter(count).isEmpty()) << lines(stopped);
        EXPECT_TRUE(rows(newOnes).isEmpty());
        EXPECT_EQ(value(ada).toString(), S("1/5 44.44"));
    }
}

// A prelims/finals event whose final B seeded and swam: every record of B's file gives its finals
// heat and lane as they stand, so a swimmer A had seeded into its own final, whom B's final leaves
// out, ends with final heat and lane 0 on A, and the event is complete; individual event 1 and
// relay event 5, through the merge and the SD3 import. Entered by heat and lane, no prelim heat and
// lane stands in for a final's; entered by time the case is a control of the rule that lets these
// heats and lanes stand over a blank final (the readers wrote them before that rule came).
TEST_F(HeatLaneMeetTest, AFinalSwumOnTheOtherComputerBringsItsLineUpWithTheNonFinalistsAtZero)
{
    // Prelims swum on both computers; A's own final seeded with all eight girls and both relays.
    swim();
    exec(S("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = 1 + EID % 8, FINALTIME = ' ', FINALPLACE = 0, "
           "FINALHEAT = 1, FINALLANE = 1 + EID % 8 WHERE EVENT IN (1, 5)"));
    keepA();
    for (const bool heatLane : {false, true}) {
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(reader) + (heatLane ? " by heat and lane" : " by time"));
            restoreA();
            byHeatLane(heatLane);
            QString finalsOnB;
            const QString file = fileOfB([&] {
                byHeatLane(heatLane);
                // B's final: six girls and the Hudson relay, the others at heat and lane 0.
                exec(S("UPDATE entries SET FINALHEAT = 0, FINALLANE = 0 WHERE EVENT IN (1, 5)"));
                exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 2 + EID % 6, FINALTIME = printf('%.2f', "
                       "50 + EID % 6), FINALPLACE = 1 + EID % 6 WHERE EID IN (SELECT EID FROM entries WHERE "
                       "EVENT = 1 ORDER BY EID LIMIT 6)"));
                exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 4, FINALTIME = '128.55', FINALPLACE = 1 "
                       "WHERE EID = ?"),
                     {relayOf(5, 2)});
                finalsOnB =
                    rows(S("SELECT EID || ' ' || FINALHEAT || '/' || FINALLANE || ' ' || "
                           "trim(coalesce(FINALTIME, '')) || ' ' || SEEDTIME || ' ' || SEEDCOURSE FROM "
                           "entries WHERE EVENT IN (1, 5) ORDER BY EID"))
                        .join(S(", "));
            });
            byHeatLane(heatLane);
            read(reader, file);
            EXPECT_EQ(
                rows(S("SELECT EID || ' ' || FINALHEAT || '/' || FINALLANE || ' ' || "
                       "trim(coalesce(FINALTIME, '')) || ' ' || SEEDTIME || ' ' || SEEDCOURSE FROM entries "
                       "WHERE EVENT IN (1, 5) ORDER BY EID"))
                    .join(S(", "))
                    .toStdString(),
                finalsOnB.toStdString());
            EXPECT_EQ(rows(S("SELECT EVENTNUM || ' ' || CompleteRes FROM events WHERE EVENTNUM IN (1, 5) ORDER BY "
                             "EVENTNUM")),
                      QStringList({S("1 Y"), S("5 Y")}));
        }
    }
}

// B swam the prelims and sends its next merge file while A holds the final it seeded and swam:
// the prelims arrive, and A's final keeps its heats, lanes, times and places, complete; individual
// event 1 and relay event 5, through the merge and the SD3 import, by time and by heat and lane.
TEST_F(HeatLaneMeetTest, ThePrelimsOfTheOtherComputerLeaveTheFinalSwumHereAsItStands)
{
    swim();
    exec(S("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = 1 + EID % 8, FINALHEAT = 0, FINALLANE = 0, "
           "FINALTIME = ' ', FINALPLACE = 0 WHERE EVENT IN (1, 5)"));
    keepA();
    const QString finals = S("SELECT EID || ' ' || FINALHEAT || '/' || FINALLANE || ' ' || trim(coalesce(FINALTIME, "
                             "'')) || ' ' || FINALPLACE FROM entries WHERE EVENT IN (1, 5) ORDER BY EID");
    const QString prelims = S("SELECT EID || ' ' || PRELIMHEAT || '/' || PRELIMLANE || ' ' || "
                              "trim(coalesce(PRELIMTIME, '')) || ' ' || PRELIMPLACE FROM entries WHERE EVENT IN "
                              "(1, 5) ORDER BY EID");
    for (const bool heatLane : {false, true}) {
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(reader) + (heatLane ? " by heat and lane" : " by time"));
            restoreA();
            byHeatLane(heatLane);
            QStringList prelimsOnB;
            const QString file = fileOfB([&] {
                byHeatLane(heatLane);
                exec(S("UPDATE entries SET PRELIMTIME = printf('%.2f', 40 + EID % 8), PRELIMPLACE = 1 + EID % 8 "
                       "WHERE EVENT IN (1, 5)"));
                prelimsOnB = rows(prelims);
            });
            byHeatLane(heatLane);
            // A seeded its final (a heat and lane for each) and swam it.
            exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 1 + (EID + 3) % 8, FINALTIME = printf('%.2f', 50 "
                   "+ EID % 8), FINALPLACE = 1 + EID % 8 WHERE EVENT IN (1, 5)"));
            const QStringList swum = rows(finals);
            read(reader, file);
            EXPECT_EQ(lines(rows(finals)), lines(swum));
            EXPECT_EQ(lines(rows(prelims)), lines(prelimsOnB));
            EXPECT_EQ(rows(S("SELECT EVENTNUM || ' ' || CompleteRes FROM events WHERE EVENTNUM IN (1, 5) ORDER BY "
                             "EVENTNUM")),
                      QStringList({S("1 Y"), S("5 Y")}));
        }
    }
}

// Records of a prelims/finals event in the shapes other programs write, read into a meet entered by
// heat and lane: a record that gives its prelims heat and lane, or the seed field's "H" form, places
// its entry in the prelims with no question and no heat 1 lane 1, final heat and lane 0; an existing
// entry keeps its seed. Entered by time, the records read as before (control).
TEST_F(HeatLaneMeetTest, RecordsOfAPrelimsFinalsEventPlaceTheirEntriesInThePrelims)
{
    const Fields prelims{{98, S("   31.00")}, {116, S("        ")}, {125, S(" 2")}, {127, S(" 3")}};
    const QString file =
        writeFile({c1(S("Hudson Penguins"), S("HUDP")), d0(S("New, Nia"), S("   1"), prelims),
                   d0(S("Next, Noa"), S("   1"), {{89, S("H   3  4")}, {116, S("        ")}}),
                   d0(S("Ames, Ada"), S("   1"),
                      {{56, S("01102012")},
                       {64, S("11")},
                       {98, S("   32.00")},
                       {116, S("        ")},
                       {125, S(" 1")},
                       {127, S(" 6")}})});
    exec(S("DELETE FROM entries WHERE EVENT = 1"));
    exec(S(
        "INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMHEAT, PRELIMLANE, FINALHEAT, "
        "FINALLANE, PRELIMTIME, FINALTIME, EXHIBITION, OVC, DBID) SELECT ID, 1, 'I', '44.44', 'L', 1, 1, 0, "
        "0, "
        "' ', ' ', 0, 0, 0 FROM athletes WHERE LAST = 'Ames'"));
    keepA();
    const QString placed =
        S("SELECT trim(a.LAST) || ' ' || e.SEEDTIME || ' ' || e.PRELIMHEAT || '/' || e.PRELIMLANE "
          "|| ' ' || e.FINALHEAT || '/' || e.FINALLANE FROM entries e JOIN athletes a ON a.ID = "
          "e.ATHLETEID WHERE e.EVENT = 1 ORDER BY a.LAST");
    for (const bool heatLane : {true, false}) {
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(reader) + (heatLane ? " by heat and lane" : " by time"));
            restoreA();
            byHeatLane(heatLane);
            const QStringList said = read(reader, file);
            EXPECT_FALSE(asked(said)) << lines(said);
            const QStringList rowsNow = rows(placed);
            if (heatLane) {
                EXPECT_EQ(lines(rowsNow), lines({S("Ames 44.44 1/6 0/0"), S("New 31.50 2/3 0/0"),
                                                 S("Next 9999.55 3/4 0/0")}));
            } else {
                EXPECT_TRUE(rowsNow.contains(S("Ames 31.50 1/6 0/0"))) << lines(rowsNow);
                EXPECT_TRUE(rowsNow.contains(S("New 31.50 2/3 0/0"))) << lines(rowsNow);
            }
        }
    }
}

// A prelims/finals event whose prelims and final B swam: a swimmer or relay left out of the final
// keeps the seed and seed course stored here whether its record gives its prelims heat and lane or
// none (a meet file written before the prelims took them); a new one takes its record's seed; a
// finalist and a scratched swimmer arrive as before, the scratched one with her stored seed. The
// SD3 export carries the kept seeds; each reader run twice changes nothing more. Entered by time,
// every seed is the record's (control).
TEST_F(HeatLaneMeetTest, TheNonFinalistsOfAFinalSwumOnTheOtherComputerKeepTheirStoredSeeds)
{
    // The swims and relays of events 1 and 5: "name;event;seed course;prelims heat/lane;final
    // heat/lane;prelims time;finals time".
    auto seedRows = [this] {
        return rows(
            S("SELECT trim(a.FIRST) || ' ' || trim(a.LAST) || ';' || e.EVENT || ';' || e.SEEDTIME || ' ' || "
              "trim(coalesce(e.SEEDCOURSE, '')) || ';' || e.PRELIMHEAT || '/' || e.PRELIMLANE || ';' || "
              "e.FINALHEAT || '/' || e.FINALLANE || ';' || trim(coalesce(e.PRELIMTIME, '')) || ';' || "
              "trim(coalesce(e.FINALTIME, '')) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
              "e.EVENT IN (1, 5) ORDER BY e.EVENT, a.LAST, a.FIRST"));
    };
    auto girl = [this](const char* first) {
        return value(S("SELECT ID FROM athletes WHERE FIRST = ? AND IR = 'I'"), {S(first)}).toLongLong();
    };
    // A: Ada, Bea, Cam and Eve entered in event 1 at 30.00 long course, Bea and Eve in prelims heat 1,
    // Cam with no prelims heat and lane; both relays of event 5 at 2:10.00 long course.
    exec(S("DELETE FROM entries WHERE EVENT = 1"));
    const struct {
        const char* first;
        int lane;
    } onA[] = {{"Ada", 1}, {"Bea", 2}, {"Cam", 0}, {"Eve", 3}};
    for (const auto& e : onA)
        exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMHEAT, PRELIMLANE, "
               "FINALHEAT, "
               "FINALLANE, PRELIMTIME, FINALTIME, EXHIBITION, OVC, DBID) VALUES (?, 1, 'I', '30.00', 'L', ?, "
               "?, 0, "
               "0, ' ', ' ', 0, 0, 0)"),
             {girl(e.first), e.lane > 0 ? 1 : 0, e.lane});
    exec(S(
        "UPDATE entries SET SEEDTIME = '130.00', SEEDCOURSE = 'L', PRELIMHEAT = 1, PRELIMLANE = 3 + EID % 2, "
        "FINALHEAT = 0, FINALLANE = 0, PRELIMTIME = ' ', FINALTIME = ' ', PRELIMPLACE = 0, FINALPLACE = 0 "
        "WHERE EVENT = 5"));
    keepA();
    for (const bool heatLane : {true, false}) {
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(reader) + (heatLane ? " by heat and lane" : " by time"));
            restoreA();
            byHeatLane(heatLane);
            const QStringList storedOnA = seedRows();
            QStringList onB;
            const QString file = fileOfB([&] {
                byHeatLane(heatLane);
                // B's own seeds (its file gives every seed the meet's course), late entries Dee (prelims
                // heat 1 lane 5) and Flo (no prelims heat and lane), Eve scratched on the pad, the prelims
                // swum and a final of Ada and the Hudson relay.
                exec(S("UPDATE entries SET SEEDTIME = CASE ATHLETEID WHEN ? THEN '29.50' WHEN ? THEN '31.00' "
                       "ELSE '32.00' END, SEEDCOURSE = 'Y' WHERE EVENT = 1"),
                     {girl("Ada"), girl("Bea")});
                exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMHEAT, "
                       "PRELIMLANE, "
                       "FINALHEAT, FINALLANE, PRELIMTIME, FINALTIME, EXHIBITION, OVC, DBID) VALUES "
                       "(?, 1, 'I', '27.07', 'Y', 1, 5, 0, 0, ' ', ' ', 0, 0, -50), "
                       "(?, 1, 'I', '27.08', 'Y', 0, 0, 0, 0, ' ', ' ', 0, 0, -51)"),
                     {girl("Dee"), girl("Flo")});
                scratchOnPadByEvent(1, S("Eng, Eve"));
                exec(S("UPDATE entries SET PRELIMTIME = printf('%.2f', 60 + EID % 7), PRELIMPLACE = 1 + EID "
                       "% 7 "
                       "WHERE EVENT = 1 AND ATHLETEID <> ?"),
                     {girl("Eve")});
                exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 4, FINALTIME = '58.90', FINALPLACE = 1 "
                       "WHERE EVENT = 1 AND ATHLETEID = ?"),
                     {girl("Ada")});
                exec(S("UPDATE entries SET SEEDTIME = CASE WHEN EID = ? THEN '128.00' ELSE '135.00' END, "
                       "SEEDCOURSE = 'Y', PRELIMTIME = printf('%.2f', 131 + EID % 2), PRELIMPLACE = 1 + EID "
                       "% 2 "
                       "WHERE EVENT = 5"),
                     {relayOf(5, 2)});
                exec(
                    S("UPDATE entries SET FINALHEAT = 1, FINALLANE = 4, FINALTIME = '128.55', FINALPLACE = 1 "
                      "WHERE EID = ?"),
                    {relayOf(5, 2)});
                onB = seedRows();
            });
            byHeatLane(heatLane);
            // Entered by heat and lane, the non-finalists stored here keep their seeds (Bea, Cam, Eve
            // and the Marlins relay); everything else is as on B.
            QStringList expected = onB;
            if (heatLane)
                for (QString& row : expected)
                    for (const QString& a : storedOnA)
                        if (a.section(QLatin1Char(';'), 0, 1) == row.section(QLatin1Char(';'), 0, 1) &&
                            row.section(QLatin1Char(';'), 4, 4) == QLatin1String("0/0"))
                            row = QStringList({row.section(QLatin1Char(';'), 0, 1),
                                               a.section(QLatin1Char(';'), 2, 2),
                                               row.section(QLatin1Char(';'), 3)})
                                      .join(QLatin1Char(';'));
            const QString seeds =
                S("SELECT trim(a.FIRST) || ' ' || e.SEEDTIME || ' ' || e.SEEDCOURSE FROM entries "
                  "e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = 1 ORDER BY a.FIRST");
            const QStringList seedsExpected =
                heatLane ? QStringList{S("Ada 29.50 Y"), S("Bea 30.00 L"), S("Cam 30.00 L"),
                                       S("Dee 27.07 Y"), S("Eve 30.00 L"), S("Flo 27.08 Y")}
                         : QStringList{S("Ada 29.50 Y"), S("Bea 31.00 Y"), S("Cam 32.00 Y"),
                                       S("Dee 27.07 Y"), S("Eve 32.00 Y"), S("Flo 27.08 Y")};
            for (int run = 1; run <= 2; ++run) {
                SCOPED_TRACE(run);
                read(reader, file);
                EXPECT_EQ(lines(seedRows()), lines(expected));
                EXPECT_EQ(rows(seeds), seedsExpected);
            }
            if (!heatLane)
                continue;
            // A's SD3 export writes the seeds kept: Bea's and Cam's in their D0, the Marlins relay's in
            // its E0.
            ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
            lenient.install();
            SdifExportSettings settings;
            loadSdifScreen(settings, false);
            settings.hostName = S("Pat Coach");
            settings.phone = S("312-555-0199");
            const QString sd3 = folder + S("/results.sd3");
            QFile::remove(sd3);
            lenient.answerSaveFile(sd3);
            ExportNow(settings, S("1"), S("5"), 1, false);
            lenient.uninstall();
            QStringList written;
            for (const QString& r : readText1252(sd3).value_or(QString()).split(S("\r\n"))) {
                if (r.startsWith(QLatin1String("D0")) && r.mid(72, 4).trimmed() == QLatin1String("1"))
                    written << r.mid(11, 28).trimmed() + QLatin1Char(' ') + r.mid(88, 8).trimmed();
                if (r.startsWith(QLatin1String("E0")) && r.mid(26, 4).trimmed() == QLatin1String("5"))
                    written << r.mid(11, 1) + QLatin1Char(' ') + r.mid(45, 8).trimmed();
            }
            EXPECT_TRUE(written.contains(S("Bond, Bea 30.00"))) << lines(written);
            EXPECT_TRUE(written.contains(S("Cruz, Cam 30.00"))) << lines(written);
            EXPECT_TRUE(written.contains(S("Diaz, Dee 27.07"))) << lines(written);
            EXPECT_EQ(written.filter(S(" 2:10.00")).size(), 1) << lines(written);
        }
    }
}

} // namespace
