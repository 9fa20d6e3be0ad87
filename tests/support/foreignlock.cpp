/*
 * Holds a transaction open on a second SQLite connection. A non-null handle is the sign that the
 * lock is held, and every way of letting go passes through end().
 */
#include "support/foreignlock.h"

#include <QFile>

#include <sqlite3.h>

ForeignLock::ForeignLock(const QString& databasePath, Mode mode)
{
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    // A plain BEGIN takes no lock until something is read, so the SELECT is what gets the shared
    // one.
    const char* sql = mode == Mode::Reserved    ? "BEGIN IMMEDIATE"
                      : mode == Mode::Exclusive ? "BEGIN EXCLUSIVE"
                                                : "BEGIN; SELECT count(*) FROM sqlite_master";
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        release();
}

ForeignLock::~ForeignLock()
{
    release();
}

void ForeignLock::release()
{
    end("ROLLBACK");
}

void ForeignLock::end(const char* sql)
{
    // Makes a second end harmless, such as the destructor's after commit().
    if (!m_db)
        return;
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool ForeignLock::execute(const char* sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void ForeignLock::commit()
{
    end("COMMIT");
}
