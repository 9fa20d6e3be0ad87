#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The old dual-meet score sheet of the legacy printer (LegacyResultsPrinter::dual): the events of a
// range with the swimmers of two teams side by side, their times, places and points and the running
// score, on the printer, or as text or a web page in the output file.

// What the sheet reads of the meet-results screen, filled by its caller.
struct DualSheetOptions {
    QString team1;             // combodual(1) "Choose one of the two Teams": its chosen entry
    QString team2;             // combodual(2) "Choose the other Team"
    bool showAll = false;      // optshow(1) "Show ALL"
    bool teamScores = false;   // chkteamscores "Team Scores"
    bool html = false;         // chkHTML "Print in HTML Format"
    bool definedSequence = false; // optnumbers(4) "Defined Sequence"
    bool capitalize = false;   // chkcapitalize "Capitalize Athlete Names"
    int passCount = 1;
    // The events loop, and the event lines by event number (the sequence's events from 1).
    int startEvent = 1;
    int endEvent = 0;
    int eventStep = 1;
    QStringList eventLines{QString()};
    QVector<qint16> sequenceEvents{0};
    // One event's result lines in finishing order: "1" at column 5 for an exhibition swim, name 6-35
    // (first name 6-15, last name 16-35; the relay letter at 6), team 36-55, time or code 61-68,
    // heat 71-73, lane 74-75.
    std::function<QStringList(int event)> resultLines;
};

namespace dualmsg
{
inline constexpr const char* PointValues = "You must enter POINT VALUES for scoring on the SCORING screen.";
inline constexpr const char* RelayPointValues = "You must enter RELAY POINT VALUES for scoring on the SCORING screen.";
inline constexpr const char* Reminder = "Reminder";
inline constexpr const char* Referee = "Referee: _________________________________";
inline constexpr const char* SheetNotSaved = "The dual meet sheet";
} // namespace dualmsg

// The point values of points.qv in the meet folder: the count of individual places, their points,
// the count of relay places, their points; each list has five places of 0 more than were read.
struct DualPointValues {
    QVector<int> individual{0}; // from 1
    int individualCount = 0;
    QVector<int> relay{0};
    int relayCount = 0;
    int firstLine = 0;  // the value of the first line (0: no individual values)
    int relayLine = 0;  // the value of the relay count line
};
DualPointValues ReadPointValues();
