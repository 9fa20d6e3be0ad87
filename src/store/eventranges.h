#pragma once

#include <QString>
#include <QVector>

// Event ranges, lanes and sub age groups of the current meet (MeetDatabase). Arguments by
// reference as the callers hold them; a refusal is refused = -1 together with a message.

inline constexpr const char* EventRangeMessage = "Please correct your starting and finishing event numbers";
inline constexpr const char* EventRangeTitle = "Warning";
inline constexpr const char* NoSequenceMessage = "No Event sequence found.  Set an Event sequence first.";
inline constexpr const char* LanesMessage =
    "Incorrect number of lanes specified.\r\r"
    "Return to MEET SETUP under FILE and specify correct number of lanes.\r\r"
    "Temporarily set to SIX (6)  LANES.";
inline constexpr const char* LanesTitle = "Note:";

// Range modes and parities of GetEventRange.
inline constexpr qint16 RangeByNumbers = 0;
inline constexpr qint16 RangeBySequence = 1;
inline constexpr qint16 ParityEven = 2;
inline constexpr qint16 ParityOdd = 3;

// The highest event number, 0 without events.
void GetLastEvent(qint16& last);

// Mode 0: first/last adjusted to the parity and checked against the meet's events; step 1 or 2.
// Mode 1: the session's event order into order (positions 1..count), first 1, last = count.
// Other modes: nothing. refused -1 with a message when the range cannot be used.
void GetEventRange(QVector<qint16>& order, qint16& mode, qint16& parity, qint16& first, qint16& last,
                   qint16& step, qint16& refused, qint16& sequenceId, qint16& count);

// The lane numbers of a pool of n lanes (table `lanes`), ascending, into LaneOrder(1..n).
// Without a row for n, LaneOrder stays. n above 12 is taken as 12.
void GetLaneNumbers(qint16& n);

// Forces LaneCount into 3..12 (6 otherwise, told to the director and stored in the meet row) and
// rebuilds the lane patterns unless `lanes` has exactly one row for LaneCount.
void CheckLanes();

// The age limits of the sub age groups of an event of an age-group meet, into low/high(1..count).
// The arrays grow when the caller's are too small. count keeps its value for an event that is
// not split or a meet of another type.
void GetSubAgeGroups(QVector<qint16>& low, QVector<qint16>& high, qint16& eventNumber, qint16& count);

// The sub group (1..count) that a swimmer of `years` swims in, as the save's passes divide a round:
// the group whose limits hold the age, one younger than every group in the last; 0 for none.
int subGroupOfAge(const QVector<qint16>& low, const QVector<qint16>& high, int count, double years);

// Gives every entry whose seed course is not "Y", "S" or "L" the first course of the meet's
// course order; nothing without a course order.
void FixSeedCourses();
