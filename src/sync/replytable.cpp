#include "sync/replytable.h"

#include <QHashFunctions>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>

int ReplyTable::nameId(QStringView name) const
{
    const auto [from, to] = m_nameIndex.equal_range(qHash(name));
    for (auto it = from; it != to; ++it)
        if (m_names.at(it->second) == name)
            return it->second;
    return -1;
}

int ReplyTable::intern(QStringView name)
{
    const int id = nameId(name);
    if (id >= 0)
        return id;
    m_names.append(name.toString());
    const int added = static_cast<int>(m_names.size()) - 1;
    m_nameIndex.emplace(qHash(name), added);
    return added;
}

namespace
{

template <typename Unit> bool startsWith(const Unit* at, const Unit* end, const char* text)
{
    for (; *text; ++text, ++at)
        if (at == end || *at != Unit(*text))
            return false;
    return true;
}

// The position after the first `text` from `at`, or `end`.
template <typename Unit> const Unit* after(const Unit* at, const Unit* end, const char* text)
{
    const size_t length = std::strlen(text);
    for (; at != end; ++at)
        if (Unit(*at) == Unit(text[0]) && startsWith(at, end, text))
            return at + length;
    return end;
}

// Whether every start tag carries at most `bound` attributes, each counted by its "=" outside quoted
// values. Comments, character data and processing instructions are passed over as the reader passes
// them; the XML declaration counts like a tag. A document type (which the reader refuses) fails.
template <typename Unit> bool attributesWithin(const Unit* at, const Unit* end, int bound)
{
    while ((at = std::find(at, end, Unit('<'))) != end) {
        ++at;
        if (startsWith(at, end, "!--")) {
            at = after(at + 3, end, "-->");
        } else if (startsWith(at, end, "![CDATA[")) {
            at = after(at + 8, end, "]]>");
        } else if (startsWith(at, end, "!")) {
            return false;
        } else if (startsWith(at, end, "?")) {
            const Unit* close = after(at, end, "?>");
            if (startsWith(at, end, "?xml") && std::count(at, close, Unit('=')) > bound)
                return false;
            at = close;
        } else {
            int count = 0;
            Unit quote = 0;
            for (; at != end; ++at) {
                const Unit c = *at;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == Unit('"') || c == Unit('\'')) {
                    quote = c;
                } else if (c == Unit('=')) {
                    if (++count > bound)
                        return false;
                } else if (c == Unit('>')) {
                    break;
                }
            }
        }
    }
    return true;
}

bool xmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// What the XML declaration at the start of a text says of its encoding: nothing (no declaration, or
// one without "encoding"), a name, or a name this scan cannot read (the declaration itself is plain
// ASCII in every encoding the reader takes from it).
struct Declared {
    QByteArray name;
    bool unreadable = false;
};

Declared declaredEncoding(const QByteArray& text)
{
    const qsizetype from = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (text.mid(from, 5) != "<?xml" || text.size() <= from + 5 || !xmlBlank(text.at(from + 5)))
        return {};
    const qsizetype close = text.indexOf("?>", from);
    if (close < 0)
        return {};
    const QByteArray decl = text.mid(from, close - from);
    const qsizetype found = decl.indexOf("encoding");
    if (found < 0)
        return {};
    const Declared unreadable{{}, true};
    if (decl.indexOf("encoding", found + 8) >= 0)
        return unreadable;
    // "encoding", blanks, "=", blanks and the quoted name, the blanks any of XML's four.
    qsizetype at = found + 8;
    const auto blanks = [&] {
        while (at < decl.size() && xmlBlank(decl.at(at)))
            ++at;
    };
    blanks();
    if (at >= decl.size() || decl.at(at) != '=')
        return unreadable;
    ++at;
    blanks();
    if (at >= decl.size() || (decl.at(at) != '"' && decl.at(at) != '\''))
        return unreadable;
    const qsizetype end = decl.indexOf(decl.at(at), at + 1);
    if (end < 0)
        return unreadable;
    // A name as XML writes one: a letter, then letters, digits, ".", "_" and "-".
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto inName = [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    };
    const QByteArray name = decl.mid(at + 1, end - at - 1);
    if (name.isEmpty() || !letter(name.front()) || !std::all_of(name.begin(), name.end(), inName))
        return unreadable;
    return {name, false};
}

bool decodedWithin(QStringDecoder& decode, const QByteArray& text, int bound)
{
    const QString decoded = decode(text);
    const auto* units = reinterpret_cast<const char16_t*>(decoded.utf16());
    return attributesWithin(units, units + decoded.size(), bound);
}

// The attribute bound checked in the code units the reader will read: a text marked as UTF-16 or
// UTF-32 (a byte order mark, or "<" in that form) is decoded first, and so is one whose declaration
// names an encoding other than UTF-8 (in UTF-7 or EBCDIC an "=" need not be a byte "="); an
// encoding the decoder does not know is refused, as the reader would refuse it, and so is a
// declaration whose encoding this scan cannot read. Any other text is read byte by byte, as UTF-8
// keeps the markup characters single bytes; it never holds a zero byte, except one that declares a
// wider encoding after its first bytes, which is refused.
bool attributesWithinBound(const QByteArray& text, int bound)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(text, u'<');
    if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1 &&
        *encoding != QStringConverter::System) {
        QStringDecoder decode(*encoding);
        return decodedWithin(decode, text, bound);
    }
    if (text.contains('\0'))
        return false;
    const Declared declared = declaredEncoding(text);
    if (declared.unreadable)
        return false;
    if (!declared.name.isEmpty() && declared.name.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        QStringDecoder decode(declared.name.constData());
        return decode.isValid() && decodedWithin(decode, text, bound);
    }
    return attributesWithin(text.constData(), text.constData() + text.size(), bound);
}

} // namespace

ReplyTable ReplyTable::refusal()
{
    ReplyTable t;
    t.m_refused = true;
    return t;
}

ReplyTable ReplyTable::parse(const QByteArray& text)
{
    // The reader compares each attribute of an element with every other before it reports the
    // element, so an element with very many of them takes minutes: refused before the reader runs.
    if (!attributesWithinBound(text, MaxAttributes))
        return refusal();
    ReplyTable t;
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    QList<int> open; // the elements not yet closed
    int lastName = -1;
    QStringView lastView;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Nesting this deep is no reply of the service; refused before it costs anything.
            if (open.size() >= MaxDepth)
                return refusal();
            const QStringView name = reader.qualifiedName();
            // Replies are long runs of one element: skip the lookup for a repeat.
            if (lastName < 0 || name != lastView)
                lastName = t.intern(name);
            lastView = t.m_names.at(lastName);
            const QXmlStreamAttributes attrs = reader.attributes();
            open.append(static_cast<int>(t.m_elements.size()));
            t.m_elements.append({lastName, static_cast<int>(open.size()) - 1, static_cast<int>(t.m_attrs.size()),
                                 static_cast<int>(attrs.size()), 0});
            for (const QXmlStreamAttribute& a : attrs) {
                const QStringView value = a.value();
                t.m_attrs.append({t.intern(a.qualifiedName()), t.m_values.size(), value.size()});
                t.m_values.append(value);
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.isEmpty())
                t.m_elements[open.takeLast()].end = static_cast<int>(t.m_elements.size());
            break;
        // No document type, whatever the text's encoding: nothing of a reply may declare entities or
        // point at outside files.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return refusal();
        default:
            break;
        }
    }
    if (reader.hasError() || t.m_elements.isEmpty())
        return refusal();
    return t;
}

QList<int> ReplyTable::elements(QStringView tag) const
{
    QList<int> out;
    const int id = nameId(tag);
    if (id < 0)
        return out;
    for (int i = 0; i < m_elements.size(); ++i)
        if (m_elements.at(i).name == id)
            out.append(i);
    return out;
}

QList<ReplyElement> ReplyTable::named(QStringView tag) const
{
    QList<ReplyElement> out;
    for (int i : elements(tag))
        out.append(ReplyElement(this, i));
    return out;
}

QList<int> ReplyTable::children(int element) const
{
    QList<int> out;
    if (element < 0 || element >= m_elements.size())
        return out;
    const int end = m_elements.at(element).end;
    for (int i = element + 1; i < end; i = m_elements.at(i).end)
        out.append(i);
    return out;
}

int ReplyTable::count(QStringView tag) const
{
    const int id = nameId(tag);
    if (id < 0)
        return 0;
    int n = 0;
    for (const Element& e : m_elements)
        n += e.name == id ? 1 : 0;
    return n;
}

QString ReplyTable::tagName(int element) const
{
    if (element < 0 || element >= m_elements.size())
        return QString();
    return m_names.at(m_elements.at(element).name);
}

int ReplyTable::depth(int element) const
{
    if (element < 0 || element >= m_elements.size())
        return -1;
    return m_elements.at(element).depth;
}

QString ReplyTable::attribute(int element, QStringView name) const
{
    if (element < 0 || element >= m_elements.size())
        return QString();
    const int id = nameId(name);
    if (id < 0)
        return QString();
    const Element& e = m_elements.at(element);
    for (int i = e.firstAttr; i < e.firstAttr + e.attrCount; ++i) {
        const Attr& a = m_attrs.at(i);
        if (a.name == id)
            return m_values.mid(a.offset, a.length);
    }
    return QString();
}

QString ReplyTable::tagAttr(QStringView tag, int index, QStringView attribute) const
{
    if (index < 0)
        return QString();
    const int id = nameId(tag);
    if (id < 0)
        return QString();
    int seen = 0;
    for (int i = 0; i < m_elements.size(); ++i)
        if (m_elements.at(i).name == id && seen++ == index)
            return this->attribute(i, attribute);
    return QString();
}

QString ReplyTable::errors() const
{
    QString out;
    for (int i : elements(u"error"))
        out += attribute(i, u"message") + QLatin1String("\r\n");
    return out;
}

bool ReplyElement::isNull() const
{
    return !m_table || m_index < 0 || m_index >= m_table->size();
}

QString ReplyElement::tagName() const
{
    return m_table ? m_table->tagName(m_index) : QString();
}

QString ReplyElement::attribute(QStringView name) const
{
    return m_table ? m_table->attribute(m_index, name) : QString();
}

QList<ReplyElement> ReplyElement::children() const
{
    QList<ReplyElement> out;
    if (!m_table)
        return out;
    for (int i : m_table->children(m_index))
        out.append(ReplyElement(m_table, i));
    return out;
}
