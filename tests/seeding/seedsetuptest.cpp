/*
 * Prepares a meet with six lanes and four teams for seeding setup tests, and turns tables and
 * grids into plain string lists that tests can compare. Database access goes through the meet
 * state's open database, so SetUp() has to succeed before the helpers are used.
 */
#include "seedsetuptest.h"

#include "platform/db/database.h"
#include "seeding/ui/seedingwindows.h"
#include "store/lanepatterns.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/updsql.h"

void SeedSetupTest::SetUp()
{
    MeetTest::SetUp();
    MeetState& s = meetState();
    // Leaves SetUp() here if there is no open database, before the statements below dereference
    // it.
    ASSERT_TRUE(s.MeetDatabase && s.MeetDatabase->isOpen());
    s.LaneCount = 6;
    registerSeedingWindows();
    SetPatterns();
    exec(QStringLiteral("DELETE FROM teams"));
    exec(QStringLiteral("DELETE FROM dual"));
    const QString insert = QStringLiteral("INSERT INTO teams (TeamID, namee, INITIALS) VALUES (?, ?, ?)");
    // Inserted as 1, 4, 3, 2, so insertion order differs from the order by id or by name, and a
    // missing sort can show up in a test.
    exec(insert, {1, "Aqua", "AQA"});
    exec(insert, {4, "UNATTACHED", "UNAT"});
    exec(insert, {3, "Cats", "CTS"});
    exec(insert, {2, "Bears", "BRS"});
}

QVariant SeedSetupTest::value(const QString& sql, const QVariantList& params)
{
    return meetState().MeetDatabase->scalar(sql, params);
}

void SeedSetupTest::exec(const QString& sql, const QVariantList& params)
{
    meetState().MeetDatabase->execute(sql, params);
}

std::vector<QVariantList> SeedSetupTest::rows(const QString& sql, const QVariantList& params)
{
    return updsql::rows(*meetState().MeetDatabase, sql, params);
}

QStringList SeedSetupTest::patternRows()
{
    QStringList out;
    QString select = QStringLiteral("SELECT NUM");
    for (int p = 1; p <= 12; ++p)
        select += QStringLiteral(", NUM%1").arg(p);
    // The rowid breaks ties, giving rows with the same NUM a fixed order.
    for (const QVariantList& r : rows(select + QStringLiteral(" FROM lanes ORDER BY NUM, rowid"))) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << updsql::text(v);
        out << cells.join(QLatin1Char(','));
    }
    return out;
}

// Expected counterpart of patternRows(), in the same 13-cell form: the lane count, then up to 12
// lanes. A pattern of 6 lanes fills 7 cells and gets 6 empty ones, so both lists can be compared
// directly.
QStringList SeedSetupTest::standardPatternRows()
{
    QStringList out;
    for (int n = 1; n <= 12; ++n) {
        QStringList cells{QString::number(n)};
        for (int lane : standardLanePattern(n))
            cells << QString::number(lane);
        while (cells.size() < 13)
            cells << QString();
        out << cells.join(QLatin1Char(','));
    }
    return out;
}

// Gives each row as "team:lane", so team 3 in lane 2 reads "3:2". A null lane reads as 0.
QStringList SeedSetupTest::dualRows()
{
    QStringList out;
    for (const QVariantList& r : rows(QStringLiteral("SELECT TEAMID, LANE FROM dual ORDER BY rowid")))
        out << QStringLiteral("%1:%2").arg(r.at(0).toInt()).arg(r.at(1).toInt());
    return out;
}

// A grid that isn't found gives an empty list, just as a grid without rows does.
QStringList SeedSetupTest::column(const QString& name, int col)
{
    QStringList out;
    if (Grid* g = grid(name))
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->text(r, col);
    return out;
}

void SeedSetupTest::closeBox(const QString& name)
{
    if (QWidget* w = window(name))
        w->close();
    settle();
}
