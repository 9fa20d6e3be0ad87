/*
 * Holds the shared hooks and save body, each built on first call.
 */
#include "results/resultsstate.h"

ResultsScreenHooks& resultsScreenHooks()
{
    static ResultsScreenHooks hooks;
    return hooks;
}

SaveEventBody& saveEventBody()
{
    static SaveEventBody body;
    return body;
}
