/*
 * Checks that AllEventData, which reads the events of the meet together, agrees with GetEventData,
 * which loads one event into the shared currentEvent(). The test fills events and allsequences
 * with rows that make the choice of a main row hard, then turns both results into text with
 * describe and compares them event by event.
 */
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <QStringList>

namespace
{

// Joins the fields into one string, so a single comparison covers them and a failure prints both
// events whole. A field left out here is not compared.
QString describe(const CurrentEvent& e)
{
    return QStringList{e.CurEventFormat,
                       e.CurEventIR,
                       e.CurEventSex,
                       QString::number(e.CurMultiAge),
                       QString::number(e.CurDiving),
                       e.CurStroke,
                       e.CurEventTitle,
                       QString::number(e.CurSeparateBy),
                       QString::number(e.CurPrelimLanes),
                       QString::number(e.CurFinalLanes),
                       e.CurPrelimLetter,
                       e.CurFinalLetter,
                       QString::number(e.CurScored),
                       e.CurSequenceFormat,
                       QString::number(e.CurAlternating),
                       e.CurEventDistance}
        .join(QLatin1Char('|'));
}

class CurrentEventTest : public MeetTest
{
};

} // namespace

// The whole meet's events read at once give each event what its own read gives: the main row chosen
// among sub codes alike and unlike, the first sequence format, and no event where there is no main row.
TEST_F(CurrentEventTest, EveryEventReadAtOnceIsWhatItsOwnReadGives)
{
    Database& db = meetDatabase();
    // Both tables are emptied first, so the results depend on the rows below alone.
    db.execute(QStringLiteral("DELETE FROM events"));
    db.execute(QStringLiteral("DELETE FROM allsequences"));
    const QString insert = QStringLiteral(
        "INSERT INTO events (EVENTNUM, SUB, IR, EVENTSEX, EVENTDIST, STROKENAME, COURSE, \"DESC\", lanes, multiage, "
        "score, Separate, AlternatingEvents) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // sub is a QVariant so that a row can hold NULL, an empty string, blanks or a letter, which
    // the choice of the main row has to tell apart or treat alike.
    struct Row {
        int event;
        QVariant sub;
        const char* ir;
        const char* sex;
        int distance;
        const char* stroke;
        const char* desc;
        const char* lanes;
    };
    const Row rows[] = {
        {1, QString(), "I", "F", 50, "FREE", "1", "8"},
        {2, QStringLiteral("B"), "I", "M", 100, "BACK", "5", "6/8"},
        {2, QStringLiteral("A"), "I", "M", 100, "BACK", "4", "8/8"},
        {3, QStringLiteral("A"), "R", "X", 200, "MEDLEY", "5", "8"},
        {3, QStringLiteral(""), "R", "X", 200, "FREE", "1", "6"},
        {4, QStringLiteral(" a "), "I", "F", 400, "IM", "4", "10/8"},
        {4, QVariant(), "I", "F", 400, "FLY", "1", "8"},
        // Two main rows alike: the event's own query decides.
        {5, QString(), "I", "M", 25, "BREAST", "1", "8"},
        {5, QStringLiteral("  "), "I", "M", 50, "FLY", "5", "6/8"},
        {6, QStringLiteral("B"), "I", "F", 50, "FREE", "1", "8"},
        {7, QStringLiteral("a"), "I", "X", 1, "DIVING", "1", "8"},
        {7, QStringLiteral("A"), "I", "X", 3, "DIVING", "5", "8"},
    };
    for (const Row& r : rows)
        db.execute(insert, {r.event, r.sub, QString::fromLatin1(r.ir), QString::fromLatin1(r.sex), r.distance,
                            QString::fromLatin1(r.stroke), QStringLiteral("Y"), QString::fromLatin1(r.desc), QString::fromLatin1(r.lanes),
                            QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("N")});
    // Events 1 and 7 get H before P, so a read that took the last sequence format instead of the
    // first would differ. Events without a row here cover the case of no sequence.
    for (const auto& [event, fmt] : {std::pair{1, "H"}, {1, "P"}, {3, "P"}, {7, "H"}, {7, "P"}})
        db.execute(QStringLiteral("INSERT INTO allsequences (evnum, FMT) VALUES (?, ?)"),
                   {event, QString::fromLatin1(fmt)});

    // A marker in the shared event: the read of all events must build its own objects and leave
    // this one alone.
    currentEvent().CurEventTitle = QStringLiteral("as it was");
    const std::unordered_map<qint16, CurrentEvent> all = AllEventData();
    EXPECT_EQ(currentEvent().CurEventTitle, QLatin1String("as it was"));
    // Event 6 has the sub code B alone, so it has no main row and gets no entry in the map.
    EXPECT_EQ(all.count(6), 0u);
    // The loop runs to 8, an event with no rows. For 6 and 8 the map has nothing, so a default
    // CurrentEvent is expected; GetEventData must therefore clear what the event before it left in
    // currentEvent().
    for (qint16 ev = 1; ev <= 8; ++ev) {
        GetEventData(ev);
        const auto found = all.find(ev);
        EXPECT_EQ(describe(found == all.end() ? CurrentEvent{} : found->second), describe(currentEvent())) << ev;
    }
}
