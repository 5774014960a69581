/*
 * Loads a picture resource from a plain file found by name, or from an entry of an image
 * container's layout, and decodes it into a texture on the set renderer. An entry marked as an
 * atlas region decodes nothing: it gets the named atlas picture from the resource manager, loads
 * it if needed and borrows its texture. SetRender, and SetContainer for container entries, must
 * come before Load, and one load uses up the container. mLoading stays set for the whole load,
 * which lets a nested atlas load detect a chain leading back to it.
 */
#include "Quorrel/Core/Render/ResourceTexture.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/FilePath.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/ImageLoader.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Texture.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <utility>

namespace resource
{

namespace
{
// Clears a flag when the scope ends, whichever way it ends.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~FlagScope() { mFlag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& mFlag;
};

// The extension the decoder is chosen by: the one the search appended, or the
// name's own when it matched unchanged.
std::u16string DecoderExtension(const std::u16string& name, int foundIndex)
{
    // Index 0 and values outside the table, -1 included, fall back to the name's own extension.
    if (foundIndex > 0 && foundIndex < file::kPictureExtensionCount)
        return file::kPictureExtensions[foundIndex];
    return file::GetExtension(name);
}
} // namespace

ResourceTexture::ResourceTexture() = default;

ResourceTexture::~ResourceTexture() = default;

QRResultEnum ResourceTexture::Release()
{
    // Release hands the resource back to the manager rather than unloading it here.
    return ResourceManager::Instance().Remove(this);
}

void ResourceTexture::SetContainer(file::ImageContainer* container, std::u16string nameInContainer)
{
    mContainer = container;
    mContainerName = std::move(nameInContainer);
}

render::Texture* ResourceTexture::GetTexture() const
{
    // A region picture has no texture of its own and answers with its atlas's texture.
    if (mTexture)
        return mTexture.get();
    return mAtlas ? mAtlas->GetTexture() : nullptr;
}

QRResultEnum ResourceTexture::Failed(const char* why)
{
    base::LogClassF(u"Cannot load picture '%s': %s.\n", mName, why);
    return QR_ERROR;
}

QRResultEnum ResourceTexture::DoLoad()
{
    // Checked before the flag is set, so this failure never marks the picture as loading.
    if (!mRender)
        return Failed("no renderer");
    // The flag stays set during a nested atlas load and is cleared on every return path.
    FlagScope loading(mLoading);
    // The container belongs to whoever opened it and may be gone after this load.
    file::ImageContainer* container = std::exchange(mContainer, nullptr);

    std::unique_ptr<base::Stream> stream;
    std::u16string extension;
    if (container)
    {
        int index = -1;
        std::unique_ptr<file::ImageFileInfo> found =
            container->Find(mContainerName, file::kPictureExtensions, file::kPictureExtensionCount, &index);
        if (!found)
            return Failed("no such entry in its layout");
        // Layout info replaces earlier info. An atlas entry stops here and takes its texture from
        // the atlas.
        mInfo = found->mInfo;
        if (mInfo.mAtlas)
            return LoadAtlas();
        stream = container->Open(found->mPath);
        extension = DecoderExtension(mContainerName, index);
    }
    else
    {
        int index = -1;
        std::unique_ptr<file::FileInfo> found =
            file::FileManager::Instance().FindFile(mName, file::kPictureExtensions, file::kPictureExtensionCount, &index);
        if (!found)
            return Failed("no such file");
        // For plain files the info is rebuilt from the name alone, and the size is filled in after
        // decoding.
        mInfo = base::ImageInfo();
        mInfo.mName = mName;
        stream = found->Open();
        extension = DecoderExtension(mName, index);
    }
    if (!stream)
        return Failed("the file cannot be opened");

    std::string why;
    std::unique_ptr<render::ImageData> data =
        render::ImageLoader::Instance().Load(*stream, extension, container ? &mInfo : nullptr, &why);
    if (!data)
        return Failed(why.c_str());
    // Container entries keep the size their layout gave.
    if (!container)
    {
        mInfo.mWidth = static_cast<float>(data->GetWidth());
        mInfo.mHeight = static_cast<float>(data->GetHeight());
    }
    std::unique_ptr<render::Texture> texture;
    // mTexture is replaced only when texture creation succeeds.
    if (data->CreateTexture(*mRender, texture) != QR_OK)
        return Failed(data->GetError().c_str());
    mTexture = std::move(texture);
    return QR_OK;
}

QRResultEnum ResourceTexture::LoadAtlas()
{
    Handle<ResourceTexture> atlas = ResourceManager::Instance().Get<ResourceTexture>(mInfo.mAtlasName);
    if (!atlas)
        return Failed("its atlas picture cannot be created");
    // A region of itself, or of a picture whose loading led here, would never load.
    if (atlas->mLoading)
        return Failed("its atlas picture refers back to it");
    // The atlas gets this picture's renderer even when it is already loaded, though only a load
    // uses it.
    atlas->SetRender(mRender);
    if (!atlas->IsLoaded())
    {
        if (QRResultEnum r = atlas->Load(); r != QR_OK)
        {
            QRIgnore(Failed("its atlas picture failed to load")); // only logs: the atlas's own result goes up
            return r;
        }
    }
    if (!atlas->GetTexture())
        return Failed("its atlas picture has no texture");
    // Holding the handle keeps the atlas alive while this region is loaded.
    mAtlas = std::move(atlas);
    return QR_OK;
}

QRResultEnum ResourceTexture::DoUnLoad()
{
    // Drops whichever of the own texture or the atlas handle the last load set.
    mTexture.reset();
    // May destroy the atlas picture; the manager copes with that inside Remove.
    mAtlas.Reset();
    return QR_OK;
}
} // namespace resource
