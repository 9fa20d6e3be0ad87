#include "scoringscreentest.h"

#include "common/printreport.h"
#include "events/ui/frmsetsequences.h"
#include "events/ui/sessionwindows.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "scoring/ui/scoringwindows.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Team scores of a session, scored from the Scoring screen in sequence mode. Teams Riverside (RIV),
// Lakeview (LAK) and Northside (NOR); points 20, 17, 16, 15. Every round is swum and saved; each
// final placed its swimmers in another order than its prelims:
// - 1, girls 9-10 50 free, prelims and finals: final RIV (Rita), LAK, NOR, RIV;
// - 2, boys 9-10 50 free, prelims and finals: final NOR, RIV, LAK, NOR;
// - 3, girls 9-10 100 free, timed final: LAK, NOR, RIV (Rita);
// - 4, girls 9-12 50 back, prelims and finals in sub events A 9-10 (final RIV (Rita), RIV, LAK, NOR)
//   and B 11-12 (final NOR, LAK, RIV, LAK).
// By event: 1 RIV 35 LAK 17 NOR 16; 2 NOR 35 RIV 17 LAK 16; 3 LAK 20 NOR 17 RIV 16; 4A RIV 37 LAK 16
// NOR 15; 4B NOR 20 LAK 32 RIV 16.
class SessionScoresTest : public ScoringScreenMeetTest
{
protected:
    void SetUp() override
    {
        ScoringScreenMeetTest::SetUp();
        registerSessionWindows();
        setupValue(SetupScoringOptions) = QStringLiteral("100011110000000000000000010A   ");
        savesetup(meetState().SetupValues);
        m_preview = installReportPreview([](const QString&, qint16, qint16) {});
        exec("DELETE FROM meet");
        exec("INSERT INTO meet (NAMEE, POOLLENGTH) VALUES ('Spring Open', '25 YARDS')");
        for (const char* t :
             {"entries", "athletes", "events", "teams", "points", "sequences", "allsequences"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        team(RIV, "Riverside", "RIV");
        team(LAK, "Lakeview", "LAK");
        team(NOR, "Northside", "NOR");
        const int points[] = {20, 17, 16, 15};
        for (int p = 1; p <= 4; ++p)
            exec("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)",
                 {p, QString::number(points[p - 1]), QString::number(points[p - 1])});

        event(1, "F", "GIRLS", "9", "10", "9-10", 50, "FREESTYLE", "4");
        event(2, "M", "BOYS", "9", "10", "9-10", 50, "FREESTYLE", "4");
        event(3, "F", "GIRLS", "9", "10", "9-10", 100, "FREESTYLE", "1");
        event(4, "F", "GIRLS", "9", "12", "9-12", 50, "BACKSTROKE", "5", "A", "9", "10");
        event(4, "F", "GIRLS", "9", "12", "9-12", 50, "BACKSTROKE", "5", "B", "11", "12");

        const int rita = athlete("Rita", "F", 10, RIV);
        swim(rita, 1, "41.00", 2, "30.00", 1);
        swim(athlete("Lana", "F", 10, LAK), 1, "42.00", 3, "31.00", 2);
        swim(athlete("Nell", "F", 9, NOR), 1, "40.00", 1, "32.00", 3);
        swim(athlete("Rose", "F", 9, RIV), 1, "43.00", 4, "33.00", 4);
        swim(athlete("Ned", "M", 10, NOR), 2, "41.00", 2, "30.00", 1);
        swim(athlete("Rob", "M", 10, RIV), 2, "40.00", 1, "31.00", 2);
        swim(athlete("Lew", "M", 9, LAK), 2, "43.00", 4, "32.00", 3);
        swim(athlete("Nat", "M", 9, NOR), 2, "42.00", 3, "33.00", 4);
        swim(athlete("Lily", "F", 10, LAK), 3, "", 0, "60.00", 1);
        swim(athlete("Nora", "F", 10, NOR), 3, "", 0, "61.00", 2);
        swim(rita, 3, "", 0, "62.00", 3);
        swim(rita, 4, "46.00", 3, "35.00", 1, 1);
        swim(athlete("Ruth", "F", 9, RIV), 4, "45.00", 2, "36.00", 2, 1);
        swim(athlete("Lou", "F", 10, LAK), 4, "44.00", 1, "37.00", 3, 1);
        swim(athlete("Nina", "F", 9, NOR), 4, "47.00", 4, "38.00", 4, 1);
        swim(athlete("Nan", "F", 12, NOR), 4, "43.00", 2, "34.00", 1, 2);
        swim(athlete("Liz", "F", 11, LAK), 4, "42.00", 1, "35.00", 2, 2);
        swim(athlete("Rae", "F", 12, RIV), 4, "44.00", 3, "36.00", 3, 2);
        swim(athlete("Lee", "F", 11, LAK), 4, "45.00", 4, "37.00", 4, 2);
    }
    void TearDown() override
    {
        installReportPreview(m_preview);
        meetState().CurrentTeamScoresMode.clear();
        MeetTest::TearDown();
    }

    enum Team { RIV = 1, LAK = 2, NOR = 3 };
    void exec(const char* sql, const QVariantList& params = {})
    {
        meetState().MeetDatabase->execute(QString::fromLatin1(sql), params);
    }
    void exec(const QString& sql) { meetState().MeetDatabase->execute(sql); }
    void team(int id, const char* name, const char* initials)
    {
        exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (?, ?, ?, 'OH')",
             {id, QString::fromLatin1(name), QString::fromLatin1(initials)});
    }
    void event(int number, const char* sx, const char* sex, const char* low, const char* high,
               const char* group, int distance, const char* stroke, const char* format, const char* sub = "",
               const char* subLow = "", const char* subHigh = "")
    {
        const bool multi = *sub != 0;
        exec(
            "INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup, eventdist, strokename, "
            "shortstroke, COURSE, \"DESC\", rounds, completeres, score, multiage, SUB, Sublow, Subhigh, "
            "SubAgeGroup) VALUES (?, ?, ?, 'I', ?, ?, ?, ?, ?, ?, 'Y', ?, ?, 'Y', 'YES', ?, ?, ?, ?, ?)",
            {number, QString::fromLatin1(sx), QString::fromLatin1(sex), QString::fromLatin1(low),
             QString::fromLatin1(high), QString::fromLatin1(group), distance, QString::fromLatin1(stroke),
             QString::fromLatin1(stroke).left(4), QString::fromLatin1(format),
             QString::fromLatin1(format).toInt() > 3 ? QStringLiteral("P/F") : QStringLiteral("F"),
             multi ? QStringLiteral("YES") : QStringLiteral("NO"), QString::fromLatin1(sub),
             QString::fromLatin1(subLow), QString::fromLatin1(subHigh),
             multi ? QStringLiteral("%1-%2").arg(QLatin1String(subLow), QLatin1String(subHigh)) : QString()});
    }
    int athlete(const char* first, const char* sex, int age, Team club)
    {
        const int id = ++m_athletes;
        exec("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, ?, 'Swim', ?, ?, ?, 'I')",
             {id, QString::fromLatin1(first), QString::fromLatin1(sex), QString::number(age), int(club)});
        return id;
    }
    // An entry with its saved rounds: the prelims (none for a timed final) and the final.
    void swim(int athleteId, int event, const char* prelimTime, int prelimPlace, const char* finalTime,
              int finalPlace, int multi = 0)
    {
        exec("INSERT INTO entries (ATHLETEID, EVENT, PRELIMTIME, PRELIMPLACE, PRELIMHEAT, FINALTIME, "
             "scoreflag, "
             "FINALPLACE, timeplacefinal, scoreplace, FINALHEAT, FINALLANE, EXHIBITION, scr, Bonus, MULTI, "
             "finalscr, FINALPOINTS) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 1, ?, 0, 0, 0, ?, 'N', '')",
             {athleteId, event, QString::fromLatin1(prelimTime), prelimPlace, QString::fromLatin1(finalTime),
              QString::fromLatin1(finalTime), finalPlace, finalPlace, finalPlace, finalPlace + 2, multi});
    }

    // The sessions, made in the session editor (the window behind "&Define/Edit a Sequence..." and
    // "&Enter/Edit Sequence"): MORNING the prelims of 1, the timed final 3 and the prelims of 4 (one
    // row for its sub events); EVENING by the ALL button the rest: the final of 1, both rounds of 2
    // and the finals of 4A and 4B. Two more hold rows as an older file may: SUB A the final of 4A
    // twice and the prelims of 1; PRELIMS only prelims.
    void makeSessions()
    {
        open<FrmSetSequences>();
        createSession(QStringLiteral("MORNING"));
        createSession(QStringLiteral("EVENING"));
        // The events list offers 1 P, 1 F, 2 P, 2 F, 3 F, 4 P (A), 4 F (A), 4 F (B).
        clickCell(QStringLiteral("TDBGridList"), 0, 1);
        for (int row : {0, 4, 5})
            doubleClickCell(QStringLiteral("TDBGridEvents"), row, 0);
        clickCell(QStringLiteral("TDBGridList"), 1, 1);
        click(QStringLiteral("CmdAllEvents"));
        click(QStringLiteral("CmdExit"));
        const auto rows = [](qint16 sid, const QList<std::tuple<int, const char*, const char*>>& named) {
            int order = 0;
            for (const auto& [ev, pf, sub] : named)
                meetState().MeetDatabase->execute(
                    QStringLiteral("INSERT INTO allsequences (Sequ, \"ORDER\", evnum, PF, SUB, FMT, BREAK) "
                                   "VALUES (?, ?, ?, ?, ?, 'H', 0)"),
                    {sid, ++order, ev, QString::fromLatin1(pf), QString::fromLatin1(sub)});
        };
        exec("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (3, 'SUB A', 1), (4, 'PRELIMS', 1)");
        rows(3, {{4, "F", "A"}, {1, "P", ""}, {4, "F", "A"}});
        rows(4, {{1, "P", ""}, {2, "P", ""}, {4, "P", "A"}});
    }
    // The Scoring screen's Score/Preview/Print over a session (nullptr: events 1 to 4 in numeric
    // order) with the score type (0 combined, 1 male, 2 female), teams or individuals and with or
    // without the event age groups. The screen keeps its order choice disabled once loaded, so its
    // logic is given the sequence as the director's choice would leave it.
    void score(const char* session, int type, bool individuals, bool ageGroups)
    {
        ScoringScreen screen;
        ScoringScreenValues v;
        screen.load(v);
        screen.LoadSequ(v);
        v.optsequence = session ? 2 : 1;
        screen.sequenceClicked(v, v.optsequence);
        if (session) {
            const QStringList found = v.sequenceItems.filter(QString::fromLatin1(session));
            ASSERT_EQ(found.size(), 1) << session;
            v.ComboSequences = int(v.sequenceItems.indexOf(found.first()));
            screen.sequenceChosen(v);
        } else {
            v.txtstartnum = QStringLiteral("1");
            v.txtendnum = QStringLiteral("4");
        }
        for (int i = 0; i < 3; ++i)
            v.chkscoretype[size_t(i)] = i == type;
        v.optIndivTeam = individuals ? 1 : 0;
        v.optages = ageGroups ? 1 : 0;
        HeadlessScoringView view;
        ASSERT_TRUE(screen.CmdScore_Click(v, view));
    }
    // The score report: per section its title and then "name points" of each row in place order (a
    // team's initials, an individual's name).
    QStringList report()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT RECORD1, CASE IR WHEN 'I' THEN trim(TEAM) ELSE trim(NAMEE) END, POINTS "
                           "FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE), TEAM"));
        QString section;
        for (; !rs.eof(); rs.moveNext()) {
            const QString title = rs.field(0).toString().trimmed();
            if (title != section)
                out << (section = title);
            out << rs.field(1).toString() + QLatin1Char(' ') + rs.field(2).toString();
        }
        return out;
    }

private:
    ReportPreviewHandler m_preview;
    int m_athletes = 0;
};

} // namespace

// Each scoring round a session names counts once, in the session that holds it: a finals row or a
// timed final adds the event's points (of its sub event only when the row names one), a prelims row
// adds nothing, a round named twice once. The two sessions of the editor add up to the run by event
// numbers, which is as it was. With the event age groups the same rows count.
TEST_F(SessionScoresTest, EachScoringRoundOfASessionCountsOnceAndAPrelimsRowAddsNothing)
{
    makeSessions();
    struct Case {
        const char* session; // nullptr: events 1 to 4 by number
        int type;            // 0 combined, 1 male, 2 female
        bool ageGroups;
        QStringList report;
        bool individuals = false;
    };
    const Case cases[] = {
        {"EVENING", 0, false, {"COMBINED TEAM SCORES", "RIV 105.000", "NOR 86.000", "LAK 81.000"}},
        {"MORNING", 0, false, {"COMBINED TEAM SCORES", "LAK 20.000", "NOR 17.000", "RIV 16.000"}},
        {nullptr, 0, false, {"COMBINED TEAM SCORES", "RIV 121.000", "NOR 103.000", "LAK 101.000"}},
        {"SUB A", 0, false, {"COMBINED TEAM SCORES", "RIV 37.000", "LAK 16.000", "NOR 15.000"}},
        {"PRELIMS", 0, false, {}},
        {"EVENING", 1, false, {"MALE TEAM SCORES", "NOR 35.000", "RIV 17.000", "LAK 16.000"}},
        {"EVENING", 2, false, {"FEMALE TEAM SCORES", "RIV 88.000", "LAK 65.000", "NOR 51.000"}},
        {"MORNING", 2, false, {"FEMALE TEAM SCORES", "LAK 20.000", "NOR 17.000", "RIV 16.000"}},
        // By the event age groups: the same rows, group by group.
        {"EVENING",
         0,
         true,
         {"COMBINED TEAM Age Group 9-10", "RIV 89.000", "NOR 66.000", "LAK 49.000",
          "COMBINED TEAM Age Group 11-12", "LAK 32.000", "NOR 20.000", "RIV 16.000"}},
        {"MORNING", 0, true, {"COMBINED TEAM Age Group 9-10", "LAK 20.000", "NOR 17.000", "RIV 16.000"}},
        {nullptr,
         0,
         true,
         {"COMBINED TEAM Age Group 9-10", "RIV 105.000", "NOR 83.000", "LAK 69.000",
          "COMBINED TEAM Age Group 11-12", "LAK 32.000", "NOR 20.000", "RIV 16.000"}},
        // Individuals: Rita swims the final of 1 and of 4A in the evening, the timed final 3 in the
        // morning.
        {"EVENING",
         2,
         false,
         {"FEMALE INDIVIDUAL SCORES", "SWIM, RITA 40.000", "SWIM, NAN 20.000", "SWIM, LANA 17.000",
          "SWIM, LIZ 17.000", "SWIM, RUTH 17.000", "SWIM, LOU 16.000", "SWIM, NELL 16.000",
          "SWIM, RAE 16.000", "SWIM, LEE 15.000", "SWIM, NINA 15.000", "SWIM, ROSE 15.000"},
         true},
        {"MORNING",
         0,
         false,
         {"COMBINED INDIVIDUAL SCORES", "SWIM, LILY 20.000", "SWIM, NORA 17.000", "SWIM, RITA 16.000"},
         true},
        {"EVENING",
         0,
         true,
         {"COMBINED INDIVIDUAL Age Group 9-10", "SWIM, RITA 40.000", "SWIM, NED 20.000", "SWIM, LANA 17.000",
          "SWIM, ROB 17.000", "SWIM, RUTH 17.000", "SWIM, LEW 16.000", "SWIM, LOU 16.000",
          "SWIM, NELL 16.000", "SWIM, NAT 15.000", "SWIM, NINA 15.000", "SWIM, ROSE 15.000",
          "COMBINED INDIVIDUAL Age Group 11-12", "SWIM, NAN 20.000", "SWIM, LIZ 17.000", "SWIM, RAE 16.000",
          "SWIM, LEE 15.000"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, type %2%3")
                         .arg(QLatin1String(c.session ? c.session : "events 1-4"))
                         .arg(c.type)
                         .arg(QLatin1String(c.ageGroups ? ", age groups" : ""))
                         .toStdString());
        if (c.report.isEmpty() && !c.individuals)
            expectMsg(QString(), QString::fromLatin1(scoringmsg::NoScoringData), vb::OK);
        score(c.session, c.type, c.individuals, c.ageGroups);
        verifyPrompts();
        EXPECT_EQ(report().join(QLatin1Char('|')).toStdString(),
                  c.report.join(QLatin1Char('|')).toStdString());
    }
}
