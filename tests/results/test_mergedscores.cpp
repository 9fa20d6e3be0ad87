#include "test_lanemoves.h"

#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "exchange/merge.h"
#include "exchange/mergefile.h"
#include "exchange/sdifexport.h"
#include "exchange/sdifimport2/sdifinrecords.h"
#include "platform/db/database.h"
#include "reports/meetresults.h"
#include "results/finalseed.h"
#include "results/resultsevents.h"
#include "sheets/sheetoptions.h"
#include "store/meetstore.h"
#include "store/setupfile.h"
#include "support/meetexchange.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QRegularExpression>

#include <functional>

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

    void show(int event, const char* mark = "F")
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>(S("comboevents")), &focus);
        choose(S("comboevents"), screen->state().EventLines.at(lineOf(screen->state(), event, S(mark))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }
    // Event 8 swum on the screen: the prelims (girl k in 30.k0), then the final seeded from them (lanes 4,
    // 5, 3, 6, 2, 7, 1, 8; the final's places in the same order), then Exit.
    void swimEventEightPrelimsAndFinal()
    {
        runScreen([&](ENTERINGRESULTS*) {
            show(8, "P");
            for (int k = 0; k < 9; ++k)
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1 + k / 4, 3 + k % 4), TimeCol,
                                     QStringLiteral("30%1").arg(k * 10, 2, 10, QLatin1Char('0'))));
            show(8, "F");
            const int lanes[] = {4, 5, 3, 6, 2, 7, 1, 8};
            for (int k = 0; k < 8; ++k)
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, lanes[k]), TimeCol,
                                     QStringLiteral("29%1").arg(k * 10, 2, 10, QLatin1Char('0'))));
            show(1, "F");
            click(S("CMDEXIT"));
        });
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
        meetState().HeatLaneEntry = heatLaneMeet ? -1 : 0;
        // As start-up reads the meet's type and raises the masters flag for a masters meet.
        meetState().MeetTypeCode = static_cast<qint16>(meetType);
        meetState().MastersMeet = meetType == 3 ? -1 : 0;
    }
    bool heatLaneMeet = false; // the meet entered by heat and lane on both computers
    int meetType = 1;          // the meet's MEETTYPE on both computers: 1 age group, 3 masters

    // The team scores of a Combined team run of events 1-6 from the scoring screen: "team points".
    // With `reminder` the run names event 6 incomplete and the director answers OK.
    QStringList scoreEvents1To6(bool reminder) { return scoreEvents(1, 6, reminder ? 6 : 0); }
    // The same run over events first-last; `incomplete` is the event the run names (0: none).
    QStringList scoreEvents(int first, int last, int incomplete = 0)
    {
        onModal(S("frmscoring"), [=, this](QWidget*) {
            if (incomplete)
                expectMsg(S("Complete Results First"),
                          QStringLiteral("REMINDER:  Results from event %1 are not yet complete.\r\rReturn to "
                                         "ENTER RESULTS to be sure all athletes have a time,DQ or SCR.\r\rThen the "
                                         "scores for that event can be calculated here.")
                              .arg(incomplete),
                          vb::OK);
            type(S("txtstartnum"), QString::number(first));
            type(S("txtendnum"), QString::number(last));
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

    // "Export for Merge" of one event (or of events `event` to `last`) from the results screen, where
    // the director swam it (the screen on its line of `mark`).
    void exportFromResultsScreen(int event, const QString& file, const QString& saved, int last = 0,
                                 const char* mark = "F")
    {
        runScreen([&](ENTERINGRESULTS*) {
            show(event, mark);
            onModal(S("FrmGetExportData"), [&](QWidget*) {
                type(S("TxtStart"), QString::number(event));
                type(S("TxtEnd"), QString::number(last > 0 ? last : event));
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
            mergeFromMenu(file, QStringLiteral("Merged %1 Swimmers and 0 Relays.").arg(swimmers));
            return;
        }
        script().reset();
        importSd3Quietly(file);
    }

    // The meet file of a computer as it stands, and put back.
    QByteArray meetFileOf(const char* folder)
    {
        closeMeetHandles();
        QFile f(home() + QStringLiteral("/%1/%1.mdb").arg(S(folder)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void putMeetFile(const char* folder, const QByteArray& bytes)
    {
        closeMeetHandles();
        QFile f(home() + QStringLiteral("/%1/%1.mdb").arg(S(folder)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Both computers start from computer 1's meet `start` entered by heat and lane or by time, with
    // `more` done to it first.
    void startBothComputers(const QByteArray& start, bool heatLane, const std::function<void()>& more = {})
    {
        putMeetFile("data1", start);
        heatLaneMeet = heatLane;
        use("data1");
        exec(S("UPDATE meet SET TIMEHEAT = ?"), {heatLane ? S("2") : S("1")});
        if (more)
            more();
        startBothFrom(meetFileOf("data1"));
    }
    // On the open computer: the event's times typed on the results screen, heat by heat
    // ({heat, {lane 3, 4, 5, 6}}), and the screen left; then its "Export for Merge" of the event.
    QString swimAndExport(int event, const QList<QPair<int, QStringList>>& heats, int swimmers, bool prelims = false,
                          int relays = 0)
    {
        static int n = 0;
        const QString file = home() + QStringLiteral("/MERGE%1-%2.CVF").arg(event).arg(++n);
        runScreen([&](ENTERINGRESULTS*) {
            show(event, prelims ? "P" : "F");
            for (const auto& heat : heats)
                for (int k = 0; k < heat.second.size(); ++k)
                    if (!heat.second.at(k).isEmpty()) {
                        EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(heat.first, 3 + k), TimeCol, heat.second.at(k)));
                    }
            click(S("cmdnext"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        exportFromResultsScreen(event, file,
                                QStringLiteral("Saved %1 Swimmers and %2 relays.").arg(swimmers).arg(relays));
        return file;
    }
    // The open computer merges the file from its File menu; `complete` is the end message.
    void mergeFromMenu(const QString& file, const QString& complete)
    {
        answerOpenFile(file);
        expectMsg(S("Import?"), S(mergemsg::ImportQuestion), vb::Yes);
        expectMsg(S("Merge Complete"), complete, vb::OK);
        WindowRegistry::Command merge = WindowRegistry::command(S("mnumerge"));
        ASSERT_TRUE(merge);
        merge();
        verifyPrompts();
    }
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    // Each entry of the event: "EID heat/lane seed final time place".
    QStringList entriesOf(int event)
    {
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            S("SELECT EID, FINALHEAT, FINALLANE, SEEDTIME, trim(coalesce(FINALTIME, '')), FINALPLACE FROM entries "
              "WHERE EVENT = ? ORDER BY EID"),
            {event});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2/%3 %4 %5 %6")
                       .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                            rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString());
        return out;
    }
    // The event's swimmers as the heat sheet prints them, "name heat/lane", or as Meet Results by heat
    // print them, "name heat time".
    QStringList printedHeatsAndLanes(int event, bool meetResults)
    {
        ReportPreviewHandler kept = installReportPreview([](const QString&, qint16, qint16) {});
        if (meetResults) {
            MeetResultsOptions o; // Complete Meet Results, one column, all times, by heat
            o.optinclude = 1;
            o.chkheatresults = true;
            o.txtstartnum = o.txtendnum = QString::number(event);
            o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
            MeetResultsState state;
            meetResultsOpeningValues(state);
            printMeetResults(o, state, {});
        } else {
            HeatSheetOptions sheet;
            sheet.opt = sheetdoc::HeatSheets;
            sheet.optnumbers = 1;
            sheet.txtstartnum = sheet.txtendnum = QString::number(event);
            sheet.optcolumn = 1;
            sheet.optteam = 1;
            HeatSheetBuilder builder;
            Sequence(sheet, builder);
            EXPECT_FALSE(builder.StopBuild);
            PRINTNOW(sheet, builder);
        }
        installReportPreview(kept);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT trim(NAMEE), trim(HEAT), trim(LANE), trim(TIME) FROM hstable WHERE trim(ifnull(NAMEE, '')) "
              "<> '' ORDER BY trim(NAMEE)"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() +
                       (meetResults ? QLatin1Char(' ') + rs.field(3).toString()
                                    : QLatin1Char('/') + rs.field(2).toString());
        return out;
    }
    // The grid row of the swimmer or diver shown as `name` ("FIRST LAST"); -1 when none.
    int rowNamed(const QString& name)
    {
        Grid* g = results();
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, NameCol).trimmed() == name)
                return r;
        return -1;
    }
    // Scores (or times) typed by the names the grid shows, as the director types them.
    void typeByName(const QList<QPair<QString, QString>>& typed)
    {
        for (const auto& [name, text] : typed) {
            const int row = rowNamed(name);
            ASSERT_GE(row, 0) << name.toStdString();
            ASSERT_TRUE(editCell(S("TDBGrid1"), row, TimeCol, text)) << name.toStdString();
        }
    }
    QString completeRes(int event)
    {
        return value(S("SELECT CompleteRes FROM events WHERE EVENTNUM = ?"), {event}).toString();
    }

    static std::string lines(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }

    QStringList shown; // the reports previewed
    ReportPreviewHandler m_preview;
    int m_exports = 0; // merge files written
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

// One timed final swum on two computers, each swimming some of its heats and merging the other's
// file, in a meet entered by time and in one entered by heat and lane: every entry keeps its heat,
// lane and seed without a question; the event the merge leaves holding heats placed apart is marked
// not complete and named, and placed over all its heats once opened and left on the results screen,
// where it scores with one first place. A swimmer computer 1 scratched on its scratch pad in the heat
// it swam shows "SCR" on computer 2; each file merged a second time changes nothing more. A relay
// event split the same way is named and placed alike.
TEST_F(MergedScoresTest, HeatsOfOneEventSwumOnTwoComputersAreNamedAndPlacedTogetherWhenOpened)
{
    // Event 7, girls 100 free, and relay event 9, girls 200 free relay (relays A-D of each team, as
    // the relay screen adds them): heat 1 (lanes 3-6) swum on computer 1, heat 2 on computer 2.
    addEvent({.number = 7});
    addEvent({.number = 9, .ir = S("R"), .distance = 200});
    QList<int> girls, relays;
    for (int k = 0; k < 8; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Seven%1").arg(k), S("12"), S("F"),
                            1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 8; ++k)
        relays << addAthlete(QString(QLatin1Char('A' + k / 2)), k % 2 ? S("Riverside") : S("Lakeside"), S("0"),
                             S("F"), 1 + k % 2);
    for (const int r : std::as_const(relays))
        exec(S("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {r});
    for (int k = 0; k < 8; ++k) {
        seeded(girls.at(k), 7, 1 + k / 4, 3 + k % 4, false,
               {{S("seedtime"), QString::number(70 + k) + S(".00")}});
        seeded(relays.at(k), 9, 1 + k / 4, 3 + k % 4, false,
               {{S("seedtime"), QString::number(140 + k) + S(".00")}, {S("RI"), S("R")}});
    }
    const QStringList heat1{S("3000"), S("3200"), S("3400"), S("3600")};
    const QStringList heat2{S("2900"), S("3100"), S("3300"), S("3500")};
    const QString named =
        S("Merged %1 Swimmers and %2 Relays.\r\rEvents %3 hold heats placed on this computer and heats placed on "
          "the other computer, so each is marked not complete.\rOpen each of these events in results entry to "
          "place it over all its heats.");
    // What the heat sheet and Meet Results print of each event: "name heat/lane", "name heat time".
    QStringList lanesOf7, timesOf7, lanesOf9, timesOf9;
    for (int k = 0; k < 8; ++k) {
        const QString heat = QString::number(1 + k / 4), lane = QString::number(3 + k % 4);
        const QString time = (k < 4 ? heat1 : heat2).at(k % 4).left(2) + S(".00");
        const QString girl = QStringLiteral("Girl%1 Seven%1").arg(k);
        const QString letter = QString(QLatin1Char('A' + k / 2));
        lanesOf7 << girl + QLatin1Char(' ') + heat + QLatin1Char('/') + lane;
        timesOf7 << girl + QLatin1Char(' ') + heat + QLatin1Char(' ') + time;
        lanesOf9 << (k % 2 ? S("RIVR ") : S("LAKE ")) + letter + QLatin1Char(' ') + heat + QLatin1Char('/') + lane;
        timesOf9 << (k % 2 ? S("Riverside ") : S("Lakeside ")) + letter + QLatin1Char(' ') + heat + QLatin1Char(' ') +
                        time;
    }
    lanesOf9.sort();
    timesOf9.sort();
    struct Case {
        const char* what;
        bool heatLane;
        bool scratch; // computer 1 scratches Girl3 (heat 1, lane 6) on its scratch pad and swims the others
        bool relay;   // event 9 in place of event 7
        const char* reader = "merge"; // or the SD3 import of the other computer's file
    };
    const Case cases[] = {
        {"by time", false, false, false},
        {"by heat and lane", true, false, false},
        {"by time, a scratch on computer 1", false, true, false},
        {"by heat and lane, a scratch on computer 1", true, true, false},
        {"relays by time", false, false, true},
        {"relays by heat and lane", true, false, true},
        {"SD3 import, by time", false, false, false, "SD3 import"},
        {"SD3 import, by heat and lane", true, false, false, "SD3 import"},
        {"SD3 import, by time, a scratch on computer 1", false, true, false, "SD3 import"},
        {"SD3 import, relays by heat and lane", true, false, true, "SD3 import"},
    };
    const QByteArray start = meetFileOf("data1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool heatLane = c.heatLane;
        const int event = c.relay ? 9 : 7;
        // Each file holds the swimmers of the event and the relays with a result.
        const int swimmers = c.relay ? 0 : 8, relayCount = c.relay ? 4 : 0;
        const QString namedHere = named.arg(c.relay ? 0 : 4).arg(relayCount).arg(event);
        startBothComputers(start, heatLane);
        use("data1");
        ASSERT_EQ(meetState().HeatLaneEntry != 0, heatLane);
        if (c.scratch)
            scratchOnPadByEvent(7, S("Seven3, Girl3"));
        const QString fileOf1 =
            swimAndExport(event, {{1, c.scratch ? heat1.mid(0, 3) : heat1}}, swimmers, false, relayCount);
        const QStringList on1 = entriesOf(event);
        const QByteArray swum1 = meetFileOf("data1");
        use("data2");
        const QString fileOf2 = swimAndExport(event, {{2, heat2}}, swimmers, false, relayCount);
        const QStringList on2 = entriesOf(event);

        for (const char* computer : {"data1", "data2"}) {
            SCOPED_TRACE(computer);
            const bool first = QString::fromLatin1(computer) == QLatin1String("data1");
            if (first)
                putMeetFile("data1", swum1);
            use(computer);
            const QStringList before = entriesOf(event);
            const bool sd3 = QString::fromLatin1(c.reader) != QLatin1String("merge");
            // The SD3 import ends with the merge's note of the events placed apart.
            const auto read = [&] {
                if (!sd3) {
                    mergeFromMenu(first ? fileOf2 : fileOf1, namedHere);
                    return;
                }
                const QStringList said = importSd3Quietly(first ? fileOf2 : fileOf1);
                EXPECT_TRUE(said.contains(S("Reminder: ") + S(mergemsg::PlacedApart).arg(event)))
                    << said.join(QLatin1Char('\n')).toStdString();
            };
            read();
            EXPECT_EQ(completeRes(event), S("N"));
            // Each row's points are those of an incomplete round: none until the event is placed.
            EXPECT_EQ(column(S("SELECT DISTINCT val(ifnull(FINALPOINTS, 0)) FROM entries WHERE EVENT = ?"), {event}),
                      QStringList({S("0")}));
            const QStringList merged = entriesOf(event);
            read();
            EXPECT_EQ(entriesOf(event), merged) << "merged again";
            EXPECT_EQ(completeRes(event), S("N"));
            // The heat sheet and Meet Results list each swimmer and relay in the heat and lane it swam.
            for (const bool meetResults : {false, true}) {
                if (c.scratch) // whether the sheets list a scratch is their own rule
                    break;
                SCOPED_TRACE(meetResults ? "Meet Results" : "heat sheet");
                EXPECT_EQ(printedHeatsAndLanes(event, meetResults),
                          c.relay ? (meetResults ? timesOf9 : lanesOf9) : (meetResults ? timesOf7 : lanesOf7));
            }
            // Heats, lanes and seeds stand; each heat's times and places are those its computer gave.
            const QStringList after = entriesOf(event);
            ASSERT_EQ(after.size(), 8);
            for (int k = 0; k < 8; ++k) {
                const QStringList was = before.at(k).split(QLatin1Char(' '));
                const QStringList now = after.at(k).split(QLatin1Char(' '));
                EXPECT_EQ(now.mid(0, 3), was.mid(0, 3)) << k;
                const bool swumHere = (k < 4) == first;
                // The scratch arrives as the code, unplaced by the merge; the SD3 import places the
                // codes it brings as the save would, over the stored rows.
                const QStringList given = c.scratch && k == 3
                                              ? QStringList{S("9999.77"), sd3 ? S("8") : S("0")}
                                              : (first ? on2 : on1).at(k).split(QLatin1Char(' ')).mid(3);
                if (!swumHere) {
                    EXPECT_EQ(now.mid(3), given) << k;
                }
            }
            // Opened and left on the results screen: placed over both heats, complete.
            runScreen([&](ENTERINGRESULTS*) {
                show(event);
                EXPECT_EQ(at(2, 3, TimeCol), S(":29.00"));
                EXPECT_EQ(at(1, 3, TimeCol), S(":30.00"));
                // The other computer shows the scratch as its code.
                if (!(c.scratch && first)) {
                    EXPECT_EQ(at(1, 6, TimeCol), c.scratch ? S("SCR") : S(":36.00"));
                }
                click(S("CMDEXIT"));
            });
            verifyPrompts();
            QStringList placed{S("29.00 1"), S("30.00 2"), S("31.00 3"), S("32.00 4"),
                               S("33.00 5"), S("34.00 6"), S("35.00 7"), S("36.00 8")};
            // The code is placed after the times, as the results save places a code typed there.
            if (c.scratch && first) {
                placed.removeLast();
                placed.prepend(S(" 0"));
            } else if (c.scratch)
                placed.last() = S("9999.77 8");
            EXPECT_EQ(column(S("SELECT trim(ifnull(FINALTIME, '')) || ' ' || FINALPLACE FROM entries WHERE "
                             "EVENT = ? ORDER BY FINALTIME"),
                             {event}),
                      placed);
            EXPECT_EQ(completeRes(event), S("Y"));
            // One first place: Lakeside first and second, Riverside third and fourth.
            for (const int novice : {1, 0}) {
                SCOPED_TRACE(novice ? "novice" : "experienced");
                meetState().NoviceUser = qint16(novice);
                EXPECT_EQ(scoreEvents(event, event), c.relay ? QStringList({S("LAKE 24.000"), S("RIVR 14.000")})
                                                             : QStringList({S("LAKE 12.000"), S("RIVR 7.000")}));
                verifyPrompts();
            }
            meetState().NoviceUser = 0;
        }
    }
}

// Diving scored on computer 1, as meets often run it at its own table: a timed final with a tie for
// second and a DQ, and a prelims/finals event whose final four are scored too. Computer 1's "Export
// for Merge" counts the divers and computer 2 merges it: the divers' scores, places, final orders and
// points equal computer 1's, and both computers' team scores equal a hand count. Computer 2's own file
// of those events merged on computer 1 changes nothing there; computer 1's file read by the SD3 import
// on a copy of computer 2 gives the same rows; the SD3 export for teams still writes no diving record.
TEST_F(MergedScoresTest, DivingScoredOnOneComputerReachesTheOtherThroughTheMergeFile)
{
    addEvent({.number = 10, .stroke = S("DIVING"), .distance = 1, .shortStroke = S("Diving")});
    addEvent({.number = 11, .format = S("4"), .stroke = S("DIVING"), .distance = 3, .shortStroke = S("Diving")});
    QList<int> divers;
    for (int k = 0; k < 5; ++k)
        divers << addAthlete(QStringLiteral("Diver%1").arg(k), QStringLiteral("Ten%1").arg(k), S("12"), S("F"),
                             1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 5; ++k) {
        // Diver4 has no seed at all (older meets stored a blank one).
        seeded(divers.at(k), 10, 1, 1 + k, false, {{S("seedtime"), k == 4 ? S(" ") : S(".95")}});
        seeded(divers.at(k), 11, 1, 1 + k, true, {{S("seedtime"), QString::number(200 + 10 * k) + S(".00")}});
    }
    const QString diverRows =
        S("SELECT e.EVENT || ' ' || trim(a.LAST) || ' seed ' || trim(ifnull(e.SEEDTIME, '')) || ' prelims ' || "
          "trim(ifnull(e.PRELIMTIME, '')) || ' ' || ifnull(e.PRELIMPLACE, 0) || ' ' || ifnull(e.PRELIMHEAT, 0) || "
          "'/' || ifnull(e.PRELIMLANE, 0) || ' final ' || trim(ifnull(e.FINALTIME, '')) || ' ' || "
          "ifnull(e.FINALPLACE, 0) || ' ' || ifnull(e.FINALHEAT, 0) || '/' || ifnull(e.FINALLANE, 0) || ' points ' "
          "|| val(ifnull(e.FINALPOINTS, 0)) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT "
          "IN (10, 11) ORDER BY e.EVENT, a.LAST");
    const QString finalScratches = S("SELECT EID || ' ' || ifnull(FINALSCR, '') FROM entries WHERE EVENT = 11 "
                                     "ORDER BY EID");
    const QString allFields =
        S("SELECT EID, EVENT, ATHLETEID, SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, "
          "FINALLANE, PRELIMPLACE, FINALPLACE, FINALPOINTS, scoreplace, FINALSCR, DQ, EXHIBITION, MULTI FROM "
          "entries ORDER BY EID");
    const auto divingEvents = [this] { return completeRes(10) + completeRes(11); };
    // The hand count of 7, 5, 4, 3: event 10 Diver0 7, Diver1 and Diver2 (5 + 4) / 2 each, Diver4 3;
    // event 11's final Diver3 7, Diver2 5, Diver1 4, Diver0 3.
    const QStringList handCount{S("LAKE 22.500"), S("RIVR 15.500")};
    const QString file = home() + S("/MERGEev10-11.CVF");

    startBothComputers(meetFileOf("data1"), false);
    const QByteArray computer2 = meetFileOf("data2");
    use("data1");
    runScreen([&](ENTERINGRESULTS*) {
        show(1); // a swim for the SD3 export for teams
        typeLanes({S("3000"), S("3100"), S("3200"), S("3300")});
        show(10);
        typeByName({{S("DIVER0 TEN0"), S("30000")}, {S("DIVER1 TEN1"), S("25000")}, {S("DIVER2 TEN2"), S("25000")},
                    {S("DIVER3 TEN3"), S("d")}, {S("DIVER4 TEN4"), S("20000")}});
        show(11, "P");
        typeByName({{S("DIVER0 TEN0"), S("28000")}, {S("DIVER1 TEN1"), S("27000")}, {S("DIVER2 TEN2"), S("26000")},
                    {S("DIVER3 TEN3"), S("25000")}, {S("DIVER4 TEN4"), S("24000")}});
        onModal(S("frmdiverfinals"), [&](QWidget*) {
            type(S("txtnumfinaldivers"), S("4"));
            click(S("cmdok"));
        });
        click(S("OptPF(2)"));
        typeByName({{S("DIVER0 TEN0"), S("25000")}, {S("DIVER1 TEN1"), S("27000")}, {S("DIVER2 TEN2"), S("29000")},
                    {S("DIVER3 TEN3"), S("31000")}});
        show(10);
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    ASSERT_EQ(divingEvents(), S("YY"));
    const QStringList onComputer1 = column(diverRows);
    const QStringList scratches1 = column(finalScratches);
    ASSERT_EQ(column(diverRows).filter(S(" points ")).size(), 10);
    exportFromResultsScreen(10, file, S("Saved 5 Swimmers and 0 relays."), 11);
    EXPECT_EQ(column(diverRows), onComputer1) << "the export changes nothing";
    EXPECT_EQ(scoreEvents(10, 11), handCount);
    verifyPrompts();

    use("data2");
    mergeFromMenu(file, S("Merged 10 Swimmers and 0 Relays."));
    EXPECT_EQ(column(diverRows), onComputer1);
    EXPECT_EQ(column(finalScratches), scratches1);
    EXPECT_EQ(divingEvents(), S("YY"));
    EXPECT_EQ(scoreEvents(10, 11), handCount);
    verifyPrompts();

    // Computer 2's own file of the events, merged on computer 1, changes nothing there.
    const QString back = home() + S("/MERGEev10-11-back.CVF");
    exportFromResultsScreen(10, back, S("Saved 5 Swimmers and 0 relays."), 11);
    use("data1");
    const QStringList stored = column(allFields);
    mergeFromMenu(back, S("Merged 10 Swimmers and 0 Relays."));
    EXPECT_EQ(column(allFields), stored);
    EXPECT_EQ(divingEvents(), S("YY"));

    // The SD3 import reads the diving records as scores, on a copy of computer 2.
    putMeetFile("data2", computer2);
    use("data2");
    script().reset();
    importSd3Quietly(file);
    EXPECT_EQ(column(diverRows), onComputer1);
    EXPECT_EQ(divingEvents(), S("YY"));

    // The SD3 export for teams leaves diving out, as before.
    use("data1");
    SdifExportSettings settings;
    loadSdifScreen(settings, false);
    settings.hostName = S("Pat Coach");
    settings.phone = S("312-555-0199");
    const QString sd3 = home() + S("/teams.sd3");
    {
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        script().reset();
        said.install();
        said.answerSaveFile(sd3);
        EXPECT_TRUE(ExportNow(settings, settings.txtStart, settings.txtEnd, 1, false).written);
        said.uninstall();
    }
    QFile f(sd3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList events; // each D0's stroke code and event number
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("D0"))
            events << QString::fromLatin1(line.mid(71, 1)) + QLatin1Char(' ') +
                          QString::number(line.mid(72, 4).trimmed().toInt());
    EXPECT_EQ(events, QStringList({S("1 1"), S("1 1"), S("1 1"), S("1 1")})) << "event 1's swims alone";
}

// Computer 1 scratches the third of event 12's prelims from the final ("SF"), seeds the final without
// her and swims it; its "Export for Merge" carries the scratch and computer 2 merges it: both print
// "SF" for her in Meet Results and hold the same prelim places, and computer 2's own save of those
// prelims asks nothing and keeps the final. The scratch undone on computer 1 and merged again is
// undone on computer 2; the file read by the SD3 import stores what it stored before the mark (the
// column unread), and a merge file without the mark leaves computer 2's scratch as it is.
TEST_F(MergedScoresTest, AFinalScratchMadeOnOneComputerReachesTheOther)
{
    addEvent({.number = 12, .format = S("4"), .lanes = S("8/4")});
    QList<int> girls;
    for (int k = 0; k < 6; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Twelve%1").arg(k), S("12"), S("F"),
                            1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 6; ++k)
        seeded(girls.at(k), 12, 1, 1 + k, true, {{S("seedtime"), QString::number(30 + k) + S(".00")}});
    const QString prelimsOf =
        S("SELECT trim(a.LAST) || ' ' || trim(ifnull(e.PRELIMTIME, '')) || ' ' || ifnull(e.PRELIMPLACE, 0) || ' ' "
          "|| ifnull(e.FINALSCR, '') FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = 12 ORDER "
          "BY a.LAST");
    const QString finalOf =
        S("SELECT trim(a.LAST) || ' ' || ifnull(e.FINALHEAT, 0) || '/' || ifnull(e.FINALLANE, 0) || ' ' || "
          "trim(ifnull(e.FINALTIME, '')) || ' ' || ifnull(e.FINALPLACE, 0) FROM entries e JOIN athletes a ON a.ID = "
          "e.ATHLETEID WHERE e.EVENT = 12 ORDER BY a.LAST");
    // Meet Results of event 12 with its scratches: "place name time" of each row the prelims list.
    const auto printed = [this] {
        ReportPreviewHandler kept = installReportPreview([](const QString&, qint16, qint16) {});
        MeetResultsOptions o;
        o.optinclude = 1;
        o.ChkPoints = o.chkDQ = o.chkSCR = true;
        o.txtstartnum = o.txtendnum = S("12");
        o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
        MeetResultsState state;
        meetResultsOpeningValues(state);
        printMeetResults(o, state, {});
        installReportPreview(kept);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT trim(ifnull(LANE, '')) || ' ' || trim(NAMEE) || ' ' || trim(ifnull(TIME, '')) FROM hstable "
              "WHERE trim(ifnull(NAMEE, '')) <> '' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    };
    const QString file = home() + S("/MERGEev12-12.CVF");
    startBothComputers(meetFileOf("data1"), false);
    use("data1");
    runScreen([&](ENTERINGRESULTS*) {
        show(12, "P");
        typeByName({{S("GIRL0 TWELVE0"), S("2500")}, {S("GIRL1 TWELVE1"), S("2550")}, {S("GIRL2 TWELVE2"), S("2595")},
                    {S("GIRL3 TWELVE3"), S("2610")}, {S("GIRL4 TWELVE4"), S("2650")}, {S("GIRL5 TWELVE5"), S("2700")}});
        clickCell(S("TDBGrid1"), rowNamed(S("GIRL2 TWELVE2")), ScrFinalCol);
        click(S("OptPF(2)"));
        typeByName({{S("GIRL0 TWELVE0"), S("2490")}, {S("GIRL1 TWELVE1"), S("2540")}, {S("GIRL3 TWELVE3"), S("2600")},
                    {S("GIRL4 TWELVE4"), S("2640")}});
        click(S("cmdnext"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    const QStringList prelims1 = column(prelimsOf);
    ASSERT_TRUE(prelims1.contains(S("Twelve2 25.95 6 Y"))) << lines(prelims1);
    const QStringList final1 = column(finalOf);
    ASSERT_TRUE(final1.contains(S("Twelve2 0/0  0"))) << lines(final1);
    const QStringList printed1 = printed();
    ASSERT_TRUE(printed1.contains(S("SF Girl2 Twelve2 25.95"))) << lines(printed1);
    exportFromResultsScreen(12, file, S("Saved 6 Swimmers and 0 relays."));
    const QByteArray computer2 = meetFileOf("data2");

    use("data2");
    mergeFromMenu(file, S("Merged 6 Swimmers and 0 Relays."));
    EXPECT_EQ(column(prelimsOf), prelims1);
    EXPECT_EQ(column(finalOf), final1);
    EXPECT_EQ(printed(), printed1);
    // Computer 2 saves the prelims again: no question, the final as it was swum.
    runScreen([&](ENTERINGRESULTS*) {
        show(12, "P");
        click(S("OptPF(2)"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    EXPECT_EQ(column(prelimsOf), prelims1);
    EXPECT_EQ(column(finalOf), final1);
    const QByteArray scratchedOn2 = meetFileOf("data2");

    // The scratch undone on computer 1 (the final kept as it was swum) and merged again.
    // Each save of those prelims asks whether to seed the swum final again: No, its default.
    use("data1");
    {
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        script().reset();
        lenient.onModal(S("ENTERINGRESULTS"), [&](QWidget* w) {
            screen = static_cast<ENTERINGRESULTS*>(w);
            show(12, "P");
            clickCell(S("TDBGrid1"), rowNamed(S("GIRL2 TWELVE2")), ScrFinalCol);
            show(1); // the screen opens there next time, away from these prelims
            click(S("CMDEXIT"));
        });
        lenient.install();
        WindowRegistry::Command open = WindowRegistry::command(S("mnuEnterResults"));
        ASSERT_TRUE(open);
        open();
        settle();
        lenient.uninstall();
        screen = nullptr;
        const QStringList asked = messagesShown(lenient);
        EXPECT_FALSE(asked.isEmpty());
        for (const QString& m : asked)
            EXPECT_TRUE(m.endsWith(finalseedmsg::seedAgainQuestion(12))) << m.toStdString();
    }
    EXPECT_EQ(column(finalOf), final1);
    const QStringList undone = column(prelimsOf);
    ASSERT_TRUE(undone.contains(S("Twelve2 25.95 3 N"))) << lines(undone);
    const QString again = home() + S("/MERGEev12-12-again.CVF");
    exportFromResultsScreen(12, again, S("Saved 6 Swimmers and 0 relays."));
    use("data2");
    mergeFromMenu(again, S("Merged 6 Swimmers and 0 Relays."));
    EXPECT_EQ(column(prelimsOf), undone);

    // A file as another program or an earlier build writes it: the mark's column blank.
    const auto withoutMark = [this](const QString& path) {
        QFile marked(path);
        EXPECT_TRUE(marked.open(QIODevice::ReadOnly));
        QByteArray bytes;
        for (QByteArray line : marked.readAll().split('\n')) {
            if (line.startsWith("D0"))
                line[MergeFinalScratchColumn - 1] = ' ';
            bytes += line + (line.isEmpty() ? "" : "\n");
        }
        const QString out = path.chopped(4) + S("-unmarked.CVF");
        QFile f(out);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return out;
    };
    // The SD3 import leaves the column unread: on a copy of computer 2 the marked file stores what
    // the file without the mark stores.
    const QString allFields =
        S("SELECT EID, SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, "
          "PRELIMPLACE, FINALPLACE, FINALPOINTS, FINALSCR FROM entries ORDER BY EID");
    QStringList imported;
    for (const QString& read : {file, withoutMark(file)}) {
        putMeetFile("data2", computer2);
        use("data2");
        script().reset();
        importSd3Quietly(read);
        if (imported.isEmpty())
            imported = column(allFields);
        else
            EXPECT_EQ(column(allFields), imported);
        EXPECT_FALSE(column(prelimsOf).filter(S("Twelve2 ")).first().endsWith(S(" Y")));
    }

    // A merge file without the mark leaves computer 2's scratch.
    putMeetFile("data2", scratchedOn2);
    use("data2");
    mergeFromMenu(withoutMark(again), S("Merged 6 Swimmers and 0 Relays."));
    EXPECT_TRUE(column(prelimsOf).filter(S("Twelve2 ")).first().endsWith(S(" Y")));
}

// The prelims of a prelims/finals event swum on two computers, heat 1 on computer 1 and heat 2 on
// computer 2, read through the merge and through the SD3 import: the prelims are placed by time over
// both heats, as the prelims save places them, and the end message names the event once; the final
// the save then seeds from them keeps those places. Prelims whose heats all come from the file keep
// the file's places and are not named.
TEST_F(MergedScoresTest, PrelimsHeatsSwumOnTwoComputersArePlacedOverBothHeatsAndNamed)
{
    addEvent({.number = 13, .format = S("4"), .lanes = S("8/4")});
    QList<int> girls;
    for (int k = 0; k < 6; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k + 1), QStringLiteral("Thirteen%1").arg(k + 1), S("12"),
                            S("F"), 1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 6; ++k)
        seeded(girls.at(k), 13, 1 + k / 3, 3 + k % 3, true, {{S("seedtime"), QString::number(40 + k) + S(".00")}});
    const QString prelimsOf = S("SELECT trim(a.LAST) || ' ' || trim(ifnull(e.PRELIMTIME, '')) || ' ' || "
                                "ifnull(e.PRELIMPLACE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                                "WHERE e.EVENT = 13 ORDER BY a.LAST");
    const QString finalOf = S("SELECT trim(a.LAST) || ' ' || ifnull(e.FINALHEAT, 0) || '/' || "
                              "ifnull(e.FINALLANE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                              "e.EVENT = 13 ORDER BY a.LAST");
    const QStringList heat1{S("3000"), S("3080"), S("3100")};
    const QStringList heat2{S("2950"), S("3050"), S("3150")};
    // By time over both heats: Girl4 29.50, Girl1 30.00, Girl5 30.50, Girl2 30.80, Girl3 31.00, Girl6 31.50.
    const QStringList overBoth{S("Thirteen1 30.00 2"), S("Thirteen2 30.80 4"), S("Thirteen3 31.00 5"),
                               S("Thirteen4 29.50 1"), S("Thirteen5 30.50 3"), S("Thirteen6 31.50 6")};
    const QString note = S(mergemsg::PrelimsPlacedAgain).arg(13);
    struct Case {
        const char* what;
        const char* reader;
        bool split; // heat 1 swum on computer 1; else computer 2 swims both heats
    };
    const Case cases[] = {
        {"merge, every heat from the file", "merge", false},
        {"SD3 import, every heat from the file", "SD3 import", false},
        {"merge, heats of both computers", "merge", true},
        {"SD3 import, heats of both computers", "SD3 import", true},
    };
    const QByteArray start = meetFileOf("data1");
    QStringList seededFinal; // the final the prelims save seeds on the computer that swam both heats
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBothComputers(start, false);
        // The prelims typed heat by heat and the screen left; then the "Export for Merge" of event 13.
        const auto swimPrelims = [&](const QList<QPair<int, QStringList>>& heats) {
            runScreen([&](ENTERINGRESULTS*) {
                show(13, "P");
                for (const auto& [heat, times] : heats)
                    for (int k = 0; k < times.size(); ++k) {
                        EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(heat, 3 + k), TimeCol, times.at(k)));
                    }
                click(S("CMDEXIT"));
            });
            verifyPrompts();
            const QString file = home() + QStringLiteral("/MERGEev13-%1.CVF").arg(++m_exports);
            exportFromResultsScreen(13, file, S("Saved 6 Swimmers and 0 relays."), 0, "P");
            return file;
        };
        use("data1");
        if (c.split)
            swimPrelims({{1, heat1}});
        use("data2");
        const QString file = c.split ? swimPrelims({{2, heat2}}) : swimPrelims({{1, heat1}, {2, heat2}});
        const QStringList onComputer2 = column(prelimsOf);
        if (!c.split) {
            ASSERT_EQ(onComputer2, overBoth);
            seededFinal = column(finalOf);
        }
        ASSERT_FALSE(seededFinal.isEmpty());

        use("data1");
        if (QString::fromLatin1(c.reader) == QLatin1String("merge")) {
            const QString merged = QStringLiteral("Merged %1 Swimmers and 0 Relays.").arg(c.split ? 3 : 6);
            mergeFromMenu(file, c.split ? merged + S("\r\r") + note : merged);
        } else {
            script().reset();
            const QStringList said = importSd3Quietly(file);
            EXPECT_EQ(said.filter(note).size(), c.split ? 1 : 0) << said.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(column(prelimsOf), c.split ? overBoth : onComputer2);
        // Opened and taken to the final, the save places the prelims alike and seeds the final.
        runScreen([&](ENTERINGRESULTS*) {
            show(13, "P");
            click(S("OptPF(2)"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        EXPECT_EQ(column(prelimsOf), overBoth);
        EXPECT_EQ(column(finalOf), seededFinal);
    }
}

// Computer 1 swims event 14's prelims, whose save seeds the final; computer 2 reads computer 1's file
// before swimming the final, through the merge and through the SD3 import, in a meet entered by time
// and in one entered by heat and lane. Without a line-up of its own, computer 2 takes computer 1's
// final heats and lanes (its Finals view holds them), swims the final, and computer 1 reading that
// back holds the same final. Where computer 2 has seeded a final of its own, it keeps it and the
// merge names the event.
TEST_F(MergedScoresTest, AFinalSeededOnOneComputerArrivesWithItsLineUpUnlessTheOtherHasItsOwn)
{
    addEvent({.number = 14, .format = S("4"), .lanes = S("8/4")});
    QList<int> girls;
    for (int k = 0; k < 6; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k + 1), QStringLiteral("Fourteen%1").arg(k + 1), S("12"),
                            S("F"), 1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 6; ++k)
        seeded(girls.at(k), 14, 1, 3 + k, true, {{S("seedtime"), QString::number(40 + k) + S(".00")}});
    const QString finalOf = S("SELECT trim(a.LAST) || ' ' || ifnull(e.FINALHEAT, 0) || '/' || "
                              "ifnull(e.FINALLANE, 0) || ' ' || trim(ifnull(e.FINALTIME, '')) || ' ' || "
                              "ifnull(e.FINALPLACE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                              "e.EVENT = 14 ORDER BY a.LAST");
    const QString prelimsOf = S("SELECT trim(a.LAST) || ' ' || trim(ifnull(e.PRELIMTIME, '')) || ' ' || "
                                "ifnull(e.PRELIMPLACE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                                "WHERE e.EVENT = 14 ORDER BY a.LAST");
    const QStringList prelims1{S("3000"), S("3050"), S("3100"), S("3150"), S("3200"), S("3250")};
    const QStringList prelims2{S("3250"), S("3200"), S("3150"), S("3100"), S("3050"), S("3000")};
    struct Case {
        const char* what;
        const char* reader;
        bool heatLane;
        bool ownLineUp; // computer 2 swam and seeded its own prelims first
    };
    const Case cases[] = {
        {"merge, by time", "merge", false, false},
        {"merge, by heat and lane", "merge", true, false},
        {"SD3 import, by time", "SD3 import", false, false},
        {"SD3 import, by heat and lane", "SD3 import", true, false},
        {"merge, by time, computer 2's own line-up", "merge", false, true},
        {"merge, by heat and lane, computer 2's own line-up", "merge", true, true},
        {"SD3 import, by time, computer 2's own line-up", "SD3 import", false, true},
        {"SD3 import, by heat and lane, computer 2's own line-up", "SD3 import", true, true},
    };
    const QByteArray start = meetFileOf("data1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool merge = QString::fromLatin1(c.reader) == QLatin1String("merge");
        // The merge's end message, or the SD3 import's reminder, names the event or says nothing of it.
        const auto read = [&](const QString& file, bool named) {
            const QString note = S(mergemsg::LineUpKept).arg(14);
            if (merge) {
                mergeFromMenu(file, S("Merged 6 Swimmers and 0 Relays.") + (named ? S("\r\r") + note : QString()));
                return;
            }
            script().reset();
            const QStringList said = importSd3Quietly(file);
            EXPECT_EQ(said.filter(note).size(), named ? 1 : 0) << said.join(QLatin1Char('\n')).toStdString();
        };
        startBothComputers(start, c.heatLane);
        use("data1");
        const QString file1 = swimAndExport(14, {{1, prelims1}}, 6, true);
        const QStringList lineUp1 = column(finalOf);
        ASSERT_EQ(lineUp1.filter(S(" 1/")).size(), 4) << "four finalists";

        use("data2");
        QStringList own;
        if (c.ownLineUp) {
            runScreen([&](ENTERINGRESULTS*) {
                show(14, "P");
                typeLanes(prelims2.mid(0, 4));
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 7), TimeCol, prelims2.at(4)));
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 8), TimeCol, prelims2.at(5)));
                click(S("cmdnext"));
                click(S("CMDEXIT"));
            });
            verifyPrompts();
            own = column(finalOf);
            ASSERT_NE(own, lineUp1);
        }
        read(file1, c.ownLineUp);
        EXPECT_EQ(column(finalOf), c.ownLineUp ? own : lineUp1);
        if (c.ownLineUp)
            continue;
        // Computer 2's Finals view holds computer 1's finalists; it swims the final.
        const QStringList prelimsRead = column(prelimsOf);
        runScreen([&](ENTERINGRESULTS*) {
            show(14, "F");
            QStringList shown;
            for (int lane = 1; lane <= 8; ++lane)
                if (rowOf(1, lane) >= 0 && !at(1, lane, NameCol).isEmpty())
                    shown << at(1, lane, NameCol);
            EXPECT_EQ(shown.size(), 4) << shown.join(QLatin1Char('|')).toStdString();
            for (int lane = 1; lane <= 8; ++lane) {
                if (rowOf(1, lane) >= 0 && !at(1, lane, NameCol).isEmpty()) {
                    EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, lane), TimeCol, QString::number(2900 + lane * 10)));
                }
            }
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QStringList swum2 = column(finalOf);
        EXPECT_EQ(swum2.filter(S(" 1/")).size(), 4);
        EXPECT_EQ(column(prelimsOf), prelimsRead);
        const QString file2 = home() + QStringLiteral("/MERGEev14-back-%1.CVF").arg(&c - cases);
        exportFromResultsScreen(14, file2, S("Saved 6 Swimmers and 0 relays."));

        use("data1");
        read(file2, false);
        EXPECT_EQ(column(finalOf), swum2);
        EXPECT_EQ(column(prelimsOf), prelimsRead);
        EXPECT_EQ(completeRes(14), S("Y"));
    }
}

// One meet of many shapes on two computers, in a meet entered by time and in one entered by heat and
// lane: computer 2 is a copy of computer 1 made before the results. Computer 1 swims a timed final
// with a tie, a DQ, a no-show, an exhibition swim and splits, a scratch typed and one from the
// scratch pad, a prelims/finals swim with a final scratch and its final, A, B and C finals, a mixed
// event, a multi-age timed final, a diving timed final with a tie and a DQ, a diving prelims/finals
// event, a relay with its legs and splits, and the prelims of an event whose final its save seeds
// and nobody swims yet; the prelims of one more event are swum heat 1 on computer 1 and heat 2 on
// computer 2. Each merges the other's "Export for Merge": every field the results, seeding and
// scratches write, and each event's completeness mark, is then the same on both computers, before a
// scoring run and after the same run on both; each computer's next file merged on the other changes
// nothing and asks nothing. What the merge file does not carry stays out of the comparison (a DQ's
// code text, the timing fields, the scratch pad's mark, which arrives as the scratch code); a split
// compares by its seconds (the merge keeps the file's text of it), a sub event number outside a
// multi-age event reads as none, and an event is complete or not.
TEST_F(MergedScoresTest, EveryShapeOfTheMeetMergesBothWaysToTheSameRows)
{
    struct Swimmer {
        const char* first;
        const char* last;
        const char* sex;
        int team;
    };
    const Swimmer people[] = {{"Ava", "Ant", "F", 1}, {"Bo", "Bee", "F", 2}, {"Cy", "Cat", "F", 1},
                              {"Di", "Dog", "F", 2}, {"Em", "Eel", "F", 1}, {"Fay", "Fox", "F", 2},
                              {"Gus", "Gnu", "M", 1}, {"Hal", "Hen", "M", 2}, {"Ike", "Ibis", "M", 1},
                              {"Jon", "Jay", "M", 2}};
    QList<int> girls, boys;
    for (const Swimmer& p : people)
        (QString::fromLatin1(p.sex) == QLatin1String("F") ? girls : boys)
            << addAthlete(S(p.first), S(p.last), S("12"), S(p.sex), p.team);
    exec(S("UPDATE athletes SET IR = 'I'"));
    addEvent({.number = 20});                                            // timed final
    addEvent({.number = 21, .format = S("4"), .lanes = S("8/4")});      // prelims/finals, a final scratch
    addEvent({.number = 22, .sex = S("MIXED")});                         // mixed timed final
    addEvent({.number = 23, .stroke = S("DIVING"), .distance = 1, .shortStroke = S("Diving")});
    addEvent({.number = 24, .format = S("4"), .stroke = S("DIVING"), .distance = 3, .shortStroke = S("Diving")});
    addEvent({.number = 25, .ir = S("R"), .distance = 200});             // relay timed final
    addEvent({.number = 26, .format = S("4"), .lanes = S("8/4")});      // final seeded, not swum
    addEvent({.number = 27, .format = S("4"), .lanes = S("8/4")});      // prelims heats on both computers
    addEvent({.number = 28, .sex = S("BOYS")});                          // a scratch typed, one on the pad
    addEvent({.number = 30, .format = S("6"), .lanes = S("8/2")});     // A, B and C finals of two lanes
    // A multi-age timed final of two sub groups, 11-12 and 13-14.
    for (const char* sub : {"A", "B"})
        addEvent({.number = 29, .multiAge = S("YES"), .sub = S(sub),
                  .subAgeGroup = QString::fromLatin1(sub) == QLatin1String("A") ? S("11-12") : S("13-14"),
                  .subLow = QString::fromLatin1(sub) == QLatin1String("A") ? S("11") : S("13"),
                  .subHigh = QString::fromLatin1(sub) == QLatin1String("A") ? S("12") : S("14")});
    for (int k = 0; k < 6; ++k) {
        const QString seed = QString::number(40 + k) + S(".00");
        seeded(girls.at(k), 20, 1, 1 + k, false,
               k == 5 ? QVariantMap{{S("seedtime"), seed}, {S("EXHIBITION"), -1}} : QVariantMap{{S("seedtime"), seed}});
        seeded(girls.at(k), 21, 1, 1 + k, true, {{S("seedtime"), seed}});
        seeded(girls.at(k), 23, 1, 1 + k, false, {{S("seedtime"), S(".95")}});
        seeded(girls.at(k), 24, 1, 1 + k, true, {{S("seedtime"), QString::number(200 + k) + S(".00")}});
        seeded(girls.at(k), 26, 1, 1 + k, true, {{S("seedtime"), seed}});
        seeded(girls.at(k), 27, 1 + k / 3, 3 + k % 3, true, {{S("seedtime"), seed}});
        seeded(girls.at(k), 30, 1, 1 + k, true, {{S("seedtime"), seed}});
    }
    for (int k = 0; k < 4; ++k)
        seeded(k < 2 ? girls.at(k) : boys.at(k - 2), 22, 1, 3 + k, false, {{S("seedtime"), S("70.00")}});
    for (int k = 0; k < 4; ++k)
        seeded(boys.at(k), 28, 1, 3 + k, false, {{S("seedtime"), S("35.00")}});
    QList<int> older; // of teams 1 and 2
    for (int k = 0; k < 4; ++k) {
        const int girl = k < 2 ? girls.at(k) : addAthlete(k == 2 ? S("Kim") : S("Lu"), k == 2 ? S("Kea") : S("Lark"),
                                                          S("14"), S("F"), 1 + k % 2);
        if (k >= 2)
            older << girl;
        exec(S("UPDATE athletes SET IR = 'I' WHERE ID = ?"), {girl});
        seeded(girl, 29, 1, 3 + k, false,
               {{S("seedtime"), S("75.00")}, {S("multi"), k < 2 ? 1 : 2}, {S("subb"), k < 2 ? S("A") : S("B")}});
    }
    // Each team's relay with its final legs, as the relay entries screen stores them.
    QList<int> relays;
    for (int k = 0; k < 2; ++k) {
        relays << addAthlete(S("A"), k ? S("Riverside") : S("Lakeside"), S("0"), S("F"), 1 + k);
        exec(S("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {relays.last()});
        const int eid =
            seeded(relays.last(), 25, 1, 4 + k, false, {{S("seedtime"), S("140.00")}, {S("RI"), S("R")}});
        for (int leg = 0; leg < 4; ++leg)
            exec(S("INSERT INTO relaynames (RELAYID, TEAM, LETTER, SEX, NAMEE, POSITION, EVENT, \"ROUND\") VALUES "
                   "(?, ?, 'A', 'F', ?, ?, 25, 'F')"),
                 {eid, 1 + k, leg < 3 ? girls.at(2 * leg + k) : older.at(k), leg + 1});
    }
    const QString legs = S("SELECT r.EVENT || ' ' || t.NAMEE || ' ' || r.LETTER || ' ' || r.\"ROUND\" || r.POSITION || "
                           "' ' || trim(a.LAST) FROM relaynames r JOIN athletes a ON a.ID = r.NAMEE JOIN teams t ON "
                           "t.TEAMID = r.TEAM ORDER BY 1");
    const QString key = S("e.EVENT || ' ' || trim(a.LAST) || ' ' || trim(a.FIRST)");
    // Every field the results, seeding and scratches write, by event and swimmer.
    const QString stored =
        S("SELECT %1 || ': ' || ifnull(e.SEEDTIME, '') || '|' || trim(ifnull(e.PRELIMTIME, '')) || '|' || "
          "CASE WHEN ifnull(e.scr, 0) = -1 AND trim(ifnull(e.FINALTIME, '')) = '' THEN '9999.77' ELSE "
          "trim(ifnull(e.FINALTIME, '')) END || '|' || ifnull(e.PRELIMHEAT, 0) || '/' || ifnull(e.PRELIMLANE, 0) || '|' "
          "|| ifnull(e.FINALHEAT, 0) || '/' || ifnull(e.FINALLANE, 0) || '|' || ifnull(e.PRELIMPLACE, 0) || '|' || "
          "ifnull(e.FINALPLACE, 0) || '|' || val(ifnull(e.FINALPOINTS, 0)) || '|' || ifnull(e.scoreplace, 0) || '|' "
          "|| ifnull(e.FINALSCR, '') || '|' || ifnull(e.EXHIBITION, 0) || '|' || ifnull(e.MULTI, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT >= 20 ORDER BY 1")
            .arg(key);
    const auto standing = [&] {
        QStringList out = column(stored);
        out << column(legs);
        out << column(S("SELECT s.EVENT || ' ' || trim(a.LAST) || ' ' || trim(a.FIRST) || ' ' || s.\"ROUND\" || "
                        "s.SPLITNUM || ' ' || ifnull(s.dectime, '') FROM splits s JOIN athletes a ON a.ID = s.ATHLETE "
                        "WHERE s.EVENT >= 20 ORDER BY 1"));
        out << column(S("SELECT EVENTNUM || CASE WHEN CompleteRes = 'Y' THEN ' complete' ELSE ' not complete' END "
                        "FROM events WHERE EVENTNUM >= 20 ORDER BY EVENTNUM"));
        return out;
    };
    const QStringList lanes6{S("3000"), S("3100"), S("3100"), S("DQ"), S("NS"), S("2900")};
    // Splits typed in the splits editor of the row at heat/lane, the last row the result.
    const auto typeSplits = [&](int heat, int lane, const QStringList& splits) {
        clickCell(S("TDBGrid1"), rowOf(heat, lane), NameCol);
        onModal(S("FRMSPLITT"), [&](QWidget*) {
            for (int k = 0; k < splits.size(); ++k) {
                EXPECT_TRUE(editCell(S("TDBGrid1"), k, 1, splits.at(k)));
            }
            click(S("cmdOK"));
        });
        click(S("cmdSplits"));
    };
    const QByteArray start = meetFileOf("data1");
    for (const bool heatLane : {false, true}) {
        SCOPED_TRACE(heatLane ? "by heat and lane" : "by time");
        startBothComputers(start, heatLane);
        const auto laneTimes = [&](int heat, const QStringList& times, int firstLane) {
            for (int k = 0; k < times.size(); ++k) {
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(heat, firstLane + k), TimeCol, times.at(k)))
                    << heat << "/" << firstLane + k;
            }
        };
        use("data1");
        scratchOnPadByEvent(28, S("Ibis, Ike"));
        runScreen([&](ENTERINGRESULTS*) {
            show(20);
            laneTimes(1, lanes6, 1);
            typeSplits(1, 1, {S("1450")});
            show(28);
            laneTimes(1, {S("3000"), S("SCR")}, 3);
            laneTimes(1, {S("3100")}, 6);
            show(29);
            laneTimes(1, {S("3900"), S("3800"), S("3700"), S("3750")}, 3);
            show(30, "P");
            laneTimes(1, {S("3000"), S("3010"), S("3020"), S("3030"), S("3040"), S("3050")}, 1);
            click(S("OptPF(2)"));
            typeByName({{S("AVA ANT"), S("2990")}, {S("BO BEE"), S("2995")}, {S("CY CAT"), S("3000")},
                        {S("DI DOG"), S("2980")}, {S("EM EEL"), S("2900")}, {S("FAY FOX"), S("3100")}});
            show(22);
            laneTimes(1, {S("3300"), S("3200"), S("3250"), S("3150")}, 3);
            show(23);
            typeByName({{S("AVA ANT"), S("30000")}, {S("BO BEE"), S("25000")}, {S("CY CAT"), S("25000")},
                        {S("DI DOG"), S("d")}, {S("EM EEL"), S("20000")}, {S("FAY FOX"), S("19000")}});
            show(25);
            laneTimes(1, {S("14000"), S("13900")}, 4);
            typeSplits(1, 4, {S("2500"), S("5000"), S("11500")});
            show(26, "P");
            laneTimes(1, {S("3000"), S("3050"), S("3100"), S("3150"), S("3200"), S("3250")}, 1);
            show(27, "P");
            laneTimes(1, {S("3000"), S("3080"), S("3100")}, 3);
            show(21, "P");
            laneTimes(1, {S("2500"), S("2550"), S("2595"), S("2610"), S("2650"), S("2700")}, 1);
            clickCell(S("TDBGrid1"), rowNamed(S("CY CAT")), ScrFinalCol);
            click(S("OptPF(2)"));
            typeByName({{S("AVA ANT"), S("2490")}, {S("BO BEE"), S("2540")}, {S("DI DOG"), S("2600")},
                        {S("EM EEL"), S("2640")}});
            show(24, "P");
            typeByName({{S("AVA ANT"), S("28000")}, {S("BO BEE"), S("27000")}, {S("CY CAT"), S("26000")},
                        {S("DI DOG"), S("25000")}, {S("EM EEL"), S("24000")}, {S("FAY FOX"), S("23000")}});
            onModal(S("frmdiverfinals"), [&](QWidget*) {
                type(S("txtnumfinaldivers"), S("4"));
                click(S("cmdok"));
            });
            click(S("OptPF(2)"));
            typeByName({{S("AVA ANT"), S("25000")}, {S("BO BEE"), S("27000")}, {S("CY CAT"), S("29000")},
                        {S("DI DOG"), S("31000")}});
            show(1);
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QString fileOf1 = home() + QStringLiteral("/MERGEev20-28-1-%1.CVF").arg(heatLane);
        exportFromResultsScreen(20, fileOf1, S("Saved 12 Swimmers and 2 relays."), 30, "F");

        use("data2");
        runScreen([&](ENTERINGRESULTS*) {
            show(27, "P");
            laneTimes(2, {S("2950"), S("3050"), S("3150")}, 3);
            show(1);
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QString fileOf2 = home() + QStringLiteral("/MERGEev20-28-2-%1.CVF").arg(heatLane);
        exportFromResultsScreen(20, fileOf2, S("Saved 12 Swimmers and 0 relays."), 30, "F");

        const QString named = S("\r\r") + S(mergemsg::PrelimsPlacedAgain).arg(27);
        mergeFromMenu(fileOf1, S("Merged 51 Swimmers and 2 Relays.") + named);
        const QStringList on2 = standing();
        use("data1");
        mergeFromMenu(fileOf2, S("Merged 3 Swimmers and 0 Relays.") + named);
        const QStringList on1 = standing();
        EXPECT_EQ(lines(on1), lines(on2));
        const QStringList scores1 = scoreEvents(20, 30);
        verifyPrompts();
        const QStringList scored1 = standing();
        use("data2");
        EXPECT_EQ(scoreEvents(20, 30), scores1);
        verifyPrompts();
        EXPECT_EQ(lines(standing()), lines(scored1)) << "after the same scoring run";

        // Each computer's next file changes nothing on the other, and asks nothing.
        const QString again2 = home() + QStringLiteral("/MERGEev20-28-2again-%1.CVF").arg(heatLane);
        exportFromResultsScreen(20, again2, S("Saved 12 Swimmers and 2 relays."), 30, "F");
        const QStringList before2 = standing();
        use("data1");
        const QString again1 = home() + QStringLiteral("/MERGEev20-28-1again-%1.CVF").arg(heatLane);
        exportFromResultsScreen(20, again1, S("Saved 12 Swimmers and 2 relays."), 30, "F");
        const QStringList before1 = standing();
        mergeFromMenu(again2, S("Merged 54 Swimmers and 2 Relays."));
        EXPECT_EQ(lines(standing()), lines(before1));
        use("data2");
        mergeFromMenu(again1, S("Merged 54 Swimmers and 2 Relays."));
        EXPECT_EQ(lines(standing()), lines(before2));    }
}

// The round trip of the table above in each kind of meet: ordinary, masters (two age groups), an A
// meet and an A-B meet (cuts on every event). Computer 1 swims a timed final with a tie of three (in
// the masters meet two of them in one age group) and a DQ, a
// mixed timed final, a diving timed final with a tie, a relay timed final and a relay prelims/finals
// event; its file merged on computer 2 leaves the same rows there (places, points, scoring places, the
// masters place text and the A/B/C group the save gives), before and after the same scoring run, and
// each computer's next file changes nothing on the other.
TEST_F(MergedScoresTest, EveryKindOfMeetMergesBothWaysToTheSameRows)
{
    QList<int> girls, boys;
    const char* names[] = {"Ava", "Bo", "Cy", "Di", "Em", "Fay"};
    for (int k = 0; k < 6; ++k)
        girls << addAthlete(S(names[k]), S("Girl"), S("12"), S("F"), 1 + k % 2);
    for (int k = 0; k < 2; ++k)
        boys << addAthlete(k ? S("Hal") : S("Gus"), S("Boy"), S("12"), S("M"), 1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    addEvent({.number = 40, .distance = 50});
    addEvent({.number = 41, .sex = S("MIXED"), .distance = 50});
    addEvent({.number = 42, .stroke = S("DIVING"), .distance = 1, .shortStroke = S("Diving")});
    addEvent({.number = 43, .ir = S("R"), .distance = 200});
    addEvent({.number = 44, .format = S("4"), .ir = S("R"), .distance = 200, .lanes = S("8/4")});
    // A multi-age prelims/finals event of two sub groups, to 12 and from 13; Em and Fay are 14.
    for (const char* sub : {"A", "B"}) {
        const bool first = QString::fromLatin1(sub) == QLatin1String("A");
        addEvent({.number = 45,
                  .format = S("4"),
                  .distance = 50,
                  .multiAge = S("YES"),
                  .sub = S(sub),
                  .subAgeGroup = first ? S("0-12") : S("13-99"),
                  .subLow = first ? S("0") : S("13"),
                  .subHigh = first ? S("12") : S("99"),
                  .lanes = S("8/4")});
    }
    for (int k = 4; k < 6; ++k)
        exec(S("UPDATE athletes SET AGE = '14' WHERE ID = ?"), {girls.at(k)});
    for (int k = 0; k < 6; ++k) {
        seeded(girls.at(k), 40, 1, 1 + k, false, {{S("seedtime"), S("33.00")}});
        seeded(
            girls.at(k), 45, 1, 1 + k, true,
            {{S("seedtime"), S("34.00")}, {S("multi"), k < 4 ? 1 : 2}, {S("subb"), k < 4 ? S("A") : S("B")}});
        if (k < 4)
            seeded(girls.at(k), 42, 1, 1 + k, false, {{S("seedtime"), S(".95")}});
    }
    for (int k = 0; k < 4; ++k)
        seeded(k < 2 ? girls.at(k) : boys.at(k - 2), 41, 1, 3 + k, false, {{S("seedtime"), S("35.00")}});
    // Relays A and B of each team in both relay events, each with its four legs.
    for (int k = 0; k < 4; ++k) {
        const int team = 1 + k % 2;
        const QString letter = k < 2 ? S("A") : S("B");
        const int relay =
            addAthlete(letter, team == 1 ? S("Lakeside") : S("Riverside"), S("0"), S("F"), team);
        exec(S("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {relay});
        for (const int event : {43, 44}) {
            const int eid = seeded(relay, event, 1, 3 + k, event == 44,
                                   {{S("seedtime"), S("150.00")}, {S("RI"), S("R")}});
            for (int leg = 0; leg < 4; ++leg)
                exec(S("INSERT INTO relaynames (RELAYID, TEAM, LETTER, SEX, NAMEE, POSITION, EVENT, "
                       "\"ROUND\") "
                       "VALUES (?, ?, ?, 'F', ?, ?, ?, ?)"),
                     {eid, team, letter, girls.at((k + leg * 2) % 6), leg + 1, event,
                      event == 44 ? S("P") : S("F")});
        }
    }
    const QString stored =
        S("SELECT e.EVENT || ' ' || trim(a.LAST) || ' ' || trim(a.FIRST) || ': ' || "
          "trim(ifnull(e.PRELIMTIME, '')) "
          "|| '|' || trim(ifnull(e.FINALTIME, '')) || '|' || ifnull(e.PRELIMHEAT, 0) || '/' || "
          "ifnull(e.PRELIMLANE, 0) "
          "|| '|' || ifnull(e.FINALHEAT, 0) || '/' || ifnull(e.FINALLANE, 0) || '|' || ifnull(e.PRELIMPLACE, "
          "0) || '|' "
          "|| ifnull(e.FINALPLACE, 0) || '|' || val(ifnull(e.FINALPOINTS, 0)) || '|' || ifnull(e.scoreplace, "
          "0) || '|' "
          "|| trim(ifnull(e.MASTERSPLACE, '')) || '|' || trim(ifnull(e.ABC, '')) || '|' || "
          "ifnull(e.FINALSCR, '') "
          "FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT >= 40 ORDER BY 1");
    const auto standing = [&] {
        QStringList out = column(stored);
        out << column(
            S("SELECT EVENTNUM || CASE WHEN CompleteRes = 'Y' THEN ' complete' ELSE ' not complete' END "
              "FROM events WHERE EVENTNUM >= 40 ORDER BY EVENTNUM"));
        return out;
    };
    const auto laneTimes = [&](const QStringList& times, int firstLane) {
        for (int k = 0; k < times.size(); ++k) {
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, firstLane + k), TimeCol, times.at(k)))
                << firstLane + k;
        }
    };
    struct Kind {
        const char* name;
        int meetType;        // MEETTYPE: 1 age group, 3 masters
        const char* cutType; // the cuts' TYPE: "" none, "21  1" an A meet, "312 3" an A-B meet
    };
    const Kind kinds[] = {
        {"ordinary", 1, ""}, {"masters", 3, ""}, {"A meet", 1, "21  1"}, {"A-B meet", 1, "312 3"}};
    const QByteArray start = meetFileOf("data1");
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        meetType = kind.meetType;
        startBothComputers(start, false, [&] {
            exec(S("UPDATE meet SET MEETTYPE = ?"), {kind.meetType});
            if (kind.meetType == 3) {
                // Two masters age groups: Ava, Cy and Em 27, the others 31.
                exec(S("DELETE FROM agegroups"));
                exec(S("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (1, '25', '29', 'I'), (2, '30', '34', "
                       "'I'), "
                       "(3, '0', '99', 'R')"));
                for (int k = 0; k < 6; ++k)
                    exec(S("UPDATE athletes SET AGE = ? WHERE ID = ?"),
                         {k % 2 ? S("31") : S("27"), girls.at(k)});
                for (const int boy : boys)
                    exec(S("UPDATE athletes SET AGE = '27' WHERE ID = ?"), {boy});
            }
            if (*kind.cutType)
                for (const int event : {40, 41, 42, 43, 44, 45})
                    for (const auto& [name, cut] : {std::pair{"ACUT", "30.50"}, std::pair{"BCUT", "31.50"}})
                        exec(S("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, ?, ?, "
                               "?, 'M', '')"),
                             {event, S(cut), S(kind.cutType), S(name)});
        });
        use("data1");
        runScreen([&](ENTERINGRESULTS*) {
            show(40);
            laneTimes({S("3000"), S("3100"), S("3100"), S("3050"), S("3100"), S("DQ")}, 1);
            show(41);
            laneTimes({S("3300"), S("3200"), S("3250"), S("3150")}, 3);
            show(42);
            typeByName({{S("AVA GIRL"), S("30000")},
                        {S("BO GIRL"), S("25000")},
                        {S("CY GIRL"), S("25000")},
                        {S("DI GIRL"), S("20000")}});
            show(43);
            laneTimes({S("14000"), S("13900"), S("14100"), S("14200")}, 3);
            show(44, "P");
            laneTimes({S("14000"), S("13900"), S("14100"), S("14200")}, 3);
            click(S("OptPF(2)"));
            // The four finals as the grid lists them.
            const char* finals[] = {"13800", "13850", "13950", "14050"};
            ASSERT_EQ(results()->rowCount(), 4);
            for (int row = 0; row < 4; ++row) {
                EXPECT_TRUE(editCell(S("TDBGrid1"), row, TimeCol, S(finals[row]))) << "final row " << row;
            }
            show(45, "P");
            laneTimes({S("3400"), S("3350"), S("3300"), S("3450"), S("3320"), S("3380")}, 1);
            // Each sub group's final as the prelims save seeded it, typed in the grid's order; outside
            // an age-group meet the event has no sub events and one final of the whole event.
            QStringList finalLines;
            for (const QString& line : screen->state().EventLines)
                if (eventOfLine(line) == 45 && roundMarkOf(line) == QLatin1String("F"))
                    finalLines << line;
            ASSERT_EQ(finalLines.size(), kind.meetType == 1 ? 2 : 1);
            for (const QString& line : std::as_const(finalLines)) {
                choose(S("comboevents"), line);
                ASSERT_EQ(results()->rowCount(), 4) << "the final's four lanes";
                for (int row = 0; row < results()->rowCount(); ++row) {
                    EXPECT_TRUE(editCell(S("TDBGrid1"), row, TimeCol, QString::number(3300 + 7 * row)))
                        << subLetterOf(line).toStdString() << " final row " << row;
                }
            }
            show(1);
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        EXPECT_EQ(
            column(
                S("SELECT COUNT(*) || ' ' || ifnull(group_concat(FINALPLACE, ','), '') FROM (SELECT "
                  "FINALPLACE FROM entries WHERE EVENT = 45 AND val(FINALTIME) > 0 ORDER BY val(FINALTIME), "
                  "FINALPLACE)")),
            QStringList{kind.meetType == 1 ? S("6 1,1,2,2,3,4") : S("4 1,2,3,4")})
            << "every final swum is stored and placed";
        const QString fileOf1 = home() + QStringLiteral("/MERGEkind-1-%1.CVF").arg(&kind - kinds);
        exportFromResultsScreen(40, fileOf1, S("Saved 8 Swimmers and 8 relays."), 45);
        const QStringList on1 = standing();
        use("data2");
        mergeFromMenu(fileOf1, S("Merged 20 Swimmers and 8 Relays."));
        EXPECT_EQ(lines(standing()), lines(on1));
        const QStringList scores2 = scoreEvents(40, 45);
        verifyPrompts();
        const QStringList scored2 = standing();
        use("data1");
        EXPECT_EQ(scoreEvents(40, 45), scores2);
        verifyPrompts();
        EXPECT_EQ(lines(standing()), lines(scored2)) << "after the same scoring run";

        // Each computer's next file changes nothing on the other.
        const QString again1 = home() + QStringLiteral("/MERGEkind-1again-%1.CVF").arg(&kind - kinds);
        exportFromResultsScreen(40, again1, S("Saved 8 Swimmers and 8 relays."), 45);
        use("data2");
        const QString again2 = home() + QStringLiteral("/MERGEkind-2again-%1.CVF").arg(&kind - kinds);
        exportFromResultsScreen(40, again2, S("Saved 8 Swimmers and 8 relays."), 45);
        mergeFromMenu(again1, S("Merged 20 Swimmers and 8 Relays."));
        EXPECT_EQ(lines(standing()), lines(scored2));
        use("data1");
        mergeFromMenu(again2, S("Merged 20 Swimmers and 8 Relays."));
        EXPECT_EQ(lines(standing()), lines(scored2));
    }
}

// A prelims/finals event: computer 2 swims the prelims (their save seeds its final), computer 1
// merges them, seeds its own final, moves a finalist to another lane and swims the final; computer 2,
// not yet holding that final, sends its next merge file. The prelims arrive with the line-up computer 2
// seeded (computer 1 holds none of its own yet), and the final keeps the heats, lanes, times and places it was swum with, complete; in a meet entered
// by time and in one entered by heat and lane.
// Computer 2, restored from computer 1's meet after events 1-5 were swum, corrects event 1 (Bea's
// 32.00 becomes 29.50, Ann is disqualified), makes event 2 a tie for first, swaps two relays of
// relay event 9 and swims prelims/finals event 8, then writes its file of events 1-9; computer 1
// reads it. Before any scoring run, each row of the events read holds the points of its new place
// (a DQ none, a tie shared, relay points doubled, a final's points and none for the prelims), and
// Meet Results' "Points Earned" prints them; a scoring run then changes nothing. Events the file does
// not write keep their points.
TEST_F(MergedScoresTest, MergedSwimsCarryThePointsOfTheirNewPlacesBeforeAnyScoringRun)
{
    addEvent({.number = 8, .format = S("4")});
    addEvent({.number = 9, .ir = S("R"), .distance = 200});
    QList<int> eights, relays;
    for (int k = 0; k < 6; ++k)
        eights << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Eight%1").arg(k), S("12"), S("F"),
                             1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 4; ++k)
        relays << addAthlete(QString(QLatin1Char('A' + k / 2)), k % 2 ? S("Riverside") : S("Lakeside"), S("0"),
                             S("F"), 1 + k % 2);
    for (const int r : std::as_const(relays))
        exec(S("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {r});
    for (int k = 0; k < 6; ++k)
        seeded(eights.at(k), 8, 1 + k / 4, 3 + k % 4, true, {{S("seedtime"), QString::number(70 + k) + S(".00")}});
    for (int k = 0; k < 4; ++k)
        seeded(relays.at(k), 9, 1, 3 + k, false, {{S("seedtime"), QString::number(140 + k) + S(".00")}, {S("RI"), S("R")}});
    const QByteArray start = meetFileOf("data1");
    const QString points = S("SELECT e.EVENT || ' ' || trim(a.LAST) || CASE a.IR WHEN 'R' THEN ' ' || trim(a.FIRST) "
                             "ELSE '' END || ' ' || trim(ifnull(e.FINALPOINTS, '')) FROM entries e JOIN athletes a ON "
                             "a.ID = e.ATHLETEID WHERE e.EVENT IN (1, 2, 3, 8, 9) ORDER BY e.EVENT, a.LAST, a.FIRST");
    // The hand count: 7, 5, 4, 3 a swim, 14, 10, 8, 6 a relay.
    const QStringList handCount{
        S("1 Able 0"),          S("1 Best 7"),          S("1 Cole 5"),      S("1 Dunn 4"),
        S("2 Earl 6.000"),      S("2 Ford 4"),          S("2 Gray 6.000"),  S("2 Hunt 3"),
        S("3 Able 7"),          S("3 Best 4"),          S("3 Cole 5"),      S("3 Dunn 3"),
        S("8 Eight0 5"),        S("8 Eight1 7"),        S("8 Eight2 4"),    S("8 Eight3 3"),
        S("8 Eight4 0"),        S("8 Eight5 0"),        S("9 Lakeside A 10"), S("9 Lakeside B 8"),
        S("9 Riverside A 14"),  S("9 Riverside B 6")};
    struct Case {
        const char* what;
        const char* reader;
        int novice;
    };
    const Case cases[] = {
        {"merge, novice", "merge", 1},
        {"merge, experienced", "merge", 0},
        {"SD3 import, novice", "SD3 import", 1},
        {"SD3 import, experienced", "SD3 import", 0},
    };
    QString file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putMeetFile("data1", start);
        use("data1");
        swimEvents1To5();
        // Computer 1 swims event 6 and relay event 9: Lakeside A, Riverside A, Lakeside B, Riverside B.
        runScreen([&](ENTERINGRESULTS*) {
            show(6);
            typeLanes({S("3000"), S("3100"), S("3200"), S("3300")});
            show(9);
            typeLanes({S("13000"), S("13100"), S("13200"), S("13300")});
            click(S("CMDEXIT"));
        });
        ASSERT_EQ(column(points).filter(QRegularExpression(S("^1 "))),
                  QStringList({S("1 Able 7"), S("1 Best 4"), S("1 Cole 5"), S("1 Dunn 3")}));
        startBothFrom(meetFileOf("data1"));

        use("data2");
        runScreen([&](ENTERINGRESULTS*) {
            show(1);
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 5), TimeCol, S("2950")));
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 3), TimeCol, S("DQ")));
            show(2);
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 4), TimeCol, S("3000")));
            show(9);
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 3), TimeCol, S("13150")));
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 4), TimeCol, S("12950")));
            show(8, "P");
            typeLanes({S("3000"), S("3100"), S("3200"), S("3300")});
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(2, 3), TimeCol, S("3400")));
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(2, 4), TimeCol, S("3500")));
            show(8, "F");
            // Seeded from the prelims: Eight0 in lane 4, Eight1 5, Eight2 3, Eight3 6, Eight4 2, Eight5 7.
            for (const auto& [lane, time] : {std::pair{4, "2990"}, {5, "2950"}, {3, "3010"}, {6, "3020"},
                                             {2, "3030"}, {7, "3040"}})
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, lane), TimeCol, S(time))) << lane;
            show(1);
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        file = home() + QStringLiteral("/MERGEev1-9-%1.CVF").arg(c.novice + (c.reader[0] == 'S' ? 2 : 0));
        runScreen([&](ENTERINGRESULTS*) {
            show(1);
            onModal(S("FrmGetExportData"), [&](QWidget*) {
                type(S("TxtStart"), S("1"));
                type(S("TxtEnd"), S("9"));
                answerSaveFile(file);
                expectMsg(QString(), QString(), vb::OK);
                click(S("CmdOK"));
            });
            click(S("CmdExportMerge"));
            click(S("CMDEXIT"));
        });
        script().reset();
        ASSERT_TRUE(QFile::exists(file));
        const QStringList onComputer2 = column(points);

        use("data1");
        meetState().NoviceUser = qint16(c.novice);
        // Event 3 is not in computer 2's changes, but in its file: its points stand as they were.
        if (c.reader[0] == 'm') {
            if (c.novice)
                expectMsg(QString(), S(mergemsg::Novice), vb::OK);
            answerOpenFile(file);
            expectMsg(S("Import?"), S(mergemsg::ImportQuestion), vb::Yes);
            expectMsg(S("Merge Complete"), S("Merged 30 Swimmers and 4 Relays."), vb::OK);
            WindowRegistry::Command merge = WindowRegistry::command(S("mnumerge"));
            ASSERT_TRUE(merge);
            merge();
            verifyPrompts();
        } else {
            script().reset();
            importSd3Quietly(file);
        }
        EXPECT_EQ(column(points), handCount);
        EXPECT_EQ(column(points), onComputer2) << "as computer 2 saved them";
        // Meet Results, "Points Earned", Print All Times.
        {
            ReportPreviewHandler kept = installReportPreview([](const QString&, qint16, qint16) {});
            MeetResultsOptions o;
            o.optinclude = 1;
            o.ChkPoints = true;
            o.txtstartnum = S("1");
            o.txtendnum = S("2");
            o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
            MeetResultsState state;
            meetResultsOpeningValues(state);
            printMeetResults(o, state, {});
            installReportPreview(kept);
            QStringList printed;
            Recordset rs = meetState().ReportDatabase->openRecordset(
                S("SELECT trim(EVNUM) || ' ' || trim(NAMEE) || ' ' || trim(ifnull(POINTS, '')) FROM hstable WHERE "
                  "trim(ifnull(NAMEE, '')) <> '' ORDER BY 1"));
            for (; !rs.eof(); rs.moveNext())
                printed << rs.field(0).toString().trimmed();
            // The DQ earns nothing, the tie shares first and second.
            EXPECT_EQ(printed, QStringList({S("1 Bea Best 7"), S("1 Cat Cole 5"), S("1 Dee Dunn 4"),
                                            S("2 Ed Earl 6.000"), S("2 Finn Ford 4"), S("2 Gus Gray 6.000"),
                                            S("2 Hal Hunt 3")}));
        }
        // The team scores of the hand count (Lakeside 7 + 10 + 4 x 11 + 9 + 18, Riverside 9 + 9 + 4 x 8 +
        // 10 + 20), and the run changes no stored point.
        EXPECT_EQ(scoreEvents(1, 9), QStringList({S("LAKE 88.000"), S("RIVR 80.000")}));
        verifyPrompts();
        EXPECT_EQ(column(points), handCount) << "the scoring run changes nothing";
        meetState().NoviceUser = 0;
    }
}

// Other programs write a swim not finished as "DNF" in its time field. Read through the SD3 import
// and through the merge, it is stored as the scratch code, as a timer's "DNF" is: in a timed final, a
// prelims round and a relay's finals, each event is complete and scores, Meet Results lists the
// swimmer with the codes, and our SD3 export writes the code; a blank time field still stores a blank.
TEST_F(MergedScoresTest, ADnfInAnotherProgramsFileIsStoredAsAScratchAndItsEventScores)
{
    addEvent({.number = 7});
    addEvent({.number = 8, .format = S("4")});
    addEvent({.number = 9, .ir = S("R"), .distance = 200});
    addEvent({.number = 10});
    const auto swim = [](const char* name, const char* event, const char* prelim, const char* finals,
                         const char* prelimHL, const char* finalHL, const char* places) {
        sdifin::Swim w;
        w.name = name;
        w.age = "12";
        w.event = event;
        w.ages = "UNOV";
        w.seed = " 1:10.00";
        w.prelim = prelim;
        w.finals = finals;
        w.prelimHeatLane = prelimHL;
        w.finalHeatLane = finalHL;
        w.places = places;
        return sdifin::d0(w);
    };
    const auto relay = [](const char* letter, const char* finals, const char* place) {
        return sdifRecord("E0", {{3, "1"}, {12, letter}, {13, "ILHAWK"}, {21, "F"}, {22, " 200"}, {26, "6"},
                                 {27, "   9"}, {31, "UNOV"}, {46, " 2:20.00"}, {54, "Y"}, {73, finals}, {81, "Y"},
                                 {86, " 1 4"}, {93, place}});
    };
    QByteArray bytes = sdifLines({sdifin::a0(), sdifin::b1(), sdifin::c1("IL", "HAWK", "Harbor Hawks")});
    for (const QByteArray& l :
         {swim("Hawk, Amy", "   7", "", " 1:05.00", "", " 1 4", "000001"),
          swim("Hawk, Bev", "   7", "", "     DNF", "", " 1 5", "000000"),
          swim("Hawk, Amy", "   8", " 1:01.00", " 1:00.00", " 1 4", " 1 4", "001001"),
          swim("Hawk, Bev", "   8", "     DNF", "", " 1 5", "", "000000"),
          swim("Hawk, Cal", "   8", " 1:02.00", " 1:00.50", " 1 3", " 1 5", "002002"),
          swim("Hawk, Amy", "  10", "", " 1:10.00", "", " 1 4", "000001"),
          swim("Hawk, Dot", "  10", "", "        ", "", " 1 5", "000000"), relay("A", " 2:10.00", "001"),
          relay("B", "     DNF", "000"), sdifin::z0()})
        bytes += l + "\r\n";
    const QByteArray start = meetFileOf("data1");
    const QString stored =
        S("SELECT e.EVENT || ' ' || trim(a.FIRST) || ' ' || trim(ifnull(e.PRELIMTIME, '')) || '|' || "
          "trim(ifnull(e.FINALTIME, '')) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON "
          "t.TEAMID = a.CLUB WHERE t.INITIALS = 'HAWK' ORDER BY e.EVENT, a.FIRST");
    for (const char* reader : {"SD3 import", "merge"}) {
        SCOPED_TRACE(reader);
        putMeetFile("data1", start);
        use("data1");
        const QString file = home() + (reader[0] == 'm' ? S("/HAWKS.CVF") : S("/HAWKS.SD3"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        if (reader[0] == 'm') {
            ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
            script().reset();
            lenient.answerTitled(S(mergemsg::ImportTitle), vb::Yes);
            lenient.install();
            MERGE(file);
            lenient.uninstall();
        } else {
            script().reset();
            importSd3Quietly(file);
        }
        EXPECT_EQ(column(stored), QStringList({S("7 Amy |65.00"), S("7 Bev |9999.77"), S("8 Amy 61.00|60.00"),
                                               S("8 Bev 9999.77|"), S("8 Cal 62.00|60.50"), S("9 A |130.00"),
                                               S("9 B |9999.77"), S("10 Amy |70.00"), S("10 Dot |")}));
        EXPECT_EQ(column(S("SELECT EVENTNUM || ' ' || CompleteRes FROM events WHERE EVENTNUM >= 7 ORDER BY "
                           "EVENTNUM")),
                  QStringList({S("7 Y"), S("8 Y"), S("9 Y"), S("10 N")}));
        // Harbor: 7 in event 7, 7 + 5 in the final of event 8, 14 for relay A.
        for (const int novice : {1, 0}) {
            SCOPED_TRACE(novice ? "novice" : "experienced");
            meetState().NoviceUser = qint16(novice);
            EXPECT_TRUE(scoreEvents(7, 9).contains(S("HAWK 33.000")));
            verifyPrompts();
        }
        meetState().NoviceUser = 0;

        // Meet Results with the codes: the swimmer not finished is listed with "SCR".
        {
            ReportPreviewHandler kept = installReportPreview([](const QString&, qint16, qint16) {});
            MeetResultsOptions o;
            o.optinclude = 1;
            o.chkDQ = o.chkSCR = true;
            o.txtstartnum = S("7");
            o.txtendnum = S("9");
            o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
            MeetResultsState state;
            meetResultsOpeningValues(state);
            printMeetResults(o, state, {});
            installReportPreview(kept);
            QStringList listed;
            Recordset rs = meetState().ReportDatabase->openRecordset(
                S("SELECT trim(EVNUM) || ' ' || trim(NAMEE) || ' ' || trim(TIME) FROM hstable WHERE "
                  "trim(ifnull(TIME, '')) = 'SCR' ORDER BY 1"));
            for (; !rs.eof(); rs.moveNext())
                listed << rs.field(0).toString().simplified();
            EXPECT_EQ(listed.size(), 3) << listed.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(listed.filter(S("Bev")).size(), 2) << listed.join(QLatin1Char('|')).toStdString();
        }

        // Our SD3 export of the meet writes the code for those swims.
        SdifExportSettings s;
        loadSdifScreen(s, false);
        s.fileTypeIndex = 1;
        s.fileType = S(sdiflists::FileTypes[1]);
        s.txtStart = S("7");
        s.txtEnd = S("9");
        const QString out = home() + S("/out.sd3");
        QFile::remove(out);
        {
            ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
            script().reset();
            said.install();
            said.answerTitled(S("NOT MEET RESULTS"), vb::Yes);
            said.answerSaveFile(out);
            EXPECT_TRUE(ExportNow(s, s.txtStart, s.txtEnd, 1, false).written);
            said.uninstall();
        }
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList codes;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QString l = QString::fromLatin1(line);
            if (l.startsWith(S("D0")) && l.mid(11, 9).contains(S("Bev")))
                codes << QStringLiteral("D0 %1 %2|%3").arg(l.mid(72, 4).trimmed(), l.mid(97, 8).trimmed(),
                                                           l.mid(115, 8).trimmed());
            if (l.startsWith(S("E0")) && l.mid(11, 1) == QLatin1String("B"))
                codes << QStringLiteral("E0 %1 %2").arg(l.mid(26, 4).trimmed(), l.mid(72, 8).trimmed());
        }
        EXPECT_EQ(codes, QStringList({S("D0 7 |SCR"), S("D0 8 SCR|"), S("E0 9 SCR")}));
    }
}

TEST_F(MergedScoresTest, TheOtherComputersPrelimsLeaveTheFinalSwumHereAsItWasSwum)
{
    addEvent({.number = 8, .format = S("4")});
    QList<int> girls;
    for (int k = 0; k < 6; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Eight%1").arg(k), S("12"), S("F"),
                            1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 6; ++k)
        seeded(girls.at(k), 8, 1 + k / 4, 3 + k % 4, true, {{S("seedtime"), QString::number(70 + k) + S(".00")}});
    const QString prelimsOf = S("SELECT EID || ' ' || trim(PRELIMTIME) || ' ' || PRELIMPLACE || ' ' || PRELIMHEAT "
                                "|| '/' || PRELIMLANE FROM entries WHERE EVENT = 8 ORDER BY EID");
    const QString finalOf = S("SELECT EID || ' ' || ifnull(FINALHEAT, 0) || '/' || ifnull(FINALLANE, 0) || ' ' || "
                              "trim(ifnull(FINALTIME, '')) || ' ' || ifnull(FINALPLACE, 0) FROM entries WHERE "
                              "EVENT = 8 ORDER BY EID");
    const QByteArray start = meetFileOf("data1");
    for (const bool heatLane : {false, true}) {
        SCOPED_TRACE(heatLane ? "by heat and lane" : "by time");
        startBothComputers(start, heatLane, [&] {
            if (heatLane) // the entries screen keeps the entered heat and lane in the finals fields
                exec(S("UPDATE entries SET FINALHEAT = PRELIMHEAT, FINALLANE = PRELIMLANE WHERE EVENT = 8"));
        });

        use("data2");
        const QString prelims =
            swimAndExport(8, {{1, {S("3000"), S("3100"), S("3200"), S("3300")}}, {2, {S("2900"), S("3050")}}}, 6,
                          true);
        const QStringList prelimsOn2 = column(prelimsOf);
        const QStringList seededOn2 = column(finalOf);

        use("data1");
        mergeFromMenu(prelims, S("Merged 6 Swimmers and 0 Relays."));
        EXPECT_EQ(column(prelimsOf), prelimsOn2);
        EXPECT_EQ(column(finalOf), seededOn2) << "the final computer 2 seeded, not yet swum";
        // Computer 1 seeds its final (the prelims saved on the way), moves the winner to lane 8 and
        // swims it.
        runScreen([&](ENTERINGRESULTS*) {
            show(8, "P");
            show(8, "F");
            const int winnerLane = at(1, 4, NameCol).isEmpty() ? 0 : 4;
            ASSERT_EQ(winnerLane, 4);
            drag(1, 4, NameCol, 1, 8);
            for (const auto& [lane, time] : {std::pair{8, "2850"}, {5, "2990"}, {3, "3010"}, {6, "3020"},
                                             {2, "3030"}, {7, "3040"}})
                EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, lane), TimeCol, S(time))) << lane;
            show(1, "F");
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QStringList swum = column(finalOf);
        ASSERT_EQ(completeRes(8), S("Y"));

        use("data2");
        const QString next = swimAndExport(8, {}, 6, true);
        use("data1");
        mergeFromMenu(next, S("Merged 6 Swimmers and 0 Relays."));
        EXPECT_EQ(column(finalOf), swum);
        EXPECT_EQ(column(prelimsOf), prelimsOn2);
        EXPECT_EQ(completeRes(8), S("Y"));
        runScreen([&](ENTERINGRESULTS*) {
            // The screen opens on the prelims merged last; leaving them, the director keeps the final.
            expectMsg(QString(), finalseedmsg::seedAgainQuestion(8), vb::No);
            show(8, "F");
            EXPECT_EQ(at(1, 8, TimeCol), S(":28.50"));
            EXPECT_EQ(at(1, 7, TimeCol), S(":30.40"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        EXPECT_EQ(column(finalOf), swum);
        // The scoring run scores the final swum here: its first four, Lakeside first and second.
        for (const int novice : {1, 0}) {
            SCOPED_TRACE(novice ? "novice" : "experienced");
            meetState().NoviceUser = qint16(novice);
            EXPECT_EQ(scoreEvents(8, 8), QStringList({S("LAKE 12.000"), S("RIVR 7.000")}));
            verifyPrompts();
        }
        meetState().NoviceUser = 0;
    }
}

// A swum final, then a prelims correction takes a scoring finalist out of it and the ninth in: seeded
// again on the director's Yes, the finalist out keeps no final time, place, score place or points,
// the newcomer stands in the final without a time, and the event is not complete and holds no points;
// once the newcomer's time is swum the scoring run counts the final as swum.
TEST_F(MergedScoresTest, AFinalSeededAgainAfterAPrelimsCorrectionKeepsNoResultOfTheSwimmerOut)
{
    addEvent({.number = 8, .format = S("4")});
    QList<int> girls;
    for (int k = 0; k < 9; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Nine%1").arg(k), S("12"), S("F"),
                            1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    // Heats of four in lanes 3-6, the ninth alone in heat 3.
    for (int k = 0; k < 9; ++k)
        seeded(girls.at(k), 8, 1 + k / 4, 3 + k % 4, true);
    const auto eidOf = [&](int k) {
        return value(S("SELECT EID FROM entries WHERE EVENT = 8 AND ATHLETEID = ?"), {girls.at(k)}).toInt();
    };
    const auto finalOf = [&](int k) {
        return value(S("SELECT ifnull(FINALHEAT, 0) || '/' || ifnull(FINALLANE, 0) || ' ' || "
                       "trim(ifnull(FINALTIME, "
                       "'')) || ' ' || ifnull(FINALPLACE, 0) || ' ' || ifnull(scoreplace, 0) || ' ' || "
                       "ifnull(FINALPOINTS, 0) FROM entries WHERE EID = ?"),
                     {eidOf(k)})
            .toString();
    };
    // Computer 1 swims the prelims and the final seeded from them.
    swimEventEightPrelimsAndFinal();
    verifyPrompts();
    ASSERT_EQ(completeRes(8), S("Y"));
    ASSERT_EQ(finalOf(3), S("1/6 29.30 4 4 3"));
    // The fourth's prelim time corrected to 31.00, below the ninth; the final seeded again.
    runScreen([&](ENTERINGRESULTS*) {
        show(8, "P");
        EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 6), TimeCol, S("3100")));
        expectMsg(QString(), finalseedmsg::seedAgainQuestion(8), vb::Yes);
        show(8, "F");
        verifyPrompts();
        EXPECT_EQ(finalOf(3), S("0/0  0 0 0")) << "out of the final: no final result, no points";
        EXPECT_EQ(finalOf(8).left(3), S("1/8")) << "the ninth in the final";
        EXPECT_EQ(finalOf(8).mid(4, 1), S(" ")) << "without a time";
        EXPECT_EQ(completeRes(8), S("N"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    EXPECT_EQ(column(S("SELECT DISTINCT ifnull(FINALPOINTS, 0) FROM entries WHERE EVENT = 8")),
              QStringList({S("0")}))
        << "an incomplete final holds no points";

    // The ninth's final time swum: the run scores the final's first four (7, 5, 4, 3 points).
    runScreen([&](ENTERINGRESULTS*) {
        show(8, "F");
        EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 8), TimeCol, S("2935")));
        show(1, "F");
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    EXPECT_EQ(completeRes(8), S("Y"));
    EXPECT_EQ(finalOf(3), S("0/0  0 0 0"));
    EXPECT_EQ(scoreEvents(8, 8), QStringList({S("LAKE 14.000"), S("RIVR 5.000")}));
    verifyPrompts();
}

// The same event on two computers: computer 2 holds the final as computer 1 swam it; computer 1 then
// corrects the prelims and seeds the final again. Its file, merged or read by the SD3 import on
// computer 2, leaves there what it left on computer 1: the swimmer out of the final holds no final
// result, the event is not complete and scores nothing; once the new finalist's time is typed on
// computer 1 and read again, both computers hold the same rows and score the event alike.
TEST_F(MergedScoresTest, AFinalSeededAgainOnOneComputerLeavesTheSameRowsOnTheOther)
{
    addEvent({.number = 8, .format = S("4")});
    QList<int> girls;
    for (int k = 0; k < 9; ++k)
        girls << addAthlete(QStringLiteral("Girl%1").arg(k), QStringLiteral("Nine%1").arg(k), S("12"), S("F"),
                            1 + k % 2);
    exec(S("UPDATE athletes SET IR = 'I'"));
    for (int k = 0; k < 9; ++k)
        seeded(girls.at(k), 8, 1 + k / 4, 3 + k % 4, true);
    // Every field of event 8 the save, the seeding and the reading write.
    const QString rows = S(
        "SELECT trim(a.LAST) || ': ' || ifnull(e.FINALHEAT, 0) || '/' || ifnull(e.FINALLANE, 0) || ' ' || "
        "trim(ifnull(e.FINALTIME, '')) || ' ' || ifnull(e.FINALPLACE, 0) || ' ' || "
        "ifnull(e.scoreplace, 0) || ' ' || val(ifnull(e.FINALPOINTS, 0)) || ' | ' || "
        "trim(ifnull(e.PRELIMTIME, '')) || ' ' || "
        "ifnull(e.PRELIMPLACE, 0) || ' ' || ifnull(e.FINALSCR, '') FROM entries e JOIN athletes a ON a.ID = "
        "e.ATHLETEID WHERE e.EVENT = 8 ORDER BY a.LAST");
    const auto standing = [&] {
        QStringList out = column(rows);
        out << S("complete: ") + completeRes(8);
        return out;
    };
    // Computer 1 swims the prelims and the final seeded from them.
    swimEventEightPrelimsAndFinal();
    verifyPrompts();
    ASSERT_EQ(completeRes(8), S("Y"));
    const QByteArray meet1 = meetFileOf("data1");
    const QString fourth = S("Nine3: ");
    for (const char* reader : {"merge", "SD3 import"}) {
        SCOPED_TRACE(reader);
        ASSERT_NO_FATAL_FAILURE(startBothFrom(meet1));
        use("data2");
        ASSERT_TRUE(column(rows).filter(fourth).value(0).startsWith(S("Nine3: 1/6 29.30 4 4 3")))
            << "computer 2 holds the final as swum";
        // Computer 1: the fourth's prelim time corrected to 31.00, below the ninth; Yes seeds the final
        // again.
        use("data1");
        runScreen([&](ENTERINGRESULTS*) {
            show(8, "P");
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 6), TimeCol, S("3100")));
            expectMsg(QString(), finalseedmsg::seedAgainQuestion(8), vb::Yes);
            show(8, "F");
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QString file = home() + QStringLiteral("/MERGEev8-reseeded-%1.CVF").arg(S(reader).left(3));
        exportFromResultsScreen(8, file, S("Saved 9 Swimmers and 0 relays."));
        const QStringList on1 = standing();
        ASSERT_TRUE(on1.filter(fourth).value(0).startsWith(S("Nine3: 0/0  0 0 0 |"))) << lines(on1);
        ASSERT_EQ(on1.last(), S("complete: N"));

        use("data2");
        readOtherComputersFile(reader, file, 0, 9);
        EXPECT_EQ(lines(standing()), lines(on1)) << "the same rows, marks and points on both computers";

        // The ninth's final time typed on computer 1 and read again on computer 2.
        use("data1");
        runScreen([&](ENTERINGRESULTS*) {
            show(8, "F");
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, 8), TimeCol, S("2935")));
            show(1, "F");
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        const QString swum = home() + QStringLiteral("/MERGEev8-swum-%1.CVF").arg(S(reader).left(3));
        exportFromResultsScreen(8, swum, S("Saved 9 Swimmers and 0 relays."));
        const QStringList swum1 = standing();
        EXPECT_EQ(swum1.last(), S("complete: Y"));
        EXPECT_EQ(scoreEvents(8, 8), QStringList({S("LAKE 14.000"), S("RIVR 5.000")}));
        verifyPrompts();
        const QStringList scored1 = standing();
        use("data2");
        readOtherComputersFile(reader, swum, 0, 9);
        EXPECT_EQ(lines(standing()), lines(swum1));
        EXPECT_EQ(scoreEvents(8, 8), QStringList({S("LAKE 14.000"), S("RIVR 5.000")}));
        verifyPrompts();
        EXPECT_EQ(lines(standing()), lines(scored1)) << "after the same scoring run";
    }
}

} // namespace
