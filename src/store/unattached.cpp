/*
 * Tests only a prefix, so " unattached" matches and "" does not.
 */
#include "store/unattached.h"

bool IsUnattached(const QString& initials)
{
    return initials.trimmed().startsWith(QLatin1String("UNAT"), Qt::CaseInsensitive);
}
