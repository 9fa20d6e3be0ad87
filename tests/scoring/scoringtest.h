/*
 * Declares the fixture that scoring tests derive from, with helpers to fill and query the meet
 * database and a printer that makes QString values readable in failure messages.
 */
#pragma once

#include "platform/ui/grid.h"
#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A copy of the test meet, with the scoring windows registered.
class ScoringTest : public MeetTest
{
protected:
    void SetUp() override;
    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // The first column of every row, as text.
    QStringList column(const QString& sql, const QVariantList& params = {});

    // The defaults describe a complete girls' individual event, so a test sets only the fields it
    // depends on. The sub-event fields start out null.
    struct Event {
        int number = 1;
        QString sx = QStringLiteral("F");
        QString sex = QStringLiteral("GIRLS");
        QString ir = QStringLiteral("I");
        QString low = QStringLiteral("9");
        QString high = QStringLiteral("10");
        QString agegroup = QStringLiteral("9-10");
        int distance = 100;
        QString stroke = QStringLiteral("FREESTYLE");
        QString shortStroke = QStringLiteral("Free");
        QString course = QStringLiteral("Y");
        QString sub;
        QString subLow, subHigh, subAgeGroup;
        QString separate;
        QString combinedWith;
    };
    void addEvent(const Event& e);
    void addTeam(int id, const QString& name, const QString& initials);
    void setPoolLength(const QString& pool);
};

#include <ostream>
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in QString's own,
// global namespace.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
