#pragma once

#include "platform/ui/grid.h"
#include "support/testmeet.h"

#include <QString>
#include <QVariant>

class Database;

// The test meet, with events added by SQL, and the window fixture.
class SessionTest : public MeetTest
{
protected:
    void SetUp() override;

    Database& db() const;
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
    // One events row.
    void addEvent(int number, const QString& sex, const QString& ageGroup, int dist, const QString& stroke,
                  const QString& rounds, const QString& low = QStringLiteral("0"),
                  const QString& high = QStringLiteral("10"), const QString& sub = QString(),
                  int dbid = 0) const;
    // The rows of a query, each as its columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& params = {}) const;
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
