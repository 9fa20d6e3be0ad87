/*
 * Fills the timer setup values from the shared setup elements and the meet database, and puts the
 * edited values back. Load parses the fixed-position option strings into list indexes, and
 * setoptions writes the indexes into the same positions and saves the setup. The OK and Exit paths
 * both call setoptions first, so the choices are saved before a port is tried or a value is
 * refused. The setup elements are shared program state, and changes to them stay in memory until
 * setoptions runs.
 */
#include "timing/timersetup.h"

#include "common/printers.h"
#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>

namespace timersetup
{
namespace
{
QString& element(int n)
{
    // A reference into the shared setup, so assigning to the result changes the meet state at
    // once. Writing it out is left to savesetup in setoptions.
    return meetState().SetupValues[n];
}

QString fitted(const QString& text, int width)
{
    // The last argument truncates, so the result has exactly the given width: longer text loses
    // its tail. Callers rely on this to index fixed positions without a size check.
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// Types whose port OK tests and opens: Colorado, Daktronic 1000, 6000, BestBET, 2000, Time Machine.
bool okOpensPort(int type)
{
    return type == 1 || type == 2 || type == 6 || type == 7 || type == 10 || type == 11;
}
// Types whose port OK also sets up when one is chosen, so a pushing console is heard at once.
bool okOpensChosenPort(int type)
{
    return type == 3 || type == 4 || type == 5;
}
// Types whose port Exit sets up.
bool exitOpensPort(int type)
{
    return type == 1 || type == 5 || type == 7;
}

bool openPort(int port)
{
    // The port number goes into the shared state before OpenTimerPort runs, and the port pointer
    // is read only afterwards, so the test is made on the port as that call left it.
    serialPorts().TimerPort = static_cast<qint16>(port);
    OpenTimerPort(1);
    CommPort* p = serialPorts().timerPort;
    return p && p->portOpen();
}

void clearSavedLabels()
{
    // Asks only when there is something to delete. Tables that do not exist are skipped, because
    // counting their rows would raise an error and end the whole step.
    try {
        Database& db = meetDatabase();
        QStringList tables;
        for (const char* name : {"labeltable", "printed"})
            if (db.tableExists(QLatin1String(name)))
                tables << QLatin1String(name);
        int rows = 0;
        for (const QString& table : tables)
            rows += db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
        if (rows == 0)
            return;
        // No is the default button, so pressing Enter by habit keeps the labels.
        if (MsgBox(QString::fromLatin1(msg::ClearLabels), vb::YesNo + vb::Question + vb::DefaultButton2,
                   QStringLiteral("Clear Saved Labels")) != vb::Yes)
            return;
        // One transaction covers both tables, so a failure on the second does not leave the first
        // one emptied.
        Transaction t(db);
        for (const QString& table : tables)
            db.execute(QStringLiteral("DELETE FROM %1").arg(table));
        t.commit();
    } catch (const DbError& e) {
        // The failure is reported and goes no further, so OK still succeeds when the labels could
        // not be cleared.
        reportNotSaved(QStringLiteral("Clearing the saved award labels"), e);
    }
}
} // namespace

QStringList timerTypeNames()
{
    // The position in this list is the timer type used throughout this code and stored through
    // codeOfIndex. Inserting a name in the middle would change the meaning of saved setups and of
    // the type numbers tested in ok, exit and assistance. A name added at the end needs the range
    // of both code conversions widened.
    return {QStringLiteral("NONE"),
            QStringLiteral("Colorado"),
            QStringLiteral("Daktronic 1000"),
            QStringLiteral("Omega OSM 6"),
            QStringLiteral("Kyrotech"),
            QStringLiteral("TimeTech"),
            QStringLiteral("Daktronic 6000"),
            QStringLiteral("BestBET"),
            QStringLiteral("Take Your Mark"),
            QStringLiteral("IST"),
            QStringLiteral("Daktronic 2000"),
            QStringLiteral("Time Machine"),
            QStringLiteral("Wireless Time Systems"),
            QStringLiteral("CTS Dolphin as PRIMARY timer"),
            QStringLiteral("Superior Swim Timing")};
}

QStringList backupNames()
{
    // The position is the number stored for the backup timer. Load accepts only 1 and 2 and turns
    // anything else into NONE, so a further name also needs a change there.
    return {QStringLiteral("NONE"), QStringLiteral("CTS Dolphin Timer"),
            QStringLiteral("Wireless Timing System")};
}

QStringList portNames()
{
    // NONE takes index 0, which makes the index of every other entry equal to its port number:
    // entry 7 is "7".
    QStringList names{QStringLiteral("NONE")};
    for (int i = 1; i <= 99; ++i)
        names << QString::number(i);
    return names;
}

QChar codeOfIndex(int index)
{
    // The type must fit in one character, so indexes from 10 go on with letters: 11 becomes "B",
    // the code on which the timer collector reads a Time Machine. An index outside 0 to 14 is
    // stored as "0", NONE.
    if (index >= 0 && index <= 9)
        return QLatin1Char(static_cast<char>('0' + index));
    if (index >= 10 && index <= 14)
        return QLatin1Char(static_cast<char>('A' + index - 10));
    return QLatin1Char('0');
}

int indexOfCode(QChar code)
{
    // The inverse of codeOfIndex: "B" gives 1 + 10 = 11. Zero, a space, a small letter or any
    // other character gives 0, so a blank or damaged setup reads as NONE.
    if (code >= QLatin1Char('1') && code <= QLatin1Char('9'))
        return code.toLatin1() - '0';
    if (code >= QLatin1Char('A') && code <= QLatin1Char('E'))
        return code.toLatin1() - 'A' + 10;
    return 0;
}

QString caption(int mode)
{
    return mode == 1 ? QStringLiteral("Set Timer and Scoreboard") : QStringLiteral("Entering Meet results");
}

QString tidyFactor(const QString& text)
{
    // Going through float and the default six significant digits drops trailing zeros and typing
    // noise: "1.1100" comes back as "1.11".
    return QString::number(static_cast<float>(Val(text)));
}

void load(TimerSetupValues& v)
{
    // The first character is the on/off flag and the rest is the factor, so "11.11" means
    // conversion on with factor 1.11. With the flag off the factor is shown empty, whatever text
    // follows it.
    const QString conversion = element(SetupTimeConversion);
    v.convert = conversion.left(1) == QLatin1String("1");
    v.factor = v.convert ? tidyFactor(conversion.mid(1)) : QString();
    element(SetupAutoPrintOptions) = fitted(element(SetupAutoPrintOptions), 20);
    // A padded local copy; the element itself is not changed. The zeros make positions missing
    // from a short setup read as NONE or port 0, and make options.at(1) valid even for an empty
    // element.
    const QString options = element(SetupTimerOptions).leftJustified(30, QLatin1Char('0'));

    v.printers.clear();
    for (const InstalledPrinter& p : installedPrinters())
        v.printers << p.name;
    // -1 stands for no installed printer, which ok refuses in mode 0. Otherwise the first printer
    // is preset, and it stays when the stored name is unreadable or no longer installed.
    v.printer = v.printers.isEmpty() ? -1 : 0;
    QString stored;
    try {
        stored = meetDatabase().scalar(QStringLiteral("SELECT PRINTER1 FROM printers")).toString().trimmed();
    } catch (const DbError&) {
    }
    // Both names are compared trimmed, as ok stores the name trimmed. Without a break, the last of
    // several equal names wins.
    for (int i = 0; i < v.printers.size(); ++i)
        if (!stored.isEmpty() && v.printers.at(i).trimmed() == stored)
            v.printer = i;

    v.timerType = indexOfCode(options.at(1));
    const int backup = ValInt(options.mid(22, 2));
    v.backup = backup == 1 || backup == 2 ? backup : 0;
    // The port fills two characters, left-justified, so "7 " reads as 7 and "12" as 12. Anything
    // outside 1 to 99 becomes 0, NONE.
    const int port = ValInt(options.mid(2, 2));
    v.port = port >= 1 && port <= 99 ? port : 0;

    // The list has to be filled before the active sequence can be selected in it. If filling
    // fails, activeSequence keeps the value it came in with.
    try {
        FillSequenceCombo(v.sequences, v.sequence);
        v.activeSequence = static_cast<qint16>(ValInt(element(SetupActiveSequenceId).trimmed()));
        SelectSequence(v.activeSequence, v.sequences, v.sequence);
    } catch (const DbError&) {
        // The list stays as far as it was filled.
    }
}

void setoptions(const TimerSetupValues& v)
{
    // Exactly 30 characters, so each fixed position written below exists. Positions not written
    // here keep their stored content.
    QString options = fitted(element(SetupTimerOptions), 30);
    options[1] = codeOfIndex(v.timerType);
    // Two characters replace two, so the positions after the port do not shift: port 7 is written
    // as "7 ".
    options.replace(2, 2, QString::number(v.port).leftJustified(2, QLatin1Char(' '), true));
    options.replace(22, 2, QString::number(v.backup) + QLatin1Char(' '));
    element(SetupTimerOptions) = options;

    if (v.printer >= 0 && v.printer < v.printers.size()) {
        // Positions 51-54 lie beyond the 50 characters the element keeps on its next reading.
        QString ports = fitted(element(SetupPrinterPorts), 60);
        const QString name = v.printers.at(v.printer);
        // A printer counts as dot matrix when its name contains "DMP", in capitals. The last three
        // characters of the name are then kept after the flag, so a name ending in "DMP132" stores
        // "1" followed by "132". For other printers only the flag is set to "0".
        const bool dotMatrix = name.contains(QLatin1String("DMP"));
        ports[50] = dotMatrix ? QLatin1Char('1') : QLatin1Char('0');
        if (dotMatrix)
            ports.replace(51, 3, name.trimmed().right(3).leftJustified(3, QLatin1Char(' '), true));
        element(SetupPrinterPorts) = ports;
    }
    element(SetupActiveSequenceId) = QString::number(v.activeSequence);
    element(SetupResultsPrinterIndex) = QString::number(v.printer);
    // The flag and the factor are joined without a separator, the form load takes apart: on with
    // 1.11 gives "11.11".
    element(SetupTimeConversion) = (v.convert ? QStringLiteral("1") : QStringLiteral("0")) + v.factor;
    element(SetupDolphinSession) = fitted(element(SetupDolphinSession), 20);
    // Saves the whole setup, not only the elements changed here, so each call to setoptions is a
    // complete save.
    savesetup(meetState().SetupValues);
}

bool ok(TimerSetupValues& v)
{
    v.cancel = 0;
    // Saved before the port is tried, so the choices are kept even when OK is refused below.
    setoptions(v);
    if (okOpensPort(v.timerType)) {
        // For these types a working port is required: NONE, or a port that does not open, ends OK
        // with false.
        if (v.port < 1 || !openPort(v.port)) {
            MsgBox(QString::fromLatin1(msg::SelectPort));
            return false;
        }
    } else if (okOpensChosenPort(v.timerType) && v.port >= 1) {
        // The result is not looked at: for these types a port that fails to open does not stop OK,
        // and port NONE is accepted.
        openPort(v.port);
    }
    if (v.timerType == 8)
        MsgBox(QStringLiteral(
                   "On the ENTER RESULTS Screen, click SAVE EVENT(s) for TYM\rto save current event or ALL "
                   "events for Take Your Mark.\r\rClick SET PATH to specify the location of TYM Files."),
               vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
    setoptions(v);
    // The printer and the conversion factor are checked in mode 0 only. Other modes go straight on
    // to the saved labels.
    if (v.mode == 0) {
        if (v.printer < 0) {
            MsgBox(QString::fromLatin1(msg::ChoosePrinter), vb::OKOnly + vb::Exclamation,
                   QStringLiteral("Warning"));
            return false;
        }
        try {
            // Only the row with the lowest rowid is changed, and a table without rows stays empty.
            // A failure is reported, but OK continues with the printer chosen.
            meetDatabase().execute(
                QStringLiteral("UPDATE printers SET PRINTER1 = ? WHERE rowid = (SELECT min(rowid) "
                               "FROM printers)"),
                {v.printers.at(v.printer).trimmed()});
        } catch (const DbError& e) {
            reportNotSaved(QStringLiteral("The results printer"), e);
        }
        LoadPrinter1();
        if (v.timerType == 11)
            MsgBox(QStringLiteral(
                       "You MUST set the Time Machine RS232 port for:\r   9600 BAUD,NO Parity, 8 Bit word, "
                       "2 Stop bits.\r\rClick TEST on ENTER RESULTS screen to verify communications."),
                   vb::OKOnly + vb::Information, QStringLiteral("Time Machine"));
        const double factor = Val(v.factor);
        // The limits themselves are allowed: 10 and 0.1 pass, 12 and 0.05 are refused. The factor
        // is ignored while conversion is off. The printer has already been stored when this check
        // refuses.
        if (v.convert && (factor > 10 || factor < 0.1)) {
            MsgBox(QString::fromLatin1(msg::Factor), vb::OKOnly + vb::Critical, QStringLiteral("Reminder"));
            return false;
        }
        setoptions(v);
    }
    // Reached only when no check has refused, and the answer given there does not change the
    // result of OK.
    clearSavedLabels();
    return true;
}

void exit(TimerSetupValues& v)
{
    // Leaving through Exit saves the choices as well. What differs from OK is the cancel value of
    // -1, and that a missing port brings a message without holding the user back.
    setoptions(v);
    if (exitOpensPort(v.timerType)) {
        if (v.port == 0)
            MsgBox(QString::fromLatin1(msg::SelectPort));
        else
            openPort(v.port);
    }
    v.cancel = -1;
}

namespace
{
// Timer Assistance's boxes.
const QString kGetByRaceOrHeat = QStringLiteral(
    "Times are pulled in from the timer either by RACE number or by HEAT.\r\rBy RACE number: enter the "
    "race number and the heat it is for, then click GET RACE.\r\rBy HEAT: enter a heat number, then "
    "click GET EVENT/HEAT.");
const QString kBackupComparison = QStringLiteral(
    "All pad and button times are imported.\r\rA lane is coloured when its primary and backup times "
    "differ by 0.3 second or more.\r\rPress F12 in the heat to see the times and the calculated "
    "adjustments. Click an adjusted time to substitute it for the time shown.");
const QString kFailedHeat = QStringLiteral(
    "When the timer fails to start, start it manually and import the heat. Then press F12, click FAILED "
    "HEAT and enter the watch times: the times are adjusted by USA rules.\r\rWatch times are not saved, "
    "so print the grid before clicking USE THESE TIMES.");
const QString kRaceOrHeatZero = QStringLiteral(
    "Times are pulled in from the timer either by RACE number or by HEAT.\r\rBy RACE number: enter the "
    "race number and the heat it is for.\r\rBy HEAT: enter the heat with a race number of 0.");
const QString kConsoleSettings = QStringLiteral(
    "Be sure that the Timing Console is correctly configured for your meet.\r\rSettings that can make a "
    "difference are:\r1. Are there touch pads at both ends of the pool?\r2. Are touch pads the primary "
    "time or are buttons primary?\r3. Are you using 1 Button or 3 Buttons for a primary time?");
const QString kIst = QStringLiteral(
    "A button on the next screen sets the path to the result files. The path is set only once.\r\rFor "
    "each heat, make sure the heat number is right and touch GET RACE or ALT-R.\r\rTo make a START LIST "
    "for the display board, set the path and click Create Start List. Do it again after every reseed or "
    "swimmer change.\r\rCreate the event list with CREATE EVENT LIST.");
const QString kWireless = QStringLiteral(
    "A button on the next screen sets the path to the result files. Set the same path in the wireless "
    "timing software once.\r\rThen, for each heat, give the RACE NUMBER (or race 0 and the right heat) "
    "and touch GET RACE or ALT-R.");

void reminder(const QString& title, const QString& text)
{
    MsgBox(text, vb::OKOnly + vb::Information, title);
}
} // namespace

void assistance(TimerSetupValues& v)
{
    const QString reminders = QStringLiteral("Reminders");
    const QString one = QStringLiteral("Reminder");
    MsgBox(QStringLiteral("Timer assistance is for the timer chosen above."));
    // Only the boxes for the chosen type are shown, and nothing is saved here. The cases are
    // positions in timerTypeNames.
    switch (v.timerType) {
    case 0: // NONE
    case 8: // Take Your Mark
        // These two types use no serial port, so the choice is reset to NONE. It reaches the setup
        // with the next setoptions.
        v.port = 0;
        break;
    case 1: // Colorado
        reminder(reminders, kGetByRaceOrHeat);
        reminder(one, kBackupComparison);
        reminder(one, kFailedHeat);
        break;
    case 6: // Daktronic 6000
    case 7: // BestBET
        reminder(reminders, kRaceOrHeatZero);
        break;
    case 10: // Daktronic 2000
        reminder(reminders, kRaceOrHeatZero);
        reminder(one, kBackupComparison);
        reminder(one, kFailedHeat);
        reminder(one, kConsoleSettings);
        break;
    case 9: // IST
        reminder(reminders, kIst);
        break;
    case 12: { // Wireless Time Systems
        const MeetState& m = meetState();
        // The path is shown with the platform's own separators, so that it can be typed as it
        // stands into the timing software.
        const QString folder = QDir::toNativeSeparators(QDir(m.BasePath).filePath(element(SetupMeetFolder)));
        reminder(reminders,
                 kWireless + QStringLiteral(" The best path to use is that used for this meet which is:  ") +
                     folder + QLatin1Char('.'));
        break;
    }
    case 11: // Time Machine
        MsgBox(QStringLiteral("Com Port ") + element(SetupTimerOptions).mid(2, 2) +
                   QStringLiteral(
                       " is now active.\r\rYou MUST set the Time Machine RS232 port for:\r   9600 BAUD,NO "
                       "Parity, 8 Bit word, 2 Stop bits.\r\rClick TEST on next screen to verify "
                       "communications."),
               vb::OKOnly + vb::Information, QStringLiteral("Choose Correct COM Port"));
        break;
    default:
        MsgBox(QStringLiteral("Please consult the HELP SCREENS under Electronic Timing."));
        break;
    }
}

void printerChosen(TimerSetupValues& v)
{
    // The index is put in the shared setup as soon as a printer is picked, but is written out only
    // by the next setoptions. The range check below covers -1, no printer.
    element(SetupResultsPrinterIndex) = QString::number(v.printer);
    if (v.printer >= 0 && v.printer < v.printers.size() &&
        v.printers.at(v.printer).contains(QLatin1String("DMP")))
        MsgBox(QStringLiteral(
                   "You have chosen to use a Dot Matrix Printer. Printing will be faster when using this "
                   "choice but you may only print one-across results rather than two-across."),
               vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
}

void sequenceChosen(TimerSetupValues& v)
{
    // The first entry, or no selection, means no active sequence and is stored as 0. For the
    // others the id is taken from the entry itself, since the position in the list is not the id
    // that load looks up.
    v.activeSequence = v.sequence <= 0 ? 0 : SequenceItemId(v.sequences.value(v.sequence));
    element(SetupActiveSequenceId) = QString::number(v.activeSequence);
}
} // namespace timersetup
