/*
 * Moves the scoreboard link's options between a 50-character setup string and the window's values,
 * and sets up the serial port they name. `load` fills the values from the string, `open` checks
 * and configures the port and then saves, and `close` shuts the port and stores port 0. The port
 * chosen last lives in a static that `SaveSettings` writes out, so it has to be set before saving.
 * Loading, saving and closing call `getsetup` before they touch the shared setup values.
 */
#include "timing/scoreboardsetup.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace scoreboardsetup
{
namespace
{
const QString kDoNotInclude = QStringLiteral("Do Not Include");

// Pads or cuts the stored text to exactly 50 characters in place, so callers can index fixed
// positions without a length check. The result refers to the setup value itself, so the `replace`
// in `close` edits the stored element.
QString& element34()
{
    QString& e = meetState().SetupValues[SetupScoreboardOptions];
    e = e.leftJustified(50, QLatin1Char(' '), true);
    return e;
}

// Gives two characters for a port of one or two digits (7 becomes "7 ", 12 stays "12"), so
// replacing positions 5-6 never shifts what follows.
QString portText(int port)
{
    return (QString::number(port) + QStringLiteral("  ")).left(2);
}

// An index of -1 (nothing selected) or one past the list gives an empty name.
QString recordText(const ScoreboardSetupValues& v, int index)
{
    return index >= 0 ? v.records.value(index) : QString();
}
} // namespace

QStringList portNames()
{
    QStringList names{QStringLiteral(" NONE ")};
    for (int k = 1; k <= 99; ++k)
        names << QString::number(k);
    return names;
}

QString portSettings(int linkType)
{
    return linkType == 2 ? QStringLiteral("9600,N,8,1") : QStringLiteral("9600,E,7,2");
}

qint16& ScoreboardPort()
{
    static qint16 port = 0;
    return port;
}

void load(ScoreboardSetupValues& v, int linkType)
{
    v.linkType = linkType;
    v.port = 0;
    getsetup(meetState().SetupValues);
    const QString e = element34();
    const int stored = ValInt(e.mid(5, 2));
    if (stored >= 0 && stored <= 99)
        v.port = stored;
    else if (ScoreboardPort() >= 0 && ScoreboardPort() <= 99)
        v.port = ScoreboardPort();
    // `Opt` is used from index 1, the string from 0, so `Opt[k]` belongs to position k - 1.
    for (int k = 1; k <= 4; ++k)
        v.Opt[k] = e.at(k - 1) == QLatin1Char('1');
    v.ChkInitial = e.at(4) == QLatin1Char('1');
    v.recordsVisible = linkType == 2;
    v.records.clear();
    v.record1 = v.record2 = -1;
    if (linkType != 2)
        return;
    v.records << kDoNotInclude;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT records.namee FROM records ORDER BY records.namee"));
    for (; !rs.eof(); rs.moveNext())
        v.records << rs.field(QStringLiteral("namee")).toString();
    // Both choices start on "Do Not Include" when at least one record set exists; otherwise they
    // stay at -1.
    if (v.records.size() > 1)
        v.record1 = v.record2 = 0;
}

bool open(ScoreboardSetupValues& v)
{
    ScoreboardPort() = static_cast<qint16>(v.port);
    const int number = v.port;
    // The test for a number above 0 lets " NONE " through when the timer has no port either and
    // both numbers are 0.
    if (serialPorts().TimerPort == number && number > 0) {
        MsgBox(QStringLiteral("Must be different from the port used by the CTS Timer!"), vb::OKOnly + vb::Critical,
               QStringLiteral("Reminder"));
        return false;
    }
    bool failed = false;
    CommPort* timer = serialPorts().timerPort;
    if (timer && timer->commPort() == number && timer->portOpen() && !timer->setPortOpen(false))
        failed = true;
    CommPort* board = serialPorts().scoreboardPort;
    if (number > 0 && (v.linkType == 1 || v.linkType == 2)) {
        if (!board) {
            failed = true;
        } else {
            // The port is closed before its number and settings change and reopened last. A failed
            // step does not stop the later ones; one failure is enough for the message.
            if (board->portOpen() && !board->setPortOpen(false))
                failed = true;
            if (!board->setCommPort(number))
                failed = true;
            if (!board->setSettings(portSettings(v.linkType)))
                failed = true;
            if (!board->setInputLen(1))
                failed = true;
            if (!board->setRThreshold(1))
                failed = true;
            if (!board->portOpen() && !board->setPortOpen(true))
                failed = true;
        }
    }
    const QString port = QString::number(number);
    if (failed) {
        // Yes returns before anything is saved and keeps the window up; any other answer goes on
        // to save the choice.
        if (MsgBox(QStringLiteral("Port ") + port + QStringLiteral(" was not setup correctly.\r\rTry a different port?"),
                   vb::YesNo + vb::Question) == vb::Yes)
            return false;
    } else if (number == 0) {
        MsgBox(QStringLiteral("No Scoreboard set."), vb::OKOnly + vb::Information, QStringLiteral("NO port Set"));
    } else {
        MsgBox(QStringLiteral("Port ") + port +
                   QStringLiteral(" is ready to accept communications with the CTS Scoreboeard Computer\r\r"
                                  "and will send the data when requested from the DisplayLink computer."),
               vb::OKOnly + vb::Information, QStringLiteral("Port Now Set"));
    }
    SaveSettings(v);
    return true;
}

void close(ScoreboardSetupValues&)
{
    if (CommPort* board = serialPorts().scoreboardPort; board && board->portOpen())
        board->setPortOpen(false);
    MsgBox(QStringLiteral("Port closed."));
    getsetup(meetState().SetupValues);
    element34().replace(5, 2, QStringLiteral("0 "));
    savesetup(meetState().SetupValues);
    ScoreboardPort() = 0;
    MsgBox(QStringLiteral("Port CLOSED, no communication can be handled."), vb::OKOnly + vb::Information,
           QStringLiteral("Reminder"));
}

void SaveSettings(const ScoreboardSetupValues& v)
{
    getsetup(meetState().SetupValues);
    // Starting from blanks leaves positions 5-6 blank for port 0 and the record names blank for
    // link type 1.
    QString e(50, QLatin1Char(' '));
    for (int k = 1; k <= 4; ++k)
        e[k - 1] = v.Opt[k] ? QLatin1Char('1') : QLatin1Char('0');
    e[4] = v.ChkInitial ? QLatin1Char('1') : QLatin1Char('0');
    if (ScoreboardPort() > 0)
        e.replace(5, 2, portText(ScoreboardPort()));
    e[7] = QString::number(v.linkType).at(0);
    if (v.linkType == 2) {
        const QString first = recordText(v, v.record1);
        const QString second = recordText(v, v.record2);
        // An empty name passes this test and writes 20 blanks, the same as the fill. Longer names
        // are cut to 20.
        if (!first.toUpper().contains(QLatin1String("DO NOT INCLUDE")))
            e.replace(10, 20, first.left(20).leftJustified(20, QLatin1Char(' ')));
        if (second != first && !second.toUpper().contains(QLatin1String("DO NOT INCLUDE")))
            e.replace(30, 20, second.left(20).leftJustified(20, QLatin1Char(' ')));
    }
    meetState().SetupValues[SetupScoreboardOptions] = e;
    savesetup(meetState().SetupValues);
}
} // namespace scoreboardsetup
