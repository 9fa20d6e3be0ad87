#pragma once

#include <QString>

// The special features of the setup (elements 41, 52 and 54): the league award-label feature and
// the two feature flags, kept "Y" or "N".

// The league award-label question (the main window's Ctrl+Alt+7): elements 41 and 17, then the save.
void leagueChord();

// Tidies elements 41, 52 and 54 ("Y"/"N") and asks the league question again when 41 is "Y".
void CheckSpecialFeatures();

// Start-up's replay of a feature switch found on: element 41 asks the league question again; the
// other flags keep their "Y".
void replayFeatureChord(int element);

namespace chordtext
{
inline constexpr const char* LeagueTitle = "Marrowdene League";
inline constexpr const char* SpecialText = "Special feature is active!";
inline constexpr const char* SpecialTitle = "Special";
QString leagueQuestion();
} // namespace chordtext
