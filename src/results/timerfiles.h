#pragma once

#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

// The readers of the file-based timers' race files: each takes the file's bytes and the settings it
// needs and gives one text per lane (index = lane, 0 unused) for ProcessTimes, with the messages to
// show. Nothing here opens a window, a file or the meet.
namespace timerfiles
{
// A race file above this size is refused as damaged; a longer line is cut to MaxLine characters.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
inline constexpr int MaxLine = 1024;
inline constexpr int MaxLanes = 12;
inline constexpr const char* NoTimeMarker = "   SCR  ";

// A message for the screen to show (a CR alone breaks a line).
struct Note {
    QString text;
    int style = 0;
    QString title;
};

// The seconds a timer file's time text writes ("37.5", "25.346", "125.5", "1:05.43"); none for a text
// that holds no time (letters, two points).
std::optional<double> fileSeconds(const QString& text);

// The seconds of a text that is a time a lane can carry: above 0 and, rounded to hundredths, under
// 100 minutes (the 8-character field holds two digits of minutes). None for any other text.
std::optional<double> fileTime(const QString& text);

// The 8-character time field of a time text, formatted from its value with two decimals: under 60
// "  :" and the seconds in five places (9.8 is "  : 9.80"), the hundredths cut as the file wrote
// them (25.346 is "  :25.34"); from 60 the whole value rounded to hundredths, then the minutes in
// two places, ":" and the rest "00.00" (659.996 is "11:00.00"). Eight blanks for a text that holds
// no time, or one of 100 minutes or more.
QString timeField(const QString& text);

// A lane with a field that is no time a lane can carry: text that is not a time, or a time of 100
// minutes or more.
struct UnreadableLane {
    int lane = 0;
    QString field;        // the first such field, trimmed
    bool tooLong = false; // it writes 100 minutes or more
    QString taken;        // the lane's outcome when no other field of it was read ("blank", "SCR",
                          // "DQ"); empty when its other times were used
};
// The note that says lane by lane what was taken.
QString unreadableLanesNote(const QList<UnreadableLane>& lanes);

// The lines of a race file: CR, LF or CR LF end a line; each line cut to MaxLine characters.
QStringList fileLines(const QByteArray& bytes);

// ---- IST result files, one heat per file: "event;heat;N", then one line per lane.
struct IstRead {
    QString headerEvent; // header fields 1 and 2, trimmed
    QString headerHeat;
    int fields = 0;        // N
    QStringList laneTimes; // 0..12
    QStringList backups;   // 0..12, "" outside the lanes read
    bool timesReceived = false;
    bool backupsPresent = false;
    QList<int> unreadableLanes; // lanes whose fields held no time a lane can carry
    QList<UnreadableLane> unreadable;
    QList<int> missingLanes;    // lanes up to the lane count that the file has no line for
};
// Reads the header and lanes 1 to laneCount (at most 12). Lanes are not read when N is 0.
IstRead readIst(const QByteArray& bytes, int laneCount);

// ---- Wireless Timing race files: "lane;B<n>;...;time" lines, grouped by lane.
struct WtsRead {
    enum class Outcome { Read, Empty, NoTimes };
    Outcome outcome = Outcome::Read;
    QStringList laneTimes; // 0..12
    QList<Note> notes;     // the lane rule's notes, in lane-group order
    QList<int> unreadableLanes;
    QList<UnreadableLane> unreadable;
};
WtsRead readWts(const QByteArray& bytes, int buttonsSetting, int laneCount);
// The lane time of up to three button times (empty for a button without one), as a seconds text;
// empty when none has a time.
QString wtsLaneTime(const QString& b1, const QString& b2, const QString& b3);

// ---- CTS Dolphin result files: a header line, then "lane;w1;w2;w3" lines.
struct DolphinRace {
    bool damaged = false;  // empty, or nothing after the header
    QStringList laneTimes; // 0..12
    QList<int> unreadableLanes;
    QList<UnreadableLane> unreadable;
};
DolphinRace readDolphinRace(const QByteArray& bytes, int laneCount);
QString dolphinLaneTime(const QString& t1, const QString& t2, const QString& t3);

// ---- Take Your Mark heat result files EV<eee><P|F><hh>.tym.
struct TymRead {
    bool corrupt = false;
    int heat = 0;
    QStringList laneTimes; // 0..12, tidied
};
TymRead readTym(const QByteArray& bytes, int eventNumber);
// The lane entry of a result text (characters 3 onward of a lane line), before the tidy.
QString tymLaneEntry(const QString& result);
// Leading "0" or blank of each 8-character field to a blank, then a second "0" likewise.
QString tymTidy(const QString& entry);

// ---- File names, from numbers only.
QString istPattern(int event, int heat, const QString& round);
QString wtsMask(const QString& round, int event, int heat, int race);
QString tymName(int event, const QString& round, int heat);
} // namespace timerfiles
