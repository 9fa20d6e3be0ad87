#pragma once

// Internal to the database layer: the shared SQLite connection and the value rules. Not for use
// outside src/platform/db.

#include "platform/db/dberror.h"
#include "platform/db/fielddef.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db
{

// A statement text with its hash worked out once, for statements that run again and again (the
// writes of a Recordset): the statement cache finds them without hashing the text each time.
struct SqlKey {
    QString sql;
    size_t hash = 0;

    SqlKey() = default;
    explicit SqlKey(const QString& text) : sql(text), hash(qHash(text)) {}
    friend bool operator==(const SqlKey& a, const SqlKey& b) { return a.hash == b.hash && a.sql == b.sql; }
};
inline size_t qHash(const SqlKey& key, size_t seed = 0)
{
    return key.hash ^ seed;
}

// What a table does to a new row beyond the values written into it: a default value or a
// generated column means the row must be read back after an insert. Read with its definition.
struct TableTraits {
    bool defaults = false;
    QString rowidAlias; // the INTEGER PRIMARY KEY column that is the rowid, if any
};

// The UTF-8 forms of the texts bound to one statement, kept until the statement has run, so that
// SQLite binds them without a copy of its own. A text's bytes stay in place until that parameter
// is bound again.
struct BindBuffers {
    std::vector<std::vector<char>> texts; // by parameter index, NUL-terminated
};

// One SQLite connection on one file, shared by every handle on that file (see Database). Lives
// as long as a Database, Recordset or Statement holds it. A connection serves one thread (the
// program's user-interface thread), so it is opened without SQLite's per-connection lock, and a
// Recordset reads the values of a row straight from SQLite's own.
class Connection
{
public:
    explicit Connection(const QString& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens and configures the SQLite handle; `create` allows a missing file to be made.
    void openHandle(bool create, bool readOnly = false);
    void closeHandle();
    // The open handle; NotOpen when closed.
    sqlite3* handle() const;
    sqlite3* rawHandle() const { return m_db; }
    const QString& path() const { return m_path; }

    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyMs; }

    // Attached files, re-attached when the handle is reopened after compaction.
    QHash<QString, QString>& attachments() { return m_attachments; }

    // Savepoint names for nested transactions.
    QString nextSavepointName();

    // The definition of schema.table, read from the file (cached until the schema changes).
    TableDef tableDef(const QString& schema, const QString& table, TableTraits* traits = nullptr);
    // The name of schema.table as created, or empty when it does not exist.
    QString actualTableName(const QString& schema, const QString& table);

    // A prepared statement for `sql`, from a small cache of this connection (prepared once per
    // text); handed back reset when the lease goes. Live leases hold the statement, so compaction
    // and closing empty the cache first.
    class Lease
    {
    public:
        Lease(Connection& conn, const QString& sql) : Lease(conn, SqlKey(sql)) {}
        Lease(Connection& conn, const SqlKey& key);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        sqlite3_stmt* get() const { return m_stmt; }

    private:
        Connection& m_conn;
        SqlKey m_key; // empty when the statement is not the cache's
        sqlite3_stmt* m_stmt = nullptr;
    };
    void clearCache();
    // Drops cached statements and definitions after the file was rewritten underneath them.
    void forgetSchema();

    // Runs one statement with parameters, stepping to its end; returns changes().
    int run(const QString& sql, const QVariantList& params = {});
    // The same for a statement that runs once (a savepoint of its own name): not cached, so it
    // does not push statements that run again out of the cache.
    void runOnce(const QString& sql);
    // First column of the first row, or Null.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    sqlite3_stmt* prepareRaw(const QString& sql); // caller finalizes

    [[noreturn]] void throwEngine(int rc, const QString& sql = QString()) const;

private:
    int schemaVersion(const QString& schema);

    QString m_path;
    sqlite3* m_db = nullptr;
    int m_busyMs = 5000;
    int m_savepointSeq = 0;
    QHash<QString, QString> m_attachments;
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool leased = false;
    };
    QHash<SqlKey, Cached> m_cache;
    struct CachedDef {
        int version = -1;
        TableDef def;
        TableTraits traits;
    };
    QHash<QString, CachedDef> m_defs;
};

// RAII for a raw statement inside the layer.
class StmtGuard
{
public:
    explicit StmtGuard(sqlite3_stmt* s) : m_stmt(s) {}
    ~StmtGuard();
    StmtGuard(const StmtGuard&) = delete;
    StmtGuard& operator=(const StmtGuard&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

// How a column's value is read, from its declared type.
enum class ReadKind { Plain, Boolean, Date };
ReadKind readKindOf(const char* declaredType);

// Binds a value by the rules of Database. With `buffers`, a text is bound from them without a copy
// by SQLite; they must outlive the statement's run (or its next binding of that parameter).
void bindValue(const Connection& conn, sqlite3_stmt* stmt, int index, const QVariant& value,
               BindBuffers* buffers = nullptr);
void bindValues(const Connection& conn, sqlite3_stmt* stmt, const QVariantList& values,
                BindBuffers* buffers = nullptr);
// The same for a value in the form coerceToField gives (Null, QString, qlonglong, double).
void bindStoredValue(const Connection& conn, sqlite3_stmt* stmt, int index, const QVariant& stored,
                     BindBuffers* buffers);
// The same for the two commonest stored forms, held without a QVariant: a whole number, and a text
// already in UTF-8, bound without a copy (the bytes must stay in place until the statement's run
// ends or its next binding of that parameter; `terminated`: a NUL follows them and none is among
// them).
void bindStoredWhole(const Connection& conn, sqlite3_stmt* stmt, int index, qint64 value);
void bindStoredUtf8(const Connection& conn, sqlite3_stmt* stmt, int index, const char* utf8, qsizetype size,
                    bool terminated);
// The UTF-8 form of a text into `out`, NUL-terminated, reusing its storage (it only grows). Returns
// the length; `terminated` tells whether it holds no NUL character of its own (reads as a C string).
qsizetype utf8Into(const QString& s, std::vector<char>& out, bool* terminated);

// The type of a value, read without a call into Qt: the hot paths ask it of every value.
inline int typeOf(const QVariant& v)
{
    return v.data_ptr().type().id();
}

// Whether a value is Null as QVariant::isNull() has it (no value, a value made null, a null
// pointer), answered without a call for the value types that are bound most.
inline bool isNullValue(const QVariant& v)
{
    switch (typeOf(v)) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.data_ptr().is_null;
    default:
        return !v.isValid() || v.isNull();
    }
}
QVariant readColumn(sqlite3_stmt* stmt, int column, ReadKind kind);
// The same for a column whose storage class (sqlite3_column_type) the caller has just read.
QVariant readColumnOfType(sqlite3_stmt* stmt, int column, int storageClass, ReadKind kind);
// The value of a stored text (UTF-8) as a read gives it: a Date field's ISO text as QDateTime.
QVariant textValue(const char* utf8, qsizetype size, ReadKind kind);

// The Jet type of a declared SQLite type ("TEXT(10)" -> Text, 10).
void parseDeclaredType(const QString& declared, FieldType* type, int* size);
// The column definition of a field for CREATE TABLE / ADD COLUMN.
QString columnDefinition(const FieldDef& field);

// Holds `value` to `field`'s definition and gives the form to store: QString, qlonglong, double or
// Null. Throws FieldTooSmall, ZeroLengthString, NumericOverflow or TypeMismatch; the message names
// the field as table.field.
QVariant coerceToField(const FieldDef& field, const QVariant& value, const QString& table);

// Date text as stored: "YYYY-MM-DD HH:MM:SS".
QString dateText(const QDateTime& dt);

} // namespace db
