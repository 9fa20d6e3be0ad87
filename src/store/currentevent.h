#pragma once

#include "store/meetstate.h"

#include <QString>

#include <unordered_map>

// The values of one events row (its main row: sub code empty or "A") that the current event is
// made of; a Null field is the empty text or 0.
struct EventDataRow {
    QString SUB;
    QString multiage;
    QString AlternatingEvents;
    QString STROKENAME;
    QString COURSE;
    int EVENTDIST = 0;
    QString Separate;
    QString DESC;
    QString lanes;
    QString Prelims;
    QString finals;
    QString IR;
    QString EVENTSEX;
    QString score;
};

// The prelims-and-finals test used everywhere: the format code's value is above 3 and not 7.
bool isPrelimFinalFormat(const QString& formatCode);

// The whole current event made of one row, from nothing else: every member is set, none is kept
// from an earlier event. sequenceFormat is the FMT of the event's first allsequences row (the empty
// text when it is in no session). Lanes: "p/f" gives prelim and final lanes for a prelims-and-finals
// event (prelims outside 3..12 become laneCount) and final lanes = p for a one-round event; where the
// row gives no prelim lanes, CurPrelimLanes is laneCount (never 0, never an earlier event's); final
// lanes outside 1..12 (an empty count, "8/15") become laneCount.
// CurSeparateBy is 1..3 for a masters meet and 0 otherwise.
CurrentEvent currentEventFromRow(const EventDataRow& row, const QString& sequenceFormat, qint16 laneCount,
                                 bool mastersMeet);

// Loads event `eventNumber` of MeetDatabase into currentEvent(). The state is replaced whole on
// every call: when the event does not exist every member is reset and CurEventFormat is the empty
// text. Database errors (a closed database, a field missing from an older file) propagate as
// DbError after the state was reset.
void GetEventData(qint16 eventNumber);

// Every event of MeetDatabase as GetEventData loads it, keyed by its number, read in one pass over
// the events: for a run that visits many events. An event not in it is one GetEventData finds
// nothing for. currentEvent() stays as it is.
std::unordered_map<qint16, CurrentEvent> AllEventData();
