#pragma once

#include "entries/relays.h"

// The relay swimmer names dialog (frmRnames) as state and procedures: one relay entry's legs and its
// team's athletes while results are entered. Placing changes the two arrays only; the legs reach the
// meet when the dialog is left (saverelaynames), before "Show ALL", a heading click or a new athlete
// re-reads the lists. Which round a placement goes to follows the results-entry screen's OptPF.
class RelaySwimmerNames
{
public:
    // relays' first step: the relay and its sex; the order of the athletes list (the relay's own sex
    // first). The current event is loaded for the relay's event.
    void start(qint32 teamId, qint16 event, const QString& letter, const QString& sex, qint32 entryId,
               const QString& mastersAge, const QString& mastersSex);

    void SetAthletesGrid();
    void SetRelayGrid();
    bool saverelaynames();

    // "Clear &Finals Names" / "Clear &Prelim Names": this relay's stored legs of the round deleted, the
    // lists read again.
    void clearRound(LegSide side);
    // "Show ALL" and a click on a heading of the athletes list: the legs saved, the lists read again.
    void showAllChanged(bool on);
    void headingClicked(int column);

    // Placing. `view` is the results-entry screen (nullptr: its first option taken as selected).
    void athleteDoubleClicked(int athRow, const ResultsScreenView* view);
    void dragFromList(int athRow);
    bool dragFromLegs(int legRow, int column);
    bool drop(int legRow, int column);
    void legDoubleClicked(int legRow, int column);
    // The code box left with `text`: true when the box is to be emptied and to take the focus back.
    bool codeEntered(const QString& text);
    // getcode (nothing calls it): the characters after the first "(" up to the last character, not
    // including it, kept with their numeric value.
    void getcode(const QString& text);
    QString CodeText;
    qint32 CodeValue = 0;

    // State, by the dialog's names.
    qint32 RelayTeamId = 0;
    qint16 RelayEvent = 0;
    QString RelayLetter;
    QString RelaySex;
    qint32 RelayEntryEid = 0;
    QString RelayMastersAge;
    QString RelayMastersSex;
    QString RelaySub;
    QString LegRound;
    qint16 NavChoice = 0;
    qint16 LegsChanged = 0;
    qint16 AthSortKey = 1;
    qint16 AgeSortDesc = 0;
    qint16 SexSortDesc = 0;
    bool ShowAll = false;
    GridArray AthArray;
    GridArray LegArray;
    int DragFromList = 0;
    int DragBookmark = 0;
    qint32 MoveAthId = 0;
    QString MoveName;
    QString MoveLetter;

private:
    RelayIdentity identity() const;
    bool refused(qint32 athleteId) const;
    QString m_entrySub; // the entry's own sub event, for a relay without stored finals legs
};
