/*
 * Loads one heat's entries into the backup grid, has the calculation run over it, and passes the
 * result on to the entries, to lane and time lists and to the printed sheet. Opening a heat resets
 * the shared window state, reads watch and button times into fixed-width text lines and builds the
 * grid from them; a rebuild can keep the times on screen instead. Saving relies on the record of
 * slots filled from button times, so that these aren't stored as watch times. Opening, rebuilding,
 * saving and printing turn database errors into a message.
 */
#include "results/backupheat.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/backupgrid.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/meetdate.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

namespace
{

// A watch line is 35 characters long: 5 for the lane, then three slots of 10 starting at 5, 15 and
// 25.
constexpr int LaneWidth = 5;
constexpr int SlotWidth = 10;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

bool finals(const BackupWindowState& s)
{
    return s.round == QLatin1String("F");
}

// The round's field names; fixed texts, never outside input.
struct RoundFields {
    QString heat, lane, pad, watch, button;
};
RoundFields fieldsOf(const BackupWindowState& s)
{
    if (finals(s))
        return {QStringLiteral("finalheat"), QStringLiteral("finallane"), QStringLiteral("finalpadtime"),
                QStringLiteral("finalwatch"), QStringLiteral("finalbutton")};
    return {QStringLiteral("prelimheat"), QStringLiteral("prelimlane"), QStringLiteral("prelimpadtime"),
            QStringLiteral("prelimwatch"), QStringLiteral("prelimbutton")};
}

// The heat's entries of the round in lane order; `swimming` leaves out scratched and bonus entries.
Recordset heatEntries(const BackupWindowState& s, bool swimmingOnly)
{
    const RoundFields f = fieldsOf(s);
    // Callers read these columns by position: 0 the EID, 1 the lane, 2 the pad, 3 to 5 the
    // watches, 6 to 8 the buttons. A change of order has to reach GetWatchTimes, storeWatchTimes
    // and buildGrid.
    QString sql = QStringLiteral("SELECT EID, %1 AS lane, %2 AS pad, %3 FROM entries WHERE event = ? AND %4 = ?")
                      .arg(f.lane, f.pad,
                           QStringLiteral("%1%2, %1%3, %1%4, %5%2, %5%3, %5%4")
                               .arg(f.watch, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), f.button),
                           f.heat);
    // coalesce keeps entries whose flags are null; a plain comparison with null would drop them.
    if (swimmingOnly)
        sql += QStringLiteral(" AND coalesce(scr, 0) <> -1 AND coalesce(Bonus, 0) <> -1");
    // buildGrid takes the highest lane from the last row, so it depends on this order.
    sql += QStringLiteral(" ORDER BY %1, EID").arg(f.lane);
    return meetDatabase().openRecordset(sql, {s.event, s.heat});
}

QString slotOf(const QString& line, int k)
{
    const QString slot = line.mid(LaneWidth + (k - 1) * SlotWidth, SlotWidth);
    // The time keeps its right-aligned form; a blank slot is empty.
    QString kept = slot;
    while (kept.endsWith(QLatin1Char(' ')))
        kept.chop(1);
    return kept.trimmed().isEmpty() ? QString() : kept;
}

// Overwrites without changing the length of the line: text that would run past the end is cut, so
// the slots stay at their positions. The position must lie within the line.
void writeAt(QString& line, int position, const QString& t)
{
    line.replace(position, qMin<int>(t.size(), line.size() - position), t.left(line.size() - position));
}

bool eventIsDiving(qint16 event)
{
    Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT strokename FROM events WHERE eventnum = ?"),
                                                {event});
    return !rs.eof() && text(rs.field(0)).toUpper().contains(QLatin1String("DIVING"));
}

// A tick may arrive as a bool or as the number -1; the number 1 doesn't count as ticked.
bool isTicked(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toInt() == -1;
}

// Throws instead of returning null, so that a closed report database reaches the same DbError
// handling as a failed query.
Database& reportDatabase()
{
    const auto& db = meetState().ReportDatabase;
    if (!db)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    return *db;
}

bool buildGrid(BackupWindowState& s, bool keepShownTimes);

// The lanes of the heat whose working time is a result code: those swims are never timed by a backup.
std::array<bool, 21> codeLanesOf(const BackupWindowState& s)
{
    std::array<bool, 21> codes{};
    if (s.workTable.isEmpty())
        return codes;
    Recordset rs = reportDatabase().openRecordset(
        QStringLiteral("SELECT val(LANE) FROM \"%1\" WHERE val(HEAT) = ? AND %2").arg(s.workTable, backupgrid::resultCodeCondition()),
        {s.heat});
    for (; !rs.eof(); rs.moveNext()) {
        const int lane = rs.field(0).toInt();
        if (lane >= 1 && lane < int(codes.size()))
            codes[size_t(lane)] = true;
    }
    return codes;
}

} // namespace

QString backupCaption(qint16 heat)
{
    return QStringLiteral("ADJUSTMENTS FOR HEAT ") + QString::number(heat) + QStringLiteral("   (ESCape cancels)");
}

bool backupTimerAllowsColours(const QString& timerType)
{
    static const QStringList allowed{"1", "2", "6", "9", "A"};
    return allowed.contains(timerType);
}

bool openBackupHeat(BackupWindowState& s, qint16 event, qint16 heat, const QString& round, qint16 laneCount,
                    const QString& workTable)
{
    s = BackupWindowState();
    s.workTable = workTable;
    s.FailedHeatAllowed = backupTimerAllowsColours(option(TimerOption::PrimaryTimer));
    s.ViewMode = BackupViewTimes;
    s.event = event;
    s.heat = heat;
    s.round = round;
    s.laneCount = laneCount;
    try {
        // Must come before buildGrid, which converts times by this flag.
        s.diving = eventIsDiving(event);
        if (buildGrid(s, false))
            return true;
        MsgBox(QString::fromLatin1(backupmsg::NoEntries).arg(heat), vb::Exclamation);
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(backupmsg::NotRead).arg(heat) + QChar(13) + QChar(13) + notSavedReason(e),
               vb::Exclamation);
    }
    // Reached both when the heat has no usable entries and when reading failed; either way the
    // state is left with an empty grid.
    s.GridData.clear();
    s.GridLaneCount = 0;
    return false;
}

void GetWatchTimes(BackupWindowState& s)
{
    s.WatchLines = QStringList();
    for (int i = 0; i < WatchLineCount; ++i)
        s.WatchLines << QString(LaneWidth + 3 * SlotWidth, QLatin1Char(' '));
    s.ButtonShown = {};
    for (Recordset rs = heatEntries(s, false); !rs.eof(); rs.moveNext()) {
        const int lane = rs.field(1).toInt();
        if (lane < 1 || lane > WatchLineCount)
            continue; // no line of its own
        QString& line = s.WatchLines[lane - 1];
        writeAt(line, 0, QString::number(lane));
        for (int k = 1; k <= 3; ++k)
            writeAt(line, LaneWidth + (k - 1) * SlotWidth, SecondsToTime(text(rs.field(2 + k)), s.diving));
        // Button times come after the three watch times because they may fill just the slots that
        // a watch left empty.
        for (int k = 1; k <= 3; ++k) {
            const QString button = text(rs.field(5 + k));
            if (Val(button) > 0 && slotOf(line, k).isEmpty()) {
                const QString shown = SecondsToTime(button, s.diving);
                writeAt(line, LaneWidth + (k - 1) * SlotWidth, shown.leftJustified(SlotWidth, QLatin1Char(' ')));
                // Kept in the form slotOf returns, which is also what buildGrid puts in the cell,
                // so a later comparison can tell an untouched button time from a typed one.
                s.ButtonShown[size_t(lane)][size_t(k - 1)] = slotOf(line, k);
            }
        }
    }
}

void storeWatchTimes(const BackupWindowState& s)
{
    const RoundFields f = fieldsOf(s);
    Database& db = meetDatabase();
    retryWhenBusy([&] {
        Transaction t(db);
        for (Recordset rs = heatEntries(s, false); !rs.eof(); rs.moveNext()) {
            const int lane = rs.field(1).toInt();
            if (lane < 1 || lane > s.GridLaneCount)
                continue; // no grid row holds its times
            for (int k = 1; k <= 3; ++k) {
                const QString cell = s.GridData.value(lane, k).toString();
                const QString button = lane <= WatchLineCount ? s.ButtonShown[size_t(lane)][size_t(k - 1)] : QString();
                // A slot still showing its button time leaves the watch field alone. If the button
                // gave 31.20 and the cell reads 31.20, nothing is written; typed over with 31.35,
                // the cell is stored as a watch time.
                if (!button.isEmpty() && cell.trimmed() == button.trimmed())
                    continue; // a button time, not a watch
                db.execute(QStringLiteral("UPDATE entries SET %1%2 = ? WHERE EID = ?").arg(f.watch).arg(k),
                           {TimeToSeconds(cell, s.diving), rs.field(0)});
            }
        }
        t.commit();
    });
}

bool SaveWatchTimes(BackupWindowState& s)
{
    if (!savedOrReported(QString::fromLatin1(backupmsg::NotStored).arg(s.heat), [&] { storeWatchTimes(s); }))
        return false;
    // A slot typed over its button time is a watch time from now on.
    for (int lane = 1; lane <= s.GridLaneCount && lane <= WatchLineCount; ++lane) {
        for (int k = 1; k <= 3; ++k) {
            QString& button = s.ButtonShown[size_t(lane)][size_t(k - 1)];
            // Once cleared, the slot is stored at later saves even if the old button value is
            // typed again. This has to follow a successful store, or a failed save would lose the
            // record.
            if (!button.isEmpty() && s.GridData.value(lane, k).toString().trimmed() != button.trimmed())
                button.clear();
        }
    }
    return true;
}

namespace
{

bool buildGrid(BackupWindowState& s, bool keepShownTimes)
{
    using namespace backupcol;
    std::vector<std::array<QVariant, 3>> shown;
    // The shown times are copied before the grid is cleared below and laid back over the new rows
    // at the end. In this case the watch lines aren't read again.
    if (keepShownTimes) {
        for (int r = 1; r <= s.GridLaneCount; ++r)
            shown.push_back({s.GridData.value(r, Time1), s.GridData.value(r, Time2), s.GridData.value(r, Time3)});
    } else {
        GetWatchTimes(s);
    }
    s.CodeLanes = codeLanesOf(s);

    struct Entry {
        int lane;
        QString pad;
    };
    std::vector<Entry> entries;
    for (Recordset rs = heatEntries(s, true); !rs.eof(); rs.moveNext())
        entries.push_back({rs.field(1).toInt(), text(rs.field(2))});
    // Rows are sorted by lane, so a last lane below 1 means that no entry has a usable lane.
    if (entries.empty() || entries.back().lane < 1) {
        s.GridLaneCount = 0;
        s.GridData.clear();
        return false;
    }
    // The highest lane, not the number of entries: swimmers in lanes 2, 4 and 6 give six rows, and
    // rows 1, 3 and 5 start with just their lane number.
    s.GridLaneCount = entries.back().lane;
    s.GridData.clear();
    s.GridData.redim(1, s.GridLaneCount, 0, Last);
    for (int r = 1; r <= s.GridLaneCount; ++r)
        s.GridData.setValue(r, Lane, r);
    for (const Entry& e : entries) {
        const int r = e.lane;
        if (r < 1)
            continue;
        s.GridData.setValue(r, Lane, r);
        for (int k = 1; k <= 3; ++k)
            s.GridData.setValue(r, k, r <= WatchLineCount ? slotOf(s.WatchLines.at(r - 1), k) : QString());
        const QVariant t1 = s.GridData.value(r, Time1), t2 = s.GridData.value(r, Time2),
                       t3 = s.GridData.value(r, Time3);
        s.GridData.setValue(r, Official,
                            SecondsToTime(OfficialTime(TimeToSeconds(t1.toString(), s.diving),
                                                       TimeToSeconds(t2.toString(), s.diving),
                                                       TimeToSeconds(t3.toString(), s.diving)),
                                          s.diving));
        QString pad = SecondsToTime(e.pad, s.diving);
        // "NONE" has no decimal point, which is how the calculation recognises a lane without a
        // pad time.
        if (!pad.contains(QLatin1Char('.')))
            pad = QStringLiteral("NONE");
        s.GridData.setValue(r, Prime, pad);
        s.GridData.setValue(r, Delta, QStringLiteral(" "));
        s.GridData.setValue(r, Backup, QStringLiteral(" "));
        // A rebuild starts with no lane ticked; in the failed-heat view Calculate1 then ticks
        // those that qualify.
        for (int c = Use; c <= Last; ++c)
            s.GridData.setValue(r, c, 0);
    }
    // Stops at the shorter of the old and new grids, as the highest lane may have changed.
    for (int r = 1; r <= int(shown.size()) && r <= s.GridLaneCount; ++r) {
        for (int k = 0; k < 3; ++k)
            s.GridData.setValue(r, Time1 + k, shown[size_t(r - 1)][size_t(k)]);
    }
    // Comes last because official times, differences and proposals must follow from the times just
    // laid back.
    Calculate1(s);
    return true;
}

} // namespace

// False means either no usable entries or a failed read, and a message appears for the failure
// alone. The database reads precede the clearing of the grid, so a failed read leaves the previous
// cells in place.
bool SetGrid(BackupWindowState& s, bool keepShownTimes)
{
    try {
        return buildGrid(s, keepShownTimes);
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(backupmsg::NotRead).arg(s.heat) + QChar(13) + QChar(13) + notSavedReason(e),
               vb::Exclamation);
        return false;
    }
}

void Calculate1(BackupWindowState& s)
{
    s.totals = calculateBackups(s.GridData, s.GridLaneCount, s.ViewMode, s.diving, s.CodeLanes);
}

void fillBackupArrays(const BackupWindowState& s, QStringList& laneArray, QStringList& timeArray)
{
    // Both lists are brought to at least 21 entries so that lanes 1 to 20 can index them directly.
    while (laneArray.size() < 21)
        laneArray << QString();
    while (timeArray.size() < 21)
        timeArray << QString();
    for (int r = 1; r <= s.GridLaneCount && r < laneArray.size(); ++r) {
        const QString backup = s.GridData.value(r, backupcol::Backup).toString();
        // A tick alone isn't enough: a proposal cell without a decimal point holds no time to hand
        // over.
        if (isTicked(s.GridData.value(r, backupcol::Use)) && backup.contains(QLatin1Char('.'))) {
            laneArray[r] = s.GridData.value(r, backupcol::Lane).toString();
            timeArray[r] = backup;
        } else {
            // placeBackups skips a lane whose value isn't above 0, so "0" leaves its working time
            // unchanged.
            laneArray[r] = QStringLiteral("0");
        }
    }
}

std::vector<BackupColumnSpec> backupColumns(const BackupWindowState& s)
{
    const bool watches = s.ViewMode > BackupViewTimes;
    // The positions must match the grid's column numbers, as the specs carry none of their own.
    std::vector<BackupColumnSpec> c(backupcol::Count);
    c[0] = {QStringLiteral("LN"), 300, false, false, false};
    for (int k = 1; k <= 3; ++k)
        c[size_t(k)] = {watches ? QStringLiteral("WATCH%1").arg(k) : QStringLiteral("B %1").arg(k), 800, true,
                        false, false};
    c[4] = {watches ? QStringLiteral("OFFL W") : QStringLiteral("OFFICIAL B"), 1000, s.FailedHeatOn, false, false};
    c[5] = {QStringLiteral("PRIME"), 800, s.FailedHeatOn, false, false};
    c[6] = {QStringLiteral("DELTA"), 750, false, false, false};
    c[7] = {QStringLiteral("BACKUP"), 1200, false, false, false};
    c[8] = {QStringLiteral("USE"), 400, true, true, false};
    // Colour codes travel in the grid as ordinary columns, here with no caption and no width.
    for (int k = backupcol::Colour1; k <= backupcol::Last; ++k)
        c[size_t(k)] = {QString(), 0, false, false, true};
    return c;
}

BackupLayout backupLayout(const BackupWindowState& s)
{
    BackupLayout l;
    // Tested first, so the failed-heat view gets its layout whatever FailedHeatAllowed says.
    if (s.ViewMode == BackupViewFailedHeat) {
        l.layoutCase = 'B';
        l.label10 = true;
        l.gridTopTwips = 1440;
    } else if (!s.FailedHeatAllowed) {
        l.layoutCase = 'A';
        l.gridTopTwips = 540;
    } else {
        l.layoutCase = 'C';
        l.frame2 = l.label3 = l.label4 = l.label13 = true;
        l.gridTopTwips = 2880;
    }
    return l;
}

void fillBackupSheet(const BackupWindowState& s)
{
    using namespace backupcol;
    QString name;
    bool found = false;
    QString line;
    GetEventName(s.event, true, name, found, line);
    QString meetName;
    QString start;
    Recordset meet = meetDatabase().openRecordset(QStringLiteral("SELECT NAMEE, START FROM meet"));
    if (!meet.eof()) {
        meetName = text(meet.field(0));
        start = meetDateText(meet.field(1));
    }
    // Of the two texts offered for this line, the event and heat are printed, not the location.
    const QString eventAndHeat = QString::number(s.event) + QStringLiteral("   Heat ") + QString::number(s.heat);

    Database& report = reportDatabase();
    // Old rows are deleted and new ones written in one transaction, so a failure midway leaves the
    // previous sheet whole.
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM generic"));
    for (int r = 1; r <= s.GridLaneCount; ++r) {
        const auto cell = [&](int c) { return s.GridData.value(r, c).toString(); };
        // The columns aren't in numerical order and values bind by position, so the value list
        // must follow this one: the three times go to LINE18 to LINE20, the captions to LINE14 and
        // LINE15.
        report.execute(QStringLiteral("INSERT INTO generic (LINE1, LINE18, LINE19, LINE20, LINE5, LINE6, LINE7, "
                                      "LINE8, LINE12, LINE14, LINE15, LINE13, LINE11, LINE9, LINE10) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {cell(Lane), cell(Time1), cell(Time2), cell(Time3), cell(Official), cell(Prime),
                        cell(Delta), cell(Backup), name.left(30), s.totals.total, s.totals.average,
                        QStringLiteral("N"), eventAndHeat, meetName.left(75), start});
    }
    t.commit();
}

void printBackupSheet(const BackupWindowState& s)
{
    try {
        fillBackupSheet(s);
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(backupmsg::SheetFailed).arg(notSavedReason(e)), vb::Critical);
        // Leaves before printing, as the table may still hold the rows of an earlier sheet.
        return;
    }
    const QString folder = meetState().ReportFolder;
    const QString file = QString::fromLatin1(BackupSheetTemplate);
    PrintReport(folder.isEmpty() ? file : folder + QLatin1Char('/') + file, 0, 1);
}
