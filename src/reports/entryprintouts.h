#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The entry printouts screen's logic (Frmprintentries): what its controls hold, the team list, the
// stroke short forms, and every printout of the screen: the list reports (rows of ROSTER), the
// athlete entry labels and the team address labels (rows of GENERIC). Athletes, entries and legs are
// read from the meet database; the scratch rows are written through the report database, each
// printout's in one transaction. The window (reports/ui/frmprintentries) only copies controls in and
// out.

// The screen's choices, one member per control (option arrays as the index of the set option, -1
// when none of the array is set).
struct EntryPrintChoices {
    bool ChkCapital = false;
    int comboteamIndex = 0; // 0 "ALL TEAMS"
    QString comboteam = QStringLiteral("ALL TEAMS");
    bool chkrelays = false;
    bool ChkRelayEvents = false;
    int Option1 = 0; // 0 "Names + Codes Only" ... 5 "Names + REG# Only"; -1 none
    bool OptExcByEvent = false;
    QString TXTMAXTOT;
    QString TXTMAXINDIV;
    QString TXTMAXRELAY;
    QString TxtMaxTeamPerIndiv;
    QString TxtMaxTeamPerRelay;
    int Option2 = 2; // 0 code, 1 name, 2 team, 3 age; -1 none
    bool ChkSepSex = false;
    bool ChkNewPager = false;
    // The grid's choices.
    bool chkgrid = false;
    int optgrid = 3; // 1 "Female", 2 "Male", 3 "ALL", 4 "Mixed"
    bool ChkNewPage = false;
    int OptTimeorHeat = 1; // 1 "Show TIMES", 2 "Show HEAT/LANE"
    QString txtev1;
    QString txtev2;
    int OptOddEven = 1; // 1 "All Events at left", 2 "ODD Events Only", 3 "EVEN Events Only"
};

// The items of comboteam: "ALL TEAMS", then Left(team line, 35) per team in name order (the name in
// 25 characters, the team id in 26-35). A database failure is told and leaves "ALL TEAMS" alone.
QStringList entryTeamItems();

// The stroke short forms, in place on an event line (the untitled layout of LoadEventLines).
// shrinkit: the distance (columns 16-19) and a 4-character stroke code; unchanged without a match.
void shrinkit(QString& eventText);
// Shrink: the age head (columns 10-20) and the stroke word ("11 12 100 FREE", "11 12 200  MED. REL").
void Shrink(QString& eventText);
// The age range of columns 10-14 in printable form ("11-12", "15&OV", "10&UN").
void MarkAgeRange(QString& eventText);

// The entry grid's progress: step of steps, told at least once per team.
using EntryGridProgress = std::function<void(int step, int steps)>;

// "&Print/Preview": the grid when ticked, else the chosen list or the athlete entry labels. False when
// refused (a limits message, no data, a database failure) or when nothing was printed.
bool printEntries(const EntryPrintChoices& c, const EntryGridProgress& progress = {});
// "Print/Preview Addr.Labels": the teams' mailing labels. False when no team was there to label or a
// database failure was told.
bool printAddressLabels();
// Exit: the label rows of GENERIC are removed (a failure is passed over and logged).
void clearEntryLabels();

// The entry grid ("Print Entry Grid" ticked). The screen's progress bar follows `progress`. False
// when nothing was printed.
bool PrintGrid(const EntryPrintChoices& c, const EntryGridProgress& progress = {});

namespace entryprintmsg
{
inline constexpr const char* Caption = "Print Entries,  LIST or GRID";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* Help =
    "You may print data in a LIST or GRID format.\r\rAfter choosing format, choose the ALL or ONE team to print."
    "\r\rCheck Include Relay Events if you wish to show the relays an individual is on.";
inline constexpr const char* Labels =
    "Entry labels show each athlete's name and the events he/she is entered in. Print on sheet labels (Avery "
    "5160) 3 across and 10 down per sheet.\r\rYou may choose not to include the HEAT and LANE assignmets if you "
    "wish.";
inline constexpr const char* BySwimmer =
    "This report will show those athletes and relays that exceed the specified maximum number\r\rof events that "
    "they are permitted to enter.";
inline constexpr const char* ByEvent =
    "This report will show those teams that exceed the specified maximum number\r\rof swimmers that they are "
    "permitted to enter in each EVENT.";
inline constexpr const char* LimitBoxes =
    "This will show the athletes whose entries exceed the\rmaximum values you enter in the boxes.";
inline constexpr const char* EnterLimits = "Enter maximum limits desired in the boxes.";
inline constexpr const char* NoData = "No Data for this request.";
inline constexpr const char* NoteTitle = "Note";
inline constexpr const char* TooManyEvents =
    "There is only room for 14 events across the page.\r\rEither stop here and enter an appropriate event range\r\r"
    "or continue here and only see the first 14 events.";
inline constexpr const char* TooManyEventsTitle = "Too Many Events";
inline constexpr const char* NoAthletes = "No athletes selected.";
inline constexpr const char* DatabaseFailed = "The entry printout could not be built: %1";
} // namespace entryprintmsg
