/*
 * Works out which addresses the web sync uses and keeps one optional override for the process.
 * load() starts from the build's values and lets sync.ini replace three of them. syncSettings()
 * prefers the override and otherwise runs load() again, so a changed program folder takes effect
 * at the next call.
 */
#include "sync/syncsettings.h"

#include "platform/paths.h"
#include "store/meetstate.h"

#include <QFileInfo>
#include <QSettings>

#include <optional>

#ifndef CORVALEN_SYNC_BASE_ADDRESS
#define CORVALEN_SYNC_BASE_ADDRESS ""
#endif
#ifndef CORVALEN_SYNC_REGIONAL_BASE_ADDRESS
#define CORVALEN_SYNC_REGIONAL_BASE_ADDRESS ""
#endif
#ifndef CORVALEN_SYNC_STAGING_BASE_ADDRESS
#define CORVALEN_SYNC_STAGING_BASE_ADDRESS ""
#endif
#ifndef CORVALEN_SYNC_TEST_BASE_ADDRESS
#define CORVALEN_SYNC_TEST_BASE_ADDRESS ""
#endif
#ifndef CORVALEN_MAKER_SITE_ADDRESS
#define CORVALEN_MAKER_SITE_ADDRESS ""
#endif

namespace
{

std::optional<SyncSettings>& installed()
{
    // A function-local static is built at first use, so no other static object can reach it too
    // early.
    static std::optional<SyncSettings> s;
    return s;
}

} // namespace

SyncSettings SyncSettings::load(const QString& programFolder)
{
    SyncSettings s;
    s.productionBase = QStringLiteral(CORVALEN_SYNC_BASE_ADDRESS).trimmed();
    s.regionalBase = QStringLiteral(CORVALEN_SYNC_REGIONAL_BASE_ADDRESS).trimmed();
    s.stagingBase = QStringLiteral(CORVALEN_SYNC_STAGING_BASE_ADDRESS).trimmed();
    s.testBase = QStringLiteral(CORVALEN_SYNC_TEST_BASE_ADDRESS).trimmed();
    s.makerSite = QStringLiteral(CORVALEN_MAKER_SITE_ADDRESS).trimmed();
    if (programFolder.isEmpty())
        return s;
    const QString ini = resolveCaseBlind(programFolder, QStringLiteral("sync.ini"));
    if (QFileInfo(ini).isFile()) {
        QSettings file(ini, QSettings::IniFormat);
        // The build's value is passed as the default: a missing key keeps it, while a key present
        // with empty text replaces it.
        s.productionBase = file.value(QStringLiteral("BaseAddress"), s.productionBase).toString().trimmed();
        s.regionalBase =
            file.value(QStringLiteral("RegionalBaseAddress"), s.regionalBase).toString().trimmed();
        s.makerSite = file.value(QStringLiteral("MakerSiteAddress"), s.makerSite).toString().trimmed();
    }
    return s;
}

SyncSettings syncSettings()
{
    if (installed())
        return *installed();
    return SyncSettings::load(meetState().ProgramFolder);
}

void setSyncSettings(const SyncSettings* settings)
{
    if (settings)
        installed() = *settings;
    else
        installed().reset();
}
