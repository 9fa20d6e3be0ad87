/*
 * Serves grid cells from one open recordset whose current row is shared by reading, writing and
 * the callers that borrow it. A grid column is first mapped to a field position, then the
 * recordset is moved to the row, and only then is the field touched. Const reads move it too, so a
 * row position does not outlast the next call.
 */
#include "platform/querysource.h"

#include "platform/db/database.h"

// The recordset is opened through m_db because db has already been moved from; this relies on m_db
// being declared before m_rs. A name the query lacks throws, so no grid is built with a column
// that leads nowhere.
QuerySource::QuerySource(std::shared_ptr<Database> db, const QString& sql, const QVariantList& params,
                         const QStringList& fields)
    : m_db(std::move(db)), m_rs(m_db->openRecordset(sql, params))
{
    for (const QString& f : fields) {
        const int i = m_rs.fieldIndex(f);
        if (i < 0)
            throw DbError(DbErrc::FieldNotFound,
                          QStringLiteral("Item not found in this collection: field '%1'.").arg(f));
        m_fields.append(i);
    }
}

int QuerySource::fieldOf(int col) const
{
    // A column beyond the chosen list gives -1, which callers treat as no field.
    return m_fields.isEmpty() ? col : m_fields.value(col, -1);
}

bool QuerySource::moveTo(int row) const
{
    if (row < 0 || row >= m_rs.recordCount())
        return false;
    if (m_rs.absolutePosition() != row)
        m_rs.setAbsolutePosition(row);
    return true;
}

int QuerySource::rowCount() const
{
    return m_rs.isOpen() ? m_rs.recordCount() : 0;
}

int QuerySource::columnCount() const
{
    if (!m_rs.isOpen())
        return 0;
    return m_fields.isEmpty() ? m_rs.fieldCount() : int(m_fields.size());
}

QVariant QuerySource::value(int row, int col) const
{
    const int f = fieldOf(col);
    // The column is checked first, so an unknown one does not move the recordset.
    if (f < 0 || !moveTo(row))
        return QVariant();
    try {
        return m_rs.field(f);
    } catch (const DbError&) {
        return QVariant(); // a row deleted since the read shows empty
    }
}

bool QuerySource::setValue(int row, int col, const QVariant& v)
{
    m_error.clear();
    const int f = fieldOf(col);
    if (f < 0 || !moveTo(row)) {
        m_error = QStringLiteral("No current record.");
        return false;
    }
    // An emptied cell of a field that is not text is Null ("" is no number or date).
    QVariant value = v;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty() && !m_rs.fieldDef(f).isTextual())
        value = QVariant();
    try {
        m_rs.edit();
        m_rs.setField(f, value);
        m_rs.update();
        return true;
    } catch (const DbError& e) {
        // The refusal may come after edit() has begun; the pending edit is dropped so that it does
        // not linger into the next call.
        if (m_rs.editMode() != Recordset::EditMode::None)
            m_rs.cancelUpdate();
        m_error = e.message();
        return false;
    }
}

bool QuerySource::editable(int col) const
{
    const int f = fieldOf(col);
    return f >= 0 && m_rs.isOpen() && m_rs.fieldUpdatable(f);
}

void QuerySource::refresh()
{
    m_rs.requery();
}

Recordset& QuerySource::recordsetAt(int row) const
{
    // A row out of range leaves the recordset where it stood.
    moveTo(row);
    return m_rs;
}
