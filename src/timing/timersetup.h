#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The timer set-up dialog frmenterresults: which timing system the meet uses and how it is reached,
// the results printer, the conversion factor and the active sequence. Every choice goes into the
// setup array and the setup file at once (setoptions).
struct TimerSetupValues {
    int mode = 0;          // TimerSetupMode: 0 results ("Entering Meet results"), 1 timer only
    int timerType = 0;     // Electrictimer index, 0..14
    int port = 0;          // portnum index = COM number, 0 none
    int backup = 0;        // ComboBackupTimer: 0 none, 1 CTS Dolphin, 2 Wireless
    QStringList printers;  // primaryprinter
    int printer = -1;      // its index, -1 none
    bool convert = false;  // chkconvert
    QString factor;        // txtfactor
    QStringList sequences; // ComboSequences
    int sequence = 0;
    qint16 activeSequence = 0;
    qint16 cancel = 0; // 0 after OK, -1 after Exit
};

namespace timersetup
{
QStringList timerTypeNames();
QStringList backupNames();
QStringList portNames(); // "NONE", "1" .. "99"
QChar codeOfIndex(int index);
int indexOfCode(QChar code);

QString caption(int mode); // "Entering Meet results" / "Set Timer and Scoreboard"

// Fills the values from the setup (the dialog's loading).
void load(TimerSetupValues& v);
// Stores the choices in the setup array and saves the setup file.
void setoptions(const TimerSetupValues& v);
// OK: true when the dialog closes; false when a check refused (the dialog stays open).
bool ok(TimerSetupValues& v);
// Exit: never refuses; the cancel flag becomes -1.
void exit(TimerSetupValues& v);
// Timer Assistance.
void assistance(TimerSetupValues& v);
// The printer list's click: the index stored at once and the dot-matrix reminder.
void printerChosen(TimerSetupValues& v);
// The factor box when left: the plain decimal form of its value.
QString tidyFactor(const QString& text);
// The sequence list's click.
void sequenceChosen(TimerSetupValues& v);

namespace msg
{
inline constexpr const char* SelectPort = "Select correct com port";
inline constexpr const char* ChoosePrinter = "Choose a PRINTER before entering results";
inline constexpr const char* Factor = "Enter correct conversion factor.";
inline constexpr const char* ClearLabels = "There is some AWARD LABEL information being saved, perhaps from "
                                           "a previous meet.\r\rClear all SAVED AWARD "
                                           "LABEL information now in preparation for your meet?";
} // namespace msg
} // namespace timersetup
