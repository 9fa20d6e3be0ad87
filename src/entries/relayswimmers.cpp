/*
 * Holds one relay entry's legs and its team's athletes in two grid arrays and places swimmers by
 * double click, drag and drop or typed code. start has to run first: it sets the keys the other
 * methods use and loads the current event, whose prelims setting decides which round can be
 * filled. SetAthletesGrid then reads the athletes, and SetRelayGrid marks them and reads the
 * stored legs. Placements live in the arrays until saverelaynames, and re-reading the lists
 * replaces whatever was not saved.
 */
#include "entries/relayswimmers.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{
QString cellText(const GridArray& a, int row, int col)
{
    return a.value(row, col).toString();
}
} // namespace

void RelaySwimmerNames::start(qint32 teamId, qint16 event, const QString& letter, const QString& sex,
                              qint32 entryId, const QString& mastersAge, const QString& mastersSex)
{
    RelayTeamId = teamId;
    RelayEvent = event;
    RelayLetter = letter;
    RelaySex = sex;
    RelayEntryEid = entryId;
    RelayMastersAge = mastersAge;
    RelayMastersSex = mastersSex;
    LegsChanged = 0;
    NavChoice = 0;
    AthSortKey = 1;
    AgeSortDesc = 0;
    // F sorts before M, so ascending order (0) brings the F athletes to the top for an F relay,
    // and descending (1) brings M to the top for any other value.
    SexSortDesc = sex == QLatin1String("F") ? 0 : 1;
    resumeNext([&] { GetEventData(event); });
    // Cleared before the read, so a failed read cannot leave the previous relay's sub event for
    // SetRelayGrid to fall back on.
    m_entrySub.clear();
    resumeNext([&] {
        m_entrySub = meetDatabase()
                         .scalar(QStringLiteral("SELECT SUBB FROM entries WHERE EID = ?"), {entryId})
                         .toString();
    });
}

// The keys for a save. start does not set RelaySub, SetRelayGrid does, so that has to run for this
// relay before saverelaynames.
RelayIdentity RelaySwimmerNames::identity() const
{
    return {RelayEvent, RelayTeamId, RelayLetter, RelaySub, RelayEntryEid, RelayMastersAge, RelayMastersSex};
}

void RelaySwimmerNames::SetAthletesGrid()
{
    AthleteListChoice c = relayAthleteChoice(RelayEvent, RelayTeamId, ShowAll, AthSortKey, AgeSortDesc, SexSortDesc);
    c.dialogRules = true;
    fillRelayAthletes(c, AthArray);
}

// Comes after SetAthletesGrid, because the marks go into the AthArray that call fills. When the
// stored legs give a blank sub event, the one start read from the entry is used.
void RelaySwimmerNames::SetRelayGrid()
{
    markRelayAthletes(RelayEvent, RelayTeamId, RelayEntryEid, AthArray);
    const bool prelims = currentEventHasPrelims();
    LegRound = prelims ? QStringLiteral("P") : QStringLiteral("F");
    const QString sub = fillRelayLegs(RelayEntryEid, prelims, false, LegArray);
    RelaySub = sub.trimmed().isEmpty() ? m_entrySub : sub;
}

bool RelaySwimmerNames::saverelaynames()
{
    return saveRelayLegs(identity(), LegArray, LegSaver::Dialog);
}

void RelaySwimmerNames::clearRound(LegSide side)
{
    clearRelayRound(RelayEntryEid, side == LegSide::Finals ? QStringLiteral("F") : QStringLiteral("P"));
    SetAthletesGrid();
    SetRelayGrid();
}

// ShowAll is set before the athletes are read because the choice of rows uses it. The save comes
// before SetRelayGrid because that refills LegArray from the stored legs.
void RelaySwimmerNames::showAllChanged(bool on)
{
    ShowAll = on;
    saverelaynames();
    SetAthletesGrid();
    SetRelayGrid();
}

void RelaySwimmerNames::headingClicked(int column)
{
    athletesHeadingSort(column, AthSortKey, AgeSortDesc, SexSortDesc);
    saverelaynames();
    SetAthletesGrid();
    SetRelayGrid();
}

// Shows the message itself, so a caller that gets true only has to stop without placing anything.
bool RelaySwimmerNames::refused(qint32 athleteId) const
{
    if (!onAnotherRelay(RelayEvent, athleteId, RelayEntryEid))
        return false;
    MsgBox(QString::fromLatin1(relaymsg::TwoRelays));
    return true;
}

void RelaySwimmerNames::athleteDoubleClicked(int athRow, const ResultsScreenView* view)
{
    LegsChanged = 1;
    // currentEventHasPrelims reads the shared current event, which other code can have changed
    // since start, so it is loaded again before the round is chosen.
    resumeNext([&] { GetEventData(RelayEvent); });
    if (athRow < 1 || athRow > AthArray.upperBound(1))
        return;
    const bool finalsChosen = view && view->OptPF(2);
    const bool prelimsChosen = view ? view->OptPF(1) : true;
    LegSide side;
    if (!currentEventHasPrelims() || finalsChosen)
        side = LegSide::Finals;
    else if (prelimsChosen)
        side = LegSide::Prelims;
    else
        return;
    const qint32 id = RoundHalfEven(Val(cellText(AthArray, athRow, AthCodeColumn)));
    // A swimmer already on a leg of this round stays there. The other round is not looked at, so
    // one swimmer can be placed in both.
    for (int r = 1; r <= 8; ++r) {
        if (legAthleteId(LegArray, r, side) == id)
            return;
    }
    if (refused(id))
        return;
    // Takes the first free leg: with legs 1 to 3 filled the swimmer becomes leg 4. With all eight
    // filled nothing is placed.
    for (int r = 1; r <= 8; ++r) {
        if (legEmpty(LegArray, r, side)) {
            setLeg(LegArray, r, side, cellText(AthArray, athRow, AthNameColumn), RelayLetter, id);
            AthArray.setValue(athRow, AthMarkColumn, RelayLetter);
            return;
        }
    }
}

// DragBookmark is a row of AthArray here but a leg row after dragFromLegs; DragFromList tells drop
// which one it is. MoveLetter is left alone, since a drop from the list uses RelayLetter.
void RelaySwimmerNames::dragFromList(int athRow)
{
    DragFromList = 1;
    DragBookmark = athRow;
    MoveName = cellText(AthArray, athRow, AthNameColumn);
    MoveAthId = RoundHalfEven(Val(cellText(AthArray, athRow, AthCodeColumn)));
}

bool RelaySwimmerNames::dragFromLegs(int legRow, int column)
{
    if (legRow < 1 || legRow > 8)
        return false;
    DragFromList = 0;
    DragBookmark = legRow;
    const LegSide side = legSideOfColumn(column);
    MoveAthId = legAthleteId(LegArray, legRow, side);
    MoveName = cellText(LegArray, legRow, LegNameColumn(side));
    MoveLetter = cellText(LegArray, legRow, LegLetterColumn(side));
    return true;
}

bool RelaySwimmerNames::drop(int legRow, int column)
{
    if (legRow < 1 || legRow > 8)
        return false;
    const LegSide side = legSideOfColumn(column);
    if (side == LegSide::Prelims && !currentEventHasPrelims()) {
        MsgBox(QString::fromLatin1(relaymsg::TimedFinal), vb::Critical,
               QString::fromLatin1(relaymsg::Reminder));
        return false;
    }
    GridArray& legs = LegArray;
    if (DragFromList == 1) {
        // Only a swimmer from the list is checked for a second relay; one dragged from a leg is
        // already on this one.
        if (refused(MoveAthId))
            return false;
        placeFromList(legs, AthArray, DragBookmark, legRow, side, MoveName, RelayLetter, MoveAthId);
    } else if (legEmpty(legs, legRow, side)) {
        setLeg(legs, legRow, side, MoveName, MoveLetter, MoveAthId);
        clearOtherLeg(legs, legRow, side, MoveAthId);
    } else {
        // The target is taken, so the two swimmers swap: dragging leg 2 onto leg 5 of the same
        // round puts the former leg 5 on leg 2. The old cells are copied first because setLeg
        // overwrites them.
        const QVariant name = legs.value(legRow, LegNameColumn(side));
        const QVariant letter = legs.value(legRow, LegLetterColumn(side));
        const QVariant id = legs.value(legRow, LegIdColumn(side));
        setLeg(legs, legRow, side, MoveName, MoveLetter, MoveAthId);
        setLegCells(legs, DragBookmark, side, name, letter, id);
    }
    // One leg per swimmer and round: the earliest stays.
    CheckDuplicates(legs);
    LegsChanged = 1;
    return true;
}

void RelaySwimmerNames::legDoubleClicked(int legRow, int column)
{
    removeLeg(LegArray, AthArray, legRow, column);
}

// False means only that the text held no positive number. An unknown code, a refused swimmer and a
// placement all return true, the first two after a message.
bool RelaySwimmerNames::codeEntered(const QString& text)
{
    const qint32 code = RoundHalfEven(Val(text));
    if (code <= 0)
        return false;
    QString name;
    bool found = false;
    resumeNext([&] {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT FIRST, LAST, MI FROM athletes WHERE ID = ? AND IR = 'I'"), {code});
        if (!rs.eof()) {
            found = true;
            name = rs.field(1).toString().trimmed() + QLatin1Char(',') + rs.field(0).toString().trimmed() +
                   QLatin1Char(' ') + rs.field(2).toString();
        }
    });
    if (!found) {
        MsgBox(QString::fromLatin1(relaymsg::NoSuchCode) + text);
        return true;
    }
    if (refused(code))
        return true;
    placeOnFinals(LegArray, AthArray, name, RelayLetter, code);
    return true;
}

void RelaySwimmerNames::getcode(const QString& text)
{
    const int open = text.indexOf(QLatin1Char('('));
    CodeText = open < 0 ? QString() : text.mid(open + 1, text.size() - open - 2);
    CodeValue = RoundHalfEven(Val(CodeText));
}
