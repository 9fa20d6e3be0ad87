#pragma once

// Registers the meet area's screens: the main menu's handlers and the store's hooks into the meet
// setup. Called once by registerAreaWindows().
void registerMeetWindows();
