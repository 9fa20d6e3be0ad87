/*
 * Reads the errormessages table of the open meet and turns its rows into text lines, for a list on
 * screen or for a text file. The two query functions swallow a failed read and give an empty
 * result, while the file writer catches it itself so that it can show the reason.
 */
#include "sync/syncerrors.h"

#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "store/meetstate.h"

#include <QDateTime>
#include <QSaveFile>

namespace
{

QStringList readLines()
{
    QStringList lines;
    Database& db = *meetState().MeetDatabase;
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT \"date\", \"time\", msg FROM errormessages ORDER BY \"date\", \"time\""));
    for (; !rs.eof(); rs.moveNext()) {
        // A null date gives empty text, so such a line starts with the two blanks.
        const QVariant date = rs.field(0);
        const QString day = date.isNull() ? QString() : date.toDateTime().toString(QStringLiteral("MM/dd/yy"));
        lines.append(day + QLatin1String("  ") + rs.field(1).toString() + QLatin1String("  ") +
                     rs.field(2).toString());
    }
    return lines;
}

} // namespace

QStringList syncErrorLines()
{
    QStringList lines;
    // readLines dereferences the database pointer, so it is tested first; without a meet the list
    // stays empty.
    if (meetState().MeetDatabase)
        resumeNext([&] { lines = readLines(); });
    return lines;
}

int syncErrorCount()
{
    int n = 0;
    if (Database* db = meetState().MeetDatabase.get())
        resumeNext([&] { n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM errormessages")).toInt(); });
    return n;
}

QString syncErrorsFilePath()
{
    return resolveCaseBlind(meetState().BasePath, QString::fromLatin1(synctext::SyncErrorsFile));
}

void createSyncErrorsFile()
{
    const QString path = syncErrorsFilePath();
    QStringList lines;
    QString why;
    try {
        lines = readLines();
    } catch (const std::exception& e) {
        why = failureReason(e);
    }
    // An empty table still gets here and replaces an earlier file with an empty one; only the
    // location message is left out.
    if (why.isEmpty()) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += toCp1252(line) + "\r\n";
        // QSaveFile replaces the target only on commit, so a failed open, short write or failed
        // commit leaves the previous file as it was.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            why = f.errorString();
    }
    if (!why.isEmpty()) {
        MsgBox(QString::fromLatin1(synctext::FileNotWritten).arg(path, why), vb::OKOnly + vb::Exclamation,
               QString::fromLatin1(synctext::SyncIssuesTitle));
        return;
    }
    if (!lines.isEmpty())
        MsgBox(QString::fromLatin1(synctext::FileLocation).arg(path), vb::OKOnly + vb::Information,
               QString::fromLatin1(synctext::FileLocationTitle));
}
