/*
 * Prints athlete labels through printEntries and team labels through printAddressLabels, then
 * checks the GENERIC rows they leave and the template used. Each row is one label, with its lines
 * in LINE1, LINE2 and so on, and an unused line reads back as "<null>". Tests put a marker row
 * into GENERIC beforehand where it matters whether a call that prints nothing clears the table.
 * One test goes further and counts the texts on the laid-out pages.
 */
#include "entryprintfixture.h"

#include "platform/db/database.h"
#include "platform/report/reportlayout.h"
#include "store/meetstate.h"

#include <gtest/gtest.h>

// The athlete entry labels and the team address labels: the GENERIC rows they leave and the
// template that prints them.

namespace
{
QString pad(const QString& text, int n)
{
    // The result has exactly n characters, because the blanks are added first and the cut comes
    // last. Names on labels are compared at a width of 25.
    return (text + QString(n, QLatin1Char(' '))).left(n);
}
// Callers often ask for one line more than they expect to be filled, so that a surplus line shows
// up as something other than "<null>".
QStringList lineFields(int last)
{
    QStringList f;
    for (int i = 1; i <= last; ++i)
        f << QStringLiteral("LINE%1").arg(i);
    return f;
}
} // namespace

using EntryLabelsTest = EntryPrintTest;

// LINE1 is the name, LINE2 the team code, registration and age, and the events start at LINE3.
TEST_F(EntryLabelsTest, ALabelShowsTheNameTeamRegistrationAgeAndOneLinePerEvent)
{
    team(3, QStringLiteral("Sharks"), QStringLiteral("ABC"));
    Athlete a;
    a.id = 1;
    a.first = QStringLiteral("john");
    a.last = QStringLiteral("smith");
    a.club = 3;
    a.reg = QStringLiteral("123");
    a.age = QStringLiteral("12");
    athlete(a);
    event(12, QStringLiteral("FREESTYLE"), 100);
    event(14, QStringLiteral("MEDLEY RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"));
    entry(1, 12, QStringLiteral("65.3"));
    relayTeam(20, QStringLiteral("A"), QStringLiteral("Sharks"), 3);
    const int relayEntry = entry(20, 14, QString(), QStringLiteral("R"));
    // The same athlete has a leg in both rounds of one relay, so a lookup that ignored this would
    // list event 14 twice.
    leg(relayEntry, 1, 14, QStringLiteral("P"));
    leg(relayEntry, 1, 14, QStringLiteral("F"));

    // Options 2 and 3 must leave the same label. ChkRelayEvents is off, so the relay is absent and
    // LINE4 stays null.
    for (int option : {2, 3}) {
        for (bool capitals : {false, true}) {
            EntryPrintChoices c = choices(option);
            c.ChkCapital = capitals;
            ASSERT_TRUE(printEntries(c));
            EXPECT_EQ(printed.back().path, QStringLiteral("zarnentrylabel2.rpt"));
            EXPECT_EQ(printed.back().destination, 0);
            EXPECT_EQ(rows(QStringLiteral("GENERIC"), lineFields(4)),
                      QVector<QStringList>({{pad(capitals ? QStringLiteral("SMITH, JOHN") : QStringLiteral("Smith, John"), 25),
                                             QStringLiteral("ABC 123  12"), QStringLiteral("12 100   FR"),
                                             QStringLiteral("<null>")}}));
        }
    }
    // With the relay events the relay follows once, whatever rounds list the athlete.
    EntryPrintChoices c = choices(3);
    c.ChkRelayEvents = true;
    ASSERT_TRUE(printEntries(c));
    // mid(2) skips the name and LINE2. The null in LINE5 proves that the relay took one line, not
    // two.
    EXPECT_EQ(rows(QStringLiteral("GENERIC"), lineFields(5)).value(0).mid(2),
              QStringList({QStringLiteral("12 100   FR"), QStringLiteral("14 200 M.R."), QStringLiteral("<null>")}));
}

// Ann has the longest label in each part of this test, while Beth and Cara show that shorter
// labels don't influence the choice of template.
TEST_F(EntryLabelsTest, TheTemplateFollowsTheLongestLabelAndLongListsGoOnOverFurtherLabels)
{
    team(3, QStringLiteral("Sharks"));
    for (int e = 1; e <= 20; ++e)
        event(e, QStringLiteral("BACKSTROKE"), 50);
    swimmer(1, QStringLiteral("Ann"), QStringLiteral("Avery"), 3);
    swimmer(2, QStringLiteral("Beth"), QStringLiteral("Brook"), 3);
    swimmer(3, QStringLiteral("Cara"), QStringLiteral("Cole"), 3);
    // With two lines for name and team, nine events make eleven lines and ten make twelve. The
    // change of template lies between these.
    const struct {
        int lines;
        const char* templ;
    } cases[] = {{9, "zarnentrylabel2.rpt"}, {10, "zarnentrylabel.rpt"}};
    for (const auto& k : cases) {
        exec(QStringLiteral("DELETE FROM entries"));
        for (int e = 1; e <= k.lines; ++e)
            entry(1, e);
        // Beth comes after Ann with a single event, so a choice made from the last label would
        // pick the wrong template.
        entry(2, 1);
        ASSERT_TRUE(printEntries(choices(3)));
        EXPECT_EQ(printed.back().path, QString::fromLatin1(k.templ)) << k.lines;
        // Cara has no entries: her label holds her name and LINE2 only.
        EXPECT_EQ(rows(QStringLiteral("GENERIC"), lineFields(3)).value(2).value(2), QStringLiteral("<null>"));
    }

    exec(QStringLiteral("DELETE FROM entries"));
    for (int e = 1; e <= 20; ++e)
        entry(1, e);
    ASSERT_TRUE(printEntries(choices(3)));
    const QVector<QStringList> labels = rows(QStringLiteral("GENERIC"), lineFields(20));
    // Ann takes two labels, Beth and Cara one each. Two heading lines leave 18 of the 20 lines for
    // events, so event 18 ends on LINE20, and 19 and 20 go on LINE3 and LINE4 of a second label
    // that repeats the name.
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels.at(0).at(0), labels.at(1).at(0));
    EXPECT_EQ(labels.at(0).at(19), QStringLiteral("18 50    BK"));
    EXPECT_EQ(labels.at(1).mid(2, 3),
              QStringList({QStringLiteral("19 50    BK"), QStringLiteral("20 50    BK"), QStringLiteral("<null>")}));
    EXPECT_EQ(labels.at(2).at(0), pad(QStringLiteral("Brook, Beth"), 25));
    EXPECT_EQ(printed.back().path, QStringLiteral("zarnentrylabel.rpt"));
}

// Both label templates print on one sheet of 3 across and 10 down, as the reminder on choosing them
// says: 31 athletes of ten entries fill one page and begin a second.
TEST_F(EntryLabelsTest, TheTallLabelsPrintThirtyToASheet)
{
    team(3, QStringLiteral("Sharks"));
    for (int e = 1; e <= 10; ++e)
        event(e, QStringLiteral("BACKSTROKE"), 50);
    for (int a = 1; a <= 31; ++a) {
        // The number is filled up to two digits so that the order by name equals the order by
        // number. Without the zero, "Number10" would come before "Number2".
        swimmer(a, QStringLiteral("Swimmer"), QStringLiteral("Number%1").arg(a, 2, 10, QLatin1Char('0')), 3);
        for (int e = 1; e <= 10; ++e)
            entry(a, e);
    }
    ASSERT_TRUE(printEntries(choices(3)));
    // The sheet count means something only if the tall template was chosen, so the test stops here
    // otherwise.
    ASSERT_EQ(printed.back().path, QStringLiteral("zarnentrylabel.rpt"));
    ASSERT_TRUE(printed.back().model) << printed.back().error.toStdString();
    const QVector<ReportPage>& pages = printed.back().model->pages;
    ASSERT_EQ(pages.size(), 2);
    // The word is part of each athlete's name and appears in no event line, so the texts that
    // contain it count the labels.
    const auto labels = [](const ReportPage& page) {
        int n = 0;
        for (const PageText& t : page.texts)
            n += t.text.contains(QLatin1String("Swimmer")) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(labels(pages.at(0)), 30);
    EXPECT_EQ(labels(pages.at(1)), 1);
    // Every entry of a label is on it.
    int entries = 0;
    // The second page has one label, so its event lines are those of a single athlete.
    for (const PageText& t : pages.at(1).texts)
        entries += t.text.contains(QLatin1String("50    BK")) ? 1 : 0;
    EXPECT_EQ(entries, 10);
}

// The athletes are looked up before GENERIC is emptied, so the marker row survives.
TEST_F(EntryLabelsTest, NoAthleteLeavesTheOldLabelsAndPrintsNothing)
{
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO GENERIC (LINE1) VALUES ('kept')"));
    team(3, QStringLiteral("Sharks"));
    EXPECT_FALSE(printEntries(choices(2)));
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(rows(QStringLiteral("GENERIC"), {QStringLiteral("LINE1")}), QVector<QStringList>({{QStringLiteral("kept")}}));
}

// The teams cover an address in the first line, blanks only, an address in the second line alone,
// and the unattached code in lower case with a valid street.
TEST_F(EntryLabelsTest, AddressLabelsGoToTeamsWithAStreetAddressButTheUnattached)
{
    team(1, QStringLiteral("Bays"), QStringLiteral("BAY"), QStringLiteral("  12 Shore Rd"), QVariant(),
         QStringLiteral("Portland"), QStringLiteral("ME"), QStringLiteral("04101"));
    team(2, QStringLiteral("Sharks"), QStringLiteral("SHK"), QStringLiteral(" "), QStringLiteral(" "),
         QStringLiteral("Salem"), QStringLiteral("MA"), QStringLiteral("01970"));
    team(3, QStringLiteral("Anchors"), QStringLiteral("ANC"), QVariant(), QStringLiteral("PO Box 9"),
         QStringLiteral("Bath"), QStringLiteral("ME"), QVariant());
    team(4, QStringLiteral("Free Agents"), QStringLiteral("unat"), QStringLiteral("1 Main St"));
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO GENERIC (LINE1) VALUES ('old')"));
    ASSERT_TRUE(printAddressLabels());
    EXPECT_EQ(printed.back().path, QStringLiteral("zarnTeamLabel.rpt"));
    // Anchors precedes Bays, so the labels go by name and not by id. Leading blanks are kept and a
    // missing line stays null instead of the next one moving up.
    EXPECT_EQ(rows(QStringLiteral("GENERIC"), lineFields(6)),
              QVector<QStringList>({{QStringLiteral("<null>"), QStringLiteral("PO Box 9"), QStringLiteral("Bath"),
                                     QStringLiteral("ME"), QStringLiteral("<null>"), QStringLiteral("<null>")},
                                    {QStringLiteral("  12 Shore Rd"), QStringLiteral("<null>"), QStringLiteral("Portland"),
                                     QStringLiteral("ME"), QStringLiteral("04101"), QStringLiteral("<null>")}}));

    // Teams, none with an address: GENERIC is emptied and the viewer opens on no label.
    exec(QStringLiteral("DELETE FROM teams WHERE teamid IN (1, 3)"));
    ASSERT_TRUE(printAddressLabels());
    EXPECT_EQ(count(QStringLiteral("GENERIC")), 0);
    // No team but the unattached: nothing at all.
    exec(QStringLiteral("DELETE FROM teams WHERE teamid = 2"));
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO GENERIC (LINE1) VALUES ('kept')"));
    // printed grows over the whole test, so the size is compared with that before the call instead
    // of with zero.
    const size_t before = printed.size();
    EXPECT_FALSE(printAddressLabels());
    EXPECT_EQ(printed.size(), before);
    EXPECT_EQ(count(QStringLiteral("GENERIC")), 1);
}
