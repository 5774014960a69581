// Decoder of DDS files: 32-bit uncompressed pictures (bytes B, G, R, A) and
// DXT1, DXT3 and DXT5 block-compressed ones, which are decompressed here so that
// every backend gets plain 32-bit pixels. Only the top level of a mip-mapped
// file is used. A pixel is opaque for hit testing when its alpha is above 10.
#pragma once

#include "Quorrel/Core/Render/ImageData.h"

#include <vector>

namespace render
{
class ImageDataDDS : public ImageData
{
public:
    static constexpr size_t kHeaderSize = 128; // "DDS " and the 124-byte header
    static constexpr uint32_t kOpaqueAbove = 10;

    // Reads the header and the top level's bytes; fails when the file is shorter
    // than its header says.
    QRResultEnum Load(base::Stream& stream, std::u16string_view extension) override;
    QRResultEnum CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask) override;

private:
    void DecodeBlock(const uint8_t* block, uint32_t out[16]) const;

    std::vector<uint8_t> mData; // the top level as stored in the file
};
} // namespace render
