#pragma once

#include "store/specialfeatures.h"

#include <QString>

// The main window's hidden maintenance chords and CheckSpecialFeatures. The key code is Qt's
// (Qt::Key_T, Qt::Key_7, Qt::Key_F1); the modifier mask is the system's: 1 Shift, 2 Ctrl, 4 Alt,
// matched exactly (a chord with a modifier too many or too few does nothing).
//
// The chords that switch the sync endpoint (T, L, S, A) and the sync-id reset (D) act only on the
// main computer (network level 1) and never while start-up runs; the manual upgrade (U) is the
// upgrade check's, which refuses every level but 1 itself.

namespace chordmask
{
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
inline constexpr int Other = 8; // a modifier the system had no bit for (Meta): matches no chord
} // namespace chordmask

// The main window's key-down handler: runs the chord of keyCode with the mask; sets keyCode to 0
// when it consumed the key (F1). The upgrade chords ask the notifier's upgrade requests; the country
// chord announces the new country label.
void MainKeyDown(int& keyCode, int shiftMask);

// The sync-id reset chord (Ctrl+Shift+Alt+D) on its own.
void resetSyncIds();

namespace chordtext
{
inline constexpr const char* HelpTitle = "Brief Help...";
inline constexpr const char* TestOn = "TEST Mode is now ON.";
inline constexpr const char* AskTestUpgrade = "Check for TEST Upgrade?";
inline constexpr const char* LiveOn = "LIVE Mode is now ON.";
inline constexpr const char* LiveWarning1 = "Please do not inadvertently SYNC TO LIVE";
inline constexpr const char* LiveWarning2 = "Don't forget that you are set for LIVE SYNCING";
inline constexpr const char* StagingOn = "STAGING Mode is now ON.";
inline constexpr const char* AskAustralia = "Change to Australia's BW  url?";
inline constexpr const char* AskUsa = "Change to USA's BW  url?";
inline constexpr const char* AusLabel = "AUS Version";
inline constexpr const char* UsaLabel = "USA Version";
inline constexpr const char* ResetTitle = "WAIT!";
inline constexpr const char* ResetAsk = "SURE you want to re-set DBID's one group at a time?";
inline constexpr const char* ResetMeet = "Re Set MEET to a NEW, DIFFERENT MEET";
inline constexpr const char* ResetMeetSure = "Are you sure you want to Re Set to a NEW, DIFFERENT MEET";
inline constexpr const char* Done = "Done";
QString helpText();
QString countryDone();
} // namespace chordtext
