// Description of one picture: where it sits in its layout, how big it is, how
// opaque, and whether its pixels are a raw block of a layout container or a
// region of another picture (an atlas). Layout files fill it for each layer;
// stand-alone picture files get their decoded size.
#pragma once

#include <string>

namespace base
{
struct ImageInfo
{
    std::u16string mName;
    int mOpacity = 255;
    // The layer's position in its source layout.
    int mLayerIndex = 0;
    // False for layout layers that only mark a box or a point.
    bool mHasPicture = true;
    // The pixels are width x height 32-bit values (alpha in the top byte) stored
    // in the layout container itself.
    bool mRaw = false;
    // The picture is a region of the picture named mAtlasName.
    bool mAtlas = false;
    std::u16string mAtlasName;
    // The region in the atlas texture's 0..1 space.
    float mAtlasUOffset = 0.0f;
    float mAtlasVOffset = 0.0f;
    float mAtlasUScale = 1.0f;
    float mAtlasVScale = 1.0f;
    // The factor by which the layout rectangle below was multiplied.
    float mLayoutScale = 1.0f;
    float mX = 0.0f;
    float mY = 0.0f;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};
} // namespace base
