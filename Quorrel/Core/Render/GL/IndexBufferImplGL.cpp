/*
 * Backs IndexBufferImpl with an OpenGL buffer object made through the shared BufferGL helpers. Its
 * size in bytes is capacity times element size. The serial is drawn at construction, before any GL
 * object exists.
 */
#include "Quorrel/Core/Render/GL/IndexBufferImplGL.h"

#include "Quorrel/Core/Render/GL/BufferGL.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"

namespace render
{
IndexBufferImplGL::IndexBufferImplGL(RenderGL& render, uint32_t indexSize, uint32_t capacity, bool dynamic)
    : IndexBufferImpl(render, indexSize, capacity, dynamic), mRenderGL(render), mSerial(gl::NextBufferSerial())
{
}

IndexBufferImplGL::~IndexBufferImplGL()
{
    if (mBuffer)
    {
        if (IsLocked())
            QRIgnore(gl::Unmap(mBuffer)); // the buffer is deleted next anyway
        glDeleteBuffers(1, &mBuffer);
    }
}

bool IndexBufferImplGL::CreateDevice()
{
    mBuffer = gl::CreateBufferObject(static_cast<size_t>(GetCapacity()) * GetElementSize(), IsDynamic());
    return mBuffer != 0;
}

QRResultEnum IndexBufferImplGL::DoLock(uint8_t*& data)
{
    // Each lock maps the entire buffer with its old contents discarded, so whatever a caller draws
    // from must be written again after every lock.
    return gl::MapWhole(mBuffer, static_cast<size_t>(GetCapacity()) * GetElementSize(), data);
}

QRResultEnum IndexBufferImplGL::DoUnlock()
{
    return gl::Unmap(mBuffer);
}
} // namespace render
