#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Adds one row to `table`: each field by its name (quoted), its value bound.
inline void insertRow(Database& db, const QString& table, const QVariantMap& fields)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        names << QStringLiteral("\"%1\"").arg(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
               values);
}
