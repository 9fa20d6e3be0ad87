#pragma once

#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace clublistingprintmsg {
inline constexpr const char* CannotPrint = "The club listing could not be printed: the printer cannot be started.";
inline constexpr const char* Title = "Printer Error";
} // namespace clublistingprintmsg

// Prints the club listing's lines on the report printer in Courier New 10, each page under the
// meet's page heading; a printer that refuses the heading ends the printout with a message.
void printClubListing(const QStringList& lines);

// Where the listing prints: the report printer (a new PDF file of the meet folder when that is the
// PDF entry or the system has no printer) unless a test installs its own device. Returns the one it
// replaced; an empty function restores the report printer.
using ClubListingDevice = std::function<std::unique_ptr<QPagedPaintDevice>()>;
ClubListingDevice installClubListingDevice(ClubListingDevice device);
