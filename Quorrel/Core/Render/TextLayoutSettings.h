// How a font lays a text out: spacing, wrapping width, line alignment, the
// line-break and replacement characters, indent and justification.
#pragma once

namespace render
{
struct TextLayoutSettings
{
    // Added to every glyph's advance.
    float characterSpacing = 0.0f;
    // 0 = no wrapping.
    float maxWidth = 0.0f;
    // 0 left, 1 right, 2 centre, 3 justify.
    int alignment = 0;
    char16_t lineBreak = 10;
    // Glyph for characters the font lacks; 0 = none.
    char16_t replacement = 0;
    // Added to the line advance.
    float lineSpacing = 0.0f;
    // Added at the start of the first line of every paragraph.
    float firstLineIndent = 0.0f;
    // Justified lines without spaces spread the room between their characters.
    bool justifyByCharacters = true;
    // When false and maxWidth is above 0, the block is maxWidth wide.
    bool widthFromText = true;
    // When false, wrapping happens at spaces only: a word wider than maxWidth
    // keeps a line of its own and overflows it.
    bool breakWords = true;
};
} // namespace render
