// Axis-aligned rectangle (x, y, width, height) in float pixels, plus the
// grow-by-point bounding box used by text and particle measurements.
#pragma once

#include <algorithm>
#include <limits>

namespace math
{
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
};

// Bounding box grown point by point; empty until the first point.
struct BoundingBox
{
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();

    void Reset() { *this = BoundingBox(); }
    bool IsEmpty() const { return minX > maxX; }
    void Grow(float px, float py)
    {
        minX = std::min(minX, px);
        minY = std::min(minY, py);
        maxX = std::max(maxX, px);
        maxY = std::max(maxY, py);
    }
};
} // namespace math
