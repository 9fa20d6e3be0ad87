#include "results/resultsload.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "results/resultsevents.h"
#include "results/resultsround.h"
#include "results/resultsstate.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>

namespace
{

// The working-table fields a load writes, in the order of the insert statement.
enum WorkField {
    FNamee,
    FHeat,
    FLane,
    FDectime,
    FTime,
    FDq,
    FPoints,
    FPlace,
    FJdplace,
    FRec,
    FCombineevent,
    FText3,
    FNominalage,
    FExhib,
    FScrfinal,
    FTeam,
    FAge,
    FSex,
    FSeed,
    FId,
    FAthid,
    FieldCount
};

const char* const kWorkFields[FieldCount] = {
    "namee",    "heat",    "lane", "dectime",      "time",  "dq",         "points",
    "place",    "jdplace", "rec",  "combineevent", "text3", "nominalage", "exhib",
    "scrfinal", "team",    "age",  "sex",          "seed",  "id",         "athid"};

using WorkRow = QVariantList;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A blank row: namee and dq one blank, the whole numbers 0, every other text empty.
WorkRow blankRow(int heat, int lane)
{
    WorkRow r(FieldCount);
    for (int f = 0; f < FieldCount; ++f)
        r[f] = QString();
    r[FNamee] = QStringLiteral(" ");
    r[FDq] = QStringLiteral(" ");
    r[FHeat] = QString::number(heat);
    r[FLane] = QString::number(lane);
    r[FCombineevent] = QVariant();
    r[FNominalage] = QVariant();
    r[FExhib] = 0;
    r[FScrfinal] = 0;
    r[FId] = 0;
    r[FAthid] = 0;
    return r;
}

// The lane numbers of a pool of n lanes (positions 1..n). A pool the lane table lacks keeps its
// lanes 1..n, so a blank row never gets a lane outside 1..12.
QVector<int> laneNumbers(qint16 n)
{
    QVector<int> lanes(n + 1);
    if (n < 1)
        return lanes;
    qint16 count = n;
    GetLaneNumbers(count);
    const QVector<qint16>& order = meetState().LaneOrder;
    for (int i = 1; i <= n; ++i) {
        const int lane = i < order.size() ? order.at(i) : 0;
        lanes[i] = (lane >= 1 && lane <= 12) ? lane : i;
    }
    return lanes;
}

QString upperTrim(const QString& t)
{
    return t.trimmed().toUpper();
}

void showReseed(int eventNumber, const QString& first, const QString& last)
{
    const QString name = (upperTrim(first) + QLatin1Char(' ') + upperTrim(last)).left(30);
    MsgBox(QString::fromLatin1(loadmsg::Reseed).arg(eventNumber).arg(name), vb::OKOnly + vb::Critical,
           QString::fromLatin1(loadmsg::ReseedTitle));
}

void duplicateEntryCheck(int eventNumber)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral(
            "SELECT athletes.id, athletes.first, athletes.last FROM athletes INNER JOIN entries ON "
            "entries.athleteid = athletes.id WHERE entries.event = ? ORDER BY athletes.id"),
        {eventNumber});
    qint64 previous = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.field(0).toLongLong();
        if (id == previous) {
            const QString name =
                upperTrim(text(rs.field(1))) + QLatin1Char(' ') + upperTrim(text(rs.field(2)));
            MsgBox(QString::fromLatin1(loadmsg::Twice).arg(name), vb::OKOnly + vb::Critical,
                   QString::fromLatin1(loadmsg::TwiceTitle));
        }
        previous = id;
    }
}

enum class Round { Prelims, Finals, TimedFinal };

// Columns of the entries query.
enum QueryColumn {
    QMulti,
    QCombine,
    QSubb,
    QFirst,
    QLast,
    QAge,
    QSex,
    QSchoolyr,
    QTeam,
    QSeedtime,
    QAthId,
    QPrelimtime,
    QNickname,
    QFinalsTimeFlag,
    QEid,
    QExhibition,
    QFinalscr,
    QMastersplace,
    QDq,
    QDqPrelims,
    QPoints,
    QPlace,
    QJdPlace,
    QHeat,
    QLane,
    QRoundTime,
    QFinalLane,
    QScr,
    QBonus,
    QColumns
};

QString entriesQuery(Round round, bool diving, bool finishOrder, bool masters)
{
    QString sql = QStringLiteral(
        "SELECT entries.multi, entries.combineevent, entries.subb, athletes.first, athletes.last, "
        "athletes.age, "
        "athletes.sex, athletes.schoolyr, teams.namee, entries.seedtime, athletes.id, entries.prelimtime, "
        "athletes.nickname, entries.finalstimeflag, entries.eid, entries.exhibition, entries.finalscr, "
        "entries.mastersplace, entries.dq, entries.dqprelims, ");
    if (round == Round::Prelims)
        sql += QStringLiteral(
            "entries.prelimpoints, entries.prelimplace, entries.prelimjdplace, entries.prelimheat, "
            "entries.prelimlane, entries.prelimtime, entries.finallane ");
    else
        sql += QStringLiteral(
            "entries.finalpoints, entries.finalplace, entries.finaljdplace, entries.finalheat, "
            "entries.finallane, entries.finaltime, entries.finallane ");
    // Every entry of the event comes back, scratched and bonus ones too: the combined-event partner is
    // read from all of them, and the round's own rows are chosen from them (roundRow), in one read of
    // the entries.
    sql += QStringLiteral(
        ", entries.scr, entries.bonus FROM (teams INNER JOIN athletes ON teams.teamid = athletes.club) INNER "
        "JOIN entries ON entries.athleteid = athletes.id WHERE entries.event = ?");
    if (round == Round::Prelims) {
        if (finishOrder)
            sql += QStringLiteral(" ORDER BY val(entries.finalplace)");
        else if (diving)
            sql += QStringLiteral(" ORDER BY val(entries.finallane)");
        else
            sql += QStringLiteral(" ORDER BY val(entries.prelimheat), val(entries.prelimlane)");
    } else if (round == Round::Finals) {
        sql += finishOrder ? QStringLiteral(" ORDER BY val(entries.finaljdplace)")
                           : QStringLiteral(" ORDER BY val(entries.finalheat), val(entries.finallane)");
    } else if (finishOrder) {
        sql += masters ? QStringLiteral(" ORDER BY entries.mastersplace")
                       : QStringLiteral(" ORDER BY val(entries.finalplace)");
    } else {
        sql += QStringLiteral(" ORDER BY val(entries.finalheat), val(entries.finallane)");
    }
    return sql;
}

// Whether a row of the entries query belongs to the loaded round: never a scratched or bonus entry;
// in finals only the sub event's entries (multi-age) with a final heat and (not diving) a final lane.
bool roundRow(const QVariantList& r, Round round, bool diving, bool multiAge, qint16 subEvent)
{
    if (Val(text(r.at(QScr))) == -1 || Val(text(r.at(QBonus))) == -1)
        return false;
    if (round != Round::Finals)
        return true;
    if (multiAge && (r.at(QMulti).isNull() || Val(text(r.at(QMulti))) != subEvent))
        return false;
    return Val(text(r.at(QHeat))) > 0 && (diving || Val(text(r.at(QLane))) > 0);
}

QString placeText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// What the sub-group rule writes into an entry that belongs to no sub group.
struct SubGroupFix {
    bool active = false;
    double lowest = 99;
    double highest = 0;
    QString letter; // the highest sub letter of the event, empty when none
};

} // namespace

QString entryName(const QString& first, const QString& last, const QString& nickname, const QString& team,
                  bool relay, bool preferNicknames)
{
    QString name = relay ? first.trimmed().left(1) + QLatin1Char(' ') + team.trimmed()
                         : upperTrim(first) + QLatin1Char(' ') + upperTrim(last);
    if (preferNicknames && !nickname.trimmed().isEmpty())
        name = upperTrim(nickname) + QLatin1Char(' ') + upperTrim(last);
    return name.left(30);
}

QString summaryCaption(int eventNumber, const QString& title, int athletes, int heats, bool diving)
{
    QString c = QStringLiteral("Event # ") + QString::number(eventNumber) + QLatin1Char(' ') + title +
                QStringLiteral("  Number of Athletes: ") + QString::number(athletes);
    if (diving)
        return c + QStringLiteral("      F1 FOR HELP") + QStringLiteral("      F1 FOR HELP");
    return c + QStringLiteral("     Number of Heats: ") + QString::number(heats) +
           QStringLiteral("    F1 FOR HELP") + QStringLiteral("      F1 FOR HELP");
}

QString swimSubLetter(const ResultsScreenState& s, const QString& age)
{
    const int count = s.SubGroupCount;
    if (s.RoundOption == 2) {
        const int loaded = meetState().CurSubEvent;
        return loaded > 0 ? QString(QChar(64 + loaded)) : QString();
    }
    // As the save's sub-group passes divide the round: a relay by its sub letter, a swimmer by
    // age, one younger than every group in the last.
    if (currentEvent().CurEventIR == QLatin1String("R"))
        return age.trimmed().left(1).toUpper();
    const int group = subGroupOfAge(s.SubGroupLow, s.SubGroupHigh, count, Val(age));
    return group > 0 ? QString(QChar(64 + group)) : QString();
}

void CheckRecord(ResultsScreenState& s, const QString& age)
{
    s.RecordMark.clear();
    const bool diving = currentEvent().CurDiving != 0;
    const QVector<QString>* records = &s.RecordTimes;
    const QVector<QString>* cuts = &s.CutList;
    if (s.RecordsBySubGroup) {
        static const QVector<QString> none;
        const QString letter = swimSubLetter(s, age);
        const auto r = s.SubRecordTimes.constFind(letter);
        const auto c = s.SubCutLists.constFind(letter);
        records = r == s.SubRecordTimes.cend() ? &none : &r.value();
        cuts = c == s.SubCutLists.cend() ? &none : &c.value();
    }
    QString mark;
    try {
        const double typed = diving ? Val(s.EditText) : Val(TimeToSeconds(s.EditText, false));
        if (typed > 0) {
            // The record mark comes first, then the cut's: "*c".
            for (int i = 1; i <= 6 && i < records->size(); ++i) {
                const double record = Val(records->at(i));
                if (record <= 0)
                    continue;
                if (diving ? record <= typed : record >= typed) {
                    mark += QLatin1Char('*');
                    break;
                }
            }
            for (int i = 1; i <= 5 && i < cuts->size(); ++i) {
                // A cut line holds the list name in 10 columns and a sub letter before the time.
                const QString cut = cuts->at(i).mid(11).section(QLatin1Char(' '), 0, 0);
                // A diving score reaches its cut at or above it; a swim at or below.
                const double value = Val(TimeToSeconds(cut, diving));
                if (cut.contains(QLatin1Char('.')) && (diving ? typed >= value : value >= typed)) {
                    mark += QLatin1Char('c');
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        mark.clear(); // the check passes over what it cannot read
    }
    s.RecordMark = mark;
}

void resetForLoad(ResultsScreenState& s)
{
    meetState().TimerHeat = 1;
    s.Commands.TXTISTHeat = QStringLiteral("1");
    s.HtmlFileName.clear();
    s.WatchSum = 0;
    s.WatchCount = s.AverageWatches ? 0 : -1;
}

void setLoadCommands(ResultsScreenState& s)
{
    const CurrentEvent& cur = currentEvent();
    ResultsCommands& c = s.Commands;
    if (cur.CurDiving) {
        c.CmdHeatOrder = QStringLiteral("Seed Order");
        c.CmdLaneOrderEnabled = false;
    } else {
        c.CmdHeatOrder = QStringLiteral("&Heat Order");
        c.CmdLaneOrderEnabled = true;
    }
    const bool relay = cur.CurEventIR == QLatin1String("R");
    if (relay) {
        s.Options.chkincludeEnabled[3] = true;
        const QString stored = setupValue(SetupResultsEntryOptions).mid(2, 1);
        s.Options.chkinclude[3] = !stored.isEmpty() && stored.at(0).isDigit() && stored != QLatin1String("0");
        c.CmdBrandNewEnabled = false;
        c.cmdInsert = QString::fromLatin1(loadmsg::InsertRelay);
        c.cmdrelaynamesEnabled = true;
    } else {
        s.Options.chkincludeEnabled[3] = false;
        s.Options.chkinclude[3] = false;
        c.CmdBrandNewEnabled = true;
        c.cmdInsert = QString::fromLatin1(loadmsg::InsertAthlete);
        c.cmdrelaynamesEnabled = false;
    }
    if (s.RoundOption == 2) {
        c.CmdBrandNewEnabled = false;
        c.cmdInsertEnabled = false;
        c.cmdREMOVEEnabled = false;
    } else {
        // Prelims give the insert and remove commands back, also after a final had taken them.
        c.CmdBrandNewEnabled = !relay;
        c.cmdInsertEnabled = true;
        c.cmdREMOVEEnabled = true;
    }
}

void fillListdq(ResultsScreenState& s)
{
    s.Listdq = QStringList{QString::fromLatin1(loadmsg::NoDisqualification)};
    s.ListdqIndex = -1;
    const CurrentEvent& cur = currentEvent();
    if (cur.CurDiving)
        return;

    QStringList groups;
    const QString stroke = cur.CurStroke.toUpper();
    if (cur.CurEventIR == QLatin1String("R")) {
        groups << QStringLiteral("RELAY");
    } else {
        for (const char* g : {"BUTTERFLY", "BACKSTROKE", "BREASTSTROKE", "FREESTYLE"}) {
            if (stroke.contains(QLatin1String(g))) {
                groups << QString::fromLatin1(g);
                break;
            }
        }
        if (groups.isEmpty())
            groups << QStringLiteral("IM") << QStringLiteral("FREESTYLE") << QStringLiteral("BUTTERFLY")
                   << QStringLiteral("BREASTSTROKE") << QStringLiteral("BACKSTROKE");
    }
    groups << QStringLiteral("MISCELLANEOUS");
    const qint16 set = meetState().DqCodeSet;
    if (set == 1)
        groups << QStringLiteral("OTHER");
    const QString column = set == 2   ? QStringLiteral("code")
                           : set == 1 ? QStringLiteral("code1")
                                      : QStringLiteral("usacode");

    Recordset rs =
        meetDatabase().openRecordset(QStringLiteral("SELECT %1, infraction, description FROM dq WHERE "
                                                    "length(trim(ifnull(%1, ''))) > 0 ORDER BY %1")
                                         .arg(column));
    bool any = false;
    for (; !rs.eof(); rs.moveNext()) {
        if (!groups.contains(upperTrim(text(rs.field(2)))))
            continue;
        any = true;
        const QString code = text(rs.field(0));
        const QString infraction = text(rs.field(1));
        if (set == 2 || set == 1)
            s.Listdq << code.trimmed() + QStringLiteral("  ") + infraction;
        else
            s.Listdq << code.leftJustified(3, QLatin1Char(' '), true) + QLatin1Char(' ') + infraction;
    }
    if (any)
        s.ListdqIndex = 0;
}

namespace
{

// What every step of one load reads about the event and its round.
struct LoadFacts {
    bool diving = false;
    bool relay = false;
    bool finals = false;
    bool masters = false;
    Round round = Round::TimedFinal;
    QVector<int> roundLanes;
};

// The sub age groups of a multi-age event, and the rule for entries outside them.
SubGroupFix prepareSubGroups(ResultsScreenState& s)
{
    MeetState& meet = meetState();
    const CurrentEvent& cur = currentEvent();
    s.SubGroupCount = 0;
    SubGroupFix fix;
    if (!cur.CurMultiAge)
        return fix;
    qint16 ev = s.EventNumber;
    GetSubAgeGroups(s.SubGroupLow, s.SubGroupHigh, ev, s.SubGroupCount);
    const QString line =
        s.EventIndex >= 0 && s.EventIndex < s.EventLines.size() ? s.EventLines.at(s.EventIndex) : QString();
    meet.CurSubEvent = static_cast<qint16>(subLetterOf(line).at(0).unicode() - 64);
    for (int i = 1; i <= s.SubGroupCount; ++i) {
        fix.lowest = std::min<double>(fix.lowest, s.SubGroupLow.value(i));
        fix.highest = std::max<double>(fix.highest, s.SubGroupHigh.value(i));
    }
    fix.active = s.SubGroupCount > 0 && fix.highest > 0;
    return fix;
}

// The first ten record times of the event (of sub letter `sub` when given), slots 1..10.
QVector<QString> recordTimesOf(qint16 event, const QString& sub, bool diving)
{
    QVector<QString> times(11);
    QString sql = QStringLiteral("SELECT time FROM records WHERE event = ? AND length(trim(ifnull(time, ''))) > 0");
    QVariantList params{event};
    if (!sub.isEmpty()) {
        sql += QStringLiteral(" AND sub = ?");
        params << sub;
    }
    Recordset rs = meetDatabase().openRecordset(sql, params);
    int slot = 1;
    for (; !rs.eof() && slot < times.size(); rs.moveNext()) {
        const QString t = text(rs.field(0));
        if (t.contains(QLatin1Char('.')))
            times[slot++] = TimeToSeconds(t, diving);
    }
    return times;
}

// Record times: the first ten record rows with a time; then the event's cuts when they are shown.
// A multi-age event keeps those of each sub group as well: a row without a sub letter is nobody's.
void loadRecordsAndCuts(ResultsScreenState& s, bool diving)
{
    s.RecordTimes = recordTimesOf(s.EventNumber, QString(), diving);
    s.CutCount = 0;
    for (QString& c : s.CutList)
        c.clear();
    if (s.Options.chkCuts)
        GetEventCuts(s.CutCount, s.CutList, s.EventNumber);
    s.RecordsBySubGroup = currentEvent().CurMultiAge != 0;
    s.SubRecordTimes.clear();
    s.SubCutLists.clear();
    if (!s.RecordsBySubGroup)
        return;
    const int groups = std::max<int>(s.SubGroupCount, meetState().CurSubEvent);
    for (int i = 1; i <= groups && i <= 26; ++i) {
        const QString letter(QChar(64 + i));
        s.SubRecordTimes.insert(letter, recordTimesOf(s.EventNumber, letter, diving));
        if (s.Options.chkCuts) {
            qint16 count = 0;
            QVector<QString> cuts(6);
            GetSubCuts(count, cuts, s.EventNumber, letter);
            s.SubCutLists.insert(letter, cuts);
        }
    }
}

// The entries of the round, in the round's order, and the combined event's partner.
struct RoundRows {
    std::vector<QVariantList> rows;
    QString combined;
    // The round's fields of every entry of the event that the save writes back, read by the same
    // statement: what this computer knows of the round once its rows are shown.
    KnownRows known;
};

// What the save writes back of one row of the entries query.
KnownRow knownRowOf(const QVariantList& r, bool prelims)
{
    KnownRow k;
    k.set(KnownField::Heat, r.at(QHeat));
    k.set(KnownField::Lane, r.at(QLane));
    k.set(KnownField::Place, r.at(QPlace));
    k.set(KnownField::Time, r.at(QRoundTime));
    k.set(KnownField::Code, r.at(prelims ? QDqPrelims : QDq));
    k.set(KnownField::FinalScratch, r.at(QFinalscr));
    k.set(KnownField::Scratch, r.at(QScr));
    k.set(KnownField::Exhibition, r.at(QExhibition));
    return k;
}

RoundRows readRoundRows(const ResultsScreenState& s, const LoadFacts& f)
{
    const CurrentEvent& cur = currentEvent();
    RoundRows out;
    qint64 combinedEid = -1;
    Statement st = meetDatabase().prepare(entriesQuery(f.round, f.diving, s.FinishOrder, f.masters));
    st.bindAll({s.EventNumber});
    while (st.step()) {
        QVariantList r;
        r.reserve(QColumns);
        for (int c = 0; c < QColumns; ++c)
            r << st.value(c);
        // The partner of a combined event: the first entry, in stored order, naming another event.
        const QString partner = text(r.at(QCombine));
        const qint64 eid = r.at(QEid).toLongLong();
        out.known.insert(eid, knownRowOf(r, f.round == Round::Prelims));
        if (Val(partner) > 0 && Val(partner) != s.EventNumber && (combinedEid < 0 || eid < combinedEid)) {
            out.combined = partner;
            combinedEid = eid;
        }
        if (roundRow(r, f.round, f.diving, cur.CurMultiAge != 0, meetState().CurSubEvent))
            out.rows.push_back(std::move(r));
    }
    return out;
}

// The age a row shows and groups by: a swimmer's age; a relay's sub letter, or in a masters meet,
// where the relay screen keeps the combined-age group on the relay team row and SUBB only in a
// multi-age event, that group when SUBB is empty; the school year in a high-school meet.
QString workAge(const QVariantList& r, const LoadFacts& f)
{
    QString age = f.relay ? text(r.at(QSubb)) : text(r.at(QAge));
    if (f.relay && f.masters && age.trimmed().isEmpty())
        age = text(r.at(QAge));
    if (meetState().MeetTypeCode == 2)
        age = text(r.at(QSchoolyr)).trimmed();
    return age;
}

// An entry outside every sub group is written into the event's highest sub letter.
void applySubGroupFix(const QVariantList& r, const SubGroupFix& fix)
{
    if (!fix.active || fix.letter.isEmpty())
        return;
    const double a = Val(text(r.at(QAge)));
    if (a >= fix.lowest && a <= fix.highest)
        return;
    const QVariant eid = r.at(QEid);
    const int multi = fix.letter.at(0).unicode() - 64;
    const QString letter = fix.letter;
    retryWhenBusy([&] {
        meetDatabase().execute(QStringLiteral("UPDATE entries SET multi = ?, subb = ? WHERE eid = ?"),
                               {multi, letter, eid});
    });
}

// The working row of one entry of the round.
WorkRow workRowOf(ResultsScreenState& s, const QVariantList& r, const LoadFacts& f, bool copyCombined)
{
    const QString roundTime = text(r.at(QRoundTime));
    WorkRow w(FieldCount);
    w[FNamee] = entryName(text(r.at(QFirst)), text(r.at(QLast)), text(r.at(QNickname)), text(r.at(QTeam)),
                          f.relay, meetState().PreferredEntry != 0);
    w[FHeat] = text(r.at(QHeat));
    w[FLane] = text(f.round == Round::Prelims && f.diving ? r.at(QFinalLane) : r.at(QLane));
    w[FDectime] = roundTime;
    w[FTime] = SecondsToTime(roundTime, f.diving);
    w[FDq] = text(f.round == Round::Prelims ? r.at(QDqPrelims) : r.at(QDq));
    w[FPoints] = text(r.at(QPoints));
    w[FPlace] = placeText(r.at(QPlace));
    w[FJdplace] = Val(text(r.at(QJdPlace))) > 0 ? placeText(r.at(QJdPlace)) : QString();
    s.EditText = SecondsToTime(roundTime, f.diving);
    CheckRecord(s, workAge(r, f));
    const int exhibition = ValInt(text(r.at(QExhibition)));
    w[FRec] = exhibition == -1 ? QStringLiteral(" ") : s.RecordMark;
    w[FCombineevent] = copyCombined ? QVariant(text(r.at(QCombine))) : QVariant();
    w[FText3] = f.round == Round::TimedFinal && Val(text(r.at(QFinalsTimeFlag))) == 1
                    ? QVariant(QStringLiteral("Y"))
                    : QVariant();
    const QString mastersPlace = text(r.at(QMastersplace));
    w[FNominalage] = f.round == Round::TimedFinal && f.masters && !mastersPlace.isEmpty()
                         ? QVariant(ValInt(mastersPlace.mid(1, 6).trimmed()))
                         : QVariant();
    w[FExhib] = exhibition;
    w[FScrfinal] = f.finals && text(r.at(QFinalscr)) == QLatin1String("Y") ? -1 : 0;
    w[FTeam] = text(r.at(QTeam));
    w[FAge] = workAge(r, f);
    w[FSex] = text(r.at(QSex));
    w[FSeed] = SecondsToTime(text(f.round == Round::Finals ? r.at(QPrelimtime) : r.at(QSeedtime)), f.diving);
    w[FId] = r.at(QEid).isNull() ? QVariant(0) : r.at(QEid);
    w[FAthid] = r.at(QAthId).isNull() ? QVariant(0) : r.at(QAthId);
    return w;
}

// The working rows of a round that has entries, with the empty lanes that complete its heats;
// false (told, unless `quiet`) when its last entry has no heat yet.
bool buildWorkRows(ResultsScreenState& s, const RoundRows& read, const LoadFacts& f, SubGroupFix& fix,
                   std::vector<WorkRow>& work, bool quiet = false)
{
    const std::vector<QVariantList>& rows = read.rows;
    const QVariantList& lastRow = rows.back();
    const bool heatChecked = !(f.round == Round::TimedFinal && f.diving);
    if (heatChecked && lastRow.at(QHeat).isNull()) {
        if (quiet)
            return false;
        showReseed(s.EventNumber, text(lastRow.at(QFirst)), text(lastRow.at(QLast)));
        duplicateEntryCheck(s.EventNumber);
        s.AthleteCount = 0;
        return false;
    }
    s.AthleteCount = static_cast<qint16>(rows.size());
    double highest = 0;
    for (const QVariantList& r : rows)
        highest = std::max(highest, Val(text(r.at(QHeat))));
    s.HeatCount = static_cast<qint16>(highest);

    s.CombinedWith = read.combined;
    const bool copyCombined = f.round == Round::TimedFinal && Val(s.CombinedWith) > 0;

    // The sub letter an entry outside every sub group is written into.
    if (fix.active) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT sub FROM events WHERE eventnum = ? AND length(trim(ifnull(sub, ''))) > 0 "
                           "ORDER BY sub DESC"),
            {s.EventNumber});
        if (!rs.eof())
            fix.letter = text(rs.field(0)).trimmed().left(1).toUpper();
    }

    bool reseedShown = false;
    work.reserve(rows.size() + 16);
    for (const QVariantList& r : rows) {
        if (s.FinishOrder && text(r.at(QRoundTime)).trimmed().isEmpty())
            s.FinishOrder = false;
        if (f.round != Round::Finals && !f.diving && Val(text(r.at(QHeat))) == 0) {
            if (!reseedShown && !quiet) {
                reseedShown = true;
                showReseed(s.EventNumber, text(r.at(QFirst)), text(r.at(QLast)));
                duplicateEntryCheck(s.EventNumber);
            }
            continue;
        }
        work.push_back(workRowOf(s, r, f, copyCombined));
        applySubGroupFix(r, fix);
    }

    // Empty lanes complete every heat in heat order.
    if (!s.FinishOrder && !f.diving && !work.empty()) {
        QSet<qint64> taken;
        for (const WorkRow& w : work)
            taken.insert(qint64(Val(w.at(FHeat).toString())) * 100000 + qint64(Val(w.at(FLane).toString())));
        for (int h = 1; h <= s.HeatCount; ++h) {
            for (int i = 1; i <= s.RoundLanes && i < f.roundLanes.size(); ++i) {
                if (!taken.contains(qint64(h) * 100000 + f.roundLanes.at(i)))
                    work.push_back(blankRow(h, f.roundLanes.at(i)));
            }
        }
    }
    return true;
}

// The blank rows of an event without entries, and the lanes of a heat the director asked to add.
void addBlankRows(ResultsScreenState& s, bool emptyEvent, bool diving, std::vector<WorkRow>& work)
{
    const MeetState& meet = meetState();
    QVector<int> poolLanes;
    if (emptyEvent || (s.AddHeatPending && !s.FinishOrder && !diving))
        poolLanes = laneNumbers(meet.LaneCount);
    if (emptyEvent) {
        s.AthleteCount = 0;
        s.HeatCount = 1;
        if (diving) {
            for (int i = 0; i < 6; ++i)
                work.push_back(blankRow(0, 0));
        } else {
            s.FinishOrder = false;
            for (int i = 1; i <= meet.LaneCount && i < poolLanes.size(); ++i) {
                WorkRow w = blankRow(1, poolLanes.at(i));
                for (WorkField f : {FPlace, FAge, FSex, FSeed, FRec, FDectime})
                    w[f] = QStringLiteral(" ");
                work.push_back(std::move(w));
            }
        }
    }
    if (s.AddHeatPending && !s.FinishOrder) {
        if (diving) {
            for (int lane = 10000; lane <= 10009; ++lane) {
                WorkRow w = blankRow(0, lane);
                w[FSex] = QStringLiteral(" ");
                work.push_back(std::move(w));
            }
        } else {
            for (int i = 1; i <= meet.LaneCount && i < poolLanes.size(); ++i) {
                WorkRow w = blankRow(s.HeatCount + 1, poolLanes.at(i));
                w[FDq] = QString();
                work.push_back(std::move(w));
            }
            ++s.HeatCount;
        }
    }
    if (!poolLanes.isEmpty())
        laneNumbers(s.RoundLanes); // the round's lanes stay in LaneOrder for the code that follows
}

// The working table: emptied and filled in one transaction, so it never holds half a round.
void writeWorkTable(const ResultsScreenState& s, const std::vector<WorkRow>& work)
{
    Database& report = *meetState().ReportDatabase;
    const QString table = s.WorkTableName;
    QString columns;
    QString marks;
    for (int f = 0; f < FieldCount; ++f) {
        columns += (f ? QStringLiteral(", ") : QString()) + QString::fromLatin1(kWorkFields[f]);
        marks += f ? QStringLiteral(", ?") : QStringLiteral("?");
    }
    retryWhenBusy([&] {
        Transaction t(report);
        report.execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        Statement insert =
            report.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, columns, marks));
        for (const WorkRow& w : work)
            insert.execute(w);
        t.commit();
    });
}

// The event's title and the window caption with its summary.
void finishLoad(ResultsScreenState& s, bool diving)
{
    QString title;
    QString line;
    bool found = false;
    GetEventName(s.EventNumber, true, title, found, line);
    s.EventTitle = title;
    s.Commands.WindowCaption =
        summaryCaption(s.EventNumber, s.EventTitle, s.AthleteCount, s.HeatCount, diving);
    if (s.SavedEvent != s.EventNumber)
        s.SavedEvent = 0;
    s.GridChanged = false;
}

Round roundOf(const ResultsScreenState& s, bool finals)
{
    return s.RoundOption == 2 ? Round::Finals : finals ? Round::Prelims : Round::TimedFinal;
}

KnownRound knownOf(const ResultsScreenState& s, const LoadFacts& f, const RoundRows& read)
{
    KnownRound known;
    known.event = s.EventNumber;
    known.prelims = f.round == Round::Prelims;
    known.values = read.known;
    known.loaded = true;
    return known;
}

} // namespace

LoadOutcome getevent(ResultsScreenState& s)
{
    MeetState& meet = meetState();
    resetForLoad(s);
    s.RoundLanes = meet.LaneCount;
    GetEventData(s.EventNumber);
    const CurrentEvent& cur = currentEvent();
    LoadFacts f;
    f.diving = cur.CurDiving != 0;
    f.relay = cur.CurEventIR == QLatin1String("R");
    f.finals = eventHasFinals();
    fillListdq(s);
    SubGroupFix fix = prepareSubGroups(s);
    setLoadCommands(s);
    SETROUND(s);
    loadRecordsAndCuts(s, f.diving);

    // The round, its query and its lanes.
    if (s.RoundOption == 2 && !f.finals) {
        MsgBox(QString::fromLatin1(loadmsg::NoFinal), vb::OKOnly);
        s.RoundOption = 1;
        return LoadOutcome::Refused;
    }
    f.round = roundOf(s, f.finals);
    s.RoundLanes = f.round == Round::Prelims ? cur.CurPrelimLanes : cur.CurFinalLanes;
    f.roundLanes = laneNumbers(s.RoundLanes);
    f.masters = meet.MastersMeet != 0;

    const RoundRows read = readRoundRows(s, f);
    std::vector<WorkRow> work;
    const bool emptyEvent = read.rows.empty();
    if (!emptyEvent && !buildWorkRows(s, read, f, fix, work))
        return LoadOutcome::Refused;
    addBlankRows(s, emptyEvent, f.diving, work);
    writeWorkTable(s, work);
    finishLoad(s, f.diving);
    s.Known = knownOf(s, f, read);
    return LoadOutcome::Loaded;
}

bool rereadRound(ResultsScreenState& s)
{
    const CurrentEvent& cur = currentEvent();
    LoadFacts f;
    f.diving = cur.CurDiving != 0;
    f.relay = cur.CurEventIR == QLatin1String("R");
    f.finals = eventHasFinals();
    f.round = roundOf(s, f.finals);
    f.roundLanes = laneNumbers(f.round == Round::Prelims ? cur.CurPrelimLanes : cur.CurFinalLanes);
    f.masters = meetState().MastersMeet != 0;
    // The load has put every entry into a sub group already.
    SubGroupFix fix;
    const qint16 athletes = s.AthleteCount;
    const qint16 heats = s.HeatCount;
    const QString combined = s.CombinedWith;
    const RoundRows read = readRoundRows(s, f);
    std::vector<WorkRow> work;
    const bool emptyEvent = read.rows.empty();
    const QScopedValueRollback<bool> noAddedHeat(s.AddHeatPending, false);
    if (!emptyEvent && !buildWorkRows(s, read, f, fix, work, true)) {
        s.AthleteCount = athletes;
        s.HeatCount = heats;
        s.CombinedWith = combined;
        return false;
    }
    addBlankRows(s, emptyEvent, f.diving, work);
    writeWorkTable(s, work);
    return true;
}
