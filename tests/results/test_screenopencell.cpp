#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A time typed in the results grid whose cell is still open when a command starts: the command
// reads it, whether the director reaches the command with the mouse, an access key or a key.
namespace
{
using ResultsCols::TimeCol;

// Event 1 (a timed final): Ann in lane 1 and Bea in lane 2 of heat 1, Cy in lane 1 of heat 2; the
// timer-file folder "Timer"; the real save.
class ScreenOpenCellTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        quietScreenSetup();
        registerResultsSave();
        addEvent({.number = 1});
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1, 1, 1);
        bea =
            seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12")), 1, 1, 2);
        seeded(addAthlete(QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("12")), 1, 2, 1);
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
    }
    void useTimer(const char* code)
    {
        setup(SetupTimerOptions).replace(1, 1, QString::fromLatin1(code));
        savesetup(meetState().SetupValues);
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(path(QStringLiteral("Timer/")) + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int rowOf(int heat, int lane)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, ResultsCols::HeatCol).trimmed() == QString::number(heat) &&
                g->text(r, ResultsCols::LaneCol).trimmed() == QString::number(lane))
                return r;
        return -1;
    }
    QString timeIn(int heat, int lane)
    {
        const int r = rowOf(heat, lane);
        return r < 0 ? QStringLiteral("<no lane>") : g->text(r, TimeCol).trimmed();
    }
    void typeOpen(int heat, int lane, const QString& text)
    {
        ASSERT_TRUE(typeLeavingCellOpen(g, rowOf(heat, lane), TimeCol, text)) << "the cell is still open";
    }
    QString savedTime(int eid)
    {
        return value(QStringLiteral("SELECT ifnull(finaltime, '') FROM entries WHERE EID = ?"), {eid})
            .toString()
            .trimmed();
    }
    void expectOverwriteQuestion(int heat)
    {
        expectMsg(QStringLiteral("Overwrite Times?"),
                  QStringLiteral("Replace existing times in heat %1?").arg(heat), vb::No);
    }

    Grid* g = nullptr;
    int bea = 0;
};
} // namespace

TEST_F(ScreenOpenCellTest, AFileTimerGetRaceAsksBeforeReplacingATimeStillBeingTyped)
{
    struct Case {
        const char* timer;
        const char* button;
        const char* file;
        QByteArray bytes;
    } const cases[] = {
        {"9", "CmdISTGETRACE", "A01-001-01F0930.gen", QByteArrayLiteral("1;1;1\r\n;31.25\r\n")},
        {"C", "CmdWTSGetRace", "F001010001.WTS", QByteArrayLiteral("1;B1;31.25\r\n")},
    };
    setup(SetupWtsOptions) = QStringLiteral("1   ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        useTimer(c.timer);
        write(QString::fromLatin1(c.file), c.bytes);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            g = w->TDBGrid1;
            const QString button = QString::fromLatin1(c.button);
            EXPECT_EQ(textOf(button), QStringLiteral("Get &Race"));
            if (QLatin1String(c.timer) == QLatin1String("C"))
                type(QStringLiteral("TxtWTSRace"), QStringLiteral("1"));

            // By its access key: the typed time is in the heat, so the question comes and No keeps it.
            typeOpen(1, 2, QStringLiteral("3050"));
            expectOverwriteQuestion(1);
            keyToFocus(Qt::Key_R, Qt::AltModifier, button);
            verifyPrompts();
            EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.50"));
            EXPECT_EQ(timeIn(1, 1), QString()) << "nothing of the file was written";

            // With the mouse, as before.
            typeOpen(1, 2, QStringLiteral("3060"));
            expectOverwriteQuestion(1);
            click(button);
            verifyPrompts();
            EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.60"));
            EXPECT_EQ(timeIn(1, 1), QString());
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(savedTime(bea), QStringLiteral("30.60"));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL"));
    }
}

TEST_F(ScreenOpenCellTest, NextEventF12AndTheCloseBoxSaveTheTimeStillBeingTyped)
{
    addEvent({.number = 2});
    openResultsScreen([&](ENTERINGRESULTS* w) {
        g = w->TDBGrid1;
        // "&Next Event" by its access key saves the event before it moves on.
        typeOpen(1, 2, QStringLiteral("3050"));
        keyToFocus(Qt::Key_N, Qt::AltModifier, QStringLiteral("cmdnext"));
        EXPECT_EQ(savedTime(bea), QStringLiteral("30.50"));
        click(QStringLiteral("cmdprev"));
        ASSERT_EQ(w->state().EventNumber, 1);
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":30.50"));

        // F12 saves an event not saved since it was chosen from the list, then shows the backups.
        w->comboevents->setFocus();
        settle();
        typeOpen(1, 2, QStringLiteral("3110"));
        onModal(QStringLiteral("FormBackup"), [this](QWidget*) { click(QStringLiteral("CmdNOTUSE")); });
        keyToFocus(Qt::Key_F12);
        verifyPrompts();
        EXPECT_EQ(savedTime(bea), QStringLiteral("31.10"));
        EXPECT_EQ(timeIn(1, 2), QStringLiteral(":31.10"));

        // The close box saves what is being typed as it leaves.
        typeOpen(1, 2, QStringLiteral("3120"));
        w->close();
        settle();
    });
    EXPECT_EQ(savedTime(bea), QStringLiteral("31.20"));
}
