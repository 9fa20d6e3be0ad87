/*
 * Picks the best entrants of each event from other meets' files and writes them into the current
 * meet's swimmer file and event lists. runClassicCombine checks its input, reads the sources and
 * recovers the current swimmer file, then takes the events one at a time: gather collects
 * candidates, a sort and a cut choose among them, heats and lanes are dealt out, and both files
 * are written under a journal. The swimmer data and SwimmerIndex carry over between events, so a
 * swimmer added for one is found again in the next. Record numbers count from 1, which leaves 0 to
 * mean not found.
 */
#include "legacy/classiccombine.h"

#include "common/texthelpers.h"
#include "legacy/classicfiles.h"
#include "platform/prompts.h"
#include "platform/val.h"
#include "store/eventlists.h"
#include "store/meetstate.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace
{
QString S(const char* t)
{
    return QString::fromLatin1(t);
}

QByteArray rightText(int n, int width)
{
    return QByteArray::number(n).rightJustified(width, ' ', true);
}

// One candidate: the swimmer block and the ten characters of its chosen time.
struct Candidate {
    QByteArray block; // columns 1-90 of the source record
    QByteArray time;  // 10 characters; the order uses the first 8
};

// Slots count from 1 and take 50 characters each after the 90-character swimmer block, so slot 2
// starts at offset 140. findSwimmerSlot takes event number 0 as a free slot.
int slotEvent(const QByteArray& record, int k)
{
    return int(Val(QString::fromLatin1(record.mid(90 + 50 * (k - 1), 3))));
}

// A source meet as the run holds it: its swimmer file, read once.
struct SourceMeet {
    bool readable = false;
    ClassicSwData data;
};

// Adds at most one candidate per list entry, from the first slot that has the event and a usable
// time. The seed time lies at offset 3 of a slot, the other time at offset 18. Either needs a
// decimal point, and an S rules out the one at 18. A slot that fails does not end the search of
// the record.
void gather(const SourceMeet& meet, const QVector<int>& list, int event, bool seed, QVector<Candidate>& out)
{
    for (int r : list) {
        if (r < 1 || r > meet.data.swimmers.size())
            continue; // a record number past the file
        const QByteArray& rec = meet.data.swimmers.at(r - 1);
        for (int k = 1; k <= 14; ++k) {
            if (slotEvent(rec, k) != event)
                continue;
            const QByteArray slot = rec.mid(90 + 50 * (k - 1), 50);
            const bool usable = seed ? slot.mid(3, 8).contains('.')
                                     : slot.mid(18, 8).contains('.') && !slot.mid(18, 10).contains('S');
            if (!usable)
                continue;
            out.append({rec.left(90), seed ? slot.mid(3, 10) : slot.mid(18, 10)});
            break;
        }
    }
}

// The position in the table gives the target, so 15 at index 2 becomes 43 + 2 = 45. On 0 the
// caller keeps the event's own number.
int classicTarget(int event)
{
    static const int events[] = {7, 8, 15, 16, 25, 26};
    for (int i = 0; i < 6; ++i)
        if (events[i] == event)
            return 43 + i;
    return 0;
}

// Swimmers of this meet's file by name (columns 3-32) and sex mark (column 57): the first record.
class SwimmerIndex
{
public:
    explicit SwimmerIndex(const ClassicSwData& data)
    {
        for (int r = 1; r <= data.swimmers.size(); ++r)
            add(data.swimmers.at(r - 1), r);
    }
    // A key already present keeps its number, so a second record of the same swimmer does not
    // displace the first.
    void add(const QByteArray& record, int r)
    {
        const QByteArray k = key(record);
        if (!m_first.contains(k))
            m_first.insert(k, r);
    }
    int find(const QByteArray& block) const { return m_first.value(key(block)); }

private:
    // A record too short to hold the mark gets the same key as one whose mark is blank.
    static QByteArray key(const QByteArray& r) { return r.mid(2, 30) + (r.size() > 56 ? r.mid(56, 1) : " "); }
    QHash<QByteArray, int> m_first;
};

// The found swimmer (0 when none) and the slot (0 when none) for target event t.
QPair<int, int> findSwimmerSlot(const ClassicSwData& data, const SwimmerIndex& index, const QByteArray& block, int t,
                                int slotLimit)
{
    const int r = index.find(block);
    if (r == 0)
        return {0, 0};
    const QByteArray& rec = data.swimmers.at(r - 1);
    // A free slot and one that already has event t are equally good, and the first in order is
    // taken. A slotLimit of 0 skips the loop.
    for (int k = 1; k <= slotLimit; ++k) {
        const int e = slotEvent(rec, k);
        if (e == 0 || e == t)
            return {r, k};
    }
    // The swimmer is known but has no slot within the limit; the callers then append a new record,
    // as for an unknown swimmer.
    return {r, 0};
}

// Builds the first 33 characters of a slot: the event in 3, then twice over the time in 10, the
// heat in 3 and the lane in 2. That puts the time at offsets 3 and 18, where gather reads it.
// time8 must have exactly 8 characters, or the columns after it shift.
QByteArray slotText(int t, const QByteArray& time8, int heat, int lane)
{
    return rightText(t, 3) + time8 + "  " + rightText(heat, 3) + rightText(lane, 2) + time8 + "  " +
           rightText(heat, 3) + rightText(lane, 2);
}

QByteArray padded(QByteArray b, int n)
{
    if (b.size() < n)
        b.append(QByteArray(n - b.size(), ' '));
    return b.left(n);
}
} // namespace

QVector<int> classicLaneOrder(int lanes)
{
    QVector<int> order;
    // Starts in the middle and jumps from side to side, the step growing by one and changing sign
    // each time. For 8 lanes the jumps +1, -2, +3 and so on from lane 4 give 4, 5, 3, 6, 2, 7, 1,
    // 8. With an odd count the first jump goes down: 5 lanes give 3, 2, 4, 1, 5.
    int lane = lanes % 2 == 0 ? lanes / 2 : (lanes + 1) / 2;
    int step = 1;
    for (int k = 1; k <= lanes; ++k) {
        order.append(lane);
        lane = lanes % 2 == 0 ? lane + step : lane - step;
        step = (k % 2 == 1 ? -1 : 1) * (std::abs(step) + 1);
    }
    return order;
}

QString classicMeetEntry(const QString& meetListLine)
{
    return meetListLine.mid(7).leftJustified(90, QLatin1Char(' '), true) + meetListLine.left(7);
}

QString classicEntryFolder(const QString& entry)
{
    return entry.mid(90, 7).trimmed();
}

QStringList loadClassicMeets(const QStringList& allMeets)
{
    QStringList chosen;
    QFile f(meetFolderFile(QStringLiteral("combine.qv")));
    if (!f.open(QIODevice::ReadOnly))
        return chosen;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.size() < 4)
            break;
        const QString folder = QString::fromLatin1(line).trimmed();
        // The result follows the order of combine.qv, and a folder that matches no entry of
        // allMeets is dropped.
        for (const QString& m : allMeets)
            if (!folder.isEmpty() && classicEntryFolder(m) == folder)
                chosen << m;
    }
    return chosen;
}

void saveClassicMeets(const QStringList& entries)
{
    const QString path = meetFolderFile(QStringLiteral("combine.qv"));
    if (path.isEmpty())
        return;
    if (entries.isEmpty()) {
        QFile::remove(path);
        return;
    }
    QByteArray text;
    for (const QString& e : entries)
        text += classicEntryFolder(e).toLatin1() + "\r\n";
    writeClassicFile(path, text);
}

// True means that the checks were passed, not that everything was written: a failed recovery or
// write also returns true after its message.
bool runClassicCombine(const ClassicRun& run)
{
    auto status = [&](int k, const QString& text) {
        if (run.status)
            run.status(k, text);
    };
    for (int k = 1; k <= 3; ++k)
        status(k, QString());
    const int first = RoundHalfEven(Val(run.start));
    const int last = RoundHalfEven(Val(run.finish));
    const double number = Val(run.number);
    QStringList eventLines;
    qint16 eventCount = 0;
    LoadEventLines(eventLines, eventCount, 0);
    // number is tested before it is rounded, so 1.9 is refused although it would round to 2.
    // eventLines is indexed by event number, so last has to be below its size.
    if (first < 1 || last < 1 || first > last || number < 2 || eventCount == 0 || last >= eventLines.size()) {
        MsgBox(S(classicmsg::EventNumbers), vb::Critical, S(classicmsg::WarningColonTitle));
        return false;
    }
    if (run.meets.isEmpty()) {
        MsgBox(S(classicmsg::NothingToCombine), vb::Critical, S(classicmsg::WarningTitle));
        return false;
    }
    const QString current = setupValue(SetupMeetFolder).trimmed();
    QStringList folders;
    for (const QString& m : run.meets)
        folders << classicEntryFolder(m);
    if (folders.contains(current)) {
        MsgBox(S(classicmsg::WrongMeet), vb::Critical, S(classicmsg::WarningTitle));
        return false;
    }
    // At least 1, because the heat and lane arithmetic divides by it.
    const int lanes = std::max<int>(1, meetState().LaneCount);
    const int slotLimit = std::clamp(int(Val(setupValue(SetupEventLimits))), 0, 14);
    const int choose = RoundHalfEven(number);

    // Other meets are read once, read-only, through their checked folders.
    QHash<QString, SourceMeet> sources;
    QStringList unreadable;
    for (const QString& folder : std::as_const(folders)) {
        if (sources.contains(folder))
            continue;
        // An unreadable meet is stored too, so that a repeated folder is neither tried nor
        // reported again.
        SourceMeet m;
        const QString dir = classicMeetFolder(folder);
        QByteArray bytes;
        const QString file = dir.isEmpty() ? QString() : classicFile(dir, QStringLiteral("swdata.qv"));
        if (!file.isEmpty() && QFile::exists(file) && readClassicFile(file, bytes)) {
            m.readable = true;
            m.data = parseClassicSwData(bytes);
        } else {
            unreadable << folder;
        }
        sources.insert(folder, m);
    }

    const QString swdataPath = meetFolderFile(QStringLiteral("swdata.qv"));
    // An update an earlier run left half way is put back first.
    if (!recoverClassicSwData(swdataPath)) {
        MsgBox(S(classicmsg::NotRecovered), vb::Critical);
        return true;
    }
    QByteArray currentBytes;
    readClassicFile(swdataPath, currentBytes);
    ClassicSwData target = parseClassicSwData(currentBytes);
    SwimmerIndex index(target);

    for (int e = first; e <= last; ++e) {
        const QString line = eventLines.value(e);
        const bool diving = line.toUpper().contains(QLatin1String("DIVING"));
        QVector<Candidate> candidates;
        for (const QString& folder : std::as_const(folders)) {
            const SourceMeet& m = sources[folder];
            if (!m.readable)
                continue;
            QByteArray eventBytes;
            readClassicFile(classicFile(classicMeetFolder(folder), QStringLiteral("E%1").arg(e)), eventBytes);
            gather(m, parseClassicEventFile(eventBytes).lists[run.seedTimes ? 0 : 1], e, run.seedTimes, candidates);
        }
        // Swimmers fastest first, divers best score first; equal values keep their gathering order.
        std::stable_sort(candidates.begin(), candidates.end(), [diving](const Candidate& a, const Candidate& b) {
            // This compares text, not numbers. A blank sorts before a digit, so with right-aligned
            // times "   58.21" comes before " 1:02.40".
            return diving ? a.time.left(8) > b.time.left(8) : a.time.left(8) < b.time.left(8);
        });
        // Cutting after the sort keeps the best; the places dropped here take no part in the tie
        // checks below.
        if (choose < candidates.size())
            candidates.resize(choose);
        const int c = int(candidates.size());
        status(1, QStringLiteral("Event# %1 %2").arg(e).arg(line.trimmed().isEmpty() ? QString() : EventLineTitle(line)));
        bool tie = false;
        auto same = [&](int i, int j) { return candidates.at(i - 1).time.left(8) == candidates.at(j - 1).time.left(8); };
        auto tell = [&](int box, int place) {
            status(box, S(classicmsg::Tie) + QString::number(place));
            if (run.beep)
                run.beep();
            tie = true;
        };
        // The size test comes first and keeps the higher place inside the list. With 8 lanes the
        // three checks compare places 8 and 9, 16 and 17, and 17 and 18.
        if (lanes < c && same(lanes, lanes + 1))
            tell(2, lanes);
        if (2 * lanes < c && same(2 * lanes, 2 * lanes + 1))
            tell(3, 2 * lanes);
        if (2 * lanes + 1 < c && same(2 * lanes + 1, 2 * lanes + 2))
            tell(3, 2 * lanes + 1);
        if (tie) {
            MsgBox(S(classicmsg::TieNote), vb::Information, S(classicmsg::TieTitle));
            status(2, QString());
            status(3, QString());
        }

        // The qualifiers into a copy of this meet's files, written at the end of the event: the
        // changed and new swimmer records in place (journalled), the event's lists whole.
        ClassicSwData next = target;
        // Holds the records rewritten in place. Appended ones are not listed; they lie past the
        // end of target's records.
        QVector<int> changed;

        const int classic = run.seedTimes ? classicTarget(e) : 0;
        const int t = classic ? classic : e;
        QVector<int> numbers;
        if (classic) {
            int heats = RoundHalfEven(double(c) / lanes);
            if (c > 0 && heats < 1)
                heats = 1; // a small event still has a heat of its own
            const QVector<int> order = classicLaneOrder(lanes);
            for (int i = 0; i < c; ++i) {
                // The best fill the last heat, from the middle lane outwards. With 16 swimmers and
                // 8 lanes heats is 2, so i = 0 gets heat 2, lane 4 and i = 9 gets heat 1, lane 5.
                const int heat = heats - i / lanes;
                const int lane = order.at(i % lanes);
                const QByteArray time8 = padded(candidates.at(i).time, 8);
                const QByteArray rebuilt = padded(candidates.at(i).block, 90) + slotText(t, time8, heat, lane);
                const auto [found, slot] = findSwimmerSlot(next, index, candidates.at(i).block, t, slotLimit);
                if (found && slot) {
                    // The 13 characters are the event number and the first time with its two
                    // blanks; the rest of the slot is kept.
                    next.swimmers[found - 1].replace(90 + 50 * (slot - 1), 13, rebuilt.mid(90, 13));
                    numbers << found;
                    changed << found;
                } else {
                    next.swimmers.append(padded(rebuilt, ClassicRecordLength));
                    numbers << int(next.swimmers.size());
                    // The index now runs ahead of target until the event is written. That holds
                    // because a failed write ends the run.
                    index.add(next.swimmers.last(), int(next.swimmers.size()));
                }
            }
        } else {
            int heat = 1;
            int lane = 0;
            for (int i = 0; i < c; ++i) {
                // Here the order of places simply fills lanes 1 upwards: with 8 lanes the ninth
                // swimmer starts heat 2 in lane 1.
                if (++lane > lanes) {
                    ++heat;
                    lane = 1;
                }
                const QByteArray text = slotText(t, padded(candidates.at(i).time, 8), heat, lane);
                const auto [found, slot] = findSwimmerSlot(next, index, candidates.at(i).block, t, slotLimit);
                if (found && slot) {
                    next.swimmers[found - 1].replace(90 + 50 * (slot - 1), 33, text);
                    numbers << found;
                    changed << found;
                } else {
                    next.swimmers.append(padded(padded(candidates.at(i).block, 90) + text, ClassicRecordLength));
                    numbers << int(next.swimmers.size());
                    index.add(next.swimmers.last(), int(next.swimmers.size()));
                }
            }
        }
        const QString eventPath = meetFolderFile(QStringLiteral("E%1").arg(t));
        QByteArray oldEvent;
        readClassicFile(eventPath, oldEvent);
        // Starts from the old file's content and replaces lists 0 and 1, the two that gather's
        // caller chooses between.
        ClassicEventLists lists = parseClassicEventFile(oldEvent);
        lists.lists[1] = numbers;
        lists.lists[0] = numbers;
        // The event's list is journalled with the swimmers: a stop between the two writes, or after
        // both, puts both back together at the next run.
        ClassicSwDataUpdate update;
        if (!update.apply(swdataPath, target, next, changed, eventPath)) {
            MsgBox(S(classicmsg::WriteFailed).arg(e).arg(QStringLiteral("swdata.qv")), vb::Critical);
            return true; // the run ends here: nothing after this event is written
        }
        if (!writeClassicFile(eventPath, classicEventFileBytes(lists))) {
            update.rollback(); // put the swimmers back as they were
            MsgBox(S(classicmsg::WriteFailed).arg(e).arg(QStringLiteral("E%1").arg(t)), vb::Critical);
            return true;
        }
        // The journal is closed only once the event file is written; closing it earlier would
        // leave a stop between the two writes with nothing to restore from.
        update.commit();
        // The next event builds on these records, and they become the state its own update starts
        // from.
        target = next;
    }
    status(3, S(classicmsg::Finished));
    if (!unreadable.isEmpty())
        MsgBox(S(classicmsg::Unreadable).arg(unreadable.join(QStringLiteral(", "))), vb::Information,
               S(classicmsg::NoteTitle));
    return true;
}
