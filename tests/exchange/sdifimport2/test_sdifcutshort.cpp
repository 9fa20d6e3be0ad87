/*
 * Runs one small results file, whole and with several endings, through the preview and then the
 * import, and checks that both give the same verdict. The tables are emptied before each case, so
 * no case meets the rows of the one before it. A refused file must leave the bytes of the meet
 * file alone; an accepted one must store two swims, a relay and one relay leg.
 */
#include "sdifimportfixture.h"

// An SD3 file cut short (a copy broken off, a full disk) has no Z0 after its A0: the import and the
// preview refuse it before anything is written, as they refuse a file of too many lines.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class SdifCutShortTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
    }

    // Asks for exactly one message with this text, so a refusal that also raised another question
    // does not count.
    bool refusedAsImproper() const
    {
        return said.size() == 1 && said.front().text == QString::fromLatin1(sdifimportmsg::Improper);
    }
};

TEST_F(SdifCutShortTest, AFileWithoutItsEndRecordIsRefusedBeforeAnythingIsWritten)
{
    Swim jane{.finals = " 1:12.50", .finalHeatLane = " 1 4", .places = "  0  1"};
    Swim bea = jane;
    bea.name = "Bay, Bea";
    bea.finals = " 1:13.00";
    bea.finalHeatLane = " 1 5";
    bea.places = "  0  2";
    const QByteArray body = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team"), d0(jane), d0(bea),
                                       e0("A", " 19", " 2:20.00", " 2:10.00"), f0("Smith, Jane", "1")});
    const QByteArray whole = body + z0() + "\r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool refused;
    };
    // The second case ends 30 bytes after the start of Bea's name, in the middle of her D0. The
    // last two show that the end record needs neither further columns, a line end nor capitals,
    // while a lone Z is not enough.
    const Case cases[] = {
        {"the whole file", whole, false},
        {"cut inside a swimmer's record", whole.left(body.indexOf("Bay, Bea") + 30), true},
        {"cut after a relay leg", body, true},
        {"a last line Z", body + "Z\r\n", true},
        {"an end record of its code alone", body + "Z0", false},
        {"an end record in lower case", body + "z0\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"})
            db().execute(S("DELETE FROM %1").arg(QLatin1String(t)));
        QByteArray before = meetBytes();
        EXPECT_EQ(preview(c.bytes), !c.refused);
        EXPECT_EQ(refusedAsImproper(), c.refused);
        EXPECT_EQ(reports.isEmpty(), c.refused) << reports.join(QLatin1Char(' ')).toStdString();
        if (c.refused) {
            EXPECT_EQ(meetBytes(), before) << "the preview changed the meet file";
        }
        // Taken afresh, so the import is measured against the file as the preview left it, also
        // when the preview was accepted.
        before = meetBytes();

        EXPECT_EQ(import(c.bytes), !c.refused);
        EXPECT_EQ(refusedAsImproper(), c.refused);
        if (c.refused) {
            EXPECT_EQ(meetBytes(), before) << "the meet file changed";
            EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("0"));
            EXPECT_TRUE(totals.empty());
        } else {
            // 1:12.50 is stored as 72.50 seconds and 2:10.00 as 130.00. The relay has place 0
            // because e0 writes no place.
            EXPECT_EQ(one(S("SELECT group_concat(EVENT || ' ' || FINALTIME || ' ' || FINALPLACE, ', ') FROM "
                            "(SELECT * FROM entries ORDER BY EID)")),
                      S("1 72.50 1, 1 73.00 2, 19 130.00 0"));
            EXPECT_EQ(one(S("SELECT COUNT(*) FROM relaynames")), S("1"));
        }
    }
}

} // namespace
