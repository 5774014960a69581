// Feeds arbitrary bytes to the DDS decoder, and what it accepts on into a texture
// of the null renderer.
#include "Quorrel/Core/File/MemoryStream.h"
#include "Quorrel/Core/Render/ImageDataDDS.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static render::RenderNull* render = new render::RenderNull();

    base::MemoryStream stream(data, size);
    render::ImageDataDDS dds;
    if (dds.Load(stream, u".dds") != QR_OK)
    {
        Check(!dds.GetError().empty());
        return 0;
    }
    const uint64_t pixels = uint64_t(dds.GetWidth()) * dds.GetHeight();
    Check(pixels > 0 && pixels <= render::ImageData::kMaxPixels);
    // Every accepted file carries its top level: at least half a byte per pixel.
    Check(size >= render::ImageDataDDS::kHeaderSize + pixels / 2);

    std::vector<uint8_t> out(dds.ByteSize());
    std::vector<uint8_t> mask(dds.MaskSize(), 0);
    Check(dds.CopyTo(dds.GetWidth() * 4, out.data(), mask.data()) == QR_OK);
    // The padding bits after the last pixel stay clear.
    if (pixels % 8)
        Check((mask.back() >> (pixels % 8)) == 0);

    // The same bytes once more, through the texture the loader would make.
    base::MemoryStream again(data, size);
    render::ImageDataDDS second;
    Check(second.Load(again, u".dds") == QR_OK);
    std::unique_ptr<render::Texture> texture;
    Check(second.CreateTexture(*render, texture) == QR_OK);
    Check(texture->GetWidth() == dds.GetWidth() && texture->GetHeight() == dds.GetHeight());
    Check(texture->GetHitMask() == mask);
    return 0;
}
