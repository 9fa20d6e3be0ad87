#include "exchange/sdifimportmeet.h"
#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "sdifimportfixture.h"
#include "seeding/seeding.h"
#include "store/completeres.h"

// "Make Meet Time a Seed Time" (option 2) on another meet's results file: the finals times become
// this meet's seeds, and nothing of that meet's results, heats, lanes or splits becomes a result
// here; option 1 on the same file brings the results. A new entry takes no place for a round the
// record leaves without a time or code.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class SdifSeedsTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
        addEvent(31, S("GIRLS"), S("9"), S("10"), 1, S("DIVING"));
        for (int p = 1; p <= 3; ++p)
            db().execute(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
                         {p, QString::number(8 - 2 * p), QString::number(16 - 4 * p)});
    }

    // A relay record with its finals heat, lane and place (86-89, 93-95) and prelim time (55-62).
    static QByteArray relay(const char* letter, const char* seed, const char* prelim, const char* finals,
                            const char* heatLane, const char* place)
    {
        QByteArray r = e0(letter, " 19", seed, finals);
        r.replace(54, 8, QByteArray(prelim).leftJustified(8, ' '));
        r.replace(85, 4, QByteArray(heatLane).leftJustified(4, ' '));
        r.replace(92, 3, QByteArray(place).leftJustified(3, ' '));
        return r;
    }

    // A league's results file as its program writes it: finals with heats, lanes, places and splits,
    // a DNF and a DQ, a swimmer this meet already holds, a diver, a relay that swam the final and one
    // that swam only the prelims.
    QByteArray leagueResults()
    {
        const Swim ann{.name = "Ash, Ann", .seed = " 1:02.00", .prelim = " 1:01.00", .finals = " 1:00.00",
                       .prelimHeatLane = " 2 3", .finalHeatLane = " 1 4", .places = "  3  1"};
        const Swim bea{.name = "Bay, Bea", .seed = " 1:03.00", .finals = "     DNF", .finalHeatLane = " 1 5"};
        const Swim cyd{.name = "Cole, Cyd", .seed = " 1:04.00", .finals = "      DQ", .finalHeatLane = " 1 3"};
        const Swim dee{.name = "Dunn, Dee", .seed = " 1:05.00", .finals = " 1:05.00", .finalHeatLane = " 1 6",
                       .places = "  0  2"};
        const Swim fay{.name = "Fox, Fay", .event = "  31", .distance = "   1", .stroke = "H", .seed = "  200.00",
                       .finals = "  250.50", .finalHeatLane = " 1 1", .places = "  0  1"};
        QByteArray out = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team")});
        for (const QByteArray& r :
             {d0(ann), g0("Ash, Ann", {"29.00", "1:00.00"}), d0(bea), d0(cyd), d0(dee),
              g0("Dunn, Dee", {"31.00", "1:05.00"}), d0(fay), relay("A", " 2:20.00", "", " 2:10.00", " 1 4", "  1"),
              f0("Ash, Ann", "1"), f0("Bay, Bea", "2"), g0("Riverside Rays", {"1:05.00", "2:10.00"}),
              relay("B", " 2:30.00", " 2:25.00", "", "", "  2"), z0()})
            out += r + "\r\n";
        return out;
    }

    // This meet already holds Dee in event 1 with her own swim, heat, lane and splits.
    void holdDee()
    {
        db().execute(S("INSERT INTO teams (NAMEE, INITIALS, LSC) VALUES ('RIVERSIDE RAYS SWIM ', 'RAYS', 'IL')"));
        db().execute(S("INSERT INTO athletes (FIRST, LAST, SEX, AGE, BIRTHDATE, CLUB, IR) VALUES ('Dee', 'Dunn', 'F', "
                       "'09', '06/15/2010', (SELECT TEAMID FROM teams), 'I')"));
        db().execute(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMTIME, FINALTIME, "
                       "PRELIMPLACE, FINALPLACE, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, EXHIBITION, OVC) "
                       "VALUES ((SELECT ID FROM athletes), 1, 'I', '66.00', 'Y', ' ', '70.00', 0, 2, 0, 0, 1, 5, 0, 0)"));
        db().execute(S("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) VALUES "
                       "(1, (SELECT ID FROM athletes), 1, '   34.00', 'F', '34.00'), "
                       "(1, (SELECT ID FROM athletes), 2, ' 1:10.00', 'F', '70.00')"));
        db().execute(S("UPDATE events SET CompleteRes = 'N' WHERE EVENTNUM = 1"));
    }

    QList<QStringList> entries()
    {
        return rows(S("SELECT e.EVENT, trim(a.LAST) || CASE e.RI WHEN 'R' THEN ' ' || a.FIRST ELSE '' END, "
                      "e.SEEDTIME, e.PRELIMTIME, e.FINALTIME, e.PRELIMPLACE || '/' || e.FINALPLACE, "
                      "e.PRELIMHEAT || '/' || e.PRELIMLANE, e.FINALHEAT || '/' || e.FINALLANE FROM entries e "
                      "JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EVENT, 2"));
    }

    // The times the results screen shows for the event's scoring round.
    QStringList shownTimes(int event)
    {
        QStringList out;
        for (const NamedResult& r : scoringRoundRows(db(), event))
            out << r.time.trimmed();
        return out;
    }
};

TEST_F(SdifSeedsTest, MeetTimesAsSeedsBringTheSeedsAndNoResultOfTheOtherMeet)
{
    struct Case {
        int option;
        QList<QStringList> entries;
        QStringList splits;   // event athlete-last round number
        QStringList complete; // events 1, 19, 31
    };
    const QStringList deesOwn{S("1 Dunn F 1 34.00"), S("1 Dunn F 2 70.00")};
    const Case cases[] = {
        {2,
         {{S("1"), S("Ash"), S("60.00"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("1"), S("Bay"), S("9999.55"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("1"), S("Cole"), S("9999.66"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("1"), S("Dunn"), S("65.00"), S(" "), S("70.00"), S("0/2"), S("0/0"), S("1/5")},
          {S("19"), S("RIVERSIDE RAYS SWIM A"), S("130.00"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("19"), S("RIVERSIDE RAYS SWIM B"), S("9999.55"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("31"), S("Fox"), S("250.50"), S(" "), S(" "), S("0/0"), S("0/0"), S("0/0")}},
         deesOwn,
         {S("N"), S(""), S("")}},
        // Option 1, as ever: the results arrive, and their events are marked; the DQ is placed after the
        // times, and the DNF, stored as a scratch, after it: event 1 is complete.
        {1,
         {{S("1"), S("Ash"), S("62.00"), S("61.00"), S("60.00"), S("3/1"), S("2/3"), S("1/4")},
          {S("1"), S("Bay"), S("63.00"), S(" "), S("9999.77"), S("0/4"), S("0/0"), S("1/5")},
          {S("1"), S("Cole"), S("64.00"), S(" "), S("9999.66"), S("0/3"), S("0/0"), S("1/3")},
          {S("1"), S("Dunn"), S("65.00"), S(" "), S("65.00"), S("0/2"), S("0/0"), S("1/6")},
          {S("19"), S("RIVERSIDE RAYS SWIM A"), S("140.00"), S(" "), S("130.00"), S("0/1"), S("0/0"), S("1/4")},
          {S("19"), S("RIVERSIDE RAYS SWIM B"), S("150.00"), S("145.00"), S(" "), S("0/0"), S("0/0"), S("0/0")},
          {S("31"), S("Fox"), S("200.00"), S(" "), S("250.50"), S("0/1"), S("0/0"), S("1/1")}},
         {S("1 Ash F 1 29.00"), S("1 Ash F 2 60.00"), S("1 Dunn F 1 31.00"), S("1 Dunn F 2 65.00"),
          S("19 RIVERSIDE RAYS SWIM F 1 65.00"), S("19 RIVERSIDE RAYS SWIM F 2 130.00")},
         {S("Y"), S("N"), S("Y")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        db().execute(S("UPDATE events SET CompleteRes = NULL"));
        holdDee();
        ASSERT_TRUE(import(leagueResults(), c.option, {{S("Warning"), vb::Yes}}));
        EXPECT_EQ(entries(), c.entries);
        EXPECT_EQ(rows(S("SELECT s.EVENT || ' ' || trim(a.LAST) || ' ' || s.\"ROUND\" || ' ' || s.SPLITNUM || ' ' || "
                         "s.dectime FROM splits s JOIN athletes a ON a.ID = s.ATHLETE ORDER BY s.EVENT, a.LAST, "
                         "s.SPLITNUM")),
                  [&] {
                      QList<QStringList> out;
                      for (const QString& s : c.splits)
                          out << QStringList{s};
                      return out;
                  }());
        EXPECT_EQ(rows(S("SELECT ifnull(CompleteRes, '') FROM events WHERE EVENTNUM IN (1, 19, 31) ORDER BY "
                         "EVENTNUM")),
                  (QList<QStringList>{{c.complete.at(0)}, {c.complete.at(1)}, {c.complete.at(2)}}));
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM relaynames")), S("2")) << "the relay's legs as ever";
    }
}

// After option 2 the meet is seeded and swum here: the scoring run finds no results, and the results
// screen opens the events with empty Time cells.
TEST_F(SdifSeedsTest, AfterMeetTimesAsSeedsTheMeetIsSeededWithNothingSwumYet)
{
    ASSERT_TRUE(import(leagueResults(), 2));
    EXPECT_EQ(rows(S("SELECT COUNT(*) FROM events WHERE CompleteRes IS NOT NULL")), (QList<QStringList>{{S("0")}}));

    meetState().NoviceUser = 1;
    HeadlessScoringView view;
    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
    prompts.install();
    automaticScoringRun(S("1"), S("31"), 0, view);
    const auto told = prompts.messages();
    prompts.uninstall();
    meetState().NoviceUser = 0;
    QStringList reminders;
    for (const auto& m : told)
        if (m.title == QString::fromLatin1(scoringmsg::IncompleteTitle))
            reminders << m.text;
    for (const int event : {1, 19, 31})
        EXPECT_TRUE(reminders.contains(QString::fromLatin1(scoringmsg::Incomplete).arg(event))) << event;
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM entries WHERE val(ifnull(FINALPOINTS, 0)) > 0")), S("0"));

    SeedRun run;
    run.Text1 = S("1");
    run.Text2 = S("31");
    ScriptedPrompts seeding{ScriptedPrompts::Mode::Lenient};
    seeding.install();
    SEEDNOW(run);
    seeding.uninstall();
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM entries WHERE FINALHEAT > 0")), S("7")) << "seeded here";
    for (const int event : {1, 19, 31})
        EXPECT_EQ(shownTimes(event), QStringList(int(scoringRoundRows(db(), event).size()), QString())) << event;
    EXPECT_EQ(shownTimes(1).size(), 4);
}

// A record new to the meet that carries only its prelims keeps no finals place, relay or swimmer;
// the round with its time keeps its place.
TEST_F(SdifSeedsTest, ANewEntryTakesNoPlaceForARoundWithoutATime)
{
    const Swim ann{.name = "Ash, Ann", .prelim = " 1:01.00", .prelimHeatLane = " 2 3", .places = "  6  7"};
    const QByteArray file = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team"), d0(ann),
                                       relay("A", " 1:35.00", " 1:32.76", "", "", "  7"), z0()});
    QByteArray withPrelimPlace = file;
    // The relay's prelim place (90-92) beside its finals place.
    const int e0At = file.indexOf("E0");
    withPrelimPlace.replace(e0At + 89, 3, "  6");
    ASSERT_TRUE(import(withPrelimPlace));
    EXPECT_EQ(rows(S("SELECT EVENT, PRELIMTIME, PRELIMPLACE, FINALTIME, FINALPLACE FROM entries ORDER BY EVENT")),
              (QList<QStringList>{{S("1"), S("61.00"), S("6"), S(" "), S("0")},
                                  {S("19"), S("92.76"), S("6"), S(" "), S("0")}}));
}

} // namespace
