/*
 * Draws a text at an anchor, and measures the same block for its bounds and for pixel snapping.
 * Every setter marks the bounds stale.
 */
#include "Quorrel/Core/UI/TextLayer.h"

#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Font.h"
#include "Quorrel/Core/Render/Graphics.h"

#include <cmath>

namespace layer
{
TextLayer::TextLayer()
{
    mHasOwnBounds = true;
    mWorldBoundsValid = false;
}

TextLayer::TextLayer(render::Font* font, std::u16string text) : TextLayer()
{
    mFont = font;
    mText = std::move(text);
}

void TextLayer::SetFont(render::Font* font)
{
    mFont = font;
    InvalidateBounds();
}

void TextLayer::SetText(std::u16string text)
{
    mText = std::move(text);
    InvalidateBounds();
}

void TextLayer::SetLayout(const render::TextLayoutSettings& layout)
{
    mLayout = layout;
    InvalidateBounds();
}

void TextLayer::SetAnchor(int alignX, int alignY)
{
    mAlignX = alignX;
    mAlignY = alignY;
    InvalidateBounds();
}

QRResultEnum TextLayer::Draw(render::Graphics& graphics)
{
    if (!mFont || mText.empty())
        return QR_OK;
    return DrawWithLayerState(graphics, false, [&](const render::DrawParam& transform) {
        // The graphics' current font is put back after the draw, so other layers keep theirs.
        render::FontBase* previous = graphics.GetFont();
        graphics.SetFont(mFont);
        render::DrawTextParam param(graphics, mText, mFont);
        param.layout = mLayout;
        param.alignX = mAlignX;
        param.alignY = mAlignY;
        const QRResultEnum r = param.Draw(transform);
        graphics.SetFont(previous);
        return r;
    });
}

void TextLayer::UpdateOwnBounds()
{
    mOwnBounds.Reset();
    // Without a font, or when measuring fails, the bounds stay empty.
    if (!mFont)
        return;
    math::Point2 size;
    if (mFont->Measure(mText, mLayout, size) != QR_OK)
        return;
    // The same anchor offset the text draw applies.
    float ox = 0.0f, oy = 0.0f;
    if (mAlignX == 1)
        ox = -size.x;
    else if (mAlignX == 2)
        ox = std::floor(-0.5f * size.x);
    if (mAlignY == 1)
        oy = -size.y;
    else if (mAlignY == 2)
        oy = -std::floor(0.5f * size.y);
    else if (mAlignY == 3)
        oy = -mFont->Base();
    mOwnBounds = Bounds3::Rect(ox, oy, size.x, size.y);
}

void TextLayer::SnapPosition()
{
    UpdateOwnBounds();
    // An empty block (no font, or a failed measure) leaves the position as it is.
    if (mOwnBounds.IsEmpty())
        return;
    const float mx = mOwnBounds.minX, my = mOwnBounds.minY;
    // For example, x = 10.3 and minX = -51: the corner at -40.7 floors to -41, so x becomes 10.
    SetPosition(std::floor(mPosX + mx) - mx, std::floor(mPosY + my) - my, mPosZ);
}
} // namespace layer
