/*
 * Turns the JSON text of a report template into a ReportTemplate, or into one line of error text.
 * loadReportTemplate finds the file and hands its bytes to parseReportTemplate, where Includes
 * first merges shared bands into the JSON tree and Parser then walks the merged tree and fills its
 * member `t`. A fault anywhere in that walk is thrown as TemplateFault and caught in
 * parseReportTemplate, so the caller's template is written only on success. The order inside
 * Parser matters, because bands need the fonts and labels need the page margins. The field
 * collectors go over a filled template and list the names it reads from its tables.
 */
#include "platform/report/reporttemplate.h"

#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "platform/paths.h"

namespace
{

// Thrown inside the parser only; parseReportTemplate turns it into the error text.
struct TemplateFault {
    // Already joined by fault() as "place: complaint"; parseReportTemplate puts the template's
    // name before it and a full stop after it.
    QString text;
};

// Never returns, so code after a failed check needs no error value to hand up and may take the
// checked value as good.
[[noreturn]] void fault(const QString& where, const QString& what)
{
    throw TemplateFault{where + QStringLiteral(": ") + what};
}

// Faults on the first key outside the list, so a misspelt key is reported instead of being passed
// over in silence. Keys that are merely absent are not noticed here; each reader handles those
// itself.
void allowOnly(const QJsonObject& o, const QString& where, std::initializer_list<const char*> keys)
{
    QSet<QString> allowed;
    for (const char* k : keys)
        allowed.insert(QString::fromLatin1(k));
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!allowed.contains(it.key()))
            fault(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }
}

// Only a missing key takes the fallback. An explicit null is not undefined and faults, as a text
// such as "12" does.
double number(const QJsonValue& v, const QString& where, double fallback)
{
    if (v.isUndefined())
        return fallback;
    if (!v.isDouble())
        fault(where, QStringLiteral("a number is needed"));
    return v.toDouble();
}

// Without a fallback a missing key gives an empty text, which callers with a required key test for
// with isEmpty().
QString text(const QJsonValue& v, const QString& where, const QString& fallback = QString())
{
    if (v.isUndefined())
        return fallback;
    if (!v.isString())
        fault(where, QStringLiteral("a text is needed"));
    return v.toString();
}

// A missing value faults too, since it is no array; a caller with an optional pair has to check
// contains() first.
QPointF pair(const QJsonValue& v, const QString& where)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2 || !a[0].isDouble() || !a[1].isDouble())
        fault(where, QStringLiteral("two numbers [x, y] are needed"));
    return QPointF(a[0].toDouble(), a[1].toDouble());
}

// `NAME`, `NAME+n` / `NAME-n` (a field's number with an offset) or `NAME:a-b` (columns a to b).
ReportTextPart fieldPart(const QString& name, const QString& where)
{
    static const QRegularExpression columns(QStringLiteral("^([^:\\s]+)\\s*:\\s*([0-9]+)\\s*-\\s*([0-9]+)$"));
    if (const QRegularExpressionMatch c = columns.match(name); c.hasMatch()) {
        // Columns are written from 1 with both ends included and kept as a start from 0 with a
        // length: "CODE:3-5" gives from 2 and length 3. A number too large for int reads as 0 from
        // toInt() and so fails the range check as well.
        const int from = c.captured(2).toInt();
        const int to = c.captured(3).toInt();
        if (from < 1 || to < from)
            fault(where, QStringLiteral("cannot read the columns of \"{%1}\"").arg(name));
        ReportTextPart p{ReportTextPart::Field, c.captured(1)};
        p.from = from - 1;
        p.length = to - from + 1;
        return p;
    }
    // A colon that did not fit the column pattern is a mistyped range, not part of a field name.
    if (name.contains(QLatin1Char(':')))
        fault(where, QStringLiteral("cannot read the field \"{%1}\"").arg(name));
    // The name part excludes "+" and "-", so the sign always starts the offset: "QTY-1.5" is the
    // field QTY with offset -1.5, and "A-B" faults below because no number follows the sign. A
    // name with spaces inside but no sign is still taken whole as a field.
    static const QRegularExpression offset(
        QStringLiteral("^([^+\\-\\s]+)\\s*([+-])\\s*([0-9]+(\\.[0-9]+)?)$"));
    const QRegularExpressionMatch m = offset.match(name);
    if (!m.hasMatch()) {
        if (name.contains(QLatin1Char('+')) || name.contains(QLatin1Char('-')))
            fault(where, QStringLiteral("cannot read the field \"{%1}\"").arg(name));
        return {ReportTextPart::Field, name};
    }
    ReportTextPart p{ReportTextPart::Field, m.captured(1)};
    p.numeric = true;
    p.offset = m.captured(3).toDouble() * (m.captured(2) == QLatin1String("-") ? -1 : 1);
    return p;
}

// Splits a text into literal runs and placeholders, in the order they stand. "No. {NUM+1}/{{x}}"
// gives the literal "No. ", the field NUM with offset 1, and the literal "/{x}". A single "}"
// outside a placeholder stays literal.
QVector<ReportTextPart> parseText(const QString& s, const QString& where)
{
    QVector<ReportTextPart> parts;
    QString literal;
    // Has to run before a placeholder's part is appended, or the literal before it would land
    // after it. Empty runs are dropped, so "{A}{B}" gives just two parts.
    auto flush = [&] {
        if (!literal.isEmpty())
            parts.append({ReportTextPart::Literal, literal});
        literal.clear();
    };
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Doubled braces are tested before the single one; otherwise "{{" would open a
        // placeholder. The extra ++i skips the second brace of the pair.
        if (c == QLatin1Char('{') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('{')) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('}') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('}')) {
            literal += c;
            ++i;
        } else if (c == QLatin1Char('{')) {
            // The first "}" ends the placeholder, so a field name cannot hold one.
            const int end = s.indexOf(QLatin1Char('}'), i);
            if (end < 0)
                fault(where, QStringLiteral("\"{\" without \"}\" in \"%1\"").arg(s));
            const QString name = s.mid(i + 1, end - i - 1).trimmed();
            flush();
            if (name.isEmpty())
                fault(where, QStringLiteral("empty \"{}\" in \"%1\"").arg(s));
            // "page" and "pages" match only in this lower-case spelling; "{PAGE}" is read as a
            // field. Both prefixes are seven characters long, hence mid(7). Offsets and column
            // ranges are read for plain fields alone, through fieldPart().
            if (name == QLatin1String("page"))
                parts.append({ReportTextPart::Page, QString()});
            else if (name == QLatin1String("pages"))
                parts.append({ReportTextPart::Pages, QString()});
            else if (name.startsWith(QLatin1String("header.")))
                parts.append({ReportTextPart::HeaderField, name.mid(7)});
            else if (name.startsWith(QLatin1String("lookup.")))
                parts.append({ReportTextPart::LookupField, name.mid(7)});
            else
                parts.append(fieldPart(name, where));
            // The loop's own ++i then steps past the closing brace.
            i = end;
        } else {
            literal += c;
        }
    }
    flush();
    return parts;
}

// A missing key, null and false all give no condition, and true gives one that always holds. For
// texts the forms are tried from the most specific to the plainest, because the later tests would
// also accept texts meant for the earlier ones.
std::optional<ReportCondition> parseCondition(const QJsonValue& v, const QString& where)
{
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    ReportCondition c;
    if (v.isBool()) {
        if (!v.toBool())
            return std::nullopt;
        c.always = true;
        return c;
    }
    if (!v.isString())
        fault(where, QStringLiteral("a condition such as \"NEWPAGE=Y\" or true is needed"));
    const QString s = v.toString().trimmed();
    int at = s.indexOf(QLatin1String("!="));
    static const QRegularExpression compare(
        QStringLiteral("^([^<>=!\\s]+)\\s*(<=|>=|<|>)\\s*(-?[0-9]+(\\.[0-9]+)?)$"));
    const QRegularExpressionMatch cm = compare.match(s);
    if (cm.hasMatch()) {
        // "QTY >= 10" gives the field QTY, GreaterOrEqual and the value "10", still as the text
        // that was matched.
        const QString op = cm.captured(2);
        c.op = op == QLatin1String("<")    ? ReportCondition::Less
               : op == QLatin1String("<=") ? ReportCondition::LessOrEqual
               : op == QLatin1String(">")  ? ReportCondition::Greater
                                           : ReportCondition::GreaterOrEqual;
        c.field = cm.captured(1);
        c.value = cm.captured(3);
    } else if (s.contains(QLatin1Char('<')) || s.contains(QLatin1Char('>'))) {
        // Reached by any "<" or ">" that is not a comparison of one field with one number, even
        // one inside the value of an "=" condition.
        fault(where, QStringLiteral("cannot read the condition \"%1\": a comparison takes a number").arg(s));
    } else if (at > 0) {
        // Tested before the plain "=", which "A!=B" also contains; that branch would read it as
        // the field "A!" equal to "B".
        c.op = ReportCondition::NotEquals;
        c.field = s.left(at).trimmed();
        c.value = s.mid(at + 2).trimmed();
    } else if ((at = s.indexOf(QLatin1Char('='))) > 0) {
        // Nothing needs to follow the sign: "CODE=" is accepted with an empty value.
        c.op = ReportCondition::Equals;
        c.field = s.left(at).trimmed();
        c.value = s.mid(at + 1).trimmed();
    } else if (s.startsWith(QLatin1Char('!'))) {
        c.op = ReportCondition::Blank;
        c.field = s.mid(1).trimmed();
    } else {
        // A bare name is the last resort, so whatever has no operator ends up here and is held to
        // the check on the field below.
        c.op = ReportCondition::NotBlank;
        c.field = s;
    }
    // Runs after all branches, so it covers every form: "!" alone has no field, and "NEW PAGE" has
    // a space in its name.
    if (c.field.isEmpty() || c.field.contains(QLatin1Char(' ')))
        fault(where, QStringLiteral("cannot read the condition \"%1\"").arg(s));
    // The prefix is taken off once the operator is known, so it works with each form:
    // "header.KIND=A" becomes the field KIND of the header row with the value "A", and
    // "!header.KIND" asks whether it is blank.
    if (c.field.startsWith(QLatin1String("header."))) {
        c.header = true;
        c.field = c.field.mid(7);
        if (c.field.isEmpty())
            fault(where, QStringLiteral("cannot read the condition \"%1\"").arg(s));
    }
    return c;
}

// Reads one template. It gathers fonts and results in its members as it goes, so each template
// needs a new Parser. `t` is complete only when parse() returns; after a fault it is half filled
// and is to be dropped.
class Parser
{
public:
    ReportTemplate t;

    void parse(const QJsonObject& root)
    {
        // "description" is allowed for the template's writer; nothing in parse() reads it.
        allowOnly(root, QStringLiteral("template"),
                  {"description", "title", "data", "page", "fonts", "pageHeader", "pageFooter",
                   "reportHeader", "reportFooter", "groups", "detail", "labels", "more"});
        parseTitle(root.value(QLatin1String("title")));
        // Fonts come before every band, since items look up names in m_fonts and start from
        // m_default. The page comes before the labels, whose origin falls back to the page
        // margins.
        parseFonts(root.value(QLatin1String("fonts")));
        parseData(root.value(QLatin1String("data")));
        parsePage(root.value(QLatin1String("page")));
        t.pageHeader = bands(root.value(QLatin1String("pageHeader")), QStringLiteral("pageHeader"));
        t.pageFooter = bands(root.value(QLatin1String("pageFooter")), QStringLiteral("pageFooter"));
        t.reportHeader = bands(root.value(QLatin1String("reportHeader")), QStringLiteral("reportHeader"));
        t.reportFooter = bands(root.value(QLatin1String("reportFooter")), QStringLiteral("reportFooter"));
        t.detail = bands(root.value(QLatin1String("detail")), QStringLiteral("detail"));
        // An empty list counts as missing, so a parsed template has at least one detail band.
        if (t.detail.isEmpty())
            fault(QStringLiteral("detail"), QStringLiteral("a detail band is needed"));
        const QJsonValue groups = root.value(QLatin1String("groups"));
        if (!groups.isUndefined()) {
            if (!groups.isArray())
                fault(QStringLiteral("groups"), QStringLiteral("a list of groups is needed"));
            // Counts from 0, so a fault in the first group is reported as "groups[0]".
            int n = 0;
            for (const QJsonValue& g : groups.toArray())
                t.groups.append(group(g, QStringLiteral("groups[%1]").arg(n++)));
        }
        parseLabels(root.value(QLatin1String("labels")));
        parseMore(root.value(QLatin1String("more")));
    }

    // Needs a table name and at least one detail band; "sort" and "header" may be left out. t.more
    // is set in one go at the end, and without the key it stays unset, which the field collectors
    // test.
    void parseMore(const QJsonValue& v)
    {
        const QString where = QStringLiteral("more");
        if (v.isUndefined())
            return;
        if (!v.isObject())
            fault(where, QStringLiteral("\"more\" with its \"table\" and \"detail\" is needed"));
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"table", "sort", "header", "detail"});
        ReportMore m;
        m.table = text(o.value(QLatin1String("table")), where);
        if (m.table.isEmpty())
            fault(where, QStringLiteral("\"table\" is needed"));
        m.sort = sortKeys(o.value(QLatin1String("sort")), QStringLiteral("more.sort"));
        m.header = bands(o.value(QLatin1String("header")), QStringLiteral("more.header"));
        m.detail = bands(o.value(QLatin1String("detail")), QStringLiteral("more.detail"));
        if (m.detail.isEmpty())
            fault(QStringLiteral("more.detail"), QStringLiteral("a detail band is needed"));
        t.more = m;
    }

    // Reads one key or a list of keys; a single text is wrapped in a list so that both take the
    // same loop, and a missing value gives no keys. "AMOUNT numeric desc" sorts by AMOUNT as
    // numbers, downwards. The words after the field may stand in any order, and "asc" is accepted
    // but changes nothing.
    QVector<ReportSortKey> sortKeys(QJsonValue sort, const QString& where)
    {
        QVector<ReportSortKey> keys;
        if (sort.isString())
            sort = QJsonArray{sort};
        for (const QJsonValue& k : sort.toArray()) {
            const QStringList words = text(k, where).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                fault(where, QStringLiteral("an empty sort key"));
            ReportSortKey key{words.first()};
            for (int i = 1; i < words.size(); ++i) {
                if (words[i] == QLatin1String("numeric"))
                    key.numeric = true;
                else if (words[i] == QLatin1String("desc"))
                    key.descending = true;
                else if (words[i] != QLatin1String("asc"))
                    fault(where, QStringLiteral("unknown word \"%1\"").arg(words[i]));
            }
            keys.append(key);
        }
        return keys;
    }

private:
    // Fonts by exact name, case included. Stays empty when the template has no "fonts", and then
    // even the name "default" is unknown to fontFrom().
    QHash<QString, ReportFontSpec> m_fonts;

    // "title": a text, or a list of {"when": condition, "text": text}.
    void parseTitle(const QJsonValue& v)
    {
        const QString where = QStringLiteral("title");
        if (v.isUndefined())
            return;
        if (v.isString()) {
            // A plain text becomes a single entry without a condition, so later code deals with a
            // list in either case.
            t.title.append({std::nullopt, parseText(v.toString(), where)});
            return;
        }
        if (!v.isArray())
            fault(where, QStringLiteral("a text or a list of {\"when\", \"text\"} is needed"));
        int n = 0;
        for (const QJsonValue& e : v.toArray()) {
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(n++);
            const QJsonObject o = e.toObject();
            allowOnly(o, at, {"when", "text"});
            // Entries keep the order of the file, and one without "when" has no condition. Nothing
            // is chosen here, since the conditions need rows to be tested against.
            t.title.append({parseCondition(o.value(QLatin1String("when")), at + QStringLiteral(".when")),
                            parseText(text(o.value(QLatin1String("text")), at), at)});
        }
    }
    // What inline and named fonts inherit from, and the font of an item that names none. Holds the
    // defaults of ReportFontSpec until parseFonts() replaces it.
    ReportFontSpec m_default;

    // A missing value gives `base`; a text gives the named font as it stands, without regard to
    // `base`; an object lays its keys over `base`. So {"bold": true} on a base of size 9 stays at
    // size 9 and turns bold.
    ReportFontSpec fontFrom(const QJsonValue& v, const QString& where, const ReportFontSpec& base)
    {
        if (v.isUndefined())
            return base;
        if (v.isString()) {
            const auto it = m_fonts.constFind(v.toString());
            if (it == m_fonts.constEnd())
                fault(where, QStringLiteral("no font named \"%1\" in \"fonts\"").arg(v.toString()));
            return *it;
        }
        if (!v.isObject())
            fault(where, QStringLiteral("a font name or a font is needed"));
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"family", "size", "bold", "italic"});
        ReportFontSpec f = base;
        f.family = text(o.value(QLatin1String("family")), where, f.family);
        f.size = number(o.value(QLatin1String("size")), where, f.size);
        if (f.size <= 0)
            fault(where, QStringLiteral("the font size must be above 0"));
        f.bold = o.value(QLatin1String("bold")).toBool(f.bold);
        f.italic = o.value(QLatin1String("italic")).toBool(f.italic);
        return f;
    }

    void parseFonts(const QJsonValue& v)
    {
        if (v.isUndefined())
            return;
        if (!v.isObject())
            fault(QStringLiteral("fonts"), QStringLiteral("an object of named fonts is needed"));
        const QJsonObject o = v.toObject();
        // Read ahead of the loop, wherever it stands in the object, because the other fonts are
        // built on m_default.
        if (o.contains(QLatin1String("default")))
            m_default =
                fontFrom(o.value(QLatin1String("default")), QStringLiteral("fonts.default"), m_default);
        m_fonts.insert(QStringLiteral("default"), m_default);
        for (auto it = o.begin(); it != o.end(); ++it) {
            // A font may also be given as the name of another. That name must already be in
            // m_fonts, which holds for "default" and for the fonts this loop has passed.
            if (it.key() != QLatin1String("default"))
                m_fonts.insert(it.key(),
                               fontFrom(it.value(), QStringLiteral("fonts.") + it.key(), m_default));
        }
    }

    // The one section besides "detail" that a template cannot leave out: a missing value is no
    // object and faults at once.
    void parseData(const QJsonValue& v)
    {
        const QString where = QStringLiteral("data");
        if (!v.isObject())
            fault(where, QStringLiteral("\"data\" with its \"table\" is needed"));
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"table", "sort", "header", "lookup"});
        t.table = text(o.value(QLatin1String("table")), where);
        if (t.table.isEmpty())
            fault(where, QStringLiteral("\"table\" is needed"));
        // Empty when the template has no header table; parseReportTemplate then checks that
        // nothing refers to header fields.
        t.headerTable = text(o.value(QLatin1String("header")), where);
        if (const QJsonValue l = o.value(QLatin1String("lookup")); !l.isUndefined()) {
            const QString at = QStringLiteral("data.lookup");
            if (!l.isObject())
                fault(at, QStringLiteral("\"lookup\" with its \"table\", \"by\" and \"match\" is needed"));
            const QJsonObject lo = l.toObject();
            allowOnly(lo, at, {"table", "by", "match"});
            // All three names are needed once "lookup" is there. `by` is a field of the data
            // table, which is why collectFields() lists it among the data fields.
            ReportLookup lookup{text(lo.value(QLatin1String("table")), at), text(lo.value(QLatin1String("by")), at),
                                text(lo.value(QLatin1String("match")), at)};
            if (lookup.table.isEmpty() || lookup.by.isEmpty() || lookup.match.isEmpty())
                fault(at, QStringLiteral("\"table\", \"by\" and \"match\" are needed"));
            t.lookup = lookup;
        }
        // The same words with the same meaning as in sortKeys(); a change to one loop has to be
        // made in the other too.
        QJsonValue sort = o.value(QLatin1String("sort"));
        if (sort.isString())
            sort = QJsonArray{sort};
        for (const QJsonValue& k : sort.toArray()) {
            const QStringList words =
                text(k, QStringLiteral("data.sort")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.isEmpty())
                fault(QStringLiteral("data.sort"), QStringLiteral("an empty sort key"));
            ReportSortKey key{words.first()};
            for (int i = 1; i < words.size(); ++i) {
                if (words[i] == QLatin1String("numeric"))
                    key.numeric = true;
                else if (words[i] == QLatin1String("desc"))
                    key.descending = true;
                else if (words[i] != QLatin1String("asc"))
                    fault(QStringLiteral("data.sort"), QStringLiteral("unknown word \"%1\"").arg(words[i]));
            }
            t.sort.append(key);
        }
    }

    // Whatever is left out keeps the value that ReportTemplate starts with, apart from "columns",
    // which is set to 1.
    void parsePage(const QJsonValue& v)
    {
        const QString where = QStringLiteral("page");
        if (v.isUndefined())
            return;
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"size", "orientation", "margins", "columns", "columnGap"});
        const QJsonValue size = o.value(QLatin1String("size"));
        if (size.isString()) {
            const QString s = size.toString().toLower();
            if (s == QLatin1String("letter"))
                t.pageSize = QPageSize(QPageSize::Letter);
            else if (s == QLatin1String("legal"))
                t.pageSize = QPageSize(QPageSize::Legal);
            else if (s == QLatin1String("a4"))
                t.pageSize = QPageSize(QPageSize::A4);
            else
                fault(where, QStringLiteral("unknown page size \"%1\"").arg(size.toString()));
        } else if (size.isArray()) {
            // A list gives the width and height in points. ExactMatch keeps an unusual size as
            // written instead of letting it snap to a standard size close to it.
            const QPointF wh = pair(size, where + QStringLiteral(".size"));
            t.pageSize =
                QPageSize(QSizeF(wh.x(), wh.y()), QPageSize::Point, QString(), QPageSize::ExactMatch);
        }
        // Sets the orientation next to the size; the width and height above are not swapped for
        // landscape.
        const QString orientation =
            text(o.value(QLatin1String("orientation")), where, QStringLiteral("portrait"));
        if (orientation == QLatin1String("landscape"))
            t.orientation = QPageLayout::Landscape;
        else if (orientation != QLatin1String("portrait"))
            fault(where, QStringLiteral("orientation is \"portrait\" or \"landscape\""));
        const QJsonValue m = o.value(QLatin1String("margins"));
        // One number serves all four sides. A list goes left, top, right, bottom, the order
        // QMarginsF takes; without the key the margins stay as they were.
        if (m.isDouble()) {
            const double d = m.toDouble();
            t.margins = QMarginsF(d, d, d, d);
        } else if (m.isArray()) {
            const QJsonArray a = m.toArray();
            if (a.size() != 4)
                fault(where, QStringLiteral("margins are one number or [left, top, right, bottom]"));
            t.margins = QMarginsF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble());
        }
        // The fraction is cut off before the range check, so 2.9 means 2 columns and 0.9 becomes 0
        // and faults.
        t.columns = int(number(o.value(QLatin1String("columns")), where, 1));
        if (t.columns < 1 || t.columns > 3)
            fault(where, QStringLiteral("columns are 1 to 3"));
        t.columnGap = number(o.value(QLatin1String("columnGap")), where, t.columnGap);
    }

    // Accepts one band or a list and always returns a list, empty when the key is missing. The
    // path in messages has an index only for the list form: "detail" or "detail[1]". An explicit
    // null faults.
    QVector<ReportBand> bands(const QJsonValue& v, const QString& where)
    {
        QVector<ReportBand> out;
        if (v.isUndefined())
            return out;
        if (v.isObject()) {
            out.append(band(v.toObject(), where));
        } else if (v.isArray()) {
            int n = 0;
            for (const QJsonValue& b : v.toArray()) {
                const QString w = QStringLiteral("%1[%2]").arg(where).arg(n++);
                if (!b.isObject())
                    fault(w, QStringLiteral("a band is needed"));
                out.append(band(b.toObject(), w));
            }
        } else {
            fault(where, QStringLiteral("a band or a list of bands is needed"));
        }
        return out;
    }

    // Every key is optional: a band with nothing but a height is plain space, and one with no keys
    // at all has height 0 and no items.
    ReportBand band(const QJsonObject& o, const QString& where)
    {
        allowOnly(o, where,
                  {"height", "items", "when", "newPageBefore", "newPageAfter", "keepWithNext", "skip"});
        ReportBand b;
        b.height = number(o.value(QLatin1String("height")), where, 0);
        b.when = parseCondition(o.value(QLatin1String("when")), where + QStringLiteral(".when"));
        b.newPageBefore =
            parseCondition(o.value(QLatin1String("newPageBefore")), where + QStringLiteral(".newPageBefore"));
        b.newPageAfter =
            parseCondition(o.value(QLatin1String("newPageAfter")), where + QStringLiteral(".newPageAfter"));
        // The type picks the meaning: a number is a count of lines, a text names a field of the
        // data table. toInt() gives 0 for a number that is not whole, so 2.5 counts as 0 lines.
        const QJsonValue keep = o.value(QLatin1String("keepWithNext"));
        if (keep.isDouble())
            b.keepWithNextLines = keep.toInt();
        else if (keep.isString())
            b.keepWithNextField = keep.toString();
        else if (!keep.isUndefined())
            fault(where, QStringLiteral("keepWithNext is a number of lines or a field name"));
        b.skip = o.value(QLatin1String("skip")).toBool(false);
        // Keeps the band's place in the template, such as "groups[0].header", with the band after
        // parsing is over.
        b.where = where;
        int n = 0;
        for (const QJsonValue& i : o.value(QLatin1String("items")).toArray())
            b.items.append(item(i.toObject(), QStringLiteral("%1.items[%2]").arg(where).arg(n++)));
        return b;
    }

    // Reads a line, a field or a text, tested in that order. With "line" set to true, "field" and
    // "text" are allowed but not read.
    ReportItem item(const QJsonObject& o, const QString& where)
    {
        allowOnly(o, where,
                  {"text", "field", "line", "x", "y", "w", "h", "col", "chars", "align", "font", "width",
                   "wrap", "collapse", "fit", "when"});
        ReportItem it;
        it.when = parseCondition(o.value(QLatin1String("when")), where + QStringLiteral(".when"));
        // Has to be known before "col" and "chars" below, which are counted in widths of this
        // font's characters.
        it.font = fontFrom(o.value(QLatin1String("font")), where, m_default);
        if (o.value(QLatin1String("line")).toBool(false)) {
            it.kind = ReportItem::Line;
            it.lineWidth = number(o.value(QLatin1String("width")), where, 0.5);
        } else if (o.contains(QLatin1String("field"))) {
            it.source = text(o.value(QLatin1String("field")), where);
            // The name is taken whole, without parseText() or fieldPart(), so braces, offsets and
            // column ranges mean nothing here, and a name with "-" or ":" in it can be reached
            // this way.
            it.text = {{ReportTextPart::Field, it.source}};
        } else {
            it.source = text(o.value(QLatin1String("text")), where);
            it.text = parseText(it.source, where);
        }
        // "col" and "chars" further down replace the x and w read here. With a character width of
        // 6, "col": 10 gives x = 60 and "chars": 5 gives w = 30. A width or height of -1 means
        // that none was given.
        it.x = number(o.value(QLatin1String("x")), where, 0);
        it.y = number(o.value(QLatin1String("y")), where, 0);
        it.w = number(o.value(QLatin1String("w")), where, -1);
        it.h = number(o.value(QLatin1String("h")), where, -1);
        // Fixed-width cells: character columns in the item's (monospaced) font.
        if (o.contains(QLatin1String("col")))
            it.x = number(o.value(QLatin1String("col")), where, 0) * it.font.charWidth();
        if (o.contains(QLatin1String("chars")))
            it.w = number(o.value(QLatin1String("chars")), where, 0) * it.font.charWidth();
        it.wrap = o.value(QLatin1String("wrap")).toBool(false);
        it.collapse = o.value(QLatin1String("collapse")).toBool(false);
        it.fit = o.value(QLatin1String("fit")).toBool(false);
        // Can only be tested here, once the kind and `wrap` are settled.
        if (it.fit && (it.wrap || it.kind == ReportItem::Line))
            fault(where, QStringLiteral("\"fit\" is for a text on one line"));
        // "left" changes nothing: the item keeps the alignment that ReportItem starts with.
        const QString align = text(o.value(QLatin1String("align")), where, QStringLiteral("left"));
        if (align == QLatin1String("center"))
            it.align = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            it.align = Qt::AlignRight;
        else if (align != QLatin1String("left"))
            fault(where, QStringLiteral("align is \"left\", \"center\" or \"right\""));
        return it;
    }

    // Groups keep the order of the template's list. Header and footer may both be missing; the
    // group then has its keys and two empty band lists.
    ReportGroup group(const QJsonValue& v, const QString& where)
    {
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"key", "header", "footer"});
        ReportGroup g;
        const QJsonValue key = o.value(QLatin1String("key"));
        // One name becomes a list of one, so later code sees a single form. A missing key or an
        // empty list leaves `keys` empty and faults below.
        if (key.isString())
            g.keys = QStringList{key.toString()};
        else
            for (const QJsonValue& k : key.toArray())
                g.keys.append(k.toString());
        if (g.keys.isEmpty())
            fault(where, QStringLiteral("\"key\" names the field (or fields) whose change starts a group"));
        g.header = bands(o.value(QLatin1String("header")), where + QStringLiteral(".header"));
        g.footer = bands(o.value(QLatin1String("footer")), where + QStringLiteral(".footer"));
        return g;
    }

    // Leaves t.labels unset when the key is missing. Of the keys, only "cell" is required, because
    // pair() faults on a missing value.
    void parseLabels(const QJsonValue& v)
    {
        const QString where = QStringLiteral("labels");
        if (v.isUndefined())
            return;
        const QJsonObject o = v.toObject();
        allowOnly(o, where, {"across", "down", "cell", "pitch", "origin", "order", "round"});
        ReportLabels l;
        l.across = int(number(o.value(QLatin1String("across")), where, 1));
        l.down = int(number(o.value(QLatin1String("down")), where, 1));
        const QPointF cell = pair(o.value(QLatin1String("cell")), where + QStringLiteral(".cell"));
        l.width = cell.x();
        l.height = cell.y();
        // Without a "pitch" the step from cell to cell is the cell's own size, so the labels touch
        // with no gap.
        const QPointF pitch = o.contains(QLatin1String("pitch"))
                                  ? pair(o.value(QLatin1String("pitch")), where + QStringLiteral(".pitch"))
                                  : cell;
        l.pitchX = pitch.x();
        l.pitchY = pitch.y();
        // Falls back to the corner inside the page margins, so parsePage() must have run. With
        // margins of 36 on all sides the origin is (36, 36).
        const QPointF origin = o.contains(QLatin1String("origin"))
                                   ? pair(o.value(QLatin1String("origin")), where + QStringLiteral(".origin"))
                                   : QPointF(t.margins.left(), t.margins.top());
        l.originX = origin.x();
        l.originY = origin.y();
        l.round = o.value(QLatin1String("round")).toBool(false);
        const QString order = text(o.value(QLatin1String("order")), where, QStringLiteral("across"));
        if (order == QLatin1String("down"))
            l.downFirst = true;
        else if (order != QLatin1String("across"))
            fault(where, QStringLiteral("order is \"across\" or \"down\""));
        // The counts were cut to whole numbers above, so "across": 0.5 is 0 by now and faults.
        if (l.across < 1 || l.down < 1 || l.width <= 0 || l.height <= 0)
            fault(where, QStringLiteral("across, down and the cell size must be above 0"));
        t.labels = l;
    }
};

// An absent condition and one that is simply true read no field and add nothing.
void addCondition(QStringList& data, QStringList& header, const std::optional<ReportCondition>& c)
{
    if (c && !c->always)
        (c->header ? header : data).append(c->field);
}

// Adds every field that the bands' conditions and texts read; duplicates are left for the caller
// to remove. Literals and page numbers read no field. With no `lookup` list, lookup fields are
// skipped, though the other two lists are still filled.
void addBands(QStringList& data, QStringList& header, const QVector<ReportBand>& bands,
              QStringList* lookup = nullptr)
{
    for (const ReportBand& b : bands) {
        addCondition(data, header, b.when);
        addCondition(data, header, b.newPageBefore);
        addCondition(data, header, b.newPageAfter);
        // Always a data field: this key has no form with a "header." prefix.
        if (!b.keepWithNextField.isEmpty())
            data.append(b.keepWithNextField);
        for (const ReportItem& i : b.items) {
            addCondition(data, header, i.when);
            for (const ReportTextPart& p : i.text) {
                if (p.kind == ReportTextPart::Field)
                    data.append(p.text);
                else if (p.kind == ReportTextPart::HeaderField)
                    header.append(p.text);
                else if (p.kind == ReportTextPart::LookupField && lookup)
                    lookup->append(p.text);
            }
        }
    }
}

// One walk fills all the lists, so that they cannot disagree about which parts of a template
// count. Sort keys, group keys and the lookup's `by` are included even when no text prints them,
// since the rows cannot be sorted, grouped or matched without them.
void collectFields(const ReportTemplate& t, QStringList& data, QStringList& header, QStringList* lookup = nullptr)
{
    for (const ReportSortKey& k : t.sort)
        data.append(k.field);
    if (t.lookup)
        data.append(t.lookup->by);
    for (const ReportTitle& title : t.title) {
        addCondition(data, header, title.when);
        for (const ReportTextPart& p : title.text) {
            if (p.kind == ReportTextPart::Field)
                data.append(p.text);
            else if (p.kind == ReportTextPart::HeaderField)
                header.append(p.text);
            else if (p.kind == ReportTextPart::LookupField && lookup)
                lookup->append(p.text);
        }
    }
    for (const ReportGroup& g : t.groups) {
        data.append(g.keys);
        addBands(data, header, g.header, lookup);
        addBands(data, header, g.footer, lookup);
    }
    for (const auto* list : {&t.pageHeader, &t.pageFooter, &t.reportHeader, &t.reportFooter, &t.detail})
        addBands(data, header, *list, lookup);
    if (t.more) {
        // The second listing's own fields belong to its table; its header fields to the header row.
        QStringList moreData;
        // moreData is dropped at the end of this block; moreFields() walks the same bands and
        // keeps that half instead.
        addBands(moreData, header, t.more->header);
        addBands(moreData, header, t.more->detail);
    }
    // Case counts here: "NAME" and "Name" both stay in the list. The first of several equal names
    // keeps its place.
    data.removeDuplicates();
    header.removeDuplicates();
    if (lookup)
        lookup->removeDuplicates();
}

} // namespace

// Walks the whole template again on each call and drops the header half; nothing is cached.
QStringList ReportTemplate::dataFields() const
{
    QStringList data, header;
    collectFields(*this, data, header);
    return data;
}

// Empty when there is no second listing. The sort keys are added here because collectFields()
// passes over them, and the header fields found on the way are dropped because headerFields()
// already reports them.
QStringList ReportTemplate::moreFields() const
{
    QStringList data, header;
    if (!more)
        return data;
    for (const ReportSortKey& k : more->sort)
        data.append(k.field);
    addBands(data, header, more->header);
    addBands(data, header, more->detail);
    data.removeDuplicates();
    return data;
}

// Also covers header fields used only in conditions or in the second listing, so one row has to
// serve them all.
QStringList ReportTemplate::headerFields() const
{
    QStringList data, header;
    collectFields(*this, data, header);
    return header;
}

QStringList ReportTemplate::lookupFields() const
{
    QStringList data, header, lookup;
    // Passing the third list is what turns on the gathering of lookup fields.
    collectFields(*this, data, header, &lookup);
    return lookup;
}

namespace
{

// The file of a template or a shared band: "<name>.json" in `folder` (the program folder when
// empty), found without regard to case, else the built-in one. Empty when neither exists.
QString templateFile(const QString& folder, const QString& name)
{
    const QString dir = folder.isEmpty() ? programFolder() : folder;
    const QString fileName = name + QStringLiteral(".json");
    // An empty result from safeJoin() skips the search in the folder and goes straight to the
    // built-in file.
    QString path = safeJoin(dir, fileName);
    if (!path.isEmpty())
        path = resolveCaseBlind(dir, fileName);
    // A file in the folder wins over the built-in one of the same name. The built-in name is used
    // as written, because the search without regard to case covers the folder alone.
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = QStringLiteral(":/templates/") + fileName;
    return QFileInfo::exists(path) ? path : QString();
}

// Shared bands: a band that says "include" takes the shared band's keys (height, items ...) with its
// own on top, its own items first and the shared ones after them; the shared band's named fonts
// join the template's, where the template's own definition of a name wins.
class Includes
{
public:
    // Holds a reference and edits the caller's object in place, so `root` must outlive this
    // object.
    Includes(QJsonObject& root, const QString& folder) : m_root(root), m_folder(folder) {}

    // Must run before Parser, to which "include" is an unknown key. Only the bands named here and
    // those of the groups are expanded.
    void expand()
    {
        for (const char* key : {"pageHeader", "pageFooter", "reportHeader", "reportFooter", "detail"})
            expandBands(m_root, QString::fromLatin1(key), QString::fromLatin1(key));
        QJsonValue groups = m_root.value(QLatin1String("groups"));
        if (groups.isArray()) {
            QJsonArray list = groups.toArray();
            for (int i = 0; i < list.size(); ++i) {
                // Left as it is: Parser::group() finds no key in it and faults with the proper
                // place.
                if (!list[i].isObject())
                    continue;
                QJsonObject g = list[i].toObject();
                const QString where = QStringLiteral("groups[%1]").arg(i);
                expandBands(g, QStringLiteral("header"), where + QStringLiteral(".header"));
                expandBands(g, QStringLiteral("footer"), where + QStringLiteral(".footer"));
                // Qt's JSON values are copies, so the changed group goes back into the list and
                // the list back into the root; without both steps the expansion would be lost.
                list[i] = g;
            }
            m_root.insert(QStringLiteral("groups"), list);
        }
        if (!m_fonts.isEmpty()) {
            // Joined only after all bands are expanded, when every shared font is known. The added
            // fonts then pass through parseFonts() like the template's own, so a shared font that
            // gives only "bold" takes its family and size from the template's default.
            QJsonObject fonts = m_root.value(QLatin1String("fonts")).toObject();
            for (auto it = m_fonts.begin(); it != m_fonts.end(); ++it) {
                if (!fonts.contains(it.key()))
                    fonts.insert(it.key(), it.value());
            }
            m_root.insert(QStringLiteral("fonts"), fonts);
        }
    }

private:
    // Handles the same two forms as Parser::bands(). A missing key adds nothing, and a value of
    // another type is left for Parser to fault.
    void expandBands(QJsonObject& owner, const QString& key, const QString& where)
    {
        const QJsonValue v = owner.value(key);
        if (v.isObject()) {
            owner.insert(key, expandBand(v.toObject(), where));
        } else if (v.isArray()) {
            QJsonArray list = v.toArray();
            for (int i = 0; i < list.size(); ++i) {
                if (list[i].isObject())
                    list[i] = expandBand(list[i].toObject(), QStringLiteral("%1[%2]").arg(where).arg(i));
            }
            owner.insert(key, list);
        }
    }

    QJsonObject expandBand(QJsonObject band, const QString& where)
    {
        // Taken out, not just read, so that the key is not copied into the result, where
        // Parser::band() would reject it.
        const QJsonValue include = band.take(QLatin1String("include"));
        if (include.isUndefined())
            return band;
        const QString at = where + QStringLiteral(".include");
        const QString name = text(include, at);
        const QJsonObject shared = loadShared(name, at);
        // With a shared band of height 20 and items A, B, a band of height 30 with item C comes
        // out with height 30 and items C, A, B.
        QJsonArray items = band.value(QLatin1String("items")).toArray();
        for (const QJsonValue& i : shared.value(QLatin1String("items")).toArray())
            items.append(i);
        // Starts from the shared keys and drops the two that a band may not have, then lays the
        // band's own keys on top. The joined items go in last, because that overlay has just put
        // back the band's own list.
        QJsonObject out = shared;
        out.remove(QStringLiteral("description"));
        out.remove(QStringLiteral("fonts"));
        for (auto it = band.begin(); it != band.end(); ++it)
            out.insert(it.key(), it.value());
        out.insert(QStringLiteral("items"), items);
        const QJsonObject fonts = shared.value(QLatin1String("fonts")).toObject();
        for (auto it = fonts.begin(); it != fonts.end(); ++it) {
            // A shared "default" is passed over, so an include cannot change the font of the
            // template's other items. When two shared bands define the same name, the one expanded
            // first wins.
            if (it.key() != QLatin1String("default") && !m_fonts.contains(it.key()))
                m_fonts.insert(it.key(), it.value());
        }
        return out;
    }

    QJsonObject loadShared(const QString& name, const QString& where)
    {
        // With slashes ruled out, a shared band is looked for only in the template's folder and
        // among the built-in ones.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
            fault(where, QStringLiteral("a shared band is named by its file name without \".json\""));
        const QString path = templateFile(m_folder, name);
        QFile f(path);
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
            fault(where, QStringLiteral("the shared band %1 was not found").arg(name));
        QJsonParseError pe;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
        if (pe.error != QJsonParseError::NoError || !doc.isObject())
            fault(where, QStringLiteral("the shared band %1 is not a JSON object").arg(name));
        const QJsonObject shared = doc.object();
        const QString in = QStringLiteral("shared band %1").arg(name);
        // "include" is not in the list, so a shared band cannot include another, and expansion is
        // one level deep and cannot run in a circle.
        allowOnly(shared, in,
                  {"description", "fonts", "height", "items", "when", "newPageBefore", "newPageAfter",
                   "keepWithNext", "skip"});
        // Checked here because expandBand() reads both with toArray() and toObject(), which turn a
        // wrong type into an empty value without a word.
        if (!shared.value(QLatin1String("items")).isUndefined() &&
            !shared.value(QLatin1String("items")).isArray())
            fault(in, QStringLiteral("\"items\" is a list"));
        if (!shared.value(QLatin1String("fonts")).isUndefined() &&
            !shared.value(QLatin1String("fonts")).isObject())
            fault(in, QStringLiteral("\"fonts\" is an object of named fonts"));
        return shared;
    }

    QJsonObject& m_root;
    QString m_folder;
    // Fonts gathered from the shared bands, held back until expand() merges them into the root.
    QJsonObject m_fonts;
};

} // namespace

// `out` is assigned only after every check has passed, so on failure the caller's template is
// unchanged and `error` says why.
bool parseReportTemplate(const QByteArray& json, const QString& name, ReportTemplate& out, QString& error,
                         const QString& folder)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        const int line = json.left(pe.offset).count('\n') + 1;
        error = QStringLiteral("Report template %1, line %2: %3").arg(name).arg(line).arg(pe.errorString());
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("Report template %1: the file must hold one JSON object.").arg(name);
        return false;
    }
    try {
        QJsonObject root = doc.object();
        // Works on a copy of the document's root, which has to be expanded before it is parsed.
        Includes(root, folder).expand();
        Parser p;
        p.parse(root);
        p.t.name = name;
        // These two checks need the finished template, because a header or lookup field may turn
        // up in any title, band or group. Header fields used only in conditions count as well.
        if (p.t.headerTable.isEmpty() && !p.t.headerFields().isEmpty())
            fault(QStringLiteral("data"),
                  QStringLiteral("texts use {header.…} but \"data.header\" names no table"));
        if (!p.t.lookup && !p.t.lookupFields().isEmpty())
            fault(QStringLiteral("data"),
                  QStringLiteral("texts use {lookup.…} but \"data.lookup\" names no table"));
        out = p.t;
        return true;
    } catch (const TemplateFault& f) {
        error = QStringLiteral("Report template %1, %2.").arg(name, f.text);
        return false;
    }
}

// Cuts the folder and the last extension: "C:\Reports\Invoice.rpt" gives "Invoice", and "a.b.json"
// gives "a.b". Without a slash lastIndexOf() is -1, so mid(0) keeps everything. A dot in first
// place is not taken for an extension.
QString reportTemplateName(const QString& pathOrName)
{
    QString s = pathOrName.trimmed();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    s = s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = s.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? s.left(dot) : s;
}

// Only the folder and the bare name of the given path count: whatever its extension, the file
// looked for is "<name>.json", first in that folder and then among the built-in ones.
bool loadReportTemplate(const QString& pathOrName, ReportTemplate& out, QString& error)
{
    const QString name = reportTemplateName(pathOrName);
    // Also the result for a path that ends in a slash, since nothing follows the last one.
    if (name.isEmpty()) {
        error = QStringLiteral("No report template was named.");
        return false;
    }
    QString folder = pathOrName.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    // "lists/Stock" gives the folder "lists". A path directly under the root, such as "/Stock",
    // leaves an empty folder, for which templateFile() uses the program folder.
    folder = slash >= 0 ? folder.left(slash) : programFolder();
    // A Windows-style folder ("C:/...") means nothing here: the program folder holds the overrides.
    if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':'))
        folder = programFolder();

    const QString path = templateFile(folder, name);
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The report template %1 was not found.").arg(name);
        return false;
    }
    // The folder goes along so that shared bands are looked for beside the template, even when the
    // template itself is a built-in one.
    return parseReportTemplate(f.readAll(), name, out, error, folder);
}
