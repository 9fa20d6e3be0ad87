// Improvement scores: for each team, the swims of individual events with a seed time and a final
// time, and among them those faster than the seed; the teams ranked by the share of improved swims
// and shown through zarnimprovementScores.

#include "scoring/scoringdb.h"
#include "scoring/scoringrun.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "results/places.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace
{

// A count column: blank until a swim was added.
QString countText(int n)
{
    return n > 0 ? fitText(QString::number(n), 5) : QString(5, QLatin1Char(' '));
}

// Returns false when the active sequence has no entries (told by the range service).
bool improvementScores(ScoringState& state, ScoringScreenOptions& options, ScoringView& view)
{
    state.RangeStep = 1;
    adjustParity(state, options);
    const bool sequence = options.optsequence == 2;
    if (sequence) {
        state.ActiveSequenceId = SequenceItemId(options.ComboSequences);
        qint16 mode = RangeBySequence;
        qint16 parity = 0;
        qint16 refused = 0;
        if (state.ActiveSequenceId <= 0) {
            MsgBox(QString::fromLatin1(scoringmsg::NoSequence));
            return false;
        }
        GetEventRange(state.SequenceOrder, mode, parity, state.RangeStart, state.RangeEnd, state.RangeStep, refused,
                      state.ActiveSequenceId, state.SequenceRowCount);
        if (refused != 0 || state.SequenceRowCount <= 0)
            return false;
        state.SequenceEventCount = state.SequenceRowCount;
        state.RangeEnd = state.SequenceRowCount;
        state.RangeStart = 1;
        state.RangeStep = 1;
    }

    // The teams in the table's order, without the unattached ones.
    Database& db = meetDatabase();
    struct Team {
        QString entry; // columns 1-55
        int improved = 0;
        int counted = 0;
        QString share;
    };
    QVector<Team> teams;
    QHash<qint64, int> byId;
    int allTeams = 0;
    {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT NAMEE, INITIALS, TEAMID FROM teams ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            ++allTeams;
            const QString name = rs.field(0).toString().trimmed();
            const QString initials = rs.field(1).toString().trimmed();
            if (name.toUpper().contains(QLatin1String("UNATT")) || IsUnattached(initials))
                continue;
            Team t;
            t.entry = fitText(name, 30) + fitText(initials, 10) + fitText(rs.field(2).toString(), 10) +
                      fitText(QString::number(teams.size() + 1), 5);
            byId.insert(rs.field(2).toLongLong(), int(teams.size()));
            teams.push_back(t);
        }
    }
    state.TeamTotals = QVector<float>(allTeams, 0.0F);

    // The swims of each event, counted once per event. A swim improved on its seed when its time is
    // lower, a dive when its score is higher. A seed or final that is a result code is no swim: the
    // save's own reader tells them, the diving codes (.95 to .97) among them.
    Statement swims = db.prepare(QStringLiteral(
        "SELECT a.CLUB, e.SEEDTIME, e.FINALTIME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
        "WHERE e.EVENT = ?1 AND val(e.SEEDTIME) > 0 AND val(e.SEEDTIME) < 9999 AND val(e.FINALTIME) > 0 AND "
        "val(e.FINALTIME) < 9999"));
    QSet<qint16> done;
    const int step = std::max<int>(1, state.RangeStep);
    for (int value = state.RangeStart; value <= state.RangeEnd; value += step) {
        view.dobar(value, state.RangeEnd);
        const qint16 event = sequence ? SequenceEventAt(state, value) : qint16(value);
        if (done.contains(event))
            continue;
        done.insert(event);
        GetEventData(event);
        if (currentEvent().CurEventIR == QLatin1String("R"))
            continue;
        const bool diving = currentEvent().CurDiving != 0;
        swims.reset();
        swims.bindAll({event});
        while (swims.step()) {
            const int i = byId.value(swims.value(0).toLongLong(), -1);
            const QString seed = swims.value(1).toString();
            const QString final = swims.value(2).toString();
            if (i < 0 || !scoringResult(seed, diving) || !scoringResult(final, diving))
                continue;
            ++teams[i].counted;
            if (diving ? Val(final) > Val(seed) : Val(final) < Val(seed))
                ++teams[i].improved;
        }
    }
    for (Team& t : teams)
        t.share = t.counted > 0 ? QString::number(double(t.improved) / double(t.counted), 'f', 3).left(5)
                                : QStringLiteral("0    ");
    std::stable_sort(teams.begin(), teams.end(),
                     [](const Team& a, const Team& b) { return Val(a.share) > Val(b.share); });

    state.TeamList.clear();
    for (const Team& t : teams)
        state.TeamList << t.entry + countText(t.improved) + countText(t.counted) + fitText(t.share, 5);
    state.TeamCount = int(state.TeamList.size());

    // The report rows in one transaction, tried again while another computer holds the file.
    retryWhenBusy([&] {
        Database& report = scoringRunReportDb();
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM hstable"));
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (\"ORDER\", RECORD1, RECORD2, RECORD3, RECORD4, RECORD5) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < state.TeamList.size(); ++i) {
            const QString& e = state.TeamList[i];
            ins.execute({i + 1, e.mid(0, 30), e.mid(30, 10), e.mid(55, 5), e.mid(60, 5), e.mid(65, 5)});
        }
        t.commit();
    });
    return true;
}

} // namespace

void ImprovementScores(ScoringState& state, ScoringScreenOptions& options, ScoringView& view)
{
    bool print = false;
    {
        BusyPointer busy;
        try {
            print = improvementScores(state, options, view);
        } catch (const DbError& e) {
            // The rows are the run's only write: a file another computer holds changed nothing.
            MsgBox(e.isBusy() ? QString::fromLatin1(scoringmsg::NotStarted) : e.reason(), vb::Critical);
        }
        view.hideProgress();
    }
    if (!print)
        return;
    SetReportHeader();
    PrintReport(QStringLiteral("zarnimprovementScores.rpt"), 0, 0);
}
