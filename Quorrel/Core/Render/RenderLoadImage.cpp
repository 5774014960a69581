/*
 * Implements Render::LoadImage. It gets the texture resource for a path from the resource manager
 * and loads it on first use with this renderer and the optional container. It then wraps the
 * shared handle in a new Image.
 */
#include "Quorrel/Core/Render/Render.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/ResourceTexture.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <utility>

namespace render
{
QRResultEnum Render::LoadImage(const std::u16string& path, file::ImageContainer* container,
                               std::unique_ptr<Image>& image, base::ImageInfo* info)
{
    using resource::ResourceTexture;
    // The container's base path is prefixed, so the resource key covers the container as well as
    // the entry name.
    const std::u16string resourcePath = container ? container->BasePath() + path : path;
    resource::Handle<ResourceTexture> picture =
        resource::ResourceManager::Instance().Get<ResourceTexture>(resourcePath);
    if (!picture)
        return QR_ERROR;
    // Only the first image of a resource loads it. Later callers share the loaded picture and
    // leave its renderer and container untouched.
    if (!picture->IsLoaded())
    {
        picture->SetRender(this);
        picture->SetContainer(container, container ? path : std::u16string());
        // A failure drops the handle here, which releases a picture nobody else holds.
        if (QRResultEnum r = picture->Load(); r != QR_OK)
            return r;
    }
    // Also checked for an already loaded picture, because GetTexture may fall back to an atlas
    // texture that is null.
    if (!picture->GetTexture())
        return QR_ERROR;
    if (info)
        *info = picture->GetInfo();
    // The handle moves into the Image, which keeps the picture alive.
    image = std::make_unique<Image>(std::move(picture));
    return QR_OK;
}
} // namespace render
