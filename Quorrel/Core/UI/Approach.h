// Moves a fade value towards its target by at most one step; true once there.
#pragma once

#include <cmath>

namespace gui
{
inline bool Approach(float& value, float step, float target)
{
    if (value == target)
        return true;
    if (std::fabs(target - value) < step)
    {
        value = target;
        return true;
    }
    value += value < target ? step : -step;
    return false;
}
} // namespace gui
