// Texture of the null backend: a size, a hit mask and, for dynamic textures,
// CPU pixels; no device memory.
#pragma once

#include "Quorrel/Core/Render/Texture.h"

#include <vector>

namespace render
{
class TextureNull : public Texture
{
public:
    using Texture::Texture;

    QRResultEnum CreateFromData(uint32_t width, uint32_t height, PixelFormat format, const uint8_t* pixels,
                                uint32_t pitch) override;
    QRResultEnum CreateRenderTargetTexture(uint32_t width, uint32_t height) override;
    QRResultEnum CreateDynamic(uint32_t width, uint32_t height) override;
    QRResultEnum Lock(uint32_t& pitch, uint8_t*& data, uint32_t& rowLength) override;
    QRResultEnum Unlock() override;

    // For tests and tools: a picture of ARGB pixels; the hit mask marks the
    // pixels whose alpha is at least minAlpha.
    QRResultEnum CreateFromPixels(uint32_t width, uint32_t height, const uint32_t* argb, uint32_t minAlpha = 50);
    const std::vector<uint32_t>& GetPixels() const { return mPixels; }

private:
    std::vector<uint32_t> mPixels;
    bool mLocked = false;
};
} // namespace render
