#include "store/sessionpick.h"

#include "common/val.h"

QString SequenceItemText(const QString& name, qint16 sid)
{
    return name.leftJustified(SequenceItemIdColumn, QLatin1Char(' '), true) +
           QString::number(sid).leftJustified(SequenceItemIdWidth, QLatin1Char(' '), true);
}

qint16 SequenceItemId(const QString& item)
{
    return static_cast<qint16>(ValInt(item.mid(SequenceItemIdColumn, SequenceItemIdWidth)));
}

void SelectSequence(qint16& sid, const QStringList& items, int& selected)
{
    if (sid == 0)
        return;
    selected = 0;
    for (int i = 1; i < items.size(); ++i) {
        if (Val(items.at(i).mid(SequenceItemIdColumn, SequenceItemIdWidth)) == sid) {
            selected = i;
            return;
        }
    }
}
