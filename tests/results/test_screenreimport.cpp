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

// The splits of a swim whose heat comes in from the IST race files more than once, through the
// results screen and its save: a lane that brings no pad time leaves the splits it already has, and
// the save closes them with the swim's time.
namespace
{
using ResultsCols::TimeCol;

// A 100 free in a 25 pool: event 1 a timed final, event 2 its prelims; Ann in heat 1 lane 1 of
// both. IST is the timer, its race files in the folder "Timer"; the real save.
class ScreenReimportTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        registerResultsSave();
        quietScreenSetup();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setup(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
        setup(SetupTimerOptions).replace(1, 1, QStringLiteral("9"));
        savesetup(meetState().SetupValues);
        addEvent({.number = 1});
        addEvent({.number = 2, .format = QStringLiteral("5")});
        ann = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
        seeded(ann, 1, 1, 1);
        seeded(ann, 2, 1, 1, true);
    }
    // Heat 1's race file of the event and round: the header ("event;heat;2": a split and the pad's
    // time), then lane 1's line and the empty lines of the other lanes. The race before it is moved
    // out of the folder, as the timing software's operator leaves one file per heat.
    void raceFile(int event, const char* round, int race, const QByteArray& lane1)
    {
        for (const QString& old : QDir(path(QStringLiteral("Timer"))).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("Timer/")) + old));
        QFile f(path(QStringLiteral("Timer/A%1-%2-01%3%4.gen"))
                    .arg(race, 2, 10, QLatin1Char('0'))
                    .arg(event, 3, 10, QLatin1Char('0'))
                    .arg(QLatin1String(round))
                    .arg(930 + race, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(event) + ";1;2\r\n" + lane1 + "\r\n" + QByteArray("\r\n").repeated(7));
    }
    // "Get Race" of the IST frame for heat 1.
    void getRace()
    {
        type(QStringLiteral("TXTISTHeat"), QStringLiteral("1"));
        click(QStringLiteral("CmdISTGETRACE"));
        verifyPrompts();
    }
    QStringList splits(int event, const char* round)
    {
        return column(QStringLiteral("SELECT SPLITNUM || '=' || trim(TIME) FROM splits WHERE EVENT = ? AND "
                                     "ATHLETE = ? AND ROUND = ? ORDER BY SPLITNUM"),
                      {event, ann, QString::fromLatin1(round)});
    }

    int ann = 0;
};
} // namespace

TEST_F(ScreenReimportTest, AHeatImportedAgainWithoutPadTimesAddsNoSplit)
{
    // Lane 1's line: ";split;pad time;button;button".
    const QByteArray padded = ";29.87;65.43;65.40;65.46";
    const QByteArray buttonsOnly = ";;;65.50;65.56";
    struct Case {
        const char* name;
        int event;
        const char* round;
        bool typedSplits;     // the splits typed with the splits editor, in place of a first import
        QStringList imported; // after the second import
    } const cases[] = {
        {"a timed final imported again", 1, "F", false, {"1=:29.87", "2=1:05.43"}},
        {"the prelims imported again", 2, "P", false, {"1=:29.87", "2=1:05.43"}},
        {"splits typed, then buttons only", 1, "F", true, {"1=:29.87", "2=1:05.40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openResultsScreen([&](ENTERINGRESULTS* w) {
            Grid* g = w->TDBGrid1;
            choose(QStringLiteral("comboevents"),
                   w->state().EventLines.at(lineOf(w->state(), c.event, QString::fromLatin1(c.round))));
            ASSERT_EQ(w->state().EventNumber, c.event);
            if (c.typedSplits) {
                onModal(QStringLiteral("FRMSPLITT"), [this](QWidget*) {
                    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("2987")));
                    ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 1, QStringLiteral("10540")));
                    click(QStringLiteral("cmdOK"));
                });
                g->setFocus();
                g->setCurrentCell(0, TimeCol);
                click(QStringLiteral("cmdSplits"));
                verifyPrompts();
            } else {
                raceFile(c.event, c.round, 1, padded);
                getRace();
                EXPECT_EQ(g->text(0, TimeCol).trimmed(), QStringLiteral("1:05.43"));
                EXPECT_EQ(splits(c.event, c.round), (QStringList{"1=:29.87", "2=1:05.43"}));
                expectMsg(QStringLiteral("Overwrite Times?"),
                          QStringLiteral("Replace existing times in heat 1?"), vb::Yes);
            }
            // The heat's next race file: no pad time, two buttons.
            raceFile(c.event, c.round, 2, buttonsOnly);
            getRace();
            EXPECT_EQ(g->text(0, TimeCol).trimmed(), QStringLiteral("1:05.53")) << "the buttons' time";
            EXPECT_EQ(splits(c.event, c.round), c.imported) << "the stored splits as they were";
            click(QStringLiteral("CMDEXIT"));
        });
        EXPECT_EQ(splits(c.event, c.round), (QStringList{"1=:29.87", "2=1:05.53"}))
            << "the save closes them with the time";
        exec(QStringLiteral("DELETE FROM splits"));
        exec(QStringLiteral("UPDATE entries SET finaltime = NULL, prelimtime = NULL"));
    }
}
