/*
 * Runs the meet's exception reports against a small database built by each test and compares the
 * rows, titles, messages and return values with worked expectations. A test inserts teams,
 * athletes, events and entries, fills a SummaryChoices as the form would, and then either reads
 * the report's rows through rowsOf or calls the report itself with a preview callback in place.
 * The reports also depend on the shared m_state and meetState(), so loadSummary has to run first
 * where the age-up date or the list of standards is needed. A direct report call gives 1 when the
 * preview was reached and -1 when nothing was printed.
 */
#include "summaryfixture.h"

#include "common/printreport.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "store/setupelements.h"

#include <gtest/gtest.h>

namespace
{
using ReportsTest = SummaryTest;

// Runs the clauses made by Selection inside a real query and returns one "last event" text per
// row, such as "Birch 2". The order of the list is part of the result, so a comparison tests the
// sort as well as the filter. The clauses are appended straight after the join, so they must bring
// their own leading space and keywords. The names and tables in the join must match those that
// Selection's text refers to.
QStringList selected(Database& db, const SummaryChoices& c, const SummaryState& s)
{
    const AthleteSelection sel = Selection(c, s);
    QStringList out;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT athletes.last, entries.event FROM entries INNER JOIN "
                                                        "athletes ON entries.athleteid = athletes.id INNER JOIN teams ON "
                                                        "athletes.club = teams.teamid") +
                                             sel.where + sel.order,
                                         sel.params);
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString();
    return out;
}
} // namespace

// Rays sorts before Sharks, so with the default order Birch comes ahead of Ash: team first, then
// last name, then event number. Ann's scratched entry in event 3 and Bob's bonus entry in event 4
// must be absent from every case, whatever else is chosen.
TEST_F(ReportsTest, SelectionPicksTheRowsOfTheCommonChoices)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    const qint32 rays = team(QStringLiteral("Rays"));
    const qint32 ann = swimmer(QStringLiteral("Ann"), QStringLiteral("Ash"), QStringLiteral("F"), QStringLiteral("9"), sharks);
    const qint32 bob = swimmer(QStringLiteral("Bob"), QStringLiteral("Birch"), QStringLiteral("M"), QStringLiteral("12"), rays);
    const qint32 cal = swimmer(QStringLiteral("Cal"), QStringLiteral("Cedar"), QStringLiteral("M"), QStringLiteral("10"), sharks);
    entry(ann, 1);
    entry(ann, 2);
    entry(ann, 3, QString(), QString(), -1); // scratched
    entry(bob, 2);
    entry(bob, 4, QString(), QString(), 0, -1); // bonus
    entry(cal, 1);
    entry(cal, 3);

    // One set of choices with the rows it must give. An empty low or high stands for a box left
    // blank, and rows is listed in the order the query has to return, not merely as a set.
    struct Case {
        const char* what;
        int gender;
        const char* low;
        const char* high;
        bool oneTeam;
        bool withSequence;
        QStringList rows;
    };
    // Gender 0 keeps the male swimmers and 3 keeps everybody. The age bounds are inclusive: 10 to
    // 12 keeps Cal at 10 and Bob at 12 and drops Ann at 9. With only a low bound of 10, Ann stays
    // in the list, because a single bound is ignored.
    const Case cases[] = {
        {"Male Only, ALL TEAMS, no sequence", 0, "", "", false, false, {"Birch 2", "Cedar 1", "Cedar 3"}},
        {"All", 3, "", "", false, false, {"Birch 2", "Ash 1", "Ash 2", "Cedar 1", "Cedar 3"}},
        {"sequence of events 1, 2, 2", 3, "", "", false, true, {"Birch 2", "Ash 1", "Ash 2", "Cedar 1"}},
        {"ages 10 to 12", 3, "10", "12", false, false, {"Birch 2", "Cedar 1", "Cedar 3"}},
        {"one bound only: no age condition", 3, "10", "", false, false, {"Birch 2", "Ash 1", "Ash 2", "Cedar 1", "Cedar 3"}},
        {"one team", 3, "", "", true, false, {"Ash 1", "Ash 2", "Cedar 1", "Cedar 3"}},
    };
    // Event 2 is in the sequence twice on purpose. Ash 2 and Birch 2 must still appear once each,
    // so the sequence has to act as a membership test and not as a join that multiplies rows.
    // Cedar 3 drops out because event 3 is not in the sequence.
    const qint16 sid = sequence(QStringLiteral("Day 1"), {1, 2, 2});
    for (const Case& k : cases) {
        SummaryChoices c;
        c.OptGender = k.gender;
        c.TxtLow = QString::fromLatin1(k.low);
        c.TxtHi = QString::fromLatin1(k.high);
        // Index 0 means all teams, so the text in ComboTeam must have no effect then, although it
        // names Sharks in every case.
        c.ComboTeamIndex = k.oneTeam ? 2 : 0;
        // The combo text has fixed columns: the team name padded to 50 characters, then the team's
        // id padded to 10. A change to either width moves the id away from where the selection
        // looks for it.
        c.ComboTeam = QStringLiteral("Sharks").leftJustified(50) + QString::number(sharks).leftJustified(10);
        SummaryState s;
        s.SelectedSequenceId = k.withSequence ? sid : 0;
        EXPECT_EQ(selected(db(), c, s), k.rows) << k.what;
    }
    // A typed bound never becomes statement text.
    SummaryChoices c;
    // Both boxes are filled because a single bound adds no age condition at all, and the check
    // below would then pass without testing anything.
    c.TxtLow = QStringLiteral("0) OR 1=1 --");
    c.TxtHi = QStringLiteral("99");
    EXPECT_FALSE(Selection(c, SummaryState()).where.contains(QLatin1String("1=1")));
}

// A limit is broken only by a count above it, and one broken limit out of three is enough to list
// the athlete. The names of the athletes carry their counts: B34 has 3 individual events and 4
// relays.
TEST_F(ReportsTest, EventLimitsListAthletesOverAnyLimit)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    for (int e = 1; e <= 20; ++e)
        event(e, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    // Enters the athlete in individual events 1 to indiv and puts her on relay events 101 to 100 +
    // relay. The legs are all at position 1, so they count whether or not alternates are included.
    const auto athleteWith = [&](const char* last, int indiv, int relay) {
        const qint32 id = swimmer(QStringLiteral("Kim"), QString::fromLatin1(last), QStringLiteral("F"),
                                  QStringLiteral("10"), sharks);
        for (int i = 1; i <= indiv; ++i)
            entry(id, i);
        for (int r = 1; r <= relay; ++r)
            leg(900 + r, sharks, 100 + r, 1, id);
        return id;
    };
    athleteWith("A41", 4, 1);
    athleteWith("B34", 3, 4);
    athleteWith("C15", 1, 5);
    athleteWith("D33", 3, 3);
    const qint32 alt = athleteWith("E11", 1, 0);
    leg(950, sharks, 150, 6, alt);                         // an alternate: only with ChkAlternates
    leg(951, sharks, 151, 1, alt, QStringLiteral("P"));    // prelim legs never count

    // With limits 3, 4 and 6, A41 is over on individual events (4 > 3), B34 only on the total (3 +
    // 4 = 7 > 6) and C15 only on relays (5 > 4, with a total of exactly 6). D33 reaches 3 and 6
    // without passing them, so she is not listed.
    SummaryChoices c;
    c.TxtIndiv = QStringLiteral("3");
    c.TxtRelay = QStringLiteral("4");
    c.TxtTotal = QStringLiteral("6");
    QVector<SummaryRow> rows = rowsOf(&EventLimits, c);
    QStringList names;
    for (const SummaryRow& r : rows)
        names << f(r, "NAMEE");
    EXPECT_EQ(names, QStringList({"A41, Kim", "B34, Kim", "C15, Kim"}));
    ASSERT_EQ(rows.size(), 3);
    // RELAY1, RELAY2 and RELAY3 hold the individual count, the relay count and their sum.
    EXPECT_EQ(f(rows[1], "RELAY1"), QStringLiteral("3"));
    EXPECT_EQ(f(rows[1], "RELAY2"), QStringLiteral("4"));
    EXPECT_EQ(f(rows[1], "RELAY3"), QStringLiteral("7"));
    // Each individual event takes a fixed 20 characters: the number padded to 4, then the label
    // padded with blanks. That is why the text is cut with left(20) before it is compared.
    EXPECT_EQ(f(rows[0], "splits1").left(20), QStringLiteral("1   10&U 50 FREE    "));
    // Relay events are shown by number only, each padded to 5 characters after the heading.
    EXPECT_EQ(f(rows[1], "splits5"), QStringLiteral("RELAY EVENT NUMBER(S)  101  102  103  104  "));

    // Only individual events shown: no relay cells.
    c.Display = 2;
    // The display choice changes the cells and not the counting: there are still three rows, among
    // them C15, who is listed for her relays alone.
    rows = rowsOf(&EventLimits, c);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[2].contains(QStringLiteral("splits5")));

    // The alternate counts with ChkAlternates.
    c = SummaryChoices();
    c.TxtIndiv = QStringLiteral("3");
    // A relay limit of 0 makes one counted leg enough. E11 has only an alternate leg at position 6
    // and a prelim leg, so her relay count is 0 without ChkAlternates and 1 with it. The prelim
    // leg must not raise the first count, or she would be listed too early.
    c.TxtRelay = QStringLiteral("0");
    c.TxtTotal = QStringLiteral("6");
    names.clear();
    for (const SummaryRow& r : rowsOf(&EventLimits, c))
        names << f(r, "NAMEE");
    EXPECT_FALSE(names.contains(QStringLiteral("E11, Kim")));
    c.ChkAlternates = true;
    names.clear();
    for (const SummaryRow& r : rowsOf(&EventLimits, c))
        names << f(r, "NAMEE");
    EXPECT_TRUE(names.contains(QStringLiteral("E11, Kim")));
}

// The cells have room for 16 event texts, but the count in RELAY1 must still include the entries
// that do not fit. The second half checks what blank limit boxes turn into.
TEST_F(ReportsTest, EventLimitCellsStopAtSixteenAndTheBlankTitleIsFiftyCharacters)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(12, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    for (int e = 20; e < 40; ++e)
        event(e, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    // Event 12 plus events 20 to 36 makes 18 entries. The sixteen texts shown are 12 and 20 to 34,
    // so event 35 is the first one that is left out.
    entry(kim, 12);
    for (int e = 20; e < 37; ++e)
        entry(kim, e);
    SummaryChoices c;
    c.TxtIndiv = QStringLiteral("1");
    QVector<SummaryRow> rows = rowsOf(&EventLimits, c);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(f(rows[0], "RELAY1"), QStringLiteral("18"));
    EXPECT_EQ(f(rows[0], "splits1").left(20), QStringLiteral("12  10&U 50 FREE") + QString(4, QLatin1Char(' ')));
    // Four texts of 20 characters fill a cell, so splits1 to splits4 together hold the sixteen.
    // Had a seventeenth been added to the last cell, its size would be 100.
    EXPECT_EQ(f(rows[0], "splits4").size(), 80);
    EXPECT_FALSE(f(rows[0], "splits4").contains(QLatin1String("35  ")));

    // All three boxes blank: the title carries 1000, 100 and 1000 in exactly 50 characters, and no
    // exception is "No data for this report.".
    meetRow();
    c = SummaryChoices();
    // The expected message is registered before the report runs, since the report shows it during
    // the call.
    expectMsg(QStringLiteral("No Exceptions"), QStringLiteral("No data for this report."), vb::OK);
    installReportPreview([](const QString&, qint16, qint16) { ADD_FAILURE() << "nothing to print"; });
    EXPECT_EQ(EventLimits(c, m_state), -1);
    const QString title = db().scalar(QStringLiteral("SELECT ex1 FROM meet")).toString();
    EXPECT_EQ(title, QStringLiteral("MAX INDIVS= 1000  MAX RELAYS= 100  MAX TOTAL= 1000"));
    EXPECT_EQ(title.size(), 50);
}

// The type of a standard decides which side of the cut is an exception. With a cut of 30.00, type
// 1 lists the slower seed 30.01 alone, and type 2 lists 30.00 and 29.99. A blank seed, 0 and
// 9999.55 are treated as no time and are listed under neither type.
TEST_F(ReportsTest, TimeStandardsFollowTheTypesParity)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    for (const char* type : {"1", "2"})
        db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (1, '30.00', ?, ?)"),
                     {type, QStringLiteral("AG ") + QString::fromLatin1(type)});
    struct Case {
        const char* seed;
        bool type1;
        bool type2;
    };
    const Case cases[] = {{"30.00", false, true}, {"9999.55", false, false}, {"", false, false},
                          {"30.01", true, false}, {"29.99", false, true},    {"0", false, false}};
    QStringList lasts;
    for (const Case& k : cases) {
        // The seed becomes part of the last name, so a wrong row in a failed comparison shows
        // which time caused it. "30.01" gives the athlete "S30_01".
        const QString last = QStringLiteral("S") + QString::fromLatin1(k.seed).replace(QLatin1Char('.'), QLatin1Char('_'));
        lasts << last;
        entry(swimmer(QStringLiteral("Kim"), last, QStringLiteral("F"), QStringLiteral("10"), sharks), 1,
              QString::fromLatin1(k.seed));
    }
    for (int type = 1; type <= 2; ++type) {
        SummaryLoad l;
        loadSummary(l, m_state);
        // The two standards come back ordered by name, "AG 1" before "AG 2", so the index type - 1
        // below picks the standard of that type. The assertion guards the at() calls.
        ASSERT_EQ(l.standards.size(), 2);
        SummaryChoices c;
        // Order 1 lists by athlete name instead of by team, which is why the expected names can
        // simply be sorted.
        c.OptOrder = 1;
        c.ComboTimeStandards = l.standards.at(type - 1);
        c.standardName = l.standardNames.at(type - 1);
        c.standardType = l.standardTypes.at(type - 1);
        // The combo text carries the type digit at offset 50, right after a name field of 50
        // characters.
        EXPECT_EQ(c.ComboTimeStandards.mid(50, 1), QString::number(type));
        QStringList listed;
        for (const SummaryRow& r : rowsOf(&TimeStandards, c))
            listed << f(r, "NAMEE").section(QLatin1Char(','), 0, 0);
        QStringList expected;
        for (int i = 0; i < int(std::size(cases)); ++i)
            if (type == 1 ? cases[i].type1 : cases[i].type2)
                expected << lasts.at(i);
        expected.sort();
        EXPECT_EQ(listed, expected) << "type " << type;
    }
}

TEST_F(ReportsTest, TimeStandardCellsAndTitle)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    meetRow();
    event(12, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (12, '30.00', '1', 'AG A')"));
    entry(swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks), 12,
          QStringLiteral("30.01"));
    SummaryLoad l;
    loadSummary(l, m_state);
    SummaryChoices c;
    c.ComboTimeStandards = l.standards.value(0);
    c.standardName = l.standardNames.value(0);
    c.standardType = l.standardTypes.value(0);
    const QVector<SummaryRow> rows = rowsOf(&TimeStandards, c);
    ASSERT_EQ(rows.size(), 1);
    // Each exception uses three cells. For the first one splits11 is the seed time, splits12 is
    // blank here and splits13 is the cut it was measured against, while splits1 carries the event
    // label.
    EXPECT_EQ(f(rows[0], "splits11"), QStringLiteral("  :30.01"));
    EXPECT_EQ(f(rows[0], "splits12"), QString());
    EXPECT_EQ(f(rows[0], "splits13"), QStringLiteral("  :30.00"));
    EXPECT_EQ(f(rows[0], "splits1"), QStringLiteral("12  10&U 50 FREE    "));
    EXPECT_EQ(f(rows[0], "MESSAGE1"), QStringLiteral("Sharks"));

    QString printed;
    installReportPreview([&](const QString& p, qint16, qint16) { printed = p; });
    EXPECT_EQ(TimeStandards(c, m_state), 1);
    // The same title must reach both meet.ex1 and generic.LINE8, so a change to the wording has to
    // be made for both places.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ex1 FROM meet")).toString(),
              QStringLiteral("Seed Times Faster Than or Equal to AG A"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT LINE8 FROM generic")).toString(),
              QStringLiteral("Seed Times Faster Than or Equal to AG A"));
    EXPECT_EQ(printed, home() + QStringLiteral("/zarnexceptionstimestandards.rpt"));
}

// A multi-age event's entries are measured against their own sub group's time of the standard:
// sub A (8-UN) 45.00, sub B (9-10) 40.00 of "JO", type "<= SCY"; another standard with other times
// on the same rows; a single-age event beside it.
TEST_F(ReportsTest, TimeStandardsMeasureEachSubGroupAgainstItsOwnTime)
{
    meetState().MeetTypeCode = 1;
    const qint32 sharks = team(QStringLiteral("Sharks"));
    // Inserts two rows for event 2 that differ only in the sub letter and its age range: A covers
    // 0 to 8 and B covers 9 to 10.
    for (const char* sub : {"A", "B"})
        db().execute(QStringLiteral("INSERT INTO events (EVENTNUM, SUB, SX, EVENTSEX, AGEGROUP, SUBAGEGROUP, LOW, HIGH, "
                                    "SUBLOW, SUBHIGH, MULTIAGE, EVENTDIST, shortstroke, IR, \"DESC\") VALUES (2, ?, "
                                    "'F', 'GIRLS', '10&U', ?, '0', '10', ?, ?, 'YES', 50, 'FREE', 'I', '1')"),
                     {QString::fromLatin1(sub), *sub == 'A' ? QStringLiteral("8-UN") : QStringLiteral("9-10"),
                      *sub == 'A' ? QStringLiteral("0") : QStringLiteral("9"),
                      *sub == 'A' ? QStringLiteral("8") : QStringLiteral("10")});
    event(3, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    const struct {
        int event;
        const char* sub;
        const char* name;
        const char* cut;
    } cuts[] = {{2, "A", "JO", "45.00"}, {2, "B", "JO", "40.00"}, {2, "A", "AG", "50.00"}, {2, "B", "AG", "46.00"},
                {3, "", "JO", "35.00"},  {3, "", "AG", "39.00"}};
    for (const auto& k : cuts)
        db().execute(QStringLiteral("INSERT INTO cuts (EVENT, Sub, CUT, TYPE, Name) VALUES (?, ?, ?, '1', ?)"),
                     {k.event, QString::fromLatin1(k.sub), QString::fromLatin1(k.cut), QString::fromLatin1(k.name)});
    const struct {
        const char* last;
        const char* age;
        int event;
        const char* seed;
    } swims[] = {
        {"Nine", "9", 2, "42.00"},    // slower than 9-10's 40.00, though under 8-UN's 45.00: listed
        {"Eight", "8", 2, "44.00"},   // within 8-UN's 45.00
        {"Eightb", "8", 2, "46.00"},  // over 8-UN's 45.00: listed in the same run as Nine
        {"Ten", "10", 2, "40.00"},    // equal to 9-10's time
        {"Eleven", "11", 2, "99.00"}, // her age fits no sub group
        {"Single", "10", 3, "36.00"}, // the single-age event as before
    };
    for (const auto& w : swims)
        entry(swimmer(QStringLiteral("Kim"), QString::fromLatin1(w.last), QStringLiteral("F"),
                      QString::fromLatin1(w.age), sharks),
              w.event, QString::fromLatin1(w.seed));
    SummaryLoad l;
    loadSummary(l, m_state);
    // The "AG" case must come out empty: 42.00, 44.00, 46.00 and 40.00 are all within their own
    // group's 50.00 or 46.00, and Single's 36.00 is within 39.00. Cuts of "JO" on the same events
    // must therefore not leak into another standard.
    const struct {
        const char* standard;
        QStringList listed; // "last: label cut", blanks run together
    } cases[] = {
        {"JO", {"Eightb: 2 8-UN 50 FREE :45.00", "Nine: 2 9-10 50 FREE :40.00", "Single: 3 10&U 50 FREE :35.00"}},
        {"AG", {}},
    };
    for (const auto& k : cases) {
        // The standard is looked up by name, so the test does not depend on its place in the list.
        // The three choice fields must all come from the same index.
        const int at = int(l.standardNames.indexOf(QString::fromLatin1(k.standard)));
        ASSERT_GE(at, 0) << k.standard;
        SummaryChoices c;
        c.OptOrder = 1;
        c.ComboTimeStandards = l.standards.at(at);
        c.standardName = l.standardNames.at(at);
        c.standardType = l.standardTypes.at(at);
        QStringList listed;
        for (const SummaryRow& r : rowsOf(&TimeStandards, c))
            listed << (f(r, "NAMEE").section(QLatin1Char(','), 0, 0) + QStringLiteral(": ") + f(r, "splits1") +
                       QLatin1Char(' ') + f(r, "splits13"))
                          .simplified();
        EXPECT_EQ(listed, k.listed) << k.standard;
    }
}

// The report's list of standards is ordered by name without regard to letter case, also where the
// meet file's cuts table compares names by their bytes.
TEST_F(ReportsTest, TheStandardsListIgnoresLetterCase)
{
    // The table is made again with plain TEXT columns, so that its own name comparison cannot
    // supply the case-insensitive order.
    db().execute(QStringLiteral("DROP TABLE cuts"));
    db().execute(QStringLiteral("CREATE TABLE cuts (EVENT SMALLINT, CUT TEXT, TYPE TEXT, Name TEXT, Sub TEXT)"));
    event(1, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
    const struct {
        const char *first, *second; // in the order of their rows
        QStringList listed;
    } cases[] = {{"jo", "AG", {"AG", "jo"}}, {"JO", "ag", {"ag", "JO"}}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM cuts"));
        db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (1, '30.00', '3', ?), "
                                    "(1, '31.00', '1', ?)"),
                     {QString::fromLatin1(c.first), QString::fromLatin1(c.second)});
        SummaryLoad l;
        loadSummary(l, m_state);
        EXPECT_EQ(l.standardNames, c.listed);
    }
}

TEST_F(ReportsTest, TimeStandardsStopAtSixteenExceptions)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    const qint32 kim = swimmer(QStringLiteral("Kim"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("10"), sharks);
    // Every event gives one exception, since 31.00 is slower than the cut of 30.00 under type 1.
    // That makes 18 for one athlete, two more than a row can show.
    for (int e = 1; e <= 18; ++e) {
        event(e, QStringLiteral("F"), QStringLiteral("0"), QStringLiteral("10"));
        db().execute(QStringLiteral("INSERT INTO cuts (EVENT, CUT, TYPE, Name) VALUES (?, '30.00', '1', 'AG A')"), {e});
        entry(kim, e, QStringLiteral("31.00"));
    }
    SummaryLoad l;
    loadSummary(l, m_state);
    SummaryChoices c;
    c.ComboTimeStandards = l.standards.value(0);
    const QVector<SummaryRow> rows = rowsOf(&TimeStandards, c);
    ASSERT_EQ(rows.size(), 1);
    // Exception n starts at cell splits(11 + 3 * (n - 1)). For the sixteenth that is 56 for the
    // seed and 58 for the cut, and a seventeenth would begin at splits59. The surplus is dropped
    // and does not start a second row.
    EXPECT_EQ(f(rows[0], "splits56"), QStringLiteral("  :31.00"));
    EXPECT_EQ(f(rows[0], "splits58"), QStringLiteral("  :30.00"));
    EXPECT_FALSE(rows[0].contains(QStringLiteral("splits59")));
    EXPECT_EQ(f(rows[0], "splits4").size(), 80);
}

// The expected number is six digits of the birth date, three letters of the first name, the middle
// initial and four letters of the last name, in capitals, with an asterisk for each missing
// letter. The comparison ignores surrounding blanks and letter case.
TEST_F(ReportsTest, RegistrationNumbersComeFromTheBirthDateInTheMeetsFormat)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    // Adds an athlete with one entry, because the report works through the selected entries. reg
    // is a QVariant so that a missing number can be stored as null and not as an empty text.
    const auto add = [&](const char* last, const char* first, const QVariant& reg, const char* birth = "03/07/2005") {
        Athlete a;
        a.first = QString::fromLatin1(first);
        a.last = QString::fromLatin1(last);
        a.club = sharks;
        a.birthdate = QString::fromLatin1(birth);
        a.reg = reg;
        const qint32 id = athlete(a);
        entry(id, 1);
        return id;
    };
    // This one equals the expected number once trimmed and put in capitals, so only the next Li,
    // whose number lacks the asterisks, may be listed.
    add("Li", "Jo", QStringLiteral(" 030705jo**li** "));
    add("Li", "Jo", QStringLiteral("030705JOLI"));
    add("O'Neal", "Jo", QStringLiteral("030705JO*ONEA"));
    const qint32 five = add("Tu", "Ed", QStringLiteral("x"));
    // Tu now has five entries and must still be listed once.
    for (int e = 2; e <= 5; ++e)
        entry(five, e);
    add("Vu", "Al", QVariant()); // a number with no value is listed (mended)

    // The three calls cover short names filled with asterisks, a lower-case middle initial that is
    // raised to T, and a blank birth date, which leaves six blanks so that the later parts keep
    // their positions.
    EXPECT_EQ(expectedRegistration(QStringLiteral("03/07/2005"), QStringLiteral("Jo"), QString(), QStringLiteral("Li")),
              QStringLiteral("030705JO**LI**"));
    EXPECT_EQ(expectedRegistration(QStringLiteral("12/25/2010"), QStringLiteral("Maribel"), QStringLiteral("t"),
                                   QStringLiteral("Osgood")),
              QStringLiteral("122510MARTOSGO"));
    EXPECT_EQ(expectedRegistration(QString(), QStringLiteral("Jo"), QString(), QStringLiteral("Li")),
              QStringLiteral("      JO**LI**"));

    SummaryChoices c;
    c.OptOrder = 1;
    QStringList listed;
    for (const SummaryRow& r : rowsOf(&USANumbers, c))
        listed << f(r, "NAMEE") + QLatin1Char('|') + f(r, "RELAY1") + QLatin1Char('|') + f(r, "RELAY2");
    // O'Neal's expected number keeps the apostrophe as one of the four letters, giving O'NE, so
    // the stored ONEA does not match.
    EXPECT_EQ(listed, QStringList({"Li, Jo|030705JO**LI**|030705JOLI", "O'Neal, Jo|030705JO**O'NE|030705JO*ONEA",
                                   "Tu, Ed|030705ED**TU**|x", "Vu, Al|030705AL**VU**|"}));

    // A day-first meet reads 03/07/2005 as the 3rd of July: the number is 070305..., and the same
    // athlete with that number is not listed.
    meetState().DateFormat = QStringLiteral("dd/mm/yyyy");
    db().execute(QStringLiteral("DELETE FROM athletes"));
    db().execute(QStringLiteral("DELETE FROM entries"));
    add("Li", "Jo", QStringLiteral("070305JO**LI**"));
    expectMsg(QStringLiteral("None"), QStringLiteral("No exceptions for this selection."), vb::OK);
    // With every entry scratched the selection is empty, and the report must say "None" and return
    // -1. The entries are restored afterwards, so that the next empty result comes from the
    // matching number and not from a lack of entries.
    db().execute(QStringLiteral("UPDATE entries SET scr = -1"));
    EXPECT_EQ(USANumbers(c, m_state), -1);
    db().execute(QStringLiteral("UPDATE entries SET scr = 0"));
    EXPECT_TRUE(rowsOf(&USANumbers, c).isEmpty());
}

// The age is worked out on the age-up date of the meet, here 15 June 2024. A birthday on that very
// day counts: born 15 June 2012 gives 12, and born one day later gives 11. An athlete without a
// date of birth is skipped, even with an entered age of 40.
TEST_F(ReportsTest, AthleteAgesAgainstTheAgeUpDate)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    meetRow(QDate(2024, 6, 15));
    struct Case {
        const char* last;
        QDate dob;
        const char* entered;
        bool listed;
        const char* computed;
    };
    const Case cases[] = {{"OnDay", QDate(2012, 6, 15), "12", false, "12"},
                          {"NextDay", QDate(2012, 6, 16), "11", false, "11"},
                          {"July", QDate(2012, 7, 1), "12", true, "11"},
                          {"May", QDate(2012, 5, 1), "11", true, "12"},
                          {"NoDob", QDate(), "40", false, ""}};
    for (const Case& k : cases) {
        Athlete a;
        a.last = QString::fromLatin1(k.last);
        a.club = sharks;
        a.age = QString::fromLatin1(k.entered);
        if (k.dob.isValid())
            a.dob = k.dob;
        const qint32 id = athlete(a);
        entry(id, 1);
        entry(id, 2); // looked at once
    }
    for (const char* format : {"mm/dd/yyyy", "dd/mm/yyyy"}) {
        meetState().DateFormat = QString::fromLatin1(format);
        // loadSummary is called for its effect on m_state.AgeUpDate, which CheckAges compares
        // against, so it must run again after the date format changes. The loaded lists themselves
        // are not needed.
        loadSummary(*std::make_unique<SummaryLoad>(), m_state);
        EXPECT_EQ(m_state.AgeUpDate, QDate(2024, 6, 15)) << format; // no day and month swap (mended)
        SummaryChoices c;
        c.OptOrder = 1;
        QStringList listed;
        for (const SummaryRow& r : rowsOf(&CheckAges, c))
            listed << f(r, "NAMEE") + QLatin1Char('|') + f(r, "AGE") + QLatin1Char('|') + f(r, "RELAY1") +
                          QLatin1Char('|') + f(r, "RELAY2");
        const bool monthFirst = QLatin1String(format).startsWith(QLatin1String("mm"));
        // Only the printed date of birth follows the meet's format. The computed ages, 11 for July
        // and 12 for May, must be the same in both passes.
        EXPECT_EQ(listed, QStringList({QStringLiteral("July, Kim|12|11|") +
                                           (monthFirst ? QStringLiteral("07/01/2012") : QStringLiteral("01/07/2012")),
                                       QStringLiteral("May, Kim|11|12|") +
                                           (monthFirst ? QStringLiteral("05/01/2012") : QStringLiteral("01/05/2012"))}))
            << format;
    }
}

// One swimmer outside the event's age range lists the whole relay, with all its swimmers in the
// cells. Legs belong to a relay through its entry id: A and B share team and event, so matching on
// those alone would mix their swimmers.
TEST_F(ReportsTest, RelayAgesTestEachRelayWithItsOwnSwimmers)
{
    const qint32 rays = team(QStringLiteral("Rays"));
    event(7, QStringLiteral("F"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("11-12"), 200,
          QStringLiteral("FREE REL"), QStringLiteral("R"));
    event(8, QStringLiteral("X"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("11-12"), 200,
          QStringLiteral("MED REL"), QStringLiteral("R"));
    // A relay is stored like an athlete, with the relay letter as first name, the team as last
    // name and "R" in ir. The returned entry id is what ties the legs to it.
    const auto relay = [&](const char* letter, const char* sex, int ev) {
        Athlete a;
        a.first = QString::fromLatin1(letter);
        a.last = QStringLiteral("Rays");
        a.sex = QString::fromLatin1(sex);
        a.club = rays;
        a.ir = QStringLiteral("R");
        return entry(athlete(a), ev);
    };
    const qint32 relayA = relay("A", "F", 7);
    const qint32 relayB = relay("B", "F", 7);
    const qint32 mixed = relay("A", "X", 8);
    const char* firsts[] = {"Kim", "Lea", "Mia", "Ona"};
    const char* agesA[] = {"11", "12", "12", "13"};
    // Relay A has ages 11, 12, 12 and 13 in an 11-12 event, so the 13 at position 4 is its only
    // fault. The relays use the same first names and differ in last name, which shows whose
    // swimmers were printed.
    for (int p = 0; p < 4; ++p) {
        leg(relayA, rays, 7, p + 1, swimmer(QString::fromLatin1(firsts[p]), QStringLiteral("Roe"), QStringLiteral("F"),
                                            QString::fromLatin1(agesA[p]), rays));
        // Relay B has swimmers of 12 only, its prelim legs an older one.
        leg(relayB, rays, 7, p + 1, swimmer(QString::fromLatin1(firsts[p]), QStringLiteral("Ash"), QStringLiteral("F"),
                                            QStringLiteral("12"), rays));
        leg(mixed, rays, 8, p + 1, swimmer(QString::fromLatin1(firsts[p]), QStringLiteral("Fir"), QStringLiteral("M"),
                                           QStringLiteral("12"), rays));
    }
    leg(relayB, rays, 7, 1, swimmer(QStringLiteral("Old"), QStringLiteral("Ash"), QStringLiteral("F"), QStringLiteral("15"), rays),
        QStringLiteral("P"));
    const qint32 alternate = swimmer(QStringLiteral("Pia"), QStringLiteral("Roe"), QStringLiteral("F"), QStringLiteral("14"), rays);
    leg(mixed, rays, 8, 5, alternate);

    SummaryChoices c;
    QVector<SummaryRow> rows = rowsOf(&CheckRelayAges, c);
    ASSERT_EQ(rows.size(), 1); // relay B is not flagged for relay A's swimmer (mended)
    EXPECT_EQ(f(rows[0], "NAMEE"), QStringLiteral("EV# 7   11-12 200 FREE REL"));
    EXPECT_EQ(f(rows[0], "TEAM"), QStringLiteral("Rays 'A'"));
    EXPECT_EQ(f(rows[0], "RELAY1"), QStringLiteral("1] Roe,Kim F11"));
    EXPECT_EQ(f(rows[0], "RELAY4"), QStringLiteral("4] Roe,Ona F13"));

    // The mixed relay only with "Mixed Only", and its alternate of 14 only with ChkALT.
    c.OptGender = 2;
    EXPECT_TRUE(rowsOf(&CheckRelayAges, c).isEmpty());
    c.ChkALT = true;
    rows = rowsOf(&CheckRelayAges, c);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(f(rows[0], "RELAY5"), QStringLiteral("5] Roe,Pia F14"));

    // 12 in place of 13: nothing to list.
    db().execute(QStringLiteral("UPDATE athletes SET AGE = '12' WHERE AGE = '13'"));
    c = SummaryChoices();
    EXPECT_TRUE(rowsOf(&CheckRelayAges, c).isEmpty());
}

// Age bounds are inclusive, and a mixed event takes either sex. Boy is therefore listed for the
// girls' event 1 and not for event 2, and the swimmers of 9 and 10 are not listed at all.
TEST_F(ReportsTest, EventAgeAndGenderMismatches)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    event(1, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50,
          QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("GIRLS"));
    event(2, QStringLiteral("X"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 50,
          QStringLiteral("FREE"), QStringLiteral("I"), QStringLiteral("MIXED"));
    // Event 3 split into 11-12 and 9-10: tested as 9 to 12.
    event(3, QStringLiteral("F"), QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("11-12"), 100,
          QStringLiteral("BACK"), QStringLiteral("I"), QStringLiteral("GIRLS"), QStringLiteral("B"));
    event(3, QStringLiteral("F"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("9-10"), 100,
          QStringLiteral("BACK"), QStringLiteral("I"), QStringLiteral("GIRLS"), QStringLiteral("A"));
    for (const char* age : {"8", "9", "10", "11"})
        entry(swimmer(QStringLiteral("Kim"), QStringLiteral("Age") + QString::fromLatin1(age), QStringLiteral("F"),
                      QString::fromLatin1(age), sharks),
              1);
    const qint32 boy = swimmer(QStringLiteral("Bo"), QStringLiteral("Boy"), QStringLiteral("M"), QStringLiteral("10"), sharks);
    entry(boy, 1);
    entry(boy, 2);
    const qint32 twelve = swimmer(QStringLiteral("Tia"), QStringLiteral("Twelve"), QStringLiteral("F"), QStringLiteral("12"), sharks);
    entry(twelve, 3);

    SummaryChoices c;
    c.OptOrder = 1;
    QStringList listed;
    for (const SummaryRow& r : rowsOf(&EventAgeGender, c))
        listed << f(r, "NAMEE") + QLatin1Char('|') + f(r, "splits1");
    // Names sort as text, which puts "Age11" before "Age8". With the sex in the label each text is
    // 26 characters wide.
    EXPECT_EQ(listed, QStringList({"Age11, Kim|1   GIRLS 9-10 50 FREE    ", "Age8, Kim|1   GIRLS 9-10 50 FREE    ",
                                   "Boy, Bo|1   GIRLS 9-10 50 FREE    "}));

    // 17 mismatches: two rows, 16 texts and 1.
    for (int e = 10; e < 27; ++e) {
        event(e, QStringLiteral("M"), QStringLiteral("13"), QStringLiteral("14"));
        entry(twelve, e);
    }
    QVector<SummaryRow> rows;
    for (const SummaryRow& r : rowsOf(&EventAgeGender, c))
        if (f(r, "NAMEE") == QLatin1String("Twelve, Tia"))
            rows << r;
    ASSERT_EQ(rows.size(), 2);
    // Three texts of 26 characters fill a cell, so splits1 to splits5 hold 15 and splits6 holds
    // the sixteenth. The seventeenth opens a second row, unlike the time standards report, which
    // stops at sixteen.
    EXPECT_EQ(f(rows[0], "splits5").size(), 78);
    EXPECT_EQ(f(rows[0], "splits6").size(), 26);
    EXPECT_EQ(f(rows[1], "splits1").size(), 26);
    EXPECT_FALSE(rows[1].contains(QStringLiteral("splits2")));
}

// No entries are made here, so the report must read the athletes themselves. An athlete is listed
// for a birth date that is not a complete mm/dd/yyyy, a missing first name or a registration
// number that is too short.
TEST_F(ReportsTest, SyncDataListsAthletesTheSyncCannotTake)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    struct Case {
        const char* last;
        const char* first;
        const char* birth;
        const char* reg;
        bool listed;
        const char* shown;
    };
    // "ABC" is accepted and "AB" is not. Full is listed for its unfilled birth year, but its
    // number has all 14 characters, so the number itself is shown in place of "Invalid".
    const Case cases[] = {{"Good", "Ann", "01/15/2009", "ABC", false, ""},
                          {"Mask", "Ann", "01/15/200_", "ABC", true, "Invalid"},
                          {"Digits", "Ann", "01152009", "ABC", true, "Invalid"},
                          {"NoFirst", "", "01/15/2009", "ABC", true, "Invalid"},
                          {"Short", "Ann", "01/15/2009", "AB", true, "Invalid"},
                          {"Full", "Ann", "01/15/200_", "011509ANN*FULL", true, "011509ANN*FULL"}};
    for (const Case& k : cases) {
        Athlete a;
        a.last = QString::fromLatin1(k.last);
        a.first = QString::fromLatin1(k.first);
        a.birthdate = QString::fromLatin1(k.birth);
        a.reg = QString::fromLatin1(k.reg);
        a.club = sharks;
        athlete(a);
    }
    QStringList listed;
    for (const SummaryRow& r : rowsOf(&SyncData, SummaryChoices()))
        listed << f(r, "NAMEE") + QLatin1Char('|') + f(r, "MESSAGE2");
    QStringList expected;
    for (const Case& k : cases)
        if (k.listed)
            expected << QString::fromLatin1(k.last) + QLatin1Char('|') + QString::fromLatin1(k.shown);
    // The expected rows are left unsorted: they must come in the order in which the athletes were
    // added, not by name.
    EXPECT_EQ(listed, expected);

    // Nobody missing anything: the "None" message, nothing printed.
    db().execute(QStringLiteral("DELETE FROM athletes WHERE LAST <> 'Good'"));
    expectMsg(QStringLiteral("None"), QStringLiteral("No missing data on any athletes."), vb::OK);
    installReportPreview([](const QString&, qint16, qint16) { ADD_FAILURE() << "nothing to print"; });
    EXPECT_EQ(SyncData(SummaryChoices(), m_state), -1);
}

// Follows a report through to its printed lines: the preview callback loads the template, reads
// the rows the report has just written and lays out the pages.
TEST_F(ReportsTest, TheTemplateShowsTheRowsAndTheTitleOnPaper)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    meetRow(QDate(2024, 6, 15));
    Athlete a;
    a.last = QStringLiteral("Roe");
    a.first = QStringLiteral("Kim");
    a.club = sharks;
    a.age = QStringLiteral("11");
    a.dob = QDate(2012, 5, 1);
    entry(athlete(a), 1);
    loadSummary(*std::make_unique<SummaryLoad>(), m_state);

    QString path;
    qint16 destination = -1, copies = -1;
    QStringList lines;
    // The layout is done inside the callback, while the report's data is in place. A failed ASSERT
    // leaves only the callback and not the test, so the checks on lines after the call are what
    // show that pages were really made.
    installReportPreview([&](const QString& p, qint16 d, qint16 n) {
        path = p;
        destination = d;
        copies = n;
        ReportTemplate t;
        QString error;
        ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnexceptionsage"), t, error)) << error.toStdString();
        DatabaseRowSource source(meetState().ReportDatabase);
        const auto model = layoutReport(t, source, {}, error);
        ASSERT_TRUE(model.has_value()) << error.toStdString();
        for (const ReportPage& page : model->pages)
            lines << page.lines();
    });
    EXPECT_EQ(CheckAges(SummaryChoices(), m_state), 1);
    EXPECT_EQ(path, home() + QStringLiteral("/zarnexceptionsage.rpt"));
    EXPECT_EQ(destination, 0);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Check entered age against Date of Birth Page 1 of 1")))
        << lines.join(QLatin1Char('\n')).toStdString();
    // The line shows the entered age 11 beside the computed 12: born 1 May 2012, she has turned 12
    // by 15 June 2024.
    EXPECT_TRUE(lines.contains(QStringLiteral("Roe, Kim F 11 12 05/01/2012 Sharks")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportsTest, ADatabaseFailureIsToldAndNothingPrints)
{
    const qint32 sharks = team(QStringLiteral("Sharks"));
    Athlete a;
    a.club = sharks;
    a.age = QStringLiteral("11");
    a.dob = QDate(2012, 5, 1);
    entry(athlete(a), 1);
    meetRow(QDate(2024, 6, 15));
    loadSummary(*std::make_unique<SummaryLoad>(), m_state);
    // The table is dropped only after the setup and loadSummary have succeeded, so the failure
    // happens while the report is being built. The athlete, entered as 11 but 12 by the age-up
    // date, would otherwise have been listed and printed.
    db().dropTable(QStringLiteral("hstable"));
    installReportPreview([](const QString&, qint16, qint16) { ADD_FAILURE() << "nothing to print"; });
    EXPECT_EQ(CheckAges(SummaryChoices(), m_state), -1);
    const QStringList shown = script().shown();
    // The user must be told once, not once for each failing statement, and the report still
    // returns -1 as it does when there is nothing to print.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QLatin1String("The report could not be built"))) << shown[0].toStdString();
    script().takeProblems();
}
