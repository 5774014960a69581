/*
 * Gives the button base its defaults: no drawing, no hit area and no input handling, only a
 * running timer and the hover scale animation that derived buttons call from their update.
 */
#include "td/Screens/HUDButton.h"

#include <algorithm>

void HUDButton::render(render::Graphics&, float) {}

void HUDButton::update(float dt)
{
    timer += dt;
}

bool HUDButton::containsPoint(float, float) const
{
    return false;
}

bool HUDButton::hitTest(float, float) const
{
    return false;
}

void HUDButton::mouseDown(float, float) {}
void HUDButton::mouseUp(float, float) {}
void HUDButton::mouseMove(float, float) {}

void HUDButton::animateScale(float dt)
{
    // While hovered with dt 0.1, the scale goes from 1.0 to 0.95 and then holds at 0.9.
    if (hover)
        scale = std::max(0.9f, scale - 0.5f * dt);
    else
        scale = std::min(1.0f, scale + dt);
}
