#include "sync/meetsyncer.h"

bool MeetSyncer::available(Exchange exchange)
{
    switch (exchange) {
    case Exchange::MeetStructure:
    case Exchange::CheckinStart:
    case Exchange::CheckinEnd:
        return false;
    }
    return false;
}

void MeetSyncer::doSetup(const QString& email, const QString& password, const QString& alias,
                         const QString& testMode, double lastDownload)
{
    m_client.setCredentials(email, password, alias, lastDownload);
    m_client.setTestMode(testMode);
}

bool MeetSyncer::syncMeetStructure()
{
    return false;
}

bool MeetSyncer::synccheckin()
{
    return false;
}

bool MeetSyncer::syncCheckinEnd()
{
    return false;
}
