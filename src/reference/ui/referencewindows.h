#pragma once

// Registers the event reference data's windows (the cut-off times, time standards, records and
// event messages editors) and the commands that open them by the system's names.
void registerReferenceWindows();
