/*
 * Looks up glyphs and breaks text into lines. GlyphTable finds a glyph by code unit through a
 * 65536-entry index that holds position plus one, with 0 meaning absent. Break measures the text
 * in one pass over words and space runs, and closes a line at each line break or when the width
 * passes maxWidth. It then sets the block's width and height and groups the drawn glyphs into runs
 * that share one page. Lines and runs fill fixed arrays first and spill into vectors beyond them.
 */
#include "Quorrel/Core/Render/TextLayout.h"

#include <algorithm>

namespace render
{
float Glyph::Kerning(char16_t previous) const
{
    // The list is kept sorted by previous character, because SetKerning inserts in order, which
    // the binary search needs; a pair that is not listed kerns by 0.
    if (kerning.empty())
        return 0.0f;
    auto it = std::lower_bound(kerning.begin(), kerning.end(), previous,
                               [](const std::pair<char16_t, float>& k, char16_t c) { return k.first < c; });
    return it != kerning.end() && it->first == previous ? it->second : 0.0f;
}

void Glyph::SetKerning(char16_t previous, float amount)
{
    auto it = std::lower_bound(kerning.begin(), kerning.end(), previous,
                               [](const std::pair<char16_t, float>& k, char16_t c) { return k.first < c; });
    // A repeated pair overwrites its amount, so each previous character appears once.
    if (it != kerning.end() && it->first == previous)
        it->second = amount;
    else
        kerning.insert(it, {previous, amount});
}

Glyph& GlyphTable::Insert(char16_t code)
{
    if (mIndex.empty())
        mIndex.assign(65536, 0);
    if (uint16_t i = mIndex[code])
        return mGlyphs[i - 1];
    // 65536 ids fit, but the index stores position + 1 in 16 bits: the last id
    // would need 65536. A font cannot list more distinct ids than that anyway.
    mGlyphs.emplace_back();
    mIndex[code] = static_cast<uint16_t>(std::min<size_t>(mGlyphs.size(), 65535));
    return mGlyphs[mIndex[code] - 1];
}

void GlyphTable::Clear()
{
    mGlyphs.clear();
    mIndex.clear();
}

void TextLayout::AddLine(const TextLine& line)
{
    if (mLineCount < kFixedLines)
        mLines[mLineCount] = line;
    else
        mMoreLines.push_back(line);
    ++mLineCount;
    mWidth = std::max(mWidth, line.width);
}

void TextLayout::AddToRun(int page)
{
    if (mRunCount > 0)
    {
        // Once more than kFixedRuns runs exist, the latest run lives in the vector; with exactly
        // kFixedRuns it is the last array slot.
        PageRun& last = mRunCount <= kFixedRuns ? mRuns[mRunCount - 1] : mMoreRuns.back();
        // Neighbouring glyphs on one page merge: pages 3, 3, 5 give the runs {2, page 3} and {1,
        // page 5}.
        if (last.page == page)
        {
            ++last.count;
            return;
        }
    }
    if (mRunCount < kFixedRuns)
        mRuns[mRunCount] = {1, page};
    else
        mMoreRuns.push_back({1, page});
    ++mRunCount;
}

void TextLayout::Break(std::u16string_view text, const TextLayoutSettings& layout, const GlyphTable& glyphs,
                       float size)
{
    mLineCount = 0;
    mMoreLines.clear();
    mRunCount = 0;
    mMoreRuns.clear();
    mWidth = 0.0f;

    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX - 1));
    const float maxWidth = layout.maxWidth;
    const float indent = layout.firstLineIndent;
    auto advance = [&](uint32_t i, const Glyph* g) {
        // Kerning looks at the previous code unit, whatever it is, a space included.
        float a = g->xAdvance + layout.characterSpacing;
        if (i > 0)
            a += g->Kerning(text[i - 1]);
        return a;
    };

    // The line being measured.
    float committed = 0.0f; // words up to the last space run
    float pending = 0.0f;   // the spaces after them
    float word = 0.0f;      // the word in progress
    bool inWord = false;
    uint32_t wordStart = 0;
    int64_t lastSpace = -1; // where the last space run after a word began
    uint32_t spaces = 0;
    uint32_t spacesBefore = 0; // spaces counted before that run
    uint32_t lineStart = 0;
    bool firstLine = true;
    auto startLine = [&](uint32_t start, bool paragraph) {
        lineStart = start;
        firstLine = paragraph;
        committed = paragraph ? indent : 0.0f;
        pending = word = 0.0f;
        inWord = false;
        lastSpace = -1;
        spaces = spacesBefore = 0;
    };
    auto offset = [&]() { return firstLine ? indent : 0.0f; };
    startLine(0, true);

    for (uint32_t i = 0; i < n; ++i)
    {
        const char16_t c = text[i];
        if (c == layout.lineBreak)
        {
            TextLine line;
            // A line that ends in spaces does not count them.
            line.width = inWord ? committed + pending + word : committed;
            line.first = lineStart;
            line.count = i - lineStart;
            // Stretch counts the spaces inside the line; when the line ends in spaces, those after
            // the last word are left out.
            line.stretch = inWord ? spaces : spacesBefore;
            line.startX = offset();
            AddLine(line);
            // Each line break starts a new paragraph, whose first line gets the indent again.
            startLine(i + 1, true);
            continue;
        }
        if (IsSpace(c))
        {
            if (inWord)
            {
                committed += pending + word;
                pending = word = 0.0f;
                inWord = false;
                lastSpace = i;
                spacesBefore = spaces;
            }
            const Glyph* g = glyphs.Find(c);
            pending += g ? advance(i, g) : layout.characterSpacing;
            ++spaces;
            continue;
        }
        const Glyph* g = glyphs.Resolve(c, layout.replacement);
        if (!g)
            continue; // takes no room
        if (!inWord)
        {
            inWord = true;
            wordStart = i;
        }
        const float w = advance(i, g);
        word += w;
        // When no space lies behind the word and breakWords is off, the word runs past maxWidth
        // rather than being broken.
        if (maxWidth > 0.0f && committed + pending + word > maxWidth && (lastSpace >= 0 || layout.breakWords))
        {
            TextLine line;
            line.first = lineStart;
            line.startX = offset();
            line.wrapped = true;
            uint32_t next;
            if (lastSpace >= 0)
            {
                // Break at the last space; the current word moves down whole.
                line.width = committed;
                // The count stops before the space run and the next line starts at the word, so
                // the spaces between belong to no line. Example: with maxWidth 100, committed 60
                // and pending 5, a word reaching 40 makes 105, so the word moves down and the line
                // keeps width 60.
                line.count = static_cast<uint32_t>(lastSpace) - lineStart;
                line.stretch = spacesBefore;
                next = wordStart;
            }
            else
            {
                // One word wider than the line: break before this character, but
                // a line always takes at least one.
                line.width = committed + pending + word - w;
                line.count = i - lineStart;
                next = i;
                // A single glyph wider than maxWidth, say 8 against 5, still fills a line alone,
                // so the loop always moves forward.
                if (line.count == 0)
                {
                    line.count = 1;
                    line.width = committed + pending + word;
                    next = i + 1;
                }
            }
            AddLine(line);
            startLine(next, false);
            // The loop's increment lands on next, so the moved characters are measured afresh on
            // the new line.
            i = next - 1; // measured again from next
            continue;
        }
    }
    const float rest = committed + pending + word;
    // A tail that measures nothing, as after a final line break, adds no line.
    if (lineStart < n && rest > 0.0f)
    {
        TextLine line;
        line.width = inWord ? rest : committed;
        line.first = lineStart;
        line.count = n - lineStart;
        line.startX = offset();
        AddLine(line);
    }

    // Unless widthFromText is set, a wrapping layout reports the full wrap width.
    if (!layout.widthFromText && maxWidth > 0.0f)
        mWidth = maxWidth;
    // Example: 3 lines at size 20 with lineSpacing 4 give 20 + 2 × 24 = 68.
    mHeight = mLineCount ? size + static_cast<float>(mLineCount - 1) * (size + layout.lineSpacing) : 0.0f;

    for (size_t l = 0; l < mLineCount; ++l)
    {
        const TextLine& line = GetLine(l);
        for (uint32_t i = line.first; i < line.first + line.count; ++i)
        {
            const char16_t c = text[i];
            // Spaces and line breaks get no run entry; other characters go through the same
            // Resolve as measuring, so unresolved ones are skipped here too.
            if (c == layout.lineBreak || IsSpace(c))
                continue;
            if (const Glyph* g = glyphs.Resolve(c, layout.replacement))
                AddToRun(g->page);
        }
    }
}
} // namespace render
