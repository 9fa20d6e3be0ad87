#include "entryprintfixture.h"

#include <gtest/gtest.h>

// The entry lists that start each team on a new page: the first team starts on page 1, under the
// report's title, never after a page that holds the title alone.

namespace
{
QString pad(const QString& text, int n)
{
    return (text + QString(n, QLatin1Char(' '))).left(n);
}
} // namespace

using EntryFirstPageTest = EntryPrintTest;

TEST_F(EntryFirstPageTest, EachTeamOnItsOwnPageStartsOnPageOneUnderTheTitle)
{
    team(3, QStringLiteral("Sharks"));
    team(7, QStringLiteral("Bays"));
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    swimmer(2, QStringLiteral("Beth"), QStringLiteral("Brook"), 7);
    event(1);
    event(2);
    for (int athlete : {1, 2})
        for (int e : {1, 2})
            entry(athlete, e, QStringLiteral("65.3"));

    EntryPrintChoices eventsAndTimes = choices(1);
    // "Exceptions BY SWIMMER": each swimmer's two entries are over the limit of one.
    EntryPrintChoices exceptions = choices(4);
    exceptions.TXTMAXTOT = QStringLiteral("1");
    const struct {
        const char* title;
        EntryPrintChoices c;
    } lists[] = {{"Entries - Events and Times", eventsAndTimes}, {"EXCEPTIONS REPORT", exceptions}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.title);
        EntryPrintChoices allTeams = list.c;
        allTeams.ChkNewPager = true; // "New page for each team"
        EntryPrintChoices oneTeam = list.c;
        oneTeam.comboteamIndex = 1;
        oneTeam.comboteam = pad(QStringLiteral("Bays"), 25) + pad(QStringLiteral("7"), 10);
        const struct {
            EntryPrintChoices c;
            QStringList teams; // the team of each page
        } cases[] = {{allTeams, {"Bays", "Sharks"}}, {oneTeam, {"Bays"}}, {list.c, {"Bays"}}};
        for (const auto& k : cases) {
            ASSERT_TRUE(printEntries(k.c));
            ASSERT_TRUE(printed.back().model) << printed.back().error.toStdString();
            const ReportPageModel& m = *printed.back().model;
            ASSERT_EQ(m.pages.size(), k.teams.size()) << k.c.comboteamIndex << k.c.ChkNewPager;
            for (int p = 0; p < m.pages.size(); ++p) {
                const QString page = m.pages[p].lines().join(QLatin1Char('|'));
                EXPECT_TRUE(page.contains(k.teams[p])) << p + 1 << ": " << page.toStdString();
                EXPECT_EQ(page.contains(QString::fromLatin1(list.title)), p == 0)
                    << p + 1 << ": " << page.toStdString();
            }
        }
    }
}
