#include "mergefixture.h"

#include "platform/db/database.h"
#include "store/meetstore.h"
#include "support/meetexchange.h"
#include "store/meetstate.h"

#include <QFile>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A swimmer scratched on the scratch pad of the computer that swam the event: its "Export for Merge"
// names the scratch in the round the event scores, so the event is complete on the computer that
// merges the file, as it is on the one that swam it.

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class MergeScratchTest : public MergeTest
{
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        exec(S("DELETE FROM meet"));
        exec(S("INSERT INTO meet (NAMEE, ADDRESS, CITY, STATE, ZIP) VALUES ('Scratch', '1 Pool Road', 'Springfield', "
               "'OR', '97477')"));
        lee = addAthlete(S("Ann"), S("Lee"), S("F"), S("11"), S("03/15/2013"));
        kim = addAthlete(S("Bea"), S("Kim"), S("F"), S("11"), S("03/15/2013"));
        for (const qint64 a : {lee, kim})
            exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMTIME, FINALTIME, "
                   "PRELIMPLACE, FINALPLACE, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, SCR, EXHIBITION, OVC, "
                   "DBID) VALUES (?, 1, 'I', '31.50', 'Y', ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                 {a});
    }

    // Columns from..to of the swimmer's D0 in the file.
    static QString field(const QString& path, const QString& last, int from, int to)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("D0") && line.mid(11, 28).startsWith(last.toLatin1()))
                return QString::fromLatin1(line.mid(from - 1, to - from + 1));
        return S("no D0");
    }

    QStringList entries()
    {
        return rows(S("SELECT a.LAST, e.PRELIMTIME, e.FINALTIME, e.PRELIMPLACE, e.FINALPLACE, e.FINALHEAT, "
                      "e.FINALLANE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EID"));
    }

    qint64 lee = 0, kim = 0;
};

// Every format: B scratches Kim on the pad and swims Lee, then writes its merge file; A, which
// holds the entries without results, merges it (or imports it as an SD3 file) twice.
TEST_F(MergeScratchTest, AScratchArrivesInTheRoundTheEventScores)
{
    struct Case {
        const char* format;
        bool prelimFinal;
        const char* kimFinals; // columns 116-123 of Kim's record
        QStringList onA;       // the entries on A after the merge
        const char* complete;  // event 1 on A
    };
    const QStringList timedFinal{S("Lee|" " |30.10|0|1|1|4"), S("Kim|9999.77|9999.77|0|0|1|5")};
    const Case cases[] = {
        {"1", false, "SCR     ", timedFinal, "Y"},
        {"2", false, "SCR     ", timedFinal, "Y"},
        {"3", false, "SCR     ", timedFinal, "Y"},
        {"7", false, "SCR     ", timedFinal, "Y"},
        // Prelims and finals: the code stays in the prelims, where the pad put it; the final (not yet
        // seeded) is left as it is.
        {"4", true, "        ", {S("Lee|30.10| |1|0|0|0"), S("Kim|9999.77| |0|0|0|0")}, "N"},
    };
    for (const char* reader : {"merge", "SD3 import"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader) + " format " + c.format);
            exec(S("UPDATE events SET \"DESC\" = ?, CompleteRes = NULL WHERE EVENTNUM = 1"), {S(c.format)});
            exec(S("UPDATE entries SET SCR = 0, PRELIMTIME = ' ', FINALTIME = ' ', PRELIMPLACE = 0, FINALPLACE = 0, "
                   "PRELIMHEAT = 0, PRELIMLANE = 0, FINALHEAT = 0, FINALLANE = 0"));
            const QString meetPath = meetState().MeetDatabase->path();
            const QByteArray onA = meetBytes();
            // B: the heat as seeded, Kim scratched, Lee swum.
            if (c.prelimFinal)
                exec(S("UPDATE entries SET PRELIMHEAT = 1, PRELIMLANE = CASE ATHLETEID WHEN ? THEN 4 ELSE 5 END"),
                     {lee});
            else
                exec(S("UPDATE entries SET FINALHEAT = 1, FINALLANE = CASE ATHLETEID WHEN ? THEN 4 ELSE 5 END"),
                     {lee});
            scratchOnPadByEvent(1, S("Kim, Bea"));
            exec(c.prelimFinal ? S("UPDATE entries SET PRELIMTIME = '30.10', PRELIMPLACE = 1 WHERE ATHLETEID = ?")
                               : S("UPDATE entries SET FINALTIME = '30.10', FINALPLACE = 1 WHERE ATHLETEID = ?"),
                 {lee});
            const QString file = folder + QStringLiteral("/MERGEev1-1-%1.CVF").arg(QString::fromLatin1(c.format));
            exportForMerge(S("1"), S("1"), file);
            EXPECT_EQ(field(file, S("Kim"), 98, 105), S("SCR     "));
            EXPECT_EQ(field(file, S("Kim"), 116, 123), S(c.kimFinals));
            // B reads its own file back: its scratch already says what the code says, so nothing changes.
            {
                SCOPED_TRACE("B's own file back");
                const QStringList onB = entries();
                if (QString::fromLatin1(reader) == QLatin1String("merge"))
                    mergeQuietly(file);
                else
                    importQuietly(file);
                EXPECT_EQ(entries(), onB);
            }

            // A: as it stood before B's swims.
            closeMeetHandles();
            {
                QFile f(meetPath);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(onA);
            }
            openTestMeet(home(), S("data1"));
            for (int pass = 1; pass <= 2; ++pass) {
                SCOPED_TRACE(pass == 1 ? "merged" : "merged again");
                if (QString::fromLatin1(reader) == QLatin1String("merge"))
                    mergeQuietly(file);
                else
                    importQuietly(file);
                // The SD3 import places an imported code after the times, as the results save does; the
                // merge keeps the other computer's stored place.
                QStringList expected = c.onA;
                if (QString::fromLatin1(reader) != QLatin1String("merge"))
                    expected[1] = c.prelimFinal ? S("Kim|9999.77| |2|0|0|0") : S("Kim|9999.77|9999.77|0|2|1|5");
                EXPECT_EQ(entries(), expected);
                EXPECT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 2);
                EXPECT_EQ(value(S("SELECT ifnull(CompleteRes, '') FROM events WHERE EVENTNUM = 1")).toString(),
                          S(c.complete));
            }
        }
    }
}

// The scoring round of a scratched entry gets the code only where it would be blank; nothing else
// of the record changes, and an entry that is not scratched keeps its blank.
TEST_F(MergeScratchTest, OnlyABlankScoringRoundOfAScratchedEntryGetsTheCode)
{
    struct Case {
        const char* what;
        const char* format;
        int scr;
        const char* prelim, *finals; // stored
        const char* prelimField, *finalsField;
    };
    const Case cases[] = {
        {"swum, then scratched", "1", -1, " ", "33.33", "        ", "   33.33"},
        {"prelims and finals, scratched off the pad", "4", -1, " ", " ", "SCR     ", "        "},
        {"not scratched", "1", 0, "31.00", " ", "   31.00", "        "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(S("UPDATE events SET \"DESC\" = ? WHERE EVENTNUM = 1"), {S(c.format)});
        exec(S("UPDATE entries SET PRELIMTIME = ?, FINALTIME = ?, FINALHEAT = 1, FINALLANE = 5, SCR = ? "
               "WHERE ATHLETEID = ?"),
             {S(c.prelim), S(c.finals), c.scr, kim});
        const QString file = folder + QStringLiteral("/MERGEev1-1-%1.CVF").arg(c.scr);
        QFile::remove(file);
        exportForMerge(S("1"), S("1"), file);
        EXPECT_EQ(field(file, S("Kim"), 98, 105), S(c.prelimField));
        EXPECT_EQ(field(file, S("Kim"), 116, 123), S(c.finalsField));
        EXPECT_EQ(field(file, S("Kim"), 129, 132), S(" 1 5"));
    }
}

// A relay scratched in a timed final is named as a swimmer is.
TEST_F(MergeScratchTest, AScratchedRelayGetsTheCodeToo)
{
    exec(S("INSERT INTO athletes (FIRST, LAST, SEX, CLUB, IR) VALUES ('A', 'Marlins', 'F', 1, 'R')"));
    exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, SEEDTIME, SEEDCOURSE, PRELIMTIME, FINALTIME, FINALHEAT, "
           "FINALLANE, SCR, EXHIBITION, OVC, DBID) VALUES ((SELECT MAX(ID) FROM athletes), 3, 'R', '118.00', 'Y', "
           "' ', ' ', 1, 2, -1, 0, 0, 0)"));
    const QString file = folder + S("/MERGEev3-3.CVF");
    exportForMerge(S("3"), S("3"), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList relays;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("E0"))
            relays << QString::fromLatin1(line.mid(54, 8) + '|' + line.mid(72, 8));
    EXPECT_EQ(relays, QStringList{S("        |SCR     ")});
}

} // namespace
