// Decoder of the raw pixel blocks that layout containers store: width x height
// 32-bit values 0xAARRGGBB, row by row, with the size taken from the layer's
// picture description. A pixel is opaque for hit testing when its value is
// above 0x09FFFFFF (alpha of at least 10).
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/Render/ImageData.h"

namespace render
{
class ImageDataRaw : public ImageData
{
public:
    static constexpr uint32_t kOpaqueAbove = 0x09FFFFFF;

    explicit ImageDataRaw(const base::ImageInfo& info) : mInfo(info) {}

    // Takes the size from the description and keeps the stream for CopyTo; fails
    // when the stream holds fewer pixels than that size.
    QRResultEnum Load(base::Stream& stream, std::u16string_view extension) override;
    QRResultEnum CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask) override;

private:
    base::ImageInfo mInfo;
    base::Stream* mStream = nullptr;
};
} // namespace render
