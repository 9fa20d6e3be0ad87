#pragma once

// Internal to the database layer: reads enough of a SELECT to make its rows updatable.

#include <QList>
#include <QString>

namespace db
{

// A table named in the FROM clause of a SELECT.
struct SelectSource {
    QString schema;    // empty unless written as schema.table
    QString table;     // unquoted, as written
    QString qualifier; // how fields are qualified: the alias, else the table name (unquoted)
    QString ref;       // how the SQL refers to it (as written), for ref.rowid
};

struct SelectPlan {
    // True when the SELECT is a plain one over tables: no DISTINCT, GROUP BY, HAVING, compound,
    // aggregate in its result list, subquery or function in FROM. Only then is `sql` rewritten.
    bool updatable = false;
    QList<SelectSource> sources;
    // The SELECT with "ref.rowid" of every source appended to its result columns, and the rowids
    // appended to ORDER BY (or given as ORDER BY) so that ties and unordered reads come back in
    // stored order. Equal to the input when not updatable.
    QString sql;
};

SelectPlan planSelect(const QString& sql);

} // namespace db
