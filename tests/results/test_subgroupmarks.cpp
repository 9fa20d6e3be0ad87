#include "test_loadmeet.h"

#include "platform/ui/basewindow.h"
#include "results/resultsevents.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace ResultsCols;

// The marks the results screen gives the swims of a multi-age event: Girls 50 breast, sub A 8&U
// and sub B 9-10, with a STATE cut and a POOL record for each sub group and a MEET record and a JO
// cut without a sub letter (nobody's); beside it a single-age event whose rows have no sub letter.
class SubGroupMarks : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        setup(SetupResultsEntryOptions) = QStringLiteral("00000000100000000000"); // "Cuts" ticked
        savesetup(meetState().SetupValues);
        registerResultsSave();
        for (const QString& format : {QStringLiteral("1"), QStringLiteral("4")}) {
            const int number = format == QLatin1String("1") ? 1 : 2;
            Event e{.number = number, .format = format, .stroke = "BREASTSTROKE", .distance = 50,
                    .shortStroke = "Breast", .multiAge = "YES"};
            e.sub = "A", e.subAgeGroup = "8&U", e.subLow = "1", e.subHigh = "8";
            addEvent(e);
            e.sub = "B", e.subAgeGroup = "9-10", e.subLow = "9", e.subHigh = "10";
            addEvent(e);
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, '40.00', '1', 'STATE', 'S', 'A')",
                 {number});
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, '35.00', '1', 'STATE', 'S', 'B')",
                 {number});
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, '50.00', '1', 'JO', 'S', '')",
                 {number});
            exec("INSERT INTO records (event, namee, time, sub) VALUES (?, 'POOL', '  :45.00', 'A')", {number});
            exec("INSERT INTO records (event, namee, time, sub) VALUES (?, 'POOL', '  :36.00', 'B')", {number});
            exec("INSERT INTO records (event, namee, time, sub) VALUES (?, 'MEET', '  :50.00', '')", {number});
        }
        addEvent({.number = 3, .stroke = "BREASTSTROKE", .distance = 50, .shortStroke = "Breast"});
        exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (3, '35.00', '1', 'STATE', 'S', '')");
        exec("INSERT INTO records (event, namee, time, sub) VALUES (3, 'POOL', '  :36.00', '')");

        // The timed final: lanes 1-4.
        cay = seeded(addAthlete("Cay", "Hunt", "10"), 1, 1, 1, false, {{"multi", 2}, {"subb", "B"}});
        dee = seeded(addAthlete("Dee", "Iles", "9"), 1, 1, 2, false, {{"multi", 2}, {"subb", "B"}});
        amy = seeded(addAthlete("Amy", "Tot", "8"), 1, 1, 3, false, {{"multi", 1}, {"subb", "A"}});
        seeded(addAthlete("Bo", "Wee", "7"), 1, 1, 4, false, {{"multi", 1}, {"subb", "A"}});
        // The final of sub B of the prelims/finals event.
        seeded(addAthlete("Fay", "Final", "10"), 2, 1, 1, true,
               {{"prelimtime", "36.50"}, {"finalheat", 1}, {"finallane", 4}, {"multi", 2}, {"subb", "B"}});
        seeded(addAthlete("Sol", "Single", "10"), 3, 1, 1);
    }

    void typeTime(int row, const QString& text)
    {
        typeLeavingCellOpen(g, row, TimeCol, text);
        keyToFocus(Qt::Key_Return);
    }
    QString mark(int lane)
    {
        return value("SELECT COALESCE(rec, '') FROM hstable6 WHERE val(heat) = 1 AND val(lane) = ?", {lane})
            .toString();
    }
    // The event's line of that round (and sub event) chosen; Finals pressed for a final.
    void show(ENTERINGRESULTS* w, int event, const QString& round, const QString& sub)
    {
        const QStringList& lines = w->state().EventLines;
        int line = -1;
        for (int i = 0; i < lines.size() && line < 0; ++i) {
            if (eventOfLine(lines.at(i)) == event && roundMarkOf(lines.at(i)) == round &&
                (sub.isEmpty() || subLetterOf(lines.at(i)) == sub))
                line = i;
        }
        ASSERT_GE(line, 0) << event << round.toStdString() << sub.toStdString();
        choose("comboevents", lines.at(line));
        const bool twoRounds = lineOf(w->state(), event, QStringLiteral("P")) >= 0;
        if (round == QLatin1String("F") && twoRounds && !find<QAbstractButton>("OptPF(2)")->isChecked())
            click("OptPF(2)");
        g = grid("TDBGrid1");
    }

    // Each case typed, then loaded again, and the time stored.
    void everySwimMarkedByItsOwnSubGroup();

    Grid* g = nullptr;
    int cay = 0;
    int dee = 0;
    int amy = 0;
};

struct MarkCase {
    const char* swim;
    int event;
    const char* round; // the event line's mark
    const char* sub;   // the event line's sub letter, "" for any
    int lane;
    const char* typed;
    const char* mark;
};

} // namespace

TEST_F(SubGroupMarks, EachSwimIsMarkedByTheRecordsAndCutsOfItsOwnSubGroupAsTypedAndAfterAReload)
{
    everySwimMarkedByItsOwnSubGroup();
}

// A record's sub letter typed in lower case is its sub group's all the same.
TEST_F(SubGroupMarks, ARecordsSubLetterInLowerCaseMarksItsOwnSubGroup)
{
    exec("UPDATE records SET sub = 'a' WHERE sub = 'A'");
    everySwimMarkedByItsOwnSubGroup();
}

void SubGroupMarks::everySwimMarkedByItsOwnSubGroup()
{
    const MarkCase cases[] = {
        {"9-10 above her record and cut", 1, "F", "", 1, "3800", ""},
        {"9-10 under her record, above her cut", 1, "F", "", 2, "3550", "*"},
        {"8&U under her record and cut", 1, "F", "", 3, "3900", "*c"},
        {"8&U under her record, above her cut and under the JO cut of no sub group", 1, "F", "", 4, "4400", "*"},
        {"the final of sub B", 2, "F", "B", 4, "3550", "*"},
        {"a single-age event: its rows without a sub letter", 3, "F", "", 1, "3450", "*c"},
    };
    openResultsScreen([&](ENTERINGRESULTS* w) {
        ASSERT_TRUE(find<QAbstractButton>("chkCuts")->isChecked());
        for (const MarkCase& c : cases) {
            show(w, c.event, QString::fromLatin1(c.round), QString::fromLatin1(c.sub));
            typeTime(c.lane - 1, QString::fromLatin1(c.typed));
            EXPECT_EQ(mark(c.lane), c.mark) << c.swim << ", as typed";
        }
        // Loaded again from the stored results.
        for (const MarkCase& c : cases) {
            show(w, c.event, QString::fromLatin1(c.round), QString::fromLatin1(c.sub));
            EXPECT_EQ(mark(c.lane), c.mark) << c.swim << ", loaded";
        }
        click("CMDEXIT");
    });
    EXPECT_EQ(value("SELECT finaltime FROM entries WHERE eid = ?", {dee}).toString(), "35.50");
}
