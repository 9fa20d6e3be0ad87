/*
 * Reads the heat and lane of the current entrant, and stops the build with a message when the
 * entrant has not been seeded. GETHEATLANE uses prelimsSide to choose between the prelim and the
 * final columns, then leaves its result in CurHeat, CurLane and StopBuild of the builder state.
 */
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

bool prelimsSide(const HeatSheetOptions& o, const HeatSheetBuilder& s)
{
    if (!s.InSequence)
        return o.Opttimedfinal == 1;
    if (s.SeqRound == QLatin1String("P"))
        return true;
    // Round F counts as the prelim side when the event does not have the prelim and final format.
    return s.SeqRound == QLatin1String("F") && !isPrelimFinalFormat(currentEvent().CurEventFormat);
}

void GETHEATLANE(const HeatSheetOptions& o, HeatSheetBuilder& s)
{
    s.StopBuild = false;
    if (s.PsychMode)
        return;
    const CurrentEvent& cur = currentEvent();
    // Both tests are needed: prelimsSide can also be true for an event without the prelim and
    // final format, whose places are read from the final columns.
    const bool prelims = prelimsSide(o, s) && isPrelimFinalFormat(cur.CurEventFormat);
    const Recordset& e = s.Entrants;
    auto text = [&](const char* name) {
        const int i = e.fieldIndex(QString::fromLatin1(name));
        return i >= 0 ? e.field(i).toString() : QString();
    };
    bool known = !e.eof() && !e.bof();
    if (known) {
        const int heat = e.fieldIndex(QString::fromLatin1(prelims ? "prelimheat" : "finalheat"));
        const int lane = e.fieldIndex(QString::fromLatin1(prelims ? "prelimlane" : "finallane"));
        // A heat or lane the query does not return, or a Null one, counts as not seeded.
        known = heat >= 0 && lane >= 0 && !e.field(heat).isNull() && !e.field(lane).isNull();
        if (known) {
            s.CurHeat = static_cast<qint16>(ValInt(e.field(heat).toString()));
            s.CurLane = static_cast<qint16>(ValInt(e.field(lane).toString()));
        }
    }
    // Heat 0 counts as not seeded unless DivingSplit is set, where any heat that could be read is
    // accepted.
    if (known && (s.DivingSplit || s.CurHeat >= 1))
        return;

    const QString cr = QStringLiteral("\r");
    const QString team = text("namee").trimmed().toUpper();
    QString who;
    if (cur.CurEventIR == QLatin1String("I"))
        who = QStringLiteral("Athlete: ") + text("first").trimmed().toUpper() + QLatin1Char(' ') +
              text("last").trimmed().toUpper() + QLatin1Char(' ') + team;
    else
        who = QStringLiteral("Relay: ") + team + QLatin1Char(' ') + text("first").trimmed().toUpper();
    MsgBox(QString::fromLatin1(sheetmsg::SeedAllFirst) + cr + cr + who + cr + cr +
               QStringLiteral("in event ") + text("event").trimmed() + QLatin1String(sheetmsg::NotSeededYet) +
               cr + cr + cr + QLatin1String(sheetmsg::Remember),
           vb::Critical, QString::fromLatin1(sheetmsg::Reminder));
    s.StopBuild = true;
}
