#include "Quorrel/Core/Render/Image.h"

#include "Quorrel/Core/Render/Texture.h"

#include <cmath>

namespace render
{
Image::Image(Texture* texture, uint32_t width, uint32_t height) : mTexture(texture), mWidth(width), mHeight(height)
{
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
    mAtlasX = static_cast<int>(std::floor(uOffset * tw + 0.5f));
    mAtlasY = static_cast<int>(std::floor(vOffset * th + 0.5f));
    mRatioX = tw * uScale > 0.0f ? static_cast<float>(mWidth) / (tw * uScale) : 1.0f;
    mRatioY = th * vScale > 0.0f ? static_cast<float>(mHeight) / (th * vScale) : 1.0f;
}
} // namespace render
