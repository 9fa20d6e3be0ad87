#pragma once

#include "platform/db/recordset.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The heat sheet builder behind the heat sheet screen: the screen's options as plain values, the
// builder's state that lives as long as the screen (its module-level variables), and the entry
// points that the screen and the other sheet documents call. Core logic, no widgets.

// Document types: the index of the chosen `opt` option button.
namespace sheetdoc
{
inline constexpr qint16 HeatSheets = 1;
inline constexpr qint16 LaneCards = 2;
inline constexpr qint16 LabelsForCards = 3;
inline constexpr qint16 LaneSheets = 4;
inline constexpr qint16 EntriesPerTeam = 5;
inline constexpr qint16 MeetDuration = 6;
inline constexpr qint16 PsychSheets = 7;
inline constexpr qint16 WarmupTotals = 11;
inline constexpr qint16 SingleTeam = 12;
inline constexpr qint16 FinishJudge = 13;
} // namespace sheetdoc

// One member per control of the screen that the builder reads, under the control's name. An option
// array holds the index of its chosen button (0 when none is chosen); a check box is true when
// checked; a text box or a list holds its text as shown.
struct HeatSheetOptions {
    qint16 opt = sheetdoc::HeatSheets; // document type (sheetdoc::)
    qint16 Opttimedfinal = 1;          // 1 "Prelims/Timed Finals", 2 "Finals"
    qint16 optnumbers = 1;             // 1 "Even and Odd", 2 "Even Only", 3 "Odd Only", 4 "Defined Sequence"
    QString ComboSequences;            // chosen entry; the sequence id in characters 41 to 45
    QString txtstartnum;               // "Start with EV#:"
    QString txtendnum;                 // "End with EV#:"
    qint16 OptPsych = 1;      // 1 "Psych Sheets by TIME", 2 "By TEAM-Alpha", 3 "By TEAM-Time", 0 none
    bool chkslowfast = false; // "PSYCH sheets SLOW-FAST"
    qint16 optcolumn = 1;     // 1 "ONE column", 2 "TWO column", 3 "THREEcolumn", 0 none
    qint16 optteam = 1;       // 1 "Team INITIALS", 2 "Team NAME"
    // 0 "2x4 Sheet cards", 1 "2x2 Sheet cards", 2 "3x5 Continuous", 3 "1x3 Sheet cards",
    // 4 3x5 inch sheet cards; -1 none
    qint16 optdesign = 0;
    qint16 chklabel = 1;        // 1 "Sheet Labels 3x10", 2 one-across continuous labels, 3 "Dymo Printer"
    QString txtLabelRow;        // "Start with Label Row:"
    bool chkblanks = false;     // "Print BLANK Cards"
    QString txtblanks;          // "No. of BLANKS:"
    QString txtHeatStart;       // "Start with Heat:"
    QString ComboTeams;         // "For Which Team(Cards/Labels)?": entry text, team id in characters 51 to 60
    QString ComboWhichTeam;     // "Choose ONE Team": entry text, team id in characters 51 to 60
    bool chkheatlane = false;   // "NO Heats/Lanes Shown"
    bool ChkLaneOrder = false;  // "Sort by LANE/EVENT/HEAT"
    bool chkHTML = false;       // "Print in HTML Format"
    bool ChkNewPage = false;    // "New Page Each Event"
    bool chkemptylanes = false; // "Empty Lanes"
    bool chkrelaynames = false; // "Indiv. Relay Names"
    bool chkMessages = false;   // "Messages"
    bool chkrecords = false;    // "Records"
    bool chkCuts = false;       // "Cut Times"
    bool ChkLastfirst = false;  // "LAST name first"
    bool chkcapital = false;    // "Capitalize Athlete Names"
    bool ChkCapTeams = false;   // "Capitalize Team Names"
    bool chkages = false;       // "Age"
    bool chkgender = false;     // "Gender"
    bool ChkEXH = false;        // "Mark EXIB"
    bool ChkOVC = false;        // "Mark OVC's"
    bool chkseedtimes = false;  // "Seed Times"
    bool ChkCourse = false;     // "Seed Course"
};

// The builder's state: the screen's variables shared by Sequence, PRINTNOW, GetEntrants and the
// procedures they call. The screen owns one for its life; values carry over between documents as
// stated. Members the screen sets: ReportTableName, EarlyResultsOn, ScreenLaneCount, and LanePos
// before GetEntrants of a lane sheet.
struct HeatSheetBuilder {
    // Set by the screen.
    QString ReportTableName = QStringLiteral("hstable"); // scratch table of the documents
    bool EarlyResultsOn = false;                         // "Results of Earlier Heats" checked
    qint16 ScreenLaneCount = 0;                          // the meet's lanes, taken per print (0: LaneCount)

    // Event range (Sequence).
    qint16 ActiveSequenceId = 0;
    qint16 StartEvent = 0;
    qint16 EndEvent = 0;
    qint16 EventStep = 1;
    qint16 OddEven = 0;
    qint16 UseSequence = 0;
    QVector<qint16> SequenceOrders; // positions 1..n (position 0 holds 0)
    bool StopBuild = false;

    // Entrant selection (GetEntrants).
    Recordset Entrants;
    bool QueryFailed = false;
    QString EntrantFilter;      // the WHERE clause, with "?" for its values
    QVariantList EntrantValues; // the values bound to EntrantFilter
    QString EntrantOrder;
    qint16 FinalHeatLimit = 0;
    qint16 TotalHeats = 0;

    // The walk of a document.
    qint16 EventNum = 0;
    qint16 RangePos = 0;
    bool InSequence = false;
    qint16 SeqOrder = 0;
    QString SeqRound;
    QString SeqFormat;
    qint16 LastSeqOrder = 0;
    qint16 LastEventNum = 0;
    bool PsychMode = false;
    bool PrevPsych = false;
    bool SavedPsych = false;
    bool DivingSplit = false;
    bool ScoredPass = false;
    bool EarlyResultsPass = false;
    qint16 SubGroup = 0;
    qint16 SubGroupCount = 0;
    QVector<qint16> SubGroupLows;
    QVector<qint16> SubGroupHighs;
    QString RoundCode = QStringLiteral("F");
    qint16 RoundLanes = 0;
    QString EventNumText;
    qint16 CurHeat = 0;
    qint16 CurLane = 0;
    QString LastHeatText;
    qint32 RelayColumn = 0;

    // Rows and their counters (32-bit: a large meet passes 32767 rows).
    qint32 RowOrder = 0;
    qint32 SequenceNo = 0;
    qint32 PsychRank = 0;
    qint32 PsychCount = 0;
    qint32 PsychHeat = 0;
    qint32 TieRun = 0;
    qint32 BlockLines = 0;
    qint32 HeadLines = 1;
    qint64 BlockStart = -1; // rowid of the first row of the open block
    bool MarkBlockStart = false;
    bool NoBlockYet = true;
    bool EventStartRow = false;
    bool InFirstHeat = false;
    qint16 LanePos = 1;
    qint16 UpToLane = 0;
    qint16 FillHeat = 0;
    bool FillToEnd = false;
    bool ExtrasWritten = false;
    bool ForceFirstHeat = false;
    bool AnyRows = false;
    QVector<qint16> DoneAlternating;
    qint16 DoneAlternatingCount = 0;
    qint32 LoopCounter = 0;
    QString SavedPlace;

    // Texts of the formatters and extras.
    QString EventTitle;
    QString EventHeading;
    QString StrokeText;
    QString NameText;
    QString TimeText;
    QString RawTime;
    QString GradeText;
    qint16 CutCount = 0;
    QVector<QString> CutTexts; // 1..5

    // ---- the legacy lane cards (getathletes, printcards, ONEACROSSCARDS)
    QStringList CardLines;         // 1..CardCount the card lines; element 0 is scratch space
    qint32 CardCount = 0;          // entrants on entry to getathletes, card lines after it
    QVector<qint32> EntrantIndex;  // 1..n: athlete numbers of swdata.qv (record = number + 1)
    qint16 CardLineMode = 0;       // the line mode the entry-list path last used: 4, or 12 for finals
    qint16 PreseedFlag = 0;        // 1 when the event line's column 53 is "1", else 2
    qint16 DivingFlag = 0;         // -1 for a diving event
    qint32 BlankCount = 0;         // blank cards; 0 for the ordinary cards
    QStringList RelayFileLines;    // RELAY<n>.QV of the relay event in work
    int RelayFileCount = 0;
    QStringList RelayNames;        // 1..20: the relay's swimmers on the card in work
    qint16 PrinterErrorFlag = 0;   // 1 once the director stopped after a printer error
    QByteArray AthleteRecord;      // the last swdata.qv record of the heat scan
    double CardLeft = 0;           // inches: the first card's corner
    double CardTop = 0;
    double CardX = 0;              // inches: the corner of the card in work
    double CardY = 0;
};

// The progress strip: dobar(text, percent) draws "Assembling Report   " + percent; a percent of -1
// (with an empty text) hides it. May be empty.
using SheetProgress = std::function<void(const QString& text, int percent)>;

// The text and share of the progress strip for `current` of `last` (last at least 1).
int dobarPercent(double current, double last);
QString dobarText(double current, double last);
// Draws through `progress` (when set).
void dobar(const SheetProgress& progress, double current, double last);

// Turns the range options into StartEvent, EndEvent, EventStep (or the active sequence's
// SequenceOrders); StopBuild with its message when the range is unusable.
void Sequence(const HeatSheetOptions& o, HeatSheetBuilder& s);

// Builds the chosen document into the scratch table and hands it to its output (template, card or
// label writer). Called after Sequence left StopBuild clear.
void PRINTNOW(const HeatSheetOptions& o, HeatSheetBuilder& s, const SheetProgress& progress = {});

// Selects the entrants of s.EventNum for the document's round into s.Entrants (TotalHeats set);
// QueryFailed with its message when the query cannot run.
void GetEntrants(const HeatSheetOptions& o, HeatSheetBuilder& s);
