/*
 * Maps the timer options string to the panel frame to show and to the boxes that receive the
 * current heat and race. The second character of the options picks the main timer, and a
 * two-character number at index 22 names a backup timer, which counts only while the backup button
 * carries the backup caption. frameFor and SetTimerHeat decode the same codes separately, so a new
 * timer type has to be added to both. The last two functions normalise or change single option
 * strings.
 */
#include "timing/timerpanel.h"

#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

namespace timerpanel
{
namespace
{
int backupNumber(const QString& options)
{
    // Padding to 24 characters guarantees that indexes 22 and 23 exist, so a short options string
    // yields two blanks here instead of a partial field. With "02" in that place the result is 2.
    return ValInt(options.leftJustified(24, QLatin1Char(' ')).mid(22, 2));
}

bool backupView(const QString& options, const QString& caption)
{
    // Both conditions are needed: a configured backup alone does not switch the view until the
    // button shows the backup caption.
    return backupNumber(options) > 0 && caption == QLatin1String(BackupViewCaption);
}
} // namespace

FrameChoice frameFor(const QString& options, const QString& backupButtonCaption)
{
    FrameChoice c;
    // Options shorter than two characters give an empty code, which matches no branch and leaves
    // the default choice.
    const QString code = options.mid(1, 1);
    const auto is = [&code](const char* codes) {
        // The size test must come first, because at(0) on an empty code would be out of range.
        return code.size() == 1 && QByteArray(codes).contains(code.at(0).toLatin1());
    };
    if (code == QLatin1String("1")) {
        c = {QStringLiteral("frmColorado"), QString(), QStringLiteral("cmdGetC(0)"), true};
    } else if (is("6A")) {
        c = {QStringLiteral("frmdak6000"), QString(), QStringLiteral("cmdgetracedak"), true};
    } else if (code == QLatin1String("2")) {
        // Codes 2 to 5 share one frame and differ only in the second text.
        c = {QStringLiteral("frmDak"), QStringLiteral("Daktronics 1000"), QString(), true};
    } else if (code == QLatin1String("3")) {
        c = {QStringLiteral("frmDak"), QStringLiteral("Omega OSM 6"), QString(), true};
    } else if (code == QLatin1String("4")) {
        c = {QStringLiteral("frmDak"), QStringLiteral("KyroTech"), QString(), true};
    } else if (code == QLatin1String("5")) {
        c = {QStringLiteral("frmDak"), QStringLiteral("TimeTech"), QString(), true};
    } else if (code == QLatin1String("7")) {
        c = {QStringLiteral("frmBestBet"), QString(), QStringLiteral("cmdgetbbb"), true};
    } else if (code == QLatin1String("8")) {
        c = {QStringLiteral("FrameTYM"), QString(), QString(), false};
    } else if (is("9E")) {
        // Codes 9 and E share the frame and its button; only the text tells them apart.
        c = {QStringLiteral("FrmIST"),
             code == QLatin1String("E") ? QStringLiteral("Superior Swim Timing")
                                        : QStringLiteral("IST Timer"),
             QStringLiteral("CmdISTGETRACE"), true};
    } else if (code == QLatin1String("C")) {
        c = {QStringLiteral("FrmWTS"), QString(), QStringLiteral("CmdWTSGetRace"), true};
    } else if (code == QLatin1String("D")) {
        c = {QStringLiteral("FrmDolphin"), QString(), QStringLiteral("CmdGetRaceDolphin"), true};
    } else if (code == QLatin1String("B")) {
        c = {QStringLiteral("FrmTM"), QString(), QString(), true};
    }
    // Runs last because it replaces the whole main choice: code 1 with backup 2 ends on FrmWTS,
    // not frmColorado. A backup number above 2 keeps the main frame.
    if (backupView(options, backupButtonCaption)) {
        if (backupNumber(options) == 1)
            c = {QStringLiteral("FrmDolphin"), QString(), QStringLiteral("CmdGetRaceDolphin"), true};
        else if (backupNumber(options) == 2)
            c = {QStringLiteral("FrmWTS"), QString(), QStringLiteral("CmdWTSGetRace"), true};
    }
    return c;
}

void SetTimerHeat(TimerPanelValues& v, const QString& options, const QString& backupButtonCaption,
                  qint16 resultsHeat, qint16 eventNumber)
{
    const QString heat = QString::number(resultsHeat);
    // This number feeds the race boxes of codes 1, 6, A and 7; the Dolphin box takes TimerRace
    // instead.
    const qint16 race = timerNumbers().TimerEvent;
    const QString code = options.mid(1, 1);
    if (code == QLatin1String("1")) {
        v.txtHeatCol = heat;
        v.txtRCol = QString::number(race);
    } else if (code == QLatin1String("6") || code == QLatin1String("A")) {
        v.txtHeatDaktronic6000 = heat;
        v.txtRaceDaktronic6000 = QString::number(race);
    } else if (code == QLatin1String("2") || code == QLatin1String("3") || code == QLatin1String("4") ||
               code == QLatin1String("5")) {
        v.txtDAKheat = heat;
        v.txtDAKheater = QStringLiteral("1");
        // An event number of 0 is shown as 1, as is a race of 0 for code 7 below; codes 1, 6 and A
        // show the 0 itself.
        v.txtDAKeventer = eventNumber != 0 ? QString::number(eventNumber) : QStringLiteral("1");
    } else if (code == QLatin1String("7")) {
        v.txtHeatBB = heat;
        v.txtraceBB = race != 0 ? QString::number(race) : QStringLiteral("1");
    } else if (code == QLatin1String("8")) {
        v.TYMHeat = heat;
    } else if (code == QLatin1String("9") || code == QLatin1String("E")) {
        v.TXTISTHeat = heat;
    } else if (code == QLatin1String("C")) {
        v.TxtWTSHeat = heat;
    } else if (code == QLatin1String("D")) {
        v.txtHeatDolphin = heat;
        v.TxtRaceDolphin = QString::number(timerNumbers().TimerRace);
    } else if (code == QLatin1String("B")) {
        v.TxtTMHeat = heat;
    }
    // Unlike in frameFor, the backup adds to the main timer's boxes instead of replacing them, so
    // both frames hold the same heat when the user switches between them.
    if (backupView(options, backupButtonCaption)) {
        if (backupNumber(options) == 1) {
            v.txtHeatDolphin = heat;
            v.TxtRaceDolphin = QString::number(timerNumbers().TimerRace);
        } else if (backupNumber(options) == 2) {
            v.TxtWTSHeat = heat;
        }
    }
}

QString normalisedButtonOptions(const QString& element37)
{
    // Appending two zeros before the final cut always gives exactly two characters: an empty
    // element becomes "00", "1" becomes "10" and "123" becomes "12".
    return (element37.trimmed().left(2) + QStringLiteral("00")).left(2);
}

void automaticModeOff()
{
    QString& element = meetState().SetupValues[SetupAutoPrintOptions];
    // The switch sits at index 4, so a shorter element is first filled with blanks: "1" becomes
    // "1", three blanks and "0". Characters after index 4 are kept. The change is made in the
    // shared setup values only; nothing is saved to the setup file here.
    element = element.leftJustified(5, QLatin1Char(' '));
    element.replace(4, 1, QStringLiteral("0"));
}
} // namespace timerpanel
