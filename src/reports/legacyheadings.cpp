// The line builders of the legacy printer that write headings between the result rows (sex, masters
// age group, swimmer class), the event heading block and the relay swimmers, and the classic rows
// gathered over several meets.

#include "reports/legacyprinter.h"

#include "common/texthelpers.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/swimmerclasscuts.h"
#include "store/timetext.h"

#include <QFile>
#include <QFileInfo>

namespace
{

// Both markers travel inside the buffered text. A line that holds Bold counts as a heading in
// legacyHeadingLine, and webPage writes a link to the top of the page where it finds WebTop. Each
// is replaced by a blank on output, so a marker still takes up one column.
const QChar Bold(2);
const QChar WebTop(3);

QString firstCapital(const QString& s)
{
    return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1).toLower();
}

QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// An age group ends one year below the lower bound of the next one, so a next bound of "30" gives
// "29".
QString numberLess1(const QString& text)
{
    return QString::number(static_cast<qint64>(Val(text)) - 1);
}

} // namespace

// ---- group headings ----------------------------------------------------------------------------

void LegacyResultsPrinter::startGroupHeadings()
{
    // checkmastersplace carries these fields from row to row, so they have to be cleared before
    // the first row of a new set. SexHeadingState is 0 until a sex has been seen, 1 after a female
    // row and 2 after a male row.
    SexHeadingState = 0;
    PrevAgeGroup = 0;
    RowAgeGroup = 0;
    GroupHeadingOwed = 0;
    GroupHeadingLock = 0;
    m_groupBound.clear();
    m_groupNextBound.clear();
}

// Builds the label from the current and the next lower bound: 25 and 30 give "25-29". Without a
// next bound there is no upper age to show, so the label ends in a dash, or on a first row is just
// the bound as stored. A bound such as "80+" also stays whole on a first row.
QString LegacyResultsPrinter::groupLabel(bool firstRow) const
{
    const QString& l = m_groupBound;
    const QString& n = m_groupNextBound;
    const double next = Val(n);
    QString label;
    if (GroupLabelStyle == 0)
        label = next == 0 ? l + QStringLiteral("-    ") : l + QLatin1Char('-') + numberLess1(n);
    else if (firstRow)
        label = next == 0 || l.contains(QLatin1Char('+')) ? l : l + QLatin1Char('-') + numberLess1(n);
    else if (next == 999)
        label = l;
    else if (n.trimmed().isEmpty()) // four blanks, or no entry after the last group
        label = trimRight(l) + QLatin1Char('-');
    else
        label = trimRight(l) + QLatin1Char('-') + numberLess1(n);
    return QStringLiteral("   AGE GROUP: ") + label;
}

// Single-team results: a label before another team's row is taken back (the blank line stays).
bool LegacyResultsPrinter::takeBackGroupLabel()
{
    if (!singleTeam)
        return false;
    const QString row = ResultRows.value(ItemCount);
    // Both names are brought to TeamWidth before they are compared, because a short name without
    // its padding would not equal the fixed-width field of the row.
    const QString chosen = (selectedTeam.left(TeamWidth) + QString(20, QLatin1Char(' '))).left(TeamWidth);
    const QString team = row.mid(TeamColumn - 1, TeamWidth).leftJustified(TeamWidth);
    if (chosen == team)
        return false;
    // Only the count steps back; the label stays in PageLines until the next addLine writes over
    // that slot.
    --PageLineCount;
    GroupHeadingLock = 0;
    return true;
}

// Writes what is due above row ItemCount, first the sex heading and then the age group label. Once
// a male row has been seen no further sex heading follows, so the women's rows have to come first.
void LegacyResultsPrinter::checkmastersplace()
{
    const QString row = ResultRows.value(ItemCount);
    const QString sex = row.mid(AgeColumn - 1 + 5, 1);
    const QString female = QString(15, QLatin1Char(' ')) + QStringLiteral("FEMALE RESULTS:");
    const QString male = QString(15, QLatin1Char(' ')) + QStringLiteral("  MALE RESULTS:");
    // For usms the opening heading is left out, but the state still moves on so that the later
    // change from F to M writes its heading once.
    if (SexHeadingState == 0 && sex == QLatin1String("F")) {
        if (!usms && !singleTeam)
            addLine(female);
        SexHeadingState = 1;
    } else if (SexHeadingState == 0 && sex == QLatin1String("M")) {
        if (!usms && !singleTeam)
            addLine(male);
        SexHeadingState = 2;
    } else if (SexHeadingState == 1 && sex == QLatin1String("M")) {
        if (!singleTeam)
            addLine(male);
        SexHeadingState = 2;
    }
    if (GroupingMode == 1) {
        PrevAgeGroup = 0;
        return;
    }
    const double age = Val(row.mid(AgeColumn - 1, 4));
    int group = 0;
    // The search runs down from the highest bound and stops at the first one not above the age:
    // with bounds 25, 30 and 35, age 32 gives group 2 and "30-34". An age below the lowest bound
    // leaves group at 0 and the earlier bounds in place.
    for (int i = AgeGroupCount; i >= 1; --i)
        if (Val(AgeGroupBounds.value(i)) <= age) {
            group = i;
            break;
        }
    if (group > 0) {
        m_groupBound = AgeGroupBounds.value(group);
        m_groupNextBound = AgeGroupBounds.value(group + 1);
    }
    if (ItemCount <= 1) {
        if (group == 0)
            return;
        PrevAgeGroup = static_cast<qint16>(Val(m_groupBound));
        RowAgeGroup = PrevAgeGroup; // a later row in no group keeps this one
        addLine(QString());
        addLine(groupLabel(true));
        // A label taken back before another team's first row is owed to this team's next row.
        GroupHeadingOwed = takeBackGroupLabel() ? 1 : 0;
        return;
    }
    if (group > 0)
        RowAgeGroup = static_cast<qint16>(Val(m_groupBound));
    // A label is due when the bound changes and no lock is set, or when one is owed. If the first
    // row belongs to another team, its label is taken back, and the next row gets one although its
    // group is the same.
    if ((RowAgeGroup != PrevAgeGroup && GroupHeadingLock == 0) || GroupHeadingOwed == 1) {
        addLine(QString());
        addLine(groupLabel(false));
        GroupHeadingOwed = takeBackGroupLabel() ? 1 : 0;
        // While this lock is set a change of group writes no label; an owed label still passes the
        // test above.
        if (usms && meetState().MastersMeet != 0)
            GroupHeadingLock = 1;
    }
    PrevAgeGroup = RowAgeGroup;
}

void LegacyResultsPrinter::classheading()
{
    // The counts work only on rows sorted by class. With 3 AA and 2 A swimmers the headings stand
    // above rows 1, 4 and 6. Without A swimmers a blank line takes the place of the A heading and
    // no B heading follows.
    if (!SwimmerClassCuts().startsWith(QLatin1Char('Y')))
        return;
    if (ItemCount == 1 && AASwimmerCount > 0)
        addLine(QStringLiteral("  AA SWIMMERS"));
    else if (ItemCount == AASwimmerCount + 1 && ASwimmerCount > 0)
        addLine(QStringLiteral("  A  SWIMMERS"));
    else if (ItemCount == AASwimmerCount + 1 && ASwimmerCount == 0)
        addLine(QStringLiteral("  "));
    else if (ItemCount == AASwimmerCount + ASwimmerCount + 1 && ASwimmerCount > 0)
        addLine(QStringLiteral("  B  SWIMMERS"));
}

// ---- the event heading -------------------------------------------------------------------------

void LegacyResultsPrinter::gethead()
{
    const QString event = EventLineArray.value(EventNumber);
    if (PageLineCount > 0)
        addLine(QString());
    // UsmsHeadingWritten stays set, so a later call that misses this branch writes no heading
    // unless apFormat is on. legacyBreakLine finds this line by its run of "=".
    if (GroupingMode != 3 && usms && meetState().MastersMeet != 0) {
        EventTitle = event;
        UsmsHeadingWritten = 1;
        addLine(QStringLiteral("  ======= ") + event.mid(15, 25).trimmed() + Bold + QStringLiteral("======="));
        return;
    }
    if (UsmsHeadingWritten == 1 || apFormat) {
        if (!apFormat)
            return;
        EventTitle = EventLineTitle(event);
        // APRESULTS reads this line back: the closing semicolon marks a heading, and the first
        // character selects how the rows below it are read. GroupLabelStyle therefore has to be a
        // single digit.
        addLine(QString::number(GroupLabelStyle) + EventTitle + QLatin1Char(';'));
        return;
    }
    EventNumberText = setupValue(SetupLegacy28).trimmed() == QLatin1String("Y") ? event.mid(55, 5).trimmed() : QString();
    if (EventNumberText.isEmpty())
        EventNumberText = QString::number(EventNumber);
    // The page breaks, the bold rule and the web anchors all search for "Ev #", so a change to
    // this text affects all three.
    EventTitle = QStringLiteral("Ev #") + EventNumberText.trimmed() + QLatin1Char(' ') + EventLineTitle(event);
    const QString dashes = QStringLiteral("  ") + QString(EventTitle.size(), QLatin1Char('-'));
    // This dash line stands directly above the title, which is why the page breaks step back one
    // more line at an event heading.
    addLine(html ? dashes + WebTop : dashes);
    addLine(QStringLiteral("  ") + EventTitle);
    addLine(dashes);
    addLine(QString());
    if (EventNoteText.trimmed().size() > 2 && records) {
        addLine(QStringLiteral("  ") + EventNoteText.trimmed());
        addLine(QString());
    }
    if (RecordCount > 0 && records) {
        const int before = PageLineCount;
        for (int n = 1; n <= RecordCount; ++n) {
            const int s = RecordOrder.value(n);
            const QString r = RecordLines.value(s);
            if (r.trimmed().size() <= 2)
                continue;
            const QString label = QStringLiteral("  ") + RecordSetNames.value(s) + QLatin1Char(' ');
            const QString whole = label + r;
            // A record that is too wide is first closed up by dropping the padding between its
            // fields. If that is not enough, its first 20 columns stay on one line and the rest
            // goes below, indented.
            if (r.trimmed().size() > 10 && whole.trimmed().size() > RecordLineWidth) {
                const QString tail = r.mid(21, 20).trimmed() + QLatin1Char(' ') + r.mid(42, 8).trimmed() +
                                     QLatin1Char(' ') + r.mid(51, 8).trimmed();
                const QString joined = label + r.left(20).trimmed() + QLatin1Char(' ') + tail;
                if (joined.trimmed().size() > RecordLineWidth) {
                    addLine(label + r.left(20));
                    addLine(QString(5, QLatin1Char(' ')) + tail);
                } else {
                    addLine(joined);
                }
            } else {
                addLine(label + r.trimmed());
            }
        }
        if (PageLineCount > before)
            addLine(QString());
    }
    if (CutCount > 0 && records) {
        const int before = PageLineCount;
        const bool diving = event.contains(QLatin1String("DIVING"));
        for (int n = 1; n <= CutCount; ++n) {
            const QString c = CutLines.value(n);
            if (!c.left(10).contains(QLatin1Char('.')))
                continue;
            addLine(QStringLiteral("  ") + c.mid(10, 20).leftJustified(20) + QLatin1Char(' ') +
                    SecondsToTime(c.left(10).trimmed(), diving));
        }
        if (PageLineCount > before)
            addLine(QString());
    }
}

// Finds the first line of RelayNameLines with the team of the result row and, in column 21, its
// relay letter, then writes the names listed after it. Without a match nothing is written.
void LegacyResultsPrinter::getrelayname()
{
    if (RelayNameCount <= 0 || !relayNames || LetterColumn < 1 || TeamWidth < 1)
        return;
    const QString result = ResultRows.value(ItemCount);
    const QString team = result.mid(TeamColumn - 1, TeamWidth).leftJustified(TeamWidth);
    const QString letter = result.mid(LetterColumn - 1, 1);
    int found = 0;
    for (int k = 1; k <= RelayNameCount && found == 0; ++k) {
        const QString l = RelayNameLines.value(k);
        if (!l.trimmed().isEmpty() && l.left(TeamWidth).leftJustified(TeamWidth) == team && l.mid(20, 1) == letter)
            found = k;
    }
    if (found == 0)
        return;
    for (int j = 1; j <= 10; ++j) {
        QString n = RelayNameLines.value(found + j).trimmed();
        if (n.size() <= 2)
            continue;
        if (apFormat) {
            // "JOHN SMITH 15 F" loses the sex, then the age, and comes out as "Smith, John"; the
            // last word is taken as the surname.
            if (n.endsWith(QLatin1String(" F")) || n.endsWith(QLatin1String(" M")) || n.endsWith(QLatin1String(" X")))
                n = n.left(n.size() - 2).trimmed();
            const qsizetype p = n.lastIndexOf(QLatin1Char(' '));
            if (p > 0 && Val(n.mid(p + 1)) > 0) // an age after the name
                n = n.left(p + 1).trimmed();
            const qsizetype q = n.lastIndexOf(QLatin1Char(' '));
            if (q < 0)
                n = firstCapital(n);
            else
                n = firstCapital(n.mid(q + 1).trimmed()) + QStringLiteral(", ") + firstCapital(n.left(q));
        }
        const QString last = PageLineCount > 0 ? PageLines.value(PageLineCount) : QString();
        if (j == 1 || PageLineCount < 1 ||
            !(apFormat || last.trimmed().size() + n.size() + 2 < RelayLegLineWidth)) {
            addLine(QString(5, QLatin1Char(' ')) + n);
        } else {
            // Stepping back makes addLine write the longer text over the same line instead of
            // below it.
            --PageLineCount;
            addLine(trimRight(last) + QStringLiteral(", ") + n);
        }
    }
}

// ---- classic results over several meets ----------------------------------------------------------

namespace
{

// One swimmer's prelim swim in the legacy result row layout: "1" at column 5 for an exhibition
// swim, name 6-35, team 36-55, age 57-59, time or code right-aligned in 61-68, heat 71-73, lane 74-75.
QString classicRow(const QString& record, int slot)
{
    auto col = [&](int c, int len) { return record.mid(c - 1, len); };
    QString row(75, QLatin1Char(' '));
    // Each field is padded or cut to its width, so the row stays 75 characters long and the later
    // fields keep their columns.
    auto put = [&](int c, const QString& text, int width) { row.replace(c - 1, width, text.leftJustified(width, QLatin1Char(' '), true)); };
    if (col(slot + 49, 1) == QLatin1String("X"))
        put(5, QStringLiteral("1"), 1);
    put(6, (col(3, 10).trimmed() + QLatin1Char(' ') + col(13, 20).trimmed()).trimmed(), 30);
    put(36, col(33, 20), 20);
    put(57, col(53, 5).trimmed().rightJustified(3), 3);
    // Right-aligned times compare correctly as text, which specialclassic relies on: "   58.20"
    // sorts before " 1:02.55" because a blank is lower than a digit.
    put(61, col(slot + 18, 10).trimmed().right(8).rightJustified(8), 8);
    put(71, col(slot + 13, 3).trimmed().rightJustified(3), 3);
    put(74, col(slot + 16, 2).trimmed().rightJustified(2), 2);
    return row;
}

} // namespace

// The prelim swims of the event in one listed meet, read from its swdata.qv (read-only).
void LegacyResultsPrinter::classicPrelimRows(const QString& folderName, QStringList& rows)
{
    // The name comes from a line of combine.qv, so it is checked before a path is built from it. A
    // meet that cannot be read adds no rows and gives no message.
    const QString name = folderName.trimmed();
    if (!isMeetFolderName(name) || meetState().BasePath.isEmpty())
        return;
    const QString folder = resolveCaseBlind(meetState().BasePath, name);
    QFile f(resolveCaseBlind(folder, QStringLiteral("swdata.qv")));
    if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly))
        return;
    const QString header = fromCp1252(f.read(SwDataRecordLength));
    // Record 0 is the header, so a file of 101 records holds at most 100 swimmers. Taking the
    // smaller count keeps a header that announces more from leading past the end of the file.
    const qint64 records = f.size() / SwDataRecordLength;
    const qint64 swimmers = std::min<qint64>(static_cast<qint64>(Val(header.mid(5, 5))), records - 1);
    for (qint64 r = 1; r <= swimmers; ++r) {
        if (!f.seek(r * SwDataRecordLength))
            break;
        const QString record = fromCp1252(f.read(SwDataRecordLength)).leftJustified(SwDataRecordLength);
        for (int n = 1; n <= 14; ++n) {
            // A record has 14 swim blocks of 50 columns each; the first starts at column 91, the
            // second at 141 and the last at 741.
            const int slot = 91 + 50 * (n - 1);
            if (record.mid(slot - 1, 3).trimmed().isEmpty() || Val(record.mid(slot - 1, 3)) != EventNumber)
                continue;
            if (record.mid(slot + 17, 10).trimmed().isEmpty())
                continue; // entered, but no prelim swim
            rows << classicRow(record, slot);
        }
    }
}

void LegacyResultsPrinter::specialclassic()
{
    ClassicMeetFolders = QStringList{QString()};
    ClassicMeetCount = 0;
    const QString listPath = meetFolderFile(QStringLiteral("combine.qv"));
    QFile list(listPath);
    if (!listPath.isEmpty() && QFileInfo(listPath).isFile() && list.open(QIODevice::ReadOnly)) {
        const QString text = fromCp1252(list.readAll());
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.size() < 5)
                continue;
            ClassicMeetFolders << line;
            ++ClassicMeetCount;
        }
    }
    if (ClassicMeetCount == 0) {
        MsgBox(QString::fromLatin1(legacymsg::IdentifyMeets), vb::OKOnly | vb::Critical,
               QString::fromLatin1(legacymsg::Warning));
        return;
    }
    QStringList rows{QString()};
    const int finals = static_cast<int>(FinalRows.size()) - 1;
    if (finals > 0) {
        rows << QString(5, QLatin1Char(' ')) + QStringLiteral("FINALS:") + QString(60, QLatin1Char(' ')) + Bold;
        rows << FinalRows.mid(1); // the finals as handed in
        rows << QString(5, QLatin1Char(' ')) + QStringLiteral("PRELIMS:") + QString(60, QLatin1Char(' ')) + Bold;
    }
    // Each listed meet is read from its own checked folder; element 29 stays as it is.
    for (int m = 1; m <= ClassicMeetCount; ++m)
        classicPrelimRows(ClassicMeetFolders.at(m), rows);
    ClassicRowCount = static_cast<qint16>(std::min<qsizetype>(rows.size() - 1, 32767));
    rows = rows.mid(0, ClassicRowCount + 1);
    if (ClassicRowCount > 1) {
        for (int i = 1; i <= ClassicRowCount; ++i) {
            if (rows[i].size() < 61)
                continue;
            // A letter in column 61 sorts rows with a code behind all times. "DQ" gets y and "SCR"
            // gets z, so disqualified swims come before scratched ones.
            const QString t = rows[i].mid(60, 8);
            if (t.contains(QLatin1Char('S')))
                rows[i][60] = QLatin1Char('z');
            else if (t.contains(QLatin1Char('D')))
                rows[i][60] = QLatin1Char('y');
        }
        // With 8 finals, row 1 is their heading, rows 2 to 9 are the finals and row 10 is the
        // prelims heading, so sorting starts at row 11 and the finals keep their order.
        const int first = finals > 0 ? finals + 3 : 1;
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = first; i < ClassicRowCount; ++i)
                if (rows[i].mid(60, 8) > rows[i + 1].mid(60, 8)) {
                    rows.swapItemsAt(i, i + 1);
                    swapped = true;
                }
        }
        // The finals were marked as well, so the marks are cleared in all rows. Column 61 becomes
        // a blank, which suits codes shorter than the 8 columns of the field.
        for (int i = 1; i <= ClassicRowCount; ++i) {
            const QString t = rows[i].mid(60, 8);
            if (t.contains(QLatin1Char('y')) || t.contains(QLatin1Char('z')))
                rows[i][60] = QLatin1Char(' ');
        }
    }
    ResultRows = rows;
}
