#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/sheetsteps.h"
#include "store/currentevent.h"
#include "store/meetstate.h"

namespace
{

const char* const CommonColumns =
    "entries.eid, entries.seedcourse, entries.ovc, entries.exhibition, entries.event, entries.seedtime, "
    "entries.finalheat, entries.finallane, entries.prelimheat, athletes.unat, athletes.nickname, "
    "athletes.reg, "
    "athletes.schoolyr, athletes.sex, athletes.first, athletes.last, athletes.age, teams.teamid, "
    "teams.namee, "
    "teams.initials";
const char* const Joins = " FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id "
                          "INNER JOIN teams ON athletes.club = teams.teamid";
const char* const NotScratched = "val(entries.scr) <> -1 AND val(entries.bonus) <> -1";

enum class Kind { A, B, C, D, E, F, G };

// The WHERE clause with its bound values.
struct Filter {
    QString text;
    QVariantList values;

    void add(const QString& test, const QVariantList& v = {})
    {
        text += QStringLiteral(" AND ") + test;
        values += v;
    }
};

Filter baseFilter(qint16 event, bool finalPlaced = false)
{
    Filter f;
    f.text = QStringLiteral("entries.event = ? AND ") + QLatin1String(NotScratched);
    f.values = {int(event)};
    if (finalPlaced)
        f.add(QStringLiteral("val(entries.finalheat) > 0 AND val(entries.finallane) > 0"));
    return f;
}

// The highest final heat of the event (rule L): in the prelims round of every entry, in the finals
// round of those not scratched and not bonus.
qint16 highestFinalHeat(qint16 event, bool finals)
{
    QString sql = QStringLiteral("SELECT MAX(val(entries.finalheat)) FROM entries WHERE entries.event = ?");
    if (finals)
        sql += QStringLiteral(" AND ") + QLatin1String(NotScratched);
    return static_cast<qint16>(ValInt(meetDatabase().scalar(sql, {int(event)}).toString()));
}

void ruleL(HeatSheetBuilder& s, Filter& f, const QString& format, bool finals)
{
    const double fmt = Val(format);
    if (fmt != 2 && fmt != 3)
        return;
    const qint16 m = highestFinalHeat(s.EventNum, finals);
    const bool fastFirst = currentEvent().CurFinalLetter == QLatin1String("F");
    const qint16 k = fmt == 2 ? 1 : 2;
    s.FinalHeatLimit = 0;
    qint16 limit = m;
    bool above = false;
    if (!finals) {
        if (fastFirst) {
            limit = m >= k + 1 ? k : m;
            above = true;
        } else {
            limit = m >= k + 1 ? static_cast<qint16>(m - k) : m;
        }
    } else {
        if (fastFirst) {
            limit = m >= 1 ? k : m;
        } else {
            limit = m >= 1 ? static_cast<qint16>(m - k) : m;
            above = true;
        }
    }
    s.FinalHeatLimit = limit;
    f.add(above ? QStringLiteral("val(entries.finalheat) > ?")
                : QStringLiteral("val(entries.finalheat) <= ?"),
          {int(limit)});
}

// A diving psych sheet reads best first: the scores from the highest, then the codes (NS), then
// the divers without a seed score; slow to fast is the exact reverse.
QString divingPsychOrder(bool reversed)
{
    const QString rank = QStringLiteral(
        "CASE WHEN val(entries.seedtime) = 0 THEN 2 "
        "WHEN val(entries.seedtime) >= 1 AND val(entries.seedtime) < 9999 THEN 0 ELSE 1 END");
    if (reversed)
        return rank + QStringLiteral(" DESC, val(entries.seedtime), athletes.last DESC, athletes.first DESC");
    return rank + QStringLiteral(", val(entries.seedtime) DESC, athletes.last, athletes.first");
}

} // namespace

qint32 teamIdOf(const QString& entry)
{
    return ValInt(entry.mid(50, 10));
}

bool cardsTeamChosen(const HeatSheetOptions& o)
{
    const QString t = o.ComboTeams.trimmed();
    return !t.isEmpty() && !t.startsWith(QLatin1String("ALL TEAMS"));
}

void GetEntrants(const HeatSheetOptions& o, HeatSheetBuilder& s)
{
    s.TotalHeats = 0;
    s.QueryFailed = false;
    const CurrentEvent& cur = currentEvent();
    const QString& format = cur.CurEventFormat;
    const bool pf = isPrelimFinalFormat(format);
    const double fmt = Val(format);
    const bool timedFinalKind = !pf;
    const bool finals = finalsChosen(o);

    try {
        Filter f = baseFilter(s.EventNum);
        const bool subGroupTest = s.SubGroup > 0;
        if (subGroupTest && finals)
            f.add(QStringLiteral("val(entries.multi) = ?"), {int(s.SubGroup)});
        const bool singleTeam = o.opt == sheetdoc::SingleTeam && !o.ComboWhichTeam.trimmed().isEmpty();
        if (singleTeam)
            f.add(QStringLiteral("athletes.club = ?"), {teamIdOf(o.ComboWhichTeam)});

        bool prelimsRound;
        if (s.InSequence)
            prelimsRound = s.RoundCode == QLatin1String("P") ||
                           (s.RoundCode == QLatin1String("F") && timedFinalKind && !finals);
        else
            prelimsRound = !finals;

        Kind kind;
        if (prelimsRound)
            kind = s.DivingSplit ? Kind::C : (pf ? Kind::B : Kind::A);
        else if (pf && !cur.CurDiving && (!s.InSequence || s.RoundCode == QLatin1String("F")))
            kind = Kind::D;
        else if (cur.CurDiving)
            kind = Kind::G;
        else if (s.EarlyResultsPass)
            kind = Kind::F;
        else
            kind = Kind::E;

        const int heatStart = ValInt(o.txtHeatStart);
        const bool ruleH = cardsOrLabels(o) && heatStart > 1 && s.RangePos == s.StartEvent;
        const bool ruleT = cardsOrLabels(o) && cardsTeamChosen(o);
        const bool laneSheet = o.opt == sheetdoc::LaneSheets;
        auto applyH = [&](const char* heat) {
            if (ruleH)
                f.add(QStringLiteral("val(%1) >= ?").arg(QLatin1String(heat)), {heatStart});
        };
        auto applyT = [&] {
            if (ruleT)
                f.add(QStringLiteral("teams.teamid = ?"), {teamIdOf(o.ComboTeams)});
        };
        auto applyLane = [&](const char* lane) {
            if (laneSheet)
                f.add(QStringLiteral("val(%1) = ?").arg(QLatin1String(lane)), {int(s.LanePos)});
        };

        // The direction rule: fastest (or best) first unless asked otherwise.
        const bool ascending = s.InSequence ? cur.CurFinalLetter == QLatin1String("F") : !o.chkslowfast;
        const QString dir = ascending ? QString() : QStringLiteral(" DESC");
        const bool psychDoc = o.opt == sheetdoc::PsychSheets;
        const qint16 psych = (psychDoc && o.OptPsych >= 1 && o.OptPsych <= 3) ? o.OptPsych : 0;
        const QString seed = QStringLiteral("val(entries.seedtime)");
        const QString names = QStringLiteral(", athletes.last, athletes.first");

        QString columns = QLatin1String(CommonColumns);
        QString order = s.EntrantOrder;
        switch (kind) {
        case Kind::A:
        case Kind::B: {
            const bool b = kind == Kind::B;
            const QString heat =
                b ? QStringLiteral("val(entries.prelimheat)") : QStringLiteral("val(entries.finalheat)");
            const QString lane =
                b ? QStringLiteral("val(entries.prelimlane)") : QStringLiteral("val(entries.finallane)");
            applyH(b ? "entries.prelimheat" : "entries.finalheat");
            if (!b)
                ruleL(s, f, format, false);
            applyLane(b ? "entries.prelimlane" : "entries.finallane");
            applyT();
            columns += QStringLiteral(", entries.prelimlane");
            // Heat order whenever the driver lists the event heat by heat, so that its heat blocks hold.
            const bool heatLayout = !s.PsychMode;
            if (laneSheet)
                order = heat;
            else if (o.opt == sheetdoc::MeetDuration)
                order = heat + QStringLiteral(", ") + seed + QStringLiteral(" DESC");
            else if (heatLayout)
                order = heat + QStringLiteral(", ") + lane;
            else if (psychDoc && psych == 1 && cur.CurDiving)
                order = divingPsychOrder(o.chkslowfast);
            else if (psychDoc && psych == 1)
                order = seed + (o.chkslowfast ? QStringLiteral(" DESC") : QString()) + names;
            else if (psychDoc && psych == 2)
                order = QStringLiteral("teams.namee") + names;
            else if (psychDoc)
                order = QStringLiteral("teams.namee, ") + seed +
                        (o.chkslowfast ? QString() : QStringLiteral(" DESC"));
            else
                order = seed + dir + names;
            break;
        }
        case Kind::C: {
            // Mended: the filters of the other kinds apply, and a seed of exactly 1 is listed.
            const char* heat = pf ? "entries.prelimheat" : "entries.finalheat";
            applyH(heat);
            applyT();
            f.add(s.ScoredPass ? QStringLiteral("val(entries.seedtime) < 1")
                               : QStringLiteral("val(entries.seedtime) >= 1"));
            s.ScoredPass = !s.ScoredPass;
            order = QStringLiteral("val(entries.finalheat) DESC");
            break;
        }
        case Kind::D:
        case Kind::E: {
            if (kind == Kind::D) {
                f = baseFilter(s.EventNum, true);
                if (subGroupTest)
                    f.add(QStringLiteral("val(entries.multi) = ?"), {int(s.SubGroup)});
                if (singleTeam)
                    f.add(QStringLiteral("athletes.club = ?"), {teamIdOf(o.ComboWhichTeam)});
                applyH("entries.finalheat");
            } else if (fmt == 2 || fmt == 3) {
                ruleL(s, f, format, true);
            } else if (fmt != 7) {
                // A timed final shows nothing in the finals document.
                f.add(QStringLiteral("entries.event <> ?"), {int(s.EventNum)});
            }
            applyLane("entries.finallane");
            applyT();
            columns += QStringLiteral(", entries.prelimtime");
            const QString heat = QStringLiteral("val(entries.finalheat)");
            const QString place = QStringLiteral("val(entries.prelimplace)");
            if (laneSheet)
                order = heat;
            else if (o.opt == sheetdoc::MeetDuration)
                order = heat + QStringLiteral(", val(entries.prelimtime) DESC");
            else if (!s.PsychMode)
                order = heat + QStringLiteral(", val(entries.finallane)");
            else if (psych == 1)
                order = place + dir;
            else if (psych == 2)
                order = QStringLiteral("teams.namee") + names;
            else if (psych == 3)
                order = QStringLiteral("teams.namee, ") + place;
            else
                order = place + dir;
            break;
        }
        case Kind::F:
            f.add(QStringLiteral("val(entries.finaltime) > 0"));
            applyT();
            order = QStringLiteral("val(entries.finaltime)");
            s.PsychMode = true;
            columns += QStringLiteral(", entries.prelimtime, entries.finaltime");
            break;
        case Kind::G:
            // Mended: the filters of the other kinds apply.
            f.add(QStringLiteral("val(entries.finalheat) > 0"));
            applyH("entries.finalheat");
            applyT();
            columns += QStringLiteral(", entries.prelimtime");
            order = QStringLiteral("val(entries.finalheat)");
            break;
        }
        if (kind != Kind::C && kind != Kind::G)
            s.EntrantOrder = order;
        s.EntrantFilter = f.text;
        s.EntrantValues = f.values;

        const QString sql = QStringLiteral("SELECT ") + columns + QLatin1String(Joins) +
                            QStringLiteral(" WHERE ") + f.text + QStringLiteral(" ORDER BY ") + order;
        s.Entrants = meetDatabase().openRecordset(sql, f.values);

        if (kind == Kind::A || kind == Kind::B || kind == Kind::D || kind == Kind::E) {
            const char* heat = kind == Kind::B ? "prelimheat" : "finalheat";
            const int col = s.Entrants.fieldIndex(QString::fromLatin1(heat));
            for (s.Entrants.moveFirst(); !s.Entrants.eof(); s.Entrants.moveNext()) {
                const qint32 h = ValInt(s.Entrants.field(col).toString());
                if (h > s.TotalHeats)
                    s.TotalHeats = static_cast<qint16>(h);
            }
        }
        s.Entrants.moveFirst();
    } catch (const DbError&) {
        MsgBox(QString::fromLatin1(sheetmsg::NotSeeded) + QLatin1Char('\r') + QLatin1Char('\r') +
                   QLatin1String(sheetmsg::ReSeed) + QLatin1Char('\r') + QLatin1Char('\r') +
                   QLatin1String(sheetmsg::ReturnToSeed),
               vb::Critical, QString::fromLatin1(sheetmsg::Reminder));
        s.QueryFailed = true;
    }
}
