// Feeds arbitrary bytes to the raw pixel-block decoder: the first eight bytes are
// the width and height floats of the picture description, the rest the block.
#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/MemoryStream.h"
#include "Quorrel/Core/Render/ImageDataRaw.h"
#include "Quorrel/Core/Render/ImageLoader.h"

#include <cstdint>
#include <cstring>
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
    if (size < 8)
        return 0;
    base::ImageInfo info;
    info.mRaw = true;
    std::memcpy(&info.mWidth, data, 4);
    std::memcpy(&info.mHeight, data + 4, 4);
    const uint8_t* block = data + 8;
    const size_t blockSize = size - 8;

    base::MemoryStream stream(block, blockSize);
    std::unique_ptr<render::ImageData> image = render::ImageLoader::Instance().Load(stream, u".png", &info);
    if (!image)
        return 0;
    const uint64_t pixels = uint64_t(image->GetWidth()) * image->GetHeight();
    Check(pixels > 0 && pixels * 4 <= blockSize);

    std::vector<uint8_t> out(image->ByteSize());
    std::vector<uint8_t> mask(image->MaskSize(), 0);
    Check(image->CopyTo(image->GetWidth() * 4, out.data(), mask.data()) == QR_OK);
    // Values are copied unchanged, and a pixel is opaque exactly when its value
    // is above 0x09FFFFFF.
    Check(std::memcmp(out.data(), block, out.size()) == 0);
    for (uint64_t n = 0; n < pixels; ++n)
    {
        uint32_t value;
        std::memcpy(&value, block + n * 4, 4);
        Check(((mask[n >> 3] >> (n & 7)) & 1) == (value > 0x09FFFFFFu ? 1 : 0));
    }
    return 0;
}
