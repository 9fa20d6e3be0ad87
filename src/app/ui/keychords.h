#pragma once

#include <Qt>

// The main window's key preview: every key stroke of the main window (its controls included) comes
// here first, before the control it is meant for. Returns true when the key was a maintenance chord
// and was used up (the control then does not see it).
bool handleMainKeyChord(int key, Qt::KeyboardModifiers modifiers);
