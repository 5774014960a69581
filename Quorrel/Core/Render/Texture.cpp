/*
 * Ties each texture's lifetime to its render's registry and keeps the hit mask, one bit per pixel
 * in ceil(width * height / 8) bytes.
 */
#include "Quorrel/Core/Render/Texture.h"

#include "Quorrel/Core/Render/Render.h"

#include <utility>

namespace render
{
Texture::Texture(Render& render) : mRender(render)
{
    mRender.RegisterTexture(this);
}

Texture::~Texture()
{
    mRender.UnregisterTexture(this);
}

bool Texture::HitTest(int x, int y) const
{
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= mWidth || static_cast<uint32_t>(y) >= mHeight)
        return false;
    // Example: width 10, (3, 2) gives n 23, so byte 2, bit 7; an empty or short mask reads as no
    // hit.
    const size_t n = static_cast<size_t>(y) * mWidth + static_cast<size_t>(x);
    if ((n >> 3) >= mHitMask.size())
        return false;
    return (mHitMask[n >> 3] >> (n & 7)) & 1;
}

void Texture::ResetHitMask(bool allocate)
{
    mHitMask.clear();
    if (allocate)
        mHitMask.assign((static_cast<size_t>(mWidth) * mHeight + 7) / 8, 0);
}

QRResultEnum Texture::SetHitMask(std::vector<uint8_t> mask)
{
    if (mask.size() != (static_cast<size_t>(mWidth) * mHeight + 7) / 8)
    {
        // A wrong size also drops any earlier mask, so HitTest then reports no hits.
        mHitMask.clear();
        return QR_ERROR;
    }
    mHitMask = std::move(mask);
    return QR_OK;
}
} // namespace render
