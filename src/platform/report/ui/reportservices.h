#pragma once

// Installs FrmPrinter behind PrintReport and the system's printers behind the printer choice.
// Called once at start-up.
void installReportServices();
