/*
 * Finds report fields by name and keeps whole tables in memory under lower-case names, so that
 * setTable() and readTable() meet on the same key however the caller spells it.
 */
#include "platform/report/reportrows.h"

int ReportTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void MemoryRowSource::setTable(const QString& name, const ReportTable& table)
{
    m_tables.insert(name.toLower(), table);
}

void MemoryRowSource::setTable(const QString& name, const QStringList& fields,
                               const QVector<QVariantList>& rows)
{
    setTable(name, ReportTable{fields, rows});
}

bool MemoryRowSource::readTable(const QString& table, ReportTable& out, QString& error)
{
    const auto it = m_tables.constFind(table.toLower());
    if (it == m_tables.constEnd()) {
        error = QStringLiteral("The table %1 does not exist.").arg(table);
        return false;
    }
    // A copy, but a cheap one: Qt's containers share their data until one side changes it.
    out = *it;
    return true;
}
