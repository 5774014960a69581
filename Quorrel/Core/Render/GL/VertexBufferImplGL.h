// A vertex buffer object with its own vertex array object, which holds the
// attribute layout of the buffer's vertex format. Locking maps the whole
// buffer with invalidation, so a dynamic buffer refilled every frame gets
// fresh storage (orphaning) instead of waiting for the draws of the last frame.
#pragma once

#include "Quorrel/Core/Render/VertexBufferImpl.h"

#include <epoxy/gl.h>

namespace render
{
class RenderGL;

class VertexBufferImplGL : public VertexBufferImpl
{
public:
    // Attribute locations by element usage; programs name their inputs after the
    // elements ("pos", "diff", "spec", "tutv", "norm") and are linked with these.
    static constexpr GLuint kPositionLocation = 0;
    static constexpr GLuint kDiffuseLocation = 1;
    static constexpr GLuint kSpecularLocation = 2;
    static constexpr GLuint kTexCoordLocation = 3; // further sets follow at 5, 6, ...
    static constexpr GLuint kNormalLocation = 4;

    VertexBufferImplGL(RenderGL& render, const VertexFormat& format, uint32_t capacity, bool dynamic);
    ~VertexBufferImplGL() override;

    // Creates the buffer object and the vertex array; false on a GL failure.
    bool CreateDevice();

    GLuint GetBufferName() const { return mBuffer; }
    GLuint GetVertexArray() const { return mVertexArray; }
    // Serial of the index buffer last bound into this vertex array (0: none).
    uint64_t GetBoundIndexSerial() const { return mBoundIndexSerial; }
    void SetBoundIndexSerial(uint64_t serial) { mBoundIndexSerial = serial; }

protected:
    QRResultEnum DoLock(uint8_t*& data) override;
    QRResultEnum DoUnlock() override;

private:
    void ReleaseObjects();

    RenderGL& mRenderGL;
    GLuint mBuffer = 0;
    GLuint mVertexArray = 0;
    uint64_t mBoundIndexSerial = 0;
};
} // namespace render
