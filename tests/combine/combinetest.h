#pragma once

#include "combine/combinerun.h"
#include "platform/db/database.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// The current meet data1 and two earlier meets data2 and data3 of the same program folder, each a
// copy of the test meet as the program's start-up leaves it; events, teams, athletes and entries are
// added by plain statements, as another installation would have written them.
class CombineTest : public MeetTest
{
protected:
    void SetUp() override;

    // The database file of a meet folder.
    QString meetFile(const QString& folder) const;
    std::shared_ptr<Database> meet(const QString& folder);

    void addEvent(Database& db, int number, const QString& ir = QStringLiteral("I"),
                  const QString& format = QStringLiteral("1"), const QString& stroke = QStringLiteral("FREESTYLE"),
                  const QString& sex = QStringLiteral("GIRLS"));
    qint64 addTeam(Database& db, const QString& name, const QString& initials);
    qint64 addAthlete(Database& db, const QString& first, const QString& last, qint64 team,
                      const QString& sex = QStringLiteral("F"), const QVariant& reg = QVariant(),
                      const QString& ir = QStringLiteral("I"));
    qint64 addEntry(Database& db, qint64 athlete, int event, const QVariant& seed, const QVariant& prelim,
                    const QVariant& final);

    // A run over start..finish of the listed folders with the screen's defaults (seed basis, all
    // transitions NOT USED, seeding by prelim time).
    CombineRun runOf(int start, int finish, const QStringList& folders) const;

    // "first|prelimplace" of event `event` of the current meet, in place order.
    static QStringList placesOf(int event);
    // Events 2..last added to `src` and the current meet, and one swimmer of `team` in each of the
    // events 1..last of `src`.
    void oneSwimmerPerEvent(Database& src, qint64 team, int last);
    // `combine(run)` while another process holds the meet file of `folder` from the start of event
    // `event` on (released when the run ends); what the run returned.
    bool runWithSourceLockedAt(CombineRun& run, const QString& folder, int event,
                               const std::function<bool(CombineRun&)>& combine);
};

// Two earlier meets open beside the current one (a: data2, b: data3), event 1 in all three.
class TwoSourcesTest : public CombineTest
{
protected:
    void SetUp() override;

    // A run over event 1 that ranks by final time, with `autoPerMeet` automatic qualifiers per meet
    // and `atLarge` more.
    CombineRun finalsRun(int autoPerMeet, int atLarge,
                         const QStringList& folders = {QStringLiteral("DATA2"), QStringLiteral("DATA3")}) const;

    std::shared_ptr<Database> a;
    std::shared_ptr<Database> b;
};
