#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Table, field and index definitions with the Jet types of the meet database. How each type is
// declared in SQLite (a reader of the file recovers the type and width from the declared type):
//
//   Text(n)   TEXT(n) COLLATE NOCASE      CHECK (length(x) <= n)
//   Memo      LONGTEXT COLLATE NOCASE
//   Byte      TINYINT                     CHECK (x BETWEEN 0 AND 255)
//   Integer   SMALLINT                    CHECK (x BETWEEN -32768 AND 32767)
//   Long      INTEGER                     CHECK (x BETWEEN -2147483648 AND 2147483647)
//   Single    FLOAT
//   Double    DOUBLE
//   Currency  CURRENCY
//   Date      DATETIME                    ISO text "YYYY-MM-DD HH:MM:SS"
//   Yes/No    BOOLEAN                     CHECK (x IN (-1, 0))
//   AutoIncrement Long: INTEGER PRIMARY KEY AUTOINCREMENT
//
// The "allows the empty string" property of a Text or Memo field that refuses it is kept as the
// constraint CHECK (x <> '') on its column, so the file itself carries it and every write, through
// a Recordset or through SQL, is held to it. Null passes every check (no field is Required).
enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, Date, Boolean };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                // Text: width in characters; 0 for every other type
    bool allowZeroLength = true; // Text and Memo only; true unless the field refuses ""
    bool autoIncrement = false;  // Long only: numbered by the database, the table's primary key

    static FieldDef text(const QString& name, int size, bool allowZeroLength = true)
    {
        return {name, FieldType::Text, size, allowZeroLength, false};
    }
    static FieldDef of(const QString& name, FieldType type) { return {name, type, 0, true, false}; }
    static FieldDef counter(const QString& name) { return {name, FieldType::Long, 0, true, true}; }

    bool isTextual() const { return type == FieldType::Text || type == FieldType::Memo; }
    bool isWhole() const
    {
        return type == FieldType::Byte || type == FieldType::Integer || type == FieldType::Long;
    }

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

// An index. The primary index of an AutoIncrement field is its INTEGER PRIMARY KEY and has no index
// object of its own in the file; it is listed under the field's name. Other indexes are created as
// "<table>_<name>" and listed without that prefix.
struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;

    friend bool operator==(const IndexDef&, const IndexDef&) = default;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields; // in column order
    QList<IndexDef> indexes;

    // Case-blind lookups; -1 / nullptr when absent.
    int indexOf(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
};

// Text of a Jet type for messages and listings ("Text", "Integer", "Yes/No", ...).
QString fieldTypeName(FieldType type);

// Quotes an identifier for SQL text: "ORDER" -> "\"ORDER\"", embedded quotes doubled.
QString quoteIdentifier(const QString& name);
