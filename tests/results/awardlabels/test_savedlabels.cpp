/*
 * Tests the queue of award labels kept in labeltable: REMOVELABELS takes out one event and
 * renumbers the rest, and PRINTSAVEDLABELS moves labels to hstable4, prints them and notes their
 * events in printed. The fixture replaces the report printer with a callback that records each
 * call and can be made to fail, so no paper output is needed. The tests fill the queue, announce
 * the questions in the order they appear, then compare the tables with what was printed. The label
 * format at record position 21 decides how many labels make a sheet.
 */
#include "awardlabelstest.h"

#include "common/printreportchecked.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsstate.h"
#include "results/savedlabels.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

// The saved-label queue: removing an event's labels and printing whole sheets.

namespace
{
using namespace savedlabelmsg;

class SavedLabelsTest : public AwardLabelsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements below need its meet database.
        AwardLabelsTest::SetUp();
        exec(QStringLiteral("DELETE FROM labeltable"));
        exec(QStringLiteral("DELETE FROM printed"));
        // The callback stands in for the printer and returns success or failure to the caller. The
        // previous printer is kept so that TearDown can put it back.
        m_old = installCheckedReportPrinter([this](const QString& path, qint16 destination, qint16, const QString&,
                                                   const QString&, QString& error) {
            m_printed << path;
            m_printDestinations << destination;
            // Counted during the call, so it shows what the report would have printed, whatever
            // happens to hstable4 later.
            m_sheetRows << meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable4")).toInt();
            if (m_failPrint)
                error = QStringLiteral("The printer is off line.");
            return !m_failPrint;
        });
    }
    void TearDown() override
    {
        // Restored first, since the callback holds this fixture's pointer and must not outlive it.
        installCheckedReportPrinter(m_old);
        AwardLabelsTest::TearDown();
    }
    // `count` waiting labels of `event`, numbered on from the queue's highest ORDER.
    void queue(int event, int count)
    {
        // An empty queue gives 0, so numbering starts at 1. Places restart at 1 on each call,
        // while ORDER runs on across events.
        const int last = value(QStringLiteral("SELECT coalesce(max(\"ORDER\"), 0) FROM labeltable")).toInt();
        for (int i = 1; i <= count; ++i)
            exec(QStringLiteral("INSERT INTO labeltable (\"ORDER\", EVNUM, PLACE, NAMEE, EVENT) VALUES (?, ?, ?, ?, ?)"),
                 {last + i, QString::number(event), QString::number(i), QStringLiteral("SWIMMER %1").arg(i),
                  QStringLiteral("Girls 100 Free")});
    }
    // Gives one "order:event/class/place" text per waiting label, in queue order, for example
    // "11:10/A/2". An empty class leaves nothing between the slashes.
    QStringList queueRows()
    {
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(
            QStringLiteral("SELECT \"ORDER\", EVNUM, MESSAGE1, PLACE FROM labeltable ORDER BY \"ORDER\""));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1:%2/%3/%4")
                       .arg(rs.field(0).toInt())
                       .arg(rs.field(1).toString(), rs.field(2).toString(), rs.field(3).toString());
        return out;
    }
    int count(const char* table)
    {
        return value(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    QStringList printedEvents()
    {
        QStringList out;
        Recordset rs = meetState().MeetDatabase->openRecordset(QStringLiteral("SELECT EV FROM printed ORDER BY EV"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }

    // These three lists grow together, one entry per print call, so equal indexes describe the
    // same call.
    QStringList m_printed;
    QList<qint16> m_printDestinations;
    QList<int> m_sheetRows;

private:
    CheckedReportPrinter m_old;
};

} // namespace

TEST_F(SavedLabelsTest, RemovingAnEventsLabelsRenumbersTheRestByEventClassAndPlace)
{
    // Queued out of event order, so the expected result needs a real sort: event 2 must come
    // before 10, which a comparison as text would reverse.
    queue(3, 2);
    queue(10, 2);
    queue(2, 10);
    // Class B gets place 1 and class A place 2, so the expected A before B shows that class
    // outranks place.
    exec(QStringLiteral("UPDATE labeltable SET MESSAGE1 = 'B' WHERE EVNUM = '10' AND PLACE = '1'"));
    exec(QStringLiteral("UPDATE labeltable SET MESSAGE1 = 'A' WHERE EVNUM = '10' AND PLACE = '2'"));
    // An event number with a leading space still counts as event 3; both its labels have to go,
    // leaving 12 of 14.
    exec(QStringLiteral("UPDATE labeltable SET EVNUM = ' 3' WHERE EVNUM = '3' AND PLACE = '2'"));
    REMOVELABELS(3);
    const QStringList rows = queueRows();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0], QStringLiteral("1:2//1"));
    EXPECT_EQ(rows[8], QStringLiteral("9:2//9"));
    EXPECT_EQ(rows[9], QStringLiteral("10:2//10")); // places by their value: 10 after 9
    EXPECT_EQ(rows[10], QStringLiteral("11:10/A/2"));
    EXPECT_EQ(rows[11], QStringLiteral("12:10/B/1"));
}

// Format 1 prints in sheets of 30 and format 4 in sheets of 20, so 45 labels print 30 or 40 and
// leave 15 or 5. Less than one sheet raises the partial question. Formats 2 and 3 print whatever
// is waiting without asking.
TEST_F(SavedLabelsTest, WholeSheetsPrintAndTheRestWaitsNumberedFromOne)
{
    const struct {
        const char* format;
        int waiting;
        int partialAnswer; // 0: no question
        int printed;
        const char* templ;
        qint16 destination;
    } cases[] = {
        {"1", 45, 0, 30, "zarnawards.rpt", 99},       {"1", 30, 0, 30, "zarnawards.rpt", 99},
        {"1", 60, 0, 60, "zarnawards.rpt", 99},       {"1", 29, vb::Yes, 29, "zarnawards.rpt", 99},
        {"1", 29, vb::No, 0, "", 0},                  {"4", 45, 0, 40, "zarnawards6582.rpt", 99},
        {"4", 19, vb::No, 0, "", 0},                  {"3", 7, 0, 7, "zarnawards.rpt", 100},
        {"2", 31, 0, 31, "zarnawards.rpt", 99},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM labeltable"));
        exec(QStringLiteral("DELETE FROM printed"));
        m_printed.clear();
        m_printDestinations.clear();
        m_sheetRows.clear();
        setRecord(21, QString::fromLatin1(c.format));
        // Events of 8 labels each, so that a sheet ends inside an event.
        for (int e = 1; e * 8 - 8 < c.waiting; ++e)
            queue(e, qMin(8, c.waiting - (e * 8 - 8)));
        script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::Yes);
        if (c.partialAnswer)
            script().expectMsg(QString::fromLatin1(PartialTitle), QString::fromLatin1(Partial), c.partialAnswer);
        const SavedLabelsPrint done = PRINTSAVEDLABELS();
        verifyPrompts();
        const int left = c.waiting - c.printed;
        EXPECT_EQ(done, c.printed > 0 ? SavedLabelsPrint::Printed : SavedLabelsPrint::Declined) << c.waiting;
        if (c.printed > 0) {
            EXPECT_EQ(m_printed, QStringList{QString::fromLatin1(c.templ)}) << c.format << c.waiting;
            EXPECT_EQ(m_printDestinations.value(0), c.destination);
            EXPECT_EQ(m_sheetRows.value(0), c.printed);
        } else {
            EXPECT_TRUE(m_printed.isEmpty());
        }
        EXPECT_EQ(count("labeltable"), left) << c.format << c.waiting;
        const QStringList rows = queueRows();
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(rows[i].startsWith(QString::number(i + 1) + QLatin1Char(':'))) << rows[i].toStdString();
        // The events of the printed labels are recorded once each; one cut by the sheet's end too.
        const int lastEvent = c.printed > 0 ? (c.printed + 7) / 8 : 0;
        QStringList events;
        for (int e = 1; e <= lastEvent; ++e)
            events << QString::number(e);
        EXPECT_EQ(printedEvents(), events) << c.format << c.waiting;
    }
}

TEST_F(SavedLabelsTest, NothingWaitingTellsSoAndNoLeavesEverything)
{
    // The ready question comes before the queue is looked at, so it is asked even when nothing is
    // waiting.
    script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::Yes);
    script().expectMsg(QString::fromLatin1(NoneTitle), QString::fromLatin1(None), vb::OK);
    EXPECT_EQ(PRINTSAVEDLABELS(), SavedLabelsPrint::NoLabels);
    verifyPrompts();

    queue(4, 30);
    script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::No);
    EXPECT_EQ(PRINTSAVEDLABELS(), SavedLabelsPrint::Declined);
    EXPECT_EQ(count("labeltable"), 30);
    EXPECT_TRUE(m_printed.isEmpty());
}

TEST_F(SavedLabelsTest, AFailedPrintLeavesTheQueueAndThePrintedEventsAsTheyWere)
{
    setRecord(21, QStringLiteral("1"));
    queue(1, 20);
    queue(2, 25);
    // Event 9 is recorded beforehand to show that a failed print neither adds to the recorded
    // events nor clears them.
    exec(QStringLiteral("INSERT INTO printed (EV) VALUES (9)"));
    const QStringList before = queueRows();
    m_failPrint = true;
    script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::Yes);
    script().expectMsg(QString(), QString::fromLatin1(NotPrinted).arg(QStringLiteral("The printer is off line.")),
                       vb::OK);
    EXPECT_EQ(PRINTSAVEDLABELS(), SavedLabelsPrint::Failed);
    EXPECT_EQ(queueRows(), before);
    EXPECT_EQ(printedEvents(), QStringList{QStringLiteral("9")});

    // The same labels print once the printer is back; an event already recorded is not recorded twice.
    m_failPrint = false;
    // Event 1 is already recorded when its labels print, yet must appear once. The 30 printed
    // labels are its 20 and ten of event 2, which leaves 15.
    exec(QStringLiteral("INSERT INTO printed (EV) VALUES (1)"));
    script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::Yes);
    EXPECT_EQ(PRINTSAVEDLABELS(), SavedLabelsPrint::Printed);
    EXPECT_EQ(count("labeltable"), 15);
    EXPECT_EQ(printedEvents(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9")}));
}

TEST_F(SavedLabelsTest, TheScreensCommandHoldsTheScreenAndRefreshesTheCount)
{
    setRecord(21, QStringLiteral("1"));
    queue(1, 45);
    ResultsScreenState st;
    st.Options.ChkSaveLabels = false; // Ctrl+Alt+A prints with the box unchecked as well
    st.WorkTableName = QStringLiteral("hstable2");
    int reloads = 0;
    ResultsScreenHooks& h = resultsScreenHooks();
    // The hooks are shared by the whole program, and the ones set here point to local variables.
    // The copy is put back after the command so that no pointer to them remains.
    const ResultsScreenHooks kept = h;
    h.state = &st;
    h.reload = [&] {
        // The reload must come after the screen is released, so the busy flag is checked inside
        // the hook and not only at the end.
        EXPECT_FALSE(st.ScreenBusy);
        ++reloads;
    };
    script().expectMsg(QString::fromLatin1(ReadyTitle), QString::fromLatin1(Ready), vb::Yes);
    WindowRegistry::open(QStringLiteral("PRINTSAVEDLABELS"), QStringLiteral("Print saved labels"));
    h = kept;
    // One full sheet of 30 is taken from the 45 waiting labels, and the screen's text has to show
    // the 15 that remain.
    EXPECT_EQ(st.Options.TxtNumLabels, QStringLiteral("15 Labels Saved"));
    EXPECT_EQ(st.WorkTableName, QStringLiteral("hstable6"));
    EXPECT_FALSE(st.ScreenBusy);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(count("labeltable"), 15);
}
