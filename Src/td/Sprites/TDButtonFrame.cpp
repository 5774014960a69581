/*
 * Drives a layout button's hover shrink: OnPointer sets mHover from the pointer, Update eases
 * mScale toward 0.9 or 1, and Draw applies that scale together with the layout-wide one.
 */
#include "td/Sprites/TDButtonFrame.h"

#include "Quorrel/Core/Render/Graphics.h"

#include <algorithm>

void TDButtonFrame::OnPointer(float x, float y)
{
    mHover = x > mRect.x && x < mRect.x + mRect.width && y > mRect.y && y < mRect.y + mRect.height;
}

void TDButtonFrame::Update(float dt)
{
    // Shrinks at 0.5 per second down to 0.9 while hovered and regrows twice as fast up to 1: from
    // 1, a 0.1 s hovered frame gives 0.95.
    if (mHover)
        mScale = std::max(0.9f, mScale - 0.5f * dt);
    else
        mScale = std::min(1.0f, mScale + dt);
}

void TDButtonFrame::Draw(render::Graphics& graphics, float scale)
{
    if (!mImage)
        return;
    graphics.SetColor(mColor.r, mColor.g, mColor.b, mColor.a);
    const float cx = mRect.x + mRect.width * 0.5f;
    const float cy = mRect.y + mRect.height * 0.5f;
    auto d = graphics.DrawImage(*mImage).Transformed(mScale, mScale);
    d.Translate(cx - sCentreX, cy - sCentreY);
    d.Scale(scale, scale);
    d.Translate(sCentreX, sCentreY);
    d->alignX = 2;
    d->alignY = 2;
}
