/*
 * Builds the high-point list and the group team list as lines of text and writes them to the
 * chosen file. Raw fixed-width lines are cut into columns, given places by tiePlaces, padded and,
 * for a web page, escaped; writeOut then starts the file or appends to it. PrintingState carries
 * the file name, the web-page choice and the heading flags from call to call, so htmlornot belongs
 * before the first printout and endHTML after the last one.
 */
#include "scoring/hpprint.h"

#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "scoring/scorefiles.h"
#include "store/meetstate.h"

#include <QDir>

#include <algorithm>

namespace
{
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Five characters for places up to 9999: 3 gives three blanks, the digit and one blank. With the
// ten blanks after it this makes the 15 characters that highPointFileLines splits off.
QString placeColumn(int place)
{
    return QString::number(place).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ');
}

// The web-page part of a list, once per list.
void webPart(const PrintingState& s, int& done, const char* heading, QStringList& out)
{
    if (s.PrintHtml != 1 || done != 0)
        return;
    // The flag is set only when the heading is really written, so a plain text printout leaves it
    // at 0. The PRE element opened below keeps the blank-padded columns aligned in a browser, and
    // endHTML closes it.
    done = 1;
    out << QStringLiteral("<HR>") << QStringLiteral("<P ALIGN=center>")
        << QStringLiteral("<FONT COLOR=\"red\"><B><BIG><BIG>") + QString::fromLatin1(heading) +
               QStringLiteral("</BIG></BIG></B></FONT>")
        << QStringLiteral("<TEXT=\"black\">") << QStringLiteral("<PRE>") << QStringLiteral("<P>");
}

// Text of the page: escaped in a web page, after the columns were cut and padded.
QString pageText(const PrintingState& s, const QString& text)
{
    return s.PrintHtml == 1 ? htmlText(text) : text;
}

// Whatever is not exactly one of the two fixed words is taken as a file name.
bool isFile(const PrintingState& s)
{
    return s.PrintDestination != QLatin1String("PRINTER") && s.PrintDestination != QLatin1String("SCREEN");
}

bool writeOut(PrintingState& s, const QStringList& lines)
{
    // PrintFileOpen chooses between replacing the file and appending to it. It is set only after a
    // successful write, so when the first write fails the next printout starts the file anew.
    const bool first = s.PrintFileOpen == 0;
    const bool ok = first ? writeLines1252(s.PrintDestination, lines) : appendLines1252(s.PrintDestination, lines);
    if (!ok) {
        reportNotSaved(QStringLiteral("The printout %1").arg(QDir::toNativeSeparators(s.PrintDestination)),
                       QString::fromLatin1(FileNotWrittenReason).arg(QDir::toNativeSeparators(s.PrintDestination)));
        return false;
    }
    s.PrintFileOpen = 1;
    return true;
}
} // namespace

QString scoreListTitle(const PrintingState& s, const char* asOf, const char* plain, int eventNumber,
                       const QString& eventLine)
{
    if (s.ScoreReportKind == 1)
        return blanks(5) + QString::fromLatin1(asOf) + QString::number(eventNumber) + QLatin1Char(' ') +
               EventLineTitle(eventLine);
    return blanks(5) + QString::fromLatin1(plain);
}

QString htmlText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // One pass over the characters, so the ampersand of an escape just added is not escaped a
    // second time.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QVector<int> tiePlaces(const QStringList& pointsTexts)
{
    QVector<int> places;
    // Counts how many lines directly before this one have the same text. For 12, 12, 12, 9 the
    // third line has run 2 and gets 3 - 2 = 1, and the fourth starts again at 0 and gets 4. Only
    // neighbours are compared, so the list must already be sorted, and equal amounts written
    // differently do not tie.
    int run = 0;
    for (int i = 0; i < pointsTexts.size(); ++i) {
        if (i > 0 && pointsTexts.at(i) == pointsTexts.at(i - 1))
            ++run;
        else
            run = 0;
        places << i + 1 - run;
    }
    return places;
}

QVector<int> groupPlaces(const QStringList& groupLines)
{
    QStringList points;
    for (const QString& l : groupLines)
        points << l.mid(20, 10);
    return tiePlaces(points);
}

int highPointLineCount(const QStringList& hpLines, int placeLimit)
{
    const int count = int(hpLines.size());
    // A limit of 0 would compare a line 0 that does not exist: every line is printed.
    if (placeLimit <= 0 || placeLimit >= count)
        return count;
    const int n = placeLimit;
    const auto points = [&hpLines](int line) { return hpLines.at(line - 1).mid(50, 10); };
    for (int i = 1; i <= count; ++i) {
        // The end of the list is tested first, so points(i + 1) below does not read past the last
        // line.
        if (i == count || i >= n + 5)
            return i;
        if (i >= n && points(n) != points(i + 1))
            return i;
    }
    return count;
}

QStringList highPointListLines(const QStringList& hpLines, int placeLimit)
{
    const int shown = highPointLineCount(hpLines, placeLimit);
    QStringList points;
    for (const QString& l : hpLines)
        points << l.mid(50, 10);
    const QVector<int> places = tiePlaces(points);
    QStringList out;
    for (int i = 0; i < shown; ++i) {
        const QString& l = hpLines.at(i);
        // After the place: the name and team the line holds (characters 1-50), then its points.
        out << placeColumn(places.at(i)) + blanks(10) + l.left(50).leftJustified(50) + blanks(4) + l.mid(50, 10);
    }
    return out;
}

void sortgrouphp(QStringList& groupLines)
{
    // The points are compared as text, which agrees with their value only while they are
    // right-aligned with the same number of decimals: a blank sorts below a digit, so 9.50 with a
    // leading blank comes after 10.00.
    std::stable_sort(groupLines.begin(), groupLines.end(),
                     [](const QString& a, const QString& b) { return a.mid(20, 10) > b.mid(20, 10); });
}

void htmlornot(PrintingState& state)
{
    if (!isFile(state))
        return;
    if (MsgBox(QString::fromLatin1(hpprintmsg::HtmlQuestion), vb::YesNo | vb::Question | vb::DefaultButton2,
               QString::fromLatin1(hpprintmsg::HtmlTitle)) != vb::Yes) {
        state.PrintHtml = 0;
        return;
    }
    state.PrintHtml = 1;
    QString d = state.PrintDestination;
    // Adding the missing dot first means indexOf below finds one: results becomes results. and
    // then results.htm, and scores.txt becomes scores.htm.
    if (!d.contains(QLatin1Char('.')))
        d += QLatin1Char('.');
    state.PrintDestination = d.left(d.indexOf(QLatin1Char('.')) + 1) + QStringLiteral("htm");
}

QStringList highPointFileLines(PrintingState& state, const QStringList& hpLines, const QString& groupName,
                               int eventNumber, const QString& eventLine)
{
    QStringList out{QString(), QString()};
    webPart(state, state.HpHtmlHeadDone, "HIGH POINT SCORES", out);
    out << scoreListTitle(state, "HIGH POINT Scores as of Event #", "HIGH POINT Scores", eventNumber,
                          eventLine);
    out << blanks(20) + pageText(state, groupName);
    out << QString() << QStringLiteral("PLACE") + blanks(10) + QStringLiteral("NAME") + blanks(21) +
                            QStringLiteral("TEAM") + blanks(25) + QStringLiteral("POINTS")
        << QString();
    // The first 15 characters are the place column, the next 50 the name and team, the rest the
    // points. Only the middle part is escaped, and only now that the columns are cut, because an
    // escape is longer than its character and would shift what follows.
    for (const QString& l : highPointListLines(hpLines, state.HpPlaceLimit))
        out << l.left(15) + pageText(state, l.mid(15, 50)) + l.mid(65);
    return out;
}

QStringList groupFileLines(PrintingState& state, const QStringList& groupLines, int eventNumber,
                           const QString& eventLine)
{
    QStringList out{QString(), QString()};
    webPart(state, state.GroupHtmlHeadDone, "GROUP HIGH POINT SCORES", out);
    out << scoreListTitle(state, "GROUP TEAM Scores as of Event #", "GROUP TEAM Scores", eventNumber,
                          eventLine);
    out << blanks(20) + pageText(state, state.GroupTitle);
    out << QString()
        << blanks(10) + QStringLiteral("PLACE") + blanks(10) + QStringLiteral("TEAM") + blanks(25) +
               QStringLiteral("POINTS")
        << QString();
    // The places come from the raw points texts, not from the two-decimal numbers printed below.
    const QVector<int> places = groupPlaces(groupLines);
    for (int i = 0; i < groupLines.size(); ++i) {
        const QString& l = groupLines.at(i);
        out << blanks(10) + placeColumn(places.at(i)) + blanks(10) + pageText(state, l.left(20).leftJustified(20)) +
                   blanks(9) + QString::number(lineValue(l.mid(20, 10)), 'f', 2);
    }
    return out;
}

bool printhpscores(PrintingState& state, const QStringList& hpLines, const QString& groupName, int eventNumber,
                   const QString& eventLine)
{
    // An empty list counts as success and leaves the file and the state untouched.
    if (hpLines.isEmpty() || state.PrintDestination == QLatin1String("PRINTER"))
        return true; // the printer form is not part of this
    if (state.PrintDestination == QLatin1String("SCREEN")) {
        // The copy takes the changes webPart makes. On the real state HpHtmlHeadDone would become
        // 1, and a later file printout would lack its web heading.
        PrintingState scratch = state; // worked out, shown nowhere
        highPointFileLines(scratch, hpLines, groupName, eventNumber, eventLine);
        return true;
    }
    return writeOut(state, highPointFileLines(state, hpLines, groupName, eventNumber, eventLine));
}

bool printgrouphp(PrintingState& state, const QStringList& groupLines, int eventNumber, const QString& eventLine)
{
    if (groupLines.isEmpty() || state.PrintDestination == QLatin1String("PRINTER"))
        return true;
    if (state.PrintDestination == QLatin1String("SCREEN")) {
        // Worked on a copy so that GroupHtmlHeadDone stays as it was.
        PrintingState scratch = state;
        groupFileLines(scratch, groupLines, eventNumber, eventLine);
        return true;
    }
    return writeOut(state, groupFileLines(state, groupLines, eventNumber, eventLine));
}

bool endHTML(PrintingState& state)
{
    QString location;
    resumeNext([&location] {
        location = meetDatabase().scalar(QStringLiteral("SELECT LOCATION FROM meet LIMIT 1")).toString();
    });
    const QStringList tail{QStringLiteral("<P>"),
                           QString(),
                           QStringLiteral("     {<A href=\"#top\">Top of Page</A>}"),
                           QStringLiteral("<P>"),
                           QString(),
                           QStringLiteral("<P ALIGN=center>"),
                           QStringLiteral("<I><FONT COLOR=\"red\">") + htmlText(location) + QStringLiteral("</FONT></I>"),
                           QStringLiteral("</PRE></BODY></HTML>")};
    // Call this after a printout: with PrintFileOpen at 0 the closing lines would replace the file
    // instead of ending it. writeOut sets the flag to 1, so the reset has to follow it, and it
    // happens also when the write failed.
    const bool ok = writeOut(state, tail);
    state.PrintFileOpen = 0; // the page is ended: the next printout starts a new file
    return ok;
}
