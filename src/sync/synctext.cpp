/*
 * Prepares the attribute texts, dates and numbers that a sync request carries, and picks values
 * back out of the XML reply. Dates are first read as real dates and fall back to rearranging the
 * typed characters. A reply must pass ReplyTable before it becomes a document; the lookups then
 * answer a missing tag, index or attribute with empty text or zero, so an empty document needs no
 * special case. The day or month order is taken from meetState() at the time of each call.
 */
#include "sync/synctext.h"

#include "common/namesdates.h"
#include "platform/db/database.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "sync/replytable.h"

#include <QDate>
#include <QRegularExpression>

#include <charconv>

QString FormatArgs(const QString& templ, const QStringList& values)
{
    QString out;
    out.reserve(templ.size() + 64);
    const qsizetype n = templ.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = templ.at(i);
        if (c == QLatin1Char('{')) {
            qsizetype j = i + 1;
            while (j < n && templ.at(j).isDigit() && templ.at(j).unicode() < 128)
                ++j;
            // At least one digit and a closing brace are needed. "{}", "{x}", an index past the
            // values or a number too large for int falls through, and the brace is copied as an
            // ordinary character.
            if (j > i + 1 && j < n && templ.at(j) == QLatin1Char('}')) {
                bool ok = false;
                const int index = templ.mid(i + 1, j - i - 1).toInt(&ok);
                if (ok && index >= 0 && index < values.size()) {
                    out += values.at(index);
                    i = j + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString XmlAttr(const QString& name, const QString& value, bool forced)
{
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': escaped += QLatin1String("&amp;"); break;
        case '"': escaped += QLatin1String("&quot;"); break;
        case '\'': escaped += QLatin1String("&apos;"); break;
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '\t': escaped += QLatin1String("&#9;"); break;
        case '\n': escaped += QLatin1String("&#10;"); break;
        case '\r': escaped += QLatin1String("&#13;"); break;
        default:
            // Characters XML does not allow at all are dropped.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                break;
            escaped += c;
        }
    }
    // The test is on the escaped text, so a value made up entirely of dropped control characters
    // counts as empty too.
    if (escaped.isEmpty() && !forced)
        return QString();
    return name + QLatin1Char('=') + Quoted(escaped);
}

namespace
{

bool dayFirst()
{
    return meetState().DateFormat.trimmed().startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
}

// A typed date read in the meet's order: month/day/year or day/month/year ("/" or "-"), or a
// year-first date; a two-digit year is widened as Meet Setup's date boxes widen it.
QDate readTypedDate(const QString& t, bool dayFirstOrder)
{
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    // The \2 demands the same separator twice: 3/4/2010 and 3-4-2010 match, 3/4-2010 does not.
    static const QRegularExpression yearLast(QStringLiteral("^(\\d{1,2})([/-])(\\d{1,2})\\2(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = yearFirst.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = yearLast.match(t);
    if (!m.hasMatch())
        return QDate();
    int year = m.captured(4).toInt();
    if (m.captured(4).size() == 2)
        year = widenTwoDigitYear(year);
    const int a = m.captured(1).toInt();
    const int b = m.captured(3).toInt();
    // QDate is invalid for an impossible day or month, which is how IsoDate() learns to use its
    // fallback.
    return dayFirstOrder ? QDate(year, b, a) : QDate(year, a, b);
}

QString twoChars(const QString& part)
{
    // "5" becomes "05"; a longer part keeps its last two characters, so "123" becomes "23".
    if (part.size() < 2)
        return part.rightJustified(2, QLatin1Char('0'));
    return part.right(2);
}

} // namespace

QString IsoBirthDate(const QString& stored)
{
    const QDate born = readBirthDate(stored, dayFirst());
    // readBirthDate() gets the first try because of its own rule for two-digit years; a text it
    // cannot read is handled as a plain typed date.
    return born.isValid() ? born.toString(QStringLiteral("yyyy-MM-dd")) : IsoDate(stored);
}

QString IsoDate(const QString& typed)
{
    const bool dmy = dayFirst();
    const QString t = typed.trimmed();
    const QDate d = readTypedDate(t, dmy);
    if (d.isValid())
        return d.toString(QStringLiteral("yyyy-MM-dd"));

    // Not a date: the characters keep their places; the first part is the month (day-first: day).
    QString year, first, second;
    const auto slash = [&](int i) { return i < t.size() && t.at(i) == QLatin1Char('/'); };
    if (t.size() == 10 && slash(2) && slash(5)) {
        year = t.mid(6, 4);
        first = t.mid(0, 2);
        second = t.mid(3, 2);
    } else if (t.size() == 8 && slash(2) && slash(5)) {
        year = QStringLiteral("20") + t.mid(6, 2);
        first = t.mid(0, 2);
        second = t.mid(3, 2);
    } else {
        // Parts of other widths are cut at the first and last slash. In month-first order
        // 1/45/2010 gives year "20" + "10", month "01" and day "45", so 2010-01-45. With one slash
        // both searches find the same place, and the result is empty.
        const qsizetype a = t.indexOf(QLatin1Char('/'));
        const qsizetype b = t.lastIndexOf(QLatin1Char('/'));
        if (a < 0 || a == b)
            return QString();
        year = QStringLiteral("20") + t.right(2);
        first = twoChars(t.left(a));
        second = twoChars(t.mid(a + 1, b - a - 1));
    }
    const QString& month = dmy ? second : first;
    const QString& day = dmy ? first : second;
    return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
}

QDomDocument parseSyncReply(const QByteArray& text)
{
    // Built only from a text the reply reader passed: no document type in any encoding, and no nesting
    // deep enough to make the build slow.
    if (ReplyTable::parse(text).refused())
        return QDomDocument();
    QDomDocument doc;
    if (!doc.setContent(text))
        return QDomDocument();
    return doc;
}

int TagCount(const QDomDocument& doc, const QString& tag)
{
    return doc.elementsByTagName(tag).size();
}

QString NodeAttr(const QDomNode& node, const QString& attribute)
{
    if (node.isNull() || !node.isElement())
        return QString();
    return node.toElement().attribute(attribute);
}

QString GetTagAttr(const QDomDocument& doc, const QString& tag, int index, const QString& attribute)
{
    const QDomNodeList list = doc.elementsByTagName(tag);
    if (index < 0 || index >= list.size())
        return QString();
    return NodeAttr(list.at(index), attribute);
}

QString GetErrors(const QDomDocument& doc)
{
    QString out;
    const QDomNodeList list = doc.elementsByTagName(QStringLiteral("error"));
    for (int i = 0; i < list.size(); ++i)
        out += NodeAttr(list.at(i), QStringLiteral("message")) + QLatin1String("\r\n");
    return out;
}

double GetLastSync()
{
    Database* db = meetState().MeetDatabase.get();
    if (!db)
        return 0;
    // v stays null when the query delivers nothing; ok then stays false and the result is 0, as it
    // is for text that is no number.
    QVariant v;
    resumeNext([&] { v = db->scalar(QStringLiteral("SELECT lastSync FROM meet ORDER BY rowid LIMIT 1")); });
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
    return ok ? d : 0;
}

QString plainNumber(double value)
{
    // The longest finite double in fixed notation takes under 330 characters, so the buffer holds
    // it. Without a precision, to_chars writes the shortest digits that read back as the same
    // double.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf, r.ptr - buf);
}
