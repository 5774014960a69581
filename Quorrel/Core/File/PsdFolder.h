// A layout kept as a folder: one picture file per layer (or a region of a
// shared atlas picture) and "layers.xml" naming them in drawing order.
// Without a readable "layers.xml" the folder has no layers.
#pragma once

#include "Quorrel/Core/File/ImageContainer.h"

#include <map>
#include <string>
#include <vector>

namespace file
{
class FileContainer;

class PsdFolder : public ImageContainer
{
public:
    PsdFolder(std::u16string path, FileContainer* files);

    // The picture file Find returned (its path), else folder + "/" + name.
    std::unique_ptr<base::Stream> Open(const std::u16string& name) override;
    std::u16string BasePath() const override;
    std::unique_ptr<ImageFileInfo> Find(const std::u16string& name, const std::u16string* extensions,
                                        int extensionCount, int* foundIndex) override;
    const base::ImageInfo* FindInfo(const std::u16string& name) const override;
    const base::ImageInfo* LayerAt(size_t index) const override
    {
        return index < mLayers.size() ? &mLayers[index] : nullptr;
    }
    size_t LayerCount() const override { return mLayers.size(); }

    // Files inside the folder, through the file container.
    std::unique_ptr<FileInfo> FindFile(const std::u16string& name, const std::u16string* extensions = nullptr,
                                       int extensionCount = 0, int* foundIndex = nullptr) override;
    std::unique_ptr<base::Stream> OpenStream(const std::u16string& path) override { return Open(path); }
    std::u16string GetPath() const override { return mPath; }

private:
    std::u16string mPath;
    FileContainer* mFiles; // not owned
    std::map<std::u16string, size_t> mByName;
    std::vector<base::ImageInfo> mLayers;
};
} // namespace file
