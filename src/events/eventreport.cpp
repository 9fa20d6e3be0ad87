/*
 * Builds the rows of an event list printout. The events rows of the meet are first read into
 * memory as lines, then written to the scratch table in one transaction, in event order; for a
 * combination list, a line may take a later one with it as its partner. prepareEventListReport
 * runs that fill before setting the page header and turns an exception from either step into a
 * message and false.
 */
#include "events/eventreport.h"

#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/eventlines.h"
#include "store/meetstate.h"

#include <QList>

namespace
{
struct Line {
    QString number;
    QString title;
    QString rounds;
    QString lanes;
    QString fee;
    QString key; // age group, distance, stroke and kind: what a combination pairs on
    // Two lines pair only when these differ; the value X keeps a line from being paired at all.
    QString sx;
    // Set once a line has its row or is taken as a partner, so that it does not get a second row.
    bool used = false;
};

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

void fillEventListTable(bool combination)
{
    MeetState& s = meetState();
    Database& meet = meetDatabase();
    Database& report = s.ReportDatabase ? *s.ReportDatabase : meet;
    QList<Line> lines;
    {
        // The fields below are read by position, 0 to 18, so the column order here must stay in
        // step with them.
        Recordset rs = meet.openRecordset(QStringLiteral(
            "SELECT eventnum, Sub, eventsex, AgeGroup, subagegroup, eventdist, Course, strokename, "
            "ShortStroke, IR, "
            "Low, High, senior, DESC, preseed, fee, rounds, lanes, sx FROM events ORDER BY eventnum, Sub"));
        for (; !rs.eof(); rs.moveNext()) {
            EventFields e;
            e.EVENTNUM = rs.field(0).toInt();
            e.SUB = text(rs.field(1));
            e.EVENTSEX = text(rs.field(2));
            e.agegroup = text(rs.field(3));
            e.SubAgeGroup = text(rs.field(4));
            e.EVENTDIST = rs.field(5).toInt();
            e.COURSE = text(rs.field(6));
            e.STROKENAME = text(rs.field(7));
            e.shortstroke = text(rs.field(8));
            e.IR = text(rs.field(9));
            e.LOW = text(rs.field(10));
            e.HIGH = text(rs.field(11));
            e.SENIOR = text(rs.field(12));
            e.DESC = text(rs.field(13));
            e.PRESEED = text(rs.field(14));
            e.FEE = text(rs.field(15));
            Line l;
            // Event 12 with Sub "A " gives "12A".
            l.number = QString::number(e.EVENTNUM) + e.SUB.trimmed();
            l.title = eventDescription(e);
            l.rounds = text(rs.field(16)) == QLatin1String("P/F") ? QStringLiteral("Prelims/Finals")
                                                                  : QStringLiteral("Timed Final");
            l.lanes = text(rs.field(17));
            l.fee = e.FEE.trimmed();
            l.key = e.agegroup + QLatin1Char('|') + QString::number(e.EVENTDIST) + QLatin1Char('|') +
                    e.STROKENAME + QLatin1Char('|') + e.IR;
            l.sx = text(rs.field(18));
            lines.append(l);
        }
    }
    // The report database may be the meet database itself; the recordset above has gone out of
    // scope before the writing starts.
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM hstable6"));
    const QString insert =
        QStringLiteral("INSERT INTO hstable6 (\"ORDER\", EVENT, MESSAGE1, MESSAGE2, MESSAGE3, ROUND, "
                       "LANE, TIME) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    int order = 0;
    for (int i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        if (l.used)
            continue;
        l.used = true;
        QString partnerNumber, partnerTitle;
        if (combination) {
            for (int j = i + 1; j < lines.size(); ++j) {
                Line& m = lines[j];
                // The search takes the first later line that fits and stops, so a third event with
                // the same key gets a row of its own or waits for another partner.
                if (!m.used && m.key == l.key && m.sx != l.sx && m.sx != QLatin1String("X") &&
                    l.sx != QLatin1String("X")) {
                    m.used = true;
                    partnerNumber = m.number;
                    partnerTitle = m.title;
                    break;
                }
            }
        }
        // Rounds shrink to "P" or "T" here. Rounds, lanes and fee come from the first event of a
        // pair; the partner gives only its number and title.
        report.execute(insert, {++order, l.number, l.title, partnerNumber, partnerTitle, l.rounds.left(1),
                                l.lanes.left(5), l.fee});
    }
    t.commit();
}

bool prepareEventListReport(bool combination)
{
    try {
        fillEventListTable(combination);
        SetReportHeader();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("The event list cannot be printed:\r%1").arg(QString::fromUtf8(e.what())),
               vb::Critical);
        return false;
    }
}
