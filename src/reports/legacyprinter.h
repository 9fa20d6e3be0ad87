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
    virtual void setFontName(const QString& /*name*/) {}
};

struct DualSheetOptions;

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
    QStringList ResultRows{QString()}; // one event's result lines, from 1 (their count: the size less 1)

    // The row being listed and the columns of its lines, set by the list builder.
    qint16 ItemCount = 0;
    qint16 EventNumber = 0;
    qint16 AgeColumn = 1;     // age in 4 characters, the sex letter 5 further on
    qint16 TeamColumn = 1;    // the team in TeamWidth characters
    qint16 TeamWidth = 20;    // 4 for initials, 20 for names
    qint16 LetterColumn = 0;  // the relay letter; getrelayname needs it at 1 or more

    // Group headings: the masters age groups (lower bounds, from 1; the entry after the last marks
    // its open end) and the state carried from row to row.
    qint16 AgeGroupCount = 0;
    QStringList AgeGroupBounds{QString()};
    qint16 RowAgeGroup = 0;
    qint16 PrevAgeGroup = 0;
    qint16 SexHeadingState = 0;  // 1 after the female heading, 2 after the male heading
    qint16 GroupHeadingOwed = 0; // the last age-group label was taken back (another team's row)
    qint16 GroupHeadingLock = 0; // masters in USMS format: no more age-group labels
    qint16 GroupLabelStyle = 0;  // 1 for a relay event (bound-text labels, the media mark), else 0
    qint16 GroupingMode = 0;     // 1 no age-group labels, 3 no masters banner
    qint16 AASwimmerCount = 0;
    qint16 ASwimmerCount = 0;

    // Classic results over several meets.
    QStringList ClassicMeetFolders{QString()};
    qint16 ClassicMeetCount = 0;
    QStringList FinalRows{QString()}; // the finals of the event, from 1, handed in by the caller
    qint16 ClassicRowCount = 0;

    // The event heading: title, number, note, records and cuts of the event being listed.
    QString EventTitle;
    QString EventNumberText;
    QString EventNoteText;
    qint16 UsmsHeadingWritten = 0;
    qint16 RecordCount = 0;
    QVector<qint16> RecordOrder{0};             // slot numbers, from 1
    QStringList RecordLines = QStringList(7);   // 0..6: holder 1-20, team 22-41, time 43-50, date 52-59
    QStringList RecordSetNames = QStringList(7); // the label of each slot
    qint16 RecordLineWidth = 0;
    qint16 CutCount = 0;
    QStringList CutLines = QStringList(11); // 0..10: seconds 1-10, name 11-30

    // The relay swimmers of the event (groups of 11 lines as ReadRelayFile gives them).
    QStringList RelayNameLines{QString()};
    qint16 RelayNameCount = 0;
    qint16 RelayLegLineWidth = 0;

    // ---- the screen's choices ----
    bool apFormat = false;     // ChkAPFormat "AP Format Results for Media"
    bool html = false;         // chkHTML "Print in HTML Format"
    bool teamScores = false;   // chkteamscores "Team Scores"
    int columns = 1;           // optcolumn 1..3
    int include = 1;           // optinclude: 1 all times, 2 prelims only, 3 finals only
    int numbers = 1;           // optnumbers: 4 defined sequence, 5 publication order
    bool usms = false;         // chkUSMS with a masters meet
    bool singleTeam = false;   // opttype(2) "Single TEAM  Results"
    QString selectedTeam;      // comboteam's chosen entry
    bool records = false;      // chkrecords "Records"
    bool relayNames = false;   // chkrelaynames "Indiv. Relay Names"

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
    // Sex and masters age-group headings before the row ResultRows(ItemCount).
    void checkmastersplace();
    // Back to no heading written, before the first row of another list.
    void startGroupHeadings();
    // The swimmer-class heading (AA, A, B) where a class starts.
    void classheading();
    // ResultRows of event EventNumber for a classic: the given finals, then the prelim swims of the
    // meets listed in combine.qv, ranked by time with DQ and then SCR/NS last.
    void specialclassic();
    // The heading block of event EventNumber: banner, media title or the dashed block with records
    // and cuts.
    void gethead();
    // The swimmers of the relay whose result line is ResultRows(ItemCount).
    void getrelayname();
    // The old dual-meet score sheet of two teams (its own buffer; PageLines is left as it was).
    void dual(const DualSheetOptions& options);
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
    bool startPage(bool toPrinter, int fontSize, bool toPort = false);
    bool startColumnPage(bool toPrinter);
    void printOneColumn(int upTo);
    void printTwoColumns(int rightUpTo, bool toPrinter);
    void printThreeColumns(int rightUpTo, bool separatorsFirst);
    void readScores(const QString& path);
    int lastBreak(int from, int upTo) const;
    QString groupLabel(bool firstRow) const;
    bool takeBackGroupLabel();
    void classicPrelimRows(const QString& folderName, QStringList& rows);
    QString m_groupBound;     // the bound text of the last matched age group
    QString m_groupNextBound; // and the entry after it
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
inline constexpr const char* IdentifyMeets = "Identify which meets are being used";
inline constexpr const char* Warning = "Warning";
} // namespace legacymsg

// The tests for lines of the buffer.
bool legacyBreakLine(const QString& line);
bool legacyHeadingLine(const QString& line, bool separatorsToo = false);
