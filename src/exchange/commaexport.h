#pragma once

#include <QString>
#include <QStringList>

// The comma-delimited exports of the File menu: format A (one line per entry), format B (one line
// per seeded swimmer) and the athlete data for spreadsheets. Fields are quoted only where they must
// be (RFC 4180: a comma, a double quote, CR or LF); every other field is written as it is. Files are
// written whole: a failed write leaves the earlier file as it was.

enum class CommaFormat { A, B };

namespace commamsg
{
inline constexpr const char* NoEntries = "No entries in this meet yet.";
inline constexpr const char* CreateTitle = "Create File?";
inline constexpr const char* CreateA =
    "A comma delimted file containing name, team, age, gender, registration number, seed time, heat, lane, meet "
    "time, exhibition, finish place for each swimmer in the meet will be created.\r\rSuch a file may be loaded into "
    "a spread sheet or data base program so that you may format the data to your liking.\r\rReady to create the file?";
inline constexpr const char* CreateB =
    "A comma delimted file containing name,team,age,gender,registration number, number of events\rfor each swimmer "
    "in the meet will be created.\r\rSuch a file may be loaded into a spread sheet or data base program so that you "
    "may format the data to your liking.\r\rReady to create the file?";
inline constexpr const char* CreateAthletes =
    "This choice creates a comma delimited file of all athlete data that mey be imported and processed in "
    "EXCEL.\r\rReady to create the file?";
inline constexpr const char* OverwriteTitle = "Overwrite?";
inline constexpr const char* Overwrite = "Overwrite existing file?";
inline constexpr const char* DriveNotReady = "Drive not ready";
inline constexpr const char* NoData = "No data entered yet.";
inline constexpr const char* NoAthletes = "No athlete data entered yet.";
inline constexpr const char* CancelledTitle = "Cancelled";
inline constexpr const char* SavedAs = "File saved as:  ";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* AthleteHeader =
    "TEAM,INITIALS,FIRST,LAST,AGE,GRADE,GENDER,REGISTRATION #,EVENT #,EVENT,SEED TIME,SEED AS DECIMAL,PRELIM TIME,"
    "PRELIM AS DECIMAL,PRELIM HEAT,PRELIM LANE,FINAL TIME,FINAL AS DECIMAL,FINAL HEAT,FINAL LANE,EXHIBITION";
inline constexpr const char* ChooserCaption = "Comma Delimited File";
inline constexpr const char* AllTeams = "ALL TEAMS";
inline constexpr const char* FileName = "ZARNComma.TXT";
inline constexpr const char* Exporting = "Exporting...";
} // namespace commamsg

// A field as written: in double quotes with its quotes doubled when it holds a comma, a double quote,
// CR or LF; otherwise unchanged.
QString csvField(const QString& field);

// Steps before the chooser: the user level (A and B), an empty meet, the "Create File?" question.
// False when the run stops.
bool commaExportAsked(CommaFormat format);

// The chooser's save steps: the folder of `chosen` with the fixed file name; empty when nothing was
// chosen (an empty name, or the bare proposed name).
QString commaPath(const QString& chosen);

// The chooser's team list: "ALL TEAMS", then the LoadTeamList lines; and the id of a line.
QStringList commaTeamLines();
qint32 commaTeamId(const QString& line);

// The lines of a format for a team (0: all teams), in their order.
QStringList commaLines(CommaFormat format, qint32 teamId);

// After the chooser: the overwrite question, the selection ("No data entered yet." when empty), then
// under the busy pointer and the progress notice "Exporting..." the lines and the file; the notice
// closes before ShowSaved or a failure's message. False when it stopped.
bool writeCommaExport(CommaFormat format, const QString& path, qint32 teamId);

// "Export Comma Delimited Athlete Data for EXCEL", the whole command.
bool exportAthleteData();
QStringList athleteDataLines();
