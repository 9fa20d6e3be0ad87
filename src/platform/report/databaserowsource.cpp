#include "platform/report/databaserowsource.h"

#include "platform/db/database.h"

bool DatabaseRowSource::readTable(const QString& table, ReportTable& out, QString& error)
{
    if (!m_db || !m_db->isOpen()) {
        error = QStringLiteral("The report database is not open.");
        return false;
    }
    try {
        if (!m_db->tableExists(table)) {
            error = QStringLiteral("The table %1 does not exist.").arg(table);
            return false;
        }
        Recordset rs = m_db->openRecordset(table);
        out = ReportTable();
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.fields.append(rs.fieldName(i));
        out.rows.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            row.reserve(out.fields.size());
            for (int i = 0; i < out.fields.size(); ++i)
                row.append(rs.field(i));
            out.rows.append(row);
        }
        return true;
    } catch (const DbError& e) {
        error = e.message();
        return false;
    }
}
