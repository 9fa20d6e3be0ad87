/*
 * Keeps a table from builder names to the procedures that make the sheets and lists, runs them by
 * name, and holds two of them: the HTML index of live results and the scoreboard files. Both
 * settle the event range, walk its positions, turn each into an event number and load that event
 * into the shared current event before reading its values. The page and the scoreboard lines are
 * composed as lists of text by separate functions, and a file is written only from a complete
 * list.
 */
#include "sheets/sheetbuilders.h"

#include "sheets/legacycards.h"
#include "sheets/othersheets.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/eventlines.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <optional>

namespace
{

// Filled on the first call and handed out by reference, so setSheetBuilder changes the very map
// the other functions read. Its keys must match the names callers pass to runSheetBuilder.
QMap<QString, SheetBuilderProc>& table()
{
    static QMap<QString, SheetBuilderProc> t = [] {
        QMap<QString, SheetBuilderProc> m;
        m.insert(QString::fromLatin1(sheetbuilder::PRINTNOW),
                 [](const SheetChoices& c, SheetContext& x) { PRINTNOW(c.options, x.state, x.progress); });
        m.insert(QString::fromLatin1(sheetbuilder::HTMLEVENTS), &HTMLEVENTS);
        m.insert(QString::fromLatin1(sheetbuilder::SCOREBOARD), &SCOREBOARD);
        // The other sheets and lists.
        m.insert(QString::fromLatin1(sheetbuilder::PRINTBYATHLETE), &PRINTBYATHLETE);
        m.insert(QString::fromLatin1(sheetbuilder::PRINTLANESHEETS), &PRINTLANESHEETS);
        m.insert(QString::fromLatin1(sheetbuilder::ENTRIESPERTEAM), &ENTRIESPERTEAM);
        m.insert(QString::fromLatin1(sheetbuilder::TIMEFORMEET), &TIMEFORMEET);
        m.insert(QString::fromLatin1(sheetbuilder::RELAYSHEETS), &RELAYSHEETS);
        m.insert(QString::fromLatin1(sheetbuilder::WARMUPLISTS), &WARMUPLISTS);
        // The older lane cards, which no control of the screen runs.
        m.insert(QString::fromLatin1(sheetbuilder::printcards), &printcards);
        m.insert(QString::fromLatin1(sheetbuilder::ONEACROSSCARDS), &ONEACROSSCARDS);
        return m;
    }();
    return t;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The event at a position of the range: the position itself, or the event of the active sequence's
// row at that position of its running order. 0 when the sequence has no such row.
qint16 eventAtPosition(const HeatSheetBuilder& s, int position)
{
    if (s.UseSequence == 0)
        return static_cast<qint16>(position);
    const QVariant v = meetDatabase().scalar(
        QStringLiteral("SELECT evnum FROM allsequences WHERE sequ = ? AND \"order\" = ? ORDER BY rowid"),
        {s.ActiveSequenceId, s.SequenceOrders.value(position)});
    return static_cast<qint16>(v.isNull() ? 0 : v.toInt());
}

// Runs the range step again, as the documents do; false (and the flag cleared) when it refuses.
bool rangeReady(const SheetChoices& choices, HeatSheetBuilder& s)
{
    Sequence(choices.options, s);
    if (!s.StopBuild)
        return true;
    // The state belongs to the caller and outlives this run, so a flag left set would still be
    // there for the next procedure that reads it.
    s.StopBuild = false;
    return false;
}

// Stays empty unless every step succeeds: a null start or a text that is no ISO date returns
// before text is set, and the page then shows no date line.
QString meetStartDate()
{
    QString text;
    resumeNext([&] {
        const QVariant start = meetDatabase().scalar(QStringLiteral("SELECT start FROM meet ORDER BY rowid"));
        if (start.isNull())
            return;
        // The value can arrive as a date-time or as text; of the text only the first ten
        // characters, yyyy-MM-dd, are parsed, so a time behind them does not matter.
        const QDate date = start.typeId() == QMetaType::QDateTime
                               ? start.toDateTime().date()
                               : QDate::fromString(start.toString().left(10), Qt::ISODate);
        if (!date.isValid())
            return;
        const bool dayFirst = meetState().DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
        text = date.toString(dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
    });
    return text.trimmed();
}

// A title such as "Boys & Girls" must show as typed, and a double quote in a sub letter must not
// end the link address it stands in.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Takes blanks off the end only; QString::trimmed would also remove leading ones and shift the
// fixed columns of a line.
QString trimmedEnd(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace

// Returns the procedure it replaces, so a caller can put it back. The result is empty when the
// name was new, and setting an empty one makes runSheetBuilder answer that the sheet is not
// available.
SheetBuilderProc setSheetBuilder(const QString& name, SheetBuilderProc proc)
{
    SheetBuilderProc old = table().value(name);
    table().insert(name, std::move(proc));
    return old;
}

SheetBuilderProc sheetBuilder(const QString& name)
{
    return table().value(name);
}

QStringList sheetBuilderNames()
{
    return table().keys();
}

// True means that a procedure was found and run, not that a sheet came out: HTMLEVENTS, for one,
// returns early when no file name is given.
bool runSheetBuilder(const QString& name, const SheetChoices& choices, SheetContext& context)
{
    const SheetBuilderProc proc = sheetBuilder(name);
    if (!proc) {
        MsgBox(QString::fromLatin1(sheetmsg::NotAvailable).arg(choices.caption), vb::OKOnly + vb::Information,
               QString());
        return false;
    }
    proc(choices, context);
    return true;
}

// ---------------------------------------------------------------- the live-results index page

QStringList eventListPageLines(const QString& meetName, const QString& head1, const QString& head2,
                               const QString& startDate, const QList<EventListEntry>& events)
{
    const QString q = QStringLiteral("\"");
    const QString font = QStringLiteral("<Font face = ") + q + QStringLiteral("Arial, sans - serif") + q +
                         QStringLiteral(" size=") + q + QStringLiteral("1") + q + QStringLiteral(">");
    auto headline = [&](const QString& colour, const QString& text) {
        return QStringLiteral("<BIG><B><FONT COLOR=") + q + colour + q + QStringLiteral(">") + escaped(text) +
               QStringLiteral("</FONT></B></BIG>");
    };
    const QString name = meetName.trimmed();
    QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<body>"),
        QStringLiteral("<pre>"),
        QStringLiteral("<HTML>"),
        QStringLiteral("<TITLE>") + escaped(name) + QStringLiteral("</TITLE>"),
        QStringLiteral("<P ALIGN=center>"),
        QStringLiteral("<BIG><BIG><B><FONT COLOR=") + q + QStringLiteral("red") + q + QStringLiteral(">") +
            escaped(name) + QStringLiteral("</FONT></B></BIG></BIG>"),
    };
    for (const QString& head : {head1.trimmed(), head2.trimmed()}) {
        if (head.isEmpty())
            continue;
        lines << QStringLiteral("<P ALIGN=center>") << headline(QStringLiteral("red"), head);
    }
    if (!startDate.trimmed().isEmpty())
        lines << QStringLiteral("<P ALIGN=center>") << headline(QStringLiteral("blue"), startDate.trimmed());
    lines << QStringLiteral("<BODY BGCOLOR=") + q + QStringLiteral("white") + q + QStringLiteral("TEXT=") +
                 q + QStringLiteral("black") + q + QStringLiteral(">")
          << QStringLiteral("<ALIGN=center>")
          << QStringLiteral("<FONT COLOR=") + q + QStringLiteral("red") + q +
                 QStringLiteral(
                     "><B><BIG><BIG>Live Results posted as the meet is running</BIG></BIG></B></FONT>")
          << QStringLiteral("<FONT COLOR=") + q + QStringLiteral("blue") + q +
                 QStringLiteral("><B><BIG>(links will be activated as each event is posted)</BIG></B></FONT>")
          << QStringLiteral("<TEXT=") + q + QStringLiteral("black") + q + QStringLiteral(">")
          << QStringLiteral("<HR>")
          << QStringLiteral("<table align=center cellspacing=") + q + QStringLiteral("0") + q +
                 QStringLiteral(" cellpadding=") + q + QStringLiteral("0") + q + QStringLiteral(">");

    // One cell per page link; two cells to a row. Each shape is the table of event lines.
    struct Shape {
        // Opens a new row for a left cell, or closes the cell before it for a right one.
        const char* start;
        // The letter after the event number in the link, p for prelims and f for finals: event 12
        // gives ev12p.htm and ev12f.htm.
        const char* page;
        const char* middle;
        const char* width;
        const char* label;
        const char* end;
    };
    // The words odd and even tell where the event's first link falls. An event starting on the
    // left has its finals on the right of the same row; one starting on the right has them on the
    // left of the next row, which is why evenFinals opens a row.
    static const Shape oddOnly{"<tr>", "f", "</font></td>", "110", "  ", "</font>"};
    static const Shape oddPrelims{"<tr>", "p", "</font></td>", "110", " PRELIMS", "</font>"};
    static const Shape oddFinals{"</td>", "f", "</td/tr>", "110", " FINALS", "</font></td/tr>"};
    static const Shape evenOnly{"</td>", "f", "</td>", "150", "   ", "</td/tr>"};
    static const Shape evenPrelims{"</td>", "p", "</td/tr>", "110", " PRELIMS", "</td/tr>"};
    static const Shape evenFinals{"<tr>", "f", "</font>", "110", " FINALS", "</font>"};

    int cells = 0;
    for (const EventListEntry& e : events) {
        ++cells;
        const QString number = QString::number(e.number);
        // The visible number is padded to four places, so event 7 shows as "Ev #7" and three
        // blanks; the link address uses the number unpadded and uncut.
        const QString link = QStringLiteral("Ev #") + number.left(4).leftJustified(4, QLatin1Char(' '));
        // Makes the number, title and label cells of one link. For event 12 with sub A and age
        // label 11-12, a finals shape gives ev12fA.htm and the label FINALS 11-12.
        auto line = [&](const Shape& s, const QString& sub = QString(), const QString& ageLabel = QString()) {
            QString label = QString::fromLatin1(s.label);
            if (!ageLabel.trimmed().isEmpty())
                label += QLatin1Char(' ') + escaped(ageLabel.trimmed());
            return QString::fromLatin1(s.start) + QStringLiteral("<td WIDTH=") + q + QStringLiteral("60") +
                   q + QStringLiteral(">") + font + QStringLiteral("<A href=") + q + QStringLiteral("ev") +
                   number + QString::fromLatin1(s.page) + escaped(sub) + QStringLiteral(".htm") + q +
                   QStringLiteral(">") + link + QStringLiteral("</a></font/td>") +
                   QStringLiteral("<td WIDTH=") + q + QStringLiteral("150") + q + QStringLiteral(">") + font +
                   escaped(e.title.trimmed()) + QString::fromLatin1(s.middle) + QStringLiteral("<td WIDTH=") +
                   q + QString::fromLatin1(s.width) + q + QStringLiteral(">") + font + label +
                   QString::fromLatin1(s.end);
        };
        // Fixed before cells moves on, since the shape of a single finals link depends on where
        // the event started.
        const bool odd = cells % 2 == 1;
        if (!e.twoPages) {
            lines << line(odd ? oddOnly : evenOnly);
            continue;
        }
        lines << line(odd ? oddPrelims : evenPrelims);
        if (e.subFinals.isEmpty()) {
            lines << line(odd ? oddFinals : evenFinals);
            ++cells; // the finals link takes the next cell
            continue;
        }
        // Each sub group's finals link takes a cell of its own, shaped by that cell's place in its row.
        for (const EventListEntry::SubFinal& f : e.subFinals) {
            // An event at cell 1 with subs A and B: prelims on the left, A in cell 2 on the right,
            // B in cell 3 on the left of the next row, and the next event starts at cell 4.
            ++cells;
            lines << line(cells % 2 == 0 ? oddFinals : evenFinals, f.letter, f.ageLabel);
        }
    }
    // An odd count leaves the last row with only its left cell, so the closing text that a
    // right-hand cell carries is added here.
    if (cells % 2 == 1)
        lines << QStringLiteral("</td/tr>");
    lines << QStringLiteral("</table>") << QStringLiteral("<HR>") << QStringLiteral("</html>")
          << QStringLiteral("</body>") << QStringLiteral("</pre>");
    return lines;
}

// Settles the name, the overwrite question and the range, then reads the events and only then
// writes, so a stop or a failed read before that leaves an existing file as it was.
void HTMLEVENTS(const SheetChoices& choices, SheetContext& context)
{
    QString name = QString::fromLatin1(sheetmsg::EventListName);
    // The callback lets the caller settle the file name. A blank name afterwards means no page is
    // wanted, and without a callback the name is cleared, so nothing is written.
    if (context.saveHtml)
        context.saveHtml(name);
    else
        name.clear();
    name = name.trimmed();
    if (name.isEmpty())
        return;
    const QString path = QDir(setupValue(SetupHtmlFolder).trimmed()).filePath(name);
    // Asked only when the file is there. The second button, No, is the default, and any answer but
    // Yes ends the run.
    if (QFileInfo::exists(path) &&
        MsgBox(QString::fromLatin1(sheetmsg::Overwrite).arg(nativePath(path)),
               vb::YesNo + vb::Critical + vb::DefaultButton2, QStringLiteral("Warning")) != vb::Yes)
        return;

    {
        BusyPointer busy;
        HeatSheetBuilder& s = context.state;
        if (!rangeReady(choices, s))
            return;
        QList<EventListEntry> events;
        const bool read = savedOrReported(name, [&] {
            for (int position = s.StartEvent; s.EventStep > 0 && position <= s.EndEvent;
                 position += s.EventStep) {
                EventListEntry e;
                e.number = eventAtPosition(s, position);
                QString text, line;
                bool found = false;
                GetEventName(e.number, true, text, found, line);
                // A number of the range without an event gets no cell.
                if (!found)
                    continue;
                e.title = text.trimmed();
                GetEventData(e.number);
                e.twoPages = isPrelimFinalFormat(currentEvent().CurEventFormat);
                // As the results screen lists them: each sub group of a multi-age event swims its
                // own final, posted under its own page.
                if (e.twoPages && currentEvent().CurMultiAge != 0) {
                    // Sorted by sub without regard to case. If no row has a letter, subFinals
                    // stays empty and the page shows the single finals link instead.
                    Recordset rs = meetDatabase().openRecordset(
                        QStringLiteral("SELECT sub, subagegroup FROM events WHERE eventnum = ? "
                                       "ORDER BY ifnull(sub, '') COLLATE NOCASE"),
                        {int(e.number)});
                    for (; !rs.eof(); rs.moveNext()) {
                        const QString letter = rs.field(0).toString().trimmed().left(1);
                        if (!letter.isEmpty())
                            e.subFinals << EventListEntry::SubFinal{letter, rs.field(1).toString()};
                    }
                }
                events << e;
            }
        });
        if (!read)
            return;
        const MeetState& m = meetState();
        const QStringList lines =
            eventListPageLines(m.MeetName, m.MeetHead1, m.MeetHead2, meetStartDate(), events);
        if (!writeLines1252(path, lines)) {
            reportNotSaved(name, QString::fromLatin1(FileNotWrittenReason).arg(nativePath(path)));
            return;
        }
    }
    MsgBox(QString::fromLatin1(sheetmsg::Saved).arg(nativePath(path)), vb::OKOnly + vb::Information,
           QString::fromLatin1(sheetmsg::SavedTitle));
}

// ---------------------------------------------------------------- scoreboard files

QString scoreboardEntryLine(const ScoreboardSwimmer& s, bool relay, int nameWidth, bool firstNameFirst,
                            bool capitalise, bool initialOnly)
{
    // Makes one lane line of 38 characters: the name in nameWidth columns, two dashes, the team's
    // initials. A swimmer's name is shortened in steps until it fits: both names, then first
    // initial and last name, then last name alone.
    QString name;
    if (relay) {
        // A relay's first name field starts with its letter, so "A" becomes "A  Team"; the
        // capital, initial and name order options do not touch it.
        name = s.first.left(1) + QStringLiteral("  Team");
    } else {
        QString first = s.first;
        QString last = s.last;
        ProperName(first, last);
        first = first.trimmed();
        last = last.trimmed();
        // Done after ProperName, so that its casing cannot undo the capitals.
        if (capitalise) {
            first = first.toUpper();
            last = last.toUpper();
        }
        if (initialOnly)
            first = first.left(1).toUpper();
        // The 2 is the room for comma and blank, and the shorter first-last form is held to the
        // same limit. At width 20, names of 8 and 10 letters just fit; with 8 and 11 the first
        // name shrinks to its initial, which needs only the last name plus 3, or 14.
        if (first.size() + last.size() + 2 <= nameWidth) {
            name = firstNameFirst ? first + QLatin1Char(' ') + last : last + QStringLiteral(", ") + first;
        } else if (!first.startsWith(QLatin1Char(' ')) && nameWidth >= last.size() + 3) {
            name = firstNameFirst ? first.left(1) + QLatin1Char(' ') + last
                                  : last + QStringLiteral(", ") + first.left(1);
        } else {
            name = last;
        }
    }
    // A control character from a name would end or split the file's line.
    const QString line = trimmedEnd(fixWidth(BlankControlCharacters(name), nameWidth) + QStringLiteral("--") +
                                    BlankControlCharacters(s.initials).trimmed());
    return fixWidth(line, 38);
}

namespace
{

// The entries of one event for its scoreboard file, in heat and lane order. By sub group (a
// multi-age event's finals): each sub group's heats in turn, in the order of its sub letter, as the
// finals heat sheet prints them; entries of no sub group last.
QList<ScoreboardSwimmer> scoreboardEntries(qint16 event, bool prelimHeats, bool finalsOnly, bool bySubGroup)
{
    const QString heat =
        prelimHeats ? QStringLiteral("entries.prelimheat") : QStringLiteral("entries.finalheat");
    const QString lane =
        prelimHeats ? QStringLiteral("entries.prelimlane") : QStringLiteral("entries.finallane");
    // Without sub groups the column is a constant 0, so the group never changes in the loop below
    // and a placed entry's boardHeat equals its heat.
    const QString group =
        bySubGroup ? QStringLiteral("CASE WHEN val(entries.multi) > 0 THEN val(entries.multi) ELSE 32767 END")
                   : QStringLiteral("0");
    QString sql =
        QStringLiteral("SELECT athletes.first, athletes.last, teams.initials, %1, %2, %3 FROM entries "
                       "INNER JOIN athletes ON entries.athleteid = athletes.id "
                       "LEFT JOIN teams ON athletes.club = teams.teamid "
                       "WHERE entries.event = ? AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1")
            .arg(heat, lane, group);
    // Drops unplaced finals entries here, so under "Finals" they are not listed among those left
    // out; in the other runs SCOREBOARD names them.
    if (finalsOnly)
        sql += QStringLiteral(" AND val(entries.finalheat) > 0 AND val(entries.finallane) > 0");
    // A bare number in ORDER BY would name a column: the group orders only by sub group.
    sql += QStringLiteral(" ORDER BY %3val(%1), val(%2), entries.rowid")
               .arg(heat, lane, bySubGroup ? group + QStringLiteral(", ") : QString());
    QList<ScoreboardSwimmer> out;
    Recordset rs = meetDatabase().openRecordset(sql, {event});
    int currentGroup = 0, before = 0, highest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ScoreboardSwimmer s;
        s.first = rs.field(0).toString();
        s.last = rs.field(1).toString();
        s.initials = rs.field(2).toString();
        s.heat = static_cast<int>(Val(rs.field(3).toString()));
        s.lane = static_cast<int>(Val(rs.field(4).toString()));
        const int g = static_cast<int>(Val(rs.field(5).toString()));
        // Relies on the rows arriving group by group. With heats 1 to 3 in the first group and 1
        // to 2 in the second, the change adds 3 to before, and the second group's heats become 4
        // and 5 on the board.
        if (g != currentGroup) {
            before += highest;
            highest = 0;
            currentGroup = g;
        }
        highest = std::max(highest, s.heat);
        s.boardHeat = s.heat > 0 ? before + s.heat : s.heat;
        out << s;
    }
    return out;
}

// The heats of the file: ten lane lines each, from heat 1 to the last one used, after the title.
QStringList scoreboardFileLines(const QString& title, const QList<ScoreboardSwimmer>& entries, bool relay,
                                int nameWidth, bool firstNameFirst, bool capitalise, bool initialOnly)
{
    const QString blank(38, QLatin1Char(' '));
    QStringList lines = {fixWidth(BlankControlCharacters(QStringLiteral("Event ") + title), 44)};
    int heat = 1;
    int lane = 1;
    auto closeHeat = [&] {
        for (; lane <= 10; ++lane)
            lines << blank;
    };
    for (const ScoreboardSwimmer& sw : entries) {
        // Runs once for each heat passed, so a heat with nobody in it still gets ten blank lines
        // and later heats keep their place.
        for (; heat < sw.boardHeat; ++heat) {
            closeHeat();
            lane = 1;
        }
        for (; lane < sw.lane; ++lane)
            lines << blank;
        lines << scoreboardEntryLine(sw, relay, nameWidth, firstNameFirst, capitalise, initialOnly);
        ++lane;
    }
    closeHeat();
    return lines;
}

// Shows the heat as seeded, not the board's running number. The name and reason go in through one
// arg call, so a percent sign with a digit inside a name is not taken for a place to fill.
QString leftOutLine(qint16 event, const ScoreboardSwimmer& s, const char* reason)
{
    return QStringLiteral("Event %1, heat %2, lane %3: %4 (%5)")
        .arg(event)
        .arg(s.heat)
        .arg(s.lane)
        .arg((s.first.trimmed() + QLatin1Char(' ') + s.last.trimmed()).trimmed(),
             QString::fromLatin1(reason));
}

} // namespace

// Asks for a folder and remembers it, writes the files event by event, and closes with what was
// written and what was left out. Cancelling the folder dialog changes no setting.
void SCOREBOARD(const SheetChoices& choices, SheetContext& context)
{
    // A file's title is its whole event's line: a multi-age event's file holds every sub group.
    QStringList eventList;
    resumeNext([&] { FillEventList(eventList, false, MainEventsOnly); });
    qint16 nameWidth = 20;
    qint16 teamWidth = 5;
    notifier().fileCharacteristics(nameWidth, teamWidth);
    // The files follow the stored name style.
    const bool firstNameFirst = option(ScoreboardOption::FirstNameFirst) == QLatin1String("1");
    const bool capitalise = option(ScoreboardOption::CapitaliseNames) == QLatin1String("1");
    const bool initialOnly = option(ScoreboardOption::FirstInitialOnly) == QLatin1String("1");

    MsgBox(QString::fromLatin1(sheetmsg::ChooseFolder), vb::OKOnly + vb::Information,
           QString::fromLatin1(sheetmsg::ChooseFolderTitle));
    QString proposed = setupValue(SetupScoreboardFile).trimmed();
    if (proposed.isEmpty() || !QDir(proposed).exists())
        proposed.clear();
    const QString folder = prompts().folderName(QString::fromLatin1(sheetmsg::FolderDialogTitle), proposed);
    if (folder.isEmpty()) {
        MsgBox(QString::fromLatin1(sheetmsg::Cancelled), vb::OKOnly, QString());
        return;
    }
    MeetState& m = meetState();
    // The stored settings are read afresh, then the folder is set, then all are saved. Reading
    // after setting would lose the new folder.
    getsetup(m.SetupValues);
    setupValue(SetupScoreboardFile) = folder;
    savesetup(m.SetupValues);

    QStringList leftOut;
    QList<qint16> divingEvents;
    int written = 0;
    {
        BusyPointer busy;
        HeatSheetBuilder& s = context.state;
        if (!rangeReady(choices, s))
            return;
        const bool finals = choices.options.Opttimedfinal == 2;
        for (int position = s.StartEvent; s.EventStep > 0 && position <= s.EndEvent;
             position += s.EventStep) {
            // Every failure of one event's file may be tried again; No ends the run.
            for (;;) {
                // Fresh for each attempt and merged only on success, so a retry does not list the
                // same entries twice.
                QStringList eventLeftOut;
                bool wrote = false;
                bool ok = false;
                try {
                    const qint16 n = eventAtPosition(s, position);
                    GetEventData(n);
                    const CurrentEvent& e = currentEvent();
                    const bool twoPages = isPrelimFinalFormat(e.CurEventFormat);
                    // Timed finals have no finals heats: under "Finals" they get no file. A diving
                    // event has no lanes for the board: it gets no file and is named once at the end.
                    if (e.CurEventFormat.isEmpty() || (finals && !twoPages)) {
                        // Nothing to write counts as success, or the loop would ask to try again;
                        // wrote stays false, so no file is counted.
                        ok = true;
                    } else if (e.CurDiving != 0) {
                        if (!divingEvents.contains(n))
                            divingEvents << n;
                        ok = true;
                    } else {
                        // Each sub group of a multi-age event swims its own finals heats.
                        const bool bySubGroup = finals && e.CurMultiAge != 0 && meetState().MeetTypeCode == 1;
                        const QList<ScoreboardSwimmer> all =
                            scoreboardEntries(n, !finals && twoPages, finals, bySubGroup);
                        QList<ScoreboardSwimmer> entries;
                        // Sorting has put entries of the same heat and lane next to each other, so
                        // comparing with the last one kept is enough; the lower rowid stays and
                        // the later one is noted. Comparing boardHeat keeps heat 1 of two sub
                        // groups apart.
                        for (const ScoreboardSwimmer& sw : all) {
                            if (sw.heat <= 0 || sw.lane <= 0)
                                eventLeftOut << leftOutLine(n, sw, sheetmsg::LeftOutUnseeded);
                            else if (!entries.isEmpty() && entries.last().boardHeat == sw.boardHeat &&
                                     entries.last().lane == sw.lane)
                                eventLeftOut << leftOutLine(n, sw, sheetmsg::LeftOutTaken);
                            else
                                entries << sw;
                        }
                        // No file when nobody has a usable place, though the notes on those left
                        // out are still kept.
                        if (entries.isEmpty()) {
                            ok = true;
                        } else {
                            QString title;
                            // The first three characters of a list line hold the event number; if
                            // none matches, the file is still written, with nothing after the word
                            // Event.
                            for (const QString& line : eventList)
                                if (!line.isEmpty() && ValInt(line.left(3)) == n) {
                                    title = line;
                                    break;
                                }
                            const QStringList lines =
                                scoreboardFileLines(title, entries, e.CurEventIR != QLatin1String("I"),
                                                    nameWidth, firstNameFirst, capitalise, initialOnly);
                            // Three digits with leading zeros: event 7 is E007.SCB.
                            const QString name =
                                QStringLiteral("E%1.SCB").arg(n % 1000, 3, 10, QLatin1Char('0'));
                            ok = writeLines1252(QDir(folder).filePath(name), lines);
                            wrote = ok;
                        }
                    }
                } catch (const std::exception&) {
                    // An exception, such as a database error, takes the same way as a failed
                    // write: the question below, and on Yes the whole event is read and written
                    // again.
                    ok = false;
                }
                if (ok) {
                    leftOut << eventLeftOut;
                    written += wrote ? 1 : 0;
                    break;
                }
                // Any answer but Yes leaves the procedure at once, without the closing messages;
                // files written so far remain.
                if (MsgBox(QString::fromLatin1(sheetmsg::DiskError), vb::YesNo + vb::Critical,
                           QString::fromLatin1(sheetmsg::DiskErrorTitle)) != vb::Yes)
                    return;
            }
        }
    }
    if (written == 0)
        MsgBox(QString::fromLatin1(sheetmsg::NoFiles), vb::OKOnly + vb::Information,
               QString::fromLatin1(sheetmsg::FinishedTitle));
    else
        MsgBox(QString::fromLatin1(sheetmsg::Finished).arg(nativePath(folder)), vb::OKOnly + vb::Information,
               QString::fromLatin1(sheetmsg::FinishedTitle));
    QStringList notes;
    if (!divingEvents.isEmpty()) {
        QStringList numbers;
        for (qint16 n : divingEvents)
            numbers << QString::number(n);
        notes << QString::fromLatin1(sheetmsg::DivingLeftOut)
                     .arg((numbers.size() == 1 ? QStringLiteral("event ") : QStringLiteral("events ")) +
                          numbers.join(QStringLiteral(", ")));
    }
    if (!leftOut.isEmpty())
        notes << QString::fromLatin1(sheetmsg::LeftOut) + QLatin1Char('\r') + leftOut.join(QLatin1Char('\r'));
    // Both notes share one box with a blank line between them; with neither there is no box.
    if (!notes.isEmpty())
        MsgBox(notes.join(QStringLiteral("\r\r")), vb::OKOnly + vb::Information,
               QString::fromLatin1(sheetmsg::LeftOutTitle));
}
