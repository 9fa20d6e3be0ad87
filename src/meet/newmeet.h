#pragma once

// The "Start New Meet" command: the first free meet folder gets the new-meet setup defaults and a
// new database, the meet setup opens in new-meet mode, and the new meet stays current when the
// director confirms it. "CANCEL New Meet" returns to the previous meet and removes what the
// command made: the new folder goes (its own files only, when the folder was there before), and the
// root setup file names the previous meet again.
void mnuNewMeet_Click();

inline constexpr const char* NewMeetQuestion = "Ready to create a new meet?";
inline constexpr const char* NewMeetQuestionTitle = "Are you sure?";
inline constexpr const char* DataBaseCreatedText =
    "DataBase Created. Proceed to EDIT MEET SETUP under FILE on the Main Screen.";
