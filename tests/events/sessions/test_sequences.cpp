/*
 * Checks the session rules without any window: which rounds are offered, whether a session already
 * holds a round, which times are valid, and how these steps fail when no meet is open. The round
 * test adds split events by SQL, passes entries of OfferedRounds to InsertRound and then asks the
 * lookup functions about the sessions filled that way. Entries are picked by their position in the
 * list, so the order of the offer matters to the test as much as its content.
 */
#include "sessiontest.h"

#include "events/eventops.h"
#include "events/eventreport.h"
#include "events/sequencelists.h"
#include "events/sequences.h"
#include "events/subgroups.h"
#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/meetstore.h"

#include <functional>

namespace
{

using OfferedRoundsTest = SessionTest;

// Turns each round into one text, so a single list comparison covers number, round, sub, label and
// order. The three strings go into one arg() call, which keeps a percent sign in one of them from
// being taken as a marker.
QStringList describe(const QVector<OfferedRound>& rounds)
{
    QStringList out;
    for (const OfferedRound& r : rounds)
        out << QStringLiteral("%1%2[%3] %4").arg(r.evnum).arg(r.pf, r.sub, r.text);
    return out;
}

TEST_F(OfferedRoundsTest, SplitEventsOfferTheirRoundsPerGroup)
{
    addEvent(1, QStringLiteral("GIRLS"), QStringLiteral("9&OV"), 50, QStringLiteral("FLY"),
             QStringLiteral("P/F"), QStringLiteral("9"), QStringLiteral("109"), QStringLiteral("A"));
    addEvent(1, QStringLiteral("GIRLS"), QStringLiteral("9&OV"), 50, QStringLiteral("FLY"),
             QStringLiteral("P/F"), QStringLiteral("9"), QStringLiteral("109"), QStringLiteral("B"));
    // The update has no WHERE and so must run before event 2 is added, which then stays without
    // age groups per sub.
    db().execute(
        QStringLiteral("UPDATE events SET subagegroup = CASE sub WHEN 'A' THEN '9-10' ELSE '11&OV' END"));
    addEvent(2, QStringLiteral("BOYS"), QStringLiteral("9&OV"), 100, QStringLiteral("FREE"),
             QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("109"), QStringLiteral("A"));
    addEvent(2, QStringLiteral("BOYS"), QStringLiteral("9&OV"), 100, QStringLiteral("FREE"),
             QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("109"), QStringLiteral("B"));
    // The prelims of event 1 are offered once, under A, and its finals once per sub with that
    // group's ages. The timed finals of event 2 make one round with a blank sub, although the
    // event has two rows.
    EXPECT_EQ(describe(OfferedRounds()), QStringList({QStringLiteral("1P[A] GIRLS  9&OV  50 FLY"),
                                                      QStringLiteral("1F[A] GIRLS  9-10  50 FLY"),
                                                      QStringLiteral("1F[B] GIRLS  11&OV 50 FLY"),
                                                      QStringLiteral("2F[ ] BOYS   9&OV  100 FREE")}));

    // The finals of group B may share a session with the prelims (held under A).
    InsertRound(1, OfferedRounds().at(0));
    EXPECT_FALSE(SessionHoldsOtherRound(1, 1, QStringLiteral("F"), QStringLiteral("B")));
    EXPECT_TRUE(SessionHoldsOtherRound(1, 1, QStringLiteral("F"), QStringLiteral("A")));
    // A split timed-final event is stored without a sub and is then placed.
    InsertRound(2, OfferedRounds().at(3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT sub FROM allsequences WHERE evnum = 2")).toString(), QString());
    // The lookup is given the blank sub of the offer while the stored one is empty, and the two
    // have to match.
    EXPECT_EQ(SessionHoldingRound(2, QStringLiteral("F"), QStringLiteral(" ")), 2);

    // A masters or high-school meet reads no sub groups: the prelims/finals event has one final.
    for (const qint16 type : {3, 2}) {
        meetState().MeetTypeCode = type;
        EXPECT_EQ(describe(OfferedRounds()), QStringList({QStringLiteral("1P[A] GIRLS  9&OV  50 FLY"),
                                                          QStringLiteral("1F[A] GIRLS  9&OV  50 FLY"),
                                                          QStringLiteral("2F[ ] BOYS   9&OV  100 FREE")}))
            << type;
    }
    meetState().MeetTypeCode = 1;
}

// The hour can be neither 13 nor 00 and the minutes cannot be 60, and three digits are too few.
// SessionTimeText puts the missing zero in front, so 930 becomes the valid form 0930.
TEST(SessionTime, FourDigitsOfATwelveHourClock)
{
    const struct {
        const char* time;
        bool valid;
    } cases[] = {{"0130", true},  {"1259", true}, {"1300", false}, {"0015", false},
                 {"1260", false}, {"930", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SessionTimeValid(QString::fromLatin1(c.time)), c.valid) << c.time;
    EXPECT_EQ(SessionTimeText(QStringLiteral("930")), QStringLiteral("0930"));
}

} // namespace

namespace
{

// The session and sub-group steps reach the meet through the one accessor: with no meet open they
// fail with its clear error instead of reaching through an empty handle.
TEST_F(SessionTest, WithNoMeetOpenTheStepsFailWithAClearError)
{
    closeMeetHandles();
    // The lambdas drop the different results, which gives all the calls one signature for the
    // loop.
    const std::function<void()> steps[] = {
        [] { SequenceNames(); },           [] { LiveSessions(); },     [] { OfferedRounds(); },
        [] { RemoveSubGroups(4); },        [] { UpdateEventDbids(); }, [] { eventExists(1); },
        [] { fillEventListTable(false); },
    };
    for (const auto& step : steps) {
        try {
            step();
            // This does not end the loop, so the steps after one that fails to throw are still
            // tried. An exception other than DbError is not caught here and ends the test.
            ADD_FAILURE() << "no error without a meet";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbErrc::NotOpen);
            EXPECT_TRUE(e.message().startsWith(QLatin1String("No meet is open")))
                << e.message().toStdString();
        }
    }
}

} // namespace
