// What Graphics::DrawText needs from a font: its baseline for anchoring and
// the layout-and-draw operation. The bitmap font implements it.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <string_view>

namespace render
{
class DrawTextParam;
class Graphics;
struct TextLayoutSettings;

class FontBase
{
public:
    virtual ~FontBase() = default;

    virtual float Base() const = 0;
    // Lays the text out. Without a Graphics it only measures into outSize (when
    // given). With one it first reports the block size to the payload
    // (DrawTextParam::SetMeasuredSize), then writes the glyph quads page run by
    // page run and hands each run to DrawTextParam::SubmitRun.
    virtual QRResultEnum DrawText(Graphics* graphics, DrawTextParam& payload, std::u16string_view text,
                                  const TextLayoutSettings& layout, math::Point2* outSize) = 0;
};
} // namespace render
