#include "mergefixture.h"

#include "store/meetstate.h"

#include <string>

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

std::string lines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}

// Files of other programs and of real meets: two team blocks of one name, a relay in two records,
// relay-only swimmers; each read by the merge and by the SD3 import.
class MergeBlocksTest : public MergeTest
{
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        exec(S("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM = 3")); // relay 3 swims prelims and finals
    }

    void readBy(const char* reader, const QString& path)
    {
        if (QString::fromLatin1(reader).startsWith(QLatin1String("merge")))
            mergeQuietly(path);
        else
            importQuietly(path);
    }
    void clearMeet()
    {
        for (const char* t : {"athletes", "entries", "relaynames", "splits"})
            exec(S("DELETE FROM %1").arg(S(t)));
        exec(S("DELETE FROM teams WHERE TEAMID <> 1"));
    }

    // Each relay: its team's code, prelim and final times and its legs of each round.
    QStringList relays()
    {
        return rows(
            S("SELECT t.INITIALS, trim(coalesce(e.PRELIMTIME, '')), trim(coalesce(e.FINALTIME, '')), "
              "(SELECT count(*) FROM relaynames r WHERE r.RELAYID = e.EID AND r.\"ROUND\" = 'P'), "
              "(SELECT count(*) FROM relaynames r WHERE r.RELAYID = e.EID AND r.\"ROUND\" = 'F') "
              "FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON t.TEAMID = a.CLUB "
              "WHERE e.RI = 'R' ORDER BY e.EID"));
    }
    int count(const char* table) { return value(S("SELECT COUNT(*) FROM %1").arg(S(table))).toInt(); }
};

QStringList finalsLegs()
{
    return {f0(S("Ames, Ada"), S("1")), f0(S("Bond, Bea"), S("2")), f0(S("Cruz, Cam"), S("3")),
            f0(S("Diaz, Dee"), S("4"))};
}

QStringList prelimLegs()
{
    QStringList legs;
    const char* names[] = {"Eng, Eve", "Fox, Flo", "Gray, Gia", "Hunt, Hal"};
    for (int k = 0; k < 4; ++k)
        legs << f0(S(names[k]), S("0"), {{77, QString::number(k + 1)}});
    return legs;
}

QString finalsRelay()
{
    return e0(S("A"), S("   3"), {{55, S("        ")}, {73, S(" 2:05.00")}});
}

QString prelimRelay()
{
    return e0(S("A"), S("   3"), {{55, S(" 2:07.00")}, {73, S("        ")}});
}

// Two blocks of one name and two codes, one with the relay's finals and one with its prelims.
TEST_F(MergeBlocksTest, TwoBlocksOfOneNameKeepTheirRelaysAtEveryMeetType)
{
    const QString path = writeFile(QStringList{c1(S("Rays"), S("RAYS")), finalsRelay()} + finalsLegs() +
                                   QStringList{c1(S("Rays"), S("RAYP")), prelimRelay()} + prelimLegs());
    const QStringList apart{S("RAYS||125.00|0|4"), S("RAYP|127.00||4|0")};
    for (int type : {1, 2, 3})
        for (const char* reader : {"merge", "SD3 import"}) {
            SCOPED_TRACE(std::string(reader) + " at meet type " + std::to_string(type));
            clearMeet();
            meetState().MeetTypeCode = type;
            readBy(reader, path);
            EXPECT_EQ(lines(relays()), lines(apart));
            readBy(reader, path);
            EXPECT_EQ(lines(relays()), lines(apart));
            EXPECT_EQ(count("teams"), 3);
            EXPECT_EQ(count("athletes"), 10);
        }
}

// A meet that holds the team as the director typed it: the first block joins it, the second is a
// team of its own.
TEST_F(MergeBlocksTest, TheFirstBlockJoinsTheTeamTypedHereAndTheSecondIsATeamOfItsOwn)
{
    const QString path = writeFile(QStringList{c1(S("Rays"), S("RAYS")), finalsRelay()} + finalsLegs() +
                                   QStringList{c1(S("Rays"), S("RAYP")), prelimRelay()} + prelimLegs());
    for (const char* reader : {"merge", "SD3 import"}) {
        SCOPED_TRACE(reader);
        clearMeet();
        exec(S("INSERT INTO teams (TEAMID, NAMEE, INITIALS, DBID) VALUES (2, 'Rays', 'RAY', 0)"));
        readBy(reader, path);
        EXPECT_EQ(lines(relays()), lines({S("RAY||125.00|0|4"), S("RAYP|127.00||4|0")}));
        EXPECT_EQ(count("teams"), 3);
    }
}

// One block with the relay twice: its finals record, then its prelims record; at every meet type.
TEST_F(MergeBlocksTest, ARelayInTwoRecordsOfOneBlockIsOneRelayWithBothRounds)
{
    const QString path = writeFile(QStringList{c1(S("Rays"), S("RAYS")), finalsRelay()} + finalsLegs() +
                                   QStringList{prelimRelay()} + prelimLegs());
    for (int type : {1, 2, 3})
        for (const char* reader : {"merge", "merge again", "SD3 import", "SD3 import again"}) {
            SCOPED_TRACE(std::string(reader) + " at meet type " + std::to_string(type));
            meetState().MeetTypeCode = type;
            meetState().MastersMeet = type == 3 ? -1 : 0;
            if (!QString::fromLatin1(reader).endsWith(QLatin1String("again")))
                clearMeet();
            readBy(reader, path);
            EXPECT_EQ(lines(relays()), lines({S("RAYS|127.00|125.00|4|4")}));
            EXPECT_EQ(count("athletes"), 9);
        }
}

// A relay-only swimmer without a birth date, on two relays: one athlete, whichever reader comes
// first and at every meet type.
TEST_F(MergeBlocksTest, ARelayOnlySwimmerIsOneAthleteForBothReaders)
{
    const Fields noDob{{66, S("        ")}, {74, S("15")}};
    const QString path =
        writeFile({c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3")), f0(S("Kim, Sue"), S("1"), noDob),
                   e0(S("B"), S("   3")), f0(S("Kim, Sue"), S("1"), noDob)});
    for (int type : {1, 2, 3})
        for (const auto& order : {std::pair{"merge", "SD3 import"}, std::pair{"SD3 import", "merge"}}) {
            SCOPED_TRACE(std::string(order.first) + " then " + order.second + " at meet type " +
                         std::to_string(type));
            clearMeet();
            meetState().MeetTypeCode = type;
            readBy(order.first, path);
            readBy(order.second, path);
            EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes WHERE IR = 'I'")).toInt(), 1);
            EXPECT_EQ(
                value(S("SELECT COUNT(*) FROM athletes a WHERE IR = 'I' AND NOT EXISTS (SELECT 1 FROM "
                        "entries WHERE ATHLETEID = a.ID) AND NOT EXISTS (SELECT 1 FROM relaynames WHERE "
                        "NAMEE = a.ID)"))
                    .toInt(),
                0);
        }
}

// Legs whose letter differs from their relay's: written and replaced by the relay's letter.
TEST_F(MergeBlocksTest, LegsOfAnotherLetterThanTheirRelayAreReplacedOnEveryRead)
{
    QStringList file{c1(S("Marlins"), S("MAR")), e0(S("A"), S("   3"))};
    for (QString leg : finalsLegs()) {
        leg[21] = QLatin1Char('B'); // column 22
        file << leg;
    }
    const QString path = writeFile(file);
    for (const char* reader : {"merge", "SD3 import"}) {
        SCOPED_TRACE(reader);
        clearMeet();
        readBy(reader, path);
        readBy(reader, path);
        EXPECT_EQ(rows(S("SELECT LETTER, count(*) FROM relaynames GROUP BY LETTER")),
                  QStringList({S("A|4")}));
    }
}

} // namespace
