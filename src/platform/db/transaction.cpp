#include "platform/db/transaction.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/resumenext.h"

#include <sqlite3.h>

Transaction::Transaction(Database& db) : m_conn(db.connection())
{
    if (!m_conn)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The database is closed."));
    if (sqlite3_get_autocommit(m_conn->handle())) {
        m_conn->run(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_savepoint = m_conn->nextSavepointName();
        m_conn->runOnce(QStringLiteral("SAVEPOINT %1").arg(m_savepoint));
    }
    m_active = true;
}

Transaction::~Transaction()
{
    // A destructor throws nothing: a rollback that fails (the connection is gone) is logged.
    if (m_active)
        resumeNext([this] { rollback(); });
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError(DbErrc::InvalidArgument, QStringLiteral("The transaction has ended."));
    if (m_savepoint.isEmpty())
        m_conn->run(QStringLiteral("COMMIT"));
    else
        m_conn->runOnce(QStringLiteral("RELEASE %1").arg(m_savepoint));
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!m_conn->rawHandle())
        return;
    if (m_savepoint.isEmpty()) {
        // SQLite may have rolled back on its own after an error; then there is nothing to undo.
        if (!sqlite3_get_autocommit(m_conn->rawHandle()))
            m_conn->run(QStringLiteral("ROLLBACK"));
    } else {
        m_conn->runOnce(QStringLiteral("ROLLBACK TO %1").arg(m_savepoint));
        m_conn->runOnce(QStringLiteral("RELEASE %1").arg(m_savepoint));
    }
}
