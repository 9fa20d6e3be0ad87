/*
 * Checks the counts, meet line and caption of the main window against small meets written straight
 * into the database. The counts are read from the window's labels by object name once numentries()
 * has filled them, while the caption and meet line functions are also called on their own with
 * fixed input. The last test calls numentries() only once, for a starting point, and then expects
 * the functions behind the other screens to bring the labels up to date themselves.
 */
#include "mainwindowtest.h"

#include "app/maincounts.h"
#include "entries/athletes.h"
#include "entries/relayathlete.h"
#include "entries/scratchpad.h"
#include "store/deleteevent.h"
#include "store/setupelements.h"

#include <QLabel>

#include <functional>

using CountsTest = MainWindowTest;

TEST_F(CountsTest, TheCountsOfASmallMeet)
{
    Form1* w = start();
    Database& d = db();
    d.execute(QStringLiteral("DELETE FROM meet"));
    d.execute(QStringLiteral(
        "INSERT INTO meet (NAMEE, START) VALUES ('Spring & Summer Open', '2014-03-15 00:00:00')"));
    // Of these four only Sharks counts: the two UNAT names are skipped whatever their case, and so
    // is the name that is a single blank.
    for (const char* team : {"UNATTACHED", "Unat-Boys", "Sharks", " "})
        d.execute(QStringLiteral("INSERT INTO teams (NAMEE) VALUES (?)"), {QString::fromLatin1(team)});
    const char* athlete =
        "INSERT INTO athletes (ID, FIRST, LAST, BIRTHDATE, REG, IR) VALUES (?, ?, ?, ?, ?, ?)";
    const QString a = QString::fromLatin1(athlete);
    // Ann's row is the complete one. Each of the next three departs from it in birth date or REG:
    // Bo has a short date, Cy a two-character REG and Di no date, which fits the 3 expected as
    // missing sync data.
    d.execute(a, {1, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("03/15/2008"),
                  QStringLiteral("ABC123"), QStringLiteral("I")});
    d.execute(a, {2, QStringLiteral("Bo"), QStringLiteral("Ray"), QStringLiteral("3/15/08"),
                  QStringLiteral("ABC123"), QStringLiteral("I")});
    d.execute(a, {3, QStringLiteral("Cy"), QStringLiteral("Fox"), QStringLiteral("03/15/2008"),
                  QStringLiteral("AB"), QStringLiteral("i")});
    d.execute(a, {4, QStringLiteral("Di"), QStringLiteral("Orr"), QString(), QStringLiteral("ABC123"),
                  QStringLiteral("I")});
    // The relay row has neither birth date nor REG, yet it raises neither the athlete count nor
    // the missing data count.
    d.execute(a,
              {5, QStringLiteral("Relay"), QStringLiteral("A"), QString(), QString(), QStringLiteral("R")});
    const QString e = QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI) VALUES (?, ?, ?, ?)");
    // Ann's two entries make one athlete in events, and with Bo that is 2. The lower-case i still
    // counts as individual, so entries 1 to 3 give 3, and entry 4 is the one relay entry.
    d.execute(e, {1, 1, 1, QStringLiteral("I")});
    d.execute(e, {2, 1, 2, QStringLiteral("I")});
    d.execute(e, {3, 2, 1, QStringLiteral("i")});
    d.execute(e, {4, 5, 3, QStringLiteral("R")});
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");

    w->numentries();
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(0)")), QStringLiteral("3")); // missing sync data
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(1)")), QStringLiteral("4")); // athletes, relay row left out
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(2)")), QStringLiteral("2")); // athletes in events
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(3)")), QStringLiteral("3")); // individual entries
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(4)")), QStringLiteral("1")); // relay entries
    EXPECT_EQ(textOf(QStringLiteral("LabeNumbers(5)")), QStringLiteral("1")); // teams without UNAT and blanks
    // One ampersand, drawn as it is: the meet line takes no access key, even when shown again.
    w->hide();
    w->show();
    EXPECT_EQ(textOf(QStringLiteral("LabelName")),
              QStringLiteral("Meet Name:   Spring & Summer Open   15/03/2014"));
    // QLabel turns an ampersand into an access key only when a buddy is set, so the label must
    // have none.
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelName"))->buddy(), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("LabelName"))->textFormat(), Qt::PlainText);
    // The name has reached the shared state too, and the caption below takes it from there.
    EXPECT_EQ(meetState().MeetName, QStringLiteral("Spring & Summer Open"));

    w->SetMainCaption();
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("(MEET# 1)   CORVALEN MEET MANAGER  Version:  1.2105     Meet:   "
                             "Spring & Summer Open     "));
}

TEST(MainCaption, NamesTheMeetFolderNumberAndTheNetworkOperator)
{
    // There is no fixture here, so the shared state is reset first and again at the end, keeping
    // these values away from other tests.
    resetSharedState();
    MeetState& s = meetState();
    s.MeetName = QStringLiteral("Relays");
    // The number is the whole run of digits after data, so data123 gives 123 and not 1 or 3. Level
    // 1 adds nothing after the five spaces behind the name, while level 3 adds the operator
    // number.
    const struct {
        const char* folder;
        int level;
        const char* title;
    } cases[] = {
        {"data1", 1, "(MEET# 1)   CORVALEN MEET MANAGER  Version:  1.2105     Meet:   Relays     "},
        {"data123", 1, "(MEET# 123)   CORVALEN MEET MANAGER  Version:  1.2105     Meet:   Relays     "},
        {"data12", 3,
         "(MEET# 12)   CORVALEN MEET MANAGER  Version:  1.2105     Meet:   Relays     Network Operator # 3"},
    };
    for (const auto& c : cases) {
        s.SetupValues[SetupMeetFolder] = QString::fromLatin1(c.folder);
        s.NetworkUserLevel = static_cast<qint16>(c.level);
        EXPECT_EQ(mainCaptionText(), QString::fromLatin1(c.title));
    }
    resetSharedState();
}

TEST(MeetLine, DatesFollowTheMeetsFormat)
{
    EXPECT_EQ(meetLineCaption(QStringLiteral("A&B"), QStringLiteral("2014-03-15 00:00:00"),
                              QStringLiteral("mm/dd/yyyy")),
              QStringLiteral("Meet Name:   A&B   03/15/2014"));
    // With no date the three spaces before it remain, so the caption ends in blanks.
    EXPECT_EQ(meetLineCaption(QStringLiteral("X"), QString(), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("Meet Name:   X   "));
}

TEST_F(CountsTest, ScreensThatChangeAthletesOrEntriesRefreshTheCountsAtOnce)
{
    Form1* w = start();
    Database& d = db();
    for (const char* table : {"teams", "athletes", "entries", "events"})
        d.execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    d.execute(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Sharks', 'SHK')"));
    d.execute(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES "
                             "(1, 'Ann', 'Lee', 'F', '10', 1, 'I'), (2, 'Cy', 'Zed', 'M', '10', 1, 'I')"));
    d.execute(
        QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, SX, IR, LOW, HIGH, EVENTDIST, STROKENAME) "
                       "VALUES (1, 'Girls', 'F', 'I', '9', '10', 50, 'Free')"));
    d.execute(QStringLiteral("INSERT INTO entries (EID, ATHLETEID, EVENT, RI, SEEDTIME) VALUES "
                             "(10, 1, 1, 'I', '40.00'), (11, 2, 1, 'I', '41.00')"));
    const auto counts = [this] {
        return textOf(QStringLiteral("LabeNumbers(1)")) + QLatin1Char(' ') +
               textOf(QStringLiteral("LabeNumbers(3)"));
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* shown; // athletes, individual entries
    };
    // The steps build on one another and must stay in this order. From 2 2, adding Dee without an
    // entry gives 3 2, deleting Cy removes his entry 11 as well for 2 1, and deleting event 1
    // takes Ann's entry 10 but leaves her, giving 2 0.
    const Step steps[] = {
        {"a swimmer added from Relay Entries",
         [] {
             NewRelayAthleteForm f;
             f.first = QStringLiteral("Dee");
             f.last = QStringLiteral("Fox");
             f.age = QStringLiteral("10");
             f.female = true;
             EXPECT_TRUE(addNewRelayAthlete(f, 1));
         },
         "3 2"},
        {"an athlete deleted on the athlete screen",
         [this] {
             expectMsg(QStringLiteral("Warning!"),
                       QString::fromLatin1(athletemsg::DeleteAsk).arg("Cy", "Zed", "SHK"), vb::Yes);
             EXPECT_TRUE(
                 deleteAthleteAsked(2, QStringLiteral("Cy"), QStringLiteral("Zed"), QStringLiteral("SHK")));
         },
         "2 1"},
        {"an event deleted by the event editor",
         [] {
             qint16 event = 1;
             DeleteEvent(event);
         },
         "2 0"},
    };
    // Sets the baseline once; a later change that failed to refresh would leave the previous pair
    // on the labels and fail.
    w->numentries();
    EXPECT_EQ(counts(), QStringLiteral("2 2"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        verifyPrompts();
        EXPECT_EQ(counts(), QString::fromLatin1(s.shown)); // no numentries() of the test's own
    }
}
