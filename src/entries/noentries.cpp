#include "entries/noentries.h"

#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

void saveNoEntriesReminder(bool dontShowAgain)
{
    QString& element = setupValue(SetupNoEntriesReminder);
    qsizetype lead = 0;
    while (lead < element.size() && element.at(lead) == QLatin1Char(' '))
        ++lead;
    QString value = fixWidth(element.mid(lead), 6);
    value[0] = dontShowAgain ? QLatin1Char('N') : QLatin1Char('Y');
    element = value;
    savesetup(meetState().SetupValues);
}
