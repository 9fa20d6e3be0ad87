/*
 * Turns a HY3 file into either rows of the meet database or a printed preview, by time or by heat
 * and lane depending on the meet's setting. A click handler sets the preview flag and picks the
 * mode, and one Reader per run then walks the file with a single forward cursor, team block by
 * team block. An import puts rows in memory first, as a plan whose steps point at earlier steps by
 * index, and writes it in one transaction after the last question has been answered. A preview
 * collects finished rows and puts them in the listing table that the report prints. Both paths
 * share the cursor, the stop flag and the current block's swimmer list, so the order in which
 * lines are read and the cursor moved matters throughout.
 */
#include "exchange/hy3import.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "exchange/fileseed.h"
#include "exchange/hy3reader.h"
#include "exchange/meetmatch.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/completeres.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/timetext.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSet>

#include <optional>
#include <variant>
#include <vector>

using hy3::Kind;

namespace
{

const QString CR = QStringLiteral("\r");

// Pads on the right up to eight characters: 42 becomes "42" and six spaces. A longer number is not
// cut.
QString padLeft8(qint32 n)
{
    return QString::number(n).leftJustified(8, QLatin1Char(' '));
}

// The stored code of a result line's status (column 13): "Q" disqualified, "R" scratched; empty for
// any other status, whose time stands.
QString resultCode(const QString& status, bool diving)
{
    if (status == QLatin1String("Q"))
        return diving ? QStringLiteral(".96") : QStringLiteral("9999.66");
    if (status == QLatin1String("R"))
        return diving ? QStringLiteral(".97") : QStringLiteral("9999.77");
    return QString();
}

// What the preview shows of a result line: its code for a disqualified or scratched swim, else `time`.
QString shownResult(const QString& line, const QString& time)
{
    const QString status = hy3::result(line).status;
    if (status == QLatin1String("Q"))
        return QStringLiteral("DQ");
    if (status == QLatin1String("R"))
        return QStringLiteral("SCR");
    return time;
}

// ---- the plan of an import: rows in file order, with references to rows planned before them ----

struct PlanTeam {
    qint64 id = 0; // an existing team; 0 for a new one
    QString name;  // as the file gives it (upper case)
    QString initials;
};

// Club is left out because a new team has no database id until apply() has inserted its row.
struct PlanAthlete {
    int team = -1;       // index into the plan's teams
    QVariantMap fields;  // every field but Club
};

// The athlete member is an index into the plan's steps, not a database id; apply() translates it
// through its ids list.
struct PlanEntry {
    int athlete = -1;
    QVariantMap fields; // every field but AthleteID
};

struct PlanLeg {
    int position = 0;
    QChar round;
    QString sex;
    QString age;
    int athlete = -1;            // by time: the plan's athlete
    QVariantMap swimmer;         // heat and lane: the leg swimmer's fields, looked up or added
};

// One relay as an F1 block gives it. Its database ids are settled in apply(), where the relay team
// may be found among the existing ones or added.
struct PlanRelay {
    int team = -1;
    QString teamName;
    QString letter;
    QString sex;
    qint32 event = 0;
    // False for a heat and lane relay whose F1 line ends the file; apply() then makes sure the
    // relay team exists but writes neither entry nor legs.
    bool storeEntry = true;
    QVariantMap entry;
    // True once an F3 line was read, even when none of its swimmers was found, because the F3
    // still replaces the stored legs.
    bool hasLegs = false;
    QSet<QChar> rounds; // the rounds whose legs the F3 replaces
    std::vector<PlanLeg> legs;
};

// Marks the point in the plan where a new team is inserted; the member is an index into the
// reader's team list. It must come before the steps that use that team.
struct PlanTeamRow { int team; };

using PlanStep = std::variant<PlanTeamRow, PlanAthlete, PlanEntry, PlanRelay>;

// What the reader needs of a meet event, kept per event number so that a repeated number does not
// load the event again.
struct EventInfo {
    bool exists = false;
    QString sex;
    QString format;
    bool diving = false;
    bool titled = false;
    QString title; // the abbreviated title, read once
};

// A swimmer of the current team block, as relay legs find it.
struct ListedSwimmer {
    int number = 0;
    int athlete = -1;  // by-time import: the plan's athlete
    hy3::Swimmer d1;
    QString previewAge; // the preview's age text
};

// One run over one file. The cursor moves forward only, and most methods expect it on the line
// they handle and leave it on the first line they did not use.
class Reader
{
public:
    Reader(Hy3ScreenState& screen, bool heatLane) : m_screen(screen), m_heatLane(heatLane) {}
    bool run();

private:
    // Improper makes run() tell the user that the file was refused. Refused ends the run quietly,
    // since the user has just answered the question that caused it. In both cases the plan is
    // dropped unwritten.
    enum class Stop { None, Improper, Refused };

    // lines
    bool eof() const { return m_at >= m_file.lines.size(); }
    // Indexes without a check, so the caller must have ruled out the end of the file. The method
    // below is the one to use when the end is possible: it gives Kind::Other there.
    const QString& text() const { return m_file.lines[m_at].text; }
    Kind kind() const { return eof() ? Kind::Other : m_file.lines[m_at].kind; }
    int lineNumber() const { return eof() ? m_file.lines.size() : m_file.lines[m_at].number; }
    void next() { ++m_at; }
    bool isAny(std::initializer_list<Kind> kinds) const
    {
        if (eof())
            return false;
        for (Kind k : kinds)
            if (kind() == k)
                return true;
        return false;
    }
    // Reports the number of the line under the cursor, so it has to be called before moving past
    // the faulty line.
    void problem(const QString& what) { m_screen.problems << QStringLiteral("Line %1: %2").arg(lineNumber()).arg(what); }

    EventInfo event(qint32 n);
    QString eventTitle(qint32 n);
    bool findFirstTeam();
    bool findFirstSwimmer();
    void takeTeam();

    // import
    void matchTeam();
    void importSwimmer();
    void importEntries();
    bool sexRefused(const EventInfo& ev);
    QVariantMap newEntry(qint32 n, const EventInfo& ev);
    void placeHeatLane(QVariantMap& fields, const EventInfo& ev, std::initializer_list<Kind> kinds);
    void setResult(QVariantMap& fields, bool final, const hy3::Result& r, const EventInfo& ev);
    QString entrySeed(const QString& raw, const EventInfo& ev) const;
    PlanRelay newRelay(qint32 n, const EventInfo& ev);
    void importRelayByTime();
    void importRelayHeatLane();
    void planLegs(PlanRelay& relay, const QString& line);
    bool isReason() const { return !eof() && text().startsWith(QLatin1Char('H')); }
    // Results files put split (G) and reason (H) lines between a relay's result line and its swimmers.
    void skipSplitLines()
    {
        while (!eof() && (kind() == Kind::G || isReason()))
            next();
    }
    void recordLoopByTime();
    void recordLoopHeatLane();
    bool apply(Hy3Counts& counts);

    // preview
    void previewLoop();
    void previewSwimmer();
    void previewEntries();
    void previewEvent(qint32 n);
    bool previewHeatLane(std::initializer_list<Kind> kinds);
    void previewRelay();
    void startRow(const QString& ir);
    void finishRow();
    void previewLegs(const QString& line);
    bool writePreview();

    Hy3ScreenState& m_screen;
    bool m_heatLane;
    bool m_preview = false;
    hy3::File m_file;
    qsizetype m_at = 0;
    // Counts lines passed while searching for teams and first swimmers, over the whole file rather
    // than per block. The loops that read swimmers, entries and relays do not add to it.
    qint32 m_lineCounter = 0;
    Stop m_stop = Stop::None;
    QStringList m_eventLines;
    QHash<qint32, EventInfo> m_events;

    hy3::Team m_team;
    int m_teamRef = -1;
    // Set by a No to the team question. It holds for following blocks with the same team name and
    // is cleared when a different name comes.
    bool m_skip = false;
    // The swimmers of the current block, in file order. Relay legs give just a swimmer number,
    // which is looked up here, so the list is emptied at each new team.
    std::vector<ListedSwimmer> m_list;
    std::optional<hy3::Swimmer> m_swimmer; // the current swimmer
    // Index of the current swimmer's step in m_plan, not a count of athletes; entries planned next
    // refer to it.
    int m_swimmerRef = -1;

    // The meet's existing teams come first, then the new ones in file order. Rows are appended and
    // not removed during a run, so an index into this list stays valid.
    std::vector<PlanTeam> m_teams;
    std::vector<PlanStep> m_plan;
    Hy3Counts m_counts;

    std::vector<QVariantMap> m_rows; // preview rows
    // The preview row being filled. It reaches m_rows through finishRow(); resetting it instead
    // drops the row.
    std::optional<QVariantMap> m_open;
};

// Zeroed at the start of a run and set again only when the run gets through, so after a refused or
// failed run it reads zero.
Hy3Counts g_lastCounts;

// Loading an event goes through the shared current event, so the needed values are copied out at
// once and cached. The result is returned by value, which keeps it valid when later events make
// the hash grow.
EventInfo Reader::event(qint32 n)
{
    auto it = m_events.find(n);
    if (it != m_events.end())
        return *it;
    EventInfo info;
    // A main event of that number exists: its line of LoadEventLines is not blank.
    info.exists = n > 0 && n < m_eventLines.size() && !m_eventLines.at(n).trimmed().isEmpty();
    if (info.exists) {
        GetEventData(static_cast<qint16>(n));
        const CurrentEvent& cur = currentEvent();
        info.sex = cur.CurEventSex;
        info.format = cur.CurEventFormat;
        info.diving = cur.CurDiving != 0;
    }
    return *m_events.insert(n, info);
}

QString Reader::eventTitle(qint32 n)
{
    // Makes sure the cache holds the event first. Without this call the subscript below would add
    // an empty record, and the event would then count as missing from the meet.
    event(n);
    EventInfo& info = m_events[n];
    if (!info.titled) {
        QString line;
        bool found = false; // the preview's own flag: a gap never stops later entries
        GetEventName(static_cast<qint16>(n), true, info.title, found, line);
        info.titled = true;
    }
    return info.title;
}

// The search for the first team: two counts a line read; past 10000 (or at the end) the file is
// refused.
bool Reader::findFirstTeam()
{
    while (true) {
        // Moves before it looks, so the file's first line is not considered as a team line.
        next();
        m_lineCounter += 2;
        // The count starts at 1 and grows by two, so 4999 lines give 9999 and pass, while the
        // 5000th gives 10001 and refuses the file, even if that line is a C1.
        if (m_lineCounter > 10000 || eof()) {
            m_stop = Stop::Improper;
            return false;
        }
        if (kind() == Kind::C1)
            return true;
    }
}

// The search for a block's first swimmer: ends at a D1, at the next team's C1 (the block then has no
// swimmers) or at the end of the file (false: nothing more to read).
bool Reader::findFirstSwimmer()
{
    while (true) {
        next();
        // Leaves m_stop at None: reaching the end here is a normal finish, and an import still
        // writes what was planned before.
        if (eof())
            return false;
        // Carries on from the count the team search left, and adds one for a line instead of two.
        if (++m_lineCounter > 10000) {
            m_stop = Stop::Improper;
            return false;
        }
        if (kind() == Kind::D1 || kind() == Kind::C1)
            return true;
    }
}

// Starts a block. The old swimmers must go, because another team may use the same numbers, and so
// must the current swimmer, or a stray E1 in the preview would be shown under someone of the
// previous team.
void Reader::takeTeam()
{
    m_team = hy3::team(text());
    m_list.clear();
    m_swimmer.reset();
    m_swimmerRef = -1;
}

// ---- import ----

void Reader::matchTeam()
{
    // Two comparisons are used on purpose of different strictness: the name as read decides
    // whether this is the same team as last time, while the trimmed upper-case key finds the team
    // in the list.
    const QString name = m_team.name;
    const QString key = name.trimmed().toUpper();
    if (name != m_screen.lastTeamName)
        m_skip = false;
    // By time, a name holding UNATT is not matched to an existing team, so each such block brings
    // a team row of its own. By heat and lane it is matched like other names.
    const bool unattached = !m_heatLane && key.contains(QLatin1String("UNATT"));
    // The list also holds teams planned earlier in this run, so a team that comes back later in
    // the file reuses its first row instead of adding another.
    for (int i = 0; i < static_cast<int>(m_teams.size()); ++i) {
        if (unattached || m_teams[static_cast<size_t>(i)].name.trimmed().toUpper() != key)
            continue;
        m_teamRef = i;
        // Asked when the name differs from the block before. With blocks A, B, A the third asks
        // about A again; with A, A the second keeps the earlier answer.
        if (name != m_screen.lastTeamName) {
            const int answer = MsgBox(hy3TeamQuestion(name.trimmed()), vb::YesNo | vb::Critical | vb::DefaultButton2,
                                      QString::fromLatin1(hy3msg::Warning));
            m_skip = answer == vb::No;
        }
        m_screen.lastTeamName = name;
        return;
    }
    // The id stays 0 until apply() inserts the row. The plan step is added here, ahead of the
    // block's swimmers, because they need the team's id.
    m_teams.push_back({0, name, m_team.code.trimmed()});
    m_teamRef = static_cast<int>(m_teams.size()) - 1;
    m_plan.emplace_back(PlanTeamRow{m_teamRef});
    m_screen.lastTeamName = name;
}

void Reader::importSwimmer()
{
    const hy3::Swimmer s = hy3::swimmer(text());
    // Plans a new athlete row without looking for the same swimmer in the meet.
    PlanAthlete a;
    a.team = m_teamRef;
    QVariantMap& f = a.fields;
    f.insert(QStringLiteral("First"), s.first.left(15));
    f.insert(QStringLiteral("Last"), s.last);
    f.insert(QStringLiteral("nickname"), s.preferred.left(15));
    f.insert(QStringLiteral("MI"), s.middle);
    f.insert(QStringLiteral("SEX"), s.sex);
    f.insert(QStringLiteral("Age"), s.age);
    f.insert(QStringLiteral("Reg"), s.registration);
    // "I" marks a swimmer's row in athletes; relay teams are kept in the same table with "R".
    f.insert(QStringLiteral("IR"), QStringLiteral("I"));
    if (m_heatLane) {
        f.insert(QStringLiteral("schoolyr"), QString());
        // MMDDYYYY as the meet shows dates; an empty or invalid date leaves both fields empty.
        const QDate dob = QDate::fromString(s.birth.trimmed(), QStringLiteral("MMddyyyy"));
        if (dob.isValid()) {
            // 03152010 becomes 03/15/2010, or 15/03/2010 when the meet's date format starts with
            // dd.
            const bool dayFirst = meetState().DateFormat.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
            f.insert(QStringLiteral("birthdate"), dob.toString(dayFirst ? QStringLiteral("dd/MM/yyyy")
                                                                         : QStringLiteral("MM/dd/yyyy")));
            f.insert(QStringLiteral("DOB"), dob.startOfDay());
        }
    } else {
        f.insert(QStringLiteral("schoolyr"), s.grade);
    }
    m_plan.emplace_back(std::move(a));
    // Taken after the step is appended, so it points at the athlete just planned.
    m_swimmerRef = static_cast<int>(m_plan.size()) - 1;
    m_swimmer = s;
    // By time, a leg needs the swimmer's plan index, known only now. The heat and lane reader
    // fills the list in run() and in its record loop instead.
    if (!m_heatLane)
        m_list.push_back({s.number, m_swimmerRef, s, {}});
}

bool Reader::sexRefused(const EventInfo& ev)
{
    // Any sex fits a mixed event.
    const QString sex = m_swimmer ? m_swimmer->sex.trimmed() : QString();
    // An empty swimmer sex passes here for a mixed event, but is refused for an M or F event
    // because it matches neither.
    if (ev.sex != QLatin1String("M") && ev.sex != QLatin1String("F"))
        return false;
    if (sex.compare(ev.sex, Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

QString Reader::entrySeed(const QString& raw, const EventInfo& ev) const
{
    // A seed whose value is zero, blank text included, is replaced by the code 9999.55 before
    // anything else happens to it.
    QString seed = Val(raw) == 0 ? QStringLiteral("9999.55") : raw;
    // By time no swim is under 10 seconds, as read or as converted (a time under 10 shows as no text,
    // which the conversion would turn into a blank seed).
    const bool swim = !m_heatLane && !ev.diving;
    if (swim)
        seed = swimSeedFromFile(seed);
    // The factor works on time text, so the seed goes from seconds to text, through the factor and
    // back to seconds. Diving scores and heat and lane seeds are not converted.
    if (swim && m_screen.convert) {
        const QString shown = SecondsToTime(seed, false);
        seed = swimSeedFromFile(TimeToSeconds(FactorTime(shown, m_screen.factor), false));
    }
    return seed;
}

// The fields an entry of event n starts with, its seed from the current E1 or F1 line. By time the
// final heat, lane and places start at zero; by heat and lane the entry is placed afterwards.
QVariantMap Reader::newEntry(qint32 n, const EventInfo& ev)
{
    // Must be called while the cursor is still on the E1 or F1 line, since the seed is read from
    // there.
    QVariantMap f;
    f.insert(QStringLiteral("seedtime"), entrySeed(hy3::seed(text()), ev));
    // A single space means no result: apply() trims the round times before deciding whether the
    // event received results.
    f.insert(QStringLiteral("prelimtime"), QStringLiteral(" "));
    f.insert(QStringLiteral("finaltime"), QStringLiteral(" "));
    f.insert(QStringLiteral("PrelimHeat"), 0);
    f.insert(QStringLiteral("PrelimLane"), 0);
    // newRelay() replaces this with "R".
    f.insert(QStringLiteral("ri"), QStringLiteral("I"));
    f.insert(QStringLiteral("exhibition"), 0);
    f.insert(QStringLiteral("event"), n);
    if (!m_heatLane) {
        f.insert(QStringLiteral("FinalHeat"), 0);
        f.insert(QStringLiteral("FinalLane"), 0);
        f.insert(QStringLiteral("PrelimPlace"), 0);
        f.insert(QStringLiteral("FinalPlace"), 0);
    }
    return f;
}

// Heat and lane reader: the heat and lane of the result line after the entry's line (when one of
// `kinds` follows), stored for the event's seeded round.
void Reader::placeHeatLane(QVariantMap& f, const EventInfo& ev, std::initializer_list<Kind> kinds)
{
    // Expects the cursor already past the entry's own line. Without a result line the zeros are
    // stored, meaning no heat and lane were given.
    int heat = 0;
    int lane = 0;
    const bool prelimFinal = isPrelimFinalFormat(ev.format);
    if (isAny(kinds)) {
        const hy3::Result r = hy3::result(text());
        heat = r.heat;
        lane = r.lane;
        // A disqualified or scratched swim keeps its code, in the round the line names (else the
        // round the heat and lane go to).
        const QString code = resultCode(r.status, ev.diving);
        if (!code.isEmpty()) {
            // A plain E2 or F2 line names no round, so its code follows the heat and lane: to
            // prelimtime in a prelim and final event, otherwise to finaltime.
            const bool final = kind() == Kind::E2F || kind() == Kind::F2F ? true
                               : kind() == Kind::E2P || kind() == Kind::F2P ? false
                                                                            : !prelimFinal;
            f.insert(final ? QStringLiteral("finaltime") : QStringLiteral("prelimtime"), code);
        }
        // Takes one result line; further ones are left for the calling loop to pass over.
        next();
    }
    // Heat 3, lane 4 goes to PrelimHeat and PrelimLane when the event has prelims and finals, and
    // to FinalHeat and FinalLane otherwise.
    f.insert(prelimFinal ? QStringLiteral("PrelimHeat") : QStringLiteral("FinalHeat"), heat);
    f.insert(prelimFinal ? QStringLiteral("PrelimLane") : QStringLiteral("FinalLane"), lane);
}

void Reader::setResult(QVariantMap& f, bool final, const hy3::Result& r, const EventInfo& ev)
{
    // Map keys are case-sensitive, and the heat, lane and place columns start with a capital while
    // the time and button columns do not. The spelling must match newEntry(), or one column would
    // appear twice in the insert.
    const QString round = final ? QStringLiteral("Final") : QStringLiteral("Prelim");
    const QString lower = final ? QStringLiteral("final") : QStringLiteral("prelim");
    // A second line for the same round overwrites heat, lane, place and backup times, but a blank
    // time on it leaves the earlier time standing.
    f.insert(round + QStringLiteral("Heat"), r.heat);
    f.insert(round + QStringLiteral("Lane"), r.lane);
    f.insert(round + QStringLiteral("Place"), r.place);
    // A disqualified or scratched swim keeps its code whatever its time; otherwise a blank time is no
    // result (entries files carry heats and lanes without times) and a zero is SCR.
    const QString code = resultCode(r.status, ev.diving);
    if (!code.isEmpty())
        f.insert(lower + QStringLiteral("time"), code);
    else if (!r.time.trimmed().isEmpty())
        f.insert(lower + QStringLiteral("time"), Val(r.time) == 0 ? QStringLiteral("9999.77") : r.time);
    for (int k = 0; k < 3; ++k)
        f.insert(lower + QStringLiteral("button%1").arg(k + 1), r.backups[static_cast<size_t>(k)]);
}

// A swimmer's entry lines: every E1 up to the next D1, F1 or C1; other lines are passed over. By
// time the entry takes every E2F/E2P of its event; by heat and lane the heat and lane of the line
// after it.
void Reader::importEntries()
{
    // Called right after importSwimmer(), so a current swimmer exists and m_swimmerRef points at
    // that swimmer's step.
    while (!eof() && m_stop == Stop::None && !isAny({Kind::D1, Kind::F1, Kind::C1})) {
        if (kind() != Kind::E1) {
            next();
            continue;
        }
        const qint32 n = hy3::eventNumber(text());
        const EventInfo ev = event(n);
        if (!ev.exists) {
            problem(QStringLiteral("event %1 is not in the meet; the entry is passed over").arg(n));
            next();
            // The loop passes these lines over as well: the entry's result lines are never read.
            while (isAny({Kind::E2F, Kind::E2P, Kind::E2, Kind::G}))
                next();
            continue;
        }
        if (sexRefused(ev)) {
            const int answer = MsgBox(hy3WrongGender(m_swimmer->first.left(15).trimmed(), m_swimmer->last.trimmed(),
                                                     hy3::eventText(text())),
                                      vb::YesNo | vb::Critical | vb::DefaultButton2,
                                      QString::fromLatin1(hy3msg::IncorrectEvent));
            // Yes leaves out this one entry and reads on; its result lines are then passed over
            // because they are not E1 lines. Another answer ends the run before anything is
            // written.
            if (answer != vb::Yes) {
                m_stop = Stop::Refused;
                return;
            }
            next();
            continue;
        }
        PlanEntry e;
        e.athlete = m_swimmerRef;
        // Reads the seed from the E1 line, so it has to come before the cursor moves.
        e.fields = newEntry(n, ev);
        next();
        if (m_heatLane) {
            placeHeatLane(e.fields, ev, {Kind::E2F, Kind::E2P, Kind::E2});
        } else {
            // E1 for event 5, E2P, E1 for event 5 again, E2F gives one entry with both rounds and
            // the seed of the first E1. An E1 for another event ends the loop and starts its own
            // entry.
            while (!eof()) {
                if (kind() == Kind::E2F || kind() == Kind::E2P)
                    setResult(e.fields, kind() == Kind::E2F, hy3::result(text()), ev);
                else if (kind() == Kind::E1 && hy3::eventNumber(text()) == n)
                    ; // the same event again: its results go to this entry
                else if (kind() != Kind::G)
                    break;
                next();
            }
        }
        m_plan.emplace_back(std::move(e));
    }
}

// The relay of the current F1 line: its team, letter and sex, and its entry.
PlanRelay Reader::newRelay(qint32 n, const EventInfo& ev)
{
    // Like newEntry(), needs the cursor still on the F1 line.
    const hy3::RelayHead head = hy3::relay(text());
    PlanRelay r;
    r.team = m_teamRef;
    r.teamName = m_team.name;
    r.letter = head.letter;
    r.sex = head.sex;
    r.event = n;
    r.entry = newEntry(n, ev);
    r.entry.insert(QStringLiteral("ri"), QStringLiteral("R"));
    return r;
}

void Reader::planLegs(PlanRelay& relay, const QString& line)
{
    // Set before the swimmers are looked up, so the stored legs are replaced even if nobody on the
    // line is known.
    relay.hasLegs = true;
    const auto legs = hy3::legs(line);
    for (int p = 1; p <= 8; ++p) {
        const hy3::Leg& leg = legs[static_cast<size_t>(p - 1)];
        if (leg.number <= 0)
            continue;
        // The F3 replaces the legs of the rounds it carries only: a relay's final and its prelim may
        // come as two F1 blocks, in either order.
        relay.rounds.insert(leg.roundOr(QLatin1Char('F')));
        // The leg's round has already been noted above, so a leg whose number is not in the
        // block's list adds no row, yet its round is still cleared in apply().
        const ListedSwimmer* found = nullptr;
        for (const ListedSwimmer& s : m_list)
            if (s.number == leg.number) {
                found = &s;
                break;
            }
        if (!found)
            continue;
        PlanLeg l;
        l.position = leg.position(p);
        l.round = leg.roundOr(QLatin1Char('F'));
        // The heat and lane reader keeps the swimmer's details, because apply() finds the swimmer
        // by name and team or adds them. By time the swimmer is already a step of the plan, and
        // its index is enough.
        if (m_heatLane) {
            l.sex = leg.sex;
            l.age = found->d1.age;
            QVariantMap& f = l.swimmer;
            // Cut to 15 characters as importSwimmer() does; otherwise a long first name would not
            // match the row stored from the D1 line.
            f.insert(QStringLiteral("First"), found->d1.first.left(15).trimmed());
            f.insert(QStringLiteral("Last"), found->d1.last.trimmed());
            f.insert(QStringLiteral("MI"), found->d1.middle);
            f.insert(QStringLiteral("SEX"), found->d1.sex);
            f.insert(QStringLiteral("Age"), found->d1.age);
            f.insert(QStringLiteral("schoolyr"), QStringLiteral(" "));
            f.insert(QStringLiteral("Reg"), found->d1.registration);
            f.insert(QStringLiteral("IR"), QStringLiteral("I"));
        } else {
            l.sex = found->d1.sex.trimmed();
            l.age = found->d1.age.trimmed();
            l.athlete = found->athlete;
        }
        relay.legs.push_back(l);
    }
}

// A relay with its result, split and swimmer lines (by time): the entry takes every F2F/F2P of the
// relay, also one after its G line.
void Reader::importRelayByTime()
{
    // Takes F1 blocks that follow each other directly. Another kind of line ends the loop and goes
    // back to the record loop.
    while (!eof() && kind() == Kind::F1) {
        const qint32 n = hy3::eventNumber(text());
        const EventInfo ev = event(n);
        if (!ev.exists) {
            problem(QStringLiteral("relay event %1 is not in the meet; the relay is passed over").arg(n));
            // Passes over the result, split and swimmer lines of the unknown relay as well, so the
            // next F1 is found.
            next();
            while (isAny({Kind::F2F, Kind::F2P, Kind::F2, Kind::G}))
                next();
            if (isAny({Kind::F3}))
                next();
            continue;
        }
        PlanRelay r = newRelay(n, ev);
        next();
        // Set by the F3, which closes the relay, or by a line that does not belong to it. That
        // second line is not consumed, so a following F1 is handled by the outer loop.
        bool done = false;
        while (!eof() && !done) {
            switch (kind()) {
            case Kind::F2F:
            case Kind::F2P:
                setResult(r.entry, kind() == Kind::F2F, hy3::result(text()), ev);
                next();
                break;
            case Kind::G:
                next();
                break;
            case Kind::F3:
                planLegs(r, text());
                next();
                done = true;
                break;
            default:
                // A reason (H) line may stand between the relay's results and its swimmers.
                if (isReason())
                    next();
                else
                    done = true;
            }
        }
        m_plan.emplace_back(std::move(r));
    }
}

void Reader::importRelayHeatLane()
{
    // Handles one F1 and returns; lines it leaves are passed over by the heat and lane record
    // loop.
    const qint32 n = hy3::eventNumber(text());
    const EventInfo ev = event(n);
    if (!ev.exists) {
        MsgBox(hy3NoSuchEvent(n));
        problem(QStringLiteral("relay event %1 is not in the meet; the relay is passed over").arg(n));
        next();
        return;
    }
    PlanRelay r = newRelay(n, ev);
    // Cleared before placeHeatLane(), which may put a disqualified or scratched code in one of the
    // two.
    r.entry.insert(QStringLiteral("prelimtime"), QString());
    r.entry.insert(QStringLiteral("finaltime"), QString());
    next();
    if (eof()) {
        r.storeEntry = false; // the relay's F1 ends the file: only its relay team row
        m_plan.emplace_back(std::move(r));
        return;
    }
    // Has to be noted before placeHeatLane(), which moves past the result line. Split and reason
    // lines are skipped only behind such a line.
    const bool result = isAny({Kind::F2F, Kind::F2P, Kind::F2});
    placeHeatLane(r.entry, ev, {Kind::F2F, Kind::F2P, Kind::F2});
    if (result)
        skipSplitLines();
    if (isAny({Kind::F3})) {
        planLegs(r, text());
        next();
    }
    m_plan.emplace_back(std::move(r));
}

void Reader::recordLoopByTime()
{
    while (!eof() && m_stop == Stop::None && kind() != Kind::C1) {
        m_screen.label4Caption = QString::fromLatin1(hy3msg::Progress) + QString::number(m_counts.athletes);
        if (kind() == Kind::D1) {
            // Several D1 lines in a row each plan a swimmer. The entries that follow belong to the
            // last one, because importSwimmer() replaces the current swimmer.
            while (!eof() && kind() == Kind::D1) {
                importSwimmer();
                ++m_counts.athletes;
                next();
            }
            importEntries();
        } else if (kind() == Kind::F1) {
            importRelayByTime();
        } else {
            next();
        }
    }
}

void Reader::recordLoopHeatLane()
{
    // run() has already listed the block's first swimmer, so the loop must not list that swimmer
    // again.
    bool firstOfBlock = true;
    while (!eof() && m_stop == Stop::None && kind() != Kind::C1) {
        if (kind() == Kind::D1) {
            while (!eof() && kind() == Kind::D1) {
                const hy3::Swimmer s = hy3::swimmer(text());
                if (!firstOfBlock)
                    m_list.push_back({s.number, -1, s, {}});
                firstOfBlock = false;
                // Plans the swimmer as an athlete too. These steps come before the block's relays,
                // so the name lookup for a leg in apply() can find the rows just written.
                importSwimmer();
                ++m_counts.athletes;
                next();
            }
            importEntries();
        } else if (kind() == Kind::F1) {
            // Relays: from the first F1 to the next team, swimmers and entries are passed over.
            while (!eof() && m_stop == Stop::None && kind() != Kind::C1) {
                if (kind() == Kind::F1)
                    importRelayHeatLane();
                else
                    next();
            }
        } else {
            next();
        }
    }
}

QString columnList(const QVariantMap& f, QStringList& marks)
{
    // Walks the map in key order, the same order in which values() returns the values, so names,
    // marks and bound values line up. The quotes allow column names that are SQL words, such as
    // ORDER.
    QStringList names;
    for (auto it = f.cbegin(); it != f.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return names.join(QLatin1Char(','));
}

// Inserts maps as rows and keeps one prepared statement for each combination of table and columns,
// since an import repeats a few shapes many times.
class Inserter
{
public:
    explicit Inserter(Database& db) : m_db(db) {}
    qint64 insert(const QString& table, const QVariantMap& f)
    {
        // A team row gives the key teams,INITIALS,namee. Rows with other columns get another key,
        // and with it their own statement.
        QString key = table;
        for (auto it = f.cbegin(); it != f.cend(); ++it)
            key += QLatin1Char(',') + it.key();
        auto st = m_statements.find(key);
        if (st == m_statements.end()) {
            QStringList marks;
            const QString cols = columnList(f, marks);
            st = m_statements.emplace(key, m_db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                            .arg(table, cols, marks.join(QLatin1Char(',')))))
                     .first;
        }
        st->second.execute(f.values());
        // Read straight after the insert, because a later insert on this connection would change
        // it.
        return m_db.lastInsertRowId();
    }

private:
    Database& m_db;
    std::map<QString, Statement> m_statements;
};

// Writes the plan in order. A DbError leaves the function before the commit at its end, and run()
// reports it.
bool Reader::apply(Hy3Counts& counts)
{
    Database& db = meetDatabase();
    counts = Hy3Counts{};
    counts.teams = 0;
    // Database ids by team index: filled now for existing teams, and 0 for new ones until their
    // step is reached.
    std::vector<qint64> teamIds(m_teams.size());
    for (size_t i = 0; i < m_teams.size(); ++i)
        teamIds[i] = m_teams[i].id;
    // Parallel to the plan and filled for athlete steps; the other slots stay 0 and are not
    // referred to.
    std::vector<qint64> ids(m_plan.size(), 0);
    Transaction t(db);
    Inserter rows(db);
    // The events whose results the file brings count in the team scores as if saved here.
    QSet<int> resultEvents;
    // An event is noted when at least one round time is more than blanks; a disqualified or
    // scratched code counts as well.
    const auto noteResult = [&resultEvents](const QVariantMap& entry) {
        if (!entry.value(QStringLiteral("prelimtime")).toString().trimmed().isEmpty() ||
            !entry.value(QStringLiteral("finaltime")).toString().trimmed().isEmpty())
            resultEvents.insert(entry.value(QStringLiteral("event")).toInt());
    };
    // Ignores case and outer blanks in the stored names. With several matches in the team, the
    // lowest ID is taken.
    Statement legSwimmer = db.prepare(QStringLiteral(
        "SELECT ID FROM athletes WHERE upper(trim(First)) = upper(?) AND upper(trim(Last)) = upper(?) AND Club = ? "
        "ORDER BY ID LIMIT 1"));
    // Steps refer only to earlier ones, so the ids a step needs are known when it is reached.
    // Reordering the plan would insert rows with id 0.
    for (size_t i = 0; i < m_plan.size(); ++i) {
        PlanStep& step = m_plan[i];
        if (auto* team = std::get_if<PlanTeamRow>(&step)) {
            const PlanTeam& p = m_teams[static_cast<size_t>(team->team)];
            QVariantMap f;
            f.insert(QStringLiteral("namee"), p.name);
            f.insert(QStringLiteral("INITIALS"), p.initials);
            teamIds[static_cast<size_t>(team->team)] = rows.insert(QStringLiteral("teams"), f);
            // By heat and lane the team figure is the number of blocks read, which run() puts in
            // afterwards.
            if (!m_heatLane)
                ++counts.teams;
        } else if (auto* a = std::get_if<PlanAthlete>(&step)) {
            QVariantMap f = a->fields;
            f.insert(QStringLiteral("Club"), teamIds[static_cast<size_t>(a->team)]);
            ids[i] = rows.insert(QStringLiteral("athletes"), f);
            ++counts.athletes;
        } else if (auto* e = std::get_if<PlanEntry>(&step)) {
            QVariantMap f = e->fields;
            f.insert(QStringLiteral("AthleteID"), ids[static_cast<size_t>(e->athlete)]);
            rows.insert(QStringLiteral("entries"), f);
            noteResult(f);
            ++counts.entries;
        } else if (auto* r = std::get_if<PlanRelay>(&step)) {
            const qint64 teamId = teamIds[static_cast<size_t>(r->team)];
            // The team's relay of that letter in the event, as the relay entries screen names it.
            QStringList legSexes;
            for (const PlanLeg& l : r->legs)
                legSexes << l.sex;
            qint64 relayId =
                findSdifRelay(db, {r->event, teamId, r->letter, r->sex, QString(), QString(), sdifLegsGender(legSexes)})
                    .relayTeam;
            // A relay team is stored as an athletes row: the letter as first name, the team name
            // as last name, and "R" in IR. It is added when the search found none.
            if (relayId == 0) {
                QVariantMap f;
                f.insert(QStringLiteral("First"), r->letter);
                f.insert(QStringLiteral("Last"), r->teamName);
                f.insert(QStringLiteral("MI"), QString());
                f.insert(QStringLiteral("SEX"), r->sex);
                f.insert(QStringLiteral("Age"), QStringLiteral("    "));
                f.insert(QStringLiteral("schoolyr"), QStringLiteral(" "));
                f.insert(QStringLiteral("Reg"), QStringLiteral(" "));
                f.insert(QStringLiteral("Club"), teamId);
                f.insert(QStringLiteral("IR"), QStringLiteral("R"));
                relayId = rows.insert(QStringLiteral("athletes"), f);
            }
            if (!r->storeEntry)
                continue;
            QVariantMap f = r->entry;
            f.insert(QStringLiteral("AthleteID"), relayId);
            // The legs written below carry this id in RelayID, so the entry has to be inserted
            // first.
            const qint64 eid = rows.insert(QStringLiteral("entries"), f);
            noteResult(f);
            ++counts.relays;
            if (!r->hasLegs)
                continue;
            // Both readers: an F3 replaces the legs of the rounds it carries only, so a relay's prelim
            // and final blocks keep each other's legs.
            QSet<QChar> rounds = r->rounds;
            if (rounds.isEmpty())
                rounds.insert(QLatin1Char('F')); // an F3 without swimmers empties the final's legs
            // An F3 with legs in the final clears the stored final legs of this event, team and
            // letter; rows with another round stay.
            for (QChar round : rounds)
                db.execute(
                    QStringLiteral(
                        "DELETE FROM relaynames WHERE event = ? AND Team = ? AND Letter = ? AND ROUND = ?"),
                    {r->event, teamId, r->letter, QString(round)});
            for (const PlanLeg& l : r->legs) {
                qint64 swimmer = 0;
                if (m_heatLane) {
                    legSwimmer.bindAll({l.swimmer.value(QStringLiteral("First")), l.swimmer.value(QStringLiteral("Last")),
                                        teamId});
                    swimmer = legSwimmer.step() ? legSwimmer.value(0).toLongLong() : 0;
                    // Reset after the id has been read, so the statement can be bound again for
                    // the next leg.
                    legSwimmer.reset();
                    // The swimmer is not in the team yet, so the details kept by planLegs() become
                    // a new athlete, counted with the others.
                    if (swimmer == 0) {
                        QVariantMap s = l.swimmer;
                        s.insert(QStringLiteral("Club"), teamId);
                        swimmer = rows.insert(QStringLiteral("athletes"), s);
                        ++counts.athletes;
                    }
                } else {
                    swimmer = ids[static_cast<size_t>(l.athlete)];
                }
                QVariantMap leg;
                leg.insert(QStringLiteral("event"), r->event);
                leg.insert(QStringLiteral("Team"), teamId);
                leg.insert(QStringLiteral("Letter"), r->letter);
                leg.insert(QStringLiteral("SEX"), l.sex);
                leg.insert(QStringLiteral("Age"), l.age);
                leg.insert(QStringLiteral("namee"), swimmer);
                leg.insert(QStringLiteral("RelayID"), eid);
                leg.insert(QStringLiteral("position"), l.position);
                leg.insert(QStringLiteral("ROUND"), QString(l.round));
                rows.insert(QStringLiteral("relaynames"), leg);
                ++counts.relayNames;
            }
        }
    }
    // Runs before the commit, so the marks are saved together with the results they depend on.
    markCompleteResults(db, resultEvents);
    // The heat-and-lane reader reads heats and lanes only: its codes are placed by no result of the
    // file's, and keep place 0.
    notifier().placeImportedCodes(db, m_heatLane ? QSet<int>() : resultEvents);
    t.commit();
    return true;
}

// ---- preview ----

QString previewAge(const hy3::Swimmer& s, bool heatLane)
{
    // By heat and lane an age of zero shows as blank.
    if (heatLane)
        return ValInt(s.age) == 0 ? QStringLiteral(" ") : s.age;
    // For meet type 2 the grade is shown in the age column.
    return meetState().MeetTypeCode == 2 ? s.grade : s.age;
}

void Reader::startRow(const QString& ir)
{
    QVariantMap row;
    row.insert(QStringLiteral("Team"), m_team.name);
    row.insert(QStringLiteral("Message1"), m_team.code + QString(16, QLatin1Char(' ')));
    row.insert(QStringLiteral("lane"), QStringLiteral(" "));
    row.insert(QStringLiteral("IR"), ir);
    // Relay rows get just the shared columns here; previewRelay() fills in name, age and sex
    // itself.
    if (ir == QLatin1String("I") && m_swimmer) {
        row.insert(QStringLiteral("namee"),
                   m_swimmer->last.trimmed().left(28) + QLatin1Char(',') + m_swimmer->first.trimmed());
        row.insert(QStringLiteral("Age"), previewAge(*m_swimmer, m_heatLane));
        row.insert(QStringLiteral("SEX"), m_swimmer->sex);
        row.insert(QStringLiteral("message2"), m_swimmer->registration);
    }
    m_open = row;
}

void Reader::finishRow()
{
    // Makes a call without an open row harmless, which previewLoop() relies on at its end.
    if (!m_open)
        return;
    // An individual row counts as an entry once it has an event in record5; the row of a swimmer
    // without entries does not.
    if (m_open->value(QStringLiteral("IR")) == QLatin1String("I") && m_open->contains(QStringLiteral("record5")))
        ++m_counts.entries;
    m_rows.push_back(*m_open);
    m_open.reset();
}

void Reader::previewSwimmer()
{
    const hy3::Swimmer s = hy3::swimmer(text());
    m_swimmer = s;
    ++m_counts.athletes;
    m_list.push_back({s.number, -1, s, previewAge(s, m_heatLane)});
    next();
    // A swimmer followed directly by another swimmer, or by the end of the file, still gets a row,
    // with no event on it.
    if (eof() || kind() == Kind::D1) {
        startRow(QStringLiteral("I"));
        finishRow();
        return;
    }
    if (kind() == Kind::E1)
        previewEntries();
}

QString seedShown(const QString& raw)
{
    const QString t = SecondsToTime(raw.trimmed(), false);
    // Converted text without a decimal point is taken as no time and shown as NT.
    return t.contains(QLatin1Char('.')) ? t : QStringLiteral("NT");
}

// The open row's event: "#n title", both round times blank until a result line gives them.
void Reader::previewEvent(qint32 n)
{
    m_open->insert(QStringLiteral("record5"), QStringLiteral("#%1 %2").arg(n).arg(eventTitle(n)));
    m_open->insert(QStringLiteral("record2"), QStringLiteral(" "));
    m_open->insert(QStringLiteral("record3"), QStringLiteral(" "));
}

// Heat and lane reader: the line after the entry's line, when one of `kinds`, shows as "H h L l";
// false when none follows.
bool Reader::previewHeatLane(std::initializer_list<Kind> kinds)
{
    // Moves off the entry's line even when it then returns false, so the caller is on the
    // following line either way.
    next();
    if (!isAny(kinds))
        return false;
    // Three characters from 21 give the heat and three from 24 the lane; 3 and 4 show as "H 3 L
    // 4".
    m_open->insert(QStringLiteral("record1"), QStringLiteral("H %1 L %2")
                                                  .arg(hy3::field(text(), 21, 3).trimmed(),
                                                       hy3::field(text(), 24, 3).trimmed()));
    next();
    return true;
}

void Reader::previewEntries()
{
    while (!eof() && kind() == Kind::E1) {
        startRow(QStringLiteral("I"));
        const qint32 n = hy3::eventNumber(text());
        const EventInfo ev = event(n);
        if (!ev.exists) {
            MsgBox(hy3NoSuchEvent(n));
            // Drops the row opened above, so an entry for an unknown event leaves no trace in the
            // listing or the entry count.
            m_open.reset();
            next();
            continue;
        }
        previewEvent(n);
        if (m_heatLane) {
            previewHeatLane({Kind::E2F, Kind::E2P, Kind::E2});
            // The heat and lane listing has no round times, so the two blanks previewEvent() put
            // in are taken out again.
            m_open->remove(QStringLiteral("record2"));
            m_open->remove(QStringLiteral("record3"));
            finishRow();
            continue;
        }
        QString seed = seedShown(hy3::seed(text()));
        // NT is text and not a time, so it is kept away from the factor.
        if (m_screen.convert && seed != QLatin1String("NT"))
            seed = FactorTime(seed, m_screen.factor);
        m_open->insert(QStringLiteral("record1"), seed);
        next();
        // Gathers both rounds into one row, also across a repeated E1 of the same event. A prelim
        // line without a time shows SCR, while a final without one stays blank.
        while (!eof()) {
            if (kind() == Kind::E2F) {
                const QString t = SecondsToTime(hy3::field(text(), 4, 8).trimmed(), false);
                m_open->insert(QStringLiteral("record3"),
                               shownResult(text(), t.contains(QLatin1Char('.')) ? t : QStringLiteral(" ")));
            } else if (kind() == Kind::E2P) {
                // The prelim shows as the seed and the final do.
                const QString t = SecondsToTime(hy3::field(text(), 4, 8).trimmed(), false);
                m_open->insert(QStringLiteral("record2"),
                               shownResult(text(), t.contains(QLatin1Char('.')) ? t : QStringLiteral("SCR")));
            } else if (!(kind() == Kind::G || (kind() == Kind::E1 && hy3::eventNumber(text()) == n))) {
                break;
            }
            next();
        }
        finishRow();
    }
}

void Reader::previewLegs(const QString& line)
{
    const auto legs = hy3::legs(line);
    for (int p = 1; p <= 8; ++p) {
        const int number = legs[static_cast<size_t>(p - 1)].number;
        if (number <= 0)
            continue;
        // Takes the first listed swimmer with the number; a number not in the block leaves its
        // relay column unset.
        for (const ListedSwimmer& s : m_list) {
            if (s.number != number)
                continue;
            const QString initial = s.d1.first.trimmed().left(1);
            const QString age = m_heatLane ? s.d1.age : s.previewAge;
            // Ann Lee, 12, F shows as "A.Lee 12 F" by time and "A Lee 12 F" by heat and lane.
            // Longer texts are cut to 20 characters so they fit the column.
            const QString text = (initial + (m_heatLane ? QStringLiteral(" ") : QStringLiteral(".")) +
                                  s.d1.last.trimmed() + QLatin1Char(' ') + age + QLatin1Char(' ') + s.d1.sex)
                                     .left(20);
            m_open->insert(QStringLiteral("relay%1").arg(p), text);
            ++m_counts.relayNames;
            break;
        }
    }
}

void Reader::previewRelay()
{
    while (!eof() && kind() == Kind::F1) {
        ++m_counts.relays;
        const hy3::RelayHead head = hy3::relay(text());
        startRow(QStringLiteral("R"));
        m_open->insert(QStringLiteral("namee"), m_team.name.left(m_heatLane ? 28 : 30) + QLatin1Char(' ') + head.letter);
        m_open->insert(QStringLiteral("Age"), QStringLiteral("    "));
        m_open->insert(QStringLiteral("SEX"), head.sex);
        m_open->insert(QStringLiteral("message2"), QStringLiteral(" "));
        const qint32 n = hy3::eventNumber(text());
        if (!event(n).exists) {
            // By time, an event number of zero or less is passed over without a message; by heat
            // and lane it is reported too.
            if (n > 0 || m_heatLane)
                MsgBox(hy3NoSuchEvent(n));
            m_open.reset();
            next();
            // Returns to previewLoop(), which passes over the relay's remaining lines.
            return;
        }
        previewEvent(n);
        if (m_heatLane) {
            if (!previewHeatLane({Kind::F2F, Kind::F2P, Kind::F2}))
                m_open->insert(QStringLiteral("record1"), QStringLiteral("H 0  L 0"));
            else
                skipSplitLines();
            if (isAny({Kind::F3})) {
                previewLegs(text());
                next();
            }
            finishRow();
            continue;
        }
        // The seed is on the F1 line, so it is read before the cursor moves.
        m_open->insert(QStringLiteral("record1"), seedShown(hy3::seed(text())));
        next();
        bool done = false;
        while (!eof() && !done) {
            if (kind() == Kind::F2F) {
                // The relay's results show as the seed and the swimmers' results do.
                const QString t = SecondsToTime(hy3::field(text(), 4, 8).trimmed(), false);
                m_open->insert(QStringLiteral("record3"),
                               shownResult(text(), t.contains(QLatin1Char('.')) ? t : QStringLiteral(" ")));
                next();
            } else if (kind() == Kind::F2P) {
                const QString t = SecondsToTime(hy3::field(text(), 4, 8).trimmed(), false);
                m_open->insert(QStringLiteral("record2"),
                               shownResult(text(), t.contains(QLatin1Char('.')) ? t : QStringLiteral("SCR")));
                next();
            } else if (kind() == Kind::G || isReason()) {
                next();
            } else if (kind() == Kind::F3) {
                previewLegs(text());
                next();
                done = true;
            } else {
                done = true;
            }
        }
        finishRow();
        // Stays in the loop when another F1 follows directly; otherwise previewLoop() decides what
        // to do with the line.
        if (done && !isAny({Kind::F1}))
            return;
    }
}

void Reader::previewLoop()
{
    while (!eof() && m_stop == Stop::None && kind() != Kind::C1) {
        if (!m_heatLane)
            m_screen.label4Caption = QString::fromLatin1(hy3msg::Progress) + QString::number(m_counts.athletes);
        if (kind() == Kind::D1)
            previewSwimmer();
        else if (kind() == Kind::E1 && m_swimmer)
            previewEntries(); // an E1 after a passed-over line still belongs to the swimmer
        else if (kind() == Kind::F1)
            previewRelay();
        else
            next();
    }
    // Closes a row that might still be open at the end of the block, and does nothing if there is
    // none.
    finishRow();
}

bool Reader::writePreview()
{
    // Without a separate report database the listing table of the meet database is used.
    Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : meetDatabase();
    QVariantMap summary;
    summary.insert(QStringLiteral("namee"), QStringLiteral("SUMMARY"));
    summary.insert(QStringLiteral("relay1"), QStringLiteral("Athletes"));
    summary.insert(QStringLiteral("relay2"), QString::number(m_counts.athletes));
    summary.insert(QStringLiteral("relay3"), QStringLiteral("Entries"));
    summary.insert(QStringLiteral("relay4"), QString::number(m_counts.entries));
    summary.insert(QStringLiteral("relay5"), QStringLiteral("Relays"));
    summary.insert(QStringLiteral("relay6"), QString::number(m_counts.relays));
    summary.insert(QStringLiteral("relay7"), QStringLiteral("Relay Names"));
    summary.insert(QStringLiteral("relay8"), QString::number(m_counts.relayNames));
    summary.insert(QStringLiteral("cut2"), QStringLiteral("Teams:   "));
    summary.insert(QStringLiteral("cut3"), QString::number(m_counts.teams));
    summary.insert(QStringLiteral("Team"), QStringLiteral("ZZZ"));
    // Added after the other rows, so it receives the highest ORDER number.
    m_rows.push_back(summary);
    Transaction t(report);
    // Emptying and filling share one transaction, so the listing of the last preview is replaced
    // as a whole.
    report.execute(QStringLiteral("DELETE FROM hstable"));
    Inserter rows(report);
    qint32 order = 0;
    for (QVariantMap& row : m_rows) {
        row.insert(QStringLiteral("ORDER"), ++order);
        rows.insert(QStringLiteral("hstable"), row);
    }
    t.commit();
    return true;
}

bool Reader::run()
{
    // Nonzero means preview; the preview handler sets -1 and the import handler 0.
    m_preview = m_screen.previewFlag != 0;
    m_screen.problems.clear();
    g_lastCounts = Hy3Counts{};
    m_skip = false;
    if (m_screen.fileName.trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(hy3msg::SelectFile), vb::Information, QString::fromLatin1(hy3msg::SelectFileTitle));
        return false;
    }
    qint16 count = 0;
    // Loaded before the file is read, because event() decides from these lines which events exist.
    // A meet without events stops here.
    LoadEventLines(m_eventLines, count, 0);
    if (count == 0) {
        MsgBox(QString::fromLatin1(hy3msg::NoEvents) + CR + CR +
                   QString::fromLatin1(m_heatLane ? hy3msg::NoEventsHeatLane : hy3msg::NoEventsByTime),
               vb::Critical, QString::fromLatin1(hy3msg::Reminder));
        return false;
    }
    QString folder = m_screen.folder.trimmed();
    // One trailing separator is dropped and a slash added, so folder /meets/ and file a.hy3 give
    // /meets/a.hy3.
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = folder.isEmpty() ? m_screen.fileName : folder + QLatin1Char('/') + m_screen.fileName;
    m_screen.label4Visible = true;
    BusyPointer busy;
    QFile in(path);
    hy3::FileBytes bytes;
    if (in.open(QIODevice::ReadOnly))
        bytes = hy3::readFileBytes(in);
    if (!bytes.hy3) {
        MsgBox(QString::fromLatin1(hy3msg::NotHy3), vb::Information, QString::fromLatin1(hy3msg::NotHy3Title));
        return false;
    }
    // A file over the limits is not parsed at all; the check below reports it together with one
    // the parser found too long.
    if (!bytes.tooManyLines && !bytes.tooLarge)
        m_file = hy3::read(bytes.bytes);
    if (bytes.tooManyLines || bytes.tooLarge || m_file.tooManyLines) {
        MsgBox(QString::fromLatin1(hy3msg::Improper));
        return false;
    }
    m_lineCounter = 1;
    m_teams.clear();
    // Existing teams keep an empty initials text here, since they are matched by name and their
    // rows are not written.
    for (Recordset rs = meetDatabase().openRecordset(QStringLiteral("SELECT TEAMID, namee FROM teams ORDER BY TEAMID"));
         !rs.eof(); rs.moveNext())
        m_teams.push_back({rs.field(0).toLongLong(), rs.field(1).toString(), {}});

    if (findFirstTeam()) {
        while (m_stop == Stop::None && !eof() && kind() == Kind::C1) {
            takeTeam();
            // An import by time leaves this out; its figure is the number of team rows apply()
            // adds.
            if (m_preview || m_heatLane)
                ++m_counts.teams;
            // Comes before matchTeam(), so a last team with no swimmer line behind it is neither
            // asked about nor planned.
            if (!findFirstSwimmer())
                break;
            // The search stopped on the first D1 without consuming it, so it is listed here for
            // the relay legs.
            if (m_heatLane && kind() == Kind::D1)
                m_list.push_back({hy3::swimmer(text()).number, -1, hy3::swimmer(text()), {}});
            if (m_preview) {
                previewLoop();
                continue;
            }
            matchTeam();
            if (m_skip) {
                // After a No, moves to the next team line without planning anything from this
                // block.
                while (!eof() && kind() != Kind::C1)
                    next();
                continue;
            }
            if (m_heatLane)
                recordLoopHeatLane();
            else
                recordLoopByTime();
        }
    }
    if (m_stop == Stop::Improper) {
        MsgBox(QString::fromLatin1(hy3msg::Improper));
        return false;
    }
    // Quiet on purpose: the user chose not to continue, and the plan goes away with the reader.
    if (m_stop == Stop::Refused)
        return false;

    m_screen.pbVisible = false;
    if (!m_heatLane)
        m_screen.label4Visible = false;
    if (!m_preview) {
        // Counted separately while writing, so the summary shows rows that were stored and not the
        // running figures of the reading loops.
        Hy3Counts written;
        try {
            // The listing table is emptied only by a run that goes on to write: a refused file, or a
            // No to a question, leaves the meet file as it was.
            Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : meetDatabase();
            report.execute(QStringLiteral("DELETE FROM hstable"));
            apply(written);
        } catch (const DbError& e) {
            MsgBox(QString::fromLatin1(hy3msg::NotSaved) + CR + CR + e.message(), vb::Critical);
            return false;
        }
        if (m_heatLane) // the heat-and-lane reader counts its team blocks
            written.teams = m_counts.teams;
        m_counts = written;
        g_lastCounts = m_counts;
        // Signals twice. The counter goes up even when no beep function is set.
        for (int k = 0; k < 2; ++k) {
            if (m_screen.beep)
                m_screen.beep();
            ++m_screen.beeps;
        }
        MsgBox(hy3Summary(QStringLiteral("Imported   "), m_counts), vb::Information, QString::fromLatin1(hy3msg::Finished));
    } else {
        g_lastCounts = m_counts;
        MsgBox(hy3Summary(QStringLiteral("Previewed   "), m_counts), vb::Information, QString::fromLatin1(hy3msg::Finished));
        writePreview();
        SetReportHeader();
        const QString reportFolder = meetState().ReportFolder;
        PrintReport(reportFolder.isEmpty() ? QStringLiteral("zarnsdif1.rpt") : reportFolder + QStringLiteral("/zarnsdif1.rpt"),
                    0, 0);
    }
    // Only completed runs count, previews included, so the reminder below appears when the first
    // completed run is an import.
    ++m_screen.runCounter;
    if (m_screen.runCounter == 1 && !m_preview)
        MsgBox(QString::fromLatin1(m_heatLane ? hy3msg::ReminderHeatLane : hy3msg::ReminderByTime), vb::Information,
               QString::fromLatin1(hy3msg::Reminder));
    m_screen.label4Visible = false;
    return true;
}

// Uses a new Reader each time, so plan, cursor and lists start empty. It catches database errors
// raised outside the writing step, such as while loading teams or filling the preview.
bool runReader(Hy3ScreenState& screen, bool heatLane)
{
    try {
        Reader reader(screen, heatLane);
        return reader.run();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(hy3msg::NotSaved) + CR + CR + e.message(), vb::Critical);
        return false;
    }
}

bool factorRefused(const Hy3ScreenState& screen)
{
    // Without conversion the factor is not looked at. With it, 0 and 5.01 are refused, while 1.1
    // and exactly 5 pass.
    return screen.convert && (screen.factor <= 0 || screen.factor > 5);
}

bool startReader(Hy3ScreenState& screen, const char* question)
{
    // The meet's setting picks the reader, not the file. Heat and lane asks for confirmation
    // first, and an answer other than Yes ends here with false.
    if (meetState().HeatLaneEntry != 0) {
        const int answer = MsgBox(QString::fromLatin1(question) + CR + CR + QStringLiteral("Continue?"),
                                  vb::YesNo | vb::Question, QString::fromLatin1(hy3msg::ContinueTitle));
        if (answer != vb::Yes)
            return false;
        return ImportHY3HEATLANE(screen);
    }
    return IMPORTHY3BYTIME(screen);
}

} // namespace

QString hy3TeamQuestion(const QString& teamName)
{
    return QStringLiteral("Entries for this team: ") + teamName + QStringLiteral(" already exit!") + CR + CR +
           QStringLiteral("Add more entries for this team?");
}

QString hy3WrongGender(const QString& first, const QString& last, const QString& eventText)
{
    return QStringLiteral("Athlete ") + first + QLatin1Char(' ') + last + QStringLiteral(" is listed for") + CR + CR +
           QStringLiteral("Event ") + eventText + QStringLiteral(" which is the wrong gender.") + CR + CR +
           QStringLiteral("Print out the PREVIEW of this entry file and comapre with the entries that") + CR +
           QStringLiteral("have been imported under ENTRIES, PRINT in Corvalen.") + CR + CR +
           QStringLiteral("Check with the entering coach and enter manually when you have the information.") + CR + CR +
           QStringLiteral("   CONTINUE PROCESSING THIS FILE?");
}

QString hy3NoSuchEvent(qint32 event)
{
    return QStringLiteral("No such event %1.").arg(event);
}

QString hy3Summary(const QString& verb, const Hy3Counts& c)
{
    // Gives lines such as "Imported   42      Athletes", with an empty line between them.
    const QString sep = CR + CR;
    return verb + padLeft8(c.athletes) + QStringLiteral("Athletes") + sep + verb + padLeft8(c.entries) +
           QStringLiteral("Entries") + sep + verb + padLeft8(c.relays) + QStringLiteral("Relays") + sep + verb +
           padLeft8(c.relayNames) + QStringLiteral("Relay Names") + sep + verb + padLeft8(c.teams) +
           QStringLiteral("Teams");
}

bool IMPORTHY3BYTIME(Hy3ScreenState& screen)
{
    // Whether this previews or imports depends on screen.previewFlag, which the caller must have
    // set.
    return runReader(screen, false);
}

bool ImportHY3HEATLANE(Hy3ScreenState& screen)
{
    return runReader(screen, true);
}

const Hy3Counts& lastHy3Counts()
{
    // Returns a reference to the one shared record, which the next run overwrites; copy it to keep
    // the figures.
    return g_lastCounts;
}

bool hy3ImportClicked(Hy3ScreenState& screen)
{
    screen.previewFlag = 0;
    // The factor is checked before the heat and lane question, so a wrong one is reported without
    // asking first. A missing file name is left to run().
    if (factorRefused(screen)) {
        MsgBox(QString::fromLatin1(hy3msg::Factor));
        return false;
    }
    return startReader(screen, hy3msg::HeatLaneImport);
}

bool hy3PreviewClicked(Hy3ScreenState& screen)
{
    // Checked here as well as in run(), so that nobody is asked to continue without having chosen
    // a file.
    if (screen.fileName.trimmed().isEmpty()) {
        MsgBox(QString::fromLatin1(hy3msg::SelectFile), vb::Information, QString::fromLatin1(hy3msg::SelectFileTitle));
        return false;
    }
    screen.previewFlag = -1;
    return startReader(screen, hy3msg::HeatLanePreview);
}

Hy3ScreenHooks& hy3ScreenHooks()
{
    // Created at the first call and shared by all callers; the reference allows them to change the
    // hooks.
    static Hy3ScreenHooks hooks;
    return hooks;
}
