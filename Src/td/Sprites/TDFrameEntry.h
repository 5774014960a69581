// One placed picture of a layout or sprite set: the picture (or none, for a
// rectangle), the layer's full name and rectangle, a blend colour, the
// transform a sprite animation sets for the frame it hands out, and a drawing
// order key. Screens and sprites derive their own entries from it.
#pragma once

#include "Quorrel/Core/Render/Transform2D.h"

#include <memory>
#include <string>

namespace render
{
class Graphics;
class Image;
} // namespace render

class TDFrameEntry
{
public:
    struct Color
    {
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    };
    struct Rect
    {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };

    TDFrameEntry() = default;
    TDFrameEntry(const TDFrameEntry&) = delete;
    TDFrameEntry& operator=(const TDFrameEntry&) = delete;

    virtual void Draw(render::Graphics&, float /*scale*/) {}
    virtual void OnPointer(float /*x*/, float /*y*/) {}
    virtual void Update(float /*dt*/) {}
    virtual ~TDFrameEntry();

    bool mVisible = false;
    Color mColor;
    render::Image* mImage = nullptr;
    std::u16string mName;
    Rect mRect;
    render::Transform2D mTransform;
    int mOrder = 0;
    // Set when the entry owns mImage (then the same picture) and deletes it with itself.
    std::unique_ptr<render::Image> mOwnedImage;
};
