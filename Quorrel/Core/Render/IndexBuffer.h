// Owning, typed wrapper around one backend index buffer of index type I
// (unsigned short or unsigned int).
#pragma once

#include "Quorrel/Core/Render/IndexBufferImpl.h"

#include <memory>

namespace render
{
class Render;
std::unique_ptr<IndexBufferImpl> CreateIndexBufferImpl(Render& render, uint32_t indexSize, uint32_t count,
                                                       bool dynamic);

template <class I>
class IndexBuffer
{
public:
    static_assert(sizeof(I) == 2 || sizeof(I) == 4);
    using Element = I;
    using Impl = IndexBufferImpl;

    QRResultEnum Create(Render& render, uint32_t count, bool dynamic)
    {
        mImpl = CreateIndexBufferImpl(render, sizeof(I), count, dynamic);
        return mImpl ? QR_OK : QR_ERROR;
    }

    Impl* Get() const { return mImpl.get(); }

private:
    std::unique_ptr<Impl> mImpl;
};
} // namespace render
