/*
 * Turns buffered report lines into pages for a printer, a line printer port, a text file or a web
 * page. addLine fills PageLines, counted from 1; the column methods search it backwards for a line
 * where a page may split, print up to there through printEntry and let shift move the rest to the
 * top. The ColumnBreak fields keep their values between calls, so a page of several columns is
 * settled step by step as the buffer grows. finishpg sets FinalFlush and puts out what is left.
 * Further methods rank and print team scores, build sorted event keys and lay out split times.
 */
#include "reports/legacyprinter.h"
#include "reports/reportrows.h"

#include "common/lptport.h"
#include "common/printheaders.h"
#include "platform/prompts.h"
#include "common/texthelpers.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"

#include <algorithm>

namespace
{

const QChar Bold(2);

// Lines are cut as well as padded, so text beyond column 90 is lost when it enters the buffer.
QString fixed90(const QString& text)
{
    return text.leftJustified(90, QLatin1Char(' '), true);
}

bool containsAny(const QString& line, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (line.contains(QLatin1String(w)))
            return true;
    return false;
}

// The fixed width gives equal scores equal text, which the tie checks compare: 123.5 becomes
// "00123.5000".
QString scoreForm(float v) // "00000.0000"
{
    return QString::number(static_cast<double>(v), 'f', 4).rightJustified(10, QLatin1Char('0'));
}

QString oneDecimal(double v) // "####0.0"
{
    return QString::number(v, 'f', 1);
}

QString firstCapital(const QString& s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1).toLower();
}

// Capitalises after every blank, unlike firstCapital: "SWIM CLUB" becomes "Swim Club" here and
// "Swim club" there.
QString titleCase(const QString& s)
{
    QString out = s.toLower();
    for (qsizetype i = 0; i < out.size(); ++i)
        if (i == 0 || out.at(i - 1) == QLatin1Char(' '))
            out[i] = out.at(i).toUpper();
    return out;
}

// The link leads to the anchor named "top" that webHead writes, and it goes out unescaped because
// it is markup.
const QString TopOfPage = QStringLiteral("     {<A href=\"#top\">Top of Page</A>}");

// The web counterpart of legacyBreakLine. It reads the place from three columns instead of five
// and does not split at separator lines or "EXH" rows.
bool webBreakLine(const QString& line)
{
    if (containsAny(line, {"AGE GROUP", "Ev #", "Event #"}))
        return true;
    const double place = Val(line.left(3));
    if (containsAny(line, {"NS", "DQ", "SCR"}) && !line.trimmed().isEmpty() && place == 0)
        return true;
    return place > 2;
}

} // namespace

// Tells whether a page or column may end just before this line. Places 1 and 2 are no break, so a
// heading is not left at the bottom of a page without its first rows; place 3 is the earliest
// placed row that can start a new page.
bool legacyBreakLine(const QString& line)
{
    if (containsAny(line, {"======", "AGE GROUP", "Ev #", "Event #"}))
        return true;
    const double place = Val(line.left(5));
    // The codes count only in a row without a place number, so a placed row whose text happens to
    // contain "NS" is judged by its place.
    if (containsAny(line, {"NS", "DQ", "SCR"}) && !line.trimmed().isEmpty() && place == 0)
        return true;
    if (line.left(5).contains(QLatin1String("EXH")))
        return true;
    return place > 2;
}

// Decides which lines print bold. The words are matched anywhere in the line, so "MALE RESULTS"
// also covers "FEMALE RESULTS". Separator lines without the Bold marker count only when
// separatorsToo is set.
bool legacyHeadingLine(const QString& line, bool separatorsToo)
{
    if (separatorsToo && line.contains(QLatin1String("======")))
        return true;
    return containsAny(line, {"Event #", "Ev #", "AGE GROUP", "MALE RESULTS", "MALE RELAY", "MIXED RELAY"}) ||
           line.contains(Bold);
}

// Appends one line at the new count. If a caller has lowered PageLineCount first, the old text in
// that slot is replaced; the heading code uses this to take back or extend a line.
void LegacyResultsPrinter::addLine(const QString& text)
{
    ++PageLineCount;
    while (PageLines.size() <= PageLineCount)
        PageLines << QString(90, QLatin1Char(' '));
    PageLines[PageLineCount] = fixed90(text);
}

// Text without endLine collects in textPartial until a call ends the line, which is how the cells
// of several columns become one line of text.
void LegacyResultsPrinter::write(const QString& text, bool endLine)
{
    // While m_toPort is set nothing reaches textLines; the page gathers as bytes, with its own
    // line ends, until sendPort passes it on in one piece.
    if (m_toPort) {
        m_port += toCp1252(text);
        if (endLine)
            m_port += "\r\n";
        return;
    }
    textPartial += text;
    if (endLine) {
        textLines << textPartial;
        textPartial.clear();
    }
}

// Exactly "PRINTER" means the page printer. A longer name that contains the word is a line
// printer, whose port sendPort reads from the same text.
bool LegacyResultsPrinter::linePrinter() const
{
    return OutputTarget != QLatin1String("PRINTER") && OutputTarget.contains(QLatin1String("PRINTER"));
}

// The port heading: the meet name centred on 125 with the page number, the date on 120, a blank line.
void LegacyResultsPrinter::portHeading()
{
    const QString name = setupValue(SetupMeetName).trimmed();
    const QString date = setupValue(SetupMeetDate).trimmed();
    auto blanks = [](int width, const QString& t) {
        // A name of 25 characters in a width of 125 gets 50 blanks before it. A text wider than
        // the line would give a negative count, so that is held at 0.
        return QString(std::max(0, RoundHalfEven((width - static_cast<double>(t.size())) / 2)), QLatin1Char(' '));
    };
    write(blanks(125, name) + name, false);
    // A PageNumber of 0 means pages are not numbered, and startPage leaves it at 0.
    if (PageNumber > 0)
        write(blanks(120, name) + QLatin1Char(' ') + QString::number(PageNumber) + QLatin1Char(' '), false);
    write(QString(), true);
    write(blanks(120, date) + date, true);
    write(QString(), true);
}

// Sends the page to the port of the fixed map; a failure asks whether to go on (Yes tries again).
bool LegacyResultsPrinter::sendPort()
{
    QString port;
    for (const char* p : {"LPT1", "LPT2", "LPT3"})
        if (OutputTarget.contains(QLatin1String(p)))
            port = QLatin1String(p);
    // Each try sends the same complete page, since m_port is not changed here. Any answer but Yes
    // ends the loop, and the caller learns from false that the page did not go out.
    while (true) {
        QString error;
        const bool sent = portWriter ? portWriter(port, m_port, error) : writeToLpt(port, m_port, error);
        if (sent)
            return true;
        const int answer = MsgBox(QString::fromLatin1(legacymsg::PrinterError) + QStringLiteral("\r\r") +
                                      QString::fromLatin1(legacymsg::ContinuePrinting),
                                  vb::YesNo | vb::Question, QString::fromLatin1(legacymsg::ContinueTitle));
        if (answer != vb::Yes)
            return false;
    }
}

bool LegacyResultsPrinter::commitText(const QString& path)
{
    // Works on a copy, so an unfinished last line is written without being closed in textPartial,
    // and output can continue afterwards.
    QStringList all = textLines;
    if (!textPartial.isEmpty())
        all << textPartial;
    // A failed write leaves an earlier file of that name as it was: it is not removed.
    return writeLines1252(path, all);
}

void LegacyResultsPrinter::emptyBuffer()
{
    // Element 0 has to exist even in an empty buffer: lines count from 1, and printEntry looks at
    // element 0 for filler cells.
    PageLineCount = 0;
    ColumnBreak1 = ColumnBreak2 = ColumnBreak3 = 0;
    PageLines = QStringList{QString()};
}

// Lines after `by` move to the top; never by a negative count or past the buffer.
void LegacyResultsPrinter::shift(int by)
{
    by = std::clamp(by, 0, static_cast<int>(PageLineCount));
    QStringList kept{QString()};
    for (int i = by + 1; i <= PageLineCount; ++i)
        kept << line(i);
    PageLines = kept;
    PageLineCount = static_cast<qint16>(PageLineCount - by);
}

void LegacyResultsPrinter::fileHeading()
{
    const QStringList& setup = meetState().SetupValues;
    for (const QString& l : fileHeaderLines(TextPageWidth, PageNumber, setup.value(1).trimmed(), setup.value(2).trimmed()))
        write(l, true);
}

// A page's heading on the printer, the port or the file, and the page count. False when the printer
// failed and the director stopped.
bool LegacyResultsPrinter::startPage(bool toPrinter, int fontSize, bool toPort)
{
    if (toPrinter) {
        if (!printerHeading(fontSize))
            return false;
    } else if (toPort) {
        portHeading();
    } else {
        fileHeading();
    }
    // The heading has already used the current number, so the count moves on afterwards, ready for
    // the next page.
    if (PageNumber > 0)
        ++PageNumber;
    return true;
}

// A page of columns: it may go to the line printer's port.
bool LegacyResultsPrinter::startColumnPage(bool toPrinter)
{
    // Sets m_toPort for everything written from here on. The caller has to clear it once the page
    // is complete, or later text would go into the port bytes instead of textLines.
    m_toPort = linePrinter();
    m_port.clear();
    return startPage(toPrinter, BodyFontSize, m_toPort);
}

// The buffer's lines 1 to `upTo` as one column.
void LegacyResultsPrinter::printOneColumn(int upTo)
{
    for (int i = 1; i <= upTo; ++i)
        printEntry(i, QString(6, QLatin1Char(' ')) + line(i), true, legacyHeadingLine(line(i)));
}

// Two columns split at ColumnBreak1; the right one ends at `rightUpTo`.
void LegacyResultsPrinter::printTwoColumns(int rightUpTo, bool toPrinter)
{
    const int w = ColumnWidth;
    for (int r = 1; r <= LinesPerColumn; ++r) {
        if (r <= ColumnBreak1)
            printEntry(r, line(r).left(w - 2) + QStringLiteral("  "), false, legacyHeadingLine(line(r)));
        else
            printEntry(0, QString(w, QLatin1Char(' ')), false, false);
        const int right = ColumnBreak1 + r;
        if (right <= rightUpTo)
            printEntry(right, line(right).left(w - 2), true, legacyHeadingLine(line(right)));
        else
            printEntry(0, toPrinter ? QStringLiteral(" ") : QString(), true, false);
    }
}

// Three columns split at ColumnBreak1 and ColumnBreak2; the right one ends at `rightUpTo`.
// `separatorsFirst`: the first column's separator lines print bold too.
void LegacyResultsPrinter::printThreeColumns(int rightUpTo, bool separatorsFirst)
{
    const int w = ColumnWidth;
    for (int r = 1; r <= LinesPerColumn; ++r) {
        if (r <= ColumnBreak1)
            printEntry(r, line(r).left(w - 1) + QLatin1Char(' '), false,
                       legacyHeadingLine(line(r), separatorsFirst));
        else
            printEntry(0, QString(w, QLatin1Char(' ')), false, false);
        const int middle = ColumnBreak1 + r;
        if (middle <= ColumnBreak2)
            printEntry(middle, line(middle).left(w - 1) + QLatin1Char(' '), false,
                       legacyHeadingLine(line(middle)));
        else
            printEntry(0, QString(w, QLatin1Char(' ')), false, false);
        const int right = ColumnBreak2 + r;
        if (right <= rightUpTo)
            printEntry(right, line(right).left(w), true, legacyHeadingLine(line(right)));
        else
            printEntry(0, QStringLiteral(" "), true, false);
    }
}

bool LegacyResultsPrinter::printerHeading(int fontSize)
{
    // A false result makes the caller leave before it prints a line or shifts the buffer.
    // PageNumber is tested after pageHeading has been called, not before.
    if (!printer)
        return false;
    printer->pageHeading(fontSize, PageNumber);
    return PageNumber != 11111;
}

// One buffered entry through the bold rule (printer) or as it is (text file); the marker becomes a
// blank on the printer and the bold applies to this cell only.
void LegacyResultsPrinter::printEntry(int i, const QString& cell, bool endLine, bool boldSet)
{
    // Entry 0 stands for a filler cell with no buffered line behind it. The caller has already
    // worked out boldSet from the line, so the marker can be blanked here without losing the bold.
    if (OutputTarget == QLatin1String("PRINTER") && printer) {
        QString shown = cell;
        const qsizetype marker = PageLines[i].indexOf(Bold);
        if (marker >= 0)
            PageLines[i][marker] = QLatin1Char(' ');
        shown.replace(Bold, QLatin1Char(' '));
        printer->setBold(boldSet);
        printer->print(shown, endLine);
        // Bold is switched off after the cell because the next cell in the same row may belong to
        // an ordinary line.
        if (boldSet)
            printer->setBold(false);
        return;
    }
    // The bold marker never reaches a file or a port: it prints as a blank.
    QString shown = cell;
    shown.replace(Bold, QLatin1Char(' '));
    write(shown, endLine);
}

// The last break line in (from, upTo], scanning down; 0 when none.
int LegacyResultsPrinter::lastBreak(int from, int upTo) const
{
    for (int h = upTo; h > from; --h)
        if (legacyBreakLine(line(h)))
            return h;
    return 0;
}

void LegacyResultsPrinter::onecolumn()
{
    if (apFormat) {
        APRESULTS();
        return;
    }
    if (html) {
        webPage();
        return;
    }
    // The last break line ends the page (one line earlier for an event heading); a final flush
    // or a buffer without one puts out every line.
    int upTo = PageLineCount;
    if (FinalFlush != 1) {
        const int h = lastBreak(0, PageLineCount);
        if (h > 0)
            upTo = h - 1 - (containsAny(line(h), {"Ev #", "Event #"}) ? 1 : 0);
        upTo = std::max(upTo, 0);
    }
    ColumnBreak1 = static_cast<qint16>(upTo);
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    if (!startPage(toPrinter, 10))
        return;
    printOneColumn(upTo);
    if (toPrinter)
        printer->newPage();
    shift(upTo);
    ColumnBreak1 = 0;
}

void LegacyResultsPrinter::twocolumn()
{
    // Each call settles at most one break. With 50 lines a column, a break line at 48 first sets
    // ColumnBreak1 to 47 and the method returns; a later call that finds one at 95 sets
    // ColumnBreak2 to 94, and only then is the page printed.
    const int c = LinesPerColumn;
    for (int h = PageLineCount; h >= 1; --h) {
        const QString l = line(h);
        if (!legacyBreakLine(l))
            continue;
        const int up = containsAny(l, {"Ev #", "Event #", "======"}) ? 1 : 0;
        if (h <= c + 1 && ColumnBreak1 == 0) {
            ColumnBreak1 = static_cast<qint16>(h - 1 - up);
            break;
        }
        // This break line lies too far down for the right column to hold everything above it, so
        // the search goes on upwards.
        if (h > ColumnBreak1 + c + 1)
            continue;
        ColumnBreak2 = static_cast<qint16>(h - 1 - up);
        break;
    }
    // Until the second break is known the page is not full; the lines stay buffered and
    // ColumnBreak1 keeps its value for the next call.
    if (ColumnBreak2 < 1)
        return;
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    if (!startPage(toPrinter, ValInt(setupValue(SetupLegacy5)) == 1 ? BodyFontSize : 7))
        return;
    printTwoColumns(ColumnBreak2, toPrinter);
    if (toPrinter)
        printer->newPage();
    shift(ColumnBreak2);
    ColumnBreak1 = ColumnBreak2 = 0;
}

void LegacyResultsPrinter::threecolumn()
{
    // As in twocolumn, one break is settled per call, so a page needs three successful calls. Each
    // limit is the previous break plus the column length plus one, because the break line itself
    // already belongs to the next column.
    const int c = LinesPerColumn;
    for (int h = PageLineCount; h >= 1; --h) {
        const QString l = line(h);
        if (!legacyBreakLine(l))
            continue;
        // The first column steps back only for event titles, while the other two also do so for
        // separator lines.
        const int upFirst = containsAny(l, {"Ev #", "Event #"}) ? 1 : 0;
        const int up = containsAny(l, {"Ev #", "Event #", "======"}) ? 1 : 0;
        if (h <= c + 1 && ColumnBreak1 == 0) {
            ColumnBreak1 = static_cast<qint16>(h - 1 - upFirst);
            break;
        }
        if (h <= ColumnBreak1 + c + 1 && ColumnBreak2 == 0) {
            ColumnBreak2 = static_cast<qint16>(h - 1 - up);
            break;
        }
        if (h <= ColumnBreak2 + c + 1 && ColumnBreak3 == 0) {
            ColumnBreak3 = static_cast<qint16>(h - 1 - up);
            break;
        }
    }
    if (ColumnBreak3 < 1)
        return;
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    if (!startColumnPage(toPrinter))
        return;
    printThreeColumns(ColumnBreak3, true);
    if (toPrinter)
        printer->newPage();
    if (m_toPort) {
        // The form feed ejects the page. m_toPort is cleared before sending, so it is off on the
        // failure path too.
        m_port += '\f';
        m_toPort = false;
        if (!sendPort())
            return; // the buffer keeps what it held
    }
    shift(ColumnBreak3);
    ColumnBreak1 = ColumnBreak2 = ColumnBreak3 = 0;
}

void LegacyResultsPrinter::finishpg()
{
    if (apFormat) {
        APRESULTS();
        // The paragraph still open in ApText ends in a semicolon, which the closing full stop
        // replaces. finishpg is the point where the last event's paragraph is written.
        if (!ApText.trimmed().isEmpty())
            write(ApText.left(ApText.size() - 1) + QLatin1Char('.'), true);
        ApText.clear();
        return;
    }
    // From here on onecolumn and webPage put out the whole buffer instead of stopping at a break
    // line.
    FinalFlush = 1;
    if (html) {
        onecolumn();
        return;
    }
    if (OutputTarget == QLatin1String("SCREEN"))
        return;
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    // With nothing buffered there is no page to head, but the document still has to be ended, and
    // a line printer still gets its form feed.
    if (PageLineCount <= 0) {
        if (toPrinter && printer)
            printer->endDocument();
        if (linePrinter()) {
            m_port = QByteArray("\f");
            sendPort();
        }
        emptyBuffer();
        return;
    }
    if (columns <= 1) {
        if (!startPage(toPrinter, 10))
            return;
        printOneColumn(PageLineCount);
    } else if (columns == 2) {
        // With no break settled yet, all lines go to the left column, and the right one starts
        // past the end and stays empty.
        if (ColumnBreak1 == 0) {
            ColumnBreak1 = PageLineCount;
            ColumnBreak2 = 0;
        }
        if (!startPage(toPrinter, BodyFontSize))
            return;
        printTwoColumns(PageLineCount, toPrinter);
    } else {
        // The first break still missing is placed at the end of the buffer, so the remaining lines
        // fill the column that was being collected and the columns after it stay empty.
        if (ColumnBreak1 == 0)
            ColumnBreak1 = PageLineCount;
        else if (ColumnBreak2 == 0)
            ColumnBreak2 = PageLineCount;
        if (!startColumnPage(toPrinter))
            return;
        // Without a second break the right column stays empty.
        printThreeColumns(ColumnBreak2 > 0 ? PageLineCount : 0, false);
    }
    if (toPrinter && printer)
        printer->endDocument();
    if (m_toPort) {
        m_port += '\f';
        m_toPort = false;
        if (!sendPort())
            return; // the buffer keeps what it held
    }
    emptyBuffer();
}

void LegacyResultsPrinter::APRESULTS()
{
    // ApStage makes the opening parts appear once over many calls: 0 before the title line, 1
    // while the scores are still due, 2 after them.
    if (ApStage == 0) {
        ApStage = 1;
        write(setupValue(SetupMeetName).trimmed() + QStringLiteral(" - ") + setupValue(SetupMeetDate).trimmed(), true);
    }
    TeamScoreDivision = 0;
    // The fourth character of the scoring options selects the scores: "1" gives one list for the
    // meet, "2" one list for each of the divisions 1 to 10 that has teams.
    const QString p4 = setupValue(SetupScoringOptions).leftJustified(4, QLatin1Char(' ')).mid(3, 1);
    if (teamScores && ApStage == 1) {
        if (p4 == QLatin1String("1")) {
            // The order matters: the scores are read, then scoresorter adds the columns and ranks
            // them, and scoreprinter reads those columns. OutputStage 2 makes it write running
            // text instead of a table.
            gettheteamscores();
            if (TeamCount > 0) {
                scoresorter();
                OutputStage = 2;
                scoreprinter();
            }
            ApStage = 2;
        } else if (p4 == QLatin1String("2")) {
            for (qint16 n = 1; n <= 10; ++n) {
                TeamScoreDivision = n;
                getdivscores();
                scoresorter();
                if (TeamCount >= 1) {
                    OutputStage = 2;
                    scoreprinter();
                }
            }
            ApStage = 2;
        }
    }
    // The paragraph and the event kind carry over to the next call: an event split over two
    // buffers keeps every entry.
    for (int i = 1; i <= PageLineCount; ++i) {
        const QString l = line(i);
        const QString t = l.trimmed();
        if (t.size() <= 2)
            continue;
        // A trailing semicolon marks the heading written by gethead. It closes the paragraph of
        // the event before, and its first character becomes ApEventKind: "0" for rows with a
        // swimmer's name, "1" for rows with a team and relay letter.
        if (t.endsWith(QLatin1Char(';'))) {
            if (!ApText.isEmpty()) {
                const QString p = ApText.trimmed();
                write(p.left(p.size() - 1) + QLatin1Char('.'), true);
            }
            ApEventKind = t.left(1);
            write(t.mid(1), true);
            ApText.clear();
        } else {
            const QString time = l.mid(71, 8);
            // Only rows with a real time become entries. Lines starting with an asterisk are ruled
            // out because a note may also have a decimal point in these columns.
            const bool entry = !l.startsWith(QLatin1Char('*')) && time.contains(QLatin1Char('.')) &&
                               !containsAny(time, {"SCR", "DQ", "NS"});
            QString t2 = time.trimmed();
            if (t2.startsWith(QLatin1Char(':')))
                t2 = t2.mid(1);
            if (entry && ApEventKind == QLatin1String("0")) {
                // Gives entries such as " 1. Smith, John, Team 58.20;". The closing semicolon
                // matters, since the notes and the end of the paragraph replace exactly that last
                // character.
                ApText += QLatin1Char(' ') + l.left(6).trimmed() + QStringLiteral(". ") +
                          firstCapital(l.mid(17, 20).trimmed()) + QStringLiteral(", ") +
                          firstCapital(l.mid(6, 10).trimmed()) + QStringLiteral(", ") + l.mid(50, 20).trimmed() +
                          QLatin1Char(' ') + t2 + QLatin1Char(';');
            } else if (entry && ApEventKind == QLatin1String("1")) {
                QString team = l.mid(50, 20).trimmed();
                // Short names and single words keep their capitals, so an abbreviation such as
                // "ABC" is not turned into "Abc".
                if (team.size() > 5 && team.contains(QLatin1Char(' ')))
                    team = titleCase(team);
                ApText += QLatin1Char(' ') + l.left(6).trimmed() + QStringLiteral(". ") + team + QStringLiteral(" '") +
                          l.mid(27, 1).trimmed().toUpper() + QStringLiteral("' ") + t2 + QLatin1Char(';');
            } else if (l.startsWith(QLatin1Char('*'))) {
                const QString note = l.mid(1).trimmed();
                // The note goes inside the previous entry: "58.20;" becomes "58.20 (note);".
                // Without an entry before it the note is dropped.
                if (ApText.size() > 1)
                    ApText = ApText.left(ApText.size() - 1) + QStringLiteral(" (") + note + QStringLiteral(");");
            } else {
                continue;
            }
        }
        if (ApText.size() > 80) {
            // Breaks at the last blank within 80 characters and carries the rest over with a
            // leading blank. The search stops before position 1, since a break at that blank would
            // write an empty line.
            for (int p = 80; p > 1; --p) {
                if (ApText.at(p - 1) == QLatin1Char(' ')) {
                    write(ApText.left(p - 1), true);
                    ApText = QLatin1Char(' ') + ApText.mid(p);
                    break;
                }
            }
        }
    }
    emptyBuffer();
}

// The file holds the number of teams, then four lines for each team: its text and the male, female
// and combined scores. Team 1 starts at line index 1, team 3 at index 9. Missing lines read as
// empty text and a score of 0.
void LegacyResultsPrinter::readScores(const QString& path)
{
    TeamCount = 0;
    TeamLines = {LegacyTeam{}};
    const std::optional<QStringList> lines = path.isEmpty() ? std::nullopt : readLines1252(path);
    if (!lines || lines->isEmpty())
        return;
    const int n = std::max(0, ValInt(lines->at(0)));
    TeamCount = static_cast<qint16>(n);
    for (int i = 1; i <= n; ++i) {
        LegacyTeam t;
        const int at = 1 + 4 * (i - 1);
        t.line = lines->value(at);
        t.male = static_cast<float>(Val(lines->value(at + 1)));
        t.female = static_cast<float>(Val(lines->value(at + 2)));
        t.combined = static_cast<float>(Val(lines->value(at + 3)));
        TeamLines.push_back(t);
    }
}

void LegacyResultsPrinter::gettheteamscores()
{
    // A file that ends early still yields the announced number of teams here, with empty text and
    // zero scores for the missing ones; getdivscores drops them all instead.
    readScores(meetFolderFile(QStringLiteral("scores.qv")));
}

void LegacyResultsPrinter::getdivscores()
{
    const QString path = TeamScoreDivision >= 1 && TeamScoreDivision <= 10
                             ? meetFolderFile(QStringLiteral("divs%1.qv").arg(TeamScoreDivision))
                             : QString();
    readScores(path);
    // A file with fewer teams than it announces gives no teams.
    const std::optional<QStringList> lines = path.isEmpty() ? std::nullopt : readLines1252(path);
    // Six teams need 25 lines, the count and four for each team.
    if (!lines || lines->size() < 1 + 4 * TeamCount) {
        TeamCount = 0;
        TeamLines = {LegacyTeam{}};
    }
}

void LegacyResultsPrinter::scoresorter()
{
    if (TeamCount <= 0)
        return;
    for (int i = 1; i <= TeamCount; ++i) {
        LegacyTeam& t = TeamLines[static_cast<size_t>(i)];
        // Assumes team text of 20 characters, which puts the scores at columns 31, 46 and 61. The
        // text is extended in place, so the method may run only once after each reading; a second
        // run would append the scores again.
        t.line = t.line + QString(10, QLatin1Char(' ')) + scoreForm(t.male) + QString(5, QLatin1Char(' ')) +
                 scoreForm(t.female) + QString(5, QLatin1Char(' ')) + scoreForm(t.combined);
    }
    auto sortBy = [&](int column) {
        ScoreColumn = static_cast<qint16>(column);
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (int i = 1; i < TeamCount; ++i) {
                auto& a = TeamLines[static_cast<size_t>(i)];
                auto& b = TeamLines[static_cast<size_t>(i + 1)];
                // Only a strictly higher score moves up, so tied teams keep their order and the
                // passes come to an end.
                if (Val(b.line.mid(column - 1, 10)) > Val(a.line.mid(column - 1, 10))) {
                    std::swap(a, b);
                    swapped = true;
                }
            }
        }
    };
    auto place = [&](int column, int at) {
        int ties = 0;
        for (int i = 1; i <= TeamCount; ++i) {
            QString& l = TeamLines[static_cast<size_t>(i)].line;
            // Ties share a place and the next team skips ahead: scores 50, 40, 40 and 30 give
            // places 1, 2, 2 and 4. The rows therefore have to be sorted by the same column first.
            if (i > 1)
                ties = l.mid(column - 1, 10) == TeamLines[static_cast<size_t>(i - 1)].line.mid(column - 1, 10) ? ties + 1 : 0;
            const QString p = QString::number(i - ties);
            // The place overwrites blanks in the gap after its score, so the columns behind it do
            // not move.
            l.replace(at - 1, p.size(), p);
        }
    };
    // Male and female are each sorted and placed in turn. The combined sort comes last because
    // scoreprinter relies on that order for its list and works out the combined places itself.
    sortBy(31);
    place(31, 41);
    sortBy(46);
    place(46, 56);
    sortBy(61);
}

void LegacyResultsPrinter::scoreprinter()
{
    auto combinedText = [&](int i) { return TeamLines[static_cast<size_t>(i)].line.mid(60, 10); };
    if (OutputStage == 2) {
        write(TeamScoreDivision == 0 ? QStringLiteral("TEAM SCORES")
                                     : QStringLiteral("TEAM SCORES   DIVISION %1").arg(TeamScoreDivision),
              true);
        ScoreColumn = 61;
        QString text = QStringLiteral(" ");
        int ties = 0;
        for (int r = 1; r <= TeamCount; ++r) {
            // Teams without combined points are left out. They sort to the end, so leaving them
            // out does not disturb the places of the others.
            const double combined = Val(combinedText(r));
            if (combined <= 0)
                continue;
            ties = r > 1 && combinedText(r) == combinedText(r - 1) ? ties + 1 : 0;
            text += QString::number(r - ties) + QStringLiteral(". ") +
                    TeamLines[static_cast<size_t>(r)].line.left(20).trimmed() + QLatin1Char(' ') +
                    oneDecimal(combined) + QStringLiteral("; ");
            if (text.size() > 80) {
                // Wraps at the last blank before column 80 and carries the remainder over to the
                // next line.
                for (int p = text.size(); p > 2; --p) {
                    if (p < 80 && text.at(p - 1) == QLatin1Char(' ')) {
                        write(text.left(p - 1), true);
                        text = QLatin1Char(' ') + text.mid(p).trimmed();
                        break;
                    }
                }
            }
        }
        QString rest = text;
        while (rest.endsWith(QLatin1Char(' ')))
            rest.chop(1);
        // The last semicolon becomes a full stop. When no team scored, nothing but the blank line
        // below is written.
        if (!rest.trimmed().isEmpty())
            write(rest.left(rest.size() - 1) + QLatin1Char('.'), true);
        write(QStringLiteral(" "), true);
        return;
    }
    // The printed or text table.
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    if (toPrinter) {
        if (!printerHeading(12))
            return;
    } else {
        fileHeading();
    }
    if (printer) {
        const int heading = RoundHalfEven(4.0 * printer->textHeight(QStringLiteral("X")));
        printer->setFontSize(10);
        const int footer = RoundHalfEven(4.0 * printer->textHeight(QStringLiteral("X")));
        printer->setFontSize(12);
        // The line height is the divisor below, so it is kept at 1 or more. LinesPerColumn and
        // BodyFontSize are shared with the column methods, which use the changed values if they
        // run afterwards.
        const int x = std::max(1, printer->textHeight(QStringLiteral("X")));
        LinesPerColumn = static_cast<qint16>(
            RoundHalfEven(static_cast<double>(printer->printableHeight() - heading - footer - 720) / x - 2));
    }
    BodyFontSize = 12;
    const QString heading = QStringLiteral("PLACE") + QString(5, QLatin1Char(' ')) + QStringLiteral("TEAM") +
                            QString(29, QLatin1Char(' ')) + QStringLiteral("MALE PLACE") + QString(2, QLatin1Char(' ')) +
                            QStringLiteral("FEMALE PLACE") + QString(3, QLatin1Char(' ')) + QStringLiteral("COMBINED");
    int rows = 4;
    if (toPrinter && printer) {
        printer->print(QString(), true);
        ++rows;
        printer->setBold(true);
        printer->print(QStringLiteral("  ") + heading, true);
        ++rows;
        printer->setBold(false);
        printer->print(QString(), true);
    } else {
        write(QString(), true);
        write(heading, true);
        write(QString(), true);
    }
    // A cell is always 16 wide, 8 for the score, a blank and 7 for the place, as in "   120.5  (2)
    // ". A zero score gives 16 blanks, so the following columns stay in line.
    auto part = [](double score, const QString& place) {
        if (score <= 0)
            return QString(16, QLatin1Char(' '));
        return (QString(9, QLatin1Char(' ')) + oneDecimal(score)).right(8) + QLatin1Char(' ') +
               (QStringLiteral(" (") + QString::number(ValInt(place)) + QLatin1Char(')') + QString(7, QLatin1Char(' ')))
                   .left(7);
    };
    int ties = 0;
    for (int r = 1; r <= TeamCount; ++r) {
        const QString& l = TeamLines[static_cast<size_t>(r)].line;
        ties = r > 1 && combinedText(r) == combinedText(r - 1) ? ties + 1 : 0;
        const QString row = (QString(4, QLatin1Char(' ')) + QString::number(r - ties)).right(4) + QLatin1Char(' ') +
                            l.left(20).leftJustified(20) + QLatin1Char(' ') + QString(11, QLatin1Char(' ')) +
                            part(Val(l.mid(30, 10)), l.mid(40, 5)) + part(Val(l.mid(45, 10)), l.mid(55, 5)) +
                            (QString(9, QLatin1Char(' ')) + oneDecimal(Val(l.mid(60, 10)))).right(8);
        if (toPrinter && printer) {
            printer->print(QStringLiteral("  ") + row, true);
            // A full page restarts the row count at 0, and the column headings are not printed
            // again on the next one.
            if (++rows >= LinesPerColumn) {
                printer->newPage();
                rows = 0;
                if (PageNumber > 0)
                    ++PageNumber;
            }
        } else {
            write(row, true);
        }
    }
    if (toPrinter && printer)
        printer->endDocument();
}

void LegacyResultsPrinter::webHead()
{
    const QString name = setupValue(SetupMeetName);
    write(QStringLiteral("<HTML>"), true);
    write(QStringLiteral("<HEAD>"), true);
    write(QStringLiteral("<TITLE>") + reportrows::htmlEscaped(name) + QStringLiteral("</TITLE>"), true);
    write(QStringLiteral("</HEAD>"), true);
    write(QStringLiteral("<BODY BGCOLOR=\"white\"TEXT=\"black\">"), true);
    write(QStringLiteral("<P ALIGN=center>"), true);
    write(QStringLiteral("<A NAME=\"top\"></A><BIG><BIG><B><FONT COLOR=\"red\">") +
              reportrows::htmlEscaped(name) + QStringLiteral("</FONT></B></BIG></BIG>"),
          true);
    write(QStringLiteral("<P ALIGN=center>"), true);
    static const char* const subtitles[] = {"Meet Results", "Results of PRELIMS", "Results of FINALS"};
    if (include >= 1 && include <= 3)
        write(QStringLiteral("<FONT COLOR=\"red\"><B><BIG><BIG>") + QLatin1String(subtitles[include - 1]) +
                  QStringLiteral("</BIG></BIG></B></FONT>"),
              true);
    write(QStringLiteral("<P ALIGN=center>"), true);
    write(QStringLiteral("<FONT COLOR=\"red\"><B>") + reportrows::htmlEscaped(setupValue(SetupMeetDate)) +
              QStringLiteral("</B></FONT>"),
          true);
    write(QStringLiteral("<TEXT=\"black\">"), true);
    // Inside PRE blanks count, which the fixed columns of the event list and of all later result
    // lines depend on. The element stays open until endHTML closes it.
    write(QStringLiteral("<PRE>"), true);
    write(QStringLiteral("<HR>"), true);
    int count = 0;
    QString pair;
    // The step may be negative, so the end test depends on its sign.
    for (int p = EventLoopFirst; EventLoopStep > 0 ? p <= EventLoopLast : p >= EventLoopLast; p += EventLoopStep) {
        int n = p;
        // p is a position in the chosen order and n the event number found there. The keys from
        // eventorder hold the number in columns 7 to 9, those from publication in columns 1 to 3,
        // so the matching method has to run before this list is written.
        if (usms && meetState().MastersMeet != 0)
            n = ValInt(EventOrderKeys.value(p).mid(6, 3));
        else if (numbers == 4 && SequenceEvents.size() > 1)
            n = SequenceEvents.value(p);
        else if (numbers == 5)
            n = ValInt(PublicationKeys.value(p).left(3));
        ++count;
        QString title = EventLineTitle(EventLineArray.value(n));
        const qsizetype im = title.indexOf(QLatin1String("INDIVIDUAL"));
        // The replacement covers up to 44 characters from "INDIVIDUAL" on, which removes the
        // stroke words behind it as well.
        if (title.contains(QLatin1String("MEDLEY")) && im >= 0) {
            const qsizetype span = std::min<qsizetype>(44, title.size() - im);
            title.replace(im, span, QStringLiteral("I.M.").leftJustified(span, QLatin1Char(' '), true));
        }
        // The first 8 characters, "Ev #" and a number padded to four, become the link; the title
        // behind it stays plain text.
        const QString e = (QStringLiteral("Ev #") + (QString::number(n) + QStringLiteral("    ")).left(4) + title.trimmed()).left(45);
        // Widths are counted before escaping: 48 visible characters an entry.
        pair += QStringLiteral("<A href=\"#%1\">").arg(n) + reportrows::htmlEscaped(e.left(8)) +
                QStringLiteral("</A>") + reportrows::htmlEscaped(e.mid(8)) +
                QString(45 - e.size(), QLatin1Char(' ')) + QStringLiteral("   ");
        if (count % 2 == 0) {
            write(pair, true);
            pair.clear();
        }
    }
    // With an odd number of events the last entry still waits in pair and is written on its own.
    if (pair.size() > 2)
        write(pair, true);
    if (teamScores)
        write(QStringLiteral("<P ALIGN=center><A href=\"#scores\">TEAM SCORES</A>"), true);
    write(QStringLiteral("<HR>"), true);
}

void LegacyResultsPrinter::webPage()
{
    // The page head goes out once, on the first call, before any result line.
    if (OutputStage == 0) {
        webHead();
        OutputStage = 1;
    }
    int upTo = PageLineCount;
    if (FinalFlush == 0) {
        upTo = 0;
        for (int h = PageLineCount; h >= 1; --h) {
            if (webBreakLine(line(h))) {
                // For an event title one more line is held back, so the dash line above it stays
                // in the buffer with the title.
                upTo = h - 1 - (containsAny(line(h), {"Ev #", "Event #"}) ? 1 : 0);
                break;
            }
        }
        upTo = std::max(upTo, 0);
    }
    for (int i = 1; i <= upTo; ++i) {
        // The look-ahead stops at the buffer's end.
        if (i + 1 <= PageLineCount) {
            // The anchor is written one line ahead, above the dash line that precedes a title. "Ev
            // #12" gives the name 12, which the event list from webHead links to.
            const QString next = line(i + 1);
            if (containsAny(next, {"AGE GROUP", "Ev #", "Event #", "MALE RESULTS"}) || next.contains(Bold)) {
                const qsizetype hash = next.indexOf(QLatin1Char('#'));
                const QString digits = hash >= 0 ? next.mid(hash + 1, 4) : next.left(4);
                const QString anchor = QString::number(static_cast<qint64>(Val(digits)));
                write(QStringLiteral("<A NAME=\"%1\"></A>").arg(anchor), true);
                write(QStringLiteral("<P>"), true);
            }
        }
        QString l = line(i);
        if (l.contains(QChar(3))) {
            l.replace(l.indexOf(QChar(3)), 1, QLatin1Char(' '));
            // The link goes on a line of its own before the dash line that carried the marker.
            write(TopOfPage, true);
        }
        l.replace(Bold, QLatin1Char(' '));
        l.replace(QChar(3), QLatin1Char(' '));
        // Escaping is done last and only on the result text; the tags written around it have to
        // stay as they are.
        write(QString(6, QLatin1Char(' ')) + reportrows::htmlEscaped(l), true);
    }
    if (FinalFlush == 1) {
        write(QStringLiteral("<P>"), true);
        write(QString(), true);
        write(TopOfPage, true);
    }
    shift(upTo);
}

void LegacyResultsPrinter::endHTML()
{
    // Belongs after the last webPage call, since it closes the PRE and BODY that webHead opened.
    write(QStringLiteral("<P>"), true);
    write(QString(), true);
    write(QStringLiteral("<P ALIGN=center>"), true);
    write(QStringLiteral("<I><FONT COLOR=\"red\">By Corvalen</FONT></I>"), true);
    write(QStringLiteral("<P ALIGN=center>"), true);
    write(QStringLiteral("</PRE></BODY></HTML>"), true);
}

void LegacyResultsPrinter::eventorder()
{
    EventOrderKeys = QStringList{QString()};
    const bool sequence = numbers == 4 && SequenceEvents.size() > 1;
    // Keeps one kind of event per pass, relays when RelayPass is 1 and individual events when it
    // is 0, going by the letter in column 50 of the event line.
    for (int v = RangeFirstEvent; RangeStep > 0 ? v <= RangeLastEvent : v >= RangeLastEvent; v += RangeStep) {
        const int n = sequence ? SequenceEvents.value(v) : v;
        const QString l = EventLineArray.value(n);
        const QString kind = l.mid(49, 1);
        if (!((kind == QLatin1String("R") && RelayPass == 1) || (kind == QLatin1String("I") && RelayPass == 0)))
            continue;
        QString stroke = QStringLiteral(" ");
        static const char* const words[] = {"FREE", "BACK", "BREAST", "FLY", "INDIV", "MED"};
        // The first word found decides, so "INDIV" has to come before "MED": an individual medley
        // gets 5 and a medley relay 6.
        for (int k = 0; k < 6; ++k)
            if (l.contains(QLatin1String(words[k]))) {
                stroke = QString::number(k + 1);
                break;
            }
        // Event 12, an individual 100 backstroke, gives "I2 100 12 ". Distance and number are
        // right-aligned, so the text comparison below orders them as numbers.
        EventOrderKeys << kind + stroke + l.mid(15, 4).trimmed().rightJustified(4) + QString::number(n).rightJustified(3) +
                              QLatin1Char(' ');
    }
    // Bubble sort: exchange only on a strictly greater key.
    const int count = static_cast<int>(EventOrderKeys.size()) - 1;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 1; i < count; ++i)
            if (EventOrderKeys[i] > EventOrderKeys[i + 1]) {
                EventOrderKeys.swapItemsAt(i, i + 1);
                swapped = true;
            }
    }
    // The event loop now runs over positions in the sorted keys and no longer over event numbers,
    // so its users have to look the number up in the key.
    EventLoopFirst = 1;
    EventLoopLast = static_cast<qint16>(count);
    EventLoopStep = 1;
}

void LegacyResultsPrinter::publication()
{
    const int upper = static_cast<int>(EventLineArray.size()) - 1;
    if (upper < 1)
        return;
    QStringList keys{QString(15, QLatin1Char(' '))};
    // Every event that exists, up to the highest event number (not only up to the count of events).
    for (int i = 1; i <= upper; ++i) {
        const QString l = EventLineArray.at(i);
        if (l.trimmed().isEmpty())
            continue;
        const QString head = l.left(10);
        QString sex = QStringLiteral("X");
        // The women's words are tested first because "WOMEN" contains "MEN" and "WOMAN" contains
        // "MAN".
        if (head.contains(QLatin1String("GIRL")) || head.contains(QLatin1String("WOMAN")) ||
            head.contains(QLatin1String("WOMEN")))
            sex = QStringLiteral("F");
        else if (head.contains(QLatin1String("BOY")) || head.contains(QLatin1String("MAN")) ||
                 head.contains(QLatin1String("MEN")))
            sex = QStringLiteral("M");
        QString low = (QStringLiteral("  ") + l.mid(9, 2).trimmed()).right(2);
        QString high = (QStringLiteral("  ") + l.mid(12, 2).trimmed()).right(2);
        // A range with one age missing uses the other for both ends, so a lone 10 becomes "1010".
        // Events without ages get "9999" below and sort behind the others of the same sex.
        if (Val(low) == 0 && Val(high) > 0)
            low = high;
        else if (Val(low) > 0 && Val(high) == 0)
            high = low;
        QString ages = low + high;
        if (ages.trimmed().isEmpty())
            ages = QStringLiteral("9999");
        QString stroke = QStringLiteral(" ");
        const bool individual = l.mid(49, 1) == QLatin1String("I");
        static const char* const iw[] = {"FREESTYLE", "BACKSTROKE", "BREASTSTROKE", "BUTTERFLY", "INDIV"};
        if (individual) {
            for (int k = 0; k < 5; ++k)
                if (l.contains(QLatin1String(iw[k]))) {
                    stroke = QString::number(k + 1);
                    break;
                }
        } else if (l.contains(QLatin1String("FREESTYLE"))) {
            stroke = QStringLiteral("8");
        } else if (l.contains(QLatin1String("MEDLEY"))) {
            stroke = QStringLiteral("9");
        }
        const QString distance = (QStringLiteral("    ") + l.mid(15, 4).trimmed()).right(4);
        // Event 12 for girls 11 to 12 over 100 freestyle gives "12 F11121 100  ": number, sex,
        // ages, stroke and distance.
        keys << (QString::number(i) + QStringLiteral("   ")).left(3) + sex + ages + stroke + distance + QStringLiteral("  ");
    }
    const int count = static_cast<int>(keys.size()) - 1;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < count; ++k)
            if (keys[k].mid(3, 10) > keys[k + 1].mid(3, 10)) {
                keys.swapItemsAt(k, k + 1);
                swapped = true;
            }
    }
    PublicationKeys = keys;
}

void LegacyResultsPrinter::sortbyheat()
{
    const int count = static_cast<int>(ResultRows.size()) - 1;
    for (int i = 1; i <= count; ++i) {
        // Padding to 73 makes sure that the heat in columns 71 to 73 and the marker column exist
        // in every row.
        ResultRows[i] = ResultRows[i].leftJustified(73);
        // A row without a time gets z in column 61 and so sorts to the end of its own heat,
        // because the key puts the heat before the time. The last loop blanks the marker again.
        if (!ResultRows[i].mid(60, 8).contains(QLatin1Char('.')))
            ResultRows[i][60] = QLatin1Char('z');
    }
    auto key = [&](int i) { return ResultRows[i].mid(70, 3) + ResultRows[i].mid(60, 8); };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int k = 1; k < count; ++k)
            if (key(k) > key(k + 1)) {
                ResultRows.swapItemsAt(k, k + 1);
                swapped = true;
            }
    }
    for (int i = 1; i <= count; ++i)
        if (ResultRows[i].at(60) == QLatin1Char('z'))
            ResultRows[i][60] = QLatin1Char(' ');
}

namespace
{

qint32 hundredths(const QString& value)
{
    // Expects a time right-aligned in 8 columns: " 1:02.55" gives 6000 + 255 = 6255, and "
    // 32.45" gives 3245.
    return RoundHalfEven(Val(value.left(2)) * 6000 + Val(value.mid(3, 5)) * 100);
}

// An interval: seconds under a minute ("32.45", "9.87"), else minutes and "00.00" (" 1:02.55"),
// right-aligned in 8.
QString intervalText(qint32 d)
{
    if (d < 6000)
        return QString::number(d / 100.0, 'f', 2).rightJustified(8);
    // Working in whole hundredths keeps the seconds at 59.99 or less, so rounding cannot produce
    // "60.00".
    const qint32 m = d / 6000;
    return (QString::number(m) + QLatin1Char(':') +
            QString::number((d - 6000 * m) / 100.0, 'f', 2).rightJustified(5, QLatin1Char('0')))
        .rightJustified(8);
}

} // namespace

void LegacyResultsPrinter::getthesplits(qint16 code, const QString& pf, qint16 event, qint16 leng, const QString& tymer,
                                        QStringList& lines, qint16& ctr)
{
    // The results are reset first, so each early return below leaves ctr at 0 and only the filler
    // element in lines.
    ctr = 0;
    lines = QStringList{QString()};
    int count = 0;
    QStringList values;
    ReadSplitFile(count, values, event, pf);
    if (count <= 0)
        return;
    int at = 0;
    // A value without a decimal point is a swimmer code. The search runs from the end, so when a
    // code occurs twice the later block is used.
    for (int i = count; i >= 1; --i)
        if (!values.value(i).contains(QLatin1Char('.')) && Val(values.value(i)) == code) {
            at = i;
            break;
        }
    if (at == 0)
        return;
    QStringList times;
    // The swimmer's times follow the code and end at the first value containing "Z", or at the end
    // of the list.
    for (int i = at + 1; i <= count && !values.value(i).contains(QLatin1Char('Z')); ++i)
        times << values.value(i);
    if (times.isEmpty())
        return;
    auto store = [&](const QString& l) {
        lines << l;
        ++ctr;
    };
    auto add = [&](QString& l, const QString& field) {
        // A field takes 10 columns with its two blanks. One that would reach the limit leng starts
        // a new line with the same indent of five.
        if (l.size() + 10 < leng) {
            l += QStringLiteral("  ") + field;
        } else {
            store(l);
            l = QString(5, QLatin1Char(' ')) + field;
        }
    };
    QString line = QString(5, QLatin1Char(' ')) + times.first().trimmed().rightJustified(8);
    for (int k = 1; k < times.size(); ++k)
        add(line, times.at(k).trimmed().rightJustified(8));
    // The final time closes the row of running times, and it is appended again below so that the
    // last interval can be worked out.
    add(line, tymer);
    store(line);
    QString intervals = QString(5, QLatin1Char(' ')) + times.first().trimmed().rightJustified(8);
    QStringList all = times;
    all << tymer;
    for (int k = 1; k < all.size(); ++k) {
        // Splits of 28.10 and 58.90 give 5890 - 2810 = 3080, shown as 30.80. A difference of zero
        // or less, as from a missing or repeated time, is left out.
        const qint32 d = hundredths(all.at(k).rightJustified(8)) - hundredths(all.at(k - 1).rightJustified(8));
        if (d > 0)
            add(intervals, intervalText(d));
    }
    if (intervals.size() >= 8)
        store(intervals);
}
