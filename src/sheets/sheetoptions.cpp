/*
 * Turns a position within a total into a whole percentage and its caption, and hands both to the
 * caller's progress callback.
 */
#include "sheets/sheetoptions.h"

#include <cmath>

int dobarPercent(double current, double last)
{
    if (last < 1)
        last = 1;
    // Rounds down, so 2 of 3 gives 66; a current above last yields more than 100.
    return static_cast<int>(std::floor(100.0 * current / last));
}

QString dobarText(double current, double last)
{
    const int percent = dobarPercent(current, last);
    // "###" leaves 0 empty.
    return QStringLiteral("Assembling Report   ") + (percent == 0 ? QString() : QString::number(percent)) +
           QStringLiteral("%");
}

void dobar(const SheetProgress& progress, double current, double last)
{
    if (progress)
        progress(dobarText(current, last), dobarPercent(current, last));
}
