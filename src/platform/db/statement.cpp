#include "platform/db/statement.h"

#include "platform/db/connection.h"

#include <sqlite3.h>

Statement::Statement() = default;

Statement::Statement(std::shared_ptr<db::Connection> conn, sqlite3_stmt* stmt)
    : m_conn(std::move(conn)), m_stmt(stmt), m_texts(std::make_unique<db::BindBuffers>())
{
}

Statement::Statement(Statement&& other) noexcept
    : m_conn(std::move(other.m_conn)), m_stmt(other.m_stmt), m_texts(std::move(other.m_texts)),
      m_kinds(std::move(other.m_kinds))
{
    other.m_stmt = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_conn = std::move(other.m_conn);
        m_stmt = other.m_stmt;
        m_texts = std::move(other.m_texts);
        m_kinds = std::move(other.m_kinds);
        other.m_stmt = nullptr;
    }
    return *this;
}

// The statement goes before the texts it may still point to.
Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

static sqlite3_stmt* valid(sqlite3_stmt* s)
{
    if (!s)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The statement is not prepared."));
    return s;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(valid(m_stmt));
}

Statement& Statement::bind(int index, const QVariant& value)
{
    db::bindValue(*m_conn, valid(m_stmt), index, value, m_texts.get());
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    db::bindValues(*m_conn, valid(m_stmt), values, m_texts.get());
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(valid(m_stmt));
    if (rc == SQLITE_ROW)
        return true;
    // Done: a next step starts a new run, which may prepare the statement anew.
    m_kinds.clear();
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    m_conn->throwEngine(rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

void Statement::reset()
{
    sqlite3_reset(valid(m_stmt));
    m_kinds.clear();
}

int Statement::execute(const QVariantList& values)
{
    reset();
    bindAll(values);
    while (step()) {
    }
    const int changes = sqlite3_changes(sqlite3_db_handle(m_stmt));
    sqlite3_reset(m_stmt);
    return changes;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(valid(m_stmt));
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(valid(m_stmt), column));
}

QVariant Statement::value(int column) const
{
    // Most fields of a report row are Null: no declared type to look up for them.
    const int storageClass = sqlite3_column_type(valid(m_stmt), column);
    if (storageClass == SQLITE_NULL)
        return QVariant();
    // A column that is there (its type is not Null) has a place in the kinds.
    if (m_kinds.empty())
        m_kinds.assign(size_t(sqlite3_column_count(m_stmt)), -1);
    signed char& kind = m_kinds[size_t(column)];
    if (kind < 0)
        kind = static_cast<signed char>(db::readKindOf(sqlite3_column_decltype(m_stmt, column)));
    return db::readColumnOfType(m_stmt, column, storageClass, static_cast<db::ReadKind>(kind));
}
