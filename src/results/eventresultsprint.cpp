/*
 * Turns the stored results of one event into report rows, writes them to scratch tables of the
 * report database and sends them to the printer, the preview or a web page. EventResultsPrint
 * drives it all: it saves pending grid changes, scores the event, builds the rows, stores them,
 * prints, and then puts the screen state back. Building runs in passes over sub groups, sexes and
 * time-standard classes; each pass selects its entries, loads its messages, records and cuts, and
 * then walks the entries one row at a time. The row context, pass state and listing state are
 * shared by the passes, so what belongs to one pass has to be reset before the next.
 * previewEventResults wraps the same path with the printer flag set to 0.
 */
#include "results/eventresultsprint.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "results/points.h"
#include "results/resultscontroller.h"
#include "results/save.h"
#include "results/savescore.h"
#include "store/busyretry.h"
#include "store/scratchtables.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QHash>
#include <QLoggingCategory>

#include <optional>

Q_LOGGING_CATEGORY(lcEventResults, "corvalen.results.print")

namespace
{
// Result codes kept in the time columns in place of a time. Both lie above 9999, so the finisher
// count in startPassContext leaves them out with its "< 9999" test, and selection() filters them
// by exact comparison.
constexpr double DqCode = 9999.66;
constexpr double ScrCode = 9999.77;

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Null becomes 0, so callers cannot tell an unset place, heat or flag from a stored 0.
int whole(const QVariant& v)
{
    return v.isNull() ? 0 : ValInt(v.toString());
}

// Decides which columns, filters and sort order selection() uses. NoFinals has no statement of its
// own: buildEventResultRows leaves before selecting anything.
enum class Case { Prelims, TimedFinal, Finals, NoFinals };

// Combines the chosen round with the event format. Format 5 gives Prelims with round option 1 and
// Finals with option 2; format 1 gives TimedFinal with option 1 and NoFinals with option 2.
Case selectionCase(int roundOption, int format)
{
    const bool prelimFinal = format >= 4 && format <= 6;
    if (roundOption == 2)
        return prelimFinal ? Case::Finals : Case::NoFinals;
    return prelimFinal ? Case::Prelims : Case::TimedFinal;
}

// The statement of one pass, built from fixed fragments; every value is bound.
struct Selection {
    QString sql;
    QVariantList params;
};

// Adds each condition to the text together with its value. The placeholders are positional, so a
// value must join params in the same order as its "?" joins the statement.
Selection selection(Case kase, const EventResultsOptions& o, const ResultRowContext& c, const PassState& pass,
                    qint16 event, const QString& classLetter)
{
    Selection sel;
    QString columns = QStringLiteral(
        "athletes.unat, athletes.first, athletes.nickname, athletes.last, athletes.age, athletes.sex, "
        "athletes.schoolyr, teams.namee AS teamname, teams.teamid, teams.initials, entries.seedtime, "
        "entries.athleteid, entries.finalplace, entries.finaljdplace, entries.mastersplace, entries.abc, "
        "entries.eid, entries.exhibition, entries.multi, entries.dq, entries.dqprelims, entries.finalscr");
    // entryOf reads its columns by name under the same case, so a column added to either branch
    // here needs its counterpart there. The prelim time is in both lists.
    if (kase == Case::Prelims)
        columns += QStringLiteral(", entries.prelimpoints, entries.prelimplace, entries.prelimjdplace, "
                                  "entries.prelimheat, entries.prelimlane, entries.prelimtime");
    else
        columns += QStringLiteral(", entries.finalpoints, entries.finalheat, entries.finallane, entries.finaltime, "
                                  "entries.prelimtime");
    // The inner joins drop an entry whose athlete or team does not exist. A null flag has to be
    // turned into 0 first, because null <> -1 is not true in SQL and would lose the entry.
    QString where = QStringLiteral(
        " FROM (entries INNER JOIN athletes ON entries.athleteid = athletes.id) INNER JOIN teams ON "
        "teams.teamid = athletes.club WHERE entries.event = ? AND coalesce(entries.scr, 0) <> -1 AND "
        "coalesce(entries.bonus, 0) <> -1");
    sel.params << int(event);
    const QString timeField = kase == Case::Prelims ? QStringLiteral("entries.prelimtime")
                                                    : QStringLiteral("entries.finaltime");
    // A multi-age event is read one sub group per pass. The sex is bound only for a timed final,
    // the one case in which nextPass runs the sub groups a second time for the boys.
    if (c.multiAge) {
        where += QStringLiteral(" AND entries.multi = ?");
        sel.params << pass.SubEvent;
        if (kase == Case::TimedFinal && c.mixed()) {
            where += QStringLiteral(" AND athletes.sex = ?");
            sel.params << pass.PassSex;
        }
    }
    // A missing time counts as 0 and passes this test. The entry stays in the list, so the walk
    // gets to see that it has no result.
    if (!o.chkinclude[4]) {
        where += QStringLiteral(" AND coalesce(val(") + timeField + QStringLiteral("), 0) <> ?");
        sel.params << DqCode;
    }
    if (!o.chkinclude[5]) {
        where += QStringLiteral(" AND coalesce(val(") + timeField + QStringLiteral("), 0) <> ?");
        sel.params << ScrCode;
    }
    // An empty letter means the event is not split by time standard, and entries of every class
    // are listed together.
    if (kase == Case::TimedFinal && !classLetter.isEmpty()) {
        where += QStringLiteral(" AND entries.abc = ?");
        sel.params << classLetter;
    }
    // Lists only those who take part in the final: divers by a final place, swimmers by an
    // assigned heat and lane. Null fails the comparison and is left out as well.
    if (kase == Case::Finals) {
        where += c.diving ? QStringLiteral(" AND entries.finalplace > 0")
                          : QStringLiteral(" AND entries.finalheat > 0 AND entries.finallane > 0");
    }
    // The first match wins: masters place for a masters timed final, then heat and place, then
    // heat and lane. The mixed order sorts F before M, so walkPass meets all girls before its
    // change to the boys' list.
    const QString prefix = kase == Case::Prelims ? QStringLiteral("entries.prelim") : QStringLiteral("entries.final");
    QString order;
    if (kase == Case::TimedFinal && c.mastersMeet)
        order = QStringLiteral("entries.mastersplace");
    else if (o.ChkHeatPlace)
        order = prefix + QStringLiteral("heat, ") + prefix + QStringLiteral("place");
    else if (o.ChkByHeat)
        order = prefix + QStringLiteral("heat, ") + prefix + QStringLiteral("lane");
    else if (kase == Case::TimedFinal && c.mixed() && !c.multiAge)
        order = QStringLiteral("athletes.sex, entries.finalplace, athletes.last");
    else
        order = prefix + QStringLiteral("place, athletes.last");
    sel.sql = QStringLiteral("SELECT ") + columns + where + QStringLiteral(" ORDER BY ") + order;
    return sel;
}

// The case must be the one the statement was built with, since the fields of the other case are
// not in the record set. Members of the other case keep their defaults.
ResultEntry entryOf(const Recordset& rs, Case kase)
{
    ResultEntry e;
    e.unat = whole(rs.field(QStringLiteral("unat"))) != 0;
    e.first = text(rs.field(QStringLiteral("first")));
    e.nickname = text(rs.field(QStringLiteral("nickname")));
    e.last = text(rs.field(QStringLiteral("last")));
    e.age = text(rs.field(QStringLiteral("age")));
    e.sex = text(rs.field(QStringLiteral("sex")));
    e.schoolYr = text(rs.field(QStringLiteral("schoolyr")));
    e.teamName = text(rs.field(QStringLiteral("teamname")));
    e.teamId = rs.field(QStringLiteral("teamid")).toLongLong();
    e.teamInitials = text(rs.field(QStringLiteral("initials")));
    e.seedTime = rs.field(QStringLiteral("seedtime"));
    e.athleteId = rs.field(QStringLiteral("athleteid")).toLongLong();
    e.finalPlace = whole(rs.field(QStringLiteral("finalplace")));
    e.finalJdPlace = whole(rs.field(QStringLiteral("finaljdplace")));
    e.mastersPlace = text(rs.field(QStringLiteral("mastersplace")));
    e.abc = text(rs.field(QStringLiteral("abc")));
    e.eid = rs.field(QStringLiteral("eid")).toLongLong();
    e.exhibition = whole(rs.field(QStringLiteral("exhibition")));
    e.multi = whole(rs.field(QStringLiteral("multi")));
    e.dq = text(rs.field(QStringLiteral("dq")));
    e.dqPrelims = text(rs.field(QStringLiteral("dqprelims")));
    e.finalScr = text(rs.field(QStringLiteral("finalscr"))).trimmed();
    e.prelimTime = rs.field(QStringLiteral("prelimtime"));
    if (kase == Case::Prelims) {
        e.prelimPoints = text(rs.field(QStringLiteral("prelimpoints")));
        e.prelimPlace = whole(rs.field(QStringLiteral("prelimplace")));
        e.prelimJdPlace = whole(rs.field(QStringLiteral("prelimjdplace")));
        e.prelimHeat = whole(rs.field(QStringLiteral("prelimheat")));
        e.prelimLane = whole(rs.field(QStringLiteral("prelimlane")));
    } else {
        e.finalPoints = text(rs.field(QStringLiteral("finalpoints")));
        e.finalHeat = whole(rs.field(QStringLiteral("finalheat")));
        e.finalLane = whole(rs.field(QStringLiteral("finallane")));
        e.finalTime = rs.field(QStringLiteral("finaltime"));
    }
    return e;
}

// sex and age come from the swimmer's athlete row, gender and agee from the relaynames row.
// relayNames compares the latter two with the entry to find the legs of the right relay.
struct RelayLeg {
    QString first, last, sex, age, schoolYr, gender, agee;
};

// Everything of the event read once per print: infraction rows, relay legs and splits of the round.
struct EventReads {
    QHash<qint64, QVector<RelayLeg>> legs;     // by relay entry id, in position order
    QHash<qint64, QStringList> splits;          // by athlete, in split order
    QHash<qint64, QPair<QString, QString>> relayTeamRow; // relay entry id -> sex, age of its athlete row
};

// Appends to c.dqRows and to the lists in reads without clearing them, so it expects a fresh
// context and a fresh EventReads. The round, P or F, picks both the relay legs and the splits.
void readEventWide(Database& db, qint16 event, const QString& round, const EventResultsOptions& o,
                   ResultRowContext& c, EventReads& reads)
{
    Recordset dq = db.openRecordset(QStringLiteral("SELECT code, usacode, infraction FROM dq"));
    for (; !dq.eof(); dq.moveNext())
        c.dqRows.append({text(dq.field(0)), text(dq.field(1)), text(dq.field(2))});
    // Without the option, or for an event that is no relay, legs stays empty and relayNames has
    // nothing to fill in. The sort by position gives the swimmers their order on the report.
    if (o.chkinclude[3] && c.ir == QLatin1String("R")) {
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT relaynames.relayid, athletes.first, athletes.last, athletes.sex, athletes.age, "
                           "athletes.schoolyr, relaynames.gender, relaynames.agee FROM relaynames INNER JOIN "
                           "athletes ON athletes.id = relaynames.namee WHERE relaynames.round = ? AND "
                           "relaynames.relayid IN (SELECT eid FROM entries WHERE event = ?) ORDER BY "
                           "relaynames.relayid, relaynames.position"),
            {round, int(event)});
        for (; !rs.eof(); rs.moveNext())
            reads.legs[rs.field(0).toLongLong()].append({text(rs.field(1)), text(rs.field(2)), text(rs.field(3)),
                                                         text(rs.field(4)), text(rs.field(5)), text(rs.field(6)),
                                                         text(rs.field(7))});
    }
    // Splits are grouped by athlete id, not by entry id as the legs are; walkPass looks them up
    // with the entry's athleteId.
    if (o.combosplits > 0) {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT athlete, time FROM splits WHERE event = ? AND round = ? "
                                                       "ORDER BY athlete, splitnum"),
                                        {int(event), round});
        for (; !rs.eof(); rs.moveNext())
            reads.splits[rs.field(0).toLongLong()].append(text(rs.field(1)));
    }
}

// The reference reads of a pass: the message row, the record set, the cut lists.
void readPassReferences(Database& db, qint16 event, const PassState& pass, const EventResultsOptions& o,
                        ResultRowContext& c)
{
    // The context outlives the pass, so the old texts are cleared first. An event without a
    // message row then prints blanks instead of what was there before.
    c.message1.clear();
    c.message2.clear();
    c.message3.clear();
    Recordset m = db.openRecordset(QStringLiteral("SELECT message1, message2, message3 FROM messages WHERE event = ?"),
                                   {int(event)});
    if (!m.eof()) {
        c.message1 = text(m.field(0)).left(35);
        c.message2 = text(m.field(1)).left(35);
        c.message3 = text(m.field(2)).left(35);
    }
    // Sub groups are stored under letters: SubEvent 1 gives "A", 3 gives "C".
    const QString letter = QString(QChar(64 + pass.SubEvent));
    Recordset r = c.multiAge
                      ? db.openRecordset(QStringLiteral("SELECT namee, first, last, team, time, mm, dd, date FROM "
                                                        "records WHERE event = ? AND sub = ? AND "
                                                        "trim(coalesce(time, '')) <> ''"),
                                         {int(event), letter})
                      : db.openRecordset(QStringLiteral("SELECT namee, first, last, team, time, mm, dd, date FROM "
                                                        "records WHERE event = ? AND trim(coalesce(time, '')) <> ''"),
                                         {int(event)});
    // Slots 1 to 10 are used and slot 0 stays empty. Only times with a decimal point go in, while
    // every record read goes into the printed lines. With "NT" first and "24.10" second, slot 1
    // holds the second record's time, so positions in the two lists need not agree.
    c.recordTimes = QVector<QString>(11);
    int count = 0;
    QVector<RecordLineValues> records;
    for (; !r.eof(); r.moveNext()) {
        const QString time = text(r.field(4));
        if (time.contains(QLatin1Char('.')) && count < 10)
            c.recordTimes[++count] = TimeToSeconds(time, c.diving);
        records.append({text(r.field(0)), text(r.field(1)), text(r.field(2)), text(r.field(3)), time,
                        text(r.field(5)), text(r.field(6)), text(r.field(7))});
    }
    // Reset even when records are not wanted, so that lines of an earlier sub group do not stay in
    // the context.
    c.recordLines = {};
    if (o.chkrecords && !records.isEmpty())
        c.recordLines = FormatRecords(records, o.chkinclude[6]);
    c.cutLists = QVector<QString>(11);
    c.cutListCount = 0;
    qint16 cutCount = 0;
    QVector<QString> texts(11);
    // A multi-age event loads the cuts of its sub group whether or not chkCuts is set; other
    // events load them only when it is.
    if (c.multiAge)
        GetSubCuts(cutCount, texts, event, letter);
    else if (o.chkCuts)
        GetSubCuts(cutCount, texts, event, QString());
    // Held to 10, the last slot of the lists. The loop also stops at the end of texts, in case the
    // count is larger than the list that came back.
    c.cutListCount = std::min<int>(cutCount, 10);
    for (int k = 1; k <= c.cutListCount && k < texts.size(); ++k)
        c.cutLists[k] = texts.at(k);
}

void relayNames(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, const EventReads& reads)
{
    const auto it = reads.legs.constFind(e.eid);
    if (it == reads.legs.constEnd())
        return;
    int k = 0;
    for (const RelayLeg& leg : *it) {
        // Legs of another sex or age group are skipped before the counter moves and take up no
        // column. If 4 of 8 legs match the entry, they fill RELAY 1 to 4.
        if (c.mastersMeet && (leg.gender.trimmed() != e.sex.trimmed() || leg.agee.trimmed() != e.age.trimmed()))
            continue;
        // Columns 1 to 8 exist; a ninth matching leg ends the loop.
        if (++k > 8)
            break;
        row.RELAY[size_t(k)] = relayLegText(leg.first, leg.last, leg.sex, c.meetType == 2 ? leg.schoolYr : leg.age,
                                            c.options.ChkCapital);
    }
}

// The order here is a contract with rowValues, which supplies values by position. There are 25
// named columns, then 6 records and 6 cuts, so RELAY1 sits at index 37; 8 relay and 66 split
// columns bring the list to 111. Anything inserted before RELAY1 must go into both functions at
// the same place.
const QStringList& rowColumns()
{
    static const QStringList columns = [] {
        QStringList l = {QStringLiteral("NAMEE"),    QStringLiteral("HEAT"),     QStringLiteral("LANE"),
                         QStringLiteral("TIME"),     QStringLiteral("text1"),    QStringLiteral("text2"),
                         QStringLiteral("text3"),    QStringLiteral("GROUP"),    QStringLiteral("multiage"),
                         QStringLiteral("PLACE"),    QStringLiteral("POINTS"),   QStringLiteral("REC"),
                         QStringLiteral("SEED"),     QStringLiteral("SEEDPREL"), QStringLiteral("TEAM"),
                         QStringLiteral("AGE"),      QStringLiteral("SEX"),      QStringLiteral("EVNUM"),
                         QStringLiteral("EVENT"),    QStringLiteral("MESSAGE1"), QStringLiteral("MESSAGE2"),
                         QStringLiteral("MESSAGE3"), QStringLiteral("ID"),       QStringLiteral("SEQUENCE"),
                         QStringLiteral("ORDER")};
        for (int k = 1; k <= 6; ++k)
            l << QStringLiteral("RECORD%1").arg(k);
        for (int k = 1; k <= 6; ++k)
            l << QStringLiteral("cut%1").arg(k);
        for (int k = 1; k <= 8; ++k)
            l << QStringLiteral("RELAY%1").arg(k);
        for (int k = 1; k <= 66; ++k)
            l << QStringLiteral("splits%1").arg(k);
        return l;
    }();
    return columns;
}

// The row's values in the order of rowColumns(); without the relay and split columns unless asked.
QVariantList rowValues(const ReportRow& r, bool withTail)
{
    // Each text is cut to a fixed length without notice, for example a name to 30 characters and a
    // title to 35.
    QVariantList v = {r.NAMEE.left(30), r.HEAT.left(5),  r.LANE.left(5),     r.TIME.left(10),   r.text1.left(40),
                      r.text2.left(40), r.text3.left(40), r.GROUP.left(30),  r.multiage.left(10), r.PLACE.left(10),
                      r.POINTS.left(10), r.REC.left(10),  r.SEED.left(10),   r.SEEDPREL.left(1), r.TEAM.left(30),
                      r.AGE.left(5),    r.SEX.left(1),    r.EVNUM.left(6),   r.EVENT.left(35),  r.MESSAGE1.left(35),
                      r.MESSAGE2.left(35), r.MESSAGE3.left(35), r.ID,        r.SEQUENCE,        r.ORDER};
    for (int k = 1; k <= 6; ++k)
        v << r.RECORD[size_t(k)].left(80);
    for (int k = 1; k <= 6; ++k)
        v << r.cut[size_t(k)].left(100);
    if (!withTail)
        return v;
    for (int k = 1; k <= 8; ++k)
        v << r.RELAY[size_t(k)].left(20);
    // value(k) gives an empty text past the end, so a short or empty splits list still yields all
    // 66 values. The first six columns take up to 80 characters, the rest 10.
    for (int k = 1; k <= 66; ++k)
        v << r.splits.value(k).left(k <= 6 ? 80 : 10);
    return v;
}

// Puts PrintToPrinter back to 1, so the 0 set for a preview lasts for one run. Code that needs the
// flag must read it before calling this. ScreenBusy is already cleared when reload runs.
void endOfPrint(ResultsScreenState& s, const EventResultsScreen& screen)
{
    s.ScreenBusy = false;
    if (screen.reload)
        screen.reload();
    s.PrintToPrinter = 1;
}

void incompleteMessage()
{
    MsgBox(QString::fromLatin1(evresultsmsg::Incomplete1) + QStringLiteral("\r\r") +
               QString::fromLatin1(evresultsmsg::Incomplete2),
           vb::OKOnly + vb::Critical, QString::fromLatin1(evresultsmsg::ReminderTitle));
}
} // namespace

EventResultsOptions eventResultsOptions(const ResultsOptions& o)
{
    EventResultsOptions r;
    r.chkinclude = o.chkinclude;
    r.chkrecords = o.chkrecords;
    r.chkCuts = o.chkCuts;
    r.ChkByHeat = o.ChkByHeat;
    r.ChkHeatPlace = o.ChkHeatPlace;
    r.ChkByDiv = o.ChkByDiv;
    r.ChkCapital = o.ChkCapital;
    // A negative choice, as when nothing is selected, becomes 0.
    r.OptTeamScores = std::max(0, o.OptTeamScores);
    r.combosplits = o.combosplits;
    // A negative choice means one copy. Zero is kept, and EventResultsPrint then runs through
    // without sending a report.
    r.combonumprint = o.combonumprint < 0 ? 1 : o.combonumprint;
    return r;
}

// The order of the tests sets the priority: option 8 wins over option 6, and both win over the
// layout with team scores. That layout is used for a preview only, never when printing.
QString eventResultsTemplate(const EventResultsOptions& o, bool toPrinter, bool teamScoresShown)
{
    if (o.chkinclude[8])
        return QStringLiteral("zarnevresults12");
    if (o.chkinclude[6])
        return QStringLiteral("zarnevresults2");
    if (!toPrinter && teamScoresShown)
        return QStringLiteral("zarnevresultswithscores");
    return QStringLiteral("zarnevresults1");
}

namespace
{
// The event's and the meet's part of the row context, set once per print.
ResultRowContext eventRowContext(const ResultsScreenState& s, const EventResultsOptions& o, qint16 event)
{
    const MeetState& m = meetState();
    const CurrentEvent ce = currentEvent();
    ResultRowContext c;
    c.options = o;
    c.roundOption = s.RoundOption;
    c.format = ce.CurEventFormat;
    c.eventSex = ce.CurEventSex;
    c.ir = ce.CurEventIR;
    c.multiAge = ce.CurMultiAge != 0;
    c.diving = ce.CurDiving != 0;
    c.eventNumber = QString::number(event);
    {
        QString title, line;
        bool found = false;
        GetEventName(event, true, title, found, line);
        c.eventTitle = title.trimmed();
    }
    // Copies at most 21 groups, indexes 0 to 20, and stops sooner if the list of lows is shorter.
    // A missing high value becomes the default instead of reading past the end.
    for (int k = 0; k <= 20 && k < s.SubGroupLow.size(); ++k) {
        c.subLow[k] = s.SubGroupLow.at(k);
        c.subHigh[k] = s.SubGroupHigh.value(k);
    }
    c.mastersMeet = m.MastersMeet != 0;
    c.meetType = m.MeetTypeCode;
    c.dqCodeSet = m.DqCodeSet;
    c.laneCount = m.LaneCount;
    c.finalDivers = s.FinalDivers;
    // Copies an age list with slot 0 unused and the groups from 1 on. It stops at the smaller of
    // count and source: a count of 5 with a source of size 3 copies groups 1 and 2.
    const auto ages = [](const QVector<qint16>& from, int count) {
        QVector<int> out(1);
        for (int k = 1; k <= count && k < from.size(); ++k)
            out.append(from.at(k));
        return out;
    };
    c.indivAgeLow = ages(s.IndivAgeLows, s.IndivAgeCount);
    c.indivAgeHigh = ages(s.IndivAgeHighs, s.IndivAgeCount);
    c.relayAgeLow = ages(s.RelayAgeLows, s.RelayAgeCount);
    c.relayAgeHigh = ages(s.RelayAgeHighs, s.RelayAgeCount);
    // The 23rd character of the setting. A shorter setting gives an empty text, which matches no
    // choice.
    c.awardLabelChoice = setupValue(SetupAwardLabelOptions).mid(22, 1);
    c.scoringOptions = setupValue(SetupScoringOptions);
    ABOptions ab;
    AorAB(event, ABPurposeScoring, ab);
    c.aMeet = ab.AMeetFlag;
    c.abMeet = ab.ABMeetFlag;
    // Diving carries no class letters (the save gives it none): one list by its stored places.
    if (!c.diving) {
        // buildEventResultRows splits the event into classes only when the cut times it needs are
        // above zero.
        c.aCutTime = ab.ACutTime;
        c.bCutTime = ab.BCutTime;
    }
    return c;
}

// The pass's own format (a sub group's) and the award-label sections; false: the print stops (told).
bool startPassContext(Database& db, const ResultsScreenState& s, qint16 event, const PassState& pass,
                      ResultRowContext& c)
{
    // Only the format used for the rows changes here. The case was settled from the event's own
    // format before the first pass and stays the same. An empty or missing desc leaves c.format as
    // it was.
    if (c.multiAge) {
        const QVariant desc = db.scalar(QStringLiteral("SELECT \"desc\" FROM events WHERE eventnum = ? AND sub = ?"),
                                        {int(event), QString(QChar(64 + pass.SubEvent))});
        if (!text(desc).isEmpty())
            c.format = text(desc).left(1);
    }
    if (c.awardLabelChoice == QLatin1String("5")) {
        // Counts the whole event, not just this pass. With 13 finishers the sections split after
        // place 6; if 16 places are awarded, which covers all 13, the split is set to 0 and there
        // is none.
        const int finishers = ValInt(text(db.scalar(
            QStringLiteral("SELECT count(*) FROM entries WHERE event = ? AND coalesce(scr, 0) <> -1 AND "
                           "coalesce(bonus, 0) <> -1 AND coalesce(val(finaltime), 0) < 9999"),
            {int(event)})));
        c.sectionSplitPlace = finishers / 2;
        // The split needs the number of places awarded. Returning false ends the whole print, not
        // just this pass.
        if (s.PlacesAwarded < 1) {
            MsgBox(QString::fromLatin1(evresultsmsg::PlacesAwardedFirst), vb::OKOnly + vb::Critical,
                   QString::fromLatin1(evresultsmsg::ReminderTitle));
            return false;
        }
        if (s.PlacesAwarded >= finishers)
            c.sectionSplitPlace = 0;
    }
    return true;
}

// What one pass's walk reads and writes.
struct PassWalk {
    // Everything is held by reference, so changes to the context, pass and listing state carry on
    // into later passes. The struct must not outlive the locals of buildEventResultRows.
    Database& db;
    const ResultsScreenState& s;
    const EventResultsOptions& o;
    ResultRowContext& c;
    PassState& pass;
    ListingState& ls;
    const EventReads& reads;
    QVector<ReportRow>& rows;
};

// The walks of a pass over its entries: one, or divisions 1 to 10 under "By Div.". Incomplete when
// an entry has no result.
BuildEnd walkPass(PassWalk& w, const QVector<ResultEntry>& entries)
{
    const EventResultsOptions& o = w.o;
    ResultRowContext& c = w.c;
    PassState& pass = w.pass;
    ListingState& ls = w.ls;
    const bool preferred = meetState().PreferredEntry != 0;
    PlacePointsTable points;
    if (o.ChkByDiv)
        pass.DivisionNumber = 0;
    // Starts at 0 in each pass, so the first entry of a sub group, say multi 2, opens a new
    // section.
    int previousMulti = 0;
    do {
        QList<qint64> divisionTeams;
        if (o.ChkByDiv) {
            ++pass.DivisionNumber;
            ls.divisionRowCount = 0;
            ls.divisionTieCount = 0;
            // Loaded again for each division, so changes made to the context's table during one
            // division do not reach the next.
            GetThePoints(c.ir, points);
            c.divisionPoints = points.PlacePoints;
            Recordset d = w.db.openRecordset(QStringLiteral("SELECT team FROM divisions WHERE num = ?"),
                                             {pass.DivisionNumber});
            for (; !d.eof(); d.moveNext())
                divisionTeams.append(d.field(0).toLongLong());
            // In a do-while loop, continue goes to the condition at the bottom. A division without
            // teams is passed over and the loop still ends after number 10.
            if (divisionTeams.isEmpty())
                continue;
        }
        for (const ResultEntry& e : entries) {
            // One statement returns both sexes of a mixed event, and the first boy starts the
            // second list here: row number, previous time, section offset and masters key begin
            // anew. If there are no girls, the first entry already triggers it, before any row
            // exists.
            if (c.mixed() && !c.multiAge && e.sex.trimmed() == QLatin1String("M") &&
                pass.PassSex == QLatin1String("F")) {
                pass.PassSex = QStringLiteral("M");
                ls.startSex();
                ls.rowNumber = 0;
                ls.previousTimeText.clear();
                ls.sectionOffset = 0;
                ls.mastersKey.clear();
                ++pass.SectionNumber;
            }
            if (c.multiAge && e.multi != previousMulti)
                ++pass.SectionNumber;
            if (o.ChkByDiv && !divisionTeams.contains(e.teamId))
                continue;
            ReportRow row;
            row.NAMEE = reportName(e, c, preferred);
            ++ls.rowNumber;
            const QString timeText = FillResultRow(e, row, c, pass, ls);
            // One entry without a result stops everything. The caller then stores nothing, so no
            // partial listing is printed.
            if (timeText.trimmed().isEmpty())
                return BuildEnd::Incomplete;
            // Updated after FillResultRow, so that during the call the listing state still holds
            // the time of the row before.
            ls.previousTimeText = timeText;
            annotateRow(e, row, c, pass);
            if (o.chkinclude[3] && c.ir == QLatin1String("R"))
                relayNames(e, row, c, w.reads);
            if (o.combosplits > 0)
                row.splits = splitFieldTexts(o.combosplits, w.reads.splits.value(e.athleteId), c.ir, c.diving);
            w.rows.append(row);
            if (w.s.RoundOption == 2)
                ls.previousFinalResult = text(e.finalTime);
            previousMulti = e.multi;
        }
    } while (o.ChkByDiv && pass.DivisionNumber < 10);
    return BuildEnd::Built;
}

// The passes in their order: each sub group, then (a mixed multi-age timed final) the boys' sub
// groups, then each time-standard class again from its first sub group and the girls. False: the
// last pass is done.
bool nextPass(PassState& pass, Case kase, const ResultRowContext& c, int subGroupCount, int classes)
{
    // Sub groups are the innermost step, then sex, then class. With 3 sub groups and 2 classes, a
    // mixed timed final runs girls 1 to 3 and boys 1 to 3 for class A, then the same for B: 12
    // passes. Finals are excluded because they list only the sub group picked on the screen.
    if (kase != Case::Finals && c.multiAge && pass.SubEvent < subGroupCount) {
        ++pass.SubEvent;
        return true;
    }
    if (kase == Case::TimedFinal && c.multiAge && c.mixed() && pass.PassSex == QLatin1String("F")) {
        pass.PassSex = QStringLiteral("M");
        pass.SubEvent = 1;
        return true;
    }
    // Sub group and sex go back to their start because the branches above count on it; otherwise
    // the new class would get only the last sub group of the boys.
    if (pass.FinalPass < classes) {
        ++pass.FinalPass;
        ++pass.SectionNumber;
        pass.SubEvent = 1;
        pass.PassSex = c.mixed() ? QStringLiteral("F") : QString();
        return true;
    }
    return false;
}
} // namespace

// The rows are complete only when Built is returned. After Incomplete they hold whatever was
// gathered before the missing result and must not be stored.
BuildEnd buildEventResultRows(ResultsScreenState& s, const EventResultsOptions& o, QVector<ReportRow>& rows)
{
    rows.clear();
    Database& db = meetDatabase();
    const qint16 event = s.EventNumber;
    // Has to come before eventRowContext, which takes format, sex and the other event data from
    // currentEvent().
    GetEventData(event);
    ResultRowContext c = eventRowContext(s, o, event);

    PassState pass;
    const int format = ValInt(c.format);
    const Case kase = selectionCase(s.RoundOption, format);
    // A final was asked for in an event that has none. The screen goes back to round option 1 and
    // the print ends before any entry is read.
    if (kase == Case::NoFinals) {
        s.RoundOption = 1;
        s.Commands.CmdBrandNewEnabled = true;
        return BuildEnd::Early;
    }
    pass.PassSex = c.mixed() ? QStringLiteral("F") : QString();
    // The sub group letter is the 51st character of the event's line: "A" gives 1, "C" gives 3.
    // The test for a non-blank rest also ensures that position 50 exists.
    if (kase == Case::Finals && c.multiAge) {
        const QString line = s.EventLines.value(s.EventIndex);
        if (!line.mid(50).trimmed().isEmpty())
            pass.SubEvent = line.at(50).unicode() - 64;
    }
    // Format 5 reads legs and splits of round P, or of F once round option 2 is chosen; format 7
    // reads F either way.
    const QString round = (format > 3 && format != 7 && s.RoundOption != 2) ? QStringLiteral("P") : QStringLiteral("F");
    EventReads reads;
    readEventWide(db, event, round, o, c, reads);
    ListingState ls;

    // An A meet lists classes A and B, an A-B meet A, B and C, each of a timed final apart.
    const bool aPasses = kase == Case::TimedFinal && c.aMeet && Val(c.aCutTime) > 0;
    const bool abPasses = kase == Case::TimedFinal && !aPasses && c.abMeet && Val(c.aCutTime) > 0 && Val(c.bCutTime) > 0;
    // With 3 classes the passes carry the letters A, B and C. With 1 the letter stays empty and no
    // class filter is applied.
    const int classes = aPasses ? 2 : (abPasses ? 3 : 1);
    PassWalk walk{db, s, o, c, pass, ls, reads, rows};
    do {
        ls.startPass();
        if (!startPassContext(db, s, event, pass, c))
            return BuildEnd::Early;
        const QString classLetter = classes > 1 ? QString(QChar(u'A' + pass.FinalPass - 1)) : QString();
        const Selection sel = selection(kase, o, c, pass, event, classLetter);
        Recordset rs = db.openRecordset(sel.sql, sel.params);
        // Entries are read into memory first, because walking by division goes over the same list
        // up to ten times.
        QVector<ResultEntry> entries;
        entries.reserve(rs.recordCount());
        for (; !rs.eof(); rs.moveNext())
            entries.append(entryOf(rs, kase));
        // Must come before walkPass, which builds its rows from the messages, record times and cut
        // lists in the context.
        readPassReferences(db, event, pass, o, c);
        ls.startWalk();
        if (walkPass(walk, entries) == BuildEnd::Incomplete)
            return BuildEnd::Incomplete;
    } while (nextPass(pass, kase, c, s.SubGroupCount, classes));
    return BuildEnd::Built;
}

void storeEventResultRows(const QString& table, const QVector<ReportRow>& rows)
{
    Database& report = *meetState().ReportDatabase;
    // Rows without relay swimmers and splits (most of them) bind only the columns before those.
    const int shortCount = int(rowColumns().indexOf(QStringLiteral("RELAY1")));
    const auto insertSql = [&](int count) {
        QStringList quoted;
        QStringList marks;
        for (int i = 0; i < count; ++i) {
            // Column names are quoted because some of them, such as GROUP and ORDER, are SQL
            // keywords.
            quoted << QLatin1Char('"') + rowColumns().at(i) + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(table, quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    };
    // Both loops start at 1, as slot 0 is not written to the table. A single filled relay or split
    // text is enough to need the long insert.
    const auto hasTail = [](const ReportRow& r) {
        for (int k = 1; k <= 8; ++k)
            if (!r.RELAY[size_t(k)].isEmpty())
                return true;
        for (int k = 1; k < r.splits.size(); ++k)
            if (!r.splits.at(k).isEmpty())
                return true;
        return false;
    };
    // Rebuilt at every print: the rows need no sync of the meet file (store/scratchtables.h).
    retryWhenBusy([&] {
        useTemporaryScratchTable(report, QStringLiteral("hstable4"));
        useTemporaryScratchTable(report, table);
    });
    // The block may run more than once when the database is busy. It starts by emptying the tables
    // and commits at the end, so a repeated run does not add the rows twice.
    retryWhenBusy([&] {
        Transaction tr(report);
        report.execute(QStringLiteral("DELETE FROM hstable4"));
        report.execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        // Run through the connection's statement cache: the two inserts name some 170 fields, and
        // preparing them again for every printed event cost more than writing its rows.
        const QString full = insertSql(int(rowColumns().size()));
        const QString plain = insertSql(shortCount);
        for (const ReportRow& r : rows) {
            if (hasTail(r))
                report.execute(full, rowValues(r, true));
            else
                report.execute(plain, rowValues(r, false));
        }
        tr.commit();
    });
}

namespace
{
// Results are never lost: whatever changed since the last save or load is saved first, a time still
// being typed too. A round that did not change is not saved again: a prelims save would seed a final
// already swum. Saved when nothing needed saving; Failed when the typed value was refused (told).
SaveOutcome saveChangedRows(ResultsScreenState& s, const EventResultsScreen& screen)
{
    // Goes before the GridChanged test, since accepting the typed value may itself change the
    // grid. Without a commit or save callback that step is passed over.
    if (screen.commit && !screen.commit())
        return SaveOutcome::Failed;
    if (!s.GridChanged || !screen.save)
        return SaveOutcome::Saved;
    const SaveOutcome saved = screen.save();
    // The save can report success and still have set SaveRefused; that counts as refused, so the
    // callers do not print.
    return saved == SaveOutcome::Saved && s.SaveRefused != 0 ? SaveOutcome::Refused : saved;
}
} // namespace

// Every way out clears ScreenBusy and sets PrintToPrinter to 1. Results reach the report only
// after saving and scoring, and callbacks that are not set are skipped.
PrintEnd EventResultsPrint(ResultsScreenState& s, const EventResultsOptions& o, const EventResultsScreen& screen)
{
    if (screen.hideInserter)
        screen.hideInserter();
    s.ScreenBusy = true;
    s.AutoPrintRunning = false;
    if (screen.EraseWatches)
        screen.EraseWatches();
    s.RoundFlag = (isPrelimFinalFormat(currentEvent().CurEventFormat) && s.RoundOption != 2) ? QStringLiteral("P")
                                                                                           : QStringLiteral("F");
    s.FinishOrder = false;
    // Leaves without endOfPrint and so without a reload, which keeps the unsaved values on the
    // grid.
    if (saveChangedRows(s, screen) != SaveOutcome::Saved) {
        s.SaveRefused = 0;
        s.ScreenBusy = false;
        s.PrintToPrinter = 1;
        return PrintEnd::Refused;
    }
    if (screen.CloseInsert)
        screen.CloseInsert();
    // Needs the saved results, and must precede the build, which reads places and points from the
    // entries table.
    Score(s);

    QVector<ReportRow> rows;
    BuildEnd built = BuildEnd::Failed;
    // Covers reading and storing. A database error is logged and shown to the user, and the screen
    // is released as after any other print.
    try {
        built = buildEventResultRows(s, o, rows);
        if (built == BuildEnd::Built)
            storeEventResultRows(s.WorkTableName, rows);
    } catch (const DbError& e) {
        qCWarning(lcEventResults) << "event results not built:" << e.what();
        MsgBox(QString::fromLatin1(evresultsmsg::NotBuilt).arg(s.EventNumber).arg(QString::fromUtf8(e.what())),
               vb::OKOnly + vb::Critical, QString::fromLatin1(evresultsmsg::NotBuiltTitle));
        endOfPrint(s, screen);
        return PrintEnd::Failed;
    }
    if (built == BuildEnd::Early) {
        endOfPrint(s, screen);
        return PrintEnd::Early;
    }
    // No rows at all, for instance when the options filter out each entry, is reported the same
    // way as a missing result.
    if (built == BuildEnd::Incomplete || rows.isEmpty()) {
        incompleteMessage();
        endOfPrint(s, screen);
        return PrintEnd::Incomplete;
    }
    // A file name for a web page takes the place of the report: the page's screen is opened and
    // neither ResultsPrinted nor the copy count is touched.
    if (!s.HtmlFileName.trimmed().isEmpty()) {
        if (screen.open)
            screen.open(QString::fromLatin1(resultsseam::PrintHtml), QString::fromLatin1(evresultsseam::PrintHtmlCaption));
        endOfPrint(s, screen);
        return PrintEnd::WebPage;
    }
    s.ResultsPrinted = true;
    s.PrintCopies = qint16(o.combonumprint);
    bool printed = false;
    if (s.PrintCopies > 0) {
        // A header that cannot be written is only logged; the report is still printed.
        try {
            SetReportHeader();
        } catch (const DbError& e) {
            qCWarning(lcEventResults) << "report header not written:" << e.what();
        }
        const bool toPrinter = s.PrintToPrinter == 1;
        // The team score table is counted only if the mode starts with "1". An empty table means
        // the layout without scores.
        const bool scores = CurrentTeamScoresMode().startsWith(QLatin1Char('1')) &&
                            ValInt(text(meetState().ReportDatabase->scalar(QStringLiteral("SELECT count(*) FROM hstable")))) > 0;
        const QString name = eventResultsTemplate(o, toPrinter, scores);
        const QString folder = meetState().ReportFolder;
        // Folder "reports" gives "reports/zarnevresults1.rpt"; with no folder set, the bare file
        // name is used.
        const QString path = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + name + QStringLiteral(".rpt");
        if (toPrinter)
            PrintReportNow(path, 0, s.PrintCopies, QString::fromLatin1(evresultsmsg::DocumentName),
                           QStringLiteral("Event %1").arg(s.EventNumber));
        else
            PrintReport(path, 0, s.PrintCopies);
        printed = true;
    }
    // Taken before endOfPrint sets the flag to 1; read afterwards, a preview would pass for a
    // printout and start the automatic steps.
    const bool automatic = printed && s.PrintToPrinter == 1;
    endOfPrint(s, screen);
    const QString autoOptions = setupValue(SetupAutoPrintOptions);
    // The fifth character switches the automatic steps on, the first asks for award labels, the
    // second moves to the next event. "11001" does both, "11000" does neither. A short setting
    // gives empty texts and counts as off.
    if (automatic && autoOptions.mid(4, 1) == QLatin1String("1")) {
        s.AutoPrintRunning = true;
        if (autoOptions.mid(0, 1) == QLatin1String("1"))
            saveServices().awardLabels(s);
        if (autoOptions.mid(1, 1) == QLatin1String("1") && screen.next)
            screen.next();
        s.AutoPrintRunning = false;
    }
    // Set once more because the label and next-event callbacks have run since endOfPrint and may
    // have changed both.
    s.PrintToPrinter = 1;
    s.ScreenBusy = false;
    return PrintEnd::Printed;
}

// A busy screen is turned away here; EventResultsPrint has no such test of its own.
PrintEnd previewEventResults(ResultsScreenState& s, const EventResultsOptions& o, const EventResultsScreen& screen)
{
    if (s.ScreenBusy)
        return PrintEnd::Refused;
    if (screen.hideInserter)
        screen.hideInserter();
    if (const SaveOutcome saved = saveChangedRows(s, screen); saved != SaveOutcome::Saved) {
        // After Failed the typed value was refused and stays on the screen for correction, so the
        // grid is reloaded only for the other outcomes.
        if (saved != SaveOutcome::Failed && screen.reload)
            screen.reload();
        s.SaveRefused = 0;
        return PrintEnd::Refused;
    }
    if (screen.EraseWatches)
        screen.EraseWatches();
    s.FinishOrder = false;
    s.PrintToPrinter = 0;
    const PrintEnd end = EventResultsPrint(s, o, screen);
    // Reset only after the print, which reads the first character to choose the layout. The
    // leading "0" turns team scores off for later previews.
    CurrentTeamScoresMode() = QStringLiteral("0B");
    if (screen.CloseInsert)
        screen.CloseInsert();
    return end;
}
