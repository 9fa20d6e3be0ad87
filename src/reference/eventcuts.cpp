#include "reference/eventcuts.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "store/meetstate.h"
#include "store/timetext.h"

QString cutTimeText(const QString& cut)
{
    // Cut lists hold swimming times: the display form of a time, without its leading ":".
    QString t = SecondsToTime(cut.trimmed(), false).trimmed();
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    return t;
}

QString cutEntry(const QString& name, const QString& sub, const QString& cut)
{
    const QString letter = sub.isEmpty() ? QStringLiteral(" ") : sub.left(1);
    return name.leftJustified(10, QLatin1Char(' '), true) + letter + cutTimeText(cut) + QLatin1Char(' ');
}

void GetEventCuts(qint16& count, QVector<QString>& texts, qint16 eventNumber)
{
    if (texts.size() < 6)
        texts.resize(6);
    for (int i = 1; i <= 5; ++i)
        texts[i].clear();
    count = 0;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT Name, SUB, CUT FROM cuts1 WHERE EVENT = ? AND trim(coalesce(CUT, '')) <> '' "
                       "ORDER BY Name, SUB"),
        {int(eventNumber)});
    QString previous;
    bool first = true;
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.field(0).toString();
        const QString sub = rs.field(1).toString();
        const QString cut = rs.field(2).toString();
        if (first || name != previous) {
            first = false;
            ++count;
            if (texts.size() <= count)
                texts.resize(count + 1);
            texts[count] = cutEntry(name, sub, cut);
        } else {
            const QString letter = sub.isEmpty() ? QStringLiteral(" ") : sub.left(1);
            texts[count] += letter + cutTimeText(cut) + QLatin1Char(' ');
        }
        previous = name;
    }
}
