/*
 * Moves a dropped gem through appearing, lying and collecting on the gem's own clock. Collecting
 * interpolates from where the gem lay to the fixed counter point and clears alive once the flight
 * ends; setState must set it up first.
 */
#include "td/Sim/TDCrystallSpecial.h"


#include <algorithm>

void TDCrystallSpecial::update(float step)
{
    if (!alive)
        return;
    switch (state)
    {
    case Appearing:
        t += step;
        if (t > 1.0f)
        {
            t = 1.0f;
            state = Lying;
        }
        break;
    case Lying:
        t += step;
        // Dividing by kClockRate turns the gem's clock back into game seconds, the unit
        // kAutoCollectTime is measured in.
        lyingTime += step / kClockRate;
        break;
    case Collecting:
    {
        t += 5.0f * step;
        const float u = std::clamp(t, 0.0f, 1.0f);
        x = startX + (targetX - startX) * u;
        y = startY + (targetY - startY) * u;
        if (t > 1.0f)
            alive = false;
        break;
    }
    default: break;
    }
}

void TDCrystallSpecial::setState(int32_t newState, float delay01)
{
    state = newState;
    if (newState == Collecting)
    {
        // The negative start holds the gem still: with delay01 0.4, t reaches 0 only after 0.08
        // clock seconds.
        t = -delay01;
        startX = x;
        startY = y;
        targetX = kTargetX;
        targetY = kTargetY;
    }
}
