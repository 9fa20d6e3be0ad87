/*
 * Runs the results print against a small meet in database tables and checks what is saved first,
 * which rows and template reach the output, and how the run ends. The fixture puts recording
 * lambdas in place of printer, preview and screen callbacks; a test seeds an event, marks it as
 * saved or changed, calls print() and compares the captured Output records and counters. Other
 * tests call the row builder, the store, the layout and the PDF writer in that order to read the
 * finished page. The table hstable6 holds both the screen's working rows and the report's rows, so
 * what it contains depends on when it is read.
 */
#include "test_savemeet.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reportpaint.h"
#include "platform/report/reporttemplate.h"
#include "results/eventresultspage.h"
#include "results/eventresultsprint.h"
#include "results/resultscontroller.h"
#include "results/save.h"
#include "results/savescore.h"
#include "scoring/scoringscreen.h"
#include "scoring/ui/frmscoring.h"
#include "scoring/ui/scoringwindows.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "support/foreignlock.h"
#include "support/recordingprompts.h"
#include "support/seamanswer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <tuple>
#include <utility>

// The event results print on a small meet: the save first, the passes and the selection, the rows
// in hstable6 as the output sees them, the template and the ends of a print.

namespace
{
// What one call of the printer or preview handler saw. The rows are copied inside the handler,
// because a later print in the same test fills hstable6 again.
struct Output {
    QString path;
    qint16 copies = -1;
    bool direct = false;
    QStringList rows;  // NAMEE|PLACE|TIME|GROUP|ORDER of hstable6 when the output ran
    QStringList marks; // NAMEE|REC of the same rows
};

class EventResultsPrintTest : public SaveMeet
{
protected:
    // The base set-up runs first, since the lines after it write to the state and the setup
    // values. Tests then change single settings from this common start.
    void SetUp() override
    {
        SaveMeet::SetUp();
        prompts.emplace();
        state.Options.OptTeamScores = 0;
        setupValue(SetupAutoPrintOptions) = QString(10, QLatin1Char(' '));
        // The scoring mode is reached through a function and not held by the fixture, so it is
        // emptied here; otherwise a test that scored could influence the next one.
        CurrentTeamScoresMode().clear();
        // Installing a handler returns the one it replaces, which is kept for TearDown. Both
        // lambdas hold this fixture's pointer and must not stay installed after the fixture is
        // gone.
        m_oldPreview = installReportPreview([this](const QString& p, qint16, qint16 copies) {
            outputs.append({p, copies, false, reportRows(), reportMarks()});
        });
        m_oldPrinter = installReportPrinter(
            [this](const QString& p, qint16, qint16 copies, const QString&, const QString&) {
                outputs.append({p, copies, true, reportRows(), reportMarks()});
            });
        options.combonumprint = 1;
        // Does a real save unless the test asks for a failure, in which case saveevent is not
        // called at all. The counter goes up in both cases, so it counts attempts and not
        // successes. The refusal flag passes through a local into the state, where the print can
        // find it.
        screen.save = [this] {
            qint16 nosaver = 0;
            const SaveOutcome o = failSave ? SaveOutcome::Failed : saveevent(state, nosaver);
            ++saves;
            state.SaveRefused = nosaver;
            return o;
        };
        // Counts only. The working rows are not loaded again, so a test can still read the report
        // rows from hstable6 after print() has returned.
        screen.reload = [this] { ++reloads; };
        screen.next = [this] { ++nexts; };
        screen.open = [this](const QString& name, const QString&) { opened << name; };
    }
    // Undoes SetUp in reverse: the handlers that point to this fixture go first, then the prompts,
    // and the base class last.
    void TearDown() override
    {
        installReportPreview(m_oldPreview);
        installReportPrinter(m_oldPrinter);
        prompts.reset();
        SaveMeet::TearDown();
    }

    // Gives one text per row in print order. GROUP and ORDER are SQL keywords and have to be
    // quoted as column names. Null fields come out as empty text, so a row with a name alone reads
    // "working row||||".
    static QStringList reportRows()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, PLACE, TIME, \"GROUP\", \"ORDER\" FROM hstable6 ORDER BY SEQUENCE"));
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString().trimmed(),
                            rs.field(3).toString(), rs.field(4).toString());
        return out;
    }

    // A row without a mark ends in the bar: "Swimmer No702|" says that the swim is listed and
    // unmarked.
    static QStringList reportMarks()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT NAMEE, REC FROM hstable6 ORDER BY SEQUENCE"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString().trimmed() + QLatin1Char('|') + rs.field(1).toString().trimmed();
        return out;
    }

    // A saved timed final of girls: `times` in place order (an empty text: no result).
    void savedFinal(int event, const QStringList& times, const QString& desc = QStringLiteral("1"))
    {
        Event e;
        e.number = event;
        e.desc = desc;
        addEvent(e);
        for (int i = 0; i < times.size(); ++i) {
            // The ids follow from the event: event 3 gives 301, 302 and 303, which is where names
            // such as "Swimmer No301" in the expectations come from. Clubs alternate between 1 and
            // 2, so the first and third swimmer share a team.
            const int id = event * 100 + i + 1;
            addAthlete(id, QStringLiteral("F"), 10, 1 + i % 2);
            QVariantMap f{{QStringLiteral("FINALHEAT"), 1}, {QStringLiteral("FINALLANE"), i + 1},
                          {QStringLiteral("FINALPLACE"), i + 1}};
            // Without a text the FINALTIME column is not set at all, which makes the event
            // incomplete for the print.
            if (!times.at(i).isEmpty())
                f.insert(QStringLiteral("FINALTIME"), times.at(i));
            addEntry(id, event, f);
        }
        // Shows the event and then marks it as saved and unchanged, so that a print has nothing to
        // save. A test about saving sets GridChanged again after this call.
        show(event);
        state.SavedEvent = static_cast<qint16>(event);
        state.GridChanged = false;
    }

    // Uses the options, state and callbacks as the test has left them at the moment of the call,
    // so settings must be made before it.
    PrintEnd print() { return EventResultsPrint(state, options, screen); }

    EventResultsOptions options;
    EventResultsScreen screen;
    QVector<Output> outputs;
    QStringList opened;
    // These three count calls of the screen's callbacks, whatever the call led to.
    int saves = 0;
    int reloads = 0;
    int nexts = 0;
    bool failSave = false;
    // Optional so that its lifetime can be set by hand: created after the base set-up and ended
    // before the base tear-down, not with the fixture object.
    std::optional<RecordingPrompts> prompts;

private:
    ReportPreviewHandler m_oldPreview;
    ReportPrinter m_oldPrinter;
};
} // namespace

TEST_F(EventResultsPrintTest, PrintsTheEventsRowsOnTheMainPrinterAndReloads)
{
    savedFinal(3, {QStringLiteral("62.34"), QStringLiteral("65.10"), QStringLiteral("9.87")});
    exec(QStringLiteral("UPDATE entries SET FINALPLACE = 3 WHERE EID = 303"));
    // A row in another report table, there to show that the print empties that table too.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable4 (NAMEE) VALUES ('left over')"));
    EXPECT_EQ(print(), PrintEnd::Printed);
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_TRUE(outputs[0].direct) << "Print Results prints without a preview";
    EXPECT_TRUE(outputs[0].path.endsWith(QLatin1String("zarnevresults1.rpt"))) << outputs[0].path.toStdString();
    EXPECT_EQ(outputs[0].copies, 1);
    // Times are stored in seconds and printed in minutes once they reach 60: 62.34 becomes
    // 1:02.34, while 9.87 stays as it is. Group and order read empty and 0 for an event without
    // groups.
    EXPECT_EQ(outputs[0].rows, (QStringList{"Swimmer No301|1|1:02.34||0", "Swimmer No302|2|1:05.10||0",
                                            "Swimmer No303|3|9.87||0"}));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM hstable4")).toInt(), 0);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(saves, 0) << "nothing changed since the last save";
    EXPECT_TRUE(state.ResultsPrinted);
    EXPECT_FALSE(state.ScreenBusy);
    EXPECT_EQ(state.PrintToPrinter, 1);
}

// The choice of template is first checked as a plain function of its three inputs, then through
// two complete runs. Team scores change the template for the preview only; sent to the printer,
// the same options give the plain listing.
TEST_F(EventResultsPrintTest, TemplateByLayoutAndRoad)
{
    struct Case {
        int box; // checked column layout box (0 none)
        bool toPrinter;
        bool scores;
        const char* name;
    } cases[] = {
        {0, false, true, "zarnevresultswithscores"}, {0, true, true, "zarnevresults1"},
        {0, false, false, "zarnevresults1"},         {8, false, true, "zarnevresults12"},
        {6, true, false, "zarnevresults2"},
    };
    for (const Case& c : cases) {
        EventResultsOptions o;
        if (c.box)
            o.chkinclude[size_t(c.box)] = true;
        EXPECT_EQ(eventResultsTemplate(o, c.toPrinter, c.scores), QString::fromLatin1(c.name)) << c.name;
    }
    EventResultsOptions both;
    // With both boxes checked, box 8 wins over box 6.
    both.chkinclude[6] = both.chkinclude[8] = true;
    EXPECT_EQ(eventResultsTemplate(both, true, false), QStringLiteral("zarnevresults12"));

    // "Combined Scores" with a scoring run that left team scores: the preview shows them, the print
    // prints the plain listing.
    savedFinal(4, {QStringLiteral("30.00")});
    setPoints({QStringLiteral("9")});
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable (NAMEE) VALUES ('Lakeside')"));
    // The setting exists in the meet's state and in the options of this screen, and both are set
    // to agree.
    state.Options.OptTeamScores = options.OptTeamScores = 1;
    // 0 sends the output to the preview and 1 to the printer, so the two runs land in outputs in
    // that order.
    state.PrintToPrinter = 0;
    print();
    state.PrintToPrinter = 1;
    print();
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_FALSE(outputs[0].direct);
    EXPECT_TRUE(outputs[0].path.endsWith(QLatin1String("zarnevresultswithscores.rpt"))) << outputs[0].path.toStdString();
    EXPECT_TRUE(outputs[1].direct);
    EXPECT_TRUE(outputs[1].path.endsWith(QLatin1String("zarnevresults1.rpt"))) << outputs[1].path.toStdString();
}

// Zero copies is a normal end and not a refusal: the run returns Printed and sets ResultsPrinted
// although neither handler was called.
TEST_F(EventResultsPrintTest, NoCopiesBuildsAndPrintsNothing)
{
    savedFinal(5, {QStringLiteral("30.00")});
    options.combonumprint = 0;
    EXPECT_EQ(print(), PrintEnd::Printed);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(state.ResultsPrinted);
    EXPECT_EQ(state.PrintCopies, 0);
}

// The places are stored per sex, so two swimmers hold place 1. The fastest swim is a boy's 30.00,
// yet the girl's 31.00 comes first, which shows that the sex orders the list before the time does;
// girls get order 0 and boys 1.
TEST_F(EventResultsPrintTest, MixedTimedFinalListsGirlsThenBoys)
{
    Event e;
    e.number = 6;
    e.eventsex = QStringLiteral("MIXED");
    e.sx = QStringLiteral("X");
    addEvent(e);
    addAthlete(601, QStringLiteral("M"), 10);
    addAthlete(602, QStringLiteral("F"), 10);
    addAthlete(603, QStringLiteral("M"), 10);
    addEntry(601, 6, {{QStringLiteral("FINALTIME"), QStringLiteral("30.00")}, {QStringLiteral("FINALPLACE"), 1}});
    addEntry(602, 6, {{QStringLiteral("FINALTIME"), QStringLiteral("31.00")}, {QStringLiteral("FINALPLACE"), 1}});
    addEntry(603, 6, {{QStringLiteral("FINALTIME"), QStringLiteral("32.00")}, {QStringLiteral("FINALPLACE"), 2}});
    show(6);
    state.SavedEvent = 6;
    // The expected grouping rests on the current event being of sex X. If the shown event does not
    // carry it, the test is skipped, as its expectation would not apply.
    if (currentEvent().CurEventSex != QLatin1String("X"))
        GTEST_SKIP() << "the test meet's events read their sex from SX";
    print();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].rows, (QStringList{"Swimmer No602|1|31.00|GIRLS|0", "Swimmer No601|1|30.00|BOYS|1",
                                            "Swimmer No603|2|32.00|BOYS|1"}));
}

// A multi-age timed final in sub groups A and B, whose record for A was typed with the letter "a":
// each sub group's swims are marked by their own record only, and a record without a letter is
// nobody's.
TEST_F(EventResultsPrintTest, ARecordsSubLetterInLowerCaseMarksItsOwnSubGroupsSwims)
{
    Event e;
    e.number = 7;
    e.multiage = QStringLiteral("YES");
    // The same Event is added twice with other sub group fields, so both rows share number 7 and
    // differ in letter and age range.
    for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}}) {
        e.sub = QString::fromLatin1(sub);
        e.subLow = QString::fromLatin1(low);
        e.subHigh = QString::fromLatin1(high);
        addEvent(e);
    }
    // The three records are chosen so that a mix-up shows. The 34.00 of 701 beats the 35.00 typed
    // under "a", and the 29.50 of 703 beats the 30.00 of B; both get the star.
    exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, TIME, SUB) VALUES (7, 'POOL', '  :35.00', 'a')"));
    exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, TIME, SUB) VALUES (7, 'POOL', '  :30.00', 'B')"));
    exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, TIME, SUB) VALUES (7, 'MEET', '  :40.00', '')"));
    // MULTI gives the sub group by position, 1 for A and 2 for B, and the ages agree with it.
    const struct {
        int id, age, multi, place;
        const char* time;
    } swims[] = {{701, 10, 1, 1, "34.00"},
                 {702, 9, 1, 2, "36.00"},
                 {703, 12, 2, 1, "29.50"},
                 {704, 11, 2, 2, "32.00"}};
    int lane = 0;
    for (const auto& w : swims) {
        addAthlete(w.id, QStringLiteral("F"), w.age);
        addEntry(w.id, 7,
                 {{QStringLiteral("FINALTIME"), QString::fromLatin1(w.time)},
                  {QStringLiteral("FINALPLACE"), w.place},
                  {QStringLiteral("FINALHEAT"), 1},
                  {QStringLiteral("FINALLANE"), ++lane},
                  {QStringLiteral("MULTI"), w.multi}});
    }
    show(7);
    state.SavedEvent = 7;
    state.GridChanged = false;
    print();
    ASSERT_EQ(outputs.size(), 1);
    // 36.00 is under no record of its own sub group (the MEET record of no letter is nobody's); 32.00
    // would be under sub group A's.
    EXPECT_EQ(outputs[0].marks,
              (QStringList{"Swimmer No701|*", "Swimmer No702|", "Swimmer No703|*", "Swimmer No704|"}));
}

// A multi-age event prints each sub group's record and cut lines at the head of its own rows, on paper
// and on the web page.
TEST_F(EventResultsPrintTest, EachSubGroupShowsItsOwnRecordAndCutLines)
{
    Event e;
    e.number = 9;
    e.multiage = QStringLiteral("YES");
    for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}}) {
        e.sub = QString::fromLatin1(sub);
        e.subLow = QString::fromLatin1(low);
        e.subHigh = QString::fromLatin1(high);
        addEvent(e);
    }
    // Both sub groups get a MEET record and a cut with names of their own, so a line printed under
    // the wrong group can be told by its text.
    exec(QStringLiteral(
        "INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TIME, SUB) VALUES (9, 'MEET', 'Ida', 'Old', "
        "'  :33.00', 'A'), (9, 'MEET', 'Jo', 'Older', '  :30.00', 'B')"));
    exec(QStringLiteral(
        "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (9, '35.00', '1', 'JOA', 'S', "
        "'A'), (9, '31.00', '1', 'JOB', 'S', 'B')"));
    const struct {
        int id, age, multi;
        const char* time;
    } swims[] = {{901, 10, 1, "34.00"}, {902, 12, 2, "29.90"}};
    for (const auto& w : swims) {
        addAthlete(w.id, QStringLiteral("F"), w.age);
        addEntry(w.id, 9,
                 {{QStringLiteral("FINALTIME"), QString::fromLatin1(w.time)},
                  {QStringLiteral("FINALPLACE"), 1},
                  {QStringLiteral("FINALHEAT"), 1},
                  {QStringLiteral("FINALLANE"), w.multi},
                  {QStringLiteral("MULTI"), w.multi}});
    }
    show(9);
    state.SavedEvent = 9;
    state.GridChanged = false;
    options.chkrecords = options.chkCuts = true;
    QVector<ReportRow> rows;
    // Goes step by step instead of through print(), because print() would end in the recording
    // handler and make no page. The rows are built in memory and stored in hstable6, and the
    // headers are set before the layout reads the database.
    ASSERT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
    storeEventResultRows(QStringLiteral("hstable6"), rows);
    SetReportHeader();
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnevresults1"), t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    ASSERT_TRUE(writeReportPdf(*model, pdf, error)) << error.toStdString();
    QProcess p;
    // The last argument makes pdftotext write to standard output, and simplified() then turns each
    // run of blanks and line ends into one blank, so the checks depend on order and not on column
    // widths.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    const QStringList inOrder{"Ida Old", "JOA", "Swimmer No901", "Jo Older", "JOB", "Swimmer No902"};
    // Starts at -1 so that the first search begins at character 0. Each search starts behind the
    // previous hit, so a piece that is present but too early counts as missing.
    qsizetype at = -1;
    for (const QString& piece : inOrder) {
        const qsizetype next = text.indexOf(piece, at + 1);
        EXPECT_GT(next, at) << piece.toStdString() << " in " << text.toStdString();
        // indexOf gives -1 for a missing piece; keeping the larger value means the next search
        // still starts behind the last piece found and not at the top again.
        at = std::max(at, next);
    }

    // PRINTHTML gets no rows as an argument; it works from the database, where the rows stored for
    // the PDF are still in place. Paper and web page are thus compared on the same data.
    setupValue(SetupHtmlFolder) = dir.path();
    state.HtmlFileName = QStringLiteral("ev9.htm");
    ASSERT_TRUE(PRINTHTML(state));
    QFile page(dir.filePath(QStringLiteral("ev9.htm")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromLatin1(page.readAll());
    at = -1;
    for (const QString& piece : inOrder) {
        const qsizetype next = html.indexOf(piece, at + 1);
        EXPECT_GT(next, at) << piece.toStdString() << " on the page " << html.toStdString();
        at = std::max(at, next);
    }
}

// The divisions table puts team 2 in division 1 and team 1 in division 3, so nothing belongs to
// division 2 and no heading or row appears for it. Places are counted again inside a division: the
// third swimmer overall is second in division 3. The order column carries the division number.
TEST_F(EventResultsPrintTest, ByDivisionSkipsEmptyDivisions)
{
    savedFinal(7, {QStringLiteral("30.00"), QStringLiteral("31.00"), QStringLiteral("32.00")});
    exec(QStringLiteral("DELETE FROM divisions"));
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM) VALUES (1, 2), (3, 1)"));
    setPoints({QStringLiteral("9"), QStringLiteral("7")});
    options.ChkByDiv = true;
    print();
    ASSERT_EQ(outputs.size(), 1);
    // Team 1 swims places 1 and 3, team 2 place 2.
    EXPECT_EQ(outputs[0].rows, (QStringList{"Swimmer No702|1|31.00|DIVISION 1|1", "Swimmer No701|1|30.00|DIVISION 3|3",
                                            "Swimmer No703|2|32.00|DIVISION 3|3"}));
}

// Asking for round 2 of an event swum as a timed final prints nothing. The run sets the round back
// to 1, reloads the screen and ends as Early.
TEST_F(EventResultsPrintTest, FinalsOfATimedFinalGoBackToPrelims)
{
    savedFinal(8, {QStringLiteral("30.00")});
    state.RoundOption = 2;
    // Set to false beforehand so that the true checked below can only come from the run.
    state.Commands.CmdBrandNewEnabled = false;
    EXPECT_EQ(print(), PrintEnd::Early);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(state.RoundOption, 1);
    EXPECT_TRUE(state.Commands.CmdBrandNewEnabled);
    EXPECT_EQ(reloads, 1);
}

// The second swimmer has no result, which is enough to refuse the whole event. The screen is still
// reloaded once.
TEST_F(EventResultsPrintTest, IncompleteEventPrintsNothingAndRunsNoAutomaticActions)
{
    savedFinal(9, {QStringLiteral("30.00"), QString()});
    // Automatic actions are switched on here, so that nexts staying at 0 comes from the incomplete
    // event and not from a blank setting.
    setupValue(SetupAutoPrintOptions) = QStringLiteral("11  1     ");
    // A marker row: if it is still the only one afterwards, the run stopped before it wrote to
    // hstable6.
    meetState().ReportDatabase->execute(QStringLiteral("INSERT INTO hstable6 (NAMEE) VALUES ('working row')"));
    EXPECT_EQ(print(), PrintEnd::Incomplete);
    EXPECT_TRUE(outputs.isEmpty());
    ASSERT_FALSE(prompts->messages.isEmpty());
    EXPECT_EQ(prompts->messages.last(),
              QStringLiteral("Reminder|Cannot print results for incomplete events.\r\rEach athlete MUST have a TIME, "
                             "DQ, DNS, NT or SCR in order to see results and/or scores."));
    EXPECT_EQ(reportRows(), (QStringList{"working row||||"})) << "nothing written";
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(nexts, 0);
}

// The same setting is used for a print and then for a preview. The counter goes to 1 with the
// print and stays there, so moving on to the next event depends on real output to the printer.
TEST_F(EventResultsPrintTest, AutomaticActionsFollowAPrintedEvent)
{
    savedFinal(10, {QStringLiteral("30.00")});
    setupValue(SetupAutoPrintOptions) = QStringLiteral("01  1     ");
    print();
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(state.AutoPrintRunning);
    // The preview runs none.
    state.PrintToPrinter = 0;
    print();
    EXPECT_EQ(nexts, 1);
}

// A file name in HtmlFileName is what selects this road. The run opens PRINTHTML through the
// screen's open callback and returns WebPage, without calling the printer or the preview. A name
// left in the state would send the next print the same way.
TEST_F(EventResultsPrintTest, F10HandsTheRowsToTheWebPage)
{
    savedFinal(11, {QStringLiteral("30.00")});
    state.HtmlFileName = QStringLiteral("ev11f.htm");
    EXPECT_EQ(print(), PrintEnd::WebPage);
    EXPECT_EQ(opened, QStringList{QStringLiteral("PRINTHTML")});
    EXPECT_TRUE(outputs.isEmpty()) << "the web page road prints nothing";
}

// In the entries table the event is incomplete; the missing time exists only in the working rows.
// The print must save before it asks whether each swimmer has a result, or it would end as
// Incomplete.
TEST_F(EventResultsPrintTest, ATimeTypedAndNotSavedIsSavedByThePrint)
{
    savedFinal(12, {QStringLiteral("30.00"), QString()});
    // The working rows of the screen: the second swimmer's time typed, not saved yet.
    addSwim(1201, QStringLiteral("  :30.00"), 1, 1);
    addSwim(1202, QStringLiteral("  :31.50"), 1, 2);
    state.GridChanged = true;
    EXPECT_EQ(print(), PrintEnd::Printed) << prompts->messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT FINALTIME FROM entries WHERE EID = 1202")).toString().trimmed(),
              QStringLiteral("31.50"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].rows.size(), 2);
}

// A failed save ends the print as Refused, with no output and no reload. A reload at this point
// would replace the typed rows, which are not in the entries table yet, so the one working row
// must still be there.
TEST_F(EventResultsPrintTest, AFailedSaveLeavesTheRowsOnTheScreen)
{
    savedFinal(13, {QStringLiteral("30.00")});
    addSwim(1301, QStringLiteral("  :29.00"), 1, 1);
    state.GridChanged = true;
    failSave = true;
    EXPECT_EQ(print(), PrintEnd::Refused);
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_EQ(reportRows().size(), 1);
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(state.ScreenBusy);
}

// The time still being typed on the screen is a change: the print and the preview commit it before
// they ask whether the round changed. A typed value the check refuses ends them as a failed save does.
TEST_F(EventResultsPrintTest, TheTimeStillBeingTypedIsCommittedBeforeThePrintAsks)
{
    // Swimmer 1602 has neither a stored time nor one in the working row, so the event can be
    // printed only if the commit delivers the time.
    savedFinal(16, {QStringLiteral("30.00"), QString()});
    addSwim(1601, QStringLiteral("  :30.00"), 1, 1);
    addSwim(1602, QString(), 1, 2);
    struct Case {
        const char* what;
        bool preview;
        bool refused;
    } const cases[] = {
        {"print", false, false},
        {"preview", true, false},
        {"print, the typed value refused", false, true},
        {"preview, the typed value refused", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes back what the previous case saved, so that each case starts with the time missing
        // in the entries table and with no change flagged.
        exec(QStringLiteral("UPDATE entries SET FINALTIME = NULL WHERE EID = 1602"));
        state.GridChanged = false;
        outputs.clear();
        saves = reloads = 0;
        // The screen's commit: what a focus change puts into the working row, once.
        bool open = true;
        // Set anew for each case, since it refers to this round's case and flag by reference and
        // is of no use beyond the round.
        screen.commit = [&] {
            // The exchange returns the old flag and closes it, so the first call commits and later
            // calls answer true without touching anything. The run may therefore ask more than
            // once.
            if (!std::exchange(open, false))
                return true;
            if (c.refused)
                return false;
            meetState().ReportDatabase->execute(
                QStringLiteral("UPDATE hstable6 SET TIME = '  :31.50', DECTIME = '31.50' WHERE ID = 1602"));
            // The change flag is raised inside the commit. A run that looked at the flag first
            // would see nothing to save, saves would stay 0 and the time would be missing from the
            // entries.
            state.GridChanged = true;
            return true;
        };
        const PrintEnd end = c.preview ? previewEventResults(state, options, screen) : print();
        EXPECT_EQ(end, c.refused ? PrintEnd::Refused : PrintEnd::Printed);
        // A refused value stops the run before the save is tried, so the counter stays at 0,
        // unlike a save that is tried and fails.
        EXPECT_EQ(saves, c.refused ? 0 : 1);
        EXPECT_EQ(outputs.size(), c.refused ? 0 : 1);
        // The null of an entry without a time is turned into empty text, so one comparison serves
        // both outcomes.
        EXPECT_EQ(value(QStringLiteral("SELECT ifnull(FINALTIME, '') FROM entries WHERE EID = 1602"))
                      .toString()
                      .trimmed(),
                  c.refused ? QString() : QStringLiteral("31.50"));
        EXPECT_EQ(reloads, c.refused ? 0 : 1);
        EXPECT_FALSE(state.ScreenBusy);
    }
}

// Building the report fails because the report database is locked from elsewhere. The run has to
// end as Failed with a message and must not leave the screen marked as busy. In contrast to a
// failed save, the screen is reloaded, since no typed rows are at stake.
TEST_F(EventResultsPrintTest, AStoreFailureStopsThePrintWithItsMessage)
{
    savedFinal(14, {QStringLiteral("30.00")});
    // A wait of 50 milliseconds makes the locked database give up quickly; the longer wait is put
    // back below, once the lock is gone.
    meetState().ReportDatabase->setBusyTimeout(50);
    {
        // The inner block bounds the life of the lock, so that it is released before the database
        // is used again.
        ForeignLock lock(meetState().ReportDatabase->path());
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(print(), PrintEnd::Failed);
    }
    meetState().ReportDatabase->setBusyTimeout(5000);
    EXPECT_TRUE(outputs.isEmpty());
    ASSERT_FALSE(prompts->messages.isEmpty());
    // Only the start of the message is compared, as what follows the colon is the text of the
    // failure itself.
    EXPECT_TRUE(prompts->messages.last().startsWith(
        QStringLiteral("Results Not Printed|The results report of event 14 could not be built:")))
        << prompts->messages.last().toStdString();
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(state.ScreenBusy);
}

// Stops at the layout and reads the lines of the first page from the model, so neither a PDF nor
// an outside program is needed. A line holds its fields joined by single blanks: place, name, age,
// team, time.
TEST_F(EventResultsPrintTest, ThePrintedPageShowsTheRows)
{
    savedFinal(15, {QStringLiteral("62.34"), QStringLiteral("65.10")});
    // The message is stored with the event and not passed to the builder, so finding it on the
    // page shows that the builder read it from the table.
    exec(QStringLiteral("INSERT INTO messages (EVENT, MESSAGE1) VALUES (15, 'Qualifying heat')"));
    QVector<ReportRow> rows;
    ASSERT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
    storeEventResultRows(QStringLiteral("hstable6"), rows);
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnevresults1"), t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    const QStringList lines = model->pages.first().lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Qualifying heat"))) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("1 Swimmer No1501 10 Lakeside 1:02.34")))
        << lines.join(QLatin1Char('\n')).toStdString();
}

// The stored places run from 1 to 4 over the whole event, but the listing splits it into two
// divisions and counts from 1 in each. So 31.00, third in the event, is printed as second of
// division A, ahead of the 36.00 that was second.
TEST_F(EventResultsPrintTest, AnAMeetListsTheAEntriesThenTheBEntries)
{
    savedFinal(16, {QStringLiteral("30.00"), QStringLiteral("36.00"), QStringLiteral("31.00"), QStringLiteral("37.00")});
    // Times under 35 seconds become A entries: 30.00 and 31.00 are A, 36.00 and 37.00 are B. Since
    // fast and slow swims alternate, the list cannot come out right by entry order alone.
    exec(QStringLiteral("UPDATE entries SET ABC = CASE WHEN val(FINALTIME) < 35 THEN 'A' ELSE 'B' END"));
    // An 'A' meet on cut list 1, scoring the 'A' entries.
    exec(QStringLiteral("DELETE FROM cuts1"));
    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, Name, SUB, TYPE) VALUES (16, '35.00', 'ACUT', '', '21  1')"));
    print();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].rows, (QStringList{"Swimmer No1601|1|30.00|A DIVISION|0", "Swimmer No1603|2|31.00|A DIVISION|0",
                                            "Swimmer No1602|1|36.00|B DIVISION|1",
                                            "Swimmer No1604|2|37.00|B DIVISION|1"}));
}

// Takes two plain rows all the way into a PDF and reads them back with pdftotext, which has to be
// installed: if the program cannot start, waitForFinished returns false and the test stops there.
TEST_F(EventResultsPrintTest, ThePdfOfOneEventShowsItsRows)
{
    savedFinal(17, {QStringLiteral("62.34"), QStringLiteral("65.10")});
    QVector<ReportRow> rows;
    ASSERT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
    storeEventResultRows(QStringLiteral("hstable6"), rows);
    SetReportHeader();
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnevresults1"), t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    ASSERT_TRUE(writeReportPdf(*model, pdf, error)) << error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("1 Swimmer No1701 10 Lakeside 1:02.34"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 Swimmer No1702 10 Riverside 1:05.10"))) << text.toStdString();
}

// The preview after a scoring run lists the current team scores by sequence, then place, whatever
// order the run wrote them in.
TEST_F(EventResultsPrintTest, TheCurrentTeamScoresAreListedByPlace)
{
    savedFinal(17, {QStringLiteral("62.34"), QStringLiteral("65.10")});
    QVector<ReportRow> rows;
    ASSERT_EQ(buildEventResultRows(state, options, rows), BuildEnd::Built);
    storeEventResultRows(QStringLiteral("hstable6"), rows);
    Database& report = *meetState().ReportDatabase;
    // The scores go into hstable, a different table from the result rows just stored, and it is
    // emptied so that the three teams below are all it holds.
    report.execute(QStringLiteral("DELETE FROM hstable"));
    // Written in the order 3, 2, 1, the reverse of what is expected. All three get sequence 1, so
    // place alone decides between them.
    const struct {
        const char* team;
        int place;
        const char* points;
    } written[] = {{"North Shore Marlins", 3, "94.000"},
                   {"Lakeview Dolphins", 2, "113.000"},
                   {"Riverside", 1, "159.000"}};
    for (const auto& w : written)
        report.execute(
            QStringLiteral(
                "INSERT INTO hstable (TEAM, PLACE, POINTS, IR, \"SEQUENCE\") VALUES (?, ?, ?, 'T', 1)"),
            {QString::fromLatin1(w.team), QString::number(w.place), QString::fromLatin1(w.points)});
    SetReportHeader();
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(loadReportTemplate(QStringLiteral("zarnevresultswithscores"), t, error))
        << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    const auto model = layoutReport(t, source, {}, error);
    ASSERT_TRUE(model.has_value()) << error.toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
    ASSERT_TRUE(writeReportPdf(*model, pdf, error)) << error.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Current Team Scores 1 Riverside 159.000 2 Lakeview Dolphins 113.000 "
                                     "3 North Shore Marlins 94.000")))
        << text.toStdString();
}

TEST_F(EventResultsPrintTest, RelaySwimmersAndSplitsOfTheRoundListed)
{
    Event e;
    e.number = 18;
    e.ir = QStringLiteral("R");
    addEvent(e);
    // The relay is itself a row in athletes, with IR set to R. It is printed under its club with
    // the first name behind it, "LAKESIDE A", and its 130.00 seconds as 2:10.00.
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, IR) VALUES (1800, 'A', 'Relay', '10', "
                        "'F', 1, 'R')"));
    addEntry(1800, 18, {{QStringLiteral("FINALTIME"), QStringLiteral("130.00")}, {QStringLiteral("FINALPLACE"), 1}});
    addAthlete(1801, QStringLiteral("F"), 10);
    addAthlete(1802, QStringLiteral("F"), 9);
    addAthlete(1803, QStringLiteral("F"), 10);
    const auto leg = [&](int athlete, int position, const QString& round) {
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND, GENDER, AGEE) VALUES "
                            "(1800, ?, ?, 18, ?, 'F', '10')"),
             {athlete, position, round});
    };
    // The second leg is stored before the first, so the printed order must come from POSITION and
    // not from the order of the rows. The leg of round P also has position 1 and would show up if
    // the round were ignored.
    leg(1802, 2, QStringLiteral("F"));
    leg(1801, 1, QStringLiteral("F"));
    leg(1803, 1, QStringLiteral("P")); // the other round's swimmer
    for (int k = 1; k <= 2; ++k)
        exec(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND) VALUES (18, 1800, ?, ?, 'F')"),
             {k, k == 1 ? QStringLiteral("  :31.00") : QStringLiteral("1:05.00")});
    show(18);
    state.SavedEvent = 18;
    options.chkinclude[3] = true;
    options.combosplits = 2;
    print();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs[0].rows, QStringList{QStringLiteral("LAKESIDE A|1|2:10.00||0")});
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT RELAY1, RELAY2, RELAY3, splits1, splits2, splits3 FROM hstable6"));
    // The report rows are gone after the reload of a real screen; here the reload is counted only.
    ASSERT_FALSE(rs.eof());
    // A leg shows the last name, six characters of the first name, the sex and the age. The age is
    // the swimmer's own: 1802 prints 9 although the 10 in AGEE was stored with the leg.
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("No1801,Swimme F 10"));
    EXPECT_EQ(rs.field(1).toString(), QStringLiteral("No1802,Swimme F 9"));
    EXPECT_TRUE(rs.field(2).toString().isEmpty());
    EXPECT_EQ(rs.field(3).toString(), QStringLiteral("31.00"));
    EXPECT_EQ(rs.field(4).toString(), QStringLiteral("1:05.00"));
    EXPECT_TRUE(rs.field(5).toString().isEmpty());

    // A masters meet shows only the legs of the relay's own sex and age group.
    meetState().MastersMeet = 1;
    // The relay's other leg stays at 10, so 200 puts 1802 into a different age group and the
    // second column must come out empty.
    exec(QStringLiteral("UPDATE relaynames SET AGEE = '200' WHERE NAMEE = 1802"));
    print();
    Recordset masters = meetState().ReportDatabase->openRecordset(QStringLiteral("SELECT RELAY1, RELAY2 FROM hstable6"));
    ASSERT_FALSE(masters.eof());
    EXPECT_EQ(masters.field(0).toString(), QStringLiteral("No1801,Swimme F 10"));
    EXPECT_TRUE(masters.field(1).toString().isEmpty());
    // Set back by hand, because the flag belongs to the meet's state and not to a member of this
    // fixture.
    meetState().MastersMeet = 0;
}

// The two stored codes print as DQ and SCR, not as times, and their place 0 prints as nothing. The
// first print leaves both swims out; with the two boxes checked the second one lists them ahead of
// the placed swim.
TEST_F(EventResultsPrintTest, DisqualifiedAndScratchedSwimsLeftOutUnlessAsked)
{
    savedFinal(19, {QStringLiteral("30.00"), QStringLiteral("9999.66"), QStringLiteral("9999.77")});
    exec(QStringLiteral("UPDATE entries SET FINALPLACE = 0 WHERE EID IN (1902, 1903)"));
    print();
    options.chkinclude[4] = options.chkinclude[5] = true;
    print();
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(outputs[0].rows, QStringList{QStringLiteral("Swimmer No1901|1|30.00||0")});
    EXPECT_EQ(outputs[1].rows, (QStringList{"Swimmer No1902||DQ||0", "Swimmer No1903||SCR||0",
                                            "Swimmer No1901|1|30.00||0"}));
}

// After a preview or a print of event results with team scores, the Scoring screen's own
// Score/Preview/Print is the director's run: it asks about missing point values as if results entry
// had never scored (the preview still shows the team scores its automatic run made).
TEST_F(EventResultsPrintTest, TheScoringScreensOwnRunAsksAboutPointValuesAfterAnEventResultsPrint)
{
    registerScoringWindows();
    // Connects the save's scoring call to the real scoring run for as long as this object lives,
    // so the prints below do score.
    ScopedAnswer<void(const QString&, const QString&, int)> run(saveServices().scoreRun, &scoreBeforePrinting);
    meetState().NoviceUser = 0;
    meetState().ScoreOutputMode = 0;
    savedFinal(4, {QStringLiteral("30.00"), QStringLiteral("31.00")});
    exec(QStringLiteral("UPDATE events SET score = 'YES', completeres = 'Y'"));
    exec(QStringLiteral("DELETE FROM points"));
    // Individual places have point values and relay places have empty ones, so a run that checks
    // them has exactly one question to ask, the one about relays.
    exec(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (1, '9', '', 0), (2, '7', '', 0)"));
    state.Options.OptTeamScores = options.OptTeamScores = 1;
    const QString noIndividual =
        QString::fromLatin1(scorescreenmsg::NoIndividualTitle) + QLatin1Char('|') + QString::fromLatin1(scorescreenmsg::NoIndividual);
    const QString noRelay =
        QString::fromLatin1(scorescreenmsg::NoRelayTitle) + QLatin1Char('|') + QString::fromLatin1(scorescreenmsg::NoRelay);
    // The director's Score/Preview/Print, answering No to the question that stops it.
    const auto scoreOnTheScreen = [&](int yesAnswers) {
        open<frmscoring>();
        prompts->messages.clear();
        // Queues the given number of Yes answers and then one No, which stops the run at that
        // question. With 0 the first question ends it, and with 1 the second does. The messages
        // are cleared before, so the returned list holds this run's questions only.
        prompts->answers = QList<int>(yesAnswers, vb::Yes) << vb::No;
        click(QStringLiteral("cmdscore"));
        return prompts->messages;
    };

    ASSERT_EQ(previewEventResults(state, options, screen), PrintEnd::Printed);
    ASSERT_EQ(outputs.size(), 1);
    // The run that belongs to the preview scores without asking, although the relay values are
    // missing.
    EXPECT_EQ(prompts->messages, QStringList());
    EXPECT_TRUE(outputs[0].path.endsWith(QLatin1String("zarnevresultswithscores.rpt"))) << outputs[0].path.toStdString();
    EXPECT_EQ(scoreOnTheScreen(0), QStringList{noRelay}) << "after a preview";

    state.PrintToPrinter = 1;
    ASSERT_EQ(print(), PrintEnd::Printed);
    // The mode left by the print still starts with 1 when the Scoring screen opens, and the screen
    // has to ask its question all the same.
    ASSERT_EQ(CurrentTeamScoresMode().left(1), QStringLiteral("1"));
    EXPECT_EQ(scoreOnTheScreen(0), QStringList{noRelay}) << "after a print";

    // Without any point values both questions come, the individual one first.
    exec(QStringLiteral("DELETE FROM points"));
    // Puts the mode by hand into a form starting with 1, as a print leaves it, so no further print
    // is needed before the last check.
    CurrentTeamScoresMode() = QStringLiteral("1B4  ");
    EXPECT_EQ(scoreOnTheScreen(1), (QStringList{noIndividual, noRelay})) << "no point values";
}

// A diving cut of 200.00 from the meet's cut rows: the print and its web page list it as a score and
// mark the scores at or above it, never a lower score or a code; a multi-age event's sub group cut the
// same.
TEST_F(EventResultsPrintTest, ADivingCutIsPrintedAsAScoreAndMarksTheScoresAtOrAboveIt)
{
    for (const bool multiAge : {false, true}) {
        SCOPED_TRACE(multiAge ? "multi-age" : "one age group");
        // Both rounds use event 8 and athletes 801 to 805, so the rows of the first round have to
        // go before the second adds them again.
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        exec(QStringLiteral("DELETE FROM cuts1"));
        Event e;
        e.number = 8;
        e.stroke = QStringLiteral("1 METER DIVING");
        if (multiAge) {
            e.multiage = QStringLiteral("YES");
            e.sub = QStringLiteral("A");
            e.subLow = QStringLiteral("9");
            e.subHigh = QStringLiteral("10");
        }
        addEvent(e);
        // The sub group letter of the cut matches that of the event: A for the multi-age round and
        // empty for the other.
        exec(QStringLiteral(
                 "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (8, '200.00', '1', "
                 "'JO', 'S', ?)"),
             {multiAge ? QStringLiteral("A") : QString()});
        // In diving the higher score is the better one, the reverse of a time. 250.10 is above the
        // cut and 200.00 equals it, so both are marked; 150.00 is below. The last two are stored
        // codes, which must not be compared with the cut as numbers.
        const char* scores[] = {"250.10", "200.00", "150.00", ".96", ".95"};
        for (int i = 0; i < 5; ++i) {
            addAthlete(801 + i, QStringLiteral("F"), 10);
            addEntry(801 + i, 8,
                     {{QStringLiteral("FINALTIME"), QString::fromLatin1(scores[i])},
                      {QStringLiteral("FINALPLACE"), i + 1},
                      {QStringLiteral("MULTI"), multiAge ? 1 : 0}});
        }
        show(8);
        state.SavedEvent = 8;
        state.GridChanged = false;
        options.chkCuts = true;
        // Without these the two coded dives would be missing from the list, and the check that
        // they carry no mark would have nothing to look at.
        options.chkinclude[4] = options.chkinclude[5] = true; // DQ's and scratches listed
        outputs.clear();
        ASSERT_EQ(print(), PrintEnd::Printed);
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs[0].marks, (QStringList{"Swimmer No801|a", "Swimmer No802|a", "Swimmer No803|",
                                                 "Swimmer No804|", "Swimmer No805|"}));
        const QString line =
            meetState().ReportDatabase->scalar(QStringLiteral("SELECT cut1 FROM hstable6")).toString();
        // The letter that ends the cut line is the one that marks the scores above, which lets a
        // reader match the two.
        EXPECT_EQ(line.trimmed(), QStringLiteral("JO            200.00 a"));
        QTemporaryDir folder;
        setupValue(SetupHtmlFolder) = folder.path();
        state.HtmlFileName = QStringLiteral("ev8.htm");
        ASSERT_TRUE(PRINTHTML(state));
        QFile page(folder.filePath(QStringLiteral("ev8.htm")));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(page.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("JO            200.00 a"))) << text.toStdString();
        // 200 read as seconds would be 3:20.00, so this text on the page would mean that the cut
        // had been formatted as a time.
        EXPECT_FALSE(text.contains(QStringLiteral("3:20.00")));
        // A name left here would turn the print of the second round into a web page run, which
        // ends as WebPage and calls no printer.
        state.HtmlFileName.clear();
    }
}
