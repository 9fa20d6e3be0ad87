#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The two runs of the qualifier selection screen on the current meet: the combine run (candidates
// from every listed meet, the choice of automatic and at-large qualifiers, their copy with teams,
// athletes and relay legs, and the seeding of the combined event) and the split-meet run (each event
// taken whole from the first listed copy that has results for it).
//
// Other meets are read through read-only connections of their own and never written. Each event is
// one write transaction on the current meet, retried as a whole while the file is busy; a failure
// rolls that event back, ends the run and names the event, and the events before it stay. Notices
// found while an event is written are shown after its commit, in the order found. Setup element 29
// names a source meet only while that meet is read, and is back on the current meet on every path.

// The choices of the screen that a run reads; the screen fills it after its checks.
struct CombineRun {
    qint16 start = 0;  // CombineStartEvent
    qint16 finish = 0; // CombineFinishEvent
    QStringList folders; // CombineMeetFolders, in list order (trimmed folder names)
    QString home;        // HomeMeetFolder: element 29 when the run starts (set by the run)

    qint16 autoPerMeet = 0;  // AutoPerMeet (rounded)
    double autoText = 0;     // the value of Text1(3) as typed: it marks the automatic rows
    qint16 atLargeTotal = 0; // AtLargeTotal as the screen gives it
    int basis = 0;           // opttimes: 0 seed, 1 final (meet), 2 prelim times
    bool fromRange = false;  // optfrom(2)
    QString startPlace;      // txtfrom
    std::array<int, 3> becomes{0, 0, 0}; // ComboBecomes(1..3): 0 NOT USED, 1 SEED, 2 PRELIM, 3 FINAL
    int seedBy = 2;          // OptSeed 1 seed, 2 prelim, 3 final time
    bool clearFirst = false; // OptPreserve(2) "DO NOT Preserve existing times ..."
    bool circle = false;     // chkcircle
    bool totalCombine = false; // ChkTotalCombine "Just Combine ALL DATA"
    QString exclude;         // TxtExclude
    int cutIndex = 0;        // combocuts position (0 "DO NOT USE CUTS")
    bool classic = false;    // ClassicMode "Y"

    // The variant screen's run (frmsTavrin, see stavrinrun.h); off for the qualifier selection screen.
    struct Variant {
        bool on = false;
        QString include;        // TxtExclude "Include REG # Containing:"
        QString orInclude;      // txtInclude "OR"
        int alternates = 0;     // AlternateCount (with optfrom(2) only)
        QString classicsFolder; // the classics meet's folder (with optfrom(2) only), checked
    } variant;

    // How long a read of another meet waits for a file another computer holds.
    int sourceBusyTimeoutMs = 5000;

    // Told at the start of every event (dobar: done and total); may be empty.
    std::function<void(qint16 event, int done, int total)> progress;
    // Shows or hides the progress bar; may be empty.
    std::function<void(bool shown)> showProgress;
    // The system beep; may be empty.
    std::function<void()> beep;
};

// The combine run over start..finish. False when it stopped at a failure (told).
bool CombineMeets(CombineRun& run);
// The split-meet reassembly over start..finish. False when it stopped at a failure (told).
bool CombineSplitMeet(CombineRun& run);

// The Classic event map (7 43, 8 44, 15 45, 16 46, 25 47, 26 48); other numbers unchanged.
qint16 classicEvent(qint16 event);

// "Event 5 is completed." or "Events 1 to 3 are completed.".
QString completionText(qint16 start, qint16 finish);

// The path of a listed meet's database under the base folder, or the empty text when the folder is
// no meet folder name or the file does not lie under the base folder.
QString sourceMeetPath(const QString& folder);

namespace combinemsg
{
inline constexpr const char* CompleteTitle = "Operation Complete";
inline constexpr const char* TieForPlace = "Tie for place %1.";
inline constexpr const char* TripleTieForPlace = "Triple Tie for place %1.";
inline constexpr const char* NoteTieTitle = "Note Tie";
inline constexpr const char* TieLastPlace = "Tie for last place at %1 .";
inline constexpr const char* NoteTitle = "Note";
inline constexpr const char* TieHeat = "Tie for %1 place!";
inline constexpr const char* NoticeTitle = "Notice";
inline constexpr const char* EventNotCombined =
    "Event %1 was not combined; the events before it are in the meet.\r%2";
inline constexpr const char* MeetMissing = "The meet %1 cannot be read: it is no meet of this program.";
inline constexpr const char* FailedTitle = "Combine Meets";
inline constexpr const char* VariantTieLastPlace = "Tie for last place at %1 in event %2 .";
inline constexpr const char* VariantTieHeat = "Tie for %1 place in event %2 .";
inline constexpr const char* VariantFailed =
    "Unexpected network error %1\rEvent %2 was not combined; the events before it are in the meet.";
} // namespace combinemsg
