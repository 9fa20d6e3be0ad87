#pragma once

#include "store/setupelements.h"

#include <QString>
#include <QStringList>

// The award-label options: the options record (setup element 17, 40 characters) and the logic of
// the dialog frmawardlabels that asks for them before a label run, with its test labels and the
// clearing of the saved labels. No widget here; the window (results/ui/frmawardlabels.h) copies its
// controls into AwardLabelValues and back.

namespace awardlabelmsg
{
inline constexpr const char* Caption = "Award Labels";
inline constexpr const char* ReminderTitle = "Reminder";
inline constexpr const char* NoviceCuts = "Choice of which labels to print are made on the EVENT CUTS screen by "
                                          "choosing\rEVENTS, CUTS on the Main Screen.";
inline constexpr const char* TopFinishers = "For 'A' or 'A-B' Meets, labels for top finishers works best.";
inline constexpr const char* PlaceValues = "Please enter correct PLACE values.";
inline constexpr const char* CheckFormat = "Check Label Format below....";
inline constexpr const char* DetailsTitle = "Details";
inline constexpr const char* PersonalBest = "Marks with  *  times faster than seed time.";
inline constexpr const char* RowTooHigh = "Must be less then 11";
inline constexpr const char* ContinueTitle = "Continue?";
inline constexpr const char* PrinterReady = "Be sure printer is ON and ready to print.\r\r   CONTINUE?";
inline constexpr const char* PrinterError =
    "There has been a printer error, please fix.\r\rDo you wish to continue printing?";
inline constexpr const char* PrinterErrorTitle = "Continue Printing?";
inline constexpr const char* NotSaving = "You are not currently Saving Labels";
inline constexpr const char* ClearLabelsTitle = "Clear Labels?";
inline constexpr const char* ClearLabels = "OK to clear all saved labels from memory?";
inline constexpr const char* LabelsCleared = "Saved labels are cleared.";
inline constexpr const char* ClearRecordsTitle = "Clear Records?";
inline constexpr const char* ClearRecords =
    "OK to clear the record of the events for which labels have been printed?\r\r"
    "This is the record of events for which labels have already been printed.\r\r"
    "If this is cleared then labels for ALL future events you process will be saved.\r"
    "If NOT cleared then program will assume those in memory have already been printed\r"
    "and will not save changes to these events.";
inline constexpr const char* RecordsCleared = "Cleared records of which have been printed.";
inline constexpr const char* NotCleared = "The table could not be cleared: %1";
inline constexpr const char* TestPrintFailed = "The test label could not be printed: %1";
inline constexpr const char* TestLabel = "THIS IS A TEST   THIS IS A TEST";
inline constexpr const char* CenterLabel = "CENTER THIS PRINT ON A LABEL";
inline constexpr const char* SheetTemplate = "zarnawards.rpt";
// The "Details" of label choices 4 to 9 (empty for the others).
QString choiceDetails(int choice);
// The first entry of the team list.
inline constexpr const char* AllTeams = "  ALL TEAMS                     ";
} // namespace awardlabelmsg

// Positions of the options record that only this dialog and the label run read.
namespace AwardLabelField
{
inline constexpr OptionField StartEvent{SetupAwardLabelOptions, 8, 3};
inline constexpr OptionField FinishEvent{SetupAwardLabelOptions, 11, 3};
inline constexpr OptionField OnlySpecificPlaces{SetupAwardLabelOptions, 14, 1};
inline constexpr OptionField FromPlace{SetupAwardLabelOptions, 15, 3};
inline constexpr OptionField ToPlace{SetupAwardLabelOptions, 18, 3};
inline constexpr OptionField PrinterPort{SetupAwardLabelOptions, 22, 1};
} // namespace AwardLabelField

// The value of a number stored as text: leading blanks skipped, the digits up to the first other
// character, 0 without a digit; held to 32767 so that a 16-bit value never overflows.
qint16 leadingNumber(const QString& text);
qint32 leadingNumber32(const QString& text);

// The options record as every reader and writer takes it: padded with blanks or cut to 40.
QString awardLabelRecord(const QString& stored);
// The digit of one position (1-based) of the record, blank when the record is shorter.
QChar recordAt(const QString& record, int position);

// labelinfo's fifteen values, named as the run holds them (16-bit integers, true -1 and false 0;
// cflag and PrintPreview1 use 1 and 0). The run hands in ev and cflag and takes back the others.
struct LabelInfo {
    qint16 start = 0;
    qint16 finish = 0;
    qint16 IndivPlaces = 0;
    qint16 RelayPlaces = 0;
    qint16 row = 0;
    qint16 eject = 0; // never written
    qint16 ev = 0;
    qint16 cflag = 0;
    qint32 team1 = 0;
    qint16 PrintPreview1 = 0;
    qint16 Preview = 0;
    qint16 DQQ = 0;
    qint16 pb = 0;
    qint16 EXX = 0;
    qint16 PRINTSAVED = 0;
};

// What the dialog's controls show. Option numbers are the control indexes (0: none chosen).
struct AwardLabelValues {
    QString Text1[3];          // start event, finish event, places for individuals
    QString txtRelays;
    QString txtrow;
    QString txtBlanks;
    QString txtFROM;
    QString txtTO;
    bool txtrowEnabled = true; // with its caption
    bool txtBlanksEnabled = true;
    bool chkplaces = false;
    bool placesEnabled = false; // txtFROM, txtTO and their captions (blue while enabled)
    int optlabel = 1;           // 1 3x10 sheets, 2 continuous, 3 Dymo type, 4 circular
    int blueFormat = 0;         // the format whose caption is blue, 0 none
    int optLables = 1;          // label choice 1..9
    bool byDivisionEnabled = true;
    bool eachHeatEnabled = true;
    bool ChkDQ = false;
    bool ChkPB = false;
    bool ChkEXH = false;
    bool ChkPrelimAwards = false;
    bool ChkNTCounts = false;
    bool ChkNTCountsEnabled = false;
    QStringList printers; // secondprinter
    int printer = -1;
    QStringList teams;    // comboteams
    int team = -1;
    bool printSavedEnabled = true;
    bool frame4Enabled = true;

    QString printerName() const { return printer >= 0 && printer < printers.size() ? printers[printer] : QString(); }
};

// The presetting of the boxes and options from the record (labelinfo step 2, positions 1-31), and
// the storing of them back into it (the positions the dialog writes; 6 and 32-40 are never
// written). Both take the record as stored and pad it to 40.
void presetFromRecord(const QString& record, qint16 ev, AwardLabelValues& v);
QString storeIntoRecord(const QString& record, const AwardLabelValues& v);
// Position 22 for a printer name: "1", "2" or "3" for the first of "LPT1", "LPT2", "LPT3" it holds;
// `old` otherwise.
QChar printerPortDigit(const QString& printerName, QChar old);
// The port of the port test for a printer name ("LPT1" .. "LPT3"), empty when it names none.
QString testLabelPort(const QString& printerName);

// The dialog's logic: its state between handlers and one function per command and handler.
class AwardLabelDialog
{
public:
    // Loading the window: the choices that depend on the meet, the format, the team list and the
    // novice reminder. The window sets its box lengths itself.
    void load(AwardLabelValues& v);
    // labelinfo before the dialog shows: printers, boxes, options and the 'A' meet reminder.
    // `saving` is the state of ChkSaveLabels of the results screen.
    void preset(AwardLabelValues& v, const LabelInfo& info, bool saving);
    bool presetting() const { return m_presetting; }
    void presetDone() { m_presetting = false; }

    // The closing actions; true when the dialog closes.
    bool cmdok(AwardLabelValues& v);
    bool cmdpreview(AwardLabelValues& v);
    void CmdPrintSaved();
    void cmdcancel();
    // Storing after the dialog is hidden, whatever closed it; then the outputs of labelinfo.
    void store(const AwardLabelValues& v, LabelInfo& info);

    // The handlers.
    void printerClicked(AwardLabelValues& v);
    void formatReleased(AwardLabelValues& v, int format);
    void choiceReleased(AwardLabelValues& v, int choice);
    void placesReleased(AwardLabelValues& v);
    void personalBestReleased(const AwardLabelValues& v);
    // Leaving the start-row box: false (and the box "1") when the row is above 10.
    bool rowLeft(AwardLabelValues& v);

    // "Print &Test Label" and "&Clear all Saved Labels"; the dialog stays open.
    void CmdTest(const AwardLabelValues& v);
    void CmdClearSaved(bool saving);

private:
    bool placesChecked(AwardLabelValues& v);
    void testOnPort(const QString& port);
    void testContinuous();
    void testSheet(const AwardLabelValues& v);

    qint16 m_continue = 0;
    qint16 m_print = 0;
    bool m_preview = false;
    bool m_printSaved = false;
    bool m_presetting = false;
};

// The record positions 47-50 of element 8 for a label printer name (Preview): "1" and the name's
// last three characters when it holds "DMP", else "0" and three blanks.
QString dotMatrixPositions(const QString& printerName);
