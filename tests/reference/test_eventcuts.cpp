/*
 * Checks the functions that read the cut lists in cuts1: the text lines for an event or one sub
 * event, a single cut picked by list number, and the A or AB meet options packed into TYPE. The
 * fixture empties cuts1 first and each test then writes the rows it needs, with times as seconds
 * in text. GetCutType and GetABCutOptions also leave the options in meetState().CutType, which the
 * tests share with them. The test of GetCut1 is the exception and uses the cuts table.
 */
#include "platform/db/database.h"
#include "reference/eventcuts.h"
#include "store/meetstate.h"
#include "support/testmeet.h"

#include <gtest/gtest.h>

namespace
{
// SeedOrMeet is fixed to 'S', the value that comes back as the basis from GetNthCut and
// GetABCutOptions.
const char* const InsertCut =
    "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (?, ?, ?, ?, 'S', ?)";

class EventCutsTest : public MeetTest
{
protected:
    void SetUp() override
    {
        MeetTest::SetUp();
        db().execute(QStringLiteral("DELETE FROM cuts1"));
    }
    Database& db() { return *meetState().MeetDatabase; }
    void cut(int event, const QString& name, const QString& time, const QString& sub = QString(),
             const QString& type = QStringLiteral("1"))
    {
        db().execute(QString::fromLatin1(InsertCut), {event, time, type, name, sub});
    }
    // Event 5: JO 62.33, STATE 70.00; event 6: JO without a time, STATE 70.00.
    void smallMeet(const QString& type)
    {
        cut(5, "JO", "62.33", "", type);
        cut(5, "STATE", "70.00", "", type);
        cut(6, "JO", " ", "", type);
        cut(6, "STATE", "70.00", "", type);
    }
};

// The start values are ones the functions do not return, so a test can tell an output that was set
// from one that was left alone.
struct ABResult {
    qint16 aMeet = 9, abMeet = 9, flags[6] = {9, 9, 9, 9, 9, 9};
    QString aCut = QStringLiteral("a?"), bCut = QStringLiteral("b?"), basis = QStringLiteral("?");
    qint16 cutClass = 9;
};

// Mode 1 decodes the awards choice and mode 2 the scoring choice. Flags 0 to 2 belong to awards
// and 3 to 5 to scoring; at most one of them comes back as -1.
ABResult decode(qint16 event, qint16 mode)
{
    ABResult r;
    GetABCutOptions(r.aMeet, r.abMeet, r.flags[0], r.flags[1], r.flags[2], r.flags[3], r.flags[4], r.flags[5],
                    event, r.aCut, r.bCut, r.basis, r.cutClass, mode);
    return r;
}
} // namespace

// A line is the name padded or cut to ten characters, one character for the sub event, the time
// and a blank. AGE GROUP has no time at all and gets no line.
TEST_F(EventCutsTest, OneLinePerListWithItsSubEventsInNameOrder)
{
    cut(3, "STATE", "62.33");
    cut(3, "AGE GROUP", " ");
    cut(3, "CHAMPIONSHIPS", "31.2");
    cut(4, "ZONE", "40.00", "B");
    cut(4, "ZONE", "38.50", "A");
    cut(4, "ZONE2", "5.00");

    // The wrong count and the old texts show what the call resets: elements 1 to 5 are rewritten
    // or emptied, element 6 is left alone. Element 0 is not used for a line.
    qint16 count = -1;
    QVector<QString> texts(8, QStringLiteral("old"));
    GetEventCuts(count, texts, 3);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(texts[1], QStringLiteral("CHAMPIONSH 31.20 "));
    EXPECT_EQ(texts[2], QStringLiteral("STATE      1:02.33 "));
    EXPECT_EQ(texts.mid(3, 3), QVector<QString>(3));
    EXPECT_EQ(texts[6], QStringLiteral("old"));

    GetEventCuts(count, texts, 4);
    EXPECT_EQ(count, 2);
    // Sub A comes before B although B was stored first, and both share the line of their list.
    EXPECT_EQ(texts[1], QStringLiteral("ZONE      A38.50 B40.00 "));
    // Under 10 seconds a swimming time shows nothing.
    EXPECT_EQ(texts[2], QStringLiteral("ZONE2       "));
    EXPECT_TRUE(texts[3].isEmpty());

    // An empty vector is grown to six elements even when the event has no lists.
    QVector<QString> none;
    GetEventCuts(count, none, 9);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(none.size(), 6);
}

TEST_F(EventCutsTest, DisplayEntriesOfTheEventAndOfOneSubEvent)
{
    cut(2, "STATE", "31.2");
    cut(7, "JO", "65.10", "B");
    cut(7, "JO", "62.33", "A");
    cut(7, "STATE", "60.00", "B");
    cut(7, "SECTIONALS", "58.5", "B");
    cut(7, "SECTIONALS", " ", "A");

    qint16 count = 0;
    QVector<QString> texts;
    GetEventCuts(count, texts, 2);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(texts[1], QStringLiteral("STATE      31.20 "));

    GetEventCuts(count, texts, 7);
    ASSERT_EQ(count, 3);
    // The two sub events of JO stand on one line: 62.33 seconds is 1:02.33 and 65.10 is 1:05.10.
    EXPECT_EQ(texts[1], QStringLiteral("JO        A1:02.33 B1:05.10 "));

    // One sub event: one entry per list, fastest first; a blank sub takes the whole event.
    GetSubCuts(count, texts, 7, QStringLiteral("B"));
    ASSERT_EQ(count, 3);
    EXPECT_EQ(texts.mid(1, 3), (QVector<QString>{QStringLiteral("SECTIONALSB58.50 "),
                                                  QStringLiteral("STATE     B1:00.00 "),
                                                  QStringLiteral("JO        B1:05.10 ")}));
    // Five rows exist for event 7, but SECTIONALS has no time for sub A, which leaves four entries
    // from 58.50 up to 65.10.
    GetSubCuts(count, texts, 7, QStringLiteral(" "));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(texts[1], QStringLiteral("SECTIONALSB58.50 "));
    EXPECT_EQ(texts[4], QStringLiteral("JO        B1:05.10 "));
}

// Both names print as ABCDEFGHIJ but remain two lists. The shorter one sorts first, so the line
// with sub A leads.
TEST_F(EventCutsTest, ListNamesLongerThanTenAreCut)
{
    cut(2, "ABCDEFGHIJK", "31.2");
    cut(2, "ABCDEFGHIJ", "40.00", "A");
    qint16 count = 0;
    QVector<QString> texts;
    GetEventCuts(count, texts, 2);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(texts[1], QStringLiteral("ABCDEFGHIJA40.00 "));
    EXPECT_EQ(texts[2], QStringLiteral("ABCDEFGHIJ 31.20 "));
}

// Seven lists exceed the usual five lines, so the vector has to grow to eight elements, with
// element 0 unused.
TEST_F(EventCutsTest, AnEventWithManyListsGetsEveryLine)
{
    for (int i = 1; i <= 7; ++i)
        cut(3, QStringLiteral("L%1").arg(i), QStringLiteral("%1.00").arg(30 + i));
    qint16 count = 0;
    QVector<QString> texts;
    GetEventCuts(count, texts, 3);
    ASSERT_EQ(count, 7);
    ASSERT_GE(texts.size(), 8);
    EXPECT_EQ(texts[7], QStringLiteral("L7         37.00 "));
}

// CutType is five characters wide. An event without rows gives five blanks, while a row with a
// null, empty or blank type counts as "1".
TEST_F(EventCutsTest, CutTypeFromTheFirstRow)
{
    struct Case {
        QVariant type;
        bool rows;
        const char* expected;
    };
    const Case cases[] = {
        {QVariant(), false, "     "},
        {QVariant(), true, "1    "},
        {QStringLiteral(""), true, "1    "},
        {QStringLiteral("   "), true, "1    "},
        {QStringLiteral("2"), true, "2    "},
        {QStringLiteral("31273"), true, "31273"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        if (c.rows) {
            db().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name) VALUES (4, '30', ?, 'JO')"),
                         {c.type});
            // A later event's different options do not count.
            db().execute(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name) VALUES (9, '30', '3', 'JO')"));
        }
        // A value no case expects, so the call must have replaced it.
        meetState().CutType = QStringLiteral("x");
        GetCutType();
        EXPECT_EQ(meetState().CutType, QString::fromLatin1(c.expected));
    }
}

TEST_F(EventCutsTest, NthCutOfTheEvent)
{
    smallMeet(QStringLiteral("21 31"));
    struct Case {
        qint16 event, n;
        const char* text;
        const char* basis;
    };
    // List 0 gives one blank and a list without a row gives two, both with the basis untouched.
    // Event 6 has a JO row without a time: the text is two blanks, yet the basis is set.
    const Case cases[] = {
        {5, 0, " ", "?"}, {5, 1, "62.33", "S"}, {5, 2, "70.00", "S"}, {5, 3, "  ", "?"},
        {6, 1, "  ", "S"}, {9, 1, "  ", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("event %1 list %2").arg(c.event).arg(c.n).toStdString());
        QString text = QStringLiteral("old");
        QString basis = QStringLiteral("?");
        GetNthCut(c.event, c.n, text, basis);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(basis, QString::fromLatin1(c.basis));
    }
}

TEST_F(EventCutsTest, NthCutNamesTheListNotTheRowOfAnEventWithSubEvents)
{
    // Event 8 has sub events A and B in lists JO and STATE; STATE has no row for sub A.
    cut(8, "JO", "62.33", "A");
    cut(8, "JO", "65.10", "B");
    cut(8, "STATE", "70.00", "B");
    cut(9, "AAA", "50.00");
    // Blank names are no list, and a name in other letters is the same list.
    cut(9, " ", "40.00");
    cut(10, "", "40.00");
    cut(10, "jo", "61.00");
    QString text;
    QString basis;
    // Lists are numbered by name over the whole meet: AAA is 1, JO 2, STATE 3, though AAA belongs
    // to event 9. JO has two rows for event 8, and sub A's 62.33 is the one returned.
    GetNthCut(8, 2, text, basis);
    EXPECT_EQ(text, QStringLiteral("62.33"));
    GetNthCut(8, 3, text, basis);
    EXPECT_EQ(text, QStringLiteral("70.00"));
    // List 1 (AAA) has no row for event 8.
    GetNthCut(8, 1, text, basis);
    EXPECT_EQ(text, QStringLiteral("  "));
}

TEST_F(EventCutsTest, AMeetOptionsPerEventAndMode)
{
    // The five characters are meet type, A list, B list, awards choice and scoring choice. "21 31"
    // is an A meet with list 1 (JO) as A cut, no B list, awards choice 3 and scoring choice 1.
    smallMeet(QStringLiteral("21 31"));
    const ABResult scoring = decode(5, 2);
    EXPECT_EQ(scoring.aMeet, -1);
    EXPECT_EQ(scoring.abMeet, 0);
    EXPECT_EQ(scoring.flags[3], -1);
    EXPECT_EQ(scoring.cutClass, 1);
    EXPECT_EQ(scoring.aCut, QStringLiteral("62.33"));
    EXPECT_EQ(scoring.basis, QStringLiteral("S"));
    EXPECT_EQ(meetState().CutType, QStringLiteral("21 31"));

    const ABResult awards = decode(5, 1);
    EXPECT_EQ(awards.aMeet, -1);
    // Awards choice 3 sets no flag, but the A cut is still in force and the class is 1.
    for (qint16 f : awards.flags)
        EXPECT_EQ(f, 0);
    EXPECT_EQ(awards.cutClass, 1);

    // JO has no time for event 6, so the A cut does not apply there in either mode.
    for (qint16 mode : {1, 2}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(decode(6, mode).aMeet, 0);
    }
}

TEST_F(EventCutsTest, ABMeetOptionsWithACutMissing)
{
    // Meet type 3 is an AB meet: A is list 1 (JO), B is list 2 (STATE), awards choice 7, scoring
    // choice 3.
    smallMeet(QStringLiteral("31273"));
    const ABResult scoring = decode(6, 2);
    // For scoring a missing A cut switches the AB rule off, although the B cut of 70.00 is still
    // returned. For awards the rule stays on, without a flag.
    EXPECT_EQ(scoring.abMeet, 0);
    EXPECT_EQ(scoring.aCut, QStringLiteral("  "));
    EXPECT_EQ(scoring.bCut, QStringLiteral("70.00"));

    const ABResult awards = decode(6, 1);
    EXPECT_EQ(awards.abMeet, -1);
    EXPECT_EQ(awards.cutClass, 1);
    for (qint16 f : awards.flags)
        EXPECT_EQ(f, 0);

    // Both cuts present: scoring choice 3 scores only A.
    const ABResult both = decode(5, 2);
    EXPECT_EQ(both.abMeet, -1);
    EXPECT_EQ(both.flags[3], -1);
    EXPECT_EQ(both.bCut, QStringLiteral("70.00"));
}

TEST_F(EventCutsTest, ClassesChosenByTheOptions)
{
    struct Case {
        const char* type;
        qint16 mode;
        int flag; // index of the flag set, -1 none
        qint16 cutClass;
    };
    // The fourth character counts in mode 1 and the fifth in mode 2. In "31263" awards choice 6
    // sets flag 2 and class 3; in "31244" scoring choice 4 sets flag 4 and class 2.
    const Case cases[] = {
        {"21 11", 1, 0, 1}, {"21 21", 1, 1, 2}, {"21 12", 2, 4, 2},
        {"31241", 1, 0, 1}, {"31253", 1, 1, 2}, {"31263", 1, 2, 3},
        {"31244", 2, 4, 2}, {"31245", 2, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " mode " + std::to_string(c.mode));
        db().execute(QStringLiteral("DELETE FROM cuts1"));
        smallMeet(QString::fromLatin1(c.type));
        const ABResult r = decode(5, c.mode);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(r.flags[i], i == c.flag ? -1 : 0) << i;
        EXPECT_EQ(r.cutClass, c.cutClass);
    }
}

// With meet type 1 the two meet switches are set to 0 and nothing else is written, so the start
// values of ABResult survive.
TEST_F(EventCutsTest, NoActionMeetKeepsTheCallersValues)
{
    smallMeet(QStringLiteral("1    "));
    const ABResult r = decode(5, 2);
    EXPECT_EQ(r.aMeet, 0);
    EXPECT_EQ(r.abMeet, 0);
    EXPECT_EQ(r.aCut, QStringLiteral("a?"));
    EXPECT_EQ(r.cutClass, 9);
}

TEST_F(EventCutsTest, FirstEntryStandardOfTheEvent)
{
    db().execute(QStringLiteral("DELETE FROM cuts"));
    db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (3, '62.3', 'A', 'JO')"));
    db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (4, ' ', 'A', 'JO')"));
    // The time is brought to two decimals. A blank time and a missing row both give 9999.99, a
    // time any swimmer beats.
    EXPECT_EQ(GetCut1(3), QStringLiteral("62.30"));
    EXPECT_EQ(GetCut1(4), QStringLiteral("9999.99"));
    EXPECT_EQ(GetCut1(5), QStringLiteral("9999.99"));
}

// A diving event's cut is a score and is written as one, in the event's line and in each sub event's;
// the hardest (highest) first. A swimming event's 200.00 stays a time.
TEST_F(EventCutsTest, ADivingCutIsWrittenAsAScore)
{
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, STROKENAME) VALUES (8, '1 METER DIVING'), "
                                "(9, 'FREESTYLE')"));
    cut(8, "JO", "200.00");
    // The same 200.00 as for event 8: as a time it is 3 minutes and 20 seconds, as a score it
    // stays 200.00.
    cut(9, "JO", "200.00");
    cut(10, "JO", "180.00", "B");
    cut(10, "JO", "200.00", "A");
    cut(10, "STATE", "250.5", "A");
    db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, STROKENAME, SUB) VALUES (10, 'DIVING', 'A'), "
                                "(10, 'DIVING', 'B')"));
    qint16 count = 0;
    QVector<QString> texts;
    GetEventCuts(count, texts, 8);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(texts[1], QStringLiteral("JO         200.00 "));
    GetEventCuts(count, texts, 9);
    EXPECT_EQ(texts[1], QStringLiteral("JO         3:20.00 "));
    GetEventCuts(count, texts, 10);
    EXPECT_EQ(texts[1], QStringLiteral("JO        A200.00 B180.00 "));
    // For sub A the 250.50 of STATE comes before the 200.00 of JO, the reverse of the order used
    // for times.
    GetSubCuts(count, texts, 10, QStringLiteral("A"));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(texts.mid(1, 2),
              (QVector<QString>{QStringLiteral("STATE     A250.50 "), QStringLiteral("JO        A200.00 ")}));
}
