/*
 * Drives relays through two real screens in sequence: the relay entries core creates the entries,
 * then the results screen loads, times and saves them. The meet type and age groups must be set
 * first, then the event added, because both the letter choices and the loaded rows depend on them.
 * Entry ids returned by the first stage tie the relays to their rows in hstable6 and to the fields
 * compared at the end, so lists of expected values follow the order in which the relays were
 * given.
 */
#include "test_savemeet.h"

#include "app/ui/areawindows.h"
#include "entries/relays.h"
#include "platform/db/database.h"
#include "results/save.h"
#include "results/ui/enteringresults.h"
#include "scoring/relayletter.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/timetext.h"
#include "support/seamanswer.h"

#include <gtest/gtest.h>

// Relays from the relay entries screen's core to the results save: a masters relay is placed and
// scored in the combined-age group its relay team row holds; relays of other meets keep their
// single listing.

namespace
{

// Carries the two stages each test runs, enterRelays and then swim, and resets the global meet
// state that the masters cases change.
class MastersRelays : public SaveMeet
{
protected:
    void SetUp() override
    {
        SaveMeet::SetUp();
        registerAreaWindows();
        // Points for places 1 to 4, which the expected FINALPOINTS are read from: first gets 18,
        // second 14, third 12, fourth 10.
        setPoints({QStringLiteral("18"), QStringLiteral("14"), QStringLiteral("12"), QStringLiteral("10")});
        // Leaves the table to the tests, so that an ageItem index counts only the groups a case
        // inserts.
        exec(QStringLiteral("DELETE FROM agegroups"));
    }
    void TearDown() override
    {
        // The award label answer and the meet state are global and outlive the fixture, so they
        // are put back here, or a later test would start as a masters meet.
        saveServices().awardLabels.answer(nullptr);
        meetState().MastersMeet = 0;
        meetState().MeetTypeCode = 1;
        SaveMeet::TearDown();
    }

    struct Relay {
        int teamRow; // 1 Lakeside, 2 Riverside
        const char* letter;
        int ageItem; // the masters relay group chosen in the letter dialog
        const char* time;
    };

    // The relays added on the relay entries screen's core, as the director adds them, then seeded
    // into heat 1; returns their entry ids in the order given.
    QVector<int> enterRelays(const QVector<Relay>& relays)
    {
        // The event row is chosen before the letter choices are asked for, since these are given
        // the current event's CurMultiAge.
        RelayEntriesScreen screen;
        EXPECT_TRUE(screen.load());
        screen.SetEventGrid();
        screen.eventRowChanged(1);
        const RelayLetterChoices choices = relayLetterChoices(1, currentEvent().CurMultiAge);
        QVector<int> eids;
        for (const Relay& r : relays) {
            // Stands in for the letter dialog during one addEntry call. It is created anew in each
            // pass, so it answers with that relay's letter and group. Age and sex are filled in
            // only when the choices are those of a masters meet; otherwise ageItem has no effect.
            ScopedAnswer getLetter(notifier().getLetter, [&](QString& letter, QString& age, QString& sex,
                                                             qint16&, qint16&, QString& sub) {
                letter = QString::fromLatin1(r.letter);
                if (choices.masters) {
                    age = relayAgeOfItem(choices.ageItems.value(r.ageItem));
                    sex = QStringLiteral("F");
                }
                sub.clear();
            });
            bool refreshed = false;
            EXPECT_GT(screen.addEntry(r.teamRow, refreshed), 0) << r.letter;
            // Read right after each add, while the highest EID is still that of the relay just
            // entered.
            eids << value(QStringLiteral("SELECT MAX(EID) FROM entries")).toInt();
        }
        for (int i = 0; i < eids.size(); ++i)
            exec(QStringLiteral("UPDATE entries SET FINALHEAT = 1, FINALLANE = ? WHERE EID = ?"),
                 {i + 1, eids[i]});
        return eids;
    }

    // The results screen loads the relay event, the relays' times are typed, and "next event" saves.
    // Returns the age column of the loaded rows, by entry.
    QStringList swim(const QVector<int>& eids, const QVector<Relay>& relays)
    {
        auto* screen = open<ENTERINGRESULTS>();
        if (screen->logic().state().EventNumber == 2) // the screen opens on the event it was left on
            click(QStringLiteral("cmdprev"));
        EXPECT_EQ(screen->logic().state().EventNumber, 1);
        Database& report = *meetState().ReportDatabase;
        QStringList ages;
        for (int i = 0; i < eids.size(); ++i) {
            const QString time = QString::fromLatin1(relays[i].time);
            // The time goes into the screen's working table by entry id, as text and as seconds,
            // in place of typing in the grid. Both columns are written so that they agree.
            report.execute(QStringLiteral("UPDATE hstable6 SET TIME = ?, DECTIME = ? WHERE ID = ?"),
                           {time, TimeToSeconds(time, false).trimmed(), eids[i]});
            ages << report.scalar(QStringLiteral("SELECT AGE FROM hstable6 WHERE ID = ?"), {eids[i]})
                        .toString();
        }
        // The table was updated behind the grid's back, so the change has to be flagged by hand
        // before moving to the next event.
        screen->logic().state().GridChanged = true; // typed, as the grid marks it
        click(QStringLiteral("cmdnext"));
        EXPECT_EQ(screen->logic().state().EventNumber, 2);
        click(QStringLiteral("CMDEXIT"));
        return ages;
    }

    // Event 2 carries no relays: it gives "next event" somewhere to go, which is what triggers the
    // save of event 1. A multi-age event also gets one sub-event, A, open to ages 0 to 999.
    void relayEvent(const QString& multiAge = QStringLiteral("NO"))
    {
        Event relay;
        relay.ir = QStringLiteral("R");
        relay.stroke = QStringLiteral("FREESTYLE RELAY");
        relay.distance = 200;
        relay.separate = QStringLiteral("BOTH");
        relay.multiage = multiAge;
        if (multiAge == QLatin1String("YES")) {
            relay.sub = QStringLiteral("A");
            relay.subLow = QStringLiteral("0");
            relay.subHigh = QStringLiteral("999");
        }
        addEvent(relay);
        addEvent({.number = 2});
    }
};

// Must run before the relays are entered, because the letter dialog's choices follow the meet
// type. The pool decides how a group is stored: in the cases below metres keep the lower age
// ("100"), yards the listed text ("25+").
void mastersMeet(const char* pool)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    meetState().MeetDatabase->execute(QStringLiteral("UPDATE meet SET POOLLENGTH = ?"),
                                      {QString::fromLatin1(pool)});
}

TEST_F(MastersRelays, AMastersRelayIsPlacedAndScoredInItsCombinedAgeGroup)
{
    // Each relay's ageItem is an index into its case's groups. In the metres case the two relays
    // of item 1 share group 100, where 2:00.00 beats 2:01.00 for 18 and 14 points; the relays in
    // 76 and 160 are alone, so each is first with 18, even the slowest at 2:10.00. MASTERSPLACE
    // holds the sex letter, then the age and the place, each right-aligned in six columns; "25+"
    // appears there as 25.
    const struct {
        const char* what;
        const char* pool;
        const char* multiAge;
        std::vector<std::pair<const char*, const char*>> groups; // relay rows of agegroups
        QVector<Relay> relays;
        QStringList ages, places, points, mastersPlaces;
    } cases[] = {
        {"metres: ranges of the summed ages, stored by their lower age",
         "25 METERS",
         "NO",
         {{"76", "99"}, {"100", "119"}, {"120", "159"}, {"160", "199"}},
         {{1, "A", 1, " 2:00.00"}, {1, "B", 0, " 2:05.00"}, {2, "A", 1, " 2:01.00"}, {2, "B", 3, " 2:10.00"}},
         {"100", "76", "100", "160"},
         {"1", "1", "2", "1"},
         {"18", "18", "14", "18"},
         {"F   100     1", "F    76     1", "F   100     2", "F   160     1"}},
        {"yards: open-ended groups stored as listed",
         "25 YARDS",
         "NO",
         {{"18+", "999"}, {"25+", "999"}, {"35+", "999"}},
         {{1, "A", 1, " 1:50.00"}, {2, "A", 1, " 1:52.00"}, {1, "B", 1, " 1:55.00"}, {2, "B", 0, " 2:00.00"}},
         {"25+", "25+", "25+", "18+"},
         {"1", "2", "3", "1"},
         {"18", "14", "12", "18"},
         {"F    25     1", "F    25     2", "F    25     3", "F    18     1"}},
        {"a multi-age event leaves SUBB empty as well",
         "50 METERS",
         "YES",
         {{"100", "119"}, {"120", "159"}},
         {{1, "A", 0, " 2:00.00"}, {2, "A", 1, " 2:03.00"}, {2, "B", 0, " 2:01.00"}},
         {"100", "120", "100"},
         {"1", "1", "2"},
         {"18", "18", "14"},
         {"F   100     1", "F   120     1", "F   100     2"}},
    };
    for (const auto& c : cases) {
        // All cases share one database and reuse event 1, so relays left from the case before
        // would be ranked among the new ones.
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        exec(QStringLiteral("DELETE FROM agegroups"));
        for (size_t i = 0; i < c.groups.size(); ++i)
            exec(QStringLiteral("INSERT INTO agegroups (ID, IR, LOW, HI) VALUES (?, 'R', ?, ?)"),
                 {int(i) + 1, QString::fromLatin1(c.groups[i].first),
                  QString::fromLatin1(c.groups[i].second)});
        mastersMeet(c.pool);
        relayEvent(QString::fromLatin1(c.multiAge));
        const QVector<int> eids = enterRelays(c.relays);
        // Checked before the swim, on the entries as the relay screen left them: the group must
        // not be written to SUBB.
        EXPECT_EQ(fieldOf(QStringLiteral("SUBB"), eids), QStringList(eids.size(), QString())) << c.what;
        EXPECT_EQ(swim(eids, c.relays), c.ages) << c.what;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), eids), c.places) << c.what;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), eids), c.points) << c.what;
        EXPECT_EQ(fieldOf(QStringLiteral("MASTERSPLACE"), eids), c.mastersPlaces) << c.what;
    }
}

// An age-group or high-school relay keeps its own age column (SUBB, the school year) and one
// listing, whatever its relay team row's age.
TEST_F(MastersRelays, RelaysOfOtherMeetsKeepOneListing)
{
    // Ranked by time alone: 2:00.00, 2:01.00, 2:05.00 and 2:10.00 take places 1 to 4, which in the
    // order of entry reads 1, 3, 2, 4.
    const QVector<Relay> relays{
        {1, "A", 0, " 2:00.00"}, {1, "B", 0, " 2:05.00"}, {2, "A", 0, " 2:01.00"}, {2, "B", 0, " 2:10.00"}};
    for (const qint16 meetType : {1, 2}) {
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        meetState().MeetTypeCode = meetType;
        meetState().MastersMeet = 0;
        relayEvent();
        const QVector<int> eids = enterRelays(relays);
        // The age column must load empty here, since an age in it would stand for a group to
        // divide the relays by.
        EXPECT_EQ(swim(eids, relays), QStringList({"", "", "", ""})) << meetType;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPLACE"), eids), QStringList({"1", "3", "2", "4"})) << meetType;
        EXPECT_EQ(fieldOf(QStringLiteral("FINALPOINTS"), eids), QStringList({"18", "12", "14", "10"}))
            << meetType;
        EXPECT_EQ(fieldOf(QStringLiteral("MASTERSPLACE"), eids), QStringList({"", "", "", ""})) << meetType;
    }
}

} // namespace
