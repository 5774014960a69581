/*
 * Load reads the 128-byte header to get the size, the mip count and either a FourCC block type or
 * an uncompressed layout (ReadLayout, built from Channel masks), and keeps only the top level's
 * bytes in mData. CopyTo must follow a successful Load. It takes one of three paths, chosen by
 * mType and mLayout.raw: masked channels widened to 0..255, raw B, G, R, A rows copied whole, or
 * 4x4 blocks decoded by DecodeBlock and clipped at the picture's edges. Each path writes rows
 * pitch bytes apart and sets a mask bit for each pixel whose alpha is above kOpaqueAbove.
 */
#include "Quorrel/Core/Render/ImageDataDDS.h"

#include <cstring>

namespace render
{
namespace
{
constexpr uint32_t kPixelFormatAlphaPixels = 0x1;
constexpr uint32_t kPixelFormatAlpha = 0x2;
constexpr uint32_t kPixelFormatFourCC = 0x4;
constexpr uint32_t kPixelFormatRGB = 0x40;
constexpr uint32_t kPixelFormatLuminance = 0x20000;

// Little-endian read whatever the host's byte order; p must have four readable bytes.
uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The four characters give the same value that ReadU32 yields for the header's FourCC bytes, so
// the comparisons in Load need no byte swapping.
uint32_t FourCC(const char* code)
{
    return ReadU32(reinterpret_cast<const uint8_t*>(code));
}

// 5:6:5 colour to 0x00RRGGBB, each channel widened by repeating its top bits.
uint32_t Expand565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 0x1F;
    const uint32_t g = (c >> 5) & 0x3F;
    const uint32_t b = c & 0x1F;
    // Repeating the top bits keeps full scale at full scale: 5-bit 31 becomes 248 | 7 = 255, and
    // 16 becomes 128 | 4 = 132.
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// Weighted average (ca * wa + cb * wb) / div of each of the low three bytes on its own. The alpha
// byte comes out 0, and every caller ORs in 0xFF000000. Example: channels 255 and 0 with weights 2
// and 1 over 3 give 170.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb, uint32_t div)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
    {
        const uint32_t ca = (a >> shift) & 0xFF;
        const uint32_t cb = (b >> shift) & 0xFF;
        out |= ((ca * wa + cb * wb) / div) << shift;
    }
    return out;
}

// The colour half of a block: four colours, alpha 255 except the transparent
// black of DXT1's three-colour mode.
void DecodeColors(const uint8_t* block, bool allowThreeColor, uint32_t out[16])
{
    const uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
    const uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
    uint32_t palette[4];
    palette[0] = 0xFF000000u | Expand565(c0);
    palette[1] = 0xFF000000u | Expand565(c1);
    // c0 > c1, compared as plain 16-bit numbers, picks four-colour mode. DXT3 and DXT5 pass
    // allowThreeColor false, so their blocks are four-colour even when c0 <= c1.
    if (c0 > c1 || !allowThreeColor)
    {
        palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 2, 1, 3);
        palette[3] = 0xFF000000u | Mix(palette[0], palette[1], 1, 2, 3);
    }
    else
    {
        palette[2] = 0xFF000000u | Mix(palette[0], palette[1], 1, 1, 2);
        // Alpha 0 here keeps these pixels out of the hit mask.
        palette[3] = 0;
    }
    // Two bits per pixel, pixel 0 in the lowest bits, pixels in row order within the block,
    // matching CopyTo's texels[ty * 4 + tx].
    const uint32_t indices = ReadU32(block + 4);
    for (int i = 0; i < 16; ++i)
        out[i] = palette[(indices >> (2 * i)) & 3];
}

void SetAlpha(uint32_t& pixel, uint32_t alpha)
{
    pixel = (pixel & 0x00FFFFFFu) | (alpha << 24);
}
} // namespace

// mData is cleared first, so a failed load leaves CopyTo refusing. Header fields are read at
// offsets from h, just past the four signature bytes.
QRResultEnum ImageDataDDS::Load(base::Stream& stream, std::u16string_view)
{
    mData.clear();
    const size_t size = stream.GetSize();
    uint8_t header[kHeaderSize];
    if (size < kHeaderSize || stream.Read(header, kHeaderSize) != kHeaderSize)
        return Fail("shorter than a DDS header");
    if (std::memcmp(header, "DDS ", 4) != 0)
        return Fail("no DDS signature");
    const uint8_t* h = header + 4;
    mHeight = ReadU32(h + 8);
    mWidth = ReadU32(h + 12);
    const uint32_t mips = ReadU32(h + 24);
    mMipCount = mips == 0 ? 1 : mips;
    const uint32_t formatFlags = ReadU32(h + 76);
    const uint32_t fourCC = ReadU32(h + 80);
    if (!(formatFlags & kPixelFormatFourCC))
    {
        // The pixel format structure starts at h + 72; the flags and FourCC read above are its
        // words at offsets 4 and 8.
        if (!ReadLayout(h + 72))
            return Fail("DDS pixel layout that its channel masks do not describe");
        mType = Type::Uncompressed;
    }
    else if (fourCC == FourCC("DXT1"))
        mType = Type::DXT1;
    else if (fourCC == FourCC("DXT3"))
        mType = Type::DXT3;
    else if (fourCC == FourCC("DXT5"))
        mType = Type::DXT5;
    else
        return Fail("unsupported DDS pixel format");

    if (mWidth == 0 || mHeight == 0)
        return Fail("DDS picture of zero size");
    // The product is taken in 64 bits. The cap keeps levelSize at or below 2^30 bytes, so the
    // size_t cast at the resize holds even where size_t is 32 bits.
    if (uint64_t(mWidth) * mHeight > kMaxPixels)
        return Fail("DDS picture too large");

    // The top level comes first; further mip levels, if any, are not used.
    uint64_t levelSize = uint64_t(mWidth) * mHeight * mLayout.bytes;
    if (mType != Type::Uncompressed)
    {
        // Block counts round up: a 10 x 6 picture has 3 x 2 = 6 blocks, which is 48 bytes for DXT1
        // (8 per block) or 96 for DXT3 and DXT5.
        const uint64_t blocks = uint64_t((mWidth + 3) / 4) * ((mHeight + 3) / 4);
        levelSize = blocks * (mType == Type::DXT1 ? 8 : 16);
    }
    // The first check guarantees size >= kHeaderSize, so this cannot wrap. Bytes beyond the top
    // level are never read.
    const uint64_t dataSize = size - kHeaderSize;
    if (dataSize < levelSize)
        return Fail("DDS data shorter than its header says");
    mData.resize(static_cast<size_t>(levelSize));
    if (stream.Read(mData.data(), mData.size()) != mData.size())
    {
        mData.clear();
        return Fail("DDS data could not be read");
    }
    return QR_OK;
}

void ImageDataDDS::DecodeBlock(const uint8_t* block, uint32_t out[16]) const
{
    switch (mType)
    {
    case Type::DXT1:
        DecodeColors(block, true, out);
        break;
    case Type::DXT3:
    {
        DecodeColors(block + 8, false, out);
        // Sixteen explicit 4-bit alphas, the first pixel in the low nibble.
        for (int i = 0; i < 16; ++i)
        {
            // Example byte 0x4F: pixel 0 takes the low nibble 0xF, which becomes 255 after
            // multiplying by 17; pixel 1 takes 4, which becomes 68.
            const uint32_t a = (block[i / 2] >> ((i & 1) * 4)) & 0xF;
            SetAlpha(out[i], a * 17);
        }
        break;
    }
    case Type::DXT5:
    {
        DecodeColors(block + 8, false, out);
        const uint32_t a0 = block[0];
        const uint32_t a1 = block[1];
        uint32_t alphas[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
        // When a0 > a1 there are six interpolated values. Otherwise there are four, and slots 6
        // and 7 keep the initializer's 0 and 255. Example a0 = 255, a1 = 0: slot 2 = 1530 / 7 =
        // 218.
        if (a0 > a1)
            for (uint32_t i = 1; i < 7; ++i)
                alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        else
            for (uint32_t i = 1; i < 5; ++i)
                alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        // Bytes 2..7 hold 48 bits of 3-bit indices, pixel 0 in the lowest bits.
        uint64_t bits = 0;
        for (int i = 0; i < 6; ++i)
            bits |= uint64_t(block[2 + i]) << (8 * i);
        for (int i = 0; i < 16; ++i)
            SetAlpha(out[i], alphas[(bits >> (3 * i)) & 7]);
        break;
    }
    // CopyTo handles uncompressed data before any block decoding, so out is left untouched here.
    case Type::Uncompressed:
        break;
    }
}

bool ImageDataDDS::ReadLayout(const uint8_t* pixelFormat)
{
    const uint32_t flags = ReadU32(pixelFormat + 4);
    const uint32_t bitCount = ReadU32(pixelFormat + 12);
    const uint32_t red = ReadU32(pixelFormat + 16);
    const uint32_t green = ReadU32(pixelFormat + 20);
    const uint32_t blue = ReadU32(pixelFormat + 24);
    const uint32_t alpha = ReadU32(pixelFormat + 28);
    // Reset so that masks from an earlier load never carry over.
    mLayout = Layout();
    // Alpha counts only when an alpha flag is set and the alpha mask is non-zero.
    const bool hasAlpha = (flags & (kPixelFormatAlphaPixels | kPixelFormatAlpha)) != 0 && alpha != 0;
    // 32-bit files without any mask (and files that name no kind of pixel at
    // all) keep the layout this decoder always read: bytes B, G, R, A.
    const bool anyKind = (flags & (kPixelFormatRGB | kPixelFormatLuminance | kPixelFormatAlpha)) != 0;
    if (!anyKind || (bitCount == 32 && red == 0 && green == 0 && blue == 0 && alpha == 0))
    {
        mLayout.bytes = 4;
        mLayout.raw = true;
        return true;
    }
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    // Computed in 64 bits so that bitCount 32 gives 0xFFFFFFFF. Masks reaching above the pixel's
    // bytes are refused below, e.g. 0x10000 in a 16-bit file.
    const uint64_t fits = (uint64_t(1) << bitCount) - 1;
    mLayout.bytes = bitCount / 8;
    if (flags & kPixelFormatRGB)
    {
        if (red == 0 || green == 0 || blue == 0)
            return false;
        mLayout.channels[0] = Channel::From(red);
        mLayout.channels[1] = Channel::From(green);
        mLayout.channels[2] = Channel::From(blue);
    }
    else if (flags & kPixelFormatLuminance)
    {
        if (red == 0)
            return false;
        // Luminance is a single grey value from the red mask, copied to all three colour channels.
        mLayout.channels[0] = mLayout.channels[1] = mLayout.channels[2] = Channel::From(red);
    }
    else if (!hasAlpha)
    {
        return false; // an alpha-only file without its alpha mask
    }
    if (hasAlpha)
        mLayout.channels[3] = Channel::From(alpha);
    for (const Channel& channel : mLayout.channels)
        if (channel.mask > fits)
            return false;
    return true;
}

ImageDataDDS::Channel ImageDataDDS::Channel::From(uint32_t mask)
{
    Channel channel;
    channel.mask = mask;
    // The early return for mask 0 also keeps the loop below from searching forever. Otherwise
    // shift lands on the lowest set bit: 0x07E0 gives shift 5 and max 63.
    if (mask == 0)
        return channel;
    while (!((mask >> channel.shift) & 1))
        ++channel.shift;
    channel.max = mask >> channel.shift;
    return channel;
}

uint32_t ImageDataDDS::Channel::Read(uint32_t pixel, uint32_t missing) const
{
    if (mask == 0)
        return missing;
    const uint64_t value = (pixel & mask) >> shift;
    // Rounded scaling done in 64 bits, since value * 255 can exceed 32 bits. Example: 5-bit value
    // 16 with max 31 gives (4080 + 15) / 31 = 132. max is never 0 here, because a zero mask
    // returned above.
    return static_cast<uint32_t>((value * 255 + max / 2) / max);
}

QRResultEnum ImageDataDDS::CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask)
{
    // pitch / 4 < mWidth refuses rows too narrow to hold width 32-bit pixels.
    if (mData.empty() || !dest || !mask || pitch / 4 < mWidth)
        return Fail("DDS picture not loaded");
    if (mType == Type::Uncompressed && !mLayout.raw)
    {
        // Channels without a mask: colour white (an alpha-only picture tints
        // like a font), alpha opaque.
        const uint8_t* src = mData.data();
        const uint32_t bytes = mLayout.bytes;
        for (uint32_t y = 0; y < mHeight; ++y)
        {
            uint8_t* row = dest + size_t(y) * pitch;
            for (uint32_t x = 0; x < mWidth; ++x, src += bytes)
            {
                uint32_t pixel = 0;
                // Assembles the stored bytes low byte first, the order the header's masks
                // describe.
                for (uint32_t i = 0; i < bytes; ++i)
                    pixel |= uint32_t(src[i]) << (8 * i);
                const uint32_t a = mLayout.channels[3].Read(pixel, 255);
                const uint32_t value = (a << 24) | (mLayout.channels[0].Read(pixel, 255) << 16) |
                                       (mLayout.channels[1].Read(pixel, 255) << 8) |
                                       mLayout.channels[2].Read(pixel, 255);
                std::memcpy(row + size_t(x) * 4, &value, 4);
                if (a > kOpaqueAbove)
                    SetMaskBit(mask, size_t(y) * mWidth + x);
            }
        }
        return QR_OK;
    }
    if (mType == Type::Uncompressed)
    {
        const uint8_t* src = mData.data();
        for (uint32_t y = 0; y < mHeight; ++y)
        {
            uint8_t* row = dest + size_t(y) * pitch;
            // Rows are copied unchanged; byte 3 of each pixel is its alpha.
            std::memcpy(row, src, size_t(mWidth) * 4);
            for (uint32_t x = 0; x < mWidth; ++x)
                if (src[size_t(x) * 4 + 3] > kOpaqueAbove)
                    SetMaskBit(mask, size_t(y) * mWidth + x);
            src += size_t(mWidth) * 4;
        }
        return QR_OK;
    }

    const size_t blockSize = mType == Type::DXT1 ? 8 : 16;
    const uint32_t blocksX = (mWidth + 3) / 4;
    const uint32_t blocksY = (mHeight + 3) / 4;
    uint32_t texels[16];
    for (uint32_t by = 0; by < blocksY; ++by)
        for (uint32_t bx = 0; bx < blocksX; ++bx)
        {
            // Blocks are stored row of blocks by row of blocks, blockSize bytes each.
            DecodeBlock(mData.data() + (size_t(by) * blocksX + bx) * blockSize, texels);
            // Blocks on the right and bottom edges reach past the picture.
            for (uint32_t ty = 0; ty < 4 && by * 4 + ty < mHeight; ++ty)
                for (uint32_t tx = 0; tx < 4 && bx * 4 + tx < mWidth; ++tx)
                {
                    const uint32_t x = bx * 4 + tx;
                    const uint32_t y = by * 4 + ty;
                    const uint32_t value = texels[ty * 4 + tx];
                    std::memcpy(dest + size_t(y) * pitch + size_t(x) * 4, &value, 4);
                    if ((value >> 24) > kOpaqueAbove)
                        SetMaskBit(mask, size_t(y) * mWidth + x);
                }
        }
    return QR_OK;
}
} // namespace render
