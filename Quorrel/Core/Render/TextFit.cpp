#include "Quorrel/Core/Render/TextFit.h"

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Render/Font.h"

#include <algorithm>

namespace render
{
namespace
{
// Wrapped layouts are tried from the preferred size down in this many steps.
constexpr int kWrapSteps = 8;
// Rounding room, so that a text measured exactly as wide as its box fits.
constexpr float kSlack = 0.01f;

math::Point2 Measure(Font& font, std::u16string_view text, float wrapWidth, float spacing)
{
    TextLayoutSettings layout;
    layout.characterSpacing = spacing;
    layout.maxWidth = wrapWidth;
    layout.breakWords = false;
    math::Point2 size{0.0f, 0.0f};
    if (font.Measure(text, layout, size) != QR_OK)
        return {0.0f, 0.0f};
    return size;
}
} // namespace

TextLayoutSettings FittedLayout(const TextFit& fit)
{
    TextLayoutSettings layout;
    layout.characterSpacing = fit.characterSpacing;
    layout.maxWidth = fit.wrapWidth;
    layout.breakWords = false;
    layout.alignment = 2;
    return layout;
}

TextFit FitText(Font& font, std::u16string_view text, const TextBox& box)
{
    const float preferred = box.scale;
    const float smallest = std::min(box.minScale, preferred);
    // A box lower than one line at the smallest size marks where a line goes
    // rather than how high it may be: one line always passes it.
    const float height = box.height >= font.Size() * smallest ? box.height : std::max(box.height, font.Size() * preferred);
    auto within = [&](const math::Point2& size, float scale) {
        return (box.width <= 0.0f || size.x * scale <= box.width + kSlack) &&
               (box.height <= 0.0f || size.y * scale <= height + kSlack);
    };

    // One line (the text's own line breaks kept), shrunk as far as the box asks.
    const math::Point2 line = Measure(font, text, 0.0f, box.characterSpacing);
    float scale = preferred;
    if (box.width > 0.0f && line.x > 0.0f)
        scale = std::min(scale, box.width / line.x);
    if (box.height > 0.0f && line.y > 0.0f)
        scale = std::min(scale, height / line.y);
    if (scale >= smallest - 1e-4f)
    {
        scale = std::max(scale, smallest);
        return {scale, 0.0f, line.x * scale, line.y * scale, true, box.characterSpacing};
    }

    // Wrapped at spaces: the largest size at which the lines fit.
    if (box.width > 0.0f)
        for (int step = 0; step <= kWrapSteps; ++step)
        {
            const float s = preferred + (smallest - preferred) * static_cast<float>(step) / kWrapSteps;
            const float wrap = box.width / s;
            const math::Point2 size = Measure(font, text, wrap, box.characterSpacing);
            if (within(size, s))
                return {s, wrap, size.x * s, size.y * s, true, box.characterSpacing};
        }

    const float wrap = box.width > 0.0f ? box.width / smallest : 0.0f;
    const math::Point2 size = Measure(font, text, wrap, box.characterSpacing);
    return {smallest, wrap, size.x * smallest, size.y * smallest, false, box.characterSpacing};
}
} // namespace render
