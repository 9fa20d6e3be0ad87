#include "common/timerport.h"

#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/meetstate.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <initializer_list>

namespace
{

const QString kPortActiveTitle = QStringLiteral("Port now active");
const QString kPortActiveText =
    QStringLiteral("Com Port %1 is now active.\r"
                   "You may send data at any time.\r"
                   "\r"
                   "No need to repeat this activation unless program is re-started.");
const QString kErrorOpeningPort =
    QStringLiteral("Error opening port:  COM%1, set the correct number and re-try.");

const QString kEnterHeatAndRace = QStringLiteral("Enter correct HEAT and RACE first.");
const QString kReminderTitle = QStringLiteral("Reminder");
const QString kFileNotFound = QStringLiteral("File Not found, Be sure PATH is correct.\r"
                                             "\r"
                                             "Click GET SESSION to be sure you are on the correct session.");
const QString kAbortTitle = QStringLiteral("Abort");

constexpr int kSetupTimerOptions = 14;
constexpr int kSetupTimerFileFolder = 46;

int g_pauseMilliseconds = 200;

std::function<void()>& setupSaver()
{
    static std::function<void()> saver;
    return saver;
}

// One step of a port set-up.
enum class Step { Port, Settings, InputLen, RThreshold, Handshaking, P };

struct TimerType {
    QChar code;
    const char* settings;
    bool confirm; // consoles that push their results unasked
    std::initializer_list<Step> steps;
};

using S = Step;
const TimerType kTimerTypes[] = {
    {QLatin1Char('1'), "9600,O,8,1", false, {S::Port, S::Settings, S::InputLen}},
    {QLatin1Char('2'),
     "9600,e,8,2",
     true,
     {S::Port, S::P, S::InputLen, S::P, S::Settings, S::P, S::RThreshold, S::P}},
    {QLatin1Char('3'),
     "9600,e,7,1",
     true,
     {S::Port, S::P, S::InputLen, S::P, S::Settings, S::P, S::RThreshold, S::P}},
    {QLatin1Char('4'),
     "9600,e,7,1",
     true,
     {S::Port, S::P, S::InputLen, S::P, S::Settings, S::P, S::RThreshold, S::P}},
    {QLatin1Char('5'),
     "9600,n,8,2",
     true,
     {S::Port, S::P, S::InputLen, S::P, S::Settings, S::P, S::RThreshold, S::P}},
    {QLatin1Char('6'),
     "9600,E,8,2",
     false,
     {S::Port, S::P, S::Settings, S::P, S::InputLen, S::P, S::RThreshold, S::P}},
    {QLatin1Char('7'), "19200,N,8,1", false, {S::Port, S::P, S::Settings, S::P, S::InputLen, S::P}},
    {QLatin1Char('A'),
     "9600,E,8,2",
     false,
     {S::Port, S::P, S::Settings, S::P, S::InputLen, S::P, S::RThreshold, S::P}},
    {QLatin1Char('B'),
     "9600,n,8,2",
     false,
     {S::Port, S::P, S::InputLen, S::P, S::Settings, S::P, S::RThreshold, S::P, S::Handshaking, S::P}},
};

const TimerType* timerTypeOf(QChar code)
{
    for (const TimerType& t : kTimerTypes) {
        if (t.code == code)
            return &t;
    }
    return nullptr; // "NONE", the file-based timers and unknown codes use no port
}

// The folder of element 46: relative names count from the program folder; a folder that does not
// exist as spelled is looked for without regard to case.
QString timerFileFolder()
{
    QString folder = meetState().SetupValues.value(kSetupTimerFileFolder).trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty())
        return QString();
    if (QDir::isRelativePath(folder))
        return resolveCaseBlind(programFolder(), folder);
    if (QFileInfo(folder).isDir())
        return folder;
    return resolveCaseBlind(QStringLiteral("/"), folder);
}

// The operating system's file-name matching of a mask: "*" any run, "?" one character, every other
// character stands for itself; letters match without regard to case.
bool maskMatches(QStringView name, QStringView mask)
{
    qsizetype n = 0;
    qsizetype m = 0;
    qsizetype starMask = -1; // after the last "*" seen, and the name position it stood for
    qsizetype starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() &&
                   (mask[m] == QLatin1Char('?') || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            m = starMask;
            n = ++starName; // the last "*" takes one more character
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

void Pause()
{
    QElapsedTimer clock; // monotonic: a wait across midnight or a clock change still ends on time
    clock.start();
    while (clock.elapsed() < g_pauseMilliseconds)
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(10, g_pauseMilliseconds - clock.elapsed())));
}

int setPauseMilliseconds(int milliseconds)
{
    const int previous = g_pauseMilliseconds;
    g_pauseMilliseconds = qMax(0, milliseconds);
    return previous;
}

void setTimerPortSetupSaver(std::function<void()> saver)
{
    setupSaver() = std::move(saver);
}

void OpenTimerPort(const qint16& reportErrors)
{
    if (CommPort* port = serialPorts().timerPort)
        OpenTimerPort(*port, reportErrors);
    else
        qWarning("OpenTimerPort: no timer port registered");
}

void OpenTimerPort(CommPort& port, qint16 reportErrors)
{
    QString& options = meetState().SetupValues[kSetupTimerOptions];

    qint32 number = ValInt(options.mid(2, 2));
    if (number < 0 || number > 99) {
        number = 1;
        if (options.size() < 4)
            options = options.leftJustified(4, QLatin1Char(' '));
        options.replace(2, 2, QStringLiteral("1 "));
        if (setupSaver())
            setupSaver()();
    }
    const qint16 timerPort = static_cast<qint16>(number);
    serialPorts().TimerPort = timerPort;

    const bool reporting = reportErrors != 0;
    // Returns whether the set-up goes on: a failure ends it with the message in reporting mode and
    // is passed over in silent mode.
    const auto stepDone = [&](bool ok) {
        if (ok || !reporting)
            return true;
        MsgBox(kErrorOpeningPort.arg(timerPort), vb::OKOnly, QString());
        return false;
    };

    if (port.portOpen() && !stepDone(port.setPortOpen(false)))
        return;
    Pause();

    const TimerType* type = timerTypeOf(options.size() >= 2 ? options.at(1) : QChar());
    if (!type)
        return;

    bool portNumberSet = false;
    for (Step step : type->steps) {
        bool ok = true;
        switch (step) {
        case Step::Port:
            ok = portNumberSet = port.setCommPort(timerPort);
            break;
        case Step::Settings:
            ok = port.setSettings(QLatin1String(type->settings));
            break;
        case Step::InputLen:
            ok = port.setInputLen(1);
            break;
        case Step::RThreshold:
            ok = port.setRThreshold(1);
            break;
        case Step::Handshaking:
            ok = port.setHandshaking(CommPort::comNone);
            break;
        case Step::P:
            Pause();
            break;
        }
        if (!stepDone(ok))
            return;
    }

    // Never open a port other than the one the setup names (a refused number leaves the old one).
    if (!port.portOpen()) {
        const bool opened = portNumberSet && port.setPortOpen(true);
        if (!stepDone(opened))
            return;
    }
    Pause();

    if (type->confirm && port.portOpen())
        MsgBox(kPortActiveText.arg(timerPort), vb::OKOnly + vb::Information, kPortActiveTitle);
}

void FindTimerFile(QString& fileName, const QString& race, const QString& heat, const QString& session)
{
    fileName.clear();
    // The race names four digits of the file: a number beyond them names no race.
    const int raceNumber = ValInt(race);
    if (raceNumber < 1 || raceNumber > 9999 || !(Val(heat.trimmed()) > 0)) {
        MsgBox(kEnterHeatAndRace, vb::Critical + vb::OKOnly, kReminderTitle);
        return;
    }
    // A session outside 1 to 999 names no file of the session's numbering: told as not found.
    const int sessionNumber = ValInt(session);
    if (sessionNumber < 1 || sessionNumber > 999) {
        MsgBox(kFileNotFound, vb::Critical + vb::OKOnly, kAbortTitle);
        return;
    }

    const QString mask = QString::number(sessionNumber).rightJustified(3, QLatin1Char('0')) +
                         QStringLiteral("********") + QString::number(raceNumber).rightJustified(4, QLatin1Char('0')) +
                         QStringLiteral("****");
    fileName = FindTimerFolderFile(mask);
    if (fileName.isEmpty())
        MsgBox(kFileNotFound, vb::Critical + vb::OKOnly, kAbortTitle);
}

QString TimerFileFolderPath()
{
    return timerFileFolder();
}

namespace
{
// Every file of the folder (folders and hidden files left out), in the order the system lists them.
template <class F> void forEachTimerFile(const QString& folder, F&& take)
{
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        take(it.fileName());
    }
}

// Name order without regard to case (names that differ only in case in a fixed order).
bool nameBefore(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 || (c == 0 && a < b);
}
} // namespace

QStringList TimerFolderFiles()
{
    QStringList names;
    const QString folder = timerFileFolder();
    if (folder.isEmpty())
        return names;
    forEachTimerFile(folder, [&](const QString& name) { names.append(name); });
    std::sort(names.begin(), names.end(), nameBefore);
    return names;
}

bool TimerFileNameMatches(const QString& name, const QString& pattern)
{
    return maskMatches(name, pattern);
}

QString FindTimerFolderFile(const QString& pattern)
{
    QString first;
    const QString folder = timerFileFolder();
    if (folder.isEmpty())
        return first;
    forEachTimerFile(folder, [&](const QString& name) {
        if ((first.isEmpty() || nameBefore(name, first)) && maskMatches(name, pattern))
            first = name;
    });
    return first;
}
