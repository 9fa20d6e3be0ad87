#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The Colorado console's frames and replies. Every byte travels as one character; the frame is
// length (2 bytes, low first), command and parameters, checksum (2 bytes, low first), where the
// checksum is 65535 minus the sum of every byte before it (wrapped once when negative).
namespace colorado
{
// The checksum of `bytes` (the frame without its last two bytes).
quint16 checksum(const QByteArray& bytes);

// A whole frame around a command and its parameter bytes.
QByteArray frame(const QByteArray& command);

// The requests.
QByteArray raceRequest(int race);                 // "SSBIR", race low byte, high byte
QByteArray eventHeatRequest(int heat, int event); // "SSBIE", heat, event low byte
QByteArray versionRequest();                      // "W"
QByteArray dateRequest();                         // "T"
QByteArray nextMeetRequest();                     // "M+"
QByteArray previousMeetRequest();                 // "M-"

// The declared length of a received frame (0 until two bytes are in).
int declaredLength(const QByteArray& reply);

// The reply check: more than 5 bytes, a declared length above 6, at least that many bytes, and the
// checksum bytes matching. Bytes after the frame are ignored.
bool replyValid(const QByteArray& reply);

// The version text of a "W" reply: from byte 3 up to the first 0 byte, never into the checksum.
QString versionText(const QByteArray& reply);

// The " Meet on: " line of a "T" reply (bytes 13/14/15, time 11:10).
QString meetOnLine(const QByteArray& reply);

// An "M+" reply that says the console is on its latest meet (byte 3 is "3").
bool onLatestMeet(const QByteArray& reply);

// The 8-character time text of a value in thousandths of a second (thousandths cut, not rounded;
// no time gives 8 blanks).
QString timeText(quint32 thousandths);

// The number of values a lane record carries besides the final and backup times: the distance over
// the pool length over 2, halves to even. 0 when the pool length is not above 0.
int expectedValueCount(double distance, double poolLength);

// One lane record of a race reply.
struct LaneRecord {
    quint8 status = 0;
    QVector<quint32> values;
};

// A race reply (to "SSBIR" or "SSBIE") as read. Absent when the frame is invalid or its lane records
// run past the frame.
struct RaceReply {
    int event = 0;
    int heat = 0;
    int race = 0;
    int laneCount = 0;         // N
    int valueCount = 0;        // V
    QVector<LaneRecord> lanes; // lanes 1..N in order
};
std::optional<RaceReply> parseRaceReply(const QByteArray& reply);

// The lane strings handed to the heat, lanes 1..12 (index 0 empty): status field then the time
// fields of the fixed layout (V = E + 4) or the filtered one.
QStringList primaryLanes(const RaceReply& reply, int expected);
// The backup strings, lanes 1..12 (index 0 empty), each 8 blanks followed by the button times.
QStringList backupLanes(const RaceReply& reply, int expected);

// The trace file of a reply: one line per byte, its value in decimal.
QByteArray traceText(const QByteArray& reply);
// "CTS" + race in 3 (blank-padded) + ".txt", or "CTS" + event in 3 + heat in 3 + ".txt".
QString raceTraceName(int race);
QString eventHeatTraceName(int event, int heat);

// A whole reply: at least `minimum` bytes, exactly as many as its first two bytes declare, and its
// checksum right (replyValid asks for more than 6 bytes; the upload's acknowledgement has 6).
bool replyComplete(const QByteArray& reply, int minimum);

// The meet-list request of a slot (1-8) and the meet name of its reply: from byte 4 up to the first
// zero byte, never into the checksum.
QByteArray meetListRequest(int slot);
QString meetListName(const QByteArray& reply);

// The upload frames: the meet name (20 bytes, zero-filled); a text of a table (0 gender, 1 age
// group, 2 stroke) at an entry (15 bytes used, zero-filled); an event; a blank event; the close.
QByteArray meetNameFrame(int slot, const QByteArray& name);
QByteArray textFrame(int table, int entry, const QByteArray& text);
struct EventCodes {
    int event = 0;
    int distance = 0;
    int gender = 0; // 1-9
    int ageGroup = 0; // 20-39
    int stroke = 0; // 10-19
    bool relay = false;
};
QByteArray eventFrame(int slot, const EventCodes& codes);
QByteArray blankEventFrame(int slot, int event);
QByteArray closingFrame(int slot);

// The upload's name tables and codes.
QStringList genderTexts();  // 1..10 (index 0 empty)
QStringList strokeTexts();  // 1..10 (index 0 empty)
int genderCode(const QString& eventSex);
int strokeCode(const QString& strokeName);

// An upload reply: byte 3 (100 setups screen, 101 remote setups off, 102 not reset; 0 when short).
int replyCode(const QByteArray& reply);
} // namespace colorado
