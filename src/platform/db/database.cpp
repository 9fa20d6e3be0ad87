/*
 * Implements file handles that share one SQLite connection per file, along with the schema edits,
 * attachments, compaction and copies made through them. open() resolves the path and asks a
 * process-wide registry for a live connection before it makes a new one; create() registers its
 * connection too, while openReadOnly() keeps its own apart. SQL calls go through live(), which
 * turns a closed handle into NotOpen. Schema edits check their input before they run SQL built
 * from quoted names. Compaction and copying consult the same registry, so they work on the
 * connection already in use when there is one.
 */
#include "platform/db/database.h"

#include "platform/db/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <mutex>

namespace
{

// Live connections by the canonical path of their file: two handles on one file share one.
struct Registry {
    // Guards byPath; findConnection and registerConnection hold it for the whole lookup or insert.
    std::mutex mutex;
    // Weak pointers leave ownership with the handles: an entry here does not keep a connection
    // alive, so the last user's release still destroys it.
    QHash<QString, std::weak_ptr<db::Connection>> byPath;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Gives the registry key of a file, with links and ".." resolved so that two spellings of one path
// meet in one entry. Qt returns an empty canonical path for a file that does not exist, such as a
// work file not yet written; the absolute path stands in then.
QString canonicalPath(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

// Returns a strong reference, or null when no connection is alive for the path. The result may
// still have no open handle, which is why the callers test rawHandle() as well.
std::shared_ptr<db::Connection> findConnection(const QString& canonical)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byPath.find(canonical);
    if (it == r.byPath.end())
        return nullptr;
    // lock() decides in one step whether the connection still lives and, if so, keeps it alive for
    // the caller. An expired entry is erased here, on the lookup that finds it.
    auto conn = it->lock();
    if (!conn)
        r.byPath.erase(it);
    return conn;
}

void registerConnection(const QString& canonical, const std::shared_ptr<db::Connection>& conn)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // insert() replaces an entry under the same key, so a new connection takes the place of one
    // that is gone or has no handle.
    r.byPath.insert(canonical, conn);
}

bool isPlainIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

void checkName(const QString& name, const char* what)
{
    // Trimming serves the test only: "  " is refused, while " Club" passes and keeps its leading
    // blank.
    if (name.trimmed().isEmpty() || name.contains(QChar(0)))
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Invalid %1 name '%2'.").arg(QLatin1String(what), name));
}

void checkFieldDef(const FieldDef& f)
{
    checkName(f.name, "field");
    // The width counts for Text only: 1 and 255 pass, 0 and 256 are refused, and other types may
    // carry any size.
    if (f.type == FieldType::Text && (f.size < 1 || f.size > 255))
        throw DbError(
            DbErrc::InvalidArgument,
            QStringLiteral("Text field '%1' needs a width from 1 to 255, not %2.").arg(f.name).arg(f.size));
    if (f.autoIncrement && f.type != FieldType::Long)
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("AutoIncrement field '%1' must be Long.").arg(f.name));
}

QString columnList(const QStringList& names)
{
    QStringList q;
    for (const QString& n : names)
        q << quoteIdentifier(n);
    return q.join(QLatin1String(", "));
}

// Index objects in the file are named <table>_<name>.
QString indexObjectName(const QString& table, const QString& index)
{
    // SQLite keeps index names in one namespace per schema, not per table. The prefix lets two
    // tables each have an index ByName, stored as Club_ByName and Athlete_ByName. dropIndex() has
    // to build the same name to find the object again.
    return table + QLatin1Char('_') + index;
}

} // namespace

Database::Database(std::shared_ptr<db::Connection> conn) : m_conn(std::move(conn)) {}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(DbErrc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString canonical = canonicalPath(path);
    // A connection whose handle has been closed is passed over; the new one below then replaces it
    // in the registry.
    if (auto conn = findConnection(canonical); conn && conn->rawHandle())
        return std::shared_ptr<Database>(new Database(conn));
    auto conn = std::make_shared<db::Connection>(canonical);
    conn->openHandle(false);
    // Registered only after openHandle() has returned, so a failed open leaves no entry behind.
    registerConnection(canonical, conn);
    return std::shared_ptr<Database>(new Database(conn));
}

std::shared_ptr<Database> Database::openReadOnly(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(DbErrc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // Not registered: a read-write open of the same file never receives this connection.
    auto conn = std::make_shared<db::Connection>(canonicalPath(path));
    conn->openHandle(false, true);
    return std::shared_ptr<Database>(new Database(conn));
}

std::shared_ptr<Database> Database::create(const QString& path)
{
    if (QFileInfo::exists(path))
        throw DbError(DbErrc::FileExists, QStringLiteral("Database '%1' already exists.").arg(path));
    const QFileInfo fi(path);
    // The file does not exist yet and so has no canonical path of its own; its folder is resolved
    // instead and the name added. With /link pointing to /data, creating /link/a.db registers
    // /data/a.db, the key a later open() by either path looks up.
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        throw DbError(DbErrc::FileNotFound,
                      QStringLiteral("Could not find folder '%1'.").arg(fi.absolutePath()));
    const QString canonical = folder + QLatin1Char('/') + fi.fileName();
    auto conn = std::make_shared<db::Connection>(canonical);
    conn->openHandle(true);
    try {
        // Writes the header now, so the file is a database (not an empty file) from the start.
        conn->run(QStringLiteral("PRAGMA application_id = 1129470540")); // "CVAL"
    } catch (...) {
        // The handle is closed before the removal because Windows does not delete a file that is
        // still held open. The half-made connection was not registered yet, so no other handle can
        // have received it.
        conn->closeHandle();
        QFile::remove(canonical);
        throw;
    }
    registerConnection(canonical, conn);
    return std::shared_ptr<Database>(new Database(conn));
}

void Database::close()
{
    m_conn.reset();
}

bool Database::isOpen() const
{
    return m_conn && m_conn->rawHandle();
}

QString Database::path() const
{
    return m_conn ? m_conn->path() : QString();
}

bool Database::sharesConnectionWith(const Database& other) const
{
    // The null test makes two closed handles count as not sharing, although their pointers are
    // equal.
    return m_conn && m_conn == other.m_conn;
}

// Gate for the members that need an open connection: the null pointer left by close() becomes
// NotOpen here instead of a null dereference.
static db::Connection& live(const std::shared_ptr<db::Connection>& conn)
{
    if (!conn)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The database is closed."));
    conn->handle();
    return *conn;
}

void Database::setBusyTimeout(int milliseconds)
{
    live(m_conn).setBusyTimeout(milliseconds);
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    return live(m_conn).run(sql, params);
}

// sqlite3_exec() stops at the first statement that fails. Those before it keep their effect unless
// the script or the caller has a transaction open around them.
void Database::executeScript(const QString& sql)
{
    db::Connection& c = live(m_conn);
    char* err = nullptr;
    const int rc = sqlite3_exec(c.handle(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The text is copied before sqlite3_free() releases it. When SQLite supplies none, the
        // general text for the code is used; freeing null is allowed.
        const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        // The low byte of an extended code is the primary one: 2067 (unique constraint) & 0xff =
        // 19, SQLITE_CONSTRAINT. DbError's tests compare the primary code, so it has to be passed
        // apart from the full one.
        throw DbError(DbErrc::Engine, msg, rc & 0xff, rc);
    }
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    return live(m_conn).scalar(sql, params);
}

Statement Database::prepare(const QString& sql)
{
    // The statement is handed the shared pointer as well as the raw statement, so it does not
    // depend on this handle staying open.
    return Statement(m_conn, live(m_conn).prepareRaw(sql));
}

// SQLite keeps this value per connection, so an insert through another handle on the same file
// changes it too. Read it directly after the insert it belongs to.
qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(live(m_conn).handle());
}

bool Database::inTransaction() const
{
    // Autocommit is off exactly while a transaction is open, including one begun through another
    // handle that shares the connection.
    return sqlite3_get_autocommit(live(m_conn).handle()) == 0;
}

QStringList Database::tableNames() const
{
    db::Connection& c = live(m_conn);
    QStringList names;
    // An unescaped underscore in LIKE matches any character, which would also hide a user's table
    // such as SqliteLog. The escape limits the filter to SQLite's own sqlite_ names.
    db::StmtGuard st(c.prepareRaw(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                                                 "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")));
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        names << db::readColumn(st.get(), 0, db::ReadKind::Plain).toString();
    return names;
}

bool Database::tableExists(const QString& table) const
{
    return !live(m_conn).actualTableName(QStringLiteral("main"), table).isEmpty();
}

TableDef Database::tableDef(const QString& table) const
{
    return live(m_conn).tableDef(QStringLiteral("main"), table);
}

// Checks the whole definition first, then writes the table and its secondary indexes in one
// transaction. Columns and the primary key end up in the CREATE TABLE text, while the other
// indexes need statements of their own after it.
void Database::createTable(const TableDef& def)
{
    db::Connection& c = live(m_conn);
    checkName(def.name, "table");
    if (def.fields.isEmpty())
        throw DbError(DbErrc::InvalidArgument, QStringLiteral("Table '%1' has no fields.").arg(def.name));
    QSet<QString> seen;
    int autoCount = 0;
    for (const FieldDef& f : def.fields) {
        checkFieldDef(f);
        // Lower-casing makes "Name" and "NAME" collide here, as they would in SQLite.
        if (seen.contains(f.name.toLower()))
            throw DbError(DbErrc::FieldExists, QStringLiteral("Field '%1' is defined twice.").arg(f.name));
        seen.insert(f.name.toLower());
        autoCount += f.autoIncrement ? 1 : 0;
    }
    if (autoCount > 1)
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Table '%1' has more than one AutoIncrement field.").arg(def.name));
    if (!c.actualTableName(QStringLiteral("main"), def.name).isEmpty())
        throw DbError(DbErrc::TableExists, QStringLiteral("Table '%1' already exists.").arg(def.name));

    QStringList columns;
    for (const FieldDef& f : def.fields)
        columns << db::columnDefinition(f);
    QList<IndexDef> secondary;
    // An AutoIncrement field already is the table's primary key, so another primary index has to
    // be refused even if it is the first one listed.
    bool hasPrimary = autoCount > 0;
    for (const IndexDef& idx : def.indexes) {
        checkName(idx.name, "index");
        if (idx.fields.isEmpty())
            throw DbError(DbErrc::InvalidArgument,
                          QStringLiteral("Index '%1' names no field.").arg(idx.name));
        // Also guards the lookup below: def.fields may be indexed with indexOf() only once the
        // name is known to exist.
        for (const QString& f : idx.fields)
            if (def.indexOf(f) < 0)
                throw DbError(DbErrc::FieldNotFound,
                              QStringLiteral("Index '%1' names unknown field '%2'.").arg(idx.name, f));
        if (idx.primary) {
            const FieldDef& first = def.fields[def.indexOf(idx.fields.first())];
            if (idx.fields.size() == 1 && first.autoIncrement)
                continue; // the INTEGER PRIMARY KEY itself
            if (hasPrimary)
                throw DbError(DbErrc::IndexExists,
                              QStringLiteral("Table '%1' has more than one primary key.").arg(def.name));
            hasPrimary = true;
            // SQL wants table constraints after the columns, which holds because the loop above
            // has already added every column definition.
            columns << QStringLiteral("PRIMARY KEY (%1)").arg(columnList(idx.fields));
            continue;
        }
        secondary << idx;
    }
    // If a statement below throws, the scope is left without commit() and the table goes together
    // with its indexes. An index name used twice in the definition, for example, is first noticed
    // by CREATE INDEX.
    Transaction tx(*this);
    // Both texts go into one arg() call, which replaces the markers in a single pass; with chained
    // calls, a "%2" inside a table name would be taken for a marker.
    c.run(QStringLiteral("CREATE TABLE %1 (%2)")
              .arg(quoteIdentifier(def.name), columns.join(QLatin1String(", "))));
    for (const IndexDef& idx : secondary)
        c.run(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                  .arg(idx.unique ? QStringLiteral("UNIQUE ") : QString(),
                       quoteIdentifier(indexObjectName(def.name, idx.name)), quoteIdentifier(def.name),
                       columnList(idx.fields)));
    tx.commit();
}

void Database::appendField(const QString& table, const FieldDef& field)
{
    db::Connection& c = live(m_conn);
    checkFieldDef(field);
    const TableDef def = c.tableDef(QStringLiteral("main"), table);
    if (def.field(field.name))
        throw DbError(DbErrc::FieldExists,
                      QStringLiteral("Field '%1' already exists in table '%2'.").arg(field.name, def.name));
    // SQLite's ADD COLUMN cannot add a PRIMARY KEY column, which an AutoIncrement field has to be.
    if (field.autoIncrement)
        throw DbError(
            DbErrc::InvalidArgument,
            QStringLiteral("An AutoIncrement field cannot be appended to table '%1'.").arg(def.name));
    c.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
              .arg(quoteIdentifier(def.name), db::columnDefinition(field)));
}

void Database::dropField(const QString& table, const QString& field)
{
    db::Connection& c = live(m_conn);
    const TableDef def = c.tableDef(QStringLiteral("main"), table);
    // Points into def, which therefore has to outlive its use below. It supplies the stored
    // spelling of the name for the statement.
    const FieldDef* f = def.field(field);
    if (!f)
        throw DbError(DbErrc::FieldNotFound,
                      QStringLiteral("Field '%1' not found in table '%2'.").arg(field, def.name));
    // SQLite refuses to drop a column that is part of a primary key or used by an index; such an
    // index has to go first.
    c.run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
              .arg(quoteIdentifier(def.name), quoteIdentifier(f->name)));
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    db::Connection& c = live(m_conn);
    checkName(index.name, "index");
    const TableDef def = c.tableDef(QStringLiteral("main"), table);
    if (index.fields.isEmpty())
        throw DbError(DbErrc::InvalidArgument, QStringLiteral("Index '%1' names no field.").arg(index.name));
    for (const QString& f : index.fields)
        if (!def.field(f))
            throw DbError(DbErrc::FieldNotFound,
                          QStringLiteral("Field '%1' not found in table '%2'.").arg(f, def.name));
    if (def.index(index.name))
        throw DbError(DbErrc::IndexExists,
                      QStringLiteral("Index '%1' already exists on '%2'.").arg(index.name, def.name));
    bool unique = index.unique;
    if (index.primary) {
        for (const IndexDef& i : def.indexes)
            if (i.primary)
                throw DbError(DbErrc::IndexExists,
                              QStringLiteral("Table '%1' already has a primary key.").arg(def.name));
        // SQLite cannot add a primary key to a table; a unique index holds the same rule.
        unique = true;
    }
    c.run(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
              .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                   quoteIdentifier(indexObjectName(def.name, index.name)), quoteIdentifier(def.name),
                   columnList(index.fields)));
}

void Database::dropIndex(const QString& table, const QString& index)
{
    db::Connection& c = live(m_conn);
    const TableDef def = c.tableDef(QStringLiteral("main"), table);
    const IndexDef* idx = def.index(index);
    if (!idx)
        throw DbError(DbErrc::IndexNotFound,
                      QStringLiteral("Index '%1' not found on '%2'.").arg(index, def.name));
    // Looks for the prefixed name and for the bare one, so an index made by plain SQL is found
    // too: for ByDate on Meet, either Meet_ByDate or ByDate. tbl_name is compared exactly, hence
    // def.name and not the caller's spelling.
    const QString object =
        c.scalar(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ? "
                                "AND (name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE)"),
                 {def.name, indexObjectName(def.name, index), index})
            .toString();
    // The definition lists the index but the schema has no object under either name: this is the
    // key declared within the table itself. A primary index added later by createIndex() does have
    // an object and can be dropped.
    if (object.isEmpty())
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Index '%1' of '%2' is its primary key and cannot be dropped.")
                          .arg(index, def.name));
    c.run(QStringLiteral("DROP INDEX %1").arg(quoteIdentifier(object)));
}

void Database::dropTable(const QString& table)
{
    db::Connection& c = live(m_conn);
    const QString actual = c.actualTableName(QStringLiteral("main"), table);
    if (actual.isEmpty())
        throw DbError(DbErrc::TableNotFound, QStringLiteral("Table '%1' not found.").arg(table));
    // Qualified: a temporary table of the same name would otherwise be the one dropped.
    c.run(QStringLiteral("DROP TABLE main.%1").arg(quoteIdentifier(actual)));
}

void Database::attach(const QString& path, const QString& alias)
{
    db::Connection& c = live(m_conn);
    // main and temp are schema names SQLite reserves on every connection.
    if (!isPlainIdentifier(alias) || alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0 ||
        alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Invalid alias '%1' for an attached file.").arg(alias));
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        throw DbError(DbErrc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString absolute = fi.absoluteFilePath(); // never a "file:" URI
    c.run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteIdentifier(alias)), {absolute});
    // Noted only after ATTACH has succeeded, so the list does not name a file that was refused.
    c.attachments().insert(alias, absolute);
}

void Database::detach(const QString& alias)
{
    db::Connection& c = live(m_conn);
    if (!isPlainIdentifier(alias))
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("Invalid alias '%1' for an attached file.").arg(alias));
    c.run(QStringLiteral("DETACH DATABASE %1").arg(quoteIdentifier(alias)));
    // SQLite matches schema names without regard to case, so a file attached as "Old" can be
    // detached as "OLD"; the list has to be searched the same way. erase() returns the next valid
    // iterator.
    for (auto it = c.attachments().begin(); it != c.attachments().end();)
        it = it.key().compare(alias, Qt::CaseInsensitive) == 0 ? c.attachments().erase(it) : std::next(it);
}

void Database::compact(const QString& workFile)
{
    // Called for its check alone: a closed handle throws NotOpen before m_conn is dereferenced.
    live(m_conn);
    compactFile(m_conn->path(), workFile);
}

namespace
{

[[noreturn]] void compactFailed(const QString& path, const QString& why)
{
    throw DbError(DbErrc::CompactFailed,
                  QStringLiteral("The database %1 was not compacted: %2").arg(path, why));
}

// Row counts of every table of the main schema, by name.
QHash<QString, qint64> tableCounts(db::Connection& c)
{
    // sqlite_ tables are counted too, unlike in tableNames(), so that the comparison of a copy
    // covers them as well.
    QHash<QString, qint64> counts;
    QStringList names;
    {
        db::StmtGuard st(c.prepareRaw(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'")));
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            names << db::readColumn(st.get(), 0, db::ReadKind::Plain).toString();
    }
    for (const QString& n : names)
        counts.insert(
            n, c.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(n))).toLongLong());
    return counts;
}

} // namespace

// Works in three stages: VACUUM INTO writes the work file, the copy is checked against the source,
// and a backup writes it back over the original. Until that last stage the original is only read.
void Database::compactFile(const QString& path, const QString& workFile)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbErrc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString canonical = canonicalPath(path);
    const QString work =
        QFileInfo(workFile.isEmpty() ? canonical + QLatin1String(".compact") : workFile).absoluteFilePath();
    // Has to come before the removal of a leftover work file below, which would otherwise delete
    // the database.
    if (canonicalPath(work) == canonical)
        throw DbError(DbErrc::InvalidArgument,
                      QStringLiteral("The work file cannot be the database itself."));

    // An open connection of this process is reused, so its transactions and statements can be seen
    // by the checks below. If there is none, a private connection is opened and left unregistered;
    // it ends with this call.
    std::shared_ptr<db::Connection> shared = findConnection(canonical);
    if (shared && !shared->rawHandle())
        shared.reset();
    std::shared_ptr<db::Connection> conn = shared;
    if (!conn) {
        conn = std::make_shared<db::Connection>(canonical);
        try {
            conn->openHandle(false);
        } catch (const DbError& e) {
            compactFailed(path, e.message());
        }
    }
    sqlite3* h = conn->handle();
    if (sqlite3_get_autocommit(h) == 0)
        compactFailed(path, QStringLiteral("a transaction is open on it."));
    // Cached statements go first, so that what sqlite3_next_stmt() still finds is in use by
    // somebody.
    conn->clearCache();
    if (sqlite3_next_stmt(h, nullptr) != nullptr)
        compactFailed(path, QStringLiteral("a statement is still running on it."));

    // VACUUM INTO fails if its target exists and is not empty.
    QFile::remove(work);
    QHash<QString, qint64> before;
    qint64 version = 0;
    try {
        before = tableCounts(*conn);
        // data_version changes when another connection commits, but not for commits on this one.
        // Equal values before and after therefore mean that no one else wrote in between.
        version = conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        conn->run(QStringLiteral("VACUUM INTO ?"), {work});
    } catch (const DbError& e) {
        QFile::remove(work);
        compactFailed(path, e.message());
    }

    try {
        // The copy must open, pass the integrity check and hold every row of every table.
        db::Connection copy(work);
        copy.openHandle(false);
        const QString check = copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            compactFailed(path, QStringLiteral("the copy failed its check: %1").arg(check));
        // Compares names as well as counts: a missing table fails just like Club with 11 rows
        // instead of 12.
        if (tableCounts(copy) != before)
            compactFailed(path, QStringLiteral("the copy does not hold every row."));
        // Another computer that wrote meanwhile would lose its rows to the copy.
        if (conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() != version)
            compactFailed(path, QStringLiteral("another user changed it meanwhile."));

        // The copy goes back into the file through SQLite's own page copy, inside one transaction
        // of the file's journal: the file is never missing or half written, an interrupted copy
        // rolls back, and every connection that has the file open (this one, shared by all its
        // handles, and another computer's) goes on working on the compacted file.
        sqlite3_backup* backup = sqlite3_backup_init(h, "main", copy.handle(), "main");
        if (!backup)
            conn->throwEngine(sqlite3_errcode(h));
        int rc;
        int waited = 0;
        // -1 copies all remaining pages in one step. A lock is retried after 50 ms until the
        // counted sleeps reach the busy time-out: 5000 ms allows 100 of them, 0 allows a single
        // attempt.
        while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (waited >= conn->busyTimeout())
                break;
            sqlite3_sleep(50);
            waited += 50;
        }
        // Needed on success and failure alike: it frees the backup and rolls back a write that did
        // not finish. It also has to run before the copy it reads from is destroyed.
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            compactFailed(path, QStringLiteral("the copy could not be written back: %1")
                                    .arg(QString::fromUtf8(sqlite3_errstr(rc))));
    } catch (const DbError& e) {
        QFile::remove(work);
        // compactFailed() calls within the block land here as well; they pass on unchanged so that
        // their message is not wrapped a second time.
        if (e.kind() == DbErrc::CompactFailed)
            throw;
        compactFailed(path, e.message());
    }
    QFile::remove(work);
    // The write-back replaced the schema pages too, so what the connection remembers of the old
    // ones is dropped.
    conn->forgetSchema();
}

void Database::snapshotFile(const QString& path, const QString& target)
{
    if (!QFileInfo(path).isFile())
        throw DbError(DbErrc::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    const QString canonical = canonicalPath(path);
    const QString copyPath = QFileInfo(target).absoluteFilePath();
    // This refusal comes before `failed` exists, so the file which that helper removes can only be
    // one that appeared after the check.
    if (QFileInfo::exists(copyPath))
        throw DbError(DbErrc::FileExists, QStringLiteral("The file '%1' exists already.").arg(target));
    const auto failed = [&](const QString& why) {
        QFile::remove(copyPath);
        throw DbError(DbErrc::CompactFailed,
                      QStringLiteral("The database %1 was not copied: %2").arg(path, why));
    };

    std::shared_ptr<db::Connection> conn = findConnection(canonical);
    if (conn && !conn->rawHandle())
        conn.reset();
    if (!conn) {
        conn = std::make_shared<db::Connection>(canonical);
        try {
            conn->openHandle(false);
        } catch (const DbError& e) {
            failed(e.message());
        }
    }
    QHash<QString, qint64> before;
    qint64 version = 0;
    try {
        before = tableCounts(*conn);
        version = conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        // SQLite does not run VACUUM inside a transaction, so one open on a shared connection ends
        // here as CompactFailed.
        conn->run(QStringLiteral("VACUUM INTO ?"), {copyPath});
    } catch (const DbError& e) {
        failed(e.message());
    }
    try {
        db::Connection copy(copyPath);
        copy.openHandle(false);
        const QString check = copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != QLatin1String("ok"))
            failed(QStringLiteral("the copy failed its check: %1").arg(check));
        // If someone else wrote meanwhile, the counts may rightly differ and are not compared.
        // compactFile() has to fail in that case, since its copy replaces the file; here the copy
        // is still one consistent snapshot.
        const bool unchanged = conn->scalar(QStringLiteral("PRAGMA data_version")).toLongLong() == version;
        if (unchanged && tableCounts(copy) != before)
            failed(QStringLiteral("the copy does not hold every row."));
    } catch (const DbError& e) {
        if (e.kind() == DbErrc::CompactFailed)
            throw;
        failed(e.message());
    }
}
