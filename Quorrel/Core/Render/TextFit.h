// The one rule every text place follows to fit its box: the text keeps its
// preferred size when it fits; otherwise it shrinks, on one line, down to the
// place's smallest size; only when even that is too wide does it wrap, at spaces
// only (never inside a word), at the largest size between the two at which the
// wrapped lines fit. A text that fits in no way is laid out wrapped at the
// smallest size and reported as not fitting (the data checker warns about it).
#pragma once

#include "Quorrel/Core/Render/TextLayoutSettings.h"

#include <string_view>

namespace render
{
class Font;

// The smallest size of a place, as a fraction of its preferred size.
inline constexpr float kTextMinScaleFraction = 0.7f;

struct TextBox
{
    // 0 = that side does not limit the text. A box lower than one line at the
    // smallest size only marks where the line goes: one line always passes it.
    float width = 0.0f;
    float height = 0.0f;
    // The size the place prefers (a scale of the font) and the smallest it allows.
    float scale = 1.0f;
    float minScale = kTextMinScaleFraction;
    // Added to every glyph's advance, as the place draws the text.
    float characterSpacing = 0.0f;
};

struct TextFit
{
    float scale = 1.0f;
    // The wrapping width in the font's own units (0 = one line), for
    // TextLayoutSettings::maxWidth together with breakWords = false.
    float wrapWidth = 0.0f;
    // The block's size on screen at that scale.
    float width = 0.0f;
    float height = 0.0f;
    bool fits = true;
    float characterSpacing = 0.0f;
};

// A box with the default smallest size for a preferred scale.
inline TextBox MakeTextBox(float width, float height, float scale = 1.0f)
{
    return {width, height, scale, scale * kTextMinScaleFraction, 0.0f};
}

// Measures text in font (several layouts, no drawing, no allocation) and picks
// the scale and wrapping of the rule above.
TextFit FitText(Font& font, std::u16string_view text, const TextBox& box);

// The layout to draw a fitted text with: its wrapping, spaces-only breaks,
// lines centred.
TextLayoutSettings FittedLayout(const TextFit& fit);
} // namespace render
