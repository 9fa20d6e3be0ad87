#pragma once

// Registers the time standards screen and its two dialogs, the record sets and the event messages
// under their system names (factory, and the command that shows each modally).
void registerStandardsWindows();
