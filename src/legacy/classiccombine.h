#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The legacy-file qualifier combine of the window "Classic": the qualifiers of a range of events
// gathered from other meets' swdata.qv and E<n> files, ordered by time and written into the current
// meet's files; with seed times events 7, 8, 15, 16, 25 and 26 become the classics events 43 to 48,
// seeded centre-out with the fastest heat last.

namespace classicmsg
{
inline constexpr const char* NoMeets = "No meets entered yet.";
inline constexpr const char* NoteTitle = "Note:";
inline constexpr const char* SelectMeet = "Select a meet by clicking on it...";
inline constexpr const char* Twice = "Meet include more than once!";
inline constexpr const char* WarningColonTitle = "Warning:";
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* EventNumbers = "Enter correct event numbers...";
inline constexpr const char* NothingToCombine = "No meets to combine...";
inline constexpr const char* WrongMeet = "Set on wrong meet!";
inline constexpr const char* Tie = "There is a tie for place ";
inline constexpr const char* TieNote = "Please note the tie ...";
inline constexpr const char* TieTitle = "Tie";
inline constexpr const char* Finished = "    FINISHED!";
inline constexpr const char* WriteFailed = "Event %1 could not be written to this meet's files (%2). Its files are as they were.";
inline constexpr const char* NotRecovered =
    "This meet's swimmer file (swdata.qv) was left half written by an earlier run and could not be put back. "
    "Nothing was combined.";
inline constexpr const char* Unreadable = "These meets could not be read and gave no swimmers:\r%1";
} // namespace classicmsg

// A meet entry of the lists: the meet line's text after its folder field (90 characters), then the
// folder name (7 characters).
QString classicMeetEntry(const QString& meetListLine);
QString classicEntryFolder(const QString& entry);

// The meets remembered in the current meet's combine.qv (reading stops at a line shorter than 4
// characters), as entries of `allMeets`.
QStringList loadClassicMeets(const QStringList& allMeets);
// combine.qv rewritten from the entries (one trimmed folder a line, CR LF); removed when empty.
void saveClassicMeets(const QStringList& entries);

struct ClassicRun {
    QStringList meets; // lstmeets entries, in order
    QString start, finish, number;
    bool seedTimes = false;
    // Text2(1..3): show(k, text); hide(k) with an empty text. beep() on a tie.
    std::function<void(int, const QString&)> status;
    std::function<void()> beep;
};

// The run of "&Combine Data". False when a check refused it (nothing read or written).
bool runClassicCombine(const ClassicRun& run);

// The lanes of a heat of `lanes` lanes, fastest swimmer first (centre-out).
QVector<int> classicLaneOrder(int lanes);
