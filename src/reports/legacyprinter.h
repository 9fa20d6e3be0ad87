#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QVector>

#include <functional>

#include <vector>

// The legacy results printer of the meet-results screen: a page buffer that the line builders fill
// and the procedures that put it out in one, two or three columns, as media text, or as team scores.
// No widgets: the printer is reached through LegacyLinePrinter, and the text file (the one the
// caller opened) is held here line by line and written whole by commitText.

// What the legacy procedures need of a printer.
class LegacyLinePrinter
{
public:
    virtual ~LegacyLinePrinter() = default;
    virtual void print(const QString& text, bool endLine) = 0;
    virtual void setBold(bool bold) = 0;
    virtual void setFontSize(int points) = 0;
    virtual int textHeight(const QString& sample) = 0; // in twips
    virtual int printableHeight() = 0;                  // in twips
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // The page heading of the meet; sets pageNumber to 11111 when the printer failed.
    virtual void pageHeading(int fontSize, qint16& pageNumber) = 0;
};

// One team of the team score list: its line (the name as read, then the sort line) and its scores.
struct LegacyTeam {
    QString line;
    float male = 0;
    float female = 0;
    float combined = 0;
};

class LegacyResultsPrinter
{
public:
    // ---- the page state ----
    QStringList PageLines{QString()}; // entries from 1, each 90 characters; element 0 unused
    qint16 PageLineCount = 0;
    qint16 ColumnBreak1 = 0;
    qint16 ColumnBreak2 = 0;
    qint16 ColumnBreak3 = 0;
    qint16 PageNumber = 0;
    QString OutputTarget = QStringLiteral("PRINTER");
    qint16 LinesPerColumn = 0;
    qint16 ColumnWidth = 0;
    qint16 TextPageWidth = 80;
    qint16 BodyFontSize = 10;
    qint16 FinalFlush = 0;
    qint16 OutputStage = 0;
    qint16 ApStage = 0;
    QString ApText;
    QString ApEventKind; // the current event's kind ("0"/"1"), kept across calls
    qint16 TeamCount = 0;
    std::vector<LegacyTeam> TeamLines{LegacyTeam{}}; // from 1; element 0 unused
    qint16 TeamScoreDivision = 0;
    qint16 ScoreColumn = 61;

    // The report's event loop and orders, shared with the line builders and the web page's index.
    qint16 EventLoopFirst = 1;
    qint16 EventLoopLast = 0;
    qint16 EventLoopStep = 1;
    QStringList EventOrderKeys{QString()};  // masters order: characters 7-9 the event number
    QStringList PublicationKeys{QString()}; // publication order: characters 1-3 the event number
    QVector<qint16> SequenceEvents{0};      // the defined sequence's events, from 1
    QStringList EventLineArray{QString()};  // event lines by event number
    qint16 EventLineTotal = 0;
    qint16 RangeFirstEvent = 0;
    qint16 RangeLastEvent = 0;
    qint16 RangeStep = 1;
    qint16 RelayPass = 0; // eventorder: 1 relay events, 0 individual events
    QStringList ResultRows{QString()}; // one event's result lines, from 1

    // ---- the screen's choices ----
    bool apFormat = false;     // ChkAPFormat "AP Format Results for Media"
    bool html = false;         // chkHTML "Print in HTML Format"
    bool teamScores = false;   // chkteamscores "Team Scores"
    int columns = 1;           // optcolumn 1..3
    int include = 1;           // optinclude: 1 all times, 2 prelims only, 3 finals only
    int numbers = 1;           // optnumbers: 4 defined sequence, 5 publication order
    bool usms = false;         // chkUSMS with a masters meet

    // ---- outputs ----
    LegacyLinePrinter* printer = nullptr;
    QStringList textLines; // file 7 as written so far
    QString textPartial;   // the line being written
    // A line printer: OutputTarget holds "PRINTER" and names a port ("LPT1".."LPT3"); each page's
    // bytes go to it at the page's end. Tests replace the writer.
    std::function<bool(const QString& port, const QByteArray& bytes, QString& error)> portWriter;

    // Appends one line to the buffer, 90 characters wide (the buffer grows as needed).
    void addLine(const QString& text);
    QString line(int i) const { return i >= 1 && i < PageLines.size() ? PageLines.at(i) : QString(90, QLatin1Char(' ')); }

    void finishpg();
    void onecolumn();
    void twocolumn();
    void threecolumn();
    void APRESULTS();
    void endHTML();
    // The masters event order: 10-character keys of kind, stroke, distance and event number.
    void eventorder();
    // The publication order's 15-character keys: index, sex, ages, stroke code, distance.
    void publication();
    // The result rows by heat (columns 71-73), then time (61-68); rows without a time last.
    void sortbyheat();
    // The split lines of one swimmer: the cumulative times ending with the final time, then the
    // intervals; every line shorter than leng.
    void getthesplits(qint16 code, const QString& pf, qint16 event, qint16 leng, const QString& tymer, QStringList& lines,
                      qint16& ctr);
    void gettheteamscores();
    void getdivscores();
    void scoresorter();
    void scoreprinter();

    // Writes the text file whole; false (and the file removed) when it cannot be written.
    bool commitText(const QString& path);

private:
    void write(const QString& text, bool endLine);
    bool linePrinter() const;
    void portHeading();
    bool sendPort(); // false: the director stopped printing
    void emptyBuffer();
    void shift(int by);
    void printEntry(int i, const QString& cell, bool endLine, bool boldSet);
    void fileHeading();
    bool printerHeading(int fontSize);
    bool startColumnPage(bool toPrinter);
    void readScores(const QString& path);
    int lastBreak(int from, int upTo) const;
    bool m_toPort = false;
    QByteArray m_port;
    void webPage();
    void webHead();
};

namespace legacymsg
{
inline constexpr const char* PrinterError = "There has been a printer error, please fix.";
inline constexpr const char* ContinuePrinting = "Do you wish to continue printing?";
inline constexpr const char* ContinueTitle = "Continue Printing?";
} // namespace legacymsg

// The tests for lines of the buffer.
bool legacyBreakLine(const QString& line);
bool legacyHeadingLine(const QString& line, bool separatorsToo = false);
