#pragma once

#include "platform/gridsource.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QuerySource;

// The two scratch pads (FrmEditEntries by event, frmEditEntriesbyAthlete by athlete) as plain values
// and commands: the lists they choose from, the fill of the scratch table `edit` of the report
// database, the grid's rows with their cell rules, the typed seed time stored at once, the save of
// the marks back to `entries` and the exit steps. The windows copy their controls into the choices
// below and make one call per command.

enum class ScratchPad { ByEvent, ByAthlete };

// Grid positions, as both pads bind them (the handlers address columns by position).
enum ScratchColumn : int {
    ScrSwid = 0,
    ScrNum = 1,
    ScrScr = 2,
    ScrExh = 3,
    ScrOvc = 4,
    ScrBonusSwim = 5,
    ScrBonusEntry = 6,
    ScrName = 7,
    ScrTime = 12,
    ScrCourse = 13,
    ScrChanged = 14, // by athlete only
    ScrEvnum = 15,   // by athlete only
};

// The presentation order options OptSort(0..3); None when no option is set.
enum class ScratchOrder { None = -1, Name = 0, Team = 1, Age = 2, Time = 3 };

// One grid column as a pad lays it out (widths in twips).
struct ScratchColumnSpec {
    const char* field;
    const char* caption;
    int widthTwips;
    Qt::Alignment alignment;
    bool editable;
    bool checkBox;
    bool hidden;
};
const std::vector<ScratchColumnSpec>& scratchColumns(ScratchPad pad);
// The grid's width: 10905 twips by event, 11100 by athlete.
int scratchGridWidthTwips(ScratchPad pad);

// ComboEvents: one 50-character line per event number, in number order; an event split into sub
// age groups is listed once, with its first row; event number 0 is not listed.
QStringList scratchEventLines();
// The event number a line of ComboEvents stands for (its leading number), 16-bit.
qint16 scratchEventNumber(const QString& line);
// ComboTeam: "ALL TEAMS", then the first 35 characters of each team line (name in 1-25, id 26-35).
QStringList scratchTeamLines();
// The team id of a ComboTeam line (characters 26-35 read as a number).
qint32 scratchTeamId(const QString& line);

// The ORDER BY text of an order option (the age order sorts by grade in a meet of type 2); empty
// for None, when the caller keeps the text of the previous fill.
QString scratchOrderText(ScratchPad pad, ScratchOrder order, qint16 meetTypeCode);

// What SetGrid of the pad by event reads from the screen.
struct EventPadChoice {
    QString eventLine; // ComboEvents text
    int teamIndex = 0; // ComboTeam ListIndex; 0 = "ALL TEAMS"
    QString teamLine;  // the chosen ComboTeam line
};

// What SetGrid of the pad by athlete reads from the screen.
struct AthletePadChoice {
    bool individuals = true; // OptIR(1); else OptIR(2) "Relays"
    int teamIndex = 0;
    QString teamLine;
    int sex = 0;           // OptSex: 0 Both, 1 Female (F or X), 2 Male (M or X)
    qint32 sequenceId = 0; // SequenceFilterId; 0 = no sequence
};

// What a fill gives the window.
struct ScratchFill {
    bool filled = false;    // false: the database failed (told); `edit` is as it was
    qint16 eventNumber = 0; // by event: PadEventNumber
    bool diving = false;    // by event: the event is a diving event (CurDiving)
    QString labelEvent;     // by event: "Event # n " and the event's line, as stored
    int count = 0;          // rows written; 0 when nothing was selected (Label9 keeps its text)
};

// SetGrid's fill of `edit` for the pad by event: the table emptied, the event loaded
// (GetEventData), every entry of the event (of one team) copied in seed-time order. An event
// without entries shows "NO DATA for event n". The busy pointer shows meanwhile.
ScratchFill fillEventPad(const EventPadChoice& choice);
// The same for the pad by athlete, with its filters; nothing selected shows "NO DATA available".
ScratchFill fillAthletePad(const AthletePadChoice& choice);

// "n ENTRIES" for Label9.
QString scratchCountText(int count);
// "TEAM:  " and characters 1-25 of the chosen ComboTeam line, for LabelTeam.
QString scratchTeamLabel(const QString& teamLine);

// The seed-time typing of the TIME cell: the cell's new text and whether it is to be stored. A
// refusal shows its message and gives the previous text back. Digits are minutes, seconds and
// hundredths (a diving score with two decimals); "N" anywhere is "NT".
struct SeedTyping {
    QString cell;
    bool store = false;
};
SeedTyping seedTimeTyping(const QString& typed, const QString& previous, bool diving);

// Stores the seed time of a typed cell text into the first entry of the athlete in the event, at
// once and without marking it changed; a busy database is retried a bounded number of times. False
// (and told) when it could not be stored. No such entry stores nothing and is no failure.
bool storeSeedTime(qint16 eventNumber, qint32 athleteId, const QString& cellText, bool diving);

// The grid's rows: the `edit` rows in the chosen order, with the cell rules. A typed cell is checked
// and written by setValue: SCR, EXH and OVC as they are; BONUS SWIM refused (told) unless the TIME
// cell holds the bonus marker "B"; BONUS ENTRY adding or removing the marker (and clearing BONUS
// SWIM); TIME by the seed-time typing, stored into `entries` at once. In the pad by athlete every
// written cell marks its row changed ("Y"), and each row's time is typed by its own event's kind.
// A refusal that was told leaves lastError() empty.
class ScratchPadSource final : public GridSource
{
public:
    // padEventNumber and diving: the event of the pad by event (unused by athlete).
    ScratchPadSource(ScratchPad pad, const QString& orderText, qint16 padEventNumber = 0,
                     bool diving = false);
    ~ScratchPadSource() override;

    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;
    bool setValue(int row, int col, const QVariant& v) override;
    bool editable(int col) const override;
    QString lastError() const override { return m_error; }
    void refresh() override;

    QString name(int row) const;
    qint32 athleteId(int row) const;
    qint16 eventNumber(int row) const;
    bool diving(int row) const;

private:
    bool write(int row, const QList<std::pair<const char*, QVariant>>& fields);

    ScratchPad m_pad;
    std::unique_ptr<QuerySource> m_rows;
    qint16 m_padEvent;
    bool m_padDiving;
    QSet<int> m_divingEvents; // by athlete: the diving events of the meet
    QString m_error;
};

// SaveGrid: the marks of the `edit` rows written to their entries (by athlete only the rows marked
// changed, each to the event of its own row), with haschanged set, and a scratch's places, multi and
// prelim time cleared; all in one transaction, retried a bounded number of times while another
// computer holds the database. When it cannot be written the director is told which rows were not
// saved and false comes back: the rows stay in `edit` and the pad must stay open with them.
bool saveScratchPad(ScratchPad pad, qint16 padEventNumber);

// The exit steps before the unload: empty heat and lane numbers of every entry of the meet set to
// 0 (a failure is told and passed over), the pad's re-seed reminder, then the save. When the save
// failed the director is asked whether to leave without saving; false (the pad stays open) on No.
bool scratchPadExit(ScratchPad pad, qint16 padEventNumber);

// "Terminology Used Here".
void showScratchPadHelp();

// The initial-letter search: from row `current` to the row whose NAME starts with `letter` (the
// next one after the current row, wrapping once), else the first row with a later initial, else
// the last row. nameOf gives a row's NAME. Returns the row; `current` when there are no rows.
int scratchLetterSearch(int rowCount, const std::function<QString(int)>& nameOf, int current, QChar letter);

// The pad by athlete's sequence choice: the program-wide active sequence (setup element
// SetupActiveSequenceId, in memory only) becomes the id, "0" for none.
void setActiveSequence(qint32 sequenceId);

namespace scratchmsg
{
inline constexpr const char* EventCaption = "Edit Entries";
inline constexpr const char* AthleteCaption = "Scratch Pad";
inline constexpr const char* AllTeams = "ALL TEAMS";
inline constexpr const char* EntriesDesign = "Entries";
inline constexpr const char* Entries = " ENTRIES";
inline constexpr const char* TeamLabel = "TEAM:  ";
inline constexpr const char* NoDataForEvent = "NO DATA for event ";
inline constexpr const char* NoData = "NO DATA available";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NotBonus =
    "NOT a BONUS entry. To make this a BONUS entry click the BONUS ENTRY column.";
inline constexpr const char* PointRefused = "Only use digits or NT for No Time\r\rEnter 12345 for 1:23.45";
inline constexpr const char* DigitsOnly = "Only use digits or NT for No Time.\r\rEnter 12345 for 1:23.45";
inline constexpr const char* InvalidTime =
    "Invalid time\r\rAll times must be entered WITHOUT punctuation and with the\r"
    "last digit being the HUNDREDTHS digit.\r\rTimes must be more than 10.00 seconds\r\r"
    "Enter 12345 for 1:23.45";
inline constexpr const char* EventExitReminder =
    "After Scratching or Un_Scratching or identifying BONUS swims, you must RE-SEED\r"
    "the affected events for the changes to take effect.";
inline constexpr const char* AthleteExitReminder =
    "After making any chenges here, you must RE-SEED \rthe affected events for the changes to take effect.";
inline constexpr const char* Help =
    "Athletes may be designated as SCR, EXH, BONUS and OVC here. Each of the categories\r"
    "is BY the EVENT and the events affected MUST be re-SEEDED for these to take effect.\r\r\r"
    "EXHibition means a swimmer is going for a TIME ONLY and may NOT score or move into a final.\r\r"
    "SCRatch is quickly to be able to remove an athlete from an event. If designated as SCR\r"
    "here then he/she will not show in the event when it is re-seeded. \r\r"
    "A BONUS enty is one that allows a swimmer who has not made a time standard to enter the meet anyway "
    "and is seeded after all non-bonus entries if permitted to compete.\r"
    "To indicate that an entry is a BONUS entry click the BONUS ENTRY column for that athlete.\r"
    "To indicate that you ARE ALLOWING the bonus entry to swim check the BONUS SWIM column.\r\r"
    "OVC is to flag the fact that the swimmer needs a VERIFICATION CARD to verify\r"
    "his performance in the event at this meet. These may be exported separately for checking.\r\r"
    "Seed time may be edited here, DIGITS ONLY or 'N' for NT.\r\r"
    "These may be changed at any time BUT the event must be re-seeded to take effect.";

// Fixed texts of the windows.
inline constexpr const char* EventNote =
    "Use ALT-N or ALT-V to go to Next or Previous event.  Use F9 then the event number to jump to an "
    "event.  Or pull down event list to choose an event:";
inline constexpr const char* SeedNote = "Edit Seed Time, DIGITS only or 'N' for NT";
inline constexpr const char* BonusClickNote = "To make an entry a bonus entry, click the BONUS ENTRY column.";
inline constexpr const char* BonusNote =
    "A BONUS ENTRY is one that has not made an entry time.  To ALLOW a BONUS entry into the meet CHECK the "
    "BONUS box here. IF UN-CHECKED THEN WILL NOT BE SEEDED.";
inline constexpr const char* EventSearchNote =
    "When in NAME order and in NAME Column, just type a letter to move to the first name that starts with "
    "that letter. Type letter again to move through the list.";
inline constexpr const char* AthleteSearchNote =
    "When in NAME order and on NAME Column, just type a letter to move to the first name that starts with "
    "that letter. Type letter again to move through the list.";
inline constexpr const char* ScratchNote =
    "ONLY SCRATCH ATHLETES FROM TIMED FINAL EVENTS OR FROM PRELIMS AND ONLY BEFORE THEY HAVE COMPETED.";

// Our own texts: what could not be done, and why.
inline constexpr const char* NotFilled = "The scratch pad could not be filled.";
inline constexpr const char* NotSavedRows = "These entries were not saved:";
inline constexpr const char* MarksNotSaved = "The marks of the scratch pad";
inline constexpr const char* NotSavedMore = "... and %1 more";
inline constexpr const char* NotSavedStays =
    "The scratch pad stays open with them. Try again in a moment (change the choice or Exit).";
inline constexpr const char* SeedTimeNotSaved = "The seed time";
inline constexpr const char* RepairNotSaved = "The repair of empty heat and lane numbers";
inline constexpr const char* LeaveUnsaved = "Leave without saving these changes?";
} // namespace scratchmsg
