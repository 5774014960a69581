#include "Quorrel/Core/Render/GL/BufferGL.h"

namespace render::gl
{
GLuint CreateBufferObject(size_t bytes, bool dynamic)
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    if (!buffer)
        return 0;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr,
                 dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR)
    {
        glDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

QRResultEnum MapWhole(GLuint buffer, size_t bytes, uint8_t*& data)
{
    if (!buffer)
        return QR_ERROR;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    // Invalidation lets the driver hand out fresh storage while the draws of the
    // previous frame still read the old one.
    void* p = glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                               GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    data = static_cast<uint8_t*>(p);
    return p ? QR_OK : QR_ERROR;
}

QRResultEnum Unmap(GLuint buffer)
{
    if (!buffer)
        return QR_ERROR;
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    const GLboolean ok = glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // GL_FALSE: the storage was lost while mapped; the contents are undefined.
    return ok == GL_TRUE ? QR_OK : QR_ERROR;
}

uint64_t NextBufferSerial()
{
    static uint64_t next = 0;
    return ++next;
}
} // namespace render::gl
