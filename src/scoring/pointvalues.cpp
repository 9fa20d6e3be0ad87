/*
 * Moves place values between the stored `points` rows and `hstable`, a scratch copy in the report
 * database that holds one table at a time. Loading completes the stored rows and copies them out;
 * the grid and the standard tables then change only the scratch rows, and savePointTable carries
 * them back. Doubling and clearing change the stored rows and reload the scratch copy afterwards.
 * The file-local helpers let database exceptions pass; the public functions turn them into a
 * message or, for a grid edit, into lastError.
 */
#include "scoring/pointvalues.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/querysource.h"
#include "platform/val.h"
#include "scoring/scoringdb.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

#include <QSet>

namespace
{

const int kStandardPlaces[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20};

// Rows of one table: division 0 also takes rows that carry no division.
QString tableWhere(int table)
{
    // Goes together with tableParams: table 0 has no placeholder and takes no parameter, any other
    // table has one of each.
    return table == 0 ? QStringLiteral("(DIVISION = 0 OR DIVISION IS NULL)") : QStringLiteral("DIVISION = ?");
}
QVariantList tableParams(int table)
{
    return table == 0 ? QVariantList{} : QVariantList{table};
}

// A stored value that reads as zero without being a number ("", "x") is shown and kept as "0".
bool readsAsNoNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("0"))
        return false;
    // Skips one sign and one point, then wants a digit: "-.5" and "7x" count as numbers, "" and
    // "+" do not.
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        ++i;
    return !(i < t.size() && t[i].isDigit());
}

void tell(const std::exception& e)
{
    MsgBox(QString::fromLatin1(pointsmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
}

// Completes the table in `points` to places 1-100, in one transaction.
void completeTable(int table, bool anyDivision)
{
    Database& db = meetDatabase();
    Transaction t(db);
    // With anyDivision the whole of `points` counts as one table, so a place held by any division
    // is not added again.
    const QString where = anyDivision ? QStringLiteral("1 = 1") : tableWhere(table);
    const QVariantList params = anyDivision ? QVariantList{} : tableParams(table);
    QSet<int> places;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid, PLACE, INDIV, RELAY FROM points WHERE %1 ORDER BY PLACE, rowid")
            .arg(where),
        params);
    for (; !rs.eof(); rs.moveNext()) {
        places.insert(rs.field(1).toInt());
        const QString indiv = rs.field(2).toString();
        const QString relay = rs.field(3).toString();
        // Both columns are written together, so the one that already reads as a number is put back
        // unchanged.
        if (readsAsNoNumber(indiv) || readsAsNoNumber(relay))
            db.execute(QStringLiteral("UPDATE points SET INDIV = ?, RELAY = ? WHERE rowid = ?"),
                       {readsAsNoNumber(indiv) ? QStringLiteral("0") : indiv,
                        readsAsNoNumber(relay) ? QStringLiteral("0") : relay, rs.field(0)});
    }
    // Only missing places are added; duplicates and places outside 1-100 stay as they are. With
    // anyDivision the new rows carry no division, which tableWhere(0) also matches.
    for (int p = 1; p <= PointPlaces; ++p)
        if (!places.contains(p))
            db.execute(
                QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, '0', '0', ?)"),
                {p, anyDivision ? QVariant() : QVariant(table)});
    t.commit();
}

// Replaces all scratch rows, so edits not yet saved are lost when another table is loaded. The
// table should be completed first, as loadPointTable does, for the copy to have every place.
void copyToWorkingRows(int table)
{
    Database& db = meetDatabase();
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT PLACE, INDIV, RELAY FROM points WHERE %1 ORDER BY PLACE, rowid")
            .arg(tableWhere(table)),
        tableParams(table));
    Database& work = scoringReportDb();
    Transaction t(work);
    work.execute(QStringLiteral("DELETE FROM hstable"));
    for (; !rs.eof(); rs.moveNext())
        work.execute(QStringLiteral("INSERT INTO hstable (\"ORDER\", LANE, HEAT) VALUES (?, ?, ?)"),
                     {rs.field(0), rs.field(1).toString(), rs.field(2).toString()});
    t.commit();
}

// `assignment` becomes part of the SQL text, so it must be fixed text from the code and contain no
// placeholder, which would shift the parameters of tableWhere.
void setRowsOfTable(int table, const QString& assignment)
{
    Database& db = meetDatabase();
    Transaction t(db);
    db.execute(QStringLiteral("UPDATE points SET %1 WHERE %2").arg(assignment, tableWhere(table)),
               tableParams(table));
    t.commit();
}

} // namespace

QStringList standardPlaceChoices()
{
    QStringList out;
    for (int k : kStandardPlaces)
        out << QString::number(k);
    return out;
}

// Up to 10 places, first gets k + 1 and the rest count down from k - 1: k = 6 gives 7, 5, 4, 3, 2,
// 1. Above 10, the upper half gets a bonus and there is an extra step after it: k = 12 gives 16,
// 13, 12, 11, 10, 9, then 7, 5, 4, 3, 2, 1.
QVector<int> standardPoints(int k)
{
    if (std::find(std::begin(kStandardPlaces), std::end(kStandardPlaces), k) == std::end(kStandardPlaces))
        return {};
    QVector<int> points(k);
    for (int p = 1; p <= k; ++p) {
        int v = 0;
        if (k <= 10)
            v = p == 1 ? k + 1 : k - p + 1;
        else if (p == 1)
            v = k + 4;
        else if (p <= k / 2)
            v = k - p + 3;
        else if (p == k / 2 + 1)
            v = k / 2 + 1;
        else
            v = k - p + 1;
        points[p - 1] = v;
    }
    return points;
}

bool multipleDivisionScoring()
{
    return option(ScoringOption::MultipleDivisions) == QLatin1String("2");
}

QStringList divisionChoices()
{
    QStringList out;
    try {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT DISTINCT NUM FROM divisions WHERE NUM > 0 ORDER BY NUM"));
        // The prefix is nine characters long, so the number starts at index 9, where
        // tableOfDivisionChoice reads it. Changing the prefix means changing both.
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("DIVISION ") + fitText(QString::number(rs.field(0).toInt()), 2);
    } catch (const std::exception& e) {
        tell(e);
    }
    return out;
}

int tableOfDivisionChoice(const QString& entry)
{
    return ValInt(entry.mid(9, 2));
}

bool loadPointTable(int table)
{
    try {
        // Completing comes first, because the copy takes only rows that exist in `points`.
        completeTable(table, false);
        copyToWorkingRows(table);
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool savePointTable(int table)
{
    try {
        Recordset rs = scoringReportDb().openRecordset(
            QStringLiteral("SELECT \"ORDER\", LANE, HEAT FROM hstable ORDER BY \"ORDER\", rowid"));
        Database& db = meetDatabase();
        Transaction t(db);
        // For table 0 this also removes the rows without a division; they come back with division
        // 0. Delete and inserts share one transaction, so the table is not committed half written.
        db.execute(QStringLiteral("DELETE FROM points WHERE %1").arg(tableWhere(table)), tableParams(table));
        for (; !rs.eof(); rs.moveNext())
            db.execute(
                QStringLiteral("INSERT INTO points (PLACE, INDIV, RELAY, DIVISION) VALUES (?, ?, ?, ?)"),
                {rs.field(0), rs.field(1).toString(), rs.field(2).toString(), table});
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool setStandardPoints(const QString& placesText)
{
    const QVector<int> points = standardPoints(ValInt(placesText));
    if (points.isEmpty()) {
        MsgBox(QString::fromLatin1(pointsmsg::StandardPlaces), vb::OKOnly);
        return false;
    }
    try {
        Database& work = scoringReportDb();
        Transaction t(work);
        work.execute(QStringLiteral("DELETE FROM hstable"));
        // Places beyond the standard table get "0": for "12", places 13 to 100. Individual and
        // relay start out equal, and `points` stays unchanged until savePointTable runs.
        for (int p = 1; p <= PointPlaces; ++p) {
            const QString v = p <= points.size() ? QString::number(points[p - 1]) : QStringLiteral("0");
            work.execute(QStringLiteral("INSERT INTO hstable (\"ORDER\", LANE, HEAT) VALUES (?, ?, ?)"),
                         {p, v, v});
        }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool doubleRelayPoints(int table)
{
    // Saving first makes the doubling use the values now in the grid, and keeps the final reload
    // from discarding them.
    if (!savePointTable(table))
        return false;
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT rowid, INDIV FROM points WHERE %1").arg(tableWhere(table)),
            tableParams(table));
        for (; !rs.eof(); rs.moveNext())
            db.execute(QStringLiteral("UPDATE points SET RELAY = ? WHERE rowid = ?"),
                       {QString::number(qRound64(2 * Val(rs.field(1).toString()))), rs.field(0)});
        t.commit();
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
    return loadPointTable(table);
}

bool clearPointsAsked(int table)
{
    // The second button is the default, so pressing Enter does not clear the table.
    if (MsgBox(QString::fromLatin1(pointsmsg::ClearQuestion), vb::YesNo + vb::Critical + vb::DefaultButton2,
               QString::fromLatin1(pointsmsg::SureTitle)) != vb::Yes)
        return false;
    try {
        setRowsOfTable(table, QStringLiteral("RELAY = '0', INDIV = '0'"));
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
    // The reload overwrites the scratch rows, including edits that were never saved.
    return loadPointTable(table);
}

// Keeps each row's rowid so that setValue can address it. Loading a table or setting standard
// points replaces the scratch rows, so this must run again before the grid is edited further.
bool PointsGridSource::load()
{
    m_rows.clear();
    try {
        Recordset rs = scoringReportDb().openRecordset(
            QStringLiteral("SELECT rowid, \"ORDER\", LANE, HEAT FROM hstable ORDER BY \"ORDER\", rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            Row r;
            r.rowid = rs.field(0).toLongLong();
            for (int c = 0; c < 3; ++c)
                r.cells[c] = rs.field(c + 1).toString();
            m_rows << r;
        }
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

QVariant PointsGridSource::value(int row, int col) const
{
    if (row < 0 || row >= m_rows.size() || col < 0 || col > 2)
        return {};
    return m_rows[row].cells[col];
}

bool PointsGridSource::setValue(int row, int col, const QVariant& v)
{
    if (row < 0 || row >= m_rows.size() || !editable(col))
        return false;
    // Non-digits are dropped before the cut to three: "12a34" becomes "123". Text without digits
    // is stored as "", which completeTable turns into "0" once it has been saved and loaded again.
    QString digits;
    for (QChar c : v.toString())
        if (c.isDigit())
            digits += c;
    digits = digits.left(3);
    try {
        // A column name cannot be a bound parameter; the editable check above leaves only columns
        // 1 and 2 here.
        scoringReportDb().execute(
            QStringLiteral("UPDATE hstable SET %1 = ? WHERE rowid = ?").arg(col == 1 ? "LANE" : "HEAT"),
            {digits, m_rows[row].rowid});
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
    // The cached cell changes only after the database took the value, so a failed write leaves the
    // old one showing.
    m_rows[row].cells[col] = digits;
    return true;
}

bool getpoints()
{
    try {
        completeTable(0, true);
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

std::unique_ptr<GridSource> pointValuesViewerSource()
{
    return std::make_unique<QuerySource>(
        meetState().MeetDatabase,
        QStringLiteral(
            "SELECT place, indiv, relay FROM points WHERE points.place > 0 ORDER BY points.place"));
}
