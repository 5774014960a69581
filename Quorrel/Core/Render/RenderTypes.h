// The small enumerations shared by the renderer, its backends and its users:
// primitive types, blend modes, shader modes, clear flags, and the packed
// ARGB colour of vertices.
#pragma once

#include <algorithm>
#include <cstdint>

namespace render
{
enum class PrimitiveType : int
{
    PointList = 0,
    LineList = 1,
    LineStrip = 2,
    TriangleList = 3,
    TriangleStrip = 4,
    TriangleFan = 5,
    // No draw pending.
    None = 6,
};

// Vertices (or indices) per primitive as batching counts them. Strips and fans
// answer 0 because two of them can never be joined into one draw.
inline uint32_t VerticesPerPrimitive(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList: return 1;
    case PrimitiveType::LineList: return 2;
    case PrimitiveType::TriangleList: return 3;
    default: return 0;
    }
}

// Primitive count for n vertices (or n indices) of a type; 0 when n is too small.
inline uint32_t PrimitiveCountFor(PrimitiveType type, uint32_t n)
{
    switch (type)
    {
    case PrimitiveType::PointList: return n;
    case PrimitiveType::LineList: return n / 2;
    case PrimitiveType::LineStrip: return n >= 1 ? n - 1 : 0;
    case PrimitiveType::TriangleList: return n / 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return n >= 2 ? n - 2 : 0;
    default: return 0;
    }
}

enum class BlendMode : int
{
    // No blending: the texture colour alone.
    Opaque = 0,
    // Source alpha / inverse source alpha, texture times vertex colour.
    Alpha = 1,
    // Source alpha / one, texture times vertex colour.
    Additive = 2,
};

enum class ShaderMode : int
{
    // A shader chosen with Graphics::SetShader.
    Custom = 0,
    // Built-in: vertex colour times texture.
    Textured = 1,
    // Built-in: texture colour pulled towards the vertex colour by the tint amount.
    Tinted = 2,
};

enum ClearFlags : uint32_t
{
    kClearColor = 1,
    kClearDepth = 2,
    kClearStencil = 4,
};

// 32-bit ARGB, each channel the float value times 255, truncated. Values outside
// 0..1 are clamped first so that an overbright colour cannot wrap around.
inline uint32_t PackColor(float r, float g, float b, float a)
{
    auto channel = [](float v) -> uint32_t {
        v = std::clamp(v, 0.0f, 1.0f);
        return static_cast<uint32_t>(v * 255.0f);
    };
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Secondary vertex colour carrying the tint amount t (0..1): green = t, blue = 255 - t,
// which the tint program reads as the colour weight and the texture weight.
inline uint32_t PackTint(float t)
{
    const uint32_t b = static_cast<uint32_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f) & 0xFF;
    return (b << 8) | (255 - b);
}
} // namespace render
