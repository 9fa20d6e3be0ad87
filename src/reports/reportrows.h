#pragma once

#include <QString>

class Database;
class QVariant;

// What the report builders that write scratch rows share.
namespace reportrows
{
// The database the rows go to: ReportDatabase, or the meet database when there is none.
Database& reportDb();
// A field's text; empty for Null.
QString textOf(const QVariant& v);
} // namespace reportrows
