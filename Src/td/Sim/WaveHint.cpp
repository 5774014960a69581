/*
 * Turns a spawn position into a marker clamped to the screen, flipped left past x 512 and upward
 * past y 700.
 */
#include "td/Sim/WaveHint.h"

#include <algorithm>

void WaveHint::addMarker(float x, float y)
{
    WaveHintMarker marker;
    marker.x = static_cast<int>(std::clamp(x, 0.0f, 1024.0f));
    marker.y = static_cast<int>(std::clamp(y, 0.0f, 760.0f));
    marker.extendLeft = marker.x > 512;
    marker.extendUp = marker.y > 700;
    markers.push_back(marker);
}
