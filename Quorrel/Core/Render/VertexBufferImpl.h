// Backend vertex buffer: a Buffer that also knows its vertex format.
#pragma once

#include "Quorrel/Core/Render/Buffer.h"
#include "Quorrel/Core/Render/VertexFormat.h"

namespace render
{
class VertexBufferImpl : public Buffer
{
public:
    VertexBufferImpl(Render& render, const VertexFormat& format, uint32_t capacity, bool dynamic)
        : Buffer(render, format.GetStride(), capacity, dynamic), mFormat(format)
    {
    }

    const VertexFormat& GetFormat() const { return mFormat; }
    uint32_t GetFormatId() const { return mFormat.GetId(); }

private:
    const VertexFormat& mFormat;
};
} // namespace render
