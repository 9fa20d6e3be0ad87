/*
 * Builds one-event meets in a test database, sends them down each road that can store scoring
 * places and points, and requires the same result from each. A case's swims are inserted, typed
 * and saved, then read back as short strings. The scoring run and the merge's pointing start from
 * cleared points, while the repeated save writes over what the run left. Prints and previews are
 * caught by installed handlers that copy the report table at that moment, and the web page is read
 * back from a temporary folder. Database rows, the typed swims and the screen state are shared
 * between these steps, so their order matters.
 */
#include "test_savemeet.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/textfile.h"
#include "results/eventresultspage.h"
#include "results/eventresultsprint.h"
#include "results/save.h"
#include "results/savescore.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "support/recordingprompts.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// An A meet and an A-B meet that score one time-standard class: within the class each group the save
// places apart (each sex of a mixed individual timed final, each sub group of a multi-age one) is
// pointed apart, and an exhibition swim takes no scoring place anywhere. The save, the merge's and
// imports' points, the scoring run and a save after the run store the same; the results screen's
// print, preview and web page number each sex of a class from 1, girls first.

namespace
{

// One typed swim, which becomes one athlete and one entry in event 1. The name must be a single
// word, because the report and page readers pick it out as the first word before the last name
// "Swim". The time is the text as typed, and the team is the number stored in the athlete's CLUB.
struct ClassSwim {
    const char* name;
    const char* sex;
    int age;
    const char* time;
    int team;
    bool exhibition = false;
};
// How event 1 is set up for a case. The cut times matter only when cutType is not empty. The mixed
// and multiAge flags are independent, and with both set the event has four groups: two sexes in
// each of two age groups.
struct ClassShape {
    const char* cutType; // cuts1.TYPE; "" no cut lists
    const char* aCut = "";
    const char* bCut = "";
    bool mixed = false;
    bool multiAge = false; // sub groups 9-10 and 11-12
};

// The fixture keeps what a case needs from one step to the next: the typed swims, the captured
// reports, the page folder and the screen's state. Its readers turn database rows and page lines
// into plain string lists, so a failed comparison shows names, places and points directly.
class ClassScoring : public SaveMeet
{
protected:
    using Swim = ClassSwim;
    using Shape = ClassShape;

    void SetUp() override
    {
        SaveMeet::SetUp();
        meetState().NoviceUser = 0;
        prompts.emplace();
        // Points for places 1 to 8. All expected values come from this list: first place earns 20,
        // second 17, third 16, and a tie for second shares (17 + 16) / 2 = 16.5 each.
        setPoints({QStringLiteral("20"), QStringLiteral("17"), QStringLiteral("16"), QStringLiteral("15"),
                   QStringLiteral("14"), QStringLiteral("13"), QStringLiteral("12"), QStringLiteral("11")});
        savesetup(meetState().SetupValues);
        setupValue(SetupAutoPrintOptions) = QString(10, QLatin1Char(' '));
        CurrentTeamScoresMode().clear();
        ASSERT_TRUE(pages.isValid());
        setupValue(SetupHtmlFolder) = pages.path();
        // Both handlers copy the report rows as soon as they are called, since the next report may
        // fill the same table again.
        m_oldPreview =
            installReportPreview([this](const QString&, qint16, qint16) { printed << reportRows(); });
        m_oldPrinter = installReportPrinter([this](const QString&, qint16, qint16, const QString&,
                                                   const QString&) { printed << reportRows(); });
        options.combonumprint = 1;
        options.chkinclude[7] = true; // points
        // The web page is produced through this hook, which runs PRINTHTML on the fixture's own
        // state. pageRows() then reads the file from the temporary folder set above.
        screen.open = [this](const QString&, const QString&) { EXPECT_TRUE(PRINTHTML(state)); };
    }
    void TearDown() override
    {
        // The installed handlers capture this fixture, so the old ones must be back before it is
        // destroyed. The prompts were created after the base SetUp and therefore go before the
        // base TearDown.
        installReportPreview(m_oldPreview);
        installReportPrinter(m_oldPrinter);
        prompts.reset();
        SaveMeet::TearDown();
    }

    // Event 1 with its swims typed in heat 1 and saved as the results screen saves them.
    void meet(const Shape& shape, const QVector<Swim>& swims)
    {
        // One test runs several cases on the same database, so cut rows from the case before must
        // go, even when the new shape adds none.
        exec(QStringLiteral("DELETE FROM cuts1"));
        if (*shape.cutType) {
            const QString insert = QStringLiteral(
                "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (1, ?, ?, ?, 'M', '')");
            exec(insert, {QString::fromLatin1(shape.aCut), QString::fromLatin1(shape.cutType),
                          QStringLiteral("ACUT")});
            exec(insert, {QString::fromLatin1(shape.bCut), QString::fromLatin1(shape.cutType),
                          QStringLiteral("BCUT")});
        }
        // A multi-age event gets one event row for each sub group. The other shapes leave the loop
        // after the first row and never use the age limits.
        const char* groups[][3] = {{"A", "9", "10"}, {"B", "11", "12"}};
        for (const auto& g : groups) {
            Event e;
            if (shape.mixed) {
                e.sx = QStringLiteral("X");
                e.eventsex = QStringLiteral("MIXED");
            }
            if (shape.multiAge) {
                e.multiage = QStringLiteral("YES");
                e.sub = QString::fromLatin1(g[0]);
                e.subLow = QString::fromLatin1(g[1]);
                e.subHigh = QString::fromLatin1(g[2]);
            }
            addEvent(e);
            if (!shape.multiAge)
                break;
        }
        // Numbering starts at 1 in each meet, and the number serves as athlete ID and as lane.
        // Callers that build a second meet must therefore empty the athletes, entries and events
        // first.
        int eid = 0;
        for (const Swim& s : swims) {
            ++eid;
            exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, IR) VALUES (?, ?, "
                                "'Swim', ?, ?, ?, 'I')"),
                 {eid, QString::fromLatin1(s.name), QString::number(s.age), QString::fromLatin1(s.sex),
                  s.team});
            addEntry(eid, 1, {{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), eid}});
        }
        m_swims = swims;
        show(1);
        if (shape.mixed) {
            // Checks that the loaded event really is mixed before anything is saved. The ASSERT
            // leaves only meet(), so the calling test still goes on after a failure.
            ASSERT_EQ(currentEvent().CurEventSex, QStringLiteral("X"));
        }
        saveTyped();
    }
    // Types the swims of the last meet() again and saves them. The numbers are counted afresh by
    // position, so m_swims must keep the order in which meet() inserted the entries. Stored points
    // are not cleared here, so a later call shows what a save does on top of existing results.
    void saveTyped()
    {
        clearWorkRows();
        int eid = 0;
        for (const Swim& s : std::as_const(m_swims)) {
            ++eid;
            addSwim(eid, QString::fromLatin1(s.time), 1, eid,
                    {{QStringLiteral("SEX"), QString::fromLatin1(s.sex)},
                     {QStringLiteral("AGE"), QString::number(s.age)},
                     {QStringLiteral("EXHIB"), s.exhibition ? -1 : 0}});
        }
        show(1);
        ASSERT_EQ(save(), 0);
    }
    // Every swim's "name scoreplace/points", in entry order.
    QStringList stored()
    {
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT a.FIRST, e.scoreplace, e.FINALPOINTS FROM entries e JOIN athletes a ON "
                           "a.ID = e.ATHLETEID "
                           "ORDER BY e.EID"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') + rs.field(1).toString() + QLatin1Char('/') +
                       rs.field(2).toString();
        return out;
    }
    // The team scores of a run from the Scoring screen's entry point, with the stored points cleared
    // first: "team points".
    QStringList scoringRun()
    {
        // Clearing first proves that the values read afterwards come from the run and not from the
        // save before it. Callers must take storedTotals() before this call.
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
        ScoringState scoring;
        ScoringScreenOptions o;
        HeadlessScoringView view;
        // Start and end are both event 1, the only event a meet here has.
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QStringLiteral("1");
        qint16 start = 1, end = 1, sequence = 1, kind = 0, type = 1, html = 0, age = 0;
        QString name;
        SCORETHEM(scoring, o, view, start, end, sequence, kind, type, html, age, name);
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT trim(TEAM), POINTS FROM hstable WHERE \"NEXT\" = 555 ORDER BY 1"));
        // Points are formatted with one decimal, exactly as in storedTotals(), so the two lists
        // can be compared as text: 20 + 17 reads "37.0" and 20 + 16.5 reads "36.5".
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') +
                       QString::number(rs.field(1).toDouble(), 'f', 1);
        return out;
    }
    // The sum of each team's stored points, as the run's team scores read.
    QStringList storedTotals()
    {
        QStringList out;
        // FINALPOINTS is text such as "16.500", so val() turns it into a number before summing.
        // Teams whose sum is zero are left out, and sorting by name gives the same order as the
        // run's list.
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral(
            "SELECT t.NAMEE, sum(val(e.FINALPOINTS)) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
            "JOIN teams t ON t.TEAMID = a.CLUB GROUP BY t.NAMEE HAVING sum(val(e.FINALPOINTS)) > 0 ORDER BY "
            "1"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char(' ') +
                       QString::number(rs.field(1).toDouble(), 'f', 1);
        return out;
    }
    // The merge's and imports' road: the stored places pointed again over cleared points.
    void pointAsTheMergeDoes()
    {
        // Only the scoring place and the points are cleared. The places stored by the save stay,
        // and they are what the pointing works from.
        exec(QStringLiteral("UPDATE entries SET scoreplace = 0, FINALPOINTS = '0'"));
        Database& db = *meetState().MeetDatabase;
        Transaction t(db);
        pointStoredRounds(db, QSet<int>{1});
        t.commit();
    }

    // The print's rows as a reader sees them: a group's heading where its group starts, then
    // "place name points".
    static QStringList reportRows()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral(
            "SELECT \"GROUP\", \"ORDER\", PLACE, NAMEE, POINTS FROM hstable6 ORDER BY SEQUENCE"));
        // Empty until the first row, so the first group gets its heading whatever its ORDER value
        // is.
        std::optional<qint64> order;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 o = rs.field(1).toLongLong();
            const QString group = rs.field(0).toString().trimmed();
            // A heading is added only when ORDER changes and the group has a name. Rows of an
            // event without headings therefore come out as plain result lines.
            if ((!order || *order != o) && !group.isEmpty())
                out << group;
            order = o;
            // Keeps the first word of the name, so "Fia Swim" with place 1 and 20 points becomes
            // "1 Fia 20". The last trim removes the space left by empty points, giving "1 Mo".
            out << QStringList{rs.field(2).toString().trimmed(),
                               rs.field(3).toString().trimmed().section(u' ', 0, 0),
                               rs.field(4).toString().trimmed()}
                       .join(QLatin1Char(' '))
                       .trimmed();
        }
        return out;
    }
    // The web page's headings and rows in the same form.
    QStringList pageRows()
    {
        QStringList out;
        bool rows = false;
        // Captures the place, the first name and the last two words of the line. If only spaces
        // follow the second to last capture, the points capture is empty. The pattern relies on
        // meet() giving each athlete the last name "Swim".
        static const QRegularExpression result(
            QStringLiteral("^(\\S*)\\s+(\\w+) Swim.*?\\s(\\S+)\\s*(\\S*)$"));
        const std::optional<QStringList> page =
            readLines1252(QDir(pages.path()).filePath(state.HtmlFileName));
        // EXPECT is used because ASSERT cannot return from a function that returns a value. A page
        // that could not be read counts as empty, so the comparison in the caller fails as well.
        EXPECT_TRUE(page.has_value());
        for (const QString& line : page.value_or(QStringList())) {
            // Nothing above the column heading line is read, and a repeated heading line is
            // skipped too.
            if (line.contains(QLatin1String("POINTS"))) {
                rows = true;
                continue;
            }
            if (!rows || line.trimmed().isEmpty() || line.startsWith(QLatin1Char('<')))
                continue;
            // A group heading is known by its five leading spaces and by having no athlete's last
            // name in it. A result line with an empty place may also start with spaces, hence the
            // second condition.
            if (line.startsWith(QStringLiteral("     ")) && !line.contains(QLatin1String(" Swim"))) {
                out << line.trimmed();
                continue;
            }
            const auto m = result.match(line);
            if (m.hasMatch()) {
                const QString points = m.captured(4);
                out << QStringList{m.captured(1), m.captured(2), points}.join(QLatin1Char(' ')).trimmed();
            }
        }
        return out;
    }
    // The event printed, previewed and put on the web page from the results screen.
    void expectPrinted(const QStringList& rows)
    {
        printed.clear();
        state.SavedEvent = 1;
        state.GridChanged = false;
        // With no page name the two calls below go to the handlers, while the name set later turns
        // the same print call into a web page.
        state.HtmlFileName.clear();
        state.PrintToPrinter = 1;
        EXPECT_EQ(EventResultsPrint(state, options, screen), PrintEnd::Printed);
        EXPECT_EQ(previewEventResults(state, options, screen), PrintEnd::Printed);
        // Stops here unless exactly two reports were captured, because the next lines index both.
        ASSERT_EQ(printed.size(), 2);
        EXPECT_EQ(printed[0], rows) << "print";
        EXPECT_EQ(printed[1], rows) << "preview";
        // The name must stay set until pageRows() has read the file, since it builds the path from
        // it.
        state.HtmlFileName = QStringLiteral("ev1.htm");
        EXPECT_EQ(EventResultsPrint(state, options, screen), PrintEnd::WebPage);
        EXPECT_EQ(pageRows(), rows) << "web page";
        state.HtmlFileName.clear();
    }

    // Optional so that the recorder lives from SetUp to TearDown instead of as long as the fixture
    // object.
    std::optional<RecordingPrompts> prompts;
    QTemporaryDir pages;
    EventResultsOptions options;
    EventResultsScreen screen;
    QVector<QStringList> printed;

private:
    QVector<Swim> m_swims;
    ReportPreviewHandler m_oldPreview;
    ReportPrinter m_oldPrinter;
};

// With the cut at 31.20, Fia, Max and Flo of the four swims below make the A class, and Mo at
// 31.50 falls into B.
const ClassShape aMeetMixed{"21  1", "31.20", "", true};
// The A cut of 30.60 keeps Fia and Max, the B cut of 31.20 takes Flo at 31.00, and Mo at 31.50 is
// left for C.
const ClassShape abMeetMixed{"312 3", "30.60", "31.20", true};
// Girls and boys alternate by time, so numbering the sexes together would show at once: Fia, Max
// and Flo would be 1, 2 and 3 instead of 1, 1 and 2.
const QVector<ClassSwim> mixedFour{{"Fia", "F", 10, "30.00", 1},
                                   {"Max", "M", 10, "30.50", 2},
                                   {"Flo", "F", 10, "31.00", 1},
                                   {"Mo", "M", 10, "31.50", 2}};

} // namespace

using Swim = ClassSwim;
using Shape = ClassShape;

// Stored and printed places differ on purpose outside the scoring class. Mo is stored as "0/0"
// because his class earns nothing, yet the print still numbers him 1 among the boys of his
// division.
TEST_F(ClassScoring, EachGroupTheSavePlacesApartIsPointedAndNumberedApartWithinItsClass)
{
    const struct {
        const char* what;
        Shape shape;
        QVector<Swim> swims;
        QStringList stored; // "name scoreplace/points" by entry
        QStringList printed;
    } cases[] = {
        {"A meet scoring A, a mixed timed final",
         aMeetMixed,
         mixedFour,
         {"Fia 1/20", "Max 1/20", "Flo 2/17", "Mo 0/0"},
         {"A DIVISION GIRLS", "1 Fia 20", "2 Flo 17", "BOYS", "1 Max 20", "B DIVISION BOYS", "1 Mo"}},
        {"A-B meet scoring A, a mixed timed final",
         abMeetMixed,
         mixedFour,
         {"Fia 1/20", "Max 1/20", "Flo 0/0", "Mo 0/0"},
         {"A DIVISION GIRLS", "1 Fia 20", "BOYS", "1 Max 20", "B DIVISION GIRLS", "1 Flo", "C DIVISION BOYS",
          "1 Mo"}},
        {"A meet scoring A, a multi-age timed final",
         {"21  1", "33.00", "", false, true},
         {{"Kim", "F", 10, "32.50", 1},
          {"Lea", "F", 10, "33.50", 2},
          {"Mae", "F", 12, "31.00", 2},
          {"Nan", "F", 12, "31.50", 1}},
         {"Kim 1/20", "Lea 0/0", "Mae 1/20", "Nan 2/17"},
         {"A DIVISION 9-10", "1 Kim 20", "A DIVISION 11-12", "1 Mae 20", "2 Nan 17", "B DIVISION 9-10",
          "1 Lea"}},
        {"A meet scoring A, a mixed multi-age timed final",
         {"21  1", "33.00", "", true, true},
         {{"Kim", "F", 10, "32.50", 1},
          {"Ken", "M", 10, "32.00", 2},
          {"Mae", "F", 12, "31.00", 2},
          {"Max", "M", 12, "30.00", 1},
          {"Nan", "F", 12, "31.50", 1}},
         {"Kim 1/20", "Ken 1/20", "Mae 1/20", "Max 1/20", "Nan 2/17"},
         {"A DIVISION GIRLS 9-10", "1 Kim 20", "A DIVISION GIRLS 11-12", "1 Mae 20", "2 Nan 17",
          "A DIVISION BOYS 9-10", "1 Ken 20", "A DIVISION BOYS 11-12", "1 Max 20"}},
        // Guard: an A meet that scores no single class points and prints by sex as any meet.
        {"A meet scoring every class, a mixed timed final",
         {"21   ", "31.20", "", true},
         mixedFour,
         {"Fia 1/20", "Max 1/20", "Flo 2/17", "Mo 2/17"},
         {"GIRLS", "1 Fia 20", "2 Flo 17", "BOYS", "1 Max 20", "2 Mo 17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        meet(c.shape, c.swims);
        EXPECT_EQ(stored(), c.stored) << "the save";
        // Taken from the save's points now, because scoringRun() clears them before it scores.
        const QStringList totals = storedTotals();
        EXPECT_EQ(scoringRun(), totals) << "the run's team scores";
        EXPECT_EQ(stored(), c.stored) << "the run";
        saveTyped();
        EXPECT_EQ(stored(), c.stored) << "a save after the run";
        pointAsTheMergeDoes();
        EXPECT_EQ(stored(), c.stored) << "the merge's points";
        // Comes last, so the reports show the points left by the merge's road.
        expectPrinted(c.printed);
    }
}

TEST_F(ClassScoring, AnExhibitionSwimTakesNoScoringPlaceOnAnyRoad)
{
    // The exhibition swim is put in the middle, first and last of the class. In the first case
    // Fay's 30.50 is passed over, so Bea and Cat tie for place 2 and get 16.500 each. Their 31.00
    // equals the cut and still counts as A.
    const struct {
        const char* what;
        Shape shape;
        int meetType; // 1 age group, 2 high school
        QVector<Swim> swims;
        QStringList stored;
    } cases[] = {
        {"A meet, the exhibition swim in the middle, a tie behind it",
         {"21  1", "31.00", ""},
         1,
         {{"Ann", "F", 10, "30.00", 1},
          {"Fay", "F", 10, "30.50", 2, true},
          {"Bea", "F", 10, "31.00", 2},
          {"Cat", "F", 10, "31.00", 1},
          {"Dot", "F", 10, "32.00", 1}},
         {"Ann 1/20", "Fay 0/0", "Bea 2/16.500", "Cat 2/16.500", "Dot 0/0"}},
        {"A meet, the exhibition swim fastest",
         {"21  1", "31.00", ""},
         1,
         {{"Ava", "F", 10, "29.80", 1},
          {"Bea", "F", 10, "29.00", 2, true},
          {"Dia", "F", 10, "30.10", 2},
          {"Eva", "F", 10, "32.00", 1}},
         {"Ava 1/20", "Bea 0/0", "Dia 2/17", "Eva 0/0"}},
        {"A meet, the exhibition swim last of the class",
         {"21  1", "31.00", ""},
         1,
         {{"Ann", "F", 10, "30.00", 1},
          {"Bea", "F", 10, "30.20", 2},
          {"Fay", "F", 10, "30.90", 2, true},
          {"Cat", "F", 10, "31.00", 1}},
         {"Ann 1/20", "Bea 2/17", "Fay 0/0", "Cat 3/16"}},
        {"A-B meet scoring A",
         {"312 3", "31.00", "33.00"},
         1,
         {{"Ann", "F", 10, "30.00", 1},
          {"Fay", "F", 10, "30.10", 2, true},
          {"Bea", "F", 10, "30.50", 2},
          {"Cat", "F", 10, "32.00", 1}},
         {"Ann 1/20", "Fay 0/0", "Bea 2/17", "Cat 0/0"}},
        {"high-school meet, A-B scoring A",
         {"312 3", "31.00", "33.00"},
         2,
         {{"Ann", "F", 10, "30.00", 1},
          {"Bea", "F", 10, "30.10", 2},
          {"Cia", "F", 10, "30.20", 1},
          {"Dee", "F", 10, "30.30", 2},
          {"Fay", "F", 10, "30.40", 1, true},
          {"Gia", "F", 10, "30.50", 2}},
         {"Ann 1/20", "Bea 2/17", "Cia 3/16", "Dee 4/15", "Fay 0/0", "Gia 5/14"}},
        {"an ordinary meet",
         {""},
         1,
         {{"Ann", "F", 10, "30.00", 1}, {"Fay", "F", 10, "30.10", 2, true}, {"Bea", "F", 10, "30.50", 2}},
         {"Ann 1/20", "Fay 0/0", "Bea 2/17"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM athletes"));
        // Set before meet(), which already saves, and set for each case so that the high-school
        // value does not carry over to the next one.
        meetState().MeetTypeCode = static_cast<qint16>(c.meetType);
        meet(c.shape, c.swims);
        EXPECT_EQ(stored(), c.stored) << "the save";
        const QStringList totals = storedTotals();
        EXPECT_EQ(scoringRun(), totals) << "the run's team scores";
        EXPECT_EQ(stored(), c.stored) << "the run";
        saveTyped();
        EXPECT_EQ(stored(), c.stored) << "a save after the run";
        pointAsTheMergeDoes();
        EXPECT_EQ(stored(), c.stored) << "the merge's points";
    }
}

// The event print numbers a class without its exhibition swim, which prints "EXH".
TEST_F(ClassScoring, TheEventPrintNumbersAClassPastItsExhibitionSwim)
{
    meet({"21  1", "31.00", ""}, {{"Ava", "F", 10, "29.80", 1},
                                  {"Bea", "F", 10, "29.00", 2, true},
                                  {"Dia", "F", 10, "30.10", 2},
                                  {"Eva", "F", 10, "32.00", 1}});
    // Bea has the fastest time but takes no number, so Ava is 1 and Dia 2, and Bea follows the
    // placed swims without points. Eva's 32.00 misses the 31.00 cut, so she starts again at 1 in
    // the B division and earns nothing.
    expectPrinted({"A DIVISION", "1 Ava 20", "2 Dia 17", "EXH Bea", "B DIVISION", "1 Eva"});
}
