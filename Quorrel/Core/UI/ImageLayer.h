// A layer that draws one picture at its origin; its own bounds are the
// picture's rectangle and it is hit where the picture is opaque.
#pragma once

#include "Quorrel/Core/Base/MaybeOwned.h"
#include "Quorrel/Core/UI/Layer.h"

#include <memory>

namespace render
{
class Image;
}

namespace layer
{
class ImageLayer : public Layer
{
public:
    ImageLayer();
    // owns: whether the layer deletes the image with itself.
    explicit ImageLayer(render::Image* image, bool owns = false);
    ~ImageLayer() override;

    void SetImage(render::Image* image, bool owns = false);
    render::Image* GetImage() const { return mImage.Get(); }

    QRResultEnum Draw(render::Graphics& graphics) override;
    void UpdateOwnBounds() override;
    // The opacity mask at the pixel under the point.
    bool HitLocal(float x, float y) const override;

private:
    base::MaybeOwned<render::Image> mImage;
};
} // namespace layer
