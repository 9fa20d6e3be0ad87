#pragma once

#include "scoringtest.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

// A meet with teams, athletes, events and results, and a scoring run driven through the entry
// point the scoring screen uses.
class ScoringRunTest : public ScoringTest
{
protected:
    void SetUp() override
    {
        ScoringTest::SetUp();
        meetState().NoviceUser = 0;
        meetState().SetupValues[SetupScoringOptions] = QString(30, QLatin1Char(' '));
        previous = installReportPreview([this](const QString& path, qint16 destination, qint16) {
            shown << path + QLatin1Char('@') + QString::number(destination);
        });
    }
    void TearDown() override
    {
        installReportPreview(previous);
        ScoringTest::TearDown();
    }

    // An event: number, sex word ("GIRLS", "BOYS", "MIXED"), kind.
    void event(int number, const char* sex = "GIRLS", const char* ir = "I", const char* complete = "Y",
               const char* stroke = "FREESTYLE")
    {
        exec(QStringLiteral("INSERT INTO events (eventnum, sx, eventsex, IR, LOW, HIGH, agegroup, eventdist, "
                            "strokename, COURSE, \"DESC\", completeres, score) VALUES (?, ?, ?, ?, '9', '10', "
                            "'9-10', 100, ?, 'Y', '1', ?, 'YES')"),
             {number, QString::fromLatin1(sex).left(1), QString::fromLatin1(sex), QString::fromLatin1(ir),
              QString::fromLatin1(stroke), QString::fromLatin1(complete)});
    }
    void athlete(int id, const char* last, const char* sex, int team, const char* first = "Ann",
                 const char* ir = "I")
    {
        exec(QStringLiteral("INSERT INTO athletes (ID, FIRST, LAST, SEX, AGE, CLUB, IR) VALUES (?, ?, ?, ?, '10', "
                            "?, ?)"),
             {id, QString::fromLatin1(first), QString::fromLatin1(last), QString::fromLatin1(sex), team,
              QString::fromLatin1(ir)});
    }
    // A result: athlete, event, time text, saved place.
    void result(int athleteId, int event, const char* time, int place, int heat = 1)
    {
        exec(QStringLiteral("INSERT INTO entries (ATHLETEID, EVENT, FINALTIME, scoreflag, FINALPLACE, FINALHEAT, "
                            "EXHIBITION, scr, Bonus, MULTI, finalscr, scoreplace, FINALPOINTS) VALUES "
                            "(?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 'N', 0, '')"),
             {athleteId, event, QString::fromLatin1(time), QString::fromLatin1(time), place, heat});
    }
    void pointValues(std::initializer_list<double> values, int division = 0, const char* column = "INDIV")
    {
        int place = 1;
        for (double v : values)
            exec(QStringLiteral("INSERT INTO points (SEX, PLACE, %1, DIVISION) VALUES ('', ?, ?, ?)")
                     .arg(QLatin1String(column)),
                 {place++, QString::number(v), division});
    }
    QStringList pointsOf(int event)
    {
        return column(QStringLiteral("SELECT FINALPOINTS FROM entries WHERE EVENT = ? ORDER BY EID"), {event});
    }
    QStringList placesOf(int event)
    {
        return column(QStringLiteral("SELECT scoreplace FROM entries WHERE EVENT = ? ORDER BY EID"), {event});
    }
    // One event's places and points as the run computes them, for the step's sex.
    void place(int event, const char* gender = "F")
    {
        state.CurScoreEvent = qint16(event);
        state.GenderLetter = QString::fromLatin1(gender);
        GetEventData(state.CurScoreEvent);
        FETCHPOINTS(state);
        AssignPoints(state, options);
    }
    QStringList report(const char* field)
    {
        QStringList out;
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT %1 FROM hstable WHERE \"NEXT\" = 555 ORDER BY \"SEQUENCE\", val(PLACE), TEAM")
                .arg(QLatin1String(field)));
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    // A run as the screen starts it: teams (0), individuals (1) or both (2); score type 1 + 2 + 4.
    void run(int teamIndiv = 0, int scoreType = 1, int start = 1, int end = 10)
    {
        options.txtstartnum = QString::number(start);
        options.txtendnum = QString::number(end);
        options.optIndivTeam = teamIndiv;
        qint16 s = qint16(start), e = qint16(end), seq = qint16(options.optsequence), ti = qint16(teamIndiv),
               st = qint16(scoreType), html = qint16(options.chkhtml), age = qint16(options.optages != 0);
        QString name = options.ComboSequences;
        SCORETHEM(state, options, runView ? *runView : view, s, e, seq, ti, st, html, age, name);
    }
    // Two teams, two girls each, in a girls' event with places 1 to 4.
    void twoTeamsOneEvent()
    {
        addTeam(1, QStringLiteral("Lakeview"), QStringLiteral("LAKE"));
        addTeam(2, QStringLiteral("Riverside"), QStringLiteral("RIV"));
        athlete(1, "Smith", "F", 1);
        athlete(2, "Jones", "F", 2);
        athlete(3, "Brown", "F", 1);
        athlete(4, "Green", "F", 2);
        event(1);
        result(1, 1, "30.10", 1);
        result(2, 1, "31.00", 2);
        result(3, 1, "32.00", 3);
        result(4, 1, "33.00", 4);
        pointValues({20, 17, 16, 15, 14});
    }

    ScoringState state;
    ScoringScreenOptions options;
    HeadlessScoringView view;
    ScoringView* runView = nullptr; // the screen run() hands to the run, when not `view`
    QStringList shown;
    ReportPreviewHandler previous;
};

