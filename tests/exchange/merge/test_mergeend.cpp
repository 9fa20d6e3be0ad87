/*
 * Builds a small meet, turns it into the bytes of a merge file, and then checks which altered
 * forms of those bytes a merge accepts. The fixture merges sample records once, exports the result
 * and deletes the swims, so that a later merge has something to bring back. The first test cuts or
 * extends the exported bytes, writes each variant to its own file and compares the meet after the
 * merge with a snapshot or with the swims of the intact file. The second test needs none of that
 * setup: it writes its records by hand and merges them at meet type 2.
 */
#include "mergefixture.h"

#include "exchange/merge.h"
#include "store/meetstate.h"

#include <QFile>

// A merge file is merged only when it is whole: one that ends before its Z0 record is refused, in the
// import and the listing alike, before anything of it is written.

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class MergeEndTest : public MergeTest
{
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        exec(S("DELETE FROM meet"));
        exec(S("INSERT INTO meet (NAMEE, ADDRESS, CITY, STATE, ZIP) VALUES ('End', '1 Pool Road', 'Springfield', "
               "'OR', '97477')"));
        // The other computer swam events 1-3 for two teams; its file brought them here once.
        mergeQuietly(writeFile({c1(S("Marlins"), S("MAR")),
                                d0(S("Lee, Ann"), S("   1"), {{129, S(" 1")}, {131, S(" 4")}, {136, S("  1")}}),
                                g0({S("   14.50"), S("   30.10")}),
                                d0(S("Kim, Bea"), S("   1"), {{56, S("06202012")}, {64, S("12")}, {116, S("   31.20")},
                                                            {129, S(" 1")}, {131, S(" 5")}, {136, S("  2")}}),
                                e0(S("A"), S("   3"), {{86, S(" 1")}, {88, S(" 3")}, {93, S("  1")}}),
                                f0(S("Lee, Ann"), S("1")), f0(S("Kim, Bea"), S("2"), {{66, S("06202012")}}),
                                f0(S("Doe, Dana"), S("3"), {{66, S("01012012")}}),
                                f0(S("Fox, Flo"), S("4"), {{66, S("02022012")}}),
                                c1(S("Sharks"), S("SHK")),
                                d0(S("Ray, Cal"), S("   2"), {{56, S("01022012")}, {64, S("12")}, {66, S("M")},
                                                            {67, S("M")}, {129, S(" 1")}, {131, S(" 3")}}),
                                d0(S("Orr, Dot"), S("   1"), {{56, S("07072012")}, {64, S("12")}, {116, S("   32.40")},
                                                            {129, S(" 1")}, {131, S(" 6")}, {136, S("  3")}})}));
        // Four individual swims and one relay make the five entries. A failure here ends the setup
        // and keeps the test body from running on an incomplete export.
        ASSERT_EQ(value(S("SELECT COUNT(*) FROM entries")).toInt(), 5);
        // The export has to come before the deletes below, since it takes the swims from this same
        // meet. Teams and athletes stay.
        whole = exportForMerge();
        // This computer holds the swimmers, not yet their swims.
        for (const char* t : {"entries", "relaynames", "splits"})
            exec(S("DELETE FROM %1").arg(S(t)));
    }

    // "Export for Merge" of events 1-4, as the other computer runs it: the file's bytes.
    QByteArray exportForMerge()
    {
        const QString file = folder + S("/MERGEev1-4.CVF");
        // The class name is needed: the function without arguments hides the inherited one of the
        // same name.
        MergeTest::exportForMerge(S("1"), S("4"), file);
        QFile f(file);
        // An ASSERT can't stand in a function that returns a value. If the open fails, the bytes
        // come back empty and the test stops at its check of the line end.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QString fileOf(const QByteArray& bytes)
    {
        // The counter rises before use, giving END1.CVF, END2.CVF and so on, so no case overwrites
        // another's file. The QFile closes as the function returns, which puts the bytes on disk
        // before a merge reads them.
        const QString path = folder + QStringLiteral("/END%1.CVF").arg(++files);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Sorted by event and name, not by entry ID, so two merges compare equal whatever order they
    // wrote the rows in. The relay is listed too, under the athlete row its entry points to.
    QStringList swims()
    {
        return rows(S("SELECT a.LAST, e.EVENT, trim(coalesce(e.FINALTIME, '')), e.FINALPLACE FROM entries e "
                      "JOIN athletes a ON a.ID = e.ATHLETEID ORDER BY e.EVENT, a.LAST"));
    }

    QByteArray whole;
    int files = 0;
};

TEST_F(MergeEndTest, AFileWithoutItsTrailerIsRefusedAndAWholeOneMerges)
{
    ASSERT_TRUE(whole.endsWith("\r\n"));
    // Adding 2 steps over the line end, so the body keeps it and a new last line can be appended
    // directly. With no Z0 line the search gives -1 and the sum is 1, which the next check
    // rejects.
    const int trailer = int(whole.lastIndexOf("\r\nZ0")) + 2;
    ASSERT_GT(trailer, 2);
    const QByteArray body = whole.left(trailer); // every record before the Z0
    const QByteArray anotherFile =
        (QStringList{sdifRecord("A0", {{3, S("3")}}), c1(S("Dolphins"), S("DOL")), d0(S("Zed, Zoe"), S("   1")),
                     sdifRecord("Z0", {})}
             .join(S("\r\n")) +
         S("\r\n"))
            .toLatin1();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool merged;
    };
    // The intact file must stay the first case that merges, because its swims become the standard
    // for the later ones.
    const Case cases[] = {
        {"cut in the middle of a record", whole.left(whole.size() * 3 / 5), false},
        {"cut after a whole record", body, false},
        {"the whole file", whole, true},
        {"a last line Z", body + "Z\r\n", false},
        {"a Z0 line holding only Z0", body + "Z0\r\n", true},
        {"a Z0 line without its line end", body + "Z0", true},
        {"a Z0, blank lines and another file's records", whole + "\r\n\r\n" + anotherFile, true},
    };
    QStringList mergedSwims;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = fileOf(c.bytes);
        if (!c.merged) {
            // Taken once for both answers, so the listing is also held to the state before the
            // import was tried.
            const QByteArray untouched = meetBytes();
            for (int answer : {vb::Yes, vb::No}) {
                printed.clear();
                queueMsg(S("Process terminated"), S("Improper file format"), vb::OK);
                merge(path, answer);
                verifyPrompts();
                EXPECT_EQ(meetBytes(), untouched) << (answer == vb::Yes ? "import" : "listing");
                EXPECT_TRUE(printed.isEmpty());
            }
            continue;
        }
        expectComplete(4, 1);
        merge(path, vb::Yes);
        verifyPrompts();
        // The first merged case is compared with itself and proves nothing alone; the count after
        // the loop rules out an empty standard.
        if (mergedSwims.isEmpty())
            mergedSwims = swims();
        EXPECT_EQ(swims(), mergedSwims);
        EXPECT_EQ(value(S("SELECT COUNT(*) FROM relaynames")).toInt(), 4);
        // Zed, Zoe occurs only behind the first Z0, so finding her would mean that reading had
        // gone on past the trailer.
        EXPECT_EQ(value(S("SELECT COUNT(*) FROM athletes WHERE LAST LIKE 'Zed%'")).toInt(), 0);
        // Without this the next case would find the swims already there, and equal lists would not
        // show that its own merge wrote them.
        for (const char* t : {"entries", "relaynames", "splits"})
            exec(S("DELETE FROM %1").arg(S(t)));
    }
    EXPECT_EQ(mergedSwims.size(), 5);
}

// A file in the shape of a public high-school results file: school years for ages, a meet record,
// team entries and a counting Z0 with its columns filled.
TEST_F(MergeTest, AHighSchoolFileEndingInItsTrailerMerges)
{
    meetState().MeetTypeCode = 2;
    // A high-school meet's events have no ages: the file's "UNOV" is theirs.
    exec(S("UPDATE events SET LOW = '', HIGH = ''"));
    const QStringList records{
        sdifRecord("A0", {{3, S("3")}, {12, S("Results")}, {44, S("Meet Timer 3.0")}}),
        sdifRecord("B1", {{12, S("State HS Championship")}, {122, S("02152024")}, {130, S("02162024")}}),
        c1(S("Central High"), S("CEN")),
        sdifRecord("C2", {{12, S("OH")}, {14, S("CEN")}, {18, S("Coach")}}),
        d0(S("Lee, Ann"), S("   1"), {{8, S("JR")}, {56, S("        ")}, {64, S("JR")}, {77, S("UNOV")},
                                    {116, S("   58.10")}, {129, S(" 1")}, {131, S(" 4")}, {136, S("  1")}}),
        e0(S("A"), S("   3"), {{31, S("UNOV")}, {86, S(" 1")}, {88, S(" 4")}, {93, S("  1")}}),
        f0(S("Lee, Ann"), S("1"), {{66, S("        ")}, {74, S("JR")}, {77, S("1")}}),
        f0(S("Kim, Bea"), S("2"), {{66, S("        ")}, {74, S("SO")}, {77, S("2")}}),
        sdifRecord("Z0", {{3, S("F")}, {33, S("   1")}, {36, S("   1")}, {39, S("   1")}, {45, S("   1")},
                          {58, S("   1")}})};
    QFile f(folder + S("/HS.SD3"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(records.join(S("\r\n")).toLatin1() + "\r\n");
    // The file object lives until the end of the test, so it must be closed here or the merge
    // could miss bytes still in its buffer.
    f.close();
    expectComplete(3, 1);
    merge(f.fileName(), vb::Yes);
    verifyPrompts();
    EXPECT_EQ(rows(S("SELECT trim(FINALTIME), FINALPLACE FROM entries WHERE RI = 'I'")), QStringList({"58.10|1"}));
    // Each leg record carries an order for both rounds, the finals one as the argument and the
    // prelims one in column 77, so two legs give four rows.
    EXPECT_EQ(rows(S("SELECT \"ROUND\", POSITION FROM relaynames ORDER BY \"ROUND\", POSITION")),
              QStringList({"F|1", "F|2", "P|1", "P|2"}));
}

} // namespace
