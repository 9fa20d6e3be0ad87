#pragma once

#include <QString>

class Database;

// The six counts of the main window for one meet database.
struct MainCounts {
    int missingSyncData = 0;   // LabeNumbers(0): athletes that lack what the web sync needs
    int athletes = 0;          // LabeNumbers(1): athlete rows proper (ir "I"), relay rows not counted
    int athletesInEvents = 0;  // LabeNumbers(2): distinct athletes with an individual entry
    int individualEntries = 0; // LabeNumbers(3)
    int relayEntries = 0;      // LabeNumbers(4)
    int teams = 0;             // LabeNumbers(5): named teams, the unattached ones ("UNAT…") left out
};

MainCounts countMeet(Database& db);

// The counts and the meet line of the current meet; MeetName is set from its meet row. False when no
// meet database is open or it cannot be read (what failed is logged); `meetLine` stays empty when the
// meet has no meet row.
bool readCurrentMeetCounts(MainCounts& counts, QString& meetLine);

// What the main window's commands check before they open a screen, in the current meet database.
// Each is false when no meet database is open or it cannot be read.
namespace meetholds
{
bool entries();
bool cutTimes();    // a cut row with a name
bool relayEvents(); // an event whose IR is "R"
bool events();
bool athletes();
bool teams();
// Results entered: an entry, neither scratched nor a bonus, with a final place and a final time
// (read through ReportDatabase, as the results screens write it).
bool results();
} // namespace meetholds

// The meet line as shown: "Meet Name:   " + name + "   " + start date in dateFormat ("mm/dd/yyyy" or
// "dd/mm/yyyy"). `start` is the stored date text. The label showing it takes no access key, so an
// "&" of the name is shown as it is.
QString meetLineCaption(const QString& meetName, const QString& start, const QString& dateFormat);

// The main window's title for the current state (NetworkUserLevel, setup element 29, MeetName).
QString mainCaptionText();

// Captions of the main window before the first refresh.
inline constexpr const char* InitialMainCaption = "Corvalen  MEET MANAGER";
inline constexpr const char* InitialMeetLine = "Meet";
inline constexpr const char* InitialCount = "/";
