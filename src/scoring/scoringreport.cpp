// The score report rows of a run (hstable, NEXT 555), their titles and ranking, and the outputs
// that read them: scores.slx, the score page, the printed report and the teamscores table.

#include "scoring/hpprint.h"
#include "scoring/scoringcache.h"
#include "scoring/scoringdb.h"
#include "scoring/scoringrun.h"

#include "common/printreport.h"
#include "common/reportheaders.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/busyretry.h"
#include "store/meetdate.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/timetext.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

// The run was started from results entry when the mode text begins with "1"; an empty mode gives
// false. The answer adds the "As of event" title text and makes PrintScoreOutputs save the
// standings without printing the standard report.
bool fromResultsEntry()
{
    return meetState().CurrentTeamScoresMode.left(1) == QLatin1String("1");
}

// The title of the section in hand, with the division text; cut to RECORD1's 80 characters.
QString sectionTitle(const ScoringState& state, bool breakdown)
{
    static const char* const genders[] = {"COMBINED", "MALE", "FEMALE"};
    // PassGender is -1 before the first pass, so the clamp keeps the index inside the three names;
    // anything below 0 reads as COMBINED.
    const int g = std::clamp<int>(state.PassGender, 0, 2);
    QString title = QString::fromLatin1(genders[g]) +
                    (state.PassKind == 0 ? QStringLiteral(" TEAM") : QStringLiteral(" INDIVIDUAL"));
    if (breakdown) {
        // CurAgeGroup counts from 1 and the list from 0, hence the minus one. With 0 or a number
        // past the list the group is empty and the title ends in a bare " Age Group ".
        const QString group = state.CurAgeGroup >= 1 && state.CurAgeGroup <= state.AgeGroupList.size()
                                  ? state.AgeGroupList[state.CurAgeGroup - 1]
                                  : QString();
        title += QStringLiteral(" Age Group ") + group.mid(11, 15).trimmed();
    } else {
        title += QStringLiteral(" SCORES");
    }
    title += scoreTitleSuffix();
    if (state.CurScoreDivision > 0) {
        // AppendDivisionText
        Recordset rs = meetDatabase().openRecordset(
            QStringLiteral("SELECT TEXT1 FROM divisions WHERE NUM = ? LIMIT 1"), {state.CurScoreDivision});
        // A division without a row in the table is named by its number, as in "  DIVISION 3". A
        // row whose text is blank adds nothing, and any other text follows after eight spaces.
        if (rs.eof())
            title += QStringLiteral("  DIVISION ") + QString::number(state.CurScoreDivision);
        else if (!rs.field(0).toString().trimmed().isEmpty())
            title += QString(8, QLatin1Char(' ')) + rs.field(0).toString();
    }
    // The cut falls on the end, so a long division text is shortened first and the gender word at
    // the front survives. SaveTeamScores depends on that word, and WriteScorePage starts a new
    // heading when this title changes.
    return title.left(80);
}

// Score report rows into hstable, in one transaction.
void writeScoreReportRows(const QVector<ScoreReportRow>& rows)
{
    // The fixed 555 in NEXT is what reportRows and RankSections filter on. The values given to
    // execute must keep the column order of the statement. The rows appear together at the commit,
    // so flushScoreReportRows can repeat the whole call when the file is busy.
    Database& report = scoringRunReportDb();
    Transaction t(report);
    Statement st =
        report.prepare(QStringLiteral("INSERT INTO hstable (\"NEXT\", \"SEQUENCE\", \"ORDER\", IR, TEAM, "
                                      "NAMEE, AGE, LANE, POINTS, cut1, cut2, "
                                      "cut3, RECORD1, RECORD2, RECORD3, \"GROUP\", PLACE, division, SEX) "
                                      "VALUES (555, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const ScoreReportRow& r : rows)
        st.execute({r.sequence, r.order, r.ir, r.team, r.namee, r.age, r.lane, r.points, r.cut1, r.cut2,
                    r.cut3, r.record1, r.record2, r.record3, r.group, r.place, r.division, r.sex});
    t.commit();
}

// The two possible divisors of a team's quality points: distinct athletes, and the entries they
// swam. An athlete with four counted entries adds 1 to swimmers and 4 to swims.
struct Quality {
    int swimmers = 0;
    int swims = 0;
};

Quality qualityCounts(const ScoringState& state, qint64 team)
{
    // Counts individual athletes' entries of one team that have a final time within the limits and
    // are neither exhibition, scratched nor bonus. Column 0 is the number of swims and column 1
    // the number of distinct swimmers, the reverse of the order in Quality.
    QString sql = QStringLiteral(
        "SELECT count(*), count(DISTINCT a.ID) FROM entries e JOIN athletes a ON a.ID = e.ATHLETEID "
        "WHERE a.CLUB = ? AND a.IR = 'I' AND val(e.FINALTIME) > 0 AND val(e.FINALTIME) < 9999.77 AND "
        "val(e.FINALTIME) <> 0.97 AND val(e.EXHIBITION) <> -1 AND val(e.scr) <> -1 AND val(e.Bonus) <> -1");
    QVariantList params{team};
    // A male or female pass counts its own sex alone. A combined pass adds no condition, so both
    // sexes enter the divisor just as both enter the total.
    if (state.PassGender == 1 || state.PassGender == 2) {
        sql += QStringLiteral(" AND a.SEX = ?");
        params << (state.PassGender == 1 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    Recordset rs = meetDatabase().openRecordset(sql, params);
    Quality q;
    if (!rs.eof()) {
        q.swims = rs.field(0).toInt();
        q.swimmers = rs.field(1).toInt();
    }
    return q;
}

// Tells a numeric cell from a text one, such as "12.500" from "<5 Sw" or an empty cell. Callers
// reformat the numbers and pass the other texts on as they are.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// A row of hstable as the outputs read it. Points and cut3 stay text because they can hold a time
// or a "<5 Sw" mark as well as a number.
struct ReportRow {
    QString place, namee, team, points, record1, cut1, cut2, cut3, ir;
    int sequence = 0;
};

// The score rows by section and place (quality form: then points, highest first).
QVector<ReportRow> reportRows(bool byPlaceOnly, bool quality)
{
    // PLACE is text, so it is ordered through val(); as plain text "10" would come before "2".
    // Unattached teams carry 9999 and therefore fall to the end of their section, or of the whole
    // list when sections are ignored.
    QString order = byPlaceOnly ? QStringLiteral("val(PLACE)")
                                : (quality ? QStringLiteral("\"SEQUENCE\", val(PLACE), val(POINTS) DESC")
                                           : QStringLiteral("\"SEQUENCE\", val(PLACE)"));
    QVector<ReportRow> rows;
    Recordset rs = scoringRunReportDb().openRecordset(
        QStringLiteral(
            "SELECT PLACE, NAMEE, TEAM, POINTS, RECORD1, cut1, cut2, cut3, \"SEQUENCE\", IR FROM hstable "
            "WHERE \"NEXT\" = 555 ORDER BY ") +
        order);
    for (; !rs.eof(); rs.moveNext()) {
        ReportRow r;
        r.place = rs.field(0).toString();
        r.namee = rs.field(1).toString();
        r.team = rs.field(2).toString();
        r.points = rs.field(3).toString();
        r.record1 = rs.field(4).toString();
        r.cut1 = rs.field(5).toString();
        r.cut2 = rs.field(6).toString();
        r.cut3 = rs.field(7).toString();
        r.sequence = rs.field(8).toInt();
        r.ir = rs.field(9).toString();
        rows.push_back(r);
    }
    return rows;
}

QString templateName(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QString scoreTitleSuffix()
{
    if (!fromResultsEntry())
        return QStringLiteral(" ");
    // The event number sits in characters 3 to 5 of the mode text. For "1 12" the padded text is
    // "1 12 ", the cut gives "12 " and the title ends in "As of event 12".
    const QString mode = meetState().CurrentTeamScoresMode.leftJustified(5, QLatin1Char(' '));
    return QStringLiteral("   As of event ") + mode.mid(2, 3).trimmed();
}

bool IsUnattached(const QString& initials)
{
    // A prefix test without regard to case, so "UNAT" and "Unatt" both match. For team rows the
    // callers pass the NAMEE column, which holds the team's initials and not its full name.
    return initials.startsWith(QLatin1String("UNAT"), Qt::CaseInsensitive);
}

QString scoreNumberText(double value, int decimals)
{
    // The zero before the decimal point is dropped on both signs: 0.5 with three decimals becomes
    // ".500", -0.25 with two becomes "-.25", and 12.5 with three stays "12.500".
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

void WriteScoreSection(ScoringState& state, const ScoringScreenOptions& options, bool breakdown)
{
    // The section number is taken before it is known whether any row follows, so a pass without
    // points still uses one up. RankSections copes by skipping numbers that have no rows.
    ++state.SectionCount;
    const bool team = state.PassKind == 0;
    const bool quality = team && options.ChkQualityPoints == 1;
    const bool pentathlon = options.chkscoretype[3] == 1;
    QString group = QStringLiteral(" ");
    if (breakdown && state.CurAgeGroup >= 1 && state.CurAgeGroup <= state.AgeGroupList.size())
        group = state.AgeGroupList[state.CurAgeGroup - 1].mid(11, 10).trimmed();
    const QString title = sectionTitle(state, breakdown);
    const QString notice =
        options.optrestricted == 2 || options.optrestricted == 3 ? QString::fromLatin1(scoringmsg::Restricted) : QString();
    QString qualityTitle;
    if (quality) {
        qualityTitle = QString::fromLatin1(scoringmsg::Quality);
        // The quality title gets the same suffix as the main title, except in a combined pass
        // without age groups.
        if (!(state.PassGender == 0 && !breakdown))
            qualityTitle += scoreTitleSuffix();
    }
    QVector<ScoreReportRow> rows;
    // Takes 15 values by position: sequence, order, then 13 texts in the order of the pointer
    // array. A column added or moved here must be moved in the array and in both calls below.
    // Place, division and sex stay unset until RankSections fills them.
    const auto add = [&](const QVariantList& v) {
        ScoreReportRow r;
        r.sequence = v[0].toInt();
        r.order = v[1].toInt();
        QString* texts[] = {&r.ir,   &r.team, &r.namee,   &r.age,     &r.lane,    &r.points, &r.cut1,
                            &r.cut2, &r.cut3, &r.record1, &r.record2, &r.record3, &r.group};
        for (int i = 0; i < 13; ++i)
            *texts[i] = v[i + 2].toString();
        rows.push_back(r);
    };
    const int count = team ? state.TeamCount : state.IndivCount;
    for (int i = 0; i < count; ++i) {
        if (team) {
            const float total = state.TeamTotals.value(i);
            // Teams without points get no row. The negated test also drops a total that is not a
            // number, and value() yields 0 for an index past the list.
            if (!(total > 0))
                continue;
            // The entry has the fixed columns buildTeamList gives it: name in 0 to 29, initials in
            // 30 to 35, team id in 36 to 45. The cuts below must follow any change there.
            const QString entry = state.TeamList[i];
            QString name = entry.mid(0, 30);
            if (options.ChkCapitalizeTeam == 1)
                name = name.toUpper();
            QString cut1, cut2, cut3;
            if (quality) {
                const Quality q = qualityCounts(state, qint64(Val(entry.mid(36, 10))));
                // With 120 points, 8 swimmers and 30 swims, a QualityDivisor of 1 gives 120 / 30 =
                // "4.000"; any other setting gives 120 / 8 = "15.000".
                const int divisor = state.QualityDivisor == 1 ? q.swims : q.swimmers;
                cut1 = QString::number(q.swimmers);
                cut2 = QString::number(q.swims);
                // A team below the minimum size gets a text such as "<5 Sw" in place of a
                // quotient. RankSections recognises it by the leading "<" and ranks it as 0. The
                // test on the divisor prevents a division by zero when nothing counted.
                if (divisor > 0 && q.swimmers >= state.QualityMinTeamSize)
                    cut3 = scoreNumberText(double(total / float(divisor)), 3);
                else
                    cut3 = QLatin1Char('<') + QString::number(state.QualityMinTeamSize) + QStringLiteral(" Sw");
            }
            add({state.SectionCount, 1, QStringLiteral("T"), name, entry.mid(30, 6).toUpper(), QString(),
                 QString(), scoreNumberText(double(total), 3), cut1, cut2, cut3, title, notice, qualityTitle,
                 group});
        } else {
            const float total = state.IndivTotals.value(i);
            if (!(total > 0))
                continue;
            const QString entry = state.IndivList[i].leftJustified(65, QLatin1Char(' '));
            // For individuals the TEAM column takes the first 30 characters of the entry and NAMEE
            // the next 30, followed by five for AGE. LANE carries the new-page choice as "99" or
            // "0".
            add({state.SectionCount, 2, QStringLiteral("I"), entry.mid(0, 30).toUpper(),
                 entry.mid(30, 30).toUpper(), entry.mid(60, 5),
                 options.ChkNewPage == 1 ? QStringLiteral("99") : QStringLiteral("0"),
                 scoreNumberText(double(total), pentathlon ? 2 : 3), QString(), QString(), QString(), title,
                 notice, QString(), group});
        }
    }
    // Within a run the rows wait for its end (nothing reads them before the outputs).
    if (ScoringRunCache* cache = state.RunCache.get()) {
        cache->reportRows += rows;
        return;
    }
    writeScoreReportRows(rows);
}

// Ranks the sections a pass has just written, cuts them to the number of places wanted and fills
// in place, division and sex. It reads the pass's gender, kind and division from the state, so it
// has to run before the next pass changes them.
void RankSections(ScoringState& state, const ScoringScreenOptions& options, int first, int last)
{
    const bool pentathlon = options.chkscoretype[3] == 1;
    // Within a run the rows are the run's own (written at its end); else those of hstable.
    ScoringRunCache* cache = state.RunCache.get();
    Database& report = scoringRunReportDb();
    // The transaction is opened just for rows that are already in hstable. With a run cache the
    // loop changes memory alone, and holding a transaction would lock the file for nothing.
    std::optional<Transaction> t;
    if (!cache)
        t.emplace(report);
    bool teamKind = state.PassKind == 0;
    for (int s = first; s <= last; ++s) {
        struct Row {
            qint64 id; // rowid, or the index in the run's rows
            QString ir, namee, team, points, cut3, place;
        };
        QVector<Row> rows;
        if (cache) {
            for (int i = 0; i < cache->reportRows.size(); ++i) {
                const ScoreReportRow& r = cache->reportRows[i];
                if (!r.cut && r.sequence == s)
                    rows.push_back({i, r.ir, r.namee, r.team, r.points, r.cut3, QString()});
            }
        } else {
            Recordset rs = report.openRecordset(
                QStringLiteral(
                    "SELECT rowid, IR, NAMEE, TEAM, POINTS, cut3 FROM hstable WHERE \"NEXT\" = 555 AND "
                    "\"SEQUENCE\" = ?"),
                {s});
            for (; !rs.eof(); rs.moveNext())
                rows.push_back({rs.field(0).toLongLong(), rs.field(1).toString(), rs.field(2).toString(),
                                rs.field(3).toString(), rs.field(4).toString(), rs.field(5).toString(),
                                QString()});
        }
        if (rows.isEmpty())
            continue;
        // Sorting reads the points back from their text, so totals that agree in the decimals
        // shown are ties. A pentathlon ranks the lowest figure first, everything else the highest.
        // Ties are listed by the TEAM column without regard to case.
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const double pa = Val(a.points), pb = Val(b.points);
            if (pa != pb)
                return pentathlon ? pa < pb : pa > pb;
            return a.team.compare(b.team, Qt::CaseInsensitive) < 0;
        });
        // The kind comes from the rows themselves, since the place limit and the quality ranking
        // below differ for teams and individuals. PassKind is just the starting value.
        if (rows.front().ir == QLatin1String("T"))
            teamKind = true;
        else if (rows.front().ir == QLatin1String("I"))
            teamKind = false;
        // Here n counts the ranked rows and k the ties since the last new total. Points of 50, 40,
        // 40, 30 give places 1, 2, 2, 4: the third row has n = 3 and k = 1, and the fourth resets
        // k and takes n.
        int n = 0, k = 0;
        float previous = 0;
        for (Row& r : rows) {
            // An unattached team is listed but takes no place: n does not move, so the next team
            // gets the number it would have had without it.
            if (state.PassKind == 0 && IsUnattached(r.namee)) {
                r.place = QStringLiteral("9999");
            } else {
                ++n;
                const float total = float(Val(r.points));
                if (n == 1) {
                    r.place = QStringLiteral("1");
                } else if (total == previous) {
                    ++k;
                    r.place = QString::number(n - k);
                } else {
                    k = 0;
                    r.place = QString::number(n);
                }
                previous = total;
            }
            // The time text replaces the points after total has been read, because the sort and
            // the tie test need the plain figure.
            if (pentathlon)
                r.points = SecondsToTime(r.points, false);
        }
        const int keep = teamKind ? options.combotop : options.comboTopIndiv;
        QVector<Row> kept;
        for (const Row& r : rows) {
            // A limit of 0 keeps everything. Places are compared, not rows, so a tie on the last
            // place stays whole: a limit of 2 on places 1, 2, 2, 4 keeps three rows. Unattached
            // teams at 9999 go as soon as a limit is set.
            if (keep > 0 && Val(r.place) > keep) {
                if (cache)
                    cache->reportRows[int(r.id)].cut = true;
                else
                    report.execute(QStringLiteral("DELETE FROM hstable WHERE rowid = ?"), {r.id});
            } else {
                kept.push_back(r);
            }
        }
        if (options.ChkQualityPoints == 1 && teamKind) {
            const auto value = [](const Row& r) { return r.cut3.startsWith(QLatin1Char('<')) ? 0.0 : Val(r.cut3); };
            QVector<Row*> byQuality;
            // The pointers lead into kept, so kept must not grow or shrink until the quality
            // places have been written through them.
            for (Row& r : kept)
                byQuality.push_back(&r);
            std::stable_sort(byQuality.begin(), byQuality.end(),
                             [&](const Row* a, const Row* b) { return value(*a) > value(*b); });
            int place = 0;
            bool any = false;
            double prev = 0;
            for (Row* r : byQuality) {
                if (IsUnattached(r->namee)) {
                    r->place = QStringLiteral("9999");
                    r->cut3 = QStringLiteral(" ");
                    continue;
                }
                const double v = value(*r);
                // Quality places leave no gaps after a tie: 15, 15, 12 give 1, 1, 2. The any flag
                // makes the first team place 1 even when its value is 0, which equals the starting
                // prev.
                if (!any || v != prev)
                    ++place;
                any = true;
                prev = v;
                r->place = QString::number(place);
            }
        }
        // A combined pass leaves the sex empty (not NULL).
        const QString sex = state.PassGender == 1   ? QStringLiteral("M")
                            : state.PassGender == 2 ? QStringLiteral("F")
                                                    : QStringLiteral("");
        if (cache) {
            for (const Row& r : kept) {
                ScoreReportRow& row = cache->reportRows[int(r.id)];
                row.place = r.place;
                row.points = r.points;
                row.cut3 = r.cut3;
                row.division = QString::number(state.CurScoreDivision);
                row.sex = sex;
            }
            continue;
        }
        Statement st = report.prepare(QStringLiteral(
            "UPDATE hstable SET PLACE = ?, POINTS = ?, cut3 = ?, division = ?, SEX = ? WHERE rowid = ?"));
        for (const Row& r : kept)
            st.execute({r.place, r.points, r.cut3, QString::number(state.CurScoreDivision), sex, r.id});
    }
    if (t)
        t->commit();
}

void flushScoreReportRows(ScoringRunCache& cache)
{
    // The rows that were not cut are copied before the cache is emptied, so each retry writes the
    // same complete set. Without rows no transaction is opened.
    QVector<ScoreReportRow> rows;
    for (const ScoreReportRow& r : std::as_const(cache.reportRows))
        if (!r.cut)
            rows.push_back(r);
    cache.reportRows.clear();
    if (!rows.isEmpty())
        retryWhenBusy([&] { writeScoreReportRows(rows); });
}

void WriteScoreFile(const ScoringState& state, const ScoringScreenOptions& options)
{
    const QString timerOptions = meetState().SetupValues.value(SetupTimerOptions);
    const QString folder = meetState().SetupValues.value(SetupTimerFileFolder).trimmed();
    // The file is written when the second character of the timer options is "9" and a folder is
    // set. Otherwise the run goes on without it and without a message.
    if (timerOptions.mid(1, 1) != QLatin1String("9") || folder.isEmpty())
        return;
    QStringList lines;
    try {
        // Ordered by place alone, so the first places of all sections come first, then the second
        // places. Database and file errors are logged and do not keep the later outputs from being
        // made.
        const QVector<ReportRow> rows = reportRows(true, false);
        if (rows.isEmpty())
            return;
        const QString kind = options.chkscoretype[1] == 1   ? QStringLiteral("M")
                             : options.chkscoretype[2] == 1 ? QStringLiteral("F")
                                                            : QStringLiteral("X");
        lines << QString::number(state.RangeEnd).left(4) + QStringLiteral(";S;") + kind;
        for (const ReportRow& r : rows) {
            // Puts back the zero that scoreNumberText dropped: ".500" is written as "0.500". Text
            // that is not a number, such as a time with minutes, passes through trimmed. A
            // finished line reads like "1;ABC;45.500".
            const QString points = isNumber(r.points) ? QString::number(Val(r.points), 'f', 3) : r.points.trimmed();
            lines << r.place.left(3).trimmed() + QLatin1Char(';') + r.namee.left(8).trimmed() + QLatin1Char(';') +
                         points;
        }
    } catch (const DbError& e) {
        qCWarning(lcScoring) << "scores.slx not written:" << e.reason();
        return;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("scores.slx"));
    if (!writeLines1252(path, lines))
        qCWarning(lcScoring) << "scores.slx could not be written:" << path;
}

// Builds the page from the rows in hstable, so they must be written and ranked first.
// ScoreHtmlFile has to be set by then; run() does that before it clears the old rows.
void WriteScorePage(const ScoringState& state, const ScoringScreenOptions& options)
{
    const MeetState& ms = meetState();
    const bool quality = options.ChkQualityPoints == 1;
    Recordset meet = meetDatabase().openRecordset(QStringLiteral("SELECT start, \"End\", Course FROM meet LIMIT 1"));
    QString start, end, course;
    if (!meet.eof()) {
        start = meetDateText(meet.field(0));
        end = meetDateText(meet.field(1));
        course = meet.field(2).toString().trimmed();
    }
    QStringList lines;
    lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
          << QStringLiteral("<TITLE>") + htmlText(ms.MeetName) + QStringLiteral("</TITLE>")
          << QStringLiteral("</HEAD>") << QStringLiteral("<BODY BGCOLOR=\"white\"TEXT=\"black\">")
          << QStringLiteral("<P ALIGN=center>")
          << QStringLiteral("<A NAME=\"top\"></A><BIG><BIG><B><FONT COLOR=blue>") + htmlText(ms.MeetName) +
                 QStringLiteral("</FONT></B></BIG></BIG>");
    if (!ms.MeetHead1.isEmpty())
        lines << QStringLiteral("<P ALIGN=center><BIG><B><FONT COLOR=blue>") + htmlText(ms.MeetHead1) +
                     QStringLiteral("</FONT></B></BIG>");
    if (!ms.MeetHead2.isEmpty())
        lines << QStringLiteral("<P ALIGN=center><BIG><B><FONT COLOR=blue>") + htmlText(ms.MeetHead2) +
                     QStringLiteral("</FONT></B></BIG>");
    lines << QStringLiteral("<P align=center><FONT COLOR=blue>") + htmlText(start) + QStringLiteral(" - ") +
                 htmlText(end);
    const QString courseName = course == QLatin1String("Y")   ? QStringLiteral("Short Course Yards")
                               : course == QLatin1String("S") ? QStringLiteral("Short Course Meters")
                               : course == QLatin1String("L") ? QStringLiteral("Long Course Meters")
                                                              : QString();
    if (!courseName.isEmpty())
        lines << QStringLiteral("<P align=center FONT COLOR=blue>") + courseName;
    lines << QStringLiteral("<P ALIGN=center>")
          << QStringLiteral("<FONT COLOR=red><B><BIG><BIG>Meet Scores</BIG></BIG></B></FONT>") << QStringLiteral("<HR>");

    const QVector<ReportRow> rows = reportRows(false, quality);
    lines << (quality ? QStringLiteral("<TABLE align=center CELLspacing=10>")
                      : QStringLiteral("<TABLE align=center CELLSPACING=10>"));
    QString previous = QStringLiteral(" ");
    for (const ReportRow& r : rows) {
        const QString place = r.place == QLatin1String("9999") ? QStringLiteral("    ") : htmlText(r.place);
        // A change of title opens a new heading. Every title starts with a gender word, so the
        // single space in previous differs from the first one and the first row gets its heading
        // too.
        if (r.record1 != previous) {
            if (quality) {
                lines << QStringLiteral("<tr><td align=center colspan=7 BGCOLOR=lightskyblue>") +
                             htmlText(r.record1) + QStringLiteral("</td></tr>")
                      << QStringLiteral(
                             "<tr><td align=center colspan=7 BGCOLOR=lightskyblue>QUALITY SCORING</td></tr>")
                      << QStringLiteral("<tr><td BGCOLOR=yellow>Place</td><td align=center "
                                        "BGCOLOR=yellow>Initials</td><td "
                                        "align=center BGCOLOR=yellow>Name</td><td BGCOLOR=yellow "
                                        "align=right># Swimmers</td><td "
                                        "BGCOLOR=yellow align=right># Swims</td><td BGCOLOR=yellow "
                                        "align=right>Points</td><td "
                                        "BGCOLOR=yellow align=right>Qual. Points</td></tr>");
            } else {
                lines << QStringLiteral("<tr><td align=center colspan=4 BGCOLOR=lightskyblue>") +
                             htmlText(r.record1) + QStringLiteral("</td></tr>")
                      << QStringLiteral(
                             "<tr><td BGCOLOR=yellow>Place</td><td align=center BGCOLOR=yellow>Team</td><td "
                             "align=center BGCOLOR=yellow>Name</td><td BGCOLOR=yellow "
                             "align=right>Points</td></tr>");
            }
            previous = r.record1;
        }
        // The cells must match the heading in number and order: seven columns with quality points,
        // four without.
        if (quality) {
            const QString cut3 = isNumber(r.cut3) ? scoreNumberText(Val(r.cut3), 3) : r.cut3;
            lines << QStringLiteral("<tr><td>") + place + QStringLiteral("</td><td>") + htmlText(r.namee) +
                         QStringLiteral("</td><td>") + htmlText(r.team) +
                         QStringLiteral("</td><td align=center>") + htmlText(r.cut1) +
                         QStringLiteral("</td><td align=center>") + htmlText(r.cut2) +
                         QStringLiteral("</td><td align=center>") + htmlText(r.points) +
                         QStringLiteral("</td><td align=center>") + htmlText(cut3) +
                         QStringLiteral("</td></tr>");
        } else {
            lines << QStringLiteral("<tr><td>") + place + QStringLiteral("</td><td>") + htmlText(r.namee) +
                         QStringLiteral("</td><td>") + htmlText(r.team) +
                         QStringLiteral("</td><td align=right>") + htmlText(r.points) +
                         QStringLiteral("</td></tr>");
        }
    }
    if (!rows.isEmpty())
        lines << QStringLiteral("</table>");
    if (!writeLines1252(state.ScoreHtmlFile, lines)) {
        MsgBox(QString::fromLatin1(scoringmsg::PageFailed).arg(state.ScoreHtmlFile), vb::Critical);
        return;
    }
    if (ms.ScoreOutputMode != 1)
        MsgBox(QString::fromLatin1(scoringmsg::Saved) + state.ScoreHtmlFile, vb::Information,
               QString::fromLatin1(scoringmsg::SavedTitle));
}

void SaveTeamScores(const ScoringState& state, const ScoringScreenOptions& options)
{
    // Rebuilds teamscores from the ranked rows in hstable. The gender is taken from the section
    // title because the rows read here carry no sex.
    const QVector<ReportRow> rows = reportRows(false, false);
    struct Out {
        QString rank, name, initials, score, gender, through;
        int div;
    };
    QVector<Out> out;
    QString gender;
    for (const ReportRow& r : rows) {
        if (r.record1.contains(QLatin1String("COMBINED")))
            gender = QStringLiteral("COMBINED");
        else if (r.record1.contains(QLatin1String("FEMALE")))
            gender = QStringLiteral("FEMALE");
        else if (r.record1.contains(QLatin1String("MALE")))
            gender = QStringLiteral("MALE");
        // The scoreboard reads team standings only.
        if (r.ir != QLatin1String("T"))
            continue;
        const double points = Val(r.points);
        // The score has to fit five characters. 812.46 becomes "812.5" and 1234.6 becomes "1235.";
        // 999.96 rounds up to "1000.0", which the cut to five turns into "1000.".
        const QString score = points < 1000 ? scoreNumberText(std::round(points * 10) / 10, 1)
                                            : QString::number(std::round(points), 'f', 0) + QLatin1Char('.');
        out.push_back({r.place.leftJustified(5, QLatin1Char(' '), true), r.team.left(25), r.namee.left(5),
                       score.left(5), gender, QString::number(state.RangeEnd).left(5),
                       options.optmultdiv == 2 ? r.sequence : 0});
    }
    // Without team rows the standings of the run before stay in the table.
    if (out.isEmpty())
        return;
    // Old rows go and new ones come in the same transaction, so a reader does not find the table
    // empty in between. A retry repeats both steps.
    retryWhenBusy([&] {
        Database& db = meetDatabase();
        Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM teamscores"));
        Statement st = db.prepare(QStringLiteral(
            "INSERT INTO teamscores (rank, teamname, teaminitials, teamscore, gender, through, div) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const Out& o : out)
            st.execute({o.rank, o.name, o.initials, o.score, o.gender, o.through, o.div});
        t.commit();
    });
}

// Label and quality runs return before SaveTeamScores and leave teamscores as it was. An empty
// hstable ends the call with a message before any header or report.
void PrintScoreOutputs(ScoringState& state, const ScoringScreenOptions& options)
{
    Database& report = scoringRunReportDb();
    if (report.scalar(QStringLiteral("SELECT 1 FROM hstable LIMIT 1")).isNull()) {
        MsgBox(QString::fromLatin1(scoringmsg::NoScoringData));
        return;
    }
    const QString printer2 =
        meetDatabase().scalar(QStringLiteral("SELECT PRINTER2 FROM printers LIMIT 1")).toString();
    SetReportHeader();
    if (options.ChkHighPoint == 1) {
        if (printer2.toUpper().contains(QLatin1String("DYMO")))
            PrintReport(templateName("zarnhplabelsdymo.rpt"), 100, 0);
        else
            PrintReport(templateName("zarnhplabels.rpt"), 0, 0);
        return;
    }
    if (options.ChkQualityPoints == 1) {
        PrintReport(templateName("zarnscore2.rpt"), 0, 0);
        return;
    }
    // Standings that cannot be saved are reported to the user, but the error ends here so that the
    // printed report still follows.
    try {
        SaveTeamScores(state, options);
    } catch (const DbError& e) {
        const QString reason = e.isBusy() ? QString::fromLatin1(scoringmsg::InUse) : e.reason();
        MsgBox(QString::fromLatin1(scoringmsg::TeamScoresFailed).arg(reason), vb::Critical);
    }
    SetReportHeader();
    if (!fromResultsEntry())
        PrintReport(templateName("zarnscore1.rpt"), 0, 0);
}
