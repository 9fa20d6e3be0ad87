/*
 * Turns the result files of four timing systems into one text per lane, and builds the file names
 * and search patterns for them. Bytes are first split into lines; for IST, Wireless Timing and
 * Dolphin, fileTime then decides whether a field holds a usable time and timeField writes it in 8
 * characters, while Take Your Mark entries are taken over as text and tidied. Wireless Timing and
 * Dolphin share the choice among three watches and differ in how they round a mean. Fields that
 * hold something unreadable are collected beside the times, for unreadableLanesNote to put into
 * words.
 */
#include "results/timerfiles.h"

#include "platform/prompts.h"
#include "platform/textrules.h"
#include "platform/val.h"

#include <cmath>

namespace timerfiles
{
namespace
{
// One entry more than there are lanes, so that the lane number is the index; entry 0 stays empty.
QStringList emptyLanes()
{
    return QStringList(MaxLanes + 1);
}

// The last `width` digits of a number, with leading zeros (negative numbers count as 0).
QString digits(int number, int width)
{
    // The modulus cuts to the wanted width: with width 3 it is 1000, so 1234 gives "234" and 7
    // gives "007".
    int modulus = 1;
    for (int i = 0; i < width; ++i)
        modulus *= 10;
    return QString::number(qMax(0, number) % modulus).rightJustified(width, QLatin1Char('0'));
}

// 100 minutes in hundredths: the first time the 8-character field cannot hold.
constexpr long long kFieldLimitHundredths = 600000;

// Seconds in hundredths, a half going up (the files carry at most three decimals).
long long roundedHundredths(double seconds)
{
    // Goes through whole ten-thousandths, so the binary error of a double cannot tip a half the
    // wrong way. 25.345 becomes 253450, plus 50 is 253500, and that gives 2535.
    return (std::llround(seconds * 10000.0) + 50) / 100;
}

// The seconds a time text writes; 0 for one that holds no time a lane can carry.
double seconds(const QString& time)
{
    // 0 can stand for "no time" because fileTime refuses a time of 0.
    return fileTime(time).value_or(0.0);
}

bool present(const QString& time)
{
    return fileTime(time).has_value();
}

// A field that holds no time a lane can carry though it holds something: text that is not a time,
// or a time of 100 minutes or more. The import names it.
bool unreadable(const QString& time)
{
    // A blank field and a written zero such as "0.00" are no time but are not named either; they
    // are what an unused field looks like.
    const std::optional<double> written = fileSeconds(time);
    return !time.trimmed().isEmpty() && (!written || (*written > 0 && !fileTime(time)));
}

// The first unreadable field of a lane, or none.
std::optional<UnreadableLane> firstUnreadable(int lane, const QStringList& fields)
{
    // One field per lane is enough for the message. A field that reads as a number yet is refused
    // can only be too long, which is what the third value records.
    for (const QString& f : fields)
        if (unreadable(f))
            return UnreadableLane{lane, f.trimmed(), fileSeconds(f).has_value(), QString()};
    return std::nullopt;
}

// Notes the lane when one of its fields is unreadable; `taken` is its outcome when no other field
// of it was read.
template <typename Read>
void noteUnreadable(Read& r, int lane, const QStringList& fields, bool othersUsed, const QString& taken)
{
    // A template because the readers' result types differ but all have these two lists. `taken`
    // stays empty when the lane had other times, and unreadableLanesNote words its sentence by
    // that.
    std::optional<UnreadableLane> u = firstUnreadable(lane, fields);
    if (!u)
        return;
    if (!othersUsed)
        u->taken = taken;
    r.unreadableLanes << lane;
    r.unreadable << *u;
}

// Seconds in ten-thousandths (the files carry at most three decimals, so this is exact).
long long tenThousandths(const QString& time)
{
    return std::llround(seconds(time) * 10000.0);
}

// A count of 1/`unit` seconds as a text with `decimals` places and no forced leading digit.
QString fixedText(long long count, int decimals)
{
    // 2534 with two places gives "25.34", 605 gives "6.05" and 45 gives ".45".
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long whole = count / scale;
    const QString fraction = QString::number(count % scale).rightJustified(decimals, QLatin1Char('0'));
    return (whole == 0 ? QString() : QString::number(whole)) + QLatin1Char('.') + fraction;
}

// The mean of the present times to hundredths, a half going up.
QString meanHalfUp(const QStringList& times)
{
    // Sums whole ten-thousandths, so no error builds up. 25.34 and 25.35 give 506900; adding 2 *
    // 50 and dividing by 200 gives 2535, so "25.35". The list must not be empty, as its size is
    // the divisor.
    long long sum = 0;
    for (const QString& t : times)
        sum += tenThousandths(t);
    const long long n = times.size();
    return fixedText((sum + n * 50) / (n * 100), 2);
}

// The mean to thousandths (a half going up), then cut to hundredths.
QString meanCut(const QStringList& times)
{
    // The same 25.34 and 25.35 give 506900 + 10 = 506910, divided by 20 is 25345, so "25.345", and
    // dropping the last digit leaves "25.34". This is where the two systems part. The list must
    // not be empty here either.
    long long sum = 0;
    for (const QString& t : times)
        sum += tenThousandths(t);
    const long long n = times.size();
    const QString thousandths = fixedText((sum + n * 5) / (n * 10), 3);
    return thousandths.left(thousandths.size() - 1);
}

// The choice among three watches both reader rules share: the first agreeing pair, else `mean`.
template <typename Mean> QString choose(const QString& a, const QString& b, const QString& c, Mean mean)
{
    // Fields without a usable time are left out first, so they neither count as a watch nor pull
    // the mean down.
    QStringList times;
    for (const QString* t : {&a, &b, &c})
        if (present(*t))
            times << t->trimmed();
    if (times.isEmpty())
        return QString();
    // A single time is returned as written, thousandths included; timeField cuts or rounds it
    // later.
    if (times.size() == 1)
        return times.first();
    // Values are compared, not texts, so "25.3" agrees with "25.30". With three times of which no
    // two agree, the mean takes all three.
    if (times.size() == 3) {
        const double va = seconds(a), vb = seconds(b), vc = seconds(c);
        if (va == vb || va == vc)
            return a.trimmed();
        if (vb == vc)
            return b.trimmed();
    }
    return mean(times);
}
} // namespace

std::optional<double> fileSeconds(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const QString minutesText = colon < 0 ? QString() : t.left(colon);
    const QString secondsText = colon < 0 ? t : t.mid(colon + 1);
    // A sign, a letter or a blank among the minutes refuses the text. The split is at the first
    // colon, so a second one lands in the seconds and is refused there.
    for (const QChar ch : minutesText)
        if (!ch.isDigit())
            return std::nullopt;
    int digitCount = 0;
    int points = 0;
    for (const QChar ch : secondsText) {
        if (ch.isDigit())
            ++digitCount;
        else if (ch == QLatin1Char('.'))
            ++points;
        else
            return std::nullopt;
    }
    // Refuses "1:", which has no seconds, and ":25.34", which has a colon without minutes.
    // "1:02.50" passes and gives 60 + 2.5 = 62.5.
    if (digitCount == 0 || points > 1 || (colon >= 0 && minutesText.isEmpty()))
        return std::nullopt;
    return minutesText.toDouble() * 60.0 + secondsText.toDouble();
}

std::optional<double> fileTime(const QString& text)
{
    // The limit is tested after rounding. 99:59.995 rounds to 600000 hundredths and is refused, as
    // it would need three digits for the minutes.
    const std::optional<double> t = fileSeconds(text);
    if (!t || *t <= 0 || roundedHundredths(*t) >= kFieldLimitHundredths)
        return std::nullopt;
    return t;
}

QString timeField(const QString& text)
{
    // Every way out gives exactly 8 characters, which lets the callers string times together and
    // find them again by position.
    const double t = seconds(text);
    if (t <= 0)
        return QString(8, QLatin1Char(' '));
    // Below a minute the hundredths are cut, so 59.999 gives 59.99 and cannot turn into 60.00.
    if (t < 60) {
        // The hundredths are cut, as the file wrote them: 25.346 is 25.34.
        const long long h = std::llround(t * 10000.0) / 100;
        const QString value =
            QString::number(h / 100) + QLatin1Char('.') + QString::number(h % 100).rightJustified(2, QLatin1Char('0'));
        // The minutes stay blank but the colon is kept: 25.34 gives "  :25.34" and 5.07 gives "  :
        // 5.07".
        return QStringLiteral("  :") + value.rightJustified(5, QLatin1Char(' '));
    }
    // The whole value rounded first, so that the seconds never round up to 60.
    const long long h = roundedHundredths(t);
    // 62.345 is 6235 hundredths here: 1 minute and 235 left over, so " 1:02.35".
    const long long minutes = h / 6000;
    const long long rest = h % 6000;
    return PadLeft(QString::number(minutes), 2) + QLatin1Char(':') +
           QString::number(rest / 100).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(rest % 100).rightJustified(2, QLatin1Char('0'));
}

QStringList fileLines(const QByteArray& bytes)
{
    // Takes CR, LF and CR LF as line ends, also mixed in one file. `pendingCr` lets the LF of a
    // pair pass without adding an empty line, which would shift the lanes of formats that go by
    // line number.
    QStringList lines;
    QString line;
    bool pendingCr = false;
    for (const char byte : bytes) {
        if (byte == '\n' && pendingCr) {
            pendingCr = false;
            continue;
        }
        pendingCr = false;
        if (byte == '\r' || byte == '\n') {
            lines << line;
            line.clear();
            pendingCr = byte == '\r';
            continue;
        }
        // What goes beyond MaxLine is dropped and the line still ends at its own line end, so a
        // damaged file cannot build one huge line.
        if (line.size() < MaxLine)
            line += QChar::fromLatin1(byte);
    }
    // Keeps a last line without a line end. A file that does end with one gets no extra empty
    // line, which readIst needs to tell a missing lane from an empty one.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// ---- IST

IstRead readIst(const QByteArray& bytes, int laneCount)
{
    IstRead r;
    r.laneTimes = emptyLanes();
    r.backups = emptyLanes();
    const QStringList lines = fileLines(bytes);
    const QStringList header = lines.value(0).trimmed().split(QLatin1Char(';'));
    r.headerEvent = header.value(0).trimmed();
    r.headerHeat = header.value(1).trimmed();
    // The third header field says how many times each lane carries, held to 0 to 24. With 0 there
    // is nothing to read, and the lanes stay empty.
    r.fields = qBound(0, ValInt(header.value(2).trimmed()), 24);
    if (r.fields == 0)
        return r;
    const int lanes = qBound(0, laneCount, MaxLanes);
    for (int lane = 1; lane <= lanes; ++lane) {
        // A lane past the file's last line gets nothing (the import names it); an empty line is a
        // lane without a time.
        if (lane >= lines.size()) {
            r.missingLanes << lane;
            continue;
        }
        // Lane n is on line n after the header. The padding covers the largest case, 24 times and
        // 3 backups, so a short line simply reads as blank fields.
        const QStringList f =
            (lines.value(lane).trimmed() + QString(27, QLatin1Char(';'))).split(QLatin1Char(';'));
        // The text starts with an 8-character block, "DQ" or blank, and each time read adds 8
        // more. A blank field adds nothing, so the times after it move up.
        const bool dq = f.value(0).trimmed().compare(QLatin1String("Q"), Qt::CaseInsensitive) == 0;
        QString text = dq ? QStringLiteral("   DQ   ") : QString(8, QLatin1Char(' '));
        bool anyTime = false;
        for (int i = 1; i <= r.fields; ++i) {
            const QString field = f.value(i).trimmed();
            if (present(field)) {
                text += timeField(field);
                anyTime = true;
                r.timesReceived = true;
            }
        }
        QString backup(8, QLatin1Char(' '));
        bool anyBackup = false;
        // The three fields after the times are the backups. They are kept apart from the lane's
        // own times.
        for (int i = r.fields + 1; i <= r.fields + 3; ++i) {
            const QString field = f.value(i).trimmed();
            if (present(field)) {
                backup += timeField(field);
                anyBackup = true;
                r.timesReceived = true;
                r.backupsPresent = true;
            }
        }
        // Called before "NT" is set, with the outcome of a lane in which nothing else was read.
        noteUnreadable(r, lane, f.mid(1, r.fields + 3), anyTime || anyBackup,
                       dq ? QStringLiteral("DQ") : QStringLiteral("blank"));
        // A disqualified lane stays disqualified even without a time.
        if (!anyTime && !anyBackup && !dq)
            text = QStringLiteral("   NT   ");
        // A lane with backups alone keeps its blank block here instead of "NT", so its backups can
        // still be used.
        r.laneTimes[lane] = text;
        r.backups[lane] = backup;
    }
    return r;
}

// ---- Wireless Timing

QString wtsLaneTime(const QString& b1, const QString& b2, const QString& b3)
{
    return choose(b1, b2, b3, meanHalfUp);
}

WtsRead readWts(const QByteArray& bytes, int buttonsSetting, int laneCount)
{
    WtsRead r;
    r.laneTimes = emptyLanes();
    QStringList lines = fileLines(bytes);
    if (lines.isEmpty()) {
        r.outcome = WtsRead::Outcome::Empty;
        return r;
    }
    // Removes one closing ";" per line, because the time is later taken as the last field and
    // would otherwise be empty.
    for (QString& line : lines) {
        line = line.trimmed();
        if (line.endsWith(QLatin1Char(';')))
            line.chop(1);
    }
    const QString& first = lines.first();
    // A results file begins with a lane line, so a first line that is too short or does not start
    // with 1 to 9 means that there are no times.
    if (first.size() <= 5 || first.at(0) < QLatin1Char('1') || first.at(0) > QLatin1Char('9')) {
        r.outcome = WtsRead::Outcome::NoTimes;
        return r;
    }
    // Lanes of the pool start as "no time", and a group that yields a time replaces that.
    for (int lane = 1; lane <= qBound(0, laneCount, MaxLanes); ++lane)
        r.laneTimes[lane] = QString::fromLatin1(NoTimeMarker);

    // No lane has this number, so the first line opens a group and the call to endGroup before it
    // does nothing.
    int lane = -1;
    QString buttons[3];
    // Runs once all lines of a lane have been seen, because the choice needs all of its buttons
    // together.
    const auto endGroup = [&] {
        if (lane < 1 || lane > MaxLanes)
            return;
        const QString time = wtsLaneTime(buttons[0], buttons[1], buttons[2]);
        noteUnreadable(r, lane, {buttons[0], buttons[1], buttons[2]}, !time.isEmpty(), QStringLiteral("SCR"));
        if (time.isEmpty())
            return;
        r.laneTimes[lane] = timeField(time);
        // Counts the readable times, so a button with an unreadable field counts as not pushed.
        // The notes depend on how many buttons the setting expects.
        int pressed = 0;
        for (const QString& b : buttons)
            pressed += present(b) ? 1 : 0;
        const QString number = QString::number(lane) + QLatin1Char('.');
        if (pressed == 1 && buttonsSetting >= 2)
            r.notes << Note{QStringLiteral("Only ONE button pushed for lane ") + number, vb::Information,
                            QStringLiteral("NOTE")};
        else if (pressed == 2 && buttonsSetting == 3)
            r.notes << Note{QStringLiteral("Only TWO buttons pushed for lane ") + number, vb::Information,
                            QStringLiteral("NOTE")};
    };
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char(';'));
        // The lane is the whole number before the first ";", so lanes 10 to 12 read as themselves.
        const int lineLane = ValInt(f.value(0));
        // The lines of a lane have to stand together. If a lane comes up again later, it starts
        // with cleared buttons, and a time found then replaces the earlier one.
        if (lineLane != lane) {
            endGroup();
            lane = lineLane;
            for (QString& b : buttons)
                b.clear();
        }
        const QString field = f.value(1).trimmed();
        // With fewer than three fields the last one would be the button itself and not a time.
        if (!field.startsWith(QLatin1Char('B'), Qt::CaseInsensitive) || f.size() < 3)
            continue;
        const int button = ValInt(field.mid(1));
        if (button >= 1 && button <= 3)
            buttons[button - 1] = f.last().trimmed();
    }
    // No further line closes the last lane, so it is closed here.
    endGroup();
    return r;
}

// ---- CTS Dolphin

QString dolphinLaneTime(const QString& t1, const QString& t2, const QString& t3)
{
    return choose(t1, t2, t3, meanCut);
}

DolphinRace readDolphinRace(const QByteArray& bytes, int laneCount)
{
    DolphinRace r;
    r.laneTimes = emptyLanes();
    const QStringList lines = fileLines(bytes);
    // A race needs a header and at least one lane line; with less, the lanes stay empty and
    // `damaged` tells the caller.
    if (lines.size() < 2) {
        r.damaged = true;
        return r;
    }
    for (int lane = 1; lane <= MaxLanes; ++lane)
        r.laneTimes[lane] = QString::fromLatin1(NoTimeMarker);
    const int lanes = qBound(0, laneCount, MaxLanes);
    for (int i = 1; i < lines.size(); ++i) {
        // A missing watch at the end of a line reads as an empty field, which the choice then
        // leaves out.
        const QStringList f = (lines.at(i).trimmed() + QLatin1Char(';')).split(QLatin1Char(';'));
        const int lane = ValInt(f.value(0));
        // Passes over lines that do not start with a lane of this pool.
        if (lane < 1 || lane > lanes)
            continue;
        const QString time = dolphinLaneTime(f.value(1), f.value(2), f.value(3));
        noteUnreadable(r, lane, f.mid(1, 3), !time.isEmpty(), QStringLiteral("SCR"));
        if (!time.isEmpty())
            r.laneTimes[lane] = timeField(time);
    }
    return r;
}

// ---- Take Your Mark

QString tymLaneEntry(const QString& result)
{
    const QString scr = QStringLiteral("     SCR");
    if (result.size() < 8)
        return scr;
    // Tested before "DNF", so an entry that holds both counts as disqualified.
    if (result.contains(QLatin1String("DQ")))
        return QStringLiteral("      DQ");
    if (result.contains(QLatin1String("DNF")))
        return scr;
    // The time is the last 8 characters of the line, whatever stands before it. An "x" in it or a
    // missing point means there is no time.
    const QString time = result.right(8);
    if (time.contains(QLatin1Char('x'), Qt::CaseInsensitive) || !time.contains(QLatin1Char('.')))
        return scr;
    return time;
}

QString tymTidy(const QString& entry)
{
    QString out = entry;
    // Goes in steps of 8, the width of one time. "01:02.34" becomes " 1:02.34" and "00:25.34"
    // becomes "  :25.34", the form timeField writes. The second digit is looked at only after a
    // leading 0 or blank, so "10:05.00" keeps its zero.
    for (int at = 0; at + 1 < out.size(); at += 8) {
        if (out.at(at) == QLatin1Char('0') || out.at(at) == QLatin1Char(' ')) {
            out[at] = QLatin1Char(' ');
            if (out.at(at + 1) == QLatin1Char('0'))
                out[at + 1] = QLatin1Char(' ');
        }
    }
    return out;
}

TymRead readTym(const QByteArray& bytes, int eventNumber)
{
    TymRead r;
    r.laneTimes = emptyLanes();
    const QStringList lines = fileLines(bytes);
    // Empties the lanes read so far, so a damaged file yields no times at all instead of some.
    const auto corrupt = [&r] {
        r.corrupt = true;
        r.laneTimes = emptyLanes();
        return r;
    };
    // The event number in the file must match the one asked for, which keeps the times of another
    // event out.
    if (lines.size() < 2 || Val(lines.at(0).trimmed()) != eventNumber)
        return corrupt();
    const double heat = Val(lines.at(1).trimmed());
    if (heat < 1 || heat > 999 || heat != std::floor(heat))
        return corrupt();
    r.heat = static_cast<int>(heat);
    for (int i = 2; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        QString lead = line;
        // The line is checked once without its leading blanks. A line that does not lead with a
        // lane number makes the whole file corrupt.
        while (lead.startsWith(QLatin1Char(' ')))
            lead.remove(0, 1);
        const double check = Val(lead.left(2));
        if (check < 1 || check > MaxLanes || check != std::floor(check))
            return corrupt();
        // The lane itself is read from the first two columns. With three blanks before a 4 the
        // check above passes, but these columns are blank, so the line is skipped.
        const double lane = Val(line.left(2));
        // A lane that reads otherwise as it stands is passed over.
        if (lane < 1 || lane > MaxLanes || lane != std::floor(lane))
            continue;
        r.laneTimes[static_cast<int>(lane)] = tymLaneEntry(line.mid(2));
    }
    // Only times are tidied. Lanes without a line stay empty, which tells them from "SCR".
    for (QString& entry : r.laneTimes)
        if (!entry.isEmpty() && !entry.contains(QLatin1String("DQ")) && !entry.contains(QLatin1String("SCR")))
            entry = tymTidy(entry);
    return r;
}

QString unreadableLanesNote(const QList<UnreadableLane>& lanes)
{
    QStringList lines;
    for (const UnreadableLane& u : lanes) {
        // A Wireless Timing lane 4 whose only field is "25,3" gives: Lane 4: a field "25,3" could
        // not be read; the lane was taken as SCR.
        const QString field = QStringLiteral("a field \"") + u.field + QLatin1Char('"') +
                              (u.tooLong ? QStringLiteral(" of 100 minutes or more") : QString());
        const QString outcome = u.taken.isEmpty() ? QStringLiteral("the lane's other times were used.")
                                                  : QStringLiteral("the lane was taken as ") + u.taken + QLatin1Char('.');
        lines << QStringLiteral("Lane ") + QString::number(u.lane) + QStringLiteral(": ") + field +
                     QStringLiteral(" could not be read; ") + outcome;
    }
    return lines.join(QLatin1Char('\r'));
}

// ---- Names

QString istPattern(int event, int heat, const QString& round)
{
    // Three wildcards, then "-": written apart so that no trigraph forms.
    return QString(3, QLatin1Char('?')) + QLatin1Char('-') + digits(event, 3) + QLatin1Char('-') +
           digits(heat, 2) + round + QStringLiteral("????.gen");
}

QString wtsMask(const QString& round, int event, int heat, int race)
{
    if (race <= 0 && heat > 0)
        return round + digits(event, 3) + digits(heat, 2) + QStringLiteral("????.WTS");
    return round + QStringLiteral("?????") + digits(race, 4) + QStringLiteral(".WTS");
}

QString tymName(int event, const QString& round, int heat)
{
    // Event 7, finals, heat 2 gives EV007F02.tym.
    return QStringLiteral("EV") + digits(event, 3) + round + digits(heat, 2) + QStringLiteral(".tym");
}
} // namespace timerfiles
