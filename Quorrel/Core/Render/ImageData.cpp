#include "Quorrel/Core/Render/ImageData.h"

#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Texture.h"

#include <vector>

namespace render
{
namespace
{
// Bytes B, G, R, A: every fourth byte is an alpha. A sprite usually has a
// see-through corner, so the scan mostly stops at once.
bool AllOpaque(const std::vector<uint8_t>& pixels)
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 0xFF)
            return false;
    return true;
}
} // namespace

ImageData::~ImageData() = default;

QRResultEnum ImageData::CreateTexture(Render& render, std::unique_ptr<Texture>& out)
{
    if (mWidth == 0 || mHeight == 0 || uint64_t(mWidth) * mHeight > kMaxPixels)
        return Fail("bad picture size");
    std::vector<uint8_t> pixels(ByteSize());
    std::vector<uint8_t> mask(MaskSize(), 0);
    if (QRResultEnum r = CopyTo(mWidth * 4, pixels.data(), mask.data()); r != QR_OK)
        return r;
    std::unique_ptr<Texture> texture = render.CreateTexture();
    if (!texture)
        return Fail("the renderer made no texture");
    if (texture->CreateFromData(mWidth, mHeight, PixelFormat::ARGB8888, pixels.data(), mWidth * 4) != QR_OK)
        return Fail("the renderer could not create the texture");
    if (texture->SetHitMask(std::move(mask)) != QR_OK)
        return Fail("the texture has another size than its picture");
    texture->SetOpaque(AllOpaque(pixels));
    out = std::move(texture);
    return QR_OK;
}
} // namespace render
