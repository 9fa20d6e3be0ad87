#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "platform/ui/grid.h"
#include "results/splits.h"
#include "results/ui/frmsplitt.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace
{

// Works on one key: event 1, athlete 7, round F. The SQL in the helpers and the values in
// runEditor repeat these as literals, so they have to change together with the key.
class SplitsTest : public ResultsMeetTest
{
protected:
    const SplitsKey key{1, 7, QStringLiteral("F")};

    // split number -> time, and the seconds, of the stored rows of the key.
    QStringList rows(const char* field = "time")
    {
        // The column name is pasted in because a placeholder cannot stand for one. COALESCE keeps
        // a NULL from turning the whole text into NULL, so "1= " means a stored blank and
        // "1=<null>" no value at all.
        return column(QStringLiteral("SELECT splitnum || '=' || COALESCE(%1, '<null>') FROM splits "
                                     "WHERE event = 1 AND athlete = 7 AND round = 'F' ORDER BY splitnum")
                          .arg(QString::fromLatin1(field)));
    }
    // Runs the editor for athlete 7 in event 1, round F, with `script` on the shown window.
    qint16 runEditor(const QString& resultTime, qint16 total, const std::function<void(FRMSPLITT*)>& script,
                     QString title = splitsTitle(QStringLiteral("Ann Lee"), QStringLiteral("12"),
                                                 QStringLiteral("F"), QStringLiteral("Lakeside"), false))
    {
        // Registered before Loader, which shows the window modally and returns after it has
        // closed. The cast relies on the object name matching that form alone.
        onModal(QStringLiteral("FRMSPLITT"), [&](QWidget* w) { script(static_cast<FRMSPLITT*>(w)); });
        qint32 athlete = 7;
        QString round = QStringLiteral("F");
        qint16 event = 1;
        QString result = resultTime;
        // Loader writes the button chosen into this variable. The tests see 0 for leaving and 2
        // for Next, so -1 would show that nothing was written.
        qint16 choice = -1;
        form<FRMSPLITT>()->Loader(athlete, round, event, title, result, total, choice);
        settle();
        return choice;
    }
    void add(int splitNum, const QString& time)
    {
        // No dectime is given, so rows added this way carry the text of the time without its
        // seconds.
        exec(QStringLiteral(
                 "INSERT INTO splits (event, athlete, splitnum, time, round) VALUES (1, 7, ?, ?, 'F')"),
             {splitNum, time});
    }
};

} // namespace

// Digits are read from the right: two for hundredths, two for seconds, the rest for minutes, so
// 10234 is 1:02.34. At most six count, which makes 1234567 into 23:45.67. 995 would be under ten
// seconds and 6000 would have 60 seconds, so both are refused, as is anything typed with a colon.
TEST(SplitsTextTest, TypedSplitsBecomeTimesAndShortOrImpossibleOnesAreRefused)
{
    struct {
        const char* typed;
        bool refused;
        const char* shown;
    } const cases[] = {
        {"3105", false, "  :31.05"},
        {"10234", false, " 1:02.34"},
        {"123456", false, "12:34.56"},
        {"1000", false, "  :10.00"},
        {"1234567", false, "23:45.67"},
        {"995", true, ""},
        {"5", true, ""},
        {"6000", true, ""},
        {"1:02.34", true, ""},
    };
    for (const auto& c : cases) {
        const TypedSplit r = typeSplit(QString::fromLatin1(c.typed));
        EXPECT_EQ(r.refused, c.refused) << c.typed;
        EXPECT_EQ(r.text, QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(SplitsTextTest, TotalSplitNumberTitleAndCumulativeCheck)
{
    // One split stands for 50 of the distance: 200 / 50 = 4 and 1650 / 50 = 33. Halves go to the
    // even neighbour, so 25 / 50 = 0.5 gives 0.
    EXPECT_EQ(totalSplitNumber(QStringLiteral("200Y")), 4);
    EXPECT_EQ(totalSplitNumber(QStringLiteral("25Y")), 0);
    EXPECT_EQ(totalSplitNumber(QStringLiteral("75M")), 2); // 1.5 goes to the even 2
    EXPECT_EQ(totalSplitNumber(QStringLiteral("1650Y")), 33);

    const QString relay = splitsTitle(QStringLiteral("A Sharks"), QStringLiteral(" 11-12 "),
                                      QStringLiteral("M"), QStringLiteral("Sharks Swim Club"), true);
    // The title is two fields of 30 characters, the name line and the team. For a relay the
    // leading letter moves behind the name, so "A Sharks" becomes "Sharks A", and the age group
    // loses its blanks.
    EXPECT_EQ(relay.size(), 60);
    EXPECT_EQ(relay.left(30).trimmed(), QStringLiteral("Sharks A 11-12 M"));
    EXPECT_EQ(relay.mid(30).trimmed(), QStringLiteral("Sharks Swim Club"));

    // Equal neighbours pass and a blank is skipped, so 1:40.10 is accepted after the gap.
    EXPECT_TRUE(splitsAreCumulative({"  :31.05", " 1:05.20", " 1:05.20", "", " 1:40.10"}));
    EXPECT_FALSE(splitsAreCumulative({"  :31.05", "  :29.90"}));
}

TEST_F(SplitsTest, FirstOpeningOfA200ThenClosingLeavesTheResultOnSplitTwo)
{
    prepareSplitRows(key, QStringLiteral("2:01.35"), totalSplitNumber(QStringLiteral("200Y")));
    const QVector<SplitRow> shown = loadSplitRows(key);
    ASSERT_EQ(shown.size(), 33);
    // Index 3 is split 4, the last one of a 200.
    EXPECT_EQ(shown.at(3).time, QStringLiteral("2:01.35"));
    EXPECT_EQ(shown.at(0).time, QString());
    EXPECT_EQ(shown.at(32).splitNum, 33);

    ASSERT_TRUE(storedSplitsAreCumulative(key));
    tidySplitRows(key);
    // The result on split 4 is the sole time, so the even rows fold and 4 becomes 2. Split 1 stays
    // as a blank row to keep the place, and the rows after the last time are gone.
    EXPECT_EQ(rows(), (QStringList{"1= ", "2=2:01.35"}));
    // The seconds follow the text: 2:01.35 is 2 * 60 + 1.35 = 121.35.
    EXPECT_EQ(rows("dectime"), (QStringList{"1= ", "2=121.35"}));
}

TEST_F(SplitsTest, TypedSplitsKeepTheirPlacesOrFoldWhenOnlyEvenRowsHoldTimes)
{
    prepareSplitRows(key, QStringLiteral("2:01.35"), 4);
    storeSplitTime(key, 1, typeSplit(QStringLiteral("2905")).text);
    storeSplitTime(key, 2, typeSplit(QStringLiteral("10100")).text);
    storeSplitTime(key, 3, typeSplit(QStringLiteral("13190")).text);
    tidySplitRows(key);
    // Times on splits 1 and 3 rule out folding, so each time stays where it was typed.
    EXPECT_EQ(rows(), (QStringList{"1=  :29.05", "2= 1:01.00", "3= 1:31.90", "4=2:01.35"}));

    // The first part's rows have to go, because preparing fills gaps and does not start afresh.
    exec(QStringLiteral("DELETE FROM splits"));
    prepareSplitRows(key, QStringLiteral("2:01.35"), 8);
    storeSplitTime(key, 2, typeSplit(QStringLiteral("2905")).text);
    storeSplitTime(key, 4, typeSplit(QStringLiteral("10100")).text);
    tidySplitRows(key);
    // Times on 2, 4 and 8 fold to 1, 2 and 4. Split 6 was blank, so split 3 is a blank row between
    // them.
    EXPECT_EQ(rows(), (QStringList{"1=  :29.05", "2= 1:01.00", "3= ", "4=2:01.35"}));
    EXPECT_EQ(rows("dectime"), (QStringList{"1=29.05", "2=61.00", "3= ", "4=121.35"}));
}

TEST_F(SplitsTest, DecreasingStoredSplitsFailTheExitCheck)
{
    // No result and a total of 0 give rows without a time, so the check sees nothing but the two
    // stored below.
    prepareSplitRows(key, QString(), 0);
    storeSplitTime(key, 1, QStringLiteral("  :31.05"));
    storeSplitTime(key, 2, QStringLiteral("  :29.90"));
    EXPECT_FALSE(storedSplitsAreCumulative(key));
    storeSplitTime(key, 2, QStringLiteral("  :31.05"));
    EXPECT_TRUE(storedSplitsAreCumulative(key));
}

TEST_F(SplitsTest, LaterOpeningsFillTheGapsUpToThirtyThree)
{
    add(1, QStringLiteral("  :31.05"));
    add(2, QStringLiteral(" 1:05.20"));
    add(5, QStringLiteral(" 2:45.00"));
    // Splits 3, 4 and 6 to 33 are missing. The result goes on split 4 although it is later than
    // the time on split 5: preparing does not look at the order.
    prepareSplitRows(key, QStringLiteral("5:40.00"), 4);
    const QVector<SplitRow> shown = loadSplitRows(key);
    ASSERT_EQ(shown.size(), 33);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(shown.at(i).splitNum, i + 1);
    EXPECT_EQ(shown.at(3).time, QStringLiteral("5:40.00")); // the gap row of the total split
    EXPECT_EQ(shown.at(4).time, QStringLiteral(" 2:45.00"));
    // A second opening adds nothing.
    prepareSplitRows(key, QStringLiteral("5:40.00"), 4);
    EXPECT_EQ(loadSplitRows(key).size(), 33);
}

// Two ways to have nothing to place: DQ is not a time, and a 25 has a total split number of 0,
// which matches no row.
TEST_F(SplitsTest, AFirstOpeningWithoutAResultTimeOrOnA25PlacesNoTime)
{
    prepareSplitRows(key, QStringLiteral("DQ"), 4);
    for (const SplitRow& r : loadSplitRows(key))
        EXPECT_TRUE(r.time.isEmpty()) << r.splitNum;
    exec(QStringLiteral("DELETE FROM splits"));
    prepareSplitRows(key, QStringLiteral(":12.50"), totalSplitNumber(QStringLiteral("25Y")));
    for (const SplitRow& r : loadSplitRows(key))
        EXPECT_TRUE(r.time.isEmpty()) << r.splitNum;
    tidySplitRows(key);
    // With no time in any row, tidying leaves nothing behind, not even blank rows.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(SplitsTest, EditorOpensOnThirtyThreeRowsWithTheResultAndExitTidiesThem)
{
    const QString relayTitle = splitsTitle(QStringLiteral("A Sharks"), QStringLiteral("11-12"),
                                           QStringLiteral("M"), QStringLiteral("Sharks"), true);
    const qint16 choice = runEditor(
        QStringLiteral("2:01.35"), 4,
        [&](FRMSPLITT* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Splits"));
            EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Sharks A 11-12 M"));
            EXPECT_EQ(w->lbltitle1->text(), QStringLiteral("Sharks"));
            Grid* g = grid(QStringLiteral("TDBGrid1"));
            EXPECT_EQ(g->rowCount(), 33);
            // Column 0 holds the split number and column 1 the time, so grid row 3 is split 4.
            EXPECT_EQ(g->text(3, 0), QStringLiteral("4"));
            EXPECT_EQ(g->text(3, 1), QStringLiteral("2:01.35"));
            EXPECT_EQ(g->text(0, 1), QString());
            click(QStringLiteral("cmdOK"));
        },
        relayTitle);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(rows(), (QStringList{"1= ", "2=2:01.35"}));
    EXPECT_EQ(rows("dectime"), (QStringList{"1= ", "2=121.35"}));
}

TEST_F(SplitsTest, TypedSplitsAreStoredAtOnceAndRefusedOnesEmptied)
{
    runEditor(QStringLiteral("2:01.35"), 4, [&](FRMSPLITT*) {
        // Row 1, column 1 is the time of split 2.
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 1, QStringLiteral("10100")));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(1, 1), QStringLiteral(" 1:01.00"));
        // Read while the editor is still open, which shows that the time is stored by the edit and
        // not by closing.
        EXPECT_EQ(value(QStringLiteral("SELECT time FROM splits WHERE splitnum = 2")).toString(),
                  QStringLiteral(" 1:01.00"));
        expectMsg(QString(), QStringLiteral("Invalid time"), vb::OK);
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("995")));
        EXPECT_EQ(grid(QStringLiteral("TDBGrid1"))->text(0, 1), QString());
        click(QStringLiteral("cmdOK"));
    });
    // Only even rows hold times: they fold onto splits 1 and 2.
    EXPECT_EQ(rows(), (QStringList{"1= 1:01.00", "2=2:01.35"}));
}

TEST_F(SplitsTest, DecreasingSplitsKeepTheEditorOpenAndNextStaysChosen)
{
    // Noted inside the script and checked afterwards, since the window is gone once runEditor
    // returns.
    bool stayedOpen = false;
    const qint16 choice = runEditor(QString(), 4, [&](FRMSPLITT* w) {
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 0, 1, QStringLiteral("3105")));
        // 29.90 after 31.05 is a decrease, which makes both attempts to leave fail until the cell
        // is changed to 1:05.20.
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 1, QStringLiteral("2990")));
        expectMsg(QString(), QStringLiteral("Invalid Splits\r\rSplits must be Cumulative."), vb::OK);
        click(QStringLiteral("cmdNext"));
        expectMsg(QString(), QStringLiteral("Invalid Splits\r\rSplits must be Cumulative."), vb::OK);
        w->close(); // the close box runs the same check
        stayedOpen = w->isVisible();
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 1, QStringLiteral("10520")));
        click(QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(stayedOpen);
    // The Next pressed before the failed check still counts: closing with cmdOK does not set the
    // choice back to 0.
    EXPECT_EQ(choice, 2);
    EXPECT_EQ(rows(), (QStringList{"1=  :31.05", "2= 1:05.20"}));
}

TEST_F(SplitsTest, NextAndPrevStepOverUnnamedRowsAndStopAtTheEnds)
{
    // The last number is the athlete; the row with 0 and no name is the one to be stepped over.
    // The F is shown in the title, while the round handed to the editor is the P passed in the
    // call.
    const std::vector<SplitsGridRow> grid{{"Ann Lee", "12", "F", "Lakeside", " 1:02.34", 7},
                                          {"", "", "", "", "", 0},
                                          {"Bea Kay", "11", "F", "Riverside", "DQ", 8},
                                          {"Cy Dunn", "12", "F", "Lakeside", "", 9}};
    auto rowAt = [&](int r) { return grid.at(static_cast<size_t>(r)); };
    QStringList seen;
    std::vector<qint16> choices{2, 2, 1, 1, 1, 2, 2};
    size_t next = 0;
    auto edit = [&](SplitsShowing& sh) {
        seen << QStringLiteral("%1 %2 %3").arg(sh.athlete).arg(sh.title.left(30).trimmed(), sh.resultTime);
        // The distance is 100Y, and 100 / 50 = 2.
        EXPECT_EQ(sh.totalSplit, 2);
        EXPECT_EQ(sh.round, QStringLiteral("P"));
        return choices.at(next++);
    };
    // Next, Next, Prev, Prev (past the first row: stops there).
    EXPECT_EQ(stepThroughSplits(4, 0, rowAt, 1, QStringLiteral("P"), QStringLiteral("100Y"), false, edit), 0);
    EXPECT_EQ(seen, (QStringList{"7 Ann Lee 12 F 1:02.34", "8 Bea Kay 11 F DQ", "9 Cy Dunn 12 F ",
                                 "8 Bea Kay 11 F DQ", "7 Ann Lee 12 F 1:02.34"}));
    // Next past the last named row leaves the grid on it.
    seen.clear();
    // Starts on row 2, goes on to row 3 and stays there because no named row follows.
    EXPECT_EQ(stepThroughSplits(4, 2, rowAt, 1, QStringLiteral("P"), QStringLiteral("100Y"), false, edit), 3);
    EXPECT_EQ(seen.size(), 2);

    expectMsg(QString(), QStringLiteral("Select athlete first."), vb::OK);
    // Starting on the unnamed row brings the message and -1 without opening the editor.
    EXPECT_EQ(stepThroughSplits(4, 1, rowAt, 1, QStringLiteral("P"), QStringLiteral("100Y"), false, edit),
              -1);
    // An empty grid gives -1 as well.
    EXPECT_EQ(stepThroughSplits(0, 0, rowAt, 1, QStringLiteral("P"), QStringLiteral("100Y"), false, edit),
              -1);
}

TEST_F(SplitsTest, TheCloseBoxClosesCumulativeSplitsLikeExit)
{
    const qint16 choice = runEditor(QStringLiteral(":58.12"), 1, [&](FRMSPLITT* w) {
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), 1, 1, QStringLiteral("10500")));
        w->close();
    });
    EXPECT_EQ(choice, 0);
    // Split 1 holds the result, because the total split number is 1, so nothing folds and both
    // rows keep their places.
    EXPECT_EQ(rows(), (QStringList{"1=:58.12", "2= 1:05.00"}));
    EXPECT_EQ(rows("dectime"), (QStringList{"1=58.12", "2=65.00"}));
}
