/*
 * Checks how report rows are filled from entries: place, time, marks, headings, points, splits and
 * record lines. Most tests set up a context, a pass and a listing state, send entries through
 * walk() and compare columns of the finished rows; the rest call the text helpers directly. The
 * pass and the listing state carry over from row to row, so places, ties, headings and section
 * numbers depend on the order of the entries. A test that needs an unconnected listing takes a new
 * ListingState, while one that checks continuation reuses the old one.
 */
#include "reference/eventcuts.h"
#include "results/eventresultrows.h"

#include <gtest/gtest.h>

#include <QStringList>

// The rows of the event results report, rule by rule, on plain entries.

namespace
{
// Heat and lane default to 1, so the swims of a test fall into one heat unless it says otherwise.
// The prelims fields stay unset.
ResultEntry finalSwim(const QVariant& time, int place, int heat = 1, int lane = 1)
{
    ResultEntry e;
    e.finalTime = time;
    e.finalPlace = place;
    e.finalHeat = heat;
    e.finalLane = lane;
    e.sex = QStringLiteral("F");
    return e;
}

// The lane equals the place, which keeps the swims of a list in different lanes; a swim without a
// place gets lane 0.
ResultEntry prelimSwim(const QVariant& time, int place)
{
    ResultEntry e;
    e.prelimTime = time;
    e.prelimPlace = place;
    e.prelimHeat = 1;
    e.prelimLane = place;
    e.sex = QStringLiteral("F");
    return e;
}

// The common starting point, a girls' individual event of format "1" in a pool of eight lanes.
// Tests change just the members their rule depends on.
ResultRowContext timedFinal()
{
    ResultRowContext c;
    c.format = QStringLiteral("1");
    c.eventSex = QStringLiteral("F");
    c.ir = QStringLiteral("I");
    c.eventTitle = QStringLiteral("GIRLS 9-10 50 FREE");
    c.eventNumber = QStringLiteral("7");
    c.laneCount = 8;
    return c;
}

// The format is the sole difference from timedFinal(); with "4" or "5" and the round option left
// alone, the rows take their values from the prelims fields.
ResultRowContext prelims(const QString& format)
{
    ResultRowContext c = timedFinal();
    c.format = format;
    return c;
}

// Every entry through FillResultRow in order, as the walk adds them.
QVector<ReportRow> walk(const QVector<ResultEntry>& entries, const ResultRowContext& c, PassState& pass,
                        ListingState& ls)
{
    QVector<ReportRow> rows;
    for (const ResultEntry& e : entries) {
        ReportRow row;
        // Raised before the row is filled, so the first entry is row 1.
        ++ls.rowNumber;
        const QString time = FillResultRow(e, row, c, pass, ls);
        // Handed on so that the next call can see the time of the row before it.
        ls.previousTimeText = time;
        // Read after the fill, because FillResultRow may open a new section for this very row;
        // read earlier, the first row of a section would carry the old number.
        row.ORDER = pass.SectionNumber;
        rows.append(row);
    }
    return rows;
}

// The field is passed as a pointer to member, so one helper serves all text columns.
QStringList column(const QVector<ReportRow>& rows, QString ReportRow::*field)
{
    QStringList out;
    for (const ReportRow& r : rows)
        out << r.*field;
    return out;
}

// ORDER is a number and can't go through column(), which takes text members.
QList<qint64> orders(const QVector<ReportRow>& rows)
{
    QList<qint64> out;
    for (const ReportRow& r : rows)
        out << r.ORDER;
    return out;
}
} // namespace

// Stored values from 9999.55 up to 9999.88 stand for result codes and not for times. In diving a
// code is a fraction such as ".96", and a score is shown as stored. Swims under a minute have one
// leading blank, and a missing value gives two blanks.
TEST(EventResultRows, TimeTextShowsTimesCodesScoresAndFastSwims)
{
    struct Case {
        QVariant stored;
        bool diving;
        const char* text;
    } cases[] = {
        {QStringLiteral("62.34"), false, "1:02.34"},
        {QStringLiteral("32.45"), false, " 32.45"},
        {QStringLiteral("9.87"), false, " 9.87"}, // a 25-yard swim under 10 seconds is a result too
        {QStringLiteral("9999.55"), false, "NT"},
        {QStringLiteral("9999.66"), false, "DQ"},
        {QStringLiteral("9999.77"), false, "SCR"},
        {QStringLiteral("9999.88"), false, "NS"},
        {QStringLiteral("245.50"), true, "245.50"},
        {QStringLiteral(".96"), true, "DQ"},
        {QVariant(), false, "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultTimeText(c.stored, c.diving), QString::fromLatin1(c.text)) << c.stored.toString().toStdString();
}

// After the "J" the time fills eight places: "1:02.34" has seven characters and gets one blank,
// "32.45" has five and gets three.
TEST(EventResultRows, JudgesDecisionMarksTheTimeRightAlignedInEight)
{
    ResultRowContext c = timedFinal();
    PassState pass;
    ListingState ls;
    ResultEntry a = finalSwim(QStringLiteral("62.34"), 1);
    // The judges' place replaces the saved place: a was placed 1 and b 2, but the rows show 2 and
    // 1.
    a.finalJdPlace = 2;
    ResultEntry b = finalSwim(QStringLiteral("32.45"), 2);
    b.finalJdPlace = 1;
    const QVector<ReportRow> rows = walk({a, b}, c, pass, ls);
    EXPECT_EQ(rows[0].TIME, QStringLiteral("J 1:02.34"));
    EXPECT_EQ(rows[1].TIME, QStringLiteral("J   32.45"));
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"2", "1"}));
}

TEST(EventResultRows, InfractionOfTheFinalsNeedsAUsaCodeThePrelimsTakeAnyRow)
{
    // Each row holds the meet's code, the USA code and the text. Code 7 has no USA code, and the
    // text of code 8 is longer than the report shows.
    const QVector<DqInfraction> dq = {
        {QStringLiteral("7"), QString(), QStringLiteral("Meet's own: false start")},
        {QStringLiteral("8"), QStringLiteral("8"), QString(50, QLatin1Char('x'))},
    };
    // The last argument is true for the finals. Code 7 then gives nothing, and with false it gives
    // its text.
    EXPECT_EQ(infractionText(QStringLiteral("7"), dq, 1, true), QString());
    EXPECT_EQ(infractionText(QStringLiteral("7"), dq, 1, false), QStringLiteral("Meet's own: false start"));
    // The code is matched without its blanks, and the 50 characters of text are cut to 40.
    EXPECT_EQ(infractionText(QStringLiteral(" 8 "), dq, 0, true), QString(40, QLatin1Char('x')));
    EXPECT_EQ(infractionText(QStringLiteral("9"), dq, 0, false), QString());

    // Through the rows: "DQ Infractions" checked, the finals' code without a USA code stays empty.
    ResultRowContext c = timedFinal();
    c.dqCodeSet = 1;
    c.dqRows = dq;
    // Index 9 is the "DQ Infractions" choice; it is switched on in both contexts, so the empty
    // text of the finals comes from the missing USA code and not from the option.
    c.options.chkinclude[9] = true;
    PassState pass;
    ListingState ls;
    ResultEntry e = finalSwim(QStringLiteral("9999.66"), 0);
    e.dq = QStringLiteral("7");
    EXPECT_EQ(walk({e}, c, pass, ls)[0].text3, QString());
    ResultRowContext p = prelims(QStringLiteral("5"));
    p.dqCodeSet = 1;
    p.dqRows = dq;
    p.options.chkinclude[9] = true;
    ResultEntry q = prelimSwim(QStringLiteral("9999.66"), 0);
    q.dqPrelims = QStringLiteral("7");
    // The prelims are a listing of their own, so they start with a new state.
    ListingState ls2;
    EXPECT_EQ(walk({q}, p, pass, ls2)[0].text3, QStringLiteral("Meet's own: false start"));
}

// REC holds "*" for a record followed by the letter of the first cut met. With cuts of 29.00,
// 31.00 and 33.00, a 30.50 misses the first and meets the second, giving "b"; the third isn't
// marked as well. In diving the comparison turns round, the higher score being the better one.
TEST(EventResultRows, RecordAndCutMarks)
{
    struct Case {
        const char* name;
        bool diving;
        QStringList records;
        QStringList cuts; // list texts: name 10, sub 1, time
        const char* result;
        // -1 marks an exhibition swim, which gets no "*" even when it beats the record, as 29.00
        // does against 30.12.
        int exhibition;
        const char* rec;
    } cases[] = {
        {"record equalled", false, {"30.12"}, {}, "30.12", 0, "*"},
        {"record missed", false, {"30.12"}, {}, "30.13", 0, ""},
        {"exhibition unmarked", false, {"30.12"}, {}, "29.00", -1, ""},
        {"under ten seconds is not compared", false, {"9.50"}, {}, "9.40", 0, ""},
        {"first cut met",
         false,
         {},
         {"SECTIONALS 29.00 ", "STATES     31.00 ", "LOCAL      33.00 "},
         "30.50",
         0,
         "b"},
        {"record and cut", false, {"30.60"}, {"STATES     31.00 "}, "30.50", 0, "*a"},
        {"diving at the record", true, {"250.00"}, {}, "250.00", 0, "*"},
        {"diving above the record", true, {"250.00"}, {}, "260.00", 0, "*"},
        {"diving below the record", true, {"250.00"}, {}, "240.00", 0, ""},
        // The cut line as the cut readers write a diving event's 200.00.
        {"diving reaches a cut",
         true,
         {},
         {cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("200.00"), true)},
         "210.00",
         0,
         "a"},
        {"diving at the cut",
         true,
         {},
         {cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("200.00"), true)},
         "200.00",
         0,
         "a"},
        {"diving below the cut",
         true,
         {},
         {cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("200.00"), true)},
         "150.00",
         0,
         ""},
        {"a diving code never reaches a cut",
         true,
         {},
         {cutEntry(QStringLiteral("JO"), QStringLiteral(" "), QStringLiteral("0.50"), true)},
         ".96",
         0,
         ""},
    };
    for (const Case& k : cases) {
        ResultRowContext c = timedFinal();
        c.diving = k.diving;
        // Record slots count from 1, hence i + 1; the slots not filled stay empty.
        for (int i = 0; i < k.records.size(); ++i)
            c.recordTimes[i + 1] = k.records.at(i);
        for (int i = 0; i < k.cuts.size(); ++i)
            c.cutLists[i + 1] = k.cuts.at(i);
        // The count must go with the lists, which also start at slot 1.
        c.cutListCount = int(k.cuts.size());
        PassState pass;
        ListingState ls;
        ResultEntry e = finalSwim(QString::fromLatin1(k.result), 1);
        e.exhibition = k.exhibition;
        const ReportRow row = walk({e}, c, pass, ls).first();
        EXPECT_EQ(row.REC, QString::fromLatin1(k.rec)) << k.name;
        // An exhibition swim shows "EXH" in place of its saved place 1.
        if (k.exhibition == -1) {
            EXPECT_EQ(row.PLACE, QStringLiteral("EXH")) << k.name;
        }
    }
}

TEST(EventResultRows, OnlyTheCurrentRecordSlotsAreCompared)
{
    // An event of four records, then one of two: the context of the second holds two slots only.
    ResultRowContext c = timedFinal();
    // Two slots are filled and the rest stay empty. A 40.00 is slower than both, and an empty slot
    // must not count as a record beaten.
    c.recordTimes[1] = QStringLiteral("30.00");
    c.recordTimes[2] = QStringLiteral("31.00");
    PassState pass;
    ListingState ls;
    EXPECT_EQ(walk({finalSwim(QStringLiteral("40.00"), 1)}, c, pass, ls)[0].REC, QString());
}

// Places are counted anew within each heat, ignoring the saved places 1 to 6. A tie shares its
// place and the count goes on behind it, so heat 1 gives 1, 2, 2, 4 and heat 2 starts again with
// 1, 1.
TEST(EventResultRows, HeatGroups)
{
    // By Heat/Place: one heat of 30.10, 30.50, 30.50, 31.00; the next heat restarts and starts a group.
    ResultRowContext c = timedFinal();
    c.options.ChkHeatPlace = true;
    PassState pass;
    ListingState ls;
    ls.startPass();
    const QVector<ResultEntry> heatPlace = {
        finalSwim(QStringLiteral("30.10"), 1, 1, 4), finalSwim(QStringLiteral("30.50"), 2, 1, 5),
        finalSwim(QStringLiteral("30.50"), 3, 1, 3), finalSwim(QStringLiteral("31.00"), 4, 1, 6),
        finalSwim(QStringLiteral("62.34"), 5, 2, 4), finalSwim(QStringLiteral("62.34"), 6, 2, 5)};
    QVector<ReportRow> rows = walk(heatPlace, c, pass, ls);
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"1", "2", "2", "4", "1", "1"}));
    EXPECT_EQ(column(rows, &ReportRow::GROUP),
              (QStringList{"HEAT 1", "HEAT 1", "HEAT 1", "HEAT 1", "HEAT 2", "HEAT 2"}));
    // The first heat is section 1, not 0, and each change of heat adds one.
    EXPECT_EQ(orders(rows), (QList<qint64>{1, 1, 1, 1, 2, 2}));

    // By Heat/Lane: the place is the lane, a disqualified swim placed too.
    ResultRowContext l = timedFinal();
    l.options.ChkByHeat = true;
    PassState pass2;
    ListingState ls2;
    // The disqualified swim has place 0 but shows its lane, 6, since this listing doesn't rank.
    rows = walk({finalSwim(QStringLiteral("30.10"), 1, 1, 4), finalSwim(QStringLiteral("9999.66"), 0, 1, 6),
                 finalSwim(QStringLiteral("31.10"), 2, 2, 3)},
                l, pass2, ls2);
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"4", "6", "3"}));
    EXPECT_EQ(orders(rows), (QList<qint64>{1, 1, 2}));

    // A new pass starts a new group in the heat that ended the last one.
    ls.startPass();
    // The pass object is kept, so the section number goes on from 2 to 3 although the swim is
    // again in heat 2; the place restarts at 1.
    rows = walk({finalSwim(QStringLiteral("62.00"), 1, 2, 4)}, c, pass, ls);
    EXPECT_EQ(rows[0].ORDER, 3);
    EXPECT_EQ(rows[0].PLACE, QStringLiteral("1"));
}

// The saved places 3, 5, 6, 9 and 12 are those of the whole event; within the division they become
// 1, 2, 2, 4, 5.
TEST(EventResultRows, DivisionPlacesAndPoints)
{
    ResultRowContext c = timedFinal();
    c.options.ChkByDiv = true;
    // Index 0 is unused, so the place is the index: 1st earns 9, 2nd 7 and 3rd 6. The two tied for
    // 2nd each get the full 7, not a share of 7 and 6.
    c.divisionPoints = {0, 9, 7, 6};
    PassState pass;
    pass.DivisionNumber = 2;
    ListingState ls;
    const QVector<ReportRow> rows =
        walk({finalSwim(QStringLiteral("30.00"), 3), finalSwim(QStringLiteral("31.00"), 5),
              finalSwim(QStringLiteral("31.00"), 6), finalSwim(QStringLiteral("32.00"), 9),
              finalSwim(QStringLiteral("33.00"), 12)},
             c, pass, ls);
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"1", "2", "2", "4", "5"}));
    EXPECT_EQ(column(rows, &ReportRow::POINTS), (QStringList{"9", "7", "7", "0", "0"})) << "beyond the table: 0";
    EXPECT_EQ(rows[0].GROUP, QStringLiteral("DIVISION 2"));
}

// Class passes also rank anew, so the saved places 4, 5 and 6 become 1, 2, 2 with the equal times
// tied.
TEST(EventResultRows, ClassPassOfAnABMeet)
{
    ResultRowContext c = timedFinal();
    c.abMeet = true;
    // The three swims lie between the A cut of 50.00 and the B cut of 58.00, matching the second
    // pass, which is headed "B DIVISION".
    c.aCutTime = QStringLiteral("50.00");
    c.bCutTime = QStringLiteral("58.00");
    PassState pass;
    pass.FinalPass = 2;
    ListingState ls;
    ls.startPass();
    const QVector<ReportRow> rows = walk(
        {finalSwim(QStringLiteral("55.00"), 4), finalSwim(QStringLiteral("56.00"), 5), finalSwim(QStringLiteral("56.00"), 6)},
        c, pass, ls);
    EXPECT_EQ(column(rows, &ReportRow::GROUP), (QStringList{"B DIVISION", "B DIVISION", "B DIVISION"}));
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"1", "2", "2"}));
}

// With the split at place 5, the sixth finisher becomes 1 and the eleventh 11 - 5 = 6. The section
// number rises from 0 to 1 at the sixth row, which keeps the two runs of places apart.
TEST(EventResultRows, TwoSectionsRenumberTheSecond)
{
    ResultRowContext c = timedFinal();
    c.awardLabelChoice = QStringLiteral("5");
    c.sectionSplitPlace = 5; // 11 finishers, 3 places awarded
    PassState pass;
    ListingState ls;
    QVector<ResultEntry> entries;
    // The times run from 31.00 to 41.00 without a tie, so the renumbering is seen on its own.
    for (int place = 1; place <= 11; ++place)
        entries << finalSwim(QString::number(30 + place) + QStringLiteral(".00"), place);
    const QVector<ReportRow> rows = walk(entries, c, pass, ls);
    EXPECT_EQ(column(rows, &ReportRow::PLACE),
              (QStringList{"1", "2", "3", "4", "5", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(rows[4].ORDER, 0);
    EXPECT_EQ(rows[5].ORDER, 1);
}

TEST(EventResultRows, MastersAgeGroupLabels)
{
    ResultRowContext c = timedFinal();
    c.mastersMeet = true;
    // Index 0 is a placeholder in all four lists, and groups count from 1: an age of 27 falls in
    // slot 2, 25 to 29.
    c.indivAgeLow = {0, 18, 25, 30};
    c.indivAgeHigh = {0, 24, 29, 34};
    c.relayAgeLow = {0, 200, 280};
    c.relayAgeHigh = {0, 279, 999};
    PassState pass;
    ListingState ls;
    ResultEntry a = finalSwim(QStringLiteral("30.00"), 1);
    // The text is the sex, then the age and the place, each right-aligned in six characters. Sex
    // and age decide the label; the place doesn't, so b has the same key as a although its place
    // is 2.
    a.mastersPlace = QStringLiteral("F    27     1");
    ResultEntry b = a;
    b.mastersPlace = QStringLiteral("F    27     2");
    QVector<ReportRow> rows = walk({a, b}, c, pass, ls);
    EXPECT_EQ(rows[0].GROUP, QStringLiteral("Women 25-29"));
    EXPECT_EQ(rows[1].GROUP, QString()) << "the same key gets no label";
    EXPECT_EQ(rows[0].ORDER, rows[1].ORDER);

    // A relay is looked up in the relay groups by its total age: 285 lies in 280 to 999, and the
    // upper limit of 999 is written as "+". The sex reads "Female" here, not "Women".
    c.ir = QStringLiteral("R");
    ListingState ls2;
    ResultEntry relay = finalSwim(QStringLiteral("130.00"), 1);
    relay.mastersPlace = QStringLiteral("F   285     1");
    rows = walk({relay}, c, pass, ls2);
    EXPECT_EQ(rows[0].GROUP, QStringLiteral("Female 280+"));

    // No age groups of the event's kind: no label.
    c.relayAgeLow = {0};
    c.relayAgeHigh = {0};
    // A new state, so that the missing label is due to the empty groups and not to a key repeated
    // from the row before.
    ListingState ls3;
    EXPECT_EQ(walk({relay}, c, pass, ls3)[0].GROUP, QString());
}

// In a mixed event the heading follows the sex of the pass. The same entry, whose own sex is F, is
// headed "GIRLS" in the girls' pass and "BOYS" in the boys'.
TEST(EventResultRows, MixedEventLabelsAndPoints)
{
    ResultRowContext c = timedFinal();
    c.eventSex = QStringLiteral("X");
    PassState pass;
    pass.PassSex = QStringLiteral("F");
    ListingState ls;
    ResultEntry e = finalSwim(QStringLiteral("30.00"), 1);
    e.finalPoints = QStringLiteral("9");
    ReportRow row = walk({e}, c, pass, ls)[0];
    EXPECT_EQ(row.GROUP, QStringLiteral("GIRLS"));
    EXPECT_EQ(row.POINTS, QStringLiteral("9")) << "a mixed event shows points without \"Points Earned\"";
    pass.PassSex = QStringLiteral("M");
    EXPECT_EQ(walk({e}, c, pass, ls)[0].GROUP, QStringLiteral("BOYS"));
    // The same entry in a girls' event: without the option its 9 points stay hidden.
    ResultRowContext plain = timedFinal();
    EXPECT_EQ(walk({e}, plain, pass, ls)[0].POINTS, QString());
}

// A mixed relay's teams are of neither sex: no "GIRLS" heading, as on Meet Results' paper; a team of
// one sex in a mixed relay keeps its sex's heading.
TEST(EventResultRows, AMixedRelayTeamIsHeadedByNoSex)
{
    ResultRowContext c = timedFinal();
    c.eventSex = QStringLiteral("X");
    c.ir = QStringLiteral("R");
    PassState pass;
    pass.PassSex = QStringLiteral("F");
    ListingState ls;
    ResultEntry team = finalSwim(QStringLiteral("120.00"), 1);
    // The team's own sex overrules the pass here: although the pass is for girls, a team of sex X
    // gets no heading, while the F team after it does.
    team.sex = QStringLiteral("X");
    ResultEntry girls = finalSwim(QStringLiteral("121.00"), 2);
    const QVector<ReportRow> rows = walk({team, girls}, c, pass, ls);
    EXPECT_EQ(rows[0].GROUP, QString());
    EXPECT_EQ(rows[1].GROUP, QStringLiteral("GIRLS"));
}

// With eight lanes, format 5 gives rows 1 to 8 to the championship, 9 to 16 to the consolation and
// 17 to 18 to the alternates, and the line of "=" follows at row 19. Format 4 has one group of
// finalists. In diving the number of final divers takes the place of the lanes: 12 puts the line
// at row 13, and 0 leaves it out.
TEST(EventResultRows, PrelimsFinalistHeadings)
{
    struct Case {
        const char* name;
        const char* format;
        bool diving;
        int finalDivers;
        int rows;
        // Row numbers count from 1, so 0 means that no row is scratched or coded.
        int scratchedRow; // FINALSCR "Y"
        int codeRow;      // a result code
        QVector<QPair<int, const char*>> headings;
    } cases[] = {
        {"format 5, 8 lanes", "5", false, 0, 20, 0, 0,
         {{1, "CHAMPIONSHIP FINALISTS"}, {9, "CONSOLATION FINALISTS"}, {17, "ALTERNATES"}, {19, "========================"}}},
        {"format 4, scratched at row 3", "4", false, 0, 12, 3, 0,
         {{1, "FINALISTS"}, {3, "========================"}}},
        {"format 4, a code at row 5", "4", false, 0, 12, 0, 5,
         {{1, "FINALISTS"}, {5, "========================"}}},
        {"diving, 12 finalists", "5", true, 12, 15, 0, 0, {{1, "FINALISTS"}, {13, "========================"}}},
        {"diving, no number yet", "5", true, 0, 15, 0, 0, {{1, "FINALISTS"}}},
    };
    for (const Case& k : cases) {
        ResultRowContext c = prelims(QString::fromLatin1(k.format));
        c.diving = k.diving;
        c.finalDivers = k.finalDivers;
        QVector<ResultEntry> entries;
        // The times rise with the row, so there are no ties to disturb the places.
        for (int r = 1; r <= k.rows; ++r) {
            ResultEntry e = prelimSwim(QString::number(30 + r) + QStringLiteral(".00"), r);
            // A scratch or a code among the finalists ends the list early: the line comes at that
            // row, 3 or 5, although there are eight lanes.
            if (r == k.scratchedRow)
                e.finalScr = QStringLiteral("Y");
            if (r == k.codeRow)
                e.prelimTime = QStringLiteral("9999.88");
            entries << e;
        }
        PassState pass;
        ListingState ls;
        const QVector<ReportRow> rows = walk(entries, c, pass, ls);
        // All rows with a heading are gathered, so an extra heading fails the test as well as a
        // missing one.
        QVector<QPair<int, QString>> got;
        for (int r = 0; r < rows.size(); ++r)
            if (!rows[r].text2.isEmpty())
                got.append({r + 1, rows[r].text2});
        QVector<QPair<int, QString>> want;
        for (const auto& [row, text] : k.headings)
            want.append({row, QString::fromLatin1(text)});
        EXPECT_EQ(got, want) << k.name;
    }
}

// A swimmer scratched from the finals shows "SCF" in place of place 2 and loses the 17 points; an
// exhibition swim shows "EXH".
TEST(EventResultRows, PrelimsPlacesAndPoints)
{
    ResultRowContext c = prelims(QStringLiteral("5"));
    c.options.chkinclude[1] = true;
    PassState pass;
    ListingState ls;
    ResultEntry valid = prelimSwim(QStringLiteral("30.00"), 1);
    valid.prelimPoints = QStringLiteral("20");
    ResultEntry scf = prelimSwim(QStringLiteral("31.00"), 2);
    scf.finalScr = QStringLiteral("Y");
    scf.prelimPoints = QStringLiteral("17");
    ResultEntry exh = prelimSwim(QStringLiteral("31.50"), 3);
    exh.exhibition = -1;
    const QVector<ReportRow> rows = walk({valid, scf, exh}, c, pass, ls);
    EXPECT_EQ(column(rows, &ReportRow::PLACE), (QStringList{"1", "SCF", "EXH"}));
    EXPECT_EQ(column(rows, &ReportRow::POINTS), (QStringList{"20", "", ""}));
    // A listing by place shows heat and lane "0" whatever "Heats/Lanes" says.
    EXPECT_EQ(column(rows, &ReportRow::HEAT), (QStringList{"0", "0", "0"}));
}

TEST(EventResultRows, Annotations)
{
    ResultRowContext c = timedFinal();
    c.options.chkinclude[2] = true;
    c.message1 = QStringLiteral("Qualifier");
    PassState pass;
    ResultEntry e = finalSwim(QStringLiteral("30.00"), 1);
    e.seedTime = QStringLiteral("28.45");
    e.prelimTime = QStringLiteral("65.23");
    e.teamName = QStringLiteral("Dolphins");
    e.teamInitials = QStringLiteral("DOL");
    e.age = QStringLiteral(" 12 ");
    e.schoolYr = QStringLiteral("SR");
    // Too large for 32 bits, so the entry id must stay 64 bits wide all the way to the row.
    e.eid = 5000000000LL;
    ReportRow row;
    // Called without walk(), so the row number comes from the pass. This is call 1 and the finals
    // row below is call 2, both with the same pass.
    annotateRow(e, row, c, pass);
    EXPECT_EQ(row.SEED, QStringLiteral(" 28.45"));
    EXPECT_EQ(row.SEEDPREL, QStringLiteral("S"));
    EXPECT_EQ(row.TEAM, QStringLiteral("Dolphins"));
    EXPECT_EQ(row.AGE, QStringLiteral("12"));
    EXPECT_EQ(row.ID, 5000000000LL);
    EXPECT_EQ(row.EVNUM, QStringLiteral("7"));
    EXPECT_EQ(row.MESSAGE1, QStringLiteral("Qualifier"));
    EXPECT_EQ(row.SEQUENCE, 1);

    // Round option 2 takes the prelims time as the seed, so 65.23 appears as "1:05.23" with "P"
    // where the first round showed the entry's seed time with "S".
    c.roundOption = 2;
    c.meetType = 2;
    c.options.chkinclude[8] = true;
    // An unattached swimmer shows "UNAT" while include option 8 is on; with it off, the team name
    // stays behind "UN-".
    e.unat = true;
    ReportRow finals;
    annotateRow(e, finals, c, pass);
    EXPECT_EQ(finals.SEED, QStringLiteral("1:05.23"));
    EXPECT_EQ(finals.SEEDPREL, QStringLiteral("P"));
    EXPECT_EQ(finals.TEAM, QStringLiteral("UNAT"));
    EXPECT_EQ(finals.AGE, QStringLiteral("SR"));
    EXPECT_EQ(finals.SEQUENCE, 2) << "the row number runs across the report";

    c.options.chkinclude[8] = false;
    ReportRow unat;
    annotateRow(e, unat, c, pass);
    EXPECT_EQ(unat.TEAM, QStringLiteral("UN-Dolphins"));

    // The scoring note.
    struct Note {
        QString options;
        int roundOption;
        const char* format;
        const char* text1;
    } notes[] = {
        {QStringLiteral("     2  3  2  "), 1, "1", " 13 2 "},
        {QStringLiteral("     2  10   "), 1, "1", " 110  "},
        {QStringLiteral("                  1 "), 1, "1", " 2"},
        {QStringLiteral("                   1"), 1, "2", " 3"},
        {QStringLiteral("                  1 "), 1, "5", ""},
        {QStringLiteral("                  1 "), 2, "1", ""},
    };
    for (const Note& n : notes) {
        ResultRowContext k = timedFinal();
        k.scoringOptions = n.options;
        k.roundOption = n.roundOption;
        k.format = QString::fromLatin1(n.format);
        ReportRow r;
        annotateRow(e, r, k, pass);
        EXPECT_EQ(r.text1, QString::fromLatin1(n.text1)) << n.options.toStdString();
    }
}

// Names are capitalized after an apostrophe too: "o'brien" becomes "O'Brien".
TEST(EventResultRows, NamesOfSwimmersAndRelays)
{
    ResultRowContext c = timedFinal();
    ResultEntry e;
    e.first = QStringLiteral("jo");
    e.nickname = QStringLiteral("Al");
    e.last = QStringLiteral("o'brien");
    EXPECT_EQ(reportName(e, c, true), QStringLiteral("Jo O'Brien")) << "a preferred name of two letters is not used";
    c.options.ChkCapital = true;
    EXPECT_EQ(reportName(e, c, false), QStringLiteral("JO O'BRIEN"));
    c.ir = QStringLiteral("R");
    // The capitals option is off again, yet the relay is still written in capitals, as the team
    // name followed by the relay letter from the first name.
    c.options.ChkCapital = false;
    e.teamName = QStringLiteral("Dolphins");
    e.first = QStringLiteral("a");
    EXPECT_EQ(reportName(e, c, false), QStringLiteral("DOLPHINS A"));
}

// The number becomes the letter that REC uses, 1 to 6 giving a to f; 7 is out of range and gives
// an empty line. The eleventh character, the "A" after the name, isn't shown.
TEST(EventResultRows, CutLines)
{
    EXPECT_EQ(cutLine(QStringLiteral("SECTIONALSA1:05.23 "), 1), QStringLiteral("SECTIONALS    1:05.23 a"));
    EXPECT_EQ(cutLine(QStringLiteral("JO          28.45 "), 6), QStringLiteral("JO            28.45 f"));
    EXPECT_EQ(cutLine(QStringLiteral("JO          28.45 "), 7), QString());
}

// "Last,First" is padded or cut to 13 characters, followed by the sex and an age of at most four.
// "HIGGINBOTHAM," fills the 13 exactly, so nothing of "Ann" is left. The last argument asks for
// capitals.
TEST(EventResultRows, RelayLegTexts)
{
    EXPECT_EQ(relayLegText(QStringLiteral("john"), QStringLiteral("smith"), QStringLiteral("M"), QStringLiteral("14"), false),
              QStringLiteral("Smith,John    M 14"));
    EXPECT_EQ(relayLegText(QStringLiteral("Ann"), QStringLiteral("Higginbotham"), QStringLiteral("F"),
                           QStringLiteral("12345"), true),
              QStringLiteral("HIGGINBOTHAM, F 1234"));
}

TEST(EventResultRows, SplitTexts)
{
    // Field 0 isn't used; the texts start at 1.
    const auto texts = [](const QVector<QString>& fields, int upTo) {
        QStringList out;
        for (int n = 1; n <= upTo; ++n)
            out << fields.at(n);
        return out;
    };
    // Style 1 shows laps: 1:02.50 - 30.12 = 32.38 and 1:35.00 - 1:02.50 = 32.50. Style 2 shows the
    // running times, style 0 nothing.
    const QStringList three = {QStringLiteral("  :30.12"), QStringLiteral(" 1:02.50"), QStringLiteral(" 1:35.00")};
    EXPECT_EQ(texts(splitFieldTexts(1, three, QStringLiteral("I"), false), 3), (QStringList{"30.12", "32.38", "32.50"}));
    EXPECT_EQ(texts(splitFieldTexts(2, three, QStringLiteral("I"), false), 3), (QStringList{"30.12", "1:02.50", "1:35.00"}));
    EXPECT_EQ(texts(splitFieldTexts(0, three, QStringLiteral("I"), false), 3), (QStringList{"", "", ""}));
    // A fast lap keeps its seconds.
    EXPECT_EQ(texts(splitFieldTexts(1, {QStringLiteral("9.80"), QStringLiteral("19.67")}, QStringLiteral("I"), false), 2),
              (QStringList{"9.80", "9.87"}));

    // BOTH, an individual race with four splits: splits1..splits8.
    const QStringList four = {QStringLiteral("30.00"), QStringLiteral("1:02.00"), QStringLiteral("1:35.00"),
                              QStringLiteral("2:06.00")};
    // Style 3 starts with the label and the first lap in brackets; each further split adds its
    // running time and its lap, so four splits fill 2 + 3 * 2 = 8 fields.
    EXPECT_EQ(texts(splitFieldTexts(3, four, QStringLiteral("I"), false), 9),
              (QStringList{"Splits:", "[30.00]", "1:02.00", "[32.00]", "1:35.00", "[33.00]", "2:06.00", "[31.00]", ""}));

    // BOTH, a relay with eight splits: legs at fields 1, 9, 17 and 25.
    // Splits as recorded: time texts every 30 seconds.
    const auto clock = [](int seconds) {
        return seconds < 60 ? QString::number(seconds) + QStringLiteral(".00")
                            : QStringLiteral("%1:%2.00").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    };
    QStringList eight;
    for (int k = 1; k <= 8; ++k)
        eight << clock(30 * k);
    const QVector<QString> relay = splitFieldTexts(3, eight, QStringLiteral("R"), false);
    // Eight splits make two for each leg. Times count from the start of the leg: the second leg's
    // splits, 1:30.00 and 2:00.00, less the 1:00.00 at its start, give [30.00] and 1:00.00. Fields
    // left over before the next leg stay empty.
    EXPECT_EQ(texts(relay, 28),
              (QStringList{"Splits:", "[30.00]", "1:00.00", "[30.00]", "", "", "", "",
                           "Splits:", "[30.00]", "1:00.00", "[30.00]", "", "", "", "",
                           "Splits:", "[30.00]", "1:00.00", "[30.00]", "", "", "", "",
                           "Splits:", "[30.00]", "1:00.00", "[30.00]"}));

    // Twelve splits: no jumps, each leg starts with its label right after the last.
    QStringList twelve;
    for (int k = 1; k <= 12; ++k)
        twelve << clock(30 * k);
    // Three splits for each leg fill 2 + 2 * 2 = 6 fields, so the second label stands at field 7
    // and not at 9.
    const QVector<QString> r12 = splitFieldTexts(3, twelve, QStringLiteral("R"), false);
    EXPECT_EQ(r12.at(7), QStringLiteral("Splits:"));
    EXPECT_EQ(r12.at(8), QStringLiteral("[30.00]"));

    // Texts past field 66 are dropped.
    QStringList many;
    // Forty splits would need 2 + 39 * 2 = 80 fields. The list ends at field 66, its size being 67
    // because of the unused field 0.
    for (int k = 1; k <= 40; ++k)
        many << clock(30 * k);
    const QVector<QString> all = splitFieldTexts(3, many, QStringLiteral("I"), false);
    EXPECT_EQ(all.size(), 67);
    EXPECT_FALSE(all.at(66).isEmpty());
}

// A missed lap leaves its split blank: the next lap is taken against the last split that is not blank,
// in every split style (a relay's leg too).
TEST(EventResultRows, TheLapAfterABlankSplitIsTakenAgainstTheLastTime)
{
    const auto texts = [](const QVector<QString>& fields, int upTo) {
        QStringList out;
        for (int n = 1; n <= upTo; ++n)
            out << fields.at(n);
        return out;
    };
    // The second split is blank, so the third lap is 1:32.00 - 29.00 = 1:03.00, covering both
    // laps; the fourth is 2:04.00 - 1:32.00 = 32.00 again.
    const QStringList missed = {QStringLiteral("  :29.00"), QStringLiteral("  "), QStringLiteral(" 1:32.00"),
                                QStringLiteral(" 2:04.00")};
    EXPECT_EQ(texts(splitFieldTexts(1, missed, QStringLiteral("I"), false), 4),
              (QStringList{"29.00", "", "1:03.00", "32.00"}));
    EXPECT_EQ(texts(splitFieldTexts(2, missed, QStringLiteral("I"), false), 4),
              (QStringList{"29.00", "", "1:32.00", "2:04.00"}));
    // A blank split leaves both of its fields empty, the time and the lap, so the later splits
    // keep their positions.
    EXPECT_EQ(texts(splitFieldTexts(3, missed, QStringLiteral("I"), false), 8),
              (QStringList{"Splits:", "[29.00]", "", "", "1:32.00", "[1:03.00]", "2:04.00", "[32.00]"}));
    // A relay of eight splits whose first leg's closing split is blank: the second leg runs from the
    // last time of the first.
    const QStringList relay = {QStringLiteral("30.00"),   QStringLiteral(" "),
                               QStringLiteral("1:30.00"), QStringLiteral("2:00.00"),
                               QStringLiteral("2:30.00"), QStringLiteral("3:00.00"),
                               QStringLiteral("3:30.00"), QStringLiteral("4:00.00")};
    // The first leg ends without a time, so the second counts from 30.00: 1:30.00 - 30.00 =
    // [1:00.00], then 2:00.00 - 30.00 = 1:30.00, with a lap of [30.00].
    const QVector<QString> legs = splitFieldTexts(3, relay, QStringLiteral("R"), false);
    EXPECT_EQ(texts(legs, 12), (QStringList{"Splits:", "[30.00]", "", "", "", "", "", "",
                                            "Splits:", "[1:00.00]", "1:30.00", "[30.00]"}));
}

TEST(EventResultRows, FormatRecordsLines)
{
    // Given by position: label, first name, last name, team, time, month, day and year.
    const RecordLineValues pool{QStringLiteral("Pool Record"), QStringLiteral("Maximiliana"), QStringLiteral("Wolfe"),
                                QString(30, QLatin1Char('T')), QStringLiteral("28.45"), QStringLiteral("07"),
                                QStringLiteral("14"), QStringLiteral("2019")};
    std::array<QString, 7> lines = FormatRecords({pool}, false);
    // The columns are 10 + 30 + 20 + 10 + 8 = 78 characters wide. Label, team and date are cut to
    // fit, so "07/14/2019" ends as "07/14/20", and the time is right-aligned. Lines count from 1.
    ASSERT_EQ(lines[1].size(), 78);
    EXPECT_EQ(lines[1].left(10), QStringLiteral("POOL RECOR"));
    EXPECT_EQ(lines[1].mid(10, 30), QStringLiteral("Maximiliana Wolfe").leftJustified(30));
    EXPECT_EQ(lines[1].mid(40, 20), QString(20, QLatin1Char('T')));
    EXPECT_EQ(lines[1].mid(60, 10), QStringLiteral("     28.45"));
    EXPECT_EQ(lines[1].mid(70), QStringLiteral("07/14/20"));

    RecordLineValues longNames = pool;
    longNames.first = QStringLiteral("Maximiliana");
    longNames.last = QStringLiteral("Higginbottom");
    longNames.mm = QStringLiteral("7");
    longNames.dd = QStringLiteral("4");
    longNames.date = QStringLiteral("19");
    lines = FormatRecords({longNames}, true);
    // The first name shrinks to its initial, and the short date "7/4/19" is padded to keep its
    // eight characters.
    EXPECT_EQ(lines[1].mid(10, 30), QStringLiteral("M.Higginbottom").leftJustified(30));
    EXPECT_EQ(lines[1].mid(70), QStringLiteral("7/4/19  "));

    RecordLineValues dq = pool;
    dq.time = QStringLiteral("DQ");
    lines = FormatRecords({pool, dq, pool}, false);
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_FALSE(lines[3].isEmpty());

    // Seven records for six lines: slot 6 is the last of the array, and the seventh record must
    // not be written beyond it.
    lines = FormatRecords(QVector<RecordLineValues>(7, pool), false);
    EXPECT_FALSE(lines[6].isEmpty());
}
