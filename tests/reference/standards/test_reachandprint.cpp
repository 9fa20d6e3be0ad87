/*
 * Checks the way from the event list to three of its windows, and the printed form of records and
 * messages. The first test presses the same buttons twice, once without events and once with one,
 * so each button is seen both refusing and opening its window. The second fills hstable by hand,
 * lays a report template out over it and compares the text lines of the first page.
 */
#include "referencetest.h"

#include "common/reportheaders.h"
#include "events/eventlistvalues.h"
#include "events/ui/eventlist.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

namespace
{
using ReachTest = ReferenceTest;

// A failed layout is reported with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The list is then empty, so a caller's indexOf gives -1 and its own ASSERT_GE stops the
// test.
QStringList pageLines(const char* name)
{
    ReportTemplate t;
    QString error;
    EXPECT_TRUE(loadReportTemplate(QString::fromLatin1(name), t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    EXPECT_TRUE(model.has_value()) << error.toStdString();
    return model ? model->pages.value(0).lines() : QStringList();
}
} // namespace

TEST_F(ReachTest, TheEventListsButtonsOpenTheWindowsOrRefuseWithoutEvents)
{
    const struct {
        const char* button;
        const char* window;
        const char* closer;
        const char* refusal;
    } buttons[] = {{"CmdTimeStandards", "frmtimestandard", "cmdexit", eventlistmsg::EnterFirst},
                   {"CmdRecords", "Records", "reccancel", eventlistmsg::ListFirst},
                   {"CmdMessages", "sponsors", "Command2", eventlistmsg::ListFirst}};
    open<eventlist>();
    for (const auto& b : buttons) {
        expectMsg(QStringLiteral("Reminder"), QString::fromLatin1(b.refusal), vb::OK);
        click(QString::fromLatin1(b.button));
        verifyPrompts();
    }
    addEvent(1);
    for (const auto& b : buttons) {
        bool opened = false;
        // The handler must be set before the click: the window is modal, so the click does not
        // return until something closes it.
        onModal(QString::fromLatin1(b.window), [this, &b, &opened](QWidget*) {
            opened = true;
            click(QString::fromLatin1(b.closer));
        });
        click(QString::fromLatin1(b.button));
        verifyPrompts();
        EXPECT_TRUE(opened) << b.window;
    }
}

TEST_F(ReachTest, TheRecordsAndMessagesPrintoutsOnPaper)
{
    Database& report = *meetState().ReportDatabase;
    SetReportHeader();
    report.execute(QStringLiteral("DELETE FROM hstable"));
    // Order 2 goes in before order 1, so the check of the line positions fails if the printout
    // keeps the insertion order.
    report.execute(QStringLiteral("INSERT INTO hstable (\"ORDER\", EVENT, cut2, MESSAGE1, MESSAGE2, MESSAGE3, RECORD1, "
                                  "RECORD2, RECORD3, RECORD4, RECORD5, RECORD6, cut1) VALUES "
                                  "(2, 'GIRLS 9-10 200Y MED. REL.', '', ' ', ' ', 'LAKESIDE', '   2:10.45', '7/4/19', "
                                  "'Ann Lee', 'Bea Kim', 'Cyd Day', 'Dee Fox', 'STATE'), "
                                  "(1, 'GIRLS 9-10 50Y FREE', '', 'Ann', 'Lee', 'LAKESIDE', '    :29.45', ' ', NULL, "
                                  "NULL, NULL, NULL, 'STATE')"));
    const QStringList records = pageLines("zarnrecords");
    EXPECT_EQ(records.filter(QRegularExpression(QStringLiteral("^Records: STATE"))).size(), 1)
        << records.join(QLatin1Char('|')).toStdString();
    // indexOf with an expression must match the whole line, hence the trailing .*, while filter
    // above accepts a partial match.
    const int first = int(records.indexOf(QRegularExpression(QStringLiteral("^1 GIRLS 9-10 50Y FREE.*"))));
    const int second = int(records.indexOf(QRegularExpression(QStringLiteral("^2 GIRLS 9-10 200Y MED.*"))));
    ASSERT_GE(first, 0) << records.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(second, first);
    EXPECT_TRUE(records.at(first).contains(QStringLiteral("Ann Lee LAKESIDE :29.45")));
    EXPECT_EQ(records.value(second + 1), QStringLiteral("Ann Lee Bea Kim Cyd Day Dee Fox"));

    report.execute(QStringLiteral("DELETE FROM hstable"));
    // 12 goes in before 3 and would also sort first as text, so 3 printed above 12 shows a numeric
    // order.
    report.execute(QStringLiteral("INSERT INTO hstable (EVNUM, NEXT, MESSAGE1, MESSAGE2, MESSAGE3, EVENT) VALUES "
                                  "('12', 12, 'Ribbons', '', 'Bring a towel', 'GIRLS 9-10 50 FREE'), "
                                  "('3', 3, 'Sponsored by Harbor Bank', '', '', 'BOYS 11-12 100 BACK')"));
    const QStringList messages = pageLines("zarnmessages");
    const int three = int(messages.indexOf(QStringLiteral("3 BOYS 11-12 100 BACK")));
    ASSERT_GE(three, 0) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.value(three + 1), QStringLiteral("Sponsored by Harbor Bank"));
    // Empty messages give no line: event 3 has one filled message of three, so event 12 follows it
    // directly.
    EXPECT_EQ(messages.value(three + 2), QStringLiteral("12 GIRLS 9-10 50 FREE"));
    EXPECT_EQ(messages.value(three + 3), QStringLiteral("Ribbons"));
    EXPECT_EQ(messages.value(three + 4), QStringLiteral("Bring a towel"));
}
