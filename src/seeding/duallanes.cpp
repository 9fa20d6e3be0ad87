/*
 * Loads the lane and team lists from the database, changes the lane list one gesture at a time,
 * and writes it back to `dual`. The gestures touch only the grid passed in; the table changes only
 * in SaveDual, which replaces all its rows. A double-click placement and the save use the same
 * test for a free lane, a blank team name. Database errors are caught here, shown in a message box
 * and returned as false.
 */
#include "seeding/duallanes.h"
#include "seeding/enginewords.h"

#include "platform/db/database.h"
#include "platform/gridarray.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/updsql.h"

#include <algorithm>

namespace m = dualmsg;
using updsql::rows;
using updsql::text;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The engine's words for the director; the statement goes to the log only.
QString reason(const DbError& e)
{
    return engineWords(e, "dual lanes");
}

constexpr int kMostLanes = 12;

// Clamped so that rows 1..count stay inside the arrays of kMostLanes + 1 in SetGridLanes: a lane
// count of 14 gives 12, a negative one 0.
int laneRows()
{
    return std::clamp<int>(meetState().LaneCount, 0, kMostLanes);
}

} // namespace

bool SetGridLanes(GridArray& lanes)
{
    const int count = laneRows();
    // Index 0 stays unused, so slot k is grid row k.
    QString names[kMostLanes + 1];
    QVariant ids[kMostLanes + 1];
    for (int k = 1; k <= kMostLanes; ++k) {
        // A single space trims to empty, so isFreeLane sees an unfilled slot as free.
        names[k] = QStringLiteral(" ");
        ids[k] = 0;
    }
    bool ok = true;
    try {
        qint16 n = static_cast<qint16>(count);
        GetLaneNumbers(n);
        Database& db = meetDatabase();
        int slot = 0;
        for (const QVariantList& d : rows(db, QStringLiteral("SELECT TEAMID FROM dual ORDER BY LANE"))) {
            if (slot == kMostLanes)
                break;
            // Stored rows fill the lanes in their order; a row whose team is gone is passed over.
            const auto team =
                rows(db, QStringLiteral("SELECT namee, teamid FROM teams WHERE teamid = ?"), {d.at(0)});
            if (team.empty())
                continue;
            // Advanced only for a team that exists, so gaps close up: with stored teams 5, 9, 5
            // and team 9 deleted, slots 1 and 2 both hold team 5.
            ++slot;
            names[slot] = text(team.front().at(0));
            ids[slot] = team.front().at(1);
        }
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        // The error may come after some slots were filled; blanking them all avoids showing half
        // an assignment.
        for (int k = 1; k <= kMostLanes; ++k) {
            names[k] = QStringLiteral(" ");
            ids[k] = 0;
        }
        ok = false;
    }
    const QVector<qint16>& order = meetState().LaneOrder;
    lanes.redim(1, count, DualLaneNumber, DualLaneTeamId);
    for (int i = 1; i <= count; ++i) {
        // The pattern is read from index 1, so i must stay below its size; a row past its end gets
        // lane number 0.
        lanes.setValue(i, DualLaneNumber, i < order.size() ? int(order.at(i)) : 0);
        lanes.setValue(i, DualLaneTeam, names[i]);
        lanes.setValue(i, DualLaneTeamId, ids[i]);
    }
    return ok;
}

bool SetGridTeams(GridArray& teams)
{
    std::vector<QVariantList> found;
    bool ok = true;
    try {
        found = rows(meetDatabase(), QStringLiteral("SELECT namee, initials, teamid FROM teams "
                                                    "WHERE initials <> 'UNAT' ORDER BY namee"));
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        ok = false;
    }
    // After a failure `found` is empty, so the upper bound is 0 and the loop below writes no row.
    teams.redim(1, static_cast<int>(found.size()), DualTeamInitials, DualTeamId);
    for (size_t k = 0; k < found.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        teams.setValue(r, DualTeamInitials, text(found[k].at(1)));
        teams.setValue(r, DualTeamName, text(found[k].at(0)));
        teams.setValue(r, DualTeamId, found[k].at(2));
    }
    return ok;
}

bool isFreeLane(const GridArray& lanes, int row)
{
    return lanes.value(row, DualLaneTeam).toString().trimmed().isEmpty();
}

int placeTeamInFreeLane(GridArray& lanes, const QString& name, const QVariant& id)
{
    const int last = std::min(lanes.upperBound(1), lanes.lowerBound(1) + kMostLanes - 1);
    for (int r = lanes.lowerBound(1); r <= last; ++r) {
        if (isFreeLane(lanes, r)) {
            lanes.setValue(r, DualLaneTeam, name);
            lanes.setValue(r, DualLaneTeamId, id);
            return r;
        }
    }
    return 0;
}

void freeLane(GridArray& lanes, int row)
{
    if (!lanes.contains(row, DualLaneTeam))
        return;
    lanes.setValue(row, DualLaneTeam, QString());
    lanes.setValue(row, DualLaneTeamId, 0);
}

void dropOnLane(GridArray& lanes, int target, const QString& name, const QVariant& id, int startRow)
{
    // Moving a lane onto itself would write it and then blank it: the lane would be freed.
    if (!lanes.contains(target, DualLaneTeam) || target == startRow)
        return;
    // The target is written without a test for a free lane: a team already there is replaced, not
    // swapped back to startRow.
    lanes.setValue(target, DualLaneTeam, name);
    lanes.setValue(target, DualLaneTeamId, id);
    if (startRow > 0 && lanes.contains(startRow, DualLaneTeam)) {
        lanes.setValue(startRow, DualLaneTeam, QStringLiteral(" "));
        lanes.setValue(startRow, DualLaneTeamId, QStringLiteral(" "));
    }
}

bool SaveDual(const GridArray& lanes)
{
    const int first = lanes.lowerBound(1);
    const int last = lanes.upperBound(1);
    int filled = 0;
    for (int r = first; r <= last; ++r)
        if (!isFreeLane(lanes, r))
            ++filled;
    // Every row must hold a team, and the grid must still have as many rows as the current lane
    // count, which is read anew here. With 6 rows and 5 filled, the reminder reports 5 assigned
    // out of 6.
    if (filled != lanes.count(1) || lanes.count(1) != meetState().LaneCount) {
        const QString laneCount = QString::number(meetState().LaneCount);
        MsgBox(L(m::Unfilled).arg(QString::number(filled), laneCount), vb::Exclamation, L(m::ReminderTitle));
        return false;
    }
    try {
        Database& db = meetDatabase();
        // The delete and the inserts share this transaction, and commit is reached only after the
        // last insert; an error midway jumps past it to the handler.
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM dual"));
        for (int r = first; r <= last; ++r) {
            if (isFreeLane(lanes, r))
                continue;
            db.execute(QStringLiteral("INSERT INTO dual (TEAMID, LANE) VALUES (?, ?)"),
                       {ValInt(lanes.value(r, DualLaneTeamId).toString()),
                        ValInt(lanes.value(r, DualLaneNumber).toString())});
        }
        tx.commit();
    } catch (const DbError& e) {
        MsgBox(L(m::SaveFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    return true;
}

void explainDualTerms()
{
    MsgBox(L(m::Explanation), vb::Information, L(m::ReminderTitle));
}
