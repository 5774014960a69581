// Decoder of DDS files: uncompressed pictures of every layout their channel
// masks describe (32-bit with or without alpha in any channel order, 24-bit,
// 16-bit such as 5:6:5, 1:5:5:5 and 4:4:4:4, 8-bit luminance or alpha; a 32-bit
// file without masks is read as bytes B, G, R, A) and DXT1, DXT3 and DXT5
// block-compressed ones, all turned into 32-bit pixels here so that every
// backend gets the same. Only the top level of a mip-mapped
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
    // One channel of an uncompressed pixel: its mask, where it starts and its
    // largest value (widened to 0..255 when read).
    struct Channel
    {
        uint32_t mask = 0;
        uint32_t shift = 0;
        uint32_t max = 0;

        static Channel From(uint32_t mask);
        // The channel as 0..255; missing when the file has no such channel.
        uint32_t Read(uint32_t pixel, uint32_t missing) const;
    };
    // How an uncompressed pixel is stored: red, green, blue, alpha.
    struct Layout
    {
        uint32_t bytes = 4;
        bool raw = false; // bytes B, G, R, A copied as they are
        Channel channels[4];
    };

    // From the header's pixel format; false for a layout the masks do not describe.
    bool ReadLayout(const uint8_t* pixelFormat);
    void DecodeBlock(const uint8_t* block, uint32_t out[16]) const;

    std::vector<uint8_t> mData; // the top level as stored in the file
    Layout mLayout;
};
} // namespace render
