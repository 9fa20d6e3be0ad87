#include "store/updateschema.h"

namespace updateschema {

namespace {

Field text(const char* name, int size)
{
    return Field{QString::fromLatin1(name), Type::Text, size, true};
}
Field integer(const char* name)
{
    return Field{QString::fromLatin1(name), Type::Integer, 0, true};
}
Field longint(const char* name)
{
    return Field{QString::fromLatin1(name), Type::Long, 0, true};
}
Field dbl(const char* name)
{
    return Field{QString::fromLatin1(name), Type::Double, 0, true};
}
Field date(const char* name)
{
    return Field{QString::fromLatin1(name), Type::Date, 0, true};
}
Field yesno(const char* name)
{
    return Field{QString::fromLatin1(name), Type::YesNo, 0, true};
}

// name1 .. nameN, Text of the given width.
void numbered(std::vector<Field>& out, const char* stem, int from, int to, int size)
{
    for (int i = from; i <= to; ++i)
        out.push_back(Field{QString::fromLatin1(stem) + QString::number(i), Type::Text, size, true});
}

} // namespace

const Table& powerPoints()
{
    static const Table t{QStringLiteral("PowerPoints"),
                         {text("yr", 5), text("course", 5), text("gender", 5), text("distance", 5),
                          text("stroke", 15), text("base", 10), text("ir", 5)},
                         {text("ir", 5)}};
    return t;
}

const Table& errorMessages()
{
    static const Table t{
        QStringLiteral("ERRORMESSAGES"),
        {date("date"), Field{QStringLiteral("time"), Type::Text, 20, false}, text("msg", 200)},
        {}};
    return t;
}

const Table& deletions()
{
    static const Table t{QStringLiteral("DELETIONS"), {text("Entity", 50), longint("DID"), text("OK", 10)}, {}};
    return t;
}

const Table& dual()
{
    static const Table t{QStringLiteral("DUAL"), {longint("TEAMID"), integer("LANE")}, {}};
    return t;
}

const Table& generic()
{
    static const Table t = [] {
        Table g{QStringLiteral("GENERIC"), {}, {}};
        numbered(g.fields, "LINE", 1, 20, GenericLineWidth);
        g.fields.push_back(integer("ID"));
        return g;
    }();
    return t;
}

const Table& printers()
{
    static const Table t{QStringLiteral("PRINTERS"),
                         {text("printer1", 80), text("printer2", 80)},
                         {text("email", 30), text("password", 30), text("alias", 30)}};
    return t;
}

const Table& teamScores()
{
    static const Table t{QStringLiteral("TEAMSCORES"),
                         {text("rank", 5), text("teamname", 25), text("teaminitials", 10), text("teamscore", 5),
                          text("gender", 30), text("through", 5), integer("div")},
                         {}};
    return t;
}

const Table& stable()
{
    static const Table t = [] {
        Table s{QStringLiteral("STABLE"), {}, {}};
        numbered(s.fields, "NAME", 1, 8, 80);
        numbered(s.fields, "record", 1, 4, 80);
        s.fields.push_back(text("record6", 80)); // there never was a record5
        s.fields.push_back(text("TM1", 192));
        s.fields.push_back(text("TM2", 192));
        s.fields.push_back(text("PL1", 48));
        s.fields.push_back(text("PL2", 48));
        s.fields.push_back(text("PT1", 144));
        s.fields.push_back(text("PT2", 144));
        numbered(s.fields, "message", 1, 3, 35);
        s.fields.push_back(text("ex1", 35));
        s.fields.push_back(text("evnum", 6));
        s.fields.push_back(date("DATE"));
        return s;
    }();
    return t;
}

const Table& multi()
{
    static const Table t{QStringLiteral("MULTI"),
                         {integer("EV"), integer("LO"), integer("HI")},
                         {text("LETTER", 5), integer("FHEATS")}};
    return t;
}

const Table& edit()
{
    static const Table t{QStringLiteral("EDIT"),
                         {longint("SWID"), text("NAME", 35), text("EVNUM", 5), integer("SCR"), integer("EXH"),
                          text("TEAM", 30), text("SEX", 5), text("AGE", 5), text("GRADE", 5), text("EVENT", 50),
                          integer("OVC"), text("TIME", 10), text("DECTIME", 10)},
                         {text("NUM", 5), integer("BYAGE"), integer("BYGENDER"), integer("BYBOTH"),
                          integer("BONUS"), text("COURSE", 10), integer("BONUSENTRY"), text("Changed", 10)}};
    return t;
}

const Table& printed()
{
    static const Table t{QStringLiteral("PRINTED"), {integer("EV"), text("EVENT", 35)}, {}};
    return t;
}

const Table& labelTable()
{
    static const Table t{QStringLiteral("LABELTABLE"),
                         {integer("ORDER"), text("EVENT", 35), text("MESSAGE1", 35), text("NAMEE", 30),
                          text("AGE", 5), text("TEAM", 30), text("TIME", 10), text("RELAY1", 20), text("HEAT", 5),
                          text("EVNUM", 6), text("PLACE", 10)},
                         {}};
    return t;
}

const FieldGroup& splitsFields()
{
    static const FieldGroup g{QStringLiteral("splits"), {text("dectime", 15)}};
    return g;
}

const FieldGroup& sequencesFields()
{
    static const FieldGroup g{QStringLiteral("sequences"),
                              {integer("BetweenEvents"), integer("ExtraBack"), integer("MaxInd"), integer("MaxRel"),
                               integer("MaxComb"), longint("DBID"), integer("haschanged"), text("WarmUpTime", 10),
                               text("WarmUpAP", 5)}};
    return g;
}

const FieldGroup& allSequencesFields()
{
    static const FieldGroup g{QStringLiteral("allsequences"), {text("SUB", 10)}};
    return g;
}

const FieldGroup& recordsFields()
{
    static const FieldGroup g{QStringLiteral("records"),
                              {text("SUB", 10), text("MM", 10), text("DD", 10), text("LOW", 10), text("HIGH", 10)}};
    return g;
}

const FieldGroup& cuts1Fields()
{
    static const FieldGroup g{QStringLiteral("cuts1"), {text("SeedOrMeet", 5), text("SUB", 10)}};
    return g;
}

const FieldGroup& eventsFields()
{
    static const FieldGroup g{QStringLiteral("events"),
                              {text("agegroup", 10),
                               text("rounds", 5),
                               text("FinalSetup", 10),
                               text("lanes", 10),
                               text("type", 15),
                               text("Prelims", 15),
                               text("finals", 15),
                               text("score", 5),
                               text("multiage", 5),
                               text("shortstroke", 10),
                               text("SUB", 5),
                               text("fullevnum", 5),
                               text("strokecode", 5),
                               text("CompleteRes", 10),
                               longint("DBID"),
                               text("strokecodeBW", 10),
                               text("course", 10),
                               text("Separate", 10),
                               yesno("HASCHANGED"),
                               integer("FinalHeats"),
                               text("SubAgeGroup", 10),
                               text("Sublow", 10),
                               text("Subhigh", 10),
                               text("Subfinalheats", 10),
                               text("AlternatingEvents", 10),
                               text("SplitEvent", 10),
                               text("CEvent", 10),
                               text("combinedwith", 20)}};
    return g;
}

const FieldGroup& meetFields()
{
    static const FieldGroup g{QStringLiteral("meet"),
                              {text("UseDOB", 10),
                               text("LOCATION", 40),
                               text("DIRNAME", 30),
                               text("ADDRESS", 30),
                               text("ADDRESS2", 30),
                               text("CITY", 30),
                               text("STATE", 30),
                               text("ZIP", 10),
                               longint("DBID"),
                               dbl("LASTSYNC"),
                               yesno("HASCHANGED"),
                               yesno("enforceqtimes"),
                               yesno("relaycourseconversion"),
                               yesno("miniQtimeForNonConform"),
                               text("miniAgeForOpen", 10),
                               yesno("graded"),
                               text("altitude", 20),
                               date("usesincedate"),
                               text("teamcredentials", 30),
                               longint("checkinDBID"),
                               text("SplitData", 10)}};
    return g;
}

const FieldGroup& meetDateFields()
{
    static const FieldGroup g{QStringLiteral("meet"), {date("start"), date("end")}};
    return g;
}

const FieldGroup& meetLateFields()
{
    static const FieldGroup g{QStringLiteral("meet"),
                              {text("VERSION", 10), integer("dqcode"), text("EventLimits", 10),
                               text("Surcharges", 20), date("AgeUp"), text("CourseOrder", 5), text("Preferred", 1)}};
    return g;
}

const FieldGroup& relayNamesFields()
{
    static const FieldGroup g{QStringLiteral("Relaynames"), {text("AGEE", 10), text("GENDER", 1), text("SUB", 5)}};
    return g;
}

const FieldGroup& divisionsFields()
{
    static const FieldGroup g{QStringLiteral("divisions"), {longint("TEAM"), text("TEXT1", 30), text("TYPE", 10)}};
    return g;
}

const FieldGroup& cutsFields()
{
    static const FieldGroup g{QStringLiteral("cuts"), {text("Sub", 10)}};
    return g;
}

QStringList eventsFieldsDroppedFirst()
{
    return {QStringLiteral("letter")};
}

QStringList eventsFieldsDroppedAfter()
{
    return {QStringLiteral("irbw"), QStringLiteral("completefinalsres"), QStringLiteral("completeprelimsres")};
}

} // namespace updateschema
