/*
 * Builds the small meet that the special report tests run on, and gives them short calls to add
 * rows, start a report and read what it printed. SetUp resets the meet settings, fills the tables
 * and, as its last step, redirects report printing into the printed list. A test then adds
 * entries, runs a report with options() and run(), and reads tables through value() and column()
 * or pages through printedLines() and pdfText(). The SQL helpers share the one MeetDatabase of the
 * meet state, so the base SetUp has to open it first.
 */
#include "specialfixture.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

void SpecialTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    // These settings live in the shared meet state, so they are set again for each test; a test
    // that switches DqCodeSet to 1 does not change the next one.
    s.ReportFolder = home();
    s.NetworkUserLevel = 1;
    s.MastersMeet = 0;
    s.MeetTypeCode = 1;
    s.DqCodeSet = 0;
    exec(QStringLiteral("DELETE FROM meet"));
    exec(QStringLiteral("INSERT INTO meet (NAMEE, HEAD1, LOCATION) VALUES ('Spring Dual', 'Aqua Bears at Westside', "
                        "'Harbor Pool')"));
    exec(QStringLiteral("DELETE FROM points"));
    // Relay points are twice the individual ones: first place pays 6 or 12, fifth place 1 or 2.
    // The expected sheets are worked out from these numbers.
    const int points[] = {6, 4, 3, 2, 1};
    for (int place = 1; place <= 5; ++place)
        exec(QStringLiteral("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('F', ?, ?, ?, 0)"),
             {place, QString::number(points[place - 1]), QString::number(points[place - 1] * 2)});
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (1, 'Aqua Bears', 'AB')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (2, 'Westside Waves', 'WSW')"));
    exec(QStringLiteral("INSERT INTO teams (TEAMID, NAMEE, INITIALS) VALUES (3, 'UNATTACHED', 'unat')"));
    const auto event = [&](int n, const char* ir, const char* desc, const char* stroke, int dist, const char* shortStroke) {
        // The bound values follow the column list, not the order of the lambda's parameters.
        exec(QStringLiteral("INSERT INTO events (EVENTNUM, SX, EVENTSEX, IR, LOW, HIGH, agegroup, EVENTDIST, STROKENAME, "
                            "shortstroke, COURSE, \"DESC\") VALUES (?, 'F', 'GIRLS', ?, '9', '10', '9-10', ?, ?, ?, 'Y', ?)"),
             {n, ir, dist, stroke, shortStroke, desc});
    };
    event(1, "I", "1", "FREESTYLE", 100, "Free");
    event(2, "I", "4", "BACKSTROKE", 100, "Back");
    event(3, "R", "4", "FREESTYLE RELAY", 200, "Free Relay");
    event(4, "I", "1", "DIVING", 1, "Diving");
    addAthlete(101, "Ann", "Avery", 1);
    addAthlete(102, "Beth", "Brook", 2);
    addAthlete(103, "Cara", "Cole", 1);
    addAthlete(104, "Dana", "Dunn", 1);
    addAthlete(105, "Erin", "Ely", 2);
    addAthlete(106, "kimmy", "roe", 1, QStringLiteral("12"));
    addAthlete(107, "Una", "Tached", 3);
    addAthlete(108, "Faye", "Fisk", 2);
    // A relay is a row in athletes too: IR is R, the first name is the relay letter and the last
    // name the team, so an entry refers to it by id like a swimmer.
    addAthlete(201, "A", "Aqua Bears", 1, QStringLiteral("9-10"), QStringLiteral("R"));
    addAthlete(202, "A", "Westside Waves", 2, QStringLiteral("9-10"), QStringLiteral("R"));
    addAthlete(203, "B", "Aqua Bears", 1, QStringLiteral("9-10"), QStringLiteral("R"));

    m_oldPreview = catchPrintedReports(printed);
}

void SpecialTest::TearDown()
{
    installReportPreview(m_oldPreview);
    MeetTest::TearDown();
}

void SpecialTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

QVariant SpecialTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

QStringList SpecialTest::column(const QString& sql, const QVariantList& params)
{
    QStringList out;
    // A Null field comes back as an empty string, so a test that must tell the two apart wraps the
    // column in ifnull.
    for (Recordset rs = meetState().MeetDatabase->openRecordset(sql, params); !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

void SpecialTest::addEntry(const Entry& e)
{
    // Only a null QString becomes a database Null; an empty text such as "" is stored as an empty
    // text.
    const auto time = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME, FINALPLACE, FINALHEAT, "
                        "EXHIBITION, scr, Bonus, DQ, DQPrelims, RI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {e.athlete, e.event, time(e.seed), time(e.prelim), time(e.final), e.finalPlace, e.finalHeat,
          e.exhibition ? -1 : 0, e.scratched ? -1 : 0, e.bonus ? -1 : 0, e.dq, e.dqPrelims, e.ri});
}

void SpecialTest::addAthlete(int id, const QString& first, const QString& last, int club, const QString& age,
                             const QString& ir, const QString& sex)
{
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, CLUB, AGE, IR, SEX, SCHOOLYR) VALUES (?, ?, ?, ?, ?, ?, ?, 'SR')"),
         {id, first, last, club, age, ir, sex});
}

// The swimmer's athlete id goes into the column NAMEE. Round is P for prelims or F for finals.
void SpecialTest::addLeg(int team, const QString& letter, const QString& round, int position, int athlete, int event)
{
    exec(QStringLiteral("INSERT INTO relaynames (TEAM, LETTER, ROUND, POSITION, NAMEE, EVENT, SEX, AGE) VALUES (?, ?, ?, ?, ?, "
                        "?, 'F', '9-10')"),
         {team, letter, round, position, athlete, event});
}

void SpecialTest::addRecord(int event, const QString& set, const QString& time, const QString& first,
                            const QString& last)
{
    exec(QStringLiteral("INSERT INTO records (EVENT, NAMEE, TIME, FIRST, LAST, TEAM, DATE) VALUES (?, ?, ?, ?, ?, "
                        "'Old Club', '06/15/11')"),
         {event, set, time, first, last});
}

SpecialReportOptions SpecialTest::options(qint16 type)
{
    SpecialReportOptions o;
    o.opttype = type;
    o.comboteam = specialReportTeamItems();
    o.comboteams = o.comboteam;
    return o;
}

SpecialReportRun SpecialTest::run(qint16 first, qint16 last)
{
    SpecialReportRun r;
    r.FirstIndex = first;
    r.LastIndex = last;
    r.IndexStep = 1;
    FillEventList(r.EventListLines, false, 2);
    return r;
}

QStringList SpecialTest::printedLines() const
{
    // Gives no lines when nothing was printed or when the last report has no laid-out model.
    QStringList lines;
    if (printed.empty() || !printed.back().model)
        return lines;
    for (const ReportPage& p : printed.back().model->pages)
        lines << p.lines();
    return lines;
}

QString SpecialTest::pdfText()
{
    return lastPrintedPdfText(printed, path(QStringLiteral("report.pdf")));
}
