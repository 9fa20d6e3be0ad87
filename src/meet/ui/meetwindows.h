#pragma once

// Registers the meet area's screens: the meet setup window and its menu command, and the answers to
// the notifier's meet setup requests. Called by registerAreaWindows().
void registerMeetWindows();
