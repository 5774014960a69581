/*
 * Draws a spell icon scaled to the fixed width kIconWidth and greyed while it cools down, and
 * hit-tests a box of the same size shifted by xOffset. setCooldown reports the moment a cooldown
 * ends.
 */
#include "td/Screens/HUDSpellButton.h"

#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "td/Screens/HUDWindow.h"

#include <algorithm>

float HUDSpellButton::halfHeight() const
{
    // Without an icon, or with a zero width, the box is square; otherwise the height keeps the
    // icon's aspect, so a 64×96 icon gives a half height of 0.75 × kIconWidth.
    if (!icon || icon->GetWidth() == 0)
        return kIconWidth * 0.5f;
    return 0.5f * kIconWidth * static_cast<float>(icon->GetHeight()) / static_cast<float>(icon->GetWidth());
}

bool HUDSpellButton::hitTest(float px, float py) const
{
    if (!visible)
        return false;
    const float half = kIconWidth * 0.5f;
    const float halfH = halfHeight();
    // The hit box ignores scale, so the animated scale does not change what counts as a hit.
    return px >= x + xOffset - half && px <= x + xOffset + half && py >= y - halfH && py <= y + halfH;
}

bool HUDSpellButton::setCooldown(float remaining)
{
    const bool wasCooling = cooling;
    cooldown = std::max(0.0f, remaining);
    cooling = cooldown > 0.0f;
    // True only on the call where a positive cooldown reaches zero; a negative remaining time
    // counts as zero.
    sparkle = wasCooling && !cooling;
    return sparkle;
}

void HUDSpellButton::update(float dt)
{
    HUDButton::update(dt);
    animateScale(dt);
}

void HUDSpellButton::render(render::Graphics& graphics, float windowScale)
{
    if (!visible || !icon || icon->GetWidth() == 0)
        return;
    // scale multiplies the width fit, so an icon twice kIconWidth wide draws at half size when
    // scale is 1.
    const float s = scale * kIconWidth / static_cast<float>(icon->GetWidth());
    // A cooling spell is greyed.
    if (cooling)
        graphics.SetColor(0.45f, 0.45f, 0.45f, 1.0f);
    else
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    auto d = graphics.DrawImage(*icon).Transformed(s, s);
    HUDWindow::placeAboutCentre(d, x + xOffset, y, windowScale);
    d->alignX = 2;
    d->alignY = 2;
}
