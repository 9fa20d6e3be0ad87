/*
 * Fills a small meet with known events, entries and results, runs the heat sheet builder on it and
 * gives the tests ways to read what came out. SetUp writes the rows through addEvent, athlete and
 * entry, whose returned ids link the tables. build then runs Sequence and, unless that stopped,
 * PRINTNOW, catching the report path and the bytes sent to the printer port. The finished sheet is
 * read from hstable in the report database through sheet, column and lines, or laid out as pages
 * by layOut and turned into text by textOf.
 */
#include "builderfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notifier.h"

#include <QDate>
#include <QFile>
#include <QSettings>

void BuilderTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& m = meetState();
    // The helpers below dereference these database pointers without a check, so the set-up must
    // stop here if either is null.
    ASSERT_TRUE(m.MeetDatabase && m.ReportDatabase);
    m.LaneCount = 6;
    m.MeetTypeCode = 1;
    m.MastersMeet = 0;
    m.PreferredEntry = 0;
    m.MeetName = QStringLiteral("Harbor Invitational");
    m.DateFormat = QStringLiteral("mm/dd/yyyy");
    SetPatterns();
    // Empties the tables so that the tests see only the rows written below; names and counts in
    // their expected sheets depend on that.
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "records", "messages",
                          "cuts1", "allsequences", "sequences", "meet"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    exec(QStringLiteral("INSERT INTO meet (NAMEE, START, LANES) VALUES (?, ?, 6)"),
         {m.MeetName, QDateTime(QDate(2026, 3, 7), QTime())});
    const QString team = QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (?, ?, ?)");
    exec(team, {1, "Aqua Club", "AQA"});
    exec(team, {2, "Bears Swim", "BRS"});
    exec(team, {3, "UNATTACHED", "UNAT"});

    // Event 1 is a timed final in two heats, with the slower swimmers in heat 1. Eve and Bea share
    // the seed time 66.00, which gives the sheet a tie to deal with.
    addEvent(1, "GIRLS", "9-10", 100, "FREESTYLE", "1");
    const qint32 ann = athlete("Ann", "Lee", 1);
    const qint32 bea = athlete("Bea", "Kim", 2, "9");
    const qint32 eve = athlete("Eve", "Ray", 1);
    const qint32 cyd = athlete("Cyd", "Day", 2);
    const qint32 dee = athlete("Dee", "Fox", 3, "9");
    // Dee belongs to the UNATTACHED team and also carries the unattached flag on her own row;
    // athlete() inserts 0 there, so it is set afterwards.
    exec(QStringLiteral("UPDATE athletes SET unat = -1 WHERE ID = ?"), {dee});
    entry(cyd, 1, "68.10", 1, 3);
    entry(dee, 1, "70.00", 1, 4);
    entry(eve, 1, "66.00", 2, 2);
    entry(ann, 1, "65.20", 2, 3);
    entry(bea, 1, "66.00", 2, 4);
    exec(
        QStringLiteral("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) "
                       "VALUES (1, 'Pool', 'Mary', 'Smith', 'Dolphins', '1:02.34', '06', '15', '2009', '')"));
    exec(QStringLiteral("INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (1, ?, ?, ?)"),
         {"Warm up in lanes 1-3", "OK", ""});
    exec(
        QStringLiteral("INSERT INTO cuts1 (EVENT, CUT, TYPE, Name, SeedOrMeet, SUB) VALUES (1, '62.33', '1', "
                       "'STATE', 'S', '')"));

    // Event 2 has prelims and a final. Ten athletes swim two prelim heats, six of them hold a
    // final lane, and the other four keep final heat and lane 0.
    addEvent(2, "GIRLS", "9-10", 50, "BACKSTROKE", "4", "I", "F->S", "F->S", "6/6");
    const qint32 fay = athlete("Fay", "Orr", 1);
    const qint32 gil = athlete("Gil", "Poe", 2);
    const qint32 hal = athlete("Hal", "Roe", 1);
    const qint32 ivy = athlete("Ivy", "Sue", 2);
    const qint32 jo = athlete("Jo", "Tam", 1);
    // The final: lanes 3, 4, 2, 5, 1, 6 by prelim time.
    entry(ann, 2, "35.00", 1, 3, 1, 3, "34.00");
    entry(bea, 2, "35.10", 1, 4, 2, 3, "34.50");
    entry(eve, 2, "35.20", 1, 2, 1, 4, "35.00");
    entry(cyd, 2, "35.30", 1, 5, 2, 4, "35.50");
    entry(dee, 2, "35.40", 1, 1, 1, 2, "36.00");
    entry(fay, 2, "35.50", 1, 6, 2, 2, "36.50");
    entry(gil, 2, "36.00", 0, 0, 1, 5, "40.10");
    entry(hal, 2, "36.10", 0, 0, 2, 5, "40.50");
    entry(ivy, 2, "36.20", 0, 0, 1, 1, "9999.66");
    const qint32 jos = entry(jo, 2, "36.30", 0, 0, 2, 1, "39.00");
    // Jo's 39.00 is the best prelim time outside the six finalists, ahead of Gil's 40.10 and Hal's
    // 40.50. Marking Jo as scratched from the final means that taking the next times in plain
    // order would give a wrong result.
    exec(QStringLiteral("UPDATE entries SET finalscr = 'Y' WHERE EID = ?"), {jos});

    addEvent(3, "GIRLS", "10&UN", 200, "FREE RELAY", "1", "R");
    // A relay team is stored as an athlete row, with the relay letter as first name and the team
    // as last name. Its swimmers hang on the entry id through relaynames, in positions 1 to 4.
    const qint32 relay = athlete("A", "Aqua Club", 1, "10", "F");
    const qint32 relayEntry = entry(relay, 3, "140.00", 1, 3);
    int position = 0;
    for (qint32 leg : {ann, bea, eve, cyd})
        exec(QStringLiteral("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT) VALUES (?, ?, ?, 3)"),
             {relayEntry, leg, ++position});

    addEvent(4, "GIRLS", "9-10", 1, "DIVING", "1");
    entry(fay, 4, "150.50", 1, 1);
    entry(gil, 4, "120.00", 1, 2);
    // A score below one is stored without a leading zero, a form the sheet has to cope with.
    entry(hal, 4, ".50", 1, 3);

    addEvent(5, "GIRLS", "9-10", 500, "FREESTYLE", "1");
    addEvent(7, "GIRLS", "9-10", 1000, "FREESTYLE", "1");
    // Events 5 and 7 name each other as alternating. They have three and five heats, so the heats
    // cannot be paired one to one: two of event 7 are left over.
    exec(QStringLiteral("UPDATE events SET AlternatingEvents = '7' WHERE EVENTNUM = 5"));
    exec(QStringLiteral("UPDATE events SET AlternatingEvents = '5' WHERE EVENTNUM = 7"));
    const qint32 five[] = {ann, bea, eve};
    for (int h = 1; h <= 3; ++h)
        entry(five[h - 1], 5, QString::number(400 + h), h, 3);
    const qint32 seven[] = {cyd, dee, fay, gil, hal};
    for (int h = 1; h <= 5; ++h)
        entry(seven[h - 1], 7, QString::number(800 + h), h, 3);

    // Port LPT1 of the settings goes to a file of the test.
    lptFile = path(QStringLiteral("lpt1.out"));
    QSettings settings(path(QStringLiteral("corvalen.ini")), QSettings::IniFormat);
    // Only the port's target is replaced, so the normal printing path runs and its output can be
    // read back. sync() writes the setting to the ini file at once, before a build may read it.
    settings.setValue(QStringLiteral("Printing/LPT1"), lptFile);
    settings.sync();
}

void BuilderTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant BuilderTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void BuilderTest::addEvent(qint16 number, const QString& sex, const QString& age, int distance,
                           const QString& stroke, const QString& format, const QString& ir,
                           const QString& finals, const QString& prelims, const QString& lanes)
{
    // The short stroke is the first four letters, so FREESTYLE and FREE RELAY both become FREE.
    // The format argument is stored in the DESC column.
    exec(QStringLiteral(
             "INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
             "COURSE, IR, DESC, finals, Prelims, lanes, SUB, multiage) "
             "VALUES (?, ?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?, ?, '', 'NO')"),
         {number, sex, age, distance, stroke, stroke.left(4), ir, format, finals, prelims, lanes});
}

qint32 BuilderTest::athlete(const QString& first, const QString& last, qint32 team, const QString& age,
                            const QString& sex)
{
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, unat) VALUES (?, ?, ?, ?, ?, 0)"),
         {first, last, age, sex, team});
    // The highest id is taken as that of the row just inserted, which holds as long as ids
    // increase and nothing else inserts in between. entry() finds its id in the same way.
    return value(QStringLiteral("SELECT MAX(ID) FROM athletes")).toInt();
}

qint32 BuilderTest::entry(qint32 athleteId, qint16 event, const QString& seed, int finalHeat, int finalLane,
                          int prelimHeat, int prelimLane, const QString& prelimTime)
{
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, SEEDCOURSE, FINALHEAT, FINALLANE, "
                        "PRELIMHEAT, PRELIMLANE, PRELIMTIME, scr, Bonus, exhibition, ovc, MULTI) "
                        "VALUES (?, ?, ?, 'Y', ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
         {athleteId, event, seed, finalHeat, finalLane, prelimHeat, prelimLane, prelimTime});
    return value(QStringLiteral("SELECT MAX(EID) FROM entries")).toInt();
}

// A base set of choices limited to event 1; a test changes the fields it is about and passes the
// result to build().
HeatSheetOptions BuilderTest::options() const
{
    HeatSheetOptions o;
    o.opt = sheetdoc::HeatSheets;
    o.Opttimedfinal = 1;
    o.optnumbers = 1;
    o.txtstartnum = QStringLiteral("1");
    o.txtendnum = QStringLiteral("1");
    o.optcolumn = 1;
    o.optteam = 1;
    o.chkseedtimes = true;
    return o;
}

void BuilderTest::build(const HeatSheetOptions& o)
{
    // Cleared first so that a build which prints nothing cannot show the report of the one before.
    // A destination of -1 then means that no preview was asked for.
    printed.clear();
    printedDestination = -1;
    // The handler captures this fixture, so the former one is put back once the build is over.
    ReportPreviewHandler old =
        installReportPreview([this](const QString& p, qint16 destination, qint16 copies) {
            printed = p;
            printedDestination = destination;
            EXPECT_EQ(copies, 0);
        });
    // Removes the port output of an earlier build; if this one writes nothing to the port, the
    // file cannot be opened and lpt ends up empty.
    QFile::remove(lptFile);
    Sequence(o, state);
    if (!state.StopBuild)
        PRINTNOW(o, state);
    installReportPreview(old);
    QFile f(lptFile);
    lpt = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<BuilderTest::Row> BuilderTest::sheet(const QStringList& fields)
{
    std::vector<Row> out;
    QStringList quoted;
    // Column names are quoted so that one which is also an SQL keyword can still be selected.
    for (const QString& f : fields)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    // Reads in rowid order, because the order of the rows is part of what the tests compare. A
    // null becomes an empty string, so the two look the same to a test.
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT %1 FROM hstable ORDER BY rowid").arg(quoted.join(QLatin1Char(','))));
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        for (int i = 0; i < fields.size(); ++i)
            r.insert(fields[i], rs.field(i).isNull() ? QString() : rs.field(i).toString());
        out.push_back(r);
    }
    return out;
}

QStringList BuilderTest::column(const QString& field)
{
    QStringList out;
    for (const Row& r : sheet({field}))
        out << r.value(field);
    return out;
}

QStringList BuilderTest::lines(const QStringList& fields)
{
    QStringList out;
    for (const Row& r : sheet(fields)) {
        QStringList cells;
        for (const QString& f : fields)
            cells << r.value(f);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

std::optional<ReportPageModel> BuilderTest::layOut(const QString& name, QString& error)
{
    ReportTemplate t;
    if (!loadReportTemplate(name, t, error)) {
        // A template that does not load fails the test here as well as returning nothing. An error
        // from the layout itself is only passed back through the error argument, for the caller to
        // check.
        ADD_FAILURE() << error.toStdString();
        return std::nullopt;
    }
    DatabaseRowSource source(meetState().ReportDatabase);
    return layoutReport(t, source, {}, error);
}

QString BuilderTest::textOf(const ReportPageModel& model)
{
    QStringList all;
    for (const ReportPage& page : model.pages)
        all += page.lines();
    return all.join(QLatin1Char('\n'));
}
