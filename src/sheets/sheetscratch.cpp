/*
 * Gives the other sheets a writer for scratch-table rows and a frame in which to build them.
 * buildRows opens the transaction and reports a database failure, and inside it a ScratchWriter
 * stores rows through begin, set and write. rangeReady repeats the range step before a build, and
 * marks supplies the placeholders for a bound list of numbers.
 */
#include "sheets/sheetscratch.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "sheets/othersheets.h"
#include "sheets/sheetrows.h"
#include "sheets/sheetsteps.h"
#include "store/meetstate.h"

namespace
{
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
} // namespace

// The caller names the fields, unlike in SheetRows, and a field left out here can be neither set
// nor marked later. Everything is checked before the INSERT is prepared, so a wrong name shows at
// once and not at the first row.
ScratchWriter::ScratchWriter(Database& report, const QString& table, const QStringList& fields)
    : m_db(report), m_table(table.toLower())
{
    if (!SheetRows::isScratchTable(m_table))
        throw DbError(DbErrc::TableNotFound, QStringLiteral("%1 is not a scratch table of the sheets.").arg(table));
    const TableDef def = m_db.tableDef(m_table);
    QStringList columns;
    QStringList marks;
    for (const QString& name : fields) {
        int width = -1;
        for (const FieldDef& d : def.fields) {
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
                width = d.type == FieldType::Text ? d.size : 0;
                break;
            }
        }
        if (width < 0)
            throw DbError(DbErrc::FieldNotFound, QStringLiteral("The table %1 has no field %2.").arg(m_table, name));
        // The size before the append is the index of the new field, which keeps the index, the
        // widths and the INSERT's columns in step.
        m_index.insert(name.toUpper(), static_cast<int>(m_widths.size()));
        m_widths.append(width);
        columns << quoted(name);
        marks << QStringLiteral("?");
    }
    m_values = QVariantList(m_widths.size());
    m_insert = m_db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoted(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
}

void ScratchWriter::clear()
{
    m_db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(m_table)));
    m_lastRow = 0;
}

void ScratchWriter::begin()
{
    for (QVariant& v : m_values)
        v = QVariant();
}

// Looks the field up in upper case, so callers may spell it in any case. Texts are cut to the
// field's width; other values pass unchanged.
void ScratchWriter::set(const QString& field, const QVariant& value)
{
    const auto it = m_index.constFind(field.toUpper());
    if (it == m_index.cend())
        throw DbError(DbErrc::FieldNotFound, QStringLiteral("The table %1 has no field %2.").arg(m_table, field));
    const int w = m_widths[it.value()];
    if (w > 0 && value.typeId() == QMetaType::QString)
        m_values[it.value()] = value.toString().left(w);
    else
        m_values[it.value()] = value;
}

// The values stay in place after the insert. Without begin() the next row would start with those
// of the last one.
qint64 ScratchWriter::write()
{
    m_insert.execute(m_values);
    m_lastRow = m_db.lastInsertRowId();
    ++m_written;
    return m_lastRow;
}

void ScratchWriter::markNewPage(qint64 row, const QString& field)
{
    // The field name becomes part of the SQL text, so only names given to the constructor are let
    // through.
    if (!m_index.contains(field.toUpper()))
        throw DbError(DbErrc::FieldNotFound, QStringLiteral("The table %1 has no field %2.").arg(m_table, field));
    m_db.execute(QStringLiteral("UPDATE %1 SET %2 = 'Y' WHERE rowid = ?").arg(quoted(m_table), quoted(field)), {row});
}

namespace sheetwork
{

bool rangeReady(const HeatSheetOptions& o, HeatSheetBuilder& s)
{
    Sequence(o, s);
    if (!s.StopBuild)
        return true;
    // The refusal is passed on as the return value, and the flag is cleared so that it does not
    // stop a later document.
    s.StopBuild = false;
    return false;
}

void hideBar(const SheetContext& context)
{
    if (context.progress)
        context.progress(QString(), -1);
}

// marks(3) gives "?, ?, ?" and marks(0) an empty text. The caller must bind exactly as many
// values.
QString marks(int count)
{
    QStringList m;
    for (int i = 0; i < count; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// The commit is reached only when build returns normally, and a build that returns early still has
// its changes committed. DbError is the one exception caught here. The progress strip is hidden on
// both ways out, before the message when there is one.
bool buildRows(const SheetContext& context, const std::function<void(Database& report)>& build)
{
    try {
        if (!meetState().ReportDatabase)
            throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
        Database& report = *meetState().ReportDatabase;
        Transaction tx(report);
        build(report);
        tx.commit();
    } catch (const DbError& e) {
        hideBar(context);
        MsgBox(QString::fromLatin1(othersheetmsg::NotBuilt) + QLatin1Char('\r') + QLatin1Char('\r') +
                   notSavedReason(e),
               vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return false;
    }
    hideBar(context);
    return true;
}

QString teamNameOf(const QString& entry)
{
    return entry.left(50).trimmed();
}

} // namespace sheetwork
