/*
 * Evaluates one animation item's curves at a single time and writes the results into a layer.
 * Position, rotation and scale each take three curves. Alpha comes from the dissolve curve. When
 * the item has colour curves, it also sets clamped red, green, blue and tint amount.
 */
#include "Quorrel/Core/UI/Animation/LayerAnim.h"

#include "Quorrel/Core/UI/Animation/AnimItem.h"
#include "Quorrel/Core/UI/Layer.h"

#include <algorithm>

namespace animation
{
namespace
{
// For example, 1.3 gives 1 and -0.2 gives 0.
float Clamp01(float v)
{
    // NaN ends up at 0.
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}
} // namespace

QRResultEnum LayerAnim::Apply(float t)
{
    const Envelope* c = mItem.channels;
    // Set* write (and mark the transform changed) only when a value differs.
    mLayer.SetPosition(c[AnimItem::kPosX].Evaluate(t), c[AnimItem::kPosY].Evaluate(t),
                       c[AnimItem::kPosZ].Evaluate(t));
    mLayer.SetRotation(c[AnimItem::kPitch].Evaluate(t), c[AnimItem::kHeading].Evaluate(t),
                       c[AnimItem::kBank].Evaluate(t));
    mLayer.SetScale(c[AnimItem::kScaleX].Evaluate(t), c[AnimItem::kScaleY].Evaluate(t),
                    c[AnimItem::kScaleZ].Evaluate(t));
    // A dissolve of 0.25 gives alpha 0.75; clamping first keeps alpha within [0, 1].
    mLayer.SetAlpha(1.0f - Clamp01(c[AnimItem::kDissolve].Evaluate(t)));
    if (mItem.hasColor)
    {
        const Envelope* k = mItem.colors;
        // Only red, green and blue are animated; the colour's alpha stays as the layer has it.
        mLayer.SetColor(Clamp01(k[AnimItem::kRed].Evaluate(t)), Clamp01(k[AnimItem::kGreen].Evaluate(t)),
                        Clamp01(k[AnimItem::kBlue].Evaluate(t)), mLayer.GetColorA());
        // Whether the layer is tinted is left as it was; only the tint amount follows the curve.
        mLayer.SetTint(mLayer.IsTinted(), Clamp01(k[AnimItem::kTint].Evaluate(t)));
    }
    return QR_OK;
}
} // namespace animation
