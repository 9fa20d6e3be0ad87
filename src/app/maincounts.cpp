/*
 * Gathers what the main window shows and tests about the current meet: its counts, its meet line,
 * its title and whether tables hold rows. readCurrentMeetCounts runs countMeet, then takes the
 * name and start date from the meet row and formats them with meetLineCaption. It also stores the
 * name in the shared MeetState, where mainCaptionText picks it up, so the title should be built
 * after the counts are read. The meetholds checks share one helper that turns a read error into
 * false.
 */
#include "app/maincounts.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/syncdata.h"

#include <QDate>
#include <QDateTime>

namespace
{
int count(Database& db, const char* sql)
{
    return db.scalar(QString::fromLatin1(sql)).toInt();
}

} // namespace

MainCounts countMeet(Database& db)
{
    MainCounts c;
    c.individualEntries = count(db, "SELECT count(*) FROM entries WHERE ri = 'I' COLLATE NOCASE");
    c.relayEntries = count(db, "SELECT count(*) FROM entries WHERE ri = 'R' COLLATE NOCASE");
    c.athletes = count(db, "SELECT count(*) FROM athletes WHERE ir = 'I' COLLATE NOCASE");
    // An athlete with three individual entries counts once; entries without an athleteid are not
    // counted.
    c.athletesInEvents =
        count(db, "SELECT count(DISTINCT athleteid) FROM entries WHERE ri = 'I' COLLATE NOCASE");
    // A null name fails the first test and is left out like a blank one. " Unattached" is trimmed
    // and raised to "UNAT", so it is left out as well.
    c.teams = count(db, "SELECT count(*) FROM teams WHERE trim(namee) <> '' "
                        "AND upper(substr(trim(namee), 1, 4)) <> 'UNAT'");
    // The rows are walked one by one because athleteHasSyncData, not SQL, decides what is lacking.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM athletes WHERE ir = 'I' COLLATE NOCASE"));
    while (!rs.eof()) {
        if (!athleteHasSyncData(rs))
            ++c.missingSyncData;
        rs.moveNext();
    }
    return c;
}

bool readCurrentMeetCounts(MainCounts& counts, QString& meetLine)
{
    MeetState& s = meetState();
    meetLine.clear();
    if (!s.MeetDatabase)
        return false;
    return resumeNext([&] {
        Database& db = *s.MeetDatabase;
        // Filled before the meet row is looked for, so a meet without one still gets its counts;
        // MeetName then keeps its earlier value.
        counts = countMeet(db);
        Recordset meet = db.openRecordset(QStringLiteral("meet"));
        if (meet.eof())
            return;
        s.MeetName = meet.field(QStringLiteral("namee")).toString();
        const QVariant start = meet.field(QStringLiteral("start"));
        // The field can arrive as a date or as text; a date is put into the text form that
        // meetLineCaption parses first.
        const QString startText = start.typeId() == QMetaType::QDateTime
                                      ? start.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                      : start.toString();
        meetLine = meetLineCaption(s.MeetName, startText, s.DateFormat);
    });
}

namespace
{
// Whether a query finds a row; a database that is not open or cannot be read finds none.
bool hasRow(const std::shared_ptr<Database>& db, const char* sql)
{
    bool found = false;
    // The validity of the result tells a row from no row, whatever the value. If the read fails,
    // `found` is still false.
    if (db)
        resumeNext([&] { found = db->scalar(QString::fromLatin1(sql)).isValid(); });
    return found;
}

bool meetHasRow(const char* sql)
{
    return hasRow(meetState().MeetDatabase, sql);
}
} // namespace

bool meetholds::entries()
{
    return meetHasRow("SELECT 1 FROM entries LIMIT 1");
}

bool meetholds::cutTimes()
{
    return meetHasRow("SELECT 1 FROM cuts WHERE trim(NAME) <> '' LIMIT 1");
}

bool meetholds::relayEvents()
{
    return meetHasRow("SELECT 1 FROM events WHERE IR = 'R' COLLATE NOCASE LIMIT 1");
}

bool meetholds::events()
{
    return meetHasRow("SELECT 1 FROM events LIMIT 1");
}

bool meetholds::athletes()
{
    return meetHasRow("SELECT 1 FROM athletes LIMIT 1");
}

bool meetholds::teams()
{
    return meetHasRow("SELECT 1 FROM teams LIMIT 1");
}

bool meetholds::results()
{
    // The null tests are needed: in SQL, null <> -1 is not true, so entries whose scr or bonus was
    // never set would drop out.
    return hasRow(meetState().ReportDatabase, "SELECT 1 FROM entries WHERE (scr IS NULL OR scr <> -1) "
                                              "AND (bonus IS NULL OR bonus <> -1) "
                                              "AND finalplace > 0 AND val(finaltime) > 0 LIMIT 1");
}

QString meetLineCaption(const QString& meetName, const QString& start, const QString& dateFormat)
{
    QString date;
    QDate d = QDateTime::fromString(start, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    // Text that is not a full time stamp is tried by its first ten characters, so "2024-03-09"
    // alone still gives a date. If that fails too, the line ends after the name and its spaces.
    if (!d.isValid())
        d = QDate::fromString(start.left(10), QStringLiteral("yyyy-MM-dd"));
    // Qt reads "mm" as minutes, so the stored format is mapped, not passed on. 9 March 2024 shows
    // as 09/03/2024 for "dd/mm/yyyy" and as 03/09/2024 for any other setting.
    if (d.isValid())
        date = d.toString(dateFormat == QLatin1String("dd/mm/yyyy") ? QStringLiteral("dd/MM/yyyy")
                                                                    : QStringLiteral("MM/dd/yyyy"));
    return QStringLiteral("Meet Name:   ") + meetName + QStringLiteral("   ") + date;
}

QString mainCaptionText()
{
    const MeetState& s = meetState();
    const QString operatorPart =
        s.NetworkUserLevel < 2 ? QString() : QStringLiteral("Network Operator # %1").arg(s.NetworkUserLevel);
    const QString folder = s.SetupValues.value(SetupMeetFolder) + QStringLiteral("  ");
    // Takes the fifth to seventh characters of the folder name: "MEET12" gives "12". A name of
    // four characters or fewer gives an empty number.
    const QString number = folder.mid(4, 3).trimmed();
    return QStringLiteral("(MEET# ") + number + QStringLiteral(")   CORVALEN MEET MANAGER  Version:  ") +
           QString::fromLatin1(ProgramVersion) + QStringLiteral("     Meet:   ") + s.MeetName +
           QStringLiteral("     ") + operatorPart;
}
