#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <unordered_map>

class ReplyTable;

// One element of a reply table: a view that lives no longer than its table.
class ReplyElement
{
public:
    ReplyElement() = default;
    ReplyElement(const ReplyTable* table, int index) : m_table(table), m_index(index) {}

    bool isNull() const;
    int index() const { return m_index; }
    QString tagName() const;
    // Empty text when the element has no such attribute.
    QString attribute(QStringView name) const;
    // The child elements, in document order.
    QList<ReplyElement> children() const;

private:
    const ReplyTable* m_table = nullptr;
    int m_index = -1;
};

// Every reply of the web service is read once, by a streaming reader, into a flat table: its elements
// in document order (any depth) with their attributes. Large replies (tens of thousands of REMAP or
// entry elements) are read several times faster than into a DOM and held in a few flat arrays. Element
// and attribute names are exact. A reply that is not well-formed, that carries a document type (no DTD
// and no entity beyond the predefined ones is ever read), that nests deeper than MaxDepth or that has an
// element with more than MaxAttributes attributes is refused.
class ReplyTable
{
public:
    // Elements open at once; a deeper reply is taken as not well-formed (the replies nest four deep).
    static constexpr int MaxDepth = 64;
    // Attributes of one element; a reply with an element carrying more is refused unread (no reply
    // element has more than a few dozen).
    static constexpr int MaxAttributes = 200;

    // The table of a reply; an empty, refused table when the reader refuses the text.
    static ReplyTable parse(const QByteArray& text);

    // The reader refused the text. A table made empty (a reply that was not read at all) is not refused.
    bool refused() const { return m_refused; }
    bool isEmpty() const { return m_elements.isEmpty(); }
    int size() const { return static_cast<int>(m_elements.size()); }

    // The elements with this tag name, in document order (their indices in the table).
    QList<int> elements(QStringView tag) const;
    // The same as views.
    QList<ReplyElement> named(QStringView tag) const;
    ReplyElement element(int index) const { return ReplyElement(this, index); }
    int count(QStringView tag) const;
    QString tagName(int element) const;
    int depth(int element) const; // the root has depth 0
    // The child elements of one element, in document order.
    QList<int> children(int element) const;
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
        int end;        // the index after its last descendant
    };
    struct Attr {
        int name;
        qsizetype offset; // of the value in m_values
        qsizetype length;
    };
    int nameId(QStringView name) const; // -1 when no element or attribute has it
    int intern(QStringView name);
    static ReplyTable refusal();

    QStringList m_names;
    std::unordered_multimap<size_t, int> m_nameIndex; // hash of a name -> its ids
    QList<Element> m_elements;
    QList<Attr> m_attrs;
    QString m_values;
    bool m_refused = false;
};
