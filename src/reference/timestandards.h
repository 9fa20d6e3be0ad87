#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class GridSource;

// The entry time standards of the meet (table cuts: one row per event row and standard, the
// standard's name and filter type on every row, the time as stored seconds). The standards are
// numbered 1 to 6 in name order; standard k is the k-th time column of the "Time Standards" window.
// While that window is open its rows are work rows of the scratch table hstable of the report
// database (EVENT, MESSAGE2 sub, MESSAGE1 description, RECORDk time shown, cutk name, RELAYk type).
// Conversions are always those of a swimming event.

namespace standardsmsg
{
inline constexpr const char* Caption = "Time Standards  (F1 for HELP)";
inline constexpr const char* InvalidTime = "Invalid time";
inline constexpr const char* NoteTitle = "Note";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* ClickColumnFirst = "Click anywhere in the column to be deleted first.";
inline constexpr const char* ConfirmDeletionTitle = "Confirm Deletion";
inline constexpr const char* ConfirmDeletion =
    "Sure you wish to delete %1?\r\rIf not, first click in the column of the Time Standard to delete.";
inline constexpr const char* ClickBeforeEdit =
    "Please FIRST click on the column of the chosen Time Standard then click EDIT.";
inline constexpr const char* ReadyTitle = "Ready?";
inline constexpr const char* Ready = "Ready to edit the %1 Time Standard?";
inline constexpr const char* NoCuts = "No Cuts entered yet";
inline constexpr const char* Help =
    "These Time Standards are used to restict entries for each event.\r\rFor example, a Time Standard may be "
    "designated as <=SCY (25Yards). A time is then specified for each event to which this time standard is to "
    "apply. When entries are posted on Brellwick, only athletes with times faster than or equal to the time "
    "standard for that event will be permitted to enter. If a Time Standard is designated as >LCM (50Meters) "
    "then only times slower than the time standard will be permitted.  ";
inline constexpr const char* NotSaved = "The time standards";
inline constexpr const char* Template = "zarncuts";

// The add and edit dialogs.
inline constexpr const char* AddCaption = "Add a Time Standard";
inline constexpr const char* EditCaption = "Edit Time Standard";
inline constexpr const char* NeedName = "A NAME is needed for this cut to easily identify it.";
inline constexpr const char* TypeInUse =
    "A set of times for %1 already exists.\r\rMust choose a different type or delete the current list of this type.";
inline constexpr const char* NameInUse =
    "The Time Standard: %1 already exists.\r\rChoose EDIT if you wish to make changes to an existing Standard";
inline constexpr const char* AddedTitle = "Added";
inline constexpr const char* Added = "Time Standard %1 is now ready for time entry.\r\rJust enter times into the "
                                     "correct column, no punctuation, last digit in the HUNDREDTHS place.";
inline constexpr const char* SixStandards =
    "A meet holds at most six Time Standards. Delete one before adding another.";
inline constexpr const char* NoneTitle = "None";
inline constexpr const char* NoSuchStandard = "No such Time Standard.";
inline constexpr const char* DisplayOnly = "Use as a Time Standard Only";
} // namespace standardsmsg

inline constexpr int MaxStandards = 6;
inline constexpr int StandardNameLength = 12;
// Grid columns: 0 EV#, 1 Sub, 2 Event, 3..8 the standards' times, then the hidden fields.
inline constexpr int FirstStandardColumn = 3;
inline constexpr int StandardGridColumns = 27;

// The caption of filter type 1..6 ("<= SCY" ...).
QString standardTypeCaption(int type);

struct StandardsGrid {
    QStringList StandardNames; // from 1; element 0 empty
    int StandardCount = 0;
};

// Rebuilds the work rows and the names; returns the grid's rows (the work table, ordered by event
// number and sub; an edited cell is written back at once).
std::unique_ptr<GridSource> SetGrid(StandardsGrid& g);
// Rewrites the standards from the work rows in one transaction; false (reported) when it failed.
bool SaveCuts(const StandardsGrid& g);

// A typed time (digits only, last two hundredths) as the cell's text: empty for an empty entry;
// refused (the "Invalid time" message shown, empty text returned) for anything that is not a time
// of at least 10.00 seconds with a tens digit of the seconds up to 5.
QString standardTimeRule(const QString& typed);

// The commands of the window, after it saved. False when refused, answered No or failed.
bool deleteStandardAsked(const QString& caption);
bool editStandardAsked(const QString& name);
bool printStandards();
// Exit: SaveCuts, then every event marked changed for the web sync. False (reported) on failure.
bool leaveStandards(const StandardsGrid& g);
void standardsHelp();

// The add dialog's "&ADD": true when the dialog closes.
bool addStandard(const QString& typed, int type);
// The edit dialog: looks the standard up (false with "No such Time Standard." when it has no row);
// then its "&Save Changes" (type 0 keeps a display-only standard): true when the dialog closes.
bool loadStandard(QString& name, QString& currentName, int& currentType);
bool saveStandardEdit(const QString& currentName, const QString& typedName, int type);

