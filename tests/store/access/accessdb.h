#pragma once

#include "support/programfoldertest.h"

#include <QString>
#include <QVariant>

#include <memory>

class Database;

// A program folder with the test meet in data1, open as MeetDatabase and ReportDatabase.
class AccessDbTest : public ProgramFolderTest
{
protected:
    void SetUp() override;

    Database& db() const;

    // Adds an events row; fields not named are Null.
    void addEvent(const QVariantMap& fields) const;
    void addSequenceRow(int session, int order, int eventNumber, const QString& fmt) const;
    void addTeam(const QString& name, const QString& initials, const QString& lsc) const;
};
