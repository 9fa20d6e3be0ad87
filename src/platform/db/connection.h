#pragma once

// Internal to the database layer: the shared SQLite connection and the value rules. Not for use
// outside src/platform/db.

#include "platform/db/dberror.h"
#include "platform/db/fielddef.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db
{

// One SQLite connection on one file, shared by every handle on that file (see Database). Lives
// as long as a Database, Recordset or Statement holds it.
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
    TableDef tableDef(const QString& schema, const QString& table);
    // The name of schema.table as created, or empty when it does not exist.
    QString actualTableName(const QString& schema, const QString& table);

    // A prepared statement for `sql`, from a small cache of this connection (prepared once per
    // text); handed back reset when the lease goes. Live leases hold the statement, so compaction
    // and closing empty the cache first.
    class Lease
    {
    public:
        Lease(Connection& conn, const QString& sql);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        sqlite3_stmt* get() const { return m_stmt; }

    private:
        Connection& m_conn;
        QString m_sql; // empty when the statement is not the cache's
        sqlite3_stmt* m_stmt = nullptr;
    };
    void clearCache();
    // Drops cached statements and definitions after the file was rewritten underneath them.
    void forgetSchema();

    // Runs one statement with parameters, stepping to its end; returns changes().
    int run(const QString& sql, const QVariantList& params = {});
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
    QHash<QString, Cached> m_cache;
    struct CachedDef {
        int version = -1;
        TableDef def;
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

void bindValue(const Connection& conn, sqlite3_stmt* stmt, int index, const QVariant& value);
void bindValues(const Connection& conn, sqlite3_stmt* stmt, const QVariantList& values);
QVariant readColumn(sqlite3_stmt* stmt, int column, ReadKind kind);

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
