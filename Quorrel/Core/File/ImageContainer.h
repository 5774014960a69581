// A layout opened as a container of named layers ("button/b1_normal"): a layered
// picture file or a folder with "layers.xml". Lookups answer with the layer's
// picture description; the layer's pixels open as a stream. Picture loading
// takes a container to load a layer's picture.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/Container.h"
#include "Quorrel/Core/File/ImageFileInfo.h"

#include <cstddef>
#include <memory>
#include <string>

namespace file
{
// A picture's name is tried as it stands, then with each of these extensions, in order.
inline constexpr int kPictureExtensionCount = 6;
extern const std::u16string kPictureExtensions[kPictureExtensionCount];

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
    // The layers in list order (their ImageInfo names are the full names).
    virtual const base::ImageInfo* LayerAt(size_t /*index*/) const { return nullptr; }
    virtual size_t LayerCount() const { return 0; }

    // The factor layout rectangles are multiplied by (the application's layout
    // scale; 1 unless configured). Containers opened afterwards use it.
    static void SetLayoutScale(float scale) { sLayoutScale = scale; }
    static float GetLayoutScale() { return sLayoutScale; }

private:
    static inline float sLayoutScale = 1.0f;
};

class FileContainer;

// Opens the layout at path: a folder gives a PsdFolder, path + ".psd" or path
// itself a PsdFile; null when neither exists. Names under a mounted pack are
// answered by the pack (through the file container).
std::unique_ptr<ImageContainer> OpenImageContainer(FileContainer& files, const std::u16string& path);
} // namespace file
