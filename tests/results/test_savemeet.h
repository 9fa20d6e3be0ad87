#pragma once

#include "results/resultsstate.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// A small meet for the save: events, teams, athletes and entries written directly, the working rows
// of the shown round written into hstable6 as the screen's loading leaves them, and the screen's
// state for that round. The save runs as the screen runs it (saveevent on the state).
class SaveMeet : public MeetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    struct Event {
        int number = 1;
        QString desc = QStringLiteral("1");
        QString eventsex = QStringLiteral("GIRLS");
        QString sx = QStringLiteral("F");
        QString ir = QStringLiteral("I");
        QString stroke = QStringLiteral("FREESTYLE");
        QString lanes = QStringLiteral("8/8");
        QString finals = QStringLiteral("F->S");
        QString multiage = QStringLiteral("NO");
        QString sub{};
        QString subLow{};
        QString subHigh{};
        QString separate{};
        QString cevent{};
        QString combinedWith = QStringLiteral("0");
        QString course = QStringLiteral("Y");
        int distance = 50;
    };
    void addEvent(const Event& e);
    void addAthlete(int id, const QString& sex, int age, int club = 1);
    // An entry of `event` for athlete `eid` (the athlete's id is the entry's id); `fields` sets more
    // columns of entries by name.
    void addEntry(int eid, int event, const QVariantMap& fields = {});
    // A working row; its DECTIME is the time's seconds unless given.
    void addLane(const QVariantMap& fields);
    // A named swimmer's working row with a time, heat and lane.
    void addSwim(int eid, const QString& time, int heat, int lane, const QVariantMap& more = {});

    // The screen's state for `event` shown in round `roundOption` (1 Prelims/Timed Final, 2 Finals);
    // the current event loaded, the entries counted.
    void show(int event, int roundOption = 1);
    // Runs the save; answers NOSAVER.
    qint16 save();

    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    QStringList column(const QString& sql, const QVariantList& params = {});
    // Column `field` of the entries `eids`, in that order, as text.
    QStringList fieldOf(const QString& field, const QVector<int>& eids);
    // Every entries row as text, for checks that nothing changed.
    QStringList entriesDump();
    void setScoringOption(int position, const QString& value);
    void setPoints(const QStringList& individual);
    void clearWorkRows();

    ResultsScreenState state;
    SaveOutcome outcome = SaveOutcome::Saved;
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
