#include "test_loadmeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/basewindow.h"
#include "platform/ui/grid.h"
#include "reports/meetresults.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "seeding/seeding.h"
#include "seeding/ui/frmdiverfinals.h"
#include "sheets/sheetoptions.h"
#include "store/meetstate.h"
#include "store/setupfile.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using namespace ResultsCols;

// A 3 m diving event with prelims and finals (event 1) of ten divers of two teams, seeded by the
// seeding run, and a swimming event after it (event 2), run through the results screen as a meet
// runs it: the prelims typed and saved, eight divers to the final, the final typed and saved.
class DivingFinalFlow : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent({.number = 1, .format = "4", .stroke = "3M DIVING", .distance = 3, .shortStroke = "Diving"});
        addEvent({.number = 2});
        quietScreenSetup();
        savesetup(meetState().SetupValues);
        registerResultsSave();
        for (int i = 1; i <= 10; ++i) {
            const int a = addAthlete("Dan", QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')), "12", "F",
                                     i % 2 == 1 ? 1 : 2);
            addEntry(a, 1, {{"seedtime", QString::number(400 - i * 10) + ".00"}});
        }
        seeded(addAthlete("Sue", "Swim", "12"), 2, 1, 4);
        exec("DELETE FROM points");
        int place = 0;
        for (const char* points : {"20", "17", "16", "15", "14", "13", "12", "11"})
            exec("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)", {++place, points, points});
        SeedRun run;
        run.Text1 = QStringLiteral("1");
        run.Text2 = QStringLiteral("2");
        expectMsg(QString(), QString::fromLatin1(seedmsg::Complete).arg("1", "2"), vb::OK);
        SEEDNOW(run);
        verifyPrompts();
    }

    // Types into the Time cell of the diver's row.
    void typeScore(const QString& diver, const QString& typed)
    {
        const int row = rowOf(diver);
        ASSERT_GE(row, 0) << diver.toStdString();
        typeLeavingCellOpen(g, row, TimeCol, typed);
        keyToFocus(Qt::Key_Return);
    }
    int rowOf(const QString& diver)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->text(r, NameCol).trimmed() == diver)
                return r;
        return -1;
    }
    // The prelims typed (D04 disqualified, D10 no show), then Finals pressed: the prelims save asks
    // how many divers go to the final (8 typed in its dialog) and the final is loaded.
    void prelimsToTheFinal()
    {
        const QStringList prelims{"45025", "44000", "43000", "d", "42000", "41000", "40000", "39000", "9900", "n"};
        g = grid("TDBGrid1");
        ASSERT_EQ(namesShown().size(), 10);
        for (int i = 1; i <= 10; ++i)
            typeScore(QStringLiteral("DAN D%1").arg(i, 2, 10, QLatin1Char('0')), prelims[i - 1]);
        onModal(QStringLiteral("frmdiverfinals"), [&](QWidget*) {
            type(QStringLiteral("txtnumfinaldivers"), QStringLiteral("8"));
            click(QStringLiteral("cmdok"));
        });
        click("OptPF(2)");
        g = grid("TDBGrid1");
    }
    QStringList namesShown()
    {
        QStringList names;
        for (int r = 0; r < g->rowCount(); ++r)
            if (!g->text(r, NameCol).trimmed().isEmpty())
                names << g->text(r, NameCol).trimmed();
        return names;
    }
    QStringList reportNames(const QString& where)
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE FROM hstable WHERE %1 ORDER BY rowid").arg(where));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().trimmed();
        return out;
    }

    Grid* g = nullptr;
    ScopedAnswer<void(qint16&)> m_divers{saveServices().diverFinals,
                                         [](qint16& n) { form<frmdiverfinals>()->Loader(n); }};
};

} // namespace

TEST_F(DivingFinalFlow, ADisqualifiedAndANoShowDiverLeaveTheFinalWhichIsCompletedAndScored)
{
    const QStringList finalists{"DAN D01", "DAN D02", "DAN D03", "DAN D05", "DAN D06", "DAN D07", "DAN D08", "DAN D09"};
    openResultsScreen([&](ENTERINGRESULTS* w) {
        ASSERT_EQ(w->state().EventNumber, 1);
        prelimsToTheFinal();
        QStringList shown = namesShown();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, finalists) << "the final holds the eight finalists only";
        // The final, in reverse order of the prelims.
        for (int i = 0; i < finalists.size(); ++i)
            typeScore(finalists[i], QString::number(30000 + i * 1000));
        click("cmdnext"); // saves the final
        click("CMDEXIT");
    });
    EXPECT_EQ(value("SELECT CompleteRes FROM events WHERE EVENTNUM = 1").toString(), "Y");
    EXPECT_EQ(column("SELECT a.LAST FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = 1 "
                     "AND e.FINALHEAT = 0 ORDER BY a.LAST"),
              QStringList({"D04", "D10"}));
    EXPECT_EQ(column("SELECT a.LAST || ':' || e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                     "WHERE e.EVENT = 1 AND e.FINALPLACE > 0 ORDER BY e.FINALPLACE"),
              QStringList({"D09:1", "D08:2", "D07:3", "D06:4", "D05:5", "D03:6", "D02:7", "D01:8"}));
    EXPECT_EQ(column("SELECT a.CLUB || ':' || sum(val(e.FINALPOINTS)) FROM entries e JOIN athletes a ON a.ID = "
                     "e.ATHLETEID WHERE e.EVENT = 1 GROUP BY a.CLUB ORDER BY a.CLUB"),
              QStringList({"1:74", "2:44"}));

    // The finals heat sheet lists the eight.
    HeatSheetOptions sheet;
    sheet.opt = sheetdoc::HeatSheets;
    sheet.Opttimedfinal = 2;
    sheet.optnumbers = 1;
    sheet.txtstartnum = sheet.txtendnum = QStringLiteral("1");
    sheet.optcolumn = 1;
    sheet.optteam = 1;
    HeatSheetBuilder builder;
    ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
    Sequence(sheet, builder);
    ASSERT_FALSE(builder.StopBuild);
    PRINTNOW(sheet, builder);
    const QString final = QStringLiteral("Dan D09,Dan D08,Dan D07,Dan D06,Dan D05,Dan D03,Dan D02,Dan D01");
    EXPECT_EQ(reportNames(QStringLiteral("NAMEE LIKE 'Dan %'")).join(','), final)
        << "the finals heat sheet lists the eight in their order";

    // Meet Results: the final of the eight by place, then the prelims of all ten.
    MeetResultsOptions o; // Complete Meet Results, one column
    o.optinclude = 1;     // all times
    o.txtstartnum = o.txtendnum = QStringLiteral("1");
    o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
    MeetResultsState state;
    meetResultsOpeningValues(state);
    printMeetResults(o, state, {});
    installReportPreview(old);
    EXPECT_EQ(reportNames(QStringLiteral("NAMEE LIKE 'Dan %'")).join(','),
              final + QStringLiteral(",Dan D01,Dan D02,Dan D03,Dan D05,Dan D06,Dan D07,Dan D08,Dan D09,Dan D04,Dan D10"))
        << "the final by place, then the prelims with the DQ and the NS last";
}

// A diver scratched from the final after it was seeded (the scratch box of the prelims, the
// prelims saved again): the final holds the others, and is completed and placed without him.
TEST_F(DivingFinalFlow, ADiverScratchedFromTheSeededFinalLeavesTheOthersToCompleteIt)
{
    openResultsScreen([&](ENTERINGRESULTS*) {
        prelimsToTheFinal();
        ASSERT_EQ(namesShown().size(), 8);
        click("OptPF(1)");
        g = grid("TDBGrid1");
        g->activateWindow();
        settle();
        clickCell(QStringLiteral("TDBGrid1"), rowOf(QStringLiteral("DAN D05")), ScrFinalCol);
        onModal(QStringLiteral("frmdiverfinals"), [&](QWidget*) { click(QStringLiteral("cmdok")); });
        click("OptPF(2)");
        g = grid("TDBGrid1");
        const QStringList others{"DAN D01", "DAN D02", "DAN D03", "DAN D06", "DAN D07", "DAN D08", "DAN D09"};
        QStringList shown = namesShown();
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, others);
        int i = 0;
        for (const QString& diver : others)
            typeScore(diver, QString::number(30000 + 1000 * i++));
        click("cmdnext"); // saves the final
        click("CMDEXIT");
    });
    EXPECT_EQ(value("SELECT CompleteRes FROM events WHERE EVENTNUM = 1").toString(), "Y");
    EXPECT_EQ(column("SELECT a.LAST || ':' || e.FINALSCR || ':' || e.FINALHEAT || ':' || ifnull(e.FINALPLACE, 0) "
                     "FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE a.LAST = 'D05'"),
              QStringList({"D05:Y:0:0"}));
    EXPECT_EQ(column("SELECT a.LAST || ':' || e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                     "WHERE e.EVENT = 1 AND e.FINALPLACE > 0 ORDER BY e.FINALPLACE"),
              QStringList({"D09:1", "D08:2", "D07:3", "D06:4", "D03:5", "D02:6", "D01:7"}));
}
