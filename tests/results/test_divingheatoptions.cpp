#include "test_savemeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "reports/specialreports.h"
#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QMap>

#include <gtest/gtest.h>

// A dual meet of Lakeside and Riverside with exhibition heats: the 1 m diving event (four divers and
// an exhibition diver, all seeded in heat 1) saved through the results save, which writes each
// diver's dive order into her heat; beside it a 50 free of two heats. Results entry's automatic
// scoring run, in one division and in two, under each heat option; the dual sheet of the same meet.

namespace
{

class DivingHeatOptions : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        previous = installReportPreview([](const QString&, qint16, qint16) {});
        setPoints({QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"),
                   QStringLiteral("1")});
        addEvent({.number = 1, .stroke = QStringLiteral("DIVING"), .distance = 1});
        const struct {
            int club;
            const char* score;
            bool exhibition;
        } divers[] = {{1, "231.45", false}, {2, "228.90", false}, {1, "201.30", false}, {2, "198.75", false},
                      {1, "240.10", true}};
        int id = 0;
        for (const auto& d : divers) {
            addAthlete(++id, QStringLiteral("F"), 10, d.club);
            addEntry(id, 1, {{QStringLiteral("EXHIBITION"), d.exhibition ? -1 : 0}});
            addSwim(id, QString::fromLatin1(d.score), 1, id,
                    {{QStringLiteral("EXHIB"), d.exhibition ? -1 : 0}, {QStringLiteral("DECTIME"), d.score}});
        }
        show(1);
        EXPECT_NE(currentEvent().CurDiving, 0);
        EXPECT_EQ(save(), 0);
        // The dive order stands in the heat: the divers of one seeded heat in heats 1 to 5.
        EXPECT_EQ(fieldOf(QStringLiteral("FINALHEAT"), {1, 2, 3, 4, 5}), QStringList({"1", "2", "3", "4", "5"}));
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), {1, 2, 3, 4}), QStringList({"1", "2", "3", "4"}));
        clearWorkRows();
        // The 50 free: heat 2 swam faster.
        addEvent({.number = 2});
        const struct {
            int club;
            const char* time;
            int heat;
        } swims[] = {{1, "  :30.00", 2}, {2, "  :31.00", 2}, {1, "  :32.00", 1}, {2, "  :33.00", 1}};
        for (const auto& w : swims) {
            addAthlete(++id, QStringLiteral("F"), 10, w.club);
            addEntry(id, 2);
            addSwim(id, QString::fromLatin1(w.time), w.heat, id - 5);
        }
        show(2);
        EXPECT_EQ(save(), 0);
        clearWorkRows();
        exec(QStringLiteral("UPDATE events SET completeres = 'Y', score = 'YES'"));
    }
    void TearDown() override
    {
        installReportPreview(previous);
        SaveMeet::TearDown();
    }
    // The team totals of the run's first section, by initials.
    QMap<QString, QString> totals()
    {
        QMap<QString, QString> out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, POINTS FROM hstable WHERE \"NEXT\" = 555 AND \"SEQUENCE\" = 1"));
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.field(0).toString().trimmed(), QString::number(Val(rs.field(1).toString())));
        return out;
    }
    // A team's points of an event on the dual sheet (exhibition swims left out).
    double sheetPoints(int event, int team)
    {
        SpecialReportOptions o;
        o.opttype = 6;
        o.comboteam = specialReportTeamItems();
        o.comboteams = o.comboteam;
        SpecialReportRun r;
        r.FirstIndex = 1;
        r.LastIndex = 2;
        r.IndexStep = 1;
        FillEventList(r.EventListLines, false, 2);
        DUALMEETRES(o, r, {});
        const QString cells =
            value(QStringLiteral("SELECT PT%1 FROM stable WHERE evnum = ?").arg(team), {QString::number(event)})
                .toString();
        double sum = 0;
        for (const QString& c : cells.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            sum += c.toDouble();
        return sum;
    }

    ReportPreviewHandler previous;
};

} // namespace

TEST_F(DivingHeatOptions, EveryDiverScoresByPlaceUnderEachHeatOptionAsOnTheDualSheet)
{
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM, TEXT1, TYPE) VALUES (1, 1, 'Division 1', '1'), "
                        "(1, 2, 'Division 1', '1')"));
    exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '6', '6', 1), "
                        "(2, '4', '4', 1), (3, '3', '3', 1), (4, '2', '2', 1), (5, '1', '1', 1)"));
    const double lakeSheet = sheetPoints(1, 1), riverSheet = sheetPoints(1, 2);
    EXPECT_EQ(lakeSheet, 9.0);
    EXPECT_EQ(riverSheet, 6.0);
    const QMap<QString, QString> sheet{{"LAKE", QString::number(lakeSheet)}, {"RIVR", QString::number(riverSheet)}};
    // The 50 free as before: the chosen heat's swimmers by their saved places in one division, ranked
    // again within that heat in a division's own run.
    const struct {
        const char* what;
        int first, last;
        QStringList swimming; // the 50 free's points in entry order (one division)
        QMap<QString, QString> oneDivision, twoDivisions; // the 50 free's team totals
    } cases[] = {
        {"no heat option", 0, 0, {"6", "4", "3", "2"}, {{"LAKE", "9"}, {"RIVR", "6"}}, {{"LAKE", "9"}, {"RIVR", "6"}}},
        {"Score FIRST HEAT Only", 1, 0, {"0", "0", "3", "2"}, {{"LAKE", "3"}, {"RIVR", "2"}},
         {{"LAKE", "6"}, {"RIVR", "4"}}},
        {"Score LAST HEAT Only", 0, 1, {"6", "4", "0", "0"}, {{"LAKE", "6"}, {"RIVR", "4"}},
         {{"LAKE", "6"}, {"RIVR", "4"}}},
    };
    const auto run = [&](const char* event) {
        meetState().ReportDatabase->execute(QStringLiteral("DELETE FROM hstable"));
        HeadlessScoringView view;
        automaticScoringRun(QString::fromLatin1(event), QString::fromLatin1(event), 0, view);
        return totals();
    };
    for (int divisions = 1; divisions <= 2; ++divisions) {
        for (const auto& c : cases) {
            const std::string where = std::string(c.what) + (divisions == 2 ? ", multiple divisions" : "");
            QString& options = setupValue(SetupScoringOptions);
            options = QString(30, QLatin1Char(' '));
            options[0] = QLatin1Char('1'); // Score Teams
            options[6] = QLatin1Char(divisions == 2 ? '2' : '1');
            options[18] = QLatin1Char(c.first ? '1' : '0');
            options[19] = QLatin1Char(c.last ? '1' : '0');
            // The diving event: every diver by place, as the dual sheet scores it.
            EXPECT_EQ(run("1"), sheet) << where;
            // Jones 1st, Stein 2nd, Kerr 3rd, Stroud 4th, Sharp an exhibition.
            if (divisions == 1) {
                EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {1, 2, 3, 4, 5}),
                          QStringList({"6", "4", "3", "2", "0"}))
                    << where;
            }
            EXPECT_EQ(run("2"), divisions == 1 ? c.oneDivision : c.twoDivisions) << where;
            if (divisions == 1) {
                EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), {6, 7, 8, 9}), c.swimming) << where;
            }
        }
    }
}
