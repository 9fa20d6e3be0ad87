#pragma once

// Registers the entry area's windows (the team register frmchteam and the No Entries reminder
// frmnoentries). Called once by registerAreaWindows().
void registerEntryWindows();
