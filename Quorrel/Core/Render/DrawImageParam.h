// Payload of an image draw: the picture, its anchor, flips and source
// rectangle. Drawn as one textured quad (two triangles) through the shared
// SVertex2D and 16-bit index caches.
#pragma once

#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"

namespace render
{
class DrawParam;
class Image;

class DrawImageParam : public GraphicsFriend
{
public:
    // The image must outlive the draw object.
    DrawImageParam(Graphics& graphics, const Image& image);
    // Field by field: a block copy of a payload that was written a moment ago
    // stalls on the freshly stored fields, and draw objects hand their payload
    // on at every conversion.
    DrawImageParam(const DrawImageParam& o)
        : GraphicsFriend(),
          alignX(o.alignX),
          alignY(o.alignY),
          flipX(o.flipX),
          flipY(o.flipY),
          srcRect{o.srcRect.x, o.srcRect.y, o.srcRect.width, o.srcRect.height},
          mGraphics(o.mGraphics),
          mImage(o.mImage)
    {
    }
    DrawImageParam& operator=(const DrawImageParam&) = delete;

    QRResultEnum Draw(const DrawParam& transform);

    Graphics& GetGraphics() const { return *mGraphics; }
    const Image& GetImage() const { return *mImage; }

    // 0: the anchor is the left (top) edge, 1: the right (bottom) edge, 2: the centre.
    int alignX = 0;
    int alignY = 0;
    bool flipX = false;
    bool flipY = false;
    // Pixels of the picture; the whole picture by default.
    math::Rect srcRect;

private:
    Graphics* mGraphics;
    const Image* mImage;
};
} // namespace render
