#include "platform/report/reportlayout.h"

#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "platform/report/reportcheck.h"
#include "platform/report/reportmeasure.h"
#include "platform/report/reportrows.h"
#include "platform/val.h"

namespace
{

// Stands in for the page count until the last page is known.
const QChar PagesMark(0xE000);
constexpr double Slack = 0.01; // points; rounding room when a band just fits

QString valueText(const QVariant& v)
{
    // Most fields are texts: shared as they stand, without the conversion call. A Null text holds
    // an empty one, so asking whether it is Null first changes nothing for a text.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

// A field that is not there, read as Null; kept so a missing field costs no value of its own.
const QVariant NoValue;

// The field names a template reads, numbered: each name a template item, condition, key or sort
// refers to gets its number in the layout's copy of the template (its `ref`), so that every table
// finds the names' positions once and the rows are read by position.
class FieldRefs
{
public:
    // Numbers every field reference of `t`.
    explicit FieldRefs(ReportTemplate& t)
    {
        for (ReportSortKey& k : t.sort)
            number(k);
        if (t.lookup) {
            t.lookup->byRef = number(t.lookup->by);
            t.lookup->matchRef = number(t.lookup->match);
        }
        for (ReportTitle& title : t.title) {
            number(title.when);
            number(title.text);
        }
        for (ReportGroup& g : t.groups) {
            g.keyRefs.clear();
            for (const QString& k : g.keys)
                g.keyRefs.append(number(k));
            number(g.header);
            number(g.footer);
        }
        for (auto* list : {&t.pageHeader, &t.pageFooter, &t.reportHeader, &t.reportFooter, &t.detail})
            number(*list);
        if (t.more) {
            for (ReportSortKey& k : t.more->sort)
                number(k);
            number(t.more->header);
            number(t.more->detail);
        }
    }
    const QStringList& names() const { return m_names; }

private:
    int number(const QString& name)
    {
        const auto it = m_refs.constFind(name);
        if (it != m_refs.cend())
            return *it;
        m_names.append(name);
        return *m_refs.insert(name, int(m_names.size()) - 1);
    }
    void number(ReportSortKey& k) { k.ref = number(k.field); }
    void number(std::optional<ReportCondition>& c)
    {
        if (c && !c->always)
            c->ref = number(c->field);
    }
    void number(QVector<ReportTextPart>& parts)
    {
        for (ReportTextPart& p : parts)
            if (p.kind == ReportTextPart::Field || p.kind == ReportTextPart::HeaderField ||
                p.kind == ReportTextPart::LookupField)
                p.ref = number(p.text);
    }
    void number(QVector<ReportBand>& bands)
    {
        for (ReportBand& b : bands) {
            number(b.when);
            number(b.newPageBefore);
            number(b.newPageAfter);
            if (!b.keepWithNextField.isEmpty())
                b.keepWithNextRef = number(b.keepWithNextField);
            for (ReportItem& it : b.items) {
                number(it.when);
                number(it.text);
            }
        }
    }
    QHash<QString, int> m_refs;
    QStringList m_names;
};

// One table's rows, their fields read by the template's field numbers.
class Rows
{
public:
    // The position in `t` of each of `names`, found once (-1 where the table has no such field).
    Rows(const ReportTable* t, const QStringList& names)
    {
        m_columns.reserve(names.size());
        for (const QString& name : names)
            m_columns.append(t->fieldIndex(name));
    }

    // The position of the field numbered `ref`; -1 when the table has none of that name.
    int column(int ref) const { return ref >= 0 && ref < m_columns.size() ? m_columns[ref] : -1; }

    QString text(const QVariantList* row, int ref) const
    {
        if (!row)
            return QString();
        const int i = column(ref);
        return i >= 0 && i < row->size() ? valueText(row->at(i)) : QString();
    }
    // The field's text where it stands in the row when it is a text; a value of another kind is
    // converted into `converted`, which the view then shows.
    QStringView textView(const QVariantList* row, int ref, QString& converted) const
    {
        const QVariant& v = value(row, ref);
        if (v.typeId() == QMetaType::QString)
            return *static_cast<const QString*>(v.constData());
        converted = valueText(v);
        return converted;
    }
    // The field's value where it stands in the row (the table outlives the layout); no copy.
    const QVariant& value(const QVariantList* row, int ref) const
    {
        if (!row)
            return NoValue;
        const int i = column(ref);
        return i >= 0 && i < row->size() ? row->at(i) : NoValue;
    }

    // Whether the field's text, trimmed, is empty; without making the text.
    bool blank(const QVariantList* row, int ref) const { return blankAt(row, column(ref)); }
    // The same for the field at position `i` (-1: none).
    bool blankAt(const QVariantList* row, int i) const
    {
        if (!row)
            return true;
        if (i < 0 || i >= row->size())
            return true;
        const QVariant& v = row->at(i);
        if (!v.isValid()) // most fields past a row's few values: no text to make
            return true;
        if (v.typeId() != QMetaType::QString) // as valueText: a text is read without asking for Null
            return valueText(v).trimmed().isEmpty();
        const QString* s = static_cast<const QString*>(v.constData());
        for (const QChar c : *s)
            if (!c.isSpace())
                return false;
        return true;
    }

private:
    QVector<int> m_columns; // by field number
};

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A value as a number: numbers as they are, texts by Val. The common kinds read in place, as
// QVariant::toDouble converts them.
double numberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int:
        return double(*static_cast<const int*>(v.constData()));
    case QMetaType::QString:
        return Val(*static_cast<const QString*>(v.constData()));
    default:
        return isNumber(v) ? v.toDouble() : Val(v.toString());
    }
}

// -1, 0, 1 like SQL's ORDER BY: null first, numbers by value, text without regard to case.
int compareValues(const QVariant& a, const QVariant& b, bool numeric)
{
    // Equal texts first: a group's key stands the same on row after row. A text that is not empty
    // is never Null (a Null text holds an empty one), and equal texts are equal in either order.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        if (!x.isEmpty() && x == *static_cast<const QString*>(b.constData()))
            return 0;
    }
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (numeric || (isNumber(a) && isNumber(b))) {
        const double x = numberValue(a);
        const double y = numberValue(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        const int c = QString::compare(x, y, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

class Layouter
{
public:
    Layouter(const ReportTemplate& t, const Rows& data, const Rows& header, const QVariantList* headerRow,
             QPageLayout::Orientation orientation)
        : m_t(t), m_dataRows(&data), m_header(header), m_headerRow(headerRow)
    {
        m_model.name = t.name;
        m_model.pageSize = t.pageSize;
        m_model.orientation = orientation;
        const QSizeF paper = m_model.paperSize();
        m_pageHeight = paper.height();
        m_left = t.margins.left();
        const double width = paper.width() - t.margins.left() - t.margins.right();
        m_colWidth = (width - t.columnGap * (t.columns - 1)) / t.columns;
    }

    // The heading rows of `data.lookup` by their match value (trimmed text), first row kept.
    void setLookup(const Rows* data, const QHash<QString, const QVariantList*>& rows)
    {
        m_lookupData = data;
        m_lookupRows = rows;
    }

    // The second listing's rows, laid out after the first listing's.
    void setMore(const Rows* data, const QVector<const QVariantList*>& rows)
    {
        m_moreData = data;
        m_moreRows = rows;
    }

    ReportPageModel run(const QVector<const QVariantList*>& rows)
    {
        m_rows = rows;
        m_detailHeights.clear();
        const QVariantList* first = rows.isEmpty() ? nullptr : rows.first();
        m_model.title = m_t.name;
        for (const ReportTitle& title : m_t.title) {
            if (!title.when || test(title.when, first)) {
                const QString text = render(title.text, first).simplified();
                if (!text.isEmpty())
                    m_model.title = text;
                break;
            }
        }
        if (m_t.labels)
            runLabels();
        else
            runBands();
        if (m_t.more && m_moreData)
            runMore();
        if (m_model.pages.isEmpty())
            openPage(nullptr);
        closePage();
        // Second pass: the page count is known now.
        const QString count = QString::number(m_model.pages.size());
        // Last first: a text's earlier places stay where they were.
        for (auto it = m_counted.crbegin(); it != m_counted.crend(); ++it)
            m_model.pages[it->page].texts[it->text].text.replace(it->at, 1, count);
        return std::move(m_model);
    }

private:
    const ReportTemplate& m_t;
    const Rows* m_dataRows; // the table being listed (the second listing's while it is laid out)
    const Rows& m_header;
    const QVariantList* m_headerRow;
    QVector<const QVariantList*> m_rows;
    mutable QVector<double> m_detailHeights; // by row index, -1 until measured
    ReportPageModel m_model;

    double m_pageHeight = 0;
    double m_left = 0;
    double m_colWidth = 0;
    bool m_open = false;
    qsizetype m_mostTexts = 0; // texts of the fullest page so far
    int m_col = 0;
    double m_y = 0;
    double m_top = 0;
    double m_bottom = 0;
    bool m_columnUsed = false;
    bool m_pageUsed = false;
    bool m_pendingBreak = false;
    bool m_headerOnly = false; // the page holds the report header and nothing after it
    const QVariantList* m_lastRow = nullptr;
    const Rows* m_moreData = nullptr;
    const Rows* m_lookupData = nullptr;
    QHash<QString, const QVariantList*> m_lookupRows;
    QVector<const QVariantList*> m_moreRows;
    int m_cell = 0;
    std::unique_ptr<ReportTextMeasure> m_measure; // made for the first text that is fitted to its box
    // Where the page count goes: the page, its text and the place in the text of each mark.
    struct Count {
        qsizetype page;
        qsizetype text;
        qsizetype at;
    };
    QVector<Count> m_counted;
    QVector<qsizetype> m_counts; // the marks of the text being made

    bool test(const std::optional<ReportCondition>& c, const QVariantList* row) const
    {
        if (!c)
            return false;
        if (c->always)
            return true;
        QString converted;
        const QStringView v = (c->header ? m_header.textView(m_headerRow, c->ref, converted)
                                         : m_dataRows->textView(row, c->ref, converted))
                                  .trimmed();
        const auto number = [&] { return Val(v.toString()); };
        switch (c->op) {
        case ReportCondition::Less:
            return number() < Val(c->value);
        case ReportCondition::LessOrEqual:
            return number() <= Val(c->value);
        case ReportCondition::Greater:
            return number() > Val(c->value);
        case ReportCondition::GreaterOrEqual:
            return number() >= Val(c->value);
        case ReportCondition::Equals:
            return v == c->value;
        case ReportCondition::NotEquals:
            return v != c->value;
        case ReportCondition::NotBlank:
            return !v.isEmpty();
        case ReportCondition::Blank:
            return v.isEmpty();
        }
        return false;
    }

    // Whether an item prints for the row (an item without a condition always does).
    bool shown(const ReportItem& it, const QVariantList* row) const { return !it.when || test(it.when, row); }

    // The first variant whose condition the row meets; nullptr when none does.
    const ReportBand* choose(const QVector<ReportBand>& variants, const QVariantList* row) const
    {
        for (const ReportBand& b : variants) {
            if (!b.when || test(b.when, row))
                return &b;
        }
        return nullptr;
    }

    // Kept per row: a block that keeps lines together measures the rows it keeps, which are then
    // measured again as they flow.
    double detailHeight(int index) const
    {
        if (m_detailHeights.size() != m_rows.size())
            m_detailHeights = QVector<double>(m_rows.size(), -1);
        double& h = m_detailHeights[index];
        if (h < 0) {
            const ReportBand* b = choose(m_t.detail, m_rows.at(index));
            h = b && !b->skip ? place(*b, m_rows.at(index)).height : 0;
        }
        return h;
    }

    // The band as it lies for a row: its height and how far each item moves up once the blank
    // lines of collapsing items are taken out, and the items left to print. `lift` and `kept` are
    // empty when nothing moves: every item prints where it stands.
    struct Placement {
        double height = 0;
        QVector<double> lift;
        QVector<int> kept; // ascending
        bool moved = false;
    };
    // A collapsing text. One that prints one field as it stands, always, is plain: its field's
    // position in the table being listed is known (-1 when the table has none of that name).
    struct Collapsing {
        int item = 0;
        bool plain = false;
        int column = -1;
    };
    // What of a band can collapse, worked out once per band and table: the lines (tops) of its
    // collapsing texts in ascending order, the height each line gives back, and the texts on each line.
    struct BandShape {
        QVector<double> tops;
        QVector<double> heights;
        QVector<QVector<Collapsing>> texts;
        // By line: where every text of the line is plain, the first position any of them reads (a
        // row shorter than that has the whole line blank); -1 where a text is not plain.
        QVector<int> firstColumn;
        bool counted = false; // a text of the band shows the page count
    };
    const BandShape& shape(const ReportBand& b) const
    {
        const QPair<const ReportBand*, const Rows*> key(&b, m_dataRows);
        if (const auto it = m_shapes.constFind(key); it != m_shapes.cend())
            return *it;
        BandShape sh;
        for (const ReportItem& item : b.items)
            sh.counted = sh.counted || counted(item.text);
        QMap<double, QVector<Collapsing>> lines;
        for (int i = 0; i < b.items.size(); ++i) {
            const ReportItem& item = b.items[i];
            if (!item.collapse || item.kind != ReportItem::Text)
                continue;
            const bool plain = !item.when && item.text.size() == 1 &&
                               item.text.first().kind == ReportTextPart::Field && item.text.first().length < 0;
            lines[item.y].append({i, plain, plain ? m_dataRows->column(item.text.first().ref) : -1});
        }
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            double h = 0;
            for (const ReportItem& item : b.items)
                if (item.collapse && item.y == it.key())
                    h = std::max(h, item.h < 0 ? item.font.size * 1.2 : item.h);
            int first = std::numeric_limits<int>::max();
            for (const Collapsing& c : it.value()) {
                if (!c.plain) {
                    first = -1;
                    break;
                }
                if (c.column >= 0)
                    first = std::min(first, c.column);
            }
            sh.tops.append(it.key());
            sh.heights.append(h);
            sh.texts.append(it.value());
            sh.firstColumn.append(first);
        }
        return *m_shapes.insert(key, sh);
    }
    // The placement stays valid until the next call.
    const Placement& place(const ReportBand& b, const QVariantList* row) const
    {
        // The flow measures a band and then prints it: the second asks for the same row again.
        if (m_placedBand == &b && m_placedRow == row && row)
            return m_placed;
        const BandShape& sh = shape(b);
        Placement p;
        p.height = b.height;
        QVarLengthArray<bool, 64> removed(sh.tops.size(), false);
        bool any = false;
        quint64 mask = 0;
        // A row holds its values up to its last one: the lines of fields past it are blank at once.
        const qsizetype have = row ? row->size() : 0;
        for (int k = 0; k < sh.tops.size(); ++k) {
            bool blank = true;
            if (sh.firstColumn[k] < 0 || sh.firstColumn[k] < have) {
                for (const Collapsing& c : sh.texts[k]) {
                    // A plain field is asked straight; as blankText would for it.
                    const bool shows = c.plain ? !m_dataRows->blankAt(row, c.column)
                                               : shown(b.items[c.item], row) && !blankText(b.items[c.item].text, row);
                    if (shows) {
                        blank = false;
                        break;
                    }
                }
            }
            removed[k] = blank;
            any = any || blank;
            if (blank && k < 64)
                mask |= quint64(1) << k;
        }
        // The placement depends only on which lines collapse: worked out once for each such set.
        const bool keyed = any && sh.tops.size() <= 64;
        const QPair<const ReportBand*, quint64> key(&b, mask);
        if (keyed) {
            if (const auto it = m_placements.constFind(key); it != m_placements.cend()) {
                m_placedBand = &b;
                m_placedRow = row;
                m_placed = *it;
                return m_placed;
            }
        }
        if (any) {
            p.moved = true;
            p.lift = QVector<double>(b.items.size(), 0);
            for (int i = 0; i < b.items.size(); ++i) {
                const ReportItem& it = b.items[i];
                bool hidden = false;
                for (int k = 0; k < sh.tops.size(); ++k) {
                    if (!removed[k])
                        continue;
                    if (it.collapse && sh.tops[k] == it.y)
                        hidden = true;
                    if (sh.tops[k] < it.y)
                        p.lift[i] += sh.heights[k];
                }
                if (!hidden)
                    p.kept.append(i);
            }
            for (int k = 0; k < sh.tops.size(); ++k)
                if (removed[k])
                    p.height -= sh.heights[k];
            p.height = std::max(0.0, p.height);
            if (keyed)
                m_placements.insert(key, p);
        }
        m_placedBand = &b;
        m_placedRow = row;
        m_placed = std::move(p);
        return m_placed;
    }

    // Whether the text of `parts` for `row`, trimmed, is empty; as render(...).trimmed().isEmpty(),
    // without making the text where a field alone decides it.
    bool blankText(const QVector<ReportTextPart>& parts, const QVariantList* row) const
    {
        for (const ReportTextPart& p : parts) {
            switch (p.kind) {
            case ReportTextPart::Literal:
                for (const QChar c : p.text)
                    if (!c.isSpace())
                        return false;
                break;
            case ReportTextPart::Field:
                if (p.length >= 0) {
                    QString converted;
                    if (!m_dataRows->textView(row, p.ref, converted).mid(p.from, p.length).trimmed().isEmpty())
                        return false;
                } else if (!m_dataRows->blank(row, p.ref)) {
                    return false;
                }
                break;
            case ReportTextPart::HeaderField:
            case ReportTextPart::LookupField:
                if (!render({p}, row).trimmed().isEmpty())
                    return false;
                break;
            case ReportTextPart::Page:
            case ReportTextPart::Pages:
                return false;
            }
        }
        return true;
    }

    mutable QHash<QPair<const ReportBand*, const Rows*>, BandShape> m_shapes;
    mutable QHash<QPair<const ReportBand*, quint64>, Placement> m_placements;
    mutable const ReportBand* m_placedBand = nullptr;
    mutable const QVariantList* m_placedRow = nullptr;
    mutable Placement m_placed;

    int keepLines(const ReportBand& b, const QVariantList* row) const
    {
        if (!b.keepWithNextField.isEmpty())
            return std::max(0, ValInt(m_dataRows->text(row, b.keepWithNextRef)));
        return b.keepWithNextLines;
    }

    // Height of `n` detail lines from row `from` on.
    double linesHeight(int from, int n) const
    {
        double h = 0;
        for (int i = from; i < m_rows.size() && i < from + n; ++i)
            h += detailHeight(i);
        return h;
    }

    // `counts`, when given, gets the place of each page-count mark in the text.
    QString render(const QVector<ReportTextPart>& parts, const QVariantList* row,
                   QVector<qsizetype>* counts = nullptr) const
    {
        // Most items print one field as it stands: its text itself, shared.
        if (parts.size() == 1 && parts.first().kind == ReportTextPart::Field && !parts.first().numeric &&
            parts.first().length < 0)
            return m_dataRows->text(row, parts.first().ref);
        QString s;
        for (const ReportTextPart& p : parts) {
            switch (p.kind) {
            case ReportTextPart::Literal:
                s += p.text;
                break;
            case ReportTextPart::Field:
                if (p.numeric) {
                    const QString v = m_dataRows->text(row, p.ref).trimmed();
                    if (!v.isEmpty())
                        s += QString::number(Val(v) + p.offset, 'g', 15);
                } else if (p.length >= 0) {
                    s += m_dataRows->text(row, p.ref).mid(p.from, p.length);
                } else {
                    s += m_dataRows->text(row, p.ref);
                }
                break;
            case ReportTextPart::HeaderField:
                s += m_header.text(m_headerRow, p.ref);
                break;
            case ReportTextPart::LookupField:
                if (m_lookupData && row)
                    s += m_lookupData->text(m_lookupRows.value(m_dataRows->text(row, m_t.lookup->byRef).trimmed()),
                                            p.ref);
                break;
            case ReportTextPart::Page:
                s += QString::number(m_model.pages.size());
                break;
            case ReportTextPart::Pages:
                if (counts)
                    counts->append(s.size());
                s += PagesMark;
                break;
            }
        }
        return s;
    }

    void emitBand(const ReportBand& b, double ox, double oy, double width, double height,
                  const QVariantList* row)
    {
        ReportPage& page = m_model.pages.last();
        const Placement& p = place(b, row);
        const bool counts = shape(b).counted;
        const bool moved = p.moved;
        // Only the items left: most of a results line's many collapsing ones are gone.
        const qsizetype items = moved ? p.kept.size() : b.items.size();
        for (qsizetype k = 0; k < items; ++k) {
            const int i = moved ? p.kept[k] : int(k);
            const ReportItem& it = b.items[i];
            if (!shown(it, row))
                continue;
            const double y = moved ? it.y - p.lift[i] : it.y;
            const double w = it.w < 0 ? width - it.x : it.w;
            if (it.kind == ReportItem::Line) {
                const double h = it.h < 0 ? 0 : it.h;
                page.rules.append({QLineF(ox + it.x, oy + y, ox + it.x + w, oy + y + h), it.lineWidth});
                continue;
            }
            const double h = it.h < 0 ? std::max(height - it.y, it.font.size * 1.2) : it.h;
            const bool count = counts && counted(it.text);
            if (count)
                m_counts.clear();
            QString text = render(it.text, row, count ? &m_counts : nullptr);
            if (text.isEmpty())
                continue;
            // Made where it stands: no text made and then moved into the page.
            PageText& t = page.texts.emplaceBack(QRectF(ox + it.x, oy + y, w, h), std::move(text), it.font,
                                                 it.align, it.wrap, 0.0, b.where, it.source);
            if (count)
                for (const qsizetype at : m_counts)
                    m_counted.append({m_model.pages.size() - 1, page.texts.size() - 1, at});
            if (it.fit)
                fitToBox(t);
        }
    }

    // Whether the text shows the page count, which is known only once every page is laid out.
    static bool counted(const QVector<ReportTextPart>& parts)
    {
        for (const ReportTextPart& p : parts)
            if (p.kind == ReportTextPart::Pages)
                return true;
        return false;
    }

    // A text marked to fit: in the largest size that fits its box, down to the readable size.
    void fitToBox(PageText& t)
    {
        // Without a QGuiApplication there are no fonts to measure with: every text keeps its size.
        if (!m_measure) {
            if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                return;
            m_measure = std::make_unique<ReportTextMeasure>();
        }
        const double size = m_measure->fittedSize(t.font, t.text, t.rect.width(), ReadableFontSize);
        if (size < t.font.size) {
            t.baselineSize = t.font.size;
            t.font.size = size;
        }
    }

    void openPage(const QVariantList* row)
    {
        // A page holds about as many texts as the fullest before it: room made once, not by doubling.
        if (!m_model.pages.isEmpty())
            m_mostTexts = std::max(m_mostTexts, m_model.pages.constLast().texts.size());
        m_model.pages.append(ReportPage());
        m_model.pages.last().texts.reserve(m_mostTexts + m_mostTexts / 8);
        m_open = true;
        m_col = 0;
        m_columnUsed = false;
        m_pageUsed = false;
        m_lastRow = row;
        const double width = m_colWidth * m_t.columns + m_t.columnGap * (m_t.columns - 1);
        m_top = m_t.margins.top();
        if (const ReportBand* h = choose(m_t.pageHeader, row)) {
            emitBand(*h, m_left, m_top, width, h->height, row);
            m_top += h->height;
        }
        m_bottom = m_pageHeight - m_t.margins.bottom();
        if (const ReportBand* f = choose(m_t.pageFooter, row))
            m_bottom -= f->height;
        m_y = m_top;
    }

    void closePage()
    {
        if (!m_open)
            return;
        const double width = m_colWidth * m_t.columns + m_t.columnGap * (m_t.columns - 1);
        if (const ReportBand* f = choose(m_t.pageFooter, m_lastRow))
            emitBand(*f, m_left, m_pageHeight - m_t.margins.bottom() - f->height, width, f->height,
                     m_lastRow);
        m_open = false;
    }

    void nextColumn(const QVariantList* row)
    {
        if (m_col + 1 < m_t.columns) {
            ++m_col;
            m_y = m_top;
            m_columnUsed = false;
        } else {
            closePage();
            openPage(row);
        }
    }

    // Places one band in the flow of columns and pages; `keep` is the height of the lines that
    // must stay in the same column with it.
    void flow(const ReportBand& b, const QVariantList* row, double keep)
    {
        const bool breakBefore = m_pendingBreak || test(b.newPageBefore, row);
        m_pendingBreak = false;
        // The report header stays with the first group: a page never holds that header alone.
        if (breakBefore && m_open && m_pageUsed && !m_headerOnly)
            closePage();
        m_headerOnly = false;
        if (!m_open)
            openPage(row);
        const double height = place(b, row).height;
        double need = height + keep;
        if (need > m_bottom - m_top)
            need = height; // a block taller than a column cannot be kept; it flows on
        if (m_y + need > m_bottom + Slack && m_columnUsed)
            nextColumn(row);
        emitBand(b, m_left + m_col * (m_colWidth + m_t.columnGap), m_y, m_colWidth, height, row);
        m_y += height;
        m_columnUsed = true;
        m_pageUsed = true;
        m_lastRow = row;
        if (test(b.newPageAfter, row))
            m_pendingBreak = true;
    }

    void flowAll(const QVector<ReportBand>& variants, const QVariantList* row)
    {
        if (const ReportBand* b = choose(variants, row); b && !b->skip)
            flow(*b, row, 0);
    }

    // The outermost group whose key changes from row i-1 to row i; groups.size() when none does.
    int changedLevel(int i) const
    {
        if (i == 0)
            return 0;
        for (int g = 0; g < m_t.groups.size(); ++g) {
            for (const int k : m_t.groups[g].keyRefs) {
                if (compareValues(m_dataRows->value(m_rows[i - 1], k), m_dataRows->value(m_rows[i], k), false) != 0)
                    return g;
            }
        }
        return m_t.groups.size();
    }

    void runBands()
    {
        const QVariantList* first = m_rows.isEmpty() ? nullptr : m_rows.first();
        for (const ReportBand& b : m_t.reportHeader)
            if ((!b.when || test(b.when, first)) && !b.skip) {
                flow(b, first, 0);
                m_headerOnly = !m_pendingBreak;
                break;
            }
        const int groups = m_t.groups.size();
        for (int i = 0; i < m_rows.size(); ++i) {
            const QVariantList* row = m_rows[i];
            const int level = changedLevel(i);
            if (i > 0) {
                for (int g = groups - 1; g >= level; --g)
                    flowAll(m_t.groups[g].footer, m_rows[i - 1]);
            }
            for (int g = level; g < groups; ++g) {
                const ReportBand* h = choose(m_t.groups[g].header, row);
                if (!h || h->skip)
                    continue;
                flow(*h, row, linesHeight(i, keepLines(*h, row)));
            }
            const ReportBand* d = choose(m_t.detail, row);
            if (!d || d->skip)
                continue;
            flow(*d, row, linesHeight(i + 1, keepLines(*d, row)));
        }
        const QVariantList* last = m_rows.isEmpty() ? nullptr : m_rows.last();
        if (!m_rows.isEmpty()) {
            for (int g = groups - 1; g >= 0; --g)
                flowAll(m_t.groups[g].footer, last);
        }
        flowAll(m_t.reportFooter, last);
    }

    void runMore()
    {
        m_dataRows = m_moreData;
        m_rows = m_moreRows;
        const QVariantList* first = m_rows.isEmpty() ? nullptr : m_rows.first();
        for (const ReportBand& b : m_t.more->header)
            if ((!b.when || test(b.when, first)) && !b.skip) {
                flow(b, first, 0);
                break;
            }
        for (int i = 0; i < m_rows.size(); ++i) {
            const ReportBand* d = choose(m_t.more->detail, m_rows[i]);
            if (!d || d->skip)
                continue;
            flow(*d, m_rows[i], 0);
        }
    }

    void runLabels()
    {
        const ReportLabels& l = *m_t.labels;
        const int perPage = l.across * l.down;
        for (int i = 0; i < m_rows.size(); ++i) {
            const QVariantList* row = m_rows[i];
            for (int g = changedLevel(i); g < m_t.groups.size() && i > 0; ++g) {
                const ReportBand* h = choose(m_t.groups[g].header, row);
                if (h && test(h->newPageBefore, row))
                    m_pendingBreak = true;
            }
            const ReportBand* b = choose(m_t.detail, row);
            if (!b || b->skip)
                continue;
            const bool breakBefore = m_pendingBreak || test(b->newPageBefore, row);
            m_pendingBreak = false;
            if (m_open && ((breakBefore && m_cell > 0) || m_cell >= perPage)) {
                closePage();
            }
            if (!m_open) {
                openPage(row);
                m_cell = 0;
            }
            const int col = l.downFirst ? m_cell / l.down : m_cell % l.across;
            const int line = l.downFirst ? m_cell % l.down : m_cell / l.across;
            emitBand(*b, l.originX + col * l.pitchX, l.originY + line * l.pitchY, l.width, l.height, row);
            if (l.round)
                m_model.pages.last().roundCells.append(
                    QRectF(l.originX + col * l.pitchX, l.originY + line * l.pitchY, l.width, l.height));
            ++m_cell;
            m_lastRow = row;
            if (test(b->newPageAfter, row))
                m_pendingBreak = true;
        }
    }
};

} // namespace

QStringList ReportPage::lines() const
{
    QVector<const PageText*> sorted;
    for (const PageText& t : texts)
        sorted.append(&t);
    std::stable_sort(sorted.begin(), sorted.end(), [](const PageText* a, const PageText* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 2)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    double lineTop = -1e9;
    for (const PageText* t : sorted) {
        const QString piece = t->text.trimmed();
        if (std::abs(t->rect.top() - lineTop) > 2 || out.isEmpty()) {
            out.append(piece);
            lineTop = t->rect.top();
        } else {
            out.last() += QLatin1Char(' ') + piece;
        }
    }
    return out;
}

QString ReportPageModel::fileBaseName() const
{
    QString base = (title.isEmpty() ? name : title).simplified();
    for (QChar& c : base)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    base = base.simplified();
    while (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base.isEmpty() ? QStringLiteral("report") : base;
}

QSizeF ReportPageModel::paperSize() const
{
    const QSizeF s = pageSize.size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? QSizeF(s.height(), s.width()) : s;
}

std::optional<ReportPageModel> layoutReport(const ReportTemplate& given, ReportRowSource& source,
                                            const ReportLayoutOptions& options, QString& error)
{
    ReportTemplate t = given;
    const FieldRefs refs(t);
    ReportTable table;
    if (!source.readFields(t.table, t.dataFields(), table, error)) {
        error = QStringLiteral("Report %1 cannot read its data: %2").arg(t.name, error);
        return std::nullopt;
    }
    for (const QString& f : t.dataFields()) {
        if (table.fieldIndex(f) < 0) {
            error = QStringLiteral("Report %1 uses the field %2, which table %3 does not have.")
                        .arg(t.name, f, t.table);
            return std::nullopt;
        }
    }
    ReportTable headerTable;
    const QVariantList* headerRow = nullptr;
    if (!t.headerTable.isEmpty()) {
        if (!source.readFields(t.headerTable, t.headerFields(), headerTable, error)) {
            error = QStringLiteral("Report %1 cannot read its headings: %2").arg(t.name, error);
            return std::nullopt;
        }
        for (const QString& f : t.headerFields()) {
            if (headerTable.fieldIndex(f) < 0) {
                error = QStringLiteral("Report %1 uses the heading field %2, which table %3 does not have.")
                            .arg(t.name, f, t.headerTable);
                return std::nullopt;
            }
        }
        if (!headerTable.rows.isEmpty())
            headerRow = &headerTable.rows.first();
    }

    const Rows data(&table, refs.names());
    const Rows header(&headerTable, refs.names());
    QVector<const QVariantList*> rows;
    rows.reserve(table.rows.size());
    for (const QVariantList& r : table.rows)
        rows.append(&r);
    // Stable, so ties keep the stored order as the database gives it.
    const auto before = [&](const QVariantList* a, const QVariantList* b) {
        for (const ReportSortKey& k : t.sort) {
            int c = compareValues(data.value(a, k.ref), data.value(b, k.ref), k.numeric);
            if (k.descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    // Rows written in their printed order (most runs write them so) are left as they are: one pass
    // instead of a sort. A stable sort would keep them in that same order.
    if (!std::is_sorted(rows.cbegin(), rows.cend(), before))
        std::stable_sort(rows.begin(), rows.end(), before);

    Layouter layouter(t, data, header, headerRow, options.orientation.value_or(t.orientation));
    ReportTable lookupTable;
    std::optional<Rows> lookupData;
    if (t.lookup) {
        QStringList needed = t.lookupFields();
        needed.prepend(t.lookup->match);
        if (!source.readFields(t.lookup->table, needed, lookupTable, error)) {
            error = QStringLiteral("Report %1 cannot read its row headings: %2").arg(t.name, error);
            return std::nullopt;
        }
        for (const QString& f : needed) {
            if (lookupTable.fieldIndex(f) < 0) {
                error = QStringLiteral("Report %1 uses the row heading field %2, which table %3 does not have.")
                            .arg(t.name, f, t.lookup->table);
                return std::nullopt;
            }
        }
        lookupData.emplace(&lookupTable, refs.names());
        QHash<QString, const QVariantList*> byMatch;
        for (const QVariantList& r : lookupTable.rows) {
            const QString key = lookupData->text(&r, t.lookup->matchRef).trimmed();
            if (!byMatch.contains(key))
                byMatch.insert(key, &r);
        }
        layouter.setLookup(&*lookupData, byMatch);
    }
    ReportTable moreTable;
    std::optional<Rows> moreData;
    if (t.more) {
        if (!source.readFields(t.more->table, t.moreFields(), moreTable, error)) {
            error = QStringLiteral("Report %1 cannot read its second listing: %2").arg(t.name, error);
            return std::nullopt;
        }
        for (const QString& f : t.moreFields()) {
            if (moreTable.fieldIndex(f) < 0) {
                error = QStringLiteral("Report %1 uses the field %2, which table %3 does not have.")
                            .arg(t.name, f, t.more->table);
                return std::nullopt;
            }
        }
        moreData.emplace(&moreTable, refs.names());
        QVector<const QVariantList*> more;
        for (const QVariantList& r : moreTable.rows)
            more.append(&r);
        std::stable_sort(more.begin(), more.end(), [&](const QVariantList* a, const QVariantList* b) {
            for (const ReportSortKey& k : t.more->sort) {
                int c = compareValues(moreData->value(a, k.ref), moreData->value(b, k.ref), k.numeric);
                if (k.descending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        layouter.setMore(&*moreData, more);
    }
    return layouter.run(rows);
}
