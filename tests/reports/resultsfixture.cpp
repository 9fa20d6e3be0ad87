/*
 * Seeds a small meet into the meet database, runs the results builder over it and reads back what
 * the run produced. A test adds events, athletes and entries after SetUp, takes its settings from
 * options, and hands them to run, apText or webPage. The report rows then stand in hstable of the
 * report database, where column, lines and layOutResults read them, so a run has to come first.
 * File output takes another path: the prompts are answered beforehand, and the saved file is read
 * back as text, which apEvents can break into events and swims.
 */
#include "resultsfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/report/databaserowsource.h"
#include "platform/report/reportcheck.h"
#include "platform/report/reporttemplate.h"
#include "store/meetstate.h"

#include <QDate>
#include <QFile>

void ResultsTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& m = meetState();
    // A fatal failure here ends SetUp and gtest skips the test body, so the code below can use
    // both databases.
    ASSERT_TRUE(m.MeetDatabase && m.ReportDatabase);
    m.LaneCount = 8;
    m.MeetTypeCode = 1;
    m.MastersMeet = 0;
    m.PreferredEntry = 0;
    m.MeetName = QStringLiteral("Spring Open");
    m.DateFormat = QStringLiteral("mm/dd/yyyy");
    // Emptying the tables first means that a test sees only the rows it adds itself. Table names
    // cannot be bound as parameters, hence the text substitution.
    for (const char* t : {"teams", "athletes", "entries", "events", "relaynames", "records", "messages", "cuts1",
                          "allsequences", "sequences", "meet", "splits", "divisions", "agegroups"})
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // The null QTime with a valid date gives midnight, so START is 2024-03-15 00:00.
    exec(QStringLiteral("INSERT INTO meet (NAMEE, START, LANES) VALUES (?, ?, 8)"),
         {m.MeetName, QDateTime(QDate(2024, 3, 15), QTime())});
    const QString team = QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (?, ?, ?)");
    exec(team, {1, "Sharks", "SHK"});
    exec(team, {2, "Dolphins", "DOL"});
    exec(team, {3, "UNATTACHED", "UNAT"});
    // Texts reported with a negative percent are dropped; the rest are kept in the order they
    // arrive.
    context.progress = [this](const QString& text, int percent) {
        if (percent >= 0)
            progress << text;
    };
}

void ResultsTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant ResultsTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void ResultsTest::addEvent(qint16 number, const QString& sex, int distance, const QString& stroke,
                           const QString& format, const QString& ir, const QString& low, const QString& high,
                           const QString& sub, const QString& multiage)
{
    // Any word other than GIRLS or BOYS gives X, not just MIXED.
    const QString sx = sex == QLatin1String("GIRLS") ? "F" : sex == QLatin1String("BOYS") ? "M" : "X";
    // A low age of "0" marks an open lower end: 0 and 10 give "10&UN", while 9 and 10 give "9-10".
    const QString age = low == QLatin1String("0") ? high + "&UN" : low + "-" + high;
    // IR precedes DESC here, the reverse of the ir and format arguments. FREESTYLE gives
    // ShortStroke "FREE" and strokecode "F".
    exec(QStringLiteral("INSERT INTO events (EVENTNUM, EVENTSEX, AgeGroup, EVENTDIST, STROKENAME, ShortStroke, "
                        "COURSE, IR, DESC, SX, LOW, HIGH, SUB, multiage, strokecode) "
                        "VALUES (?, ?, ?, ?, ?, ?, 'Y', ?, ?, ?, ?, ?, ?, ?, ?)"),
         {number, sex, age, distance, stroke, stroke.left(4), ir, format, sx, low, high, sub, multiage,
          stroke.left(1)});
}

qint32 ResultsTest::athlete(const QString& first, const QString& last, qint32 team, const QString& age,
                            const QString& sex)
{
    exec(QStringLiteral("INSERT INTO athletes (FIRST, LAST, AGE, SEX, CLUB, unat) VALUES (?, ?, ?, ?, ?, 0)"),
         {first, last, age, sex, team});
    // The highest ID is taken as that of the row just inserted, which relies on IDs rising with
    // each insert.
    return value(QStringLiteral("SELECT MAX(ID) FROM athletes")).toInt();
}

qint32 ResultsTest::result(qint32 athleteId, qint16 event, const QString& finalTime, int finalPlace, int finalHeat,
                           int finalLane, const QVariantMap& more)
{
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, FINALTIME, FINALPLACE, FINALHEAT, FINALLANE, "
                        "scr, Bonus, exhibition, ovc, MULTI) VALUES (?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
         {athleteId, event, finalTime, finalPlace, finalHeat, finalLane});
    const qint32 eid = value(QStringLiteral("SELECT MAX(EID) FROM entries")).toInt();
    // The keys of `more` are column names placed in the SQL, while the values are bound. These
    // updates follow the insert, so a key such as FINALTIME would replace the value given as an
    // argument.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        exec(QStringLiteral("UPDATE entries SET \"%1\" = ? WHERE EID = ?").arg(it.key()), {it.value(), eid});
    return eid;
}

void ResultsTest::threeGirls(qint16 event, qint32 team)
{
    // The event number is added to the first names, so event 1 has Ann1 and event 3 would have
    // Ann3, each a separate athlete row.
    const QString t = QString::number(event);
    result(athlete("Ann" + t, "Lee", team), event, "30.10", 1, 1, 1);
    result(athlete("Bea" + t, "Kim", team), event, "31.20", 2, 1, 2);
    result(athlete("Cyd" + t, "Day", team), event, "32.30", 3, 1, 3);
}

void ResultsTest::threeEvents(const QString& recordTime)
{
    addEvent(1, "GIRLS", 50, "FREESTYLE");
    threeGirls(1);
    exec("INSERT INTO records (EVENT, NAMEE, FIRST, LAST, TEAM, TIME, MM, DD, DATE, SUB) VALUES "
         "(1, 'Pool', 'Ann', 'Lee', 'Sharks', ?, '06', '15', '11', '')",
         {recordTime});
    exec("INSERT INTO messages (EVENT, MESSAGE1, MESSAGE2, MESSAGE3) VALUES (1, 'Warm up in lanes 1-3', '', '')");
    addEvent(2, "MIXED", 200, "FREE RELAY", "1", "R");
    // A relay team is stored as an athlete row, here "A" of Sharks, and its entry carries the
    // team's time.
    const qint32 relay = athlete("A", "Sharks", 1, "10");
    // Two keys lead to the relay's details: relaynames refers to the entry id, splits to the
    // team's athlete id. The splits are running totals 35 seconds apart, and the fourth, 2:20.00,
    // equals the final time of 140.00.
    const qint32 eid = result(relay, 2, "140.00", 1);
    result(athlete("B", "Dolphins", 2, "10"), 2, "141.00", 2, 1, 2);
    int position = 0;
    for (const char* n : {"Jane", "Ann", "Eve", "Bo"}) {
        const qint32 leg = athlete(QString::fromLatin1(n), "Legg", 1, "12");
        exec("INSERT INTO relaynames (RELAYID, NAMEE, POSITION, EVENT, ROUND) VALUES (?, ?, ?, 2, 'F')",
             {eid, leg, ++position});
    }
    // Split times as the splits editor keeps them: as typed, a leading colon under a minute.
    for (int n = 1; n <= 4; ++n)
        exec("INSERT INTO splits (ATHLETE, EVENT, ROUND, SPLITNUM, TIME) VALUES (?, 2, 'F', ?, ?)",
             {relay, n, QStringList({":35.00", "1:10.00", "1:45.00", "2:20.00"})[n - 1]});
    addEvent(3, "GIRLS", 100, "BACKSTROKE", "4");
    // The two finalists swim in different heats, Fay in heat 2 and Gil in heat 1, so place order
    // and heat order differ.
    result(athlete("Fay", "Orr"), 3, "70.00", 1, 2, 4, {{"PRELIMTIME", "71.00"}, {"PRELIMPLACE", 1}});
    result(athlete("Gil", "Poe"), 3, "72.00", 2, 1, 4, {{"PRELIMTIME", "73.00"}, {"PRELIMPLACE", 2}});
}

MeetResultsOptions ResultsTest::options(int first, int last) const
{
    MeetResultsOptions o;
    o.opttype = resultstype::Complete;
    o.optinclude = 1;
    o.optcolumn = 1;
    o.optnumbers = 1;
    o.optteam = 1;
    o.txtstartnum = QString::number(first);
    o.txtendnum = QString::number(last);
    // The 16 characters of text are padded to 40, which puts the "0" at index 40.
    o.ComboSequences = QStringLiteral("NO SEQUENCE USED").leftJustified(40) + QStringLiteral("0");
    return o;
}

void ResultsTest::run(MeetResultsOptions& o)
{
    // Cleared so that a run which shows no preview leaves this empty instead of keeping the
    // previous run's template.
    printed.clear();
    ReportPreviewHandler old = installReportPreview([this](const QString& p, qint16 destination, qint16 copies) {
        printed = p;
        EXPECT_EQ(destination, 0);
        EXPECT_EQ(copies, 0);
    });
    // The state is a member shared by all runs in a test, so the opening values are applied before
    // each print.
    meetResultsOpeningValues(state);
    printMeetResults(o, state, context);
    // The handler captures this fixture, so the earlier one is put back before the fixture can go
    // away.
    installReportPreview(old);
}

QString ResultsTest::apText(MeetResultsOptions o)
{
    o.ChkAPFormat = true;
    const QString file = path("APResults.txt");
    // The file answer and the expected message must be set up before the run that meets them;
    // verifyPrompts checks them afterwards. The options are a copy, so the caller's stay without
    // the AP flag.
    answerSaveFile(file);
    expectMsg("AP Results", "File saved as " + file, vb::OK);
    run(o);
    verifyPrompts();
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    // The file is opened without text translation, so its "\r\n" line ends survive for apEvents to
    // split on.
    return QString::fromLatin1(f.readAll());
}

QString ResultsTest::webPage(MeetResultsOptions o)
{
    o.chkHTML = true;
    const QString file = path("Results.htm");
    answerSaveFile(file);
    // Four blanks stand before the path here, where the AP message has one.
    expectMsg(QStringLiteral("Saved"), QStringLiteral("File saved as    ") + file, vb::OK);
    run(o);
    verifyPrompts();
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll());
}

QStringList ResultsTest::column(const QString& field)
{
    QStringList out;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT \"%1\" FROM hstable ORDER BY rowid").arg(field));
    // Null and empty text both come out as "", so a test cannot tell them apart here.
    for (; !rs.eof(); rs.moveNext())
        out << (rs.field(0).isNull() ? QString() : rs.field(0).toString());
    return out;
}

QStringList ResultsTest::lines(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    // The SELECT list follows the order of `fields`, so field i of a row belongs to name i.
    QStringList out;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT %1 FROM hstable ORDER BY rowid").arg(quoted.join(QLatin1Char(','))));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList parts;
        for (int i = 0; i < fields.size(); ++i)
            parts << (rs.field(i).isNull() ? QString() : rs.field(i).toString());
        out << parts.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ResultsTest::trimmedLines(const QStringList& fields)
{
    QStringList out;
    for (const QString& row : lines(fields)) {
        // Empty parts are kept by the split, so the number of bars stays the same: " 1 |Ann1 |"
        // becomes "1|Ann1|".
        QStringList p = row.split(QLatin1Char('|'));
        for (QString& f : p)
            f = f.trimmed();
        out << p.join(QLatin1Char('|'));
    }
    return out;
}

ResultsPaper layOutResults(const QString& templateName)
{
    ResultsPaper p;
    ReportTemplate t;
    QString error;
    // EXPECT is used because the ASSERT macros need a function returning void.
    EXPECT_TRUE(loadReportTemplate(templateName, t, error)) << error.toStdString();
    DatabaseRowSource source(meetState().ReportDatabase);
    p.model = layoutReport(t, source, {}, error);
    EXPECT_TRUE(p.model.has_value()) << error.toStdString();
    // Without a model there are no pages to read; the caller gets empty lines along with the
    // failure already recorded.
    if (!p.model)
        return p;
    for (const ReportPage& page : p.model->pages)
        p.lines << page.lines();
    for (const ReportLayoutFinding& f : checkReportLayout(*p.model))
        ADD_FAILURE() << f.describe(templateName).toStdString();
    return p;
}

QList<std::pair<QString, QStringList>> apEvents(const QString& text)
{
    QList<std::pair<QString, QStringList>> out;
    QStringList paragraph;
    // Ends the current event: joins its lines with blanks, cuts them at semicolons and drops empty
    // pieces. "Ann Lee," and "30.10; Bea Kim, 31.20;" give two swims, "Ann Lee, 30.10" and "Bea
    // Kim, 31.20".
    const auto close = [&] {
        if (out.isEmpty())
            return;
        for (const QString& swim : paragraph.join(QLatin1Char(' ')).split(QLatin1Char(';')))
            if (!swim.simplified().isEmpty())
                out.last().second << swim.simplified();
        paragraph.clear();
    };
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 1; i < lines.size(); ++i) { // the first line is the meet's heading
        const QString& line = lines[i];
        // A title starts in the first column and ends in a colon, which is cut off. The previous
        // event is closed first, because close adds its swims to the last entry of the list.
        if (line.endsWith(QLatin1Char(':')) && !line.startsWith(QLatin1Char(' '))) {
            close();
            out.append({line.chopped(1), {}});
        } else if (line == QLatin1String("PRELIM RESULTS") || line == QLatin1String("GIRLS") ||
                   line == QLatin1String("BOYS")) {
            close();
            out.append({line, {}});
        } else if (!line.trimmed().isEmpty()) {
            paragraph << line;
        }
    }
    // No title follows the last event, so its swims are added here.
    close();
    return out;
}
