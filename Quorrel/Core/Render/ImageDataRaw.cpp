/*
 * The size comes from the ImageInfo given at construction, not from the stream. Load checks that
 * enough bytes remain after the stream's current position and keeps a pointer to the stream, which
 * must therefore stay alive until CopyTo. CopyTo then reads rows straight into dest, onward from
 * wherever the stream stands.
 */
#include "Quorrel/Core/Render/ImageDataRaw.h"

#include <cmath>
#include <cstring>

namespace render
{
namespace
{
// A layout size as whole pixels; false for sizes no picture can have (negative,
// not a number, beyond any texture).
bool ToPixels(float value, uint32_t& out)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused.
    // Fractions are truncated: 10.7 becomes 10.
    if (!(value >= 0.0f && value < 16777216.0f))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}
} // namespace

QRResultEnum ImageDataRaw::Load(base::Stream& stream, std::u16string_view)
{
    mStream = nullptr;
    if (!ToPixels(mInfo.mWidth, mWidth) || !ToPixels(mInfo.mHeight, mHeight))
        return Fail("raw picture with an impossible size");
    if (mWidth == 0 || mHeight == 0)
        return Fail("raw picture of zero size");
    if (uint64_t(mWidth) * mHeight > kMaxPixels)
        return Fail("raw picture too large");
    const uint64_t needed = uint64_t(mWidth) * mHeight * 4;
    // Seek(0, 1) is used only for the position it returns, measured from the stream's start.
    const int64_t position = stream.Seek(0, 1);
    if (position < 0 || uint64_t(position) > stream.GetSize() || stream.GetSize() - uint64_t(position) < needed)
        return Fail("raw picture data shorter than its size");
    mType = Type::Uncompressed;
    mStream = &stream;
    return QR_OK;
}

QRResultEnum ImageDataRaw::CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask)
{
    if (!mStream || !dest || !mask || pitch / 4 < mWidth)
        return Fail("raw picture not loaded");
    const size_t rowBytes = size_t(mWidth) * 4;
    for (uint32_t y = 0; y < mHeight; ++y)
    {
        uint8_t* row = dest + size_t(y) * pitch;
        if (mStream->Read(row, rowBytes) != rowBytes)
            return Fail("raw picture data ended early");
        for (uint32_t x = 0; x < mWidth; ++x)
        {
            uint32_t value;
            std::memcpy(&value, row + size_t(x) * 4, 4);
            // The whole 0xAARRGGBB value is compared, so any alpha of 0x0A or more passes,
            // whatever the colour.
            if (value > kOpaqueAbove)
                SetMaskBit(mask, size_t(y) * mWidth + x);
        }
    }
    return QR_OK;
}
} // namespace render
