#pragma once

// A large synthetic meet for the benchmarks of the whole program (start-up, seeding, results,
// scoring, reports, imports), deterministic from a seed. It is made the way the program makes a
// meet: the program folder's setup file, a new meet folder with initialize and the schema update,
// the meet setup saved through its own procedure; then teams, athletes, events, entries and relays
// are written through the database layer with the fields filled as the entry screens fill them,
// and five in-meet cut lists as the cut-off times screen saves them, six entry time standards and six
// record sets as their windows write them.

#include <QString>

class Database;

namespace bench
{

// The size of the meet; the defaults are those of a large championship meet.
struct SynthMeetSize {
    int teams = 60;
    int athletes = 1500;           // swimmers and divers
    int individualEntries = 10000; // about: each athlete gets a share around the mean
    int relayEntries = 600;        // about: as many as the teams' athletes allow
};

// What was written.
struct SynthMeet {
    QString folder;       // "data<n>"
    QString databasePath; // <program folder>/<folder>/<folder>.mdb
    int teams = 0;
    int athletes = 0;
    int eventNumbers = 0; // 200: individual, relay and diving events, some multi-age
    int eventRows = 0;    // one per sub age group of a multi-age event
    int prelimFinalEvents = 0;
    int individualEntries = 0;
    int relayEntries = 0;
    int relayLegs = 0;
    int scratched = 0;
    int exhibition = 0;
    int bonus = 0;
    int cutLists = 0; // in-meet cut lists (table cuts1), each with a row per event row
    int cutRows = 0;
    int timeStandards = 0; // entry time standards (table cuts), each with a row per event row
    int recordSets = 0;    // record sets (table records), each with a row per event row
};

// Writes the meet into meet folder data<slot> of `programFolder` (made when missing; a database
// there already is refused with std::runtime_error) and makes it the program folder's current
// meet, so that the program opens it on its next start. Runs on the shared meet state with
// CORVALEN_HOME pointing at `programFolder`; both are as they were afterwards. Needs a
// QCoreApplication.
SynthMeet writeSynthMeet(const QString& programFolder, int slot, quint32 seed,
                         const SynthMeetSize& size = {});

// Adds one session to the current meet (the shared meet state's MeetDatabase) through the session
// editor's own procedures: "Synthetic Session", day 1, holding `rounds` of the rounds the editor
// offers, taken evenly through the meet in its order (prelims before finals of an event). The same
// meet gives the same session. Returns its sid.
qint16 addSynthSession(int rounds = 60);

// Copies meet folder data<from> to data<to> under `meetName` (the meet row's name), for a list of
// many meets; the program folder's current meet stays as it is.
void copySynthMeet(const QString& programFolder, int from, int to, const QString& meetName);

// What addScoringDivisions wrote.
struct ScoringDivisions {
    int divisions = 0;         // numbered 1..10, each with its own point values
    int divisionRows = 0;      // one per member team
    int unattachedAthletes = 0; // moved to the team "Unattached" (UNAT) or marked unattached
    int userAgeGroups = 0;     // individual rows of `agegroups`
};

// Adds to an open synthetic meet what scoring by division needs, deterministically from `seed`:
// a team "Unattached" (initials UNAT) holding some of the athletes and a few more marked unattached
// in their own team, ten scoring divisions of the meet's teams (each with the unattached team, the
// method alternating 1 and 2) with individual and relay point values of their own, and the
// user-defined individual age groups 8 & under, 9-10, 11-12, 13-14, 15 & over. Writes in one
// transaction; a meet that has divisions already is refused with std::runtime_error.
ScoringDivisions addScoringDivisions(Database& db, quint32 seed);

} // namespace bench
