/*
 * Runs one small event through the results reports under different kinds of meet and compares the
 * printed rows, the media text and the web page with expected lists. A case is a list of swims
 * that meetOf writes as event 1 into emptied tables, and withPoints gives the options that select
 * that event. apParagraphs and pageRows cut the text and the rendered page down to headings,
 * places and names, so order and numbering are compared rather than layout. The cases share one
 * set of tables, so meetOf has to come before the reports of its case.
 */
#include "resultsfixture.h"

#include "reports/htmlreport.h"
#include "support/chromiumdom.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// An A meet and an A-B meet place a mixed individual timed final sex by sex, each sex of a section
// from 1: Meet Results prints it so, on paper (one and three columns), in the media text and on the
// web page. A mixed relay, and the same event in an ordinary meet, print as before.

namespace
{

class AMeetMixedEvent : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        installResultsWebPage();
    }
    struct Swim {
        const char* first;
        const char* sex;
        const char* time;
        const char* abc; // "" none
        // Given by the case, not worked out from the times: Max at 30.50 holds place 1 although
        // Fay swam 30.00, because he is the fastest boy.
        int place;       // the stored (per sex) place
        const char* points;
    };
    // Empties the tables first, so one test can build several meets in turn. An empty cutType
    // leaves cuts1 without a row, which is the ordinary meet; a null one must not be passed, as it
    // is dereferenced.
    void meetOf(const char* cutType, const QVector<Swim>& swims, const QString& ir = QStringLiteral("I"))
    {
        exec("DELETE FROM entries");
        exec("DELETE FROM events");
        exec("DELETE FROM athletes");
        exec("DELETE FROM cuts1");
        if (*cutType)
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '', ?, '', '')",
                 {QString::fromLatin1(cutType)});
        addEvent(1, "MIXED", ir == QLatin1String("R") ? 200 : 50,
                 ir == QLatin1String("R") ? "FREE RELAY" : "FREESTYLE", "1", ir);
        int lane = 0;
        for (const Swim& s : swims) {
            // The last name is the same for everyone because the patterns in pageRows and
            // apParagraphs find a swimmer by the word "Swim" after the first name.
            const qint32 id = athlete(QString::fromLatin1(s.first), QStringLiteral("Swim"), 1,
                                      QStringLiteral("10"), QString::fromLatin1(s.sex));
            if (ir == QLatin1String("R"))
                exec("UPDATE athletes SET IR = 'R' WHERE ID = ?", {id});
            ++lane;
            QVariantMap more{{"FINALPOINTS", QString::fromLatin1(s.points)}};
            // Without a letter the key stays out of the map, rather than being passed as an empty
            // string.
            if (*s.abc)
                more.insert("ABC", QString::fromLatin1(s.abc));
            result(id, 1, QString::fromLatin1(s.time), s.place, 1, lane, more);
        }
    }
    MeetResultsOptions withPoints(qint16 columns = 1)
    {
        MeetResultsOptions o = options(1, 1);
        o.ChkPoints = true;
        o.chkteamscores = false;
        o.optcolumn = columns;
        return o;
    }
    // The web page's headings and swims in their order: "GIRLS", "1 Fay 20" ...
    QStringList pageRows(const QString& file)
    {
        QString why;
        bool missing = false;
        const QString dom = chromiumDom(file, why, missing);
        // EXPECT and not ASSERT, since a fatal gtest assertion cannot stand in a function that
        // returns a value. An empty page therefore goes on and gives an empty list.
        EXPECT_FALSE(dom.isEmpty()) << why.toStdString();
        // Group 1 is filled only by a heading, groups 2 to 4 only by a swim, which is how the loop
        // tells them apart. "1 Fay Swim SHK 20" comes out as "1 Fay": the points are matched but
        // not returned.
        static const QRegularExpression item(
            QStringLiteral("\\b(GIRLS|BOYS)\\b|(\\d+)\\s+(\\w+) Swim\\s+SHK\\s+(\\d*)"));
        QStringList out;
        for (auto it = item.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            out << (m.captured(1).isEmpty() ? (m.captured(2) + QLatin1Char(' ') + m.captured(3))
                                            : m.captured(1));
        }
        return out;
    }
    // The media text's paragraphs of the event's swims, each as "place. name" joined by ", ".
    static QStringList apParagraphs(const QString& text)
    {
        QStringList out;
        static const QRegularExpression swim(QStringLiteral("(\\d+)\\. (\\w+) Swim"));
        // A line holding a single space parts the paragraphs. Blocks without a swim, such as
        // titles, are dropped, so girls and boys give two entries only if the text really
        // separates them.
        for (const QString& block : text.split(QStringLiteral("\r\n \r\n"))) {
            QStringList swims;
            for (auto it = swim.globalMatch(block); it.hasNext();) {
                const auto m = it.next();
                swims << m.captured(1) + QStringLiteral(". ") + m.captured(2);
            }
            if (!swims.isEmpty())
                out << swims.join(QStringLiteral(", "));
        }
        return out;
    }
};

} // namespace

TEST_F(AMeetMixedEvent, EachSexOfASectionIsNumberedFromOneUnderItsHeadingOnEveryRoad)
{
    // Places restart at each sex and at each division, so the A-B case expects four swimmers in
    // place 1. In the tie both girls keep place 1 with 18.5 points, half of 20 plus 17, and the
    // next girl is 3. On paper a heading stands in the first row of its group only.
    const struct {
        const char* what;
        const char* cutType; // "2" an A meet, "3" an A-B meet, "" an ordinary meet
        QVector<Swim> swims;
        QStringList paper; // GROUP|LANE|NAMEE|POINTS
        QStringList page;
        QStringList media;
    } cases[] = {
        {"A meet, no division letters",
         "2",
         {{"Fay", "F", "30.00", "", 1, "20"},
          {"Max", "M", "30.50", "", 1, "20"},
          {"Flo", "F", "31.00", "", 2, "17"},
          {"Mo", "M", "31.50", "", 2, "17"}},
         {"GIRLS|1|Fay Swim|20", "|2|Flo Swim|17", "BOYS|1|Max Swim|20", "|2|Mo Swim|17"},
         {"GIRLS", "1 Fay", "2 Flo", "BOYS", "1 Max", "2 Mo"},
         {"1. Fay, 2. Flo", "1. Max, 2. Mo"}},
        {"A meet, every swim in A",
         "2",
         {{"Fay", "F", "30.00", "A", 1, "20"},
          {"Max", "M", "30.50", "A", 1, "20"},
          {"Flo", "F", "31.00", "A", 2, "17"},
          {"Mo", "M", "31.50", "A", 2, "17"}},
         {"A DIVISION GIRLS|1|Fay Swim|20", "|2|Flo Swim|17", "BOYS|1|Max Swim|20", "|2|Mo Swim|17"},
         {"GIRLS", "1 Fay", "2 Flo", "BOYS", "1 Max", "2 Mo"},
         {"1. Fay, 2. Flo", "1. Max, 2. Mo"}},
        {"A-B meet, a girl and a boy in B",
         "3",
         {{"Fay", "F", "30.00", "A", 1, "20"},
          {"Max", "M", "30.50", "A", 1, "20"},
          {"Flo", "F", "31.00", "B", 1, "17"},
          {"Mo", "M", "31.50", "B", 1, "17"}},
         {"A DIVISION GIRLS|1|Fay Swim|20", "BOYS|1|Max Swim|20", "B DIVISION GIRLS|1|Flo Swim|17",
          "BOYS|1|Mo Swim|17"},
         {"GIRLS", "1 Fay", "BOYS", "1 Max", "GIRLS", "1 Flo", "BOYS", "1 Mo"},
         {"1. Fay", "1. Max", "1. Flo", "1. Mo"}},
        {"A meet, two girls tied",
         "2",
         {{"Fay", "F", "30.00", "A", 1, "18.5"},
          {"Max", "M", "30.50", "A", 1, "20"},
          {"Flo", "F", "30.00", "A", 1, "18.5"},
          {"Gwen", "F", "31.00", "A", 3, "16"}},
         {"A DIVISION GIRLS|1|Fay Swim|18.5", "|1|Flo Swim|18.5", "|3|Gwen Swim|16", "BOYS|1|Max Swim|20"},
         {"GIRLS", "1 Fay", "1 Flo", "3 Gwen", "BOYS", "1 Max"},
         {"1. Fay, 1. Flo, 3. Gwen", "1. Max"}},
        {"the same event in an ordinary meet",
         "",
         {{"Fay", "F", "30.00", "", 1, "20"},
          {"Max", "M", "30.50", "", 1, "20"},
          {"Flo", "F", "31.00", "", 2, "17"},
          {"Mo", "M", "31.50", "", 2, "17"}},
         {"GIRLS|1|Fay Swim|20", "|2|Flo Swim|17", "BOYS|1|Max Swim|20", "|2|Mo Swim|17"},
         {"GIRLS", "1 Fay", "2 Flo", "BOYS", "1 Max", "2 Mo"},
         {"1. Fay, 2. Flo", "1. Max, 2. Mo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        meetOf(c.cutType, c.swims);
        // The stored rows must be the same for both column counts; only the report they are laid
        // out in differs.
        for (const qint16 columns : {1, 3}) {
            MeetResultsOptions o = withPoints(columns);
            run(o);
            EXPECT_EQ(trimmedLines({"GROUP", "LANE", "NAMEE", "POINTS"}), c.paper) << columns;
            layOutResults(columns == 1 ? QStringLiteral("zarnmeetres1") : QStringLiteral("zarnmeetres3"));
        }
        EXPECT_EQ(apParagraphs(apText(withPoints())), c.media);
        // Written anew for each case before pageRows opens Results.htm, which would otherwise
        // still hold the page of the case before.
        webPage(withPoints());
        EXPECT_EQ(pageRows(path("Results.htm")), c.page);
    }
}

TEST_F(AMeetMixedEvent, AMixedRelayOfAnAMeetIsListedByTimeAsBefore)
{
    // The relay teams carry sex "X", neither girls nor boys, and places that run straight through
    // from 1 to 3.
    meetOf("2",
           {{"A", "X", "2:00.00", "A", 1, "40"},
            {"B", "X", "2:01.00", "A", 2, "34"},
            {"C", "X", "2:02.00", "A", 3, "32"}},
           QStringLiteral("R"));
    MeetResultsOptions o = withPoints();
    run(o);
    // The group is the bare "A DIVISION", with no sex heading after it. Names are not compared;
    // the differing points 40, 34 and 32 show which team stands in which row.
    EXPECT_EQ(trimmedLines({"GROUP", "LANE", "POINTS"}), QStringList({"A DIVISION|1|40", "|2|34", "|3|32"}));
}
