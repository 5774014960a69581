/*
 * Implements the two-picture layout button. update advances the base timer and the hover scale,
 * while hitTest and render both use the picture from current(), so a held button is tested and
 * drawn with its pressed picture, shifted by xOffset.
 */
#include "td/Screens/HUDButtonOver.h"

#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "td/Screens/HUDWindow.h"

void HUDButtonOver::update(float dt)
{
    HUDButton::update(dt);
    animateScale(dt);
}

bool HUDButtonOver::hitTest(float x, float y) const
{
    const TDFrameEntry* image = current();
    if (!visible || !image)
        return false;
    const TDFrameEntry::Rect& r = image->mRect;
    const float left = r.x + xOffset;
    return x >= left && x <= left + r.width && y >= r.y && y <= r.y + r.height;
}

void HUDButtonOver::render(render::Graphics& graphics, float windowScale)
{
    const TDFrameEntry* image = current();
    if (!visible || !image)
        return;
    // The hover scale shrinks both the picture and the label's text box about their centres.
    const float s = scale;
    if (image->mImage)
    {
        const TDFrameEntry::Rect& r = image->mRect;
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        auto d = graphics.DrawImage(*image->mImage).Transformed(s, s);
        HUDWindow::placeAboutCentre(d, r.x + xOffset + r.width * 0.5f, r.y + r.height * 0.5f, windowScale);
        d->alignX = 2;
        d->alignY = 2;
    }
    // The label is drawn only when hasLabel is set, the text is non-empty and the font handle is
    // valid.
    if (hasLabel && !labelText.empty() && font)
    {
        HUDWindow::drawCentredText(graphics, font.Get(), labelText, labelX + xOffset + labelWidth * 0.5f,
                                   labelY + labelHeight * 0.5f,
                                   render::MakeTextBox(labelWidth * s, labelHeight * s, s), windowScale);
    }
}
