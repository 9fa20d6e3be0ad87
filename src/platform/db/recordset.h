#pragma once

#include "platform/db/fielddef.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace db
{
class Connection;
}

// A position in one Recordset, valid for the recordset's life (also across requery-free edits,
// additions and deletions).
class RecordBookmark
{
public:
    RecordBookmark() = default;
    bool isValid() const { return m_row >= 0; }
    friend bool operator==(const RecordBookmark&, const RecordBookmark&) = default;

private:
    friend class Recordset;
    explicit RecordBookmark(int row) : m_row(row) {}
    int m_row = -1;
};

// The rows of a table or a SELECT, in the manner of a DAO Recordset. The whole result is read at
// open: RecordCount is exact, bookmarks hold, and no lock is held between statements.
//
//   Recordset rs = db->openRecordset("SELECT * FROM events WHERE eventnum = ?", {7});
//   while (!rs.eof()) { QString sex = rs.field("EVENTSEX").toString(); rs.moveNext(); }
//   rs.edit(); rs.setField("NAMEE", x); rs.update();
//
// Order: a table name reads in stored (rowid) order; a SELECT without ORDER BY reads its tables in
// stored order, and ties of an ORDER BY keep stored order.
//
// Fields: by position (0-based) or by name, case-blind. A name that a join returns twice is
// reached as table.field or alias.field (`entries.DBID`); unqualified it is FieldNotFound.
//
// Changes: addNew()/edit(), setField(), update() write back through the rowid of each base table
// that the changed fields come from; an edit of a join updates the row of the field's own table.
// setField() holds the value to the field's definition at once and throws without changing the
// pending row: a Text value wider than the field (FieldTooSmall, never cut), "" where the field
// refuses it (ZeroLengthString), a whole number outside Byte/Integer/Long (NumericOverflow), a
// value of the wrong kind (TypeMismatch). Fractions for whole-number fields are rounded, halves to
// the even neighbour; true/false become -1/0. A Null stays Null, distinct from "".
// A field of an expression, an aggregate, a DISTINCT/GROUP BY/UNION query, a view or a subquery in
// FROM is read-only (NotUpdatable). deleteRecord() works on recordsets of one table.
//
// Moves are lenient: moveNext at EOF and movePrevious at BOF stay put; moves on an empty
// recordset leave it at BOF and EOF. Reading a field without a current row throws NoCurrentRecord.
// A move discards a pending addNew/edit, as DAO does. The new row of addNew() stands at the end;
// the current row stays where it was, and lastModified() is the bookmark of the new or edited row.
class Recordset
{
public:
    using Bookmark = RecordBookmark;

    Recordset();
    Recordset(Recordset&& other) noexcept;
    Recordset& operator=(Recordset&& other) noexcept;
    ~Recordset();

    bool isOpen() const;
    void close();
    // Runs the query again with the same parameters; the current row becomes the first.
    void requery();

    bool eof() const;
    bool bof() const;
    int recordCount() const;
    // 0-based position of the current row among the rows; -1 at BOF/EOF.
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    Bookmark bookmark() const; // of the current row (NoCurrentRecord without one)
    void setBookmark(const Bookmark& bookmark);
    Bookmark lastModified() const;

    int fieldCount() const;
    QString fieldName(int column) const;          // as the query names it
    QString qualifiedFieldName(int column) const; // table.field for a base-table field
    int fieldIndex(const QString& name) const;    // -1 when absent or ambiguous
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The definition of a base-table field; for an expression, a Memo definition by the name.
    FieldDef fieldDef(int column) const;
    bool fieldUpdatable(int column) const;
    bool updatable() const;

    QVariant field(int column) const;
    QVariant field(const QString& name) const;

    enum class EditMode { None, Edit, AddNew };
    EditMode editMode() const;
    void addNew();
    void edit();
    void setField(int column, const QVariant& value);
    void setField(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();
    void deleteRecord();

private:
    friend class Database;
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    Impl& impl() const; // NotOpen when closed
    std::unique_ptr<Impl> d;
};
