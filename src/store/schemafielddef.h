#pragma once

#include "platform/db/fielddef.h"
#include "store/schema.h"

// The database field of a schema field: a Text field keeps its width and allows the empty string
// unless it is the one `refusesEmpty` names (case-blind); the other types have no width.
FieldDef fieldDefOf(const SchemaField& f, const char* refusesEmpty = nullptr);
