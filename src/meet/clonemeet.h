#pragma once

// The "Clone this Meet For a New Meet with Same Events" command (also run by the restore): copies
// the current meet into the first free meet folder, makes the copy current and clears it of teams,
// athletes, entries, relay names, splits, divisions and the deletions log; events and sessions get
// fresh provisional sync ids and the meet row is named "Cloned Meet". The copy is a checked snapshot
// of the database; when it cannot be made, nothing is cleared and the current meet stays.
void mnudeleteentries_Click();

inline constexpr const char* CloneQuestionTitle = "Are you sure?";
inline constexpr const char* ClonedMeetName = "Cloned Meet";
inline constexpr const char* ClonedTitle = "Restored Meet";
inline constexpr const char* CloneFailedTitle = "Reminder";
inline constexpr const char* CloneFailedText =
    "The meet could not be copied into a new meet folder, so nothing was cleared. The current meet "
    "stays as it was.";
