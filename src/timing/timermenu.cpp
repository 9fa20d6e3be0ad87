/*
 * Guards the timer menu commands: each upload or set-up command answers true only once an event
 * list is found, and a refusal has already been reported to the user in a message box. The one
 * command without that check writes the chosen console type straight into the setup values and
 * saves them.
 */
#include "timing/timermenu.h"

#include "platform/prompts.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

namespace timermenu
{
namespace
{
bool haveEventNumbers()
{
    // The count comes back through the reference argument; starting from 0 means an untouched
    // count is refused.
    qint16 count = 0;
    CountEventNumbers(count);
    if (count < 1)
        MsgBox(QStringLiteral("You must have an event list entered first!"), vb::OKOnly + vb::Critical,
               QStringLiteral("Warning"));
    return count >= 1;
}
} // namespace

bool SetupElectronicTimer()
{
    MsgBox(
        QStringLiteral("Corvalen communicates with a large group of timers that\r"
                       "permit you to import the times and splits at the click of a button.\r\r"
                       "The Colorado Timer and the Daktronics 6000 and 2000 also send the\r"
                       "backup button times so that you may correct any invalid times easily.\r\r"
                       "These two timers also permit you to figure all the times for a failed\r"
                       "heat (timer did not start at the beginning of the race) from the watch times.\r\r"
                       "Corvalen also communicates with Colorado and Daktronics\r"
                       "Scoreboards so that the names of the athletes in each heat are automatically\r"
                       "delivered to the scoreboard software which then displays them on the scoreboard.\r\r"
                       "When scoreboard interfaces are used, data is automatically requested and sent\r"
                       "by Corvalen without operator intervention."),
        vb::OKOnly + vb::Information, QStringLiteral("Timers/Scoreboard"));
    QStringList lines;
    qint16 count = 0;
    LoadEventLines(lines, count, 0);
    if (count < 1) {
        MsgBox(QStringLiteral("No event list entered yet!"), vb::OKOnly + vb::Critical,
               QStringLiteral("Warning"));
        return false;
    }
    // Set only after the list check, so a refused set-up leaves the earlier mode in place.
    meetState().TimerSetupMode = 1;
    return true;
}

bool UploadToColorado()
{
    return haveEventNumbers();
}

bool UploadToDaktronicsAllowed()
{
    return haveEventNumbers();
}

void MakeDaktronicsTheTimer(QChar type)
{
    // A reference into the shared setup values, so the edit below is already in what savesetup
    // receives.
    QString& options = meetState().SetupValues[SetupTimerOptions];
    // Index 1 must exist before it is written. Padding never shortens, so later options survive:
    // an empty element with type 6 becomes a blank and "6", while "01xy" becomes "06xy".
    options = options.leftJustified(2, QLatin1Char(' '));
    options[1] = type;
    savesetup(meetState().SetupValues);
}
} // namespace timermenu
