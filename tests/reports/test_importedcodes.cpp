#include "exchange/sdifimport.h"
#include "exchange/sdifimport2/resultcodesfile.h"
#include "reports/htmlreport.h"
#include "reports/resultreports.h"
#include "reports/resultsfixture.h"
#include "results/importedplaces.h"
#include "store/notifier.h"
#include "support/chromiumdom.h"

#include <QRegularExpression>

// Results read from another program's SD3 file, whose result codes come placed 0, print as the
// results screen's save would have placed them: each code after the times of its event, a DQ'd
// finalist inside its own final heat. A swim with a time and place 0 prints first, as before.

namespace
{

class ImportedCodesResultsTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addEvent(1, "GIRLS", 100, "FREESTYLE");
        addEvent(7, "GIRLS", 100, "FREESTYLE", "4");
        addEvent(13, "GIRLS", 100, "FREESTYLE", "5");
        addEvent(19, "GIRLS", 200, "FREESTYLE RELAY", "1", "R");
        exec(QStringLiteral("UPDATE events SET lanes = '8/4' WHERE EVENTNUM = 7"));
        exec(QStringLiteral("UPDATE events SET lanes = '8/3' WHERE EVENTNUM = 13"));
        m_placing = notifier().placeImportedCodes.answer(&placeImportedCodes);
        QFile f(home() + QStringLiteral("/in.sd3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(resultcodes::resultCodesFile());
        f.close();
        SdifImportSettings s;
        s.folder = home();
        s.file = QStringLiteral("in.sd3");
        s.option = 1;
        ScriptedPrompts lenient{ScriptedPrompts::Mode::Lenient};
        lenient.install();
        ASSERT_TRUE(importer(s));
        lenient.uninstall();
    }
    void TearDown() override
    {
        notifier().placeImportedCodes.answer(m_placing);
        ResultsTest::TearDown();
    }
    MeetResultsOptions allTimes()
    {
        MeetResultsOptions o = options(1, 19);
        o.chkDQ = true;
        o.chkrelaynames = false;
        return o;
    }

    Seam<void(Database&, const QSet<int>&)>::Answer m_placing;
};

TEST_F(ImportedCodesResultsTest, EveryReaderListsTheCodesAfterTheTimesAndTheDqdFinalistInItsHeat)
{
    // The swims as each reader lists them, event by event; Dot's time came placed 0 and prints first.
    const QStringList timedFinal{"0 D Dot 1:07.00", "1 A Ann 1:05.00", "2 B Bea 1:06.00", "C Cat DQ",
                                 "E Eve NS"};
    const QStringList oneFinal{"1 A Ann 1:00.50", "2 C Cat 1:01.50", "3 D Dot 1:02.00", "B Bea DQ"};
    const QStringList oneFinalPrelims{"1 A Ann 1:01.00", "2 B Bea 1:02.00", "3 C Cat 1:03.00",
                                      "4 D Dot 1:04.00", "E Eve DQ",        "F Fay DQ",
                                      "G Gil NS"};
    const QStringList aFinal{"1 A Ann 1:00.00", "2 C Cat 1:01.00", "B Bea DQ"};
    const QStringList bFinal{"4 D Dot 1:02.00", "5 E Eve 1:03.00", "6 F Fay 1:04.00"};
    const QStringList twoFinalsPrelims{"1 A Ann 1:01.00", "2 B Bea 1:02.00", "3 C Cat 1:03.00",
                                       "4 D Dot 1:04.00", "5 E Eve 1:05.00", "6 F Fay 1:06.00",
                                       "G Gil DQ"};
    const QStringList relay{"1 RIVERSIDE RAYS SWIM A 2:10.00", "2 RIVERSIDE RAYS SWIM C 2:12.00",
                            "RIVERSIDE RAYS SWIM B DQ"};
    // A line as text: its blanks made one, the team column left out.
    const auto plain = [](const QString& line) {
        static const QRegularExpression team(QStringLiteral(" RAYS (?=[0-9:.]+$|DQ$|NS$)"));
        return line.simplified().replace(team, QStringLiteral(" "));
    };

    // On paper, each final heat under its own heading, the layout check finding nothing.
    MeetResultsOptions o = allTimes();
    run(o);
    const ResultsPaper paper = layOutResults(QFileInfo(printed).baseName());
    QStringList printedLines;
    for (const QString& l : paper.lines)
        if (l.contains(QLatin1String(" RAYS ")) || l.startsWith(QLatin1String("Event ")) ||
            l == QLatin1String("Final") || l == QLatin1String("Preliminaries"))
            printedLines << (l.startsWith(QLatin1String("Event ")) ? l.section(QLatin1Char(' '), 0, 1)
                                                                   : plain(l));
    QStringList expected{"Event 1"};
    expected << timedFinal << "Event 7"
             << "Final" << oneFinal << "Preliminaries" << oneFinalPrelims << "Event 13"
             << "Final" << aFinal << "Final" << bFinal << "Preliminaries" << twoFinalsPrelims << "Event 19"
             << relay;
    EXPECT_EQ(printedLines, expected);

    // The media text lists each event's finals swims in the same order.
    QStringList swims;
    for (const auto& [title, list] : apEvents(apText(allTimes())))
        for (const QString& swim : list)
            swims << plain(
                QString(swim).remove(QLatin1Char(',')).replace(QStringLiteral(". "), QStringLiteral(" ")));
    QStringList finals;
    finals << timedFinal << oneFinal << aFinal << bFinal << relay;
    EXPECT_EQ(swims, finals);

    // The web page, in the browser: the same swims in the same order.
    const QString webFile = path(QStringLiteral("Results.htm"));
    const auto old = setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), &HTMLReport);
    webPage(allTimes());
    setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), old);
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QString why;
    bool missing = false;
    const QString dom = chromiumDom(webFile, why, missing);
    ASSERT_FALSE(dom.isEmpty()) << why.toStdString();
    QStringList shown;
    for (const QString& line : dom.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String(" RAYS ")))
            shown << plain(QString(line).remove(QStringLiteral("<pre>")));
    QStringList all;
    all << timedFinal << oneFinal << oneFinalPrelims << aFinal << bFinal << twoFinalsPrelims << relay;
    EXPECT_EQ(shown, all);
}

} // namespace
