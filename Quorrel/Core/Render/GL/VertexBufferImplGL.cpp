/*
 * Owns one GL buffer object and the vertex array that records its attribute layout. CreateDevice
 * builds both from the vertex format and releases whatever it made on any failure. DoLock and
 * DoUnlock map and unmap the whole buffer for the base class's locking. The destructor and
 * CreateDevice both go through ReleaseObjects, so creating again replaces the old objects.
 */
#include "Quorrel/Core/Render/GL/VertexBufferImplGL.h"

#include "Quorrel/Core/Render/GL/BufferGL.h"
#include "Quorrel/Core/Render/GL/RenderGL.h"

namespace render
{
VertexBufferImplGL::VertexBufferImplGL(RenderGL& render, const VertexFormat& format, uint32_t capacity, bool dynamic)
    : VertexBufferImpl(render, format, capacity, dynamic), mRenderGL(render)
{
}

VertexBufferImplGL::~VertexBufferImplGL()
{
    if (IsLocked())
        QRIgnore(gl::Unmap(mBuffer)); // the buffer is deleted next anyway
    ReleaseObjects();
}

void VertexBufferImplGL::ReleaseObjects()
{
    if (mVertexArray)
    {
        glDeleteVertexArrays(1, &mVertexArray);
        mVertexArray = 0;
        mRenderGL.ForgetVertexArray();
    }
    if (mBuffer)
    {
        glDeleteBuffers(1, &mBuffer);
        mBuffer = 0;
    }
    // No vertex array remains with an element buffer bound, so the serial returns to 0 and the
    // next draw binds its index buffer again.
    mBoundIndexSerial = 0;
}

bool VertexBufferImplGL::CreateDevice()
{
    ReleaseObjects();
    // Capacity is widened to size_t before the multiply, so the byte size is not computed in 32
    // bits.
    mBuffer = gl::CreateBufferObject(static_cast<size_t>(GetCapacity()) * GetElementSize(), IsDynamic());
    if (!mBuffer)
        return false;
    glGenVertexArrays(1, &mVertexArray);
    if (!mVertexArray)
    {
        ReleaseObjects();
        return false;
    }
    glBindVertexArray(mVertexArray);
    // The binding just made bypasses the render's own binding calls, so the render is told to
    // forget the vertex array it last recorded.
    mRenderGL.ForgetVertexArray();
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    const GLsizei stride = static_cast<GLsizei>(GetFormat().GetStride());
    GLuint nextTexCoord = kTexCoordLocation;
    for (const VertexElement& e : GetFormat().GetElements())
    {
        // The byte offset within a vertex travels in the pointer argument, as GL reads it while a
        // buffer is bound to GL_ARRAY_BUFFER.
        const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(e.offset));
        switch (e.usage)
        {
        case VertexUsage::PositionXYZ:
        case VertexUsage::PositionXYZW:
            glEnableVertexAttribArray(kPositionLocation);
            glVertexAttribPointer(kPositionLocation, static_cast<GLint>(e.components), GL_FLOAT, GL_FALSE, stride,
                                  offset);
            break;
        case VertexUsage::Normal:
            glEnableVertexAttribArray(kNormalLocation);
            glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride, offset);
            break;
        case VertexUsage::Diffuse:
        case VertexUsage::Specular:
        {
            // Packed 0xAARRGGBB: bytes B, G, R, A in memory, which GL_BGRA reads
            // into an (r, g, b, a) vector of 0..1 values.
            const GLuint location = e.usage == VertexUsage::Diffuse ? kDiffuseLocation : kSpecularLocation;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset);
            break;
        }
        case VertexUsage::TexCoord:
            glEnableVertexAttribArray(nextTexCoord);
            glVertexAttribPointer(nextTexCoord, static_cast<GLint>(e.components), GL_FLOAT, GL_FALSE, stride, offset);
            // Texture sets skip the normal's location: three TexCoord elements get 3, 5 and 6.
            nextTexCoord = nextTexCoord == kTexCoordLocation ? kNormalLocation + 1 : nextTexCoord + 1;
            break;
        }
    }
    // The attribute pointers already hold the buffer, so unbinding keeps the recorded layout and
    // stops later calls from editing this vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // One check covers every call above; on failure neither object is kept.
    if (!mRenderGL.CheckError("vertex buffer creation"))
    {
        ReleaseObjects();
        return false;
    }
    return true;
}

QRResultEnum VertexBufferImplGL::DoLock(uint8_t*& data)
{
    return gl::MapWhole(mBuffer, static_cast<size_t>(GetCapacity()) * GetElementSize(), data);
}

QRResultEnum VertexBufferImplGL::DoUnlock()
{
    return gl::Unmap(mBuffer);
}
} // namespace render
