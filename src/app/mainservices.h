#pragma once

#include <QString>

#include <functional>

// What the main window's start-up and commands use of areas that plug in later: each is optional,
// and an empty one is skipped (the sign-in, for example, is then not offered). Filled once at program
// start by the areas that provide them; tests fill what they need.
struct MainServices {
    // The upgrade check of start-up (GETVERSION). When the director accepts an upgrade it ends the
    // program and does not return.
    std::function<void()> checkForUpgrade;
    // ReadCredentials of the web sync: team alias, e-mail address, password (each empty when none).
    std::function<void(QString& alias, QString& email, QString& password)> readCredentials;
    // The sign-in dialog (FrmSignIn.Loader); returns once the director closed it.
    std::function<void()> signIn;
    // LoadFinaPoints and ClearDivisions of the scoring set-up.
    std::function<void()> loadFinaPoints;
    std::function<void()> clearDivisions;
    // FrmEntriesWarning.Loader: `answer` holds the mode ("1" entries, "2" seeding) on entry and the
    // answer on return ("Y" = go to Enter Results); `dontShowAgain` set when its box was ticked.
    std::function<void(QString& answer, bool& dontShowAgain, qint16 count)> entriesWarning;
    // The results-entry set-up dialog frmenterresults, shown modal, then its Loader: true when the
    // director left it without OK.
    std::function<bool()> enterResultsSetup;
};

MainServices& mainServices();
