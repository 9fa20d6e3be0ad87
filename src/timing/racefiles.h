#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The race files that the pushing consoles leave in the meet folder, one per heat:
// <PFX><F|P><eee><hh>.QV, holding the console's text as received followed by CR LF.
namespace racefiles
{
enum class Family { Daktronic1000, Omega, Kyrotech, TimeTech };

// The family of a timer type code ("2" to "5"); absent for any other code.
std::optional<Family> familyOfType(const QString& typeCode);
QString prefix(Family family); // "DK", "OM", "KT", "TT"

// The file name from numbers: event cut to its last 3 digits, heat to its last 2.
QString fileName(Family family, bool prelims, int event, int heat);

// Event and heat of an accepted pushed heat.
struct Accepted {
    int event = 0;
    int heat = 0;
};
// The family's acceptance rule on the collected text (Daktronic 1000: holds "LAP"; Omega: character
// 4 is "3" or "5"; Kyrotech: longer than 12 characters), and the event and heat fields, which must be
// digits once trimmed; a blank field counts as 0. TimeTech carries neither: use timeTechAcceptable.
std::optional<Accepted> accept(Family family, const QByteArray& text);
bool timeTechAcceptable(const QByteArray& text);

// The heats of one collection, each as the console sent it. The text is cut before each heat header
// (a line that holds the family's event and heat fields) whose event or heat differs from the header
// before it, so a header repeated on each block of one heat cuts nothing; a Daktronic 1000 header
// may also stand right where a "LAP" block ends, without a line end before it. TimeTech heats, which
// carry neither, are cut before each leading character 160. A text with one heat comes back whole.
QList<QByteArray> cutHeats(Family family, const QByteArray& text);

// Lane lists, entries 0..10 (index = lane, 10 also for a lane digit "0").
using Lanes = QStringList;

// Daktronic 1000: "LAP" blocks of 13-character lane records. `ok` false when there is no "LAP".
Lanes parseDaktronic1000(const QByteArray& text, bool& ok);
// Omega OSM 6: lane lines after line feeds; times with "-" passed over.
Lanes parseOmega(const QByteArray& text);
// Kyrotech: the run of "01" result records, then the run of "02" split records inserted before the
// final time when below it.
Lanes parseKyrotech(const QByteArray& text);
// TimeTech: lane marks 161-168 followed by the time digits.
Lanes parseTimeTech(const QByteArray& text);

// Parses a race file's text by its family. `ok` false only for a Daktronic 1000 text without "LAP".
Lanes parse(Family family, const QByteArray& text, bool& ok);
} // namespace racefiles
