// Owning, typed wrapper around one backend vertex buffer of vertex type V.
#pragma once

#include "Quorrel/Core/Render/VertexBufferImpl.h"

#include <memory>

namespace render
{
class Render;
// Builds the backend buffer; Create treats a null result as failure.
std::unique_ptr<VertexBufferImpl> CreateVertexBufferImpl(Render& render, const VertexFormat& format,
                                                         uint32_t count, bool dynamic);

template <class V>
class VertexBuffer
{
public:
    using Element = V;
    using Impl = VertexBufferImpl;

    QRResultEnum Create(Render& render, uint32_t count, bool dynamic)
    {
        // V::Format() supplies the registered layout, so stride and format id follow V's
        // registration; a previous impl is destroyed when replaced.
        mImpl = CreateVertexBufferImpl(render, V::Format(), count, dynamic);
        return mImpl ? QR_OK : QR_ERROR;
    }

    Impl* Get() const { return mImpl.get(); }

private:
    // Empty until Create succeeds, so Get returns null before then.
    std::unique_ptr<Impl> mImpl;
};
} // namespace render
