#include "mergefixture.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/specialreports.h"
#include "scoring/scoringrun.h"
#include "scoring/scoringscreen.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

// An SD3 results file imported: the events whose results it brings count in the team scores as if
// saved on the results screen.

void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

TEST_F(MergeTest, ImportedSd3ResultsAreScoredWhereEverySwimmerHasOne)
{
    exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 1, '7', '14', 0)"));
    exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', 2, '5', '10', 0)"));
    // A results file as a meet's results export writes it: event 1 swum by both girls (one
    // scratched), event 2 by one boy of two, the relay of event 3 swum.
    const QString file = writeFile(
        {sdifRecord("B1", {{12, S("Summer Invitational")}, {122, S("07012024")}, {130, S("07022024")}}),
         c1(S("Marlins"), S("MAR")),
         d0(S("Lee, Ann"), S("   1"), {{116, S("   30.10")}, {129, S(" 1")}, {131, S(" 4")}, {136, S("  1")}}),
         d0(S("Kim, Bea"), S("   1"), {{56, S("06202012")}, {64, S("12")}, {116, S("SCR     ")}, {129, S(" 1")},
                                     {131, S(" 5")}}),
         d0(S("Ray, Cal"), S("   2"), {{56, S("01022012")}, {64, S("12")}, {66, S("M")}, {67, S("M")},
                                     {116, S("   29.00")}, {129, S(" 1")}, {131, S(" 3")}, {136, S("  1")}}),
         d0(S("Orr, Don"), S("   2"), {{56, S("03032012")}, {64, S("12")}, {66, S("M")}, {67, S("M")},
                                     {116, S("        ")}, {124, S(" ")}, {129, S(" 1")}, {131, S(" 4")}}),
         e0(S("A"), S("   3"), {{86, S(" 1")}, {88, S(" 3")}, {93, S("  1")}}),
         f0(S("Lee, Ann"), S("1")), f0(S("Kim, Bea"), S("2"), {{66, S("06202012")}})});
    importQuietly(file);
    EXPECT_EQ(rows(S("SELECT EVENTNUM, ifnull(CompleteRes, '') FROM events ORDER BY EVENTNUM")),
              (QStringList{S("1|Y"), S("2|N"), S("3|Y"), S("4|")}));

    meetState().NoviceUser = 1;
    expectMsg(S(scoringmsg::IncompleteTitle), S(scoringmsg::Incomplete).arg(2), vb::OK);
    HeadlessScoringView view;
    automaticScoringRun(S("1"), S("3"), 0, view);
    verifyPrompts();
    meetState().NoviceUser = 0;
    EXPECT_EQ(rows(S("SELECT trim(a.LAST), e.EVENT, ifnull(e.scoreplace, 0), ifnull(e.FINALPOINTS, '') FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.RI = 'I' ORDER BY e.EID")),
              (QStringList{S("Lee|1|1|7"), S("Kim|1|0|0"), S("Ray|2|1|0"), S("Orr|2|0|0")}))
        << "event 2, left incomplete, is pointed as the save points an incomplete round";
    // The relay keeps the place its record carries, and scores by it.
    EXPECT_EQ(rows(S("SELECT e.EVENT, e.FINALPLACE, ifnull(e.scoreplace, 0), ifnull(e.FINALPOINTS, '') FROM entries e "
                     "WHERE e.RI = 'R'")),
              (QStringList{S("3|1|1|14")}));
    EXPECT_EQ(rows(S("SELECT trim(teaminitials), teamscore FROM teamscores")), (QStringList{S("MAR|21.0")}));
}

// A multi-age event read from a file whose event numbers carry no sub letter (other programs write
// none): each new entry takes the sub group the results screen's save gives the swimmer's age, on the
// SD3 import's road and the merge's, and each sub group is scored on its own. A sub letter in the
// file, and a sub group already stored, stand as they are.
TEST_F(MergeTest, AMultiAgeEventWithoutSubLettersTakesEachSwimmersSubGroupByAge)
{
    struct Road {
        const char* what;
        bool merge;
        bool letters;
        bool storedB; // Ann entered on the athlete screen in sub group B beforehand
    };
    const Road roads[] = {{"SD3 import, no letters", false, false, false},
                          {"merge, no letters", true, false, false},
                          {"SD3 import, letters", false, true, false},
                          {"merge, letters", true, true, false},
                          {"SD3 import, Ann stored in B", false, false, true},
                          {"merge, Ann stored in B", true, false, true}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        for (const char* t : {"teams", "athletes", "entries", "events", "points", "teamscores"})
            exec(S("DELETE FROM %1").arg(QLatin1String(t)));
        for (const char* sub : {"A", "B"})
            exec(S("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, COURSE, IR, DESC, SX, "
                   "LOW, HIGH, SUB, multiage, Sublow, Subhigh) VALUES (5, 'GIRLS', '9-12', 50, 'BUTTERFLY', 'Y', "
                   "'I', '1', 'F', '9', '12', ?, 'YES', ?, ?)"),
                 {S(sub), sub[0] == 'A' ? 9 : 11, sub[0] == 'A' ? 10 : 12});
        int place = 0;
        for (const char* points : {"6", "4", "3", "2", "1"})
            exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
                 {++place, S(points), S(points)});
        exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Orcas', 'ORCA'), (2, 'Rays', 'RAYS')"));
        if (road.storedB) {
            const qint64 ann = addAthlete(S("Ann"), S("Adler"), S("F"), S("10"), S("03152014"), 1);
            exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, scr, bonus, ovc, EXHIBITION, SEEDTIME, MULTI, SUBB) "
                   "VALUES (?, 5, 'I', 0, 0, 0, 0, '31.00', 2, 'B')"),
                 {ann});
        }
        // 9-10: Ann 31.00, Mia 32.00, Oda 33.00; 11-12: Nan 30.00, Bea 31.50, each placed within her
        // age group.
        const auto swim = [&](const char* name, const char* age, const char* dob, const char* time, const char* pl,
                              const char* lane) {
            const QString number = road.letters ? (QByteArray(age).toInt() < 11 ? S("  5A") : S("  5B")) : S("   5");
            return d0(S(name), number,
                      {{56, S(dob)}, {64, S(age)}, {68, S("  50")}, {72, S("4")}, {77, S("0912")},
                       {116, S(time).rightJustified(8)}, {129, S(" 1")}, {131, S(lane)}, {136, S(pl)}});
        };
        const QString file = writeFile({c1(S("Orcas"), S("ORCA")), swim("Adler, Ann", "10", "03152014", "31.00", "  1", " 1"),
                                        swim("Ortiz, Oda", "10", "04152014", "33.00", "  3", " 2"),
                                        swim("Bond, Bea", "11", "05152013", "31.50", "  2", " 3"),
                                        c1(S("Rays"), S("RAYS")), swim("Moss, Mia", "09", "06152015", "32.00", "  2", " 4"),
                                        swim("Nash, Nan", "12", "07152012", "30.00", "  1", " 5")});
        if (road.merge)
            mergeQuietly(file);
        else
            importQuietly(file);
        // Ann keeps a sub group stored beforehand; everyone else takes hers by age. The merge reads a
        // letter into MULTI alone, as before.
        const auto group = [&](const char* multi, const char* sub) {
            return S(multi) + QLatin1Char('|') + (road.merge && road.letters ? QString() : S(sub));
        };
        EXPECT_EQ(rows(S("SELECT trim(a.LAST), ifnull(e.MULTI, ''), ifnull(e.SUBB, '') FROM entries e JOIN athletes a "
                         "ON a.ID = e.ATHLETEID ORDER BY a.LAST")),
                  (QStringList{S("Adler|") + (road.storedB ? S("2|B") : group("1", "A")), S("Bond|") + group("2", "B"),
                               S("Moss|") + group("1", "A"), S("Nash|") + group("2", "B"),
                               S("Ortiz|") + group("1", "A")}));
        if (road.storedB)
            continue;
        EXPECT_EQ(rows(S("SELECT trim(a.LAST), ifnull(e.FINALPOINTS, '') FROM entries e JOIN athletes a ON a.ID = "
                         "e.ATHLETEID ORDER BY a.LAST")),
                  (QStringList{S("Adler|6"), S("Bond|4"), S("Moss|4"), S("Nash|6"), S("Ortiz|3")}));
        HeadlessScoringView view;
        automaticScoringRun(S("5"), S("5"), 0, view);
        EXPECT_EQ(rows(S("SELECT trim(teaminitials), teamscore FROM teamscores ORDER BY teaminitials")),
                  (QStringList{S("ORCA|13.0"), S("RAYS|10.0")}));
        // The dual sheet places and scores each age group apart: the same totals.
        SpecialReportOptions o;
        o.opttype = 6;
        o.comboteam = specialReportTeamItems();
        o.comboteams = o.comboteam;
        SpecialReportRun r;
        r.FirstIndex = 5;
        r.LastIndex = 5;
        r.IndexStep = 1;
        FillEventList(r.EventListLines, false, 2);
        ASSERT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {}));
        QStringList sheet;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT EVPT1, EVPT2, RUN1, RUN2 FROM stable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            sheet << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString() + QLatin1Char(' ') +
                         rs.field(2).toString() + QLatin1Char('/') + rs.field(3).toString();
        EXPECT_EQ(sheet, (QStringList{S("9.0/4.0 9.0/4.0"), S("4.0/6.0 13.0/10.0")}));
    }
}

} // namespace
