// An element buffer object of 16-bit or 32-bit indices. It is bound into the
// vertex array of whichever vertex buffer a draw uses; its serial number (never
// reused, unlike GL names) tells whether that binding is still current.
#pragma once

#include "Quorrel/Core/Render/IndexBufferImpl.h"

#include <epoxy/gl.h>

namespace render
{
class RenderGL;

class IndexBufferImplGL : public IndexBufferImpl
{
public:
    IndexBufferImplGL(RenderGL& render, uint32_t indexSize, uint32_t capacity, bool dynamic);
    ~IndexBufferImplGL() override;

    // Creates the buffer object; false on a GL failure.
    bool CreateDevice();

    GLuint GetBufferName() const { return mBuffer; }
    GLenum GetIndexType() const { return GetIndexSize() == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }
    uint64_t GetSerial() const { return mSerial; }

protected:
    QRResultEnum DoLock(uint8_t*& data) override;
    QRResultEnum DoUnlock() override;

private:
    RenderGL& mRenderGL;
    GLuint mBuffer = 0;
    uint64_t mSerial;
};
} // namespace render
