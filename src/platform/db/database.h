#pragma once

#include "platform/db/dberror.h"
#include "platform/db/fielddef.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db
{
class Connection;
}

// A handle on one meet database file (SQLite 3), in the manner of a DAO Database.
//
// Connections: handles that name the same file (after resolving the path) share one SQLite
// connection, so MeetDatabase and ReportDatabase on one file see each other's uncommitted work and
// never lock each other out (a Transaction on one takes in the other's writes as well). The connection closes
// when its last handle, Recordset or Statement goes. Every connection runs journal mode DELETE (another
// computer opens the file over a share), a busy time-out (a locked file is retried before the error), foreign
// keys off, and has the SQL functions `val` (the numeric value of a text, platform/val.h) and `cint` (whole
// number, halves to the even neighbour) registered.
//
// Values: parameters are QVariants. A null QVariant is Null; a QString (also an empty one) is text;
// bool is bound as -1/0; QDate/QDateTime as ISO text "YYYY-MM-DD HH:MM:SS". Reads give Null as a
// null QVariant, whole numbers as int (qlonglong beyond 32 bits), Yes/No fields as int -1/0, Date
// fields as QDateTime, text as QString. The Yes/No and Date forms hold for a table's column read
// as it is; an expression over one (max(START)) reads as SQLite gives it (ISO text, a number).
//
// Text comparison: Text and Memo columns are declared COLLATE NOCASE, so comparisons, sorting,
// DISTINCT and GROUP BY on them ignore case; a comparison of two expressions needs COLLATE NOCASE
// written out. NOCASE folds the letters A-Z only, not accented ones.
//
// Errors: every failure throws DbError (platform/db/dberror.h).
//
// Names of tables and fields are matched without regard to case. Definitions are written with
// every name quoted, so reserved words ("ORDER", "GROUP") serve as names. Hand-written SQL quotes
// them itself.
class Database
{
public:
    // Opens an existing file read-write. A missing file is never created: FileNotFound.
    static std::shared_ptr<Database> open(const QString& path);
    // Creates a new, empty file and opens it. An existing file is refused: FileExists.
    static std::shared_ptr<Database> create(const QString& path);
    // Opens an existing file for reading only, on a connection of its own that is never shared or
    // written through: reading another meet's file changes nothing in it. FileNotFound when missing;
    // a file that is no database fails here (Engine). Every write through it is refused.
    static std::shared_ptr<Database> openReadOnly(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Releases this handle; the connection closes with its last user. Closing twice is harmless.
    void close();
    bool isOpen() const;
    // The absolute path of the file.
    QString path() const;
    bool sharesConnectionWith(const Database& other) const;

    // How long a statement waits for a file locked by another connection (default 5000 ms).
    void setBusyTimeout(int milliseconds);

    // Runs one statement with bound parameters; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ";", without parameters (schema scripts).
    void executeScript(const QString& sql);
    // First column of the first row, or Null when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    Statement prepare(const QString& sql);
    // A table name of the main file (any case) opens the whole table in stored order (a name that
    // is no table: TableNotFound); anything else is a SELECT.
    Recordset openRecordset(const QString& tableOrSql, const QVariantList& params = {});
    qint64 lastInsertRowId() const;
    bool inTransaction() const;

    // Definitions. Tables of the main file only; names as created, matched case-blind.
    QStringList tableNames() const;
    bool tableExists(const QString& table) const;
    TableDef tableDef(const QString& table) const; // TableNotFound when missing
    // Creates the table with its fields in order and its indexes, all or nothing. TableExists
    // when a table of that name (any case) exists: it is left exactly as it was.
    void createTable(const TableDef& def);
    // Appends a field after the last column; rows keep their values, the new field is Null.
    // FieldExists when the table has a field of that name (its type and width are kept).
    void appendField(const QString& table, const FieldDef& field);
    void dropField(const QString& table, const QString& field); // the values go with it
    void createIndex(const QString& table, const IndexDef& index);
    void dropIndex(const QString& table, const QString& index);
    void dropTable(const QString& table);

    // Makes another file's tables readable as alias.table. The path is bound, never spliced; a
    // missing file is refused (FileNotFound), not created. The alias is a plain identifier.
    void attach(const QString& path, const QString& alias);
    void detach(const QString& alias);

    // Compacts the file: VACUUM INTO a work file, check the copy (integrity, the row count of every
    // table, no write by another connection meanwhile), then copy it back into the file in one
    // journaled transaction (SQLite's backup), so the file is never missing or half written and
    // every connection on it, here or on another computer, keeps working. On any failure the
    // original stays as it was, the work file is removed and CompactFailed is thrown. Needs no open
    // transaction and no live Statement on the connection. `workFile` defaults to
    // "<file>.compact" beside the file; a leftover work file is removed first.
    void compact(const QString& workFile = QString());
    // The same for a file that may or may not be open in this process.
    static void compactFile(const QString& path, const QString& workFile = QString());
    // Writes a consistent copy of the file into `target` for a backup or a clone: VACUUM INTO reads
    // one snapshot, so a write by another connection meanwhile is wholly in the copy or not at all.
    // The copy must pass the integrity check (and hold every row when nobody wrote meanwhile). On
    // failure `target` is removed and CompactFailed thrown. An existing `target` is refused.
    static void snapshotFile(const QString& path, const QString& target);

    // The shared connection, for the layer's own classes.
    const std::shared_ptr<db::Connection>& connection() const { return m_conn; }

private:
    explicit Database(std::shared_ptr<db::Connection> conn);
    std::shared_ptr<db::Connection> m_conn;
};
