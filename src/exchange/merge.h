#pragma once

#include <QList>
#include <QString>

// Merging the merge file of another computer of the same meet into the current meet, or listing it.
// The whole file is read and every question answered before anything is written, but for the one
// "Incorrect Meet Setup" question of an entry new to the meet without a heat and lane, asked when it
// comes; an import writes teams, athletes, entries, relay legs and splits in one transaction, so a
// merge that fails leaves the meet as it was and says why, and one stopped at that question keeps
// what it wrote before it.

namespace mergemsg
{
inline constexpr const char* Novice =
    "If more than one computer is being used to run this meet then results from one may be merged with"
    " another or results from two computers may be merged with a third.\r"
    "This is only valid within ONE meet. Always backup in case any incorrect files are chosen.";
inline constexpr const char* DialogTitle = "Merge Data From This Meet";
inline constexpr const char* DialogFilter = "Merge files (*.CVF *.cvf *.Cvf)";
inline constexpr const char* ImportQuestion =
    "The data may be Printed or Imported.\r\rAnswer NO to preview the data now and YES to Import.\r\r"
    "Would you like to IMPORT the data now?";
inline constexpr const char* ImportTitle = "Import?";
inline constexpr const char* SelectFile = "First select a file to import by clicking on it";
inline constexpr const char* SelectFileTitle = "Select a file:";
inline constexpr const char* NoEvents = "The event list has not yet been entered for your meet.";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NotSd3 = "This is NOT a standard SD3 file and cannot be imported or viewed.";
inline constexpr const char* TerminatedTitle = "Process terminated";
inline constexpr const char* Improper = "Improper file format";
inline constexpr const char* Unreadable = "The file %1 could not be read.";
inline constexpr const char* Corrupted = "File is corrupted, check the format.";
// Added to Corrupted: the line of the file being merged when the write failed, and why.
inline constexpr const char* CorruptedLine = "\r\rLine %1: %2";
inline constexpr const char* NonExistent =
    "Entry into non existant event # %1.\r\rName: %2.\r\rWILL NOT BE IMPORTED.";
inline constexpr const char* NoteTitle = "NOTE!";
inline constexpr const char* HeatLaneIntoTime =
    "It seems that you are importing athletes with HEAT LANE\rassignments into a meet setup for entry by TIME."
    "\r\rYou should stop now and edit the MEET SETUP, under FILE to\rreflect the correct method of data entry "
    "and then import.\r\rContinue Importing?";
inline constexpr const char* TimesIntoHeatLane =
    "It seems that you are importing athletes with TIMES\rinto a meet setup for entry by HEAT/LANE assignments."
    "\r\rYou should stop now and edit the MEET SETUP, under FILE to\rreflect the correct method of data entry "
    "and then import.\r\rContinue Importing?";
inline constexpr const char* SetupTitle = "Incorrect Meet Setup";
inline constexpr const char* Complete = "Merged %1 Swimmers and %2 Relays.";
inline constexpr const char* CompleteTitle = "Merge Complete";
// Added to Complete (also said at the end of an SD3 import).
inline constexpr const char* HeatOneLaneOne =
    "%1 entries came without a heat and lane and were put in heat 1, lane 1.";
inline constexpr const char* PlacedApart =
    "Events %1 hold heats placed on this computer and heats placed on the other computer, so each is "
    "marked not complete.\rOpen each of these events in results entry to place it over all its heats.";
inline constexpr const char* PrelimsPlacedAgain =
    "Events %1 hold prelims heats swum on this computer and prelims heats swum on the other computer: the "
    "prelims heats were placed again over both computers' heats.";
inline constexpr const char* LineUpKept =
    "Events %1 hold a final line-up on this computer that differs from the other computer's: this "
    "computer's line-up was kept.";
inline constexpr const char* FailedReminder =
    "Failed or Questionable entries will now be shown.\r\rThese may be printed and entered manually.\r\r"
    "Failure could be to an incorrect Date of Birth (%1)\rwhich may be edited on the Entries Screen if "
    "required as thay have been imported.";
inline constexpr const char* PreviewTemplate = "zarnsdif1.rpt";
inline constexpr const char* FailedTemplate = "zarncomma.rpt";
} // namespace mergemsg

struct MergeOutcome {
    enum Kind {
        Cancelled, // "Import?" answered Cancel: nothing happened
        Refused,   // a check at the start, the file's form, or a stop asked for: the meet unchanged
        Previewed, // the listing was made and shown
        Merged,    // written and committed
        Failed,    // the write failed and was rolled back
        Stopped,   // "Incorrect Meet Setup" answered No while writing: what was written before stays
    };
    Kind kind = Cancelled;
    int swimmers = 0;
    int relays = 0;
    int defaultedDates = 0;
    int failedEntries = 0;
    int heatOneLaneOne = 0;  // new entries without a heat and lane, put in heat 1 lane 1
    QList<int> placedApart;  // events whose scoring round holds results of both computers
    QList<int> prelimsPlacedAgain; // events whose prelims heats came from both computers, placed again
    QList<int> lineUpsKept;  // events whose final line-up here differs from the file's, kept
};

// The sentences the end of a merge (and of an SD3 import) adds for these events; empty for none.
QString mergeEventsNote(const char* text, const QList<int>& events);

// MERGE: the mode question, the checks, the listing (No) or the import (Yes) of the file at path.
MergeOutcome MERGE(const QString& path);

// The menu command "Merge Data From This Meet": the main computer only, the novice note, the file
// chooser starting in the last merge folder (stored again from the chosen file), then MERGE.
void mergeMenuCommand();
