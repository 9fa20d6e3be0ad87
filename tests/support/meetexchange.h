#pragma once

#include <QString>

// Steps of the director that the tests of several areas share when a meet's computers exchange
// their files.

// Scratches the swimmer of the event (named as the pad lists it, "Last, First") on the scratch pad by
// event and saves the pad, as leaving it does.
void scratchOnPadByEvent(int event, const QString& name);

// Imports the SD3 file at `path` as the import screen runs it, answering Yes to "Entries for this
// team ... SAME TEAM TWICE" and every other message with its default button. The caller's own
// script of messages steps aside first.
void importSd3Quietly(const QString& path);
