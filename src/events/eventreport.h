#pragma once

// The event list printouts read the scratch table hstable6 of the report database: one row per
// line, ORDER its place. The linear list (zarnevents1) has one line per events row; the male/female
// combination (zarnevents2) puts a girls'/women's event and the boys'/men's event of the same age
// group, distance and stroke on one line. Database failures throw DbError.
void fillEventListTable(bool combination);

inline constexpr const char* EventListTable = "hstable6";

// Fills the list and the report's page header for a printout; false when the meet could not be
// read (told by MsgBox: "The event list cannot be printed:" and why).
bool prepareEventListReport(bool combination);
