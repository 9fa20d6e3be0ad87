/*
 * Puts names into a fixed capitalisation and reads, widens and checks typed dates. The name
 * helpers return no value when a rule cannot be applied, and ProperName then switches both names
 * to a simpler rule. The date functions work on plain texts and QDate; CheckDate also takes the
 * field order from the meet state and reports refusals through a message box and its flag.
 */
#include "common/namesdates.h"

#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <optional>

namespace
{

// First character upper case, the rest lower case, character by character so that positions hold.
QString capitalised(const QString& s)
{
    QString result = s;
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = i == 0 ? result.at(i).toUpper() : result.at(i).toLower();
    return result;
}

// The character after position index put in upper case; nothing when there is none.
std::optional<QString> upperAfter(QString s, qsizetype index)
{
    if (index + 1 >= s.size())
        return std::nullopt;
    s[index + 1] = s.at(index + 1).toUpper();
    return s;
}

// Prefix, then the next character in upper case, then the rest in lower case.
std::optional<QString> prefixed(const QString& s, const QString& prefix)
{
    const qsizetype n = prefix.size();
    if (s.size() <= n)
        return std::nullopt;
    return prefix + s.mid(n, 1).toUpper() + s.mid(n + 1).toLower();
}

// The word rule for one name; nothing when a separator or prefix has no character after it.
std::optional<QString> wordRule(const QString& s)
{
    if (s.size() < 2)
        return s;
    // The first kind of separator found in this order decides, and only the letter after its first
    // occurrence is raised. "mary-ann smith" contains a blank, so it becomes "Mary-ann Smith". A
    // name with a separator never reaches the prefix rules.
    for (const QChar separator : {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('\''), QLatin1Char('.')}) {
        const qsizetype at = s.indexOf(separator);
        if (at >= 0)
            return upperAfter(capitalised(s), at);
    }
    const QString upper = s.toUpper();
    // The length test leaves short names whole: "vance" becomes "Vance", while "vandyke" becomes
    // "VanDyke".
    if (upper.startsWith(QLatin1String("VAN")) && s.size() > 5)
        return prefixed(s, QStringLiteral("Van"));
    if (upper.startsWith(QLatin1String("MC")))
        return prefixed(s, QStringLiteral("Mc"));
    if (upper.startsWith(QLatin1String("MAC")))
        return prefixed(s, QStringLiteral("Mac"));
    return capitalised(s);
}

// Length of the generation suffix that ends the name (" I", " III" ...), 0 when there is none.
qsizetype suffixLength(const QString& name)
{
    const QString upper = name.toUpper();
    // The leading blank is part of each test, so a name merely ending in "i" does not match. It
    // also keeps the tests apart: "SMITH III" ends in "III", not in " II", so their order does not
    // matter.
    if (upper.endsWith(QLatin1String(" I")) || upper.endsWith(QLatin1String(" V")))
        return 2;
    if (upper.endsWith(QLatin1String(" II")) || upper.endsWith(QLatin1String(" IV")) ||
        upper.endsWith(QLatin1String(" VI")))
        return 3;
    if (upper.endsWith(QLatin1String(" III")) || upper.endsWith(QLatin1String(" VII")))
        return 4;
    return 0;
}

// The fallback when the word rule cannot be made: plain capitalisation of both names as passed in.
QString fallbackName(const QString& passedIn)
{
    const QString trimmed = TrimBlanks(passedIn);
    // A name shorter than two characters comes back exactly as passed in, blanks included.
    return trimmed.size() < 2 ? passedIn : capitalised(trimmed);
}

} // namespace

// The two names succeed or fall back together. With the last name "smith-" nothing follows the
// separator, so the first name "mary ann" also gets the plain form, "Mary ann". The inputs are
// copied first because the fallback starts again from them.
void ProperName(QString& first, QString& last)
{
    const QString firstIn = first;
    const QString lastIn = last;

    const std::optional<QString> newFirst = wordRule(TrimBlanks(first));

    const QString trimmedLast = TrimBlanks(last);
    const qsizetype suffix = suffixLength(trimmedLast);
    std::optional<QString> newLast;
    if (suffix > 0) {
        // The suffix is cut off before the word rule; otherwise its blank would be taken as the
        // separator and its letters lowered. Extra blanks before it go as well.
        const std::optional<QString> rest =
            wordRule(RTrimBlanks(trimmedLast.left(trimmedLast.size() - suffix)));
        if (rest)
            newLast = *rest + trimmedLast.right(suffix);
    } else {
        newLast = wordRule(trimmedLast);
    }

    if (newFirst && newLast) {
        first = *newFirst;
        last = *newLast;
    } else {
        first = fallbackName(firstIn);
        last = fallbackName(lastIn);
    }
}

QString GetAge(const QDate& birthDate, const QDate& ageDate)
{
    if (!birthDate.isValid() || !ageDate.isValid())
        return QString();
    int years = ageDate.year() - birthDate.year();
    // The year difference counts one too many until the birthday is reached. Someone born on 29
    // February 2012 is 10 on 28 February 2023 and 11 on 1 March.
    if (birthDate.month() > ageDate.month() ||
        (birthDate.month() == ageDate.month() && birthDate.day() > ageDate.day()))
        --years;
    return QString::number(years);
}

int widenTwoDigitYear(int twoDigits, const QDate& today)
{
    const int first = today.year() - 80;
    // Places the digits in the century of the window's first year, then moves up if that falls
    // before the window. In 2026 the window starts at 1946: 45 gives 1945, so it becomes 2045.
    int year = first - first % 100 + twoDigits % 100;
    if (year < first)
        year += 100;
    return year;
}

int widenBirthYear(int twoDigits, const QDate& today)
{
    const int last = today.year();
    int year = last - last % 100 + twoDigits % 100;
    if (year > last)
        year -= 100;
    return year;
}

QDate readBirthDate(const QString& text, bool dayFirst)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3 || parts[0].size() != 2 || parts[1].size() != 2 ||
        (parts[2].size() != 4 && parts[2].size() != 2))
        return QDate();
    bool ok1 = false, ok2 = false, ok3 = false;
    const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2);
    int year = parts[2].toInt(&ok3);
    // toInt accepts a sign, so a year part such as "-5" has to be stopped here.
    if (!ok1 || !ok2 || !ok3 || year < 0)
        return QDate();
    // The number of characters decides, not the value: "26" is widened, "0026" stays the year 26.
    if (parts[2].size() == 2)
        year = widenBirthYear(year);
    return dayFirst ? QDate(year, b, a) : QDate(year, a, b);
}

namespace
{

void refuseDate(const char* message, qint16& flag)
{
    MsgBox(QString::fromLatin1(message), vb::OKOnly, QString());
    flag = 0;
}

} // namespace

void CheckDate(QString& text, qint16& flag, const QDate& meetStart)
{
    flag = -1;

    // Comparing with '0' to '9' keeps out the digits of other scripts, which QChar::isDigit would
    // accept.
    bool digitsOnly = text.size() == 8;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly) {
        refuseDate(ImproperDateFormatMessage, flag);
        return;
    }

    const bool monthFirst = meetState().DateFormat == QLatin1String("mm/dd/yyyy");
    const int month = ValInt(text.mid(monthFirst ? 0 : 2, 2));
    const int day = ValInt(text.mid(monthFirst ? 2 : 0, 2));
    const int year = ValInt(text.mid(4, 4));
    // The last test catches days the month lacks, such as 31 April.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1010 || year > 2050 ||
        !QDate::isValid(year, month, day)) {
        refuseDate(ImproperDateFormatMessage, flag);
        return;
    }

    // Day and month both take two digits, so the slashes fall in the same places in either order.
    // Checking the text again requires removing them first, as ten characters fail the length
    // test.
    text = text.mid(0, 2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.mid(4, 4);

    // Only the years are compared; a later day in the meet's own year is accepted.
    if (meetStart.isValid() && year > meetStart.year())
        refuseDate(ImproperDateMessage, flag);
}
