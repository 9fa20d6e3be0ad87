/*
 * Turns the event-range choices of the options into the builder's start, end, step and parity
 * through GetEventRange, with a refusal reported in StopBuild.
 */
#include "platform/val.h"
#include "sheets/sheetoptions.h"
#include "store/eventranges.h"

#include <limits>

namespace
{
// Text whose number lies outside the qint16 range gives 0, so the cast cannot overflow: 40000
// becomes 0, while 12.5 rounds to the even 12.
qint16 boxNumber(const QString& text)
{
    const double v = Val(text);
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<qint16>(RoundHalfEven(v));
}
} // namespace

void Sequence(const HeatSheetOptions& o, HeatSheetBuilder& s)
{
    // The sequence id stands in characters 41 to 45 of the list item.
    s.ActiveSequenceId = boxNumber(o.ComboSequences.mid(40, 5));
    if (s.ActiveSequenceId == 0 && (o.opt == sheetdoc::MeetDuration || o.opt == sheetdoc::WarmupTotals))
        return;

    s.StartEvent = boxNumber(o.txtstartnum);
    s.EndEvent = boxNumber(o.txtendnum);
    s.OddEven = o.optnumbers == 2 ? ParityEven : o.optnumbers == 3 ? ParityOdd : 0;
    s.UseSequence = o.optnumbers == 4 ? RangeBySequence : RangeByNumbers;

    qint16 refused = 0;
    qint16 count = 0;
    QVector<qint16> orders = s.SequenceOrders;
    GetEventRange(orders, s.UseSequence, s.OddEven, s.StartEvent, s.EndEvent, s.EventStep, refused,
                  s.ActiveSequenceId, count);
    // The orders of a sequence replace the kept ones only when the sequence has entries.
    if (s.UseSequence == RangeBySequence && count > 0)
        s.SequenceOrders = orders;
    // A sequence without entries ends at event 0.
    if (s.UseSequence == RangeBySequence && count < 1)
        s.EndEvent = 0;
    s.StopBuild = refused != 0;
}
