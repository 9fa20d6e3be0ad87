/*
 * Runs ProcessBackups and ClearBackups against a meet database and checks both places they affect:
 * the button columns of entries and the mark and time of the loaded working rows. The fixture
 * seeds event 12 and loads it with getevent before each test body, because a heat is looked up in
 * the working table. Tests then build one fixed-width text per lane, pass the list with a heat
 * number, and read the results back through buttons() and row(). The timer setting, the pad times
 * and the flags in the screen state decide whether a lane is only stored, marked, or given the
 * button time.
 */
#include "test_loadmeet.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "results/processbackups.h"
#include "results/resultsload.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"

#include <gtest/gtest.h>

namespace
{
const QString kBlank8 = QString(8, QLatin1Char(' '));

// An 8-character button field of a seconds text ("" for none).
QString button(const QString& seconds)
{
    // Both shapes fill 8 characters: 62.34 gives minute 1 and remainder 2.34, padded to "
    // 1:02.34", while 25.60 gives "  :25.60". A different width would shift the fields behind it.
    if (seconds.isEmpty())
        return kBlank8;
    const double v = seconds.toDouble();
    if (v >= 60)
        return QStringLiteral("%1:%2")
            .arg(int(v / 60), 2)
            .arg(v - 60 * int(v / 60), 5, 'f', 2, QLatin1Char('0'));
    return QStringLiteral("  :") + seconds.rightJustified(5);
}

// Event 12 (a timed final) loaded: heat 1 lane 4, heat 2 lanes 1 to 8.
class ProcessBackupsTest : public ResultsMeetTest
{
protected:
    void SetUp() override
    {
        ResultsMeetTest::SetUp();
        addEvent({.number = 12});
        // Shares lane 4 with a heat 2 swimmer, so a store that matched on lane alone would show up
        // in this entry.
        eid[0] =
            seeded(addAthlete(QStringLiteral("H1"), QStringLiteral("Four"), QStringLiteral("12")), 12, 1, 4);
        for (int lane = 1; lane <= 8; ++lane)
            eid[lane] = seeded(
                addAthlete(QStringLiteral("L%1").arg(lane), QStringLiteral("Two"), QStringLiteral("12")), 12,
                2, lane);
        setTimer("1");
        s = stateFor(12);
        // Has to follow the seeding, since the load fills the working rows from the entries. A
        // fatal failure here keeps the test body from running.
        ASSERT_EQ(getevent(s), LoadOutcome::Loaded);
        ASSERT_EQ(s.RoundFlag, QStringLiteral("F"));
    }
    void setTimer(const char* code) { setup(SetupTimerOptions) = QStringLiteral("0") + QLatin1String(code); }
    void pad(int lane, const char* value)
    {
        // Written to the entry after the load and without reloading, so the cases depend on the
        // pad time being read from entries.
        exec(QStringLiteral("UPDATE entries SET finalpadtime = ? WHERE EID = ?"),
             {QString::fromLatin1(value), eid[lane]});
    }
    QString buttons(int lane)
    {
        // In SQL a NULL button turns the whole joined text NULL, read here as an empty string; a
        // stored blank shows as a single space between the bars.
        return value(QStringLiteral(
                         "SELECT finalbutton1 || '|' || finalbutton2 || '|' || finalbutton3 FROM entries "
                         "WHERE EID = ?"),
                     {eid[lane]})
            .toString();
    }
    // "text3|time|dectime" of heat 2's row of the lane.
    QString row(int lane)
    {
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == 2 && r.value("lane").toInt() == lane)
                return r.value("text3").toString().trimmed() + QLatin1Char('|') +
                       r.value("time").toString().trimmed() + QLatin1Char('|') +
                       r.value("dectime").toString().trimmed();
        // Differs from "||", the result for a row that exists but is unmarked and untimed, so a
        // missing row can't pass for an untouched one.
        return QStringLiteral("<none>");
    }
    static QStringList lanes(std::initializer_list<std::pair<int, QString>> texts, int upper = 12)
    {
        // Indexed by lane number, with element 0 unused, so the default upper of 12 gives 13
        // elements. A lane above upper would be out of range.
        QStringList l(upper + 1);
        for (const auto& [lane, text] : texts)
            l[lane] = text;
        return l;
    }
    static QString layout(const QString& b1, const QString& b2 = {}, const QString& b3 = {})
    {
        // Button 1 starts at character 8, button 2 at 16 and button 3 at 24, behind a blank first
        // field.
        return kBlank8 + button(b1) + button(b2) + button(b3);
    }

    ResultsScreenState s;
    int eid[9] = {};
};
} // namespace

TEST_F(ProcessBackupsTest, ButtonsAreStoredByTheLayout)
{
    setTimer("2"); // stores, checks nothing
    // Lane 4 splits into "   25.60", "      DQ" and " 1:02.34": a time, a code stored as blank,
    // and a time stored as 62.34 seconds.
    ProcessBackups(s,
                   lanes({{4, kBlank8 + QStringLiteral("   25.60      DQ 1:02.34")},
                          {5, kBlank8 + QStringLiteral("   25.60    ")},
                          {6, kBlank8 + QStringLiteral("   NT      25.10   NT   ")},
                          {7, kBlank8 + QStringLiteral("     SCR10000.00   26.00")}}),
                   2);
    EXPECT_EQ(buttons(4), QStringLiteral("25.60| |62.34"));
    EXPECT_EQ(buttons(5), QStringLiteral("25.60| | ")) << "a 20-character text: button 1 only";
    EXPECT_EQ(buttons(6), QStringLiteral("9999.55|25.10| ")) << "NT kept in button 1, blank in button 3";
    EXPECT_EQ(buttons(7), QStringLiteral(" | |26.00")) << "a code and a value above 9999 blank";
    EXPECT_EQ(row(4).left(1), QStringLiteral("|")) << "timer 2 marks nothing";
    EXPECT_FALSE(s.ShowBackupsNow);

    // Lists too short, and a heat the working table does not hold.
    ProcessBackups(s, lanes({{4, layout(QStringLiteral("30.00"))}}, 9), 2);
    // The list of 10 elements is ignored as a whole, even though lane 4 lies within it.
    EXPECT_EQ(buttons(4), QStringLiteral("25.60| |62.34"));
    expectMsg(QString(), QStringLiteral("No such heat."), vb::OK);
    ProcessBackups(s, lanes({{4, layout(QStringLiteral("30.00"))}}), 5);
    verifyPrompts();
    EXPECT_EQ(buttons(4), QStringLiteral("25.60| |62.34"));
    // The other heat's lane 4 was never touched.
    EXPECT_EQ(value(QStringLiteral("SELECT ifnull(finalbutton1, '') FROM entries WHERE EID = ?"), {eid[0]})
                  .toString(),
              QString());
}

TEST_F(ProcessBackupsTest, FinalsCheckMarksAndReplaces)
{
    s.Options.ChkShowBackups = true;
    // The official time comes from the usable buttons: 25.60 and 25.62 give 25.61, and a single
    // button stands by itself. Lane 2 is 25.31 against 25.23, 0.08 apart, so it stays unmarked. A
    // pad of "0" counts as no pad.
    struct Case {
        int lane;
        const char* pad;
        const char* b1;
        const char* b2;
        const char* b3;
        const char* row; // text3|time|dectime afterwards
    } cases[] = {
        {1, "25.23", "25.60", "25.61", "25.62", "Y||"},   // official 25.61, 0.38 apart: marked, kept
        {2, "25.23", "25.30", "25.31", "25.32", "||"},    // within 0.3
        {3, "", "25.60", "25.62", "", "Y|25.61|25.61"},   // no pad: the official time
        {4, "9999.88", "25.60", "", "", "Y|25.60|25.60"}, // NS pad: timed from the button
        {5, "9999.66", "25.60", "", "", "||"},            // DQ pad: left
        {6, "25.23", "", "", "", "Y||"},                  // no buttons, a real pad
        {7, "9999.88", "", "", "", "||"},                 // no buttons, a code
        {8, "0", "NT", "25.60", "", "Y|25.60|25.60"},     // NT is no time
    };
    QStringList texts(13);
    for (const Case& c : cases) {
        pad(c.lane, c.pad);
        const QString b1 = QString::fromLatin1(c.b1);
        // NT is spelled out because button() would read it as 0 and put a colon in front of it.
        texts[c.lane] = b1 == QLatin1String("NT")
                            ? kBlank8 + QStringLiteral("   NT   ") + button(QString::fromLatin1(c.b2))
                            : layout(b1, QString::fromLatin1(c.b2), QString::fromLatin1(c.b3));
    }
    ProcessBackups(s, texts, 2);
    // The time column carries the colon form and dectime plain seconds; removing the colon lets
    // one expected text cover both.
    for (const Case& c : cases)
        EXPECT_EQ(row(c.lane).remove(QLatin1Char(':')), QString::fromLatin1(c.row)) << "lane " << c.lane;
    EXPECT_TRUE(s.ShowBackupsNow);
    EXPECT_EQ(buttons(3), QStringLiteral("25.60|25.62| "));

    // With no primary times the flagged lane 1 takes the official time too.
    s.NoPrimaryTimes = true;
    // The flag is still true from the first call, so the check below also shows that a call resets
    // it.
    s.Options.ChkShowBackups = false;
    ProcessBackups(s, texts, 2);
    EXPECT_EQ(row(1).remove(QLatin1Char(':')), QStringLiteral("Y|25.61|25.61"));
    EXPECT_FALSE(s.ShowBackupsNow) << "marked without the box ticked";
}

TEST_F(ProcessBackupsTest, PrelimsMarkANoShowPadWithoutButtons)
{
    addEvent({.number = 14, .format = QStringLiteral("5")});
    const int a = seeded(addAthlete(QStringLiteral("P1"), QStringLiteral("Pre"), QStringLiteral("12")), 14, 1,
                         1, true, {{QStringLiteral("prelimpadtime"), QStringLiteral("9999.88")}});
    const int b = seeded(addAthlete(QStringLiteral("P2"), QStringLiteral("Pre"), QStringLiteral("12")), 14, 1,
                         2, true, {{QStringLiteral("prelimpadtime"), QStringLiteral("9999.77")}});
    ResultsScreenState p = stateFor(14, QStringLiteral("P"));
    p.RoundOption = 1;
    ASSERT_EQ(getevent(p), LoadOutcome::Loaded);
    ASSERT_EQ(p.RoundFlag, QStringLiteral("P"));
    ProcessBackups(p, lanes({{2, layout(QStringLiteral("30.10"))}}), 1);
    // Like row(), but for heat 1 and without the time column.
    const auto flag = [&](int lane) {
        for (const QVariantMap& r : workRows())
            if (r.value("heat").toInt() == 1 && r.value("lane").toInt() == lane)
                return r.value("text3").toString().trimmed() + QLatin1Char('|') +
                       r.value("dectime").toString().trimmed();
        return QStringLiteral("<none>");
    };
    // The finals leave the same pad without buttons unmarked, as lane 7 of the finals cases shows.
    EXPECT_EQ(flag(1), QStringLiteral("Y|")) << "no buttons, an NS pad";
    EXPECT_EQ(flag(2), QStringLiteral("Y|30.10")) << "buttons with an SCR pad: as the finals treat it";
    EXPECT_EQ(value(QStringLiteral("SELECT prelimbutton1 FROM entries WHERE EID = ?"), {b}).toString(),
              QStringLiteral("30.10"));
    Q_UNUSED(a);
}

TEST_F(ProcessBackupsTest, AHeldMeetFileIsReportedAndEntriesStayAsTheyWere)
{
    // Keeps the wait on the held file short.
    meetDatabase().setBusyTimeout(20);
    const QString before = buttons(4);
    ForeignLock lock(meetDatabase().path());
    ASSERT_TRUE(lock.held());
    expectMsg(QString::fromLatin1(NotSavedTitle),
              QStringLiteral("The backup times of heat 2 was not saved.\r\r") +
                  QString::fromLatin1(LockedReason),
              vb::OK);
    ProcessBackups(s, lanes({{4, layout(QStringLiteral("25.60"))}}), 2);
    // Released before reading back, so the queries don't run into the lock themselves.
    lock.release();
    EXPECT_EQ(buttons(4), before);
    EXPECT_EQ(row(4).left(1), QStringLiteral("|"));
}

TEST_F(ProcessBackupsTest, ClearBackupsBlanksTheHeatsButtons)
{
    ProcessBackups(s, lanes({{4, layout(QStringLiteral("25.60"), QStringLiteral("25.70"))}}), 2);
    ASSERT_EQ(buttons(4), QStringLiteral("25.60|25.70| "));
    ClearBackups(s, 2);
    // Cleared buttons hold a blank, not NULL, which would have made the joined text empty.
    EXPECT_EQ(buttons(4), QStringLiteral(" | | "));
}
