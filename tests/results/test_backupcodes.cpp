#include "test_loadmeet.h"

#include "platform/ui/grid.h"
#include "platform/val.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
struct Code {
    const char* name;
    const char* stored; // finaltime (or prelimtime) of lane 2 before the screen opens
    const char* dq;     // its DQ code
    const char* shown;  // what the results screen shows for it
};

// Heat 1 of event 1, every lane with a pad time and a watch 0.16 behind it but lane 2 (0.14 behind),
// whose swim holds a result code. The heat's timed lanes give an average difference of 0.16;
// counting lane 2 would give 0.15.
class BackupCodesTest : public ResultsMeetTest,
                        public ::testing::WithParamInterface<std::tuple<bool, int, int>>
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        setup(SetupTimerOptions).replace(1, 1, QStringLiteral("1"));
        savesetup(meetState().SetupValues);
    }

    // Builds the heat in `round` ("F" a timed final, "P" the prelims of a prelims/finals event).
    void heat(bool prelims, const Code& code)
    {
        addEvent({.number = 1, .format = prelims ? QStringLiteral("4") : QStringLiteral("1")});
        const QString r = prelims ? QStringLiteral("prelim") : QStringLiteral("final");
        const auto f = [&](const char* field) { return r + QLatin1String(field); };
        ann = seeded(addAthlete("Ann", "Ash", "12"), 1, 1, 1, prelims,
                     {{f("padtime"), "66.00"}, {f("watch1"), "66.16"}});
        bea = seeded(addAthlete("Bea", "Bell", "12"), 1, 1, 2, prelims,
                     {{f("padtime"), "66.50"},
                      {f("watch1"), "66.64"},
                      {f("time"), code.stored},
                      {prelims ? QStringLiteral("dqprelims") : QStringLiteral("dq"), code.dq}});
        cat = seeded(addAthlete("Cat", "Cole", "12", "F", 2), 1, 1, 3, prelims,
                     {{f("padtime"), "67.00"}, {f("watch1"), "67.16"}});
        dee = seeded(addAthlete("Dee", "Dunn", "12", "F", 2), 1, 1, 4, prelims,
                     {{f("padtime"), "68.00"}, {f("watch1"), "68.16"}});
        round = r;
    }
    QString stored(int eid, const char* field)
    {
        return value(QStringLiteral("SELECT ifnull(%1%2, '') FROM entries WHERE EID = ?")
                         .arg(round, QLatin1String(field)),
                     {eid})
            .toString()
            .trimmed();
    }
    static int rowOf(Grid* g, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QStringLiteral("1") &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }

    QString round;
    int ann = 0, bea = 0, cat = 0, dee = 0;
};

const Code kCodes[] = {
    {"DQ", "9999.66", "", "DQ"},
    {"DQ with a code", "9999.66", "2F", "DQ"},
    {"SCR", "9999.77", "", "SCR"},
    {"NS", "9999.88", "", "NS"},
};
} // namespace

// A lane whose swim holds a result code is never counted, proposed, ticked or written by the backup
// window, in either view and either round; USE and the save keep the code, placed after the times.
TEST_P(BackupCodesTest, ACodeLaneIsNeverTimedByTheBackupWindow)
{
    const auto [prelims, which, view] = GetParam();
    const Code& code = kCodes[which];
    heat(prelims, code);
    openResultsScreen([&](ENTERINGRESULTS* w) {
        Grid* g = w->TDBGrid1;
        ASSERT_GE(rowOf(g, 2), 0);
        EXPECT_EQ(g->text(rowOf(g, 2), ResultsCols::TimeCol).trimmed(), QLatin1String(code.shown));
        g->setCurrentCell(rowOf(g, 1), ResultsCols::TimeCol);
        onModal(QStringLiteral("FormBackup"), [&](QWidget* box) {
            if (view == 3)
                box->findChild<QRadioButton*>(QStringLiteral("OptView(3)"))->click();
            settle();
            Grid* b = grid(QStringLiteral("TDBbackupGrid"));
            EXPECT_EQ(textOf(QStringLiteral("Label2")), QStringLiteral("Average of Differences = 0.16"));
            EXPECT_EQ(b->text(1, 7).trimmed(), QString()) << "no proposal for the code lane";
            // The DELTA column adds up to the total the average is taken from.
            EXPECT_EQ(b->text(1, 6).trimmed(), QString()) << "no difference for the code lane";
            double deltas = 0;
            for (int r = 0; r < b->rowCount(); ++r)
                deltas += Val(b->text(r, 6));
            EXPECT_EQ(textOf(QStringLiteral("Label1")), QStringLiteral("Total of Differences = 0.48"));
            EXPECT_EQ(QString::number(deltas, 'f', 2), QStringLiteral("0.48"));
            EXPECT_NE(b->text(1, 8).trimmed(), QStringLiteral("-1"));
            if (view == 3) {
                EXPECT_EQ(b->text(0, 7).trimmed(), QStringLiteral("1:06.16"));
                EXPECT_EQ(b->text(3, 7).trimmed(), QStringLiteral("1:08.16"));
            }
            // Ticked by hand, it is still never written.
            toggleCell(QStringLiteral("TDBbackupGrid"), 1, 8);
            if (view == 1) {
                toggleCell(QStringLiteral("TDBbackupGrid"), 0, 8);
                toggleCell(QStringLiteral("TDBbackupGrid"), 2, 8);
                toggleCell(QStringLiteral("TDBbackupGrid"), 3, 8);
            }
            click(QStringLiteral("CmDUSE"));
        });
        press(QStringLiteral("TDBGrid1"), Qt::Key_F12);
        verifyPrompts();
        EXPECT_EQ(g->text(rowOf(g, 2), ResultsCols::TimeCol).trimmed(), QLatin1String(code.shown));
        EXPECT_EQ(g->text(rowOf(g, 1), ResultsCols::TimeCol).trimmed(), QStringLiteral("1:06.16"));
        click(QStringLiteral("CMDEXIT"));
    });
    verifyPrompts();
    EXPECT_EQ(stored(bea, "time"), QLatin1String(code.stored));
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(%1, '') FROM entries WHERE EID = ?")
                        .arg(prelims ? QStringLiteral("dqprelims") : QStringLiteral("dq")),
                    {bea})
                  .toString()
                  .trimmed(),
              QLatin1String(code.dq));
    EXPECT_EQ(stored(ann, "time"), QStringLiteral("66.16"));
    EXPECT_EQ(stored(cat, "time"), QStringLiteral("67.16"));
    EXPECT_EQ(stored(dee, "time"), QStringLiteral("68.16"));
    EXPECT_EQ(stored(ann, "place"), QStringLiteral("1"));
    EXPECT_EQ(stored(cat, "place"), QStringLiteral("2"));
    if (!prelims) {
        EXPECT_EQ(Val(stored(bea, "points")), 0.0);
        EXPECT_TRUE(stored(bea, "place").toInt() == 0 || stored(bea, "place").toInt() > 3)
            << "placed after the timed swims";
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, BackupCodesTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 4),
                                            ::testing::Values(1, 3)));
