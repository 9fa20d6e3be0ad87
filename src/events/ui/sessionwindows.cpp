#include "events/ui/sessionwindows.h"

#include "events/ui/eventwindows.h"
#include "events/ui/frmaddsequence.h"
#include "events/ui/frmeventsequ.h"
#include "events/ui/frmmultievent.h"
#include "events/ui/frmsetsequences.h"
#include "events/ui/meettimes.h"
#include "platform/db/database.h"
#include "platform/val.h"
#include "store/meetstate.h"

void OpenMultiEvent(qint16& evv, qint16& lo, qint16& hi)
{
    form<FrmMultiEvent>()->Loader(evv, lo, hi);
}

void OpenMultiEventFor(qint16 evv)
{
    // The range the groups must cover: that of the existing sub groups, else the event's own.
    Recordset rs = meetState().MeetDatabase->openRecordset(
        QStringLiteral(
            "SELECT sublow, subhigh, low, high FROM events WHERE eventnum = ? ORDER BY val(sublow)"),
        {evv});
    if (rs.eof())
        return;
    qint16 lo = static_cast<qint16>(Val(rs.field(0).toString()));
    qint16 hi = 0;
    const QString ownLow = rs.field(2).toString();
    const QString ownHigh = rs.field(3).toString();
    for (; !rs.eof(); rs.moveNext())
        hi = std::max(hi, static_cast<qint16>(Val(rs.field(1).toString())));
    if (lo == 0 && hi == 0) {
        lo = static_cast<qint16>(Val(ownLow));
        hi = static_cast<qint16>(Val(ownHigh));
    }
    OpenMultiEvent(evv, lo, hi);
}

bool ChooseMeetTimeLineFormat()
{
    meettimes* w = form<meettimes>();
    w->times();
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
    // The event list editor opens these windows through its openers.
    setMultiEventOpener([](qint16 evv) { OpenMultiEventFor(evv); });
    setSetSequencesOpener([] { OpenSetSequences(); });
}
