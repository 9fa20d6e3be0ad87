#pragma once

class Recordset;

// The web sync's checks of the athletes it will send. They read the meet database and show
// reminders; they change nothing in it.

// ValidSyncAthlete: whether the athlete row the recordset stands on has what a sync needs (a birth
// date of 10 characters with two "/" and no "_", first and last name, a registration number of at
// least 3 characters). Shows nothing, does not move the recordset.
bool ValidSyncAthlete(const Recordset& athlete);

// CheckSyncAthletes: unless SyncReminderStop is set, one reminder for each individual athlete, in
// stored order, that fails ValidSyncAthlete: Yes goes on to the next, No ends this check, Cancel ends
// it and sets SyncReminderStop for the rest of the run.
void CheckSyncAthletes();

// CheckSequences: whether every event round sits in a session (allsequences): a timed final ("F")
// needs a final row, a prelims-and-finals event ("P/F") a prelim row and a final row of its own sub
// group; other rounds values are not tested. The first failing event, or a meet without events, is
// told ("Reminder") and `passed` comes back false.
void CheckSequences(bool& passed);

namespace syncmsg
{
inline constexpr const char* NoEvents = "This meet has no events yet.  Cannot sync a meet without events.";
inline constexpr const char* SequenceMissing =
    "Syncing requires that each event be identified into a SEQUENCE so that the correct DAY and SEQUENCE "
    "can properly be identified.\r\rEvent %1%2\r\r"
    "Return to EVENTS to construct your sequences before syncing this data.";
inline constexpr const char* FinalMissing = " FINAL seems to be missing";
inline constexpr const char* PrelimMissing = " PRELIM seems to be missing.";
inline constexpr const char* SubFinalMissing = " SUB %1 FINAL seems to be missing";
inline constexpr const char* AthleteMissingData =
    "Athlete: %1 %2 is missing data required for syncing.\r\r"
    "Athletes must have valid Birth Date, Name, Initial, Gender and USA Number.\rCorrect before syncing.\r\r"
    "Continue showing these athletes?\r\rClick Cancel to prevent this reminder from showing again.";
inline constexpr const char* ReminderTitle = "Reminder";
} // namespace syncmsg
