// Vertex for copying render targets: position (x, y, z, w) and one texture
// coordinate set. It has no dynamic cache.
#pragma once

#include <cstdint>

namespace render
{
class VertexFormat;

struct SVertexRT
{
    static constexpr uint32_t kFormatId = 2;
    static constexpr uint32_t kMainCapacity = 0;
    static constexpr uint32_t kOverflowCapacity = 0;

    float x, y, z, w;
    float tu, tv;

    static const VertexFormat& Format();
};
static_assert(sizeof(SVertexRT) == 24);
} // namespace render
