/*
 * Keeps the two shared state objects as function-local statics, built on first use, and guards
 * access to the meet database.
 */
#include "store/meetstate.h"

#include "platform/db/database.h"

namespace
{
MeetState& meetStateSlot()
{
    static MeetState state;
    return state;
}
CurrentEvent& currentEventSlot()
{
    static CurrentEvent event;
    return event;
}
} // namespace

MeetState& meetState()
{
    return meetStateSlot();
}

CurrentEvent& currentEvent()
{
    return currentEventSlot();
}

void resetSharedState()
{
    // Assigning in place keeps references from meetState() valid while this owner's database
    // handles are released.
    meetStateSlot() = MeetState{};
    currentEventSlot() = CurrentEvent{};
}

Database& meetDatabase()
{
    const std::shared_ptr<Database>& db = meetStateSlot().MeetDatabase;
    if (!db || !db->isOpen())
        throw DbError(DbErrc::NotOpen, QStringLiteral("No meet is open: the meet database is not open."));
    return *db;
}
