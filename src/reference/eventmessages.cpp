/*
 * Keeps three short texts per event in the messages table and serves the commands that edit,
 * clear, export, import and print them. Only addMissingMessageRows makes rows; saving and
 * importing update the ones there, so an event without a row stores nothing. The changes to that
 * table run in one transaction inside written(), which retries while the database is busy, reports
 * a failure and hands the caller a bool. Export and import share one tab-delimited layout, and
 * printing copies the texts into the table hstable before it starts the report.
 */
#include "reference/eventmessages.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/eventheader.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

#include <QFileInfo>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Null becomes an empty text, so callers can join, cut and compare without a case of their own.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// True only when the write went through; a failure has been reported by then. The callable may run
// more than once, so it has to open its own transaction and set afresh whatever it changes outside
// itself.
template <typename F> bool written(F&& write)
{
    return savedOrReported(S(messagesmsg::NotSaved), [&] { retryWhenBusy(std::forward<F>(write)); });
}

QString exportRules()
{
    return QStringList{QStringLiteral("Messages will be exported as a TAB DELIMITED file which may be exchanged with other"),
                       QStringLiteral("Corvalen users or editited in a spread if necessary or easier."),
                       QString(),
                       QStringLiteral("If working in a spread sheet one must be VERY careful to adhere to these rules:"),
                       QStringLiteral("  1. Messages are matched by event number so be sure numbers are correct."),
                       QStringLiteral("  2. First column is the event number and the next three columns are for the "
                                      "three messages for the event"),
                       QStringLiteral("  3. The maximum length of each message is 35 characters."),
                       QString(),
                       QStringLiteral("NOT FOLLOWING TO THESE RULES WILL MEAN GARBLED DATA."),
                       QString(),
                       QStringLiteral("  Ready to Export Messages?")}
        .join(QLatin1Char('\r'));
}

QString importRules()
{
    return QStringList{QStringLiteral("When this data is set up in a spread sheet only the first four columns of data "
                                      "will be read from the file: Event Number, and each of three Messages.  Be sure "
                                      "to Save As a TAB Delimited file from the spread sheet. Each Message may be 35 "
                                      "characters."),
                       QString(),
                       QStringLiteral("Messages already entered and NOT contained in this file will be left intact."),
                       QString(),
                       QStringLiteral("The first line of the spread sheet is ignored and may be used for any purpose.")}
        .join(QLatin1Char('\r'));
}
} // namespace

bool addMissingMessageRows()
{
    return written([] {
        Database& db = meetDatabase();
        Transaction t(db);
        // DISTINCT gives one row to a number that has several rows in events. The IS NOT NULL test
        // matters: a single Null in the list would make NOT IN true for no event, and nothing
        // would be inserted.
        db.execute(QStringLiteral(
            "INSERT INTO messages (event, message1, message2, message3) SELECT DISTINCT eventnum, ' ', ' ', ' ' "
            "FROM events WHERE eventnum NOT IN (SELECT event FROM messages WHERE event IS NOT NULL) "
            "ORDER BY eventnum"));
        t.commit();
    });
}

void fillMessageGrid(QStringList& lines, GridArray& rows)
{
    // Element 0 of the list is not an event, so the loop starts at 1. The first five characters
    // hold the number, the rest the description.
    FillEventList(lines, false, 0);
    QList<int> numbered;
    for (int i = 1; i < lines.size(); ++i)
        if (Val(lines.at(i).left(5)) > 0)
            numbered << i;
    rows.clear();
    // The numbered lines are gathered first because the grid needs its size before it is filled.
    // Grid rows count from 1 and have no gaps, so a grid row is not an index into lines.
    rows.redim(1, int(numbered.size()), 0, 1);
    int k = 0;
    for (int i : numbered) {
        ++k;
        rows.setValue(k, 0, ValInt(lines.at(i).left(5)));
        rows.setValue(k, 1, lines.at(i).mid(5).trimmed());
    }
}

QString messageHeading(int event)
{
    QString heading;
    qint16 n = qint16(event);
    EventHeader(n, heading);
    return QStringLiteral("EV# ") + QLatin1Char(' ') + heading;
}

bool getMessages(int event, MessageTexts& texts)
{
    // With several rows for one event the lowest rowid is read, the same row saveMessages and
    // importMessages write. Without a row texts keeps what the caller had in it.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT message1, message2, message3 FROM messages WHERE event = ? ORDER BY rowid"), {event});
    if (rs.eof())
        return false;
    for (int i = 0; i < 3; ++i)
        texts[size_t(i)] = textOf(rs.field(i));
    return true;
}

bool saveMessages(int event, const MessageTexts& texts)
{
    return written([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        // The inner SELECT picks one row, so duplicates of the event stay as they are. Texts are
        // cut to 35 characters here, whatever the caller passes. No matching row is no error: the
        // result is still true.
        db.execute(QStringLiteral("UPDATE messages SET message1 = ?, message2 = ?, message3 = ? WHERE rowid = "
                                  "(SELECT rowid FROM messages WHERE event = ? ORDER BY rowid LIMIT 1)"),
                   {texts[0].left(messagesmsg::MessageLength), texts[1].left(messagesmsg::MessageLength),
                    texts[2].left(messagesmsg::MessageLength), event});
        t.commit();
    });
}

bool clearAllMessagesAsked()
{
    if (MsgBox(S(messagesmsg::Sure), vb::YesNo + vb::DefaultButton2, S(messagesmsg::SureTitle)) != vb::Yes)
        return false;
    int changed = 0;
    if (!written([&] {
            Database& db = meetDatabase();
            Transaction t(db);
            // The count is assigned, not added, so a repeated attempt does not inflate it. It
            // counts rows, including those that were already empty; with no rows at all the
            // command succeeds without a message.
            changed = db.execute(QStringLiteral("UPDATE messages SET message1 = '', message2 = '', message3 = ''"));
            t.commit();
        }))
        return false;
    if (changed > 0)
        MsgBox(S(messagesmsg::AllRemoved));
    return true;
}

QString messageExportPath(const QString& chosen)
{
    // The suffix is what follows the last point: "a.b.csv" loses "csv" and becomes "a.b.txt".
    // "notes" has no point and gets ".txt", while "notes." keeps its point and gets only "txt".
    const QFileInfo fi(chosen);
    const QString suffix = fi.suffix();
    if (suffix.isEmpty() && !fi.fileName().endsWith(QLatin1Char('.')))
        return chosen + QStringLiteral(".txt");
    return chosen.left(chosen.size() - suffix.size()) + QStringLiteral("txt");
}

bool exportMessages()
{
    if (MsgBox(exportRules(), vb::YesNo + vb::Information + vb::DefaultButton2, S(messagesmsg::RemindersTitle)) !=
        vb::Yes)
        return false;
    Database& db = meetDatabase();
    QStringList lines;
    // This line takes the place importMessages skips as a heading. Without it the first event's
    // messages would be lost on the way back.
    lines << QStringLiteral("Corvalen version ") +
                 textOf(db.scalar(QStringLiteral("SELECT VERSION FROM meet ORDER BY rowid LIMIT 1")));
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT event, message1, message2, message3 FROM messages ORDER BY event"));
    // An empty table ends the export without a message and before a file name is asked for.
    if (rs.eof())
        return false;
    // Each line closes with a tab, which gives a fifth, empty cell when it is split again; the
    // import reads the first four only.
    for (; !rs.eof(); rs.moveNext())
        lines << textOf(rs.field(0)) + QLatin1Char('\t') + textOf(rs.field(1)) + QLatin1Char('\t') +
                     textOf(rs.field(2)) + QLatin1Char('\t') + textOf(rs.field(3)) + QLatin1Char('\t');
    const QString chosen = prompts().saveFileName(QString(), QString(), QStringLiteral("TXT Files (*.txt)"));
    if (chosen.isEmpty())
        return false;
    // The extension is settled before the test for an existing file, since the changed name is the
    // one written: choosing "notes.csv" has to ask about "notes.txt".
    const QString path = messageExportPath(chosen);
    if (QFileInfo::exists(path) &&
        MsgBox(S(messagesmsg::Exists).arg(path), vb::YesNo + vb::Critical, S(messagesmsg::EraseTitle)) != vb::Yes) {
        MsgBox(S(messagesmsg::ChooseAnother).arg(path));
        return false;
    }
    if (!writeLines1252(path, lines)) {
        MsgBox(S(messagesmsg::FileNotWritten).arg(path), vb::Critical);
        return false;
    }
    MsgBox(S(messagesmsg::Exported).arg(path), vb::Information, S(messagesmsg::ReminderTitle));
    return true;
}

bool importMessages()
{
    MsgBox(importRules(), vb::OKOnly, S(messagesmsg::ReminderTitle));
    const QString path = prompts().openFileName(QString(), QString(), QStringLiteral("Text (*.txt)"));
    if (path.isEmpty())
        return false;
    const std::optional<QStringList> read = readLines1252(path);
    if (!read) {
        MsgBox(S(messagesmsg::FileNotRead).arg(path), vb::Critical);
        return false;
    }
    int notStored = 0;
    // All lines go in one transaction, so a database failure part way leaves the messages as they
    // were. A line that cannot be used is only counted and does not stop the rest.
    const bool done = written([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        // Set back here as well because a retry runs the whole loop again and would count the same
        // lines twice.
        notStored = 0;
        for (int i = 1; i < read->size(); ++i) {
            if (read->at(i).trimmed().isEmpty())
                continue;
            QStringList f = read->at(i).split(QLatin1Char('\t'));
            // A spreadsheet drops trailing empty cells: a missing message is an empty one.
            if (f.size() < 2) {
                ++notStored;
                continue;
            }
            // "12", tab, "Finals at 6" has two cells and is filled up to four. The event's second
            // and third messages are thereby emptied, not left alone. A line with the number only
            // was turned away above.
            while (f.size() < 4)
                f << QStringLiteral("");
            const int L = messagesmsg::MessageLength;
            // No row changed means the event has no row in messages; the line is counted as not
            // imported and no row is made for it.
            if (db.execute(QStringLiteral("UPDATE messages SET message1 = ?, message2 = ?, message3 = ? WHERE rowid = "
                                          "(SELECT rowid FROM messages WHERE event = ? ORDER BY rowid LIMIT 1)"),
                           {f.at(1).left(L), f.at(2).left(L), f.at(3).left(L), ValInt(f.at(0))}) == 0)
                ++notStored;
        }
        t.commit();
    });
    if (done && notStored > 0)
        MsgBox(S(messagesmsg::NotImported).arg(notStored), vb::Information, S(messagesmsg::ReminderTitle));
    return done;
}

bool printMessages(const QStringList& lines)
{
    MeetState& st = meetState();
    try {
        Database& meet = meetDatabase();
        Database& report = st.ReportDatabase ? *st.ReportDatabase : meet;
        QList<QVariantList> rows;
        // An event is printed when at least one text is more than blanks, which leaves out the
        // rows of single blanks that addMissingMessageRows makes.
        Recordset rs = meet.openRecordset(QStringLiteral(
            "SELECT event, message1, message2, message3 FROM messages WHERE TRIM(COALESCE(message1, '')) <> '' OR "
            "TRIM(COALESCE(message2, '')) <> '' OR TRIM(COALESCE(message3, '')) <> '' ORDER BY rowid"));
        if (rs.eof()) {
            MsgBox(S(messagesmsg::NoMessages), vb::Critical, S(messagesmsg::ReminderTitle));
            return false;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const int event = rs.field(0).toInt();
            // The description comes from the caller's event list. A message whose event is not in
            // that list gets no report row, and the break keeps an event with several lines to one
            // row.
            for (int i = 1; i < lines.size(); ++i) {
                if (ValInt(lines.at(i).left(5)) != event)
                    continue;
                rows << QVariantList{QString::number(event), event, textOf(rs.field(1)), textOf(rs.field(2)),
                                     textOf(rs.field(3)), lines.at(i).mid(5).trimmed().left(35)};
                break;
            }
        }
        // The rows are complete before this write starts, so a retry only has to empty hstable and
        // insert the same rows. Emptying and filling share a transaction, so the table is never
        // left half filled.
        retryWhenBusy([&] {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable"));
            for (const QVariantList& v : rows)
                report.execute(QStringLiteral("INSERT INTO hstable (EVNUM, NEXT, MESSAGE1, MESSAGE2, MESSAGE3, "
                                              "EVENT) VALUES (?, ?, ?, ?, ?, ?)"),
                               v);
            t.commit();
        });
        // Stays inside the try so that a DbError thrown here is reported and stops the report from
        // starting.
        SetReportHeader();
    } catch (const DbError& e) {
        reportNotSaved(S(messagesmsg::NotSaved), e);
        return false;
    }
    const QString file = S(messagesmsg::Template) + QStringLiteral(".rpt");
    PrintReport(st.ReportFolder.isEmpty() ? file : st.ReportFolder + QLatin1Char('/') + file, 0, 0);
    return true;
}
