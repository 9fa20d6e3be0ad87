#pragma once

#include "platform/gridarray.h"

#include <QList>
#include <QString>
#include <QStringList>

// The watch-file view's logic: one race of a wireless-watch file (kind 1) or of a CTS Dolphin
// session (kind 2) laid into a grid of lanes with up to three times each, the lane time worked out
// from the times in use, and the lanes handed back to the results screen. The window (FrmWTSView)
// shows the array and calls one function per event; nothing here touches a widget.
class WatchView
{
public:
    // Kinds of source.
    static constexpr int WirelessTiming = 1;
    static constexpr int Dolphin = 2;

    // The messages and captions the view shows.
    static constexpr const char* AbortTitle = "Abort";
    static constexpr const char* ReminderTitle = "Reminder";
    static constexpr const char* FileNotFound = "File Not found";
    static constexpr const char* FileEmpty = "FILE IS EMPTY!";
    static constexpr const char* FileDamaged = "FILE IS DAMAGED or EMPTY!";
    static constexpr const char* OnlyDigits = "Only use digits, last digit MUST be the HUNDREDTHS";
    static constexpr const char* InvalidTime =
        "Invalid time\r\rAll times must be entered WITHOUT punctuation and with the\rlast digit being the "
        "HUNDREDTHS digit.\r\rTimes must be more than 10.00 seconds";

    // Loader's first step: keeps the call's values; a kind other than 1 or 2 keeps the previous one.
    // Entry ids are indexed by lane (element 0 unused).
    void begin(const QString& round, const QString& event, const QString& heat, const QString& race,
               int laneCount, int kind, const QString& session, const QList<qint64>& entryIds);

    // Kind 1: finds the race file and tells whether it holds times (rows found above 0); the
    // director is told when it does not.
    void CheckFile();
    // Kind 1: lays the file's lanes into the grid in file order.
    void SetGrid();
    // Kind 2: finds the race file of the session, stores its watch times in the lanes' entries and
    // lays the lanes into the grid, one row per lane, flagging doubtful lanes.
    void SetGridDolphin();

    // The check before a typed cell is taken (time columns): `text` becomes what the cell takes.
    void beforeCellUpdate(int row, int col, QString& text);
    // The handling after a cell was taken (columns 1 to 6); `row` is the array's row.
    void afterCellUpdate(int row, int col);
    void markAll();
    void markNone();

    // Lanes 1 up to the row count: the time (or "SCR") and the use mark of the row whose lane cell
    // shows that lane. Only when rows were found.
    void handBack(QStringList& times, QList<bool>& use) const;
    // The cancel mark, the rows and the array, cleared when the window closes.
    void finish();

    int kind() const { return m_kind; }
    int rows() const { return m_rows; }
    int rowsFound() const { return m_rowsFound; }
    int buttons() const { return m_buttons; }
    void setButtons(int n) { m_buttons = n; }
    const QString& label2() const { return m_label2; }
    const QString& path() const { return m_path; }
    bool cancelled() const { return m_cancel; }
    void setCancelled(bool on) { m_cancel = on; }
    void dropRows() { m_rowsFound = 0; }
    GridArray& array() { return m_array; }
    const GridArray& array() const { return m_array; }

    // A check-box cell's value.
    static bool checked(const QVariant& v);
    // A lane cell flagged as doubtful (drawn in red).
    static bool flaggedLaneCell(const QString& laneCell);

private:
    QString cell(int row, int col) const;
    void startArray();
    void recompute(int row);
    void flagDoubtfulRows();
    QString eventLine() const;
    QString noDataLine() const;

    int m_kind = 0;
    QString m_round;
    QString m_event;
    QString m_heat;
    QString m_race;
    QString m_session;
    QList<qint64> m_entryIds;
    int m_laneCount = 0;
    int m_rows = 10;
    int m_rowsFound = 0;
    int m_buttons = 0;
    bool m_cancel = false;
    QString m_label2;
    QString m_path;
    GridArray m_array;
};
