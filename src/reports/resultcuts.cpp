/*
 * Passes cut requests on to the reference readers and hands their lists back as padded string
 * lists.
 */
#include "reports/resultcuts.h"

#include "reference/eventcuts.h"
#include "store/meetstate.h"

#include <QVector>

namespace
{

void toLines(const QVector<QString>& texts, QStringList& lines)
{
    lines = QStringList(texts.cbegin(), texts.cend());
    // Indexes 0 to 10 can be read even when an event has no cuts; a longer list is not shortened.
    while (lines.size() < 11)
        lines << QString();
}

} // namespace

void readCutType()
{
    GetCutType();
}

QString cutType()
{
    return meetState().CutType;
}

void readEventCuts(qint16& count, QStringList& lines, qint16 event)
{
    QVector<QString> texts;
    GetEventCuts(count, texts, event);
    toLines(texts, lines);
}

void readSubCuts(qint16& count, QStringList& lines, qint16 event, const QString& sub)
{
    QVector<QString> texts;
    GetSubCuts(count, texts, event, sub);
    toLines(texts, lines);
}
