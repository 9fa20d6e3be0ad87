#include "scoredmeet.h"

#include "platform/db/database.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

namespace
{

struct EventRow {
    int number;
    const char* sex;
    const char* ir;
    const char* low;
    const char* high;
    const char* group;
};

} // namespace

void ScoredMeetTest::SetUp()
{
    ScoringTest::SetUp();
    meetState().NoviceUser = 0;
    meetState().SetupValues[SetupScoringOptions] = QString(30, QLatin1Char(' '));
    previous = installReportPreview([this](const QString& path, qint16 destination, qint16) {
        shown << path + QLatin1Char('@') + QString::number(destination);
    });
    addTeam(LAKE, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
    addTeam(RIVS, QStringLiteral("Riverside"), QStringLiteral("RIVS"));
    addTeam(UNAT, QStringLiteral("Unattached"), QStringLiteral("UNAT"));
    const int indiv[] = {7, 5, 4, 3, 2, 1};
    for (int p = 1; p <= 6; ++p)
        exec(QStringLiteral("INSERT INTO points (SEX, PLACE, INDIV, RELAY, DIVISION) VALUES ('', ?, ?, ?, 0)"),
             {p, QString::number(indiv[p - 1]),
              p == 1 ? QStringLiteral("14") : p == 2 ? QStringLiteral("10") : p == 3 ? QStringLiteral("8") : QString()});
    const EventRow events[] = {{1, "GIRLS", "I", "0", "8", "8 & Under"},
                               {2, "BOYS", "I", "0", "8", "8 & Under"},
                               {3, "GIRLS", "I", "9", "10", "9-10"},
                               {4, "BOYS", "I", "9", "10", "9-10"},
                               {5, "GIRLS", "R", "9", "10", "9-10"}};
    for (const EventRow& e : events)
        exec(QStringLiteral("INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup, eventdist, "
                            "strokename, COURSE, \"DESC\", completeres, score) VALUES (?, ?, ?, ?, ?, ?, ?, 100, "
                            "'FREESTYLE', 'Y', '1', 'Y', 'YES')"),
             {e.number, QString::fromLatin1(e.sex) == QLatin1String("BOYS") ? QStringLiteral("M") : QStringLiteral("F"),
              QString::fromLatin1(e.sex), QString::fromLatin1(e.ir),
              QString::fromLatin1(e.low), QString::fromLatin1(e.high), QString::fromLatin1(e.group)});

    swim(1, LAKE, 1, "30.00");
    swim(1, RIVS, 2, "31.00");
    swim(1, LAKE, 2, "31.00");
    swim(1, UNAT, 4, "32.00");
    swim(1, RIVS, 5, "33.00");
    swim(1, LAKE, 6, "9999.66", Swim::DQ);
    swim(1, RIVS, 7, "34.00", Swim::Exhibition);
    swim(2, RIVS, 1, "30.00");
    swim(2, LAKE, 2, "31.00");
    swim(2, RIVS, 3, "32.00");
    swim(3, LAKE, 1, "30.00");
    swim(3, RIVS, 2, "31.00");
    swim(3, LAKE, 3, "32.00");
    swim(3, RIVS, 3, "32.00");
    swim(3, LAKE, 5, "33.00");
    swim(3, RIVS, 6, "34.00");
    swim(3, LAKE, 7, "35.00");
    swim(4, RIVS, 1, "30.00");
    swim(4, LAKE, 2, "31.00");
    swim(4, RIVS, 2, "31.00");
    swim(4, RIVS, 2, "31.00");
    swim(4, LAKE, 5, "32.00");
    swim(5, RIVS, 1, "2:00.00", Swim::Plain, "R");
    swim(5, LAKE, 2, "2:01.00", Swim::Plain, "R");
    swim(5, RIVS, 3, "2:02.00", Swim::Plain, "R");
    swim(5, LAKE, 4, "9999.66", Swim::DQ, "R");
}

void ScoredMeetTest::TearDown()
{
    installReportPreview(previous);
    ScoringTest::TearDown();
}

void ScoredMeetTest::swim(int event, Team team, int place, const char* time, Swim kind, const char* ir)
{
    const bool girls = event == 1 || event == 3 || event == 5;
    const bool young = event <= 2;
    const int id = nextAthlete++;
    const QString initials = team == LAKE ? QStringLiteral("L") : team == RIVS ? QStringLiteral("R") : QStringLiteral("U");
    exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {id, QStringLiteral("Swimmer"), initials + QString::number(id), girls ? QStringLiteral("F") : QStringLiteral("M"),
          young ? QStringLiteral("8") : QStringLiteral("10"), int(team), QString::fromLatin1(ir)});
    // Times like "2:00.00" are kept as the seconds they stand for.
    QString t = QString::fromLatin1(time);
    if (t.contains(QLatin1Char(':')))
        t = QString::number(t.section(QLatin1Char(':'), 0, 0).toInt() * 60 + t.section(QLatin1Char(':'), 1).toDouble(),
                            'f', 2);
    exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, FINALTIME, scoreflag, FINALPLACE, FINALHEAT, "
                        "EXHIBITION, scr, Bonus, MULTI, finalscr, scoreplace, FINALPOINTS) VALUES "
                        "(?, ?, ?, ?, ?, 1, ?, 0, 0, 0, 'N', 0, '')"),
         {id, event, t, t, place, kind == Swim::Exhibition ? -1 : 0});
}

void ScoredMeetTest::run(int teamIndiv, int scoreType, int start, int end)
{
    options.txtstartnum = QString::number(start);
    options.txtendnum = QString::number(end);
    options.optIndivTeam = teamIndiv;
    qint16 s = qint16(start), e = qint16(end), seq = qint16(options.optsequence), ti = qint16(teamIndiv),
           st = qint16(scoreType), html = qint16(options.chkhtml), age = qint16(options.optages != 0);
    QString name = options.ComboSequences;
    SCORETHEM(state, options, view, s, e, seq, ti, st, html, age, name);
}

QStringList ScoredMeetTest::report(const char* field)
{
    QStringList out;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT %1 FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE), TEAM")
            .arg(QLatin1String(field)));
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

QStringList ScoredMeetTest::pointsOf(int event)
{
    return column(QStringLiteral("SELECT FINALPOINTS FROM entries WHERE EVENT = ? ORDER BY EID"), {event});
}

QStringList ScoredMeetTest::placesOf(int event)
{
    return column(QStringLiteral("SELECT scoreplace FROM entries WHERE EVENT = ? ORDER BY EID"), {event});
}
