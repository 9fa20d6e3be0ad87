/*
 * Turns a time text into seed seconds, testing the limit before and after the factor.
 */
#include "exchange/fileseed.h"

#include "store/timetext.h"

QString swimSeedOfTime(const QString& time, float factor)
{
    // Tested unfactored first: 9.50 times 1.11 would be 10.545 and pass the limit.
    const QString read = swimSeedFromFile(TimeToSeconds(time, false));
    if (read == QLatin1String("9999.55"))
        return read;
    return swimSeedFromFile(TimeToSeconds(FactorTime(time, factor), false));
}
