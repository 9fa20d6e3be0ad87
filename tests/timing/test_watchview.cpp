/*
 * Drives the watch window and the Dolphin session chooser through the user's actions, with timer
 * files placed in a test folder and entries in a test meet's database. A test prepares its files,
 * registers with onModal what to do while the window is open, and calls load, which passes a Call
 * to Loader and collects what it hands back. Expected messages are registered the same way, before
 * the step that raises them. The assertions then compare the grid seen inside the window, the
 * times and marks returned by lane, and, for Dolphin races, the watches stored in the entries
 * table.
 */
#include "platform/db/database.h"
#include "platform/savefailure.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/testmeet.h"
#include "support/testpaths.h"
#include "timing/ui/frmgetdolphinfiles.h"
#include "timing/ui/frmwtsview.h"
#include "timing/ui/timingwindows.h"
#include "timing/watchview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
QString S(const char* s)
{
    return QString::fromLatin1(s);
}

const QString kView = QStringLiteral("FrmWTSView");
const QString kGrid = QStringLiteral("Grid1");

class WatchViewTest : public MeetTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first. Then the timer folder setting is pointed at the test's own
        // Timer directory, where placeFixture and write put their files; without it Loader would
        // not find them.
        MeetTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Timer"))));
        setupValue(SetupTimerFileFolder) = path(QStringLiteral("Timer"));
    }

    // QFile::copy does not overwrite, so placing the same fixture twice in one test fails. The
    // ASSERT ends this helper and not the calling test.
    void placeFixture(const char* name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVALEN_FIXTURES "/timing/") + QLatin1String(name),
                                path(QStringLiteral("Timer/")) + QLatin1String(name)));
    }
    // An existing file of that name is emptied first. The file is closed when f goes out of scope,
    // so the text is on disk before the caller opens a window.
    void write(const char* name, const QByteArray& text)
    {
        QFile f(path(QStringLiteral("Timer/")) + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // The defaults ask for heat 3 of event 12 in the preliminaries, ten lanes, from a Wireless
    // Timing file; kind 2 asks for a Dolphin race. entryIds is indexed by lane with element 0
    // unused, so {0, 201, 202} gives lane 1 entry 201.
    struct Call {
        QString round = QStringLiteral("P");
        QString event = QStringLiteral("12");
        QString heat = QStringLiteral("3");
        QString race;
        qint16 laneCount = 10;
        qint16 kind = 1;
        QString session = QStringLiteral("1");
        QList<qint64> entryIds;
    };
    // Element 0 of times carries the outcome, a blank for OK and X for Cancel, and elements 1 to
    // 12 belong to the lanes. Everything starts as "old" and true, so a test can tell an element
    // Loader left alone from one it wrote.
    struct Result {
        QStringList times = QStringList(13, QStringLiteral("old"));
        QList<bool> use = QList<bool>(13, true);
        bool none = false;
    };
    // Loader returns after its window has closed, so the onModal step that closes it must be
    // registered before this call. The results come back through the references to r.
    Result load(Call c)
    {
        Result r;
        form<FrmWTSView>()->Loader(c.round, c.event, c.heat, c.race, c.laneCount, r.times, r.none, c.kind,
                                   c.session, r.use, c.entryIds);
        return r;
    }

    QString cell(int row, int col) { return grid(kGrid)->text(row, col); }
    bool ticked(int row, int col) { return WatchView::checked(grid(kGrid)->value(row, col)); }
    QStringList captions()
    {
        QStringList out;
        Grid* g = grid(kGrid);
        for (int c = 0; c < g->colCount(); ++c)
            out.append(g->model()->headerData(c, Qt::Horizontal).toString());
        return out;
    }
    // Types into a cell's editor and leaves it open.
    void typeWithoutEnter(int row, int col, const QString& text)
    {
        Grid* g = grid(kGrid);
        g->setFocus();
        g->setCurrentCell(row, col);
        // F2 opens the cell's editor, which is then found as a visible line edit inside the
        // viewport. No Enter follows, so the new text is still in the editor and not yet in the
        // grid.
        QTest::keyClick(g, Qt::Key_F2);
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible()) {
                // With the old text selected, the typed keys replace it instead of being added to
                // it.
                e->selectAll();
                QTest::keyClicks(e, text);
            }
        }
    }

    // A column name cannot be bound as a parameter, so it is joined into the statement; the id is
    // bound. A NULL field comes back as an empty string, which is why untouched fields are
    // compared with QString().
    QString entryField(qint64 eid, const char* field)
    {
        return meetDatabase()
            .scalar(QStringLiteral("SELECT ") + QLatin1String(field) + QStringLiteral(" FROM entries WHERE EID = ?"),
                    {eid})
            .toString();
    }
    // The third watch of both rounds starts with a marker, 99.99 or 88.88, to show later whether a
    // file without a third watch overwrites it. The other watch fields are not set, so they read
    // back empty.
    void addEntries(const QList<qint64>& eids)
    {
        for (qint64 eid : eids)
            meetDatabase().execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, prelimdolphin3, "
                                                  "finaldolphin3) VALUES (?, ?, 12, '99.99', '88.88')"),
                                   {eid, eid});
    }
};

// ---- Kind 1: a Wireless Timing race file

TEST_F(WatchViewTest, WirelessFileShowsItsLanesAndImportsThem)
{
    placeFixture("P0120300A1.WTS");
    // Row 0 is lane 1. Column 0 holds the lane, columns 1, 3 and 5 the buttons with their boxes to
    // the right, column 7 the lane time and column 8 its box. Lane 1 shows the middle of its three
    // buttons, lane 2 the mean of 31.00 and 31.04.
    onModal(kView, [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("Wireless Timing System - View File"));
        EXPECT_EQ(textOf(QStringLiteral("Label2")), S("Event 12  Heat 3  Race "));
        EXPECT_EQ(captions(), QStringList({S("LANE"), S("B1"), S("USE"), S("B2"), S("USE"), S("B3"), S("USE"),
                                           S("AVG"), S("USE")}));
        EXPECT_EQ(grid(kGrid)->rowCount(), 10);
        const QStringList lane1 = {S("1"), S("  :30.11"), S("  :30.13"), S("  :30.12"), S("  :30.12")};
        EXPECT_EQ(QStringList({cell(0, 0), cell(0, 1), cell(0, 3), cell(0, 5), cell(0, 7)}), lane1);
        EXPECT_EQ(QStringList({cell(1, 0), cell(1, 1), cell(1, 3), cell(1, 5), cell(1, 7)}),
                  QStringList({S("2"), S("  :31.00"), S("  :31.04"), QString(), S("  :31.02")}));
        EXPECT_TRUE(ticked(0, 8));
        EXPECT_TRUE(ticked(1, 8));
        EXPECT_TRUE(ticked(1, 4));
        // Lane 2 has no third button, and an empty cell starts without a mark.
        EXPECT_FALSE(ticked(1, 6));
        EXPECT_EQ(cell(2, 0), QString());
        EXPECT_FALSE(ticked(2, 8));
        EXPECT_TRUE(grid(kGrid)->columnSpec(0).readOnly);
        EXPECT_TRUE(grid(kGrid)->columnSpec(7).readOnly);
        EXPECT_TRUE(grid(kGrid)->columnSpec(8).checkBox);
        EXPECT_EQ(grid(kGrid)->columnSpec(7).back, QColor(255, 0, 0));
        click(QStringLiteral("CmdOK"));
    });
    const Result r = load(Call{});
    EXPECT_FALSE(r.none);
    EXPECT_EQ(r.times[0], S(" "));
    EXPECT_EQ(r.times[1], S("  :30.12"));
    EXPECT_EQ(r.times[2], S("  :31.02"));
    EXPECT_TRUE(r.use[1]);
    EXPECT_TRUE(r.use[2]);
    // Lanes of the heat that have no time come back as SCR and not in use. The loop ends at 10
    // because the call asks for ten lanes.
    for (int lane = 3; lane <= 10; ++lane) {
        EXPECT_EQ(r.times[lane], S("SCR")) << lane;
        EXPECT_FALSE(r.use[lane]) << lane;
    }
}

TEST_F(WatchViewTest, WirelessFileMissingOrEmptyLeavesTheWindowUnshown)
{
    // The first line decides: 1;B1 is too short to hold a time, so the file counts as empty
    // although its second line is complete.
    write("P01204zzzz.WTS", "1;B1\r\n1;B2;30.10\r\n");
    write("F?????0001.WTS", "1;B1;30.10\r\n"); // a name no box may reach
    struct Case {
        const char* heat;
        const char* race;
        const char* message;
    };
    // Heat 5 has no file. The race abc reads as no number, so the file is again found by event and
    // heat, while the message repeats the text as given. With heat 0 and ../1 there is no pattern
    // to search with at all.
    const Case cases[] = {
        {"5", "", "File Not found"},
        {"4", "", "FILE IS EMPTY!\rNo data for Event: 12  Heat: 4  Race#: "},
        {"4", "abc", "FILE IS EMPTY!\rNo data for Event: 12  Heat: 4  Race#: abc"},
        {"0", "../1", "File Not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectMsg(S("Abort"), S(c.message), vb::OK);
        Call call;
        call.heat = S(c.heat);
        call.race = S(c.race);
        const Result r = load(call);
        EXPECT_TRUE(r.none);
        EXPECT_EQ(r.times[0], S(" "));
        EXPECT_EQ(r.times[1], S("old")) << "only element 0 is written";
        EXPECT_TRUE(r.use[1]);
        verifyPrompts();
    }
}

TEST_F(WatchViewTest, WirelessLaneWithoutButtonFieldsKeepsItsRowWithoutATime)
{
    // The race number 57 finds this file by the end of its name; the five characters after the
    // round letter may be anything. The highest button with a B is 1, since X2 does not count, so
    // columns 3 to 6 have no caption.
    write("FAAAAA0057.WTS", "1;B1;30.11\r\n2;X1;31.00\r\n2;X2;31.10\r\n3;B1;32.00;\r\n\r\n");
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(captions().mid(1, 6), QStringList({S("B1"), S("USE"), QString(), QString(), QString(), QString()}))
            << "buttons above the highest in the file have no caption";
        EXPECT_EQ(cell(1, 0), S("2"));
        EXPECT_EQ(cell(1, 7), QString());
        EXPECT_FALSE(ticked(1, 8));
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.round = S("F");
    call.race = S("57");
    const Result r = load(call);
    EXPECT_EQ(r.times[1], S("  :30.11"));
    EXPECT_EQ(r.times[2], S("SCR"));
    EXPECT_FALSE(r.use[2]);
    EXPECT_EQ(r.times[3], S("  :32.00"));
}

TEST_F(WatchViewTest, WirelessLanesAboveTheHeatsLanesAndButtonsOfZeroTakeNothing)
{
    // Twelve lanes, a group for a lane 13 the heat does not have, and lane 5's second button at 0.
    QByteArray text;
    for (int lane = 1; lane <= 12; ++lane) {
        // The group for lane 13 stands between lanes 4 and 5. If it were given a row, lane 5 and
        // those after it would slide down by one.
        if (lane == 5)
            text += "13;B1;40.00\r\n";
        // The last digit of the lane goes into the seconds, so lane 4 has 34.10 and lane 12 has
        // 32.10. A time that lands in a neighbouring row is noticed.
        text += QByteArray::number(lane) + ";B1;3" + QByteArray::number(lane % 10) + ".10\r\n";
        if (lane == 5)
            text += "5;B2;0\r\n";
    }
    write("F01203zzzz.WTS", text);
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(grid(kGrid)->rowCount(), 12);
        for (int lane = 1; lane <= 12; ++lane) {
            SCOPED_TRACE(lane);
            EXPECT_EQ(cell(lane - 1, 0), QString::number(lane));
            EXPECT_EQ(cell(lane - 1, 7), QStringLiteral("  :3%1.10").arg(lane % 10));
            EXPECT_TRUE(ticked(lane - 1, 8));
        }
        EXPECT_EQ(cell(4, 3), QString()) << "a button of 0 shows no time";
        EXPECT_FALSE(ticked(4, 4)) << "and is not in use";
        EXPECT_TRUE(ticked(4, 2));
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.round = S("F");
    call.laneCount = 12;
    const Result r = load(call);
    EXPECT_FALSE(r.none);
    for (int lane = 1; lane <= 12; ++lane) {
        EXPECT_EQ(r.times[lane], QStringLiteral("  :3%1.10").arg(lane % 10)) << lane;
        EXPECT_TRUE(r.use[lane]) << lane;
    }
}

// Each button cell is read as the timer files read a time: a time with a minutes part is shown and
// in use, text that is no time (or a time of 100 minutes or more) is neither, and the lane time
// follows what is shown.
TEST_F(WatchViewTest, WirelessButtonCellsAreReadAsTheTimerFilesReadATime)
{
    // 0:45.10 is 45.10, and its mean with 45.30 is 45.20. 6000 seconds are exactly 100 minutes,
    // the first value that is no longer a time. Lanes 2 and 3 therefore fall back on their one
    // remaining button.
    write("F01203zzzz.WTS", "1;B1;0:45.10\r\n1;B2;45.30\r\n"
                            "2;B1;12abc\r\n2;B2;46.00\r\n"
                            "3;B1;6000\r\n3;B2;47.00\r\n");
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(cell(0, 1), QStringLiteral("  :45.10"));
        EXPECT_TRUE(ticked(0, 2));
        EXPECT_EQ(cell(0, 7), QStringLiteral("  :45.20")) << "the mean of both buttons shown";
        for (int row : {1, 2}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(cell(row, 1), QString());
            EXPECT_FALSE(ticked(row, 2));
        }
        EXPECT_EQ(cell(1, 7), QStringLiteral("  :46.00"));
        EXPECT_EQ(cell(2, 7), QStringLiteral("  :47.00"));
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.round = S("F");
    const Result r = load(call);
    EXPECT_EQ(r.times.mid(1, 3), (QStringList{"  :45.20", "  :46.00", "  :47.00"}));
}

TEST_F(WatchViewTest, TypedTimesAreCheckedAndTheLaneTimeFollows)
{
    placeFixture("P0120300A1.WTS");
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(textOf(QStringLiteral("Label1")).left(42), S("These are the times in the requested file."));
        enum class Told { Nothing, Invalid, Digits };
        struct Case {
            const char* typed;
            Told told; // under the title "Reminder"
            const char* cell;
        };
        // The cases are typed one after another into the third button of lane 2. A time that is
        // accepted ticks the box beside it; a refused one brings a message, empties the cell and
        // clears the box.
        const Case cases[] = {
            {"3012", Told::Nothing, "  :30.12"}, {"10512", Told::Nothing, " 1:05.12"},
            {"1000", Told::Nothing, "  :10.00"}, {"1234567", Told::Nothing, "23:45.67"},
            {"0945", Told::Invalid, ""},         {"5", Told::Invalid, ""},
            {"6512", Told::Invalid, ""},         {"12.34", Told::Digits, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // The message appears while the edit is being taken over, so it has to be expected
            // before editCell.
            if (c.told != Told::Nothing)
                expectMsg(S("Reminder"), S(c.told == Told::Invalid ? WatchView::InvalidTime : WatchView::OnlyDigits),
                          vb::OK);
            ASSERT_TRUE(editCell(kGrid, 1, 5, S(c.typed)));
            verifyPrompts();
            EXPECT_EQ(cell(1, 5), S(c.cell));
            EXPECT_EQ(ticked(1, 6), c.told == Told::Nothing);
        }
        // Lane 2 now has 31.00 and 31.04 with an empty third cell: its USE box does not stay ticked.
        toggleCell(kGrid, 1, 6);
        EXPECT_FALSE(ticked(1, 6));
        EXPECT_EQ(cell(1, 7), S("  :31.02"));

        // Lane 1 as 30.10 / 30.30 / 30.20: unticking the second gives the mean of the others.
        editCell(kGrid, 0, 1, S("3010"));
        editCell(kGrid, 0, 3, S("3030"));
        editCell(kGrid, 0, 5, S("3020"));
        EXPECT_EQ(cell(0, 7), S("  :30.20"));
        // Without the second button 30.10 and 30.20 remain, and their mean is 30.15. The cell
        // keeps its text, so ticking it again brings back the middle of three, 30.20.
        toggleCell(kGrid, 0, 4);
        EXPECT_EQ(cell(0, 7), S("  :30.15"));
        toggleCell(kGrid, 0, 4);
        EXPECT_EQ(cell(0, 7), S("  :30.20"));

        // Emptying every time of lane 2 empties its lane time and unticks it.
        editCell(kGrid, 1, 1, S(" "));
        editCell(kGrid, 1, 3, S(" "));
        EXPECT_EQ(cell(1, 7), QString());
        EXPECT_FALSE(ticked(1, 8));

        click(QStringLiteral("CmdUseNone"));
        EXPECT_FALSE(ticked(0, 8));
        click(QStringLiteral("CmdUseAll"));
        EXPECT_TRUE(ticked(0, 8));
        EXPECT_FALSE(ticked(1, 8)) << "no lane time, no mark";
        EXPECT_EQ(cell(0, 7), S("  :30.20")) << "the marks leave the times alone";
        click(QStringLiteral("CmdCancel"));
    });
    const Result r = load(Call{});
    // Cancel is told through element 0 alone: the lane times and marks are still handed back, so a
    // caller has to look at element 0 before using them.
    EXPECT_EQ(r.times[0], S("X"));
    EXPECT_EQ(r.times[1], S("  :30.20")) << "the times as they stood";
    EXPECT_TRUE(r.use[1]);
    EXPECT_EQ(r.times[2], S("SCR"));
    EXPECT_FALSE(r.use[2]);
}

TEST_F(WatchViewTest, OkTakesOverTheCellBeingTypedAndEscCancels)
{
    placeFixture("P0120300A1.WTS");
    onModal(kView, [this](QWidget*) {
        // If the open editor were not taken over, the file's 30.11 would still count and the
        // middle would be 30.12. With 31.50 it is 30.13, so the result shows that the edit
        // arrived.
        typeWithoutEnter(0, 1, S("3150"));
        click(QStringLiteral("CmdOK"));
    });
    const Result ok = load(Call{});
    EXPECT_EQ(ok.times[0], S(" "));
    EXPECT_EQ(ok.times[1], S("  :30.13")) << "31.50, 30.13 and 30.12";

    // Escape is pressed on a button and still cancels the window. This second load reads the file
    // again, and the 31.50 typed before is gone.
    onModal(kView, [this](QWidget*) { press(QStringLiteral("CmdUseAll"), Qt::Key_Escape); });
    const Result cancelled = load(Call{});
    EXPECT_EQ(cancelled.times[0], S("X"));
    EXPECT_EQ(cancelled.times[1], S("  :30.12"));
}

// ---- Kind 2: a CTS Dolphin race

TEST_F(WatchViewTest, DolphinRaceIsStoredShownAndFlagged)
{
    placeFixture("001-012-03A-0007.do3");
    addEntries({201, 202, 203, 204});
    onModal(kView, [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("CTS Dolphin Timing System"));
        EXPECT_EQ(captions(), QStringList({S("LANE"), S("A"), S("Use"), S("B"), S("Use"), S("C"), S("Use"),
                                           S("TIME"), S("USE")}));
        // The label ends in a date and time that cannot be written down in advance, so its form is
        // matched instead.
        const QRegularExpression label(QStringLiteral(
            "^Event 12  Heat 3  Race 7  1  \\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d\\d:\\d\\d [AP]M$"));
        EXPECT_TRUE(label.match(textOf(QStringLiteral("Label2"))).hasMatch()) << textOf(QStringLiteral("Label2")).toStdString();
        // The third line, "3;30.11;30.12;": the mean of two is cut.
        EXPECT_EQ(QStringList({cell(2, 1), cell(2, 3), cell(2, 5), cell(2, 7)}),
                  QStringList({S("  :30.11"), S("  :30.12"), QString(), S("  :30.11")}));
        EXPECT_TRUE(ticked(2, 2));
        EXPECT_TRUE(ticked(2, 4));
        EXPECT_FALSE(ticked(2, 6));
        EXPECT_TRUE(ticked(2, 8));
        EXPECT_EQ(cell(3, 1), S(" 1:05.23"));
        // Three watches close together; then lanes with fewer watches than the most.
        EXPECT_EQ(QStringList({cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0)}),
                  QStringList({S("1"), S("2-"), S("3-"), S("4-")}));
        const QAbstractItemModel* m = grid(kGrid)->model();
        // The dash marks a flagged lane and its number is drawn in red as well; the colour is read
        // from the model, as the view does. Lane 1 must not be red.
        EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        EXPECT_NE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        click(QStringLiteral("CmdCancel"));
    });
    Call call;
    call.kind = 2;
    call.race = S("7");
    call.entryIds = {0, 201, 202, 203, 204};
    const Result r = load(call);
    EXPECT_EQ(r.times[0], S("X"));
    EXPECT_EQ(r.times[3], S("  :30.11"));
    EXPECT_EQ(r.times[1], S("  :29.89"));
    EXPECT_EQ(r.times[5], S("SCR"));

    // Stored before the window showed, and kept through Cancel.
    EXPECT_EQ(entryField(203, "prelimdolphin1"), S("30.11"));
    EXPECT_EQ(entryField(203, "prelimdolphin2"), S("30.12"));
    // The file has no third watch for lane 3, so the field keeps its marker instead of being
    // emptied.
    EXPECT_EQ(entryField(203, "prelimdolphin3"), S("99.99"));
    EXPECT_EQ(entryField(204, "prelimdolphin1"), S("65.23"));
    // The round is P, so the fields of the finals must still be untouched here.
    EXPECT_EQ(entryField(201, "finaldolphin1"), QString());

    // Finals write the final fields.
    onModal(kView, [this](QWidget*) { click(QStringLiteral("CmdOK")); });
    call.round = S("F");
    const Result finals = load(call);
    EXPECT_EQ(finals.times[0], S(" "));
    EXPECT_EQ(entryField(201, "finaldolphin1"), S("29.87"));
    EXPECT_EQ(entryField(201, "finaldolphin3"), S("29.89"));
    EXPECT_EQ(entryField(203, "finaldolphin3"), S("88.88"));
}

TEST_F(WatchViewTest, DolphinFlagsAPairApartAndAMissingWatch)
{
    // The file is found by session 2 and race 9, though its name carries another event and heat
    // than the call. Lane 1 is flagged because A and B are 0.40 apart, lane 3 because it has two
    // watches where others have three. In lane 2 the far C does not matter, and the 0.30 of lane 4
    // is not more than the limit.
    write("002-001-01A-0009.do3",
          "header\r\n1;30.00;30.40;30.20\r\n2;30.00;30.20;31.00\r\n3;30.00;;30.10\r\n4;30.00;30.30;30.10\r\n");
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(QStringList({cell(0, 0), cell(1, 0), cell(2, 0), cell(3, 0), cell(4, 0)}),
                  QStringList({S("1-"), S("2"), S("3-"), S("4"), QString()}));
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.kind = 2;
    call.race = S("9");
    call.session = S("2");
    const Result r = load(call);
    EXPECT_EQ(r.times[1], S("  :30.20")) << "a flagged lane still counts by its number";
    EXPECT_EQ(r.times[2], S("  :30.20"));
    // The mean of the two watches present, 30.00 and 30.10.
    EXPECT_EQ(r.times[3], S("  :30.05"));
}

TEST_F(WatchViewTest, DolphinLinesFillTheRowsOfTheirOwnLanes)
{
    placeFixture("001-012-04A-0008.do3"); // lanes 1, 3, 13 and 11
    addEntries({301, 302, 303, 311});
    // Lane 11 belongs to the heat in the first pass and lies beyond its ten lanes in the second.
    // Lane 13 has no row in either.
    for (const qint16 laneCount : {qint16(12), qint16(10)}) {
        SCOPED_TRACE(laneCount);
        onModal(kView, [&](QWidget*) {
            EXPECT_EQ(grid(kGrid)->rowCount(), laneCount);
            EXPECT_EQ(cell(1, 0), QString()) << "lane 2 has no line";
            EXPECT_EQ(cell(2, 0), S("3"));
            click(QStringLiteral("CmdOK"));
        });
        Call call;
        call.kind = 2;
        call.heat = S("4");
        call.race = S("8");
        call.laneCount = laneCount;
        // Entry 302 stands for lane 2, which has no line in the file, and entry 311 sits at index
        // 11. Matching lines by their position would give the watches to the wrong swimmers.
        call.entryIds = {0, 301, 302, 303, 0, 0, 0, 0, 0, 0, 0, 311, 0};
        const Result r = load(call);
        EXPECT_EQ(r.times[2], S("SCR"));
        EXPECT_FALSE(r.use[2]);
        EXPECT_EQ(r.times[3], S("  :28.12"));
        EXPECT_TRUE(r.use[3]);
        if (laneCount == 12) {
            EXPECT_EQ(r.times[11], S("  :33.31"));
            EXPECT_TRUE(r.use[11]);
            EXPECT_EQ(r.times[12], S("SCR"));
            EXPECT_EQ(entryField(311, "prelimdolphin2"), S("33.31"));
        }
    }
    EXPECT_EQ(entryField(303, "prelimdolphin1"), S("28.10"));
    EXPECT_EQ(entryField(302, "prelimdolphin1"), QString()) << "the empty lane's swimmer keeps nothing";
}

TEST_F(WatchViewTest, DolphinFileMissingOrDamaged)
{
    // A damaged file still opens the window, so OK answers with a blank in element 0 while the
    // lanes keep their old values. A missing file shows no window and answers X, which is why no
    // onModal step is registered for the second load.
    write("001-001-01A-0010.do3", "header only\r\n");
    // A damaged file: told, and the window opens without lanes.
    expectMsg(S("Abort"), S("FILE IS DAMAGED or EMPTY!\rNo data for Event: 12  Heat: 3  Race#: 10"), vb::OK);
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(cell(0, 0), QString());
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.kind = 2;
    call.race = S("10");
    const Result damaged = load(call);
    EXPECT_EQ(damaged.times[0], S(" "));
    EXPECT_EQ(damaged.times[1], S("old")) << "no lanes handed back";

    // No file: the lookup's message, no window, "X".
    expectMsg(S("Abort"),
              S("File Not found, Be sure PATH is correct.\r\rClick GET SESSION to be sure you are on the correct "
                "session."),
              vb::OK);
    call.race = S("11");
    const Result missing = load(call);
    EXPECT_EQ(missing.times[0], S("X"));
    EXPECT_EQ(missing.times[1], S("old"));
}

TEST_F(WatchViewTest, DolphinEntryHeldByAnotherComputerIsReportedAndTheWindowOpens)
{
    placeFixture("001-012-03A-0007.do3");
    addEntries({201, 202, 203, 204});
    // A short wait makes the blocked writes give up quickly instead of holding up the test.
    meetDatabase().setBusyTimeout(20);
    // The lock is held through the whole load, so the four entries cannot be written. One message
    // names all their lanes, and the window then opens with the times from the file.
    ForeignLock lock(meetDatabase().path());
    ASSERT_TRUE(lock.held());
    expectMsg(S(NotSavedTitle),
              S("The record of the watches of lanes 1, 2, 3, 4 was not saved.\r\r") + S(LockedReason), vb::OK);
    onModal(kView, [this](QWidget*) {
        EXPECT_EQ(cell(2, 7), S("  :30.11"));
        click(QStringLiteral("CmdOK"));
    });
    Call call;
    call.kind = 2;
    call.race = S("7");
    call.entryIds = {0, 201, 202, 203, 204};
    const Result r = load(call);
    // The lock goes before the field is read back. The field is still empty, so the watches were
    // not written at some later point of the load.
    lock.release();
    EXPECT_EQ(r.times[3], S("  :30.11"));
    EXPECT_EQ(entryField(203, "prelimdolphin1"), QString());
}

TEST_F(WatchViewTest, AnotherKindReadsAsTheCallBefore)
{
    // Kind 7 is neither 1 nor 2, so the window goes on with the kind of the load before. The first
    // load is needed to set that kind to 1.
    placeFixture("P0120300A1.WTS");
    onModal(kView, [this](QWidget*) { click(QStringLiteral("CmdOK")); });
    load(Call{});
    onModal(kView, [this](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), S("Wireless Timing System - View File"));
        click(QStringLiteral("CmdOK"));
    });
    Call again;
    again.kind = 7;
    EXPECT_EQ(load(again).times[1], S("  :30.12"));
}

// ---- The session chooser

class DolphinSessionTest : public WatchViewTest
{
protected:
    QString chosen(const QStringList& files, const QString& stored)
    {
        // The folder is rebuilt for each case, since files left from the case before would add
        // their sessions to the list.
        QDir(path(QStringLiteral("Timer"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("Timer")));
        for (const QString& f : files)
            write(f.toLatin1().constData(), "header\r\n");
        // The stored session must be set before the window opens, because the choice is made on
        // opening.
        setupValue(SetupDolphinSession) = stored;
        auto* w = open<FrmGetDolphinFiles>();
        // The text is copied out before unloadAll, after which w must no longer be used. Its first
        // three characters are the session number; the file's date follows them.
        const QString text = w->ComboSessionDolphin->currentText();
        WindowRegistry::unloadAll();
        return text.left(3);
    }
};

TEST_F(DolphinSessionTest, TheStoredSessionIsChosenByItsNumber)
{
    const QStringList oneTwoFive = {S("001-001-01A-0001.do3"), S("002-001-01A-0001.do3"), S("002-002-01A-0002.do3"),
                                    S("005-001-01A-0001.do3")};
    const QStringList twoThreeFour = {S("004-001-01A-0001.do3"), S("003-001-01A-0001.do3"),
                                      S("002-001-01A-0001.do3"), S("000-001-01A-0001.do3"), S("readme.txt")};
    struct Case {
        const QStringList* files;
        const char* stored;
        const char* chosen;
    };
    // The stored text is compared as a number, so a 2 with trailing blanks finds 002. When it
    // matches no session, the lowest one is taken: 005 is not among the second files, and 002 is
    // chosen although its file is listed after 004 and 003. Session 000 and readme.txt are not
    // offered.
    const Case cases[] = {
        {&oneTwoFive, "002", "002"},   {&twoThreeFour, "002", "002"}, {&oneTwoFive, "005", "005"},
        {&twoThreeFour, "005", "002"}, {&oneTwoFive, "", "001"},      {&oneTwoFive, "0", "001"},
        {&oneTwoFive, "2  ", "002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosen(*c.files, S(c.stored)), S(c.chosen)) << c.stored;
    EXPECT_EQ(chosen({}, S("002")), QString());
}

TEST_F(DolphinSessionTest, TheListShowsEachSessionOnceWithItsDateAndOkHides)
{
    // Three files hold two sessions and are written out of order, so the list has to drop the
    // repeat and sort. Session 003 then stands at index 1.
    for (const char* f : {"003-001-01A-0001.do3", "001-004-01A-0004.do3", "001-001-01A-0001.do3"})
        write(f, "header\r\n");
    setupValue(SetupDolphinSession) = S("003");
    auto* w = open<FrmGetDolphinFiles>();
    EXPECT_EQ(w->windowTitle(), S("CTS Dolphin"));
    EXPECT_EQ(textOf(QStringLiteral("Label1")), S("Available sessions:"));
    QComboBox* combo = w->ComboSessionDolphin;
    ASSERT_EQ(combo->count(), 2);
    const QRegularExpression entry(QStringLiteral("^00[13]  \\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d\\d:\\d\\d [AP]M$"));
    EXPECT_TRUE(entry.match(combo->itemText(0)).hasMatch()) << combo->itemText(0).toStdString();
    EXPECT_TRUE(combo->itemText(0).startsWith(S("001  ")));
    EXPECT_TRUE(combo->itemText(1).startsWith(S("003  ")));
    EXPECT_EQ(combo->currentIndex(), 1);
    press(QStringLiteral("ComboSessionDolphin"), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->ComboSessionDolphin->currentText().left(3), S("003")) << "still there for its caller";
}

TEST_F(DolphinSessionTest, BothWindowsAreRegisteredByName)
{
    registerTimingWindows();
    for (const char* name : {"FrmWTSView", "FrmGetDolphinFiles"})
        EXPECT_TRUE(WindowRegistry::registered().contains(S(name))) << name;
}
} // namespace
