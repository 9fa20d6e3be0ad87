#pragma once

#include <QString>

#include <functional>

// The captions under which the director knows stored fields. A window that shows a stored field in
// a box names it here (common/ui/storedtext.h); while that caption is given (its window is shown),
// the database layer's refusal of a value too long for the field names the caption the director
// typed into ("First Name") rather than the table and field ("athletes.FIRST").
namespace fieldcaptions
{

// The caption of `table`.`field` (names matched without regard to case) for as long as the entry
// stays; `caption` gives it, or an empty text while it does not apply (its window is hidden). The
// latest entry that gives a caption wins. Returns the entry's id for remove().
int add(const QString& table, const QString& field, std::function<QString()> caption);
void remove(int id);

// The caption given for the field now, empty when none. On the program's main thread only: elsewhere
// always empty.
QString of(const QString& table, const QString& field);

// How a refusal names the field: its caption when one is given, else "table.field" ("field" without
// a table).
QString fieldLabel(const QString& table, const QString& field);

} // namespace fieldcaptions
