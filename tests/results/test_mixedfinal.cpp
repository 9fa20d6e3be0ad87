#include "test_savemeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "results/eventresultsprint.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QMap>

#include <gtest/gtest.h>

// The Finals round of a mixed event (made by a meet file: the event editor makes a mixed event a timed
// final) is placed as one order of both sexes and the mixed relay teams. The save scores it so, and
// the scoring run gives the same points in every sex step, with team totals equal to the save's. A
// mixed timed final places each sex, and the mixed relay teams, on its own: the save scores each on
// its own places, as the run does.

namespace
{

class MixedFinalTest : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        meetState().NoviceUser = 0;
        QStringList values;
        for (int p = 1; p <= 16; ++p)
            values << QString::number(17 - p); // place 15 is worth 2, place 16 worth 1
        setPoints(values);
        previewBefore = installReportPreview([](const QString&, qint16, qint16) {});
    }
    void TearDown() override
    {
        installReportPreview(previewBefore);
        SaveMeet::TearDown();
    }

    // One swim of the round: the athlete's sex ("X" a mixed relay team), team and time. Swim k of a
    // final is finalist k in the placing order: eight to a heat, the A final first.
    struct Swim {
        char sex;
        int team;
        double time;
    };
    // The event (its format, kind and sub event) and its round swum and saved.
    struct Round {
        int format = 5;
        QString ir = QStringLiteral("I");
        int subEvent = 0; // a multi-age event's sub event whose final this is (2: "B"), 0 none
        QString eventSex = QStringLiteral("MIXED"); // or GIRLS
    };
    void swimAndSave(const Round& round, const QVector<Swim>& swims)
    {
        const bool finals = round.format > 3 && round.format != 7;
        const QStringList subs = round.subEvent > 0 ? QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                                    : QStringList{QString()};
        for (const QString& sub : subs) {
            Event e;
            e.desc = QString::number(round.format);
            e.eventsex = round.eventSex;
            e.sx = round.eventSex == QLatin1String("MIXED") ? QStringLiteral("X") : QStringLiteral("F");
            e.ir = round.ir;
            e.multiage = round.subEvent > 0 ? QStringLiteral("YES") : QStringLiteral("NO");
            e.sub = sub;
            e.subLow = sub == QLatin1String("B") ? QStringLiteral("9") : QStringLiteral("0");
            e.subHigh = sub == QLatin1String("B") ? QStringLiteral("10") : QStringLiteral("8");
            addEvent(e);
        }
        exec(QStringLiteral("UPDATE events SET score = 'YES'"));
        for (int k = 1; k <= swims.size(); ++k) {
            const Swim& s = swims[k - 1];
            const QString sex = QString(QLatin1Char(s.sex));
            const int heat = finals ? (k - 1) / 8 + 1 : 1;
            const int lane = finals ? (k - 1) % 8 + 1 : k;
            const int age = round.subEvent > 0 ? 9 : 30;
            addAthlete(k, sex, age, s.team);
            if (round.ir == QLatin1String("R"))
                exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {k});
            addEntry(k, 1,
                     {{QStringLiteral("FINALHEAT"), heat},
                      {QStringLiteral("FINALLANE"), lane},
                      {QStringLiteral("MULTI"), round.subEvent}});
            addSwim(k, QStringLiteral("  :%1").arg(s.time, 0, 'f', 2), heat, lane,
                    {{QStringLiteral("SEX"), sex}, {QStringLiteral("AGE"), QString::number(age)}});
        }
        show(1, finals ? 2 : 1);
        state.RoundLanes = currentEvent().CurFinalLanes;
        if (round.subEvent > 0) {
            // The event list's line names the sub event in character 51.
            state.EventLines = {QString(50, QLatin1Char(' ')) + QString(QChar(64 + round.subEvent))};
            state.EventIndex = 0;
            meetState().CurSubEvent = static_cast<qint16>(round.subEvent);
        }
        ASSERT_EQ(save(), 0);
        saved = column(QStringLiteral("SELECT FINALPOINTS FROM entries ORDER BY EID"));
        sexes.clear();
        for (const Swim& s : swims)
            sexes << QString(QLatin1Char(s.sex));
    }
    // A team-score run as the Scoring screen starts it: score type 1 combined + 2 male + 4 female;
    // `ages` 1 by the event age groups.
    void scoringRun(int scoreType, int ages)
    {
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
        ScoringState scoring;
        ScoringScreenOptions options;
        HeadlessScoringView view;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QStringLiteral("1");
        options.optages = ages;
        qint16 start = 1, end = 1, sequence = 1, kind = 0, type = qint16(scoreType), html = 0,
               age = qint16(ages);
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    }
    // Each section of the run's team scores: "COMBINED, MALE or FEMALE: team points", by kind and team.
    QStringList sections()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT RECORD1, trim(TEAM), POINTS FROM hstable WHERE \"NEXT\" = 555 "
                           "ORDER BY 1, 2"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().section(QLatin1Char(' '), 0, 0) + QStringLiteral(": ") +
                       rs.field(1).toString() + QLatin1Char(' ') +
                       QString::number(rs.field(2).toString().toDouble(), 'f', 3);
        return out;
    }
    // The sections `points` (by entry) give: each team's swimmers of the section's sex, the mixed relay
    // teams in the combined section only.
    QStringList sectionsOf(const QStringList& points, int scoreType)
    {
        const struct {
            int bit;
            const char* title;
            const char* sexes;
        } kinds[] = {{1, "COMBINED", "FMX"}, {4, "FEMALE", "F"}, {2, "MALE", "M"}};
        QStringList out;
        for (const auto& kind : kinds) {
            if ((scoreType & kind.bit) == 0)
                continue;
            QMap<QString, double> teams;
            Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
                "SELECT a.SEX, trim(t.NAMEE), e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                "JOIN teams t ON t.TEAMID = a.CLUB ORDER BY e.EID"));
            for (; !rs.eof(); rs.moveNext()) {
                const double value = points.value(rs.field(2).toInt() - 1).toDouble();
                if (QString::fromLatin1(kind.sexes).contains(rs.field(0).toString()) && value > 0)
                    teams[rs.field(1).toString()] += value;
            }
            for (auto it = teams.begin(); it != teams.end(); ++it)
                out << QString::fromLatin1(kind.title) + QStringLiteral(": ") + it.key() + QLatin1Char(' ') +
                           QString::number(it.value(), 'f', 3);
        }
        out.sort();
        return out;
    }
    // The points the run wrote to the entries of the sexes it scores, `expected` where it scores none.
    QStringList runPoints(int scoreType, bool whole, const QStringList& expected)
    {
        const QStringList now = column(QStringLiteral("SELECT FINALPOINTS FROM entries ORDER BY EID"));
        QStringList out;
        for (int i = 0; i < now.size(); ++i) {
            const QString& sex = sexes.at(i);
            const bool scored = whole || (scoreType & 1) || (sex == QLatin1String("M") && (scoreType & 2)) ||
                                (sex == QLatin1String("F") && (scoreType & 4));
            out << (scored ? now.at(i) : expected.at(i));
        }
        return out;
    }

    // A meet without events, swimmers or working rows.
    void emptyMeet()
    {
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        clearWorkRows();
    }
    // Every kind of run (combined, male only, female only, all three, by the event age groups)
    // writes `expected` to the entries it scores, every entry of a final placed whole, and totals
    // each team's points by section. A run for one sex that has no points only says so: not run.
    void everyRunGives(const QStringList& expected, bool whole)
    {
        const struct {
            int scoreType;
            int ages;
        } runs[] = {{1, 0}, {2, 0}, {4, 0}, {7, 0}, {1, 1}};
        for (const auto [scoreType, ages] : runs) {
            if (sectionsOf(expected, scoreType).isEmpty())
                continue;
            SCOPED_TRACE(scoreType * 10 + ages);
            scoringRun(scoreType, ages);
            EXPECT_EQ(runPoints(scoreType, whole, expected), expected);
            EXPECT_EQ(sections(), sectionsOf(expected, scoreType));
        }
    }

    // A final of 16 in two heats of 8, the sexes taking turns, on teams 1 1 2 2 1 1 2 2 ... (or
    // `teams`, a digit each): finalist k swims 25.00 + k / 10, but for `tied`, who touches in the
    // time of the finalist before.
    static QVector<Swim> final16(const char* sexes, int tied, const char* teams = nullptr)
    {
        QVector<Swim> out;
        for (int k = 1; k <= 16; ++k) {
            const int team = teams ? teams[k - 1] - '0' : (k - 1) / 2 % 2 + 1;
            out.push_back({sexes[k - 1], team, 25.0 + 0.1 * (k == tied ? k - 1 : k)});
        }
        return out;
    }

    // The points the event results print shows, in its order, and the save's points in that order.
    QStringList printedPoints()
    {
        EventResultsOptions options;
        options.chkinclude[7] = true; // "Points"
        QVector<ReportRow> rows;
        EXPECT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
        QStringList out;
        for (const ReportRow& r : rows)
            out << r.POINTS;
        return out;
    }
    QStringList savedPointsAsListed()
    {
        QStringList out;
        for (const QString& p : column(
                 QStringLiteral("SELECT e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                                "ORDER BY a.SEX, e.FINALPLACE, a.LAST")))
            out << (p.toDouble() > 0 ? p : QString());
        return out;
    }

    static constexpr const char* alternate = "FMFMFMFMFMFMFMFM"; // the sexes taking turns
    QStringList saved; // the save's points, by entry
    QStringList sexes;
    ReportPreviewHandler previewBefore;
};

} // namespace

TEST_F(MixedFinalTest, AFinalIsPlacedAndScoredAsOneOrderInTheSaveAndInEverySexStepOfTheRun)
{
    struct Case {
        const char* name;
        Round round;
        QVector<Swim> swims;
        bool restricted; // 7 scorers a team, the others moving up
        bool whole;      // placed as one order (a Finals round), not sex by sex (a timed final)
        int tieAt;       // the entry tied with the one before (1-based)
        const char* tiePoints;
        QStringList runs; // the points of every run; empty: the save's
    };
    // A timed final places each sex on its own, and the run scores each sex's places: the women's
    // eight places, the last shared, and the men's seven.
    const QStringList timed{"16", "16", "15", "15", "14", "14", "13",    "13",
                            "12", "12", "11", "11", "10", "10", "8.500", "8.500"};
    const Case cases[] = {
        {"a woman and a man tie in the B final", {}, final16(alternate, 16), false, true, 16, "1.500", {}},
        {"two women tie", {}, final16("FMFMFMFMFMFMFMFF", 16), false, true, 16, "1.500", {}},
        // Finalists 7 (F) and 8 (M), team 2's third and fourth scorers, share place 7.
        {"restricted scoring", {}, final16(alternate, 8), true, true, 8, "9.500", {}},
        {"a multi-age event's final", {.subEvent = 2}, final16(alternate, 16), false, true, 16, "1.500", {}},
        {"a relay final, a mixed team tied with a women's team",
         {.ir = QStringLiteral("R")},
         final16("FMXFMXFMXFMXFMXF", 16),
         false,
         true,
         16,
         "1.500",
         {}},
        // The two women tie for the women's 8th place.
        {"a timed final, two women tie",
         {.format = 1},
         final16("FMFMFMFMFMFMFMFF", 16),
         false,
         false,
         16,
         "8.500",
         timed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyMeet();
        setScoringOption(6, c.restricted ? QStringLiteral("2") : QStringLiteral("1"));
        setScoringOption(9, QStringLiteral("  7"));
        swimAndSave(c.round, c.swims);
        EXPECT_EQ(saved.at(c.tieAt - 2), QString::fromLatin1(c.tiePoints));
        EXPECT_EQ(saved.at(c.tieAt - 1), QString::fromLatin1(c.tiePoints));
        everyRunGives(c.runs.isEmpty() ? saved : c.runs, c.whole);
    }
}

TEST_F(MixedFinalTest, ATimedFinalScoresEachSexOnItsOwnPlacesInTheSaveAsInEveryRun)
{
    // Each swimmer's points in the save (worked by hand from the places within the swimmer's sex),
    // printed by the event results print and given again by every run.
    struct Case {
        const char* name;
        Round round;
        QVector<Swim> swims;
        const char* restriction; // "1" none, "2" the others move up, "3" no change in place
        bool oneTeam;            // only the first scores when one team has results
        QStringList points;      // by entry
    };
    // Place p is worth 17 - p. The 1st woman and the 1st man each take place 1's points, not a share.
    const QStringList eachSex{"16", "16", "15", "15", "14", "14", "13", "13",
                              "12", "12", "11", "11", "10", "10", "9",  "9"};
    // Team 1 has the first three women and the first two men: its third woman (finalist 5) and third
    // man (finalist 8) score nothing, and team 2's next ones take their places.
    const char* const teams = "1111122122122122";
    // The finalists swim in pairs, the man ahead of the woman entered before him.
    QVector<Swim> oneTeam;
    for (int k = 1; k <= 16; ++k)
        oneTeam.push_back({alternate[k - 1], 1, 25.0 + 0.1 * (k % 2 == 0 ? k - 1 : k + 1)});
    // The first two women share places 1 and 2; the 1st man takes place 1 whole.
    const QStringList tieInOneSex{"15.500", "15.500", "16", "15", "14", "14", "13", "13",
                                  "12",     "12",     "11", "11", "10", "10", "9",  "9"};
    const QStringList relay{"16", "16", "16", "15", "15", "15", "14", "14",
                            "14", "13", "13", "13", "12", "12", "12", "11"};
    // Two scorers a team in each sex, the others moving up within the sex, or not.
    const QStringList movedUp{"16", "16", "15", "15", "0", "14", "14", "0",
                              "13", "13", "0",  "0",  "0", "0",  "0",  "0"};
    const QStringList unmoved{"16", "16", "15", "15", "0", "14", "13", "0",
                              "12", "12", "0",  "0",  "0", "0",  "0",  "0"};
    // One team alone: only the fastest of the event scores, the 1st man.
    QStringList fastest(16, QStringLiteral("0"));
    fastest[1] = QStringLiteral("16");
    // A girls' timed final is one order: finalists 2 and 3 share places 2 and 3.
    QStringList girls{"16", "14.500", "14.500"};
    for (int p = 4; p <= 16; ++p)
        girls << QString::number(17 - p);
    const Round timed{.format = 1};
    const Round relays{.format = 1, .ir = QStringLiteral("R")};
    const Round multiAge{.format = 1, .subEvent = 2};
    const Round girlsEvent{.format = 1, .eventSex = QStringLiteral("GIRLS")};
    const QVector<Swim> alternating = final16(alternate, 0);
    const QVector<Swim> twoTeams = final16(alternate, 0, teams);
    const Case cases[] = {
        {"both sexes placed", timed, alternating, "1", false, eachSex},
        {"a tie inside one sex", timed, final16("FFMMFMFMFMFMFMFM", 2), "1", false, tieInOneSex},
        {"a relay of women's, men's and mixed teams", relays, final16("FMXFMXFMXFMXFMXF", 0), "1", false,
         relay},
        {"restricted scoring, the others moving up", timed, twoTeams, "2", false, movedUp},
        {"restricted scoring, no change in place", timed, twoTeams, "3", false, unmoved},
        {"restricted scoring, only the first of one team", timed, oneTeam, "2", true, fastest},
        // Neighbours: a multi-age mixed timed final scores each sex of its sub group on its own.
        {"a multi-age mixed timed final", multiAge, alternating, "1", false, eachSex},
        {"a girls' timed final", girlsEvent, final16("FFFFFFFFFFFFFFFF", 3), "1", false, girls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emptyMeet();
        setScoringOption(6, QString::fromLatin1(c.restriction));
        setScoringOption(9, QStringLiteral("  2"));
        setScoringOption(15, c.oneTeam ? QStringLiteral("1") : QStringLiteral("0"));
        swimAndSave(c.round, c.swims);
        EXPECT_EQ(saved, c.points);
        EXPECT_EQ(printedPoints(), savedPointsAsListed());
        everyRunGives(c.points, false);
    }
}
