#include "test_lanemoves.h"

#include "app/ui/areawindows.h"
#include "common/printreport.h"
#include "entries/athletes.h"
#include "exchange/merge.h"
#include "exchange/sdifexport.h"
#include "platform/db/database.h"
#include "reports/meetresults.h"
#include "results/resultsround.h"
#include "seeding/seeding.h"
#include "sheets/sheetoptions.h"
#include "store/meetstore.h"
#include "store/setupfile.h"
#include "support/entryscreens.h"
#include "support/meetexchange.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>

#include <functional>
#include <tuple>

// A meet whose file holds entry by heat and lane, run from the program's screens: the heats and
// lanes the director types for a prelims/finals event are its prelims', so the prelims are swum,
// seed the final, and the final is swum and scored; on two and three computers exchanging their
// files the same.

namespace
{
using namespace ResultsCols;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

std::string lines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

class HeatLaneMeetFlowTest : public InsertingScreenTest
{
protected:
    void SetUp() override
    {
        InsertingScreenTest::SetUp();
        registerAreaWindows();
        quiet();
        m_preview = installReportPreview([](const QString&, qint16, qint16) {});
        const int indiv[] = {7, 5, 4, 3};
        const int relay[] = {14, 10, 8, 6};
        for (int p = 1; p <= 4; ++p)
            exec(S("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
                 {p, QString::number(indiv[p - 1]), QString::number(relay[p - 1])});
        // Event 1, girls 100 free, prelims and finals with a final of four; event 2, girls 200 free
        // relay, prelims and finals; event 3, girls 50 free, a timed final.
        addEvent({.number = 1, .format = S("4"), .lanes = S("6/4")});
        addEvent({.number = 2,
                  .format = S("4"),
                  .stroke = S("FREESTYLE RELAY"),
                  .ir = S("R"),
                  .distance = 200,
                  .lanes = S("6/4")});
        addEvent({.number = 3, .distance = 50});
        exec(S("UPDATE events SET SX = 'F', LOW = '11', HIGH = '12'"));
        const char* girls[][3] = {{"Ann", "Able", "1"}, {"Cat", "Cole", "2"}, {"Bea", "Best", "1"},
                                  {"Dee", "Dunn", "2"}, {"Eve", "Egan", "1"}, {"Fay", "Ford", "2"}};
        for (const auto& g : girls)
            addAthlete(S(g[0]), S(g[1]), S("12"), S("F"), S(g[2]).toInt());
        // Two girls without an entry yet, for the late entries.
        addAthlete(S("Gia"), S("Gray"), S("12"), S("F"), 1);
        addAthlete(S("Ivy"), S("Ito"), S("12"), S("F"), 2);
        exec(S("UPDATE athletes SET IR = 'I', BIRTHDATE = '03/03/2012', DOB = '2012-03-03 00:00:00'"));
        exec(S("UPDATE meet SET TIMEHEAT = '2'"));
        meetState().HeatLaneEntry = -1;
    }

    void TearDown() override
    {
        installReportPreview(m_preview);
        InsertingScreenTest::TearDown();
    }

    // The setup this meet runs with on any computer: no web pages, timers, labels or warnings.
    void quiet()
    {
        quietScreenSetup();
        setup(SetupResultsEntryOptions) = S("00000000000000000000");
        savesetup(meetState().SetupValues);
        MeetState& m = meetState();
        m.LaneCount = 6;
        m.NetworkUserLevel = 1;
    }
    // The meet of one computer, opened.
    void use(const char* folder)
    {
        closeMeetHandles();
        openTestMeet(home(), S(folder));
        meetState().SetupValues[SetupUserType] = S("2");
        quiet();
        meetState().HeatLaneEntry = -1;
    }
    QString meetFile(const char* folder) const
    {
        return home() + QStringLiteral("/%1/%1.mdb").arg(S(folder));
    }
    // Another computer's meet: a copy of this computer's file as it stands (a backup restored).
    void copyMeetTo(const char* from, const char* to)
    {
        closeMeetHandles();
        if (!QFileInfo::exists(meetFile(to)))
            copyTestMeet(home(), S(to));
        QFile::remove(meetFile(to));
        ASSERT_TRUE(QFile::copy(meetFile(from), meetFile(to)));
    }

    // Runs `steps` answering every message with its default button, those titled as in `answers`
    // with theirs; returns the messages shown, "title: text".
    QStringList quietly(const std::function<void(ScriptedPrompts&)>& steps,
                        const QList<QPair<QString, int>>& answers = {})
    {
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        script().reset();
        for (const auto& a : answers)
            lenient.answerTitled(a.first, a.second);
        lenient.install();
        steps(lenient);
        lenient.uninstall();
        return messagesShown(lenient);
    }

    // On the athlete screen: each athlete (by last name) gets these seed cells typed, event by event.
    using Typed = std::tuple<const char*, int, const char*>;
    QStringList typeOnAthleteScreen(const QList<Typed>& typed, QStringList* shownAgain = nullptr)
    {
        return quietly([&](ScriptedPrompts& p) {
            p.onModal(S("FrmEntries"), [&](QWidget*) {
                for (const auto& [last, event, text] : typed) {
                    choose(S("comboname"), pickListLineOf(find<QComboBox>(S("comboname")), S(last)));
                    EXPECT_TRUE(editCell(S("TDBGrid1"), gridRow(event), 9, S(text))) << last;
                }
                if (shownAgain) {
                    // Each athlete loaded again shows what was typed.
                    for (const auto& [last, event, text] : typed) {
                        choose(S("comboname"), pickListLineOf(find<QComboBox>(S("comboname")), S(last)));
                        *shownAgain << S(last) + QLatin1Char(' ') +
                                           grid(S("TDBGrid1"))->text(gridRow(event), 9);
                    }
                }
                click(S("cmdexit"));
            });
            EXPECT_TRUE(WindowRegistry::open(S("mnuentries"), S("&Athlete  Entries")));
        });
    }
    int gridRow(int event)
    {
        Grid* g = grid(S("TDBGrid1"));
        for (int r = 0; g && r < g->rowCount(); ++r)
            if (g->text(r, 0).toInt() == event)
                return r;
        ADD_FAILURE() << "no row of event " << event;
        return 0;
    }
    // On the relay screen: a relay of each team in the event, added as the screen proposes, its HT
    // and LN typed.
    QStringList typeOnRelayScreen(int event, const QList<std::tuple<const char*, int, int>>& relays)
    {
        return quietly([&](ScriptedPrompts& p) {
            p.onModal(S("EnterRelays"), [&](QWidget*) {
                for (const auto& [team, heat, lane] : relays) {
                    clickCell(S("EventsGrid"), rowWith(S("EventsGrid"), QString::number(event)), 0);
                    clickCell(S("TeamsGrid"), rowWith(S("TeamsGrid"), S(team)), 0);
                    p.onModal(S("frmGetLetter"), [this](QWidget*) { click(S("cmdOK")); });
                    click(S("cmdAddEntry"));
                    const int row = rowWith(S("EntriesGrid"), S(team));
                    EXPECT_TRUE(editCell(S("EntriesGrid"), row, 5, QString::number(heat)));
                    EXPECT_TRUE(editCell(S("EntriesGrid"), row, 6, QString::number(lane)));
                }
                click(S("cmdExit"));
            });
            EXPECT_TRUE(WindowRegistry::open(S("mnurelayentries"), S("Rela&y Entries")));
        });
    }
    int rowWith(const QString& gridName, const QString& text)
    {
        Grid* g = grid(gridName);
        for (int r = 0; g && r < g->rowCount(); ++r)
            if (g->text(r, 0).trimmed() == text)
                return r;
        ADD_FAILURE() << "no " << text.toStdString() << " in " << gridName.toStdString();
        return 0;
    }
    // The seeding run of events first-last, collapsing nothing.
    QStringList seed(int first, int last)
    {
        return quietly([&](ScriptedPrompts&) {
            SeedRun run;
            run.Text1 = QString::number(first);
            run.Text2 = QString::number(last);
            SEEDNOW(run);
        });
    }
    // On the results screen: the round of the event, its times typed by lane into heat 1 (an empty
    // text leaves the lane), then the next event and the screen left.
    void swim(int event, const char* round, const QStringList& lanes)
    {
        runScreen([&](ENTERINGRESULTS*) {
            show(event, round);
            for (int k = 0; k < lanes.size(); ++k)
                if (!lanes.at(k).isEmpty()) {
                    EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(1, k + 1), TimeCol, lanes.at(k)))
                        << "lane " << k + 1;
                }
            click(S("cmdnext"));
            click(S("CMDEXIT"));
        });
        verifyPrompts();
    }
    void show(int event, const char* mark)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(find<QWidget>(S("comboevents")), &focus);
        choose(S("comboevents"), screen->state().EventLines.at(lineOf(screen->state(), event, S(mark))));
        ASSERT_EQ(screen->state().EventNumber, event);
    }
    // The lanes of heat 1 the results screen shows for the event's round: "lane name".
    QStringList shownLanes(int event, const char* round)
    {
        QStringList out;
        runScreen([&](ENTERINGRESULTS*) {
            show(event, round);
            for (int lane = 1; lane <= 6; ++lane)
                if (rowOf(1, lane) >= 0)
                    out << QString::number(lane) + QLatin1Char(' ') + at(1, lane, NameCol);
            click(S("CMDEXIT"));
        });
        verifyPrompts();
        return out;
    }
    // The heat sheet of the event as printed: "name heat/lane".
    QStringList heatSheet(int event)
    {
        HeatSheetOptions sheet;
        sheet.opt = sheetdoc::HeatSheets;
        sheet.optnumbers = 1;
        sheet.txtstartnum = sheet.txtendnum = QString::number(event);
        sheet.optcolumn = 1;
        sheet.optteam = 1;
        HeatSheetBuilder builder;
        quietly([&](ScriptedPrompts&) {
            Sequence(sheet, builder);
            EXPECT_FALSE(builder.StopBuild);
            PRINTNOW(sheet, builder);
        });
        QStringList out;
        Recordset rs =
            meetState().ReportDatabase->openRecordset(S("SELECT trim(NAMEE), trim(HEAT), trim(LANE) FROM "
                                                        "hstable WHERE trim(ifnull(NAMEE, '')) <> '' ORDER "
                                                        "BY trim(NAMEE)"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char('/') +
                       rs.field(2).toString();
        return out;
    }
    // The team scores of a Combined team run of events 1-3 from the scoring screen: "team points".
    QStringList teamScores()
    {
        onModal(S("frmscoring"), [&](QWidget*) {
            type(S("txtstartnum"), S("1"));
            type(S("txtendnum"), S("3"));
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
        verifyPrompts();
        QStringList out;
        Recordset rs =
            meetState().ReportDatabase->openRecordset(S("SELECT trim(NAMEE), POINTS FROM hstable WHERE "
                                                        "\"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE)"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString();
        return out;
    }
    // Each swim and relay of events 1-3: "event name prelims heat/lane final heat/lane".
    QStringList heatsAndLanes()
    {
        return column(S(
            "SELECT e.EVENT || ' ' || trim(a.FIRST) || ' ' || trim(a.LAST) || ' ' || e.PRELIMHEAT || '/' || "
            "e.PRELIMLANE || ' ' || e.FINALHEAT || '/' || e.FINALLANE FROM entries e JOIN athletes a ON a.ID "
            "= "
            "e.ATHLETEID ORDER BY e.EVENT, a.LAST, a.FIRST"));
    }
    // Each swim and relay with its results: "event name seed prelims heat/lane final heat/lane
    // prelims time/place finals time/place". A timed final's swimmer scratched on the pad holds the
    // code in the prelims time where the pad scratched her, and in both times where the merge brought
    // the scratch ("Export for Merge" writes it into the finals time): shown in both.
    QStringList results()
    {
        return column(
            S("SELECT e.EVENT || ' ' || trim(a.FIRST) || ' ' || trim(a.LAST) || ' ' || e.SEEDTIME || ' ' || "
              "e.PRELIMHEAT || '/' || e.PRELIMLANE || ' ' || e.FINALHEAT || '/' || e.FINALLANE || ' ' || "
              "trim(coalesce(e.PRELIMTIME, '')) || '/' || coalesce(e.PRELIMPLACE, 0) || ' ' || CASE WHEN "
              "e.scr = -1 AND e.EVENT = 3 AND trim(coalesce(e.FINALTIME, '')) = '' THEN trim(e.PRELIMTIME) "
              "ELSE "
              "trim(coalesce(e.FINALTIME, '')) END || '/' || coalesce(e.FINALPLACE, 0) FROM entries e JOIN "
              "athletes a ON a.ID = e.ATHLETEID ORDER BY e.EVENT, a.LAST, a.FIRST"));
    }
    static QStringList offending(const QStringList& said)
    {
        QStringList out;
        for (const QString& m : said)
            if (m.contains(QLatin1String("Please seed")) ||
                m.contains(QLatin1String("Incorrect Meet Setup")) ||
                m.contains(QLatin1String("seed all events")) || m.contains(QLatin1String("heat 1, lane 1")))
                out << m;
        return out;
    }

    // "Export for Merge" of events 1-3 as the menu runs it; returns the file.
    QString mergeFile()
    {
        static int n = 0;
        const QString file = home() + QStringLiteral("/MERGE%1.CVF").arg(++n);
        quietly([&](ScriptedPrompts& p) {
            setup(SetupMergeFolder) = home() + QLatin1Char('/');
            p.answerSaveFile(file);
            p.answerTitled(S("Verify"), vb::Yes);
            EXPECT_TRUE(mergeExportAsked(S("1"), S("3"), 0));
        });
        EXPECT_TRUE(QFile::exists(file));
        return file;
    }
    // The other computer's file merged (Yes to "Import?"); returns the messages shown.
    QStringList merge(const QString& file)
    {
        return quietly([&](ScriptedPrompts& p) {
            p.answerTitled(S(mergemsg::ImportTitle), vb::Yes);
            MERGE(file);
        });
    }
    // Complete Meet Results of events 1-3 as printed: the report's rows, their fields joined.
    QStringList meetResults()
    {
        MeetResultsOptions o;
        o.optinclude = 1;
        o.txtstartnum = S("1");
        o.txtendnum = S("3");
        o.ComboSequences = S("NO SEQUENCE USED").leftJustified(40) + S("0");
        quietly([&](ScriptedPrompts&) {
            MeetResultsState state;
            meetResultsOpeningValues(state);
            printMeetResults(o, state, {});
        });
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            S("SELECT * FROM hstable WHERE trim(ifnull(NAMEE, '')) <> '' ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.field(c).toString().trimmed();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // What a computer holds and shows of the meet: entries, completeness marks, Meet Results and the
    // team scores.
    struct Standing {
        QStringList entries, complete, printed, scores;
    };
    Standing standing()
    {
        return {results(), column(S("SELECT EVENTNUM || ' ' || CompleteRes FROM events ORDER BY EVENTNUM")),
                meetResults(), teamScores()};
    }

    ReportPreviewHandler m_preview;
};

// The heats and lanes typed on the athlete and relay screens for a prelims/finals event go to its
// prelims (the timed final's to its final), show again as typed, print on the heat sheet and open
// on the results screen; the prelims save seeds the final, which is swum and scored. A meet file
// that holds the prelims/finals event's heats and lanes in the final's fields (as the screens wrote
// them before) is made swimmable alike by the seeding run.
TEST_F(HeatLaneMeetFlowTest, APrelimsFinalsEventIsEnteredInItsPrelimsSwumAndScored)
{
    const QList<Typed> typed{{"Able", 1, "1.1"}, {"Cole", 1, "1.2"}, {"Best", 1, "1.3"}, {"Dunn", 1, "1.4"},
                             {"Egan", 1, "1.5"}, {"Ford", 1, "1.6"}, {"Able", 3, "1.6"}, {"Cole", 3, "1.5"}};
    for (const bool olderFile : {false, true}) {
        SCOPED_TRACE(olderFile ? "a meet file written before" : "typed on the screens");
        if (olderFile) {
            // The same meet as the screens left it before: the prelims/finals heats in the final's fields.
            exec(S("UPDATE entries SET FINALHEAT = PRELIMHEAT, FINALLANE = PRELIMLANE, PRELIMHEAT = 0, "
                   "PRELIMLANE = 0, PRELIMTIME = ' ', FINALTIME = ' ', PRELIMPLACE = 0, FINALPLACE = 0 WHERE "
                   "EVENT IN (1, 2)"));
            exec(S("UPDATE entries SET FINALTIME = ' ', FINALPLACE = 0 WHERE EVENT = 3"));
            EXPECT_TRUE(offending(seed(1, 3)).isEmpty());
        } else {
            QStringList shownAgain;
            const QStringList said = typeOnAthleteScreen(typed, &shownAgain);
            EXPECT_TRUE(offending(said).isEmpty()) << lines(said);
            EXPECT_TRUE(shownAgain.contains(S("Cole 1.2"))) << lines(shownAgain);
            EXPECT_TRUE(shownAgain.contains(S("Cole 1.5"))) << lines(shownAgain);
            EXPECT_TRUE(offending(typeOnRelayScreen(2, {{"Lakeside", 1, 3}, {"Riverside", 1, 4}})).isEmpty());
            EXPECT_TRUE(offending(seed(1, 3)).isEmpty());
        }
        EXPECT_EQ(lines(heatsAndLanes()),
                  lines({S("1 Ann Able 1/1 0/0"), S("1 Bea Best 1/3 0/0"), S("1 Cat Cole 1/2 0/0"),
                         S("1 Dee Dunn 1/4 0/0"), S("1 Eve Egan 1/5 0/0"), S("1 Fay Ford 1/6 0/0"),
                         S("2 A Lakeside 1/3 0/0"), S("2 A Riverside 1/4 0/0"), S("3 Ann Able 0/0 1/6"),
                         S("3 Cat Cole 0/0 1/5")}));
        EXPECT_EQ(lines(heatSheet(1)), lines({S("Ann Able 1/1"), S("Bea Best 1/3"), S("Cat Cole 1/2"),
                                              S("Dee Dunn 1/4"), S("Eve Egan 1/5"), S("Fay Ford 1/6")}));
        EXPECT_EQ(shownLanes(1, "P"), QStringList({S("1 ANN ABLE"), S("2 CAT COLE"), S("3 BEA BEST"),
                                                   S("4 DEE DUNN"), S("5 EVE EGAN"), S("6 FAY FORD")}));
        // The prelims: Dee and Fay are left out of the final of four.
        swim(1, "P", {S("10100"), S("10200"), S("10300"), S("10600"), S("10400"), S("10500")});
        swim(2, "P", {QString(), QString(), S("21000"), S("21100")});
        const QStringList finalists = column(S("SELECT trim(a.LAST) || ' ' || e.FINALHEAT || '/' || "
                                               "e.FINALLANE FROM entries e JOIN athletes a ON "
                                               "a.ID = e.ATHLETEID WHERE e.EVENT = 1 ORDER BY a.LAST"));
        EXPECT_EQ(lines(finalists), lines({S("Able 1/2"), S("Best 1/1"), S("Cole 1/3"), S("Dunn 0/0"),
                                           S("Egan 1/4"), S("Ford 0/0")}));
        // The finals and the timed final.
        swim(1, "F", {S("10050"), S("10000"), S("10150"), S("10250")});
        swim(2, "F", {QString(), S("20900"), S("20800")});
        swim(3, "F", {QString(), QString(), QString(), QString(), S("3100"), S("3000")});
        EXPECT_EQ(column(S("SELECT EVENTNUM || ' ' || CompleteRes FROM events ORDER BY EVENTNUM")),
                  QStringList({S("1 Y"), S("2 Y"), S("3 Y")}));
        // By hand: event 1 Able 7, Best 5, Cole 4, Egan 3; relays Riverside 14, Lakeside 10; event 3
        // Able 7, Cole 5.
        EXPECT_EQ(teamScores(), QStringList({S("LAKE 32.000"), S("RIVR 23.000")}));
    }
}

// The whole meet entered by heat and lane on two computers, then a third: late entries on each side
// (A's in the prelims/finals event A swims the prelims of, B's in the timed final B swims), a scratch
// and a DQ on each side, the final seeded and swum on B from the prelims A swam, the relay prelims
// and final on B; three rounds of exchange, then a third computer restored from the backup taken
// before the meet merges both computers' last files. Seeds, heats, lanes, results, completeness
// marks, Meet Results and the team scores are equal on the three computers and to the hand count,
// and no reading asks about heats and lanes.
TEST_F(HeatLaneMeetFlowTest, TwoComputersAndAThirdRestoredFromTheBackupEndEqualToTheHandCount)
{
    // The meet entered on A's screens and seeded; the backup before the meet; B a copy of A.
    typeOnAthleteScreen({{"Able", 1, "1.1"},
                         {"Cole", 1, "1.2"},
                         {"Best", 1, "1.3"},
                         {"Dunn", 1, "1.4"},
                         {"Egan", 1, "1.5"},
                         {"Ford", 1, "1.6"},
                         {"Able", 3, "1.6"},
                         {"Cole", 3, "1.5"},
                         {"Best", 3, "1.4"}});
    typeOnRelayScreen(2, {{"Lakeside", 1, 3}, {"Riverside", 1, 4}});
    seed(1, 3);
    copyMeetTo("data1", "data3");
    copyMeetTo("data1", "data2");
    QStringList said;

    // Round 1. A: Ivy entered late in prelims heat 2, Fay scratched on the pad, the prelims swum with
    // Dee disqualified. B: Gia entered late in the timed final, Cat scratched from it on the pad, the
    // timed final swum with Gia disqualified, and the relay prelims.
    use("data1");
    typeOnAthleteScreen({{"Ito", 1, "2.1"}});
    scratchOnPadByEvent(1, S("Ford, Fay"));
    runScreen([&](ENTERINGRESULTS*) {
        show(1, "P");
        for (const auto& [heat, lane, time] :
             {std::tuple{1, 1, "10100"}, std::tuple{1, 2, "10200"}, std::tuple{1, 3, "10300"},
              std::tuple{1, 4, "DQ"}, std::tuple{1, 5, "10400"}, std::tuple{2, 1, "10050"}})
            EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(heat, lane), TimeCol, S(time))) << heat << "/" << lane;
        click(S("cmdnext"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    const QString a1 = mergeFile();
    use("data2");
    typeOnAthleteScreen({{"Gray", 3, "1.3"}});
    scratchOnPadByEvent(3, S("Cole, Cat"));
    swim(3, "F", {QString(), QString(), S("DQ"), S("3100"), QString(), S("3000")});
    swim(2, "P", {QString(), QString(), S("21000"), S("21100")});
    const QString b1 = mergeFile();
    said << merge(a1);
    EXPECT_EQ(value(S("SELECT e.PRELIMHEAT || '/' || e.PRELIMLANE FROM entries e JOIN athletes a ON a.ID = "
                      "e.ATHLETEID WHERE a.LAST = 'Ito' AND e.EVENT = 1"))
                  .toString(),
              S("2/1"));
    use("data1");
    said << merge(b1);

    // Round 2. B seeds the final by leaving the prelims it merged, and swims it and the relays' final.
    use("data2");
    swim(1, "P", {});
    EXPECT_EQ(
        column(
            S("SELECT trim(a.LAST) || ' ' || e.FINALHEAT || '/' || e.FINALLANE FROM entries e JOIN "
              "athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = 1 AND e.FINALHEAT > 0 ORDER BY e.FINALLANE")),
        QStringList({S("Cole 1/1"), S("Ito 1/2"), S("Able 1/3"), S("Best 1/4")}));
    swim(1, "F", {S("10040"), S("10000"), S("10080"), S("10120")});
    swim(2, "F", {QString(), S("20900"), S("20800")});
    const QString b2 = mergeFile();
    use("data1");
    const QString a2 = mergeFile();
    said << merge(b2);
    use("data2");
    said << merge(a2);

    // Round 3: each reads the other's file once more.
    use("data1");
    const QString a3 = mergeFile();
    use("data2");
    const QString b3 = mergeFile();
    said << merge(a3);
    use("data1");
    said << merge(b3);

    // The third computer, restored from the backup, merges both.
    use("data3");
    said << merge(a3) << merge(b3);
    EXPECT_TRUE(offending(said).isEmpty()) << lines(offending(said));

    // By hand. Event 1: prelims Ivy 1:00.50, Ann 1:01.00, Cat 1:02.00, Bea 1:03.00, Eve 1:04.00
    // (out of the final of four), Dee DQ (placed after the times, as the save places a code), Fay SCR;
    // final Ivy 1:00.00 (Riverside 7), Cat 1:00.40 (5), Ann 1:00.80 (Lakeside 4), Bea 1:01.20 (3).
    // Relays: Riverside 2:08.00 (14), Lakeside 2:09.00 (10). Event 3: Ann 30.00 (Lakeside 7), Bea
    // 31.00 (5), Gia DQ, Cat SCR. Every seed is NT, as typed by heat and lane.
    const QStringList handCount{S("1 Ann Able 9999.55 1/1 1/3 61.00/2 60.80/3"),
                                S("1 Bea Best 9999.55 1/3 1/4 63.00/4 61.20/4"),
                                S("1 Cat Cole 9999.55 1/2 1/1 62.00/3 60.40/2"),
                                S("1 Dee Dunn 9999.55 1/4 0/0 9999.66/6 /0"),
                                S("1 Eve Egan 9999.55 1/5 0/0 64.00/5 /0"),
                                S("1 Fay Ford 9999.55 1/6 0/0 9999.77/0 /0"),
                                S("1 Ivy Ito 9999.55 2/1 1/2 60.50/1 60.00/1"),
                                S("2 A Lakeside 9999.55 1/3 1/2 130.00/1 129.00/2"),
                                S("2 A Riverside 9999.55 1/4 1/3 131.00/2 128.00/1"),
                                S("3 Ann Able 9999.55 0/0 1/6 /0 30.00/1"),
                                S("3 Bea Best 9999.55 0/0 1/4 /0 31.00/2"),
                                S("3 Cat Cole 9999.55 0/0 1/5 9999.77/0 9999.77/0"),
                                S("3 Gia Gray 9999.55 0/0 1/3 /0 9999.66/3")};
    const QStringList scores{S("LAKE 29.000"), S("RIVR 26.000")};
    Standing first;
    for (const char* computer : {"data1", "data2", "data3"}) {
        SCOPED_TRACE(computer);
        use(computer);
        const Standing now = standing();
        EXPECT_EQ(lines(now.entries), lines(handCount));
        EXPECT_EQ(now.complete, QStringList({S("1 Y"), S("2 Y"), S("3 Y")}));
        EXPECT_EQ(now.scores, scores);
        EXPECT_GE(now.printed.size(), 13) << lines(now.printed);
        if (QLatin1String(computer) == QLatin1String("data1"))
            first = now;
        else
            EXPECT_EQ(lines(now.printed), lines(first.printed));
    }
}
// Two computers swim the prelims of one event, A heat 1 and B heat 2, where B entered Ivy late: each
// reads the other's file (merged, or imported as an SD3 file), and the other's swimmers arrive in
// their prelims heats and lanes with no question, Ivy new on A with final heat and lane 0.
TEST_F(HeatLaneMeetFlowTest, ALateEntryOfThePrelimsArrivesInItsPrelimsHeatAndLane)
{
    typeOnAthleteScreen({{"Able", 1, "1.1"}, {"Cole", 1, "1.2"}, {"Best", 1, "1.3"}, {"Dunn", 1, "1.4"}});
    seed(1, 3);
    copyMeetTo("data1", "data2");
    use("data1");
    // A swims heat 1, a whole round on A, which seeds its final; B enters Ivy in heat 2 and swims it,
    // a round not whole on B.
    runScreen([&](ENTERINGRESULTS*) {
        show(1, "P");
        for (int lane = 1; lane <= 4; ++lane)
            EXPECT_TRUE(
                editCell(S("TDBGrid1"), rowOf(1, lane), TimeCol, QString::number(10000 + 100 * lane)));
        click(S("cmdnext"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    const QString fileA = mergeFile();
    copyMeetTo("data1", "data4"); // A as it stands, to start each reading from
    use("data2");
    typeOnAthleteScreen({{"Ito", 1, "2.1"}});
    runScreen([&](ENTERINGRESULTS*) {
        show(1, "P");
        EXPECT_TRUE(editCell(S("TDBGrid1"), rowOf(2, 1), TimeCol, S("10050")));
        expectMsg(QString(), S(roundmsg::PrelimsIncomplete), vb::OK);
        click(S("cmdnext"));
        click(S("CMDEXIT"));
    });
    verifyPrompts();
    const QString fileB = mergeFile();
    copyMeetTo("data2", "data5");
    // A keeps the final it seeded; B has none.
    const QStringList onA{S("1 Ann Able 1/1 1/2"), S("1 Bea Best 1/3 1/1"), S("1 Cat Cole 1/2 1/3"),
                          S("1 Dee Dunn 1/4 1/4"), S("1 Ivy Ito 2/1 0/0")};
    const QStringList onB{S("1 Ann Able 1/1 0/0"), S("1 Bea Best 1/3 0/0"), S("1 Cat Cole 1/2 0/0"),
                          S("1 Dee Dunn 1/4 0/0"), S("1 Ivy Ito 2/1 0/0")};
    const QString prelims = S("SELECT group_concat(t, ', ') FROM (SELECT trim(a.LAST) || ' ' || "
                              "trim(e.PRELIMTIME) AS t FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                              "WHERE e.EVENT = 1 ORDER BY a.LAST)");
    for (const char* reader : {"merge", "SD3 import"}) {
        SCOPED_TRACE(reader);
        const bool merging = QLatin1String(reader) == QLatin1String("merge");
        for (const auto& [computer, kept, file] :
             {std::tuple{"data1", "data4", fileB}, std::tuple{"data2", "data5", fileA}}) {
            SCOPED_TRACE(computer);
            copyMeetTo(kept, computer);
            use(computer);
            const QStringList said =
                merging ? merge(file) : quietly([&](ScriptedPrompts&) { importSd3Quietly(file); });
            EXPECT_TRUE(offending(said).isEmpty()) << lines(said);
            EXPECT_EQ(lines(heatsAndLanes()),
                      lines(QLatin1String(computer) == QLatin1String("data1") ? onA : onB));
            EXPECT_EQ(value(prelims).toString(),
                      S("Able 61.00, Best 63.00, Cole 62.00, Dunn 64.00, Ito 60.50"));
        }
    }
}

} // namespace
