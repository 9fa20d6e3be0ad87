#pragma once

#include <QString>

// Where the web sync posts. The base addresses are https addresses without a path (the path
// "/Corvalen/" and the tails of the actions are fixed in code). None has a working default: an
// installation names them (build options, or sync.ini in the program folder for the production and
// regional ones). The staging and test addresses come from the build alone, so no file can send the
// stored credentials to a test host.
struct SyncSettings {
    QString productionBase;
    QString regionalBase;
    QString stagingBase;
    QString testBase;
    QString makerSite; // the maker's web-site address, named in the region notice

    // The build's values (options CORVALEN_SYNC_BASE_ADDRESS, CORVALEN_SYNC_REGIONAL_BASE_ADDRESS,
    // CORVALEN_SYNC_STAGING_BASE_ADDRESS, CORVALEN_SYNC_TEST_BASE_ADDRESS, CORVALEN_MAKER_SITE_ADDRESS),
    // with BaseAddress, RegionalBaseAddress and MakerSiteAddress of `sync.ini` in programFolder over them.
    static SyncSettings load(const QString& programFolder);
};

// The settings in force: those installed by setSyncSettings, else load() of the current program folder.
SyncSettings syncSettings();
// Installs settings for the rest of the run (tests); nullptr goes back to the program folder's.
void setSyncSettings(const SyncSettings* settings);
