#pragma once

// Installs FrmPrinter behind PrintReport, the system's printers behind the printer choice, and
// LoadPrinter1/LoadPrinter2 as the store's printer loaders. Called once at start-up.
void installReportServices();
