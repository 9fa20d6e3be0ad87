/*
 * Drives the award-label run from end to end against a database: events, athletes and entries go
 * in as rows, a run is started, and the stored labels are read back as joined text.
 * AwardLabelRunTest offers the three starts, automatic(), printRun() and saving(), which share the
 * screen state st and the option record. The first two leave their labels in hstable4, the third
 * in labeltable. Options and entries have to be in place before a run starts; the hooks then count
 * saves and reloads, and m_now lists the templates printed.
 */
#include "awardlabelstest.h"
#include "../insertrow.h"

#include "platform/db/database.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reportlayout.h"
#include "platform/report/reporttemplate.h"
#include "platform/prompts.h"
#include "platform/ui/basewindow.h"
#include "results/awardlabeloptions.h"
#include "results/awardlabelrun.h"
#include "results/resultsstate.h"
#include "results/save.h"
#include "results/savedlabels.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "support/seamanswer.h"

// The award-label run: its three ways in, its passes, the winners of every label option, and what
// reaches hstable4 (printed) or labeltable (saved), read field by field.

namespace
{

using namespace awardrunmsg;

// Names, times and seeds are plain pointers, so the text behind them must live until swims() has
// stored it. eid serves as entry id and athlete id alike, and has to be distinct among the swims
// stored together.
struct Swim {
    int eid;
    const char* first;
    const char* last;
    const char* time;
    int place;
    int heat = 1;
    int lane = 1;
    int club = 1;
    const char* seed = "";
};

class AwardLabelRunTest : public AwardLabelsTest
{
protected:
    void SetUp() override
    {
        AwardLabelsTest::SetUp();
        // Notes the template path and prints nothing. This lambda and the hooks below refer to the
        // fixture, so TearDown puts the old ones back before it is destroyed.
        m_oldNow = installReportPrinter(
            [this](const QString& path, qint16, qint16, const QString&, const QString&) { m_now << path; });
        for (const char* t : {"events", "entries", "athletes", "teams", "relaynames", "divisions", "labeltable",
                              "printed"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        report().execute(QStringLiteral("DELETE FROM hstable4"));
        MeetState& m = meetState();
        m.MeetTypeCode = 1;
        m.MastersMeet = 0;
        m.NetworkUserLevel = 1;
        record() = QString(40, QLatin1Char(' '));
        // Position 21 is the label format, 23 the label option and 4 the row of the sheet to start
        // on. Tests overwrite them for their own case.
        setRecord(21, QStringLiteral("1"));
        setRecord(23, QStringLiteral("1"));
        setRecord(4, QStringLiteral("1"));
        setupValue(SetupAutoPrintOptions) = QString(20, QLatin1Char(' '));
        setupValue(SetupLeagueLabels) = QString();
        exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Dolphins', 'DOL'), "
                            "(2, 'Sharks', 'SHK')"));
        st.EventNumber = 1;
        ResultsScreenHooks& h = resultsScreenHooks();
        // The hooks are copied out before the changes below, since h refers to the shared object
        // itself.
        m_hooks = h;
        h.state = &st;
        h.saveevent = [this] {
            ++saves;
            return SaveOutcome::Saved;
        };
        h.reload = [this] { ++reloads; };
    }
    void TearDown() override
    {
        resultsScreenHooks() = m_hooks;
        installReportPrinter(m_oldNow);
        AwardLabelsTest::TearDown();
    }
    Database& report() { return *meetState().ReportDatabase; }

    // An event: `format` its format code (1 timed final, 5 prelims and finals), `ir` "I" or "R".
    void event(int number, const char* format = "1", const char* ir = "I", const char* stroke = "FREESTYLE")
    {
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename, "
                            "multiage) VALUES (?, ?, ?, 'GIRLS', '11-12', 100, ?, 'NO')"),
             {number, QString::fromLatin1(format), QString::fromLatin1(ir), QString::fromLatin1(stroke)});
    }
    // Stores one athlete and one entry for each swim. The values in more go in last and replace a
    // default of the same name, so scr = -1 turns a normal entry into a scratched one; names such
    // as MULTI or ABC become further columns.
    void swims(int event, const QList<Swim>& list, const QVariantMap& more = {})
    {
        for (const Swim& s : list) {
            exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, SCHOOLYR) VALUES "
                                "(?, ?, ?, '12', 'F', ?, 'JR')"),
                 {s.eid, QString::fromLatin1(s.first), QString::fromLatin1(s.last), s.club});
            QVariantMap f{{QStringLiteral("EID"), s.eid},
                          {QStringLiteral("ATHLETEID"), s.eid},
                          {QStringLiteral("EVENT"), event},
                          {QStringLiteral("scr"), 0},
                          {QStringLiteral("Bonus"), 0},
                          {QStringLiteral("EXHIBITION"), 0},
                          {QStringLiteral("FINALTIME"), QString::fromLatin1(s.time)},
                          {QStringLiteral("FINALPLACE"), s.place},
                          {QStringLiteral("FINALHEAT"), s.heat},
                          {QStringLiteral("FINALLANE"), s.lane},
                          {QStringLiteral("SEEDTIME"), QString::fromLatin1(s.seed)}};
            for (auto it = more.begin(); it != more.end(); ++it)
                f.insert(it.key(), it.value());
            entry(f);
        }
    }
    void entry(const QVariantMap& f) { insertRow(*meetState().MeetDatabase, QStringLiteral("entries"), f); }
    // The label rows (no fillers) of a table, `fields` joined by "|", in ORDER.
    QStringList rows(const QString& fields = QStringLiteral("PLACE"), const QString& table = QStringLiteral("hstable4"))
    {
        // Printed labels and the saved queue lie in different databases, so the table name picks
        // the connection.
        Database& db = table == QLatin1String("hstable4") ? report() : *meetState().MeetDatabase;
        QStringList out;
        // The commas are counted to know how many columns to read, so an expression with a comma
        // of its own does not fit here.
        const QStringList names = fields.split(QLatin1Char(','));
        // coalesce keeps labels whose PLACE is null, which a plain comparison with 9999 would
        // drop. rowid settles rows of equal ORDER.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table +
                                        QStringLiteral(" WHERE coalesce(PLACE, '') <> '9999' ORDER BY \"ORDER\", rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList v;
            for (int i = 0; i < names.size(); ++i)
                v << rs.field(i).toString();
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    int fillers()
    {
        return report()
            .scalar(QStringLiteral("SELECT count(*) FROM hstable4 WHERE PLACE = '9999' AND EVNUM = '0'"))
            .toInt();
    }
    // The run after a printed event, with the automatic places.
    void automatic(int indiv, int relay = 0)
    {
        // Twenty characters read by position: 6 fixed, 3 for the individual places, 3 for the
        // relay places, 8 fixed. A number of more than three digits would push the rest along.
        QString& a = setupValue(SetupAutoPrintOptions);
        a = QStringLiteral("1   1 ") + QString::number(indiv).leftJustified(3) + QString::number(relay).leftJustified(3) +
            QStringLiteral("  0     ");
        // The same click handler serves the automatic run and the button; this flag tells them
        // apart. It is cleared afterwards so that a later printRun() gets its dialog.
        st.AutoPrintRunning = true;
        cmdAwardLabels_Click(st);
        st.AutoPrintRunning = false;
    }
    // The run from the button, the dialog answered with `info` (cflag 1 unless given).
    void printRun(LabelInfo given)
    {
        // The answer holds while dialog is in scope, so it covers this one click. given replaces
        // the whole of info, so the event offered by the run is kept aside first; a start of 0
        // then stands for that event alone.
        ScopedAnswer<void(LabelInfo&, bool)> dialog(notifier().labelinfo, [given](LabelInfo& info, bool) {
            const qint16 ev = info.ev;
            info = given;
            if (info.start == 0)
                info.start = info.finish = ev;
        });
        cmdAwardLabels_Click(st);
    }
    static LabelInfo places(int indiv, int relay = 0)
    {
        // cflag 1 is a dialog that was confirmed; the test that leaves the dialog sets it to 0.
        LabelInfo i;
        i.IndivPlaces = qint16(indiv);
        i.RelayPlaces = qint16(relay);
        i.cflag = 1;
        i.PrintPreview1 = 1;
        return i;
    }
    void saving()
    {
        // This start goes through the save services and not the button. Its places come from
        // positions 1 and 24 of the record, not from the automatic options, and the tests set
        // ChkSaveLabels before it.
        st.AutoLabelMode = true;
        saveServices().awardLabels(st);
        st.AutoLabelMode = false;
    }

    ResultsScreenState st;
    int saves = 0;
    int reloads = 0;
    QStringList m_now;

private:
    ReportPrinter m_oldNow;
    ResultsScreenHooks m_hooks;
};

TEST_F(AwardLabelRunTest, FillerRowsTakeTheUsedLabelsOfAPartSheet)
{
    event(1);
    swims(1, {{1, "Mary", "Smith", "25.10", 1}});
    // Fillers are the used rows times the labels in a row: format 1 from row 4 gives 3 x 3 = 9,
    // format 4 from row 3 gives 2 x 4 = 8. Row 1 leaves nothing to skip, and neither format 3 nor
    // row 6 of format 4 adds a filler.
    const struct {
        const char* format;
        const char* row;
        int fillers;
    } cases[] = {{"1", "4", 9}, {"1", "1", 0}, {"4", "3", 8}, {"4", "6", 0}, {"3", "5", 0}};
    for (const auto& c : cases) {
        setRecord(21, QString::fromLatin1(c.format));
        setRecord(4, QString::fromLatin1(c.row).leftJustified(2));
        automatic(3);
        EXPECT_EQ(fillers(), c.fillers) << c.format << " row " << c.row;
        // Still one label after several runs: a run has to empty hstable4 first, or the cases
        // would pile up.
        EXPECT_EQ(rows(), QStringList{QStringLiteral("1")}) << c.format;
    }
    // A saving run writes no filler into the queue.
    setRecord(21, QStringLiteral("1"));
    setRecord(4, QStringLiteral("4 "));
    setRecord(1, QStringLiteral("3  "));
    st.Options.ChkSaveLabels = true;
    saving();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM labeltable WHERE PLACE = '9999'")).toInt(), 0);
}

TEST_F(AwardLabelRunTest, FinishOrderLabelsThePlacesAwardedWithTheirTies)
{
    event(1);
    // Two swims tie for 2nd, so three places awarded give 1, 2, 2, and the swim placed 4th is left
    // out.
    swims(1, {{1, "Mary", "Smith", "25.10", 1, 1, 1},
              {2, "Ann", "Lee", "25.31", 2, 1, 2},
              {3, "Sue", "Park", "25.31", 2, 1, 3},
              {4, "Kim", "Ray", "25.40", 4, 1, 4}});
    // This swim and the next are faster than the rest and stored with place 1, so they would head
    // the list if scr or Bonus were ignored.
    swims(1, {{5, "Scratched", "Out", "24.00", 1, 1, 5}}, {{QStringLiteral("scr"), -1}});
    swims(1, {{6, "Bonus", "Swim", "24.50", 1, 1, 6}}, {{QStringLiteral("Bonus"), -1}});
    automatic(3);
    // An automatic run saves the event once. At its end it reloads once and clears the busy flag,
    // without which the next run would not start.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(rows(QStringLiteral("PLACE,TIME,NAMEE,MESSAGE1,HEAT,EVNUM,TEAM,AGE")),
              (QStringList{QStringLiteral("1|  :25.10|MARY SMITH|||1|Dolphins|12"),
                           QStringLiteral("2|  :25.31|ANN LEE|||1|Dolphins|12"),
                           QStringLiteral("2|  :25.31|SUE PARK|||1|Dolphins|12")}));
    // The event with its whole stroke name, not cut to eight characters ("FREESTYL").
    const QStringList events = rows(QStringLiteral("EVENT"));
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events[0], QStringLiteral("GIRLS 11-12 100Y FREESTYLE"));
    EXPECT_EQ(m_now, QStringList{QStringLiteral("zarnawards.rpt")});
    EXPECT_FALSE(st.ScreenBusy);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(st.WorkTableName, QStringLiteral("hstable6"));
}

TEST_F(AwardLabelRunTest, EachLabelOptionChoosesItsWinners)
{
    const struct Case {
        const char* name;
        const char* option;
        // Used for individual and relay places alike. With option 2 it limits the winners of a
        // heat: times 60, 61, 62, 62, 63 with 3 places label both 62.00 swims, while 60, 61, 62,
        // 63, 63 label neither 63.00.
        int places;
        // A tie must not reach over into the next heat: CAT in heat 2 has the same 61.00 as BEA,
        // who is 2nd in heat 1 and gets no label, and still comes out as 1st of heat 2.
        QList<Swim> swims;
        QStringList expected; // PLACE|MESSAGE1|NAMEE last word
        // Set for the case in which THREE, alone in heat 2 with 9999.66, is labelled as the winner
        // of that heat.
        bool dqLabels = false;
        // With team 1 chosen, BEA of team 2 gets no label but still takes 2nd place. CAT, third in
        // the list and tied with her, is therefore labelled 2 although only two places are
        // awarded.
        int team1 = 0; // "One Team?"
        // For R one winning relay accounts for four rows: ONE appears four times, and the pair
        // tied at 121.00 behind it not at all.
        const char* ir = "I";
    } cases[] = {
        {"each heat",
         "2",
         3,
         {{1, "A", "ONE", "30.00", 1}, {2, "B", "TWO", "30.00", 1}, {3, "C", "THREE", "31.00", 3}, {4, "D", "FOUR", "32.00", 4}},
         {"1|HEAT 1|ONE", "1|HEAT 1|TWO", "3|HEAT 1|THREE"}},
        {"each heat, ties at the limit",
         "2",
         2,
         {{1, "A", "ONE", "30.00", 1}, {2, "B", "TWO", "30.00", 1}, {3, "C", "THREE", "30.00", 1}},
         {"1|HEAT 1|ONE", "1|HEAT 1|TWO", "1|HEAT 1|THREE"}},
        {"heat winners, a DQ among them",
         "3",
         3,
         {{1, "A", "ONE", "30.00", 1, 1}, {2, "B", "TWO", "31.00", 2, 1}, {3, "C", "THREE", "9999.66", 3, 2}},
         {"1|HEAT 1|ONE", "1|HEAT 2|THREE"},
         true},
        {"first heat only",
         "4",
         2,
         {{1, "A", "ONE", "30.00", 1, 2}, {2, "B", "TWO", "31.00", 2, 1}, {3, "C", "THREE", "32.00", 3, 1},
          {4, "D", "FOUR", "33.00", 4, 1}},
         {"1||TWO", "2||THREE"}},
        {"last heat only",
         "6",
         1,
         {{1, "A", "ONE", "30.00", 1, 2}, {2, "B", "TWO", "31.00", 2, 2}, {3, "C", "THREE", "29.00", 3, 1}},
         {"1||ONE"}},
        // Each heat: past the places, a tie wins only beside a winner of its own heat.
        {"each heat, places 1, a tie for 2nd",
         "2",
         1,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "D", "DEE", "61.00", 2}},
         {"1|HEAT 1|ANN"}},
        {"each heat, places 1, a tie for 1st",
         "2",
         1,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "60.00", 1}, {3, "C", "CAT", "61.00", 3}},
         {"1|HEAT 1|ANN", "1|HEAT 1|BEA"}},
        {"each heat, places 3, a tie for 3rd",
         "2",
         3,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "C", "CAT", "62.00", 3},
          {4, "D", "DEE", "62.00", 3}, {5, "E", "EVE", "63.00", 5}},
         {"1|HEAT 1|ANN", "2|HEAT 1|BEA", "3|HEAT 1|CAT", "3|HEAT 1|DEE"}},
        {"each heat, places 3, a tie for 4th",
         "2",
         3,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "C", "CAT", "62.00", 3},
          {4, "D", "DEE", "63.00", 4}, {5, "E", "EVE", "63.00", 4}},
         {"1|HEAT 1|ANN", "2|HEAT 1|BEA", "3|HEAT 1|CAT"}},
        {"each heat, places 2, three tied at 2nd",
         "2",
         2,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "C", "CAT", "61.00", 2},
          {4, "D", "DEE", "61.00", 2}, {5, "E", "EVE", "62.00", 5}},
         {"1|HEAT 1|ANN", "2|HEAT 1|BEA", "2|HEAT 1|CAT", "2|HEAT 1|DEE"}},
        {"each heat, heat 2's first with heat 1's last time",
         "2",
         1,
         {{1, "A", "ANN", "60.00", 1, 1}, {2, "B", "BEA", "61.00", 2, 1}, {3, "C", "CAT", "61.00", 3, 2},
          {4, "D", "DEE", "62.00", 4, 2}},
         {"1|HEAT 1|ANN", "1|HEAT 2|CAT"}},
        {"each heat, one team: the other team's winner still counts for the tie",
         "2",
         2,
         {{1, "A", "ANN", "60.00", 1, 1, 1, 1}, {2, "B", "BEA", "61.00", 2, 1, 2, 2},
          {3, "C", "CAT", "61.00", 2, 1, 3, 1}},
         {"1|HEAT 1|ANN", "2|HEAT 1|CAT"},
         false,
         1},
        {"each heat, relays tied just past the places",
         "2",
         1,
         {{1, "A", "ONE", "120.00", 1}, {2, "B", "TWO", "121.00", 2}, {3, "C", "THREE", "121.00", 2}},
         {"1|HEAT 1|ONE", "1|HEAT 1|ONE", "1|HEAT 1|ONE", "1|HEAT 1|ONE"},
         false,
         0,
         "R"},
        // Finish order, for comparison: the place limit takes every tie at the last place.
        {"finish order, places 1, a tie for 2nd",
         "1",
         1,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "D", "DEE", "61.00", 2}},
         {"1||ANN"}},
        {"finish order, places 1, a tie for 1st",
         "1",
         1,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "60.00", 1}, {3, "C", "CAT", "61.00", 3}},
         {"1||ANN", "1||BEA"}},
        {"finish order, places 3, a tie for 3rd",
         "1",
         3,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "C", "CAT", "62.00", 3},
          {4, "D", "DEE", "62.00", 3}, {5, "E", "EVE", "63.00", 5}},
         {"1||ANN", "2||BEA", "3||CAT", "3||DEE"}},
        {"finish order, places 3, a tie for 4th",
         "1",
         3,
         {{1, "A", "ANN", "60.00", 1}, {2, "B", "BEA", "61.00", 2}, {3, "C", "CAT", "62.00", 3},
          {4, "D", "DEE", "63.00", 4}, {5, "E", "EVE", "63.00", 4}},
         {"1||ANN", "2||BEA", "3||CAT"}},
    };
    for (const Case& c : cases) {
        // Event number 1 and the swimmers' ids come again in the next case, so the old rows have
        // to go first.
        exec(QStringLiteral("DELETE FROM events"));
        exec(QStringLiteral("DELETE FROM entries"));
        exec(QStringLiteral("DELETE FROM athletes"));
        event(1, "1", c.ir);
        swims(1, c.swims);
        setRecord(23, QString::fromLatin1(c.option));
        LabelInfo info = places(c.places, c.places);
        info.team1 = c.team1;
        info.DQQ = c.dqLabels ? -1 : 0;
        printRun(info);
        QStringList got;
        // NAMEE is the last field asked for, so the part behind the last blank of a row is the
        // swimmer's last name.
        for (const QString& r : rows(QStringLiteral("PLACE,MESSAGE1,NAMEE")))
            got << r.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + r.section(QLatin1Char(' '), -1);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(AwardLabelRunTest, TwoSectionsLabelTheTopPlacesOfEachHalf)
{
    event(1);
    QList<Swim> list;
    static const char* const names[] = {"P01", "P02", "P03", "P04", "P05", "P06", "P07", "P08",
                                        "P09", "P10", "P11", "P12", "P13", "P14", "P15", "P16"};
    // Keeps the time texts alive, as a Swim holds only the pointer from constData().
    static QByteArray times[16];
    for (int i = 0; i < 16; ++i) {
        times[i] = QByteArray::number(30 + i) + ".00";
        // Indexes 0 to 7 go to heat 1 and 8 to 15 to heat 2, with places 1 to 16. The second
        // section starts at place 9, which is labelled 9 - 8 = 1.
        list << Swim{i + 1, "X", names[i], times[i].constData(), i + 1, 1 + i / 8, 1 + i % 8};
    }
    swims(1, list);
    setRecord(23, QStringLiteral("5"));
    automatic(3);
    EXPECT_EQ(rows(QStringLiteral("PLACE,NAMEE")),
              (QStringList{QStringLiteral("1|X P01"), QStringLiteral("2|X P02"), QStringLiteral("3|X P03"),
                           QStringLiteral("1|X P09"), QStringLiteral("2|X P10"), QStringLiteral("3|X P11")}));
}

TEST_F(AwardLabelRunTest, ByDivisionLabelsEachDivisionsTopPlaces)
{
    event(1);
    swims(1, {{1, "A", "ONE", "30.00", 1, 1, 1, 2}, {2, "B", "TWO", "31.00", 2, 1, 2, 1},
              {3, "C", "THREE", "32.00", 3, 1, 3, 2}, {4, "D", "FOUR", "33.00", 4, 1, 4, 1}});
    // Puts team 1 in division 1 and team 2 in division 2. TWO is 2nd overall but first of division
    // 1, and that label comes first because the run goes division by division.
    exec(QStringLiteral("INSERT INTO divisions (NUM, TEAM) VALUES (1, 1), (2, 2)"));
    setRecord(23, QStringLiteral("7"));
    st.Options.ChkByDiv = true;
    automatic(1);
    EXPECT_EQ(rows(QStringLiteral("PLACE,MESSAGE1,NAMEE")),
              (QStringList{QStringLiteral("1|DIV 1|B TWO"), QStringLiteral("1|DIV 2|A ONE")}));
}

TEST_F(AwardLabelRunTest, NameOrderPutsTheFillersFirstThenTheNames)
{
    event(1);
    swims(1, {{1, "Mary", "Smith", "30.00", 1}, {2, "Ann", "Adams", "31.00", 2}, {3, "Kim", "Jones", "32.00", 3},
              {4, "Sue", "Brown", "33.00", 4}});
    setRecord(23, QStringLiteral("9"));
    // Starting at row 2 of a sheet with three labels in a row leaves 3 fillers. They are numbered
    // along with the names and must come first, so that the names miss the used labels. Three
    // places leave out Sue Brown.
    setRecord(4, QStringLiteral("2 "));
    automatic(3);
    QStringList all;
    Recordset rs = report().openRecordset(QStringLiteral("SELECT NAMEE FROM hstable4 ORDER BY \"ORDER\""));
    for (; !rs.eof(); rs.moveNext())
        all << rs.field(0).toString();
    EXPECT_EQ(all, (QStringList{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
                                QStringLiteral("ANN ADAMS"), QStringLiteral("KIM JONES"), QStringLiteral("MARY SMITH")}));
}

TEST_F(AwardLabelRunTest, PersonalBestsWithAndWithoutNoTimeSeeds)
{
    event(1);
    swims(1, {{1, "A", "FASTER", "65.32", 2, 1, 1, 1, "66.00"},
              {2, "B", "SLOWER", "64.00", 1, 1, 2, 1, "63.00"},
              {3, "C", "NOSEED", "67.00", 3, 1, 3, 1, "9999.55"}});
    // Diving: a best is a score above the seed score; a code, a blank or 0 is no score.
    event(2, "1", "I", "DIVING");
    // ANN is the one diver above a real seed score, 220 over 200. CAT's 210 equals the seed and is
    // no best, whereas a swim time equal to its seed does count.
    swims(2, {{11, "ANN", "ABOVE", "220.00", 1, 1, 1, 1, "200.00"},
              {12, "BEA", "BELOW", "200.00", 3, 1, 2, 1, "230.00"},
              {13, "CAT", "EQUAL", "210.00", 2, 1, 3, 1, "210.00"},
              {14, "DEE", "DQ", ".96", 6, 1, 4, 1, "180.00"},
              {15, "FAY", "NS", ".95", 7, 1, 5, 1, "150.00"},
              {16, "GIA", "NOSEED", "150.00", 4, 1, 6, 1, "9999.55"},
              {17, "HAL", "NOSEEDDQ", ".96", 8, 1, 7, 1, "9999.55"},
              {18, "IVY", "CODESEED", "190.00", 5, 1, 8, 1, ".96"},
              {19, "JO", "BLANKSEED", "180.00", 9, 1, 9, 1, ""},
              {20, "KAY", "ZEROSEED", "170.00", 10, 1, 10, 1, "0"}});
    setRecord(23, QStringLiteral("8"));
    for (const bool nt : {false, true}) {
        // Position 31 decides whether a swimmer with the seed 9999.55 is labelled: with 1, NOSEED
        // and GIA join the list, NOSEED without a star. HAL stays out either way because the final
        // score .96 is a code.
        setRecord(31, nt ? QStringLiteral("1") : QStringLiteral("0"));
        LabelInfo info = places(0); // places 0 are accepted for personal bests
        info.pb = -1;
        info.start = 1;
        info.finish = 2;
        printRun(info);
        // 65.32 beats the seed of 66.00. SLOWER, 64.00 against 63.00, gets no label although
        // placed 1st, since option 8 goes by the seed and not by the place.
        QStringList expected{QStringLiteral("1|A FASTER|1:05.32*")};
        if (nt)
            expected << QStringLiteral("1|C NOSEED| 1:07.00");
        expected << QStringLiteral("2|ANN ABOVE|  220.00");
        if (nt)
            expected << QStringLiteral("2|GIA NOSEED|  150.00");
        EXPECT_EQ(rows(QStringLiteral("EVNUM,NAMEE,TIME")), expected) << nt;
    }
    // A saving run with option "8" stored labels the same divers.
    st.EventNumber = 2;
    st.Options.ChkSaveLabels = true;
    saving();
    EXPECT_EQ(rows(QStringLiteral("NAMEE,TIME"), QStringLiteral("labeltable")),
              (QStringList{QStringLiteral("ANN ABOVE|  220.00"), QStringLiteral("GIA NOSEED|  150.00")}));
}

TEST_F(AwardLabelRunTest, ThePersonalBestMarkOnlyWhereTheRunAsksForIt)
{
    event(1);
    swims(1, {{1, "A", "FASTER", "65.32", 1, 1, 1, 1, "66.00"},
              {2, "B", "EQUAL", "66.00", 2, 1, 2, 1, "66.00"},
              {3, "C", "NOSEED", "67.00", 3, 1, 3, 1, "9999.55"}});
    LabelInfo info = places(3);
    // Option 1 still chooses the winners here, and pb only adds the mark: to 65.32 under its seed
    // and to the equal 66.00, not to the swim with a no-time seed.
    info.pb = -1;
    printRun(info);
    EXPECT_EQ(rows(QStringLiteral("TIME")),
              (QStringList{QStringLiteral("1:05.32*"), QStringLiteral("1:06.00*"), QStringLiteral(" 1:07.00")}));
    automatic(3); // never in an automatic run
    EXPECT_EQ(rows(QStringLiteral("TIME")),
              (QStringList{QStringLiteral(" 1:05.32"), QStringLiteral(" 1:06.00"), QStringLiteral(" 1:07.00")}));
}

TEST_F(AwardLabelRunTest, AWinningRelayGetsFourLabelsWithItsSwimmers)
{
    event(1, "1", "R");
    // The relay's own athlete row: the letter and the team name.
    swims(1, {{100, "A", "Dolphins", "2:05.00", 1, 1, 1, 1}});
    exec(QStringLiteral("UPDATE entries SET FINALTIME = '125.00'"));
    // The legs are stored out of order and the fourth is missing. The labels have to follow
    // POSITION, and the fourth label is still made, with an empty RELAY1.
    const struct {
        int id;
        const char* first;
        const char* last;
        int position;
    } legs[] = {{11, "Mary", "Smith", 2}, {12, "Ann", "Lee", 1}, {13, "Kim", "Jones", 3}};
    for (const auto& l : legs) {
        exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, SCHOOLYR) VALUES "
                            "(?, ?, ?, '12', 'F', 1, 'SO')"),
             {l.id, QString::fromLatin1(l.first), QString::fromLatin1(l.last)});
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, ROUND, EVENT) VALUES (100, ?, ?, 'F', 1)"),
             {l.id, l.position});
    }
    automatic(0, 3);
    // The name is padded to 14 characters ahead of sex and age. With a school year in place of the
    // age, as checked below, it takes 16.
    EXPECT_EQ(rows(QStringLiteral("NAMEE,TEAM,RELAY1,PLACE")),
              (QStringList{QStringLiteral("A DOLPHINS|Dolphins  A|LEE,ANN       F 12|1"),
                           QStringLiteral("A DOLPHINS|Dolphins  A|SMITH,MARY    F 12|1"),
                           QStringLiteral("A DOLPHINS|Dolphins  A|JONES,KIM     F 12|1"),
                           QStringLiteral("A DOLPHINS|Dolphins  A||1")}));
    meetState().MeetTypeCode = 2; // a high-school meet: the school year
    automatic(0, 3);
    EXPECT_EQ(rows(QStringLiteral("RELAY1")).value(0), QStringLiteral("LEE,ANN         F SO"));

    // One team only: another team's relay gets no label.
    LabelInfo info = places(0, 3);
    // The relay swims for club 1, so a run for team 2 finds nothing to label.
    info.team1 = 2;
    printRun(info);
    EXPECT_TRUE(rows().isEmpty());
}

// "One Team?" holds for the print run it was chosen in: the automatic and saving runs after it
// label every team, each winning relay with its four labels. The exhibition labels chosen in that
// print run still apply in the automatic run.
TEST_F(AwardLabelRunTest, AOneTeamPrintRunLeavesTheLaterRunsLabellingEveryTeam)
{
    event(1);
    swims(1, {{1, "ANN", "ONE", "60.00", 1, 1, 1, 1},
              {2, "BEA", "TWO", "61.00", 2, 1, 2, 2},
              {3, "CAT", "THREE", "62.00", 3, 1, 3, 1}});
    // This swimmer is in team 1, so the one-team run labels the swim too, with EX for its place.
    swims(1, {{4, "EVE", "EXHIB", "63.00", 4, 1, 4, 1}}, {{QStringLiteral("EXHIBITION"), -1}});
    event(2, "1", "R");
    swims(2, {{10, "A", "DOLPHINS", "120.00", 1, 1, 1, 1}, {11, "A", "SHARKS", "121.00", 2, 1, 2, 2}});
    const auto labels = [this](const QString& table) {
        return rows(QStringLiteral("EVNUM,NAMEE,PLACE"), table);
    };
    // What runs without a team filter give: three swims, and four labels for each of two relays.
    // The exhibition swim is missing because the saving runs at the end make no label for it; the
    // automatic runs add it.
    const QStringList all{QStringLiteral("1|ANN ONE|1"),      QStringLiteral("1|BEA TWO|2"),
                          QStringLiteral("1|CAT THREE|3"),    QStringLiteral("2|A DOLPHINS|1"),
                          QStringLiteral("2|A DOLPHINS|1"),   QStringLiteral("2|A DOLPHINS|1"),
                          QStringLiteral("2|A DOLPHINS|1"),   QStringLiteral("2|A SHARKS|2"),
                          QStringLiteral("2|A SHARKS|2"),     QStringLiteral("2|A SHARKS|2"),
                          QStringLiteral("2|A SHARKS|2")};

    LabelInfo info = places(4, 2);
    info.start = 1;
    info.finish = 2;
    info.team1 = 1;
    info.EXX = -1;
    printRun(info);
    EXPECT_EQ(labels(QStringLiteral("hstable4")),
              (QStringList{QStringLiteral("1|ANN ONE|1"), QStringLiteral("1|CAT THREE|3"),
                           QStringLiteral("1|EVE EXHIB|EX"), QStringLiteral("2|A DOLPHINS|1"),
                           QStringLiteral("2|A DOLPHINS|1"), QStringLiteral("2|A DOLPHINS|1"),
                           QStringLiteral("2|A DOLPHINS|1")}));

    QStringList automaticLabels;
    // The next automatic run replaces hstable4, so its labels are collected event by event.
    for (const qint16 ev : {1, 2}) {
        st.EventNumber = ev;
        automatic(4, 2);
        automaticLabels << labels(QStringLiteral("hstable4"));
    }
    QStringList withExhibition = all;
    withExhibition.insert(3, QStringLiteral("1|EVE EXHIB|EX"));
    EXPECT_EQ(automaticLabels, withExhibition);

    st.Options.ChkSaveLabels = true;
    // A saving run reads 4 individual and 2 relay places from these positions. The labels of its
    // two events add up in labeltable.
    setRecord(1, QStringLiteral("4  "));
    setRecord(24, QStringLiteral("2  "));
    for (const qint16 ev : {1, 2}) {
        st.EventNumber = ev;
        saving();
    }
    EXPECT_EQ(labels(QStringLiteral("labeltable")), all);
}

// A winning relay through the run to the printed page: four labels, one swimmer each in leg order,
// and the relay's age as its meet prints it: none for a relay of an age-group meet stored with age "0"
// (an age group from 0), the sub-group text of a multi-age relay, a masters relay's age group, the
// school year at a school meet.
TEST_F(AwardLabelRunTest, ARelaysFourLabelsPrintItsSwimmersAndItsAgeAsItsMeetShowsIt)
{
    const struct {
        const char* meet;
        qint16 type;
        bool multiAge;
        const char* age;     // the relay row's AGE
        const char* printed; // the age each label prints, "" none
    } cases[] = {
        {"age group", 1, false, "0", ""},
        {"age group, multi-age", 1, true, "11-12", "11-12"},
        {"masters", 3, false, "200", "200"},
        {"high school", 2, false, "0", "SR"},
    };
    std::vector<ReportPageModel> printed;
    // installReportPrinter returns the printer it replaces, so recorder holds the fixture's and
    // not the lambda given here. The lambda lays the report out at once, since it reads hstable4
    // as it stands and the next run replaces those rows.
    const ReportPrinter recorder =
        installReportPrinter([&printed](const QString& path, qint16, qint16, const QString&, const QString&) {
            ReportTemplate t;
            QString error;
            // A failed check here leaves only the lambda. The test itself then stops at the size
            // check after the run, as nothing was added to printed.
            ASSERT_TRUE(loadReportTemplate(path, t, error)) << error.toStdString();
            DatabaseRowSource source(meetState().ReportDatabase);
            const std::optional<ReportPageModel> model = layoutReport(t, source, {}, error);
            ASSERT_TRUE(model.has_value()) << error.toStdString();
            printed.push_back(*model);
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meet);
        for (const char* t : {"events", "entries", "athletes", "relaynames"})
            exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        meetState().MeetTypeCode = c.type;
        meetState().MastersMeet = c.type == 3 ? -1 : 0;
        if (c.multiAge) {
            // Two rows under event number 1, one for each age group. The relay is stored below
            // with MULTI 2 and so belongs to 11-12.
            for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}})
                exec(QStringLiteral(
                         "INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, "
                         "strokename, multiage, SUB, Sublow, Subhigh) VALUES (1, '1', 'R', 'GIRLS', "
                         "'9-12', 200, 'FREESTYLE', 'YES', ?, ?, ?)"),
                     {QString::fromLatin1(sub), QString::fromLatin1(low), QString::fromLatin1(high)});
        } else {
            event(1, "1", "R");
        }
        // The relay's own athlete row: the letter, the team name, the relay's age.
        swims(1, {{100, "A", "Dolphins", "125.00", 1, 1, 1, 1}}, {{QStringLiteral("MULTI"), 2}});
        // swims() stores age 12 for everyone, so the relay's own age is set here, before its
        // swimmers are added. SR is what the high-school case prints instead of the age 0.
        exec(QStringLiteral("UPDATE athletes SET AGE = ?, SCHOOLYR = 'SR', IR = 'R' WHERE ID = 100"),
             {QString::fromLatin1(c.age)});
        const struct {
            int id;
            const char* first;
            const char* last;
            const char* age;
            int position;
        } legs[] = {{13, "Kim", "King", "13", 3},
                    {11, "Ivy", "Irwin", "10", 1},
                    {14, "Lia", "Long", "11", 4},
                    {12, "Jo", "Jones", "12", 2}};
        for (const auto& l : legs) {
            exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, AGE, SEX, CLUB, SCHOOLYR, IR) VALUES "
                                "(?, ?, ?, ?, 'F', 1, 'SO', 'I')"),
                 {l.id, QString::fromLatin1(l.first), QString::fromLatin1(l.last),
                  QString::fromLatin1(l.age)});
            // Stored out of leg order: the labels follow the positions.
            exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, ROUND, EVENT) VALUES "
                                "(100, ?, ?, 'F', 1)"),
                 {l.id, l.position});
        }
        printed.clear();
        automatic(0, 3);
        ASSERT_EQ(printed.size(), 1U);
        QStringList swimmers;
        QStringList ages;
        // Texts are found by the name of their template item. A blank AGE is skipped, so a meet
        // that prints no relay age gives an empty list.
        for (const ReportPage& page : printed.front().pages)
            for (const PageText& text : page.texts) {
                if (text.item == QLatin1String("RELAY1"))
                    swimmers << text.text.trimmed();
                else if (text.item == QLatin1String("AGE") && !text.text.trimmed().isEmpty())
                    ages << text.text.trimmed();
            }
        // A school meet shows the swimmer's year behind a name of 16 characters, the other meets
        // the age behind 14.
        const bool school = c.type == 2;
        EXPECT_EQ(
            swimmers,
            (QStringList{
                school ? QStringLiteral("IRWIN,IVY       F SO") : QStringLiteral("IRWIN,IVY     F 10"),
                school ? QStringLiteral("JONES,JO        F SO") : QStringLiteral("JONES,JO      F 12"),
                school ? QStringLiteral("KING,KIM        F SO") : QStringLiteral("KING,KIM      F 13"),
                school ? QStringLiteral("LONG,LIA        F SO") : QStringLiteral("LONG,LIA      F 11")}));
        const QStringList expected =
            *c.printed ? QStringList(4, QString::fromLatin1(c.printed)) : QStringList();
        EXPECT_EQ(ages, expected);
        for (const ReportLayoutFinding& f : checkReportLayout(printed.front()))
            ADD_FAILURE() << f.describe(printed.front().name).toStdString();
    }
    // Puts the fixture's printer back, because the lambda refers to the local printed.
    installReportPrinter(recorder);
}

TEST_F(AwardLabelRunTest, MissingResultsAskForBlankLabels)
{
    event(1);
    event(2);
    // TWO has no time, which raises the question for event 1. Its lane 1 puts it ahead of ONE in
    // lane 2, and THREE follows from heat 2.
    swims(1, {{1, "A", "ONE", "30.00", 1, 1, 2}, {2, "B", "TWO", "", 0, 1, 1}, {3, "C", "THREE", "29.00", 1, 2, 1}});
    swims(2, {{4, "D", "FOUR", "", 0, 1, 1}});
    // Yes: every entry of every event of the range, blank, in heat and lane order; no second question.
    expectMsg(QString::fromLatin1(IncompleteTitle), blankLabelsQuestion(1), vb::Yes);
    LabelInfo info = places(3);
    info.start = 1;
    info.finish = 2;
    printRun(info);
    verifyPrompts();
    EXPECT_EQ(rows(QStringLiteral("NAMEE,TIME,PLACE")),
              (QStringList{QStringLiteral("B TWO|TIME:|5555"), QStringLiteral("A ONE|TIME:|5555"),
                           QStringLiteral("C THREE|TIME:|5555"), QStringLiteral("D FOUR|TIME:|5555")}));
    EXPECT_EQ(m_now.size(), 1);

    // No with one event: the screen's event again, nothing printed.
    m_now.clear();
    reloads = 0;
    // With a single event No ends the run. In a range a second question would follow, as the last
    // test shows.
    expectMsg(QString::fromLatin1(IncompleteTitle), blankLabelsQuestion(1), vb::No);
    printRun(places(3));
    verifyPrompts();
    EXPECT_TRUE(m_now.isEmpty());
    EXPECT_GE(reloads, 1);
    EXPECT_FALSE(st.ScreenBusy);

    // A saving run ends without a word and saves nothing.
    st.Options.ChkSaveLabels = true;
    // Event 1 still lacks a time, and no prompt is scripted for this run.
    setRecord(1, QStringLiteral("3  "));
    saving();
    verifyPrompts();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM labeltable")).toInt(), 0);
}

TEST_F(AwardLabelRunTest, RelayPlacesMissingInARangeStopTheRunUnprinted)
{
    event(1);
    event(2, "1", "R");
    swims(1, {{1, "A", "ONE", "30.00", 1}});
    swims(2, {{100, "A", "Dolphins", "125.00", 1}});
    expectMsg(QString::fromLatin1(ReminderTitle), QString::fromLatin1(PlacesMissing), vb::OK);
    // Relay places of 0 are refused because event 2 in the range is a relay. The run stops as a
    // whole: event 1, which has its places, is not printed either.
    LabelInfo info = places(3, 0);
    info.start = 1;
    info.finish = 2;
    printRun(info);
    verifyPrompts();
    EXPECT_TRUE(m_now.isEmpty());
    EXPECT_FALSE(st.ScreenBusy);
}

TEST_F(AwardLabelRunTest, LeavingTheDialogMakesNoLabelsAndRestoresThePlaces)
{
    event(1);
    swims(1, {{1, "A", "ONE", "30.00", 1}});
    LabelInfo info = places(4);
    info.cflag = 0;
    printRun(info);
    // The 4 from the dialog reaches the screen state although cflag 0 means that no labels are
    // made.
    EXPECT_EQ(st.PlacesAwarded, 4);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(m_now.isEmpty());
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(st.ScreenBusy);
}

TEST_F(AwardLabelRunTest, ASavingRunReplacesTheEventsWaitingLabels)
{
    event(3, "5");
    QList<Swim> list;
    static const char* const names[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    static QByteArray times[10];
    for (int i = 0; i < 10; ++i) {
        times[i] = QByteArray::number(40 + i) + ".00";
        list << Swim{i + 1, "X", names[i], times[i].constData(), i + 1, 1, i + 1};
    }
    swims(3, list);
    st.EventNumber = 3;
    st.RoundOption = 2;
    st.Options.ChkSaveLabels = true;
    // Labels of other events wait already.
    for (int i = 1; i <= 4; ++i)
        exec(QStringLiteral("INSERT INTO labeltable (\"ORDER\", EVNUM, PLACE) VALUES (?, ?, ?)"),
             {i, i <= 2 ? QStringLiteral("1") : QStringLiteral("5"), QString::number(i)});
    // Eight places out of ten swims: with the four labels waiting for events 1 and 5 the queue
    // holds 4 + 8 = 12.
    setRecord(1, QStringLiteral("8  "));
    for (const qint16 level : {1, 6}) {
        meetState().NetworkUserLevel = level;
        // The second save must replace the event's eight labels. Adding to them would give 16, and
        // 20 in the whole queue.
        for (int save = 0; save < 2; ++save) {
            saving();
            EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM labeltable WHERE EVNUM = '3'")).toInt(), 8)
                << level;
            EXPECT_EQ(st.Options.TxtNumLabels, QStringLiteral("12 Labels Saved"));
            // The waiting labels first, renumbered; the event's new labels numbered on behind them.
            EXPECT_EQ(rows(QStringLiteral("EVNUM,\"ORDER\""), QStringLiteral("labeltable")).value(2),
                      QStringLiteral("5|3"));
            EXPECT_EQ(rows(QStringLiteral("EVNUM,\"ORDER\""), QStringLiteral("labeltable")).value(11),
                      QStringLiteral("3|12"));
        }
    }
    EXPECT_TRUE(m_now.isEmpty());
    // A saving run does not call the save hook, unlike an automatic run, which calls it once.
    EXPECT_EQ(saves, 0);
}

// An event saved again goes to the back of the queue: the others keep their order, numbered from 1,
// and its new labels are numbered on from the counter.
TEST_F(AwardLabelRunTest, AnEventSavedAgainIsNumberedOnBehindTheWaitingLabels)
{
    static const char* const names[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
    static QByteArray times[8];
    // times is filled anew for event 3, which works because swims() has stored event 1 by then.
    // The ids start at 101 and 301, so the events share no athlete.
    for (const int ev : {1, 3}) {
        event(ev);
        QList<Swim> list;
        for (int i = 0; i < (ev == 1 ? 5 : 8); ++i) {
            times[i] = QByteArray::number(40 + i) + ".00";
            list << Swim{ev * 100 + i + 1, "X", names[i], times[i].constData(), i + 1, 1, i + 1};
        }
        swims(ev, list);
    }
    st.RoundOption = 2;
    st.Options.ChkSaveLabels = true;
    setRecord(1, QStringLiteral("8  "));
    // After events 1 and 3 the queue is 1 to 5 for event 1 and 6 to 13 for event 3. Saving event 1
    // again takes its five out, moves event 3 up to 1 to 8 and adds event 1 as 9 to 13.
    for (const qint16 ev : {1, 3, 1}) {
        st.EventNumber = ev;
        saving();
    }
    QStringList expected;
    for (int i = 1; i <= 13; ++i)
        expected << QStringLiteral("%1|%2").arg(i <= 8 ? 3 : 1).arg(i);
    EXPECT_EQ(rows(QStringLiteral("EVNUM,\"ORDER\""), QStringLiteral("labeltable")), expected);
    EXPECT_EQ(st.Options.TxtNumLabels, QStringLiteral("13 Labels Saved"));
    EXPECT_EQ(st.LabelRun.SavedLabelCounter, 13);
}

TEST_F(AwardLabelRunTest, DeclinedLabelsLeaveNoGapInTheQueue)
{
    event(1);
    swims(1, {{1, "A", "ONE", "30.00", 1, 1, 1}, {2, "B", "TWO", "31.00", 2, 1, 2}, {3, "C", "THREE", "32.00", 3, 2, 1}});
    // Option 4 labels the first heat, so THREE in heat 2 is left out. buildLabelRow raises its
    // counter even for a label the heat test declines, so the run must not let that number show as
    // a gap or in the count.
    setRecord(23, QStringLiteral("4"));
    setRecord(1, QStringLiteral("3  "));
    st.Options.ChkSaveLabels = true;
    saving();
    const QStringList queue = rows(QStringLiteral("\"ORDER\""), QStringLiteral("labeltable"));
    for (int i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue[i], QString::number(i + 1));
    EXPECT_EQ(st.Options.TxtNumLabels, QString::number(queue.size()) + QStringLiteral(" Labels Saved"));
}

TEST_F(AwardLabelRunTest, ABusyScreenStartsNoRun)
{
    event(1);
    swims(1, {{1, "A", "ONE", "30.00", 1}});
    // The flag belongs to whoever set it: the run must return without saving and also without
    // clearing it.
    st.ScreenBusy = true;
    automatic(3);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(st.ScreenBusy);
}

} // namespace

TEST_F(AwardLabelRunTest, AMultiAgeEventIsLabelledAgeGroupByAgeGroup)
{
    // One events row for each age group, both under number 1. MULTI 1 or 2 in an entry says which
    // of them the swim belongs to.
    for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}})
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename, "
                            "multiage, SUB, Sublow, Subhigh) VALUES (1, '1', 'I', 'GIRLS', '9-12', 100, 'FREESTYLE', "
                            "'YES', ?, ?, ?)"),
             {QString::fromLatin1(sub), QString::fromLatin1(low), QString::fromLatin1(high)});
    swims(1, {{1, "A", "ONE", "30.00", 1}, {2, "B", "TWO", "31.00", 2}}, {{QStringLiteral("MULTI"), 1}});
    swims(1, {{3, "C", "THREE", "29.00", 1}, {4, "D", "FOUR", "32.00", 2}}, {{QStringLiteral("MULTI"), 2}});
    // One place in each group: ONE wins 9-10 and THREE wins 11-12. THREE is the faster, but the
    // groups are labelled in their own order.
    automatic(1);
    const QStringList got = rows(QStringLiteral("NAMEE,EVENT"));
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].startsWith(QStringLiteral("A ONE|"))) << got[0].toStdString();
    EXPECT_TRUE(got[1].startsWith(QStringLiteral("C THREE|"))) << got[1].toStdString();
    EXPECT_EQ(got[0].section(QLatin1Char('|'), 1), QStringLiteral("GIRLS 9-10 100Y FREESTYLE"));
    EXPECT_EQ(got[1].section(QLatin1Char('|'), 1), QStringLiteral("GIRLS 11-12 100Y FREESTYLE"));
}

// Blank labels of a multi-age event: each age group labels its own entries, so every entry has one
// label (labelling the whole event for each group gave every entry one label per group).
TEST_F(AwardLabelRunTest, BlankLabelsOfAMultiAgeEventLabelEachEntryOnce)
{
    for (const auto& [sub, low, high] : {std::tuple{"A", "9", "10"}, std::tuple{"B", "11", "12"}})
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename, "
                            "multiage, SUB, Sublow, Subhigh) VALUES (1, '1', 'I', 'GIRLS', '9-12', 100, 'FREESTYLE', "
                            "'YES', ?, ?, ?)"),
             {QString::fromLatin1(sub), QString::fromLatin1(low), QString::fromLatin1(high)});
    // A time is missing in both groups, yet the question is scripted once: one answer covers the
    // whole event.
    swims(1, {{1, "A", "ONE", "", 0, 1, 1}, {2, "B", "TWO", "31.00", 1, 1, 2}}, {{QStringLiteral("MULTI"), 1}});
    swims(1, {{3, "C", "THREE", "29.00", 1, 1, 3}, {4, "D", "FOUR", "", 0, 1, 4}}, {{QStringLiteral("MULTI"), 2}});
    expectMsg(QString::fromLatin1(IncompleteTitle), blankLabelsQuestion(1), vb::Yes);
    printRun(places(3));
    verifyPrompts();
    QStringList names = rows(QStringLiteral("NAMEE"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("A ONE"), QStringLiteral("B TWO"), QStringLiteral("C THREE"),
                                  QStringLiteral("D FOUR")}));
}

// Blank labels in an A-B meet: the blank labels take no class, so one pass labels every entry once
// (a pass per class gave every entry one label per class).
TEST_F(AwardLabelRunTest, BlankLabelsOfAnABMeetLabelEachEntryOnce)
{
    event(1);
    exec(QStringLiteral("DELETE FROM cuts1"));
    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, Name, CUT, TYPE, SUB) VALUES (1, 'ACUT', '30.50', '3127 ', ''), "
                        "(1, 'BCUT', '32.50', '3127 ', '')"));
    swims(1, {{1, "A", "ONE", "30.00", 1, 1, 1}}, {{QStringLiteral("ABC"), QStringLiteral("A")}});
    swims(1, {{2, "B", "TWO", "31.00", 2, 1, 2}}, {{QStringLiteral("ABC"), QStringLiteral("B")}});
    // The missing time in class C raises the question. ABC holds the class of a swim.
    swims(1, {{3, "C", "THREE", "", 0, 1, 3}}, {{QStringLiteral("ABC"), QStringLiteral("C")}});
    expectMsg(QString::fromLatin1(IncompleteTitle), blankLabelsQuestion(1), vb::Yes);
    printRun(places(3));
    verifyPrompts();
    QStringList names = rows(QStringLiteral("NAMEE"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("A ONE"), QStringLiteral("B TWO"), QStringLiteral("C THREE")}));
}

TEST_F(AwardLabelRunTest, TheLeagueRuleSetsPlacesAndOptionByEventAndAge)
{
    setupValue(SetupLeagueLabels) = QStringLiteral("Y");
    // The league rule overrides both the 5 places and the option 1 given to the run. It depends on
    // individual or relay, on the age group and, as event 80 shows against event 2, on the event
    // number. The option is written into the record, so position 23 is set back for each case.
    const struct {
        int event;
        const char* ir;
        const char* agegroup;
        int places;
        const char* option;
    } cases[] = {{1, "I", "11-12", 8, "2"},     {2, "I", "SENIOR 15", 3, "4"}, {3, "R", "11-12", 8, "4"},
                 {4, "R", "SENIOR 15", 2, "4"}, {80, "I", "SENIOR 15", 99, "2"}};
    for (const auto& c : cases) {
        exec(QStringLiteral("INSERT INTO events (eventnum, \"DESC\", IR, eventsex, agegroup, eventdist, strokename, "
                            "multiage) VALUES (?, '1', ?, 'GIRLS', ?, 100, 'FREESTYLE', 'NO')"),
             {c.event, QString::fromLatin1(c.ir), QString::fromLatin1(c.agegroup)});
        swims(c.event, {{c.event * 10, "A", "ONE", "30.00", 1}});
        st.EventNumber = qint16(c.event);
        setRecord(23, QStringLiteral("1"));
        automatic(5, 5);
        EXPECT_EQ(st.PlacesAwarded, c.places) << c.event;
        EXPECT_EQ(record().mid(22, 1), QString::fromLatin1(c.option)) << c.event;
        EXPECT_EQ(rows().size(), c.ir[0] == 'R' ? 4 : 1) << c.event;
    }
}

TEST_F(AwardLabelRunTest, AnABMeetLabelsEachClassFromItsOwnFirstPlace)
{
    event(1);
    // An 'A-B' meet (cut lists ACUT and BCUT) giving awards to every class.
    exec(QStringLiteral("DELETE FROM cuts1"));
    exec(QStringLiteral("INSERT INTO cuts1 (EVENT, Name, CUT, TYPE, SUB) VALUES (1, 'ACUT', '30.50', '3127 ', ''), "
                        "(1, 'BCUT', '32.50', '3127 ', '')"));
    // Finish places run on through the classes: B starts at 3 and C at 5. Less offsets of 2 and 4,
    // both first swims are labelled 1. Class C has no cut row of its own and is labelled all the
    // same.
    swims(1, {{1, "A", "ONE", "30.00", 1}, {2, "B", "TWO", "30.20", 2}}, {{QStringLiteral("ABC"), QStringLiteral("A")}});
    swims(1, {{3, "C", "THREE", "31.00", 3}, {4, "D", "FOUR", "32.00", 4}}, {{QStringLiteral("ABC"), QStringLiteral("B")}});
    swims(1, {{5, "E", "FIVE", "33.00", 5}, {6, "F", "SIX", "34.00", 6}}, {{QStringLiteral("ABC"), QStringLiteral("C")}});
    automatic(1);
    EXPECT_EQ(rows(QStringLiteral("PLACE,MESSAGE1,NAMEE")),
              (QStringList{QStringLiteral("1|A|A ONE"), QStringLiteral("1|B|C THREE"), QStringLiteral("1|C|E FIVE")}));
}

// Split award classes label the placed swims of each class only: no label for a DQ or NS swim, of a
// swimmer or a relay, as in an event without classes.
TEST_F(AwardLabelRunTest, SplitClassesLabelNoDisqualifiedOrAbsentSwim)
{
    event(1);
    event(2, "1", "R");
    exec(QStringLiteral("DELETE FROM cuts1"));
    for (const int ev : {1, 2})
        exec(QStringLiteral("INSERT INTO cuts1 (EVENT, Name, CUT, TYPE, SUB) VALUES (?, 'ACUT', '30.50', '3127 ', ''), "
                            "(?, 'BCUT', '32.50', '3127 ', '')"),
             {ev, ev});
    const QVariantMap a{{QStringLiteral("ABC"), QStringLiteral("A")}};
    const QVariantMap c{{QStringLiteral("ABC"), QStringLiteral("C")}};
    swims(1, {{1, "A", "ONE", "30.00", 1}}, a);
    // Four places would leave room for all three swims of class C, the first being 5th overall and
    // labelled 1. So it is the codes 9999.66 and 9999.88, not the limit, that have to keep the
    // last two out.
    swims(1, {{5, "E", "FIVE", "33.00", 5}, {6, "G", "DQ", "9999.66", 6}, {7, "H", "NS", "9999.88", 7}}, c);
    swims(2, {{10, "A", "DOLPHINS", "120.00", 1}, {11, "B", "DOLPHINS", "9999.66", 2}}, a);
    st.EventNumber = 1;
    automatic(4, 2);
    EXPECT_EQ(rows(QStringLiteral("PLACE,MESSAGE1,NAMEE")),
              (QStringList{QStringLiteral("1|A|A ONE"), QStringLiteral("1|C|E FIVE")}));
    st.EventNumber = 2;
    automatic(4, 2);
    EXPECT_EQ(rows(QStringLiteral("PLACE,MESSAGE1,NAMEE")),
              (QStringList{QStringLiteral("1|A|A DOLPHINS"), QStringLiteral("1|A|A DOLPHINS"),
                           QStringLiteral("1|A|A DOLPHINS"), QStringLiteral("1|A|A DOLPHINS")}));
}

TEST_F(AwardLabelRunTest, TextLabelsToAPortWithBlankLabelsBetweenEvents)
{
    event(1);
    event(2);
    swims(1, {{1, "Mary", "Smith", "30.00", 1}, {2, "Ann", "Lee", "31.00", 2}});
    swims(2, {{3, "Kim", "Jones", "40.00", 1}, {4, "Sue", "Park", "41.00", 2}});
    const QString port = lptFile(QStringLiteral("LPT1"));
    setRecord(21, QStringLiteral("2"));
    setRecord(22, QStringLiteral("1"));
    // Position 7 is the number of blank labels after an event; 21 and 22 choose text output and
    // the port LPT1.
    setRecord(7, QStringLiteral("2"));
    LabelInfo info = places(2);
    info.start = 1;
    info.finish = 2;
    printRun(info);
    const QByteArray bytes = readFile(port);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.at(0), char(15));
    const QByteArray blank = " \r\n";
    const QByteArray blankLabels = blank.repeated(12);
    // The first block of 12 blank lines, two labels of six, is the gap after event 1. ANN LEE,
    // last of event 1, must lie ahead of it, and KIM JONES, first of event 2, behind.
    const qsizetype between = bytes.indexOf(blankLabels);
    ASSERT_GT(between, 0);
    EXPECT_LT(bytes.indexOf("ANN LEE"), between);
    EXPECT_GT(bytes.indexOf("KIM JONES"), between);
    EXPECT_TRUE(bytes.endsWith(blankLabels));
    EXPECT_TRUE(m_now.isEmpty());
}

namespace
{
// Looks at the report table when a question comes, then lets the scripted prompts answer.
class WatchingPrompts : public Prompts
{
public:
    // Steps in front of the installed prompts and passes each call on to them. The destructor puts
    // the old ones back, so two such objects would have to go in reverse order of creation.
    explicit WatchingPrompts(std::function<void()> look) : m_look(std::move(look)) { m_inner = installPrompts(this); }
    ~WatchingPrompts() override { installPrompts(m_inner); }
    int msgBox(const QString& prompt, int style, const QString& title) override
    {
        // The look comes before the answer, while the run is still waiting on its question.
        m_look();
        return m_inner->msgBox(prompt, style, title);
    }
    QString inputBox(const QString& p, const QString& t, const QString& d) override { return m_inner->inputBox(p, t, d); }
    QString openFileName(const QString& t, const QString& f, const QString& x) override
    {
        return m_inner->openFileName(t, f, x);
    }
    QString saveFileName(const QString& t, const QString& f, const QString& x) override
    {
        return m_inner->saveFileName(t, f, x);
    }
    QString folderName(const QString& t, const QString& f) override { return m_inner->folderName(t, f); }
    void setBusy(bool busy) override { m_inner->setBusy(busy); }

private:
    std::function<void()> m_look;
    Prompts* m_inner = nullptr;
};
} // namespace

// The passes' rows are written together, but never held open across a question: when an event
// with missing results asks, the labels of the events before it are already stored.
TEST_F(AwardLabelRunTest, LabelsBeforeAQuestionAreStoredAndNoWriteIsOpenWhileItAsks)
{
    event(1);
    event(2);
    event(3);
    swims(1, {{1, "A", "ONE", "30.00", 1}, {2, "B", "TWO", "31.00", 2}});
    swims(2, {{3, "C", "THREE", "", 0}});
    swims(3, {{4, "D", "FOUR", "29.00", 1}});
    QStringList seen;
    bool openWhileAsking = false;
    // The lambda refers to seen and openWhileAsking, which are declared earlier and so outlive
    // watch. The flag gathers over all questions, while seen keeps the rows found at the last one.
    WatchingPrompts watch([&] {
        openWhileAsking = openWhileAsking || report().inTransaction();
        seen = rows(QStringLiteral("NAMEE"));
    });
    // In a range, No to the blank labels brings a second question. Yes to that one passes over
    // event 2 and goes on with event 3.
    expectMsg(QString::fromLatin1(IncompleteTitle), blankLabelsQuestion(2), vb::No);
    expectMsg(QString::fromLatin1(IncompleteTitle), nextEventQuestion(2), vb::Yes);
    LabelInfo info = places(3);
    info.start = 1;
    info.finish = 3;
    printRun(info);
    verifyPrompts();
    EXPECT_FALSE(openWhileAsking);
    // The same connection would also show rows of a write still open, so this list alone does not
    // prove them stored; the transaction check before it does.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A ONE"), QStringLiteral("B TWO")}));
    EXPECT_EQ(rows(QStringLiteral("NAMEE")),
              (QStringList{QStringLiteral("A ONE"), QStringLiteral("B TWO"), QStringLiteral("D FOUR")}));
    // One print for the whole range, not one for each event.
    EXPECT_EQ(m_now.size(), 1);
}
