/*
 * Looks up a constant table in which row n - 1 holds the pattern for n lanes.
 */
#include "store/lanepatterns.h"

namespace
{
const int kPatterns[StandardPatternCount][StandardPatternCount] = {
    {1},
    {1, 2},
    {2, 3, 1},
    {2, 3, 1, 4},
    {3, 4, 2, 5, 1},
    {3, 4, 2, 5, 1, 6},
    {4, 5, 3, 6, 2, 7, 1},
    {4, 5, 3, 6, 2, 7, 1, 8},
    {5, 6, 4, 7, 3, 8, 2, 9, 1},
    {5, 6, 4, 7, 3, 8, 2, 9, 1, 10},
    {6, 7, 5, 8, 4, 9, 3, 10, 2, 11, 1},
    {6, 7, 5, 8, 4, 9, 3, 10, 2, 11, 1, 12},
};
} // namespace

std::span<const int> standardLanePattern(int lanes)
{
    if (lanes < 1 || lanes > StandardPatternCount)
        return {};
    // Shorter rows are padded with zeros, so the span ends after `lanes` numbers; it points into
    // static storage.
    return std::span<const int>(kPatterns[lanes - 1], static_cast<size_t>(lanes));
}
