#pragma once

// Registers the heat sheet screen by name ("frmheatsheets", which the results screen's "Heat Sheets"
// button opens) and the main window's "&Heat Sheets" command (mnuHeatsheets).
void registerSheetWindows();
