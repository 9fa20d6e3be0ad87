#include "resultsfixture.h"

#include "events/ui/frmsetsequences.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "common/reportheaders.h"
#include "platform/prompts.h"
#include "reports/htmlreport.h"
#include "reports/resultreports.h"
#include "store/meetstate.h"
#include "support/chromiumdom.h"
#include "support/testpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

// The rounds a results run reports: the media text of the prelims, and each round of a defined
// sequence at its own row.

namespace
{

// A file of the fixtures compared with what a run wrote: "byte for byte as before". With
// CORVALEN_WRITE_GOLDEN set the file is written instead.
void expectGoldenText(const QString& text, const QString& name)
{
    const QString file = QStringLiteral(CORVALEN_FIXTURES) + QStringLiteral("/meetresults/") + name;
    QFile f(file);
    if (qEnvironmentVariableIsSet("CORVALEN_WRITE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(text.toLatin1());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    EXPECT_EQ(text, QString::fromLatin1(f.readAll())) << name.toStdString();
}

// A meet whose prelims and finals placed their swimmers differently, with finals not yet swum:
// - 2, boys 100 free: Boy02, 2nd in the prelims, scratched from the final (placed 8th); Boy03 holds a
//   judges' place of the final, Boy04 one of the prelims;
// - 7, girls 50 free in sub groups 8&UN, 9-10 and 11-12: the finals in the reverse order of the
//   prelims, the 11-12 final not yet swum;
// - 10, boys 100 fly: prelims swum, the final not (one place empty, one 0);
// - 11, girls 200 free relay: other legs in the final, the final's order the reverse, a prelims
//   judges' place; 12 the same before its final is swum (its legs already named).
class PrelimsAndFinalsTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        addEvent(2, "BOYS", 100, "FREESTYLE", "4");
        swim("Boy01", 2, "M", "65.00", 1, "64.00", 1);
        swim("Boy02", 2, "M", "65.37", 2, "9999.77", 8, {{"FINALSCR", "Y"}});
        swim("Boy03", 2, "M", "65.80", 3, "64.50", 2, {{"FINALJDPLACE", 2}});
        swim("Boy04", 2, "M", "66.00", 4, "64.90", 3, {{"PRELIMJDPLACE", 4}});

        for (const char* sub : {"A", "B", "C"})
            addEvent(7, "GIRLS", 50, "FREESTYLE", "5", "I", "0", "12", QString::fromLatin1(sub), "YES");
        exec("UPDATE events SET subLow = CASE SUB WHEN 'A' THEN '0' WHEN 'B' THEN '9' ELSE '11' END, "
             "subHigh = CASE SUB WHEN 'A' THEN '8' WHEN 'B' THEN '10' ELSE '12' END WHERE EVENTNUM = 7");
        swim("Y01", 7, "F", "35.00", 1, "37.03", 3, {{"MULTI", 1}});
        swim("Y02", 7, "F", "35.50", 2, "36.50", 2, {{"MULTI", 1}});
        swim("Y03", 7, "F", "36.00", 3, "36.00", 1, {{"MULTI", 1}});
        swim("N01", 7, "F", "33.00", 1, "34.00", 2, {{"MULTI", 2}});
        swim("N02", 7, "F", "33.50", 2, "33.90", 1, {{"MULTI", 2}});
        swim("O01", 7, "F", "40.07", 1, "", 0, {{"MULTI", 3}});
        swim("O02", 7, "F", "40.36", 2, "", 0, {{"MULTI", 3}});

        addEvent(10, "BOYS", 100, "FLY", "4");
        swim("Solo10", 10, "M", "65.00", 1, "", 0, {{"FINALPLACE", QVariant()}});
        swim("Solo09", 10, "M", "65.37", 2, "", 0);

        addEvent(11, "GIRLS", 200, "FREE RELAY", "5", "R");
        relay("A", 1, 11, "130.00", 1, "131.00", 2, {"Pa", "Pb", "Pc", "Pd"}, {"Fa", "Fb", "Fc", "Fd"});
        relay("A", 2, 11, "131.00", 2, "129.00", 1, {"Qa", "Qb", "Qc", "Qd"}, {"Ga", "Gb", "Gc", "Gd"},
              {{"PRELIMJDPLACE", 2}});
        addEvent(12, "GIRLS", 400, "FREE RELAY", "5", "R");
        relay("B", 1, 12, "260.00", 1, "", 0, {"Ra", "Rb", "Rc", "Rd"}, {"Ha", "Hb", "Hc", "Hd"});
        relay("B", 2, 12, "261.00", 2, "", 0, {"Sa", "Sb", "Sc", "Sd"}, {"Ia", "Ib", "Ic", "Id"});
    }

    // A swimmer of both rounds, seeded into the final's heat 1 in the order of the prelims.
    void swim(const char* first, qint16 event, const char* sex, const char* prelimTime, int prelimPlace,
              const char* finalTime, int finalPlace, QVariantMap more = {})
    {
        more.insert(QStringLiteral("PRELIMTIME"), QString::fromLatin1(prelimTime));
        more.insert(QStringLiteral("PRELIMPLACE"), prelimPlace);
        result(athlete(QString::fromLatin1(first), QStringLiteral("Swim"), 1, QStringLiteral("10"),
                       QString::fromLatin1(sex)),
               event, QString::fromLatin1(finalTime), finalPlace, 1, prelimPlace, more);
    }
    // A relay of team 1 (Sharks) or 2 (Dolphins) with its legs of each round.
    void relay(const char* letter, qint32 team, qint16 event, const char* prelimTime, int prelimPlace,
               const char* finalTime, int finalPlace, const QStringList& prelimLegs, const QStringList& finalLegs,
               QVariantMap more = {})
    {
        more.insert(QStringLiteral("PRELIMTIME"), QString::fromLatin1(prelimTime));
        more.insert(QStringLiteral("PRELIMPLACE"), prelimPlace);
        const qint32 relayTeam =
            athlete(QString::fromLatin1(letter), QString::fromLatin1(team == 1 ? "Sharks" : "Dolphins"), team);
        const qint32 eid = result(relayTeam, event, QString::fromLatin1(finalTime), finalPlace, 1, prelimPlace, more);
        for (const char* round : {"P", "F"}) {
            int position = 0;
            for (const QString& leg : QLatin1String(round) == QLatin1String("P") ? prelimLegs : finalLegs)
                exec("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, ?, ?)",
                     {eid, athlete(leg, "Leg", team), ++position, event, QString::fromLatin1(round)});
        }
    }

    MeetResultsOptions times(qint16 include) const
    {
        MeetResultsOptions o = options(1, 12);
        o.optinclude = include;
        o.chkrelaynames = true;
        return o;
    }
};

} // namespace

// "Print Prelims Only" sends the media the prelims as the printed prelims show them: each swimmer's
// place of the prelims ("SF" for a finals scratch), whatever the final gave or has not yet given, the
// relay's swimmers of the prelims and the judges' mark of the prelims; every event once, every sub
// group once, each list under a "PRELIM RESULTS" line. Printed, the same run lists the same places.
TEST_F(PrelimsAndFinalsTest, ThePrelimsMediaTextGivesThePlacesSwimmersAndMarksOfThePrelims)
{
    const QList<std::pair<QString, QStringList>> prelims = {
        {"PRELIM RESULTS", {}},
        {"BOYS 9-10 100Y FREE",
         {"1. Boy01 Swim, SHK 1:05.00", "SF. Boy02 Swim, SHK 1:05.37", "3. Boy03 Swim, SHK 1:05.80",
          "4. Boy04 Swim, SHK J 1:06.00"}},
        {"PRELIM RESULTS", {}},
        {"GIRLS 8&UN 50Y FREE", {"1. Y01 Swim, SHK 35.00", "2. Y02 Swim, SHK 35.50", "3. Y03 Swim, SHK 36.00"}},
        {"PRELIM RESULTS", {}},
        {"GIRLS 9-10 50Y FREE", {"1. N01 Swim, SHK 33.00", "2. N02 Swim, SHK 33.50"}},
        {"PRELIM RESULTS", {}},
        {"GIRLS 11-12 50Y FREE", {"1. O01 Swim, SHK 40.07", "2. O02 Swim, SHK 40.36"}},
        {"PRELIM RESULTS", {}},
        {"BOYS 9-10 100Y FLY", {"1. Solo10 Swim, SHK 1:05.00", "2. Solo09 Swim, SHK 1:05.37"}},
        {"PRELIM RESULTS", {}},
        {"GIRLS 9-10 200Y FREE",
         {"1. Sharks A, (Pa Leg, Pb Leg, Pc Leg, Pd Leg), 2:10.00",
          "2. Dolphins A, (Qa Leg, Qb Leg, Qc Leg, Qd Leg), J 2:11.00"}},
        {"PRELIM RESULTS", {}},
        {"GIRLS 9-10 400Y FREE",
         {"1. Sharks B, (Ra Leg, Rb Leg, Rc Leg, Rd Leg), 4:20.00",
          "2. Dolphins B, (Sa Leg, Sb Leg, Sc Leg, Sd Leg), 4:21.00"}},
    };
    const QString text = apText(times(2));
    EXPECT_EQ(apEvents(text), prelims) << text.toStdString();
    // Every swim with its place: none written in the short form.
    static const QRegularExpression placed(QStringLiteral("^(\\d+|SF)\\. "));
    for (const auto& [title, swims] : apEvents(text))
        for (const QString& s : swims)
            EXPECT_TRUE(placed.match(s).hasMatch()) << title.toStdString() << ": " << s.toStdString();

    // Without the media format the rows show the same, as before.
    MeetResultsOptions o = times(2);
    run(o);
    const auto team = [](const char* name) { return QString::fromLatin1(name).leftJustified(30); };
    const auto leg = [](const char* first) { return (QStringLiteral("Leg,") + QLatin1String(first)).leftJustified(20); };
    EXPECT_EQ(lines({"LANE", "NAMEE", "TIME", "RELAY1"}),
              QStringList({"1|Boy01 Swim| 1:05.00|", "SF|Boy02 Swim| 1:05.37|", "3|Boy03 Swim| 1:05.80|",
                           "4|Boy04 Swim|J 1:06.00|", "1|Y01 Swim|   35.00|", "2|Y02 Swim|   35.50|",
                           "3|Y03 Swim|   36.00|", "1|N01 Swim|   33.00|", "2|N02 Swim|   33.50|",
                           "1|O01 Swim|   40.07|", "2|O02 Swim|   40.36|", "1|Solo10 Swim| 1:05.00|",
                           "2|Solo09 Swim| 1:05.37|", "1|" + team("Sharks A") + "| 2:10.00|" + leg("Pa"),
                           "2|" + team("Dolphins A") + "|J 2:11.00|" + leg("Qa"),
                           "1|" + team("Sharks B") + "| 4:20.00|" + leg("Ra"),
                           "2|" + team("Dolphins B") + "| 4:21.00|" + leg("Sa")}));
}

// The media texts of the finals and of all times take each event's final, as before, byte for byte.
TEST_F(PrelimsAndFinalsTest, TheFinalsAndAllTimesMediaTextsStayAsTheyWere)
{
    for (const auto& [include, golden] : {std::pair(3, "finals-ap.txt"), std::pair(1, "alltimes-ap.txt")}) {
        MeetResultsOptions o = times(static_cast<qint16>(include));
        o.ChkAPFormat = true;
        const QString file = path("APResults.txt");
        answerSaveFile(file);
        // The finals of event 10 are not swum yet: asked once, then told.
        expectMsg("CONTINUE?", "Event 10 has incomplete results.\r\rContinue?", vb::Yes);
        expectMsg(QString(), " Some events have no results.", vb::OK);
        expectMsg("AP Results", "File saved as " + file, vb::OK);
        run(o);
        verifyPrompts();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        expectGoldenText(QString::fromLatin1(f.readAll()), QString::fromLatin1(golden));
    }
}

// In an A meet the prelims print their stored places, a finals scratch "SF", as in other meets,
// printed or sent to the media alike: a final time equal to the time above it ties nobody in the prelims.
TEST_F(PrelimsAndFinalsTest, InAnAMeetThePrelimsMediaTextCountsThePlacesAsThePrintedPrelims)
{
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (1, '', '2', '', '')");
    exec("UPDATE entries SET FINALTIME = '65.80' WHERE FINALTIME = '64.90'"); // Boy03's prelims time
    MeetResultsOptions o = times(2);
    run(o);
    QStringList printed;
    for (const QString& row : lines({"LANE", "NAMEE"}))
        printed << row.section('|', 0, 0) + QStringLiteral(". ") + row.section('|', 1).trimmed();
    EXPECT_EQ(printed.mid(0, 4),
              QStringList({"1. Boy01 Swim", "SF. Boy02 Swim", "3. Boy03 Swim", "4. Boy04 Swim"}));
    QStringList media;
    for (const auto& [title, swims] : apEvents(apText(times(2))))
        for (const QString& swim : swims)
            media << swim.section(',', 0, 0);
    EXPECT_EQ(media, printed);
}

namespace
{

// A meet of three sessions made in the session editor: session 1 holds the prelims of event 1 and
// session 2 its final; session 3, filled by the ALL button, both rounds of event 2, the prelims of the
// multi-age event 3 (one row for the whole event) and its finals of sub groups A (9-10) and B (11-12),
// and the timed final 4. Every round has its own times: prelims in the 40s or 1:1x, finals in the 30s
// or 1:0x, so each row shows which round it is from.
class SessionsTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        m_page = setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), &HTMLReport);
        addEvent(1, "GIRLS", 100, "BACKSTROKE", "4");
        swims(1, {{"Gail", "71.00", 1, "70.50", 2}, {"Gwen", "72.00", 2, "70.00", 1}});
        addEvent(2, "BOYS", 50, "FREESTYLE", "4");
        swims(2, {{"Bert", "41.00", 1, "30.50", 1}, {"Bill", "41.50", 2, "30.80", 2}});
        for (const char* sub : {"A", "B"})
            addEvent(3, "GIRLS", 50, "FREESTYLE", "5", "I", "9", "12", QString::fromLatin1(sub), "YES");
        exec("UPDATE events SET subLow = CASE SUB WHEN 'A' THEN '9' ELSE '11' END, "
             "subHigh = CASE SUB WHEN 'A' THEN '10' ELSE '12' END, "
             "subagegroup = CASE SUB WHEN 'A' THEN '9-10' ELSE '11-12' END WHERE EVENTNUM = 3");
        swims(3, {{"Alma", "46.00", 1, "35.00", 1, 1}, {"Anne", "46.50", 2, "35.50", 2, 1},
                  {"Bess", "43.00", 1, "32.00", 1, 2}, {"Beth", "43.50", 2, "32.50", 2, 2}});
        addEvent(4, "GIRLS", 50, "FLY");
        result(athlete("Tess", "Fly"), 4, "38.00", 1, 1, 1);
        result(athlete("Tina", "Fly"), 4, "39.00", 2, 1, 2);
        exec("UPDATE events SET rounds = CASE WHEN DESC IN ('4', '5', '6') THEN 'P/F' ELSE 'F' END");
    }
    void TearDown() override
    {
        setResultsReport(QString::fromLatin1(resultsreport::HTMLReport), m_page);
        ResultsTest::TearDown();
    }

    struct Swim {
        const char* first;
        const char* prelimTime;
        int prelimPlace;
        const char* finalTime;
        int finalPlace;
        int multi = 0;
    };
    void swims(qint16 event, std::initializer_list<Swim> list)
    {
        for (const Swim& w : list)
            result(athlete(QString::fromLatin1(w.first), QStringLiteral("Swim")), event,
                   QString::fromLatin1(w.finalTime), w.finalPlace, 1, ++lane,
                   {{"PRELIMTIME", QString::fromLatin1(w.prelimTime)}, {"PRELIMPLACE", w.prelimPlace}, {"MULTI", w.multi}});
    }

    // The three sessions, as a director makes them in the session editor.
    void makeSessions()
    {
        open<FrmSetSequences>();
        for (const char* name : {"DAY 1 AM", "DAY 1 PM", "DAY 2"})
            createSession(QString::fromLatin1(name));
        // The events list offers 1 P, 1 F, 2 P, 2 F, 3 P (A), 3 F (A), 3 F (B), 4 F.
        clickCell(QStringLiteral("TDBGridList"), 0, 1);
        doubleClickCell(QStringLiteral("TDBGridEvents"), 0, 0);
        clickCell(QStringLiteral("TDBGridList"), 1, 1);
        doubleClickCell(QStringLiteral("TDBGridEvents"), 1, 0);
        clickCell(QStringLiteral("TDBGridList"), 2, 1);
        click(QStringLiteral("CmdAllEvents"));
        click(QStringLiteral("CmdExit"));
    }

    MeetResultsOptions sessionRun(qint16 session, qint16 include) const
    {
        MeetResultsOptions o = options(1, 4);
        o.optinclude = include;
        o.optnumbers = 4;
        o.ComboSequences = QStringLiteral("SESSION").leftJustified(40) + QString::number(session);
        return o;
    }

    // Every field of every row, in stored order.
    QStringList allFields()
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(QStringLiteral("SELECT * FROM hstable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

private:
    ResultsReportProc m_page;
};

} // namespace

// The other orders pay no heed to the sessions: their documents stay as they were, byte for byte.
TEST_F(SessionsTest, EvenAndOddAndPublicationOrderStayAsTheyWere)
{
    makeSessions();
    for (const auto& [order, golden] : {std::pair(1, "evenodd.txt"), std::pair(5, "publication.txt")}) {
        SCOPED_TRACE(golden);
        QStringList out;
        for (qint16 include : {1, 2, 3}) {
            // Each run from the options as chosen: publication order rewrites the range boxes.
            const auto chosen = [&] {
                MeetResultsOptions o = sessionRun(3, include);
                o.optnumbers = static_cast<qint16>(order);
                return o;
            };
            MeetResultsOptions o = chosen();
            run(o);
            out << QStringLiteral("== rows, times %1").arg(include) << allFields();
            out << QStringLiteral("== media text") << apText(chosen());
            out << QStringLiteral("== web page") << webPage(chosen());
        }
        expectGoldenText(out.join(QStringLiteral("\n")), QString::fromLatin1(golden));
    }
}

namespace
{
// A round's rows as the documents show them, under one title of the media text.
struct Group {
    const char* evnum;
    const char* title;
    QStringList swims; // "place|name|time"
    bool prelims = false; // the media text heads it "PRELIM RESULTS"
};

const Group kPrelims1{"1", "GIRLS 9-10 100Y BACK", {"1|Gail Swim|1:11.00", "2|Gwen Swim|1:12.00"}, true};
const Group kFinals1{"1", "GIRLS 9-10 100Y BACK", {"1|Gwen Swim|1:10.00", "2|Gail Swim|1:10.50"}};
const Group kPrelims2{"2", "BOYS 9-10 50Y FREE", {"1|Bert Swim|41.00", "2|Bill Swim|41.50"}, true};
const Group kFinals2{"2", "BOYS 9-10 50Y FREE", {"1|Bert Swim|30.50", "2|Bill Swim|30.80"}};
const Group kPrelims3A{"3", "GIRLS 9-10 50Y FREE", {"1|Alma Swim|46.00", "2|Anne Swim|46.50"}, true};
const Group kPrelims3B{"3", "GIRLS 11-12 50Y FREE", {"1|Bess Swim|43.00", "2|Beth Swim|43.50"}, true};
const Group kFinals3A{"3", "GIRLS 9-10 50Y FREE", {"1|Alma Swim|35.00", "2|Anne Swim|35.50"}};
const Group kFinals3B{"3", "GIRLS 11-12 50Y FREE", {"1|Bess Swim|32.00", "2|Beth Swim|32.50"}};
const Group kTimedFinal4{"4", "GIRLS 9-10 50Y FLY", {"1|Tess Fly|38.00", "2|Tina Fly|39.00"}};

// What each session prints under each "Times" choice (nothing: no group), and the headings of its web
// page: an event begins anew where its other round follows, each sub group is headed by its ages and
// each prelims list "PRELIM RESULTS".
const struct SessionCase {
    qint16 session;
    qint16 include;
    std::vector<Group> groups;
    QStringList pageHeadings;
} kSessionCases[] = {
    {1, 1, {kPrelims1}, {"Event 1", "PRELIM RESULTS"}},
    {1, 2, {kPrelims1}, {"Event 1", "PRELIM RESULTS"}},
    {1, 3, {}, {}},
    {2, 1, {kFinals1}, {"Event 1"}},
    {2, 2, {}, {}},
    {2, 3, {kFinals1}, {"Event 1"}},
    {3, 1, {kPrelims2, kFinals2, kPrelims3A, kPrelims3B, kFinals3A, kFinals3B, kTimedFinal4},
     {"Event 2", "PRELIM RESULTS", "Event 2", "Event 3", "9-10", "PRELIM RESULTS", "11-12", "PRELIM RESULTS",
      "Event 3", "9-10", "11-12", "Event 4"}},
    {3, 2, {kPrelims2, kPrelims3A, kPrelims3B},
     {"Event 2", "PRELIM RESULTS", "Event 3", "9-10", "PRELIM RESULTS", "11-12", "PRELIM RESULTS"}},
    {3, 3, {kFinals2, kFinals3A, kFinals3B, kTimedFinal4}, {"Event 2", "Event 3", "9-10", "11-12", "Event 4"}},
};

std::string caseName(const SessionCase& c)
{
    return QStringLiteral("session %1, times %2").arg(c.session).arg(c.include).toStdString();
}
} // namespace

// Each row of a session prints the round it names ("P" in any case the prelims, else the finals or a
// timed final's only round) and its sub group, within what "Times" allows; a round and sub group named
// again prints at its first row only. The one prelims row of the event in sub groups stands for its
// whole prelims. Printed and in the media text alike.
TEST_F(SessionsTest, EachRowOfASessionPrintsItsOwnRoundAndSubGroupOnce)
{
    makeSessions();
    // Rows the session editor does not write: the prelims row of session 1 in small letters with
    // blanks, and a round and sub group named a second time.
    exec("UPDATE allsequences SET PF = ' p ' WHERE SEQU = 1");
    int order = value("SELECT MAX(\"ORDER\") FROM allsequences WHERE SEQU = 3").toInt();
    for (const char* again : {"3|F|B", "2|P|", "4|F|", "3|P|A"}) {
        const QStringList p = QString::fromLatin1(again).split('|');
        exec("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM, PF, SUB) VALUES (3, ?, ?, ?, ?)",
             {++order, p[0].toInt(), p[1], p[2]});
    }
    for (const SessionCase& c : kSessionCases) {
        SCOPED_TRACE(caseName(c));
        QStringList printed;
        QList<std::pair<QString, QStringList>> media;
        for (const Group& g : c.groups) {
            if (g.prelims)
                media.append({QStringLiteral("PRELIM RESULTS"), {}});
            media.append({QString::fromLatin1(g.title), {}});
            for (const QString& swim : g.swims) {
                printed << QString::fromLatin1(g.evnum) + QLatin1Char('|') + swim;
                const QStringList p = swim.split('|');
                media.last().second << p[0] + QStringLiteral(". ") + p[1] + QStringLiteral(", SHK ") + p[2];
            }
        }
        MeetResultsOptions o = sessionRun(c.session, c.include);
        if (printed.isEmpty())
            expectMsg(QString(), "No athletes selected for these events.", vb::OK);
        run(o);
        verifyPrompts();
        EXPECT_EQ(trimmedLines({"EVNUM", "LANE", "NAMEE", "TIME"}), printed);

        if (printed.isEmpty())
            continue;
        const QString text = apText(sessionRun(c.session, c.include));
        EXPECT_EQ(apEvents(text), media) << text.toStdString();
    }
}

// The web page of a session takes the same rows: each round and sub group once, the other round of
// an event under its own heading, each sub group and prelims list under its own, and each event once
// in the page's list of events.
TEST_F(SessionsTest, TheWebPageOfASessionShowsEachRoundOnceInTheBrowser)
{
    makeSessions();
    SKIP_OR_FAIL_WITHOUT_CHROMIUM();
    static const QRegularExpression token(
        QStringLiteral("bgcolor=\"lightblue\">(Event \\d+)|bgcolor=\"yellow\">([^<]+)<|href=\"#(\\d+)\">Ev#|"
                       "(\\d+)\\s+(\\w+ (?:Swim|Fly))\\s+SHK\\s+([0-9:.]+)"));
    for (const SessionCase& c : kSessionCases) {
        SCOPED_TRACE(caseName(c));
        const QString file = path("Results.htm");
        QFile::remove(file);
        MeetResultsOptions o = sessionRun(c.session, c.include);
        if (c.groups.empty()) {
            o.chkHTML = true;
            answerSaveFile(file);
            expectMsg(QString(), "No athletes selected for these events.", vb::OK);
            run(o);
            verifyPrompts();
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        webPage(o);
        QString why;
        bool missing = false;
        const QString dom = chromiumDom(file, why, missing);
        ASSERT_FALSE(dom.isEmpty()) << why.toStdString();
        QStringList headings, listed, swims, expectedSwims;
        for (auto it = token.globalMatch(dom); it.hasNext();) {
            const auto m = it.next();
            if (m.hasCaptured(1) || m.hasCaptured(2))
                headings << m.captured(m.hasCaptured(1) ? 1 : 2);
            else if (m.hasCaptured(3))
                listed << m.captured(3);
            else
                swims << m.captured(4) + QLatin1Char('|') + m.captured(5) + QLatin1Char('|') + m.captured(6);
        }
        for (const Group& g : c.groups)
            expectedSwims << g.swims;
        EXPECT_EQ(swims, expectedSwims) << dom.toStdString();
        EXPECT_EQ(headings, c.pageHeadings);
        // The list names every event of the session once, also one whose rows print nothing.
        EXPECT_EQ(listed, c.session == 3 ? QStringList({"2", "3", "4"}) : QStringList({"1"}));
    }
}

// A session's results on paper: each event's rounds under their own headings, in the session's order,
// with nothing overlapping or leaving its box, in one column and in three.
TEST_F(SessionsTest, ASessionPrintsItsRoundsOnPaperInItsOrder)
{
    makeSessions();
    MeetResultsOptions o = sessionRun(3, 1);
    run(o);
    EXPECT_EQ(QFileInfo(printed).baseName(), QStringLiteral("zarnmeetres1"));
    SetReportHeader();
    const QString text = layOutResults(QStringLiteral("zarnmeetres1")).lines.join(QLatin1Char('\n'));
    const QStringList in = {"Event 2", "Preliminaries", "Bert Swim", "41.00", "Final", "Bert Swim", "30.50",
                            "Event 3", "PRELIMS 9-10", "Alma Swim", "46.00", "PRELIMS 11-12", "Bess Swim", "43.00",
                            "Final", "Alma Swim", "35.00", "Final", "Bess Swim", "32.00", "Event 4", "Tess Fly"};
    qsizetype at = 0;
    for (const QString& piece : in) {
        const qsizetype found = text.indexOf(piece, at);
        ASSERT_GE(found, 0) << piece.toStdString() << " after " << at << "\n" << text.toStdString();
        at = found + piece.size();
    }
    // Each round once.
    for (const char* once : {"Event 2", "Preliminaries", "41.00", "30.50", "PRELIMS 9-10", "35.00", "32.00", "Tess Fly"})
        EXPECT_EQ(text.count(QLatin1String(once)), 1) << once << "\n" << text.toStdString();
    // Three columns: laid out without a finding.
    EXPECT_FALSE(layOutResults(QStringLiteral("zarnmeetres3")).lines.isEmpty());
}

// On paper each sub group's prelims are headed once by their label ("PRELIMS 9-10"), not again by the
// sub group's own below their first swim; the finals keep their label. In one column and in three,
// laid out without a finding.
TEST_F(SessionsTest, ASubGroupsPrelimsArePrintedUnderTheirLabelOnce)
{
    SetReportHeader();
    static const QRegularExpression heading(QStringLiteral("^(PRELIMS .*|\\d+-\\d+|Final)$"));
    static const QRegularExpression swim(QStringLiteral("^(\\d+ (Alma|Anne|Bess|Beth)) "));
    for (const char* layout : {"zarnmeetres1", "zarnmeetres3"}) {
        SCOPED_TRACE(layout);
        MeetResultsOptions o = options(3, 3);
        o.optcolumn = QLatin1String(layout) == QLatin1String("zarnmeetres1") ? 1 : 3;
        run(o);
        QStringList shown;
        for (const QString& line : layOutResults(QString::fromLatin1(layout)).lines) {
            const QString l = line.simplified();
            if (heading.match(l).hasMatch())
                shown << l;
            else if (const auto m = swim.match(l); m.hasMatch())
                shown << m.captured(1);
        }
        EXPECT_EQ(shown, QStringList({"9-10", "Final", "1 Alma", "2 Anne", "PRELIMS 9-10", "1 Alma", "2 Anne", "11-12",
                                      "Final", "1 Bess", "2 Beth", "PRELIMS 11-12", "1 Bess", "2 Beth"}));
    }
}

// A row names one sub group: its own, in the row's order, and none when the event has no such group.
// A prelims row of one group names that group alone once another row names the prelims of another; a
// prelims row without a sub group names them all.
TEST_F(SessionsTest, ARowOfOneSubGroupPrintsThatSubGroupOnly)
{
    makeSessions();
    const auto session = [&](qint16 sid, std::initializer_list<const char*> rows) {
        exec("INSERT INTO sequences (SID, NAMEE, DAY) VALUES (?, ?, 2)", {sid, QStringLiteral("S%1").arg(sid)});
        int order = 0;
        for (const char* r : rows) {
            const QStringList p = QString::fromLatin1(r).split('|');
            exec("INSERT INTO allsequences (SEQU, \"ORDER\", EVNUM, PF, SUB) VALUES (?, ?, 3, ?, ?)",
                 {sid, ++order, p[0], p[1]});
        }
    };
    session(4, {"F|B", "F|A", "F|C"});
    session(6, {"P|"});
    const auto printedRows = [&](qint16 sid, qint16 include) {
        MeetResultsOptions o = sessionRun(sid, include);
        run(o);
        QStringList out;
        for (const QString& row : lines({"NAMEE", "TIME"}))
            out << row.section('|', 0, 0).section(' ', 0, 0) + QLatin1Char(' ') + row.section('|', 1).trimmed();
        return out;
    };
    EXPECT_EQ(printedRows(4, 1), QStringList({"Bess 32.00", "Beth 32.50", "Alma 35.00", "Anne 35.50"}));
    EXPECT_EQ(printedRows(6, 2), QStringList({"Alma 46.00", "Anne 46.50", "Bess 43.00", "Beth 43.50"}));

    // The prelims of the 11-12 group in a session of their own: session 3's prelims row is then 9-10's.
    session(5, {"P|b"});
    EXPECT_EQ(printedRows(5, 2), QStringList({"Bess 43.00", "Beth 43.50"}));
    EXPECT_EQ(printedRows(3, 2), QStringList({"Bert 41.00", "Bill 41.50", "Alma 46.00", "Anne 46.50"}));
    EXPECT_EQ(printedRows(6, 2), QStringList({"Alma 46.00", "Anne 46.50", "Bess 43.00", "Beth 43.50"}));
}
