// What a layout container's lookup found: the file info of the entry plus a copy
// of the layer's picture description.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/FileInfo.h"

#include <string>
#include <utility>

namespace file
{
class ImageFileInfo : public FileInfo
{
public:
    ImageFileInfo(std::u16string name, std::u16string path, Container* container, bool inArchive,
                  base::ImageInfo info)
        : FileInfo(std::move(name), std::move(path), container, inArchive), mInfo(std::move(info))
    {
    }

    base::ImageInfo mInfo;
};
} // namespace file
