#include "platform/report/databaserowsource.h"

#include <vector>

#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/keptreportrows.h"

namespace
{
QString quoted(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The rows as the read below gives them from the table, taken from the writer's copy instead.
void fromKept(const KeptReportRows& kept, const QStringList* fields, ReportTable& out)
{
    out = ReportTable();
    QVector<int> position(kept.fields.size(), -1);
    for (int i = 0; i < kept.fields.size(); ++i) {
        if (!fields || fields->contains(kept.fields.at(i), Qt::CaseInsensitive)) {
            position[i] = int(out.fields.size());
            out.fields.append(kept.fields.at(i));
        }
    }
    if (out.fields.isEmpty()) { // no field at all: the whole rows
        out.fields = kept.fields;
        for (int i = 0; i < kept.fields.size(); ++i)
            position[i] = i;
    }
    const int* const positions = position.constData();
    const qsizetype known = position.size();
    const auto at = [&](int field) { return field < known ? positions[field] : -1; };
    out.rows.reserve(qsizetype(kept.rows.size()));
    for (const auto& values : kept.rows) {
        // Positions ascend with the fields: the last value taken decides the row's length. Each
        // value is copied once, straight into its place among the Nulls.
        int used = 0;
        for (auto it = values.crbegin(); it != values.crend() && used == 0; ++it)
            used = at(it->first) + 1;
        QVariantList row(used);
        QVariant* place = row.data();
        for (const auto& [field, value] : values) {
            const int p = at(field);
            Q_ASSERT(p < used);
            if (p < 0 || p >= used) // p >= used only if the writer broke the ascending order
                continue;
            if (place[p].isValid()) // a field given twice: the last value, as an assignment
                place[p] = value;
            else // a Null owns nothing: no destructor to run first
                new (place + p) QVariant(value);
        }
        out.rows.append(std::move(row));
    }
}
} // namespace

bool DatabaseRowSource::readTable(const QString& table, ReportTable& out, QString& error)
{
    return read(table, nullptr, out, error);
}

bool DatabaseRowSource::readFields(const QString& table, const QStringList& fields, ReportTable& out, QString& error)
{
    return read(table, &fields, out, error);
}

bool DatabaseRowSource::read(const QString& table, const QStringList* fields, ReportTable& out, QString& error)
{
    if (!m_db || !m_db->isOpen()) {
        error = QStringLiteral("The report database is not open.");
        return false;
    }
    try {
        if (const auto kept = keptReportRows(*m_db, table)) {
            fromKept(*kept, fields, out);
            return true;
        }
        if (!m_db->tableExists(table)) {
            error = QStringLiteral("The table %1 does not exist.").arg(table);
            return false;
        }
        // Read straight from the statement: a recordset would hold a second copy of every row, and
        // a whole meet's results are tens of thousands of rows of some 170 fields.
        Statement st = m_db->prepare(QStringLiteral("SELECT * FROM %1").arg(quoted(table)));
        if (fields) {
            QStringList columns;
            for (int i = 0; i < st.columnCount(); ++i) {
                const QString name = st.columnName(i);
                if (fields->contains(name, Qt::CaseInsensitive))
                    columns << quoted(name);
            }
            // NOT INDEXED: the rows in stored order, as SELECT * gives them, even where an index
            // holds every field asked for. No field at all: the whole rows, so their count stays.
            if (!columns.isEmpty())
                st = m_db->prepare(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED")
                                       .arg(columns.join(QLatin1Char(',')), quoted(table)));
        }
        out = ReportTable();
        const int count = st.columnCount();
        for (int i = 0; i < count; ++i)
            out.fields.append(st.columnName(i));
        // Each row is kept without its trailing Null fields (the engine reads a missing field as Null):
        // most of a results row's 66 split fields are Null, and the rows of a whole meet fill memory.
        // The values of the row being read; each Null among them as it was made, so that a row
        // can take them over without running a destructor first.
        std::vector<QVariant> values(count);
        while (st.step()) {
            // A text equal to the one above it shares its characters: the lines of an event's
            // heading stand on each of its rows.
            const QVariantList* above = out.rows.isEmpty() ? nullptr : &out.rows.constLast();
            int used = 0;
            for (int i = 0; i < count; ++i) {
                QVariant& v = values[i];
                v = st.value(i);
                if (!v.isValid())
                    continue;
                if (v.isNull()) {
                    v = QVariant();
                    continue;
                }
                if (above && i < above->size() && v.typeId() == QMetaType::QString) {
                    const QVariant& a = above->at(i);
                    if (a.typeId() == QMetaType::QString &&
                        *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(v.constData()))
                        v = a;
                }
                used = i + 1;
            }
            QVariantList row(used);
            QVariant* place = row.data();
            for (int i = 0; i < used; ++i)
                if (values[i].isValid()) // a Null owns nothing: the value is moved into its place
                    new (place + i) QVariant(std::move(values[i]));
            out.rows.append(std::move(row));
        }
        return true;
    } catch (const DbError& e) {
        error = e.message();
        return false;
    }
}
