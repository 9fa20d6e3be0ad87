#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3_stmt;
namespace db
{
class Connection;
struct BindBuffers;
} // namespace db

// One prepared SQL statement; finalized when the object goes. Move-only. Binding and reading
// follow the value rules of Database. Throws DbError.
//
//   Statement st = db->prepare("INSERT INTO teams (NAMEE) VALUES (?)");
//   for (const QString& n : names) st.execute({n});
class Statement
{
public:
    Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();

    bool isValid() const { return m_stmt != nullptr; }
    int parameterCount() const;
    // Binds parameter `index` (1-based).
    Statement& bind(int index, const QVariant& value);
    // Binds parameters 1..n in order; the count must match.
    Statement& bindAll(const QVariantList& values);
    // Next row: true when one is there, false when the statement is done.
    bool step();
    // Ready to run again; bindings stay.
    void reset();
    // reset, bindAll, step to the end; returns the rows changed.
    int execute(const QVariantList& values = {});

    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const; // of the current row

private:
    friend class Database;
    friend class Recordset;
    Statement(std::shared_ptr<db::Connection> conn, sqlite3_stmt* stmt);
    sqlite3_stmt* handle() const { return m_stmt; }

    std::shared_ptr<db::Connection> m_conn;
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<db::BindBuffers> m_texts; // the bound texts, kept while they are bound
    // Each column's read kind from its declared type, looked up at its first value of a run: the
    // declared types stay while the statement runs (a re-preparation happens only at a new run).
    mutable std::vector<signed char> m_kinds;
};
