#pragma once

// Registers the timing area: the timer port's receive path listens to the main window's timer port.
// Called once by registerAreaWindows().
void registerTimingWindows();
