/*
 * Picks the target to jump to by scanning every target once and keeping the best so far, with a
 * target inside the cone always winning over one outside it.
 */
#include "td/Screens/PointerTargets.h"

#include <cmath>
#include <limits>

int NextPointerTarget(std::span<const PointerTarget> targets, float x, float y, int dx, int dy)
{
    // Less than this ahead is where the pointer already is.
    constexpr float kAhead = 4.0f;
    int best = -1;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const float offX = targets[i].x - x;
        const float offY = targets[i].y - y;
        // For a unit axis direction, ahead is the distance along it and aside the distance off the
        // line; from (0,0) with dx=1, a target at (10,5) has ahead 10, aside 5, and is in the cone
        // with score 20, while (8,12) is outside the cone with score 32.
        const float ahead = offX * static_cast<float>(dx) + offY * static_cast<float>(dy);
        // Written as a negation so that a NaN offset is skipped too.
        if (!(ahead > kAhead))
            continue;
        const float aside = std::fabs(offX * static_cast<float>(dy) - offY * static_cast<float>(dx));
        // Far more aside than ahead is another direction altogether.
        if (aside > 2.0f * ahead)
            continue;
        const bool inCone = aside <= ahead;
        const float score = ahead + 2.0f * aside;
        // The strict comparison keeps the earlier target when scores tie.
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore))
        {
            best = static_cast<int>(i);
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}
