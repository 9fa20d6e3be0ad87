#pragma once

// Installs FrmPrinter behind PrintReport, the system's printers behind the printer choice, and
// LoadPrinter1/LoadPrinter2 as what follows a change of the current meet. Called once at start-up.
void installReportServices();
