#pragma once

#include <QtGlobal>

class DirectPrinter;

// The page heading of the older printouts that print line by line: a blank line, the meet name
// (setup element 1) centred, the date (element 2) centred with the page number at the right when
// page > 0, a blank line; both in Courier New 12 bold. Leaves the printer in Courier New, not bold,
// at `fontSize`. When the printer refuses the meet name, `page` becomes 11111 and nothing more is
// printed.
void PrintPageHeader(DirectPrinter& printer, double fontSize, qint16& page);
