/*
 * Holds the logic behind the award label dialog: it fills the dialog's values from the setup,
 * reacts to clicks, and writes the choices back. The choices live in a fixed-width text record
 * that presetFromRecord reads and storeIntoRecord rewrites. The buttons set the continue, print
 * and preview flags in the dialog object, and store later copies these to the LabelInfo, so a
 * button's method has to run before store. The remaining methods print a test label by one of
 * three routes and empty the saved-label tables.
 */
#include "results/awardlabeloptions.h"

#include "common/directprint.h"
#include "common/lptport.h"
#include "common/printers.h"
#include "common/printreport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "reference/eventcuts.h"
#include "store/busyretry.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupfile.h"

#include <limits>

namespace
{

using namespace awardlabelmsg;

constexpr int RecordWidth = AwardLabelOption::Width;
constexpr int PortsWidth = PrinterPortOption::Width;

QString digit(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Writes `text` left-justified into `length` characters from `position` (1-based).
void put(QString& record, int position, int length, const QString& text)
{
    // Position 7 with length 3 replaces indexes 6 to 8. As many characters go in as come out, so
    // the later fields do not shift.
    record.replace(position - 1, length, fixWidth(text, length));
}

void put(QString& record, OptionField f, const QString& text)
{
    put(record, f.position, f.length, text);
}

QString field(const QString& record, OptionField f)
{
    // A record too short for the field gives a shorter or empty string, so callers widen it with
    // awardLabelRecord first.
    return record.mid(f.position - 1, f.length);
}

// The first row of `printers`, when there is one (the store keeps one).
bool printersRowExists()
{
    return meetDatabase().scalar(QStringLiteral("SELECT count(*) FROM printers")).toInt() > 0;
}

// PRINTER2 of the first row of `printers` becomes the trimmed name; false (told) when it could
// not be written.
void storeLabelPrinter(const QString& name)
{
    savedOrReported(QStringLiteral("The award-label printer"), [&] {
        // Without a row the name is not stored and no row is added.
        if (!printersRowExists())
            return;
        retryWhenBusy([&] {
            // The lowest rowid is the same row that preset reads back with ORDER BY rowid LIMIT 1.
            meetDatabase().execute(QStringLiteral("UPDATE printers SET PRINTER2 = ? WHERE rowid = "
                                                  "(SELECT min(rowid) FROM printers)"),
                                   {name.trimmed()});
        });
    });
}

QByteArray testLabelBytes()
{
    // One control byte goes first, then six lines, each ended by CR LF; the last of them is empty.
    QByteArray bytes(1, char(15));
    for (const char* line : {TestLabel, CenterLabel, TestLabel, CenterLabel, TestLabel, ""})
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// Runs `step` until it succeeds or the director answers No to the printer error.
template <typename F> void untilPrintedOrGivenUp(F&& step)
{
    // The step runs at least once, and again after each Yes. It must therefore be repeatable from
    // its beginning.
    while (!step()) {
        if (MsgBox(QString::fromLatin1(PrinterError), vb::YesNo + vb::Question,
                   QString::fromLatin1(PrinterErrorTitle)) != vb::Yes)
            return;
    }
}

// Empties one of the saved-label tables in one statement; a failure is told and leaves it as it was.
bool emptyTable(const char* statement)
{
    try {
        // The retry sits inside the try, so the message appears only for an error that the retry
        // lets through.
        retryWhenBusy([&] { meetDatabase().execute(QString::fromLatin1(statement)); });
        return true;
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(NotCleared).arg(notSavedReason(e)), vb::Critical);
        return false;
    }
}

} // namespace

// Choices without a text, such as 1 to 3, give an empty string, which choiceReleased takes as
// nothing to show.
QString awardlabelmsg::choiceDetails(int choice)
{
    switch (choice) {
    case 4:
        return QStringLiteral("This choice print regular award labels for HEAT 1 (official heat).\r\r"
                              "Useful in dual meets where ONLY HEAT 1 is official. Scoring is unaffected.");
    case 5:
        return QStringLiteral("This choice will divide each event into TWO SECTIONS for the\r\r"
                              "purpose of awards. Each section will be made up of HALF of those\r\r"
                              "who competed and were not disqualified.  Scoring is unaffected.");
    case 6:
        return QStringLiteral(
            "This choice print regular award labels for the LAST HEAT (official heat).\r\r"
            "Useful in dual meets where ONLY LAST HEAT is official. Scoring is unaffected.");
    case 7:
        return QStringLiteral(
            "This choice print a set of award labels for EACH DIVISION as set on the SCORING SCREEN.\r\r"
            "Be SURE that you have set up your divisions on the SCORING Screen.\r\r"
            "You MUST also check BY DIVISION on the previous ENTER RESULTS SCREEN.");
    case 8:
        return QStringLiteral(
            "This choice print a set of award labels for ALL swimmers who are faster.\r\r"
            "than their seed times. You may choose whether or not to print these awards\r\r"
            "for those with a seed time of NT.\r\r"
            "Best time labels are printed for everyone in the event regardless of above settings.");
    case 9:
        return QStringLiteral(
            "This choice is useful if you are printing many events of award labels and\r\r"
            "you want them sorted by name so that all labels for the same individual are together.\r\r"
            "Useful in MASTERS meets.  Print RELAY events separately as they are NOT sorted by Name.");
    default:
        return QString();
    }
}

// Skips leading spaces, then reads digits up to the first other character: " 12a" gives 12. Signs
// are not read, so "-5" gives 0, as does empty text. The result is never negative.
qint32 leadingNumber32(const QString& text)
{
    qint64 value = 0;
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // isDigit also accepts digits of other scripts; the test against 128 limits the number to 0 to
    // 9.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + text[i].digitValue();
        // Checked after every digit, so a long run of digits cannot overflow the 64-bit value
        // either.
        if (value > std::numeric_limits<qint32>::max())
            return std::numeric_limits<qint32>::max();
    }
    return qint32(value);
}

// Caps at the 16-bit limit instead of wrapping, so "40000" gives 32767.
qint16 leadingNumber(const QString& text)
{
    return qint16(qMin<qint32>(leadingNumber32(text), std::numeric_limits<qint16>::max()));
}

QString awardLabelRecord(const QString& stored)
{
    return fixWidth(stored, RecordWidth);
}

// A position outside the record reads as a space, which lets callers compare a character without
// checking the length.
QChar recordAt(const QString& record, int position)
{
    return position >= 1 && position <= record.size() ? record[position - 1] : QLatin1Char(' ');
}

// Tries 1, 2 and 3 in that order and takes the first match anywhere in the name. A name with
// "LPT2" gives '2'; one without any of the three keeps the old digit.
QChar printerPortDigit(const QString& printerName, QChar old)
{
    for (const char d : {'1', '2', '3'})
        if (printerName.contains(QStringLiteral("LPT") + QLatin1Char(d)))
            return QLatin1Char(d);
    return old;
}

QString testLabelPort(const QString& printerName)
{
    // The space passed as the old digit marks "no port found", since a match can only give 1, 2 or
    // 3.
    const QChar d = printerPortDigit(printerName, QLatin1Char(' '));
    return d == QLatin1Char(' ') ? QString() : QStringLiteral("LPT") + d;
}

// Gives four characters either way: a flag, then the last three characters of the name or three
// spaces. A name ending in "DMP 080" gives "1080".
QString dotMatrixPositions(const QString& printerName)
{
    if (printerName.contains(QLatin1String("DMP")))
        return QStringLiteral("1") + printerName.right(3).leftJustified(3);
    return QStringLiteral("0   ");
}

// Overwrites the dialog's values with the recorded ones. The event number fills both ends of the
// event range, so the dialog starts on that single event.
void presetFromRecord(const QString& stored, qint16 ev, AwardLabelValues& v)
{
    const QString r = awardLabelRecord(stored);
    v.Text1[0] = v.Text1[1] = QString::number(ev);
    v.Text1[2] = field(r, AwardLabelOption::IndividualPlaces).trimmed();
    v.txtRelays = field(r, AwardLabelOption::RelayPlaces).trimmed();
    v.txtrow = field(r, AwardLabelOption::FirstLabelRow).trimmed();
    v.txtBlanks = field(r, AwardLabelOption::BlankLabels);

    // The format also decides whether the blanks and row boxes can be used. With any other
    // character, the format and both boxes keep the values they came with.
    switch (recordAt(r, AwardLabelOption::LabelFormat.position).unicode()) {
    case '1':
        v.optlabel = v.blueFormat = 1;
        v.txtBlanksEnabled = false;
        v.txtrowEnabled = true;
        break;
    case '2':
        v.optlabel = v.blueFormat = 2;
        v.txtBlanksEnabled = true;
        v.txtrowEnabled = false;
        break;
    case '3':
        v.optlabel = v.blueFormat = 3;
        v.txtBlanksEnabled = false;
        v.txtrowEnabled = false;
        // Replaces the row just read from the record, so this format starts at row 1 whatever was
        // stored.
        v.txtrow = QStringLiteral("1");
        break;
    case '4':
        v.optlabel = v.blueFormat = 4;
        v.txtBlanksEnabled = false;
        v.txtrowEnabled = true;
        break;
    default:
        break;
    }

    const int choice = leadingNumber(field(r, AwardLabelOption::LabelChoice));
    // A blank or unusable choice falls back to 1, so optLables is always 1 to 9 after this.
    v.optLables = choice >= 1 && choice <= 9 ? choice : 1;
    v.ChkNTCountsEnabled = v.optLables == 8;
    // The seed time box is ticked only together with choice 8; a '1' left in the record by an
    // earlier choice 8 is ignored.
    v.ChkNTCounts = v.optLables == 8 && recordAt(r, AwardLabelOption::CountSeedNt.position) == QLatin1Char('1');

    v.ChkDQ = recordAt(r, AwardLabelOption::DqLabels.position) == QLatin1Char('1');
    v.ChkPB = recordAt(r, AwardLabelOption::MarkPersonalBest.position) == QLatin1Char('1');
    v.ChkEXH = recordAt(r, AwardLabelOption::ExhibitionLabels.position) == QLatin1Char('1');
    v.ChkPrelimAwards = leadingNumber(field(r, AwardLabelOption::PrelimAwards)) == 1;
}

// Starts from the stored record and overwrites single fields, so positions not named here keep
// their contents. The result is returned; the caller has to put it into the setup.
QString storeIntoRecord(const QString& stored, const AwardLabelValues& v)
{
    QString r = awardLabelRecord(stored);
    put(r, AwardLabelOption::IndividualPlaces, v.Text1[2]); // as typed
    put(r, AwardLabelOption::FirstLabelRow, v.txtrow.trimmed());
    put(r, AwardLabelOption::BlankLabels, v.txtBlanks);
    put(r, AwardLabelField::StartEvent, v.Text1[0].trimmed());
    put(r, AwardLabelField::FinishEvent, v.Text1[1].trimmed());
    put(r, AwardLabelField::OnlySpecificPlaces, digit(v.chkplaces));
    put(r, AwardLabelField::FromPlace, v.txtFROM.trimmed());
    put(r, AwardLabelField::ToPlace, v.txtTO.trimmed());
    // A format outside 1 to 4 leaves the recorded one in place, and the label choice below is
    // guarded the same way.
    if (v.optlabel >= 1 && v.optlabel <= 4)
        put(r, AwardLabelOption::LabelFormat, QString::number(v.optlabel));
    // Read before the field is overwritten, so that a printer without an LPT number in its name
    // keeps the port already recorded.
    const QChar oldPort = recordAt(r, AwardLabelField::PrinterPort.position);
    put(r, AwardLabelField::PrinterPort, QString(printerPortDigit(v.printerName(), oldPort)));
    if (v.optLables >= 1 && v.optLables <= 9)
        put(r, AwardLabelOption::LabelChoice, QString::number(v.optLables));
    put(r, AwardLabelOption::RelayPlaces, v.txtRelays.trimmed());
    put(r, AwardLabelOption::DqLabels, digit(v.ChkDQ));
    put(r, AwardLabelOption::MarkPersonalBest, digit(v.ChkPB));
    put(r, AwardLabelOption::ExhibitionLabels, digit(v.ChkEXH));
    put(r, AwardLabelOption::PrelimAwards, digit(v.ChkPrelimAwards));
    put(r, AwardLabelOption::CountSeedNt, digit(v.ChkNTCounts));
    return r;
}

void AwardLabelDialog::load(AwardLabelValues& v)
{
    v.byDivisionEnabled = option(ScoringOption::MultipleDivisions) == QLatin1String("2");
    // presetFromRecord sets optLables in every case, so a preset run after this load replaces the
    // 2 with the recorded choice.
    if (setupValue(SetupLeagueLabels).trimmed() == QLatin1String("Y")) {
        v.eachHeatEnabled = true;
        v.optLables = 2;
    }
    const QString r = awardLabelRecord(setupValue(SetupAwardLabelOptions));
    // digitValue is -1 for a blank or a letter, which the range test then turns away.
    const int format = recordAt(r, AwardLabelOption::LabelFormat.position).digitValue();
    if (format >= 1 && format <= 4)
        v.optlabel = v.blueFormat = format;
    v.txtFROM.clear();
    v.txtTO.clear();
    v.placesEnabled = false;

    QStringList lines;
    qint16 count = 0;
    resumeNext([&] { LoadTeamList(lines, count); });
    v.teams = QStringList{QString::fromLatin1(AllTeams)};
    // Team lines count from 1. The second test guards against a count larger than the list that
    // was filled.
    for (int i = 1; i <= count && i < lines.size(); ++i)
        v.teams << lines[i];
    // Entry 0 is the all-teams line. With no teams nothing is selected, although that line is
    // still in the list.
    v.team = count > 0 ? 0 : -1;
    v.frame4Enabled = true;

    // Refreshes CutType, which is read from the shared meet state just below, so the order
    // matters.
    resumeNext([] { GetCutType(); });
    const QChar cut = meetState().CutType.isEmpty() ? QLatin1Char(' ') : meetState().CutType[0];
    if ((cut == QLatin1Char('2') || cut == QLatin1Char('3')) && meetState().NoviceUser)
        MsgBox(QString::fromLatin1(NoviceCuts), vb::Information, QString::fromLatin1(ReminderTitle));
}

void AwardLabelDialog::preset(AwardLabelValues& v, const LabelInfo& info, bool saving)
{
    m_printSaved = false;
    // While this is set, printerClicked returns at once, so selecting a printer from code neither
    // stores it nor shows a message.
    m_presetting = true;
    v.printSavedEnabled = saving;

    v.printers.clear();
    for (const InstalledPrinter& p : installedPrinters())
        v.printers << p.name;
    // The last installed printer is the fallback. The stored name replaces it only when it matches
    // an installed name exactly.
    v.printer = v.printers.isEmpty() ? -1 : int(v.printers.size() - 1);
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT PRINTER2 FROM printers ORDER BY rowid LIMIT 1"));
        if (rs.eof())
            return;
        const QString stored = rs.field(0).toString();
        const qsizetype at = v.printers.indexOf(stored);
        if (at >= 0)
            v.printer = int(at);
    });

    // Starts from the caller's flag, so store hands the same value back unless a button changes
    // it.
    m_continue = info.cflag;
    presetFromRecord(setupValue(SetupAwardLabelOptions), info.ev, v);

    resumeNext([] { GetCutType(); });
    // Must follow presetFromRecord, which sets the choice tested here. With a CutType starting
    // with 2 and a recorded choice 8, the choice becomes 1 and the seed time box is cleared and
    // disabled.
    if (leadingNumber(meetState().CutType.left(1)) > 1 && v.optLables != 1) {
        MsgBox(QString::fromLatin1(TopFinishers), vb::Exclamation, QString::fromLatin1(ReminderTitle));
        v.optLables = 1;
        v.ChkNTCountsEnabled = v.ChkNTCounts = false;
    }
}

// Without the places box there is nothing to check. Otherwise both places must be at least 1 and
// in order: 4 to 2 is refused, 3 to 3 is accepted.
bool AwardLabelDialog::placesChecked(AwardLabelValues& v)
{
    if (!v.chkplaces)
        return true;
    const qint16 from = leadingNumber(v.txtFROM);
    const qint16 to = leadingNumber(v.txtTO);
    if (from == 0 || to == 0 || from > to) {
        MsgBox(QString::fromLatin1(PlaceValues), vb::Critical, QString::fromLatin1(ReminderTitle));
        return false;
    }
    // Raises the number of individual places to cover the range: with 8 places and a range of 1 to
    // 12, the box becomes 12.
    if (to > leadingNumber(v.Text1[2]))
        v.Text1[2] = v.txtTO;
    return true;
}

bool AwardLabelDialog::cmdok(AwardLabelValues& v)
{
    resumeNext([] { LoadPrinter2(); });
    // On false the flags below keep their earlier values, and the caller can leave the dialog open
    // for a correction.
    if (!placesChecked(v))
        return false;
    m_continue = 1;
    m_print = 1;
    m_preview = false;
    return true;
}

bool AwardLabelDialog::cmdpreview(AwardLabelValues& v)
{
    resumeNext([] { LoadPrinter2(); });
    if (v.printer >= 0) {
        QString& ports = setupValue(SetupPrinterPorts);
        ports = fixWidth(ports, PortsWidth);
        // Writes the flag and the three position characters in one go, in the setup in memory;
        // savesetup in store puts them on disk.
        put(ports, PrinterPortOption::DotMatrix.position, 4, dotMatrixPositions(v.printerName()));
    }
    if (!placesChecked(v))
        return false;
    m_continue = 1;
    m_print = 0;
    m_preview = true;
    return true;
}

// Needs no place check, because it takes no values from the dialog.
void AwardLabelDialog::CmdPrintSaved()
{
    m_continue = 1;
    m_print = 1;
    m_printSaved = true;
    m_preview = false;
}

void AwardLabelDialog::cmdcancel()
{
    resumeNext([] { LoadPrinter2(); });
    // Only the continue flag is cleared; the print and preview flags keep their last values.
    m_continue = 0;
}

// Does not look at the continue flag, so the dialog's choices are stored after a cancel as well.
// The caller learns of the cancel from info.cflag.
void AwardLabelDialog::store(const AwardLabelValues& v, LabelInfo& info)
{
    const QString name = v.printerName();
    storeLabelPrinter(name);
    // Yes and no are passed as -1 and 0 here and in the flags at the end.
    info.Preview = m_preview ? -1 : 0;
    const QString team = v.team >= 0 && v.team < v.teams.size() ? v.teams[v.team] : QString();
    // The team number stands in characters 26 to 35 of the team's line. No selection, or a line
    // without a number there, gives 0.
    info.team1 = leadingNumber32(team.mid(25, 10));

    setupValue(SetupAwardLabelOptions) = storeIntoRecord(setupValue(SetupAwardLabelOptions), v);

    info.start = leadingNumber(v.Text1[0]);
    info.finish = leadingNumber(v.Text1[1]);
    info.IndivPlaces = leadingNumber(v.Text1[2]);
    info.RelayPlaces = leadingNumber(v.txtRelays);
    info.row = leadingNumber(v.txtrow);

    setupValue(SetupLabelPrinterIndex) = QString::number(v.printer);
    if (!name.isEmpty() && !name.contains(QLatin1String("DMP ON")))
        setDirectPrinter(name);
    // Comes after the changes to the label record and printer index, which until then exist only
    // in memory.
    savesetup(meetState().SetupValues);

    info.cflag = m_continue;
    info.PrintPreview1 = m_print;
    info.DQQ = v.ChkDQ ? -1 : 0;
    info.pb = v.ChkPB ? -1 : 0;
    info.EXX = v.ChkEXH ? -1 : 0;
    info.PRINTSAVED = m_printSaved ? -1 : 0;
}

void AwardLabelDialog::printerClicked(AwardLabelValues& v)
{
    if (m_presetting)
        return;
    setupValue(SetupLabelPrinterIndex) = QString::number(v.printer);
    storeLabelPrinter(v.printerName());
    // The record is not touched here, but a later store writes format 1 unless another format is
    // picked first.
    v.optlabel = 1; // captions and boxes stay as they are
    resumeNext([] { LoadPrinter2(); });
    MsgBox(QString::fromLatin1(CheckFormat));
}

void AwardLabelDialog::formatReleased(AwardLabelValues& v, int format)
{
    if (format < 1 || format > 4)
        return;
    // A reference into the setup, so the new format counts at once in memory; it reaches the disk
    // with the next savesetup.
    QString& r = setupValue(SetupAwardLabelOptions);
    r = awardLabelRecord(r);
    put(r, AwardLabelOption::LabelFormat, QString::number(format));
    v.optlabel = v.blueFormat = format;
    const bool sheets = format == 1 || format == 4;
    v.txtBlanksEnabled = !sheets;
    v.txtrowEnabled = sheets;
}

void AwardLabelDialog::choiceReleased(AwardLabelValues& v, int choice)
{
    const QString details = choiceDetails(choice);
    if (!details.isEmpty())
        MsgBox(details, vb::Information, QString::fromLatin1(DetailsTitle));
    // Goes by v.optLables, not by the argument, so the caller must have set the new choice in v
    // before calling.
    v.ChkNTCountsEnabled = v.optLables == 8;
    if (!v.ChkNTCountsEnabled)
        v.ChkNTCounts = false;
}

void AwardLabelDialog::placesReleased(AwardLabelValues& v)
{
    // Both places are cleared on ticking and on unticking, so an old range never comes back.
    v.placesEnabled = v.chkplaces;
    v.txtFROM.clear();
    v.txtTO.clear();
}

void AwardLabelDialog::personalBestReleased(const AwardLabelValues& v)
{
    if (v.ChkPB)
        MsgBox(QString::fromLatin1(PersonalBest), vb::Information, QString::fromLatin1(ReminderTitle));
}

bool AwardLabelDialog::rowLeft(AwardLabelValues& v)
{
    // An empty box reads as 0 and passes. Row 11 is reset to 1, and false tells the caller that
    // the entry was changed.
    if (leadingNumber(v.txtrow) <= 10)
        return true;
    MsgBox(QString::fromLatin1(RowTooHigh));
    v.txtrow = QStringLiteral("1");
    return false;
}

// A port in the printer's name decides first, even for format 2. Only without one does the format
// choose between the continuous and the sheet test.
void AwardLabelDialog::CmdTest(const AwardLabelValues& v)
{
    const QString port = testLabelPort(v.printerName());
    if (!port.isEmpty())
        testOnPort(port);
    else if (v.optlabel == 2)
        testContinuous();
    else
        testSheet(v);
}

void AwardLabelDialog::testOnPort(const QString& port)
{
    if (MsgBox(QString::fromLatin1(PrinterReady), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(ContinueTitle)) != vb::Yes)
        return;
    const QByteArray bytes = testLabelBytes();
    untilPrintedOrGivenUp([&] {
        QString error;
        return writeToLpt(port, bytes, error);
    });
}

void AwardLabelDialog::testContinuous()
{
    // Built once, outside the retry, so each new attempt prints the same document.
    DirectDocument doc;
    doc.title = QStringLiteral("Test Label");
    doc.fontName = QStringLiteral("times new roman");
    doc.fontSize = 9;
    // In twips, 1440 to the inch, this is 3.75 inches wide and about 1 inch high.
    doc.paperTwips = QSizeF(5400, 1453); // 1452.96 rounded
    DirectPage page;
    page.lines << DirectLine{0, {DirectSegment{0, QStringLiteral(" ")}}};
    for (const char* line : {TestLabel, CenterLabel, TestLabel, CenterLabel, TestLabel})
        page.lines << DirectLine{-1, {DirectSegment{288, QString::fromLatin1(line)}}};
    doc.pages << page;
    untilPrintedOrGivenUp([&] {
        QString error;
        return printDirect(doc, error);
    });
}

void AwardLabelDialog::testSheet(const AwardLabelValues& v)
{
    const qint16 row = leadingNumber(v.txtrow);
    // Three filler labels make up one row. Starting at row 4 gives 9 fillers, and the three test
    // labels then fill the fourth row; row 1 or an empty box needs none.
    const int fillers = row > 1 ? (row - 1) * 3 : 0;
    try {
        Database& report = *meetState().ReportDatabase;
        // The DELETE belongs to the repeated step, so another attempt starts from an empty table
        // and cannot add the rows twice.
        retryWhenBusy([&] {
            Transaction t(report);
            report.execute(QStringLiteral("DELETE FROM hstable4"));
            const QString insert = QStringLiteral(
                "INSERT INTO hstable4 (EVNUM, NAMEE, TEAM, PLACE, \"TIME\", AGE, EVENT, RELAY1) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            const QString blank = QStringLiteral(" ");
            for (int i = 0; i < fillers; ++i)
                report.execute(insert, {QStringLiteral("0"), blank, blank, QStringLiteral("9999"), blank, blank,
                                        blank, QVariant()});
            for (int i = 0; i < 3; ++i)
                report.execute(insert, {QStringLiteral("0"), QVariant(), QStringLiteral("DESIGNED FOR 3 x 10"),
                                        QStringLiteral("0"), QVariant(), QVariant(),
                                        QStringLiteral("THIS IS A TEST LABEL"), QStringLiteral("CHECK FOR ALIGNMENT")});
            t.commit();
        });
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(TestPrintFailed).arg(notSavedReason(e)), vb::Critical);
        return;
    }
    // Reached only after the commit, since a database error returns above.
    PrintReport(QString::fromLatin1(SheetTemplate), 0, 0);
}

// Asks about the labels and the printed records separately: No to the first still leads to the
// second. The && order means a table is emptied only after Yes, and success is reported only when
// emptyTable returns true.
void AwardLabelDialog::CmdClearSaved(bool saving)
{
    if (!saving) {
        MsgBox(QString::fromLatin1(NotSaving));
        return;
    }
    if (MsgBox(QString::fromLatin1(ClearLabels), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(ClearLabelsTitle)) == vb::Yes &&
        emptyTable("DELETE FROM labeltable"))
        MsgBox(QString::fromLatin1(LabelsCleared));
    if (MsgBox(QString::fromLatin1(ClearRecords), vb::YesNo + vb::Question + vb::DefaultButton2,
               QString::fromLatin1(ClearRecordsTitle)) == vb::Yes &&
        emptyTable("DELETE FROM printed"))
        MsgBox(QString::fromLatin1(RecordsCleared));
}
