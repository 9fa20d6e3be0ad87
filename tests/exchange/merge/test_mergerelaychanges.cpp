#include "twocomputers.h"

#include "app/startup.h"
#include "store/meetstore.h"

#include <QComboBox>
#include <QDir>

#include <functional>

namespace
{

// The two computers' meet with the relay screen's helpers.
class RelayChangesTest : public TwoComputersTest
{
protected:
    static constexpr qint64 Hudson = 2;
    static constexpr qint64 Marlins = 1;

    // The file read twice, then (when `restart`) the meet's next start; `check` after each step.
    void readTwice(const char* reader, const QString& file, const std::function<void()>& check,
                   bool restart = true)
    {
        for (const char* step : {"read", "read again", "restart"}) {
            SCOPED_TRACE(step);
            if (QString::fromLatin1(step) != QLatin1String("restart"))
                read(reader, file);
            else if (restart)
                removeDuplicateRelayLegs();
            else
                break;
            check();
        }
    }

    // ---- the relay entries screen

    void onRelayScreen(const std::function<void()>& steps)
    {
        onModal(S("EnterRelays"), [this, steps](QWidget*) {
            steps();
            click(S("cmdExit"));
        });
        ASSERT_TRUE(WindowRegistry::open(S("mnurelayentries"), S("Rela&y Entries")));
        verifyPrompts();
    }
    void chooseEvent(int event)
    {
        clickCell(S("EventsGrid"), rowOf(S("EventsGrid"), 0, QString::number(event)), 0);
    }
    QString teamName(qint64 team)
    {
        return value(S("SELECT NAMEE FROM teams WHERE TEAMID = ?"), {team}).toString();
    }
    // The team's relay of that letter made the current relay.
    void chooseRelay(int event, qint64 team, const QString& letter)
    {
        chooseEvent(event);
        Grid* g = grid(S("EntriesGrid"));
        for (int r = 0; g && r < g->rowCount(); ++r)
            if (g->text(r, EntryTeamColumn).trimmed() == teamName(team) &&
                g->text(r, EntryLetterColumn).trimmed() == letter) {
                clickCell(S("EntriesGrid"), r, 0);
                return;
            }
        ADD_FAILURE() << "no relay " << letter.toStdString() << " in event " << event;
    }
    void deleteRelay(int event, qint64 team, const QString& letter)
    {
        chooseRelay(event, team, letter);
        expectMsg(S("Alert"), S(relaymsg::DeleteAsk).arg(teamName(team), letter, QString::number(event)),
                  vb::Yes);
        click(S("cmdDeleteEntry"));
    }
    // A relay of the team added under the letter typed; in a masters meet in the age group of that
    // item of the list and of that gender.
    void addRelayAs(int event, qint64 team, const QString& letter, int ageItem = -1, const QString& sex = {})
    {
        chooseEvent(event);
        clickCell(S("TeamsGrid"), rowOf(S("TeamsGrid"), 0, teamName(team)), 0);
        onModal(S("frmGetLetter"), [this, letter, ageItem, sex](QWidget*) {
            if (ageItem >= 0)
                find<QComboBox>(S("Combo1"))->setCurrentIndex(ageItem);
            if (!sex.isEmpty())
                check(sex == QLatin1String("F") ? S("OptSex(2)") : S("OptSex(1)"));
            type(S("txtLetter"), letter);
            click(S("cmdOK"));
        });
        click(S("cmdAddEntry"));
    }
    // A double click on the current relay's leg at that position empties it.
    void removeLeg(bool finals, int position)
    {
        doubleClickCell(S("RelayGrid"), position - 1, finals ? 3 : 0);
    }

    // ---- results and what A holds

    qint64 relayEntry(int event, qint64 team, const QString& letter, const QString& age = QString())
    {
        return value(S("SELECT e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = ? "
                       "AND "
                       "a.CLUB = ? AND a.IR = 'R' AND trim(a.FIRST) = ? AND (? = '' OR trim(a.AGE) = ?) "
                       "ORDER BY e.EID"),
                     {event, team, letter, age, age})
            .toLongLong();
    }
    // A result as the results screen stores it: the round's time (seconds) and place.
    void result(qint64 eid, const char* round, const char* time, int place)
    {
        const bool finals = QString::fromLatin1(round) == QLatin1String("F");
        exec(S("UPDATE entries SET %1TIME = ?, %1PLACE = ?, %1HEAT = 1, %1LANE = 3 WHERE EID = ?")
                 .arg(finals ? S("FINAL") : S("PRELIM")),
             {S(time), place, eid});
    }
    // The team's relays of the event in the order of their entries: letter, prelim and final
    // times, the legs ("F1 Ames", finals first) and the letters the legs carry.
    QStringList relays(int event, qint64 team)
    {
        return rows(
            S("SELECT trim(a.FIRST), trim(coalesce(e.PRELIMTIME, '')), trim(coalesce(e.FINALTIME, '')), "
              "coalesce((SELECT group_concat(leg, ' ') FROM (SELECT r.\"ROUND\" || r.POSITION || ' ' || "
              "trim(s.LAST) AS leg FROM relaynames r JOIN athletes s ON s.ID = r.NAMEE WHERE r.RELAYID = "
              "e.EID "
              "ORDER BY r.\"ROUND\", r.POSITION)), ''), coalesce((SELECT group_concat(DISTINCT "
              "trim(r.LETTER)) FROM relaynames r WHERE r.RELAYID = e.EID), '') FROM entries e JOIN athletes "
              "a "
              "ON a.ID = e.ATHLETEID WHERE e.EVENT = ? AND a.CLUB = ? AND a.IR = 'R' ORDER BY e.EID"),
            {event, team});
    }
    int relayTeamRows() { return value(S("SELECT COUNT(*) FROM athletes WHERE IR = 'R'")).toInt(); }
    // The open meet's own merge file: each relay record as "event letter age: the legs' last names".
    QStringList exportedRelays(const QString& teamCode)
    {
        QFile f(mergeFileOfB());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        bool ofTeam = false;
        for (const QByteArray& bytes : f.readAll().split('\n')) {
            const QString line = QString::fromLatin1(bytes);
            if (line.startsWith(QLatin1String("C1")))
                ofTeam = line.mid(13, 4).trimmed() == teamCode;
            else if (ofTeam && line.startsWith(QLatin1String("E0")))
                out << line.mid(26, 4).trimmed() + QLatin1Char(' ') + line.mid(11, 1) + QLatin1Char(' ') +
                           line.mid(34, 3).trimmed() + QLatin1Char(':');
            else if (ofTeam && line.startsWith(QLatin1String("F0")) && !out.isEmpty())
                out.last() += QLatin1Char(' ') + line.mid(22, 28).section(QLatin1Char(','), 0, 0).trimmed();
        }
        return out;
    }

    static QStringList girls(const char* a, const char* b, const char* c, const char* d)
    {
        return {S(a), S(b), S(c), S(d)};
    }
    const QStringList abcd = girls("Ames, Ada", "Bond, Bea", "Cruz, Cam", "Diaz, Dee");
    const QStringList efgh = girls("Eng, Eve", "Fox, Flo", "Gray, Gia", "Hunt, Hal");
};

// A relay whose letter was changed on B is the relay A holds: one relay under B's letter, with B's
// time and swimmers, on two reads of the file and after a restart; A's export and Meet Results find
// its swimmers. The cases the join must also get right: another relay of the team kept its letter,
// the relay holds alternates, its relay team row serves another event too.
TEST_F(RelayChangesTest, ARelayEnteredAgainUnderAnotherLetterIsTheRelayThisComputerHolds)
{
    enterRelays();
    swim();
    keepA();
    const QString ac = S("F1 Ames F2 Bond F3 Cruz F4 Diaz");
    struct Case {
        const char* name;
        std::function<void()> onA; // before B's copy
        QStringList event3, event5;
        int rowsAdded;
    };
    const QString hudson5 =
        S("A|130.10|128.55|F1 Ames F2 Bond F3 Cruz F4 Diaz P1 Eng P2 Fox P3 Gray P4 Hunt|A");
    const std::vector<Case> cases{
        {"renamed", {}, {S("C||166.66|") + ac + S("|C")}, {hudson5}, 0},
        {"renamed while another relay of the team kept its letter",
         [this] {
             onRelayScreen([this] {
                 addRelayAs(3, Hudson, S("B"));
                 placeLegs(true, efgh);
             });
             result(relayEntry(3, Hudson, S("B")), "F", "121.00", 3);
         },
         {S("C||166.66|") + ac + S("|C"), S("B||121.00|F1 Eng F2 Fox F3 Gray F4 Hunt|B")},
         {hudson5},
         0},
        {"renamed with alternates on legs 5 and 6",
         [this] {
             onRelayScreen([this] {
                 chooseRelay(3, Hudson, S("A"));
                 placeLegs(true, {S("Eng, Eve"), S("Fox, Flo")});
             });
         },
         {S("C||166.66|") + ac + S(" F5 Eng F6 Fox|C")},
         {hudson5},
         0},
        {"renamed in one event of a relay team row that serves two",
         [this] {
             // One relay team row for the team's "A" relays of both events, as earlier merges made it.
             const qint64 row3 = relayTeamOf(relayOf(3, Hudson)), row5 = relayTeamOf(relayOf(5, Hudson));
             exec(S("UPDATE entries SET ATHLETEID = ? WHERE ATHLETEID = ?"), {row3, row5});
             exec(S("UPDATE splits SET ATHLETE = ? WHERE ATHLETE = ?"), {row3, row5});
             exec(S("DELETE FROM athletes WHERE ID = ?"), {row5});
         },
         {S("C||166.66|") + ac + S("|C")},
         {hudson5},
         1},
    };
    for (const Case& c : cases)
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            restoreA();
            if (c.onA)
                c.onA();
            const int rowsBefore = relayTeamRows();
            const QStringList marlins = relays(3, Marlins);
            const QString file = fileOfB([this] {
                onRelayScreen([this] {
                    deleteRelay(3, Hudson, S("A"));
                    addRelayAs(3, Hudson, S("C"));
                    placeLegs(true, abcd);
                });
                result(relayEntry(3, Hudson, S("C")), "F", "166.66", 1);
            });
            readTwice(reader, file, [&] {
                EXPECT_EQ(lines(relays(3, Hudson)), lines(c.event3));
                EXPECT_EQ(lines(relays(5, Hudson)), lines(c.event5));
                EXPECT_EQ(lines(relays(3, Marlins)), lines(marlins));
                EXPECT_EQ(relayTeamRows(), rowsBefore + c.rowsAdded);
            });
            // The event-3 relay's splits stay with it; its relay team row is its own.
            const qint64 relay3 = relayTeamOf(relayEntry(3, Hudson, S("C")));
            EXPECT_EQ(
                value(S("SELECT COUNT(*) FROM splits WHERE EVENT = 3 AND ATHLETE = ?"), {relay3}).toInt(), 4);
            EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries WHERE ATHLETEID = ?"), {relay3}).toInt(), 1);
            const qint64 relay5 = relayTeamOf(relayEntry(5, Hudson, S("A")));
            EXPECT_EQ(
                value(S("SELECT COUNT(*) FROM splits WHERE EVENT = 5 AND ATHLETE = ?"), {relay5}).toInt(), 8);
            const QStringList exported = exportedRelays(S("HUDP"));
            EXPECT_TRUE(exported.contains(S("3 C 11: Ames Bond Cruz Diaz"))) << lines(exported);
            EXPECT_FALSE(exported.contains(S("3 A 11:"))) << lines(exported);
            EXPECT_TRUE(meetResultsLegs(3).join(QLatin1Char('\n')).contains(S("Ames|Bond|Cruz|Diaz")));
        }
}

// A masters relay entered again on B in another age group with the same swimmers: A's relay takes
// the age group, on its relay team row and on its legs of both rounds, so Meet Results and the
// export find them.
TEST_F(RelayChangesTest, AMastersRelayEnteredAgainInAnotherAgeGroupTakesItWithItsLegsOfBothRounds)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(S("UPDATE meet SET MEETTYPE = 3"));
    exec(S("DELETE FROM agegroups"));
    exec(S("INSERT INTO agegroups (ID, IR, LOW, HI) VALUES (1, 'R', '100', '119'), (2, 'R', '120', '159'), "
           "(3, 'R', '160', '199')"));
    onRelayScreen([this] {
        addRelayAs(5, Hudson, S("A"), 0, S("F"));
        placeLegs(false, efgh);
        placeLegs(true, abcd);
    });
    result(relayEntry(5, Hudson, S("A")), "P", "131.00", 1);
    ASSERT_EQ(lines(rows(S("SELECT DISTINCT AGEE, GENDER FROM relaynames"))), "100|F");
    keepA();
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        restoreA();
        const QString file = fileOfB([this] {
            onRelayScreen([this] {
                deleteRelay(5, Hudson, S("A"));
                addRelayAs(5, Hudson, S("A"), 2, S("F"));
                placeLegs(false, efgh);
                placeLegs(true, abcd);
            });
            result(relayEntry(5, Hudson, S("A")), "P", "131.00", 1);
            result(relayEntry(5, Hudson, S("A")), "F", "125.00", 1);
        });
        readTwice(reader, file, [&] {
            EXPECT_EQ(lines(relays(5, Hudson)),
                      "A|131.00|125.00|F1 Ames F2 Bond F3 Cruz F4 Diaz P1 Eng P2 Fox P3 Gray P4 Hunt|A");
            EXPECT_EQ(lines(rows(S("SELECT trim(AGE), SEX FROM athletes WHERE IR = 'R'"))), "160|F");
            EXPECT_EQ(
                lines(rows(S("SELECT \"ROUND\", AGEE, GENDER, count(*) FROM relaynames GROUP BY \"ROUND\", "
                             "AGEE, GENDER ORDER BY \"ROUND\""))),
                "F|160|F|4\nP|160|F|4");
        });
        // The SD3 import gives relays no places, so Meet Results list only the merged ones.
        if (QString::fromLatin1(reader) == QLatin1String("merge")) {
            EXPECT_EQ(lines(meetResultsLegs(5)), "Ames|Bond|Cruz|Diaz\nEng|Fox|Gray|Hunt");
        }
        EXPECT_EQ(lines(exportedRelays(S("HUDP"))), "5 A 160: Ames Bond Cruz Diaz");
    }
}

// A multi-age event: B moves Hudson's relay to the other sub-event in the relay entries grid. A's
// relay moves with it, its legs too; no ghost result stays behind in the first sub-event.
TEST_F(RelayChangesTest, AMultiAgeRelayMovedToTheOtherSubEventMovesWithItsLegs)
{
    exec(
        S("UPDATE events SET SUB = 'A', multiage = 'YES', SubAgeGroup = '9-10', Sublow = '9', Subhigh = '10' "
          "WHERE EVENTNUM = 3"));
    exec(S(
        "INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, COURSE, IR, DESC, SX, LOW, "
        "HIGH, SUB, multiage, SubAgeGroup, Sublow, Subhigh) SELECT EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, "
        "STROKENAME, COURSE, IR, DESC, SX, LOW, HIGH, 'B', 'YES', '11-12', '11', '12' FROM events WHERE "
        "EVENTNUM = 3"));
    onRelayScreen([this] {
        addRelayAs(3, Hudson, S("A"));
        placeLegs(true, abcd);
        addRelayAs(3, Marlins, S("A"));
        placeLegs(true, girls("Ito, Ivy", "Jones, Jo", "Kent, Kay", "Long, Liz"));
    });
    result(relayEntry(3, Hudson, S("A")), "F", "186.26", 2);
    const QString subs = S("SELECT a.CLUB, e.SUBB, e.MULTI, a.SUB, (SELECT group_concat(DISTINCT r.SUB) FROM "
                           "relaynames r WHERE r.RELAYID = e.EID) FROM entries e JOIN athletes a ON a.ID = "
                           "e.ATHLETEID ORDER BY e.EID");
    ASSERT_EQ(lines(rows(subs)), "2|A|1|A|A\n1|A|1|A|A");
    keepA();
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        restoreA();
        const QStringList marlins = relays(3, Marlins);
        const QString file = fileOfB([this] {
            onRelayScreen([this] {
                chooseRelay(3, Hudson, S("A"));
                Grid* g = grid(S("EntriesGrid"));
                ASSERT_TRUE(g && editCell(S("EntriesGrid"), g->row(), EntrySubColumn, S("B")));
            });
            result(relayEntry(3, Hudson, S("A")), "F", "150.00", 1);
        });
        readTwice(reader, file, [&] {
            EXPECT_EQ(lines(relays(3, Hudson)), "A||150.00|F1 Ames F2 Bond F3 Cruz F4 Diaz|A");
            EXPECT_EQ(lines(relays(3, Marlins)), lines(marlins));
            EXPECT_EQ(lines(rows(subs)), "2|B|2|B|B\n1|A|1|A|A");
        });
    }
}

// Relays that are not the same relay keep their own times and swimmers, both of them.
TEST_F(RelayChangesTest, RelaysThatDifferAreNotJoined)
{
    enterRelays();
    swim();
    keepA();
    const QString a = S("A||115.20|F1 Ames F2 Bond F3 Cruz F4 Diaz|A");
    struct Case {
        const char* name;
        std::function<void()> beforeCopy, onB, afterCopy;
        QStringList event3;
    };
    const std::vector<Case> cases{
        {"B renames a relay and swaps one of its swimmers",
         {},
         [this] {
             onRelayScreen([this] {
                 deleteRelay(3, Hudson, S("A"));
                 addRelayAs(3, Hudson, S("C"));
                 placeLegs(true, girls("Ames, Ada", "Bond, Bea", "Cruz, Cam", "Eng, Eve"));
             });
             result(relayEntry(3, Hudson, S("C")), "F", "166.66", 1);
         },
         {},
         {a, S("C||166.66|F1 Ames F2 Bond F3 Cruz F4 Eng|C")}},
        {"A enters a relay B does not know, B one with other swimmers",
         {},
         [this] {
             onRelayScreen([this] {
                 addRelayAs(3, Hudson, S("B"));
                 placeLegs(true, {S("Eng, Eve"), S("Fox, Flo"), S("Gray, Gia")});
             });
             result(relayEntry(3, Hudson, S("B")), "F", "150.00", 2);
         },
         [this] {
             onRelayScreen([this] {
                 addRelayAs(3, Hudson, S("C"));
                 placeLegs(true, efgh);
             });
             result(relayEntry(3, Hudson, S("C")), "F", "140.00", 2);
         },
         {a, S("C||140.00|F1 Eng F2 Fox F3 Gray F4 Hunt|C"), S("B||150.00|F1 Eng F2 Fox F3 Gray|B")}},
        {"two relays without legs, one renamed on B",
         [this] {
             onRelayScreen([this] {
                 addRelayAs(3, Hudson, S("B"));
                 addRelayAs(3, Hudson, S("C"));
             });
             result(relayEntry(3, Hudson, S("B")), "F", "121.00", 3);
             result(relayEntry(3, Hudson, S("C")), "F", "122.00", 4);
         },
         [this] {
             onRelayScreen([this] {
                 deleteRelay(3, Hudson, S("C"));
                 addRelayAs(3, Hudson, S("D"));
             });
             result(relayEntry(3, Hudson, S("D")), "F", "133.00", 4);
         },
         {},
         {a, S("B||121.00||"), S("C||122.00||"), S("D||133.00||")}},
    };
    for (const Case& c : cases)
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            restoreA();
            if (c.beforeCopy)
                c.beforeCopy();
            const QString file = fileOfB(c.onB);
            if (c.afterCopy)
                c.afterCopy();
            readTwice(reader, file, [&] { EXPECT_EQ(lines(relays(3, Hudson)), lines(c.event3)); });
        }
}

// Another program's file holding two relays of the same four swimmers, neither known here: both are
// new, and the relay these swimmers swim here keeps its letter. Then three stored relays share them,
// and a record of those swimmers under another letter is new too.
TEST_F(RelayChangesTest, LeftoverRelaysOfTheSameSwimmersAreNotJoined)
{
    enterRelays();
    swim();
    keepA();
    auto leg = [](const char* name, const char* dob, const char* age, const char* order) {
        return f0(S(name), S(order), {{66, S(dob)}, {74, S(age)}});
    };
    auto relay = [&](const char* letter, const char* finals) {
        return QStringList{e0(S(letter), S("   3"), {{73, S(finals)}}),
                           leg("Ames, Ada", "01102012", "11", "1"), leg("Bond, Bea", "02112012", "12", "2"),
                           leg("Cruz, Cam", "03122012", "11", "3"), leg("Diaz, Dee", "04132012", "12", "4")};
    };
    const QString twice = writeFile(QStringList{c1(S("Hudson Penguins"), S("HUDP"))} +
                                    relay("C", " 2:40.00") + relay("D", " 2:41.00"));
    const QString once = writeFile(QStringList{c1(S("Hudson Penguins"), S("HUDP"))} + relay("E", " 2:42.00"));
    const QString ad = S("|F1 Ames F2 Bond F3 Cruz F4 Diaz|");
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        restoreA();
        read(reader, twice);
        EXPECT_EQ(lines(relays(3, Hudson)), lines({S("A||115.20") + ad + S("A"), S("C||160.00") + ad + S("C"),
                                                   S("D||161.00") + ad + S("D")}));
        read(reader, once);
        const QStringList four{S("A||115.20") + ad + S("A"), S("C||160.00") + ad + S("C"),
                               S("D||161.00") + ad + S("D"), S("E||162.00") + ad + S("E")};
        EXPECT_EQ(lines(relays(3, Hudson)), lines(four));
        // Each relay keeps its legs at the next start.
        removeDuplicateRelayLegs();
        EXPECT_EQ(lines(relays(3, Hudson)), lines(four));
    }
}

// The two computers swim different rounds of one relay, or one of them changes its line-up: the
// final's swimmers are those of the computer that swam the final, or B's when neither holds a
// final, or B's when both do. Event 3 is a timed final, event 5 prelims and finals.
TEST_F(RelayChangesTest, TheFinalsSwimmersAreThoseOfTheComputerThatSwamTheFinal)
{
    enterRelays();
    keepA();
    // Hunt swims the final in Diaz's place.
    auto huntForDiaz = [this](int event) {
        onRelayScreen([this, event] {
            chooseRelay(event, Hudson, S("A"));
            removeLeg(true, 4);
            placeLegs(true, {S("Hunt, Hal")});
        });
    };
    auto hudsonA = [this](int event) { return relayEntry(event, Hudson, S("A")); };
    const QString asEntered3 = S("A|||F1 Ames F2 Bond F3 Cruz F4 Diaz|A");
    const QString withHunt3 = S("A|||F1 Ames F2 Bond F3 Cruz F4 Hunt|A");
    const QString prelims5 = S(" P1 Eng P2 Fox P3 Gray P4 Hunt|A");
    const QString abch5 = S("F1 Ames F2 Bond F3 Cruz F4 Hunt") + prelims5;
    struct Case {
        const char* name;
        std::function<void()> onB, onA; // A's after B's copy
        QStringList event3, event5;
    };
    auto prelims = [&] { result(hudsonA(5), "P", "130.00", 2); };
    // The final swum with Hunt in Diaz's place.
    auto final = [&](const char* time) {
        return [&, time] {
            huntForDiaz(5);
            result(hudsonA(5), "F", time, 1);
        };
    };
    const std::vector<Case> cases{
        {"the final swum here, the prelims on B",
         prelims,
         final("125.00"),
         {asEntered3},
         {S("A|130.00|125.00|") + abch5}},
        {"the final swum on B, the prelims here",
         final("125.00"),
         prelims,
         {asEntered3},
         {S("A|130.00|125.00|") + abch5}},
        {"a final on both",
         final("124.00"),
         [&] { result(hudsonA(5), "F", "125.00", 1); },
         {asEntered3},
         {S("A||124.00|") + abch5}},
    };
    for (const Case& c : cases)
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            restoreA();
            const QString file = fileOfB(c.onB);
            if (c.onA)
                c.onA();
            readTwice(
                reader, file,
                [&] {
                    EXPECT_EQ(lines(relays(3, Hudson)), lines(c.event3));
                    EXPECT_EQ(lines(relays(5, Hudson)), lines(c.event5));
                },
                false);
        }

    // Our own export writes no relay without a result; another program's entries file does: a
    // relay new here arrives with its legs, and a line-up changed there replaces the one here
    // while neither holds a result.
    auto leg = [](const char* name, const char* dob, const char* age, const char* order) {
        return f0(S(name), S(order), {{66, S(dob)}, {74, S(age)}});
    };
    auto entered = [](const char* letter, const char* event, const char* stroke) {
        return e0(S(letter), S(event), {{26, S(stroke)}, {55, S("        ")}, {73, S("        ")}});
    };
    const QStringList abch{leg("Ames, Ada", "01102012", "11", "1"), leg("Bond, Bea", "02112012", "12", "2"),
                           leg("Cruz, Cam", "03122012", "11", "3"), leg("Hunt, Hal", "08172012", "12", "4")};
    const QString newRelay = writeFile(
        QStringList{c1(S("Hudson Penguins"), S("HUDP")), entered("B", "   3", "6"),
                    leg("Eng, Eve", "05142012", "11", "1"), leg("Fox, Flo", "06152012", "12", "2"),
                    leg("Gray, Gia", "07162012", "11", "3"), leg("Hunt, Hal", "08172012", "12", "4")});
    const QString lineUps =
        writeFile(QStringList{c1(S("Hudson Penguins"), S("HUDP")), entered("A", "   3", "6")} + abch +
                  QStringList{entered("A", "   5", "7")} + abch);
    for (const char* reader : Readers) {
        SCOPED_TRACE(reader);
        restoreA();
        read(reader, newRelay);
        EXPECT_EQ(lines(relays(3, Hudson)), lines({asEntered3, S("B|||F1 Eng F2 Fox F3 Gray F4 Hunt|B")}));
        restoreA();
        readTwice(
            reader, lineUps,
            [&] {
                EXPECT_EQ(lines(relays(3, Hudson)), lines({withHunt3}));
                EXPECT_EQ(lines(relays(5, Hudson)), lines({S("A|||") + abch5}));
            },
            false);
    }
}

// Alternates (legs 5 and 6) are the computer's own: the other computer's file, which names legs 1
// to 4 only, leaves them, also when it changes legs 1 to 4; an alternate the file puts on leg 2
// stands there alone.
TEST_F(RelayChangesTest, AlternatesStayWhenTheOtherComputersLegsArrive)
{
    onRelayScreen([this] {
        addRelayAs(3, Hudson, S("A"));
        placeLegs(true, {S("Ames, Ada"), S("Bond, Bea"), S("Cruz, Cam"), S("Diaz, Dee"), S("Eng, Eve"),
                         S("Fox, Flo")});
    });
    result(relayEntry(3, Hudson, S("A")), "F", "120.00", 1);
    ASSERT_EQ(lines(relays(3, Hudson)), "A||120.00|F1 Ames F2 Bond F3 Cruz F4 Diaz F5 Eng F6 Fox|A");
    keepA();
    struct Case {
        const char* name;
        std::function<void()> onB;
        QString legs;
    };
    const std::vector<Case> cases{
        {"the same legs", {}, S("F1 Ames F2 Bond F3 Cruz F4 Diaz F5 Eng F6 Fox")},
        {"legs 1 to 4 changed",
         [this] {
             onRelayScreen([this] {
                 chooseRelay(3, Hudson, S("A"));
                 for (int leg : {1, 2, 4})
                     removeLeg(true, leg);
                 placeLegs(true, {S("Bond, Bea"), S("Ames, Ada"), S("Gray, Gia")});
             });
         },
         S("F1 Bond F2 Ames F3 Cruz F4 Gray F5 Eng F6 Fox")},
        {"the alternate of leg 5 on leg 2",
         [this] {
             onRelayScreen([this] {
                 chooseRelay(3, Hudson, S("A"));
                 removeLeg(true, 5);
                 removeLeg(true, 2);
                 placeLegs(true, {S("Eng, Eve")});
             });
         },
         S("F1 Ames F2 Eng F3 Cruz F4 Diaz F6 Fox")},
    };
    for (const Case& c : cases)
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            restoreA();
            const QString file = fileOfB(c.onB);
            readTwice(
                reader, file,
                [&] { EXPECT_EQ(lines(relays(3, Hudson)), lines({"A||120.00|" + c.legs + "|A"})); }, false);
        }
}

// A masters meet: one team's "A" relays of a mixed event in two age groups, men and women, entered
// before their line-ups are known, then some with legs. Each keeps the time B gives it.
TEST_F(RelayChangesTest, MastersRelaysWithoutSwimmersKeepTheirOwnTimes)
{
    meetState().MastersMeet = -1;
    meetState().MeetTypeCode = 3;
    exec(S("UPDATE meet SET MEETTYPE = 3"));
    exec(S("UPDATE events SET EVENTSEX = 'MIXED', SX = 'X' WHERE EVENTNUM = 3"));
    exec(S("DELETE FROM agegroups"));
    exec(S("INSERT INTO agegroups (ID, IR, LOW, HI) VALUES (1, 'R', '100', '119'), (2, 'R', '120', '159')"));
    int k = 0;
    for (const char* n : {"Ian Ives", "Jon Judd", "Kip Knox", "Lou Lutz"}) {
        const QStringList name = S(n).split(QLatin1Char(' '));
        ++k;
        addAthlete(name.at(0), name.at(1), S("M"), k % 2 ? S("11") : S("12"),
                   QStringLiteral("0%1/2%1/2012").arg(k), Hudson);
    }
    // In the order entered: 100 men, 100 women, 120 men, 120 women.
    struct Relay {
        int ageItem;
        const char* age;
        const char* sex;
        const char* time;
    };
    const Relay four[] = {{0, "100", "M", "101.01"},
                          {0, "100", "F", "102.02"},
                          {1, "120", "M", "103.03"},
                          {1, "120", "F", "104.04"}};
    const QStringList men100{S("Ives, Ian"), S("Judd, Jon")}, men120{S("Knox, Kip"), S("Lutz, Lou")};
    const QStringList women100{S("Ames, Ada"), S("Bond, Bea")}, women120{S("Cruz, Cam"), S("Diaz, Dee")};
    struct Case {
        const char* name;
        std::vector<Relay> relays;
        std::vector<QStringList> legs; // of each relay, in the order entered
    };
    const std::vector<Case> cases{
        {"four without legs", {four[0], four[1], four[2], four[3]}, {}},
        {"legs on the men's relays", {four[0], four[1], four[2], four[3]}, {men100, {}, men120, {}}},
        {"legs on the women's relays", {four[0], four[1], four[2], four[3]}, {{}, women100, {}, women120}},
        {"one relay in each age group", {four[1], four[3]}, {}},
    };
    keepA();
    const QString times =
        S("SELECT trim(a.AGE), a.SEX, trim(e.FINALTIME) FROM entries e JOIN athletes a ON a.ID = "
          "e.ATHLETEID ORDER BY e.EID");
    for (const Case& c : cases)
        for (const char* reader : Readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            restoreA();
            QStringList expected;
            onRelayScreen([&] {
                for (size_t r = 0; r < c.relays.size(); ++r) {
                    addRelayAs(3, Hudson, S("A"), c.relays[r].ageItem, S(c.relays[r].sex));
                    if (r < c.legs.size())
                        placeLegs(true, c.legs[r]);
                }
            });
            for (const Relay& r : c.relays)
                expected << S(r.age) + QLatin1Char('|') + S(r.sex) + QLatin1Char('|') + S(r.time);
            const QString file = fileOfB([&] {
                for (const Relay& r : c.relays)
                    result(value(S("SELECT e.EID FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID WHERE "
                                   "trim(a.AGE) = ? AND a.SEX = ?"),
                                 {S(r.age), S(r.sex)})
                               .toLongLong(),
                           "F", r.time, 1);
            });
            readTwice(
                reader, file, [&] { EXPECT_EQ(lines(rows(times)), lines(expected)); }, false);
            EXPECT_EQ(exportedRelays(S("HUDP")).size(), qsizetype(c.relays.size()));
        }
}

// The two computers share the meet's events: A swims event 3, B event 5, where B enters Hudson's
// relay again as "B" with the same swimmers. Each merges the other's file of its events, twice:
// both end with the same relays, legs and times, also after their next start.
TEST_F(RelayChangesTest, TwoComputersMergingEachOthersEventsTwiceEndAlike)
{
    enterRelays();
    toB();
    onRelayScreen([this] {
        deleteRelay(5, Hudson, S("A"));
        addRelayAs(5, Hudson, S("B"));
        placeLegs(false, efgh);
        placeLegs(true, abcd);
    });
    result(relayEntry(5, Hudson, S("B")), "P", "130.10", 1);
    result(relayEntry(5, Hudson, S("B")), "F", "128.55", 1);
    result(relayEntry(5, Marlins, S("A")), "P", "131.00", 2);
    const QString fileB = mergeFileOfB("4", "5");
    toA();
    result(relayEntry(3, Hudson, S("A")), "F", "115.20", 1);
    result(relayEntry(3, Marlins, S("A")), "F", "118.40", 2);
    const QString fileA = mergeFileOfB("1", "3");
    auto meet = [this] {
        QStringList all;
        for (int event : {3, 5})
            for (qint64 team : {Hudson, Marlins})
                all << relays(event, team);
        return all;
    };
    const QStringList expected{
        S("A||115.20|F1 Ames F2 Bond F3 Cruz F4 Diaz|A"), S("A||118.40|F1 Ito F2 Jones F3 Kent F4 Long|A"),
        S("B|130.10|128.55|F1 Ames F2 Bond F3 Cruz F4 Diaz P1 Eng P2 Fox P3 Gray P4 Hunt|B"),
        S("A|131.00||P1 Ito P2 Jones P3 Kent P4 Long|A")};
    auto onB = [this](const std::function<void()>& step) {
        closeMeetHandles();
        openTestMeet(home(), S("data2"));
        step();
        toA();
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        mergeQuietly(fileB);
        onB([&] { mergeQuietly(fileA); });
        EXPECT_EQ(lines(meet()), lines(expected));
        QStringList onTheOther;
        onB([&] { onTheOther = meet(); });
        EXPECT_EQ(lines(onTheOther), lines(expected));
    }
    removeDuplicateRelayLegs();
    EXPECT_EQ(lines(meet()), lines(expected));
    onB([&] {
        removeDuplicateRelayLegs();
        EXPECT_EQ(lines(meet()), lines(expected));
    });
}

} // namespace
