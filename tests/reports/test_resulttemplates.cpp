/*
 * Prints a three-event meet through four report templates and checks the text that comes out. The
 * set-up runs the results with records, messages, relay names and splits asked for, so that these
 * lines are there to be found. The first test compares the line numbers at which texts stand in
 * the laid-out pages; the second writes a PDF and reads it back with the pdftotext tool.
 */
#include "resultsfixture.h"

#include "common/reportheaders.h"
#include "platform/report/reportpaint.h"
#include "store/meetstate.h"

#include <QProcess>

// The four results templates over the rows of a real run, read as paper.

namespace
{

// Gives the first line at or after `from` that holds the text anywhere in it, or -1 if there is
// none.
int indexOf(const QStringList& lines, const QString& text, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines[i].contains(text))
            return i;
    return -1;
}

} // namespace

class ResultTemplatesTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        threeEvents(QStringLiteral("29.32"));
        MeetResultsOptions o = options(1, 3);
        o.chkrecords = true;
        o.chkmessages = true;
        o.chkrelaynames = true;
        o.combosplits = 2;
        run(o);
        SetReportHeader();
    }
};

TEST_F(ResultTemplatesTest, EachTemplatePrintsTheEventsTheirRowsAndTheirHeadingsInOrder)
{
    for (const char* name : {"zarnmeetres1", "zarnmeetres2", "zarnmeetres2full", "zarnmeetres3"}) {
        SCOPED_TRACE(name);
        const ResultsPaper p = layOutResults(QString::fromLatin1(name));
        const QStringList& l = p.lines;
        const int event1 = indexOf(l, "Event 1");
        const int ann = indexOf(l, "Ann1 Lee");
        const int bea = indexOf(l, "Bea1 Kim");
        const int record = indexOf(l, "POOL");
        const int message = indexOf(l, "Warm up in lanes 1-3");
        const int event2 = indexOf(l, "Event 2");
        const int relayRow = indexOf(l, "Sharks A");
        const int legs = indexOf(l, "Legg");
        const int split = indexOf(l, "1:10.00");
        const int event3 = indexOf(l, "Event 3");
        const int fin = indexOf(l, "Final", event3);
        const int prelims = indexOf(l, "Preliminaries", event3);
        // Only the first position is held against 0. The chain below proves the others were found
        // too: a missing text gives -1, which can't be greater than the position before it.
        EXPECT_GE(event1, 0) << l.join('\n').toStdString();
        EXPECT_LT(event1, message);
        EXPECT_LT(message, record);
        EXPECT_LT(record, ann);
        EXPECT_LT(ann, bea);
        EXPECT_LT(bea, event2);
        EXPECT_LT(event2, relayRow);
        EXPECT_LT(relayRow, legs);
        EXPECT_LT(legs, split);
        EXPECT_LT(split, event3);
        EXPECT_LT(event3, fin);
        EXPECT_LT(fin, prelims);
        EXPECT_EQ(indexOf(l, "Event 1", event1 + 1), -1); // the heading once per event
    }
}

TEST_F(ResultTemplatesTest, TheOneColumnPdfReadsAsTheResults)
{
    const ResultsPaper p = layOutResults(QStringLiteral("zarnmeetres1"));
    // The model is dereferenced below, so the test has to stop here without one.
    ASSERT_TRUE(p.model.has_value());
    const QString pdf = path(QStringLiteral("results.pdf"));
    QString error;
    ASSERT_TRUE(writeReportPdf(*p.model, pdf, error)) << error.toStdString();
    QProcess proc;
    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // This also fails when pdftotext can't be started.
    ASSERT_TRUE(proc.waitForFinished(20000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    const QStringList expected = {"Spring Open", "Results", "Event 1", "GIRLS 9-10 50Y FREE", "1", "Ann1 Lee", "SHK",
                                  "30.10", "Bea1 Kim", "31.20", "Cyd1 Day", "32.30", "Event 2", "Event 3"};
    // Each search starts one character past the start of the last match, so the texts must begin
    // in the listed order.
    int at = 0;
    for (const QString& e : expected) {
        const int found = text.indexOf(e, at);
        ASSERT_GE(found, 0) << e.toStdString() << "\n" << text.toStdString();
        at = found + 1;
    }
}
