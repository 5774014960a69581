// Backend index buffer of 16-bit or 32-bit indices.
#pragma once

#include "Quorrel/Core/Render/Buffer.h"

namespace render
{
class IndexBufferImpl : public Buffer
{
public:
    IndexBufferImpl(Render& render, uint32_t indexSize, uint32_t capacity, bool dynamic)
        : Buffer(render, indexSize, capacity, dynamic)
    {
    }

    uint32_t GetIndexSize() const { return GetElementSize(); }
};
} // namespace render
