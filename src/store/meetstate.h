#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class Database;

// The shared current-meet state of the system, with the system's names as members. One instance,
// reached through meetState(); tests replace it with a fresh one through resetSharedState().
// Everything runs on the one user-interface thread, so there is no locking.
struct MeetState {
    // Open handles: the meet tables go through MeetDatabase; the report scratch tables through
    // ReportDatabase (the same connection for a single user, a local file for a network operator).
    std::shared_ptr<Database> MeetDatabase;
    std::shared_ptr<Database> ReportDatabase;

    QString ProgramFolder; // where the program keeps its data (CORVALEN_HOME or the user data folder)
    QString BasePath;     // folder of the meet folders: ProgramFolder, or the main computer's for an operator
    QString MeetFolder;   // current meet folder name, "data" + number
    QString ReportFolder; // folder of the report database
    QString ReportDatabasePath; // file of the report database

    // Database password of the original file format; kept as a setting with its default. SQLite files
    // carry no password, so it is never passed to the engine.
    QString MeetDatabasePassword = QStringLiteral("wolvkar804");

    // Setup array: slot 0 the count line of the file read last, slots 1..85 the elements.
    QStringList SetupValues = QStringList(86);

    qint16 NetworkUserLevel = 1;
    qint16 MaxMeets = 999;
    bool StartupBusy = false;
    bool FullSchemaUpdate = false;

    // Loaded from the meet and printers rows and the setup array.
    QString MeetName;
    QString MeetHead1;
    QString MeetHead2;
    QString DateFormat = QStringLiteral("mm/dd/yyyy");
    QString MeetCourseOrder;
    QString MeetCourse;
    qint16 LaneCount = 6;
    // Lane numbers of a pool in ascending order, positions 1..n after GetLaneNumbers(n); 0 is scratch.
    QVector<qint16> LaneOrder = QVector<qint16>(13);
    qint16 MeetTypeCode = 1;
    qint16 MastersMeet = 0;
    qint16 HeatLaneEntry = 0;
    qint16 PreferredEntry = 0;
    qint16 NoviceUser = 0;
    qint16 DqCodeSet = 0;

    QString Printer1Choice;
    QString Printer2Choice;
    QString Printer1Name;
    QString Printer1Driver;
    QString Printer1Port;
    QString Printer2Name;
    QString Printer2Driver;
    QString Printer2Port;
    int PrintSizePercent = 100;

    // Decoded from setup element 44 by getsetup.
    qint16 PageTwips = 1440;
    qint16 BlankLinesAtPageEnd = 2;

    bool SyncOn = false;

    // Sync and upgrade switches set by the main window's key chords.
    QString SyncTestMode = QStringLiteral("L");
    QString CountryVersion = QStringLiteral("0");
    bool UseTestUpgradeSource = false;

    // Run state of the main window and its commands (reset by every start).
    qint16 ResultsEntryFlag = 0;      // results entry opened in this run
    bool ResultsEntryOpen = false;    // the results-entry screen is loaded
    qint16 EntriesWarningCount = 0;   // showings of the results-begun warning (none from 10 on)
    qint16 ResultsEntryOpenCount = 0; // Enter Results commands that got past their checks
    qint16 TimerSetupMode = 0;        // 0 results entry, 1 timer set-up, for the results set-up dialog
    qint16 ScoreFromResultsEvent = 0; // the scoring screen opened from results entry
    // The scoring run's hand-over values. ScoreOutputMode: 0 normal, 1 the score page heads the
    // results web page (written into ScoreHtmlPath), 2 the team scores go into the text results.
    qint16 ScoreOutputMode = 0;
    qint16 ScoreDivision = 0;   // the single division to score, 0 = none
    QString ScoreHtmlPath;      // the results web page file of the Meet Results screen
    qint16 ScoreFirstEvent = 0; // the range handed to the scoring screen by the Meet Results screen
    qint16 ScoreLastEvent = 0;
    // Empty when the scoring screen is used by hand; "1", then "B", "M" or "F", then the event in 3
    // when results entry starts a run; "0B" after an event's results were printed.
    QString CurrentTeamScoresMode;
    bool SyncReminderStop = false;    // athlete sync-data reminders suppressed
    qint16 TimerRetryDelay = 2;       // seconds between polls of a timing console
    // The last ratios of a window rescale, by which the entry screens scale their grid columns.
    float GridScaleX = 1.0F;
    float GridScaleY = 1.0F;
    // The event position the results-entry screen keeps between visits; a new meet sets it to 1.
    qint16 LastResultsEvent = 0;

    // Shared results values of the event on the results-entry screen, read by the timer forms, the
    // save and the scoreboard link.
    qint16 PrelimAnswer = 1;                // 1 while the prelims of an event with finals are on the screen
    QString CurRound = QStringLiteral("F"); // round letter "P" or "F" of the screen's round
    qint16 CurSubEvent = 0;                 // sub-event index of the current results event ("A" = 1)
    qint16 TimerHeat = 1;                   // heat number for the timer data
    qint16 TimerRetryTries = 3;             // tries of a timing console poll

    // The meet's in-meet cut options, five characters: meet type, A list, B list, awards, scoring.
    // Reloaded by GetCutType and GetABCutOptions, set by the cut-off times screen.
    QString CutType = QStringLiteral("     ");
};

// The current-event state that GetEventData loads: one event at a time, the one loaded last.
// Flags are -1 for true and 0 for false; an empty CurEventFormat means the event does not exist.
struct CurrentEvent {
    QString CurEventFormat;
    QString CurEventIR;
    QString CurEventSex;
    qint16 CurMultiAge = 0;
    qint16 CurDiving = 0;
    QString CurStroke;
    QString CurEventTitle;
    qint16 CurSeparateBy = 0;
    qint16 CurPrelimLanes = 0;
    qint16 CurFinalLanes = 0;
    QString CurPrelimLetter;
    QString CurFinalLetter;
    qint16 CurScored = 0;
    QString CurSequenceFormat;
    qint16 CurAlternating = 0;
    QString CurEventDistance; // the distance with its course letter ("400Y", "100M"), for the split legs
};

inline constexpr const char* ProgramVersion = "1.2105";

MeetState& meetState();
CurrentEvent& currentEvent();

// The current meet's database. Throws DbError (NotOpen) when no meet database is open, so that a
// step without a meet fails with a clear message instead of reaching through a null handle.
Database& meetDatabase();

// Drops the current state (closing nothing explicitly: handles close when their last owner goes)
// and starts from the defaults. For start-up and tests.
void resetSharedState();
