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
// ORDER code ("1" to "4" a leg, "0" not on the team for this swim, "A" alternate).
struct SdifLegOrders {
    int prelim = 0;            // 1-4: a prelim leg at that position
    int final = 0;             // above 0: a finals leg at that position
    bool finalAtCount = false; // a finals leg at the relay's count of finals legs
};
SdifLegOrders sdifLegOrders(const QString& prelimColumn, const QString& finalColumn);
