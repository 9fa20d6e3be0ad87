/*
 * Turns one stored entry at a time into the texts of a results report row: time, place, points,
 * headings, record marks, seed, splits and relay legs. FillResultRow picks the finals or the
 * prelims rules, and annotateRow then adds what does not depend on the round's rules, together
 * with the row's sequence and order numbers. Ties, new heats and headings are found by comparing a
 * row with the one before it, so rows must come in listing order and share one PassState and one
 * ListingState. The start functions of ListingState reset the parts of that memory that belong to
 * a walk, a pass or a sex. Nothing here reads a database; the entry and the context carry all the
 * values.
 */
#include "results/eventresultrows.h"

#include "common/namesdates.h"
#include "common/texthelpers.h"
#include "platform/val.h"
#include "store/timetext.h"

#include <cmath>

namespace
{
const QString kSeparator = QStringLiteral("========================");

QString fit(const QString& text, int width)
{
    return text.left(width);
}

// A number as the report shows it (whole numbers without decimals).
QString numberText(int n)
{
    return QString::number(n);
}

QString stored(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Rule G: the event title with the sub group's ages.
QString ageGroupLabel(const ResultEntry& e, const ResultRowContext& c)
{
    // An index outside subLow gives no label. Only subLow's size is tested, so subHigh must be at
    // least as long.
    const int m = e.multi;
    if (m < 0 || m >= c.subLow.size())
        return QString();
    return AgeGroupText(qint16(c.subLow.at(m)), qint16(c.subHigh.at(m)), c.eventTitle);
}

// Rule R: "*" for a record met, then the letter of the first cut list met.
QString recordMarks(const QVariant& result, bool exhibition, const ResultRowContext& c)
{
    const double r = Val(stored(result));
    QString rec;
    // Slot 0 is unused, as in the cut lists and the record lines; there are at most six records.
    for (int k = 1; k <= 6 && k < c.recordTimes.size(); ++k) {
        const QString value = c.recordTimes.at(k).trimmed();
        // A text of four characters or fewer does not count as a record time. An exhibition swim
        // gets no star but can still get a cut letter below.
        if (value.size() <= 4 || exhibition)
            continue;
        const double record = Val(value);
        // A diving score marks when it reaches the record; a swim when it is not slower.
        if ((!c.diving && record >= r) || (c.diving && r >= record))
            rec = QStringLiteral("*");
    }
    for (int n = 1; n <= c.cutListCount && n < c.cutLists.size(); ++n) {
        // The time starts at the twelfth character of the list's text, the same layout that
        // cutLine() prints from.
        const QString cutTime = c.cutLists.at(n).mid(11).trimmed();
        if (!cutTime.contains(QLatin1Char('.')))
            continue;
        const double cut = Val(TimeToSeconds(cutTime, c.diving));
        // A diving score reaches the cut at or above it; a code (stored below 1) never does.
        if ((!c.diving && cut >= r) || (c.diving && r > 1 && r >= cut)) {
            // 96 + 1 is "a", the letter cutLine() prints beside list 1. A swim of 58.21 against a
            // record of 58.50 and cuts of 57.00 and 59.00 gives "*b": list 1 is missed and list 2
            // is met. The search stops there, so the order of the lists decides which letter
            // shows.
            rec += QChar(96 + n);
            break;
        }
    }
    return rec;
}

// The heading word of a swimmer's sex in a mixed event; none for a relay team ("X").
QString sexWord(const QString& sex)
{
    const QString s = sex.trimmed().toUpper();
    if (s == QLatin1String("F"))
        return QStringLiteral("GIRLS");
    if (s == QLatin1String("M"))
        return QStringLiteral("BOYS");
    return QString();
}

// A time-standard class's heading, as Meet Results heads it: the class with the sex of its first
// rows ("A DIVISION GIRLS"), then the other sex alone ("BOYS"); a sub group under its ages.
QString classHeading(const QString& label, const QString& word, const ResultEntry& e,
                     const ResultRowContext& c, ListingState& ls)
{
    QStringList parts{label};
    if (!word.isEmpty()) {
        // The first sex seen in the pass is remembered. startPass() clears it and startSex() does
        // not, which is how the second sex of the same class is recognised and headed by its word
        // alone.
        if (ls.classFirstSex.isEmpty())
            ls.classFirstSex = word;
        if (word != ls.classFirstSex && !c.multiAge)
            parts.clear();
        parts << word;
    }
    if (c.multiAge && e.multi >= 0 && e.multi < c.subLow.size())
        parts
            << AgeGroupText(qint16(c.subLow.at(e.multi)), qint16(c.subHigh.at(e.multi)), QString()).trimmed();
    // Empty parts are dropped so that the joined heading has no doubled or leading blanks.
    parts.removeAll(QString());
    return fit(parts.join(QLatin1Char(' ')), 30);
}

// annotateRow() copies this number into ORDER, so rows of one group share it. It must therefore be
// raised before annotateRow() sees the group's first row.
void newGroup(PassState& pass)
{
    ++pass.SectionNumber;
}

// Heat groups: "By Heat/Lane" places by lane, "By Heat/Place" by the order within the heat; a new heat
// starts a group.
void heatGroups(int heat, int lane, const QString& result, ReportRow& row, const ResultRowContext& c,
                PassState& pass, ListingState& ls)
{
    row.GROUP = QStringLiteral("HEAT ") + numberText(heat);
    // startPass() sets previousHeat to 0, so the first row of a pass in heat 1 or above opens a
    // group.
    const bool newHeat = heat != ls.previousHeat;
    if (newHeat) {
        newGroup(pass);
        ls.previousHeat = heat;
    }
    if (c.options.ChkByHeat) {
        row.PLACE = numberText(lane);
        // In finals the lane is the whole answer, so the counters below are not kept.
        if (c.finalsRules())
            return;
    }
    if (newHeat) {
        ls.heatRowCount = 1;
        ls.heatTieCount = 0;
    } else {
        // Results of 58.10, 58.40, 58.40 and 59.00 in one heat count rows 1 to 4 with ties 0, 0, 1
        // and 0, which gives places 1, 2, 2 and 4. The results are compared as stored text, not as
        // numbers.
        if (result.trimmed() == ls.previousHeatResult)
            ++ls.heatTieCount;
        else
            ls.heatTieCount = 0;
        ++ls.heatRowCount;
    }
    if (!c.options.ChkByHeat)
        row.PLACE = numberText(ls.heatRowCount - ls.heatTieCount);
    ls.previousHeatResult = result.trimmed();
}

// Writes the age group heading on the first row of each group only; the following rows with the
// same key return early and keep the GROUP they have.
void mastersLabel(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass,
                  ListingState& ls)
{
    if (e.mastersPlace.trimmed().isEmpty())
        return;
    // The first character is the sex and the next six hold the age, so these seven characters
    // identify one age group of one sex.
    const QString key = e.mastersPlace.left(7);
    if (key == ls.mastersKey)
        return;
    const int age = int(Val(e.mastersPlace.mid(1, 6)));
    const bool individual = c.ir == QLatin1String("I");
    const QVector<int>& lows = individual ? c.indivAgeLow : c.relayAgeLow;
    const QVector<int>& highs = individual ? c.indivAgeHigh : c.relayAgeHigh;
    // The bands are searched from the oldest down, and the first lower limit not above the age
    // wins. With lower limits 18, 25 and 30, age 27 passes over 30 and stops at 25. Index 0 is not
    // used.
    for (int k = int(lows.size()) - 1; k >= 1; --k) {
        if (lows.at(k) > age)
            continue;
        const QChar sex = e.mastersPlace.isEmpty() ? QChar() : e.mastersPlace.at(0);
        QString word;
        if (sex == u'F')
            word = individual ? QStringLiteral("Women ") : QStringLiteral("Female ");
        else if (sex == u'M')
            word = individual ? QStringLiteral("Men ") : QStringLiteral("Male ");
        else
            word = QStringLiteral("Mixed ");
        const int high = k < highs.size() ? highs.at(k) : 0;
        // A relay band with an upper limit above 998 is open-ended and prints as its lower limit
        // and "+".
        row.GROUP = (!individual && high > 998) ? word + numberText(lows.at(k)) + QLatin1Char('+')
                                                : word + numberText(lows.at(k)) + QLatin1Char('-') + numberText(high);
        break;
    }
    // The key is noted and a section begun even when no band matched, so the rows that follow are
    // not searched again.
    ls.mastersKey = key;
    newGroup(pass);
}

// Puts headings above the rows where a group of qualifiers begins. Rows count from 1, so rowNumber
// must have been advanced before the call; startWalk() leaves it at 0.
void finalistHeadings(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, ListingState& ls)
{
    const int r = ls.rowNumber;
    int& s = ls.headingState;
    if (c.diving) {
        if (r == 1 && s == 0) {
            row.text2 = QStringLiteral("FINALISTS");
            s = 1;
        } else if (c.finalDivers > 0 && r == c.finalDivers + 1 && s == 1) {
            // With eight finalists the line goes above row 9, the first diver who is not in the
            // final.
            row.text2 = kSeparator;
        }
        return;
    }
    const int L = c.laneCount;
    struct Step {
        int row, state;
        const char* text;
        int next;
    };
    const QString f = c.format.trimmed();
    // Each step names a row, the state it needs, the heading and the next state. For format 5 with
    // eight lanes the headings fall on rows 1, 9 and 17, and the closing line on row 19, after two
    // alternates. Other formats have no steps.
    QVector<Step> steps;
    if (f == QLatin1String("4"))
        steps = {{1, 0, "FINALISTS", 1}, {L + 1, 1, "ALTERNATES", 2}, {L + 3, 2, nullptr, 7}};
    else if (f == QLatin1String("5"))
        steps = {{1, 0, "CHAMPIONSHIP FINALISTS", 1},
                 {L + 1, 1, "CONSOLATION FINALISTS", 2},
                 {2 * L + 1, 2, "ALTERNATES", 3},
                 {2 * L + 3, 3, nullptr, 7}};
    else if (f == QLatin1String("6"))
        steps = {{1, 0, "CHAMPIONSHIP FINALISTS", 1},
                 {L + 1, 1, "CONSOLATION FINALISTS", 2},
                 {2 * L + 1, 2, "BONUS FINALISTS", 3},
                 {3 * L + 1, 3, "ALTERNATES", 4},
                 {3 * L + 3, 4, nullptr, 7}};
    for (const Step& st : steps) {
        if (r == st.row && s == st.state) {
            row.text2 = st.text ? QString::fromLatin1(st.text) : kSeparator;
            s = st.next;
            break;
        }
    }
    // The first row with a code instead of a time, or scratched from the final, closes the list
    // early. It replaces a heading just set for the same row, and state 7 matches no step, so no
    // further heading or line follows.
    if (s <= 4 && (Val(stored(e.prelimTime)) > 9999 || e.finalScr == QLatin1String("Y"))) {
        row.text2 = kSeparator;
        s = 7;
    }
}

// GROUP is written several times on the way down: age group, sex, division, class, heat and
// masters age group. Each later one replaces the earlier, so the order of these blocks decides
// which heading is printed. The text returned is the plain time, without the judges' "J".
QString finalsRules(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass,
                    ListingState& ls)
{
    const EventResultsOptions& o = c.options;
    if (o.chkinclude[1] && !c.diving) {
        row.HEAT = numberText(e.finalHeat);
        row.LANE = numberText(e.finalLane);
    } else {
        row.HEAT = row.LANE = QStringLiteral("0");
    }
    const QString timeText = resultTimeText(e.finalTime, c.diving);
    row.TIME = timeText;
    if (timeText.contains(QLatin1String("DQ")) && o.chkinclude[9]) {
        const QString text = infractionText(e.dq, c.dqRows, c.dqCodeSet, true);
        if (!text.isEmpty())
            row.text3 = text;
    }
    // A judges' decision shows as "J" and the time set to the right in eight places, so the digits
    // stay in line: "J   58.21".
    if (e.finalJdPlace > 0)
        row.TIME = QStringLiteral("J") + timeText.rightJustified(8);
    bool ageLabel = false;
    if (c.multiAge && pass.SubEvent > 0) {
        row.GROUP = fit(ageGroupLabel(e, c), 30);
        ageLabel = true;
    }
    // A mixed relay team is of neither sex: no sex heading, as on Meet Results' paper.
    const QString word = !c.mixed() ? QString() : sexWord(c.ir == QLatin1String("R") ? e.sex : pass.PassSex);
    if (!word.isEmpty())
        row.GROUP = fit(c.multiAge ? word + QLatin1Char(' ') + ageGroupLabel(e, c) : word, 30);
    row.multiage = ageLabel ? QStringLiteral("1") : QStringLiteral("0");

    // By heat and lane every row counts as placed, because its place is the lane, which a
    // disqualified or exhibition swim has too.
    const bool placed = (e.exhibition == 0 && timeText.contains(QLatin1Char('.'))) || o.ChkByHeat;
    if (placed) {
        row.POINTS = (Val(e.finalPoints) > 0 && o.chkinclude[7]) ? e.finalPoints.trimmed() : QString();
        row.PLACE = numberText(e.finalJdPlace > 0 ? e.finalJdPlace : e.finalPlace);
        // The second section starts again at 1. With a split after place 8, place 9 sets the
        // offset to 8 and prints 1, and place 10 prints 10 - 8 = 2.
        if (!c.mixed() && c.awardLabelChoice == QLatin1String("5")) {
            row.PLACE = numberText(e.finalPlace - ls.sectionOffset);
            if (e.finalPlace == c.sectionSplitPlace + 1) {
                ls.sectionOffset = e.finalPlace - 1;
                row.PLACE = QStringLiteral("1");
                newGroup(pass);
            }
        }
        if (c.mixed())
            row.POINTS = Val(e.finalPoints) > 0 ? e.finalPoints.trimmed() : QString();
        if (o.ChkByDiv && !c.mixed()) {
            // previousTimeText is compared here but not set: it must hold the text that
            // FillResultRow() returned for the row before. The dot keeps codes such as DQ from
            // counting as ties.
            if (timeText == ls.previousTimeText && timeText.contains(QLatin1Char('.')))
                ++ls.divisionTieCount;
            else
                ls.divisionTieCount = 0;
            // The start functions leave the division counters alone, so they run on until they are
            // reset for a new division.
            ++ls.divisionRowCount;
            const int place = ls.divisionRowCount - ls.divisionTieCount;
            row.PLACE = numberText(place);
            row.GROUP = QStringLiteral("DIVISION ") + numberText(pass.DivisionNumber);
            // The table is indexed by place; a place beyond its end earns 0 points.
            const float points = place >= 0 && place < c.divisionPoints.size() ? c.divisionPoints.at(place) : 0.0F;
            row.POINTS = QString::number(double(points));
        }
        ++ls.placedCount;
        const bool aCut = Val(c.aCutTime) > 0;
        const bool bCut = Val(c.bCutTime) > 0;
        QString label;
        // FinalPass tells which class is being listed. With aMeet and an A cut, pass 1 is A and
        // pass 2 is B; with abMeet, B and C also need a B cut. Without an A cut there is no class
        // heading, and the place set above stands.
        if (aCut && (c.aMeet || c.abMeet) && pass.FinalPass == 1)
            label = QStringLiteral("A DIVISION");
        else if (aCut && c.aMeet && pass.FinalPass == 2)
            label = QStringLiteral("B DIVISION");
        else if (aCut && (c.aMeet || c.abMeet) && bCut && pass.FinalPass == 2)
            label = QStringLiteral("B DIVISION");
        else if (aCut && c.abMeet && bCut && pass.FinalPass == 3)
            label = QStringLiteral("C DIVISION");
        if (!label.isEmpty()) {
            row.GROUP = classHeading(label, word, e, c, ls);
            const QString result = stored(e.finalTime);
            // The first row of a pass or sex is not a tie, whatever result came before it. Places
            // are counted afresh within the class: rows 1, 2 and 3 with the last two level print
            // 1, 2 and 2.
            if (result == ls.previousFinalResult && ls.placedCount != 1)
                ++ls.classTieRun;
            else
                ls.classTieRun = 0;
            ls.previousFinalResult = result;
            row.PLACE = numberText(ls.placedCount - ls.classTieRun);
        }
        if (!c.mixed() && (o.ChkByHeat || o.ChkHeatPlace))
            heatGroups(e.finalHeat, e.finalLane, stored(e.finalTime), row, c, pass, ls);
    } else {
        row.POINTS.clear();
        row.PLACE = e.exhibition == -1 ? QStringLiteral("EXH") : QString();
    }
    row.REC = recordMarks(e.finalTime, e.exhibition != 0, c);
    // Comes last so that the masters age group replaces any heading set above.
    if (c.mastersMeet)
        mastersLabel(e, row, c, pass, ls);
    return timeText;
}

// Uses the prelim columns throughout. PLACE is first filled from the stored or the judges' place
// and then replaced for exhibition swims, scratches and codes.
QString prelimsRules(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass,
                     ListingState& ls)
{
    const EventResultsOptions& o = c.options;
    if (o.chkinclude[1] && !c.diving) {
        row.HEAT = numberText(e.prelimHeat);
        row.LANE = numberText(e.prelimLane);
    }
    const QString timeText = resultTimeText(e.prelimTime, c.diving);
    row.TIME = timeText;
    if (e.prelimJdPlace > 0)
        row.TIME = QStringLiteral("J") + timeText.rightJustified(8);
    // An infraction is looked up only when a prelim code is stored, and here rows without a USA
    // code may match too.
    if (timeText.contains(QLatin1String("DQ")) && o.chkinclude[9] && !e.dqPrelims.trimmed().isEmpty()) {
        const QString text = infractionText(e.dqPrelims, c.dqRows, c.dqCodeSet, false);
        if (!text.isEmpty())
            row.text3 = text;
    }
    if (c.multiAge) {
        row.GROUP = fit(ageGroupLabel(e, c), 30);
        row.multiage = QStringLiteral("1");
    } else {
        row.multiage = QStringLiteral("0");
    }
    row.PLACE = numberText(e.prelimJdPlace > 0 ? e.prelimJdPlace : e.prelimPlace);
    if (e.exhibition == 0 && timeText.contains(QLatin1Char('.')) && e.finalScr != QLatin1String("Y")) {
        // Reached only by a swim with a real time that is neither exhibition nor scratched from
        // the final. In the branches below, "EXH" is tested before "SCF", so an exhibition swimmer
        // who also scratched shows as "EXH".
        row.POINTS = e.prelimPoints.trimmed();
    } else if (e.exhibition == -1) {
        row.POINTS.clear();
        row.PLACE = QStringLiteral("EXH");
    } else if (e.finalScr == QLatin1String("Y")) {
        row.POINTS.clear();
        row.PLACE = QStringLiteral("SCF");
    } else {
        row.POINTS.clear();
        row.PLACE.clear();
    }
    if ((o.ChkByHeat || o.ChkHeatPlace) && !c.diving) {
        heatGroups(e.prelimHeat, e.prelimLane, stored(e.prelimTime), row, c, pass, ls);
    } else {
        row.HEAT = row.LANE = QStringLiteral("0");
    }
    row.REC = recordMarks(e.prelimTime, e.exhibition != 0, c);
    // The headings go by row number, which says something about qualifying only when the list runs
    // in order of place and not by heat.
    if (!(o.ChkByHeat || o.ChkHeatPlace) || c.diving)
        finalistHeadings(e, row, c, ls);
    return timeText;
}

// Character k (1-based) of a text, or the empty text.
QString at(const QString& text, int position)
{
    // A position past the end gives an empty text, so a short options text simply fails the
    // comparisons in annotateRow().
    return text.mid(position - 1, 1);
}

// A scorer count of the restricted-scoring note: trimmed, two blanks added, cut to 2.
QString noteNumber(const QString& text)
{
    // Keeps each count two characters wide so that the note has fixed columns: "  8" becomes "8 ",
    // and an empty count becomes two blanks.
    return (text.trimmed() + QStringLiteral("  ")).left(2);
}

QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}
} // namespace

void ListingState::startPass()
{
    // A single blank matches neither a stored time nor the empty text that stored() gives for
    // null, so the first row cannot look like a tie.
    previousFinalResult = QStringLiteral(" ");
    placedCount = 0;
    classFirstSex.clear();
    // A new pass begins a new heat group even in the heat that ended the last pass.
    previousHeat = 0;
    heatRowCount = 0;
    heatTieCount = 0;
    previousHeatResult.clear();
}

// Restarts the places for the second sex of a class. The heat memory and classFirstSex stay, since
// the class itself goes on.
void ListingState::startSex()
{
    placedCount = 0;
    classTieRun = 0;
    previousFinalResult = QStringLiteral(" ");
}

// These values run across the passes of one walk, which is why startPass() leaves them alone:
// finalist headings count rows over the whole list.
void ListingState::startWalk()
{
    rowNumber = 0;
    previousTimeText.clear();
    sectionOffset = 0;
    mastersKey.clear();
    headingState = 0;
}

// In round 1, formats up to 3 and format 7 already read the final columns. Formats 4 to 6, the
// ones with finalist headings, read the prelim columns until roundOption is 2.
bool ResultRowContext::finalsRules() const
{
    const int f = ValInt(format);
    return roundOption == 2 || f <= 3 || f == 7;
}

QString resultTimeText(const QVariant& storedValue, bool diving)
{
    if (storedValue.isNull())
        return QStringLiteral("  ");
    const QString seconds = storedValue.toString();
    QString t = SecondsToTime(seconds, diving).trimmed();
    // When SecondsToTime() gives nothing for a time under ten seconds, the text is built here:
    // "7.5" becomes ":7.50" and then " 7.50".
    if (t.isEmpty() && !diving && !seconds.trimmed().isEmpty()) {
        const double v = Val(seconds);
        if (v > 0 && v < 10)
            t = QLatin1Char(':') + QString::number(v, 'f', 2);
    }
    // The leading colon becomes a blank instead of being removed, which keeps the text's width.
    if (t.startsWith(QLatin1Char(':')))
        t[0] = QLatin1Char(' ');
    return t;
}

QString splitTimeText(double seconds, bool diving)
{
    // A negative difference arises when the later split is blank or smaller than the earlier one;
    // it prints as nothing.
    if (seconds < 0)
        return QString();
    const QString s = QString::number(seconds, 'f', 2);
    QString t = SecondsToTime(s, diving).trimmed();
    if (t.isEmpty() && !diving && seconds > 0 && seconds < 10)
        t = s;
    if (t.startsWith(QLatin1Char(':')))
        t.remove(0, 1);
    return t;
}

// The first row that matches wins. Code set 1 compares the meet's own code and any other set the
// USA code, while `usaOnly` leaves out rows without a USA code in either case.
QString infractionText(const QString& code, const QVector<DqInfraction>& rows, int dqCodeSet, bool usaOnly)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return QString();
    for (const DqInfraction& r : rows) {
        if (usaOnly && r.usaCode.trimmed().isEmpty())
            continue;
        // A row without a code in the chosen set is passed over, which also makes the at(0) below
        // valid.
        const QString have = (dqCodeSet == 1 ? r.code : r.usaCode).trimmed();
        if (have.isEmpty())
            continue;
        // Compared as values: "5" finds "05".
        const bool same = have.compare(wanted, Qt::CaseInsensitive) == 0 ||
                          (Val(have) != 0 && Val(have) == Val(wanted) && have.at(0).isDigit() && wanted.at(0).isDigit());
        if (same)
            return r.infraction.left(40);
    }
    return QString();
}

// Call it before annotateRow() for the same row, because it may open the section that
// annotateRow() writes into ORDER. The returned time text is what the next row's tie check needs
// as previousTimeText.
QString FillResultRow(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass,
                      ListingState& ls)
{
    return c.finalsRules() ? finalsRules(e, row, c, pass, ls) : prelimsRules(e, row, c, pass, ls);
}

QString reportName(const ResultEntry& e, const ResultRowContext& c, bool preferred)
{
    // For a relay, `first` holds the team letter, which follows the team's name.
    if (c.ir == QLatin1String("R"))
        return (e.teamName.trimmed().left(30) + QLatin1Char(' ') + e.first.trimmed().left(1)).toUpper().left(30);
    // A nickname of one or two characters is not used, even when nicknames are preferred.
    QString first = (preferred && e.nickname.trimmed().size() > 2) ? e.nickname : e.first;
    QString last = e.last;
    // ProperName() changes its arguments in place, so it is given copies and the entry keeps its
    // spelling.
    ProperName(first, last);
    QString name = first.trimmed().left(30) + QLatin1Char(' ') + last.trimmed();
    if (c.options.ChkCapital)
        name = name.toUpper();
    return name.left(30);
}

void annotateRow(const ResultEntry& e, ReportRow& row, const ResultRowContext& c, PassState& pass)
{
    const EventResultsOptions& o = c.options;
    if (o.chkinclude[2]) {
        const bool finals = c.roundOption == 2;
        // In finals the time to compare with is the prelim result, marked "P"; otherwise it is the
        // entry's seed, marked "S". A time of blanks only, as a null value gives, becomes an empty
        // cell.
        row.SEED = resultTimeText(finals ? e.prelimTime : e.seedTime, c.diving).trimmed().isEmpty()
                       ? QString()
                       : resultTimeText(finals ? e.prelimTime : e.seedTime, c.diving);
        row.SEEDPREL = finals ? QStringLiteral("P") : QStringLiteral("S");
    } else {
        row.SEED.clear();
    }
    if (o.chkinclude[6] || o.chkinclude[8])
        row.TEAM = e.unat ? QStringLiteral("UNAT") : e.teamInitials;
    else
        row.TEAM = fit(e.unat ? QStringLiteral("UN-") + e.teamName : e.teamName, 30);
    row.AGE = e.age.trimmed();
    if (c.meetType == 2)
        row.AGE = e.schoolYr.trimmed();
    row.AGE = fit(row.AGE, 5);
    row.SEX = fit(e.sex, 1);
    row.ID = e.eid;
    row.EVNUM = fit(c.eventNumber, 6);
    row.EVENT = fit(c.eventTitle, 35);
    row.MESSAGE1 = c.message1;
    row.MESSAGE2 = c.message2;
    row.MESSAGE3 = c.message3;
    if (o.chkrecords)
        row.RECORD = c.recordLines;
    if (o.chkCuts) {
        for (int k = 1; k <= c.cutListCount && k <= 6 && k < c.cutLists.size(); ++k)
            row.cut[size_t(k)] = cutLine(c.cutLists.at(k), k);
    }
    // Each call uses up one sequence number, so call this once for each row that is printed.
    ++pass.RowSequence;
    row.SEQUENCE = pass.RowSequence;
    row.ORDER = o.ChkByDiv ? pass.DivisionNumber : pass.SectionNumber;
    const QString& so = c.scoringOptions;
    const int f = ValInt(c.format);
    const bool oneRound = c.roundOption == 1 && (f <= 3 || f == 7);
    // The scoring notes exclude one another and the first that applies wins. With counts 8 and 16
    // the first note reads " 18 16": a blank, the note's digit 1, "8 " and "16".
    if (at(so, 6) == QLatin1String("2"))
        row.text1 = QStringLiteral(" 1") + noteNumber(so.mid(8, 3)) + noteNumber(so.mid(11, 3));
    else if (at(so, 19) == QLatin1String("1") && oneRound)
        row.text1 = QStringLiteral(" 2");
    else if (at(so, 20) == QLatin1String("1") && oneRound)
        row.text1 = QStringLiteral(" 3");
}

QString cutLine(const QString& listText, int k)
{
    static const char letters[] = "abcdef";
    // There are six letters, so a list number outside 1 to 6 gives an empty line.
    if (k < 1 || k > 6)
        return QString();
    // The first ten characters are the list's name and the time starts at the twelfth; the
    // character between them is dropped.
    return (listText.left(10) + QStringLiteral("    ") + listText.mid(11).trimmed() + QLatin1Char(' ') +
            QLatin1Char(letters[k - 1]))
        .left(100);
}

QString relayLegText(QString first, QString last, const QString& sex, const QString& ageOrYear, bool capital)
{
    ProperName(first, last);
    // Fifteen blanks are added before the cut, so even an empty name fills its 13 columns. A last
    // name of 5 letters and a first name of 8 make 14 with the comma, and the final letter is
    // lost.
    const QString name = (last.trimmed() + QLatin1Char(',') + first.trimmed() + QString(15, QLatin1Char(' '))).left(13);
    // Thirteen for the name, one for the sex, up to four for the age or year and two blanks make
    // exactly 20.
    QString text = (name + QLatin1Char(' ') + sex.trimmed() + QLatin1Char(' ') + ageOrYear.trimmed().left(4)).left(20);
    if (capital)
        text = text.toUpper();
    return text;
}

// Style 1 gives laps, style 2 running times and style 3 both, the lap in brackets. Fields 1 to 66
// are used and index 0 stays empty; an unknown style or an empty split list gives blank fields.
QVector<QString> splitFieldTexts(int style, const QStringList& splitTimes, const QString& ir, bool diving)
{
    QVector<QString> fields(67);
    if (style <= 0 || style > 3 || splitTimes.isEmpty())
        return fields;
    int n = 1;
    const auto store = [&](const QString& text) {
        if (n >= 1 && n <= 66)
            fields[n] = text.trimmed();
        // The position advances even past field 66, so surplus texts are dropped without moving
        // the others.
        ++n;
    };
    const auto clean = [](const QString& t) {
        QString s = t.trimmed();
        if (s.startsWith(QLatin1Char(':')))
            s.remove(0, 1);
        return s;
    };
    const auto seconds = [&](const QString& t) { return Val(TimeToSeconds(t.trimmed(), diving)); };
    // A blank split counts as 0 seconds, so its difference to the split before is negative and
    // splitTimeText() returns an empty lap.
    const auto lap = [&](const QString& a, const QString& b) { return splitTimeText(seconds(b) - seconds(a), diving); };
    const auto bracket = [](const QString& t) {
        const QString s = t.trimmed();
        return s.size() > 4 ? QStringLiteral(" [") + s + QLatin1Char(']') : s;
    };
    const int N = int(splitTimes.size());
    // Splits per relay leg, for four legs. It is a fraction when the count does not divide by
    // four, hence the comparisons with a tolerance below.
    const double L = N / 4.0;
    const bool individual = ir == QLatin1String("I");
    QString legStart;
    // A lap is taken against the last split that is not blank (a missed lap leaves its split blank).
    QString prev;
    for (int k = 1; k <= N; ++k) {
        const QString& ck = splitTimes.at(k - 1);
        if (k > 1 && !splitTimes.at(k - 2).trimmed().isEmpty())
            prev = splitTimes.at(k - 2).trimmed();
        if (style == 1) {
            store(k == 1 ? clean(ck) : lap(prev, ck));
        } else if (style == 2) {
            store(clean(ck));
        } else {
            if (k == 1) {
                store(QStringLiteral("Splits: "));
                store(bracket(clean(ck)));
                legStart = ck;
            } else {
                // Later legs of a relay are timed from the end of the leg before. With 8 splits L
                // is 2: split 3 opens leg two, split 4 prints its time since split 2 and its own
                // lap since split 3, and then becomes the next leg's start.
                if (!individual && N > 4 && k > L) {
                    const double first = (k - 1) / L;
                    if (std::fabs(first - std::round(first)) < 1e-9) {
                        store(QStringLiteral("Splits: "));
                        store(bracket(lap(legStart, ck)));
                    } else {
                        store(lap(legStart, ck));
                        store(bracket(lap(prev, ck)));
                    }
                    const double last = k / L;
                    // A blank split at the end of a leg does not move the start, so the next leg
                    // is then measured from the earlier one.
                    if (std::fabs(last - std::round(last)) < 1e-9 && !ck.trimmed().isEmpty())
                        legStart = ck;
                } else {
                    store(clean(ck));
                    store(bracket(lap(prev, ck)));
                    // In the first leg the start moves with every split, so at the leg's end it
                    // already holds the time the second leg is measured from.
                    if (!ck.trimmed().isEmpty())
                        legStart = ck;
                }
                // Two splits fill four fields, and the next four are skipped so that every leg
                // starts eight further on. After split 2 n is 5, 5 + 3 divides by 8, and n becomes
                // 9; the legs begin at fields 1, 9, 17 and 25.
                if (ir == QLatin1String("R") && N == 8 && (n + 3) % 8 == 0)
                    n += 4;
            }
        }
    }
    return fields;
}

std::array<QString, 7> FormatRecords(const QVector<RecordLineValues>& records, bool shortHolder)
{
    std::array<QString, 7> lines;
    int position = 1;
    for (const RecordLineValues& r : records) {
        if (position > 6)
            break;
        const QString time = r.time.trimmed();
        // A record without a time leaves its line empty, but the position still advances below, so
        // each line keeps the number of its record.
        if (time.size() > 2) {
            const QString first = r.first.trimmed();
            const QString last = r.last.trimmed();
            QString holder = first + QLatin1Char(' ') + last;
            // First and last names of 11 and 10 letters make 21, so the holder is shortened to the
            // initial, a dot and the last name.
            if (shortHolder && first.size() + last.size() >= 20)
                holder = (r.first.left(1) + QLatin1Char('.') + last).left(20);
            const QString date =
                r.mm.trimmed() + QLatin1Char('/') + r.dd.trimmed() + QLatin1Char('/') + r.date.trimmed();
            // Fixed columns of 10, 30, 20, 10 and 8 characters. The time is set to the right so
            // that the digits line up from one record to the next.
            lines[size_t(position)] = padCut(r.setName.trimmed(), 10).toUpper() + padCut(holder, 30) +
                                      padCut(r.team.trimmed(), 20) + time.right(10).rightJustified(10) +
                                      padCut(date, 8);
        }
        ++position;
    }
    return lines;
}
