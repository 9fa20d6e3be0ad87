#include "store/meetstate.h"

namespace {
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
    meetStateSlot() = MeetState{};
    currentEventSlot() = CurrentEvent{};
}
