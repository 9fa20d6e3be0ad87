#pragma once

#include "store/schema.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

// What the schema update applies to a meet database, as data in the form of the base schema
// (store/schema.h): the tables it creates and the fields it adds to or drops from the tables of
// the base schema, each in the order in which they are applied. Every Text field allows the empty
// string unless its table names it in refusesEmpty. UpdateDatabase walks these lists.
namespace updateschema
{

// A table the update creates when it is missing, with `fields` in order; then `added` are
// appended to the table of that name when it lacks them, so an older table gains them too.
struct Table {
    const char* name;
    std::span<const SchemaField> fields;
    std::span<const SchemaField> added = {};
    const char* refusesEmpty = nullptr;
};

// Fields appended, when missing, to an existing table of the base schema.
struct FieldGroup {
    const char* table;
    std::vector<SchemaField> fields;
};

const Table& powerPoints();   // PowerPoints (+ ir)
const Table& errorMessages(); // ERRORMESSAGES, its `time` refusing ""
const Table& deletions();     // DELETIONS
const Table& dual();          // DUAL
const Table& generic();       // GENERIC, made anew only when its lines are too narrow
const Table& printers();      // PRINTERS (+ email, password, alias)
const Table& teamScores();    // TEAMSCORES
const Table& stable();        // STABLE (+ EVPT1, EVPT2, RUN1, RUN2)
const Table& multi();         // MULTI (+ LETTER, FHEATS)
const Table& edit();          // EDIT (13 + 8 fields)
const Table& printed();       // PRINTED
const Table& labelTable();    // LABELTABLE

const FieldGroup& splitsFields();       // dectime
const FieldGroup& sequencesFields();    // nine
const FieldGroup& allSequencesFields(); // SUB
const FieldGroup& recordsFields();      // SUB, MM, DD, LOW, HIGH
const FieldGroup& cuts1Fields();        // SeedOrMeet, SUB
const FieldGroup& eventsFields();       // the 28 event fields
const FieldGroup& meetFields();         // UseDOB .. SplitData
const FieldGroup& meetDateFields();     // start, end (made anew as Date fields when they are not)
const FieldGroup& meetLateFields();     // VERSION .. Preferred
const FieldGroup& relayNamesFields();   // AGEE, GENDER, SUB
const FieldGroup& divisionsFields();    // TEAM, TEXT1, TYPE
const FieldGroup& cutsFields();         // Sub

// Fields and indexes of the base tables that the update drops where present.
QStringList eventsFieldsDroppedFirst(); // letter (before the 28 are added)
QStringList eventsFieldsDroppedAfter(); // irbw, completefinalsres, completeprelimsres
inline constexpr const char* MessagesDroppedIndex = "event";
inline constexpr const char* EventsDroppedIndex = "eventnum";

// The width every line of the report header table must hold.
inline constexpr int GenericLineWidth = 75;

} // namespace updateschema
