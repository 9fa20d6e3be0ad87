/*
 * Checks the fixed-width replies a scoreboard gets when it asks for line-ups, results, results
 * pages or team scores. The first tests call the answer functions on a small meet database; the
 * port tests send request bytes through a console peer and read the reply; the screen tests do
 * that while the results-entry screen holds typed times. The fixtures build on one another in that
 * order. Requests over the port are handled in the Qt event loop while the test waits for the
 * reply, so rows, settings and keys must be in place first. Case loops share one database and
 * clean up after each pass where it matters.
 */
#include "support/consolepeer.h"
#include "support/foreignlock.h"
#include "support/testmeet.h"

#include "app/ui/areawindows.h"
#include "common/timerport.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/savefailure.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialdevices.h"
#include "platform/ui/grid.h"
#include "platform/val.h"
#include "results/finalseed.h"
#include "results/places.h"
#include "results/resultscontroller.h"
#include "results/resultsevents.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/scoreboardlink.h"
#include "timing/scoreboardrows.h"
#include "timing/timerconsoles.h"
#include "timing/ui/scoreboardport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <optional>

#include <ostream>

// Failures show the texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Positions count from 1, so one is taken off for mid(). Many positions below follow one layout: a
// head of 116 bytes, then records of 38 bytes, so record n starts at 117 + 38 * (n - 1), which is
// 117 for the first and 155 for the second. A span beyond the end comes back short instead of
// failing, which is why the length of a reply is asserted before its fields are read.
QString at(const QByteArray& reply, int position, int length)
{
    return QString::fromLatin1(reply.mid(position - 1, length));
}

// A meet with a team, an event per case and entries written as the saves leave them.
class ScoreboardMeet : public MeetTest
{
protected:
    Database& db() { return meetDatabase(); }

    // `format` is stored in DESC and decides the rounds: the tests use "4" for prelims with finals
    // and "1" for a timed final. The bound values follow the question marks (number, kind, stroke,
    // format), which is not the order of the parameters.
    void addEvent(int number, const QString& format, const QString& kind = QStringLiteral("I"),
                  const QString& stroke = QStringLiteral("FREE"))
    {
        db().execute(
            QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, IR, STROKENAME, COURSE, DESC) "
                           "VALUES (?, 'GIRLS', 50, ?, ?, 'Y', ?)"),
            {number, kind, stroke, format});
    }
    void addTeam(int id, const QString& initials)
    {
        db().execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (?, ?, ?)"),
                     {id, initials + QStringLiteral(" Swim Club"), initials});
    }
    // One swimmer with one entry; returns the entry id.
    int addSwim(int event, const QString& first, const QString& last, int team, const QVariantMap& entry)
    {
        // Athlete and entry share one number, which works because a swimmer has one entry here.
        // Numbers start at 1, so an id still at 0 matches no row; a later clean-up that deletes by
        // an unset id relies on that.
        const int athlete = ++m_lastAthlete;
        db().execute(
            QStringLiteral(
                "INSERT INTO athletes (ID, FIRST, LAST, CLUB, AGE, SEX) VALUES (?, ?, ?, ?, '12', 'F')"),
            {athlete, first, last, team});
        QStringList names{QStringLiteral("EID"), QStringLiteral("ATHLETEID"), QStringLiteral("EVENT")};
        QVariantList values{athlete, athlete, event};
        // The keys become column names in the SQL text and the values are bound, so both lists
        // must grow together. A map with FINALHEAT and FINALLANE gives five columns and five
        // question marks. SQLite ignores case in column names, so "scr" and "SCR" name the same
        // column.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        db().execute(
            QStringLiteral("INSERT INTO entries (%1) VALUES (%2)")
                .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(',')),
            values);
        return athlete;
    }

    int m_lastAthlete = 0;
};

} // namespace

// The heat asked for decides the round. Heat 1 is seeded in the finals and is answered from there;
// heat 2 exists in the prelims alone and is answered while a swim in it still lacks a time. Once
// that time is stored there is nothing left to line up, and the reply is empty, as it is for heat
// 0.
TEST_F(ScoreboardMeet, PlusLineUpChoosesTheRoundOfAPrelimsAndFinalsEvent)
{
    addTeam(1, QStringLiteral("RAC"));
    addEvent(5, QStringLiteral("4"));
    // Finals heat 1 seeded from the prelims; one prelims swim of heat 2 still without a time.
    addSwim(
        5, "anna", "smith", 1,
        {{"PRELIMHEAT", 1}, {"PRELIMLANE", 3}, {"PRELIMTIME", "31.20"}, {"FINALHEAT", 1}, {"FINALLANE", 4}});
    const int open =
        addSwim(5, "bea", "jones", 1, {{"PRELIMHEAT", 2}, {"PRELIMLANE", 2}, {"PRELIMTIME", ""}});
    // Cy has a lane and a time but is scratched (SCR -1). His record must keep the lane digit and
    // leave the name and initials blank, so that the lanes after it stay at their positions.
    addSwim(5, "cy", "long", 1, {{"PRELIMHEAT", 2}, {"PRELIMLANE", 5}, {"PRELIMTIME", "33.00"}, {"SCR", -1}});

    const QString element34 = QStringLiteral("1");
    QByteArray finals = answerPlusLineUp(5, 1, element34);
    // A line-up has ten lane records whatever the event uses: 116 + 10 * 38 + 6 = 502.
    ASSERT_EQ(finals.size(), 502);
    // Position 1 is a framing byte. The heat follows in three digits and the round letter stands
    // at position 5, which is the one character read for the prelims below.
    EXPECT_EQ(at(finals, 2, 4), QStringLiteral("001F"));
    // Lane 4 is the fourth record, at 117 + 38 * 3 = 231. The 26 characters are the lane digit, a
    // name field of 20 and an initials field of 5.
    EXPECT_EQ(at(finals, 117 + 38 * 3, 26), QStringLiteral("4Anna  Smith         RAC  "));

    QByteArray prelims = answerPlusLineUp(5, 2, element34);
    ASSERT_EQ(prelims.size(), 502);
    EXPECT_EQ(at(prelims, 5, 1), QStringLiteral("P"));
    EXPECT_EQ(at(prelims, 117 + 38, 26), QStringLiteral("2Bea  Jones          RAC  "));
    EXPECT_EQ(at(prelims, 117 + 38 * 4, 21), QStringLiteral("5") + QString(20, QLatin1Char(' ')))
        << "scratched";

    db().execute(QStringLiteral("UPDATE entries SET PRELIMTIME = '32.50' WHERE EID = ?"), {open});
    EXPECT_TRUE(answerPlusLineUp(5, 2, element34).isEmpty());
    EXPECT_TRUE(answerPlusLineUp(5, 0, element34).isEmpty());
}

TEST_F(ScoreboardMeet, AnswersReadTheEventWithoutReplacingTheCurrentOne)
{
    addTeam(1, QStringLiteral("RAC"));
    addEvent(3, QStringLiteral("4"), QStringLiteral("I"), QStringLiteral("DIVING"));
    addSwim(3, "dee", "fox", 1, {{"PRELIMHEAT", 1}, {"PRELIMLANE", 2}, {"PRELIMTIME", "8.50"}});
    addSwim(3, "eve", "gray", 1, {{"PRELIMHEAT", 1}, {"PRELIMLANE", 3}, {"PRELIMTIME", ""}});
    // These shared values differ from event 3 on purpose of the check: format 1 instead of 4, and
    // no diving. An answer that used them would miss the prelims or lay out the score as a time,
    // and one that loaded event 3 into them would fail the comparisons at the end.
    currentEvent().CurEventFormat = QStringLiteral("1");
    currentEvent().CurDiving = 0;
    currentEvent().CurEventTitle = QStringLiteral("the screen's event");

    // No round shown yet: finals are not seeded, so the prelims heat is answered.
    const QByteArray reply = answerLink3Results(3, 1, QString());
    ASSERT_EQ(reply.size(), 502);
    EXPECT_EQ(at(reply, 117, 1), QStringLiteral("2"));
    // At offset 26 of a record come nine characters of time or score, aligned right, and three of
    // place, aligned left: "     8.50" and "1  ". The place therefore starts at offset 35, which
    // is what the next check reads for the diver without a score.
    EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("     8.501  "))
        << "a diving score as the event's own kind";
    EXPECT_EQ(at(reply, 117 + 38 + 35, 3), QStringLiteral("   "));
    EXPECT_EQ(currentEvent().CurEventFormat, QStringLiteral("1"));
    EXPECT_EQ(currentEvent().CurEventTitle, QStringLiteral("the screen's event"));
    // A round that is named is taken as it is: there is no fall-back to the prelims when the
    // finals have no swims.
    EXPECT_TRUE(answerLink3Results(3, 1, QStringLiteral("F")).isEmpty());
}

TEST_F(ScoreboardMeet, ResultsPageHoldsALanesWorthOfPlacesWithTies)
{
    // A page spans as many places as the pool has lanes, not as many lines. With 6 lanes, page 1
    // holds places 1 to 6, and the two sixths make that 7 lines. Page 2 spans places 7 to 12 and
    // finds just place 8, giving 116 + 38 + 6 = 160 bytes.
    meetState().LaneCount = 6;
    addTeam(1, QStringLiteral("RAC"));
    addEvent(12, QStringLiteral("1"));
    const int places[] = {1, 2, 3, 4, 5, 6, 6, 8};
    for (int i = 0; i < 8; ++i) {
        addSwim(12, QStringLiteral("s%1").arg(i), QStringLiteral("Swimmer%1").arg(places[i]), 1,
                {{"FINALHEAT", 1},
                 {"FINALLANE", i + 1},
                 {"FINALPLACE", places[i]},
                 {"FINALTIME", QStringLiteral("%1.00").arg(30 + i)}});
    }
    // Place 9 falls within the span of page 2, so this swim must be left out for its
    // disqualification time and not because of the paging.
    addSwim(12, "dq", "Disq", 1, {{"FINALPLACE", 9}, {"FINALTIME", "9999.66"}});

    const QByteArray page1 = answerResultsPage(12, 1, QStringLiteral("0"));
    EXPECT_EQ(page1.size(), 116 + 7 * 38 + 6);
    const QByteArray page2 = answerResultsPage(12, 2, QStringLiteral("0"));
    ASSERT_EQ(page2.size(), 116 + 1 * 38 + 6) << "the DQ at 9 is left out";
    EXPECT_EQ(at(page2, 117 + 1, 18).trimmed(), QStringLiteral("Swimmer8"));
    EXPECT_EQ(at(page2, 117 + 26, 3), QStringLiteral("  8"));
    EXPECT_TRUE(answerResultsPage(12, 3, QStringLiteral("0")).isEmpty());

    // Only prelims places: no page.
    addEvent(13, QStringLiteral("4"));
    addSwim(13, "p", "Prelim", 1, {{"PRELIMPLACE", 1}, {"PRELIMTIME", "30.00"}});
    EXPECT_TRUE(answerResultsPage(13, 1, QStringLiteral("0")).isEmpty());
}

TEST_F(ScoreboardMeet, RecordTimesFindSetsByNameWithApostrophes)
{
    // The doubled apostrophe is SQL for a single one, so the stored set name is Pool's Best. Event
    // 13 has a Meet record too: a lookup by name without the event could return its 30.00 in place
    // of 24.00.
    db().execute(
        QStringLiteral("INSERT INTO records (EVENT, TIME, NAMEE) VALUES (12, '25.10', 'Pool''s Best'), "
                       "(12, '24.00', 'Meet'), (13, '30.00', 'Meet')"));
    // The two times come back in the order in which the set names are passed, not in the order of
    // the rows.
    ScoreboardRecordTimes t =
        readScoreboardRecordTimes(12, {QStringLiteral("Pool's Best"), QStringLiteral("Meet")});
    EXPECT_EQ(t.first, QStringLiteral("25.10"));
    EXPECT_EQ(t.second, QStringLiteral("24.00"));
    // No record exists for event 14, and the second set has no name. Both cases give an empty text
    // rather than a failure.
    t = readScoreboardRecordTimes(14, {QStringLiteral("Meet"), QString()});
    EXPECT_TRUE(t.first.isEmpty());
    EXPECT_TRUE(t.second.isEmpty());
    // The set names sit in element 34 after the first 10 characters, in two fields of 20, so at
    // offsets 10 and 30. The padding must be gone when they are read back, or the lookup by name
    // would not match.
    QString e34 = QStringLiteral("1").leftJustified(10) + QStringLiteral("Pool's Best").leftJustified(20) +
                  QStringLiteral("Meet").leftJustified(20);
    EXPECT_EQ(scoreboardRecordSets(e34).first, QStringLiteral("Pool's Best"));
    EXPECT_EQ(scoreboardRecordSets(e34).second, QStringLiteral("Meet"));
}

TEST_F(ScoreboardMeet, TeamScoresByDivisionThenNumericRank)
{
    // Ranks are stored as text, where '10' sorts before '2'; the reply must compare them as
    // numbers. Division comes before rank, so Div2 stands last in spite of its rank 1. The
    // COMBINED row belongs to neither of the first two requests and would show up in their
    // lengths.
    db().execute(QStringLiteral(
        "INSERT INTO teamscores (rank, teamname, teaminitials, teamscore, gender, through, div) VALUES "
        "('10', 'Tenth', 'TEN', '5', 'FEMALE', '12', 1), ('2', 'Second', 'SEC', '90', 'FEMALE', '12', 1), "
        "('1', 'Div2', 'D2', '80', 'FEMALE', '12', 2), ('1', 'Boys', 'BOY', '70', 'MALE', '12', 1), "
        "('1', 'Both', 'BTH', '99', 'COMBINED', '11', 1)"));
    // The request is eight bytes: 0x02, five digits, the kind and 0x04. Kind 8 asks for the female
    // scores and 9 for the male ones. The literal is cut after \x02 because a hex escape swallows
    // every hex digit that follows it, so the zeros would otherwise become part of the escape.
    const QByteArray female = answerTeamScores(QByteArray("\x02"
                                                          "00000"
                                                          "8\x04"));
    // One header line and three teams of 38 characters plus an end byte make 153. Lines start at
    // 1, 39, 77 and 115; a team line has the rank in three characters, aligned right, with the
    // name directly after it, hence position 42 for Boys below.
    ASSERT_EQ(female.size(), 38 + 3 * 38 + 1);
    EXPECT_EQ(at(female, 1, 38), QStringLiteral("\r008  8 FEMALE THU EVENT# 12").leftJustified(38));
    EXPECT_EQ(at(female, 39, 3), QStringLiteral("  2"));
    EXPECT_EQ(at(female, 77, 3), QStringLiteral(" 10"));
    EXPECT_EQ(at(female, 115, 7), QStringLiteral("  1Div2"));
    const QByteArray male = answerTeamScores(QByteArray("\x02"
                                                        "00000"
                                                        "9\x04"));
    ASSERT_EQ(male.size(), 38 + 38 + 1);
    EXPECT_EQ(at(male, 42, 4), QStringLiteral("Boys"));

    db().execute(QStringLiteral("DELETE FROM teamscores"));
    // With no scores stored, the console gets its own request back with one more 0x04, so this
    // request is not met with silence.
    EXPECT_EQ(answerTeamScores(QByteArray("\x02"
                                          "00000"
                                          "7\x04")),
              QByteArray("\x02"
                         "00000"
                         "7\x04\x04"));
}

namespace
{

// The scoreboard port of the main window over a pseudo-terminal, with element 34 saved as given.
class ScoreboardPortTest : public ScoreboardMeet
{
protected:
    // The peer has to run and be mapped to port 5 before the port is opened, and the port is armed
    // first so that its receive event is ready for the first byte. The shorter waits are swapped
    // in and the earlier ones kept for TearDown. Event 12 gets one swim, in heat 3 and lane 2,
    // which the port tests below ask for.
    void SetUp() override
    {
        ScoreboardMeet::SetUp();
        m_previousWait = setScoreboardWaitMilliseconds(300);
        m_previousPause = setPauseMilliseconds(0);
        ASSERT_TRUE(m_peer.start()) << qPrintable(m_peer.error());
        m_peer.mapPort(5);
        addTeam(1, QStringLiteral("RAC"));
        addEvent(12, QStringLiteral("1"));
        addSwim(12, "anna", "smith", 1,
                {{"FINALHEAT", 3}, {"FINALLANE", 2}, {"FINALTIME", "59.99"}, {"FINALPLACE", 1}});
        armScoreboardPort(&m_port);
        m_port.setCommPort(5);
        ASSERT_TRUE(m_port.setPortOpen(true));
    }
    // The port is closed before the peer at its other end stops. GoogleTest runs this even when an
    // ASSERT in SetUp has failed, so the waits and the device mapping do not leak into the next
    // test.
    void TearDown() override
    {
        m_port.setPortOpen(false);
        m_peer.stop();
        clearSerialDeviceOverrides();
        setPauseMilliseconds(m_previousPause);
        setScoreboardWaitMilliseconds(m_previousWait);
        ScoreboardMeet::TearDown();
    }

    // Element 34 in the setup file, as the scoreboard dialog writes it.
    void saveScoreboardSettings(const QString& element34)
    {
        // The field starts at character 1 and spans the whole element, so nothing of an earlier
        // case is left in it. In the settings used below, a "0" as sixth character turns the link
        // off, and the eighth picks the reply: 1 for Display Link 3, 2 for Display Link PLUS,
        // while 3 gets no answer.
        setOption(meetState().SetupValues, OptionField{SetupScoreboardOptions, 1, ScoreboardOption::Width},
                  element34);
        savesetup(meetState().SetupValues);
    }

    CommPort m_port;
    ConsolePeer m_peer;
    int m_previousWait = 2000;
    int m_previousPause = 200;
};

} // namespace

// A line-up request is 0x02, three digits of event, two of heat, the kind and 0x04, so 01203 asks
// for heat 3 of event 12. The cases pin down what happens when these eight bytes come slowly,
// without the end mark, shifted by one or doubled. After each one the port must be ready to
// receive again.
TEST_F(ScoreboardPortTest, FramesOneRequestPerReceiveEvent)
{
    struct Case {
        const char* what;
        QString element34;
        QList<QByteArray> writes; // 15 ms apart
        int replyLength;          // 0: no reply
        int leftWaiting;          // bytes still in the port afterwards
    };
    const QByteArray lineUp("\x02"
                            "01203"
                            "1\x04");
    const Case cases[] = {
        {"one byte at a time", "     522", {"\x02", "0", "1", "2", "0", "3", "1", "\x04"}, 502, 0},
        {"no EOT: answered after the wait",
         "     522",
         {QByteArray("\x02"
                     "01203"
                     "1 ")},
         502,
         0},
        {"STX not first: line-up not answered",
         "     522",
         {QByteArray("0"
                     "01203"
                     "1\x02")},
         0,
         0},
        {"STX not first: results page answered",
         "     522",
         {QByteArray("0"
                     "01201"
                     "2\x02")},
         116 + 38 + 6,
         0},
        {"two requests at once", "     522", {lineUp + lineUp}, 0, 0},
        {"link off: nothing read", "     0 2", {lineUp}, 0, 8},
        {"link type 3: read and dropped", "     523", {lineUp}, 0, 0},
        {"Display Link 3 line-up", "     521", {lineUp}, 502, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveScoreboardSettings(c.element34);
        script().reset();
        // Later pieces arrive while the receive event collects the first.
        for (int k = 0; k < c.writes.size(); ++k) {
            // Eight single bytes 15 ms apart take 105 ms, which is within the 300 ms wait set in
            // SetUp, so they still count as one request. The timers first fire once the test waits
            // in the read below. Each lambda holds its own copy of `w`, since the loop variable is
            // gone by then.
            const QByteArray w = c.writes.at(k);
            QTimer::singleShot(15 * k, &m_port, [this, w] { m_peer.write(w); });
        }
        // When no reply is due, one byte is asked for over 600 ms. That is twice the receive wait,
        // so an answer that comes late is still caught.
        const QByteArray reply = m_peer.read(c.replyLength ? c.replyLength : 1, c.replyLength ? 3000 : 600);
        EXPECT_EQ(reply.size(), c.replyLength);
        EXPECT_EQ(m_port.inBufferCount(), c.leftWaiting);
        EXPECT_EQ(m_port.rThreshold(), 1);
        EXPECT_EQ(script().busyDepth(), 0) << "the arrow pointer after each request";
        // The case with the link off leaves its 8 bytes in the port. They would stand in front of
        // the next request and shift it.
        m_port.setInBufferCount(0);
    }
}

// Two mistakes would show here. A link that used the settings in memory would find port 0 and stay
// silent; one that read the file into the shared array would overwrite the meet name that has been
// typed but not saved.
TEST_F(ScoreboardPortTest, ReadsTheLinkSettingsAfreshAndLeavesTheSharedArray)
{
    saveScoreboardSettings(QStringLiteral("     522"));
    // A screen holds unsaved settings in memory: the link follows the file and keeps them.
    setOption(meetState().SetupValues, ScoreboardOption::ComPort, QStringLiteral("0"));
    setupValue(SetupMeetName) = QStringLiteral("Typed but not saved");
    ASSERT_TRUE(m_peer.write(QByteArray("\x02"
                                        "01203"
                                        "1\x04")));
    const QByteArray reply = m_peer.read(502, 3000);
    ASSERT_EQ(reply.size(), 502);
    // Lane 2 is the second record and its name starts after the lane digit. Element 34 begins with
    // a blank here and the last name comes first; the earlier line-up with "1" in that place has
    // "Anna  Smith".
    EXPECT_EQ(at(reply, 117 + 38 + 1, 11), QStringLiteral("Smith, Anna"));
    EXPECT_EQ(setupValue(SetupMeetName), QStringLiteral("Typed but not saved"));
    // The field is two characters wide, so the "0" set above reads back with a blank behind it.
    EXPECT_EQ(option(ScoreboardOption::ComPort), QStringLiteral("0 "));
}

TEST_F(ScoreboardPortTest, ADatabaseFailureSendsNothingAndKeepsTheLinkArmed)
{
    saveScoreboardSettings(QStringLiteral("     522"));
    // This copy keeps the database alive while the shared pointer is empty, so the same one can be
    // put back below.
    const auto database = meetState().MeetDatabase;
    meetState().MeetDatabase.reset();
    ASSERT_TRUE(m_peer.write(QByteArray("\x02"
                                        "01203"
                                        "1\x04")));
    // The read lasts 800 ms, longer than the 300 ms receive wait, so silence here means no reply
    // and not a slow one. The port must still raise an event at one byte and the pointer must be
    // back to normal, or the second request could not be answered like the first.
    EXPECT_TRUE(m_peer.read(1, 800).isEmpty());
    EXPECT_EQ(m_port.rThreshold(), 1);
    EXPECT_EQ(script().busyDepth(), 0);

    meetState().MeetDatabase = database;
    ASSERT_TRUE(m_peer.write(QByteArray("\x02"
                                        "01203"
                                        "1\x04")));
    EXPECT_EQ(m_peer.read(502, 3000).size(), 502);
}

// Bea swims in lane 2 of the prelims and lane 4 of the finals, both in heat 1, so the lane found
// in the reply shows which round was answered.
TEST_F(ScoreboardPortTest, DisplayLink3FollowsTheRoundLastLoadedAfterTheScreenClosed)
{
    saveScoreboardSettings(QStringLiteral("     521"));
    // Event 5 has prelims and finals; its finals heat 1 is seeded already.
    addEvent(5, QStringLiteral("4"));
    addSwim(
        5, "bea", "jones", 1,
        {{"PRELIMHEAT", 1}, {"PRELIMLANE", 2}, {"PRELIMTIME", "31.00"}, {"FINALHEAT", 1}, {"FINALLANE", 4}});
    const QByteArray lineUp("\x02"
                            "00501"
                            "1\x04");
    // Looks for the initials field, at offset 21 of a lane record, and gives the lane that has it,
    // or 0 when none has. Failures are reported with EXPECT because ASSERT returns without a value
    // and cannot stand in a lambda that returns one.
    const auto laneOfBea = [&] {
        EXPECT_TRUE(m_peer.write(lineUp));
        const QByteArray reply = m_peer.read(502, 3000);
        EXPECT_EQ(reply.size(), 502);
        for (int lane = 1; lane <= 10; ++lane)
            if (at(reply, 117 + 38 * (lane - 1) + 21, 3) == QLatin1String("RAC"))
                return lane;
        return 0;
    };
    struct Case {
        const char* what;
        QString lastLoadedRound; // as the results screen's load left it
        int lane;
    };
    const Case cases[] = {
        {"nothing loaded since the start (start-up empties it): the format decides", QString(), 4},
        {"the prelims were loaded last, the screen is closed", QStringLiteral("P"), 2},
        {"the finals were loaded last, the screen is closed", QStringLiteral("F"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // CurRound outlives the screen that set it. With ResultsEntryOpen false there is no screen
        // to ask, so the reply has to follow this value, and the event's format when it is empty.
        meetState().CurRound = c.lastLoadedRound;
        meetState().ResultsEntryOpen = false;
        EXPECT_EQ(laneOfBea(), c.lane);
    }
}

// Framing bytes inside a name would look to the console like the start or end of a message. The
// names and initials here hold 0x02, 0x04, carriage return, line feed, tab and escape, and each
// kind of reply must carry none of them in its data.
TEST_F(ScoreboardPortTest, ControlCharactersInNamesNeverReachTheFrame)
{
    meetState().LaneCount = 8;
    addEvent(6, QStringLiteral("1"));
    // The cut in the literal matters: written in one piece, \x04B would be the single character
    // 0x4B, the letter K, and not 0x04 followed by B.
    addTeam(2, QStringLiteral("T\x04"
                              "B"));
    addSwim(6, "an\x02n", "lee\r\n", 2,
            {{"FINALHEAT", 1}, {"FINALLANE", 1}, {"FINALTIME", "30.00"}, {"FINALPLACE", 1}});
    addSwim(6, "bea\t",
            "x\x1b"
            "y",
            1, {{"FINALHEAT", 1}, {"FINALLANE", 2}, {"FINALTIME", "31.00"}, {"FINALPLACE", 2}});
    struct Case {
        const char* what;
        QString element34;
        QByteArray request;
        int length;
        int head, tail; // the reply's own framing bytes at its start and end
    };
    // The first three replies have the fixed 502 bytes and the results page has two lines, 116 + 2
    // * 38 + 6 = 198. The round results request has a round letter and a blank where the others
    // have the heat. Its reply has a line of 38, two records of 70 and an end byte, 179 in all, so
    // there the last byte is left out of the search too.
    const Case cases[] = {
        {"Display Link 3 line-up", "     521",
         QByteArray("\x02"
                    "00601"
                    "1\x04"),
         502, 1, 0},
        {"Display Link 3 results", "     521",
         QByteArray("\x02"
                    "00601"
                    "2\x04"),
         502, 1, 0},
        {"PLUS line-up", "     522",
         QByteArray("\x02"
                    "00601"
                    "1\x04"),
         502, 1, 0},
        {"PLUS results page", "     522",
         QByteArray("\x02"
                    "00601"
                    "2\x04"),
         116 + 2 * 38 + 6, 1, 0},
        {"PLUS round results", "     522",
         QByteArray("\x02"
                    "006F "
                    "6\x04"),
         38 + 2 * 70 + 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveScoreboardSettings(c.element34);
        ASSERT_TRUE(m_peer.write(c.request));
        const QByteArray reply = m_peer.read(c.length, 3000);
        ASSERT_EQ(reply.size(), c.length);
        const QByteArray data = reply.mid(c.head, reply.size() - c.head - c.tail);
        for (int code = 0; code < 32; ++code)
            EXPECT_FALSE(data.contains(char(code))) << "control character " << code;
        EXPECT_TRUE(data.contains("T B")) << "the initials kept, the control character a blank";
        m_port.setInBufferCount(0);
    }
}

namespace
{

// The results-entry screen on a timed final, event 1: Ann in lane 1 and Bea in lane 2 of heat 1. The
// screen is opened as the program opens it, application-modal through the main window's command.
class ScoreboardScreenTest : public ScoreboardPortTest
{
protected:
    // Event 1 is inserted directly because it fills columns that addEvent leaves out, such as
    // lanes, finals and the age limits. m_eid is indexed by lane, so element 0 stays unused. The
    // windows are registered here because runScreen opens the screen by its menu command.
    void SetUp() override
    {
        ScoreboardPortTest::SetUp();
        meetState().LaneCount = 8;
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, DESC, EVENTSEX, SX, IR, STROKENAME, "
                                    "lanes, finals, multiage, COURSE, "
                                    "EVENTDIST, LOW, HIGH, combinedwith) VALUES (1, '1', 'GIRLS', 'F', 'I', "
                                    "'FREESTYLE', '8/8', 'F->S', "
                                    "'NO', 'Y', 50, '9', '10', '0')"));
        const char* const first[3] = {"", "Ann", "Bea"};
        for (int lane : {1, 2}) {
            m_eid[lane] = addSwim(1, QString::fromLatin1(first[lane]), QStringLiteral("Lee"), 1,
                                  {{"scr", 0},
                                   {"Bonus", 0},
                                   {"EXHIBITION", 0},
                                   {"FINALSCR", "N"},
                                   {"SEEDCOURSE", "Y"},
                                   {"FINALHEAT", 1},
                                   {"FINALLANE", lane}});
        }
        registerAreaWindows();
        saveScoreboardSettings(QStringLiteral("     521"));
    }
    // Runs `script` on the screen, then leaves it by its Exit button when the script did not.
    void runScreen(const std::function<void()>& script)
    {
        // The handler is set up before the command below, since the command does not return until
        // the modal screen closes. An ASSERT that fails inside `script` leaves just that lambda,
        // so the Exit click still closes the screen and the test goes on.
        onModal(QStringLiteral("ENTERINGRESULTS"), [&](QWidget* w) {
            m_screen = static_cast<ENTERINGRESULTS*>(w);
            EXPECT_TRUE(meetState().ResultsEntryOpen);
            EXPECT_EQ(QApplication::activeModalWidget(), w) << "shown as the program shows it";
            // Here `script` is the parameter, which hides the fixture's script(). It runs only
            // with event 1 loaded, because the lanes and ids the scripts use belong to that event.
            if (resultsScreenHooks().state && resultsScreenHooks().state->EventNumber == 1)
                script();
            else
                ADD_FAILURE() << "event 1 is not on the screen";
            if (w->isVisible())
                click(QStringLiteral("CMDEXIT"));
        });
        WindowRegistry::command(QStringLiteral("mnuEnterResults"))();
        settle();
        m_screen = nullptr;
    }
    // Times in the working table as if typed, not saved.
    void typed(int eid, const QString& time)
    {
        // Writes past the cell editor straight into the table behind the grid. TIME keeps the form
        // of the screen and DECTIME drops the colon: "  :31.00" is trimmed to ":31.00", and mid(1)
        // leaves "31.00". A text without a leading colon would lose its first digit.
        meetState().ReportDatabase->execute(
            QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
            {time, time.trimmed().mid(1), eid});
        // As the grid marks a stored cell.
        if (resultsScreenHooks().state)
            resultsScreenHooks().state->GridChanged = true;
    }
    QString savedTime(int eid)
    {
        // A missing time becomes an empty text, so a test can tell "not saved" by comparing with
        // an empty string.
        return db()
            .scalar(QStringLiteral("SELECT ifnull(FINALTIME, '') FROM entries WHERE EID = ?"), {eid})
            .toString();
    }
    // Keys typed as the director types them: into the open cell, else into lane `lane`'s Time cell,
    // whose editor the first key opens.
    void keys(int lane, const QString& text)
    {
        Grid* g = m_screen->TDBGrid1;
        if (!g->editing()) {
            g->setFocus();
            // The row is found by its lane number, since the grid can also stand in finish order,
            // where row and lane do not match.
            for (int r = 0; r < g->rowCount(); ++r)
                if (ValInt(g->text(r, ResultsCols::LaneCol)) == lane)
                    g->setCurrentCell(r, ResultsCols::TimeCol);
            settle();
        }
        // The focus is asked for again at each key. The first key goes to the grid and opens the
        // editor; the following ones must go to that editor, not to the widget that had the focus
        // at the start.
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        settle();
    }
    // The open cell's editor: its lane, text and cursor ("" when none is open).
    QString openCell()
    {
        // Lane, text and cursor go into one string, so a single comparison shows whether a request
        // has moved the editor, changed its text or put the cursor elsewhere. Typing 3050 in lane
        // 2 gives "lane 2 {3050} at 4".
        Grid* g = m_screen->TDBGrid1;
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (g->editing() && e->isVisible() && g->col() == ResultsCols::TimeCol)
                return QStringLiteral("lane %1 {%2} at %3")
                    .arg(g->text(g->row(), ResultsCols::LaneCol).trimmed(), e->text())
                    .arg(e->cursorPosition());
        return QString();
    }
    // The request's reply: Display Link 3's 502 bytes, or a results page of one or two lines.
    QByteArray request(const char* eventHeatKind)
    {
        // `eventHeatKind` is what stands between the framing bytes: "001012" is event 1, heat or
        // page 1, kind 2. It is joined at run time, so its digits cannot run into the hex escape.
        EXPECT_TRUE(m_peer.write(QByteArray("\x02") + eventHeatKind + "\x04"));
        const bool link3 = scoreboardSettingsNow().mid(7, 1) == QLatin1String("1");
        // The eighth character of the settings, at index 7, tells which reply to expect. A PLUS
        // page has 160 bytes with one line and 198 with two. The first read takes 160, and the
        // second waits up to 300 ms for 38 more, which may not come.
        QByteArray reply = m_peer.read(link3 ? 502 : 116 + 38 + 6, 3000);
        return link3 ? reply : reply + m_peer.read(38, 300);
    }

    // Set while runScreen has the screen open and null otherwise, so keys() and openCell() may be
    // used only inside its script.
    ENTERINGRESULTS* m_screen = nullptr;
    int m_eid[3] = {};
};

} // namespace

TEST_F(ScoreboardScreenTest, ResultsRequestSavesWhatTheScreenHolds)
{
    runScreen([&] {
        typed(m_eid[1], QStringLiteral("  :31.00"));
        typed(m_eid[2], QStringLiteral("  :30.00"));
        ASSERT_TRUE(m_peer.write(QByteArray("\x02"
                                            "00101"
                                            "2\x04")));
        const QByteArray reply = m_peer.read(502, 5000);
        ASSERT_EQ(reply.size(), 502);
        EXPECT_EQ(savedTime(m_eid[2]), QStringLiteral("30.00"));
        // The save ranks the typed times and the reply lists them by place: Bea's 30.00 puts lane
        // 2 into the first record, ahead of lane 1 with 31.00.
        EXPECT_EQ(at(reply, 117, 1), QStringLiteral("2"));
        EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("   :30.001  "));
        EXPECT_EQ(at(reply, 117 + 38 + 26, 12), QStringLiteral("   :31.002  "));
        EXPECT_EQ(script().busyDepth(), 0);
    });
}

TEST_F(ScoreboardScreenTest, ABusyOrPromptingScreenIsNotSavedByARequest)
{
    struct Case {
        const char* what;
        bool modalPrompt;
        bool screenBusy;
        bool saveWriting; // a save's write transaction open while its progress bar lets events run
    };
    const Case cases[] = {{"a message box showing", true, false, false},
                          {"the screen busy", false, true, false},
                          {"a save under way", false, false, true}};
    runScreen([&] {
        typed(m_eid[1], QStringLiteral("  :31.00"));
        typed(m_eid[2], QStringLiteral("  :30.00"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QWidget prompt;
            if (c.modalPrompt) {
                prompt.setWindowModality(Qt::ApplicationModal);
                prompt.show();
            }
            // The transaction exists in one case only, hence the optional. It is opened before the
            // request and lives to the end of the pass, so it is still open while the request is
            // handled.
            std::optional<Transaction> writing;
            if (c.saveWriting)
                writing.emplace(db());
            resultsScreenHooks().state->ScreenBusy = c.screenBusy;
            ASSERT_TRUE(m_peer.write(QByteArray("\x02"
                                                "00101"
                                                "2\x04")));
            // Nothing saved yet: the heat has no times and is answered as it stands.
            const QByteArray reply = m_peer.read(502, 5000);
            ASSERT_EQ(reply.size(), 502);
            EXPECT_EQ(at(reply, 117 + 26, 12), QString(12, QLatin1Char(' ')));
            EXPECT_TRUE(savedTime(m_eid[2]).isEmpty());
            // Both obstacles are taken away before the next pass, so that each case tests one
            // thing and the Exit click finds a screen it can leave.
            resultsScreenHooks().state->ScreenBusy = false;
            prompt.hide();
        }
    });
}

// The screen fixture serves the console side too: a console command first puts the grid back in heat
// order through the screen's own Heat Order click.
TEST_F(ScoreboardScreenTest, AConsoleCommandPutsAFinishOrderGridBackInHeatOrderFirst)
{
    runScreen([&] {
        typed(m_eid[1], QStringLiteral("  :31.00"));
        typed(m_eid[2], QStringLiteral("  :30.00"));
        ResultsScreenState& screen = *resultsScreenHooks().state;
        click(QStringLiteral("cmdfinish"));
        ASSERT_TRUE(screen.FinishOrder);
        meetState().SetupValues[SetupTimerOptions] = QStringLiteral("027 ");
        TimerPanelValues panel;
        panel.txtDAKeventer = QStringLiteral("99");
        // The box is announced before the command because it appears while the command runs. Event
        // 99 has no stored file, so the command stops at this message, but by then it must have
        // saved the times and put the grid back in heat order.
        expectMsg(QStringLiteral("No File"), QStringLiteral("There is NO such file to be retrieved"), vb::OK);
        timercommands::RetrieveFromFile(screen, panel);
        EXPECT_FALSE(screen.FinishOrder);
        EXPECT_FALSE(screen.ScreenBusy);
        EXPECT_EQ(savedTime(m_eid[2]), QStringLiteral("30.00")) << "saved before the reload";
    });
}

// A request comes whenever the scoreboard operator asks, between any two of the director's keys: it
// saves the committed times and sends them; the cell being typed in is neither saved, sent nor lost.
TEST_F(ScoreboardScreenTest, AResultsRequestSavesTheCommittedTimesAndKeepsTheOneBeingTyped)
{
    // Event 5 has a placed swim, so that a page of it is answered.
    addEvent(5, QStringLiteral("1"));
    addSwim(5, "cy", "long", 1,
            {{"FINALHEAT", 1}, {"FINALLANE", 1}, {"FINALTIME", "58.00"}, {"FINALPLACE", 1}});
    struct Case {
        const char* what;
        const char* element34;
        const char* request;
    };
    const Case cases[] = {
        {"Display Link 3 results", "     521", "001012"},
        {"Display Link PLUS results page of the event", "     522", "001012"},
        {"Display Link PLUS results page of another event", "     522", "005012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saveScoreboardSettings(QString::fromLatin1(c.element34));
        const bool link3 = QLatin1String(c.element34).endsWith(QLatin1Char('1'));
        const bool thisEvent = QLatin1String(c.request).startsWith(QLatin1String("001"));
        runScreen([&] {
            keys(1, QStringLiteral("3100\r"));
            // The carriage return commits Ann's 31.00, while Bea's 3050 stays in the open editor.
            // The request therefore meets one finished time and one unfinished time in the same
            // heat.
            keys(2, QStringLiteral("3050"));
            ASSERT_EQ(openCell(), QStringLiteral("lane 2 {3050} at 4"));

            const QByteArray reply = request(c.request);
            EXPECT_EQ(savedTime(m_eid[1]), QStringLiteral("31.00"));
            EXPECT_EQ(savedTime(m_eid[2]).trimmed(), QString()) << "the time being typed is not a result";
            EXPECT_FALSE(reply.contains(":30.50"));
            if (link3) {
                ASSERT_EQ(reply.size(), 502);
                // The lane digit and the fields from offset 26 are joined for the comparison: "1",
                // then "   :31.00", then "1  ". Ann is first because the time still being typed
                // does not count.
                EXPECT_EQ(at(reply, 117, 1) + at(reply, 117 + 26, 12), QStringLiteral("1   :31.001  "));
            } else if (thisEvent) {
                ASSERT_GE(reply.size(), 116 + 38 + 6);
                // A results page has the place in front of the time, the other way round from a
                // Display Link 3 record: "  1" and then "   :31.00".
                EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("  1   :31.00"));
            }
            EXPECT_EQ(openCell(), QStringLiteral("lane 2 {3050} at 4"));

            // Enter commits it: the next request sends it.
            keys(2, QStringLiteral("\r"));
            if (link3) {
                const QByteArray second = request(c.request);
                ASSERT_EQ(second.size(), 502);
                EXPECT_EQ(at(second, 117, 1) + at(second, 117 + 26, 12), QStringLiteral("2   :30.501  "));
                EXPECT_EQ(at(second, 117 + 38, 1) + at(second, 117 + 38 + 26, 12),
                          QStringLiteral("1   :31.002  "));
            }
        });
        // Read after the screen has closed. With Display Link PLUS no second request was sent, so
        // there it was the Exit save that stored Bea's time.
        EXPECT_EQ(savedTime(m_eid[2]), QStringLiteral("30.50"));
        // The next pass opens the same event again and expects a heat without times or places.
        db().execute(
            QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL WHERE EVENT = 1"));
    }
}

TEST_F(ScoreboardScreenTest, ARequestBetweenTwoKeysSavesNoHalfTypedTime)
{
    struct Case {
        const char* element34;
        const char* before;
        const char* after;
        const char* saved;
    };
    // "30" alone would be refused as too short, "1054" would commit as :10.54.
    const Case cases[] = {{"     521", "30", "50", "30.50"}, {"     522", "1054", "3", "65.43"}};
    // Both halves must land in the same editor. "30" and "50" make 3050, stored as 30.50; "1054"
    // and "3" make 10543, which is 1:05.43 and is stored in seconds as 60 + 5.43 = 65.43.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        saveScoreboardSettings(QString::fromLatin1(c.element34));
        runScreen([&] {
            keys(1, QStringLiteral("3100\r"));
            keys(2, QString::fromLatin1(c.before));
            EXPECT_FALSE(request("001012").isEmpty());
            EXPECT_EQ(savedTime(m_eid[1]), QStringLiteral("31.00")) << "the request saved the screen";
            EXPECT_EQ(
                openCell(),
                QStringLiteral("lane 2 {%1} at %2").arg(QLatin1String(c.before)).arg(qstrlen(c.before)));
            keys(2, QString::fromLatin1(c.after) + QLatin1Char('\r'));
            EXPECT_FALSE(m_screen->TDBGrid1->editing());
        });
        EXPECT_EQ(savedTime(m_eid[2]), QString::fromLatin1(c.saved));
        db().execute(
            QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL WHERE EVENT = 1"));
    }
}

TEST_F(ScoreboardScreenTest, ARequestUnderAMessageBoxOverTheScreenSavesNothing)
{
    runScreen([&] {
        keys(1, QStringLiteral("3100\r"));
        // The box is opened with show() and not exec(), so the script runs on and can send the
        // request while the box is up. It is hidden again at the end, before runScreen clicks Exit
        // on the screen beneath.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Reminder"),
                        QStringLiteral("Over the screen"));
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        settle();
        const QByteArray reply = request("001012");
        ASSERT_EQ(reply.size(), 502);
        EXPECT_EQ(at(reply, 117 + 26, 12), QString(12, QLatin1Char(' ')));
        EXPECT_EQ(savedTime(m_eid[1]).trimmed(), QString());
        box.hide();
    });
}

namespace
{

// A request's save while the director works: nothing shows and nothing is asked, so no key of the
// director's goes to a box; the director's own next save shows and asks it all, by any road.
class ScoreboardRequestSaveTest : public ScoreboardScreenTest
{
protected:
    struct Link {
        const char* name;
        const char* element34;
    };
    static constexpr Link kLinks[] = {{"Display Link 3", "     521"}, {"Display Link PLUS", "     522"}};

    // Cal takes lane 3 without a time, so a heat in which only Ann and Bea have swum counts as
    // incomplete. m_swim takes over the ids from m_eid so that a loop can go over the lanes; its
    // element 4 stays 0 until prelimsAndFinals adds Dot.
    void SetUp() override
    {
        ScoreboardScreenTest::SetUp();
        m_swim[1] = m_eid[1];
        m_swim[2] = m_eid[2];
        m_swim[3] = addSwim(1, QStringLiteral("Cal"), QStringLiteral("Lee"), 1, screenEntry(1, 3));
    }
    static QVariantMap screenEntry(int heat, int lane)
    {
        return {{"scr", 0},           {"Bonus", 0},         {"EXHIBITION", 0}, {"FINALSCR", "N"},
                {"SEEDCOURSE", "Y"}, {"FINALHEAT", heat}, {"FINALLANE", lane}};
    }
    // What appeared (messages, modal windows) while `step` ran.
    QStringList shownDuring(const std::function<void()>& step)
    {
        // The list of shown items goes on growing through a test, so only what was added after
        // this point belongs to `step`.
        const qsizetype before = script().shown().size();
        step();
        return script().shown().mid(before);
    }
    // "Warning 1" ticked, as the screen stores it.
    void tickWarning1()
    {
        // The option is padded to 20 characters so that index 17 exists; a longer value keeps its
        // length. `e` refers to the shared array itself, so the tick is part of what savesetup
        // writes.
        QString& e = meetState().SetupValues[SetupResultsEntryOptions];
        e = e.leftJustified(20, QLatin1Char('0'));
        e[17] = QLatin1Char('1');
        savesetup(meetState().SetupValues);
    }
    // Event 1 as prelims and finals with a final of three lanes; Dot in lane 4 of the prelims.
    void prelimsAndFinals()
    {
        m_swim[4] = addSwim(1, QStringLiteral("Dot"), QStringLiteral("Lee"), 1, screenEntry(1, 4));
        db().execute(QStringLiteral("UPDATE events SET DESC = '4', lanes = '8/3' WHERE EVENTNUM = 1"));
        // In an UPDATE the right-hand sides use the row as it was before. The prelim columns
        // therefore receive the old final heat and lane, even though the same statement sets those
        // to 0.
        db().execute(QStringLiteral("UPDATE entries SET PRELIMHEAT = FINALHEAT, PRELIMLANE = FINALLANE, "
                                    "FINALHEAT = 0, FINALLANE = 0 WHERE EVENT = 1"));
    }
    QStringList finalLineUp()
    {
        QStringList out;
        // One text per swimmer, as heat, lane and time: "1/2/30.00" in the final, "0/0/" outside
        // it. Joining with NULL gives NULL in SQL, so without ifnull a swim that has no time would
        // lose its heat and lane as well.
        for (int lane = 1; lane <= 4; ++lane)
            out << db().scalar(QStringLiteral("SELECT FINALHEAT || '/' || FINALLANE || '/' || "
                                              "ifnull(FINALTIME, '') FROM entries WHERE EID = ?"),
                               {m_swim[lane]})
                       .toString();
        return out;
    }
    QString prelimTime(int eid)
    {
        return db()
            .scalar(QStringLiteral("SELECT ifnull(PRELIMTIME, '') FROM entries WHERE EID = ?"), {eid})
            .toString()
            .trimmed();
    }
    void expectWarning1()
    {
        expectMsg(QString::fromLatin1(savemsg::WarningTitle), QString::fromLatin1(savemsg::Incomplete), vb::OK);
    }

    int m_swim[5] = {}; // Ann, Bea, Cal and Dot by lane
};

} // namespace

// The director types 1:05.43 as `1054`, the request comes, then `3` and Enter: with a message box
// over the screen the box would take both keys and the cell would commit as :10.54.
TEST_F(ScoreboardRequestSaveTest, ARequestsSaveShowsNoMessageAndTheDirectorsKeysReachTheTime)
{
    // Cal's lane stays empty, so with this option ticked a save of the round has a warning to
    // give. Without it the request could stay silent just because there was nothing to say.
    tickWarning1();
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        const bool link3 = QLatin1String(link.element34).endsWith(QLatin1Char('1'));
        runScreen([&] {
            keys(1, QStringLiteral("3100\r"));
            keys(2, QStringLiteral("1054"));
            QByteArray reply;
            // The request, its save and its reply all happen within the step, so a box or window
            // opened on the way would be in the list.
            EXPECT_EQ(shownDuring([&] { reply = request("001012"); }), QStringList());
            EXPECT_EQ(savedTime(m_swim[1]), QStringLiteral("31.00"));
            if (link3) {
                ASSERT_EQ(reply.size(), 502);
                EXPECT_EQ(at(reply, 117, 1) + at(reply, 117 + 26, 12), QStringLiteral("1   :31.001  "));
            } else {
                ASSERT_GE(reply.size(), 116 + 38 + 6);
                EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("  1   :31.00"));
            }
            EXPECT_EQ(openCell(), QStringLiteral("lane 2 {1054} at 4"));
            keys(2, QStringLiteral("3\r"));
            // Cal has no time yet: the director's own save warns.
            expectWarning1();
        });
        verifyPrompts();
        EXPECT_EQ(savedTime(m_swim[2]), QStringLiteral("65.43"));
        db().execute(
            QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL WHERE EVENT = 1"));
    }
}

// Each message or question the request's save left out comes at the director's next save: by Exit,
// and by the roads that save only a changed round (F10, a click in the event list).
TEST_F(ScoreboardRequestSaveTest, WhatARequestsSaveLeftOutComesAtTheDirectorsNextSaveByAnyRoad)
{
    // Each kind of round has something the director must be told, and each road leads to a save in
    // its own way. With two links, that makes 2 * 3 * 3 = 18 openings of the screen.
    enum class Round { IncompleteTimedFinal, TieAtTheLastFinalPlace, SwumFinalReseeded };
    enum class Road { Exit, F10, EventList };
    struct Case {
        const char* what;
        Round round;
        Road road;
    };
    const Case cases[] = {
        {"incomplete warning, Exit", Round::IncompleteTimedFinal, Road::Exit},
        {"incomplete warning, F10", Round::IncompleteTimedFinal, Road::F10},
        {"incomplete warning, event list", Round::IncompleteTimedFinal, Road::EventList},
        {"tie alert, Exit", Round::TieAtTheLastFinalPlace, Road::Exit},
        {"tie alert, F10", Round::TieAtTheLastFinalPlace, Road::F10},
        {"tie alert, event list", Round::TieAtTheLastFinalPlace, Road::EventList},
        {"seed again, Exit", Round::SwumFinalReseeded, Road::Exit},
        {"seed again, F10", Round::SwumFinalReseeded, Road::F10},
        {"seed again, event list", Round::SwumFinalReseeded, Road::EventList},
    };
    tickWarning1();
    // Event 2, a timed final like event 1, is the next line of the event list.
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, DESC, EVENTSEX, SX, IR, STROKENAME, lanes, finals, "
                                "multiage, COURSE, EVENTDIST, LOW, HIGH, combinedwith) SELECT 2, DESC, EVENTSEX, "
                                "SX, IR, STROKENAME, lanes, finals, multiage, COURSE, EVENTDIST, LOW, HIGH, "
                                "combinedwith FROM events WHERE EVENTNUM = 1"));
    // Event 2's one swim already has a time and a place, so that round is complete and has no
    // incomplete warning of its own when the event list leads there.
    QVariantMap eve = screenEntry(1, 1);
    eve.insert(QStringLiteral("FINALTIME"), QStringLiteral("40.00"));
    eve.insert(QStringLiteral("FINALPLACE"), 1);
    addSwim(2, "eve", "long", 1, eve);
    // Called once, so Dot is added once. The passes then switch the format of event 1 back and
    // forth, and PRELIMLANE keeps lanes 1 to 4 throughout.
    prelimsAndFinals();
    for (const Link& link : kLinks) {
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(link.name) + ", " + c.what);
            const bool prelims = c.round != Round::IncompleteTimedFinal;
            db().execute(QStringLiteral("UPDATE events SET DESC = ? WHERE EVENTNUM = 1"),
                         {prelims ? QStringLiteral("4") : QStringLiteral("1")});
            // Clears what the previous pass stored. For prelims, the final heat and lane become 0,
            // which means not seeded. For a timed final the heat becomes 1, and the lane, which
            // differs from row to row, is copied from PRELIMLANE by the next statement.
            db().execute(QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL, PRELIMTIME = "
                                        "NULL, PRELIMPLACE = NULL, FINALHEAT = ?, FINALLANE = ? WHERE EVENT = 1"),
                         {prelims ? 0 : 1, prelims ? QVariant(0) : QVariant()});
            if (!prelims)
                db().execute(QStringLiteral("UPDATE entries SET FINALLANE = PRELIMLANE WHERE EVENT = 1"));
            QStringList swum;
            if (c.round == Round::SwumFinalReseeded) {
                // Ann, Bea and Cal swam the final, seeded from prelim times 30, 31 and 32.
                db().execute(QStringLiteral(
                    "UPDATE entries SET PRELIMTIME = printf('%.2f', 29 + PRELIMLANE), PRELIMPLACE = PRELIMLANE "
                    "WHERE EVENT = 1"));
                // In the order Ann, Bea, Cal, Dot. The 0 for Dot means that he is not in the
                // final, so he gets heat 0 and no final time; his prelim time of 29 + 4 = 33.00 is
                // the slowest of the four.
                const int lanes[4] = {2, 1, 3, 0};
                for (int i = 0; i < 4; ++i)
                    db().execute(QStringLiteral("UPDATE entries SET FINALHEAT = ?, FINALLANE = ?, FINALTIME = ? "
                                                "WHERE EID = ?"),
                                 {lanes[i] ? 1 : 0, lanes[i], lanes[i] ? QVariant(QStringLiteral("30.00")) : QVariant(),
                                  m_swim[i + 1]});
                // Kept for two comparisons: after the request, and again after the director has
                // answered No.
                swum = finalLineUp();
            }
            // The event list road leaves the screen on event 2, while runScreen goes on only when
            // event 1 is loaded.
            meetState().LastResultsEvent = 1;
            runScreen([&] {
                ResultsScreenState& screen = *resultsScreenHooks().state;
                ASSERT_EQ(screen.RoundFlag, prelims ? QStringLiteral("P") : QStringLiteral("F"));
                switch (c.round) {
                case Round::IncompleteTimedFinal:
                    keys(1, QStringLiteral("3100\r"));
                    break;
                // 2900 + 100 * lane gives 30.00, 31.00 and 32.00 for lanes 1 to 3. Lane 4 gets
                // 3200 as well, so two swimmers share the last of the three places.
                case Round::TieAtTheLastFinalPlace:
                    // Cal and Dot tie for third, the last place of the final.
                    for (int lane = 1; lane <= 4; ++lane)
                        keys(lane, QStringLiteral("%1\r").arg(lane == 4 ? 3200 : 2900 + 100 * lane));
                    break;
                // Dot moves from 33.00, outside the three lanes of the final, to 29.00, ahead of
                // the rest. Saving the prelims then raises the question whether the final is to be
                // seeded again.
                case Round::SwumFinalReseeded:
                    // Dot's prelim time would put him into the final that has been swum.
                    keys(4, QStringLiteral("2900\r"));
                    break;
                }
                // F10 and the event list save a round only when it has changed, so the change has
                // to be pending at this point, with every time committed.
                ASSERT_TRUE(screen.GridChanged);
                ASSERT_FALSE(m_screen->TDBGrid1->editing());
                EXPECT_EQ(shownDuring([&] { request("001012"); }), QStringList());
                if (c.round == Round::IncompleteTimedFinal) {
                    EXPECT_EQ(savedTime(m_swim[1]), QStringLiteral("31.00")) << "the request saved the round";
                }
                if (c.round == Round::TieAtTheLastFinalPlace) {
                    EXPECT_EQ(prelimTime(m_swim[4]), QStringLiteral("32.00")) << "the request saved the round";
                }
                if (c.round == Round::SwumFinalReseeded) {
                    EXPECT_EQ(prelimTime(m_swim[4]), QStringLiteral("29.00")) << "the request saved the prelims";
                    EXPECT_EQ(finalLineUp(), swum) << "the final's line-up is unchanged";
                }
                // Announces the one message or question that belongs to the kind of round. The
                // seeding question is answered with No, which is why the swum final can be
                // compared unchanged after the pass.
                const auto expectLeftOut = [&] {
                    switch (c.round) {
                    case Round::IncompleteTimedFinal:
                        expectWarning1();
                        break;
                    case Round::TieAtTheLastFinalPlace:
                        expectMsg(QString::fromLatin1(placesmsg::TieAlertTitle), placesmsg::tieAlert(3), vb::OK);
                        break;
                    case Round::SwumFinalReseeded:
                        expectMsg(QString(), finalseedmsg::seedAgainQuestion(1), vb::No);
                        break;
                    }
                };
                // Announced after the request, so that a message coming too early, during the
                // request, is not taken for the one due at the director's save.
                expectLeftOut();
                switch (c.road) {
                case Road::Exit:
                    click(QStringLiteral("CMDEXIT"));
                    break;
                case Road::F10:
                    // F10 saves and then opens this window. Its handler must be ready before the
                    // key is pressed, because a modal window holds up the key press until it
                    // closes.
                    onModal(QStringLiteral("FrmHTML"), [&](QWidget*) { click(QStringLiteral("CmdCancel")); });
                    press(QStringLiteral("TDBGrid1"), Qt::Key_F10);
                    break;
                case Road::EventList:
                    // The list is searched by event number, since the wording of a line is the
                    // screen's own matter.
                    for (const QString& line : screen.EventLines)
                        if (eventOfLine(line) == 2)
                            choose(QStringLiteral("comboevents"), line);
                    EXPECT_EQ(screen.EventNumber, 2);
                    break;
                }
                // Checked before anything new is announced, so that the message of the F10 save
                // cannot be confused with the one the following Exit gives.
                verifyPrompts();
                // The exit saves again: an Exit save always runs in full.
                if (c.road == Road::F10)
                    expectLeftOut();
            });
            verifyPrompts();
            if (c.round == Round::SwumFinalReseeded) {
                EXPECT_EQ(finalLineUp(), swum);
            }
        }
    }
}

// Where the director's save would refuse, the request's save writes nothing, asks nothing and keeps
// the screen with its open cell; the reply is what is stored, and the director's next save refuses
// with its message (or asks its question).
TEST_F(ScoreboardRequestSaveTest, ARequestsSaveThatWouldBeRefusedWritesNothingAndTheDirectorIsToldLater)
{
    enum class Refusal { ChangePreviousResults, SeedTableMissing };
    struct Case {
        const char* what;
        Refusal refusal;
    };
    const Case cases[] = {{"network level 2, the round's times stored", Refusal::ChangePreviousResults},
                          {"no seeding pattern for the final's lanes", Refusal::SeedTableMissing}};
    for (const Link& link : kLinks) {
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        const bool link3 = QLatin1String(link.element34).endsWith(QLatin1Char('1'));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(link.name) + ", " + c.what);
            const bool network = c.refusal == Refusal::ChangePreviousResults;
            if (network) {
                // A network user keeps a copy of the setup in data0.
                ASSERT_TRUE(QDir(meetState().ProgramFolder).mkpath(QStringLiteral("data0")));
                // The settings are saved once more after the level has changed, so that the
                // network user's own copy has the link type of this pass too. The folder for it
                // has to exist before that.
                meetState().NetworkUserLevel = 2;
                saveScoreboardSettings(QString::fromLatin1(link.element34));
            } else {
                prelimsAndFinals();
                // The final has three lanes, and without rows for that number there is no pattern
                // to seed it by. The rows are not put back, so the pass for the second link finds
                // them gone as well.
                db().execute(QStringLiteral("DELETE FROM lanes WHERE num = 3"));
            }
            runScreen([&] {
                if (network) {
                    // Another computer saves Ann's time after this screen loaded the round.
                    ForeignLock other(meetState().MeetDatabase->path());
                    ASSERT_TRUE(other.held());
                    ASSERT_TRUE(other.execute(
                        QStringLiteral(
                            "UPDATE entries SET FINALTIME = '31.00', FINALPLACE = 1 WHERE EID = %1")
                            .arg(m_swim[1])
                            .toLatin1()
                            .constData()));
                    other.commit();
                    keys(2, QStringLiteral("3050\r"));
                    keys(3, QStringLiteral("3200"));
                } else {
                    for (int lane = 1; lane <= 4; ++lane)
                        keys(lane, QStringLiteral("%1\r").arg(2900 + 100 * lane));
                    // Ann's 30.00 was committed in the loop; typing again opens her cell with
                    // 3400. So an open editor has to survive the refused save, and the Enter sent
                    // later turns it into the 34.00 checked at the end.
                    keys(1, QStringLiteral("3400"));
                }
                const QString open = openCell();
                QByteArray reply;
                EXPECT_EQ(shownDuring([&] { reply = request("001012"); }), QStringList());
                EXPECT_TRUE(m_screen->isVisible());
                EXPECT_EQ(openCell(), open) << "the editor is given back";
                if (network) {
                    EXPECT_EQ(savedTime(m_swim[2]), QString()) << "nothing written";
                    if (link3) {
                        ASSERT_EQ(reply.size(), 502);
                        // Ann's time comes from the other computer's row. Bea's 30.50 would rank
                        // ahead of it if it had been saved, so both the first record and the empty
                        // time in the second show that nothing was written.
                        EXPECT_EQ(at(reply, 117, 1) + at(reply, 117 + 26, 12), QStringLiteral("1   :31.001  "));
                        EXPECT_EQ(at(reply, 117 + 38 + 26, 12).trimmed(), QString());
                    } else {
                        ASSERT_GE(reply.size(), 116 + 38 + 6);
                        EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("  1   :31.00"));
                    }
                    keys(3, QStringLiteral("\r"));
                    // Answered with Yes, so the director's save goes ahead and stores the times of
                    // Bea and Cal that are compared below.
                    expectMsg(QString::fromLatin1(savemsg::ChangeTitle), QString::fromLatin1(savemsg::Change),
                              vb::Yes);
                } else {
                    for (int lane = 1; lane <= 4; ++lane)
                        EXPECT_EQ(prelimTime(m_swim[lane]), QString()) << "nothing written, lane " << lane;
                    keys(1, QStringLiteral("\r"));
                    expectMsg(QString::fromLatin1(finalseedmsg::CorruptTitle),
                              QString::fromLatin1(finalseedmsg::Corrupt), vb::OK);
                }
            });
            verifyPrompts();
            if (network) {
                EXPECT_EQ(savedTime(m_swim[2]), QStringLiteral("30.50"));
                EXPECT_EQ(savedTime(m_swim[3]), QStringLiteral("32.00"));
            } else {
                EXPECT_EQ(prelimTime(m_swim[1]), QStringLiteral("34.00")) << "the director's save writes the rows";
            }
            // Back to the timed final for the next case.
            meetState().NetworkUserLevel = 1;
            // In the network passes there may be no Dot, as the id is still 0 or its row is
            // already gone, and then nothing is deleted. prelimsAndFinals adds a new row and id
            // each time it is called.
            db().execute(QStringLiteral("DELETE FROM entries WHERE EID = ?"), {m_swim[4]});
            db().execute(QStringLiteral("UPDATE events SET DESC = '1', lanes = '8/8' WHERE EVENTNUM = 1"));
            // After a prelims pass the lane is brought back from PRELIMLANE. After a network pass
            // that column can be empty or 0, and nullif with ifnull then keeps the lane the swim
            // has: PRELIMLANE 2 gives 2, while 0 or NULL leaves FINALLANE alone.
            db().execute(QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL, PRELIMTIME = "
                                        "NULL, FINALHEAT = 1, FINALLANE = ifnull(nullif(PRELIMLANE, 0), FINALLANE) "
                                        "WHERE EVENT = 1"));
        }
    }
}

// A request's save of this computer's own times leaves them this computer's: the director's Exit at
// network level 2 asks nothing about them and saves what was typed after.
TEST_F(ScoreboardRequestSaveTest, AfterARequestsSaveTheDirectorsExitAsksNothingAboutThisComputersOwnTimes)
{
    ASSERT_TRUE(QDir(meetState().ProgramFolder).mkpath(QStringLiteral("data0")));
    // At this level a save asks before it changes results that are already stored. The request
    // stores Ann's time behind the director's back, so the Exit save meets a stored time; it must
    // know it as its own.
    meetState().NetworkUserLevel = 2;
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        // No message is announced for the Exit save, because none may come. The times of lanes 2
        // and 3 are typed after the request and so depend on that save.
        runScreen([&] {
            keys(1, QStringLiteral("3100\r"));
            EXPECT_EQ(shownDuring([&] { request("001012"); }), QStringList());
            EXPECT_EQ(savedTime(m_swim[1]), QStringLiteral("31.00")) << "the request saved the round";
            keys(2, QStringLiteral("3050\r"));
            keys(3, QStringLiteral("3200\r"));
        });
        verifyPrompts();
        EXPECT_EQ(savedTime(m_swim[1]), QStringLiteral("31.00"));
        EXPECT_EQ(savedTime(m_swim[2]), QStringLiteral("30.50"));
        EXPECT_EQ(savedTime(m_swim[3]), QStringLiteral("32.00"));
        db().execute(
            QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL WHERE EVENT = 1"));
    }
    meetState().NetworkUserLevel = 1;
}

// Another computer holds the meet file: each request gives the screen back at once (a timer of the
// screen runs on time), its save writes nothing and the editor keeps its text; the reply is built
// from the stored rows (a lock that blocks readers may leave it unanswered). The director's own save
// waits and words the lock as before; once the lock is gone the next request saves on its first try,
// and Exit saves the rest.
TEST_F(ScoreboardRequestSaveTest, ARequestUnderAnotherComputersLockNeverHoldsTheScreen)
{
    struct Case {
        const char* what;
        ForeignLock::Mode mode;
    };
    const Case cases[] = {{"a write under way (BEGIN IMMEDIATE)", ForeignLock::Mode::Reserved},
                          {"a lock that blocks readers (EXCLUSIVE)", ForeignLock::Mode::Exclusive}};
    // The longest time the screen's thread ran none of its events while `step` ran.
    const auto longestHoldMs = [](const std::function<void()>& step) {
        // A timer ticks every 20 ms, and the gap between two ticks shows how long the event loop
        // stood still. If `step` blocks for 700 ms, the next tick finds a gap of at least that
        // length.
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(20);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start();
        step();
        // Lets a tick follow a hold at the very end of `step`, so that it is measured as well.
        // These 50 ms are the test's own waiting and are taken off the remainder in the next line.
        QTest::qWait(50);
        return std::max(longest, clock.elapsed() - last - 50);
    };
    // Gives the reply a stored row to show even when no save succeeds. The clean-up at the end of
    // a pass therefore leaves Cal's row alone.
    db().execute(QStringLiteral("UPDATE entries SET FINALTIME = '33.00', FINALPLACE = 1 WHERE EID = ?"),
                 {m_swim[3]});
    for (const Link& link : kLinks) {
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        const bool link3 = QLatin1String(link.element34).endsWith(QLatin1Char('1'));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(link.name) + ", " + c.what);
            runScreen([&] {
                // Short enough that the director's failing save does not slow the test, and a
                // known value to look for after the requests, which must not leave a different
                // wait on the connection.
                meetState().MeetDatabase->setBusyTimeout(200);
                keys(1, QStringLiteral("3100\r"));
                {
                    // The lock lasts until the end of this block. The request after the block
                    // finds the file free.
                    ForeignLock other(meetState().MeetDatabase->path(), c.mode);
                    ASSERT_TRUE(other.held());
                    // The director's own save waits for the file and words the lock.
                    expectMsg(QString::fromLatin1(NotSavedTitle),
                              QStringLiteral("The round of event 1 was not saved.\r\r") +
                                  QString::fromLatin1(LockedReason),
                              vb::OK);
                    expectMsg(QString::fromLatin1(screenmsg::NotSavedTitle),
                              QString::fromLatin1(screenmsg::NotSavedStays).arg(1), vb::OK);
                    QElapsedTimer waited;
                    waited.start();
                    // Stands for the director's own save. It must use up the busy wait of 200 ms
                    // before it fails, and then give the two messages announced above: the reason,
                    // and that the round is not saved.
                    EXPECT_EQ(resultsScreenHooks().saveevent(), SaveOutcome::Failed);
                    EXPECT_GE(waited.elapsed(), 200);
                    verifyPrompts();

                    keys(2, QStringLiteral("305"));
                    const QString open = openCell();
                    // Sent twice, because the first refused save must leave the editor, the text
                    // and the wait as the second one needs them.
                    for (int i = 0; i < 2; ++i) {
                        QByteArray reply;
                        QStringList shown;
                        const qint64 held = longestHoldMs([&] {
                            shown = shownDuring([&] {
                                // Written directly and not through request(), whose read of up to
                                // 3000 ms is too long for a request that may get no reply.
                                EXPECT_TRUE(m_peer.write(QByteArrayLiteral("\x02"
                                                                           "001012"
                                                                           "\x04")));
                                reply = m_peer.read(link3 ? 502 : 116 + 38 + 6, 1200);
                            });
                        });
                        EXPECT_LT(held, 1000) << "request " << i + 1;
                        EXPECT_EQ(shown, QStringList());
                        EXPECT_EQ(openCell(), open) << "the editor is given back";
                        // With SQLite, an exclusive transaction keeps readers out unless the
                        // database is in WAL mode. An empty reply is therefore accepted under that
                        // lock, but a reply that does come must show the stored rows.
                        if (c.mode == ForeignLock::Mode::Reserved || !reply.isEmpty()) {
                            // The stored rows: Cal's 33.00 only.
                            if (link3) {
                                ASSERT_EQ(reply.size(), 502);
                                EXPECT_EQ(at(reply, 117, 1) + at(reply, 117 + 26, 12),
                                          QStringLiteral("3   :33.001  "));
                            } else {
                                ASSERT_GE(reply.size(), 116 + 38 + 6);
                                EXPECT_EQ(at(reply, 117 + 26, 12), QStringLiteral("  3   :33.00"));
                            }
                        }
                    }
                    EXPECT_EQ(meetState().MeetDatabase->connection()->busyTimeout(), 200)
                        << "the director's wait is back";
                }
                EXPECT_EQ(savedTime(m_swim[1]), QString()) << "nothing written under the lock";
                // The lock is gone: the next request saves on its first try and answers.
                const QByteArray reply = request("001012");
                EXPECT_EQ(savedTime(m_swim[1]), QStringLiteral("31.00"));
                EXPECT_EQ(reply.size() >= 116 + 38 + 6, true);
                EXPECT_EQ(openCell(), QStringLiteral("lane 2 {305} at 3"));
                // Completes the 305 that stayed open through all the requests to 3050, so the
                // 30.50 checked below also proves that no key was lost.
                keys(2, QStringLiteral("0\r"));
            });
            verifyPrompts();
            EXPECT_EQ(savedTime(m_swim[2]), QStringLiteral("30.50")) << "Exit saves the typed time";
            // The pass ends with a longer wait and without the times of Ann and Bea; the next one
            // starts again from Cal's stored time alone.
            meetState().MeetDatabase->setBusyTimeout(5000);
            db().execute(
                QStringLiteral("UPDATE entries SET FINALTIME = NULL, FINALPLACE = NULL WHERE EID <> ?"),
                {m_swim[3]});
        }
    }
}

// A diving prelims event whose every diver has a score: the divers-in-finals window comes at the
// director's save, never at a request's; the request keeps the stored number of divers.
TEST_F(ScoreboardRequestSaveTest, TheDiversInFinalsWindowComesAtTheDirectorsSaveNotAtARequests)
{
    prelimsAndFinals();
    db().execute(QStringLiteral("UPDATE events SET STROKENAME = 'DIVING' WHERE EVENTNUM = 1"));
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        saveScoreboardSettings(QString::fromLatin1(link.element34));
        runScreen([&] {
            ResultsScreenState& screen = *resultsScreenHooks().state;
            ASSERT_NE(currentEvent().CurDiving, 0);
            // The scores 201.00 to 204.00 are written to both columns here, because typed() cuts
            // the first character from DECTIME and would turn 201.00 into 01.00. All four divers
            // need a score, or the round would not be complete and the window would not be due.
            for (int lane = 1; lane <= 4; ++lane)
                meetState().ReportDatabase->execute(
                    QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
                    {QStringLiteral("%1.00").arg(200 + lane), QStringLiteral("%1.00").arg(200 + lane),
                     m_swim[lane]});
            // The table was changed behind the grid, so the screen has to be told that there is
            // something to save.
            screen.GridChanged = true;
            screen.FinalDivers = 3;
            EXPECT_EQ(shownDuring([&] { request("001012"); }), QStringList());
            EXPECT_EQ(screen.FinalDivers, 3);
            EXPECT_EQ(prelimTime(m_swim[4]), QStringLiteral("204.00"));
            // Set up after the request has been answered, so it serves the Exit click that follows
            // this script. The window must open with the 3 set above, which shows that the
            // request's save has not changed the number.
            onModal(QStringLiteral("frmdiverfinals"), [&](QWidget*) {
                EXPECT_EQ(textOf(QStringLiteral("txtnumfinaldivers")), QStringLiteral("3"));
                click(QStringLiteral("cmdok"));
            });
        });
        verifyPrompts();
        // Without scores the event is an unswum prelims round again for the second link.
        db().execute(QStringLiteral("UPDATE entries SET PRELIMTIME = NULL WHERE EVENT = 1"));
    }
}
