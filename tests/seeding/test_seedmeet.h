#pragma once

#include "seeding/seeding.h"
#include "seedsetuptest.h"

#include <QString>
#include <QStringList>

#include <vector>

// A meet to seed: the seeding set-up meet (6 lanes, standard patterns, teams Aqua 1, Bears 2,
// Cats 3, UNATTACHED 4) with course order "YSL", entered by time, and helpers that write events,
// athletes and entries and read back what the run left.
class SeedMeetTest : public SeedSetupTest
{
protected:
    void SetUp() override;

    struct Event {
        int number = 1;
        QString desc = QStringLiteral("1"); // format code
        QString lanes;                      // "p/f" or "f"
        QString prelims = QStringLiteral("F->S");
        QString finals = QStringLiteral("F->S");
        QString ir = QStringLiteral("I");
        QString stroke = QStringLiteral("FREESTYLE");
        QString multiage = QStringLiteral("NO");
        QString sub;
    };
    void addEvent(const Event& e);
    // A timed final of `lanes` lanes ("" for the pool's).
    void addFinal(int number, const QString& lanes = QString(),
                  const QString& finals = QStringLiteral("F->S"));

    struct Entry {
        QString first = QString();
        QString last = QString();
        int team = 1;
        QString seed = QStringLiteral("30.00");
        QString course = QStringLiteral("Y");
        int scr = 0;
        int bonus = 0;
        int exhibition = 0;
        int finalHeat = 0; // as entered (a meet entered by heat and lane), or left by an earlier seeding
        int finalLane = 0;
        QString subb = QString();
    };
    qint64 addAthlete(const QString& first, const QString& last, int team = 1,
                      const QString& ir = QStringLiteral("I"));
    qint64 addEntry(int event, qint64 athlete, const Entry& e);
    // Each entry with an athlete of its own.
    std::vector<qint64> addEntries(int event, const std::vector<Entry>& entries);
    // n entries with seed times 20.01, 20.02 ... (fastest first), athletes "S<i>".
    std::vector<qint64> addTimed(int event, int n, int team = 1);

    // "heat:lane" of each entry, in the order given, of the finals or the prelims round.
    QString finals(const std::vector<qint64>& eids);
    QString prelims(const std::vector<qint64>& eids);
    QVariant field(qint64 eid, const QString& name);
    int intField(qint64 eid, const QString& name) { return field(eid, name).toInt(); }

    // A run over first..last as the screen hands it, the prompts to be scripted by the test.
    SeedRun runFor(const QString& first, const QString& last);
    // SEEDNOW over first..last, expecting the completion message and nothing else.
    void seed(int first, int last);
    QString completion(const QString& first, const QString& last);

    QString meetFolder();
};
