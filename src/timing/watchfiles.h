#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QIODevice;

// The race files of the wireless-watch systems as the watch-file view reads them, and the time rules
// of that view. Nothing here opens a window or the meet.
namespace watchfiles
{
// The grid of the view: rows 1 up to the row count, columns 0 to 8.
inline constexpr int LaneColumn = 0;
inline constexpr int LaneTimeColumn = 7;
inline constexpr int LaneUseColumn = 8;
inline constexpr int MinRows = 10;
inline constexpr int MaxRows = 12;
// The longest line read; the rest of a longer line is passed over.
inline constexpr int MaxLineLength = 1024;

// The rows of a heat of `laneCount` lanes: one per lane, ten at least and twelve at most.
int rowsForLanes(int laneCount);

// Display form of a seconds text: under 10 "  : " and its first 4 characters, under 60 "  :" and
// its first 5 (cut, not rounded), from 60 the minutes in two places, ":" and "00.00". Blank stays
// empty.
QString displayTime(const QString& seconds);

// The view's lane-time rule over up to three seconds texts (a text is a time when its value is above
// 0): one time as it is, two their mean rounded to hundredths, three the middle one. Display form;
// empty with no time.
QString averageLaneTime(const QStringList& times);

// The lane time of a Dolphin line's watches (seconds texts): one as it is, two their mean cut to
// hundredths, three the value two of them share, else the middle one. A seconds text; empty with no
// watch present.
QString dolphinLaneTime(const QString& a, const QString& b, const QString& c);

// The digits typed into a time cell, before the cell takes them.
enum class TypedTime { Blank, Time, NotDigits };
// The last six digits laid out as "mm:ss.hh" with leading zeros blanked ("3012" -> "  :30.12").
// `cell` gets the new text (empty for Blank and NotDigits).
TypedTime typedCellTime(const QString& typed, QString& cell);
// A typed time the cell refuses: seconds of 60 or more, or under 10 seconds without minutes.
bool refusedCellTime(const QString& cell);

// Whether a Dolphin row's watch cells (display forms, blank for none) differ by more than 0.3
// seconds in their first pair holding a time (A-B, A-C, B-C); a cell holds a time when it has a
// point.
bool watchesApart(const QString& a, const QString& b, const QString& c);
// The number of the watch cells that hold a time.
int watchCount(const QString& a, const QString& b, const QString& c);

// Reads one line of at most MaxLineLength characters (Latin-1); CR LF, LF or a lone CR ends it and is
// removed. False at the end.
bool readLine(QIODevice& file, QString& line);

// ---- Wireless Timing race files (<P|F><eee><hh>????.WTS or <P|F>?????<rrrr>.WTS).

// The name pattern: the race in four digits when its number is above 0, else the event (3 digits)
// and heat (2 digits). Empty when the boxes hold no usable number.
QString wtsPattern(const QString& round, const QString& event, const QString& heat, const QString& race);

struct WtsCheck {
    bool empty = false;  // the first line is too short or does not begin with a digit 1-9
    int rowsFound = 0;   // the most fields after a button field on any line
    int buttons = 0;     // the highest button number (1 to 3)
};
WtsCheck checkWts(const QStringList& lines);

struct WtsRow {
    int lane = 0;
    QString buttons[3]; // seconds texts as read, empty for none
};
// The lanes in file order; a line of another lane starts the next row.
QVector<WtsRow> readWtsRows(const QStringList& lines);

// ---- CTS Dolphin race files (sss********rrrr****): a header line, then "lane;w1;w2;w3".

struct DolphinLine {
    int lane = 0;
    QString watches[3]; // seconds texts, empty for a watch not present
};
struct DolphinRead {
    bool damaged = false; // empty, or nothing after the header
    QVector<DolphinLine> lines; // lanes 1 to MaxRows only, in file order
};
DolphinRead readDolphin(QIODevice& file);

} // namespace watchfiles
