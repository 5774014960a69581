/*
 * Implements the font viewer board. The constructor strips a .fnt suffix, and Load loads the
 * viewed font and a label font and lists every glyph the font has. Draw paints a title, a glyph
 * grid and the sample text in four alignment boxes. Until Load has succeeded, Draw paints only the
 * background.
 */
#include "Quorrel/Framework/FontViewer.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Framework/ScreenSetup.h"
#include "Quorrel/Framework/ViewerFont.h"

#include <algorithm>
#include <cmath>

namespace framework
{
namespace
{
const std::u16string kSample =
    u"Raiders cross the river at dawn.\nBuild towers where the road bends and raise them before the third wave.";
const char16_t* const kAlignmentNames[4] = {u"left", u"right", u"centre", u"justify"};
} // namespace

FontViewer::FontViewer(render::Render& render, std::u16string path) : mRender(render), mPath(std::move(path))
{
    // Only a trailing ".fnt" on a path longer than four characters is removed: "a.fnt" becomes
    // "a", while ".fnt" itself is kept.
    if (mPath.size() > 4 && mPath.compare(mPath.size() - 4, 4, u".fnt") == 0)
        mPath.resize(mPath.size() - 4);
}

QRResultEnum FontViewer::Load()
{
    mFont = LoadViewerFont(mRender, mPath);
    if (!mFont)
    {
        base::LogClassF(u"View font: '%s' does not load\n", mPath);
        return QR_ERROR;
    }
    mLabelFont = LoadViewerFont(mRender, u"td/data/fonts/main_32_1");
    // If the label font fails to load, the viewed font is used for the labels too.
    if (!mLabelFont)
        mLabelFont = mFont;
    // Codes 33 to 65535 are probed, so space and the control codes are skipped; each glyph found
    // becomes a one-character string.
    for (uint32_t code = 33; code < 65536; ++code)
        if (mFont->HasGlyph(static_cast<char16_t>(code)))
            mGlyphs.push_back(std::u16string(1, static_cast<char16_t>(code)));
    mTitle = (TextFormat(u"%s: %d glyphs, size %g, base %g, %d pages") % mPath %
              static_cast<int>(mGlyphs.size()) % mFont->Size() % mFont->Base() %
              static_cast<int>(mFont->GetPageCount()))
                 .Result();
    base::LogClassF(u"View font '%s': %d glyphs\n", mPath, static_cast<int>(mGlyphs.size()));
    return QR_OK;
}

void FontViewer::Draw(render::Graphics& g)
{
    g.SetColor(0.16f, 0.17f, 0.2f, 1.0f);
    const math::Rect wide = LogicalScreen().WideArea();
    g.FillRect(wide.x, wide.y, wide.width, wide.height);
    g.SetColor(1, 1, 1, 1);
    // Without a loaded font, only the background is drawn.
    if (!mFont)
        return;
    g.SetFont(mLabelFont.Get());
    g.DrawText(mTitle).Translated(8, 4);

    // Glyph grid in the upper half: cells as wide as the widest advance allows.
    g.SetFont(mFont.Get());
    // Example: a size 10 font gets the 16-unit minimum cell, which gives 63 columns and 21 rows
    // (350/16 = 21.875), so at most 1323 glyphs; glyphs beyond that are not drawn.
    const float cell = std::max(16.0f, std::ceil(mFont->Size() * 1.1f));
    const int columns = std::max(1, static_cast<int>(1008.0f / cell));
    const float top = 40.0f;
    const int rows = std::max(1, static_cast<int>((390.0f - top) / cell));
    const size_t shown = std::min(mGlyphs.size(), static_cast<size_t>(columns * rows));
    for (size_t i = 0; i < shown; ++i)
    {
        const float x = 8.0f + static_cast<float>(i % columns) * cell;
        const float y = top + static_cast<float>(i / columns) * cell;
        // x is the horizontal centre of the glyph's cell.
        auto d = g.DrawText(mGlyphs[i]).Translated(x + cell * 0.5f, y);
        d->alignX = 2;
    }

    // The sample in each alignment, two boxes per row.
    for (int a = 0; a < 4; ++a)
    {
        // The four 480 by 176 boxes form a 2 by 2 layout: a gives x 8 or 516 and y 400 or 584.
        const float x = 8.0f + static_cast<float>(a % 2) * 508.0f;
        const float y = 400.0f + static_cast<float>(a / 2) * 184.0f;
        const float width = 480.0f;
        g.SetColor(0.3f, 0.32f, 0.38f, 1.0f);
        // Four one-pixel rects draw the box outline.
        g.FillRect(x, y, width, 1);
        g.FillRect(x, y + 176, width, 1);
        g.FillRect(x, y, 1, 176);
        g.FillRect(x + width - 1, y, 1, 176);
        g.SetColor(1, 1, 1, 1);
        render::TextLayoutSettings layout;
        layout.maxWidth = width - 16.0f;
        // The loop index is the alignment value, in the same order as kAlignmentNames; only
        // justify (3) gets a first-line indent.
        layout.alignment = a;
        layout.widthFromText = false;
        layout.firstLineIndent = a == 3 ? 20.0f : 0.0f;
        g.SetFont(mLabelFont.Get());
        g.SetColor(1.0f, 0.85f, 0.1f, 1.0f);
        g.DrawText(kAlignmentNames[a]).Translated(x + 8, y + 4);
        g.SetColor(1, 1, 1, 1);
        g.SetFont(mFont.Get());
        // Large fonts do not fit: the box clips them.
        g.SetClipRect({x, y, width, 176.0f});
        // The text starts below the label, lowered by the label font's size, and wraps to the box
        // width less 8 on each side.
        g.DrawText(kSample, layout).Translated(x + 8, y + 8 + mLabelFont->Size());
        // The clip is reset so it does not cut the next box or any later drawing.
        g.ResetClip();
    }
}
} // namespace framework
