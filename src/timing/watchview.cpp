/*
 * Keeps one race as a grid array, fills it from a race file, recalculates lane times as cells are
 * edited, and copies the result out by lane. begin comes first, since it sets the row count and
 * the names used for the file lookup. For wireless files CheckFile finds the path that SetGrid
 * then reads again; SetGridDolphin does lookup, reading, database update and layout in one call.
 * An edit passes through beforeCellUpdate, which rewrites the text and sets the use mark, then
 * afterCellUpdate, which checks the stored cell and recomputes the row. handBack reads the grid,
 * so it has to run before finish clears it.
 */
#include "timing/watchview.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/timerfiles.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/timetext.h"
#include "timing/dolphinsessions.h"
#include "timing/watchfiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace watchfiles;

namespace
{
constexpr int kLastColumn = 8;

QString L(const char* text)
{
    return QString::fromLatin1(text);
}

// Watch b has its time in column 2 * b - 1 and its use mark in the next one, 2 * b. The edit
// functions rely on this neighbourhood when they write to col + 1 or read col - 1.
bool isTimeColumn(int col)
{
    return col == 1 || col == 3 || col == 5;
}

bool isUseColumn(int col)
{
    return col == 2 || col == 4 || col == 6;
}

QStringList readLines(const QString& path, bool& opened)
{
    QStringList lines;
    QFile file(path);
    opened = file.open(QIODevice::ReadOnly);
    // A file that cannot be opened gives no lines, which checkWts judges as empty.
    if (!opened)
        return lines;
    QString line;
    while (watchfiles::readLine(file, line))
        lines.append(line);
    return lines;
}

// The kind of the last call outlives the window: a call without a kind reads as the last one did.
int g_lastKind = 0;

// One watch time waiting to be stored; the writes are gathered during layout so that a single
// transaction can carry them all.
struct FieldWrite {
    int lane = 0;
    qint64 entryId = 0;
    int watch = 0; // 1 to 3
    QString seconds;
};
} // namespace

bool WatchView::checked(const QVariant& v)
{
    // Cells may hold a bool, a text or a number. As text, "true" in any case and numbers other
    // than 0 count as checked, so "-1" does and "0" does not; a cell never set counts as
    // unchecked.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || Val(t) != 0;
    }
    return v.isValid() && v.toInt() != 0;
}

bool WatchView::flaggedLaneCell(const QString& laneCell)
{
    // The hyphen is the mark flagDoubtfulRows appends to the lane number.
    return laneCell.contains(QLatin1Char('-'));
}

QString WatchView::cell(int row, int col) const
{
    return m_array.value(row, col).toString();
}

QString WatchView::eventLine() const
{
    return QStringLiteral("Event ") + m_event + QStringLiteral("  Heat ") + m_heat + QStringLiteral("  Race ") +
           m_race;
}

QString WatchView::noDataLine() const
{
    return QStringLiteral("No data for Event: ") + m_event + QStringLiteral("  Heat: ") + m_heat +
           QStringLiteral("  Race#: ") + m_race;
}

void WatchView::begin(const QString& round, const QString& event, const QString& heat, const QString& race,
                      int laneCount, int kind, const QString& session, const QList<qint64>& entryIds)
{
    m_round = round;
    m_laneCount = laneCount;
    m_rows = rowsForLanes(laneCount);
    // One element more than there are rows lets the lane number serve as the index. Lanes without
    // an id keep 0, which SetGridDolphin takes as nothing to store.
    m_entryIds = QList<qint64>(m_rows + 1, 0);
    for (int lane = 1; lane <= std::min(laneCount, m_rows) && lane < entryIds.size(); ++lane)
        m_entryIds[lane] = entryIds[lane];
    m_cancel = false;
    m_session = session;
    if (kind == WirelessTiming || kind == Dolphin)
        g_lastKind = kind;
    m_kind = g_lastKind;
    m_event = event;
    m_heat = heat;
    m_race = race;
    m_rowsFound = 0;
    m_buttons = 0;
    m_path.clear();
    m_label2.clear();
    m_array.clear();
}

void WatchView::startArray()
{
    m_array.clear();
    m_array.redim(1, m_rows, 0, kLastColumn);
}

void WatchView::CheckFile()
{
    // Cleared before the lookup, so that after a failed check rowsFound stays 0 and handBack
    // changes nothing.
    m_rowsFound = 0;
    m_buttons = 0;
    m_path.clear();
    // A box without a number names no file: no lookup.
    const QString pattern = wtsPattern(m_round, m_event, m_heat, m_race);
    const QString name = pattern.isEmpty() ? QString() : FindTimerFolderFile(pattern);
    if (name.isEmpty()) {
        MsgBox(L(FileNotFound), vb::Critical + vb::OKOnly, L(AbortTitle));
        return;
    }
    m_path = TimerFileFolderPath() + QLatin1Char('/') + name;
    bool opened = false;
    const QStringList lines = readLines(m_path, opened);
    const WtsCheck check = checkWts(lines);
    if (check.empty) {
        MsgBox(L(FileEmpty) + QLatin1Char('\r') + noDataLine(), vb::Critical + vb::OKOnly, L(AbortTitle));
        return;
    }
    m_rowsFound = check.rowsFound;
    // recompute looks at no watch beyond this number.
    m_buttons = check.buttons;
}

void WatchView::SetGrid()
{
    m_label2 = eventLine();
    startArray();
    bool opened = false;
    const QVector<WtsRow> lanes = readWtsRows(readLines(m_path, opened));
    // A lane the heat does not have takes no row, so every real lane keeps one.
    const int lastLane = m_laneCount > 0 ? m_laneCount : m_rows;
    // Rows are filled without gaps: lanes 2, 3 and 5 land in rows 1 to 3. The lane cell, not the
    // row number, tells whose times a row holds.
    int row = 1;
    for (const WtsRow& lane : lanes) {
        if (lane.lane > lastLane)
            continue;
        if (row > m_rows)
            break; // more lanes than the heat has rows
        m_array.setValue(row, LaneColumn, QString::number(lane.lane));
        QStringList times;
        for (int b = 1; b <= 3; ++b) {
            const QString& time = lane.buttons[b - 1];
            times.append(time);
            // A button read as the timer files read their times: 0, or text that is no time, is
            // nothing shown and nothing in use.
            if (!timerfiles::fileTime(time)) {
                m_array.setValue(row, 2 * b - 1, QString());
                m_array.setValue(row, 2 * b, false);
            } else {
                m_array.setValue(row, 2 * b - 1, displayTime(time));
                m_array.setValue(row, 2 * b, true);
            }
        }
        // All three texts are passed on, blanks included, since averageLaneTime leaves out what is
        // no time.
        m_array.setValue(row, LaneTimeColumn, averageLaneTime(times));
        ++row;
    }
    // Runs over the unfilled rows too, so each of them gets a definite false.
    for (int r = 1; r <= m_rows; ++r)
        m_array.setValue(r, LaneUseColumn, !cell(r, LaneTimeColumn).trimmed().isEmpty());
}

void WatchView::SetGridDolphin()
{
    m_label2 = eventLine();
    startArray();
    // Set before the lookup, so the rows still count as found when the session has no file; only a
    // damaged file sets this back to 0.
    m_rowsFound = m_rows;
    m_path.clear();

    QString name;
    FindTimerFile(name, m_race, m_heat, m_session);
    if (name.isEmpty())
        return;
    m_path = TimerFileFolderPath() + QLatin1Char('/') + name;
    m_label2 += QStringLiteral("  ") + m_session + QStringLiteral("  ") + generalDate(fileCreationTime(m_path));

    QFile file(m_path);
    DolphinRead read;
    if (file.open(QIODevice::ReadOnly))
        read = readDolphin(file);
    else
        read.damaged = true;
    file.close();
    if (read.damaged) {
        MsgBox(L(FileDamaged) + QLatin1Char('\r') + noDataLine(), vb::Critical + vb::OKOnly, L(AbortTitle));
        m_rowsFound = 0;
        return;
    }

    const bool finals = m_round == QLatin1String("F");
    QVector<FieldWrite> writes;
    for (const DolphinLine& line : read.lines) {
        // Each line fills the row of its own lane; a heat with fewer rows passes it over.
        const int row = line.lane;
        if (row > m_rows)
            continue;
        // value() gives 0 for a lane outside the list; such a lane is shown but not stored.
        const qint64 entryId = m_entryIds.value(line.lane);
        m_array.setValue(row, LaneColumn, QString::number(line.lane));
        for (int k = 1; k <= 3; ++k) {
            const QString shown = displayTime(line.watches[k - 1]);
            m_array.setValue(row, 2 * k - 1, shown);
            m_array.setValue(row, 2 * k, !shown.trimmed().isEmpty());
            // The seconds are taken back from the display text, so the entry stores the time as
            // shown. Blank watches add no write, which leaves an earlier value in the entry as it
            // is.
            if (entryId > 0 && !shown.trimmed().isEmpty())
                writes.append({line.lane, entryId, k, TimeToSeconds(shown, false).trimmed()});
        }
        // Worked out from the watch texts as read, by the Dolphin rule: 31.21 and 31.24 give
        // 31.22. Once a cell of the row is edited, recompute replaces it with averageLaneTime's
        // result.
        const QString laneTime =
            displayTime(dolphinLaneTime(line.watches[0], line.watches[1], line.watches[2]));
        m_array.setValue(row, LaneTimeColumn, laneTime);
        m_array.setValue(row, LaneUseColumn, !laneTime.trimmed().isEmpty());
    }

    if (!writes.isEmpty()) {
        // The console's record of the race: stored before the window shows, kept when it is cancelled.
        static const char* const prelimFields[] = {"prelimdolphin1", "prelimdolphin2", "prelimdolphin3"};
        static const char* const finalFields[] = {"finaldolphin1", "finaldolphin2", "finaldolphin3"};
        try {
            Database& db = meetDatabase();
            retryWhenBusy([&] {
                // Created inside the lambda, so a repeated attempt runs all updates again in a
                // transaction of its own. Each update sets a fixed value, so running it twice ends
                // in the same state.
                Transaction t(db);
                for (const FieldWrite& w : writes) {
                    // A column name cannot be bound as a parameter, so it is picked from the fixed
                    // lists above; the time and the entry id are bound.
                    const QString field = QString::fromLatin1((finals ? finalFields : prelimFields)[w.watch - 1]);
                    db.execute(QStringLiteral("UPDATE entries SET ") + field + QStringLiteral(" = ? WHERE EID = ?"),
                               {w.seconds, w.entryId});
                }
                t.commit();
            });
        } catch (const DbError& e) {
            // A lane can have up to three writes, so its number is listed once. A failed store
            // ends here: the grid stays filled and the rows are still flagged.
            QStringList lanes;
            for (const FieldWrite& w : writes) {
                if (!lanes.contains(QString::number(w.lane)))
                    lanes.append(QString::number(w.lane));
            }
            reportNotSaved((lanes.size() == 1 ? QStringLiteral("The record of the watches of lane ")
                                              : QStringLiteral("The record of the watches of lanes ")) +
                               lanes.join(QStringLiteral(", ")),
                           e);
        }
    }
    flagDoubtfulRows();
}

void WatchView::flagDoubtfulRows()
{
    // Needs the finished grid and two passes, as the highest count must be known before a row can
    // be called short. With counts of 3, 3, 2 and 0, the row with 2 is flagged and the row with 0
    // is not.
    int most = 0;
    for (int r = 1; r <= m_rows; ++r)
        most = std::max(most, watchCount(cell(r, 1), cell(r, 3), cell(r, 5)));
    for (int r = 1; r <= m_rows; ++r) {
        const int count = watchCount(cell(r, 1), cell(r, 3), cell(r, 5));
        const bool missing = count > 0 && count < most;
        // Lane "4" becomes "4-"; handBack reads only what stands before the hyphen.
        if (missing || watchesApart(cell(r, 1), cell(r, 3), cell(r, 5)))
            m_array.setValue(r, LaneColumn, cell(r, LaneColumn).trimmed() + QLatin1Char('-'));
    }
}

void WatchView::beforeCellUpdate(int row, int col, QString& text)
{
    if (!isTimeColumn(col))
        return;
    QString converted;
    const TypedTime typed = typedCellTime(text, converted);
    if (typed == TypedTime::NotDigits)
        MsgBox(L(OnlyDigits), vb::Critical + vb::OKOnly, L(ReminderTitle));
    // Also done for refused input: `converted` is empty then, so the cell is blanked and its use
    // mark goes off below.
    text = converted;
    // A time is in use as soon as it is typed; an emptied cell is not.
    m_array.setValue(row, col + 1, typed == TypedTime::Time);
}

void WatchView::afterCellUpdate(int row, int col)
{
    if (isUseColumn(col)) {
        // A blank time cannot be in use. The mark is taken back and the lane time left alone,
        // because an empty cell adds nothing to it.
        if (checked(m_array.value(row, col)) && cell(row, col - 1).trimmed().isEmpty()) {
            m_array.setValue(row, col, false);
            return;
        }
    } else if (isTimeColumn(col)) {
        // After a refusal the code goes on to recompute, so the lane time no longer includes the
        // time just cleared.
        if (refusedCellTime(cell(row, col))) {
            MsgBox(L(InvalidTime), vb::Exclamation + vb::OKOnly, L(ReminderTitle));
            m_array.setValue(row, col, QString());
            m_array.setValue(row, col + 1, false);
        }
    } else {
        // The lane number, the lane time and its use mark are not inputs of the lane time.
        return;
    }
    recompute(row);
}

void WatchView::recompute(int row)
{
    QStringList used;
    // SetGridDolphin leaves m_buttons at the 0 from begin, so setButtons has to supply the count
    // before a Dolphin row is edited; with 0 no watch is read and the lane time comes out empty.
    for (int b = 1; b <= std::min(m_buttons, 3); ++b) {
        if (checked(m_array.value(row, 2 * b)))
            used.append(TimeToSeconds(cell(row, 2 * b - 1), false));
    }
    const QString laneTime = averageLaneTime(used);
    m_array.setValue(row, LaneTimeColumn, laneTime);
    // The mark is only ever taken away here. When a time appears, the row's earlier choice stands
    // until the user or markAll changes it.
    if (laneTime.trimmed().isEmpty())
        m_array.setValue(row, LaneUseColumn, false);
}

void WatchView::markAll()
{
    // Rows without a lane time are set to false, not skipped, so a leftover mark cannot survive.
    for (int r = 1; r <= m_rows; ++r)
        m_array.setValue(r, LaneUseColumn, !cell(r, LaneTimeColumn).trimmed().isEmpty());
}

void WatchView::markNone()
{
    for (int r = 1; r <= m_rows; ++r)
        m_array.setValue(r, LaneUseColumn, false);
}

void WatchView::handBack(QStringList& times, QList<bool>& use) const
{
    // Without rows both lists stay exactly as the caller passed them.
    if (m_rowsFound <= 0)
        return;
    // The lists grow until index m_rows exists and are never shortened; element 0 is not written
    // because lanes start at 1.
    while (times.size() <= m_rows)
        times.append(QString());
    while (use.size() <= m_rows)
        use.append(false);
    for (int lane = 1; lane <= m_rows; ++lane) {
        int shown = 0;
        // Searches by lane cell because wireless rows are packed and need not match lane numbers.
        // Cutting at the hyphen lets "4-" match lane 4.
        for (int r = 1; r <= m_array.upperBound(1); ++r) {
            const QString laneCell = cell(r, LaneColumn).trimmed();
            if (!laneCell.isEmpty() && ValInt(laneCell.section(QLatin1Char('-'), 0, 0)) == lane)
                shown = r; // the later row when two show it
        }
        const QString time = shown ? cell(shown, LaneTimeColumn) : QString();
        // A lane that no row shows ends here too: shown is 0, the time "SCR" and the use mark
        // false.
        times[lane] = time.trimmed().isEmpty() ? QStringLiteral("SCR") : time;
        use[lane] = shown && checked(m_array.value(shown, LaneUseColumn));
    }
}

void WatchView::finish()
{
    // Only the array is emptied; the cancel mark and the row counts can still be read until the
    // next begin resets them.
    m_array.clear();
}
