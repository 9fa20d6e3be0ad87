/*
 * Scores a meet one age group at a time, files the totals as report rows, and reads, ranks and
 * saves the team lines of lettered division files. GETAGEGROUPS or defineagegroups fills the run's
 * group list, SCOREByAgeGroup walks it, and each group's events are placed and added up before
 * loadTotals writes the section. ScoringState is shared and overwritten by all these steps, so a
 * group's totals must be written before the next group clears them. getrecs stands apart: it
 * rebuilds the swimmer class cuts from an event's item lists.
 */
#include "scoring/legacyscoring.h"
#include "scoring/scoringdb.h"

#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "scoring/agegroups.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/swimmerclasscuts.h"

#include <algorithm>

namespace legacy
{

void GETAGEGROUPS(ScoringState& run)
{
    qint16 count = qint16(run.AgeGroupCount);
    QStringList keys;
    QStringList events;
    GetScoringAgeGroups(count, keys, events);
    if (keys.isEmpty())
        return; // no events: nothing changes
    // GetScoringAgeGroups fills elements 1..count; the run's lists are 0-based.
    run.AgeGroupList = keys.mid(1, count);
    run.AgeGroupEvents = events.mid(1, count);
    // Both lists are kept at the same length, so a group's position is valid in either of them.
    while (run.AgeGroupEvents.size() < run.AgeGroupList.size())
        run.AgeGroupEvents << QString();
    // Counted from the list itself, since mid returns fewer elements when the list is shorter than
    // count.
    run.AgeGroupCount = int(run.AgeGroupList.size());
}

void defineagegroups(ScoringState& run)
{
    run.AgeGroupList = readMastersAgeGroups(meetFolderFile(QString::fromLatin1(MastersAgesFileName)));
    // One empty text for each group: this way of defining the groups names no events, but the two
    // lists keep the same length.
    run.AgeGroupEvents = QStringList(run.AgeGroupList.size());
    run.AgeGroupCount = int(run.AgeGroupList.size());
}

// ---- the age-group run

namespace
{

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// The age group at `position` (1-based), empty outside the list.
QString groupEntry(const ScoringState& run, int position)
{
    return position >= 1 && position <= run.AgeGroupList.size() ? run.AgeGroupList.at(position - 1)
                                                                : QString();
}

// The events of the age group in hand, ascending; each event once, also when several of its rows
// (sub events) meet the condition.
QVector<qint16> groupEvents(const ScoringState& run, const ScoringScreenOptions& options,
                            const QString& entry)
{
    // An entry holds the sex letter in character 1, the low age in 2-6, the high age in 7-11 and
    // the group's title from 12 on. A missing entry counts as one without a sex and with ages 0.
    const QString letter = entry.isEmpty() ? QStringLiteral(" ") : entry.left(1);
    const double low = Val(entry.mid(1, 5));
    const double high = Val(entry.mid(6, 5));
    const bool masters = meetState().MastersMeet != 0;
    // A masters meet overrides the user-defined ages option.
    const bool userDefined = options.optages == 2 && !masters;
    const bool sexed = letter == QLatin1String("M") || letter == QLatin1String("F");
    // Ages compare by their numeric value.
    QString condition;
    // The two range values fill the first two placeholders of the query below; each branch must
    // add its values in the order in which its condition names them.
    QVariantList params{int(run.RangeStart), int(run.RangeEndCopy)};
    const auto sameAges = [&] {
        // Matches an event by its own ages or by those of one of its sub events, so a multi-age
        // event is found for each group it holds.
        condition +=
            QStringLiteral("((val(low) = ? AND val(high) = ?) OR (val(sublow) = ? AND val(subhigh) = ?))");
        params << low << high << low << high;
    };
    if (userDefined && sexed) {
        // The ages are not compared here: the events of the sex, or mixed ones, in the range
        // belong to the group. Of a multi-age event only the row of sub event A, or one without a
        // letter, is looked at.
        condition = QStringLiteral("(sx = ? OR sx = 'X') AND (sub IS NULL OR sub = '' OR sub = 'A')");
        params << letter;
    } else if (sexed && !masters) {
        sameAges();
        condition += QStringLiteral(" AND (sx = ? OR sx = 'X')");
        params << letter;
    } else if (userDefined) {
        // The event's ages must lie inside the group's: a group 9 to 12 takes the events 9-10 and
        // 11-12, but not 11-14.
        condition = QStringLiteral("val(low) >= ? AND val(high) <= ?");
        params << low << high;
    } else if (masters) {
        // True for each row: in a masters meet the range alone chooses the events, whatever the
        // group.
        condition = QStringLiteral("1");
    } else {
        sameAges();
    }
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT DISTINCT eventnum FROM events WHERE eventnum >= ? AND eventnum <= ? AND ") +
            condition + QStringLiteral(" ORDER BY eventnum"),
        params);
    QVector<qint16> events;
    for (; !rs.eof(); rs.moveNext())
        events << qint16(rs.field(0).toInt());
    return events;
}

// The sub event of a multi-age event whose ages are the group's: its number (A is 1), 0 for none.
qint16 matchingSubEvent(qint16 event, const QString& entry)
{
    Recordset rs = meetDatabase().openRecordset(
        QStringLiteral("SELECT sub FROM events WHERE eventnum = ? AND val(sublow) = ? AND val(subhigh) = ? "
                       "ORDER BY rowid LIMIT 1"),
        {event, Val(entry.mid(1, 5)), Val(entry.mid(6, 5))});
    if (rs.eof())
        return 0;
    const QString sub = rs.field(0).toString().trimmed();
    // The code of A is 65, so A gives 1 and C gives 3, in either case. A row without a letter
    // gives 0, which the caller takes as no match.
    return sub.isEmpty() ? qint16(0) : qint16(sub.at(0).toUpper().unicode() - 64);
}

// The `score` flag of the event, of its sub event when `sub` is above 0.
QString scoreFlag(qint16 event, qint16 sub)
{
    // 64 + sub turns the number back into its letter, 2 into B. Without a row the flag is empty,
    // and the caller then scores the event, as only NO keeps it out.
    Recordset rs =
        sub > 0 ? meetDatabase().openRecordset(
                      QStringLiteral("SELECT score FROM events WHERE eventnum = ? AND sub = ? LIMIT 1"),
                      {event, QString(QChar(64 + sub))})
                : meetDatabase().openRecordset(
                      QStringLiteral("SELECT score FROM events WHERE eventnum = ? ORDER BY rowid LIMIT 1"),
                      {event});
    return rs.eof() ? QString() : rs.field(0).toString().trimmed();
}

// Whether the event's points go into the totals: with ScoringOrder 1 when it lies in the range,
// with 2 when the sequence holds it. With another value nothing is added, though the event is
// still placed.
bool totalled(const ScoringState& run, const PrintingState& print, qint16 event)
{
    if (print.ScoringOrder == 1)
        return event >= run.RangeStart && event <= run.RangeEnd;
    if (print.ScoringOrder == 2) {
        // SequenceOrder holds positions 1..n at indexes 1..n.
        for (int i = 1; i <= run.SequenceEventCount && i < run.SequenceOrder.size(); ++i)
            if (run.SequenceOrder.at(i) == event)
                return true;
    }
    return false;
}

int pentathlonEvents(const ScoringState& run, const QString& list)
{
    int count = 0;
    // Each event number takes three characters. A list holding 1, 12 and 25 is read at positions
    // 1, 4 and 7, and with the range 1 to 20 it counts 2. One or two characters left over at the
    // end are ignored.
    for (qsizetype pos = 1; pos <= list.size() - 2; pos += 3) {
        const double n = Val(list.mid(pos - 1, 3));
        if (n >= run.RangeStart && n <= run.RangeEnd)
            ++count;
    }
    return count;
}

// Done also covers an event that was passed over; Stopped ends the whole run, not just the event.
enum class EventEnd { Done, Stopped };

// Places, scores and totals one event of the group for the run's gender (a mixed event for F, then
// M as the score types ask).
EventEnd scoreEvent(ScoringState& run, const ScoringScreenOptions& options, const PrintingState& print,
                    const QString& gender, qint16 event, const QString& entry)
{
    run.CurScoreEvent = event;
    // Must come before the reads of currentEvent below: the multi-age and sex branches depend on
    // this event's data.
    GetEventData(event);
    const CurrentEvent& ce = currentEvent();
    // Every event starts with the run's gender: a mixed event before it does not carry its last one on.
    run.GenderLetter = gender;
    run.CurSubIndex = 0;
    if (ce.CurMultiAge != 0) {
        run.CurSubIndex = matchingSubEvent(event, entry);
        if (run.CurSubIndex == 0)
            return EventEnd::Done; // no sub group of these ages: this event alone is passed over
    }
    const bool mixed = ce.CurEventSex == QLatin1String("X");
    // chkscoretype[2] stands for the female pass and chkscoretype[1] for the male one. With only
    // the male type chosen the event starts at M and the loop runs once.
    if (mixed)
        run.GenderLetter = options.chkscoretype[2] == 1 ? QStringLiteral("F") : QStringLiteral("M");
    // An event set not to score is neither placed nor added, as the scoring run does.
    if (scoreFlag(event, run.CurSubIndex).compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
        return EventEnd::Done;
    // Runs at most twice: after the F pass of a mixed event the letter becomes M and the event is
    // fetched and placed again; after the M pass the condition no longer holds.
    for (;;) {
        FETCHPOINTS(run);
        AssignPoints(run, options);
        // An event left unplaced adds nothing, as in the scoring run.
        if (!run.EventIncomplete && totalled(run, print, event)) {
            // A true result stops the run before this event's points are added.
            if (ScoreChoose(run, options))
                return EventEnd::Stopped;
            ScoreAnEvent(run, options);
        }
        if (mixed && run.GenderLetter == QLatin1String("F") && options.chkscoretype[1] == 1) {
            run.GenderLetter = QStringLiteral("M");
            continue;
        }
        return EventEnd::Done;
    }
}

// Declared ahead because runByAgeGroup calls it and its body comes in a later unnamed namespace,
// which within one source file is the same namespace.
void loadTotals(ScoringState& run, const ScoringScreenOptions& options, const PrintingState& print);

// False when the director stopped the run.
bool runByAgeGroup(ScoringState& run, const ScoringScreenOptions& options, ScoringView& view,
                   const PrintingState& print, const QString& gender)
{
    const int groups = run.AgeGroupCount;
    for (int p = 1; p <= groups; ++p) {
        run.CurAgeGroup = qint16(p);
        view.dobar(p, groups);
        if (options.optIndivTeam == 0)
            run.TeamTotals = QVector<float>(run.TeamCount, 0.0F);
        // The individual list starts empty for each group, so loadTotals writes only the swimmers
        // who scored in this one.
        run.IndivCount = 0;
        run.IndivList.clear();
        run.IndivTotals.clear();
        run.IndivAthleteIds.clear();
        run.GroupScored = false;
        run.GenderLetter = gender;
        // The number of the group's listed events that lie in the range; a group without an events
        // text counts 0.
        if (options.chkscoretype[3] == 1)
            run.PentathlonEventCount = qint16(pentathlonEvents(
                run, p <= run.AgeGroupEvents.size() ? run.AgeGroupEvents.at(p - 1) : QString()));
        const QString entry = groupEntry(run, p);
        for (const qint16 event : groupEvents(run, options, entry)) {
            if ((options.ChkOddOnly == 1 && event % 2 == 0) || (options.ChkEvenOnly == 1 && event % 2 != 0))
                continue;
            // A stop leaves this group unwritten, while the sections of earlier groups are already
            // committed.
            if (scoreEvent(run, options, print, gender, event, entry) == EventEnd::Stopped) {
                view.hideProgress();
                return false;
            }
        }
        // A group in which nothing was scored gets no section. The totals are written here because
        // they are cleared just below.
        if (run.GroupScored)
            loadTotals(run, options, print);
        run.GroupScored = false;
        run.TeamTotals = QVector<float>(run.TeamCount, 0.0F);
    }
    view.hideProgress();
    return true;
}

} // namespace

bool SCOREByAgeGroup(ScoringState& run, const ScoringScreenOptions& options, ScoringView& view,
                     const PrintingState& print, QString& gender)
{
    // Both kinds of failure end in false, the same result as a stop by the director. The progress
    // display is hidden in each case, since the exception skipped the call at the end of the run.
    try {
        return runByAgeGroup(run, options, view, print, gender);
    } catch (const DbError& e) {
        view.hideProgress();
        MsgBox(e.message(), vb::Critical, S(legacymsg::FailedTitle));
    } catch (const ScoringStopped&) {
        view.hideProgress(); // the engine told why
    }
    return false;
}

namespace
{

// The heading of a load, with the division text; cut to RECORD1's 80 characters.
QString loadHeading(const ScoringState& run, const PrintingState& print)
{
    // Indexed by PassGender: 0 combined, 1 male, 2 female, the numbering teamSwims uses as well.
    static const char* const genders[] = {"COMBINED", "MALE", "FEMALE"};
    const bool team = run.PassKind == 0;
    QString heading;
    // Another gender or heading style leaves the heading empty, apart from the division text added
    // below.
    if (run.PassGender >= 0 && run.PassGender <= 2) {
        const QString gender = S(genders[run.PassGender]);
        if (print.ScoreHeadingStyle == 0)
            heading = gender +
                      (team ? QStringLiteral(" TEAM SCORES") : QStringLiteral(" INDIVIDUAL SCORES")) +
                      scoreTitleSuffix();
        else if (print.ScoreHeadingStyle == 1)
            heading = gender +
                      (team ? QStringLiteral(" TEAM Age Group ") : QStringLiteral(" INDIVIDUAL Age Group ")) +
                      groupEntry(run, run.CurAgeGroup).mid(11, 15).trimmed() + scoreTitleSuffix();
    }
    if (run.CurScoreDivision > 0) {
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT TEXT1 FROM divisions WHERE NUM = ? LIMIT 1"), {run.CurScoreDivision});
        // A division without rows is named by its number; one whose stored name is blank adds
        // nothing.
        if (rs.eof())
            heading += QStringLiteral("  DIVISION ") + QString::number(run.CurScoreDivision);
        else if (!rs.field(0).toString().trimmed().isEmpty())
            heading += QString(8, QLatin1Char(' ')) + rs.field(0).toString().trimmed();
    }
    return heading.left(80);
}

struct Swims {
    int swimmers = 0;
    int swims = 0;
};

// The individual swims of a team that count for quality scoring in the pass's gender.
Swims teamSwims(const ScoringState& run, qint64 team)
{
    // One query gives both counts: a swimmer with four counting swims adds 4 to the rows but 1 to
    // the distinct athletes. Rows whose EXHIBITION is null are left out.
    QString sql = QStringLiteral(
        "SELECT count(*), count(DISTINCT a.ID) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
        "WHERE a.IR = 'I' AND a.CLUB = ? AND val(e.FINALTIME) > 0 AND val(e.FINALTIME) < 9999.77 AND "
        "val(e.FINALTIME) <> 0.97 AND e.EXHIBITION IS NOT NULL AND val(e.EXHIBITION) <> -1 AND "
        "val(e.scr) <> -1 AND val(e.Bonus) <> -1");
    QVariantList params{team};
    // The combined pass adds no condition on the sex, so both are counted.
    if (run.PassGender == 1 || run.PassGender == 2) {
        sql += QStringLiteral(" AND a.SEX = ?");
        params << (run.PassGender == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    Recordset rs = meetDatabase().openRecordset(sql, params);
    Swims s;
    if (!rs.eof()) {
        s.swims = rs.field(0).toInt();
        s.swimmers = rs.field(1).toInt();
    }
    return s;
}

void loadTotals(ScoringState& run, const ScoringScreenOptions& options, const PrintingState& print)
{
    // The new number goes into SEQUENCE on each row of this load and so keeps its section apart
    // from the earlier ones.
    ++run.SectionCount;
    const QString suffix = scoreTitleSuffix();
    const QString heading = loadHeading(run, print);
    const QString restricted = options.optrestricted == 2 ? S(legacymsg::Restricted) : QString();
    const bool quality = options.ChkQualityPoints == 1;
    QString qualityHeading = S(legacymsg::Quality);
    // Only the combined pass with heading style 0 goes without the title suffix.
    if (!(print.ScoreHeadingStyle == 0 && run.PassGender == 0))
        qualityHeading += suffix;
    // A single blank stands for no age group, also when the current group lies beyond the list.
    const QString group = run.AgeGroupCount < 1 || run.CurAgeGroup > run.AgeGroupCount
                              ? QStringLiteral(" ")
                              : groupEntry(run, run.CurAgeGroup).mid(11, 10).trimmed();
    Database& report = scoringRunReportDb();
    // One transaction for the section, committed after the last row, so a failure on the way does
    // not leave half a section committed.
    Transaction t(report);
    Statement st = report.prepare(QStringLiteral("INSERT INTO hstable (\"NEXT\", \"SEQUENCE\", \"ORDER\", "
                                                 "IR, TEAM, NAMEE, AGE, LANE, POINTS, cut1, cut2, "
                                                 "cut3, RECORD1, RECORD2, RECORD3, \"GROUP\") VALUES (555, "
                                                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant none;
    if (run.PassKind == 0) {
        for (int i = 0; i < run.TeamCount && i < run.TeamList.size(); ++i) {
            const float total = run.TeamTotals.value(i);
            // Teams without points get no row. value gives 0 for a position beyond the totals, so
            // a shorter totals list is skipped here too.
            if (!(total > 0))
                continue;
            // Padded so that the cuts below find their columns: the name in characters 0-29, the
            // short name in 30-35 and the team id in 36-45.
            const QString line = run.TeamList.at(i).leftJustified(51, QLatin1Char(' '));
            QString name = line.left(30);
            if (options.ChkCapitalizeTeam == 1)
                name = name.toUpper();
            QVariant cut1, cut2, cut3, record3;
            if (quality) {
                const Swims s = teamSwims(run, qint64(Val(line.mid(36, 10))));
                // With 240 points, 12 swimmers and 40 swims the quality score is 240 / 40 = 6 when
                // QualityDivisor is 1, and 240 / 12 = 20 otherwise.
                const int divisor = run.QualityDivisor == 1 ? s.swims : s.swimmers;
                cut1 = QString::number(s.swimmers);
                cut2 = QString::number(s.swims);
                // A team below the minimum size shows the minimum instead of a score, <8 Sw for a
                // minimum of 8. The test for a divisor below 1 comes first and also prevents a
                // division by zero.
                cut3 =
                    divisor < 1 || s.swimmers < run.QualityMinTeamSize
                        ? QLatin1Char('<') + QString::number(run.QualityMinTeamSize) + QStringLiteral(" Sw")
                        : scoreNumberText(double(total / float(divisor)), 3);
                record3 = qualityHeading;
            }
            st.execute({run.SectionCount, 1, QStringLiteral("T"), name, line.mid(30, 6).toUpper(), none, none,
                        scoreNumberText(double(total), 3), cut1, cut2, cut3, heading, restricted, record3,
                        group});
        }
    } else if (run.PassKind == 1) {
        const bool pentathlon = options.chkscoretype[3] == 1;
        for (int i = 0; i < run.IndivCount && i < run.IndivList.size(); ++i) {
            const float total = run.IndivTotals.value(i);
            if (!(total > 0))
                continue;
            const QString line = run.IndivList.at(i).leftJustified(65, QLatin1Char(' '));
            // LANE holds no lane in these rows: it carries the ChkNewPage option as 99 or 0. The
            // points get two decimals in a pentathlon and three otherwise.
            st.execute({run.SectionCount, 2, QStringLiteral("I"), line.left(30).toUpper(),
                        line.mid(30, 30).toUpper(), line.mid(60, 5),
                        options.ChkNewPage == 1 ? QStringLiteral("99") : QStringLiteral("0"),
                        scoreNumberText(double(total), pentathlon ? 2 : 3), none, none, none, heading,
                        restricted, none, group});
        }
    }
    t.commit();
}

} // namespace

// The same load for callers outside the age-group run, with the database error told here; within
// the run it goes up to the handler of SCOREByAgeGroup.
bool ScoreLoadHS(ScoringState& run, const ScoringScreenOptions& options, const PrintingState& print)
{
    try {
        loadTotals(run, options, print);
        return true;
    } catch (const DbError& e) {
        MsgBox(e.message(), vb::Critical, S(legacymsg::FailedTitle));
        return false;
    }
}

// ---- lettered division files

namespace
{
QString letteredFile(int index)
{
    const QString name = letteredDivisionFileName(index);
    // An index without a file name gives an empty path, which both callers test before they touch
    // a file.
    return name.isEmpty() ? QString() : meetFolderFile(name);
}
} // namespace

void getthedivscores(LegacyScoringState& legacy)
{
    const QString path = letteredFile(legacy.print.DivisionLetterIndex);
    // Replaces the team scores in memory in either case; without a path they become empty.
    legacy.teams = path.isEmpty() ? TeamScores{} : readTeamScores(path);
}

bool savethedivscores(const LegacyScoringState& legacy)
{
    // No teams means nothing to write: it counts as success, and a file already there stays as it
    // is.
    if (legacy.teams.count() <= 0)
        return true;
    const QString path = letteredFile(legacy.print.DivisionLetterIndex);
    if (path.isEmpty() || !writeTeamScores(path, legacy.teams)) {
        reportScoreFileNotWritten(path.isEmpty() ? QStringLiteral("divs.qv") : path);
        return false;
    }
    return true;
}

// ---- placing the team lines

namespace
{

// Places the lines on the ten characters at column `k` (1-based): highest first, equal values keep
// their order; the place goes in from column k + 10.
void placeOn(TeamScores& teams, int k)
{
    // The order goes by the value of the ten characters, while the tie test further down compares
    // them as text.
    const auto key = [k](const QString& line) { return lineValue(line.mid(k - 1, 10)); };
    const int n = teams.count();
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < n; ++i) {
            // Swaps only when the lower line is strictly greater, so equal lines keep their order;
            // sortscores relies on this. The points are swapped along with the lines so that both
            // lists stay parallel.
            if (key(teams.lines.at(i + 1)) > key(teams.lines.at(i))) {
                teams.lines.swapItemsAt(i, i + 1);
                if (i + 1 < teams.points.size())
                    std::swap(teams.points[i], teams.points[i + 1]);
                swapped = true;
            }
        }
    }
    int run = 0;
    for (int i = 0; i < n; ++i) {
        QString& line = teams.lines[i];
        // The line before already has its place written, but that lies outside the ten characters
        // compared.
        if (i > 0 && line.mid(k - 1, 10) == teams.lines.at(i - 1).mid(k - 1, 10))
            ++run;
        else
            run = 0;
        const QString place = QString::number(i + 1 - run);
        // The 0-based index of column k + 10: for k = 31 the value takes columns 31-40 and the
        // place starts in 41. It overwrites the blanks after the value instead of being inserted,
        // so the columns further right do not move.
        const qsizetype at = k + 9;
        if (line.size() < at + place.size())
            line = line.leftJustified(at + place.size(), QLatin1Char(' '));
        line.replace(at, place.size(), place);
    }
}

} // namespace

void sortscores(LegacyScoringState& legacy)
{
    TeamScores& teams = legacy.teams;
    const int kind = legacy.print.ScoreKind;
    const QString five(5, QLatin1Char(' '));
    // This kind only appends the three values to the lines; the teams are neither sorted nor given
    // places.
    if (kind == 10) {
        for (int t = 0; t < teams.count(); ++t) {
            const std::array<float, 3> p =
                t < teams.points.size() ? teams.points.at(t) : std::array<float, 3>{};
            teams.lines[t] = teams.lines.at(t) + rightIn10(scorePattern(p[0], ScorePattern::FourDecimals)) +
                             five + rightIn10(scorePattern(p[1], ScorePattern::FourDecimals)) + five +
                             scorePattern(p[2], ScorePattern::ZeroFilled) + five;
        }
        return;
    }
    // Other kinds leave the lines as they are.
    if (kind < 0 || kind > 3)
        return;
    for (int t = 0; t < teams.count(); ++t) {
        const std::array<float, 3> p = t < teams.points.size() ? teams.points.at(t) : std::array<float, 3>{};
        QString line = teams.lines.at(t);
        // Each value and its five blanks must make a step of 15 columns, as the columns 31, 46 and
        // 61 below count on it. Each call appends again, so the lines should be sorted once after
        // they are read.
        for (float v : p)
            line += scorePattern(v, ScorePattern::ZeroFilled) + five;
        teams.lines[t] = line;
    }
    // The last column placed decides the final order, and the earlier ones break its ties. Kind 2
    // places on 46, then 61, then 31: teams equal in 31 stay in the order of 61, and those equal
    // there too in the order of 46. The places of all three passes remain in the line.
    static const int orders[4][3] = {{31, 46, 61}, {31, 46, 61}, {46, 61, 31}, {31, 61, 46}};
    for (int k : orders[kind])
        placeOn(teams, k);
}

// ---- class cuts

void getrecs(LegacyScoringState& legacy, int eventNumber)
{
    // Emptied first, so no items of an earlier event are left when the lists are read.
    legacy.ItemNames.clear();
    legacy.ItemTexts.clear();
    legacy.ItemCount = 0;
    ReadItemLists(legacy.ItemNames, legacy.ItemTexts, legacy.ItemCount, eventNumber);
    // A reference to the shared text, so the replacements below change it in place.
    QString& cuts = SwimmerClassCuts();
    // The layout is Y, two fields of eight characters and a last field of four, 21 in all.
    // Blanking it drops the cuts of the event before; a text that does not start with Y is left
    // alone and the loop does not run.
    if (cuts.startsWith(QLatin1Char('Y')))
        cuts = QStringLiteral("Y") + QString(16, QLatin1Char(' ')) + QStringLiteral("   0");
    for (int k = 1; k <= legacy.ItemCount && cuts.startsWith(QLatin1Char('Y')); ++k) {
        const QString name = legacy.ItemNames.value(k).trimmed();
        // Padded to exactly eight characters, because a shorter replacement would pull the fields
        // after it to the left.
        const QString time = legacy.ItemTexts.value(k).mid(42, 8).leftJustified(8, QLatin1Char(' '));
        // Only item names that end in a star are taken as cuts.
        if (!name.endsWith(QLatin1Char('*')))
            continue;
        const QString upper = name.toUpper();
        // CUT-OFF fills characters 2-9 and A CUT fills 10-17. A name that contains both counts as
        // CUT-OFF, and when several items match, the last one stays.
        if (upper.contains(QLatin1String("CUT-OFF")))
            cuts.replace(1, 8, time);
        else if (upper.contains(QLatin1String("A CUT")))
            cuts.replace(9, 8, time);
    }
}

} // namespace legacy
