#pragma once

#include <QDate>
#include <QString>

#include <vector>

// Swimmer and relay-leg rules that the SDIF import and the merge share: how a file's age field takes
// part in a swimmer lookup, when two swimmers of one name are told apart, and which legs an F0
// record's order columns give. No database.

// The age of a D0 (columns 64-65) or F0 (74-75) as a lookup compares it: the trimmed text when its
// number is above 0, else empty. A class code ("FR", "So", "JR", "sr") or a text without a number
// is no age, as the athlete rows store it (a blank age), so the lookup goes on by the other keys.
QString sdifLookupAge(const QString& field);

// A class code in an age field: it holds FR, SO, JR or SR in any case.
bool sdifIsClassCode(const QString& field);

// What the file gives of a swimmer, and what a same-named athlete of the team holds.
struct SdifKnownSwimmer {
    QDate birth; // invalid when none
    QString reg;
};

// True when the file's swimmer is someone else than every athlete of the team found by name and
// sex: the file gives a real birth date and a registration number, and every such athlete carries
// a real birth date and a registration number, both different from the file's. The stand-in date
// 01/01/1990 counts as no birth date. Every other case keeps the first-match rule.
bool sdifAnotherSwimmer(const SdifKnownSwimmer& file, const std::vector<SdifKnownSwimmer>& named);

// The legs of an F0 record by its order columns: 77 the prelim order, 79 the finals order, each an
// ORDER code ("1" to "4" a leg, "0" not on the team for this swim, "A" alternate). Both columns blank
// give a finals leg at the relay's count; an alternate of the prelims with no finals order gives none.
struct SdifLegOrders {
    int prelim = 0;            // 1-4: a prelim leg at that position
    int final = 0;             // above 0: a finals leg at that position
    bool finalAtCount = false; // a finals leg at the relay's count of finals legs
};
SdifLegOrders sdifLegOrders(const QString& prelimColumn, const QString& finalColumn);

// A swimmer's registration number: the one a D3 record after the D0 carried (`d3`), else the D0's
// own of columns 40-51.
QString sdifSwimmerReg(const QString& d3, const QString& d0Columns40to51);
// A relay leg swimmer's registration number: the D3's after the F0, else the F0's own of columns
// 93-106, else that of columns 51-62.
QString sdifLegReg(const QString& d3, const QString& f0Columns93to106, const QString& f0Columns51to62);

// The sex a relay leg's swimmer is looked up by with the leg's birth date: the relay's event sex, or
// for a mixed relay ("X") the leg's own, so same-named swimmers are still told apart by birth date.
QString sdifLegDobSex(const QString& eventSex, const QString& legSex);
