#pragma once

#include <QString>
#include <QStringList>

// Database work of the event list editor on MeetDatabase. Database failures throw DbError.

// Gives every events row whose dbid is 0, empty or negative a fresh provisional id, counting down
// from one below NewDbid's answer, in table order. Rows with a service id are not touched.
void UpdateEventDbids();

// Turns an event split into sub age groups back into one row: all but the last row (table order)
// are deleted; the last gets MultiAge "NO" and empty Sub, subLow and subhigh.
void RemoveMultiRows(int eventNumber);

// A new event's empty rows of every time standard (cuts, Type "1") and every record set
// (records): the distinct non-blank names in ascending order, at most six of each.
void AddStandardRowsForNewEvent(int eventNumber);

// Renumbering a range of events S..E by A up (add) or down. Everything happens in one
// transaction; nothing is written when a check fails.
struct RenumberResult {
    enum Outcome { Done, NoEvents, Collision } outcome = Done;
    QString collisionTable; // the table holding a number the move would take
    int collisionNumber = 0;
    QString summary; // what moved, for the closing message
};
RenumberResult renumberEvents(int start, int end, int amount, bool add);

// Combining two timed-final events into one (source S into target T).
struct CombineCheck {
    bool ok = false;
    QString message;
    QString title;
    QString sourceName; // abbreviated descriptions for the confirmation
    QString targetName;
};
CombineCheck checkCombine(int source, int target);
// Writes the combination, in one transaction.
void combineEvents(int source, int target);

// FormCombineEvents: moves the entries of one event number to another; the count moved.
int entryCount(int eventNumber);
bool eventExists(int eventNumber);
int moveEntries(int from, int to);

// The split ALL: sets splitevent on every timed-final, non multi-age event; returns rows written.
int applySplitToAll(const QString& splits, const QString& minimum);
// The meet's split option ("M"/"S" + "X"); false when the meet has no row.
bool storeSplitData(const QString& value);

// The event structure file. proposedName is the Save dialog's proposal. buildStructureLines gives
// every line, or false with badField naming a field whose text holds ";", CR or LF (the file has
// no escaping, so such a field would break its layout). today is the date written.
QString structureFileProposedName();
bool buildStructureLines(const QString& today, QStringList& lines, QString& badField);
