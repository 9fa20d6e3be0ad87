/*
 * Builds the table behind the meet list, gives the query that reads it, and makes a chosen meet
 * the current one. fillMeetList copies the heads found by catalogueMeets into HSTABLE, and
 * meetListSql then sorts those rows in the database. The chosen sort travels as ten characters in
 * setup element 68, written by activateMeet. The menu command ties this together: it runs the list
 * through a callback, then updates whichever meet is current afterwards, so meetState must already
 * name the right meet when the callback returns.
 */
#include "meet/cataloguelist.h"

#include "common/texthelpers.h"
#include "meet/catalogue.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/schema.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/specialfeatures.h"
#include "store/updatedatabase.h"

#include <QScopedValueRollback>

namespace
{
QString padded(int v)
{
    return QString::number(v).leftJustified(5, QLatin1Char(' '));
}

// The day and month order in which a listed meet wrote its date: its own setup's element 79. The
// current meet's order when the file does not reach that far.
QString ownDateFormat(const CataloguedMeet& meet)
{
    const QStringList head = readSetupHead(meetSetupPath(meet.folder), SetupDateFormat + 1);
    if (head.size() <= SetupDateFormat)
        return meetState().DateFormat;
    return head.at(SetupDateFormat).trimmed() == QLatin1String("1") ? QStringLiteral("dd/mm/yyyy")
                                                                    : QStringLiteral("mm/dd/yyyy");
}
} // namespace

QString meetListSortElement(const MeetListSort& sort)
{
    // Column 2 descending becomes "2", four spaces, "1", four spaces: the ten characters that
    // readMeetListSort expects.
    return padded(sort.column) + padded(sort.order);
}

bool readMeetListSort(const QString& element, MeetListSort& sort)
{
    if (element.size() != 10)
        return false;
    bool ok1 = false;
    bool ok2 = false;
    const int column = element.left(5).trimmed().toInt(&ok1);
    const int order = element.mid(5).trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || column < 1 || column > 4 || (order != 0 && order != 1))
        return false;
    // Assigned only after all checks have passed, so on false the caller's sort keeps its earlier
    // values.
    sort = MeetListSort{column, order};
    return true;
}

int fillMeetList(Database& db)
{
    const QString table = QStringLiteral("HSTABLE");
    if (!db.tableExists(table)) {
        const SchemaTable* t = schemaTable(table);
        if (!t)
            throw DbError(DbErrc::TableNotFound, QStringLiteral("HSTABLE is not part of the schema."));
        db.createTable(toTableDef(*t, table));
    } else if (db.tableDef(table).indexOf(QStringLiteral("Date")) < 0) {
        // An existing table without the Date field gets it added, since the insert below names
        // that column.
        db.appendField(table, FieldDef{QStringLiteral("Date"), FieldType::Date});
    }
    // Four lines are the count line and elements 1 to 3: name, date and course.
    const QList<CataloguedMeet> meets = catalogueMeets(4);
    Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM HSTABLE"));
    int rows = 0;
    for (const CataloguedMeet& m : meets) {
        const QString name = m.head.value(1).trimmed().left(40);
        const QString dateText = m.head.value(2).trimmed().left(40);
        const QString course = m.head.value(3).trimmed().left(40);
        // Each meet's own order matters: "03/04/2024" is 3 April in a day-first meet and March 4
        // in a month-first one.
        const QDate date = ReadDateText(dateText, ownDateFormat(m));
        if (!date.isValid())
            continue; // a meet date that is no date leaves the folder out
        // Guarded row by row, so a row that fails is not counted and the meets after it are still
        // tried.
        if (resumeNext([&] {
                db.execute(QStringLiteral(
                               "INSERT INTO HSTABLE (Message1, \"Date\", Text2, Text3) VALUES (?, ?, ?, ?)"),
                           {QString::number(m.number), date, name, course});
            }))
            ++rows;
    }
    tx.commit();
    return rows;
}

std::shared_ptr<Database> refreshMeetList()
{
    MeetState& s = meetState();
    if (!s.MeetDatabase)
        OpenDB();
    // This copy of the shared pointer keeps the database alive during the refill. It can still be
    // null after OpenDB, hence the test below.
    const std::shared_ptr<Database> db = s.MeetDatabase;
    if (db)
        resumeNext([&] { fillMeetList(*db); });
    // For the main computer the report handle is the same file.
    return s.ReportDatabase ? s.ReportDatabase : db;
}

QString meetListSql(const MeetListSort& sort, const QString& dateFormat)
{
    const bool dayFirst = dateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
    // This text is for display. Sorting uses the date column itself, because as text 12/01/2023
    // would come after 01/02/2024.
    const QString dateText = dayFirst ? QStringLiteral("strftime('%d/%m/%Y', hstable.date)")
                                      : QStringLiteral("strftime('%m/%d/%Y', hstable.date)");
    QString order;
    const bool desc = sort.order == 1;
    switch (sort.column) {
    case 2:
        order = desc ? QStringLiteral("order by hstable.date desc,hstable.text2 ")
                     : QStringLiteral("order by hstable.date,hstable.text2 ");
        break;
    case 3:
        order = desc ? QStringLiteral("order by hstable.text2 desc,hstable.text1 desc ")
                     : QStringLiteral("order by hstable.text2,hstable.text1 ");
        break;
    case 4:
        order = desc ? QStringLiteral("order by hstable.text3  desc ")
                     : QStringLiteral("order by hstable.text3 ");
        break;
    default:
        // The number is stored as text, and val makes it sort by value: 9 before 10, where plain
        // text would put "10" first. Column 1 and any value without a case of its own end up here.
        order = desc ? QStringLiteral("order by val(hstable.message1) desc ")
                     : QStringLiteral("order by val(hstable.message1) ");
        break;
    }
    return QStringLiteral("select hstable.message1,") + dateText +
           QStringLiteral(" as meetdate,hstable.text2,hstable.text3 from hstable ") + order;
}

void activateMeet(int n, const MeetListSort& sort)
{
    MeetState& s = meetState();
    closeMeetHandles();
    const QString folder = meetFolderName(n, true);
    // Set before and again after getsetup: the list is refilled from the file in between, and
    // element 29 read from there may name another folder.
    s.SetupValues[SetupMeetFolder] = folder;
    getsetup(s.SetupValues);
    s.SetupValues[SetupMeetFolder] = folder;
    s.MeetFolder = folder;
    // Written after the read, or the sort stored in the file would replace the one just chosen.
    s.SetupValues[SetupMeetListSort] = meetListSortElement(sort);
    savesetup(s.SetupValues);
    OpenDB();
    // Repeated now that the meet's database is open; the first save ran while it was closed.
    savesetup(s.SetupValues);
}

void mnuSelectMeet_Click(const std::function<void(qint16& mode)>& selectmeet)
{
    MeetState& s = meetState();
    if (s.StartupBusy)
        return;
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    notifier().announce(&Notifier::meetListBusy, true);
    // The value left in mode is not looked at afterwards. The steps below run after Cancel as
    // well, on the meet that is then current.
    qint16 mode = 1;
    if (selectmeet)
        selectmeet(mode);
    notifier().announce(&Notifier::meetListBusy, false);

    {
        // The braces limit the flag to this one update. The rollback restores its former value
        // even when UpdateDatabase throws.
        const QScopedValueRollback fullUpdate(s.FullSchemaUpdate, true);
        UpdateDatabase();
    }
    initialize();
    resumeNext([] { FILLDQ(); });
    CheckSpecialFeatures();
    meetSwitched(true);
    resumeNext([] { SETNetworkPaths(); });
    s.EntriesWarningCount = 0;
}
