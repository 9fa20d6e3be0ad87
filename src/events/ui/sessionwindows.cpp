/*
 * Opens the session windows for the rest of the program and registers a factory for each under its
 * class name. The opening functions get their window through form<T>(), pass the arguments on and,
 * for the time line format, turn the dialog's result into a bool.
 */
#include "events/ui/sessionwindows.h"

#include "events/subgroups.h"
#include "events/ui/eventwindows.h"
#include "events/ui/frmaddsequence.h"
#include "events/ui/frmeventsequ.h"
#include "events/ui/frmmultievent.h"
#include "events/ui/frmsetsequences.h"
#include "events/ui/meettimes.h"

void OpenMultiEvent(qint16& evv, qint16& lo, qint16& hi)
{
    form<FrmMultiEvent>()->Loader(evv, lo, hi);
}

void OpenMultiEventFor(qint16 evv)
{
    // Local limits: whatever the window writes back to them is dropped here, unlike with
    // OpenMultiEvent.
    qint16 lo = 0;
    qint16 hi = 0;
    if (subGroupRange(evv, lo, hi))
        OpenMultiEvent(evv, lo, hi);
}

bool ChooseMeetTimeLineFormat()
{
    meettimes* w = form<meettimes>();
    w->times();
    // Read before unloadWindow, while the text box still exists. Only "-1" counts as cancelled.
    const bool chosen = w->Text1->text() != QLatin1String("-1");
    w->unloadWindow();
    return chosen;
}

void registerSessionWindows()
{
    WindowRegistry::registerFactory(QStringLiteral("FrmSetSequences"), [] { return new FrmSetSequences; });
    WindowRegistry::registerFactory(QStringLiteral("FrmAddSequence"), [] { return new FrmAddSequence; });
    WindowRegistry::registerFactory(QStringLiteral("FrmMultiEvent"), [] { return new FrmMultiEvent; });
    WindowRegistry::registerFactory(QStringLiteral("meettimes"), [] { return new meettimes; });
    WindowRegistry::registerFactory(QStringLiteral("frmeventsequ"), [] { return new frmeventsequ; });
}
