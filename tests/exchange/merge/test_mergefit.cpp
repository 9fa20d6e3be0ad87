#include "mergefixture.h"

#include "events/eventops.h"
#include "exchange/merge.h"
#include "exchange/mergefit.h"
#include "platform/db/database.h"
#include "store/meetstate.h"

#include "support/meetexchange.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QRegularExpression>

#include <ostream>

// A merge file names its events by number. Records that do not fit this meet's event of their
// number (a renumber on one computer, an event changed) are refused, listed among the failed entries
// and named in one box; records that fit merge as ever.

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

class MergeFitTest : public MergeTest
{
protected:
    void SetUp() override
    {
        MergeTest::SetUp();
        exec(S("DELETE FROM meet"));
        exec(S("INSERT INTO meet (NAMEE, ADDRESS, CITY, STATE, ZIP) VALUES ('Fit', '1 Pool Road', "
               "'Springfield', "
               "'OR', '97477')"));
        // Beside events 1-4: 5 boys 11-12 50 free, 6 girls 11-12 50 back.
        addEvent(5, S("BOYS"), 50, S("FREESTYLE"), S("I"));
        addEvent(6, S("GIRLS"), 50, S("BACKSTROKE"), S("I"));
    }

    // Each entry: "event last finaltime".
    QStringList entries()
    {
        return rows(
            S("SELECT e.EVENT, trim(a.LAST), trim(ifnull(e.FINALTIME, '')) FROM entries e JOIN athletes a "
              "ON a.ID = e.ATHLETEID ORDER BY e.EVENT, a.LAST"));
    }
    QStringList failedListed()
    {
        return rows(S("SELECT trim(NAMEE), EVNUM FROM hstable ORDER BY rowid"), {},
                    *meetState().ReportDatabase);
    }
    QStringList rows(const QString& sql, const QVariantList& params, Database& from)
    {
        QStringList out;
        Recordset rs = from.openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.field(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    using MergeTest::rows;
};

// The other computer's file of events 1-6; this computer then renumbers events 3-6 by +2 and merges
// it: the boys' 50 free swims do not become entries of the relay now numbered 5, the girls' 50 back
// swims none of the diving event now numbered 6; the meet's events 5-8 keep what they hold, the
// refused records are listed once each, and one box names the events. The file through the preview
// names the same events. Merged into the meet as it was, the same file changes nothing.
TEST_F(MergeFitTest, AFileWrittenBeforeARenumberLeavesTheEventsNowHoldingItsNumbersAlone)
{
    const Fields boy{{56, S("01022012")}, {66, S("M")}, {67, S("M")}, {68, S("  50")}};
    mergeQuietly(
        writeFile({c1(S("Marlins"), S("MAR")), d0(S("Lee, Ann"), S("   1")),
                   d0(S("Ray, Cal"), S("   5"), boy + Fields{{116, S("   28.10")}}),
                   d0(S("Orr, Dan"), S("   5"), boy + Fields{{12, S("Orr, Dan")}, {116, S("   29.30")}}),
                   d0(S("Lee, Ann"), S("   6"), {{68, S("  50")}, {72, S("2")}, {116, S("   36.40")}}),
                   e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1"))}));
    ASSERT_EQ(entries(), QStringList({S("1|Lee|30.10"), S("3|MARLINS|115.20"), S("5|Orr|29.30"),
                                      S("5|Ray|28.10"), S("6|Lee|36.40")}));
    const QString file = folder + S("/MERGEev1-6.CVF");
    exportForMerge(S("1"), S("6"), file);

    // The meet as merged, merged again: nothing refused, nothing changed.
    const QStringList asMerged = entries();
    QStringList said = mergeQuietly(file);
    EXPECT_FALSE(said.join(QLatin1Char('\n')).contains(S("are not this meet's events")))
        << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(entries(), asMerged);

    // Events 3-6 become 5-8; events 3 and 4 are new: a boys' 200 free relay and a girls' 100 back.
    ASSERT_EQ(renumberEvents(3, 6, 2, true).outcome, RenumberResult::Done);
    addEvent(3, S("BOYS"), 200, S("FREESTYLE RELAY"), S("R"));
    addEvent(4, S("GIRLS"), 100, S("BACKSTROKE"), S("I"));
    const QStringList renumbered = entries();
    ASSERT_EQ(renumbered, QStringList({S("1|Lee|30.10"), S("5|MARLINS|115.20"), S("7|Orr|29.30"),
                                       S("7|Ray|28.10"), S("8|Lee|36.40")}));
    const QString box = S("NOTE!: Events 3, 5, 6 of the file are not this meet's events of those numbers "
                          "(renumbered or changed?); their records were not imported.");

    said = mergeQuietly(file);
    EXPECT_EQ(said.filter(S("are not this meet's events")), QStringList({box}));
    // The box comes before the end message.
    EXPECT_LT(said.indexOf(box), said.indexOf(QRegularExpression(S("^Merge Complete: .*"))));
    EXPECT_EQ(entries(), renumbered) << "no swim in another event";
    EXPECT_EQ(failedListed(),
              QStringList({S("Lee Ann|6"), S("Orr Dan|5"), S("Ray Cal|5"), S("MARLINS A|3")}));
    EXPECT_EQ(printed, S("zarncomma.rpt"));

    // The listing names the same events and lists every record of the file.
    said.clear();
    {
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        script().reset();
        lenient.answerTitled(QString::fromLatin1(mergemsg::ImportTitle), vb::No);
        lenient.install();
        MERGE(file);
        lenient.uninstall();
        said = messagesShown(lenient);
    }
    EXPECT_EQ(said.filter(S("are not this meet's events")), QStringList({box}));
    EXPECT_EQ(printed, S("zarnsdif1.rpt"));
    QStringList listed =
        rows(S("SELECT NAMEE FROM hstable ORDER BY trim(NAMEE)"), {}, *meetState().ReportDatabase);
    for (QString& name : listed)
        name = name.simplified();
    EXPECT_EQ(listed,
              QStringList({S("Lee, Ann"), S("Lee, Ann"), S("MARLINS A"), S("Orr, Dan"), S("Ray, Cal")}));
}

// Records judged one by one (distance, stroke, kind, age code) and an event number's records by
// their sex codes together.
TEST_F(MergeFitTest, RecordsAreJudgedByTheirEventsColumnsAndEachEventNumberBySex)
{
    // 7 girls 9-10 100 free; 8 mixed 11-12 100 free; 9 girls 100 free in sub groups 9-10 (A) and
    // 11-12 (B).
    addEvent(7, S("GIRLS"), 100, S("FREESTYLE"), S("I"), S("9"), S("10"));
    addEvent(8, S("MIXED"), 100, S("FREESTYLE"), S("I"));
    exec(S(
        "INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, COURSE, IR, DESC, SX, LOW, "
        "HIGH, SUB, multiage, SubAgeGroup, Sublow, Subhigh) VALUES "
        "(9, 'GIRLS', '9-12', 100, 'FREESTYLE', 'Y', 'I', '1', 'G', '9', '12', '', 'YES', '', '', ''), "
        "(9, 'GIRLS', '9-12', 100, 'FREESTYLE', 'Y', 'I', '1', 'G', '9', '12', 'A', 'YES', '9-10', '9', "
        "'10'), "
        "(9, 'GIRLS', '9-12', 100, 'FREESTYLE', 'Y', 'I', '1', 'G', '9', '12', 'B', 'YES', '11-12', '11', "
        "'12')"));
    const Fields boy{{56, S("01022012")}, {66, S("M")}, {67, S("M")}};
    struct Case {
        const char* what;
        QStringList records;
        QStringList entries; // "event|last"
        const char* refused; // the events the box names, empty for none
    };
    const Case cases[] = {
        {"girls 11-12 into the girls' 9-10 event of the same stroke and distance",
         {d0(S("Lee, Ann"), S("   7"))},
         {},
         "7"},
        {"girls into the boys' event of the same age, stroke and distance",
         {d0(S("Lee, Ann"), S("   2")), d0(S("Kim, Bea"), S("   2"))},
         {},
         "2"},
        {"a 50 into the 100", {d0(S("Lee, Ann"), S("   1"), {{68, S("  50")}})}, {}, "1"},
        {"a backstroke into the freestyle", {d0(S("Lee, Ann"), S("   1"), {{72, S("2")}})}, {}, "1"},
        {"a swim into the relay", {d0(S("Lee, Ann"), S("   3"), {{68, S(" 200")}})}, {}, "3"},
        {"a relay into an individual event", {e0(S("A"), S("   1"), {{22, S(" 100")}})}, {}, "1"},
        {"a girl in the boys' event beside a boy",
         {d0(S("Lee, Ann"), S("   2")), d0(S("Ray, Cal"), S("   2"), boy)},
         {S("2|Lee"), S("2|Ray")},
         ""},
        {"a mixed event", {d0(S("Lee, Ann"), S("   8"), {{67, S("X")}})}, {S("8|Lee")}, ""},
        {"a multi-age event's records with the sub letter",
         {d0(S("Lee, Ann"), S("  9B")),
          d0(S("Kim, Bea"), S("  9A"), {{56, S("03152015")}, {64, S("09")}, {77, S("0910")}})},
         {S("9|Kim"), S("9|Lee")},
         ""},
        {"the diving event",
         {d0(S("Lee, Ann"), S("   4"), {{67, S("X")}, {68, S("   1")}, {72, S("H")}, {116, S("  210.50")}})},
         {S("4|Lee")},
         ""},
        {"the relay", {e0(S("A"), S("   3")), f0(S("Lee, Ann"), S("1"))}, {S("3|MARLINS")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"athletes", "entries", "relaynames", "splits"})
            exec(S("DELETE FROM %1").arg(S(t)));
        QStringList records{c1(S("Marlins"), S("MAR"))};
        records << c.records;
        const QStringList said = mergeQuietly(writeFile(records));
        EXPECT_EQ(rows(S("SELECT e.EVENT || '|' || trim(a.LAST) FROM entries e JOIN athletes a ON a.ID = "
                         "e.ATHLETEID ORDER BY e.EVENT, a.LAST")),
                  c.entries);
        const QStringList box = said.filter(S("are not this meet's events"));
        if (*c.refused) {
            EXPECT_EQ(box, QStringList({S("NOTE!: ") + notThisMeetsEventsText({S(c.refused).toInt()})}));
        } else {
            EXPECT_EQ(box, QStringList());
        }
    }
}

} // namespace
