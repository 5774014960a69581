// The level title banner shown when a level starts: the episode on one line and
// the level on the next, fading in, holding and fading out over three seconds.
// It lives outside the window stack: the level controller holds, updates and
// draws it above everything and drops it once `alive` is false.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDLevelName : public HUDWindow
{
public:
    enum Phase
    {
        FadingIn,
        Holding,
        FadingOut,
    };
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.0f;
    // The banner's middle while a tutorial step is on screen (above the first steps' hints).
    static constexpr float kRaisedY = 150.0f;

    explicit HUDLevelName(TDMap& map);

    void update(float dt) override;
    void render(render::Graphics& graphics) override;
    // The banner's opacity in its current phase.
    float alpha() const;

    // Opens a new banner for the map's current level (replacing the shown one),
    // advances it and draws it; used by the level controller.
    static void show(TDMap& map);
    static void tick(TDMap& map, float dt);
    static void draw(TDMap& map, render::Graphics& graphics);

    TDMap& map;
    Phase phase = FadingIn;
    float phaseTimer = kFadeSeconds;
    std::u16string line1;
    std::u16string line2;
    bool raised = false;

private:
    resource::Handle<render::BMFont> mLineFont;
};
