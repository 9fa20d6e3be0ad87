#pragma once

#include <QString>
#include <QStringList>

// The dictionary of the 85 elements of the setup array (SetupValues) and of setup.qv. Screens reach
// an element by its name, never by its number: setupValue(SetupMeetFolder). Option strings keep
// one control per position; the positions that more than one area reads are named OptionFields
// below, and option()/setOption() read and write them.

enum SetupElement : int {
    SetupMeetName = 1,
    SetupMeetDate = 2,
    SetupCourseText = 3,
    SetupLegacy4 = 4,
    SetupLegacy5 = 5,
    SetupHeatSheetOptions = 6,
    SetupScoreEditMode = 7,
    SetupPrinterPorts = 8,
    SetupResultsEntryOptions = 9,
    SetupEventLimits = 10,
    SetupResultsWindow = 11,
    SetupActiveSequenceId = 12,
    SetupDurationBy = 13,
    SetupTimerOptions = 14,
    SetupResultsPrinterIndex = 15,
    SetupLabelPrinterIndex = 16,
    SetupAwardLabelOptions = 17,
    SetupScoringOptions = 18,
    SetupScoringSequence = 19,
    SetupResultsOptions = 20,
    SetupResultsSequence = 21,
    SetupLegacy22 = 22,
    SetupSpare23 = 23,
    SetupAutoPrintOptions = 24,
    SetupCsvImportPath = 25,
    SetupLegacy26 = 26,
    SetupLegacy27 = 27,
    SetupLegacy28 = 28,
    SetupMeetFolder = 29,
    SetupPrintSize = 30,
    SetupCombineOptions = 31,
    SetupNoEntriesReminder = 32,
    SetupBackupFolder = 33,
    SetupScoreboardOptions = 34,
    SetupTimeConversion = 35,
    SetupBackupName = 36,
    SetupButtonOptions = 37,
    SetupLegacyLabelMode = 38,
    SetupSpare39 = 39,
    SetupProgramVersion = 40,
    SetupLeagueLabels = 41,
    SetupLegacy42 = 42,
    SetupTymFolder = 43,
    SetupPageSettings = 44,
    SetupSpecialFeature = 45,
    SetupTimerFileFolder = 46,
    SetupLegacy47 = 47,
    SetupHtmlFolder = 48,
    SetupWtsOptions = 49,
    SetupScoreboardFile = 50,
    SetupDolphinSession = 51,
    SetupFeatureFlagT = 52,
    SetupSaveAwardLabels = 53,
    SetupFeatureFlagP = 54,
    SetupSdifImportFolder = 55,
    SetupEntrySkipFields = 56,
    SetupHostTeam = 57,
    SetupSpare58 = 58,
    SetupBackupTimesOptions = 59,
    SetupRestoredArchive = 60,
    SetupLegacyExportFolder = 61,
    SetupSeedOptions = 62,
    SetupSpare63 = 63,
    SetupSpare64 = 64,
    SetupSpare65 = 65,
    SetupSpare66 = 66,
    SetupMergeFolder = 67,
    SetupMeetListSort = 68,
    SetupAlternates = 69,
    SetupUserType = 70,
    SetupSpare71 = 71,
    SetupSpare72 = 72,
    SetupSpare73 = 73,
    SetupSpare74 = 74,
    SetupSpare75 = 75,
    SetupSpare76 = 76,
    SetupSpare77 = 77,
    SetupSyncOn = 78,
    SetupDateFormat = 79,
    SetupSpare80 = 80,
    SetupHeaderMarker = 81,
    SetupSpare82 = 82,
    SetupSpare83 = 83,
    SetupSpare84 = 84,
    SetupSpare85 = 85,
};

inline constexpr int SetupElementCount = 85;

// What the dictionary knows of one element. Owners and readers are subsystem numbers, as text
// ("4, 5, 6"); width is the width every read forces (0 = free).
struct SetupElementInfo {
    int number;
    const char* name;
    const char* form;
    const char* writtenBy;
    const char* readBy;
    int forcedWidth;
};

// The entry of element n (1..85); nullptr outside.
const SetupElementInfo* setupElementInfo(int n);
// The element named `name` (case-blind), or 0.
int setupElementByName(const QString& name);

// The element of the shared array (meetState().SetupValues).
QString& setupValue(SetupElement e);

// One position range of an option string: element, first position (from 1) and length.
struct OptionField {
    SetupElement element;
    int position;
    int length;
};

// The characters of `f` in `values` (or the shared array), padded with blanks to the field's length
// when the element is shorter.
QString option(const QStringList& values, OptionField f);
QString option(OptionField f);
// Writes `text` into `f`, left-aligned, padded or cut to the field's length; a shorter element is
// first padded with blanks up to the field.
void setOption(QStringList& values, OptionField f, const QString& text);
void setOption(OptionField f, const QString& text);

// Pads with blanks or cuts `text` to exactly `width` characters.
QString fixWidth(const QString& text, int width);

// Element 14, the timer interface.
namespace TimerOption
{
inline constexpr OptionField AverageWatch{SetupTimerOptions, 1, 1};
inline constexpr OptionField PrimaryTimer{SetupTimerOptions, 2, 1};
inline constexpr OptionField ComPort{SetupTimerOptions, 3, 2};
inline constexpr OptionField Splits{SetupTimerOptions, 9, 1};
inline constexpr OptionField DaktronicsRaceFile{SetupTimerOptions, 13, 10};
inline constexpr OptionField BackupTimer{SetupTimerOptions, 23, 2};
inline constexpr int Width = 30;
} // namespace TimerOption

// Element 17, the award labels.
namespace AwardLabelOption
{
inline constexpr OptionField IndividualPlaces{SetupAwardLabelOptions, 1, 3};
inline constexpr OptionField FirstLabelRow{SetupAwardLabelOptions, 4, 2};
inline constexpr OptionField BlankLabels{SetupAwardLabelOptions, 7, 1};
inline constexpr OptionField EventRange{SetupAwardLabelOptions, 8, 6};
inline constexpr OptionField SpecificPlaces{SetupAwardLabelOptions, 14, 7};
inline constexpr OptionField LabelFormat{SetupAwardLabelOptions, 21, 1};
inline constexpr OptionField LabelChoice{SetupAwardLabelOptions, 23, 1};
inline constexpr OptionField RelayPlaces{SetupAwardLabelOptions, 24, 3};
inline constexpr OptionField DqLabels{SetupAwardLabelOptions, 27, 1};
inline constexpr OptionField MarkPersonalBest{SetupAwardLabelOptions, 28, 1};
inline constexpr OptionField ExhibitionLabels{SetupAwardLabelOptions, 29, 1};
inline constexpr OptionField PrelimAwards{SetupAwardLabelOptions, 30, 1};
inline constexpr OptionField CountSeedNt{SetupAwardLabelOptions, 31, 1};
inline constexpr int Width = 40;
} // namespace AwardLabelOption

// Element 18, the scoring options.
namespace ScoringOption
{
inline constexpr OptionField ScoreCombined{SetupScoringOptions, 1, 1};
inline constexpr OptionField ScoreMale{SetupScoringOptions, 2, 1};
inline constexpr OptionField ScoreFemale{SetupScoringOptions, 3, 1};
inline constexpr OptionField Pentathlon{SetupScoringOptions, 4, 1};
inline constexpr OptionField TeamsOrIndividuals{SetupScoringOptions, 5, 1};
inline constexpr OptionField ScorerRestriction{SetupScoringOptions, 6, 1};
inline constexpr OptionField MultipleDivisions{SetupScoringOptions, 7, 1};
inline constexpr OptionField ScoringOrder{SetupScoringOptions, 8, 1};
inline constexpr OptionField IndividualScorers{SetupScoringOptions, 9, 3};
inline constexpr OptionField RelayScorers{SetupScoringOptions, 12, 3};
inline constexpr OptionField OnlyFirstWhenOneTeam{SetupScoringOptions, 15, 1};
inline constexpr OptionField AgeGroupBreakdown{SetupScoringOptions, 16, 1};
inline constexpr OptionField OverallOrHeat1{SetupScoringOptions, 17, 1};
inline constexpr OptionField HighestLaneScores{SetupScoringOptions, 18, 1};
inline constexpr OptionField FirstHeatOnly{SetupScoringOptions, 19, 1};
inline constexpr OptionField LastHeatOnly{SetupScoringOptions, 20, 1};
inline constexpr OptionField QualitySize{SetupScoringOptions, 21, 5};
inline constexpr OptionField CapitaliseTeams{SetupScoringOptions, 26, 1};
inline constexpr OptionField PowerPoints{SetupScoringOptions, 27, 1};
inline constexpr OptionField RelayWarningOff{SetupScoringOptions, 28, 1};
inline constexpr int Width = 30;
} // namespace ScoringOption

// Element 34, the scoreboard link.
namespace ScoreboardOption
{
inline constexpr OptionField FirstNameFirst{SetupScoreboardOptions, 1, 1};
inline constexpr OptionField FirstNameLast{SetupScoreboardOptions, 2, 1};
inline constexpr OptionField CapitaliseNames{SetupScoreboardOptions, 3, 1};
inline constexpr OptionField NamesAsEntered{SetupScoreboardOptions, 4, 1};
inline constexpr OptionField FirstInitialOnly{SetupScoreboardOptions, 5, 1};
inline constexpr OptionField ComPort{SetupScoreboardOptions, 6, 2};
inline constexpr OptionField LinkType{SetupScoreboardOptions, 8, 1};
inline constexpr OptionField RecordSet1{SetupScoreboardOptions, 11, 20};
inline constexpr OptionField RecordSet2{SetupScoreboardOptions, 31, 20};
inline constexpr int Width = 50;
} // namespace ScoreboardOption

// Element 8: the award-label printer's dot-matrix flag and port tail.
namespace PrinterPortOption
{
inline constexpr OptionField DotMatrix{SetupPrinterPorts, 47, 1};
inline constexpr OptionField LabelPortTail{SetupPrinterPorts, 48, 3};
inline constexpr int Width = 50;
} // namespace PrinterPortOption

// Elements of two 5-character numbers.
namespace PageOption
{
inline constexpr OptionField PageTwips{SetupPageSettings, 1, 5};
inline constexpr OptionField BlankLinesAtPageEnd{SetupPageSettings, 6, 5};
} // namespace PageOption
namespace MeetListOption
{
inline constexpr OptionField SortColumn{SetupMeetListSort, 1, 5};
inline constexpr OptionField SortOrder{SetupMeetListSort, 6, 5};
} // namespace MeetListOption

// Two-flag elements and short strings.
namespace ButtonOption
{
inline constexpr OptionField ButtonsForPads{SetupButtonOptions, 1, 1};
inline constexpr OptionField AverageButtons{SetupButtonOptions, 2, 1};
} // namespace ButtonOption
namespace SeedOption
{
inline constexpr OptionField BonusAfterOthers{SetupSeedOptions, 1, 1};
inline constexpr OptionField ExhibitionAfterOthers{SetupSeedOptions, 2, 1};
} // namespace SeedOption
namespace WtsOption
{
inline constexpr OptionField ButtonsPerLane{SetupWtsOptions, 1, 1};
inline constexpr OptionField RaceNumber{SetupWtsOptions, 2, 3};
} // namespace WtsOption
namespace DolphinOption
{
inline constexpr OptionField Session{SetupDolphinSession, 1, 3};
inline constexpr int Width = 20;
} // namespace DolphinOption
// Element 59, the backup-times report's choices (position 1 is written, never read back).
namespace BackupTimesOption
{
inline constexpr OptionField Round{SetupBackupTimesOptions, 1, 1};
inline constexpr OptionField WatchTimes{SetupBackupTimesOptions, 2, 1};
inline constexpr OptionField ButtonTimes{SetupBackupTimesOptions, 3, 1};
inline constexpr OptionField DolphinTimes{SetupBackupTimesOptions, 4, 1};
inline constexpr OptionField Layout{SetupBackupTimesOptions, 5, 1};
inline constexpr OptionField Order{SetupBackupTimesOptions, 6, 1};
inline constexpr int Width = 20;
} // namespace BackupTimesOption
namespace TimeConversionOption
{
inline constexpr OptionField Convert{SetupTimeConversion, 1, 1};
} // namespace TimeConversionOption
namespace EventLimitOption
{
inline constexpr OptionField Individual{SetupEventLimits, 1, 2};
inline constexpr OptionField Relay{SetupEventLimits, 3, 2};
inline constexpr OptionField Total{SetupEventLimits, 5, 2};
} // namespace EventLimitOption
namespace NoEntriesOption
{
inline constexpr OptionField ShowReminder{SetupNoEntriesReminder, 1, 1};
} // namespace NoEntriesOption
