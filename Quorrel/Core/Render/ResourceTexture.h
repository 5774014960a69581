// A picture shared through the resource manager under its path. It either owns
// a texture decoded from a stand-alone file or a layout container's entry, or it
// is a region of another picture's texture (an atlas) and keeps that picture
// alive. Images hold it through counted handles.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/Stream.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/Resource/Resource.h"

#include <memory>
#include <string>

namespace file
{
class ImageContainer;
}

namespace render
{
class Render;
class Texture;
} // namespace render

namespace resource
{
class ResourceTexture : public Resource
{
public:
    ResourceTexture();
    ~ResourceTexture() override;

    QRResultEnum Release() override;
    QRResultEnum DoLoad() override;
    QRResultEnum DoUnLoad() override;

    void SetRender(render::Render* render) { mRender = render; }
    // The layout container the next load reads from (null: a stand-alone file)
    // and the entry's name inside it. The container is only used while loading.
    void SetContainer(file::ImageContainer* container, std::u16string nameInContainer);

    const base::ImageInfo& GetInfo() const { return mInfo; }
    // The texture to sample: its own, or the atlas picture's for a region.
    render::Texture* GetTexture() const;
    // Null for atlas regions.
    render::Texture* GetOwnTexture() const { return mTexture.get(); }
    const Handle<ResourceTexture>& GetAtlas() const { return mAtlas; }

private:
    QRResultEnum LoadAtlas();
    QRResultEnum Failed(const char* why);

    base::ImageInfo mInfo;
    Handle<ResourceTexture> mAtlas;
    render::Render* mRender = nullptr;
    std::unique_ptr<render::Texture> mTexture;
    file::ImageContainer* mContainer = nullptr;
    std::u16string mContainerName;
    // Set while loading: an atlas that names a picture being loaded is a cycle.
    bool mLoading = false;
};
} // namespace resource
