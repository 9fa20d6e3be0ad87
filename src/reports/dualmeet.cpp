#include "reports/dualmeet.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"
#include "reports/specialcommon.h"
#include "reports/specialreports.h"
#include "results/agebounds.h"
#include "scoring/scoringrun.h"
#include "store/currentevent.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"
#include "store/updateschema.h"
#include "store/updsql.h"

#include <algorithm>

using specialtext::cell;

namespace
{

bool realTimeForTie(const QString& time)
{
    const double v = Val(time);
    return v > 0 && v < 9999;
}

float pointsAt(const QVector<float>& points, int place)
{
    return place >= 0 && place < points.size() ? points[place] : 0.0F;
}

} // namespace

DualPlaces dualPlaces(const QVector<DualSwim>& swims, const DualRules& rules)
{
    const int n = std::max(rules.pointsLength, int(swims.size()) + 10);
    DualPlaces out;
    out.number = QVector<int>(n + 1, 0);
    out.points = QVector<float>(n + 1, 0.0F);
    QVector<float> table = rules.points;
    table.resize(n + 1);

    int c = 0;
    int t = 1;
    QString previous;
    const auto closeTie = [&](int from, int to) { // places from..to share
        float sum = 0.0F;
        for (int i = from; i <= to; ++i)
            sum += pointsAt(table, i);
        const float share = sum / float(to - from + 1);
        for (int i = from; i <= to; ++i) {
            out.points[i] = share;
            out.number[i] = from;
        }
    };
    for (const DualSwim& s : swims) {
        if (!s.passedOver()) {
            ++c;
            out.number[c] = c;
        }
        const bool ties = !s.passedOver() && s.finalTime == previous && realTimeForTie(s.finalTime);
        if (ties) {
            ++t;
        } else if (!s.passedOver()) {
            if (t >= 2)
                closeTie(c - t, c - 1);
            out.points[c] = pointsAt(table, c);
            t = 1;
        }
        if (!s.passedOver())
            previous = s.finalTime;
    }
    if (t >= 2)
        closeTie(c - t + 1, c);

    if (rules.firstOnly) {
        out.points[1] = pointsAt(table, 1);
        for (int i = 2; i < out.points.size(); ++i)
            out.points[i] = 0.0F;
    }
    return out;
}

DualRows dualRows(const QVector<DualSwim>& swims, const DualRules& rules, const DualPlaces& places)
{
    DualRows out;
    int r[3] = {0, 0, 0}; // rows used, by team
    int s[3] = {0, 0, 0}; // swims shown, by team
    int p = 0;
    int k = 0;
    const int howMany = rules.howMany;
    const auto rowAt = [&](int team, int row) -> DualRow* {
        if (row < 1 || row > 24)
            return nullptr; // past the team's 24 cells
        return team == 1 ? &out.team1[row - 1] : &out.team2[row - 1];
    };
    for (const DualSwim& sw : swims) {
        const int team = sw.team == 2 ? 2 : 1;
        if (!(howMany > r[team]))
            continue;
        // a. Row and name.
        bool counted = false;
        bool twoRows = false;
        if (rules.relay && rules.relayNames) {
            ++r[team];
            counted = true;
            if (sw.relayLegs.size() >= 4) {
                const auto pair = [&](int i) {
                    return (sw.relayLegs[i].trimmed().left(9) + QLatin1Char(',') + sw.relayLegs[i + 1].trimmed())
                        .left(20);
                };
                if (DualRow* row = rowAt(team, r[team]))
                    row->name = pair(0);
                ++r[team];
                if (DualRow* row = rowAt(team, r[team]))
                    row->name = pair(2);
                twoRows = true;
            }
        }
        if (!twoRows) {
            if (!counted)
                ++r[team];
            const QString name = rules.relay ? sw.last.trimmed() + QLatin1Char(' ') + sw.first.trimmed()
                                             : sw.last.trimmed() + QLatin1Char(',') + sw.first.trimmed();
            if (DualRow* row = rowAt(team, r[team]))
                row->name = name.left(20);
        }
        // b. Time and place. An exhibition or unplaced swim takes no place, so it does not move the
        // display position on: the swims after it keep their own places and points.
        if (!sw.passedOver())
            ++p;
        ++s[team];
        const double timeValue = Val(sw.finalTime);
        // A code takes no place or points: a swim's is stored above 9999, a dive's at 1 or below.
        const bool code = rules.diving ? timeValue <= 1 : timeValue > 9999;
        QString place;
        if (sw.exhibition)
            place = QStringLiteral("EX");
        else if (sw.unplaced)
            place.clear();
        else {
            place = rules.storedResults ? sw.storedPlace
                                        : QString::number(p < places.number.size() ? places.number[p] : 0);
            if (Val(place) == 0)
                place.clear();
        }
        if (code)
            place.clear();
        // c. Points.
        QString points;
        const bool overIndiv = rules.individual && r[team] > rules.indivLimit;
        const bool overRelay = rules.relay && s[team] > rules.relayLimit;
        const bool scores =
            !sw.passedOver() && ((rules.individual && !overIndiv) || (rules.relay && !overRelay));
        if (scores) {
            const int at = p - k;
            const float v = at >= 0 && at < places.points.size() ? places.points[at] : 0.0F;
            points = specialtext::oneDecimal(v, 1);
        } else if ((overIndiv || overRelay) && !sw.passedOver()) {
            ++k;
        }
        if (rules.storedResults && !sw.unplaced)
            points = sw.storedPoints;
        if (Val(points) == 0 || code)
            points.clear();
        if (DualRow* row = rowAt(team, r[team])) {
            row->time = sw.finalTime;
            row->place = place;
            row->points = points;
        }
    }
    return out;
}

QString dualPointsLine(const QString& head, const QVector<float>& points, int length)
{
    QString line = head;
    for (int i = 1; i <= length && i < points.size(); ++i) {
        if (!(points[i] > 0))
            break;
        line += specialtext::general(points[i]) + QLatin1Char(',');
    }
    line.chop(1);
    return line;
}

namespace
{

// getpoints: the points table of one kind ("I" or "R"); length 0 for any other kind.
void getpoints(Database& db, const QString& kind, QVector<float>& points, int& length)
{
    points = QVector<float>(1, 0.0F);
    length = 0;
    if (kind != QLatin1String("I") && kind != QLatin1String("R"))
        return;
    const QString column = kind == QLatin1String("I") ? QStringLiteral("INDIV") : QStringLiteral("RELAY");
    QVector<QPair<int, float>> found;
    int highest = 0;
    for (Recordset rs = db.openRecordset(QStringLiteral("SELECT PLACE, ") + column +
                                         QStringLiteral(" FROM points ORDER BY PLACE"));
         !rs.eof(); rs.moveNext()) {
        const float v = static_cast<float>(Val(rs.field(1).toString()));
        const int place = rs.field(0).toInt();
        if (!(v > 0) || place < 0 || place > 32767)
            continue;
        found.append({place, v});
        highest = std::max(highest, place);
    }
    if (found.isEmpty())
        return;
    length = highest + 10;
    points = QVector<float>(length + 1, 0.0F);
    for (const auto& [place, v] : found)
        points[place] = v;
}

struct DualTeam {
    qint32 id = 0;
    QString name;
};

const char* const kNameFields[2][6] = {{"record1", "record2", "NAME1", "NAME2", "NAME3", "NAME4"},
                                       {"record3", "record4", "NAME5", "NAME6", "NAME7", "NAME8"}};

// The two teams' running scores over a run of the sheet, in thousandths of a point (index 0 team 1).
struct DualScore {
    qint64 running[2] = {0, 0};
};

// A team score as the sheet prints it, in the old sheet's "##0.0" form (60.5, 0.0); stored points
// of more decimals round to it.
QString dualScoreText(qint64 thousandths)
{
    return specialtext::oneDecimal(double(thousandths) / 1000.0, 1);
}

// What a run reads once, before its events.
struct SheetSettings {
    int indivLimit = 999;
    int relayLimit = 999;
    bool firstOnlyRule = false;
    bool firstHeat = false;
    bool lastHeat = false;
    bool storedResults = false;
    QString indivLine;
    QString relayLine;
};

// The two teams other than the unattached one, by name.
QVector<DualTeam> dualTeams(Database& db)
{
    QVector<DualTeam> teams;
    for (Recordset rs =
             db.openRecordset(QStringLiteral("SELECT TEAMID, NAMEE, INITIALS FROM teams ORDER BY NAMEE"));
         !rs.eof(); rs.moveNext()) {
        if (IsUnattached(rs.field(2).toString()))
            continue;
        teams.append({rs.field(0).toInt(), rs.field(1).toString().trimmed().left(25)});
    }
    return teams;
}

// Scorer limits, the first-only and heat rules, stored results and the two points lines.
SheetSettings sheetSettings(Database& db)
{
    SheetSettings s;
    const QString scoring = setupValue(SetupScoringOptions);
    const bool restrict = Mid(scoring, 6, 1) == QLatin1String("2");
    s.indivLimit = restrict ? ValInt(Mid(scoring, 9, 3)) : 999;
    s.relayLimit = restrict ? ValInt(Mid(scoring, 12, 3)) : 999;
    s.firstOnlyRule = restrict && Mid(scoring, 15, 1) == QLatin1String("1");
    s.firstHeat = Mid(scoring, 19, 1) == QLatin1String("1");
    s.lastHeat = Mid(scoring, 20, 1) == QLatin1String("1");
    s.storedResults = setupValue(SetupFeatureFlagT).trimmed() == QLatin1String("Y") ||
                      setupValue(SetupFeatureFlagP).trimmed() == QLatin1String("Y");
    QVector<float> points;
    int length = 0;
    getpoints(db, QStringLiteral("I"), points, length);
    s.indivLine = dualPointsLine(QStringLiteral("INDIV: "), points, length).left(35);
    getpoints(db, QStringLiteral("R"), points, length);
    s.relayLine = dualPointsLine(QStringLiteral("RELAY: "), points, length).left(30);
    return s;
}

DualRules eventRules(Database& db, const CurrentEvent& cur, const SheetSettings& settings,
                     const SpecialReportOptions& options)
{
    DualRules rules;
    getpoints(db, cur.CurEventIR, rules.points, rules.pointsLength);
    rules.relay = cur.CurEventIR == QLatin1String("R");
    rules.diving = cur.CurDiving != 0;
    rules.individual = cur.CurEventIR == QLatin1String("I");
    rules.indivLimit = settings.indivLimit;
    rules.relayLimit = settings.relayLimit;
    rules.howMany = options.combohowmany <= 0 ? 24 : options.combohowmany;
    rules.relayNames = options.chkrelaynames;
    rules.storedResults = settings.storedResults;
    return rules;
}

// Whether a swim of either team that counts has no final time yet: a time that reads 0 or is blank
// (the save writes a blank); in a two-round event only a swim seeded into a final heat counts.
bool resultsMissing(Database& db, qint16 event, const QVariant& t1, const QVariant& t2, bool twoRounds)
{
    return db.scalar(
                 QStringLiteral("SELECT COUNT(*) FROM entries INNER JOIN athletes ON athletes.ID = "
                                "entries.ATHLETEID WHERE entries.EVENT = ? AND athletes.CLUB IN (?, ?) "
                                "AND ifnull(entries.scr, 0) <> -1 AND ifnull(entries.Bonus, 0) <> -1 "
                                "AND val(ifnull(entries.FINALTIME, '')) = 0") +
                     (twoRounds ? QStringLiteral(" AND val(ifnull(entries.FINALHEAT, '')) > 0") : QString()),
                 {event, t1, t2})
               .toInt() > 0;
}

// The heat that alone scores (0: every heat).
int scoredHeat(Database& db, qint16 event, const SheetSettings& settings)
{
    if (settings.lastHeat)
        return db
            .scalar(QStringLiteral("SELECT max(FINALHEAT) FROM entries WHERE EVENT = ? AND "
                                   "ifnull(scr, 0) <> -1 AND ifnull(Bonus, 0) <> -1"),
                    {event})
            .toInt();
    return settings.firstHeat ? 1 : 0;
}

// The event's swims of the two teams in sheet order; a relay takes its legs' names when they are
// printed.
QVector<DualSwim> swimList(Database& db, Statement& legs, qint16 event, const QVector<DualTeam>& teams,
                           int heat, const DualRules& rules, const SpecialReportOptions& options)
{
    const QVariant t1 = teams[0].id, t2 = teams[1].id;
    QVector<DualSwim> chosen, others;
    const auto choose = [&](DualSwim& s) {
        if (rules.relay && rules.relayNames) {
            legs.reset();
            legs.bindAll({event, s.team == 1 ? t1 : t2, s.first.left(1)});
            while (legs.step())
                s.relayLegs << legs.value(0).toString();
        }
        chosen.append(s);
    };
    for (Recordset rs = db.openRecordset(
             QStringLiteral(
                 "SELECT entries.EXHIBITION, athletes.LAST, athletes.FIRST, entries.FINALTIME, "
                 "entries.FINALPLACE, entries.FINALPOINTS, athletes.CLUB, entries.FINALHEAT, "
                 "entries.MULTI, athletes.SEX, entries.MASTERSPLACE "
                 "FROM entries INNER JOIN athletes ON athletes.ID = entries.ATHLETEID "
                 "WHERE entries.EVENT = ? AND athletes.CLUB IN (?, ?) AND ifnull(entries.scr, 0) "
                 "<> -1 AND ifnull(entries.Bonus, 0) <> -1 AND val(entries.FINALTIME) > 0 "
                 // A swim stored at place 0 is listed after the placed ones.
                 "ORDER BY val(ifnull(entries.FINALPLACE, '')) <= 0, ifnull(entries.FINALPLACE, 0), "
                 "entries.rowid"),
             {event, t1, t2});
         !rs.eof(); rs.moveNext()) {
        DualSwim s;
        s.exhibition = rs.field(0).toInt() == -1;
        if (s.exhibition && !options.chkEXH)
            continue;
        s.last = rs.field(1).toString();
        s.first = rs.field(2).toString();
        s.finalTime = rs.field(3).toString();
        s.storedPlace = rs.field(4).toString();
        s.unplaced = !s.exhibition && Val(s.storedPlace) <= 0;
        s.multi = ValInt(rs.field(8).toString());
        s.sex = rs.field(9).toString().trimmed().toUpper();
        s.mastersGroup = rs.field(10).toString().left(7);
        s.storedPoints = rs.field(5).toString();
        s.team = rs.field(6).toInt() == teams[0].id ? 1 : 2;
        if (heat > 0 && rs.field(7).toInt() != heat) {
            if (options.chkEXH)
                others.append(s);
            continue;
        }
        choose(s);
    }
    for (DualSwim& s : others)
        choose(s);
    return chosen;
}

// A group of an event's swims that the save places apart: a sub group of a multi-age event, a sex
// of a mixed timed final. An event placed as one group has one group that takes every swim.
struct DualGroup {
    bool whole = true;
    int multi = 0;
    QString sex; // empty: either
    // A masters age group (MASTERSPLACE's sex and age), "*" the swims of none; empty: not masters.
    QString masters;
    QString label;
    bool holds(const DualSwim& s) const
    {
        if (masters == QLatin1String("*"))
            return s.mastersGroup.trimmed().isEmpty();
        if (!masters.isEmpty())
            return s.mastersGroup == masters;
        return whole || (s.multi == multi && (sex.isEmpty() || s.sex == sex));
    }
};

// A masters age group's label, as the event print heads it ("Women 25-29").
QString mastersGroupLabel(const QString& group, bool relay)
{
    QVector<qint16> il, ih, rl, rh;
    qint16 ic = 0, rc = 0;
    LoadAgeGroups(1, il, ih, rl, rh, ic, rc);
    const QVector<qint16>& lows = relay ? rl : il;
    const QVector<qint16>& highs = relay ? rh : ih;
    const QChar sex = group.isEmpty() ? QChar() : group.at(0);
    const QString word = sex == u'F'   ? (relay ? QStringLiteral("Female") : QStringLiteral("Women"))
                         : sex == u'M' ? (relay ? QStringLiteral("Male") : QStringLiteral("Men"))
                                       : QStringLiteral("Mixed");
    const int age = ValInt(group.mid(1, 6));
    for (int k = int(lows.size()) - 1; k >= 1; --k) {
        if (lows.at(k) > age)
            continue;
        const int high = highs.value(k);
        return word + QLatin1Char(' ') + QString::number(lows.at(k)) +
               (relay && high > 998 ? QStringLiteral("+") : QLatin1Char('-') + QString::number(high));
    }
    return group.mid(1).trimmed().isEmpty() ? word : word + QLatin1Char(' ') + group.mid(1).trimmed();
}

// A masters timed final is placed by age group (and sex, as the event separates them): each group
// the save placed apart is scored apart, in the order of its sex and age.
QVector<DualGroup> mastersGroups(const CurrentEvent& cur, const QVector<DualSwim>& swims)
{
    QVector<DualGroup> groups;
    for (const DualSwim& s : swims) {
        if (s.mastersGroup.trimmed().isEmpty())
            continue;
        if (std::any_of(groups.cbegin(), groups.cend(),
                        [&](const DualGroup& g) { return g.masters == s.mastersGroup; }))
            continue;
        DualGroup g;
        g.whole = false;
        g.masters = s.mastersGroup;
        g.label = mastersGroupLabel(s.mastersGroup, cur.CurEventIR == QLatin1String("R"));
        groups.append(g);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const DualGroup& a, const DualGroup& b) {
        return std::make_pair(a.masters.left(1), ValInt(a.masters.mid(1))) <
               std::make_pair(b.masters.left(1), ValInt(b.masters.mid(1)));
    });
    // Swims the save left without a masters place (a code, no result) go with no group's points.
    if (std::any_of(swims.cbegin(), swims.cend(),
                    [](const DualSwim& s) { return s.mastersGroup.trimmed().isEmpty(); })) {
        DualGroup rest;
        rest.whole = false;
        rest.masters = QStringLiteral("*");
        groups.append(rest);
    }
    return groups;
}

// The age label of a sub group, as Meet Results prints it.
QString subGroupLabel(int low, int high)
{
    if (low > 0 && high == 109)
        return QString::number(low) + QStringLiteral("&OV");
    if (low > 0 && high > 0)
        return QString::number(low) + QLatin1Char('-') + QString::number(high);
    if (low == 0 && high > 0)
        return QString::number(high) + QStringLiteral("&UN");
    return QString();
}

// The groups of the event that hold swims, in the order Meet Results prints them: by sub group, and
// in a mixed timed final the girls, the mixed relay teams, then the boys.
QVector<DualGroup> dualGroups(qint16 event, const CurrentEvent& cur, const QVector<DualSwim>& swims)
{
    if (meetState().MastersMeet != 0 && !isPrelimFinalFormat(cur.CurEventFormat)) {
        const QVector<DualGroup> masters = mastersGroups(cur, swims);
        if (!masters.isEmpty())
            return masters;
    }
    const bool multiAge = cur.CurMultiAge != 0;
    const bool bySex = cur.CurEventSex == QLatin1String("X") && !isPrelimFinalFormat(cur.CurEventFormat);
    if (!multiAge && !bySex)
        return {DualGroup{}};
    QVector<qint16> low, high;
    qint16 count = 0;
    if (multiAge) {
        qint16 n = event;
        GetSubAgeGroups(low, high, n, count);
    }
    const auto sexRank = [](const QString& sex) {
        return sex == QLatin1String("F")   ? 0
               : sex == QLatin1String("X") ? 1
               : sex == QLatin1String("M") ? 2
                                           : 3;
    };
    QVector<DualGroup> groups;
    for (const DualSwim& s : swims) {
        DualGroup g;
        g.whole = false;
        g.multi = multiAge ? s.multi : 0;
        g.sex = bySex ? s.sex : QString();
        const auto same = [&](const DualGroup& o) { return o.multi == g.multi && o.sex == g.sex; };
        if (std::any_of(groups.cbegin(), groups.cend(), same))
            continue;
        QStringList label;
        if (multiAge)
            label << subGroupLabel(low.value(g.multi), high.value(g.multi));
        if (g.sex == QLatin1String("F"))
            label << QStringLiteral("GIRLS");
        else if (g.sex == QLatin1String("M"))
            label << QStringLiteral("BOYS");
        label.removeAll(QString());
        g.label = label.join(QLatin1Char(' '));
        groups.append(g);
    }
    std::stable_sort(groups.begin(), groups.end(), [&](const DualGroup& a, const DualGroup& b) {
        return std::make_pair(a.multi, sexRank(a.sex)) < std::make_pair(b.multi, sexRank(b.sex));
    });
    if (groups.isEmpty())
        groups.append(DualGroup{});
    return groups;
}

// Whether only one of the two teams has a swim that counts in the event's group.
bool oneTeamOnly(Database& db, qint16 event, const QVariant& t1, const QVariant& t2, const DualGroup& group)
{
    QString sql = QStringLiteral("SELECT COUNT(DISTINCT athletes.CLUB) FROM entries INNER JOIN athletes "
                                 "ON athletes.ID = entries.ATHLETEID WHERE entries.EVENT = ? AND "
                                 "athletes.CLUB IN (?, ?) AND ifnull(entries.scr, 0) <> -1 AND "
                                 "ifnull(entries.Bonus, 0) <> -1 AND ifnull(entries.EXHIBITION, 0) <> -1");
    QVariantList values{event, t1, t2};
    if (!group.masters.isEmpty()) {
        sql += QStringLiteral(" AND substr(ifnull(entries.MASTERSPLACE, ''), 1, 7) = ?");
        values << group.masters;
    } else if (!group.whole) {
        sql += QStringLiteral(" AND val(ifnull(entries.MULTI, '')) = ?");
        values << group.multi;
        if (!group.sex.isEmpty()) {
            sql += QStringLiteral(" AND upper(trim(ifnull(athletes.SEX, ''))) = ?");
            values << group.sex;
        }
    }
    return db.scalar(sql, values).toInt() == 1;
}

// The fields of one team's rows: names, times, places and points.
void setTeamCells(ScratchRows& rows, int t, const DualRow (&team)[24], bool diving)
{
    QString tm, pl, pt;
    for (const DualRow& row : team) {
        const QString shown = row.time.isEmpty() ? QString() : SecondsToTime(row.time, diving);
        tm += cell(shown.trimmed(), 8);
        pl += cell(row.place.trimmed(), 2);
        pt += cell(row.points.trimmed(), 6);
    }
    for (int f = 0; f < 6; ++f) {
        QString names;
        for (int i = f * 4; i < f * 4 + 4; ++i)
            names += cell(team[i].name, 20);
        rows.set(QString::fromLatin1(kNameFields[t][f]), names);
    }
    rows.set(t == 0 ? QStringLiteral("TM1") : QStringLiteral("TM2"), tm);
    rows.set(t == 0 ? QStringLiteral("PL1") : QStringLiteral("PL2"), pl);
    rows.set(t == 0 ? QStringLiteral("PT1") : QStringLiteral("PT2"), pt);
}

// The event heading (with the group's label), the team names and the points lines of an event's row.
void setEventTexts(ScratchRows& rows, qint16 event, const QString& groupLabel, const QVector<DualTeam>& teams,
                   const SheetSettings& settings)
{
    QString text, line;
    bool found = false;
    GetEventName(event, true, text, found, line);
    // The whole column text after the number: cut to its first ten columns, as the sheet once
    // was, the heading lost the age group ("#1 GIRLS  12").
    QString heading = QLatin1Char('#') + QString::number(event) + QLatin1Char(' ') + line.trimmed();
    if (!groupLabel.isEmpty())
        heading += QStringLiteral("  ") + groupLabel;
    rows.set(QStringLiteral("record6"), heading.left(80));
    rows.set(QStringLiteral("evnum"), QString::number(event).left(6));
    rows.set(QStringLiteral("message1"), teams[0].name.left(35));
    rows.set(QStringLiteral("message2"), teams[1].name.left(35));
    rows.set(QStringLiteral("message3"), settings.indivLine);
    rows.set(QStringLiteral("ex1"), settings.relayLine);
}

// The team's points of the event and its running score. The event's points are the sum of the
// points cells printed for it, so the sheet adds up as the director reads it; they are counted in
// thousandths, so that stored points of three decimals add up without drift.
void setTeamScore(ScratchRows& rows, int t, const DualRow (&team)[24], DualScore& score)
{
    qint64 event = 0;
    for (const DualRow& row : team)
        event += qRound64(Val(cell(row.points.trimmed(), 6)) * 1000.0);
    score.running[t] += event;
    rows.set(QString::fromLatin1(t == 0 ? "EVPT1" : "EVPT2"), dualScoreText(event));
    rows.set(QString::fromLatin1(t == 0 ? "RUN1" : "RUN2"), dualScoreText(score.running[t]));
}

// The columns the sheet adds to `stable`, for a table made before them.
void ensureScoreColumns(Database& db)
{
    const updateschema::Table& table = updateschema::stable();
    for (const SchemaField& f : table.added)
        if (!updsql::hasColumn(db, QString::fromLatin1(table.name), QString::fromLatin1(f.name)))
            updsql::addField(db, QString::fromLatin1(table.name), f);
}

// One event of the range: its row of `stable`. False when the event still lacks results (told).
bool writeEvent(Database& db, ScratchRows& rows, Statement& legs, qint16 event,
                const QVector<DualTeam>& teams, const SheetSettings& settings,
                const SpecialReportOptions& options, DualScore& score)
{
    GetEventData(event);
    const CurrentEvent cur = currentEvent();
    DualRules rules = eventRules(db, cur, settings, options);
    const QVariant t1 = teams[0].id, t2 = teams[1].id;
    if (resultsMissing(db, event, t1, t2, isPrelimFinalFormat(cur.CurEventFormat)))
        return false;
    const int heat = scoredHeat(db, event, settings);
    const QVector<DualSwim> all = swimList(db, legs, event, teams, cur.CurDiving ? 0 : heat, rules, options);
    // Each group is scored as an event of its own, on a row of its own.
    for (const DualGroup& group : dualGroups(event, cur, all)) {
        QVector<DualSwim> chosen;
        for (const DualSwim& s : all)
            if (group.holds(s))
                chosen.append(s);
        if (settings.firstOnlyRule)
            rules.firstOnly = oneTeamOnly(db, event, t1, t2, group);
        const DualPlaces places = dualPlaces(chosen, rules);
        const DualRows laid = dualRows(chosen, rules, places);

        rows.clear();
        setTeamCells(rows, 0, laid.team1, cur.CurDiving != 0);
        setTeamCells(rows, 1, laid.team2, cur.CurDiving != 0);
        setTeamScore(rows, 0, laid.team1, score);
        setTeamScore(rows, 1, laid.team2, score);
        setEventTexts(rows, event, group.label, teams, settings);
        rows.write();
    }
    return true;
}

const QStringList& stableFields()
{
    static const QStringList fields{
        "record1",  "record2",  "record3", "record4", "NAME1", "NAME2", "NAME3", "NAME4", "NAME5", "NAME6",
        "NAME7",    "NAME8",    "record6", "TM1",     "TM2",   "PL1",   "PL2",   "PT1",   "PT2",   "message1",
        "message2", "message3", "ex1",     "evnum",   "EVPT1", "EVPT2", "RUN1",  "RUN2"};
    return fields;
}

} // namespace

void DUALMEETRES(const SpecialReportOptions& options, SpecialReportRun& run,
                 const SpecialReportContext& context)
{
    const auto hide = [&] {
        if (context.hideBar)
            context.hideBar();
    };
    try {
        Database& db = meetDatabase();
        const QVector<DualTeam> teams = dualTeams(db);
        if (teams.size() != 2) {
            hide();
            MsgBox(QString::fromLatin1(specialmsg::NotDualMeet), vb::OKOnly, QStringLiteral("Reminder"));
            return;
        }
        Database& report = meetState().ReportDatabase ? *meetState().ReportDatabase : db;
        const SheetSettings settings = sheetSettings(db);
        Statement legs = db.prepare(QStringLiteral(
            "SELECT athletes.LAST FROM relaynames INNER JOIN athletes ON athletes.ID = relaynames.NAMEE "
            "WHERE relaynames.EVENT = ? AND relaynames.TEAM = ? AND relaynames.LETTER = ? ORDER BY "
            "relaynames.rowid"));

        ensureScoreColumns(report);
        Transaction tx(report);
        report.execute(QStringLiteral("DELETE FROM stable"));
        ScratchRows rows(report, QStringLiteral("stable"), stableFields());
        DualScore score;
        const qint16 step = run.IndexStep == 0 ? 1 : run.IndexStep;
        const qint16 last = run.LastIndex;
        for (int position = run.FirstIndex; step > 0 ? position <= last : position >= last;
             position += step) {
            if (context.dobar)
                context.dobar(position, last);
            const qint16 event = specialReportEvent(options, run, qint16(position));
            if (!writeEvent(db, rows, legs, event, teams, settings, options, score)) {
                tx.commit(); // the rows of the earlier events stay until the next run
                hide();
                MsgBox(QString::fromLatin1(specialmsg::EnterResults).arg(event), vb::OKOnly, QString());
                return;
            }
        }
        tx.commit();
        hide();
        SetReportHeader();
        PrintReport(specialtext::templatePath("zarndual.rpt"), 0, 0);
    } catch (const DbError& e) {
        hide();
        MsgBox(QString::fromLatin1(specialmsg::Failed).arg(e.reason()), vb::Exclamation, QString());
    }
}
