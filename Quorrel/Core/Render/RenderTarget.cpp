/*
 * Wraps an owned texture as a drawable image and detaches shader values from its projection when
 * destroyed.
 */
#include "Quorrel/Core/Render/RenderTarget.h"

#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Texture.h"

namespace render
{
// A null texture yields a 0 x 0 image.
RenderTarget::RenderTarget(std::unique_ptr<Texture> texture)
    : Image(texture.get(), texture ? texture->GetWidth() : 0, texture ? texture->GetHeight() : 0),
      mOwnedTexture(std::move(texture))
{
}

RenderTarget::~RenderTarget()
{
    if (mOwnedTexture)
        mOwnedTexture->GetRender().ForgetObject(&mProjection);
}
} // namespace render
