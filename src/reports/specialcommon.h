#pragma once

#include "platform/db/statement.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Database;

// What the special reports share: number texts in the forms the reports print, the team items of
// the screen's lists, and one prepared INSERT per kind of scratch row.
namespace specialtext
{
// The general number text of a single-precision value: up to seven significant digits, no
// trailing zeros ("3.5", "6", "12.34").
QString general(double value);
// One decimal, rounded half away from zero; minIntegerDigits 1 for "#0.0" and "###0.0" (0.5 ->
// "0.5"), 0 for "##.0" (0.5 -> ".5").
QString oneDecimal(double value, int minIntegerDigits);
// text cut to width, then padded with blanks to exactly width.
QString cell(const QString& text, int width);
// Columns 1-30 of a team item (blanks kept) and the numeric value of columns 31-40.
QString itemName(const QString& item);
qint32 itemTeamId(const QString& item);
// A stored time text's numeric value equals the code (9999.66 ...), within a hundredth's fraction.
bool isCode(double value, double code);
// The path of a template of the report folder ("zarndual.rpt").
QString templatePath(const char* file);
} // namespace specialtext

// Rows of one scratch table written through one prepared INSERT of the named fields; a field left
// unset is stored Null.
class ScratchRows
{
public:
    ScratchRows(Database& db, const QString& table, const QStringList& fields);
    // Starts a new row with every field unset.
    void clear();
    // Sets a field of the row (a text is cut to `width` when width > 0).
    void set(const QString& field, const QVariant& value);
    void set(const QString& field, const QString& text, int width);
    // Stores the row; the row keeps its values.
    void write();
    int written() const { return m_written; }

private:
    Statement m_insert;
    QHash<QString, int> m_index;
    QVariantList m_values;
    int m_written = 0;
};
