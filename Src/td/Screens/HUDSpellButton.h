// A spell button of the in-game HUD: the icon of its spell drawn 70 pixels
// wide, hit-tested on that rectangle, cooling while the level counts its
// cooldown and sparkling once when it is ready again.
#pragma once

#include "td/Screens/HUDButton.h"

#include <cstddef>

namespace render
{
class Image;
}

class HUDSpellButton : public HUDButton
{
public:
    static constexpr float kIconWidth = 70.0f;

    void render(render::Graphics& graphics, float windowScale) override;
    void update(float dt) override;
    bool containsPoint(float x, float y) const override { return hitTest(x, y); }
    bool hitTest(float x, float y) const override;
    void mouseMove(float x, float y) override { hover = hitTest(x, y); }

    // Takes the level's remaining cooldown; true when the button became ready now
    // (the caller plays the sparkle at the button).
    bool setCooldown(float remaining);
    // Half the icon's drawn height (the icon is square when it has no picture).
    float halfHeight() const;

    size_t spellIndex = 0;
    float cooldown = 0.0f;
    bool cooling = false;
    bool sparkle = false;
    float x = 0.0f;
    float y = 0.0f;
    const render::Image* icon = nullptr;
};
