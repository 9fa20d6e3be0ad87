/*
 * Maps a schema field's type to a database field definition, with the width and the empty-string
 * rule passed on only for text definitions.
 */
#include "store/schemafielddef.h"

FieldDef fieldDefOf(const SchemaField& f, const char* refusesEmpty)
{
    const QString name = QString::fromLatin1(f.name);
    // A null `refusesEmpty` ends the test here, so text fields then allow the empty string.
    const bool refuses = refusesEmpty && name.compare(QLatin1String(refusesEmpty), Qt::CaseInsensitive) == 0;
    switch (f.type) {
    case JetType::Text:
        return FieldDef::text(name, f.width, !refuses);
    case JetType::Integer:
        return FieldDef::of(name, FieldType::Integer);
    case JetType::Long:
        return FieldDef::of(name, FieldType::Long);
    case JetType::Double:
        return FieldDef::of(name, FieldType::Double);
    case JetType::Date:
        return FieldDef::of(name, FieldType::Date);
    case JetType::YesNo:
        return FieldDef::of(name, FieldType::Boolean);
    }
    return FieldDef::text(name, f.width, !refuses);
}
