#pragma once

#include "support/testmeet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The test meet with a meet row and the event reference windows registered, with helpers that write
// events and read tables.
class ReferenceTest : public MeetTest
{
protected:
    void SetUp() override;
    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // The rows of a query, each as its fields joined by "|" (Null as "~").
    QStringList rows(const QString& sql, const QVariantList& params = {});
    // One events row; relay "R" or "I"; stroke "DIVING" makes a diving event.
    void addEvent(int number, const QString& sub = QString(), const QString& ir = QStringLiteral("I"),
                  const QString& stroke = QStringLiteral("FREESTYLE"));
    // Events 1, 2 and a multi-age event 3 with sub events A and B.
    void addFourEventRows();
};
