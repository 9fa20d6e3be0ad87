#pragma once

#include "reports/summaryreports.h"

// The Summary Reports screen's meet reports: meet entries, fee totals, the check-in sheets and the
// after-meet lists. Each reads the screen's choices and state and writes its rows through the shared
// report output; `rowsOut` builds the rows without printing (tests, benchmarks). Each returns the
// rows written, or -1 when it ended with a message and printed nothing.

int meetentries(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int Fees(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int CheckIn(SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int NonCompeting(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int NoShow(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);
int SCRs(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut = nullptr);

// An amount text read as an exact decimal into whole cents ("4.10" 410, "3.255" 325; 0 when it does
// not begin with a number).
qint64 amountInCents(const QString& text);
// Cents as "####0.00".
QString centsText(qint64 cents);
// The check-in age label of an event row's LOW and HIGH texts ("9-10", "8&UN", "15&OV", "OPEN").
QString checkInAgeLabel(const QString& low, const QString& high);
// The check-in sheets' 91-character event line (By Age Group and By Team).
QString checkInEventLine(int event, const QString& sub, const QString& eventSex, const QString& label,
                         const QString& distance, const QString& stroke, const QString& stage);

namespace summarymsg
{
inline constexpr const char* CheckInPrintReminder =
    "A sequenced of events must be created and selected in order to create this report.\r\r"
    "Choose ENTER/EDIT sequence to create such a sequence indicating which events are to be processed.";
inline constexpr const char* NotSeeded = "No data for this report.\r\rBe sure events have been seeded first.";
inline constexpr const char* NoDataTitle = "No Data";
inline constexpr const char* NoMeetEntriesTitle = "No Meet Entries";
inline constexpr const char* PrintByEvent = "Please print By Event instead.";
inline constexpr const char* CheckInSubtitle = " CHECK-IN / CIRCLE SYMBOL ON RIGHT";
inline constexpr const char* CheckInGroupTitle = "CHECK-IN / CIRCLE EVENT NUMBERS";
} // namespace summarymsg
