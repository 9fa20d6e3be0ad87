#include "test_lanemoves.h"

#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "results/awardlabeloptions.h"
#include "scoring/scoringrun.h"
#include "store/notifier.h"
#include "support/seamanswer.h"

#include <QMap>

#include <gtest/gtest.h>

// A masters meet's prelims/finals event run on the results screen as a meet runs it: the prelims
// typed and saved, the final seeded from them, loaded, typed and saved, then the scoring run. Its
// swimmers rank together whatever their age groups; a timed final stays divided by age and sex.

namespace
{
using namespace ResultsCols;

constexpr int FinalEvent = 8;

class MastersFinalTest : public InsertingScreenTest
{
protected:
    void SetUp() override
    {
        InsertingScreenTest::SetUp();
        // The program's wiring: the save takes the masters ages from the screen (ASSIGNAGE).
        registerAreaWindows();
        MeetState& m = meetState();
        m.MastersMeet = 1;
        m.NoviceUser = 0;
        m.LaneCount = 10;
        exec(QStringLiteral("UPDATE meet SET LANES = 10"));
        exec(QStringLiteral("DELETE FROM agegroups"));
        exec(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '25', '29', 'I'), "
                            "(2, '30', '34', 'I'), (3, '35', '39', 'I')"));
        setup(SetupScoringOptions) = QString(30, QLatin1Char(' '));
        exec(QStringLiteral("DELETE FROM points"));
        for (int p = 1; p <= 24; ++p)
            exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                 {p, QString::number(30 - p), QString::number(30 - p)});
        // Event 1, a timed final already swum, is where the director goes between the rounds.
        addEvent({.number = 1, .sex = QStringLiteral("WOMENS")});
        seeded(addAthlete("Ann", "One", "41"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"finalplace", 1}});
        addEvent({.number = FinalEvent,
                  .format = QStringLiteral("5"),
                  .sex = QStringLiteral("MENS"),
                  .lanes = QStringLiteral("10/10")});
        exec(QStringLiteral("UPDATE events SET finals = 'F->S', score = 'YES', COURSE = 'Y'"));
        oldPreview = installReportPreview([](const QString&, qint16, qint16) {});
    }
    void TearDown() override
    {
        installReportPreview(oldPreview);
        saveServices().awardLabels.answer(nullptr);
        meetState().MastersMeet = 0;
        InsertingScreenTest::TearDown();
    }

    // Swimmer k (1 = the fastest of the prelims) of the given ages, of Riverside when k is odd and
    // Lakeside when even, seeded into the prelims ten to a heat.
    void swimmers(const QVector<int>& ages)
    {
        for (int k = 1; k <= ages.size(); ++k) {
            const int athlete =
                addAthlete(QStringLiteral("M%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("Masters"),
                           QString::number(ages[k - 1]), QStringLiteral("M"), k % 2 + 1);
            eids << seeded(athlete, FinalEvent, (k - 1) / 10 + 1, (k - 1) % 10 + 1, true);
        }
    }
    void show(int event, const char* mark)
    {
        choose(QStringLiteral("comboevents"),
               screen->state().EventLines.at(lineOf(screen->state(), event, QString::fromLatin1(mark))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }
    void typeTime(int heat, int lane, double seconds)
    {
        const QString typed = QString::number(qRound(seconds * 100));
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(heat, lane), TimeCol, typed))
            << heat << "/" << lane;
    }
    void typeCode(int heat, int lane, const QString& code)
    {
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(heat, lane), TimeCol, code));
    }
    // The prelims: swimmer k swims 56.90 + k / 10 (M01 57.00, M02 57.10).
    void typePrelims()
    {
        for (int k = 1; k <= eids.size(); ++k)
            typeTime((k - 1) / 10 + 1, (k - 1) % 10 + 1, 56.90 + 0.1 * k);
    }
    // The final, where each finalist swims: the A final in reverse order of the prelims; the B final
    // in prelims order, but for its last qualifier, who swims the meet's fastest time, 55.00.
    static double finalTime(int k) { return k <= 10 ? 57.00 - 0.1 * k : k == 20 ? 55.00 : 57.00 + 0.1 * k; }
    void typeFinal(int scratched)
    {
        for (int k = 1; k <= 20 && k <= eids.size(); ++k) {
            const int heat = entry(eids[k - 1], QStringLiteral("FINALHEAT")).toInt();
            const int lane = entry(eids[k - 1], QStringLiteral("FINALLANE")).toInt();
            if (k == scratched)
                typeCode(heat, lane, QStringLiteral("SCR"));
            else
                typeTime(heat, lane, finalTime(k));
        }
    }
    // The event swum on the screen: the prelims typed and saved (which seeds the final), the final
    // loaded, typed and saved. `scratched`: the finalist scratched after the seeding, 0 none.
    void swimTheEvent(int scratched)
    {
        runScreen([&](ENTERINGRESULTS*) {
            show(FinalEvent, "P");
            typePrelims();
            show(1, "F"); // saves the prelims and seeds the final
            afterPrelims = of(QStringLiteral("PRELIMPLACE")) + of(QStringLiteral("FINALHEAT"));
            if (scratched > 0)
                exec(QStringLiteral("UPDATE entries SET FINALSCR = 'Y' WHERE EID = ?"),
                     {eids[scratched - 1]});
            show(FinalEvent, "F");
            typeFinal(scratched);
            show(1, "F"); // saves the final
            click(QStringLiteral("CMDEXIT"));
        });
    }
    QStringList of(const QString& field, int from, int to)
    {
        QStringList out;
        for (int k = from; k <= to; ++k)
            out << entry(eids[k - 1], field).toString().trimmed();
        return out;
    }
    QStringList of(const QString& field) { return of(field, 1, static_cast<int>(eids.size())); }
    static QStringList numbers(int from, int to)
    {
        QStringList out;
        for (int n = from; n <= to; ++n)
            out << QString::number(n);
        return out;
    }
    // The run as the Scoring screen starts it, team scores, combined, over the event.
    void scoringRun(int event = FinalEvent)
    {
        ScoringState scoring;
        ScoringScreenOptions options;
        HeadlessScoringView view;
        options.txtstartnum = QString::number(event);
        options.txtendnum = QString::number(event);
        qint16 start = qint16(event), end = qint16(event), sequence = 1, kind = 0, type = 1, html = 0,
               age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    }
    // Each team's points in the event, as its entries hold them.
    QMap<QString, double> teamSums(int event = FinalEvent)
    {
        QMap<QString, double> out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT trim(t.INITIALS), e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = "
                           "e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT = ?"),
            {event});
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString()] += rs.field(1).toString().toDouble();
        return out;
    }
    QMap<QString, double> teamScores()
    {
        QMap<QString, double> out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT trim(teaminitials), teamscore FROM teamscores"));
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString()] = rs.field(1).toString().toDouble();
        return out;
    }

    QVector<int> eids;
    QStringList afterPrelims; // the prelims places, then the final heats, as the prelims save left them
    ReportPreviewHandler oldPreview;
};

} // namespace

TEST_F(MastersFinalTest, APrelimsAndFinalsEventRanksItsSwimmersTogetherAndScoresByItsFinalPlaces)
{
    // The final's places of finalists 1 .. 20: the A final in reverse, the B final's last qualifier
    // first of its heat's band (11).
    const QStringList final{"10", "9",  "8",  "7",  "6",  "5",  "4",  "3",  "2",  "1",
                            "12", "13", "14", "15", "16", "17", "18", "19", "20", "11"};
    QStringList scratchFinal = final;
    scratchFinal.replace(0, QStringLiteral("9"));
    scratchFinal.replace(1, QStringLiteral("8"));
    scratchFinal.replace(2, QStringLiteral("10"));
    const auto pointsOf = [](const QStringList& places, int scratched, int restrictedFrom) {
        QStringList out;
        for (int k = 1; k <= places.size(); ++k) {
            const int place = places[k - 1].toInt();
            const bool scores = k != scratched && (restrictedFrom == 0 || k < restrictedFrom || k == 20);
            out << (scores ? QString::number(30 - place) : QStringLiteral("0"));
        }
        return out;
    };
    QVector<int> twoGroups;
    for (int k = 1; k <= 20; ++k)
        twoGroups << (k % 2 == 1 ? 27 : 32);
    // Three groups of ten: the oldest swim the ten fastest prelims.
    QVector<int> threeGroups;
    for (int k = 1; k <= 30; ++k)
        threeGroups << (k <= 10 ? 37 : k % 2 == 1 ? 27 : 32);

    struct Case {
        const char* name;
        QVector<int> ages;
        int scratched;   // the finalist scratched after the seeding, 0 none
        bool restricted; // 8 scorers per team, the others moving up
        QStringList finalPlaces;
        QStringList finalPoints;
    };
    const Case cases[] = {
        {"two age groups", twoGroups, 0, false, final, pointsOf(final, 0, 0)},
        {"three age groups, the oldest the fastest", threeGroups, 0, false, final, pointsOf(final, 0, 0)},
        {"a finalist scratched after the seeding", twoGroups, 3, false, scratchFinal,
         pointsOf(scratchFinal, 3, 0)},
        // Each team's ninth and tenth finalists (16 to 19) do not score; the others keep their places.
        {"restricted scoring", twoGroups, 0, true, final, pointsOf(final, 0, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM entries WHERE EVENT = ?"), {FinalEvent});
        exec(QStringLiteral("DELETE FROM athletes WHERE ID > 1"));
        exec(QStringLiteral("DELETE FROM teamscores"));
        eids.clear();
        setOption(meetState().SetupValues, ScoringOption::ScorerRestriction,
                  c.restricted ? QStringLiteral("2") : QStringLiteral("1"));
        setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("  8"));
        savesetup(meetState().SetupValues); // the screen reads the setup when it opens
        swimmers(c.ages);
        const int count = static_cast<int>(c.ages.size());
        swimTheEvent(c.scratched);
        // The prelims placed by time, whatever the age group: M02 (32) second, behind M01 (27). The
        // final holds the 20 fastest: the A final the first ten, the B final the next.
        QStringList heats;
        for (int k = 1; k <= count; ++k)
            heats << QString::number(k <= 10 ? 1 : k <= 20 ? 2 : 0);
        EXPECT_EQ(afterPrelims, numbers(1, count) + heats);
        EXPECT_EQ(of(QStringLiteral("FINALPLACE"), 1, 20), c.finalPlaces);
        EXPECT_EQ(of(QStringLiteral("FINALPOINTS"), 1, 20), c.finalPoints);
        // No masters place is written for either round.
        EXPECT_EQ(of(QStringLiteral("MASTERSPLACE")).join(QString()), QString());
        const QMap<QString, double> saved = teamSums();

        // The scoring run places the final as the save did, points and team totals alike.
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0' WHERE EVENT = ?"),
             {FinalEvent});
        scoringRun();
        EXPECT_EQ(of(QStringLiteral("FINALPOINTS"), 1, 20), c.finalPoints);
        EXPECT_EQ(teamScores(), saved);
        if (count > 20) {
            EXPECT_EQ(of(QStringLiteral("FINALPLACE"), 21, count),
                      QStringList(count - 20, QStringLiteral("0")));
        }
    }
}

// The award labels of the final go by its places, as in any other meet.
TEST_F(MastersFinalTest, TheFinalsAwardLabelsGoByItsPlaces)
{
    QVector<int> ages;
    for (int k = 1; k <= 20; ++k)
        ages << (k % 2 == 1 ? 27 : 32);
    swimmers(ages);
    swimTheEvent(0);
    QString record(40, QLatin1Char(' '));
    record.replace(0, 3, QStringLiteral("3  "));
    record[20] = QLatin1Char('1');
    record[22] = QLatin1Char('1');
    setup(SetupAwardLabelOptions) = record;
    savesetup(meetState().SetupValues);
    exec(QStringLiteral("DELETE FROM printed"));
    QStringList printed;
    const ReportPrinter before = installReportPrinter(
        [&](const QString& path, qint16, qint16, const QString&, const QString&) { printed << path; });
    ScopedAnswer<void(LabelInfo&, bool)> dialog(notifier().labelinfo, [](LabelInfo& info, bool) {
        info.IndivPlaces = 3;
        info.cflag = 1;
        info.PrintPreview1 = 1;
    });
    runScreen([&](ENTERINGRESULTS*) {
        show(FinalEvent, "F");
        click(QStringLiteral("cmdAwardLabels"));
        click(QStringLiteral("CMDEXIT"));
    });
    installReportPrinter(before);
    EXPECT_EQ(printed, QStringList{QStringLiteral("zarnawards.rpt")});
    QStringList labels;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT trim(NAMEE) || ' ' || trim(PLACE) FROM hstable4 ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext())
        labels << rs.field(0).toString();
    // The A final's first three, who were its last three in the prelims.
    EXPECT_EQ(labels, QStringList({"M10 MASTERS 1", "M09 MASTERS 2", "M08 MASTERS 3"}));
}

// A timed final of the masters meet stays divided by age group and sex, or by sex alone, and scores by
// its masters places, in the save and the run.
TEST_F(MastersFinalTest, ATimedFinalStaysDividedByAgeAndSexOrBySexAlone)
{
    constexpr int Timed = 3;
    addEvent({.number = Timed, .sex = QStringLiteral("MIXED")});
    exec(QStringLiteral("UPDATE events SET score = 'YES', COURSE = 'Y' WHERE eventnum = ?"), {Timed});
    struct Swimmer {
        const char* sex;
        int age;
        double time;
    };
    const Swimmer swimmers[] = {{"F", 27, 30.00}, {"F", 27, 31.00}, {"F", 32, 29.00},
                                {"M", 27, 28.00}, {"M", 32, 27.00}, {"M", 32, 27.50}};
    for (int i = 0; i < 6; ++i) {
        const int athlete =
            addAthlete(QStringLiteral("S%1").arg(i + 1), QStringLiteral("Masters"),
                       QString::number(swimmers[i].age), QString::fromLatin1(swimmers[i].sex), i % 2 + 1);
        eids << seeded(athlete, Timed, 1, i + 1);
    }
    struct Case {
        const char* separate;
        QStringList mastersPlaces;
        QStringList places;
        QStringList points;
    };
    const Case cases[] = {
        {"BOTH",
         {"F    25     1", "F    25     2", "F    30     1", "M    25     1", "M    30     1",
          "M    30     2"},
         {"1", "2", "1", "1", "1", "2"},
         {"29", "28", "29", "29", "29", "28"}},
        {"GENDER",
         {"F           2", "F           3", "F           1", "M           3", "M           1",
          "M           2"},
         {"2", "3", "1", "3", "1", "2"},
         {"28", "27", "29", "27", "29", "28"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separate);
        exec(QStringLiteral("UPDATE events SET Separate = ? WHERE eventnum = ?"),
             {QString::fromLatin1(c.separate), Timed});
        exec(QStringLiteral("DELETE FROM teamscores"));
        runScreen([&](ENTERINGRESULTS*) {
            show(Timed, "F");
            for (int i = 0; i < 6; ++i)
                typeTime(1, i + 1, swimmers[i].time);
            show(1, "F");
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(of(QStringLiteral("MASTERSPLACE")), c.mastersPlaces);
        EXPECT_EQ(of(QStringLiteral("FINALPLACE")), c.places);
        EXPECT_EQ(of(QStringLiteral("FINALPOINTS")), c.points);
        const QMap<QString, double> saved = teamSums(Timed);
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0' WHERE EVENT = ?"), {Timed});
        scoringRun(Timed);
        EXPECT_EQ(of(QStringLiteral("FINALPOINTS")), c.points);
        EXPECT_EQ(teamScores(), saved);
    }
}
