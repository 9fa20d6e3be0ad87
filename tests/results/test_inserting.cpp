#include "test_lanemoves.h"

#include "common/texthelpers.h"
#include "entries/ui/frmrnames.h"
#include "events/ui/frmcombineevents.h"
#include "platform/db/database.h"
#include "platform/ui/dragcontroller.h"
#include "results/editcommands.h"
#include "results/ui/frminserter.h"
#include "store/notifier.h"
#include "support/seamanswer.h"
#include "sync/syncencode.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace
{
using namespace ResultsCols;

class InsertingTest : public InsertingScreenTest
{
protected:
    void TearDown() override
    {
        DragController::instance().cancel();
        InsertingScreenTest::TearDown();
    }
    Grid* list() { return grid(QStringLiteral("TDBGrid2")); }
    int listRowOf(const QString& first)
    {
        Grid* g = list();
        for (int r = 0; r < g->rowCount(); ++r) {
            if (g->text(r, 0).trimmed() == first)
                return r;
        }
        return -1;
    }
    // Drags the list row whose first column is `first` onto heat/lane of the results grid.
    void place(const QString& first, int heat, int lane)
    {
        const int r = listRowOf(first);
        ASSERT_GE(r, 0) << first.toStdString();
        dragCell(QStringLiteral("TDBGrid2"), r, 0);
        dropOnRow(QStringLiteral("TDBGrid1"), rowOf(heat, lane));
    }
    QString eventLimitText(int limit)
    {
        return QString::fromLatin1(EventLimitText1) + QString::number(limit) + QLatin1String(" .\r\r") +
               QString::fromLatin1(EventLimitText2);
    }
    int count(const QString& sql) { return value(sql).toInt(); }
};

// The insert panel inside the screen: shown by the insert command, narrowed by the team list, a name
// dragged onto an empty lane gets its entry at once; the last one brings the insert command back.
TEST_F(InsertingTest, NamesFromTheInsertPanelTakeTheirLanes)
{
    addEvent({.number = 1});
    addEvent({.number = 2});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
    const int kim = addAthlete("Kim", "Kay", "12", "F", 1);
    addAthlete("Lou", "Lee", "12", "F", 2);
    addEntry(kim, 2, {{"ri", "I"}});
    exec("UPDATE athletes SET IR = 'I'");
    exec("UPDATE meet SET EventLimits = '    01'");
    runScreen([&](ENTERINGRESULTS* w) {
        EXPECT_FALSE(find<QGroupBox>(QStringLiteral("FrmInserter"))->isVisible());
        click(QStringLiteral("cmdInsert"));
        ASSERT_TRUE(find<QGroupBox>(QStringLiteral("FrmInserter"))->isVisible());
        EXPECT_EQ(list()->rowCount(), 2);
        // Over the screen's right side: the list 4600 twips wide, the panel 800 wider.
        const QRect panel = find<QGroupBox>(QStringLiteral("FrmInserter"))->geometry();
        EXPECT_EQ(list()->width(), twipsToPixels(4600));
        EXPECT_EQ(panel.width(), twipsToPixels(5400));
        EXPECT_EQ(panel.x() + panel.width() + twipsToPixels(300), w->width());
        // The list taking the focus: the "Sex" column.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(list(), &focus);
        EXPECT_EQ(list()->col(), 3);
        auto* teams = find<QComboBox>(QStringLiteral("ComboTeams"));
        ASSERT_GE(teams->count(), 3);
        choose(QStringLiteral("ComboTeams"), teams->itemText(1)); // Lakeside
        EXPECT_EQ(list()->rowCount(), 1);
        choose(QStringLiteral("ComboTeams"), teams->itemText(0));
        EXPECT_EQ(list()->rowCount(), 2);

        // Kim now swims two events of a meet that allows one: warned, and placed all the same.
        expectMsg(QString::fromLatin1(EventLimitTitle), eventLimitText(1), vb::OK);
        place(QStringLiteral("KAY"), 1, 2);
        EXPECT_EQ(at(1, 2, NameCol), "KIM KAY");
        EXPECT_EQ(at(1, 2, SeedCol), "NT");
        const int eid = value("SELECT eid FROM entries WHERE athleteid = ? AND event = 1", {kim}).toInt();
        ASSERT_GT(eid, 0);
        EXPECT_EQ(at(1, 2, EntryIdCol).toInt(), eid);
        EXPECT_EQ(entry(eid, "seedtime").toString(), "9999.55");
        EXPECT_EQ(entry(eid, "ri").toString(), "I");
        EXPECT_EQ(entry(eid, "haschanged").toInt(), -1);
        EXPECT_LT(entry(eid, "dbid").toInt(), 0);
        EXPECT_EQ(entry(eid, "finalheat").toInt(), 1);
        EXPECT_EQ(entry(eid, "finallane").toInt(), 2);
        EXPECT_EQ(list()->rowCount(), 1);

        // The last name: the list comes back empty and stays open.
        place(QStringLiteral("LEE"), 1, 3);
        EXPECT_EQ(at(1, 3, NameCol), "LOU LEE");
        EXPECT_TRUE(find<QGroupBox>(QStringLiteral("FrmInserter"))->isVisible());
        EXPECT_EQ(list()->rowCount(), 0);

        // A name dropped on an occupied lane does nothing.
        click(QStringLiteral("CmdCloseInsert"));
        EXPECT_FALSE(find<QGroupBox>(QStringLiteral("FrmInserter"))->isVisible());
        EXPECT_EQ(results()->col(), TimeCol);
        EXPECT_EQ(w->state().RoundOption, 1);
        click(QStringLiteral("CMDEXIT"));
    });
}

// A relay team dropped from the list: the letter proposed after the team's last one, a used letter
// refused and asked again, the gender mismatch asked, a blank letter cancelling.
TEST_F(InsertingTest, RelayTeamsFromTheInsertPanelGetAFreeLetter)
{
    addEvent({.number = 3, .ir = "R"});
    for (const char* letter : {"A", "C"}) {
        exec(
            "INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, 'Lakeside', 'F', '0', 1, 'R')",
            {QString::fromLatin1(letter)});
        seeded(value("SELECT MAX(ID) FROM athletes").toInt(), 3, 1,
               QString::fromLatin1(letter) == "A" ? 4 : 5, false, {{"ri", "R"}});
    }
    exec("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (3, 'Unattached', 'UNAT')");
    struct Answer {
        QString letter;
        QString sex;
    };
    QList<Answer> answers;
    QStringList proposed;
    ScopedAnswer getLetter(notifier().getLetter,
                           [&](QString& letter, QString&, QString& sex, qint16&, qint16&, QString&) {
                               proposed << letter;
                               const Answer a = answers.isEmpty() ? Answer{} : answers.takeFirst();
                               letter = a.letter;
                               if (!a.sex.isEmpty())
                                   sex = a.sex;
                           });
    runScreen([&](ENTERINGRESULTS*) {
        click(QStringLiteral("cmdInsert"));
        ASSERT_EQ(list()->rowCount(), 2); // never "UNAT"
        EXPECT_EQ(listRowOf(QStringLiteral("Unattached")), -1);

        answers = {{"A", ""}, {"D", ""}};
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Relays MUST have different letters in the same event."), vb::OK);
        place(QStringLiteral("Lakeside"), 1, 2);
        EXPECT_EQ(proposed, (QStringList{"D", "A"}));
        EXPECT_EQ(at(1, 2, NameCol), "D LAKESIDE");
        const int d = value("SELECT ID FROM athletes WHERE FIRST = 'D' AND CLUB = 1").toInt();
        ASSERT_GT(d, 0);
        EXPECT_EQ(value("SELECT IR FROM athletes WHERE ID = ?", {d}).toString(), "R");
        EXPECT_EQ(value("SELECT AGE FROM athletes WHERE ID = ?", {d}).toString(), "0");
        EXPECT_EQ(value("SELECT SEX FROM athletes WHERE ID = ?", {d}).toString(), "F");
        EXPECT_LT(value("SELECT DBID FROM athletes WHERE ID = ?", {d}).toInt(), 0);
        const int eid = value("SELECT EID FROM entries WHERE ATHLETEID = ? AND EVENT = 3", {d}).toInt();
        EXPECT_EQ(at(1, 2, EntryIdCol).toInt(), eid);
        EXPECT_EQ(entry(eid, "ri").toString(), "R");
        EXPECT_EQ(entry(eid, "seedtime").toString(), "9999.55");

        const int before = count("SELECT COUNT(*) FROM athletes");
        struct Case {
            const char* what;
            Answer answer;
            int mismatch; // the answer to "Mismatch", 0 when not asked
            int added;
        } cases[] = {
            {"a blank letter cancels", {"", ""}, 0, 0},
            {"a mismatch refused", {"A", "M"}, vb::No, 0},
            {"a mismatch accepted", {"A", "M"}, vb::Yes, 1},
        };
        for (const Case& c : cases) {
            answers = {c.answer};
            proposed.clear();
            if (c.mismatch)
                expectMsg(
                    QStringLiteral("Mismatch"),
                    QStringLiteral(
                        "The Event Gender (F) does not match the Relay Gender (M)!\r\rContinue Anyway?"),
                    c.mismatch);
            place(QStringLiteral("Riverside"), 1, 3);
            EXPECT_EQ(proposed, QStringList{"A"}) << c.what;
            EXPECT_EQ(count("SELECT COUNT(*) FROM athletes"), before + c.added) << c.what;
            EXPECT_EQ(at(1, 3, NameCol).isEmpty(), c.added == 0) << c.what;
        }
        EXPECT_EQ(value("SELECT SEX FROM athletes WHERE FIRST = 'A' AND CLUB = 2").toString(), "M");
        click(QStringLiteral("CMDEXIT"));
    });
}

// "Insert Athlete (not in meet yet)": refused on a named row; on an empty lane the New Athlete dialog
// goes from empty lane to empty lane while "Next Lane" is chosen, and ends after the last one.
TEST_F(InsertingTest, NewAthletesFillEmptyLanesOneAfterAnother)
{
    addEvent({.number = 1});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
    seeded(addAthlete("Bea", "Two", "12"), 1, 1, 8);
    addEvent({.number = 5, .format = "5"});
    seeded(addAthlete("Cy", "Three", "12"), 5, 1, 4, true);
    runScreen([&](ENTERINGRESULTS* w) {
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 4), TimeCol);
        expectMsg(QString(), QStringLiteral("Click on (or move to) an EMPTY lane first."), vb::OK);
        click(QStringLiteral("CmdBrandNew"));
        verifyPrompts();

        const char* names[][2] = {{"Nia", "New"}, {"Ola", "Old"}};
        for (const auto& n : names) {
            onModal(QStringLiteral("frmnewcomp"), [&, n](QWidget*) {
                type(QStringLiteral("Text1(0)"), QString::fromLatin1(n[0]));
                type(QStringLiteral("Text1(1)"), QString::fromLatin1(n[1]));
                type(QStringLiteral("Text1(3)"), QStringLiteral("12"));
                click(QStringLiteral("cmdnextlane"));
            });
        }
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 6), TimeCol);
        click(QStringLiteral("CmdBrandNew"));
        struct Placed {
            const char* last;
            int lane;
        } placed[] = {{"New", 6}, {"Old", 7}};
        for (const Placed& p : placed) {
            const int eid = value("SELECT entries.EID FROM entries INNER JOIN athletes ON athletes.ID = "
                                  "entries.ATHLETEID WHERE athletes.LAST = ? AND entries.EVENT = 1",
                                  {QString::fromLatin1(p.last)})
                                .toInt();
            ASSERT_GT(eid, 0) << p.last;
            EXPECT_EQ(at(1, p.lane, EntryIdCol).toInt(), eid) << p.last;
            EXPECT_FALSE(at(1, p.lane, NameCol).isEmpty()) << p.last;
            EXPECT_EQ(entry(eid, "finalheat").toInt(), 1) << p.last;
            EXPECT_EQ(entry(eid, "finallane").toInt(), p.lane) << p.last;
            EXPECT_EQ(entry(eid, "prelimlane").toInt(), 0) << p.last;
            EXPECT_EQ(entry(eid, "ri").toString(), "I") << p.last;
        }
        EXPECT_EQ(results()->col(), TimeCol);

        // The prelims of an event with finals: the prelim heat and lane, the final ones 0; "OK" ends it.
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(lineOf(w->state(), 5, "P")));
        onModal(QStringLiteral("frmnewcomp"), [&](QWidget*) {
            type(QStringLiteral("Text1(0)"), QStringLiteral("Pia"));
            type(QStringLiteral("Text1(1)"), QStringLiteral("Pre"));
            type(QStringLiteral("Text1(3)"), QStringLiteral("12"));
            click(QStringLiteral("cmdOK"));
        });
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 2), TimeCol);
        click(QStringLiteral("CmdBrandNew"));
        const int eid = at(1, 2, EntryIdCol).toInt();
        ASSERT_GT(eid, 0);
        EXPECT_EQ(entry(eid, "event").toInt(), 5);
        EXPECT_EQ(entry(eid, "prelimheat").toInt(), 1);
        EXPECT_EQ(entry(eid, "prelimlane").toInt(), 2);
        EXPECT_EQ(entry(eid, "finalheat").toInt(), 0);
        EXPECT_EQ(entry(eid, "finallane").toInt(), 0);
        click(QStringLiteral("CMDEXIT"));
    });
}

} // namespace

namespace
{

// The row commands of the screen: a right click opens "Change Data" and comes back to the row; clear
// times, a new heat, a removal and the relay names stepping past an empty lane.
TEST_F(InsertingTest, TheRowCommandsActOnTheShownRound)
{
    addEvent({.number = 1});
    addEvent({.number = 3, .ir = "R"});
    const int ann =
        seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}, {"dbid", -5}});
    seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}});
    for (const char* letter : {"A", "B"}) {
        exec(
            "INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, 'Lakeside', 'F', '0', 1, 'R')",
            {QString::fromLatin1(letter)});
        seeded(value("SELECT MAX(ID) FROM athletes").toInt(), 3, 1,
               QString::fromLatin1(letter) == "A" ? 2 : 4, false, {{"ri", "R"}});
    }
    runScreen([&](ENTERINGRESULTS* w) {
        // A right click: the dialog, then the reload back on the row's heat and lane.
        bool changeShown = false;
        onModal(QStringLiteral("frmchangedata"), [&](QWidget*) {
            changeShown = true;
            click(QStringLiteral("cmdcancel"));
        });
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 1), TimeCol);
        const int annRow = rowOf(1, 4);
        QTest::mousePress(results()->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(5, results()->rowViewportPosition(annRow) + 2));
        settle();
        EXPECT_TRUE(changeShown);
        EXPECT_EQ(results()->row(), rowOf(1, 4));

        expectMsg(QStringLiteral("Warning"),
                  QStringLiteral(
                      "You are about to remove all times from this event!\r\rAre you sure you want to do "
                      "this?"),
                  vb::Yes);
        click(QStringLiteral("cmdcleartimes"));
        EXPECT_EQ(at(1, 4, TimeCol), "");
        EXPECT_EQ(at(1, 5, TimeCol), "");
        EXPECT_EQ(w->state().TimerHeatNum, 1);

        click(QStringLiteral("cmdnewheat"));
        EXPECT_EQ(results()->rowCount(), 16);
        EXPECT_GE(rowOf(2, 8), 0);

        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 4), TimeCol);
        expectMsg(QStringLiteral("REMOVE?"),
                  QStringLiteral("Permanently REMOVE \r\r%1 of %2\r\r from event # 1 ?")
                      .arg(results()->text(rowOf(1, 4), NameCol), results()->text(rowOf(1, 4), TeamCol)),
                  vb::Yes);
        click(QStringLiteral("cmdREMOVE"));
        EXPECT_EQ(value("SELECT COUNT(*) FROM entries WHERE eid = ?", {ann}).toInt(), 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM deletions WHERE DID = -5").toInt(), 1);
        EXPECT_EQ(at(1, 4, NameCol), "");
        EXPECT_EQ(results()->row(), rowOf(1, 4));

        // The relay names: relay A, then past the empty lane 3 to relay B.
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(lineOf(w->state(), 3, "F")));
        QStringList letters;
        onModal(QStringLiteral("frmRnames"), [&](QWidget* d) {
            letters << static_cast<frmRnames*>(d)->names().RelayLetter;
            click(QStringLiteral("cmdNext"));
        });
        onModal(QStringLiteral("frmRnames"), [&](QWidget* d) {
            letters << static_cast<frmRnames*>(d)->names().RelayLetter;
            click(QStringLiteral("cmdok"));
        });
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 2), TimeCol);
        click(QStringLiteral("cmdrelaynames"));
        EXPECT_EQ(letters, (QStringList{"A", "B"}));
        EXPECT_EQ(results()->row(), rowOf(1, 4));
        click(QStringLiteral("CMDEXIT"));
    });
}

} // namespace

namespace
{

// A name placed in a combined event is asked for its original event; the answer stays in the entry
// after the event is saved.
TEST_F(InsertingTest, ThePlacedAthletesOriginalEventSurvivesTheSave)
{
    addEvent({.number = 12});
    addEvent({.number = 13});
    exec("UPDATE events SET COMBINEDWITH = '13' WHERE EVENTNUM = 12");
    seeded(addAthlete("Ann", "One", "12"), 12, 1, 4, false, {{"finaltime", "40.00"}});
    const int kim = addAthlete("Kim", "Kay", "12", "F", 1);
    const int lou = addAthlete("Lou", "Lee", "12", "F", 2);
    exec("UPDATE athletes SET IR = 'I'");
    runScreen([&](ENTERINGRESULTS*) {
        click(QStringLiteral("cmdInsert"));
        const QString ask = QString::fromLatin1(editmsg::WhichEvent).arg(12).arg(13);
        struct Case {
            const char* last;
            int lane;
            int answer;
            int athlete;
            const char* stored;
        } cases[] = {{"KAY", 2, vb::Yes, kim, "12"}, {"LEE", 3, vb::No, lou, "13"}};
        for (const Case& c : cases) {
            expectMsg(QString::fromLatin1(editmsg::WhichEventTitle), ask, c.answer);
            place(QString::fromLatin1(c.last), 1, c.lane);
        }
        // The save of the event on the way to the next one (a time still missing: the events stay
        // combined).
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET time = '43.00', dectime = '43' WHERE athid = ?"), {kim});
        screen->state().GridChanged = true;
        script().answerTitled(QStringLiteral("Reminder"), vb::OK);
        click(QStringLiteral("cmdnext"));
        for (const Case& c : cases)
            EXPECT_EQ(
                value("SELECT COMBINEEVENT FROM entries WHERE ATHLETEID = ? AND EVENT = 12", {c.athlete})
                    .toString(),
                QString::fromLatin1(c.stored))
                << c.last;
        EXPECT_EQ(value("SELECT FINALLANE FROM entries WHERE ATHLETEID = ? AND EVENT = 12", {kim}).toInt(),
                  2);
        EXPECT_FALSE(value("SELECT FINALTIME FROM entries WHERE ATHLETEID = ? AND EVENT = 12", {kim})
                         .toString()
                         .trimmed()
                         .isEmpty());
        click(QStringLiteral("CMDEXIT"));
    });
}

} // namespace

namespace
{

// A multi-age relay event: a team's letter may come again in another sub event; the same letter in
// the same sub event (of any team) is warned about and asked again. The relay team carries the age
// group the letter dialog gave back.
TEST_F(InsertingTest, AMultiAgeRelayLetterIsFreePerSubEvent)
{
    addEvent({.number = 4, .ir = "R", .multiAge = "YES", .sub = "A", .subAgeGroup = "9-10"});
    exec("INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES ('A', 'Lakeside', 'F', '9', 1, 'R')");
    seeded(value("SELECT MAX(ID) FROM athletes").toInt(), 4, 1, 4, false, {{"ri", "R"}, {"subb", "A"}});
    struct Answer {
        QString letter;
        QString sub;
    };
    QList<Answer> answers;
    ScopedAnswer getLetter(notifier().getLetter, [&](QString& letter, QString& age, QString&, qint16& multi,
                                                     qint16&, QString& sub) {
        EXPECT_NE(multi, 0);
        const Answer a = answers.isEmpty() ? Answer{} : answers.takeFirst();
        letter = a.letter;
        sub = a.sub;
        age = QStringLiteral("11");
    });
    runScreen([&](ENTERINGRESULTS*) {
        click(QStringLiteral("cmdInsert"));
        // The same letter in the same sub event: warned, asked again, then cancelled.
        answers = {{"A", "A"}, {"", ""}};
        expectMsg(QStringLiteral("WARNING"),
                  QStringLiteral(
                      "Relay teams using the same LETTER and same SUB EVENT have been detected in event # 4"),
                  vb::OK);
        place(QStringLiteral("Lakeside"), 1, 2);
        EXPECT_EQ(at(1, 2, NameCol), "");
        // The same letter in another sub event: accepted without a word.
        answers = {{"A", "B"}};
        place(QStringLiteral("Lakeside"), 1, 2);
        EXPECT_EQ(at(1, 2, NameCol), "A LAKESIDE");
        const int id = at(1, 2, AthIdCol).toInt();
        EXPECT_EQ(value("SELECT AGE FROM athletes WHERE ID = ?", {id}).toString(), "11");
        EXPECT_EQ(value("SELECT SUBB FROM entries WHERE ATHLETEID = ?", {id}).toString(), "B");
        click(QStringLiteral("CMDEXIT"));
    });
}

} // namespace

namespace
{

// A masters relay: the letter is checked within the age group and gender the letter dialog gave back,
// and the relay team stores that age group.
TEST_F(InsertingTest, AMastersRelayTakesItsAgeGroupFromTheLetterDialog)
{
    addEvent({.number = 3, .ir = "R"});
    exec(
        "INSERT INTO athletes (FIRST, LAST, SEX, AGE, CLUB, IR) VALUES ('A', 'Lakeside', 'F', '25', 1, 'R')");
    seeded(value("SELECT MAX(ID) FROM athletes").toInt(), 3, 1, 4, false, {{"ri", "R"}});
    QStringList ages{QStringLiteral("25"), QStringLiteral("35")};
    ScopedAnswer getLetter(notifier().getLetter,
                           [&](QString& letter, QString& age, QString&, qint16&, qint16&, QString&) {
                               letter = QStringLiteral("A");
                               age = ages.isEmpty() ? QString() : ages.takeFirst();
                           });
    meetState().MastersMeet = 1;
    runScreen([&](ENTERINGRESULTS*) {
        click(QStringLiteral("cmdInsert"));
        expectMsg(QStringLiteral("Reminder"),
                  QStringLiteral("Relays MUST have different letters in the same event."), vb::OK);
        place(QStringLiteral("Lakeside"), 1, 2);
        const int id = at(1, 2, AthIdCol).toInt();
        ASSERT_GT(id, 0);
        EXPECT_EQ(value("SELECT AGE FROM athletes WHERE ID = ?", {id}).toString(), "35");
        EXPECT_EQ(value("SELECT FIRST FROM athletes WHERE ID = ?", {id}).toString(), "A");
        click(QStringLiteral("CMDEXIT"));
    });
}

} // namespace

// At 1366x768 the insert panel stands over the screen's button column: it covers what it stands
// over, so that no button shows through its choices and hints.
TEST_F(InsertingTest, TheInsertPanelCoversTheButtonsItStandsOver)
{
    addEvent({.number = 1});
    seeded(addAthlete("Ann", "One", "12"), 1, 1, 4);
    addAthlete("Kim", "Kay", "12", "F", 1);
    exec("UPDATE athletes SET IR = 'I'");
    runScreen([&](ENTERINGRESULTS* w) {
        w->resize(1366, 768);
        settle();
        click(QStringLiteral("cmdInsert"));
        auto* panel = find<QGroupBox>(QStringLiteral("FrmInserter"));
        ASSERT_TRUE(panel->isVisible());
        settle();
        // Buttons of the column lie beneath the panel.
        int beneath = 0;
        for (const char* name : {"CmdBrandNew", "cmdREMOVE", "cmdrelaynames", "cmdnewheat", "cmdSplits"}) {
            auto* b = find<QWidget>(QString::fromLatin1(name));
            if (b && b->isVisible() && QRect(b->mapTo(w, QPoint(0, 0)), b->size()).intersects(panel->geometry()))
                ++beneath;
        }
        ASSERT_GT(beneath, 0) << "the panel stands over the buttons";
        // What the panel shows is the same with the controls beneath it there or not.
        const QImage over = w->grab(panel->geometry()).toImage();
        QWidget* column = find<QWidget>(QStringLiteral("PanelScroll"));
        column->hide();
        const QImage alone = w->grab(panel->geometry()).toImage();
        column->show();
        EXPECT_TRUE(over == alone) << "a control beneath shows through the panel";
        click(QStringLiteral("CMDEXIT"));
    });
}

// On a network, the screen's own writes of the round outside the save (a swimmer moved to another
// lane, a name placed from the insert panel, a code typed into an empty lane, a swimmer removed) are
// this computer's: the save after them asks nothing and keeps them with the times typed.
TEST_F(InsertingTest, OnANetworkTheScreensOwnMovesAndInsertsAskNothing)
{
    addEvent({.number = 1});
    const int ann = seeded(addAthlete("Ann", "One", "12"), 1, 1, 4, false, {{"finaltime", "40.00"}});
    const int bea = seeded(addAthlete("Bea", "Two", "12"), 1, 1, 5, false, {{"finaltime", "41.00"}});
    const int cy = seeded(addAthlete("Cy", "Three", "12"), 1, 1, 6, false, {{"finaltime", "42.00"}});
    const int kim = addAthlete("Kim", "Kay", "12");
    const int lou = addAthlete("Lou", "Lee", "12");
    exec("UPDATE athletes SET IR = 'I'");
    runScreen([&](ENTERINGRESULTS*) {
        meetState().NetworkUserLevel = 2;
        drag(1, 4, NameCol, 1, 7);
        ASSERT_EQ(at(1, 7, NameCol), "ANN ONE");
        click(QStringLiteral("cmdInsert"));
        place(QStringLiteral("KAY"), 1, 3);
        click(QStringLiteral("CmdCloseInsert"));
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(1, 2), TimeCol,
                             QStringLiteral("+") + QString::number(lou)));
        ASSERT_EQ(at(1, 2, NameCol), "LOU LEE");
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 6), TimeCol);
        expectMsg(QStringLiteral("REMOVE?"),
                  QStringLiteral("Permanently REMOVE \r\r%1 of %2\r\r from event # 1 ?")
                      .arg(results()->text(rowOf(1, 6), NameCol), results()->text(rowOf(1, 6), TeamCol)),
                  vb::Yes);
        click(QStringLiteral("cmdREMOVE"));
        verifyPrompts();
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(1, 3), TimeCol, QStringLiteral("3900")));
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(1, 2), TimeCol, QStringLiteral("3950")));
        ASSERT_TRUE(editCell(QStringLiteral("TDBGrid1"), rowOf(1, 5), TimeCol, QStringLiteral("3800")));
        click(QStringLiteral("cmdnext"));
        verifyPrompts();
        // The main computer's setup file is written at the exit.
        meetState().NetworkUserLevel = 1;
        click(QStringLiteral("CMDEXIT"));
    });
    verifyPrompts();
    const auto swim = [&](int athlete) {
        return value(
                   "SELECT finalheat || '/' || finallane || '/' || trim(finaltime) || '/' || finalplace FROM "
                   "entries WHERE athleteid = ? AND event = 1",
                   {athlete})
            .toString();
    };
    EXPECT_EQ(swim(ann), "1/7/40.00/4");
    EXPECT_EQ(swim(bea), "1/5/38.00/1");
    EXPECT_EQ(swim(kim), "1/3/39.00/2");
    EXPECT_EQ(swim(lou), "1/2/39.50/3");
    EXPECT_EQ(value("SELECT COUNT(*) FROM entries WHERE athleteid = ?", {cy}).toInt(), 0);
}

namespace
{

// The sync document sends each entry once: under the event its combineevent names when that is
// another event (the event it came from), else under the event it is filed in. Events combined by the
// program's own Combine, a combined event whose own entry was removed, names inserted through the
// results screen, an entry filed there without an original event, and a sync after Separate.
TEST_F(InsertingTest, EachEntryOfACombinedEventGoesToTheServiceOnce)
{
    for (int n : {1, 6})
        addEvent({.number = n, .sex = QStringLiteral("BOYS")});
    for (int n : {2, 7})
        addEvent({.number = n});
    exec("UPDATE events SET dbid = 100 + eventnum, haschanged = 0");
    exec("UPDATE teams SET dbid = 40 + teamid");
    const int ari = addAthlete("Ari", "Ash", "12", "M");
    const int bea = addAthlete("Bea", "Birch", "12", "F", 2);
    const int cal = addAthlete("Cal", "Cedar", "12", "M");
    const int dee = addAthlete("Dee", "Dale", "12", "F", 2);
    addAthlete("Kim", "Kay", "12", "F");
    addAthlete("Lou", "Lee", "12", "F", 2);
    addAthlete("Max", "Moss", "12", "M");
    const int nia = addAthlete("Nia", "Nash", "12", "F");
    exec("UPDATE athletes SET IR = 'I', reg = 'REG' || id, birthdate = '03/09/2013', dbid = 300 + id, "
         "haschanged = 0");
    seeded(ari, 1, 1, 4);
    seeded(bea, 2, 1, 5);
    seeded(cal, 6, 1, 4);
    seeded(dee, 7, 1, 5);
    exec("UPDATE entries SET dbid = 500 + athleteid, haschanged = 0");

    // Combine/Separate Events, as the seeding screen opens it.
    const auto combineOrSeparate = [&](bool combine, int from, int to) {
        onModal(QStringLiteral("frmcombineevents"), [&, combine, from, to](QWidget*) {
            type(QString::fromLatin1(combine ? "TxtFrom" : "Text1"), QString::number(from));
            type(QString::fromLatin1(combine ? "TxtTo" : "Text2"), QString::number(to));
            if (combine) {
                expectMsg(
                    QStringLiteral("COMBINE NOW?"),
                    QStringLiteral("Ready to combine\r\rBOYS 11-12 100Y FREE with GIRLS 11-12 100Y FREE?"),
                    vb::Yes);
                expectMsg(
                    QStringLiteral("Success"),
                    QStringLiteral("Events %1 and %2 have been combined into event %2.\r\rSwimmers in event "
                                   "%1 have been removed from that event.\r\rEvent %2 will now be "
                                   "seeded.\r\rAfter results are processed, this event will be split "
                                   "back into the original two events.")
                        .arg(from)
                        .arg(to),
                    vb::OK);
                click(QStringLiteral("CmdCombine"));
            } else {
                expectMsg(
                    QStringLiteral("Separate?"),
                    QStringLiteral("Normally events are automatically separated when their results have "
                                   "been entered.\r\rUse this current option to separate events combined "
                                   "in error.\r\rAfter separation both of these events MUST be "
                                   "re-seeded.\r\r  Ready to continue with this separation?"),
                    vb::Yes);
                expectMsg(QStringLiteral("Seed Now"),
                          QStringLiteral("Events %1 and %2 have been separated.").arg(from).arg(to), vb::OK);
                click(QStringLiteral("CmdSeparate"));
            }
        });
        qint16 combined = 0, first = 0, second = 0;
        form<frmcombineevents>()->Loader(combined, first, second);
    };
    combineOrSeparate(true, 1, 2);
    combineOrSeparate(true, 6, 7);
    ASSERT_EQ(column("SELECT event || ':' || combineevent FROM entries ORDER BY athleteid"),
              (QStringList{"2:1", "2:2", "7:6", "7:7"}));

    runScreen([&](ENTERINGRESULTS* w) {
        // Event 7 loses its own entry: only the one moved from event 6 is left in it.
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(lineOf(w->state(), 7, "F")));
        clickCell(QStringLiteral("TDBGrid1"), rowOf(1, 5), NameCol);
        expectMsg(QString::fromLatin1(editmsg::RemoveTitle),
                  QString::fromLatin1(editmsg::RemoveAsk)
                      .arg(results()->text(rowOf(1, 5), NameCol), results()->text(rowOf(1, 5), TeamCol))
                      .arg(7),
                  vb::Yes);
        click(QStringLiteral("cmdREMOVE"));
        EXPECT_EQ(count("SELECT count(*) FROM entries WHERE event = 7"), 1);
        const QString ask7 = QString::fromLatin1(editmsg::WhichEvent).arg(6).arg(7);
        click(QStringLiteral("cmdInsert"));
        expectMsg(QString::fromLatin1(editmsg::WhichEventTitle), ask7, vb::Yes);
        place(QStringLiteral("MOSS"), 1, 2);
        click(QStringLiteral("CMDEXIT"));
    });
    runScreen([&](ENTERINGRESULTS* w) {
        choose(QStringLiteral("comboevents"), w->state().EventLines.at(lineOf(w->state(), 2, "F")));
        const QString ask2 = QString::fromLatin1(editmsg::WhichEvent).arg(1).arg(2);
        click(QStringLiteral("cmdInsert"));
        expectMsg(QString::fromLatin1(editmsg::WhichEventTitle), ask2, vb::Yes);
        place(QStringLiteral("KAY"), 1, 2);
        expectMsg(QString::fromLatin1(editmsg::WhichEventTitle), ask2, vb::No);
        place(QStringLiteral("LEE"), 1, 3);
        click(QStringLiteral("CMDEXIT"));
    });
    // An entry filed in the combined event without an original event, as the entry imports file one.
    exec("INSERT INTO entries (event, athleteid, subb, seedtime, seedcourse, exhibition, ri, dbid) "
         "VALUES (2, ?, ' ', '70.00', 'Y', 0, 'I', -30)",
         {nia});
    exec("UPDATE entries SET haschanged = -1");

    // Each IEntry of the document as "event:swimmer", the event being the Event element around it.
    const auto sent = [&] {
        QStringList out;
        const QString body = encodeMeet(meetDatabase()).body;
        static const QRegularExpression tag(QStringLiteral(
            "<Event dbid=\"[^\"]*\" number=\"(\\d+)\"|<IEntry dbid=\"[^\"]*\" swimmerID=\"(\\d+)\""));
        QString event;
        for (auto it = tag.globalMatch(body); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1).isEmpty())
                out << event + QLatin1Char(':') + m.captured(2);
            else
                event = m.captured(1);
        }
        out.sort();
        return out;
    };
    const auto swimmer = [&](int event, const char* last) {
        return QStringLiteral("%1:%2").arg(event).arg(
            300 + value(QStringLiteral("SELECT id FROM athletes WHERE last = ?"), {QString::fromLatin1(last)})
                      .toInt());
    };
    QStringList combined{swimmer(1, "Ash"),  swimmer(1, "Kay"),   swimmer(2, "Birch"), swimmer(2, "Lee"),
                         swimmer(2, "Nash"), swimmer(6, "Cedar"), swimmer(6, "Moss")};
    combined.sort();
    EXPECT_EQ(sent(), combined);

    combineOrSeparate(false, 2, 1);
    combineOrSeparate(false, 7, 6);
    exec("UPDATE entries SET haschanged = -1");
    EXPECT_EQ(sent(), combined);
    EXPECT_EQ(column("SELECT event FROM entries ORDER BY athleteid"),
              (QStringList{"1", "2", "6", "1", "2", "6", "2"}));
}

} // namespace
