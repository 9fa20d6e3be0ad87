/*
 * Turns the points table into display lines, reading it once for each of its two value columns.
 * One overload works on the database it is given; the other takes the current meet's and calls the
 * first under resumeNext, so a failed read leaves the list empty.
 */
#include "app/checklist.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <algorithm>

namespace
{
QString pointLine(Database& db, const char* field, const char* label, const char* none)
{
    QList<QPair<double, QString>> values;
    Recordset rs = db.openRecordset(QStringLiteral("points"));
    const QString name = QString::fromLatin1(field);
    while (!rs.eof()) {
        // The text is kept beside its number, so "7.50" sorts as 7.5 but is shown as entered. A
        // blank field counts as 0 and is left out.
        const QString text = rs.field(name).toString().trimmed();
        const double v = Val(text);
        if (v > 0)
            values.append({v, text});
        rs.moveNext();
    }
    if (values.isEmpty())
        return QString::fromLatin1(none);
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList shown;
    for (const auto& v : values)
        shown << v.second;
    return QString::fromLatin1(label) + shown.join(QStringLiteral(", "));
}
} // namespace

QStringList checkListPointLines(Database& db)
{
    return {pointLine(db, "INDIV", "Individual Points: ", "No Individual Points entered yet."),
            pointLine(db, "RELAY", "Relay Points: ", "No Relay Points entered yet."),
            QStringLiteral("If you are NOT scoring, then point values are irrelevant."),
            QStringLiteral("To CHANGE or SET the point values go to the SCORING Screen.")};
}

QStringList checkListPointLines()
{
    QStringList lines;
    // The local shared pointer keeps the database alive during the read.
    if (const std::shared_ptr<Database> db = meetState().MeetDatabase)
        resumeNext([&] { lines = checkListPointLines(*db); });
    return lines;
}
