#include "sync/replytable.h"

#include <QHashFunctions>
#include <QXmlStreamReader>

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

ReplyTable ReplyTable::parse(const QByteArray& text)
{
    // No document type: nothing of a reply may declare entities or point at outside files.
    if (text.contains("<!DOCTYPE") || text.contains("<!doctype") || text.contains("<!ENTITY"))
        return ReplyTable();
    ReplyTable t;
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    int lastName = -1;
    QStringView lastView;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QStringView name = reader.qualifiedName();
            // Replies are long runs of one element: skip the lookup for a repeat.
            if (lastName < 0 || name != lastView)
                lastName = t.intern(name);
            lastView = t.m_names.at(lastName);
            const QXmlStreamAttributes attrs = reader.attributes();
            t.m_elements.append({lastName, depth, static_cast<int>(t.m_attrs.size()),
                                 static_cast<int>(attrs.size())});
            for (const QXmlStreamAttribute& a : attrs) {
                const QStringView value = a.value();
                t.m_attrs.append({t.intern(a.qualifiedName()), t.m_values.size(), value.size()});
                t.m_values.append(value);
            }
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return ReplyTable();
        default:
            break;
        }
    }
    if (reader.hasError())
        return ReplyTable();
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
