/*
 * Overwrites the start of a table's root page in the file itself. SQLite tells where the page
 * lies, and its connection is closed before plain file I/O writes the bytes.
 */
#include "support/dbdamage.h"

#include <QFile>

#include <sqlite3.h>

namespace
{
sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it must be closed too.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}
} // namespace

bool damageTablePage(const QString& databasePath, const QString& table)
{
    sqlite3* db = openRaw(databasePath);
    if (!db)
        return false;
    qint64 root = 0;
    qint64 pageSize = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE", -1,
            &st, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            root = sqlite3_column_int64(st, 0);
    }
    // Finalized before st is used again; sqlite3_close() would also refuse to close with a
    // statement left open.
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Root 0 means no such table; page 1 holds the file header and the schema, which must stay
    // readable.
    if (root <= 1 || pageSize <= 0)
        return false;
    QFile f(databasePath);
    // Pages count from 1: root 5 with pages of 4096 bytes starts at offset 16384.
    if (!f.open(QIODevice::ReadWrite) || !f.seek((root - 1) * pageSize))
        return false;
    // No b-tree page has type 0 or a first freeblock past the page's end.
    return f.write(QByteArray(8, char(0x7f))) == 8;
}
