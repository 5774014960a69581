/*
 * Draws one picture and hit-tests it through its texture. The layer joins subtree bounds through
 * UpdateOwnBounds, and SetImage invalidates them so the next UpdateBounds reads the new size.
 */
#include "Quorrel/Core/UI/ImageLayer.h"

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Texture.h"

namespace layer
{
ImageLayer::ImageLayer()
{
    // With own bounds on, Layer::UpdateBounds calls UpdateOwnBounds.
    mHasOwnBounds = true;
    mWorldBoundsValid = false;
}

ImageLayer::ImageLayer(render::Image* image, bool owns) : ImageLayer()
{
    SetImage(image, owns);
}

ImageLayer::~ImageLayer() = default;

void ImageLayer::SetImage(render::Image* image, bool owns)
{
    mImage.Reset(image, owns);
    InvalidateBounds();
}

QRResultEnum ImageLayer::Draw(render::Graphics& graphics)
{
    if (!mImage)
        return QR_OK;
    return DrawWithLayerState(graphics, false, [&](const render::DrawParam& transform) {
        render::DrawImageParam param(graphics, *mImage);
        return param.Draw(transform);
    });
}

void ImageLayer::UpdateOwnBounds()
{
    mOwnBounds.Reset();
    // Without a picture the own bounds stay empty, and the layer adds nothing to its subtree's
    // bounds.
    if (mImage)
        mOwnBounds = Bounds3::Rect(0.0f, 0.0f, static_cast<float>(mImage->GetWidth()),
                                   static_cast<float>(mImage->GetHeight()));
}

bool ImageLayer::HitLocal(float x, float y) const
{
    if (!mImage || !mImage->GetTexture())
        return false;
    // Rounds to the nearest pixel: 3.4 gives 3 and 3.5 gives 4. Points reach here only inside the
    // own bounds, so they are not negative.
    int px = static_cast<int>(x + 0.5f);
    int py = static_cast<int>(y + 0.5f);
    if (mImage->IsAtlas())
    {
        // An atlas picture sits at an offset inside a shared texture, so the test point is moved
        // there.
        px += mImage->GetAtlasX();
        py += mImage->GetAtlasY();
    }
    return mImage->GetTexture()->HitTest(px, py);
}
} // namespace layer
