/*
 * Moves the separation choice of the events between the table events and the working table edit,
 * and serves edit to a grid. fillSeparationRows has to run first, since it rebuilds edit; load
 * then copies edit into m_rows. setValue changes one row in both places, while separateAllAsked
 * rewrites the table alone, so the grid must be loaded again afterwards. saveSeparation carries
 * the result back to events. A tick is -1 and an empty box 0, in the order age, gender, both.
 */
#include "scoring/separation.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "scoring/scoringdb.h"
#include "store/meetstate.h"

namespace
{
const char* const kTickFields[] = {"BYAGE", "BYGENDER", "BYBOTH"};
// The position in this array is also the tick position in edit and in Row::ticks, and equals
// column - SepByAge. Changing the order here would store the wrong word.
const char* const kWords[] = {"AGE", "GENDER", "BOTH"};

void tell(const std::exception& e)
{
    MsgBox(QString::fromLatin1(separationmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
}

bool isMixed(const QString& description)
{
    // Case counts, and the word may stand anywhere in the description. An event whose description
    // was left empty is therefore not mixed.
    return description.contains(QLatin1String("MIXED"));
}
} // namespace

bool fillSeparationRows()
{
    try {
        Database& db = meetDatabase();
        // The delete and all inserts share one commit at the end; an exception leaves before that
        // commit is reached.
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM edit"));
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT eventnum, agegroup, eventdist, shortstroke, separate, "
                                            "eventsex FROM events ORDER BY eventnum, rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QString event;
            // The order of the words in the description: sex, age group, distance, stroke. MIXED,
            // 25-29, 200 and FREE become "MIXED 25-29 200 FREE".
            const QVariant parts[] = {rs.field(5), rs.field(1), rs.field(2), rs.field(3)};
            bool whole = true;
            QStringList words;
            for (const QVariant& p : parts) {
                whole = whole && !p.isNull();
                words << p.toString().trimmed();
            }
            // A part without a value leaves the whole description empty.
            if (whole)
                event = words.join(QLatin1Char(' ')).left(50);
            const QString separate = rs.field(4).toString();
            int ticks[3] = {0, 0, 0};
            // Only an exact match ticks a box: GENDER gives 0, -1, 0. A null or unknown word
            // leaves all three at 0, and saveSeparation later passes over such a row.
            for (int i = 0; i < 3; ++i)
                if (separate == QLatin1String(kWords[i])) {
                    ticks[i] = -1;
                    break;
                }
            db.execute(QStringLiteral(
                           "INSERT INTO edit (EVNUM, EVENT, BYAGE, BYGENDER, BYBOTH) VALUES (?, ?, ?, ?, ?)"),
                       {rs.field(0).toString(), event, ticks[0], ticks[1], ticks[2]});
        }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool saveSeparation()
{
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        // val() sorts by the number, so event 10 comes after event 9 and not after event 1.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT evnum, byage, bygender, byboth FROM edit ORDER BY val(evnum), rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QString word;
            // A row can hold several ticks, because setValue adds one without clearing the others.
            // The loop stops at the first, so 0, -1, -1 stores GENDER.
            for (int i = 0; i < 3 && word.isEmpty(); ++i)
                if (rs.field(i + 1).toInt() == -1)
                    word = QString::fromLatin1(kWords[i]);
            if (word.isEmpty())
                continue;
            db.execute(
                QStringLiteral("UPDATE events SET Separate = ? WHERE rowid = (SELECT rowid FROM events WHERE "
                               "eventnum = ? ORDER BY rowid LIMIT 1)"),
                {word, ValInt(rs.field(0).toString())});
        }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool separateAllAsked(SeparationColumn column)
{
    const char* question = column == SepByAge      ? separationmsg::AllByAge
                           : column == SepByGender ? separationmsg::AllByGender
                                                   : separationmsg::AllByBoth;
    // No is the default button, so a hasty Enter changes nothing. The caller cannot tell a No from
    // a database failure by the result, as both give false.
    if (MsgBox(QString::fromLatin1(question), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(separationmsg::ReadyTitle)) != vb::Yes)
        return false;
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        // Expects one of the three tick columns: SepByGender gives 1, and the rows are then
        // written as 0, -1, 0.
        const int i = column - SepByAge;
        Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid, EVENT FROM edit"));
        for (; !rs.eof(); rs.moveNext()) {
            // A skipped row keeps the ticks it had, so an event separated by age stays so.
            if (column != SepByAge && !isMixed(rs.field(1).toString()))
                continue;
            db.execute(QStringLiteral("UPDATE edit SET BYAGE = ?, BYGENDER = ?, BYBOTH = ? WHERE rowid = ?"),
                       {i == 0 ? -1 : 0, i == 1 ? -1 : 0, i == 2 ? -1 : 0, rs.field(0)});
        }
        t.commit();
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

bool SeparationGridSource::load()
{
    // The rows go before the query runs; after a failure the grid holds no old rows, only those
    // read so far.
    m_rows.clear();
    try {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT rowid, evnum, event, byage, bygender, byboth FROM edit ORDER BY val(evnum), rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            Row r;
            r.rowid = rs.field(0).toLongLong();
            r.number = rs.field(1).toString();
            r.event = rs.field(2).toString();
            // Any nonzero value in the table becomes -1, so the grid sees just the two values 0
            // and -1.
            for (int i = 0; i < 3; ++i)
                r.ticks[i] = rs.field(3 + i).toInt() != 0 ? -1 : 0;
            m_rows << r;
        }
        return true;
    } catch (const std::exception& e) {
        tell(e);
        return false;
    }
}

QVariant SeparationGridSource::value(int row, int col) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row& r = m_rows[row];
    switch (col) {
    case SepNumber:
        return r.number;
    case SepEvent:
        return r.event;
    // The three columns follow each other in the enum, so the difference is the tick position:
    // SepByBoth gives 2.
    case SepByAge:
    case SepByGender:
    case SepByBoth:
        return r.ticks[col - SepByAge];
    default:
        return {};
    }
}

bool SeparationGridSource::write(const Row& r)
{
    // Unlike the other functions this one shows no message; the text is kept for lastError().
    try {
        meetDatabase().execute(
            QStringLiteral("UPDATE edit SET BYAGE = ?, BYGENDER = ?, BYBOTH = ? WHERE rowid = ?"),
            {r.ticks[0], r.ticks[1], r.ticks[2], r.rowid});
        return true;
    } catch (const std::exception& e) {
        m_error = QString::fromUtf8(e.what());
        return false;
    }
}

bool SeparationGridSource::setValue(int row, int col, const QVariant& v)
{
    if (row < 0 || row >= m_rows.size() || !editable(col))
        return false;
    // The change is made on a copy, which replaces the row only after the table took it, so a
    // failed write leaves the grid as it was.
    Row r = m_rows[row];
    const bool ticked = v.toInt() != 0 || v.toString() == QLatin1String("True");
    if (ticked) {
        r.ticks[col - SepByAge] = -1;
    } else {
        r.ticks[0] = r.ticks[1] = r.ticks[2] = 0;
    }
    bool reminder = false;
    // Only the gender and both ticks are reset; a row at -1, 0, 0 that gets a By Gender tick
    // returns to -1, 0, 0 with its age tick intact.
    if ((col == SepByGender || col == SepByBoth) && !isMixed(r.event)) {
        reminder = true;
        r.ticks[1] = r.ticks[2] = 0;
    }
    if (!write(r))
        return false;
    m_rows[row] = r;
    // Shown after the row is stored, so a failed write brings no reminder. The result is still
    // true although the tick was taken back.
    if (reminder)
        MsgBox(QString::fromLatin1(separationmsg::OnlyMixed), vb::OKOnly + vb::Information,
               QString::fromLatin1(separationmsg::ReminderTitle));
    return true;
}
