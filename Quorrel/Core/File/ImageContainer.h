// A layout opened as a container of named layers ("button/b1_normal"): a layered
// picture file or a folder with "layers.xml". Lookups answer with the layer's
// picture description; the layer's pixels open as a stream. Picture loading
// takes a container to load a layer's picture.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/Container.h"
#include "Quorrel/Core/File/ImageFileInfo.h"

#include <memory>
#include <string>

namespace file
{
class ImageContainer : public Container
{
public:
    // The pixels of the entry that Find returned under this path (its mPath):
    // a raw block of 32-bit values, or the layer's picture file.
    virtual std::unique_ptr<base::Stream> Open(const std::u16string& name) = 0;
    // The container's path, prefixed with its file container's base path and
    // followed by "/". Resource names of its pictures start with it.
    virtual std::u16string BasePath() const = 0;
    // The layer of exactly that name; for a layer backed by a picture file, the
    // file with the first extension of the list that exists (foundIndex tells
    // which). Null when there is no such layer or file.
    virtual std::unique_ptr<ImageFileInfo> Find(const std::u16string& name, const std::u16string* extensions,
                                                int extensionCount, int* foundIndex) = 0;
    // The layer's description, or null.
    virtual const base::ImageInfo* FindInfo(const std::u16string& name) const = 0;
};
} // namespace file
