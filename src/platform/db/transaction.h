#pragma once

#include <QString>

#include <memory>

class Database;
namespace db
{
class Connection;
}

// A transaction that rolls back unless commit() was called. Outside a transaction it begins one
// (BEGIN IMMEDIATE: the write lock is taken at once, waiting out the busy time-out, so two
// computers never deadlock on an upgrade from read to write); inside one it nests as a savepoint.
// Throws DbError from the constructor and commit(); the destructor never throws.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    std::shared_ptr<db::Connection> m_conn;
    QString m_savepoint; // empty for the outermost transaction
    bool m_active = false;
};
