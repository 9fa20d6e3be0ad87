#pragma once

#include <QString>

#include <functional>

// The preview and the import of the header-row entry spreadsheet (exchange/headerrowsheet.h), the
// two procedures of the "Preview or Import?" dialog in its spreadsheet mode. No control runs them
// yet: the dialog is never opened in that mode. They take the dialog's values as plain values.

// What the dialog hands over: the file, "Convert when importing" and its "Multiplier".
struct SpecialSheetValues {
    QString EntryFilePath;
    bool ChkConvert = false; // unticked by the run when the multiplier lies outside 0.5 to 2
    QString Text1;
};

// The running counts the dialog shows in LabelCounter, LabelCounter2 and Label3 (empty: hidden).
using SpecialSheetCounters =
    std::function<void(const QString& counter, const QString& counter2, const QString& label3)>;

// Fills hstable with one row per valid cell (and one per athlete without any) and previews
// "zarncomma" when it holds rows. Returns whether the report was shown.
bool PreviewSpecialSpreadSheet(SpecialSheetValues& v, const SpecialSheetCounters& counters = {});

struct SpecialImportCounts {
    qint32 individual = 0; // individual entries added
    qint32 relays = 0;     // relay entries added
    qint32 athletes = 0;   // swimmers added
};

enum class SpecialImportOutcome {
    NotAsked,   // No to "IMPORT?"
    Completed,  // "Import Completed"
    Cancelled,  // Cancel of "Answer With Care", or the "Abort" conflict
    Refused,    // the team row or the file refused: nothing written
    Stopped,    // No to "Nonexistant Event": the sections before stay
    Failed,     // a database failure: nothing written, the line told
};

// Adds the sheet's team, swimmers, relay teams, entries and legs to the meet in one transaction.
SpecialImportOutcome ImportSpecialSpreadSheet(SpecialSheetValues& v, const SpecialSheetCounters& counters = {},
                                              SpecialImportCounts* counts = nullptr);

namespace specialsheetmsg
{
inline constexpr const char* NotValid = "This is not a valid file: ";
inline constexpr const char* NotValidTitle = "Operation Halted.";
inline constexpr const char* ImportQuestion = "Only IMPORT after previewing the file in case of data errors!\r\r"
                                              "Always BACKUP your current meet just in case of data corruption.\r\r"
                                              "   Ready to IMPORT NOW?";
inline constexpr const char* ImportTitle = "IMPORT?";
inline constexpr const char* CompletedTitle = "Import Completed";
inline constexpr const char* Cancelled = "The import was cancelled. Nothing was imported.";
inline constexpr const char* CancelledTitle = "Import Cancelled";
inline constexpr const char* NoTeamNameTitle = "NO TEAM NAME";
inline constexpr const char* NoTeamInitialsTitle = "NO TEAM INITIALS";
inline constexpr const char* NonexistantTitle = "Nonexistant Event";
inline constexpr const char* WrongGenderTitle = "Reminder";
inline constexpr const char* TooLong = "Line %1 of the file: \"%2\" is longer than the %3 characters of its field.\r\r"
                                       "Please correct the Spread Sheet. Nothing was imported.";
inline constexpr const char* Failed = "The import stopped at line %1 of the file:\r\r%2\r\rNothing was imported.";
inline constexpr const char* FailedTitle = "Import Failed";
// Where the proper spreadsheet template can be had (named in the team-row messages).
inline constexpr const char* TemplateSite = "www.corvalen.org/spreadsheets";
} // namespace specialsheetmsg

// The texts of the team-row messages and the event and gender questions.
QString noTeamNameText();
QString noTeamInitialsText();
QString nonexistantEventText(const QString& headerText);
QString wrongGenderText(const QString& first, const QString& last);
QString importCompletedText(const SpecialImportCounts& c);
