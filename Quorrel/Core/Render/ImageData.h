// A picture decoder. Load reads and checks the file's header (and whatever it
// needs of its data); CopyTo then writes the decoded pixels as 32-bit values
// 0xAARRGGBB, top row first, and sets the hit-mask bits of the opaque pixels.
// What counts as opaque is the format's own rule. A decoder lives for one load.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/File/Stream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace render
{
class Render;
class Texture;

class ImageData : public base::NoCopy
{
public:
    // The file's pixel type; CopyTo always writes uncompressed 32-bit pixels.
    enum class Type : uint32_t
    {
        Uncompressed = 0,
        DXT1 = 1,
        DXT3 = 2,
        DXT5 = 3,
    };

    // Decoded pictures larger than this are refused: a hostile header must not
    // make us allocate gigabytes.
    static constexpr uint64_t kMaxPixels = uint64_t(1) << 28;

    ImageData() = default;
    virtual ~ImageData();

    // Result 1, with GetError() telling why, for anything it cannot decode.
    virtual QRResultEnum Load(base::Stream& stream, std::u16string_view extension) = 0;
    // dest holds height rows of width pixels, pitch bytes apart; mask holds
    // ceil(width * height / 8) zeroed bytes. Bit n (n = x + y * width) lives in
    // byte n >> 3 at bit n & 7.
    virtual QRResultEnum CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask) = 0;

    size_t ByteSize() const { return static_cast<size_t>(mWidth) * mHeight * 4; }
    size_t MaskSize() const { return (static_cast<size_t>(mWidth) * mHeight + 7) / 8; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    uint32_t GetBytesPerPixel() const { return mBytesPerPixel; }
    uint32_t GetMipCount() const { return mMipCount; }
    Type GetType() const { return mType; }
    const std::string& GetError() const { return mError; }

    // Decodes into a new texture of render, pixels and hit mask.
    QRResultEnum CreateTexture(Render& render, std::unique_ptr<Texture>& out);

protected:
    static void SetMaskBit(uint8_t* mask, size_t n) { mask[n >> 3] |= static_cast<uint8_t>(1u << (n & 7)); }
    QRResultEnum Fail(std::string why)
    {
        mError = std::move(why);
        return QR_ERROR;
    }

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mBytesPerPixel = 4;
    uint32_t mMipCount = 1;
    Type mType = Type::Uncompressed;
    std::string mError;
};
} // namespace render
