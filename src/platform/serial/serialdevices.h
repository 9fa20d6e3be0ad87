#pragma once

#include <QString>

// Which device stands behind port number N ("COM N" to the director).
//
// In order: an override set in this process (tests, or a start-up that knows better), then the line
// for N in the file serialports.txt of the program folder, then /dev/ttyS<N-1>. The file is plain
// text, one mapping a line, "#" starts a comment; the number may carry a COM prefix:
//     COM3=/dev/ttyUSB0
//     4 = /dev/serial/by-id/usb-FTDI_FT232R-if00-port0
// Only absolute device paths are taken. The file is read on every lookup, so an edit applies at the
// next opening of a port without a restart.

// The device of port `portNumber`; empty for a number below 1.
QString serialDeviceFor(int portNumber);

// The mapping file of the program folder (found without regard to case).
QString serialDeviceFile();

// Overrides port `portNumber` for this process; an empty device removes the override.
void setSerialDeviceOverride(int portNumber, const QString& device);
void clearSerialDeviceOverrides();
