/*
 * Tests the high-point printouts at two levels: plain functions on fixed-width lines, and whole
 * web pages written for a test meet. The plain tests pass lists of lines or points to the limit,
 * place and sort functions. The page tests work through a PrintingState, whose PrintDestination
 * names the output and whose PrintHtml holds the format, and end the page with endHTML after the
 * score and group parts. The finished page is read back as text and then loaded in headless
 * Chromium, to compare what was written with what a browser makes of it.
 */
#include "platform/db/database.h"
#include "platform/textfile.h"
#include "scoring/hpprint.h"
#include "store/meetstate.h"
#include "support/chromiumdom.h"
#include "support/testmeet.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace
{

// A high-point line: the name and team in characters 1-50, the points in 51-60.
QString hpLine(const QString& name, const QString& team, const char* points)
{
    // leftJustified pads but does not cut here, so a name or team over 25 characters would push
    // the points out of 51-60.
    return name.leftJustified(25) + team.leftJustified(25) + QString::fromLatin1(points).rightJustified(10);
}

QStringList hpList(std::initializer_list<const char*> points)
{
    QStringList lines;
    int n = 0;
    for (const char* p : points)
        lines << hpLine(QStringLiteral("Swimmer %1").arg(++n), QStringLiteral("Sharks"), p);
    return lines;
}

TEST(HighPointPrintouts, PlacesShareTiesAndTheLimitAddsAtMostFiveTiedLines)
{
    // With limit 3 the third line has 25 points, and the two other lines with 25 follow it: 5
    // printed. In the flat list limit 2 gives 2 + 5 = 7 of the 8 lines. Limit 2 on the first list
    // adds nothing because 28 and 25 differ, and limit 0 prints the whole list.
    const QStringList first = hpList({"30", "28", "25", "25", "25", "20"});
    const QStringList flat = hpList({"30", "28", "28", "28", "28", "28", "28", "28"});
    const struct {
        const QStringList* lines;
        int limit;
        int printed;
    } cases[] = {{&first, 3, 5}, {&flat, 2, 7}, {&first, 2, 2}, {&first, 0, 6}, {&first, 10, 6}, {&flat, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(highPointLineCount(*c.lines, c.limit), c.printed) << c.limit;
    // Both 40s take place 2, and the next line takes 4 because three lines stand above it.
    EXPECT_EQ(tiePlaces({"50", "40", "40", "30"}), (QVector<int>{1, 2, 2, 4}));
    EXPECT_EQ(tiePlaces({"25", "25.0"}), (QVector<int>{1, 2})) << "points compare as text";
}

TEST(HighPointPrintouts, GroupLinesSortHighestFirstKeepingTheOrderOfEqualPoints)
{
    QStringList lines{QStringLiteral("Cedar               00009.0000"), QStringLiteral("Sharks              00012.5000"),
                      QStringLiteral("Marlins             00012.5000")};
    // Sharks and Marlins have equal points and must keep their input order; a tie-break by name
    // would put Marlins first.
    sortgrouphp(lines);
    EXPECT_EQ(lines, QStringList({"Sharks              00012.5000", "Marlins             00012.5000",
                                  "Cedar               00009.0000"}));
}

class HighPointPage : public MeetTest
{
protected:
    Database& db() { return *meetState().MeetDatabase; }
};

TEST_F(HighPointPage, TheWebPageQuestionNamesTheFileHtm)
{
    // A Yes cuts the name at its first dot before .htm is added, so Results.2024.txt loses its
    // 2024 too. A No leaves the name alone.
    const struct {
        const char* destination;
        int answer;
        const char* after;
        int html;
    } cases[] = {{"Scores", vb::Yes, "Scores.htm", 1},
                 {"Results.2024.txt", vb::Yes, "Results.htm", 1},
                 {"Scores.txt", vb::No, "Scores.txt", 0}};
    for (const auto& c : cases) {
        PrintingState s;
        s.PrintDestination = QString::fromLatin1(c.destination);
        // Starts from the opposite value, so the check below proves that htmlornot sets PrintHtml
        // for both answers.
        s.PrintHtml = 1 - c.html;
        expectMsg(QString::fromLatin1(hpprintmsg::HtmlTitle), QString::fromLatin1(hpprintmsg::HtmlQuestion), c.answer);
        htmlornot(s);
        EXPECT_EQ(s.PrintDestination, QString::fromLatin1(c.after));
        EXPECT_EQ(s.PrintHtml, c.html);
    }
    PrintingState printer;
    printer.PrintDestination = QStringLiteral("PRINTER");
    htmlornot(printer); // no question
    EXPECT_EQ(printer.PrintHtml, 0);
}

TEST_F(HighPointPage, TheWebPageEscapesNamesAndEndsWithTheLocation)
{
    db().execute(QStringLiteral("DELETE FROM meet"));
    db().execute(QStringLiteral("INSERT INTO meet (NAMEE, LOCATION) VALUES ('Open', 'Harbor & <Bay>')"));
    PrintingState s;
    s.PrintDestination = path(QStringLiteral("Scores.htm"));
    s.PrintHtml = 1;
    s.HpPlaceLimit = 3;
    s.GroupTitle = QStringLiteral("Girls 9-10");
    // Exactly 25 characters long, so it fills the team column without moving the points.
    const QString evil = QStringLiteral("<script>alert(1)</script>");
    const QStringList hp{hpLine(QStringLiteral("Ann \"Speedy\" Lee"), evil, "30"),
                         hpLine(QStringLiteral("Bo Ray"), QStringLiteral("A&B Swim"), "25")};
    ASSERT_TRUE(printhpscores(s, hp, QStringLiteral("GIRLS"), 7, QString()));
    // The same scores go to the same page a second time; the heading counted below must still
    // appear once.
    ASSERT_TRUE(printhpscores(s, hp, QStringLiteral("GIRLS"), 7, QString()));
    // The group line has its name in 20 characters and the points after it, so the script text is
    // cut in the middle of its closing tag.
    ASSERT_TRUE(printgrouphp(s, {evil.left(20) + QStringLiteral("00012.5000")}, 7, QString()));
    ASSERT_TRUE(endHTML(s));
    const std::optional<QString> page = readText1252(s.PrintDestination);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->count(QStringLiteral("<BIG>HIGH POINT SCORES")), 1) << "the web part once";
    EXPECT_FALSE(page->contains(QStringLiteral("<script")));
    EXPECT_TRUE(page->contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    // Columns are cut and padded before the escape: the points stay in their column of the raw text.
    EXPECT_TRUE(page->contains(QStringLiteral("   1           Ann &quot;Speedy&quot; Lee")));
    EXPECT_TRUE(page->endsWith(QStringLiteral("<P ALIGN=center>\r\n<I><FONT COLOR=\"red\">Harbor &amp; &lt;Bay&gt;"
                                              "</FONT></I>\r\n</PRE></BODY></HTML>\r\n")));

    // The checks on the raw text stand above this line because they need no browser.
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QProcess chromium;
    chromium.start(chromiumPath(), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                    QStringLiteral("--disable-gpu"), QStringLiteral("--dump-dom"),
                                    QUrl::fromLocalFile(s.PrintDestination).toString()});
    ASSERT_TRUE(chromium.waitForFinished(60000));
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // Must come before the check that no script is present, which an empty output would also pass.
    ASSERT_TRUE(dom.contains(QStringLiteral("HIGH POINT SCORES"))) << dom.toStdString();
    // Chromium writes text with < escaped, so a script that was parsed as an element would show
    // here as a real tag, while the team name keeps its &lt;.
    EXPECT_FALSE(dom.contains(QStringLiteral("<script"))) << "no script element";
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;"))) << "the team name is text";
    EXPECT_TRUE(dom.contains(QStringLiteral("Harbor &amp; &lt;Bay&gt;")));
}

} // namespace
