#include "store/storestartup.h"

#include "platform/db/dberror.h"
#include "platform/paths.h"
#include "platform/resumenext.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>
#include <QFile>

void prepareStartupSetup()
{
    MeetState& s = meetState();
    s.MaxMeets = 999;
    s.NetworkUserLevel = 1;
    s.ProgramFolder = programFolder();
    s.BasePath = s.ProgramFolder;
    s.PageTwips = 1440;
    s.BlankLinesAtPageEnd = 2;

    QStringList& values = s.SetupValues;
    readRootSetupAtStartup(values);
    getsetup(values);
    if (setupMeetFolderName(values).isEmpty()) {
        values[SetupMeetFolder] = QStringLiteral("data1");
        savesetup(values);
    }
    const QString folder = setupMeetFolderName(values);
    if (!QFileInfo(resolveCaseBlind(s.BasePath, folder)).isDir())
        QDir(s.BasePath).mkpath(folder);
    s.MeetFolder = folder;
}

int printSizePercentOf(const QString& element30)
{
    const double size = Val(element30);
    return (size > 10 && size < 120) ? RoundHalfEven(size) : 87;
}

void startupStore()
{
    MeetState& s = meetState();
    s.StartupBusy = true;
    prepareStartupSetup();
    QStringList& values = s.SetupValues;

    resumeNext([] { initialize(); });
    savesetup(values);
    OpenDB();

    // A meet folder without its own setup copy starts from the root copy.
    const QString folder = setupMeetFolderName(values);
    const QString meetCopy = meetSetupPath(folder);
    if (!folder.isEmpty() && !QFileInfo::exists(meetCopy))
        QFile::copy(rootSetupPath(), meetCopy);

    repair();
    normaliseSetupAtStartup();
    resumeNext([] { SetMeetVars(); });
    if (s.MeetTypeCode == 3)
        s.MastersMeet = -1;
    const double timerPort = Val(option(values, TimerOption::ComPort));
    if (timerPort < 0 || timerPort > 99) {
        setOption(values, TimerOption::ComPort, QStringLiteral("1 "));
        savesetup(values);
    }
    s.PrintSizePercent = printSizePercentOf(values[SetupPrintSize]);

    resumeNext([] { checkLanesAtStartup(); });
    resumeNext([] { FILLDQ(); });
    s.StartupBusy = false;
    resumeNext([] { SETNetworkPaths(); });
}
