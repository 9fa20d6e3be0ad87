#pragma once

#include <QString>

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
