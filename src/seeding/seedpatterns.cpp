#include "seeding/seedpatterns.h"
#include "seeding/enginewords.h"

#include "platform/db/database.h"
#include "platform/gridarray.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/updsql.h"

#include <cmath>

namespace m = seedpatternmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// The engine's words for the director; the statement goes to the log only.
QString reason(const DbError& e)
{
    return engineWords(e, "seeding patterns");
}

// The table's fields by position (NUM, NUM1 .. NUM12): readers address them by position, so the
// statements name whatever field stands at each.
QStringList patternFields(Database& db)
{
    QStringList names;
    for (const updsql::Column& c : updsql::columns(db, QStringLiteral("lanes")))
        names << QLatin1Char('"') + c.name + QLatin1Char('"');
    if (names.size() < SeedPatternRows + 1)
        throw DbError(DbErrc::FieldNotFound, QStringLiteral("lanes has %1 fields").arg(names.size()));
    return names;
}

// Nulls the positions above each row's lane count, all rows in one transaction.
void tidyPatterns(Database& db, const QStringList& fields)
{
    Transaction tx(db);
    const auto stored =
        updsql::rows(db, QStringLiteral("SELECT rowid, %1 FROM lanes ORDER BY %1").arg(fields.at(0)));
    for (const QVariantList& r : stored) {
        const int n = std::max(0, r.at(1).toInt());
        QStringList sets;
        for (int p = n + 1; p <= SeedPatternRows; ++p)
            sets << fields.at(p) + QStringLiteral(" = NULL");
        if (!sets.isEmpty())
            db.execute(
                QStringLiteral("UPDATE lanes SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))),
                {r.at(0)});
    }
    tx.commit();
}

// A lane of a pool: a whole number from 1 to 12.
bool isLane(double v)
{
    return v >= 1 && v <= SeedPatternRows && v == std::floor(v);
}

QString cellText(const GridArray& patterns, int row, int col)
{
    return patterns.value(row, col).toString();
}

// The check of OK; the first failure in row and position order is shown.
bool patternsPass(const GridArray& patterns)
{
    for (int n = 1; n <= SeedPatternRows; ++n) {
        for (int p = 1; p <= n; ++p) {
            const QString here = cellText(patterns, n, p);
            if (here.trimmed().isEmpty()) {
                MsgBox(L(m::NoBlanks), vb::Critical);
                return false;
            }
            const double lane = Val(here);
            for (int q = p + 1; q <= n; ++q) {
                const QString other = cellText(patterns, n, q);
                if (!other.isEmpty() && Val(other) == lane) {
                    MsgBox(L(m::SameLanes), vb::Critical);
                    return false;
                }
            }
            // Seeding would otherwise put entrants in lane 0 or in a lane that no pool has.
            if (!isLane(lane)) {
                MsgBox(L(m::LaneRange), vb::Critical);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool loadSeedPatterns(GridArray& patterns)
{
    patterns.redim(1, SeedPatternRows, 0, SeedPatternRows);
    // Texts throughout: the director may type any text into a position.
    for (int r = 1; r <= SeedPatternRows; ++r)
        for (int c = 0; c <= SeedPatternRows; ++c)
            patterns.setValue(r, c, QString());
    try {
        Database& db = meetDatabase();
        const QStringList fields = patternFields(db);
        tidyPatterns(db, fields);
        const auto stored = updsql::rows(
            db, QStringLiteral("SELECT %1 FROM lanes ORDER BY %2")
                    .arg(fields.mid(0, SeedPatternRows + 1).join(QLatin1Char(',')), fields.at(0)));
        // Twelve rows are the table's content; any further row has no place in the editor.
        const int count = std::min<int>(SeedPatternRows, static_cast<int>(stored.size()));
        for (int k = 1; k <= count; ++k)
            for (int c = 0; c <= SeedPatternRows; ++c)
                patterns.setValue(k, c, updsql::text(stored[static_cast<size_t>(k - 1)].at(c)));
    } catch (const DbError& e) {
        MsgBox(L(m::ReadFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    return true;
}

bool seedPatternCellEditable(int row, int col)
{
    return col >= 1 && col <= row;
}

bool saveSeedPatterns(const GridArray& patterns)
{
    {
        BusyPointer busy;
        if (!patternsPass(patterns))
            return false;
    }
    try {
        Database& db = meetDatabase();
        const QStringList fields = patternFields(db);
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM lanes"));
        for (int n = 1; n <= SeedPatternRows; ++n) {
            QStringList names{fields.at(0)};
            QStringList marks{QStringLiteral("?")};
            QVariantList values{n};
            for (int p = 1; p <= n; ++p) {
                names << fields.at(p);
                marks << QStringLiteral("?");
                values << ValInt(cellText(patterns, n, p));
            }
            db.execute(QStringLiteral("INSERT INTO lanes (%1) VALUES (%2)")
                           .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                       values);
        }
        tx.commit();
    } catch (const DbError& e) {
        MsgBox(L(m::SaveFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    return true;
}

bool revertSeedPatterns()
{
    try {
        SetPatterns();
    } catch (const DbError& e) {
        MsgBox(L(m::RevertFailed).arg(reason(e)), vb::Critical);
        return false;
    }
    return true;
}
