#include "common/reportheaders.h"

#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetdate.h"
#include "store/meetstate.h"
#include "store/meetstore.h"

namespace
{

const char* const TeamListTemplate = "zarnTEAMS.rpt";
const char* const Unattached = "UNATTACHED";
const char* const UnattachedInitials = "UNAT";
const char* const TeamListFailed = "The list of teams cannot be printed:\r%1";

Database& reportDb()
{
    const auto& db = meetState().ReportDatabase;
    if (!db)
        throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
    return *db;
}

QVariant field(const Recordset& rs, const char* name)
{
    return rs.field(QString::fromLatin1(name));
}

} // namespace

void SetReportHeader()
{
    Database& report = reportDb();
    report.execute(QStringLiteral("DELETE FROM generic"));
    Recordset meet = meetDatabase().openRecordset(QStringLiteral("meet"));
    if (meet.eof())
        return;
    report.execute(QStringLiteral("INSERT INTO generic (LINE1, LINE2, LINE3, LINE4, LINE5, LINE6, LINE7) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {field(meet, "NAMEE"), field(meet, "HEAD1"), field(meet, "HEAD2"), field(meet, "COURSE"),
                    meetDateText(field(meet, "START")), meetDateText(field(meet, "END")),
                    field(meet, "LOCATION")});
}

void FindRelayColumn(qint16& position, const QString& source)
{
    SETNetworkPaths();
    Database& report = reportDb();
    QStringList fields;
    if (report.tableExists(source)) {
        for (const FieldDef& f : report.tableDef(source).fields)
            fields.append(f.name);
    } else {
        Recordset rs = report.openRecordset(source);
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields.append(rs.fieldName(i));
    }
    for (int p = 1; p <= 60 && p < fields.size(); ++p) {
        if (fields.at(p) == QLatin1String("RELAY1")) {
            position = qint16(p);
            return;
        }
    }
}

void PrintTeamList()
{
    try {
        Database& report = reportDb();
        {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable5"));
            Recordset teams = meetDatabase().openRecordset(
                QStringLiteral("SELECT NAMEE, INITIALS FROM teams WHERE NAMEE <> ? ORDER BY NAMEE"),
                {QString::fromLatin1(Unattached)});
            int order = 0;
            for (; !teams.eof(); teams.moveNext()) {
                report.execute(
                    QStringLiteral("INSERT INTO hstable5 (\"ORDER\", TEAM, EVENT) VALUES (?, ?, ?)"),
                    {++order, teams.field(0), teams.field(1)});
            }
            if (order > 0) {
                report.execute(
                    QStringLiteral("INSERT INTO hstable5 (\"ORDER\", TEAM, EVENT) VALUES (?, ?, ?)"),
                    {order + 1, QString::fromLatin1(Unattached), QString::fromLatin1(UnattachedInitials)});
            }
            t.commit();
        }
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(TeamListFailed).arg(e.message()), vb::Critical);
        return;
    }
    const QString folder = meetState().ReportFolder;
    const QString path = folder.isEmpty() ? QString::fromLatin1(TeamListTemplate)
                                          : folder + QLatin1Char('/') + QString::fromLatin1(TeamListTemplate);
    PrintReport(path, 0, 0);
}
