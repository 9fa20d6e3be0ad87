/*
 * Tests one athlete row's trimmed fields in turn and stops at the first that fails.
 */
#include "store/syncdata.h"

#include "platform/db/recordset.h"

namespace
{
QString trimmedField(const Recordset& rs, const char* name)
{
    const QString n = QString::fromLatin1(name);
    return rs.hasField(n) ? rs.field(n).toString().trimmed() : QString();
}
} // namespace

bool athleteHasSyncData(const Recordset& athlete)
{
    const QString birth = trimmedField(athlete, "birthdate");
    // "1/02/2010" fails on length; an unfilled "__/__/____" passes length and slashes, so only the
    // "_" test rejects it.
    if (birth.size() != 10 || birth.count(QLatin1Char('/')) < 2 || birth.contains(QLatin1Char('_')))
        return false;
    if (trimmedField(athlete, "first").isEmpty() || trimmedField(athlete, "last").isEmpty())
        return false;
    return trimmedField(athlete, "reg").size() >= 3;
}
