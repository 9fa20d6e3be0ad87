/*
 * Turns a stored date into display text, trying the variant's own conversion first and ISO text
 * second.
 */
#include "store/meetdate.h"

#include "store/meetstate.h"

#include <QDateTime>

QString meetDateText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    QDateTime when = stored.toDateTime();
    if (!when.isValid())
        when = QDateTime::fromString(stored.toString(), Qt::ISODate);
    if (!when.isValid())
        return stored.toString();
    // DateFormat is not passed on because Qt reads lower-case "mm" as minutes.
    const bool dayFirst = meetState().DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
    return when.date().toString(dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}
