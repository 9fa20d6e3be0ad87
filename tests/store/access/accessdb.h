#pragma once

#include "support/programfoldertest.h"

#include <QString>
#include <QVariant>

#include <memory>

class Database;

// A program folder with a meet database data1/data1.mdb open as MeetDatabase, made with the store's
// schema and the fields the schema update appends.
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

// A new meet database at `file` with every table of the schema and the schema update's fields.
std::shared_ptr<Database> createAccessTables(const QString& file);
