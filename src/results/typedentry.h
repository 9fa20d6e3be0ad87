#pragma once

#include <QString>

#include <array>

struct ResultsScreenState;

// What the Time cell of the results grid becomes when a typed value commits: digits to a time (or a
// diving score), letters to a result code, anything else refused with the reason to show. Pure text
// work, so the grid handler only applies the outcome to its row.

enum class TypedKind {
    Empty,         // the cell was emptied: empty time, blank seconds
    Time,          // a time or a diving score
    Code,          // "DQ", "SCR" or "NS"
    BadCharacters, // refused: the digits-or-letters reminder
    InvalidTime,   // refused: under 10.00 seconds or more than 59 seconds
};

struct TypedEntry {
    TypedKind kind = TypedKind::Empty;
    QString cellText; // what the Time cell shows (empty on a refusal)
    QString seconds;  // the decimal-time cell (empty on a refusal)

    bool refused() const { return kind == TypedKind::BadCharacters || kind == TypedKind::InvalidTime; }
};

// The boxes a refusal shows (title "Reminder").
QString badCharactersMessage();
QString invalidTimeMessage();

// The typed text of the Time cell to its outcome. A row holding a DQ code takes only "DQ"; the course
// factor converts swimming times after the range check (diving scores are never converted).
TypedEntry convertTypedEntry(const QString& typed, bool rowHasDqCode, bool diving, float courseFactor);

// The course factor from setup element 35: the value after its first character when that is "1"
// and the element is longer than one character, else 1.
float courseFactorFromSetup(const QString& element35);

// The average of the watch times summed so far as a seconds text with two decimals: the sum rounded
// to whole hundredths, divided by the count, cut to hundredths. Empty when the count is not above 0.
QString averageWatchSeconds(double sum, int count);

// The caption of watch label `count` (1-5): "#", the count, two blanks, the time.
QString watchLabelText(int count, const QString& time);

// The entries field that keeps watch time `count` (1-3) of a round ("P" prelims, else finals).
QString watchFieldName(const QString& round, int count);

// The commit check of the results grid's Time column, on the screen's state.

// The cells of the row being committed, by the grid's column indices (ResultsCols). The grid's
// before-update handler adapts its row: the Time column reads and writes the value about to be
// committed, the other columns the working-table row.
class TypedEntryRow
{
public:
    virtual ~TypedEntryRow() = default;
    virtual QString cell(int col) const = 0;
    virtual void setCell(int col, const QString& value) = 0;
};

// The five watch-time labels under the grid (slots 0-4 are watch(1)-watch(5)).
struct WatchLabels {
    std::array<QString, 5> caption;
    std::array<bool, 5> visible{};
};
void EraseWatches(WatchLabels& labels);

// Another row became current: the watch times belong to one swimmer, so the count and the sum
// start again and the labels are hidden.
void resetWatchesForRow(ResultsScreenState& s, WatchLabels& labels);

// Before the Time cell of the current row commits: the X undo, a typed time or code or the refusal
// box, the record mark, the watch times. False when the value was refused (its box shown): the Time
// cell keeps the text it held when the edit began (SavedTimeText), StayOnRow is set, and the grid's
// handler cancels the commit. Watch times go to watch fields 1-3 of the round's entry.
bool CheckTypedEntry(ResultsScreenState& s, int colIndex, TypedEntryRow& row, WatchLabels& labels);

// The entries field of watch `count` of the round, written with the store's bounded busy retry;
// false (the director told) when it could not be written.
bool storeWatchTime(qint32 entryId, const QString& round, int count, const QString& seconds);

// The "Average Watch Times" box was released, now `checked`: explains averaging when switched on,
// hides the labels when switched off, and keeps the choice in position 1 of setup element 14 (saved
// with the setup).
void ToggleWatchAveraging(ResultsScreenState& s, bool checked, WatchLabels& labels);
QString averagingExplanation();

// Enter on the empty Time cell of a row with watch times: the average becomes the row's time (with
// its seconds and record mark) and the count starts again. False when there is no watch time to
// average (the key then works as it does on any cell).
bool placeWatchAverage(ResultsScreenState& s, TypedEntryRow& row);
