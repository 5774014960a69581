// Vertex and index buffers of the null backend: plain memory that a test can
// read back after the frame.
#pragma once

#include "Quorrel/Core/Render/IndexBufferImpl.h"
#include "Quorrel/Core/Render/VertexBufferImpl.h"

#include <memory>

namespace render
{
class VertexBufferImplNull : public VertexBufferImpl
{
public:
    // The trailing () zero-fills capacity * stride bytes, so unwritten vertices read back as
    // zeros.
    VertexBufferImplNull(Render& render, const VertexFormat& format, uint32_t capacity, bool dynamic)
        : VertexBufferImpl(render, format, capacity, dynamic),
          mData(new uint8_t[static_cast<size_t>(capacity) * format.GetStride()]())
    {
    }

    const uint8_t* GetData() const { return mData.get(); }
    template <class V>
    const V* As() const
    {
        // Reinterprets the bytes as vertices of type V; V must match the format's stride.
        return reinterpret_cast<const V*>(mData.get());
    }

protected:
    // Every lock hands out the same whole buffer and unlock does nothing, so written data stays
    // for later reads.
    QRResultEnum DoLock(uint8_t*& data) override
    {
        data = mData.get();
        return QR_OK;
    }
    QRResultEnum DoUnlock() override { return QR_OK; }

private:
    std::unique_ptr<uint8_t[]> mData;
};

class IndexBufferImplNull : public IndexBufferImpl
{
public:
    IndexBufferImplNull(Render& render, uint32_t indexSize, uint32_t capacity, bool dynamic)
        : IndexBufferImpl(render, indexSize, capacity, dynamic),
          mData(new uint8_t[static_cast<size_t>(capacity) * indexSize]())
    {
    }

    const uint8_t* GetData() const { return mData.get(); }
    uint32_t GetIndex(uint32_t i) const
    {
        // The stored width picks the read, so 16-bit and 32-bit buffers are both returned as
        // uint32_t.
        if (GetIndexSize() == 2)
            return reinterpret_cast<const uint16_t*>(mData.get())[i];
        return reinterpret_cast<const uint32_t*>(mData.get())[i];
    }

protected:
    QRResultEnum DoLock(uint8_t*& data) override
    {
        data = mData.get();
        return QR_OK;
    }
    QRResultEnum DoUnlock() override { return QR_OK; }

private:
    std::unique_ptr<uint8_t[]> mData;
};
} // namespace render
