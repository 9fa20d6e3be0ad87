#pragma once

// Tells a network operator that the feature is the main computer's alone.
void NotAllowed();

inline constexpr const char* NotAllowedTitle = "Not Allowed";
inline constexpr const char* NotAllowedText = "Network user without permission to use this feature.";
