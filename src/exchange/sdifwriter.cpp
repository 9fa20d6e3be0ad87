/*
 * Builds the fixed-width texts of SDIF records. Record::put places a text at its column in a line
 * of constant length, and the free functions turn stored meet values into the texts to place:
 * times, splits, codes, dates, names and points. They share no state, and apart from
 * NormalizeBirthDate, which changes its argument, they return a new text. Values that do not fit
 * or cannot be read end as blanks, a fixed fallback or the stored text, without an error.
 */
#include "exchange/sdifwriter.h"

#include "common/namesdates.h"

#include "platform/val.h"
#include "store/timetext.h"

#include <QVariant>

#include <cmath>

namespace sdif
{

Record& Record::put(int column, const QString& value, int width, Align align)
{
    // A column outside the record is ignored without a sign to the caller.
    if (column < 1 || column > RecordLength)
        return *this;
    QString v = value;
    if (width >= 0) {
        if (align == Align::Left)
            v = v.size() > width ? v.left(width) : v.leftJustified(width);
        else
            v = v.size() > width ? v.right(width) : v.rightJustified(width);
    }
    const int room = RecordLength - (column - 1);
    if (v.size() > room)
        v.truncate(room);
    // Overwrites exactly as many characters as it places. With the cut to room above, the record
    // keeps its 160 characters and later columns do not shift.
    m_text.replace(column - 1, v.size(), v);
    return *this;
}

QString padCut(const QString& text, int width)
{
    return text.size() > width ? text.left(width) : text.leftJustified(width);
}

QString timeText(const QString& seconds, const QString& courseLetter)
{
    const QString s = seconds.trimmed();
    QString t;
    const double v = Val(s);
    if (!s.isEmpty() && v > 0 && v < 10)
        t = QString::number(v, 'f', 2).rightJustified(8); // short swims stay times, not blanks
    else
        t = SecondsToTime(s, false);
    // A time under a minute may come with a bare colon, as in "  :45.12". Index 2 is where that
    // colon stands in the 8-character form, and blanking it gives "   45.12".
    const QString lead = t.trimmed();
    if (lead.startsWith(QLatin1Char(':')) && t.size() >= 3)
        t[2] = QLatin1Char(' ');
    // A text without a decimal point is taken as a result code and moved to the left: "NT" fills
    // the field as "NT" and six blanks.
    if (!t.contains(QLatin1Char('.')))
        t = padCut(t.trimmed(), 8);
    // Returned before the course letter is added, so a blank time never leaves a lone letter in
    // the field.
    if (t.trimmed().isEmpty())
        return QString(9, QLatin1Char(' '));
    return t + courseLetter.left(1);
}

QString splitSlot(const QString& split)
{
    QString t = split.size() > 8 ? split.right(8) : split.rightJustified(8);
    for (qsizetype i = 0; i < t.size(); ++i) {
        // Only the first non-blank character is looked at: in " 1:05.23" that is the 1, so the
        // colon after the minute stays.
        if (t[i] == QLatin1Char(' '))
            continue;
        if (t[i] == QLatin1Char(':'))
            t[i] = QLatin1Char(' ');
        break;
    }
    return t;
}

QString strokeCode(const QString& strokeName, bool relay)
{
    const QString name = strokeName.left(20).toUpper();
    if (relay)
        return name.contains(QLatin1String("FREESTYLE")) ? QStringLiteral("6") : QStringLiteral("7");
    // The place in this list is the code, so the order must not change: "Butterfly" holds FLY, the
    // fourth word, and gives "4".
    static const char* const words[] = {"FREESTYLE", "BACK", "BREAST", "FLY", "INDIV"};
    for (int i = 0; i < 5; ++i)
        if (name.contains(QLatin1String(words[i])))
            return QString::number(i + 1);
    return QString();
}

QString agePart(const QString& age, const char* none, bool highAge)
{
    const QString a = age.trimmed();
    const double v = Val(a);
    // "8" becomes "008" and then "08"; "12" becomes "0012" and then "12".
    if (v > 0 && !(highAge && v == 109))
        return (QStringLiteral("00") + a).right(2);
    return QString::fromLatin1(none);
}

QString eventSexCode(const QString& sexText)
{
    const QString s = sexText.left(10).toUpper();
    if (s.contains(QLatin1String("GIRL")) || s.contains(QLatin1String("WOMEN")))
        return QStringLiteral("F");
    if (s.contains(QLatin1String("MIX")))
        return QStringLiteral("X");
    return QStringLiteral("M");
}

QString distanceText(const QString& distance)
{
    return distance.trimmed().rightJustified(4).right(4);
}

void NormalizeBirthDate(QString& text, bool dayFirst)
{
    static const QString fallback = QStringLiteral("01011990");
    if (text.contains(QLatin1Char(' ')) || text.size() < 8) {
        text = fallback;
        return;
    }
    if (dayFirst) {
        // Day-first "25121985" becomes "12251985". The ranges are checked after the swap, when
        // month and day stand in their final places.
        text = text.mid(2, 2) + text.left(2) + text.mid(4);
        const double month = Val(text.left(2));
        const double day = Val(text.mid(2, 2));
        if (month < 1 || month > 12 || day < 1 || day > 31)
            text = fallback;
    }
}

QString birthDateText(const QString& stored, bool dayFirst)
{
    // A two-digit year (older meet files) is a birth year: never later than this year.
    if (stored.trimmed().size() == 8) {
        // This text is already month first, so it returns at once; NormalizeBirthDate would swap a
        // day-first meet's date a second time.
        const QDate born = readBirthDate(stored, dayFirst);
        if (born.isValid())
            return born.toString(QStringLiteral("MMddyyyy"));
    }
    QString t;
    // "12/25/1985" gives "12251985". A missing date becomes 8 blanks, which NormalizeBirthDate
    // then turns into its fallback.
    if (stored.trimmed().size() >= 10 && Val(stored.left(2)) > 0)
        t = stored.mid(0, 2) + stored.mid(3, 2) + stored.mid(6, 4);
    else
        t = QString(8, QLatin1Char(' '));
    NormalizeBirthDate(t, dayFirst);
    return t;
}

bool invalidRegNumber(const QString& reg)
{
    return Val(reg) > 0 && (Val(reg.mid(0, 2)) == 0 || Val(reg.mid(2, 2)) == 0);
}

QString swimmerName(const QString& last, const QString& first, const QString& mi, bool withInitial)
{
    QString name = last.trimmed() + QStringLiteral(", ") + first.trimmed();
    if (withInitial) {
        const QString initial = mi.trimmed().left(1);
        name += QLatin1Char(' ') + (initial.isEmpty() ? QStringLiteral(" ") : initial);
    }
    // The cut comes last, so a long name loses its initial first. 28 is also the width of columns
    // 12-39, by which the reader ties records to a swimmer.
    return name.left(28);
}

QString numberText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString pointsField(const QString& stored)
{
    constexpr int width = 4;
    const QString t = stored.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return stored;
    // Tries the most decimals first: 16.667 is 6 characters, 16.67 is 5, and 16.7 fits. Each try
    // rounds the full value again, so rounding errors do not add up.
    for (int decimals = 3; decimals >= 0; --decimals) {
        QString n = QString::number(v, 'f', decimals);
        // Zeros go only after a decimal point; without this test "100" would shrink to "1".
        if (n.contains(QLatin1Char('.'))) {
            while (n.endsWith(QLatin1Char('0')))
                n.chop(1);
            if (n.endsWith(QLatin1Char('.')))
                n.chop(1);
        }
        // A tiny negative value such as -0.0001 rounds to "-0.000" and is stripped to "-0".
        if (n == QLatin1String("-0"))
            n = QStringLiteral("0");
        if (n.size() <= width)
            return n;
    }
    return stored; // a whole number wider than the field: kept as stored
}

QString legAgeOrClass(const QString& age, const QString& schoolYear, qint16 meetTypeCode)
{
    if (meetTypeCode == 1 || meetTypeCode == 3)
        return padCut(age.left(2), 2);
    const QString year = schoolYear.trimmed();
    if (year.isEmpty())
        return QStringLiteral("  ");
    const double v = Val(year);
    // Another school year stays as stored, so "7" comes out as "7" and a blank.
    QString cls = year;
    if (v == 9)
        cls = QStringLiteral("FR");
    else if (v == 10)
        cls = QStringLiteral("SO");
    else if (v == 11)
        cls = QStringLiteral("JR");
    else if (v == 12)
        cls = QStringLiteral("SR");
    return padCut(cls, 2);
}

} // namespace sdif
