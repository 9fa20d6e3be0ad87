#include "accessdb.h"
#include "qstringprint.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

namespace
{

// The keys are column names of the events table. Columns such as multiage, score, Separate, LOW
// and SubAgeGroup are left out, so a plain row also tests how missing values are read; tests that
// need them insert them into the returned map.
QVariantMap ev(int num, const char* sub, const char* desc, const char* lanes,
               const char* stroke = "FREESTYLE")
{
    return {{QStringLiteral("EVENTNUM"), num},
            {QStringLiteral("SUB"), QString::fromLatin1(sub)},
            {QStringLiteral("DESC"), QString::fromLatin1(desc)},
            {QStringLiteral("lanes"), QString::fromLatin1(lanes)},
            {QStringLiteral("STROKENAME"), QString::fromLatin1(stroke)},
            {QStringLiteral("EVENTSEX"), QStringLiteral("GIRLS")},
            {QStringLiteral("EVENTDIST"), 100},
            {QStringLiteral("COURSE"), QStringLiteral("Y")},
            {QStringLiteral("IR"), QStringLiteral("I")},
            {QStringLiteral("agegroup"), QStringLiteral("9-10")},
            {QStringLiteral("shortstroke"), QStringLiteral("FREE")},
            {QStringLiteral("Prelims"), QStringLiteral("S")},
            {QStringLiteral("finals"), QStringLiteral("F")}};
}

// Answers every dialog at once, so a test cannot hang waiting for a user, and keeps what msgBox
// was asked to show.
class RecordingPrompts : public Prompts
{
public:
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        messages << prompt;
        styles << style;
        titles << title;
        return vb::OK;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    void setBusy(bool) override {}
    // The three lists grow together in msgBox: the same index in each belongs to the same box.
    QStringList messages;
    QList<int> styles;
    QStringList titles;
};

// Adds the recording prompts to the database fixture. m_prompts is a member, so each test starts
// with empty lists.
class EventListsTest : public AccessDbTest
{
protected:
    void SetUp() override
    {
        AccessDbTest::SetUp();
        // The previous prompts are kept because the installed object is shared by the whole
        // program and has to be put back.
        m_previous = installPrompts(&m_prompts);
    }
    void TearDown() override
    {
        // Must happen before the fixture is destroyed; otherwise the program would keep a pointer
        // to the dead m_prompts.
        installPrompts(m_previous);
        AccessDbTest::TearDown();
    }
    RecordingPrompts m_prompts;
    Prompts* m_previous = nullptr;
};

// ---- GetEventData ----------------------------------------------------------------------------------

TEST_F(EventListsTest, GetEventDataForEachFormatCode)
{
    struct Case {
        int event;
        const char* desc;
        const char* lanes;
        qint16 prelim;
        qint16 final;
    };
    // In codes 4 and 5 the finals lanes come from the number after the slash, so "8/6" gives 6.
    // Codes 2 and 7 use the number before it, so "10/6" gives 10, and code 1 uses the plain
    // number. A number that is missing, 0, 13 or 15 is not accepted, and the finals then get
    // LaneCount, here 8. The preliminary lanes are LaneCount in every row.
    const Case cases[] = {
        {1, "1", "6", 8, 6},    {2, "2", "8/6", 8, 8},  {3, "3", "", 8, 8},      {4, "4", "8/6", 8, 6},
        {5, "5", "2/6", 8, 6},  {6, "6", "8/15", 8, 8}, {7, "7", "10/6", 8, 10}, {8, "5", "6", 8, 8},
        {9, "4", "2/15", 8, 8}, {10, "1", "0", 8, 8},   {11, "2", "13/4", 8, 8},
    };
    // Set before the calls because GetEventData takes the lane count from here for the
    // preliminaries and as the fallback for the finals.
    meetState().LaneCount = 8;
    // All events are stored before the first lookup, so each call has to pick its row by number
    // among the others.
    for (const Case& c : cases)
        addEvent(ev(c.event, "", c.desc, c.lanes));
    for (const Case& c : cases) {
        GetEventData(static_cast<qint16>(c.event));
        const CurrentEvent& cur = currentEvent();
        EXPECT_EQ(cur.CurEventFormat, QString::fromLatin1(c.desc)) << c.event;
        EXPECT_EQ(cur.CurPrelimLanes, c.prelim) << c.event;
        EXPECT_EQ(cur.CurFinalLanes, c.final) << c.event;
        EXPECT_EQ(cur.CurEventTitle, QStringLiteral("100Y")) << c.event;
    }
}

TEST_F(EventListsTest, GetEventDataResetsEveryMemberOnEachCall)
{
    // Every optional field gets a value that differs from its default, so that anything left over
    // from event 1 would be seen after the call for event 2.
    QVariantMap first = ev(1, "A", "5", "8/6", "1M DIVING");
    first.insert(QStringLiteral("multiage"), QStringLiteral("YES"));
    first.insert(QStringLiteral("AlternatingEvents"), QStringLiteral("3"));
    first.insert(QStringLiteral("score"), QStringLiteral("NO"));
    first.insert(QStringLiteral("Separate"), QStringLiteral("GENDER"));
    addEvent(first);
    addEvent(ev(1, "B", "1", "4")); // a later sub group: never read
    addSequenceRow(1, 1, 1, QStringLiteral("P"));
    addEvent(ev(2, "", "1", "6"));
    // Flags are held as -1 for true and 0 for false, so the comparisons below test for -1 and not
    // for 1.
    meetState().MastersMeet = -1;

    GetEventData(1);
    // This is a copy, so it has to be taken again after each GetEventData call to see the new
    // values.
    CurrentEvent cur = currentEvent();
    EXPECT_EQ(cur.CurMultiAge, -1);
    EXPECT_EQ(cur.CurDiving, -1);
    EXPECT_EQ(cur.CurAlternating, 3);
    EXPECT_EQ(cur.CurScored, 0);
    // The text GENDER is turned into the code 3; an event without a Separate value gives 0, as
    // event 2 shows.
    EXPECT_EQ(cur.CurSeparateBy, 3);
    EXPECT_EQ(cur.CurSequenceFormat, QStringLiteral("P"));
    EXPECT_EQ(cur.CurPrelimLanes, 8);
    EXPECT_EQ(cur.CurFinalLanes, 6);

    // Event 2 (one round, no session, not a masters meet): nothing of event 1 survives.
    meetState().MastersMeet = 0;
    // Changed from 8 so that the lanes must be worked out again; a kept value would still read 8.
    meetState().LaneCount = 6;
    GetEventData(2);
    cur = currentEvent();
    EXPECT_EQ(cur.CurEventFormat, QStringLiteral("1"));
    EXPECT_EQ(cur.CurMultiAge, 0);
    EXPECT_EQ(cur.CurDiving, 0);
    EXPECT_EQ(cur.CurAlternating, 0);
    // Without a score value an event counts as scored. Only the text NO, as in event 1, turned it
    // off.
    EXPECT_EQ(cur.CurScored, -1);
    EXPECT_EQ(cur.CurSeparateBy, 0);
    EXPECT_EQ(cur.CurSequenceFormat, QString());
    EXPECT_EQ(cur.CurPrelimLanes, 6);

    // No such event: everything reset, CurEventFormat empty.
    GetEventData(99);
    cur = currentEvent();
    // An empty format is how a caller recognises that the event does not exist, since GetEventData
    // returns no status here.
    EXPECT_EQ(cur.CurEventFormat, QString());
    EXPECT_EQ(cur.CurStroke, QString());
    EXPECT_EQ(cur.CurEventSex, QString());
    EXPECT_EQ(cur.CurFinalLanes, 0);
    // This differs from an existing event with no score value, which gives -1: the reset value is
    // 0, and the default for missing data is applied only when a row was found.
    EXPECT_EQ(cur.CurScored, 0);
}

TEST_F(EventListsTest, GetEventDataReadsTheMainRowAndTheFirstSessionRow)
{
    // The sub group row is inserted first and has a different lane number, so the result 5 proves
    // that the choice does not follow insertion order.
    addEvent(ev(3, "A", "1", "7"));
    addEvent(ev(3, "", "1", "5")); // the row without a sub code comes first
    // Event 3 stands in sessions 2 and 3. The session 2 row is the one used although its position,
    // 4, is higher than the 1 in session 3; its lower-case letter then yields an empty format
    // instead of a search in the next row.
    addSequenceRow(2, 4, 3, QStringLiteral("h"));
    addSequenceRow(3, 1, 3, QStringLiteral("H"));
    GetEventData(3);
    EXPECT_EQ(currentEvent().CurFinalLanes, 5);
    EXPECT_EQ(currentEvent().CurMultiAge, 0);
    EXPECT_EQ(currentEvent().CurSequenceFormat, QString()); // first row "h": not a format

    // Only sub groups other than "A": no main row, no event.
    addEvent(ev(4, "B", "1", "7"));
    GetEventData(4);
    EXPECT_EQ(currentEvent().CurEventFormat, QString());

    // Null fields read as empty texts.
    db().execute(QStringLiteral("INSERT INTO events (eventnum) VALUES (9)"));
    GetEventData(9);
    // A single blank, not an empty text: the event exists but has no format code, and this keeps
    // it apart from the missing event above.
    EXPECT_EQ(currentEvent().CurEventFormat, QStringLiteral(" "));
    // A null distance reads as 0, and a null course prints as Y.
    EXPECT_EQ(currentEvent().CurEventTitle, QStringLiteral("0Y"));
    EXPECT_EQ(currentEvent().CurEventSex, QStringLiteral("X"));
}

// ---- event names and lists -------------------------------------------------------------------------

TEST_F(EventListsTest, GetEventNameFormsAndMissingEvent)
{
    QVariantMap relay = ev(5, "", "1", "6", "MEDLEY RELAY");
    relay.insert(QStringLiteral("IR"), QStringLiteral("R"));
    relay.insert(QStringLiteral("EVENTDIST"), 200);
    addEvent(relay);
    QString text;
    QString line;
    bool found = false;
    // The flag decides which form goes where. With true, text gets the abbreviated name and line
    // the fixed columns; with false, text gets the columns and line the full name.
    GetEventName(5, true, text, found, line);
    EXPECT_TRUE(found);
    EXPECT_EQ(text, QStringLiteral("GIRLS 9-10 200Y MED. REL."));
    EXPECT_EQ(line, QStringLiteral("GIRLS  9-10      200Y      MEDLEY RELAY        "));
    GetEventName(5, false, text, found, line);
    EXPECT_EQ(text, QStringLiteral("GIRLS  9-10      200Y      MEDLEY RELAY        "));
    EXPECT_EQ(line, QStringLiteral("GIRLS 9-10 200Y MEDLEY RELAY"));

    GetEventName(6, true, text, found, line);
    EXPECT_FALSE(found);
    // A missing event leaves text as it was, here still the columns of event 5, so a caller has to
    // look at found before using it.
    EXPECT_EQ(text, QStringLiteral("GIRLS  9-10      200Y      MEDLEY RELAY        "));
}

TEST_F(EventListsTest, FillEventListLinesAndEmptyList)
{
    QVariantMap sevenA = ev(7, "A", "1", "6");
    sevenA.insert(QStringLiteral("SubAgeGroup"), QStringLiteral("9"));
    QVariantMap sevenB = ev(7, "B", "1", "6");
    sevenB.insert(QStringLiteral("SubAgeGroup"), QStringLiteral("10"));
    // Rows go in as 12, 7B, 7A, so the expected order by number and then sub code must come from
    // the query.
    addEvent(ev(12, "", "1", "6"));
    addEvent(sevenB);
    addEvent(sevenA);

    QStringList lines;
    // Lines start at index 1; element 0 stays empty.
    FillEventList(lines, false, 0);
    EXPECT_EQ(lines, (QStringList{QString(), QStringLiteral("7   A GIRLS 9-10 100Y FREE"),
                                  QStringLiteral("7   B GIRLS 9-10 100Y FREE"),
                                  QStringLiteral("12    GIRLS 9-10 100Y FREE")}));
    FillEventList(lines, false, 1);
    // Selection 1 prints the sub group's own age, so B reads "10" where selection 0 printed
    // "9-10".
    EXPECT_EQ(lines.at(2), QStringLiteral("7   B GIRLS 10 100Y FREE"));
    // Selection 2 lists each event number once and without a sub code: the two rows of event 7
    // become one line.
    FillEventList(lines, false, 2);
    EXPECT_EQ(lines, (QStringList{QString(), QStringLiteral("7     GIRLS 9-10 100Y FREE"),
                                  QStringLiteral("12    GIRLS 9-10 100Y FREE")}));
    FillEventList(lines, true, 2);
    // With distanceOnly set the line is cut down to distance and stroke, whatever the selection.
    EXPECT_EQ(lines.at(1), QStringLiteral("100Y FREE"));

    // No events: the caller's array is emptied, not left with the earlier lines.
    db().execute(QStringLiteral("DELETE FROM events"));
    FillEventList(lines, false, 0);
    EXPECT_EQ(lines, QStringList(1));
}

TEST_F(EventListsTest, LoadEventLinesByEventNumber)
{
    // LoadEventLines passes the meet's course on to the 65-column line, where it is found at
    // column 47.
    meetState().MeetCourse = QStringLiteral("Y");
    for (int n : {1, 2, 5}) {
        // Event 5 is stored with sub code A, which counts as a main row just like an empty code.
        // The B row added below must not raise the count.
        QVariantMap e = ev(n, n == 5 ? "A" : "", "1", "6");
        e.insert(QStringLiteral("LOW"), QStringLiteral("15"));
        e.insert(QStringLiteral("HIGH"), QStringLiteral("109"));
        addEvent(e);
    }
    addEvent(ev(5, "B", "1", "6")); // not a main row
    QStringList lines;
    qint16 count = -1;
    LoadEventLines(lines, count, 0);
    EXPECT_EQ(count, 3);
    // The index is the event number, so the size is the highest number plus one: events 1, 2 and 5
    // give 6 elements while count is 3. The gaps at 3 and 4 hold one blank, not an empty text.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(0), QString());
    EXPECT_EQ(lines.at(3), QStringLiteral(" "));
    EXPECT_EQ(lines.at(4), QStringLiteral(" "));
    EXPECT_EQ(lines.at(1).size(), 65);
    EXPECT_EQ(lines.at(1).mid(9, 5), QStringLiteral("15 0 "));
    EXPECT_EQ(lines.at(1).at(47), QLatin1Char('Y'));
    // With 1 as last argument the elements hold readable titles instead of the 65-column lines.
    LoadEventLines(lines, count, 1);
    EXPECT_EQ(lines.at(5), QStringLiteral("GIRLS 15&OVER 100YD FREESTYLE"));

    db().execute(QStringLiteral("DELETE FROM events"));
    LoadEventLines(lines, count, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines, QStringList(1));
}

TEST_F(EventListsTest, CountEventNumbersCountsSubGroupsOnce)
{
    qint16 count = -1;
    CountEventNumbers(count);
    EXPECT_EQ(count, 0);
    addEvent(ev(3, "A", "1", "6"));
    addEvent(ev(3, "B", "1", "6"));
    addEvent(ev(4, "", "1", "6"));
    CountEventNumbers(count);
    // Three rows but two numbers: 3A and 3B are one event.
    EXPECT_EQ(count, 2);
    // With the table gone the query fails, and the count must become 0 instead of keeping the
    // earlier 2.
    db().execute(QStringLiteral("DROP TABLE events"));
    CountEventNumbers(count);
    EXPECT_EQ(count, 0);
}

// ---- teams and sessions ----------------------------------------------------------------------------

TEST_F(EventListsTest, LoadTeamListLinesInNameOrder)
{
    addTeam(QStringLiteral("Sharks"), QStringLiteral("SHK"), QStringLiteral("PC"));
    addTeam(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), QStringLiteral("SIXSIX"), QStringLiteral("NCA"));
    // The lower-case name tests the sort order: ignoring case it stands between A and S, while a
    // plain comparison by character code would put it last. The other columns stay null and must
    // print as blanks.
    db().execute(QStringLiteral("INSERT INTO teams (namee) VALUES ('dolphins')"));
    QStringList lines;
    qint16 count = 0;
    LoadTeamList(lines, count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(lines.size(), 4);
    // The number column holds the team's own number, given in the order of insertion, and not its
    // place in the sorted list: the first line shows 2, the last one 1.
    EXPECT_EQ(lines.at(1), QStringLiteral("ABCDEFGHIJKLMNOPQRST     2         SIXSI NC"));
    EXPECT_EQ(lines.at(2),
              QStringLiteral("dolphins").leftJustified(25) + QStringLiteral("3").leftJustified(18));
    EXPECT_EQ(lines.at(3), QStringLiteral("Sharks                   1         SHK   PC"));

    db().execute(QStringLiteral("DELETE FROM teams"));
    LoadTeamList(lines, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines, QStringList(1));
}

TEST_F(EventListsTest, GetSequenceOrderPositionsAndEmptySession)
{
    // Positions are added out of order and with a gap, and one row belongs to session 5, so
    // sorting and filtering both show in the result.
    addSequenceRow(4, 5, 10, QStringLiteral("H"));
    addSequenceRow(4, 1, 11, QStringLiteral("H"));
    addSequenceRow(5, 3, 12, QStringLiteral("H"));
    addSequenceRow(4, 2, 13, QStringLiteral("H"));
    qint16 count = 0;
    QVector<qint16> positions;
    bool failed = true;
    GetSequenceOrder(count, positions, 4, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(count, 3);
    // Element 0 is unused. The stored positions are returned as they are, so after 2 comes 5; they
    // are not renumbered to 1, 2, 3.
    EXPECT_EQ(positions, (QVector<qint16>{0, 1, 2, 5}));
    EXPECT_TRUE(m_prompts.messages.isEmpty());

    // Session 9 has no rows. The call must clear the count and positions of session 4, set failed
    // and show exactly one message.
    GetSequenceOrder(count, positions, 9, failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(positions, QVector<qint16>(1, 0));
    ASSERT_EQ(m_prompts.messages.size(), 1);
    EXPECT_EQ(m_prompts.messages.at(0),
              QStringLiteral("Event Sequence not found.  Create an Event sequence first."));
    EXPECT_EQ(m_prompts.styles.at(0), vb::OKOnly);
    EXPECT_EQ(m_prompts.titles.at(0), QString());
}

} // namespace
