/*
 * Turns an event's row into the key of a power-points row and reads the base time stored under
 * such a key. The stroke and course texts are reduced to fixed words and letters, which the lookup
 * compares for equality, so their spellings here must agree with the powerpoints table.
 */
#include "results/basetimes.h"

#include "platform/db/database.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"

void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke,
                  QString& ir)
{
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT IR, SX, EVENTDIST, STROKENAME, COURSE FROM events WHERE eventnum = ? ORDER BY rowid"),
            {eventNumber});
        // This return leaves only the lambda.
        if (rs.eof())
            return;
        const QString kind = rs.field(0).toString();
        const QString name = rs.field(3).toString();
        // Another kind of event clears all five outputs, so the caller cannot go on with the key
        // of an earlier event.
        if (kind != QLatin1String("I") && kind != QLatin1String("R")) {
            course.clear();
            gender.clear();
            distance.clear();
            stroke.clear();
            ir.clear();
            return;
        }
        ir = kind;
        gender = rs.field(1).toString();
        // Blanks go, so " 100" becomes "100" and matches by equality.
        distance = rs.field(2).toString().remove(QLatin1Char(' '));
        const auto has = [&name](const char* w) { return name.contains(QLatin1String(w)); };
        // The first word found decides: "BUTTERFLY" gives "FLY". An individual medley is known by
        // INDIVIDUAL, a relay one by MEDLEY.
        if (kind == QLatin1String("I"))
            stroke = has("FREE")         ? QStringLiteral("FREE")
                     : has("BACK")       ? QStringLiteral("BACK")
                     : has("BREAST")     ? QStringLiteral("BREAST")
                     : has("FLY")        ? QStringLiteral("FLY")
                     : has("INDIVIDUAL") ? QStringLiteral("MEDLEY")
                                         : QString();
        else
            stroke = has("FREE")     ? QStringLiteral("FREE")
                     : has("MEDLEY") ? QStringLiteral("MEDLEY")
                                     : QString();
        const QString c = rs.field(4).toString();
        course = c.contains(QLatin1Char('Y'))   ? QStringLiteral("Y")
                 : c.contains(QLatin1Char('L')) ? QStringLiteral("L")
                 : c.contains(QLatin1Char('S')) ? QStringLiteral("S")
                                                : QString();
    });
}

void GetPointsKey(qint16 eventNumber, QString& course, QString& gender, QString& distance, QString& stroke)
{
    QString ir;
    GetPointsKey(eventNumber, course, gender, distance, stroke, ir);
}

QString GetBaseTime(const QString& course, const QString& gender, const QString& distance,
                    const QString& stroke, const QString& ir)
{
    QString base;
    resumeNext([&] {
        // The CASE sorts rows of the wanted kind first and rowid settles ties. With an empty `ir`,
        // rows of kinds "I" and "R" rank alike and the lowest rowid wins.
        base =
            meetDatabase()
                .scalar(QStringLiteral(
                            "SELECT base FROM powerpoints WHERE course = ? AND gender = ? AND distance = ? "
                            "AND stroke = ? ORDER BY CASE WHEN ir = ? THEN 0 ELSE 1 END, rowid LIMIT 1"),
                        {course, gender, distance, stroke, ir})
                .toString();
    });
    return base;
}
