#include "test_savemeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/meetresults.h"
#include "scoring/powerpoints.h"
#include "scoring/scoringrun.h"
#include "store/meetstate.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Power points on every road: the results save, a team-score run and the next save give a swim one
// value, from the base time of its event's kind (a relay and an individual event may share course,
// sex, distance and stroke) and, in a mixed event, of the swimmer's own sex; Meet Results prints it
// and the run's team scores add it up.

namespace
{

class PowerPointRoads : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        meetState().NoviceUser = 0;
        setPoints({QStringLiteral("20"), QStringLiteral("17")});
        setScoringOption(27, QStringLiteral("1")); // power points
        savesetup(meetState().SetupValues);        // as the setup window keeps it
        previewBefore = installReportPreview([](const QString&, qint16, qint16) {});
    }
    void TearDown() override
    {
        installReportPreview(previewBefore);
        SaveMeet::TearDown();
    }

    // The base-time file in the program folder, loaded by the program's own load.
    void loadBaseTimes(const QStringList& rows)
    {
        QFile f(QDir(home()).filePath(QString::fromLatin1(powermsg::FileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QStringList lines{QString::fromLatin1(powermsg::Heading)};
        for (const QString& r : rows)
            lines << QString(r).replace(QLatin1Char(','), QLatin1Char('\t'));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        f.close();
        LoadFinaPoints();
    }

    struct Swim {
        int eid;
        const char* sex; // "X" a mixed relay team
        int team;        // 1 Lakeside, 2 Riverside
        const char* time;
    };
    void addSwims(const SaveMeet::Event& e, const QVector<Swim>& swims)
    {
        addEvent(e);
        for (const Swim& s : swims) {
            addAthlete(s.eid, QString::fromLatin1(s.sex), 12, s.team);
            if (e.ir == QLatin1String("R"))
                exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {s.eid});
            addEntry(s.eid, e.number,
                     {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), s.eid}});
        }
        swimsOf[e.number] = swims;
    }
    // Every event typed and saved as the results screen saves it.
    void saveAll()
    {
        for (auto it = swimsOf.begin(); it != swimsOf.end(); ++it) {
            clearWorkRows();
            for (const Swim& s : it.value())
                addSwim(s.eid, QString::fromLatin1(s.time), 1, s.eid,
                        {{QStringLiteral("SEX"), QString::fromLatin1(s.sex)},
                         {QStringLiteral("AGE"), QStringLiteral("12")}});
            show(it.key());
            ASSERT_EQ(save(), 0) << it.key();
        }
    }
    // A team-score run of every event as the Scoring screen starts it (combined, male, female).
    void scoringRun()
    {
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
        ScoringState scoring;
        ScoringScreenOptions options;
        HeadlessScoringView view;
        options.txtstartnum = QStringLiteral("1");
        options.txtendnum = QStringLiteral("4");
        qint16 start = 1, end = 4, sequence = 1, kind = 0, type = 1, html = 0, age = 0;
        QString name;
        SCORETHEM(scoring, options, view, start, end, sequence, kind, type, html, age, name);
    }
    QStringList points() { return column(QStringLiteral("SELECT FINALPOINTS FROM entries ORDER BY EID")); }
    // The run's combined team scores: "team points".
    QStringList teamScores()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT trim(TEAM), POINTS FROM hstable WHERE \"NEXT\" = 555 ORDER BY 1"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') +
                       QString::number(rs.field(1).toString().toDouble(), 'f', 0);
        return out;
    }
    // The points Meet Results prints, "event points" in its order.
    QStringList printedPoints()
    {
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = 1;
        o.optcolumn = 1;
        o.optnumbers = 1;
        o.optteam = 1;
        o.ChkPoints = true;
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QStringLiteral("4");
        o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
        MeetResultsState s;
        MeetResultsContext c;
        meetResultsOpeningValues(s);
        printMeetResults(o, s, c);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT trim(EVNUM) || ' ' || trim(ifnull(POINTS, '')) FROM hstable "
                           "WHERE trim(ifnull(TIME, '')) <> '' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().trimmed();
        return out;
    }

    QMap<int, QVector<Swim>> swimsOf;
    ReportPreviewHandler previewBefore;
};

TEST_F(PowerPointRoads, ASwimHoldsTheSavesPointsAfterEveryRunAndSaveAndMeetResultsPrintsThem)
{
    struct Case {
        const char* name;
        int distance;
        const char* individualStroke;
        const char* relayStroke;
        const char* key; // the base-time file's distance,stroke
        bool relayRowFirst;
        bool individualRowOnly;
        QStringList points; // by entry: event 1, event 2, event 3 (girl, boy), event 4 (mixed relay)
        QStringList teams;
    };
    const QStringList usual{"863", "1000", "850", "1000", "1000", "751", "0"};
    const QStringList usualTeams{"Lakeside 2464", "Riverside 3000"};
    const Case cases[] = {
        {"200 free, individual row first", 200, "FREESTYLE", "FREESTYLE RELAY", "200,FREE", false, false,
         usual, usualTeams},
        {"200 free, relay row first", 200, "FREESTYLE", "FREESTYLE RELAY", "200,FREE", true, false, usual,
         usualTeams},
        {"400 free, individual row first", 400, "FREESTYLE", "FREESTYLE RELAY", "400,FREE", false, false,
         usual, usualTeams},
        {"400 free, relay row first", 400, "FREESTYLE", "FREESTYLE RELAY", "400,FREE", true, false, usual,
         usualTeams},
        {"200 IM and medley relay, individual row first", 200, "INDIVIDUAL MEDLEY", "MEDLEY RELAY",
         "200,MEDLEY", false, false, usual, usualTeams},
        {"200 IM and medley relay, relay row first", 200, "INDIVIDUAL MEDLEY", "MEDLEY RELAY", "200,MEDLEY",
         true, false, usual, usualTeams},
        // No relay row: the relay takes the individual base, (100 / 90)^3 and (100 / 95)^3.
        {"an individual row only",
         200,
         "FREESTYLE",
         "FREESTYLE RELAY",
         "200,FREE",
         false,
         true,
         {"863", "1000", "1166", "1371", "1000", "751", "0"},
         {"Lakeside 2780", "Riverside 3371"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        swimsOf.clear();
        const QString key = QString::fromLatin1(c.key);
        const QString individual = QStringLiteral("2024,SCY,M,1,") + key + QStringLiteral(",x,100.00");
        const QString relay = QStringLiteral("2024,SCY,M,0,") + key + QStringLiteral(",x,90.00");
        QStringList rows;
        if (c.individualRowOnly)
            rows << individual;
        else if (c.relayRowFirst)
            rows << relay << individual;
        else
            rows << individual << relay;
        rows << QStringLiteral("2024,SCY,F,1,100,FREE,x,60.00")
             << QStringLiteral("2024,SCY,M,1,100,FREE,x,50.00")
             << QStringLiteral("2024,SCY,F,0,100,FREE,x,45.00")
             << QStringLiteral("2024,SCY,M,0,100,FREE,x,40.00");
        loadBaseTimes(rows);

        SaveMeet::Event e1;
        e1.number = 1;
        e1.eventsex = QStringLiteral("BOYS");
        e1.sx = QStringLiteral("M");
        e1.stroke = QString::fromLatin1(c.individualStroke);
        e1.distance = c.distance;
        addSwims(e1, {{1, "M", 1, "1:45.00"}, {2, "M", 2, "1:40.00"}});
        SaveMeet::Event e2 = e1;
        e2.number = 2;
        e2.ir = QStringLiteral("R");
        e2.stroke = QString::fromLatin1(c.relayStroke);
        addSwims(e2, {{3, "M", 1, "1:35.00"}, {4, "M", 2, "1:30.00"}});
        SaveMeet::Event e3;
        e3.number = 3;
        e3.eventsex = QStringLiteral("MIXED");
        e3.sx = QStringLiteral("X");
        e3.distance = 100;
        addSwims(e3, {{5, "F", 2, "1:00.00"}, {6, "M", 1, "  :55.00"}});
        // A mixed relay team is of neither sex the event is scored by.
        SaveMeet::Event e4 = e3;
        e4.number = 4;
        e4.ir = QStringLiteral("R");
        e4.stroke = QStringLiteral("FREESTYLE RELAY");
        addSwims(e4, {{7, "X", 2, "  :50.00"}});

        saveAll();
        EXPECT_EQ(points(), c.points) << "after the save";
        scoringRun();
        EXPECT_EQ(points(), c.points) << "after the run";
        EXPECT_EQ(teamScores(), c.teams);
        // Printed by place: the winner first, the girls before the boys, the mixed relay without points.
        const QStringList& p = c.points;
        EXPECT_EQ(printedPoints(), QStringList({"1 " + p[1], "1 " + p[0], "2 " + p[3], "2 " + p[2],
                                                "3 " + p[4], "3 " + p[5], "4"}));
        saveAll();
        EXPECT_EQ(points(), c.points) << "after the next save";
    }
}

} // namespace
