/*
 * Builds a small meet in the test database, runs PrintGrid on it and checks the hstable rows it
 * leaves, the template it picks and the prompts it raises. A test inserts teams, athletes, events
 * and entries through the fixture's helpers, prints from a set of choices, then reads the table
 * back as strings and looks at the last element of printed. Column positions are fixed: a number
 * takes three characters, a cell eight and a heading twenty, so expectations slice by offset.
 * Several tests print repeatedly over the same data, so the order of their statements matters.
 */
#include "entryprintfixture.h"

#include "platform/db/database.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The entry grid ("Print Entry Grid"): the hstable rows per team and group, the columns and their
// headings, the cells, and the template that prints them.

namespace
{
QString pad(const QString& text, int n)
{
    // Appending n blanks before cutting gives exactly n characters for short and long text alike:
    // "Bays" with n = 25 gains 21 blanks, while a longer text is truncated.
    return (text + QString(n, QLatin1Char(' '))).left(n);
}
// The order here fixes the index of a value in a row that gridRows() returns.
const QStringList kGridFields{QStringLiteral("record1"), QStringLiteral("Message1"), QStringLiteral("namee"),
                              QStringLiteral("Age"),     QStringLiteral("record2"),  QStringLiteral("splits1"),
                              QStringLiteral("splits2"), QStringLiteral("splits3"),  QStringLiteral("splits4"),
                              QStringLiteral("splits5"), QStringLiteral("Text1"),    QStringLiteral("splits6")};
// These enumerators index kGridFields, so a field added or moved there has to be added or moved
// here as well. Otherwise the checks read a neighbouring field.
enum { Record1, Message1, Namee, Age, Record2, Splits1, Splits2, Splits3, Splits4, Splits5, Text1, Splits6 };

// The event numbers of a row's number line.
QStringList columnsOf(const QStringList& row)
{
    QStringList out;
    const QString line = row.at(Splits6);
    // A number takes a slot of three characters, and blank slots are skipped. For example "  1101
    // " has three slots and yields "1" and "101". A rest shorter than three characters is ignored.
    for (int k = 0; k + 3 <= line.size(); k += 3)
        if (!line.mid(k, 3).trimmed().isEmpty())
            out << line.mid(k, 3).trimmed();
    return out;
}
} // namespace

// Adds a ready-made grid request and a way to read its result to the shared print fixture.
class EntryGridTest : public EntryPrintTest
{
protected:
    // With 3 the female, male and mixed groups are printed, with 1 the female group. The tests
    // change single fields of the returned copy, so what they don't set keeps its default.
    EntryPrintChoices grid(int sex = 3) const
    {
        EntryPrintChoices c;
        c.chkgrid = true;
        c.optgrid = sex;
        return c;
    }
    // Reads the table as it stands at the time of the call, so a test that prints again must call
    // this again.
    QVector<QStringList> gridRows() { return rows(QStringLiteral("hstable"), kGridFields); }
};

// Teams are added out of name order, and their ids and numbers disagree with it too. The rows must
// still come as Anchors, Bays, Sharks with the keys B, C, D, which shows that the keys follow the
// names.
TEST_F(EntryGridTest, EachTeamGetsItsKeyAndEachSexItsGroupWithTheProgressPerTeam)
{
    meetState().MeetTypeCode = 2;
    team(7, QStringLiteral("Bays"));
    team(3, QStringLiteral("Sharks"));
    team(9, QStringLiteral("Anchors"));
    event(1, QStringLiteral("FREESTYLE"), 100, QStringLiteral("0"), QStringLiteral("109"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("F"));
    event(2, QStringLiteral("FREESTYLE"), 100, QStringLiteral("0"), QStringLiteral("109"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("M"));
    event(3, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("0"), QStringLiteral("109"), QStringLiteral("R"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("X"));
    int id = 1;
    for (int club : {7, 3, 9}) {
        swimmer(id++, QStringLiteral("Fay"), QStringLiteral("Girl"), club, QStringLiteral("F"));
        swimmer(id++, QStringLiteral("Mo"), QStringLiteral("Boy"), club, QStringLiteral("M"));
    }
    // In this kind of meet the Age field shows the school year, so one common value makes it easy
    // to compare.
    exec(QStringLiteral("UPDATE athletes SET SCHOOLYR = 'JR'"));
    QVector<QPair<int, int>> calls;
    ASSERT_TRUE(PrintGrid(grid(3), [&](int step, int steps) { calls.push_back({step, steps}); }));
    ASSERT_EQ(calls.size(), 3);
    QVector<int> percents;
    // Integer division cuts the fractions off: three steps give 100 / 3 = 33, 200 / 3 = 66 and 300
    // / 3 = 100, one call for each team.
    for (const auto& call : calls)
        percents << call.first * 100 / call.second;
    EXPECT_EQ(percents, QVector<int>({33, 66, 100}));
    QStringList seen;
    // The first character of Record1 is the team's key and the rest its heading, so they are split
    // here. Message1 keeps its own leading letter, which puts FEMALE before MALE before MIXED.
    for (const QStringList& r : gridRows())
        seen << r.at(Record1).left(1) + QLatin1Char('|') + r.at(Record1).mid(1) + QLatin1Char('|') + r.at(Message1) +
                    QLatin1Char('|') + r.at(Namee).trimmed() + QLatin1Char('|') + r.at(Age) + QLatin1Char('|') + r.at(Record2);
    // Girls in the female and mixed groups, boys in the male and mixed groups; no entries: blank cells.
    EXPECT_EQ(seen, QStringList({
                        "B|Anchors    Meet Entries: |BFEMALE|GIRL,FAY|JR|N",
                        "B|Anchors    Meet Entries: |CMALE|BOY,MO|JR|N",
                        "B|Anchors    Meet Entries: |DMIXED|BOY,MO|JR|N",
                        "B|Anchors    Meet Entries: |DMIXED|GIRL,FAY|JR|N",
                        "C|Bays    Meet Entries: |BFEMALE|GIRL,FAY|JR|N",
                        "C|Bays    Meet Entries: |CMALE|BOY,MO|JR|N",
                        "C|Bays    Meet Entries: |DMIXED|BOY,MO|JR|N",
                        "C|Bays    Meet Entries: |DMIXED|GIRL,FAY|JR|N",
                        "D|Sharks    Meet Entries: |BFEMALE|GIRL,FAY|JR|N",
                        "D|Sharks    Meet Entries: |CMALE|BOY,MO|JR|N",
                        "D|Sharks    Meet Entries: |DMIXED|BOY,MO|JR|N",
                        "D|Sharks    Meet Entries: |DMIXED|GIRL,FAY|JR|N",
                    }));
    EXPECT_EQ(printed.back().path, QStringLiteral("zarnentrygrid1.rpt"));
    EXPECT_EQ(printed.back().destination, 0);
    EXPECT_EQ(printed.back().copies, 0);
}

// Each case reuses the same swimmer and changes the events alone, so a difference in template or
// columns comes from the events or the parity.
TEST_F(EntryGridTest, ColumnsFollowTheRangeTheParityAndTheRoomOfTheTemplate)
{
    meetState().MeetTypeCode = 2;
    team(3, QStringLiteral("Sharks"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    const QStringList strokes{QStringLiteral("FREESTYLE"), QStringLiteral("BACKSTROKE"), QStringLiteral("BREASTSTROKE"),
                              QStringLiteral("BUTTERFLY")};
    const auto events = [&](const QVector<int>& numbers) {
        exec(QStringLiteral("DELETE FROM events"));
        // The stroke follows from the number modulo 4: event 1 is backstroke, 2 breaststroke, 3
        // butterfly and 4 freestyle, then it repeats. The heading checks further down rely on
        // this.
        for (int n : numbers)
            event(n, strokes.at(n % 4), 100);
    };
    // Both ends are included, so range(1, 12) has twelve numbers.
    const auto range = [](int from, int to) {
        QVector<int> v;
        for (int n = from; n <= to; ++n)
            v << n;
        return v;
    };
    // Parity 1 takes all events, 2 the odd and 3 the even ones. The third case has six columns yet
    // uses the template of twelve, so the choice goes by the events before the parity is applied.
    // The last case has ten events numbered up to 105, which shows that the count decides and not
    // the highest number.
    const struct {
        QVector<int> events;
        int parity;
        const char* templ;
        qint16 destination;
        QStringList columns;
    } cases[] = {
        {range(1, 12), 1, "zarnentrygrid2.rpt", 98,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {range(1, 10), 1, "zarnentrygrid1.rpt", 0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {range(1, 12), 2, "zarnentrygrid2.rpt", 98, {"1", "3", "5", "7", "9", "11"}},
        {range(1, 8), 3, "zarnentrygrid1.rpt", 0, {"2", "4", "6", "8"}},
        {range(1, 5) + range(101, 105), 1, "zarnentrygrid1.rpt", 0,
         {"1", "2", "3", "4", "5", "101", "102", "103", "104", "105"}},
    };
    for (const auto& k : cases) {
        events(k.events);
        EntryPrintChoices c = grid(1);
        c.OptOddEven = k.parity;
        ASSERT_TRUE(PrintGrid(c));
        EXPECT_EQ(printed.back().path, QString::fromLatin1(k.templ));
        EXPECT_EQ(printed.back().destination, k.destination);
        const QVector<QStringList> r = gridRows();
        // One row after each pass also shows that the rows of the pass before are gone.
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(columnsOf(r.at(0)), k.columns) << k.events.size() << " events, parity " << k.parity;
    }

    // Ten columns: headings lines 1 and 2 hold columns 1-8, line 3 columns 9 and 10.
    events(range(1, 10));
    ASSERT_TRUE(PrintGrid(grid(1)));
    QStringList r = gridRows().at(0);
    // Splits3 holds columns 1 to 4, twenty characters each. Column 5 opens Splits4 and is
    // backstroke again, as 5 % 4 is 1. Columns 9 and 10 leave remainders 1 and 2, hence BACK and
    // BREAST in Splits5.
    EXPECT_EQ(r.at(Splits3), pad(QStringLiteral("100Y      BACK"), 20) + pad(QStringLiteral("100Y      BREAST"), 20) +
                                 pad(QStringLiteral("100Y      FLY"), 20) + pad(QStringLiteral("100Y      FREE"), 20));
    EXPECT_EQ(r.at(Splits4).mid(0, 20), pad(QStringLiteral("100Y      BACK"), 20));
    EXPECT_EQ(r.at(Splits5).trimmed(), QStringLiteral("100Y      BACK      100Y      BREAST"));
    EXPECT_EQ(r.at(Text1), QStringLiteral("<null>"));

    // A range: both boxes or none.
    EntryPrintChoices c = grid(1);
    // The upper bound 4.5 takes in event 4 and leaves out 5. Once that box is cleared, the 3 still
    // in the other box has no effect and all ten columns return.
    c.txtev1 = QStringLiteral("3");
    c.txtev2 = QStringLiteral("4.5");
    ASSERT_TRUE(PrintGrid(c));
    EXPECT_EQ(columnsOf(gridRows().at(0)), QStringList({"3", "4"}));
    c.txtev2.clear();
    ASSERT_TRUE(PrintGrid(c));
    EXPECT_EQ(columnsOf(gridRows().at(0)).size(), 10);
}

// The prompt has to come before any change to hstable, since Cancel must leave the earlier
// contents alone.
TEST_F(EntryGridTest, MoreEventsThanFitAskFirstAndCancelPrintsNothing)
{
    meetState().MeetTypeCode = 2;
    team(3, QStringLiteral("Sharks"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    for (int n = 1; n <= 30; ++n)
        event(n, QStringLiteral("FREESTYLE"), 50);
    // This row stands for an earlier print. It must still be there after Cancel. ORDER is an SQL
    // keyword, so the column name is quoted.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (\"ORDER\") VALUES (77)"));
    // In the last part, "\r\ror" is two carriage returns followed by the word "or".
    const QString text = QStringLiteral("There is only room for 14 events across the page.\r\rEither stop here and enter "
                                        "an appropriate event range\r\ror continue here and only see the first 14 events.");
    expectMsg(QStringLiteral("Too Many Events"), text, vb::Cancel);
    EXPECT_FALSE(PrintGrid(grid(1)));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(count(QStringLiteral("hstable")), 1);

    expectMsg(QStringLiteral("Too Many Events"), text, vb::OK);
    ASSERT_TRUE(PrintGrid(grid(1)));
    const QStringList r = gridRows().at(0);
    EXPECT_EQ(columnsOf(r).size(), 14);
    EXPECT_EQ(columnsOf(r).last(), QStringLiteral("14"));
    // The headings of columns 13 and 14 go to Text1, the field that is null when ten columns are
    // printed.
    EXPECT_EQ(r.at(Text1), pad(QStringLiteral("50Y       FREE"), 20) + pad(QStringLiteral("50Y       FREE"), 20));

    // Odd events only: 30 events (15 odd) ask; 28 would not.
    EntryPrintChoices odd = grid(1);
    odd.OptOddEven = 2;
    expectMsg(QStringLiteral("Too Many Events"), text, vb::OK);
    ASSERT_TRUE(PrintGrid(odd));
    EXPECT_EQ(columnsOf(gridRows().at(0)).last(), QStringLiteral("27"));
    // Events 1 to 28 have exactly 14 odd numbers, 1 to 27, which just fit. No prompt is announced
    // for this print.
    exec(QStringLiteral("DELETE FROM events WHERE eventnum > 28"));
    ASSERT_TRUE(PrintGrid(odd));
    verifyPrompts();
}

// Events 1 to 12 fill columns 1 to 12, so a cell's place follows from its event number. Splits1
// holds ten cells of eight characters: event 2 starts at (2 - 1) * 8 = 8 and event 4 at 24. Event
// 11 is the first cell of Splits2.
TEST_F(EntryGridTest, CellsShowSeedTimesHeatsAndLanesAndRelayLegs)
{
    meetState().MeetTypeCode = 2;
    team(3, QStringLiteral("Sharks"));
    for (int n = 1; n <= 12; ++n)
        event(n, n == 4 ? QStringLiteral("MEDLEY RELAY") : QStringLiteral("FREESTYLE"), 100, QStringLiteral("0"),
              QStringLiteral("109"), n == 4 ? QStringLiteral("R") : QStringLiteral("I"));
    Athlete a;
    a.id = 1;
    // The lower-case name shows that the grid capitalizes it: "Smith,John" by default and
    // "SMITH,JOHN" with ChkCapital.
    a.first = QStringLiteral("john");
    a.last = QStringLiteral("smith");
    a.club = 3;
    athlete(a);
    swimmer(2, QStringLiteral("Leg"), QStringLiteral("Only"), 3);
    swimmer(5, QStringLiteral("No"), QStringLiteral("Entries"), 3);
    relayTeam(20, QStringLiteral("A"), QStringLiteral("Sharks"), 3);
    relayTeam(21, QStringLiteral("B"), QStringLiteral("Sharks"), 3);
    exec(QStringLiteral("UPDATE athletes SET SCHOOLYR = 'SR'"));
    entry(1, 2, QStringLiteral("65.3"), QStringLiteral("I"), 3, 4);
    // The seed 9999.55 stands for no time and prints as NT, whereas 65.3 becomes 1:05.30.
    entry(1, 11, QStringLiteral("9999.55"));
    const int relayEntry = entry(20, 4, QStringLiteral("150"), QStringLiteral("R"));
    // Athlete 2 swims second on relay A in event 4, which the cell shows as "A 2". This is her
    // sole part in the meet.
    leg(relayEntry, 2, 4, QStringLiteral("F"), QStringLiteral("A"), 2);

    ASSERT_TRUE(PrintGrid(grid(1)));
    QVector<QStringList> r = gridRows();
    ASSERT_EQ(r.size(), 4) << "the relay team without entries gets no row";
    // Without ChkCapital, an athlete who has no individual entry is still printed in capitals, and
    // so is a relay team. Athlete 1 has entries and keeps mixed case.
    EXPECT_EQ(r.at(0).at(Namee), pad(QStringLiteral("Entries,No"), 20).toUpper());
    EXPECT_EQ(r.at(0).at(Splits1).trimmed(), QString());
    EXPECT_EQ(r.at(1).at(Namee), pad(QStringLiteral("ONLY,LEG"), 20));
    EXPECT_EQ(r.at(1).at(Splits1).mid(24, 8), QStringLiteral("A 2     "));
    EXPECT_EQ(r.at(2).at(Namee), pad(QStringLiteral("Smith,John"), 20));
    EXPECT_EQ(r.at(2).at(Splits1).mid(8, 8), QStringLiteral(" 1:05.30"));
    EXPECT_EQ(r.at(2).at(Splits2).mid(0, 8), QStringLiteral("      NT"));
    EXPECT_EQ(r.at(2).at(Age), QStringLiteral("SR"));
    EXPECT_EQ(r.at(3).at(Namee), pad(QStringLiteral("SHARKS,A"), 20));
    EXPECT_EQ(r.at(3).at(Splits1).mid(24, 8), QStringLiteral(" 2:30.00"));

    EntryPrintChoices c = grid(1);
    c.OptTimeorHeat = 2;
    c.ChkCapital = true;
    ASSERT_TRUE(PrintGrid(c));
    r = gridRows();
    EXPECT_EQ(r.at(2).at(Namee), pad(QStringLiteral("SMITH,JOHN"), 20));
    EXPECT_EQ(r.at(2).at(Splits1).mid(8, 8), QStringLiteral("   H3 L4"));

    // A prelims/finals event is entered in its prelims in a meet entered by heat and lane; entered by
    // time the grid shows the final's heat and lane still.
    exec(QStringLiteral("UPDATE events SET \"DESC\" = '4' WHERE EVENTNUM = 2"));
    exec(QStringLiteral("UPDATE entries SET PRELIMHEAT = 2, PRELIMLANE = 5 WHERE EVENT = 2"));
    ASSERT_TRUE(PrintGrid(c));
    EXPECT_EQ(gridRows().at(2).at(Splits1).mid(8, 8), QStringLiteral("   H3 L4"));
    // This print uses the default choice instead of OptTimeorHeat 2, so heat and lane come from
    // the meet's setting alone.
    meetState().HeatLaneEntry = -1;
    ASSERT_TRUE(PrintGrid(grid(1)));
    EXPECT_EQ(gridRows().at(2).at(Splits1).mid(8, 8), QStringLiteral("   H2 L5"));
}

// Groups combine sex and age range here, and a row shows the columns of its own group's events.
TEST_F(EntryGridTest, AnAgeGroupMeetPrintsAPagePerAgeGroupOfItsEvents)
{
    meetState().MeetTypeCode = 1;
    team(3, QStringLiteral("Sharks"));
    team(7, QStringLiteral("Bays"));
    event(1, QStringLiteral("FREESTYLE"), 50, QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("F"));
    event(2, QStringLiteral("FREESTYLE"), 50, QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("M"));
    event(3, QStringLiteral("BACKSTROKE"), 50, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("F"));
    event(4, QStringLiteral("BACKSTROKE"), 50, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("I"),
          QStringLiteral("1"), QStringLiteral("3.00"), QStringLiteral("M"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3, QStringLiteral("F"), QStringLiteral("10"));
    swimmer(2, QStringLiteral("Bo"), QStringLiteral("Brook"), 3, QStringLiteral("M"), QStringLiteral("12"));
    swimmer(3, QStringLiteral("Cy"), QStringLiteral("Cole"), 3, QStringLiteral("M"), QStringLiteral("9"));
    entry(1, 1, QStringLiteral("40"));
    entry(2, 4, QStringLiteral("41"));
    entry(3, 2, QStringLiteral("42"));

    EntryPrintChoices c = grid(3);
    // This turns Record2 from N into Y.
    c.ChkNewPage = true;
    ASSERT_TRUE(PrintGrid(c));
    QStringList seen;
    for (const QStringList& r : gridRows())
        seen << r.at(Record1).left(1) + QLatin1Char('|') + r.at(Message1) + QLatin1Char('|') + r.at(Namee).trimmed() +
                    QLatin1Char('|') + r.at(Age) + QLatin1Char('|') + r.at(Record2) + QLatin1Char('|') +
                    columnsOf(r).join(QLatin1Char(','));
    // Bays has no athletes; athletes without entries in a group get no row in an age-group meet.
    EXPECT_EQ(seen, QStringList({
                        "C|BFEMALE 9-10|Avery,Ann|10|Y|1",
                        "C|CMALE 9-10|Cole,Cy|9|Y|2",
                        "C|EMALE 11-12|Brook,Bo|12|Y|4",
                    }));

    EntryPrintChoices bays = grid(3);
    bays.comboteamIndex = 1;
    // A single team is picked by a text with the name in 25 characters and the number in the next
    // 10.
    bays.comboteam = pad(QStringLiteral("Bays"), 25) + pad(QStringLiteral("7"), 10);
    expectMsg(QString(), QStringLiteral("No athletes selected."), vb::OK);
    EXPECT_FALSE(PrintGrid(bays));
    verifyPrompts();
}

TEST_F(EntryGridTest, BothTemplatesPrintAGridRow)
{
    meetState().MeetTypeCode = 2;
    team(3, QStringLiteral("Sharks"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    for (int n = 1; n <= 12; ++n)
        event(n, QStringLiteral("BACKSTROKE"), 100);
    entry(1, 2, QStringLiteral("65.3"));
    entry(1, 12, QStringLiteral("70.25"));
    // Twelve comes first because the second pass deletes events 11 and 12 from the same data. The
    // two passes use the two templates.
    for (int events : {12, 10}) {
        exec(QStringLiteral("DELETE FROM events WHERE eventnum > ?"), {events});
        ASSERT_TRUE(PrintGrid(grid(1)));
        ASSERT_TRUE(printed.back().model.has_value()) << printed.back().error.toStdString();
        // simplified() reduces runs of blanks to one, so the padded team heading matches "Sharks
        // Meet Entries:".
        const QString text = pdfText().simplified();
        for (const char* t : {"Sharks Meet Entries:", "FEMALE", "Avery,Ann", "1:05.30", "100Y", "BACK"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << " in " << text.toStdString();
        // The entry of 70.25 stays in the table, but its time may appear only while event 12 has a
        // column.
        EXPECT_EQ(text.contains(QStringLiteral("1:10.25")), events == 12) << text.toStdString();
    }
}
