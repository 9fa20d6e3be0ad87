#include "exchange/sdifimport.h"
#include "exchange/sdifimport2/resultcodesfile.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/val.h"
#include "reports/htmlreport.h"
#include "reports/resultreports.h"
#include "reports/resultsfixture.h"
#include "results/importedplaces.h"
#include "results/resultsload.h"
#include "results/save.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/timetext.h"
#include "support/chromiumdom.h"
#include "support/roundsave.h"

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

// Another program's diving results with its result codes: each code is stored as the diving code the
// program keeps (a swimming code there would be a score above every other), shown as its text, placed
// after the scores, and stays so through the results screen's save and on paper.
class ImportedDivingCodesTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        // Event 41 a timed final, event 42 with prelims and a final of six.
        addEvent(41, "GIRLS", 1, "DIVING");
        addEvent(42, "GIRLS", 1, "DIVING", "4");
        exec(QStringLiteral("UPDATE events SET lanes = '8/6' WHERE EVENTNUM = 42"));
        exec(QStringLiteral("DELETE FROM points"));
        int place = 0;
        for (const char* points : {"20", "17", "16", "15", "14", "13", "12", "11"})
            exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                 {++place, points, points});
        meetState().NetworkUserLevel = 1;
        m_placing = notifier().placeImportedCodes.answer(&placeImportedCodes);
        m_points = notifier().pointImportedEvents.answer(&pointStoredRounds);
    }
    void TearDown() override
    {
        notifier().pointImportedEvents.answer(m_points);
        notifier().placeImportedCodes.answer(m_placing);
        ResultsTest::TearDown();
    }

    static QByteArray dive(const char* name, const char* event, const char* prelim, const char* finals,
                           const char* prelimHL, const char* finalHL, const char* places)
    {
        sdifin::Swim s;
        s.name = name;
        s.event = event;
        s.distance = "   1";
        s.stroke = "H";
        s.seed = "  200.00";
        s.prelim = prelim;
        s.finals = finals;
        s.prelimHeatLane = prelimHL;
        s.finalHeatLane = finalHL;
        s.places = places;
        return sdifin::d0(s);
    }
    void importFile()
    {
        using namespace sdifin;
        QByteArray out = sdifLines({a0(), b1(), c1("IL", "RAYS", "Riverside Rays Swim Team")});
        const QByteArray lines[] = {
            // Timed final: two scores, then a code of each kind, placed 0 as other programs write them.
            dive("Ava, A", "  41", "", "  245.50", "", "0101", "000001"),
            dive("Bea, B", "  41", "", "  212.30", "", "0102", "000002"),
            dive("Eve, E", "  41", "", "      DQ", "", "0103", "000000"),
            dive("Gia, G", "  41", "", "      NS", "", "0104", "000000"),
            dive("Fay, F", "  41", "", "     DNF", "", "0105", "000000"),
            dive("Sue, S", "  41", "", "     SCR", "", "0106", "000000"),
            // Prelims of six scores and an NS and a DQ; four codes in the final beside two scores.
            dive("Ava, A", "  42", "  250.00", "  260.00", "0101", "0101", "001001"),
            dive("Bea, B", "  42", "  240.00", "  255.00", "0102", "0102", "002002"),
            dive("Cia, C", "  42", "  230.00", "      DQ", "0103", "0103", "003000"),
            dive("Dee, D", "  42", "  220.00", "      NS", "0104", "0104", "004000"),
            dive("Eve, E", "  42", "  210.00", "     SCR", "0105", "0105", "005000"),
            dive("Fay, F", "  42", "  205.00", "     DNF", "0106", "0106", "006000"),
            dive("Gia, G", "  42", "      NS", "", "0107", "", "000000"),
            dive("Hal, H", "  42", "      DQ", "", "0108", "", "000000"),
        };
        for (const QByteArray& l : lines)
            out += l + "\r\n";
        out += z0() + "\r\n";
        QFile f(home() + QStringLiteral("/dive.sd3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(out);
        f.close();
        SdifImportSettings s;
        s.folder = home();
        s.file = QStringLiteral("dive.sd3");
        s.option = 1;
        ScriptedPrompts lenient{ScriptedPrompts::Mode::Lenient};
        lenient.install();
        ASSERT_TRUE(importer(s));
        lenient.uninstall();
    }
    // Each diver of the round: name, stored value, the value as the screen shows it, place, points.
    QStringList round(int event, bool prelims)
    {
        const QString time = prelims ? QStringLiteral("PRELIMTIME") : QStringLiteral("FINALTIME");
        const QString place = prelims ? QStringLiteral("PRELIMPLACE") : QStringLiteral("FINALPLACE");
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral(
                "SELECT trim(a.LAST), e.%1, coalesce(e.%2, 0), coalesce(e.FINALPOINTS, '') FROM entries "
                "e JOIN athletes a ON a.ID = e.ATHLETEID WHERE e.EVENT = ? AND trim(coalesce(e.%1, '')) "
                "<> '' ORDER BY a.LAST")
                .arg(time, place),
            {event});
        for (; !rs.eof(); rs.moveNext()) {
            QString value = rs.field(1).toString();
            const QString shown = SecondsToTime(value, true).trimmed();
            out << QStringList{rs.field(0).toString(), rs.field(1).toString(), shown, rs.field(2).toString(),
                               prelims ? QString() : QString::number(Val(rs.field(3).toString()))}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    void saveRound(int event, int roundOption) { saveRoundAsTheScreenDoes(event, roundOption); }

    Seam<void(Database&, const QSet<int>&)>::Answer m_placing;
    Seam<void(Database&, const QSet<int>&)>::Answer m_points;
};

TEST_F(ImportedDivingCodesTest, EachCodeIsADivingCodePlacedAfterTheScoresThroughTheSaveAndOnPaper)
{
    importFile();
    // The codes after the scores in the save's order of their values: SCR, DQ, NS.
    const QStringList timedFinal{"Ava|245.50|245.50|1|20", "Bea|212.30|212.30|2|17", "Eve|.96|DQ|5|0",
                                 "Fay|.97|SCR|3|0",        "Gia|.95|NS|6|0",         "Sue|.97|SCR|4|0"};
    const QStringList final{"Ava|260.00|260.00|1|20", "Bea|255.00|255.00|2|17", "Cia|.96|DQ|5|0",
                            "Dee|.95|NS|6|0",         "Eve|.97|SCR|3|0",        "Fay|.97|SCR|4|0"};
    const QStringList prelims{"Ava|250.00|250.00|1|", "Bea|240.00|240.00|2|", "Cia|230.00|230.00|3|",
                              "Dee|220.00|220.00|4|", "Eve|210.00|210.00|5|", "Fay|205.00|205.00|6|",
                              "Gia|.95|NS|8|",        "Hal|.96|DQ|7|"};
    EXPECT_EQ(round(41, false), timedFinal);
    EXPECT_EQ(round(42, false), final);
    EXPECT_EQ(round(42, true), prelims);

    // The results screen's save of the unchanged rounds places and points them as they are.
    saveRound(41, 1);
    saveRound(42, 2);
    EXPECT_EQ(round(41, false), timedFinal);
    EXPECT_EQ(round(42, false), final);
    EXPECT_EQ(round(42, true), prelims);

    // On paper the codes come after the scores, without points or places.
    MeetResultsOptions o = options(41, 42);
    o.chkDQ = true;
    o.chkSCR = true;
    o.ChkPoints = true;
    o.chkrelaynames = false;
    run(o);
    const ResultsPaper paper = layOutResults(QFileInfo(printed).baseName());
    QStringList shown;
    for (const QString& l : paper.lines) {
        const QString line = l.simplified();
        if (line.contains(QLatin1String(" RAYS ")))
            shown << line;
    }
    EXPECT_EQ(shown, (QStringList{"1 A Ava RAYS 20 245.50", "2 B Bea RAYS 17 212.30", "F Fay RAYS SCR",
                                  "S Sue RAYS SCR",         "E Eve RAYS DQ",          "G Gia RAYS NS",
                                  "1 A Ava RAYS 20 260.00", "2 B Bea RAYS 17 255.00", "E Eve RAYS SCR",
                                  "F Fay RAYS SCR",         "C Cia RAYS DQ",          "D Dee RAYS NS",
                                  "1 A Ava RAYS 250.00",    "2 B Bea RAYS 240.00",    "3 C Cia RAYS 230.00",
                                  "4 D Dee RAYS 220.00",    "5 E Eve RAYS 210.00",    "6 F Fay RAYS 205.00",
                                  "H Hal RAYS DQ",          "G Gia RAYS NS"}))
        << paper.lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
