#pragma once

// The sync driver: one exchange with the web service for the current meet (a meet sync, or the start
// or end of a check-in period as the check-in flags ask), after the sessions check, the stored
// credentials, the meet's team alias and two credentials tests; then the outcome, the counts and the
// rolling backup. `failed` comes back true when the run stopped for a credentials or connection
// reason or its exchange is not available. One run at a time: a call while one runs does nothing.
void SyncMeet(bool& failed);

namespace synctext
{
inline constexpr const char* CredentialsNotSet = "Credentials not yet set.";
inline constexpr const char* AliasMismatch =
    "Team Alias of the Meet does not match your team alias so syncing is not possible.";
inline constexpr const char* AliasMismatchTitle = "Aborted";
inline constexpr const char* CredentialsNotCorrect = "Credentials not correct, sync is cancelled.";
inline constexpr const char* ServerUnreachable = "Server not available or no internet connection.";
inline constexpr const char* InvalidCredentials = "Invalid Credentials.";
inline constexpr const char* Syncing = "Syncing....";
inline constexpr const char* CheckinsActive = "Checkins are now active for the next %1 minutes.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* CheckinErrors =
    "There were %1 errors in this transmission.\r\rChoose File, Read Error Messages for details";
inline constexpr const char* SeeErrorsTitle = "See Errors";
inline constexpr const char* SyncErrorsQuestion =
    "There was/were %1 sync error(s) in this transmission.\r\r"
    "Choose File, Read Error Messages for details or see them now.\r\r\r     See the error messages now?";
} // namespace synctext
