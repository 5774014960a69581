// Small geometry helpers shared by towers, projectiles and modifiers.
#pragma once

#include <cmath>

namespace combat
{
inline float Dist2(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    return dx * dx + dy * dy;
}

inline float Dist(float ax, float ay, float bx, float by)
{
    return std::sqrt(Dist2(ax, ay, bx, by));
}

// Strictly closer than reach.
inline bool Within(float ax, float ay, float bx, float by, float reach)
{
    return reach > 0.0f && Dist2(ax, ay, bx, by) < reach * reach;
}

// A sheet number that must be positive to be used as a period, speed or rate;
// anything else (0, negative, not a number) falls back.
inline float PositiveOr(float value, float fallback)
{
    return (value > 0.0f && std::isfinite(value)) ? value : fallback;
}
} // namespace combat
