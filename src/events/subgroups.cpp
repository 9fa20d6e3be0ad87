/*
 * Splits an event into sub age groups, each an events row of its own with the same event number
 * and a letter in Sub, and folds such rows back into one. RemoveSubGroups and WriteSubGroups do
 * the work and let exceptions through; the functions returning bool call them or read the rows,
 * and turn an exception into a message and false. The writing does not check the groups itself, so
 * CheckSubGroups has to be asked first. Rows that go are logged for the sync, and rows that stay
 * or are added end up with a sync id.
 */
#include "events/subgroups.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/syncids.h"

#include <QSet>

namespace
{

// The event fields every group row carries alike (the first row's values).
const QStringList& eventFields()
{
    // This order is also the order of the copied values and of the placeholders in both the UPDATE
    // and the INSERT of WriteSubGroups. A column named here is copied to each further group row;
    // one not named is emptied there, except dbid.
    static const QStringList names{
        QStringLiteral("eventnum"),    QStringLiteral("eventsex"),   QStringLiteral("senior"),
        QStringLiteral("eventdist"),   QStringLiteral("IR"),         QStringLiteral("stroke"),
        QStringLiteral("strokename"),  QStringLiteral("fee"),        QStringLiteral("Day"),
        QStringLiteral("DESC"),        QStringLiteral("slowfast"),   QStringLiteral("preseed"),
        QStringLiteral("Low"),         QStringLiteral("High"),       QStringLiteral("Course"),
        QStringLiteral("sx"),          QStringLiteral("AgeGroup"),   QStringLiteral("rounds"),
        QStringLiteral("lanes"),       QStringLiteral("Type"),       QStringLiteral("prelims"),
        QStringLiteral("finals"),      QStringLiteral("Score"),      QStringLiteral("MultiAge"),
        QStringLiteral("ShortStroke"), QStringLiteral("strokecode"), QStringLiteral("strokecodeBW"),
        QStringLiteral("completeres"), QStringLiteral("haschanged"), QStringLiteral("finalheats"),
        QStringLiteral("Sub")};
    return names;
}

// Needed because some columns, such as DESC, are SQL keywords.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Both NULL and 0 mean that the row has no id; an existing id is kept, so the row stays the same
// one for the sync.
void giveIdWhenMissing(Database& db, const QVariant& rowid)
{
    const QVariant id = db.scalar(QStringLiteral("SELECT dbid FROM events WHERE rowid = ?"), {rowid});
    if (!id.isNull() && id.toInt() != 0)
        return;
    WithNewDbid(QStringLiteral("events"), [&](qint32 fresh) {
        db.execute(QStringLiteral("UPDATE events SET dbid = ? WHERE rowid = ?"), {fresh, rowid});
    });
}

// The log entry and the delete belong together; both callers hold a transaction around them.
void deleteLogged(Database& db, const QVariant& rowid, const QVariant& dbid)
{
    qint32 id = dbid.toInt();
    QString entity = QString::fromLatin1(DeletedEvent);
    AddDeletion(id, entity);
    db.execute(QStringLiteral("DELETE FROM events WHERE rowid = ?"), {rowid});
}

} // namespace

// "0" and "8" give "8&UN", "9" and "10" give "9-10", and "15" with OldestAge gives "15&OV". The
// first test wins, so 0 to OldestAge also ends in "&UN".
QString SubAgeGroupText(const QString& low, const QString& high)
{
    const QString lo = low.trimmed();
    const QString hi = high.trimmed();
    if (Val(lo) == 0 && Val(hi) > 0)
        return hi + QStringLiteral("&UN");
    if (Val(hi) == OldestAge && Val(lo) > 0)
        return lo + QStringLiteral("&OV");
    return lo + QLatin1Char('-') + hi;
}

// Expects the groups in ascending order and reports the first fault found. For an event of 9 to
// 12, the groups 9-10 and 11-12 pass; 9-10 and 12-12 leave out 11, and 9-10 and 10-12 overlap, so
// both are Range faults. An empty list is valid.
SubGroupFault CheckSubGroups(const QVector<SubGroup>& groups, int lo, int hi, bool prelimFinal)
{
    for (const SubGroup& g : groups) {
        if (g.high < g.low || g.low > OldestAge || g.high > OldestAge || g.low < 0 || g.high < 0 ||
            g.low < lo || g.high > hi)
            return SubGroupFault::Range;
    }
    if (groups.isEmpty())
        return SubGroupFault::None;
    if (groups.first().low != lo || groups.last().high != hi)
        return SubGroupFault::Ends;
    if (prelimFinal) {
        for (const SubGroup& g : groups) {
            if (g.finalHeats < 1 || g.finalHeats > 3)
                return SubGroupFault::FinalHeats;
        }
    }
    for (int i = 1; i < groups.size(); ++i) {
        // With the ends already checked, this makes the groups cover the whole range, each age
        // once.
        if (groups.at(i).low != groups.at(i - 1).high + 1)
            return SubGroupFault::Range;
    }
    return SubGroupFault::None;
}

void RemoveSubGroups(qint16 evv)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    // Descending, so that the row left at the end is the one with the lowest sub, normally group
    // A.
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid, dbid FROM events WHERE eventnum = ? ORDER BY sub DESC"), {evv});
    if (rs.eof())
        return;
    const int n = rs.recordCount();
    // Stops one short: the recordset then stands on the row to keep, which the UPDATE below turns
    // back into an unsplit event. With a single row nothing is deleted.
    for (int i = 0; i < n - 1; ++i, rs.moveNext())
        deleteLogged(db, rs.field(0), rs.field(1));
    db.execute(QStringLiteral("UPDATE events SET sub = '', multiage = 'NO', subagegroup = '', sublow = '', "
                              "subhigh = '', subfinalheats = '', haschanged = -1 WHERE rowid = ?"),
               {rs.field(0)});
    txn.commit();
}

void WriteSubGroups(qint16 evv, const QVector<SubGroup>& groups, bool prelimFinal)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid AS rid, * FROM events WHERE eventnum = ? ORDER BY sub"), {evv});
    if (rs.eof())
        return;
    QVariantList kept;
    // Taken from the first row before any row is changed; these values are the pattern for the
    // other groups.
    for (const QString& f : eventFields())
        kept << rs.field(f);

    // The other fields of a group row after the first are empty, as on an added row.
    QSet<QString> keptNames;
    for (const QString& f : eventFields())
        keptNames.insert(f.toLower());
    QStringList cleared;
    // Built from the table definition, so that a column not named in eventFields is emptied
    // without being listed here. dbid is left out because a reused row must keep its own id.
    for (const FieldDef& f : db.tableDef(QStringLiteral("events")).fields) {
        const QString lower = f.name.toLower();
        if (!keptNames.contains(lower) && lower != QLatin1String("dbid"))
            cleared << quoted(f.name) + QStringLiteral(" = NULL");
    }
    QStringList assignments;
    for (const QString& f : eventFields())
        assignments << quoted(f) + QStringLiteral(" = ?");
    const QString copySql =
        QStringLiteral("UPDATE events SET %1, %2 WHERE rowid = ?")
            .arg(assignments.join(QStringLiteral(", ")), cleared.join(QStringLiteral(", ")));

    QVariantList rowids;
    // Existing rows are reused in sub order. With three rows and two groups, the first two stay
    // and the third is deleted and logged; with one row and three groups, two are added below.
    for (; !rs.eof(); rs.moveNext()) {
        if (rowids.size() < groups.size()) {
            rowids << rs.field(QStringLiteral("rid"));
            // The first row is the source of the copy, so it is not overwritten and keeps its
            // other fields.
            if (rowids.size() > 1)
                db.execute(copySql, QVariantList(kept) << rowids.last());
        } else {
            deleteLogged(db, rs.field(QStringLiteral("rid")), rs.field(QStringLiteral("dbid")));
        }
    }
    QStringList names;
    for (const QString& f : eventFields())
        names << quoted(f);
    const QString insertSql = QStringLiteral("INSERT INTO events (%1) VALUES (%2)")
                                  .arg(names.join(QStringLiteral(", ")),
                                       QStringLiteral("?, ").repeated(names.size() - 1) + QLatin1Char('?'));
    while (rowids.size() < groups.size()) {
        db.execute(insertSql, kept);
        // Read straight after its INSERT, before another one can replace the value.
        rowids << db.lastInsertRowId();
    }

    // From here rowids holds one row for each group, in the same order, so index n serves both
    // lists. The letter follows it too: 0 is A, 1 is B.
    for (int n = 0; n < groups.size(); ++n) {
        const SubGroup& g = groups.at(n);
        const QString low = QString::number(g.low);
        const QString high = QString::number(g.high);
        QVariantList params{low, high, SubAgeGroupText(low, high), QString(QChar(u'A' + n))};
        QString sql = QStringLiteral("UPDATE events SET sublow = ?, subhigh = ?, subagegroup = ?, sub = ?, "
                                     "multiage = 'YES', haschanged = -1, subfinalheats = ?");
        // The values must be added in the order of the SQL text: subfinalheats, then desc, then
        // the rowid. Two final heats store "2" and a desc of "5"; without prelims the heats are
        // "0" and desc keeps the event's value.
        if (prelimFinal) {
            params << QString::number(g.finalHeats) << QString::number(g.finalHeats + 3);
            sql += QStringLiteral(", \"desc\" = ?");
        } else {
            params << QStringLiteral("0");
        }
        db.execute(sql + QStringLiteral(" WHERE rowid = ?"), params << rowids.at(n));
        // Added rows come without a dbid, since the copied fields do not include it.
        giveIdWhenMissing(db, rowids.at(n));
    }
    txn.commit();
}

// Also gives ids to rows that lack one, including the single row of an event without groups.
void MarkEventRowsChanged(qint16 evv)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    db.execute(QStringLiteral("UPDATE events SET haschanged = -1 WHERE eventnum = ?"), {evv});
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid FROM events WHERE eventnum = ? AND (dbid IS NULL OR dbid = 0)"), {evv});
    for (; !rs.eof(); rs.moveNext())
        giveIdWhenMissing(db, rs.field(0));
    txn.commit();
}

namespace
{
QString trimmedText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

void tellFailure(const std::exception& e)
{
    MsgBox(QStringLiteral("The sub age groups could not be read or stored; nothing was changed.\r\r") +
               failureReason(e),
           vb::Exclamation);
}
} // namespace

bool openSubGroups(qint16 evv, QString& caption)
{
    // Set before the try, so the caller has at least "# 12" when the read fails or the event has
    // no rows.
    caption = QStringLiteral("# %1").arg(evv);
    try {
        Database& db = meetDatabase();
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT rowid AS rid, * FROM events WHERE eventnum = ? ORDER BY sub LIMIT 1"),
            {evv});
        if (rs.eof())
            return true;
        // A NULL age group is stored as a single blank; the caption still uses the value read
        // before that.
        if (rs.field(QStringLiteral("agegroup")).isNull())
            db.execute(QStringLiteral("UPDATE events SET agegroup = ' ' WHERE rowid = ?"),
                       {rs.field(QStringLiteral("rid"))});
        for (const char* f : {"eventsex", "agegroup", "eventdist", "strokename"})
            caption += QLatin1Char(' ') + trimmedText(rs.field(QString::fromLatin1(f)));
        return true;
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}

bool readSubGroups(qint16 evv, QVector<StoredSubGroup>& rows)
{
    // After a false result the list may be empty or hold only part of the rows, so it is not to be
    // used.
    rows.clear();
    try {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT sublow, subhigh, subfinalheats, rounds, \"desc\" FROM events "
                           "WHERE eventnum = ? ORDER BY sub"),
            {evv});
        for (; !rs.eof() && rows.size() < MaxSubGroups; rs.moveNext())
            rows.push_back({trimmedText(rs.field(0)), trimmedText(rs.field(1)), trimmedText(rs.field(2)),
                            trimmedText(rs.field(3)), trimmedText(rs.field(4))});
        return true;
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}

bool storeSubGroups(qint16 evv, const QVector<SubGroup>& groups, bool prelimFinal)
{
    try {
        // Spans the group change and the marking after it, so the two are committed as one save.
        Transaction t(meetDatabase());
        // A single group is no split, so the event goes back to one plain row.
        if (groups.size() < 2)
            RemoveSubGroups(evv);
        else
            WriteSubGroups(evv, groups, prelimFinal);
        MarkEventRowsChanged(evv);
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}

bool clearSubGroups(qint16 evv)
{
    try {
        RemoveSubGroups(evv);
        return true;
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}

// Gives the age span of the event: rows 9-10 and 11-12 yield 9 and 12. False means either a
// failure, which has been told, or an event without rows, which has not; lo and hi are untouched
// in the second case.
bool subGroupRange(qint16 evv, qint16& lo, qint16& hi)
{
    try {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT sublow, subhigh, low, high FROM events WHERE eventnum = ? ORDER BY val(sublow)"),
            {evv});
        if (rs.eof())
            return false;
        // The rows are sorted by the numeric sublow, so the first holds the lowest; the highest
        // needs the loop below.
        lo = static_cast<qint16>(Val(rs.field(0).toString()));
        hi = 0;
        // Read now, while the recordset still stands on the first row.
        const QString ownLow = rs.field(2).toString();
        const QString ownHigh = rs.field(3).toString();
        for (; !rs.eof(); rs.moveNext())
            hi = std::max(hi, static_cast<qint16>(Val(rs.field(1).toString())));
        // Both 0 means no sub groups are stored, so the event's own Low and High are used. A first
        // group from 0 to 8 does not get here, because hi is then at least 8.
        if (lo == 0 && hi == 0) {
            lo = static_cast<qint16>(Val(ownLow));
            hi = static_cast<qint16>(Val(ownHigh));
        }
        return true;
    } catch (const std::exception& e) {
        tellFailure(e);
        return false;
    }
}
