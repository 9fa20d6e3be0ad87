/*
 * Fixture for tests that work on the open results screen. SetUp prepares the setup values and the
 * save routine, runScreen opens the screen and runs the test's script inside it, and the helpers
 * turn heat and lane into grid rows, so scripts need not know the row order.
 */
#pragma once

#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <functional>

// The results screen opened through the main window's command, with helpers that read its grid by
// heat and lane.
class InsertingScreenTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        savesetup(meetState().SetupValues);
        registerResultsSave();
    }

    void runScreen(const std::function<void(ENTERINGRESULTS*)>& script)
    {
        openResultsScreen([&](ENTERINGRESULTS* w) {
            // Set before the script runs, because helpers of derived fixtures reach the screen
            // through this pointer.
            screen = w;
            script(screen);
        });
        // The screen is finished once openResultsScreen returns, so the pointer must not be kept.
        screen = nullptr;
    }

    Grid* results() { return grid(QStringLiteral("TDBGrid1")); }
    // The grid row of heat/lane (-1 when none).
    int rowOf(int heat, int lane)
    {
        Grid* g = results();
        for (int r = 0; r < g->rowCount(); ++r) {
            // Text that is no number converts to 0, so look up heats and lanes from 1 up.
            if (g->text(r, ResultsCols::HeatCol).trimmed().toInt() == heat &&
                g->text(r, ResultsCols::LaneCol).trimmed().toInt() == lane)
                return r;
        }
        return -1;
    }
    QString at(int heat, int lane, int col) { return results()->text(rowOf(heat, lane), col).trimmed(); }
    QVariant entry(int eid, const QString& field)
    {
        // Reads the stored entry, not the grid; the field name becomes part of the SQL and must be
        // a column.
        return value(QStringLiteral("SELECT %1 FROM entries WHERE eid = ?").arg(field), {eid});
    }
    void drag(int fromHeat, int fromLane, int col, int toHeat, int toLane)
    {
        dragCell(QStringLiteral("TDBGrid1"), rowOf(fromHeat, fromLane), col);
        dropOnRow(QStringLiteral("TDBGrid1"), rowOf(toHeat, toLane));
    }

    ENTERINGRESULTS* screen = nullptr;
};
