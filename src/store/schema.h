#pragma once

#include <QString>

#include <span>
#include <vector>

// The schema of the meet database as data: every table that initialize creates, its fields in
// column order with their Jet types and Text widths, the three AutoIncrement keys and the one Text
// field that refuses the empty string. The fields that the schema update appends later are listed
// apart (schemaUpdateFields), in the order it appends them.

enum class JetType { Text, Integer, Long, Double, Date, YesNo };

struct SchemaField {
    const char* name; // as created
    JetType type;
    int width; // Text only
};

struct SchemaTable {
    const char* name; // as created
    std::span<const SchemaField> fields;
    // AutoIncrement Long key, the table's only index: named like the field, primary and unique.
    const char* autoKey = nullptr;
    // The Text field that refuses "" (every other Text field allows it).
    const char* refusesEmpty = nullptr;

    int fieldCount() const { return static_cast<int>(fields.size()); }
    // Position of a field (case-blind), -1 when absent.
    int indexOf(const QString& field) const;
};

// Every table of the schema, in the order initialize builds them: ATHLETES, DELETEDATHLETES,
// PRINTERS, TEAMS, DELETEDTEAMS, AGEGROUPS, SEQUENCE, EVENTS, meet, DIVISIONS, dq, ENTRIES,
// DELETEDENTRIES, RECORDS, RELAYNAMES, POINTS, SEQUENCES, ALLSEQUENCES, SPLITS, SEED, MESSAGES,
// CUTS, CUTS1, ROSTER, GENERIC, LANES, HSTABLE, HSTABLE1 .. HSTABLE8.
const std::vector<SchemaTable>& schemaTables();

// The table of that name (case-blind); nullptr when the schema has none.
const SchemaTable* schemaTable(const QString& name);

// The fields the schema update appends to `table` after the created ones (empty for most tables).
std::span<const SchemaField> schemaUpdateFields(const QString& table);

// The width of the Text field `table`.`field` (created or appended by the schema update; names
// case-blind); 0 when the schema has no such Text field.
int schemaTextWidth(const QString& table, const QString& field);

// The report scratch tables that every initialize drops and creates anew, in that order.
const std::vector<QString>& scratchTableNames();

// The fields that PRINTERS gains after its first two, on a new or an older table.
inline constexpr int PrintersCreatedFields = 2;
