#pragma once

#include <QString>

// SDIF version 3 records as plain text: a record is 160 characters that start blank and are filled
// at fixed 1-based columns. One character is one byte of code page 1252 (the text-file layer writes
// them so), so a column counted in characters is a column of the file. No database here: the export
// turns the meet into values, these functions place them.
namespace sdif
{

inline constexpr int RecordLength = 160;

enum class Align { Left, Right };

class Record
{
public:
    Record() : m_text(RecordLength, QLatin1Char(' ')) {}
    explicit Record(const QString& code) : Record() { put(1, code); }

    // Places `value` from `column` (1-based). Without a width the value is placed whole and runs on
    // into the next columns, never past column 160. With a width it is cut or padded to it first:
    // left-aligned keeps its first characters and pads on the right, right-aligned keeps its last
    // characters and pads on the left.
    Record& put(int column, const QString& value, int width = -1, Align align = Align::Left);
    Record& putRight(int column, const QString& value, int width) { return put(column, value, width, Align::Right); }

    const QString& text() const { return m_text; }
    QString field(int column, int width) const { return m_text.mid(column - 1, width); }
    bool startsWith(const char* code) const { return m_text.startsWith(QLatin1String(code)); }

private:
    QString m_text;
};

// A text cut or padded on the right to `width`.
QString padCut(const QString& text, int width);

// The 9-character time text of a stored seconds text: 8 time characters and the course letter
// (one blank when the time is blank). 60 s and more " 1:05.23"; 10 s to under 60 "   45.12"; above 0
// and under 10 "    9.87"; the result codes "NT", "DQ", "SCR", "NS" left-aligned; empty or 0 blank.
QString timeText(const QString& seconds, const QString& courseLetter);

// A split time as its G0 slot holds it: right-aligned in 8 characters (a longer text keeps its last
// 8), and a leading colon blanked as in the time fields, so ":35.05" reads "   35.05"; readers take
// a colon only with a minute before it.
QString splitSlot(const QString& split);

// The stroke code of an event: the stroke name as the event line holds it (its first 20
// characters), upper-cased and searched in order; empty for an individual event whose name holds
// none of the words (it is not exported). A relay is never without a code.
QString strokeCode(const QString& strokeName, bool relay);

// One half of an event age code: the last two characters of "00" + the age when its value is above
// 0 (and not 109 for a high age), else `none` ("UN" or "OV").
QString agePart(const QString& age, const char* none, bool highAge);

// The event sex code of an event's sex text (its first ten characters): "F" for girls or women,
// "X" for mixed, "M" otherwise; without regard to case.
QString eventSexCode(const QString& sexText);

// The event distance right-aligned in 4 characters.
QString distanceText(const QString& distance);

// The 8-character birth date text of a stored birth date: characters 1-2, 4-5 and 7-10 when the text
// is at least 10 characters after trimming and its first two characters have a value above 0, else
// 8 blanks. Then normalised: a blank anywhere gives "01011990"; a day-first meet swaps day and
// month and gives "01011990" for a month or day out of range.
QString birthDateText(const QString& stored, bool dayFirst);
void NormalizeBirthDate(QString& text, bool dayFirst);

// Whether a registration number fails the check: its value is above 0 while characters 1-2 or 3-4
// have the value 0.
bool invalidRegNumber(const QString& reg);

// "Last, First M" (the middle initial's first character, a blank when there is none) or, without
// the initial, "Last, First"; cut to 28 characters.
QString swimmerName(const QString& last, const QString& first, const QString& mi, bool withInitial);

// A value of a number field as written: the text trimmed ("" for an empty value).
QString numberText(const QVariant& value);

// The 4-column points field of a stored points text: a number in its shortest decimal form that fits
// the 4 columns, rounded to the decimals that fit ("5.000" "5", "2.500" "2.5", "7.333" "7.33",
// "16.667" "16.7", ".500" "0.5"), so a tie's average keeps its value; any other text as stored (the
// field then keeps its last characters, as every right-aligned field does).
QString pointsField(const QString& stored);

// The two-character age or class of a relay leg: the age's first two characters in an age-group or
// masters meet, else the school year as FR/SO/JR/SR for 9-12 or as stored, cut or padded to 2.
QString legAgeOrClass(const QString& age, const QString& schoolYear, qint16 meetTypeCode);

} // namespace sdif
