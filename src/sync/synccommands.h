#pragma once

// The main window's sync commands.

// SYNCNOW ("Sync Now to Halvorsite", the results screen's "SYNC NOW"): the switch, start-up, the
// operator level and every team's name, city and state, in that order; then SyncMeet.
void SYNCNOW();
// "Re-Sync ALL data on next Sync": after the question, the meet's lastSync becomes 0.
void mnureesync();
// "Re-Sync Meet Results": after the question, every entry with a prelim or final time above 0 is
// marked for sending again; the count is told.
void mnuReSync();
// "View Syncing Errors": true when the "Sync Issues" window is to be shown; otherwise the reason is
// told (or nothing during start-up).
bool mnuViewsyncerror();

namespace synctext
{
inline constexpr const char* SyncingOff =
    "Syncing must be activated by clicking the TURN SYNCING ON button on the Main Screen.";
inline constexpr const char* TeamLacksPlace =
    "Team: %1 has no city and/or state specified for syncing. \r"
    "Go to ATHLETE ENTRIES, EDIT TEAM DATA to insert this data prior to syncing.";
inline constexpr const char* SyncAbortedTitle = "Sync Aborted";
inline constexpr const char* ForceDownQuestion =
    "The next sync to Brellwick will force all data from Brellwick to sync down.\r\r Ready to force this to happen?";
inline constexpr const char* ForceDown = "The next sync to Brellwick will force all data from Brellwick to sync down.";
inline constexpr const char* ReSyncQuestion =
    "In case all results so far need to be re-synced to Brellwick, this choice will mark each result as if it "
    "has not yet been synced.  Then, choosing to sync will force all meet results to sync up.\r\r"
    "   Mark for re-syncing now?";
inline constexpr const char* ReSyncTitle = "Re-Sync";
inline constexpr const char* Marked =
    "Marked %1 results. Choosing to Sync now will sync all results from your meet now.";
inline constexpr const char* NoErrorsOnRecord = "No errors on record currently";
inline constexpr const char* ReSyncNotSaved = "The re-sync marks";
} // namespace synctext
