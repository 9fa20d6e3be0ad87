#include "test_loadmeet.h"
#include "consoleonport.h"

#include "platform/prompts.h"
#include "results/processbackups.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/colorado.h"
#include "timing/scriptedconsole.h"
#include "timing/timerconsoles.h"

#include <gtest/gtest.h>

#include <optional>

// A touchpad that gave no time: the buttons' official time becomes the swim's time and, for a swim
// with splits, its closing split, so the last split the pad did give keeps its own time.
namespace
{
constexpr int kRace = 7;

// One lane of a Colorado race reply in the fixed layout: the cumulative split times every `split`
// thousandths (the last is the final time; 0 when the pad missed), the three buttons, a spare.
colorado::LaneRecord fixedLane(int values, quint32 split, bool padMissed, quint32 button)
{
    colorado::LaneRecord r;
    r.status = 49;
    for (int k = 1; k <= values; ++k)
        r.values << split * static_cast<quint32>(k);
    if (padMissed)
        r.values.last() = 0;
    r.values << button << button << button << 0;
    return r;
}

QByteArray replyFrame(int event, int heat, int values, const QVector<colorado::LaneRecord>& lanes)
{
    QByteArray data(47, '\0');
    data[0] = char(event);
    data[1] = char(heat);
    data[4] = char(kRace);
    data[14] = char(lanes.size());
    data[15] = char(values + 4);
    for (const colorado::LaneRecord& lane : lanes) {
        data += char(lane.status);
        for (const quint32 v : lane.values)
            for (int b = 0; b < 4; ++b)
                data += char((v >> (8 * b)) & 0xFF);
    }
    return colorado::frame(data);
}

// The Colorado console on the timer port (a pseudo-terminal) and "Get Race #" of its frame, on the
// state of a loaded round as the results screen holds it.
class MissedPadTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        link.emplace();
        ASSERT_TRUE(link->started) << qPrintable(link->peer.error());
        setup(SetupTimerOptions) = QStringLiteral("017 ").leftJustified(30, QLatin1Char('0'));
        savesetup(meetState().SetupValues);
        registerResultsSave();
    }
    void TearDown() override
    {
        link.reset();
        ResultsMeetTest::TearDown();
    }

    ResultsScreenState load(int event, bool prelims)
    {
        ResultsScreenState s = stateFor(event, prelims ? QStringLiteral("P") : QStringLiteral("F"));
        if (prelims)
            s.RoundOption = 1;
        EXPECT_EQ(getevent(s), LoadOutcome::Loaded);
        s.MeetPoolLength = 25;
        return s;
    }
    // "Get Race #" for heat 1 answered with `reply`.
    void getRace(ResultsScreenState& s, const QByteArray& reply)
    {
        ScriptedConsole console(link->peer);
        console.expect(colorado::raceRequest(kRace), reply);
        TimerPanelValues panel;
        panel.txtRCol = QString::number(kRace);
        panel.txtHeatCol = QStringLiteral("1");
        timercommands::ColoradoGet(s, panel, 0);
        EXPECT_TRUE(console.done());
    }
    // The swim's splits of the round, "number=time" by number.
    QStringList splits(int event, int athlete, const char* round)
    {
        return column(QStringLiteral("SELECT SPLITNUM || '=' || trim(TIME) FROM splits WHERE EVENT = ? AND "
                                     "ATHLETE = ? AND ROUND = ? ORDER BY SPLITNUM"),
                      {event, athlete, QString::fromLatin1(round)});
    }
    void save(ResultsScreenState& s)
    {
        qint16 refused = 0;
        EXPECT_EQ(saveevent(s, refused), SaveOutcome::Saved);
    }

    std::optional<ConsoleOnTimerPort> link;
};

// The splits of a swim every 50 yards, `each` seconds apart, numbers from..to.
QStringList every50(int from, int to, int each)
{
    QStringList out;
    for (int k = from; k <= to; ++k) {
        const int seconds = k * each;
        const QString minutes = seconds >= 60 ? QString::number(seconds / 60) : QString();
        out << QStringLiteral("%1=%2:%3.00").arg(k).arg(minutes).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return out;
}
} // namespace

TEST_F(MissedPadTest, TheOfficialTimeOfAMissedPadBecomesTheClosingSplitInBothRounds)
{
    addEvent({.number = 1, .distance = 1650});
    addEvent({.number = 2, .format = QStringLiteral("5"), .distance = 1650});
    for (const bool prelims : {false, true}) {
        SCOPED_TRACE(prelims ? "prelims" : "timed final");
        const int event = prelims ? 2 : 1;
        const int ann = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
        const int bea = addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12"));
        seeded(ann, event, 1, 1, prelims);
        const int beaEntry = seeded(bea, event, 1, 2, prelims);
        ResultsScreenState s = load(event, prelims);
        ASSERT_EQ(colorado::expectedValueCount(1650, 25), 33);
        // Ann's pad worked (16:30.00); Bea's missed at the end of 31.00 per 50, her buttons 17:03.05.
        getRace(s, replyFrame(event, 1, 33,
                              {fixedLane(33, 30000, false, 990000), fixedLane(33, 31000, true, 1023050)}));
        const char* round = prelims ? "P" : "F";
        const QStringList beaSplits = every50(1, 32, 31) << QStringLiteral("33=17:03.05");
        EXPECT_EQ(splits(event, bea, round), beaSplits);
        EXPECT_EQ(splits(event, ann, round), every50(1, 33, 30)) << "a pad that worked";

        save(s);
        EXPECT_EQ(splits(event, bea, round), beaSplits) << "the 1600 split kept through the save";
        EXPECT_EQ(splits(event, ann, round), every50(1, 33, 30));
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM entries WHERE EID = ?")
                            .arg(prelims ? QStringLiteral("prelimtime") : QStringLiteral("finaltime")),
                        {beaEntry})
                      .toString(),
                  QStringLiteral("1023.05"));
    }
}

TEST_F(MissedPadTest, AMissedPadFetchedAgainWithItsSplitsKeepsOneClosingSplit)
{
    addEvent({.number = 1, .distance = 1650});
    const int bea = addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12"));
    seeded(bea, 1, 1, 1);
    ResultsScreenState s = load(1, false);
    const QByteArray missed = replyFrame(1, 1, 33, {fixedLane(33, 31000, true, 1023050)});
    const QStringList beaSplits = every50(1, 32, 31) << QStringLiteral("33=17:03.05");
    getRace(s, missed);
    EXPECT_EQ(splits(1, bea, "F"), beaSplits);
    // The same race again, its 32 splits with it: they replace the stored ones, and the buttons close
    // them once more.
    for (int again = 1; again <= 2; ++again) {
        SCOPED_TRACE(again);
        expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 1?"),
                  vb::Yes);
        getRace(s, missed);
        verifyPrompts();
        EXPECT_EQ(splits(1, bea, "F"), beaSplits) << "33, never 34";
    }
    save(s);
    EXPECT_EQ(splits(1, bea, "F"), beaSplits);
}

TEST_F(MissedPadTest, ARelayAndASwimWithoutSplitsAfterAMissedPad)
{
    addEvent({.number = 3, .ir = QStringLiteral("R"), .distance = 400});
    addEvent({.number = 4, .distance = 50});
    const int relay = addAthlete(QStringLiteral("A"), QStringLiteral("Relay"), QString());
    exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {relay});
    seeded(relay, 3, 1, 1);
    const int cy = addAthlete(QStringLiteral("Cy"), QStringLiteral("Park"), QStringLiteral("12"));
    seeded(cy, 4, 1, 1);

    // A 400 relay every 50: seven splits from the pad, the eighth the buttons' 4:01.00.
    ResultsScreenState r = load(3, false);
    getRace(r, replyFrame(3, 1, 8, {fixedLane(8, 30000, true, 241000)}));
    const QStringList relaySplits = every50(1, 7, 30) << QStringLiteral("8=4:01.00");
    EXPECT_EQ(splits(3, relay, "F"), relaySplits);
    save(r);
    EXPECT_EQ(splits(3, relay, "F"), relaySplits);

    // A 50 in a 25 pool has no splits: none is added.
    ResultsScreenState f = load(4, false);
    getRace(f, replyFrame(4, 1, 1, {fixedLane(1, 30000, true, 30500)}));
    EXPECT_EQ(workRows().at(0).value("time").toString().trimmed(), QStringLiteral(":30.50"));
    EXPECT_EQ(splits(4, cy, "F"), QStringList());
    save(f);
    EXPECT_EQ(splits(4, cy, "F"), QStringList());
}

TEST_F(MissedPadTest, LanesWhosePadGaveATimeOrWhoseTimesWereKeptGetNoSplit)
{
    addEvent({.number = 5, .distance = 200});
    const int ann = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
    const int bea = addAthlete(QStringLiteral("Bea"), QStringLiteral("Moss"), QStringLiteral("12"));
    seeded(ann, 5, 1, 1);
    seeded(bea, 5, 1, 2);
    ResultsScreenState s = load(5, false);

    // Ann's pad 2:00.00 and buttons 2:01.00: marked for the difference, her pad's splits kept. Bea's
    // pad missed: 4 splits.
    getRace(s, replyFrame(5, 1, 4, {fixedLane(4, 30000, false, 121000), fixedLane(4, 31000, true, 125000)}));
    EXPECT_EQ(splits(5, ann, "F"), every50(1, 4, 30));
    EXPECT_EQ(splits(5, bea, "F"), every50(1, 3, 31) << QStringLiteral("4=2:05.00"));
    EXPECT_EQ(workRows().at(0).value("text3").toString(), QStringLiteral("Y"));

    // The heat again with other buttons: the director keeps the times shown, so nothing is added.
    expectMsg(QStringLiteral("Overwrite Times?"), QStringLiteral("Replace existing times in heat 1?"),
              vb::No);
    getRace(s, replyFrame(5, 1, 4, {fixedLane(4, 30000, false, 121000), fixedLane(4, 31000, true, 126000)}));
    verifyPrompts();
    EXPECT_EQ(splits(5, bea, "F"), every50(1, 3, 31) << QStringLiteral("4=2:05.00"));

    // With no primary times a marked lane takes the official time; its closing split is the save's,
    // as before.
    s.NoPrimaryTimes = true;
    s.TimesKept = false;
    QStringList buttonsOnly(13);
    buttonsOnly[1] = QString(8, QLatin1Char(' ')) + QStringLiteral(" 2:01.00 2:01.00 2:01.00");
    ProcessBackups(s, buttonsOnly, 1);
    EXPECT_EQ(workRows().at(0).value("time").toString().trimmed(), QStringLiteral("2:01.00"));
    EXPECT_EQ(splits(5, ann, "F"), every50(1, 4, 30));
    save(s);
    EXPECT_EQ(splits(5, ann, "F"), every50(1, 3, 30) << QStringLiteral("4=2:01.00"));
}
