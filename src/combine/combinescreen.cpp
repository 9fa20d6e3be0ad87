/*
 * Keeps the values of the qualifier selection screen between visits and turns them into a checked
 * CombineRun. Loading fills them from the setup record and combine.qv, the add and remove commands
 * edit the listed meets, and the two run commands check everything before they start a run. The
 * settings share one fixed-width record, so applyCombineOptions and combineOptionsRecord must
 * agree position by position. Meet lines are fixed-width too and end in the folder, the key by
 * which the runs and the saved list know a meet. Loading must come first: it counts the event
 * lines, and a count of 0 refuses both runs.
 */
#include "combine/combinescreen.h"
#include "combine/stavrinrun.h"

#include "platform/prompts.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "platform/val.h"
#include "reference/eventcuts.h"
#include "seeding/seeding.h"
#include "store/eventlists.h"
#include "store/meetlist.h"
#include "store/meetstate.h"
#include "store/notifier.h"
#include "store/olderfiles.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QFile>

#include <limits>

namespace m = sectionalsmsg;

namespace
{

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// Gives the record at least 30 characters so that fixed positions can be written; a longer one
// keeps its full length.
QString padded(const QString& record)
{
    return record.size() < 30 ? record.leftJustified(30, QLatin1Char(' ')) : record;
}

// A count right-aligned in three characters: the last three of "   " + the trimmed text.
QString rightThree(const QString& text)
{
    // Keeps a field exactly three wide so its neighbours do not shift: "5" becomes two blanks and
    // "5", while "1234" keeps only "234".
    return (QStringLiteral("   ") + text.trimmed()).right(3);
}

// Overwrites in place, with position counted from 1. The length stays the same only while the text
// fits inside the record, so callers pad first.
void put(QString& record, int position, const QString& text)
{
    record.replace(position - 1, text.size(), text);
}

// The numbers of Text1(1..4), rounded as the system rounds; false when one is past the 16-bit range.
bool takeNumbers(const CombineScreenValues& v, std::array<qint16, 4>& out)
{
    bool inRange = true;
    for (std::size_t k = 0; k < 4; ++k) {
        const double value = Val(v.text1[k]);
        // The bounds differ because halves round to even: 32767.5 would become 32768 and overflow,
        // while -32768.5 becomes -32768 and still fits.
        if (value < std::numeric_limits<qint16>::min() - 0.5 || value >= std::numeric_limits<qint16>::max() + 0.5) {
            // The loop goes on with 0 here, so all four slots are set even when the result is
            // false.
            inRange = false;
            out[k] = 0;
        } else {
            out[k] = static_cast<qint16>(RoundHalfEven(value));
        }
    }
    return inRange;
}

// Returns false so that a check can tell the user and leave its caller in one statement.
bool refuse(const char* text, const char* title)
{
    MsgBox(L(text), vb::OKOnly + vb::Critical, L(title));
    return false;
}

// Step 6 and 7 of both runs' checks: the folders of the list, none of them the current meet.
bool takeFolders(const CombineScreenValues& v, CombineRun& run)
{
    const QString current = setupValue(SetupMeetFolder).trimmed();
    // Starts afresh because the caller's run may hold folders from an earlier try. After a refusal
    // the list ends with the clashing folder.
    run.folders.clear();
    for (const QString& line : v.listed) {
        const QString folder = combineMeetFolder(line);
        run.folders.append(folder);
        if (folder.compare(current, Qt::CaseInsensitive) == 0)
            return refuse(m::WrongMeet, m::WrongMeetTitle);
    }
    run.home = setupValue(SetupMeetFolder);
    return true;
}

} // namespace

QString combineMeetLine(const QString& meetListText)
{
    // Each part is padded and also cut to its width. Without the cut, a name longer than 85
    // characters would push the folder away from offset 90, where combineMeetFolder reads it.
    return meetListText.mid(4, 3).leftJustified(5, QLatin1Char(' '), true) +
           meetListText.mid(12).leftJustified(85, QLatin1Char(' '), true) + meetListText.left(7);
}

QString combineMeetFolder(const QString& line)
{
    return line.mid(90, 7).trimmed();
}

// Fields with unusable content mostly leave the value already in v. The cut choice at position 10
// is not taken here, because it can be checked only once the cut names are loaded.
void applyCombineOptions(CombineScreenValues& v, const QString& stored)
{
    const auto digit = [](const QString& record, int position) { return ValInt(record.mid(position - 1, 1)); };
    const int transitions[3] = {9, 19, 20};
    for (int k = 0; k < 3; ++k) {
        const int d = digit(stored, transitions[k]);
        // A blank or absent position reads as 0, which is a valid choice here (NOT USED).
        if (d >= 0 && d <= 3)
            v.becomes[static_cast<std::size_t>(k)] = d;
    }
    const QString r = padded(stored);
    // Offsets in mid count from 0, so this is positions 2 to 4. Blanks count as 0 and give an
    // empty text; a negative number leaves the old text.
    if (Val(r.mid(1, 3)) >= 0)
        v.text1[2] = r.mid(1, 3).trimmed();
    if (Val(r.mid(4, 3)) >= 0)
        v.text1[3] = r.mid(4, 3).trimmed();
    v.basis = 0;
    const QString basis = r.mid(7, 1);
    if (basis == L("0") || basis == L("1") || basis == L("2"))
        v.basis = basis.toInt();
    const int seed = digit(r, 21);
    // Here 0 is no choice, so a blank position keeps the value the screen already had.
    if (seed >= 1 && seed <= 3)
        v.seedBy = seed;
    const int preserve = digit(r, 22);
    if (preserve >= 1 && preserve <= 2)
        v.preserve = preserve;
    v.circle = digit(r, 11) == 1;
    v.faster = digit(r, 12) == 1;
    v.maxRelays = r.mid(12, 3).trimmed();
    v.maxIndivs = r.mid(15, 3).trimmed();
}

// Starts from the stored record, so whatever lies beyond position 22 survives the rewrite.
QString combineOptionsRecord(const CombineScreenValues& v, const QString& stored)
{
    QString r = padded(stored);
    put(r, 1, L("Y"));
    put(r, 2, rightThree(v.text1[2]));
    put(r, 5, rightThree(v.text1[3]));
    put(r, 8, QString::number(v.basis >= 0 && v.basis <= 2 ? v.basis : 3));
    put(r, 9, QString::number(v.becomes[0]));
    // One character is enough: the list holds at most the "no cuts" entry and five names, so the
    // index runs from 0 to 5.
    put(r, 10, QString::number(std::max(v.cutIndex, 0)));
    put(r, 11, v.circle ? L("1") : L("0"));
    put(r, 12, v.faster ? L("1") : L("0"));
    put(r, 13, Val(v.maxRelays) > 0 ? rightThree(v.maxRelays) : L("   "));
    put(r, 16, Val(v.maxIndivs) > 0 ? rightThree(v.maxIndivs) : L("   "));
    put(r, 19, QString::number(v.becomes[1]));
    put(r, 20, QString::number(v.becomes[2]));
    // With no option chosen, the digit already stored stays.
    if (v.seedBy >= 1 && v.seedBy <= 3)
        put(r, 21, QString::number(v.seedBy));
    if (v.preserve >= 1 && v.preserve <= 2)
        put(r, 22, QString::number(v.preserve));
    return r;
}

void loadCombineScreen(CombineScreenValues& v)
{
    resumeNext([] {
        int length = 0;
        int count = 0;
        CheckSwDataHeader(length, count);
    });
    const QString stored = setupValue(SetupCombineOptions);
    applyCombineOptions(v, stored);
    // Padded in memory only; nothing is saved to the setup file at this point.
    setupValue(SetupCombineOptions) = padded(stored);
    v.classic = false;

    QStringList lines;
    // Zeroed before the load, so a load that ends without setting the count leaves 0, which both
    // run commands refuse.
    v.eventLineCount = 0;
    resumeNext([&] { LoadEventLines(lines, v.eventLineCount, 0); });

    v.cuts = QStringList{L(m::NoCuts)};
    if (v.variant) // this screen loads no cut names: the list stays hidden
        v.cuts.clear();
    else
        resumeNext([&] {
        const QStringList names = cutListNames();
        for (int k = 0; k < names.size() && k < 5; ++k)
            v.cuts.append(names[k].left(20));
    });
    // One entry is just the "no cuts" line, and the variant screen has none; either way there is
    // nothing to choose.
    if (v.cuts.size() <= 1) {
        v.cutsEnabled = false;
        v.cutIndex = 0;
    } else {
        v.cutsEnabled = true;
        const int k = ValInt(padded(setupValue(SetupCombineOptions)).mid(9, 1));
        // The stored index may be past a list that has since become shorter: a saved 4 with only
        // two names falls back to 0.
        v.cutIndex = k >= 1 && k <= v.cuts.size() - 1 ? k : 0;
    }

    qint16 count = 0;
    QStringList meets;
    GetMeetList(count, meets);
    v.allMeets.clear();
    v.listed.clear();
    if (count > 0) {
        // Meet texts count from 1, so entry 0 is skipped; the second test guards against a list
        // shorter than its count.
        for (int k = 1; k <= count && k < meets.size(); ++k)
            v.allMeets.append(combineMeetLine(meets[k]));
        v.allMeetsIndex = 0;
        const QString path = meetFolderFile(L("combine.qv"));
        const std::optional<QStringList> saved = path.isEmpty() ? std::nullopt : readLines1252(path);
        if (saved) {
            for (const QString& line : *saved) {
                // An empty or one-character line ends the list, and later lines are not read. A
                // longer line of blanks is only skipped.
                if (line.size() < 2)
                    break;
                const QString folder = line.trimmed();
                if (folder.isEmpty())
                    continue;
                for (const QString& meet : std::as_const(v.allMeets)) {
                    // The file holds folders only, so the full line is taken from the current meet
                    // list. A folder without a meet there is left out silently.
                    if (combineMeetFolder(meet) == folder) {
                        if (!v.listed.contains(meet)) // a folder named twice is listed once
                            v.listed.append(meet);
                        break;
                    }
                }
            }
        }
    }
    if (v.variant) {
        v.from = 1;
        v.startPlace.clear();
        v.alternates = L("0");
        return;
    }
    MsgBox(L(m::LoadReminder), vb::OKOnly + vb::Critical, L(m::ReminderTitle));
}

bool CheckTransition(const CombineScreenValues& v)
{
    const auto& b = v.becomes;
    // Only real times may not repeat; NOT USED may. So 2, 0, 2 clashes, while 0, 0, 3 passes.
    const bool clash = (b[1] == b[2] && b[1] > 0) || (b[0] == b[2] && b[0] > 0) || (b[0] == b[1] && b[0] > 0);
    if (clash)
        MsgBox(L(v.variant ? m::VariantInconsistent : m::Inconsistent), vb::OKOnly + vb::Critical,
               L(m::ReminderTitle));
    return clash;
}

void addCombineMeet(CombineScreenValues& v)
{
    if (v.allMeetsIndex < 0 || v.allMeetsIndex >= v.allMeets.size()) {
        MsgBox(L(m::SelectMeet), vb::OKOnly + vb::Information, L(m::NoteTitle));
        return;
    }
    const QString line = v.allMeets[v.allMeetsIndex];
    if (v.listed.contains(line)) {
        // listed once: a second line would gather that meet's candidates twice
        MsgBox(L(m::Twice), vb::OKOnly + vb::Critical, L(m::WarningTitle));
        return;
    }
    v.listed.append(line);
}

void removeCombineMeet(CombineScreenValues& v)
{
    if (v.listedIndex < 0 || v.listedIndex >= v.listed.size()) {
        MsgBox(L(m::SelectMeet), vb::OKOnly + vb::Information, L(m::NoteTitle));
        return;
    }
    v.listed.removeAt(v.listedIndex);
    // Clears the selection, so a second click without a new choice asks for a meet instead of
    // removing the next one.
    v.listedIndex = -1;
}

// Nothing but the folders and the home meet is written to the run until all checks pass. True
// means that the run was started, not that it reached its last event.
bool combineData(CombineScreenValues& v, CombineRun& run)
{
    if (CheckTransition(v))
        return false;
    std::array<qint16, 4> n{};
    const bool inRange = takeNumbers(v, n);
    if (v.listed.isEmpty())
        return refuse(m::NoMeets, m::NoteTitle);
    // Zero automatic and zero at-large qualifiers pass only when seed times are the basis.
    if (n[3] <= 0 && n[2] <= 0 && v.basis != 0)
        return refuse(m::NoQualifiers, m::NoQualifiersTitle);
    if (!inRange || n[0] <= 0 || n[1] <= 0 || n[1] < n[0])
        return refuse(m::EventNumbers, m::WarningTitle);
    if (!takeFolders(v, run))
        return false;
    if (v.eventLineCount == 0)
        return refuse(m::NoEventList, m::HaltedTitle);
    if (!v.variant && v.from == 2 && Val(v.startPlace) == 0)
        return refuse(m::StartPlace, m::ReminderTitle);
    // The same box holds a starting place on the one screen and the classics meet's number on the
    // variant screen, hence the two checks.
    if (v.variant && v.from == 2 && classicsMeetFolder(v.startPlace).isEmpty())
        return refuse(tavrinmsg::ClassicsNumber, tavrinmsg::ReminderTitle);
    run.start = n[0];
    run.finish = n[1];
    run.autoPerMeet = n[2];
    // The unrounded value is kept beside the rounded one: a typed 2.5 gives 2 per meet here but
    // 2.5 as the text value.
    run.autoText = Val(v.text1[2]);
    run.atLargeTotal = n[3];
    run.basis = v.basis;
    run.fromRange = v.from == 2;
    run.startPlace = v.startPlace;
    run.becomes = v.becomes;
    run.seedBy = v.seedBy;
    run.clearFirst = v.preserve == 2;
    run.circle = v.circle;
    run.totalCombine = v.totalCombine;
    run.exclude = v.exclude;
    run.cutIndex = v.cutsEnabled ? std::max(v.cutIndex, 0) : 0;
    run.classic = v.classic;
    // On the variant screen the exclude box means the opposite, so its text moves to include and
    // the exclusion is emptied.
    if (v.variant) {
        run.totalCombine = false;
        run.exclude.clear();
        run.variant.include = v.exclude;
        run.variant.orInclude = v.orInclude;
        run.variant.alternates = v.from == 2 ? ValInt(v.alternates) : 0;
        TavrinCombineMeets(run);
        return true;
    }
    CombineMeets(run);
    return true;
}

bool combineSplitMeet(CombineScreenValues& v, CombineRun& run)
{
    if (MsgBox(L(m::SplitQuestion), vb::YesNo + vb::Information, L(m::ContinueTitle)) != vb::Yes)
        return false;
    std::array<qint16, 4> n{};
    const bool inRange = takeNumbers(v, n);
    if (v.listed.isEmpty())
        return refuse(m::NoMeets, m::NoteTitle);
    if (v.listed.size() == 1)
        return refuse(m::TwoMeets, m::NoteTitle);
    if (!inRange || n[0] <= 0 || n[1] <= 0 || n[1] < n[0])
        return refuse(m::EventNumbers, m::WarningTitle);
    if (!takeFolders(v, run))
        return false;
    if (v.eventLineCount == 0)
        return refuse(m::NoEventList, m::HaltedTitle);
    // Only the event range, the folders and the home meet are set; the run's other fields keep
    // what they held.
    run.start = n[0];
    run.finish = n[1];
    CombineSplitMeet(run);
    return true;
}

bool exitCombineScreen(CombineScreenValues& v)
{
    // Checked before anything is stored, so a refused exit leaves the setup and combine.qv as they
    // were.
    if (CheckTransition(v))
        return false;
    setupValue(SetupCombineOptions) = combineOptionsRecord(v, setupValue(SetupCombineOptions));
    savesetup(meetState().SetupValues);
    const QString path = meetFolderFile(L("combine.qv"));
    if (!path.isEmpty()) {
        if (v.listed.isEmpty()) {
            // An empty list removes the file; otherwise the next load would bring the old meets
            // back.
            QFile::remove(path);
        } else {
            TextFileWriter w(path);
            for (const QString& line : std::as_const(v.listed))
                w.writeLine(combineMeetFolder(line));
            w.commit();
        }
    }
    if (!v.variant)
        notifier().splitMeetReminder();
    return true;
}

void leaveCombineMaximum(const CombineScreenValues& v, bool relays)
{
    const QString& text = relays ? v.maxRelays : v.maxIndivs;
    if (Val(text) > 0)
        MsgBox(L(relays ? m::MaxRelaysReminder : m::MaxIndivsReminder), vb::OKOnly + vb::Information,
               L(m::ReminderTitle));
    QString r = padded(setupValue(SetupCombineOptions));
    // Uses the same positions as combineOptionsRecord. Empty, zero or negative text is stored as
    // three blanks, which load as an empty box.
    put(r, relays ? 13 : 16, Val(text) > 0 ? rightThree(text) : L("   "));
    setupValue(SetupCombineOptions) = r;
    savesetup(meetState().SetupValues);
}

void switchClassicMode(CombineScreenValues& v)
{
    v.classic = !v.classic;
    MsgBox(L(v.classic ? m::ClassicOn : m::ClassicOff));
}

CombineBar combineBar(qint16 event, int done, int total)
{
    CombineBar bar;
    const std::optional<SeedBar> share = seedBar(done, total);
    // Without a share to show, the bar stays at 0 percent with no text.
    if (!share)
        return bar;
    bar.percent = share->percent;
    bar.text = QStringLiteral("Event ") + QString::number(event) + QString(11, QLatin1Char(' ')) + share->text;
    return bar;
}
