#pragma once

#include "platform/db/database.h"
#include "platform/prompts.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

// What the readers of team files (the SD3 import, the merge, the HY3 readers) share when they find
// the meet's own team, swimmer and relay for a record of the file.

// Whether a stored swimmer is of the file's age (`lookupAge` as sdifLookupAge gives it, empty for
// none). A high-school meet keeps a relay-only swimmer's age columns in SCHOOLYR beside a blank
// AGE, so there a blank AGE compares the school year; it never stands for any age.
bool sdifOfAge(const QString& storedAge, const QString& storedSchoolYear, const QString& lookupAge,
               bool highSchool);

// An update of a stored entry from the values the readers write (SEEDCOURSE, SEEDTIME, PRELIMTIME,
// FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, EVENT, FINALPLACE, PRELIMPLACE, ...): a round
// the record leaves blank (no time, no code) keeps its stored time, place, heat and lane, so their
// values turn null for an update that keeps a column given null. With `finalPosition` the record's
// finals heat and lane stand all the same: the file placed them (a heat-and-lane form of the seed, or
// the final of a prelims/finals event swum where the file was written).
void sdifKeepBlankRounds(QVariantList& values, bool finalPosition = false);
// Whether a record of a final swum where the file was written leaves its entry out of that final: no
// final result and finals heat and lane 0, as the final's seeding there leaves a swimmer it does not
// take (a final seeded again after a prelims correction included).
bool sdifOutOfSwumFinal(const QVariantList& values);
// The stored final result of an entry out of the final (time, places, score place, points) goes, as
// the seeding clears it on the file's computer: both computers then hold the same final.
void sdifClearFinalResult(Database& db, qint64 entry);
// An entry scratched on this computer (`scr` -1): a round the file gives only the scratch code keeps
// what is stored, since the scratch already says it; a computer reading its own file back so changes
// nothing. Any other entry takes the code as a result.
void sdifKeepScratchedRounds(Database& db, qint64 entry, QVariantList& values);
// The values keep the stored entry's seed course, seed, finals heat and lane (all turn null).
void sdifKeepStoredPlacing(QVariantList& values);

// Where the heats and lanes of a record come from in a meet entered by heat and lane (any other
// meet, and a diving record, read the record as it stands).
enum class SdifPlacing {
    Record,   // the record's own finals heat and lane (entered by time, or both above 0)
    SeedForm, // the seed field's heat-and-lane form ("H"): seed NT
    // An event of a prelims/finals format (`prelimsEvent`) whose record gives its prelims heat and
    // lane (both above 0, or the seed field's "H" form) and no finals heat and lane: the prelims are
    // where the entered heat and lane live; see sdifPlaceWithoutFinal.
    Prelims,
    Missing, // none: an existing entry keeps its own, a new one goes to heat 1 lane 1
};
SdifPlacing sdifPlacing(bool heatLaneMeet, bool diving, const QString& seedField, int finalHeat,
                        int finalLane, bool prelimsEvent = false, int prelimHeat = 0, int prelimLane = 0);
// The values of a record that gives no finals heat and lane of its own while it is placed all the
// same: by its prelims heat and lane (SdifPlacing::Prelims), or by the line-up of a final swum where
// the file was written (`finalSwum`, its finals heat and lane as they stand, 0 included). An
// existing entry keeps its stored seed and seed course, and its finals heat and lane unless the
// final's line-up gives them; a new one takes the record's seed, and finals heat and lane 0 unless
// the line-up gives them.
void sdifPlaceWithoutFinal(QVariantList& values, bool existing, bool finalSwum);
// The one "Incorrect Meet Setup" question of a reading for the entries new to the meet that come
// without a heat and lane: asked at the first of them, its answer holds for the rest.
class SdifHeatLaneQuestion
{
public:
    // Puts the values' finals heat and lane at 1 and 1 once the question (`ask` shows it and gives
    // the button) is answered Yes; false when the director stopped the reading.
    template <typename Ask> bool heatOneLaneOne(QVariantList& values, Ask ask)
    {
        if (!m_asked) {
            m_asked = true;
            m_yes = ask() == vb::Yes;
        }
        if (m_yes)
            values[6] = values[7] = 1;
        return m_yes;
    }

private:
    bool m_asked = false;
    bool m_yes = true;
};

// The EVENT of the values when they carry a finals result (a time or a code).
void sdifNoteFinalsEvent(const QVariantList& values, QSet<int>& events);
// The EVENT of the values when they carry a prelims result (a time or a code).
void sdifNotePrelimsEvent(const QVariantList& values, QSet<int>& events);
// Of `events`, those of a prelims/finals format: a finals result in the file says the final was swum
// where the file was written, so every record of the event gives its finals heat and lane as it
// stands (0 for a swimmer the final seeding left out).
QSet<int> sdifFinalsSwumThere(Database& db, const QSet<int>& events);
// Adds the EVENT of those values to `events` when they carry a result of either round (a time or a
// code): the events whose completeness the reading then marks.
void sdifNoteResultEvent(const QVariantList& values, QSet<int>& events);

// The sub group of an individual record that carries no sub letter (other programs write none), in
// a multi-age event: the letter ("A", "B", ...) the results screen's save gives a swimmer of the stored
// age of `athlete`; empty for an event without sub groups or an age no group takes. Sub groups are
// read once per event into `cache`.
struct SdifSubGroups {
    QVector<qint16> low, high;
    qint16 count = 0;
};
QString sdifSubLetterOfAge(Database& db, QHash<int, SdifSubGroups>& cache, int event, qint64 athlete);
// Whether the entry holds a sub group already (a MULTI above 0).
bool sdifHoldsSubGroup(Database& db, qint64 entry);
// The final line-ups of prelims/finals events whose final the file's computer did not swim, as a
// reading takes them. Where this computer holds no line-up for the event (every finals heat and
// lane of its entries 0; in a multi-age event, of the sub event), its entries take the records'
// finals heats and lanes at the end of the reading: the final was seeded on the file's computer from
// the prelims the file carries. Not so where prelims heats were swum here too (the line-up was
// seeded from part of them). Where this computer holds a line-up of its own it keeps it, and the
// event is named when the file carries another (unless the final was swum here). This computer's
// line-ups are read as the meet stands when the reading begins.
class SdifFinalLineUps
{
public:
    // `finalsSwumThere`: the events whose final the file's computer swam (sdifFinalsSwumThere);
    // their records place the final in any case.
    SdifFinalLineUps(Database& db, const QSet<int>& finalsSwumThere);
    SdifFinalLineUps() = default;
    // A record of the file for the stored entry `existing` of sub event `multi` (null outside one):
    // its values as the record gives them (finals heat and lane included).
    void note(const QVariantList& values, qint64 existing, const QVariant& multi);
    // Writes the noted finals heats and lanes of the events this computer held no line-up of, but
    // for the events of `prelimsApart` (prelims heats swum here too).
    void apply(Database& db, const QList<int>& prelimsApart) const;
    // The events whose line-up in the file differs from the one this computer kept, in order.
    QList<int> differing() const;

private:
    struct Stored {
        int heat = 0, lane = 0, multi = 0;
    };
    struct Taken {
        int event = 0, heat = 0, lane = 0;
    };
    int subOf(int event, int multi) const { return m_multiAge.contains(event) ? multi : 0; }
    QSet<int> m_events;             // prelims/finals events whose final was not swum there
    QSet<int> m_multiAge;           // multi-age events among them
    QSet<QPair<int, int>> m_held;   // (event, sub event) holding a line-up here
    QHash<qint64, Stored> m_stored; // by EID, the finals heat and lane of the events' entries
    QSet<int> m_carried;            // events whose records in the file carry a line-up
    QSet<int> m_apart;              // events whose file line-up differs from this computer's
    QSet<int> m_swumHere;           // events whose final holds a result here
    QHash<qint64, Taken> m_taken;   // by EID, the file's finals heat and lane to take
};

// The team a team block of the file takes. A block takes the stored team of its name unless a block
// of another code took that team earlier in the same file; of two or more teams of the name it takes
// the one of its code. Names and codes (LSC and team code) compare trimmed, in capitals.
class SdifTeamChoice
{
public:
    // A team of the meet, or one the reading just added for a block of `code` (which then holds it).
    void add(qint64 id, const QString& name, const QString& code, bool claimed = false);
    // The team the block takes (and now holds); 0 when the block is a team of its own.
    qint64 choose(const QString& name, const QString& code);

private:
    struct Team {
        qint64 id = 0;
        QString name, code;
    };
    std::vector<Team> m_teams;
    QHash<qint64, QString> m_claimed; // team -> the code of the first block that took it
};

// A relay of the file, as its E0 (or the HY3 relay line) and its legs give it.
struct SdifRelayQuery {
    int event = 0;
    qint64 team = 0;
    QString letter;
    QString eventSex; // the event's sex code (E0 column 21)
    QString age;      // the relay's age (E0 columns 35-37); blank compares nothing
    QString ageCode;  // the event's age code (E0 columns 31-34): names the sub-event of a multi-age event
    QString gender;   // the legs' sexes (sdifLegsGender); empty without legs
};

// The stored relay a relay of the file is: the relay entry of that event whose relay team row has
// the team as CLUB and that letter (in a masters meet also its age group, and its gender where two
// of that letter and age group remain; in a multi-age event also its sub-event), the one the relay
// entries screen's duplicate check names. Without one, the values a new relay team row and entry take.
struct SdifStoredRelay {
    qint64 relayTeam = 0; // 0: the team has no such relay in the event
    qint64 entry = 0;
    QString age; // the relay team row's AGE
    QString sex; // its SEX
    QString sub; // the entry's sub-event (SUBB); empty outside a multi-age event
    bool masters = false;
    bool finalResult = false; // the stored entry holds a final time or result code
    // A new relay's MULTI: the sub-event's letter as a number; null without one.
    QVariant multi() const;
};

SdifStoredRelay findSdifRelay(Database& db, const SdifRelayQuery& q);

// "M" when every leg is a man, "F" when every one is a woman, else "X"; empty without legs.
QString sdifLegsGender(const QStringList& sexes);

// One leg a relay record of the file gives: its round ("P" or "F"), its position and its swimmer
// (0 for one the meet does not hold yet).
struct SdifFileLeg {
    QString round;
    int position = 0;
    qint64 swimmer = 0;
};

// The rounds a relay's legs in the file carry: a leg whose prelim order is "0" carries none of the
// prelims.
struct SdifLegRounds {
    bool prelims = false;
    bool finals = false;
    QStringList sexes; // of the legs, "M", "F" or "X"
    std::vector<SdifFileLeg> legs;

    // One leg of the file: its order columns (sdifLegOrders), its sex and its swimmer. A leg without
    // a finals order takes the next finals position, as the readers write it.
    void add(const QString& prelimOrder, const QString& finalOrder, const QString& sex, qint64 swimmer = 0);
    // The swimmers the legs place in the final at positions 1 to 4, in ascending order of id.
    std::vector<qint64> finalSwimmers() const;
    // The record leaves the stored final legs as they are: its own go nowhere.
    void keepStoredFinals();
};

// Whether a relay record's final (its time field, or the converted time) gives no time and no code.
bool sdifBlankResult(const QString& text);

// A relay record of one team block, as the readers see it before the block writes anything.
struct SdifRelayRecord {
    SdifRelayQuery query;
    SdifLegRounds legs;
};

// What a relay team row written for a relay of the block takes: the team's name and its id counter
// (decreased before each use). Nothing is written without a database.
struct SdifRelayRowSource {
    Database* db = nullptr;
    QString teamName;
    qint32* dbid = nullptr;
};

// The stored relays a team block's relay records are. Each record is first matched by the duplicate
// check (findSdifRelay); in a masters meet in two passes: the records whose legs tell their gender,
// then the others in file order, each taking the first candidate no other record took (else the
// first). Then the records that matched nothing and the stored relays of that team and event that
// no record matched are joined when one record and one stored relay alone share the swimmers of
// their final legs 1 to 4. A record of neither is looked up again when it comes, as an earlier
// record of the block may have added its relay. Everything is read as the meet stands when the
// block begins.
class SdifBlockRelays
{
public:
    SdifBlockRelays(Database& db, std::vector<SdifRelayRecord> records);
    // The relay of record `k` (in the order given). A joined relay takes the record's letter, age
    // group, gender and sub-event as a new relay would, on its relay team row (its own row when the
    // row holds entries of other events too), its entry and all its legs.
    SdifStoredRelay relay(size_t k, const SdifRelayRowSource& rows);
    const SdifRelayRecord& record(size_t k) const { return m_records[k]; }

private:
    // A stored relay of the block's team in one of its events.
    struct Stored {
        qint64 entry = 0, relayTeam = 0;
        QString letter, age, sex, sub;
        bool finalResult = false;
        std::vector<qint64> finals; // the swimmers of its final legs 1 to 4, ascending
    };
    std::vector<Stored>& storedOf(int event);
    std::vector<int> candidates(size_t k);
    void match();
    void join();
    // The joined relay takes the record's names (`out`, as a new relay takes them).
    void rename(const Stored& s, const SdifRelayQuery& q, const SdifRelayRowSource& rows,
                SdifStoredRelay& out);

    Database& m_db;
    std::vector<SdifRelayRecord> m_records;
    std::vector<QString> m_subs;              // each record's sub-event in a multi-age event
    std::vector<int> m_matched, m_joined;     // each record's stored relay of its event; -1: none
    QHash<int, std::vector<Stored>> m_stored; // by event, in the order of their entries
    bool m_masters = false;
};

// A new relay team row for a relay the team has none of in the event, as the relay entries screen
// writes it: the letter, the team, the relay's age, sex and sub-event. Returns its ID.
qint64 addSdifRelayTeam(Database& db, const SdifStoredRelay& relay, const QString& letter,
                        const QString& teamName, qint64 team, qint32 dbid);

// Writes a relay entry's legs as the relay entries screen writes them: by its entry (RELAYID), with
// its sub-event, in a masters meet with its age group and gender.
class SdifRelayLegs
{
public:
    explicit SdifRelayLegs(Database& db);
    // Before the relay's first leg: its stored legs of each round the file carries go at positions
    // 1 to 4, at every position a leg of the file names and wherever the file places their swimmer;
    // the other alternates stay.
    void clear(qint64 entry, const SdifLegRounds& rounds);
    void add(const SdifStoredRelay& relay, int event, qint64 team, const QString& letter, const QString& sex,
             const QString& age, qint64 swimmer, int position, const QString& round);

private:
    Statement m_stored, m_delete, m_insert;
};
