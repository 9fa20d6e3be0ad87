/*
 * Writes one heat's lane strings from a timer into the working table and the meet's entries and
 * splits. ProcessTimes first reads the heat's rows and gathers a RowWrite for each row whose lane
 * is in the list, then asks before replacing shown times, and last writes everything in one
 * transaction. The caller learns the outcome from flags in state, which are reset at the start and
 * set only once the step they report is reached.
 */
#include "timing/processtimes.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "timing/lanestrings.h"

#include <QRegularExpression>
#include <QScopeGuard>

Seam<QString(ResultsScreenState& state, const QString& time, const QString& age)>& checkRecordSeam()
{
    static Seam<QString(ResultsScreenState&, const QString&, const QString&)> seam("checkRecord", true);
    return seam;
}

namespace
{
constexpr const char* kWorkingFile = "timerworking";

// What one row will get, worked out in full before any write. The write can then be repeated
// without reading the rows or checking records again.
struct RowWrite {
    qint64 rowid = 0;
    QString time;
    QString dectime;
    QString rec;
    qint32 entryId = 0;
    qint32 athleteId = 0;
    QString padTime;
    bool dq = false;
    QString lane; // the lane string
    bool hasName = false;
};

// A swimmer's row whose lane string carries splits: they replace the swimmer's splits of the round.
bool rewritesSplits(const RowWrite& r)
{
    // Eight characters hold only the first field, so splits begin at the ninth: a 24-character
    // string gives two more fields, of which the tidying may drop some. The same test later fills
    // SplitsRewritten, which keeps that list equal to what was written.
    return r.hasName && r.lane.size() > 8 && r.athleteId > 0;
}

QString workTable(const ResultsScreenState& state)
{
    // The screen's own table name; anything else is refused rather than spliced.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Table names cannot be bound as parameters, hence the pattern; hstable6 stands in for a name
    // that fails it.
    return plain.match(state.WorkTableName).hasMatch() ? state.WorkTableName : QStringLiteral("hstable6");
}

void writeMeetTables(Database& db, const QVector<RowWrite>& rows, const ResultsScreenState& state,
                     const QString& round)
{
    const bool finals = round == QLatin1String("F");
    const QString entrySql =
        finals ? QStringLiteral("UPDATE entries SET finalpadtime = ?, FDQ = ? WHERE EID = ?")
               : QStringLiteral("UPDATE entries SET prelimpadtime = ?, PDQ = ? WHERE EID = ?");
    for (const RowWrite& r : rows) {
        if (r.entryId > 0)
            db.execute(entrySql, {r.padTime, r.dq ? QStringLiteral("Y") : QStringLiteral("N"), r.entryId});
    }
    for (const RowWrite& r : rows) {
        if (!rewritesSplits(r))
            continue;
        // Old splits go first, so importing a heat twice leaves one set. When the new string
        // yields no splits after tidying, the swimmer has none for this round afterwards.
        db.execute(QStringLiteral("DELETE FROM splits WHERE EVENT = ? AND ATHLETE = ? AND ROUND = ?"),
                   {state.EventNumber, r.athleteId, round});
        for (const lanestrings::Split& s : lanestrings::splitsOfLane(r.lane))
            db.execute(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, ROUND, SPLITNUM, TIME, dectime) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {state.EventNumber, r.athleteId, round, s.number, s.time, s.dectime});
    }
}

void writeWorkingRows(Database& db, const QString& table, const QVector<RowWrite>& rows)
{
    const QString sql =
        QStringLiteral("UPDATE %1 SET TIME = ?, DECTIME = ?, REC = ?, text3 = 'N' WHERE rowid = ?")
            .arg(table);
    for (const RowWrite& r : rows)
        db.execute(sql, {r.time, r.dectime, r.rec, r.rowid});
}
} // namespace

void ProcessTimes(ResultsScreenState& state, const QStringList& LaneTimes, qint16 TimerHeat)
{
    MeetState& meet = meetState();
    // Reset before the first return, so that a run that stops early leaves no result of the
    // previous heat.
    state.MissingAthleteFlag = false;
    state.HeatWritten = false;
    state.TimesKept = false;
    state.SplitsRewritten.clear();
    state.NoPrimaryTimes = true;
    const int upper = static_cast<int>(LaneTimes.size()) - 1;
    for (int i = 1; i <= upper; ++i) {
        if (LaneTimes.at(i).size() >= 8) {
            state.NoPrimaryTimes = false;
            break;
        }
    }
    // The list must reach lane 10, that is hold at least 11 elements, as the index is the lane
    // number.
    if (upper < 10 || !meet.ReportDatabase)
        return;

    const QString round = state.RoundFlag == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("P");
    const bool diving = currentEvent().CurDiving != 0;
    const QString table = workTable(state);

    QVector<RowWrite> rows;
    bool shown = false;
    bool missing = false;
    try {
        // val sorts the lanes as numbers, so that 10 follows 9 and not 1; rowid settles equal
        // lanes.
        Recordset rs = meet.ReportDatabase->openRecordset(
            QStringLiteral("SELECT rowid AS rid, LANE, NAMEE, EXHIB, ID, ATHID, TIME, AGE FROM %1 "
                           "WHERE val(HEAT) = ? ORDER BY val(LANE), rowid")
                .arg(table),
            {TimerHeat});
        if (rs.eof()) {
            MsgBox(QStringLiteral("No such heat."));
            return;
        }
        for (; !rs.eof(); rs.moveNext()) {
            // Taken before the lane check, so a time shown in a row that will be left alone also
            // brings up the question.
            shown = shown || !rs.field("TIME").toString().trimmed().isEmpty();
            const int lane = ValInt(rs.field("LANE").toString());
            // A row whose lane has no element of the list keeps what it shows.
            if (lane < 0 || lane > upper)
                continue;
            const QString name = rs.field("NAMEE").toString();
            const QString laneText = LaneTimes.at(lane);
            const lanestrings::LaneValues v = lanestrings::readLane(laneText, name, diving);
            RowWrite r;
            r.rowid = rs.field("rid").toLongLong();
            r.time = v.time;
            r.dectime = v.dectime;
            // Set ahead of the check, so that the state passed to it already holds this row's
            // time. After the loop EditText and RecordMark keep the values of the last row
            // handled.
            state.EditText = v.recordTime;
            state.RecordMark = checkRecordSeam()(state, v.recordTime, rs.field("AGE").toString());
            r.rec = rs.field("EXHIB").toInt() == -1 ? QStringLiteral(" ") : state.RecordMark;
            r.entryId = ValInt(rs.field("ID").toString());
            r.athleteId = ValInt(rs.field("ATHID").toString());
            r.padTime = v.padTime;
            r.dq = v.dq;
            r.lane = laneText;
            r.hasName = !name.isEmpty();
            missing = missing || v.missingAthlete;
            rows.append(r);
        }
    } catch (const DbError& e) {
        reportNotSaved(QStringLiteral("The times of heat %1").arg(TimerHeat), e);
        return;
    }

    // The question comes after the reading and before the transaction, so no write is pending
    // while the dialog is open.
    if (shown && MsgBox(QStringLiteral("Replace existing times in heat %1?").arg(TimerHeat),
                        vb::YesNo + vb::Critical + vb::DefaultButton2,
                        QStringLiteral("Overwrite Times?")) != vb::Yes) {
        state.TimesKept = true;
        return;
    }

    Database& reportDb = *meet.ReportDatabase;
    const bool shared = meet.MeetDatabase && reportDb.sharesConnectionWith(*meet.MeetDatabase);
    try {
        Database& db = meetDatabase();
        if (shared) {
            // The whole transaction is inside the retried function, so each try starts again from
            // the same rows.
            retryWhenBusy([&] {
                Transaction t(db);
                writeMeetTables(db, rows, state, round);
                writeWorkingRows(db, table, rows);
                t.commit();
            });
        } else {
            // A networked operator's working rows lie in a local file: attached to the meet's
            // connection, both files commit in one transaction, so the heat is written all or nothing.
            db.attach(reportDb.path(), QString::fromLatin1(kWorkingFile));
            // Placed outside the retried function, so the attachment lasts through all tries and
            // is removed after them, also when an exception leaves the block.
            const auto detach = qScopeGuard([&db] {
                try {
                    db.detach(QString::fromLatin1(kWorkingFile));
                } catch (const DbError&) {
                    // Detached with the connection at the latest; the heat's outcome is already known.
                }
            });
            retryWhenBusy([&] {
                Transaction t(db);
                writeMeetTables(db, rows, state, round);
                writeWorkingRows(db, QString::fromLatin1(kWorkingFile) + QLatin1Char('.') + table, rows);
                t.commit();
            });
        }
    } catch (const DbError& e) {
        reportNotSaved(QStringLiteral("The times of heat %1").arg(TimerHeat), e);
        return;
    }
    // Reached only after a commit; a failed write leaves HeatWritten false and SplitsRewritten
    // empty.
    state.HeatWritten = !rows.isEmpty();
    for (const RowWrite& r : rows)
        if (rewritesSplits(r))
            state.SplitsRewritten.append(r.athleteId);
    // Imported times are working rows to save, as typed ones are.
    state.GridChanged = state.GridChanged || state.HeatWritten;
    state.MissingAthleteFlag = missing;
}
