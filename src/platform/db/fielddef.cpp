/*
 * Finds fields and indexes of a table definition by scanning its lists for a name, ignoring case,
 * and turns field types and identifiers into text for messages and SQL.
 */
#include "platform/db/fielddef.h"

int TableDef::indexOf(const QString& fieldName) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef* TableDef::field(const QString& fieldName) const
{
    const int i = indexOf(fieldName);
    // Points into the fields list itself, so it holds only while this TableDef lives and the list
    // is unchanged; Recordset's load subtracts constData() from it to get the field's position.
    return i < 0 ? nullptr : &fields[i];
}

const IndexDef* TableDef::index(const QString& indexName) const
{
    for (const IndexDef& idx : indexes)
        if (idx.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &idx;
    return nullptr;
}

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Text:
        return QStringLiteral("Text");
    case FieldType::Memo:
        return QStringLiteral("Memo");
    case FieldType::Byte:
        return QStringLiteral("Byte");
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Long:
        return QStringLiteral("Long");
    case FieldType::Single:
        return QStringLiteral("Single");
    case FieldType::Double:
        return QStringLiteral("Double");
    case FieldType::Currency:
        return QStringLiteral("Currency");
    case FieldType::Date:
        return QStringLiteral("Date");
    case FieldType::Boolean:
        return QStringLiteral("Yes/No");
    }
    return QString();
}

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    // Embedded quotes are doubled before the outer pair goes on, or the outer ones would be
    // doubled too: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
