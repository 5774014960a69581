// A texture of the OpenGL backend. Pictures are RGBA8 textures filled from
// 0xAARRGGBB pixels; render targets also own a framebuffer object; dynamic
// textures keep a CPU copy that Lock hands out and Unlock uploads. Render
// targets are drawn upside down (see ShaderImplGL), so that row 0 of every
// texture is the top row of its picture.
#pragma once

#include "Quorrel/Core/Render/Texture.h"

#include <epoxy/gl.h>

#include <vector>

namespace render
{
class RenderGL;

class TextureGL : public Texture
{
public:
    explicit TextureGL(RenderGL& render);
    ~TextureGL() override;

    QRResultEnum CreateFromData(uint32_t width, uint32_t height, PixelFormat format, const uint8_t* pixels,
                                uint32_t pitch) override;
    QRResultEnum CreateRenderTargetTexture(uint32_t width, uint32_t height) override;
    QRResultEnum CreateDynamic(uint32_t width, uint32_t height) override;
    // Render-target and dynamic textures give up their GL objects (a mode
    // switch) and get them back at the same size, their contents cleared.
    void Release() override;
    QRResultEnum Recreate() override;
    QRResultEnum Lock(uint32_t& pitch, uint8_t*& data, uint32_t& rowLength) override;
    QRResultEnum Unlock() override;

    GLuint GetName() const { return mTexture; }
    GLuint GetFramebuffer() const { return mFramebuffer; }

private:
    // A texture of the size with the sampling the renderer uses (linear, clamped).
    bool CreateStorage(uint32_t width, uint32_t height, const void* pixels, GLint rowLength);
    bool CreateFramebuffer();
    void ReleaseObjects();

    RenderGL& mRenderGL;
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;
    std::vector<uint8_t> mShadow;
    bool mLocked = false;
};
} // namespace render
