#include "exchange/merge.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "exchange/meetmatch.h"
#include "exchange/mergefile.h"
#include "exchange/mergefit.h"
#include "exchange/notimported.h"
#include "exchange/sdifmatch.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/completeres.h"
#include "store/enteredheatlane.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/notallowed.h"
#include "store/notifier.h"
#include "store/scratchtables.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/syncids.h"
#include "store/timetext.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <optional>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

QString col(const MergeLine& l, int first, int width)
{
    return mergeColumns(l.text, first, width);
}

int num(const MergeLine& l, int first, int width)
{
    return mergeNumber(l.text, first, width);
}

bool holds(const QString& text, const char* what)
{
    return text.contains(QLatin1String(what));
}

// The meet's main events as the merge sees them.
struct MeetEvents {
    QStringList lines; // LoadEventLines: index = event number, one blank where there is none
    qint16 count = 0;
    qint16 last = 0;

    bool exists(int e) const { return e >= 1 && e < lines.size() && !lines.at(e).trimmed().isEmpty(); }
    bool diving(int e) const { return exists(e) && lines.at(e).mid(20, 20).contains(QLatin1String("DIVING")); }
};

QString reportTemplate(const char* name)
{
    const QString folder = meetState().ReportFolder;
    return folder.isEmpty() ? S(name) : folder + QLatin1Char('/') + S(name);
}

// The month-first date of an 8-character MMDDYYYY field; invalid when it is not one.
QDate fileDate(const QString& field)
{
    if (field.trimmed().size() != 8)
        return QDate();
    return QDate(int(Val(field.mid(4, 4))), int(Val(field.left(2))), int(Val(field.mid(2, 2))));
}

bool monthFirst()
{
    return meetState().DateFormat.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
}

QString meetDateText(const QDate& d)
{
    return d.toString(monthFirst() ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

QDate storedDate(const QVariant& text)
{
    const QString t = text.toString();
    if (text.isNull() || t.size() != 10)
        return QDate();
    return QDate::fromString(t, monthFirst() ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

// A result field: a time, or the code it holds. A swim not finished is stored as a scratch, as a
// timer's "DNF" is: it scores nothing, and the round counts as complete.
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

QVariant multiOf(const QString& letter)
{
    return letter.isEmpty() ? QVariant() : QVariant(letter.at(0).unicode() - 'A' + 1);
}

QString fixed(const QString& s, int width)
{
    return s.leftJustified(width, QLatin1Char(' '), true);
}

// ---- the listing (No to "Import?")

struct PreviewRow {
    QHash<QString, QString> fields;
};

QString withCourse(const MergeLine& l, int timeCol, int courseCol)
{
    return col(l, timeCol, 8) + QLatin1Char(' ') + CourseLetter(col(l, courseCol, 1));
}

QString splitText(const MergeLine& g0)
{
    QString text;
    for (int c = 64; c <= 136; c += 8) {
        const QString slot = col(g0, c, 8);
        if (!slot.contains(QLatin1Char('.')))
            break;
        text += slot;
    }
    return text;
}

// Rows of one block; false when the director cancelled on a note (the rows so far stay).
bool previewBlock(const MergeBlock& b, const MeetEvents& ev, QVector<PreviewRow>& rows)
{
    const QVector<MergeLine>& ind = b.individual;
    for (int i = 0; i < ind.size(); ++i) {
        const MergeLine& l = ind.at(i);
        if (l.type() != QLatin1String("D0"))
            continue;
        PreviewRow r;
        auto& f = r.fields;
        f[S("TEAM")] = b.team.name;
        f[S("MESSAGE1")] = b.team.code;
        f[S("NAMEE")] = col(l, 12, 28).trimmed();
        f[S("AGE")] = col(l, 64, 2);
        QString dob = col(l, 56, 8);
        if (dob.trimmed().size() == 8)
            dob = dob.left(2) + QLatin1Char('/') + dob.mid(2, 2) + QLatin1Char('/') + dob.mid(4, 4);
        f[S("RECORD4")] = dob;
        f[S("cut1")] = mergeGrade(col(l, 8, 2));
        f[S("SEX")] = col(l, 66, 1);
        f[S("LANE")] = S(" ");
        f[S("MESSAGE2")] = col(l, 163, 14);
        const QString numberField = col(l, 73, 4);
        int number = int(Val(numberField));
        const QChar fourth = numberField.at(3);
        const QString letter = fourth >= QLatin1Char('A') && fourth <= QLatin1Char('T') ? QString(fourth) : QString();
        const QString age = col(l, 77, 4);
        auto match = [&](int n) {
            return matchMergeEvent(ev.lines, col(l, 72, 1), n, letter, age.left(2), age.right(2), col(l, 68, 4),
                                   col(l, 67, 1));
        };
        if (number == 0)
            number = match(0).number;
        if (number > 0 && !ev.exists(number)) {
            const int answer =
                MsgBox(S(mergemsg::NonExistent).arg(number).arg(f.value(S("NAMEE")).trimmed()),
                       vb::Critical | vb::OKCancel, S(mergemsg::NoteTitle));
            if (answer == vb::Cancel)
                return false;
        }
        f[S("RECORD5")] = match(number).title;
        f[S("RECORD1")] = withCourse(l, 89, 97);
        f[S("RECORD2")] = withCourse(l, 98, 106);
        f[S("RECORD3")] = withCourse(l, 116, 124);
        int split = 1;
        while (i + 1 < ind.size() && ind.at(i + 1).type() == QLatin1String("G0")) {
            ++i;
            const QString text = splitText(ind.at(i));
            if (!text.trimmed().isEmpty() && split <= 6)
                f[QStringLiteral("splits%1").arg(split++)] = text;
        }
        rows.append(r);
    }
    const QVector<MergeLine>& rel = b.relay;
    for (int i = 0; i < rel.size(); ++i) {
        const MergeLine& l = rel.at(i);
        if (l.type() != QLatin1String("E0"))
            continue;
        PreviewRow r;
        auto& f = r.fields;
        f[S("TEAM")] = b.team.name;
        f[S("MESSAGE1")] = b.team.code;
        f[S("NAMEE")] = b.team.name + QLatin1Char(' ') + col(l, 12, 1);
        f[S("AGE")] = S(" ");
        f[S("splits1")] = S(" ");
        f[S("SEX")] = col(l, 21, 1);
        f[S("LANE")] = S(" ");
        f[S("MESSAGE2")] = S(" ");
        const QString numberField = col(l, 27, 4);
        const QString age = col(l, 31, 4);
        f[S("RECORD5")] = matchMergeEvent(ev.lines, col(l, 26, 1), mergeEventNumber(numberField),
                                          mergeEventLetter(numberField), age.left(2), age.right(2),
                                          col(l, 22, 4), col(l, 21, 1))
                              .title;
        f[S("RECORD1")] = withCourse(l, 46, 54);
        f[S("RECORD2")] = withCourse(l, 55, 63);
        f[S("RECORD3")] = withCourse(l, 73, 81);
        int split = 1;
        int name = 1;
        while (i + 1 < rel.size() && split < 7 && name < 9) {
            const MergeLine& next = rel.at(i + 1);
            if (next.type() == QLatin1String("G0")) {
                ++i;
                const QString text = splitText(next);
                if (!text.trimmed().isEmpty())
                    f[QStringLiteral("splits%1").arg(split++)] = text;
            } else if (next.type() == QLatin1String("F0")) {
                ++i;
                const QString leg = col(next, 23, 20);
                if (!leg.trimmed().isEmpty())
                    f[QStringLiteral("RELAY%1").arg(name++)] = leg;
            } else {
                break;
            }
        }
        rows.append(r);
    }
    return true;
}

void writePreview(const QVector<PreviewRow>& rows)
{
    Database& db = *meetState().ReportDatabase;
    retryWhenBusy([&] {
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM hstable"));
        for (const PreviewRow& r : rows) {
            QStringList names;
            QVariantList values;
            for (auto it = r.fields.constBegin(); it != r.fields.constEnd(); ++it) {
                names << QLatin1Char('"') + it.key() + QLatin1Char('"');
                values << it.value();
            }
            db.execute(QStringLiteral("INSERT INTO hstable (%1) VALUES (%2)")
                           .arg(names.join(QLatin1Char(',')),
                                QStringList(QVector<QString>(names.size(), S("?")).toList()).join(QLatin1Char(','))),
                       values);
        }
        t.commit();
    });
}

// ---- the import (Yes to "Import?")

// What the questions settled for one record, by the line it starts on.
struct Decision {
    bool merge = false;
    SdifPlacing placing = SdifPlacing::Record;
    int heat = 0; // of the seed field's heat-and-lane form
    int lane = 0;
};

struct Plan {
    QHash<int, Decision> individual;
    std::vector<NotImportedRow> failed;
    MergeRefusals refusals; // records that do not fit this meet's event of their number
    QSet<int> finalsSwum; // prelims/finals events whose final the file's computer swam
    QSet<int> prelimsEvents; // the meet's prelims/finals events
    bool stopped = false;
};

// "Incorrect Meet Setup" for an entry new to the meet without a heat and lane: asked once a merge,
// when such an entry first comes, and kept over a retry of the write.
using HeatLaneQuestion = SdifHeatLaneQuestion;

QString ageText(const MergeLine& l)
{
    return col(l, 64, 2) + QStringLiteral("  ");
}

// A D0 that is not imported, as the failed-entries list shows it.
NotImportedRow failedSwim(const MergeLine& l, const MergeBlock& b, int number)
{
    const MergeName name = splitMergeName(col(l, 12, 28));
    return {(name.last + QLatin1Char(' ') + name.first).left(20), ageText(l), col(l, 68, 4), number,
            b.team.code.left(30), QString(), col(l, 66, 1), col(l, 77, 4), QStringLiteral("DOB: ") + col(l, 56, 8)};
}

// An E0 that is not imported, as the SD3 import lists one.
NotImportedRow failedRelay(const MergeLine& l, const MergeBlock& b, int number)
{
    return {(b.team.name.trimmed() + QLatin1Char(' ') + col(l, 12, 1).trimmed()).left(20), S("    "),
            (col(l, 22, 4) + mergeStrokeName(col(l, 26, 1))).left(35), number, b.team.code.left(30), QString(),
            col(l, 21, 1), col(l, 31, 4), S("DOB: ")};
}

// Every question of an import, asked while nothing is written.
Plan planImport(const MergeFileContents& file, const MeetEvents& ev)
{
    Plan plan;
    plan.refusals = refusedMergeRecords(file, ev.lines, meetDatabase());
    const bool heatLane = meetState().HeatLaneEntry != 0;
    if (heatLane)
        plan.prelimsEvents = prelimsFinalsEvents(meetDatabase());
    bool checked = false;
    QSet<int> finals; // events with a finals result in the file
    for (const MergeBlock& b : file.blocks) {
        for (const MergeLine& l : b.individual) {
            if (l.type() != QLatin1String("D0"))
                continue;
            const int number = mergeEventNumber(col(l, 73, 4));
            const bool diving = col(l, 72, 1) == QLatin1String("H");
            const MergeName name = splitMergeName(col(l, 12, 28));
            if (number > 0 && !ev.exists(number))
                MsgBox(S(mergemsg::NonExistent).arg(number).arg(name.first + QLatin1Char(' ') + name.last),
                       vb::Critical, S(mergemsg::NoteTitle));
            if (!ev.exists(number)) {
                if (col(l, 89, 1) != QLatin1String("&") && number != 0)
                    plan.failed.push_back(failedSwim(l, b, number));
                continue;
            }
            if (plan.refusals.refused(l.number)) {
                plan.failed.push_back(failedSwim(l, b, number));
                continue;
            }
            Decision d;
            d.merge = true;
            const QString seed = col(l, 89, 8);
            const int prelimHeat = num(l, 125, 2);
            const int prelimLane = num(l, 127, 2);
            if (!col(l, 116, 8).trimmed().isEmpty())
                finals.insert(number);
            d.placing = sdifPlacing(heatLane, diving, seed, num(l, 129, 2), num(l, 131, 2),
                                    plan.prelimsEvents.contains(number), prelimHeat, prelimLane);
            if (seed.contains(QLatin1Char('H')) && d.placing != SdifPlacing::Record) {
                d.heat = num(l, 91, 3);
                d.lane = num(l, 95, 2);
            }
            if (heatLane && !diving) {
                // Settled when the entry is written: only an entry new to the meet asks.
            } else if (!checked) {
                checked = true;
                if (!heatLane && holds(seed, "NT") && prelimHeat > 0 && prelimLane > 0 &&
                    MsgBox(S(mergemsg::HeatLaneIntoTime), vb::Critical | vb::YesNo | vb::DefaultButton2,
                           S(mergemsg::SetupTitle)) != vb::Yes) {
                    plan.stopped = true;
                    return plan;
                }
            }
            plan.individual.insert(l.number, d);
        }
        for (const MergeLine& l : b.relay) {
            if (l.type() != QLatin1String("E0"))
                continue;
            const int number = mergeEventNumber(col(l, 27, 4));
            if (number > 0 && !ev.exists(number))
                MsgBox(S(mergemsg::NonExistent).arg(number).arg(col(l, 12, 1).trimmed() + QLatin1Char(' ') +
                                                                 b.team.name.trimmed()),
                       vb::Critical, S(mergemsg::NoteTitle));
            if (plan.refusals.refused(l.number)) {
                plan.failed.push_back(failedRelay(l, b, number));
                continue;
            }
            if (ev.exists(number) && !col(l, 73, 8).trimmed().isEmpty())
                finals.insert(number);
        }
    }
    plan.finalsSwum = sdifFinalsSwumThere(meetDatabase(), finals);
    return plan;
}

struct AthleteRow {
    qint64 id = 0;
    QString sex;
    QString age;
    QVariant birthdate;
    QString reg;
    QString schoolYear;
};

bool ofAge(const AthleteRow& r, const QString& lookupAge, bool highSchool)
{
    return sdifOfAge(r.age, r.schoolYear, lookupAge, highSchool);
}


// One import attempt: everything it reads and writes lives here, so a retry starts afresh.
class Importer
{
public:
    Importer(Database& db, const MeetEvents& ev, const Plan& plan, HeatLaneQuestion& question)
        : m_db(db), m_ev(ev), m_plan(plan), m_question(question)
    {
    }

    void run(const MergeFileContents& file);

    int swimmers = 0;
    int relays = 0;
    int defaultedDates = 0;
    int heatOneLaneOne = 0; // new entries without a heat and lane, put in heat 1 lane 1
    bool stopped = false;   // "Incorrect Meet Setup" answered No: the merge ends where it stood
    QList<int> twoSources;  // events whose scoring round holds results placed apart
    QList<int> prelimsPlacedAgain; // events whose prelims heats came from both computers, placed again
    QList<int> lineUpsKept; // events whose final line-up here differs from the file's, kept
    int line = 0; // the line being merged

private:
    qint64 matchTeam(const MergeTeam& t);
    void loadAthletes();
    QString athleteKey(qint64 club, const QString& first, const QString& last) const;
    qint64 addAthlete(qint64 club, const QVariantList& fields, const QString& first, const QString& last,
                      const AthleteRow& row);
    // Whether the file's swimmer (birth date, registration) is someone else than every athlete of
    // these rows of `sex` (sdifAnotherSwimmer).
    static bool another(const QVector<AthleteRow>& rows, const QString& sex, const QDate& dob, const QString& reg);
    void individuals(const MergeBlock& b, qint64 team);
    // A team block's relays: each E0 (relayHead) with its F0 legs (relayLeg) and G0 splits, found
    // among the meet's relays together (SdifBlockRelays).
    void relaysOf(const MergeBlock& b, qint64 team);
    struct RelayState;
    // The block's relay records of the meet's events, and at each line the record it belongs to.
    std::vector<SdifRelayRecord> relayRecords(const MergeBlock& b, qint64 team,
                                              std::vector<int>& recordOf) const;
    void relayHead(const MergeLine& l, const MergeBlock& b, qint64 team, SdifBlockRelays& block, int record,
                   RelayState& relay);
    void relayLeg(const MergeLine& l, qint64 team, RelayState& relay);
    // The athlete a relay leg of the team is (sdifLegDobSex, then sex and age); 0 when none is, or
    // when the file tells the swimmer from every athlete of the name (sdifAnotherSwimmer).
    qint64 legSwimmer(qint64 team, const MergeLine& f0, const QString& eventSex) const;
    qint64 upsertEntry(qint64 athlete, int event, const QVariantList& values, const QString& fileLetter,
                       bool finalPosition);
    // Updates the entry `existing` (a round the record leaves blank keeps its time, place, heat and
    // lane: sdifKeepBlankRounds), or adds one when it is 0; returns its EID.
    qint64 writeEntry(qint64 existing, const QVariantList& values, const QVariant& multi, const QVariant& subb,
                      bool relay, bool finalPosition);
    // The finals heat and lane of the values as the record places them (sdifPlacing), and whether they
    // stand over a blank final; false when the director stopped the merge.
    bool placeEntry(QVariantList& values, SdifPlacing placing, int heat, int lane, bool existing,
                    bool& finalPosition);
    // Whether the record's seed field is read as a seed: a record placed by its own heats and lanes,
    // or by the line-up of its event's final swum where the file was written (sdifPlaceWithoutFinal
    // keeps an existing entry's seed all the same).
    bool seedOfRecord(SdifPlacing placing, int event) const
    {
        return placing == SdifPlacing::Record || placing == SdifPlacing::Prelims ||
               (placing == SdifPlacing::Missing && m_plan.finalsSwum.contains(event));
    }
    // Split slots of one G0 line: blank slots between splits keep their numbers; a stored split
    // is replaced only by a new one of the same number and round. Numbers run on per round.
    void storeSplits(const MergeLine& g0, int event, qint64 athlete, QHash<QString, int>& counters);

    Database& m_db;
    const MeetEvents& m_ev;
    const Plan& m_plan;
    HeatLaneQuestion& m_question;
    qint32 m_athleteId = 0, m_entryId = 0, m_teamId = 0;
    SdifTeamChoice m_teams;
    QHash<QString, QVector<AthleteRow>> m_athletes;
    QHash<QPair<qint64, int>, qint64> m_entries;
    QHash<int, SdifSubGroups> m_subGroups;
    QSet<int> m_resultEvents; // events the merge wrote a result into
    QHash<int, QSet<qint64>> m_finalsWritten; // by event, the entries the merge wrote a finals result into
    QHash<int, QSet<qint64>> m_prelimsWritten; // by event, the entries the merge wrote a prelims result into
    SdifFinalLineUps m_lineUps;
    Statement m_insertAthlete, m_deleteSplit, m_insertSplit, m_insertEntry, m_updateEntry, m_finalScratch,
        m_notFinalScratched;
    std::optional<SdifRelayLegs> m_legs;
};

void Importer::run(const MergeFileContents& file)
{
    for (const char* table : {"athletes", "entries", "teams"}) {
        QString name = S(table);
        qint32 id = 0;
        NewDbid(name, id);
        (name == QLatin1String("athletes") ? m_athleteId : name == QLatin1String("entries") ? m_entryId : m_teamId) = id;
    }
    Recordset teams =
        m_db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, LSC, INITIALS FROM teams ORDER BY TEAMID"));
    for (; !teams.eof(); teams.moveNext())
        m_teams.add(teams.field(0).toLongLong(), teams.field(1).toString(),
                    teams.field(2).toString().trimmed() + teams.field(3).toString().trimmed());
    loadAthletes();
    Recordset entries = m_db.openRecordset(QStringLiteral("SELECT EID, ATHLETEID, EVENT FROM entries ORDER BY EID"));
    for (; !entries.eof(); entries.moveNext()) {
        const QPair<qint64, int> key(entries.field(1).toLongLong(), entries.field(2).toInt());
        if (!m_entries.contains(key))
            m_entries.insert(key, entries.field(0).toLongLong());
    }
    m_insertAthlete = m_db.prepare(QStringLiteral(
        "INSERT INTO athletes (NICKNAME, FIRST, LAST, BIRTHDATE, DOB, MI, SEX, AGE, SCHOOLYR, REG, CLUB, IR, DBID) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    m_deleteSplit = m_db.prepare(
        QStringLiteral("DELETE FROM splits WHERE EVENT=? AND ATHLETE=? AND SPLITNUM=? AND \"ROUND\"=?"));
    m_insertSplit = m_db.prepare(
        QStringLiteral("INSERT INTO splits (EVENT, ATHLETE, SPLITNUM, \"TIME\", \"ROUND\", dectime) VALUES (?,?,?,?,?,?)"));
    const QString fields = QStringLiteral(
        "SEEDCOURSE, SEEDTIME, PRELIMTIME, FINALTIME, PRELIMHEAT, PRELIMLANE, FINALHEAT, FINALLANE, EVENT, "
        "FINALPLACE, PRELIMPLACE, ATHLETEID, RI, DBID");
    m_insertEntry = m_db.prepare(QStringLiteral("INSERT INTO entries (%1, MULTI, SUBB, HASCHANGED, OVC, EXHIBITION) "
                                                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,-1,?,?)")
                                     .arg(fields));
    m_updateEntry = m_db.prepare(QStringLiteral(
        "UPDATE entries SET SEEDCOURSE=coalesce(?, SEEDCOURSE), SEEDTIME=coalesce(?, SEEDTIME), "
        "PRELIMTIME=coalesce(?, PRELIMTIME, ' '), FINALTIME=coalesce(?, FINALTIME, ' '), "
        "PRELIMHEAT=coalesce(?, PRELIMHEAT, 0), PRELIMLANE=coalesce(?, PRELIMLANE, 0), "
        "FINALHEAT=coalesce(?, FINALHEAT, 0), FINALLANE=coalesce(?, FINALLANE, 0), EVENT=?, "
        "FINALPLACE=coalesce(?, FINALPLACE, 0), PRELIMPLACE=coalesce(?, PRELIMPLACE, 0), ATHLETEID=?, RI=?, "
        "DBID=CASE WHEN coalesce(DBID, 0) <> 0 THEN DBID ELSE ? END, "
        "MULTI=coalesce(?, MULTI), SUBB=coalesce(?, SUBB), HASCHANGED=-1, OVC=coalesce(?, OVC, 0), "
        "EXHIBITION=coalesce(?, EXHIBITION, 0) WHERE EID=?"));
    m_finalScratch = m_db.prepare(QStringLiteral("UPDATE entries SET FINALSCR = ? WHERE EID = ?"));
    m_notFinalScratched = m_db.prepare(
        QStringLiteral("UPDATE entries SET FINALSCR = 'N' WHERE EID = ? AND trim(ifnull(FINALSCR, '')) = ''"));
    m_legs.emplace(m_db);
    m_lineUps = SdifFinalLineUps(m_db, m_plan.finalsSwum);

    for (const MergeBlock& b : file.blocks) {
        line = b.team.line;
        if (b.individual.isEmpty() && b.relay.isEmpty())
            continue;
        const qint64 team = matchTeam(b.team);
        if (!b.individual.isEmpty())
            individuals(b, team);
        if (!b.relay.isEmpty() && !stopped) {
            line = b.team.line;
            relaysOf(b, team);
        }
        if (stopped)
            break;
    }
    prelimsPlacedAgain = prelimsPlacedApart(m_db, m_prelimsWritten);
    m_lineUps.apply(m_db, prelimsPlacedAgain);
    // The events whose results arrived count in the team scores as if saved here, unless heats
    // placed here stand beside heats placed on the other computer.
    twoSources = markCompleteResults(m_db, m_resultEvents, m_finalsWritten);
    // A prelims round carries no points: placed over both computers' heats at once.
    if (!prelimsPlacedAgain.isEmpty())
        notifier().placeSplitPrelims(m_db, QSet<int>(prelimsPlacedAgain.begin(), prelimsPlacedAgain.end()));
    lineUpsKept = m_lineUps.differing();
    // Their rows' stored points belong to the places before the merge: pointed as a save points them.
    notifier().pointImportedEvents(m_db, m_resultEvents);
}

qint64 Importer::matchTeam(const MergeTeam& t)
{
    // Two blocks of one name are told apart as the SD3 import tells them apart (its LSC and code).
    const QString code = t.lsc.trimmed() + t.code.trimmed();
    if (const qint64 id = m_teams.choose(t.name, code))
        return id;
    m_db.execute(QStringLiteral("INSERT INTO teams (NAMEE, INITIALS, LSC, ADDR1, ADDR2, CITY, STATE, ZIP, DBID) "
                                "VALUES (?,?,?,?,?,?,?,?,?)"),
                 {t.name, t.code.trimmed(), t.lsc, t.addr1, t.addr2, t.city, t.state, t.zip, --m_teamId});
    const qint64 id = m_db.lastInsertRowId();
    m_teams.add(id, t.name, code, true);
    return id;
}

QString Importer::athleteKey(qint64 club, const QString& first, const QString& last) const
{
    return QString::number(club) + QLatin1Char('\t') + first.trimmed().toUpper() + QLatin1Char('\t') +
           last.trimmed().toUpper();
}

void Importer::loadAthletes()
{
    Recordset rs = m_db.openRecordset(QStringLiteral(
        "SELECT ID, CLUB, FIRST, LAST, SEX, AGE, BIRTHDATE, REG, SCHOOLYR FROM athletes ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        m_athletes[athleteKey(rs.field(1).toLongLong(), rs.field(2).toString(), rs.field(3).toString())]
            .append({rs.field(0).toLongLong(), rs.field(4).toString().trimmed().toUpper(),
                     rs.field(5).toString().trimmed(), rs.field(6), rs.field(7).toString().trimmed(),
                     rs.field(8).toString().trimmed()});
}

qint64 Importer::addAthlete(qint64 club, const QVariantList& fields, const QString& first,
                            const QString& last, const AthleteRow& row)
{
    m_insertAthlete.execute(fields);
    const qint64 id = m_db.lastInsertRowId();
    m_athletes[athleteKey(club, first, last)].append({id, row.sex.trimmed().toUpper(), row.age.trimmed(),
                                                      row.birthdate, row.reg.trimmed(),
                                                      row.schoolYear.trimmed()});
    return id;
}

bool Importer::another(const QVector<AthleteRow>& rows, const QString& sex, const QDate& dob, const QString& reg)
{
    std::vector<SdifKnownSwimmer> named;
    for (const AthleteRow& r : rows)
        if (r.sex == sex.toUpper())
            named.push_back({storedDate(r.birthdate), r.reg});
    return sdifAnotherSwimmer({dob, reg}, named);
}

void Importer::storeSplits(const MergeLine& g0, int event, qint64 athlete, QHash<QString, int>& counters)
{
    int lastSlot = -1;
    for (int k = 0; k < 10; ++k)
        if (col(g0, 64 + 8 * k, 8).contains(QLatin1Char('.')))
            lastSlot = k;
    const QString round =
        col(g0, 144, 1) == QLatin1String("P") || col(g0, 144, 1) == QLatin1String("F") ? col(g0, 144, 1) : S("F");
    int& counter = counters[round];
    for (int k = 0; k <= lastSlot; ++k) {
        const QString time = col(g0, 64 + 8 * k, 8);
        if (!time.contains(QLatin1Char('.')))
            continue;
        const int number = counter + k + 1;
        m_deleteSplit.execute({event, athlete, number, round});
        m_insertSplit.execute({event, athlete, number, time, round, TimeToSeconds(time, false)});
    }
    counter += lastSlot + 1;
}

qint64 Importer::upsertEntry(qint64 athlete, int event, const QVariantList& values, const QString& fileLetter,
                             bool finalPosition)
{
    const QPair<qint64, int> key(athlete, event);
    const qint64 existing = m_entries.value(key);
    QVariant multi = multiOf(fileLetter);
    QVariant subb;
    // A record without a sub letter takes the sub group the save gives the swimmer's age; an entry
    // that holds one keeps it.
    if (fileLetter.isEmpty() && (existing <= 0 || !sdifHoldsSubGroup(m_db, existing))) {
        const QString letter = sdifSubLetterOfAge(m_db, m_subGroups, event, athlete);
        if (!letter.isEmpty()) {
            multi = multiOf(letter);
            subb = letter;
        }
    }
    const qint64 eid = writeEntry(existing, values, multi, subb, false, finalPosition);
    m_entries.insert(key, eid);
    return eid;
}

qint64 Importer::writeEntry(qint64 existing, const QVariantList& values, const QVariant& multi, const QVariant& subb,
                            bool relay, bool finalPosition)
{
    sdifNoteResultEvent(values, m_resultEvents);
    qint64 eid = existing;
    if (existing > 0) {
        QVariantList v = values;
        // Another record of the file giving the entry its final result stands.
        const int event = values.at(8).toInt();
        const bool outOfFinal = m_plan.finalsSwum.contains(event) && sdifOutOfSwumFinal(values) &&
                                !m_finalsWritten.value(event).contains(existing);
        sdifKeepBlankRounds(v, finalPosition);
        sdifKeepScratchedRounds(m_db, existing, v);
        const QVariant mark = relay ? QVariant(0) : QVariant();
        m_updateEntry.execute(v << multi << subb << mark << mark << existing);
        if (outOfFinal)
            sdifClearFinalResult(m_db, existing);
    } else {
        m_insertEntry.execute(QVariantList(values) << multi << subb << 0 << 0);
        eid = m_db.lastInsertRowId();
    }
    QSet<int> finals;
    sdifNoteFinalsEvent(values, finals);
    for (const int event : std::as_const(finals))
        m_finalsWritten[event].insert(eid);
    QSet<int> prelims;
    sdifNotePrelimsEvent(values, prelims);
    for (const int event : std::as_const(prelims))
        m_prelimsWritten[event].insert(eid);
    // A result row holds no final scratch unless marked, as the save writes every row it saves; the
    // scoring run takes a tie only between rows marked so.
    if (!finals.isEmpty() || !prelims.isEmpty())
        m_notFinalScratched.execute({eid});
    return eid;
}

bool Importer::placeEntry(QVariantList& values, SdifPlacing placing, int heat, int lane, bool existing,
                          bool& finalPosition)
{
    enum { PrelimHeat = 4, PrelimLane = 5, FinalHeat = 6, FinalLane = 7, Event = 8 };
    finalPosition = m_plan.finalsSwum.contains(values.at(Event).toInt());
    switch (placing) {
    case SdifPlacing::Record:
        return true;
    case SdifPlacing::SeedForm:
        values[FinalHeat] = heat;
        values[FinalLane] = lane;
        finalPosition = true;
        return true;
    case SdifPlacing::Prelims:
        if (heat > 0 && lane > 0) {
            values[PrelimHeat] = heat; // the seed field's form
            values[PrelimLane] = lane;
        }
        sdifPlaceWithoutFinal(values, existing, finalPosition);
        return true;
    case SdifPlacing::Missing:
        break;
    }
    if (finalPosition) {
        // The final's heat and lane as they stand, 0 for a swimmer not in it.
        sdifPlaceWithoutFinal(values, existing, true);
        return true;
    }
    if (existing) {
        sdifKeepStoredPlacing(values);
        return true;
    }
    stopped = !m_question.heatOneLaneOne(values, [] {
        return MsgBox(S(mergemsg::TimesIntoHeatLane), vb::Critical | vb::YesNo | vb::DefaultButton2,
                      S(mergemsg::SetupTitle));
    });
    heatOneLaneOne += stopped ? 0 : 1;
    return !stopped;
}

void Importer::individuals(const MergeBlock& b, qint64 team)
{
    const MeetState& ms = meetState();
    const bool highSchool = ms.MeetTypeCode == 2;
    QString previousKey;
    qint64 previousId = 0;
    qint64 athlete = 0;
    int event = 0;
    bool merged = false;
    QHash<QString, int> splitCounter;
    for (const MergeLine& l : b.individual) {
        if (stopped)
            return;
        line = l.number;
        if (l.type() == QLatin1String("G0")) {
            if (merged && athlete > 0)
                storeSplits(l, event, athlete, splitCounter);
            continue;
        }
        // The swimmer.
        const MergeName name = splitMergeName(col(l, 12, 28));
        const QString preferred = col(l, 178, 15).trimmed();
        const QString age = ageText(l);
        const QString sex = col(l, 66, 1);
        const QString reg = sdifSwimmerReg(col(l, 163, 14), col(l, 40, 12));
        const QDate dob = fileDate(col(l, 56, 8));
        QString schoolYear = S("  ");
        if (ms.MeetTypeCode == 1) {
            const QString grade = col(l, 64, 2);
            const QString upper = grade.trimmed().toUpper();
            schoolYear = upper == QLatin1String("FR") || upper == QLatin1String("SO") || upper == QLatin1String("JR") ||
                                 upper == QLatin1String("SR")
                             ? mergeGrade(upper)
                             : grade;
        }
        const QString key = athleteKey(team, name.first, name.last);
        const QVector<AthleteRow> rows = m_athletes.value(key);
        const QString lookupAge = sdifLookupAge(age);
        // A swimmer told apart from a same-named one is new even right after that one's record.
        const bool otherSwimmer = another(rows, sex, dob, reg);
        athlete = 0;
        if (dob.isValid() && !otherSwimmer) {
            for (const AthleteRow& r : rows) {
                if (r.sex != sex.toUpper())
                    continue;
                if (athlete == 0)
                    athlete = r.id;
                if (storedDate(r.birthdate) == dob) {
                    athlete = r.id;
                    break;
                }
            }
        }
        if (athlete == 0) {
            for (const AthleteRow& r : rows)
                if (!otherSwimmer && r.sex == sex.toUpper() && ofAge(r, lookupAge, highSchool)) {
                    athlete = r.id;
                    break;
                }
            if (athlete == 0) {
                if (key != previousKey || otherSwimmer) {
                    const QString birth = dob.isValid() ? meetDateText(dob) : S("01/01/1990");
                    const QVariant dobValue = dob.isValid() ? QVariant(QDateTime(dob, QTime(0, 0))) : QVariant();
                    if (!dob.isValid())
                        ++defaultedDates;
                    const QString storedAge = Val(age) > 0 ? age : S(" ");
                    athlete = addAthlete(team,
                                         {preferred.isEmpty() ? S(" ") : preferred.left(15),
                                          fixed(name.first, 15), fixed(name.last, 20), birth, dobValue,
                                          name.initial.isEmpty() ? S(" ") : name.initial, sex, storedAge,
                                          schoolYear, reg, team, S("I"), --m_athleteId},
                                         name.first, name.last, {0, sex, storedAge, birth, reg, schoolYear});
                } else {
                    athlete = previousId; // a class code without a date: the same swimmer as before
                }
            }
            if (key != previousKey || otherSwimmer)
                ++swimmers;
        }
        previousKey = key;
        previousId = athlete;

        // The entry.
        const Decision d = m_plan.individual.value(l.number);
        merged = d.merge;
        splitCounter.clear();
        if (!merged)
            continue;
        const QString numberField = col(l, 73, 4);
        event = mergeEventNumber(numberField);
        const bool divingRecord = col(l, 72, 1) == QLatin1String("H");
        const bool diving = m_ev.diving(event);
        QString seed;
        if (!seedOfRecord(d.placing, event)) {
            seed = S("NT"); // placed by heat and lane, or kept
        } else if (col(l, 89, 8).contains(QLatin1Char('.'))) {
            seed = normaliseMergeTime(col(l, 89, 8), divingRecord);
            if (seed == QLatin1String("  :00.00"))
                seed = S("NT");
        } else {
            seed = divingRecord ? S("NS") : S("NT");
        }
        const QString prelim = normaliseMergeTime(col(l, 98, 8), divingRecord);
        const QString finals = normaliseMergeTime(col(l, 116, 8), divingRecord);
        QVariantList values{CourseLetter(col(l, 97, 1)), TimeToSeconds(seed, diving), resultSeconds(prelim, diving),
                            resultSeconds(finals, diving), num(l, 125, 2), num(l, 127, 2), num(l, 129, 2),
                            num(l, 131, 2), event, num(l, 136, 3), num(l, 133, 3), athlete, S("I"), --m_entryId};
        // A final seeded on the other computer and not swum there: its line-up, unless this one has its own.
        const qint64 existing = m_entries.value({athlete, event});
        // A blank seed field says nothing of the seed (the export writes a blank seed so): a stored
        // entry keeps its own.
        if (existing > 0 && col(l, 89, 8).trimmed().isEmpty())
            values[1] = QVariant();
        m_lineUps.note(values, existing, multiOf(mergeEventLetter(numberField)));
        bool finalPosition = false;
        if (!placeEntry(values, d.placing, d.heat, d.lane, existing > 0, finalPosition))
            return;
        ++swimmers;
        const qint64 eid = upsertEntry(athlete, event, values, mergeEventLetter(numberField), finalPosition);
        // The final scratch the other computer made; a file without the mark leaves this one's.
        const QString finalScratch = col(l, MergeFinalScratchColumn, 1);
        if (finalScratch == QLatin1String("Y") || finalScratch == QLatin1String("N"))
            m_finalScratch.execute({finalScratch, eid});
    }
}

// The relay being merged: set by its E0, used by the F0 and G0 lines after it.
struct Importer::RelayState {
    SdifStoredRelay stored;
    SdifLegRounds rounds; // what the relay's legs in the file carry
    int event = 0;
    bool merged = false;
    int finalLegs = 0; // the relay's finals legs so far: the position of a leg without an order
    // The relay's stored legs of the rounds the file carries go before its first leg.
    bool legsWritten = false;
    QHash<QString, int> splitCounter;
    QString letter, eventSex;
};

// A leg of an F0 line.
struct MergeLeg {
    MergeName name;
    QString sex; // "M", "F" or "X"
    QString age;
    QDate dob;
    QString reg;
};

MergeLeg mergeLeg(const MergeLine& l)
{
    MergeLeg leg{splitMergeName(col(l, 23, 28)), col(l, 76, 1), col(l, 74, 2), fileDate(col(l, 66, 8)),
                 sdifLegReg(col(l, 163, 14), col(l, 93, 14), col(l, 51, 12))};
    if (leg.sex != QLatin1String("M") && leg.sex != QLatin1String("F"))
        leg.sex = S("X");
    return leg;
}

bool noSwimmer(const MergeLeg& leg)
{
    return leg.name.last.contains(QLatin1String("NO SWIMMER"));
}

qint64 Importer::legSwimmer(qint64 team, const MergeLine& f0, const QString& eventSex) const
{
    const MergeLeg leg = mergeLeg(f0);
    const QVector<AthleteRow> rows = m_athletes.value(athleteKey(team, leg.name.first, leg.name.last));
    if (another(rows, leg.sex, leg.dob, leg.reg))
        return 0;
    const QString dobSex = sdifLegDobSex(eventSex, leg.sex);
    for (const AthleteRow& r : rows)
        if (r.sex == dobSex && leg.dob.isValid() && storedDate(r.birthdate) == leg.dob)
            return r.id;
    const QString lookupAge = sdifLookupAge(leg.age);
    for (const AthleteRow& r : rows)
        if (r.sex == leg.sex && ofAge(r, lookupAge, meetState().MeetTypeCode == 2))
            return r.id;
    return 0;
}

std::vector<SdifRelayRecord> Importer::relayRecords(const MergeBlock& b, qint64 team,
                                                    std::vector<int>& recordOf) const
{
    std::vector<SdifRelayRecord> records;
    const QVector<MergeLine>& lines = b.relay;
    recordOf.assign(size_t(lines.size()), -1);
    int current = -1;
    QString eventSex;
    for (int i = 0; i < lines.size(); ++i) {
        const MergeLine& l = lines.at(i);
        if (l.type() == QLatin1String("E0")) {
            current = -1;
            const int event = mergeEventNumber(col(l, 27, 4));
            if (!m_ev.exists(event) || m_plan.refusals.refused(l.number))
                continue;
            eventSex = col(l, 21, 1);
            current = int(records.size());
            records.push_back(
                {{event, team, col(l, 12, 1), eventSex, col(l, 35, 3), col(l, 31, 4), QString()}, {}});
        } else if (current >= 0 && l.type() == QLatin1String("F0") && !noSwimmer(mergeLeg(l))) {
            records.back().legs.add(col(l, 77, 1), col(l, 79, 1), col(l, 76, 1),
                                    legSwimmer(team, l, eventSex));
        }
        recordOf[size_t(i)] = current;
    }
    for (SdifRelayRecord& r : records)
        r.query.gender = sdifLegsGender(r.legs.sexes);
    return records;
}

void Importer::relaysOf(const MergeBlock& b, qint64 team)
{
    std::vector<int> recordOf;
    SdifBlockRelays block(m_db, relayRecords(b, team, recordOf));
    RelayState relay;
    const QVector<MergeLine>& lines = b.relay;
    for (int i = 0; i < lines.size() && !stopped; ++i) {
        const MergeLine& l = lines.at(i);
        line = l.number;
        const QString type = l.type();
        if (type == QLatin1String("E0"))
            relayHead(l, b, team, block, recordOf[size_t(i)], relay);
        else if (type == QLatin1String("F0"))
            relayLeg(l, team, relay);
        else if (type == QLatin1String("G0") && relay.merged && relay.stored.relayTeam > 0)
            storeSplits(l, relay.event, relay.stored.relayTeam, relay.splitCounter);
    }
}

void Importer::relayHead(const MergeLine& l, const MergeBlock& b, qint64 team, SdifBlockRelays& block,
                         int record, RelayState& relay)
{
    const bool heatLane = meetState().HeatLaneEntry != 0;
    ++relays;
    relay = RelayState();
    relay.letter = col(l, 12, 1);
    relay.eventSex = col(l, 21, 1);
    const QString numberField = col(l, 27, 4);
    const int event = relay.event = mergeEventNumber(numberField);
    relay.merged = record >= 0;
    if (!relay.merged)
        return;
    SdifStoredRelay& stored = relay.stored = block.relay(size_t(record), {&m_db, b.team.name, &m_athleteId});
    relay.rounds = block.record(size_t(record)).legs;
    if (stored.relayTeam == 0)
        stored.relayTeam = addSdifRelayTeam(m_db, stored, relay.letter, b.team.name, team, --m_athleteId);
    const bool divingRecord = col(l, 26, 1) == QLatin1String("H");
    const bool diving = m_ev.diving(event);
    const SdifPlacing placing =
        sdifPlacing(heatLane, divingRecord, col(l, 46, 8), num(l, 86, 2), num(l, 88, 2),
                    m_plan.prelimsEvents.contains(event), num(l, 82, 2), num(l, 84, 2));
    QString seed = S("NT");
    if (seedOfRecord(placing, event) && col(l, 46, 8).contains(QLatin1Char('.'))) {
        seed = normaliseMergeTime(col(l, 46, 8), divingRecord);
        if (seed == QLatin1String("  :00.00"))
            seed = S("NT"); // a zero seed is no time, as for individuals
    }
    const QString finals = resultSeconds(normaliseMergeTime(col(l, 73, 8), divingRecord), diving);
    QVariantList values{CourseLetter(col(l, 54, 1)), TimeToSeconds(seed, diving),
                        resultSeconds(normaliseMergeTime(col(l, 55, 8), divingRecord), diving), finals,
                        num(l, 82, 2), num(l, 84, 2), num(l, 86, 2), num(l, 88, 2), event, num(l, 93, 3),
                        num(l, 90, 3), stored.relayTeam, S("R"), --m_entryId};
    const QVariant multi = stored.sub.isEmpty() ? multiOf(mergeEventLetter(numberField)) : stored.multi();
    m_lineUps.note(values, stored.entry, multi);
    bool finalPosition = false;
    const bool seedForm = col(l, 46, 8).contains(QLatin1Char('H'));
    if (!placeEntry(values, placing, seedForm ? num(l, 48, 3) : 0, seedForm ? num(l, 52, 2) : 0,
                    stored.entry != 0, finalPosition)) {
        relay.merged = false;
        return;
    }
    // A final swum only here keeps its swimmers.
    if (stored.entry != 0 && stored.finalResult && sdifBlankResult(finals))
        relay.rounds.keepStoredFinals();
    stored.entry = writeEntry(stored.entry, values, multi, stored.sub.isEmpty() ? QVariant() : QVariant(stored.sub),
                              true, finalPosition);
}

void Importer::relayLeg(const MergeLine& l, qint64 team, RelayState& relay)
{
    if (!relay.merged)
        return;
    const MergeLeg leg = mergeLeg(l);
    if (noSwimmer(leg))
        return;
    const SdifLegOrders orders = sdifLegOrders(col(l, 77, 1), col(l, 79, 1));
    if (orders.prelim == 0 && orders.final == 0 && !orders.finalAtCount)
        return; // not on the relay in either round, or an alternate
    if (!leg.dob.isValid())
        ++defaultedDates;
    qint64 swimmer = legSwimmer(team, l, relay.eventSex);
    if (swimmer == 0) {
        const bool school = meetState().MeetTypeCode == 2;
        const QString birth = leg.dob.isValid() ? meetDateText(leg.dob) : S("01/01/1990");
        const QString storedAge = school ? S(" ") : leg.age;
        const QString schoolYear = school ? leg.age : S(" ");
        swimmer =
            addAthlete(team,
                       {QVariant(), fixed(leg.name.first, 15), fixed(leg.name.last, 20), birth,
                        leg.dob.isValid() ? QVariant(QDateTime(leg.dob, QTime(0, 0))) : QVariant(), S(""),
                        leg.sex, storedAge, schoolYear, leg.reg, team, S("I"), --m_athleteId},
                       leg.name.first, leg.name.last, {0, leg.sex, storedAge, birth, leg.reg, schoolYear});
        ++swimmers;
    }
    if (!relay.legsWritten)
        m_legs->clear(relay.stored.entry, relay.rounds);
    relay.legsWritten = true;
    // Written by the E0's letter, the one the relay is found and exported by.
    auto addLeg = [&](int position, const char* round) {
        m_legs->add(relay.stored, relay.event, team, relay.letter, leg.sex, leg.age, swimmer, position,
                    S(round));
    };
    if (orders.prelim > 0)
        addLeg(orders.prelim, "P");
    if (orders.final > 0 || orders.finalAtCount) {
        ++relay.finalLegs;
        if (relay.rounds.finals)
            addLeg(orders.final > 0 ? orders.final : relay.finalLegs, "F");
    }
}

// The busy notice of the main window for the length of a merge.
class BusyNotice
{
public:
    BusyNotice() { notifier().announce(&Notifier::meetListBusy, true); }
    ~BusyNotice() { notifier().announce(&Notifier::meetListBusy, false); }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;
};

QString completeText(const MergeOutcome& out)
{
    QString text = S(mergemsg::Complete).arg(out.swimmers).arg(out.relays);
    if (out.heatOneLaneOne > 0)
        text += QStringLiteral("\r\r") + S(mergemsg::HeatOneLaneOne).arg(out.heatOneLaneOne);
    for (const QString& note : {mergeEventsNote(mergemsg::PlacedApart, out.placedApart),
                                mergeEventsNote(mergemsg::PrelimsPlacedAgain, out.prelimsPlacedAgain),
                                mergeEventsNote(mergemsg::LineUpKept, out.lineUpsKept)})
        if (!note.isEmpty())
            text += QStringLiteral("\r\r") + note;
    return text;
}

bool readFile(const QString& path, MergeFileContents& file)
{
    file = readMergeFile(path);
    switch (file.outcome) {
    case MergeFileContents::Read:
        return true;
    case MergeFileContents::Unreadable:
        MsgBox(S(mergemsg::Unreadable).arg(path), vb::Information, S(mergemsg::TerminatedTitle));
        return false;
    case MergeFileContents::NotSd3:
        MsgBox(S(mergemsg::NotSd3), vb::Information, S(mergemsg::TerminatedTitle));
        return false;
    case MergeFileContents::Improper:
        MsgBox(S(mergemsg::Improper), vb::Information, S(mergemsg::TerminatedTitle));
        return false;
    case MergeFileContents::Corrupted:
        MsgBox(S(mergemsg::Corrupted) + S(mergemsg::CorruptedLine).arg(file.line).arg(S("no team record")));
        return false;
    }
    return false;
}
} // namespace

QString mergeEventsNote(const char* text, const QList<int>& events)
{
    if (events.isEmpty())
        return QString();
    QStringList numbers;
    for (const int e : events)
        numbers << QString::number(e);
    return S(text).arg(numbers.join(QStringLiteral(", ")));
}

MergeOutcome MERGE(const QString& path)
{
    MergeOutcome out;
    const int answer = MsgBox(S(mergemsg::ImportQuestion), vb::YesNoCancel, S(mergemsg::ImportTitle));
    if (answer == vb::Cancel)
        return out;
    const bool importing = answer == vb::Yes;
    out.kind = MergeOutcome::Refused;
    if (path.trimmed().isEmpty()) {
        MsgBox(S(mergemsg::SelectFile), vb::Information, S(mergemsg::SelectFileTitle));
        return out;
    }
    MeetEvents ev;
    try {
        LoadEventLines(ev.lines, ev.count, 0);
        GetLastEvent(ev.last);
    } catch (const DbError& e) {
        MsgBox(S(mergemsg::Corrupted) + S(mergemsg::CorruptedLine).arg(0).arg(notSavedReason(e)));
        return out;
    }
    if (ev.count == 0) {
        MsgBox(S(mergemsg::NoEvents), vb::Critical, S(mergemsg::ReminderTitle));
        return out;
    }
    BusyNotice notice;
    BusyPointer busy;
    MergeFileContents file;
    if (!readFile(path, file))
        return out;

    if (!importing) {
        QVector<PreviewRow> rows;
        for (const MergeBlock& b : std::as_const(file.blocks))
            if (!previewBlock(b, ev, rows))
                break;
        MergeRefusals refusals;
        try {
            refusals = refusedMergeRecords(file, ev.lines, meetDatabase());
            // The listing's rows and heading live in the connection's own tables: a listing leaves
            // the meet file as it was.
            Database& report = *meetState().ReportDatabase;
            useTemporaryScratchTable(report, QStringLiteral("hstable"));
            useTemporaryScratchTable(report, QStringLiteral("generic"));
            writePreview(rows);
            SetReportHeader();
        } catch (const DbError& e) {
            MsgBox(S(mergemsg::Corrupted) + S(mergemsg::CorruptedLine).arg(0).arg(notSavedReason(e)));
            out.kind = MergeOutcome::Failed;
            return out;
        }
        out.kind = MergeOutcome::Previewed;
        if (!refusals.events.isEmpty())
            MsgBox(notThisMeetsEventsText(refusals.events), vb::Critical, S(mergemsg::NoteTitle));
        PrintReport(reportTemplate(mergemsg::PreviewTemplate), 0, 0);
        return out;
    }

    const Plan plan = planImport(file, ev);
    if (plan.stopped)
        return out;
    Database& db = meetDatabase();
    int line = 0;
    HeatLaneQuestion question;
    int heatOneLaneOne = 0;
    QList<int> twoSources, prelimsPlacedAgain, lineUpsKept;
    bool stopped = false;
    try {
        retryWhenBusy([&] {
            Importer importer(db, ev, plan, question);
            Transaction t(db);
            importer.line = file.blocks.isEmpty() ? 0 : file.blocks.first().team.line;
            line = importer.line;
            try {
                importer.run(file);
                line = importer.line;
                t.commit();
            } catch (...) {
                line = importer.line;
                throw;
            }
            out.swimmers = importer.swimmers;
            out.relays = importer.relays;
            out.defaultedDates = importer.defaultedDates;
            heatOneLaneOne = importer.heatOneLaneOne;
            twoSources = importer.twoSources;
            prelimsPlacedAgain = importer.prelimsPlacedAgain;
            lineUpsKept = importer.lineUpsKept;
            stopped = importer.stopped;
        });
    } catch (const std::exception& e) {
        MsgBox(S(mergemsg::Corrupted) + S(mergemsg::CorruptedLine).arg(line).arg(failureReason(e)));
        out.kind = MergeOutcome::Failed;
        return out;
    }
    out.heatOneLaneOne = heatOneLaneOne;
    out.placedApart = twoSources;
    out.prelimsPlacedAgain = prelimsPlacedAgain;
    out.lineUpsKept = lineUpsKept;
    notifier().announce(&Notifier::countsChanged);
    if (stopped) {
        // What was merged before the answer stays; no completion message.
        out.kind = MergeOutcome::Stopped;
        return out;
    }
    out.kind = MergeOutcome::Merged;
    out.failedEntries = int(plan.failed.size());
    resumeNext([&] { writeNotImportedRows(*meetState().ReportDatabase, plan.failed); });
    if (!plan.refusals.events.isEmpty())
        MsgBox(notThisMeetsEventsText(plan.refusals.events), vb::Critical, S(mergemsg::NoteTitle));
    MsgBox(completeText(out), vb::OKOnly, S(mergemsg::CompleteTitle));
    if (!plan.failed.empty()) {
        MsgBox(S(mergemsg::FailedReminder).arg(out.defaultedDates), vb::Critical, S(mergemsg::ReminderTitle));
        resumeNext([] { SetReportHeader(); });
        PrintReport(reportTemplate(mergemsg::FailedTemplate), 0, 0);
    }
    return out;
}

void mergeMenuCommand()
{
    MeetState& s = meetState();
    if (s.NetworkUserLevel != 1) {
        NotAllowed();
        return;
    }
    if (s.NoviceUser)
        MsgBox(S(mergemsg::Novice), vb::OKOnly);
    const QString folder = setupValue(SetupMergeFolder).trimmed();
    const QString chosen = prompts().openFileName(S(mergemsg::DialogTitle), folder, S(mergemsg::DialogFilter));
    if (chosen.isEmpty())
        return;
    getsetup(s.SetupValues);
    const int slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    setupValue(SetupMergeFolder) = chosen.left(slash + 1);
    savesetup(s.SetupValues);
    QString path = chosen;
    MERGE(path);
}
