/*
 * Builds the rows of a heat sheet document in a scratch table and then hands them to the output
 * step. PRINTNOW opens one transaction and runs Driver, which goes through the chosen events or
 * sequence entries; for each it decides the round and the listing mode, loads the entrants and
 * writes a row per entrant. The position within heat, lane, block and event is kept in the
 * HeatSheetBuilder that the helper functions also work on, so the order of assignments and calls
 * matters throughout. A heat listing fills empty lanes between entrants, while a ranked listing
 * (PsychMode) numbers them by place. A stop or a database error ends the build without output.
 */
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "sheets/sheetbuild.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"

namespace
{

// Psych sheets by time printed with alternates (setup element 69: the at-large number in characters
// 1-5, the alternates in 6-10; a single blank otherwise): the entry after which the separator row
// "ALTERNATES ===" follows, or 0 for none. Read afresh for each row, so each build sees the element
// as it is now.
int alternatesAfter(const HeatSheetOptions& o)
{
    if (o.opt != sheetdoc::PsychSheets || o.OptPsych != 1)
        return 0;
    const QString value = setupValue(SetupAlternates).trimmed();
    // After trimming, five characters or fewer hold no second number, so there are no alternates.
    if (value.size() <= 5)
        return 0;
    // With "16   4" the first five characters give 16 and the rest gives 4, so the separator
    // follows the 16th entry.
    const double atLarge = Val(value.left(5));
    const double alternates = Val(value.mid(5, 5));
    return atLarge >= 1 && alternates > 0 ? static_cast<int>(atLarge) : 0;
}

const char* const NotBuilt = "The document was not built.";

// Next lets the build go on, also when there was nothing to list. Stop travels up through listing
// and eventBody to run, which then returns false.
enum class Flow { Next, Stop };

// Holds references only, so the SheetBuild must outlive it. Progress through the document is
// stored in s rather than here, because the helpers called with b or s need to see it.
class Driver
{
public:
    explicit Driver(SheetBuild& build) : b(build), s(build.s), o(build.o) {}

    // Builds the document's rows; false when it ended without output (its message shown).
    bool run()
    {
        s.ExtrasWritten = false;
        s.EarlyResultsPass = false;
        // -1 means that no first row of a block is known yet; listing tests for a value above 0
        // before it writes a line count there.
        s.BlockStart = -1;
        s.MarkBlockStart = false;

        if (o.opt == sheetdoc::LabelsForCards && o.chklabel == 1) {
            // Places three filler rows for each label row above the chosen one: label row 3 gives
            // (3 - 1) * 3 = 6 of them, label row 1 none.
            const qint32 r = ValInt(o.txtLabelRow);
            for (qint32 i = 0; r > 0 && i < (r - 1) * 3; ++i) {
                b.rows.addNew();
                b.rows.set(QStringLiteral("HEAT"), QStringLiteral("9999"));
                b.rows.update();
            }
        }
        // Blank cards need no events, so they are finished before the event state is set up.
        if (o.opt == sheetdoc::LaneCards && o.chkblanks) {
            blankCards();
            return true;
        }

        const MeetState& m = meetState();
        s.RoundLanes = s.ScreenLaneCount > 0 ? s.ScreenLaneCount : m.LaneCount;
        s.NoBlockYet = true;
        // 0 differs from a real event number, so the first entrant is taken as the start of a new
        // event.
        s.LastEventNum = 0;
        s.RowOrder = o.opt == sheetdoc::PsychSheets ? -9999 : 0;
        if (o.opt == sheetdoc::PsychSheets)
            s.PrevPsych = false;
        s.LastSeqOrder = 0;
        s.SequenceNo = 0;
        s.AnyRows = false;
        s.BlockLines = 0;
        s.HeadLines = 1;
        s.DoneAlternating.clear();
        s.DoneAlternatingCount = 0;
        // A step below 1 would keep the loop from ever reaching EndEvent.
        const int step = s.EventStep < 1 ? 1 : s.EventStep;
        for (int pos = s.StartEvent; pos <= s.EndEvent; pos += step) {
            s.RangePos = static_cast<qint16>(pos);
            if (eventBody() == Flow::Stop)
                return false;
        }
        return true;
    }

private:
    SheetBuild& b;
    HeatSheetBuilder& s;
    const HeatSheetOptions& o;

    void blankCards()
    {
        // A count of zero or less writes no cards.
        const qint32 n = RoundHalfEven(Val(o.txtblanks));
        for (qint32 i = 0; i < n; ++i) {
            b.rows.addNew();
            b.rows.set(QStringLiteral("EVENT"), QStringLiteral(" "));
            b.rows.set(QStringLiteral("EVNUM"), QString::fromLatin1(BlankCardEvent));
            b.rows.set(QStringLiteral("HEAT"), QStringLiteral("0"));
            b.rows.set(QStringLiteral("LANE"), QStringLiteral("0"));
            b.rows.set(QStringLiteral("NAMEE"),
                       QStringLiteral("NAME:") + QString(21, QLatin1Char('_')) + QLatin1Char(' '));
            b.rows.set(QStringLiteral("AGE"), QStringLiteral("  "));
            b.rows.set(QStringLiteral("TEAM"),
                       QStringLiteral("TEAM ") + QString(22, QLatin1Char('_')) + QLatin1Char(' '));
            b.rows.set(QStringLiteral("TIME"), QStringLiteral(" "));
            b.rows.update();
        }
        // Set even when the count was zero, so PRINTNOW goes on to the output and does not report
        // missing athletes.
        s.AnyRows = true;
    }

    // With optnumbers 4 the document follows a sequence, and each entry names its own round;
    // otherwise the round chosen in the options holds for the whole document.
    bool showsPrelims() const
    {
        return o.optnumbers != 4 ? o.Opttimedfinal == 1 : s.SeqRound == QLatin1String("P");
    }
    bool showsFinals() const
    {
        return o.optnumbers != 4 ? finalsChosen(o) : s.SeqRound == QLatin1String("F");
    }

    // Loads the event and decides whether it is listed by rank. It only ever switches PsychMode
    // on, so the caller has to clear it first, and later code can read currentEvent() without
    // loading again.
    void roundDecision()
    {
        s.DivingSplit = false;
        s.ScoredPass = false;
        GetEventData(s.EventNum);
        const CurrentEvent& cur = currentEvent();
        if (o.Opttimedfinal == 1 && cur.CurSequenceFormat == QLatin1String("P"))
            s.PsychMode = true;
        if (cur.CurDiving) {
            s.PsychMode = true;
            s.DivingSplit = true;
        }
        if (s.EarlyResultsPass)
            s.PsychMode = true;
    }

    // Handles one position of the range, in up to two rounds of the outer loop: the normal
    // listing, then the results listing if one is due. EarlyResultsPass tells the two apart and is
    // cleared after the second, so the next position starts with a normal listing.
    Flow eventBody()
    {
        // Reset outside the loop, so the extras are written once per position and not again for
        // the results listing.
        s.ExtrasWritten = false;
        for (;;) {
            s.PsychRank = 0;
            s.InFirstHeat = true;
            // The total is kept at 1 or more, so the progress display never gets a zero total.
            dobar(b.progress, s.RangePos, s.EndEvent < 1 ? 1 : s.EndEvent);
            // Blanks match neither "P" nor "F", so outside a sequence the round tests below fail.
            s.SeqFormat = QStringLiteral(" ");
            s.SeqRound = QStringLiteral(" ");
            s.InSequence = false;
            if (o.optnumbers == 4) {
                // A position past the end of the list gives order 0. The column name order is
                // quoted in the query because it is an SQL keyword.
                s.SeqOrder = s.RangePos < s.SequenceOrders.size() ? s.SequenceOrders[s.RangePos] : 0;
                Recordset entry = meetDatabase().openRecordset(
                    QStringLiteral(
                        "SELECT evnum, pf, fmt FROM allsequences WHERE \"order\" = ? AND sequ = ?"),
                    {int(s.SeqOrder), int(s.ActiveSequenceId)});
                // A position whose entry is gone builds nothing (not the event numbered like the position).
                if (entry.eof())
                    return Flow::Next;
                s.EventNum = static_cast<qint16>(ValInt(entry.field(0).toString()));
                s.SeqRound = entry.field(1).toString().trimmed();
                s.SeqFormat = entry.field(2).toString().trimmed();
                s.InSequence = true;
            } else {
                s.EventNum = s.RangePos;
            }
            // An event in DoneAlternating is passed over here. The results listing is exempt,
            // since its event may have entered that list during the normal listing just before.
            if (!s.EarlyResultsPass && s.DoneAlternating.contains(s.EventNum))
                return Flow::Next;

            // Has to come before roundDecision, which can set the flag but never clears it;
            // otherwise the mode of the previous event would carry over.
            s.PsychMode = false;
            if (o.opt == sheetdoc::PsychSheets) {
                s.PsychMode = true;
                s.DivingSplit = false;
                s.ScoredPass = false;
            } else {
                roundDecision();
                if (s.InSequence && s.SeqFormat == QLatin1String("P"))
                    s.PsychMode = true;
            }
            // The round decision loaded the event already (psych sheets load it here).
            if (o.opt == sheetdoc::PsychSheets)
                GetEventData(s.EventNum);
            const CurrentEvent& cur = currentEvent();
            if (cur.CurEventFormat.isEmpty())
                return Flow::Next;

            // The sub age groups of a multi-age event in finals; the results listing is one for the
            // whole event, after its last sub group.
            const bool finals = finalsChosen(o);
            s.SubGroup = 0;
            if (!s.EarlyResultsPass && finals && cur.CurMultiAge && meetState().MeetTypeCode == 1) {
                s.SubGroupCount = 0;
                // The call gets a local copy, so s.EventNum keeps its value whatever happens to
                // the argument.
                qint16 event = s.EventNum;
                GetSubAgeGroups(s.SubGroupLows, s.SubGroupHighs, event, s.SubGroupCount);
                s.SubGroup = s.SubGroupCount > 0 ? 1 : 0;
            }
            // Runs once per sub age group, or just once when SubGroup is 0. With a SubGroupCount
            // of 3 it lists groups 1, 2 and 3 without reloading the event.
            for (;;) {
                if (finals && cur.CurMultiAge && s.SubGroup > 0) {
                    // Sub groups are stored by letter: 64 + 1 is "A", 64 + 2 is "B". The first
                    // character of the group's desc replaces the event format, and a blank stands
                    // in for a missing one so that the format is not empty.
                    const QString desc =
                        meetDatabase()
                            .scalar(QStringLiteral("SELECT desc FROM events WHERE eventnum = ? AND sub = ?"),
                                    {int(s.EventNum), QString(QChar(64 + s.SubGroup))})
                            .toString();
                    currentEvent().CurEventFormat = desc.isEmpty() ? QStringLiteral(" ") : desc.left(1);
                }
                // Read after the sub group has replaced the format, because the round and the lane
                // count below depend on it.
                const bool pf = isPrelimFinalFormat(currentEvent().CurEventFormat);
                if (o.Opttimedfinal == 1 && pf) {
                    s.RoundCode = QStringLiteral("P");
                    s.RoundLanes = cur.CurPrelimLanes;
                } else {
                    s.RoundCode = QStringLiteral("F");
                    s.RoundLanes = cur.CurFinalLanes;
                }
                // A sequence entry's own round overrides the choice made above. Prelim lanes are
                // used only if the event really has prelims and finals.
                if (s.InSequence && (s.SeqRound == QLatin1String("P") || s.SeqRound == QLatin1String("F"))) {
                    s.RoundCode = s.SeqRound;
                    // The lanes of the round the rows show.
                    s.RoundLanes =
                        s.RoundCode == QLatin1String("P") && pf ? cur.CurPrelimLanes : cur.CurFinalLanes;
                }
                qint16 lanes = s.RoundLanes;
                GetLaneNumbers(lanes);
                s.EventNumText = QString::number(s.EventNum);
                s.PsychCount = 0;
                // Each ranked row takes this number as its HEAT and lowers it by one: 0, -1, -2 in
                // a normal listing and -1000, -1001 in the results listing. The start value -1000
                // also marks the first results row.
                s.PsychHeat = s.EarlyResultsPass ? -1000 : 0;

                if (listing() == Flow::Stop)
                    return Flow::Stop;

                // Set only after the listing, because entrantLoop needs the mode of the listing
                // before it to close that block.
                s.PrevPsych = s.PsychMode;
                if (!s.EarlyResultsPass && finals && s.SubGroup >= 1 && s.SubGroup <= s.SubGroupCount - 1) {
                    ++s.SubGroup;
                    continue;
                }
                break;
            }
            // The results listing comes after the last sub group. In a sequence it also needs an
            // entry for the finals round.
            const bool results = !s.EarlyResultsPass && finals && s.EarlyResultsOn &&
                                 (o.optnumbers != 4 || s.RoundCode == QLatin1String("F")) &&
                                 Val(currentEvent().CurEventFormat) <= 3;
            if (!results) {
                s.EarlyResultsPass = false;
                return Flow::Next;
            }
            s.EarlyResultsPass = true;
        }
    }

    // Lists one event or sub group. A diving event can take two passes, and the loop relies on
    // GetEntrants to move ScoredPass on, since nothing here changes it.
    Flow listing()
    {
        for (;;) {
            // Events swum in alternation are written by alternating() instead, but a ranked
            // listing treats them like other events.
            if (currentEvent().CurAlternating >= 1 && !s.PsychMode) {
                alternating(b);
                return s.QueryFailed ? Flow::Stop : Flow::Next;
            }
            GetEntrants(o, s);
            if (s.QueryFailed)
                return Flow::Stop;
            if (s.Entrants.recordCount() == 0) {
                if (s.DivingSplit && s.ScoredPass)
                    continue; // the first diving pass found none: the second is listed instead
                // An event without entrants gives back the mode of the last listing that had some,
                // so PrevPsych keeps describing the rows really written.
                s.PsychMode = s.SavedPsych;
                return Flow::Next;
            }
            s.SavedPsych = s.PsychMode;
            s.AnyRows = true;
            forcedFirstHeat();
            const bool firstDivingPass = s.DivingSplit && s.ScoredPass;
            if (!firstDivingPass) {
                // Differs from the text of a numbered heat, so the first entrant opens one. The
                // first diving pass leaves this state as it was.
                s.LastHeatText = QStringLiteral("0");
                s.MarkBlockStart = true;
                s.EventStartRow = true;
            }
            if (entrantLoop() == Flow::Stop)
                return Flow::Stop;

            if (s.BlockLines > 1) {
                // The entrant loop fills lanes only up to an entrant or at a heat change, so the
                // empty lanes after the last entrant are filled here.
                s.UpToLane = s.RoundLanes;
                s.FillToEnd = true;
                // The line count of the block goes into its first row, which could not be known
                // until all its rows were written.
                fillEmptyLanes(b);
                if (s.BlockStart > 0)
                    b.rows.setNext(s.BlockStart, s.PsychMode ? s.HeadLines + 1 : s.BlockLines);
            }
            finalsAlternates(b);
            if (s.DivingSplit && s.ScoredPass)
                continue; // the second diving pass
            return Flow::Next;
        }
    }

    // Decides whether the first row is to show heat 1 although its entrant swims in another heat.
    // It moves the recordset to its start, and entrantLoop does so again before reading.
    void forcedFirstHeat()
    {
        s.ForceFirstHeat = false;
        s.Entrants.moveFirst();
        if (s.Entrants.eof())
            return;
        const CurrentEvent& cur = currentEvent();
        auto heatOf = [&](const char* name) {
            // A missing column counts as heat 0.
            const int i = s.Entrants.fieldIndex(QString::fromLatin1(name));
            return i >= 0 ? ValInt(s.Entrants.field(i).toString()) : 0;
        };
        qint32 heat = 0;
        if (isPrelimFinalFormat(cur.CurEventFormat)) {
            if (showsPrelims())
                heat = heatOf("prelimheat");
            else if (showsFinals())
                heat = heatOf("finalheat");
            else
                return;
        } else {
            if (s.FinalHeatLimit != 0)
                return;
            heat = heatOf("finalheat");
        }
        const QString start = o.txtHeatStart.trimmed();
        // A start heat that is blank, 0, 1 or not a number counts as starting at the first heat.
        const bool startAtOne = start.isEmpty() || Val(start) == 0 || Val(start) == 1;
        s.ForceFirstHeat = heat != 1 && o.opt != sheetdoc::SingleTeam &&
                           !(cardsOrLabels(o) && cardsTeamChosen(o)) && !o.chkHTML && startAtOne;
    }

    // Writes the row of the current entrant, then reads the next one and fills the lanes left over
    // in the old heat if the heat changes. The caller must make sure that there is at least one
    // entrant, because the first is read without a test for the end.
    Flow entrantLoop()
    {
        const CurrentEvent& cur = currentEvent();
        const MeetState& m = meetState();
        const bool finishJudge = o.opt == sheetdoc::FinishJudge;
        const bool relay = cur.CurEventIR == QLatin1String("R");
        s.Entrants.moveFirst();
        const EntrantColumns columns(s.Entrants);
        b.entrant = readEntrant(s.Entrants, columns);
        GETHEATLANE(o, s);
        if (s.StopBuild)
            return Flow::Stop;
        for (;;) {
            s.FillToEnd = false;
            // Within a sequence the order number decides, because one event can appear there
            // twice, for example for its prelims and its finals.
            const bool newEvent = s.InSequence ? s.SeqOrder != s.LastSeqOrder : s.EventNum != s.LastEventNum;
            if (newEvent) {
                // These calls come before BlockLines is set to 2, while it still holds the count
                // of the previous event.
                UpdateLineCount1(b);
                s.LanePos = 1;
                UpdateNewPageCount(b);
                if ((!s.NoBlockYet && s.PrevPsych) || (s.BlockLines > 0 && !s.PrevPsych))
                    UpdateLineCount2(b);
                s.NoBlockYet = false;
                s.BlockLines = 2;
                if (s.PsychMode)
                    s.HeadLines = 2;
                s.EventStartRow = true;
                s.MarkBlockStart = true;
            } else {
                s.EventStartRow = false;
            }
            if (!s.PsychMode) {
                // RowOrder grows once per heat here, so the rows of a heat share one ORDER; in a
                // ranked listing it grows with each row.
                if (QString::number(s.CurHeat) != s.LastHeatText || s.EventNum != s.LastEventNum) {
                    s.LanePos = 1;
                    if (b.rows.hasRows() && !s.EventStartRow && s.BlockLines > 0)
                        UpdateLineCount3(b);
                    ++s.RowOrder;
                    // Adds the heat's own line. A new event starts at 2, its first heat makes that
                    // 3, and eight entrants at one line each bring it to 11, not counting lines
                    // added elsewhere.
                    s.BlockLines = s.BlockLines < 1 ? 1 : s.BlockLines + 1;
                }
            } else {
                ++s.RowOrder;
                ++s.PsychRank;
            }
            // Fills the empty lanes in front of this entrant before the row is begun, so that they
            // come earlier in the table.
            s.UpToLane = s.CurLane;
            s.FillHeat = s.CurHeat;
            fillEmptyLanes(b);

            b.rows.addNew();
            if (!s.ExtrasWritten) {
                GetEvExtras(b);
                s.ExtrasWritten = true;
            }
            b.rows.set(QStringLiteral("ORDER"), s.RowOrder);
            b.rows.set(QStringLiteral("POINTS"),
                       s.PsychMode ? QString::number(s.PsychRank) : QStringLiteral(" "));
            SetEvent(b);
            b.rows.set(QStringLiteral("EVENT"), s.EventTitle.left(35));
            const TimeChoice choice = timeChoice(b);
            if (s.PsychMode) {
                b.rows.set(QStringLiteral("HEAT"), QString::number(s.PsychHeat));
                // Must be read before PsychHeat is lowered, or no row would be recognised as the
                // first of the results.
                const bool resultsHead = s.PsychHeat == -1000;
                --s.PsychHeat;
                ++s.PsychCount;
                if (s.PsychCount == 1) {
                    s.TieRun = 0;
                } else {
                    // RawTime still holds the previous entrant's time, since it is replaced only
                    // further down. Equal times share a place: 60.10, 61.20, 61.20, 62.00 give
                    // TieRun 0, 0, 1, 0 and places 1, 2, 2, 4. Times of 9999 and above, or diving
                    // scores of 10 and below, never tie.
                    const double previous = Val(s.RawTime);
                    const double now = Val(shownTime(b.entrant, choice));
                    const bool tie = choice.diving ? (now == previous && previous > 10)
                                                   : (now == previous && previous < 9999);
                    s.TieRun = tie ? s.TieRun + 1 : 0;
                }
                b.rows.set(QStringLiteral("LANE"), QString::number(s.PsychCount - s.TieRun));
                b.rows.set(QStringLiteral("PLACE"),
                           resultsHead ? QStringLiteral("2222") : QStringLiteral("0"));
            } else {
                QString heat = QString::number(s.CurHeat);
                QString lane = QString::number(s.CurLane);
                // Used up by the first row. LastHeatText below still takes the real heat, so the
                // detection of a heat change is not disturbed.
                if (s.ForceFirstHeat) {
                    heat = QStringLiteral("1");
                    s.ForceFirstHeat = false;
                }
                if (cardsOrLabels(o) && o.chkheatlane) {
                    heat = QStringLiteral("-1");
                    if (o.opt == sheetdoc::LaneCards) {
                        heat = QStringLiteral("0");
                        lane = QStringLiteral("0");
                    }
                }
                b.rows.set(QStringLiteral("HEAT"), heat);
                b.rows.set(QStringLiteral("totalheats"), QString::number(s.TotalHeats));
                b.rows.set(QStringLiteral("LANE"), lane);
                b.rows.set(QStringLiteral("PLACE"), heatCode(b, s.CurHeat, false));
                ++s.LanePos;
            }
            s.LastHeatText = QString::number(s.CurHeat);

            s.NameText = FormatName1(o, b.entrant, relay, m.PreferredEntry != 0);
            b.rows.set(QStringLiteral("NAMEE"), s.NameText);
            if (o.ChkEXH)
                b.rows.set(QStringLiteral("EXHIB"), b.entrant.exhibition);
            // A finish judge line counts double.
            s.BlockLines += finishJudge ? 2 : 1;
            b.rows.set(QStringLiteral("AGE"), SetAgeGender(o, b.entrant, relay, m.MeetTypeCode, s.GradeText));
            b.rows.set(QStringLiteral("TEAM"), FormatTeam(o, b.entrant));
            const TimeTexts t = SetTime(o, b.entrant, choice);
            s.RawTime = t.raw;
            s.TimeText = t.text;
            b.rows.set(QStringLiteral("TIME"), t.field);
            // Replaces the TEAM and TIME set above. The lane is read back from the row being
            // built, so LANE has to be set before this; lane 4 gives "PLACE  4  _______".
            if (finishJudge) {
                b.rows.set(QStringLiteral("TEAM"),
                           QStringLiteral("PLACE  ") +
                               b.rows.get(QStringLiteral("LANE")).toString().trimmed() +
                               QStringLiteral("  _______"));
                b.rows.set(QStringLiteral("TIME"), QStringLiteral(" "));
            }
            b.rows.set(QStringLiteral("EVNUM"), s.EventNumText);
            if (o.chkrelaynames && relay && !finishJudge)
                relayLines(b);
            // Updated only after the row is filled, because the new event and new heat tests at
            // the top compare with the previous entrant.
            s.LastEventNum = s.EventNum;
            if (s.InSequence)
                s.LastSeqOrder = s.SeqOrder;
            if (finishJudge)
                b.rows.set(QStringLiteral("MESSAGE1"), QString::fromLatin1(sheetmsg::FinishJudge));
            if (s.PsychMode)
                b.rows.set(QStringLiteral("NEXT"), 1);
            b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
            if (o.opt == sheetdoc::LabelsForCards && m.MastersMeet)
                b.rows.set(QStringLiteral("cut1"), b.entrant.reg);
            const qint64 row = b.rows.update();
            // The first row written after a block begins is remembered, so that its line count can
            // be stored there later.
            if (s.MarkBlockStart) {
                s.BlockStart = row;
                s.MarkBlockStart = false;
            }
            // The separator takes its own ORDER, HEAT and SEQUENCE but leaves PsychCount alone, so
            // after 16 entries the first alternate is still number 17.
            if (s.PsychMode && s.PsychCount > 0 && s.PsychCount == alternatesAfter(o)) {
                // where the alternates begin
                b.rows.addNew();
                b.rows.set(QStringLiteral("ORDER"), ++s.RowOrder);
                b.rows.set(QStringLiteral("POINTS"), QStringLiteral(" "));
                b.rows.set(QStringLiteral("EVENT"), s.EventTitle.left(35));
                b.rows.set(QStringLiteral("HEAT"), QString::number(s.PsychHeat));
                --s.PsychHeat;
                b.rows.set(QStringLiteral("LANE"), QStringLiteral("==="));
                b.rows.set(QStringLiteral("PLACE"), QStringLiteral("0"));
                b.rows.set(QStringLiteral("NAMEE"), QStringLiteral("ALTERNATES ==="));
                b.rows.set(QStringLiteral("EVNUM"), s.EventNumText);
                b.rows.set(QStringLiteral("NEXT"), 1);
                b.rows.set(QStringLiteral("SEQUENCE"), ++s.SequenceNo);
                b.rows.update();
                s.BlockLines += 1;
            }

            // Keeps the heat being left, because GETHEATLANE below moves CurHeat on to the next
            // entrant's heat.
            s.FillHeat = s.CurHeat;
            s.Entrants.moveNext();
            if (s.Entrants.eof())
                return Flow::Next;
            s.UpToLane = s.CurLane;
            b.entrant = readEntrant(s.Entrants, columns);
            GETHEATLANE(o, s);
            if (s.StopBuild)
                return Flow::Stop;
            const bool heatChanges = QString::number(s.CurHeat) != s.LastHeatText ||
                                     (!s.InSequence && s.EventNum != s.LastEventNum);
            // With 8 lanes, a LanePos of 7 still leaves lanes to fill, while 9 means the heat is
            // complete.
            if (heatChanges && s.LanePos <= s.RoundLanes) {
                s.UpToLane = s.RoundLanes;
                s.FillToEnd = true;
                fillEmptyLanes(b);
            }
        }
    }
};

// The callback may be empty. An empty text with -1 is the signal that ends the display.
void hideProgress(const SheetProgress& progress)
{
    if (progress)
        progress(QString(), -1);
}

} // namespace

// Builds and outputs one document. The emptying of the table and all new rows belong to one
// transaction, and the output starts only after the commit. An error skips the commit, shows its
// message and returns.
void PRINTNOW(const HeatSheetOptions& options, HeatSheetBuilder& s, const SheetProgress& progress)
{
    if (s.StopBuild)
        return;
    // Labels always show team initials.
    HeatSheetOptions o = options;
    if (o.opt == sheetdoc::LabelsForCards)
        o.optteam = 1;

    bool built = false;
    {
        BusyPointer busy;
        try {
            // Checked before anything else, since rows.clear() below empties the table of this
            // name.
            if (!SheetRows::isScratchTable(s.ReportTableName))
                throw DbError(
                    DbErrc::TableNotFound,
                    QStringLiteral("%1 is not a scratch table of the heat sheets.").arg(s.ReportTableName));
            // The column goes through a 16-bit local, which is copied back afterwards so that the
            // builder holds the result.
            qint16 column = static_cast<qint16>(s.RelayColumn);
            FindRelayColumn(column, s.ReportTableName);
            s.RelayColumn = column;
            if (!meetState().ReportDatabase)
                throw DbError(DbErrc::NotOpen, QStringLiteral("The report database is not open."));
            Database& report = *meetState().ReportDatabase;
            Transaction tx(report);
            SheetRows rows(report, s.ReportTableName);
            rows.clear();
            SheetBuild b(o, s, rows, progress);
            built = Driver(b).run();
            // A build that stopped or found no athletes is committed without this finishing step.
            if (built && s.AnyRows)
                completeRows(b);
            // Also a build that stopped on its own message keeps the rows it wrote, readable.
            tx.commit();
        } catch (const DbError& e) {
            // The return below skips the call after the block, so the progress display is ended
            // here, before the message appears.
            hideProgress(progress);
            MsgBox(QString::fromLatin1(NotBuilt) + QLatin1Char('\r') + QLatin1Char('\r') + notSavedReason(e),
                   vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
            return;
        }
        s.Entrants.close();
        hideProgress(progress);
    }
    // The build has already shown its own message, so nothing more is said.
    if (!built)
        return;
    if (!s.AnyRows) {
        MsgBox(QString::fromLatin1(sheetmsg::NoAthletes) + QLatin1Char('\r') + QLatin1Char('\r') +
                   QLatin1String(sheetmsg::CheckRound),
               vb::Exclamation, QString::fromLatin1(sheetmsg::Reminder));
        return;
    }
    // Runs outside the block above, so the busy pointer is gone and the transaction is closed by
    // now.
    outputDocument(o, s);
}
