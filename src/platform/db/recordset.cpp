#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlselect.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <limits>
#include <vector>

namespace
{

constexpr qint64 NoRowid = std::numeric_limits<qint64>::min();

struct Column {
    QString name;
    int source = -1; // index into sources; -1 for an expression (read-only)
    QString origin;  // the field's name in its table, as created
    QString quoted;  // origin quoted for SQL
    FieldDef def;    // of the base-table field; a Memo by the name otherwise
    db::ReadKind kind = db::ReadKind::Plain;
};

struct Source {
    QString schema;     // as SQLite names the database: "main", "temp" or an attached alias
    QString table;      // as created
    QString qualifier;  // alias as written, else the table name
    QString refreshSql; // reads this table's columns of one row back, built on first use
    QList<int> columns; // the recordset's columns from this table
};

struct Row {
    QVector<QVariant> values;
    QVector<qint64> rowids;
    bool deleted = false;
};

// The stored form of an assigned value (QString, qlonglong, double, Null) as a read gives it.
QVariant presented(db::ReadKind kind, const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    if (stored.typeId() == QMetaType::LongLong) {
        const qlonglong v = stored.toLongLong();
        if (kind == db::ReadKind::Boolean)
            return QVariant(v != 0 ? -1 : 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return stored;
    }
    if (kind == db::ReadKind::Date && stored.typeId() == QMetaType::QString) {
        const QDateTime dt = QDateTime::fromString(stored.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid())
            return QVariant(dt);
    }
    return stored;
}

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
    bool updatable = false;
    QVector<Column> cols;
    QVector<Source> sources;
    QHash<QString, int> byName; // lower-case name -> column, -2 when a join holds it twice
    std::vector<Row> rows;
    int deletedCount = 0;
    int pos = -1;
    EditMode mode = EditMode::None;
    QVector<QVariant> buffer; // pending values as reads show them
    QVector<QVariant> stored; // the same in the form they are written
    QVector<bool> dirty;
    int lastModified = -1;

    int visible() const { return int(rows.size()) - deletedCount; }
    bool hasCurrent() const { return pos >= 0 && pos < int(rows.size()) && !rows[pos].deleted; }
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
        if (c < 0 || c >= cols.size())
            throw DbError(DbErrc::FieldNotFound,
                          QStringLiteral("Item not found in this collection (field %1).").arg(c));
    }
    QString label(int c) const
    {
        const Column& col = cols[c];
        return col.source >= 0 ? sources[col.source].table + QLatin1Char('.') + col.origin : col.name;
    }
    // Rows that show base row `rowid` of `source`: only `hint` when the recordset has one table.
    template <typename F> void forRowsOf(int source, qint64 rowid, int hint, F f)
    {
        if (sources.size() == 1) {
            f(rows[hint]);
            return;
        }
        for (Row& r : rows)
            if (r.rowids.size() > source && r.rowids[source] == rowid)
                f(r);
    }
    void refresh(int source, qint64 rowid, int hint);
    void cancel()
    {
        mode = EditMode::None;
        buffer.clear();
        stored.clear();
        dirty.clear();
    }
};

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
    db::bindValues(*conn, raw, params);

    const int total = sqlite3_column_count(raw);
    const int hidden = updatable ? int(planned.size()) : 0;
    const int shown = total - hidden;
    sources.clear();
    for (const db::SelectSource& p : planned.mid(0, hidden))
        sources.append(Source{p.schema, p.table, p.qualifier, QString(), {}});
    cols.clear();
    byName.clear();
    QHash<QString, TableDef> defs;
    for (int i = 0; i < shown; ++i) {
        Column col;
        col.name = QString::fromUtf8(sqlite3_column_name(raw, i));
        col.kind = db::readKindOf(sqlite3_column_decltype(raw, i));
        const char* dbName = sqlite3_column_database_name(raw, i);
        const char* table = sqlite3_column_table_name(raw, i);
        const char* origin = sqlite3_column_origin_name(raw, i);
        if (updatable && dbName && table && origin) {
            const QString schema = QString::fromUtf8(dbName);
            const QString t = QString::fromUtf8(table);
            int match = -1;
            int matches = 0;
            for (int s = 0; s < sources.size(); ++s) {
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
                if (!defs.contains(key))
                    defs.insert(key, conn->tableDef(schema, t));
                const FieldDef* f = defs[key].field(QString::fromUtf8(origin));
                if (f) {
                    col.source = match;
                    col.origin = f->name;
                    col.quoted = quoteIdentifier(f->name);
                    src.columns << i;
                    col.def = *f;
                }
            }
        }
        if (col.source < 0)
            col.def = FieldDef::of(col.name, FieldType::Memo);
        const QString key = col.name.toLower();
        byName.insert(key, byName.contains(key) ? -2 : i);
        cols.append(col);
    }

    rows.clear();
    deletedCount = 0;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        Row row;
        row.values.resize(shown);
        for (int i = 0; i < shown; ++i)
            row.values[i] = db::readColumn(raw, i, cols[i].kind);
        row.rowids.resize(hidden);
        for (int k = 0; k < hidden; ++k)
            row.rowids[k] = sqlite3_column_type(raw, shown + k) == SQLITE_NULL
                                ? NoRowid
                                : sqlite3_column_int64(raw, shown + k);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        conn->throwEngine(rc, runSql);
    pos = rows.empty() ? int(rows.size()) : 0;
    lastModified = -1;
    cancel();
}

int Recordset::Impl::find(const QString& name) const
{
    const int direct = byName.value(name.toLower(), -1);
    if (direct >= 0)
        return direct;
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot <= 0)
        return direct; // -1 absent, -2 ambiguous
    const QString qual = name.left(dot);
    const QString field = name.mid(dot + 1);
    int found = -1;
    for (int i = 0; i < cols.size(); ++i) {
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
    QVector<QVariant> fresh(src.columns.size());
    for (int k = 0; k < src.columns.size(); ++k)
        fresh[k] = db::readColumn(st.get(), k, cols[src.columns[k]].kind);
    forRowsOf(source, rowid, hint, [&](Row& r) {
        for (int k = 0; k < src.columns.size(); ++k)
            r.values[src.columns[k]] = fresh[k];
    });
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
    const QString table =
        oneName ? m_conn->actualTableName(QStringLiteral("main"), tableOrSql.trimmed()) : QString();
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
        sources.append(db::SelectSource{QStringLiteral("main"), table, table, q});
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
    return r.visible() == 0 || r.pos >= int(r.rows.size());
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
        n += r.rows[i].deleted ? 0 : 1;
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
    for (int i = 0, n = 0; i < int(r.rows.size()); ++i) {
        if (r.rows[i].deleted)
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
    while (r.pos < int(r.rows.size()) && r.rows[r.pos].deleted)
        ++r.pos;
}

void Recordset::moveLast()
{
    Impl& r = impl();
    r.cancel();
    r.pos = int(r.rows.size()) - 1;
    while (r.pos >= 0 && r.rows[r.pos].deleted)
        --r.pos;
}

void Recordset::moveNext()
{
    Impl& r = impl();
    r.cancel();
    if (r.pos >= int(r.rows.size()))
        return;
    ++r.pos;
    while (r.pos < int(r.rows.size()) && r.rows[r.pos].deleted)
        ++r.pos;
}

void Recordset::movePrevious()
{
    Impl& r = impl();
    r.cancel();
    if (r.pos < 0)
        return;
    --r.pos;
    while (r.pos >= 0 && r.rows[r.pos].deleted)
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
    if (bookmark.m_row < 0 || bookmark.m_row >= int(r.rows.size()) || r.rows[bookmark.m_row].deleted)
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
    return int(impl().cols.size());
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
    const Impl& r = impl();
    for (const Column& c : r.cols)
        if (c.source >= 0)
            return true;
    return false;
}

QVariant Recordset::field(int column) const
{
    const Impl& r = impl();
    r.checkColumn(column);
    if (r.mode != EditMode::None)
        return r.buffer[column];
    r.requireCurrent();
    return r.rows[r.pos].values[column];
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
    if (!updatable())
        throw DbError(DbErrc::NotUpdatable,
                      QStringLiteral("Cannot add rows: the recordset is not updatable."));
    r.mode = EditMode::AddNew;
    r.buffer = QVector<QVariant>(r.cols.size());
    r.stored = QVector<QVariant>(r.cols.size());
    r.dirty = QVector<bool>(r.cols.size(), false);
}

void Recordset::edit()
{
    Impl& r = impl();
    r.requireCurrent();
    if (!updatable())
        throw DbError(DbErrc::NotUpdatable, QStringLiteral("Cannot edit: the recordset is not updatable."));
    r.mode = EditMode::Edit;
    r.buffer = r.rows[r.pos].values;
    r.stored = QVector<QVariant>(r.cols.size());
    r.dirty = QVector<bool>(r.cols.size(), false);
}

void Recordset::setField(int column, const QVariant& value)
{
    Impl& r = impl();
    r.checkColumn(column);
    if (r.mode == EditMode::None)
        throw DbError(DbErrc::NotInEditMode,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const Column& c = r.cols[column];
    if (c.source < 0)
        throw DbError(DbErrc::NotUpdatable, QStringLiteral("Field '%1' is not updatable.").arg(c.name));
    if (r.mode == EditMode::Edit && (c.def.autoIncrement || r.rows[r.pos].rowids[c.source] == NoRowid))
        throw DbError(DbErrc::NotUpdatable,
                      QStringLiteral("Field '%1' cannot be updated.").arg(r.label(column)));
    const QVariant stored = db::coerceToField(c.def, value, r.sources[c.source].table);
    r.stored[column] = stored;
    r.buffer[column] = presented(c.kind, stored);
    r.dirty[column] = true;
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
    const int nSources = int(r.sources.size());
    // The assigned values, grouped by the table they go to.
    QVector<QStringList> names(nSources);
    QVector<QVariantList> values(nSources);
    QVector<QList<int>> columns(nSources);
    for (int i = 0; i < r.cols.size(); ++i) {
        if (!r.dirty[i])
            continue;
        const int s = r.cols[i].source;
        names[s] << r.cols[i].quoted;
        values[s] << r.stored[i];
        columns[s] << i;
    }
    const bool adding = r.mode == EditMode::AddNew;
    QList<int> targets;
    for (int s = 0; s < nSources; ++s)
        if (!names[s].isEmpty() || (adding && nSources == 1))
            targets << s;

    // Several tables change together or not at all.
    QString sp;
    if (targets.size() > 1) {
        sp = r.conn->nextSavepointName();
        r.conn->run(QStringLiteral("SAVEPOINT %1").arg(sp));
    }
    QVector<qint64> rowids = adding ? QVector<qint64>(nSources, NoRowid) : r.rows[r.pos].rowids;
    try {
        for (int s : targets) {
            const QString table = qualifiedTable(r.sources[s]);
            if (!adding) {
                QStringList sets;
                for (const QString& n : names[s])
                    sets << n + QLatin1String(" = ?");
                QVariantList params = values[s];
                params << rowids[s];
                const int changed = r.conn->run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                    .arg(table, sets.join(QLatin1String(", "))),
                                                params);
                if (changed != 1)
                    throw DbError(DbErrc::NoCurrentRecord, QStringLiteral("Record is deleted."));
            } else if (names[s].isEmpty()) {
                r.conn->run(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
                rowids[s] = sqlite3_last_insert_rowid(r.conn->handle());
            } else {
                const QString marks = QStringLiteral("?, ").repeated(names[s].size() - 1) + QLatin1Char('?');
                r.conn->run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, names[s].join(QLatin1String(", ")), marks),
                            values[s]);
                rowids[s] = sqlite3_last_insert_rowid(r.conn->handle());
            }
        }
        if (!sp.isEmpty())
            r.conn->run(QStringLiteral("RELEASE %1").arg(sp));
    } catch (...) {
        if (!sp.isEmpty()) {
            try {
                r.conn->run(QStringLiteral("ROLLBACK TO %1").arg(sp));
                r.conn->run(QStringLiteral("RELEASE %1").arg(sp));
            } catch (...) {
            }
        }
        throw; // the edit stays pending: the caller may correct it or cancel it
    }

    if (adding) {
        Row row;
        row.values = QVector<QVariant>(r.cols.size());
        row.rowids = rowids;
        r.rows.push_back(std::move(row));
        const int added = int(r.rows.size()) - 1;
        r.lastModified = added;
        // A recordset at EOF stays at EOF: the new row does not become the current one.
        if (r.pos == added)
            ++r.pos;
        // Read the row back: its AutoIncrement number and whatever the table gave it.
        for (int s = 0; s < nSources; ++s)
            r.refresh(s, rowids[s], added);
    } else {
        r.lastModified = r.pos;
        // The values written are exactly the stored forms; show them on every row of that base row.
        for (int s : targets) {
            r.forRowsOf(s, rowids[s], r.pos, [&](Row& row) {
                for (int c : columns[s])
                    for (int k = 0; k < r.cols.size(); ++k)
                        if (r.cols[k].source == s && r.cols[k].origin == r.cols[c].origin)
                            row.values[k] = r.buffer[c];
            });
        }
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
    if (r.sources.size() != 1 || !updatable())
        throw DbError(
            DbErrc::NotUpdatable,
            QStringLiteral("Delete works on a recordset of one table; delete from the table itself."));
    r.cancel();
    const qint64 rowid = r.rows[r.pos].rowids[0];
    if (rowid == NoRowid)
        throw DbError(DbErrc::NotUpdatable, QStringLiteral("The row has no key to delete by."));
    r.conn->run(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(qualifiedTable(r.sources[0])), {rowid});
    r.rows[r.pos].deleted = true;
    ++r.deletedCount;
}
