/*
 * Pins the built-in database schema, the disqualification codes and the standard lane orders to
 * fixed expected values, so an accidental edit to those tables fails here. The schema tests look
 * tables up by name, then check column counts, positions and keys through the returned pointers.
 * The list tests walk each built-in list and use a set to prove that nothing in it repeats. The
 * tests share no state and can run in any order.
 */
#include <QSet>

#include "store/dqlist.h"
#include "store/lanepatterns.h"
#include "store/schema.h"
#include "storetestsupport.h"

#include <gtest/gtest.h>

namespace
{
QStringList fieldNames(const SchemaTable& t)
{
    QStringList names;
    for (const SchemaField& f : t.fields)
        names << QString::fromLatin1(f.name);
    return names;
}
} // namespace

TEST(SchemaData, TablesAndFieldCounts)
{
    struct Expect {
        const char* table;
        int fields;
    } expected[] = {
        {"meet", 48},    {"TEAMS", 18},    {"DELETEDTEAMS", 18},   {"ATHLETES", 21}, {"DELETEDATHLETES", 21},
        {"EVENTS", 18},  {"AGEGROUPS", 4}, {"DIVISIONS", 5},       {"SEQUENCE", 3},  {"dq", 5},
        {"PRINTERS", 5}, {"ENTRIES", 86},  {"DELETEDENTRIES", 86}, {"RECORDS", 11},  {"RELAYNAMES", 11},
        {"POINTS", 5},   {"SEQUENCES", 8}, {"ALLSEQUENCES", 9},    {"SPLITS", 6},    {"SEED", 13},
        {"MESSAGES", 4}, {"CUTS", 5},      {"CUTS1", 5},           {"ROSTER", 21},   {"GENERIC", 21},
        {"LANES", 13},   {"HSTABLE", 129}, {"HSTABLE8", 129},
    };
    for (const Expect& e : expected) {
        // The lookup uses the lower-case name, yet the table must report its name in the exact
        // case listed: "teams" has to return "TEAMS".
        const SchemaTable* t = schemaTable(QString::fromLatin1(e.table).toLower());
        ASSERT_NE(t, nullptr) << e.table;
        EXPECT_STREQ(t->name, e.table);
        EXPECT_EQ(t->fieldCount(), e.fields) << e.table;
        // Names are upper-cased before they go into the set, so two columns that differ only in
        // case collapse into one and the set comes out smaller than the field count.
        QSet<QString> unique;
        for (const QString& n : fieldNames(*t))
            unique.insert(n.toUpper());
        EXPECT_EQ(unique.size(), t->fieldCount()) << e.table << " has a repeated field";
    }
    // The list above names 28 tables, so this total also catches a table added or dropped without
    // a row there.
    EXPECT_EQ(schemaTables().size(), 35u);
}

TEST(SchemaData, ColumnOrderAndKeys)
{
    const SchemaTable& meet = *schemaTable(QStringLiteral("meet"));
    // Positions count from zero, so EventLimits at 47 is the last of the 48 meet columns.
    EXPECT_EQ(meet.indexOf(QStringLiteral("CourseOrder")), 11);
    EXPECT_EQ(meet.indexOf(QStringLiteral("AgeUp")), 12);
    EXPECT_EQ(meet.indexOf(QStringLiteral("Surcharges")), 25);
    EXPECT_EQ(meet.indexOf(QStringLiteral("EventLimits")), 47);

    const SchemaTable& hs = *schemaTable(QStringLiteral("hstable6"));
    const QStringList names = fieldNames(hs);
    // These check neighbours, not absolute positions. A missing name gives -1, so the check would
    // then read column 0.
    EXPECT_EQ(names.at(names.indexOf("text3") + 1), "splits7");
    EXPECT_EQ(names.at(names.indexOf("splits66") + 1), "ovc");
    EXPECT_EQ(names.last(), "combineevent");
    int numeric = 0;
    for (const SchemaField& f : hs.fields)
        numeric += f.type != JetType::Text;
    EXPECT_EQ(numeric, 10);

    const SchemaTable& entries = *schemaTable(QStringLiteral("entries"));
    EXPECT_STREQ(entries.fields[0].name, "EID");
    EXPECT_STREQ(entries.fields[85].name, "combineevent");
    EXPECT_STREQ(entries.autoKey, "EID");
    EXPECT_EQ(schemaTable(QStringLiteral("deletedentries"))->autoKey, nullptr);
    EXPECT_STREQ(schemaTable(QStringLiteral("athletes"))->autoKey, "ID");
    EXPECT_STREQ(schemaTable(QStringLiteral("teams"))->autoKey, "TEAMID");
    EXPECT_STREQ(schemaTable(QStringLiteral("events"))->refusesEmpty, "FEE");

    // Entries, athletes and teams, checked above, account for all three, so no other table may
    // carry an automatic key.
    int keyed = 0;
    for (const SchemaTable& t : schemaTables())
        keyed += t.autoKey != nullptr;
    EXPECT_EQ(keyed, 3);

    EXPECT_EQ(schemaUpdateFields(QStringLiteral("events")).size(), 27u);
    EXPECT_STREQ(schemaUpdateFields(QStringLiteral("events")).front().name, "agegroup");
    EXPECT_STREQ(schemaUpdateFields(QStringLiteral("events")).back().name, "combinedwith");
    EXPECT_TRUE(schemaUpdateFields(QStringLiteral("entries")).empty());
}

TEST(BuiltInLists, DqCodes)
{
    const auto codes = builtInDqCodes();
    // This must stop the test on a mismatch, because the checks below index up to 62.
    ASSERT_EQ(codes.size(), 63u);
    EXPECT_STREQ(codes[1].infraction, "Kick like breaststroke ");
    EXPECT_STREQ(codes[51].code, "7O");
    QSet<QString> usa;
    for (const DqCode& c : codes)
        usa.insert(QString::fromLatin1(c.usaCode));
    EXPECT_EQ(usa.size(), 63);
    EXPECT_STREQ(codes[62].infraction, "No Show penalty event");
}

TEST(BuiltInLists, LanePatternsFollowTheCentreOutRule)
{
    for (int n = 1; n <= 12; ++n) {
        const auto p = standardLanePattern(n);
        ASSERT_EQ(static_cast<int>(p.size()), n);
        // Integer division picks the lower middle lane for even counts. Even k steps up from it
        // and odd k steps down: 6 lanes give c = 3 and the order 3, 4, 2, 5, 1, 6, while 5 lanes
        // give 3, 4, 2, 5, 1.
        const int c = (n + 1) / 2;
        QSet<int> lanes;
        for (int k = 1; k <= n; ++k) {
            const int expected = k % 2 == 0 ? c + k / 2 : c - (k - 1) / 2;
            EXPECT_EQ(p[static_cast<size_t>(k - 1)], expected) << n << " lanes, k " << k;
            lanes.insert(p[static_cast<size_t>(k - 1)]);
        }
        EXPECT_EQ(lanes.size(), n);
    }
    // Counts outside 1 to 12 give an empty pattern, which callers must expect before indexing.
    EXPECT_TRUE(standardLanePattern(0).empty());
    EXPECT_TRUE(standardLanePattern(13).empty());
}
