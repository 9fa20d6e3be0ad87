/*
 * Checks how printAwardLabels turns the rows waiting in hstable4 into output. The fixture empties
 * that table, sets up one individual and one relay event and installs a recording report printer;
 * label() then adds rows by hand, so the label run itself plays no part. Record positions 21 and
 * 22 and the fields of AwardLabelOutput choose the path: bytes to a port file, a DirectDocument
 * with its PDF, or a report template. The tests read the recorder that should have been reached,
 * and several also check that the others stayed empty.
 */
#include "awardlabelstest.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelprint.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

// The labels of a run put on paper: templates, one label a page, or text to a port.

namespace
{

class AwardLabelPrintTest : public AwardLabelsTest
{
protected:
    void SetUp() override
    {
        AwardLabelsTest::SetUp();
        // The recorder captures this, so TearDown has to put back the printer saved here before
        // the fixture goes away.
        m_oldNow = installReportPrinter([this](const QString& path, qint16 destination, qint16, const QString&,
                                               const QString&) {
            m_now << path;
            m_nowDestinations << destination;
        });
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename) "
                            "VALUES (1, '1', 'I', 'GIRLS', '11-12', 100, 'FREESTYLE')"));
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename) "
                            "VALUES (2, '1', 'R', 'GIRLS', '11-12', 200, 'FREESTYLE')"));
        // Adds a meet only when the table is empty, so that the UPDATE below has a row to put the
        // start date on.
        exec(QStringLiteral("INSERT INTO meet (NAMEE) SELECT 'Harbor Open' WHERE NOT EXISTS (SELECT 1 FROM meet)"));
        exec(QStringLiteral("UPDATE meet SET START = ?"), {QDateTime(QDate(2026, 6, 13), QTime(0, 0))});
        meetState().DateFormat = QStringLiteral("mm/dd/yyyy");
        report().execute(QStringLiteral("DELETE FROM hstable4"));
    }
    void TearDown() override
    {
        installReportPrinter(m_oldNow);
        AwardLabelsTest::TearDown();
    }
    Database& report() { return *meetState().ReportDatabase; }
    // ORDER is left unset, so a numbering found later comes from the print. EVENT is the same text
    // for both events, which is why labelBytes takes only the event number.
    void label(int event, const QString& name, const QString& place, const QString& relay = QString())
    {
        report().execute(QStringLiteral("INSERT INTO hstable4 (EVNUM, EVENT, NAMEE, AGE, TEAM, PLACE, \"TIME\", "
                                        "MESSAGE1, RELAY1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::number(event), QStringLiteral("Girls 11-12 100 Free"), name, QStringLiteral("12"),
                          QStringLiteral("Dolphins"), place, QStringLiteral(" 1:05.32"), QStringLiteral("HEAT 2"),
                          relay});
    }
    void twoEventsOfTwo()
    {
        label(1, QStringLiteral("MARY SMITH"), QStringLiteral("1"));
        label(1, QStringLiteral("ANN LEE"), QStringLiteral("2"));
        label(2, QStringLiteral("A DOLPHINS"), QStringLiteral("1"), QStringLiteral("SMITH,MARY    F 12"));
        label(2, QStringLiteral("A DOLPHINS"), QStringLiteral("1"), QStringLiteral("LEE,ANN       F 12"));
    }

    QStringList m_now;
    QList<qint16> m_nowDestinations;

private:
    ReportPrinter m_oldNow;
};

// Six lines a label: an empty one, the event, line3, the team with the meet date, the place with
// time and heat, and an empty one. The two blanks before the time are a separator and the leading
// blank of the stored time.
QByteArray labelBytes(const char* ev, const char* line3, const char* place)
{
    return QByteArray("\r\nEv# ") + ev + " Girls 11-12 100 Free\r\n" + line3 + "\r\nDolphins 06/13/2026\r\nPlace: " +
           place + "  1:05.32 HEAT 2\r\n\r\n";
}

// The left edge (points) of the first word `word` of a PDF, -1 when there is none.
double leftOf(const QString& file, const QString& word)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    // A tool that does not start leaves no text to search, and the -1 returned then fails both
    // position checks below.
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The whole word has to match, so MARY finds the name on the first label and not the
        // relay's SMITH,MARY.
        if (m.captured(2) == word)
            return m.captured(1).toDouble();
    }
    return -1;
}

} // namespace

TEST_F(AwardLabelPrintTest, APortGetsSixLinesALabelWithBlankLabelsBetweenEventsAndAfterTheLast)
{
    const QString file = lptFile(QStringLiteral("LPT3"));
    setRecord(21, QStringLiteral("2"));
    setRecord(22, QStringLiteral("3"));
    twoEventsOfTwo();
    AwardLabelOutput out;
    out.blanksBetween = 2;
    printAwardLabels(out);
    // Two blank labels of six lines make 12 lines. The same block follows the last event, so it
    // ends the output as well as parting the events.
    const QByteArray blanks = QByteArray(" \r\n").repeated(12);
    EXPECT_EQ(readFile(file), QByteArray("\x0f") + labelBytes("1", "MARY SMITH 12", "1") +
                                  labelBytes("1", "ANN LEE 12", "2") + blanks +
                                  labelBytes("2", "SMITH,MARY    F 12", "1") +
                                  labelBytes("2", "LEE,ANN       F 12", "1") + blanks);
    EXPECT_TRUE(m_documents.isEmpty());
    EXPECT_TRUE(m_now.isEmpty());
}

TEST_F(AwardLabelPrintTest, ThePlatformPrinterGetsOneLabelAPageAndBlankPagesBetweenEvents)
{
    setRecord(21, QStringLiteral("2"));
    twoEventsOfTwo();
    AwardLabelOutput out;
    out.blanksBetween = 2;
    printAwardLabels(out);
    ASSERT_EQ(m_documents.size(), 1);
    const DirectDocument& doc = m_documents[0];
    EXPECT_EQ(doc.paperTwips, QSizeF(5400, 1453));
    EXPECT_EQ(doc.fontName, QStringLiteral("times new roman"));
    // Two labels and two blank pages for each event: 4 + 4 = 8, the blank ones at indexes 2, 3, 6
    // and 7.
    ASSERT_EQ(doc.pages.size(), 8);
    for (int p : {2, 3, 6, 7})
        EXPECT_TRUE(doc.pages[p].lines.isEmpty()) << p;
    const DirectLine& place = doc.pages[1].lines.last();
    EXPECT_EQ(place.segments[0].text, QStringLiteral("Place: 2    1:05.32 HEAT 2"));
    // 288 twips are 288 / 20 = 14.4 points, the left edge measured in the PDF below.
    EXPECT_EQ(place.segments[0].x, 288);
    EXPECT_EQ(doc.pages[4].lines[2].segments[0].text, QStringLiteral("SMITH,MARY    F 12"));
    EXPECT_EQ(doc.pages[4].lines[2].segments[0].zoneColumns, 14);
    EXPECT_EQ(doc.pages[0].lines[3].segments[0].zoneColumns, 0);

    int pages = 0;
    const QSizeF size = pdfPageSize(m_pdfs[0], &pages);
    EXPECT_EQ(pages, 8);
    // Twips are twentieths of a point: 5400 / 20 = 270 and 1453 / 20 = 72.65.
    EXPECT_NEAR(size.width(), 270, 0.5);
    EXPECT_NEAR(size.height(), 72.65, 0.5);
    const QStringList text = pdfLines(m_pdfs[0]);
    EXPECT_TRUE(text.join(QLatin1Char('\n')).contains(QStringLiteral("Dolphins 06/13/2026")));
    // The relay swimmer starts at the next print zone, the other lines 0.2 inch from the edge.
    EXPECT_NEAR(leftOf(m_pdfs[0], QStringLiteral("MARY")), 14.4, 1);
    EXPECT_GT(leftOf(m_pdfs[0], QStringLiteral("SMITH,MARY")), 30);
}

TEST_F(AwardLabelPrintTest, APrinterErrorAsksAndYesTriesAgainUntilNo)
{
    {
        // The settings object has its own block because its destructor writes the path out before
        // the print reads it. The folder does not exist, so the port file cannot be opened.
        QSettings s(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Printing/LPT1"), path(QStringLiteral("no/such/folder/lpt1")));
    }
    setRecord(21, QStringLiteral("2"));
    setRecord(22, QStringLiteral("1"));
    twoEventsOfTwo();
    // Yes leads to one more attempt, which fails and asks again; No ends the call. The rows stay
    // in hstable4 and serve the second half of the test too.
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::Yes);
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::No);
    AwardLabelOutput out;
    printAwardLabels(out);
    verifyPrompts();

    m_failPrint = true;
    setRecord(22, QStringLiteral(" "));
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::Yes);
    script().expectMsg(QString::fromLatin1(awardlabelmsg::PrinterErrorTitle),
                       QString::fromLatin1(awardlabelmsg::PrinterError), vb::No);
    printAwardLabels(out);
    // The first try and the one repeat after Yes; the port half above added no document.
    EXPECT_EQ(m_documents.size(), 2);
}

TEST_F(AwardLabelPrintTest, TheFormatAndThePrintFlagChooseTheTemplateAndWhereItGoes)
{
    // In these cases printFlag decides between printing now (1) and m_reports (0), whatever
    // preview says: format 2 with preview goes either way, and format 3 without preview lands in
    // m_reports when the flag is 0. Format 2 uses a template here because preview is set; without
    // it the same format is direct output.
    const struct {
        const char* format;
        bool preview;
        qint16 printFlag;
        const char* templ; // empty: nothing
        bool now;
        qint16 destination;
    } cases[] = {
        {"1", false, 1, "zarnawards.rpt", true, 99},   {"4", false, 1, "zarnawards6582.rpt", true, 99},
        {"3", false, 1, "zarnawards1.rpt", true, 100}, {"1", true, 0, "zarnawards.rpt", false, 99},
        {"2", true, 0, "zarnawards1.rpt", false, 100}, {"2", true, 1, "zarnawards1.rpt", true, 99},
        {"3", false, 0, "zarnawards1.rpt", false, 100}, {" ", false, 1, "", false, 0},
    };
    label(1, QStringLiteral("MARY SMITH"), QStringLiteral("1"));
    for (const auto& c : cases) {
        m_now.clear();
        m_nowDestinations.clear();
        m_reports.clear();
        m_destinations.clear();
        setRecord(21, QString::fromLatin1(c.format));
        AwardLabelOutput out;
        out.Preview = c.preview;
        out.PrintToPrinter = c.printFlag;
        printAwardLabels(out);
        const QStringList& got = c.now ? m_now : m_reports;
        const QStringList& other = c.now ? m_reports : m_now;
        if (*c.templ) {
            EXPECT_EQ(got, QStringList{QString::fromLatin1(c.templ)}) << c.format << c.preview << c.printFlag;
            EXPECT_EQ((c.now ? m_nowDestinations : m_destinations).value(0), c.destination) << c.format;
            // The call hands the flag back as 1 even when it came in as 0, so a caller who wants 0
            // again has to set it again.
            EXPECT_EQ(out.PrintToPrinter, 1);
        } else {
            EXPECT_TRUE(got.isEmpty());
        }
        EXPECT_TRUE(other.isEmpty()) << c.format;
        EXPECT_TRUE(m_documents.isEmpty());
    }
    // The header row of the templates.
    EXPECT_EQ(report().scalar(QStringLiteral("SELECT count(*) FROM generic")).toInt(), 1);
}

TEST_F(AwardLabelPrintTest, NameOrderNumbersTheRowsByNameWithTheFillersFirst)
{
    setRecord(21, QStringLiteral("1"));
    setRecord(23, QStringLiteral("9"));
    label(1, QStringLiteral("ZOE BROWN"), QStringLiteral("1"));
    // The filler is stored second, with a blank name, and has to come out first.
    report().execute(QStringLiteral("INSERT INTO hstable4 (EVNUM, NAMEE, PLACE) VALUES ('0', ' ', '9999')"));
    label(2, QStringLiteral("AMY CHO"), QStringLiteral("1"));
    label(1, QStringLiteral("AMY CHO"), QStringLiteral("2"));
    AwardLabelOutput out;
    printAwardLabels(out);
    QStringList order;
    Recordset rs = report().openRecordset(QStringLiteral("SELECT \"ORDER\", NAMEE, EVNUM FROM hstable4 ORDER BY \"ORDER\""));
    for (; !rs.eof(); rs.moveNext())
        order << rs.field(1).toString() + QLatin1Char('/') + rs.field(2).toString();
    // Equal names keep their order of entry: AMY CHO of event 2 went in before that of event 1 and
    // stays ahead, although the event number is higher.
    EXPECT_EQ(order, (QStringList{QStringLiteral(" /0"), QStringLiteral("AMY CHO/2"), QStringLiteral("AMY CHO/1"),
                                  QStringLiteral("ZOE BROWN/1")}));
}

TEST_F(AwardLabelPrintTest, NothingPrintsForASavingRunOrWithoutRows)
{
    setRecord(21, QStringLiteral("1"));
    AwardLabelOutput out;
    // hstable4 is still empty at this call; the second call has a row but is a saving run. The
    // checks at the end cover both.
    printAwardLabels(out);
    label(1, QStringLiteral("MARY SMITH"), QStringLiteral("1"));
    out.savingRun = out.saveLabelsChecked = true;
    printAwardLabels(out);
    EXPECT_TRUE(m_now.isEmpty());
    EXPECT_TRUE(m_reports.isEmpty());
}
