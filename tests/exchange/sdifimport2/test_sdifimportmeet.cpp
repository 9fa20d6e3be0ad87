#include "exchange/sdifimportmeet.h"
#include "platform/savefailure.h"
#include "sdifimportfixture.h"
#include "support/foreignlock.h"

// The import of SD3 files written at the public record columns into the meet: teams, swimmers,
// entries with times and splits, relays, the questions, the one transaction and the reports.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class SdifImportMeetTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
    }

    QByteArray rays(std::initializer_list<QByteArray> records)
    {
        QByteArray out = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team")});
        for (const QByteArray& r : records)
            out += r + "\r\n";
        return out + z0() + "\r\n";
    }
};

TEST_F(SdifImportMeetTest, AFileFromAnotherProgramBringsItsTeamSwimmersEntriesAndSplits)
{
    Swim jane;
    jane.finals = " 1:12.50";
    jane.finalHeatLane = " 3 4";
    jane.places = "  1  2";
    Swim jane50 = jane;
    jane50.event = "   3";
    jane50.distance = "  50";
    jane50.seed = "   35.10";
    jane50.finals = "";
    jane50.places = "";
    Swim chris;
    chris.name = "O'Brien, Christopher A";
    chris.dob = "        ";
    chris.age = "10";
    chris.event = "   5";
    ASSERT_TRUE(import(rays({d0(jane), d3("01234567890123", "Janie"),
                             g0("Smith, Jane", {"17.50", "36.10", "55.20", "1:12.50"}), d0(jane50), d0(chris)})));

    EXPECT_EQ(rows(S("SELECT NAMEE, INITIALS, LSC, trim(ADDR1), trim(CITY), STATE, ZIP, DBID FROM teams")),
              QList<QStringList>({{S("RIVERSIDE RAYS SWIM "), S("RAYS"), S("IL"), S("12 Harbor Road"), S("Riverside"),
                                   S("IL"), S("60546"), S("-1")}}));
    const QString team = one(S("SELECT TEAMID FROM teams"));
    EXPECT_EQ(rows(S("SELECT FIRST, LAST, MI, NICKNAME, BIRTHDATE, DOB IS NULL, SEX, AGE, REG, CLUB, IR, DBID "
                     "FROM athletes ORDER BY ID")),
              QList<QStringList>({{S("Jane      "), S("Smith               "), S(" "), S("Janie"), S("06/15/2010"),
                                   S("0"), S("F"), S("09  "), S("01234567890123"), team, S("I"), S("-2")},
                                  {S("Christopher"), S("O'Brien             "), S("A"), S(" "), S("01/01/1990"),
                                   S("1"), S("F"), S("10  "), QString(), team, S("I"), S("-3")}}));
    EXPECT_EQ(rows(S("SELECT a.LAST, e.EVENT, e.SEEDTIME, e.SEEDCOURSE, e.FINALTIME, e.FINALHEAT, e.FINALLANE, "
                     "e.PRELIMPLACE, e.FINALPLACE, e.RI, e.DBID, e.HASCHANGED, e.ovc, e.EXHIBITION FROM entries e "
                     "JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EID")),
              QList<QStringList>({{S("Smith               "), S("1"), S("75.32"), S("Y"), S("72.50"), S("3"), S("4"),
                                   S("1"), S("2"), S("I"), S("-2"), S("-1"), S("0"), S("0")},
                                  {S("Smith               "), S("3"), S("35.10"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-3"), S("-1"), S("0"), S("0")},
                                  {S("O'Brien             "), S("5"), S("75.32"), S("Y"), S(" "), S("0"), S("0"),
                                   S("0"), S("0"), S("I"), S("-4"), S("-1"), S("0"), S("0")}}));
    EXPECT_EQ(rows(S("SELECT EVENT, SPLITNUM, \"TIME\", \"ROUND\", dectime FROM splits ORDER BY SPLITNUM")),
              QList<QStringList>({{S("1"), S("1"), S("   17.50"), S("F"), S("17.50")},
                                  {S("1"), S("2"), S("   36.10"), S("F"), S("36.10")},
                                  {S("1"), S("3"), S("   55.20"), S("F"), S("55.20")},
                                  {S("1"), S("4"), S(" 1:12.50"), S("F"), S("72.50")}}));
    EXPECT_EQ(totals, (std::vector<qint32>{2, 3, 0, 0, 1}));
    EXPECT_EQ(textTitled(S("INVALID DATA")),
              S("There are 1 entries without a Date of Birth.\r\rPlease notify the coach of this team that NO VALID "
                "High School or USA\rSwimming data can be passed on from this meet without this data."));
    // The swimmer without a registration is listed once per entry; nothing failed, so no zarncomma.
    EXPECT_EQ(reports, QStringList({S("zarnusa")}));
    EXPECT_EQ(missingRegs, QList<QStringList>({{S("Christopher"), S("O'Brien"), S("10"),
                                                S("RIVERSIDE RAYS SWIM"), S("RAYS"), S("No USA#")}}));
}

} // namespace
