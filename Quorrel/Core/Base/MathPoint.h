// Small value types for positions and shader constants: a 2D point and a
// four-component vector (x, y, z, w).
#pragma once

namespace math
{
struct Point2
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Point2&) const = default;
};

struct Point4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Point4&) const = default;
};
} // namespace math
