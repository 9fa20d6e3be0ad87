/*
 * Prints the queue of award labels held in labeltable and keeps that queue numbered. A print run
 * copies queued rows into hstable4 of the report database, prints from there, and only after a
 * successful print deletes those rows from the meet database and records their events in printed.
 * The two databases have separate transactions, so this order is what keeps labels queued when
 * copying or printing fails. The screen command wraps the run with the busy flag and a reload.
 */
#include "results/savedlabels.h"

#include "common/printreportchecked.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "results/awardlabeloptions.h"
#include "results/resultscontroller.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"

#include <QSet>

#include <optional>

namespace
{

using namespace savedlabelmsg;

struct QueuedLabel {
    qint64 rowid = 0;
    QVariantList fields; // EVNUM, NAMEE, TEAM, PLACE, TIME, AGE, EVENT, MESSAGE1, RELAY1
    qint16 event = 0;
};

// Shared by the SELECT and the INSERT, so the values read go back into the same columns by
// position. A change here also affects the nine placeholders, the loop bound of 9 and the use of
// fields[0] as EVNUM.
const QString CopiedFields = QStringLiteral("EVNUM, NAMEE, TEAM, PLACE, \"TIME\", AGE, EVENT, MESSAGE1, RELAY1");

} // namespace

// Gives the queue consecutive ORDER values from 1, by numeric event, message and numeric place,
// with rowid settling ties. It opens no transaction; both callers here run it inside theirs, so a
// deletion and its renumbering commit together. Returns the number of labels left, 0 for an empty
// queue.
int renumberSavedLabels(Database& db)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT rowid FROM labeltable ORDER BY val(EVNUM), MESSAGE1, val(PLACE), rowid"));
    // The row ids are collected before the first UPDATE, so the table is not changed while it is
    // being read.
    QList<qint64> rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs.field(0).toLongLong();
    for (qsizetype i = 0; i < rows.size(); ++i)
        db.execute(QStringLiteral("UPDATE labeltable SET \"ORDER\" = ? WHERE rowid = ?"), {int(i + 1), rows[i]});
    return int(rows.size());
}

// Drops the queued labels of one event and closes the gap in the numbering. Nothing is caught
// here, so a database error that outlasts the retries reaches the caller.
void REMOVELABELS(qint16 event)
{
    Database& db = meetDatabase();
    retryWhenBusy([&] {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM labeltable WHERE val(EVNUM) = ?"), {event});
        renumberSavedLabels(db);
        t.commit();
    });
}

SavedLabelsPrint PRINTSAVEDLABELS()
{
    if (MsgBox(QString::fromLatin1(Ready), vb::YesNo + vb::Question, QString::fromLatin1(ReadyTitle)) != vb::Yes)
        return SavedLabelsPrint::Declined;
    // Held in an optional so that it can be ended before a message box opens; resetting it again
    // later does nothing.
    std::optional<BusyPointer> busy;
    busy.emplace();
    Database& db = meetDatabase();
    Database& report = *meetState().ReportDatabase;
    QList<QueuedLabel> queue;
    try {
        retryWhenBusy([&] { report.execute(QStringLiteral("DELETE FROM hstable4")); });
        Recordset rs = db.openRecordset(QStringLiteral("SELECT rowid, ") + CopiedFields +
                                        QStringLiteral(" FROM labeltable ORDER BY \"ORDER\", rowid"));
        for (; !rs.eof(); rs.moveNext()) {
            QueuedLabel l;
            l.rowid = rs.field(0).toLongLong();
            for (int i = 1; i <= 9; ++i)
                l.fields << rs.field(i);
            l.event = leadingNumber(l.fields[0].toString());
            queue << l;
        }
    } catch (const DbError& e) {
        busy.reset();
        MsgBox(QString::fromLatin1(NotPrinted).arg(notSavedReason(e)), vb::Critical);
        return SavedLabelsPrint::Failed;
    }
    if (queue.isEmpty()) {
        busy.reset();
        MsgBox(QString::fromLatin1(None), vb::Critical, QString::fromLatin1(NoneTitle));
        return SavedLabelsPrint::NoLabels;
    }

    const QChar format = recordAt(awardLabelRecord(setupValue(SetupAwardLabelOptions)),
                                  AwardLabelOption::LabelFormat.position);
    // Labels per full sheet; 0 means the format has no sheet limit, so the whole queue prints.
    const int sheet = format == QLatin1Char('1') ? 30 : format == QLatin1Char('4') ? 20 : 0;
    const int n = int(queue.size());
    if (sheet > 0 && n < sheet) {
        busy.reset();
        if (MsgBox(QString::fromLatin1(Partial), vb::YesNo + vb::Question + vb::DefaultButton2,
                   QString::fromLatin1(PartialTitle)) != vb::Yes)
            return SavedLabelsPrint::Declined;
    }
    // Only full sheets print once the queue exceeds one sheet. With 70 labels and 30 to a sheet,
    // 30 * (70 / 30) = 60 print and 10 stay queued. With 12, agreed to above, all 12 print.
    const int count = sheet > 0 && n > sheet ? sheet * (n / sheet) : n;
    const QList<QueuedLabel> sheetLabels = queue.mid(0, count);

    try {
        retryWhenBusy([&] {
            Transaction t(report);
            for (const QueuedLabel& l : sheetLabels)
                report.execute(QStringLiteral("INSERT INTO hstable4 (") + CopiedFields +
                                   QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               l.fields);
            t.commit();
        });
    } catch (const DbError& e) {
        busy.reset();
        MsgBox(QString::fromLatin1(NotPrinted).arg(notSavedReason(e)), vb::Critical);
        return SavedLabelsPrint::Failed;
    }

    QString error;
    const QString templ = QString::fromLatin1(format == QLatin1Char('4') ? CircularTemplate : SheetTemplate);
    if (!printReportNowChecked(templ, format == QLatin1Char('3') ? 100 : 99, 1, QString::fromLatin1(Document),
                               QString(), error)) {
        busy.reset();
        MsgBox(QString::fromLatin1(NotPrinted).arg(error), vb::Critical);
        return SavedLabelsPrint::Failed;
    }

    // Printed: out of the queue, the events recorded, the rest renumbered, all at once.
    try {
        // Deleting by rowid leaves the held-back remainder in the queue. The set of recorded
        // events is created inside the retried body, so a repeated attempt starts with none
        // marked. A failure here returns Failed although the labels are already on paper and still
        // queued.
        retryWhenBusy([&] {
            Transaction t(db);
            QSet<qint16> recorded;
            qint16 previous = 0;
            for (const QueuedLabel& l : sheetLabels) {
                db.execute(QStringLiteral("DELETE FROM labeltable WHERE rowid = ?"), {l.rowid});
                if (l.event == previous || recorded.contains(l.event))
                    continue;
                previous = l.event;
                recorded.insert(l.event);
                if (db.scalar(QStringLiteral("SELECT count(*) FROM printed WHERE EV = ?"), {l.event}).toInt() == 0)
                    db.execute(QStringLiteral("INSERT INTO printed (EV) VALUES (?)"), {l.event});
            }
            renumberSavedLabels(db);
            t.commit();
        });
    } catch (const DbError& e) {
        busy.reset();
        MsgBox(QString::fromLatin1(QueueNotWritten).arg(notSavedReason(e)), vb::Critical);
        return SavedLabelsPrint::Failed;
    }
    return SavedLabelsPrint::Printed;
}

void printSavedLabelsCommand(ResultsScreenState* st)
{
    if (!st) {
        PRINTSAVEDLABELS();
        return;
    }
    st->ScreenBusy = true;
    const SavedLabelsPrint done = PRINTSAVEDLABELS();
    if (done == SavedLabelsPrint::NoLabels) {
        st->ScreenBusy = false;
        return;
    }
    // Failed is treated like Printed here; a declined run skips this step but still reloads below.
    if (done != SavedLabelsPrint::Declined) {
        resumeNext([&] { st->Options.TxtNumLabels = CHECKNUMLABELS(); });
        st->WorkTableName = QStringLiteral("hstable6");
    }
    st->ScreenBusy = false;
    const ResultsScreenHooks& h = resultsScreenHooks();
    // Reloads only when the registered hooks belong to this same screen state.
    if (h.state == st && h.reload)
        h.reload();
}
