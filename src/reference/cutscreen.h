#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class GridSource;

// The logic of the cut-off times screen (frmcut): the meet's in-meet cut lists (table cuts1 of the
// meet database) edited as a grid of work rows in hstable of the report database, and the meet's cut
// options. The window holds the controls; this holds the screen's state and one function per command.

namespace cutmsg
{
inline constexpr const char* Caption = "Cut-Off Times  (F1 for HELP)";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NotSaved = "The cut lists";
inline constexpr const char* MaximumCuts = "Maximum of 5 cuts";
inline constexpr const char* EnterName = "Enter name in box and click Add a Cut again";
inline constexpr const char* AddedTitle = "Added";
inline constexpr const char* NoteTitle = "Note";
inline constexpr const char* ClickDelete = "Click anywhere in the column to be deleted first.";
inline constexpr const char* ConfirmDeletion = "Confirm Deletion";
inline constexpr const char* EnterNewName = "Enter new name and click Rename Cut again.";
inline constexpr const char* ClickRename = "Click anywhere in the COLUMN to be renamed.";
inline constexpr const char* ConfirmRename = "Confirm Rename";
inline constexpr const char* MergeTitle = "MERGE?";
inline constexpr const char* AbortedTitle = "Aborted";
inline constexpr const char* SharedEvents = "Some events are shared, cannot combine. Edit if necessary and re-try.";
inline constexpr const char* ClickExport = "Click anywhere in the column to be exported first.";
inline constexpr const char* ConfirmExport = "Confirm Export";
inline constexpr const char* RemindersTitle = "Reminders";
inline constexpr const char* EraseTitle = "Erase?";
inline constexpr const char* NoCuts = "No Cuts entered yet";
inline constexpr const char* AwardsChoice = "Make a choice for AWARDS.";
inline constexpr const char* ScoringChoice = "Make a choice for SCORING.";
inline constexpr const char* ProperChoices = "Make proper choices for the A and B cut times.";
inline constexpr const char* NeedACut = "Must have a cut time for an 'A' meet.";
inline constexpr const char* NeedABCuts = "Must have cut times for an 'A-B' meet.";
inline constexpr const char* ExportFilter = "TXT Files |*.txt";
inline constexpr const char* ImportFilter = "Text(*.txt) | *.txt ";
inline constexpr const char* FileVersionPrefix = "Corvalen version ";
QString notTimedFinals();
QString help();
QString added(const QString& name);
QString sureDelete(const QString& caption);
QString confirmRename(const QString& caption, const QString& newName);
QString merge(const QString& first, const QString& second);
QString sureExport(const QString& caption);
QString exportReminders();
QString importReminder();
QString fileExists(const QString& path);
QString chooseAnother(const QString& path);
QString exported(const QString& path);
QString seedTimesReminder();
} // namespace cutmsg

// What the window's controls show; option numbers are the system's control indexes.
struct CutScreenValues {
    int meetType = 1;        // Option1(1..3); 0 none chosen
    int aCutAMeet = -1;      // ComboACutAMeet entry, -1 none
    int aCutABMeet = -1;     // ComboACutABMeet
    int bCutABMeet = -1;     // ComboBCutABMeet
    int awardsA = 0;         // OptAwards(1..3) of the 'A' frame, 0 none
    int awardsAB = 0;        // OptAwards(4..7) of the 'A-B' frame, 0 none
    int scoringA = 0;        // Option2(1..2), 0 none
    int scoringAB = 0;       // Option2(3..5), 0 none
    bool seedTimes = false;  // ChkSeedormeet
    QString nameBox;         // txtCut
    bool nameBoxEnabled = false;
    int column = -1;         // the grid's current column
    QString merge1;          // Combocut1
    QString merge2;          // ComboCut2
    // Frames: shown, and the 'A' frames enabled.
    bool frameAMeet = true, frameABMeet = false, frameAAwards = true, frameABAwards = false;
    bool frameAScore = true, frameABScore = false, aFramesEnabled = false;
};

// What SetGrid leaves for the window besides the values.
struct CutGridLayout {
    bool rows = false;        // hstable has rows (else columns and choosers stay as they were)
    QStringList columns;      // captions of the list columns shown (lists 1..5)
    QStringList choosers;     // entries of the three cut-list choosers
    QStringList mergeNames;   // entries of both merge choosers
};

class CutScreen
{
public:
    enum class Pending { None, Add, Rename };

    // The grid's work rows: EVENT, MESSAGE1, RECORD1..5, cut1..5 of hstable.
    std::unique_ptr<GridSource> gridSource() const;

    // Opening: SetGrid, then the brief help and the reminder about events that are not timed finals.
    void open(CutScreenValues& v);
    // SetGrid: work rows, list names, choosers and the stored options. Throws DbError.
    void SetGrid(CutScreenValues& v);
    // SaveCuts: CutType from the options, then cuts1 rewritten from the work rows in one
    // transaction. False (reported) when it could not be written.
    bool SaveCuts(CutScreenValues& v);
    // The click handler of Option1(option): sets the meet type and the frames.
    void meetTypeChosen(CutScreenValues& v, int option) const;
    // The mouse steps: a meet type picked with the mouse, an awards or scoring option picked with the
    // mouse, and the seed-time box cleared by a click.
    void meetTypeReleased(CutScreenValues& v, int option);
    void awardsOrScoringReleased(CutScreenValues& v, bool awards);
    void seedTimesReleased(const CutScreenValues& v) const;
    // COMPATIBLE: the meet type against the scoring options; reports a conflict.
    bool COMPATIBLE(const CutScreenValues& v);
    void help() const;

    // The commands; each begins by saving (the window commits the open cell first). SetGrid runs
    // inside where the command changed lists; `refresh` tells the window to show the values again.
    void cmdAdd(CutScreenValues& v);
    void cmdDelete(CutScreenValues& v);
    void cmdRename(CutScreenValues& v);
    void CmdMerge(CutScreenValues& v);
    void CmdExport(CutScreenValues& v);
    void CmdImport(CutScreenValues& v);
    void CmdPrint(CutScreenValues& v);
    // Exit: true when the window may close (hstable emptied).
    bool cmdexit(CutScreenValues& v);

    const CutGridLayout& layout() const { return m_layout; }
    const QStringList& CutNames() const { return m_names; }
    int CutCount() const { return m_names.size(); }
    bool ScoringCompatible() const { return m_compatible; }
    Pending pending() const { return m_pending; }
    // The list name of a grid column (2..6), empty for the others.
    QString columnName(int column) const;

private:
    void loadGrid(CutScreenValues& v);
    QString buildCutType(const CutScreenValues& v) const;
    void renumberAB(const QStringList& before, const QString& renamedFrom = {}, const QString& renamedTo = {});
    bool changeLists(const std::function<void()>& change);
    QStringList m_names;   // every list name in name order (list 1 first)
    QStringList m_retired; // names a rename replaced, whose rows the next save removes
    CutGridLayout m_layout;
    bool m_compatible = true;
    Pending m_pending = Pending::None;
};

// The screen's time forms: a stored seconds text as the grid shows it (a time under ten seconds
// too), and the export's time digits.
QString cutShownTime(const QString& seconds);
QString cutExportDigits(const QString& seconds);
// The export file path for the chosen one: its file name's extension replaced by ".txt".
QString cutExportPath(const QString& chosen);
