#pragma once

#include "exchange/sdifreader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The one-club listing of an SD3 file (the import screen's specimport): one club's team block turned
// into plain lines (athletes with their individual swims, relays with their swimmers, splits), then
// written to a text file in the meet folder, printed, or only counted. No database but the event
// lines; the window hands in its members and shows the notice, the beep and the printout.

namespace clublistingmsg {
inline constexpr const char* NotSd3 = "This is NOT a standard SD3 (SDIF) file and cannot be imported.";
inline constexpr const char* Finished = "Finished";
inline constexpr const char* BadClubCode1 = "The club code \"";
inline constexpr const char* BadClubCode2 =
    "\" cannot name the listing's file: use 1 to 4 letters or digits.";
inline constexpr const char* NotWritten = "The club listing could not be written: ";
} // namespace clublistingmsg

// ListingDestination's values.
inline constexpr const char* ListingToScreen = "SCREEN";
inline constexpr const char* ListingToPrinter = "PRINTER";

// What a listing counted: athlete lines, individual entry lines and relay entry lines.
struct ClubListingCounts {
    int athletes = 0;
    int entries = 0;
    int relays = 0;
};

// The window's members the listing reads and fills (they stay in the window until the next run).
struct ClubListingMembers {
    QString& destination;    // ListingDestination
    QString& clubCode;       // ListingClubCode
    QStringList& eventLines; // EventLines: index = event number, element 0 empty
    qint16& eventLineCount;  // EventLineCount
    QStringList& teamBlock;  // TeamBlock: the records after the club's team record, in file order
    QStringList& listingLines; // ListingLines, in the order of creation
};

// What the window shows while the listing runs.
struct ClubListingView {
    // The notice "Carefully Processing Meet Data, Please wait a moment ..." shown or hidden; shown
    // lets pending window events through once.
    std::function<void(bool shown)> notice;
    std::function<void()> beep;
    // "PRINTER": prints the lines (a leading "*" already a blank); a failure has been told.
    std::function<void(const QStringList& lines)> print;
};

// The SD3 file's records as the listing reads them: the reader's records in file order, with a
// last record cut short (no line end and fewer than 160 columns) left out. firstIsA0 is false when
// the file's first line is not an A0 record.
struct ClubListingRecords {
    bool firstIsA0 = false;
    std::vector<SdifRecord> records;
};
ClubListingRecords clubListingRecords(const QByteArray& bytes);

// The records after the team record (C1) whose columns 14-17 equal the four-character club code,
// up to and with the next C1 or Z0. found is false when no such team record exists.
QStringList clubTeamBlock(const std::vector<SdifRecord>& records, const QString& clubCode, bool& found);

// The listing lines of a team block, the event descriptions taken from eventLines.
QStringList clubListingLines(const QStringList& teamBlock, const QStringList& eventLines, const QString& clubCode,
                             ClubListingCounts& counts);

// The text file's name for a club code: the code without trailing blanks + ".TXT", or empty when
// that is not 1 to 4 letters or digits.
QString clubListingFileName(const QString& clubCode);

// The whole listing (specimport): folder and fileName are the folder list's path and the chosen
// file (empty when none is chosen).
void specimportListing(const QString& folder, const QString& fileName, ClubListingMembers m,
                       const ClubListingView& view);
