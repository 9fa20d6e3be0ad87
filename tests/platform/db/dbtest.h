#pragma once

#include "platform/db/database.h"
#include "support/programfoldertest.h"

#include <gtest/gtest.h>

#include <functional>

// Prints Qt texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A fresh meet-like file in a fresh program folder.
class DbTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = Database::create(file());
    }
    void TearDown() override
    {
        db.reset();
        ProgramFolderTest::TearDown();
    }
    QString file() const { return path(QStringLiteral("data1.mdb")); }

    // EVENTS-like: the one Text field that refuses "" is FEE.
    void makeEvents()
    {
        db->createTable(
            {QStringLiteral("EVENTS"),
             {FieldDef::of(QStringLiteral("EVENTNUM"), FieldType::Integer),
              FieldDef::text(QStringLiteral("EVENTSEX"), 8), FieldDef::text(QStringLiteral("FEE"), 5, false),
              FieldDef::text(QStringLiteral("ALTNAME"), 5)},
             {}});
    }

    std::shared_ptr<Database> db;
};

// Runs `f` and returns the kind of DbError it threw; fails the test when it throws nothing.
inline DbErrc thrownKind(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DbError thrown";
    return DbErrc::Engine;
}
