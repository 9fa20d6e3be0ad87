#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class SeedStore;

// The seeding run of the seeding screen: heats and lanes for a range of events by seed time (course
// keys, straight seeding of timed finals, circle seeding of the fastest prelims heats, short-heat
// repair, dive orders, heat reversal), the check and the collapse of unfilled heats in a meet
// entered by heat and lane, dual-meet seeding, and odd/even seeding of two teams.
//
// The run's state is one struct (SeedRun) that lives as long as the screen; the screen hands it the
// range, the choices and the progress callbacks, and the run speaks to the director through the
// prompts. No widget is involved, so tests and benchmarks drive the run as the screen does.
//
// Every event is worked out in memory and written as one unit (a savepoint of its own), each entry
// once, with the values and the sync mark (`haschanged` True) that a row-by-row write of the same
// steps leaves. The events are committed together at least every quarter second, and before every
// message or question, so that no lock is held while the director reads and another computer never
// waits long. A busy file is waited out as long as 1000 tries; a write that fails leaves its
// event as it was and ends the run with a message naming it, while the events before it keep
// their heats.

// A heat, lane or key field of an entries row: the value read, and the one the run gives it.
struct SeedValue {
    std::optional<int> given; // set once the run writes the field

    // The value read (null when empty).
    void read(const QVariant& v);
    int value() const { return given ? *given : m_stored; }
    // The order of the value, an empty one before every number.
    double sortKey() const { return given ? *given : m_empty ? -1.0e300 : m_stored; }
    void give(int v) { given = v; }

private:
    int m_stored = 0;
    bool m_empty = true;
};

// One entries row of the event being seeded, with its athlete and team (when they exist).
struct SeedEntry {
    qint64 EID = 0;
    qint64 athleteid = 0;
    bool athleteFound = false; // the entry's athletes row exists
    QString first;
    QString last;
    qint64 club = 0;
    bool teamFound = false; // the athlete's teams row exists
    QString teamName;
    QString seedtime;
    double seed = 0; // the numeric value of seedtime
    QString subb;
    double combineevent = 0; // the number its combineevent holds (0 for none)
    int exhibition = 0;
    int bonus = 0;
    int scr = 0;

    QString SeedCourse;                   // as read
    std::optional<QString> newSeedCourse; // the course letter the key pass writes
    SeedValue courseorder;
    SeedValue PrelimHeat;
    SeedValue PrelimLane;
    SeedValue FinalHeat;
    SeedValue FinalLane;
    bool written = false; // the run writes this row, and marks it changed

    // Neither scratched nor a bonus entry that may not swim.
    bool takesPart() const { return scr != -1 && bonus != -1; }
};

struct SeedRun {
    // ---- handed in by the screen
    QString Text1; // the range boxes as typed; a refused range puts "1" and EventCount back
    QString Text2;
    bool OptDual = false;  // "Seed Dual, Double Dual etc"
    bool ChkBonus = false; // "Seed BONUS swimmers after others"
    bool ChkExh = false;   // "Seed EXHIBITION after others"
    qint16 SeedMethod = 1; // 1 by seed time, 2 at random
    quint32 randomSeed = 0;
    // The progress bar: done and total events of the range (dobar), and its showing and hiding
    // (hiding takes Label4 along).
    std::function<void(qint16 done, qint16 total)> dobar;
    std::function<void(bool shown)> showProgress;

    // ---- the run's state
    qint16 SeedFirstEvent = 0;
    qint16 SeedLastEvent = 0;
    qint16 SeedEvent = 0;
    qint16 SeedLanes = 0;
    qint16 SeedHeats = 0;
    qint16 SeedHeat = 0;
    qint16 SeedPosition = 0;
    bool SeedSlowToFast = false;
    qint16 CircleHeats = 0;
    qint16 ShortLastHeat = 0;
    qint16 CollapseHeats = 0;
    bool PreserveFirstHeat = false;
    bool PreserveLastHeat = false;
    bool CollapseHalted = false;
    QString MovedLogPath; // the moved log of this run; empty when none is open
    qint16 MovedLogWritten = 0;
    // Every entries row of SeedEvent, in stored order, and the current selection (positions in
    // Entries, in its order).
    std::vector<SeedEntry> Entries;
    std::vector<int> EventEntries;
    // The pattern row in use: the lane of seed positions 1..12 (element 0 unused).
    std::array<qint16, 13> LanePatternRow{};
    qint16 EventCount = 0;
    // The events of this run's range that hold results and that the director chose to leave as they
    // were: every road of the run passes them over.
    QList<qint16> leftAsTheyWere;

    // Moved-log lines of the event being seeded, written once its entries are committed.
    QStringList pendingLog;
    bool logFailureTold = false;
    // The events written and not yet committed; there while a run lasts.
    std::shared_ptr<SeedStore> store;
    // How long a write waits while another computer holds the meet file: as long as 1000 tries
    // 0.05 second apart.
    qint64 busyWaitMs = BusyTries * BusyTryMs;

    static constexpr qint64 BusyTries = 1000;
    static constexpr qint64 BusyTryMs = 50;
};

// "&Seed These Events" after the screen's own range check: the whole run.
void SEEDNOW(SeedRun& run);
// The range of SeedFirstEvent..SeedLastEvent by the dual-meet lane assignment (table `dual`).
void SeedDUAL(SeedRun& run);

// Steps on the event loaded in run.Entries, in memory (the event's write stores them):
// the collapse of unfilled heats over run.EventEntries (ordered by final heat, then final lane),
// and the reversal of the heats of the round its format seeds.
void COLLAPSETHEM(SeedRun& run);
void ReverseTheHeats(SeedRun& run);

// The two teams of odd/even seeding, as the screen's team lists give them: team A takes the odd
// lanes, team B (0 for none) the even ones; topLaneTeam is the team for the highest lane of the
// scoring heat (0 for "NEITHER"). The caller sets SeedFirstEvent, SeedLastEvent, SeedLanes,
// LanePatternRow and the collapse choices.
struct OddEvenTeams {
    qint64 teamA = 0;
    qint64 teamB = 0;
    qint64 topLaneTeam = 0;
};
void ODDEVEN(SeedRun& run, const OddEvenTeams& teams);

// The progress bar's picture for done of total: the share in whole percent and its text, "###"
// followed by "%" (so 0 shows "%" alone). Nothing for a total below 1.
struct SeedBar {
    int percent = 0;
    QString text;
};
std::optional<SeedBar> seedBar(int done, int total);

// One moved-log line: 85 characters.
QString movedLogLine(const QString& first, const QString& last, const QString& team, int event, int fromHeat,
                     int fromLane, int toHeat, int toLane);

namespace seedmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* EventNumbers = "Enter correct event numbers for seeding.";
inline constexpr const char* CollapseTitle = "Collapse heats?";
inline constexpr const char* Collapse = "Do you wish to collapse unfilled heats automatically?\r\r"
                                        "THIS IS NOT REVERSIBLE! TO RETRIEVE ORGINAL HEAT LANE \r"
                                        "ASSIGNMENTS, YOU MUST RE-IMPORT THESE ENTRIES OR \r"
                                        "BACKUP NOW, BEFORE SEEDING, SO THAT YOU CAN RESTORE BACKUP.\r\r"
                                        "Collapse heats now?";
inline constexpr const char* PreserveTitle = "Preserve Scoring Heat?";
inline constexpr const char* PreserveFirst =
    "You may either preserve the FIRST or LAST heat as your 'official' Heat.\r\r"
    "Do you wish to preserve the FIRST heat as is during the collapsing process?";
inline constexpr const char* PreserveLast =
    "Do you wish to preserve the LAST heat as is during the collapsing process??";
inline constexpr const char* LogReminder =
    "When seeding is completed, you will be notified of the location\r"
    "of a text file containing details of all the athletes who were\r"
    "moved in the collapsing process.\r\r"
    "This file can be read with any word processor and will show where\r"
    "each was moved from and to.";
inline constexpr const char* NoSuchEventTitle = "No Such Event";
inline constexpr const char* NoSuchEvent = "No such event # %1.";
inline constexpr const char* WarningTitle = "WARNING";
inline constexpr const char* RelayTwice =
    "Relay teams using the same LETTER and same SUB EVENT have been detected in event %1\r\r"
    "Use RELAY ENTRIES to edit these entries and then re-try seeding.";
inline constexpr const char* AthleteTwice = "Athlete: %1 %2\r\r"
                                            "has somehow been entered twice in the same event.\r\r"
                                            "Go the the ENTRIES screen and double check the entry info.";
inline constexpr const char* AbortTitle = "Abort";
inline constexpr const char* Aborted = "Seeding aborted until entries have been corrected.";
inline constexpr const char* ClashTitle = "Warning";
inline constexpr const char* Clash = "%1\r\r and %2\r\rhave the same Heat and Lane in event %3.\r\r"
                                     "Edit in Meet Entries and Re Seed here.\r\rSEEDING NOT COMPLETED.";
inline constexpr const char* Complete = "Requested seeding is complete.\r\rJust seeded Event %1 to %2.\r\r"
                                        "Heat sheets and other reports may now be printed...";
inline constexpr const char* ChangesSavedTitle = "Changes Saved";
inline constexpr const char* ChangesSaved = "Changes of heat/lane assignments are in %1.";
inline constexpr const char* NoChangesTitle = "No Changes.";
inline constexpr const char* NoChanges = "No heat lane assignments changed.";
inline constexpr const char* NetworkError = "Unexpected network error %1";
inline constexpr const char* EventNotSeeded =
    "Event %1 could not be seeded and was left as it was:\r%2\r\rSeeding stopped.";
inline constexpr const char* EventsNotSeeded =
    "Events %1 to %2 could not be seeded and were left as they were:\r%3\r\rSeeding stopped.";
inline constexpr const char* NotStarted = "Seeding could not start:\r%1";
inline constexpr const char* NoLogName =
    "No moved log can be made in %1: moved1.txt to moved999.txt are all taken.\r\r"
    "The events are seeded without collapsing unfilled heats.";
inline constexpr const char* LogNotMade = "The moved log %1 could not be made.\r\r"
                                          "The events are seeded without collapsing unfilled heats.";
inline constexpr const char* LogNotWritten =
    "The moved log %1 could not be written; the heats and lanes were stored.";
inline constexpr const char* HaltTitle = "Halt Operation";
inline constexpr const char* HaltSlowToFast = "You have specified SLOW TO FAST seeding and have requested\r"
                                              "preservation of the FIRST heat. These are NOT compatible.\r\r"
                                              "Check setting for event %1.\r\rCollapsing halted.";
inline constexpr const char* HaltFastToSlow = "You have specified FAST TO SLOW seeding and have requested\r"
                                              "preservation of the LAST heat. These are NOT compatible.\r\r"
                                              "Collapsing halted.";

// Dual-meet seeding.
inline constexpr const char* DualAbortedTitle = "Aborted";
inline constexpr const char* DualAborted =
    "Specify which teams are assigned which lanes by clicking SEED DUAL...\r"
    "on the SEEDING Screen.  All lanes must be assigned to a team.\r\r"
    "Seeding Patterns may need to be edited if lane 1 is not used or \r"
    "if Non Contiguous lanes are being used.";
inline constexpr const char* DualCollapse =
    "Do you wish to collapse unfilled heats automatically?\r\r"
    "In a dual meet with specific lanes assigned, it is possible that extra heats\r"
    "will be created if one team has more athletes than others in the event.\r\r"
    "You may elect to COLLAPSE these extra heats, over-riding the lane assignments specified.\r\r"
    "You will be asked if you wish to preserve either the first of last heat during the\r"
    "collapsing process if you perhaps have an 'official' heat to preserve.\r\r"
    "Collapse heats now?";
inline constexpr const char* DualPreserveFirstTitle = "Preserve FIRST Heat?";
inline constexpr const char* DualPreserveLastTitle = "Preserve LAST Heat?";
inline constexpr const char* ReseedTitle = "RE-SEED?";
inline constexpr const char* Reseed =
    "You seem to have seeded event %1 already! \r\r"
    "RE-Seeding this event now will cause disagreement with your heat sheet if already finalized.\r\r"
    "You may re-seed as many times as you wish but be sure that this is what you intend.\r\r"
    "ARE YOU SURE YOU WISH TO SEED THIS AND OTHER EVENTS?";
inline constexpr const char* DualComplete = "Requested seeding is complete...";

// Events of the range that already hold results.
inline constexpr const char* AlreadySwum =
    "Events %1 already have results. Seed them again? Their heats, lanes and final line-up will change.";
inline constexpr const char* LeftAsTheyWere = "Events %1 were left as they were.";
} // namespace seedmsg
