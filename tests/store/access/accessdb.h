#pragma once

#include "support/programfoldertest.h"

#include <QString>
#include <QVariant>

#include <memory>

class Database;

// A program folder with a meet database data1/data1.mdb open as MeetDatabase, holding the tables
// and fields that the lists and the current event read (events, allsequences, teams, meet).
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

// Creates the meet tables in a new database file at `file` (events, allsequences, teams, meet).
std::shared_ptr<Database> createAccessTables(const QString& file);
