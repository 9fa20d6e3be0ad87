/*
 * Prepares an event's title and the extra lines printed with it: messages, records and cut times.
 * SetEvent looks the title up in b.titles and builds it on a miss. GetEvExtras writes named fields
 * into the pending row b.rows and hands the records to FormatRecord, which has recordLine lay out
 * the text. BlockLines and HeadLines in the builder state grow together, by one for each text line
 * placed, so a new kind of line must raise both.
 */
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "reference/eventcuts.h"
#include "sheets/sheetbuild.h"
#include "store/eventheader.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

namespace
{

// The last argument lets leftJustified cut longer text, so the result has exactly width characters
// and the columns stay aligned.
QString fit(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

QString textOf(const Recordset& rs, const char* name)
{
    // A column the query does not return reads as empty text, so callers need no check of their
    // own.
    const int i = rs.fieldIndex(QString::fromLatin1(name));
    return i >= 0 ? rs.field(i).toString() : QString();
}

// The record lines of the event into RECORD1..RECORD6 of the pending row.
void FormatRecord(SheetBuild& b, Recordset& records)
{
    int k = 1;
    // k also advances past skipped records: when the second is skipped, RECORD2 stays unset and
    // the third still goes to RECORD3.
    for (records.moveFirst(); !records.eof(); records.moveNext(), ++k) {
        RecordRow r;
        r.NAMEE = textOf(records, "NAMEE");
        r.FIRST = textOf(records, "FIRST");
        r.LAST = textOf(records, "LAST");
        r.TEAM = textOf(records, "TEAM");
        r.TIME = textOf(records, "TIME");
        r.MM = textOf(records, "MM");
        r.DD = textOf(records, "DD");
        r.DATE = textOf(records, "DATE");
        r.SUB = textOf(records, "SUB");
        if (r.TIME.trimmed().size() <= 2 || b.o.chkHTML || k > 6)
            continue;
        QString group;
        const bool finals = finalsChosen(b.o);
        // Outside finals a record with a SUB is labelled with the age group of that part of the
        // event, which costs one query per record.
        if (!r.SUB.trimmed().isEmpty() && !finals) {
            group = meetDatabase()
                        .scalar(QStringLiteral(
                                    "SELECT SubAgeGroup FROM events WHERE EVENTNUM = ? AND SUB = ? LIMIT 1"),
                                {int(b.s.EventNum), r.SUB.trimmed()})
                        .toString()
                        .trimmed();
        }
        const QString line = recordLine(r, b.o.optcolumn, finals, group);
        b.rows.set(QStringLiteral("RECORD%1").arg(k), line);
        if (line.size() >= 21) {
            ++b.s.BlockLines;
            ++b.s.HeadLines;
        }
    }
}

} // namespace

QString recordLine(const RecordRow& r, qint16 columns, bool finals, const QString& group)
{
    // The year in two digits: "9" is 09, and a stored "2009" is 09 as well.
    QString year = r.DATE.trimmed();
    if (year.size() == 1)
        year.prepend(QLatin1Char('0'));
    else if (year.size() > 2)
        year = year.right(2);

    const QString first = r.FIRST.trimmed();
    const QString last = r.LAST.trimmed();
    const int n = int(first.size() + last.size());
    const bool sub = !r.SUB.trimmed().isEmpty();
    const QString full = first + QLatin1Char(' ') + last;
    const QString byGroup = group.isEmpty() ? last + QLatin1Char(',') + first
                                            : group + QLatin1Char(' ') + last + QLatin1Char(',') + first;
    QString name;
    // With two or three columns a plain name must have fewer than 20 letters: Christopher
    // Montgomery has 11 + 10 = 21 and becomes C.Montgomery. Outside finals a record with a SUB
    // takes LAST,FIRST after its group instead, and fit cuts that to 30 below.
    if (columns == 2 || columns == 3) {
        if (!sub && n < 20)
            name = full;
        else if (sub && !finals)
            name = byGroup;
        else
            name = (r.FIRST.left(1) + QLatin1Char('.') + last).left(20);
    } else {
        if ((!sub || finals) && n < 30)
            name = full;
        else if (sub && !finals)
            name = byGroup;
        else
            name = full.left(30);
    }
    QString time = r.TIME.trimmed();
    time = time.size() > 10 ? time.right(10) : time.rightJustified(10, QLatin1Char(' '));
    const QString date = r.MM.trimmed() + QLatin1Char('/') + r.DD.trimmed() + QLatin1Char('/') + year;
    // The widths add up to 10 + 30 + 20 + 10 + 8 = 78 characters; time was brought to 10 above.
    const QString line = fit(r.NAMEE.trimmed().toUpper(), 10) + fit(name, 30) + fit(r.TEAM.trimmed(), 20) +
                         time + fit(date, 8);
    return line.size() >= 21 ? line : QStringLiteral(" ");
}

void SetEvent(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    const CurrentEvent& cur = currentEvent();
    const bool range = cur.CurMultiAge && finalsChosen(b.o);
    // The key leaves 64 places per event, so SubGroup must stay below 64 or two events would share
    // a title. Event 12 with subgroup 3 gives 12 * 64 + 3 = 771.
    const qint32 key = qint32(s.EventNum) * 64 + (range ? s.SubGroup : 0);
    if (const auto it = b.titles.constFind(key); it != b.titles.cend()) {
        s.EventTitle = it.value();
        return;
    }
    QString heading;
    qint16 event = s.EventNum;
    EventHeader(event, heading);
    s.EventHeading = heading;
    qint16 low = 0;
    qint16 high = 0;
    // A subgroup outside either list leaves both limits at 0.
    if (range && s.SubGroup >= 0 && s.SubGroup < s.SubGroupLows.size() &&
        s.SubGroup < s.SubGroupHighs.size()) {
        low = s.SubGroupLows[s.SubGroup];
        high = s.SubGroupHighs[s.SubGroup];
    }
    QString abbreviated;
    if (!range && b.o.optcolumn == 3 && heading.size() > 25) {
        bool found = false;
        QString line;
        GetEventName(event, true, abbreviated, found, line);
        s.StrokeText = line;
        if (!found)
            abbreviated = QString();
    }
    s.EventTitle = eventTitleFrom(heading, range, low, high, abbreviated);
    b.titles.insert(key, s.EventTitle);
}

void GetEvExtras(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    Database& db = meetDatabase();
    if (b.o.chkMessages) {
        Recordset messages = db.openRecordset(
            QStringLiteral("SELECT MESSAGE1, MESSAGE2, MESSAGE3 FROM messages WHERE EVENT = ?"),
            {int(s.EventNum)});
        if (!messages.eof()) {
            for (int i = 0; i < 3; ++i) {
                const QString m = messages.field(i).toString().trimmed();
                const QString name = QStringLiteral("MESSAGE%1").arg(i + 1);
                // Two characters or fewer count as no message: the field is blanked with a space
                // and no line is counted.
                if (m.size() > 2) {
                    b.rows.set(name, m);
                    ++s.BlockLines;
                    ++s.HeadLines;
                } else {
                    b.rows.set(name, QStringLiteral(" "));
                }
            }
        }
    }
    if (b.o.chkrecords) {
        Recordset records = db.openRecordset(
            QStringLiteral("SELECT * FROM records WHERE EVENT = ? AND trim(coalesce(TIME, '')) <> '' "
                           "ORDER BY coalesce(SUB, '')"),
            {int(s.EventNum)});
        if (!records.eof())
            FormatRecord(b, records);
    }
    s.CutCount = 0;
    GetEventCuts(s.CutCount, s.CutTexts, s.EventNum);
    if (b.o.chkCuts && s.CutCount > 0) {
        for (int i = 1; i <= s.CutCount && i <= 6; ++i) {
            // CutTexts is read from index 1. The size check keeps a CutCount larger than the list
            // from reading past its end.
            if (i < s.CutTexts.size() && !s.CutTexts[i].trimmed().isEmpty()) {
                b.rows.set(QStringLiteral("cut%1").arg(i), s.CutTexts[i]);
                ++s.BlockLines;
                ++s.HeadLines;
            }
        }
    } else {
        for (int i = 1; i <= 6; ++i)
            b.rows.set(QStringLiteral("cut%1").arg(i), QStringLiteral(" "));
    }
}
