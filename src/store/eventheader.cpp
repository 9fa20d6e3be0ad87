#include "store/eventheader.h"

QString EventHeaderText(qint16 eventNumber, const QString& eventSex, const QString& ageGroup, qint16 distance,
                        const QString& course, const QString& strokeName, const QString& shortStroke)
{
    // Diving distances are metres whatever the pool; otherwise only "L" and "S" (exactly) are metres.
    QString unit = QStringLiteral("Y");
    if (strokeName.toUpper().contains(QLatin1String("DIVING")) || course == QLatin1String("L") ||
        course == QLatin1String("S"))
        unit = QStringLiteral("M");

    const QString number = QString::number(eventNumber).leftJustified(5, QLatin1Char(' '), true);
    return number + QLatin1Char(' ') + eventSex.trimmed() + QLatin1Char(' ') + ageGroup + QLatin1Char(' ') +
           QString::number(distance) + unit + QLatin1Char(' ') + shortStroke.trimmed();
}
