/*
 * Keeps named lists of event numbers as rows of one table, a row for each filled place. Saving
 * deletes the old rows of the names involved and inserts the new ones in one transaction; loading
 * sorts by the stored place.
 */
#include "events/sequencelists.h"

#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"

namespace
{

void deleteRows(Database& db, const QString& name)
{
    db.execute(QStringLiteral("DELETE FROM sequence WHERE TRIM(COALESCE(namee, '')) = ? COLLATE NOCASE"),
               {name.trimmed()});
}

} // namespace

QStringList SequenceNames()
{
    QStringList names;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT TRIM(namee) AS n FROM sequence WHERE TRIM(COALESCE(namee, '')) <> '' "
                       "ORDER BY 1 COLLATE NOCASE"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.field(0).toString();
    return names;
}

QStringList LoadSequence(const QString& name)
{
    QStringList events;
    // The place is stored as text, so val() is needed to put "10" after "2"; rowid settles equal
    // places.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT event FROM sequence WHERE TRIM(COALESCE(namee, '')) = ? COLLATE NOCASE "
                       "ORDER BY val(number), rowid"),
        {name.trimmed()});
    for (; !rs.eof(); rs.moveNext())
        events << rs.field(0).toString();
    return events;
}

int StoreSequence(const QString& name, const QStringList& places, const QString& storeName)
{
    Database& db = meetDatabase();
    Transaction txn(db);
    deleteRows(db, name);
    // Saving under another name removes the old list too, so this acts as a rename.
    if (storeName.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0)
        deleteRows(db, storeName);
    int stored = 0;
    for (int i = 0; i < places.size(); ++i) {
        if (Val(places.at(i)) <= 0)
            continue;
        // The place number is the index plus 1, skipped places included: "5", "0", "7" stores
        // places 1 and 3 and returns 2.
        db.execute(
            QStringLiteral("INSERT INTO sequence (number, event, namee) VALUES (?, ?, ?)"),
            {QString::number(i + 1), places.at(i).trimmed(), storeName.trimmed().left(SequenceNameWidth)});
        ++stored;
    }
    txn.commit();
    return stored;
}

void DeleteSequence(const QString& name)
{
    deleteRows(meetDatabase(), name);
}

QString SequenceCopyName(const QString& name)
{
    // "Championship" becomes "ChampionshiCOPY": 11 + 4 characters, just the width StoreSequence
    // keeps.
    return name.leftJustified(11, QLatin1Char(' '), true) + QStringLiteral("COPY");
}
