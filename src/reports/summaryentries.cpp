/*
 * Builds the meet entries list, the fee totals, the three after-meet athlete lists and the
 * check-in sheets from the meet database. The report bodies run inside summaryRun, turn query
 * records into SummaryRow values keyed by report column, and pass them with a SummaryOutput to
 * summaryFinish, whose result they return; an early exit returns -1. Where rowsOut is tested, a
 * null pointer means that messages may be shown. Queries use positional parameters, so conditions
 * and values must be added in the same order. The check-in sheets also write to the caller's
 * choices.
 */
#include "reports/summaryentries.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/meetstate.h"
#include "store/sessionpick.h"
#include "store/timetext.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Cuts as well as pads, so the result has exactly width characters. The check-in event lines are
// later read back by column and depend on this.
QString fixed(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

// The last-name range condition of the check-in sheets; nothing for A to Z or a reversed range.
void addNameRange(QString& where, QVariantList& params, const SummaryChoices& c)
{
    const QString start = c.TxtAlphaStart;
    const QString end = c.TxtAlphaEnd;
    // With the full range no condition is added, which also keeps athletes whose last name is
    // blank or starts with something other than a letter; a range such as B to Z leaves the blank
    // ones out. The bounds are compared as given with an upper-case initial, so they have to be
    // capitals.
    if ((start == QLatin1String("A") && end == QLatin1String("Z")) || start > end)
        return;
    where += QStringLiteral(" AND upper(substr(trim(athletes.last), 1, 1)) >= ? AND "
                            "upper(substr(trim(athletes.last), 1, 1)) <= ?");
    // The two values must follow whatever params already holds, because the question marks in
    // where are filled by position.
    params << start << end;
}

// The event text of the entries and check-in lines: number in 4, sex, age group, distance, stroke.
QString eventText(int number, const QString& sex, const QString& ageGroup, const QVariant& distance,
                  const QString& stroke)
{
    // Event 5 for F, 11-12, 100 and Free gives "5   F 11-12 100 Free". The number takes four
    // columns, so the words start at the same place for short and long numbers.
    return fixed(QString::number(number), 4) + sex.trimmed() + QLatin1Char(' ') + ageGroup.trimmed() +
           QLatin1Char(' ') + summaryText(distance).trimmed() + QLatin1Char(' ') + stroke.trimmed();
}

QString commonSequenceText(const SummaryState& s)
{
    return QStringLiteral("Sequence: ") + s.SelectedSequenceName.toUpper();
}

} // namespace

// ---- Money ----

qint64 amountInCents(const QString& text)
{
    // Money is handled as whole cents, so sums over many entries carry no binary rounding. Blanks
    // are removed everywhere, also between digits: "1 250" reads as 1250.
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    // Every part is optional, so the pattern matches any text and reading simply ends at the first
    // character that does not fit. "12.5x" gives 1250 cents, while text that starts with a letter
    // or a currency sign gives 0.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        return 0;
    // Fifteen digits at most keep the value times 100 well inside 64 bits. Longer input keeps its
    // leading digits.
    const qint64 whole = m.captured(2).left(15).toLongLong();
    // Padding before the cut makes both short and long fractions two digits: "5" becomes "500" and
    // then 50, an absent fraction becomes 00, and "345" becomes 34, cut and not rounded.
    const qint64 fraction = (m.captured(3) + QStringLiteral("00")).left(2).toLongLong();
    const qint64 cents = whole * 100 + fraction;
    return m.captured(1) == QLatin1String("-") ? -cents : cents;
}

QString centsText(qint64 cents)
{
    // The sign is split off first because -5 / 100 is 0 and would lose it, and -5 % 100 is
    // negative. For -5 the parts are "-", 0 and "05", which gives "-0.05".
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.') +
           QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

// ---- Meet entries ----

int meetentries(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return summaryRun(s, [&] {
        // Index 1 asks for relays, 2 for both kinds through an empty filter, and any other value
        // for individual athletes.
        const QString ir = c.OptIRB == 1 ? QStringLiteral("R") : c.OptIRB == 2 ? QString() : QStringLiteral("I");
        AthleteSelection sel = Selection(c, s, ir, c.ChkBonus);
        // The loops below depend on this order. The columns ahead of athletes.id keep an athlete's
        // entries next to each other, so one pass can gather them, and entries.event last lets the
        // relay legs be merged into a list that already ascends.
        sel.order = QStringLiteral(" ORDER BY teams.namee, athletes.ir, athletes.last, athletes.id, athletes.first, "
                                   "entries.event");
        Recordset rs = summarySelect(QStringLiteral("entries.ri, entries.prelimlane, entries.prelimheat, "
                                                    "entries.finalheat, entries.finallane, entries.seedtime, "
                                                    "entries.event, athletes.club, athletes.dob, athletes.age, "
                                                    "entries.athleteid, athletes.sex, athletes.first, athletes.last, "
                                                    "teams.namee"),
                                     sel);
        if (rs.eof()) {
            MsgBox(S(summarymsg::NoData), vb::OKOnly + vb::Information, S(summarymsg::NoMeetEntriesTitle));
            return -1;
        }
        SummaryOutput out;
        out.title = c.ChkBonus ? QStringLiteral("BONUS Meet Entries") : QStringLiteral("Meet Entries");
        out.templateName = QStringLiteral("entries");
        out.emptyText = S(summarymsg::NoData);
        out.emptyTitle = S(summarymsg::NoMeetEntriesTitle);
        const bool diving = currentEvent().CurDiving != 0;
        Database& db = meetDatabase();
        // An event number can have several rows, so the first stored one supplies the text. The
        // statement is prepared once and is reset and bound again for each entry.
        Statement eventOf = db.prepare(QStringLiteral(
            "SELECT agegroup, eventsex, eventdist, shortstroke, \"desc\" FROM events WHERE eventnum = ? ORDER BY rowid "
            "LIMIT 1"));
        // relaynames.namee is matched with an athlete id here, not with a name.
        Statement legsOf = db.prepare(QStringLiteral("SELECT relayid, letter, event, position FROM relaynames "
                                                     "WHERE team = ? AND namee = ? ORDER BY event"));
        // A leg has no heat, lane or seed of its own, so they come from the relay's entry, found
        // by its eid and the event. The column order matches the arguments of fill.
        Statement relayOf = db.prepare(QStringLiteral(
            "SELECT entries.prelimlane, entries.prelimheat, entries.finalheat, entries.finallane, entries.seedtime, "
            "events.agegroup, events.eventsex, events.eventdist, events.shortstroke, events.\"desc\" FROM events "
            "INNER JOIN entries ON entries.event = events.eventnum WHERE entries.eid = ? AND entries.event = ? "
            "ORDER BY events.rowid LIMIT 1"));
        // details stays false when the event is not found; the line then keeps its place and event
        // number, but its text, seed, heat and lane remain empty.
        struct Line {
            int event = 0;
            QString letter, position;
            bool details = false;
            QString text, seed, heat, lane;
        };
        // The event text, seed and the heat and lane of the first swim (final fields for the
        // timed-final formats, prelim fields otherwise).
        const auto fill = [&](Line& l, const QVariant& prelimLane, const QVariant& prelimHeat, const QVariant& finalHeat,
                              const QVariant& finalLane, const QVariant& seed, const QVariant& ageGroup,
                              const QVariant& sex, const QVariant& distance, const QVariant& stroke,
                              const QVariant& desc) {
            l.details = true;
            // Each text is brought to 26 characters because up to three of them are joined in one
            // report column and have to line up there.
            l.text = fixed(eventText(l.event, summaryText(sex), summaryText(ageGroup), distance, summaryText(stroke)), 26);
            l.seed = fixed(SecondsToTime(summaryText(seed), diving), 10).trimmed();
            const int format = ValInt(summaryText(desc));
            // A format of 2 takes the final heat and lane, a format of 5 those of the prelims. An
            // entry without a heat or lane reads as 0 and prints as H0L0.
            const bool timedFinal = format <= 3 || format == 7;
            l.heat = QString::number((timedFinal ? finalHeat : prelimHeat).toInt());
            l.lane = QString::number((timedFinal ? finalLane : prelimLane).toInt());
        };
        QVector<SummaryRow> rows;
        // There is no moveNext at this level: the inner loop takes at least one record and stops
        // at the next athlete. That is also why skipping an athlete further down cannot repeat the
        // same record.
        while (!rs.eof()) {
            const qint32 athlete = rs.field(10).toInt();
            QList<Line> lines;
            QString ri;
            SummaryAthlete a;
            QVariant dob, club;
            while (!rs.eof() && rs.field(10).toInt() == athlete) {
                Line l;
                l.event = rs.field(6).toInt();
                eventOf.reset();
                eventOf.bindAll({l.event});
                if (eventOf.step())
                    fill(l, rs.field(1), rs.field(2), rs.field(3), rs.field(4), rs.field(5), eventOf.value(0),
                         eventOf.value(1), eventOf.value(2), eventOf.value(3), eventOf.value(4));
                lines << l;
                // These are overwritten by each entry. Birth date, club and athlete data are the
                // same in all of an athlete's records, but ri is the value of the last entry read.
                ri = summaryText(rs.field(0)).trimmed();
                club = rs.field(7);
                dob = rs.field(8);
                // Reading starts at column 9, athletes.age. The fields are taken by position
                // throughout, so a column added to the SELECT belongs at its end, or the indexes
                // have to change with it.
                a.read(rs, 9);
                rs.moveNext();
            }
            // The relay legs of the athlete, each after every line of its event number.
            legsOf.reset();
            legsOf.bindAll({club, athlete});
            struct Leg {
                QVariant relay;
                QString letter;
                int event, position;
            };
            QList<Leg> legs;
            while (legsOf.step())
                legs << Leg{legsOf.value(0), summaryText(legsOf.value(1)), legsOf.value(2).toInt(),
                            legsOf.value(3).toInt()};
            for (const Leg& g : legs) {
                Line l;
                l.event = g.event;
                l.letter = g.letter;
                l.position = QStringLiteral("[%1]").arg(g.position);
                relayOf.reset();
                relayOf.bindAll({g.relay, g.event});
                if (relayOf.step())
                    fill(l, relayOf.value(0), relayOf.value(1), relayOf.value(2), relayOf.value(3), relayOf.value(4),
                         relayOf.value(5), relayOf.value(6), relayOf.value(7), relayOf.value(8), relayOf.value(9));
                // The first line with a higher event number marks the place. With lines for events
                // 3 and 7, a leg in event 5 goes between them and a leg in event 7 goes behind the
                // 7; without a higher number the leg is appended.
                const auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& x) { return x.event > l.event; });
                lines.insert(at, l);
            }
            // The lines ascend, so the first one has the lowest event number. If that is zero or
            // less, the athlete gets no row at all.
            if (lines.isEmpty() || lines.first().event <= 0)
                continue;
            SummaryRow row;
            addAthleteColumns(row, c, s, a);
            if (c.OptOrder == 0)
                row[QStringLiteral("MESSAGE1")] = a.team.trimmed().left(30).toUpper();
            // The birth date is printed for individual entries only; others get a blank.
            row[QStringLiteral("RELAY1")] = ri == QLatin1String("I") ? summaryDateText(dob) : QStringLiteral(" ");
            // Three texts share a column, so sixteen lines fit into six: the last line has k = 15,
            // and 15 / 3 is 5.
            QString texts[6];
            // The 16 lowest event numbers, stopping at a line without a positive event number.
            for (int k = 0; k < lines.size() && k < 16 && lines.at(k).event > 0; ++k) {
                const Line& l = lines.at(k);
                if (l.details)
                    texts[k / 3] += l.text;
                // The columns of one line are found by fixed offsets: seeds in splits7 to
                // splits22, heats and lanes in splits30 to splits45, letters and positions in
                // splits48 to splits63. The fourth line, k = 3, uses splits10, splits33 and
                // splits51, and its text opens splits2. The offsets belong to the template and
                // have to change together with it.
                row[QStringLiteral("splits%1").arg(7 + k)] = l.seed;
                row[QStringLiteral("splits%1").arg(30 + k)] =
                    QStringLiteral("H") + l.heat + QStringLiteral("L") + l.lane;
                // A relay leg gives text such as "A[2]", the relay's letter and the leg's
                // position; for an individual entry both parts are empty.
                row[QStringLiteral("splits%1").arg(48 + k)] = l.letter.trimmed().left(1) + l.position;
            }
            for (int f = 0; f < 6; ++f)
                if (!texts[f].isEmpty())
                    row[QStringLiteral("splits%1").arg(f + 1)] = texts[f];
            rows << row;
        }
        return summaryFinish(out, rows, s, rowsOut);
    });
}

// ---- Fee totals ----

int Fees(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return summaryRun(s, [&] {
        Database& db = meetDatabase();
        QVariantList teamParams;
        QString teamSql = QStringLiteral("SELECT teamid, namee, initials, lsc FROM teams");
        // An index of 1 or more is a chosen team; 0 stands for all teams, which leaves the query
        // without a condition.
        if (c.ComboTeamIndex >= 1) {
            teamSql += QStringLiteral(" WHERE teamid = ?");
            teamParams << summaryChosenTeamId(c);
        }
        Recordset teams = db.openRecordset(teamSql + QStringLiteral(" ORDER BY namee"), teamParams);
        SummaryOutput out;
        // The three boxes are, in order, the charge per team, the facility charge and the athlete
        // charge. The last two are multiplied by the number of athletes further down, the first is
        // not.
        const qint64 teamCharge = amountInCents(c.TxtSurcharge[0]);
        const qint64 facilityCharge = amountInCents(c.TxtSurcharge[1]);
        const qint64 athleteCharge = amountInCents(c.TxtSurcharge[2]);
        out.title = (QStringLiteral("Team SC: $") + centsText(teamCharge) + QStringLiteral("  Fac. SC: $") +
                     centsText(facilityCharge) + QStringLiteral("  Athl SC: $") + centsText(athleteCharge))
                        .left(50);
        out.templateName = QStringLiteral("fees");
        out.emptyText = S(summarymsg::NoData);
        out.emptyTitle = S(summarymsg::NoDataTitle);
        if (teams.eof()) {
            // When a caller collects the rows, nothing is shown and -1 alone tells that there is
            // no team.
            if (!rowsOut) {
                SetReportHeader();
                Moveex1();
                MsgBox(out.emptyText, vb::OKOnly + vb::Information, out.emptyTitle);
            }
            return -1;
        }
        // With any index other than 0, 1 or 2 gender stays empty, and the fee query then has
        // neither the sex condition nor its parameter. Both places test the same string, so the
        // marks and the bound values stay equal in number.
        QString genderText = QStringLiteral(" ");
        QString gender;
        if (c.OptGender == 0) {
            gender = QStringLiteral("M");
            genderText = QStringLiteral("Male Entries Only");
        } else if (c.OptGender == 1) {
            gender = QStringLiteral("F");
            genderText = QStringLiteral("Female Entries Only");
        } else if (c.OptGender == 2) {
            gender = QStringLiteral("X");
            genderText = QStringLiteral("Mixed Entries Only");
        }
        // Each entry charged once, at the fee of its event's main row (SUB empty or "A").
        Statement fees = db.prepare(
            QStringLiteral("SELECT events.fee FROM athletes INNER JOIN entries ON entries.athleteid = athletes.id "
                           "INNER JOIN events ON entries.event = events.eventnum WHERE (length(trim(coalesce(events.sub, "
                           "''))) = 0 OR events.sub = 'A') AND entries.ri = ? AND athletes.club = ?") +
            (gender.isEmpty() ? QString() : QStringLiteral(" AND athletes.sex = ?")));
        Statement swimmers = db.prepare(QStringLiteral(
            "SELECT DISTINCT entries.athleteid FROM entries INNER JOIN athletes ON entries.athleteid = athletes.id "
            "WHERE val(entries.event) > 0 AND athletes.ir = 'I' AND athletes.club = ?"));
        Statement relaySwimmers =
            db.prepare(QStringLiteral("SELECT DISTINCT namee FROM relaynames WHERE team = ?"));
        qint64 totalRelays = 0, totalIndivs = 0, totalAthletes = 0;
        qint64 totalSurcharges = 0, totalRelayFees = 0, totalIndivFees = 0, totalEntryFees = 0, totalDue = 0;
        // Counts the entries of one kind for a team and adds up their fees. The fee is stored as
        // text, so the sum is formed here through amountInCents and not in SQL; an entry with a
        // blank fee raises the count and adds nothing. Both results start from 0 at each call.
        const auto sumFees = [&](const QString& ri, const QVariant& teamId, qint64& count, qint64& cents) {
            QVariantList p{ri, teamId};
            if (!gender.isEmpty())
                p << gender;
            fees.reset();
            fees.bindAll(p);
            count = 0;
            cents = 0;
            while (fees.step()) {
                ++count;
                cents += amountInCents(summaryText(fees.value(0)));
            }
        };
        QVector<SummaryRow> rows;
        for (; !teams.eof(); teams.moveNext()) {
            const QVariant id = teams.field(0);
            SummaryRow row;
            row[QStringLiteral("RELAY3")] = summaryText(teams.field(1)).trimmed();
            row[QStringLiteral("RELAY4")] = summaryText(teams.field(2)).trimmed();
            row[QStringLiteral("RELAY5")] = summaryText(teams.field(3)).trimmed();
            row[QStringLiteral("text1")] = genderText;
            qint64 relays = 0, relayCents = 0, indivs = 0, indivCents = 0;
            sumFees(QStringLiteral("R"), id, relays, relayCents);
            sumFees(QStringLiteral("I"), id, indivs, indivCents);
            // The set joins individual and relay swimmers, so someone who does both is charged
            // once. Ids 4 and 7 from the entries and 7 and 9 from the relays make three athletes.
            QSet<qint64> athletes;
            swimmers.reset();
            swimmers.bindAll({id});
            while (swimmers.step())
                athletes.insert(swimmers.value(0).toLongLong());
            relaySwimmers.reset();
            relaySwimmers.bindAll({id});
            while (relaySwimmers.step())
                athletes.insert(relaySwimmers.value(0).toLongLong());
            const qint64 count = athletes.size();
            // With a team charge of 1000 cents, a facility charge of 200, an athlete charge of 300
            // and 12 athletes this is 1000 + 500 * 12 = 7000, printed as $70.00. A team without
            // athletes still carries the team charge.
            const qint64 surcharges = teamCharge + (facilityCharge + athleteCharge) * count;
            const qint64 entryFees = relayCents + indivCents;
            const qint64 due = entryFees + surcharges;
            row[QStringLiteral("cut1")] = QString::number(relays);
            row[QStringLiteral("cut2")] = QString::number(indivs);
            row[QStringLiteral("cut3")] = QString::number(count);
            row[QStringLiteral("cut4")] = QStringLiteral("$") + centsText(surcharges);
            row[QStringLiteral("cut5")] = QStringLiteral("$") + centsText(relayCents);
            row[QStringLiteral("cut6")] = QStringLiteral("$") + centsText(indivCents);
            row[QStringLiteral("RELAY1")] = QStringLiteral("$") + centsText(entryFees);
            row[QStringLiteral("RELAY2")] = QStringLiteral("$") + centsText(due);
            // The totals are added up from the unformatted cents, so they agree with the printed
            // team lines to the cent.
            totalRelays += relays;
            totalIndivs += indivs;
            totalAthletes += count;
            totalSurcharges += surcharges;
            totalRelayFees += relayCents;
            totalIndivFees += indivCents;
            totalEntryFees += entryFees;
            totalDue += due;
            rows << row;
        }
        // The totals travel as one more row behind the teams, in the splits columns that the team
        // rows leave unset. The template can so tell the two kinds apart, and the row has to stay
        // last.
        SummaryRow totals;
        totals[QStringLiteral("splits1")] = QString::number(totalRelays);
        totals[QStringLiteral("splits2")] = QString::number(totalIndivs);
        totals[QStringLiteral("splits3")] = QString::number(totalAthletes);
        totals[QStringLiteral("splits4")] = QStringLiteral("$") + centsText(totalSurcharges);
        totals[QStringLiteral("splits5")] = QStringLiteral("$") + centsText(totalRelayFees);
        totals[QStringLiteral("splits6")] = QStringLiteral("$") + centsText(totalIndivFees);
        totals[QStringLiteral("splits7")] = QStringLiteral("$") + centsText(totalEntryFees);
        totals[QStringLiteral("splits8")] = QStringLiteral("$") + centsText(totalDue);
        rows << totals;
        return summaryFinish(out, rows, s, rowsOut);
    });
}

// ---- Non-competing athletes, no-shows and scratches ----

namespace
{
// Chooses among the three lists that afterMeet builds: athletes without any real time, athletes
// with a no-show code and athletes with a scratch code.
enum class AfterMeet { NonCompeting, NoShow, Scratch };

// Works in two stages. The selection finds candidate records by the times of single entries; then
// each athlete is looked at once, over all of their entries, and either gets a row or is passed
// over. The three public functions differ only in the kind they hand in.
int afterMeet(AfterMeet kind, const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return summaryRun(s, [&] {
        AthleteSelection sel = Selection(c, s);
        const bool prelims = c.OptPF == 0;
        // A no-show is stored as the time 9999.88 and a scratch as 9999.77. The value is used
        // twice, in the selection and in the search for the athlete's events. It plays no part for
        // the non-competing list.
        const double code = kind == AfterMeet::NoShow ? 9999.88 : 9999.77;
        if (kind == AfterMeet::NonCompeting) {
            // This is only a first sieve over single entries: someone with one empty entry may
            // have a real time in another. The query on all entries of the athlete decides that
            // later.
            sel.where += QStringLiteral(
                " AND (val(entries.prelimtime) = 0 OR val(entries.prelimtime) = 9999.77 OR val(entries.prelimtime) = "
                "9999.55) AND (val(entries.finaltime) = 0 OR val(entries.finaltime) = 9999.77 OR val(entries.finaltime) "
                "= 9999.55)");
        } else {
            sel.where += prelims ? QStringLiteral(" AND val(entries.prelimtime) = ?")
                                 : QStringLiteral(" AND val(entries.finaltime) = ?");
            // Both variants of the condition have exactly one mark, so a single value serves
            // either round.
            sel.params << code;
        }
        Recordset rs = summarySelect(QStringLiteral("athletes.id, athletes.age, athletes.sex, athletes.first, "
                                                    "athletes.last, teams.namee"),
                                     sel);
        SummaryOutput out;
        out.title = kind == AfterMeet::NonCompeting ? QStringLiteral("Non-competing athletes")
                    : kind == AfterMeet::NoShow     ? QStringLiteral("NO SHOW athletes")
                                                    : QStringLiteral("SCRATCHED athletes");
        out.templateName = kind == AfterMeet::NonCompeting ? QStringLiteral("exceptionsnoncompeting")
                                                           : QStringLiteral("exceptionssomenoshows");
        if (rs.eof()) {
            // A caller that collects rows gets -1 without a message.
            if (rowsOut)
                return -1;
            if (kind == AfterMeet::NonCompeting) {
                MsgBox(S(summarymsg::NoSelection), vb::OKOnly + vb::Information, S(summarymsg::NoneTitle));
            } else {
                SetReportHeader();
                Moveex1();
                MsgBox(S(summarymsg::NoExceptions), vb::OKOnly + vb::Information, S(summarymsg::NoExceptionsTitle));
            }
            return -1;
        }
        Database& db = meetDatabase();
        // Competed: a real time (above 0, below 9999) in prelims or finals of any entry, whatever the
        // event's format (a timed final's result is kept as its final time).
        Statement competed = db.prepare(QStringLiteral(
            "SELECT 1 FROM entries WHERE athleteid = ? AND ((val(prelimtime) > 0 AND val(prelimtime) < 9999) OR "
            "(val(finaltime) > 0 AND val(finaltime) < 9999)) LIMIT 1"));
        // One row per entry with the code in the examined round (prelims: prelim-final formats only).
        Statement coded = db.prepare(
            prelims ? QStringLiteral("SELECT entries.event FROM entries WHERE entries.athleteid = ? AND "
                                     "val(entries.prelimtime) = ? AND EXISTS (SELECT 1 FROM events WHERE "
                                     "events.eventnum = entries.event AND val(events.\"desc\") > 3 AND "
                                     "val(events.\"desc\") <> 7) ORDER BY entries.rowid")
                    : QStringLiteral("SELECT entries.event FROM entries WHERE entries.athleteid = ? AND "
                                     "val(entries.finaltime) = ? AND EXISTS (SELECT 1 FROM events WHERE "
                                     "events.eventnum = entries.event) ORDER BY entries.rowid"));
        QVector<SummaryRow> rows;
        qint64 remembered = 0;
        qint32 listed = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(0).toLongLong();
            // Only the record just before is compared, so one row per athlete depends on the
            // selection's order keeping an athlete's records together.
            const bool same = id == remembered;
            remembered = id;
            if (same)
                continue;
            QStringList events;
            if (kind == AfterMeet::NonCompeting) {
                competed.reset();
                competed.bindAll({id});
                // One real time in any event is enough to drop the athlete: an entry without a
                // time in one event and 65.32 in another means that the athlete competed.
                if (competed.step())
                    continue;
            } else {
                coded.reset();
                coded.bindAll({id, code});
                while (coded.step())
                    events << QString::number(coded.value(0).toInt());
                // The selection looks at the time alone, while this query also looks at the event.
                // In the prelims list, an athlete whose only coded prelim time belongs to a format
                // 2 event therefore ends up without events and is left out.
                if (events.isEmpty())
                    continue;
            }
            SummaryRow row;
            addAthleteColumns(row, c, s, summaryText(rs.field(4)), summaryText(rs.field(3)),
                              summaryText(rs.field(5)), rs.field(2), rs.field(1));
            if (kind != AfterMeet::NonCompeting) {
                // Raised only for athletes that get a row, so the numbers run from 1 without gaps.
                // The event numbers follow as text, such as "EVENT(S) 3 12".
                row[QStringLiteral("ORDER")] = ++listed;
                row[QStringLiteral("splits1")] = QStringLiteral("EVENT(S) ") + events.join(QLatin1Char(' '));
            }
            rows << row;
        }
        return summaryFinish(out, rows, s, rowsOut);
    });
}
} // namespace

int NonCompeting(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return afterMeet(AfterMeet::NonCompeting, c, s, rowsOut);
}

int NoShow(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return afterMeet(AfterMeet::NoShow, c, s, rowsOut);
}

int SCRs(const SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    return afterMeet(AfterMeet::Scratch, c, s, rowsOut);
}

// ---- Check-in sheets ----

QString checkInAgeLabel(const QString& low, const QString& high)
{
    // 109 as the high age stands for no upper limit and 0 as the low age for no lower one. 11 and
    // 12 give "11-12", 0 and 8 give "8&UN", 25 and 109 give "25&OV", and 0 and 109 give "OPEN", as
    // does any pair that fits none of the tests.
    const double l = Val(low);
    const double h = Val(high);
    if (l > 0 && h < 109)
        return low + QLatin1Char('-') + high;
    if (l == 0 && h < 109)
        return high + QStringLiteral("&UN");
    if (l > 0 && h == 109)
        return low + QStringLiteral("&OV");
    return QStringLiteral("OPEN");
}

namespace
{
// Lists the seeded athletes event by event in the order of the sequence, one row per entry. With a
// page per team the whole list of rounds is gone through once for each team, so a team's rows lie
// together.
int checkInByEvent(SummaryChoices& c, SummaryState& s, qint16 sequenceId, QVector<SummaryRow>* rowsOut)
{
    Database& db = meetDatabase();
    // The sequence's rounds in order, each (event, round) pair once, each with its own round.
    struct Round {
        int event;
        bool prelim;
    };
    QList<Round> rounds;
    for (Recordset rs = db.openRecordset(
             QStringLiteral("SELECT evnum, pf FROM allsequences WHERE sequ = ? ORDER BY \"ORDER\""), {sequenceId});
         !rs.eof(); rs.moveNext()) {
        // Only P, in either case, is a prelim round; any other value, a blank included, counts as
        // a final.
        const Round r{rs.field(0).toInt(), summaryText(rs.field(1)).trimmed().toUpper() == QLatin1String("P")};
        // The first occurrence keeps its place. A sequence of 3 P, 5 P, 3 F and 3 P leaves 3 P, 5
        // P and 3 F.
        if (std::none_of(rounds.begin(), rounds.end(),
                         [&](const Round& x) { return x.event == r.event && x.prelim == r.prelim; }))
            rounds << r;
    }
    SummaryOutput out;
    out.title = S(summarymsg::CheckInSubtitle);
    out.templateName = QStringLiteral("checkinbyevent");
    out.emptyText = S(summarymsg::NotSeeded);
    out.emptyTitle = S(summarymsg::NoDataTitle);

    // The passes: one per team with "New Page for each TEAM", else one.
    QList<QVariant> passes;
    if (c.ChkTeamPage) {
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT DISTINCT namee, teamid FROM teams ORDER BY namee"));
             !rs.eof(); rs.moveNext())
            passes << rs.field(1);
    } else {
        // A null entry is a pass without a team of its own; the query then falls back to the team
        // chosen on the screen, if there is one.
        passes << QVariant();
    }
    Statement title = db.prepare(QStringLiteral(
        "SELECT eventsex, agegroup, eventdist, shortstroke FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"));
    QVector<SummaryRow> rows;
    qint32 block = 0;
    for (int pass = 0; pass < passes.size(); ++pass) {
        for (const Round& r : rounds) {
            // Counted before the query, so every combination of pass and round has its own number,
            // even one that yields no rows. With three rounds, the second team starts at 4. Gaps
            // do no harm to the order, as the numbers still rise.
            ++block;
            // A heat and a lane above 0 in the round concerned mean that the entry is seeded
            // there. Entries whose scr or bonus is -1 are left out.
            QString where = r.prelim ? QStringLiteral(" WHERE entries.event = ? AND val(entries.prelimheat) > 0 AND "
                                                      "val(entries.prelimlane) > 0")
                                     : QStringLiteral(" WHERE entries.event = ? AND val(entries.finalheat) > 0 AND "
                                                      "val(entries.finallane) > 0");
            where += QStringLiteral(" AND val(entries.scr) <> -1 AND val(entries.bonus) <> -1");
            QVariantList params{r.event};
            // A team of the pass takes precedence over the chosen team, so at most one team
            // condition and one value are added.
            if (!passes.at(pass).isNull()) {
                where += QStringLiteral(" AND teams.teamid = ?");
                params << passes.at(pass);
            } else if (c.ComboTeamIndex > 0) {
                where += QStringLiteral(" AND teams.teamid = ?");
                params << summaryChosenTeamId(c);
            }
            addNameRange(where, params, c);
            AthleteSelection sel{where, params, QStringLiteral(" ORDER BY athletes.last, athletes.first")};
            Recordset rs = summarySelect(QStringLiteral("teams.namee, entries.prelimlane, entries.prelimheat, "
                                                        "entries.finalheat, entries.finallane, athletes.age, "
                                                        "athletes.first, athletes.last"),
                                         sel);
            if (rs.eof())
                continue;
            // Repeated in every row of the round, for example "EV # 5   F 11-12 100 Free -PRELIM".
            // If the event has no row of its own, only the number and the stage remain.
            QString heading = QStringLiteral("EV # ") + fixed(QString::number(r.event), 4);
            title.reset();
            title.bindAll({r.event});
            if (title.step())
                heading += summaryText(title.value(0)).trimmed() + QLatin1Char(' ') + summaryText(title.value(1)).trimmed() +
                           QLatin1Char(' ') + summaryText(title.value(2)) + QLatin1Char(' ') +
                           summaryText(title.value(3)).trimmed();
            heading += r.prelim ? QStringLiteral(" -PRELIM") : QStringLiteral(" -FINAL");
            // Starts again for each round, so ID numbers the athletes within one heading.
            qint32 number = 0;
            for (; !rs.eof(); rs.moveNext()) {
                SummaryRow row;
                row[QStringLiteral("NAMEE")] =
                    (summaryText(rs.field(7)).trimmed() + QStringLiteral(", ") + summaryText(rs.field(6)).trimmed())
                        .left(30)
                        .toUpper();
                row[QStringLiteral("ID")] = ++number;
                row[QStringLiteral("RECORD1")] = heading;
                row[QStringLiteral("RECORD2")] = r.prelim ? QStringLiteral("PRELIM") : QStringLiteral("FINAL");
                row[QStringLiteral("TEAM")] = summaryText(rs.field(0)).trimmed().left(30).toUpper();
                // The number of the pass tells the teams' pages apart; without team pages the
                // column stays unset.
                if (c.ChkTeamPage)
                    row[QStringLiteral("EX1")] = QString::number(pass + 1);
                row[QStringLiteral("AGE")] = summaryText(rs.field(5));
                // Columns 1 and 2 are the prelim lane and heat, 3 and 4 the final heat and lane:
                // the two pairs are selected in opposite order.
                const QVariant heat = r.prelim ? rs.field(2) : rs.field(3);
                const QVariant lane = r.prelim ? rs.field(1) : rs.field(4);
                row[QStringLiteral("splits1")] = QStringLiteral("H") + summaryText(heat).trimmed() +
                                                 QStringLiteral("L") + summaryText(lane).trimmed();
                row[QStringLiteral("NEWPAGE")] = c.ChkTeamPage ? QStringLiteral("Y") : QStringLiteral("N");
                if (s.SelectedSequenceId > 0)
                    row[QStringLiteral("text1")] = commonSequenceText(s);
                row[QStringLiteral("text2")] = S(summarymsg::CheckInSubtitle);
                row[QStringLiteral("ORDER")] = block;
                rows << row;
            }
        }
    }
    // Done after the passes, because their queries still read the chosen team. c belongs to the
    // caller, so the change outlasts this call.
    c.ComboTeamIndex = 0; // back on "ALL TEAMS"
    return summaryFinish(out, rows, s, rowsOut);
}
} // namespace

// The 91-character event line of a check-in group: "EV# ", the event number in 3, the sub letter
// in 2, the event's words and stage (characters 5 to 70 cut to 66), a blank, then the sex and age
// label in 20.
QString checkInEventLine(int event, const QString& sub, const QString& eventSex, const QString& label,
                         const QString& distance, const QString& stroke, const QString& stage)
{
    // Words past column 70 are cut by the next statement, so the group's sex and age label is
    // added a second time at a fixed place, where it can be read back whole.
    const QString words = eventSex.trimmed() + QLatin1Char(' ') + label + QLatin1Char(' ') + distance.trimmed() +
                          QLatin1Char(' ') + stroke.trimmed() + QLatin1Char(' ') + stage;
    // The line also serves as a record that is read by position. Counted from 0, the event number
    // is at 4 to 6, the sub letter at 7, the words from 9, a blank at 70 and the label at 71 to
    // 90. The callers of mid() rely on these places, so a changed width has to be followed there.
    return QStringLiteral("EV# ") + fixed(fixed(QString::number(event), 3) + fixed(sub, 2) + words, 66) +
           QLatin1Char(' ') + fixed(eventSex.trimmed() + QLatin1Char(' ') + label, 20);
}

namespace
{
// A line's column text: characters 5 to 8, trimmed ("5", "12 A").
QString checkInColumn(const QString& line)
{
    return line.mid(4, 4).trimmed();
}

// Builds sheets for groups of events that share sex and age range, with one row per athlete and
// one column per event. The groups and their headings are prepared first; then each team pass runs
// through all groups and queries the athletes. Group rows and athlete rows are kept in two lists,
// tied together by the group's number.
int checkInByGroups(SummaryChoices& c, SummaryState& s, qint16 sequenceId, QVector<SummaryRow>* rowsOut)
{
    Database& db = meetDatabase();
    const bool byTeam = c.Structure == 4;
    if (c.ComboTeamIndex != 0)
        c.ChkTeamPage = false;
    // Structure 4 goes team by team whatever ChkTeamPage says.
    const bool perTeam = byTeam || c.ChkTeamPage;

    struct EventRow {
        QString high, low, sub, sx, pf;
        int event;
    };
    // Sorted by low age, high age and sex, so that events of one group follow each other. The
    // grouping loop compares neighbours only and would split a group in two under another order.
    QVector<EventRow> events;
    for (Recordset rs = db.openRecordset(
             QStringLiteral("SELECT events.high, events.low, events.sub, events.sx, allsequences.evnum, allsequences.pf "
                            "FROM events LEFT JOIN allsequences ON events.eventnum = allsequences.evnum "
                            "WHERE allsequences.sequ = ? ORDER BY val(ifnull(events.low, '')), "
                            "val(ifnull(events.high, '')), events.sx, allsequences.evnum, allsequences.\"order\", "
                            "events.rowid"),
             {sequenceId});
         !rs.eof(); rs.moveNext())
        events << EventRow{summaryText(rs.field(0)), summaryText(rs.field(1)), summaryText(rs.field(2)),
                           summaryText(rs.field(3)), summaryText(rs.field(5)), rs.field(4).toInt()};

    // The passes: every team in per-team mode (none: no rows, and the no-data message), else one.
    QList<QVariant> passes;
    if (perTeam) {
        for (Recordset rs = db.openRecordset(QStringLiteral("SELECT DISTINCT namee, teamid FROM teams ORDER BY namee"));
             !rs.eof(); rs.moveNext())
            passes << rs.field(1);
    } else {
        passes << QVariant();
    }
    if (events.isEmpty())
        passes.clear();

    // In SQL a Null is not equal to an empty text, so ifnull is needed for events without a sub
    // letter to be found by ''. The entrant count below treats subb in the same way.
    Statement details = db.prepare(QStringLiteral(
        "SELECT sub, eventsex, eventdist, shortstroke FROM events WHERE eventnum = ? AND trim(ifnull(sub, '')) = ? "
        "ORDER BY rowid LIMIT 1"));
    Statement entrants = db.prepare(QStringLiteral(
        "SELECT count(*) FROM entries WHERE event = ? AND trim(ifnull(subb, '')) = ? AND val(ifnull(scr, '')) <> -1 "
        "AND val(ifnull(bonus, '')) <> -1"));
    // The key is the first letter of sx and the age label, so F with ages 11 and 12 gives "F
    // 11-12" padded with blanks. Events with equal keys share a sheet.
    const auto groupKey = [](const EventRow& e) {
        return e.sx.trimmed().left(1) + QLatin1Char(' ') + fixed(checkInAgeLabel(e.low, e.high), 10);
    };

    // The check-in groups, their event lines and entrant counts: alike for every team pass, so read once.
    struct Group {
        QStringList lines;
        QString stage; // of the group's last event row
        SummaryRow heading; // LINE1-LINE16
    };
    QVector<Group> built;
    // Covers the groups of the whole run, since one template has to hold them all.
    int largest = 0;
    // at moves on only in the inner loop. The first event always equals its own key, so every
    // round takes at least one event and the loop ends.
    for (int at = 0; at < events.size();) {
        const QString key = groupKey(events[at]);
        Group g;
        for (; at < events.size() && groupKey(events[at]) == key; ++at) {
            const EventRow& e = events[at];
            g.stage = e.pf.trimmed() == QLatin1String("P") ? QStringLiteral("PRELIMS") : QStringLiteral("FINALS");
            details.reset();
            details.bindAll({e.event, e.sub.trimmed()});
            // An event without details adds no line, though it has already set the stage of its
            // group.
            if (!details.step())
                continue;
            const QString line = checkInEventLine(e.event, summaryText(details.value(0)), summaryText(details.value(1)),
                                                  checkInAgeLabel(e.low, e.high), summaryText(details.value(2)),
                                                  summaryText(details.value(3)), g.stage);
            // The line store holds 200 lines; the same event and stage twice is one line.
            if (!g.lines.contains(line) && g.lines.size() < 200)
                g.lines << line;
        }
        // Takes the full number of lines, also beyond the 16 that get a heading, so that the check
        // at the end can see a group that is too large.
        largest = std::max(largest, int(g.lines.size()));
        for (int k = 1; k <= std::min(16, int(g.lines.size())); ++k) {
            const QString& line = g.lines[k - 1];
            entrants.reset();
            // Number and sub letter are read back from the line: "EV# 12 A F 11-12" gives 12 and
            // "A". The letter is trimmed because the query compares with trimmed text, where no
            // letter is an empty one.
            entrants.bindAll({ValInt(line.mid(4, 3)), line.mid(7, 1).trimmed()});
            const qint64 count = entrants.step() ? entrants.value(0).toLongLong() : 0;
            // The first 66 characters hold the event without the repeated label, as in "EV# 12 A F
            // 11-12 100 Free FINALS [23 Entrants]". The count covers all teams, also on a sheet
            // for one team.
            g.heading[QStringLiteral("LINE%1").arg(k)] =
                line.left(66).trimmed() + QStringLiteral(" [") + QString::number(count) + QStringLiteral(" Entrants]");
        }
        built << g;
    }

    QVector<SummaryRow> groups;
    QVector<SummaryRow> rows;
    // Runs on through all passes, so two teams with three groups use 1 to 6. The athlete rows
    // carry the same number in ORDER, which joins them to their group's heading.
    qint32 groupNumber = 0;
    for (const QVariant& team : passes) {
        for (const Group& g : std::as_const(built)) {
            const QStringList& lines = g.lines;
            const QString& stage = g.stage;
            SummaryRow group = g.heading;
            group[QStringLiteral("ID")] = ++groupNumber;
            // Added before the athletes are known, so a group without any in this pass still has
            // its heading row.
            groups << group;

            QString where = QStringLiteral(" WHERE val(ifnull(entries.scr, '')) <> -1 AND val(ifnull(entries.bonus, '')) <> -1");
            QVariantList params;
            if (!team.isNull()) {
                where += QStringLiteral(" AND teams.teamid = ?");
                params << team;
            }
            addNameRange(where, params, c);
            if (!lines.isEmpty()) {
                QStringList clauses;
                for (const QString& line : lines) {
                    // The appended blank turns a Null or empty subb into ' ', which is just what
                    // the line holds at that place when the event has no sub letter. The two sides
                    // then compare equal without a special case.
                    clauses << QStringLiteral("(entries.event = ? AND substr(ifnull(entries.subb, '') || ' ', 1, 1) = ?)");
                    // The values follow the team and the name range, as their conditions do, in
                    // pairs of event and letter for each line.
                    params << ValInt(line.mid(4, 3)) << line.mid(7, 1);
                }
                where += QStringLiteral(" AND (") + clauses.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            }
            // The id after the names keeps two athletes of the same name apart. Without it their
            // records could mix, and the loop below would start a new row at each change.
            AthleteSelection sel{where, params,
                                 QStringLiteral(" ORDER BY athletes.last, athletes.first, athletes.id, entries.event")};
            Recordset rs = summarySelect(QStringLiteral("entries.event, athletes.id, athletes.age, athletes.first, "
                                                        "athletes.last, teams.initials"),
                                         sel);
            // The repeated label from column 71 on, such as "F 11-12", heads the sheet. It is the
            // same in all lines of a group, so the first one is enough.
            const QString message = lines.isEmpty() ? QString() : lines.first().mid(71, 20).trimmed();
            qint32 athleteNumber = 0;
            qint64 current = 0;
            // Holds the athlete whose records are being gathered. It is stored when the next
            // athlete begins and once more after the loop, as nothing follows the last one.
            std::optional<SummaryRow> open;
            for (; !rs.eof(); rs.moveNext()) {
                const qint64 id = rs.field(1).toLongLong();
                // Testing open first starts a row for the first record even if its id equals the
                // initial 0 of current.
                if (!open || id != current) {
                    if (open)
                        rows << *open;
                    open.emplace();
                    SummaryRow& row = *open;
                    row[QStringLiteral("NAMEE")] =
                        (summaryText(rs.field(4)).trimmed() + QStringLiteral(", ") + summaryText(rs.field(3)).trimmed())
                            .left(30)
                            .toUpper();
                    row[QStringLiteral("ID")] = ++athleteNumber;
                    row[QStringLiteral("MESSAGE1")] = message;
                    row[QStringLiteral("NEWPAGE")] =
                        !byTeam && c.ChkGroupNewPage ? QStringLiteral("Y") : QStringLiteral("N");
                    if (byTeam && c.ChkTeamPage)
                        row[QStringLiteral("HEAT")] = QStringLiteral("Y");
                    if (s.SelectedSequenceId > 0)
                        row[QStringLiteral("text1")] = commonSequenceText(s);
                    row[QStringLiteral("TEAM")] = summaryText(rs.field(5)).trimmed().left(30);
                    row[QStringLiteral("AGE")] = summaryText(rs.field(2));
                    row[QStringLiteral("RECORD2")] =
                        stage.startsWith(QLatin1Char('P')) ? QStringLiteral("PRELIM") : QStringLiteral("FINAL");
                    // splits21 to splits36 name the group's events in every row, while splits1 to
                    // splits16 are filled only where the athlete is entered. In a group of 5 and
                    // 12 A, an athlete in 12 has "5" and "12 A" in splits21 and splits22, "12 A"
                    // in splits2 and nothing in splits1.
                    for (int k = 1; k <= std::min(16, int(lines.size())); ++k)
                        row[QStringLiteral("splits%1").arg(20 + k)] = checkInColumn(lines[k - 1]);
                    row[QStringLiteral("ORDER")] = groupNumber;
                    current = id;
                }
                const int event = rs.field(0).toInt();
                for (int k = 1; k <= int(lines.size()); ++k) {
                    // The first line with the event's number takes the mark and ends the search,
                    // so an event that has both a prelims and a finals line is marked once, at the
                    // earlier line.
                    if (ValInt(lines[k - 1].mid(4, 3)) == event) {
                        if (k <= 16)
                            (*open)[QStringLiteral("splits%1").arg(k)] = checkInColumn(lines[k - 1]);
                        break;
                    }
                }
            }
            if (open)
                rows << *open;
        }
    }
    c.ComboTeamIndex = 0; // back on "ALL TEAMS"

    SummaryOutput out;
    out.title = S(summarymsg::CheckInGroupTitle);
    // The smallest layout that holds the largest group is used for all: up to four events, up to
    // eight, or the full form.
    out.templateName = largest <= 4 ? QStringLiteral("checkin4") : largest <= 8 ? QStringLiteral("checkin8")
                                                                                : QStringLiteral("checkin");
    out.emptyText = S(summarymsg::NoData);
    out.emptyTitle = S(summarymsg::NoDataTitle);
    out.reportHeader = false;
    out.writeGeneric = true;
    if (!rows.isEmpty()) {
        Recordset meet = db.openRecordset(
            QStringLiteral("SELECT location, namee, head1, head2 FROM meet ORDER BY rowid LIMIT 1"));
        // Each group row repeats the meet's location, name and two head lines in LINE17 to LINE20,
        // behind the 16 event lines. Without a meet row they are set to empty text. They are
        // needed only when there are athletes to print.
        for (SummaryRow& g : groups)
            for (int k = 0; k < 4; ++k)
                g[QStringLiteral("LINE%1").arg(17 + k)] = meet.eof() ? QString() : summaryText(meet.field(k));
    }
    // Assigned after the meet lines have been added, because this stores a copy of the list.
    out.genericRows = groups;
    // Heading and athlete rows have places for 16 events, so a group of 17 could not be shown in
    // full. The text to refuse with is only handed on here; summaryFinish receives it together
    // with the rows.
    if (largest > 16) {
        out.refuseText = S(summarymsg::PrintByEvent);
        out.refuseTitle = S(summarymsg::ReminderTitle);
    }
    return summaryFinish(out, rows, s, rowsOut);
}
} // namespace

// Settles the sequence before a layout is built, then chooses the layout by Structure: 3 goes by
// event, 2 and 4 go by groups. c is not const because the layouts put the team choice back to all
// teams.
int CheckIn(SummaryChoices& c, SummaryState& s, QVector<SummaryRow>* rowsOut)
{
    // Index 0 or below means that no sequence is chosen. This is checked ahead of summaryRun, so
    // nothing in s has been touched when the reminder appears.
    if (c.ComboSequencesIndex <= 0) {
        MsgBox(S(summarymsg::CheckInPrintReminder), vb::OKOnly + vb::Information, S(summarymsg::ReminderTitle));
        return -1;
    }
    return summaryRun(s, [&] {
        const qint16 id = SequenceItemId(c.ComboSequences);
        // A true result means that the sequence could not be used. It is kept in s because the -1
        // returned next is the same as for other early exits and would not tell the caller the
        // reason.
        s.CheckInSequenceMissing = loadSummarySequenceOrder(id, s);
        if (s.CheckInSequenceMissing)
            return -1;
        if (c.Structure == 3)
            return checkInByEvent(c, s, id, rowsOut);
        if (c.Structure == 2 || c.Structure == 4)
            return checkInByGroups(c, s, id, rowsOut);
        return -1; // no layout chosen: nothing
    });
}
