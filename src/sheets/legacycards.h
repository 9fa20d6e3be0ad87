#pragma once

#include "sheets/sheetbuilders.h"

#include <QString>
#include <QStringList>

struct DirectDocument;

// The older lane cards of the heat sheet screen, printed without a template: from the legacy
// athlete file swdata.qv (getathletes, printcards) or from the builder's card rows in the scratch
// table (ONEACROSSCARDS). They are procedures of the screen's table of builders that no control
// runs; they work on the builder state's card members.

// The card lines of event s.EventNum: on entry s.CardCount entrants listed in s.EntrantIndex and
// s.PreseedFlag; on return lines 1..s.CardCount of s.CardLines. `eventLines` are the fixed-width
// event lines by event number (LoadEventLines).
void getathletes(const HeatSheetOptions& o, HeatSheetBuilder& s, const QStringList& eventLines);

// Lane cards of the range on the page printer ("2x2 Sheet cards", "1x3 Sheet cards") or as text
// to a parallel port ("3x5 Continuous"); or "Print BLANK Cards".
void printcards(const SheetChoices& choices, SheetContext& context);

// One card per row of the scratch table, by SEQUENCE, on continuous card stock one across.
void ONEACROSSCARDS(const SheetChoices& choices, SheetContext& context);

namespace sheetbuilder
{
inline constexpr const char* printcards = "printcards";
inline constexpr const char* ONEACROSSCARDS = "ONEACROSSCARDS";
} // namespace sheetbuilder

namespace cardmsg
{
inline constexpr const char* NotPrinted = "The cards could not be printed: %1";
inline constexpr const char* NotPrintedTitle = "Cards";
inline constexpr const char* NoEntries = "     NO ENTRIES";
} // namespace cardmsg

// ---- the pieces, from plain values (no database, no printer)

// The athletes of swdata.qv entered in `event`, in file order (their athlete numbers); empty when
// the file is missing.
QVector<qint32> legacyEntrants(int event);

// The continuous card's 18 lines. `card` is a card line, `title` the event's title, `number` the
// card's number; `names` the five name lines of a relay card with names (empty list: no relay card;
// five empty texts when the relay file is missing).
QStringList continuousCardLines(const HeatSheetOptions& o, const QString& card, int event, const QString& title,
                                int number, bool blank, const QStringList* names);
