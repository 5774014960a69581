// The font resource every text is drawn with: shared by path through the
// resource manager, with the metrics layouts ask for (base, descent, size,
// line advance) and the layout-and-draw operation of FontBase. BMFont is the
// one implementation; its file is read by the resource load (DoLoad) and its
// pages are released by the unload (DoUnLoad).
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Render/FontBase.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"
#include "Quorrel/Core/Resource/Resource.h"

#include <string_view>

namespace render
{
class Font : public resource::Resource, public FontBase, public GraphicsFriend
{
public:
    Font() = default;
    ~Font() override = default;

    // Hands the font back to the resource manager (unload, destroy, forget).
    QRResultEnum Release() override = 0;
    virtual int Query() const { return 0; }

    float Base() const override { return mBase; }
    virtual float Descent() const { return mSize - mBase; }
    virtual float Size() const { return mSize; }
    virtual float LineAdvance() const { return mSize + mLeading; }
    virtual float Leading() const { return mLeading; }

    virtual bool HasGlyph(char16_t code) const = 0;

    // The block size of a text without drawing it (no payload needed).
    virtual QRResultEnum Measure(std::u16string_view text, const TextLayoutSettings& layout,
                                 math::Point2& outSize) = 0;

    // Every length read from a font file is multiplied by this factor (the
    // application's content scale); pages are expected at the same scale.
    static void SetContentScale(float scale) { sContentScale = scale; }
    static float GetContentScale() { return sContentScale; }

protected:
    float mBase = 0.0f;
    float mSize = 0.0f;
    float mLeading = 0.0f;

    static inline float sContentScale = 1.0f;
};
} // namespace render
