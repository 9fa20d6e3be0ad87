#include "store/enteredheatlane.h"

EnteredHeatLane enteredHeatLane(bool prelimsEvent, int prelimHeat, int prelimLane, int finalHeat, int finalLane,
                                bool prelimsSwum)
{
    if (!prelimsEvent)
        return {finalHeat, finalLane, false};
    if (prelimHeat > 0 || prelimLane > 0 || prelimsSwum || (finalHeat <= 0 && finalLane <= 0))
        return {prelimHeat, prelimLane, false};
    return {finalHeat, finalLane, true};
}
