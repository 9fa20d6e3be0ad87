#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The Daktronics 6000 and 2000 frames: SYN, "0", "0000000", SOH, a three-digit code, its data, EOT,
// two upper-case hexadecimal check digits (the byte sum of everything after SYN up to the EOT,
// modulo 256) and ETB. Positions count from 1.
namespace daktronics
{
inline constexpr char SYN = 22;
inline constexpr char SOH = 1;
inline constexpr char STX = 2;
inline constexpr char EOT = 4;
inline constexpr char ETB = 23;

// The two check digits over `bytes` (from position 2 through the EOT).
QByteArray checkDigits(const QByteArray& bytes);

// A whole frame of a code and its data; `kind` is position 2 ("0" requests, "1" the event upload).
QByteArray frame(const QByteArray& code, const QByteArray& data = QByteArray(), char kind = '0');

// Longer than 4 characters, holds an EOT, and the two characters after the first EOT are the check
// digits (compared exactly: lower-case letters fail).
bool frameValid(const QByteArray& reply);

// Characters 11-13 and the status of a "900" frame (14-15).
QByteArray code(const QByteArray& reply);
QByteArray status(const QByteArray& reply);

// Block number (11-13) and last block number (14-16), as texts; and the number of blocks of an
// answer from its first block number f and last l.
QByteArray blockNumber(const QByteArray& block);
QByteArray lastBlockNumber(const QByteArray& block);
bool moreBlocks(const QByteArray& latest);
int blockCount(int first, int last);

// Request data. Numbers are zero-padded and cut to their last digits.
QByteArray raceData(const QByteArray& consoleFile, int race);                           // 201, 203
QByteArray heatData6000(const QByteArray& consoleFile, int event, const QString& heat); // 202, 204
QByteArray heatData2000(const QByteArray& consoleFile, int event, const QString& heat, const QString& round);

// A time field with its leading zeros blanked ("00:25.31" -> "  :25.31", "01:05.10" -> " 1:05.10").
QString blankLeadingZeros(QString field);

// Lane strings of a race answer, lanes 1..12 (index 0 unused).
using Lanes = QStringList;
Lanes emptyLanes();

// Appends the lane records of one 6000 block (from position 34, 9 characters each).
void parse6000(const QByteArray& block, Lanes& lanes);
// Appends the lane records of one 2000 block (from position 38; 10 characters each in the first
// pass, 9 in the second); `firstBlock` puts the flag field before each time.
void parse2000(const QByteArray& block, bool firstPass, bool firstBlock, Lanes& lanes);

// The closing rule of a pass: 6000 lanes without "." become "   SCR  "; 2000 lanes without "."
// and without "Q" become "   NS   ".
void finish6000(Lanes& lanes);
void finish2000(Lanes& lanes);
// The longest lane string (lanes 1..12).
int longestLane(const Lanes& lanes);

// The 2000 block header: race (27-30), event (31-33), heat (35-36), as numbers.
int race2000(const QByteArray& block);
int event2000(const QByteArray& block);
int heat2000(const QByteArray& block);

// The head of a capture record of DAK<n>.ZARN: "R" + race, "E" + event, "H" + heat, each 4 wide.
QByteArray captureHead(int race, int event, int heat);
// The trace file name of a 2000 reply.
QString traceName(int event, int race, int heat, int replyNumber, int pass);

// The line-up request of a 2000 console (code "171").
struct LineupRequest {
    int event = 0;
    int heat = 0;
    QChar letter; // 'F', 'P' or ' '
    bool valid = false;
};
LineupRequest parseLineupRequest(const QByteArray& request);

// One entry of the line-up answer.
struct LineupEntry {
    QString first;
    QString last;
    QString initials;
    int lane = 0;
};
// The 36-character lane record.
QByteArray lineupRecord(const LineupEntry& entry);
// The "004" answer for a heat: entries in lane order; entries outside lanes 1-10 and a second entry
// in one lane are left out.
QByteArray lineupAnswer(int event, int heat, QChar kind, QVector<LineupEntry> entries);

// The console dialog's names for the frame check: the two check digits of a frame text up to and
// including its EOT (from position 2), and the reply check (frameValid).
QByteArray DakChecksum(const QByteArray& throughEot);
bool DakReplyValid(const QByteArray& reply);

// The link test ("200") and the meet-file list ("207") requests.
QByteArray testRequest();
QByteArray meetListRequest();

// The console's meet-file names of a "207" reply: the count at 14-15, then names of `width`
// characters (8 on the 6000, 10 on the 2000) from position 16, read only within the data.
QList<QByteArray> meetFileNames(const QByteArray& reply, int width);
// A list item: a 30-character display text followed by the name ("AB/CD GH:" on the 6000,
// "MM/DD/20YY   hh:mm" on the 2000, "CURRFILE" for the default file).
QString meetFileItem6000(const QByteArray& name);
QString meetFileItem2000(const QByteArray& name);

// The codes of an event line (the fixed-width line of LoadEventLines).
QByteArray DakSexCode(const QString& line);
QByteArray DakAgeCode(const QString& line);
QByteArray DakStrokeCode(const QString& line);
// The 16-character 6000 record and the 30-character 2000 record of an event line (a line of one
// blank gives the record of a number without an event).
QByteArray record6000(const QString& line);
QByteArray record2000(int event, QChar round, const QString& line);
// The 6000 upload message around its records; a 2000 block: first slot and total count in three
// digits each, then its records.
QByteArray message6000(const QByteArray& records);
QByteArray block2000(int firstSlot, int count, const QByteArray& records);
} // namespace daktronics
