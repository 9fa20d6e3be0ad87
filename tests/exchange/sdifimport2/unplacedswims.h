#pragma once

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reports/specialreports.h"
#include "results/awardwinners.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

#include <QStringList>

#include <gtest/gtest.h>

// What the dual-meet sheet and the award labels make of event 1 of a meet of two teams, read the same
// way for a meet imported and a meet typed on the results screen.
namespace unplaced
{

// "name place points" of each team's filled cells of the event's sheet row, and the totals.
inline QStringList dualSheet()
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
    Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : *meetState().MeetDatabase;
    QStringList out;
    Recordset rs = report.openRecordset(QStringLiteral("SELECT * FROM stable ORDER BY rowid"));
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
        out << QStringLiteral("totals ") + rs.field("EVPT1").toString() + QLatin1Char('/') +
                   rs.field("EVPT2").toString();
    }
    return out;
}

// The names the award labels of event 1 take (three places), with the given label option and switches.
inline QStringList labelWinners(char option, bool dq, bool exhibitions)
{
    GetEventData(1);
    WinnerPassInput in;
    in.event = 1;
    in.places = 3;
    in.option = QLatin1Char(option);
    in.DQQ = dq;
    in.EXX = exhibitions;
    qint16 highest = 0;
    Database& db = *meetState().MeetDatabase;
    const WinnerCandidates candidates = readCandidates(db, in, highest);
    WinnerPassState state;
    LabelRunState run;
    run.event = 1;
    run.EXX = exhibitions;
    run.options = QString(40, QLatin1Char(' '));
    QList<LabelRow> rows;
    selectWinners(db, in, candidates, state, run, rows);
    QStringList out;
    for (const LabelRow& row : rows)
        out << row.NAMEE.trimmed().toUpper();
    return out;
}

// The label winners under every switch: `byPlace` with option "1", `byName` with option "9".
inline void expectLabelWinners(const QStringList& byPlace, const QStringList& byName)
{
    const struct {
        char option;
        bool dq, exhibitions;
        const QStringList& winners;
    } cases[] = {
        {'1', false, false, byPlace}, {'1', true, false, byPlace}, {'1', false, true, byPlace},
        {'1', true, true, byPlace},   {'9', false, false, byName}, {'9', true, true, byName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.option) + (c.dq ? " DQ" : "") + (c.exhibitions ? " EX" : ""));
        EXPECT_EQ(labelWinners(c.option, c.dq, c.exhibitions), c.winners);
    }
}

// The points table of both tests: 6-4-3-2-1, relays double.
inline void fivePlacesPoints()
{
    Database& db = *meetState().MeetDatabase;
    db.execute(QStringLiteral("DELETE FROM points"));
    const int values[] = {6, 4, 3, 2, 1};
    for (int p = 1; p <= 5; ++p)
        db.execute(QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, 0)"),
                   {p, values[p - 1], values[p - 1] * 2});
}

} // namespace unplaced
