#pragma once

#include "platform/ui/grid.h"
#include "support/testmeet.h"

#include <QString>
#include <QVariant>

// The test meet with a meet row, with the event list's helpers.
class EventListTest : public MeetTest
{
protected:
    void SetUp() override;
    QVariant value(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});
    // One events row as the editor would write it (for tests of the other actions).
    void addEventRow(int number, const QString& sex, int distance, const QString& stroke,
                     const QString& desc = "1", const QString& sub = QString());
    void addEntry(int event, int athlete);
    QByteArray databaseBytes();
};

#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
