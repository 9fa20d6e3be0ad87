/*
 * Builds lane cards for swimming events and sends them to the page printer or, for the continuous
 * layout, to a printer port. For an event, printcards lists the entrants found in swdata.qv, has
 * getathletes turn them into fixed-width card lines, and then cuts those lines by column into
 * printed text. Page layouts collect in one document through SheetCards, while continuous cards go
 * out as encoded text event by event. ONEACROSSCARDS takes a separate path and reads its cards
 * from a report table. Both procedures keep their position and counts in the shared
 * HeatSheetBuilder, whose card lists are 1-based with an unused entry 0.
 */
#include "sheets/legacycards.h"

#include "common/directprint.h"
#include "common/texthelpers.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "sheets/heatsheetscreen.h"
#include "sheets/sheetbuild.h"
#include "sheets/sheetscratch.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace
{

// Twips per inch. CardLeft, CardTop, CardX and CardY are held in inches and multiplied by this
// when a line is placed.
constexpr double Twips = 1440.0;

// Columns `from`..`from + n - 1` (1-based) of a card line, blank past its end.
QString cols(const QString& line, int from, int n)
{
    // The result has exactly n characters, so pieces can be joined without shifting later columns:
    // cols("ABC", 3, 4) gives "C" and three blanks.
    return line.mid(from - 1, n).leftJustified(n, QLatin1Char(' '));
}

// Overwrites columns in place, starting at the 1-based column `from`, and leaves the rest of the
// line where it was.
void setCols(QString& line, int from, const QString& text)
{
    // QString::replace does nothing when the position lies past the end, so a short line is padded
    // first. Writing 8 characters at column 61 of a 40-character line first widens it to 68.
    if (line.size() < from - 1 + text.size())
        line = line.leftJustified(from - 1 + text.size(), QLatin1Char(' '));
    line.replace(from - 1, text.size(), text);
}

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString eventLine(const QStringList& lines, int event)
{
    // An event outside the list yields an empty line, which relayEventLine takes as no relay and
    // printcards skips.
    return event >= 0 && event < lines.size() ? lines.at(event) : QString();
}

bool relayEventLine(const QString& line)
{
    return cols(line, 50, 1) == QLatin1String("R");
}

// The record of athlete `number` (record number + 1) of an open swdata.qv; blanks past the end.
QByteArray swRecord(QFile& f, qint32 number)
{
    // The buffer starts as a full record of blanks and the bytes read are laid over its front, so
    // a record cut short at the end of the file still has every column that callers index.
    QByteArray bytes(SwDataRecordLength, ' ');
    // Record 0 is the file header, so athlete n starts n whole records into the file.
    const qint64 start = static_cast<qint64>(number) * SwDataRecordLength;
    if (number >= 0 && start < f.size() && f.seek(start)) {
        const QByteArray part = f.read(SwDataRecordLength);
        bytes.replace(0, part.size(), part);
    }
    return bytes;
}

// The first slot (1-based column) of a record that holds the event; 0 when none does.
int slotOf(const QByteArray& rec, int event)
{
    // Fourteen event slots of 50 columns follow column 90: slot 1 starts at column 91, slot 3 at
    // 191 and slot 14 at 741.
    for (int n = 1; n <= 14; ++n) {
        const int c = 91 + 50 * (n - 1);
        if (Val(QString::fromLatin1(rec.mid(c - 1, 3))) == event)
            return c;
    }
    return 0;
}

bool openSwData(QFile& f)
{
    const QString file = meetFolderFile(QStringLiteral("swdata.qv"));
    f.setFileName(file);
    // Opening read-only does not create a missing file. The isFile test also turns away a
    // directory of that name.
    return !file.isEmpty() && QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly);
}

// Blanking and tail of every path but the empty event.
void finishLines(const HeatSheetOptions& o, HeatSheetBuilder& s, const QStringList& eventLines)
{
    // Works on the fixed card columns: 1-3 heat, 4-5 lane, 6-35 name, 36-55 the text printed after
    // the name, 56-59 age, 60 gender, 61-68 seed time. s.EventNum and s.CardCount must be set
    // before the call.
    const int event = s.EventNum;
    const bool relay = relayEventLine(eventLine(eventLines, event));
    const bool underscores = !o.chkseedtimes && o.opt != sheetdoc::EntriesPerTeam && o.opt != sheetdoc::MeetDuration;
    for (int i = 1; i <= s.CardCount && i < s.CardLines.size(); ++i) {
        QString& line = s.CardLines[i];
        if (!o.chkgender)
            setCols(line, 60, QStringLiteral(" "));
        if (!o.chkages)
            setCols(line, 56, spaces(4));
        // Eight underscores cover the whole seed time field, columns 61-68, when seed times are
        // not wanted. The two excluded documents keep their times whatever the option says.
        if (underscores)
            setCols(line, 61, QString(8, QLatin1Char('_')));
        // Rotates columns 6-35 left by ten: old columns 16-35 move to 6-25 and old 6-15 move to
        // 26-35. Both pieces are copied before the write, so the overlap does no harm. relayNames
        // relies on this when it compares column 26 of a card.
        if (relay)
            setCols(line, 6, cols(line, 16, 20) + cols(line, 6, 10));
    }
}

} // namespace

QVector<qint32> legacyEntrants(int event)
{
    QVector<qint32> out;
    QFile f;
    if (!openSwData(f))
        return out;
    const QByteArray head = swRecord(f, 0);
    // Columns 6-10 of the header record hold the number of athletes.
    const qint32 count = ValInt(QString::fromLatin1(head.mid(5, 5)));
    for (qint32 n = 1; n <= count; ++n) {
        // Stops at the end of the file when the header's count is larger than the records present;
        // swRecord would otherwise deliver blank records for the rest.
        if (static_cast<qint64>(n) * SwDataRecordLength >= f.size())
            break;
        // An athlete is listed once, even if several slots name the event.
        if (slotOf(swRecord(f, n), event) > 0)
            out << n;
    }
    return out;
}

// Ends in one of three ways: a single notice line when there are no entrants, a heat and lane
// grid, or a plain entry list. Some returns leave s.CardCount at 0, so callers must go by the
// count and not by the lines.
void getathletes(const HeatSheetOptions& o, HeatSheetBuilder& s, const QStringList& eventLines)
{
    const int event = s.EventNum;
    if (s.CardCount == 0) {
        s.CardLines = QStringList{QString(), QString::fromLatin1(cardmsg::NoEntries)};
        s.CardCount = 1;
        s.PreseedFlag = 1;
        return;
    }
    const QString legacy42 = setupValue(SetupLegacy42);
    // Psych sheets and diving events go to the entry list below. Other events take the grid path
    // for entries per team, for a preseeded event, or when Opttimedfinal is 2.
    const bool cardPath = o.opt != sheetdoc::PsychSheets && s.DivingFlag == 0 &&
                          (o.opt == sheetdoc::EntriesPerTeam || s.PreseedFlag == 1 || o.Opttimedfinal == 2);
    if (cardPath) {
        // The grid is built for Opttimedfinal 1 alone; other values give no cards here.
        // s.CardLines is left as it was, so the zero count is what stops the caller.
        if (o.Opttimedfinal != 1) {
            s.CardCount = 0;
            return;
        }
        // Heat grid: the highest heat of the entrants' first nameSlots for the event.
        QFile f;
        if (!openSwData(f)) {
            // A missing file gives no lines and is never created.
            s.CardLines = QStringList{QString()};
            s.CardCount = 0;
            return;
        }
        qint32 highest = 0;
        for (int k = 1; k <= s.CardCount; ++k) {
            if (k < s.EntrantIndex.size())
                s.AthleteRecord = swRecord(f, s.EntrantIndex.at(k));
            const int slot = slotOf(s.AthleteRecord, event);
            // The heat stands 13 columns into the slot and is 3 wide: for the slot at column 91
            // that is columns 104-106.
            if (slot > 0)
                highest = std::max(highest, ValInt(QString::fromLatin1(s.AthleteRecord.mid(slot - 1 + 13, 3))));
        }
        f.close();
        const qint32 lanes = meetState().LaneCount;
        const qint32 grid = highest * lanes;
        // With 3 heats of 8 lanes the grid is 24 lines. If HeatLaneEntry is 0 and there are 30
        // entrants, the size grows to 30 so that entrants beyond the grid have a line too.
        const qint32 size = meetState().HeatLaneEntry != 0 ? grid : std::max(grid, s.CardCount);
        const int entrants = s.CardCount;
        s.EntrantIndex.resize(size + 1);
        // The grid the lane-keyed fill replaces lines of: heats 1..H by lanes 1..LaneCount.
        s.CardLines = QStringList{QString()};
        // Heat in columns 1-3 and lane in 4-5, the same columns heatLaneLine reads: heat 2, lane 5
        // becomes "  2 5" padded to 73.
        for (qint32 h = 1; h <= highest; ++h)
            for (qint32 l = 1; l <= lanes; ++l)
                s.CardLines << (QStringLiteral("%1").arg(h, 3) + QStringLiteral("%1").arg(l, 2)).leftJustified(73);
        // Blank lines fill up the list when the size exceeds the grid; the extra one is the unused
        // entry 0.
        while (s.CardLines.size() < size + 1)
            s.CardLines << spaces(73);
        int count = entrants;
        GetSwDataEntries(QVector<int>(s.EntrantIndex.cbegin(), s.EntrantIndex.cend()), s.CardLines, count, event, 3,
                         legacy42);
        s.CardCount = size;
        finishLines(o, s, eventLines);
        return;
    }
    // Entry list: one line per entrant entered in the event.
    s.CardLines = QStringList();
    for (int i = 0; i <= s.CardCount; ++i)
        s.CardLines << QString();
    // When Opttimedfinal is 2, this point is reached just for psych sheets and diving events,
    // because the grid path above has taken the others.
    s.CardLineMode = o.Opttimedfinal == 2 ? 12 : 4;
    int count = s.CardCount;
    QVector<int> swimmers(s.EntrantIndex.cbegin(), s.EntrantIndex.cend());
    GetSwDataEntries(swimmers, s.CardLines, count, event, s.CardLineMode, legacy42);
    // GetSwDataEntries may change both the count and the lines, so the count is held to the lines
    // present, less entry 0.
    s.CardCount = std::min(count, static_cast<int>(s.CardLines.size()) - 1);
    finishLines(o, s, eventLines);
    if (o.opt == sheetdoc::PsychSheets && o.chkslowfast)
        std::reverse(s.CardLines.begin() + 1, s.CardLines.begin() + 1 + s.CardCount);
}

// ---- printcards

namespace
{

// The first two are laid out on printer pages by SheetCards; Continuous is sent as text to a port.
// The optdesign codes run in another order, with 2 for Continuous and 3 for OneByThree.
enum class Design { TwoByTwo, OneByThree, Continuous };

QString withShortMedley(QString title)
{
    const int at = title.indexOf(QLatin1String("INDIVIDUAL MEDLEY"));
    if (at >= 0) {
        const QString im = QStringLiteral("I.M.") + spaces(15);
        // Limits the overwrite to what is left of the title, so its length stays the same: "200
        // INDIVIDUAL MEDLEY" becomes "200 I.M." followed by 13 blanks.
        const int n = std::min(static_cast<int>(im.size()), static_cast<int>(title.size()) - at);
        title.replace(at, n, im.left(n));
    }
    return title;
}

QString heatLaneLine(const HeatSheetOptions& o, const QString& card, bool continuous, bool numbersOff)
{
    const QString label = continuous ? QStringLiteral("        HEAT ") : QStringLiteral("   HEAT ");
    // Three blanks stand in for the heat number, so the LANE label stays in the same place with or
    // without numbers.
    if (o.chkheatlane || numbersOff)
        return label + spaces(3) + QStringLiteral("      LANE ");
    return label + cols(card, 1, 3) + QStringLiteral("      LANE ") + cols(card, 4, 2);
}

// The relay's swimmers of a relay card: 20 nameSlots (1..20), blank without a matching header.
QStringList relayNames(const HeatSheetOptions& o, HeatSheetBuilder& s, const QString& card)
{
    QStringList nameSlots(21, QString());
    if (s.RelayFileCount <= 0)
        return nameSlots;
    // Reads past the last file line give an empty text, so a header near the end can be followed
    // by fewer than ten names.
    const auto fileLine = [&](int j) { return j >= 1 && j < s.RelayFileLines.size() ? s.RelayFileLines.at(j) : QString(); };
    for (int j = 1; j <= s.RelayFileCount; ++j) {
        const QString head = fileLine(j);
        // A header belongs to the card when its first four characters equal card columns 36-39 and
        // its column 21 equals card column 26. On a relay card column 26 holds what was column 6
        // before finishLines rotated the name field.
        if (head.trimmed().isEmpty() || head.left(4) != cols(card, 36, 4) || cols(head, 21, 1) != cols(card, 26, 1))
            continue;
        // The ten lines after the header are the names. They fill slots 1-10; the remaining slots
        // stay empty.
        for (int k = 1; k <= 10; ++k) {
            QString name = fileLine(j + k).trimmed();
            if (name.size() > 20) {
                const int blank = name.indexOf(QLatin1Char(' '));
                // A name over 20 characters keeps its first letter and what follows its first
                // blank: "Christopher Featherstone", 24 characters, becomes "C. Featherstone".
                name = name.left(1) + QStringLiteral(". ") + (blank >= 0 ? name.mid(blank + 1) : name);
                // The short form is stored back, so a later card that matches the same header
                // starts from it.
                if (j + k < s.RelayFileLines.size())
                    s.RelayFileLines[j + k] = name;
            }
            nameSlots[k] = o.chkcapital ? name.trimmed().toUpper() : name.trimmed();
        }
        // The first matching header wins; later ones for the same relay are not looked at.
        break;
    }
    return nameSlots;
}

// Pairs slot k with slot k + step on one line. Five lines with step 5 give 1 and 6 up to 5 and 10;
// four with step 4 give 1 and 5 up to 4 and 8. The left name is padded or cut to 20 so the right
// column lines up. The list needs at least lines + step + 1 entries.
QStringList nameLines(const QStringList& nameSlots, int lines, int step)
{
    QStringList out;
    for (int k = 1; k <= lines; ++k)
        out << nameSlots.at(k).leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') + nameSlots.at(k + step).trimmed();
    return out;
}

// The page printer's document and the place of the next card.
class SheetCards
{
public:
    // Resets the card position in the builder state, which this class then moves. It keeps a
    // reference to that state, so the state must outlive it.
    SheetCards(Design design, HeatSheetBuilder& s) : m_design(design), s(s)
    {
        doc.title = QStringLiteral("Lane Cards");
        doc.fontName = QStringLiteral("Courier New");
        doc.fontSize = 10;
        s.CardLeft = design == Design::TwoByTwo ? 1.25 : 1.4;
        s.CardTop = 0.7;
        s.CardX = s.CardLeft;
        s.CardY = s.CardTop;
    }

    // Adds one card at the current position and then moves on to the next place. Just the card's
    // first line is given a y; the name lines come last, in a smaller font.
    void card(const QStringList& lines, const QStringList& names)
    {
        // A page is added when a card needs it, not when the previous page fills up, so a full
        // last page is not followed by an empty one.
        if (doc.pages.isEmpty() || m_newPage)
            doc.pages << DirectPage();
        m_newPage = false;
        const bool two = m_design == Design::TwoByTwo;
        const double x = two ? Twips * s.CardX : Twips * s.CardX + 360;
        QList<DirectLine>& page = doc.pages.last().lines;
        for (int i = 0; i < lines.size(); ++i) {
            DirectLine l;
            if (i == 0)
                l.y = two ? Twips * s.CardY : Twips * s.CardY + 360;
            l.segments << DirectSegment{x, lines.at(i), 0};
            page << l;
        }
        for (const QString& n : names) {
            DirectLine l;
            l.fontSize = 8;
            l.segments << DirectSegment{two ? x : Twips * s.CardX + 720, n, 0};
            page << l;
        }
        if (two) {
            s.CardX += 3;
            if (++m_place == 2) {
                m_place = 0;
                s.CardX = s.CardLeft;
                s.CardY += 5;
                // Cards stand at x 1.25 and 4.25 inches and y 0.7 and 5.7. The second card moves y
                // to 5.7, which is not above the limit; the fourth moves it to 10.7 and asks for a
                // new page.
                if (s.CardY > s.CardTop + 5) {
                    m_newPage = true;
                    s.CardY = s.CardTop;
                }
            }
        } else {
            // Three cards go down a page, at 0.7, 3.7 and 6.7 inches. CardX stays at the left
            // edge.
            s.CardY += 3;
            if (++m_place == 3) {
                m_place = 0;
                m_newPage = true;
                s.CardY = s.CardTop;
            }
        }
    }

    DirectDocument doc;

private:
    Design m_design;
    HeatSheetBuilder& s;
    int m_place = 0;
    bool m_newPage = false;
};

QStringList sheetCardLines(Design design, const HeatSheetOptions& o, const QString& card, int event,
                           const QString& title, int number, bool blank, bool relayWithNames)
{
    const QString stars(30, QLatin1Char('*'));
    const QString evText = blank ? QStringLiteral("EVENT # ") : QStringLiteral("EVENT # ") + QString::number(event);
    const QString shownTitle = blank ? spaces(90) : withShortMedley(title);
    const QString seed = QStringLiteral("(") + QString::number(number) + QStringLiteral(")  SEED ") + cols(card, 61, 8);
    // A blank card needs no special case here: its line is all spaces, so the heat and lane
    // columns come out empty at their usual width.
    const QString heatLane = heatLaneLine(o, card, false, false);
    QStringList l;
    if (design == Design::TwoByTwo) {
        l << spaces(5) + setupValue(SetupMeetDate) << evText << QLatin1Char(' ') + shownTitle << QString() << stars
          << heatLane << stars << QString()
          << cols(card, 6, 30).trimmed() + QLatin1Char(' ') + cols(card, 60, 1) + QLatin1Char(' ') + cols(card, 56, 4)
          << QString() << cols(card, 36, 20) << QString() << seed << QString();
        for (int i = 0; i < 3; ++i)
            l << QStringLiteral("TIME ____:____._____") << QString();
        l << QString() << QStringLiteral("OFFICIAL     ----------------")
          << QStringLiteral("                  :    .     ") << QStringLiteral(" TIME        ----------------");
        // The base card has 24 lines. A relay card with names leaves out the three closing lines,
        // and the name lines that SheetCards adds take that room.
        if (!relayWithNames)
            l << QString() << QString() << QStringLiteral("    DQ          SCR");
        return l;
    }
    l << spaces(5) + setupValue(SetupMeetName).trimmed() + QStringLiteral("  ") + setupValue(SetupMeetDate)
      << evText + QLatin1Char(' ') + shownTitle << QString() << stars << heatLane << stars << QString()
      << cols(card, 6, 30).trimmed() + QStringLiteral("  ") + cols(card, 36, 20).trimmed() + QLatin1Char(' ') +
             cols(card, 60, 1) + QLatin1Char(' ') + cols(card, 56, 4)
      << QString() << seed << QString()
      << QStringLiteral("TIME __:____.____ TIME __:____.____ TIME __:____.____") << QString() << QString()
      << QStringLiteral("OFFICIAL TIME ____:____._____      DQ          SCR  ");
    return l;
}

} // namespace

// Returns plain text lines without positions, so the number of lines alone sets the height of a
// card.
QStringList continuousCardLines(const HeatSheetOptions& o, const QString& card, int event, const QString& title,
                                int number, bool blank, const QStringList* names)
{
    const QString stars = spaces(5) + QString(30, QLatin1Char('*'));
    const QString time = QStringLiteral("TIME ___:___.___");
    QStringList l;
    l << QStringLiteral(" ") << QStringLiteral(" ")
      << (blank ? QStringLiteral("EVENT # ") : QStringLiteral("EVENT # ") + QString::number(event) + QLatin1Char(' ') + title)
      << stars << heatLaneLine(o, card, true, blank) << stars << QStringLiteral(" ")
      << cols(card, 6, 30) + QLatin1Char(' ') + cols(card, 36, 20).trimmed() + QLatin1Char(' ') + cols(card, 60, 1) +
             QLatin1Char(' ') + cols(card, 56, 4)
      << QStringLiteral(" ")
      << (blank ? QStringLiteral(" SEED ") + cols(card, 61, 8)
                : QStringLiteral("(") + QString::number(number) + QStringLiteral(")  SEED ") + cols(card, 61, 8));
    // Ten lines are in place by now, and both branches add eight more. They must stay equal:
    // printcards joins the lines with line ends and adds no page feed, so an extra line would
    // shift the cards after it on the paper.
    if (names) {
        l << time + spaces(3) + time << time + spaces(3) + time << QStringLiteral(" ");
        // value() gives an empty text past the end of a shorter list, so five lines are added in
        // any case.
        for (int k = 0; k < 5; ++k)
            l << names->value(k);
    } else {
        l << QStringLiteral(" ") << time + spaces(3) + QStringLiteral("TOUCH PAD TIME ___:___.___")
          << QStringLiteral(" ") << time + spaces(3) + QStringLiteral("BACKUP    TIME ___:___.___")
          << spaces(35) + QString(11, QLatin1Char('_')) << spaces(34) + QStringLiteral("|           |")
          << time + spaces(3) + QStringLiteral("OFFICIAL  TIME |___:___.___|") << QStringLiteral(" ");
    }
    return l;
}

// Runs in the order range, design, blank count, port, event lines, and returns at the first of
// these that fails, before anything is printed. PrinterErrorFlag is raised when sending to the
// port fails; an error from the page printer is shown as a message.
void printcards(const SheetChoices& choices, SheetContext& context)
{
    const HeatSheetOptions& o = choices.options;
    HeatSheetBuilder& s = context.state;
    s.PrinterErrorFlag = 0;
    if (!sheetwork::rangeReady(o, s))
        return;
    Design design;
    switch (o.optdesign) {
    case 1:
        design = Design::TwoByTwo;
        break;
    case 3:
        design = Design::OneByThree;
        break;
    case 2:
        design = Design::Continuous;
        break;
    default:
        return; // "2x4 Sheet cards" and "3\"x5\" Sheet cards" print nothing here
    }
    s.BlankCount = 0;
    qint16 first = s.StartEvent;
    qint16 last = s.EndEvent;
    if (o.chkblanks) {
        const qint32 typed = ValInt(o.txtblanks);
        if (typed < 1) {
            MsgBox(QString::fromLatin1(heatsheetmsg::BlankCards), vb::Information, QString());
            return;
        }
        // Blank cards belong to no event, so the range becomes a single pass of the loop below.
        first = 1;
        last = 1;
        // Rounds up to full pages: 5 blank cards become 8 at four to a page, and 4 become 6 at
        // three to a page. Continuous stock prints the number typed.
        s.BlankCount = design == Design::TwoByTwo   ? (typed + 3) / 4 * 4
                       : design == Design::OneByThree ? (typed + 2) / 3 * 3
                                                      : typed;
    }
    QString port;
    if (design == Design::Continuous) {
        port = notifier().choosePrinterPort();
        // An empty port name ends the run quietly, before any events are loaded.
        if (port.isEmpty())
            return;
    }
    QStringList eventLines;
    try {
        qint16 n = 0;
        LoadEventLines(eventLines, n, 0);
    } catch (const DbError& e) {
        MsgBox(QString::fromLatin1(cardmsg::NotPrinted).arg(e.reason()), vb::Critical,
               QString::fromLatin1(cardmsg::NotPrintedTitle));
        return;
    }
    // Created outside the loop, so the cards of one event continue on the page where the previous
    // event stopped.
    SheetCards sheet(design, s);
    const bool sequence = s.UseSequence != 0 && s.SequenceOrders.size() > 1;
    // A step below 1 would keep the loop from ever passing `last`.
    const qint16 step = std::max<qint16>(s.EventStep, 1);
    BusyPointer busy;
    for (qint16 pos = first; pos <= last; pos += step) {
        // In sequence mode `pos` is a position in the sequence and not an event number; the event
        // found there replaces it below.
        s.EventNum = pos;
        const bool blank = s.BlankCount > 0;
        bool relayCards = false;
        QString title;
        if (blank) {
            s.CardLines = QStringList{QString()};
            for (int i = 0; i < s.BlankCount; ++i)
                s.CardLines << spaces(90);
            s.CardCount = s.BlankCount;
        } else {
            if (sequence) {
                // The event of the sequence position; a position without its row prints nothing.
                const QVariant ev = meetDatabase().scalar(
                    QStringLiteral("SELECT evnum FROM allsequences WHERE sequ = ? AND \"order\" = ? LIMIT 1"),
                    {s.ActiveSequenceId, s.SequenceOrders.value(pos)});
                if (ev.isNull())
                    continue;
                s.EventNum = static_cast<qint16>(ev.toInt());
            }
            const QString line = eventLine(eventLines, s.EventNum);
            if (line.trimmed().isEmpty())
                continue;
            title = EventLineTitle(line);
            // The card members start afresh for every event.
            s.PreseedFlag = cols(line, 53, 1) == QLatin1String("1") ? 1 : 2;
            s.DivingFlag = line.contains(QLatin1String("DIVING")) ? -1 : 0;
            relayCards = relayEventLine(line) && o.chkrelaynames;
            s.RelayFileLines.clear();
            s.RelayFileCount = 0;
            if (relayCards)
                ReadRelayFile(s.RelayFileCount, s.RelayFileLines, s.EventNum);
            // The leading 0 makes the list 1-based, so the number of entrants is its size less
            // one.
            s.EntrantIndex = QVector<qint32>{0} + legacyEntrants(s.EventNum);
            s.CardCount = static_cast<qint32>(s.EntrantIndex.size()) - 1;
            getathletes(o, s, eventLines);
            if (!o.chkemptylanes) {
                QStringList kept{QString()};
                // An unfilled grid line holds just heat and lane, such as "  2 5", which trims to
                // 3 characters and is dropped. Seed time underscores start at column 61, outside
                // the 50 looked at, so they cannot keep an empty lane.
                for (int i = 1; i <= s.CardCount && i < s.CardLines.size(); ++i)
                    if (s.CardLines.at(i).left(50).trimmed().size() >= 20)
                        kept << s.CardLines.at(i);
                s.CardLines = kept;
                s.CardCount = static_cast<qint32>(kept.size()) - 1;
            }
        }
        QList<QByteArray> pieces;
        const int count = std::min(s.CardCount, static_cast<qint32>(s.CardLines.size()) - 1);
        for (int i = 1; i <= count; ++i) {
            // Only the name field is raised to capitals; the other columns stay as they are.
            if (o.chkcapital)
                setCols(s.CardLines[i], 6, cols(s.CardLines.at(i), 6, 30).toUpper());
            const QString card = s.CardLines.at(i);
            // A reversed psych sheet counts down: of 3 cards the first printed is number 3 and the
            // last is number 1.
            const int number = o.opt == sheetdoc::PsychSheets && o.chkslowfast ? count - i + 1 : i;
            QStringList nameSlots;
            if (relayCards) {
                nameSlots = relayNames(o, s, card);
                s.RelayNames = nameSlots;
            }
            if (design == Design::Continuous) {
                const QStringList names =
                    s.RelayFileCount > 0 ? nameLines(nameSlots, 5, 5) : QStringList(5, QString());
                const QStringList lines =
                    continuousCardLines(o, card, s.EventNum, title, number, blank, relayCards ? &names : nullptr);
                pieces << toCp1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
            } else {
                const bool two = design == Design::TwoByTwo;
                QStringList names;
                if (relayCards && s.RelayFileCount > 0)
                    names = two ? nameLines(nameSlots, 5, 5) : nameLines(nameSlots, 4, 4);
                sheet.card(sheetCardLines(design, o, card, s.EventNum, title, number, blank, relayCards), names);
            }
        }
        // Sent once per event, so when a port fails, the cards of earlier events have already gone
        // out and the remaining events are not tried.
        if (design == Design::Continuous && !pieces.isEmpty() && !sendToPort(port, pieces)) {
            s.PrinterErrorFlag = 1;
            return;
        }
    }
    // The page designs print here in one job, after all events are gathered. With no cards there
    // is no job and no message.
    if (design != Design::Continuous && !sheet.doc.pages.isEmpty()) {
        QString error;
        if (!printDirect(sheet.doc, error))
            MsgBox(QString::fromLatin1(cardmsg::NotPrinted).arg(error), vb::Critical,
                   QString::fromLatin1(cardmsg::NotPrintedTitle));
    }
}

// ---- ONEACROSSCARDS

void ONEACROSSCARDS(const SheetChoices& choices, SheetContext& context)
{
    const HeatSheetOptions& o = choices.options;
    HeatSheetBuilder& s = context.state;
    DirectDocument doc;
    doc.title = QStringLiteral("Lane Cards");
    doc.fontName = QStringLiteral("Courier New");
    doc.fontSize = 10;
    // The sheet is 8.5 by 9 inches in twips: 12240 / 1440 and 12960 / 1440. Nine inches hold the
    // three 3-inch cards placed on a page below.
    doc.paperTwips = QSizeF(12240, 12960);
    s.CardLeft = 1.4;
    s.CardTop = 0.7;
    s.CardX = s.CardLeft;
    s.CardY = s.CardTop;
    try {
        const MeetState& m = meetState();
        const QString head = QStringLiteral("   ") + m.MeetName.trimmed() + QStringLiteral("  ") + meetStartText().trimmed();
        // A table name cannot be bound as a parameter, so it is written into the statement in
        // quotes. The rowid settles the order of rows with equal SEQUENCE.
        Recordset rs = m.ReportDatabase->openRecordset(
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"SEQUENCE\", rowid").arg(s.ReportTableName));
        QHash<QString, bool> relayEvent; // by EVNUM: each card takes its own event's layout
        int place = 0;
        const QString stars(30, QLatin1Char('*'));
        const QString time = QStringLiteral("TIME ___:___.___");
        for (; !rs.eof(); rs.moveNext()) {
            const auto text = [&](const char* f) { return rs.field(QString::fromLatin1(f)).toString(); };
            const QString evnum = text("EVNUM").trimmed();
            // The events table is asked once per event number, however many cards the event has.
            if (!relayEvent.contains(evnum)) {
                const QString ir = meetDatabase()
                                       .scalar(QStringLiteral("SELECT IR FROM events WHERE eventnum = ? ORDER BY sub LIMIT 1"),
                                               {ValInt(evnum)})
                                       .toString();
                relayEvent.insert(evnum, ir.trimmed().toUpper() == QLatin1String("R"));
            }
            const bool relayCard = relayEvent.value(evnum) && o.chkrelaynames;
            const QVariant exhib = rs.field(QStringLiteral("EXHIB"));
            // An EXHIB that is null, blank or -1 selects the narrower labels. Both forms leave
            // blanks after HEAT and LANE, since this card prints no heat or lane numbers.
            const bool shortLabels = exhib.isNull() || exhib.toString().trimmed().isEmpty() || exhib.toInt() == -1;
            const QString boxes = shortLabels ? QStringLiteral("   HEAT ") + spaces(4) + QStringLiteral("    LANE ") + spaces(4)
                                              : QStringLiteral("        HEAT ") + spaces(4) + QStringLiteral("      LANE ") +
                                                    spaces(4);
            const QVariant t = rs.field(QStringLiteral("TIME"));
            const QString seedTime = t.isNull() ? QStringLiteral("  NT  ") : t.toString();
            const QString points = text("POINTS");
            // Points are printed ahead of the seed time when they are above zero; otherwise the
            // line starts with the SEED label.
            const QString seed = Val(points) > 0 ? QLatin1Char(' ') + points + spaces(6) + QStringLiteral(" SEED ") + seedTime + spaces(10)
                                                 : QStringLiteral(" SEED ") + seedTime;
            QStringList lines{head,
                              QStringLiteral("EVENT # ") + text("EVNUM") + QLatin1Char(' ') + text("EVENT"),
                              QString(),
                              stars,
                              boxes,
                              stars,
                              QString(),
                              text("NAMEE").toUpper() + QLatin1Char(' ') + text("TEAM").trimmed() + QLatin1Char(' ') + text("AGE"),
                              QString(),
                              seed};
            if (relayCard) {
                lines << time + spaces(3) + time << time + spaces(3) + time << QStringLiteral(" ");
                // Names pair up as RELAY1 with RELAY5 through RELAY4 with RELAY8. The left name is
                // cut to 20 characters but not padded, so the right one follows directly after it.
                for (int k = 1; k <= 4; ++k)
                    lines << rs.field(QStringLiteral("RELAY%1").arg(k)).toString().trimmed().left(20) + QLatin1Char(' ') +
                                 rs.field(QStringLiteral("RELAY%1").arg(k + 4)).toString().trimmed();
            } else {
                for (int k = 0; k < 3; ++k)
                    lines << QStringLiteral(" ") << spaces(10) + time;
            }
            if (place == 0)
                doc.pages << DirectPage();
            for (int i = 0; i < lines.size(); ++i) {
                DirectLine l;
                if (i == 0)
                    l.y = Twips * s.CardY + Twips / 4;
                // A line of one blank is printed where the previous line ended: at the left edge.
                l.segments << DirectSegment{lines.at(i) == QLatin1String(" ") ? 0 : Twips * s.CardX + Twips / 4,
                                            lines.at(i), 0};
                doc.pages.last().lines << l;
            }
            s.CardY += 3;
            // After every third card the next group starts on a fresh page.
            if (++place == 3) {
                place = 0;
                s.CardY = s.CardTop;
            }
        }
    } catch (const DbError& e) {
        // Nothing has been printed at this point, because the document is sent after the loop. A
        // database error on any row therefore means no cards at all.
        MsgBox(QString::fromLatin1(cardmsg::NotPrinted).arg(e.reason()), vb::Critical,
               QString::fromLatin1(cardmsg::NotPrintedTitle));
        return;
    }
    if (doc.pages.isEmpty())
        return;
    BusyPointer busy;
    // The printer is chosen before printDirect runs. printcards makes no such choice of its own.
    setDirectPrinter(meetState().Printer1Name);
    QString error;
    if (!printDirect(doc, error))
        MsgBox(QString::fromLatin1(cardmsg::NotPrinted).arg(error), vb::Critical,
               QString::fromLatin1(cardmsg::NotPrintedTitle));
}
