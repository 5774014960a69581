/*
 * Builds a layer table from a folder's "layers.xml". The constructor parses the description with
 * LayersXml and scales each record's bounds. It then maps the record to an atlas region or checks
 * for a picture file, and indexes the layer by name. Open, Find and FindFile resolve names to
 * files inside the folder through the file container, which the folder does not own.
 */
#include "Quorrel/Core/File/PsdFolder.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileContainer.h"
#include "Quorrel/Core/File/LayersXml.h"

namespace file
{
PsdFolder::PsdFolder(std::u16string path, FileContainer* files) : mPath(std::move(path)), mFiles(files)
{
    // Trailing slashes are dropped, so every later join adds exactly one "/": "ui/menu//" becomes
    // "ui/menu".
    while (!mPath.empty() && mPath.back() == u'/')
        mPath.pop_back();
    if (!mFiles)
        return;
    std::unique_ptr<base::Stream> stream = mFiles->OpenStream(mPath + u"/layers.xml");
    if (!stream)
        return;
    std::string xml(stream->GetSize(), '\0');
    // A short read leaves the folder with no layers, the same as a missing file.
    if (stream->Read(xml.data(), xml.size()) != xml.size())
        return;
    std::vector<LayersXmlRecord> records;
    std::string error;
    if (LayersXml::Parse(xml, records, &error) != QR_OK)
        return; // a broken description leaves the folder empty

    const float scale = GetLayoutScale();
    for (const LayersXmlRecord& r : records)
    {
        base::ImageInfo info;
        info.mName = r.name;
        info.mX = static_cast<float>(r.x) * scale;
        info.mY = static_cast<float>(r.y) * scale;
        info.mWidth = static_cast<float>(r.width) * scale;
        info.mHeight = static_cast<float>(r.height) * scale;
        info.mOpacity = r.opacity;
        info.mLayerIndex = r.index;
        info.mLayoutScale = scale;
        if (r.atlas)
        {
            info.mAtlas = true;
            info.mAtlasName = mPath + u"/" + r.atlasFile;
            // V is flipped: tv2 0.75 gives offset 0.25. The scales are the region's size in
            // texture units, so tu1 0.25 and tu2 0.5 give a U scale of 0.25.
            info.mAtlasUOffset = r.tu1;
            info.mAtlasVOffset = 1.0f - r.tv2;
            info.mAtlasUScale = r.tu2 - r.tu1;
            info.mAtlasVScale = r.tv2 - r.tv1;
        }
        else
        {
            // A layer without a picture file marks a point or a box (a sprite's
            // anchor, a text's place): nothing to load for it.
            info.mHasPicture = mFiles->Exists(mPath + u"/" + r.name, kPictureExtensions, kPictureExtensionCount);
        }
        // On a duplicate name the first record keeps the name entry; later ones stay reachable
        // only through LayerAt.
        mByName.emplace(r.name, mLayers.size());
        mLayers.push_back(std::move(info));
    }
}

std::unique_ptr<base::Stream> PsdFolder::Open(const std::u16string& name)
{
    if (!mFiles)
        return nullptr;
    // A name that already starts with the folder path is first tried as it is. If that fails, or
    // for any other name, the folder path is put in front. The count may run past the end of name;
    // compare then uses the shorter string, and it cannot throw at position 0.
    if (name.compare(0, mPath.size() + 1, mPath + u"/") == 0)
        if (std::unique_ptr<base::Stream> stream = mFiles->OpenStream(name))
            return stream;
    return mFiles->OpenStream(mPath + u"/" + name);
}

std::u16string PsdFolder::BasePath() const
{
    return (mFiles ? mFiles->GetPath() : std::u16string()) + mPath + u"/";
}

std::unique_ptr<ImageFileInfo> PsdFolder::Find(const std::u16string& name, const std::u16string* extensions,
                                               int extensionCount, int* foundIndex)
{
    auto it = mByName.find(name);
    if (it == mByName.end())
        return nullptr;
    const base::ImageInfo& info = mLayers[it->second];
    std::u16string path = mPath + u"/" + name;
    // Atlas layers keep the bare path, since their pixels come from the atlas. Other layers need a
    // real file with one of the extensions, or Find gives no result.
    if (!info.mAtlas && extensions && extensionCount > 0)
    {
        if (!mFiles)
            return nullptr;
        std::unique_ptr<FileInfo> file = mFiles->FindFile(path, extensions, extensionCount, foundIndex);
        if (!file)
            return nullptr;
        // The found file's path, extension included, replaces the bare one; it is what Open later
        // receives.
        path = file->mPath;
    }
    return std::make_unique<ImageFileInfo>(name, path, this, false, info);
}

const base::ImageInfo* PsdFolder::FindInfo(const std::u16string& name) const
{
    auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : &mLayers[it->second];
}

std::unique_ptr<FileInfo> PsdFolder::FindFile(const std::u16string& name, const std::u16string* extensions,
                                              int extensionCount, int* foundIndex)
{
    if (!mFiles)
        return nullptr;
    // The same join as Open's fallback, without the prefix check.
    return mFiles->FindFile(mPath + u"/" + name, extensions, extensionCount, foundIndex);
}
} // namespace file
