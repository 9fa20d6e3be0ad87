/*
 * Builds the heading line of an event, either from values the caller holds or from the meet
 * database; EventHeader only fetches the row and leaves the layout and the choice of unit to
 * EventHeaderText.
 */
#include "store/eventheader.h"

#include "store/meetstate.h"
#include "store/updsql.h"

QString EventHeaderText(qint16 eventNumber, const QString& eventSex, const QString& ageGroup, qint16 distance,
                        const QString& course, const QString& strokeName, const QString& shortStroke)
{
    // Diving distances are metres whatever the pool; otherwise only "L" and "S" (exactly) are metres.
    QString unit = QStringLiteral("Y");
    if (strokeName.toUpper().contains(QLatin1String("DIVING")) || course == QLatin1String("L") ||
        course == QLatin1String("S"))
        unit = QStringLiteral("M");

    // The last argument cuts as well as pads: 12 takes five columns, and a six-character number
    // such as -12345 loses its last digit.
    const QString number = QString::number(eventNumber).leftJustified(5, QLatin1Char(' '), true);
    return number + QLatin1Char(' ') + eventSex.trimmed() + QLatin1Char(' ') + ageGroup + QLatin1Char(' ') +
           QString::number(distance) + unit + QLatin1Char(' ') + shortStroke.trimmed();
}

void EventHeader(qint16& eventNumber, QString& heading)
{
    using updsql::text;
    // A Null or empty sub sorts first, ahead of lettered sub groups; the order of the selected
    // columns must match the r.at() indexes below.
    const auto found =
        updsql::rows(meetDatabase(),
                     QStringLiteral("SELECT eventsex, AgeGroup, eventdist, Course, strokename, "
                                    "ShortStroke FROM events WHERE eventnum = ? "
                                    "ORDER BY eventnum, sub LIMIT 1"),
                     {QVariant(int(eventNumber))});
    if (found.empty())
        return;
    const QVariantList& r = found.front();
    heading = EventHeaderText(eventNumber, text(r.at(0)), text(r.at(1)), static_cast<qint16>(r.at(2).toInt()),
                              text(r.at(3)), text(r.at(4)), text(r.at(5)));
}
