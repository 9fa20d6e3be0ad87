#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Readers of the in-meet cut lists (table cuts1 of the meet database). A list is named by its number:
// list n is the n-th distinct non-blank Name of cuts1 in name order (the order of the cut-off times
// screen's columns and choosers). None of them shows a message; they throw DbError on a database
// failure. Flags are -1 for true and 0 for false.

// The distinct non-blank list names of cuts1 in name order (list 1 first), every one of them.
QStringList cutListNames();

// Loads the cut options of the first cuts1 row (lowest event) into meetState().CutType: five blanks
// when the table has no row, "1    " when that row's TYPE is Null, empty or blank, otherwise TYPE
// padded with blanks or cut to five characters.
void GetCutType();

// The time of list n for the event as "####.00" text (62.33) and the seed-or-meet basis of that row,
// trimmed. cutText is " " for n below 1 and "  " when the event has no row of list n or its time is 0
// (seedOrMeet is then set only when the row exists). An event with sub events reads the list's row of
// its first sub event.
void GetNthCut(qint16 event, qint16 n, QString& cutText, QString& seedOrMeet);

// One display line per cut list of the event that has a time (all sub events of a list in one line:
// the list name in 10 columns, then for each sub event its letter or a blank, its time and a blank),
// in order of the list names, into texts(1..count). The list grows to hold every line of the event
// (at least 6 elements, 0..5); its elements 1 to 5 are emptied first; count is 0 when the event has no
// cut. A diving event's cuts are written as scores ("200.00"), a swimming event's as times.
void GetEventCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber);

// One display line per row of the event and sub event that has a time, the hardest first (the
// fastest time, the highest diving score), written as GetEventCuts writes them; a blank sub
// takes every such row of the event. The same growing list as GetEventCuts.
void GetSubCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber, const QString& sub);

// Decodes the cut options for one event: mode 1 for awards (position 4), mode 2 for scoring
// (position 5). Reloads CutType; clears the eight flags; for an 'A' or 'A-B' meet fills the cut texts
// (as GetNthCut), the seed-or-meet basis and the class (1 A, 2 B, 3 C). For any other meet type the
// cut texts, basis and class keep the caller's values.
void GetABCutOptions(qint16& aMeet, qint16& abMeet, qint16& awardsOnlyA, qint16& awardsOnlyB,
                     qint16& awardsOnlyC, qint16& scoreOnlyA, qint16& scoreOnlyB, qint16& scoreOnlyC,
                     qint16 event, QString& aCutText, QString& bCutText, QString& seedOrMeet, qint16& cutClass,
                     qint16 mode);

// The CUT of the event's first row of the entry time standards (table cuts) as "####.00" text;
// "9999.99" when the event has none or its value is 0.
QString GetCut1(qint16 event);

// The display form of one cut list's row (exposed for its tests): name, sub letter, time, blank.
QString cutEntry(const QString& name, const QString& sub, const QString& cut, bool diving = false);
QString cutTimeText(const QString& cut, bool diving = false);
// Whether the event's cuts are diving scores (its stroke names diving). Throws DbError.
bool divingEvent(qint16 eventNumber);
// A number as "####.00" text: two decimals, no leading zero (0.5 gives ".50").
QString hashTwoDecimals(double value);
