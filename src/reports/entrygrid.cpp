/*
 * Builds the whole grid in memory before it touches the report tables. Groups and teams are
 * settled first, entries and relay legs are loaded into hashes by athlete id, and the columns of a
 * group are worked out once; a loop over teams, groups and athletes then turns all this into rows.
 * The column number ties the steps together, since it fixes where an event's number, heading and
 * cell stand in their fixed-width strings. The finished rows replace the contents of hstable in
 * one transaction, and only then is the report printed. A cancelled prompt, a database error or an
 * empty result ends the run with false and no print.
 */
#include "reports/entryprintouts.h"

#include "common/namesdates.h"
#include "common/printreport.h"
#include "common/reportheaders.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "reports/reportrows.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/enteredheatlane.h"
#include "store/eventlists.h"
#include "store/eventranges.h"
#include "store/meetstate.h"
#include "store/timetext.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <optional>

// The entry grid: per team and group (a sex, or an age group of an age-group meet) a page of the
// team's competitors against the group's events, written into hstable and printed through
// zarnentrygrid1 (up to 10 columns, portrait) or zarnentrygrid2 (up to 14, landscape).

namespace
{
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

using reportrows::fixed;
using reportrows::reportDb;
using reportrows::setMid;
using reportrows::textOf;

// The key of item `index` (from 0) of `count`: "B", "C" ... "Z"; two characters or more for every
// key of a run with more than 25 items, so that they sort as text in run order.
QString keyOf(int index, int count)
{
    // The width is the number of base-25 digits the count needs: 25 items fit in one letter, 26 to
    // 625 take two. Digits are filled from the right, with B standing for zero. Index 30 of 40
    // items gives remainder 5, so G, then 1, so C: the key is CG.
    int width = 1;
    for (int room = 25; room < count; room *= 25)
        ++width;
    QString key(width, QLatin1Char('B'));
    for (int i = width - 1; i >= 0; --i) {
        key[i] = QLatin1Char(char('B' + index % 25));
        index /= 25;
    }
    return key;
}

// The heading's short form of a stroke name. The order of the tests matters: a free relay also
// contains FREE, so the relay tests must come before the plain strokes. The match is
// case-sensitive, and a name that fits no test comes back unchanged, which is why the caller cuts
// the result to 10 characters.
QString strokeLabel(const QString& stroke)
{
    if (stroke.contains(QLatin1String("RELAY")) && stroke.contains(QLatin1String("FREE")))
        return QStringLiteral("F.R.");
    if (stroke.contains(QLatin1String("RELAY")) && stroke.contains(QLatin1String("MEDL")))
        return QStringLiteral("M.R.");
    if (stroke.contains(QLatin1String("INDIV")))
        return QStringLiteral("I.M.");
    if (stroke.contains(QLatin1String("FREE")))
        return QStringLiteral("FREE");
    if (stroke.contains(QLatin1String("BREAST")))
        return QStringLiteral("BREAST");
    if (stroke.contains(QLatin1String("BUTTERFLY")))
        return QStringLiteral("FLY");
    if (stroke.contains(QLatin1String("BACK")))
        return QStringLiteral("BACK");
    if (stroke.contains(QLatin1String("DIVE")))
        return QStringLiteral("DIVE");
    return stroke;
}

// One page group, kept as a fixed-position line that the later steps cut up again by character
// position. In a meet without age groups only the letter is filled and the rest is blank.
struct Group {
    QString line; // 26 characters: sex letter, low age (2-6), high age (7-11), title (12-26)
    QString letter() const { return line.left(1); }
};

// What a row needs to know of an event on the page: its number to match relay legs, ir to decide
// whether an age is shown, and diving to format the seed.
struct Column {
    int event = 0;
    QString ir;
    bool diving = false;
};

// One entry of an athlete. The heat and lane start as the final ones and are replaced while
// loading when the event's prelims values apply.
struct GridEntry {
    int event = 0;
    QVariant seed, finalHeat, finalLane;
};

// Relay letter and position of a swimmer in one event.
struct Leg {
    int event = 0;
    QString text; // "A 2"
};

// One hstable row before it is written. The members are variants so that a value never set stays
// null and can be told from an empty text.
struct GridRow {
    QVariant record1, record2, Message1, namee, Age, splits1, splits2, splits3, splits4, splits5, Text1, splits6;
};

// With ages the title follows the sex word; a group without them has blanks there, and the outer
// trim leaves just the word. A letter other than F or M gives MIXED.
QString groupTitle(const Group& g)
{
    const QString l = g.letter();
    const QString word = l == QLatin1String("F")   ? QStringLiteral("FEMALE ")
                         : l == QLatin1String("M") ? QStringLiteral("MALE ")
                                                   : QStringLiteral("MIXED ");
    return (word + g.line.mid(11, 15).trimmed()).trimmed();
}

// The groups in page order. An empty `chosen` means no limit on sex.
QVector<Group> gridGroups(const EntryPrintChoices& c, int from, int to)
{
    const QString chosen = c.optgrid == 1 ? QStringLiteral("F")
                           : c.optgrid == 2 ? QStringLiteral("M")
                           : c.optgrid == 4 ? QStringLiteral("X")
                                            : QString();
    QVector<Group> groups;
    if (meetState().MeetTypeCode != 1) {
        for (const char* l : {"F", "M", "X"})
            if (chosen.isEmpty() || chosen == QLatin1String(l))
                groups.push_back({fixed(QString::fromLatin1(l), 26)});
        return groups;
    }
    // An age-group meet: one group per sex and age range of its events in the range, in event order.
    QSet<QString> seen;
    // Ordering by event number makes the first event of an age group decide where its page falls
    // among the groups.
    Statement st = meetDatabase().prepare(
        QStringLiteral("SELECT sx, low, high FROM events WHERE eventnum >= ? AND eventnum <= ? ORDER BY eventnum, rowid"));
    st.bindAll({from, to});
    while (st.step()) {
        const QString sex = textOf(st.value(0)).trimmed().toUpper().left(1);
        if (!chosen.isEmpty() && sex != chosen)
            continue;
        const int low = RoundHalfEven(Val(textOf(st.value(1))));
        const int high = RoundHalfEven(Val(textOf(st.value(2))));
        // Sex and both ages together identify a group, so a second event for F, 9 to 10 gives
        // F/9/10 again and adds no second page.
        const QString key = sex + QLatin1Char('/') + QString::number(low) + QLatin1Char('/') + QString::number(high);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QString title = AgeGroupText(qint16(low), qint16(high), QString()).trimmed();
        groups.push_back({fixed(sex, 1) + fixed(QString::number(low), 5) + fixed(QString::number(high), 5) +
                          fixed(title, 15)});
    }
    return groups;
}

// The team ids in print order, read from characters 26 to 35 of a team line. A combo index above 0
// picks that single team; otherwise the whole team list is used, whose lines count from 1.
QVector<qint32> gridTeams(const EntryPrintChoices& c)
{
    QVector<qint32> teams;
    if (c.comboteamIndex > 0) {
        teams << RoundHalfEven(Val(c.comboteam.mid(25, 10)));
        return teams;
    }
    QStringList lines;
    qint16 count = 0;
    LoadTeamList(lines, count);
    for (int i = 1; i <= count && i < lines.size(); ++i)
        teams << RoundHalfEven(Val(lines.at(i).mid(25, 10)));
    return teams;
}
} // namespace

// Returns true only after the report has been sent to print. `progress` may be empty; otherwise it
// is called before each team's rows are built, with the team's number from 1 and the total.
bool PrintGrid(const EntryPrintChoices& c, const EntryGridProgress& progress)
{
    const MeetState& ms = meetState();
    const bool ageGroupMeet = ms.MeetTypeCode == 1;
    const bool highSchool = ms.MeetTypeCode == 2;
    // Either the meet's own setting or the user's choice puts heat and lane in the cells in place
    // of the seed time.
    const bool heatLane = ms.HeatLaneEntry != 0 || c.OptTimeorHeat == 2;
    QVector<GridRow> rows;
    bool secondTemplate = false;
    try {
        // Held in an optional so that the busy pointer can be dropped while a prompt is open. It
        // belongs to the try block, so it is also gone before the messages further down appear.
        std::optional<BusyPointer> busy(std::in_place);
        int from = 1;
        int to = 0;
        {
            qint16 last = 0;
            GetLastEvent(last);
            to = last;
        }
        // The typed range counts only when both ends are above 0; with one of them missing, the
        // grid covers event 1 to the last event.
        if (Val(c.txtev1) > 0 && Val(c.txtev2) > 0) {
            from = RoundHalfEven(Val(c.txtev1));
            to = RoundHalfEven(Val(c.txtev2));
        }
        const QVector<Group> groups = gridGroups(c, from, to);
        const QVector<qint32> teams = gridTeams(c);
        Database& db = meetDatabase();

        // Every entry and the first leg of every relay event, by athlete.
        QHash<qint32, QVector<GridEntry>> entries;
        {
            // In a meet entered by heat and lane, the entered heat and lane (a prelims/finals event's
            // prelims).
            const QSet<int> prelimsEvents = ms.HeatLaneEntry != 0 ? prelimsFinalsEvents(db) : QSet<int>();
            Statement st = db.prepare(QStringLiteral(
                "SELECT athleteid, event, seedtime, finalheat, finallane, prelimheat, prelimlane, "
                "prelimtime FROM entries ORDER BY athleteid, event, eid"));
            while (st.step()) {
                GridEntry e{st.value(1).toInt(), st.value(2), st.value(3), st.value(4)};
                // The set is empty unless the meet is entered by heat and lane, so in other meets
                // the final heat and lane stay as read.
                if (prelimsEvents.contains(e.event)) {
                    const EnteredHeatLane entered =
                        enteredHeatLane(true, st.value(5).toInt(), st.value(6).toInt(), e.finalHeat.toInt(),
                                        e.finalLane.toInt(), !textOf(st.value(7)).trimmed().isEmpty());
                    e.finalHeat = entered.heat;
                    e.finalLane = entered.lane;
                }
                entries[st.value(0).toInt()].push_back(e);
            }
        }
        QHash<qint32, QHash<int, QString>> legs;
        {
            Statement st = db.prepare(
                QStringLiteral("SELECT namee, event, letter, position FROM relaynames ORDER BY namee, event, rowid"));
            while (st.step()) {
                QHash<int, QString>& mine = legs[st.value(0).toInt()];
                const int event = st.value(1).toInt();
                // The rows arrive in rowid order within an event, so keeping the first one found
                // gives a swimmer with two legs the earlier row.
                if (!mine.contains(event))
                    mine.insert(event, textOf(st.value(2)).trimmed() + QLatin1Char(' ') + textOf(st.value(3)).trimmed());
            }
        }

        // The statements are prepared once and reset before each new binding, as they run again
        // for every group or team.
        Statement eventsOfSex = db.prepare(QStringLiteral(
            "SELECT eventnum FROM events WHERE eventnum >= ? AND eventnum <= ? AND sx = ? ORDER BY eventnum, rowid"));
        Statement eventsOfAges = db.prepare(QStringLiteral(
            "SELECT eventnum FROM events WHERE eventnum >= ? AND eventnum <= ? AND val(low) = ? AND val(high) = ? AND "
            "(? = '' OR sx = ?) ORDER BY eventnum, rowid"));
        // An X group takes athletes of either sex. No age is tested here, so in an age-group meet
        // the row loop has to leave out those who have nothing on the page.
        Statement athletesOfTeam = db.prepare(QStringLiteral(
            "SELECT athletes.schoolyr, athletes.ir, athletes.age, athletes.id, teams.namee, athletes.first, "
            "athletes.last FROM athletes INNER JOIN teams ON athletes.club = teams.teamid WHERE teams.teamid = ? AND "
            "(? = 'X' OR athletes.sex = ?) ORDER BY athletes.ir, athletes.last, athletes.first, athletes.id"));

        // The columns and headings of each group are the same for every team.
        struct GroupPage {
            // Stays true when the group has no events in the range, and the row loop then skips
            // it. An odd/even choice that drops every event does not set it back.
            bool empty = true;
            QVector<Column> columns;
            QHash<int, int> columnOf; // event number -> first column (from 0)
            QString numbers, headings[4];
        };
        QVector<GroupPage> pages(groups.size());
        bool asked = false;
        for (int g = 0; g < groups.size(); ++g) {
            const Group& group = groups.at(g);
            QVector<int> candidates;
            if (ageGroupMeet) {
                const QString sex = group.letter();
                // A group with another letter binds an empty text, which switches off the sex test
                // in the query.
                const QString sexCondition =
                    sex == QLatin1String("M") || sex == QLatin1String("F") || sex == QLatin1String("X") ? sex : QString();
                eventsOfAges.reset();
                eventsOfAges.bindAll({from, to, Val(group.line.mid(1, 5)), Val(group.line.mid(6, 5)), sexCondition,
                                      sexCondition});
                while (eventsOfAges.step())
                    candidates << eventsOfAges.value(0).toInt();
            } else {
                eventsOfSex.reset();
                eventsOfSex.bindAll({from, to, group.letter()});
                while (eventsOfSex.step())
                    candidates << eventsOfSex.value(0).toInt();
            }
            if (candidates.isEmpty())
                continue;
            // The size test runs once, for the first group that has events. The limit is 14
            // events, or 28 with an odd or even choice, which lets through about half the numbers.
            if (!asked) {
                asked = true;
                if ((candidates.size() > 14 && c.OptOddEven == 1) ||
                    (candidates.size() > 28 && (c.OptOddEven == 2 || c.OptOddEven == 3))) {
                    busy.reset();
                    if (MsgBox(S(entryprintmsg::TooManyEvents), vb::OKCancel + vb::Critical,
                               S(entryprintmsg::TooManyEventsTitle)) == vb::Cancel)
                        return false;
                    busy.emplace();
                }
            }
            // The count is taken before the odd/even filter. Once set, the wide template holds for
            // all later groups; the groups before had at most 10 candidates, so the smaller room
            // cost them no column.
            if (candidates.size() > 10)
                secondTemplate = true;
            const int room = secondTemplate ? 14 : 10;
            GroupPage& page = pages[g];
            page.empty = false;
            // Each column has three characters here: column 1 starts at position 1, column 14 at
            // 40.
            page.numbers = QString(80, QLatin1Char(' '));
            QString work(80, QLatin1Char(' '));
            int p = 1;
            int filled = 0;
            // Closes a heading line and starts a blank one. Each line holds four columns of 20
            // characters, so 14 columns fill three lines and the first 40 characters of the
            // fourth.
            const auto store = [&] {
                if (filled < 3)
                    page.headings[filled++] = work;
                else
                    page.headings[3] = work;
                work = QString(80, QLatin1Char(' '));
            };
            for (int n : std::as_const(candidates)) {
                if (page.columns.size() >= room)
                    break;
                // Choice 2 keeps odd numbers and choice 3 even ones. Skipped events use up no
                // room, as only stored columns are counted.
                if ((c.OptOddEven == 2 && n % 2 == 0) || (c.OptOddEven == 3 && n % 2 != 0))
                    continue;
                const int k = int(page.columns.size()) + 1;
                setMid(page.numbers, 3 * k - 2, QString::number(n).left(3));
                // The event's data is read through the shared current event, so this call must
                // come before the title, stroke and flags are used.
                GetEventData(qint16(n));
                const CurrentEvent& ev = currentEvent();
                setMid(work, p, ev.CurEventTitle);
                setMid(work, p + 10, strokeLabel(ev.CurStroke).left(10));
                if (p == 61) {
                    store();
                    p = 1;
                } else {
                    p += 20;
                }
                page.columns.push_back({n, ev.CurEventIR, ev.CurDiving != 0});
                // When an event number occurs twice, entries go to its first column.
                if (!page.columnOf.contains(n))
                    page.columnOf.insert(n, k - 1);
            }
            // Writes out a last line with fewer than four columns. After exactly 4, 8 or 12
            // columns the line was already stored and `work` is blank.
            if (!work.trimmed().isEmpty())
                store();
        }

        const QString newPage = c.ChkNewPage ? QStringLiteral("Y") : QStringLiteral("N");
        for (int t = 0; t < teams.size(); ++t) {
            if (progress)
                progress(t + 1, int(teams.size()));
            // The key goes in front of the team name, as the group's key does before its title, so
            // that sorting by text keeps the order of the run.
            const QString teamKey = keyOf(t, int(teams.size()));
            for (int g = 0; g < groups.size(); ++g) {
                const GroupPage& page = pages.at(g);
                if (page.empty)
                    continue;
                const Group& group = groups.at(g);
                const QString sex = group.letter();
                const QString message1 = keyOf(g, int(groups.size())) + groupTitle(group);
                athletesOfTeam.reset();
                athletesOfTeam.bindAll({teams.at(t), sex, sex});
                while (athletesOfTeam.step()) {
                    const QString schoolyr = textOf(athletesOfTeam.value(0));
                    const QString ir = textOf(athletesOfTeam.value(1));
                    const QVariant age = athletesOfTeam.value(2);
                    const qint32 id = athletesOfTeam.value(3).toInt();
                    const QString teamName = textOf(athletesOfTeam.value(4));
                    QString first = textOf(athletesOfTeam.value(5));
                    QString last = textOf(athletesOfTeam.value(6));
                    GridRow row;
                    row.record1 = teamKey + teamName.trimmed() + QStringLiteral("    Meet Entries: ");
                    row.Message1 = message1;
                    // A heading line without columns stays empty.
                    const auto heading = [](const QString& line) { return line.isEmpty() ? QVariant() : QVariant(line); };
                    row.splits3 = heading(page.headings[0]);
                    row.splits4 = heading(page.headings[1]);
                    row.splits5 = heading(page.headings[2]);
                    row.Text1 = heading(page.headings[3].left(40));
                    row.splits6 = page.numbers;
                    // Twenty cells of 8 characters. Column 10 ends at position 80, so the later
                    // split into two halves of 80 never cuts a cell: columns 11 to 14 open the
                    // second half.
                    QString cells(160, QLatin1Char(' '));
                    // Made before ProperName runs, because that call changes `first` and `last` in
                    // place.
                    const QString capitalName = fixed(last.trimmed() + QLatin1Char(',') + first.trimmed(), 20).toUpper();
                    int lastColumn = -1;
                    for (const GridEntry& e : entries.value(id)) {
                        const auto at = page.columnOf.constFind(e.event);
                        if (at == page.columnOf.constEnd())
                            continue;
                        const int k = at.value() + 1;
                        const Column& col = page.columns.at(at.value());
                        const QString cell = heatLane ? QStringLiteral("H") + textOf(e.finalHeat).trimmed() +
                                                            QStringLiteral(" L") + textOf(e.finalLane).trimmed()
                                                      : SecondsToTime(textOf(e.seed), col.diving).trimmed();
                        // The cell is right-aligned in its 8 characters: for column 3 it fills
                        // positions 17 to 24.
                        setMid(cells, 8 * k - 7, (QString(8, QLatin1Char(' ')) + cell).right(8));
                        // Entries and columns both run in event order, so this ends as the
                        // rightmost column with an entry.
                        lastColumn = at.value();
                    }
                    // Relay legs are shown for individuals only, and left-aligned, unlike the
                    // entries. They are written after the entries and so overwrite what stands at
                    // the start of the cell.
                    bool legFound = false;
                    if (ir == QLatin1String("I")) {
                        const QHash<int, QString> mine = legs.value(id);
                        for (int k = 1; k <= page.columns.size(); ++k) {
                            const auto leg = mine.constFind(page.columns.at(k - 1).event);
                            if (leg == mine.constEnd())
                                continue;
                            setMid(cells, 8 * k - 7, leg.value());
                            legFound = true;
                        }
                    }
                    // From here the row depends on what was found: an entry on this page, only a
                    // relay leg, or nothing. A relay row is named by its team and the `first`
                    // text.
                    if (lastColumn >= 0) {
                        if (ir == QLatin1String("R"))
                            row.namee = fixed(teamName.trimmed() + QLatin1Char(',') + first.trimmed(), 20).toUpper();
                        else if (c.ChkCapital)
                            row.namee = capitalName;
                        else {
                            ProperName(first, last);
                            row.namee = fixed(last.trimmed() + QLatin1Char(',') + first.trimmed(), 20);
                        }
                        row.record2 = newPage;
                        // The event of the rightmost entry decides about the age: it is shown for
                        // an individual event, or in a masters meet for a relay. High school meets
                        // show the school year whatever the event.
                        const QString lastIr = page.columns.at(lastColumn).ir;
                        if (highSchool)
                            row.Age = schoolyr;
                        else if ((lastIr == QLatin1String("I") && !ms.MastersMeet) ||
                                 (lastIr == QLatin1String("R") && ms.MastersMeet))
                            row.Age = age.isNull() ? QStringLiteral(" ") : textOf(age).left(5);
                    } else if (ir != QLatin1String("I") || (!legFound && ageGroupMeet)) {
                        // Relays without an entry on the page are left out in every meet.
                        // Individuals with neither entry nor leg are left out only in an age-group
                        // meet, where they would otherwise appear on the pages of all age groups
                        // of their sex; other meets list them with blank cells.
                        continue;
                    } else {
                        row.namee = capitalName;
                        row.Age = highSchool ? schoolyr : textOf(age);
                        if (!legFound)
                            row.record2 = QStringLiteral("N");
                        else if (!highSchool)
                            row.record2 = newPage;
                    }
                    row.splits1 = cells.left(80);
                    row.splits2 = cells.mid(80, 80);
                    rows << row;
                }
            }
        }

        Database& report = reportDb();
        // The work may run more than once. Deleting first and counting `order` from 1 inside the
        // lambda make each attempt write the same rows, and the transaction keeps a half-filled
        // table from being seen.
        retryWhenBusy([&] {
            Transaction tr(report);
            report.execute(QStringLiteral("DELETE FROM hstable"));
            report.execute(QStringLiteral("DELETE FROM generic"));
            Statement ins = report.prepare(QStringLiteral(
                "INSERT INTO hstable (\"ORDER\", record1, record2, Message1, namee, Age, splits1, splits2, splits3, "
                "splits4, splits5, Text1, splits6) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
            // Shortens a text to the width given for its column but passes null through, so that
            // unset values do not turn into empty texts.
            const auto cut = [](const QVariant& v, int width) {
                return v.isNull() ? v : QVariant(v.toString().left(width));
            };
            qint32 order = 0;
            for (const GridRow& r : std::as_const(rows))
                ins.execute({++order, cut(r.record1, 80), cut(r.record2, 80), cut(r.Message1, 35), cut(r.namee, 30),
                             cut(r.Age, 5), r.splits1, r.splits2, r.splits3, r.splits4, r.splits5, cut(r.Text1, 40),
                             r.splits6});
            tr.commit();
        });
        // With no rows there is nothing to head, though the tables have been emptied by now.
        if (!rows.isEmpty())
            SetReportHeader();
    } catch (const DbError& e) {
        MsgBox(S(entryprintmsg::DatabaseFailed).arg(e.reason()), vb::OKOnly + vb::Critical);
        return false;
    }
    if (rows.isEmpty()) {
        MsgBox(S(entryprintmsg::NoAthletes), vb::OKOnly);
        return false;
    }
    // The template must follow the same flag that set the room for columns, or columns 11 to 14
    // would have no place on the page.
    if (secondTemplate)
        PrintReport(QStringLiteral("zarnentrygrid2.rpt"), 98, 0);
    else
        PrintReport(QStringLiteral("zarnentrygrid1.rpt"), 0, 0);
    return true;
}
