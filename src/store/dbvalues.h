#pragma once

#include <QString>

class Recordset;

// Field reads of the data access layer: Null is the empty text or 0.
QString textField(const Recordset& rs, const char* name);
// A whole number by the numeric-value rule (text fields of older files included), clamped to 32 bits.
int intField(const Recordset& rs, const char* name);
