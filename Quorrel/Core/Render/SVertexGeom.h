// Untextured vertex of lines and filled rectangles: position (x, y, z) and a
// diffuse colour.
#pragma once

#include <cstdint>

namespace render
{
class VertexFormat;

struct SVertexGeom
{
    static constexpr uint32_t kFormatId = 1;
    static constexpr uint32_t kMainCapacity = 5120;
    static constexpr uint32_t kOverflowCapacity = 1024;

    float x, y, z;
    uint32_t diff;

    static const VertexFormat& Format();
};
static_assert(sizeof(SVertexGeom) == 16);
} // namespace render
