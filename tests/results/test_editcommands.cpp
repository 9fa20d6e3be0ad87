/*
 * Runs the remove, add-heat, clear-times, relay-names and original-event commands against a meet
 * database and checks what each leaves there. A typical test seeds events and entries, loads the
 * round into the working table, registers the expected message box with its answer, runs the
 * command and reads the tables back. The fixture's hooks take the screen's place: saving is just
 * counted, while reloading loads the round again, so working rows read after a reload show what
 * the command did to the meet tables. The relay-names and original-event tests need no loaded
 * round; the former hands in its rows by hand.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/editcommands.h"
#include "results/resultsload.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The row commands on a loaded round: the working table and the meet tables afterwards, the
// screen reached through hooks that save (counted) and reload as the screen does.
class EditCommandsTest : public ResultsMeetTest
{
protected:
    // The hooks keep a pointer and a reference to s, so the state must outlive the last command
    // that uses them. The first getevent is made directly and therefore doesn't count in reloads.
    void load(ResultsScreenState& s)
    {
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        hooks.state = &s;
        // This hook writes nothing, so a change found in the meet tables afterwards comes from the
        // command itself.
        hooks.saveevent = [this] {
            ++saves;
            return SaveOutcome::Saved;
        };
        hooks.reload = [this, &s] {
            ++reloads;
            getevent(s);
        };
    }
    // A heat and lane missing from the working table give an empty map, whose values read as empty
    // text or 0.
    QVariantMap rowAt(int heat, int lane)
    {
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == heat && r.value("lane").toInt() == lane)
                return r;
        return {};
    }
    // The values are matched to the members by position, and all eight are text: a member moved in
    // the struct would still compile and put, say, the age in the sex cell.
    static ResultsRowCells cells(const QVariantMap& r)
    {
        return {r.value("namee").toString(), r.value("age").toString(),  r.value("sex").toString(),
                r.value("team").toString(),  r.value("heat").toString(), r.value("lane").toString(),
                r.value("id").toString(),    r.value("athid").toString()};
    }
    // The three texts are filled in by one arg call and the event number by the next. In the
    // prelims %3 is empty, giving "from event # 3 ?"; in the finals it gives "from the FINALS of
    // event # 4 ?".
    static QString removeText(const QVariantMap& row, bool finals, int event = 3)
    {
        return QStringLiteral("Permanently REMOVE \r\r%1 of %2\r\r from %3event # %4 ?")
            .arg(row.value("namee").toString(), row.value("team").toString(),
                 finals ? QStringLiteral("the FINALS of ") : QString())
            .arg(event);
    }
    int count(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toInt(); }

    ResultsScreenHooks hooks;
    // Each test gets a new fixture, so both counters start at 0; a test that loops over cases must
    // reset them itself.
    int saves = 0;
    int reloads = 0;
};

TEST_F(EditCommandsTest, RemovingInPrelimsDeletesEntryLegsAndLogsTheSyncedDeletion)
{
    struct Case {
        const char* ir;
        int dbid;
        QStringList logged;
    };
    for (const Case& c : {Case{"I", -7, {QStringLiteral("-7IEntry")}},
                          Case{"R", 9, {QStringLiteral("9REntry")}}, Case{"I", 0, {}}}) {
        SCOPED_TRACE(std::string(c.ir) + std::to_string(c.dbid));
        // The cases share one database, so the rows of the case before must go, above all the
        // logged deletions, which are compared as a whole list.
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM deletions"));
        addEvent({.number = 3});
        const int a = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
        const int b = addAthlete(QStringLiteral("Bea"), QStringLiteral("Ray"), QStringLiteral("12"));
        const int eid = seeded(a, 3, 2, 4, false, {{"dbid", c.dbid}, {"ri", QString::fromLatin1(c.ir)}});
        seeded(b, 3, 2, 5);
        seeded(addAthlete(QStringLiteral("Cy"), QStringLiteral("Ho"), QStringLiteral("12")), 3, 1, 3);
        // The entry gets a leg in each round: the count of 0 below thus shows that a removal in
        // the prelims takes the finals' legs too.
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, ROUND) VALUES (?, ?, 'P'), (?, ?, 'F')"),
             {eid, b, eid, b});
        ResultsScreenState s = stateFor(3);
        load(s);
        const QVariantMap row = rowAt(2, 4);
        ASSERT_EQ(row.value("id").toInt(), eid);
        expectMsg(QStringLiteral("REMOVE?"), removeText(row, false), vb::Yes);
        const GridLanding to = RemoveAthlete(s, cells(row), hooks);
        // The landing is the lane just emptied, so the cursor doesn't jump to another swimmer.
        EXPECT_EQ(to.heat, 2);
        EXPECT_EQ(to.lane, 4);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE EID = ?"), {eid}), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID = ?"), {eid}), 0);
        EXPECT_EQ(column(QStringLiteral("SELECT DID || Entity FROM deletions")), c.logged);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(reloads, 1);
        // The lane stays as an empty lane after the reload.
        EXPECT_EQ(rowAt(2, 4).value("athid").toInt(), 0);
        saves = reloads = 0;
    }
}

// In the finals a removal takes away the finals lane and time but not the entry, which still holds
// the prelims swim.
TEST_F(EditCommandsTest, RemovingInFinalsKeepsTheEntryWithoutFinalLane)
{
    addEvent({.number = 4, .format = QStringLiteral("5")});
    const int a = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
    const int eid = seeded(
        a, 4, 1, 4, false,
        {{"prelimheat", 2}, {"prelimlane", 3}, {"prelimtime", "61.00"}, {"finaltime", "60.00"}, {"dbid", 5}});
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, ROUND) VALUES (?, 1, 'F')"), {eid});
    ResultsScreenState s = stateFor(4, QStringLiteral("F"));
    load(s);
    QVariantMap row = rowAt(1, 4);
    ASSERT_EQ(row.value("id").toInt(), eid);
    expectMsg(QStringLiteral("REMOVE?"), removeText(row, true, 4), vb::Yes);
    const GridLanding to = RemoveAthlete(s, cells(row), hooks);
    EXPECT_EQ(to.heat, 0);
    // The expected "0/0//2" reads heat 0, lane 0, an empty time and prelims heat 2. The time must
    // be empty text and not NULL, since || with a NULL would make the whole value NULL.
    EXPECT_EQ(
        value(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE || '/' || FINALTIME || '/' || PRELIMHEAT "
                             "FROM entries WHERE EID = ?"),
              {eid})
            .toString(),
        "0/0//2");
    // The finals leg stays, and nothing is logged in spite of the dbid of 5, because the entry
    // still exists.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM relaynames WHERE RELAYID = ?"), {eid}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM deletions")), 0);
}

// Two ways to change nothing: a row without a swimmer stops at a message before any reload, while
// answering No still reloads the round once but doesn't save.
TEST_F(EditCommandsTest, NoOrAnEmptyRowChangesNothing)
{
    addEvent({.number = 3});
    const int eid =
        seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 3, 1, 4);
    ResultsScreenState s = stateFor(3);
    load(s);
    expectMsg(QString(), QStringLiteral("Click on correct row first."), vb::OK);
    RemoveAthlete(s, cells(rowAt(1, 1)), hooks);
    EXPECT_EQ(reloads, 0);
    const QVariantMap row = rowAt(1, 4);
    expectMsg(QStringLiteral("REMOVE?"), removeText(row, false), vb::No);
    RemoveAthlete(s, cells(row), hooks);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM entries WHERE EID = ?"), {eid}), 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(reloads, 1);
}

// Ann in heat 1 has a time and Bea in heat 2 has none. The timer heat and the landing both go to
// Bea's heat 2, lane 5, not to the new heat 3.
TEST_F(EditCommandsTest, AddNewHeatAppendsEightEmptyLanesAndSetsTheTimerHeat)
{
    addEvent({.number = 3});
    seeded(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 3, 1, 4, false,
           {{"finaltime", "61.00"}});
    seeded(addAthlete(QStringLiteral("Bea"), QStringLiteral("Ray"), QStringLiteral("12")), 3, 2, 5);
    ResultsScreenState s = stateFor(3);
    load(s);
    // Set to 0 so that the 2 expected below can only come from the command.
    s.TimerHeatNum = 0;
    const GridLanding to = AddNewHeat(s, hooks);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(s.AddHeatPending);
    int heat3 = 0;
    for (const QVariantMap& r : workRows())
        if (r.value("heat").toInt() == 3) {
            ++heat3;
            EXPECT_EQ(r.value("athid").toInt(), 0);
        }
    EXPECT_EQ(heat3, 8);
    EXPECT_EQ(s.TimerHeatNum, 2);
    EXPECT_EQ(to.heat, 2);
    EXPECT_EQ(to.lane, 5);
}

// Clearing is bounded by event and round: of the three splits, the finals split of event 3 goes,
// while its prelims split and the finals split of event 5 stay.
TEST_F(EditCommandsTest, ClearTimesBlanksTheRoundAndDeletesItsSplits)
{
    addEvent({.number = 3});
    const int a = addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12"));
    seeded(a, 3, 1, 4, false, {{"finaltime", "61.00"}});
    exec(QStringLiteral(
             "INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME) VALUES (3, ?, 'F', 1, '30.00'), "
             "(3, ?, 'P', 1, '31.00'), (5, ?, 'F', 1, '29.00')"),
         {a, a, a});
    ResultsScreenState s = stateFor(3);
    load(s);
    s.TimerHeatNum = 3;
    const QString ask = QStringLiteral(
        "You are about to remove all times from this event!\r\rAre you sure you want to do this?");
    expectMsg(QStringLiteral("Warning"), ask, vb::No);
    EXPECT_FALSE(ClearEventTimes(s));
    // The timer heat returns to 1 even when the answer is No; the times are untouched.
    EXPECT_EQ(s.TimerHeatNum, 1);
    EXPECT_EQ(rowAt(1, 4).value("time").toString().trimmed(), "1:01.00");
    expectMsg(QStringLiteral("Warning"), ask, vb::Yes);
    EXPECT_TRUE(ClearEventTimes(s));
    const QVariantMap r = rowAt(1, 4);
    // A cleared field holds a single blank, not empty text, so the comparison is made without
    // trimming.
    for (const char* f : {"time", "dectime", "rec", "dq"})
        EXPECT_EQ(r.value(QString::fromLatin1(f)).toString(), " ") << f;
    // The swimmer keeps the lane; clearing takes the result, not the seeding.
    EXPECT_EQ(r.value("text3").toString(), "N");
    EXPECT_EQ(r.value("athid").toInt(), a);
    EXPECT_EQ(column(QStringLiteral("SELECT EVENT || ROUND FROM splits ORDER BY EVENT, ROUND")),
              QStringList({QStringLiteral("3P"), QStringLiteral("5F")}));
}

TEST_F(EditCommandsTest, RelayNamesStepFromRelayToRelayPastEmptyLanes)
{
    addEvent({.number = 6, .ir = QStringLiteral("R")});
    // A relay is stored as an athlete whose first name is the relay letter; the update marks it as
    // a relay before its entry is added.
    const auto relay = [this](const char* letter, int team, const QVariantMap& more = {}) {
        const int a = addAthlete(QString::fromLatin1(letter), QStringLiteral("Relay"), QString(),
                                 QStringLiteral("F"), team);
        exec(QStringLiteral("UPDATE athletes SET IR = 'R' WHERE ID = ?"), {a});
        return addEntry(a, 6, more);
    };
    const int a = relay("A", 1);
    const int b = relay("B", 2);
    const int c = relay("C", 2, {{"scr", -1}});
    ResultsScreenState s;
    s.EventNumber = 6;
    s.RoundFlag = QStringLiteral("F");
    // Cells not set here, such as the team and age, stay empty; the command finds the relay
    // through the entry id.
    const auto row = [](const char* name, int heat, int lane, int eid) {
        ResultsRowCells r;
        r.name = QString::fromLatin1(name);
        r.sex = QStringLiteral("F");
        r.heat = QString::number(heat);
        r.lane = QString::number(lane);
        r.entryId = QString::number(eid);
        return r;
    };
    const QVector<ResultsRowCells> rows{row("A Lakeside", 1, 3, a), row(" ", 1, 4, 0), row("", 1, 5, 0),
                                        row("B Riverside", 1, 6, b), row("C Riverside", 1, 7, c)};
    QStringList shown;
    // The dialog answers 1 for previous and 2 for next. There must be one answer for each dialog
    // expected, since takeFirst may not be called on an empty list.
    QList<qint16> answers{2, 1, 2, 2};
    const auto dialog = [&](const RelayNamesCall& call) {
        shown << QStringLiteral("%1 %2 %3/%4").arg(call.letter, call.teamName).arg(call.heat).arg(call.lane);
        return answers.takeFirst();
    };
    // Next, back, next, next: the scratched relay C is no relay to show.
    expectMsg(QString(), QStringLiteral("Choose a relay first."), vb::OK);
    // From index 0, next passes the two empty lanes to B at index 3, previous returns to 0, next
    // goes to 3 again, and the last next reaches C at index 4, where the message appears and 4 is
    // returned.
    EXPECT_EQ(EditRelayNames(s, rows, 0, dialog), 4);
    EXPECT_EQ(shown, QStringList({QStringLiteral("A Lakeside 1/3"), QStringLiteral("B Riverside 1/6"),
                                  QStringLiteral("A Lakeside 1/3"), QStringLiteral("B Riverside 1/6")}));
    // Previous on the first relay ends after the dialog closes.
    shown.clear();
    answers = {1};
    EXPECT_EQ(EditRelayNames(s, rows, 0, dialog), 0);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(EditCommandsTest, TheOriginalEventOfACombinedEventIsAskedAndStored)
{
    addEvent({.number = 12});
    addEvent({.number = 13});
    addEvent({.number = 14});
    // The link is stored on event 12 alone, yet the question must also come up when event 13 is
    // the one shown.
    exec(QStringLiteral("UPDATE events SET COMBINEDWITH = '13' WHERE EVENTNUM = 12"));
    const int eid =
        addEntry(addAthlete(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("12")), 12);
    // The question names 12 before 13 whichever event is shown, so Yes stands for 12 and No for
    // 13.
    const QString ask = QString::fromLatin1(editmsg::WhichEvent).arg(12).arg(13);
    struct Case {
        qint16 shown;
        int answer;
        qint16 original;
    };
    for (const Case& c : {Case{12, vb::Yes, 12}, Case{13, vb::No, 13}}) {
        expectMsg(QStringLiteral("Which Event?"), ask, c.answer);
        qint16 e = c.shown;
        GetOriginalEvent(e, eid);
        EXPECT_EQ(e, c.original);
        // Both cases use the same entry, so the second must overwrite the 12 stored by the first.
        EXPECT_EQ(value(QStringLiteral("SELECT COMBINEEVENT FROM entries WHERE EID = ?"), {eid}).toString(),
                  QString::number(c.original));
    }
    // No partner: nothing asked, the event stays.
    qint16 e = 14;
    GetOriginalEvent(e, 0);
    EXPECT_EQ(e, 14);
}
