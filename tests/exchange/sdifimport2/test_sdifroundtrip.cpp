/*
 * Checks the SD3 exporter and importer against each other on one small meet with three teams, a
 * relay, coded results and an exhibition swim. SetUp writes the meet straight into the tables; the
 * test exports it, takes snapshots, empties the tables but for events and meet, imports the file
 * and compares fresh snapshots with the old ones. The snapshot queries join rows to names, since
 * an imported row may get another id, and level out what the format alters. The later steps work
 * on the database as the first import left it, so their order matters.
 */
#include "exchange/sdifexport.h"
#include "sdifimportfixture.h"
#include "store/timetext.h"

#include <QDate>
#include <QDateTime>

// The program's own SD3 export read back by the import into a meet with the same events and no
// teams, swimmers or entries: everything the format carries comes back as it was.

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

// The row helpers insert with plain SQL, so values such as places and padded split times have to
// be supplied here in the form in which they are stored.
class SdifRoundTripTest : public SdifImportTest
{
protected:
    void SetUp() override
    {
        SdifImportTest::SetUp();
        MeetState& m = meetState();
        m.MeetTypeCode = 1;
        m.MastersMeet = 0;
        m.NoviceUser = 0;
        m.DateFormat = S("mm/dd/yyyy");
        for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "meet", "splits"})
            exec(S("DELETE FROM %1").arg(QLatin1String(t)));
        exec(S("INSERT INTO meet (NAMEE, START, \"END\", COURSE, ADDRESS, CITY, STATE, ZIP, LANES) "
               "VALUES ('Spring Splash', ?, ?, 'Y', '100 Pool Rd', 'Springfield', 'IL', '62701', 8)"),
             {QDateTime(QDate(2024, 3, 15), QTime()), QDateTime(QDate(2024, 3, 17), QTime())});
        meetState().HeatLaneEntry = 0;
        // The export's idea of today is pinned to the day after the meet ends, so the result does
        // not depend on the clock. TearDown sets it back to a null date to keep it from reaching
        // other tests.
        setSdifExportToday(QDate(2024, 3, 18));
        event(1, "GIRLS", 100, "FREESTYLE", "I", "4");
        event(2, "BOYS", 50, "BACKSTROKE", "I", "1");
        event(3, "GIRLS", 200, "FREESTYLE RELAY", "R", "1");
        event(4, "BOYS", 100, "BREASTSTROKE", "I", "1");

        const qint64 rays = team("Riverside Rays", "RAYS");
        const qint64 sharks = team("Harbor Sharks", "SHRK");
        const qint64 otters = team("O'Hare Otters", "OTTR");
        const qint64 amy = athlete("Amy", "Lee", "F", rays, "03/15/2014", "031514AMYBLEE");
        const qint64 chris = athlete("Christopher", "Smith", "M", rays, "01/02/2014", "010214CHRSMIT");
        // Bea has no birth date, and her registration is 12 characters long where the others have
        // 13, so the round trip also covers incomplete swimmer data.
        const qint64 bea = athlete("Bea", "O'Neil", "F", sharks, QString(), "07071BEAONEI");
        const qint64 cyd = athlete("Cyd", "Day", "F", otters, "09/09/2013", "090913CYDXDAY");
        const qint64 dee = athlete("Dee", "Fox", "F", otters, "12/01/2013", "120113DEEXFOX");
        const qint64 eve = athlete("Eve", "Ng", "F", otters, "05/05/2014", "050514EVEXNGX");
        const qint64 fay = athlete("Fay", "Wu", "F", otters, "04/04/2014", "040414FAYXWUX");

        entry(amy, 1, {{"SEEDTIME", "80.12"}, {"PRELIMTIME", "79.50"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 4},
                       {"PRELIMPLACE", 2}, {"FINALTIME", "78.45"}, {"FINALHEAT", 1}, {"FINALLANE", 5},
                       {"FINALPLACE", 1}});
        // Under a minute as the splits editor stores them (":18.90") and as other programs write them.
        splits(amy, 1, "P", {":18.90", ":38.70", ":59.10", "1:19.50"});
        // Stored forms with and without the leading colon are mixed on purpose; splitsNow compares
        // them as values, so the spelling does not matter.
        splits(amy, 1, "F", {"18.50", ":38.20", "58.30", "1:18.45"});
        entry(chris, 2, {{"SEEDTIME", "9999.55"}, {"FINALTIME", "35.20"}, {"FINALHEAT", 2}, {"FINALLANE", 3},
                         {"FINALPLACE", 3}});
        entry(chris, 4, {{"SEEDTIME", "90.00"}, {"FINALTIME", "9999.88"}, {"FINALPLACE", 1}});
        // Result codes, with the places the save gives them after the swims with a time.
        entry(bea, 1,
              {{"SEEDTIME", "85.00"},
               {"PRELIMTIME", "9999.66"},
               {"PRELIMHEAT", 1},
               {"PRELIMLANE", 2},
               {"PRELIMPLACE", 4}});
        entry(cyd, 1,
              {{"SEEDTIME", "82.00"},
               {"PRELIMTIME", "9999.77"},
               {"PRELIMHEAT", 1},
               {"PRELIMLANE", 3},
               {"PRELIMPLACE", 5}});
        // The timed swims hold places 2 and 3, and the two coded ones above follow with 4 and 5.
        // Eve's exhibition swim below also has 4, the same as Bea's.
        entry(dee, 1, {{"SEEDTIME", "81.00"}, {"PRELIMTIME", "80.40"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 5},
                       {"PRELIMPLACE", 3}});
        // An exhibition swim, placed by the save.
        entry(eve, 1, {{"SEEDTIME", "83.00"}, {"PRELIMTIME", "80.90"}, {"PRELIMHEAT", 1}, {"PRELIMLANE", 6},
                       {"PRELIMPLACE", 4}, {"EXHIBITION", -1}});
        // A relay team is an athletes row too: the letter is its first name, the team name its
        // last name, and IR is 'R'. That mark keeps it out of swimmersNow.
        const qint64 relay = athlete("A", "O'Hare Otters", "F", otters, QString(), QString(), "R");
        const qint64 relayEntry = entry(relay, 3, {{"SEEDTIME", "150.00"}, {"FINALTIME", "148.20"}, {"FINALHEAT", 1},
                                                   {"FINALLANE", 3}});
        // Each leg's NAMEE holds the swimmer's athlete id, not a name, and RELAYID holds the EID
        // of the relay's entry. legsNow joins on both.
        const qint64 legs[] = {cyd, dee, eve, fay};
        for (int i = 0; i < 4; ++i)
            exec(S("INSERT INTO relaynames (RELAYID, TEAM, LETTER, SEX, AGE, NAMEE, POSITION, EVENT, ROUND) "
                   "VALUES (?, ?, 'A', 'F', '10', ?, ?, 3, 'F')"),
                 {relayEntry, otters, legs[i], i + 1});
        // Eight times for 200 yards, one for each 25, in line with the splitLength given to the
        // export; the 100 in event 1 has four a round.
        splits(relay, 3, "F", {":19.10", ":40.05", ":58.90", "1:15.30", "1:32.00", "1:50.40", "2:08.00", "2:28.20"});
    }
    void TearDown() override
    {
        setSdifExportToday(QDate());
        SdifImportTest::TearDown();
    }

    void exec(const QString& sql, const QVariantList& p = {}) { db().execute(sql, p); }
    void event(int n, const char* sex, int dist, const char* stroke, const char* ir, const char* format)
    {
        exec(S("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, COURSE, IR, DESC, LOW, HIGH, SUB, "
               "multiage) VALUES (?, ?, ?, ?, 'Y', ?, ?, '9', '10', 'A', 'NO')"),
             {n, S(sex), dist, S(stroke), S(ir), S(format)});
    }
    qint64 team(const char* name, const char* initials)
    {
        exec(S("INSERT INTO teams (NAMEE, INITIALS, LSC) VALUES (?, ?, 'IL')"), {S(name), S(initials)});
        // The new row is taken to be the one with the highest id. The athlete and entry helpers
        // find theirs in the same way.
        return db().scalar(S("SELECT MAX(TEAMID) FROM teams")).toLongLong();
    }
    qint64 athlete(const char* first, const char* last, const char* sex, qint64 club, const QString& birth,
                   const QString& reg, const char* ir = "I")
    {
        // Empty birth and reg arguments are stored as NULL rather than as empty text.
        exec(S("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, IR, UNAT, BIRTHDATE, REG) "
               "VALUES (?, ?, '10', ?, ?, ?, 0, ?, ?)"),
             {S(first), S(last), S(sex), club, S(ir), birth.isEmpty() ? QVariant() : QVariant(birth),
              reg.isEmpty() ? QVariant() : QVariant(reg)});
        return db().scalar(S("SELECT MAX(ID) FROM athletes")).toLongLong();
    }
    qint64 entry(qint64 athlete, int event, const QVariantMap& fields)
    {
        // Event 3 is the only relay in SetUp, and the entry type hangs on that number. Another
        // relay event would need this test extended, or its entries would be stored as individual
        // swims.
        exec(S("INSERT INTO entries (ATHLETEID, EVENT, RI, scr, ovc) VALUES (?, ?, ?, 0, 0)"),
             {athlete, event, event == 3 ? S("R") : S("I")});
        const qint64 eid = db().scalar(S("SELECT MAX(EID) FROM entries")).toLongLong();
        // Column names cannot be bound as parameters, so each key goes into the SQL text as a
        // quoted name and only its value is bound. Columns not in the map keep the table's
        // defaults, which swimsNow reads as a blank time or 0 when they are NULL.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            exec(S("UPDATE entries SET \"%1\" = ? WHERE EID = ?").arg(it.key()), {it.value(), eid});
        return eid;
    }
    void splits(qint64 athlete, int event, const char* round, const QStringList& times)
    {
        // Times are padded on the left to eight characters, so "1:19.50" gets one space and
        // ":18.90" two. Split numbers start at 1.
        for (int i = 0; i < times.size(); ++i)
            exec(S("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND, dectime) VALUES (?, ?, ?, ?, ?, ?)"),
                 {event, athlete, i + 1, times.at(i).rightJustified(8, QLatin1Char(' ')), S(round),
                  QString()});
    }

    // The program's export of file type `type` (0: 01, 1: 02) with splits, into name.
    void exportMeet(int type, const QString& name)
    {
        SdifExportSettings s;
        // The screen's settings are loaded first and then partly overwritten. txtStart and txtEnd
        // are not set here, so ExportNow gets them as loaded.
        loadSdifScreen(s, false);
        s.hostName = S("Pat Coach");
        s.phone = S("312-555-0199");
        s.splitLength = S("25");
        s.includeSplits = true;
        // The index and the text of the file type both come from type, so they cannot disagree.
        s.fileTypeIndex = type;
        s.fileType = S(sdiflists::FileTypes[type]);
        ScriptedPrompts said{ScriptedPrompts::Mode::Lenient};
        said.install();
        said.answerTitled(S("NOT MEET RESULTS"), vb::Yes);
        said.answerSaveFile(m_files.filePath(name));
        const SdifExportOutcome out = ExportNow(s, s.txtStart, s.txtEnd, 1, false);
        // The prompts are uninstalled before the assertion, because a failed ASSERT returns at
        // once and would skip the call. It leaves only this helper; the calling test runs on.
        said.uninstall();
        ASSERT_TRUE(out.written);
    }
    QByteArray fileBytes(const QString& name)
    {
        QFile f(m_files.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The meet as the format carries it, keyed by names rather than ids.
    QList<QStringList> teamsNow()
    {
        return rows(S("SELECT upper(trim(NAMEE)), trim(INITIALS), LSC FROM teams ORDER BY 1"));
    }
    QList<QStringList> swimmersNow()
    {
        // A missing birth date reads as 01/01/1990 and a missing registration as empty text, so
        // NULL and those values compare equal before and after the import.
        return rows(S("SELECT trim(a.FIRST), trim(a.LAST), a.SEX, coalesce(a.BIRTHDATE, '01/01/1990'), "
                      "coalesce(trim(a.REG), ''), upper(trim(t.NAMEE)) FROM athletes a JOIN teams t ON t.TEAMID = "
                      "a.CLUB WHERE a.IR = 'I' ORDER BY 2, 1"));
    }
    // The exhibition swims, by name and event. The SD3 file gives them place 0 and no exhibition mark,
    // so their places are among what it does not carry. (A result code's place 0 becomes the place
    // the save gives it.)
    QStringList unplacedSwims()
    {
        QStringList out;
        // Call this before emptyMeet: the mark it looks for does not survive the round trip.
        for (const QStringList& r : rows(
                 S("SELECT upper(trim(a.LAST)), e.EVENT FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                   "WHERE e.EXHIBITION = -1 ORDER BY e.EID")))
            out << r.join(QLatin1Char('|'));
        return out;
    }
    // The swims; the places of `unplaced` show "-".
    QList<QStringList> swimsNow(const QStringList& unplaced)
    {
        QList<QStringList> out =
            rows(S("SELECT upper(trim(a.LAST)), e.EVENT, e.RI, e.SEEDTIME, coalesce(e.PRELIMTIME, ' '), "
                   "coalesce(e.FINALTIME, ' '), coalesce(e.PRELIMHEAT, 0), coalesce(e.PRELIMLANE, 0), "
                   "coalesce(e.FINALHEAT, 0), coalesce(e.FINALLANE, 0), coalesce(e.PRELIMPLACE, 0), "
                   "coalesce(e.FINALPLACE, 0) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                   "ORDER BY 2, 1"));
        // The key has the form that unplacedSwims builds, such as "NG|1". Positions 10 and 11 are
        // the prelim and final places in the query, so a column added before them shifts both.
        // Eve's "4" and "0" both become "-".
        for (QStringList& r : out)
            if (unplaced.contains(r.at(0) + QLatin1Char('|') + r.at(1)))
                r[10] = r[11] = S("-");
        return out;
    }
    // Split times by value: "   35.05" as read back is ":35.05" as typed.
    QList<QStringList> splitsNow()
    {
        QList<QStringList> out = rows(S("SELECT upper(trim(a.LAST)), s.EVENT, s.\"ROUND\", s.SPLITNUM, s.\"TIME\" "
                                        "FROM splits s JOIN athletes a ON a.ID = s.ATHLETE ORDER BY 2, 1, 3, 4"));
        for (QStringList& r : out) {
            QString time = r.last();
            r.last() = TimeToSeconds(time, false);
        }
        return out;
    }
    QList<QStringList> legsNow()
    {
        // The inner joins drop a leg whose swimmer or relay entry does not exist, so a wrong id
        // after the import shows up as a missing row.
        return rows(S("SELECT r.EVENT, r.LETTER, r.POSITION, trim(a.LAST), r.\"ROUND\" FROM relaynames r "
                      "JOIN athletes a ON a.ID = r.NAMEE JOIN entries e ON e.EID = r.RELAYID ORDER BY 1, 3"));
    }
    void emptyMeet()
    {
        // The events and meet rows stay, as the import needs a meet with the same events to put
        // the swims in.
        for (const char* t : {"teams", "athletes", "entries", "relaynames", "splits"})
            exec(S("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

TEST_F(SdifRoundTripTest, TheProgramsOwnExportComesBackWhole)
{
    exportMeet(1, S("results.sd3"));
    const auto teams = teamsNow();
    const auto swimmers = swimmersNow();
    const QStringList unplaced = unplacedSwims();
    EXPECT_EQ(unplaced, (QStringList{S("NG|1")}));
    const auto swims = swimsNow(unplaced);
    const auto splitRows = splitsNow();
    const auto legs = legsNow();
    // Seven individual swims and one relay. The size checks keep the later comparisons from
    // passing on empty lists.
    ASSERT_EQ(swims.size(), 8);
    ASSERT_EQ(legs.size(), 4);

    emptyMeet();
    ASSERT_TRUE(import(fileBytes(S("results.sd3"))));
    // Not carried by the format: ages, nicknames, addresses, points, the exhibition mark, the places
    // of exhibition swims, the ids of rows; team names (and so the relay team rows' names) come
    // back in capitals; split times come back by value.
    EXPECT_EQ(teamsNow(), teams);
    EXPECT_EQ(swimmersNow(), swimmers);
    // The list from before the import is used again; a new one would be empty and leave Eve's
    // places unmasked.
    EXPECT_EQ(swimsNow(unplaced), swims);
    EXPECT_EQ(splitsNow(), splitRows);
    EXPECT_EQ(legsNow(), legs);
    // The figures agree with SetUp: seven swimmers, seven individual swims, one relay, four legs
    // and three teams.
    EXPECT_EQ(totals, (std::vector<qint32>{7, 7, 1, 4, 3}));
    // Every added row holds a provisional id.
    for (const char* t : {"teams", "athletes", "entries"})
        EXPECT_EQ(one(S("SELECT COUNT(*) FROM %1 WHERE DBID >= 0 OR DBID IS NULL").arg(QLatin1String(t))), S("0")) << t;

    // The roster file finds every swimmer and adds nothing.
    exportMeet(0, S("roster.sd3"));
    ASSERT_TRUE(import(fileBytes(S("roster.sd3")), 3, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(swimmersNow(), swimmers);

    // The same file again: No to each team's question changes nothing; Yes updates the entries.
    const QString afterFirst = meetTables();
    ASSERT_TRUE(import(fileBytes(S("results.sd3")), 1, {{S("Warning"), vb::No}}));
    // One question for each of the three teams.
    EXPECT_EQ(titles().count(S("Warning")), 3);
    EXPECT_EQ(meetTables(), afterFirst);
    ASSERT_TRUE(import(fileBytes(S("results.sd3")), 1, {{S("Warning"), vb::Yes}}));
    EXPECT_EQ(swimmersNow(), swimmers);
    EXPECT_EQ(swimsNow(unplaced), swims);
    EXPECT_EQ(splitsNow(), splitRows);
    EXPECT_EQ(legsNow(), legs);
    // Seven swimmers and the relay team's row. swimmersNow leaves out relay rows, so this count is
    // what covers a second copy of that one.
    EXPECT_EQ(one(S("SELECT COUNT(*) FROM athletes")), S("8"));
}

} // namespace
