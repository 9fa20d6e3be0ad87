/*
 * Seeds one small meet, scores it under 4 restriction modes times 7 kinds of run, and compares the
 * places and points that land in the entries table with expected rows written out by hand. SetUp
 * fixes the swims, and the test changes only settings and run options, clearing the stored results
 * before each run so that nothing carries over. After a run the entry points are added up by team
 * and held against the team totals in the report database. Once per mode, after the plain combined
 * run, Meet Results and the SD3 export are produced from the same entries and compared swimmer by
 * swimmer. Names tie all these views together, so each swimmer has one entry and a name of their
 * own.
 */
#include "scoringruntest.h"

#include "exchange/sdifexport.h"
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "reports/meetresults.h"
#include "support/scriptedprompts.h"

#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

// The sex steps of a scoring run over girls', boys' and mixed multi-age events, whole events, diving
// and a one-team event, with and without restricted scoring: whatever the run (combined, one sex, a
// range, the age-group breakdown), every entry it scores keeps the place and points its team totals
// counted, and Meet Results and the SD3 file carry those points. A swim without a place (a code, a
// timed swim at place 0) takes no place in the restricted count.

namespace
{

// Expected result of one event. The lists of these are kept in event order, so index 0 is event 1
// and index 7 is event 8; the variants made by copying a list rely on that.
struct Stored {
    int event;
    QStringList rows; // "NAME place/points" in entry order
};

// The order of the swim calls in SetUp is part of the expectations: stored() reads entries back by
// EID, so a swim added in the middle needs its row at the same spot in each expected list, and the
// fixed SD3 count changes too.
class SexStepsTest : public ScoringRunTest
{
protected:
    void SetUp() override
    {
        ScoringRunTest::SetUp();
        addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
        addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIVS"));
        addTeam(3, QStringLiteral("Hillcrest"), QStringLiteral("HILL"));
        // Points for places 1 to 6. All expected points come from this row: place 1 earns 7, place
        // 3 earns 4, place 5 earns 2.
        pointValues({7, 5, 4, 3, 2, 1});
        multiAge(1, "F", "GIRLS");
        multiAge(2, "M", "BOYS");
        multiAge(3, "X", "MIXED");
        event(4, "GIRLS");
        event(5, "GIRLS", "I", "Y", "DIVING");
        multiAge(6, "F", "GIRLS", "DIVING");
        event(7, "GIRLS");
        event(8, "GIRLS");
        // Girls 9-12: a timed swim at place 0 in 9-10; a DQ at place 0 first in 11-12.
        swim(1, 1, "AMY", "F", 1, "30.00", 1);
        // AMY, BET and CORA all swim for team 1, so with two scorers per team CORA is the one over
        // the limit. DANA of team 2 follows her, and her place shows whether the gap is closed (3)
        // or left open (4).
        swim(1, 1, "BET", "F", 1, "31.00", 2);
        swim(1, 1, "CORA", "F", 1, "32.00", 3);
        swim(1, 1, "DANA", "F", 2, "33.00", 4);
        swim(1, 1, "ELLA", "F", 3, "34.00", 0);
        swim(1, 2, "GAIL", "F", 3, "9999.66", 0);
        // The same pattern as in 9-10, again with three of team 1 before one of team 2. Place 1
        // appears again, since each age group of the event is placed and limited on its own.
        swim(1, 2, "DOT", "F", 1, "30.00", 1);
        swim(1, 2, "HAL", "F", 1, "31.00", 2);
        swim(1, 2, "IVY", "F", 1, "32.00", 3);
        swim(1, 2, "ADA", "F", 2, "33.00", 4);
        // Boys 9-12: a DQ last by time, holding a stored place.
        swim(2, 1, "BEN", "M", 1, "30.00", 1);
        swim(2, 1, "CARL", "M", 2, "31.00", 2);
        swim(2, 1, "DAN", "M", 2, "32.00", 3);
        // The third swimmer of team 2 after CARL and DAN, so he is dropped when only two may
        // score. Nobody with a valid time follows him, so both restricted modes give this event
        // the same rows.
        swim(2, 1, "ED", "M", 2, "33.00", 4);
        swim(2, 1, "FRED", "M", 3, "9999.66", 5);
        swim(2, 2, "GUS", "M", 2, "30.00", 1);
        swim(2, 2, "HANK", "M", 1, "31.00", 2);
        // Mixed 9-12, placed sex by sex.
        swim(3, 1, "FAY", "F", 1, "30.00", 1);
        swim(3, 1, "GWEN", "F", 2, "31.00", 2);
        // IAN's time lies between FAY's and GWEN's, yet he is first and GWEN second: places count
        // within one sex. Both winners earn the full 7 points.
        swim(3, 1, "IAN", "M", 2, "30.50", 1);
        swim(3, 1, "JACK", "M", 1, "31.50", 2);
        // KIM and LEO share team 3 and both hold place 1, one for each sex.
        swim(3, 2, "KIM", "F", 3, "30.00", 1);
        swim(3, 2, "LEO", "M", 3, "31.00", 1);
        // An ordinary event whose DQ holds a stored place.
        swim(4, 0, "NAN", "F", 1, "30.00", 1);
        // OLA, PAM and QUIN are all of team 2. If OLA's code used up one of the two team slots,
        // QUIN would be dropped; the restricted lists expect PAM and QUIN both to score.
        swim(4, 0, "OLA", "F", 2, "9999.66", 2);
        swim(4, 0, "PAM", "F", 2, "31.00", 3);
        swim(4, 0, "QUIN", "F", 2, "32.00", 4);
        swim(4, 0, "UNA", "F", 9, "33.00", 5); // of a team missing from the teams table
        // Diving, whole and multi-age, each with a DQ mark placed after the scores.
        swim(5, 0, "VAL", "F", 1, "250.00", 1);
        swim(5, 0, "XENA", "F", 2, "200.00", 2);
        swim(5, 0, "WIN", "F", 2, ".96", 3);
        swim(6, 1, "YVE", "F", 1, "200.00", 1);
        swim(6, 1, "ZOE", "F", 2, ".96", 2);
        swim(6, 2, "ABBY", "F", 2, "180.00", 1);
        // One team only: a DQ and an NS; and two swims.
        swim(7, 0, "BRIE", "F", 1, "9999.66", 1);
        // With nobody scoring in event 7, the rule that keeps only the first of a lone team has no
        // one to keep or drop. Both rows stay 0/0 in every mode, not 9999/0.
        swim(7, 0, "CARA", "F", 1, "9999.88", 2);
        swim(8, 0, "RITA", "F", 1, "30.00", 1);
        // Second of team 1, so inside the limit of two per team. Only the one-team rule can drop
        // her, which makes event 8 the one that tells that mode apart.
        swim(8, 0, "SUE", "F", 1, "31.00", 2);
    }

    // Adds one event number as two rows, part A for ages 9-10 and part B for 11-12, both inside
    // the 9-12 group. Swims join a part through their sub number, 1 or 2.
    void multiAge(int number, const char* sx, const char* sex, const char* stroke = "FREESTYLE")
    {
        for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}}) {
            Event e;
            e.number = number;
            e.sx = QString::fromLatin1(sx);
            e.sex = QString::fromLatin1(sex);
            e.low = QStringLiteral("9");
            e.high = QStringLiteral("12");
            e.agegroup = QStringLiteral("9-12");
            e.stroke = QString::fromLatin1(stroke);
            e.sub = QString::fromLatin1(sub);
            e.subLow = QString::fromLatin1(low);
            e.subHigh = QString::fromLatin1(high);
            e.subAgeGroup = e.subLow + QLatin1Char('-') + e.subHigh;
            addEvent(e);
        }
        // Runs after both parts are added, as the event number alone selects them and both need
        // the multi-age and scoring marks.
        exec(QStringLiteral("UPDATE events SET multiage = 'YES', completeres = 'Y', score = 'YES', \"DESC\" = '1' "
                            "WHERE eventnum = ?"),
             {number});
    }
    // Adds an athlete with a single result. A sub of 1 or 2 picks the age group of a multi-age
    // event, and 0 stands for a whole event.
    void swim(int event, int sub, const char* name, const char* sex, int team, const char* time, int place)
    {
        const int id = ++athletes;
        // The age has to fit the part swum: 12 for the 11-12 group, otherwise 10. Every swimmer
        // gets the first name X, so only the last name tells them apart.
        exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, 'X', ?, ?, ?, ?, "
                            "'I')"),
             {id, QString::fromLatin1(name), QString::fromLatin1(sex), sub == 2 ? QStringLiteral("12") : QStringLiteral("10"),
              team});
        result(id, event, time, place);
        // Must follow result(), which adds the entry this changes. Selecting by athlete alone is
        // enough because each athlete has one entry. The lane runs through 1 to 8: id 7 gets lane
        // 8, and id 8 starts again at 1.
        exec(QStringLiteral("UPDATE entries SET MULTI = ?, FINALLANE = ? WHERE ATHLETEID = ?"), {sub, 1 + id % 8, id});
        sexOf[QString::fromLatin1(name)] = QString::fromLatin1(sex);
    }
    // The stored "NAME place/points" of an event's entries of the given sexes.
    QStringList stored(int event, const QString& sexes)
    {
        QStringList out;
        // Places and points are compared as stored text, so a dropped swimmer's place 9999 is told
        // apart from the 0 of a swim without a place.
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT a.LAST, a.SEX, e.scoreplace, e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = "
                           "e.ATHLETEID WHERE e.EVENT = ? ORDER BY e.EID"),
            {event});
        for (; !rs.eof(); rs.moveNext())
            if (sexes.contains(rs.field(1).toString()))
                out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(2).toString() + QLatin1Char('/') +
                           rs.field(3).toString();
        return out;
    }
    // Each team's stored points over the events and sexes of a run, and the run's team totals (all
    // sections), by team name.
    QMap<QString, double> storedByTeam(int first, const QString& sexes)
    {
        // The join to teams leaves out UNA, whose team 9 has no row there; her 2 unrestricted
        // points belong to no team total. There is no upper event limit because the runs all end
        // at event 8, the last one seeded.
        QMap<QString, double> out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT t.NAMEE, a.SEX, e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                           "JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT >= ?"),
            {first});
        for (; !rs.eof(); rs.moveNext())
            if (sexes.contains(rs.field(1).toString()))
                out[rs.field(0).toString().trimmed()] += Val(rs.field(2).toString());
        return out;
    }
    QMap<QString, double> teamTotals()
    {
        QMap<QString, double> out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT TEAM, POINTS FROM hstable WHERE \"NEXT\" = 555 AND IR = 'T'"));
        // Adds rather than assigns, since a run split into sections can give a team several total
        // rows.
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString().trimmed()] += Val(rs.field(1).toString());
        return out;
    }
    // Every entry's stored points by name.
    QMap<QString, double> storedPoints()
    {
        QMap<QString, double> out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT a.LAST, e.FINALPOINTS FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID"));
        for (; !rs.eof(); rs.moveNext())
            out[rs.field(0).toString()] = Val(rs.field(1).toString());
        return out;
    }
    // The points Meet Results (points on) prints for each swimmer, by name.
    QMap<QString, double> meetResultsPoints()
    {
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = 1;
        o.optcolumn = 1;
        o.optnumbers = 1;
        o.optteam = 1;
        o.ChkPoints = true;
        o.chkDQ = true;
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QStringLiteral("8");
        // The number of the chosen sequence starts at offset 40, behind the padded name; here it
        // is 0. The session runs in the test build their string the same way.
        o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
        MeetState& m = meetState();
        m.LaneCount = 8;
        m.MeetName = QStringLiteral("Spring Open");
        m.DateFormat = QStringLiteral("mm/dd/yyyy");
        MeetResultsState s;
        meetResultsOpeningValues(s);
        printMeetResults(o, s, {});
        QMap<QString, double> out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, POINTS FROM hstable WHERE trim(coalesce(NAMEE, '')) <> ''"));
        for (; !rs.eof(); rs.moveNext()) {
            const QString name = rs.field(0).toString().toUpper();
            // Looks for the name as a whole word. A plain substring search would find DAN in
            // DANA's row and ED in FRED's, and give them the wrong points.
            for (auto it = sexOf.cbegin(); it != sexOf.cend(); ++it)
                if (name.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key()))))
                    out[it.key()] = Val(rs.field(1).toString());
        }
        return out;
    }
    // The points of each swimmer's D0 record in the SD3 export of events 1-8, by name.
    QMap<QString, double> sd3Points()
    {
        exec(QStringLiteral("UPDATE meet SET START = ?, \"END\" = ?, COURSE = 'Y', CITY = 'Springfield', STATE = "
                             "'IL'"),
             {QDateTime(QDate(2024, 3, 15), QTime()), QDateTime(QDate(2024, 3, 15), QTime())});
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        said.install();
        // Each export gets a file name of its own, so a failed export cannot be hidden by reading
        // the file of an earlier mode.
        static int files = 0;
        const QString file = path(QStringLiteral("points%1.sd3").arg(++files));
        said.answerSaveFile(file);
        SdifExportSettings s;
        loadSdifScreen(s, false);
        s.hostName = QStringLiteral("Pat Coach");
        s.phone = QStringLiteral("312-555-0199");
        const SdifExportOutcome outcome = ExportNow(s, QStringLiteral("1"), QStringLiteral("8"), 1, false);
        said.uninstall();
        // Puts back the fixture's own prompt script, which the local one replaced during the
        // export.
        script().install();
        EXPECT_TRUE(outcome.written);
        QMap<QString, double> out;
        const std::optional<QString> text = readText1252(file);
        // D0 records have fixed columns: the name takes 28 characters from offset 11, the points 4
        // from offset 138. The part before the comma is the last name used as key. If the file
        // cannot be read the map stays empty, and the caller's count check fails.
        for (const QString& line : text.value_or(QString()).split(QStringLiteral("\r\n")))
            if (line.startsWith(QLatin1String("D0")))
                out[line.mid(11, 28).section(QLatin1Char(','), 0, 0).trimmed().toUpper()] = Val(line.mid(138, 4));
        return out;
    }

    int athletes = 0;
    // Filled by swim() and used twice: to pick the expected rows of a one-sex run, and as the list
    // of names to look for in Meet Results.
    QMap<QString, QString> sexOf;
};

TEST_F(SexStepsTest, EveryRunStoresThePointsItsTeamTotalsCount)
{
    // Without a limit the places stay as seeded and a code just scores nothing. In event 4 OLA's
    // row becomes 0/0, but PAM keeps place 3 and its 4 points instead of moving up to 2.
    const QVector<Stored> unrestricted = {
        {1, {"AMY 1/7", "BET 2/5", "CORA 3/4", "DANA 4/3", "ELLA 0/0", "GAIL 0/0", "DOT 1/7", "HAL 2/5", "IVY 3/4",
             "ADA 4/3"}},
        {2, {"BEN 1/7", "CARL 2/5", "DAN 3/4", "ED 4/3", "FRED 0/0", "GUS 1/7", "HANK 2/5"}},
        {3, {"FAY 1/7", "GWEN 2/5", "IAN 1/7", "JACK 2/5", "KIM 1/7", "LEO 1/7"}},
        {4, {"NAN 1/7", "OLA 0/0", "PAM 3/4", "QUIN 4/3", "UNA 5/2"}},
        {5, {"VAL 1/7", "XENA 2/5", "WIN 0/0"}},
        {6, {"YVE 1/7", "ZOE 0/0", "ABBY 1/7"}},
        {7, {"BRIE 0/0", "CARA 0/0"}},
        {8, {"RITA 1/7", "SUE 2/5"}},
    };
    // Two per team. A code or a timed swim at place 0 takes no place and no team slot.
    const QVector<Stored> movesUp = {
        {1, {"AMY 1/7", "BET 2/5", "CORA 9999/0", "DANA 3/4", "ELLA 0/0", "GAIL 0/0", "DOT 1/7", "HAL 2/5",
             "IVY 9999/0", "ADA 3/4"}},
        {2, {"BEN 1/7", "CARL 2/5", "DAN 3/4", "ED 9999/0", "FRED 0/0", "GUS 1/7", "HANK 2/5"}},
        {3, {"FAY 1/7", "GWEN 2/5", "IAN 1/7", "JACK 2/5", "KIM 1/7", "LEO 1/7"}},
        {4, {"NAN 1/7", "OLA 0/0", "PAM 2/5", "QUIN 3/4", "UNA 0/0"}},
        {5, {"VAL 1/7", "XENA 2/5", "WIN 0/0"}},
        {6, {"YVE 1/7", "ZOE 0/0", "ABBY 1/7"}},
        {7, {"BRIE 0/0", "CARA 0/0"}},
        {8, {"RITA 1/7", "SUE 2/5"}},
    };
    // Differs only in event 1: with CORA dropped, DANA keeps place 4 and its 3 points, where the
    // list above gives her place 3 and 4 points. Event 4 stays the same, as PAM moves past OLA's
    // code in this mode as well.
    QVector<Stored> noChange = movesUp;
    noChange[0].rows = QStringList{"AMY 1/7", "BET 2/5", "CORA 9999/0", "DANA 4/3", "ELLA 0/0", "GAIL 0/0", "DOT 1/7",
                                   "HAL 2/5", "IVY 9999/0", "ADA 4/3"};
    QVector<Stored> oneTeam = movesUp;
    oneTeam[7].rows = QStringList{"RITA 1/7", "SUE 9999/0"};

    // expected is a reference to one of the local lists above, so these must stay alive and
    // unchanged while the modes are in use.
    const struct Mode {
        const char* name;
        const char* restriction;
        bool oneTeam;
        const QVector<Stored>& expected;
    } modes[] = {
        {"unrestricted", "1", false, unrestricted},
        {"moves others up", "2", false, movesUp},
        {"no change in place", "3", false, noChange},
        {"moves others up, only first of one team", "2", true, oneTeam},
    };
    // first is the event a run starts from, and sexes says which entries it is expected to score;
    // the others are not looked at.
    const struct Run {
        const char* name;
        int scoreType;
        int first;
        int ages;
        const char* sexes;
        bool sequence = false;
    } runs[] = {
        {"combined", 1, 1, 0, "FM"},         {"female only", 4, 1, 0, "F"},
        {"male only", 2, 1, 0, "M"},         {"from the boys' multi-age event", 1, 2, 0, "FM"},
        {"event age groups", 1, 1, 1, "FM"}, {"a session of events 1-8", 1, 1, 0, "FM", true},
        {"a session by event age groups", 1, 1, 1, "FM", true},
    };
    for (int order = 1; order <= 8; ++order)
        exec(QStringLiteral("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM) VALUES (7, ?, ?)"), {order, order});
    for (const Mode& m : modes) {
        for (const Run& r : runs) {
            SCOPED_TRACE(std::string(m.name) + ", " + r.name);
            // Set again for every run: the export reads the setup file back.
            setOption(meetState().SetupValues, ScoringOption::ScorerRestriction, QString::fromLatin1(m.restriction));
            setOption(meetState().SetupValues, ScoringOption::IndividualScorers, QStringLiteral("2"));
            setOption(meetState().SetupValues, ScoringOption::OnlyFirstWhenOneTeam,
                      m.oneTeam ? QStringLiteral("1") : QStringLiteral("0"));
            // Wipes the results of the run before. Otherwise a run that stored nothing could pass
            // on what its predecessor left behind.
            exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = ''"));
            options.optages = r.ages;
            options.optsequence = r.sequence ? 2 : 1;
            options.ComboSequences =
                r.sequence ? QStringLiteral("Session").leftJustified(40) + QStringLiteral("7    ") : QString();
            run(0, r.scoreType, r.first, 8);
            const QString sexes = QString::fromLatin1(r.sexes);
            for (const Stored& e : m.expected) {
                // Events before the start of the range were not scored, and their entries are
                // still blank from the reset.
                if (e.event < r.first)
                    continue;
                QStringList want;
                for (const QString& row : e.rows)
                    if (sexes.contains(sexOf.value(row.section(QLatin1Char(' '), 0, 0))))
                        want << row;
                EXPECT_EQ(stored(e.event, sexes), want) << "event " << e.event;
            }
            const QMap<QString, double> totals = teamTotals();
            const QMap<QString, double> points = storedByTeam(r.first, sexes);
            // Unrestricted and combined, Hillcrest must reach 14 on both sides: KIM 7 and LEO 7,
            // with ELLA, GAIL and FRED at 0. In the female only run it is KIM's 7 alone.
            for (const char* team : {"Lakeview", "Riverside", "Hillcrest"})
                EXPECT_DOUBLE_EQ(points.value(QString::fromLatin1(team)), totals.value(QString::fromLatin1(team)))
                    << team;
            // One run per mode is enough for the printed and exported points, and it has to be one
            // that scores every entry. The team totals are read before this, because Meet Results
            // puts its own rows in the same hstable.
            if (r.scoreType == 1 && r.first == 1 && r.ages == 0 && !r.sequence) {
                const QMap<QString, double> kept = storedPoints();
                // Meet Results prints every swimmer of a team; the SD3 file holds the swims (no
                // diving). Each with its stored points.
                const QMap<QString, double> printed = meetResultsPoints();
                // Of the 38 swimmers only UNA is left out, as her team does not exist. Checking
                // the size matters because the loop below sees only names that were found.
                EXPECT_EQ(printed.size(), kept.size() - 1);
                for (auto it = printed.cbegin(); it != printed.cend(); ++it)
                    EXPECT_EQ(it.value(), kept.value(it.key())) << "Meet Results " << it.key().toStdString();
                const QMap<QString, double> sd3 = sd3Points();
                // The 38 swimmers less the 6 divers of events 5 and 6 and less UNA.
                EXPECT_EQ(sd3.size(), 31);
                for (auto it = sd3.cbegin(); it != sd3.cend(); ++it)
                    EXPECT_EQ(it.value(), kept.value(it.key())) << "SD3 " << it.key().toStdString();
            }
        }
    }
    // The last run leaves age groups and a session switched on; this goes back to a plain run.
    options.optages = 0;
    options.optsequence = 1;
}

} // namespace
