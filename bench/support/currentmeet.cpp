#include "support/currentmeet.h"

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

} // namespace bench
