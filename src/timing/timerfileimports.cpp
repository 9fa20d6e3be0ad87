/*
 * Brings the times of one heat from a timer's result file into the results screen. A route takes
 * the heat from its panel box, finds the file, reads a bounded number of bytes, has a timerfiles
 * reader turn them into a list indexed by lane from 1, and places that list. Direct routes place
 * through ProcessTimes, while viewed routes pass the lanes through the Viewer callback and write
 * the work table here. HeatWritten on the screen state tells the IST, Wireless Timing and Dolphin
 * routes whether to move their boxes on to the next heat, so it has to be cleared before placing
 * starts.
 */
#include "timing/timerfileimports.h"

#include "common/timerport.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/savefailure.h"
#include "platform/val.h"
#include "results/processbackups.h"
#include "results/resultsstate.h"
#include "results/timerfiles.h"
#include "store/busyretry.h"
#include "store/currentevent.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "store/timetext.h"
#include "timing/processtimes.h"
#include "timing/timerconsoles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <optional>

namespace timerfileimports
{
namespace
{
const QString kMissingAthlete = QStringLiteral(
    "Note a time came in for a missing athlete.\r\rPlace athlete in the correct lane and re-import times.");
const QString kAbort = QStringLiteral("Abort");
const QString kAborted = QStringLiteral("Aborted");
const QString kFileNotFound = QStringLiteral("File Not found");
const QString kFalseStart = QStringLiteral("Try next race number in case this was a False Start race.");

bool folderSet()
{
    return !setupValue(SetupTimerFileFolder).trimmed().isEmpty();
}

// True means the command has to stop; the message has been shown by then, so callers simply
// return.
bool refuseWithoutFolder()
{
    if (folderSet())
        return false;
    MsgBox(QString::fromLatin1(SetPathFirst), vb::Critical + vb::OKOnly, QString::fromLatin1(NoPathTitle));
    return true;
}

// The value is clamped before the narrowing cast: a typed 40000 becomes 32767, where the bare cast
// would wrap it to a negative heat.
qint16 number(const QString& text)
{
    return static_cast<qint16>(qBound(-32768, ValInt(text.trimmed()), 32767));
}

// The bytes of a found race file, or nothing after a message: a file that cannot be opened, and one
// too large to be a race file, are told apart from a missing one.
std::optional<QByteArray> readRaceFile(const QString& path, const QString& damaged)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" was found but cannot be opened.\rTry again in a moment."),
               vb::Critical + vb::OKOnly, kAbort);
        return std::nullopt;
    }
    // The size is tested before anything is read, so an oversized file is never loaded into
    // memory.
    if (file.size() > timerfiles::MaxFileBytes) {
        MsgBox(damaged, vb::Critical + vb::OKOnly, kAbort);
        return std::nullopt;
    }
    // The read has its own bound because the file may still grow after the size test; at most
    // MaxFileBytes + 1 bytes come back.
    return file.read(timerfiles::MaxFileBytes + 1);
}

QString folderFile(const QString& name)
{
    return QDir(TimerFileFolderPath()).filePath(name);
}

// TimerHeat in the meet state is set first, so that code reading the shared value during the
// placing sees the same heat as the one passed as an argument.
void placeTimes(ResultsScreenState& s, const QStringList& LaneTimes, qint16 heat)
{
    meetState().TimerHeat = heat;
    ProcessTimes(s, LaneTimes, heat);
}

// After a heat that received times: the heat on by one up to the round's last heat.
qint16 nextHeat(const ResultsScreenState& s, qint16 heat)
{
    // With six heats, 5 gives 6 and 6 stays 6, so the box never runs past the round.
    return heat < s.HeatCount ? static_cast<qint16>(heat + 1) : heat;
}

void refreshGrid(ResultsScreenState& s)
{
    refreshResultsGridSeam()(s);
}

// Lanes with a field that holds no time a lane can carry: the director is told lane by lane what
// was taken.
void tellUnreadableLanes(const QList<timerfiles::UnreadableLane>& lanes)
{
    if (!lanes.isEmpty())
        MsgBox(timerfiles::unreadableLanesNote(lanes), vb::Information + vb::OKOnly, QStringLiteral("NOTE"));
}

// What a view handed back, as the lane list the placing takes: lanes 1 to the round's lane count
// (at most 12). Lanes past it are neither written nor cleared.
QStringList viewedLaneTimes(const ResultsScreenState& s, const QStringList& times)
{
    // The round's own lane count wins when it is set, otherwise the meet's is used. For 8 lanes
    // the list has 9 strings with slot 0 unused, and a lane the view did not return becomes an
    // empty string. placeViewedTimes takes its highest lane from this length, which is why the
    // list must not be padded to MaxLanes.
    const int lanes = qBound(0, s.RoundLanes > 0 ? int(s.RoundLanes) : int(meetState().LaneCount),
                             int(timerfiles::MaxLanes));
    QStringList LaneTimes(lanes + 1);
    for (int lane = 1; lane <= lanes; ++lane)
        LaneTimes[lane] = times.value(lane);
    return LaneTimes;
}
} // namespace

// P needs both the first round option and an event format with prelims and finals. An event of
// another format gives F even at RoundOption 1. The letter goes into the file name searches, so a
// wrong one finds no file or the file of the other round.
QString roundLetter(const ResultsScreenState& s)
{
    return s.RoundOption == 1 && isPrelimFinalFormat(currentEvent().CurEventFormat) ? QStringLiteral("P")
                                                                                    : QStringLiteral("F");
}

// ---- IST

void istGetRace(ResultsScreenState& s, TimerPanelValues& panel)
{
    QStringList LaneTimes(timerfiles::MaxLanes + 1);
    if (s.ScreenBusy)
        return;
    if (refuseWithoutFolder())
        return;
    // IMPORTIST does not reset this flag itself, so one left over from an earlier heat could bring
    // up the note below for the wrong heat.
    s.MissingAthleteFlag = false;
    qint16 heat = number(panel.TXTISTHeat);
    meetState().TimerHeat = heat;
    IMPORTIST(s, LaneTimes, heat);
    if (s.MissingAthleteFlag)
        MsgBox(kMissingAthlete);
    // The box moves on only when the heat received times and is not the last of the round. After a
    // failed import it stays, so the same heat can be asked for again.
    if (s.HeatWritten && heat < s.HeatCount) {
        heat = nextHeat(s, heat);
        meetState().TimerHeat = heat;
        panel.TXTISTHeat = QString::number(heat);
    }
    refreshGrid(s);
}

// Reads one IST file and places its main times through ProcessTimes and its button times through
// ProcessBackups. The times go to TimerHeat even under an override, which only chooses the file to
// read. On return LaneTimes holds the backups if the file had them, else the main times, and blank
// lanes after an early exit. The caller learns the outcome from HeatWritten, not from a return
// value.
void IMPORTIST(ResultsScreenState& s, QStringList& LaneTimes, qint16 TimerHeat)
{
    s.HeatWritten = false;
    s.TimesKept = false;
    s.SplitsRewritten.clear();
    LaneTimes = QStringList(timerfiles::MaxLanes + 1);
    int event = s.EventNumber;
    int heat = TimerHeat;
    const QString override = s.Commands.TxtEvent;
    // The single blank that a finished import leaves in the box has the value 0, so it does not
    // count as an override.
    const bool overriding = Val(override) > 0;
    if (overriding) {
        if (!override.contains(QLatin1Char('/'))) {
            MsgBox(QString::fromLatin1(OverrideHelp), vb::Critical + vb::OKOnly, kAborted);
            return;
        }
        // For 23/4 the part before the slash gives event 23 and the part after it heat 4.
        event = ValInt(override.section(QLatin1Char('/'), 0, 0));
        heat = ValInt(override.section(QLatin1Char('/'), 1));
        // The name holds three digits of the event and two of the heat: larger numbers name no file.
        if (event <= 0 || heat <= 0 || event > 999 || heat > 999) {
            MsgBox(
                QStringLiteral("Formatting is not correct, type 23/4 to mean Event 23, Heat 4\ras the heat "
                               "and lane you wish to import."),
                vb::Critical + vb::OKOnly, kAborted);
            return;
        }
        const QString question = QStringLiteral("Importing Event %1, Heat %2 instead of event %3, heat %4?")
                                     .arg(event)
                                     .arg(heat)
                                     .arg(s.EventNumber)
                                     .arg(TimerHeat);
        if (MsgBox(question, vb::YesNo + vb::Question, QStringLiteral("Override?")) != vb::Yes)
            return;
    }
    // The round letter is that of the event and round on the screen, also when an override names
    // another event.
    const QString name = FindTimerFolderFile(timerfiles::istPattern(event, heat, roundLetter(s)));
    if (name.isEmpty()) {
        MsgBox(kFileNotFound, vb::Critical + vb::OKOnly, kAbort);
        return;
    }
    const auto bytes = readRaceFile(folderFile(name), QStringLiteral("No data in file."));
    if (!bytes)
        return;
    const timerfiles::IstRead read = timerfiles::readIst(*bytes, meetState().LaneCount);
    // The header inside the file must agree with the event and heat asked for, which catches a
    // file whose name fits but whose data belongs to another race. Under an override the director
    // has already confirmed the pairing, so the header is not compared.
    if (!overriding && (Val(read.headerEvent) != event || Val(read.headerHeat) != heat)) {
        MsgBox(QStringLiteral("Data not valid for this event/heat.\rData is for event ") + read.headerEvent +
                   QStringLiteral(" heat ") + read.headerHeat + QLatin1Char('.'),
               vb::Critical + vb::OKOnly, kAbort);
        return;
    }
    // From here on the override is used up, even if the file turns out to have no data, and the
    // next import goes back to the event on the screen. The exits above leave the box as typed, so
    // the entry can be corrected or tried again.
    s.Commands.TxtEvent = QStringLiteral(" ");
    if (read.fields == 0) {
        MsgBox(QStringLiteral("No data in file."), vb::Critical + vb::OKOnly, kAborted);
        return;
    }
    tellUnreadableLanes(read.unreadable);
    if (!read.missingLanes.isEmpty())
        MsgBox(istMissingLanesNote(read.missingLanes), vb::Information + vb::OKOnly, QStringLiteral("NOTE"));
    LaneTimes = read.laneTimes;
    if (read.timesReceived)
        placeTimes(s, LaneTimes, TimerHeat);
    // The result of the main placing is set aside and restored after ProcessBackups, so that
    // whatever the backups do to the shared flag, istGetRace decides about the next heat by the
    // main times alone.
    const bool written = s.HeatWritten;
    if (read.backupsPresent) {
        // The buttons go on whatever the placing did, also after the director kept the heat's times.
        LaneTimes = read.backups;
        ProcessBackups(s, LaneTimes, TimerHeat);
    }
    s.HeatWritten = written;
}

// Naming only the first and last lane works because the missing lanes are one unbroken run: 6, 7
// and 8 become "Lanes 6 to 8". The list must not be empty, since first() and last() need an
// element; IMPORTIST tests that before calling.
QString istMissingLanesNote(const QList<int>& lanes)
{
    // The lanes past the file's last line: always the last ones.
    if (lanes.size() == 1)
        return QStringLiteral("Lane %1: the file has no line for it. It was taken as blank.")
            .arg(lanes.first());
    return QStringLiteral("Lanes %1 to %2: the file has no line for them. They were taken as blank.")
        .arg(lanes.first())
        .arg(lanes.last());
}

void istExplain()
{
    MsgBox(QString::fromLatin1(OverrideHelp), vb::OKOnly, QStringLiteral("Reminder"));
}

// This only reminds the user; no setting changes here, and removing the tick shows nothing.
void istAverageReleased(bool ticked)
{
    if (ticked)
        MsgBox(QStringLiteral("Corvalen will average the two buttons being used."),
               vb::OKOnly + vb::Information, QStringLiteral("Reminder"));
}

void setTimerFileFolder(const ResultsScreenState& s)
{
    if (s.ScreenBusy)
        return;
    // This is a reference into the setup values, so the assignment below changes the live setup,
    // and savesetup then writes that same list.
    QString& element = meetState().SetupValues[SetupTimerFileFolder];
    const QString chosen = prompts().folderName(QStringLiteral("C:\\"), element.trimmed());
    if (!chosen.trimmed().isEmpty()) {
        element = QDir::toNativeSeparators(QDir::cleanPath(chosen));
        savesetup(meetState().SetupValues);
        return;
    }
    // Cancelled: the folder stays; the warning only when none is set.
    if (element.trimmed().isEmpty())
        MsgBox(QStringLiteral("No Path Set!\r\rCannot Import times yet."), vb::Exclamation + vb::OKOnly,
               QStringLiteral("Cannot Import Yet"));
}

// ---- Wireless Timing

void IMPORTWTS(ResultsScreenState& s, QStringList& LaneTimes, const TimerPanelValues& panel)
{
    // Cleared first, so that a caller testing either places nothing after any failure.
    s.WtsImportOk = false;
    s.TimerFileName.clear();
    LaneTimes = QStringList(timerfiles::MaxLanes + 1);
    // Only the first character of the options element is the button count, so a text starting with
    // 2 means two buttons whatever follows it.
    const int buttons = ValInt(setupValue(SetupWtsOptions).left(1));
    if (buttons < 1 || buttons > 3) {
        MsgBox(QStringLiteral("Number of Buttons is not set correctly. Click OPTIONS to change."),
               vb::Critical + vb::OKOnly, kAborted);
        return;
    }
    // Heat and race both go into the file mask. Race 0 is a legitimate entry: wtsHelp tells users
    // to type it when they want the file found by event and heat.
    const int race = number(s.Options.TxtWTSRace);
    const int heat = number(panel.TxtWTSHeat);
    const QString name = FindTimerFolderFile(timerfiles::wtsMask(roundLetter(s), s.EventNumber, heat, race));
    if (name.isEmpty()) {
        MsgBox(kFileNotFound + QStringLiteral("\r\rBe sure PATH is set correctly."),
               vb::Critical + vb::OKOnly, kAbort);
        return;
    }
    const QString path = folderFile(name);
    const QString empty = QStringLiteral("FILE IS EMPTY!\r") + kFalseStart +
                          QStringLiteral("\r\rBe sure PATH is set correctly.");
    const auto bytes = readRaceFile(path, empty);
    if (!bytes)
        return;
    const timerfiles::WtsRead read = timerfiles::readWts(*bytes, buttons, meetState().LaneCount);
    // A file without times may stem from a false start, so the race box moves on for the next
    // attempt: 12 becomes 13, and a negative entry becomes 1. The heat box stays, and WtsImportOk
    // is still false, so nothing is placed.
    const auto raceOn = [&s] {
        s.Options.TxtWTSRace = QString::number(qMax(0, ValInt(s.Options.TxtWTSRace.trimmed())) + 1);
    };
    if (read.outcome == timerfiles::WtsRead::Outcome::Empty) {
        MsgBox(empty, vb::Critical + vb::OKOnly, kAbort);
        raceOn();
        return;
    }
    if (read.outcome == timerfiles::WtsRead::Outcome::NoTimes) {
        MsgBox(QStringLiteral("Data file has NO TIMES.\r") + kFalseStart, vb::Critical + vb::OKOnly, kAbort);
        raceOn();
        return;
    }
    // The reader's notes do not stop the import; the lanes are handed over after they have been
    // shown.
    for (const timerfiles::Note& note : read.notes)
        MsgBox(note.text, note.style + vb::OKOnly, note.title);
    tellUnreadableLanes(read.unreadable);
    LaneTimes = read.laneTimes;
    // File name and success flag are set last, after every exit above, so a caller that finds
    // WtsImportOk true also has the lanes and the path of the file they came from.
    s.TimerFileName = path;
    s.WtsImportOk = true;
}

namespace
{
// The direct import of a Wireless Timing race and its placing; false when nothing was read.
bool wtsImportAndPlace(ResultsScreenState& s, TimerPanelValues& panel, qint16 heat)
{
    QStringList LaneTimes;
    IMPORTWTS(s, LaneTimes, panel);
    if (!s.WtsImportOk)
        return false;
    placeTimes(s, LaneTimes, heat);
    if (s.MissingAthleteFlag)
        MsgBox(kMissingAthlete);
    // True says that a file was read and handed to the placing, not that times were stored. That
    // is what HeatWritten tells, and wtsBoxesOn tests it before moving the boxes.
    return true;
}

void wtsBoxesOn(ResultsScreenState& s, TimerPanelValues& panel, qint16 heat)
{
    if (s.HeatWritten)
        boxesOn(s, panel.TxtWTSHeat, s.Options.TxtWTSRace, heat);
}
} // namespace

// Builds the request for the view from the panel and lets the callback fill times and use, both
// indexed by lane from 1. Slot 0 of times is a status: an "X" there means there is nothing to
// place. The result is true only when the view was confirmed and that mark is absent, so callers
// must not place anything after false.
bool viewFile(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view, QStringList& times,
              QList<bool>& use)
{
    times = QStringList(timerfiles::MaxLanes + 1);
    use = QList<bool>(timerfiles::MaxLanes + 1, false);
    ViewRequest r;
    r.kind = static_cast<qint16>(panel.ViewerMode);
    if (r.kind == 1 && number(panel.TxtWTSHeat) <= 0) {
        MsgBox(QStringLiteral("Designate HEAT first."));
        return false;
    }
    if (r.kind == 2) {
        // The request further down takes heat and race from the Wireless Timing boxes for both
        // timers, so the Dolphin numbers have to be copied there first. Without this the view
        // would be asked for whatever heat and race those boxes held before.
        panel.TxtWTSHeat = panel.txtHeatDolphin;
        s.Options.TxtWTSRace = panel.TxtRaceDolphin;
        FindTimerFile(s.TimerFileName, panel.TxtRaceDolphin.trimmed(), panel.txtHeatDolphin.trimmed(),
                      panel.DolphinSession);
        if (s.TimerFileName.isEmpty()) {
            times[0] = QStringLiteral("X");
            return false;
        }
        r.entryIds = heatEntryIds(s, number(panel.txtHeatDolphin));
    } else {
        // Outside the Dolphin mode no entries are looked up: the ids are all 0, but the list keeps
        // its full length so it can still be indexed by lane.
        r.entryIds = QList<qint64>(timerfiles::MaxLanes + 1, 0);
    }
    if (r.kind != 1 && r.kind != 2)
        return false; // no Get Race yet on this screen: the view has nothing to show
    r.round = roundLetter(s);
    r.event = QString::number(s.EventNumber);
    r.heat = panel.TxtWTSHeat;
    r.race = s.Options.TxtWTSRace;
    r.laneCount = s.RoundLanes > 0 ? s.RoundLanes : meetState().LaneCount;
    r.session = panel.DolphinSession;
    const bool confirmed = view(r, times, use);
    // A view may hand back an emptied list; marking it here makes the test below treat it as
    // nothing to place.
    if (times.isEmpty())
        times << QStringLiteral("X");
    return confirmed && times.value(0) != QLatin1String("X");
}

void wtsGetRace(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view)
{
    if (s.ScreenBusy || refuseWithoutFolder())
        return;
    const qint16 heat = number(panel.TxtWTSHeat);
    meetState().TimerHeat = heat;
    panel.ViewerMode = 1;
    // Cleared before either route, because wtsBoxesOn moves heat and race on only if this import
    // wrote times.
    s.HeatWritten = false;
    // With the view switched on, the lanes as edited there are written by placeViewedTimes and
    // ProcessTimes is not called. Otherwise the file is read and placed directly.
    if (s.Options.ChkViewAlways) {
        QStringList times;
        QList<bool> use;
        if (!viewFile(s, panel, view, times, use))
            return;
        if (!placeViewedTimes(s, heat, viewedLaneTimes(s, times), use, false))
            return;
        const ResultsScreenHooks& hooks = resultsScreenHooks();
        refreshGrid(s);
        // The hooks belong to the results screen that registered them; comparing the state keeps
        // this import from moving the position on another screen's grid.
        if (hooks.state == &s && hooks.PositionOnGrid)
            hooks.PositionOnGrid();
    } else if (!wtsImportAndPlace(s, panel, heat)) {
        return;
    }
    wtsBoxesOn(s, panel, heat);
    refreshGrid(s);
}

// The reverse order of wtsGetRace: the times are placed first and the view opens afterwards. The
// lanes and ticks it returns are dropped, so this function does not place them.
void WTSGetRaceThenView(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view)
{
    if (s.ScreenBusy || refuseWithoutFolder())
        return;
    const qint16 heat = number(panel.TxtWTSHeat);
    meetState().TimerHeat = heat;
    s.HeatWritten = false;
    if (!wtsImportAndPlace(s, panel, heat))
        return;
    if (s.Options.ChkViewAlways) {
        QStringList times;
        QList<bool> use;
        viewFile(s, panel, view, times, use);
    }
    wtsBoxesOn(s, panel, heat);
}

void wtsHelp()
{
    const QString meet =
        QDir::toNativeSeparators(QDir(meetState().BasePath).filePath(setupValue(SetupMeetFolder).trimmed()));
    const QStringList lines = {
        QStringLiteral("Set the PATH (location) of the WTS files using the button below."),
        QString(),
        QStringLiteral("This is the location of where you have told WTS to save its results."),
        QString(),
        QStringLiteral("Then, for each heat, simply be sure the heat number is correct."),
        QStringLiteral("This is the heat on the screen into which the times will be brought."),
        QString(),
        QStringLiteral("Then specify the RACE NUMBER that corresponds to that heat"),
        QStringLiteral("and touch GET RACE (or ALT-R) and the times will be imported."),
        QString(),
        QStringLiteral("If you prefer to reference the heat by EVENT and HEAT instead of RACE NUMBER"),
        QStringLiteral("then make the RACE NUMBER 0 (zero) and just be sure the heat number is correct."),
        QStringLiteral("Requesting by EVENT/HEAT only works if the WTS operator can entered the correct"),
        QStringLiteral("EVENT/HEAT numbers as the meet progressed."),
        QString(),
        QStringLiteral("The path only needs to be set ONCE!"),
        QString(),
        QStringLiteral("Use the same designations to VIEW a particular file of times using the VIEW button"),
        QString(),
        QStringLiteral("In the WIRELESS TIMING software, designate the same path."),
        QString(),
        QStringLiteral("Clicking VIEW ALWAYS lets you view and edit the times before importing them."),
        QString(),
        QStringLiteral(" The best path to use is that used for this meet which is:  ") + meet +
            QLatin1Char('.'),
    };
    MsgBox(lines.join(QLatin1Char('\r')), vb::OKOnly + vb::Information, QStringLiteral("Reminders"));
}

// ---- CTS Dolphin

bool IMPORTDOLPHIN(ResultsScreenState& s, QStringList& LaneTimes, TimerPanelValues& panel)
{
    // Lanes and file name are cleared before the search and filled only after a good read, so a
    // false return leaves blank lanes and no file name behind.
    LaneTimes = QStringList(timerfiles::MaxLanes + 1);
    s.TimerFileName.clear();
    QString name;
    FindTimerFile(name, panel.TxtRaceDolphin.trimmed(), panel.txtHeatDolphin.trimmed(),
                  s.Options.Labelsession.trimmed());
    if (name.isEmpty())
        return false;
    const QString damaged = QStringLiteral("FILE IS DAMAGED or EMPTY!\r") + kFalseStart;
    const auto raceOn = [&panel, &damaged] {
        MsgBox(damaged, vb::Critical + vb::OKOnly, kAbort);
        TimerNumbers& numbers = timerNumbers();
        numbers.TimerRace = static_cast<qint16>(numbers.TimerRace + 1);
        panel.TxtRaceDolphin = QString::number(numbers.TimerRace);
    };
    const QString path = folderFile(name);
    // An oversized file is caught before readRaceFile, which would show the same message but leave
    // the race number where it is. A file that cannot be opened does keep its number, since trying
    // again may succeed.
    QFile probe(path);
    if (probe.exists() && probe.size() > timerfiles::MaxFileBytes) {
        raceOn();
        return false;
    }
    const auto bytes = readRaceFile(path, damaged);
    if (!bytes)
        return false;
    const timerfiles::DolphinRace read = timerfiles::readDolphinRace(*bytes, meetState().LaneCount);
    if (read.damaged) {
        raceOn();
        return false;
    }
    tellUnreadableLanes(read.unreadable);
    LaneTimes = read.laneTimes;
    s.TimerFileName = path;
    return true;
}

void dolphinGetRace(ResultsScreenState& s, TimerPanelValues& panel, const Viewer& view)
{
    if (s.ScreenBusy || refuseWithoutFolder())
        return;
    refreshGrid(s);
    qint16 heat = number(panel.txtHeatDolphin);
    meetState().TimerHeat = heat;
    s.HeatWritten = false;
    if (panel.ChkViewDolphin) {
        s.Options.TxtWTSRace = panel.TxtRaceDolphin;
        panel.ViewerMode = 2;
        panel.DolphinSession = s.Options.Labelsession.left(3);
        QStringList times;
        QList<bool> use;
        if (!viewFile(s, panel, view, times, use)) {
            refreshGrid(s);
            return;
        }
        // Viewed times are written straight into the rows without ProcessTimes, so the question
        // about existing times is asked here. Any answer but Yes leaves the heat as it was.
        if (heatHasTimes(s, heat) && MsgBox(QStringLiteral("OK to over write existing times in this heat?"),
                                            vb::YesNo, QStringLiteral("OVER WRITE?")) != vb::Yes)
            return;
        if (!placeViewedTimes(s, heat, viewedLaneTimes(s, times), use, true))
            return;
    } else {
        QStringList LaneTimes;
        if (!IMPORTDOLPHIN(s, LaneTimes, panel))
            return;
        placeTimes(s, LaneTimes, heat);
        if (s.MissingAthleteFlag)
            MsgBox(kMissingAthlete);
    }
    if (s.HeatWritten) {
        boxesOn(s, panel.txtHeatDolphin, panel.TxtRaceDolphin, heat);
        // Keeps the shared race counter level with the box after boxesOn. Importing race 14 leaves
        // both at 15; if file 15 is then damaged, IMPORTDOLPHIN counts on from there and both
        // become 16.
        if (ValInt(panel.TxtRaceDolphin) > 0)
            timerNumbers().TimerRace = static_cast<qint16>(qMin(ValInt(panel.TxtRaceDolphin), 32767));
    }
    refreshGrid(s);
}

void dolphinHelp()
{
    const QStringList lines = {
        QStringLiteral("Set the PATH (location) of the CTS DOLPHIN files using the button below."),
        QString(),
        QStringLiteral("This is the location of where CTS DOLPHIN saves its results."),
        QStringLiteral("See the Dolphin manual for this location (often it is C:\\CTSDOLPHIN)"),
        QString(),
        QStringLiteral("After setting the PATH, and connecting the Dolphin receiver, click Start Dolphin"),
        QStringLiteral(" to start the Dolphin software."),
        QString(),
        QStringLiteral("Choose the correct SESSION. This is the set of files assigned by DOLPHIN"),
        QStringLiteral("for each meet you run. The date and time are given for each session."),
        QStringLiteral("You must wait until AFTER the first race has finished and the second race of the"),
        QStringLiteral("meet is underway in order that the latest session will show up on the list."),
        QString(),
        QStringLiteral("Then, for each heat, simply be sure the heat number is correct."),
        QStringLiteral("This is the heat on the screen into which the times will be brought."),
        QString(),
        QStringLiteral("Then specify the RACE NUMBER that corresponds to that heat"),
        QStringLiteral("and touch GET RACE (or ALT-R) and the times will be imported."),
        QString(),
        QStringLiteral("To see the times before they are imported click VIEW PRIOR TO IMPORT"),
        QStringLiteral("When viewing the times for correctness you may also correct times before importing."),
        QString(),
        QStringLiteral("The path only needs to be set ONCE!"),
    };
    MsgBox(lines.join(QLatin1Char('\r')), vb::OKOnly + vb::Information, QStringLiteral("Reminders"));
}

void startDolphinProgram()
{
    if (!folderSet()) {
        MsgBox(QStringLiteral("Set correct PATH first."), vb::Critical + vb::OKOnly,
               QStringLiteral("Reminder"));
        return;
    }
    const QString question = QStringLiteral(
        "The BASE RECEIVING UNIT must be attached to your USB port before\rstarting the Dolphin "
        "System.\r\rYou "
        "must FIRST set the correct PATH for the CTS Dolphin system files.\r\r  READY TO START DOLPHIN?");
    // The second button, No, is the default, so pressing Enter by habit does not start the
    // program.
    if (MsgBox(question, vb::YesNo + vb::Critical + vb::DefaultButton2, QStringLiteral("Ready?")) != vb::Yes)
        return;
    const QSettings settings(QDir(programFolder()).filePath(QStringLiteral("corvalen.ini")),
                             QSettings::IniFormat);
    const QString command = settings.value(QStringLiteral("Timing/DolphinProgram")).toString().trimmed();
    const QStringList arguments = settings.value(QStringLiteral("Timing/DolphinArguments")).toStringList();
    // Only a full path is accepted, so which program starts does not depend on the search path or
    // the current folder.
    if (command.isEmpty() || !QDir::isAbsolutePath(command)) {
        MsgBox(
            QStringLiteral("No Dolphin receiving program is set. Name it as DolphinProgram (a full path) in "
                           "the [Timing] section of corvalen.ini in the program folder."),
            vb::Exclamation + vb::OKOnly, QStringLiteral("Reminder"));
        return;
    }
    // Started detached, the receiving program keeps running when this one closes. Its working
    // directory is the timer file folder.
    if (!QProcess::startDetached(command, arguments, TimerFileFolderPath()))
        MsgBox(QStringLiteral("The Dolphin receiving program ") + QDir::toNativeSeparators(command) +
                   QStringLiteral(" could not be started."),
               vb::Exclamation + vb::OKOnly, QStringLiteral("Reminder"));
}

// ---- Viewed routes

QList<qint64> heatEntryIds(const ResultsScreenState& s, qint16 heat)
{
    // Slot n holds the entry id of the swimmer in lane n. It stays 0 for a lane without a row or
    // without a name, and rows with a lane outside 1 to MaxLanes are passed over.
    QList<qint64> ids(timerfiles::MaxLanes + 1, 0);
    try {
        // A table name cannot be bound as a parameter, so it is put into the text, while the heat
        // is bound.
        Recordset rs = meetState().ReportDatabase->openRecordset(
            QStringLiteral("SELECT LANE, ID, NAMEE FROM \"%1\" WHERE val(HEAT) = ?").arg(s.WorkTableName),
            {heat});
        for (; !rs.eof(); rs.moveNext()) {
            const int lane = ValInt(rs.field(0).toString());
            if (lane >= 1 && lane <= timerfiles::MaxLanes && !rs.field(2).toString().trimmed().isEmpty())
                ids[lane] = rs.field(1).toLongLong();
        }
    } catch (const DbError&) {
        // No ids: the view stores no watch times for the lanes.
    }
    return ids;
}

// A null TIME and one of blanks both count as no time. Any other text counts, so a heat holding
// nothing but SCR still brings up the overwrite question.
bool heatHasTimes(const ResultsScreenState& s, qint16 heat)
{
    return meetState()
               .ReportDatabase
               ->scalar(
                   QStringLiteral(
                       "SELECT count(*) FROM \"%1\" WHERE val(HEAT) = ? AND trim(ifnull(TIME, '')) <> ''")
                       .arg(s.WorkTableName),
                   {heat})
               .toInt() > 0;
}

// Writes the lanes ticked in use directly into the work table, as one transaction. The result
// tells whether the save went through, and it is true even when no row changed; HeatWritten is
// raised only when at least one row was updated.
bool placeViewedTimes(ResultsScreenState& s, qint16 heat, const QStringList& times, const QList<bool>& use,
                      bool dolphin)
{
    Database& work = *meetState().ReportDatabase;
    const bool diving = currentEvent().CurDiving != 0;
    // Both lists carry an unused slot 0, and the shorter one sets the limit: 9 times with 13 ticks
    // give lane 8 as the highest.
    const int viewed = qMin<int>(times.size() - 1, use.size() - 1);
    int written = 0;
    const bool ok = savedOrReported(QStringLiteral("The times of heat %1").arg(heat), [&] {
        // Reading and writing are both inside the retried block, so a new attempt decides from the
        // rows as they are then, not as they were when the database was busy.
        retryWhenBusy([&] {
            Transaction t(work);
            Recordset rs =
                work.openRecordset(QStringLiteral("SELECT LANE, NAMEE, TIME FROM \"%1\" WHERE val(HEAT) = ?")
                                       .arg(s.WorkTableName),
                                   {heat});
            // The rows are collected before the first update, so the query is not being stepped
            // through while its rows change.
            QList<std::pair<int, bool>> lanes; // lane, swimmer without a time
            for (; !rs.eof(); rs.moveNext())
                lanes.append(
                    {ValInt(rs.field(0).toString()), !rs.field(1).toString().trimmed().isEmpty() &&
                                                         rs.field(2).toString().trimmed().isEmpty()});
            const QString update =
                QStringLiteral(
                    "UPDATE \"%1\" SET TIME = ?, DECTIME = ? WHERE val(HEAT) = ? AND val(LANE) = ?")
                    .arg(s.WorkTableName);
            // Reset on each attempt; otherwise the rows counted in an attempt that had to be
            // repeated would be added again.
            written = 0;
            for (const auto& [lane, open] : lanes) {
                if (lane < 1 || lane > viewed)
                    continue;
                // A ticked lane replaces what is stored, and an empty time clears it. TIME and
                // DECTIME change in the same statement, so the text and its value in seconds
                // cannot drift apart.
                if (use.value(lane)) {
                    const QString time = times.value(lane);
                    // For Dolphin, a lane left unticked gets SCR if it has a named swimmer without
                    // a time. A time already stored stays, and so does a lane without a name.
                    // Wireless Timing passes false, so its unticked lanes are left alone.
                    written += work.execute(update, {time, TimeToSeconds(time, diving), heat, lane});
                } else if (dolphin && open) {
                    const QString scr = QStringLiteral("SCR");
                    written += work.execute(update, {scr, TimeToSeconds(scr, diving), heat, lane});
                }
            }
            t.commit();
        });
    });
    // The flags are raised only after the save has succeeded, so the callers' boxes never move on
    // for times that were not stored.
    if (ok && written > 0) {
        s.GridChanged = true;
        s.HeatWritten = true;
    }
    return ok;
}

// Both boxes are references to the caller's panel texts and change in place. Heat 3 with race 14
// becomes heat 4 with race 15. At the round's last heat the heat stays while the race still goes
// up, and race 0 stays 0, so finding files by event and heat remains in force.
void boxesOn(ResultsScreenState& s, QString& heatBox, QString& raceBox, qint16 heat)
{
    heat = nextHeat(s, heat);
    meetState().TimerHeat = heat;
    heatBox = QString::number(heat);
    const int race = ValInt(raceBox.trimmed());
    if (race > 0)
        raceBox = QString::number(race + 1);
}

// ---- Take Your Mark

void tymImportHeat(ResultsScreenState& s, TimerPanelValues& panel,
                   const std::function<void(const QString& event, const QString& round)>& askFolder)
{
    if (s.ScreenBusy)
        return;
    QStringList LaneTimes(timerfiles::MaxLanes + 1);
    const qint16 boxHeat = number(panel.TYMHeat);
    if (boxHeat <= 0) {
        MsgBox(QStringLiteral("Specify Heat First"));
        return;
    }
    const QString round = roundLetter(s);
    // This timer has its own folder element, so refuseWithoutFolder does not apply. askFolder
    // returns nothing; its answer is expected in the setup, which is why the element is read again
    // below, and a folder still empty then ends the import without a message.
    if (setupValue(SetupTymFolder).trimmed().isEmpty())
        askFolder(QString::number(s.EventNumber), round);
    const QString folder = setupValue(SetupTymFolder).trimmed();
    if (folder.isEmpty())
        return;
    // Found without regard to case, as the other timers' files are: EV007P06.TYM serves as well.
    const QString path = resolveCaseBlind(QDir::fromNativeSeparators(folder),
                                          timerfiles::tymName(s.EventNumber, round, boxHeat));
    if (!QFile::exists(path)) {
        MsgBox(QStringLiteral("No file for this heat\r\rEvent ") + QString::number(s.EventNumber) +
               QStringLiteral("  Heat ") + panel.TYMHeat +
               (round == QLatin1String("P") ? QStringLiteral("  PRELIMS") : QStringLiteral("  FINALS")));
        return;
    }
    const auto bytes = readRaceFile(path, QStringLiteral("Corrupt File"));
    if (!bytes)
        return;
    const timerfiles::TymRead read = timerfiles::readTym(*bytes, s.EventNumber);
    if (read.corrupt) {
        MsgBox(QStringLiteral("Corrupt File"));
        return;
    }
    LaneTimes = read.laneTimes;
    // The heat in the box served only to find the file. From here the heat stated in the file
    // decides where the times go and which number the box shows next.
    const qint16 heat = static_cast<qint16>(read.heat);
    placeTimes(s, LaneTimes, heat);
    if (s.MissingAthleteFlag)
        MsgBox(kMissingAthlete);
    refreshGrid(s);
    meetState().TimerHeat = static_cast<qint16>(heat + 1);
    panel.TYMHeat = QString::number(heat + 1);
}
} // namespace timerfileimports
