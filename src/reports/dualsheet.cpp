/*
 * Builds the two-team meet score sheet as fixed-width text lines and sends it to a printer or an
 * output file, as plain text or inside an HTML page. For each event, prepare() filters, numbers
 * and scores the result lines, place() lays them left and right by team, and closeBlock() draws
 * the frame and the running scores. These steps share the result lines and lineCount, so they must
 * run in that order. Point tables come from points.qv in the meet folder, and dual() stops with a
 * message if team scores are wanted and a table count is zero.
 */
#include "reports/dualsheet.h"
#include "reports/reportrows.h"

#include "reports/legacyprinter.h"

#include "common/printheaders.h"
#include "common/texthelpers.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

// A sheet line is 120 columns, of which files receive the first 104. Column 110 lies past that
// cut, so a marker there can steer the printing without reaching a file.
constexpr int SheetWidth = 120;
constexpr int WrittenWidth = 104;
constexpr int MarkerColumn = 110;
const QChar ScoreMark(1);
const QChar HeadingMark(2);
// Shares its value with ScoreMark, but the two never meet: this one sits in the first character of
// a result line, which is not copied to the sheet, and ScoreMark sits in column 110 of a sheet
// line.
const QChar NonScoringMark(1);

// Strips blanks at the end only, so leading blanks that hold a column position stay.
QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// "#0.0" / "##0.0" of a value: one decimal, no leading zeros beyond the one before the point.
QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// Lays `text` into `line` from `column` (from 1), cut at the line's end, as a fixed-length text.
void put(QString& line, int column, const QString& text)
{
    // The line never changes length: text starting outside it is ignored and text running past its
    // end is cut. That keeps the later columns, the marker at 110 among them, where they were.
    const int at = column - 1;
    if (at < 0 || at >= line.size())
        return;
    const int n = std::min<int>(static_cast<int>(text.size()), static_cast<int>(line.size()) - at);
    line.replace(at, n, text.left(n));
}

// Pads or cuts to exactly SheetWidth, which put() and the marker lookup in print() rely on.
QString sheetLine(const QString& text)
{
    return text.leftJustified(SheetWidth, QLatin1Char(' '), true);
}

// Matches anywhere in the time text, so "DNS" counts through its "NS". Such a swim gets neither
// place nor points, but place() still shows its time text.
bool holdsResultWord(const QString& time)
{
    return time.contains(QLatin1String("DQ")) || time.contains(QLatin1String("SCR")) ||
           time.contains(QLatin1String("NS"));
}

// The running score as the sheet shows it: "##0.0" of the exact sum in tenths, right-aligned in 5.
QString scoreText(qint64 tenths)
{
    return (QString(5, QLatin1Char(' ')) + trimRight(oneDecimal(static_cast<double>(tenths) / 10.0))).right(5);
}

// Reads the points as displayed, so the running score adds up what the reader sees: "3.7" gives 37
// tenths. Whole tenths avoid the drift of repeated floating-point sums.
qint64 tenthsOf(const QString& points)
{
    return std::llround(Val(points) * 10.0);
}

class DualSheet
{
public:
    DualSheet(const DualSheetOptions& o, LegacyLinePrinter* printer, bool toPrinter)
        : o(o), printer(printer), toPrinter(toPrinter)
    {
    }

    // Held by reference, so the options must outlive this object.
    const DualSheetOptions& o;
    LegacyLinePrinter* printer;
    bool toPrinter;

    QStringList sheet{QString()}; // SheetLines, from 1
    int lineCount = 0;
    QString team1, team2;
    int relayMatchWidth = 4;
    DualPointValues points;
    int showLimit = 6;
    // Counted in rows for both teams together. A relay uses two rows, so dual() sets this to twice
    // showLimit.
    int relayShowLimit = 12;
    int sheetLanes = 8;
    int linesPerColumn = 0;
    qint64 team1Tenths = 0; // the running scores, kept exact
    qint64 team2Tenths = 0;
    // Raised by oneHeat() only under restriction "3"; under other restrictions it keeps its value,
    // at first heat 1.
    int lastHeat = 1;

    // The event being built.
    int eventNumber = 0;
    // The loop value as text. eventNumber may be swapped for another event by the defined
    // sequence, and closeBlock() restores it from here.
    QString eventNumberText;
    bool diving = false;
    bool relay = false;
    QStringList relayLines{QString()};
    int relayLineCount = 0;
    QStringList lines{QString()}; // ResultLines, from 1
    int placeCount = 0;
    int titleLineCount = 0;
    // Counts rows, not swims: a relay adds two. closeBlock() takes the block's height from the
    // larger side.
    int team1Shown = 0;
    int team2Shown = 0;

    // Drops the lines but leaves the running scores, so they carry on across a page break; dual()
    // clears them at the start of a pass.
    void newSheet()
    {
        lineCount = 0;
        sheet = QStringList{QString()};
        ensure(300);
    }
    // SheetLines holds at least `upTo` lines (grown as a block needs).
    void ensure(int upTo)
    {
        while (sheet.size() - 1 < upTo)
            sheet << sheetLine(QStringLiteral("| "));
    }
    // The reference holds only until the sheet grows, so fetch it again after any call that may
    // add lines.
    QString& at(int r)
    {
        ensure(r);
        return sheet[r];
    }
    void append(const QString& text)
    {
        ++lineCount;
        at(lineCount) = sheetLine(text);
    }

    void heading()
    {
        const QString name = setupValue(SetupMeetName).trimmed();
        // Centers the name within the written width, with halves going to the even number: a
        // 31-character name leaves 36.5, so 36 blanks. A name wider than the line gets no indent
        // instead of a negative count.
        const int n = std::max(0, static_cast<int>(RoundHalfEven((WrittenWidth - name.size()) / 2.0)));
        append(QString(n, QLatin1Char(' ')) + name);
        put(at(lineCount), MarkerColumn, HeadingMark);
        QString second = (QString(5, QLatin1Char(' ')) + setupValue(SetupMeetDate).trimmed() + QString(58, QLatin1Char(' ')))
                             .left(58) +
                         QStringLiteral("vs ") + team2 + QString(10, QLatin1Char(' ')) + QStringLiteral("Pool: ") +
                         setupValue(SetupCourseText).trimmed();
        append(second);
        // Right-aligns the first team in columns 38 to 57, so it ends just before the "vs " at
        // column 59 whatever its length.
        put(at(lineCount), 38, (QString(20, QLatin1Char(' ')) + team1.trimmed()).right(20));
        put(at(lineCount), MarkerColumn, HeadingMark);
        append(QStringLiteral("   EVENT") + QString(6, QLatin1Char(' ')) + team1 + QStringLiteral("    TIME   ") +
               QStringLiteral(" PLACE ") + QStringLiteral("  S C O R E  ") + QStringLiteral("  PLACE ") +
               QStringLiteral("  TIME      ") + team2);
        put(at(lineCount), MarkerColumn, HeadingMark);
        append(QString(WrittenWidth, QLatin1Char('-')));
    }

    // ---- one event: preparation and scoring ----

    void prepare(int loopValue)
    {
        eventNumberText = QString::number(loopValue);
        eventNumber = loopValue;
        // With a defined sequence the loop value is a position in the list, not an event number. A
        // position outside the list gives event 0.
        if (o.definedSequence && o.sequenceEvents.size() > 1)
            eventNumber = o.sequenceEvents.value(loopValue);
        const QString eventLine = o.eventLines.value(eventNumber);
        diving = eventLine.contains(QLatin1String("DIVING"));
        relayLineCount = 0;
        placeCount = 0;
        relay = eventLine.mid(49, 1) == QLatin1String("R");
        // The swimmers' names are read here for placeRelaySwimmers(), which falls back to the team
        // name when no lines were read.
        if (relay)
            ReadRelayFile(relayLineCount, relayLines, eventNumber);

        lines = QStringList{QString()};
        if (o.resultLines)
            for (const QString& l : o.resultLines(eventNumber)) {
                // Padding to 75 makes the heat and lane columns exist for oneHeat(). The team
                // field is compared whole, which works because dual() pads both team names to the
                // same 20 columns.
                const QString line = l.leftJustified(75);
                const QString team = line.mid(35, 20);
                if (team == team1 || team == team2)
                    lines << line;
            }
        // Has to run before places(), which blanks the heat and lane columns this filter reads.
        // Dropped lines then take no place number either.
        oneHeat();
        if (o.capitalize)
            for (int i = 1; i < lines.size(); ++i)
                lines[i].replace(5, 30, lines[i].mid(5, 30).toUpper());
        title(eventLine);
        // The marks must be set before places() gives out numbers, and ties() needs the points
        // places() has written.
        scorerLimit();
        places();
        ties();
    }

    void oneHeat()
    {
        const QString legacy26 = setupValue(SetupLegacy26).leftJustified(3);
        const QString restriction = legacy26.mid(1, 1);
        // A restriction of 0, 1 or blank keeps every heat, and diving is never restricted.
        if (Val(restriction) <= 1 || diving)
            return;
        // Restriction "3" means the highest heat number found among this event's lines for the two
        // teams.
        if (restriction == QLatin1String("3")) {
            lastHeat = 1;
            for (int i = 1; i < lines.size(); ++i)
                lastHeat = std::max(lastHeat, static_cast<int>(Val(lines[i].mid(70, 3))));
        }
        const QString lanes = legacy26.mid(2, 1);
        QStringList kept{QString()};
        for (int i = 1; i < lines.size(); ++i) {
            const QString& l = lines[i];
            if (static_cast<int>(Val(l.mid(70, 3))) != lastHeat)
                continue;
            // Lane setting "1" keeps the whole heat; "2" leaves out the swim in the highest lane,
            // so on an eight-lane course lane 8 is dropped.
            if (lanes == QLatin1String("1") ||
                (lanes == QLatin1String("2") && static_cast<int>(Val(l.mid(73, 2))) != meetState().LaneCount))
                kept << l;
        }
        lines = kept;
    }

    void title(const QString& eventLine)
    {
        const QString t = EventLineTitle(eventLine);
        // p and r are positions counted from 1 of the first blank and of the next one after it,
        // with 0 for none. For "GIRLS 11-12 100", p is 6 and r is 6, so the age line takes the 5
        // characters after the first blank, "11-12".
        const int p = static_cast<int>(t.left(20).indexOf(QLatin1Char(' '))) + 1; // 0: none
        const int r = p > 0 ? static_cast<int>(t.mid(p, 20).indexOf(QLatin1Char(' '))) + 1 : 0;
        int l = lineCount + 1;
        put(at(l++), 3, eventLine.left(8));
        const bool ages = Val(eventLine.mid(9, 2)) != 0 || Val(eventLine.mid(12, 2)) != 0;
        const bool ageLine = p >= 3 && r >= 2 && ages;
        if (ageLine)
            put(at(l++), 3, t.mid(p, r - 1));
        put(at(l++), 3, eventLine.mid(15, 4));
        const QString upper = eventLine.toUpper();
        // The first match wins, so order matters: "INDIVIDUAL" stands before "MEDLEY" so that an
        // individual medley becomes "IM", while a medley relay becomes "MED." and gains " REL."
        // below.
        static const std::pair<const char*, const char*> words[] = {
            {"FREE", "FREE"}, {"BACK", "BACK"},        {"BREAST", "BREAST"}, {"BUTTER", "FLY"},
            {"INDIVIDUAL", "IM"}, {"MEDLEY", "MED."}, {"DIVING", "DIVING"},
        };
        QString stroke = eventLine;
        for (const auto& [word, shown] : words)
            if (upper.contains(QLatin1String(word))) {
                stroke = QString::fromLatin1(shown);
                break;
            }
        if (upper.contains(QLatin1String("RELAY")))
            stroke = stroke.trimmed() + QStringLiteral(" REL.");
        put(at(l), 3, stroke);
        // lineCount is left alone here. This height keeps closeBlock() from cutting the title when
        // fewer swims than title lines are shown.
        titleLineCount = ageLine ? 4 : 3;
    }

    void scorerLimit()
    {
        const QString options = setupValue(SetupScoringOptions).leftJustified(12);
        if (options.mid(2, 1) != QLatin1String("2"))
            return;
        // Position 12 would read a line 0 of the result lines, which do not exist; it is not used.
        const int limit = static_cast<int>(Val(relay ? options.mid(8, 3) : options.mid(5, 3)));
        // A blank or zero limit means no limit, not that nobody scores.
        if (limit <= 0)
            return;
        for (int i = 1; i < lines.size(); ++i) {
            const QString team = lines[i].mid(35, 20);
            if (team.trimmed().isEmpty() || lines[i].mid(4, 1) == QLatin1String("1"))
                continue;
            // The lines are in result order, so the count up to line i is its rank within its
            // team. With a limit of 3, a team's fourth line is marked.
            int count = 0;
            for (int k = 1; k <= i; ++k)
                if (lines[k].mid(35, 20) == team)
                    ++count;
            if (count > limit)
                lines[i][0] = NonScoringMark;
        }
    }

    // Places beyond the table score 0. The event type picks the table, so relay must already be
    // set.
    int pointsFor(int place) const
    {
        const QVector<int>& list = relay ? points.relay : points.individual;
        return place >= 1 && place < list.size() ? list.at(place) : 0;
    }

    void places()
    {
        for (int i = 1; i < lines.size(); ++i) {
            QString& l = lines[i];
            l = l.leftJustified(83);
            // From here on these columns change meaning: points go to columns 71 to 74 and the
            // place, or "EX", to 81 onward. The extra padding gives the 20-column replacements
            // below room inside the line.
            l.replace(70, 13, QString(13, QLatin1Char(' ')));
            l += QString(20, QLatin1Char(' '));
            const QString time = l.mid(60, 8);
            const bool exhibition = l.mid(4, 1) == QLatin1String("1");
            const bool competes = !exhibition && !l.mid(35, 20).trimmed().isEmpty() &&
                                  (holdsResultWord(time) || time.contains(QLatin1Char('.')));
            if (!competes) {
                l.replace(70, 20, QString(20, QLatin1Char(' ')));
                if (exhibition)
                    put(l, 81, QStringLiteral("EX"));
                continue;
            }
            const bool room = relay ? placeCount < showLimit : placeCount <= showLimit;
            if (!room)
                continue;
            // A marked swim does not raise placeCount, so the next scoring swim moves up: if the
            // swim after 2nd is marked, the one behind it becomes 3rd.
            if (l.at(0) == NonScoringMark) {
                put(l, 71, QStringLiteral("    "));
            } else if (holdsResultWord(time)) {
                l.replace(70, 20, QString(20, QLatin1Char(' ')));
            } else {
                ++placeCount;
                put(l, 71, o.teamScores ? oneDecimal(pointsFor(placeCount)) : QStringLiteral("    "));
                // With team scores on, a place is shown only when it earns points. With a
                // six-place table the seventh swim is still counted, but its place stays blank.
                if (!o.teamScores || Val(l.mid(70, 4)) > 0)
                    put(l, 81, QString::number(placeCount));
                else
                    put(l, 81, QStringLiteral("    "));
            }
        }
    }

    void ties()
    {
        const int last = static_cast<int>(lines.size()) - 1;
        // Indexes outside the lines give an empty time, which cannot tie because a tie needs a
        // decimal point in the text.
        auto time = [&](int k) { return k >= 1 && k <= last ? lines[k].mid(60, 8) : QString(); };
        auto marked = [&](int k) { return k >= 1 && k <= last && lines[k].at(0) == NonScoringMark; };
        int j = 1;
        while (j <= placeCount - 1 && j + 1 <= last) {
            int size = 0;
            // A tie is two equal time texts next to each other, neither of them marked as
            // non-scoring. The group grows to at most four lines and stops at the last numbered
            // place.
            if (time(j) == time(j + 1) && time(j).contains(QLatin1Char('.')) && !marked(j) && !marked(j + 1)) {
                size = 2;
                if (j < placeCount - 1 && j + 2 <= last && time(j + 1) == time(j + 2) && !marked(j + 2)) {
                    size = 3;
                    if (j < placeCount - 2 && j + 3 <= last && time(j + 2) == time(j + 3) && !marked(j + 3))
                        size = 4;
                }
            }
            if (size == 0) {
                ++j;
                continue;
            }
            // Tied swims share the points of the places they cover: 4 and 3 points become 3.5
            // each, and 5, 4 and 2 become 3.7 each after rounding.
            double sum = 0;
            for (int k = j; k < j + size; ++k)
                sum += Val(lines[k].mid(70, 10));
            const QString share = oneDecimal(sum / size);
            for (int k = j; k < j + size; ++k) {
                if (o.teamScores)
                    lines[k].replace(70, 10, share.leftJustified(10));
                // All tied lines take the first one's place, so a tie for 2nd shows 2 and 2. The
                // points test reads the share just written, since line j is the first one updated.
                if (!o.teamScores || Val(lines[j].mid(70, 4)) > 0)
                    lines[k].replace(80, 4, lines[j].mid(80, 4));
            }
            j += size - 1;
        }
    }

    // ---- one event: its lines side by side ----

    void place()
    {
        team1Shown = 0;
        team2Shown = 0;
        // Half the limit goes to each team. The fraction is kept, so a limit of 7 gives 3.5 and
        // lets a team have four rows. For eight lanes a relay side has 8 rows, which is four
        // relays.
        const double room = relay ? relayShowLimit / 2.0 : showLimit / 2.0;
        for (int i = 1; i < lines.size(); ++i) {
            const QString& l = lines[i];
            const QString team = l.mid(35, 20);
            int side = 0;
            if (team == team1 && team1Shown < room)
                side = 1;
            else if (team == team2 && team2Shown < room)
                side = 2;
            if (side == 0)
                continue;
            int& shown = side == 1 ? team1Shown : team2Shown;
            ++shown;
            const int r = lineCount + shown;
            if (relay) {
                const int c = side == 1 ? 13 : 84;
                if (!placeRelaySwimmers(l, r, c))
                    put(at(r), c, l.mid(35, 20));
            } else {
                const QString first = l.mid(5, 10).trimmed();
                const QString last = l.mid(15, 20).trimmed();
                // The right side has 18 columns for a name, the left 20. A first name too long is
                // shortened to fill the rest: 10 and 12 letters on the left leave 7 of the first
                // name, a blank and the last name. Only a last name of w - 3 letters or more
                // reduces the first name to an initial.
                const int w = side == 1 ? 20 : 18;
                QString name;
                if (first.size() + last.size() + 1 <= w)
                    name = first + QLatin1Char(' ') + last;
                else if (last.size() < w - 3)
                    name = l.mid(5, w - 1 - last.size()) + QLatin1Char(' ') + last;
                else
                    name = l.mid(5, 1) + QLatin1Char('.') + last.left(w - 2);
                put(at(r), side == 1 ? 14 : 85, name);
            }
            put(at(r), side == 1 ? 37 : 74, l.mid(60, 8));
            const QString placeText = l.mid(80, 3);
            const int placeColumn = side == 1 ? 48 : 69;
            // Only a number above 0 is shown, right-aligned in two columns; "EX" has the value 0
            // and is written separately below.
            put(at(r), placeColumn,
                Val(placeText) > 0 ? (QStringLiteral("  ") + placeText.trimmed()).right(2) : QStringLiteral("  "));
            // "EX" is looked for in the place columns only, never in a name or team.
            if (placeText.contains(QLatin1String("EX")))
                put(at(r), placeColumn, QStringLiteral("EX"));
            const int pointsColumn = side == 1 ? 53 : 62;
            // Right-aligned so the decimal points line up. Zero points print as blanks.
            QString pts = (QString(5, QLatin1Char(' ')) + trimRight(l.mid(70, 4))).right(5);
            if (Val(pts) == 0)
                pts = QString(5, QLatin1Char(' '));
            put(at(r), pointsColumn, pts);
            (side == 1 ? team1Tenths : team2Tenths) += tenthsOf(l.mid(70, 4));
            if (relay)
                ++shown;
        }
    }

    bool placeRelaySwimmers(const QString& l, int r, int c)
    {
        if (relayLineCount < 1)
            return false;
        int found = 0;
        for (int k = 1; k <= relayLineCount && found == 0; ++k) {
            const QString h = relayLines.value(k);
            // The heading line of a relay must match both the team, over 4 or 20 characters as set
            // up, and the relay letter. The swimmers' names follow on the lines after it.
            if (h.left(relayMatchWidth).leftJustified(relayMatchWidth) == l.mid(35, relayMatchWidth) &&
                h.mid(20, 1) == l.mid(5, 1) && !h.trimmed().isEmpty())
                found = k;
        }
        if (found == 0)
            return false;
        bool placed = false;
        int width = 0;
        for (int n = 1; n <= 10; ++n) {
            QString s = relayLines.value(found + n).trimmed();
            if (found + n < relayLines.size())
                relayLines[found + n] = s;
            if (s.size() <= 2)
                continue;
            placed = true;
            qsizetype blank = s.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                // Shortens a name to initial and last name: "John Smith Jr" becomes "J.Smith Jr",
                // and the second cut leaves "J.Smith". The result is stored back and has no blank
                // left, so another pass would not change it.
                s = s.left(1) + QLatin1Char('.') + s.mid(blank + 1);
                blank = s.indexOf(QLatin1Char(' '));
                if (blank >= 0)
                    s = s.left(blank);
            }
            if (found + n < relayLines.size())
                relayLines[found + n] = s;
            // Swimmers 1 and 2 share the first row, 3 and 4 the second; this is why place()
            // reserves two rows for each relay.
            const int row = n <= 2 ? r : r + 1;
            if (n == 1 || n == 3) {
                const QString t = s.left(10).trimmed() + QLatin1Char(',');
                put(at(row), c, t);
                width = static_cast<int>(t.size());
            } else if (n == 2 || n == 4) {
                // The second name gets what the first left of the 20 columns: after "J.Smith," 12
                // remain, so it cannot run into the time column.
                if (width < 20)
                    put(at(row), c + width, s.left(20 - width));
            } else {
                continue;
            }
            if (o.capitalize)
                at(row) = at(row).toUpper();
        }
        return placed;
    }

    // ---- closing the block ----

    void drawBars(int r)
    {
        // Must follow the text of the row, because the bars overwrite their columns. The last one
        // stops at column 108, short of the marker in 110.
        QString& l = at(r);
        for (int c : {1, 12, 35, 46, 51, 67, 72, 83})
            put(l, c, QStringLiteral("|"));
        put(l, 58, QStringLiteral("| |"));
        put(l, 104, QStringLiteral("|    "));
    }

    void closeBlock(int endEvent)
    {
        // The block is as tall as its longest part: either team's rows or the title lines.
        const int h = std::max({team1Shown, team2Shown, titleLineCount});
        for (int r = lineCount + 1; r <= lineCount + h; ++r)
            drawBars(r);
        lineCount += h;
        if (o.teamScores) {
            // If the last row names a swim, the scores get a row of their own, since they use the
            // same columns as that row's points. Otherwise the title was taller than the swims,
            // and its last row has space for them.
            if (!at(lineCount).mid(13, 10).trimmed().isEmpty() || !at(lineCount).mid(84, 10).trimmed().isEmpty()) {
                ++lineCount;
                drawBars(lineCount);
            }
            // Both teams shown the same way from their exact sums; the sums themselves stay.
            put(at(lineCount), 52, QLatin1Char(' ') + scoreText(team1Tenths));
            put(at(lineCount), 61, QLatin1Char(' ') + scoreText(team2Tenths));
            put(at(lineCount), MarkerColumn, ScoreMark);
        }
        append(QString(WrittenWidth, QLatin1Char('-')));
        // Bars through the dashes join this block to the next one; after the last event the line
        // stays plain.
        if (Val(eventNumberText) < endEvent)
            drawBars(lineCount);
        eventNumber = static_cast<int>(Val(eventNumberText));
        // Starts a new page while a block may still fit below. With 60 lines to a page and
        // sheetLanes 8 the bound is 53, so a sheet of 54 lines is printed. After the last event
        // there is no break, because the footer still has to follow.
        if (toPrinter && lineCount > linesPerColumn - sheetLanes / 2.0 - 3 && eventNumber < endEvent) {
            print();
            if (printer)
                printer->newPage();
            newSheet();
            heading();
        }
        ensure(lineCount + 10);
    }

    void footer()
    {
        append(QStringLiteral("     INDIVIDUAL:"));
        // Each place takes three columns, the first at column 18, so the point values of both
        // footer lines stand under each other.
        for (int i = 1; i <= points.individualCount; ++i)
            put(at(lineCount), 3 * i + 15, QString::number(points.individual.value(i)));
        append(QStringLiteral("     ") + QStringLiteral("     RELAY:"));
        for (int i = 1; i <= points.relayCount; ++i)
            put(at(lineCount), 3 * i + 15, QString::number(points.relay.value(i)));
        if (toPrinter)
            put(at(lineCount), 60, QString::fromLatin1(dualmsg::Referee));
    }

    // Lines 1..lineCount on the printer: heading lines bold, the two running scores bold.
    void print()
    {
        if (!printer)
            return;
        for (int i = 1; i <= lineCount; ++i) {
            const QString l = at(i);
            // The marker is read and then blanked, so the control character is never sent to the
            // printer.
            const QChar marker = l.at(MarkerColumn - 1);
            QString shown = l;
            shown[MarkerColumn - 1] = QLatin1Char(' ');
            if (marker == ScoreMark) {
                // The line goes out in pieces so that only columns 53 to 57 and 62 to 66, the two
                // scores, are bold. The pieces must join without gap or overlap to keep the
                // columns aligned.
                printer->print(shown.mid(0, 52), false);
                printer->setBold(true);
                printer->print(shown.mid(52, 5), false);
                printer->setBold(false);
                printer->print(shown.mid(57, 4), false);
                printer->setBold(true);
                printer->print(shown.mid(61, 5), false);
                printer->setBold(false);
                printer->print(shown.mid(66, 39), true);
            } else if (marker == HeadingMark) {
                printer->setBold(true);
                printer->print(shown, true);
                printer->setBold(false);
            } else {
                printer->print(shown, true);
            }
        }
    }
};

} // namespace

// The file holds a count, that many individual values, then a count and the relay values, one
// number a line. A missing file or one that ends early reads as zeros. The counts are also
// returned as read, before bounding, and dual() tests those.
DualPointValues ReadPointValues()
{
    DualPointValues v;
    QStringList all;
    const QString path = meetFolderFile(QStringLiteral("points.qv"));
    QFile f(path);
    if (!path.isEmpty() && QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly)) {
        all = fromCp1252(f.readAll()).split(QLatin1Char('\n'));
        for (QString& l : all)
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
    }
    int next = 0;
    auto read = [&] { return next < all.size() ? RoundHalfEven(Val(all.at(next++))) : 0; };
    // Counts are bounded: a damaged file must not ask for millions of places.
    v.firstLine = read();
    v.individualCount = std::clamp(v.firstLine, 0, 1000);
    // Index 0 is unused so that a place is its own index; the spare entries at the end hold 0.
    v.individual = QVector<int>(v.individualCount + 6, 0);
    for (int i = 1; i <= v.individualCount; ++i)
        v.individual[i] = read();
    v.relayLine = read();
    v.relayCount = std::clamp(v.relayLine, 0, 1000);
    v.relay = QVector<int>(v.relayCount + 6, 0);
    for (int i = 1; i <= v.relayCount; ++i)
        v.relay[i] = read();
    return v;
}

void LegacyResultsPrinter::dual(const DualSheetOptions& o)
{
    const bool toPrinter = OutputTarget == QLatin1String("PRINTER");
    DualSheet s(o, printer, toPrinter);
    if (toPrinter && printer) {
        const int before = printer->textHeight(QStringLiteral("X"));
        printer->setFontName(QStringLiteral("Courier"));
        printer->setFontName(QStringLiteral("Courier New"));
        printer->setFontSize(9);
        const int x = printer->textHeight(QStringLiteral("X"));
        // Measured after the font is set, since the line height depends on it. Without a usable
        // height it is 0.
        s.linesPerColumn = x > 0 ? RoundHalfEven(static_cast<double>(printer->printableHeight() - before - 720) / x) : 0;
    }
    std::optional<BusyPointer> busy;
    busy.emplace();
    s.team1 = o.team1.leftJustified(20, QLatin1Char(' '), true);
    s.team2 = o.team2.leftJustified(20, QLatin1Char(' '), true);
    s.relayMatchWidth = setupValue(SetupLegacy5) == QLatin1String("2") ? 20 : 4;

    s.points = ReadPointValues();
    if (o.teamScores && s.points.firstLine == 0) {
        // The busy pointer is released before the message box opens, so it does not stay on while
        // the user has to answer.
        busy.reset();
        MsgBox(QString::fromLatin1(dualmsg::PointValues), vb::OKOnly | vb::Information, QString::fromLatin1(dualmsg::Reminder));
        return;
    }
    if (o.teamScores && s.points.relayLine == 0) {
        busy.reset();
        MsgBox(QString::fromLatin1(dualmsg::RelayPointValues), vb::OKOnly | vb::Information,
               QString::fromLatin1(dualmsg::Reminder));
        return;
    }

    const int lanes = meetState().LaneCount;
    // Up to four lanes are treated as six. showLimit is taken before sheetLanes is raised to 8, so
    // four or six lanes show 6 swims but reserve space for 8, while ten lanes give 10 for both.
    s.sheetLanes = lanes <= 4 ? 6 : lanes;
    s.showLimit = s.sheetLanes;
    if (s.showLimit < 8)
        s.sheetLanes = 8;
    if (o.showAll)
        s.showLimit = 100;
    s.relayShowLimit = 2 * s.showLimit;

    for (int pass = 1; pass <= o.passCount; ++pass) {
        // Each pass starts afresh with zero scores. When not printing, only the last pass is left
        // for the output below.
        s.newSheet();
        s.team1Tenths = 0;
        s.team2Tenths = 0;
        s.heading();
        // A step of 0 would never end the loop, so it counts as 1. A negative step runs the events
        // downward, with the end test reversed.
        const int step = o.eventStep == 0 ? 1 : o.eventStep;
        for (int ev = o.startEvent; step > 0 ? ev <= o.endEvent : ev >= o.endEvent; ev += step) {
            s.prepare(ev);
            s.place();
            s.closeBlock(o.endEvent);
        }
        s.footer();
        if (toPrinter) {
            s.print();
            // The sheet is already on paper; with no lines left, the output loops below write none
            // of it a second time.
            s.lineCount = 0;
            if (printer)
                printer->endDocument();
        }
    }

    // The finishing step: columns 1-104 of the lines to the output file, or the sheet's own page.
    if (o.html) {
        const QString q = QStringLiteral("\"");
        const QString name = reportrows::htmlEscaped(setupValue(SetupMeetName));
        write(QStringLiteral("<HTML>"), true);
        write(QStringLiteral("<HEAD>"), true);
        write(QStringLiteral("<TITLE>") + name + QStringLiteral("</TITLE>"), true);
        write(QStringLiteral("</HEAD>"), true);
        write(QStringLiteral("<BODY BGCOLOR=") + q + QStringLiteral("white") + q + QStringLiteral("TEXT=") + q +
                  QStringLiteral("black") + q + QStringLiteral(">"),
              true);
        write(QStringLiteral("<P ALIGN=center>"), true);
        write(QStringLiteral("<A NAME=") + q + QStringLiteral("top") + q + QStringLiteral("></A>") +
                  QStringLiteral("<BIG><BIG><B>") + QStringLiteral("<FONT COLOR=") + q + QStringLiteral("red") + q +
                  QStringLiteral(">") + name + QStringLiteral("</FONT>") + QStringLiteral("</B></BIG></BIG>"),
              true);
        write(QStringLiteral("<P ALIGN=center>"), true);
        write(QStringLiteral("<FONT COLOR=") + q + QStringLiteral("red") + q + QStringLiteral("><B><BIG><BIG>") +
                  QStringLiteral("Meet Results") + QStringLiteral("</BIG></BIG></B></FONT>"),
              true);
        write(QStringLiteral("<P ALIGN=center>"), true);
        write(QStringLiteral("<FONT COLOR=") + q + QStringLiteral("red") + q + QStringLiteral("><B>") +
                  reportrows::htmlEscaped(setupValue(SetupMeetDate)) + QStringLiteral("</B></FONT>"),
              true);
        write(QStringLiteral("<TEXT=") + q + QStringLiteral("black") + q + QStringLiteral(">"), true);
        write(QStringLiteral("<PRE>"), true);
        write(QStringLiteral("<HR>"), true);
        // Inside PRE the blanks and line ends are kept, so the same fixed columns serve the page
        // and the text file.
        for (int i = 1; i <= s.lineCount; ++i)
            write(reportrows::htmlEscaped(s.at(i).left(WrittenWidth)),
                  true); // columns counted before escaping
        endHTML();
    } else {
        for (int i = 1; i <= s.lineCount; ++i)
            write(s.at(i).left(WrittenWidth), true);
    }
    // Released before the messages that may follow, whether the file was saved or not.
    busy.reset();
    // Every file is written; one whose name holds "PRINTER" only goes without the saved message.
    if (!toPrinter && OutputTarget != QLatin1String("SCREEN")) {
        if (!commitText(OutputTarget))
            reportNotSaved(QString::fromLatin1(dualmsg::SheetNotSaved),
                           QString::fromLatin1(FileNotWrittenReason).arg(OutputTarget));
        else if (!OutputTarget.contains(QLatin1String("PRINTER")))
            ShowSaved(OutputTarget);
    }
}
