#pragma once

#include "platform/ui/grid.h"
#include "support/windowtest.h"

#include <QString>
#include <QVariant>

// A meet made by the store in a fresh program folder, with the event list's helpers.
class EventListTest : public WindowTest
{
protected:
    void SetUp() override;
    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // One events row as the editor would write it (for tests of the other actions).
    void addEventRow(int number, const QString& sex, int distance, const QString& stroke, const QString& desc = "1",
                     const QString& sub = QString());
    void addEntry(int event, int athlete);
    QByteArray databaseBytes();
};
