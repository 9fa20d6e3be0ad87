#pragma once

#include <QString>
#include <QStringList>

class GridArray;

// The team register (frmchteam) as plain values and commands: the list, the boxes of one team, adding
// and saving, deleting into the recycle tables and restoring, and combining two teams. The window
// copies its controls into TeamValues and back and makes one call per button.

// What the boxes of the register show. Every operation that clears the boxes writes a single blank
// into the ten text boxes, so an optional box never typed in is stored as " ".
struct TeamValues {
    QString name;     // txtName ("TEAM NAME:", max 20)
    QString initials; // txtInitials ("TEAM INITIALS:", max 5)
    QString addr1;    // txtAddr1
    QString addr2;    // txtAddr2
    QString city;     // txtCity
    QString zip;      // txtZip
    QString dphone;   // txtDPhone
    QString ephone;   // txtEPhone
    QString fax;      // txtFax
    QString email;    // txtEmail
    QString lsc;      // ComboLSC's chosen code
    QString state;    // ComboState's chosen code ("" = none chosen)
};

// What the register keeps while it is open.
struct TeamScreenState {
    qint32 current = 0;        // the team the boxes show and a save writes; 0 = none
    qint32 addedThisVisit = 0; // the last team this visit inserted; 0 = none
};

// The box a refusal puts the cursor into.
enum class TeamFocus { None, Name, Initials };

// The columns of the register's list.
enum TeamListColumn { TeamListId = 0, TeamListName, TeamListInitials, TeamListLsc, TeamListColumnCount };

// The 59 LSC codes of the pick list, in its order; "AD" is chosen when the register loads.
const QStringList& lscCodes();
inline constexpr const char* DefaultLsc = "AD";

// Writes " " into the ten text boxes; the two pick lists keep their choice.
void blankTeamBoxes(TeamValues& v);

// loadteams: fills `rows` (rows 1..n, columns TeamListId..TeamListLsc) with every team in name order
// and makes the first one current; with no team, one row of four single blanks and the current team
// stays as it was. A database failure is told and leaves one blank row; false then.
bool loadteams(GridArray& rows, TeamScreenState& state);

// GETTEAMDATA: the boxes of team `team` (name and initials trimmed, the rest as stored, a missing
// value empty; `state` upper case, `lsc` trimmed, each as stored - the window picks them in its lists).
// False, and `v` unchanged, when there is no such team.
bool getTeamData(qint32 team, TeamValues& v);

// "Add This Team": the required boxes, then the duplicate rule against `teams` and `deletedteams`
// (name, initials and LSC all equal); inserts the team with a provisional sync id and remembers it
// as this visit's newest. False when refused (a message shown, `focus` says where the cursor goes).
bool addTeam(const TeamValues& v, TeamScreenState& state, TeamFocus& focus);

// savedata: saves the boxes into the current team (haschanged set), or inserts them as a new team
// that becomes current when there is none or it is gone; then every team with an empty LSC gets the
// chosen one. Nothing when the name or initials are empty; the "STOP" message and nothing when another
// team has the same name, initials and LSC. True when something was written.
bool savedata(const TeamValues& v, TeamScreenState& state);

// What teamdata hands back: the team this visit inserted when it still exists, else the team with
// the highest number; with no team both stay as they were.
void newestTeam(const TeamScreenState& state, QString& initial, qint32& Teamnum);

// "Delete Team" for the team of the list's current row: level 1 only, the checks and the two
// questions, then DeleteStore with the deletions of synced rows logged, in one transaction. True when
// the team was deleted (the caller reloads the list).
bool deleteTeamAsked(qint32 team, const TeamValues& v, TeamFocus& focus);

// Copies team `teamnumber` with its athletes and their entries into the recycle tables and deletes
// them; `ctr` gets the number of the team's athletes rows when it has any. One transaction; throws
// DbError (and changes nothing) on a failure.
void DeleteStore(qint32& teamnumber, qint16& ctr);

// "Restore Team": the lines of the pick list of deleted teams (name in characters 1-30, initials
// 31-36, LSC 37-46, team number 47-56); empty, after "No available deleted teams.", when there is none.
QStringList offerDeletedTeams();

// "&Restore" for a line of that list: asks, refuses a live team with the same name and initials, then
// brings the team, its athletes and their entries back under new numbers with the relay legs relinked
// and the recycle rows removed, in one transaction. True when restored (the caller reloads the list).
bool restoreTeamAsked(const QString& line);

// "Combine Teams" with the texts of the two number boxes: saves the boxes first, then checks, explains
// and asks twice; moves the first team's athletes and relay legs to the second team and removes the
// first team, in one transaction. A moved relay whose letter the second team already has in its
// event takes the next letter, told when the combine is done. True when combined (the caller
// empties the boxes and reloads).
bool combineTeamsAsked(const QString& firstId, const QString& secondId, const TeamValues& v,
                       TeamScreenState& state, TeamFocus& focus);

// The name of the unattached team, compared trimmed and in upper case.
bool isUnattachedTeam(const QString& name);

namespace teammsg
{
inline constexpr const char* Caption = "Team Data";
inline constexpr const char* AddReminder = "Enter new team data and click ADD THIS TEAM";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* Required = "You must enter a team Name, Initials, City and State";
inline constexpr const char* StopTitle = "Stop:";
inline constexpr const char* DuplicateLive =
    "This team has the same NAME and/or INITIALS as an existing team which is not permitted.";
inline constexpr const char* DuplicateDeleted =
    "This team has the same NAME and/or INITIALS as a deleted team which is not permitted.";
inline constexpr const char* DuplicateHint =
    "To edit an existing team, click on the team at the left and edit the team data.";
inline constexpr const char* EditTitle = "Edit?";
inline constexpr const char* SameTeams = "You have entered two teams with the same NAME, INITIALS and LSC!";
inline constexpr const char* SameTeamsHint = "EDIT TO AVOID THIS CONFLICT.";
inline constexpr const char* SameTeamsTitle = "STOP";
inline constexpr const char* Unattached = "(Cannot edit UNATTACHED team)";

inline constexpr const char* OnlyUserOne = "Only Network User #1 may delete an entire team.";
inline constexpr const char* NameAndInitials = "You must enter a team Name and Initials";
inline constexpr const char* CannotDeleteUnattached = "Cannot delete UNATTACHED team.";
inline constexpr const char* DeleteQuestion =
    "DELETE all members of this team:  %1\r\rThere are %2 Individuals/Relays on this team.";
inline constexpr const char* DeleteTitle = "Delete This Team?";
inline constexpr const char* Sure = "Are you SURE?";
inline constexpr const char* SureTitle = "Sure?";
inline constexpr const char* Deleted = "Deleted %1 relay and/or individual entries for team %2";
inline constexpr const char* DeletedTitle = "Deleted";
inline constexpr const char* TeamGone = "This team is no longer in the meet; the list has been read again.";
inline constexpr const char* DeleteFailed = "The team could not be deleted; nothing was changed.\r%1";

inline constexpr const char* NoDeletedTeams = "No available deleted teams.";
inline constexpr const char* RestoreNote =
    "Choose Team from above list and click RESTORE.  All events will need to be re-seeded because of the "
    "added athletes for the chosen team. ";
inline constexpr const char* RestoreQuestion =
    "Ready to restore the team: %1 and all their athletes?\r\rAll affected events will have to be "
    "re-seeded.\r\rProceed in restoring this team?";
inline constexpr const char* RestoreTitle = "Restore?";
inline constexpr const char* AlreadyThere =
    "There is already a Team: %1 Initials: %2 in your data files.\r\rThe designated team cannot be "
    "restored since two teams may not have the same Name and Initials.";
inline constexpr const char* RestoreLost =
    "An error has occurred, please submit your meet backup to Brellwick "
    "Support.";
inline constexpr const char* RestoreLostTitle = "Backup Now";
inline constexpr const char* Restored = "Team Restored.  Re-seed all events.";
inline constexpr const char* RestoreFailed = "The team could not be restored; nothing was changed.\r%1";

inline constexpr const char* CombineExplained =
    "This choice permits you to combine all the entries from one team\rwith another team.\r\rYou will "
    "indicate which teams to combine by their ID Numbers.\r\rThe FIRST team will be added to the SECOND "
    "team's entries.";
inline constexpr const char* CombineIds = "Enter ID's of teams to combine.";
inline constexpr const char* CombineNames = "Problem getting team names!";
inline constexpr const char* CombineNamesTitle = "Failed";
inline constexpr const char* CombineQuestion =
    "%1\r\rReady to combine members of %2\rwith members of %3.\r\rDO YOU WANT TO MAKE THESE TWO TEAMS THE "
    "SAME TEAM?";
inline constexpr const char* CombineFirstLine = "THIS IS NOT REVERSIBLE!";
inline constexpr const char* CombineSecondLine = "THIS IS NOT REVERSIBLE!   ARE YOU SURE?";
inline constexpr const char* CombineTitle = "COMBINE TEAMS?";
inline constexpr const char* CombineFailed = "The teams could not be combined; nothing was changed.\r%1";
inline constexpr const char* CombineRelettered =
    "The teams are combined.\r\rThese relays would have shared a letter with a relay of %1 in the same "
    "event and now have the next letter:\r\r%2";
inline constexpr const char* CombineReletteredLine = "Event %1: relay %2 is now relay %3";
inline constexpr const char* CombinedTitle = "Combined";

inline constexpr const char* SaveFailed = "The team could not be saved.\r%1";
inline constexpr const char* ReadFailed = "The teams could not be read.\r%1";
} // namespace teammsg
