#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The definitions that the schema update applies to a meet database, as data: the tables it
// creates and the fields it adds to or drops from the tables of the base schema, each in the
// order in which they are applied. UpdateDatabase walks these lists; nothing here touches a
// database.
namespace updateschema {

// Jet field types as the meet database knows them.
enum class Type { Text, Integer, Long, Double, Date, YesNo };

struct Field {
    QString name;
    Type type = Type::Text;
    int size = 0;                // width of a Text field; 0 for the other types
    bool allowZeroLength = true; // Text only: whether "" is accepted
};

// A table the update creates when it is missing. `fields` is the definition the table is created
// with; `addedFields` are then appended to the table of that name when it lacks them (so an older
// table of that name gains them too, and a new one ends with both lists in order).
struct Table {
    QString name;
    std::vector<Field> fields;
    std::vector<Field> addedFields;
};

// Fields appended, when missing, to an existing table of the base schema.
struct FieldGroup {
    QString table;
    std::vector<Field> fields;
};

// Tables created by the update (the step comments name where each is applied).
const Table& powerPoints(); // PowerPoints (+ ir)
const Table& errorMessages(); // ERRORMESSAGES
const Table& deletions();     // DELETIONS
const Table& dual();          // DUAL
const Table& generic();       // GENERIC, rebuilt only when its lines are too narrow
const Table& printers();      // PRINTERS (+ email, password, alias)
const Table& teamScores();    // TEAMSCORES
const Table& stable();        // STABLE
const Table& multi();         // MULTI (+ LETTER, FHEATS)
const Table& edit();          // EDIT (13 + 8 fields)
const Table& printed();       // PRINTED
const Table& labelTable();    // LABELTABLE

// Fields added to base tables, in the order the update applies them.
const FieldGroup& splitsFields();       // dectime
const FieldGroup& sequencesFields();    // nine
const FieldGroup& allSequencesFields(); // SUB
const FieldGroup& recordsFields();      // SUB, MM, DD, LOW, HIGH
const FieldGroup& cuts1Fields();        // SeedOrMeet, SUB
const FieldGroup& eventsFields();       // the 28 event fields
const FieldGroup& meetFields();         // UseDOB .. SplitData
const FieldGroup& meetDateFields();     // start, end (re-created as Date when they are not)
const FieldGroup& meetLateFields();     // VERSION .. Preferred
const FieldGroup& relayNamesFields();   // AGEE, GENDER, SUB
const FieldGroup& divisionsFields();    // TEAM, TEXT1, TYPE
const FieldGroup& cutsFields();         // Sub

// Fields and indexes of the base tables that the update drops where present.
QStringList eventsFieldsDroppedFirst(); // letter (before the 28 are added)
QStringList eventsFieldsDroppedAfter(); // irbw, completefinalsres, completeprelimsres
inline constexpr const char* MessagesDroppedIndex = "event";
inline constexpr const char* EventsDroppedIndex = "eventnum";

// Width every line of the report header table must hold.
inline constexpr int GenericLineWidth = 75;

} // namespace updateschema
