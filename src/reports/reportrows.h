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
// Left(text & Space(n), n): the text padded with blanks or cut to n characters.
QString fixed(const QString& text, int n);
// A data text for a web page: & < > " as entities.
QString htmlEscaped(const QString& text);
// VB's Mid statement: replaces characters from `start` (from 1), never outside the text.
void setMid(QString& text, int start, const QString& with);
} // namespace reportrows
