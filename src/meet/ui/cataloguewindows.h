#pragma once

// Registers the meet catalogue's screens with the main menu (mnuNewMeet, mnuSelectMeet,
// mnudeleteentries, mnudeletmeet, mnuBackup and the button CmdBackup, MnuRestore) and the preset of
// the meet setup for a new meet.
void registerCatalogueWindows();
