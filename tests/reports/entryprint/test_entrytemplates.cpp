/*
 * Fills the fixture's tables with one athlete and one relay team, prints each choice of report and
 * checks both the template picked and the text in the resulting PDF. The cases share one set of
 * rows, and the later steps add to it, so their order matters: the relay name and the nine extra
 * entries would change what the earlier reports have to show.
 */
#include "entryprintfixture.h"

#include <gtest/gtest.h>

// Each template of the entry printouts printed to PDF and one row's text read back.

using EntryTemplatesTest = EntryPrintTest;

TEST_F(EntryTemplatesTest, EveryPrintoutPrintsItsRowsThroughItsTemplate)
{
    team(3, QStringLiteral("Sharks"), QStringLiteral("SHK"));
    Athlete a;
    a.id = 41;
    a.first = QStringLiteral("Ann");
    a.last = QStringLiteral("Avery");
    a.club = 3;
    a.reg = QStringLiteral("REG0123");
    athlete(a);
    for (int i = 1; i <= 10; ++i)
        event(i, QStringLiteral("FREESTYLE"));
    event(12, QStringLiteral("FREESTYLE RELAY"), 200, QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("R"));
    // Times are stored in seconds and printed in minutes: 65.3 is 60 + 5.3, hence "1:05.30" below,
    // and 151 gives "2:31.00".
    entry(41, 1, QStringLiteral("65.3"));
    relayTeam(50, QStringLiteral("A"), QStringLiteral("Sharks"), 3);
    entry(50, 12, QStringLiteral("150"), QStringLiteral("R"));
    // The second entry of the same relay in event 12 makes two against the limit of 1 set below,
    // so the event has something to list.
    entry(50, 12, QStringLiteral("151"), QStringLiteral("R"));

    EntryPrintChoices byEvent = choices(-1);
    byEvent.OptExcByEvent = true;
    byEvent.TxtMaxTeamPerRelay = QStringLiteral("1");
    const struct {
        EntryPrintChoices c;
        const char* templ;
        QStringList texts;
    } cases[] = {
        {choices(0), "zarnbycode2.rpt", {"Entries - Names and Codes", "Avery, Ann", "41", "Sharks"}},
        {choices(5), "zarnbyreg.rpt", {"Registration Numbers", "Avery, Ann", "REG0123"}},
        {choices(1), "zarnroster3.rpt", {"Entries - Events and Times", "Avery, Ann", "11-12 100 FREE", "1:05.30", "3.00"}},
        {byEvent, "zarnroster4.rpt", {"Exceptions by Event", "Sharks", "Event 12", "200 F.R.", "A RELAY", "2:31.00"}},
        {choices(3), "zarnentrylabel2.rpt", {"Avery, Ann", "SHK REG0123 12", "1 100 FR"}},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(printEntries(k.c)) << k.templ;
        // The path is asserted before the text is read, so a wrong template ends the test here
        // instead of failing on every text.
        ASSERT_EQ(printed.back().path, QString::fromLatin1(k.templ));
        EXPECT_TRUE(printed.back().error.isEmpty()) << printed.back().error.toStdString();
        // pdftotext keeps or drops narrow blanks as it likes: the texts are compared without blanks.
        const QString text = pdfText().remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        for (const QString& t : k.texts)
            EXPECT_TRUE(text.contains(QString(t).remove(QLatin1Char(' '))))
                << k.templ << ": " << t.toStdString() << " in " << text.toStdString();
    }

    // The exceptions report titles itself with its limits.
    EntryPrintChoices exceptions = choices(4);
    // Puts athlete 41 second on relay A of event 12. With the individual entry in event 1 that
    // makes two events, over the total limit of 1.
    exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, EVENT, ROUND, LETTER, POSITION) VALUES (1, 41, 12, 'F', "
                        "'A', 2)"));
    exceptions.TXTMAXTOT = QStringLiteral("1");
    ASSERT_TRUE(printEntries(exceptions));
    const QString text = pdfText().remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    for (const char* t : {"EXCEPTIONSREPORT", "total:1", "RA2", "200F.R."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << " in " << text.toStdString();

    // Ten lines on a label: the large label.
    for (int i = 2; i <= 10; ++i)
        entry(41, i);
    ASSERT_TRUE(printEntries(choices(2)));
    EXPECT_EQ(printed.back().path, QStringLiteral("zarnentrylabel.rpt"));
    // "10 100 FR", the line of the tenth event, with its blanks taken out.
    EXPECT_TRUE(pdfText().remove(QLatin1Char(' ')).contains(QStringLiteral("10100FR")));
}
