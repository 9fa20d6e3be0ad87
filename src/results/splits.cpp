/*
 * Keeps the split times of one athlete in one event and round, from filling the rows to tidying
 * them up. Rows have to be prepared before times are typed, because storing a time updates an
 * existing row and adds none. Changes to the table run in one transaction that is retried when the
 * database is busy. The inner functions let DbError through, while openSplitRows, splitsMayClose,
 * tidySplits and the grid source catch it and turn it into a message or a kept reason.
 */
#include "results/splits.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/timetext.h"

namespace
{

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The decimal point is the mark of a time: blanks and words without one do not count.
bool holdsTime(const QString& time)
{
    return time.contains(QLatin1Char('.'));
}

// Whole digits from the start of a text, blanks skipped, up to the first other character.
int leadingNumber(const QString& text)
{
    int n = 0;
    for (const QChar c : text) {
        // Blanks are skipped wherever they stand, so the padded " 5" reads as 5 and two blanks
        // read as 0.
        if (c == QLatin1Char(' '))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

// The worth of a split text in seconds, read as minutes ":" seconds: 0 when it is no number.
double splitWorth(const QString& time)
{
    const int colon = time.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return Val(time);
    // "1:05.30" gives 1 * 60 + 5.30 = 65.30.
    return Val(time.left(colon)) * 60.0 + Val(time.mid(colon + 1));
}

QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// The work may run more than once when the database is busy, so it must read what it needs inside
// the call and keep nothing from an earlier attempt. A `return` inside it leaves only the work,
// and the commit still follows; an exception skips the commit.
template <typename F> void inOneTransaction(F&& work)
{
    Database& db = meetDatabase();
    retryWhenBusy([&] {
        Transaction t(db);
        work(db);
        t.commit();
    });
}

const QString kKey = QStringLiteral("event = ? AND athlete = ? AND round = ?");

// The order has to match the placeholders of kKey.
QVariantList keyParams(const SplitsKey& key)
{
    return {key.event, key.athlete, key.round};
}

void addRow(Database& db, const SplitsKey& key, int splitNum, const QString& time)
{
    db.execute(
        QStringLiteral("INSERT INTO splits (event, athlete, splitnum, time, round) VALUES (?, ?, ?, ?, ?)"),
        {key.event, key.athlete, splitNum, time, key.round});
}

// The rowid lets one row be changed or deleted even when two rows share a split number.
struct StoredRow {
    qint64 rowid = 0;
    int splitNum = 0;
    QVariant time;
};

// Reads everything into a vector first, so that callers can add, change and delete rows while they
// walk through the result.
QVector<StoredRow> storedRows(Database& db, const SplitsKey& key, bool descending = false)
{
    QVector<StoredRow> rows;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid, splitnum, time FROM splits WHERE ") + kKey +
            (descending ? QStringLiteral(" ORDER BY splitnum DESC") : QStringLiteral(" ORDER BY splitnum")),
        keyParams(key));
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs.field(0).toLongLong(), rs.field(1).toInt(), rs.field(2)});
    return rows;
}

} // namespace

// One split for every 50 of the distance at the start of the title: 200 gives 4 and 1650 gives 33.
// A 25 gives 0.5, rounded to the even 0, which matches no row since rows start at 1.
qint16 totalSplitNumber(const QString& eventTitle)
{
    return static_cast<qint16>(RoundHalfEven(Val(eventTitle) / 50.0));
}

// Reads typed digits from the right as minutes, seconds and hundredths, two places each. "10512"
// is padded to " 10512" and shown as " 1:05.12"; "3245" becomes "  :32.45". Input longer than six
// characters keeps its last six.
TypedSplit typeSplit(const QString& typed)
{
    QString field = (QStringLiteral("      ") + TrimBlanks(typed)).right(6);
    if (field.at(0) == QLatin1Char('0'))
        field[0] = QLatin1Char(' ');
    // Goes left to right so that blanking one leading zero exposes the next; a zero after another
    // digit stays.
    for (int i = 1; i < 6; ++i) {
        if (field.at(i) == QLatin1Char('0') && field.at(i - 1) == QLatin1Char(' '))
            field[i] = QLatin1Char(' ');
    }
    const QString shown =
        field.mid(0, 2) + QLatin1Char(':') + field.mid(2, 2) + QLatin1Char('.') + field.mid(4, 2);
    const int minutes = leadingNumber(shown.mid(0, 2));
    const int seconds = leadingNumber(shown.mid(3, 2));
    const int tens = leadingNumber(shown.mid(3, 1));
    // Refuses times under ten seconds and seconds of 60 or more: "905" reads as 9.05 and "6000" as
    // 60 seconds, and both are turned down.
    if ((minutes == 0 && seconds < 10) || tens > 5)
        return {true, QString()};
    return {false, shown};
}

QString splitsTitle(const QString& nameCell, const QString& age, const QString& sex, const QString& team,
                    bool relay)
{
    const QString n = TrimBlanks(nameCell);
    // A relay cell begins with the team letter, which moves to the end: "ASharks" becomes "Sharks
    // A".
    const QString name = relay && !n.isEmpty() ? n.mid(1) + QLatin1Char(' ') + n.left(1) : n;
    return padCut(name + QLatin1Char(' ') + TrimBlanks(age) + QLatin1Char(' ') + TrimBlanks(sex), 30) +
           padCut(TrimBlanks(team), 30);
}

bool splitsAreCumulative(const QStringList& times)
{
    // Starts below zero so that the first time always passes. Equal neighbours pass too, and rows
    // without a time are skipped: 30.10, blank, 62.40 is accepted, while 62.40 followed by 30.10
    // is not.
    double previous = -1;
    for (const QString& t : times) {
        if (!holdsTime(t))
            continue;
        const double seconds = Val(TimeToSeconds(t, false));
        if (seconds < previous)
            return false;
        previous = seconds;
    }
    return true;
}

QVector<SplitRow> loadSplitRows(const SplitsKey& key)
{
    QVector<SplitRow> rows;
    for (const StoredRow& r : storedRows(meetDatabase(), key))
        rows.append({static_cast<qint16>(r.splitNum), text(r.time)});
    return rows;
}

// Makes sure that rows 1 to SplitRowsShown exist. Rows already stored keep their times, so the
// result time goes only into a total split row that is added here.
void prepareSplitRows(const SplitsKey& key, const QString& resultTime, qint16 totalSplit)
{
    inOneTransaction([&](Database& db) {
        const QVector<StoredRow> rows = storedRows(db, key);
        if (rows.isEmpty()) {
            for (int n = 1; n <= SplitRowsShown; ++n)
                addRow(db, key, n, n == totalSplit && holdsTime(resultTime) ? resultTime : QString());
            return;
        }
        // Later openings: the gaps, and rows up to 33; the total split takes the result time as it is.
        int expected = 1;
        // `expected` is the lowest number not yet accounted for. With 1, 2 and 5 stored, reaching
        // 5 adds 3 and 4 and moves it to 6, and the last call fills from 6 on. This needs the rows
        // in ascending order.
        auto fillTo = [&](int last) {
            for (; expected <= last; ++expected)
                addRow(db, key, expected, expected == totalSplit ? resultTime : QString());
        };
        for (const StoredRow& r : rows) {
            if (r.splitNum > expected)
                fillTo(r.splitNum - 1);
            // A repeated number is lower than `expected` by then and must not move it back, or
            // rows would be added twice.
            if (r.splitNum >= expected)
                expected = r.splitNum + 1;
        }
        fillTo(SplitRowsShown);
    });
}

// A split number without a row changes nothing and raises no error.
void storeSplitTime(const SplitsKey& key, qint16 splitNum, const QString& time)
{
    inOneTransaction([&](Database& db) {
        db.execute(QStringLiteral("UPDATE splits SET time = ? WHERE ") + kKey +
                       QStringLiteral(" AND splitnum = ?"),
                   {time, key.event, key.athlete, key.round, splitNum});
    });
}

bool storedSplitsAreCumulative(const SplitsKey& key)
{
    QStringList times;
    for (const StoredRow& r : storedRows(meetDatabase(), key))
        times << text(r.time);
    return splitsAreCumulative(times);
}

// Works in three steps: drop the empty tail, store the seconds of what is left, then fold a set
// that was timed on every second row. All three commit together, so a failure leaves no
// half-folded set.
void tidySplitRows(const SplitsKey& key)
{
    inOneTransaction([&](Database& db) {
        // Empty rows at the end.
        for (const StoredRow& r : storedRows(db, key, true)) {
            // Walks down from the highest number and stops at the first row with a time, so blank
            // rows between times stay. With times in rows 1 to 4 of 33, rows 33 to 5 go. A text
            // with a capital D or S counts as empty whatever digits it holds.
            const QString t = text(r.time);
            const bool empty = r.time.isNull() || t.contains(QLatin1Char('D')) ||
                               t.contains(QLatin1Char('S')) || splitWorth(t) <= 0;
            if (!empty)
                break;
            db.execute(QStringLiteral("DELETE FROM splits WHERE rowid = ?"), {r.rowid});
        }

        // The seconds of each remaining row.
        const QVector<StoredRow> rows = storedRows(db, key);
        // Runs parallel to `rows` and is what the fold below tests.
        QVector<bool> timed;
        for (const StoredRow& r : rows) {
            const QString t = text(r.time);
            if (holdsTime(t)) {
                QString shown = t;
                const QString seconds = TimeToSeconds(shown, false);
                db.execute(QStringLiteral("UPDATE splits SET dectime = ? WHERE rowid = ?"),
                           {seconds, r.rowid});
            } else {
                // A row without a time gets a single blank in both columns, not Null.
                db.execute(QStringLiteral("UPDATE splits SET time = ' ', dectime = ' ' WHERE rowid = ?"),
                           {r.rowid});
            }
            timed.append(holdsTime(t));
        }

        // A set timed only at even positions (a 50 split typed on every 25 row) folds onto half.
        // More rows than the fold notes are left as they are rather than folded in part.
        if (rows.isEmpty() || rows.size() > 66)
            return;
        // Indexes 0, 2, 4 are the first, third and fifth rows; a single time among them shows that
        // the set is not on every second row, and the fold is dropped.
        for (int i = 0; i < rows.size(); i += 2) {
            if (timed.at(i))
                return;
        }
        // Times in rows 2, 4, 6 and 8 end up as splits 1, 2, 3 and 4. Going upwards, each number
        // is free before it is given out: row 1 is deleted before row 2 becomes 1.
        for (int i = 0; i < rows.size(); ++i) {
            if (i % 2 == 0)
                db.execute(QStringLiteral("DELETE FROM splits WHERE rowid = ?"), {rows.at(i).rowid});
            else
                db.execute(QStringLiteral("UPDATE splits SET splitnum = ? WHERE rowid = ?"),
                           {rows.at(i).splitNum / 2, rows.at(i).rowid});
        }
    });
}

namespace
{

// The engine's reason for the director; the refused statement goes to the log only.
QString reasonOf(const DbError& e)
{
    qWarning("splits: %s", qUtf8Printable(e.message()));
    return e.reason();
}

void tellFailure(const DbError& e)
{
    MsgBox(QStringLiteral("The splits could not be stored: ") + reasonOf(e), vb::Exclamation);
}

} // namespace

// False means that the failure has already been told, so the caller need not show it again.
bool openSplitRows(const SplitsKey& key, const QString& resultTime, qint16 totalSplit)
{
    try {
        prepareSplitRows(key, resultTime, totalSplit);
        return true;
    } catch (const DbError& e) {
        tellFailure(e);
        return false;
    }
}

bool splitsMayClose(const SplitsKey& key)
{
    try {
        if (storedSplitsAreCumulative(key))
            return true;
    } catch (const DbError& e) {
        tellFailure(e);
        // A failed read allows closing, since otherwise a database error would keep the splits
        // open for as long as it lasts.
        return true;
    }
    MsgBox(QString::fromLatin1(splitsmsg::NotCumulative));
    return false;
}

bool tidySplits(const SplitsKey& key)
{
    try {
        tidySplitRows(key);
        return true;
    } catch (const DbError& e) {
        tellFailure(e);
        return false;
    }
}

bool SplitsGridSource::load()
{
    try {
        m_rows = loadSplitRows(m_key);
        m_error.clear();
        return true;
    } catch (const DbError& e) {
        // Old rows are dropped so that the grid cannot show another state than the table's; the
        // reason is kept in m_error and no message is shown here.
        m_rows.clear();
        m_error = reasonOf(e);
        return false;
    }
}

QVariant SplitsGridSource::value(int row, int col) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const SplitRow& r = m_rows.at(row);
    return col == 0 ? QVariant(r.splitNum) : QVariant(r.time);
}

// Only the time column can be changed. A blank entry skips the check and clears the time, and a
// refused one comes back from typeSplit as empty text, so after the message the row is stored
// blank.
bool SplitsGridSource::setValue(int row, int col, const QVariant& v)
{
    if (col != 1 || row < 0 || row >= m_rows.size())
        return false;
    QString time = v.toString();
    if (!TrimBlanks(time).isEmpty()) {
        const TypedSplit typed = typeSplit(time);
        if (typed.refused)
            MsgBox(QString::fromLatin1(splitsmsg::InvalidTime));
        time = typed.text;
    }
    try {
        storeSplitTime(m_key, m_rows.at(row).splitNum, time);
    } catch (const DbError& e) {
        m_error = reasonOf(e);
        return false;
    }
    // Updated only once the database has taken the time, so a failed store leaves the old value in
    // the grid.
    m_rows[row].time = time;
    return true;
}

// Shows the splits of one grid row after another: `edit` answers 1 for the row before, 2 for the
// row after, and any other value ends the walk. Returns the last row shown, or -1 when the start
// lies outside the grid or a row without a usable name is reached.
int stepThroughSplits(int rowCount, int current, const std::function<SplitsGridRow(int)>& rowAt, qint16 event,
                      const QString& round, const QString& eventTitle, bool relay,
                      const std::function<qint16(SplitsShowing&)>& edit)
{
    if (current < 0 || current >= rowCount)
        return -1;
    int shown = -1;
    int r = current;
    // Serves only to enter the loop; no step is taken until `edit` has answered.
    qint16 choice = 1;
    while (choice >= 1 && r >= 0 && r < rowCount) {
        const SplitsGridRow row = rowAt(r);
        if (TrimBlanks(row.name).size() < 2) {
            MsgBox(QString::fromLatin1(splitsmsg::SelectAthlete));
            return -1;
        }
        SplitsShowing showing{row.athlete,
                              round,
                              event,
                              splitsTitle(row.name, row.age, row.sex, row.team, relay),
                              TrimBlanks(row.time),
                              totalSplitNumber(eventTitle)};
        shown = r;
        choice = edit(showing);
        const int step = choice == 2 ? 1 : choice == 1 ? -1 : 0;
        if (step == 0)
            break;
        r += step;
        // Passes over rows with a blank name. With row 2 of 0 to 3 blank, a 2 on row 1 leads to
        // row 3; another 2 runs off the end, the loop stops and 3 is returned.
        while (r >= 0 && r < rowCount && TrimBlanks(rowAt(r).name).isEmpty())
            r += step;
    }
    return shown;
}
