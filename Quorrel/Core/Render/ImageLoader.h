// Chooses the decoder for a picture: raw blocks of layout containers by their
// description, DDS files by our own reader, the other picture types through
// DevIL. Created on first use and kept until shutdown.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/Render/ImageData.h"

#include <memory>
#include <string>
#include <string_view>

namespace render
{
class ImageLoader : public base::Singletone<ImageLoader>
{
public:
    ImageLoader() = default;
    ~ImageLoader() override;

    // A loaded decoder, or null: no decoder for the extension (which must start
    // with "."), or the decoder failed. why, when given, gets the reason.
    std::unique_ptr<ImageData> Load(base::Stream& stream, std::u16string_view extension,
                                    const base::ImageInfo* info = nullptr, std::string* why = nullptr);

    // The decoder for an extension (".dds", ".bmp", ".gif", ".jpg", ".png",
    // ".tga", in any letter case), or null.
    static std::unique_ptr<ImageData> CreateDecoder(std::u16string_view extension);
};
} // namespace render
