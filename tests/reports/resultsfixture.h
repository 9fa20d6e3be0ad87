#pragma once

#include "platform/report/reportlayout.h"
#include "reports/meetresults.h"
#include "support/testmeet.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <ostream>
#include <vector>

// A small age-group meet for the meet results builder, written straight into the tables as results
// entry leaves them: teams 1 Sharks (SHK), 2 Dolphins (DOL), 3 UNATTACHED (UNAT); events are added by
// each test (addEvent) with their swimmers (athlete, result).
class ResultsTest : public MeetTest
{
protected:
    void SetUp() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});

    // An events row: sex word "GIRLS"/"BOYS"/"MIXED" gives SX F/M/X.
    void addEvent(qint16 number, const QString& sex, int distance, const QString& stroke, const QString& format = "1",
                  const QString& ir = QStringLiteral("I"), const QString& low = QStringLiteral("9"),
                  const QString& high = QStringLiteral("10"), const QString& sub = QString(),
                  const QString& multiage = QStringLiteral("NO"));
    qint32 athlete(const QString& first, const QString& last, qint32 team = 1, const QString& age = QStringLiteral("10"),
                   const QString& sex = QStringLiteral("F"));
    // An entry with its final result (place, heat and lane) and any further fields.
    qint32 result(qint32 athleteId, qint16 event, const QString& finalTime, int finalPlace, int finalHeat = 1,
                  int finalLane = 1, const QVariantMap& more = {});
    // Event n: a timed final of three girls 30.10, 31.20, 32.30 (places 1-3, lanes 1-3).
    void threeGirls(qint16 event, qint32 team = 1);
    // Events 1-3: a timed final of three girls with a pool record of `recordTime` and a message (1), a
    // relay timed final with its legs and splits (2), a girls' prelim-final event (3).
    void threeEvents(const QString& recordTime);

    // The options of a Complete Meet Results run of events first..last: all times, one column.
    MeetResultsOptions options(int first, int last) const;
    // The run as the screen calls it; the template shown is in printed.
    void run(MeetResultsOptions& o);

    // The AP text that a run with these options writes (AP format on, saved and told as the screen does).
    QString apText(MeetResultsOptions o);
    // The file a run with "Print in HTML Format" writes (saved and told as the screen does).
    QString webPage(MeetResultsOptions o);

    // One field of every row of hstable in stored order ("" for Null).
    QStringList column(const QString& field);
    // The named fields of every row joined by "|", one text per row.
    QStringList lines(const QStringList& fields);
    // The same with every field trimmed.
    QStringList trimmedLines(const QStringList& fields);

    MeetResultsState state;
    MeetResultsContext context;
    QString printed;
    QStringList progress;
    int lane = 0;
};

// The rows of the report table laid out through a results template as paper: every page's lines in
// order; each finding of the layout check is a failure.
struct ResultsPaper {
    QStringList lines;
    std::optional<ReportPageModel> model;
};
ResultsPaper layOutResults(const QString& templateName);

// The media text's events in their order, each title with its swims; the lines of a paragraph are
// joined again and every run of blanks is made one, so a swim broken over two lines reads whole. The
// heading lines "PRELIM RESULTS", "GIRLS" and "BOYS" stand as entries of their own, without swims.
QList<std::pair<QString, QStringList>> apEvents(const QString& text);

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
