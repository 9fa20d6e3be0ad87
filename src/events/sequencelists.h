#pragma once

#include <QString>
#include <QStringList>

// Named event sequences of the older sequence editor: ordered lists of event numbers kept as rows
// of `sequence` (NUMBER the place, EVENT the event number, NAMEE the name, at most 15 characters).
// Names are matched without outer blanks and without regard to case.

inline constexpr int SequenceNameWidth = 15;
inline constexpr int SequencePlaces = 400;

// The names the table holds, trimmed, in alphabetical order.
QStringList SequenceNames();

// The event numbers (as stored) of the named sequence in the order of their places; gaps closed.
QStringList LoadSequence(const QString& name);

// Replaces the rows of `name` by one row under `storeName` for each place (1 = first) whose event
// number is above 0; the rows of `storeName` are replaced as well. Returns the number of rows.
int StoreSequence(const QString& name, const QStringList& places, const QString& storeName);

void DeleteSequence(const QString& name);

// The name of a copy: the name cut or padded to 11 characters, then "COPY".
QString SequenceCopyName(const QString& name);
