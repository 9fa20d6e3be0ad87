#include "sheets/sheetoptions.h"

// Filled in by the builder's next commits; the entry points stand now so that the screen links.
void PRINTNOW(const HeatSheetOptions&, HeatSheetBuilder&, const SheetProgress&) {}

void GetEntrants(const HeatSheetOptions&, HeatSheetBuilder& s)
{
    s.Entrants.close();
    s.TotalHeats = 0;
}
