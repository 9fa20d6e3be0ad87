#pragma once

#include "platform/report/reportlayout.h"
#include "sheets/sheetoptions.h"
#include "support/testmeet.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <ostream>
#include <vector>

// A small seeded age-group meet of 6 lanes for the heat sheet builder, written straight into the
// tables as entry and seeding leave them:
//   teams 1 Aqua Club (AQA), 2 Bears Swim (BRS), 3 UNATTACHED (UNAT);
//   event 1 GIRLS 9-10 100 FREE (timed final, finals seeded fast to slow) in two heats:
//     heat 1 lane 3 Cyd Day 68.10, lane 4 Dee Fox 70.00; heat 2 lane 2 Eve Ray 66.00, lane 3 Ann Lee
//     65.20, lane 4 Bea Kim 66.00; with a record, a message and a cut;
//   event 2 GIRLS 9-10 50 BACK, format 4 (prelims and finals), one final of six and four more prelim
//     swimmers (two alternates, a DQ, one scratched from the finals);
//   event 3 GIRLS 10&UN 200 FREE RELAY of Aqua Club "A" with four legs;
//   event 4 GIRLS 1M DIVING with three divers;
//   events 5 and 7, a pair of alternating events of 3 and 5 heats (one swimmer a heat).
class BuilderTest : public MeetTest
{
protected:
    void SetUp() override;

    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});

    // The options of a heat sheet of the whole meet, prelims, one column, nothing extra.
    HeatSheetOptions options() const;
    // Runs the range step and the build as the screen does; the template the output asked for is
    // in printed (its name), the bytes a port received in lpt.
    void build(const HeatSheetOptions& o);

    // The rows of hstable in stored order: field -> text ("" for Null).
    using Row = QMap<QString, QString>;
    std::vector<Row> sheet(const QStringList& fields);
    // One field of every row, in stored order.
    QStringList column(const QString& field);
    // The named fields of every row joined by "|", one text per row.
    QStringList lines(const QStringList& fields);

    // Adds an athlete (id returned) and an entry.
    qint32 athlete(const QString& first, const QString& last, qint32 team,
                   const QString& age = QStringLiteral("10"), const QString& sex = QStringLiteral("F"));
    qint32 entry(qint32 athleteId, qint16 event, const QString& seed, int finalHeat, int finalLane,
                 int prelimHeat = 0, int prelimLane = 0, const QString& prelimTime = QString());
    // The template `name` laid out over the rows of the report database; a template that does not load
    // is a failure and gives no pages. `error` says why there are none.
    std::optional<ReportPageModel> layOut(const QString& name, QString& error);
    // Every page's lines, joined by line breaks.
    static QString textOf(const ReportPageModel& model);

    void addEvent(qint16 number, const QString& sex, const QString& age, int distance, const QString& stroke,
                  const QString& format, const QString& ir = QStringLiteral("I"),
                  const QString& finals = QStringLiteral("F->S"),
                  const QString& prelims = QStringLiteral("F->S"),
                  const QString& lanes = QStringLiteral("6"));

    HeatSheetBuilder state;
    QString printed;
    qint16 printedDestination = -1;
    QByteArray lpt;
    QString lptFile;
};

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
