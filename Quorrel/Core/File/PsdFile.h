// A layout read from a layered ".psd" document. Groups become name prefixes
// ("button/b1_normal"); the markers "|box" (a rectangle) and "|center" (a
// point) make layers without pictures; the pixels of every other layer open
// as a raw block of 32-bit values.
#pragma once

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/File/PsdFileLayer.h"
#include "Quorrel/Core/File/PsdReader.h"

#include <map>
#include <string>
#include <vector>

namespace file
{
class FileContainer;

class PsdFile : public ImageContainer
{
public:
    // Reads the document at path through files; an unreadable one gives no layers.
    PsdFile(std::u16string path, FileContainer* files);
    // Reads a document from memory (tests, tools).
    PsdFile(std::u16string path, FileContainer* files, const uint8_t* data, size_t size);

    std::unique_ptr<base::Stream> Open(const std::u16string& name) override;
    std::u16string BasePath() const override;
    std::unique_ptr<ImageFileInfo> Find(const std::u16string& name, const std::u16string* extensions,
                                        int extensionCount, int* foundIndex) override;
    const base::ImageInfo* FindInfo(const std::u16string& name) const override;
    const base::ImageInfo* LayerAt(size_t index) const override;
    size_t LayerCount() const override { return mLayers.size(); }

    // A document has no files of its own.
    std::unique_ptr<FileInfo> FindFile(const std::u16string&, const std::u16string* = nullptr, int = 0,
                                       int* = nullptr) override
    {
        return nullptr;
    }
    std::unique_ptr<base::Stream> OpenStream(const std::u16string& path) override { return Open(path); }
    std::u16string GetPath() const override { return mPath; }

    const PsdReader& GetDocument() const { return mDocument; }

private:
    void Build(const uint8_t* data, size_t size);

    std::u16string mPath;
    FileContainer* mFiles; // not owned
    PsdReader mDocument;
    std::map<std::u16string, size_t> mByName; // full name -> index in mLayers
    std::vector<PsdFileLayer> mLayers;
};
} // namespace file
