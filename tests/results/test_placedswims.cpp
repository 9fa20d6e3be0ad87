#include "test_loadmeet.h"

#include "common/printreport.h"
#include "exchange/sdifimport2/unplacedswims.h"
#include "platform/ui/grid.h"
#include "results/resultsevents.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupfile.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

// The meet of two teams whose imported file placed a timed swim 0, typed and saved on the results
// screen instead: the program places every timed swim, Ford's first, and the dual-meet sheet and the
// award labels score and label the program's places as before.

namespace
{

using namespace ResultsCols;

class PlacedSwimTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        savesetup(meetState().SetupValues);
        registerResultsSave();
        exec("UPDATE teams SET NAMEE = 'Harbor Swim Club', INITIALS = 'HARB' WHERE TEAMID = 1");
        exec("UPDATE teams SET NAMEE = 'Lakeview Swim Club', INITIALS = 'LAKE' WHERE TEAMID = 2");
        unplaced::fivePlacesPoints();
        m_oldPreview = installReportPreview([](const QString&, qint16, qint16) {});
        addEvent({.number = 1, .ageGroup = "9-10"});
        const struct {
            const char* first;
            const char* last;
            int team;
        } swimmers[] = {{"Fay", "Ford", 2},
                        {"Bea", "Bell", 1},
                        {"Amy", "Ash", 2},
                        {"Dee", "Dunn", 1},
                        {"Cat", "Cole", 1}};
        int lane = 0;
        for (const auto& s : swimmers)
            seeded(addAthlete(s.first, s.last, "9", "F", s.team), 1, 1, ++lane);
    }
    void TearDown() override
    {
        installReportPreview(m_oldPreview);
        ResultsMeetTest::TearDown();
    }

private:
    ReportPreviewHandler m_oldPreview;
};

} // namespace

TEST_F(PlacedSwimTest, TheDualSheetAndTheAwardLabelsScoreTheSwimsTheProgramPlaced)
{
    // Lanes 1-5 as the file had them: Ford 1:03.50, Bell 1:04.00, Ash 1:05.00, Dunn 1:06.00, Cole DQ.
    openResultsScreen([&](ENTERINGRESULTS* w) {
        const QStringList& lines = w->state().EventLines;
        ASSERT_FALSE(lines.isEmpty());
        choose("comboevents", lines.at(0));
        Grid* g = grid("TDBGrid1");
        int row = 0;
        for (const char* typed : {"10350", "10400", "10500", "10600", "DQ"}) {
            typeLeavingCellOpen(g, row++, TimeCol, QString::fromLatin1(typed));
            keyToFocus(Qt::Key_Return);
        }
        click("CMDEXIT");
    });
    EXPECT_EQ(
        column("SELECT a.LAST || ' ' || e.FINALTIME || ' ' || e.FINALPLACE FROM entries e JOIN athletes a "
               "ON a.ID = e.ATHLETEID ORDER BY e.FINALLANE"),
        QStringList({"Ford 63.50 1", "Bell 64.00 2", "Ash 65.00 3", "Dunn 66.00 4", "Cole 9999.66 5"}));

    // Harbor's column, then Lakeview's, in the program's places.
    EXPECT_EQ(unplaced::dualSheet(), QStringList({"Bell,Bea 2 4.0", "Dunn,Dee 4 2.0", "Cole,Cat",
                                                  "Ford,Fay 1 6.0", "Ash,Amy 3 3.0", "totals 6.0/9.0"}));
    unplaced::expectLabelWinners({"FAY FORD", "BEA BELL", "AMY ASH"}, {"AMY ASH", "BEA BELL", "FAY FORD"});
}
