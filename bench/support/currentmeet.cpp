/*
 * Opens a synthetic meet for a benchmark in one of three ways: by the steps of the program's
 * opening, as a bare database, or by the whole start-up. Each way sets CORVALEN_HOME first, then
 * resets the shared state, and only then fills it.
 */
#include "support/currentmeet.h"

#include "app/startup.h"
#include "platform/db/database.h"
#include "platform/prompts.h"
#include "store/meetstate.h"
#include "store/meetstore.h"
#include "store/setupelements.h"
#include "store/setupfile.h"

#include <QFile>

#include <stdexcept>

namespace bench
{

void openAsCurrentMeet(const QString& home, const SynthMeet& meet, Prompts* prompts)
{
    qputenv("CORVALEN_HOME", QFile::encodeName(home));
    resetSharedState();
    // Installed before OpenDB, so that questions asked during the opening already reach them.
    if (prompts)
        installPrompts(prompts);
    MeetState& s = meetState();
    s.BasePath = home;
    s.ProgramFolder = home;
    setupValue(SetupMeetFolder) = meet.folder;
    getsetup(s.SetupValues);
    s.MeetFolder = meet.folder;
    OpenDB();
    if (!s.MeetDatabase)
        throw std::runtime_error("the synthetic meet did not open");
}

void openDatabaseOnly(const QString& home, const SynthMeet& meet)
{
    qputenv("CORVALEN_HOME", QFile::encodeName(home));
    resetSharedState();
    MeetState& s = meetState();
    s.MeetDatabase = Database::open(meet.databasePath);
    // Both names share one database object, so report tables are written into the meet's own file.
    s.ReportDatabase = s.MeetDatabase;
    s.LaneCount = 8;
}

void openByStartup(const QString& home)
{
    qputenv("CORVALEN_HOME", QFile::encodeName(home));
    resetSharedState();
    StartupHost host;
    runStartup(host);
    if (!meetState().MeetDatabase)
        throw std::runtime_error("The synthetic meet did not open.");
}

qint16 lastEventNumber()
{
    // MAX over an empty table is null, which toInt() turns into 0.
    return static_cast<qint16>(
        meetState().MeetDatabase->scalar(QStringLiteral("SELECT MAX(EVENTNUM) FROM events")).toInt());
}

} // namespace bench
