#pragma once

#include "results/finalseed.h"
#include "results/points.h"
#include "results/resultsstate.h"
#include "store/notifier.h"

#include <QSet>
#include <QString>
#include <QVector>

class Database;

// Saving the round on the results-entry screen (saveevent): whether a save may and should happen
// (refusals, the divers' count, the incomplete warning, the network question), then every write of
// the save - the cleared scoring round, the rows with places, the A/B/C groups, the finals seeding,
// the points, completeres - in one write transaction that is retried as a whole while another
// computer holds the meet file (a final that already has results and that the seeding would change is
// asked about first, with nothing written); then, after the commit, the tie alerts, the re-seed
// question, award labels and the separation of a combined event. Logic only: questions go through the prompts
// service, progress through the screen's dobar hook.

// What the save keeps on the screen beside ResultsScreenState, from one save to the next.
struct ResultsSaveState {
    qint16 SubGroupIndex = 0; // sub age group of the last pass
    bool MissingTime = false; // some named row has no result, or no entries were loaded
    bool PowerPointsOn = false;
    qint16 ABPurpose = ABPurposeScoring;
    ScoringOptions scoring; // restriction flags, limits, TeamList and the A/B options
    PlacePointsTable points;
    QVector<Finalist> FinalsSnapshot; // the finals line-up before the save ("Warning 2")
    QString partnerEvent;             // the partner of a combined event found by the last save
};
ResultsSaveState& resultsSaveState();

// The other areas the save reaches, each answered by its own area (the window layer fills the
// answers at start). A pending seam belongs to an area that is not built yet.
struct SaveServices {
    // The screen's ASSIGNAGE: the nominal masters age of every working row; false when the working
    // table held no row and the screen closed.
    Seam<bool()> ASSIGNAGE{"ASSIGNAGE"};
    // frmdiverfinals.Loader: the number of divers in the finals, proposal in, answer out.
    Seam<void(qint16& finalDivers)> diverFinals{"diverFinals"};
    // The award-label command (the Click of cmdAwardLabels) while AutoLabelMode is set.
    Seam<void(ResultsScreenState& state)> awardLabels{"awardLabels"};
    // The scoring screen frmscoring shown modally ("&Score").
    Seam<void()> scoringScreen{"scoringScreen"};
    // A scoring run of the hidden scoring screen (CmdScore_Click) with its range and score type
    // (0 combined, 1 male, 2 female).
    Seam<void(const QString& start, const QString& end, int scoreType)> scoreRun{"scoreRun"};
    // The main window's SYNCNOW.
    Seam<void()> syncNow{"syncNow"};
};
SaveServices& saveServices();

// Fills the screen's save seam (saveEventBody) with saveevent.
void registerResultsSave();

// saveevent: saves the round on the screen. NOSAVER is cleared on entry and set to -1 when the save
// did not happen: refused (nothing to save, not allowed, a blank round of a network user, the
// network question answered No, the seeding pattern missing) or failed (the database; the director
// was told, nothing was written and the working rows are as they were).
SaveOutcome saveevent(ResultsScreenState& state, qint16& NOSAVER);
// Whether a saveevent is under way. Its progress bar lets queued events run meanwhile; none of them
// may start another save, commit the grid's open cell or take the director's clicks and keys.
bool saveeventRunning();

// AorAB: the event's A/B options for ABPurpose through GetABCutOptions of the cut lists.
void AorAB(qint16 event, qint16 purpose, ABOptions& options);

// SeparateCobinedEv: after a complete save of a combined event, the partner's entries go home, both
// events get their own sex words back (with their session lines) and their change marks, in one
// transaction; then the reminder. SSS receives the restored sex text. Nothing when the partner is
// not above 0 or MissingTime is set. Throws DbError (nothing changed then).
void SeparateCobinedEv(qint16& Ev, const QString& CombineEvent, bool MissingTime, QString& SSS);
// SetSexBack: the first session line of event Ev begins with SSS instead of its sex word.
void SetSexBack(qint16 Ev, const QString& SSS);

// A stored swim of one round, as the save's order and places read its working row.
struct StoredSwim {
    qint64 id = 0;   // the caller's key
    QString time;    // the result as the screen shows it; null or blank when none
    QString dectime; // the stored seconds
    int heat = 0;
    int lane = 0;
    qint16 exhib = 0;
    qint16 scrfinal = 0;
    QString sex;
    QString combineEvent;
};
// The round those swims belong to.
struct StoredRound {
    int event = 0;
    int format = 0;
    bool prelimRound = true; // the Prelims/Timed Final round; false the Finals round
    bool diving = false;
    QString eventSex;
    QString ir;
    bool fastToSlow = false;
    int finalLanes = 8;
    bool missingTime = false; // a swim of the round without a result
    QString partner;          // the combined event's partner, empty when none
};
// The swims of one placing pass in the save's order, each with the place the save's row phase gives
// it (ties, heat bands and divisions as the save has them). Reads and writes nothing.
QVector<QPair<qint64, int>> storedRoundPlaces(const StoredRound& round, const QVector<StoredSwim>& swims);

// After an import or a merge wrote results into `events`: the rows of each event's scoring round get
// the points the save gives their places as they are stored (the save's own points step, pass by
// pass), over points cleared as the save clears them. Places, times and completeness marks stay; an
// event marked not complete is pointed as the save points an incomplete round (no place points).
// Runs inside the caller's transaction; database errors propagate.
void pointStoredRounds(Database& db, const QSet<int>& events);

namespace savemsg
{
inline constexpr const char* WarningTitle = "Warning";
inline constexpr const char* Incomplete =
    "Warning, incomplete results, award labels and scoring cannot be "
    "completed.\r\r\r     Turn this warning OFF under SHOW REPORT FORMATTING.";
inline constexpr const char* ChangeTitle = "Change Previous Results?";
inline constexpr const char* Change =
    "Normally, these results would be saved now but a network is in operation.\r\r"
    "You are about to change previously saved results with times entered here.\r\r"
    "Another network user may already have saved times and this will change them.\r\r"
    "Are you sure you wish to save these results for this event?";
inline constexpr const char* NotSavedWhat = "The round of event %1";
inline constexpr const char* ReminderTitle = "Reminder";
QString separated(int event, const QString& partner);
} // namespace savemsg
