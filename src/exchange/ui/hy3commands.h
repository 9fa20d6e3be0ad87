#pragma once

// Registers the commands IMPORTHY3BYTIME and ImportHY3HEATLANE, which the import screen opens by
// name with "Import/Preview an HY3 File" chosen; they run on the screen's state (hy3ScreenHooks).
void registerHy3Commands();
