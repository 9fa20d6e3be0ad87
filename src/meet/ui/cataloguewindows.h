#pragma once

// Registers the meet catalogue's windows and commands: mnuNewMeet, mnuSelectMeet, mnudeleteentries,
// mnudeletmeet, MnuRestore and the backup (mnuBackup, the main window's CmdBackup, and "compress"
// for any other window that offers it).
void registerCatalogueWindows();
