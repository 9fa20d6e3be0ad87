// The scoring run's spine: the start, the pass loop over kinds, genders and divisions, the event loop
// without breakdown, the outputs and the end step.

#include "scoring/scoringrun.h"
#include "scoring/scoringdb.h"

#include "scoring/scoringcache.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/statement.h"

#include <QHash>

#include <algorithm>
#include <optional>

#include <cmath>

namespace
{

// Sequencee: the range reloaded from the boxes, or from the active sequence.
void Sequencee(ScoringState& state, const ScoringScreenOptions& options)
{
    // Every gender pass reads the range afresh, since the parity adjustment and the sequence
    // lookup below may have changed it. Outside sequence mode the numbers from the boxes are the
    // final range.
    state.ActiveSequenceId = SequenceItemId(options.ComboSequences);
    state.RangeStart = qint16(Val(options.txtstartnum));
    state.RangeEnd = qint16(Val(options.txtendnum));
    adjustParity(state, options);
    if (state.RangeMode != 1)
        return;
    if (state.ActiveSequenceId <= 0) {
        // Without a sequence the positions would have no events.
        MsgBox(QString::fromLatin1(scoringmsg::NoSequence));
        // The flag is the way a refusal reaches the caller, which must test it right after the
        // call and clear it, or the next run would start out aborted.
        state.RangeAborted = true;
        return;
    }
    qint16 mode = RangeBySequence;
    qint16 parity = 0;
    qint16 refused = 0;
    GetEventRange(state.SequenceOrder, mode, parity, state.RangeStart, state.RangeEnd, state.RangeStep, refused,
                  state.ActiveSequenceId, state.SequenceRowCount);
    state.SequenceEventCount = state.SequenceRowCount;
    // From here on the range counts positions in the sequence and not event numbers. An even or
    // odd step of 2 would leave out every other position, so it goes back to 1.
    state.RangeStep = 1;
    if (refused != 0 || state.SequenceRowCount <= 0)
        state.RangeAborted = true;
}

// The gender pass from the score type and the pass before; false when the score type names none.
void chooseGenderPass(ScoringState& state, qint16& scoreType)
{
    // The gender of the pass before decides the next one, with -1 meaning that none has run. Type
    // 7 goes from -1 to combined, from there to male with more to come, and then to female as the
    // last. A type outside 1 to 7 changes nothing.
    const qint16 before = state.PassGender;
    const auto set = [&](qint16 gender, bool more, const char* letter) {
        state.PassGender = gender;
        state.MoreGenderPasses = more;
        state.GenderLetter = QString::fromLatin1(letter);
    };
    switch (scoreType) {
    case 1: set(0, false, "F"); break;
    case 2: set(1, false, "M"); break;
    case 3: before == -1 ? set(0, true, "F") : set(1, false, "M"); break;
    case 4: set(2, false, "F"); break;
    case 5:
        if (before == -1) {
            set(0, true, "F");
        } else {
            set(2, false, "F");
            // Clearing the type touches the copy run() makes for each kind, so the individual
            // passes and later divisions still start from the type that was asked for.
            scoreType = 0;
        }
        break;
    case 6: before == -1 ? set(2, true, "F") : set(1, false, "M"); break;
    case 7:
        if (before == -1) {
            set(0, true, "F");
        } else if (before == 0) {
            set(1, true, "M");
        } else {
            set(2, false, "F");
            scoreType = 0;
        }
        break;
    default: break;
    }
}

// The team list from `teams`, highest id first; false when there is none.
bool buildTeamList(ScoringState& state)
{
    state.TeamList.clear();
    state.TeamTotals.clear();
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT NAMEE, INITIALS, TEAMID FROM teams ORDER BY TEAMID DESC"));
    for (; !rs.eof(); rs.moveNext()) {
        const int index = int(state.TeamList.size()) + 1;
        // Each team is one fixed-width text: name in 0 to 29, initials in 30 to 35, TEAMID in 36
        // to 45, then its number counted from 1. WriteScoreSection and SCORESEED cut it at these
        // columns. TeamTotals runs parallel, one total for each entry.
        state.TeamList.push_back(fitText(rs.field(0).toString().trimmed(), 30) +
                                 fitText(rs.field(1).toString().trimmed(), 6) +
                                 fitText(rs.field(2).toString(), 10) + fitText(QString::number(index), 5));
        state.TeamTotals.push_back(0.0F);
    }
    state.TeamCount = int(state.TeamList.size());
    return state.TeamCount > 0;
}

// The report rows emptied: the first write of a run. When another computer holds the file past the
// retries, nothing has been changed yet and the director is told so.
void clearReportRows()
{
    try {
        retryWhenBusy([] { scoringRunReportDb().execute(QStringLiteral("DELETE FROM hstable")); });
    } catch (const DbError& e) {
        // A busy file is told to the user here and turned into ScoringStopped, which SCORETHEM
        // ends without a second message. Other database errors go on unchanged and are shown
        // there.
        if (!e.isBusy())
            throw;
        const QString text = QString::fromLatin1(scoringmsg::NotStarted);
        MsgBox(text, vb::Critical);
        throw ScoringStopped{text};
    }
}

// A run given up because another computer holds the meet file: what was saved and what was not.
QString busyStopText(const ScoringRunCache& cache)
{
    // The tests follow the order of the saves in run(): points, report rows, outputs. The first
    // one not reached names what is missing.
    if (!cache.pointsSaved)
        return QString::fromLatin1(scoringmsg::PointsNotSaved);
    if (!cache.reportWritten)
        return QString::fromLatin1(scoringmsg::ReportNotWritten);
    return QString::fromLatin1(scoringmsg::OutputsNotDone);
}

// Stopped means that ScoreChoose ended the run. The caller then returns at once, before any
// section, points or report rows are written.
enum class LoopEnd { Done, Stopped };

// The `score` flag of the event in hand, of its sub event when `multi`.
QString eventScoreFlag(ScoringState& state, bool multi)
{
    // Sub events count from 1, so 1 gives "A" and 3 gives "C". For an event taken whole the first
    // row decides. When no row matches, the empty answer is not "NO" and the event is scored.
    const QString sub = QString(QChar(64 + state.CurSubIndex));
    for (const ScoringRunCache::EventRow& r : scoringEventRows(state.RunCache.get(), state.CurScoreEvent))
        if (!multi || r.sub == sub)
            return r.score;
    return QString();
}

// The sub events a pass over the event in hand scores (0 alone when the event is not split). At a row
// of a defined sequence: those the row names that no earlier row of the pass did; none for a prelims
// row, the one sub event of a finals row that names one.
QVector<qint16> subEventsToScore(const ScoringState& state, const SequenceRound* row,
                                 QSet<QPair<qint16, qint16>>& scored)
{
    // Without a row the range is a plain one and every sub event is returned. The split flag comes
    // from the current event, so the caller must have loaded that event and settled its flag
    // before.
    const bool split = currentEvent().CurMultiAge != 0;
    if (row && !row->scores)
        return {};
    qint16 only = 0; // 0 every sub event; -1 none (a letter the event does not have)
    if (row && split && !row->sub.isEmpty()) {
        const QChar c = row->sub.at(0);
        // "B" becomes 2. A text of several characters or one outside A to Z becomes -1, which
        // matches no sub event, so the row scores nothing.
        only = row->sub.size() == 1 && c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? qint16(c.unicode() - 64)
                                                                                       : qint16(-1);
    }
    QVector<qint16> subs;
    for (qint16 sub = split ? 1 : 0; sub <= (split ? state.SubEventCount : 0); ++sub) {
        if (only != 0 && sub != only)
            continue;
        if (row) {
            // If two finals rows name event 5 without a letter, the first takes all its sub events
            // and the second gets an empty list. The set belongs to one pass, so the next pass
            // scores them again.
            const QPair<qint16, qint16> key{state.CurScoreEvent, sub};
            if (scored.contains(key))
                continue;
            scored.insert(key);
        }
        subs << sub;
    }
    return subs;
}

// The event loop without age breakdown.
LoopEnd scoreEvents(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16 sequenceFlag)
{
    const bool pentathlon = options.chkscoretype[3] == 1;
    QSet<QPair<qint16, qint16>> scored; // (event, sub event) already scored at an earlier row
    // CurScoreEvent does double duty: in sequence mode it is the position while the loop steps and
    // the event number inside the body. EventLoopPosition keeps the position and puts it back
    // before the next step.
    for (state.CurScoreEvent = state.RangeStart; state.CurScoreEvent <= state.RangeEnd;
         state.CurScoreEvent = qint16(state.CurScoreEvent + state.RangeStep)) {
        view.dobar(state.CurScoreEvent, state.RangeEnd);
        state.EventLoopPosition = state.CurScoreEvent;
        std::optional<SequenceRound> row;
        if (sequenceFlag == 2) {
            row = SequenceRoundAt(state, state.CurScoreEvent);
            state.CurScoreEvent = row->event;
        }
        // Fills the shared current event, which ce then refers to. Helpers called below read the
        // same object.
        scoringEventData(state.RunCache.get(), state.CurScoreEvent);
        CurrentEvent& ce = currentEvent();
        if (ce.CurScored != 0) {
            state.SubEventCount = 0;
            if (ce.CurMultiAge != 0 && state.CurSubIndex == 0) {
                state.CurSubIndex = 1;
                const int subs = int(scoringEventRows(state.RunCache.get(), state.CurScoreEvent).size());
                if (subs > 1)
                    state.SubEventCount = qint16(subs);
                // An event marked as split but with fewer than two rows is scored as a whole. This
                // must come before subEventsToScore, which reads the flag. The cached copy of the
                // event keeps its old value.
                if (state.SubEventCount < 2)
                    ce.CurMultiAge = 0;
            }
            const QVector<qint16> subs = subEventsToScore(state, row ? &*row : nullptr, scored);
            int next = 0;
            state.CurSubIndex = subs.value(0);
            // A combined pass scores a mixed event for each sex in turn; a single-sex event (a
            // multi-age one too) once, in its own sex's step, so no other step clears its places.
            const bool twice = ce.CurEventSex == QLatin1String("X");
            if (state.PassGender == 1)
                state.GenderLetter = QStringLiteral("M");
            else if (state.PassGender == 2)
                state.GenderLetter = QStringLiteral("F");
            else
                state.GenderLetter = twice ? QStringLiteral("F") : ce.CurEventSex;
            // A pass for one sex leaves out events of the other sex. An empty list, as a prelims
            // row gives, also has to stop here, because the loop below runs its body at least once
            // and reads subs[0].
            const bool skipped = subs.isEmpty() || (ce.CurEventSex == QLatin1String("F") && state.PassGender == 1) ||
                                 (ce.CurEventSex == QLatin1String("M") && state.PassGender == 2);
            // Runs all sub events for one sex, then all again for the other when twice is set. A
            // mixed event with sub events A and B in a combined pass goes A and B for F, then A
            // and B for M.
            while (!skipped) {
                const bool multi = ce.CurMultiAge != 0 && state.CurSubIndex > 0;
                if (eventScoreFlag(state, multi) != QLatin1String("NO")) {
                    if (!pentathlon)
                        FETCHPOINTS(state);
                    AssignPoints(state, options);
                    // The test follows AssignPoints because the event's state is judged after its
                    // points are assigned. Individual passes take individual events alone, while
                    // team passes take relays as well.
                    if (!state.EventIncomplete &&
                        (state.PassKind == 0 || ce.CurEventIR == QLatin1String("I"))) {
                        if (ScoreChoose(state, options)) {
                            view.hideProgress();
                            return LoopEnd::Stopped;
                        }
                        ScoreAnEvent(state, options);
                    }
                }
                if (++next < subs.size()) {
                    state.CurSubIndex = subs[next];
                    continue;
                }
                if (state.PassGender == 0 && state.GenderLetter == QLatin1String("F") && twice) {
                    state.GenderLetter = QStringLiteral("M");
                    next = 0;
                    state.CurSubIndex = subs[0];
                    continue;
                }
                if (state.PassGender == 0 && twice)
                    state.GenderLetter = QStringLiteral("F");
                break;
            }
        }
        // Back to 0, since the next split event is set up just when the index is 0.
        state.CurSubIndex = 0;
        if (sequenceFlag == 2 && state.SequenceEventCount > 0)
            state.CurScoreEvent = state.EventLoopPosition;
    }
    view.hideProgress();
    return LoopEnd::Done;
}

bool fromResultsEntry()
{
    // The same test as the function of this name in the score report code; each file has its own
    // copy, so a change to the mode text has to be made in both.
    return meetState().CurrentTeamScoresMode.left(1) == QLatin1String("1");
}

// The outputs read hstable, so this runs after the report rows are flushed. A page run does not go
// through PrintScoreOutputs and so leaves teamscores alone. An output mode of 2 makes neither page
// nor print unless the page flag is set.
void runOutputs(ScoringState& state, ScoringScreenOptions& options, qint16 htmlFlag)
{
    if (state.MissingResultsCount > 0 && !fromResultsEntry())
        MsgBox(QString::fromLatin1(scoringmsg::ScoresIncomplete), vb::Exclamation | vb::OKOnly,
               QString::fromLatin1(scoringmsg::ScoresIncompleteTitle));
    WriteScoreFile(state, options);
    if (htmlFlag == 1)
        WriteScorePage(state, options);
    else if (meetState().ScoreOutputMode != 2)
        PrintScoreOutputs(state, options);
}

// The run itself; returns whether it ends through the end step.
bool run(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16& startEvent,
         qint16& endEvent, qint16& sequenceFlag, qint16& teamIndivFlag, qint16& scoreTypeArg, qint16& htmlFlag,
         qint16& ageFlag)
{
    MeetState& ms = meetState();
    state.RangeStart = startEvent;
    state.RangeEnd = endEvent;
    state.MissingResultsCount = 0;
    state.RangeStep = 1;
    adjustParity(state, options);
    // A seed projection has its own loop, rows and report, and uses nothing of the passes below.
    if (options.opttype == 1) {
        SCORESEED(state, options);
        return true;
    }
    // With several divisions and none chosen the run starts at division 1 and moves on at the foot
    // of the loop. Otherwise it stays with the chosen one, or with 0 for no division.
    if (options.optmultdiv == 2 && ms.ScoreDivision == 0)
        state.CurScoreDivision = 1;
    else
        state.CurScoreDivision = ms.ScoreDivision > 0 ? ms.ScoreDivision : 0;
    state.PassGender = -1;
    state.PassKind = -1;
    state.MoreGenderPasses = false;
    state.IndivPassFollows = false;
    // The file name is asked for before the old report rows are cleared, so a cancelled dialog
    // leaves the last report as it was.
    if (options.chkhtml == 1 && ms.ScoreOutputMode != 1) {
        state.SaveDialogCancelled = false;
        const QString file = view.scorePageFileName();
        view.repaintMeetResults();
        if (file.isEmpty()) {
            state.SaveDialogCancelled = true;
            return true;
        }
        state.ScoreHtmlFile = file;
    }
    if (ms.ScoreOutputMode == 1)
        state.ScoreHtmlFile = ms.ScoreHtmlPath;
    clearReportRows();
    state.SectionCount = 0;
    state.FirstPassSection = 1;
    const bool masters = ms.MastersMeet != 0;
    const bool divisions = options.optmultdiv == 2;

    // One turn scores one kind, team or individual, in one division, and the inner loop makes its
    // gender passes. With both kinds wanted, the team turn sets IndivPassFollows and comes back
    // here for the individual one.
    for (;;) {
        if (teamIndivFlag == 0 || teamIndivFlag == 1) {
            state.PassKind = teamIndivFlag;
            state.IndivPassFollows = false;
        } else if (state.PassKind == -1) {
            state.PassKind = 0;
            state.IndivPassFollows = true;
        } else {
            state.PassKind = 1;
            state.IndivPassFollows = false;
            // The gender passes start over for the individual kind; otherwise chooseGenderPass
            // would carry on from the last team pass.
            state.PassGender = -1;
        }
        // A fresh copy for each kind, because chooseGenderPass may set it to 0.
        qint16 scoreType = scoreTypeArg;
        state.CurSubIndex = 0;
        do {
            state.CurSubIndex = 0;
            state.CurAgeGroup = 0;
            state.LoadedDivision = 0;
            chooseGenderPass(state, scoreType);
            // User-defined groups serve individual scoring only: a team pass is scored whole.
            const bool userGroupsTeamPass = options.optages == 2 && !masters && state.PassKind == 0;
            if ((ageFlag == 1 && !userGroupsTeamPass) || masters)
                SetUpAgeGroups(state, options, view, ageFlag);
            if (!divisions) {
                if (!buildTeamList(state)) {
                    MsgBox(QString::fromLatin1(scoringmsg::NoTeams));
                    return false;
                }
            } else {
                // The division's teams come with its first event; none until then.
                state.TeamList.clear();
                state.TeamTotals.clear();
                state.TeamCount = 0;
            }
            state.RangeMode = sequenceFlag == 2 ? 1 : 2;
            Sequencee(state, options);
            // The flag is cleared here so that the next run does not inherit it. Returning false
            // makes SCORETHEM leave out the end step.
            if (state.RangeAborted) {
                state.RangeAborted = false;
                return false;
            }
            state.RangeEndCopy = state.RangeEnd;
            state.IndivCount = 0;
            state.IndivList.clear();
            state.IndivTotals.clear();
            state.IndivAthleteIds.clear();
            // In a masters meet the kind of pass overrides the age flag: individual passes are
            // broken down by age group, team passes are not. The caller's variable changes too, as
            // it is passed by reference.
            if (masters)
                ageFlag = state.PassKind == 1 ? 1 : 0;
            // A masters meet without individual age groups scores its individual passes whole.
            const bool breakdown = ageFlag == 1 && !userGroupsTeamPass && state.AgeGroupCount > 0;
            if (breakdown) {
                if (ScoreAgeGroups(state, options, view, sequenceFlag, scoreType))
                    return true;
            } else {
                if (scoreEvents(state, options, view, sequenceFlag) == LoopEnd::Stopped)
                    return true;
            }
            if (!breakdown)
                WriteScoreSection(state, options, false);
            // Ranks just the sections of this pass. If the first pass wrote sections 1 to 3,
            // FirstPassSection becomes 4 and the next pass ranks from there, leaving the finished
            // ones alone.
            RankSections(state, options, state.FirstPassSection, state.SectionCount);
            state.FirstPassSection = state.SectionCount + 1;
        } while (state.MoreGenderPasses);
        if (state.IndivPassFollows)
            continue;
        if (divisions && ms.ScoreDivision == 0) {
            // The next division that has rows; numbers up to 11 are tried.
            bool found = false;
            // Gaps in the numbering are passed over: after division 2, with rows for 2 and 5, the
            // search tries 3 and 4 and stops at 5. All pass fields then return to their starting
            // values, so each division gets the full set of kinds and genders.
            while (!found && state.CurScoreDivision <= 10) {
                ++state.CurScoreDivision;
                found = !meetDatabase()
                             .scalar(QStringLiteral("SELECT 1 FROM divisions WHERE NUM = ? LIMIT 1"),
                                     {state.CurScoreDivision})
                             .isNull();
            }
            if (found) {
                state.PassGender = -1;
                state.PassKind = -1;
                state.MoreGenderPasses = false;
                state.IndivPassFollows = false;
                continue;
            }
        }
        break;
    }
    // The places and points of the whole run in one commit, then the report rows of every pass in one
    // of their own (a second handle on the file: one transaction across both would wait on itself).
    writeRunPoints(*state.RunCache);
    flushScoreReportRows(*state.RunCache);
    // Set before the outputs, so that a busy file during them is reported as outputs not done and
    // not as a report that was not written.
    state.RunCache->reportWritten = true;
    runOutputs(state, options, htmlFlag);
    return true;
}

// An entry in seed order. The team is an index into TeamList and TeamTotals, not a team id, and
// stays -1 when the team is not in the list; such an entry gets no points.
struct SeedEntry {
    int team = -1; // TeamList index
    QString seed;
};

// The points of each seed position of the event in hand (index = position from 1).
QVector<float> seedPositionPoints(ScoringState& state, const QVector<SeedEntry>& entries, int limit)
{
    const int n = state.PointPlaceCount;
    QVector<float> points(n + 11, 0.0F);
    QVector<int> counts(state.TeamCount, 0);
    const auto value = [&](int place) {
        // A place outside the point table is worth 0, so the index never leaves the list.
        return place >= 0 && place < state.PointsByPlace.size() ? state.PointsByPlace[place] : 0.0F;
    };
    QVector<int> run; // positions of the current run of equal seed texts
    // Entries with equal seeds share their points evenly. If positions 2 and 3 were given 5 and 4,
    // both end with 9 / 2 = 4.5. A run of one keeps its points.
    const auto closeRun = [&] {
        if (run.size() >= 2) {
            float sum = 0.0F;
            for (int p : run)
                sum += points[p];
            for (int p : run)
                points[p] = sum / float(run.size());
        }
        run.clear();
    };
    int given = 0;
    bool any = false;
    QString previous;
    for (int i = 0; i < entries.size(); ++i) {
        const int position = i + 1;
        const int team = entries[i].team;
        // An entry over its team's limit is passed over and uses up no points. With six places
        // worth 7, 5, 4 and so on, a limit of 1 and seeds from teams A, A, B, position 1 gets 7,
        // position 2 nothing and position 3 gets 5.
        if (team < 0 || counts[team] >= limit || given >= n || position >= n)
            continue;
        ++given;
        ++counts[team];
        points[position] = value(given);
        // The run is closed before the new position joins it, so the averaging covers the earlier
        // equal seeds alone. Seeds are compared as text, not as numbers.
        if (!any || entries[i].seed != previous)
            closeRun();
        run.push_back(position);
        any = true;
        previous = entries[i].seed;
    }
    closeRun();
    return points;
}

} // namespace

void adjustParity(ScoringState& state, const ScoringScreenOptions& options)
{
    // Moves the start up to the first number of the wanted parity and steps by two: a start of 5
    // with even events gives 6, 8, 10. Even wins if both boxes are set. Without either box the
    // step is left as it was.
    if (options.ChkEvenOnly == 1 || options.ChkOddOnly == 1)
        state.RangeStep = 2;
    if (options.ChkEvenOnly == 1) {
        if (state.RangeStart % 2 != 0)
            ++state.RangeStart;
    } else if (options.ChkOddOnly == 1) {
        if (state.RangeStart % 2 == 0)
            ++state.RangeStart;
    }
}

bool takesMixedRelays(const ScoringState& state)
{
    // Of the two steps scoreEvents makes over a mixed event in a combined pass, this is true for
    // the F step alone, so whatever depends on it happens once and not twice.
    return state.PassGender == 0 && state.GenderLetter == QLatin1String("F") &&
           currentEvent().CurEventSex == QLatin1String("X");
}

SequenceRound SequenceRoundAt(const ScoringState& state, int position)
{
    // The position leads to an order number, and that to the row of the active sequence. A
    // position outside the list gives order 0.
    const qint16 order = position >= 0 && position < state.SequenceOrder.size() ? state.SequenceOrder[position] : 0;
    ScoringRunCache* cache = state.RunCache.get();
    if (cache) {
        // The result is kept by position for the rest of the run, so the active sequence must stay
        // the same while one cache is in use.
        const auto it = cache->sequenceRounds.constFind(qint16(position));
        if (it != cache->sequenceRounds.constEnd())
            return *it;
    }
    SequenceRound round;
    // The order number stands in as the event when the row is missing or names no event.
    round.event = order;
    Statement row = meetDatabase().prepare(QStringLiteral(
        "SELECT evnum, pf, sub FROM allsequences WHERE \"order\" = ? AND sequ = ? ORDER BY rowid LIMIT 1"));
    row.bindAll({order, state.ActiveSequenceId});
    if (row.step()) {
        if (!row.value(0).isNull())
            round.event = qint16(Val(row.value(0).toString()));
        // A row scores unless its round is "P", in either case and with blanks around it ignored.
        // An empty round therefore scores.
        round.scores = row.value(1).toString().trimmed().compare(QLatin1String("P"), Qt::CaseInsensitive) != 0;
        round.sub = row.value(2).toString().trimmed().toUpper();
    }
    if (cache)
        cache->sequenceRounds.insert(qint16(position), round);
    return round;
}

qint16 SequenceEventAt(const ScoringState& state, int position)
{
    return SequenceRoundAt(state, position).event;
}

bool SessionNamesRound(const ScoringState& state, qint16 event, qint16 subIndex)
{
    // Sub event 2 is looked for as "B". A row without a letter covers every sub event, and a
    // subIndex of 0 accepts any scoring row of the event.
    const QString letter = subIndex > 0 ? QString(QChar(64 + subIndex)) : QString();
    for (int p = 1; p <= state.SequenceEventCount; ++p) {
        const SequenceRound r = SequenceRoundAt(state, p);
        if (r.event == event && r.scores && (subIndex == 0 || r.sub.isEmpty() || r.sub == letter))
            return true;
    }
    return false;
}

QSet<qint16> SessionScoringEvents(const ScoringState& state)
{
    // Prelims rows are left out, and an event named by several scoring rows is held once.
    QSet<qint16> events;
    for (int p = 1; p <= state.SequenceEventCount; ++p) {
        const SequenceRound r = SequenceRoundAt(state, p);
        if (r.scores)
            events.insert(r.event);
    }
    return events;
}

void SCORESEED(ScoringState& state, const ScoringScreenOptions& options)
{
    if (!buildTeamList(state)) {
        MsgBox(QString::fromLatin1(scoringmsg::NoTeams));
        return;
    }
    QHash<qint64, int> teamIndex;
    // Going through the list backwards lets the lowest index win if a team id occurs twice, as
    // insert replaces the earlier value.
    for (int i = state.TeamCount - 1; i >= 0; --i)
        teamIndex.insert(qint64(Val(state.TeamList[i].mid(36, 10))), i);
    Database& report = scoringRunReportDb();
    clearReportRows();
    const bool sequence = options.optsequence == 2;
    if (sequence) {
        state.RangeMode = 1;
        Sequencee(state, options);
        if (state.RangeAborted) {
            state.RangeAborted = false;
            return;
        }
        // The loop below walks positions from 1 and asks SequenceEventAt for the event at each.
        state.RangeStart = 1;
        state.RangeEnd = state.SequenceEventCount;
        state.RangeStep = 1;
    }
    for (int k = 0; k < state.TeamCount; ++k)
        state.TeamTotals[k] = 0.0F;
    Database& db = meetDatabase();
    // By session, each event the session scores is projected once, whichever rows name it (both
    // rounds, several sub events); a row naming only its prelims adds nothing.
    const QSet<qint16> sessionEvents = sequence ? SessionScoringEvents(state) : QSet<qint16>();
    QSet<qint16> projected;
    // A step below 1 is raised to 1, since a step of 0 would keep the loop on the same position
    // for ever.
    for (int position = state.RangeStart; position <= state.RangeEnd; position += std::max<int>(1, state.RangeStep)) {
        state.EventLoopPosition = qint16(position);
        state.CurScoreEvent = sequence ? SequenceEventAt(state, position) : qint16(position);
        if (sequence) {
            if (!sessionEvents.contains(state.CurScoreEvent) || projected.contains(state.CurScoreEvent)) {
                state.CurScoreEvent = state.EventLoopPosition;
                continue;
            }
            projected.insert(state.CurScoreEvent);
        }
        GetEventData(state.CurScoreEvent);
        const CurrentEvent& ce = currentEvent();
        // Unless scoring is restricted, 9999 is far above the entries a team has in one event and
        // acts as no limit. Otherwise the box for individual events or relays applies, rounded to
        // a whole number.
        int limit = 9999;
        if (options.optrestricted == 2)
            limit = int(std::lround(Val(ce.CurEventIR == QLatin1String("I") ? options.txtindiv : options.txtrelay)));
        FETCHPOINTS(state);
        // Entries without a seed time are left out like NT seeds; in diving the highest seed comes first.
        const bool diving = ce.CurDiving != 0;
        const QString sql =
            QStringLiteral("SELECT t.TEAMID, e.SEEDTIME FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
                           "JOIN teams t ON t.TEAMID = a.CLUB WHERE e.EVENT = ? AND val(e.scr) <> -1 AND "
                           "val(e.Bonus) <> -1 AND val(e.EXHIBITION) <> -1 AND ") +
            (diving ? QStringLiteral("val(e.SEEDTIME) > 10 ORDER BY val(e.SEEDTIME) DESC, e.EID")
                    : QStringLiteral("val(e.SEEDTIME) > 0 AND val(e.SEEDTIME) < 9999 ORDER BY val(e.SEEDTIME), e.EID"));
        QVector<SeedEntry> entries;
        Statement st = db.prepare(sql);
        st.bindAll({state.CurScoreEvent});
        // The database orders by the numeric seed, with EID settling equal ones. The seed text is
        // kept as it is for the tie test in seedPositionPoints.
        while (st.step())
            entries.push_back({teamIndex.value(st.value(0).toLongLong(), -1), st.value(1).toString()});
        if (!entries.isEmpty()) {
            const QVector<float> points = seedPositionPoints(state, entries, limit);
            // The points list counts positions from 1 while entries count from 0, hence i + 1.
            for (int i = 0; i < entries.size() && i + 1 <= state.PointPlaceCount; ++i)
                if (entries[i].team >= 0)
                    state.TeamTotals[entries[i].team] += points[i + 1];
        }
        if (sequence)
            state.CurScoreEvent = state.EventLoopPosition;
    }

    struct Row {
        QString team, initials, points;
        float value = 0;
        QString place;
    };
    QVector<Row> rows;
    for (int i = 0; i < state.TeamCount; ++i) {
        if (!(state.TeamTotals[i] > 0))
            continue;
        Row r;
        r.team = state.TeamList[i].mid(0, 30);
        r.initials = state.TeamList[i].mid(30, 6);
        r.points = scoreNumberText(double(state.TeamTotals[i]), 3);
        // The value is read back from the text shown, so teams whose totals differ past the third
        // decimal share a place: 12.3333 and 12.3334 both count as 12.333.
        r.value = float(Val(r.points));
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.team.compare(b.team, Qt::CaseInsensitive) < 0;
    });
    // A tie copies the place above and the next team takes its own row number, so 50, 40, 40, 30
    // give 1, 2, 2, 4.
    for (int i = 0; i < rows.size(); ++i)
        rows[i].place = i > 0 && rows[i].value == rows[i - 1].value ? rows[i - 1].place : QString::number(i + 1);
    // The projection writes its ranked rows straight to hstable and does not use the run's row
    // list. In these rows NAMEE holds the initials and TEAM the full name, as in
    // WriteScoreSection.
    retryWhenBusy([&] {
        Transaction t(report);
        Statement ins = report.prepare(QStringLiteral(
            "INSERT INTO hstable (\"NEXT\", NAMEE, TEAM, \"ORDER\", IR, POINTS, RECORD2, PLACE) VALUES (555, ?, ?, 1, "
            "'T', ?, ?, ?)"));
        for (const Row& r : rows)
            ins.execute({r.initials, r.team, r.points, QString::fromLatin1(scoringmsg::SeedPositions), r.place});
        t.commit();
    });
    SetReportHeader();
    if (rows.isEmpty())
        MsgBox(QString::fromLatin1(scoringmsg::NoDataFits));
    else
        PrintReport(QStringLiteral("zarnscore1.rpt"), 0, 0);
}

const QVector<ScoringRunCache::EventRow>& ScoringRunCache::eventRows(qint16 event)
{
    // The first request loads the whole events table, and later ones are answered from memory.
    // Loading by rowid keeps an event's sub events in the order of the table, and the first row
    // stands for the whole event in eventScoreFlag.
    if (!eventsLoaded) {
        Recordset rs =
            meetDatabase().openRecordset(QStringLiteral("SELECT eventnum, sub, score, completeres, Sublow, "
                                                        "Subhigh, \"DESC\" FROM events ORDER BY rowid"));
        for (; !rs.eof(); rs.moveNext())
            events[qint16(rs.field(0).toInt())].push_back({rs.field(1).toString(), rs.field(2).toString(),
                                                           rs.field(3).toString(), rs.field(4).toString(),
                                                           rs.field(5).toString(), rs.field(6).toString()});
        eventsLoaded = true;
    }
    // An event without rows gets a shared empty list, so the returned reference stays valid after
    // the call.
    static const QVector<EventRow> none;
    const auto it = events.constFind(event);
    return it == events.constEnd() ? none : *it;
}

void scoringEventData(ScoringRunCache* cache, qint16 event)
{
    if (!cache) {
        GetEventData(event);
        return;
    }
    const auto it = cache->eventData.constFind(event);
    if (it != cache->eventData.constEnd()) {
        // The cached event is copied over the shared one, so changes a pass made to the current
        // event, such as clearing CurMultiAge, do not reach the next pass.
        currentEvent() = *it;
        return;
    }
    GetEventData(event);
    cache->eventData.insert(event, currentEvent());
}

void scoringQuery(ScoringRunCache* cache, const QString& sql, const QVariantList& params,
                  const std::function<void(const Statement&)>& row)
{
    Statement own;
    Statement* st = &own;
    if (cache) {
        // Statements are kept by their SQL text, so values belong in params; written into the
        // text, each one would add another statement. The row callback must not run the same SQL
        // through the same cache, as that would reset the statement being read here.
        auto it = cache->statements.find(sql);
        if (it == cache->statements.end())
            it = cache->statements.emplace(sql, meetDatabase().prepare(sql)).first;
        st = &it->second;
    } else {
        own = meetDatabase().prepare(sql);
    }
    st->reset();
    st->bindAll(params);
    // Resets the statement on the way out even when the callback throws, so a cached statement is
    // not left holding an open read on the file.
    struct Reset {
        Statement* st;
        ~Reset() { st->reset(); }
    } reset{st};
    while (st->step())
        row(*st);
}

QVector<ScoringRunCache::EventRow> scoringEventRows(ScoringRunCache* cache, qint16 event)
{
    if (cache)
        return cache->eventRows(event);
    // Without a cache the event is read directly, in the same rowid order and with the same
    // fields, so callers need not care which way was taken.
    QVector<ScoringRunCache::EventRow> rows;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT sub, score, completeres, Sublow, Subhigh, \"DESC\" FROM events WHERE eventnum = ? "
            "ORDER BY rowid"),
        {event});
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                        rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString()});
    return rows;
}

QString scoreProgressText(int done, int total)
{
    if (total == 0)
        return QString();
    // Rounded down: 1 of 3 gives "33%". Below one percent the number is left out, so 1 of 200
    // gives just "%".
    const int percent = int(std::floor(double(done) / double(total) * 100.0));
    return (percent == 0 ? QString() : QString::number(percent)) + QLatin1Char('%');
}

QString askScorePageFile()
{
    // An empty name means the dialog was cancelled; run() then ends before it has changed any
    // rows.
    return prompts().saveFileName(QString(), QStringLiteral("Score.htm"), QStringLiteral("*.HTM"));
}

void HeadlessScoringView::dobar(int done, int total)
{
    // Keeps the texts in a list instead of drawing them, leaving out steps without a total.
    if (total != 0)
        progress.push_back(scoreProgressText(done, total));
}

void EndScoringRun(ScoringState& state, ScoringView& view)
{
    Q_UNUSED(state);
    view.hideProgress();
    // Runs with output mode 1 or 2 and those begun in results entry tell the view that they are
    // over; others just hide the progress display.
    if (meetState().ScoreOutputMode == 1 || meetState().ScoreOutputMode == 2 || fromResultsEntry())
        view.runStartedElsewhereEnded();
}

void SCORETHEM(ScoringState& state, ScoringScreenOptions& options, ScoringView& view, qint16& startEvent,
               qint16& endEvent, qint16& sequenceFlag, qint16& teamIndivFlag, qint16& scoreType,
               qint16& htmlFlag, qint16& ageFlag, QString& sequenceName)
{
    Q_UNUSED(sequenceName);
    // A second call while a run is active returns at once, since both would share the same state
    // and cache.
    if (state.Running)
        return;
    state.Running = true;
    state.RunCache = std::make_shared<ScoringRunCache>();
    // Stays true when an exception ends the run, so the end step still hides the progress display.
    // It becomes false through run() alone, when there are no teams or the range was refused.
    bool ends = true;
    {
        BusyPointer busy;
        try {
            // A run the director stopped (at "Alert!") writes none of its places, points or report rows:
            // they are written only when a run reaches its outputs.
            ends = run(state, options, view, startEvent, endEvent, sequenceFlag, teamIndivFlag, scoreType,
                       htmlFlag, ageFlag);
            if (state.RunCache->keptSwimsPending) {
                // The swims are collected once, before the retries, so that a busy file repeats
                // nothing but the write. An exception from run() skips this step.
                const QVector<QStringList> kept = pendingKeptSwims(*state.RunCache);
                retryWhenBusy([&] { writeKeptSwims(kept); });
            }
        } catch (const ScoringStopped&) {
            ends = true; // told already; no outputs
        } catch (const DbError& e) {
            MsgBox(e.isBusy() ? busyStopText(*state.RunCache) : e.reason(), vb::Critical);
        }
    }
    // The cache goes before the end step. WriteScoreSection and RankSections take its absence as a
    // sign to work on hstable directly.
    state.RunCache.reset();
    if (ends)
        EndScoringRun(state, view);
    state.Running = false;
}

namespace scoringmsg
{
QString savedElsewhere(const QVector<qint16>& events)
{
    QStringList numbers;
    for (qint16 e : events)
        numbers << QString::number(e);
    // The singular serves exactly one event. Events 4 and 7 give "Results of events 4, 7 were
    // saved", with "Their" in the second sentence.
    const bool one = events.size() == 1;
    return QStringLiteral("Results of ") + (one ? QStringLiteral("event ") : QStringLiteral("events ")) +
           numbers.join(QStringLiteral(", ")) +
           QStringLiteral(" were saved on another computer while scoring ran. ") +
           (one ? QStringLiteral("Its") : QStringLiteral("Their")) +
           QStringLiteral(
               " places and points stay as they were saved there, but the team scores and the score "
               "report do not count them yet.\r\rRun Score again.");
}
} // namespace scoringmsg
