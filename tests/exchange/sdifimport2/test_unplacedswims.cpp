#include "platform/db/database.h"
#include "reports/specialreports.h"
#include "results/awardwinners.h"
#include "sdifimportfixture.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

// An SD3 results file of two teams places a timed swim 0 (an exhibition swim the format cannot
// mark; the import keeps the file's 0): the dual-meet sheet and the award labels pass over it as
// unplaced, scoring and labelling the placed swims only.

namespace
{
using namespace sdifin;

QString S(const char* t)
{
    return QString::fromLatin1(t);
}

QByteArray swim100(const char* name, const char* finals, const char* lane, const char* place)
{
    Swim s;
    s.name = name;
    s.finals = finals;
    s.finalHeatLane = lane;
    s.places = place;
    return d0(s);
}

// Harbor: Bell first, Dunn third, Cole disqualified; Lakeview: Ash second and Ford, fastest of all
// but placed 0.
QByteArray twoTeamsFile()
{
    QByteArray out = sdifLines({a0(), b1(), c1("IL", "HARB", "Harbor Swim Club")});
    for (const QByteArray& l : {swim100("Bell, Bea", " 1:04.00", "0102", "000001"),
                                swim100("Dunn, Dee", " 1:06.00", "0104", "000003"),
                                swim100("Cole, Cat", "      DQ", "0105", "000000")})
        out += l + "\r\n";
    out += c1("IL", "LAKE", "Lakeview Swim Club") + "\r\n";
    for (const QByteArray& l : {swim100("Ford, Fay", " 1:03.50", "0101", "000000"),
                                swim100("Ash, Amy", " 1:05.00", "0103", "000002")})
        out += l + "\r\n";
    return out + z0() + "\r\n";
}

class UnplacedSwimTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        setMeet(S("Y"));
        addProgram();
        db().execute(S("DELETE FROM points"));
        const int values[] = {6, 4, 3, 2, 1};
        for (int p = 1; p <= 5; ++p)
            db().execute(S("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                         {p, values[p - 1], values[p - 1] * 2});
        ASSERT_TRUE(import(twoTeamsFile()));
    }

    // "name time place points" of each team's filled cells of the event's sheet row, and the totals.
    QStringList dualSheet()
    {
        SpecialReportOptions o;
        o.opttype = 6;
        o.combohowmany = 0;
        o.optnumbers = 1;
        SpecialReportRun r;
        r.FirstIndex = 1;
        r.LastIndex = 1;
        r.IndexStep = 1;
        EXPECT_TRUE(runSpecialReport(QString::fromLatin1(specialreport::DUALMEETRES), o, r, {}));
        QStringList out;
        Recordset rs = reportDb().openRecordset(S("SELECT * FROM stable ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            for (int t = 0; t < 2; ++t) {
                const QString names = rs.field(t == 0 ? "record1" : "record3").toString() +
                                      rs.field(t == 0 ? "record2" : "record4").toString();
                const QString pl = rs.field(t == 0 ? "PL1" : "PL2").toString();
                const QString pt = rs.field(t == 0 ? "PT1" : "PT2").toString();
                for (int i = 0; i < 8; ++i) {
                    const QString name = names.mid(i * 20, 20).trimmed();
                    if (!name.isEmpty())
                        out << (name + QLatin1Char(' ') + pl.mid(i * 2, 2).trimmed() + QLatin1Char(' ') +
                                pt.mid(i * 6, 6).trimmed())
                                   .trimmed();
                }
            }
            out << S("totals ") + rs.field("EVPT1").toString() + QLatin1Char('/') +
                       rs.field("EVPT2").toString();
        }
        return out;
    }

    // The names the award labels of event 1 take, with the given label option and switches.
    QStringList labelWinners(char option, bool dq, bool exhibitions)
    {
        GetEventData(1);
        WinnerPassInput in;
        in.event = 1;
        in.places = 3;
        in.option = QLatin1Char(option);
        in.DQQ = dq;
        in.EXX = exhibitions;
        qint16 highest = 0;
        const WinnerCandidates candidates = readCandidates(db(), in, highest);
        WinnerPassState state;
        LabelRunState run;
        run.event = 1;
        run.EXX = exhibitions;
        run.options = QString(40, QLatin1Char(' '));
        QList<LabelRow> rows;
        selectWinners(db(), in, candidates, state, run, rows);
        QStringList out;
        for (const LabelRow& row : rows)
            out << row.NAMEE.trimmed().toUpper();
        return out;
    }
};

TEST_F(UnplacedSwimTest, TheDualSheetAndTheAwardLabelsPassOverATimedSwimTheFilePlacedZero)
{
    // The import keeps the file's 0 for Ford's swim.
    EXPECT_EQ(one(S("SELECT e.FINALPLACE FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                    "WHERE trim(a.LAST) = 'Ford'")),
              S("0"));
    // Harbor's column, then Lakeview's: Ford after Lakeview's placed swim, with no place or points.
    EXPECT_EQ(dualSheet(), QStringList({"Bell,Bea 1 6.0", "Dunn,Dee 3 3.0", "Cole,Cat", "Ash,Amy 2 4.0",
                                        "Ford,Fay", "totals 9.0/4.0"}));

    const QStringList byPlace{"BEA BELL", "AMY ASH", "DEE DUNN"};
    const QStringList byName{"AMY ASH", "BEA BELL", "DEE DUNN"};
    const struct {
        char option;
        bool dq, exhibitions;
        QStringList winners;
    } cases[] = {
        {'1', false, false, byPlace}, {'1', true, false, byPlace}, {'1', false, true, byPlace},
        {'1', true, true, byPlace},   {'9', false, false, byName}, {'9', true, true, byName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.option) + (c.dq ? " DQ" : "") + (c.exhibitions ? " EX" : ""));
        EXPECT_EQ(labelWinners(c.option, c.dq, c.exhibitions), c.winners);
    }
}

} // namespace
