/*
 * Load chooses a decoder: raw when the given description says so (the extension is then ignored),
 * otherwise by extension through CreateDecoder. It then runs that decoder's Load and copies the
 * failure reason into why. Destroying the loader shuts DevIL down.
 */
#include "Quorrel/Core/Render/ImageLoader.h"

#include "Quorrel/Core/Render/ImageDataDDS.h"
#include "Quorrel/Core/Render/ImageDataDevil.h"
#include "Quorrel/Core/Render/ImageDataRaw.h"

namespace render
{
ImageLoader::~ImageLoader()
{
    ImageDataDevil::ShutDown();
}

std::unique_ptr<ImageData> ImageLoader::CreateDecoder(std::u16string_view extension)
{
    // Only a dot and exactly three characters pass: ".jpeg" has five and gets no decoder.
    if (extension.size() != 4 || extension[0] != u'.')
        return nullptr;
    char name[4] = {};
    for (size_t i = 0; i < 3; ++i)
    {
        const char16_t c = extension[i + 1];
        // ASCII letters are lowered, so ".PNG" becomes "png"; any non-ASCII character means no
        // decoder.
        if (c >= u'A' && c <= u'Z')
            name[i] = static_cast<char>(c - u'A' + 'a');
        else if (c < 0x80)
            name[i] = static_cast<char>(c);
        else
            return nullptr;
    }
    const std::string_view type(name, 3);
    if (type == "dds")
        return std::make_unique<ImageDataDDS>();
    if (type == "bmp" || type == "gif" || type == "jpg" || type == "png" || type == "tga")
        return std::make_unique<ImageDataDevil>();
    return nullptr;
}

std::unique_ptr<ImageData> ImageLoader::Load(base::Stream& stream, std::u16string_view extension,
                                             const base::ImageInfo* info, std::string* why)
{
    std::unique_ptr<ImageData> data;
    if (info && info->mRaw)
        data = std::make_unique<ImageDataRaw>(*info);
    else
        data = CreateDecoder(extension);
    if (!data)
    {
        if (why)
            *why = "no decoder for this file type";
        return nullptr;
    }
    // The decoder is dropped on failure, so the caller never holds a half-loaded one.
    if (data->Load(stream, extension) != QR_OK)
    {
        if (why)
            *why = data->GetError();
        return nullptr;
    }
    return data;
}
} // namespace render
