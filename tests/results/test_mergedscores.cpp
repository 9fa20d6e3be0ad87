#include "test_lanemoves.h"

#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "exchange/merge.h"
#include "platform/db/database.h"
#include "store/meetstore.h"
#include "store/setupfile.h"
#include "support/meetexchange.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>

// Two computers run one meet: the second, a restored backup of the first, enters one event's results
// and writes its merge file; the first merges it and scores the meet. The merged event counts in the
// team scores as one typed here does.

namespace
{
using namespace ResultsCols;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class MergedScoresTest : public InsertingScreenTest
{
protected:
    void SetUp() override
    {
        InsertingScreenTest::SetUp();
        registerAreaWindows();
        quiet();
        m_preview = installReportPreview([this](const QString& p, qint16, qint16) { shown << QFileInfo(p).fileName(); });
        const int indiv[] = {7, 5, 4, 3};
        const int relay[] = {14, 10, 8, 6};
        for (int p = 1; p <= 4; ++p)
            exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
                 {p, QString::number(indiv[p - 1]), QString::number(relay[p - 1])});
        // Events 1-5 alternate girls and boys 100 free; event 6 is the boys' 50 breast. Each has two
        // swimmers of each team in heat 1, lanes 3-6 (Lakeside in 3 and 5).
        for (int e = 1; e <= 6; ++e)
            addEvent({.number = e,
                      .stroke = e == 6 ? S("BREASTSTROKE") : S("FREESTYLE"),
                      .sex = e % 2 ? S("GIRLS") : S("BOYS"),
                      .distance = e == 6 ? 50 : 100,
                      .shortStroke = e == 6 ? S("Breast") : S("Free")});
        const int girls[] = {addAthlete(S("Ann"), S("Able"), S("12"), S("F"), 1),
                             addAthlete(S("Cat"), S("Cole"), S("12"), S("F"), 2),
                             addAthlete(S("Bea"), S("Best"), S("12"), S("F"), 1),
                             addAthlete(S("Dee"), S("Dunn"), S("12"), S("F"), 2)};
        const int boys[] = {addAthlete(S("Ed"), S("Earl"), S("12"), S("M"), 1),
                            addAthlete(S("Gus"), S("Gray"), S("12"), S("M"), 2),
                            addAthlete(S("Finn"), S("Ford"), S("12"), S("M"), 1),
                            addAthlete(S("Hal"), S("Hunt"), S("12"), S("M"), 2)};
        exec(S("UPDATE athletes SET IR = 'I'")); // as the athlete screen adds them
        for (int e = 1; e <= 6; ++e)
            for (int k = 0; k < 4; ++k)
                seeded(e % 2 ? girls[k] : boys[k], e, 1, 3 + k);
    }

    void TearDown() override
    {
        installReportPreview(m_preview);
        InsertingScreenTest::TearDown();
    }

    // The setup this meet runs with on either computer: no web pages, timers, labels or warnings.
    void quiet()
    {
        quietScreenSetup();
        setup(SetupResultsEntryOptions) = S("00000000000000000000");
        savesetup(meetState().SetupValues);
        MeetState& m = meetState();
        m.LaneCount = 8;
        m.NetworkUserLevel = 1;
    }

    void show(int event)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>(S("comboevents")), &focus);
        choose(S("comboevents"), screen->state().EventLines.at(lineOf(screen->state(), event, S("F"))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }
    // The times of lanes 3-6 typed as the director types them ("" leaves the lane without a time).
    void typeLanes(const QStringList& times)
    {
        for (int k = 0; k < times.size(); ++k) {
            if (!times.at(k).isEmpty()) {
                ASSERT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 3 + k), TimeCol, times.at(k)));
            }
        }
    }

    // Computer 2 is this meet's backup restored in another meet folder.
    void restoreAsComputer2()
    {
        const QString base = home();
        copyTestMeet(base, S("data2"));
        const QString from = base + S("/data1/data1.mdb");
        const QString to = base + S("/data2/data2.mdb");
        ASSERT_TRUE(QFile::remove(to));
        ASSERT_TRUE(QFile::copy(from, to));
    }
    void use(const char* folder)
    {
        openTestMeet(home(), S(folder));
        meetState().SetupValues[SetupUserType] = S("2");
        quiet();
    }

    // The team scores of a Combined team run of events 1-6 from the scoring screen: "team points".
    // With `reminder` the run names event 6 incomplete and the director answers OK.
    QStringList scoreEvents1To6(bool reminder)
    {
        onModal(S("frmscoring"), [this, reminder](QWidget*) {
            if (reminder)
                expectMsg(S("Complete Results First"),
                          S("REMINDER:  Results from event 6 are not yet complete.\r\rReturn to ENTER RESULTS to "
                            "be sure all athletes have a time,DQ or SCR.\r\rThen the scores for that event can "
                            "be calculated here."),
                          vb::OK);
            type(S("txtstartnum"), S("1"));
            type(S("txtendnum"), S("6"));
            click(S("optIndivTeam(0)"));
            check(S("chkscoretype(0)"));
            check(S("chkscoretype(1)"), false);
            check(S("chkscoretype(2)"), false);
            click(S("cmdscore"));
            click(S("cmdexit"));
        });
        WindowRegistry::Command open = WindowRegistry::command(S("frmscoring"));
        EXPECT_TRUE(open);
        if (open)
            open();
        settle();
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT trim(NAMEE), POINTS FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE)"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString();
        return out;
    }

    // Computer 1 swims events 1-5: Lakeside first and third, Riverside second and fourth. Returns its
    // meet file then.
    QByteArray swimEvents1To5()
    {
        runScreen([this](ENTERINGRESULTS*) {
            for (int e = 1; e <= 5; ++e) {
                show(e);
                typeLanes({S("3000"), S("3100"), S("3200"), S("3300")});
                click(S("cmdnext"));
            }
            click(S("CMDEXIT"));
        });
        QFile f(home() + S("/data1/data1.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Computer 1's meet file becomes `meet1` again, and computer 2 its restored backup.
    void startBothFrom(const QByteArray& meet1)
    {
        closeMeetHandles();
        {
            QFile f(home() + S("/data1/data1.mdb"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(meet1);
        }
        QDir(home() + S("/data2")).removeRecursively();
        restoreAsComputer2();
    }

    // "Export for Merge" of one event from the results screen, where the director swam it.
    void exportFromResultsScreen(int event, const QString& file, const QString& saved)
    {
        runScreen([&](ENTERINGRESULTS*) {
            show(event);
            onModal(S("FrmGetExportData"), [&](QWidget*) {
                type(S("TxtStart"), QString::number(event));
                type(S("TxtEnd"), QString::number(event));
                answerSaveFile(file);
                expectMsg(QString(), saved, vb::OK);
                click(S("CmdOK"));
            });
            click(S("CmdExportMerge"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        ASSERT_TRUE(QFile::exists(file));
    }
    // The file merged from the File menu, or imported as an SD3 file answering Yes to "SAME TEAM TWICE".
    void readOtherComputersFile(const char* reader, const QString& file, int novice, int swimmers)
    {
        if (QString::fromLatin1(reader) == QLatin1String("merge")) {
            if (novice)
                expectMsg(QString(), S(mergemsg::Novice), vb::OK);
            answerOpenFile(file);
            expectMsg(S("Import?"), S(mergemsg::ImportQuestion), vb::Yes);
            expectMsg(S("Merge Complete"), QStringLiteral("Merged %1 Swimmers and 0 Relays.").arg(swimmers), vb::OK);
            WindowRegistry::Command merge = WindowRegistry::command(S("mnumerge"));
            ASSERT_TRUE(merge);
            merge();
            verifyPrompts();
            return;
        }
        script().reset();
        importSd3Quietly(file);
    }

    QStringList shown; // the reports previewed
    ReportPreviewHandler m_preview;
};

TEST_F(MergedScoresTest, TheEventMergedFromTheOtherComputerCountsInTheTeamScores)
{
    struct Case {
        const char* what;
        int novice;
        QStringList event6; // typed on computer 2 in lanes 3-6
        int merged;         // swimmers "Merged"
        bool reminder;      // the scoring run names event 6 incomplete
        QStringList scores;
    };
    const QStringList swum{S("3000"), S("2800"), S("3100"), S("2900")};
    const Case cases[] = {
        {"novice", 1, swum, 4, false, {S("LAKE 62.000"), S("RIVR 52.000")}},
        {"experienced", 0, swum, 4, false, {S("LAKE 62.000"), S("RIVR 52.000")}},
        {"one swimmer without a time", 1, {S("3000"), S("2800"), S(""), S("2900")}, 3, true,
         {S("LAKE 55.000"), S("RIVR 40.000")}},
    };
    const QByteArray meet1 = swimEvents1To5();
    ASSERT_FALSE(meet1.isEmpty());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        ASSERT_NO_FATAL_FAILURE(startBothFrom(meet1));

        // Computer 2 enters event 6 and writes its merge file from the results screen.
        use("data2");
        const QString file = home() + QStringLiteral("/MERGEev6-6-%1.CVF").arg(++n);
        runScreen([&](ENTERINGRESULTS*) {
            show(6);
            typeLanes(c.event6);
            onModal(S("FrmGetExportData"), [&](QWidget*) {
                type(S("TxtStart"), S("6"));
                type(S("TxtEnd"), S("6"));
                answerSaveFile(file);
                expectMsg(QString(), S("Saved 4 Swimmers and 0 relays."), vb::OK);
                click(S("CmdOK"));
            });
            click(S("CmdExportMerge"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        ASSERT_TRUE(QFile::exists(file));

        // Computer 1 merges it from its File menu, then scores events 1-6.
        use("data1");
        meetState().NoviceUser = qint16(c.novice);
        if (c.novice)
            expectMsg(QString(), S(mergemsg::Novice), vb::OK);
        answerOpenFile(file);
        expectMsg(S("Import?"), S(mergemsg::ImportQuestion), vb::Yes);
        expectMsg(S("Merge Complete"), QStringLiteral("Merged %1 Swimmers and 0 Relays.").arg(c.merged), vb::OK);
        WindowRegistry::Command merge = WindowRegistry::command(S("mnumerge"));
        ASSERT_TRUE(merge);
        merge();
        verifyPrompts();
        EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 24) << "nothing doubled";
        EXPECT_EQ(value(S("SELECT CompleteRes FROM events WHERE EVENTNUM = 6")).toString(), c.reminder ? "N" : "Y");
        EXPECT_EQ(scoreEvents1To6(c.reminder), c.scores);
        verifyPrompts();
        EXPECT_EQ(shown, QStringList({S("zarnscore1.rpt")}));
        meetState().NoviceUser = 0;
    }
}

// The computer that swims an event scratches a swimmer on its scratch pad and merges the event over:
// on the other computer the scratched swimmer shows "SCR", the event is complete, and the team
// scores of both computers agree; the file read again changes nothing. The other direction too:
// computer 1 swims the event and scratches, computer 2 reads its file.
TEST_F(MergedScoresTest, AScratchOnThePadReachesTheOtherComputerAndTheTeamScoresAgree)
{
    struct Case {
        const char* what;
        const char* reader;
        int novice;
        bool fromComputer2; // computer 2 swims event 6 and computer 1 reads; else the other way
    };
    const Case cases[] = {
        {"merge, novice", "merge", 1, true},
        {"merge, experienced", "merge", 0, true},
        {"SD3 import", "SD3 import", 1, true},
        {"the other direction", "merge", 1, false},
    };
    const QByteArray meet1 = swimEvents1To5();
    ASSERT_FALSE(meet1.isEmpty());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startBothFrom(meet1));
        const char* swimming = c.fromComputer2 ? "data2" : "data1";
        const char* reading = c.fromComputer2 ? "data1" : "data2";
        const int event = 6;

        use(swimming);
        scratchOnPadByEvent(event, S("Hunt, Hal"));
        runScreen([&](ENTERINGRESULTS*) {
            show(event);
            typeLanes({S("3000"), S("2800"), S("3100"), S("")});
            click(S("CMDEXIT"));
        });
        EXPECT_EQ(value(S("SELECT CompleteRes FROM events WHERE EVENTNUM = ?"), {event}).toString(), "Y");
        const QString file = home() + QStringLiteral("/MERGEev%1-%1-%2.CVF").arg(event).arg(++n);
        exportFromResultsScreen(event, file, S("Saved 4 Swimmers and 0 relays."));
        meetState().NoviceUser = qint16(c.novice);
        const QStringList scores = scoreEvents1To6(false);
        verifyPrompts();
        meetState().NoviceUser = 0;

        use(reading);
        meetState().NoviceUser = qint16(c.novice);
        const auto scratched = [this, event] {
            return value(S("SELECT e.PRELIMTIME || '|' || e.FINALTIME FROM entries e JOIN athletes a ON a.ID = "
                           "e.ATHLETEID WHERE a.LAST LIKE 'Hunt%' AND e.EVENT = ?"),
                         {event})
                .toString();
        };
        QString afterFirst;
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass == 1 ? "read" : "read again");
            readOtherComputersFile(c.reader, file, c.novice, 4);
            EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 24) << "nothing doubled";
            EXPECT_EQ(value(S("SELECT CompleteRes FROM events WHERE EVENTNUM = ?"), {event}).toString(), "Y");
            EXPECT_EQ(scratched(), S("9999.77|9999.77"));
            const QString stored =
                value(S("SELECT group_concat(line, ', ') FROM (SELECT EID || '|' || SEEDTIME || '|' || "
                        "ifnull(PRELIMTIME, '') || '|' || ifnull(FINALTIME, '') || '|' || ifnull(PRELIMPLACE, '') || "
                        "'|' || ifnull(FINALPLACE, '') || '|' || ifnull(FINALHEAT, '') || '|' || "
                        "ifnull(FINALLANE, '') || '|' || ifnull(scr, '') AS line FROM entries ORDER BY EID)"))
                    .toString();
            if (pass == 1)
                afterFirst = stored;
            else
                EXPECT_EQ(stored, afterFirst);
        }
        runScreen([&](ENTERINGRESULTS*) {
            show(event);
            EXPECT_EQ(at(1, 6, TimeCol), S("SCR"));
            click(S("CMDEXIT"));
        });
        EXPECT_EQ(scoreEvents1To6(false), scores);
        verifyPrompts();
        meetState().NoviceUser = 0;
    }
}

} // namespace
