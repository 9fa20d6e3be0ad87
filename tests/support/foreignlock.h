#pragma once

#include <QString>

struct sqlite3;

// Another computer's hold on a meet database: a connection of its own (outside the program's
// layer, which would share the program's connection) that starts a write transaction and keeps it
// until it is released or destroyed. Reserved: others may read but not write. Exclusive: others may
// neither read nor write. Read: a read transaction only; others may write but not commit.
class ForeignLock
{
public:
    enum class Mode { Reserved, Exclusive, Read };
    ForeignLock(const QString& databasePath, Mode mode = Mode::Reserved);
    ~ForeignLock();
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

    bool held() const { return m_db != nullptr; }
    void release();
    // The other computer's own writes inside its transaction; false when one fails.
    bool execute(const char* sql);
    // Commits what it wrote and lets go.
    void commit();

private:
    void end(const char* sql);

    sqlite3* m_db = nullptr;
};
