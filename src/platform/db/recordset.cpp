#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlselect.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{

constexpr qint64 NoRowid = std::numeric_limits<qint64>::min();

// The column affinity SQLite gives a declared type.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(const char* declared)
{
    if (!declared || !*declared)
        return Affinity::Blob;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.contains("INT"))
        return Affinity::Integer;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT"))
        return Affinity::Text;
    if (t.contains("BLOB"))
        return Affinity::Blob;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

// Whether the value an assignment stores (QString, qlonglong, double) reads back from a column of
// this affinity as it was written, so that the row need not be read again after the write.
bool keepsStoredForm(const FieldDef& def, Affinity a)
{
    switch (def.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return a == Affinity::Text || a == Affinity::Blob;
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Boolean:
        return a == Affinity::Integer || a == Affinity::Numeric || a == Affinity::Blob;
    case FieldType::Single:
    case FieldType::Double:
        return a == Affinity::Real || a == Affinity::Blob;
    case FieldType::Date:
        return true; // the ISO text never reads as a number
    case FieldType::Currency:
        return a == Affinity::Real || a == Affinity::Blob;
    }
    return false;
}

// One value of a row as the file gave it, in 8 bytes: a kind, the size of a text, and the value
// itself or where it is kept. A read turns it into the QVariant that a read of the column gives, so
// whole results stay small and are read in without a QVariant or a QString per value.
struct Cell {
    quint32 head;    // kind in the low bits, the byte size of a text or blob above them
    quint32 payload; // a whole number, or the place of the value in the recordset's stores
};

enum Kind : quint32 {
    KNull,
    KInt,   // payload: the number
    KWide,  // payload: index into wides
    KReal,  // payload: index into reals
    KText,  // payload: place in the byte store (UTF-8)
    KBlob,  // payload: place in the byte store
    KExtra, // payload: index into extras (a value written through the recordset, as stored)
};
constexpr int KindBits = 3;
constexpr quint32 MaxBytes = 0xffffffffu >> KindBits;

inline Kind kindOf(const Cell& c)
{
    return Kind(c.head & ((1u << KindBits) - 1));
}
inline quint32 sizeOf(const Cell& c)
{
    return c.head >> KindBits;
}
inline Cell cellOf(Kind kind, quint32 payload, quint32 size = 0)
{
    return Cell{(size << KindBits) | kind, payload};
}

// Rows of cells in blocks of a power of two rows, so that growing never copies or clears them.
class CellStore
{
public:
    void reset(int columns)
    {
        m_blocks.clear();
        m_columns = std::max(columns, 1);
        m_shift = 0;
        while ((2 << m_shift) * m_columns <= 2048) // blocks of at most 16 KiB
            ++m_shift;
        m_rows = 0;
    }
    int rows() const { return m_rows; }
    // A new row at the end; its cells are the caller's to fill.
    Cell* append()
    {
        const int row = m_rows;
        if ((row >> m_shift) >= int(m_blocks.size()))
            m_blocks.push_back(std::make_unique_for_overwrite<Cell[]>(size_t(m_columns) << m_shift));
        ++m_rows;
        return at(row);
    }
    Cell* at(int row) const
    {
        return m_blocks[size_t(row >> m_shift)].get() +
               size_t(row & ((1 << m_shift) - 1)) * size_t(m_columns);
    }

private:
    std::vector<std::unique_ptr<Cell[]>> m_blocks;
    int m_columns = 1;
    int m_shift = 0;
    int m_rows = 0;
};

// The bytes of texts and blobs in blocks that grow to 64 KiB (a longer value gets a block of its
// own): a place is the block number and the offset in it.
class ByteStore
{
public:
    void reset()
    {
        m_blocks.clear();
        m_size = 0;
        m_used = 0;
    }
    quint32 put(const char* data, size_t size)
    {
        if (m_blocks.empty() || size > m_size - m_used) {
            if (m_blocks.size() >= 0xffff)
                throw DbError(DbErrc::Engine,
                              QStringLiteral("The result is too large to be held in memory."));
            m_size = std::max(size, std::min<size_t>(MaxBlock, m_blocks.empty() ? 4096 : m_size * 2));
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_size));
            m_used = 0;
        }
        const quint32 place = quint32(m_blocks.size() - 1) << 16 | quint32(m_used);
        if (size > 0)
            std::memcpy(m_blocks.back().get() + m_used, data, size);
        m_used += size;
        if (m_size > MaxBlock) // a block of one long value takes nothing more
            m_used = m_size;
        return place;
    }
    const char* at(quint32 place) const { return m_blocks[place >> 16].get() + (place & 0xffff); }

private:
    static constexpr size_t MaxBlock = 65536;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_size = 0; // of the last block
    size_t m_used = 0; // of it
};

struct Column {
    QString name;
    int source = -1; // index into sources; -1 for an expression (read-only)
    QString origin;  // the field's name in its table, as created
    QString quoted;  // origin quoted for SQL
    FieldDef def;    // of the base-table field; a Memo by the name otherwise
    db::ReadKind kind = db::ReadKind::Plain;
    bool keepsForm = false; // an assigned value reads back as written
    QList<int> twins;       // columns of the same source showing the same field, itself included
};

struct Source {
    QString schema;          // as SQLite names the database: "main", "temp" or an attached alias
    QString table;           // as created
    QString qualifier;       // alias as written, else the table name
    QString refreshSql;      // reads this table's columns of one row back, built on first use
    QList<int> columns;      // the recordset's columns from this table
    QList<int> rowidColumns; // those that show the rowid (the INTEGER PRIMARY KEY)
    bool defaults = false;   // the table gives new rows values of its own
};

// A statement that writes the assigned fields of one table, kept for the next write of the same
// fields (a row added or edited after another).
struct WriteSql {
    int source = -1;
    bool insert = false;
    std::vector<int> columns;
    db::SqlKey key;
};

// Field names matched without regard to case, without building a folded copy per lookup.
struct BlindName {
    QString name;
    friend bool operator==(const BlindName& a, const BlindName& b)
    {
        return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const BlindName& key, size_t seed = 0)
{
    size_t h = seed ^ size_t(key.name.size());
    for (const QChar c : key.name) {
        const char16_t u = c.unicode();
        const char16_t folded =
            u < 0x80 ? char16_t(u >= 'A' && u <= 'Z' ? u + 32 : u) : c.toCaseFolded().unicode();
        h = h * 31 + folded;
    }
    return h;
}

// The stored form of an assigned value (QString, qlonglong, double, Null) as a read gives it.
QVariant presented(db::ReadKind kind, const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    if (db::typeOf(stored) == QMetaType::LongLong) {
        const qlonglong v = stored.toLongLong();
        if (kind == db::ReadKind::Boolean)
            return QVariant(v != 0 ? -1 : 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return stored;
    }
    if (kind == db::ReadKind::Date && db::typeOf(stored) == QMetaType::QString) {
        const QByteArray utf8 = stored.toString().toUtf8();
        return db::textValue(utf8.constData(), utf8.size(), kind);
    }
    return stored;
}

// An assigned value in the form it is written (coerceToField's: Null, a text, a whole number, a
// real). The two commonest kinds are held without a QVariant: a whole number as it is, a text in
// the UTF-8 that is bound, made at the assignment into storage the column keeps. The caller's
// QString is only read, never shared: a reference taken on each of thousands of strings spread
// over memory costs more than narrowing them.
struct Pending {
    enum Kind : quint8 { Null, Whole, Text, Other };
    Kind kind = Null;
    bool terminated = true; // Text: a NUL follows the bytes and none is among them
    qint64 whole = 0;
    qsizetype size = 0;              // Text: the length in bytes, without the NUL
    std::vector<char> utf8;          // Text: the bytes
    std::unique_ptr<QVariant> other; // any other form (a real), kept apart to keep this small

    void setText(const QString& text)
    {
        kind = Text;
        size = db::utf8Into(text, utf8, &terminated);
    }
    void set(const QVariant& stored)
    {
        switch (db::typeOf(stored)) {
        case QMetaType::UnknownType:
            kind = Null;
            return;
        case QMetaType::LongLong:
            kind = Whole;
            whole = *static_cast<const qlonglong*>(stored.constData());
            return;
        case QMetaType::QString:
            setText(*static_cast<const QString*>(stored.constData()));
            return;
        default:
            kind = Other;
            if (other)
                *other = stored;
            else
                other = std::make_unique<QVariant>(stored);
        }
    }
    QVariant variant() const
    {
        switch (kind) {
        case Null:
            return QVariant();
        case Whole:
            return QVariant(qlonglong(whole));
        case Text:
            return QVariant(QString::fromUtf8(utf8.data(), size));
        case Other:
            break;
        }
        return *other;
    }
};

// What an assignment and a write need of a column, side by side for all the columns: a row's
// assignments and its write go through every column, and the full Column is several cache lines.
struct Assignable {
    qint32 size = 0;    // the field's width (Text)
    qint16 source = -1; // -1: not updatable
    FieldType type = FieldType::Memo;
    bool allowZeroLength = true;
    bool autoIncrement = false;
    bool single = true;     // no twin: the field is shown once
    bool keepsForm = false; // see Column
};

QString qualifiedTable(const Source& s)
{
    return quoteIdentifier(s.schema) + QLatin1Char('.') + quoteIdentifier(s.table);
}

} // namespace

struct Recordset::Impl {
    std::shared_ptr<db::Connection> conn;
    QString request; // the SQL as given
    QVariantList params;
    QString runSql;
    bool updatable = false;    // the SQL was rewritten to carry the rowids
    bool anyUpdatable = false; // some field can be changed
    std::vector<Column> cols;
    std::vector<Assignable> assignable; // by column
    std::vector<Source> sources;
    QHash<BlindName, int> byName; // -2 when a join holds the name twice
    int nCols = 0;
    int nSources = 0;

    // The rows: nCols cells and nSources rowids each, in the order read (new rows at the end).
    int rowCount = 0;
    CellStore cells;
    std::vector<qint64> rowids;
    std::vector<char> deleted;
    ByteStore bytes;
    std::vector<qint64> wides; // whole numbers beyond 32 bits
    std::vector<double> reals;
    std::vector<QVariant> extras; // values written through the recordset, as stored
    int deletedCount = 0;
    int pos = -1;

    EditMode mode = EditMode::None;
    std::vector<Pending> pending; // assigned values in the form they are written, by column
    std::vector<char> dirty;
    std::vector<int> dirtyList;
    int lastModified = -1;
    std::vector<WriteSql> writeSql;
    db::BindBuffers buffers;                // the texts of the last write, their storage kept for the next
    std::vector<std::vector<int>> assigned; // of the write in hand, by source
    std::vector<int> targets;
    std::vector<qint64> writeRowids;
    std::vector<Cell> boundCells; // of the write in hand: the texts bound from the byte store, by index
    std::vector<char> readBack;

    int visible() const { return rowCount - deletedCount; }
    bool hasCurrent() const { return pos >= 0 && pos < rowCount && !deleted[size_t(pos)]; }
    void requireCurrent() const
    {
        if (!hasCurrent())
            throw DbError(DbErrc::NoCurrentRecord, QStringLiteral("No current record."));
    }
    void load(bool plannedUpdatable, const QList<db::SelectSource>& planned);
    int find(const QString& name) const;
    int column(const QString& name) const;
    void checkColumn(int c) const
    {
        if (c < 0 || c >= nCols)
            throw DbError(DbErrc::FieldNotFound,
                          QStringLiteral("Item not found in this collection (field %1).").arg(c));
    }
    QString label(int c) const
    {
        const Column& col = cols[c];
        return col.source >= 0 ? sources[col.source].table + QLatin1Char('.') + col.origin : col.name;
    }

    Cell& cell(int row, int c) { return cells.at(row)[c]; }
    qint64& rowid(int row, int s) { return rowids[size_t(row) * size_t(nSources) + size_t(s)]; }
    QVariant value(int row, int c) const;
    Cell readCell(sqlite3_stmt* st, int from);
    Cell keep(const char* data, size_t size, Kind kind);
    Cell wholeCell(qint64 v)
    {
        if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
            return cellOf(KInt, quint32(qint32(v)));
        wides.push_back(v);
        return cellOf(KWide, quint32(wides.size() - 1));
    }
    // The cell of an assigned value in its stored form, reusing the place of `old` (an earlier
    // edit's); `take` moves a text out of `stored`.
    Cell storedCell(QVariant& stored, const Cell& old, bool take);
    // A new row at the end, every cell Null.
    int appendRow();

    // Rows that show base row `rowid` of `source`: only `hint` when the recordset has one table.
    template <typename F> void forRowsOf(int source, qint64 rowid, int hint, F f)
    {
        if (nSources == 1) {
            f(hint);
            return;
        }
        for (int r = 0; r < rowCount; ++r)
            if (this->rowid(r, source) == rowid)
                f(r);
    }
    void refresh(int source, qint64 rowid, int hint);
    const WriteSql& writeFor(int source, bool insert, const std::vector<int>& columns);
    // Assigned values stay in `pending` until the next assignment replaces them: only the marks go.
    void cancel()
    {
        mode = EditMode::None;
        for (int c : dirtyList)
            dirty[size_t(c)] = 0;
        dirtyList.clear();
    }
};

QVariant Recordset::Impl::value(int row, int c) const
{
    const Cell x = cells.at(row)[c];
    switch (kindOf(x)) {
    case KNull:
        return QVariant();
    case KInt:
    case KWide: {
        const qint64 v = kindOf(x) == KInt ? qint64(qint32(x.payload)) : wides[x.payload];
        if (cols[size_t(c)].kind == db::ReadKind::Boolean)
            return QVariant(v != 0 ? -1 : 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case KReal:
        return QVariant(reals[x.payload]);
    case KBlob:
        return QVariant(QByteArray(bytes.at(x.payload), qsizetype(sizeOf(x))));
    case KText:
        return db::textValue(bytes.at(x.payload), qsizetype(sizeOf(x)), cols[size_t(c)].kind);
    case KExtra:
        return presented(cols[size_t(c)].kind, extras[x.payload]);
    }
    return QVariant();
}

Cell Recordset::Impl::keep(const char* data, size_t size, Kind kind)
{
    if (size > MaxBytes)
        throw DbError(DbErrc::Engine, QStringLiteral("A value is too large to be held in memory."));
    return cellOf(kind, bytes.put(data, size), quint32(size));
}

Cell Recordset::Impl::readCell(sqlite3_stmt* st, int from)
{
    // One call for the value, then its parts read straight away while the statement stands on the
    // row: the layer's connections serve one thread.
    sqlite3_value* v = sqlite3_column_value(st, from);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return cellOf(KNull, 0);
    case SQLITE_INTEGER:
        return wholeCell(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        reals.push_back(sqlite3_value_double(v));
        return cellOf(KReal, quint32(reals.size() - 1));
    case SQLITE_BLOB: {
        const void* data = sqlite3_value_blob(v);
        return keep(static_cast<const char*>(data), size_t(sqlite3_value_bytes(v)), KBlob);
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return keep(text, size_t(sqlite3_value_bytes(v)), KText);
    }
    }
}

Cell Recordset::Impl::storedCell(QVariant& stored, const Cell& old, bool take)
{
    switch (db::typeOf(stored)) {
    case QMetaType::UnknownType:
        return cellOf(KNull, 0);
    case QMetaType::LongLong:
        return wholeCell(*static_cast<const qlonglong*>(stored.constData()));
    default:
        break;
    }
    if (kindOf(old) == KExtra) {
        extras[old.payload] = take ? std::move(stored) : stored;
        return old;
    }
    extras.push_back(take ? std::move(stored) : stored);
    return cellOf(KExtra, quint32(extras.size() - 1));
}

int Recordset::Impl::appendRow()
{
    const int row = rowCount++;
    Cell* to = cells.append();
    for (int c = 0; c < nCols; ++c)
        to[c] = cellOf(KNull, 0);
    rowids.resize(size_t(rowCount) * size_t(nSources), NoRowid);
    deleted.push_back(0);
    return row;
}

void Recordset::Impl::load(bool plannedUpdatable, const QList<db::SelectSource>& planned)
{
    std::unique_ptr<db::Connection::Lease> lease;
    updatable = false;
    if (plannedUpdatable) {
        try {
            lease = std::make_unique<db::Connection::Lease>(*conn, runSql);
            updatable = true;
        } catch (const DbError&) {
            // a view, a CTE or a name this reader took wrongly: read-only
        }
    }
    if (!lease) {
        runSql = request;
        lease = std::make_unique<db::Connection::Lease>(*conn, runSql);
    }
    sqlite3_stmt* raw = lease->get();
    db::BindBuffers buffers;
    db::bindValues(*conn, raw, params, &buffers);

    const int total = sqlite3_column_count(raw);
    const int hidden = updatable ? int(planned.size()) : 0;
    const int shown = total - hidden;
    sources.clear();
    for (const db::SelectSource& p : planned.mid(0, hidden))
        sources.push_back(Source{p.schema, p.table, p.qualifier, QString(), {}, {}, false});
    cols.clear();
    byName.clear();
    struct Def {
        TableDef def;
        db::TableTraits traits;
        int next = 0; // where the next field of a SELECT * is looked for first
    };
    QHash<QString, Def> defs;
    for (int i = 0; i < shown; ++i) {
        Column col;
        col.name = QString::fromUtf8(sqlite3_column_name(raw, i));
        const char* declared = sqlite3_column_decltype(raw, i);
        col.kind = db::readKindOf(declared);
        const char* dbName = sqlite3_column_database_name(raw, i);
        const char* table = sqlite3_column_table_name(raw, i);
        const char* origin = sqlite3_column_origin_name(raw, i);
        if (updatable && dbName && table && origin) {
            const QString schema = QString::fromUtf8(dbName);
            const QString t = QString::fromUtf8(table);
            int match = -1;
            int matches = 0;
            for (int s = 0; s < int(sources.size()); ++s) {
                if (sources[s].table.compare(t, Qt::CaseInsensitive) != 0)
                    continue;
                if (!sources[s].schema.isEmpty() &&
                    sources[s].schema.compare(schema, Qt::CaseInsensitive) != 0)
                    continue;
                match = s;
                ++matches;
            }
            if (matches == 1) {
                Source& src = sources[match];
                src.schema = schema;
                src.table = t;
                const QString key = schema + QLatin1Char('.') + t;
                auto d = defs.find(key);
                if (d == defs.end()) {
                    Def fresh;
                    fresh.def = conn->tableDef(schema, t, &fresh.traits);
                    d = defs.insert(key, fresh);
                }
                src.defaults = d->traits.defaults;
                // A SELECT * gives the fields in table order: try the next one before a search.
                const QString originName = QString::fromUtf8(origin);
                const FieldDef* f = nullptr;
                if (d->next < d->def.fields.size() && d->def.fields[d->next].name == originName)
                    f = &d->def.fields[d->next];
                else
                    f = d->def.field(originName);
                if (f) {
                    d->next = int(f - d->def.fields.constData()) + 1;
                    col.source = match;
                    col.origin = f->name;
                    col.quoted = quoteIdentifier(f->name);
                    col.keepsForm = keepsStoredForm(*f, affinityOf(declared));
                    src.columns << i;
                    if (!d->traits.rowidAlias.isEmpty() &&
                        f->name.compare(d->traits.rowidAlias, Qt::CaseInsensitive) == 0)
                        src.rowidColumns << i;
                    col.def = *f;
                }
            }
        }
        if (col.source < 0)
            col.def = FieldDef::of(col.name, FieldType::Memo);
        const BlindName key{col.name};
        byName.insert(key, byName.contains(key) ? -2 : i);
        cols.push_back(col);
    }
    nCols = shown;
    nSources = int(sources.size());
    anyUpdatable = false;
    for (Column& c : cols) {
        anyUpdatable = anyUpdatable || c.source >= 0;
        if (c.source < 0)
            continue;
        for (int k : std::as_const(sources[c.source].columns))
            if (cols[k].origin == c.origin)
                c.twins << k;
    }
    assignable.assign(size_t(nCols), Assignable());
    for (int i = 0; i < nCols; ++i) {
        const Column& c = cols[size_t(i)];
        Assignable& a = assignable[size_t(i)];
        a.size = c.def.size;
        a.source = qint16(c.source);
        a.type = c.def.type;
        a.allowZeroLength = c.def.allowZeroLength;
        a.autoIncrement = c.def.autoIncrement;
        a.single = c.twins.size() <= 1;
        a.keepsForm = c.keepsForm;
    }

    rowCount = 0;
    cells.reset(nCols);
    rowids.clear();
    deleted.clear();
    bytes.reset();
    wides.clear();
    reals.clear();
    extras.clear();
    writeSql.clear();
    deletedCount = 0;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const int row = rowCount++;
        Cell* to = cells.append();
        for (int i = 0; i < shown; ++i)
            to[i] = readCell(raw, i);
        for (int k = 0; k < hidden; ++k)
            rowids.push_back(sqlite3_column_type(raw, shown + k) == SQLITE_NULL
                                 ? NoRowid
                                 : sqlite3_column_int64(raw, shown + k));
        deleted.push_back(0);
        (void)row;
    }
    if (rc != SQLITE_DONE)
        conn->throwEngine(rc, runSql);
    pos = 0;
    lastModified = -1;
    pending.clear();
    pending.resize(size_t(nCols));
    dirty.assign(size_t(nCols), 0);
    dirtyList.clear();
    mode = EditMode::None;
}

int Recordset::Impl::find(const QString& name) const
{
    const int direct = byName.value(BlindName{name}, -1);
    if (direct >= 0)
        return direct;
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot <= 0)
        return direct; // -1 absent, -2 ambiguous
    const QString qual = name.left(dot);
    const QString field = name.mid(dot + 1);
    int found = -1;
    for (int i = 0; i < int(cols.size()); ++i) {
        const Column& c = cols[i];
        if (c.source < 0)
            continue;
        const Source& s = sources[c.source];
        if (c.name.compare(field, Qt::CaseInsensitive) != 0 &&
            c.origin.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (s.qualifier.compare(qual, Qt::CaseInsensitive) != 0 &&
            s.table.compare(qual, Qt::CaseInsensitive) != 0)
            continue;
        if (found >= 0)
            return -2;
        found = i;
    }
    return found;
}

int Recordset::Impl::column(const QString& name) const
{
    const int c = find(name);
    if (c == -2)
        throw DbError(DbErrc::FieldNotFound,
                      QStringLiteral("Field name '%1' is held by more than one table; qualify it (table.%1).")
                          .arg(name));
    if (c < 0)
        throw DbError(DbErrc::FieldNotFound,
                      QStringLiteral("Item not found in this collection: field '%1'.").arg(name));
    return c;
}

void Recordset::Impl::refresh(int source, qint64 rowid, int hint)
{
    Source& src = sources[source];
    if (src.columns.isEmpty() || rowid == NoRowid)
        return;
    if (src.refreshSql.isEmpty()) {
        QStringList names;
        for (int c : std::as_const(src.columns))
            names << cols[c].quoted;
        src.refreshSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                             .arg(names.join(QLatin1String(", ")), qualifiedTable(src));
    }
    db::Connection::Lease st(*conn, src.refreshSql);
    db::bindValue(*conn, st.get(), 1, rowid);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        return;
    std::vector<Cell> fresh(size_t(src.columns.size()));
    for (int k = 0; k < src.columns.size(); ++k)
        fresh[size_t(k)] = readCell(st.get(), k);
    forRowsOf(source, rowid, hint, [&](int r) {
        for (int k = 0; k < src.columns.size(); ++k)
            cell(r, src.columns[k]) = fresh[size_t(k)];
    });
}

const WriteSql& Recordset::Impl::writeFor(int source, bool insert, const std::vector<int>& columns)
{
    for (const WriteSql& w : writeSql)
        if (w.source == source && w.insert == insert && w.columns == columns)
            return w;
    if (writeSql.size() >= 32)
        writeSql.clear();
    const QString table = qualifiedTable(sources[source]);
    QStringList names;
    for (int c : columns)
        names << cols[c].quoted;
    QString sql;
    if (!insert) {
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(table, names.join(QLatin1String(" = ?, ")));
    } else if (columns.empty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    } else {
        const QString marks =
            QStringLiteral("?, ").repeated(qsizetype(columns.size()) - 1) + QLatin1Char('?');
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QLatin1String(", ")), marks);
    }
    writeSql.push_back(WriteSql{source, insert, columns, db::SqlKey(sql)});
    return writeSql.back();
}

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::Recordset(Recordset&& other) noexcept = default;
Recordset& Recordset::operator=(Recordset&& other) noexcept = default;
Recordset::~Recordset() = default;

Recordset::Impl& Recordset::impl() const
{
    if (!d)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The recordset is closed."));
    return *d;
}

Recordset Database::openRecordset(const QString& tableOrSql, const QVariantList& params)
{
    if (!m_conn)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The database is closed."));
    m_conn->handle();
    auto d = std::make_unique<Recordset::Impl>();
    d->conn = m_conn;
    d->params = params;
    static const QRegularExpression plainName(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
    const bool oneName = plainName.match(tableOrSql).hasMatch();
    // A temporary table of that name shadows the main one, as it does for every statement.
    QString schema = QStringLiteral("temp");
    QString table = oneName ? m_conn->actualTableName(schema, tableOrSql.trimmed()) : QString();
    if (oneName && table.isEmpty()) {
        schema = QStringLiteral("main");
        table = m_conn->actualTableName(schema, tableOrSql.trimmed());
    }
    if (oneName && table.isEmpty())
        throw DbError(DbErrc::TableNotFound,
                      QStringLiteral("Table '%1' not found.").arg(tableOrSql.trimmed()));
    QList<db::SelectSource> sources;
    bool updatable = false;
    if (!table.isEmpty()) {
        if (!params.isEmpty())
            throw DbError(DbErrc::InvalidArgument, QStringLiteral("A table recordset takes no parameters."));
        const QString q = quoteIdentifier(table);
        d->request = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(q);
        d->runSql = QStringLiteral("SELECT *, rowid AS \"__rowid0\" FROM %1 ORDER BY rowid").arg(q);
        sources.append(db::SelectSource{schema, table, table, q});
        updatable = true;
    } else {
        const db::SelectPlan plan = db::planSelect(tableOrSql);
        d->request = tableOrSql;
        d->runSql = plan.sql;
        sources = plan.sources;
        updatable = plan.updatable;
    }
    d->load(updatable, sources);
    return Recordset(std::move(d));
}

bool Recordset::isOpen() const
{
    return d != nullptr;
}

void Recordset::close()
{
    d.reset();
}

void Recordset::requery()
{
    Impl& r = impl();
    QList<db::SelectSource> sources;
    const bool wasUpdatable = r.updatable;
    for (const Source& s : r.sources)
        sources.append(db::SelectSource{s.schema, s.table, s.qualifier, QString()});
    if (wasUpdatable) {
        // The rewritten SQL is kept; reuse it.
        r.load(true, sources);
    } else {
        r.load(false, {});
    }
}

bool Recordset::eof() const
{
    const Impl& r = impl();
    return r.visible() == 0 || r.pos >= r.rowCount;
}

bool Recordset::bof() const
{
    const Impl& r = impl();
    return r.visible() == 0 || r.pos < 0;
}

int Recordset::recordCount() const
{
    return impl().visible();
}

int Recordset::absolutePosition() const
{
    const Impl& r = impl();
    if (!r.hasCurrent())
        return -1;
    if (r.deletedCount == 0)
        return r.pos;
    int n = 0;
    for (int i = 0; i < r.pos; ++i)
        n += r.deleted[size_t(i)] ? 0 : 1;
    return n;
}

void Recordset::setAbsolutePosition(int position)
{
    Impl& r = impl();
    if (position < 0 || position >= r.visible())
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Position %1 is outside the recordset.").arg(position));
    r.cancel();
    if (r.deletedCount == 0) {
        r.pos = position;
        return;
    }
    for (int i = 0, n = 0; i < r.rowCount; ++i) {
        if (r.deleted[size_t(i)])
            continue;
        if (n++ == position) {
            r.pos = i;
            return;
        }
    }
}

void Recordset::moveFirst()
{
    Impl& r = impl();
    r.cancel();
    r.pos = 0;
    while (r.pos < r.rowCount && r.deleted[size_t(r.pos)])
        ++r.pos;
}

void Recordset::moveLast()
{
    Impl& r = impl();
    r.cancel();
    r.pos = r.rowCount - 1;
    while (r.pos >= 0 && r.deleted[size_t(r.pos)])
        --r.pos;
}

void Recordset::moveNext()
{
    Impl& r = impl();
    r.cancel();
    if (r.pos >= r.rowCount)
        return;
    ++r.pos;
    while (r.pos < r.rowCount && r.deleted[size_t(r.pos)])
        ++r.pos;
}

void Recordset::movePrevious()
{
    Impl& r = impl();
    r.cancel();
    if (r.pos < 0)
        return;
    --r.pos;
    while (r.pos >= 0 && r.deleted[size_t(r.pos)])
        --r.pos;
}

Recordset::Bookmark Recordset::bookmark() const
{
    const Impl& r = impl();
    r.requireCurrent();
    return Bookmark(r.pos);
}

void Recordset::setBookmark(const Bookmark& bookmark)
{
    Impl& r = impl();
    if (bookmark.m_row < 0 || bookmark.m_row >= r.rowCount || r.deleted[size_t(bookmark.m_row)])
        throw DbError(DbErrc::InvalidArgument, QStringLiteral("Not a valid bookmark."));
    r.cancel();
    r.pos = bookmark.m_row;
}

Recordset::Bookmark Recordset::lastModified() const
{
    return Bookmark(impl().lastModified);
}

int Recordset::fieldCount() const
{
    return impl().nCols;
}

QString Recordset::fieldName(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    return r.cols[column].name;
}

QString Recordset::qualifiedFieldName(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    const Column& c = r.cols[column];
    return c.source >= 0 ? r.sources[c.source].qualifier + QLatin1Char('.') + c.name : c.name;
}

int Recordset::fieldIndex(const QString& name) const
{
    const int c = impl().find(name);
    return c < 0 ? -1 : c;
}

FieldDef Recordset::fieldDef(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    return r.cols[column].def;
}

bool Recordset::fieldUpdatable(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    return r.cols[column].source >= 0;
}

bool Recordset::updatable() const
{
    return impl().anyUpdatable;
}

QVariant Recordset::field(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    if (r.mode == EditMode::None && r.hasCurrent()) // the common case: a field of the current row
        return r.value(r.pos, column);
    if (r.mode != EditMode::None) {
        if (r.dirty[size_t(column)])
            return presented(r.cols[column].kind, r.pending[size_t(column)].variant());
        return r.mode == EditMode::Edit ? r.value(r.pos, column) : QVariant();
    }
    r.requireCurrent();
    return r.value(r.pos, column);
}

QVariant Recordset::field(const QString& name) const
{
    return field(impl().column(name));
}

Recordset::EditMode Recordset::editMode() const
{
    return impl().mode;
}

void Recordset::addNew()
{
    Impl& r = impl();
    if (!r.anyUpdatable)
        throw DbError(DbErrc::NotUpdatable,
                      QStringLiteral("Cannot add rows: the recordset is not updatable."));
    r.cancel();
    r.mode = EditMode::AddNew;
}

void Recordset::edit()
{
    Impl& r = impl();
    r.requireCurrent();
    if (!r.anyUpdatable)
        throw DbError(DbErrc::NotUpdatable, QStringLiteral("Cannot edit: the recordset is not updatable."));
    r.cancel();
    r.mode = EditMode::Edit;
}

void Recordset::setField(int column, const QVariant& value)
{
    Impl& r = impl();
    r.checkColumn(column);
    if (r.mode == EditMode::None)
        throw DbError(DbErrc::NotInEditMode,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const Assignable& a = r.assignable[size_t(column)];
    if (a.source < 0)
        throw DbError(DbErrc::NotUpdatable,
                      QStringLiteral("Field '%1' is not updatable.").arg(r.cols[column].name));
    if (r.mode == EditMode::Edit && (a.autoIncrement || r.rowid(r.pos, a.source) == NoRowid))
        throw DbError(DbErrc::NotUpdatable,
                      QStringLiteral("Field '%1' cannot be updated.").arg(r.label(column)));
    Pending& pending = r.pending[size_t(column)];
    // Everything but the two commonest assignments goes through the full rules (which throw
    // without changing the pending row).
    const auto coerced = [&] {
        const Column& c = r.cols[column];
        return db::coerceToField(c.def, value, r.sources[size_t(c.source)].table);
    };
    // A text that fits a text field and a whole number that fits a whole-number field are stored
    // as they come.
    const int type = db::typeOf(value);
    if (type == QMetaType::QString && !value.data_ptr().is_null &&
        (a.type == FieldType::Text || a.type == FieldType::Memo)) {
        const QString& text = *static_cast<const QString*>(value.constData());
        const qsizetype n = text.size();
        if ((a.type != FieldType::Text || a.size <= 0 || n <= a.size) && (n > 0 || a.allowZeroLength))
            pending.setText(text);
        else
            pending.set(coerced());
    } else if (type == QMetaType::Int && !value.data_ptr().is_null &&
               (a.type == FieldType::Integer || a.type == FieldType::Long)) {
        const int v = *static_cast<const int*>(value.constData());
        if (a.type == FieldType::Long || (v >= -32768 && v <= 32767)) {
            pending.kind = Pending::Whole;
            pending.whole = v;
        } else {
            pending.set(coerced());
        }
    } else {
        pending.set(coerced());
    }
    if (!r.dirty[size_t(column)]) {
        r.dirty[size_t(column)] = 1;
        r.dirtyList.push_back(column);
    }
}

void Recordset::setField(const QString& name, const QVariant& value)
{
    setField(impl().column(name), value);
}

void Recordset::update()
{
    Impl& r = impl();
    if (r.mode == EditMode::None)
        throw DbError(DbErrc::NotInEditMode,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const int nSources = r.nSources;
    const bool adding = r.mode == EditMode::AddNew;
    // The assigned fields, by the table they go to, in column order.
    std::vector<std::vector<int>>& columns = r.assigned;
    columns.resize(size_t(nSources));
    for (int s = 0; s < nSources; ++s) {
        columns[size_t(s)].clear();
        for (int c : std::as_const(r.sources[s].columns))
            if (r.dirty[size_t(c)])
                columns[size_t(s)].push_back(c);
    }
    std::vector<int>& targets = r.targets;
    targets.clear();
    for (int s = 0; s < nSources; ++s)
        if (!columns[size_t(s)].empty() || (adding && nSources == 1))
            targets.push_back(s);

    // Several tables change together or not at all.
    const bool savepoint = targets.size() > 1;
    if (savepoint)
        r.conn->run(QStringLiteral("SAVEPOINT corvalen_rs"));
    std::vector<qint64>& rowids = r.writeRowids;
    rowids.assign(size_t(nSources), NoRowid);
    if (!adding)
        for (int s = 0; s < nSources; ++s)
            rowids[size_t(s)] = r.rowid(r.pos, s);
    // A table whose new row may hold more than was written (defaults, triggers, conversions) is read
    // back after the insert.
    std::vector<char>& readBack = r.readBack;
    readBack.assign(size_t(nSources), 0);
    try {
        sqlite3* h = r.conn->handle();
        for (int s : targets) {
            const std::vector<int>& cs = columns[size_t(s)];
            const WriteSql& w = r.writeFor(s, adding, cs);
            db::Connection::Lease st(*r.conn, w.key);
            // A new row of one table keeps its texts as they are bound (see show below).
            const bool keepBound = adding && targets.size() == 1;
            if (keepBound)
                r.boundCells.resize(cs.size() + 1);
            int index = 0;
            for (int c : cs) {
                const Pending& p = r.pending[size_t(c)];
                ++index;
                switch (p.kind) {
                case Pending::Text:
                    if (keepBound && r.assignable[size_t(c)].single) {
                        // Copied into the byte store with its NUL, bound from there, and the new
                        // row's cell from then on.
                        const Cell cell = r.keep(p.utf8.data(), size_t(p.size) + 1, KText);
                        r.boundCells[size_t(index)] = cellOf(KText, cell.payload, quint32(p.size));
                        db::bindStoredUtf8(*r.conn, st.get(), index, r.bytes.at(cell.payload), p.size,
                                           p.terminated);
                    } else {
                        db::bindStoredUtf8(*r.conn, st.get(), index, p.utf8.data(), p.size, p.terminated);
                    }
                    break;
                case Pending::Whole:
                    db::bindStoredWhole(*r.conn, st.get(), index, p.whole);
                    break;
                case Pending::Null:
                    db::bindStoredValue(*r.conn, st.get(), index, QVariant(), &r.buffers);
                    break;
                case Pending::Other:
                    db::bindStoredValue(*r.conn, st.get(), index, *p.other, &r.buffers);
                    break;
                }
            }
            if (!adding)
                db::bindValue(*r.conn, st.get(), ++index, QVariant(rowids[size_t(s)]));
            const qint64 before = sqlite3_total_changes64(h);
            int rc;
            while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                r.conn->throwEngine(rc, w.key.sql);
            if (!adding) {
                if (sqlite3_changes(h) != 1)
                    throw DbError(DbErrc::NoCurrentRecord, QStringLiteral("Record is deleted."));
                continue;
            }
            rowids[size_t(s)] = sqlite3_last_insert_rowid(h);
            bool plain = !r.sources[s].defaults && sqlite3_total_changes64(h) - before == 1;
            for (int c : cs)
                plain = plain && r.assignable[size_t(c)].keepsForm;
            readBack[size_t(s)] = plain ? 0 : 1;
        }
        if (savepoint)
            r.conn->run(QStringLiteral("RELEASE corvalen_rs"));
    } catch (...) {
        if (savepoint) {
            try {
                r.conn->run(QStringLiteral("ROLLBACK TO corvalen_rs"));
                r.conn->run(QStringLiteral("RELEASE corvalen_rs"));
            } catch (...) {
            }
        }
        throw; // the edit stays pending: the caller may correct it or cancel it
    }

    // The values written are exactly the stored forms; show them on every row of that base row. A
    // new row takes them over; an edited one gets copies, in the place an earlier edit used.
    const auto show = [&](int row, int s) {
        Cell* cells = r.cells.at(row);
        int index = 0;
        for (int c : columns[size_t(s)]) {
            ++index;
            const Pending& p = r.pending[size_t(c)];
            const bool single = r.assignable[size_t(c)].single;
            // A new row of one table: its texts as they were bound, in UTF-8, from the byte store.
            if (adding && targets.size() == 1 && single && p.kind == Pending::Text) {
                cells[c] = r.boundCells[size_t(index)];
                continue;
            }
            if (p.kind == Pending::Whole || p.kind == Pending::Null) {
                const Cell cell = p.kind == Pending::Whole ? r.wholeCell(p.whole) : cellOf(KNull, 0);
                if (single) {
                    cells[c] = cell;
                    continue;
                }
                for (int k : std::as_const(r.cols[size_t(c)].twins))
                    cells[k] = cell;
                continue;
            }
            QVariant v = p.variant();
            for (int k : std::as_const(r.cols[size_t(c)].twins))
                cells[k] = r.storedCell(v, cells[k], false);
        }
    };
    if (adding) {
        const int added = r.appendRow();
        for (int s = 0; s < nSources; ++s)
            r.rowid(added, s) = rowids[size_t(s)];
        r.lastModified = added;
        // A recordset at EOF stays at EOF: the new row does not become the current one.
        if (r.pos == added)
            ++r.pos;
        for (int s : targets) {
            show(added, s);
            // Its AutoIncrement number, and whatever else the table gave it.
            for (int c : std::as_const(r.sources[s].rowidColumns))
                r.cell(added, c) = r.wholeCell(rowids[size_t(s)]);
            if (readBack[size_t(s)])
                r.refresh(s, rowids[size_t(s)], added);
        }
    } else {
        r.lastModified = r.pos;
        for (int s : targets)
            r.forRowsOf(s, rowids[size_t(s)], r.pos, [&](int row) { show(row, s); });
    }
    r.cancel();
}

void Recordset::cancelUpdate()
{
    impl().cancel();
}

void Recordset::deleteRecord()
{
    Impl& r = impl();
    r.requireCurrent();
    if (r.nSources != 1 || !r.anyUpdatable)
        throw DbError(
            DbErrc::NotUpdatable,
            QStringLiteral("Delete works on a recordset of one table; delete from the table itself."));
    r.cancel();
    const qint64 rowid = r.rowid(r.pos, 0);
    if (rowid == NoRowid)
        throw DbError(DbErrc::NotUpdatable, QStringLiteral("The row has no key to delete by."));
    r.conn->run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(qualifiedTable(r.sources[0])), {rowid});
    r.deleted[size_t(r.pos)] = 1;
    ++r.deletedCount;
}
