#pragma once

// Registers the merge's commands: "Merge Data From This Meet" (mnumerge).
void registerMergeWindows();
