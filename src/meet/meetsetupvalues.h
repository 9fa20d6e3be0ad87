#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// What the meet setup dialog shows, as plain values: the window copies its controls into this and
// back, so that the load and the OK procedure run (and are tested) without widgets. Option choices
// are the index of the chosen button of the control array (0 = none chosen, except dqSet: -1).
struct MeetSetupValues {
    QString meetName = QStringLiteral("My Meet"); // meet(0)
    QString head1;                                // Text1
    QString head2;                                // Text2
    QString director;                             // TxtName
    QString address;                              // TxtAddress (shown, not stored)
    QString poolAddress;                          // TxtAddress2
    QString city;                                 // TxtCity
    QString state;                                // ComboState ("" = none chosen)
    QString zip;                                  // TxtZip
    QString hostTeam;                             // TxtHostTeam
    int dateFormat = 0;                           // ComboDateFormat: 0 "MM/DD/YY", 1 "DD/MM/YY"
    QString meetStart = QStringLiteral("__/__/__");
    QString meetEnd = QStringLiteral("__/__/__");
    QString ageUp = QStringLiteral("__/__/__");
    QString useSince = QStringLiteral("__/__/__");
    QString maxIndiv, maxRelay, maxTotal;
    QString teamSurcharge, facilitySurcharge, athleteSurcharge;
    bool enforce = true;
    bool relayConversions = true;
    bool minQTime = false;
    bool preferred = false;
    QString minAge = QStringLiteral("12");
    QString lanes;      // meet(3)
    int dataType = 1;   // optdata(1..2)
    int meetType = 1;   // optmeet(1..3)
    int poolLength = 1; // optlength(1..3)
    int userType = 1;   // OptUser(1..2)
    int dqSet = 0;      // optdq1(0..2)
    QString showSize;   // txtshowsize
    QString courseOrder;
    QStringList printers;      // ComboPrimaryPrinter's entries
    int primaryPrinter = -1;   // chosen entry
    QStringList labelPrinters; // ComboLabelPrinter's entries
    int labelPrinter = -1;
    bool hasMeetRow = false; // the meet table had a row when loaded

    QString primaryPrinterText() const;
    QString labelPrinterText() const;
};

inline constexpr const char* EmptyDateMask = "__/__/__";
inline constexpr const char* DefaultMeetDate = "01/01/12";
// The neutral text the meet row's Location carries into report headers.
inline constexpr const char* MeetLocationText = "Corvalen";

// The three entries the label printer list adds after the installed printers.
inline const QStringList DotMatrixPrinters = {QStringLiteral("DMP ON LPT1:"), QStringLiteral("DMP ON LPT2:"),
                                              QStringLiteral("DMP ON LPT3:")};

// Reads the setup array (getsetup), opens the meet database (OpenDB) and fills `v` from the meet and
// printers rows, the setup array and the installed printers. Sets SetupCourseText in the array (not
// the file) and rewrites the lane patterns when `lanes` does not hold exactly twelve rows.
// Throws DbError when the meet table cannot be read.
void loadMeetSetup(MeetSetupValues& v);

// A date box ("mm/dd/yy" or "dd/mm/yy") as a date, the two-digit year widened by
// widenTwoDigitYear. Invalid when the box is incomplete or names no date.
QDate boxDate(const QString& text, bool dayFirst);
// A date in the box form.
QString dateBoxText(const QDate& date, bool dayFirst);
// A date box's text when the order of day and month changes: the date it holds in the order before,
// shown in the order after, so that OK stores the same date. A text that holds no date in the order
// before (an empty mask, a date typed in part) stays as it is.
QString reorderedDateBox(const QString& text, bool dayFirstBefore, bool dayFirstAfter);

// Called around the setup file realignment that OK may start: true before, false after.
using SetupNotice = std::function<void(bool shown)>;

// The OK procedure: checks `v` in order and, when every check passes and the course question is
// answered Yes, writes the meet and printers rows, the setup elements and the current-meet globals,
// gives every event the meet's course, realigns the meet folders' setup files and returns true.
// On a refusal (a message shown, a question answered No) it returns false having written nothing;
// `v` may have been tidied (emptied limits, "0.00" surcharges) and the window shows it back.
bool saveMeetSetup(MeetSetupValues& v, const SetupNotice& notice = {});

// Messages of the OK procedure.
namespace meetsetupmsg
{
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* ReminderColonTitle = "Reminder:";
inline constexpr const char* DirectorData = "Please complete meet director and pool data.";
inline constexpr const char* LimitValues = "Check values for event limits";
inline constexpr const char* EntryLimits = "Please enter the ENTRY LIMITS per swimmer allowed in this meet";
inline constexpr const char* Lanes = "Please enter the correct number of lanes (4-12)";
inline constexpr const char* Dates =
    "Please enter start, ending, use since and age-updates (2 digit year) i.e. 02/03/12\r\r"
    "AGE-UP DATE is the date by which ages are calculated for this meet.\r\r"
    "TIMES SINCE DATE is the after which seed times are to selected on Halvorsite.";
inline constexpr const char* HostTeam =
    "Please enter the name of the HOST TEAM or the acting HOST TEAM for this meet.";
// A text the setup file cannot hold (outside code page 1252), the field and its characters named.
inline constexpr const char* SetupFileText =
    "The %1 contains characters that the meet's setup file cannot hold: %2\r\r"
    "Please change them; the setup file would keep \"?\" in their place.";
inline constexpr const char* MeetNameField = "meet name";
inline constexpr const char* HostTeamField = "host team name";
inline constexpr const char* PrintSizeField = "print size";
inline constexpr const char* IncorrectDates = "Incorrect dates.";
inline constexpr const char* PastDates =
    "This meet is dated in the past.\r\rPlease verify your Meet Dates of "
    "%1  TO  %2.\r\rAre these dates correct?";
inline constexpr const char* CourseQuestion =
    "You have set your meet up for a pool that is %1.\r\r            IS THIS CORRECT?";
inline constexpr const char* CourseTitle = "Course Length?";
inline constexpr const char* NoviceScoring =
    "After setting up your meet EVENTS, set up your scoring choices using SCORING on the Main Screen.";
// What a refused write did not save (platform/savefailure.h gives the why).
inline constexpr const char* NotSavedWhat = "The meet setup";
} // namespace meetsetupmsg
