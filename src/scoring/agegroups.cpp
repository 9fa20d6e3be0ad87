/*
 * Reads and rewrites the `agegroups` table for two forms, and derives a separate set of groups
 * from the `events` table. Both savers empty the whole table before inserting, so what one writes
 * replaces the other's rows; IR tells individual ranges ("I") from relay ranges ("R"). Masters
 * ranges travel as fixed-width text rows that are built and cut apart by position, so mastersRow,
 * its two readers and the default lists must agree on the columns.
 */
#include "scoring/agegroups.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/agebounds.h"
#include "scoring/scoringdb.h"
#include "store/meetstate.h"

namespace
{
// Removes the space character anywhere in the text but no other white space, so bounds stored as
// "11 " and "11" give the same group key.
QString noBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

void insertAgeRow(Database& db, int id, const QString& low, const QString& high, const char* ir)
{
    db.execute(QStringLiteral("INSERT INTO agegroups (ID, LOW, HI, IR) VALUES (?, ?, ?, ?)"),
               {id, low, high, QString::fromLatin1(ir)});
}
} // namespace

QVector<AgeRow> loadScoringAgeRows()
{
    QVector<AgeRow> rows;
    try {
        Recordset rs = meetDatabase().openRecordset(QStringLiteral(
            "SELECT id, low, hi FROM agegroups WHERE agegroups.ir = 'I' ORDER BY agegroups.id, rowid"));
        for (; !rs.eof() && rows.size() < ScoringAgeRows; rs.moveNext())
            rows << AgeRow{rs.field(1).toString(), rs.field(2).toString()};
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(agesmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
    }
    // Runs after a failed read too: the rows read so far are filled up, so the caller gets 20 in
    // every case.
    while (rows.size() < ScoringAgeRows)
        rows << AgeRow{QStringLiteral(" "), QStringLiteral(" ")};
    return rows;
}

bool saveScoringAgeRows(const QVector<AgeRow>& rows)
{
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        // Relay rows go as well, so the next loadMastersAges finds none and shows the relay
        // defaults.
        db.execute(QStringLiteral("DELETE FROM agegroups"));
        int id = 0;
        // The ID rises only for a row that passes, so skipped rows leave no gap: if just grid rows
        // 1 and 3 pass, they get IDs 1 and 2. A lower bound of 0 passes, an upper bound of 0 does
        // not.
        for (const AgeRow& r : rows)
            if (ageBound(r.low) >= 0 && ageBound(r.high) > 0)
                insertAgeRow(db, ++id, r.low.trimmed(), r.high.trimmed(), "I");
        t.commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(agesmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
        return false;
    }
}

QString scoringGroupKey(const QString& sex, const QString& low, const QString& high, const QString& title)
{
    // An empty sex still takes one character, which keeps low at index 1, high at 6 and title at
    // 11. GetScoringAgeGroups depends on this when it swaps the first character.
    return fitText(sex.isEmpty() ? QStringLiteral(" ") : sex.left(1), 1) + fitText(noBlanks(low), 5) +
           fitText(noBlanks(high), 5) + fitText(title, 15);
}

QString scoringEventItem(int eventNumber)
{
    return fitText(QString::number(eventNumber), 3);
}

void GetScoringAgeGroups(qint16& count, QStringList& keys, QStringList& eventLists)
{
    try {
        // Groups are numbered as they are first met, so this order decides their numbers. With
        // event 2 for ages up to 10 and event 30 up to 8, type 1 puts the 8s first, other types
        // the 10s.
        const QString order = meetState().MeetTypeCode == 1
                                  ? QStringLiteral("val(events.high), events.eventnum, rowid")
                                  : QStringLiteral("events.eventnum, rowid");
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral(
                "SELECT SX, SUB, LOW, HIGH, agegroup, Sublow, Subhigh, SubAgeGroup, EVENTNUM FROM events "
                "ORDER BY %1")
                .arg(order));
        if (rs.eof())
            return;
        // Element 0 is an unused placeholder: groups count from 1, and `found` can use 0 for no
        // match.
        QStringList k(1), lists(1);
        for (; !rs.eof(); rs.moveNext()) {
            // Columns are read by position, so a change to the SELECT list must be matched in the
            // indices below.
            const auto text = [&rs](int c) { return rs.field(c).toString(); };
            const bool sub = !noBlanks(text(1)).isEmpty();
            const QString sex = text(0);
            const QString key = sub ? scoringGroupKey(sex, text(5), text(6), text(7))
                                    : scoringGroupKey(sex, text(2), text(3), text(4));
            const QString blankSexKey = QLatin1Char(' ') + key.mid(1);
            // A mixed event joins an earlier group with the same ages and title whose sex is
            // blank. If the mixed event comes first, it opens an "X" group, and a later blank-sex
            // event gets its own.
            const bool mixed = !sub && sex == QLatin1String("X");
            int found = 0;
            for (int g = 1; g < k.size() && found == 0; ++g)
                if (k[g] == key || (mixed && k[g] == blankSexKey))
                    found = g;
            const QString item = scoringEventItem(rs.field(8).toInt());
            if (found > 0) {
                lists[found] += item;
            } else {
                k << key;
                lists << item;
            }
        }
        // The outputs are set only after the whole read, so an exception leaves the caller's
        // values as they were.
        keys = k;
        eventLists = lists;
        count = static_cast<qint16>(k.size() - 1);
    } catch (const std::exception& e) {
        logScoringFailure("GetScoringAgeGroups", e);
    }
}

void SplitMeetReminder()
{
    MsgBox(QString::fromLatin1(agesmsg::SplitReminder), vb::OKOnly + vb::Information,
           QString::fromLatin1(agesmsg::SplitReminderTitle));
}

// ---- masters

QString mastersRow(const QString& low, const QString& high, bool padHigh)
{
    return fitText(low, 6) + QStringLiteral("    ") + (padHigh ? fitText(high, 6) : high);
}

QString mastersRowLow(const QString& row)
{
    return row.left(6).trimmed();
}

QString mastersRowHigh(const QString& row)
{
    // Takes at most six characters, so a longer unpadded upper bound is cut here: "1000000" is
    // read as "100000".
    return row.mid(10, 6).trimmed();
}

QStringList mastersIndividualDefaults()
{
    QStringList rows{mastersRow(QStringLiteral("18"), QStringLiteral("24"))};
    for (int low = 25; low <= 90; low += 5)
        rows << mastersRow(QString::number(low), QString::number(low + 4));
    rows << mastersRow(QStringLiteral("95"), QStringLiteral("999"));
    return rows;
}

QStringList mastersRelayDefaults(bool metres)
{
    QStringList rows;
    if (!metres) {
        // The plus sign lies within the first six characters, so mastersRowLow returns "18+", and
        // that is what gets stored.
        for (int low : {18, 25, 35, 45, 55, 65, 75, 85})
            rows << fitText(QString::number(low) + QLatin1Char('+'), 10) + QStringLiteral("999   ");
        return rows;
    }
    // The first range's upper bound stands one column further right, as the list has always shown it.
    rows << QStringLiteral("76         99   ");
    // Gives 100-119, then steps of 40 from 120-159 to 320-359.
    for (int low = 100; low <= 320; low += low == 100 ? 20 : 40)
        rows << mastersRow(QString::number(low), QString::number(low == 100 ? 119 : low + 39));
    return rows;
}

QString meetPoolLength()
{
    return meetDatabase().scalar(QStringLiteral("SELECT poollength FROM meet")).toString();
}

void loadMastersAges(MastersAgesValues& v)
{
    v = MastersAgesValues{};
    try {
        v.poolLength = meetPoolLength();
        // Case-sensitive match. If the pool length can't be read, `metres` stays false and the
        // relay defaults are the "18+" list.
        v.metres = v.poolLength.contains(QLatin1String("METER"));
        Database& db = meetDatabase();
        for (const char* ir : {"I", "R"}) {
            QStringList& list = *ir == 'I' ? v.individual : v.relay;
            Recordset rs = db.openRecordset(
                QStringLiteral(
                    "SELECT LOW, HI FROM agegroups WHERE agegroups.ir = ? ORDER BY agegroups.id, rowid"),
                {QString::fromLatin1(ir)});
            for (; !rs.eof(); rs.moveNext())
                list << mastersRow(rs.field(0).toString(), rs.field(1).toString());
        }
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(agesmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
    }
    // Each kind falls back separately, and the defaults reach the table only through
    // saveMastersAges. A list saved empty therefore comes back as defaults.
    if (v.individual.isEmpty())
        v.individual = mastersIndividualDefaults();
    if (v.relay.isEmpty())
        v.relay = mastersRelayDefaults(v.metres);
}

bool saveMastersAges(const MastersAgesValues& v)
{
    try {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM agegroups"));
        int id = 0;
        // No row is filtered out here, unlike in saveScoringAgeRows. Each bound is stored with one
        // trailing blank ("18 "), so an empty one becomes " "; reading a row back trims it.
        for (const QString& row : v.individual)
            insertAgeRow(db, ++id, mastersRowLow(row) + QLatin1Char(' '),
                         mastersRowHigh(row) + QLatin1Char(' '), "I");
        id = 0;
        for (const QString& row : v.relay)
            insertAgeRow(db, ++id, mastersRowLow(row) + QLatin1Char(' '),
                         mastersRowHigh(row) + QLatin1Char(' '), "R");
        t.commit();
        return true;
    } catch (const std::exception& e) {
        MsgBox(QString::fromLatin1(agesmsg::Failed).arg(QString::fromUtf8(e.what())), vb::Critical);
        return false;
    }
}
