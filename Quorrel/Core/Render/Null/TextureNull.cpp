/*
 * Sets up null-backend textures with a CPU-side size, hit mask and pixel storage, but no device
 * memory. Each Create* call rejects a zero size. CreateFromData copies ARGB8888 rows, render
 * targets get no pixel storage, and dynamic textures get zeroed pixels that Lock and Unlock hand
 * out, one lock at a time. CreateFromPixels also builds the hit mask from an alpha threshold.
 */
#include "Quorrel/Core/Render/Null/TextureNull.h"

#include <cstring>

namespace render
{
QRResultEnum TextureNull::CreateFromData(uint32_t width, uint32_t height, PixelFormat format, const uint8_t* pixels,
                                         uint32_t pitch)
{
    // pitch is the byte length of a source row and must fit width four-byte pixels; for example,
    // width 100 needs a pitch of at least 400.
    if (width == 0 || height == 0 || !pixels || format != PixelFormat::ARGB8888 ||
        pitch / 4 < width)
        return QR_ERROR;
    mWidth = width;
    mHeight = height;
    mPixels.resize(static_cast<size_t>(width) * height);
    // The copy goes row by row so that any padding past width * 4 bytes is dropped, which leaves
    // the stored pixels tightly packed.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&mPixels[static_cast<size_t>(y) * width], pixels + static_cast<size_t>(y) * pitch,
                    static_cast<size_t>(width) * 4);
    ResetHitMask(false);
    return QR_OK;
}

QRResultEnum TextureNull::CreateRenderTargetTexture(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return QR_ERROR;
    mWidth = width;
    mHeight = height;
    // Render targets get no pixel storage, so GetPixels stays empty for them.
    mRenderTarget = true;
    return QR_OK;
}

QRResultEnum TextureNull::CreateDynamic(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0)
        return QR_ERROR;
    mWidth = width;
    mHeight = height;
    mDynamic = true;
    mPixels.assign(static_cast<size_t>(width) * height, 0);
    return QR_OK;
}

QRResultEnum TextureNull::Lock(uint32_t& pitch, uint8_t*& data, uint32_t& rowLength)
{
    // Only dynamic textures lock, and a second Lock before Unlock fails.
    if (!mDynamic || mLocked)
        return QR_ERROR;
    mLocked = true;
    // The pitch is exactly width * 4 bytes, because mPixels has no row padding.
    pitch = mWidth * 4;
    data = reinterpret_cast<uint8_t*>(mPixels.data());
    rowLength = mWidth;
    return QR_OK;
}

QRResultEnum TextureNull::Unlock()
{
    if (!mDynamic || !mLocked)
        return QR_ERROR;
    mLocked = false;
    return QR_OK;
}

QRResultEnum TextureNull::CreateFromPixels(uint32_t width, uint32_t height, const uint32_t* argb, uint32_t minAlpha)
{
    if (width == 0 || height == 0 || !argb)
        return QR_ERROR;
    mWidth = width;
    mHeight = height;
    mPixels.assign(argb, argb + static_cast<size_t>(width) * height);
    ResetHitMask(true);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if ((mPixels[static_cast<size_t>(y) * width + x] >> 24) >= minAlpha)
                SetHitBit(x, y);
    return QR_OK;
}
} // namespace render
