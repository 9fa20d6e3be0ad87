#include "store/updateschema.h"

// The field lists below are the stored file format, column for column; do not reorder them. Where
// the update adds fields exactly as the base schema holds them (name, type and width), it takes the
// base schema's own; the lists here are the tables and fields that only the update knows.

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

// The fields of a base table from `first` through `last` (`first` alone without one), in the order
// of its created fields or of those the base schema lists for the update (both ends in one list).
std::span<const SchemaField> baseRun(const char* table, const char* first, const char* last = nullptr)
{
    const SchemaTable* t = schemaTable(QLatin1String(table));
    Q_ASSERT(t);
    if (!t)
        return {};
    for (const std::span<const SchemaField> list : {t->fields, schemaUpdateFields(QLatin1String(table))}) {
        const auto at = [&](const char* name) {
            for (size_t i = 0; i < list.size(); ++i) {
                if (qstricmp(list[i].name, name) == 0)
                    return static_cast<std::ptrdiff_t>(i);
            }
            return std::ptrdiff_t{-1};
        };
        const std::ptrdiff_t from = at(first);
        const std::ptrdiff_t to = last ? at(last) : from;
        if (from >= 0 && to >= from)
            return list.subspan(static_cast<size_t>(from), static_cast<size_t>(to - from + 1));
    }
    Q_ASSERT(false);
    return {};
}

// The parts, in order, as one list.
std::vector<SchemaField> joined(std::initializer_list<std::span<const SchemaField>> parts)
{
    std::vector<SchemaField> fields;
    for (const std::span<const SchemaField> part : parts)
        fields.insert(fields.end(), part.begin(), part.end());
    return fields;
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
// The dual-meet sheet's team scores: each team's points of the event and its running score.
const SchemaField kStableAdded[] = {
    {"EVPT1", JetType::Text, 10},
    {"EVPT2", JetType::Text, 10},
    {"RUN1", JetType::Text, 10},
    {"RUN2", JetType::Text, 10},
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

// An older EVENTS gains its course as Text 10; the base schema's COURSE is Text 1 and stays so.
const SchemaField kEventsCourse[] = {
    {"course", JetType::Text, 10},
};
// The update's own spelling of the base schema's BETWEENevents.
const SchemaField kBetweenEvents[] = {
    {"BetweenEvents", JetType::Integer, 0},
};
// Named as the update names them, which the base schema's START and END are not.
const SchemaField kMeetDates[] = {
    {"start", JetType::Date, 0},
    {"end", JetType::Date, 0},
};
} // namespace

// clang-format off
const Table& powerPoints()   { static const Table t{"PowerPoints", kPowerPoints, kPowerPointsAdded}; return t; }
const Table& errorMessages() { static const Table t{"ERRORMESSAGES", kErrorMessages, {}, "time"}; return t; }
const Table& deletions()     { static const Table t{"DELETIONS", kDeletions}; return t; }
const Table& dual()          { static const Table t{"DUAL", kDual}; return t; }
const Table& generic()       { static const Table t{"GENERIC", baseFields("GENERIC")}; return t; }
const Table& teamScores()    { static const Table t{"TEAMSCORES", kTeamScores}; return t; }
const Table& stable()        { static const Table t{"STABLE", kStable, kStableAdded}; return t; }
const Table& multi()         { static const Table t{"MULTI", kMulti, kMultiAdded}; return t; }
const Table& edit()          { static const Table t{"EDIT", kEdit, kEditAdded}; return t; }
const Table& printed()       { static const Table t{"PRINTED", kPrinted}; return t; }
const Table& labelTable()    { static const Table t{"LABELTABLE", kLabelTable}; return t; }
// clang-format on

const FieldGroup& splitsFields()
{
    static const FieldGroup g{"splits", joined({baseRun("SPLITS", "dectime")})};
    return g;
}
const FieldGroup& allSequencesFields()
{
    static const FieldGroup g{"allsequences", joined({baseRun("ALLSEQUENCES", "SUB")})};
    return g;
}
const FieldGroup& recordsFields()
{
    static const FieldGroup g{"records", joined({baseRun("RECORDS", "SUB", "HIGH")})};
    return g;
}
const FieldGroup& cuts1Fields()
{
    static const FieldGroup g{"cuts1", joined({baseRun("CUTS1", "SeedOrMeet"), baseRun("CUTS1", "SUB")})};
    return g;
}
const FieldGroup& meetDateFields()
{
    static const FieldGroup g{"meet", joined({kMeetDates})};
    return g;
}
const FieldGroup& relayNamesFields()
{
    static const FieldGroup g{
        "Relaynames", joined({baseRun("RELAYNAMES", "AGEE", "GENDER"), baseRun("RELAYNAMES", "SUB")})};
    return g;
}
const FieldGroup& divisionsFields()
{
    static const FieldGroup g{"divisions",
                              joined({baseRun("DIVISIONS", "TEAM", "TEXT1"), baseRun("DIVISIONS", "TYPE")})};
    return g;
}
const FieldGroup& cutsFields()
{
    static const FieldGroup g{"cuts", joined({baseRun("CUTS", "Sub")})};
    return g;
}

const FieldGroup& sequencesFields()
{
    static const FieldGroup g{"sequences",
                              joined({kBetweenEvents, baseRun("SEQUENCES", "ExtraBack", "WarmUpAP")})};
    return g;
}

const FieldGroup& eventsFields()
{
    static const FieldGroup g{"events", joined({baseRun("EVENTS", "agegroup", "strokecodeBW"), kEventsCourse,
                                                baseRun("EVENTS", "Separate", "combinedwith")})};
    return g;
}

const FieldGroup& meetFields()
{
    static const FieldGroup g{"meet", joined({baseRun("meet", "UseDOB"), baseRun("meet", "LOCATION"),
                                              baseRun("meet", "DIRNAME", "SplitData")})};
    return g;
}

const FieldGroup& meetLateFields()
{
    static const FieldGroup g{"meet", joined({baseRun("meet", "VERSION", "EventLimits"),
                                              baseRun("meet", "Surcharges"), baseRun("meet", "AgeUp"),
                                              baseRun("meet", "CourseOrder"), baseRun("meet", "Preferred")})};
    return g;
}

// PRINTERS as created by the base schema: its first fields make the table, the rest are added.
const Table& printers()
{
    static const auto all = baseFields("PRINTERS");
    static const Table t{"PRINTERS", all.first(PrintersCreatedFields), all.subspan(PrintersCreatedFields)};
    return t;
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
