#pragma once

#include <QByteArray>
#include <QString>

// The parallel ports of dot-matrix printers ("LPT1".."LPT3") stand for a device or a print queue
// named in the settings file of the program folder (corvalen.ini, section [Printing], keys LPT1..
// LPT3). A value starting with "/" is a device written directly (default /dev/lp0, /dev/lp1,
// /dev/lp2); anything else is a print queue that gets the bytes unchanged (lp -o raw).
QString lptTarget(const QString& port);

// Sends raw bytes to the port's device or queue. False with `error` when that fails or the port is
// not one of LPT1..LPT3.
bool writeToLpt(const QString& port, const QByteArray& bytes, QString& error);
