/*
 * Builds the small meet that the export tests run against and gives them helpers to extend it, run
 * an export and read the result. SetUp empties the tables and fills them again through the add
 * helpers, which insert a row, read its id back and then update the optional columns. Later rows
 * refer to those ids, so teams come before athletes, and athletes before entries and splits.
 * Lenient prompts replace the base class's strict script until strict() or TearDown puts it back.
 */
#include "exportfixture.h"

#include "platform/db/database.h"
#include "platform/textfile.h"
#include "store/meetstate.h"

#include <QDate>
#include <QFile>

void ExportTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& m = meetState();
    // exec and value use this pointer without a check of their own, so the setup stops here if
    // there is no database.
    ASSERT_TRUE(m.MeetDatabase);
    m.MeetTypeCode = 1;
    m.MastersMeet = 0;
    m.NoviceUser = 0;
    m.DateFormat = QStringLiteral("mm/dd/yyyy");
    // Emptied so that ids and counts come from the rows below alone. A table name cannot be bound
    // as a parameter, hence the arg().
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "allsequences", "sequences", "meet",
                          "splits"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // END is an SQL keyword and must be quoted to serve as a column name.
    exec(QStringLiteral("INSERT INTO meet (NAMEE, START, \"END\", COURSE, ADDRESS, CITY, STATE, ZIP, LANES) "
                        "VALUES (?, ?, ?, 'Y', '100 Pool Rd', 'Springfield', 'IL', '62701', 8)"),
         {QStringLiteral("Spring Splash Invitational"), QDateTime(QDate(2024, 3, 15), QTime()),
          QDateTime(QDate(2024, 3, 17), QTime())});
    // Fixes the export's idea of today, so that results do not change with the day the tests run.
    // TearDown resets it with a null date.
    setSdifExportToday(QDate(2024, 3, 18));
    sharks = addTeam(QStringLiteral("Springfield Sharks"), QStringLiteral("SPSH"), QStringLiteral("IL"));
    addEvent(1, QStringLiteral("GIRLS"), 100, QStringLiteral("BACKSTROKE"));
    addEvent(2, QStringLiteral("GIRLS"), 200, QStringLiteral("MEDLEY RELAY"), QStringLiteral("R"));
    amy = addAthlete(QStringLiteral("Amy"), QStringLiteral("Lee"), sharks, QStringLiteral("F"),
                     {{"MI", "B"}, {"REG", "031514AMYBLEE"}, {"NICKNAME", "Ames"}, {"BIRTHDATE", "03/15/2014"}});
    addEntry(amy, 1,
             {{"SEEDTIME", "80.12"}, {"FINALTIME", "78.45"}, {"FINALHEAT", 2}, {"FINALLANE", 4}, {"FINALPLACE", 1},
              {"FINALPOINTS", "20"}});
    // Splits are running times: the last, 1:18.45, equals the FINALTIME of 78.45 seconds above.
    addSplits(amy, 1, QStringLiteral("F"), {"18.50", "38.20", "58.30", "1:18.45"});
    const qint32 bea = addAthlete(QStringLiteral("Bea"), QStringLiteral("Kim"), sharks, QStringLiteral("F"),
                                  {{"REG", "061214BEAXKIM"}, {"BIRTHDATE", "06/12/2014"}});
    const qint32 cyd = addAthlete(QStringLiteral("Cyd"), QStringLiteral("Day"), sharks, QStringLiteral("F"),
                                  {{"REG", "090913CYDXDAY"}, {"BIRTHDATE", "09/09/2013"}});
    const qint32 dee = addAthlete(QStringLiteral("Dee"), QStringLiteral("Fox"), sharks, QStringLiteral("F"),
                                  {{"REG", "120113DEEXFOX"}, {"BIRTHDATE", "12/01/2013"}});
    // A relay is a row in athletes too, with its letter as first name and the team as last name.
    // IR "R" overwrites the "I" that addAthlete inserts.
    relayA = addAthlete(QStringLiteral("A"), QStringLiteral("Springfield Sharks"), sharks, QStringLiteral("F"),
                        {{"IR", "R"}});
    addEntry(relayA, 2,
             {{"SEEDTIME", "150.00"}, {"FINALTIME", "148.20"}, {"FINALHEAT", 1}, {"FINALLANE", 3}, {"FINALPLACE", 2},
              {"FINALPOINTS", "16"}});
    // The order here is the swimming order: index 0 becomes position 1, so Amy swims second.
    const qint32 legs[] = {bea, amy, cyd, dee};
    for (int i = 0; i < 4; ++i)
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, TEAM, LETTER, SEX, AGE, NAMEE, POSITION, EVENT, ROUND) "
                            "VALUES (0, ?, 'A', 'F', '10', ?, ?, 2, 'F')"),
             {sharks, legs[i], i + 1});
    // Eight running times again, ending at 2:28.20, which is the relay's 148.20 seconds.
    addSplits(relayA, 2, QStringLiteral("F"),
              {"19.10", "40.05", "58.90", "1:15.30", "1:32.00", "1:50.40", "2:08.00", "2:28.20"});
    // Installed last, so the prompts of the export tests go to the lenient script and not to the
    // one from the base class.
    said.install();
}

void ExportTest::strict()
{
    said.uninstall();
    script().install();
}

QStringList ExportTest::texts() const
{
    // Each entry reads "title: text", so a message without a title starts with ": ". The cast is
    // there because messages() cannot be called on a const object.
    QStringList out;
    for (const ScriptedPrompts::Message& m : const_cast<ScriptedPrompts&>(said).messages())
        out << m.title + QStringLiteral(": ") + m.text;
    return out;
}

void ExportTest::TearDown()
{
    // Runs before the base TearDown, which then finds its own prompt script in place. After
    // strict() the same calls are simply made once more.
    setSdifExportToday(QDate());
    said.uninstall();
    script().install();
    MeetTest::TearDown();
}

void ExportTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant ExportTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

qint32 ExportTest::addTeam(const QString& name, const QString& initials, const QString& lsc)
{
    // Team ids are given out here: COALESCE turns the NULL of an empty table into 0, so the first
    // team gets 1.
    const qint32 id = value(QStringLiteral("SELECT COALESCE(MAX(TEAMID), 0) + 1 FROM teams")).toInt();
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS, LSC) VALUES (?, ?, ?, ?)"), {id, name, initials, lsc});
    return id;
}

qint32 ExportTest::addAthlete(const QString& first, const QString& last, qint32 team, const QString& sex,
                              const QVariantMap& more)
{
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, IR, UNAT) VALUES (?, ?, '10', ?, ?, 'I', 0)"),
         {first, last, sex, team});
    // Reads back the row just inserted, which holds as long as new rows get the highest ID.
    const qint32 id = value(QStringLiteral("SELECT MAX(ID) FROM athletes")).toInt();
    // The key goes into the statement as a column name and only the value is bound, so each key
    // must be a real column of athletes.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        exec(QStringLiteral("UPDATE athletes SET \"%1\" = ? WHERE ID = ?").arg(it.key()), {it.value(), id});
    return id;
}

qint32 ExportTest::addEntry(qint32 athlete, qint16 event, const QVariantMap& fields)
{
    // Starts with an empty seed time and both flags at 0; whatever is in fields is written over
    // that, column by column.
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, scr, ovc) VALUES (?, ?, '', 0, 0)"),
         {athlete, event});
    const qint32 eid = value(QStringLiteral("SELECT MAX(EID) FROM entries")).toInt();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        exec(QStringLiteral("UPDATE entries SET \"%1\" = ? WHERE EID = ?").arg(it.key()), {it.value(), eid});
    return eid;
}

void ExportTest::addEvent(qint16 number, const QString& sex, int distance, const QString& stroke, const QString& ir,
                          const QString& format, const QString& low, const QString& high)
{
    exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, EVENTDIST, STROKENAME, COURSE, IR, DESC, LOW, HIGH, "
                        "SUB, multiage) VALUES (?, ?, ?, ?, 'Y', ?, ?, ?, ?, 'A', 'NO')"),
         {number, sex, distance, stroke, ir, format, low, high});
}

void ExportTest::addSplits(qint32 athlete, qint16 event, const QString& round, const QStringList& times)
{
    // SPLITNUM counts from 1 while the list counts from 0.
    for (int i = 0; i < times.size(); ++i)
        exec(QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, TIME, ROUND) VALUES (?, ?, ?, ?, ?)"),
             {event, athlete, i + 1, times.at(i), round});
}

SdifExportSettings ExportTest::settings()
{
    SdifExportSettings s;
    // Loads the screen's values first; the three assignments after it replace what was loaded, so
    // they must stay below.
    loadSdifScreen(s, false);
    s.hostName = QStringLiteral("Pat Coach");
    s.phone = QStringLiteral("312-555-0199");
    s.splitLength = QStringLiteral("25");
    return s;
}

SdifExportOutcome ExportTest::run(SdifExportSettings& s, const QString& file)
{
    // The answer has to be waiting before ExportNow asks for a file name.
    said.answerSaveFile(file);
    return ExportNow(s, s.txtStart, s.txtEnd, 1, false);
}

QStringList ExportTest::records(const QString& file)
{
    const std::optional<QString> text = readText1252(file);
    // A file that cannot be read gives an empty list, so a caller's size check fails instead of an
    // index running out of range.
    if (!text)
        return {};
    // "a", CR LF, "b", CR LF splits into "a", "b" and an empty part. That last part proves the
    // closing CR LF and is then dropped.
    QStringList lines = text->split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.last().isEmpty()) << "the last record ends with CR LF";
    lines.removeLast();
    // EXPECT and not ASSERT, so every record of a wrong length is reported, with its text.
    for (const QString& l : std::as_const(lines))
        EXPECT_EQ(l.size(), 160) << l.toStdString();
    return lines;
}

QStringList ExportTest::recordsStartingWith(const QString& file, const QString& code)
{
    // Goes through records, so the length and line end checks run here as well.
    QStringList out;
    for (const QString& r : records(file))
        if (r.startsWith(code))
            out << r;
    return out;
}
