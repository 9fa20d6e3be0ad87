/*
 * Commits text in the Time cell of a results row and follows its effects into the row, the screen
 * state, the watch labels and the entries table. A map takes the place of the grid row, and the
 * fixture supplies a meet with one event and one entry. State lives on between the commits of a
 * test, so watch counts, sums and the saved cell text build up in order. A message box has to be
 * announced with expectMsg before the commit that raises it.
 */
#include "test_loadmeet.h"

#include "platform/prompts.h"
#include "reference/eventcuts.h"
#include "results/splits.h"
#include "results/typedentry.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QMap>

#include <gtest/gtest.h>

namespace
{

using namespace ResultsCols;

// The edited row as the grid's before-update handler hands it over.
class MapRow final : public TypedEntryRow
{
public:
    // A column that was never set reads as an empty string, so leaving NameCol out of the map is
    // enough to make a row without an athlete.
    QString cell(int col) const override { return cells.value(col); }
    void setCell(int col, const QString& value) override { cells[col] = value; }
    // Public, so a test can put typed text into a cell without going through setCell, as the grid
    // does before its handler runs.
    QMap<int, QString> cells;
};

// Sets up event 1 with Ann Lee entered in it and a row that shows this entry. The id in EntryIdCol
// ties the row to the record whose watch columns the tests read.
class TypedEntryGridTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because the lines after it write to the meet it prepares.
        ResultsMeetTest::SetUp();
        addEvent({.number = 1});
        eid = addEntry(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 1);
        row.cells = {
            {NameCol, QStringLiteral("Ann Lee")}, {EntryIdCol, QString::number(eid)}, {ExhibCol, "0"}};
    }

    // Types into the Time cell and commits it.
    void commit(const QString& typed, int col = TimeCol)
    {
        // The check reads the typed text from the row, so it must be there before the call. The
        // result is dropped; a test that needs it calls CheckTypedEntry itself.
        row.cells[TimeCol] = typed;
        CheckTypedEntry(s, col, row, labels);
    }
    // NULL comes back as <null>, which tells a watch never written from one written empty. The
    // column name is put into the text because SQL cannot bind a name; the entry id is bound.
    QString entryField(const char* field)
    {
        return value(QStringLiteral("SELECT COALESCE(%1, '<null>') FROM entries WHERE eid = ?")
                         .arg(QString::fromLatin1(field)),
                     {eid})
            .toString();
    }

    ResultsScreenState s;
    MapRow row;
    WatchLabels labels;
    int eid = 0;
};

} // namespace

TEST_F(TypedEntryGridTest, ATypedTimeFillsTheRowAndIsKeptAsWatchOneOfTheRound)
{
    s.RoundFlag = QStringLiteral("P");
    // A cut of 65.00 that the typed 62.34 beats, which earns the mark c below.
    s.CutList[1] = cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("65.00"));
    commit(QStringLiteral("10234"));
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral(" 1:02.34"));
    EXPECT_EQ(row.cell(DecTimeCol), QStringLiteral("62.34"));
    EXPECT_EQ(row.cell(RecCol), QStringLiteral("c"));
    EXPECT_FALSE(s.StayOnRow);
    EXPECT_EQ(entryField("prelimwatch1"), QStringLiteral("62.34"));
    // The round flag P sends the watch to the prelim column and leaves the final one alone.
    EXPECT_EQ(entryField("finalwatch1"), QStringLiteral("<null>"));

    // An exhibition swim carries no mark; emptying the cell writes no watch time.
    row.cells[ExhibCol] = QStringLiteral("-1");
    // Averaging is not switched on, so this time replaces the first one as watch one: 1:10.00 is
    // 70.00 seconds.
    commit(QStringLiteral("11000"));
    EXPECT_EQ(row.cell(RecCol), QStringLiteral(" "));
    commit(QString());
    EXPECT_EQ(row.cell(TimeCol), QString());
    EXPECT_EQ(row.cell(DecTimeCol), QStringLiteral(" "));
    // Still the 70.00 of the commit before; clearing the cell does not clear the stored watch.
    EXPECT_EQ(entryField("prelimwatch1"), QStringLiteral("70.00"));
}

// A refused value leaves the Time cell as the edit found it: the time it held, or empty where it was
// empty; the grid's handler cancels the commit on the false.
TEST_F(TypedEntryGridTest, RefusedValuesLeaveTheCellAsTheEditFoundItWithTheirBoxAndKeepTheRow)
{
    // +123 is refused because the row already holds Ann Lee; an athlete code needs an empty row.
    const struct {
        const char* typed;
        QString message;
    } refusals[] = {
        {"999", invalidTimeMessage()},
        {"1:2.3", badCharactersMessage()},
        {"3q50", badCharactersMessage()},
        {"31,50", badCharactersMessage()},
        {"+123", QStringLiteral("Only use digits for code number and choose an empty row.")},
    };
    // The six blanks must come back as six blanks, not as an empty text. That is what the cell
    // holds after an averaged watch.
    for (const char* before : {" 1:00.00", "", "      "}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(std::string(r.typed) + " over '" + before + "'");
            s.SavedTimeText = QString::fromLatin1(before);
            // Reset for each value, otherwise the true left by the refusal before would hide a
            // missing one.
            s.StayOnRow = false;
            row.cells[DecTimeCol] = QStringLiteral("60.00");
            expectMsg(QStringLiteral("Reminder"), r.message, vb::OK);
            // Fills the cell by hand instead of using commit, since the returned false is part of
            // what is tested.
            row.cells[TimeCol] = QString::fromLatin1(r.typed);
            EXPECT_FALSE(CheckTypedEntry(s, TimeCol, row, labels));
            // Inside the loop, so a box that fails to appear is reported with the value that
            // should have raised it.
            verifyPrompts();
            EXPECT_EQ(row.cell(TimeCol), QString::fromLatin1(before));
            EXPECT_EQ(row.cell(DecTimeCol), QStringLiteral("60.00"));
            EXPECT_TRUE(s.StayOnRow);
        }
    }
    // None of the refused values may have reached the entry.
    EXPECT_EQ(entryField("finalwatch1"), QStringLiteral("<null>"));
}

TEST_F(TypedEntryGridTest, XRestoresTheTimeTheEditBeganWithAndCodesResetTheWatches)
{
    s.SavedTimeText = QStringLiteral(" 1:00.00");
    // Set to true beforehand so that an undo which cleared it would be noticed.
    s.StayOnRow = true;
    commit(QStringLiteral("12x"));
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral(" 1:00.00"));
    EXPECT_TRUE(s.StayOnRow); // the undo changes nothing else

    // With no saved text there is nothing to restore, so X is treated as bad characters.
    s.SavedTimeText.clear();
    expectMsg(QStringLiteral("Reminder"), badCharactersMessage(), vb::OK);
    commit(QStringLiteral("X"));
    EXPECT_EQ(row.cell(TimeCol), QString());

    // Two watches are already counted. The code must discard them, or they would enter the average
    // of a later time.
    s.AverageWatches = true;
    s.WatchCount = 2;
    s.WatchSum = 120.0F;
    labels.visible = {true, true, false, false, false};
    row.cells[RecCol] = QStringLiteral("*");
    commit(QStringLiteral("dq"));
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral("DQ"));
    EXPECT_EQ(row.cell(DecTimeCol), QStringLiteral("9999.66"));
    EXPECT_EQ(row.cell(RecCol), QString());
    EXPECT_EQ(s.WatchCount, 0);
    EXPECT_EQ(s.WatchSum, 0.0F);
    EXPECT_FALSE(labels.visible[0]);

    // A time typed into a row without an athlete is dropped.
    row.cells[NameCol] = QStringLiteral("  ");
    // A name of blanks counts as no athlete.
    commit(QStringLiteral("10000"));
    EXPECT_EQ(row.cell(TimeCol), QString());
}

TEST_F(TypedEntryGridTest, AveragingShowsAndStoresThreeWatchesAndTheSixthStaysAsTheTime)
{
    s.AverageWatches = true;
    // 0 means averaging is on and no watch has been taken; switching averaging off sets -1.
    s.WatchCount = 0;
    for (const char* t : {"10234", "10241", "10250"})
        commit(QString::fromLatin1(t));
    // Each averaged watch moves to a label and leaves six blanks, ready for the next one.
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral("      "));
    EXPECT_EQ(labels.caption[0], QStringLiteral("#1   1:02.34"));
    EXPECT_EQ(labels.caption[2], QStringLiteral("#3   1:02.50"));
    EXPECT_EQ(labels.visible, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_EQ(entryField("finalwatch1"), QStringLiteral("62.34"));
    EXPECT_EQ(entryField("finalwatch2"), QStringLiteral("62.41"));
    EXPECT_EQ(entryField("finalwatch3"), QStringLiteral("62.50"));
    // The sum is 187.25 and the count 3, so the quotient 62.416 is cut to 62.41.
    EXPECT_EQ(averageWatchSeconds(s.WatchSum, s.WatchCount), QStringLiteral("62.41"));

    for (const char* t : {"10300", "10400"})
        commit(QString::fromLatin1(t));
    // There are five labels but three watch columns, so the fourth and fifth watch are shown and
    // summed without being stored.
    EXPECT_TRUE(labels.visible[4]);
    EXPECT_EQ(entryField("finalwatch3"), QStringLiteral("62.50")); // the 4th and 5th are not stored
    // With the five labels used up, the sixth time stays in the cell as the result, though it is
    // still counted.
    commit(QStringLiteral("10500"));
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral(" 1:05.00"));
    EXPECT_EQ(s.WatchCount, 6);

    // Another row starts its own count.
    resetWatchesForRow(s, labels);
    EXPECT_EQ(s.WatchCount, 0);
    EXPECT_EQ(s.WatchSum, 0.0F);
    EXPECT_EQ(labels.visible, (std::array<bool, 5>{}));
}

namespace
{

class CodePlacingTest : public TypedEntryGridTest
{
protected:
    void SetUp() override
    {
        TypedEntryGridTest::SetUp();
        s.EventNumber = 1;
        s.RoundOption = 1;
        currentEvent().CurEventSex = QStringLiteral("F");
        currentEvent().CurEventIR = QStringLiteral("I");
        currentEvent().CurEventFormat = QStringLiteral("1");
        // The blanks around the name check that it is trimmed before it is shown in capitals.
        bea = addAthlete(QStringLiteral(" Bea "), QStringLiteral("Kay"), QStringLiteral("11"));
        // Replaces the whole map, so Ann's name and entry id are gone from the row.
        row.cells = {{HeatCol, "2"}, {LaneCol, "3"}, {ExhibCol, "0"}, {EntryIdCol, "0"}};
    }
    int bea = 0;
};

} // namespace

TEST_F(CodePlacingTest, PlusCodeInAnEmptyRowGivesTheAthleteANewEntryThere)
{
    // The number after the plus is the athlete's id.
    commit(QStringLiteral("+") + QString::number(bea));
    EXPECT_EQ(row.cell(NameCol), QStringLiteral("BEA KAY"));
    EXPECT_EQ(row.cell(AgeCol), QStringLiteral("11"));
    EXPECT_EQ(row.cell(TeamCol), QStringLiteral("Lakeside"));
    EXPECT_EQ(row.cell(SeedCol), QStringLiteral("NT"));
    EXPECT_EQ(row.cell(TimeCol), QString());
    EXPECT_EQ(row.cell(AthIdCol), QString::number(bea));
    EXPECT_TRUE(s.StayOnRow);
    const QString newEid = row.cell(EntryIdCol);
    EXPECT_GT(newEid.toInt(), eid);
    // One comparison covers seven columns: event 1, heat 2, lane 3 and the seed 9999.55, which the
    // row shows as NT. Joining with NULL gives NULL in SQL, so a column left unset fails the test
    // too.
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT athleteid || '/' || event || '/' || finalheat || '/' || finallane || '/' || "
                        "seedtime || '/' || ri || '/' || haschanged FROM entries WHERE eid = ?"),
                    {newEid})
                  .toString(),
              QStringLiteral("%1/1/2/3/9999.55/I/-1").arg(bea));
    EXPECT_LT(value(QStringLiteral("SELECT dbid FROM entries WHERE eid = ?"), {newEid}).toInt(), 0);

    // The same code again is refused and the row emptied.
    row.cells[NameCol].clear();
    expectMsg(QString(), QStringLiteral("Code %1 already in this event").arg(bea), vb::OK);
    commit(QStringLiteral("+") + QString::number(bea));
    EXPECT_EQ(row.cell(NameCol), QString());
    EXPECT_EQ(row.cell(TimeCol), QString());
}

TEST_F(CodePlacingTest, BadCodesAndWrongKindsAreRefusedAndAWrongGenderOnlyWarned)
{
    expectMsg(QStringLiteral("Reminder"), QStringLiteral("Only use digits for a CODE NUMBER"), vb::OK);
    commit(QStringLiteral("+12a"));
    EXPECT_TRUE(s.StayOnRow);

    expectMsg(QString(), QStringLiteral("No athlete of code 999"), vb::OK);
    commit(QStringLiteral("+999"));

    // A relay team is kept as an athlete record with ir set to R, which is what conflicts with the
    // individual event.
    const int team = addAthlete(QStringLiteral("A"), QStringLiteral("Sharks"), QString());
    exec(QStringLiteral("UPDATE athletes SET ir = 'R' WHERE id = ?"), {team});
    expectMsg(QString(), QStringLiteral("Cannot enter Individual into a Relay event or vice versa"), vb::OK);
    commit(QStringLiteral("+") + QString::number(team));
    EXPECT_EQ(row.cell(NameCol), QString());

    // Zero and a bare plus get the same message as a code typed into an occupied row.
    for (const char* misplaced : {"+0", "+"}) {
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Only use digits for code number and choose an empty row."), vb::OK);
        commit(QString::fromLatin1(misplaced));
    }
    row.cells[NameCol] = QStringLiteral("Ann Lee");
    expectMsg(QStringLiteral("Reminder"),
              QStringLiteral("Only use digits for code number and choose an empty row."), vb::OK);
    commit(QStringLiteral("+") + QString::number(bea));
    EXPECT_EQ(row.cell(NameCol), QStringLiteral("Ann Lee"));
    // Still Ann's entry alone: the refusals above have written nothing.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM entries")).toInt(), 1);

    row.cells[NameCol].clear();
    const int tom =
        addAthlete(QStringLiteral("Tom"), QStringLiteral("Ray"), QStringLiteral("12"), QStringLiteral("M"));
    // This box is only a warning, and the athlete is placed after it.
    expectMsg(QString(), QStringLiteral("Athlete of wrong gender"), vb::OK);
    commit(QStringLiteral("+") + QString::number(tom));
    EXPECT_EQ(row.cell(NameCol), QStringLiteral("TOM RAY"));
}

TEST_F(CodePlacingTest, AFailedWriteTellsTheReasonAndKeepsTheStatementForTheLog)
{
    // The meet file refuses every new entry, every change of one and every split.
    exec(QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON entries BEGIN "
                        "SELECT RAISE(ABORT, 'entries are closed'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON entries BEGIN "
                        "SELECT RAISE(ABORT, 'entries are closed'); END"));
    exec(QStringLiteral("CREATE TRIGGER refuse_split BEFORE INSERT ON splits BEGIN "
                        "SELECT RAISE(ABORT, 'splits are closed'); END"));
    expectMsg(QString(), QStringLiteral("The athlete could not be placed: entries are closed"), vb::OK);
    commit(QStringLiteral("+") + QString::number(bea));
    verifyPrompts();
    EXPECT_EQ(row.cell(TimeCol), QString());
    EXPECT_TRUE(s.StayOnRow);

    // Back to Ann's existing entry, so the next commit has to update a record instead of inserting
    // one.
    row.cells = {{NameCol, QStringLiteral("Ann Lee")}, {EntryIdCol, QString::number(eid)}, {ExhibCol, "0"}};
    expectMsg(
        QString(),
        QStringLiteral("The watch time could not be stored: entries are closed\rThe time stays in the grid."),
        vb::OK);
    commit(QStringLiteral("3000"));
    verifyPrompts();

    expectMsg(QString(), QStringLiteral("The splits could not be stored: splits are closed"), vb::OK);
    // Called directly, so the failure shows both in the returned false and in the box.
    EXPECT_FALSE(openSplitRows({1, 7, QStringLiteral("F")}, QStringLiteral("  :30.00"), 2));
    verifyPrompts();
    // The user gets the reason but no part of the SQL statement, in capitals or not.
    for (const QString& shown : script().shown()) {
        EXPECT_FALSE(shown.contains(QLatin1Char('['))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("INSERT"), Qt::CaseInsensitive)) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive)) << shown.toStdString();
    }
}

TEST_F(TypedEntryGridTest, EnterOnTheEmptyCellPlacesTheAverageCutToHundredths)
{
    s.AverageWatches = true;
    s.WatchCount = 0;
    // With a count of 0 there is no average to place, and the call reports that by returning
    // false.
    EXPECT_FALSE(placeWatchAverage(s, row)) << "no watch time yet";
    commit(QStringLiteral("3000"));
    commit(QStringLiteral("3005"));
    // A commit while averaging leaves blanks in the cell; here it is made truly empty.
    row.cells[TimeCol].clear();
    ASSERT_TRUE(placeWatchAverage(s, row));
    // 30.00 + 30.05 is 60.05, and half of it, 30.025, is cut to 30.02.
    EXPECT_EQ(row.cell(TimeCol), QStringLiteral("  :30.02"));
    EXPECT_EQ(row.cell(DecTimeCol), QStringLiteral("30.02"));
    // Count and sum start again at zero, so the placed watches cannot enter another average.
    EXPECT_EQ(s.WatchCount, 0);
    EXPECT_EQ(s.WatchSum, 0.0F);
}

TEST_F(TypedEntryGridTest, TogglingAveragingExplainsItAndKeepsTheChoiceInTheSetup)
{
    // The explanation is expected when averaging is switched on; no box is announced for switching
    // it off.
    expectMsg(QStringLiteral("Averaging Watch Times"), averagingExplanation(), vb::OK);
    ToggleWatchAveraging(s, true, labels);
    EXPECT_TRUE(s.AverageWatches);
    EXPECT_EQ(s.WatchCount, 0);
    EXPECT_EQ(option(TimerOption::AverageWatch), QStringLiteral("1"));

    // Made visible first, so that hiding it can be seen.
    labels.visible[0] = true;
    ToggleWatchAveraging(s, false, labels);
    EXPECT_FALSE(s.AverageWatches);
    EXPECT_EQ(s.WatchCount, -1);
    EXPECT_FALSE(labels.visible[0]);
    EXPECT_EQ(option(TimerOption::AverageWatch), QStringLiteral("0"));
}
