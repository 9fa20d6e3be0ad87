#pragma once

#include "sheets/sheetoptions.h"

#include <QString>
#include <QStringList>

#include <functional>

// The builders of the heat sheet screen's documents, by the system's procedure names, in one table
// that each document's owner fills. The screen hands a builder its choices as plain values and the
// builder's state; no builder reads a widget. An empty entry tells the director that the document
// "is not available yet".

// The choices of the screen that the documents read: the heat sheet builder's options and the panels
// of the other documents.
struct SheetChoices {
    HeatSheetOptions options;
    QString caption;              // the chosen document's caption ("Lane Sheets" ...)
    bool Opt1BySwimmer = false;   // "By Swimmer" of "Single Team Heat Sheet" ("By Event" otherwise)
    QString ComboTeam;            // "Choose a Team:" of "Relay Name Sheets"; "ALL TEAMS" or a team entry
    bool ChkIncludeCodes = false; // "Include ID's"
    QString combowhichlanes;      // "ALL Lanes" or "Lane n" of "Lane Sheets for which Lanes?"
    qint16 OptSpacing = 2;        // 1 single, 2 double spacing
    qint16 OptHeats = 1;          // 1 all, 2 even, 3 odd heats
    QString TxtNumPerPage;        // "Num. Events Per Pg."
    bool ChkTwoPerPage = false;   // "TWO events per page"
    bool chkhalfpage = false;     // "HALF PAGE per event"
    qint16 OptWholeMeet = 0;      // 0 "For Whole Meet", 1 "For Indicated Events or a sequence"
    QStringList sequenceItems;    // the entries of ComboSequences in order (Meet Duration walks them)
    int sequenceIndex = -1;       // the chosen entry
    QStringList laneItems;        // the entries of combowhichlanes in order
};

// What a builder works with besides the choices: the screen's builder state (range, sequence orders,
// lanes) and the few services of the screen's window.
struct SheetContext {
    HeatSheetBuilder& state;
    SheetProgress progress;
    std::function<void(QString& fileName)> saveHtml; // FrmHTML.save: in the proposal, out the name
    // meettimes.times: the time line's format asked (and stored in the setup); false after Cancel.
    std::function<bool()> meetTimes;
};

using SheetBuilderProc = std::function<void(const SheetChoices& choices, SheetContext& context)>;

namespace sheetbuilder
{
inline constexpr const char* PRINTNOW = "PRINTNOW";
inline constexpr const char* PRINTBYATHLETE = "PRINTBYATHLETE";
inline constexpr const char* PRINTLANESHEETS = "PRINTLANESHEETS";
inline constexpr const char* ENTRIESPERTEAM = "ENTRIESPERTEAM";
inline constexpr const char* TIMEFORMEET = "TIMEFORMEET";
inline constexpr const char* RELAYSHEETS = "RELAYSHEETS";
inline constexpr const char* WARMUPLISTS = "WARMUPLISTS";
inline constexpr const char* HTMLEVENTS = "HTMLEVENTS";
inline constexpr const char* SCOREBOARD = "SCOREBOARD";
} // namespace sheetbuilder

// Replaces the entry of `name` (an empty procedure empties it); returns the one it replaced, so a
// test can put it back.
SheetBuilderProc setSheetBuilder(const QString& name, SheetBuilderProc proc);
SheetBuilderProc sheetBuilder(const QString& name);
// The names of the table, filled or not.
QStringList sheetBuilderNames();

// Runs the builder of `name`; an empty entry says "<caption> is not available yet." Returns whether a
// builder ran.
bool runSheetBuilder(const QString& name, const SheetChoices& choices, SheetContext& context);

// ---- the screen's own documents

// The live-results index page "eventlist.htm" in the HTML folder (element 48): the events of the
// range, two to a table row, each linked to its results page "ev<N>p.htm" / "ev<N>f.htm".
void HTMLEVENTS(const SheetChoices& choices, SheetContext& context);

// One scoreboard file "E<eee>.SCB" per event of the range, in the folder chosen by the director
// (stored in element 50): the swimmers of every heat, lane by lane.
void SCOREBOARD(const SheetChoices& choices, SheetContext& context);

// The page's lines, from plain values (no database): the head, the event cells and the closing lines.
struct EventListEntry {
    qint16 number = 0;
    QString title;         // abbreviated title
    bool twoPages = false; // prelims and finals
    // A multi-age event's finals, one page per sub group ("ev2fA.htm"): its letter and age label.
    // Empty: one finals page.
    struct SubFinal {
        QString letter;
        QString ageLabel;
    };
    QList<SubFinal> subFinals;
};
QStringList eventListPageLines(const QString& meetName, const QString& head1, const QString& head2,
                               const QString& startDate, const QList<EventListEntry>& events);

// One entry of a scoreboard file.
struct ScoreboardSwimmer {
    QString first;
    QString last;
    QString initials;
    int heat = 0;
    int lane = 0;
    // The heat's place in the file: the heat itself, or for a multi-age event's finals the heat
    // after those of the sub groups before its own.
    int boardHeat = 0;
};
// The 38-character line of an entry. style: positions 1, 3 and 5 of element 34.
QString scoreboardEntryLine(const ScoreboardSwimmer& s, bool relay, int nameWidth, bool firstNameFirst,
                            bool capitalise, bool initialOnly);

namespace sheetmsg
{
inline constexpr const char* NotAvailable = "%1 is not available yet.";
inline constexpr const char* EventListName = "eventlist.htm";
inline constexpr const char* Overwrite = "Overwrite current file: %1?";
inline constexpr const char* Saved = "File: \r\r%1\r\r     saved.";
inline constexpr const char* SavedTitle = "Saved!";
inline constexpr const char* ChooseFolder =
    "Now choose the DRIVE and FOLDER into which you will save these files.\r\r"
    "Navigate to the correct folder and Click SAVE to specify the path.";
inline constexpr const char* ChooseFolderTitle = "Navigate to desired folder";
inline constexpr const char* FolderDialogTitle = "Choose FOLDER and SAVE";
inline constexpr const char* Cancelled = "Operation Cancelled";
inline constexpr const char* DiskError = "Disk Error!    RETRY?";
inline constexpr const char* DiskErrorTitle = "Problem";
inline constexpr const char* Finished = "File(s) created for the Scoreboard Program in \r\r\r     %1";
inline constexpr const char* FinishedTitle = "Finished";
inline constexpr const char* NoFiles =
    "No file was created for the Scoreboard Program: no event of the range has swimmers in heats and "
    "lanes for this round.";
inline constexpr const char* LeftOut = "These entries are not in the scoreboard files:";
inline constexpr const char* LeftOutUnseeded = "no heat or lane";
inline constexpr const char* LeftOutTaken = "the heat and lane of another entry";
inline constexpr const char* LeftOutTitle = "Entries left out";
inline constexpr const char* DivingLeftOut = "Diving events get no scoreboard file (%1).";
} // namespace sheetmsg
