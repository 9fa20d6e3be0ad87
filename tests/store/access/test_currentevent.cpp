/*
 * Checks how currentEventFromRow turns the stored texts of an event row into codes, lane counts
 * and flags. Tests start from row(), change the fields they care about and compare the result. The
 * pool's lane count, passed third, replaces lane texts that can't be used; the last argument
 * switches the separate-by code on.
 */
#include "qstringprint.h"
#include "store/currentevent.h"

#include <gtest/gtest.h>

namespace
{

// Fields not set here, such as COURSE, score and Separate, keep their defaults, and the tests rely
// on that. The blanks around FREESTYLE are there to be trimmed.
EventDataRow row(const char* desc, const char* lanes)
{
    EventDataRow r;
    r.DESC = QString::fromLatin1(desc);
    r.lanes = QString::fromLatin1(lanes);
    r.STROKENAME = QStringLiteral(" FREESTYLE ");
    r.EVENTDIST = 100;
    r.EVENTSEX = QStringLiteral("GIRLS");
    r.IR = QStringLiteral("I");
    r.Prelims = QStringLiteral("S-F");
    r.finals = QStringLiteral("F");
    return r;
}

TEST(CurrentEventFromRow, FormatCodesAndLaneCounts)
{
    // Formats 4, 5 and 6 read prelim lanes before the slash and final lanes after it: 6 with 10/8
    // gives 10 and 8. The others keep the pool's 8 for prelims and take the first number for the
    // final, so 3 with 10/4 gives 10. Numbers out of range fall back to 8: 13 and 0 are refused,
    // 12 is taken. The lower limit differs by round: 2 is refused for prelims, 1 is taken for
    // finals.
    struct Case {
        const char* desc;
        const char* lanes;
        qint16 prelim;
        qint16 final;
        bool prelimFinal;
    };
    // Lane count of the pool: 8.
    const Case cases[] = {
        {"1", "6", 8, 6, false},   {"1", "8/6", 8, 8, false},   {"1", "", 8, 8, false},
        {"2", "7", 8, 7, false},   {"3", "10/4", 8, 10, false}, {"7", "8/6", 8, 8, false},
        {"4", "8/6", 8, 6, true},  {"5", "8/6", 8, 6, true},    {"6", "10/8", 10, 8, true},
        {"5", "2/6", 8, 6, true},  {"5", "13/6", 8, 6, true},   {"5", "8/15", 8, 8, true},
        {"5", "8", 8, 8, true},    {"6", "", 8, 8, true},       {"", "6", 8, 6, false},
        {"X", "9/5", 8, 9, false}, {"1", "0", 8, 8, false},     {"2", "13", 8, 8, false},
        {"5", "2/15", 8, 8, true}, {"5", "8/0", 8, 8, true},    {"1", "12", 8, 12, false},
        {"5", "8/1", 8, 1, true},
    };
    for (const Case& c : cases) {
        const CurrentEvent cur = currentEventFromRow(row(c.desc, c.lanes), QString(), 8, false);
        const QString where =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(c.desc), QString::fromLatin1(c.lanes));
        EXPECT_EQ(cur.CurPrelimLanes, c.prelim) << where.toStdString();
        EXPECT_EQ(cur.CurFinalLanes, c.final) << where.toStdString();
        EXPECT_EQ(isPrelimFinalFormat(cur.CurEventFormat), c.prelimFinal) << where.toStdString();
    }
    // An empty DESC becomes one blank, not an empty string.
    EXPECT_EQ(currentEventFromRow(row("", "6"), QString(), 8, false).CurEventFormat, QStringLiteral(" "));
    EXPECT_EQ(currentEventFromRow(row("5", "6"), QString(), 8, false).CurEventFormat, QStringLiteral("5"));
}

TEST(CurrentEventFromRow, TextsFlagsAndSequenceFormat)
{
    EventDataRow r = row("1", "6");
    CurrentEvent cur = currentEventFromRow(r, QStringLiteral("H"), 6, false);
    EXPECT_EQ(cur.CurStroke, QStringLiteral("FREESTYLE"));
    EXPECT_EQ(cur.CurEventTitle, QStringLiteral("100Y"));
    EXPECT_EQ(cur.CurDiving, 0);
    EXPECT_EQ(cur.CurEventSex, QStringLiteral("F"));
    EXPECT_EQ(cur.CurEventIR, QStringLiteral("I"));
    EXPECT_EQ(cur.CurPrelimLetter, QStringLiteral("S"));
    EXPECT_EQ(cur.CurFinalLetter, QStringLiteral("F"));
    // Flags are -1 for true and 0 for false; an unset score counts as scored.
    EXPECT_EQ(cur.CurScored, -1);
    EXPECT_EQ(cur.CurSequenceFormat, QStringLiteral("H"));
    EXPECT_EQ(cur.CurMultiAge, 0);
    EXPECT_EQ(cur.CurSeparateBy, 0);

    r.STROKENAME = QStringLiteral("1M diving");
    r.EVENTDIST = 1;
    r.COURSE = QStringLiteral("Y");
    r.EVENTSEX = QStringLiteral("GIRLS ");
    r.score = QStringLiteral("NO");
    r.SUB = QStringLiteral("A");
    r.multiage = QStringLiteral("YES");
    r.AlternatingEvents = QStringLiteral("2");
    cur = currentEventFromRow(r, QStringLiteral("p"), 6, false);
    EXPECT_EQ(cur.CurDiving, -1);
    // Diving gives M although COURSE is Y.
    EXPECT_EQ(cur.CurEventTitle, QStringLiteral("1M"));
    EXPECT_EQ(cur.CurEventSex, QStringLiteral("F"));
    EXPECT_EQ(cur.CurScored, 0);
    EXPECT_EQ(cur.CurMultiAge, -1);
    EXPECT_EQ(cur.CurAlternating, 2);
    EXPECT_EQ(cur.CurSequenceFormat, QString());

    struct SexCase {
        const char* stored;
        const char* code;
    };
    // Outer blanks are ignored but case counts, so Girls falls to X like mixed and empty texts.
    for (const SexCase c : {SexCase{"BOYS", "M"}, SexCase{" MENS", "M"}, SexCase{"WOMENS", "F"},
                            SexCase{"Girls", "X"}, SexCase{"MIXED", "X"}, SexCase{"", "X"}}) {
        r.EVENTSEX = QString::fromLatin1(c.stored);
        EXPECT_EQ(currentEventFromRow(r, QString(), 6, false).CurEventSex, QString::fromLatin1(c.code))
            << c.stored;
    }
    // Only capitals match: yes leaves the flag 0, and no below leaves the event scored.
    r.multiage = QStringLiteral("yes");
    EXPECT_EQ(currentEventFromRow(r, QString(), 6, false).CurMultiAge, 0);
    r.score = QStringLiteral("no");
    EXPECT_EQ(currentEventFromRow(r, QString(), 6, false).CurScored, -1);
    r.STROKENAME = QStringLiteral("FLY");
    // EVENTDIST is still 1 from the diving row, but now the M comes from the course.
    for (const char* course : {"S", "L"}) {
        r.COURSE = QString::fromLatin1(course);
        EXPECT_EQ(currentEventFromRow(r, QString(), 6, false).CurEventTitle, QStringLiteral("1M"));
    }
}

TEST(CurrentEventFromRow, SeparateByForMastersMeets)
{
    struct Case {
        const char* separate;
        qint16 by;
    };
    EventDataRow r = row("1", "6");
    // Age wins when both are named, so gender age gives 2; empty and unknown texts give 1.
    for (const Case c : {Case{"", 1}, Case{"BOTH", 1}, Case{"age group", 2}, Case{"GENDER", 3},
                         Case{"gender age", 2}, Case{"other", 1}}) {
        r.Separate = QString::fromLatin1(c.separate);
        EXPECT_EQ(currentEventFromRow(r, QString(), 6, true).CurSeparateBy, c.by) << c.separate;
        EXPECT_EQ(currentEventFromRow(r, QString(), 6, false).CurSeparateBy, 0) << c.separate;
    }
}

} // namespace
