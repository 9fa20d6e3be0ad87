#pragma once

#include <QString>

// The small text rules that the time, name and title helpers share. Blanks here are the space
// character only (tabs and line feeds are kept), as the stored texts and file layouts expect.

QString TrimBlanks(const QString& text);

// The text with every C0 control character (U+0000 to U+001F: NUL, TAB, CR, LF, STX, EOT, ESC ...)
// turned into a blank. Names and other texts that go into records, files and scoreboard frames are
// stored this way, whatever path they came by (typed, pasted, imported); the length stays the same.
QString BlankControlCharacters(const QString& text);
QString LTrimBlanks(const QString& text);
QString RTrimBlanks(const QString& text);

// Characters start..start+length-1 of text, counted from 1; positions past the end give fewer
// characters (or none), never an error.
QString Mid(const QString& text, int start, int length);

// Blanks put in front, then only the last width characters kept: a longer text loses its first
// characters.
QString RightAlign(const QString& text, int width);

// Blanks put in front up to width; a longer text is kept whole.
QString PadLeft(const QString& text, int width);

// The two-decimal pattern: rounded to hundredths with halves away from zero, the integer part
// without leading zeros (none at all below 1) or with at least minIntegerDigits digits, a point and
// two decimals; a minus in front of a negative value. significantDigits is the precision the value
// is read with before rounding: 15 for a double, 7 for a value held in single precision.
// 83.45 -> "83.45", 0.5 -> ".50", 0 -> ".00"; with minIntegerDigits 2: 5.3 -> "05.30".
QString FormatHundredths(double value, int minIntegerDigits = 0, int significantDigits = 15);

// FormatHundredths of a single-precision value.
inline QString FormatHundredths(float value, int minIntegerDigits = 0)
{
    return FormatHundredths(static_cast<double>(value), minIntegerDigits, 7);
}
