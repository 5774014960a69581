// Whom an attacking tower shoots among the units it reaches. First is the standing
// order (the current target, the selected unit, flyers, the weakest, the nearest);
// the others pick by their own measure and fall back to that order on a tie.
#pragma once

#include <cstdint>

enum class TargetMode : int32_t
{
    First = 0,
    Last,      // farthest from the goal along its way
    Strongest, // most hit points left
    Weakest,   // fewest hit points left
    Closest,   // nearest to the tower
};

inline constexpr int32_t kTargetModeCount = 5;

inline constexpr bool isTargetMode(int32_t value)
{
    return value >= 0 && value < kTargetModeCount;
}

// The mode after this one, Closest wrapping round to First (the menu button's cycle).
inline constexpr TargetMode nextTargetMode(TargetMode mode)
{
    return static_cast<TargetMode>((static_cast<int32_t>(mode) + 1) % kTargetModeCount);
}
