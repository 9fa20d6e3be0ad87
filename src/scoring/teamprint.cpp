/*
 * Prints the team scores and two kinds of score list to a file, a line printer or a print surface,
 * as PrintDestination and PrintToLinePrinter decide. teamLines lays out the team rows for all
 * forms, and teamHeading has to fit its columns. The lists are laid out here for the printers
 * only; for file and screen they are handed to printhpscores and printgrouphp. PrintingState is
 * changed on the way: its line count and page length steer the page breaks, and PrintFileOpen
 * decides between creating and appending, so it must be kept between printouts to the same file.
 */
#include "scoring/teamprint.h"

#include "common/lptport.h"
#include "common/printheaders.h"
#include "common/texthelpers.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "scoring/scorefiles.h"
#include "scoring/scoringrun.h"
#include "store/notifier.h"
#include "store/setupelements.h"

#include <QDir>

#include <cmath>

namespace
{

// pageHeader signals a failed heading by leaving this value in the page number passed to it, so
// the number has to be compared right after the call.
constexpr qint16 HeadingFailed = 11111;

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The last `width` characters of the text behind `width` blanks.
QString rightIn(const QString& text, int width)
{
    // In a width of 4, 12 gets two blanks in front, while 12345 becomes 2345: it is the front that
    // is lost.
    return (blanks(width) + text).right(width);
}

// The value of a field: the number at its start, 0 without one.
double fieldValue(const QString& line, int column, int width)
{
    // Columns count from 1 and mid() from 0, so column 31 is read from index 30.
    return lineValue(line.mid(column - 1, width));
}

// A total "####0.0", cut to its rightmost 8 characters.
QString total(const QString& line, int column)
{
    return rightIn(QString::number(fieldValue(line, column, 10), 'f', 1), 8);
}

// " (" place ")" and blanks, cut to `width`.
QString placeText(const QString& line, int column, int width)
{
    // A width of 6 just holds a place of three digits with both brackets, as in " (123)"; a longer
    // one loses its closing bracket.
    return (QStringLiteral(" (") + QString::number(fieldValue(line, column, 5)) + QStringLiteral(")       "))
        .left(width);
}

bool isFile(const PrintingState& s)
{
    // Any destination other than these two words is taken as a file path.
    return s.PrintDestination != QLatin1String("PRINTER") && s.PrintDestination != QLatin1String("SCREEN");
}

// Halves to the even neighbour, as the printer's measures are rounded.
int roundEven(double value)
{
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4, where std::round would give
    // 3 and 4.
    return int(std::nearbyint(value));
}

} // namespace

int letteredDivisions()
{
    // The number is the second character of the setting, so it is one digit at most: "A3" gives 3.
    // A setting of one character or none gives 0.
    return int(Val((setupValue(SetupLegacyLabelMode) + QStringLiteral("  ")).mid(1, 1)));
}

QString teamHeading(const PrintingState& state, LegacyForm form)
{
    const bool file = form == LegacyForm::File;
    // Report kind 1 shows all columns whatever the score kind, so it is settled before ScoreKind
    // is looked at. An empty result further down tells the callers to print no heading line.
    if (state.ScoreReportKind == 1)
        return QStringLiteral("PLACE") + blanks(5) + QStringLiteral("TEAM") + blanks(12) +
               QStringLiteral("THIS EVENT") + blanks(7) + QStringLiteral("MALE PLACE") + blanks(2) +
               QStringLiteral("FEMALE PLACE") + blanks(3) + QStringLiteral("COMBINED");
    if (state.ScoreReportKind != 2)
        return QString();
    const QString start = QStringLiteral("PLACE") + blanks(5) + QStringLiteral("TEAM");
    switch (state.ScoreKind) {
    // Both pairs of blanks add up to 31, so FEMALE PLACE starts at the same column in every form
    // and only MALE PLACE moves by four.
    case 1:
        return start + blanks(file ? 29 : 25) + QStringLiteral("MALE PLACE") + blanks(file ? 2 : 6) +
               QStringLiteral("FEMALE PLACE") + blanks(3) + QStringLiteral("COMBINED");
    case 2:
        return start + blanks(file ? 29 : 25) + QStringLiteral("MALE SCORES");
    // The 41 blanks put the words where FEMALE PLACE starts in case 1: 29 + 10 + 2, or 25 + 10 +
    // 6.
    case 3:
        return start + blanks(41) + QStringLiteral("FEMALE SCORES");
    default:
        return QString();
    }
}

QString teamTitle(const TeamPrintInputs& in)
{
    return blanks(5) + QStringLiteral("Team Scores for Event #") + QString::number(in.eventNumber) +
           QLatin1Char(' ') + EventLineTitle(in.eventLine);
}

QStringList teamLines(const PrintingState& state, const TeamPrintInputs& in, LegacyForm form)
{
    // Each input line has fixed columns, counted from 1: name at 1, this event at 21, male total
    // and place at 31 and 41, female at 46 and 56, combined at 61 and 71. The lines must arrive
    // sorted by the total of the score kind, since places come from their position.
    const bool lpt = form == LegacyForm::LinePrinter;
    const bool file = form == LegacyForm::File;
    const int kind = state.ScoreKind;
    const bool eventReport = state.ScoreReportKind == 1;
    const bool allColumns = kind == 1 || eventReport;
    const int placeWidth = lpt ? 6 : 7;
    QStringList out;
    int tie = 0;
    for (int i = 1; i <= in.lines.size(); ++i) {
        // Padding to the full 75 columns lets every field be cut out of a short line; a missing
        // field then reads as 0.
        const QString line = in.lines.at(i - 1).leftJustified(75, QLatin1Char(' '));
        // A list for one sex leaves out teams without points for it; the other reports print every
        // team.
        const bool printed = kind == 1 || eventReport || (kind == 2 && fieldValue(line, 31, 10) > 0) ||
                             (kind == 3 && fieldValue(line, 46, 10) > 0);
        if (!printed)
            continue;
        if (i > 1 && kind >= 1 && kind <= 3) {
            // The total that decides the place: combined, male or female. It is compared as text
            // with the line before, so equal totals have to be written alike in all ten columns.
            const int column = kind == 1 ? 61 : (kind == 2 ? 31 : 46);
            if (line.mid(column - 1, 10) ==
                in.lines.at(i - 2).leftJustified(75, QLatin1Char(' ')).mid(column - 1, 10))
                ++tie;
            else
                tie = 0;
        }
        // Totals of 50, 40, 40 and 30 give ties of 0, 0, 1 and 0, hence the places 1, 2, 2 and 4.
        const int place = i - tie;
        QString text = rightIn(QString::number(place), lpt ? 3 : 4) + QLatin1Char(' ');
        text += (lpt ? line.left(19) : line.left(20)) + QLatin1Char(' ');
        // The file form wants a value above 0, the printer forms only a decimal point in the
        // field. A field holding 0.0 is thus printed on paper and left blank in a file.
        const bool thisEvent = eventReport && (file ? fieldValue(line, 21, 10) > 0
                                                    : line.mid(20, 10).contains(QLatin1Char('.')));
        // Both branches have the same width, 8 + 2 = 10 on the line printer and 8 + 3 = 11
        // elsewhere, so the columns behind stay in place.
        text += thisEvent ? total(line, 21) + blanks(lpt ? 2 : 3) : blanks(lpt ? 10 : 11);
        // Adds the same width with or without a score: 8 + 1 + 6 = 15 on the line printer, 8 + 1 +
        // 7 = 16 elsewhere. A change to placeWidth or total() needs the same change in the blanks.
        const auto sexColumn = [&](int column, bool kindShows) {
            if (fieldValue(line, column, 10) > 0 && kindShows)
                text += total(line, column) + QLatin1Char(' ') +
                        (allColumns ? placeText(line, column + 10, placeWidth) : blanks(placeWidth));
            else
                text += blanks(lpt ? 15 : 16);
        };
        sexColumn(31, kind == 1 || kind == 2 || eventReport);
        sexColumn(46, kind == 1 || kind == 3 || eventReport);
        // With all columns a line printer row comes to 24 + 10 + 15 + 15 + 15 = 79 characters. The
        // file form ends with the combined total and omits its place.
        if (allColumns) {
            text += total(line, 61);
            if (!file)
                text += QLatin1Char(' ') + placeText(line, 71, placeWidth);
        } else if (lpt) {
            text += QLatin1Char(' ');
        }
        out << text;
    }
    return out;
}

namespace
{

// The head of the web page, once per file.
QStringList webHead()
{
    const QString name = htmlText(setupValue(SetupMeetName).trimmed());
    // The head ends inside an open PRE, which keeps the blanks and so the columns of the lines
    // that follow.
    return {QStringLiteral("<HTML>"),
            QStringLiteral("<HEAD>"),
            QStringLiteral("<TITLE>") + name + QStringLiteral("</TITLE>"),
            QStringLiteral("</HEAD>"),
            QStringLiteral("<BODY BGCOLOR=\"white\"TEXT=\"black\">"),
            QStringLiteral("<P ALIGN=center>"),
            QStringLiteral("<A NAME=\"top\"></A><BIG><BIG><B><FONT COLOR=\"red\">") + name +
                QStringLiteral("</FONT></B></BIG></BIG>"),
            QStringLiteral("<P ALIGN=center>"),
            QStringLiteral("<FONT COLOR=\"red\"><B><BIG><BIG>TEAM SCORES</BIG></BIG></B></FONT>"),
            QStringLiteral("<P ALIGN=center>"),
            QStringLiteral("<FONT COLOR=\"red\">") + htmlText(setupValue(SetupMeetDate).trimmed()) +
                QStringLiteral("</FONT>"),
            QStringLiteral("<TEXT=\"black\">"),
            QStringLiteral("<PRE>"),
            QStringLiteral("<HR>")};
}

// The file form's lines; the head when it is due.
QStringList fileLines(PrintingState& state, const TeamPrintInputs& in)
{
    QStringList out;
    const bool html = state.PrintHtml == 1;
    if (html && state.HtmlHeadPending == 1) {
        // Moving the flag from 1 to 2 keeps later printouts, appended to the same file, from
        // repeating the head.
        state.HtmlHeadPending = 2;
        out << webHead();
    }
    // Title and rows carry meet data and are converted for a web page; the heading consists of
    // fixed words and goes out as it is.
    const auto text = [html](const QString& t) { return html ? htmlText(t) : t; };
    if (state.ScoreReportKind == 1)
        out << text(teamTitle(in));
    out << QString();
    const QString heading = teamHeading(state, LegacyForm::File);
    if (!heading.isEmpty())
        out << heading;
    out << QString();
    for (const QString& l : teamLines(state, in, LegacyForm::File))
        out << text(l);
    return out;
}

// Writes a file-form printout whole: the first one creates or replaces the file, later ones append.
bool writeFileForm(PrintingState& state, const QStringList& lines)
{
    const bool first = state.PrintFileOpen == 0;
    const bool ok = first ? writeLines1252(state.PrintDestination, lines)
                          : appendLines1252(state.PrintDestination, lines);
    if (!ok) {
        const QString shown = QDir::toNativeSeparators(state.PrintDestination);
        reportNotSaved(QStringLiteral("The printout %1").arg(shown),
                       QString::fromLatin1(FileNotWrittenReason).arg(shown));
        return false;
    }
    // Set only after success, so after a failed first write the next attempt creates the file
    // again instead of appending.
    state.PrintFileOpen = 1;
    return true;
}

void newPrinterPage(PrintingState& state, LegacyPrintSurface& printer, int fontSize)
{
    // Comes before newPage(), while the finished page is still the current one.
    PrintEventHeading(fontSize);
    printer.newPage();
    // printList takes a count of 0 as the sign that a page heading is due.
    state.PrintLineCount = 0;
    ++state.PrintPageNumber;
}

} // namespace

QByteArray teamLinePrinterBytes(PrintingState& state, const TeamPrintInputs& in)
{
    QString out;
    const QString crlf = QStringLiteral("\r\n");
    const QString formFeed(1, QChar(12));
    // Either kind of division changes how a copy ends, see below.
    const bool divisions = in.multipleDivisions || letteredDivisions() > 1;
    const QStringList lines = teamLines(state, in, LegacyForm::LinePrinter);
    // All copies go into one byte string. PrintPageLength is used as the caller set it; the page
    // is not measured here.
    for (int copy = 1; copy <= state.PrintCopies; ++copy) {
        state.PrintPageNumber = 1;
        state.PrintLineCount = 0;
        if (state.ScoreReportKind == 1) {
            out += teamTitle(in) + crlf;
            ++state.PrintLineCount;
        }
        out += crlf;
        ++state.PrintLineCount;
        if (in.multipleDivisions) {
            out += blanks(20) + QStringLiteral("SCORES FOR DIVISION NUMBER ") +
                   QString::number(in.divisionNumber) + crlf;
            out += crlf;
            state.PrintLineCount += 2;
        }
        if (letteredDivisions() > 1) {
            // Index 1 gives A and 2 gives B, as character 64 stands just before A.
            out += blanks(20) + QStringLiteral("SCORES FOR DIVISION ") +
                   QChar(64 + state.DivisionLetterIndex) + crlf;
            out += crlf;
            state.PrintLineCount += 2;
        }
        const QString heading = teamHeading(state, LegacyForm::LinePrinter);
        if (!heading.isEmpty())
            out += heading + crlf;
        if (state.ScoreReportKind == 1 || state.ScoreReportKind == 2)
            ++state.PrintLineCount;
        out += crlf;
        for (const QString& l : lines) {
            out += l + crlf;
            ++state.PrintLineCount;
            // With a page length of 60 the feed follows when the count reaches 59. A report of
            // kind 1 without divisions starts its rows at a count of 3, so 56 rows fit on its
            // first page and 59 on the next. The test is for equality, so the count must be below
            // that limit when the rows begin.
            if (state.PrintLineCount == state.PrintPageLength - 1) {
                out += formFeed;
                state.PrintLineCount = 0;
            }
        }
        // Without divisions each copy ends its page, unless the last row has just done so, which
        // would eject a blank one. With divisions a line holding one blank follows instead, and
        // whatever is sent next continues below it.
        if (!divisions) {
            if (state.PrintLineCount > 0)
                out += formFeed;
        } else if (state.PrintLineCount > 0) {
            out += QStringLiteral(" ") + crlf;
        }
    }
    return toCp1252(out);
}

bool sendToLinePrinter(const QByteArray& bytes)
{
    const QString port = notifier().choosePrinterPort();
    // No port chosen gives false without a message; a failed write is told to the user.
    if (port.isEmpty())
        return false;
    QString error;
    if (!writeToLpt(port, bytes, error)) {
        MsgBox(error, vb::Critical, QString::fromLatin1(teamprintmsg::LinePrinterTitle));
        return false;
    }
    return true;
}

namespace
{

bool printTeamsOnPrinter(PrintingState& state, const TeamPrintInputs& in, LegacyPrintSurface& printer)
{
    const bool lettered = letteredDivisions() > 1;
    const bool divisions = in.multipleDivisions || lettered;
    const QStringList lines = teamLines(state, in, LegacyForm::Printer);
    for (int copy = 1; copy <= state.PrintCopies; ++copy) {
        state.PrintPageNumber = 1;
        state.PrintLineCount = 0;
        // pageHeader may change the number it is given, so it works on a qint16 copy that is then
        // stored back.
        qint16 page = qint16(state.PrintPageNumber);
        printer.pageHeader(10, page);
        state.PrintPageNumber = page;
        if (page == HeadingFailed)
            return true; // nothing more is printed and the document is not ended
        const double th = printer.textHeight();
        const int m = roundEven(4 * th);
        // The height less two margins of four lines and a fixed 720, counted in lines, less 2.
        // With a line height of 240 and a page of 15840: (15840 - 960 - 960 - 720) / 240 - 2 = 53.
        // A line height of 0 gives 0 instead of a division by zero.
        state.PrintPageLength = th > 0 ? roundEven((printer.scaleHeight() - m - m - 720) / th - 2) : 0;
        if (state.ScoreReportKind == 1) {
            printer.printLine(teamTitle(in));
            ++state.PrintLineCount;
        }
        printer.printLine(QString());
        ++state.PrintLineCount;
        if (in.multipleDivisions) {
            printer.printLine(blanks(20) + QStringLiteral("SCORES FOR DIVISION NUMBER ") +
                              QString::number(in.divisionNumber));
            printer.printLine(QStringLiteral(" "));
            state.PrintLineCount += 2;
        }
        if (lettered) {
            printer.printLine(blanks(20) + QStringLiteral("SCORES FOR DIVISION ") +
                              QChar(64 + state.DivisionLetterIndex));
            printer.printLine(QString());
            state.PrintLineCount += 2;
        }
        // Bold covers the column heading alone and has to be off again before the rows.
        printer.setBold(true);
        const QString heading = teamHeading(state, LegacyForm::Printer);
        if (!heading.isEmpty())
            printer.printLine(heading);
        if (state.ScoreReportKind == 1 || state.ScoreReportKind == 2)
            ++state.PrintLineCount;
        printer.setBold(false);
        printer.printLine(QString());
        for (const QString& l : lines) {
            printer.printLine(l);
            ++state.PrintLineCount;
            if (state.PrintLineCount == state.PrintPageLength - 1)
                newPrinterPage(state, printer, 10);
        }
        // With divisions the document is left open, so the next one can follow on the same page;
        // the caller then has to end it.
        if (!divisions) {
            if (state.PrintLineCount > 0)
                PrintEventHeading(10);
            printer.endDoc();
        } else {
            printer.printLine(QString());
        }
    }
    return true;
}

} // namespace

bool printteamscores(PrintingState& state, const TeamPrintInputs& in, LegacyPrintSurface* printer)
{
    if (state.PrintDestination == QLatin1String("PRINTER")) {
        if (state.PrintToLinePrinter != 0) {
            // Checked before the bytes are built, so the user is not asked for a port when there
            // is nothing to send.
            if (state.PrintCopies <= 0)
                return true;
            return sendToLinePrinter(teamLinePrinterBytes(state, in));
        }
        return printer ? printTeamsOnPrinter(state, in, *printer) : false;
    }
    if (state.PrintDestination == QLatin1String("SCREEN")) {
        // Worked out with the file form's columns and shown nowhere.
        teamLines(state, in, LegacyForm::File);
        return true;
    }
    return writeFileForm(state, fileLines(state, in));
}

// ---- the printer forms of the high-point lists

namespace
{

// A list with its columns already laid out; printList adds only blank lines, bold type and page
// breaks.
struct ListPrint {
    QString title;
    QString group;
    QString heading;
    QStringList lines;
};

// Page start of a high-point list: the heading at size 12 and the page measured; false when the
// heading could not be printed.
bool pageStart(PrintingState& state, LegacyPrintSurface& printer)
{
    qint16 page = qint16(state.PrintPageNumber);
    printer.pageHeader(12, page);
    state.PrintPageNumber = page;
    if (page == HeadingFailed)
        return false;
    // One margin is taken at size 12 and one at size 10, and the font goes back to 12 because the
    // list is printed in it. Line heights of 240 and 200 on a page of 15840 give (15840 - 960 -
    // 800 - 720) / 240 - 2 = 53.67, rounded to 54.
    const double th12 = printer.textHeight();
    printer.setFontSize(10);
    const double th10 = printer.textHeight();
    printer.setFontSize(12);
    const int h1 = roundEven(4 * th12);
    const int h2 = roundEven(4 * th10);
    state.PrintPageLength = th12 > 0 ? roundEven((printer.scaleHeight() - h1 - h2 - 720) / th12 - 2) : 0;
    return true;
}

bool printList(PrintingState& state, const ListPrint& list, LegacyPrintSurface* printer)
{
    if (state.PrintToLinePrinter != 0) {
        QString out;
        const QString crlf = QStringLiteral("\r\n");
        // The line printer form breaks no pages within a list; each copy simply ends with a form
        // feed.
        for (int copy = 1; copy <= state.PrintCopies; ++copy) {
            out += list.title + crlf + list.group + crlf + crlf + list.heading + crlf + crlf;
            for (const QString& l : list.lines)
                out += l + crlf;
            out += QChar(12);
        }
        // Without copies nothing was built, and no port is asked for.
        if (out.isEmpty())
            return true;
        return sendToLinePrinter(toCp1252(out));
    }
    if (!printer)
        return false;
    // Every line goes through here, blank ones too, so that the count matches what is on the page.
    const auto line = [&](const QString& text, bool bold) {
        printer->setBold(bold);
        printer->printLine(text);
        ++state.PrintLineCount;
    };
    for (int copy = 1; copy <= state.PrintCopies; ++copy) {
        // A count above 0 means that a page is already in use: the list goes on there without a
        // heading and with the page length measured before.
        if (state.PrintLineCount == 0 && !pageStart(state, *printer))
            return true; // the document stays open
        line(list.title, true);
        line(list.group, true);
        line(QString(), false);
        line(list.heading, true);
        line(QString(), false);
        printer->setBold(false);
        for (const QString& l : list.lines) {
            if (state.PrintLineCount == 0 && !pageStart(state, *printer))
                return true;
            line(l, false);
            if (state.PrintLineCount >= state.PrintPageLength)
                newPrinterPage(state, *printer, 12);
        }
        line(QString(), false);
        // The next copy starts on the same page only if more than 8 lines are left. With a page
        // length of 53 a new page is begun from a count of 45.
        if (state.PrintLineCount >= state.PrintPageLength - 8)
            newPrinterPage(state, *printer, 12);
    }
    if (state.PrintLineCount >= 1) {
        PrintEventHeading(12);
        // Back to 0, so that the next list begins with a page heading.
        state.PrintLineCount = 0;
        printer->endDoc();
    }
    return true;
}

} // namespace

bool printhpscoresOn(PrintingState& state, const QStringList& hpLines, const QString& groupName,
                     int eventNumber, const QString& eventLine, LegacyPrintSurface* printer)
{
    if (hpLines.isEmpty())
        return true;
    // Only the two printer forms are handled below; file and screen share the other function.
    if (isFile(state) || state.PrintDestination == QLatin1String("SCREEN"))
        return printhpscores(state, hpLines, groupName, eventNumber, eventLine);
    ListPrint list;
    list.title = scoreListTitle(state, "HIGH POINT Scores as of Event #", "HIGH POINT Scores ", eventNumber,
                                eventLine);
    list.group = blanks(20) + groupName;
    list.heading = QStringLiteral("PLACE") + blanks(10) + QStringLiteral("NAME") + blanks(21) +
                   QStringLiteral("TEAM") + blanks(25) + QStringLiteral("POINTS");
    list.lines = highPointListLines(hpLines, state.HpPlaceLimit);
    return printList(state, list, printer);
}

bool printgrouphpOn(PrintingState& state, const QStringList& groupLines, int eventNumber,
                    const QString& eventLine, LegacyPrintSurface* printer)
{
    if (groupLines.isEmpty())
        return true;
    if (isFile(state) || state.PrintDestination == QLatin1String("SCREEN"))
        return printgrouphp(state, groupLines, eventNumber, eventLine);
    ListPrint list;
    list.title = scoreListTitle(state, "GROUP TEAM Scores as of Event #", "GROUP TEAM Scores ", eventNumber,
                                eventLine);
    list.group = blanks(20) + state.GroupTitle;
    list.heading = blanks(10) + QStringLiteral("PLACE") + blanks(10) + QStringLiteral("TEAM") + blanks(30) +
                   QStringLiteral("POINTS");
    // One place per group line, in the same order; the loop reads both by the same index.
    const QVector<int> places = groupPlaces(groupLines);
    for (int i = 0; i < groupLines.size(); ++i) {
        const QString& l = groupLines.at(i);
        // The name is taken from the first 20 columns and the points from the ten behind them. It
        // starts after 10 + 4 + 1 + 10 = 25 characters, right under TEAM in the heading, which
        // follows 10 + 5 + 10.
        list.lines << blanks(10) + rightIn(QString::number(places.at(i)), 4) + QLatin1Char(' ') + blanks(10) +
                          l.left(20).leftJustified(20) + blanks(9) +
                          rightIn(scoreNumberText(lineValue(l.mid(20, 10)), 2), 10);
    }
    return printList(state, list, printer);
}
