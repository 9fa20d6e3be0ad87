#include "platform/val.h"
#include "sheets/sheetbuild.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

// The first row of a block gets its line count once the block is complete; a block that has no
// first row yet has nothing to receive it.

void UpdateLineCount1(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    if (s.NoBlockYet)
        return;
    if (s.BlockStart > 0)
        b.rows.setNext(s.BlockStart, s.BlockLines);
    s.BlockLines = 0;
}

void UpdateLineCount2(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    if (s.BlockStart > 0)
        b.rows.setNext(s.BlockStart, s.PrevPsych ? s.HeadLines + 1 : s.BlockLines);
}

void UpdateLineCount3(SheetBuild& b)
{
    HeatSheetBuilder& s = b.s;
    if (s.BlockStart > 0)
        b.rows.setNext(s.BlockStart, s.BlockLines);
    s.BlockLines = 0;
    s.MarkBlockStart = true;
    s.InFirstHeat = false;
}

void UpdateNewPageCount(SheetBuild& b)
{
    if (!b.o.ChkNewPage || !b.rows.hasRows())
        return;
    b.rows.setNewPage(b.rows.lastRow());
    b.s.BlockLines = 0;
    b.s.HeadLines = 1;
}

QString heatCode(const SheetBuild& b, qint32 heat, bool emptyLane)
{
    const HeatSheetBuilder& s = b.s;
    const QString& format = currentEvent().CurEventFormat;
    const bool heatSheet = b.o.opt == sheetdoc::HeatSheets || b.o.opt == sheetdoc::SingleTeam;
    bool finalsRound;
    if (b.o.optnumbers != 4)
        finalsRound = finalsChosen(b.o);
    else
        finalsRound = emptyLane ? s.RoundCode == QLatin1String("F") : s.SeqRound == QLatin1String("F");
    if (heatSheet && finalsRound && isPrelimFinalFormat(format)) {
        const qint32 t = s.TotalHeats;
        const bool fastFirst = currentEvent().CurFinalLetter == QLatin1String("F");
        if (heat == t)
            return fastFirst && t == 2   ? QStringLiteral("888")
                   : fastFirst && t == 3 ? QStringLiteral("777")
                                         : QStringLiteral("999");
        if (heat == t - 1)
            return fastFirst && t == 2 ? QStringLiteral("999") : QStringLiteral("888");
        if (heat == t - 2)
            return fastFirst && t == 3 ? QStringLiteral("999") : QStringLiteral("777");
        return QStringLiteral("0");
    }
    if (Val(format) != 7 && !s.PsychMode && s.InFirstHeat)
        return QStringLiteral("1111");
    return QStringLiteral("0");
}

TimeChoice timeChoice(const SheetBuild& b)
{
    const HeatSheetBuilder& s = b.s;
    const CurrentEvent& cur = currentEvent();
    TimeChoice c;
    const bool showsFinals = s.InSequence ? s.SeqRound == QLatin1String("F") : finalsChosen(b.o);
    c.prelimTime = isPrelimFinalFormat(cur.CurEventFormat) && showsFinals;
    c.finalTime = s.EarlyResultsPass;
    c.diving = cur.CurDiving != 0;
    return c;
}
