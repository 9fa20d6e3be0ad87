#include "resultsfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/htmlreport.h"
#include "reports/specialreports.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

// Girls 50 breast in sub groups A 8&U and B 9-10, each with its own STATE cut and POOL record, and a
// MEET record and a JO cut without a sub letter (nobody's); beside it a single-age event 2.
class SubGroupRecords : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        installResultsWebPage();
        for (const char* sub : {"A", "B"})
            addEvent(1, "GIRLS", 50, "BREAST", "1", "I", "8", "10", QString::fromLatin1(sub), "YES");
        exec("UPDATE events SET ShortStroke = 'BREAST', subLow = CASE SUB WHEN 'A' THEN '0' ELSE '9' END, "
             "subHigh = CASE SUB WHEN 'A' THEN '8' ELSE '10' END WHERE EVENTNUM = 1");
        addEvent(2, "GIRLS", 50, "BREAST", "1", "I", "9", "10");
        const char* record = "INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                             "VALUES (?, ?, ?, ?, 'Old Club', ?, '06', '15', '11', ?)";
        exec(record, {1, "POOL", "Sue", "Small", "  :45.00", "A"});
        exec(record, {1, "POOL", "Bev", "Big", "  :36.00", "B"});
        exec(record, {1, "MEET", "Nan", "None", "  :50.00", ""});
        exec(record, {2, "POOL", "Sal", "Same", "  :36.00", ""});
        const char* cut = "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (?, ?, '1', ?, ?)";
        exec(cut, {1, "40.00", "STATE", "A"});
        exec(cut, {1, "35.00", "STATE", "B"});
        exec(cut, {1, "50.00", "JO", ""});
        exec(cut, {2, "35.00", "STATE", ""});

        result(athlete("Amy", "Tot", 1, "8"), 1, "39.00", 1, 1, 1, {{"MULTI", 1}});
        result(athlete("Bo", "Wee", 1, "7"), 1, "46.00", 2, 1, 2, {{"MULTI", 1}});
        result(athlete("Dee", "Iles", 1, "9"), 1, "35.50", 1, 1, 3, {{"MULTI", 2}});
        result(athlete("Cay", "Hunt", 1, "10"), 1, "38.00", 2, 1, 4, {{"MULTI", 2}});
        result(athlete("Sol", "Single", 1, "10"), 2, "34.50", 1, 1, 1);
    }

    // The paper, the media text, the web page and Records Broken, swim by swim.
    void everyReaderTakesTheSwimsOwnSubGroup();

    MeetResultsOptions withRecordsAndCuts()
    {
        MeetResultsOptions o = options(1, 2);
        o.chkrecords = true;
        o.chkCuts = true;
        o.chkteamscores = false;
        return o;
    }

    // The media text's swim of `name`: from her name to the "; " after her time and marks.
    static QString apSwim(const QString& text, const QString& name)
    {
        QString flat = text;
        flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        const qsizetype at = flat.indexOf(name);
        if (at < 0)
            return QString();
        return flat.mid(at, flat.indexOf(QStringLiteral("; "), at) - at).simplified();
    }
};

struct SwimCase {
    const char* name;
    const char* paperMark; // the REC column of Meet Results
    const char* web;       // the end of her line on the web page
    const char* media;     // the media text's swim
    const char* brokenUnder; // the record holder Records Broken lists her under, "" for none
};

} // namespace

TEST_F(SubGroupRecords, EveryReaderTakesTheRecordsAndCutsOfTheSwimsOwnSubGroup)
{
    everyReaderTakesTheSwimsOwnSubGroup();
}

// A record's sub letter typed in lower case ("a") is its sub group's all the same, in every reader.
TEST_F(SubGroupRecords, ARecordsSubLetterInLowerCaseIsItsSubGroupsInEveryReader)
{
    exec("UPDATE records SET SUB = 'a' WHERE SUB = 'A'");
    everyReaderTakesTheSwimsOwnSubGroup();
}

void SubGroupRecords::everyReaderTakesTheSwimsOwnSubGroup()
{
    const SwimCase cases[] = {
        {"Amy Tot", "*a", "39.00*a", "Amy Tot, SHK 39.00 (POOL)", "Sue Small"},
        {"Bo Wee", "", "46.00", "Bo Wee, SHK 46.00", ""},
        {"Dee Iles", "*", "35.50*", "Dee Iles, SHK 35.50 (POOL)", "Bev Big"},
        {"Cay Hunt", "", "38.00", "Cay Hunt, SHK 38.00", ""},
        {"Sol Single", "*a", "34.50*a", "Sol Single, SHK 34.50 (POOL)", "Sal Same"},
    };

    MeetResultsOptions o = withRecordsAndCuts();
    run(o);
    const QStringList paper = lines({"NAMEE", "REC"});
    const QString media = apText(withRecordsAndCuts());
    const QString web = webPage(withRecordsAndCuts());

    // Records Broken: each record's heading, then the swims under it.
    SpecialReportOptions ro;
    ro.opttype = 9;
    ro.comboteam = specialReportTeamItems();
    ro.comboteams = ro.comboteam;
    SpecialReportRun rr;
    rr.FirstIndex = 1;
    rr.LastIndex = 2;
    rr.IndexStep = 1;
    FillEventList(rr.EventListLines, false, 2);
    ReportPreviewHandler old = installReportPreview([](const QString&, qint16, qint16) {});
    RECORDBREAKERS(ro, rr, {});
    installReportPreview(old);
    QMap<QString, QString> under; // swimmer -> the record holder above her
    QString holder;
    Recordset rs = meetState().MeetDatabase->openRecordset(
        QStringLiteral("SELECT ifnull(LINE2, ''), ifnull(LINE6, '') FROM generic ORDER BY rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        const QString line2 = rs.field(0).toString();
        if (!rs.field(1).toString().trimmed().isEmpty())
            holder = line2;
        else
            under.insert(line2, under.contains(line2) ? under.value(line2) + QStringLiteral(", ") + holder : holder);
    }

    for (const SwimCase& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_TRUE(paper.contains(name + QLatin1Char('|') + QString::fromLatin1(c.paperMark)))
            << c.name << ": " << paper.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(apSwim(media, name), QString::fromLatin1(c.media)) << c.name;
        const QStringList webLines = web.split(QStringLiteral("\n")).filter(name);
        ASSERT_EQ(webLines.size(), 1) << c.name;
        EXPECT_TRUE(webLines.front().trimmed().endsWith(QLatin1String(c.web))) << webLines.front().toStdString();
        EXPECT_EQ(under.value(name), QString::fromLatin1(c.brokenUnder)) << c.name;
    }
    EXPECT_FALSE(media.contains(QStringLiteral("(MEET)"))) << media.toStdString();
    EXPECT_FALSE(under.values().contains(QStringLiteral("Nan None")));
}

// An A meet lists the timed final whole in one pass, sub group by sub group: it is headed with no sub
// group's record or cut lines, and each swimmer is marked by her own sub group's record and cut.
TEST_F(SubGroupRecords, TheOnePassOfTheWholeEventIsHeadedWithoutRecordOrCutLines)
{
    // The meet's cut type is its first row's, by event.
    exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (0, '', '2', '', '')");
    exec("UPDATE entries SET ABC = 'A'");
    MeetResultsOptions o = withRecordsAndCuts();
    run(o);
    QStringList heads;
    for (int i = 1; i <= 6; ++i)
        heads << QStringLiteral("RECORD%1").arg(i) << QStringLiteral("cut%1").arg(i);
    QStringList fields{"EVNUM", "NAMEE", "REC"};
    fields << heads;
    const QString none = QString(heads.size(), QLatin1Char('|'));
    EXPECT_EQ(trimmedLines(fields).filter(QRegularExpression(QStringLiteral("^1\\|"))),
              QStringList(
                  {"1|Amy Tot|*a" + none, "1|Bo Wee|" + none, "1|Dee Iles|*" + none, "1|Cay Hunt|" + none}));
    // The single-age event beside it keeps its lines.
    EXPECT_FALSE(trimmedLines(fields)
                     .filter(QRegularExpression(QStringLiteral("^2\\|")))
                     .join(QString())
                     .contains(QStringLiteral("||||||||||||")));
}

// Girls 100 fly in sub groups A 9-10 and B 15&OV, each with its own POOL record and STATE and JO
// cuts: every swimmer is marked by her own sub group's, whether the meet prints a pass per sub group
// (an ordinary meet) or one pass of the whole event (an A meet, an A-B meet, a masters meet).
TEST_F(SubGroupRecords, InAPassOfTheWholeEventEachSwimmerIsMarkedByHerOwnSubGroupsRecordAndCuts)
{
    for (const char* sub : {"A", "B"})
        addEvent(3, "GIRLS", 100, "FLY", "1", "I", "9", "99", QString::fromLatin1(sub), "YES");
    exec("UPDATE events SET ShortStroke = 'FLY', subLow = CASE SUB WHEN 'A' THEN '9' ELSE '15' END, "
         "subHigh = CASE SUB WHEN 'A' THEN '10' ELSE '99' END WHERE EVENTNUM = 3");
    const char* record = "INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                         "VALUES (3, 'POOL', ?, 'Old', 'Old Club', ?, '06', '15', '11', ?)";
    exec(record, {"Tia", "1:15.00", "A"});
    exec(record, {"Vic", "1:02.00", "B"});
    const char* cut = "INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (3, ?, '1', ?, ?)";
    exec(cut, {"85.00", "STATE", "A"});
    exec(cut, {"95.00", "JO", "A"});
    exec(cut, {"65.00", "STATE", "B"});
    exec(cut, {"70.00", "JO", "B"});
    // Under sub group A's record and cuts Pia, Olga and Ria would each read "*a".
    const struct {
        const char* name;
        const char* age;
        int multi;
        const char* seconds;
        const char* time;
        const char* mark;
    } swims[] = {
        {"Kim Nine", "9", 1, "74.00", "1:14.00", "*a"},  {"Nia Ten", "10", 1, "90.00", "1:30.00", "b"},
        {"Pia Older", "15", 2, "64.00", "1:04.00", "a"}, {"Olga Oldest", "17", 2, "68.00", "1:08.00", "b"},
        {"Ria Late", "16", 2, "72.00", "1:12.00", ""},
    };
    int place[3] = {};
    for (const auto& w : swims) {
        const QStringList name = QString::fromLatin1(w.name).split(QLatin1Char(' '));
        result(athlete(name[0], name[1], 1, QString::fromLatin1(w.age)), 3, QString::fromLatin1(w.seconds),
               ++place[w.multi], 1, place[1] + place[2], {{"MULTI", w.multi}, {"ABC", "A"}});
    }

    for (const char* meet : {"ordinary", "A", "A-B", "masters"}) {
        SCOPED_TRACE(meet);
        const QString kind = QString::fromLatin1(meet);
        exec("DELETE FROM cuts1 WHERE EVENT = 0");
        exec("DELETE FROM agegroups");
        meetState().MastersMeet = 0;
        if (kind == QLatin1String("A") || kind == QLatin1String("A-B"))
            exec("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SUB) VALUES (0, '', ?, '', '')",
                 {kind == QLatin1String("A") ? "2" : "3"});
        if (kind == QLatin1String("masters")) {
            meetState().MastersMeet = -1;
            exec("INSERT INTO agegroups (IR, LOW, HI) VALUES ('I', 1, 99)");
        }
        MeetResultsOptions o = withRecordsAndCuts();
        o.txtstartnum = QStringLiteral("3");
        o.txtendnum = QStringLiteral("3");
        run(o);
        const QStringList paper = lines({"NAMEE", "REC"});
        MeetResultsOptions w = withRecordsAndCuts();
        w.txtstartnum = QStringLiteral("3");
        w.txtendnum = QStringLiteral("3");
        const QString web = webPage(w);
        for (const auto& swim : swims) {
            const QString name = QString::fromLatin1(swim.name);
            EXPECT_EQ(paper.filter(name + QLatin1Char('|')), QStringList{name + QLatin1Char('|') + swim.mark})
                << paper.join(QStringLiteral(" / ")).toStdString();
            const QStringList webLines = web.split(QStringLiteral("\n")).filter(name);
            ASSERT_EQ(webLines.size(), 1) << swim.name;
            EXPECT_TRUE(webLines.front().trimmed().endsWith(QString::fromLatin1(swim.time) +
                                                            QString::fromLatin1(swim.mark)))
                << webLines.front().toStdString();
        }
    }
}
