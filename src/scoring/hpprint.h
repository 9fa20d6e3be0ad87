#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The older printing path of the scoring screen: its printing state, the high-point list and the
// age-group team list in their file and screen forms, the ordering of the team lines, the web-page
// question and the end of the web page. Nothing in the program starts them: a starter (and the
// tests) fill the state and call them.

// The printing state of the scoring screen; no code of the program sets the inputs below the line.
struct PrintingState {
    QString PrintDestination; // "PRINTER", "SCREEN" or the output file
    int PrintHtml = 0;        // the output file is a web page
    int PrintFileOpen = 0;    // the output file has been started (later printouts append)
    int HpHtmlHeadDone = 0;
    int GroupHtmlHeadDone = 0;
    int PrintPageNumber = 0;
    int PrintPageLength = 0;
    int PrintLineCount = 0;
    // Inputs nobody sets.
    int PrintToLinePrinter = 0;
    int PrintCopies = 0;
    int ScoreReportKind = 0;
    int ScoreKind = 0;
    int DivisionLetterIndex = 0;
    int HpPlaceLimit = 0;
    QString GroupTitle;
    int HtmlHeadPending = 0;
    int ScoringOrder = 0;
    int ScoreHeadingStyle = 0;
};

// The places of a list whose points texts are given in order: equal texts share the place of the
// first of them (30, 25, 25, 20 -> 1, 2, 2, 4).
QVector<int> tiePlaces(const QStringList& pointsTexts);
// The places of a group list's lines by their points (columns 21-30).
QVector<int> groupPlaces(const QStringList& groupLines);

// How many high-point lines the list prints: the place limit, then at most five lines that tie with
// the last place. A limit of 0 (or above the count) prints every line.
int highPointLineCount(const QStringList& hpLines, int placeLimit);

// The high-point list lines as printed (raw text): the place column, ten blanks, the name and team
// the line holds (characters 1-50), four blanks and its points; as many as the place limit shows.
QStringList highPointListLines(const QStringList& hpLines, int placeLimit);

// sortgrouphp: highest points (characters 21-30, as text) first; equal points keep their order.
void sortgrouphp(QStringList& groupLines);

// htmlornot: for a file destination, asks whether the file is a web page; Yes makes the extension
// "htm" (everything after the first dot goes).
void htmlornot(PrintingState& state);

// The title of a list: "as of" the event (ScoreReportKind 1) or the plain title.
struct ListTitles {
    const char* asOf;
    const char* plain;
    const char* webHeading;
};

// printhpscores and printgrouphp in the file form (written whole: the first printout creates or
// replaces the file, later ones append) and the screen form (worked out, shown nowhere); the printer
// forms are printhpscoresOn and printgrouphpOn (teamprint.h). `eventLine` is the scoring run's event
// line in EventLines. False when the file could not be written (told).
bool printhpscores(PrintingState& state, const QStringList& hpLines, const QString& groupName, int eventNumber,
                   const QString& eventLine);
bool printgrouphp(PrintingState& state, const QStringList& groupLines, int eventNumber, const QString& eventLine);
// endHTML: the end of the web page with the meet's location; the next printout starts a new file.
bool endHTML(PrintingState& state);

// The lines of each printout as the file form writes them (tests and the screen form).
QStringList highPointFileLines(PrintingState& state, const QStringList& hpLines, const QString& groupName,
                               int eventNumber, const QString& eventLine);
QStringList groupFileLines(PrintingState& state, const QStringList& groupLines, int eventNumber,
                           const QString& eventLine);

// The title line of a score list (file form): "as of Event #" with the event for the report kind 1.
QString scoreListTitle(const PrintingState& s, const char* asOf, const char* plain, int eventNumber,
                       const QString& eventLine);

// Text for the web page: & < > " escaped.
QString htmlText(const QString& text);

namespace hpprintmsg
{
inline constexpr const char* HtmlQuestion = "Do you wish to print to disk in HTML format for a web site?";
inline constexpr const char* HtmlTitle = "HTML Format?";
} // namespace hpprintmsg
