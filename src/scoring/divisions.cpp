/*
 * Moves the scoring divisions between the `divisions` table and a DivisionsValues. Loading turns
 * each member row into one fixed-width line through divisionLine, and storing cuts the same
 * columns out again, so both sides depend on one layout. Storing rewrites the whole table inside a
 * transaction; clearing empties it and reports only when rows were removed.
 */
#include "scoring/divisions.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "scoring/scoringdb.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

QString divisionLine(const QString& name, qint64 team, const QString& initials)
{
    return fitText(name, 25) + fitText(QString::number(team), 10) + fitText(initials, 4);
}

void loadDivisions(DivisionsValues& v)
{
    // Starts from empty groups and method 1, so nothing of an earlier load stays when a read fails
    // halfway.
    v = DivisionsValues{};
    try {
        qint16 count = 0;
        QStringList lines;
        LoadTeamList(lines, count);
        // Element 0 is skipped: the team lines are taken from element 1 on.
        v.teams = lines.mid(1, count);
        Database& db = meetDatabase();
        for (int s = 1; s <= DivisionSlots; ++s) {
            DivisionGroup& g = v.groups[s - 1];
            Recordset rs = db.openRecordset(
                QStringLiteral(
                    "SELECT NAMEe, TEAM, SHORT, TEXT1 FROM divisions WHERE NUM = ? ORDER BY NAMEe, rowid"),
                {s});
            // The group's name is repeated on each of its rows, so the first row is enough; a slot
            // without rows keeps an empty name.
            if (!rs.eof())
                g.name = rs.field(3).toString();
            for (; !rs.eof(); rs.moveNext())
                g.lines << divisionLine(rs.field(0).toString(), rs.field(1).toLongLong(),
                                        rs.field(2).toString());
        }
        // Open with the stored method, so that opening and closing leaves the meet's scoring as it was.
        if (db.scalar(QStringLiteral("SELECT TYPE FROM divisions ORDER BY rowid LIMIT 1"))
                .toString()
                .trimmed() == QLatin1String("2"))
            v.method = 2;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(divisionsmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
    }
}

bool storeDivisions(const DivisionsValues& v)
{
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM divisions"));
        for (int s = 1; s <= DivisionSlots; ++s) {
            const DivisionGroup& g = v.groups[s - 1];
            // Characters 0-24 are the name, 25-34 the team id and 35-38 the initials, as
            // divisionLine pads them. A group without lines writes no row, so its name is not kept
            // either.
            for (const QString& line : g.lines)
                db.execute(QStringLiteral("INSERT INTO divisions (NUM, NAMEe, SHORT, TEAM, TEXT1, TYPE) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {s, line.left(25), line.mid(35, 4), static_cast<qint64>(Val(line.mid(25, 10))),
                            g.name.trimmed().left(30),
                            v.method == 2 ? QStringLiteral("2") : QStringLiteral("1")});
        }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(divisionsmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
        return false;
    }
}

void ClearDivisions()
{
    int removed = 0;
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        removed = db.execute(QStringLiteral("DELETE FROM divisions"));
        t.commit();
    } catch (const std::exception& e) {
        logScoringFailure("ClearDivisions", e);
        return;
    }
    if (removed > 0)
        MsgBox(QString::fromLatin1(divisionsmsg::Cleared), vb::Information,
               QString::fromLatin1(divisionsmsg::ReminderTitle));
}
