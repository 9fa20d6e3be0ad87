#include "platform/report/databaserowsource.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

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
        // Read straight from the statement: a recordset would hold a second copy of every row, and
        // a whole meet's results are tens of thousands of rows of some 170 fields.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Statement st = m_db->prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted));
        out = ReportTable();
        const int count = st.columnCount();
        for (int i = 0; i < count; ++i)
            out.fields.append(st.columnName(i));
        while (st.step()) {
            QVariantList row;
            row.reserve(count);
            for (int i = 0; i < count; ++i)
                row.append(st.value(i));
            out.rows.append(std::move(row));
        }
        return true;
    } catch (const DbError& e) {
        error = e.message();
        return false;
    }
}
