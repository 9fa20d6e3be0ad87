/*
 * Turns the stored rows of a built document into print, either through a named report template or
 * as raw text for a line-printer port. completeRows works on the table itself, numbering card and
 * label rows and filling in finish-judge rows, while outputDocument chooses the route from the
 * options. The two line-printer forms read the table back in SEQUENCE order, make one block of
 * bytes per row and pass the list to sendToPort, which asks the user what to do after a failure.
 * The template route writes the report header first and then calls PrintReport. The report
 * database, meet name and date format come from the shared meet state.
 */
#include "common/lptport.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "sheets/sheetbuild.h"
#include "store/meetstate.h"
#include "store/notifier.h"

#include <QDateTime>
#include <QHash>

#include <numeric>
#include <optional>
#include <utility>

namespace
{

// Makes an SQL identifier of a table name. The name is put in as it stands, so it must not hold a
// double quote itself.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

// Reads START from the first meet row. The result is empty when there is no row or when the value
// gives no valid date, so callers can join it into a line without a check.
QString meetStartText()
{
    const MeetState& m = meetState();
    QString start;
    Recordset meet = meetDatabase().openRecordset(QStringLiteral("SELECT * FROM meet"));
    if (!meet.eof()) {
        const QVariant v = meet.field(QStringLiteral("START"));
        QDate d = v.toDate();
        // A value that does not convert to a date directly gets a second try as ISO date-time
        // text, of which the date part is kept.
        if (!d.isValid())
            d = QDateTime::fromString(v.toString(), Qt::ISODate).date();
        // The day comes first only when DateFormat starts with dd in upper or lower case: 5 March
        // 2024 gives 05/03/2024 then, and 03/05/2024 with other formats.
        if (d.isValid())
            start = d.toString(m.DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive)
                                   ? QStringLiteral("dd/MM/yyyy")
                                   : QStringLiteral("MM/dd/yyyy"));
    }
    return start;
}

namespace
{

// The meet's name and first day as the line-printer forms head each card and label.
QString meetLine()
{
    return QLatin1Char(' ') + meetState().MeetName.trimmed() + QStringLiteral("  ") + meetStartText().trimmed();
}

// One row of the document as the line-printer forms read it; a Null field is the empty text.
struct PrintRow {
    // Keys are upper case because printRows stores them so, and a lookup must therefore spell the
    // field in upper case. A field that the table lacks reads like a Null one.
    QHash<QString, QVariant> values;
    QString text(const char* f) const { return values.value(QString::fromLatin1(f)).toString(); }
    bool isNull(const char* f) const { return values.value(QString::fromLatin1(f)).isNull(); }
};

// Copies the whole table into memory, so the callers have read every row before the first byte
// goes to the printer. A DbError passes through to the caller, which shows it and prints nothing.
std::vector<PrintRow> printRows(const QString& table)
{
    std::vector<PrintRow> out;
    Recordset rs = meetState().ReportDatabase->openRecordset(
        QStringLiteral("SELECT * FROM %1 ORDER BY \"SEQUENCE\"").arg(quoted(table)));
    for (; !rs.eof(); rs.moveNext()) {
        PrintRow r;
        for (int i = 0; i < rs.fieldCount(); ++i)
            r.values.insert(rs.fieldName(i).toUpper(), rs.field(i));
        out.push_back(std::move(r));
    }
    return out;
}

// Holds the one function of the process that can make a send fail. It returns a reference so that
// setPortSendFault can replace the function and sendPiece can call it; it starts out empty.
PortSendFault& portSendFault()
{
    static PortSendFault fault;
    return fault;
}

// An installed fault function is asked first, and when it returns true the piece counts as failed
// without reaching the port. The error text of writeToLpt goes no further, as sendToPort shows a
// fixed message.
bool sendPiece(const QString& port, const QByteArray& bytes)
{
    QString error;
    if (portSendFault() && portSendFault()(port, bytes))
        return false;
    return writeToLpt(port, bytes, error);
}

} // namespace

// Sends the document to the port piece by piece (the opening byte, then each label or card); a
// failure asks whether to continue. Yes sends the failed piece again: the pieces already sent to a
// device stay printed and are not sent again. A print queue takes the document as one job, which
// it refuses whole, so that is sent again whole.
bool sendToPort(const QString& port, const QList<QByteArray>& pieces)
{
    QList<QByteArray> toSend = pieces;
    // A target that begins with a slash is treated as a device and keeps the separate pieces; for
    // other targets they are joined into one. An empty list becomes one empty piece here, whereas
    // on a device it sends nothing and the result is true.
    if (!lptTarget(port).startsWith(QLatin1Char('/')))
        toSend = {pieces.isEmpty() ? QByteArray()
                                   : std::accumulate(pieces.cbegin(), pieces.cend(), QByteArray())};
    for (const QByteArray& piece : toSend) {
        // The number of tries has no limit: each Yes sends this same piece again, and the outer
        // loop moves on only after a success. If piece 3 of 5 fails, pieces 1 and 2 are not
        // touched again.
        while (!sendPiece(port, piece)) {
            const int answer =
                MsgBox(QString::fromLatin1(sheetmsg::PrinterError) + QLatin1Char('\r') + QLatin1Char('\r') +
                           QLatin1String(sheetmsg::ContinuePrinting),
                       vb::YesNo + vb::Question, QString::fromLatin1(sheetmsg::PrinterErrorTitle));
            // Stopping leaves the failed piece and those after it unsent. Both line-printer forms
            // ignore the result, since the user has already seen the message.
            if (answer != vb::Yes)
                return false;
        }
    }
    return true;
}

namespace
{

// Maps the kind of document and its design or column choice to a template name. nullptr means that
// the combination has no template, and the caller then prints nothing. destination is 0 except for
// the second label template, and the caller hands it on to PrintReport.
const char* templateOf(const HeatSheetOptions& o, qint16& destination)
{
    destination = 0;
    switch (o.opt) {
    // outputDocument has already taken out chklabel 2, so the second name serves the remaining
    // values other than 1.
    case sheetdoc::LabelsForCards:
        if (o.chklabel == 1)
            return "zarncardlabels";
        destination = 100;
        return "zarncardlabelsdymo";
    case sheetdoc::LaneCards:
        // Design 2 has no case because outputDocument sends it to PRINTCONTCARDS before it asks
        // for a template.
        switch (o.optdesign) {
        case 0:
            return "zarncards24";
        case 1:
            return "zarncards22";
        case 3:
            return "zarncards31";
        case 4:
            return "zarncards35";
        default:
            return nullptr;
        }
    case sheetdoc::HeatSheets:
    case sheetdoc::SingleTeam:
    case sheetdoc::PsychSheets:
        // optteam plays a part only in the two-column layout; with one or three columns it changes
        // nothing.
        switch (o.optcolumn) {
        case 1:
            return "zarnhs1";
        case 2:
            return o.optteam == 2 ? "zarnhs2full" : "zarnhs2";
        case 3:
            return "zarnhs3";
        default:
            return nullptr;
        }
    case sheetdoc::FinishJudge:
        return o.optcolumn == 2 ? "zarnfinishsheets" : "zarnfinishsheets1";
    default:
        return nullptr;
    }
}

} // namespace

// Returns the function that was installed before, so that the caller can put it back afterwards.
// An empty function turns the check in sendPiece off.
PortSendFault setPortSendFault(PortSendFault fault)
{
    return std::exchange(portSendFault(), std::move(fault));
}

// Runs over rows that are already stored, so it must come after the last row is written. Cards and
// labels get ID 1, 2, 3 and so on, finish-judge rows without a team get a text to write on, and
// other documents stay as they are.
void completeRows(SheetBuild& b)
{
    const HeatSheetOptions& o = b.o;
    Database& db = b.rows.database();
    const QString table = quoted(b.rows.table());
    if (cardsOrLabels(o)) {
        // val() makes lane, event and heat sort as numbers, so lane 10 follows lane 9. With
        // ChkLaneOrder the cards run lane 1 event 1 heat 1, lane 1 event 1 heat 2, lane 1 event 2,
        // and so on, with rowid settling ties.
        const QString order = o.ChkLaneOrder ? QStringLiteral("val(LANE), val(EVNUM), val(HEAT), rowid")
                                             : QStringLiteral("rowid");
        Recordset ids =
            db.openRecordset(QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(table, order));
        Statement number = db.prepare(QStringLiteral("UPDATE %1 SET ID = ? WHERE rowid = ?").arg(table));
        qint32 id = 0;
        // The update writes ID alone, which neither ORDER BY names, so numbering the rows while
        // walking them does not disturb their order.
        for (; !ids.eof(); ids.moveNext())
            number.execute({++id, ids.field(0)});
    }
    if (o.opt == sheetdoc::FinishJudge) {
        // A row in lane 4 with an empty TEAM gets "PLACE  4  _______". coalesce is needed because
        // joining a Null LANE would make the whole text Null. Rows that have a team keep both TEAM
        // and TIME.
        db.execute(
            QStringLiteral("UPDATE %1 SET TEAM = 'PLACE  ' || trim(coalesce(LANE, '')) || '  _______', "
                           "TIME = ' ' WHERE trim(coalesce(TEAM, '')) = ''")
                .arg(table));
    }
}

// Tries the routes in a fixed order. The two line-printer forms come before the chkHTML test, so
// that flag does not hold them back, and templateOf relies on both having been dealt with here.
void outputDocument(const HeatSheetOptions& o, const HeatSheetBuilder& s)
{
    if (o.opt == sheetdoc::LaneCards && o.optdesign == 2) {
        PRINTCONTCARDS(o, s);
        return;
    }
    if (o.opt == sheetdoc::LabelsForCards && o.chklabel == 2) {
        PRINTLABELS(o, s);
        return;
    }
    // Web pages of the heat and psych sheets are not offered: nothing prints for them here.
    if (o.chkHTML)
        return;
    qint16 destination = 0;
    const char* name = templateOf(o, destination);
    if (!name)
        return;
    // The header has to be in place before PrintReport runs. If writing it fails, the user sees
    // the reason and no report is started.
    try {
        SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QString::fromLatin1(name), destination, 0);
}

// Prints a label of six lines for each row: meet, event, heat and lane, swimmer, relay names, and
// a blank line. The texts are complete before sending starts, so a database failure leaves the
// printer untouched. An empty port ends the job without a message.
void PRINTLABELS(const HeatSheetOptions& o, const HeatSheetBuilder& s)
{
    const QString port = notifier().choosePrinterPort();
    if (port.isEmpty())
        return;
    // The opening byte is a piece of its own, so on a device it is not sent again when a later
    // label has to be repeated.
    QList<QByteArray> pieces = {QByteArray(1, '\x0F')};
    try {
        const QString head = meetLine();
        const QString crlf = QStringLiteral("\r\n");
        for (const PrintRow& r : printRows(s.ReportTableName)) {
            QString text;
            // EXHIB counts as set only at -1. For heat 3, lane 5 the line reads "  ***  HEAT 3 ***
            // LANE 5"; an exhibition entry drops the two leading blanks and gets " EXHIB" at the
            // end.
            const bool exhibition = ValInt(r.text("EXHIB")) == -1;
            // With "NO Heats/Lanes Shown" the label leaves the heat out.
            QString line3 =
                (exhibition ? QStringLiteral("***") : QStringLiteral("  ***")) +
                (o.chkheatlane ? QStringLiteral("  LANE ")
                               : QStringLiteral("  HEAT ") + r.text("HEAT") + QStringLiteral(" *** LANE ")) +
                r.text("LANE");
            if (exhibition)
                line3 += QStringLiteral(" EXHIB");
            // The line holds one blank when there are no names, so every label keeps its six lines
            // and the next one starts at the right height.
            QString line5 = QStringLiteral(" ");
            // RELAY1 alone decides whether names are shown. Four names cut to 10 characters with
            // three blanks between them make at most 43 characters.
            if (o.chkrelaynames && !r.isNull("RELAY1")) {
                QStringList names;
                for (const char* f : {"RELAY1", "RELAY2", "RELAY3", "RELAY4"})
                    names << r.text(f).trimmed().left(10);
                line5 = names.join(QLatin1Char(' '));
            }
            text += head + crlf;
            text += QStringLiteral("EVENT # ") + r.text("EVNUM") + QLatin1Char(' ') + r.text("EVENT") + crlf;
            text += line3 + crlf;
            text += r.text("NAMEE").toUpper() + QLatin1Char(' ') + r.text("TEAM").trimmed() +
                    QLatin1Char(' ') + r.text("AGE") + QLatin1Char(' ') + r.text("TIME") + crlf;
            text += line5 + crlf;
            text += QStringLiteral(" ") + crlf;
            pieces << toCp1252(text);
        }
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    // Stays alive until the function returns, so it covers the whole send, including repeated
    // tries.
    BusyPointer busy;
    sendToPort(port, pieces);
}

// Prints one lane card of 18 lines for each row, with the relay or the individual layout. As with
// the labels, the port is chosen first and all the texts are built before anything is sent.
void PRINTCONTCARDS(const HeatSheetOptions& o, const HeatSheetBuilder& s)
{
    const QString port = notifier().choosePrinterPort();
    if (port.isEmpty())
        return;
    QList<QByteArray> pieces;
    try {
        const QString head = meetLine();
        const QString crlf = QStringLiteral("\r\n");
        const QString stars = QString(5, QLatin1Char(' ')) + QString(30, QLatin1Char('*'));
        const QString blank = QStringLiteral("TIME ___:___.___");
        const QString ten(10, QLatin1Char(' '));
        const QString four(4, QLatin1Char(' '));
        QHash<QString, bool> relayEvent; // by EVNUM: the card's own event decides its layout
        for (const PrintRow& r : printRows(s.ReportTableName)) {
            const bool exhibition = ValInt(r.text("EXHIB")) == -1;
            // With chkheatlane the words HEAT and LANE stay on the card and four blanks stand in
            // for each number, leaving room to write it in.
            const QString heat = o.chkheatlane ? four : r.text("HEAT");
            const QString lane = o.chkheatlane ? four : r.text("LANE");
            const QString heatLane =
                exhibition ? QStringLiteral("   HEAT ") + heat + QStringLiteral("    LANE ") + lane
                           : QStringLiteral("        HEAT ") + heat + QStringLiteral("      LANE ") + lane;
            // Only a Null TIME becomes NT; an empty or blank text is printed as it is.
            const QString time = r.isNull("TIME") ? QStringLiteral("  NT  ") : r.text("TIME");
            // POINTS go in front of the seed time only when they are above zero. With 12 points
            // the line is " 12", six blanks, " SEED ", the time and ten more blanks; with Null or
            // 0 it starts at " SEED ".
            const QString seed = Val(r.text("POINTS")) > 0
                                     ? QLatin1Char(' ') + r.text("POINTS") + QString(6, QLatin1Char(' ')) +
                                           QStringLiteral(" SEED ") + time + ten
                                     : QStringLiteral(" SEED ") + time;
            const QString evnum = r.text("EVNUM").trimmed();
            // The events table is asked once per event number, and later cards of the same event
            // use the kept answer. Where a number has several rows, the one with the lowest sub
            // decides, and an IR other than R means an individual event.
            if (!relayEvent.contains(evnum)) {
                const QString ir =
                    meetDatabase()
                        .scalar(
                            QStringLiteral("SELECT IR FROM events WHERE eventnum = ? ORDER BY sub LIMIT 1"),
                            {ValInt(evnum)})
                        .toString();
                relayEvent.insert(evnum, ir.trimmed().toUpper() == QLatin1String("R"));
            }
            // A relay event printed with chkrelaynames off gets the individual layout too.
            const bool relayCard = o.chkrelaynames && relayEvent.value(evnum);

            // A blank card names no event: its code is not an event number.
            const bool blankCard =
                evnum == QLatin1String(BlankCardEvent) && r.text("EVENT").trimmed().isEmpty();
            QStringList lines;
            lines << QStringLiteral(" ") << head
                  << (blankCard
                          ? QStringLiteral("EVENT # ")
                          : QStringLiteral("EVENT # ") + r.text("EVNUM") + QLatin1Char(' ') + r.text("EVENT"))
                  << stars << heatLane << stars
                  << r.text("NAMEE").toUpper() + QLatin1Char(' ') + r.text("TEAM").trimmed() +
                         QLatin1Char(' ') + r.text("AGE")
                  << seed;
            // Both branches must add the same number of lines. Each adds seven, with eight above
            // and three below, which makes 18 for every card; a line added to one branch alone
            // would shift all the following cards on continuous paper.
            if (relayCard) {
                lines << blank + QStringLiteral("   ") + blank << blank + QStringLiteral("   ") + blank
                      << QStringLiteral(" ");
                // Swimmers 1 to 4 stand on the left and 5 to 8 on the right, so k = 2 pairs RELAY2
                // with RELAY6. The left name is cut to 20 characters but not padded.
                for (int k = 1; k <= 4; ++k)
                    lines << r.values.value(QStringLiteral("RELAY%1").arg(k)).toString().trimmed().left(20) +
                                 QLatin1Char(' ') +
                                 r.values.value(QStringLiteral("RELAY%1").arg(k + 4)).toString().trimmed();
            } else {
                lines << QStringLiteral(" ") << ten + blank << QStringLiteral(" ") << ten + blank
                      << QStringLiteral(" ") << ten + blank << QStringLiteral(" ");
            }
            lines << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral(" ");
            // join puts a line end between the lines only, so the last line needs its own; without
            // it the next card would begin on the same line.
            pieces << toCp1252(lines.join(crlf) + crlf);
        }
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    BusyPointer busy;
    sendToPort(port, pieces);
}
