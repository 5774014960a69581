// Decoder of BMP, GIF, JPEG, PNG and TGA files through DevIL. Pictures stored
// bottom row first are turned upright while copying. A pixel is opaque for hit
// testing when its alpha is at least 50. DevIL keeps global state: main thread only.
#pragma once

#include "Quorrel/Core/Render/ImageData.h"

namespace render
{
class ImageDataDevil : public ImageData
{
public:
    static constexpr uint32_t kOpaqueFrom = 50;

    ImageDataDevil() = default;
    // Deletes the DevIL image if CopyTo has not already done so.
    ~ImageDataDevil() override;

    // Reads the whole stream and lets DevIL decode it as the type the extension
    // names (DevIL guesses for others), converted to 8-bit RGBA.
    QRResultEnum Load(base::Stream& stream, std::u16string_view extension) override;
    QRResultEnum CopyTo(uint32_t pitch, uint8_t* dest, uint8_t* mask) override;

    // DevIL is initialised once, on the first load; the image loader shuts it
    // down when it goes.
    static void ShutDown();

private:
    void DeleteImage();

    uint32_t mImage = 0;
    bool mLowerLeft = false;
};
} // namespace render
