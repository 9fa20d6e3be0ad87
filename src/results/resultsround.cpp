/*
 * Decides which round of the current event the results screen works on and whether its finals may
 * be opened. The round tests read the shared current event, so GetEventData has to run before
 * them; CheckEvent does this for the selected line, then lets CheckPrelims look for missing
 * prelims results. The choice travels in RoundOption, from which SETROUND and setRoundOptions
 * derive the round letter and the report options.
 */
#include "results/resultsround.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "results/resultsevents.h"
#include "results/resultsstate.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

bool eventHasFinals()
{
    return isPrelimFinalFormat(currentEvent().CurEventFormat);
}

void SETROUND(ResultsScreenState& s)
{
    const QString letter =
        (s.RoundOption == 2 || !eventHasFinals()) ? QStringLiteral("F") : QStringLiteral("P");
    s.RoundFlag = letter;
    meetState().CurRound = letter;
}

void CheckPrelims(ResultsScreenState& s, int eventNumber)
{
    s.FinalsBlocked = false;
    if (!eventHasFinals()) {
        s.FinalsBlocked = true;
        return;
    }
    // A NULL mark reads as 0, so an entry never marked is still checked; only -1 takes it out. An
    // event without such entries leaves the finals open.
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT prelimtime FROM entries WHERE event = ? AND val(ifnull(scr, 0)) <> -1 "
                       "AND val(ifnull(bonus, 0)) <> -1"),
        {eventNumber});
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant t = rs.field(0);
        // A time never stored at all counts as missing too: the message asks for one for each swimmer.
        if (t.isNull() || t.toString().trimmed().isEmpty()) {
            s.FinalsBlocked = true;
            break;
        }
    }
    if (s.FinalsBlocked)
        MsgBox(QString::fromLatin1(roundmsg::PrelimsIncomplete), vb::OKOnly);
}

bool CheckEvent(ResultsScreenState& s)
{
    if (s.EventIndex < 0 || s.EventIndex >= s.EventLines.size())
        return true;
    const QString line = s.EventLines.at(s.EventIndex);
    const int n = eventOfLine(line);
    GetEventData(static_cast<qint16>(n));
    // With 0, the list of all events, the line's round mark is not looked at, though its event is
    // already loaded.
    if (s.ActiveSequence <= 0)
        return true;
    if (roundMarkOf(line) == QLatin1String("F") && eventHasFinals()) {
        // On a refusal RoundOption keeps its value, but the current event is already the refused
        // line's.
        CheckPrelims(s, n);
        if (s.FinalsBlocked)
            return false;
        s.RoundOption = 2;
    }
    return true;
}

void setRoundOptions(ResultsScreenState& s)
{
    ResultsOptions& o = s.Options;
    MeetState& m = meetState();
    if (s.RoundOption == 2) {
        o.chkinclude2Caption = QStringLiteral("Prelim Times");
        m.PrelimAnswer = 0;
        o.chkinclude[4] = true;
        o.chkinclude[5] = true;
        o.chkincludeEnabled[4] = false;
        o.chkincludeEnabled[5] = false;
        s.Commands.CmdBrandNewEnabled = false;
    } else {
        o.chkinclude2Caption = QStringLiteral("Seed Times");
        m.PrelimAnswer = eventHasFinals() ? 1 : 0;
        // Only unlocks the two boxes: after a switch back from Finals they stay ticked.
        o.chkincludeEnabled[4] = true;
        o.chkincludeEnabled[5] = true;
        s.Commands.CmdBrandNewEnabled = true;
    }
}

void PrelimFinalSetup(ResultsScreenState& s)
{
    if (!eventHasFinals() && s.RoundOption == 2) {
        s.RoundOption = 1;
        MsgBox(QString::fromLatin1(roundmsg::NoFinals), vb::OKOnly + vb::Critical,
               QString::fromLatin1(roundmsg::NoFinalsTitle));
        // Leaves before setRoundOptions, so the options and PrelimAnswer stay as they were.
        return;
    }
    setRoundOptions(s);
}

void formatscreen(ResultsScreenState& s)
{
    const bool diving = currentEvent().CurDiving != 0;
    s.Commands.cmdnewheat = diving ? QStringLiteral("Add New Space") : QStringLiteral("Add New Hea&t");
    s.Commands.TimeColumnCaption = diving ? QStringLiteral("Score") : QStringLiteral("Time");
    s.Commands.HeatLaneColumnsVisible = !diving;
}
