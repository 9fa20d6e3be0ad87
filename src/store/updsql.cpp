/*
 * Gives the schema update its small set of database operations, each passed through to the
 * Database it is handed, with no state kept between calls. Queries and data changes catch nothing,
 * so an error in them ends the caller's step. Schema changes instead go through one wrapper that
 * turns a DbError into false, which lets a caller carry on with its next field.
 */
#include "store/updsql.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/schemafielddef.h"

namespace updsql
{

namespace
{

Column toColumn(const FieldDef& f)
{
    Column c;
    c.name = f.name;
    c.isText = f.isTextual();
    // Only Text has a width: a Text of 50 gives 50, while a Memo or a number gives 0, which
    // genericWideEnough takes as no limit on text.
    c.width = f.type == FieldType::Text ? f.size : 0;
    switch (f.type) {
    case FieldType::Text:
    case FieldType::Memo:
        c.type = JetType::Text;
        break;
    // Byte and Integer come out alike, as do Single, Double and Currency below, so a caller can't
    // tell them apart by type.
    case FieldType::Byte:
    case FieldType::Integer:
        c.type = JetType::Integer;
        break;
    case FieldType::Long:
        c.type = JetType::Long;
        break;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        c.type = JetType::Double;
        break;
    case FieldType::Date:
        c.type = JetType::Date;
        break;
    case FieldType::Boolean:
        c.type = JetType::YesNo;
        break;
    }
    return c;
}

// Runs a schema change; a refusal of the database comes back as false.
template <typename F> bool refusable(F&& f)
{
    try {
        f();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

void exec(Database& db, const QString& sql, const Params& params)
{
    db.execute(sql, params);
}

QVariant scalar(Database& db, const QString& sql, const Params& params)
{
    return db.scalar(sql, params);
}

std::vector<QVariantList> rows(Database& db, const QString& sql, const Params& params)
{
    // All rows are copied out before the statement goes away, so fillSplitSeconds can update
    // splits while walking its result.
    std::vector<QVariantList> out;
    Statement st = db.prepare(sql);
    st.bindAll(params);
    while (st.step()) {
        QVariantList row;
        const int n = st.columnCount();
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << st.value(i);
        out.push_back(std::move(row));
    }
    return out;
}

bool tableExists(Database& db, const QString& table)
{
    return db.tableExists(table);
}

std::vector<Column> columns(Database& db, const QString& table)
{
    std::vector<Column> out;
    // A missing table gives an empty list, which ensureEdit and genericWideEnough both take as a
    // table to be made.
    if (!db.tableExists(table))
        return out;
    for (const FieldDef& f : db.tableDef(table).fields)
        out.push_back(toColumn(f));
    return out;
}

bool hasColumn(Database& db, const QString& table, const QString& field)
{
    // False means either no table or no field; ensureFields therefore checks for the table first.
    return db.tableExists(table) && db.tableDef(table).field(field) != nullptr;
}

bool indexExists(Database& db, const QString& table, const QString& index)
{
    return db.tableExists(table) && db.tableDef(table).index(index) != nullptr;
}

bool createTable(Database& db, const QString& name, std::span<const SchemaField> fields,
                 const char* refusesEmpty)
{
    TableDef def;
    def.name = name;
    for (const SchemaField& f : fields)
        def.fields << fieldDefOf(f, refusesEmpty);
    return refusable([&] { db.createTable(def); });
}

bool addField(Database& db, const QString& table, const SchemaField& field)
{
    return refusable([&] { db.appendField(table, fieldDefOf(field)); });
}

bool dropField(Database& db, const QString& table, const QString& field)
{
    return refusable([&] { db.dropField(table, field); });
}

bool dropIndex(Database& db, const QString& table, const QString& index)
{
    return refusable([&] { db.dropIndex(table, index); });
}

bool dropTable(Database& db, const QString& table)
{
    return refusable([&] { db.dropTable(table); });
}

} // namespace updsql
