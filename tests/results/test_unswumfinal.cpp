#include "seededfinal.h"

#include "common/printreport.h"
#include "exchange/sdifexport.h"
#include "platform/db/recordset.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/textfile.h"
#include "reports/htmlreport.h"
#include "reports/meetresults.h"
#include "reports/resultreports.h"
#include "support/chromiumdom.h"
#include "support/scriptedprompts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A final seeded from its prelims but not yet swum, opened and left on the results screen by every
// road: nobody takes a place of it, so the meet results, the media text, the web page and the SD3
// export show the prelims only until the final is typed.

namespace
{
using namespace ResultsCols;

// The seeded final's meet, with event 6 a timed final (Bo), the event after it.
class UnswumFinalTest : public SeededFinalScreenTest
{
protected:
    void SetUp() override
    {
        SeededFinalScreenTest::SetUp();
        addEvent({.number = 6});
        seeded(addAthlete("Bo", "Six", "12"), 6, 1, 4, false, {{"finaltime", "41.00"}, {"finalplace", 1}});
        exec(QStringLiteral("UPDATE athletes SET IR = 'I'"));
        m_page = setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), &HTMLReport);
        m_preview = installReportPreview([this](const QString& p, qint16, qint16) { m_printed = p; });
    }
    void TearDown() override
    {
        installReportPreview(m_preview);
        setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), m_page);
        SeededFinalScreenTest::TearDown();
    }

    // FINALPLACE/scoreplace/timeplacefinal of Cy, Di and Eve.
    QStringList finalPlaces()
    {
        QStringList out;
        for (int eid : {cy, di, eve})
            out << value(QStringLiteral(
                             "SELECT ifnull(FINALPLACE, '') || '/' || ifnull(scoreplace, '') || '/' || "
                             "ifnull(timeplacefinal, '') FROM entries WHERE eid = ?"),
                         {eid})
                       .toString();
        return out;
    }
    MeetResultsOptions options(qint16 include) const
    {
        MeetResultsOptions o;
        o.opttype = resultstype::Complete;
        o.optinclude = include;
        o.optcolumn = 1;
        o.optnumbers = 1;
        o.optteam = 1;
        o.txtstartnum = QStringLiteral("1");
        o.txtendnum = QStringLiteral("6");
        o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
        return o;
    }
    // A run of the meet results with these options; what it asked and told is added to `shown`
    // (each question "Continue?" answered Yes, a save chooser with `file`).
    void runMeetResults(MeetResultsOptions o, QStringList& shown, const QString& file = QString())
    {
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        lenient.install();
        lenient.answerTitled(QStringLiteral("CONTINUE?"), vb::Yes);
        if (!file.isEmpty())
            lenient.answerSaveFile(file);
        MeetResultsState state;
        meetResultsOpeningValues(state);
        printMeetResults(o, state, {});
        shown << lenient.shown();
    }
    // The printed results under one "Times", laid out as paper (the layout check must find nothing).
    QStringList paper(qint16 include, QStringList& shown)
    {
        m_printed.clear();
        runMeetResults(options(include), shown);
        const QString name = QFileInfo(m_printed).completeBaseName();
        ReportTemplate t;
        QString error;
        EXPECT_TRUE(loadReportTemplate(name, t, error)) << error.toStdString();
        DatabaseRowSource source(meetState().ReportDatabase);
        const std::optional<ReportPageModel> model = layoutReport(t, source, {}, error);
        EXPECT_TRUE(model.has_value()) << error.toStdString();
        QStringList lines;
        if (!model)
            return lines;
        for (const ReportPage& page : model->pages)
            lines << page.lines();
        for (const ReportLayoutFinding& f : checkReportLayout(*model))
            ADD_FAILURE() << f.describe(name).toStdString();
        return lines;
    }
    // The media text or the web page the run writes.
    QString file(qint16 include, bool web, QStringList& shown)
    {
        MeetResultsOptions o = options(include);
        (web ? o.chkHTML : o.ChkAPFormat) = true;
        const QString name = path(web ? QStringLiteral("Results.htm") : QStringLiteral("APResults.txt"));
        QFile::remove(name);
        runMeetResults(o, shown, name);
        return readText1252(name).value_or(QString());
    }
    // The swims of event 5's finalists on the web page of "Print All Times", as the browser shows it,
    // each "place name time" in page order.
    QStringList browserSwims()
    {
        QStringList shown;
        file(1, true, shown);
        QString why;
        bool missing = false;
        const QString dom = chromiumDom(path(QStringLiteral("Results.htm")), why, missing);
        EXPECT_FALSE(dom.isEmpty()) << why.toStdString();
        static const QRegularExpression swim(
            QStringLiteral("(\\d+)\\s+((?:Cy Three|Di Four|Eve Five))\\s+LAKE\\s+([0-9:.]+)"));
        QStringList out;
        for (auto it = swim.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            out << m.captured(1) + QLatin1Char(' ') + m.captured(2) + QLatin1Char(' ') + m.captured(3);
        }
        return out;
    }
    // The D0 records of the SD3 export of every event.
    QStringList sd3Swims()
    {
        ScriptedPrompts lenient(ScriptedPrompts::Mode::Lenient);
        lenient.install();
        SdifExportSettings s;
        loadSdifScreen(s, false);
        s.hostName = QStringLiteral("Pat Coach");
        s.phone = QStringLiteral("312-555-0199");
        s.txtStart = QStringLiteral("1");
        s.txtEnd = QStringLiteral("6");
        const QString file = path(QStringLiteral("results.sd3"));
        QFile::remove(file);
        lenient.answerSaveFile(file);
        ExportNow(s, s.txtStart, s.txtEnd, 1, false);
        QStringList out;
        for (const QString& r : readText1252(file).value_or(QString()).split(QStringLiteral("\r\n")))
            if (r.startsWith(QLatin1String("D0")))
                out << r;
        return out;
    }
    // Everything the documents show, each "Times" of the results on paper, as media text and as
    // web page, and the SD3 swims.
    QStringList documents()
    {
        QStringList out;
        for (qint16 include : {1, 2, 3}) {
            QStringList shown;
            out << QStringLiteral("== times %1, paper").arg(include) << paper(include, shown);
            out << QStringLiteral("== media") << file(include, false, shown);
            out << QStringLiteral("== web page") << file(include, true, shown);
            out << QStringLiteral("== messages") << shown;
        }
        out << QStringLiteral("== SD3") << sd3Swims();
        return out;
    }

    // The documents without the SD3 swims, and the final places the SD3 swims of event 5 carry.
    static QStringList prints(const QStringList& documents)
    {
        return documents.mid(0, documents.indexOf(QStringLiteral("== SD3")));
    }
    // The lines of a part of the documents: the n-th (from 1) headed `head`, up to the next head.
    static QStringList part(const QStringList& documents, const QString& head, int n = 1)
    {
        qsizetype from = -1;
        for (int i = 0; i < n; ++i)
            from = documents.indexOf(head, from + 1);
        if (from < 0)
            return {};
        QStringList out;
        for (qsizetype i = from + 1; i < documents.size() && !documents[i].startsWith(QLatin1String("== "));
             ++i)
            out << documents[i];
        return out;
    }
    static QStringList finalPlacesSent(const QStringList& documents)
    {
        QStringList out;
        for (const QString& d0 : documents.mid(documents.indexOf(QStringLiteral("== SD3")) + 1)) {
            const QString name = d0.mid(11, 28).trimmed();
            if (name.endsWith(QLatin1String("Cy")) || name.endsWith(QLatin1String("Di")) ||
                name.endsWith(QLatin1String("Eve")))
                out << name + QLatin1Char(' ') + d0.mid(135, 3).trimmed();
        }
        return out;
    }

private:
    ResultsReportProc m_page;
    ReportPreviewHandler m_preview;
    QString m_printed;
};
} // namespace

TEST_F(UnswumFinalTest, AFinalOpenedAndLeftBeforeItIsSwumGivesNoPlaceToAnyDocument)
{
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    QStringList before;
    runScreen([&](ENTERINGRESULTS* w) {
        // The prelims, saved on the way to another event, seed the final.
        show(5, "P");
        show(1, "F");
        EXPECT_EQ(finalPlaces(), QStringList({"//", "//", "//"}));
        EXPECT_EQ(
            value(QStringLiteral("SELECT count(*) FROM entries WHERE EVENT = 5 AND FINALLANE > 0")).toInt(),
            3);
        before = documents();
        // Under every "Times" the paper lists event 5's prelims, or nothing of it, and no final.
        EXPECT_EQ(part(before, QStringLiteral("== times 1, paper")).mid(5, 5),
                  QStringList({"Event 5 GIRLS 11-12 100Y Free", "Preliminaries", "1 Cy Three  LAKE 30.00",
                               "2 Di Four  LAKE 31.00", "3 Eve Five  LAKE 32.00"}));
        for (qint16 include : {1, 2, 3})
            EXPECT_FALSE(part(before, QStringLiteral("== times %1, paper").arg(include))
                             .contains(QStringLiteral("Final")));

        // The final opened and left by the round option.
        show(5, "F");
        click(QStringLiteral("OptPF(1)"));
        ASSERT_EQ(w->state().RoundOption, 1);
        EXPECT_EQ(finalPlaces(), QStringList({"0/0/0", "0/0/0", "0/0/0"})) << "the round option";
        // Reached by "Prev. Event" from event 6, left by the event list.
        show(6, "F");
        click(QStringLiteral("cmdprev"));
        ASSERT_EQ(w->state().EventNumber, 5);
        ASSERT_EQ(w->state().RoundOption, 2);
        show(1, "F");
        EXPECT_EQ(finalPlaces(), QStringList({"0/0/0", "0/0/0", "0/0/0"}))
            << "Prev. Event, then the event list";
        // Chosen and left in the event list.
        show(5, "F");
        show(6, "F");
        EXPECT_EQ(finalPlaces(), QStringList({"0/0/0", "0/0/0", "0/0/0"})) << "the event list";
        // The documents as before; the SD3 swims now send place 0, as for a result code.
        const QStringList left = documents();
        EXPECT_EQ(prints(left), prints(before));
        EXPECT_EQ(finalPlacesSent(left), QStringList({"Five, Eve 0", "Four, Di 0", "Three, Cy 0"}));
        EXPECT_EQ(browserSwims(), QStringList({"1 Cy Three 30.00", "2 Di Four 31.00", "3 Eve Five 32.00"}));

        // The final swum: Eve wins it, Cy second, Di third.
        show(5, "F");
        for (const auto& [lane, typed] : {std::pair(3, "2990"), std::pair(4, "3010"), std::pair(5, "3020")})
            ASSERT_TRUE(
                editCell(QStringLiteral("TDBGrid1"), rowOf(1, lane), TimeCol, QString::fromLatin1(typed)));
        show(1, "F");
        click(QStringLiteral("CMDEXIT"));
    });
    EXPECT_EQ(finalPlaces(), QStringList({"2/2/2", "3/3/3", "1/1/1"}));
    const QStringList after = documents();
    EXPECT_EQ(finalPlacesSent(after), QStringList({"Five, Eve 1", "Four, Di 3", "Three, Cy 2"}));
    EXPECT_EQ(browserSwims(), QStringList({"1 Eve Five 29.90", "2 Cy Three 30.10", "3 Di Four 30.20",
                                           "1 Cy Three 30.00", "2 Di Four 31.00", "3 Eve Five 32.00"}));
    for (qint16 include : {1, 3}) {
        SCOPED_TRACE(include);
        const QStringList paper = part(after, QStringLiteral("== times %1, paper").arg(include));
        const qsizetype final = paper.indexOf(QStringLiteral("Final"));
        ASSERT_GT(final, 0);
        EXPECT_EQ(paper.mid(final - 1, 5),
                  QStringList({"Event 5 GIRLS 11-12 100Y Free", "Final", "1 Eve Five  LAKE 29.90",
                               "2 Cy Three  LAKE 30.10", "3 Di Four  LAKE 30.20"}));
        const QStringList web = part(after, QStringLiteral("== web page"), include);
        EXPECT_TRUE(web.join(QString()).contains(QLatin1String("29.90")));
        EXPECT_TRUE(part(after, QStringLiteral("== media"), include)
                        .join(QString())
                        .contains(QLatin1String("29.90")));
    }
}
