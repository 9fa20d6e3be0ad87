/*
 * Runs the Omega, TimeTech and Kyrotech timer windows: it opens the timer port with a family's
 * settings and turns a heat's race file into lane times. After load and activate, retrieve reads
 * the file and hands its bytes to gettimes, which fills the shared ExtraTimes table that
 * unassignedLines lists. The prelims answer given in activate decides which file name retrieve
 * looks for. The port number is held both in the setup's timer options and in
 * serialPorts().TimerPort; load copies the first to the second, and exit copies it back.
 */
#include "timing/directtimers.h"

#include "common/timerport.h"
#include "platform/prompts.h"
#include "platform/serial/commport.h"
#include "platform/serial/serialports.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/setupelements.h"
#include "store/setupfile.h"
#include "timing/timerreceive.h"

#include <QDir>
#include <QFile>

namespace directtimers
{
namespace
{
// A race file is one heat of console text; anything longer is not read past this.
constexpr qint64 kLargestRaceFile = 1 << 20;

// A reference into the setup, so exit edits the stored text in place; index 2 and 3 hold the port
// number.
QString& timerOptions()
{
    return meetState().SetupValues[SetupTimerOptions];
}

void askPrelims(const FamilyTexts& t)
{
    const int answer = MsgBox(t.firstLine +
                                  QStringLiteral("\rso that you may retrieve any times needed in the future.\r\r"
                                                 "ARE YOU PROCESSING PRELIMS NOW?"),
                              vb::YesNo + vb::Information, QStringLiteral("Entering prelims or Finals"));
    // Any answer but Yes is stored as 0, and raceFile builds the file name from it.
    meetState().PrelimAnswer = answer == vb::Yes ? 1 : 0;
}

// The race file of the boxes in the meet folder, found without regard to case; empty when missing.
QString raceFile(const DirectTimerValues& v)
{
    const QString name = racefiles::fileName(v.family, meetState().PrelimAnswer == 1, ValInt(v.txtev), ValInt(v.txtht));
    const QDir folder(meetFolderPath());
    if (QFile::exists(folder.filePath(name)))
        return folder.filePath(name);
    // entryList ignores case by default, which finds the file on a case-sensitive file system
    // after the exact name has failed.
    const QStringList found = folder.entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : folder.filePath(found.first());
}
} // namespace

FamilyTexts texts(racefiles::Family family)
{
    const QString omegaLine = QStringLiteral("Imported time files will be seperated by prelims and finals");
    const QString shortReturn = QStringLiteral("Return here to retrieve from file.");
    switch (family) {
    case racefiles::Family::TimeTech:
        return {QStringLiteral("frmtimetech"), QStringLiteral("TimeTech Timer Interface"),
                QStringLiteral("&Activate Com Port"), QStringLiteral("9600,n,8,2"),
                QStringLiteral("Imported time files will be separated by prelims and finals"), shortReturn, false};
    case racefiles::Family::Kyrotech:
        return {QStringLiteral("frmkyrotech"), QStringLiteral("Kyrotech Timer INterface"),
                QStringLiteral("&Activate Com Port"), QStringLiteral("9600,e,7,1"), omegaLine, shortReturn, true};
    default:
        return {QStringLiteral("frmomega"), QStringLiteral("Omega Timer Interface"), QStringLiteral("Activate Com Port"),
                QStringLiteral("9600,e,7,1"), omegaLine, QStringLiteral("Return here to retrieve data from a file."),
                false};
    }
}

QStringList& ExtraTimes()
{
    static QStringList times(11);
    return times;
}

qint16& TimerHeat()
{
    static qint16 heat = 0;
    return heat;
}

void load(DirectTimerValues& v)
{
    serialPorts().TimerPort = static_cast<qint16>(ValInt(timerOptions().mid(2, 2)));
    v.Text3 = QString::number(serialPorts().TimerPort);
    // Offers the heat after the stored one: 1 while TimerHeat is still 0, 5 once gettimes has
    // stored 4.
    v.txtheatnum = v.txtht = QString::number(TimerHeat() + 1);
    v.txtev = QStringLiteral("0");
}

void portLeft(DirectTimerValues& v)
{
    // Changes the running number only; activate reads the timer options, which keep their port
    // until exit writes them.
    serialPorts().TimerPort = static_cast<qint16>(ValInt(v.Text3));
}

void activate(DirectTimerValues& v)
{
    const FamilyTexts t = texts(v.family);
    if (t.askFirst)
        askPrelims(t);
    CommPort* p = serialPorts().timerPort;
    // Once ok is false, the && tests skip the later calls on p, which also covers a null port.
    bool ok = p != nullptr;
    if (ok && p->portOpen())
        ok = p->setPortOpen(false);
    Pause();
    const int number = ValInt(timerOptions().mid(2, 2));
    // A number outside 1-99 leaves the port's number and settings as they were, and the port is
    // still opened below.
    if (ok && number >= 1 && number <= 99) {
        ok = p->setCommPort(number);
        Pause();
        ok = ok && p->setInputLen(1);
        Pause();
        ok = ok && p->setSettings(t.settings);
        Pause();
        ok = ok && p->setRThreshold(1);
        Pause();
    }
    if (ok && !p->portOpen())
        ok = p->setPortOpen(true);
    Pause();
    if (!ok) {
        MsgBox(QStringLiteral("Change port number under ENTER RESULTS and REACTIVATE\r\rThis port is already being used."),
               vb::OKOnly + vb::Critical, QStringLiteral("Port already in use"));
        return;
    }
    // Asked after the port has opened, so a failure leaves the earlier answer in force. With
    // askFirst the new answer is already stored by then.
    if (!t.askFirst)
        askPrelims(t);
    MsgBox(QStringLiteral("Com Port ") + timerOptions().mid(2, 2) +
               QStringLiteral(" is now active.\rYou may send data at any time.\r") + t.returnLine +
               QStringLiteral("\rNo need to repeat this activation unless program is re-started."),
           vb::OKOnly + vb::Information, QStringLiteral("Port now active"));
}

bool retrieve(DirectTimerValues& v)
{
    const QString path = raceFile(v);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("There is NO such file to be retrieved"), vb::OKOnly + vb::Exclamation,
               QStringLiteral("No File"));
        return false;
    }
    // txtev and txtht choose the file, while the heat that gettimes stores comes from txtheatnum.
    v.received = file.read(kLargestRaceFile);
    return gettimes(v);
}

bool gettimes(DirectTimerValues& v)
{
    // The size is tested first so that at(3) exists. Returning here keeps the previous table and
    // heat.
    if (v.family == racefiles::Family::Omega && (v.received.size() < 4 || (v.received.at(3) != '3' && v.received.at(3) != '5')))
        return false;
    TimerHeat() = static_cast<qint16>(ValInt(v.txtheatnum));
    QStringList& times = ExtraTimes();
    // Replaced whole, so a lane missing from this heat does not keep a time of the heat before.
    times = QStringList(11);
    bool ok = true;
    // Lanes 1-10 only: the parsers keep nothing else.
    const racefiles::Lanes lanes = racefiles::parse(v.family, v.received, ok);
    for (int lane = 1; lane <= 10 && lane < lanes.size(); ++lane)
        times[lane] = lanes.at(lane);
    return true;
}

void exit(DirectTimerValues&)
{
    QString& options = timerOptions();
    // Padding makes index 2 and 3 exist in a short text and cuts nothing from a longer one. Port 7
    // is then written as "7 " and port 12 as "12".
    options = options.leftJustified(4, QLatin1Char(' '));
    options.replace(2, 2, (QString::number(serialPorts().TimerPort) + QStringLiteral("  ")).left(2));
    savesetup(meetState().SetupValues);
    ExtraTimes() = QStringList(11);
}

QStringList unassignedLines()
{
    QStringList lines;
    const QStringList& times = ExtraTimes();
    // More than 7 characters means at least one whole time of 8, and the last 8 are the lane's
    // final one.
    for (int lane = 1; lane <= 10 && lane < times.size(); ++lane)
        // A lane without a final time (a missed last lap) has none to assign.
        if (times.at(lane).size() > 7 && !times.at(lane).right(8).trimmed().isEmpty())
            lines << QStringLiteral("Lane ") + QString::number(lane) + QStringLiteral("     ") + times.at(lane).right(8);
    return lines;
}
} // namespace directtimers
