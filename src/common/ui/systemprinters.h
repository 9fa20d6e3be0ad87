#pragma once

#include <QList>

#include "common/printers.h"

// The printers this computer knows (QPrinterInfo), for installPrinterLister.
QList<InstalledPrinter> systemPrinters();
