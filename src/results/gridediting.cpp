/*
 * Small decisions for editing the results grid, each returning its answer without changing the
 * grid. Only toggledPadTime reads the meet database; the others work from their arguments alone.
 */
#include "results/gridediting.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/timetext.h"

QString dqCodeOf(const QString& item)
{
    // The second trim drops the blank a shorter code leaves: "1A Text" is cut to "1A " and becomes
    // "1A".
    return TrimBlanks(TrimBlanks(item).left(3));
}

int dqListIndexFor(const QStringList& items, const QString& dqCell)
{
    const QString code = TrimBlanks(dqCell);
    if (code.isEmpty())
        return 0;
    for (int i = 0; i < items.size(); ++i) {
        if (dqCodeOf(items.at(i)) == code)
            return i;
    }
    return 0;
}

int dqListTop(int rowTop, int listHeight, int screenHeight, int margin)
{
    // With a height of 2000, a screen of 9000 and a margin of 2000, a row at 3000 keeps the list
    // below it, while one at 6000 puts its top at 4000.
    return rowTop + listHeight < screenHeight - margin ? rowTop : rowTop - listHeight;
}

bool enterMovesDown(const QString& timeText, int watchCount)
{
    if (timeText.contains(QLatin1String("SC")) || timeText.contains(QLatin1String("DQ")) ||
        timeText.contains(QLatin1Char('.')))
        return true;
    if (watchCount < 0)
        return true;
    // Digits still being typed, such as "2534", have a value and no point, so Enter does not move
    // down.
    return Val(timeText) == 0 && watchCount == 0;
}

QString toggledPadTime(qint32 entryId, const QString& roundFlag, const QString& timeCell, bool diving)
{
    // Column names cannot be bound as parameters, so they are chosen from fixed literals and only
    // the entry id is bound.
    QString padField, markField;
    if (roundFlag == QLatin1String("F")) {
        padField = QStringLiteral("finalpadtime");
        markField = QStringLiteral("fdq");
    } else if (roundFlag == QLatin1String("P")) {
        padField = QStringLiteral("prelimpadtime");
        markField = QStringLiteral("pdq");
    } else {
        return QString();
    }
    QString pad, mark;
    try {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT %1, %2 FROM entries WHERE eid = ?").arg(padField, markField), {entryId});
        if (rs.eof())
            return QString();
        pad = rs.field(0).isNull() ? QString() : rs.field(0).toString();
        mark = rs.field(1).isNull() ? QString() : rs.field(1).toString();
    } catch (const DbError&) {
        return QString(); // the entry cannot be read: the cell stays as it is
    }
    const double padValue = Val(pad);
    // The mark is needed in both directions, so a lane the console did not mark never toggles.
    const bool usable = padValue > 0 && padValue < 9999 && mark == QLatin1String("Y");
    if (!usable)
        return QString();
    const QString time = TrimBlanks(timeCell);
    if (time == QLatin1String("DQ"))
        return SecondsToTime(pad, diving);
    if (time.contains(QLatin1Char('.')))
        return QStringLiteral("DQ");
    return QString();
}
