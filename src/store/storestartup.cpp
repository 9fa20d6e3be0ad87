/*
 * Settles the meet state for start-up: fixed defaults first, then the setup copies over them, and
 * last a meet folder that exists on disk.
 */
#include "store/storestartup.h"

#include "platform/paths.h"
#include "platform/val.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QDir>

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
    // Must follow the root read, whose element 29 names the meet folder.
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
    // Both bounds are excluded: 10 and 120 give 87, while 62.5 rounds to 62.
    return (size > 10 && size < 120) ? RoundHalfEven(size) : 87;
}
