#include "exchange/sdifimportmeet.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "exchange/fileseed.h"
#include "exchange/meetmatch.h"
#include "exchange/merge.h"
#include "exchange/mergefile.h"
#include "exchange/notimported.h"
#include "exchange/sdifimport.h"
#include "exchange/sdifmatch.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/completeres.h"
#include "store/enteredheatlane.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <cmath>
#include <optional>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

bool holds(const QString& text, const char* what)
{
    return text.contains(QLatin1String(what));
}

int num(const SdifRecord& r, int from, int to)
{
    return static_cast<int>(Val(r.field(from, to).trimmed()));
}

bool monthFirst()
{
    return !meetState().DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
}

QString meetDateText(const QDate& d)
{
    return d.toString(monthFirst() ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

QDate storedDate(const QString& text)
{
    if (text.size() != 10)
        return QDate();
    return QDate::fromString(text, monthFirst() ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

// An 8-character MMDDYYYY field, month first always; an invalid date counts as none.
QDate fileDate(const QString& field)
{
    const QString t = field.trimmed();
    if (t.size() != 8)
        return QDate();
    bool ok = true;
    for (const QChar c : t)
        ok = ok && c.isDigit();
    return ok ? QDate(t.mid(4, 4).toInt(), t.left(2).toInt(), t.mid(2, 2).toInt()) : QDate();
}

// A result field: its code kept as it is meant ("NS" no-show, "SCR" scratch, "DQ"), else the time.
// A swim not finished ("DNF") is stored as a scratch, as a timer's "DNF" is: the program has no code
// of its own for it, and a blank would leave the event incomplete. A diving event takes the diving
// codes: a swimming code there would read as a score above every other.
QString resultSeconds(const QString& text, bool diving)
{
    if (holds(text, "DNF"))
        return TimeToSeconds(QStringLiteral("SCR"), diving);
    if (holds(text, "NS"))
        return TimeToSeconds(QStringLiteral("NS"), diving);
    if (holds(text, "SC"))
        return TimeToSeconds(QStringLiteral("SCR"), diving);
    if (holds(text, "DQ"))
        return TimeToSeconds(QStringLiteral("DQ"), diving);
    return TimeToSeconds(text, diving);
}

Database& reportDatabase()
{
    MeetState& st = meetState();
    return st.ReportDatabase ? *st.ReportDatabase : meetDatabase();
}

QString reportPath(const char* name)
{
    const QString file = S(name) + QStringLiteral(".rpt");
    const QString folder = meetState().ReportFolder;
    return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
}

QString legReg(const SdifBlockLine& l)
{
    return sdifLegReg(l.reg, l.record.field(93, 106), l.record.field(51, 62));
}

QString upperTrim(const QString& s)
{
    return s.trimmed().toUpper();
}

// An entry's MULTI and SUBB from the sub-event letter of the record's event number.
QVariant multiOfLetter(const QString& letter)
{
    return letter.isEmpty() ? QVariant() : QVariant(letter.at(0).unicode() - 'A' + 1);
}

QVariant subOfLetter(const QString& letter)
{
    return letter.isEmpty() ? QVariant() : QVariant(letter);
}

struct AthleteRow {
    qint64 id = 0;
    QString sex; // trimmed, upper case
    QString age; // trimmed
    QString birthdate;
    QString reg;
    QString schoolYear; // trimmed
};

// The answers of the planning walk, replayed by the writing walk in the order they were asked.
struct Answers {
    bool asking = true;
    std::vector<int> given;
    size_t next = 0;

    int ask(const QString& text, int style, const QString& title, int fallback)
    {
        if (asking) {
            const int a = MsgBox(text, style, title);
            given.push_back(a);
            return a;
        }
        return next < given.size() ? given[next++] : fallback;
    }
    void tell(const QString& text, int style, const QString& title)
    {
        if (asking)
            MsgBox(text, style, title);
    }
};

struct Split {
    QString time;
    QString round;
    int number = 0;
};

// The splits of one swim as its G0 records give them: numbered by slot within each round, interval
// splits summed per round.
struct SplitRun {
    QHash<QString, int> counter;
    QHash<QString, double> total;
    std::vector<Split> splits;
};

// Where a D0 or E0 record keeps an entry's course and its round results (first columns).
struct EntryColumns {
    int course;
    int prelim, prelimHeat, prelimLane;
    int finals, finalHeat, finalLane;
    int finalPlace, prelimPlace;
};
constexpr EntryColumns IndividualEntry{97, 98, 125, 127, 116, 129, 131, 136, 133};
constexpr EntryColumns RelayEntry{54, 55, 82, 84, 73, 86, 88, 93, 90};

// The seed as the record gives it; placed by heat and lane, the final keeps that heat and lane.
struct Seeding {
    QString seed;
    bool override = false;
    int heat = 0;
    int lane = 0;
};

// The relay being read: set by its E0, used by the F0 and G0 records after it.
struct RelayState {
    int record = -1;  // its record among the block's relays (SdifBlockRelays); -1 for none
    qint64 team = 0;  // the relay team row
    qint64 entry = 0; // the relay's entry; 0 when none was written
    int event = 0;
    int finalLegs = 0;        // the relay's finals legs so far: the position of a leg without an order
    bool legsWritten = false; // the relay's stored legs of the rounds its legs carry go before its first leg
    QString letter, eventSex;
    SdifLegRounds rounds; // what the relay's legs in the file carry
    SdifStoredRelay stored;
    SplitRun splits;
};

// One walk over the file. Without a database it writes nothing and gives planned rows ids of its
// own; with one it writes every row it settles.
class MeetImport
{
public:
    MeetImport(const SdifFile& file, const SdifImportSettings& s, const QStringList& eventLines, Answers& answers,
               const SdifRunView& view, Database* db)
        : m_file(file), m_s(s), m_events(eventLines), m_answers(answers), m_view(view), m_db(db)
    {
    }

    bool run(); // false when a question stopped it

    SdifImportCounts counts;
    std::vector<SdifMissingReg> missing;
    qint32 noDob = 0;
    std::vector<NotImportedRow> notImported;
    std::vector<SdifProblem> passedOver; // relay swimmers that are no legs
    int line = 0;
    QSet<int> finalsSwumThere; // prelims/finals events whose final the file's computer swam
    int heatOneLaneOne = 0;    // new entries without a heat and lane, put in heat 1 lane 1
    QList<int> placedApart;    // events whose scoring round holds results placed apart
    QList<int> prelimsPlacedAgain; // events whose prelims heats came from both computers, placed again
    QList<int> lineUpsKept;    // events whose final line-up here differs from the file's, kept

private:
    enum class Team { Taken, Deleted };
    void load();
    Team matchTeam(const SdifTeamBlock& b);
    bool individuals(const SdifTeamBlock& b);
    // A team block's relays: each E0 (relayHead) with its F0 legs (relayLeg) and G0 splits.
    void relays(const SdifTeamBlock& b);
    // The block's relay records of the meet's events, and at each line the record it belongs to.
    std::vector<SdifRelayRecord> relayRecords(const SdifTeamBlock& b, std::vector<int>& recordOf) const;
    // The meet's event a relay record goes into; 0 when none.
    int relayEvent(const SdifRecord& e0) const;
    void relayHead(const SdifRecord& r, SdifBlockRelays& block, RelayState& relay);
    void relayLeg(const SdifBlockLine& bl, RelayState& relay);
    // The athlete a relay leg of the current team is (findSwimmer); 0 when none.
    qint64 legSwimmer(const SdifBlockLine& bl, const QString& eventSex) const;
    bool exists(int e) const { return e >= 1 && e < m_events.size() && !m_events.at(e).trimmed().isEmpty(); }
    bool divingEvent(int e) const { return exists(e) && m_events.at(e).mid(20, 20).contains(QLatin1String("DIVING")); }
    QString key(qint64 club, const QString& first, const QString& last) const
    {
        return QString::number(club) + QLatin1Char('\t') + upperTrim(first) + QLatin1Char('\t') + upperTrim(last);
    }
    qint64 addAthlete(const QVariantList& fields, qint64 club, const QString& first, const QString& last,
                      const AthleteRow& row);
    qint64 upsertEntry(qint64 athlete, int event, const QVariantList& values, const QString& fileLetter,
                       bool finalPosition);
    // Notes the entry `eid` among those whose finals result the import writes (values before the
    // stored rounds are kept), as the merge notes them.
    void noteFinals(const QVariantList& values, qint64 eid);
    // The events of the file's finals results, of a prelims/finals format (sdifFinalsSwumThere).
    QSet<int> swumFinals() const;
    // sdifPlacing of meet entries (option 1). "Make Meet Time a Seed Time" keeps its own way in a meet
    // entered by heat and lane (SeedForm: the seed field's form, else the prelim heat and lane, else
    // heat 1 lane 1 after the question).
    SdifPlacing recordPlacing(bool byHeatLane, const QString& seedField, int finalHeat, int finalLane,
                              int event, int prelimHeat, int prelimLane) const
    {
        if (m_s.option != 1 && byHeatLane)
            return SdifPlacing::SeedForm;
        return sdifPlacing(byHeatLane, false, seedField, finalHeat, finalLane,
                           m_prelimsEvents.contains(event), prelimHeat, prelimLane);
    }
    // Whether the record's seed field is read as a seed in a meet entered by heat and lane: a record
    // placed by its prelims heat and lane, or by the line-up of a final swum where the file was
    // written (sdifPlaceWithoutFinal keeps an existing entry's seed all the same).
    bool seedOfRecord(SdifPlacing placing, int event) const
    {
        return placing == SdifPlacing::Prelims ||
               (placing == SdifPlacing::Missing && finalsSwumThere.contains(event));
    }
    // In a meet entered by heat and lane (`byHeatLane`: not a diving record) the finals heat and lane
    // of the values as the record places them (sdifPlacing), and whether they stand over a blank
    // final; false when the director stopped the import.
    bool placeEntry(QVariantList& values, const SdifRecord& r, const EntryColumns& c, SdifPlacing placing,
                    bool byHeatLane, bool existing, bool& finalPosition);
    // A final seeded on the file's computer and not swum there: the record's finals heat and lane
    // for the stored entry `existing` (SdifFinalLineUps).
    void noteLineUp(const QVariantList& values, const SdifRecord& r, const EntryColumns& c, qint64 existing,
                    const QVariant& multi);
    // The prelims heat and lane of a record placed by them (SdifPlacing::Prelims): the seed field's
    // "H" form (the field from column `seed`), else the record's prelims heat and lane, read whether
    // or not the round was swum.
    static void placePrelims(QVariantList& values, const SdifRecord& r, int seed, int prelimHeat,
                             int prelimLane);
    // A swimmer of the current team by name: one of `dobSex` born on `dob` (when valid), else one of
    // `sex` of `age` (any age when `age` is no age, sdifLookupAge); 0 when none. `another` is set when
    // the file's birth date and registration tell the swimmer from every athlete of that name and
    // `sex` (sdifAnotherSwimmer); the swimmer is then new and 0 is returned.
    qint64 findSwimmer(const QString& first, const QString& last, const QDate& dob, const QString& dobSex,
                       const QString& sex, const QString& age, const QString& reg, bool& another) const;
    // An entry's values in the statements' order up to its places: course, seed (the finals time with
    // option 2; by time a swim without a seed, or under 10 seconds read or converted, is no time),
    // round times, heats and lanes, event, finals and prelim places; times converted by the factor
    // unless diving. Option 2 leaves the rounds unwritten (leaveRounds).
    QVariantList entryValues(const SdifRecord& r, const EntryColumns& c, int event, bool diving,
                             const Seeding& seeding) const;
    // The G0 lines from position i on, added to run; i is left on the last one taken.
    void takeSplits(const std::vector<SdifBlockLine>& lines, size_t& i, SplitRun& run);
    // A swim's splits replace its stored ones; a relay's (`byNumber`) replace only those of their
    // number and round.
    void storeSplits(int event, qint64 athlete, const std::vector<Split>& splits, bool byNumber = false);
    void progress(size_t done, size_t total, const QString& team);

    const SdifFile& m_file;
    const SdifImportSettings& m_s;
    const QStringList& m_events;
    Answers& m_answers;
    const SdifRunView& m_view;
    Database* m_db;

    qint32 m_athleteDbid = 0, m_entryDbid = 0, m_teamDbid = 0;
    qint64 m_plannedId = 0; // ids of rows a planning walk adds
    SdifTeamChoice m_teams;
    QSet<QString> m_deleted;
    QHash<QString, std::vector<AthleteRow>> m_athletes;
    QHash<QPair<qint64, int>, qint64> m_entries;
    QHash<int, SdifSubGroups> m_subGroups;
    QSet<QPair<qint64, int>> m_withSplits;       // (athlete, event) with stored splits
    QSet<int> m_resultEvents;                    // events the import wrote a result into
    QHash<int, QSet<qint64>> m_finalsWritten;    // by event, the entries the import wrote a finals result into
    QHash<int, QSet<qint64>> m_prelimsWritten;   // by event, the entries the import wrote a prelims result into
    SdifFinalLineUps m_lineUps;
    QSet<int> m_prelimsEvents;                   // by heat and lane: the prelims/finals events
    QString m_lastMatched;
    qint64 m_lastMatchedId = 0; // two teams may share the name's 20 characters
    qint64 m_teamId = 0;
    bool m_skip = false;
    bool m_setupChecked = false;
    SdifHeatLaneQuestion m_heatLane;
    bool m_stopped = false;

    // The current block's team values.
    QString m_teamName, m_teamCode, m_lsc;

    std::optional<Statement> m_insAthlete, m_insEntry, m_updEntry, m_delSplits, m_delSplit, m_insSplit;
    std::optional<SdifRelayLegs> m_legs;
};

void MeetImport::load()
{
    Database& db = m_db ? *m_db : meetDatabase();
    if (m_db) {
        for (const char* table : {"athletes", "entries", "teams"}) {
            QString name = S(table);
            qint32 id = 0;
            NewDbid(name, id);
            (name == QLatin1String("athletes") ? m_athleteDbid
             : name == QLatin1String("entries") ? m_entryDbid
                                                : m_teamDbid) = id;
        }
    }
    Recordset teams =
        db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, LSC, INITIALS FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext())
        m_teams.add(teams.field(0).toLongLong(), teams.field(1).toString(),
                    upperTrim(teams.field(2).toString()) + upperTrim(teams.field(3).toString()));
    if (meetState().HeatLaneEntry != 0)
        m_prelimsEvents = prelimsFinalsEvents(db);
    Recordset deleted = db.openRecordset(QStringLiteral("SELECT NAMEE FROM deletedteams"));
    for (; !deleted.eof(); deleted.moveNext())
        m_deleted.insert(upperTrim(deleted.field(0).toString()));
    Recordset athletes = db.openRecordset(
        QStringLiteral("SELECT ID, CLUB, FIRST, LAST, SEX, AGE, BIRTHDATE, REG, SCHOOLYR FROM athletes ORDER BY ID"));
    for (; !athletes.eof(); athletes.moveNext())
        m_athletes[key(athletes.field(1).toLongLong(), athletes.field(2).toString(), athletes.field(3).toString())]
            .push_back({athletes.field(0).toLongLong(), upperTrim(athletes.field(4).toString()),
                        athletes.field(5).toString().trimmed(), athletes.field(6).toString(),
                        athletes.field(7).toString().trimmed(), athletes.field(8).toString().trimmed()});
    Recordset entries = db.openRecordset(QStringLiteral("SELECT EID, ATHLETEID, EVENT FROM entries ORDER BY EID"));
    for (; !entries.eof(); entries.moveNext()) {
        const QPair<qint64, int> k(entries.field(1).toLongLong(), entries.field(2).toInt());
        if (!m_entries.contains(k))
            m_entries.insert(k, entries.field(0).toLongLong());
    }
    Recordset splits = db.openRecordset(QStringLiteral("SELECT DISTINCT ATHLETE, EVENT FROM splits"));
    for (; !splits.eof(); splits.moveNext())
        m_withSplits.insert({splits.field(0).toLongLong(), splits.field(1).toInt()});
    if (!m_db)
        return;
    m_insAthlete = m_db->prepare(QStringLiteral(
        "INSERT INTO athletes (NICKNAME, FIRST, LAST, BIRTHDATE, DOB, MI, SEX, AGE, SCHOOLYR, REG, CLUB, IR, DBID, "
        "HASCHANGED) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // A round value given null is not written: a new entry takes the blank, a stored one keeps its own.
    m_insEntry = m_db->prepare(QStringLiteral(
        "INSERT INTO entries (SEEDCOURSE, SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, "
        "FINALLANE, EVENT, FINALPLACE, PRELIMPLACE, ATHLETEID, RI, DBID, MULTI, SUBB, HASCHANGED, ovc, EXHIBITION) "
        "VALUES (?,?,coalesce(?,' '),coalesce(?,' '),coalesce(?,0),coalesce(?,0),coalesce(?,0),coalesce(?,0),?,"
        "coalesce(?,0),coalesce(?,0),?,?,?,?,?,-1,0,0)"));
    m_updEntry = m_db->prepare(QStringLiteral(
        "UPDATE entries SET SEEDCOURSE=coalesce(?, SEEDCOURSE), SEEDTIME=coalesce(?, SEEDTIME), "
        "PRELIMTIME=coalesce(?, PRELIMTIME, ' '), FINALTIME=coalesce(?, FINALTIME, ' '), "
        "PRELIMHEAT=coalesce(?, PRELIMHEAT, 0), PRELIMLANE=coalesce(?, PRELIMLANE, 0), "
        "FINALHEAT=coalesce(?, FINALHEAT, 0), FINALLANE=coalesce(?, FINALLANE, 0), EVENT=?, "
        "FINALPLACE=coalesce(?, FINALPLACE, 0), PRELIMPLACE=coalesce(?, PRELIMPLACE, 0), ATHLETEID=?, RI=?, "
        "DBID=CASE WHEN coalesce(DBID, 0) <> 0 THEN DBID ELSE ? END, MULTI=coalesce(?, MULTI), "
        "SUBB=coalesce(?, SUBB), HASCHANGED=-1, ovc=0, EXHIBITION=0 WHERE EID=?"));
    m_delSplits = m_db->prepare(QStringLiteral("DELETE FROM splits WHERE EVENT=? AND ATHLETE=?"));
    m_delSplit = m_db->prepare(
        QStringLiteral("DELETE FROM splits WHERE EVENT=? AND ATHLETE=? AND SPLITNUM=? AND \"ROUND\"=?"));
    m_insSplit = m_db->prepare(QStringLiteral(
        "INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) VALUES (?,?,?,?,?,?)"));
    m_legs.emplace(*m_db);
}

void MeetImport::progress(size_t done, size_t total, const QString& team)
{
    if (m_view.progress)
        m_view.progress(double(done), double(total), team);
}

bool MeetImport::run()
{
    load();
    if (!m_db)
        finalsSwumThere = swumFinals();
    m_lineUps = SdifFinalLineUps(m_db ? *m_db : meetDatabase(), finalsSwumThere);
    for (const SdifTeamBlock& b : m_file.blocks) {
        line = b.team.line;
        m_teamName = b.team.field(18, 37).toUpper();
        m_teamCode = (b.team.field(14, 17) + b.team.field(150, 150)).toUpper() + QString(16, QLatin1Char(' '));
        m_lsc = b.team.field(12, 13).toUpper();
        progress(0, b.individual.size() + b.relay.size(), m_teamName);
        if (!b.individual.empty()) {
            if (matchTeam(b) == Team::Deleted)
                continue;
            if (!individuals(b))
                return false;
        }
        if (!b.relay.empty()) {
            line = b.team.line;
            if (matchTeam(b) == Team::Deleted)
                continue;
            relays(b);
            if (m_stopped)
                return false;
        }
    }
    // The events whose results arrived count in the team scores as if saved here, unless heats
    // placed here stand beside heats placed on the other computer.
    if (m_db) {
        prelimsPlacedAgain = prelimsPlacedApart(*m_db, m_prelimsWritten);
        m_lineUps.apply(*m_db, prelimsPlacedAgain);
        placedApart = markCompleteResults(*m_db, m_resultEvents, m_finalsWritten);
        notifier().placeImportedCodes(*m_db, m_resultEvents);
        // A prelims round carries no points: placed over both computers' heats at once.
        if (!prelimsPlacedAgain.isEmpty())
            notifier().placeSplitPrelims(*m_db,
                                         QSet<int>(prelimsPlacedAgain.begin(), prelimsPlacedAgain.end()));
        lineUpsKept = m_lineUps.differing();
        notifier().pointImportedEvents(*m_db, m_resultEvents);
    }
    return true;
}

MeetImport::Team MeetImport::matchTeam(const SdifTeamBlock& b)
{
    const QString name = upperTrim(m_teamName);
    if (m_deleted.contains(name)) {
        m_answers.tell(S(sdifmeetmsg::DeletedTeam1) + m_teamName + S(sdifmeetmsg::DeletedTeam2), vb::OKOnly,
                       S(sdifimportmsg::Reminder));
        return Team::Deleted;
    }
    const QString code = m_lsc.trimmed() + m_teamCode.trimmed();
    if (const qint64 found = m_teams.choose(name, code)) {
        m_teamId = found;
        if (m_teamName != m_lastMatched || m_teamId != m_lastMatchedId)
            m_skip = m_answers.ask(S(sdifmeetmsg::TeamTwice1) + m_teamName.trimmed() + S(sdifmeetmsg::TeamTwice2),
                                   vb::YesNo | vb::Critical | vb::DefaultButton2, S(sdifmeetmsg::WarningTitle),
                                   vb::No) == vb::No;
        m_lastMatched = m_teamName;
        m_lastMatchedId = m_teamId;
        return Team::Taken;
    }
    const SdifRecord& c1 = b.team;
    if (m_db) {
        m_db->execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS, LSC, ADDR1, ADDR2, CITY, STATE, ZIP, DBID) "
                                     "VALUES (?,?,?,?,?,?,?,?,?)"),
                      {m_teamName, m_teamCode.trimmed(), m_lsc, c1.field(64, 85), c1.field(86, 107),
                       c1.field(108, 127), c1.field(128, 129), c1.trimmed(130, 139), m_teamDbid--});
        m_teamId = m_db->lastInsertRowId();
    } else {
        m_teamId = --m_plannedId;
    }
    m_teams.add(m_teamId, name, code, true);
    m_lastMatched = m_teamName;
    m_lastMatchedId = m_teamId;
    ++counts.teams;
    m_skip = false;
    return Team::Taken;
}

qint64 MeetImport::addAthlete(const QVariantList& fields, qint64 club, const QString& first, const QString& last,
                              const AthleteRow& row)
{
    qint64 id = 0;
    if (m_db) {
        m_insAthlete->execute(fields);
        id = m_db->lastInsertRowId();
    } else {
        id = --m_plannedId;
    }
    AthleteRow r = row;
    r.id = id;
    m_athletes[key(club, first, last)].push_back(r);
    return id;
}

void MeetImport::noteFinals(const QVariantList& values, qint64 eid)
{
    QSet<int> finals;
    sdifNoteFinalsEvent(values, finals);
    for (const int event : std::as_const(finals))
        m_finalsWritten[event].insert(eid);
    QSet<int> prelims;
    sdifNotePrelimsEvent(values, prelims);
    for (const int event : std::as_const(prelims))
        m_prelimsWritten[event].insert(eid);
}

qint64 MeetImport::upsertEntry(qint64 athlete, int event, const QVariantList& values, const QString& fileLetter,
                               bool finalPosition)
{
    sdifNoteResultEvent(values, m_resultEvents);
    const QPair<qint64, int> k(athlete, event);
    const auto found = m_entries.constFind(k);
    // A record without a sub letter takes the sub group the save gives the swimmer's age; an entry
    // that holds one keeps it.
    QString letter = fileLetter;
    if (letter.isEmpty() && m_db && (found == m_entries.constEnd() || !sdifHoldsSubGroup(*m_db, *found)))
        letter = sdifSubLetterOfAge(*m_db, m_subGroups, event, athlete);
    const QVariant multi = multiOfLetter(letter);
    const QVariant subb = subOfLetter(letter);
    if (found != m_entries.constEnd()) {
        QVariantList kept = values;
        // Another record of the file giving the entry its final result stands.
        const bool outOfFinal = finalsSwumThere.contains(event) && sdifOutOfSwumFinal(values) &&
                                !m_finalsWritten.value(event).contains(*found);
        sdifKeepBlankRounds(kept, finalPosition);
        if (m_db) {
            sdifKeepScratchedRounds(*m_db, *found, kept);
            m_updEntry->execute(kept << multi << subb << *found);
            if (outOfFinal)
                sdifClearFinalResult(*m_db, *found);
        }
        noteFinals(values, *found);
        return *found;
    }
    qint64 eid = 0;
    if (m_db) {
        m_insEntry->execute(QVariantList(values) << multi << subb);
        eid = m_db->lastInsertRowId();
    } else {
        eid = --m_plannedId;
    }
    m_entries.insert(k, eid);
    noteFinals(values, eid);
    return eid;
}

QSet<int> MeetImport::swumFinals() const
{
    QSet<int> events;
    if (m_s.option == 3)
        return events;
    for (const SdifTeamBlock& b : m_file.blocks) {
        for (const SdifBlockLine& bl : b.individual)
            if (bl.record.is("D0") && !bl.record.trimmed(116, 123).isEmpty()) {
                const int event = matchSdifEvent(sdifEventQuery(bl.record, false), m_events).number;
                if (exists(event))
                    events.insert(event);
            }
        for (const SdifBlockLine& bl : b.relay)
            if (bl.record.is("E0") && !bl.record.trimmed(73, 80).isEmpty())
                if (const int event = relayEvent(bl.record))
                    events.insert(event);
    }
    return sdifFinalsSwumThere(m_db ? *m_db : meetDatabase(), events);
}

bool MeetImport::placeEntry(QVariantList& values, const SdifRecord& r, const EntryColumns& c,
                            SdifPlacing placing, bool byHeatLane, bool existing, bool& finalPosition)
{
    enum { FinalHeat = 6, FinalLane = 7, Event = 8 };
    const bool finalSwum = finalsSwumThere.contains(values.at(Event).toInt());
    finalPosition = placing == SdifPlacing::SeedForm || finalSwum;
    if (placing == SdifPlacing::SeedForm)
        return true;
    if (!byHeatLane) {
        // A final swum where the file was written places its swimmers without a time too (0 for one
        // not in it), as the merge reads them.
        if (finalSwum) {
            values[FinalHeat] = num(r, c.finalHeat, c.finalHeat + 1);
            values[FinalLane] = num(r, c.finalLane, c.finalLane + 1);
        }
        return true;
    }
    // Entered by heat and lane, the record's finals heat and lane are the entry's, swum or not.
    values[FinalHeat] = num(r, c.finalHeat, c.finalHeat + 1);
    values[FinalLane] = num(r, c.finalLane, c.finalLane + 1);
    if (placing == SdifPlacing::Record)
        return true;
    if (placing == SdifPlacing::Prelims || finalPosition) {
        sdifPlaceWithoutFinal(values, existing, finalPosition);
        return true;
    }
    if (existing) {
        sdifKeepStoredPlacing(values);
        return true;
    }
    m_stopped = !m_heatLane.heatOneLaneOne(values, [this] {
        return m_answers.ask(S(mergemsg::TimesIntoHeatLane), vb::YesNo | vb::Critical | vb::DefaultButton2,
                             S(mergemsg::SetupTitle), vb::Yes);
    });
    heatOneLaneOne += m_stopped ? 0 : 1;
    return !m_stopped;
}

void MeetImport::noteLineUp(const QVariantList& values, const SdifRecord& r, const EntryColumns& c, qint64 existing,
                            const QVariant& multi)
{
    enum { FinalHeat = 6, FinalLane = 7 };
    if (m_s.option != 1)
        return;
    QVariantList asRecord = values;
    asRecord[FinalHeat] = num(r, c.finalHeat, c.finalHeat + 1);
    asRecord[FinalLane] = num(r, c.finalLane, c.finalLane + 1);
    m_lineUps.note(asRecord, existing, multi);
}

void MeetImport::placePrelims(QVariantList& values, const SdifRecord& r, int seed, int prelimHeat,
                              int prelimLane)
{
    enum { PrelimHeat = 4, PrelimLane = 5 };
    const bool seedForm = r.field(seed, seed + 7).contains(QLatin1Char('H'));
    values[PrelimHeat] = seedForm ? num(r, seed + 2, seed + 4) : prelimHeat;
    values[PrelimLane] = seedForm ? num(r, seed + 6, seed + 7) : prelimLane;
}

qint64 MeetImport::findSwimmer(const QString& first, const QString& last, const QDate& dob, const QString& dobSex,
                               const QString& sex, const QString& age, const QString& reg, bool& another) const
{
    another = false;
    const auto candidates = m_athletes.constFind(key(m_teamId, first, last));
    if (candidates == m_athletes.constEnd())
        return 0;
    std::vector<SdifKnownSwimmer> named;
    for (const AthleteRow& a : *candidates)
        if (a.sex == sex)
            named.push_back({storedDate(a.birthdate), a.reg});
    if (sdifAnotherSwimmer({dob, reg}, named)) {
        another = true;
        return 0;
    }
    if (dob.isValid())
        for (const AthleteRow& a : *candidates)
            if (a.sex == dobSex && storedDate(a.birthdate) == dob)
                return a.id;
    const QString lookupAge = sdifLookupAge(age);
    const bool highSchool = meetState().MeetTypeCode == 2;
    for (const AthleteRow& a : *candidates)
        if (a.sex == sex && sdifOfAge(a.age, a.schoolYear, lookupAge, highSchool))
            return a.id;
    return 0;
}

// A round's place; a round without a time or code has none.
int roundPlace(const SdifRecord& r, int column, const QString& result)
{
    return result.trimmed().isEmpty() ? 0 : num(r, column, column + 2);
}

// "Make Meet Time a Seed Time": the other meet's times, places, heats and lanes are no results of this
// meet, so an entry's rounds are not written (null: a new entry's stay blank, a stored one keeps its
// own). By heat and lane the heat and lane read for the entry still go to the final.
void leaveRounds(QVariantList& values, bool heatLaneSeeding)
{
    enum { PrelimTime = 2, FinalTime, PrelimHeat, PrelimLane, FinalHeat, FinalLane, FinalPlace = 9, PrelimPlace };
    for (const int k : {PrelimTime, FinalTime, PrelimHeat, PrelimLane, FinalPlace, PrelimPlace})
        values[k] = QVariant();
    if (!heatLaneSeeding)
        values[FinalHeat] = values[FinalLane] = QVariant();
}

QVariantList MeetImport::entryValues(const SdifRecord& r, const EntryColumns& c, int event, bool diving,
                                     const Seeding& seeding) const
{
    const bool scoreEvent = divingEvent(event);
    const float factor = m_s.convert && !diving ? m_s.factor : 1.0F;
    QString prelim, finalsRead, finals;
    int prelimHeat = 0, prelimLane = 0, finalHeat = 0, finalLane = 0;
    if (!r.trimmed(c.prelim, c.prelim + 7).isEmpty()) {
        prelim = FactorTime(NormaliseImportTime(r.field(c.prelim, c.prelim + 7), diving), factor);
        prelimHeat = num(r, c.prelimHeat, c.prelimHeat + 1);
        prelimLane = num(r, c.prelimLane, c.prelimLane + 1);
    }
    if (!r.trimmed(c.finals, c.finals + 7).isEmpty()) {
        finalsRead = NormaliseImportTime(r.field(c.finals, c.finals + 7), diving);
        finals = FactorTime(finalsRead, factor);
        finalHeat = num(r, c.finalHeat, c.finalHeat + 1);
        finalLane = num(r, c.finalLane, c.finalLane + 1);
    }
    // Results made seeds: the finals time; a swim without one is seeded with the swimmers without a time.
    const QString seed = m_s.option == 2 ? finalsRead : seeding.seed;
    const bool seededSwim = !scoreEvent && !seeding.override; // a swim its seed will place
    const QString seedSeconds =
        seededSwim ? swimSeedOfTime(seed, factor) : TimeToSeconds(FactorTime(seed, factor), scoreEvent);
    const QString prelimSeconds = resultSeconds(prelim, scoreEvent);
    const QString finalSeconds = resultSeconds(finals, scoreEvent);
    QVariantList values{CourseLetter(r.field(c.course, c.course)),
                        seedSeconds,
                        prelimSeconds,
                        finalSeconds,
                        prelimHeat,
                        prelimLane,
                        seeding.override ? seeding.heat : finalHeat,
                        seeding.override ? seeding.lane : finalLane,
                        event,
                        roundPlace(r, c.finalPlace, finalSeconds),
                        roundPlace(r, c.prelimPlace, prelimSeconds)};
    if (m_s.option == 2)
        leaveRounds(values, seeding.override);
    return values;
}

void MeetImport::takeSplits(const std::vector<SdifBlockLine>& lines, size_t& i, SplitRun& run)
{
    for (;; ++i) {
        const SdifRecord& g0 = lines[i].record;
        line = g0.line;
        const QString code = g0.field(144, 144);
        const QString round = code == QLatin1String("P") || code == QLatin1String("F") ? code : S("F");
        const bool interval = g0.field(63, 63) == QLatin1String("I");
        int& counter = run.counter[round];
        double& total = run.total[round];
        int lastSlot = -1;
        for (int k = 0; k < 10; ++k) {
            const QString time = g0.field(64 + 8 * k, 71 + 8 * k);
            if (!time.contains(QLatin1Char('.')))
                continue; // blank slots are passed over; the others keep their numbers
            lastSlot = k;
            QString stored = time;
            if (interval) {
                total += Val(TimeToSeconds(time, false));
                stored = sdifSplitTime(total);
            }
            run.splits.push_back({stored, round, counter + k + 1});
        }
        counter += lastSlot + 1;
        if (i + 1 >= lines.size() || !lines[i + 1].record.is("G0"))
            break;
    }
}

void MeetImport::storeSplits(int event, qint64 athlete, const std::vector<Split>& splits, bool byNumber)
{
    if (splits.empty() || m_s.option == 2)
        return; // stored splits are replaced only by new ones; another meet's splits are none of this one's
    const QPair<qint64, int> k(athlete, event);
    if (m_db) {
        if (m_withSplits.contains(k) && !byNumber)
            m_delSplits->execute({event, athlete});
        for (const Split& s : splits) {
            if (m_withSplits.contains(k) && byNumber)
                m_delSplit->execute({event, athlete, s.number, s.round});
            m_insSplit->execute({event, athlete, s.number, s.time, s.round, TimeToSeconds(s.time, false)});
        }
    }
    m_withSplits.insert(k);
}

bool MeetImport::individuals(const SdifTeamBlock& b)
{
    const bool heatLane = meetState().HeatLaneEntry != 0;
    const auto& lines = b.individual;
    const size_t total = b.individual.size() + b.relay.size();
    QString previousKey;
    qint64 athlete = 0;
    int event = 0;
    bool splitsTaken = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (m_skip)
            break;
        const SdifBlockLine& bl = lines[i];
        const SdifRecord& r = bl.record;
        line = r.line;
        if (m_view.waitLabel)
            m_view.waitLabel(true, S(sdifmeetmsg::Progress) + QString::number(counts.athletes));
        progress(i + 1, total, m_teamName);
        if (!r.is("D0")) {
            if (r.is("G0")) {
                SplitRun run;
                takeSplits(lines, i, run);
                if (athlete != 0 && splitsTaken)
                    storeSplits(event, athlete, run.splits);
            }
            continue;
        }

        // The swimmer.
        const SdifSwimmerName name = sdifSwimmerName(r.field(12, 39));
        const QString last20 = name.last.leftJustified(20, QLatin1Char(' '), true);
        const QString first = name.first;
        const QString swimmerKey = last20 + first.leftJustified(10, QLatin1Char(' '));
        const QString preferred = bl.preferred.trimmed().left(15);
        const QString ageText = r.field(64, 65) + QStringLiteral("  ");
        const QString sex = r.field(66, 66);
        const QString reg = sdifSwimmerReg(bl.reg, r.field(40, 51));
        const QDate dob = fileDate(r.field(56, 63));
        if (reg.trimmed().size() < 3)
            missing.push_back({first.left(15), name.last, ageText, m_teamName, m_teamCode.left(5),
                               reg.trimmed().isEmpty() ? S("No USA#") : reg.trimmed()});

        bool another = false;
        const qint64 found =
            findSwimmer(first, name.last, dob, upperTrim(sex), upperTrim(sex), ageText, reg, another);
        // A swimmer told apart from a same-named one is new even right after that one's line.
        const bool newSwimmer = swimmerKey != previousKey || another;
        if (newSwimmer)
            ++counts.athletes;
        bool addedWithoutDob = false;
        if (found != 0) {
            athlete = found;
        } else if (newSwimmer) {
            const QString birth = dob.isValid() ? meetDateText(dob) : S("01/01/1990");
            const QString age = Val(ageText) > 0 ? ageText : S(" ");
            // Columns 8-9 carry the school year; without one, a class in the age columns stands in.
            QString schoolYear = r.field(8, 9);
            if (schoolYear.trimmed().isEmpty() && sdifIsClassCode(r.field(64, 65)))
                schoolYear = r.field(64, 65);
            athlete = addAthlete(
                {preferred.isEmpty() ? S(" ") : preferred, first.leftJustified(10, QLatin1Char(' ')), last20, birth,
                 dob.isValid() ? QVariant(QDateTime(dob, QTime(0, 0))) : QVariant(),
                 name.initial.isEmpty() ? S(" ") : name.initial, sex, age, schoolYear, reg, m_teamId, S("I"),
                 --m_athleteDbid, QVariant()},
                m_teamId, first, name.last,
                {0, upperTrim(sex), age.trimmed(), birth, reg.trimmed(), schoolYear.trimmed()});
            addedWithoutDob = !dob.isValid();
        }
        previousKey = swimmerKey;

        // The event.
        SdifEventQuery q = sdifEventQuery(r, false);
        if (m_s.option == 3)
            q.letter.clear();
        const QString display = first + QLatin1Char(' ') + name.last;
        if (q.number > 0 && !exists(q.number))
            m_answers.tell(S(sdifimportmsg::NoEvent1) + QString::number(q.number) + QStringLiteral(".\r\r") +
                               S(sdifimportmsg::NoEvent2) + display.trimmed() + QStringLiteral(".\r\r") +
                               S(sdifimportmsg::NoEvent3),
                           vb::Critical, S(sdifimportmsg::NoteTitle));
        const SdifEventMatch m = matchSdifEvent(q, m_events);
        event = m.number;
        QString stroke = m.strokeName;
        const bool noEntry = r.field(89, 89) == QLatin1String("&");
        if (noEntry)
            stroke.clear();
        if (addedWithoutDob)
            ++noDob;

        // The entry.
        const bool accepted = !stroke.isEmpty() && event > 0 && m_s.option != 3 && exists(event);
        splitsTaken = accepted || m_s.option == 3;
        if (!accepted) {
            if (!noEntry && m_s.option != 3 && event != 0 && (stroke.isEmpty() || !exists(event)))
                notImported.push_back({(name.last + QLatin1Char(' ') + first).left(20), ageText,
                                       (r.field(68, 71) + stroke).left(35), event, m_teamName.trimmed(),
                                       m_teamCode.trimmed(), sex, r.field(77, 80),
                                       QStringLiteral("DOB: ") + r.field(56, 63)});
            continue;
        }
        ++counts.entries;
        const bool diving = r.field(72, 72) == QLatin1String("H");
        const QString seedField = r.field(89, 96);
        const int prelimHeatField = num(r, 125, 126);
        const int prelimLaneField = num(r, 127, 128);
        QString seed;
        bool override = false;
        int heat = 0, lane = 0;
        const SdifPlacing placing = recordPlacing(heatLane && !diving, seedField, num(r, 129, 130),
                                                  num(r, 131, 132), event, prelimHeatField, prelimLaneField);
        if (!heatLane || diving || placing == SdifPlacing::Record || seedOfRecord(placing, event)) {
            if (!m_setupChecked && (!heatLane || diving)) {
                m_setupChecked = true;
                if (!heatLane && holds(seedField, "NT") && prelimHeatField > 0 && prelimLaneField > 0 &&
                    m_answers.ask(S(mergemsg::HeatLaneIntoTime), vb::YesNo | vb::Critical | vb::DefaultButton2,
                                  S(mergemsg::SetupTitle), vb::Yes) == vb::No)
                    return false;
            }
            if (seedField.contains(QLatin1Char('.'))) {
                seed = NormaliseImportTime(seedField, diving);
                if (seed == QLatin1String("  :00.00"))
                    seed = S("NT");
            } else {
                seed = diving ? S("NS") : S("NT");
            }
        } else {
            seed = S("NT");
            override = true;
            if (seedField.contains(QLatin1Char('H'))) {
                heat = num(r, 91, 93);
                lane = num(r, 95, 96);
            } else if (placing == SdifPlacing::Missing) {
                // Settled by placeEntry.
            } else if (prelimHeatField == 0 || prelimLaneField == 0) {
                heat = 1;
                lane = 1;
                if (m_answers.ask(S(mergemsg::TimesIntoHeatLane), vb::YesNo | vb::Critical | vb::DefaultButton2,
                                  S(mergemsg::SetupTitle), vb::Yes) == vb::No)
                    return false;
            } else {
                heat = prelimHeatField;
                lane = prelimLaneField;
            }
        }
        QVariantList values = entryValues(r, IndividualEntry, event, diving, {seed, override, heat, lane});
        if (placing == SdifPlacing::Prelims)
            placePrelims(values, r, 89, prelimHeatField, prelimLaneField);
        values << athlete << S("I") << --m_entryDbid;
        noteLineUp(values, r, IndividualEntry, m_entries.value({athlete, event}), multiOfLetter(q.letter));
        // A blank seed field says nothing of the seed: a stored entry keeps its own.
        if (m_s.option == 1 && seedField.trimmed().isEmpty() && m_entries.contains({athlete, event}))
            values[1] = QVariant();
        bool finalPosition = false;
        if (!placeEntry(values, r, IndividualEntry, placing, heatLane && !diving, m_entries.contains({athlete, event}),
                        finalPosition))
            return false;
        upsertEntry(athlete, event, values, q.letter, finalPosition);
    }
    return true;
}

int MeetImport::relayEvent(const SdifRecord& e0) const
{
    if (m_s.option == 3)
        return 0;
    const SdifEventMatch m = matchSdifEvent(sdifEventQuery(e0, true), m_events);
    return !m.strokeName.isEmpty() && exists(m.number) ? m.number : 0;
}

std::vector<SdifRelayRecord> MeetImport::relayRecords(const SdifTeamBlock& b,
                                                      std::vector<int>& recordOf) const
{
    std::vector<SdifRelayRecord> records;
    recordOf.assign(b.relay.size(), -1);
    int current = -1;
    for (size_t i = 0; i < b.relay.size(); ++i) {
        const SdifRecord& r = b.relay[i].record;
        if (r.is("E0")) {
            const int event = relayEvent(r);
            current = event > 0 ? int(records.size()) : -1;
            if (current >= 0)
                records.push_back({{event, m_teamId, r.field(12, 12), r.field(21, 21), r.field(35, 37),
                                    r.field(31, 34), QString()},
                                   {}});
        } else if (current >= 0 && r.is("F0") &&
                   !sdifSwimmerName(r.field(23, 50)).last.contains(QLatin1String("NO SWIMMER"))) {
            records.back().legs.add(r.field(77, 77), r.field(79, 79), r.field(76, 76),
                                    legSwimmer(b.relay[i], records.back().query.eventSex));
        }
        recordOf[i] = current;
    }
    for (SdifRelayRecord& r : records)
        r.query.gender = sdifLegsGender(r.legs.sexes);
    return records;
}

void MeetImport::relays(const SdifTeamBlock& b)
{
    const auto& lines = b.relay;
    const size_t total = b.individual.size() + b.relay.size();
    if (m_skip)
        return;
    std::vector<int> recordOf;
    SdifBlockRelays block(m_db ? *m_db : meetDatabase(), relayRecords(b, recordOf));
    RelayState relay;
    // A relay's splits follow its legs in several G0 groups; they replace the stored ones together.
    auto flushSplits = [&] {
        if (exists(relay.event) && relay.team != 0)
            storeSplits(relay.event, relay.team, relay.splits.splits, true);
        relay.splits = SplitRun();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        if (m_skip || m_stopped)
            break;
        const SdifBlockLine& bl = lines[i];
        const SdifRecord& r = bl.record;
        line = r.line;
        progress(b.individual.size() + i + 1, total, m_teamName);
        if (r.is("E0")) {
            flushSplits();
            relay.record = recordOf[i];
            relayHead(r, block, relay);
        } else if (r.is("F0")) {
            relayLeg(bl, relay);
        } else if (r.is("G0")) {
            takeSplits(lines, i, relay.splits);
        }
    }
    if (!m_skip && !m_stopped)
        flushSplits();
}

void MeetImport::relayHead(const SdifRecord& r, SdifBlockRelays& block, RelayState& relay)
{
    const bool heatLane = meetState().HeatLaneEntry != 0;
    ++counts.relays;
    relay.finalLegs = 0;
    relay.legsWritten = false;
    relay.entry = 0;
    const QString letter = relay.letter = r.field(12, 12);
    const QString eventSex = relay.eventSex = r.field(21, 21);
    relay.team = 0;
    relay.stored = SdifStoredRelay();
    relay.rounds = SdifLegRounds();
    SdifEventQuery q = sdifEventQuery(r, true);
    if (q.number > 0 && !exists(q.number))
        m_answers.tell(S(sdifimportmsg::NoEvent1) + QString::number(q.number) + QStringLiteral(".\r\r") +
                           S(sdifimportmsg::NoEvent2) + letter.trimmed() + QLatin1Char(' ') +
                           m_teamName.trimmed() + QStringLiteral(".\r\r") + S(sdifimportmsg::NoEvent3),
                       vb::Critical, S(sdifimportmsg::NoteTitle));
    const SdifEventMatch m = matchSdifEvent(q, m_events);
    const int event = relay.event = m.number;
    const bool usable = !m.strokeName.isEmpty() && exists(event);
    if (!usable || m_s.option == 3) {
        if (m_s.option != 3)
            notImported.push_back({(m_teamName.trimmed() + QLatin1Char(' ') + letter.trimmed()).left(20),
                                   S("    "), (r.field(22, 25) + m.strokeName).left(35), event,
                                   m_teamName.trimmed(), m_teamCode.trimmed(), eventSex, r.field(31, 34),
                                   S("DOB: ")});
        return;
    }
    if (relay.record < 0)
        return;
    // The relay of the meet the block's record is; a new relay team row only without one.
    relay.stored = block.relay(size_t(relay.record), {m_db, m_teamName, &m_athleteDbid});
    relay.rounds = block.record(size_t(relay.record)).legs;
    relay.team = relay.stored.relayTeam;
    if (relay.team == 0)
        relay.team = relay.stored.relayTeam =
            m_db ? addSdifRelayTeam(*m_db, relay.stored, letter, m_teamName, m_teamId, --m_athleteDbid)
                 : --m_plannedId;
    const bool diving = r.field(26, 26) == QLatin1String("H");
    const QString seedField = r.field(46, 53);
    QString seed = S("NT");
    bool override = false;
    int heat = 0, lane = 0;
    const SdifPlacing placing = recordPlacing(heatLane && !diving, seedField, num(r, 86, 87), num(r, 88, 89),
                                              event, num(r, 82, 83), num(r, 84, 85));
    if (heatLane && !diving && placing != SdifPlacing::Record && !seedOfRecord(placing, event)) {
        override = true;
        if (seedField.contains(QLatin1Char('H'))) {
            heat = num(r, 48, 50);
            lane = num(r, 52, 53);
        } else if (placing == SdifPlacing::Missing) {
            // Settled by placeEntry.
        } else if (num(r, 82, 83) == 0 || num(r, 84, 85) == 0) {
            heat = 1;
            lane = 1;
        } else {
            heat = num(r, 82, 83);
            lane = num(r, 84, 85);
        }
    } else if (seedField.contains(QLatin1Char('.'))) {
        seed = NormaliseImportTime(seedField, diving);
        if (seed == QLatin1String("  :00.00"))
            seed = S("NT");
    }
    // The places of a relay's rounds are read as an individual's: a relay result placed 0 would count
    // in no team score.
    QVariantList values = entryValues(r, RelayEntry, event, diving, {seed, override, heat, lane});
    if (placing == SdifPlacing::Prelims)
        placePrelims(values, r, 46, num(r, 82, 83), num(r, 84, 85));
    values << relay.team << S("R") << --m_entryDbid;
    const SdifStoredRelay& stored = relay.stored;
    const QVariant multi = stored.sub.isEmpty() ? multiOfLetter(q.letter) : stored.multi();
    noteLineUp(values, r, RelayEntry, stored.entry, multi);
    bool finalPosition = false;
    if (!placeEntry(values, r, RelayEntry, placing, heatLane && !diving, relay.stored.entry != 0, finalPosition))
        return;
    sdifNoteResultEvent(values, m_resultEvents);
    const QVariantList written = values; // as the record gives them, before stored rounds are kept
    // A final swum only here keeps its swimmers.
    if (stored.entry != 0 && stored.finalResult && sdifBlankResult(values.at(3).toString()))
        relay.rounds.keepStoredFinals();
    const QVariant subb = stored.sub.isEmpty() ? subOfLetter(q.letter) : QVariant(stored.sub);
    if (stored.entry != 0) {
        const bool outOfFinal = finalsSwumThere.contains(event) && sdifOutOfSwumFinal(values) &&
                                !m_finalsWritten.value(event).contains(stored.entry);
        sdifKeepBlankRounds(values, finalPosition);
        if (m_db) {
            sdifKeepScratchedRounds(*m_db, stored.entry, values);
            m_updEntry->execute(values << multi << subb << stored.entry);
            if (outOfFinal)
                sdifClearFinalResult(*m_db, stored.entry);
        }
        relay.entry = stored.entry;
    } else if (m_db) {
        m_insEntry->execute(values << multi << subb);
        relay.entry = m_db->lastInsertRowId();
    } else {
        relay.entry = --m_plannedId;
    }
    relay.stored.entry = relay.entry;
    noteFinals(written, relay.entry);
}

void MeetImport::relayLeg(const SdifBlockLine& bl, RelayState& relay)
{
    const SdifRecord& r = bl.record;
    const int event = relay.event;
    if (!exists(event))
        return;
    const SdifSwimmerName name = sdifSwimmerName(r.field(23, 50));
    if (name.last.contains(QLatin1String("NO SWIMMER")))
        return;
    const SdifLegOrders orders = sdifLegOrders(r.field(77, 77), r.field(79, 79));
    if (orders.prelim == 0 && orders.final == 0 && !orders.finalAtCount) {
        passedOver.push_back({r.line, r.code(), S(sdifmeetmsg::NotALeg)});
        return;
    }
    QString sex = r.field(76, 76);
    if (sex != QLatin1String("M") && sex != QLatin1String("F"))
        sex = S("X");
    const QString age = r.field(74, 75);
    const QDate dob = fileDate(r.field(66, 73));
    if (!dob.isValid())
        ++noDob;
    const QString reg = legReg(bl);
    qint64 swimmer = legSwimmer(bl, relay.eventSex);
    if (swimmer == 0) {
        const bool school = sdifIsClassCode(age);
        const QString birth = dob.isValid() ? meetDateText(dob) : S("01/01/1990");
        swimmer = addAthlete({QVariant(), name.first.leftJustified(10, QLatin1Char(' ')),
                              name.last.leftJustified(20, QLatin1Char(' ')), birth,
                              dob.isValid() ? QVariant(QDateTime(dob, QTime(0, 0))) : QVariant(),
                              name.initial, sex, school ? S("  ") : age, school ? age : QString(), reg,
                              m_teamId, S("I"), --m_athleteDbid, QVariant()},
                             m_teamId, name.first, name.last,
                             {0, sex, school ? QString() : age.trimmed(), birth, reg.trimmed(),
                              school ? age.trimmed() : QString()});
        ++counts.athletes;
    }
    if (relay.entry == 0)
        return; // a relay without an entry keeps its swimmers but gets no legs
    if (!relay.legsWritten && m_db)
        m_legs->clear(relay.entry, relay.rounds);
    relay.legsWritten = true;
    // Written by the E0's letter, the one the relay is found and exported by.
    auto addLeg = [&](int position, const char* round) {
        ++counts.relayNames;
        if (m_db)
            m_legs->add(relay.stored, event, m_teamId, relay.letter, sex, age, swimmer, position, S(round));
    };
    if (orders.prelim > 0)
        addLeg(orders.prelim, "P");
    if (orders.final > 0 || orders.finalAtCount) {
        ++relay.finalLegs;
        if (relay.rounds.finals)
            addLeg(orders.final > 0 ? orders.final : relay.finalLegs, "F");
    }
}

qint64 MeetImport::legSwimmer(const SdifBlockLine& bl, const QString& eventSex) const
{
    const SdifRecord& r = bl.record;
    const SdifSwimmerName name = sdifSwimmerName(r.field(23, 50));
    QString sex = r.field(76, 76);
    if (sex != QLatin1String("M") && sex != QLatin1String("F"))
        sex = S("X");
    bool another = false;
    return findSwimmer(name.first, name.last, fileDate(r.field(66, 73)), sdifLegDobSex(eventSex, sex), sex,
                       r.field(74, 75), legReg(bl), another);
}

} // namespace

SdifSwimmerName sdifSwimmerName(const QString& field28)
{
    const QString field = field28.leftJustified(28, QLatin1Char(' '), true);
    SdifSwimmerName n;
    const int comma = field.indexOf(QLatin1Char(','));
    if (comma <= 0) {
        n.last = field.left(20).trimmed();
        return n;
    }
    n.last = field.left(comma).left(20).trimmed();
    QString first = field.mid(comma + 1).trimmed().left(15).trimmed();
    if (first.size() > 3 && first.at(first.size() - 2) == QLatin1Char(' ')) {
        n.initial = first.right(1);
        first = first.left(first.size() - 2).trimmed();
    }
    n.first = first;
    return n;
}

QString NormaliseImportTime(const QString& text, bool diving)
{
    return normaliseMergeTime(text, diving);
}

QString sdifSplitTime(double seconds)
{
    const qint64 hundredths = std::llround(seconds * 100);
    const qint64 minutes = hundredths / 6000;
    const QString secs = QStringLiteral("%1.%2")
                             .arg((hundredths % 6000) / 100, 2, 10, QLatin1Char('0'))
                             .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return (minutes > 0 ? QString::number(minutes) : QString()).rightJustified(2, QLatin1Char(' ')) +
           QLatin1Char(':') + secs;
}

bool importSdifIntoMeet(const SdifFile& file, const SdifImportSettings& s, const QStringList& eventLines, int,
                        const SdifRunView& view, SdifImportCounts& counts, std::vector<SdifMissingReg>& missing,
                        qint32& noDobCount, std::vector<SdifProblem>& problems)
{
    Answers answers;
    QSet<int> finalsSwumThere;
    try {
        MeetImport plan(file, s, eventLines, answers, view, nullptr);
        if (!plan.run())
            return false;
        finalsSwumThere = plan.finalsSwumThere;
    } catch (const std::exception& e) {
        MsgBox(S(sdifmeetmsg::NotSaved) + S(sdifmeetmsg::NotSavedLine).arg(0).arg(failureReason(e)));
        return false;
    }
    answers.asking = false;
    Database& db = meetDatabase();
    std::vector<NotImportedRow> notImported;
    std::vector<SdifProblem> passedOver;
    int heatOneLaneOne = 0;
    QList<int> placedApart, prelimsPlacedAgain, lineUpsKept;
    int line = 0;
    try {
        retryWhenBusy([&] {
            answers.next = 0;
            MeetImport write(file, s, eventLines, answers, view, &db);
            write.finalsSwumThere = finalsSwumThere;
            write.line = file.blocks.empty() ? 0 : file.blocks.front().team.line;
            try {
                Transaction t(db);
                write.run();
                t.commit();
            } catch (...) {
                line = write.line;
                throw;
            }
            counts = write.counts;
            missing = write.missing;
            noDobCount = write.noDob;
            notImported = write.notImported;
            passedOver = write.passedOver;
            heatOneLaneOne = write.heatOneLaneOne;
            placedApart = write.placedApart;
            prelimsPlacedAgain = write.prelimsPlacedAgain;
            lineUpsKept = write.lineUpsKept;
        });
    } catch (const std::exception& e) {
        if (view.hideProgress)
            view.hideProgress();
        MsgBox(S(sdifmeetmsg::NotSaved) + S(sdifmeetmsg::NotSavedLine).arg(line).arg(failureReason(e)));
        return false;
    }
    problems.insert(problems.end(), passedOver.begin(), passedOver.end());
    notifier().announce(&Notifier::countsChanged);
    if (view.hideProgress)
        view.hideProgress();
    if (view.waitLabel)
        view.waitLabel(false, QString());
    importTotals()(counts);
    // The end message: the merge's own notes of entries put in heat 1 lane 1 and of events whose heats
    // were placed on two computers.
    QStringList notes;
    if (heatOneLaneOne > 0)
        notes << S(mergemsg::HeatOneLaneOne).arg(heatOneLaneOne);
    for (const QString& note : {mergeEventsNote(mergemsg::PlacedApart, placedApart),
                                mergeEventsNote(mergemsg::PrelimsPlacedAgain, prelimsPlacedAgain),
                                mergeEventsNote(mergemsg::LineUpKept, lineUpsKept)})
        if (!note.isEmpty())
            notes << note;
    if (!notes.isEmpty())
        MsgBox(notes.join(QStringLiteral("\r\r")), vb::Information, S(sdifimportmsg::Reminder));
    if (noDobCount > 0)
        MsgBox(S(sdifmeetmsg::NoDob1) + QString::number(noDobCount) + S(sdifmeetmsg::NoDob2), vb::Critical,
               S(sdifmeetmsg::NoDobTitle));
    if (!notImported.empty()) {
        try {
            writeNotImportedRows(reportDatabase(), notImported);
        } catch (const DbError& e) {
            reportNotSaved(S(sdifimportmsg::NotPrinted), e);
            return true;
        }
        MsgBox(S(mergemsg::FailedReminder).arg(noDobCount), vb::Critical, S(sdifimportmsg::Reminder));
        SetReportHeader();
        PrintReport(reportPath(sdifimportmsg::NotImportedTemplate), 0, 0);
    }
    return true;
}
