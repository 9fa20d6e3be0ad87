/*
 * Runs the two kinds of combine over a range of events: entries gathered from several listed meets
 * and seeded together, or the results of split meets copied back into the current one. Each event
 * goes through the same path: one transaction, repeated when the database is busy, with its
 * notices shown only after the commit. A combined event passes from candidate rows per source meet
 * through a ranked choice list to entries in the current meet, and then to seeding. Teams and
 * athletes are found or copied through one CopyState that lasts the whole run and has to be told
 * of every rollback. While a source meet is read, setup element 29 names its folder, and scope
 * guards put it back.
 */
#include "combine/combinerun.h"

#include "combine/combineparts.h"
#include "platform/db/database.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/scratchtables.h"
#include "store/setupelements.h"
#include "store/syncids.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace
{

// Turns a Latin-1 literal into a QString, so SQL and message texts can take their %1 places
// through arg().
QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Setup element 29 back on the current meet's folder when the scope ends, on every path.
class MeetPointerGuard
{
public:
    // Guards may nest: each puts back what element 29 held when it was made. The one in combine()
    // restores the home folder, and those inside the event steps restore whatever was set around
    // them. The value has to be saved before the scope assigns a source folder.
    MeetPointerGuard() : m_saved(setupValue(SetupMeetFolder)) {}
    ~MeetPointerGuard() { setupValue(SetupMeetFolder) = m_saved; }
    // Not copyable, since a second guard with the same saved value would write it back at a moment
    // of its own.
    MeetPointerGuard(const MeetPointerGuard&) = delete;
    MeetPointerGuard& operator=(const MeetPointerGuard&) = delete;

private:
    QString m_saved;
};

// A message held back during an event's work. It is shown by runEvent() after the commit, so no
// dialog waits for an answer while the transaction is open, and a repeated attempt does not show
// it twice.
struct Notice {
    QString text;
    int style = 0;
    QString title;
};

// One candidate row (a row of HSTABLE) as the run keeps it.
struct Candidate {
    // Null until the walk takes the row; keepCandidates() uses it to tell chosen rows from the
    // others.
    QVariant chosenAs; // RELAY5: the current meet's athlete id of a chosen row
    bool gone = false;  // dropped before the walk (below the classics meet's seeds)
    QVariant time;   // final time, " " when Null
    QVariant relay3; // seed time as stored
    QVariant relay4; // prelim time, " " when Null
    qint64 athId = 0;
    qint64 teamId = 0;
    // Number of the listed meet counted from 1, so its source is m_sources[order - 1].
    int order = 0;
    // 0 marks an automatic qualifier and 1 an at-large row; the choice list sorts on it before the
    // rank.
    int sequence = 1;
    QString relay1;
    QString relay2;
    QString rec;
    qint64 sourceEntry = 0;
    double basisValue = 0; // the value of the result time the basis names, as the database reads it
    double rank = 0;       // the ranking key the run's orders compare, worked out once
};

QString trimmedText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Keeps Null apart from blank text: Null stays Null, while a single blank becomes empty text.
QVariant trimmedOrNull(const QVariant& v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

// The state of one run. The caches, the open source meets and the known teams and athletes carry
// over from event to event, while the notices, the event's candidates and the sequences are filled
// anew by each event.
class CombineEngine
{
public:
    // Keeps a reference, so the CombineRun has to outlive the engine; combine() and split() also
    // write its home folder.
    explicit CombineEngine(CombineRun& run) : m_run(run) {}

    bool combine();
    bool split();

private:
    void openSources();
    void runEvent(qint16 event, const std::function<void(qint16)>& work);
    void combineEvent(qint16 event);
    void splitEvent(qint16 event);
    void clearEvent(qint16 event, bool relay, bool keepScratched);
    std::vector<Candidate> gather(qint16 event, bool diving);
    void candidateRows(std::size_t meet);
    QVariant basisValue(const Candidate& c) const;
    void keepCandidates(const std::vector<Candidate>& rows);
    void writeScratch();
    void finish();

    CombineRun& m_run;
    std::vector<SourceMeet> m_sources;
    std::vector<Notice> m_notices;
    CopyState m_copy;
    // Candidate rows of one listed meet grouped by event, valid for the data version they were
    // read at. The vector of these is declared after m_sources and so is destroyed first, which
    // lets the version statement go before the engine releases that meet's connection.
    struct CandidateCache {
        bool read = false;
        qint64 version = 0;
        QHash<qint16, std::vector<Candidate>> byEvent;
        std::unique_ptr<Statement> dataVersion; // on the listed meet's connection
    };
    std::vector<CandidateCache> m_candidates; // one per listed meet
    std::unique_ptr<SourceMeet> m_classics;   // the variant's classics meet, with "Choose from other range:"
    std::array<qint16, 13> m_lanePattern{};   // read once per run
    // The candidate rows go into HSTABLE once, after the run: the rows of the last event whose
    // transaction committed, as a fill per event would have left them. The seeding takes the chosen
    // rows' sequences from memory.
    std::vector<Candidate> m_eventCandidates; // of the event being written
    // Replaced only after a commit. When an event fails, these are still the rows of the event
    // before it, and writeScratch() stores those.
    std::vector<Candidate> m_keptCandidates;  // of the last event committed
    bool m_eventFilled = false;
    bool m_candidatesKept = false;
    QHash<qint64, int> m_sequences;
};

// The time that qualifies a row: 0 is the seed, 1 the final, and anything else the prelim. The
// seed can be Null here, while a missing final or prelim time is a single blank, so callers have
// to deal with both.
QVariant CombineEngine::basisValue(const Candidate& c) const
{
    switch (m_run.basis) {
    case 0:
        return c.relay3;
    case 1:
        return c.time;
    default:
        return c.relay4;
    }
}

void CombineEngine::openSources()
{
    // Sources are kept in the order of the folder list; that order numbers the candidates and
    // settles equal ranks later. One folder that cannot be opened throws and ends the run before
    // any event is touched.
    m_sources.clear();
    for (const QString& folder : std::as_const(m_run.folders))
        m_sources.push_back(openSourceMeet(folder, m_run.sourceBusyTimeoutMs));
    // The classics meet is opened only when both options are on. Otherwise the pointer stays null,
    // and combineEvent() tests it before use.
    m_classics.reset();
    if (m_run.variant.on && m_run.fromRange)
        m_classics = std::make_unique<SourceMeet>(openSourceMeet(m_run.variant.classicsFolder, m_run.sourceBusyTimeoutMs));
}

void CombineEngine::finish()
{
    // The end of a successful run only. The progress display is taken away before the message box;
    // the callbacks are optional, so each is tested first.
    if (m_run.showProgress)
        m_run.showProgress(false);
    if (m_run.beep) {
        m_run.beep();
        m_run.beep();
    }
    MsgBox(completionText(m_run.start, m_run.finish), vb::Information, L(combinemsg::CompleteTitle));
}

// The event's candidate rows in their order once the choice has marked them, and the sequence of each
// chosen athlete's first row.
void CombineEngine::keepCandidates(const std::vector<Candidate>& rows)
{
    // Has to run after the walk has set chosenAs and before seeding, which reads m_sequences
    // through a pointer. Rows come meet by meet, so for a swimmer chosen from meet 1 with sequence
    // 0 and from meet 2 with sequence 1, the 0 is kept.
    m_eventCandidates.clear();
    m_sequences.clear();
    for (const Candidate& c : rows) {
        if (c.gone)
            continue;
        m_eventCandidates.push_back(c);
        if (!c.chosenAs.isNull() && !m_sequences.contains(c.chosenAs.toLongLong()))
            m_sequences.insert(c.chosenAs.toLongLong(), c.sequence); // the first row of each counts
    }
    // Set even when there are no rows: an event without candidates then leaves HSTABLE empty after
    // the run, not filled with the rows of an earlier event.
    m_eventFilled = true;
}

void CombineEngine::writeScratch()
{
    if (!m_candidatesKept)
        return; // no event was written: HSTABLE keeps what it held
    try {
        Database& db = meetDatabase();
        // The delete and the inserts share one transaction, so a failure part of the way leaves
        // the former rows in place.
        Transaction txn(db);
        db.execute(L("DELETE FROM HSTABLE"));
        Statement add = db.prepare(L("INSERT INTO HSTABLE (\"ORDER\", ID, ATHID, \"SEQUENCE\", TIME, RELAY1, RELAY2, "
                                     "RELAY3, RELAY4, REC, RELAY5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Candidate& c : m_keptCandidates)
            add.execute({c.order, c.teamId, c.athId, c.sequence, c.time, c.relay1, c.relay2, c.relay3, c.relay4,
                         c.rec, c.chosenAs});
        txn.commit();
    } catch (const std::exception&) {
        // only the run's working rows: the combined events are committed already
    }
}

// Runs one event's work as a unit. The work gets the event number and writes inside the
// transaction opened here; whatever it throws undoes the event, and is passed on from the attempt
// after the copy state has been cleared.
void CombineEngine::runEvent(qint16 event, const std::function<void(qint16)>& work)
{
    // Reports the event, its position and the total: for events 5 to 9, event 7 is number 3 of 5.
    if (m_run.progress)
        m_run.progress(event, event - m_run.start + 1, m_run.finish - m_run.start + 1);
    bool written = false;
    // The body may run more than once, so everything an attempt collects is cleared at its start.
    // Without that, notices and candidates of an abandoned attempt would be added to those of the
    // next.
    retryWhenBusy([&] {
        m_notices.clear();
        m_eventCandidates.clear();
        m_eventFilled = false;
        BusyPointer busy;
        try {
            // Declared inside the try block so that unwinding ends the transaction before the
            // handler runs: forget() then drops the known ids after the rows behind them are gone.
            Transaction txn(meetDatabase());
            // the event's own row is read under the event's lock
            GetEventData(event);
            written = !currentEvent().CurEventFormat.isEmpty();
            if (written) { // else the current meet has no such event: nothing is touched under it
                // Comes before the work because the copy state may have to be read afresh when
                // another connection changed the meet; lookups made earlier could return outdated
                // ids.
                m_copy.newEvent();
                work(event);
            }
            txn.commit();
        } catch (...) {
            m_copy.forget(); // what it knew of this event's rows went with the rollback
            throw;
        }
    });
    // Reached only once the event is committed. Split runs never fill candidates, so for them
    // nothing is kept.
    if (written && m_eventFilled) {
        m_keptCandidates = std::move(m_eventCandidates);
        m_candidatesKept = true;
    }
    for (const Notice& n : m_notices)
        MsgBox(n.text, n.style, n.title);
    m_notices.clear();
}

// Empties an event before it is filled again. With keepScratched, scratched and bonus entries stay
// together with their splits and relay legs; without it every entry of the event goes.
void CombineEngine::clearEvent(qint16 event, bool relay, bool keepScratched)
{
    Database& db = meetDatabase();
    const QString which = keepScratched ? L(" AND val(SCR) <> -1 AND val(BONUS) <> -1") : QString();
    // Splits and relay legs are found through the entries they belong to, so both deletes have to
    // come before the entries are deleted. In the other order the subselects would find nothing
    // and the rows would stay behind.
    db.execute(L("DELETE FROM splits WHERE EVENT = ? AND ATHLETE IN (SELECT ATHLETEID FROM entries WHERE EVENT = ?%1)")
                   .arg(which),
               {event, event});
    if (relay)
        db.execute(L("DELETE FROM relaynames WHERE EVENT = ? AND RELAYID IN (SELECT EID FROM entries WHERE EVENT = "
                     "?%1)")
                       .arg(which),
                   {event, event});
    db.execute(L("DELETE FROM entries WHERE EVENT = ?%1").arg(which), {event});
}

// A listed meet's candidate rows of every event of the run, read in one pass: the sources have no
// lookup by event, so a read per event went through the whole entries table each time. The pass
// walks the entries in their id order ("+" keeps the event index out of it): the rows come sorted,
// without a lookup of each row through the index and a sort after. The rows are
// read again when another connection changed the meet since (its data version moved); asking for the
// version takes the file's read lock, so a meet that cannot be read fails at the event that needs it.
void CombineEngine::candidateRows(std::size_t m)
{
    SourceMeet& src = m_sources[m];
    CandidateCache& cache = m_candidates[m];
    // Prepared at the first event that needs this meet and then kept, since the version is asked
    // for again at every event.
    if (!cache.dataVersion)
        cache.dataVersion = std::make_unique<Statement>(src.db->prepare(L("PRAGMA data_version")));
    Statement& ask = *cache.dataVersion;
    ask.reset();
    const qint64 version = ask.step() ? ask.value(0).toLongLong() : 0;
    // Reset at once, so the finished query does not keep a read open on the source meet.
    ask.reset();
    if (cache.read && cache.version == version)
        return;
    // Clearing read as well makes readRows() fetch the three lists again; new candidates matched
    // with old athletes or legs would not belong together.
    if (cache.read) {
        // its teams, athletes and legs too, as they are now
        src.read = false;
        src.teams.clear();
        src.athletes.clear();
        src.legs.clear();
    }
    // the basis time's value (when the basis is a result) decides per event: diving takes scores above 1,
    // swimming times under 9999
    const QString field = m_run.basis == 2 ? L("e.PRELIMTIME") : L("e.FINALTIME");
    // False for the seed basis and for a total combine: both take rows without a result, and the
    // value column is then a constant 0.
    const bool resultBasis = !m_run.totalCombine && m_run.basis != 0;
    // The inner joins leave out an entry whose athlete is absent, or whose athlete has no team in
    // the source meet.
    QString sql = L("SELECT t.NAMEE, t.INITIALS, t.TEAMID, a.ID, e.FINALTIME, e.SEEDTIME, e.PRELIMTIME, e.EID, e.EVENT, "
                    "%1 FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID JOIN teams t ON a.CLUB = t.TEAMID "
                    "WHERE +e.EVENT BETWEEN ? AND ? AND val(e.SCR) <> -1 AND val(e.BONUS) <> -1")
                    .arg(resultBasis ? L("val(%1)").arg(field) : L("0"));
    // Values are bound by position, so they have to be appended in the order their question marks
    // enter the SQL: first and last event, then the registration texts.
    QVariantList params{m_run.start, m_run.finish};
    if (!m_run.totalCombine) {
        sql += L(" AND (e.EXHIBITION IS NULL OR val(e.EXHIBITION) <> -1)");
        // The result has to contain a decimal point. Null, blank and any text without a point drop
        // out here, before their value is looked at.
        if (resultBasis)
            sql += L(" AND instr(%1, '.') > 0").arg(field);
        const QString exclude = m_run.exclude.trimmed();
        // The two registration filters exclude each other: with the variant on, only the include
        // texts count and the exclude text is not applied.
        if (m_run.variant.on) {
            // the registration number holds the first text or (only when given) the second
            const QString include = m_run.variant.include.trimmed().toUpper();
            const QString orInclude = m_run.variant.orInclude.trimmed().toUpper();
            if (!include.isEmpty()) {
                sql += orInclude.isEmpty() ? L(" AND instr(upper(a.REG), ?) > 0")
                                           : L(" AND (instr(upper(a.REG), ?) > 0 OR instr(upper(a.REG), ?) > 0)");
                params.append(include);
                if (!orInclude.isEmpty())
                    params.append(orInclude);
            }
        } else if (!exclude.isEmpty()) {
            sql += L(" AND instr(upper(a.REG), ?) = 0");
            params.append(exclude.toUpper());
        }
    }
    sql += L(" ORDER BY e.EID");
    cache.byEvent.clear();
    Statement st = src.db->prepare(sql);
    st.bindAll(params);
    while (st.step()) {
        Candidate c;
        c.relay1 = st.value(0).toString();
        c.relay2 = st.value(1).toString();
        c.teamId = st.value(2).toLongLong();
        c.athId = st.value(3).toLongLong();
        const QVariant finalTime = st.value(4);
        const QVariant seedTime = st.value(5);
        const QVariant prelimTime = st.value(6);
        c.time = finalTime.isNull() ? QVariant(L(" ")) : QVariant(finalTime.toString());
        c.relay3 = seedTime.isNull() ? QVariant() : QVariant(seedTime.toString());
        c.relay4 = prelimTime.isNull() ? QVariant(L(" ")) : QVariant(prelimTime.toString());
        c.sourceEntry = st.value(7).toLongLong();
        c.rec = QString::number(c.sourceEntry);
        // The index m starts at 0 and the stored number at 1.
        c.order = static_cast<int>(m) + 1;
        c.basisValue = st.value(9).toDouble();
        // Rows are filed under the event number of the source meet, each list staying in entry id
        // order.
        cache.byEvent[static_cast<qint16>(st.value(8).toInt())].push_back(std::move(c));
    }
    // Stored last: when the read throws, the old version stays, and the next call finds a
    // difference and reads again.
    cache.version = version;
    cache.read = true;
}

// Builds the event's candidates as one list, meet after meet. Within a meet they are ranked best
// first, except in a total combine, which leaves them in entry id order. The result as a whole is
// not sorted by rank; combineEvent() does that in its choice list.
std::vector<Candidate> CombineEngine::gather(qint16 event, bool diving)
{
    std::vector<Candidate> all;
    // Creates the empty caches at the first event; later calls find the size unchanged and keep
    // what was read.
    m_candidates.resize(m_sources.size());
    for (std::size_t m = 0; m < m_sources.size(); ++m) {
        SourceMeet& src = m_sources[m];
        std::vector<Candidate> rows;
        {
            MeetPointerGuard pointer;
            setupValue(SetupMeetFolder) = src.folder;
            candidateRows(m);
            const bool resultBasis = !m_run.totalCombine && m_run.basis != 0;
            const auto found = m_candidates[m].byEvent.constFind(event);
            // An event absent from the cache gives no rows. With a result basis a dive has to
            // score above 1 and a swim has to be under 9999, so a swim stored as 9999.55 is passed
            // over.
            if (found != m_candidates[m].byEvent.constEnd())
                for (const Candidate& c : found.value())
                    if (!resultBasis || (diving ? c.basisValue > 1 : c.basisValue < 9999)) {
                        rows.push_back(c);
                        // A total combine ranks by the seed time, and always as a time, even in
                        // diving.
                        rows.back().rank = m_run.totalCombine ? rankKey(c.relay3, false)
                                                              : rankKey(basisValue(c), diving);
                    }
        }
        if (!m_run.totalCombine) {
            // A stable sort leaves equal ranks in entry id order, so the automatic places below
            // fall the same way each time for the same data.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
        }
        int number = 0;
        for (Candidate& c : rows) {
            ++number;
            // With autoText 2, the first two rows of each meet get 0 and the third gets 1; with
            // autoText 0 every row gets 1. The count starts again for each meet.
            c.sequence = m_run.autoText > 0 && m_run.autoText >= number ? 0 : 1;
            all.push_back(std::move(c));
        }
    }
    return all;
}

// Combines one event inside the transaction of runEvent(). The steps depend on their order: clear
// the target, gather, limit the teams, build the choice list, walk it and write entries, then seed
// what was written.
void CombineEngine::combineEvent(qint16 event)
{
    Database& db = meetDatabase();
    // A copy, so the event's settings stay fixed for the whole of this work.
    const CurrentEvent ev = currentEvent();
    const bool diving = ev.CurDiving != 0;
    const bool relay = ev.CurEventIR == L("R");
    // Candidates and cuts are looked up under the run's event number, while entries are cleared,
    // written and seeded under the target. In a classic run, event 7 reads event 7 of the sources
    // and fills event 43.
    const qint16 target = m_run.classic ? classicEvent(event) : event;

    double cut = 0;
    if (m_run.cutIndex > 0) {
        QString cutText;
        QString seedOrMeet;
        GetNthCut(event, static_cast<qint16>(m_run.cutIndex), cutText, seedOrMeet);
        cut = static_cast<float>(Val(cutText));
    }
    if (m_run.clearFirst)
        clearEvent(target, relay, true);

    std::vector<Candidate> rows = gather(event, diving);

    // the tie at the start place of "Choose from other range:"
    QString lastChosen;
    const double startPlace = Val(m_run.startPlace);
    // This step only prepares a notice and drops no row. For start place 3 the walk stops on the
    // third row and remembers its time; the fourth row is compared with it, and the fifth only if
    // the fourth tied. With just three rows there is nothing to compare.
    if (!rows.empty() && m_run.fromRange && startPlace > 1 && !m_run.totalCombine && !m_run.variant.on) {
        const auto text = [&](std::size_t i) {
            const QVariant v = basisValue(rows[i]);
            return v.isNull() ? L(" ") : v.toString();
        };
        std::size_t i = 0;
        int place = 1;
        while (startPlace > place && i + 1 < rows.size()) {
            ++place;
            ++i;
            lastChosen = text(i);
        }
        if (place >= startPlace && i + 1 < rows.size()) {
            ++i;
            bool tie = text(i) == lastChosen;
            bool triple = false;
            if (tie && i + 1 < rows.size()) {
                ++i;
                triple = text(i) == lastChosen;
            }
            if (triple || tie)
                m_notices.push_back({L(triple ? combinemsg::TripleTieForPlace : combinemsg::TieForPlace)
                                         .arg(m_run.startPlace.trimmed()),
                                     vb::OKOnly + vb::Information, L(combinemsg::NoteTieTitle)});
        }
    }

    // the per-team maximum of each qualifying meet
    if (!m_run.totalCombine && !rows.empty()) {
        // The setting is padded so that the two fixed fields can be cut from a short text: three
        // characters from index 12 for relays and three from index 15 for individual events. A
        // field of zero or less means no maximum.
        const QString options = setupValue(SetupCombineOptions).leftJustified(30, QLatin1Char(' '));
        const int relays = ValInt(options.mid(12, 3));
        const int indivs = ValInt(options.mid(15, 3));
        const int most = relay ? (relays > 0 ? relays : 0) : (indivs > 0 ? indivs : 0);
        if (most > 0) {
            std::vector<std::size_t> order(rows.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // Brings each meet's teams together with their best rows first, so one pass can count
            // them. Only indexes are sorted; the rows keep their places.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                const Candidate& x = rows[a];
                const Candidate& y = rows[b];
                if (x.order != y.order)
                    return x.order < y.order;
                if (x.teamId != y.teamId)
                    return x.teamId < y.teamId;
                return x.rank < y.rank;
            });
            std::vector<bool> dropped(rows.size(), false);
            // No candidate has meet number -1, so the first row always opens a new group.
            int group = -1;
            qint64 team = 0;
            int count = 0;
            for (std::size_t i : order) {
                if (rows[i].order == group && rows[i].teamId == team) {
                    // With a maximum of 2, a team's two best rows from a meet stay and its third
                    // is marked. The same team starts from 1 again in the next meet.
                    if (count >= most)
                        dropped[i] = true;
                    else
                        ++count;
                } else {
                    group = rows[i].order;
                    team = rows[i].teamId;
                    count = 1;
                }
            }
            // The remaining rows keep their former order and the sequence gather() gave them;
            // automatic places are not handed out anew after a drop.
            std::vector<Candidate> kept;
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (!dropped[i])
                    kept.push_back(rows[i]); // a dropped row leaves the candidate rows

            rows = std::move(kept);
        }
    }

    // the choice list: automatic qualifiers first, best first, within the cut
    std::vector<std::size_t> choice;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The cut holds only for at-large rows in swimming: automatic qualifiers pass whatever
        // their time. A row beyond the cut is left out of the choice but stays in rows, and so
        // among the candidates written to HSTABLE.
        if (!m_run.totalCombine && !diving && cut > 0 && rows[i].sequence != 0) {
            const double v = rankKey(basisValue(rows[i]), false);
            if (v > cut)
                continue;
        }
        choice.push_back(i);
    }
    // Rows equal in sequence and rank stay in the order of the listed meets, so the meet listed
    // first comes first in a tie.
    std::stable_sort(choice.begin(), choice.end(), [&](std::size_t a, std::size_t b) {
        const Candidate& x = rows[a];
        const Candidate& y = rows[b];
        if (x.sequence != y.sequence)
            return x.sequence < y.sequence;
        return x.rank < y.rank; // the seed time in "Just Combine ALL DATA", else the basis
    });
    if (m_run.variant.on && !choice.empty()) {
        // the finalists of a prelims-and-finals event: the first (format - 3) x lanes rows of the order
        const int fmt = ValInt(ev.CurEventFormat);
        if (m_run.autoPerMeet > 0 && fmt > 3 && fmt != 7) {
            // For format 5 and 8 lanes this is (5 - 3) x 8 = 16: the first 16 rows become 0 and
            // the rest 1, replacing the marks set per meet. It happens after the sort, so the
            // order of the walk does not change.
            const std::size_t finalists = static_cast<std::size_t>((fmt - 3) * meetState().LaneCount);
            for (std::size_t k = 0; k < choice.size(); ++k)
                rows[choice[k]].sequence = k < finalists ? 0 : 1;
        }
        // "Choose from other range:": below the classics meet's slowest real seed of the event
        if (m_run.fromRange && m_classics) {
            MeetPointerGuard pointer;
            setupValue(SetupMeetFolder) = m_classics->folder;
            const QVariant slowest = m_classics->db->scalar(
                L("SELECT max(val(SEEDTIME)) FROM entries WHERE EVENT = ? AND val(SCR) <> -1 AND val(BONUS) <> -1 "
                  "AND val(SEEDTIME) > 0 AND val(SEEDTIME) < 9999"),
                {event});
            // max() gives Null when the classics meet has no real seed for this event; then no row
            // is dropped.
            if (!slowest.isNull()) {
                const double limit = slowest.toDouble();
                std::vector<std::size_t> kept;
                for (std::size_t i : choice) {
                    if (Val(rows[i].time.toString()) <= limit)
                        rows[i].gone = true;
                    else
                        kept.push_back(i);
                }
                choice = std::move(kept);
            }
        }
    }
    // Nothing qualified, so nothing is written or seeded, but the candidates are still kept for
    // HSTABLE. A clearing done above stands.
    if (choice.empty()) {
        keepCandidates(rows);
        return;
    }

    // With a cut the time decides, so the at-large number is set so high that it hardly limits.
    // Otherwise 3 meets with 2 automatic places each and 10 at-large give a limit of 16, and 2
    // alternates in the variant make it 18.
    const int atLarge = cut > 0 ? 9999 : m_run.atLargeTotal;
    const int limit = static_cast<int>(m_sources.size()) * m_run.autoPerMeet + atLarge +
                      (m_run.variant.on ? m_run.variant.alternates : 0);
    const int lanes = meetState().LaneCount;
    int qualified = 0;
    int n = 0;
    int tieRun = 0;
    QString previousTime;
    QVariant tieBasis = QString(); // the basis value the heat-boundary notice looked at last
    // the event's entries that may be reused (neither scratched nor bonus), first by EID per athlete
    // Each entry is written once, after the walk, with what the last of its qualifiers left in it (the
    // same swimmer may qualify from several meets); new ones are added in the order they came. A
    // relay's entry is added at once: its legs are filed under its id.
    struct EventEntry {
        qint64 athleteId = 0;
        qint64 id = 0; // 0: not added yet
        QVariant times[3]; // seed, prelim, final
        int place = 0;
        bool dirty = false;
    };
    std::vector<EventEntry> entries;
    QHash<qint64, std::size_t> entryOf; // by athlete
    {
        Statement& st = m_copy.statements().get(L("SELECT ATHLETEID, EID, SEEDTIME, PRELIMTIME, FINALTIME FROM entries "
                                                  "WHERE EVENT = ? AND val(SCR) <> -1 AND val(BONUS) <> -1 ORDER BY EID"));
        // The statement is kept for the whole run and may have been used by an earlier event, so
        // it is reset before binding and again after the last row.
        st.reset();
        st.bindAll({target});
        while (st.step()) {
            const qint64 athlete = st.value(0).toLongLong();
            // Rows come by EID, so the entry with the lowest id is the one reused, and later ones
            // of the same athlete are left alone.
            if (entryOf.contains(athlete))
                continue;
            entryOf.insert(athlete, entries.size());
            entries.push_back({athlete, st.value(1).toLongLong(), {st.value(2), st.value(3), st.value(4)}});
        }
        st.reset();
    }
    // The two pairs differ in FINALSCR and EXHIBITION: a total combine leaves both out, while the
    // other runs set them to 'N' and 0. The references stay valid while further statements are
    // added, because the map holds each one by pointer.
    Statement& updateEntry = m_copy.statements().get(L("UPDATE entries SET SEEDTIME = ?, PRELIMTIME = ?, FINALTIME = ?, "
                                         "FINALSCR = 'N', EXHIBITION = 0, PRELIMPLACE = ?, RI = ? WHERE EID = ?"));
    Statement& updateAll = m_copy.statements().get(L("UPDATE entries SET SEEDTIME = ?, PRELIMTIME = ?, FINALTIME = ?, "
                                       "PRELIMPLACE = ?, RI = ? WHERE EID = ?"));
    Statement& insertEntry = m_copy.statements().get(L("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME, "
                                         "FINALSCR, EXHIBITION, PRELIMPLACE, RI, DBID) VALUES (?, ?, ?, ?, ?, 'N', 0, "
                                         "?, ?, ?)"));
    Statement& insertAll = m_copy.statements().get(L("INSERT INTO entries (ATHLETEID, EVENT, SEEDTIME, PRELIMTIME, FINALTIME, "
                                       "PRELIMPLACE, RI, DBID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // Adds the entry when it has no id yet, otherwise updates it. Clearing dirty keeps the loop
    // after the walk from writing the same state twice.
    const auto writeEntry = [&](EventEntry& e) {
        if (e.id != 0) {
            (m_run.totalCombine ? updateAll : updateEntry)
                .execute({e.times[0], e.times[1], e.times[2], e.place, ev.CurEventIR, e.id});
        } else {
            (m_run.totalCombine ? insertAll : insertEntry)
                .execute({e.athleteId, target, e.times[0], e.times[1], e.times[2], e.place, ev.CurEventIR,
                          m_copy.nextDbid(QStringLiteral("entries"))});
            // The id is read back through the row id of the insert just made, so no other insert
            // may come between the two. The sync id is fetched before the insert for the same
            // reason.
            e.id = m_copy.statements()
                       .scalar(L("SELECT EID FROM entries WHERE rowid = ?"), {db.lastInsertRowId()})
                       .toLongLong();
        }
        e.dirty = false;
    };
    // Null for individual events, which leaves the sex out of the athlete lookup; relay teams are
    // told apart by it.
    const QVariant relaySex = relay ? QVariant(ev.CurEventSex) : QVariant();
    for (std::size_t i : choice) {
        Candidate& c = rows[i];
        // A total combine takes every row and the variant takes rows up to the limit. Otherwise,
        // without at-large places only automatic rows count, and with them any row does until the
        // limit is reached.
        bool take = m_run.totalCombine || (m_run.variant.on && qualified < limit) ||
                    (!m_run.variant.on && ((atLarge == 0 && c.sequence == 0) || (atLarge > 0 && qualified < limit)));
        if (!take && !m_run.totalCombine && qualified >= limit) {
            // Past the limit a row still gets in when it equals the last one taken. With a limit
            // of 16 and 58.20 in 16th place, a 17th row of 58.20 is taken with a notice, and an
            // 18th of 58.21 ends the walk. Texts of three characters or fewer are not treated as
            // ties.
            if (trimmedText(basisValue(c)) == lastChosen && lastChosen.trimmed().size() > 3) {
                m_notices.push_back({m_run.variant.on ? L(combinemsg::VariantTieLastPlace).arg(lastChosen).arg(event)
                                                      : L(combinemsg::TieLastPlace).arg(lastChosen),
                                     vb::OKOnly + vb::Exclamation, L(combinemsg::NoteTitle)});
                take = true;
            } else {
                break;
            }
        }
        if (take) {
            SourceMeet& src = m_sources[static_cast<std::size_t>(c.order - 1)];
            MeetPointerGuard pointer;
            setupValue(SetupMeetFolder) = src.folder;
            // The team comes first, since the athlete is looked up and, if need be, copied under
            // the current meet's team id.
            const qint64 teamId = m_copy.team(src, c.relay1, c.relay2.trimmed(), c.teamId);
            const qint64 athleteId = m_copy.athlete(src, c.athId, teamId, relaySex);
            c.chosenAs = QString::number(athleteId);
            ++n;

            // the entry: found (neither scratched nor bonus) and updated, or added
            auto found = entryOf.constFind(athleteId);
            // An athlete already met, in the current meet or through another source, shares one
            // entry, and the later qualifier's times go over the earlier ones. The reference is
            // taken only after the append, which may move the vector.
            if (found == entryOf.constEnd()) {
                found = entryOf.insert(athleteId, entries.size());
                entries.emplace_back().athleteId = athleteId;
            }
            EventEntry& entry = entries[found.value()];
            QVariant (&times)[3] = entry.times;
            if (m_run.totalCombine) {
                times[0] = trimmedOrNull(c.relay3);
                times[1] = trimmedOrNull(c.relay4);
                times[2] = trimmedOrNull(c.time);
            } else {
                // All three source times are read before any is assigned. With becomes {0, 1, 0}
                // and a prelim time of 58.20, the first box sets the seed to 9999.55, the second
                // puts 58.20 over it, and the third turns an empty final time into a blank. The
                // box order matters: when two boxes name the same column, the later one stays.
                const QVariant source[3] = {trimmedOrNull(c.relay3), trimmedOrNull(c.relay4), trimmedOrNull(c.time)};
                for (int box = 0; box < 3; ++box) {
                    const int to = m_run.becomes[static_cast<std::size_t>(box)];
                    if (to >= 1 && to <= 3) {
                        times[to - 1] = source[box];
                    } else if (box == 0) {
                        times[0] = L("9999.55");
                    } else if (times[box].isNull() || times[box].toString().isEmpty()) {
                        times[box] = L(" ");
                    }
                }
            }
            const QString thisTime = trimmedText(c.time);
            // Places come from the final time, whatever the basis. Times 55.10, 55.30, 55.30,
            // 55.90 give n 1 to 4 and tieRun 0, 0, 1, 0, so the places are 1, 2, 2, 4.
            tieRun = n == 1 ? 0 : (thisTime == previousTime ? tieRun + 1 : 0);
            previousTime = thisTime;
            entry.place = n - tieRun;
            entry.dirty = true;
            // An added relay needs its id now, because relayLegs() below files the legs under it.
            if (relay && entry.id == 0)
                writeEntry(entry);
            // Remembered for the tie test at the limit, so it has to be the basis text and not the
            // final time used for the places.
            lastChosen = trimmedText(basisValue(c));
            ++qualified;
            if (relay)
                m_copy.relayLegs(src, c.sourceEntry, m_run.basis == 2 ? L("P") : L("F"), entry.id, teamId, target,
                              m_run.basis == 2 ? L("P") : L("F"));
        }
        // the notice at the heat boundaries
        if (!m_run.totalCombine) {
            QVariant v;
            bool looked = true;
            if (m_run.basis == 0 && !diving)
                v = c.relay3;
            else if (m_run.basis == 1)
                v = c.time;
            else if (m_run.basis == 2)
                v = c.relay4;
            else
                looked = false;
            if (looked) {
                // With 8 lanes this looks at n = 9 and n = 17: the swimmer just counted is
                // compared with the one before, and the notice names place 8 or 16. Values of 9999
                // and above are not reported, and a seed basis in diving is not looked at.
                if ((n == lanes + 1 || n == 2 * lanes + 1) && !v.isNull() && !tieBasis.isNull() &&
                    v.toString() == tieBasis.toString() && Val(tieBasis.toString()) < 9999)
                    m_notices.push_back({m_run.variant.on ? L(combinemsg::VariantTieHeat).arg(n - 1).arg(event)
                                                          : L(combinemsg::TieHeat).arg(n - 1),
                                         vb::OKOnly + vb::Exclamation, L(combinemsg::NoticeTitle)});
                tieBasis = v;
            }
        }
    }

    // Writes the individual entries and the relays changed again since they were added. Entries
    // that no qualifier touched are not dirty and keep their times.
    for (EventEntry& e : entries)
        if (e.dirty)
            writeEntry(e);
    // Has to come before seeding, which gets m_sequences below.
    keepCandidates(rows);
    CombineSeeding s;
    s.event = target;
    s.format = ev.CurEventFormat;
    s.diving = diving;
    s.seedBy = m_run.seedBy;
    s.circle = m_run.circle && !m_run.totalCombine;
    s.autoQualifiers = m_run.autoText > 0;
    if (m_run.variant.on) {
        const int fmt = ValInt(ev.CurEventFormat);
        // Format 5 circles 2 heats and format 7 circles 4; for 3 or less the difference is below
        // 1, so 3 is used.
        s.circleHeats = fmt - 3 >= 1 ? fmt - 3 : 3;
    }
    // The seeding only borrows these pointers; they refer to members of the engine and outlive the
    // call.
    s.statements = &m_copy.statements();
    s.lanePattern = &m_lanePattern;
    s.sequences = &m_sequences;
    seedCombinedEvent(s);
}

// Replaces one event of the current meet with the results of the first listed meet that has any.
// Later meets are not asked, so the order of the folders decides when two of them hold results for
// the same event.
void CombineEngine::splitEvent(qint16 event)
{
    Database& db = meetDatabase();
    const bool relay = currentEvent().CurEventIR == L("R");
    // Only entries with a prelim or final time that is not blank count as results; Null is treated
    // like blank.
    const QString results =
        L("SELECT t.NAMEE, t.INITIALS, t.TEAMID, a.ID, a.SEX, e.EID FROM entries e JOIN athletes a ON a.ID = "
          "e.ATHLETEID JOIN teams t ON a.CLUB = t.TEAMID WHERE e.EVENT = ? AND (trim(coalesce(e.PRELIMTIME, '')) <> '' "
          "OR trim(coalesce(e.FINALTIME, '')) <> '') ORDER BY e.EID");
    SourceMeet* from = nullptr;
    std::vector<QVariantList> rows;
    for (SourceMeet& src : m_sources) {
        MeetPointerGuard pointer;
        setupValue(SetupMeetFolder) = src.folder;
        rows = queryRows(*src.db, results, {event});
        if (!rows.empty()) {
            from = &src;
            break;
        }
    }
    if (!from)
        return; // no listed meet ran it: the event keeps what it has
    MeetPointerGuard pointer;
    setupValue(SetupMeetFolder) = from->folder;
    // Comes only after a source is known, so an event without results elsewhere is not emptied.
    // Scratched and bonus entries go too.
    clearEvent(event, relay, false);

    // The same list serves the SELECT on the source and the INSERT here, so values and columns
    // line up by position. A column added to it is copied without a change anywhere else.
    static const char* const entryColumns =
        "SEEDTIME, SEEDCOURSE, ENTEREDCOURSE, CONVERTEDSEED, PRELIMHEAT, PRELIMLANE, PRELIMTIME, PRELIMPLACE, "
        "PRELIMHTPLACE, PRELIMJDPLACE, PRELIMPOINTS, EXHIBITION, SEMIHEAT, SEMILANE, SEMITIME, SEMIPLACE, "
        "SEMIHTPLACE, SEMIJDPLACE, SEMIPOINTS, FINALHEAT, FINALLANE, FINALTIME, FINALPLACE, FINALHTPLACE, "
        "FINALJDPLACE, FINALPOINTS, INACTIVE, PRELIMSCR, SEMISCR, FINALSCR, RI, MASTERSPLACE, scoreplace, scoreflag, "
        "prelimpadtime, finalpadtime, prelimbutton1, prelimbutton2, prelimbutton3, finalbutton1, finalbutton2, "
        "finalbutton3, prelimwatch, finalwatch";
    // Commas plus one gives the number of columns, and one question mark is added for each.
    const int entryColumnCount = static_cast<int>(QString::fromLatin1(entryColumns).count(QLatin1Char(',')) + 1);
    QString marks;
    for (int k = 0; k < entryColumnCount; ++k)
        marks += L(", ?");
    Statement splitInsert = db.prepare(
        L("INSERT INTO splits (EVENT, ATHLETE, RELAY, SPLITNUM, TIME, ROUND, dectime) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    Statement legInsert = db.prepare(L("INSERT INTO relaynames (EVENT, TEAM, LETTER, SEX, AGE, NAMEE, RELAYID, "
                                       "POSITION, ROUND, AGEE, GENDER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& r : rows) {
        const qint64 teamId = m_copy.team(*from, r[0].toString(), r[1].toString().trimmed(), r[2].toLongLong());
        const qint64 sourceAthlete = r[3].toLongLong();
        const qint64 athleteId = m_copy.athlete(*from, sourceAthlete, teamId, r[4].isNull() ? QVariant(QString()) : r[4]);
        const qint64 sourceEntry = r[5].toLongLong();
        // The event was emptied above, so an entry found here was added by an earlier row that led
        // to the same athlete; it is used as it is, without copying the source entry again.
        const QVariant existing = db.scalar(
            L("SELECT EID FROM entries WHERE EVENT = ? AND ATHLETEID = ? ORDER BY EID LIMIT 1"), {event, athleteId});
        qint64 entryId = existing.isNull() ? 0 : existing.toLongLong();
        if (existing.isNull()) {
            const auto source = queryRows(*from->db, L("SELECT %1 FROM entries WHERE EID = ?").arg(L(entryColumns)),
                                          {sourceEntry});
            // The order follows the INSERT: athlete, event, the listed columns, then the
            // provisional sync id last.
            QVariantList values{athleteId, event};
            values.append(source.front());
            values.append(m_copy.nextDbid(QStringLiteral("entries")));
            db.execute(L("INSERT INTO entries (ATHLETEID, EVENT, %1, DBID) VALUES (?, ?%2, ?)").arg(L(entryColumns), marks),
                       values);
            entryId = db.scalar(L("SELECT EID FROM entries WHERE rowid = ?"), {db.lastInsertRowId()}).toLongLong();
        }
        for (const QVariantList& s :
             queryRows(*from->db,
                       L("SELECT RELAY, SPLITNUM, TIME, ROUND, dectime FROM splits WHERE EVENT = ? AND ATHLETE = ? "
                         "ORDER BY rowid"),
                       {event, sourceAthlete}))
            // The seconds too: the results screen writes them and the sync sends them.
            splitInsert.execute({event, athleteId, s[0], s[1], s[2], s[3], s[4]});
        if (!relay)
            continue;
        for (const QVariantList& leg :
             queryRows(*from->db, L("SELECT NAMEE, LETTER, SEX, AGE, POSITION, ROUND, AGEE, GENDER FROM relaynames "
                                    "WHERE RELAYID = ? AND EVENT = ? ORDER BY rowid"),
                       {sourceEntry, event})) {
            // A leg without a swimmer is passed over; there is no athlete to look up for it.
            if (leg[0].toLongLong() <= 0)
                continue;
            // The leg's swimmer number belongs to the source meet, so it is exchanged for the
            // current meet's id, and the leg is tied to the new entry and not to the source's.
            const qint64 swimmer = m_copy.athlete(*from, leg[0].toLongLong(), teamId);
            legInsert.execute({event, teamId, leg[1], leg[2], leg[3], swimmer, entryId, leg[4], leg[5], leg[6], leg[7]});
        }
    }
}

// Returns true once all events are committed and false after the failure message was shown. Events
// finished before the failure stay combined, as each has its own transaction.
bool CombineEngine::combine()
{
    MeetPointerGuard pointer;
    // Noted before any source folder is set, while element 29 still names the current meet.
    m_run.home = setupValue(SetupMeetFolder);
    if (m_run.showProgress)
        m_run.showProgress(true);
    // Declared outside the try block so that the failure message can name the event that stopped
    // the run.
    qint16 event = m_run.start;
    try {
        CheckLanes(); // once, before any event's transaction: it may tell the director
        m_lanePattern = combineLanePattern(meetState().LaneCount);
        // the candidate rows are the run's scratch: kept off the meet file's commits
        useTemporaryScratchTable(meetDatabase(), QStringLiteral("HSTABLE"));
        // Lives inside the try block: the connection's settings are back before writeScratch()
        // runs, after success and after failure alike. It also has to come before the first
        // event's transaction, since it changes nothing while one is open.
        RunCommits commits;
        openSources();
        for (; event <= m_run.finish; ++event) {
            runEvent(event, [this](qint16 e) { combineEvent(e); });
            if (event == m_run.finish)
                break; // no overflow past the last number
        }
    } catch (const std::exception& e) {
        // Also on failure, HSTABLE gets the rows of the last event that was committed.
        writeScratch();
        if (m_run.showProgress)
            m_run.showProgress(false);
        // A database error brings its own reason text; any other exception gives its what().
        const QString why = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).reason()
                                                             : QString::fromStdString(e.what());
        if (m_run.variant.on) {
            const DbError* db = dynamic_cast<const DbError*>(&e);
            MsgBox(L(combinemsg::VariantFailed).arg(db ? db->extendedCode() : 0).arg(event) + QLatin1Char('\r') + why,
                   vb::OKOnly);
        } else {
            MsgBox(L(combinemsg::EventNotCombined).arg(event).arg(why), vb::OKOnly + vb::Critical,
                   L(combinemsg::FailedTitle));
        }
        return false;
    }
    writeScratch();
    finish();
    return true;
}

// The same frame as combine() without lanes, seeding or HSTABLE, since a split copies results with
// their heats and lanes as they stand in the source.
bool CombineEngine::split()
{
    MeetPointerGuard pointer;
    m_run.home = setupValue(SetupMeetFolder);
    if (m_run.showProgress)
        m_run.showProgress(true);
    qint16 event = m_run.start;
    try {
        RunCommits commits;
        openSources();
        for (; event <= m_run.finish; ++event) {
            runEvent(event, [this](qint16 e) { splitEvent(e); });
            // Leaves before the increment, which for a last event of 32767 would go past what
            // qint16 holds.
            if (event == m_run.finish)
                break;
        }
    } catch (const std::exception& e) {
        if (m_run.showProgress)
            m_run.showProgress(false);
        const QString why = dynamic_cast<const DbError*>(&e) ? static_cast<const DbError&>(e).reason()
                                                             : QString::fromStdString(e.what());
        MsgBox(L(combinemsg::EventNotCombined).arg(event).arg(why), vb::OKOnly + vb::Critical,
               L(combinemsg::FailedTitle));
        return false;
    }
    finish();
    return true;
}

} // namespace

// The event number a classic run writes to; a number not listed here maps to itself, so 9 stays 9.
qint16 classicEvent(qint16 event)
{
    switch (event) {
    case 7:
        return 43;
    case 8:
        return 44;
    case 15:
        return 45;
    case 16:
        return 46;
    case 25:
        return 47;
    case 26:
        return 48;
    default:
        return event;
    }
}

QString completionText(qint16 start, qint16 finish)
{
    if (start == finish)
        return QStringLiteral("Event %1 is completed.").arg(start);
    return QStringLiteral("Events %1 to %2 are completed.").arg(start).arg(finish);
}

// Finds a listed meet's file as folder/folder.mdb under the base path, ignoring case. An empty
// result means the name is no meet folder name, no base path is set, the file is absent, or it
// lies outside the base.
QString sourceMeetPath(const QString& folder)
{
    const QString name = folder.trimmed();
    if (!isMeetFolderName(name))
        return QString();
    const QString base = meetState().BasePath;
    if (base.isEmpty())
        return QString();
    const QString file = resolveCaseBlind(base, name + QLatin1Char('/') + name + QStringLiteral(".mdb"));
    const QFileInfo info(file);
    if (!info.exists())
        return QString();
    // Both paths are resolved to their real location, so a link that leads out of the base folder
    // is refused. The added slash keeps a root of /meets from matching a file under /meets2.
    const QString root = QFileInfo(base).canonicalFilePath();
    const QString real = info.canonicalFilePath();
    if (root.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return QString();
    return real;
}

// The engine lives for this one call, so source connections and caches go when it returns. On
// false the user has already been told why.
bool CombineMeets(CombineRun& run)
{
    return CombineEngine(run).combine();
}

bool CombineSplitMeet(CombineRun& run)
{
    return CombineEngine(run).split();
}
