#include "store/updateschema.h"

// The field lists below are the stored file format, column for column; do not reorder them. Where
// the update adds a list exactly as the base schema holds it (GENERIC, PRINTERS, the SPLITS and
// RECORDS additions, the SUB of ALLSEQUENCES and CUTS), it takes the base schema's own.

namespace updateschema
{

namespace
{
// The fields of a base table as created; the names below are all in the base schema.
std::span<const SchemaField> baseFields(const char* table)
{
    const SchemaTable* t = schemaTable(QLatin1String(table));
    Q_ASSERT(t);
    return t ? t->fields : std::span<const SchemaField>{};
}

// One created field of a base table, the very one the update appends to an older table.
std::span<const SchemaField> baseField(const char* table, const char* field)
{
    const SchemaTable* t = schemaTable(QLatin1String(table));
    const int i = t ? t->indexOf(QLatin1String(field)) : -1;
    Q_ASSERT(i >= 0);
    return i >= 0 ? t->fields.subspan(static_cast<size_t>(i), 1) : std::span<const SchemaField>{};
}

const SchemaField kPowerPoints[] = {
    {"yr", JetType::Text, 5},       {"course", JetType::Text, 5},  {"gender", JetType::Text, 5},
    {"distance", JetType::Text, 5}, {"stroke", JetType::Text, 15}, {"base", JetType::Text, 10},
    {"ir", JetType::Text, 5},
};
const SchemaField kPowerPointsAdded[] = {
    {"ir", JetType::Text, 5},
};
const SchemaField kErrorMessages[] = {
    {"date", JetType::Date, 0},
    {"time", JetType::Text, 20},
    {"msg", JetType::Text, 200},
};
const SchemaField kDeletions[] = {
    {"Entity", JetType::Text, 50},
    {"DID", JetType::Long, 0},
    {"OK", JetType::Text, 10},
};
const SchemaField kDual[] = {
    {"TEAMID", JetType::Long, 0},
    {"LANE", JetType::Integer, 0},
};
const SchemaField kTeamScores[] = {
    {"rank", JetType::Text, 5},      {"teamname", JetType::Text, 25}, {"teaminitials", JetType::Text, 10},
    {"teamscore", JetType::Text, 5}, {"gender", JetType::Text, 30},   {"through", JetType::Text, 5},
    {"div", JetType::Integer, 0},
};
// There never was a record5.
const SchemaField kStable[] = {
    {"NAME1", JetType::Text, 80},    {"NAME2", JetType::Text, 80},    {"NAME3", JetType::Text, 80},
    {"NAME4", JetType::Text, 80},    {"NAME5", JetType::Text, 80},    {"NAME6", JetType::Text, 80},
    {"NAME7", JetType::Text, 80},    {"NAME8", JetType::Text, 80},    {"record1", JetType::Text, 80},
    {"record2", JetType::Text, 80},  {"record3", JetType::Text, 80},  {"record4", JetType::Text, 80},
    {"record6", JetType::Text, 80},  {"TM1", JetType::Text, 192},     {"TM2", JetType::Text, 192},
    {"PL1", JetType::Text, 48},      {"PL2", JetType::Text, 48},      {"PT1", JetType::Text, 144},
    {"PT2", JetType::Text, 144},     {"message1", JetType::Text, 35}, {"message2", JetType::Text, 35},
    {"message3", JetType::Text, 35}, {"ex1", JetType::Text, 35},      {"evnum", JetType::Text, 6},
    {"DATE", JetType::Date, 0},
};
const SchemaField kMulti[] = {
    {"EV", JetType::Integer, 0},
    {"LO", JetType::Integer, 0},
    {"HI", JetType::Integer, 0},
};
const SchemaField kMultiAdded[] = {
    {"LETTER", JetType::Text, 5},
    {"FHEATS", JetType::Integer, 0},
};
const SchemaField kEdit[] = {
    {"SWID", JetType::Long, 0},     {"NAME", JetType::Text, 35},  {"EVNUM", JetType::Text, 5},
    {"SCR", JetType::Integer, 0},   {"EXH", JetType::Integer, 0}, {"TEAM", JetType::Text, 30},
    {"SEX", JetType::Text, 5},      {"AGE", JetType::Text, 5},    {"GRADE", JetType::Text, 5},
    {"EVENT", JetType::Text, 50},   {"OVC", JetType::Integer, 0}, {"TIME", JetType::Text, 10},
    {"DECTIME", JetType::Text, 10},
};
const SchemaField kEditAdded[] = {
    {"NUM", JetType::Text, 5},           {"BYAGE", JetType::Integer, 0}, {"BYGENDER", JetType::Integer, 0},
    {"BYBOTH", JetType::Integer, 0},     {"BONUS", JetType::Integer, 0}, {"COURSE", JetType::Text, 10},
    {"BONUSENTRY", JetType::Integer, 0}, {"Changed", JetType::Text, 10},
};
const SchemaField kPrinted[] = {
    {"EV", JetType::Integer, 0},
    {"EVENT", JetType::Text, 35},
};
const SchemaField kLabelTable[] = {
    {"ORDER", JetType::Integer, 0}, {"EVENT", JetType::Text, 35},  {"MESSAGE1", JetType::Text, 35},
    {"NAMEE", JetType::Text, 30},   {"AGE", JetType::Text, 5},     {"TEAM", JetType::Text, 30},
    {"TIME", JetType::Text, 10},    {"RELAY1", JetType::Text, 20}, {"HEAT", JetType::Text, 5},
    {"EVNUM", JetType::Text, 6},    {"PLACE", JetType::Text, 10},
};

const SchemaField kSequences[] = {
    {"BetweenEvents", JetType::Integer, 0}, {"ExtraBack", JetType::Integer, 0},
    {"MaxInd", JetType::Integer, 0},        {"MaxRel", JetType::Integer, 0},
    {"MaxComb", JetType::Integer, 0},       {"DBID", JetType::Long, 0},
    {"haschanged", JetType::Integer, 0},    {"WarmUpTime", JetType::Text, 10},
    {"WarmUpAP", JetType::Text, 5},
};
const SchemaField kCuts1[] = {
    {"SeedOrMeet", JetType::Text, 5},
    {"SUB", JetType::Text, 10},
};
const SchemaField kEvents[] = {
    {"agegroup", JetType::Text, 10},
    {"rounds", JetType::Text, 5},
    {"FinalSetup", JetType::Text, 10},
    {"lanes", JetType::Text, 10},
    {"type", JetType::Text, 15},
    {"Prelims", JetType::Text, 15},
    {"finals", JetType::Text, 15},
    {"score", JetType::Text, 5},
    {"multiage", JetType::Text, 5},
    {"shortstroke", JetType::Text, 10},
    {"SUB", JetType::Text, 5},
    {"fullevnum", JetType::Text, 5},
    {"strokecode", JetType::Text, 5},
    {"CompleteRes", JetType::Text, 10},
    {"DBID", JetType::Long, 0},
    {"strokecodeBW", JetType::Text, 10},
    {"course", JetType::Text, 10},
    {"Separate", JetType::Text, 10},
    {"HASCHANGED", JetType::YesNo, 0},
    {"FinalHeats", JetType::Integer, 0},
    {"SubAgeGroup", JetType::Text, 10},
    {"Sublow", JetType::Text, 10},
    {"Subhigh", JetType::Text, 10},
    {"Subfinalheats", JetType::Text, 10},
    {"AlternatingEvents", JetType::Text, 10},
    {"SplitEvent", JetType::Text, 10},
    {"CEvent", JetType::Text, 10},
    {"combinedwith", JetType::Text, 20},
};
const SchemaField kMeet[] = {
    {"UseDOB", JetType::Text, 10},
    {"LOCATION", JetType::Text, 40},
    {"DIRNAME", JetType::Text, 30},
    {"ADDRESS", JetType::Text, 30},
    {"ADDRESS2", JetType::Text, 30},
    {"CITY", JetType::Text, 30},
    {"STATE", JetType::Text, 30},
    {"ZIP", JetType::Text, 10},
    {"DBID", JetType::Long, 0},
    {"LASTSYNC", JetType::Double, 0},
    {"HASCHANGED", JetType::YesNo, 0},
    {"enforceqtimes", JetType::YesNo, 0},
    {"relaycourseconversion", JetType::YesNo, 0},
    {"miniQtimeForNonConform", JetType::YesNo, 0},
    {"miniAgeForOpen", JetType::Text, 10},
    {"graded", JetType::YesNo, 0},
    {"altitude", JetType::Text, 20},
    {"usesincedate", JetType::Date, 0},
    {"teamcredentials", JetType::Text, 30},
    {"checkinDBID", JetType::Long, 0},
    {"SplitData", JetType::Text, 10},
};
const SchemaField kMeetDates[] = {
    {"start", JetType::Date, 0},
    {"end", JetType::Date, 0},
};
const SchemaField kMeetLate[] = {
    {"VERSION", JetType::Text, 10},    {"dqcode", JetType::Integer, 0}, {"EventLimits", JetType::Text, 10},
    {"Surcharges", JetType::Text, 20}, {"AgeUp", JetType::Date, 0},     {"CourseOrder", JetType::Text, 5},
    {"Preferred", JetType::Text, 1},
};
const SchemaField kRelayNames[] = {
    {"AGEE", JetType::Text, 10},
    {"GENDER", JetType::Text, 1},
    {"SUB", JetType::Text, 5},
};
const SchemaField kDivisions[] = {
    {"TEAM", JetType::Long, 0},
    {"TEXT1", JetType::Text, 30},
    {"TYPE", JetType::Text, 10},
};
} // namespace

// clang-format off
const Table& powerPoints()   { static const Table t{"PowerPoints", kPowerPoints, kPowerPointsAdded}; return t; }
const Table& errorMessages() { static const Table t{"ERRORMESSAGES", kErrorMessages, {}, "time"}; return t; }
const Table& deletions()     { static const Table t{"DELETIONS", kDeletions}; return t; }
const Table& dual()          { static const Table t{"DUAL", kDual}; return t; }
const Table& generic()       { static const Table t{"GENERIC", baseFields("GENERIC")}; return t; }
const Table& teamScores()    { static const Table t{"TEAMSCORES", kTeamScores}; return t; }
const Table& stable()        { static const Table t{"STABLE", kStable}; return t; }
const Table& multi()         { static const Table t{"MULTI", kMulti, kMultiAdded}; return t; }
const Table& edit()          { static const Table t{"EDIT", kEdit, kEditAdded}; return t; }
const Table& printed()       { static const Table t{"PRINTED", kPrinted}; return t; }
const Table& labelTable()    { static const Table t{"LABELTABLE", kLabelTable}; return t; }

const FieldGroup& sequencesFields()    { static const FieldGroup g{"sequences", kSequences}; return g; }
const FieldGroup& cuts1Fields()        { static const FieldGroup g{"cuts1", kCuts1}; return g; }
const FieldGroup& eventsFields()       { static const FieldGroup g{"events", kEvents}; return g; }
const FieldGroup& meetFields()         { static const FieldGroup g{"meet", kMeet}; return g; }
const FieldGroup& meetDateFields()     { static const FieldGroup g{"meet", kMeetDates}; return g; }
const FieldGroup& meetLateFields()     { static const FieldGroup g{"meet", kMeetLate}; return g; }
const FieldGroup& relayNamesFields()   { static const FieldGroup g{"Relaynames", kRelayNames}; return g; }
const FieldGroup& divisionsFields()    { static const FieldGroup g{"divisions", kDivisions}; return g; }
// clang-format on

// PRINTERS as created by the base schema: its first fields make the table, the rest are added.
const Table& printers()
{
    static const auto all = baseFields("PRINTERS");
    static const Table t{"PRINTERS", all.first(PrintersCreatedFields), all.subspan(PrintersCreatedFields)};
    return t;
}

const FieldGroup& splitsFields()
{
    static const FieldGroup g{"splits", schemaUpdateFields(QStringLiteral("SPLITS"))};
    return g;
}

const FieldGroup& allSequencesFields()
{
    static const FieldGroup g{"allsequences", baseField("ALLSEQUENCES", "SUB")};
    return g;
}

const FieldGroup& recordsFields()
{
    static const FieldGroup g{"records", schemaUpdateFields(QStringLiteral("RECORDS"))};
    return g;
}

const FieldGroup& cutsFields()
{
    static const FieldGroup g{"cuts", baseField("CUTS", "Sub")};
    return g;
}

QStringList eventsFieldsDroppedFirst()
{
    return {QStringLiteral("letter")};
}

QStringList eventsFieldsDroppedAfter()
{
    return {QStringLiteral("irbw"), QStringLiteral("completefinalsres"),
            QStringLiteral("completeprelimsres")};
}

} // namespace updateschema
