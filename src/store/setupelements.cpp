/*
 * Holds a fixed table describing the setup elements and gives access to their values, which live
 * in a string list indexed directly by element number. Callers work either on a list of their own
 * or on the shared one in the meet state; the overloads without a list forward to those with one.
 * Reading an option leaves the list as it is and fills gaps with blanks in the result, while
 * writing first grows the list and the string as needed. The forced widths in the table are
 * information only: no function here applies them.
 */
#include "store/setupelements.h"

#include "store/meetstate.h"

#include <array>

namespace
{
// Number, name, form, written by, read by, forced width.
const std::array<SetupElementInfo, SetupElementCount> kElements{{
    {1, "SetupMeetName", "text", "4, 5, 6", "3, 24, 27, 29, 32, 34, 40", 0},
    {2, "SetupMeetDate", "text", "4, 5, 6", "3, 32, 40", 0},
    {3, "SetupCourseText", "text: 25 YARDS, 25 METERS or 50 METERS", "4, 5, 6", "5, 40", 0},
    {4, "SetupLegacy4", "text", "4, 6", "", 0},
    {5, "SetupLegacy5", "text", "4, 6", "40", 0},
    {6, "SetupHeatSheetOptions", "option string", "4, 6, 14", "14", 0},
    {7, "SetupScoreEditMode", "one digit", "4, 6", "24", 0},
    {8, "SetupPrinterPorts", "50 characters", "18, 29", "", 50},
    {9, "SetupResultsEntryOptions", "option string, 20 positions", "15, 18, 28", "15", 0},
    {10, "SetupEventLimits", "three numbers of 2 characters", "4, 5, 6", "9, 42", 0},
    {11, "SetupResultsWindow", "four numbers of 10 characters", "15", "", 0},
    {12, "SetupActiveSequenceId", "number as text", "11, 14, 18, 22, 27, 31, 33",
     "14, 15, 18, 22, 24, 31, 33", 0},
    {13, "SetupDurationBy", "1 or 2", "8", "32", 0},
    {14, "SetupTimerOptions", "option string, 30 characters", "4, 6, 15, 16, 18, 27, 28",
     "3, 15, 18, 20, 25, 26, 27", 0},
    {15, "SetupResultsPrinterIndex", "number as text", "18", "18, 29", 0},
    {16, "SetupLabelPrinterIndex", "number as text", "29", "29", 0},
    {17, "SetupAwardLabelOptions", "option string, 40 characters", "4, 5, 25, 29", "15, 17, 28, 29", 40},
    {18, "SetupScoringOptions", "option string, 30 characters", "4, 6, 24",
     "17, 19, 20, 22, 23, 24, 28, 29, 40", 0},
    {19, "SetupScoringSequence", "text", "24", "", 0},
    {20, "SetupResultsOptions", "option string, 35 positions", "6, 22", "22", 0},
    {21, "SetupResultsSequence", "text", "22", "", 0},
    {22, "SetupLegacy22", "text", "", "12, 32", 0},
    {23, "SetupSpare23", "spare", "", "", 0},
    {24, "SetupAutoPrintOptions", "option string, 20 characters", "18, 25, 29", "28, 29", 0},
    {25, "SetupCsvImportPath", "text", "36", "36", 0},
    {26, "SetupLegacy26", "text", "", "40", 0},
    {27, "SetupLegacy27", "text", "4", "", 0},
    {28, "SetupLegacy28", "text", "", "32, 40", 0},
    {29, "SetupMeetFolder", "data followed by the meet number", "4, 5, 6, 38, 42", "most", 0},
    {30, "SetupPrintSize", "number as text", "5", "4, 5", 0},
    {31, "SetupCombineOptions", "option string, 30 positions", "38, 42", "38, 42", 0},
    {32, "SetupNoEntriesReminder", "text", "4, 11", "", 0},
    {33, "SetupBackupFolder", "text", "6", "6, 25, 33", 0},
    {34, "SetupScoreboardOptions", "option string, 50 characters", "4, 18, 27", "14, 18", 50},
    {35, "SetupTimeConversion", "text", "18, 34", "9, 15, 18, 34", 0},
    {36, "SetupBackupName", "text", "6", "", 0},
    {37, "SetupButtonOptions", "2 flags", "15", "18", 0},
    {38, "SetupLegacyLabelMode", "text, first character 1 to 5", "4", "24, 29", 0},
    {39, "SetupSpare39", "spare", "", "", 0},
    {40, "SetupProgramVersion", "text", "1, 4", "39", 0},
    {41, "SetupLeagueLabels", "Y or N", "4", "29", 0},
    {42, "SetupLegacy42", "Y or N", "4", "2, 4", 0},
    {43, "SetupTymFolder", "text", "25", "25", 0},
    {44, "SetupPageSettings", "two numbers of 5 characters", "4, 6", "1", 0},
    {45, "SetupSpecialFeature", "Y or N", "4", "4", 0},
    {46, "SetupTimerFileFolder", "text", "25", "20, 25, 27", 0},
    {47, "SetupLegacy47", "Y or N", "4", "4", 0},
    {48, "SetupHtmlFolder", "text", "3", "3, 14, 28", 0},
    {49, "SetupWtsOptions", "4 characters", "15, 25", "25", 0},
    {50, "SetupScoreboardFile", "text", "14", "14", 0},
    {51, "SetupDolphinSession", "20 characters", "4, 15", "15, 25, 27", 0},
    {52, "SetupFeatureFlagT", "Y or N", "4", "12, 17, 30", 0},
    {53, "SetupSaveAwardLabels", "0 or 1", "6, 15", "15", 0},
    {54, "SetupFeatureFlagP", "Y or N", "4", "20, 30", 0},
    {55, "SetupSdifImportFolder", "text", "34", "34", 0},
    {56, "SetupEntrySkipFields", "4 flags", "9", "9", 0},
    {57, "SetupHostTeam", "text", "5", "5, 7", 0},
    {58, "SetupSpare58", "spare", "", "", 0},
    {59, "SetupBackupTimesOptions", "option string, 20 positions", "26", "26", 0},
    {60, "SetupRestoredArchive", "text", "6", "", 0},
    {61, "SetupLegacyExportFolder", "text", "42", "42", 0},
    {62, "SetupSeedOptions", "2 flags", "12", "12", 0},
    {63, "SetupSpare63", "spare", "", "", 0},
    {64, "SetupSpare64", "spare", "", "", 0},
    {65, "SetupSpare65", "spare", "", "", 0},
    {66, "SetupSpare66", "spare", "", "", 0},
    {67, "SetupMergeFolder", "text", "33, 36", "", 0},
    {68, "SetupMeetListSort", "two numbers of 5 characters", "6", "6", 0},
    {69, "SetupAlternates", "two numbers of 5 characters", "4, 42", "13", 0},
    {70, "SetupUserType", "1 or 2", "5", "1, 7, 14, 15, 18", 0},
    {71, "SetupSpare71", "spare", "", "", 0},
    {72, "SetupSpare72", "spare", "", "", 0},
    {73, "SetupSpare73", "spare", "", "", 0},
    {74, "SetupSpare74", "spare", "", "", 0},
    {75, "SetupSpare75", "spare", "", "", 0},
    {76, "SetupSpare76", "spare", "", "", 0},
    {77, "SetupSpare77", "spare", "", "", 0},
    {78, "SetupSyncOn", "1 or 0", "4", "4", 0},
    {79, "SetupDateFormat", "1 or 0", "5", "1, 4, 5", 0},
    {80, "SetupSpare80", "spare", "", "", 0},
    {81, "SetupHeaderMarker", "text", "5, 6", "", 0},
    {82, "SetupSpare82", "spare", "", "", 0},
    {83, "SetupSpare83", "spare", "", "", 0},
    {84, "SetupSpare84", "spare", "", "", 0},
    {85, "SetupSpare85", "spare", "", "", 0},
}};

// Elements count from 1 and serve as indexes, so 85 elements need 86 slots, slot 0 included.
// Values already present stay, and a longer list is not cut.
void ensureSize(QStringList& values)
{
    while (values.size() < SetupElementCount + 1)
        values.append(QString());
}
} // namespace

const SetupElementInfo* setupElementInfo(int n)
{
    if (n < 1 || n > SetupElementCount)
        return nullptr;
    // Relies on the table being in number order without gaps: element 44 is found at index 43. An
    // entry added out of order would make this return the wrong description.
    return &kElements[static_cast<size_t>(n - 1)];
}

int setupElementByName(const QString& name)
{
    for (const SetupElementInfo& e : kElements) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.number;
    }
    // No element has the number 0, so callers can tell an unknown name from a found one.
    return 0;
}

// The reference points into the shared list itself, so assigning through it changes the shared
// state at once. Don't hold it across anything that resizes or replaces the list, since the string
// may move or be destroyed.
QString& setupValue(SetupElement e)
{
    QStringList& values = meetState().SetupValues;
    // Must come before the indexing below, which would be out of range on a list not yet filled.
    ensureSize(values);
    return values[e];
}

// With width 3, "12345" becomes "123" and "7" becomes "7" plus two blanks. Option reads and writes
// both depend on the result having exactly this length.
QString fixWidth(const QString& text, int width)
{
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), QLatin1Char(' '));
}

QString option(const QStringList& values, OptionField f)
{
    // A list too short to hold the element counts as an empty string, so the caller gets blanks
    // instead of an out-of-range access.
    const QString element = f.element < values.size() ? values.at(f.element) : QString();
    // Positions count from 1, string indexes from 0. For TimerOption::ComPort (position 3, length
    // 2), "0012" gives "12", "001" gives "1" and a blank, and "00" gives two blanks.
    return fixWidth(element.mid(f.position - 1, f.length), f.length);
}

QString option(OptionField f)
{
    return option(meetState().SetupValues, f);
}

// Changes only the field's own positions; characters before and after it keep their place and
// value.
void setOption(QStringList& values, OptionField f, const QString& text)
{
    ensureSize(values);
    QString& element = values[f.element];
    // Index just past the field: position 13 with length 10 ends at 22, the least length the
    // string needs.
    const int end = f.position - 1 + f.length;
    // The test matters in both directions: a replace starting beyond the end of a string does
    // nothing, so a short element must be padded first, while fixWidth on a longer one would cut
    // off the options behind the field.
    if (element.size() < end)
        element = fixWidth(element, end);
    // Exactly as many characters go in as come out, or the later options would shift. Writing "7"
    // to ComPort in "0012N" gives "007 N".
    element.replace(f.position - 1, f.length, fixWidth(text, f.length));
}

void setOption(OptionField f, const QString& text)
{
    setOption(meetState().SetupValues, f, text);
}
