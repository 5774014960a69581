// The two triangles of a quad whose corners are four consecutive vertices
// (top left, top right, bottom right, bottom left), as six list indices.
#pragma once

#include <cstdint>

namespace render
{
template <class Index>
inline void WriteQuadIndices(Index* out, uint32_t firstVertex)
{
    const Index b = static_cast<Index>(firstVertex);
    out[0] = b;
    out[1] = static_cast<Index>(b + 1);
    out[2] = static_cast<Index>(b + 2);
    out[3] = b;
    out[4] = static_cast<Index>(b + 2);
    out[5] = static_cast<Index>(b + 3);
}
} // namespace render
