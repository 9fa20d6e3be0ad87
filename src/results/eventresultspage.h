#pragma once

#include "results/resultsstate.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The event's web page of the results screen (F10): the report rows the print left in hstable6 as
// pre-formatted text under the meet's heading, in code page 1252 with CR LF, written whole into the
// web page folder. Every text from the meet or the rows is HTML-escaped after its width is counted.

// One report row as the page reads it; splits slot 0 unused.
struct PageRow {
    QString text2, place, name, age, team, time, rec, points;
    QString subGroup; // a multi-age event's sub group label (the row's GROUP), empty otherwise
    QString group;    // the row's GROUP label (heat, sex, age group, class, division), as the paper heads it
    qint64 order = 0; // the row's group number (ORDER): a new number starts a group
    QStringList references; // the row's record and cut lines (RECORD1-6, cut1-6), as stored
    QVector<QString> splits = QVector<QString>(67);
};

// The page's own escaping: & < > and ".
QString pageEscape(const QString& text);
// Lines 1 to 14: the meet heading, the event line, the first row's message, record and cut lines
// (those not blank, as stored) and the column headings.
QStringList pageHeadingLines(const QString& meetName, const QString& head1, const QString& head2, const QString& evnum,
                             const QString& event, const QStringList& firstRowLines);
// The group heading line of a row, or nothing.
QStringList groupHeadingLines(const PageRow& row);
// The result line of a row.
QString resultLine(const PageRow& row);
// The split lines of a row: runs of eight fields and a last run of two.
QStringList splitLines(const QVector<QString>& splits);
// The whole page from its heading and rows; splits shown unless the choice is "No Splits". Each group
// of rows is headed by its GROUP label, as on paper; a group whose record and cut lines differ from
// those shown above it (a sub group of a multi-age event) shows its own under its label.
QStringList eventPageLines(const QStringList& heading, const QVector<PageRow>& rows, bool splits);

// PRINTHTML: the page of the rows in the report table, into SetupHtmlFolder + HtmlFileName. A name
// that is empty or leaves the folder is refused, a page that cannot be written is reported with
// its path and why; false then, and no file is left behind.
bool PRINTHTML(const ResultsScreenState& s);

namespace pagemsg
{
inline constexpr const char* Title = "HTML Results";
inline constexpr const char* BadName = "The web page name \"%1\" cannot be used: it must name a file inside the web page folder.";
inline constexpr const char* NotWritten = "The web page %1 could not be written: %2";
inline constexpr const char* NoFolder = "the folder does not exist.";
inline constexpr const char* CannotWrite = "the file could not be written (no rights to the folder, or the disk is full).";
} // namespace pagemsg
