// The drawable handle of a picture: the texture to sample, the picture's size
// in pixels and, when it is a region of a shared atlas texture, where that
// region lies. Graphics::DrawImage draws it. An image loaded from a picture
// holds the picture's resource, which lives as long as any image shows it.
#pragma once

#include "Quorrel/Core/Render/ResourceTexture.h"
#include "Quorrel/Core/Resource/Handle.h"

#include <cstdint>

namespace render
{
class Texture;

class Image
{
public:
    Image() = default;
    // The whole texture, or a picture of the given size in its top-left corner.
    Image(Texture* texture, uint32_t width, uint32_t height);
    // Shows a loaded picture: its texture (the atlas picture's for a region), the
    // size of its description and, for a region, the region's placement.
    explicit Image(resource::Handle<resource::ResourceTexture> resource);
    virtual ~Image() = default;

    // Makes the image a region of its texture, in the texture's 0..1 space.
    void SetAtlasRegion(float uOffset, float vOffset, float uScale, float vScale);

    Texture* GetTexture() const { return mTexture; }
    // Empty for images made directly on a texture.
    const resource::Handle<resource::ResourceTexture>& GetResource() const { return mResource; }
    uint32_t GetWidth() const { return mWidth; }
    uint32_t GetHeight() const { return mHeight; }
    bool IsAtlas() const { return mAtlas; }
    // Region position in texture pixels (rounded, halves up).
    int GetAtlasX() const { return mAtlasX; }
    int GetAtlasY() const { return mAtlasY; }
    // Picture size over the region's size in the texture.
    float GetRatioX() const { return mRatioX; }
    float GetRatioY() const { return mRatioY; }
    float GetAtlasUOffset() const { return mAtlasUOffset; }
    float GetAtlasVOffset() const { return mAtlasVOffset; }
    float GetAtlasUScale() const { return mAtlasUScale; }
    float GetAtlasVScale() const { return mAtlasVScale; }

protected:
    resource::Handle<resource::ResourceTexture> mResource;
    Texture* mTexture = nullptr;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    bool mAtlas = false;
    int mAtlasX = 0;
    int mAtlasY = 0;
    float mRatioX = 1.0f;
    float mRatioY = 1.0f;
    float mAtlasUOffset = 0.0f;
    float mAtlasVOffset = 0.0f;
    float mAtlasUScale = 1.0f;
    float mAtlasVScale = 1.0f;
};
} // namespace render
