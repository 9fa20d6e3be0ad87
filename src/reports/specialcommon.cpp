/*
 * Formats numbers and fixed-width cells for the special reports, takes team items apart by column,
 * and writes scratch rows. ScratchRows prepares its INSERT once; callers then repeat clear, set
 * and write, and the values reach the statement in the order of the field list.
 */
#include "reports/specialcommon.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <cmath>

namespace specialtext
{

QString general(double value)
{
    // Held in single precision: read back with its seven significant digits.
    const double rounded = QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7).toDouble();
    QString s = QString::number(rounded, 'f', 6);
    // Stops once the point is gone, so 12.340000 becomes 12.34 and 100.000000 becomes 100, not 1.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    // A tiny negative such as -0.0000001 is stripped down to -0.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString oneDecimal(double value, int minIntegerDigits)
{
    const bool negative = value < 0;
    // The small addend lifts products that binary arithmetic leaves just under a half. For 2.25
    // the result is 23 tenths, so whole is 2 and digit is 3.
    const double tenths = std::round(std::abs(value) * 10.0 + 1e-9);
    const long long whole = static_cast<long long>(tenths) / 10;
    const int digit = static_cast<int>(static_cast<long long>(tenths) % 10);
    QString intPart = whole == 0 ? QString() : QString::number(whole);
    while (intPart.size() < minIntegerDigits)
        intPart.prepend(QLatin1Char('0'));
    QString s = intPart + QLatin1Char('.') + QString::number(digit);
    // -0.04 rounds to no tenths and prints without a sign.
    if (negative && tenths > 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString cell(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString itemName(const QString& item)
{
    return item.left(30);
}

qint32 itemTeamId(const QString& item)
{
    return ValInt(item.mid(30, 10));
}

bool isCode(double value, double code)
{
    return std::abs(value - code) < 0.001;
}

QString templatePath(const char* file)
{
    const QString folder = meetState().ReportFolder;
    const QString name = QString::fromLatin1(file);
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

} // namespace specialtext

ScratchRows::ScratchRows(Database& db, const QString& table, const QStringList& fields)
{
    QStringList quoted, marks;
    // Quoting lets a reserved word such as ORDER be a column name; the upper-case key makes set()
    // ignore case.
    for (int i = 0; i < fields.size(); ++i) {
        m_index.insert(fields[i].toUpper(), i);
        quoted << QLatin1Char('"') + fields[i] + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    m_insert = db.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                          quoted.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                          marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    clear();
}

void ScratchRows::clear()
{
    m_values = QVariantList();
    m_values.reserve(m_index.size());
    for (int i = 0; i < m_index.size(); ++i)
        m_values << QVariant();
}

void ScratchRows::set(const QString& field, const QVariant& value)
{
    const int i = m_index.value(field.toUpper(), -1);
    // An unknown field stops a debug build and is otherwise ignored.
    Q_ASSERT(i >= 0);
    if (i >= 0)
        m_values[i] = value;
}

void ScratchRows::set(const QString& field, const QString& text, int width)
{
    set(field, QVariant(width > 0 ? text.left(width) : text));
}

void ScratchRows::write()
{
    // The values stay, so without clear() the next row inherits every field that is not set again.
    m_insert.execute(m_values);
    ++m_written;
}
