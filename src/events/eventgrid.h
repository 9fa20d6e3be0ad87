#pragma once

#include "platform/gridarray.h"
#include "platform/gridsource.h"

#include <QString>

// The events grid of the event list: one line per events row (sub age group rows included) in
// the order of the column the director sorted by, and the ALT.HTS cell that pairs two events
// whose heats alternate.

// The grid's columns, in their fixed order: position 0 is the event number, 1 the sub, 17 the
// alternating event.
struct EventGridColumn {
    const char* caption;
    const char* field; // of events
    int widthTwips;
    bool centred;
};
inline constexpr int EventGridColumnCount = 19;
inline constexpr int EventGridAltColumn = 17;
const EventGridColumn& eventGridColumn(int col); // 0..18

// SORT: the order clause for a click on the header of `column` (0..18); toggle 0 ascending,
// 1 descending (the first key only). A column without an order of its own sorts by number and sub.
QString eventGridOrder(int column, int toggle);

// The rows, read by load() into a copy held in memory; only the ALT.HTS cell can be written.
class EventGridSource final : public GridSource
{
public:
    // Reads every events row in `order` (an order clause from eventGridOrder). A meet without
    // events gives one empty line. A failed read is told (MsgBox) and the lines stay as they were.
    bool load(const QString& order);
    // Whether the last load found no events (its one line is empty).
    bool isEmpty() const { return m_empty; }

    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;
    // The ALT.HTS cell of a line: the number typed pairs this event with that one (each main row
    // names the other; a former partner keeps its entry); 0 or empty unpairs this event and its
    // former partner; the event's own number clears its own entry. Written in one transaction;
    // the cells of the lines written show the new values. False (lastError) when the write failed.
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override { return col == EventGridAltColumn; }
    QString lastError() const override { return m_error; }

    // The event number (0 for none) and the sub of a line.
    int eventNumber(int row) const;
    QString sub(int row) const;
    // The first line of an event, or -1.
    int rowOfEvent(int number) const;

private:
    bool isMainRow(int row) const;
    void writeAlternating(int eventNumber, const QString& sub, const QString& value);
    void showAlternating(int row, const QString& value);

    GridArray m_rows;
    bool m_empty = true;
    QString m_error;
};

namespace eventlistmsg
{
inline constexpr const char* GridNotRead = "The events could not be read: %1";
inline constexpr const char* AltNotSaved = "The alternating events could not be saved: %1";
} // namespace eventlistmsg
