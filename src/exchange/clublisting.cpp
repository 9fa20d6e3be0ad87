/*
 * Reads a meet results file, cuts out the records of one club and turns them into listing lines of
 * athletes, entries, splits and relays. specimportListing drives the run: it checks the arguments,
 * loads the event lines, reads and filters the records, formats them and then writes a text file,
 * prints, or reports the counts, depending on the destination. The steps between are separate
 * functions that take their input as arguments. Lines of relay members carry a leading "*" while
 * they can still grow, and closedLines removes it before output.
 */
#include "exchange/clublisting.h"

#include "common/folderchoice.h"
#include "exchange/sdifimport.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/eventlists.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Gives exactly n characters: shorter text is filled with blanks on the right, longer text is cut.
QString padCut(const QString& text, int n)
{
    return text.leftJustified(n, QLatin1Char(' '), true);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Columns from..to (1-based) of a record, bounded by its length.
QString field(const QString& record, int from, int to)
{
    // mid() stops at the end of the record, so a short record yields fewer characters or none;
    // callers that need a fixed width pad the result.
    return record.mid(from - 1, to - from + 1);
}

// The eight-character time: with a "." its third character becomes ":", otherwise 8 blanks.
QString timeText(const QString& time8)
{
    if (!time8.contains(QLatin1Char('.')))
        return blanks(8);
    // Padding first makes sure index 2 exists, even when the record ended inside the time field.
    QString t = padCut(time8, 8);
    t[2] = QLatin1Char(':');
    return t;
}

// Blanks are dropped wherever they stand: " 12" becomes "  (12)", and a blank place becomes "
// ()".
QString placeText(const QString& place)
{
    QString p = place;
    p.remove(QLatin1Char(' '));
    return QStringLiteral("  (") + p + QLatin1Char(')');
}

// The event whose line fits; the stroke codes the listing knows are 1 to 7, any other gives an
// empty stroke name (which every stroke contains).
struct ListingEvent {
    QString strokeName;
    QString description; // 40 characters, blank when nothing matched
    bool matched = false;
};

ListingEvent matchEvent(const QString& strokeCode, const QString& distance, const QString& sexCode,
                        const QString& ageCode, const QStringList& eventLines)
{
    SdifEventQuery q;
    const bool known = strokeCode.size() == 1 && strokeCode.at(0) >= QLatin1Char('1') &&
                       strokeCode.at(0) <= QLatin1Char('7');
    q.strokeCode = known ? strokeCode : QString();
    q.distance = distance;
    q.sexCode = sexCode;
    // Relays pass only two blanks as age code; the padding brings both kinds of query to four
    // characters.
    q.ageCode = padCut(ageCode, 4);
    q.number = 0;
    const SdifEventMatch m = matchSdifEvent(q, eventLines);
    ListingEvent e;
    e.strokeName = m.strokeName;
    // Index 0 never counts as a match, so a usable number runs from 1 to size - 1; this also
    // guards the at() call below.
    e.matched = m.number > 0 && m.number < eventLines.size();
    e.description = e.matched ? padCut(eventLines.at(m.number), 40) : blanks(40);
    return e;
}

QString finishedText(const ClubListingCounts& c)
{
    const QString verb = QStringLiteral("Imported   ");
    const QString sep = QStringLiteral("\r\r");
    // leftJustified without truncation pads short numbers to eight columns but leaves longer ones
    // whole, so no digits are lost.
    return verb + QString::number(c.athletes).leftJustified(8) + QStringLiteral("Competitors") + sep + verb +
           QString::number(c.entries).leftJustified(8) + QStringLiteral("Entries") + sep + verb +
           QString::number(c.relays).leftJustified(8) + QStringLiteral("Relays");
}

void finished(const ClubListingView& view, const ClubListingCounts& counts)
{
    if (view.beep) {
        view.beep();
        view.beep();
    }
    MsgBox(finishedText(counts), vb::Information, S(clublistingmsg::Finished));
}

// The lines as they are written or printed: a leading "*" (a line still open) becomes a blank.
QStringList closedLines(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    // Takes each line by value, so the marker is changed in the copy and the caller's list keeps
    // it.
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char('*')))
            line[0] = QLatin1Char(' ');
        out << line;
    }
    return out;
}
} // namespace

// Keeps the records in file order and reports whether the file really opens with an A0 record.
// Callers must test firstIsA0 before using the records, since they are returned either way.
ClubListingRecords clubListingRecords(const QByteArray& bytes)
{
    ClubListingRecords out;
    // The line number comparison makes sure the last kept record is the unfinished final line;
    // otherwise a complete earlier record would be dropped.
    SdifLines lines = readSdifLines(bytes);
    // A record the file cut short (no line end after it, fewer than the record's 160 columns) was
    // never complete: the reading ends before it.
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r') && !lines.records.empty() &&
        lines.records.back().line == lines.lineCount) {
        const qsizetype lastBreak = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        // With 1000 bytes and the last break at index 899, the tail is 1000 - 900 = 100 bytes, so
        // the record goes. Without any break lastIndexOf gives -1 and the whole size is measured.
        if (bytes.size() - (lastBreak + 1) < 160)
            lines.records.pop_back();
    }
    // The first line of the file, not the first line the reader kept, must be the A0.
    int firstUnknown = 0;
    for (const SdifProblem& p : lines.problems) {
        if (p.reason == S(sdifproblem::UnknownCode)) {
            firstUnknown = p.line;
            break;
        }
    }
    out.firstIsA0 = !lines.records.empty() && lines.records.front().is("A0") &&
                    (firstUnknown == 0 || firstUnknown > lines.records.front().line);
    out.records = std::move(lines.records);
    return out;
}

// Returns the lines after the club's C1 record, up to and including the next C1 or Z0, or to the
// end of the records if neither comes. The closing record does no harm because clubListingLines
// ignores both codes. found tells a missing club from a club whose C1 is the last record, as both
// give an empty block.
QStringList clubTeamBlock(const std::vector<SdifRecord>& records, const QString& clubCode, bool& found)
{
    found = false;
    QStringList block;
    // Padded to the width of columns 14 to 17, so a short code still compares equal to its
    // blank-filled field.
    const QString code = padCut(clubCode, 4);
    size_t i = 1; // the club search starts after the file's first record
    for (; i < records.size(); ++i) {
        if (records[i].is("C1") && records[i].field(14, 17) == code) {
            found = true;
            break;
        }
    }
    if (!found)
        return block;
    for (++i; i < records.size(); ++i) {
        block << records[i].text;
        if (records[i].is("C1") || records[i].is("Z0"))
            break;
    }
    return block;
}

// Walks the block once and depends on record order: a G0 has no stroke of its own and is read by
// the stroke of the last D0 or E0. Codes up to 5 make it a row of splits, higher ones the time of
// a relay member. counts is reset first, so results do not add up over calls.
QStringList clubListingLines(const QStringList& teamBlock, const QStringList& eventLines, const QString& clubCode,
                             ClubListingCounts& counts)
{
    counts = {};
    QStringList lines;
    QString athleteName;
    bool haveAthlete = false;
    QString strokeCode;
    const QString club20 = padCut(clubCode, 20);
    // Appends to the last line while it is marked open with "*", otherwise starts a new one: the
    // marker plus nine blanks, so the text begins in column 11.
    auto relayMember = [&](const QString& text) {
        const QString item = text.trimmed() + QStringLiteral("  ");
        if (!lines.isEmpty() && lines.last().startsWith(QLatin1Char('*')))
            lines.last() += item;
        else
            lines << QStringLiteral("*") + blanks(9) + item;
    };

    for (const QString& record : teamBlock) {
        const QString code = record.left(2);
        if (code == QLatin1String("D0")) {
            const QString name = padCut(field(record, 12, 39), 28);
            // The heading is written only when the name differs from the previous D0, so an
            // athlete's consecutive entries share it. An athlete who returns after someone else
            // gets a new heading and is counted again.
            if (!haveAthlete || name != athleteName) {
                haveAthlete = true;
                athleteName = name;
                const qsizetype comma = name.indexOf(QLatin1Char(','));
                QString last20;
                QString first10;
                // Without a comma, or with one in first place, the whole text serves as last name.
                // For "Last, First" the comma is at 4, and mid(6) skips it and the blank after it
                // to give "First".
                if (comma <= 0) {
                    last20 = padCut(name, 20);
                    first10 = blanks(10);
                } else {
                    last20 = padCut(name.left(comma), 20);
                    first10 = padCut(name.mid(comma + 2), 10);
                }
                lines << first10 + last20 + club20 + padCut(field(record, 64, 65), 2) + QStringLiteral("  ") +
                             padCut(field(record, 66, 66), 1);
                ++counts.athletes;
            }
            strokeCode = field(record, 72, 72);
            const ListingEvent e = matchEvent(strokeCode, field(record, 68, 71), field(record, 67, 67),
                                              field(record, 77, 80), eventLines);
            // An entry without a known stroke or matching event is neither listed nor counted, but
            // its stroke code stays set for the G0 records that follow.
            if (!e.strokeName.isEmpty() && e.matched) {
                lines << blanks(4) + e.description + timeText(field(record, 116, 123)) +
                             placeText(field(record, 136, 138));
                ++counts.entries;
            }
        } else if (code == QLatin1String("G0") && Val(strokeCode) <= 5) {
            // A last line that starts with ten blanks is taken as a split line and continued,
            // unless it is already over 79 characters; otherwise a new one is started.
            if (lines.isEmpty() || !lines.last().startsWith(blanks(10)) || lines.last().size() > 79)
                lines << blanks(10);
            // Reads eight-column fields from column 64 and only whole ones: a 160-column record
            // gives at most 12, the last at 152 to 159. The first field without a "." ends the
            // row.
            for (int c = 64; c + 7 <= record.size(); c += 8) {
                const QString split = field(record, c, c + 7);
                if (!split.contains(QLatin1Char('.')))
                    break;
                // Longer than the ten-blank indent means a split is already there, so a separator
                // is needed.
                if (lines.last().size() > 10)
                    lines.last() += QStringLiteral(", ");
                lines.last() += split;
                // The first split brings the line to 18 characters and each further one adds 10,
                // so the sixth reaches 68 and opens a new line. That line stays blank if no split
                // follows.
                if (lines.last().size() > 59)
                    lines << blanks(10);
            }
        } else if (code == QLatin1String("E0")) {
            strokeCode = field(record, 26, 26);
            const ListingEvent e = matchEvent(strokeCode, field(record, 22, 25), field(record, 21, 21),
                                              QStringLiteral("  "), eventLines);
            // Unlike an individual entry, a relay is listed and counted even without a matching
            // event; its description is then 40 blanks.
            lines << padCut(field(record, 15, 18), 4) + QLatin1Char(' ') + padCut(field(record, 12, 12), 1);
            lines << blanks(4) + e.description + padCut(field(record, 35, 37), 3) + QLatin1Char('+') +
                         timeText(field(record, 73, 80)) + placeText(field(record, 93, 95));
            ++counts.relays;
        } else if (code == QLatin1String("F0")) {
            relayMember(field(record, 23, 50));
        } else if (code == QLatin1String("G0")) {
            relayMember(field(record, 64, 71));
            // The width is tested only after a time, so a member's name and the time after it stay
            // on one line. With 12-letter names and 8-character times the line grows 24, 34, 48,
            // 58 and closes after two members. relayMember has just left a line, so last() is
            // valid.
            if (lines.last().size() > 49)
                lines.last()[0] = QLatin1Char(' ');
        }
    }
    return lines;
}

// Gives the file name for a club code, or an empty string when the code cannot serve as one.
// Trailing blanks are dropped, and one to four ASCII letters or digits must remain: "AB  " gives
// "AB.TXT", while "A/B" gives nothing, so separators and dots never reach the path.
QString clubListingFileName(const QString& clubCode)
{
    QString code = clubCode;
    while (code.endsWith(QLatin1Char(' ')))
        code.chop(1);
    if (code.isEmpty() || code.size() > 4)
        return QString();
    for (const QChar c : code) {
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit)
            return QString();
    }
    return code + QStringLiteral(".TXT");
}

// Runs the whole listing for one club and ends early, mostly with a message, when a step fails. An
// empty destination produces no listing output, only the closing message with the counts.
void specimportListing(const QString& folder, const QString& fileName, ClubListingMembers m,
                       const ClubListingView& view)
{
    if (fileName.isEmpty()) {
        MsgBox(S(sdifimportmsg::NoFile), vb::Information, S(sdifimportmsg::NoFileTitle));
        return;
    }
    const bool toScreen = m.destination == QLatin1String(ListingToScreen);
    const bool toPrinter = m.destination == QLatin1String(ListingToPrinter);
    // The club code names the text file: only a plain name of the meet folder is written.
    const QString textName = clubListingFileName(m.clubCode);
    // Checked before any file is read, and only for the screen, since the other destinations write
    // no text file.
    if (toScreen && textName.isEmpty()) {
        MsgBox(S(clublistingmsg::BadClubCode1) + m.clubCode + S(clublistingmsg::BadClubCode2), vb::Information,
               S(sdifimportmsg::Terminated));
        return;
    }

    LoadEventLines(m.eventLines, m.eventLineCount, 0);
    QString dir = folder.trimmed();
    if (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
    const QString path = dir + QLatin1Char('/') + fileName;

    BusyPointer busy;
    if (view.notice)
        view.notice(true);
    // Withdraws the notice on every return below, so the early exits need no call of their own.
    const auto end = qScopeGuard([&view] {
        if (view.notice)
            view.notice(false);
    });

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(S(sdifimportmsg::CannotOpen) + QDir::toNativeSeparators(path), vb::Information,
               S(sdifimportmsg::Terminated));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const ClubListingRecords read = clubListingRecords(bytes);
    if (!read.firstIsA0) {
        MsgBox(S(clublistingmsg::NotSd3), vb::Information, S(sdifimportmsg::Terminated));
        return;
    }

    bool found = false;
    m.teamBlock = clubTeamBlock(read.records, m.clubCode, found);
    if (!found) {
        // Nothing after the header, or no team record of the club.
        if (m.destination.isEmpty())
            finished(view, {});
        return;
    }
    if (m.teamBlock.isEmpty())
        return;

    ClubListingCounts counts;
    m.listingLines = clubListingLines(m.teamBlock, m.eventLines, m.clubCode, counts);

    if (toScreen) {
        const QString meetFolder = currentMeetFolderPath();
        // With no meet folder the target stays empty; writing is then skipped and the message
        // shows the bare file name.
        const QString target = meetFolder.isEmpty() ? QString() : resolveCaseBlind(meetFolder, textName);
        QStringList out;
        out.reserve(m.listingLines.size());
        // The file gets the closed lines, each moved one column to the right by a leading blank;
        // the printer gets them without it.
        for (const QString& line : closedLines(m.listingLines))
            out << QLatin1Char(' ') + line;
        if (target.isEmpty() || !writeLines1252(target, out))
            MsgBox(S(clublistingmsg::NotWritten) + QDir::toNativeSeparators(target.isEmpty() ? textName : target),
                   vb::Exclamation, S(sdifimportmsg::Terminated));
    } else if (toPrinter) {
        // The print callback is optional; when it is not set, nothing is printed and no message
        // appears.
        if (view.print)
            view.print(closedLines(m.listingLines));
    } else if (m.destination.isEmpty()) {
        finished(view, counts);
    }
}
