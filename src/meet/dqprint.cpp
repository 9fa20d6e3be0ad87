/*
 * Copies the disqualification codes of one set from the meet database into a work table of the
 * report database and previews the report. The list is filled first, then the report header is
 * written, and printing comes last; an empty list ends the job without a message. Emptying and
 * refilling the table share one transaction, so the old rows and the new ones are exchanged
 * together.
 */
#include "meet/dqprint.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "store/meetstate.h"

namespace
{

// Turns a missing handle into a DbError, which printDqCodes catches and shows, instead of
// dereferencing a null pointer.
Database& handle(const std::shared_ptr<Database>& db)
{
    if (!db)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    return *db;
}

} // namespace

int fillDqCodeList(int codeSet)
{
    // Column names are fixed per set; no outside text reaches the statement.
    QString sql;
    QString column;
    // A number other than 1 or 2 gives the USA set. Sorting by val() puts code 9 before code 10,
    // which plain text order would not.
    switch (codeSet) {
    case 2:
        column = QStringLiteral("Code");
        sql = QStringLiteral(
            "SELECT Description, Code, infraction FROM dq WHERE length(trim(coalesce(Code, ''))) > 0 "
            "ORDER BY Description, val(Code), Code");
        break;
    case 1:
        column = QStringLiteral("code1");
        sql = QStringLiteral("SELECT Description, code1, infraction FROM dq "
                             "WHERE length(trim(coalesce(code1, ''))) > 0 ORDER BY val(code1)");
        break;
    default:
        column = QStringLiteral("usacode");
        sql = QStringLiteral(
            "SELECT Description, usacode, infraction FROM dq "
            "WHERE length(trim(coalesce(usacode, ''))) > 0 ORDER BY Description, val(usacode), usacode");
        break;
    }
    MeetState& s = meetState();
    Database& meet = meetDatabase();
    Database& report = handle(s.ReportDatabase);
    Recordset rows = meet.openRecordset(sql);
    int written = 0;
    Transaction t(report);
    report.execute(QStringLiteral("DELETE FROM HSTABLE8"));
    for (; !rows.eof(); rows.moveNext()) {
        // Fields are taken by position, so each SELECT must keep the order group, code,
        // infraction. Texts are cut to 35, 35 and 80 characters, and a null becomes an empty text.
        report.execute(QStringLiteral("INSERT INTO HSTABLE8 (message2, Message1, record1) VALUES (?, ?, ?)"),
                       {rows.field(0).toString().left(35), rows.field(1).toString().left(35),
                        rows.field(2).toString().left(80)});
        ++written;
    }
    t.commit();
    return written;
}

void printDqCodes(int codeSet)
{
    // Only the database steps are inside the try; the preview starts after both have succeeded.
    try {
        if (fillDqCodeList(codeSet) == 0)
            return;
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(DqCodesFailed).arg(e.message()), vb::Critical);
        return;
    }
    const QString folder = meetState().ReportFolder;
    // With no report folder set, the bare template name is passed on.
    const QString path = folder.isEmpty() ? QString::fromLatin1(DqCodesTemplate)
                                          : folder + QLatin1Char('/') + QString::fromLatin1(DqCodesTemplate);
    PrintReport(path, 0, 1);
}
