/*
 * Builds a layer table from a PSD document parsed by PsdReader. The constructor gets the bytes
 * from the file container or from memory. Build walks the reader's records into PsdFileLayer
 * entries with full group-prefixed names and scaled bounds, and mByName maps each full name to its
 * entry. Pixels stay in mDocument: Open looks them up through a layer's record index and returns
 * them as a memory stream, while Find, FindInfo and LayerAt hand out the descriptions.
 */
#include "Quorrel/Core/File/PsdFile.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileContainer.h"
#include "Quorrel/Core/File/MemoryStream.h"

#include <vector>

namespace file
{
PsdFile::PsdFile(std::u16string path, FileContainer* files) : mPath(std::move(path)), mFiles(files)
{
    std::vector<uint8_t> bytes;
    // Without a container or an openable stream, bytes stays empty and Build gets size zero, which
    // the reader rejects, so no layers result.
    if (mFiles)
    {
        if (std::unique_ptr<base::Stream> stream = mFiles->OpenStream(mPath))
        {
            bytes.resize(stream->GetSize());
            // A short read drops everything instead of parsing a truncated document.
            if (stream->Read(bytes.data(), bytes.size()) != bytes.size())
                bytes.clear();
        }
    }
    Build(bytes.data(), bytes.size());
}

PsdFile::PsdFile(std::u16string path, FileContainer* files, const uint8_t* data, size_t size)
    : mPath(std::move(path)), mFiles(files)
{
    Build(data, size);
}

void PsdFile::Build(const uint8_t* data, size_t size)
{
    // A failed read is only logged; GetLayers is then empty and the loop adds nothing.
    if (mDocument.Read(data, size) != QR_OK)
        base::LogClassF(u"Layout '%s' cannot be read: %s\n", mPath, mDocument.GetError());
    const std::vector<PsdLayerRecord>& records = mDocument.GetLayers();
    base::LogClassF(u"Layers count: %d\n", static_cast<int>(records.size()));

    const float scale = GetLayoutScale();
    std::vector<std::u16string> groups;
    // From the top layer down; the bottom-most layer (index 0) is never read.
    for (size_t i = records.size(); i-- > 1;)
    {
        const PsdLayerRecord& record = records[i];
        // Walking top-down meets a group's start record before its members and the end record
        // after them, so groups works as a stack of the enclosing group names.
        if (record.kind == PsdLayerRecord::Kind::GroupStart)
        {
            groups.push_back(record.name);
            continue;
        }
        if (record.kind == PsdLayerRecord::Kind::GroupEnd)
        {
            // An unmatched end record is ignored rather than popping an empty stack.
            if (!groups.empty())
                groups.pop_back();
            continue;
        }
        std::u16string fullName;
        for (const std::u16string& g : groups)
            fullName += g + u"/";
        // For example, groups "menu" and "button" with record "b1" give "menu/button/b1".
        fullName += record.name;

        PsdFileLayer layer;
        layer.mRecord = i;
        base::ImageInfo& info = layer.mInfo;
        info.mName = fullName;
        info.mOpacity = record.opacity;
        info.mLayerIndex = static_cast<int>(i);
        info.mRaw = true;
        info.mLayoutScale = scale;
        info.mX = static_cast<float>(record.left);
        info.mY = static_cast<float>(record.top);
        info.mWidth = static_cast<float>(record.width);
        info.mHeight = static_cast<float>(record.height);
        // Markers are searched in the full name, so a marker in a group name applies to every
        // layer inside that group. "|box" is checked first, so a name with both markers is a box
        // that keeps its rectangle.
        if (fullName.find(u"|box") != std::u16string::npos)
        {
            info.mHasPicture = false;
        }
        else if (fullName.find(u"|center") != std::u16string::npos)
        {
            info.mHasPicture = false;
            // Integer halving: left 10 and width 5 give x 12 before scaling.
            info.mX = static_cast<float>(record.left + record.width / 2);
            info.mY = static_cast<float>(record.top + record.height / 2);
            info.mWidth = info.mHeight = 0.0f;
        }
        // Scaling runs after the marker cases, so a center point is scaled as well.
        info.mX *= scale;
        info.mY *= scale;
        info.mWidth *= scale;
        info.mHeight *= scale;
        // Of two layers with one name the upper one (read first) stays.
        mByName.emplace(fullName, mLayers.size());
        // The lower layer with a taken name is still appended, so it stays reachable through
        // LayerAt but not by name.
        mLayers.push_back(std::move(layer));
    }
}

std::unique_ptr<base::Stream> PsdFile::Open(const std::u16string& name)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return nullptr;
    const PsdFileLayer& layer = mLayers[it->second];
    // One value per pixel, row by row. The list is empty for layers the reader gave no pixels
    // (zero or oversized area), and those give an empty stream.
    const std::vector<uint32_t>& pixels = mDocument.GetLayers()[layer.mRecord].pixels;
    // The values in memory order: little-endian 0xAARRGGBB.
    std::vector<uint8_t> bytes(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // For example, 0x80FF0000 becomes the bytes 00 00 FF 80: blue, green, red, alpha.
        bytes[4 * i] = static_cast<uint8_t>(pixels[i]);
        bytes[4 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
        bytes[4 * i + 2] = static_cast<uint8_t>(pixels[i] >> 16);
        bytes[4 * i + 3] = static_cast<uint8_t>(pixels[i] >> 24);
    }
    return std::make_unique<base::MemoryStream>(bytes.data(), bytes.size());
}

std::u16string PsdFile::BasePath() const
{
    return (mFiles ? mFiles->GetPath() : std::u16string()) + mPath + u"/";
}

std::unique_ptr<ImageFileInfo> PsdFile::Find(const std::u16string& name, const std::u16string* extensions,
                                             int extensionCount, int* foundIndex)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return nullptr;
    // A layer has no file extension, so the reported index is that of the first empty entry in
    // extensions, or 0 when there is none.
    if (foundIndex)
    {
        *foundIndex = 0;
        for (int i = 0; extensions && i < extensionCount; ++i)
            if (extensions[i].empty())
            {
                *foundIndex = i;
                break;
            }
    }
    // The layer's full name serves as both name and path, because Open looks layers up by full
    // name.
    return std::make_unique<ImageFileInfo>(name, name, this, false, mLayers[it->second].mInfo);
}

const base::ImageInfo* PsdFile::FindInfo(const std::u16string& name) const
{
    auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : &mLayers[it->second].mInfo;
}

const base::ImageInfo* PsdFile::LayerAt(size_t index) const
{
    return index < mLayers.size() ? &mLayers[index].mInfo : nullptr;
}
} // namespace file
