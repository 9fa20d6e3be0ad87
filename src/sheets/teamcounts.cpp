/*
 * Builds and prints two reports on the teams: entries per team and warm-up lists. Both read the
 * teams once, work out which events count, and run grouped queries that give a number per team id.
 * The counts are written to scratch tables inside sheetwork::buildRows, and printWithHeader then
 * starts the report. The range or sequence in use is kept in the shared builder state, which both
 * functions read and change.
 */
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "sheets/othersheets.h"
#include "sheets/sheetscratch.h"
#include "sheets/sheetsteps.h"
#include "store/eventlists.h"
#include "store/meetstate.h"

#include <QHash>

#include <algorithm>

// Expects a two-digit hour, with or without the colon. "07:30" with "A" becomes "0730", then
// "07:30", loses its leading zero and ends as "7:30AM". If either value is Null the text is empty.
QString warmupClock(const QVariant& time, const QVariant& ampm)
{
    if (time.isNull() || ampm.isNull())
        return QString();
    QString t = time.toString();
    const int colon = t.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        t.remove(colon, 1);
    t = t.left(4).leftJustified(4, QLatin1Char(' '));
    QString text = t.left(2) + QLatin1Char(':') + t.mid(2, 2);
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text + ampm.toString() + QLatin1Char('M');
}

namespace
{

struct TeamRow {
    qint32 id = 0;
    QString name;
    QString initials;
};

// The order by name matters to both reports: one prints in it, and the other falls back on it for
// teams with equal counts.
QList<TeamRow> allTeams()
{
    QList<TeamRow> out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT teams.namee, teams.initials, teams.teamid FROM teams ORDER BY teams.namee"));
    for (; !rs.eof(); rs.moveNext())
        out.append({ValInt(rs.field(2).toString()), rs.field(0).toString(), rs.field(1).toString()});
    return out;
}

// An event filter: none (the whole meet), or the listed event numbers (bound).
struct EventFilter {
    bool all = true;
    QVariantList events;
    // Holds placeholders only; the numbers themselves are bound by countsByTeam. Events 3 and 5
    // give " AND entries.event IN (?, ?)", and the whole meet gives no condition.
    QString sql() const
    {
        return all ? QString() : QStringLiteral(" AND entries.event IN (%1)").arg(sheetwork::marks(events.size()));
    }
};

// Per team: the count of a grouped statement whose first column is the team id.
QHash<qint32, qint32> countsByTeam(const QString& sql, const EventFilter& f, const QVariantList& before = {})
{
    // The values in `before` are bound first because their placeholder stands ahead of the filter
    // in the statements. A team without matching rows is missing from the result, and callers read
    // it with value(), which gives 0.
    QHash<qint32, qint32> out;
    Recordset rs = meetDatabase().openRecordset(sql.arg(f.sql()), before + f.events);
    for (; !rs.eof(); rs.moveNext())
        out.insert(ValInt(rs.field(0).toString()), ValInt(rs.field(1).toString()));
    return out;
}

// Entries of the team's individual ('I') or relay ('R') athletes, not scratched, not bonus.
const char* const EntryCount =
    "SELECT athletes.club, COUNT(*) FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id "
    "WHERE athletes.ir = ? AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1%1 GROUP BY athletes.club";
// Distinct individual swimmers of one sex with an entry in the filter.
const char* const SwimmerCount =
    "SELECT athletes.club, COUNT(DISTINCT athletes.id) FROM entries INNER JOIN athletes ON entries.athleteid = "
    "athletes.id WHERE athletes.ir = 'I' AND athletes.sex = ?%1 GROUP BY athletes.club";
// The same, counting only entries that are neither scratched nor bonus.
const char* const StartingCount =
    "SELECT athletes.club, COUNT(DISTINCT athletes.id) FROM entries INNER JOIN athletes ON entries.athleteid = "
    "athletes.id WHERE athletes.ir = 'I' AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1 AND "
    "athletes.sex = ?%1 GROUP BY athletes.club";

// The events of a sequence (its allsequences rows).
QVariantList sequenceEvents(qint16 id)
{
    // An event listed twice does no harm, as the numbers serve only in an IN test and in the check
    // for an empty list.
    QVariantList out;
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT evnum FROM allsequences WHERE sequ = ? ORDER BY \"order\""), {int(id)});
    for (; !rs.eof(); rs.moveNext())
        out << ValInt(rs.field(0).toString());
    return out;
}

QVariantList rangeEvents(const HeatSheetBuilder& s)
{
    QVariantList out;
    // The test of the step keeps a zero or negative one from looping without end. Events 1 to 9
    // with step 2 give 1, 3, 5, 7, 9, and a start beyond the end gives an empty list.
    for (qint32 n = s.StartEvent; s.EventStep > 0 && n <= s.EndEvent; n += s.EventStep)
        out << n;
    return out;
}

// Runs after the rows are committed. LINE3 is written after SetReportHeader, into the first row of
// generic, and an empty line3 leaves that field as the header step left it. A failure in either
// step is shown and nothing prints.
void printWithHeader(const char* name, const QString& line3 = QString())
{
    try {
        SetReportHeader();
        if (!line3.isEmpty())
            meetState().ReportDatabase->execute(
                QStringLiteral("UPDATE generic SET LINE3 = ? WHERE rowid = (SELECT MIN(rowid) FROM generic)"), {line3});
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    PrintReport(QString::fromLatin1(name), 0, 0);
}

} // namespace

// Writes a row for each team with entries, then a rule and a row of totals. Teams and event range
// are settled before the transaction starts, so when there is no team or the range is refused, the
// scratch table keeps its old rows.
void ENTRIESPERTEAM(const SheetChoices& choices, SheetContext& context)
{
    HeatSheetBuilder& s = context.state;
    // A copy, because opt is changed for the range step below and the caller's choices must stay
    // as they are.
    HeatSheetOptions o = choices.options;
    o.opt = 5;
    QList<TeamRow> teams;
    try {
        teams = allTeams();
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(othersheetmsg::NotBuilt) + QStringLiteral("\r\r") + e.message(), vb::Critical,
               QString::fromLatin1(sheetmsg::BuildFailedTitle));
        return;
    }
    if (teams.isEmpty()) {
        MsgBox(QString::fromLatin1(othersheetmsg::NoTeams), vb::OKOnly, QString());
        return;
    }
    EventFilter filter;
    QString sequenceName;
    // With other values the range step is skipped and the filter admits the whole meet.
    if (choices.OptWholeMeet == 1) {
        if (!sheetwork::rangeReady(o, s))
            return;
        if (o.optnumbers == 4) {
            // The running order is read from index 1, so the count is one less than the size. max
            // keeps an empty list from giving -1.
            const int count = std::max<int>(0, static_cast<int>(s.SequenceOrders.size()) - 1);
            if (count > 0) {
                filter.all = false;
                // Only the rows at the orders of the sequence's running order.
                Recordset rs = meetDatabase().openRecordset(
                    QStringLiteral("SELECT \"order\", evnum FROM allsequences WHERE sequ = ?"),
                    {int(s.ActiveSequenceId)});
                // Where several rows share an order, the contains test keeps the first one read; a
                // plain insert would keep the last.
                QHash<qint32, qint32> byOrder;
                for (; !rs.eof(); rs.moveNext())
                    if (!byOrder.contains(ValInt(rs.field(0).toString())))
                        byOrder.insert(ValInt(rs.field(0).toString()), ValInt(rs.field(1).toString()));
                // Follows the running order and passes over orders that have no row in
                // allsequences.
                for (int p = 1; p <= count; ++p)
                    if (byOrder.contains(s.SequenceOrders.value(p)))
                        filter.events << byOrder.value(s.SequenceOrders.value(p));
            }
            sequenceName = meetDatabase()
                               .scalar(QStringLiteral("SELECT namee FROM sequences WHERE sid = ? ORDER BY rowid"),
                                       {int(s.ActiveSequenceId)})
                               .toString()
                               .trimmed();
        } else {
            filter.all = false;
            filter.events = rangeEvents(s);
        }
    }
    // A filter that admits no event counts nothing.
    if (!filter.all && filter.events.isEmpty())
        filter.events << -32768;

    // The lambda captures by reference, which holds because buildRows calls it before it returns.
    const bool built = sheetwork::buildRows(context, [&](Database& report) {
        ScratchWriter w(report, s.ReportTableName,
                        {QStringLiteral("MESSAGE1"), QStringLiteral("MESSAGE2"), QStringLiteral("RECORD1"),
                         QStringLiteral("RECORD2"), QStringLiteral("RECORD3"), QStringLiteral("RECORD4"),
                         QStringLiteral("RECORD5")});
        w.clear();
        // Each query covers all the teams at once, so the loop below only looks numbers up. These
        // two count entries and the next two count people: a swimmer in three events adds 3 to the
        // individual entries but 1 to the males or females.
        const auto individual = countsByTeam(QString::fromLatin1(EntryCount), filter, {QStringLiteral("I")});
        const auto relays = countsByTeam(QString::fromLatin1(EntryCount), filter, {QStringLiteral("R")});
        // SwimmerCount does not look at scratches or bonus entries, so these numbers can include
        // swimmers whose entries are missing from the two counts above.
        const auto male = countsByTeam(QString::fromLatin1(SwimmerCount), filter, {QStringLiteral("M")});
        const auto female = countsByTeam(QString::fromLatin1(SwimmerCount), filter, {QStringLiteral("F")});
        qint32 tm = 0, tf = 0, tr = 0, ti = 0;
        for (const TeamRow& t : teams) {
            // The test looks at entries, not swimmers. A team whose entries are all scratched is
            // left out, and since the sums are added after this test, its swimmers do not enter
            // the totals either.
            const qint32 i = individual.value(t.id), r = relays.value(t.id);
            // A team with relays only keeps its row and its relays.
            if (i == 0 && r == 0)
                continue;
            const qint32 mm = male.value(t.id), ff = female.value(t.id);
            w.begin();
            w.set(QStringLiteral("MESSAGE1"), t.name);
            w.set(QStringLiteral("MESSAGE2"), t.initials);
            w.set(QStringLiteral("RECORD4"), QStringLiteral("Male=%1").arg(mm));
            w.set(QStringLiteral("RECORD5"), QStringLiteral("Female=%1").arg(ff));
            // The total is that of swimmers, male plus female: 12 and 15 give "TOTAL=27". Entries
            // stand apart in RECORD2 for relays and RECORD3 for individuals.
            w.set(QStringLiteral("RECORD1"), QStringLiteral("TOTAL=%1").arg(mm + ff));
            w.set(QStringLiteral("RECORD2"), QString::number(r));
            w.set(QStringLiteral("RECORD3"), QString::number(i));
            w.write();
            tm += mm;
            tf += ff;
            tr += r;
            ti += i;
        }
        // The rule row and the totals row are written after the teams so that they follow them in
        // the table. RECORD4 and RECORD5 of the rule row stay Null.
        w.begin();
        w.set(QStringLiteral("MESSAGE1"), QStringLiteral(" "));
        w.set(QStringLiteral("MESSAGE2"), QStringLiteral(" "));
        w.set(QStringLiteral("RECORD1"), QString(31, QLatin1Char('_')));
        w.set(QStringLiteral("RECORD2"), QStringLiteral("     _____"));
        w.set(QStringLiteral("RECORD3"), QStringLiteral("     _____"));
        w.write();
        w.begin();
        w.set(QStringLiteral("MESSAGE1"), QStringLiteral("      TOTALS"));
        w.set(QStringLiteral("MESSAGE2"), QStringLiteral(" "));
        w.set(QStringLiteral("RECORD4"), QStringLiteral("Male=%1").arg(tm));
        w.set(QStringLiteral("RECORD5"), QStringLiteral("Female=%1").arg(tf));
        w.set(QStringLiteral("RECORD1"), QStringLiteral("TOTAL=%1").arg(tm + tf));
        w.set(QStringLiteral("RECORD2"), QString::number(tr));
        w.set(QStringLiteral("RECORD3"), QString::number(ti));
        w.write();
    });
    // buildRows has already told the user about the failure.
    if (!built)
        return;
    printWithHeader("zarnentriescount",
                    sequenceName.isEmpty() ? QString() : QStringLiteral("SEQUENCE: ") + sequenceName);
}

// Counts the starting swimmers of each team for one or more passes, a pass being a sequence or the
// chosen range of events. hstable2 receives every team, while the report table receives only teams
// with swimmers, the largest first. For a range, the start, end and step are taken from the
// builder state as they stand, so the range step must have run before the call.
void WARMUPLISTS(const SheetChoices& choices, SheetContext& context)
{
    HeatSheetBuilder& s = context.state;
    const HeatSheetOptions& o = choices.options;
    // value() gives an empty text for an index outside the list, such as -1, and the sequence id
    // then reads as 0.
    const QString chosen = choices.sequenceItems.value(choices.sequenceIndex);
    const bool all = chosen.startsWith(QLatin1String("ALL for TimeLine/WarmUp"));
    const bool bySequence = o.optnumbers == 4;
    // The passes: one per sequence item under ALL (never the first item or the ALL item), else one.
    struct Pass {
        qint32 number = 1;
        qint16 id = 0;
    };
    QList<Pass> passes;
    if (bySequence && all) {
        // The number of a pass is the item's place in the list, so it can have gaps: with the ALL
        // item at place 2 of items 0 to 3, the passes are numbered 1 and 3.
        for (int k = 1; k < choices.sequenceItems.size(); ++k) {
            const QString item = choices.sequenceItems[k];
            if (item.startsWith(QLatin1String("ALL for TimeLine/WarmUp")))
                continue;
            passes.append({k, static_cast<qint16>(ValInt(item.mid(40, 5)))});
        }
    } else {
        passes.append({1, static_cast<qint16>(ValInt(chosen.mid(40, 5)))});
    }

    // Carries the finding out of the lambda, so that the message appears after the transaction has
    // ended. The early return below still commits the two emptied tables.
    bool noTeams = false;
    const bool built = sheetwork::buildRows(context, [&](Database& report) {
        ScratchWriter list(report, QStringLiteral("hstable2"),
                           {QStringLiteral("record1"), QStringLiteral("record2"), QStringLiteral("record3"),
                            QStringLiteral("record4"), QStringLiteral("record5"), QStringLiteral("order"),
                            QStringLiteral("cut1"), QStringLiteral("cut2"), QStringLiteral("cut3")});
        ScratchWriter w(report, s.ReportTableName,
                        {QStringLiteral("order"), QStringLiteral("record1"), QStringLiteral("record2"),
                         QStringLiteral("record3"), QStringLiteral("record4"), QStringLiteral("record5"),
                         QStringLiteral("cut1"), QStringLiteral("cut2"), QStringLiteral("cut3"), QStringLiteral("next"),
                         QStringLiteral("message1"), QStringLiteral("message2"), QStringLiteral("message3"),
                         QStringLiteral("newpage")});
        list.clear();
        w.clear();
        const QList<TeamRow> teams = allTeams();
        if (teams.isEmpty()) {
            noTeams = true;
            return;
        }
        for (const Pass& pass : passes) {
            // Starts afresh for each pass, so neither events nor captions carry over from the
            // sequence before.
            EventFilter filter;
            filter.all = false;
            QString cut1, cut2, cut3;
            if (bySequence) {
                s.ActiveSequenceId = pass.id;
                qint16 count = 0;
                QVector<qint16> orders;
                bool missing = false;
                // When the sequence is missing or has no orders, the event list stays empty and
                // the pass is skipped further down.
                GetSequenceOrder(count, orders, pass.id, missing);
                if (!missing && count > 0) {
                    s.SequenceOrders = orders;
                    filter.events = sequenceEvents(pass.id);
                }
                // The captions come from the first matching row. Without one they stay empty, but
                // the teams are still counted.
                Recordset seq = meetDatabase().openRecordset(
                    QStringLiteral("SELECT namee, start, ampm, day, warmuptime, warmupap FROM sequences WHERE sid = ? "
                                   "AND val(day) <> 999 ORDER BY rowid"),
                    {int(pass.id)});
                if (!seq.eof()) {
                    const QString name = seq.field(0).toString();
                    cut1 = name + QStringLiteral("-Starts: ") + warmupClock(seq.field(1), seq.field(2));
                    cut2 = name + QStringLiteral("-WARM UP STARTS: ") + warmupClock(seq.field(4), seq.field(5));
                    cut3 = QStringLiteral("Day ") + seq.field(3).toString() + QStringLiteral(" of Meet");
                }
            } else {
                // The caption names the range and its parity: start 1, end 20 and optnumbers 3
                // give "Events 1-20 Odd".
                filter.events = rangeEvents(s);
                cut2 = QStringLiteral("Events %1-%2").arg(s.StartEvent).arg(s.EndEvent);
                if (o.optnumbers == 2)
                    cut2 += QStringLiteral(" Even");
                else if (o.optnumbers == 3)
                    cut2 += QStringLiteral(" Odd");
            }
            // A sequence without rounds writes nothing for its pass.
            if (filter.events.isEmpty())
                continue;
            // StartingCount leaves out relays as well as scratched and bonus entries, and counts a
            // swimmer once however many events he or she has in the pass.
            const auto female = countsByTeam(QString::fromLatin1(StartingCount), filter, {QStringLiteral("F")});
            const auto male = countsByTeam(QString::fromLatin1(StartingCount), filter, {QStringLiteral("M")});
            struct Count {
                // Points into the teams list, which is const and outlives the counted rows, so
                // sorting them moves only the pointer and two numbers.
                const TeamRow* team;
                qint32 f, m;
            };
            QList<Count> counted;
            qint32 tf = 0, tm = 0;
            for (const TeamRow& t : teams) {
                const qint32 f = female.value(t.id), m = male.value(t.id);
                // Written before the test for swimmers, so teams with a count of 0 appear in
                // hstable2.
                list.begin();
                list.set(QStringLiteral("record1"), t.initials);
                list.set(QStringLiteral("record2"), t.name);
                list.set(QStringLiteral("record3"), QString::number(f));
                list.set(QStringLiteral("record4"), QString::number(m));
                list.set(QStringLiteral("record5"), QString::number(f + m));
                list.set(QStringLiteral("order"), pass.number);
                list.set(QStringLiteral("cut1"), cut1);
                list.set(QStringLiteral("cut2"), cut2);
                list.set(QStringLiteral("cut3"), cut3);
                list.write();
                tf += f;
                tm += m;
                if (f + m > 0)
                    counted.append({&t, f, m});
            }
            // Stable sorting keeps teams with equal totals in order of name. Totals of A 12, B 20
            // and C 12 come out as B, A, C.
            std::stable_sort(counted.begin(), counted.end(),
                             [](const Count& a, const Count& b) { return a.f + a.m > b.f + b.m; });
            // Needs a second loop because each row carries the totals of the whole pass, which are
            // known only when all the teams have been counted.
            for (const Count& c : counted) {
                w.begin();
                w.set(QStringLiteral("order"), pass.number);
                w.set(QStringLiteral("record1"), c.team->initials);
                w.set(QStringLiteral("record2"), c.team->name.toUpper());
                w.set(QStringLiteral("record3"), QString::number(c.f));
                w.set(QStringLiteral("record4"), QString::number(c.m));
                w.set(QStringLiteral("record5"), QString::number(c.f + c.m));
                w.set(QStringLiteral("cut1"), cut1);
                w.set(QStringLiteral("cut2"), cut2);
                w.set(QStringLiteral("cut3"), cut3);
                // Holds the same sum as record5, but as a number instead of text.
                w.set(QStringLiteral("next"), c.f + c.m);
                w.set(QStringLiteral("message1"), QStringLiteral("TOTAL: %1").arg(tf + tm));
                w.set(QStringLiteral("message2"), QStringLiteral("Female: %1").arg(tf));
                w.set(QStringLiteral("message3"), QStringLiteral("Male: %1").arg(tm));
                w.set(QStringLiteral("newpage"), o.ChkNewPage ? QStringLiteral("Y") : QStringLiteral("N"));
                w.write();
            }
        }
    });
    if (!built)
        return;
    // Nothing is printed in this case, although the build itself succeeded.
    if (noTeams) {
        MsgBox(QString::fromLatin1(othersheetmsg::NoTeams), vb::OKOnly, QString());
        return;
    }
    printWithHeader("zarnwarmup");
}
