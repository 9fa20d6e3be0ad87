#pragma once

#include <span>

// The standard lane-order patterns: for a pool of n lanes (1..12), the lane given to the fastest
// entrant of a heat, then the next fastest, and so on, filling from the centre lanes outwards.
inline constexpr int StandardPatternCount = 12;

// The pattern for `lanes` lanes (n numbers); empty outside 1..12.
std::span<const int> standardLanePattern(int lanes);
