/*
 * Builds session items as fixed-column text and finds a session again from the id columns of that
 * text, so writing and reading must keep to the same two column constants. The list has to be
 * filled before a session can be selected in it.
 */
#include "store/sessionpick.h"

#include "platform/val.h"
#include "store/meetstate.h"
#include "store/updsql.h"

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
    // Set before the search, so an id without an item ends on the first entry.
    selected = 0;
    for (int i = 1; i < items.size(); ++i) {
        if (Val(items.at(i).mid(SequenceItemIdColumn, SequenceItemIdWidth)) == sid) {
            selected = i;
            return;
        }
    }
}

void FillSequenceCombo(QStringList& items, int& selected)
{
    items.clear();
    items << QString::fromLatin1(NoSequenceItem);
    // In SQL `day <> 999` is not true for NULL, so rows without a day need their own test.
    const auto sessions = updsql::rows(meetDatabase(), QStringLiteral("SELECT namee, sid FROM sequences "
                                                                      "WHERE day IS NULL OR day <> 999 "
                                                                      "ORDER BY sid, rowid"));
    for (const QVariantList& s : sessions) {
        const QString name = updsql::text(s.at(0));
        if (name.trimmed().isEmpty())
            continue;
        items << SequenceItemText(name, static_cast<qint16>(s.at(1).toInt()));
    }
    selected = 0;
}
