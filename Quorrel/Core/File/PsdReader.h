// Reads the layers of a layered Photoshop document (version 1, 8 bits per
// channel, RGB or grayscale): per layer its kind (picture, group start, group
// end), name (the Unicode name block when present), bounds, opacity and
// pixels decoded from raw or RLE channels into 32-bit ARGB values. Layers are
// listed in file order: index 0 is the bottom-most layer. The document is
// outside input: every length is checked before it is used.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace file
{
struct PsdLayerRecord
{
    enum class Kind
    {
        Picture,
        GroupStart,
        GroupEnd,
    };

    Kind kind = Kind::Picture;
    std::u16string name;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int opacity = 255;
    // width x height values 0xAARRGGBB, row by row.
    std::vector<uint32_t> pixels;
};

class PsdReader
{
public:
    // Largest layer decoded, in pixels; larger layers keep their bounds and no pixels.
    static constexpr uint64_t kMaxLayerPixels = 1u << 25;
    static constexpr int kMaxLayers = 20000;

    // QR_ERROR (with GetError) for anything that is not a readable document;
    // the layers read so far are then dropped.
    QRResultEnum Read(const uint8_t* data, size_t size);

    const std::vector<PsdLayerRecord>& GetLayers() const { return mLayers; }
    std::vector<PsdLayerRecord>& GetLayers() { return mLayers; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    const std::string& GetError() const { return mError; }

private:
    std::vector<PsdLayerRecord> mLayers;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    std::string mError;
};
} // namespace file
