/*
 * Holds the GL texture behind a Texture, and a framebuffer for render targets. There are three
 * kinds: static images uploaded once from ARGB data, render targets, and dynamic textures edited
 * through a zeroed CPU copy. Every creation path goes through CreateStorage, which frees the old
 * objects first, so a texture can be created again in place. Release frees only render-target and
 * dynamic objects; Recreate rebuilds them from the stored size and kind. Lock hands out the CPU
 * copy and Unlock uploads all of it. Texture names are bound and forgotten through RenderGL so its
 * binding record stays correct.
 */
#include "Quorrel/Core/Render/GL/TextureGL.h"

#include "Quorrel/Core/Render/GL/RenderGL.h"

namespace render
{
TextureGL::TextureGL(RenderGL& render) : Texture(render), mRenderGL(render)
{
}

TextureGL::~TextureGL()
{
    ReleaseObjects();
}

void TextureGL::ReleaseObjects()
{
    if (mFramebuffer)
    {
        glDeleteFramebuffers(1, &mFramebuffer);
        // Names are zeroed so ReleaseObjects can run again safely from the destructor, from
        // Release and after a failed creation.
        mFramebuffer = 0;
    }
    if (mTexture)
    {
        // RenderGL forgets the name before it is deleted, because GL may give the same name to a
        // later texture.
        mRenderGL.ForgetTexture(mTexture);
        glDeleteTextures(1, &mTexture);
        mTexture = 0;
    }
}

bool TextureGL::CreateStorage(uint32_t width, uint32_t height, const void* pixels, GLint rowLength)
{
    ReleaseObjects();
    // Clears earlier errors so the check after the upload reports only this creation.
    mRenderGL.CheckError(nullptr);
    glGenTextures(1, &mTexture);
    if (!mTexture)
        return false;
    // The calls below work on the texture bound to GL_TEXTURE_2D, so it is bound first, through
    // RenderGL so its record of unit 0 stays correct.
    mRenderGL.BindTexture(0, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Base and max level 0 declare a single mip level, so the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row length in pixels lets GL skip the padding at the end of each row: a pitch of 1032 for
    // width 256 gives 258. A value of 0 means rows are exactly width pixels long.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    // 0xAARRGGBB values are the bytes B, G, R, A on this little-endian machine.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_BGRA,
                 GL_UNSIGNED_BYTE, pixels);
    // Reset to 0 so later uploads that expect tightly packed rows are not affected.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (!mRenderGL.CheckError("texture creation"))
    {
        // On a GL error the objects are freed and mTexture is left at 0.
        ReleaseObjects();
        return false;
    }
    return true;
}

bool TextureGL::CreateFramebuffer()
{
    glGenFramebuffers(1, &mFramebuffer);
    if (!mFramebuffer)
        return false;
    GLint previous = 0;
    // The previous draw binding is read first and bound again at the end, so creating a target
    // does not change where playback draws.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete)
    {
        // A new target starts cleared, as a fresh device surface would.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor box, so the scissor test is turned off for the clear and
        // turned back on afterwards.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete && mRenderGL.CheckError("render target creation");
}

QRResultEnum TextureGL::CreateFromData(uint32_t width, uint32_t height, PixelFormat format, const uint8_t* pixels,
                                       uint32_t pitch)
{
    // Only ARGB8888 is accepted. The pitch must hold width*4 bytes; the product is computed in 64
    // bits so a width near 2^30 cannot wrap.
    if (width == 0 || height == 0 || !pixels || format != PixelFormat::ARGB8888 ||
        pitch < static_cast<uint64_t>(width) * 4)
        return QR_ERROR;
    std::vector<uint8_t> packed;
    const uint8_t* source = pixels;
    GLint rowLength = static_cast<GLint>(pitch / 4);
    // GL_UNPACK_ROW_LENGTH counts whole pixels, so it can describe a pitch only when the pitch
    // divides by 4. A pitch of 1030 for width 256 is repacked and uploaded with row length 256.
    if (pitch % 4 != 0)
    {
        // Rows that do not start on a pixel boundary: repack them tightly.
        packed.resize(static_cast<size_t>(width) * height * 4);
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(width) * 4,
                        packed.data() + static_cast<size_t>(y) * width * 4);
        source = packed.data();
        rowLength = static_cast<GLint>(width);
    }
    if (!CreateStorage(width, height, source, rowLength))
        return QR_ERROR;
    // Size and kind are recorded only after the storage has been created.
    mWidth = width;
    mHeight = height;
    mRenderTarget = false;
    mDynamic = false;
    return QR_OK;
}

QRResultEnum TextureGL::CreateRenderTargetTexture(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return QR_ERROR;
    // A null pixel pointer leaves the contents undefined until CreateFramebuffer clears them. If
    // the framebuffer fails, the texture created first is freed here as well.
    if (!CreateStorage(width, height, nullptr, 0) || !CreateFramebuffer())
    {
        ReleaseObjects();
        return QR_ERROR;
    }
    mWidth = width;
    mHeight = height;
    mRenderTarget = true;
    mDynamic = false;
    ResetHitMask(false);
    return QR_OK;
}

QRResultEnum TextureGL::CreateDynamic(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return QR_ERROR;
    // The zeroed copy is also the initial image, so GL and the copy start the same; Lock hands out
    // this buffer.
    mShadow.assign(static_cast<size_t>(width) * height * 4, 0);
    if (!CreateStorage(width, height, mShadow.data(), 0))
    {
        mShadow.clear();
        return QR_ERROR;
    }
    mWidth = width;
    mHeight = height;
    mDynamic = true;
    mRenderTarget = false;
    ResetHitMask(false);
    return QR_OK;
}

void TextureGL::Release()
{
    // Static images keep no copy of their pixels to be rebuilt from, so they are never freed here.
    if (mRenderTarget || mDynamic)
        ReleaseObjects();
}

QRResultEnum TextureGL::Recreate()
{
    if (mTexture)
        return QR_OK;
    if (mRenderTarget)
        return CreateStorage(mWidth, mHeight, nullptr, 0) && CreateFramebuffer() ? QR_OK : QR_ERROR;
    if (mDynamic)
    {
        // The copy is zeroed so the rebuilt texture starts blank, and earlier edits are lost.
        std::fill(mShadow.begin(), mShadow.end(), uint8_t{0});
        return CreateStorage(mWidth, mHeight, mShadow.data(), 0) ? QR_OK : QR_ERROR;
    }
    return QR_OK;
}

QRResultEnum TextureGL::Lock(uint32_t& pitch, uint8_t*& data, uint32_t& rowLength)
{
    // A second Lock before Unlock fails, as does locking a texture that is not dynamic or whose
    // copy is empty.
    if (!mDynamic || mLocked || mShadow.empty())
        return QR_ERROR;
    mLocked = true;
    // Pitch is in bytes and row length in pixels: width 100 gives a pitch of 400 and a row length
    // of 100.
    pitch = mWidth * 4;
    data = mShadow.data();
    rowLength = mWidth;
    return QR_OK;
}

QRResultEnum TextureGL::Unlock()
{
    if (!mDynamic || !mLocked)
        return QR_ERROR;
    // The lock ends even when the texture has been released; the edits then stay only in the copy,
    // which Recreate later zeroes.
    mLocked = false;
    if (!mTexture)
        return QR_ERROR;
    mRenderGL.CheckError(nullptr);
    mRenderGL.BindTexture(0, mTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The copy is tightly packed, so row length 0 is used and the whole image is replaced in one
    // call.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(mWidth), static_cast<GLsizei>(mHeight), GL_BGRA,
                    GL_UNSIGNED_BYTE, mShadow.data());
    return mRenderGL.CheckError("texture upload") ? QR_OK : QR_ERROR;
}
} // namespace render
