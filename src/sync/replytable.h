#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <unordered_map>

// A sync reply read once, by a streaming reader, into a flat table: its elements in document order
// (any depth) with their attributes. Large replies (tens of thousands of REMAP or entry elements) are
// read several times faster than into a DOM and held in a few flat arrays. Element and attribute
// names are exact; no DTD and no entity beyond the predefined ones is ever read.
class ReplyTable
{
public:
    // The table of a reply; an empty table when the text is not well-formed XML or declares a document type.
    static ReplyTable parse(const QByteArray& text);

    bool isEmpty() const { return m_elements.isEmpty(); }
    int size() const { return static_cast<int>(m_elements.size()); }

    // The elements with this tag name, in document order (their indices in the table).
    QList<int> elements(QStringView tag) const;
    int count(QStringView tag) const;
    QString tagName(int element) const;
    int depth(int element) const; // the root has depth 0
    // The attribute of one element; empty text when it has none (or the index is out of range).
    QString attribute(int element, QStringView name) const;
    // The attribute of the index-th element of that name (0-based); empty past the end.
    QString tagAttr(QStringView tag, int index, QStringView attribute) const;
    // Each error element's message followed by CR LF.
    QString errors() const;

private:
    struct Element {
        int name;       // index into m_names
        int depth;
        int firstAttr;  // into m_attrs
        int attrCount;
    };
    struct Attr {
        int name;
        qsizetype offset; // of the value in m_values
        qsizetype length;
    };
    int nameId(QStringView name) const; // -1 when no element or attribute has it
    int intern(QStringView name);

    QStringList m_names;
    std::unordered_multimap<size_t, int> m_nameIndex; // hash of a name -> its ids
    QList<Element> m_elements;
    QList<Attr> m_attrs;
    QString m_values;
};
