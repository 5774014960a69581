// Screen-space vertex of images, glyphs and particles: transformed position
// (x, y, z, w), diffuse colour, secondary colour (tint weights) and one
// texture coordinate set.
#pragma once

#include <cstdint>

namespace render
{
class VertexFormat;

struct SVertex2D
{
    static constexpr uint32_t kFormatId = 0;
    static constexpr uint32_t kMainCapacity = 40960;
    static constexpr uint32_t kOverflowCapacity = 10240;

    float x, y, z, w;
    uint32_t diff;
    uint32_t spec;
    float tu, tv;

    static const VertexFormat& Format();
};
static_assert(sizeof(SVertex2D) == 32);
} // namespace render
