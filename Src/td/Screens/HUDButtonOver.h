// A labelled layout button with two pictures: the normal one, and the pressed
// one shown (and hit-tested) while the button is held down. Several buttons may
// share the pictures of one base; the entries here only place them.
#pragma once

#include "td/Screens/HUDButton.h"
#include "td/Sprites/TDFrameEntry.h"

#include <memory>

class HUDButtonOver : public HUDButton
{
public:
    void render(render::Graphics& graphics, float windowScale) override;
    void update(float dt) override;
    bool containsPoint(float x, float y) const override { return hitTest(x, y); }
    // Visible and inside the current picture's rectangle shifted by xOffset,
    // bounds included.
    bool hitTest(float x, float y) const override;
    void mouseDown(float x, float y) override { pressed = hitTest(x, y); }
    void mouseUp(float, float) override { pressed = false; }
    void mouseMove(float x, float y) override { hover = hitTest(x, y); }

    const TDFrameEntry* current() const { return pressed && pressedImage ? pressedImage.get() : normalImage.get(); }

    std::unique_ptr<TDFrameEntry> normalImage;
    std::unique_ptr<TDFrameEntry> pressedImage;
};
