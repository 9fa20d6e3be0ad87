/*
 * Sorts engine errors into kinds a caller can react to; the tests compare SQLite's primary code,
 * and only for errors of kind Engine.
 */
#include "platform/db/dberror.h"

#include <sqlite3.h>

DbError::DbError(DbErrc kind, const QString& message, int sqliteCode, int extendedCode)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_sqliteCode(sqliteCode),
      m_extendedCode(extendedCode)
{
}

QString DbError::reason() const
{
    const qsizetype statement = m_message.indexOf(QStringLiteral(" ["));
    // Cuts a bracketed tail: "no such table: X [SELECT 1]" gives "no such table: X". Without a
    // closing bracket at the end, or with nothing before the bracket, the message stays whole.
    return statement > 0 && m_message.endsWith(QLatin1Char(']')) ? m_message.left(statement) : m_message;
}

bool DbError::isBusy() const
{
    return m_kind == DbErrc::Engine && (m_sqliteCode == SQLITE_BUSY || m_sqliteCode == SQLITE_LOCKED);
}

bool DbError::isStatementError() const
{
    // SQLITE_ERROR is SQLite's general code, used for bad syntax and for unknown tables or
    // columns.
    return m_kind == DbErrc::Engine && m_sqliteCode == SQLITE_ERROR;
}

bool DbError::isConstraint() const
{
    return m_kind == DbErrc::Engine && m_sqliteCode == SQLITE_CONSTRAINT;
}

bool DbError::isReadOnly() const
{
    // A journal that cannot be made beside the file means a folder this computer may not write to.
    return m_kind == DbErrc::Engine && (m_sqliteCode == SQLITE_READONLY || m_sqliteCode == SQLITE_PERM ||
                                        m_sqliteCode == SQLITE_CANTOPEN);
}

bool DbError::isDiskFull() const
{
    return m_kind == DbErrc::Engine && m_sqliteCode == SQLITE_FULL;
}

bool DbError::isDamaged() const
{
    return m_kind == DbErrc::Engine && (m_sqliteCode == SQLITE_CORRUPT || m_sqliteCode == SQLITE_NOTADB);
}
