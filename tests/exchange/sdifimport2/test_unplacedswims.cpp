#include "platform/db/database.h"
#include "sdifimportfixture.h"
#include "unplacedswims.h"

// An SD3 results file of two teams places a timed swim 0 (an exhibition swim the format cannot
// mark; the import keeps the file's 0): the dual-meet sheet and the award labels pass over it as
// unplaced, scoring and labelling the placed swims only.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

QByteArray swim100(const char* name, const char* finals, const char* lane, const char* place)
{
    Swim s;
    s.name = name;
    s.finals = finals;
    s.finalHeatLane = lane;
    s.places = place;
    return d0(s);
}

// Harbor: Bell first, Dunn third, Cole disqualified; Lakeview: Ash second and Ford, fastest of all
// but placed 0.
QByteArray twoTeamsFile()
{
    QByteArray out = sdifLines({a0(), b1(), c1("IL", "HARB", "Harbor Swim Club")});
    for (const QByteArray& l : {swim100("Bell, Bea", " 1:04.00", "0102", "000001"),
                                swim100("Dunn, Dee", " 1:06.00", "0104", "000003"),
                                swim100("Cole, Cat", "      DQ", "0105", "000000")})
        out += l + "\r\n";
    out += c1("IL", "LAKE", "Lakeview Swim Club") + "\r\n";
    for (const QByteArray& l : {swim100("Ford, Fay", " 1:03.50", "0101", "000000"),
                                swim100("Ash, Amy", " 1:05.00", "0103", "000002")})
        out += l + "\r\n";
    return out + z0() + "\r\n";
}

class UnplacedSwimTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
        unplaced::fivePlacesPoints();
        ASSERT_TRUE(import(twoTeamsFile()));
    }
};

TEST_F(UnplacedSwimTest, TheDualSheetAndTheAwardLabelsPassOverATimedSwimTheFilePlacedZero)
{
    // The import keeps the file's 0 for Ford's swim.
    EXPECT_EQ(one(S("SELECT e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                    "WHERE trim(a.LAST) = 'Ford'")),
              S("0"));
    // Harbor's column, then Lakeview's: Ford after Lakeview's placed swim, with no place or points.
    EXPECT_EQ(unplaced::dualSheet(), QStringList({"Bell,Bea 1 6.0", "Dunn,Dee 3 3.0", "Cole,Cat",
                                                  "Ash,Amy 2 4.0", "Ford,Fay", "totals 9.0/4.0"}));

    unplaced::expectLabelWinners({"BEA BELL", "AMY ASH", "DEE DUNN"}, {"AMY ASH", "BEA BELL", "DEE DUNN"});
}

} // namespace
