#include "seededfinal.h"

#include "common/printreport.h"
#include "results/finalseed.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A final that has been swum, seen again from its prelims: the prints of the prelims never save them
// again, and every road that does save them asks before the final is seeded again.

namespace
{
using namespace ResultsCols;

class SwumFinalScreenTest : public SeededFinalScreenTest
{
protected:
    void SetUp() override
    {
        SeededFinalScreenTest::SetUp();
        setup(SetupHtmlFolder) = pages.path();
        savesetup(meetState().SetupValues);
        oldPreview = installReportPreview([](const QString&, qint16, qint16) {});
        oldPrinter =
            installReportPrinter([](const QString&, qint16, qint16, const QString&, const QString&) {});
    }
    void TearDown() override
    {
        installReportPreview(oldPreview);
        installReportPrinter(oldPrinter);
        SeededFinalScreenTest::TearDown();
    }

    QStringList finals()
    {
        QStringList out;
        for (int eid : {cy, di, eve})
            out << value(QStringLiteral(
                             "SELECT ifnull(FINALHEAT, '') || '/' || ifnull(FINALLANE, '') || '/' || "
                             "ifnull(FINALPLACE, '') || '/' || trim(ifnull(FINALTIME, '')) FROM entries "
                             "WHERE eid = ?"),
                         {eid})
                       .toString();
        return out;
    }
    void typeTime(int heat, int lane, const QString& typed)
    {
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(heat, lane), TimeCol, typed));
    }
    void expectSeedAgain(int answer) { expectMsg(QString(), finalseedmsg::seedAgainQuestion(5), answer); }

    QTemporaryDir pages;
    ReportPreviewHandler oldPreview;
    ReportPrinter oldPrinter;
};
} // namespace

TEST_F(SwumFinalScreenTest, PrintsOfThePrelimsKeepTheSwumFinalAndEveryOtherRoadAsksFirst)
{
    QStringList swum;
    runScreen([&](ENTERINGRESULTS* w) {
        // The prelims saved on the way to the final seed it: Cy lane 4, Di lane 5, Eve lane 3.
        show(5, "P");
        show(5, "F");
        EXPECT_EQ(finals(), QStringList({"1/4//", "1/5//", "1/3//"}));
        // Cy is moved to lane 8 by hand and the final is swum; another event is chosen (the final is
        // saved), then the prelims again.
        drag(1, 4, NameCol, 1, 8);
        typeTime(1, 8, QStringLiteral("2950"));
        typeTime(1, 5, QStringLiteral("3010"));
        typeTime(1, 3, QStringLiteral("3005"));
        show(1, "F");
        show(5, "P");
        ASSERT_NE(w->state().SavedEvent, 5) << "the prelims shown count as unsaved";
        swum = finals();
        EXPECT_EQ(swum, QStringList({"1/8/1/29.50", "1/5/3/30.10", "1/3/2/30.05"}));

        // Preview, print and the web page of the unchanged prelims save nothing.
        click(QStringLiteral("cmdpreview"));
        EXPECT_EQ(finals(), swum) << "preview";
        click(QStringLiteral("cmdprint"));
        EXPECT_EQ(finals(), swum) << "print";
        onModal(QStringLiteral("FrmHTML"), [&](QWidget*) { click(QStringLiteral("backup")); });
        press(QStringLiteral("TDBGrid1"), Qt::Key_F10);
        EXPECT_TRUE(QFile::exists(pages.filePath(QStringLiteral("ev5p.htm"))));
        EXPECT_EQ(finals(), swum) << "F10";
        verifyPrompts();

        // Next Event saves the prelims: the question, and No keeps the final.
        expectSeedAgain(vb::No);
        click(QStringLiteral("cmdnext"));
        verifyPrompts();
        EXPECT_EQ(finals(), swum) << "Next Event";
        EXPECT_EQ(w->state().RoundOption, 2);

        // Another event chosen in the list.
        show(5, "P");
        expectSeedAgain(vb::No);
        show(1, "F");
        verifyPrompts();
        EXPECT_EQ(finals(), swum) << "the event list";

        // The round switched to Finals.
        show(5, "P");
        expectSeedAgain(vb::No);
        click(QStringLiteral("OptPF(2)"));
        verifyPrompts();
        EXPECT_EQ(w->state().RoundOption, 2);
        EXPECT_EQ(finals(), swum) << "the round switch";

        // A changed prelim time is saved by the print, which asks; the final stays as swum.
        click(QStringLiteral("OptPF(1)"));
        ASSERT_EQ(w->state().RoundOption, 1);
        typeTime(1, 5, QStringLiteral("2900"));
        expectSeedAgain(vb::No);
        click(QStringLiteral("cmdprint"));
        verifyPrompts();
        EXPECT_EQ(finals(), swum) << "a changed prelim time";
        EXPECT_EQ(value(QStringLiteral("SELECT PRELIMPLACE FROM entries WHERE eid = ?"), {eve}).toInt(), 1);
        // Leaving the screen saves the prelims once more.
        expectSeedAgain(vb::No);
        click(QStringLiteral("CMDEXIT"));
    });
    EXPECT_EQ(finals(), swum) << "leaving the screen";
}

// A late entry put into an empty prelims lane on the main computer after the desk loaded the prelims:
// the desk's switch to Finals saves the prelims and then, as every road to a final, finds a swimmer
// without a prelim time: the message, and the screen stays on the prelims, where the late swimmer is
// shown.
TEST_F(SwumFinalScreenTest, TheRoundSwitchOpensNoFinalWhilePrelimTimesAreMissing)
{
    runScreen([&](ENTERINGRESULTS* w) {
        show(5, "P");
        const int fay = addAthlete("Fay", "Six", "12");
        seeded(fay, 5, 1, 6, true);
        typeTime(1, 3, QStringLiteral("2990"));
        expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change), vb::Yes);
        expectMsg(QString(), "Must have a Time, DQ or SCR for each athlete in prelims.", vb::OK);
        click(QStringLiteral("OptPF(2)"));
        verifyPrompts();
        EXPECT_EQ(w->state().RoundOption, 1);
        EXPECT_EQ(at(1, 6, NameCol), "FAY SIX") << "the late swimmer shown in the prelims";
        EXPECT_EQ(value("SELECT trim(PRELIMTIME) FROM entries WHERE eid = ?", {cy}).toString(), "29.90");
        click(QStringLiteral("CMDEXIT"));
    });
}
