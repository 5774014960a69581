// Glyph metrics of a bitmap font and the line breaker that lays a text out with
// them: lines (width, characters, stretchable spaces, indent, wrapped), the
// block size, and the runs of visible glyphs that share a page. The first 1024
// lines and 256 runs live in fixed arrays so that laying out ordinary texts
// allocates nothing.
#pragma once

#include "Quorrel/Core/Render/TextLayoutSettings.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace render
{
struct Glyph
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
    int page = 0;
    int channel = 0;
    // Preceding character -> amount, sorted by character.
    std::vector<std::pair<char16_t, float>> kerning;

    float Kerning(char16_t previous) const;
    void SetKerning(char16_t previous, float amount);
};

// Glyphs by 16-bit id, looked up through a flat index.
class GlyphTable
{
public:
    const Glyph* Find(char16_t code) const
    {
        if (mIndex.empty())
            return nullptr;
        const uint16_t i = mIndex[code];
        return i ? &mGlyphs[i - 1] : nullptr;
    }
    // The glyph of code, else the replacement's (0 = none).
    const Glyph* Resolve(char16_t code, char16_t replacement) const
    {
        const Glyph* g = Find(code);
        return g || !replacement ? g : Find(replacement);
    }
    // The entry for code, created empty when missing (a file may repeat an id).
    Glyph& Insert(char16_t code);
    Glyph* FindMutable(char16_t code) { return const_cast<Glyph*>(Find(code)); }
    size_t Size() const { return mGlyphs.size(); }
    void Clear();
    const std::vector<Glyph>& GetGlyphs() const { return mGlyphs; }

private:
    std::vector<Glyph> mGlyphs;
    std::vector<uint16_t> mIndex; // code -> position + 1
};

struct TextLine
{
    float width = 0.0f;
    uint32_t first = 0;
    uint32_t count = 0;
    // Spaces that justification may widen.
    uint32_t stretch = 0;
    // The indent of a paragraph's first line, else 0.
    float startX = 0.0f;
    bool wrapped = false;
};

struct PageRun
{
    uint32_t count = 0;
    int page = 0;
};

class TextLayout
{
public:
    static constexpr size_t kFixedLines = 1024;
    static constexpr size_t kFixedRuns = 256;

    static bool IsSpace(char16_t c) { return c == 32 || c == 9; }

    // Breaks text into lines and page runs; size is the font's size (line height
    // of the block).
    void Break(std::u16string_view text, const TextLayoutSettings& layout, const GlyphTable& glyphs, float size);

    size_t GetLineCount() const { return mLineCount; }
    const TextLine& GetLine(size_t i) const { return i < kFixedLines ? mLines[i] : mMoreLines[i - kFixedLines]; }
    size_t GetRunCount() const { return mRunCount; }
    const PageRun& GetRun(size_t i) const { return i < kFixedRuns ? mRuns[i] : mMoreRuns[i - kFixedRuns]; }
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }

private:
    void AddLine(const TextLine& line);
    void AddToRun(int page);

    std::array<TextLine, kFixedLines> mLines;
    std::vector<TextLine> mMoreLines;
    size_t mLineCount = 0;
    std::array<PageRun, kFixedRuns> mRuns;
    std::vector<PageRun> mMoreRuns;
    size_t mRunCount = 0;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
};
} // namespace render
