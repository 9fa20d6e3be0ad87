/*
 * Both readers test for Null before converting; in intField a text value goes through ValInt,
 * while any other type is taken as a double and rounded.
 */
#include "store/dbvalues.h"

#include "platform/db/recordset.h"
#include "platform/val.h"

#include <cmath>

QString textField(const Recordset& rs, const char* name)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    return v.isNull() ? QString() : v.toString();
}

int intField(const Recordset& rs, const char* name)
{
    const QVariant v = rs.field(QString::fromLatin1(name));
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return ValInt(v.toString());
    return RoundHalfEven(v.toDouble());
}
