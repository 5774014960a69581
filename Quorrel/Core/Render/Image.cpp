/*
 * Builds images from a texture or a loaded picture. For atlas regions it also works out where the
 * region lies in texture pixels and how the picture's size compares with it.
 */
#include "Quorrel/Core/Render/Image.h"

#include "Quorrel/Core/Render/Texture.h"

#include <cmath>
#include <utility>

namespace render
{
Image::Image(Texture* texture, uint32_t width, uint32_t height) : mTexture(texture), mWidth(width), mHeight(height)
{
}

namespace
{
// Sizes of a description in whole pixels; negative and absurd ones become 0.
uint32_t Truncated(float value)
{
    // NaN fails both tests and also gives 0; 12.7 gives 12.
    return value >= 0.0f && value < 4294967296.0f ? static_cast<uint32_t>(value) : 0;
}
} // namespace

Image::Image(resource::Handle<resource::ResourceTexture> resource) : mResource(std::move(resource))
{
    if (!mResource)
        return;
    const base::ImageInfo& info = mResource->GetInfo();
    mTexture = mResource->GetTexture();
    mWidth = Truncated(info.mWidth);
    mHeight = Truncated(info.mHeight);
    // The region is set after the size, since SetAtlasRegion reads the width and height.
    if (info.mAtlas)
        SetAtlasRegion(info.mAtlasUOffset, info.mAtlasVOffset, info.mAtlasUScale, info.mAtlasVScale);
}

void Image::SetAtlasRegion(float uOffset, float vOffset, float uScale, float vScale)
{
    mAtlas = true;
    mAtlasUOffset = uOffset;
    mAtlasVOffset = vOffset;
    mAtlasUScale = uScale;
    mAtlasVScale = vScale;
    const float tw = mTexture ? static_cast<float>(mTexture->GetWidth()) : 0.0f;
    const float th = mTexture ? static_cast<float>(mTexture->GetHeight()) : 0.0f;
    // Worked: a 512-wide texture with uOffset 0.25, uScale 0.5 and width 128 gives mAtlasX 128 and
    // mRatioX 128 / 256 = 0.5; without a texture, positions are 0 and ratios 1.
    mAtlasX = static_cast<int>(std::floor(uOffset * tw + 0.5f));
    mAtlasY = static_cast<int>(std::floor(vOffset * th + 0.5f));
    mRatioX = tw * uScale > 0.0f ? static_cast<float>(mWidth) / (tw * uScale) : 1.0f;
    mRatioY = th * vScale > 0.0f ? static_cast<float>(mHeight) / (th * vScale) : 1.0f;
}
} // namespace render
