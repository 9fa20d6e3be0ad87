/*
 * Checks, byte by byte, the fixed-width replies a timing scoreboard gets for its requests, along
 * with the name, time and request helpers they are built from. A request is first classified by
 * link type and kind character, and the matching builder then turns entrants or team rows into a
 * QByteArray. Expected texts are compared by 1-based column, so the column sums in the tests also
 * document the record layouts. The tests share no state beyond the small helpers at the top and
 * can run in any order.
 */
#include "timing/scoreboardreplies.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

// Failures show the texts.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// The characters of a reply at 1-based `position`.
QString at(const QByteArray& reply, int position, int length)
{
    // Columns count from 1 but mid() counts from 0, hence the minus one. Latin-1 maps one byte to
    // one character, so columns stay aligned. Past the end, mid() returns a short or empty text,
    // so a truncated reply shows up as a mismatch.
    return QString::fromLatin1(reply.mid(position - 1, length));
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The trailing defaults matter: line-up tests leave out the time, and a place of 0 means that any
// place seen in a reply was worked out by the builder. Heat, age and school year are not set here;
// tests that need them assign them afterwards.
ScoreboardEntrant entrant(const QString& first, const QString& last, const QString& initials, int lane,
                          const QString& time = QString(), int place = 0)
{
    ScoreboardEntrant e;
    e.first = first;
    e.last = last;
    e.initials = initials;
    e.lane = lane;
    e.time = time;
    e.place = place;
    return e;
}

// The lane character of each of the ten records, and whether team initials stand in it.
QString laneCharacters(const QByteArray& reply)
{
    // Records begin at column 117, after a 116-character head, and are 38 wide, so the lane
    // characters sit at 117, 155 and so on up to 459.
    QString lanes;
    for (int n = 0; n < 10; ++n)
        lanes += at(reply, 117 + 38 * n, 1);
    return lanes;
}

} // namespace

// The combined name has to fit 20 columns. Character 1 of the options picks the order (0 last name
// first, 1 first name first), character 3 set to 1 asks for capitals, and character 5 set to 1
// asks for the initial only.
TEST(ScoreboardName, FollowsTheNameOptions)
{
    struct Case {
        const char* what;
        QString first;
        QString last;
        QString kind;
        QString element34;
        QString combined;
    };
    const QString longFirst = QStringLiteral("Maximiliana"); // 11
    const QString longLast = QStringLiteral("Oberholtz");    // 9: with first 20 + 2 blanks = 22
    // The 19-letter pair marks the boundary: a two-character separator would give 21, a
    // one-character separator gives exactly 20. The longer pair has 20 letters, so even one
    // separator overflows and the first name shrinks to its initial.
    const QString fits19First = QStringLiteral("Annabella"); // 9
    const QString fits19Last = QStringLiteral("Kristoffer"); // 10: 19 letters together
    const Case cases[] = {
        {"last name first, short", "anna", "smith", "I", "0", "Smith, Anna"},
        {"first name first, short", "anna", "smith", "I", "1", "Anna  Smith"},
        {"19 letters take the one-character separator, last first", fits19First, fits19Last, "I", "0",
         "Kristoffer,Annabella"},
        {"19 letters take the one-character separator, first first", fits19First, fits19Last, "I", "1",
         "Annabella Kristoffer"},
        {"too long: initial only, last first", longFirst, longLast, "I", "0", "Oberholtz,M"},
        {"too long: initial only, first first", longFirst, longLast, "I", "1", "M.Oberholtz"},
        {"initial option, last first", "anna", "smith", "I", "0   1", "Smith, A"},
        {"capitals", "anna", "smith", "I", "1 1", "ANNA  SMITH"},
        {"relay: team in 18, blank, letter", "A", "Riverside Aquatic Club North", "R", "1",
         "Riverside Aquatic  A"},
        {"unknown kind takes the team form", "anna", "smith", "", "1", "Smith              A"},
    };
    // The size check states the column limit on its own, so a new case with a wrongly counted
    // expected text still fails here.
    for (const Case& c : cases) {
        const ScoreboardNameText n = ScoreboardName(c.first, c.last, c.kind, ScoreboardNameMode::Combined,
                                                    scoreboardNameOptions(c.element34));
        EXPECT_EQ(n.combined, c.combined) << c.what;
        EXPECT_LE(n.combined.size(), 20) << c.what;
    }
}

// Both parts are trimmed and padded to 20 columns, and the combined text stays empty. The same
// capitals option is passed twice: it changes the swimmer, while the relay keeps its lower case.
TEST(ScoreboardName, SeparateModeCapitalisesSwimmersAndKeepsRelaysAsStored)
{
    const ScoreboardNameOptions caps = scoreboardNameOptions(QStringLiteral("0 1"));
    const ScoreboardNameText swimmer =
        ScoreboardName(QStringLiteral(" anna "), QStringLiteral("smith"), QStringLiteral("I"),
                       ScoreboardNameMode::Separate, caps);
    EXPECT_EQ(swimmer.first, QStringLiteral("ANNA") + blanks(16));
    EXPECT_EQ(swimmer.last, QStringLiteral("SMITH") + blanks(15));
    EXPECT_TRUE(swimmer.combined.isEmpty());

    const ScoreboardNameText relay = ScoreboardName(QStringLiteral("a"), QStringLiteral("river side"),
                                                    QStringLiteral("R"), ScoreboardNameMode::Separate, caps);
    EXPECT_EQ(relay.first, QStringLiteral("a") + blanks(19));
    EXPECT_EQ(relay.last, QStringLiteral("river side") + blanks(10));
}

TEST(ScoreboardRequest, AcceptsOnlyWholeRequestsOfKnownKinds)
{
    // A whole request is eight characters: STX, five for event and heat or round, the kind
    // character, and EOT. Link type 1 selects the Display Link 3 answers and 2 the PLUS answers,
    // so the same kind 1 request maps to different builders.
    struct Case {
        const char* what;
        int linkType;
        QByteArray request;
        ScoreboardAnswer answer;
    };
    // The literals are split after \x02 because a hex escape takes in every hex digit that
    // follows; written as one literal, the digits of the event would become part of the escape.
    // The two cases with STX in second place differ on purpose: the line-up needs it first, the
    // results page does not.
    const Case cases[] = {
        {"PLUS line-up", 2,
         QByteArray("\x02"
                    "01203"
                    "1\x04"),
         ScoreboardAnswer::PlusLineUp},
        {"PLUS line-up with STX not first", 2,
         QByteArray("0\x02"
                    "1203"
                    "1\x04"),
         ScoreboardAnswer::None},
        {"PLUS results page with STX not first", 2,
         QByteArray("0\x02"
                    "1203"
                    "2\x04"),
         ScoreboardAnswer::ResultsPage},
        {"PLUS round results", 2,
         QByteArray("\x02"
                    "012P "
                    "6\x04"),
         ScoreboardAnswer::RoundResults},
        {"PLUS team scores", 2,
         QByteArray("\x02"
                    "00000"
                    "8\x04"),
         ScoreboardAnswer::TeamScores},
        {"PLUS unknown kind", 2,
         QByteArray("\x02"
                    "01203"
                    "5\x04"),
         ScoreboardAnswer::None},
        {"Display Link 3 line-up", 1,
         QByteArray("\x02"
                    "01203"
                    "1\x04"),
         ScoreboardAnswer::Link3LineUp},
        {"Display Link 3 results", 1,
         QByteArray("\x02"
                    "01203"
                    "2\x04"),
         ScoreboardAnswer::Link3Results},
        {"Display Link 3 has no team scores", 1,
         QByteArray("\x02"
                    "01203"
                    "7\x04"),
         ScoreboardAnswer::None},
        {"another link type", 3,
         QByteArray("\x02"
                    "01203"
                    "1\x04"),
         ScoreboardAnswer::None},
        {"no STX", 2,
         QByteArray("x01203"
                    "2\x04"),
         ScoreboardAnswer::None},
        {"two requests at once", 2,
         QByteArray("\x02"
                    "01203"
                    "1\x04"
                    "\x02"
                    "01203"
                    "1\x04"),
         ScoreboardAnswer::None},
        {"seven characters", 2,
         QByteArray("\x02"
                    "0120"
                    "1\x04"),
         ScoreboardAnswer::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreboardAnswerFor(c.linkType, c.request), c.answer) << c.what;

    // Event parsing is lenient: blanks around the number are accepted, "12x" stops at the first
    // non-digit and gives 12, and text without leading digits gives 0 instead of an error. The
    // round text comes back trimmed.
    const ScoreboardRequest r = scoreboardRequest(QByteArray("\x02"
                                                             " 7 P "
                                                             "6\x04"));
    EXPECT_EQ(r.eventNumber, 7);
    EXPECT_EQ(r.roundText, QStringLiteral("P"));
    EXPECT_EQ(scoreboardRequest(QByteArray("\x02"
                                           "12x03"
                                           "2\x04"))
                  .eventNumber,
              12);
    EXPECT_EQ(scoreboardRequest(QByteArray("\x02"
                                           "abc03"
                                           "2\x04"))
                  .eventNumber,
              0);
}

// Each 38-column record holds the lane (1), name (20), initials (5), time (9) and place (3). This
// line-up leaves the name columns blank and fills only the initials, trimmed and then cut or
// padded to five.
TEST(DisplayLink3, LineUpCarriesEveryLaneAndTheEntrantsInitials)
{
    const QByteArray reply = link3LineUp(
        12, 3, QStringLiteral("Girls 10&U 50 Y FREE"),
        {entrant("a", "b", " RAC ", 2), entrant("c", "d", "NORTHSIDE", 3), entrant("e", "f", "SEA", 5)});
    // Head 116, ten records of 38 and a 6-character tail make 502. ASSERT stops the test on a
    // wrong size, so the indexed reads below never run on a short reply.
    ASSERT_EQ(reply.size(), 502);
    EXPECT_EQ(reply.at(0), '\r');
    EXPECT_EQ(at(reply, 2, 7), blanks(7));
    EXPECT_EQ(at(reply, 9, 30), QStringLiteral("Girls 10&U 50 Y FREE") + blanks(10));
    EXPECT_EQ(at(reply, 39, 78), blanks(78));
    EXPECT_EQ(laneCharacters(reply), QStringLiteral("1234567890"));
    // In the line-up the record number equals the lane, so lanes 1, 4 and 6 to 10 keep their lane
    // character but have blank initials.
    for (int n = 1; n <= 10; ++n) {
        const QString expected = n == 2   ? QStringLiteral("RAC  ")
                                 : n == 3 ? QStringLiteral("NORTH")
                                 : n == 5 ? QStringLiteral("SEA  ")
                                          : blanks(5);
        EXPECT_EQ(at(reply, 117 + 38 * (n - 1) + 21, 5), expected) << "record " << n;
        EXPECT_EQ(at(reply, 117 + 38 * (n - 1) + 1, 20), blanks(20)) << "record " << n;
    }
    // The tail right-aligns the event in columns 1 to 4 and the heat in 5 and 6. The PLUS replies
    // end differently, with the event in three columns and the heat in three.
    EXPECT_EQ(at(reply, 497, 6), QStringLiteral("  12 3"));

    // An unused lane 10 shows as 0, but an entrant in lane 10 puts a 1 there, the first digit of
    // its number. Without entrants the reply is empty, not a frame of blank records.
    const QByteArray ten = link3LineUp(4, 1, QString(), {entrant("a", "b", "X", 10)});
    EXPECT_EQ(laneCharacters(ten), QStringLiteral("1234567891"));
    EXPECT_TRUE(link3LineUp(4, 1, QString(), {}).isEmpty());
}

// Records follow the ranking, not the lane. The entrants carry place 0, so the 1 and 2 in the
// reply come from the sorted order; the code time and the empty time go behind the real ones and
// get no place.
TEST(DisplayLink3, ResultsPlaceRealTimesFirstAndLeaveCodesUnplaced)
{
    // Stored as the database returns them: an empty time, the DQ and two real times.
    const QByteArray reply = link3Results(12, 3, QStringLiteral("Boys 50 Y FREE"),
                                          {entrant("a", "b", "EMP", 1, QString()),
                                           entrant("c", "d", "DQT", 2, QStringLiteral("9999.66")),
                                           entrant("e", "f", "SLO", 3, QStringLiteral("64.98")),
                                           entrant("g", "h", "FST", 4, QStringLiteral("59.99"))},
                                          false);
    ASSERT_EQ(reply.size(), 502);
    EXPECT_EQ(at(reply, 39, 78), QStringLiteral("Event 12  Heat 3") + blanks(62));
    struct Line {
        QString lane, initials, time, place;
    };
    // Listed in the expected output order, the reverse of the input. 64.98 seconds becomes
    // 1:04.98, and 59.99 keeps a colon without a minute digit.
    const Line lines[] = {
        {"4", "FST  ", "   :59.99", "1  "},
        {"3", "SLO  ", "  1:04.98", "2  "},
        {"2", "DQT  ", "       DQ", "   "},
        {"1", "EMP  ", blanks(9), "   "},
    };
    for (int n = 0; n < 4; ++n) {
        const int r = 117 + 38 * n;
        EXPECT_EQ(at(reply, r, 1), lines[n].lane) << n;
        EXPECT_EQ(at(reply, r + 21, 5), lines[n].initials) << n;
        EXPECT_EQ(at(reply, r + 26, 9), lines[n].time) << n;
        EXPECT_EQ(at(reply, r + 35, 3), lines[n].place) << n;
    }
    // The six unused records are blank including their lane character, unlike in the line-up,
    // where all ten lanes are numbered.
    EXPECT_EQ(at(reply, 117 + 38 * 4, 38 * 6), blanks(38 * 6));
    EXPECT_EQ(at(reply, 497, 6), QStringLiteral("  12 3"));
}

// An eleventh record would start at 117 + 380 = 497, which is exactly where the tail begins, so
// entrants beyond the tenth must be dropped or they would overwrite event and heat.
TEST(DisplayLink3, RecordsStayWithinTheirTenSlots)
{
    QVector<ScoreboardEntrant> twelve;
    // Times rise with the lane, 31.00 to 42.00, so ranking by time keeps lane order and the tenth
    // record holds T10 in both replies.
    for (int lane = 1; lane <= 12; ++lane)
        twelve.append(
            entrant("a", "b", QStringLiteral("T%1").arg(lane), lane, QStringLiteral("%1.00").arg(30 + lane)));
    for (const QByteArray& reply :
         {link3LineUp(7, 1, QString(), twelve), link3Results(7, 1, QString(), twelve, false)}) {
        ASSERT_EQ(reply.size(), 502);
        EXPECT_EQ(at(reply, 117 + 38 * 9 + 21, 5), QStringLiteral("T10  "));
        EXPECT_EQ(at(reply, 497, 6), QStringLiteral("   7 1"));
    }
}

// Numeric results are eight characters wide, right-aligned; the colon appears from ten seconds up
// only. Codes and empty input come back unpadded, so the caller has to fit them into its own
// column width.
TEST(ScoreboardTime, KeepsTimesUnderTenSeconds)
{
    EXPECT_EQ(scoreboardTime(QStringLiteral("9.87"), false), QStringLiteral("    9.87"));
    EXPECT_EQ(scoreboardTime(QStringLiteral("59.87"), false), QStringLiteral("  :59.87"));
    EXPECT_EQ(scoreboardTime(QStringLiteral("9999.66"), false), QStringLiteral("DQ"));
    EXPECT_EQ(scoreboardTime(QString(), false), QString());
    EXPECT_EQ(scoreboardTime(QStringLiteral("8.50"), true), QStringLiteral("    8.50"));
}

// Unlike the Display Link 3 line-up, this one writes the combined name into columns 2 to 21 of the
// record. Default name options give last name first.
TEST(DisplayLinkPlus, LineUpOfATimedFinal)
{
    ScoreboardNameOptions lastFirst;
    const QByteArray reply =
        plusLineUp(12, 3, QStringLiteral("F"), QStringLiteral("Girls 11-12 100 Y I.M."), QStringLiteral("I"),
                   {QStringLiteral(" 1:02.34 "), QString()},
                   {entrant("anna", "smith", "RAC", 2), entrant("bea", "jones", "SEA", 4)}, lastFirst);
    ASSERT_EQ(reply.size(), 502);
    const QString title = QStringLiteral("Girls 11-12 100 Y I.M.");
    // The head adds up to 8 + 30 + 30 + 30 + 9 + 9 = 116. The digits 001 end in the kind character
    // of the line-up request, as 006 and 007 do in the other replies. Both time fields are
    // right-aligned in nine columns, and the empty second one stays blank.
    const QString head = QStringLiteral("\r001F 3 ") + title.leftJustified(30) +
                         QStringLiteral("HEAT 3").leftJustified(30) +
                         (QStringLiteral("HEAT 3 ") + title).leftJustified(30, QLatin1Char(' '), true) +
                         QStringLiteral("  1:02.34") + blanks(9);
    EXPECT_EQ(at(reply, 1, 116), head);
    EXPECT_EQ(at(reply, 117 + 38, 38), QStringLiteral("2Smith, Anna         RAC  ") + blanks(12));
    EXPECT_EQ(at(reply, 117 + 38 * 3, 38), QStringLiteral("4Jones, Bea          SEA  ") + blanks(12));
    EXPECT_EQ(laneCharacters(reply), QStringLiteral("1234567890"));
    EXPECT_EQ(at(reply, 497, 6), QStringLiteral(" 12  3"));
}

// A timed final answers Finals whatever the flags say. For the other format a seeded finals heat
// wins; failing that, the prelims are shown only while they are open, and otherwise no round is
// chosen.
TEST(DisplayLinkPlus, RoundChoiceOfTheLineUp)
{
    struct Case {
        const char* what;
        QString format;
        bool finalsHeat;
        bool prelimsOpen;
        PlusRound round;
    };
    const Case cases[] = {
        {"timed final", "1", false, true, PlusRound::Finals},
        {"format 7 is a timed final", "7", false, true, PlusRound::Finals},
        {"finals heat seeded", "4", true, false, PlusRound::Finals},
        {"no finals heat, prelims lack times", "4", false, true, PlusRound::Prelims},
        {"no finals heat, prelims complete", "4", false, false, PlusRound::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plusLineUpRound(c.format, c.finalsHeat, c.prelimsOpen), c.round) << c.what;
}

// The page carries only as many records as it has entrants, so its size varies: 116 + 2 * 38 + 6 =
// 198. Bea's kind of ranking by time does not apply here: 9.99 stays second because the given
// places are shown as they are.
TEST(DisplayLinkPlus, ResultsPageLines)
{
    const QByteArray reply =
        resultsPage(12, 1, QStringLiteral("Boys 50 Y FREE"), {QString(), QStringLiteral("25.10")},
                    {entrant("tom", "miller", "RAC", 3, QStringLiteral("24.87"), 1),
                     entrant("al", "ray", "SEA", 5, QStringLiteral("9.99"), 2)},
                    ScoreboardNameOptions{}, false);
    ASSERT_EQ(reply.size(), 116 + 2 * 38 + 6);
    EXPECT_EQ(at(reply, 1, 116), QStringLiteral("\r") + blanks(7) +
                                     QStringLiteral("Boys 50 Y FREE").leftJustified(30) +
                                     QStringLiteral("Result") + blanks(24) +
                                     QStringLiteral("EV#12 Boys 50 Y FREE").leftJustified(30) + blanks(9) +
                                     QStringLiteral("    25.10"));
    // Blank (1), name (20), initials (5), place (3), time (9): place comes before time here, the
    // reverse of the Display Link 3 record. The name uses the team form, with the last name in 18
    // columns, a blank and the first letter of the first name.
    EXPECT_EQ(at(reply, 117, 38), QStringLiteral(" Miller             TRAC    1   :24.87"));
    EXPECT_EQ(at(reply, 155, 38), QStringLiteral(" Ray                ASEA    2     9.99"));
    EXPECT_EQ(at(reply, 193, 6), QStringLiteral(" 12  1"));
    // Page 2 with eight places to a page runs from (2 - 1) * 8 + 1 = 9 to 2 * 8 = 16.
    EXPECT_EQ(resultsPageFirstPlace(2, 8), 9);
    EXPECT_EQ(resultsPageLastPlace(2, 8), 16);
}

TEST(DisplayLinkPlus, RoundResultsFastestFirst)
{
    // 100.12 against 59.87 forces a numeric comparison: as text, "100.12" would sort first and
    // take place 1.
    ScoreboardEntrant slow = entrant("bea", "jones", "SEA", 4, QStringLiteral("100.12"));
    slow.heat = 2;
    slow.age = QStringLiteral("12");
    ScoreboardEntrant fast = entrant("anna", "smith", "RIVERSIDE AQUATICS", 3, QStringLiteral("59.87"));
    fast.heat = 1;
    fast.schoolYear = QStringLiteral("SR");
    ScoreboardEntrant noTime = entrant("cy", "long", "SEA", 5, QStringLiteral("9999.88"));
    noTime.heat = 3;
    // The entrants are passed out of order, with the code time in the middle, so the test covers
    // both the sorting and the dropping of entrants without a real time.
    const QByteArray reply =
        roundResults(QStringLiteral("P"), QStringLiteral("Girls 100 Y FREE"), QStringLiteral("I"),
                     {slow, noTime, fast}, ScoreboardNameOptions{}, true, false);
    // Two rows remain, since the 9999.88 entrant gets none. Each row is place 3, last name 20,
    // first name 20, year or age 2, team 16 and time 9, together 70; a closing EOT adds one.
    ASSERT_EQ(reply.size(), 38 + 2 * 70 + 1);
    EXPECT_EQ(at(reply, 1, 38),
              QStringLiteral("\r006P 2 ") + QStringLiteral("Girls 100 Y FREE").leftJustified(30));
    EXPECT_EQ(at(reply, 39, 70), QStringLiteral("  1") + QStringLiteral("Smith").leftJustified(20) +
                                     QStringLiteral("Anna").leftJustified(20) + QStringLiteral("SR") +
                                     QStringLiteral("RIVERSIDE AQUATI") + QStringLiteral("   :59.87"));
    // This entrant has no school year, so the two columns show the age instead.
    EXPECT_EQ(at(reply, 109, 70), QStringLiteral("  2") + QStringLiteral("Jones").leftJustified(20) +
                                      QStringLiteral("Bea").leftJustified(20) + QStringLiteral("12") +
                                      QStringLiteral("SEA").leftJustified(16) + QStringLiteral("  1:40.12"));
    EXPECT_EQ(reply.back(), '\x04');
    EXPECT_TRUE(roundResults(QString(), QString(), QStringLiteral("I"), {fast}, {}, true, false).isEmpty());
    EXPECT_TRUE(roundResults(QStringLiteral("P"), QString(), QStringLiteral("I"), {noTime}, {}, true, false)
                    .isEmpty());
}

// A 38-column head, one 38-column row for each team and a closing EOT give 38 + 76 + 1 = 115.
TEST(DisplayLinkPlus, TeamScores)
{
    const QVector<ScoreboardTeamScore> rows = {
        {QStringLiteral("1"), QStringLiteral("Riverside Aquatic Club of the North"), QStringLiteral("RAC"),
         QStringLiteral("412.5x"), QStringLiteral("12")},
        {QStringLiteral(" 2"), QStringLiteral("Seaside"), QStringLiteral("SEA"), QStringLiteral("380"),
         QStringLiteral("12")},
    };
    const QByteArray reply = teamScores('7',
                                        QByteArray("\x02"
                                                   "00000"
                                                   "7\x04"),
                                        rows);
    ASSERT_EQ(reply.size(), 115);
    EXPECT_EQ(at(reply, 1, 38), QStringLiteral("\r007  7 COMBINED THU EVENT# 12") + blanks(8));
    // Place 3, team name 25, initials 5, score 5. Longer values are cut, so "412.5x" loses its
    // sixth character, and scores are left-aligned, unlike times.
    EXPECT_EQ(at(reply, 39, 38), QStringLiteral("  1Riverside Aquatic Club ofRAC  412.5"));
    EXPECT_EQ(at(reply, 77, 38), QStringLiteral("  2Seaside                  SEA  380  "));
    EXPECT_EQ(reply.back(), '\x04');

    const QByteArray request("\x02"
                             "00000"
                             "8\x04");
    // With no rows the reply is the request itself plus one more EOT, so it ends in two of them
    // and is never empty.
    EXPECT_EQ(teamScores('8', request, {}), request + '\x04');

    EXPECT_TRUE(teamScoreRowMatches('8', QStringLiteral("FEMALE")));
    // FEMALE contains MALE, so a plain substring test would let women's rows into the men's
    // scores; the next check still requires text after MALE to be accepted.
    EXPECT_FALSE(teamScoreRowMatches('9', QStringLiteral("FEMALE")));
    EXPECT_TRUE(teamScoreRowMatches('9', QStringLiteral("MALE DIV 1")));
    EXPECT_FALSE(teamScoreRowMatches('7', QStringLiteral("MALE")));
}
