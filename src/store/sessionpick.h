#pragma once

#include <QString>
#include <QStringList>

// Session pick lists. An item is the session name in columns 1-40 and its id in columns 41-45;
// screens read the chosen session's id back from those columns, so the layout is a contract.
// The drop-down itself belongs to the calling window: these fill and select in plain lists.

inline constexpr const char* NoSequenceItem = "NO SEQUENCE USED";
inline constexpr int SequenceItemIdColumn = 40; // 0-based start of the id columns
inline constexpr int SequenceItemIdWidth = 5;

// One item: name padded or cut to 40, id as plain digits padded or cut to 5.
QString SequenceItemText(const QString& name, qint16 sid);

// The session id an item stands for (0 for "NO SEQUENCE USED" or any item without an id).
qint16 SequenceItemId(const QString& item);

// Replaces items by "NO SEQUENCE USED" and one item for each named, not deleted session of
// MeetDatabase in ascending sid order, and selects the first (selected = 0).
void FillSequenceCombo(QStringList& items, int& selected);

// Selects the item of session sid; with no such item, the first. A sid of 0 changes nothing.
void SelectSequence(qint16& sid, const QStringList& items, int& selected);
