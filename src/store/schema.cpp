/*
 * Holds the meet database schema as constant field arrays and answers lookups over them.
 * buildTables ties the created field lists to table names, with an optional key and an optional
 * field that refuses empty text, and schemaTables keeps the result for the life of the program.
 * Fields added by the schema update sit in separate lists reached through schemaUpdateFields, so a
 * table's full layout is its created fields followed by that list. schemaTextWidth is the one
 * lookup that searches both. Pointers and spans handed out refer to static data, and the lookups
 * may be called in any order.
 */
#include "store/schema.h"

// The field lists below follow the stored file format column for column; do not reorder them.

namespace
{
// The third value of an entry counts only for Text; the other types carry 0. CourseOrder is Text 5
// here but Integer in ENTRIES, which is why widths are asked for by table and field together:
// schemaTextWidth gives 5 for meet and 0 for ENTRIES. LASTSYNC is the only Double in these lists.
const SchemaField kMeet[] = {
    {"NAMEE", JetType::Text, 60},
    {"HEAD1", JetType::Text, 60},
    {"HEAD2", JetType::Text, 60},
    {"LOCATION", JetType::Text, 40},
    {"START", JetType::Date, 0},
    {"END", JetType::Date, 0},
    {"COURSE", JetType::Text, 1},
    {"TIMEHEAT", JetType::Text, 1},
    {"LANES", JetType::Integer, 0},
    {"MASTERS", JetType::Text, 1},
    {"PENTATHLON", JetType::Text, 1},
    {"CourseOrder", JetType::Text, 5},
    {"AgeUp", JetType::Date, 0},
    {"USEALT", JetType::Text, 1},
    {"COPIES", JetType::Integer, 0},
    {"MEETTYPE", JetType::Integer, 0},
    {"SCORETYPE", JetType::Integer, 0},
    {"NONSCORELANE", JetType::Integer, 0},
    {"TYPE", JetType::Integer, 0},
    {"POOLLENGTH", JetType::Text, 10},
    {"ex1", JetType::Text, 50},
    {"ex2", JetType::Text, 50},
    {"ex3", JetType::Text, 50},
    {"Preferred", JetType::Text, 1},
    {"UseDOB", JetType::Text, 10},
    {"Surcharges", JetType::Text, 20},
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
    {"VERSION", JetType::Text, 10},
    {"dqcode", JetType::Integer, 0},
    {"EventLimits", JetType::Text, 10},
};
// Shared by TEAMS and DELETEDTEAMS, so a field changed here changes both tables. TEAMID is the
// counting key only in TEAMS; in DELETEDTEAMS it is a plain Long.
const SchemaField kTeams[] = {
    {"TEAMID", JetType::Long, 0},  {"NAMEE", JetType::Text, 20},      {"INITIALS", JetType::Text, 6},
    {"LSC", JetType::Text, 5},     {"DIVISION", JetType::Integer, 0}, {"HEAD", JetType::Text, 30},
    {"ADDR1", JetType::Text, 30},  {"ADDR2", JetType::Text, 30},      {"CITY", JetType::Text, 30},
    {"STATE", JetType::Text, 5},   {"ZIP", JetType::Text, 15},        {"DPHONE", JetType::Text, 15},
    {"EPHONE", JetType::Text, 15}, {"FAX", JetType::Text, 15},        {"EMAIL", JetType::Text, 40},
    {"DBID", JetType::Long, 0},    {"HASCHANGED", JetType::YesNo, 0}, {"UNATTACHED", JetType::YesNo, 0},
};
// Shared by ATHLETES and DELETEDATHLETES, which keeps the two column for column alike. AGE is
// Text, and a birth date has two places, BIRTHDATE as Text 10 and DOB as Date, so code that
// touches one has to mind the type of the other. CLUB is a Long, the same type as TEAMID in TEAMS.
const SchemaField kAthletes[] = {
    {"ID", JetType::Long, 0},     {"FIRST", JetType::Text, 15},      {"LAST", JetType::Text, 20},
    {"AGE", JetType::Text, 5},    {"SEX", JetType::Text, 1},         {"BIRTHDATE", JetType::Text, 10},
    {"CLUB", JetType::Long, 0},   {"SCHOOLYR", JetType::Text, 5},    {"REG", JetType::Text, 20},
    {"NUM", JetType::Integer, 0}, {"INACTIVE", JetType::Text, 1},    {"IR", JetType::Text, 1},
    {"MI", JetType::Text, 1},     {"NICKNAME", JetType::Text, 15},   {"DOB", JetType::Date, 0},
    {"DBID", JetType::Long, 0},   {"HASCHANGED", JetType::YesNo, 0}, {"UNAT", JetType::YesNo, 0},
    {"SUB", JetType::Text, 5},    {"importdate", JetType::Text, 15}, {"importtime", JetType::Text, 15},
};
// The created part of EVENTS, 18 fields at positions 0 to 17. FEE is named again in buildTables as
// the field that refuses the empty string, so renaming it here means renaming it there too. DESC
// is also an SQL keyword and needs square brackets in a Jet statement.
const SchemaField kEvents[] = {
    {"EVENTNUM", JetType::Integer, 0},  {"EVENTSEX", JetType::Text, 8}, {"SENIOR", JetType::Text, 1},
    {"EVENTDIST", JetType::Integer, 0}, {"IR", JetType::Text, 1},       {"STROKE", JetType::Integer, 0},
    {"STROKENAME", JetType::Text, 20},  {"ALTNAME", JetType::Text, 5},  {"FEE", JetType::Text, 5},
    {"DAY", JetType::Text, 10},         {"DESC", JetType::Text, 1},     {"SLOWFAST", JetType::Text, 1},
    {"PRESEED", JetType::Text, 1},      {"LOW", JetType::Text, 3},      {"HIGH", JetType::Text, 3},
    {"COURSE", JetType::Text, 1},       {"USEALT", JetType::Text, 1},   {"SX", JetType::Text, 1},
};
// Follows the 18 created fields of EVENTS, so agegroup lands at position 18 and combinedwith, the
// last of 27, at 44. SchemaTable::indexOf sees only the created list and returns -1 for these
// names. None of them repeats a created name, even when case is ignored.
const SchemaField kEventsUpdate[] = {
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
// ID is a plain Integer here: the table gets no autoKey in buildTables, so the schema does not
// make it count up as the ID of ATHLETES does.
const SchemaField kAgegroups[] = {
    {"ID", JetType::Integer, 0},
    {"LOW", JetType::Text, 10},
    {"HI", JetType::Text, 10},
    {"IR", JetType::Text, 4},
};
// The odd case of NAMEe is the name as created. Lookups ignore case, so indexOf("NAMEE") still
// finds it at position 1.
const SchemaField kDivisions[] = {
    {"NUM", JetType::Integer, 0}, {"NAMEe", JetType::Text, 30}, {"SHORT", JetType::Text, 4},
    {"TEAM", JetType::Long, 0},   {"TEXT1", JetType::Text, 30},
};
const SchemaField kDivisionsUpdate[] = {
    {"TYPE", JetType::Text, 10},
};
// Belongs to SEQUENCE, a different table from SEQUENCES, whose list is kSequences. NUMBER and
// EVENT are Text here, though event numbers are Integer in tables such as EVENTS and ENTRIES, so
// comparing them across tables needs a conversion.
const SchemaField kSequence[] = {
    {"NUMBER", JetType::Text, 5},
    {"EVENT", JetType::Text, 5},
    {"NAMEE", JetType::Text, 15},
};
const SchemaField kDq[] = {
    {"DESCRIPTION", JetType::Text, 20}, {"CODE", JetType::Text, 2},  {"INFRACTION", JetType::Text, 80},
    {"USACODE", JetType::Text, 5},      {"CODE1", JetType::Text, 5},
};
// The order matters beyond the file format: PrintersCreatedFields in the header is 2 and splits
// this list after printer2. A field inserted before email would shift that split, so the constant
// has to change with it.
const SchemaField kPrinters[] = {
    {"printer1", JetType::Text, 80}, {"printer2", JetType::Text, 80}, {"email", JetType::Text, 30},
    {"password", JetType::Text, 30}, {"alias", JetType::Text, 30},
};
// Shared by ENTRIES and DELETEDENTRIES. The prelim, semi and final blocks hold the same seven
// fields in the same order, but EXHIBITION stands between the first two: PRELIMHEAT is at position
// 7, SEMIHEAT at 15 and FINALHEAT at 22. A fixed step from one round to the next therefore fails;
// look the field up by name. Times and points are Text 10, while places, heats and lanes are
// Integer. PrelimResultHasChanged and FinalResultHasChanged are Integer, unlike the YesNo
// HASCHANGED.
const SchemaField kEntries[] = {
    {"EID", JetType::Long, 0},
    {"ATHLETEID", JetType::Long, 0},
    {"EVENT", JetType::Integer, 0},
    {"SEEDTIME", JetType::Text, 10},
    {"SEEDCOURSE", JetType::Text, 1},
    {"ENTEREDCOURSE", JetType::Text, 1},
    {"CONVERTEDSEED", JetType::Text, 10},
    {"PRELIMHEAT", JetType::Integer, 0},
    {"PRELIMLANE", JetType::Integer, 0},
    {"PRELIMTIME", JetType::Text, 10},
    {"PRELIMPLACE", JetType::Integer, 0},
    {"PRELIMHTPLACE", JetType::Integer, 0},
    {"PRELIMJDPLACE", JetType::Integer, 0},
    {"PRELIMPOINTS", JetType::Text, 10},
    {"EXHIBITION", JetType::Integer, 0},
    {"SEMIHEAT", JetType::Integer, 0},
    {"SEMILANE", JetType::Integer, 0},
    {"SEMITIME", JetType::Text, 10},
    {"SEMIPLACE", JetType::Integer, 0},
    {"SEMIHTPLACE", JetType::Integer, 0},
    {"SEMIJDPLACE", JetType::Integer, 0},
    {"SEMIPOINTS", JetType::Text, 10},
    {"FINALHEAT", JetType::Integer, 0},
    {"FINALLANE", JetType::Integer, 0},
    {"FINALTIME", JetType::Text, 10},
    {"FINALPLACE", JetType::Integer, 0},
    {"FINALHTPLACE", JetType::Integer, 0},
    {"FINALJDPLACE", JetType::Integer, 0},
    {"FINALPOINTS", JetType::Text, 10},
    {"INACTIVE", JetType::Text, 1},
    {"PRELIMSCR", JetType::Text, 1},
    {"SEMISCR", JetType::Text, 1},
    {"FINALSCR", JetType::Text, 1},
    {"RI", JetType::Text, 1},
    {"MASTERSPLACE", JetType::Text, 15},
    {"scoreplace", JetType::Integer, 0},
    {"scoreflag", JetType::Text, 10},
    {"prelimpadtime", JetType::Text, 10},
    {"finalpadtime", JetType::Text, 10},
    {"prelimbutton1", JetType::Text, 10},
    {"prelimbutton2", JetType::Text, 10},
    {"prelimbutton3", JetType::Text, 10},
    {"finalbutton1", JetType::Text, 10},
    {"finalbutton2", JetType::Text, 10},
    {"finalbutton3", JetType::Text, 10},
    {"prelimwatch", JetType::Text, 10},
    {"finalwatch", JetType::Text, 10},
    {"scr", JetType::Integer, 0},
    {"DQ", JetType::Text, 5},
    {"DQPrelims", JetType::Text, 5},
    {"PNoShow", JetType::Text, 12},
    {"FNoShow", JetType::Text, 12},
    {"PSCR", JetType::Text, 12},
    {"FSCR", JetType::Text, 12},
    {"PDQ", JetType::Text, 12},
    {"FDQ", JetType::Text, 12},
    {"timeplacefinal", JetType::Integer, 0},
    {"timeplaceprelim", JetType::Integer, 0},
    {"timeplacesemi", JetType::Integer, 0},
    {"CourseOrder", JetType::Integer, 0},
    {"ABC", JetType::Text, 5},
    {"SUBB", JetType::Text, 5},
    {"DBID", JetType::Long, 0},
    {"HASCHANGED", JetType::YesNo, 0},
    {"Bonus", JetType::Integer, 0},
    {"FinalsTimeFlag", JetType::Integer, 0},
    {"prelimsTimeFlag", JetType::Integer, 0},
    {"MULTI", JetType::Integer, 0},
    {"ovc", JetType::Integer, 0},
    {"prelimwatch1", JetType::Text, 80},
    {"prelimwatch2", JetType::Text, 80},
    {"prelimwatch3", JetType::Text, 80},
    {"finalwatch1", JetType::Text, 80},
    {"finalwatch2", JetType::Text, 80},
    {"finalwatch3", JetType::Text, 80},
    {"prelimdolphin1", JetType::Text, 80},
    {"prelimdolphin2", JetType::Text, 80},
    {"prelimdolphin3", JetType::Text, 80},
    {"finaldolphin1", JetType::Text, 80},
    {"finaldolphin2", JetType::Text, 80},
    {"finaldolphin3", JetType::Text, 80},
    {"PrelimResultDBID", JetType::Long, 0},
    {"PrelimResultHasChanged", JetType::Integer, 0},
    {"FinalResultDBID", JetType::Long, 0},
    {"FinalResultHasChanged", JetType::Integer, 0},
    {"combineevent", JetType::Text, 10},
};
// EVENT, TIME and the names are held as values in the row; the list has no Long field that could
// carry an athlete or team key.
const SchemaField kRecords[] = {
    {"EVENT", JetType::Integer, 0}, {"FIRST", JetType::Text, 15},  {"LAST", JetType::Text, 20},
    {"TEAM", JetType::Text, 20},    {"TIME", JetType::Text, 10},   {"DATE", JetType::Text, 10},
    {"RELAY1", JetType::Text, 30},  {"RELAY2", JetType::Text, 30}, {"RELAY3", JetType::Text, 30},
    {"RELAY4", JetType::Text, 30},  {"NAMEE", JetType::Text, 20},
};
// SUB is 10 wide here but 5 in RELAYNAMES, ATHLETES and EVENTS, so a width taken from one table
// must not be used for another.
const SchemaField kRecordsUpdate[] = {
    {"SUB", JetType::Text, 10}, {"MM", JetType::Text, 10},   {"DD", JetType::Text, 10},
    {"LOW", JetType::Text, 10}, {"HIGH", JetType::Text, 10},
};
// NAMEE is a Long in this table, although it is Text in the other lists that have it. A Text width
// asked for it comes back as 0, and a value written to it has to be a number.
const SchemaField kRelaynames[] = {
    {"RELAYID", JetType::Long, 0},     {"TEAM", JetType::Long, 0},     {"LETTER", JetType::Text, 1},
    {"SEX", JetType::Text, 1},         {"AGE", JetType::Text, 5},      {"NAMEE", JetType::Long, 0},
    {"POSITION", JetType::Integer, 0}, {"EVENT", JetType::Integer, 0}, {"ROUND", JetType::Text, 1},
    {"AGEE", JetType::Text, 10},       {"GENDER", JetType::Text, 1},
};
const SchemaField kRelaynamesUpdate[] = {
    {"SUB", JetType::Text, 5},
};
const SchemaField kPoints[] = {
    {"SEX", JetType::Text, 1},    {"PLACE", JetType::Integer, 0},    {"INDIV", JetType::Text, 10},
    {"RELAY", JetType::Text, 10}, {"DIVISION", JetType::Integer, 0},
};
// ORDER is a reserved word in SQL, so a Jet statement has to write it in square brackets; the same
// holds for ALLSEQUENCES and the HSTABLE tables.
const SchemaField kSequences[] = {
    {"SID", JetType::Integer, 0},   {"DAY", JetType::Integer, 0},           {"START", JetType::Text, 10},
    {"AmPm", JetType::Text, 5},     {"NAMEE", JetType::Text, 20},           {"BETWEEN", JetType::Integer, 0},
    {"ORDER", JetType::Integer, 0}, {"BETWEENevents", JetType::Integer, 0},
};
// These follow the eight created fields, so ExtraBack lands at position 8. haschanged is an
// Integer here, not the YesNo used by HASCHANGED in EVENTS, TEAMS, ATHLETES, ENTRIES and meet.
const SchemaField kSequencesUpdate[] = {
    {"ExtraBack", JetType::Integer, 0}, {"MaxInd", JetType::Integer, 0}, {"MaxRel", JetType::Integer, 0},
    {"MaxComb", JetType::Integer, 0},   {"DBID", JetType::Long, 0},      {"haschanged", JetType::Integer, 0},
    {"WarmUpTime", JetType::Text, 10},  {"WarmUpAP", JetType::Text, 5},
};
const SchemaField kAllsequences[] = {
    {"evnum", JetType::Integer, 0}, {"PF", JetType::Text, 5},      {"EV", JetType::Text, 40},
    {"FMT", JetType::Text, 5},      {"ALT", JetType::Text, 10},    {"BREAK", JetType::Integer, 0},
    {"ORDER", JetType::Integer, 0}, {"Sequ", JetType::Integer, 0}, {"SUB", JetType::Text, 10},
};
// TIME is Text 10. The update adds dectime, Text 15, behind ROUND at position 6.
const SchemaField kSplits[] = {
    {"EVENT", JetType::Integer, 0},    {"ATHLETE", JetType::Long, 0}, {"RELAY", JetType::Long, 0},
    {"SPLITNUM", JetType::Integer, 0}, {"TIME", JetType::Text, 10},   {"ROUND", JetType::Text, 1},
};
const SchemaField kSplitsUpdate[] = {
    {"dectime", JetType::Text, 15},
};
// The count comes first, so the position of a LANEn field equals its number: LANE7 is at position
// 7. A field put in front would break that match.
const SchemaField kSeed[] = {
    {"LANES", JetType::Integer, 0},  {"LANE1", JetType::Integer, 0},  {"LANE2", JetType::Integer, 0},
    {"LANE3", JetType::Integer, 0},  {"LANE4", JetType::Integer, 0},  {"LANE5", JetType::Integer, 0},
    {"LANE6", JetType::Integer, 0},  {"LANE7", JetType::Integer, 0},  {"LANE8", JetType::Integer, 0},
    {"LANE9", JetType::Integer, 0},  {"LANE10", JetType::Integer, 0}, {"LANE11", JetType::Integer, 0},
    {"LANE12", JetType::Integer, 0},
};
const SchemaField kMessages[] = {
    {"EVENT", JetType::Integer, 0},
    {"MESSAGE1", JetType::Text, 35},
    {"MESSAGE2", JetType::Text, 35},
    {"MESSAGE3", JetType::Text, 35},
};
// Sub is a created field here at position 4. In CUTS1 that position holds SeedOrMeet, and SUB
// comes only with the schema update at position 5, so the two tables cannot be read by the same
// positions.
const SchemaField kCuts[] = {
    {"EVENT", JetType::Integer, 0}, {"CUT", JetType::Text, 10}, {"TYPE", JetType::Text, 5},
    {"Name", JetType::Text, 20},    {"Sub", JetType::Text, 10},
};
const SchemaField kCuts1[] = {
    {"EVENT", JetType::Integer, 0}, {"CUT", JetType::Text, 10},       {"TYPE", JetType::Text, 5},
    {"Name", JetType::Text, 20},    {"SeedOrMeet", JetType::Text, 5},
};
const SchemaField kCuts1Update[] = {
    {"SUB", JetType::Text, 10},
};
// Same shape as kSeed: NUM at 0, then NUM1 to NUM12 at the positions of their numbers.
const SchemaField kLanes[] = {
    {"NUM", JetType::Integer, 0},   {"NUM1", JetType::Integer, 0},  {"NUM2", JetType::Integer, 0},
    {"NUM3", JetType::Integer, 0},  {"NUM4", JetType::Integer, 0},  {"NUM5", JetType::Integer, 0},
    {"NUM6", JetType::Integer, 0},  {"NUM7", JetType::Integer, 0},  {"NUM8", JetType::Integer, 0},
    {"NUM9", JetType::Integer, 0},  {"NUM10", JetType::Integer, 0}, {"NUM11", JetType::Integer, 0},
    {"NUM12", JetType::Integer, 0},
};
// R1 stands at position 9, so Rn is at n + 8 and R8 at 16. ATHLETE is a name-sized Text 25 here,
// whereas in SPLITS the field of that name is a Long.
const SchemaField kRoster[] = {
    {"CLUB", JetType::Long, 0},     {"CODE", JetType::Long, 0},  {"EVNUM", JetType::Integer, 0},
    {"ATHLETE", JetType::Text, 25}, {"AGE", JetType::Text, 5},   {"SEX", JetType::Text, 1},
    {"REG", JetType::Text, 15},     {"TEAM", JetType::Text, 20}, {"EVENT", JetType::Text, 30},
    {"R1", JetType::Text, 20},      {"R2", JetType::Text, 20},   {"R3", JetType::Text, 20},
    {"R4", JetType::Text, 20},      {"R5", JetType::Text, 20},   {"R6", JetType::Text, 20},
    {"R7", JetType::Text, 20},      {"R8", JetType::Text, 20},   {"FEE", JetType::Text, 10},
    {"NEWPAGE", JetType::Text, 10}, {"SEED", JetType::Text, 10}, {"IIRR", JetType::Text, 1},
};
// LINEn is at position n - 1, because ID comes last, at 20, and not first.
const SchemaField kGeneric[] = {
    {"LINE1", JetType::Text, 75},  {"LINE2", JetType::Text, 75},  {"LINE3", JetType::Text, 75},
    {"LINE4", JetType::Text, 75},  {"LINE5", JetType::Text, 75},  {"LINE6", JetType::Text, 75},
    {"LINE7", JetType::Text, 75},  {"LINE8", JetType::Text, 75},  {"LINE9", JetType::Text, 75},
    {"LINE10", JetType::Text, 75}, {"LINE11", JetType::Text, 75}, {"LINE12", JetType::Text, 75},
    {"LINE13", JetType::Text, 75}, {"LINE14", JetType::Text, 75}, {"LINE15", JetType::Text, 75},
    {"LINE16", JetType::Text, 75}, {"LINE17", JetType::Text, 75}, {"LINE18", JetType::Text, 75},
    {"LINE19", JetType::Text, 75}, {"LINE20", JetType::Text, 75}, {"ID", JetType::Integer, 0},
};
// One layout for the nine scratch tables, so a row has the same columns in each of them. The
// splits fields are neither evenly sized nor contiguous: splits1 to splits6 are Text 80, then come
// six other fields from SCRFINAL to text3, and splits7 to splits66 are Text 10. If splits1 is at
// position p, splits6 is at p + 5 but splits7 at p + 12, so an offset computed across that gap
// hits the wrong column. ORDER and GROUP are SQL keywords and need square brackets in a Jet
// statement.
const SchemaField kHstable[] = {
    {"ORDER", JetType::Long, 0},         {"EVENT", JetType::Text, 35},
    {"MESSAGE1", JetType::Text, 35},     {"MESSAGE2", JetType::Text, 35},
    {"MESSAGE3", JetType::Text, 35},     {"RECORD1", JetType::Text, 80},
    {"RECORD2", JetType::Text, 80},      {"RECORD3", JetType::Text, 80},
    {"RECORD4", JetType::Text, 80},      {"RECORD5", JetType::Text, 80},
    {"RECORD6", JetType::Text, 80},      {"cut1", JetType::Text, 100},
    {"cut2", JetType::Text, 100},        {"cut3", JetType::Text, 100},
    {"cut4", JetType::Text, 100},        {"cut5", JetType::Text, 100},
    {"cut6", JetType::Text, 100},        {"IR", JetType::Text, 1},
    {"ROUND", JetType::Text, 1},         {"LANE", JetType::Text, 5},
    {"NAMEE", JetType::Text, 30},        {"AGE", JetType::Text, 5},
    {"TEAM", JetType::Text, 30},         {"TIME", JetType::Text, 10},
    {"COURSE", JetType::Text, 1},        {"RELAY1", JetType::Text, 20},
    {"RELAY2", JetType::Text, 20},       {"RELAY3", JetType::Text, 20},
    {"RELAY4", JetType::Text, 20},       {"RELAY5", JetType::Text, 20},
    {"RELAY6", JetType::Text, 20},       {"RELAY7", JetType::Text, 20},
    {"RELAY8", JetType::Text, 20},       {"HEAT", JetType::Text, 5},
    {"EVNUM", JetType::Text, 6},         {"NEWPAGE", JetType::Text, 5},
    {"EX1", JetType::Text, 30},          {"NEXT", JetType::Long, 0},
    {"SEQUENCE", JetType::Long, 0},      {"SEX", JetType::Text, 1},
    {"PLACE", JetType::Text, 10},        {"JDPLACE", JetType::Text, 10},
    {"POINTS", JetType::Text, 10},       {"ID", JetType::Long, 0},
    {"SEED", JetType::Text, 10},         {"DECTIME", JetType::Text, 10},
    {"REC", JetType::Text, 10},          {"SEEDPREL", JetType::Text, 1},
    {"ATHID", JetType::Long, 0},         {"EXHIB", JetType::Integer, 0},
    {"splits1", JetType::Text, 80},      {"splits2", JetType::Text, 80},
    {"splits3", JetType::Text, 80},      {"splits4", JetType::Text, 80},
    {"splits5", JetType::Text, 80},      {"splits6", JetType::Text, 80},
    {"SCRFINAL", JetType::Integer, 0},   {"NOMINALAGE", JetType::Integer, 0},
    {"GROUP", JetType::Text, 30},        {"text1", JetType::Text, 40},
    {"text2", JetType::Text, 40},        {"text3", JetType::Text, 40},
    {"splits7", JetType::Text, 10},      {"splits8", JetType::Text, 10},
    {"splits9", JetType::Text, 10},      {"splits10", JetType::Text, 10},
    {"splits11", JetType::Text, 10},     {"splits12", JetType::Text, 10},
    {"splits13", JetType::Text, 10},     {"splits14", JetType::Text, 10},
    {"splits15", JetType::Text, 10},     {"splits16", JetType::Text, 10},
    {"splits17", JetType::Text, 10},     {"splits18", JetType::Text, 10},
    {"splits19", JetType::Text, 10},     {"splits20", JetType::Text, 10},
    {"splits21", JetType::Text, 10},     {"splits22", JetType::Text, 10},
    {"splits23", JetType::Text, 10},     {"splits24", JetType::Text, 10},
    {"splits25", JetType::Text, 10},     {"splits26", JetType::Text, 10},
    {"splits27", JetType::Text, 10},     {"splits28", JetType::Text, 10},
    {"splits29", JetType::Text, 10},     {"splits30", JetType::Text, 10},
    {"splits31", JetType::Text, 10},     {"splits32", JetType::Text, 10},
    {"splits33", JetType::Text, 10},     {"splits34", JetType::Text, 10},
    {"splits35", JetType::Text, 10},     {"splits36", JetType::Text, 10},
    {"splits37", JetType::Text, 10},     {"splits38", JetType::Text, 10},
    {"splits39", JetType::Text, 10},     {"splits40", JetType::Text, 10},
    {"splits41", JetType::Text, 10},     {"splits42", JetType::Text, 10},
    {"splits43", JetType::Text, 10},     {"splits44", JetType::Text, 10},
    {"splits45", JetType::Text, 10},     {"splits46", JetType::Text, 10},
    {"splits47", JetType::Text, 10},     {"splits48", JetType::Text, 10},
    {"splits49", JetType::Text, 10},     {"splits50", JetType::Text, 10},
    {"splits51", JetType::Text, 10},     {"splits52", JetType::Text, 10},
    {"splits53", JetType::Text, 10},     {"splits54", JetType::Text, 10},
    {"splits55", JetType::Text, 10},     {"splits56", JetType::Text, 10},
    {"splits57", JetType::Text, 10},     {"splits58", JetType::Text, 10},
    {"splits59", JetType::Text, 10},     {"splits60", JetType::Text, 10},
    {"splits61", JetType::Text, 10},     {"splits62", JetType::Text, 10},
    {"splits63", JetType::Text, 10},     {"splits64", JetType::Text, 10},
    {"splits65", JetType::Text, 10},     {"splits66", JetType::Text, 10},
    {"ovc", JetType::Integer, 0},        {"date", JetType::Date, 0},
    {"totalheats", JetType::Text, 5},    {"dq", JetType::Text, 5},
    {"division", JetType::Text, 30},     {"multiage", JetType::Text, 10},
    {"combineevent", JetType::Text, 10},
};
// The single source for the scratch tables: buildTables and scratchTableNames both read it, so a
// name added here reaches the schema and the scratch list in the same order.
const char* const kScratchTables[] = {"HSTABLE",  "HSTABLE1", "HSTABLE2", "HSTABLE3", "HSTABLE4",
                                      "HSTABLE5", "HSTABLE6", "HSTABLE7", "HSTABLE8"};
// Each entry stores a span over one of the arrays above and pointers to string literals, not
// copies. That is valid only because all of them have static storage; a list built in a local
// array would leave the span dangling.
std::vector<SchemaTable> buildTables()
{
    // The order of the entries is the order in which tables are built. Values left out fall back
    // to the nullptr defaults of SchemaTable, so EVENTS must spell out nullptr for autoKey to
    // reach refusesEmpty. The DELETED tables reuse the field list of their live table but carry no
    // autoKey, so their ID, TEAMID and EID are ordinary Long fields.
    std::vector<SchemaTable> t = {
        {"ATHLETES", kAthletes, "ID"},
        {"DELETEDATHLETES", kAthletes},
        {"PRINTERS", kPrinters},
        {"TEAMS", kTeams, "TEAMID"},
        {"DELETEDTEAMS", kTeams},
        {"AGEGROUPS", kAgegroups},
        {"SEQUENCE", kSequence},
        {"EVENTS", kEvents, nullptr, "FEE"},
        {"meet", kMeet},
        {"DIVISIONS", kDivisions},
        {"dq", kDq},
        {"ENTRIES", kEntries, "EID"},
        {"DELETEDENTRIES", kEntries},
        {"RECORDS", kRecords},
        {"RELAYNAMES", kRelaynames},
        {"POINTS", kPoints},
        {"SEQUENCES", kSequences},
        {"ALLSEQUENCES", kAllsequences},
        {"SPLITS", kSplits},
        {"SEED", kSeed},
        {"MESSAGES", kMessages},
        {"CUTS", kCuts},
        {"CUTS1", kCuts1},
        {"ROSTER", kRoster},
        {"GENERIC", kGeneric},
        {"LANES", kLanes},
    };
    // The scratch tables go behind the 26 fixed ones, which makes 35 in all.
    for (const char* name : kScratchTables)
        t.push_back({name, kHstable});
    return t;
}
} // namespace

// Walks the created fields and returns the zero-based position of the first match. The whole name
// has to match, so in SEED "LANE1" does not stop at LANE10. A field that only the schema update
// adds gives -1 even when the database already has it.
int SchemaTable::indexOf(const QString& field) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (field.compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The vector is built on the first call and never changed afterwards, so references and pointers
// into it stay valid. Initialisation of a local static is thread-safe in C++, and the arrays it
// draws on are constant-initialised, so even the constructor of a global object may call this.
const std::vector<SchemaTable>& schemaTables()
{
    static const std::vector<SchemaTable> tables = buildTables();
    return tables;
}

// A linear search over whole names, so SEQUENCE and SEQUENCES, or HSTABLE and HSTABLE1, stay
// apart. The pointer refers into the static vector: callers check it for null and never delete it.
const SchemaTable* schemaTable(const QString& name)
{
    for (const SchemaTable& t : schemaTables()) {
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// Returns a view of a static array. An unknown table and a known one without update fields both
// give an empty span; use schemaTable to tell them apart.
std::span<const SchemaField> schemaUpdateFields(const QString& table)
{
    struct Entry {
        const char* table;
        std::span<const SchemaField> fields;
    };
    // Matched by name alone, not checked against buildTables, so a table renamed there has to be
    // renamed here as well or it loses its update fields without any error.
    static const Entry entries[] = {
        {"EVENTS", kEventsUpdate},         {"DIVISIONS", kDivisionsUpdate}, {"RECORDS", kRecordsUpdate},
        {"RELAYNAMES", kRelaynamesUpdate}, {"SEQUENCES", kSequencesUpdate}, {"SPLITS", kSplitsUpdate},
        {"CUTS1", kCuts1Update},
    };
    for (const Entry& e : entries) {
        if (table.compare(QLatin1String(e.table), Qt::CaseInsensitive) == 0)
            return e.fields;
    }
    return {};
}

// Looks among the created fields first and then among the update fields. For CUTS1 and "sub" the
// created list gives 0, so the update list is searched and gives 10. For meet and "LANES" the
// field exists but is an Integer, so both steps give 0.
int schemaTextWidth(const QString& table, const QString& field)
{
    // Tests the type along with the name, so a field of another type is passed over as if absent.
    // Every Text field in the lists has a width above 0, which lets 0 stand for "not found".
    const auto widthIn = [&](std::span<const SchemaField> fields) {
        for (const SchemaField& f : fields)
            if (f.type == JetType::Text && field.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
                return f.width;
        return 0;
    };
    const SchemaTable* t = schemaTable(table);
    // An unknown table gives a null pointer, which must not be dereferenced; it counts as 0 and
    // the update list, empty for such a name, then gives 0 as well.
    const int created = t ? widthIn(t->fields) : 0;
    return created > 0 ? created : widthIn(schemaUpdateFields(table));
}

const std::vector<QString>& scratchTableNames()
{
    // The lambda runs once, on the first call, and turns the Latin-1 literals into QString values;
    // later calls return the same vector without converting again.
    static const std::vector<QString> names = [] {
        std::vector<QString> out;
        for (const char* name : kScratchTables)
            out.push_back(QString::fromLatin1(name));
        return out;
    }();
    return names;
}
