/*
 * Fills one scratch table of the report database a row at a time. The constructor checks the table
 * and its fields and prepares a single INSERT; after that a row goes through addNew, set and
 * update in that order. Names, widths and values lie in parallel lists that share one index, which
 * column() finds from a field name. Rows already stored are reached by rowid for their NEXT and
 * NEWPAGE.
 */
#include "sheets/sheetrows.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"

#include <QRegularExpression>

namespace
{

// The fields a heat-sheet document writes; every other field of the table stays Null.
const char* const Fields[] = {
    "ORDER",   "EVENT",   "MESSAGE1", "MESSAGE2", "MESSAGE3", "RECORD1",    "RECORD2", "RECORD3",  "RECORD4",
    "RECORD5", "RECORD6", "cut1",     "cut2",     "cut3",     "cut4",       "cut5",    "cut6",     "LANE",
    "NAMEE",   "AGE",     "TEAM",     "TIME",     "RELAY1",   "RELAY2",     "RELAY3",  "RELAY4",   "RELAY5",
    "RELAY6",  "RELAY7",  "RELAY8",   "HEAT",     "EVNUM",    "NEWPAGE",    "NEXT",    "SEQUENCE", "PLACE",
    "POINTS",  "ID",      "EXHIB",    "TEXT1",    "splits66", "totalheats",
};

// The quotes are needed because the fields include ORDER, a reserved word of SQL.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

// Accepts hstable alone or with one digit, in any case: HSTABLE2 passes, hstable12 does not. Table
// names become part of the SQL text, so this test comes before any statement is made.
bool SheetRows::isScratchTable(const QString& table)
{
    static const QRegularExpression re(QStringLiteral("^hstable[0-9]?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(table).hasMatch();
}

SheetRows::SheetRows(Database& report, const QString& table) : m_db(report), m_table(table.toLower())
{
    if (!isScratchTable(table))
        throw DbError(DbErrc::TableNotFound,
                      QStringLiteral("%1 is not a scratch table of the heat sheets.").arg(table));
    const TableDef def = m_db.tableDef(m_table);
    QStringList columns;
    QStringList marks;
    for (const char* f : Fields) {
        const QString name = QString::fromLatin1(f);
        // -1 means not found, 0 a field that is not text, and a positive number the width to which
        // texts are cut.
        int width = -1;
        for (const FieldDef& d : def.fields) {
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
                width = d.type == FieldType::Text ? d.size : 0;
                break;
            }
        }
        if (width < 0)
            throw DbError(DbErrc::FieldNotFound,
                          QStringLiteral("The table %1 has no field %2.").arg(m_table, name));
        m_fields.append(name);
        m_widths.append(width);
        columns << quoted(name);
        marks << QStringLiteral("?");
    }
    m_values.resize(m_fields.size());
    m_insert = std::make_unique<Statement>(m_db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoted(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
    // The table may hold rows from before, so the count and last rowid are read here to make
    // hasRows() and lastRow() right from the start.
    m_count = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(m_table))).toLongLong();
    if (m_count > 0)
        m_lastRow =
            m_db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(quoted(m_table))).toLongLong();
}

SheetRows::~SheetRows() = default;

void SheetRows::clear()
{
    m_db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(m_table)));
    m_lastRow = 0;
    m_count = 0;
    m_pending = false;
}

// Remembers the index under the caller's own spelling, so "cut1" and "CUT1" each search the list
// once and then share an index. An unknown name throws and is not remembered.
int SheetRows::column(const QString& field) const
{
    if (const auto it = m_columns.constFind(field); it != m_columns.cend())
        return it.value();
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0) {
            m_columns.insert(field, i);
            return i;
        }
    }
    throw DbError(DbErrc::FieldNotFound, QStringLiteral("The table %1 has no field %2.").arg(m_table, field));
}

// A pending row that was not stored is dropped without notice.
void SheetRows::addNew()
{
    for (QVariant& v : m_values)
        v = QVariant();
    m_pending = true;
}

void SheetRows::set(const QString& field, const QVariant& value)
{
    if (!m_pending)
        throw DbError(DbErrc::NotInEditMode, QStringLiteral("No row of %1 is being added.").arg(m_table));
    const int c = column(field);
    // Only a QString is cut; a number set into a text field is kept whole.
    if (m_widths[c] > 0 && value.typeId() == QMetaType::QString)
        m_values[c] = value.toString().left(m_widths[c]);
    else
        m_values[c] = value;
}

QVariant SheetRows::get(const QString& field) const
{
    // The values can still be read after update(), until the next addNew() clears them.
    return m_values[column(field)];
}

qint64 SheetRows::update()
{
    if (!m_pending)
        throw DbError(DbErrc::NotInEditMode, QStringLiteral("No row of %1 is being added.").arg(m_table));
    // The values go in the order of the INSERT's columns. If this throws, the row is still
    // pending, because the flag is cleared afterwards.
    m_insert->execute(QVariantList(m_values.cbegin(), m_values.cend()));
    m_pending = false;
    m_lastRow = m_db.lastInsertRowId();
    ++m_count;
    return m_lastRow;
}

void SheetRows::setNext(qint64 row, qint32 next)
{
    m_db.execute(QStringLiteral("UPDATE %1 SET \"NEXT\" = ? WHERE rowid = ?").arg(quoted(m_table)),
                 {next, row});
}

void SheetRows::setNewPage(qint64 row)
{
    m_db.execute(QStringLiteral("UPDATE %1 SET NEWPAGE = 'Y' WHERE rowid = ?").arg(quoted(m_table)), {row});
}
